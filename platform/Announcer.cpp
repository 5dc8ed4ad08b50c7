/*
 * Keeps two states of every watched text, the one last said and the current one, and finds what is
 * due by comparing them. Changes overwrite only the current state, so several between two takes
 * merge into one; taking brings both level. Entries are never removed, so a number stays valid as
 * an index.
 */
#include "Announcer.h"

#include <utility>

int TAnnouncer::Watch(std::string caption, std::string text) {
    std::string said = text;
    watched_.push_back({std::move(caption), std::move(said), std::move(text)});
    return static_cast<int>(watched_.size()) - 1;
}

void TAnnouncer::Changed(int number, std::string_view text) {
    // A number that Watch never returned makes at() throw std::out_of_range.
    watched_.at(static_cast<std::size_t>(number)).now = text;
}

bool TAnnouncer::Pending() const {
    for (const TWatched& w : watched_) {
        if (w.now != w.said && !w.now.empty()) {
            return true;
        }
    }
    return false;
}

std::string TAnnouncer::Take() {
    std::string due;
    for (TWatched& w : watched_) {
        if (w.now != w.said && !w.now.empty()) {
            if (!due.empty()) {
                due += ", ";
            }
            if (!w.caption.empty()) {
                due += w.caption + " ";
            }
            due += w.now;
        }
        // Emptied texts are levelled too: if "5.000" is empty at one take and back by the next, it
        // is said again.
        w.said = w.now;
    }
    return due;
}

std::string TAnnouncer::Captioned() const {
    std::string shown;
    for (const TWatched& w : watched_) {
        if (w.caption.empty() || w.now.empty()) {
            continue;
        }
        if (!shown.empty()) {
            shown += ", ";
        }
        shown += w.caption + " " + w.now;
    }
    return shown;
}

std::string TAnnouncer::Row(const std::vector<std::string>& cells) {
    std::string row;
    for (const std::string& cell : cells) {
        if (cell.empty()) {
            continue;
        }
        if (!row.empty()) {
            row += ", ";
        }
        row += cell;
    }
    return row;
}
