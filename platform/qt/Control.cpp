#include "Control.h"

#include "Native.h"
#include "Text.h"

void TNativeDeleter::operator()(TNative* native) const { delete native; }

void TControl::SetBounds(int left, int top, int width, int height) {
    native_->widget->setGeometry(left, top, width, height);
}

void TControl::SetHint(std::string_view hint) {
    hint_ = hint;
    native_->widget->setToolTip(toQt(hint));
    native_->widget->setToolTipDuration(2500);
}

void TControl::SetName(std::string_view name) { native_->widget->setObjectName(toQt(name)); }

// Qt's accessibles read a widget's accessible name and description. A field,
// a button and the list go by their account's name. A label Qt names by its
// own text, which Orca reads of it: a result's caption describes it instead.
// The status bar's name is the text it shows, which is what Orca reads as the
// window's status.
void TControl::AccountChanged() const {
    const TAccount account = Account();
    QWidget& widget = *native_->widget;
    QString name = widget.accessibleName();
    QString description = widget.accessibleDescription();
    switch (account.role) {
        case TRole::Field:
        case TRole::Button:
            name = toQt(account.name);
            description = toQt(account.description);
            break;
        case TRole::Result:
            description = toQt(account.name);
            break;
        case TRole::StatusLine:
            name = toQt(account.value);
            break;
        case TRole::Table:
            name = toQt(account.name);
            break;
        case TRole::Caption:
            break;
    }
    if (name != widget.accessibleName()) {
        widget.setAccessibleName(name);
    }
    if (description != widget.accessibleDescription()) {
        widget.setAccessibleDescription(description);
    }
}
