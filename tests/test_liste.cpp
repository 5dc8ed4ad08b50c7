// The list of targets: Add appends what the window shows.

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QTableView>
#include <cstdlib>

#include "Fensterhilfe.h"

namespace {

class Liste : public FensterTest {
protected:
    void route(const std::string& name, const char* bp, const std::string& entfernung,
               const char* preis) {
        route_eingeben({bp, name, entfernung, preis}, Weise::gesetzt);
    }
    std::vector<std::string> zeile(int r) {
        std::vector<std::string> zellen;
        for (int spalte = 0; spalte < 5; ++spalte) {
            zellen.push_back(f().StringGrid1.Cell(spalte, r));
        }
        return zellen;
    }
    // Adds one route until the grid has that many rows, and lets it lay
    // itself out.
    void fuellen_bis(int zeilen) {
        route("Station A", "10", "5", "100");
        while (f().StringGrid1.RowCount() < zeilen) {
            f().Button_Hinzufuegen.Click();
        }
        layout_abwarten();
    }
    using Zeile = std::vector<std::string>;
    const Zeile kLeer = Zeile(5);
};

TEST_F(Liste, Hinzufuegen_fuellt_die_leere_letzte_Zeile_und_haengt_eine_neue_an) {
    route("Station A", "10", "5", "100");
    f().Button_Hinzufuegen.Click();

    EXPECT_EQ(f().StringGrid1.RowCount(), 3);
    EXPECT_EQ(zeile(1), (Zeile{"Station A", "5", "100", "5.000", "6.667"}));
    EXPECT_EQ(zeile(2), kLeer);

    // Nothing else changes: the inputs, the focus, status and Add stay.
    EXPECT_EQ(f().Edit_LR_BP.Text(), "10");
    EXPECT_EQ(f().Edit_Zielname.Text(), "Station A");
    EXPECT_TRUE(hinzufuegen());
    EXPECT_EQ(status(), "");
}

TEST_F(Liste, haelt_Eingaben_wie_getippt_und_Ergebnisse_wie_gezeigt) {
    route("", "12,5", "2.5", "45,5");
    f().Button_Hinzufuegen.Click();
    route("Ödland 7", "0", "0", "5");
    f().Button_Hinzufuegen.Click();
    route("Nirgendwo", "10", "5", "x");
    f().Button_Hinzufuegen.Click();

    EXPECT_EQ(zeile(1), (Zeile{"", "2.5", "45,5", "2.600", "3.033"}));
    EXPECT_EQ(zeile(2), (Zeile{"Ödland 7", "0", "5", "unendlich", "unendlich"}));
    EXPECT_EQ(zeile(3), (Zeile{"Nirgendwo", "5", "x", "0", "0"}));
    EXPECT_EQ(zeile(4), kLeer);
}

TEST_F(Liste, zweimal_Hinzufuegen_ergibt_zwei_gleiche_Zeilen) {
    route("Station A", "10", "5", "100");
    f().Button_Hinzufuegen.Click();
    f().Button_Hinzufuegen.Click();
    EXPECT_EQ(f().StringGrid1.RowCount(), 4);
    EXPECT_EQ(zeile(1), zeile(2));
    EXPECT_EQ(zeile(3), kLeer);
}

TEST_F(Liste, ein_gesperrtes_Hinzufuegen_haengt_nichts_an) {
    route("Station A", "10", "5", "");
    f().Button_Hinzufuegen.Click();
    EXPECT_EQ(f().StringGrid1.RowCount(), 2);
}

TEST_F(Liste, Rollbalken_erst_wenn_die_Zeilen_nicht_mehr_passen) {
    QTableView& grid = *QtWidget(f().StringGrid1);
    fuellen_bis(8);
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible()) << "RowCount 8 still fits";

    f().Button_Hinzufuegen.Click();
    layout_abwarten();
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible()) << "RowCount 9 no longer fits";
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}

// A right click on the scroll bar opens nothing: Qt's own menu for it waits
// for a choice in an event loop of its own, which the browser's page cannot
// run.
TEST_F(Liste, ein_Rechtsklick_auf_den_Rollbalken_oeffnet_kein_Menue) {
    QTableView& grid = *QtWidget(f().StringGrid1);
    fuellen_bis(12);
    QScrollBar& balken = *grid.verticalScrollBar();
    ASSERT_TRUE(balken.isVisible());
    const QPoint mitte = balken.rect().center();
    QContextMenuEvent menue(QContextMenuEvent::Mouse, mitte, balken.mapToGlobal(mitte));
    EXPECT_FALSE(mit_verschachtelter_Schleife([&] { QApplication::sendEvent(&balken, &menue); }));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Liste, Hinzufuegen_rollt_nicht_und_laesst_die_Auswahl_stehen) {
    QTableView& grid = *QtWidget(f().StringGrid1);
    const QModelIndex anfang = grid.currentIndex();
    EXPECT_EQ(anfang.row(), 0);  // grid row 1, the first below the header
    EXPECT_EQ(anfang.column(), 0);
    EXPECT_TRUE(grid.selectionModel()->isSelected(anfang));

    route("Station A", "10", "5", "100");
    for (int i = 0; i < 20; ++i) {
        f().Button_Hinzufuegen.Click();
    }
    layout_abwarten();
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid.currentIndex(), anfang);

    // Scrolled down by the player, the grid stays where it is too.
    grid.verticalScrollBar()->setValue(5);
    f().Button_Hinzufuegen.Click();
    layout_abwarten();
    EXPECT_EQ(grid.verticalScrollBar()->value(), 5);
}

// The list is read while the next route is typed: its selected cell stays
// highlighted with the keyboard elsewhere, and in a window that is not the
// active one, in every style.
TEST_F(Liste, die_Auswahl_bleibt_ohne_Fokus_hervorgehoben) {
    QTableView& grid = *QtWidget(f().StringGrid1);
    QtWidget(f().Edit_Preis)->setFocus();
    ASSERT_FALSE(grid.hasFocus());
    const QModelIndex zelle = grid.model()->index(0, 0);
    ASSERT_TRUE(grid.selectionModel()->isSelected(zelle));
    const QRect rechteck = grid.visualRect(zelle);
    const QPoint punkt(rechteck.left() + 3, rechteck.center().y());
    const QColor hervorgehoben = grid.palette().color(QPalette::Active, QPalette::Highlight);
    QWidget davor;  // another window, in front of ours and active
    for (const bool aktiv : {true, false}) {
        QWidget& vorn = aktiv ? *QtWidget(f()) : davor;
        vorn.show();
        vorn.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&vorn));
        ASSERT_EQ(grid.isActiveWindow(), aktiv);
        const QColor farbe = grid.viewport()->grab().toImage().pixelColor(punkt);
        EXPECT_LE(std::abs(farbe.red() - hervorgehoben.red()) +
                      std::abs(farbe.green() - hervorgehoben.green()) +
                      std::abs(farbe.blue() - hervorgehoben.blue()),
                  24)
            << (aktiv ? "active" : "inactive") << " window: " << farbe.name().toStdString()
            << ", highlight " << hervorgehoben.name().toStdString();
    }
}

// The empty last row is the one the next Add fills, no place to be: no key
// moves into it from a filled row, while it looks as before.
TEST_F(Liste, die_Tasten_bleiben_in_den_gefuellten_Zeilen) {
    fuellen_bis(5);  // the header, three filled rows and the empty one
    TGridView& gitter = *QtWidget(f().StringGrid1);
    const struct {
        const char* name;
        int von_zeile;
        Qt::Key taste;
        Qt::KeyboardModifiers mit;
        int nach_zeile;
    } faelle[] = {
        {"Down on the last filled row", 2, Qt::Key_Down, Qt::NoModifier, 2},
        {"Down above it", 1, Qt::Key_Down, Qt::NoModifier, 2},
        {"Page Down", 0, Qt::Key_PageDown, Qt::NoModifier, 2},
        {"Ctrl+End", 0, Qt::Key_End, Qt::ControlModifier, 2},
        {"Shift+Down extends no selection into it", 2, Qt::Key_Down, Qt::ShiftModifier, 2},
        {"Up still moves", 2, Qt::Key_Up, Qt::NoModifier, 1},
    };
    for (const auto& fall : faelle) {
        gitter.setFocus();
        gitter.setCurrentIndex(gitter.model()->index(fall.von_zeile, 1));
        QTest::keyClick(&gitter, fall.taste, fall.mit);
        EXPECT_EQ(gitter.currentIndex().row(), fall.nach_zeile) << fall.name;
        for (const QModelIndex& zelle : gitter.selectionModel()->selectedIndexes()) {
            EXPECT_LT(zelle.row(), 3) << fall.name;
        }
    }
}

TEST_F(Liste, Zellen_lassen_sich_nicht_bearbeiten) {
    QTableView& grid = *QtWidget(f().StringGrid1);
    grid.setFocus();
    QTest::keyClicks(&grid, "xyz");
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {},
                       grid.visualRect(grid.model()->index(0, 0)).center());
    EXPECT_TRUE(grid.findChildren<QLineEdit*>().isEmpty()) << "an editor opened";
    EXPECT_TRUE(hat_fokus(&grid));
    EXPECT_EQ(f().StringGrid1.Cell(0, 1), "");
}

TEST_F(Liste, bleibt_bei_zehntausend_Zeilen_richtig) {
    for (int i = 1; i <= 10000; ++i) {
        route("Ziel " + std::to_string(i), "10", std::to_string(i % 50), "100");
        f().Button_Hinzufuegen.Click();
    }
    EXPECT_EQ(f().StringGrid1.RowCount(), 10002);
    EXPECT_EQ(zeile(1), (Zeile{"Ziel 1", "1", "100", "8.333", "9.091"}));
    EXPECT_EQ(zeile(10000), (Zeile{"Ziel 10000", "0", "100", "10.000", "10.000"}));
    EXPECT_EQ(zeile(10001), kLeer);
    EXPECT_EQ(QtWidget(f().StringGrid1)->model()->rowCount(), 10001);
}

}  // namespace
