#pragma once

// What stands for the controls and the form on the desktop: Qt widgets.
// Only the Qt backend and its tests see this.

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "Accessibility.h"
#include "Control.h"
#include "Form.h"

struct TNative {
    explicit TNative(QWidget* own) : widget(own) {}
    virtual ~TNative() = default;

    std::unique_ptr<QWidget> widget;
};

// The form's top-level window. It routes the dialog keys that the focused
// control leaves alone to the form's default and cancel buttons; see TForm.
// What the form has to say while the window is not the active one waits for
// it to be active again.
class TFormWindow : public QWidget {
public:
    explicit TFormWindow(TForm& form);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TForm& form_;
};

struct TNativeForm {
    explicit TNativeForm(TForm& form) : window(form) {}

    TFormWindow window;        // also the client area the controls live on
    QPoint position;           // where SetBounds wants the frame
    QTimer pause;              // the player's pause before the announcements are said
    QPointer<TNotice> notice;  // what says them, made with the first
    // Hears each text the form tells a screen reader. Only the tests listen:
    // Qt 6.4's bridge has nothing that would let them hear it otherwise.
    std::function<void(const std::string&)> told;
};

// The control's widget as the kind it is.
template <class Widget>
Widget& WidgetOf(const TControl& control) {
    return static_cast<Widget&>(*control.Native().widget);
}

// The widget a control of this form lives on.
inline QWidget* ClientOf(const TForm& form) { return &form.Native().window; }
