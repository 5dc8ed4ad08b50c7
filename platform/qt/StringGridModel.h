#pragma once

#include <QAbstractTableModel>
#include <QSize>
#include <string>
#include <string_view>

#include "GridTexts.h"

// A string grid's texts as Qt's views read them: the data rows are the
// model's rows, the header row its horizontal header.
class TStringGridModel : public QAbstractTableModel {
public:
    // Throws std::invalid_argument for fewer than one column.
    TStringGridModel(int colCount, int rowCount);

    const TGridTexts& Texts() const { return texts_; }
    int RowCount() const { return texts_.RowCount(); }
    void SetRowCount(int rowCount);
    const std::string& Cell(int col, int row) const { return texts_.Cell(col, row); }
    void SetCell(int col, int row, std::string_view text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The size every header section has, which the header then takes as it
    // is instead of measuring the texts.
    void SetHeaderSize(QSize size) { headerSize_ = size; }

private:
    TGridTexts texts_;
    QSize headerSize_;
};
