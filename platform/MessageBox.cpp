#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include "Resources.h"
#include "Text.h"

namespace {

// Qt centres a box on its parent window; ours goes to the middle of the
// screen, once the box knows its final size.
class TCenteredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

}  // namespace

void ShowInformation(std::string_view caption, std::string_view text) {
    UseQtTexts();  // the box's buttons
    const QPointer<QWidget> owner = QApplication::activeWindow();
    TCenteredBox box(QMessageBox::Information, toQt(caption), toQt(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // Hand the keyboard back to the window the box came from, with the focus
    // where it was. X11 and window managers mostly do this anyway; not every
    // platform does (Qt's offscreen one leaves no window active).
    if (owner) {
        owner->activateWindow();
    }
}
