#include "Control.h"

#include "Native.h"
#include "Text.h"

void TNativeDeleter::operator()(TNative* native) const { delete native; }

void TControl::SetBounds(int left, int top, int width, int height) {
    native_->widget->setGeometry(left, top, width, height);
}

void TControl::SetHint(std::string_view hint) {
    native_->widget->setToolTip(toQt(hint));
    native_->widget->setToolTipDuration(2500);
}

void TControl::SetName(std::string_view name) { native_->widget->setObjectName(toQt(name)); }
