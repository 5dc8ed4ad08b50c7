#include "Button.h"

#include "Event.h"

TButton::TButton(TForm& owner) : TControl(owner), owner_(owner) {
    // Outside a QDialog Qt leaves Enter on a focused button alone unless
    // asked; every button of ours clicks on it.
    widget_->setAutoDefault(true);
    QObject::connect(widget_.get(), &QPushButton::clicked, widget_.get(),
                     [this] { RunHandler(OnClick); });
}

void TButton::SetDefault() {
    widget_->setDefault(true);
    owner_.SetDefaultButton(widget_.get());
}

void TButton::SetCancel() { owner_.SetCancelButton(widget_.get()); }
