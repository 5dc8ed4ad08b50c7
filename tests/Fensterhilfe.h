#pragma once

// A fresh main window for each test, made as the program makes it, shown and
// active, and helpers that read back what a player sees.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "Event.h"
#include "QtSeam.h"
#include "Texte.h"
#include "Velquistunit.h"

// Rectangles and points as a failed check shows them: left,top widthxheight.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << "," << p.y(); }

// Runs `schritt` and says whether it ran an event loop of its own (a box's
// exec, a menu's, a drag's), which the browser's page cannot run. Such a
// loop is ended from inside, so that the test goes on. The step must not
// process events itself (no waiting, no mouse move without a button held).
bool mit_verschachtelter_Schleife(const std::function<void()>& schritt);

// Runs `oeffnen`, which must come back at once with a modal box up, then
// `schliessen` on that box. Fails the test if no box came, if `oeffnen`
// waited for the box to close (a nested event loop), or if the box is still
// open after `schliessen`.
void bei_modalem_Fenster(const std::function<void()>& oeffnen,
                         const std::function<void(QWidget&)>& schliessen);

// Lets the widgets lay themselves out; Qt posts that work in several steps.
// Qt lays the list out on a zero timer, which the browser runs only when its
// event loop comes round: each round here waits for a timer of its own, due
// just after Qt's. (A zero single shot would be a posted event, which needs
// no round.)
inline void layout_abwarten() {
    for (int i = 0; i < 5; ++i) {
        QEventLoop runde;
        QTimer::singleShot(1, &runde, &QEventLoop::quit);
        runde.exec();
        QApplication::processEvents();
    }
}

class FensterTest : public testing::Test {
protected:
    void SetUp() override {
        fenster_ = std::make_unique<TFenster>();
        Fenster = fenster_.get();
        RunHandler(fenster_->OnCreate);
        fenster_->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(QtWidget(*fenster_)));
    }

    void TearDown() override { fenster_.reset(); }

    TFenster& f() { return *fenster_; }

    // One target's four inputs, in the tab order.
    struct Route {
        std::string bp, name, entfernung, preis;
    };
    enum class Weise {
        getippt,  // focus each field and type, as the player would
        gesetzt,  // set each text directly, as quick as it gets
    };
    // Enters the route into the fields, replacing what they held; each field
    // that changes re-rates the route.
    void route_eingeben(const Route& route, Weise weise);

    // Types into a field as the player would: focus it, then the keys.
    void tippen(TEdit& feld, const char* text) {
        QtWidget(feld)->setFocus();
        QTest::keyClicks(QtWidget(feld), QString::fromUtf8(text));
    }

    // Pastes into a field as the player would: focus it, then Ctrl+V.
    static void einfuegen(TEdit& feld, const std::string& text) {
        QtWidget(feld)->setFocus();
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        QTest::keyClick(QtWidget(feld), Qt::Key_V, Qt::ControlModifier);
    }

    // Presses a key where the focus is now, as the player would.
    static void taste(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* ziel = QApplication::focusWidget();
        ASSERT_NE(ziel, nullptr) << "no control has the focus";
        QTest::keyClick(ziel, key, modifiers);
    }

    std::string status() { return f().Statuszeile.SimpleText(); }
    std::string mit() { return f().Label_Effizienz_MIT_Zurueckfliegen.Caption(); }
    std::string ohne() { return f().Label_Effizienz_OHNE_Zurueckfliegen.Caption(); }
    bool hinzufuegen() { return f().Button_Hinzufuegen.Enabled(); }

    static bool hat_fokus(const QWidget* widget) { return QApplication::focusWidget() == widget; }

private:
    std::unique_ptr<TFenster> fenster_;
};
