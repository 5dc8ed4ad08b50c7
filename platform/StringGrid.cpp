#include "StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace {

// The header's texts sit 2 pixels in from the cell's edges whatever the
// style; some styles pad more and would cut a header that fits its column.
class THeaderStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        return metric == PM_HeaderMargin ? 2 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A cell's text as one field of a tab-separated line.
QString Field(QString text) {
    for (QChar& c : text) {
        switch (c.unicode()) {
            case u'\t':
            case u'\n':
            case u'\v':
            case u'\f':
            case u'\r':
            case 0x85:    // next line
            case 0x2028:  // line separator
            case 0x2029:  // paragraph separator
                c = QLatin1Char(' ');
                break;
            default:
                break;
        }
    }
    return text;
}

void ToClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace

TGridView::TGridView(QWidget* parent) : QTableView(parent) {}

int TGridView::FilledRows() const {
    const QAbstractItemModel& m = *model();
    for (int row = m.rowCount() - 1; row >= 0; --row) {
        for (int column = 0; column < m.columnCount(); ++column) {
            if (!m.index(row, column).data().toString().isEmpty()) {
                return row + 1;
            }
        }
    }
    return 0;
}

QString TGridView::Line(int row, int firstColumn, int lastColumn, bool onlySelected) const {
    QStringList fields;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        const QModelIndex cell = model()->index(row, column);
        fields << (!onlySelected || selectionModel()->isSelected(cell)
                       ? Field(cell.data().toString())
                       : QString());
    }
    return fields.join(QLatin1Char('\t'));
}

QString TGridView::SelectionText() const {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        return {};
    }
    int top = model()->rowCount(), bottom = -1, left = model()->columnCount(), right = -1;
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    QString text;
    for (int row = top; row <= bottom; ++row) {
        text += Line(row, left, right, true) + QLatin1Char('\n');
    }
    return text;
}

QString TGridView::ListText() const {
    QStringList header;
    for (int column = 0; column < model()->columnCount(); ++column) {
        header << Field(model()->headerData(column, Qt::Horizontal).toString());
    }
    QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    const int rows = FilledRows();
    for (int row = 0; row < rows; ++row) {
        text += Line(row, 0, model()->columnCount() - 1, false) + QLatin1Char('\n');
    }
    return text;
}

void TGridView::SelectFilled() {
    const int rows = FilledRows();
    if (rows == 0) {
        selectionModel()->clearSelection();
        return;
    }
    const QItemSelection all(model()->index(0, 0),
                             model()->index(rows - 1, model()->columnCount() - 1));
    selectionModel()->select(all, QItemSelectionModel::ClearAndSelect);
}

void TGridView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        if (selectionModel()->hasSelection()) {
            ToClipboard(SelectionText());
        }
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectFilled();
        event->accept();
        return;
    }
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        const QRect cell = visualRect(currentIndex());
        const QPoint at = cell.isValid() ? cell.center() : viewport()->rect().center();
        ShowMenu(viewport()->mapToGlobal(at));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGridView::contextMenuEvent(QContextMenuEvent* event) {
    ShowMenu(event->globalPos());
    event->accept();
}

void TGridView::ShowMenu(QPoint globalPosition) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy =
        menu->addAction(QStringLiteral("Kopieren"), this, [this] { ToClipboard(SelectionText()); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectionModel()->hasSelection());
    QAction* all =
        menu->addAction(QStringLiteral("Alles auswählen"), this, [this] { SelectFilled(); });
    all->setShortcut(QKeySequence::SelectAll);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Liste kopieren"), this, [this] { ToClipboard(ListText()); });
    menu->popup(globalPosition);
}

TStringGridModel::TStringGridModel(int colCount, int rowCount)
    : columns_(static_cast<std::size_t>(colCount)), header_(columns_) {
    if (colCount < 1) {
        throw std::invalid_argument("a grid needs a column");
    }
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
    if (orientation != Qt::Horizontal || section < 0 ||
        static_cast<std::size_t>(section) >= columns_ || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return toQt(header_[static_cast<std::size_t>(section)]);
}

TStringGrid::TStringGrid(TForm& owner, int colCount, int rowCount, int colWidth, int rowHeight)
    : TControl(owner), model_(std::make_unique<TStringGridModel>(colCount, rowCount)) {
    QTableView& view = *widget_;
    view.setModel(model_.get());
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectItems);
    view.setTabKeyNavigation(false);
    view.setWordWrap(false);
    view.setTextElideMode(Qt::ElideNone);
    view.setCornerButtonEnabled(false);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    QHeaderView& rows = *view.verticalHeader();
    rows.hide();
    rows.setSectionResizeMode(QHeaderView::Fixed);
    rows.setMinimumSectionSize(1);
    rows.setDefaultSectionSize(rowHeight);

    QHeaderView& header = *view.horizontalHeader();
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.setMinimumSectionSize(1);
    header.setDefaultSectionSize(colWidth);
    header.setStretchLastSection(false);
    header.setSectionsClickable(false);
    header.setHighlightSections(false);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header.setFixedHeight(rowHeight);
    auto* style = new THeaderStyle;  // over the application's style
    style->setParent(&header);
    header.setStyle(style);

    if (model_->rowCount() > 0) {
        view.setCurrentIndex(model_->index(0, 0));
    }
}

// The view must let go of the model before the model goes.
TStringGrid::~TStringGrid() { widget_->setModel(nullptr); }
