#pragma once

#include <string>
#include <string_view>

#include "Control.h"

// A read-only grid of texts with one fixed header row and no fixed column.
//
// Cells are addressed column first, Cell(col, row), as the program's code
// reads them (Qt's own order is row first). Row 0 is the header, which stays
// in place while the rows scroll. The user can select cells and scroll, but
// not edit cells or resize rows and columns. A new row neither scrolls the
// grid nor moves the selected cell. Tab, Enter and Escape are left to the
// form.
//
// Cells are selected as in a spreadsheet: with the mouse (drag, Shift+click,
// Ctrl+click for more ranges) and with Shift and the arrow keys; Ctrl+A
// selects every filled cell. Ctrl+C copies the selection as the rectangle
// around every selected cell, and the context menu (right button, the menu
// key or Shift+F10, opened at the current cell) offers that, Ctrl+A, and a
// copy of the whole list: the header row and every filled row, the filled
// rows being those up to the last one that has any text. What is copied is
// TabSeparated text.
//
// The data rows are kept in one vector, row after row, so a long list costs
// one string per cell and no object per cell. Throws std::invalid_argument
// for fewer than one column. A row filled and followed by a new one (an
// Add) is told to a screen reader at once, after the caption of
// SetAddedCaption.
class TStringGrid : public TControl {
public:
    TStringGrid(TForm& owner, int colCount, int rowCount, int colWidth, int rowHeight);

    int RowCount() const;
    void SetRowCount(int rowCount);
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);

    // The entries of the context menu: copy the selection, select all, copy
    // the whole list.
    void SetMenuCaptions(std::string_view copy, std::string_view selectAll,
                         std::string_view copyList);

    // What a screen reader hears before the cells of a row just added
    // ("Added:").
    void SetAddedCaption(std::string_view caption);

    TAccount Account() const override;

private:
    // Where a grown grid's last row before was filled (an Add), a screen
    // reader is told that row.
    void RowsAdded(int oldCount);

    TForm& owner_;
    int columns_;
    std::string addedCaption_;
};
