// A seeded random walk over the real window: typing, deleting, pasting, Enter,
// Escape, Tab and clicks, selecting and copying in the list and its menu,
// 20,000 steps. After every step the window must show
// what a player relies on, held against the reference model of the rules and
// a model of the list that only grows when Add runs.

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <array>
#include <random>
#include <sstream>

#include "Fensterhilfe.h"
#include "modell/Referenz.h"
#include "modell/Zufallstexte.h"

namespace {

using Zeile = std::array<std::string, 5>;

class Zufallsgang : public FensterTest {
protected:
    std::mt19937_64 zufall{20261222};
    Zufallstexte texte{99};
    std::vector<Zeile> liste;      // what the list must hold, row by row
    std::ostringstream protokoll;  // the last steps, to tell where it went wrong
    int kopien = 0;                // copies out of the list that held text

    std::size_t wuerfeln(std::size_t n) { return static_cast<std::size_t>(zufall() % n); }

    TEdit& beliebiges_Feld() {
        TEdit* felder[] = {&f().Edit_LR_BP, &f().Edit_Zielname, &f().Edit_Entfernung,
                           &f().Edit_Preis};
        return *felder[wuerfeln(4)];
    }

    bool fokus_in_Feld_oder_Gitter() {
        const QWidget* fokus = QApplication::focusWidget();
        const QWidget* ziele[] = {QtWidget(f().Edit_LR_BP), QtWidget(f().Edit_Zielname),
                                  QtWidget(f().Edit_Entfernung), QtWidget(f().Edit_Preis),
                                  QtWidget(f().StringGrid1)};
        for (const QWidget* w : ziele) {
            if (fokus == w) {
                return true;
            }
        }
        return false;
    }

    Zeile gezeigt() {
        return {f().Edit_Zielname.Text(), f().Edit_Entfernung.Text(), f().Edit_Preis.Text(), mit(),
                ohne()};
    }

    Zeile gitterzeile(int zeile) {
        Zeile z;
        for (int spalte = 0; spalte < 5; ++spalte) {
            z[static_cast<std::size_t>(spalte)] = f().StringGrid1.Cell(spalte, zeile);
        }
        return z;
    }

    void klicken(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // Typing needs an edit field: unless one has the focus, click into one.
    void in_ein_Feld(const QWidget* fokus) {
        if (!fokus_in_Feld_oder_Gitter() || fokus == QtWidget(f().StringGrid1)) {
            klicken(QtWidget(beliebiges_Feld()));
        }
    }

    // One typed character where the focus is; one beyond ASCII comes as a
    // key event that carries only its text, as a keyboard layout sends it.
    static void zeichen_tippen(const QString& z) {
        QWidget* ziel = QApplication::focusWidget();
        if (z.at(0).unicode() < 128) {
            QTest::keyClicks(ziel, z);
            return;
        }
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, z);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, z);
        QApplication::sendEvent(ziel, &druck);
        QApplication::sendEvent(ziel, &los);
    }

    // The help box is modal; close it with its OK button as the player would.
    void hilfe_schliessen(const std::function<void()>& oeffnen) {
        bei_modalem_Fenster(oeffnen, [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); });
        // The window gets the keyboard back through the event loop.
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtWidget(f())));
    }

    enum class Folge { nichts, hinzufuegen, zuruecksetzen };

    // One step; says which command it ran, as the rules of the keyboard and
    // the buttons predict from the state before.
    Folge schritt() {
        TFenster& w = f();
        const bool hinzufuegen_frei = hinzufuegen();
        QWidget* fokus = QApplication::focusWidget();
        if (!fokus) {
            ADD_FAILURE() << "no control has the focus";
            return Folge::nichts;
        }
        const std::size_t wurf = wuerfeln(100);

        if (wurf < 6) {
            return im_Gitter();
        }
        if (wurf < 45) {  // a key that types, into the field with the focus
            static const char* const zeichen[] = {"0", "1", "5", "9", ",", ".", "-", " ",
                                                  "a", "ä", "€", "7", "2", "0", "3"};
            in_ein_Feld(fokus);
            const char* z = zeichen[wuerfeln(std::size(zeichen))];
            protokoll << "type '" << z << "'\n";
            zeichen_tippen(QString::fromUtf8(z));
            return Folge::nichts;
        }
        if (wurf < 51) {
            in_ein_Feld(fokus);
            protokoll << "backspace\n";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            return Folge::nichts;
        }
        if (wurf < 53) {
            TEdit& feld = beliebiges_Feld();
            klicken(QtWidget(feld));
            protokoll << "select all, delete\n";
            QTest::keyClick(QtWidget(feld), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QtWidget(feld), Qt::Key_Delete);
            return Folge::nichts;
        }
        if (wurf < 57) {
            TEdit& feld = beliebiges_Feld();
            klicken(QtWidget(feld));
            const std::string text = texte.naechster();
            protokoll << "paste '" << text << "'\n";
            einfuegen(feld, text);
            return Folge::nichts;
        }
        if (wurf < 64) {
            protokoll << "click a field\n";
            klicken(QtWidget(beliebiges_Feld()));
            return Folge::nichts;
        }
        if (wurf < 72) {
            const bool zurueck = wuerfeln(2) == 0;
            protokoll << (zurueck ? "shift+tab\n" : "tab\n");
            QTest::keyClick(fokus, Qt::Key_Tab, zurueck ? Qt::ShiftModifier : Qt::NoModifier);
            return Folge::nichts;
        }
        if (wurf < 84) {
            const bool mit_taste = wuerfeln(4) == 0 && fokus_in_Feld_oder_Gitter();
            protokoll << (mit_taste ? "ctrl+enter\n" : "enter\n");
            if (mit_taste) {
                QTest::keyClick(fokus, Qt::Key_Return, Qt::ControlModifier);
                return Folge::nichts;
            }
            if (fokus == QtWidget(w.Button_Hilfe)) {
                hilfe_schliessen([&] { QTest::keyClick(fokus, Qt::Key_Return); });
                return Folge::nichts;
            }
            QTest::keyClick(fokus, Qt::Key_Return);
            if (fokus == QtWidget(w.Button_zuruecksetzen)) {
                return Folge::zuruecksetzen;
            }
            if (fokus == QtWidget(w.Button_Hinzufuegen) ||
                (fokus_in_Feld_oder_Gitter() && hinzufuegen_frei)) {
                return Folge::hinzufuegen;
            }
            return Folge::nichts;
        }
        if (wurf < 89) {
            protokoll << "escape\n";
            QTest::keyClick(fokus, Qt::Key_Escape);
            return Folge::zuruecksetzen;
        }
        if (wurf < 92) {
            protokoll << "click Add\n";
            klicken(QtWidget(w.Button_Hinzufuegen));
            return hinzufuegen_frei ? Folge::hinzufuegen : Folge::nichts;
        }
        if (wurf < 96) {
            protokoll << "click reset\n";
            klicken(QtWidget(w.Button_zuruecksetzen));
            return Folge::zuruecksetzen;
        }
        if (wurf < 99) {
            auto* gitter = static_cast<QTableView*>(QtWidget(w.StringGrid1));
            protokoll << "click the list\n";
            QTest::mouseClick(gitter->viewport(), Qt::LeftButton, {}, QPoint(60, 40));
            return Folge::nichts;
        }
        if (wuerfeln(4) == 0) {  // the help box is slow to open; keep it rare
            protokoll << "click help\n";
            hilfe_schliessen([&] { klicken(QtWidget(w.Button_Hilfe)); });
        }
        return Folge::nichts;
    }

    // Selecting and copying in the list: a click, a range with Shift and an
    // arrow or Shift+click, Ctrl+click, Ctrl+A, Ctrl+C, and the menu, opened
    // by key or mouse and left by one of its entries or by Escape.
    Folge im_Gitter() {
        auto& gitter = *QtWidget(f().StringGrid1);
        QWidget& flaeche = *gitter.viewport();
        const QPoint irgendwo(static_cast<int>(wuerfeln(640)), static_cast<int>(wuerfeln(190)));
        const std::size_t wurf = wuerfeln(9);
        if (wurf < 2) {
            protokoll << "click the list\n";
            QTest::mouseClick(&flaeche, Qt::LeftButton, {}, irgendwo);
        } else if (wurf < 4) {
            const bool umschalt = wuerfeln(2) == 0;
            protokoll << (umschalt ? "shift+click the list\n" : "ctrl+click the list\n");
            QTest::mouseClick(&flaeche, Qt::LeftButton,
                              umschalt ? Qt::ShiftModifier : Qt::ControlModifier, irgendwo);
        } else if (wurf < 5) {
            static const Qt::Key pfeile[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
            protokoll << "shift+arrow in the list\n";
            gitter.setFocus();
            QTest::keyClick(&gitter, pfeile[wuerfeln(4)], Qt::ShiftModifier);
        } else if (wurf < 6) {
            protokoll << "ctrl+a in the list\n";
            gitter.setFocus();
            QTest::keyClick(&gitter, Qt::Key_A, Qt::ControlModifier);
        } else if (wurf < 7) {
            protokoll << "ctrl+c in the list\n";
            gitter.setFocus();
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(&gitter, Qt::Key_C, Qt::ControlModifier);
            kopie_pruefen();
        } else {
            protokoll << "the list's menu\n";
            gitter.setFocus();
            if (wuerfeln(2) == 0) {
                QTest::keyClick(&gitter, Qt::Key_F10, Qt::ShiftModifier);
            } else {
                QContextMenuEvent klick(QContextMenuEvent::Mouse, irgendwo,
                                        flaeche.mapToGlobal(irgendwo));
                QApplication::sendEvent(&flaeche, &klick);
            }
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "the list's menu did not open";
                return Folge::nichts;
            }
            const QList<QAction*> eintraege = menu->actions();
            QAction* wahl = eintraege.value(static_cast<qsizetype>(wuerfeln(5)));
            if (wahl && !wahl->isSeparator() && wahl->isEnabled()) {
                protokoll << "  " << wahl->text().toStdString() << "\n";
                QGuiApplication::clipboard()->clear();
                wahl->trigger();
                menu->close();
                kopie_pruefen();
            } else {
                protokoll << "  escape\n";
                QTest::keyClick(menu, Qt::Key_Escape);  // closes the menu, resets nothing
            }
        }
        return Folge::nichts;
    }

    // Whatever was copied (the clipboard was emptied before) is a table of
    // at most the list's size: one line per row, each with the same number
    // of fields, none holding a line break.
    void kopie_pruefen() {
        const QString text = QGuiApplication::clipboard()->text();
        if (text.isEmpty()) {
            return;
        }
        ++kopien;
        ASSERT_TRUE(text.endsWith('\n'));
        const QStringList zeilen = text.chopped(1).split('\n');
        ASSERT_LE(zeilen.size(), static_cast<qsizetype>(liste.size()) + 2);
        const qsizetype felder = zeilen.front().count('\t');
        ASSERT_LE(felder, 4);
        for (const QString& zeile : zeilen) {
            ASSERT_EQ(zeile.count('\t'), felder) << zeile.toStdString();
            ASSERT_FALSE(zeile.contains('\r'));
        }
    }

    void pruefen(Folge folge, const Zeile& vorher, const std::string& bp_vorher) {
        TFenster& w = f();
        if (folge == Folge::hinzufuegen) {
            liste.push_back(vorher);
        }
        // The list grows by Add alone, its last row stays empty, and the newest
        // row holds what was shown when it was added.
        const int zeilen = w.StringGrid1.RowCount();
        ASSERT_EQ(zeilen, static_cast<int>(liste.size()) + 2);
        ASSERT_EQ(gitterzeile(zeilen - 1), Zeile{});
        if (!liste.empty()) {
            ASSERT_EQ(gitterzeile(zeilen - 2), liste.back());
        }

        if (folge == Folge::zuruecksetzen) {
            const bool erste_Stufe = !vorher[0].empty() || !vorher[1].empty() || !vorher[2].empty();
            ASSERT_EQ(w.Edit_Zielname.Text(), "");
            ASSERT_EQ(w.Edit_Entfernung.Text(), "");
            ASSERT_EQ(w.Edit_Preis.Text(), "");
            ASSERT_EQ(w.Edit_LR_BP.Text(), erste_Stufe ? bp_vorher : "");
            ASSERT_TRUE(
                hat_fokus(erste_Stufe ? QtWidget(w.Edit_Zielname) : QtWidget(w.Edit_LR_BP)));
        }

        // What the window shows is the rating of what the fields hold now.
        const referenz::Bewertung r =
            referenz::Bewerten(w.Edit_LR_BP.Text(), w.Edit_Entfernung.Text(), w.Edit_Preis.Text());
        ASSERT_EQ(mit(), r.mit);
        ASSERT_EQ(ohne(), r.ohne);
        ASSERT_EQ(status(), r.status);
        ASSERT_EQ(hinzufuegen(), r.hinzufuegen);
    }

    void alle_Zeilen_pruefen() {
        for (std::size_t i = 0; i < liste.size(); ++i) {
            ASSERT_EQ(gitterzeile(static_cast<int>(i) + 1), liste[i]) << "row " << i + 1;
        }
    }
};

TEST_F(Zufallsgang, zwanzigtausend_Schritte_halten_was_der_Spieler_erwartet) {
    constexpr int kSchritte = 20'000;
    int hinzugefuegt = 0, zurueckgesetzt = 0;
    for (int i = 0; i < kSchritte; ++i) {
        const Zeile vorher = gezeigt();
        const std::string bp_vorher = f().Edit_LR_BP.Text();
        const Folge folge = schritt();
        hinzugefuegt += folge == Folge::hinzufuegen;
        zurueckgesetzt += folge == Folge::zuruecksetzen;
        pruefen(folge, vorher, bp_vorher);
        if (HasFatalFailure()) {
            ADD_FAILURE() << "at step " << i << ", after:\n" << protokoll.str();
            return;
        }
        if (i % 64 == 0) {
            protokoll.str("");
        }
        if (i % 1000 == 999) {
            alle_Zeilen_pruefen();
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    alle_Zeilen_pruefen();
    // A walk that never completes a route or never resets proves little.
    RecordProperty("adds", hinzugefuegt);
    RecordProperty("resets", zurueckgesetzt);
    RecordProperty("copies", kopien);
    EXPECT_GT(hinzugefuegt, 100);
    EXPECT_GT(kopien, 50);
    EXPECT_GT(zurueckgesetzt, 300);
}

}  // namespace
