#include "StringGrid.h"

#include <QHeaderView>
#include <stdexcept>

namespace {

std::size_t Columns(int colCount) {
    if (colCount < 1) {
        throw std::invalid_argument("a grid needs a column");
    }
    return static_cast<std::size_t>(colCount);
}

}  // namespace

TStringGridModel::TStringGridModel(int colCount, int rowCount)
    : columns_(Columns(colCount)), header_(columns_) {
    SetRowCount(rowCount);
}

void TStringGridModel::SetRowCount(int rowCount) {
    const int old = RowCount();
    if (rowCount < 1) {
        rowCount = 1;  // the header row always stays
    }
    const std::size_t size = static_cast<std::size_t>(rowCount - 1) * columns_;
    if (rowCount > old) {
        beginInsertRows({}, old - 1, rowCount - 2);
        cells_.resize(size);
        endInsertRows();
    } else if (rowCount < old) {
        beginRemoveRows({}, rowCount - 1, old - 2);
        cells_.resize(size);
        endRemoveRows();
    }
}

std::string& TStringGridModel::at(int col, int row) {
    if (col < 0 || static_cast<std::size_t>(col) >= columns_ || row < 0 || row >= RowCount()) {
        throw std::out_of_range("grid cell outside the grid");
    }
    if (row == 0) {
        return header_[static_cast<std::size_t>(col)];
    }
    return cells_[static_cast<std::size_t>(row - 1) * columns_ + static_cast<std::size_t>(col)];
}

const std::string& TStringGridModel::Cell(int col, int row) const {
    return const_cast<TStringGridModel*>(this)->at(col, row);
}

void TStringGridModel::SetCell(int col, int row, std::string_view text) {
    std::string& cell = at(col, row);
    if (cell == text) {
        return;
    }
    cell = text;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex changed = index(row - 1, col);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowCount() - 1;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_);
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    return toQt(Cell(index.column(), index.row() + 1));
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::SizeHintRole && headerSize_.isValid()) {
        return headerSize_;
    }
    if (orientation != Qt::Horizontal || section < 0 ||
        static_cast<std::size_t>(section) >= columns_ || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return toQt(header_[static_cast<std::size_t>(section)]);
}

TStringGrid::TStringGrid(TForm& owner, int colCount, int rowCount, int colWidth, int rowHeight)
    : TControl(owner), model_(std::make_unique<TStringGridModel>(colCount, rowCount)) {
    // Every section has its fixed size; a header that measured its texts
    // would do it in bold, a face the grid never shows.
    model_->SetHeaderSize({colWidth, rowHeight});
    TGridView& view = *widget_;
    view.setModel(model_.get());
    view.verticalHeader()->setDefaultSectionSize(rowHeight);
    view.horizontalHeader()->setDefaultSectionSize(colWidth);
    view.horizontalHeader()->setFixedHeight(rowHeight);
    if (model_->rowCount() > 0) {
        view.setCurrentIndex(model_->index(0, 0));
    }
}

// The view must let go of the model before the model goes.
TStringGrid::~TStringGrid() { widget_->setModel(nullptr); }
