// The keyboard: Tab order, Enter for Add or the focused button, Escape for the
// reset, each pressed as a real key on the control that has the focus.

#include <QMessageBox>

#include "Fensterhilfe.h"

namespace {

// Each test puts the fields into a known state, sets the focus, presses keys through taste() and
// then reads back rows, field texts, status or focus. Rows are counted rather than clicks, so a
// key that triggered Add twice would show up as well.
class Tastatur : public FensterTest {
protected:
    // The ASSERT needs a void function and leaves only route() when it fails; the calling test
    // runs on.
    void route() {
        route_eingeben({"10", "Station A", "5", "100"}, Weise::gesetzt);
        ASSERT_TRUE(hinzufuegen());
    }
    // Row 0 is not filled by Add and one empty row follows the last filled one, hence minus 2:
    // four added routes give a RowCount of 6.
    int zeilen() { return f().StringGrid1.RowCount() - 2; }  // filled rows

    // The controls Tab visits, in order, from the BP field on.
    std::vector<QWidget*> tabfolge(bool vorwaerts, int schritte) {
        QtWidget(f().Edit_LR_BP)->setFocus();
        // The starting field is recorded before the first key, so the result has schritte + 1
        // entries.
        std::vector<QWidget*> besucht{QApplication::focusWidget()};
        for (int i = 0; i < schritte; ++i) {
            taste(Qt::Key_Tab, vorwaerts ? Qt::NoModifier : Qt::ShiftModifier);
            besucht.push_back(QApplication::focusWidget());
        }
        return besucht;
    }
};

TEST_F(Tastatur, Tab_folgt_der_Reihenfolge_und_ueberspringt_gesperrtes_Hinzufuegen) {
    TFenster& w = f();
    const std::vector<QWidget*> ohne_hinzufuegen = {
        QtWidget(w.Edit_LR_BP),           QtWidget(w.Edit_Zielname),
        QtWidget(w.Edit_Entfernung),      QtWidget(w.Edit_Preis),
        QtWidget(w.Button_zuruecksetzen), QtWidget(w.StringGrid1),
        QtWidget(w.Button_Hilfe),         QtWidget(w.Edit_LR_BP)};
    // Price and distance are still empty here, so Add is disabled and Qt skips it. Seven steps
    // pass the six other controls and end on the BP field again, which also checks that the order
    // wraps around.
    EXPECT_EQ(tabfolge(true, 7), ohne_hinzufuegen);

    route();
    const std::vector<QWidget*> vorwaerts = {
        QtWidget(w.Edit_LR_BP),  QtWidget(w.Edit_Zielname),      QtWidget(w.Edit_Entfernung),
        QtWidget(w.Edit_Preis),  QtWidget(w.Button_Hinzufuegen), QtWidget(w.Button_zuruecksetzen),
        QtWidget(w.StringGrid1), QtWidget(w.Button_Hilfe),       QtWidget(w.Edit_LR_BP)};
    EXPECT_EQ(tabfolge(true, 8), vorwaerts);
    // The list begins and ends with the BP field, so its reverse is again a walk that starts
    // there.
    const std::vector<QWidget*> rueckwaerts(vorwaerts.rbegin(), vorwaerts.rend());
    EXPECT_EQ(tabfolge(false, 8), rueckwaerts);
}

TEST_F(Tastatur, Enter_in_jedem_Eingabefeld_und_im_Gitter_fuegt_hinzu) {
    route();
    // Runs on across both loops: five controls times two keys end at 10. Add leaves the fields
    // filled, so one route() is enough for all of them.
    int erwartet = 0;
    for (QWidget* ort : std::initializer_list<QWidget*>{
             QtWidget(f().Edit_LR_BP), QtWidget(f().Edit_Zielname), QtWidget(f().Edit_Entfernung),
             QtWidget(f().Edit_Preis), QtWidget(f().StringGrid1)}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            ort->setFocus();
            // Key_Enter is the key on the numeric keypad, which Qt reports with KeypadModifier;
            // Key_Return is the main one.
            taste(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(zeilen(), ++erwartet) << ort->metaObject()->className() << " key " << key;
            EXPECT_TRUE(hat_fokus(ort)) << "Add must not move the focus";
        }
    }
    EXPECT_EQ(f().StringGrid1.Cell(0, erwartet), "Station A");
    // With 10 rows added, row 10 is the last filled one and row 11 must be empty.
    EXPECT_EQ(f().StringGrid1.Cell(0, erwartet + 1), "");
}

TEST_F(Tastatur, Enter_mit_Umschalt_Strg_oder_Alt_tut_nichts) {
    // A complete route enables Add, so a count of zero below is due to the modifier and not to a
    // disabled button.
    route();
    for (QWidget* ort :
         std::initializer_list<QWidget*>{QtWidget(f().Edit_Preis), QtWidget(f().StringGrid1)}) {
        for (Qt::KeyboardModifier mod : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            ort->setFocus();
            taste(Qt::Key_Return, mod);
            taste(Qt::Key_Escape, mod);
        }
    }
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(f().Edit_Preis.Text(), "100");  // no reset either
}

TEST_F(Tastatur, Enter_bei_gesperrtem_Hinzufuegen_tut_nichts) {
    f().Edit_LR_BP.SetText("10");
    f().Edit_Entfernung.SetText("5");
    // Set after the two fields, because a change to a field can rewrite the status. The price
    // stays empty, which keeps Add disabled.
    f().Statuszeile.SetSimpleText("Marke");  // survives only if no handler runs
    for (TEdit* feld :
         {&f().Edit_LR_BP, &f().Edit_Zielname, &f().Edit_Entfernung, &f().Edit_Preis}) {
        QtWidget(*feld)->setFocus();
        taste(Qt::Key_Return);
    }
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(status(), "Marke");
    EXPECT_EQ(f().Edit_LR_BP.Text(), "10");
}

TEST_F(Tastatur, Enter_auf_einem_Knopf_klickt_diesen_Knopf) {
    route();
    QtWidget(f().Button_Hinzufuegen)->setFocus();
    taste(Qt::Key_Return);
    EXPECT_EQ(zeilen(), 1);

    QtWidget(f().Button_zuruecksetzen)->setFocus();
    taste(Qt::Key_Return);
    // The reset clears input fields but keeps the rows already added.
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(f().Edit_Preis.Text(), "");  // reset, not Add

    // The reset emptied the price, which disables Add. Without a new route the row check at the
    // end would pass even if Enter did trigger Add.
    route();
    bei_modalem_Fenster(
        [&] {
            QtWidget(f().Button_Hilfe)->setFocus();
            taste(Qt::Key_Return);
        },
        [](QWidget& box) {
            // Runs on the window that the key press above opens, and closes it so that no modal
            // window remains for the row check.
            EXPECT_EQ(box.windowTitle(), "Information");
            box.close();
        });
    EXPECT_EQ(zeilen(), 1) << "Enter on the help button must not add";
}

TEST_F(Tastatur, Escape_setzt_von_jedem_Steuerelement_zurueck) {
    for (QWidget* ort : std::initializer_list<QWidget*>{
             QtWidget(f().Edit_LR_BP), QtWidget(f().Edit_Zielname), QtWidget(f().Edit_Entfernung),
             QtWidget(f().Edit_Preis), QtWidget(f().Button_Hinzufuegen),
             QtWidget(f().Button_zuruecksetzen), QtWidget(f().StringGrid1),
             QtWidget(f().Button_Hilfe)}) {
        // Needed in every round: Escape has emptied the fields, and a disabled Add button could
        // not take the focus. Refilling also makes each Escape a first one, which keeps the BP at
        // 10.
        route();
        ort->setFocus();
        taste(Qt::Key_Escape);
        EXPECT_EQ(f().Edit_Zielname.Text(), "") << ort->metaObject()->className();
        EXPECT_EQ(f().Edit_Preis.Text(), "") << ort->metaObject()->className();
        EXPECT_EQ(f().Edit_LR_BP.Text(), "10");
        EXPECT_TRUE(hat_fokus(QtWidget(f().Edit_Zielname)));
    }
    // The second Escape clears the BP as well.
    taste(Qt::Key_Escape);
    // The last round left name and price empty with no route() after it, so this press finds only
    // the BP left to clear.
    EXPECT_EQ(f().Edit_LR_BP.Text(), "");
    EXPECT_TRUE(hat_fokus(QtWidget(f().Edit_LR_BP)));
    // One message for each empty field, joined in field order; the empty name adds none.
    EXPECT_EQ(status(), kBP + kEntfernung + kPreis);
    EXPECT_EQ(zeilen(), 0);
}

TEST_F(Tastatur, Tab_verlaesst_das_Gitter_statt_darin_zu_wandern) {
    route();
    // Gives the grid a filled row, so that there are cells Tab could wander through.
    f().Button_Hinzufuegen.Click();
    QtWidget(f().StringGrid1)->setFocus();
    taste(Qt::Key_Tab);
    EXPECT_TRUE(hat_fokus(QtWidget(f().Button_Hilfe)));
}

}  // namespace
