// The list copied out: ranges selected with keys and mouse, Ctrl+A, Ctrl+C,
// the context menu, and the two results beside the fields.

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <utility>
#include <vector>

#include "Fensterhilfe.h"

namespace {

class Kopieren : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        // Names a player can type or paste: a tab, a line break, umlauts,
        // right-to-left text.
        for (const Route& route :
             {Route{"10", "Station\tA", "5", "100"}, Route{"10", "Planet\nVessa", "11", "160"},
              Route{"10", "Öde Ära", "4,5", "120,75"}, Route{"10", "محطة", "9", "152"}}) {
            route_eingeben(route, Weise::gesetzt);
            f().Button_Hinzufuegen.Click();
        }
        grid().setFocus();
    }

    QTableView& grid() { return *QtWidget(f().StringGrid1); }

    // The middle of a cell by its grid row (1 is the first below the header).
    QPoint zelle(int spalte, int zeile) {
        return grid().visualRect(grid().model()->index(zeile - 1, spalte)).center();
    }
    void klick(int spalte, int zeile, Qt::KeyboardModifiers tasten = {}) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, tasten, zelle(spalte, zeile));
    }

    static std::string zwischenablage() {
        return QGuiApplication::clipboard()->text().toStdString();
    }

    // Opens the list's menu as `oeffnen` does and returns it, open.
    QMenu* menue(const std::function<void()>& oeffnen) {
        oeffnen();
        auto* offen = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(offen, nullptr) << "no menu opened";
        return offen;
    }
    QMenu* menue_per_Rechtsklick() {
        return menue([this] {
            const QPoint ort = zelle(1, 1);
            QContextMenuEvent klick(QContextMenuEvent::Mouse, ort,
                                    grid().viewport()->mapToGlobal(ort));
            QApplication::sendEvent(grid().viewport(), &klick);
        });
    }
    static QAction* eintrag(QMenu& menu, const QString& text) {
        for (QAction* a : menu.actions()) {
            if (a->text() == text) {
                return a;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
        return nullptr;
    }

    static const std::string kKopf;
    static const std::string kZeilen;
};

const std::string Kopieren::kKopf = kKopfzeile[0] + "\t" + kKopfzeile[1] + "\t" + kKopfzeile[2] +
                                    "\t" + kKopfzeile[3] + "\t" + kKopfzeile[4] + "\n";
const std::string Kopieren::kZeilen =
    "Station A\t5\t100\t5.000\t6.667\n"
    "Planet Vessa\t11\t160\t5.000\t7.619\n"
    "Öde Ära\t4,5\t120,75\t6.355\t8.328\n"
    "محطة\t9\t152\t5.429\t8.000\n";

TEST_F(Kopieren, Umschalt_und_Pfeile_waehlen_einen_Bereich) {
    klick(0, 2);
    taste(Qt::Key_Right, Qt::ShiftModifier);
    taste(Qt::Key_Right, Qt::ShiftModifier);
    taste(Qt::Key_Down, Qt::ShiftModifier);
    taste(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zwischenablage(), "Planet Vessa\t11\t160\nÖde Ära\t4,5\t120,75\n");
}

TEST_F(Kopieren, Maus_ziehen_und_Umschalt_Klick_waehlen_einen_Bereich) {
    QTest::mousePress(grid().viewport(), Qt::LeftButton, {}, zelle(3, 1));
    QTest::mouseMove(grid().viewport(), zelle(4, 2));
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, zelle(4, 2));
    taste(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zwischenablage(), "5.000\t6.667\n5.000\t7.619\n");

    klick(0, 3);
    klick(1, 4, Qt::ShiftModifier);
    taste(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zwischenablage(), "Öde Ära\t4,5\nمحطة\t9\n");
}

TEST_F(Kopieren, Strg_Klick_gibt_leere_Felder_fuer_Luecken_im_Rechteck) {
    klick(0, 1);
    klick(2, 3, Qt::ControlModifier);
    taste(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zwischenablage(), "Station A\t\t\n\t\t\n\t\t120,75\n");
}

TEST_F(Kopieren, Strg_A_waehlt_jede_gefuellte_Zelle) {
    taste(Qt::Key_A, Qt::ControlModifier);
    // The header and the empty last row are no data.
    EXPECT_EQ(grid().selectionModel()->selectedIndexes().size(), 4 * 5);
    taste(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zwischenablage(), kZeilen);
}

using LeereListe = FensterTest;

TEST_F(LeereListe, Strg_A_waehlt_auch_eine_einzige_Zeile) {
    QTableView& grid = *QtWidget(f().StringGrid1);
    route_eingeben({"10", "Station A", "5", "100"}, Weise::gesetzt);
    f().Button_Hinzufuegen.Click();
    grid.setFocus();
    taste(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 5);
    taste(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "Station A\t5\t100\t5.000\t6.667\n");
}

TEST_F(LeereListe, Strg_A_waehlt_nichts_und_Strg_C_kopiert_nichts) {
    QTableView& grid = *QtWidget(f().StringGrid1);
    grid.setFocus();
    QGuiApplication::clipboard()->setText("vorher");
    taste(Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(grid.selectionModel()->hasSelection());
    taste(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
}

TEST_F(Kopieren, das_Menue_bietet_Kopieren_Alles_auswaehlen_und_Liste_kopieren) {
    QMenu* menu = menue_per_Rechtsklick();
    ASSERT_NE(menu, nullptr);
    QStringList texte;
    for (const QAction* a : menu->actions()) {
        texte << (a->isSeparator()
                      ? "-"
                      : a->text() + " " + a->shortcut().toString(QKeySequence::NativeText));
    }
    EXPECT_EQ(texte,
              QStringList({"Kopieren Strg+C", "Alles auswählen Strg+A", "-", "Liste kopieren "}));
    EXPECT_TRUE(eintrag(*menu, "Kopieren")->isEnabled());  // the clicked cell is selected

    // "Liste kopieren" takes the header and every filled row, whatever is selected.
    eintrag(*menu, "Liste kopieren")->trigger();
    menu->close();
    EXPECT_EQ(zwischenablage(), kKopf + kZeilen);

    // "Alles auswählen", then "Kopieren", from the menu.
    menu = menue_per_Rechtsklick();
    ASSERT_NE(menu, nullptr);
    eintrag(*menu, "Alles auswählen")->trigger();
    menu->close();
    menu = menue_per_Rechtsklick();
    ASSERT_NE(menu, nullptr);
    eintrag(*menu, "Kopieren")->trigger();
    menu->close();
    EXPECT_EQ(zwischenablage(), kZeilen);
}

TEST_F(Kopieren, ohne_Auswahl_ist_Kopieren_gesperrt) {
    klick(0, 1);
    klick(0, 1, Qt::ControlModifier);  // deselects the one selected cell
    ASSERT_FALSE(grid().selectionModel()->hasSelection());
    QMenu* menu = menue([] { taste(Qt::Key_Menu); });
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(eintrag(*menu, "Kopieren")->isEnabled());
    EXPECT_TRUE(eintrag(*menu, "Liste kopieren")->isEnabled());
    menu->close();
}

TEST_F(Kopieren,
       das_Menue_oeffnet_mit_der_Menuetaste_und_Umschalt_F10_und_Escape_schliesst_nur_es) {
    for (auto oeffnen : {std::function<void()>([] { taste(Qt::Key_Menu); }),
                         std::function<void()>([] { taste(Qt::Key_F10, Qt::ShiftModifier); })}) {
        QMenu* menu = menue(oeffnen);
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
    // The list takes the key that opened its menu: passed on, it would ask
    // for a context menu once more (as Qt 6.8 does for a menu key nobody took).
    for (const auto& [key, tasten] :
         {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        QKeyEvent druck(QEvent::KeyPress, key, tasten);
        QApplication::sendEvent(&grid(), &druck);
        EXPECT_TRUE(druck.isAccepted()) << key;
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QApplication::activePopupWidget()->close();
    }
    // The Escapes closed the menu and reset nothing.
    EXPECT_EQ(f().Edit_Zielname.Text(), "محطة");
    EXPECT_EQ(f().Edit_Preis.Text(), "152");
}

// Opened from the keyboard, the menu appears at the current cell, which
// the player is looking at, not somewhere else in the list.
TEST_F(Kopieren, das_Menue_der_Tastatur_oeffnet_an_der_aktuellen_Zelle) {
    klick(3, 2);  // neither the first cell nor the one in the list's middle
    const QRect rechteck = grid().visualRect(grid().currentIndex());
    const QRect zelle(grid().viewport()->mapToGlobal(rechteck.topLeft()), rechteck.size());
    for (const bool menuetaste : {true, false}) {
        QMenu* menu = menue([menuetaste] {
            menuetaste ? taste(Qt::Key_Menu) : taste(Qt::Key_F10, Qt::ShiftModifier);
        });
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(zelle.contains(menu->pos()))
            << (menuetaste ? "menu key" : "Shift+F10") << ": the menu at "
            << testing::PrintToString(menu->pos()) << ", the cell at "
            << testing::PrintToString(zelle);
        menu->close();
    }
}

TEST_F(Kopieren, der_Bildschirmleser_sieht_Menue_und_Auswahl) {
    klick(0, 1);
    klick(1, 2, Qt::ShiftModifier);
    QAccessibleInterface* tabelle = QAccessible::queryAccessibleInterface(&grid());
    ASSERT_NE(tabelle, nullptr);
    ASSERT_NE(tabelle->tableInterface(), nullptr);
    EXPECT_EQ(tabelle->tableInterface()->selectedCellCount(), 4);

    QMenu* menu = menue_per_Rechtsklick();
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::PopupMenu);
    QStringList namen;
    for (int i = 0; i < zugang->childCount(); ++i) {
        if (zugang->child(i)->role() != QAccessible::Separator) {
            namen << zugang->child(i)->text(QAccessible::Name);
        }
    }
    EXPECT_EQ(namen, QStringList({"Kopieren", "Alles auswählen", "Liste kopieren"}));
    menu->close();
}

TEST_F(Kopieren, Hinzufuegen_nach_einer_Bereichsauswahl_rollt_nicht_und_laesst_sie_stehen) {
    klick(1, 1);
    klick(3, 3, Qt::ShiftModifier);
    const QModelIndex aktuell = grid().currentIndex();
    const QModelIndexList ausgewaehlt = grid().selectionModel()->selectedIndexes();
    for (int i = 0; i < 10; ++i) {
        taste(Qt::Key_Return);  // Enter in the grid adds
    }
    layout_abwarten();
    EXPECT_EQ(f().StringGrid1.RowCount(), 16);
    EXPECT_EQ(grid().verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid().currentIndex(), aktuell);
    EXPECT_EQ(grid().selectionModel()->selectedIndexes(), ausgewaehlt);

    // Tab and Escape still pass through the grid to the window.
    taste(Qt::Key_Tab);
    EXPECT_TRUE(hat_fokus(QtWidget(f().Button_Hilfe)));
    grid().setFocus();
    taste(Qt::Key_Escape);
    EXPECT_EQ(f().Edit_Preis.Text(), "");
    EXPECT_TRUE(hat_fokus(QtWidget(f().Edit_Zielname)));
}

// Both results, with the route 10, 5 and a price of 100, then of 120.
class Ergebnisse : public FensterTest {
protected:
    struct Ergebnis {
        TLabel* label;
        std::string bei_100;
        std::string bei_120;
    };
    std::vector<Ergebnis> beide() {
        return {{&f().Label_Effizienz_MIT_Zurueckfliegen, "5.000", "6.000"},
                {&f().Label_Effizienz_OHNE_Zurueckfliegen, "6.667", "8.000"}};
    }
    // Drags the mouse across the whole label.
    static void ueberstreichen(QLabel& ergebnis) {
        const int mitte = ergebnis.height() / 2;
        QTest::mousePress(&ergebnis, Qt::LeftButton, {}, QPoint(0, mitte));
        QTest::mouseMove(&ergebnis, QPoint(ergebnis.width() - 1, mitte));
        QTest::mouseRelease(&ergebnis, Qt::LeftButton, {}, QPoint(ergebnis.width() - 1, mitte));
    }
};

TEST_F(Ergebnisse, lassen_sich_mit_der_Maus_waehlen_und_kopieren) {
    for (const auto& [label, bei_100, bei_120] : beide()) {
        QLabel& ergebnis = *QtWidget(*label);
        SCOPED_TRACE(ergebnis.objectName().toStdString());
        route_eingeben({"10", "", "5", "100"}, Weise::getippt);
        ASSERT_EQ(ergebnis.text().toStdString(), bei_100);
        ueberstreichen(ergebnis);
        EXPECT_EQ(ergebnis.selectedText().toStdString(), bei_100);
        QTest::keyClick(&ergebnis, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), bei_100);

        // A double-click anywhere on a result selects the whole number, not
        // the digits on one side of its thousands separator.
        const int mitte = ergebnis.height() / 2;
        for (const int x : {1, ergebnis.width() - 2}) {
            QTest::mouseDClick(&ergebnis, Qt::LeftButton, {}, QPoint(x, mitte));
            EXPECT_EQ(ergebnis.selectedText().toStdString(), bei_100)
                << "double-click at x = " << x;
        }
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&ergebnis, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), bei_100);

        // A new result while the keyboard is in a field: the first drag on
        // it selects, and the label takes the keyboard, so Ctrl+C copies it.
        QtWidget(f().Edit_Preis)->setFocus();
        f().Edit_Preis.SetText("120");
        ASSERT_EQ(ergebnis.text().toStdString(), bei_120);
        ueberstreichen(ergebnis);
        EXPECT_EQ(ergebnis.selectedText().toStdString(), bei_120);
        EXPECT_EQ(QApplication::focusWidget(), &ergebnis);

        // Neither result is in the tab order.
        EXPECT_FALSE(ergebnis.focusPolicy() & Qt::TabFocus);
    }
}

// A key that leaves a result as it was leaves its selection too, so that it
// can still be copied from the menu or read.
TEST_F(Ergebnisse, eine_Auswahl_bleibt_wenn_das_Ergebnis_gleich_bleibt) {
    route_eingeben({"10", "", "5", "100"}, Weise::getippt);
    for (const auto& [label, bei_100, bei_120] : beide()) {
        QLabel& ergebnis = *QtWidget(*label);
        SCOPED_TRACE(ergebnis.objectName().toStdString());
        QTest::mouseDClick(&ergebnis, Qt::LeftButton, {}, QPoint(1, ergebnis.height() / 2));
        ASSERT_EQ(ergebnis.selectedText().toStdString(), bei_100);
        QLineEdit& entfernung = *QtWidget(f().Edit_Entfernung);
        entfernung.setFocus();
        entfernung.setCursorPosition(0);
        QTest::keyClick(&entfernung, Qt::Key_0);  // 05, the same distance
        ASSERT_EQ(f().Edit_Entfernung.Text(), "05");
        EXPECT_EQ(ergebnis.selectedText().toStdString(), bei_100);
        QTest::keyClick(&entfernung, Qt::Key_Backspace);
    }
}

// A press on a selected result starts a new selection, as in a field, and
// does not drag the number away: a drag runs an event loop of Qt's own,
// which the browser's page cannot run.
TEST_F(Ergebnisse, ein_Druck_auf_die_Auswahl_waehlt_neu_statt_sie_wegzuziehen) {
    route_eingeben({"10", "", "5", "100"}, Weise::getippt);
    for (const auto& [label, bei_100, bei_120] : beide()) {
        QLabel& ergebnis = *QtWidget(*label);
        SCOPED_TRACE(ergebnis.objectName().toStdString());
        const int mitte = ergebnis.height() / 2;
        QTest::mouseDClick(&ergebnis, Qt::LeftButton, {}, QPoint(1, mitte));
        ASSERT_EQ(ergebnis.selectedText().toStdString(), bei_100);

        const QPoint von(ergebnis.width() / 2, mitte);
        const QPoint bis(ergebnis.width() - 1, mitte);
        EXPECT_FALSE(mit_verschachtelter_Schleife([&] {
            QTest::mousePress(&ergebnis, Qt::LeftButton, {}, von);
            QTest::mouseMove(&ergebnis, bis);
            QTest::mouseRelease(&ergebnis, Qt::LeftButton, {}, bis);
        }));
        const QString gewaehlt = ergebnis.selectedText();
        EXPECT_FALSE(gewaehlt.isEmpty());
        EXPECT_NE(gewaehlt.toStdString(), bei_100);
        EXPECT_TRUE(QString::fromStdString(bei_100).endsWith(gewaehlt)) << gewaehlt.toStdString();

        // Pressed on its first digit, too.
        QTest::mouseDClick(&ergebnis, Qt::LeftButton, {}, QPoint(1, mitte));
        ASSERT_EQ(ergebnis.selectedText().toStdString(), bei_100);
        const QPoint erste(ergebnis.contentsRect().left() +
                               ergebnis.fontMetrics().horizontalAdvance(bei_100.front()) / 2,
                           mitte);
        EXPECT_FALSE(mit_verschachtelter_Schleife([&] {
            QTest::mousePress(&ergebnis, Qt::LeftButton, {}, erste);
            QTest::mouseMove(&ergebnis, bis);
            QTest::mouseRelease(&ergebnis, Qt::LeftButton, {}, bis);
        }));
    }
}

}  // namespace
