#pragma once

#include <QString>
#include <QTableView>
#include <optional>
#include <vector>

// A block of cells, row after row; a cell without a value is one inside the
// block that is not selected.
using TCellBlock = std::vector<std::vector<std::optional<QString>>>;

// The block as tab-separated text: one line per row, each ended by a line
// feed, the cells separated by tabs, an empty field for a cell without a
// value. A tab, line break or other line or paragraph separator inside a
// text becomes a blank, so that every text lands in a cell of its own when
// pasted.
QString TabSeparated(const TCellBlock& block);

// The view of a string grid, read-only. Cells are selected as in a
// spreadsheet: with the mouse (drag, Shift+click, Ctrl+click for more
// ranges) and with Shift and the arrow keys; Ctrl+A selects every filled
// cell. Ctrl+C copies the selection, and the context menu (right button, the
// menu key or Shift+F10) offers that, Ctrl+A, and a copy of the whole list.
//
// The selection is copied as the rectangle around every selected cell; the
// list as the header row and every filled row. The filled rows are those up
// to the last one that has any text. Tab, Enter and Escape are left to the
// form.
class TGridView : public QTableView {
public:
    explicit TGridView(QWidget* parent);

    // The context menu's entries: copy the selection, select all, copy the
    // list.
    void SetMenuCaptions(const QString& copy, const QString& selectAll, const QString& copyList);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QString SelectionText() const;
    QString ListText() const;
    void SelectFilled();
    int FilledRows() const;
    void ShowMenu(QPoint globalPosition);

    QString copyCaption_, selectAllCaption_, copyListCaption_;
#ifdef Q_OS_WASM
    QPointF touchStart_;  // where the finger on the list came down
    bool touchMoved_ = false;
#endif
};
