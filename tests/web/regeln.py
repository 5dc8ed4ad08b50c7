"""The rules the window shows a route by, stated once more for the browser
tests, in Python and on their own: a field's text to hundredths, and three
texts to the two results, the status line and whether Add can be pressed.
Written from the program's description, not from its code, so that the
page is checked against something it did not come from."""

from fractions import Fraction

FRAGE_BP = "BPs zum Füllen des Laderaums?        "
FRAGE_ENTFERNUNG = "Entfernung zum Ziel?        "
FRAGE_PREIS = "Rohstoffpreis?"
GROESSTER = 2**31 - 1
KLEINSTER = -(2**31)


def hundertstel(text):
    """What a number field's text is worth in hundredths, or None above
    what 32 bits hold. A comma is a point; everything but digits, "-" and
    points goes; the two characters after the first point are the
    hundredths, whatever they are (missing ones are zeros); what is left is
    worth its longest clean start, an optional "-" and the digits after it.
    Below the range is as negative as it gets."""
    zahl = "".join("." if z in ",." else z for z in text if z in ",.-0123456789")
    if "." in zahl:
        punkt = zahl.index(".")
        nachher = (zahl[punkt + 1:] + "00")[:2]
        zahl = zahl[:punkt] + nachher
    else:
        zahl += "00"
    negativ = zahl.startswith("-")
    ziffern = ""
    for z in zahl[1:] if negativ else zahl:
        if not z.isdigit():
            break
        ziffern += z
    wert = int(ziffern or "0")
    if negativ:
        return max(-wert, KLEINSTER)
    return wert if wert <= GROESSTER else None


def drei_stellen(zaehler, nenner):
    """zaehler / nenner to three decimals, an exact half rounded up."""
    tausendstel = int(Fraction(1000 * zaehler, nenner) + Fraction(1, 2))  # floor: both positive
    return f"{tausendstel // 1000}.{tausendstel % 1000:03d}"


def bewerten(bp, entfernung, preis):
    """(with the flight back, without it, status line, Add enabled) for the
    three fields' texts."""
    werte = []
    for text, name in ((bp, "BP"), (entfernung, "Entfernung"), (preis, "Preis")):
        wert = hundertstel(text)
        if wert is None:
            return "", "", f"Fehler: {name} zu groß", False
        if wert < 0:
            return "", "", f"Fehler: {name}<0", False
        werte.append(wert)
    if not (bp and entfernung and preis):
        frage = (FRAGE_BP if not bp else "") + (FRAGE_ENTFERNUNG if not entfernung else "") \
            + (FRAGE_PREIS if not preis else "")
        return "", "", frage, False
    a, b, c = werte
    if c == 0:
        return "0", "0", "", True
    if a == 0 and b == 0:
        return "unendlich", "unendlich", "", True
    return drei_stellen(c, a + 2 * b), drei_stellen(c, a + b), "", True


def pruefen_selbst():
    """The rules' own cases, so that a slip here cannot pass for the page's."""
    faelle = [
        ("", 0), ("abc", 0), ("-", 0), (".", 0), (",75", 75), ("12", 1200), ("12,5", 1250),
        ("12.5", 1250), ("12.", 1200), ("12.345", 1234), ("+5", 500), ("1 234,56", 123456),
        ("1.234,5", 123), ("-0,5", -50), ("-0,001", 0), ("-3", -300), ("21474836.47", GROESSTER),
        ("-21474836.48", KLEINSTER), ("21474836.48", None), ("5-3", 5), ("--5", 0), ("1.2.3", 12),
        ("-99999999999", KLEINSTER),
    ]
    for text, soll in faelle:
        assert hundertstel(text) == soll, (text, hundertstel(text), soll)
    routen = [
        (("", "", ""), ("", "", FRAGE_BP + FRAGE_ENTFERNUNG + FRAGE_PREIS, False)),
        (("10", "5", ""), ("", "", FRAGE_PREIS, False)),
        (("10", "5", "100"), ("5.000", "6.667", "", True)),
        (("16", "0", "1"), ("0.063", "0.063", "", True)),
        (("12,5", "2.5", "45,5"), ("2.600", "3.033", "", True)),
        (("10", "5", "x"), ("0", "0", "", True)),
        (("abc", "0", "5"), ("unendlich", "unendlich", "", True)),
        (("-1", "", ""), ("", "", "Fehler: BP<0", False)),
        (("-1", "5", "-2"), ("", "", "Fehler: BP<0", False)),
        (("10", "-5", "-2"), ("", "", "Fehler: Entfernung<0", False)),
        (("1", "99999999", ""), ("", "", "Fehler: Entfernung zu groß", False)),
    ]
    for eingaben, soll in routen:
        assert bewerten(*eingaben) == soll, (eingaben, bewerten(*eingaben), soll)


pruefen_selbst()
