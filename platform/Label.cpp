/*
 * Links labels with the controls they name and passes caption changes on to the screen reader's
 * side.
 */
#include "Label.h"

#include "Form.h"

void TLabel::SetFocusControl(TControl& control) {
    control.namedBy_ = this;
    names_ = &control;
    control.AccountChanged();
}

void TLabel::SetAnnounced(const TLabel& caption) {
    // The number kept here tells Changed later which text it was.
    announced_ = owner_.Announcements().Watch(caption.Caption(), Caption());
    namedBy_ = &caption;
    AccountChanged();
}

void TLabel::CaptionChanged() {
    if (names_) {
        names_->AccountChanged();
    }
    // Zero is a valid number; -1 means not announced.
    if (announced_ >= 0) {
        owner_.Announcements().Changed(announced_, Caption());
        owner_.AnnouncementsChanged();
    }
}
