#include "MessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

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
    auto* box = new TBox(icon, toQt(caption), toQt(text), owner, centred);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setTextFormat(Qt::PlainText);
    box->setEscapeButton(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    // Hand the keyboard back to the window the box came from, with the focus
    // where it was. X11 and window managers mostly do this anyway; not every
    // platform does (Qt's offscreen one leaves no window active).
    QObject::connect(box, &QDialog::finished, [owner] {
        if (owner) {
            owner->activateWindow();
        }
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
