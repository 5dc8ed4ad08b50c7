/*
 * Has the form announce the previously last row once the grid has grown past it.
 */
#include "StringGrid.h"

#include <vector>

#include "Form.h"

void TStringGrid::SetAddedCaption(std::string_view caption) { addedCaption_ = caption; }

void TStringGrid::RowsAdded(int oldCount) {
    // Growing from 3 rows to 4 announces row 2; with oldCount 1 only the header existed, so
    // nothing is said.
    const int filled = oldCount - 1;
    if (filled < 1 || RowCount() <= oldCount) {
        return;
    }
    std::vector<std::string> cells;
    for (int col = 0; col < columns_; ++col) {
        cells.push_back(Cell(col, filled));
    }
    if (const std::string row = TAnnouncer::Row(cells); !row.empty()) {
        owner_.Announce(addedCaption_.empty() ? row : addedCaption_ + " " + row);
    }
}
