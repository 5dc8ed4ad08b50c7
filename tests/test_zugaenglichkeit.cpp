// What a screen reader gets, through Qt's accessibility interface: each field
// named by its caption, the results and the status line as readable text, and
// the list as a table with its header and cells.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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
    // The status line is the window's status bar's name, and read once: no
    // text inside the bar says it again.
    auto liest = [&](QAccessible::Role rolle, const std::string& text) {
        int gefunden = 0;
        for (QAccessibleInterface* iface : baum) {
            gefunden +=
                iface->role() == rolle && iface->text(QAccessible::Name).toStdString() == text;
        }
        return gefunden;
    };
    EXPECT_EQ(liest(QAccessible::StatusBar, kBP + kEntfernung + kPreis), 1)
        << "the status line at start";
    EXPECT_EQ(liest(QAccessible::StaticText, kBP + kEntfernung + kPreis), 0);

    route_eingeben({"10", "", "5", "100"}, Weise::getippt);
    EXPECT_EQ(zugang(QtWidget(f().Label_Effizienz_MIT_Zurueckfliegen))
                  ->text(QAccessible::Name)
                  .toStdString(),
              "5.000");
    EXPECT_EQ(zugang(QtWidget(f().Label_Effizienz_OHNE_Zurueckfliegen))
                  ->text(QAccessible::Name)
                  .toStdString(),
              "6.667");
    // Each described by its caption.
    EXPECT_EQ(zugang(QtWidget(f().Label_Effizienz_MIT_Zurueckfliegen))
                  ->text(QAccessible::Description)
                  .toStdString(),
              "Effizienz MIT Zurückfliegen");
    EXPECT_EQ(zugang(QtWidget(f().Label_Effizienz_OHNE_Zurueckfliegen))
                  ->text(QAccessible::Description)
                  .toStdString(),
              "Effizienz OHNE Zurückfliegen");

    f().Edit_Preis.SetText("-5");
    baum.clear();
    alle(zugang(QtWidget(f())), baum);
    EXPECT_EQ(liest(QAccessible::StatusBar, "Fehler: Preis<0"), 1);
    EXPECT_EQ(liest(QAccessible::StaticText, "Fehler: Preis<0"), 0);
}

// What changed while the player typed is told once the player pauses, not
// at each key: the results after their captions, a new status text; a
// step back to what was said last tells nothing again.
TEST_F(Zugaenglichkeit, was_sich_beim_Tippen_aendert_wird_nach_der_Pause_gesagt) {
    std::vector<std::string> gesagt;
    QtListenToAnnouncements(f(), [&](const std::string& text) { gesagt.push_back(text); });
    const struct {
        const char* name;
        std::function<void()> schritt;
        std::vector<std::string> gesagt;
    } faelle[] = {
        {"only the status line changed",
         [&] { tippen(f().Edit_LR_BP, "10"); },
         {kEntfernung + kPreis}},
        {"a route typed",
         [&] {
             route_eingeben({"10", "", "5", "100"}, Weise::getippt);
         },
         {"Effizienz MIT Zurückfliegen 5.000, Effizienz OHNE Zurückfliegen 6.667"}},
        {"a price that changes one result",
         [&] { f().Edit_Preis.SetText("120"); },
         {"Effizienz MIT Zurückfliegen 6.000, Effizienz OHNE Zurückfliegen 8.000"}},
        {"a bad price", [&] { f().Edit_Preis.SetText("-5"); }, {"Fehler: Preis<0"}},
        {"the same price typed again",
         [&] {
             f().Edit_Preis.SetText("");
             f().Edit_Preis.SetText("-5");
         },
         {}},
        {"back to the route said before",
         [&] { f().Edit_Preis.SetText("120"); },
         {"Effizienz MIT Zurückfliegen 6.000, Effizienz OHNE Zurückfliegen 8.000"}},
    };
    for (const auto& fall : faelle) {
        gesagt.clear();
        fall.schritt();
        QCoreApplication::processEvents();
        EXPECT_TRUE(gesagt.empty()) << fall.name << ": told before the pause";
        EXPECT_EQ(f().Announcements().Pending(), !fall.gesagt.empty()) << fall.name;
        // The pause, and some time for a slow machine.
        QTest::qWait(static_cast<int>(TAnnouncer::kPause) * 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f().Announcements().Pending(); }, 5000))
            << fall.name;
        EXPECT_EQ(gesagt, fall.gesagt) << fall.name;
    }
}

// Each of the list's parts is where it shows, for a reader's review by the
// mouse and its highlight: a header or cell found at its own middle, with its
// place in the table, and the state the view gives it.
TEST_F(Zugaenglichkeit, jede_Zelle_der_Liste_steht_wo_sie_zu_sehen_ist) {
    route_eingeben({"10", "Station A", "5", "100"}, Weise::getippt);
    taste(Qt::Key_Return);
    TGridView* ansicht = QtWidget(f().StringGrid1);
    QAccessibleInterface* iface = zugang(ansicht);
    ASSERT_EQ(iface->childCount(), 10);
    ansicht->selectionModel()->select(ansicht->model()->index(0, 2),
                                      QItemSelectionModel::ClearAndSelect);
    const QRect sichtbar(ansicht->mapToGlobal(QPoint(0, 0)), ansicht->size());
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* teil = iface->child(i);
        ASSERT_NE(teil, nullptr) << i;
        const bool kopf = i < 5;
        const int spalte = i % 5;
        EXPECT_EQ(teil->role(), kopf ? QAccessible::ColumnHeader : QAccessible::Cell) << i;
        EXPECT_EQ(iface->indexOfChild(teil), i);
        EXPECT_EQ(teil->parent(), iface) << i;
        const QRect ort = teil->rect();
        EXPECT_FALSE(ort.isEmpty()) << i;
        EXPECT_TRUE(sichtbar.contains(ort.center())) << i;
        EXPECT_EQ(iface->childAt(ort.center().x(), ort.center().y()), teil) << i;
        const QAccessible::State zustand = teil->state();
        EXPECT_FALSE(zustand.invisible) << i;
        if (kopf) {
            EXPECT_EQ(teil->tableCellInterface(), nullptr) << i;
            continue;
        }
        // Below its header, as wide but for the grid's line beside it.
        const QRect kopfort = iface->child(spalte)->rect();
        EXPECT_GT(ort.top(), kopfort.top()) << i;
        EXPECT_EQ(ort.left(), kopfort.left()) << i;
        EXPECT_EQ(ort.width(), kopfort.width() - 1) << i;
        QAccessibleTableCellInterface* zelle = teil->tableCellInterface();
        ASSERT_NE(zelle, nullptr) << i;
        EXPECT_EQ(zelle->rowIndex(), 0) << i;
        EXPECT_EQ(zelle->columnIndex(), spalte) << i;
        EXPECT_EQ(zelle->rowExtent(), 1) << i;
        EXPECT_EQ(zelle->columnExtent(), 1) << i;
        EXPECT_EQ(zelle->table(), iface) << i;
        EXPECT_TRUE(zustand.focusable) << i;
        EXPECT_EQ(zustand.focused, ansicht->currentIndex() == ansicht->model()->index(0, spalte))
            << i;
        EXPECT_EQ(zustand.selected, spalte == 2) << i;
        EXPECT_EQ(zelle->isSelected(), spalte == 2) << i;
    }
}

// Add tells the row it added, each cell after its header; Enter while Add
// is disabled tells why, in the status line's words; both at once.
TEST_F(Zugaenglichkeit, Hinzufuegen_sagt_die_Zeile_und_ein_vergebliches_Enter_den_Grund) {
    std::vector<std::string> gesagt;
    f().Edit_LR_BP.SetText("10");
    QtWidget(f().Edit_LR_BP)->setFocus();
    QtListenToAnnouncements(f(), [&](const std::string& text) { gesagt.push_back(text); });
    taste(Qt::Key_Return);
    EXPECT_EQ(gesagt, (std::vector<std::string>{kEntfernung + kPreis}));

    route_eingeben({"10", "Station A", "5", "100"}, Weise::gesetzt);
    gesagt.clear();
    taste(Qt::Key_Return);
    EXPECT_EQ(gesagt, (std::vector<std::string>{"Hinzugefügt: Station A, 5, 100, 5.000, 6.667"}));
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
         "Effizienz MIT Zurückfliegen 5.000, Effizienz OHNE Zurückfliegen 6.667"},
        {{"10", "", "5", "160"},
         "Effizienz MIT Zurückfliegen 8.000, Effizienz OHNE Zurückfliegen 10.667"},
        {{"10", "", "5", "-1"}, "Fehler: Preis<0"},
        {{"10", "", "5", "160"},
         "Effizienz MIT Zurückfliegen 8.000, Effizienz OHNE Zurückfliegen 10.667"},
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
    // The added row; the empty one the next Add fills is no row to a reader.
    EXPECT_EQ(tabelle->rowCount(), 1);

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
        // The same cell each time, as a reader's child.
        EXPECT_EQ(info->columnHeaderCells().front(), koepfe.front());
        EXPECT_EQ(iface->indexOfChild(zelle), 5 + spalte);
        EXPECT_EQ(iface->child(5 + spalte), zelle);
    }
    // The empty row's cells are there to be asked for by place, not as
    // children.
    ASSERT_NE(tabelle->cellAt(1, 0), nullptr);
    EXPECT_EQ(tabelle->cellAt(1, 0)->text(QAccessible::Name).toStdString(), "");
    EXPECT_EQ(iface->indexOfChild(tabelle->cellAt(1, 0)), -1);
    EXPECT_EQ(iface->childCount(), 10);  // the header and the added row
}

}  // namespace

namespace {

// Orca reads a field's text run by run of its attributes as it gets the
// keyboard: the whole text is one run, or it reads the value cut short
// ("145," for "145,5") or not at all.
TEST_F(Zugaenglichkeit, der_Text_eines_Felds_ist_ein_einziger_Lauf) {
    tippen(f().Edit_Preis, "145,5");
    QAccessibleTextInterface* text = zugang(QtWidget(f().Edit_Preis))->textInterface();
    ASSERT_NE(text, nullptr);
    int von = -1, bis = -1;
    for (const int stelle : {0, 3, 4, 5}) {
        text->attributes(stelle, &von, &bis);
        EXPECT_EQ(von, 0) << stelle;
        EXPECT_EQ(bis, 5) << stelle;
    }
    EXPECT_EQ(text->textAtOffset(2, QAccessible::LineBoundary, &von, &bis).toStdString(), "145,5");
    EXPECT_EQ(text->cursorPosition(), 5);
    QtWidget(f().Edit_Preis)->setSelection(1, 3);
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &von, &bis);
    EXPECT_EQ(von, 1);
    EXPECT_EQ(bis, 4);
    // What a reader writes into it arrives as typed.
    zugang(QtWidget(f().Edit_Preis))->editableTextInterface()->replaceText(0, 3, "-1");
    EXPECT_EQ(f().Edit_Preis.Text(), "-1,5");
    EXPECT_EQ(status(), "Fehler: Preis<0");
}

// What a screen reader does with a field's text, each through the field's
// own interface: reads it, moves the caret, selects, writes. Each step is
// what the field then holds and shows.
TEST_F(Zugaenglichkeit, ein_Vorleser_liest_und_schreibt_den_Text_eines_Felds) {
    QLineEdit* feld = QtWidget(f().Edit_Zielname);
    QAccessibleInterface* iface = zugang(feld);
    QAccessibleTextInterface* text = iface->textInterface();
    QAccessibleEditableTextInterface* schreiben = iface->editableTextInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(schreiben, nullptr);
    auto auswahl = [&](int index) {
        int von = -1, bis = -1;
        text->selection(index, &von, &bis);
        return std::pair(von, bis);
    };

    iface->setText(QAccessible::Value, "Station A");
    EXPECT_EQ(f().Edit_Zielname.Text(), "Station A");
    EXPECT_EQ(iface->text(QAccessible::Value).toStdString(), "Station A");
    iface->setText(QAccessible::Name, "ein Name");  // not the text
    EXPECT_EQ(f().Edit_Zielname.Text(), "Station A");
    EXPECT_EQ(text->characterCount(), 9);
    EXPECT_EQ(text->text(0, 7).toStdString(), "Station");

    const QAccessible::State zustand = iface->state();
    EXPECT_TRUE(zustand.editable);
    EXPECT_FALSE(zustand.readOnly);
    EXPECT_TRUE(zustand.selectableText);

    text->setCursorPosition(3);
    EXPECT_EQ(feld->cursorPosition(), 3);
    EXPECT_EQ(text->cursorPosition(), 3);
    EXPECT_EQ(auswahl(0), std::pair(0, 0)) << "no selection";
    EXPECT_EQ(text->selectionCount(), 0);

    const struct {
        const char* wie;
        std::function<void()> tun;
        std::pair<int, int> auswahl;
        const char* ausgewaehlt;
    } auswahlen[] = {
        {"setSelection", [&] { text->setSelection(0, 2, 5); }, {2, 5}, "ati"},
        {"setSelection of a second one", [&] { text->setSelection(1, 0, 9); }, {2, 5}, "ati"},
        {"addSelection", [&] { text->addSelection(1, 4); }, {1, 4}, "tat"},
        {"removeSelection", [&] { text->removeSelection(0); }, {0, 0}, ""},
    };
    for (const auto& a : auswahlen) {
        a.tun();
        EXPECT_EQ(auswahl(0), a.auswahl) << a.wie;
        EXPECT_EQ(auswahl(1), std::pair(0, 0)) << a.wie << ": there is one selection at most";
        EXPECT_EQ(text->selectionCount(), *a.ausgewaehlt ? 1 : 0) << a.wie;
        EXPECT_EQ(feld->selectedText().toStdString(), a.ausgewaehlt) << a.wie;
    }

    // Where a character is on the screen, and which is there: one line, each
    // character where the one before it ends.
    const QRect erstes = text->characterRect(0);
    for (const int stelle : {0, 2, 6}) {
        const QRect ort = text->characterRect(stelle);
        EXPECT_GT(ort.width(), 0) << stelle;
        EXPECT_TRUE(feld->rect().contains(feld->mapFromGlobal(ort.center()))) << stelle;
        EXPECT_EQ(text->offsetAtPoint(ort.center()), stelle) << stelle;
        EXPECT_EQ(ort.top(), erstes.top()) << stelle;
        EXPECT_EQ(ort.height(), erstes.height()) << stelle;
        EXPECT_GE(ort.height(), feld->fontMetrics().height()) << stelle;
        EXPECT_EQ(text->characterRect(stelle + 1).left(), ort.left() + ort.width()) << stelle;
    }
    text->scrollToSubstring(1, 4);
    EXPECT_EQ(feld->cursorPosition(), 1);

    const struct {
        const char* wie;
        std::function<void()> tun;
        const char* danach;
    } schreibschritte[] = {
        {"insertText", [&] { schreiben->insertText(7, "X"); }, "StationX A"},
        {"deleteText", [&] { schreiben->deleteText(7, 8); }, "Station A"},
        {"replaceText", [&] { schreiben->replaceText(0, 7, "Ort"); }, "Ort A"},
    };
    for (const auto& schritt : schreibschritte) {
        schritt.tun();
        EXPECT_EQ(f().Edit_Zielname.Text(), schritt.danach) << schritt.wie;
    }
    // A field that takes nothing takes nothing from a reader either.
    feld->setReadOnly(true);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_FALSE(iface->state().editable);
    schreiben->replaceText(0, 3, "Neu");
    EXPECT_EQ(f().Edit_Zielname.Text(), "Ort A");
}

// A reader presses a button, moves the keyboard to it, and hears it held down.
TEST_F(Zugaenglichkeit, ein_Vorleser_drueckt_einen_Knopf_und_hoert_ihn_gedrueckt) {
    route_eingeben({"10", "Station A", "5", "100"}, Weise::gesetzt);
    QPushButton* knopf = QtWidget(f().Button_zuruecksetzen);
    QAccessibleInterface* iface = zugang(knopf);
    QAccessibleActionInterface* aktionen = iface->actionInterface();
    ASSERT_NE(aktionen, nullptr);
    const QStringList namen = aktionen->actionNames();
    ASSERT_FALSE(namen.isEmpty());
    EXPECT_EQ(namen.first(), QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(namen.contains(QAccessibleActionInterface::setFocusAction()));

    aktionen->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(QTest::qWaitFor([&] { return knopf->hasFocus(); }));
    EXPECT_EQ(f().Edit_Zielname.Text(), "Station A") << "the keyboard moved, nothing pressed";

    EXPECT_FALSE(iface->state().pressed);
    knopf->setDown(true);
    EXPECT_TRUE(iface->state().pressed);
    knopf->setDown(false);
}

// The results can be read from the number fields they come from, once the
// player pauses; they go from there with the results.
TEST_F(Zugaenglichkeit, die_Zahlenfelder_tragen_die_Ergebnisse) {
    route_eingeben({"10", "Station A", "5", "100"}, Weise::getippt);
    const std::string ergebnisse =
        "Effizienz MIT Zurückfliegen 5.000, Effizienz OHNE Zurückfliegen 6.667";
    auto beschreibung = [](const TEdit& feld) {
        return zugang(QtWidget(feld))->text(QAccessible::Description).toStdString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return beschreibung(f().Edit_Preis) == ergebnisse; }));
    EXPECT_EQ(beschreibung(f().Edit_LR_BP), ergebnisse);
    EXPECT_EQ(beschreibung(f().Edit_Entfernung), ergebnisse);
    EXPECT_EQ(beschreibung(f().Edit_Zielname), "(optional)");  // its hint, as ever

    f().Edit_Preis.SetText("-5");
    for (const TEdit* feld : {&f().Edit_LR_BP, &f().Edit_Entfernung, &f().Edit_Preis}) {
        EXPECT_EQ(beschreibung(*feld), "");
    }
}

// Every button clicks on Enter while it has the keyboard; Qt would report
// the one that has it as the window's default, and Orca names it so.
TEST_F(Zugaenglichkeit, Vorgabe_ist_nur_der_Vorgabeknopf) {
    route_eingeben({"10", "Station A", "5", "100"}, Weise::gesetzt);
    QtWidget(f().Button_zuruecksetzen)->setFocus();
    QAccessibleInterface* zuruecksetzen = zugang(QtWidget(f().Button_zuruecksetzen));
    EXPECT_TRUE(zuruecksetzen->state().focused);
    EXPECT_FALSE(zuruecksetzen->state().defaultButton);
    EXPECT_TRUE(zugang(QtWidget(f().Button_Hinzufuegen))->state().defaultButton);

    QAccessibleInterface* hilfe = zugang(QtWidget(f().Button_Hilfe));
    EXPECT_EQ(hilfe->role(), QAccessible::PushButton);
    EXPECT_EQ(hilfe->text(QAccessible::Name).toStdString(), "Hilfe");
    EXPECT_EQ(zuruecksetzen->text(QAccessible::Name).toStdString(), "Werte zurücksetzen");
    // A reader's press is a click.
    zuruecksetzen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(f().Edit_Preis.Text(), "");
}

// What the form tells a reader besides the control it is on (here why Enter
// did nothing). Qt 6.8 hands a reader an announcement from the window; before
// it, a notification inside the status bar stands in, which Orca speaks as it
// shows: without size, so that nothing shows on the screen and a reader
// reading the status bar finds only the status.
TEST_F(Zugaenglichkeit, eine_Ansage_ist_eine_Meldung_ohne_Groesse_in_der_Statusleiste) {
    f().Edit_Preis.SetText("-5");
    QtWidget(f().Edit_Preis)->setFocus();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    static QAccessible::UpdateHandler weiter = nullptr;
    static std::vector<std::pair<QObject*, std::string>> ansagen;
    ansagen.clear();
    weiter = QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
        if (e->type() == QAccessible::Announcement) {
            ansagen.emplace_back(
                e->object(),
                static_cast<QAccessibleAnnouncementEvent*>(e)->message().toStdString());
        }
        if (weiter) {
            weiter(e);
        }
    });
    taste(Qt::Key_Return);
    QAccessible::installUpdateHandler(weiter);
    ASSERT_EQ(ansagen.size(), 1U);
    EXPECT_EQ(ansagen.front().first, static_cast<QObject*>(QtWidget(f())));
    EXPECT_EQ(ansagen.front().second, "Fehler: Preis<0");
#else
    taste(Qt::Key_Return);
#endif
    std::vector<QAccessibleInterface*> baum;
    alle(zugang(QtWidget(f())), baum);
    std::vector<QAccessibleInterface*> meldungen;
    for (QAccessibleInterface* iface : baum) {
        if (iface->role() == QAccessible::Notification) {
            meldungen.push_back(iface);
        }
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    EXPECT_TRUE(meldungen.empty());  // said once, as the announcement
#else
    ASSERT_EQ(meldungen.size(), 1U);
    QAccessibleInterface* meldung = meldungen.front();
    EXPECT_EQ(meldung->text(QAccessible::Name).toStdString(), "Fehler: Preis<0");
    EXPECT_FALSE(meldung->state().invisible);
    EXPECT_TRUE(meldung->rect().isEmpty());
    bool in_der_Statusleiste = false;
    for (QAccessibleInterface* oben = meldung->parent(); oben; oben = oben->parent()) {
        in_der_Statusleiste |= oben->role() == QAccessible::StatusBar;
    }
    EXPECT_TRUE(in_der_Statusleiste);
#endif
}

// What the form hands a screen reader's bridge as an announcement, from the
// window: on Qt 6.8 its announcement events, before it the notifications
// in the status bar that stand in for them (read from the tree).
struct Ansagen {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Ansagen() {
        texte().clear();
        weiter() = QAccessible::installUpdateHandler([](QAccessibleEvent* e) {
            if (e->type() == QAccessible::Announcement) {
                texte().push_back(
                    static_cast<QAccessibleAnnouncementEvent*>(e)->message().toStdString());
            }
            if (weiter()) {
                weiter()(e);
            }
        });
    }
    ~Ansagen() { QAccessible::installUpdateHandler(weiter()); }
    std::vector<std::string> gehoert(TFenster&) const { return texte(); }
    static std::vector<std::string>& texte() {
        static std::vector<std::string> t;
        return t;
    }
    static QAccessible::UpdateHandler& weiter() {
        static QAccessible::UpdateHandler h = nullptr;
        return h;
    }
#else
    Ansagen() = default;
    std::vector<std::string> gehoert(TFenster& f) const {
        std::vector<QAccessibleInterface*> baum;
        alle(zugang(QtWidget(f)), baum);
        std::vector<std::string> t;
        for (QAccessibleInterface* iface : baum) {
            if (iface->role() == QAccessible::Notification) {
                t.push_back(iface->text(QAccessible::Name).toStdString());
            }
        }
        return t;
    }
#endif
    Ansagen(const Ansagen&) = delete;
    Ansagen& operator=(const Ansagen&) = delete;
};

// With the keyboard in the name field, which the results do not describe,
// nothing else says them: they are announced once the player pauses.
TEST_F(Zugaenglichkeit, die_Ergebnisse_werden_auch_im_Namensfeld_angesagt) {
    route_eingeben({"10", "", "5", ""}, Weise::gesetzt);
    QtWidget(f().Edit_Zielname)->setFocus();
    QTest::qWait(static_cast<int>(TAnnouncer::kPause) * 2);  // what the route said, said
    const Ansagen ansagen;
    f().Edit_Preis.SetText("100");
    const std::string ergebnisse =
        "Effizienz MIT Zurückfliegen 5.000, Effizienz OHNE Zurückfliegen 6.667";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<std::string> gehoert = ansagen.gehoert(f());
            return std::find(gehoert.begin(), gehoert.end(), ergebnisse) != gehoert.end();
        },
        static_cast<int>(TAnnouncer::kPause) * 4));
}

}  // namespace

namespace {

// What a screen reader hears of each control, the same on every platform: the
// account the platform's own code keeps, for a route typed and the pause
// after it.
struct Konto {
    const TControl* steuerelement;
    const char* was;
    TAccount konto;
};

std::vector<Konto> konten_nach_einer_Route(TFenster& f) {
    const std::string ergebnisse =
        "Effizienz MIT Zurückfliegen 5.000, Effizienz OHNE Zurückfliegen 6.667";
    return {
        {&f.Edit_LR_BP,
         "BP",
         {TRole::Field, "Zum Füllen des Laderaums benötigte BP", "10", ergebnisse}},
        {&f.Edit_Zielname, "name", {TRole::Field, "Name des Ziels", "Station A", "(optional)"}},
        {&f.Edit_Entfernung, "distance", {TRole::Field, "Entfernung", "5", ergebnisse}},
        {&f.Edit_Preis, "price", {TRole::Field, "Gezahlter Preis", "100", ergebnisse}},
        {&f.Button_Hilfe, "?", {TRole::Button, "Hilfe", "", "Hilfe"}},
        {&f.Button_Hinzufuegen, "Add", {TRole::Button, "Hinzufügen", "", ""}},
        {&f.Button_zuruecksetzen, "reset", {TRole::Button, "Werte zurücksetzen", "", ""}},
        {&f.Label1,
         "BP's caption",
         {TRole::Caption, "Zum Füllen des Laderaums benötigte BP", "", ""}},
        {&f.Label5, "a result's caption", {TRole::Caption, "Effizienz MIT Zurückfliegen", "", ""}},
        {&f.Label_Effizienz_MIT_Zurueckfliegen,
         "with return",
         {TRole::Result, "Effizienz MIT Zurückfliegen", "5.000", ""}},
        {&f.Label_Effizienz_OHNE_Zurueckfliegen,
         "without return",
         {TRole::Result, "Effizienz OHNE Zurückfliegen", "6.667", ""}},
        {&f.Statuszeile, "status line", {TRole::StatusLine, "", "", ""}},
        {&f.StringGrid1, "list", {TRole::Table, "Liste der Ziele", "", ""}},
    };
}

TEST_F(Zugaenglichkeit, jedes_Steuerelement_hat_ein_Konto_fuer_den_Vorleser) {
    route_eingeben({"10", "Station A", "5", "100"}, Weise::getippt);
    for (const auto& [steuerelement, was, konto] : konten_nach_einer_Route(f())) {
        const TAccount ist = steuerelement->Account();
        EXPECT_EQ(static_cast<int>(ist.role), static_cast<int>(konto.role)) << was;
        EXPECT_EQ(ist.name, konto.name) << was;
        EXPECT_EQ(ist.value, konto.value) << was;
        EXPECT_EQ(ist.description, konto.description) << was;
    }
    // A bad price: the results go, and with them what describes the fields.
    f().Edit_Preis.SetText("-5");
    EXPECT_EQ(f().Label_Effizienz_MIT_Zurueckfliegen.Account().value, "");
    EXPECT_EQ(f().Edit_LR_BP.Account().description, "");
    EXPECT_EQ(f().Statuszeile.Account().value, "Fehler: Preis<0");
}

// Qt's accessibles say what each account says, once the player has paused:
// a field and a button by name and description, a label by its text (which
// Orca reads of it; a result's caption describes it), the status bar by the
// text it shows.
TEST_F(Zugaenglichkeit, Qt_sagt_jedem_Vorleser_das_Konto) {
    route_eingeben({"10", "Station A", "5", "100"}, Weise::getippt);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !f().Edit_Preis.Account().description.empty() &&
                   zugang(QtWidget(f().Edit_Preis))->text(QAccessible::Description).toStdString() ==
                       f().Edit_Preis.Account().description;
        },
        static_cast<int>(TAnnouncer::kPause) * 3));
    f().Edit_Preis.SetText("-5");  // a status line that shows something
    const std::vector<Konto> konten = konten_nach_einer_Route(f());
    for (const Konto& k : konten) {
        const char* const was = k.was;
        const TAccount konto = k.steuerelement->Account();
        QAccessibleInterface* iface = zugang(QtWidget(*k.steuerelement));
        ASSERT_NE(iface, nullptr) << was;
        auto text = [&](QAccessible::Text t) { return iface->text(t).toStdString(); };
        switch (konto.role) {
            case TRole::Field:
                EXPECT_EQ(iface->role(), QAccessible::EditableText) << was;
                EXPECT_EQ(text(QAccessible::Name), konto.name) << was;
                EXPECT_EQ(text(QAccessible::Value), konto.value) << was;
                EXPECT_EQ(text(QAccessible::Description), konto.description) << was;
                break;
            case TRole::Button:
                EXPECT_EQ(iface->role(), QAccessible::PushButton) << was;
                EXPECT_EQ(text(QAccessible::Name), konto.name) << was;
                EXPECT_EQ(text(QAccessible::Description), konto.description) << was;
                break;
            case TRole::Caption:
                EXPECT_EQ(iface->role(), QAccessible::StaticText) << was;
                EXPECT_EQ(text(QAccessible::Name), konto.name) << was;
                break;
            case TRole::Result:
                EXPECT_EQ(iface->role(), QAccessible::StaticText) << was;
                EXPECT_EQ(text(QAccessible::Name), konto.value) << was;
                EXPECT_EQ(text(QAccessible::Description), konto.name) << was;
                break;
            case TRole::StatusLine:
                EXPECT_EQ(iface->role(), QAccessible::StatusBar) << was;
                EXPECT_EQ(text(QAccessible::Name), konto.value) << was;
                break;
            case TRole::Table:
                EXPECT_EQ(iface->role(), QAccessible::Table) << was;
                EXPECT_EQ(text(QAccessible::Name), konto.name) << was;
                break;
        }
    }
}

}  // namespace
