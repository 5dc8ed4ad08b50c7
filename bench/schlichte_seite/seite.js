"use strict";
// The same form as Velquist's, as little as a page needs for it: the floor
// the site is measured against. Numbers are read as the browser reads them.
const feld = (id) => document.getElementById(id);
const bp = feld("Edit_LR_BP"), entfernung = feld("Edit_Entfernung"), preis = feld("Edit_Preis");
const mit = feld("Label_Effizienz_MIT_Zurueckfliegen"), ohne = feld("Label_Effizienz_OHNE_Zurueckfliegen");
const hinzufuegen = feld("Button_Hinzufuegen"), status = feld("Statuszeile");

const zahl = (e) => Number(e.value.trim().replace(",", "."));
const effizienz = (p, wege) => (wege === 0 ? "unendlich" : (p / wege).toFixed(3));

function neu_berechnen() {
    const fehlt = [[bp, "BPs zum Füllen des Laderaums?"], [entfernung, "Entfernung zum Ziel?"],
        [preis, "Rohstoffpreis?"]].filter(([e]) => e.value.trim() === "" || Number.isNaN(zahl(e)));
    hinzufuegen.disabled = fehlt.length > 0;
    status.textContent = fehlt.map(([, frage]) => frage).join(" ");
    if (fehlt.length > 0) {
        mit.textContent = ohne.textContent = "";
        return;
    }
    mit.textContent = effizienz(zahl(preis), zahl(bp) + 2 * zahl(entfernung));
    ohne.textContent = effizienz(zahl(preis), zahl(bp) + zahl(entfernung));
}

// Enter in a field submits the form through Add, its default button (not
// while Add is disabled).
feld("Fenster").addEventListener("submit", (ereignis) => {
    ereignis.preventDefault();
    const zeile = feld("StringGrid1").tBodies[0].insertRow();
    for (const text of [feld("Edit_Zielname").value, entfernung.value, preis.value, mit.textContent,
        ohne.textContent]) {
        zeile.insertCell().textContent = text;
    }
});
for (const e of [bp, entfernung, preis]) {
    e.addEventListener("input", neu_berechnen);
}
neu_berechnen();
