/*
 * Passes Qt's text changes on to OnChange.
 */
#include "Edit.h"

#include "Event.h"

TEdit::TEdit(TForm& owner) : TControl(owner) {
    QObject::connect(widget_.get(), &QLineEdit::textChanged, widget_.get(),
                     [this] { RunHandler(OnChange); });
}

void TEdit::SetText(std::string_view text) {
    const QString neu = toQt(text);
    // QLineEdit::setText moves the cursor and drops the undo history even for equal text.
    if (neu != widget_->text()) {
        widget_->setText(neu);
    }
}
