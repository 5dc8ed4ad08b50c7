#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The texts of a string grid, whatever draws it: row 0 is the fixed header,
// rows 1 and on are the data rows. One vector holds the cells of all data
// rows, row after row, so a long list costs one string per cell and no object
// per cell. What the grid hands out to the clipboard is made here, so every
// backend copies the same text.
class TGridTexts {
public:
    // Throws std::invalid_argument for fewer than one column.
    TGridTexts(int colCount, int rowCount);

    int Columns() const { return static_cast<int>(columns_); }
    int RowCount() const { return 1 + static_cast<int>(cells_.size() / columns_); }
    // The header row always stays: fewer than one row is one.
    void SetRowCount(int rowCount);
    // Throws std::out_of_range for a cell outside the grid.
    const std::string& Cell(int col, int row) const;
    // False where the cell held that text already.
    bool SetCell(int col, int row, std::string_view text);

    // Rows 1 .. FilledRows() are the filled ones: up to the last row that has
    // any text.
    int FilledRows() const;
    // The header row and every filled row.
    std::string ListText() const;
    // The rectangle from (left, top) to (right, bottom), data rows only, with
    // an empty field for each cell in it that `selected` says is not.
    std::string SelectionText(int left, int top, int right, int bottom,
                              const std::function<bool(int col, int row)>& selected) const;

private:
    std::string& At(int col, int row);

    std::size_t columns_;
    std::vector<std::string> header_;
    std::vector<std::string> cells_;
};
