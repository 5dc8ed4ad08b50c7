#pragma once

#include <QString>
#include <QTableView>
#include <string>

class TGridTexts;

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
//
// The keys never move the current cell into the last row, the empty one the
// next Add fills, from a filled one. A screen reader is told the current cell
// as the keyboard enters the list and at every move.
class TGridView : public QTableView {
public:
    explicit TGridView(QWidget* parent);

    // The texts the copies are made of: those of the view's model.
    void SetTexts(const TGridTexts& texts) { texts_ = &texts; }

    // The context menu's entries: copy the selection, select all, copy the
    // list.
    void SetMenuCaptions(const QString& copy, const QString& selectAll, const QString& copyList);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::string SelectionText() const;
    std::string ListText() const;
    void SelectFilled();
    void ShowMenu(QPoint globalPosition);
    void TellCurrent();

    const TGridTexts* texts_ = nullptr;
    QString copyCaption_, selectAllCaption_, copyListCaption_;
};
