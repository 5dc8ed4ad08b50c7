// The window as the player sees it, pixel for pixel, against pictures the
// project made on purpose and keeps in tests/bilder/: a row one pixel
// taller, a text one pixel further left, a button that lost its look, all
// show here and nowhere else.
//
// A picture holds for what drew it: Qt's style and the fonts. (Debian 12's
// Qt 6.4 and Debian 13's Qt 6.8 draw the same pixels.) The window's font is
// the Liberation Sans it carries, the same everywhere; the status line keeps
// the system's font, so a picture with a status text holds only where the
// system's font is the one it was made with. Its name says all of that;
// where no picture fits, the comparison is not defined here, and the test
// says which picture it lacks and is skipped.
//
// A picture that differs goes to bilder/ in the build folder, as drawn and
// with its differences marked in red. To make the pictures anew after a
// change to the look:
//   VELQUIST_BILDER_ERNEUERN=1 ctest --test-dir build -R '^(Aussehen|Stil)\.'
// and look at each before committing it.

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <string>

#include "Fensterhilfe.h"

namespace {

class Aussehen : public FensterTest {
protected:
    // Two targets in the list, a third being rated.
    void SetUp() override {
        FensterTest::SetUp();
        for (const Route& route :
             {Route{"10", "Station A", "5", "100"}, Route{"10", "Planet Vessa", "11", "160"}}) {
            route_eingeben(route, Weise::gesetzt);
            f().Button_Hinzufuegen.Click();
        }
        route_eingeben({"12,5", "Ödland 7", "4,5", "120,75"}, Weise::gesetzt);
    }

    // Compares the window with the picture of this state; `statustext` says
    // whether the status line shows a text, in the system's font.
    void vergleichen(const std::string& zustand, bool statustext);
};

std::string Familie(const QWidget& widget) {
    return QFontInfo(widget.font()).family().toStdString();
}

// The picture's name: the state, then everything that drew it.
std::string Bildname(const std::string& zustand, const std::string& statusschrift) {
    std::string name = zustand + "-" + QApplication::style()->name().toLower().toStdString();
    if (!statusschrift.empty()) {
        name += "-" + QString::fromStdString(statusschrift).replace(' ', '_').toStdString();
    }
    return name + ".png";
}

// Where the two differ: each differing pixel red, the rest faded.
QImage Unterschiede(const QImage& ist, const QImage& soll, int& anzahl, QRect& bereich) {
    QImage bild = ist.copy();
    {
        QPainter blass(&bild);
        blass.fillRect(bild.rect(), QColor(255, 255, 255, 200));
    }
    anzahl = 0;
    bereich = QRect();
    for (int y = 0; y < ist.height(); ++y) {
        for (int x = 0; x < ist.width(); ++x) {
            if (ist.pixel(x, y) != soll.pixel(x, y)) {
                bild.setPixel(x, y, qRgb(255, 0, 0));
                ++anzahl;
                bereich |= QRect(x, y, 1, 1);
            }
        }
    }
    return bild;
}

void Aussehen::vergleichen(const std::string& zustand, bool statustext) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "skipped: the pictures were made on Linux, where fontconfig says how the "
                    "glyphs are drawn; Qt on Windows draws them with settings of its own";
#endif
    QWidget& fenster = *QtWidget(f());
    if (fenster.devicePixelRatio() != 1) {
        GTEST_SKIP() << "skipped: the pictures are drawn at one device pixel per pixel";
    }
    // Only Windows has the font the window prefers to the one it carries.
    if (Familie(fenster) != "Liberation Sans") {
        GTEST_SKIP() << "skipped: the window's font here is " << Familie(fenster)
                     << ", the pictures are drawn in Liberation Sans";
    }
    const QLabel& status = *QtWidget(f().Statuszeile)->findChild<QLabel*>();
    const std::string name = Bildname(zustand, statustext ? Familie(status) : "");

    // Nothing blinks: the keyboard is in the list, not in a field.
    QtWidget(f().StringGrid1)->setFocus();
    layout_abwarten();
    const QImage ist = fenster.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QString quelle =
        QStringLiteral(VELQUIST_BILDER_QUELLE "/") + QString::fromStdString(name);
    if (qEnvironmentVariableIntValue("VELQUIST_BILDER_ERNEUERN") == 1) {
        ASSERT_TRUE(ist.save(quelle, "PNG")) << quelle.toStdString();
        GTEST_SKIP() << "wrote " << quelle.toStdString() << ", compared nothing";
    }
    const QImage soll(quelle);
    if (soll.isNull()) {
        GTEST_SKIP() << "skipped: no picture " << name
                     << " in tests/bilder/ for this style and font; "
                     << "VELQUIST_BILDER_ERNEUERN=1 makes it";
    }
    ASSERT_EQ(soll.size(), ist.size()) << name;
    int anzahl = 0;
    QRect bereich;
    const QImage unterschiede =
        Unterschiede(ist, soll.convertToFormat(QImage::Format_RGB32), anzahl, bereich);
    const QString basis =
        QStringLiteral(VELQUIST_BILDER_AUSGABE "/") + QString::fromStdString(name).chopped(4);
    if (anzahl == 0) {
        // What an earlier run left there no longer holds.
        QFile::remove(basis + ".png");
        QFile::remove(basis + "-unterschiede.png");
        return;
    }
    QDir().mkpath(QStringLiteral(VELQUIST_BILDER_AUSGABE));
    ist.save(basis + ".png", "PNG");
    unterschiede.save(basis + "-unterschiede.png", "PNG");
    ADD_FAILURE() << anzahl << " pixels differ from tests/bilder/" << name << ", within "
                  << testing::PrintToString(bereich) << "; the window as drawn is "
                  << basis.toStdString() << ".png, the differences in red " << basis.toStdString()
                  << "-unterschiede.png";
}

TEST_F(Aussehen, eine_bewertete_Route_mit_zwei_Zielen_in_der_Liste) {
    ASSERT_EQ(mit(), "5.616");
    ASSERT_TRUE(hinzufuegen());
    ASSERT_EQ(status(), "");
    vergleichen("bewertet", false);
}

TEST_F(Aussehen, die_Statuszeile_fragt_nach_Entfernung_und_Preis) {
    taste(Qt::Key_Escape);
    ASSERT_EQ(status(), kEntfernung + kPreis);
    vergleichen("fragt", true);
}

}  // namespace
