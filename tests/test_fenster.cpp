// The main window at start and while the player types a route.

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <iterator>

#include "Fensterhilfe.h"
#include "Resources.h"

namespace {

using Start = FensterTest;

TEST_F(Start, zeigt_leere_Felder_und_fragt_nach_allen_drei_Werten) {
    EXPECT_EQ(QtWidget(f())->windowTitle(), "Velquist");
    EXPECT_EQ(QGuiApplication::applicationName(), "Velquist");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Velquist");  // titles error boxes too
    EXPECT_EQ(QGuiApplication::applicationVersion(), VELQUIST_PROJECT_VERSION);
    EXPECT_EQ(QtWidget(f())->size(), QSize(679, 418));
    EXPECT_EQ(QtWidget(f())->minimumSize(), QtWidget(f())->maximumSize());  // not resizable
    EXPECT_FALSE(QtWidget(f())->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(QtWidget(f())->windowFlags() & Qt::WindowMaximizeButtonHint);

    for (TEdit* feld :
         {&f().Edit_LR_BP, &f().Edit_Zielname, &f().Edit_Entfernung, &f().Edit_Preis}) {
        EXPECT_EQ(feld->Text(), "");
    }
    EXPECT_TRUE(hat_fokus(QtWidget(f().Edit_LR_BP)));
    EXPECT_EQ(mit(), "");
    EXPECT_EQ(ohne(), "");
    EXPECT_FALSE(hinzufuegen());
    EXPECT_EQ(status(), kBP + kEntfernung + kPreis);

    EXPECT_EQ(f().StringGrid1.RowCount(), 2);
    for (int spalte = 0; spalte < 5; ++spalte) {
        EXPECT_EQ(f().StringGrid1.Cell(spalte, 0), kKopfzeile[spalte]);
        EXPECT_EQ(f().StringGrid1.Cell(spalte, 1), "");
    }
}

TEST_F(Start, hat_alle_Beschriftungen_und_Hinweise) {
    EXPECT_EQ(f().Label1.Caption(), "Zum Füllen des Laderaums benötigte BP");
    EXPECT_EQ(f().Label2.Caption(), "Name des Ziels");
    EXPECT_EQ(f().Label3.Caption(), "Entfernung");
    EXPECT_EQ(f().Label4.Caption(), "Gezahlter Preis");
    EXPECT_EQ(f().Label5.Caption(), "Effizienz MIT Zurückfliegen");
    EXPECT_EQ(f().Label6.Caption(), "Effizienz OHNE Zurückfliegen");
    EXPECT_EQ(QtWidget(f().Button_Hilfe)->text(), "?");
    EXPECT_EQ(QtWidget(f().Button_Hinzufuegen)->text(), "Hinzufügen");
    EXPECT_EQ(QtWidget(f().Button_zuruecksetzen)->text(), "Werte zurücksetzen");
    EXPECT_EQ(QtWidget(f().Button_Hilfe)->toolTip(), "Hilfe");
    EXPECT_EQ(QtWidget(f().Edit_Zielname)->toolTip(), "(optional)");
    EXPECT_EQ(QtWidget(f().Button_Hinzufuegen)->toolTip(), "");  // its hint is never shown
}

// The window takes the first of its fonts that the system has: the one of
// Windows where it is there, else Liberation Sans (the system's, or the copy
// the program carries). ctest runs this on a system with both as well.
TEST_F(Start, nimmt_die_erste_seiner_Schriften_die_das_System_hat) {
    const QString soll =
        QFontDatabase::families().contains("Microsoft Sans Serif", Qt::CaseInsensitive)
            ? "Microsoft Sans Serif"
            : "Liberation Sans";
    const QWidget* const steuerelemente[] = {QtWidget(f()), QtWidget(f().Label1),
                                             QtWidget(f().Edit_LR_BP),
                                             QtWidget(f().Button_Hinzufuegen)};
    for (const QWidget* w : steuerelemente) {
        EXPECT_EQ(QFontInfo(w->font()).family(), soll) << w->objectName().toStdString();
    }
}

// Every control where the window was drawn, in the window's logical pixels
// (the font keeps the design's text height, so nothing is scaled). Labels
// size themselves to their text from their left edge; the two results grow
// rightwards from 496, here at their widest. No two controls overlap.
TEST_F(Start, jedes_Steuerelement_liegt_an_seinem_Platz_und_keins_ueberdeckt_ein_anderes) {
    route_eingeben({"0,01", "", "0", "21474836,47"}, Weise::gesetzt);
    ASSERT_EQ(mit(), "2147483647.000");
    ASSERT_EQ(ohne(), "2147483647.000");
    constexpr int eigene = -1;  // a label's width, that of its text
    const struct Platz {
        QWidget* widget;
        QRect rechteck;
    } plaetze[] = {
        {QtWidget(f().Label1), {16, 16, eigene, 13}},
        {QtWidget(f().Edit_LR_BP), {224, 16, 41, 21}},
        {QtWidget(f().Button_Hilfe), {280, 16, 25, 25}},
        {QtWidget(f().Label2), {16, 48, eigene, 13}},
        {QtWidget(f().Edit_Zielname), {128, 48, 169, 21}},
        {QtWidget(f().Label3), {16, 72, eigene, 13}},
        {QtWidget(f().Edit_Entfernung), {128, 72, 169, 21}},
        {QtWidget(f().Label4), {16, 96, eigene, 13}},
        {QtWidget(f().Edit_Preis), {128, 96, 169, 21}},
        {QtWidget(f().Label5), {320, 56, eigene, 13}},
        {QtWidget(f().Label_Effizienz_MIT_Zurueckfliegen), {496, 56, eigene, 13}},
        {QtWidget(f().Label6), {320, 88, eigene, 13}},
        {QtWidget(f().Label_Effizienz_OHNE_Zurueckfliegen), {496, 88, eigene, 13}},
        {QtWidget(f().Button_Hinzufuegen), {8, 136, 273, 25}},
        {QtWidget(f().Button_zuruecksetzen), {304, 136, 273, 25}},
        {QtWidget(f().StringGrid1), {8, 176, 665, 217}},
        {QtWidget(f().Statuszeile), {0, 397, 679, 21}},
    };
    const QRect fenster = QtWidget(f())->rect();
    for (const Platz& platz : plaetze) {
        const std::string name = platz.widget->objectName().toStdString();
        const QRect ist = platz.widget->geometry();
        QRect soll = platz.rechteck;
        if (soll.width() == eigene) {
            EXPECT_GT(ist.width(), 0) << name;
            soll.setWidth(ist.width());
        }
        EXPECT_EQ(ist, soll) << name;
        EXPECT_TRUE(fenster.contains(ist)) << name << " lies outside the window";
    }
    for (const Platz& a : plaetze) {
        for (const Platz* b = &a + 1; b != std::end(plaetze); ++b) {
            EXPECT_FALSE(a.widget->geometry().intersects(b->widget->geometry()))
                << a.widget->objectName().toStdString() << " overlaps "
                << b->widget->objectName().toStdString();
        }
    }
}

// An on-screen keyboard or input method offers digits and separators for
// the three number fields, its letters for the name.
TEST_F(Start, die_Zahlenfelder_verlangen_Ziffern_von_der_Bildschirmtastatur) {
    const struct {
        TEdit* feld;
        bool zahl;
    } felder[] = {
        {&f().Edit_LR_BP, true},
        {&f().Edit_Zielname, false},
        {&f().Edit_Entfernung, true},
        {&f().Edit_Preis, true},
    };
    for (const auto& [feld, zahl] : felder) {
        QLineEdit& w = *QtWidget(*feld);
        w.setFocus();
        const auto hinweise = Qt::InputMethodHints(w.inputMethodQuery(Qt::ImHints).toInt());
        EXPECT_EQ(hinweise.testFlag(Qt::ImhFormattedNumbersOnly), zahl)
            << w.objectName().toStdString();
    }
}

// Add looks like the button that Enter presses, and a screen reader says
// so; no other button does, whether Add is enabled or not.
TEST_F(Start, Hinzufuegen_sieht_aus_wie_der_Knopf_den_Enter_drueckt) {
    for (const bool bewertet : {false, true}) {
        if (bewertet) {
            route_eingeben({"10", "", "5", "100"}, Weise::gesetzt);
        }
        ASSERT_EQ(hinzufuegen(), bewertet);
        for (TButton* knopf :
             {&f().Button_Hinzufuegen, &f().Button_zuruecksetzen, &f().Button_Hilfe}) {
            QPushButton& w = *QtWidget(*knopf);
            const bool soll = knopf == &f().Button_Hinzufuegen;
            EXPECT_EQ(w.isDefault(), soll) << w.objectName().toStdString();
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&w);
            ASSERT_NE(zugang, nullptr);
            EXPECT_EQ(bool(zugang->state().defaultButton), soll) << w.objectName().toStdString();
        }
    }
}

// Each caption must fit before the control to its right, at the font the
// window really uses, and each button's text inside the button.
TEST_F(Start, kein_Text_ist_abgeschnitten_oder_ueberlappt) {
    struct Nachbar {
        TLabel* label;
        int rechts_frei_bis;
    };
    const Nachbar paare[] = {
        {&f().Label1, QtWidget(f().Edit_LR_BP)->x()},
        {&f().Label2, QtWidget(f().Edit_Zielname)->x()},
        {&f().Label3, QtWidget(f().Edit_Entfernung)->x()},
        {&f().Label4, QtWidget(f().Edit_Preis)->x()},
        {&f().Label5, QtWidget(f().Label_Effizienz_MIT_Zurueckfliegen)->x()},
        {&f().Label6, QtWidget(f().Label_Effizienz_OHNE_Zurueckfliegen)->x()},
    };
    for (const Nachbar& n : paare) {
        const QWidget& w = *QtWidget(*n.label);
        EXPECT_GE(w.width(), w.sizeHint().width()) << n.label->Caption();
        EXPECT_LT(w.x() + w.sizeHint().width(), n.rechts_frei_bis) << n.label->Caption();
        EXPECT_GE(w.height(), w.fontMetrics().height()) << n.label->Caption();
    }
    for (TButton* knopf : {&f().Button_Hilfe, &f().Button_Hinzufuegen, &f().Button_zuruecksetzen}) {
        const QWidget& w = *QtWidget(*knopf);
        EXPECT_LE(w.fontMetrics().horizontalAdvance(QtWidget(*knopf)->text()), w.width());
    }
    // The largest possible result still fits inside the window.
    route_eingeben({"0,01", "", "0", "21474836,47"}, Weise::getippt);
    ASSERT_EQ(mit(), "2147483647.000");
    const QWidget& ergebnis = *QtWidget(f().Label_Effizienz_MIT_Zurueckfliegen);
    EXPECT_LE(ergebnis.x() + ergebnis.width(), QtWidget(f())->width());

    // Five 128-wide columns fit the grid without a horizontal scroll bar.
    const QTableView& grid = *QtWidget(f().StringGrid1);
    EXPECT_LE(5 * grid.horizontalHeader()->defaultSectionSize(), grid.viewport()->width());
    // Every header text fits inside its column's margins, where the style
    // draws it.
    const QHeaderView& kopf = *grid.horizontalHeader();
    const int rand = kopf.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &kopf);
    for (int spalte = 0; spalte < 5; ++spalte) {
        const QString text = QString::fromStdString(f().StringGrid1.Cell(spalte, 0));
        EXPECT_LE(kopf.fontMetrics().horizontalAdvance(text), kopf.sectionSize(spalte) - 2 * rand)
            << text.toStdString();
    }
}

using Eingabe = FensterTest;

TEST_F(Eingabe, jeder_Tastendruck_bewertet_die_Route_neu) {
    tippen(f().Edit_LR_BP, "1");
    EXPECT_EQ(status(), kEntfernung + kPreis);
    tippen(f().Edit_LR_BP, "0");
    tippen(f().Edit_Entfernung, "5");
    EXPECT_EQ(status(), kPreis);
    EXPECT_FALSE(hinzufuegen());

    tippen(f().Edit_Preis, "100");
    EXPECT_EQ(mit(), "5.000");
    EXPECT_EQ(ohne(), "6.667");
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(hinzufuegen());

    // Deleting the last digit of the price leaves the route incomplete again.
    QtWidget(f().Edit_Preis)->setFocus();
    QTest::keyClick(QtWidget(f().Edit_Preis), Qt::Key_End);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QtWidget(f().Edit_Preis), Qt::Key_Backspace);
    }
    EXPECT_EQ(mit(), "");
    EXPECT_EQ(ohne(), "");
    EXPECT_EQ(status(), kPreis);
    EXPECT_FALSE(hinzufuegen());
}

TEST_F(Eingabe, ein_Fehler_leert_die_Ergebnisse_und_sperrt_Hinzufuegen) {
    route_eingeben({"10", "", "5", "100"}, Weise::getippt);
    ASSERT_TRUE(hinzufuegen());

    f().Edit_Preis.SetText("-100");
    EXPECT_EQ(status(), "Fehler: Preis<0");
    EXPECT_EQ(mit(), "");
    EXPECT_EQ(ohne(), "");
    EXPECT_FALSE(hinzufuegen());

    f().Edit_Preis.SetText("");
    tippen(f().Edit_Entfernung, "99999999999");
    EXPECT_EQ(status(), "Fehler: Entfernung zu groß");
    EXPECT_FALSE(hinzufuegen());
}

TEST_F(Eingabe, der_Zielname_bewertet_nichts) {
    // A marker in the status line survives only if no evaluation runs.
    f().Statuszeile.SetSimpleText("Marke");
    tippen(f().Edit_Zielname, "Station A");
    f().Edit_Zielname.SetText("");
    EXPECT_EQ(status(), "Marke");

    // A number field does re-rate and replaces the marker.
    tippen(f().Edit_LR_BP, "1");
    EXPECT_EQ(status(), kEntfernung + kPreis);
}

TEST_F(Eingabe, ein_unveraenderter_Text_bewertet_nichts) {
    tippen(f().Edit_LR_BP, "10");
    f().Statuszeile.SetSimpleText("Marke");
    f().Edit_LR_BP.SetText("10");
    EXPECT_EQ(status(), "Marke");
}

}  // namespace

namespace {

// ctest runs these on screens of several sizes and scales (tests/CMakeLists.txt).
using Bildschirm = FensterTest;

// Along each side the frame lies inside the area where it is not longer than
// the area, otherwise it starts at the area's start, so the title bar shows.
void liegt_im_Bereich(const QRect& rahmen, const QRect& bereich) {
    SCOPED_TRACE("frame " + testing::PrintToString(rahmen) + ", area " +
                 testing::PrintToString(bereich));
    if (rahmen.width() <= bereich.width()) {
        EXPECT_GE(rahmen.left(), bereich.left());
        EXPECT_LE(rahmen.right(), bereich.right());
    } else {
        EXPECT_EQ(rahmen.left(), bereich.left());
    }
    if (rahmen.height() <= bereich.height()) {
        EXPECT_GE(rahmen.top(), bereich.top());
        EXPECT_LE(rahmen.bottom(), bereich.bottom());
    } else {
        EXPECT_EQ(rahmen.top(), bereich.top());
    }
}

TEST_F(Bildschirm, der_ganze_Rahmen_liegt_im_verfuegbaren_Bereich) {
    layout_abwarten();
    const QRect rahmen = QtWidget(f())->frameGeometry();
    const QRect bereich = QtWidget(f())->screen()->availableGeometry();
    const QRect entworfen(QPoint(205, 165), rahmen.size());
    if (bereich.contains(entworfen)) {
        EXPECT_EQ(rahmen, entworfen) << "the design position fits and is kept";
        return;
    }
    liegt_im_Bereich(rahmen, bereich);
}

// The available area shrinks while the window is open (a panel appears along
// the left and the top, the resolution drops) and now starts 40 pixels into
// the frame: the window moves back inside, as little as it must, which puts
// its frame at the area's new top-left corner.
TEST_F(Bildschirm, ein_kleinerer_Bereich_schiebt_das_Fenster_zurueck) {
    layout_abwarten();
    QWidget& fenster = *QtWidget(f());
    const QRect vorher = fenster.frameGeometry();
    const QRect bereich = fenster.screen()->availableGeometry();
    const QRect kleiner(vorher.topLeft() + QPoint(40, 40), bereich.bottomRight());
    ASSERT_TRUE(bereich.contains(kleiner)) << testing::PrintToString(vorher);
    // What the window system tells Qt, and Qt the screen's watchers; Qt's
    // own way to change an offscreen screen is not public.
    emit fenster.screen()->availableGeometryChanged(kleiner);
    layout_abwarten();
    EXPECT_EQ(fenster.frameGeometry(), QRect(kleiner.topLeft(), vorher.size()))
        << "the frame was at " << testing::PrintToString(vorher) << ", the area is now "
        << testing::PrintToString(kleiner);
}

using Deutsch = FensterTest;

// Qt's own texts are German too: the menu every edit field opens.
TEST_F(Deutsch, das_Kontextmenue_der_Felder_spricht_Deutsch) {
    tippen(f().Edit_Zielname, "Station A");
    QWidget& feld = *QtWidget(f().Edit_Zielname);
    QContextMenuEvent rechtsklick(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  feld.mapToGlobal(QPoint(5, 5)));
    EXPECT_FALSE(
        mit_verschachtelter_Schleife([&] { QApplication::sendEvent(&feld, &rechtsklick); }));
    QWidget* menue = QApplication::activePopupWidget();
    ASSERT_NE(menue, nullptr) << "no menu opened";
    QStringList eintraege;
    for (const QAction* eintrag : menue->actions()) {
        if (!eintrag->isSeparator()) {
            eintraege << eintrag->text().remove('&').section('\t', 0, 0);
        }
    }
    menue->close();
    EXPECT_EQ(eintraege, QStringList({"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
                                      "Einfügen", "Löschen", "Alles auswählen"}));
}

// Whether another test ran before this one in this process.
bool ein_Test_lief_vorher() {
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int i = 0; i < tests.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *tests.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo* test = suite.GetTestInfo(j);
            if (test != tests.current_test_info() && test->result()->start_timestamp() != 0) {
                return true;
            }
        }
    }
    return false;
}

// Qt's texts are loaded for the first menu, not at the start; the list's menu
// opened by its key (no context-menu event on the way) has them too.
TEST_F(Deutsch, Qts_Texte_kommen_mit_dem_ersten_Menue) {
    const auto kopieren = [] {
        return QCoreApplication::translate("QLineEdit", "&Copy").toStdString();
    };
    if (kopieren() != "&Copy") {
        // Alone in its process, as ctest runs each test, only the program
        // itself can have loaded them, before any menu: the fault this test
        // is for, not a reason to skip it.
        ASSERT_TRUE(ein_Test_lief_vorher()) << "Qt's texts were loaded before any menu opened";
        GTEST_SKIP() << "an earlier test in this process loaded Qt's texts";
    }
    route_eingeben({"10", "Station A", "5", "100"}, Weise::getippt);
    f().Button_Hinzufuegen.Click();
    EXPECT_EQ(kopieren(), "&Copy") << "loaded before any menu";

    QtWidget(f().StringGrid1)->setFocus();
    taste(Qt::Key_Menu);
    QWidget* menue = QApplication::activePopupWidget();
    ASSERT_NE(menue, nullptr) << "no menu opened";
    ASSERT_FALSE(menue->actions().isEmpty());
    EXPECT_EQ(menue->actions().first()->shortcut().toString(QKeySequence::NativeText).toStdString(),
              "Strg+C");
    menue->close();
    EXPECT_EQ(kopieren(), "&Kopieren");
}

// A screen reader reads Qt's own texts out too: they are loaded as soon as
// one starts listening, before any menu.
TEST_F(Deutsch, Qts_Texte_kommen_wenn_ein_Bildschirmleser_zuhoert) {
    const auto kopieren = [] {
        return QCoreApplication::translate("QLineEdit", "&Copy").toStdString();
    };
    if (kopieren() != "&Copy" || QAccessible::isActive()) {
        ASSERT_TRUE(ein_Test_lief_vorher()) << "Qt's texts were loaded before any reader listened";
        GTEST_SKIP() << "an earlier test in this process loaded Qt's texts or started a reader";
    }
    QAccessible::setActive(true);
    EXPECT_EQ(kopieren(), "&Kopieren");
    QAccessible::setActive(false);
}

// The program says in one line on stderr which of its resources it could not
// load, and goes on.
TEST(Einrichtung, eine_Ressource_die_nicht_laedt_steht_in_einer_Zeile_auf_stderr) {
#if GTEST_HAS_STREAM_REDIRECTION
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AddFont("Liberation Sans", ":/gibt/es/nicht.ttf"));
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Velquist: the resource :/gibt/es/nicht.ttf could not be loaded; going on without it\n");
#else
    GTEST_SKIP() << "GoogleTest cannot capture stderr here";
#endif
}

}  // namespace
