// Every control's account: what a screen reader hears of it (Account.h).

#include <algorithm>

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "StatusBar.h"
#include "StringGrid.h"

namespace {

std::string NameFromCaption(const TControl& control) {
    return control.NamedBy() ? control.NamedBy()->Caption() : std::string();
}

}  // namespace

// A field is called by its caption and holds what the player typed. The
// fields the results come from are described by the results while they show
// anything (TForm::SetDescribedByAnnouncements); otherwise, as any control,
// by its hint.
TAccount TEdit::Account() const {
    const auto& described = owner_.DescribedByAnnouncements();
    std::string description;
    if (std::find(described.begin(), described.end(), this) != described.end()) {
        description = owner_.Announcements().Captioned();
    }
    return {TRole::Field, NameFromCaption(*this), Text(),
            description.empty() ? Hint() : description};
}

// A button is called by its caption, or by the word its sign stands for.
TAccount TButton::Account() const {
    return {TRole::Button, AccessibleName().empty() ? Caption() : AccessibleName(), "", Hint()};
}

// A result is called by its caption and holds the figure it shows; any other
// label is read as it is.
TAccount TLabel::Account() const {
    if (announced_ >= 0) {
        return {TRole::Result, NameFromCaption(*this), Caption(), ""};
    }
    return {TRole::Caption, Caption(), "", ""};
}

TAccount TStatusBar::Account() const { return {TRole::StatusLine, "", SimpleText(), ""}; }

// The list has no caption: it goes by the name it is given. Its cells are
// read one by one, each with its column's header (the backends' tables).
TAccount TStringGrid::Account() const { return {TRole::Table, AccessibleName(), "", ""}; }

void TControl::SetAccessibleName(std::string_view name) {
    accessibleName_ = name;
    AccountChanged();
}
