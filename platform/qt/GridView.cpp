#include "GridView.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "GridTexts.h"
#include "Resources.h"
#include "Text.h"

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

void ToClipboard(const std::string& text) { QGuiApplication::clipboard()->setText(toQt(text)); }

}  // namespace

TGridView::TGridView(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt's own menu for a scroll bar waits for its choice in an event loop
    // of its own, which the browser's page cannot run; the bar does without
    // it, as the list's own menu opens elsewhere in the list.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    // The selection is read while the keyboard is elsewhere: it keeps its
    // colours in an inactive window, where some styles grey it.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);

    QHeaderView& rows = *verticalHeader();
    rows.hide();
    rows.setSectionResizeMode(QHeaderView::Fixed);
    rows.setMinimumSectionSize(1);

    QHeaderView& header = *horizontalHeader();
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.setMinimumSectionSize(1);
    header.setStretchLastSection(false);
    header.setSectionsClickable(false);
    header.setHighlightSections(false);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* style = new THeaderStyle;  // over the application's style
    style->setParent(&header);
    header.setStyle(style);
}

void TGridView::SetMenuCaptions(const QString& copy, const QString& selectAll,
                                const QString& copyList) {
    copyCaption_ = copy;
    selectAllCaption_ = selectAll;
    copyListCaption_ = copyList;
}

// The model's rows are the grid's data rows, 1 and on.
std::string TGridView::SelectionText() const {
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
    return texts_->SelectionText(left, top + 1, right, bottom + 1, [this](int col, int row) {
        return selectionModel()->isSelected(model()->index(row - 1, col));
    });
}

std::string TGridView::ListText() const { return texts_->ListText(); }

void TGridView::SelectFilled() {
    const int rows = texts_->FilledRows();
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

void TGridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // After Qt has told the reader of the table itself, or the reader takes
    // the table for all there is.
    QTimer::singleShot(0, this, [this] { TellCurrent(); });
}

QModelIndex TGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex from = currentIndex();
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    const int empty = model()->rowCount() - 1;
    if (from.isValid() && to.isValid() && from.row() < empty && to.row() == empty) {
        return model()->index(empty - 1, to.column());
    }
    return to;
}

void TGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Not QTableView's: it tells a reader of a cell in the empty last row,
    // which the reader's table does not have, and of a list without the
    // keyboard.
    QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call)
    TellCurrent();
}

void TGridView::TellCurrent() {
    const QModelIndex current = currentIndex();
    if (!QAccessible::isActive() || !hasFocus() || !current.isValid()) {
        return;
    }
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* cell =
        table && table->tableInterface()
            ? table->tableInterface()->cellAt(current.row(), current.column())
            : nullptr;
    if (cell && table->indexOfChild(cell) >= 0) {  // not in the empty last row
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(table->indexOfChild(cell));
        QAccessible::updateAccessibility(&event);
    }
}

void TGridView::contextMenuEvent(QContextMenuEvent* event) {
    ShowMenu(event->globalPos());
    event->accept();
}

void TGridView::ShowMenu(QPoint globalPosition) {
    UseToolkitTexts();  // the shortcuts' names
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(copyCaption_, this, [this] { ToClipboard(SelectionText()); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectionModel()->hasSelection());
    QAction* all = menu->addAction(selectAllCaption_, this, [this] { SelectFilled(); });
    all->setShortcut(QKeySequence::SelectAll);
    menu->addSeparator();
    menu->addAction(copyListCaption_, this, [this] { ToClipboard(ListText()); });
    menu->popup(globalPosition);
}
