#include "MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "Resources.h"
#include "Text.h"

namespace {

// Qt centres a box on its parent window; an information box goes to the
// middle of the screen, once it knows its final size. Tab and Shift+Tab stay
// among the box's own buttons, or do nothing: in the browser a key the box
// leaves alone moves the page's focus out of the window.
class TBox : public QMessageBox {
public:
    TBox(Icon icon, const QString& caption, const QString& text, QWidget* owner, bool centred)
        : QMessageBox(icon, caption, text, QMessageBox::Ok, owner), centred_(centred) {}

    // Lets go of the native window of a closed box.
    void DropWindow() { destroy(); }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = this->screen(); screen && centred_) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
            focusNextPrevChild(event->key() == Qt::Key_Tab &&
                               !(event->modifiers() & Qt::ShiftModifier));
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    bool centred_;
};

void Show(QMessageBox::Icon icon, std::string_view caption, std::string_view text, bool centred) {
    UseToolkitTexts();  // the box's buttons
    const QPointer<QWidget> owner = QApplication::activeWindow();
    // A closed box is kept until the next one opens (or its window goes): a
    // screen reader may still hold the button it was on when it handles the
    // key that closed it, and Orca 48 (on Qt 6.8), finding no way from a
    // button of a deleted box up to the program, takes the focus for lost in
    // the box and does not say the window the keyboard came back to.
    static QPointer<QMessageBox> closed;
    if (closed && !closed->isVisible()) {
        delete closed.data();
    }
    auto* box = new TBox(icon, toQt(caption), toQt(text), owner, centred);
    closed = box;
    box->setWindowModality(Qt::ApplicationModal);
    box->setTextFormat(Qt::PlainText);
    box->setEscapeButton(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    // Hand the keyboard back to the window the box came from, with the focus
    // where it was. X11 and window managers mostly do this anyway; not every
    // platform does (Qt's offscreen one leaves no window active).
    QObject::connect(box, &QDialog::finished, box, [owner, box] {
        if (owner) {
            owner->activateWindow();
        }
        // Without its native window it is none of the program's windows any
        // more, for a reader either; once the key that closed it is handled.
        QTimer::singleShot(0, box, [box] { box->DropWindow(); });
    });
    box->show();
}

}  // namespace

void ShowInformation(std::string_view caption, std::string_view text) {
    Show(QMessageBox::Information, caption, text, true);
}

void ShowError(std::string_view caption, std::string_view text) {
    Show(QMessageBox::Critical, caption, text, false);
}
