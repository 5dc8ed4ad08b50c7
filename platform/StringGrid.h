#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Control.h"

// The texts of a string grid: row 0 is the fixed header, rows 1 and on are the
// data rows. One vector holds the cells of all data rows, row after row, so a
// long list costs one string per cell and no object per cell.
class TStringGridModel : public QAbstractTableModel {
public:
    TStringGridModel(int colCount, int rowCount);

    int RowCount() const { return 1 + static_cast<int>(cells_.size() / columns_); }
    void SetRowCount(int rowCount);
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::string& at(int col, int row);

    std::size_t columns_;
    std::vector<std::string> header_;
    std::vector<std::string> cells_;
};

// The view of a string grid. Cells are selected as in a spreadsheet: with the
// mouse (drag, Shift+click, Ctrl+click for more ranges) and with Shift and the
// arrow keys; Ctrl+A selects every filled cell. Ctrl+C copies the selection
// as tab-separated text, and the context menu (right button, the menu key or
// Shift+F10) offers that, Ctrl+A, and a copy of the whole list.
//
// Copied text is one line per row, the cells separated by tabs: for the
// selection, the rectangle around every selected cell, with an empty field
// for a cell inside it that is not selected; for the list, the header row and
// every filled row. A tab or line break inside a cell's text becomes a blank,
// so that every text lands in a cell of its own when pasted. The filled rows
// are those up to the last one that has any text.
class TGridView : public QTableView {
public:
    explicit TGridView(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString SelectionText() const;
    QString ListText() const;
    void SelectFilled();
    int FilledRows() const;
    QString Line(int row, int firstColumn, int lastColumn, bool onlySelected) const;
    void ShowMenu(QPoint globalPosition);
};

// A read-only grid of texts with one fixed header row and no fixed column.
//
// Cells are addressed column first, Cell(col, row), as the program's code
// reads them; Qt's own order is row first. Row 0 is the header, drawn by the
// view's header so that it stays in place while the rows scroll; grid row r is
// the model's row r - 1. The user can select a cell and scroll, but not edit
// cells or resize rows and columns; Tab, Enter and Escape are left to the form.
// A new row neither scrolls the grid nor moves the selected cell. Selecting
// and copying out: see TGridView.
class TStringGrid : public TControl<TGridView> {
public:
    TStringGrid(TForm& owner, int colCount, int rowCount, int colWidth, int rowHeight);
    ~TStringGrid();

    int RowCount() const { return model_->RowCount(); }
    void SetRowCount(int rowCount) { model_->SetRowCount(rowCount); }
    std::string Cell(int col, int row) const { return model_->Cell(col, row); }
    void SetCell(int col, int row, std::string_view text) { model_->SetCell(col, row, text); }

private:
    std::unique_ptr<TStringGridModel> model_;
};
