#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text as one line, as a one-line field holds it: every line or
// paragraph break (CR, LF, CR LF, and the other Unicode line separators)
// becomes a single blank.
std::string OneLine(std::string_view text);

// A block of cells, row after row; a cell without a value is one inside the
// block that is not selected.
using TCellBlock = std::vector<std::vector<std::optional<std::string>>>;

// The block as tab-separated text, what a spreadsheet or a chat takes from
// the clipboard: one line per row, each ended by a line feed, the cells
// separated by tabs, an empty field for a cell without a value. A tab, line
// break or other line or paragraph separator inside a text becomes a blank,
// so that every text lands in a cell of its own when pasted. A text that a
// spreadsheet would take for a formula (one beginning with "=", "+", "-" or
// "@") gets an apostrophe before it, which spreadsheets read as "this is
// text" and drop, so that it arrives as the text it is.
std::string TabSeparated(const TCellBlock& block);
