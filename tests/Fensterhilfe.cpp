#include "Fensterhilfe.h"

#include <QLineEdit>
#include <QTimer>

void FensterTest::route_eingeben(const Route& route, Weise weise) {
    TEdit* const felder[] = {&f().Edit_LR_BP, &f().Edit_Zielname, &f().Edit_Entfernung,
                             &f().Edit_Preis};
    const std::string* const texte[] = {&route.bp, &route.name, &route.entfernung, &route.preis};
    for (int i = 0; i < 4; ++i) {
        QLineEdit& feld = *felder[i]->widget();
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

void bei_modalem_Fenster(const std::function<void()>& oeffnen,
                         const std::function<void(QWidget&)>& schliessen) {
    bool gesehen = false;
    QTimer wache;
    wache.setInterval(10);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            wache.stop();
            gesehen = true;
            schliessen(*box);
            if (box->isVisible()) {
                box->close();  // never leave a test hanging in exec
            }
        }
    });
    wache.start();
    oeffnen();
    wache.stop();
    EXPECT_TRUE(gesehen) << "no modal box was shown";
}
