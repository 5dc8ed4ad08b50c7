// The string grid as a screen reader gets it, on a bare form: a table of the
// filled rows (the empty last row the next Add fills is none of them), with
// the view's selection, its current cell, each part where it shows, and
// cells that go with their rows.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHeaderView>
#include <QItemSelection>
#include <QScrollBar>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Fensterhilfe.h"
#include "GridView.h"
#include "StringGrid.h"

namespace {

using Platz = std::pair<int, int>;  // (row, column) of the view, below the header
using Plaetze = std::vector<Platz>;

// A grid of `spalten` columns of 50 px, its header and `zeilen` rows of
// 20 px, the last of them empty; each filled cell reads "row,column".
struct Vorlesergitter {
    TForm form;
    TStringGrid grid;
    Vorlesergitter(int spalten, int zeilen, int breite, int hoehe)
        : grid(form, spalten, zeilen + 1, 50, 20) {
        form.SetBounds(0, 0, breite, hoehe);
        grid.SetBounds(0, 0, breite, hoehe);
        for (int spalte = 0; spalte < spalten; ++spalte) {
            grid.SetCell(spalte, 0, "Kopf " + std::to_string(spalte));
            for (int zeile = 0; zeile + 1 < zeilen; ++zeile) {
                grid.SetCell(spalte, zeile + 1,
                             std::to_string(zeile) + "," + std::to_string(spalte));
            }
        }
        form.Show();
        layout_abwarten();
    }
    TGridView& view() { return *QtWidget(grid); }
    QAccessibleInterface& iface() { return *QAccessible::queryAccessibleInterface(&view()); }
    QAccessibleTableInterface& tabelle() { return *iface().tableInterface(); }
    QAccessibleInterface* zelle(int zeile, int spalte) { return tabelle().cellAt(zeile, spalte); }
    void auswaehlen(const Plaetze& plaetze) {
        QItemSelection auswahl;
        for (const auto& [zeile, spalte] : plaetze) {
            const QModelIndex index = view().model()->index(zeile, spalte);
            auswahl.select(index, index);
        }
        view().selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
    }
};

Platz platz_von(QAccessibleInterface* zelle) {
    QAccessibleTableCellInterface* info = zelle->tableCellInterface();
    return info ? Platz{info->rowIndex(), info->columnIndex()} : Platz{-2, -2};
}

std::vector<int> liste(const QList<int>& werte) { return {werte.begin(), werte.end()}; }

// What a reader is told is selected: the cells the view marks, whole rows
// and whole columns among the counted rows, none of the empty row.
TEST(Vorlesertabelle, die_Auswahl_wie_die_Liste_sie_markiert) {
    Vorlesergitter g(3, 4, 200, 150);  // rows 0 to 2, and the empty row 3
    QAccessibleTableInterface& tabelle = g.tabelle();
    ASSERT_EQ(tabelle.rowCount(), 3);
    ASSERT_EQ(tabelle.columnCount(), 3);
    const Plaetze alle = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    const struct {
        const char* name;
        Plaetze ausgewaehlt;
        Plaetze gemeldet;  // the selected cells a reader is told of
        std::vector<int> zeilen, spalten;
    } faelle[] = {
        {"nothing", {}, {}, {}, {}},
        {"one cell", {{1, 2}}, {{1, 2}}, {}, {}},
        {"a row", {{2, 0}, {2, 1}, {2, 2}}, {{2, 0}, {2, 1}, {2, 2}}, {2}, {}},
        {"a column", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {}, {0}},
        {"a column but its first", {{1, 0}, {2, 0}}, {{1, 0}, {2, 0}}, {}, {}},
        {"a column but its middle", {{0, 1}, {2, 1}}, {{0, 1}, {2, 1}}, {}, {}},
        {"a column but its last", {{0, 2}, {1, 2}}, {{0, 2}, {1, 2}}, {}, {}},
        {"a column and the empty row's cell",
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
         {{0, 1}, {1, 1}, {2, 1}},
         {},
         {1}},
        {"the empty row", {{3, 0}, {3, 1}, {3, 2}}, {}, {}, {}},
        {"every filled cell", alle, alle, {0, 1, 2}, {0, 1, 2}},
    };
    for (const auto& fall : faelle) {
        g.auswaehlen(fall.ausgewaehlt);
        Plaetze gemeldet;
        for (QAccessibleInterface* zelle : tabelle.selectedCells()) {
            gemeldet.push_back(platz_von(zelle));
            EXPECT_EQ(zelle, g.zelle(gemeldet.back().first, gemeldet.back().second)) << fall.name;
        }
        std::sort(gemeldet.begin(), gemeldet.end());
        EXPECT_EQ(gemeldet, fall.gemeldet) << fall.name;
        EXPECT_EQ(tabelle.selectedCellCount(), static_cast<int>(fall.gemeldet.size())) << fall.name;
        EXPECT_EQ(liste(tabelle.selectedRows()), fall.zeilen) << fall.name;
        EXPECT_EQ(tabelle.selectedRowCount(), static_cast<int>(fall.zeilen.size())) << fall.name;
        EXPECT_EQ(liste(tabelle.selectedColumns()), fall.spalten) << fall.name;
        EXPECT_EQ(tabelle.selectedColumnCount(), static_cast<int>(fall.spalten.size()))
            << fall.name;
        for (int zeile = -1; zeile <= 4; ++zeile) {
            const bool erwartet = std::count(fall.zeilen.begin(), fall.zeilen.end(), zeile) > 0;
            EXPECT_EQ(tabelle.isRowSelected(zeile), erwartet) << fall.name << ", row " << zeile;
        }
        for (int spalte = 0; spalte < 3; ++spalte) {
            const bool erwartet = std::count(fall.spalten.begin(), fall.spalten.end(), spalte) > 0;
            EXPECT_EQ(tabelle.isColumnSelected(spalte), erwartet)
                << fall.name << ", column " << spalte;
        }
        // Each cell, the empty row's too, says whether the view marks it.
        for (int zeile = 0; zeile < 4; ++zeile) {
            for (int spalte = 0; spalte < 3; ++spalte) {
                const bool erwartet = std::count(fall.ausgewaehlt.begin(), fall.ausgewaehlt.end(),
                                                 Platz{zeile, spalte}) > 0;
                QAccessibleInterface* zelle = g.zelle(zeile, spalte);
                EXPECT_EQ(zelle->state().selected, erwartet)
                    << fall.name << " " << zeile << "," << spalte;
                EXPECT_EQ(zelle->tableCellInterface()->isSelected(), erwartet)
                    << fall.name << " " << zeile << "," << spalte;
            }
        }
    }
    // A reader selects as the player does, cell by cell: it is told no to
    // rows and columns, and the selection stays.
    g.auswaehlen({{1, 1}});
    const QModelIndexList vorher = g.view().selectionModel()->selectedIndexes();
    EXPECT_FALSE(tabelle.selectRow(0));
    EXPECT_FALSE(tabelle.selectColumn(0));
    EXPECT_FALSE(tabelle.unselectRow(1));
    EXPECT_FALSE(tabelle.unselectColumn(1));
    EXPECT_EQ(g.view().selectionModel()->selectedIndexes(), vorher);
}

// A list with no row added yet: its header, and its empty row selected or
// current counts for nothing.
TEST(Vorlesertabelle, eine_leere_Liste_hat_nur_ihren_Kopf) {
    Vorlesergitter g(2, 1, 200, 100);
    QAccessibleInterface& iface = g.iface();
    QAccessibleTableInterface& tabelle = g.tabelle();
    EXPECT_EQ(tabelle.rowCount(), 0);
    EXPECT_EQ(iface.childCount(), 2);
    EXPECT_EQ(iface.child(2), nullptr);
    g.auswaehlen({{0, 0}, {0, 1}});
    g.view().setCurrentIndex(g.view().model()->index(0, 1));
    EXPECT_EQ(tabelle.selectedCellCount(), 0);
    EXPECT_TRUE(tabelle.selectedColumns().isEmpty());
    EXPECT_FALSE(tabelle.isColumnSelected(0));
    EXPECT_FALSE(tabelle.isRowSelected(0));
    EXPECT_EQ(iface.focusChild(), nullptr);
    // Still there by place, for the bridge to find a column's header.
    ASSERT_NE(g.zelle(0, 1), nullptr);
    EXPECT_EQ(g.zelle(0, 1)->tableCellInterface()->columnHeaderCells().front(), iface.child(1));
}

// With one row, its cell is its column.
TEST(Vorlesertabelle, eine_Zeile_ist_jede_Spalte_ganz) {
    Vorlesergitter g(2, 2, 200, 100);
    g.auswaehlen({{0, 1}});
    EXPECT_EQ(liste(g.tabelle().selectedColumns()), std::vector<int>{1});
    EXPECT_TRUE(g.tabelle().isColumnSelected(1));
    EXPECT_FALSE(g.tabelle().isColumnSelected(0));
}

// The table's children and cells by number and place: each header and cell
// once, nothing beyond them, and its own header for each cell.
TEST(Vorlesertabelle, Kinder_und_Zellen_nach_Nummer_und_Platz) {
    Vorlesergitter g(3, 4, 200, 150);
    QAccessibleInterface& iface = g.iface();
    QAccessibleTableInterface& tabelle = g.tabelle();
    ASSERT_EQ(iface.childCount(), 12);
    EXPECT_EQ(iface.child(-1), nullptr);
    EXPECT_EQ(iface.child(12), nullptr);
    for (int i = 0; i < 12; ++i) {
        QAccessibleInterface* teil = iface.child(i);
        ASSERT_NE(teil, nullptr) << i;
        EXPECT_EQ(iface.indexOfChild(teil), i);
        EXPECT_EQ(teil->childCount(), 0) << i;
        EXPECT_EQ(teil->child(0), nullptr) << i;
        EXPECT_EQ(teil->indexOfChild(iface.child(0)), -1) << i;
        EXPECT_EQ(teil->window(), g.view().window()->windowHandle()) << i;
        if (i < 3) {
            EXPECT_EQ(teil->text(QAccessible::Name).toStdString(), "Kopf " + std::to_string(i));
            EXPECT_FALSE(teil->state().focusable) << i;
            EXPECT_FALSE(teil->state().focused) << i;
            continue;
        }
        const int zeile = i / 3 - 1, spalte = i % 3;
        EXPECT_EQ(teil, g.zelle(zeile, spalte)) << i;
        EXPECT_EQ(platz_von(teil), Platz(zeile, spalte)) << i;
        EXPECT_EQ(teil->text(QAccessible::Name).toStdString(),
                  std::to_string(zeile) + "," + std::to_string(spalte));
        const QList<QAccessibleInterface*> kopf = teil->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(kopf.size(), 1) << i;
        EXPECT_EQ(kopf.front(), iface.child(spalte)) << i;
    }
    EXPECT_EQ(iface.indexOfChild(&iface), -1);
    EXPECT_EQ(iface.indexOfChild(g.zelle(3, 0)), -1) << "the empty row";
    for (const auto& [zeile, spalte] : Plaetze{{-1, 0}, {4, 0}, {0, -1}, {0, 3}}) {
        EXPECT_EQ(g.zelle(zeile, spalte), nullptr) << zeile << "," << spalte;
    }
    ASSERT_NE(g.zelle(3, 2), nullptr);
    EXPECT_EQ(tabelle.columnDescription(2).toStdString(), "Kopf 2");
    EXPECT_EQ(tabelle.columnDescription(3).toStdString(), "");

    // The current cell is the one a reader is on; on the empty row, none.
    const struct {
        Platz aktuell;
        Platz fokus;  // {-1, -1}: no child has the focus
    } aktuelle[] = {{{2, 1}, {2, 1}}, {{1, 2}, {1, 2}}, {{3, 0}, {-1, -1}}};
    for (const auto& [aktuell, fokus] : aktuelle) {
        g.view().setCurrentIndex(g.view().model()->index(aktuell.first, aktuell.second));
        QAccessibleInterface* hat = iface.focusChild();
        EXPECT_EQ(hat ? platz_von(hat) : Platz(-1, -1), fokus)
            << aktuell.first << "," << aktuell.second;
    }
}

// Where each part is, as the list shows it scrolled: a cell out of sight,
// above behind the header or below the list's edge, is invisible; a point
// finds the header or cell drawn there, and nothing in the empty row,
// beside the columns or outside the list.
TEST(Vorlesertabelle, jeder_Teil_ist_wo_er_sich_zeigt) {
    Vorlesergitter g(3, 12, 200, 110);  // rows 0 to 10, and the empty row 11
    TGridView& view = g.view();
    QAccessibleInterface& iface = g.iface();
    QWidget& feld = *view.viewport();
    ASSERT_TRUE(view.verticalScrollBar()->isVisible());
    for (const int oben : {0, 3, -1}) {  // -1: scrolled to the end
        if (oben < 0) {
            view.scrollToBottom();
        } else {
            view.scrollTo(view.model()->index(oben, 0), QAbstractItemView::PositionAtTop);
        }
        layout_abwarten();
        // The rows drawn at the list's first and last line of pixels.
        const int erste = view.indexAt(QPoint(1, 0)).row();
        const int letzte = view.indexAt(QPoint(1, feld.height() - 1)).row();
        ASSERT_EQ(erste, oben < 0 ? erste : oben);
        ASSERT_GT(erste, oben < 0 ? 3 : -1);
        ASSERT_EQ(letzte, oben < 0 ? 11 : letzte);
        ASSERT_GT(letzte, erste);
        for (int zeile = 0; zeile < 12; ++zeile) {
            for (int spalte = 0; spalte < 3; ++spalte) {
                QAccessibleInterface* zelle = g.zelle(zeile, spalte);
                const bool zu_sehen = zeile >= erste && zeile <= letzte;
                EXPECT_EQ(zelle->state().invisible, !zu_sehen)
                    << "top " << oben << ", " << zeile << "," << spalte;
                if (!zu_sehen || zeile == 11) {
                    continue;
                }
                const QPoint mitte =
                    zelle->rect()
                        .intersected(QRect(feld.mapToGlobal(QPoint()), feld.size()))
                        .center();
                EXPECT_EQ(iface.childAt(mitte.x(), mitte.y()), zelle)
                    << "top " << oben << ", " << zeile << "," << spalte;
            }
        }
        for (int spalte = 0; spalte < 3; ++spalte) {
            QAccessibleInterface* kopf = iface.child(spalte);
            EXPECT_FALSE(kopf->state().invisible) << spalte;
            // The header as the view draws it, the cells right below.
            const QHeaderView& koepfe = *view.horizontalHeader();
            EXPECT_EQ(kopf->rect(),
                      QRect(koepfe.mapToGlobal(QPoint(koepfe.sectionViewportPosition(spalte), 0)),
                            QSize(50, koepfe.height())))
                << spalte;
            EXPECT_EQ(kopf->rect().bottom() + 1, feld.mapToGlobal(QPoint(0, 0)).y()) << spalte;
            const QPoint mitte = kopf->rect().center();
            EXPECT_EQ(iface.childAt(mitte.x(), mitte.y()), kopf) << "top " << oben;
        }
    }
    // The empty row at the bottom, beside the last column in a row and in
    // the header, and above the list.
    const QRect leer = view.visualRect(view.model()->index(11, 1));
    ASSERT_TRUE(feld.rect().contains(leer.center()));
    const QPoint kopfmitte = iface.child(0)->rect().center();
    const int rechts = feld.mapToGlobal(QPoint(160, 0)).x();
    const QPoint daneben[] = {
        feld.mapToGlobal(leer.center()),
        QPoint(rechts, g.zelle(9, 0)->rect().center().y()),
        QPoint(rechts, kopfmitte.y()),
        QPoint(kopfmitte.x(), view.mapToGlobal(QPoint(0, -5)).y()),
    };
    for (const QPoint& punkt : daneben) {
        EXPECT_EQ(iface.childAt(punkt.x(), punkt.y()), nullptr) << punkt.x() << "," << punkt.y();
    }
}

// A cell goes with its row: once the grid is shorter, a cell a reader still
// holds reads as nothing, and when Qt tells the table of the change (as it
// does while a reader listens) the cells beyond its end are gone, the others
// the same as before. All of them go with the table.
TEST(Vorlesertabelle, eine_Zelle_geht_mit_ihrer_Zeile) {
    QAccessible::Id bleibt = 0, geht = 0, geht_am_Ende = 0;
    {
        Vorlesergitter g(2, 5, 200, 150);  // rows 0 to 3, and the empty row 4
        QAccessibleInterface* erste = g.zelle(0, 1);
        QAccessibleInterface* gegangen = g.zelle(3, 1);
        QAccessibleInterface* am_Ende = g.zelle(2, 1);
        bleibt = QAccessible::uniqueId(erste);
        geht = QAccessible::uniqueId(gegangen);
        geht_am_Ende = QAccessible::uniqueId(am_Ende);
        g.view().selectionModel()->select(g.view().model()->index(2, 1),
                                          QItemSelectionModel::Select);

        g.grid.SetRowCount(3);  // the header, row 0 and the empty row 1
        EXPECT_EQ(g.tabelle().rowCount(), 1);
        EXPECT_EQ(g.iface().childCount(), 4);
        for (QAccessibleInterface* zelle : {gegangen, am_Ende}) {
            EXPECT_FALSE(zelle->isValid());
            EXPECT_EQ(zelle->text(QAccessible::Name).toStdString(), "");
            EXPECT_TRUE(zelle->rect().isEmpty());
            EXPECT_TRUE(zelle->state().invisible);
            EXPECT_FALSE(zelle->tableCellInterface()->isSelected());
            EXPECT_TRUE(zelle->tableCellInterface()->columnHeaderCells().isEmpty());
        }
        EXPECT_TRUE(erste->isValid());

        QAccessibleTableModelChangeEvent kuerzer(&g.view(),
                                                 QAccessibleTableModelChangeEvent::RowsRemoved);
        g.tabelle().modelChange(&kuerzer);
        g.tabelle().modelChange(&kuerzer);  // Qt may tell it twice
        EXPECT_EQ(QAccessible::accessibleInterface(geht), nullptr);
        EXPECT_EQ(QAccessible::accessibleInterface(geht_am_Ende), nullptr);
        EXPECT_EQ(QAccessible::accessibleInterface(bleibt), erste);
        EXPECT_EQ(g.zelle(0, 1), erste);

        g.grid.SetRowCount(6);
        g.grid.SetCell(1, 4, "neu");
        EXPECT_EQ(g.zelle(3, 1)->text(QAccessible::Name).toStdString(), "neu");
    }
    EXPECT_EQ(QAccessible::accessibleInterface(bleibt), nullptr);
}

// A view without its model, as it is while the grid lets go of it, is an
// empty table.
TEST(Vorlesertabelle, ohne_Modell_eine_leere_Tabelle) {
    TForm form;  // which gives Qt the program's accessibles
    TGridView view(nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->tableInterface(), nullptr);
    EXPECT_EQ(iface->childCount(), 0);
    EXPECT_EQ(iface->tableInterface()->rowCount(), 0);
    EXPECT_EQ(iface->tableInterface()->columnCount(), 0);
    EXPECT_EQ(iface->tableInterface()->cellAt(0, 0), nullptr);
}

}  // namespace
