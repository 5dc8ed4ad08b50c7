#pragma once

#include <string>

// What a screen reader hears of a control, one account for every platform:
// what the control is, the name it goes by, what it holds and what describes
// it. The platform's own code keeps it, from the calls that name the controls
// (a label's SetFocusControl, a button's caption, a control's
// SetAccessibleName, a result's SetAnnounced, the status bar's text, the
// form's SetDescribedByAnnouncements); each backend hands it to its own bridge:
// Qt's accessibles over AT-SPI on the desktop, the page's elements and their
// ARIA in the browser. Account.cpp holds every control's account.
enum class TRole {
    Field,       // a one-line edit field; its value is its text
    Button,      // a push button
    Caption,     // a label's text, read as it is
    Result,      // a text that changes as the player types, named by its caption
    StatusLine,  // the window's status; its value is the text it shows
    Table,       // the list; its cells are read with their column headers
};

struct TAccount {
    TRole role;
    std::string name;
    std::string value;
    std::string description;
};
