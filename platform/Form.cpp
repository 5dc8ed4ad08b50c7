#include "Form.h"

#include <QKeyEvent>

#include "Text.h"

TFormWindow::TFormWindow(TForm& form)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      form_(form) {}

void TFormWindow::keyPressEvent(QKeyEvent* event) {
    constexpr auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((event->modifiers() & held) == Qt::NoModifier) {
        QPushButton* target = nullptr;
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                target = form_.defaultButton_;
                break;
            case Qt::Key_Escape:
                target = form_.cancelButton_;
                break;
            default:
                break;
        }
        if (target) {
            target->click();  // does nothing while the button is disabled
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

TForm::TForm() : window_(std::make_unique<TFormWindow>(*this)) {}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) { window_->setWindowTitle(toQt(caption)); }

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight) {
    window_->setFixedSize(clientWidth, clientHeight);
    window_->move(left, top);
}

void TForm::SetFont(const QStringList& families, int pixels) {
    QFont font = window_->font();
    font.setFamilies(families);
    font.setPixelSize(pixels);
    window_->setFont(font);
}

void TForm::Show() {
    window_->show();
    window_->raise();
    window_->activateWindow();
}
