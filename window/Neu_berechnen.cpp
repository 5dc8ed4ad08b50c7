#include "Neu_berechnen.h"

#include "Bewertung.h"
#include "Velquistunit.h"

// A route that is incomplete or has a negative value shows no results, and
// the list can only ever receive a complete one: Add goes with the results.
void Neu_berechnen() {
    const Routenbewertung b = Route_bewerten(
        Fenster->Edit_LR_BP.Text(), Fenster->Edit_Entfernung.Text(), Fenster->Edit_Preis.Text());
    Fenster->Button_Hinzufuegen.SetEnabled(b.Hinzufuegen_moeglich);
    if (!b.Hinzufuegen_moeglich) {
        Ergebnisse_loeschen();
    }
    Status_setzen(b.Status);
    if (b.Hinzufuegen_moeglich) {
        Fenster->Label_Effizienz_MIT_Zurueckfliegen.SetCaption(b.Effizienz_MIT_Zurueckfliegen);
        Fenster->Label_Effizienz_OHNE_Zurueckfliegen.SetCaption(b.Effizienz_OHNE_Zurueckfliegen);
    }
}

void Status_setzen(std::string_view text) { Fenster->Statuszeile.SetSimpleText(text); }

void Ergebnisse_loeschen() {
    Fenster->Label_Effizienz_MIT_Zurueckfliegen.SetCaption("");
    Fenster->Label_Effizienz_OHNE_Zurueckfliegen.SetCaption("");
}
