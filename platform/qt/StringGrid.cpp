#include "StringGrid.h"

#include <QHeaderView>
#include <memory>
#include <stdexcept>

#include "GridView.h"
#include "Native.h"
#include "StringGridModel.h"
#include "Text.h"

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

namespace {

// The view owns nothing of the model; it must let go of it before the
// model goes.
struct TGridNative : TNative {
    TGridNative(QWidget* client, int colCount, int rowCount)
        : TNative(new TGridView(client)), model(colCount, rowCount) {}
    ~TGridNative() override { static_cast<TGridView&>(*widget).setModel(nullptr); }

    TStringGridModel model;
};

TStringGridModel& Model(const TStringGrid& grid) {
    return static_cast<TGridNative&>(grid.Native()).model;
}

}  // namespace

TStringGrid::TStringGrid(TForm& owner, int colCount, int rowCount, int colWidth, int rowHeight)
    : TControl(new TGridNative(ClientOf(owner), colCount, rowCount)),
      owner_(owner),
      columns_(colCount) {
    TStringGridModel& model = Model(*this);
    // Every section has its fixed size; a header that measured its texts
    // would do it in bold, a face the grid never shows.
    model.SetHeaderSize({colWidth, rowHeight});
    auto& view = WidgetOf<TGridView>(*this);
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(rowHeight);
    view.horizontalHeader()->setDefaultSectionSize(colWidth);
    view.horizontalHeader()->setFixedHeight(rowHeight);
    if (model.rowCount() > 0) {
        view.setCurrentIndex(model.index(0, 0));
    }
}

int TStringGrid::RowCount() const { return Model(*this).RowCount(); }
void TStringGrid::SetRowCount(int rowCount) {
    const int old = RowCount();
    Model(*this).SetRowCount(rowCount);
    RowsAdded(old);
}
std::string TStringGrid::Cell(int col, int row) const { return Model(*this).Cell(col, row); }
void TStringGrid::SetCell(int col, int row, std::string_view text) {
    Model(*this).SetCell(col, row, text);
}

void TStringGrid::SetMenuCaptions(std::string_view copy, std::string_view selectAll,
                                  std::string_view copyList) {
    WidgetOf<TGridView>(*this).SetMenuCaptions(toQt(copy), toQt(selectAll), toQt(copyList));
}
