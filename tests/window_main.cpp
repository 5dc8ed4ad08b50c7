// The window tests run on real Qt widgets, headless unless told otherwise,
// set up as the program sets itself up.
//
// ctest can say what the test environment must be, so that a run whose
// environment did not reach the program (Wine hides QT_* variables from
// Windows programs) fails instead of proving nothing:
//   --massstab=FACTOR          Qt's scale factor
//   --bildschirm=WIDTHxHEIGHT  the primary screen, in device pixels
//   --schrift=FAMILY           a font family the system has
// A filter's pattern that selects no test fails the run as well.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Einrichtung.h"

namespace {

double erwarteter_Massstab = 0;
std::string erwarteter_Bildschirm;
std::string erwartete_Schrift;

TEST(Umgebung, ist_wie_von_ctest_verlangt) {
    const QScreen& bildschirm = *QGuiApplication::primaryScreen();
    if (erwarteter_Massstab > 0) {
        EXPECT_NEAR(bildschirm.devicePixelRatio(), erwarteter_Massstab, 0.01);
    }
    if (!erwarteter_Bildschirm.empty()) {
        // Logical pixels are whole, so the device pixels may be off by one.
        const double dpr = bildschirm.devicePixelRatio();
        const std::size_t x = erwarteter_Bildschirm.find('x');
        EXPECT_NEAR(bildschirm.geometry().width() * dpr,
                    std::stod(erwarteter_Bildschirm.substr(0, x)), dpr);
        EXPECT_NEAR(bildschirm.geometry().height() * dpr,
                    std::stod(erwarteter_Bildschirm.substr(x + 1)), dpr);
    }
    if (!erwartete_Schrift.empty()) {
        EXPECT_TRUE(QFontDatabase::families().contains(QString::fromStdString(erwartete_Schrift)))
            << erwartete_Schrift;
    }
}

// Whether the name matches one of gtest's patterns: * stands for any run of
// characters, ? for one.
bool Passt(const char* muster, const char* name) {
    if (*muster == '\0') {
        return *name == '\0';
    }
    if (*muster == '*') {
        return Passt(muster + 1, name) || (*name != '\0' && Passt(muster, name + 1));
    }
    return *name != '\0' && (*muster == '?' || *muster == *name) && Passt(muster + 1, name + 1);
}

// The patterns before the filter's '-' that select none of the tests. A run
// that names its suites in the filter (ctest's runs at other scales, styles
// and fonts) must not lose one silently when it is renamed.
std::vector<std::string> Muster_ohne_Test(const std::string& filter) {
    std::vector<std::string> ohne;
    const std::string positiv = filter.substr(0, filter.find('-'));
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    std::size_t anfang = 0;
    while (anfang <= positiv.size()) {
        const std::size_t ende = std::min(positiv.find(':', anfang), positiv.size());
        const std::string muster = positiv.substr(anfang, ende - anfang);
        anfang = ende + 1;
        bool getroffen = muster.empty();
        for (int i = 0; i < tests.total_test_suite_count() && !getroffen; ++i) {
            const testing::TestSuite& suite = *tests.GetTestSuite(i);
            for (int j = 0; j < suite.total_test_count() && !getroffen; ++j) {
                const std::string name =
                    std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
                getroffen = Passt(muster.c_str(), name.c_str());
            }
        }
        if (!getroffen) {
            ohne.push_back(muster);
        }
    }
    return ohne;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--massstab=", 11) == 0) {
            erwarteter_Massstab = std::stod(argv[i] + 11);
        } else if (std::strncmp(argv[i], "--bildschirm=", 13) == 0) {
            erwarteter_Bildschirm = argv[i] + 13;
        } else if (std::strncmp(argv[i], "--schrift=", 10) == 0) {
            erwartete_Schrift = argv[i] + 10;
        }
    }
    Anwendung_benennen();
    QApplication app(argc, argv);
    Anwendung_einrichten();
    int status = RUN_ALL_TESTS();
    for (const std::string& muster : Muster_ohne_Test(GTEST_FLAG_GET(filter))) {
        std::fprintf(stderr, "the pattern %s selects no test, so this run fails\n", muster.c_str());
        status = 1;
    }
    return status;
}
