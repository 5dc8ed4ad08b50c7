#include "Form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include "Accessibility.h"
#include "Button.h"
#include "Native.h"

#include "Placement.h"
#include "Resources.h"
#include "StatusBar.h"
#include "Text.h"

TFormWindow::TFormWindow(TForm& form)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),  // Windows: a thin, fixed frame
      form_(form) {}

void TFormWindow::keyPressEvent(QKeyEvent* event) {
    constexpr auto held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if ((event->modifiers() & held) == Qt::NoModifier) {
        TButton* target = nullptr;
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                target = form_.DefaultButton();
                break;
            case Qt::Key_Escape:
                target = form_.CancelButton();
                break;
            default:
                break;
        }
        if (target) {
            if (!target->Enabled() && target == form_.DefaultButton()) {
                form_.EnterRefused();
            }
            target->Click();  // does nothing while the button is disabled
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TFormWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        form_.Announcements().Pending()) {
        form_.AnnouncementsChanged();
    }
    QWidget::changeEvent(event);
}

namespace {

// Set as the player pauses, not at every keystroke; a reader reads the
// description anew as a control gets the keyboard, where it is wanted.
// Returns whether a reader was told the new description of the control with
// the keyboard by the change itself. Qt 6.8's bridge hands the change on with
// its text, and Orca 48 speaks it for the control it is on; Qt 6.4's hands on
// the control instead, and Orca 43 logs an error and says nothing.
bool Describe(TForm& form) {
    bool told = false;
    for (const TControl* control : form.DescribedByAnnouncements()) {
        const QWidget& widget = *control->Native().widget;
        const QString before = widget.accessibleDescription();
        control->AccountChanged();
        told |= widget.hasFocus() && !widget.accessibleDescription().isEmpty() &&
                widget.accessibleDescription() != before;
    }
    return told && QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
}

}  // namespace

void TNativeFormDeleter::operator()(TNativeForm* native) const { delete native; }

TForm::TForm() : native_(new TNativeForm(*this)) {
    InstallAccessibility();
    QTimer& pause = native_->pause;
    pause.setSingleShot(true);
    pause.setInterval(static_cast<int>(TAnnouncer::kPause));
    QObject::connect(&pause, &QTimer::timeout, &native_->window, [this] {
        // Said to the window in use: the player hears it once the window is
        // theirs again (TFormWindow::changeEvent).
        if (!native_->window.isActiveWindow()) {
            return;
        }
        const bool described = Describe(*this);
        const std::string due = announcements_.Take();
        if (due.empty()) {
            return;
        }
        // Said once: where the description of the control with the keyboard
        // said it all, not announced as well.
        if (described && announcements_.Captioned().find(due) != std::string::npos) {
            if (native_->told) {
                native_->told(due);
            }
            return;
        }
        Announce(due);
    });
}

void TForm::AnnouncementsChanged() {
    native_->pause.start();
    if (announcements_.Captioned().empty()) {
        Describe(*this);  // what no longer shows is not read from the fields either
    }
}

void TForm::Announce(std::string_view text) {
    if (native_->told) {
        native_->told(std::string(text));
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&native_->window, toQt(text));
    QAccessible::updateAccessibility(&event);
#else
    // Qt 6.4's bridge has no announcements to hand on; a notice in the status
    // bar stands in for them.
    TNativeForm& n = *native_;
    if (!n.notice) {
        QWidget* parent = &n.window;
        if (statusBar_) {
            parent = statusBar_->Native().widget->findChild<TStatusText*>();
        }
        n.notice = new TNotice(parent);
    }
    n.notice->Say(toQt(text));
#endif
}

TForm::TForm(const std::vector<std::string>& fontFamilies, int fontPixels) : TForm() {
    SetFont(fontFamilies, fontPixels);
}

TForm::~TForm() = default;

void TForm::SetCaption(std::string_view caption) { native_->window.setWindowTitle(toQt(caption)); }

// The window manager draws the close box and names it.
void TForm::SetCloseHint(std::string_view /*hint*/) {}

void TForm::SetName(std::string_view name) { native_->window.setObjectName(toQt(name)); }

void TForm::SetBounds(int left, int top, int clientWidth, int clientHeight) {
    native_->window.setFixedSize(clientWidth, clientHeight);
    native_->position = {left, top};
}

void TForm::SetFont(const std::vector<std::string>& families, int pixels) {
    QWidget& window = native_->window;
    QFont font = window.font();
    // The one family found, not the list: Qt would look up the missing ones
    // with fontconfig and ask it for fallbacks to each at the first text.
    const std::string installed = InstalledFontFamily(families);
    QStringList chosen;
    if (installed.empty()) {
        for (const std::string& family : families) {
            chosen << toQt(family);
        }
    } else {
        chosen << toQt(installed);
    }
    font.setFamilies(chosen);
    font.setPixelSize(pixels);
    // Widths as the font was designed, not as this machine's hinting settings
    // round them: the layout is drawn to the pixel and must hold everywhere.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    window.setFont(font);
}

void TForm::SetActiveControl(const TControl& control) {
    control.Native().widget->setFocus(Qt::OtherFocusReason);
}

void TForm::SetTabOrder(std::initializer_list<const TControl*> controls) {
    const TControl* before = nullptr;
    for (const TControl* control : controls) {
        if (before) {
            QWidget::setTabOrder(before->Native().widget.get(), control->Native().widget.get());
        }
        before = control;
    }
}

void TForm::Show() {
    QWidget& window = native_->window;
    const QPoint position = native_->position;
    // Qt may move the focus on from the control that has it while it makes
    // the native window; it goes back there once the window shows.
    const QPointer<QWidget> focus = window.focusWidget();
    window.winId();  // the native window, so that the platform can tell its frame
    QMargins frame = window.windowHandle()->frameMargins();
    if (frame.isNull()) {
        frame = kTypicalFrame;
    }
    const QRect wanted(position, window.size().grownBy(frame));
    const QRect area = AvailableArea(position);
    if (area.isEmpty() || FitFrame(wanted, area) == position) {
        window.move(position);
    } else {
        KeepOnScreen(window, position);
    }
    FollowScreen(window);
    window.showNormal();
    window.raise();
    window.activateWindow();
    if (focus && window.focusWidget() != focus) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}
