#pragma once

#include <QAbstractTableModel>
#include <QSize>
#include <string>
#include <string_view>
#include <vector>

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
