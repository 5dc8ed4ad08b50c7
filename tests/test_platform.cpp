// The platform layer's promises, on a bare form of its own.

#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Announcer.h"
#include "Button.h"
#include "Edit.h"
#include "Event.h"
#include "Fensterhilfe.h"
#include "GridTexts.h"
#include "GridView.h"
#include "Label.h"
#include "Placement.h"
#include "PlainText.h"
#include "Resources.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "StringGridModel.h"

namespace {

TEST(FitFrame, haelt_den_Rahmen_im_Bereich) {
    const QRect bereich(0, 30, 1024, 738);  // a panel along the top
    struct Fall {
        const char* name;
        QRect rahmen;
        QPoint erwartet;
    } const faelle[] = {
        {"fits where it is", {205, 165, 695, 466}, {205, 165}},
        {"fits exactly", {0, 30, 1024, 738}, {0, 30}},
        {"over the right edge", {500, 165, 695, 466}, {329, 165}},
        {"over the bottom edge", {205, 400, 695, 466}, {205, 302}},
        {"above the area, under the panel", {205, 0, 695, 466}, {205, 30}},
        {"left of the area", {-50, 165, 695, 466}, {0, 165}},
        {"wider than the area", {205, 165, 1100, 466}, {0, 165}},
        {"taller than the area", {205, 165, 695, 800}, {205, 30}},
        {"larger both ways", {205, 165, 1100, 800}, {0, 30}},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(FitFrame(fall.rahmen, bereich), fall.erwartet) << fall.name;
    }
}

// Where Show puts a window of 300 x 200 that was somewhere else before (as a
// window manager may place it): at the position it was given when its frame
// fits there; otherwise where it was, pushed inside the screen's area should
// it stick out there. Until the platform knows the frame (X11, before the
// window is mapped), it is taken as a typical window manager's; ctest runs
// this also on a platform that never knows it (tests/CMakeLists.txt).
TEST(Platzierung, Show_setzt_den_Rahmen_wohin_er_passt) {
    const QRect bereich = AvailableArea(QGuiApplication::primaryScreen()->geometry().center());
    QMargins rahmen;  // as the platform draws it
    {
        TForm form;
        form.SetBounds(bereich.left() + 20, bereich.top() + 20, 300, 200);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(QtWidget(form)));
        const QRect innen = QtWidget(form)->geometry(), aussen = QtWidget(form)->frameGeometry();
        rahmen = {innen.left() - aussen.left(), innen.top() - aussen.top(),
                  aussen.right() - innen.right(), aussen.bottom() - innen.bottom()};
    }
    // Until then: 8 pixels along the sides and the bottom, 40 for the title.
    const QMargins angenommen = rahmen.isNull() ? QMargins(8, 40, 8, 8) : rahmen;
    const int breite = 300 + angenommen.left() + angenommen.right();
    const int hoehe = 200 + angenommen.top() + angenommen.bottom();
    const QPoint drinnen = bereich.topLeft() + QPoint(10, 10);
    const QPoint rechts_draussen(bereich.right() - 100, bereich.top() + 50);
    struct Fall {
        const char* name;
        QPoint vorher, gesetzt, erwartet;
    } const faelle[] = {
        {"fits exactly along the width",
         drinnen,
         {bereich.right() + 1 - breite, bereich.top() + 20},
         {bereich.right() + 1 - breite, bereich.top() + 20}},
        {"one pixel too far right",
         drinnen,
         {bereich.right() + 2 - breite, bereich.top() + 20},
         drinnen},
        {"fits exactly along the height",
         drinnen,
         {bereich.left() + 20, bereich.bottom() + 1 - hoehe},
         {bereich.left() + 20, bereich.bottom() + 1 - hoehe}},
        {"one pixel too far down",
         drinnen,
         {bereich.left() + 20, bereich.bottom() + 2 - hoehe},
         drinnen},
        {"too far right, and left sticking out",
         rechts_draussen,
         {bereich.right() - 50, bereich.top() + 50},
         {bereich.right() + 1 - (300 + rahmen.left() + rahmen.right()), bereich.top() + 50}},
        {"on no screen at all", drinnen, {bereich.right() + 5000, bereich.top() + 20}, drinnen},
    };
    for (const Fall& fall : faelle) {
        TForm form;
        form.SetBounds(fall.gesetzt.x(), fall.gesetzt.y(), 300, 200);
        QWidget& fenster = *QtWidget(form);
        fenster.move(fall.vorher);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster)) << fall.name;
        layout_abwarten();
        EXPECT_EQ(fenster.frameGeometry().topLeft(), fall.erwartet) << fall.name;
    }
}

struct Formular : TForm {
    TEdit edit{*this};
    int aenderungen = 0;
    Formular() {
        edit.OnChange = [this] { ++aenderungen; };
        Show();
    }
};

TEST(TEdit, meldet_jede_echte_Aenderung_genau_einmal) {
    Formular form;
    QtWidget(form.edit)->setFocus();

    QTest::keyClicks(QtWidget(form.edit), "12");
    EXPECT_EQ(form.aenderungen, 2);  // typed
    form.edit.SetText("12");
    EXPECT_EQ(form.aenderungen, 2);  // the text it already has
    form.edit.SetText("7");
    EXPECT_EQ(form.aenderungen, 3);  // set by the program
    QTest::keyClick(QtWidget(form.edit), Qt::Key_Backspace);
    EXPECT_EQ(form.aenderungen, 4);  // deleted
    QTest::keyClick(QtWidget(form.edit), Qt::Key_Backspace);
    EXPECT_EQ(form.aenderungen, 4);  // nothing left to delete
    QtWidget(form.edit)->insert(QStringLiteral("äö"));
    EXPECT_EQ(form.aenderungen, 5);  // pasted
    EXPECT_EQ(form.edit.Text(), "äö");
}

// However a line break comes in, the one-line field turns it into a blank,
// and reports the change once.
TEST(TEdit, ein_eingefuegter_Zeilenumbruch_wird_ein_Leerzeichen) {
    Formular form;
    QLineEdit& feld = *QtWidget(form.edit);
    feld.setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("Neue\r\nZeile\n"));
    QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.edit.Text(), "Neue Zeile ");
    EXPECT_EQ(form.aenderungen, 1);
    EXPECT_EQ(feld.cursorPosition(), 11);  // after what was pasted
    feld.setCursorPosition(4);
    feld.insert(QStringLiteral("\u2028x"));  // dropped, or from an input method
    EXPECT_EQ(form.edit.Text(), "Neue x Zeile ");
    EXPECT_EQ(form.aenderungen, 2);
    // CR LF pasted in the middle: one blank, and the cursor right after it.
    feld.setCursorPosition(4);
    QGuiApplication::clipboard()->setText(QStringLiteral("\r\ny"));
    QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.edit.Text(), "Neue y x Zeile ");
    EXPECT_EQ(feld.cursorPosition(), 6);
    EXPECT_EQ(form.aenderungen, 3);
    form.edit.SetText("a\nb");
    EXPECT_EQ(form.edit.Text(), "a b");
    EXPECT_EQ(form.aenderungen, 4);
    form.edit.SetText("a\nb");  // what it holds already, once it is one line
    EXPECT_EQ(form.aenderungen, 4);
}

TEST(TEdit, meldet_nichts_bevor_ein_Ereignis_gebunden_ist) {
    TForm form;
    TEdit edit(form);
    edit.SetText("5");  // no handler yet: must not throw or misbehave
    int aenderungen = 0;
    edit.OnChange = [&] { ++aenderungen; };
    edit.SetText("6");
    EXPECT_EQ(aenderungen, 1);
}

TEST(TLabel, waechst_mit_dem_Text_nach_rechts) {
    TForm form;
    TLabel label(form);
    label.SetBounds(40, 10, 0, 13);
    label.SetCaption("1.000");
    const int schmal = QtWidget(label)->width();
    label.SetCaption("2147483647.000");
    EXPECT_GT(QtWidget(label)->width(), schmal);
    EXPECT_EQ(QtWidget(label)->x(), 40);
    EXPECT_EQ(QtWidget(label)->height(), 13);
    // Exactly as wide as Qt's own measure of the text, in the form's font.
    form.SetFont({"Liberation Sans"}, 11);
    for (const char* text : {"1.000", "2147483647.000", "Effizienz OHNE Zurückfliegen",
                             "Zum Füllen des Laderaums benötigte BP", "Ärger ƒ → ق"}) {
        label.SetCaption(text);
        EXPECT_EQ(QtWidget(label)->width(), QtWidget(label)->sizeHint().width()) << text;
    }
    label.SetCaption("");
    EXPECT_EQ(QtWidget(label)->width(), 0);
}

// The form names Qt the first family the system has, alone, so that no
// other is looked up and no fallback asked for; where it has none, all.
TEST(TForm, nimmt_die_erste_Schrift_die_das_System_hat) {
    struct Fall {
        std::vector<std::string> familien;
        QStringList genannt;
    } const faelle[] = {
        {{"Gibt es nicht", "Liberation Sans", "DejaVu Sans"}, {"Liberation Sans"}},
        {{"DejaVu Sans", "Liberation Sans"}, {"DejaVu Sans"}},
        {{"Gibt es nicht", "Auch nicht"}, {"Gibt es nicht", "Auch nicht"}},
    };
    for (const Fall& fall : faelle) {
        TForm form(fall.familien, 11);
        EXPECT_EQ(QtWidget(form)->font().families(), fall.genannt) << fall.familien.front();
        EXPECT_EQ(QtWidget(form)->font().pixelSize(), 11);
    }
}

// A result told to a screen reader after its caption, on a form that
// watches nothing else.
TEST(TLabel, eine_angesagte_Beschriftung_meldet_jede_Aenderung) {
    TForm form;
    TLabel beschriftung(form), ergebnis(form);
    beschriftung.SetCaption("MIT");
    ergebnis.SetCaption("1.000");
    ergebnis.SetAnnounced(beschriftung);
    EXPECT_FALSE(form.Announcements().Pending());  // as it is when watched: said already
    ergebnis.SetCaption("5.000");
    EXPECT_EQ(form.Announcements().Take(), "MIT 5.000");
    // The form's first text to announce, and a result to a screen reader.
    const TAccount konto = ergebnis.Account();
    EXPECT_EQ(static_cast<int>(konto.role), static_cast<int>(TRole::Result));
    EXPECT_EQ(konto.name, "MIT");
    EXPECT_EQ(konto.value, "5.000");
}

// A field is called by its caption, as the caption is now: one that changes
// renames the field for a screen reader, on the desktop as in the page.
TEST(TLabel, eine_Beschriftung_benennt_ihr_Feld_auch_nach_einer_Aenderung) {
    TForm form;
    TLabel beschriftung(form);
    TEdit feld(form);
    beschriftung.SetCaption("Entfernung");
    beschriftung.SetFocusControl(feld);
    EXPECT_EQ(feld.Account().name, "Entfernung");
    beschriftung.SetCaption("Entfernung zum Ziel");
    EXPECT_EQ(feld.Account().name, "Entfernung zum Ziel");
    EXPECT_EQ(QtWidget(feld)->accessibleName().toStdString(), "Entfernung zum Ziel");
}

// The status line keeps the system's font for a status bar, whatever font
// the window's controls have.
// A new status text is told once the player pauses, on a form with nothing
// else to tell.
TEST(TStatusBar, eine_neue_Meldung_wird_nach_der_Pause_gesagt) {
    TForm form;
    form.SetBounds(0, 0, 200, 100);
    TStatusBar bar(form);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(QtWidget(form)->window()));
    std::vector<std::string> gesagt;
    QtListenToAnnouncements(form, [&](const std::string& text) { gesagt.push_back(text); });
    bar.SetSimpleText("Preis?");
    EXPECT_TRUE(gesagt.empty());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !gesagt.empty(); }, static_cast<int>(TAnnouncer::kPause) * 3));
    EXPECT_EQ(gesagt, std::vector<std::string>{"Preis?"});
}

TEST(TStatusBar, behaelt_die_Schrift_des_Systems) {
    TForm form({"DejaVu Sans"}, 20);
    TStatusBar bar(form);
    bar.SetSimpleText("Rohstoffpreis?");
    const QFont system = QApplication::font("QStatusBar");
    ASSERT_NE(QtWidget(form)->font().pixelSize(), QFontInfo(system).pixelSize());
    const QLabel& text = *QtWidget(bar)->findChild<QLabel*>();
    EXPECT_EQ(QFontInfo(text.font()).pixelSize(), QFontInfo(system).pixelSize());
    EXPECT_EQ(QFontInfo(text.font()).family(), QFontInfo(system).family());
}

// A new status text repaints the text and lays nothing out: the bar stays
// as it is, and the text keeps the whole width the bar gave it.
TEST(TStatusBar, eine_neue_Meldung_legt_die_Leiste_nicht_neu_aus) {
    TForm form;
    form.SetBounds(0, 0, 300, 60);
    TStatusBar bar(form);
    bar.SetBounds(0, 39, 300, 21);
    form.Show();
    layout_abwarten();
    auto* text = QtWidget(bar)->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    const QRect platz = text->geometry();
    EXPECT_GT(platz.width(), 280);

    struct Zaehler : QObject {
        int auslegen = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            auslegen += e->type() == QEvent::LayoutRequest;
            return false;
        }
    } zaehler;
    QtWidget(bar)->installEventFilter(&zaehler);
    for (const char* meldung : {"Fehler: Preis<0", "", "Rohstoffpreis? Entfernung?"}) {
        bar.SetSimpleText(meldung);
        layout_abwarten();
        EXPECT_EQ(text->text().toStdString(), meldung);
    }
    EXPECT_EQ(zaehler.auslegen, 0);
    EXPECT_EQ(text->geometry(), platz);
}

// The header row and the columns stand as the program set them: a click on
// the header selects nothing, a drag on a header's edge sizes nothing, a
// selected cell does not mark its column's header, and columns wider than
// the grid do not make it scroll sideways.
struct Gitterformular : TForm {
    TStringGrid grid{*this, 3, 4, 100, 20};
    Gitterformular() {
        SetBounds(0, 0, 250, 120);
        grid.SetBounds(0, 0, 250, 120);
        for (const int spalte : {0, 1, 2}) {
            grid.SetCell(spalte, 0, "Kopf " + std::to_string(spalte));
            grid.SetCell(spalte, 1, "Zelle " + std::to_string(spalte));
        }
        Show();
        layout_abwarten();
    }
    QTableView& view() { return *QtWidget(grid); }
    QHeaderView& kopf() { return *view().horizontalHeader(); }
};

TEST(TStringGrid, Kopf_und_Spalten_stehen_fest) {
    Gitterformular form;
    QHeaderView& kopf = form.kopf();
    QItemSelectionModel& auswahl = *form.view().selectionModel();
    const QModelIndexList anfangs = auswahl.selectedIndexes();
    const int mitte = kopf.height() / 2;

    QTest::mouseClick(kopf.viewport(), Qt::LeftButton, {}, QPoint(150, mitte));
    EXPECT_EQ(auswahl.selectedIndexes(), anfangs) << "a click on the header";

    QTest::mousePress(kopf.viewport(), Qt::LeftButton, {}, QPoint(99, mitte));
    QTest::mouseMove(kopf.viewport(), QPoint(140, mitte));
    QTest::mouseRelease(kopf.viewport(), Qt::LeftButton, {}, QPoint(140, mitte));
    EXPECT_EQ(kopf.sectionSize(0), 100) << "a drag on the header's edge";
    EXPECT_EQ(kopf.sectionSize(1), 100);

    const QImage vorher = kopf.grab().toImage();
    auswahl.select(form.view().model()->index(0, 1), QItemSelectionModel::ClearAndSelect);
    layout_abwarten();
    EXPECT_EQ(kopf.grab().toImage(), vorher) << "the header of a selected cell's column";

    EXPECT_GT(kopf.length(), form.view().viewport()->width());
    EXPECT_FALSE(form.view().horizontalScrollBar()->isVisible());
}

// The grid's cells as the form shows them, with no cell current or selected.
QImage zellen_ohne_Markierung(TForm& form, TStringGrid& grid) {
    form.Show();
    layout_abwarten();
    QTableView& view = *QtWidget(grid);
    view.setCurrentIndex({});
    view.selectionModel()->clearSelection();
    layout_abwarten();
    return view.viewport()->grab().toImage();
}

// A name longer than its column stays on one line, cut at the column's
// edge: drawn as the same name would be if it could not be broken at all.
TEST(TStringGrid, ein_langer_Name_bleibt_auf_einer_Zeile) {
    TForm form;
    TStringGrid grid(form, 1, 3, 128, 24);
    form.SetBounds(0, 0, 150, 100);
    grid.SetBounds(0, 0, 150, 100);
    grid.SetCell(0, 1, "Station am Rand der bekannten Welt");
    grid.SetCell(0, 2, "Station\u00A0am\u00A0Rand\u00A0der\u00A0bekannten\u00A0Welt");
    const QImage bild = zellen_ohne_Markierung(form, grid);
    const QTableView& view = *QtWidget(grid);
    const QRect erste = view.visualRect(view.model()->index(0, 0));
    const QRect zweite = view.visualRect(view.model()->index(1, 0));
    EXPECT_EQ(bild.copy(erste), bild.copy(zweite));
}

// Cut, not shortened with an ellipsis: a name of capitals fills its column
// to the edge, glyph strokes reaching up to the capitals' height there,
// where an ellipsis would leave only dots on the baseline.
TEST(TStringGrid, ein_langer_Name_wird_am_Rand_abgeschnitten) {
    TForm form;
    TStringGrid grid(form, 1, 2, 128, 24);
    form.SetBounds(0, 0, 150, 60);
    grid.SetBounds(0, 0, 150, 60);
    grid.SetCell(0, 1, std::string(40, 'W'));
    const QImage bild = zellen_ohne_Markierung(form, grid);
    const QTableView& view = *QtWidget(grid);
    const qreal dpr = bild.devicePixelRatio();
    const QRect zelle = view.visualRect(view.model()->index(0, 0));
    const QColor grund = bild.pixelColor(static_cast<int>(zelle.left() * dpr) + 1,
                                         static_cast<int>(zelle.top() * dpr) + 1);
    int striche = 0;  // pixels of another colour, above the line's middle, near the right edge
    for (int y = static_cast<int>((zelle.top() + 4) * dpr); y < zelle.center().y() * dpr; ++y) {
        for (int x = static_cast<int>((zelle.right() - 12) * dpr); x < (zelle.right() - 6) * dpr;
             ++x) {
            striche += bild.pixelColor(x, y) != grund;
        }
    }
    EXPECT_GT(striche, 0);
}

// The selection is read while the keyboard is elsewhere: it keeps its
// colours in an inactive window, also where the style greys the selection
// of inactive windows.
TEST(TStringGrid, die_Auswahl_behaelt_ihre_Farben_im_inaktiven_Fenster) {
    const QPalette vorher = QApplication::palette();
    QPalette grau = vorher;
    grau.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
    grau.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::darkGray);
    QApplication::setPalette(grau);
    {
        Gitterformular form;
        const QPalette farben = form.view().palette();
        for (const QPalette::ColorRole rolle : {QPalette::Highlight, QPalette::HighlightedText}) {
            EXPECT_EQ(farben.color(QPalette::Inactive, rolle),
                      farben.color(QPalette::Active, rolle))
                << rolle;
        }
    }
    QApplication::setPalette(vorher);
}

// The views and a screen reader learn which cell changed: a data cell by
// its place below the header, a header's text as the header's. A table's
// cells have no rows or columns of their own.
TEST(TStringGrid, meldet_genau_die_geaenderte_Zelle) {
    TForm form;
    TStringGrid grid(form, 3, 3, 50, 20);
    QAbstractItemModel& model = *QtWidget(grid)->model();
    QSignalSpy zellen(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy koepfe(&model, &QAbstractItemModel::headerDataChanged);
    struct Fall {
        int spalte, zeile;
        const char* text;
        int zellen_zeile, zellen_spalte;  // -1: no cell reported
        int kopf;                         // -1: no header reported
    } const faelle[] = {
        {2, 1, "rechts oben", 0, 2, -1},
        {1, 2, "Mitte unten", 1, 1, -1},
        {1, 0, "Kopf B", -1, -1, 1},
        {1, 2, "Mitte unten", -1, -1, -1},  // what it holds already
    };
    for (const Fall& fall : faelle) {
        zellen.clear();
        koepfe.clear();
        grid.SetCell(fall.spalte, fall.zeile, fall.text);
        const std::string wo = std::to_string(fall.spalte) + "," + std::to_string(fall.zeile);
        ASSERT_EQ(zellen.size(), fall.zellen_zeile < 0 ? 0 : 1) << wo;
        if (fall.zellen_zeile >= 0) {
            const QModelIndex von = zellen[0][0].value<QModelIndex>();
            const QModelIndex bis = zellen[0][1].value<QModelIndex>();
            EXPECT_EQ(von, model.index(fall.zellen_zeile, fall.zellen_spalte)) << wo;
            EXPECT_EQ(bis, von) << wo;
        }
        ASSERT_EQ(koepfe.size(), fall.kopf < 0 ? 0 : 1) << wo;
        if (fall.kopf >= 0) {
            EXPECT_EQ(koepfe[0][0].value<Qt::Orientation>(), Qt::Horizontal) << wo;
            EXPECT_EQ(koepfe[0][1].toInt(), fall.kopf) << wo;
            EXPECT_EQ(koepfe[0][2].toInt(), fall.kopf) << wo;
        }
    }
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    EXPECT_EQ(model.columnCount(model.index(0, 0)), 0);
}

TEST(TStringGrid, adressiert_Spalte_vor_Zeile_mit_Kopfzeile_als_Zeile_0) {
    TForm form;
    TStringGrid grid(form, 3, 2, 50, 20);
    grid.SetCell(0, 0, "Kopf A");
    grid.SetCell(2, 0, "Kopf C");
    grid.SetCell(2, 1, "rechts unten");
    grid.SetRowCount(4);
    grid.SetCell(1, 3, "Mitte");

    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cell(2, 1), "rechts unten");
    EXPECT_EQ(grid.Cell(1, 3), "Mitte");
    EXPECT_EQ(grid.Cell(1, 2), "");

    // What the view shows: the header above, data rows below it.
    QAbstractItemModel& model = *QtWidget(grid)->model();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Kopf A");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Kopf C");
    EXPECT_EQ(model.index(0, 2).data().toString(), "rechts unten");
    EXPECT_EQ(model.index(2, 1).data().toString(), "Mitte");

    EXPECT_THROW(grid.SetCell(3, 1, "x"), std::out_of_range);
    EXPECT_THROW(grid.SetCell(0, 4, "x"), std::out_of_range);
}

// The header row always stays: a grid made or set shorter keeps it, and the
// views are told of exactly the rows that went.
TEST(TStringGrid, behaelt_immer_die_Kopfzeile) {
    const struct {
        int anfangs, neu, zeilen;
        int weg_von, weg_bis;  // the model's rows reported removed; -1: none
    } faelle[] = {
        {4, 1, 1, 0, 2},   {4, 0, 1, 0, 2},   {4, -3, 1, 0, 2}, {2, 1, 1, 0, 0},
        {1, 1, 1, -1, -1}, {0, 0, 1, -1, -1}, {3, 2, 2, 1, 1},
    };
    for (const auto& fall : faelle) {
        TForm form;
        TStringGrid grid(form, 2, fall.anfangs, 50, 20);
        EXPECT_EQ(grid.RowCount(), std::max(fall.anfangs, 1)) << "made with " << fall.anfangs;
        QAbstractItemModel& model = *QtWidget(grid)->model();
        QSignalSpy weg(&model, &QAbstractItemModel::rowsRemoved);
        grid.SetRowCount(fall.neu);
        const std::string wie = std::to_string(fall.anfangs) + " to " + std::to_string(fall.neu);
        EXPECT_EQ(grid.RowCount(), fall.zeilen) << wie;
        EXPECT_EQ(model.rowCount(), fall.zeilen - 1) << wie;
        ASSERT_EQ(weg.size(), fall.weg_von < 0 ? 0 : 1) << wie;
        if (fall.weg_von >= 0) {
            EXPECT_EQ(weg[0][1].toInt(), fall.weg_von) << wie;
            EXPECT_EQ(weg[0][2].toInt(), fall.weg_bis) << wie;
        }
        // A header beyond the columns is none of the grid's texts.
        for (const int abschnitt : {-1, 2}) {
            EXPECT_NO_THROW(model.headerData(abschnitt, Qt::Horizontal)) << abschnitt;
        }
    }
}

// The grid alone on a form of its size, shown, with the keyboard on its
// first cell.
QTableView& mit_der_Tastatur(TForm& form, TStringGrid& grid, int breite, int hoehe) {
    form.SetBounds(0, 0, breite, hoehe);
    grid.SetBounds(0, 0, breite, hoehe);
    form.Show();
    layout_abwarten();
    QTableView& view = *QtWidget(grid);
    view.setFocus();
    view.setCurrentIndex(view.model()->index(0, 0));
    return view;
}

// In the empty list the arrows move along the one row there is.
TEST(TStringGrid, die_Pfeile_gehen_auch_in_der_leeren_Liste) {
    TForm form;
    TStringGrid grid(form, 3, 2, 50, 20);
    QTableView& view = mit_der_Tastatur(form, grid, 200, 100);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.currentIndex(), view.model()->index(0, 1));
}

// The current cell stays in sight as the arrows move it down a long list.
TEST(TStringGrid, die_aktuelle_Zelle_bleibt_zu_sehen) {
    TForm form;
    TStringGrid grid(form, 2, 30, 50, 20);
    QTableView& view = mit_der_Tastatur(form, grid, 150, 120);
    for (int zeile = 1; zeile < 20; ++zeile) {
        QTest::keyClick(&view, Qt::Key_Down);
        ASSERT_EQ(view.currentIndex().row(), zeile);
        EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(view.currentIndex())))
            << "row " << zeile;
    }
}

// A row is told to a screen reader, after the caption for an Add where it has
// one, when the list grows past it once it is filled: not for the header row,
// not for a row without text, not when the list stays as long or shrinks.
TEST(TStringGrid, sagt_eine_gefuellte_Zeile_wenn_die_Liste_waechst) {
    struct Schritt {
        int zeilen;        // the new row count; its last row gets `name`, `wert`
        const char* name;  // then written into the grid's last row
        const char* wert;
        std::vector<std::string> gesagt;  // what SetRowCount told
    };
    struct Fall {
        const char* name;
        int zeilen_anfangs;
        std::vector<Schritt> schritte;
        const char* beschriftung = nullptr;  // what an Add is told after
    } const faelle[] = {
        {"the first row filled, then a new one",
         2,
         {{2, "Station A", "5", {}}, {3, nullptr, nullptr, {"Station A, 5"}}}},
        {"each new row says the one before it",
         2,
         {{2, "A", "1", {}}, {3, "B", "", {"A, 1"}}, {4, nullptr, nullptr, {"B"}}}},
        {"from the header row alone", 1, {{2, nullptr, nullptr, {}}}},
        {"an empty row", 2, {{3, nullptr, nullptr, {}}}},
        {"two rows at once say the last before",
         2,
         {{2, "A", "1", {}}, {4, nullptr, nullptr, {"A, 1"}}}},
        {"as long as before", 2, {{2, "A", "1", {}}, {2, nullptr, nullptr, {}}}},
        {"shorter", 3, {{3, "A", "1", {}}, {2, nullptr, nullptr, {}}}},
        {"after the caption an Add has",
         2,
         {{2, "A", "1", {}}, {3, nullptr, nullptr, {"Hinzugefügt: A, 1"}}},
         "Hinzugefügt:"},
    };
    for (const Fall& fall : faelle) {
        TForm form;
        TStringGrid grid(form, 2, fall.zeilen_anfangs, 50, 20);
        grid.SetCell(0, 0, "Name");
        grid.SetCell(1, 0, "Wert");
        if (fall.beschriftung) {
            grid.SetAddedCaption(fall.beschriftung);
        }
        std::vector<std::string> gesagt;
        QtListenToAnnouncements(form, [&](const std::string& text) { gesagt.push_back(text); });
        for (const Schritt& schritt : fall.schritte) {
            gesagt.clear();
            grid.SetRowCount(schritt.zeilen);
            EXPECT_EQ(gesagt, schritt.gesagt) << fall.name << ", to " << schritt.zeilen << " rows";
            if (schritt.name) {
                grid.SetCell(0, grid.RowCount() - 1, schritt.name);
                grid.SetCell(1, grid.RowCount() - 1, schritt.wert);
            }
        }
    }
}

// Enter where the default button is disabled tells a screen reader why,
// in the status line's words; nothing else does.
TEST(TForm, Enter_bei_gesperrtem_Standardknopf_sagt_die_Statuszeile) {
    struct Fall {
        const char* name;
        Qt::Key taste;
        bool standard_frei, abbrechen_frei;
        const char* status;
        std::vector<std::string> gesagt;
    } const faelle[] = {
        {"Enter, default disabled", Qt::Key_Return, false, true, "Preis?", {"Preis?"}},
        {"keypad Enter, default disabled", Qt::Key_Enter, false, true, "Preis?", {"Preis?"}},
        {"Enter, default disabled, no status text", Qt::Key_Return, false, true, "", {}},
        {"Enter, default enabled", Qt::Key_Return, true, true, "Preis?", {}},
        {"Escape, cancel disabled", Qt::Key_Escape, true, false, "Preis?", {}},
        {"Escape, both disabled", Qt::Key_Escape, false, false, "Preis?", {}},
    };
    for (const Fall& fall : faelle) {
        TForm form;
        form.SetBounds(0, 0, 300, 100);
        TButton standard(form), abbrechen(form);
        TStatusBar bar(form);
        standard.SetDefault();
        abbrechen.SetCancel();
        standard.SetEnabled(fall.standard_frei);
        abbrechen.SetEnabled(fall.abbrechen_frei);
        bar.SetSimpleText(fall.status);
        int geklickt = 0;
        standard.OnClick = [&] { ++geklickt; };
        abbrechen.OnClick = [&] { ++geklickt; };
        form.Show();
        std::vector<std::string> gesagt;
        QtListenToAnnouncements(form, [&](const std::string& text) { gesagt.push_back(text); });
        QTest::keyClick(QtWidget(form), fall.taste,
                        fall.taste == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(gesagt, fall.gesagt) << fall.name;
        const bool frei = fall.taste == Qt::Key_Escape ? fall.abbrechen_frei : fall.standard_frei;
        EXPECT_EQ(geklickt, frei ? 1 : 0) << fall.name;
    }
}

// What changes while another window has the keyboard is told once the
// form is the player's again, after the pause: a reader speaks of the
// window in use.
TEST(TForm, sagt_was_sich_aenderte_erst_im_wieder_aktiven_Fenster) {
    TForm form;
    form.SetBounds(0, 0, 200, 100);
    TLabel beschriftung(form), ergebnis(form);
    beschriftung.SetCaption("MIT");
    ergebnis.SetCaption("1.000");
    ergebnis.SetAnnounced(beschriftung);
    form.Show();
    std::vector<std::string> gesagt;
    QtListenToAnnouncements(form, [&](const std::string& text) { gesagt.push_back(text); });
    QWidget anderes;
    anderes.setGeometry(300, 0, 100, 100);
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));

    ergebnis.SetCaption("5.000");
    QTest::qWait(static_cast<int>(TAnnouncer::kPause) * 2);
    EXPECT_TRUE(gesagt.empty()) << "told to another window";
    EXPECT_TRUE(form.Announcements().Pending());

    QWidget& fenster = *QtWidget(form)->window();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    EXPECT_TRUE(gesagt.empty()) << "told before the pause";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gesagt.empty(); }, 5000));
    EXPECT_EQ(gesagt, std::vector<std::string>{"MIT 5.000"});
}

TEST(TabSeparated, ein_Block_als_Zeilen_mit_Tabulatoren) {
    const std::optional<std::string> leer;  // a cell inside the block, not selected
    using T = std::optional<std::string>;
    struct Fall {
        const char* name;
        TCellBlock block;
        std::string erwartet;
    } const faelle[] = {
        {"nothing", {}, ""},
        {"one cell", {{T("5.000")}}, "5.000\n"},
        {"a row", {{T("A"), T("7"), T("")}}, "A\t7\t\n"},
        {"two rows", {{T("A"), T("1")}, {T("B"), T("2")}}, "A\t1\nB\t2\n"},
        {"gaps in the block", {{T("A"), leer}, {leer, T("2")}}, "A\t\n\t2\n"},
        {"a row of gaps", {{leer, leer}}, "\t\n"},
        {"tab and line breaks", {{T("a\tb\nc\r\nd")}}, "a b c d\n"},
        {"other separators", {{T("v\vf\f\u0085\u2028\u2029")}}, "v f    \n"},
        {"umlauts and right to left", {{T("Öde Ära"), T("محطة")}}, "Öde Ära\tمحطة\n"},
        // What a spreadsheet would compute arrives as the text it is.
        {"formulas",
         {{T("=1+1"), T("+5"), T("-2"), T("@SUMME(A1)")}},
         "'=1+1\t'+5\t'-2\t'@SUMME(A1)\n"},
        {"a formula sign inside", {{T("A=1"), T("Nord-Ost")}}, "A=1\tNord-Ost\n"},
        {"a line break before a formula", {{T("\n=1")}}, " =1\n"},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(TabSeparated(fall.block), fall.erwartet) << fall.name;
    }
}

// What a screen reader is told once the player pauses: each step of a case
// changes the watched texts (status line, then two results with their
// captions), and then says what is due.
TEST(TAnnouncer, sagt_was_sich_geaendert_hat_einmal) {
    struct Schritt {
        const char* status;
        const char* mit;
        const char* ohne;
        const char* gesagt;
    };
    struct Fall {
        const char* name;
        std::vector<Schritt> schritte;
    } const faelle[] = {
        {"nothing changed", {{"Rohstoffpreis?", "", "", ""}}},
        {"a route complete", {{"", "5.000", "6.667", "MIT 5.000, OHNE 6.667"}}},
        {"only one result changed",
         {{"", "5.000", "6.667", "MIT 5.000, OHNE 6.667"}, {"", "5.000", "7.000", "OHNE 7.000"}}},
        {"a bad price", {{"Fehler: Preis<0", "", "", "Fehler: Preis<0"}}},
        {"the same text again says nothing",
         {{"Fehler: Preis<0", "", "", "Fehler: Preis<0"}, {"Fehler: Preis<0", "", "", ""}}},
        {"back to what was said last",
         {{"", "5.000", "6.667", "MIT 5.000, OHNE 6.667"},
          {"", "", "", ""},
          {"", "5.000", "6.667", "MIT 5.000, OHNE 6.667"}}},
        {"status and results", {{"x", "1.000", "", "x, MIT 1.000"}}},
    };
    for (const Fall& fall : faelle) {
        TAnnouncer ansagen;
        const int status = ansagen.Watch("", "Rohstoffpreis?");
        const int mit = ansagen.Watch("MIT", "");
        const int ohne = ansagen.Watch("OHNE", "");
        for (const Schritt& schritt : fall.schritte) {
            ansagen.Changed(status, schritt.status);
            ansagen.Changed(mit, schritt.mit);
            ansagen.Changed(ohne, schritt.ohne);
            EXPECT_EQ(ansagen.Pending(), *schritt.gesagt != '\0') << fall.name;
            EXPECT_EQ(ansagen.Take(), schritt.gesagt) << fall.name;
            EXPECT_FALSE(ansagen.Pending()) << fall.name;
        }
    }
}

TEST(TAnnouncer, eine_Zeile_wie_sie_sich_liest) {
    EXPECT_EQ(TAnnouncer::Row({"Station A", "100", "5.000"}), "Station A, 100, 5.000");
    EXPECT_EQ(TAnnouncer::Row({"", "100"}), "100");  // no name
    EXPECT_EQ(TAnnouncer::Row({""}), "");
}

TEST(OneLine, macht_aus_jedem_Zeilenumbruch_ein_Leerzeichen) {
    struct Fall {
        const char* text;
        const char* erwartet;
    } const faelle[] = {
        {"", ""},
        {"Station A", "Station A"},
        {"Neue\nZeile", "Neue Zeile"},
        {"Neue\r\nZeile", "Neue Zeile"},
        {"Neue\rZeile\n", "Neue Zeile "},
        {"a\n\nb", "a  b"},
        {"a\u2028b\u2029c\u0085d", "a b c d"},
        {"a\tb", "a\tb"},  // a tab is no line break
        {"Ära\nÖde", "Ära Öde"},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(OneLine(fall.text), fall.erwartet) << fall.text;
    }
}

TEST(TGridTexts, braucht_eine_Spalte) {
    for (int spalten : {0, -1, -1000}) {
        EXPECT_THROW(TGridTexts(spalten, 2), std::invalid_argument) << spalten;
    }
    EXPECT_EQ(TGridTexts(1, 0).RowCount(), 1);  // the header row always stays
}

// The filled rows end at the last row with any text, wherever in the row it
// stands; the header row is none of them. A cell outside the grid, on any
// side, is none of its cells.
TEST(TGridTexts, die_gefuellten_Zeilen_enden_an_der_letzten_mit_Text) {
    const struct {
        std::vector<std::pair<int, int>> gefuellt;  // (column, row)
        int zeilen;
    } faelle[] = {
        {{}, 0},       {{{0, 0}}, 0}, {{{0, 1}}, 1},         {{{2, 1}}, 1},
        {{{2, 2}}, 2}, {{{0, 3}}, 3}, {{{1, 1}, {0, 2}}, 2},
    };
    for (const auto& fall : faelle) {
        TGridTexts texte(3, 5);
        for (const auto& [spalte, zeile] : fall.gefuellt) {
            texte.SetCell(spalte, zeile, "x");
        }
        EXPECT_EQ(texte.FilledRows(), fall.zeilen) << fall.gefuellt.size() << " cells";
    }
    const TGridTexts texte(3, 5);
    for (const auto& [spalte, zeile] :
         std::vector<std::pair<int, int>>{{-1, 1}, {0, -1}, {3, 1}, {0, 5}}) {
        EXPECT_THROW(texte.Cell(spalte, zeile), std::out_of_range) << spalte << "," << zeile;
    }
}

// Each resource that does not load is reported once, by its name: a font
// at once, a translation that is there but none when it is first needed.
TEST(Ressourcen, die_nicht_laden_werden_mit_ihrem_Namen_gemeldet) {
    std::vector<std::string> gemeldet;
    const TResourceFailure vorher =
        OnResourceFailure([&](std::string_view ressource) { gemeldet.emplace_back(ressource); });
    EXPECT_FALSE(AddFont("Liberation Sans", ":/gibt/es/nicht.ttf"));
    EXPECT_FALSE(AddFont("Liberation Sans", ":/test/keine_uebersetzung.qm"));  // there, but no font
    if (QFile::exists(":/schrift/LiberationSans-Regular.ttf")) {  // the font the program carries
        EXPECT_TRUE(AddFont("Liberation Sans", ":/schrift/LiberationSans-Regular.ttf"));
    }
    EXPECT_FALSE(InstallToolkitTranslation(":/gibt/es/nicht.qm"));
    EXPECT_TRUE(InstallToolkitTranslation(":/test/keine_uebersetzung.qm"));
    EXPECT_FALSE(InstallToolkitTranslation(":/test/keine_uebersetzung.qm"));  // installed already
    EXPECT_EQ(gemeldet,
              (std::vector<std::string>{":/gibt/es/nicht.ttf", ":/test/keine_uebersetzung.qm",
                                        ":/gibt/es/nicht.qm"}));
    UseToolkitTexts();
    UseToolkitTexts();
    EXPECT_EQ(gemeldet,
              (std::vector<std::string>{":/gibt/es/nicht.ttf", ":/test/keine_uebersetzung.qm",
                                        ":/gibt/es/nicht.qm", ":/test/keine_uebersetzung.qm"}));
    OnResourceFailure(vorher);
}

TEST(RunHandler, zeigt_eine_entkommene_Ausnahme_und_das_Programm_laeuft_weiter) {
    std::string gezeigt;
    bei_modalem_Fenster([] { RunHandler([] { throw std::runtime_error("Division durch Null"); }); },
                        [&](QWidget& box) {
                            if (auto* meldung = qobject_cast<QMessageBox*>(&box)) {
                                gezeigt = meldung->text().toStdString();
                                EXPECT_EQ(meldung->icon(), QMessageBox::Critical);
                            }
                            box.close();
                        });
    EXPECT_EQ(gezeigt, "Division durch Null");

    // Anything else is shown with the program's own word for it.
    bei_modalem_Fenster([] { RunHandler([] { throw 42; }); },
                        [&](QWidget& box) {
                            if (auto* meldung = qobject_cast<QMessageBox*>(&box)) {
                                gezeigt = meldung->text().toStdString();
                            }
                            box.close();
                        });
    EXPECT_EQ(gezeigt, "Unbekannter Fehler");

    bool lief = false;
    RunHandler([&] { lief = true; });
    EXPECT_TRUE(lief);
}

}  // namespace
