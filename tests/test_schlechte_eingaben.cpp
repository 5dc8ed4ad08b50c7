// What a player might paste or hammer into the window: the longest text a
// field takes, control characters, right-to-left text and emoji, and one field
// changed thousands of times.

#include <QLineEdit>
#include <QTimer>

#include "Fensterhilfe.h"
#include "modell/Referenz.h"

namespace {

class SchlechteEingaben : public FensterTest {
protected:
    // The window shows the rating of what its fields now hold.
    void zeigt_die_Bewertung() {
        const referenz::Bewertung r = referenz::Bewerten(
            f().Edit_LR_BP.Text(), f().Edit_Entfernung.Text(), f().Edit_Preis.Text());
        EXPECT_EQ(mit(), r.mit);
        EXPECT_EQ(ohne(), r.ohne);
        EXPECT_EQ(status(), r.status);
        EXPECT_EQ(hinzufuegen(), r.hinzufuegen);
    }
};

TEST_F(SchlechteEingaben, der_laengste_Text_den_ein_Feld_nimmt) {
    const auto hoechstlaenge =
        static_cast<std::size_t>(static_cast<QLineEdit*>(QtWidget(f().Edit_LR_BP))->maxLength());
    // More than the field takes: it keeps the first maxLength characters.
    einfuegen(f().Edit_LR_BP, std::string(hoechstlaenge + 5000, '9'));
    EXPECT_EQ(f().Edit_LR_BP.Text().size(), hoechstlaenge);
    EXPECT_EQ(status(), "Fehler: BP zu groß");
    EXPECT_FALSE(hinzufuegen());

    // Leading zeros of any length are no large number.
    f().Edit_LR_BP.SetText("1");
    f().Edit_Entfernung.SetText("0");
    einfuegen(f().Edit_Preis, std::string(hoechstlaenge - 3, '0') + "100");
    EXPECT_EQ(f().Edit_Preis.Text().size(), hoechstlaenge);
    EXPECT_EQ(mit(), "100.000");
    EXPECT_EQ(ohne(), "100.000");
    EXPECT_TRUE(hinzufuegen());
}

TEST_F(SchlechteEingaben, Steuerzeichen_in_den_Zahlenfeldern) {
    const char* const texte[] = {"1\t2",
                                 "\x01\x02"
                                 "5\x7f",
                                 "7\r\n8", "\x1b[31m9",
                                 "4\x0b"
                                 "5"};
    for (const char* text : texte) {
        einfuegen(f().Edit_LR_BP, text);
        einfuegen(f().Edit_Entfernung, text);
        einfuegen(f().Edit_Preis, text);
        SCOPED_TRACE(text);
        zeigt_die_Bewertung();
    }
}

TEST_F(SchlechteEingaben, rechts_nach_links_Emoji_und_Steuerzeichen_im_Namen) {
    const std::string namen[] = {
        "محطة الفضاء 7",  // Arabic, right to left
        "תחנה \xe2\x80\x8f"
        "A\xe2\x80\xae"
        "B",  // Hebrew with RLM and RLO marks
        "🚀 Station 👩‍🚀 \xf0\x9f\x87\xa9\xf0\x9f\x87\xaa",  // emoji, ZWJ sequence, a flag
        "Tab\there\x01"
        "und\x7f"
        "so",
    };
    f().Edit_LR_BP.SetText("10");
    f().Edit_Entfernung.SetText("5");
    f().Edit_Preis.SetText("100");
    int zeile = 1;
    for (const std::string& name : namen) {
        einfuegen(f().Edit_Zielname, name);
        const std::string gezeigt = f().Edit_Zielname.Text();
        EXPECT_FALSE(gezeigt.empty());
        taste(Qt::Key_Return);
        // The list holds the name exactly as the field held it.
        EXPECT_EQ(f().StringGrid1.Cell(0, zeile), gezeigt);
        EXPECT_EQ(f().StringGrid1.Cell(3, zeile), "5.000");
        ++zeile;
    }
    EXPECT_EQ(f().StringGrid1.RowCount(), zeile + 1);
    // The name never reaches the rating.
    EXPECT_EQ(status(), "");
    layout_abwarten();
    QtWidget(f())->grab();  // and the window still paints them
}

TEST_F(SchlechteEingaben, ein_Feld_tausende_Male_geaendert) {
    tippen(f().Edit_LR_BP, "12,5");
    tippen(f().Edit_Entfernung, "7");
    QtWidget(f().Edit_Preis)->setFocus();
    for (int i = 0; i < 5000; ++i) {
        QTest::keyClick(QtWidget(f().Edit_Preis), Qt::Key_4);
        if (i % 3 != 2) {
            QTest::keyClick(QtWidget(f().Edit_Preis), Qt::Key_Backspace);
        }
    }
    EXPECT_EQ(f().Edit_Preis.Text().size(), 1666u);
    EXPECT_EQ(status(), "Fehler: Preis zu groß");
    for (int i = 0; i < 1666; ++i) {
        QTest::keyClick(QtWidget(f().Edit_Preis), Qt::Key_Backspace);
    }
    tippen(f().Edit_Preis, "145,5");
    EXPECT_EQ(mit(), "5.491");
    EXPECT_EQ(ohne(), "7.462");
    // The event loop still turns: a queued call runs on the next pass.
    bool gelaufen = false;
    QTimer::singleShot(0, [&] { gelaufen = true; });
    QApplication::processEvents();
    EXPECT_TRUE(gelaufen);
}

}  // namespace
