#include "Label.h"

#include "Form.h"

void TLabel::SetAnnounced(const TLabel& caption) {
    announced_ = owner_.Announcements().Watch(caption.Caption(), Caption());
    TieCaption(caption);
}

void TLabel::CaptionChanged() {
    if (announced_ >= 0) {
        owner_.Announcements().Changed(announced_, Caption());
        owner_.AnnouncementsChanged();
    }
}
