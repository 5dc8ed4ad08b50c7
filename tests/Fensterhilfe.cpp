#include "Fensterhilfe.h"

#include <QTimer>

const std::string FensterTest::kBP = "BPs zum Füllen des Laderaums?        ";
const std::string FensterTest::kEntfernung = "Entfernung zum Ziel?        ";
const std::string FensterTest::kPreis = "Rohstoffpreis?";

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
