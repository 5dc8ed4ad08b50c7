/*
 * Keeps a grid's texts in a table model and shows them through a Qt view. Grid row 0 is the
 * horizontal header and grid row r is model row r - 1, so calls that cross between the two
 * numberings shift by one. The control's native part holds both view and model; the public methods
 * reach the model through it, and the model's signals tell the view what to redraw.
 */
#include "StringGrid.h"

#include <QHeaderView>
#include <algorithm>
#include <memory>

#include "GridView.h"
#include "Native.h"
#include "StringGridModel.h"
#include "Text.h"

TStringGridModel::TStringGridModel(int colCount, int rowCount) : texts_(colCount, rowCount) {}

void TStringGridModel::SetRowCount(int rowCount) {
    const int old = RowCount();
    rowCount = std::max(rowCount, 1);  // the header row always stays
    if (rowCount > old) {
        // Qt wants the first and last new model rows, announced before the texts change. Growing
        // from 3 grid rows to 5 adds model rows 2 and 3.
        beginInsertRows({}, old - 1, rowCount - 2);
        texts_.SetRowCount(rowCount);
        endInsertRows();
    } else if (rowCount < old) {
        // Shrinking from 5 grid rows to 3 removes model rows 2 and 3; a request for 0 from 3 is
        // raised to 1 and removes 0 and 1.
        beginRemoveRows({}, rowCount - 1, old - 2);
        texts_.SetRowCount(rowCount);
        endRemoveRows();
    }
}

void TStringGridModel::SetCell(int col, int row, std::string_view text) {
    // A false result ends the call without a signal, so the view does not repaint.
    if (!texts_.SetCell(col, row, text)) {
        return;
    }
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex changed = index(row - 1, col);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : RowCount() - 1;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : texts_.Columns();
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    return toQt(Cell(index.column(), index.row() + 1));
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Answered before the section and orientation checks, so both headers get this size.
    if (role == Qt::SizeHintRole && headerSize_.isValid()) {
        return headerSize_;
    }
    if (orientation != Qt::Horizontal || section < 0 || section >= texts_.Columns() ||
        role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return toQt(Cell(section, 0));
}

namespace {

// The view owns nothing of the model; it must let go of it before the
// model goes.
struct TGridNative : TNative {
    TGridNative(QWidget* client, int colCount, int rowCount)
        : TNative(new TGridView(client)), model(colCount, rowCount) {}
    // This body runs while the model still exists; members are destroyed after it, and the base
    // part last.
    ~TGridNative() override { static_cast<TGridView&>(*widget).setModel(nullptr); }

    TStringGridModel model;
};

TStringGridModel& Model(const TStringGrid& grid) {
    // The cast holds because the constructor below always passes a TGridNative to the base.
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
    view.SetTexts(model.Texts());
    view.verticalHeader()->setDefaultSectionSize(rowHeight);
    view.horizontalHeader()->setDefaultSectionSize(colWidth);
    view.horizontalHeader()->setFixedHeight(rowHeight);
    // Counts data rows only: a grid with just its header gives 0 and gets no current cell.
    if (model.rowCount() > 0) {
        view.setCurrentIndex(model.index(0, 0));
    }
}

int TStringGrid::RowCount() const { return Model(*this).RowCount(); }
void TStringGrid::SetRowCount(int rowCount) {
    // Read before the change, since the model keeps no earlier count for RowsAdded.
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
