#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include "Text.h"

void ShowInformation(std::string_view caption, std::string_view text) {
    QWidget* parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Information, toQt(caption), toQt(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);

    // Qt would centre the box on its parent window; ours goes to the middle
    // of the screen the window is on.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        box.adjustSize();
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    box.exec();
}
