#include "StringGrid.h"

#include <vector>

#include "Form.h"

void TStringGrid::RowsAdded(int oldCount) {
    const int filled = oldCount - 1;
    if (filled < 1 || RowCount() <= oldCount) {
        return;
    }
    std::vector<std::string> header, cells;
    for (int col = 0; col < columns_; ++col) {
        header.push_back(Cell(col, 0));
        cells.push_back(Cell(col, filled));
    }
    if (const std::string row = TAnnouncer::Row(header, cells); !row.empty()) {
        owner_.Announce(row);
    }
}
