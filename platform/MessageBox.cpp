#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include "Resources.h"
#include "Text.h"

namespace {

// Qt centres a box on its parent window; an information box goes to the
// middle of the screen, once it knows its final size.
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

template <typename Box>
void Show(QMessageBox::Icon icon, std::string_view caption, std::string_view text) {
    UseQtTexts();  // the box's buttons
    const QPointer<QWidget> owner = QApplication::activeWindow();
    auto* box = new Box(icon, toQt(caption), toQt(text), QMessageBox::Ok, owner);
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
    Show<TCenteredBox>(QMessageBox::Information, caption, text);
}

void ShowError(std::string_view caption, std::string_view text) {
    Show<QMessageBox>(QMessageBox::Critical, caption, text);
}
