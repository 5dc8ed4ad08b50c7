// What a screen reader gets, through Qt's accessibility interface: each field
// named by its caption, the results and the status line as readable text, and
// the list as a table with its header and cells.

#include <QAccessible>
#include <QAccessibleInterface>
#include "Fensterhilfe.h"

namespace {

using Zugaenglichkeit = FensterTest;

QAccessibleInterface* zugang(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(iface, nullptr);
    return iface;
}

// Every accessible in the window's tree, depth first.
void alle(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& gefunden) {
    gefunden.push_back(iface);
    for (int i = 0; i < iface->childCount(); ++i) {
        alle(iface->child(i), gefunden);
    }
}

TEST_F(Zugaenglichkeit, jedes_Feld_heisst_wie_seine_Beschriftung) {
    const struct {
        TEdit* feld;
        const char* name;
    } felder[] = {
        {&f().Edit_LR_BP, "Zum Füllen des Laderaums benötigte BP"},
        {&f().Edit_Zielname, "Name des Ziels"},
        {&f().Edit_Entfernung, "Entfernung"},
        {&f().Edit_Preis, "Gezahlter Preis"},
    };
    for (const auto& [feld, name] : felder) {
        QAccessibleInterface* iface = zugang(QtWidget(*feld));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::EditableText);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), name);
        // The name comes from the caption, which carries no mnemonic marker.
        EXPECT_FALSE(QString::fromUtf8(name).contains('&'));
    }
    // What the player typed is read as the field's value.
    tippen(f().Edit_Preis, "145,5");
    EXPECT_EQ(zugang(QtWidget(f().Edit_Preis))->text(QAccessible::Value).toStdString(), "145,5");
}

// A screen reader looks for the status bar in the window's frame.
TEST_F(Zugaenglichkeit, das_Fenster_ist_ein_Rahmen_mit_Titel) {
    QAccessibleInterface* fenster = zugang(QtWidget(f()));
    EXPECT_EQ(fenster->role(), QAccessible::Window);
    EXPECT_EQ(fenster->text(QAccessible::Name).toStdString(), "Velquist");
}

TEST_F(Zugaenglichkeit, Ergebnisse_und_Statuszeile_sind_lesbar) {
    std::vector<QAccessibleInterface*> baum;
    alle(zugang(QtWidget(f())), baum);
    auto liest = [&](const std::string& text) {
        for (QAccessibleInterface* iface : baum) {
            if (iface->role() == QAccessible::StaticText &&
                iface->text(QAccessible::Name).toStdString() == text) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(liest(kBP + kEntfernung + kPreis)) << "the status line at start";

    route_eingeben({"10", "", "5", "100"}, Weise::getippt);
    EXPECT_EQ(zugang(QtWidget(f().Label_Effizienz_MIT_Zurueckfliegen))
                  ->text(QAccessible::Name)
                  .toStdString(),
              "5.000");
    EXPECT_EQ(zugang(QtWidget(f().Label_Effizienz_OHNE_Zurueckfliegen))
                  ->text(QAccessible::Name)
                  .toStdString(),
              "6.667");

    f().Edit_Preis.SetText("-5");
    baum.clear();
    alle(zugang(QtWidget(f())), baum);
    EXPECT_TRUE(liest("Fehler: Preis<0"));
    // The status line sits in the window's status bar.
    bool in_der_Statusleiste = false;
    for (QAccessibleInterface* iface : baum) {
        if (iface->role() == QAccessible::StatusBar) {
            for (int i = 0; i < iface->childCount(); ++i) {
                in_der_Statusleiste |=
                    iface->child(i)->text(QAccessible::Name).toStdString() == "Fehler: Preis<0";
            }
        }
    }
    EXPECT_TRUE(in_der_Statusleiste);
}

// A result is read with the caption that says what it is, and once the
// player pauses, what changed is said with it: caption and number, the
// status line alone, in the window's order.
TEST_F(Zugaenglichkeit, die_Ergebnisse_werden_mit_ihrer_Beschriftung_angesagt) {
    const struct {
        TLabel* ergebnis;
        const char* beschriftung;
    } ergebnisse[] = {
        {&f().Label_Effizienz_MIT_Zurueckfliegen, "Effizienz MIT Zurückfliegen"},
        {&f().Label_Effizienz_OHNE_Zurueckfliegen, "Effizienz OHNE Zurückfliegen"},
    };
    for (const auto& [ergebnis, beschriftung] : ergebnisse) {
        EXPECT_EQ(zugang(QtWidget(*ergebnis))->text(QAccessible::Description).toStdString(),
                  beschriftung);
    }

    // What is due from the window's start (its prompts, unless the pause
    // passed already) is taken first. The fields are set without an event
    // loop, so no pause passes between the steps.
    f().Announcements().Take();
    const struct {
        Route route;
        std::string gesagt;
    } schritte[] = {
        {{"10", "", "5", "100"},
         "Effizienz MIT Zurückfliegen 5.000. Effizienz OHNE Zurückfliegen 6.667"},
        {{"10", "", "5", "160"},
         "Effizienz MIT Zurückfliegen 8.000. Effizienz OHNE Zurückfliegen 10.667"},
        {{"10", "", "5", "-1"}, "Fehler: Preis<0"},
        {{"10", "", "5", "160"},
         "Effizienz MIT Zurückfliegen 8.000. Effizienz OHNE Zurückfliegen 10.667"},
    };
    for (const auto& [route, gesagt] : schritte) {
        route_eingeben(route, Weise::gesetzt);
        EXPECT_EQ(f().Announcements().Take(), gesagt) << "price " << route.preis;
    }
}

TEST_F(Zugaenglichkeit, die_Liste_ist_eine_Tabelle_mit_Kopf_und_Zellen) {
    route_eingeben({"10", "Station A", "5", "100"}, Weise::getippt);
    taste(Qt::Key_Return);

    QAccessibleInterface* iface = zugang(QtWidget(f().StringGrid1));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    QAccessibleTableInterface* tabelle = iface->tableInterface();
    ASSERT_NE(tabelle, nullptr);
    ASSERT_EQ(tabelle->columnCount(), 5);
    EXPECT_EQ(tabelle->rowCount(), 2);  // the added row and the empty one

    const char* const zeile[] = {"Station A", "5", "100", "5.000", "6.667"};
    for (int spalte = 0; spalte < 5; ++spalte) {
        EXPECT_EQ(tabelle->columnDescription(spalte).toStdString(), kKopfzeile[spalte]);
        QAccessibleInterface* zelle = tabelle->cellAt(0, spalte);
        ASSERT_NE(zelle, nullptr);
        EXPECT_EQ(zelle->text(QAccessible::Name).toStdString(), zeile[spalte]);
        // A reader announces the cell with its column's header.
        QAccessibleTableCellInterface* info = zelle->tableCellInterface();
        ASSERT_NE(info, nullptr);
        const QList<QAccessibleInterface*> koepfe = info->columnHeaderCells();
        ASSERT_EQ(koepfe.size(), 1);
        EXPECT_EQ(koepfe.front()->text(QAccessible::Name).toStdString(), kKopfzeile[spalte]);
        // Qt 6.4 makes a new header cell on every call and leaves it to the
        // caller; handing it to Qt's cache is the way to free it.
        QAccessible::deleteAccessibleInterface(
            QAccessible::registerAccessibleInterface(koepfe.front()));
    }
    EXPECT_EQ(tabelle->cellAt(1, 0)->text(QAccessible::Name).toStdString(), "");
}

}  // namespace
