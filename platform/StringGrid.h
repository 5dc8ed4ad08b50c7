#pragma once

#include <QAbstractTableModel>
#include <QSize>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Control.h"
#include "GridView.h"

// The texts of a string grid: row 0 is the fixed header, rows 1 and on are the
// data rows. One vector holds the cells of all data rows, row after row, so a
// long list costs one string per cell and no object per cell.
class TStringGridModel : public QAbstractTableModel {
public:
    // Throws std::invalid_argument for fewer than one column.
    TStringGridModel(int colCount, int rowCount);

    int RowCount() const { return 1 + static_cast<int>(cells_.size() / columns_); }
    void SetRowCount(int rowCount);
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The size every header section has, which the header then takes as it
    // is instead of measuring the texts.
    void SetHeaderSize(QSize size) { headerSize_ = size; }

private:
    std::string& at(int col, int row);

    std::size_t columns_;
    std::vector<std::string> header_;
    std::vector<std::string> cells_;
    QSize headerSize_;
};

// A read-only grid of texts with one fixed header row and no fixed column.
//
// Cells are addressed column first, Cell(col, row), as the program's code
// reads them; Qt's own order is row first. Row 0 is the header, drawn by the
// view's header so that it stays in place while the rows scroll; grid row r is
// the model's row r - 1. The user can select cells and scroll, but not edit
// cells or resize rows and columns. A new row neither scrolls the grid nor
// moves the selected cell. Selecting and copying out: see TGridView.
class TStringGrid : public TControl<TGridView> {
public:
    TStringGrid(TForm& owner, int colCount, int rowCount, int colWidth, int rowHeight);
    ~TStringGrid();

    int RowCount() const { return model_->RowCount(); }
    void SetRowCount(int rowCount) { model_->SetRowCount(rowCount); }
    std::string Cell(int col, int row) const { return model_->Cell(col, row); }
    void SetCell(int col, int row, std::string_view text) { model_->SetCell(col, row, text); }

    // What a screen reader in the browser calls the list when it has the
    // focus: there the page's one input element stands for the focused
    // control and needs a name. The desktop's readers announce the list as a
    // table, as before, so the name is set in the browser only.
    void SetScreenReaderName(std::string_view name) {
#ifdef Q_OS_WASM
        widget_->setAccessibleName(toQt(name));
#else
        static_cast<void>(name);
#endif
    }

    // The entries of the context menu: copy the selection, select all, copy
    // the whole list.
    void SetMenuCaptions(std::string_view copy, std::string_view selectAll,
                         std::string_view copyList) {
        widget_->SetMenuCaptions(toQt(copy), toQt(selectAll), toQt(copyList));
    }

private:
    std::unique_ptr<TStringGridModel> model_;
};
