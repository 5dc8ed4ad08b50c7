#pragma once

#include <QLabel>
#include <string>
#include <string_view>

#include "Control.h"

// A single-line text that sizes itself to its caption, growing to the right
// from a fixed left edge; its height stays as set.
class TLabel : public TControl<QLabel> {
public:
    explicit TLabel(TForm& owner);

    std::string Caption() const { return fromQt(widget_->text()); }
    void SetCaption(std::string_view caption);

    // Lets the player select the caption with the mouse and copy it with
    // Ctrl+C (a click gives the label the keyboard); a double-click selects
    // all of it, a number with its separators included. The label still takes
    // no part in the tab order.
    void SetSelectable();

    // The edit field this label names; screen readers read the caption as the
    // field's name.
    template <class Control>
    void SetFocusControl(const Control& control) {
        widget_->setBuddy(control.widget());
    }

private:
    int Width(const QString& caption) const;

    bool selectable_ = false;
};
