#pragma once

#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

class TForm;

// The form's top-level window. It routes the dialog keys that the focused
// control leaves alone: Enter clicks the default button, Escape the cancel
// button, each only without Shift, Ctrl or Alt. A focused push button takes
// Enter itself and clicks, so Enter never reaches the form from there.
class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm& form);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TForm& form_;
};

// A fixed-size dialog-framed window: a title bar with the system menu and the
// close box only. Its controls are children of client(), placed by position.
// OnCreate runs once, after the form and all its controls exist and before it
// is shown (TApplication::CreateForm calls it).
class TForm {
public:
    TForm();
    // With the font of SetFont from the start, so that the controls are
    // built in it rather than measured once more when it changes.
    TForm(const QStringList& fontFamilies, int fontPixels);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    QWidget* widget() const { return window_.get(); }
    QWidget* client() const { return window_.get(); }

    void SetCaption(std::string_view caption);
    // Where the window's frame should go on the screen and the size of its
    // client area, which the user cannot change. Show keeps that position
    // where the whole frame fits on the screen; see there.
    void SetBounds(int left, int top, int clientWidth, int clientHeight);
    // The font of every control but the status bar: the first of `families`
    // that the system has, `pixels` high in logical pixels.
    void SetFont(const QStringList& families, int pixels);

    // Shows the window with its whole frame on the screen it opens on. At
    // the position set by SetBounds if the frame fits there; otherwise the
    // window manager places it, and if even that leaves part of the frame
    // outside the screen's available area (or there is no window manager),
    // the window is pushed inside once it is on the screen. Only the set
    // position is ever asked for before the window is shown, where a window
    // manager takes it as the user's own choice and keeps it. Whenever the
    // screen's available area changes later, the frame is pushed back
    // inside if need be.
    void Show();

    // Moves the keyboard focus to the control at once.
    template <class Control>
    void SetActiveControl(const Control& control) {
        control.widget()->setFocus(Qt::OtherFocusReason);
    }

    // Tab and Shift+Tab visit the controls in the order given; disabled ones
    // are skipped.
    template <class... Controls>
    void SetTabOrder(const Controls&... controls) {
        QWidget* chain[] = {controls.widget()...};
        for (std::size_t i = 1; i < sizeof...(controls); ++i) {
            QWidget::setTabOrder(chain[i - 1], chain[i]);
        }
    }

    // Set through TButton::SetDefault and TButton::SetCancel.
    void SetDefaultButton(QPushButton* button) { defaultButton_ = button; }
    void SetCancelButton(QPushButton* button) { cancelButton_ = button; }

    std::function<void()> OnCreate;

private:
    friend class TFormWindow;

    std::unique_ptr<TFormWindow> window_;
    QPoint position_;
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
};
