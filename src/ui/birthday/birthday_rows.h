#pragma once

#include "core/birthday/scan.h"

#include <QAbstractTableModel>
#include <QList>

// The birthday checker's rows for its list: four texts a row. A scan over a year each
// way finds two rows an entry, 64000 in a full book; the list asks for the texts it
// paints, so showing them costs no more than the scan.
class BirthdayRows : public QAbstractTableModel {
public:
    static constexpr int columns = 4;

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<BirthdayRow> rows);
    // Orders the rows by a column's text, letter case aside (the "when" texts are padded
    // so that this follows the number of days); rows with equal texts keep
    // their order, so a second column's order stays within the first's.
    void sortBy(int column, bool descending);
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<BirthdayRow> m_rows;
};
