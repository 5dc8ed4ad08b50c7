/*
 * Keeps a grid's texts in a header vector and one flat vector of data cells, and builds the
 * clipboard texts from them. Reads and writes of a cell both go through At, which checks the range
 * and finds the place. The row count is not stored but follows from the number of cells, so the
 * column count must stay above zero and fixed.
 */
#include "GridTexts.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "PlainText.h"

namespace {

std::size_t AtLeastOneColumn(int colCount) {
    if (colCount < 1) {
        throw std::invalid_argument("a grid needs a column");
    }
    return static_cast<std::size_t>(colCount);
}

}  // namespace

// The check runs while columns_ is initialised, before header_ takes its size from it and before
// anything divides by it.
TGridTexts::TGridTexts(int colCount, int rowCount)
    : columns_(AtLeastOneColumn(colCount)), header_(columns_) {
    SetRowCount(rowCount);
}

void TGridTexts::SetRowCount(int rowCount) {
    // With 3 columns, 4 rows give (4 - 1) * 3 = 9 cells. Rows that remain keep their texts; added
    // ones start empty.
    cells_.resize(static_cast<std::size_t>(std::max(rowCount, 1) - 1) * columns_);
}

std::string& TGridTexts::At(int col, int row) {
    if (col < 0 || static_cast<std::size_t>(col) >= columns_ || row < 0 || row >= RowCount()) {
        throw std::out_of_range("grid cell outside the grid");
    }
    if (row == 0) {
        return header_[static_cast<std::size_t>(col)];
    }
    // With 3 columns, column 1 of row 2 is at (2 - 1) * 3 + 1 = 4.
    return cells_[static_cast<std::size_t>(row - 1) * columns_ + static_cast<std::size_t>(col)];
}

const std::string& TGridTexts::Cell(int col, int row) const {
    return const_cast<TGridTexts*>(this)->At(col, row);
}

bool TGridTexts::SetCell(int col, int row, std::string_view text) {
    std::string& cell = At(col, row);
    if (cell == text) {
        return false;
    }
    cell = text;
    return true;
}

int TGridTexts::FilledRows() const {
    // Searches from the end, so empty rows between filled ones count too. With 3 columns, a last
    // text at index 4 gives 4 / 3 + 1 = 2.
    for (std::size_t i = cells_.size(); i > 0; --i) {
        if (!cells_[i - 1].empty()) {
            return static_cast<int>((i - 1) / columns_) + 1;
        }
    }
    return 0;
}

std::string TGridTexts::ListText() const {
    TCellBlock block(1);
    for (const std::string& text : header_) {
        block.front().push_back(text);
    }
    const int rows = FilledRows();
    for (int row = 1; row <= rows; ++row) {
        auto& line = block.emplace_back();
        for (int col = 0; col < Columns(); ++col) {
            line.push_back(Cell(col, row));
        }
    }
    return TabSeparated(block);
}

std::string TGridTexts::SelectionText(int left, int top, int right, int bottom,
                                      const std::function<bool(int col, int row)>& selected) const {
    TCellBlock block;
    for (int row = top; row <= bottom; ++row) {
        auto& line = block.emplace_back();
        for (int col = left; col <= right; ++col) {
            // A cell that is not selected still takes its place, which keeps the columns aligned.
            line.push_back(selected(col, row) ? std::optional<std::string>(Cell(col, row))
                                              : std::nullopt);
        }
    }
    return TabSeparated(block);
}
