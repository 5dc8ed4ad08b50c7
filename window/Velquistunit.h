#pragma once

#include <string>
#include <vector>

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "StatusBar.h"
#include "StringGrid.h"

// The one window of Velquist: three number fields and a name for one target,
// its two efficiencies, a list of the targets added so far, and the status
// line that says what is missing or wrong.
//
// Every control and every handler is here. The work lies in free routines
// beside the window (Neu_berechnen and its helpers), which reach the controls
// through the global Fenster.
class TFenster : public TForm {
public:
    TFenster();
    ~TFenster() override;

    // In the order the window was designed; the tab order is set apart.
    TEdit Edit_LR_BP;
    TEdit Edit_Zielname;
    TLabel Label1;
    TLabel Label3;
    TLabel Label2;
    TEdit Edit_Entfernung;
    TButton Button_Hilfe;
    TButton Button_Hinzufuegen;
    TLabel Label5;
    TLabel Label6;
    TLabel Label_Effizienz_MIT_Zurueckfliegen;
    TLabel Label_Effizienz_OHNE_Zurueckfliegen;
    TLabel Label4;
    TEdit Edit_Preis;
    TStringGrid StringGrid1;
    TStatusBar Statuszeile;
    TButton Button_zuruecksetzen;

    void FormCreate();
    void Edit_LR_BPChange();
    void Edit_EntfernungChange();
    void Edit_PreisChange();
    void Button_HinzufuegenClick();
    void Button_zuruecksetzenClick();
    void Button_HilfeClick();
};

// The main window, set as soon as it exists and before FormCreate runs.
extern TFenster* Fenster;

// The window's font, the first of these the system has: the narrow sans
// serif the layout was drawn for, else Liberation Sans, which has the
// metrics of Arial and which the program carries for a system without
// either (see Einrichtung.cpp). 11 pixels high.
extern const std::vector<std::string> Schriften;

// The text the "?" button shows.
extern const char* const Hilfetext;
