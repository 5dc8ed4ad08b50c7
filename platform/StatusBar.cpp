/*
 * Stores the bar's current text under its announcement number, then notifies the form.
 */
#include "StatusBar.h"

#include "Form.h"

void TStatusBar::TextChanged() {
    owner_.Announcements().Changed(announced_, SimpleText());
    owner_.AnnouncementsChanged();
}
