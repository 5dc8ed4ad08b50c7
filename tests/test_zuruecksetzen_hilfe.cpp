// The two-stage reset and the help box.

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <stdexcept>
#include <utility>

#include "Fensterhilfe.h"

namespace {

class Zuruecksetzen : public FensterTest {
protected:
    void route() {
        route_eingeben({"10", "Station A", "5", "100"}, Weise::getippt);
        f().Button_Hinzufuegen.Click();
        ASSERT_TRUE(hinzufuegen());
    }
};

TEST_F(Zuruecksetzen, erst_das_Ziel_dann_auch_die_BP) {
    route();

    f().Button_zuruecksetzen.Click();
    EXPECT_EQ(f().Edit_LR_BP.Text(), "10");
    EXPECT_EQ(f().Edit_Zielname.Text(), "");
    EXPECT_EQ(f().Edit_Entfernung.Text(), "");
    EXPECT_EQ(f().Edit_Preis.Text(), "");
    EXPECT_TRUE(hat_fokus(QtWidget(f().Edit_Zielname)));
    EXPECT_FALSE(hinzufuegen());
    EXPECT_EQ(mit(), "");
    EXPECT_EQ(ohne(), "");
    EXPECT_EQ(status(), kEntfernung + kPreis);

    f().Button_zuruecksetzen.Click();
    EXPECT_EQ(f().Edit_LR_BP.Text(), "");
    EXPECT_TRUE(hat_fokus(QtWidget(f().Edit_LR_BP)));
    EXPECT_FALSE(hinzufuegen());
    EXPECT_EQ(status(), kBP + kEntfernung + kPreis);

    // The list is not touched by either stage.
    EXPECT_EQ(f().StringGrid1.RowCount(), 3);
    EXPECT_EQ(f().StringGrid1.Cell(0, 1), "Station A");
}

TEST_F(Zuruecksetzen, nur_ein_Name_wird_geleert_ohne_Bewertung) {
    tippen(f().Edit_LR_BP, "10");
    tippen(f().Edit_Zielname, "Station A");
    f().Statuszeile.SetSimpleText("Marke");  // survives only if nothing re-rates

    f().Button_zuruecksetzen.Click();
    EXPECT_EQ(f().Edit_Zielname.Text(), "");
    EXPECT_EQ(f().Edit_LR_BP.Text(), "10");
    EXPECT_TRUE(hat_fokus(QtWidget(f().Edit_Zielname)));
    EXPECT_EQ(status(), "Marke");
}

TEST_F(Zuruecksetzen, ein_Feld_reicht_fuer_die_erste_Stufe) {
    // The first stage runs as soon as any of name, distance or price is filled.
    for (TEdit* feld : {&f().Edit_Zielname, &f().Edit_Entfernung, &f().Edit_Preis}) {
        f().Edit_LR_BP.SetText("10");
        feld->SetText("7");
        f().Button_zuruecksetzen.Click();
        EXPECT_EQ(feld->Text(), "");
        EXPECT_EQ(f().Edit_LR_BP.Text(), "10");
        EXPECT_TRUE(hat_fokus(QtWidget(f().Edit_Zielname)));
    }
}

using Hilfe = FensterTest;

const char* const kHilfezeilen[] = {
    "Berechnet für Korvex-Handelsrouten den Ertrag pro Bewegungspunkt und Rohstoffeinheit.",
    ("Eingaben: Anzahl der Bewegungspunkte, die zum Beladen des Schiffs benötigt werden, und die "
     "Entfernung zu einer Station oder einem Planeten sowie der Preis, der dort für den Rohstoff "
     "gezahlt wird."),
    ("Die Eingabe des Zielnamens ist nicht erforderlich, aber hilfreich wenn mehrere Ziele "
     "verglichen werden sollen."),
    "Dieses Programm ist nicht fehlertolerant, Benutzung auf eigene Gefahr.",
    "",
    "Version: " VELQUIST_PROJECT_VERSION,  // the CMake project's version
};

TEST_F(Hilfe, zeigt_sechs_Zeilen_und_aendert_nichts) {
    tippen(f().Edit_LR_BP, "10");
    tippen(f().Edit_Entfernung, "5");
    const std::string status_vorher = status();

    QString text, titel;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    int knoepfe = 0;
    QString knopf;
    bei_modalem_Fenster([&] { f().Button_Hilfe.Click(); },
                        [&](QWidget& box) {
                            auto& meldung = dynamic_cast<QMessageBox&>(box);
                            text = meldung.text();
                            titel = meldung.windowTitle();
                            symbol = meldung.icon();
                            knoepfe = static_cast<int>(meldung.buttons().size());
                            knopf = meldung.buttons().value(0)->text();
                            meldung.buttons().value(0)->click();
                        });

    EXPECT_EQ(titel, "Information");
    EXPECT_EQ(symbol, QMessageBox::Information);
    EXPECT_EQ(knoepfe, 1);
    EXPECT_EQ(knopf.remove('&'), "OK");
    const QStringList zeilen = text.split('\n');
    ASSERT_EQ(zeilen.size(), 6) << text.toStdString();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(zeilen[i].toStdString(), kHilfezeilen[i]);
    }

    EXPECT_EQ(f().Edit_LR_BP.Text(), "10");
    EXPECT_EQ(f().Edit_Entfernung.Text(), "5");
    EXPECT_EQ(status(), status_vorher);
    EXPECT_EQ(f().StringGrid1.RowCount(), 2);
}

// A closed box goes once the next opens: however often the player asks
// for help, no more than one is kept.
TEST_F(Hilfe, geschlossene_Boxen_sammeln_sich_nicht_an) {
    for (int mal = 0; mal < 3; ++mal) {
        bei_modalem_Fenster([&] { f().Button_Hilfe.Click(); },
                            [&](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    }
    QCoreApplication::processEvents();
    int boxen = 0;
    for (QWidget* fenster : QApplication::allWidgets()) {
        boxen += qobject_cast<QMessageBox*>(fenster) != nullptr;
    }
    EXPECT_EQ(boxen, 1);
}

TEST_F(Hilfe, Enter_und_Escape_schliessen_nur_die_Box) {
    route_eingeben({"10", "Station A", "5", "100"}, Weise::getippt);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        bool geschlossen = false;
        bei_modalem_Fenster([&] { f().Button_Hilfe.Click(); },
                            [&](QWidget& box) {
                                QTest::keyClick(&box, key);
                                geschlossen = !box.isVisible();
                            });
        EXPECT_TRUE(geschlossen) << "key " << key;
        // The keyboard is back in the window, with the focus where it was.
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtWidget(f())));
        EXPECT_TRUE(hat_fokus(QtWidget(f().Edit_Preis)));
    }
    // Neither key reached the window: nothing was added, nothing reset.
    EXPECT_EQ(f().StringGrid1.RowCount(), 2);
    EXPECT_EQ(f().Edit_Zielname.Text(), "Station A");
}

// Tab and Shift+Tab stay in the box: a key it left alone would move the
// browser's focus out of the window, and Enter and Escape with it.
// Tab and Shift+Tab stay in the box: a key it left alone would move the
// browser's focus out of the window, and Enter and Escape with it.
TEST_F(Hilfe, Tab_und_Umschalt_Tab_bleiben_in_der_Box) {
    bei_modalem_Fenster(
        [&] { f().Button_Hilfe.Click(); },
        [&](QWidget& box) {
            QWidget* ok = dynamic_cast<QMessageBox&>(box).defaultButton();
            ASSERT_NE(ok, nullptr);
            for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::NoModifier},
                                                 std::pair{Qt::Key_Backtab, Qt::ShiftModifier},
                                                 std::pair{Qt::Key_Tab, Qt::ShiftModifier}}) {
                QKeyEvent druck(QEvent::KeyPress, key, modifiers);
                QApplication::sendEvent(ok, &druck);
                EXPECT_TRUE(druck.isAccepted()) << "key " << key;
                EXPECT_EQ(QApplication::activeModalWidget(), &box);
            }
            QTest::keyClick(&box, Qt::Key_Return);
        });
}

TEST_F(Hilfe, steht_in_der_Mitte_des_Bildschirms) {
    QPoint mitte;
    QPoint bildschirm;
    bei_modalem_Fenster([&] { f().Button_Hilfe.Click(); },
                        [&](QWidget& box) {
                            mitte = box.frameGeometry().center();
                            bildschirm = box.screen()->availableGeometry().center();
                            box.close();
                        });
    EXPECT_LE((mitte - bildschirm).manhattanLength(), 2);
}

// An error box belongs to the window whose step failed: it stands over the
// window, wherever that is, not in the middle of the screen, and bears the
// program's name.
TEST_F(Hilfe, eine_Fehlermeldung_steht_ueber_dem_Fenster) {
    QWidget& fenster = *QtWidget(f());
    fenster.move(fenster.screen()->availableGeometry().topLeft() + QPoint(10, 10));
    QApplication::processEvents();
    QPoint mitte;
    bei_modalem_Fenster([] { RunHandler([] { throw std::runtime_error("kaputt"); }); },
                        [&](QWidget& box) {
                            mitte = box.frameGeometry().center();
                            EXPECT_EQ(box.windowTitle().toStdString(), "Velquist");
                            box.close();
                        });
    const QPoint ueber = fenster.frameGeometry().center();
    ASSERT_GT((ueber - fenster.screen()->availableGeometry().center()).manhattanLength(), 50)
        << "the window must stand apart from the screen's middle here";
    EXPECT_LE((mitte - ueber).manhattanLength(), 2);
}

}  // namespace
