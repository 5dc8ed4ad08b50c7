#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a screen reader is told besides what it reads of the control it is
// on: what changed elsewhere in the window while the player typed (the
// status line, the results), said once the player pauses, not for every
// keystroke. Each backend runs the pause on its own clock and hands what is
// due to its own bridge (an announcement over AT-SPI, a live region in the
// page).
//
// A watched text is said as its caption and its text ("Effizienz MIT
// Zurückfliegen 5.000"), or as its text alone where it has no caption (the
// status line). Due are the texts that changed since they were last said
// and are not empty, in the order they were watched, joined by ", ": a text
// that was emptied says nothing, and one that came back to what was said
// last says nothing again.
class TAnnouncer {
public:
    // How long the player must pause for what changed to be said, in ms:
    // longer than a player who reads with a screen reader takes between two
    // keys of one number, and longer than a busy reader lags behind the keys.
    // Orca 48 also keeps what it last read of a control's description for up
    // to two seconds, whatever changes it is told of: read as the player typed
    // in a field, an older one would be read again as the player comes back.
    static constexpr double kPause = 2000;

    // Watches a text, with the caption that names it (may be empty), as it
    // is now: what it says now is taken as said already. Returns its number
    // for Changed.
    int Watch(std::string caption, std::string text);

    // The watched text `number` is now `text`.
    void Changed(int number, std::string_view text);

    // Whether anything is due to be said.
    bool Pending() const;

    // What is due, taken: the next call says only what changes after it.
    // Empty where nothing is due.
    std::string Take();

    // The watched texts that have a caption as they are now, each after its
    // caption, joined by ", ", empty ones left out: what a control they
    // describe says of them (TForm::SetDescribedByAnnouncements).
    std::string Captioned() const;

    // A row of a list as a screen reader is told it: the cells separated by
    // ", ", as a row reads out; empty cells left out.
    static std::string Row(const std::vector<std::string>& cells);

private:
    struct TWatched {
        std::string caption, said, now;
    };
    std::vector<TWatched> watched_;
};
