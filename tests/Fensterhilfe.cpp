#include "Fensterhilfe.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

void FensterTest::route_eingeben(const Route& route, Weise weise) {
    TEdit* const felder[] = {&f().Edit_LR_BP, &f().Edit_Zielname, &f().Edit_Entfernung,
                             &f().Edit_Preis};
    const std::string* const texte[] = {&route.bp, &route.name, &route.entfernung, &route.preis};
    for (int i = 0; i < 4; ++i) {
        QLineEdit& feld = *QtWidget(*felder[i]);
        if (weise == Weise::getippt) {
            feld.setFocus();
            feld.selectAll();  // the first key replaces what was there
            if (texte[i]->empty() && !feld.text().isEmpty()) {
                QTest::keyClick(&feld, Qt::Key_Backspace);
            }
            QTest::keyClicks(&feld, QString::fromStdString(*texte[i]));
        } else {
            felder[i]->SetText(*texte[i]);
        }
    }
}

bool mit_verschachtelter_Schleife(const std::function<void()>& schritt) {
    // The tests run outside any event loop, and a step sends its events
    // straight to the widgets: a timer can fire while the step is still
    // running only in an event loop the step started.
    bool verschachtelt = false;
    QTimer wache;
    wache.setInterval(10);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        verschachtelt = true;
        if (QWidget* menue = QApplication::activePopupWidget()) {
            menue->close();
        } else if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        } else if (QWidget* ziel = QApplication::focusWidget()) {
            QTest::keyClick(ziel, Qt::Key_Escape);  // ends a drag
        }
    });
    wache.start();
    schritt();
    wache.stop();
    return verschachtelt;
}

void bei_modalem_Fenster(const std::function<void()>& oeffnen,
                         const std::function<void(QWidget&)>& schliessen) {
    EXPECT_FALSE(mit_verschachtelter_Schleife(oeffnen)) << "the box waited in a nested event loop";
    const QPointer<QWidget> box = QApplication::activeModalWidget();
    ASSERT_TRUE(box) << "no modal box was shown";
    ASSERT_TRUE(box->isVisible());
    schliessen(*box);
    if (box && box->isVisible()) {
        box->close();  // never leave a box open for the next step
    }
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is still open";
}
