#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <algorithm>
#include <map>
#include <utility>

#include "Accessibility.h"
#include "GridView.h"

// The list as a table for a screen reader, as Qt's own table is but for its
// last row: that is the empty one the next Add fills, which a reader neither
// counts nor finds among the table's children. (Its cells can still be asked
// for by place: Qt's bridge finds a column's header through the cell in the
// first row, which an empty list has only there.) The children are the
// column headers, then the cells row by row, numbered as QTableView numbers
// them in its own events while the row header is hidden.

namespace {

// The rows a reader is told of; the grid has one more. None while the view
// has no model (as it lets go of it, before it goes).
int AllRows(const TGridView& view) { return view.model() ? view.model()->rowCount() : 0; }
int Rows(const TGridView& view) { return std::max(0, AllRows(view) - 1); }
int Columns(const TGridView& view) { return view.model() ? view.model()->columnCount() : 0; }

class TGridAccessible;

// A cell, or for row -1 a column's header.
class TCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TCellAccessible(TGridView* view, int row, int column)
        : view_(view), row_(row), column_(column) {}

    bool isValid() const override {
        return view_ && column_ < Columns(*view_) && row_ < AllRows(*view_);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) {
            return {};
        }
        if (row_ < 0) {
            return view_->model()->headerData(column_, Qt::Horizontal).toString();
        }
        return Index().data().toString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        if (row_ < 0) {
            const QHeaderView& header = *view_->horizontalHeader();
            const QPoint at =
                header.viewport()->mapToGlobal(QPoint(header.sectionViewportPosition(column_), 0));
            return {at, QSize(header.sectionSize(column_), header.height())};
        }
        const QRect cell = view_->visualRect(Index());
        return {view_->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
    }

    QAccessible::Role role() const override {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        // Seen where the part of the view it is drawn in shows it: a cell
        // scrolled up behind the header is out of sight.
        const QWidget& area =
            row_ < 0 ? *view_->horizontalHeader()->viewport() : *view_->viewport();
        const QRect shown(area.mapToGlobal(QPoint(0, 0)), area.size());
        state.invisible = !shown.intersects(rect());
        if (row_ >= 0) {
            // Not selectable for the reader: the selection is what the player
            // chose to copy, and the current cell is mostly outside it. Orca 48
            // says "not selected" of every selectable cell outside it as it
            // reads a row (Orca 43 never does, as Qt 6.4 gives the table no
            // selection interface); a cell in it is still reported selected.
            state.focusable = true;
            state.selected = isSelected();
            state.focused = view_->currentIndex() == Index();
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface && row_ >= 0) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && view_->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex Index() const { return view_->model()->index(row_, column_); }

    QPointer<TGridView> view_;
    int row_, column_;
};

class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TGridAccessible(TGridView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~TGridAccessible() override {
        for (const auto& [place, id] : cells_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    TGridAccessible(const TGridAccessible&) = delete;
    TGridAccessible& operator=(const TGridAccessible&) = delete;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return Columns(View()) * (1 + Rows(View())); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        return Cell(index / Columns(View()) - 1, index % Columns(View()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [place, id] : cells_) {
            if (QAccessible::accessibleInterface(id) == child && place.first < Rows(View())) {
                return (place.first + 1) * Columns(View()) + place.second;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint global(x, y);
        const QHeaderView& header = *View().horizontalHeader();
        if (header.isVisible() && header.rect().contains(header.mapFromGlobal(global))) {
            const int column = header.logicalIndexAt(header.viewport()->mapFromGlobal(global));
            return column < 0 ? nullptr : Cell(-1, column);
        }
        // Only where the cells show: outside them, the view would name the
        // rows scrolled out of sight.
        const QWidget& cells = *View().viewport();
        const QPoint at = cells.mapFromGlobal(global);
        if (!cells.rect().contains(at)) {
            return nullptr;
        }
        const QModelIndex index = View().indexAt(at);
        return Counted(index) ? Cell(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = View().currentIndex();
        return Counted(current) ? Cell(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= AllRows(View()) || column < 0 || column >= Columns(View())) {
            return nullptr;
        }
        return Cell(row, column);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : View().selectionModel()->selectedIndexes()) {
            if (Counted(index)) {
                cells.append(Cell(index.row(), index.column()));
            }
        }
        return cells;
    }
    QString columnDescription(int column) const override {
        return column < Columns(View())
                   ? View().model()->headerData(column, Qt::Horizontal).toString()
                   : QString();
    }
    QString rowDescription(int /*row*/) const override { return {}; }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return Columns(View()); }
    int rowCount() const override { return Rows(View()); }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        for (int column = 0; column < Columns(View()); ++column) {
            if (isColumnSelected(column)) {
                columns.append(column);
            }
        }
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (int row = 0; row < Rows(View()); ++row) {
            if (isRowSelected(row)) {
                rows.append(row);
            }
        }
        return rows;
    }
    bool isColumnSelected(int column) const override {
        const int rows = Rows(View());
        for (int row = 0; row < rows; ++row) {
            if (!View().selectionModel()->isSelected(View().model()->index(row, column))) {
                return false;
            }
        }
        return rows > 0;
    }
    bool isRowSelected(int row) const override {
        return row >= 0 && row < Rows(View()) && View().selectionModel()->isRowSelected(row, {});
    }
    // The reader selects as the player does, cell by cell.
    bool selectRow(int /*row*/) override { return false; }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int /*row*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }

    // The grid's rows come and go at its end, so a cell still in the table
    // is still the same cell. Qt may report a change twice; forgetting the
    // cells outside the table is the same the second time.
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {
        const int rows = AllRows(View()), columns = Columns(View());
        for (auto it = cells_.begin(); it != cells_.end();) {
            if (it->first.first >= rows || it->first.second >= columns) {
                QAccessible::deleteAccessibleInterface(it->second);
                it = cells_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The cell (row -1: the header) as one object for as long as it is in
    // the table, which is what a reader expects of a child.
    QAccessibleInterface* Cell(int row, int column) const {
        const auto place = std::make_pair(row, column);
        if (const auto found = cells_.find(place); found != cells_.end()) {
            return QAccessible::accessibleInterface(found->second);
        }
        auto* cell = new TCellAccessible(&const_cast<TGridView&>(View()), row, column);
        cells_[place] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }

    // Whether the cell is one of the table's children.
    bool Counted(const QModelIndex& index) const {
        return index.isValid() && index.row() < Rows(View());
    }

private:
    const TGridView& View() const { return *static_cast<const TGridView*>(object()); }

    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> TCellAccessible::columnHeaderCells() const {
    if (!isValid()) {
        return {};
    }
    auto* grid = dynamic_cast<TGridAccessible*>(parent());
    return grid ? QList<QAccessibleInterface*>{grid->Cell(-1, column_)}
                : QList<QAccessibleInterface*>{};
}

}  // namespace

QAccessibleInterface* NewGridAccessible(TGridView* view) { return new TGridAccessible(view); }
