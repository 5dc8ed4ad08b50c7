"""The program's own texts that Orca is heard saying, written once for the
GTK yardstick (gtk_formular.py) and the route (orca_route.py)."""

FRAGE_BP = "BPs zum Füllen des Laderaums?        "
FRAGE_ENTFERNUNG = "Entfernung zum Ziel?        "
FRAGE_PREIS = "Rohstoffpreis?"
KOPFZEILE = ["Name des Ziels", "Entfernung", "Preis", "Effizienz MIT Rückweg",
             "Effizienz OHNE Rückweg"]
HILFE = ("Berechnet für Korvex-Handelsrouten den Ertrag pro Bewegungspunkt und Rohstoffeinheit.\n"
         "Eingaben: Anzahl der Bewegungspunkte, die zum Beladen des Schiffs benötigt werden, und "
         "die Entfernung zu einer Station oder einem Planeten sowie der Preis, der dort für den "
         "Rohstoff gezahlt wird.\n"
         "Die Eingabe des Zielnamens ist nicht erforderlich, aber hilfreich wenn mehrere Ziele "
         "verglichen werden sollen.\n"
         "Dieses Programm ist nicht fehlertolerant, Benutzung auf eigene Gefahr.\n\nVersion: 0.1")
