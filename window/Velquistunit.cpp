/*
 * Builds the main window and turns its events into ratings, list rows and resets. The constructor
 * names and places the controls and connects the handlers last; FormCreate then writes the list's
 * header and runs a first rating. A change in a number field calls Neu_berechnen, which reads the
 * fields and writes the labels, the status line and the Add button through the global Fenster.
 * Fenster must therefore point to the window before FormCreate or a change handler runs. Add
 * copies what the window shows into the list, so it relies on the last rating being current.
 */
#include "Velquistunit.h"

#include <utility>

#include "Application.h"
#include "MessageBox.h"
#include "Neu_berechnen.h"
#include "Version.h"

TFenster* Fenster = nullptr;

// Adjacent literals join into one string, so only the \n marks end a line. That gives six lines,
// the fifth empty, and the test of the help box compares each of them.
const char* const Hilfetext =
    "Berechnet für Korvex-Handelsrouten den Ertrag pro Bewegungspunkt und Rohstoffeinheit.\n"
    "Eingaben: Anzahl der Bewegungspunkte, die zum Beladen des Schiffs benötigt werden, und die "
    "Entfernung zu einer Station oder einem Planeten sowie der Preis, der dort für den Rohstoff "
    "gezahlt wird.\n"
    "Die Eingabe des Zielnamens ist nicht erforderlich, aber hilfreich wenn mehrere Ziele "
    "verglichen werden sollen.\n"
    "Dieses Programm ist nicht fehlertolerant, Benutzung auf eigene Gefahr.\n"
    "\n"
    "Version: " VELQUIST_VERSION;

namespace {
// Sizes the grid and the arrays kopf and zeile. Raising it alone still compiles, but leaves a null
// pointer at the end of kopf and an empty text at the end of zeile.
constexpr int kSpalten = 5;
// Five columns of 128 take 640 of the grid's 665 pixels.
constexpr int kSpaltenbreite = 128;
constexpr int kZeilenhoehe = 24;
constexpr int kZeilenAnfang = 2;  // the header and the empty row the next Add fills
}  // namespace

const std::vector<std::string> Schriften = {"Microsoft Sans Serif", "Liberation Sans"};

// The font comes first, so that every control is built in it.
TFenster::TFenster()
    : TForm(Schriften, 11),
      Edit_LR_BP(*this),
      Edit_Zielname(*this),
      Label1(*this),
      Label3(*this),
      Label2(*this),
      Edit_Entfernung(*this),
      Button_Hilfe(*this),
      Button_Hinzufuegen(*this),
      Label5(*this),
      Label6(*this),
      Label_Effizienz_MIT_Zurueckfliegen(*this),
      Label_Effizienz_OHNE_Zurueckfliegen(*this),
      Label4(*this),
      Edit_Preis(*this),
      StringGrid1(*this, kSpalten, kZeilenAnfang, kSpaltenbreite, kZeilenhoehe),
      Statuszeile(*this),
      Button_zuruecksetzen(*this) {
    SetName("Fenster");
    SetCaption("Velquist");
    SetCloseHint("Schließen");
    SetBounds(205, 165, 679, 418);
    // A control missing from this table still compiles but gets no name, so a new member needs a
    // row here too.
    const std::pair<TControl*, const char*> namen[] = {
        {&Edit_LR_BP, "Edit_LR_BP"},
        {&Edit_Zielname, "Edit_Zielname"},
        {&Label1, "Label1"},
        {&Label3, "Label3"},
        {&Label2, "Label2"},
        {&Edit_Entfernung, "Edit_Entfernung"},
        {&Button_Hilfe, "Button_Hilfe"},
        {&Button_Hinzufuegen, "Button_Hinzufuegen"},
        {&Label5, "Label5"},
        {&Label6, "Label6"},
        {&Label_Effizienz_MIT_Zurueckfliegen, "Label_Effizienz_MIT_Zurueckfliegen"},
        {&Label_Effizienz_OHNE_Zurueckfliegen, "Label_Effizienz_OHNE_Zurueckfliegen"},
        {&Label4, "Label4"},
        {&Edit_Preis, "Edit_Preis"},
        {&StringGrid1, "StringGrid1"},
        {&Statuszeile, "Statuszeile"},
        {&Button_zuruecksetzen, "Button_zuruecksetzen"},
    };
    for (const auto& [steuerelement, name] : namen) {
        steuerelement->SetName(name);
    }

    Label1.SetBounds(16, 16, 191, 13);
    Label1.SetCaption("Zum Füllen des Laderaums benötigte BP");
    Label1.SetFocusControl(Edit_LR_BP);
    Edit_LR_BP.SetBounds(224, 16, 41, 21);
    Edit_LR_BP.SetTakesNumbers();

    Button_Hilfe.SetBounds(280, 16, 25, 25);
    Button_Hilfe.SetCaption("?");
    Button_Hilfe.SetHint("Hilfe");
    Button_Hilfe.SetAccessibleName("Hilfe");

    Label2.SetBounds(16, 48, 73, 13);
    Label2.SetCaption("Name des Ziels");
    Label2.SetFocusControl(Edit_Zielname);
    Edit_Zielname.SetBounds(128, 48, 169, 21);
    Edit_Zielname.SetHint("(optional)");

    Label3.SetBounds(16, 72, 52, 13);
    Label3.SetCaption("Entfernung");
    Label3.SetFocusControl(Edit_Entfernung);
    Edit_Entfernung.SetBounds(128, 72, 169, 21);
    Edit_Entfernung.SetTakesNumbers();

    Label4.SetBounds(16, 96, 71, 13);
    Label4.SetCaption("Gezahlter Preis");
    Label4.SetFocusControl(Edit_Preis);
    Edit_Preis.SetBounds(128, 96, 169, 21);
    Edit_Preis.SetTakesNumbers();

    Label5.SetBounds(320, 56, 129, 13);
    Label5.SetCaption("Effizienz MIT Zurückfliegen");
    Label_Effizienz_MIT_Zurueckfliegen.SetBounds(496, 56, 0, 13);
    Label_Effizienz_MIT_Zurueckfliegen.SetSelectable();
    Label_Effizienz_MIT_Zurueckfliegen.SetAnnounced(Label5);
    Label6.SetBounds(320, 88, 141, 13);
    Label6.SetCaption("Effizienz OHNE Zurückfliegen");
    Label_Effizienz_OHNE_Zurueckfliegen.SetBounds(496, 88, 0, 13);
    Label_Effizienz_OHNE_Zurueckfliegen.SetSelectable();
    Label_Effizienz_OHNE_Zurueckfliegen.SetAnnounced(Label6);

    Button_Hinzufuegen.SetBounds(8, 136, 273, 25);
    Button_Hinzufuegen.SetCaption("Hinzufügen");
    Button_Hinzufuegen.SetDefault();
    // Disabled until a rating finds the route complete.
    Button_Hinzufuegen.SetEnabled(false);
    Button_zuruecksetzen.SetBounds(304, 136, 273, 25);
    Button_zuruecksetzen.SetCaption("Werte zurücksetzen");
    Button_zuruecksetzen.SetCancel();

    StringGrid1.SetBounds(8, 176, 665, 217);
    StringGrid1.SetMenuCaptions("Kopieren", "Alles auswählen", "Liste kopieren");
    StringGrid1.SetAddedCaption("Hinzugefügt:");
    StringGrid1.SetAccessibleName("Liste der Ziele");
    // 397 + 21 = 418, the height given to the window, so the status line ends at its lower edge. A
    // new window size must be carried over here.
    Statuszeile.SetBounds(0, 397, 679, 21);
    // Stays only until FormCreate empties it.
    Statuszeile.SetSimpleText("Statuszeile");

    // Follows the order of filling in a route and puts the help button last, though it sits beside
    // the first field.
    SetTabOrder({&Edit_LR_BP, &Edit_Zielname, &Edit_Entfernung, &Edit_Preis, &Button_Hinzufuegen,
                 &Button_zuruecksetzen, &StringGrid1, &Button_Hilfe});
    SetActiveControl(Edit_LR_BP);
    // The results can be read from the fields they come from.
    SetDescribedByAnnouncements({&Edit_LR_BP, &Edit_Entfernung, &Edit_Preis});

    // Events last, so that building the window fires none.
    OnCreate = [this] { FormCreate(); };
    // Edit_Zielname gets no handler because the name plays no part in the rating. The lambdas hold
    // this, so the window must stay at its address.
    Edit_LR_BP.OnChange = [this] { Edit_LR_BPChange(); };
    Edit_Entfernung.OnChange = [this] { Edit_EntfernungChange(); };
    Edit_Preis.OnChange = [this] { Edit_PreisChange(); };
    Button_Hinzufuegen.OnClick = [this] { Button_HinzufuegenClick(); };
    Button_zuruecksetzen.OnClick = [this] { Button_zuruecksetzenClick(); };
    Button_Hilfe.OnClick = [this] { Button_HilfeClick(); };
}

TFenster::~TFenster() {
    // Clears the pointer only if it still means this window, so a second window's pointer would
    // survive.
    if (Fenster == this) {
        Fenster = nullptr;
    }
}

void TFenster::FormCreate() {
    Status_setzen("");
    const char* const kopf[kSpalten] = {"Name des Ziels", "Entfernung", "Preis",
                                        "Effizienz MIT Rückweg", "Effizienz OHNE Rückweg"};
    for (int spalte = 0; spalte < kSpalten; ++spalte) {
        StringGrid1.SetCell(spalte, 0, kopf[spalte]);
    }
    // The number fields are still empty here, so the status line names what is missing from the
    // start.
    Neu_berechnen();
}

void TFenster::Edit_LR_BPChange() { Neu_berechnen(); }
void TFenster::Edit_EntfernungChange() { Neu_berechnen(); }
void TFenster::Edit_PreisChange() { Neu_berechnen(); }

// Appends the target as shown: the inputs as typed, the results as the labels
// show them. The last row is always the empty one the next Add fills.
void TFenster::Button_HinzufuegenClick() {
    // The order must match kopf in FormCreate. Nothing is checked here: the button is enabled only
    // while both results are shown.
    const std::string zeile[kSpalten] = {Edit_Zielname.Text(), Edit_Entfernung.Text(),
                                         Edit_Preis.Text(),
                                         Label_Effizienz_MIT_Zurueckfliegen.Caption(),
                                         Label_Effizienz_OHNE_Zurueckfliegen.Caption()};
    for (int spalte = 0; spalte < kSpalten; ++spalte) {
        // Fill first, then grow: with 2 rows the target goes into row 1, and the third row becomes
        // the new empty one. Growing first would leave row 1 blank.
        StringGrid1.SetCell(spalte, StringGrid1.RowCount() - 1, zeile[spalte]);
    }
    StringGrid1.SetRowCount(StringGrid1.RowCount() + 1);
    // The list is kept nowhere: in the browser a stray reload would lose it.
    TApplication::AskBeforeLeaving(true);
}

// Two stages: the first clears what belongs to one target and keeps the BP for
// the next; once those are empty, the next press clears the BP too. Each number
// field that really changes re-rates the route through its change event.
void TFenster::Button_zuruecksetzenClick() {
    // The name counts too: with only a name entered, the first stage runs and the BP stays.
    if (Edit_Zielname.Text().empty() && Edit_Entfernung.Text().empty() &&
        Edit_Preis.Text().empty()) {
        Edit_LR_BP.SetText("");
        SetActiveControl(Edit_LR_BP);
    } else {
        // With 10, Station A, 5 and 100, clearing the name rates nothing. Clearing the distance
        // empties the results, and clearing the price adds the second message to the status line.
        Edit_Zielname.SetText("");
        Edit_Entfernung.SetText("");
        Edit_Preis.SetText("");
        SetActiveControl(Edit_Zielname);
    }
    // Both branches end with an empty price, so no route can be added, even where no change event
    // ran.
    Button_Hinzufuegen.SetEnabled(false);
}

// Touches no field, so the inputs, the results and the status line are the same after the box
// closes.
void TFenster::Button_HilfeClick() { ShowInformation("Information", Hilfetext); }
