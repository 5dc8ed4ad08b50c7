// The window tests run on real Qt widgets, headless unless told otherwise,
// set up as the program sets itself up.
//
// ctest can say what the test environment must be, so that a run whose
// environment did not reach the program (Wine hides QT_* variables from
// Windows programs) fails instead of proving nothing:
//   --massstab=FACTOR          Qt's scale factor
//   --bildschirm=WIDTHxHEIGHT  the primary screen, in device pixels

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <cmath>
#include <cstring>
#include <string>

#include "Einrichtung.h"

#ifdef Q_OS_WASM
#include <emscripten.h>
#endif

namespace {

double erwarteter_Massstab = 0;
std::string erwarteter_Bildschirm;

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
}

}  // namespace

int main(int argc, char** argv) {
#ifndef Q_OS_WASM  // the browser has one platform, its own
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#endif
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--massstab=", 11) == 0) {
            erwarteter_Massstab = std::stod(argv[i] + 11);
        } else if (std::strncmp(argv[i], "--bildschirm=", 13) == 0) {
            erwarteter_Bildschirm = argv[i] + 13;
        }
    }
    Anwendung_benennen();
    QApplication app(argc, argv);
    Anwendung_einrichten();
    const int status = RUN_ALL_TESTS();
#ifdef Q_OS_WASM
    // A test that waited suspended main, and the browser no longer hears of
    // its return: the page learns the status this way (Module.onExit).
    emscripten_force_exit(status);
#endif
    return status;
}
