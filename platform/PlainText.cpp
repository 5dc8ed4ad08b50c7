#include "PlainText.h"

namespace {

// The length of the line break at `at` (UTF-8), 0 where there is none. CR LF
// counts as one break.
std::size_t LineBreak(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(at);
    for (const std::string_view brk :
         {"\r\n", "\n", "\r", "\v", "\f", "\xC2\x85" /* next line */,
          "\xE2\x80\xA8" /* line separator */, "\xE2\x80\xA9" /* paragraph separator */}) {
        if (rest.substr(0, brk.size()) == brk) {
            return brk.size();
        }
    }
    return 0;
}

// A cell's text as one field of a tab-separated line.
std::string Field(std::string_view text) {
    std::string field = OneLine(text);
    for (char& c : field) {
        if (c == '\t') {
            c = ' ';
        }
    }
    // A spreadsheet takes these for the start of a formula; the apostrophe
    // makes it read the rest as text, and it keeps nothing of it.
    if (!field.empty() &&
        (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@')) {
        field.insert(0, 1, '\'');
    }
    return field;
}

}  // namespace

std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = LineBreak(text, at)) {
            line += ' ';
            at += length;
        } else {
            line += text[at++];
        }
    }
    return line;
}

std::string TabSeparated(const TCellBlock& block) {
    std::string text;
    for (const auto& row : block) {
        bool first = true;
        for (const std::optional<std::string>& cell : row) {
            if (!first) {
                text += '\t';
            }
            first = false;
            if (cell) {
                text += Field(*cell);
            }
        }
        text += '\n';
    }
    return text;
}
