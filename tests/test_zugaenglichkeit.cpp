// What a screen reader gets, through Qt's accessibility interface: each field
// named by its caption, the results and the status line as readable text, and
// the list as a table with its header and cells.

#include <QAccessible>
#include <QAccessibleInterface>
#ifdef Q_OS_WASM
#include <emscripten/val.h>
#endif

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
        QAccessibleInterface* iface = zugang(feld->widget());
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::EditableText);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), name);
        // The name comes from the caption, which carries no mnemonic marker.
        EXPECT_FALSE(QString::fromUtf8(name).contains('&'));
    }
    // What the player typed is read as the field's value.
    tippen(f().Edit_Preis, "145,5");
    EXPECT_EQ(zugang(f().Edit_Preis.widget())->text(QAccessible::Value).toStdString(), "145,5");
}

TEST_F(Zugaenglichkeit, Ergebnisse_und_Statuszeile_sind_lesbar) {
    std::vector<QAccessibleInterface*> baum;
    alle(zugang(f().widget()), baum);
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
    EXPECT_EQ(zugang(f().Label_Effizienz_MIT_Zurueckfliegen.widget())
                  ->text(QAccessible::Name)
                  .toStdString(),
              "5.000");
    EXPECT_EQ(zugang(f().Label_Effizienz_OHNE_Zurueckfliegen.widget())
                  ->text(QAccessible::Name)
                  .toStdString(),
              "6.667");

    f().Edit_Preis.SetText("-5");
    baum.clear();
    alle(zugang(f().widget()), baum);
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

TEST_F(Zugaenglichkeit, die_Liste_ist_eine_Tabelle_mit_Kopf_und_Zellen) {
    route_eingeben({"10", "Station A", "5", "100"}, Weise::getippt);
    taste(Qt::Key_Return);

    QAccessibleInterface* iface = zugang(f().StringGrid1.widget());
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

#ifdef Q_OS_WASM
// In the browser a screen reader reads the page: there the window is
// mirrored with the same names, values, texts and table, and the status line
// is a live region.
namespace {

using emscripten::val;

val spiegel(const std::string& auswahl) {
    QTest::qWait(10);  // the mirror follows once the window is done
    return val::global("document").call<val>("querySelector", ".velquist-vorlesen " + auswahl);
}

std::string text(const val& element) {
    return element.isNull() ? "(missing)" : element["textContent"].as<std::string>();
}

TEST_F(Zugaenglichkeit, im_Browser_liest_die_Seite_das_Fenster_vor) {
    route_eingeben({"10", "Station A", "5", "100"}, Weise::getippt);
    const struct {
        const char* name;
        const char* wert;
    } felder[] = {
        {"Zum Füllen des Laderaums benötigte BP", "10"},
        {"Name des Ziels", "Station A"},
        {"Entfernung", "5"},
        {"Gezahlter Preis", "100"},
    };
    for (const auto& [name, wert] : felder) {
        const val feld = spiegel("input[aria-label=\"" + std::string(name) + "\"]");
        ASSERT_FALSE(feld.isNull()) << name;
        EXPECT_EQ(feld["value"].as<std::string>(), wert) << name;
    }
    // The results follow their captions in the reading order.
    const val abschnitt = spiegel("section[aria-label=Velquist]");
    ASSERT_FALSE(abschnitt.isNull());
    const std::string gelesen = abschnitt["innerText"].as<std::string>();
    EXPECT_NE(gelesen.find("Effizienz MIT Zurückfliegen\n5.000"), std::string::npos) << gelesen;
    EXPECT_NE(gelesen.find("Effizienz OHNE Zurückfliegen\n6.667"), std::string::npos) << gelesen;

    const val statuszeile = spiegel("[role=status][aria-live=polite]");
    EXPECT_EQ(text(statuszeile), status());
    f().Edit_Preis.SetText("-5");
    EXPECT_EQ(text(spiegel("[role=status]")), "Fehler: Preis<0");

    EXPECT_EQ(text(spiegel("button[aria-label=Hilfe]")), "?");
    EXPECT_TRUE(spiegel("button:not([aria-label])")["disabled"].as<bool>()) << "Hinzufügen";

    f().Edit_Preis.SetText("100");
    taste(Qt::Key_Return);
    f().Edit_Zielname.SetText("Station B");
    taste(Qt::Key_Return);
    const val tabelle = spiegel("table");
    ASSERT_FALSE(tabelle.isNull());
    const val kopf = tabelle["tHead"]["rows"][0]["cells"];
    ASSERT_EQ(kopf["length"].as<int>(), 5);
    for (int spalte = 0; spalte < 5; ++spalte) {
        EXPECT_EQ(text(kopf[spalte]), kKopfzeile[spalte]);
    }
    const val zeilen = tabelle["tBodies"][0]["rows"];
    ASSERT_EQ(zeilen["length"].as<int>(), 3);  // two routes and the empty row
    const char* const zweite[] = {"Station B", "5", "100", "5.000", "6.667"};
    for (int spalte = 0; spalte < 5; ++spalte) {
        EXPECT_EQ(text(zeilen[1]["cells"][spalte]), zweite[spalte]);
    }

    // A screen reader's focus on a mirrored field moves the window's focus
    // (a page in the background gets no focus events of its own: sent here).
    spiegel("input[aria-label=Entfernung]")
        .call<void>("dispatchEvent", val::global("FocusEvent").new_(std::string("focus")));
    QTest::qWait(10);
    EXPECT_EQ(QApplication::focusWidget(), f().Edit_Entfernung.widget());

    // A box that opens is read out at once: its title and text in an alert.
    f().Button_Hilfe.Click();
    const std::string gemeldet = text(spiegel("[role=alert]"));
    EXPECT_EQ(gemeldet.rfind("Information\nBerechnet für Korvex-Handelsrouten", 0), 0u) << gemeldet;
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    box->close();
    EXPECT_EQ(text(spiegel("[role=alert]")), "");
}

}  // namespace
#endif
