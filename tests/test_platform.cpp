// The platform layer's promises, on a bare form of its own.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Announcer.h"
#include "Button.h"
#include "Edit.h"
#include "Event.h"
#include "Fensterhilfe.h"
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
    form.edit.SetText("a\nb");
    EXPECT_EQ(form.edit.Text(), "a b");
    EXPECT_EQ(form.aenderungen, 3);
    form.edit.SetText("a\nb");  // what it holds already, once it is one line
    EXPECT_EQ(form.aenderungen, 3);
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

// Each resource that does not load is reported once, by its name: a font
// at once, a translation that is there but none when it is first needed.
TEST(Ressourcen, die_nicht_laden_werden_mit_ihrem_Namen_gemeldet) {
    std::vector<std::string> gemeldet;
    const TResourceFailure vorher =
        OnResourceFailure([&](std::string_view ressource) { gemeldet.emplace_back(ressource); });
    EXPECT_FALSE(AddFont("Liberation Sans", ":/gibt/es/nicht.ttf"));
    EXPECT_FALSE(AddFont("Liberation Sans", ":/test/keine_uebersetzung.qm"));  // there, but no font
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
