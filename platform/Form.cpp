#include "Form.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include "Placement.h"
#include "Resources.h"
#include "Text.h"

TFormWindow::TFormWindow(TForm& form)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),  // Windows: a thin, fixed frame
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

TForm::TForm(const QStringList& fontFamilies, int fontPixels) : TForm() {
    SetFont(fontFamilies, fontPixels);
}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) { window_->setWindowTitle(toQt(caption)); }

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight) {
    window_->setFixedSize(clientWidth, clientHeight);
    position_ = {left, top};
}

void TForm::SetFont(const QStringList& families, int pixels) {
    QFont font = window_->font();
    // The one family found, not the list: Qt would look up the missing ones
    // with fontconfig and ask it for fallbacks to each at the first text.
    const QString installed = InstalledFontFamily(families);
    font.setFamilies(installed.isEmpty() ? families : QStringList{installed});
    font.setPixelSize(pixels);
    // Widths as the font was designed, not as this machine's hinting settings
    // round them: the layout is drawn to the pixel and must hold everywhere.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    window_->setFont(font);
}

void TForm::Show() {
    QWidget& window = *window_;
    // The browser activates a native window as soon as it exists, before it
    // is visible, and Qt then moves the focus on from the control that has
    // it; it goes back there once the window shows.
    const QPointer<QWidget> focus = window.focusWidget();
    window.winId();  // the native window, so that the platform can tell its frame
    QMargins frame = window.windowHandle()->frameMargins();
    if (frame.isNull()) {
        frame = kTypicalFrame;
    }
    const QRect wanted(position_, window.size().grownBy(frame));
    const QRect area = AvailableArea(position_);
    if (area.isEmpty() || FitFrame(wanted, area) == position_) {
        window.move(position_);
    } else {
        KeepOnScreen(window, position_);
    }
    FollowScreen(window);
    // Not show(): where the platform shows every window full screen (the
    // browser), this one keeps the size and place it was designed with.
    window.showNormal();
    window.raise();
    window.activateWindow();
    if (focus && window.focusWidget() != focus) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}
