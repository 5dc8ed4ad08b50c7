"""The same form as Velquist's, built natively in GTK 3, as the yardstick for
what Orca says: four entries named by their captions, the two results tied to
their captions, Add (the default button, enabled only for a complete route),
reset (Escape), "?" (a help box), the list as a tree view with its header and
a status bar with the same texts. The rules are simplified to what the route
of orca_route.py types.

    gtk_formular.py
"""

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Atk", "1.0")
from gi.repository import Atk, Gdk, Gtk  # noqa: E402

from texte import FRAGE_BP, FRAGE_ENTFERNUNG, FRAGE_PREIS, HILFE, KOPFZEILE  # noqa: E402


def hundertstel(text):
    try:
        return round(float(text.replace(",", ".")) * 100)
    except ValueError:
        return 0


def tied(caption, target):
    """Ties a caption to what it names, both ways, as GTK's mnemonic labels do."""
    caption.get_accessible().add_relationship(Atk.RelationType.LABEL_FOR, target.get_accessible())
    target.get_accessible().add_relationship(Atk.RelationType.LABELLED_BY, caption.get_accessible())


class Formular(Gtk.Window):
    def __init__(self):
        super().__init__(title="Velquist")
        self.set_resizable(False)
        raster = Gtk.Grid(column_spacing=12, row_spacing=6, margin=12)
        kasten = Gtk.Box(orientation=Gtk.Orientation.VERTICAL)
        kasten.pack_start(raster, True, True, 0)
        self.add(kasten)

        self.felder = {}
        for zeile, beschriftung in enumerate(["Zum Füllen des Laderaums benötigte BP",
                                              "Name des Ziels", "Entfernung", "Gezahlter Preis"]):
            label = Gtk.Label(label=beschriftung, xalign=0)
            feld = Gtk.Entry(activates_default=True)
            label.set_mnemonic_widget(feld)
            raster.attach(label, 0, zeile, 1, 1)
            raster.attach(feld, 1, zeile, 1, 1)
            self.felder[beschriftung] = feld
        self.felder["Name des Ziels"].set_tooltip_text("(optional)")
        for name in ("Zum Füllen des Laderaums benötigte BP", "Entfernung", "Gezahlter Preis"):
            self.felder[name].connect("changed", lambda _: self.neu_berechnen())

        self.hilfe = Gtk.Button(label="?", tooltip_text="Hilfe")
        self.hilfe.get_accessible().set_name("Hilfe")
        self.hilfe.connect("clicked", self.hilfe_zeigen)
        raster.attach(self.hilfe, 2, 0, 1, 1)

        self.ergebnisse = []
        for zeile, beschriftung in enumerate(["Effizienz MIT Zurückfliegen",
                                              "Effizienz OHNE Zurückfliegen"]):
            label = Gtk.Label(label=beschriftung, xalign=0)
            ergebnis = Gtk.Label(label="", xalign=0)
            tied(label, ergebnis)
            raster.attach(label, 3, zeile + 1, 1, 1)
            raster.attach(ergebnis, 4, zeile + 1, 1, 1)
            self.ergebnisse.append(ergebnis)

        self.hinzufuegen = Gtk.Button(label="Hinzufügen", can_default=True, sensitive=False)
        self.hinzufuegen.connect("clicked", self.hinzufuegen_klick)
        self.zuruecksetzen = Gtk.Button(label="Werte zurücksetzen")
        self.zuruecksetzen.connect("clicked", self.zuruecksetzen_klick)
        raster.attach(self.hinzufuegen, 0, 4, 2, 1)
        raster.attach(self.zuruecksetzen, 2, 4, 3, 1)

        self.liste = Gtk.ListStore(*[str] * 5)
        self.ansicht = Gtk.TreeView(model=self.liste)
        for spalte, kopf in enumerate(KOPFZEILE):
            self.ansicht.append_column(Gtk.TreeViewColumn(kopf, Gtk.CellRendererText(), text=spalte))
        rollen = Gtk.ScrolledWindow(min_content_height=160)
        rollen.add(self.ansicht)
        raster.attach(rollen, 0, 5, 5, 1)
        raster.set_focus_chain([self.felder["Zum Füllen des Laderaums benötigte BP"],
                                self.felder["Name des Ziels"], self.felder["Entfernung"],
                                self.felder["Gezahlter Preis"], self.hinzufuegen,
                                self.zuruecksetzen, rollen, self.hilfe])

        self.statuszeile = Gtk.Statusbar()
        kasten.pack_end(self.statuszeile, False, False, 0)

        self.hinzufuegen.grab_default()
        self.connect("key-press-event", self.taste)
        self.connect("destroy", Gtk.main_quit)
        self.neu_berechnen()
        self.felder["Zum Füllen des Laderaums benötigte BP"].grab_focus()

    def status(self, text):
        self.statuszeile.remove_all(0)
        self.statuszeile.push(0, text)

    def neu_berechnen(self):
        texte = [self.felder[n].get_text() for n in
                 ("Zum Füllen des Laderaums benötigte BP", "Entfernung", "Gezahlter Preis")]
        a, b, c = (hundertstel(t) for t in texte)
        for wert, fehler in ((a, "Fehler: BP<0"), (b, "Fehler: Entfernung<0"), (c, "Fehler: Preis<0")):
            if wert < 0:
                self.hinzufuegen.set_sensitive(False)
                self.status(fehler)
                self.ergebnis("", "")
                return
        if all(texte):
            self.hinzufuegen.set_sensitive(True)
            self.status("")
            if c == 0:
                self.ergebnis("0", "0")
            elif a == 0 and b == 0:
                self.ergebnis("unendlich", "unendlich")
            else:
                self.ergebnis(f"{c / (a + 2 * b):.3f}", f"{c / (a + b):.3f}")
            return
        self.hinzufuegen.set_sensitive(False)
        self.ergebnis("", "")
        fragen = zip(texte, (FRAGE_BP, FRAGE_ENTFERNUNG, FRAGE_PREIS))
        self.status("".join(frage for text, frage in fragen if not text))

    def ergebnis(self, mit, ohne):
        self.ergebnisse[0].set_text(mit)
        self.ergebnisse[1].set_text(ohne)

    def hinzufuegen_klick(self, _):
        self.liste.append([self.felder["Name des Ziels"].get_text(),
                           self.felder["Entfernung"].get_text(),
                           self.felder["Gezahlter Preis"].get_text(),
                           self.ergebnisse[0].get_text(), self.ergebnisse[1].get_text()])

    def zuruecksetzen_klick(self, _):
        andere = [self.felder[n] for n in ("Name des Ziels", "Entfernung", "Gezahlter Preis")]
        if all(not feld.get_text() for feld in andere):
            self.felder["Zum Füllen des Laderaums benötigte BP"].set_text("")
            self.felder["Zum Füllen des Laderaums benötigte BP"].grab_focus()
        else:
            for feld in andere:
                feld.set_text("")
            self.felder["Name des Ziels"].grab_focus()
        self.hinzufuegen.set_sensitive(False)

    def hilfe_zeigen(self, _):
        box = Gtk.MessageDialog(transient_for=self, modal=True, message_type=Gtk.MessageType.INFO,
                                buttons=Gtk.ButtonsType.OK, text=HILFE, title="Information")
        box.run()
        box.destroy()

    def taste(self, _, ereignis):
        gehalten = Gdk.ModifierType.SHIFT_MASK | Gdk.ModifierType.CONTROL_MASK | Gdk.ModifierType.MOD1_MASK
        if ereignis.keyval == Gdk.KEY_Escape and not ereignis.state & gehalten:
            self.zuruecksetzen.clicked()
            return True
        return False


if __name__ == "__main__":
    Formular().show_all()
    Gtk.main()
