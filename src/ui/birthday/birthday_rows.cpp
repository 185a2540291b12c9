/*
 * Keeps the found birthdays as a four-column, read-only table behind a list view. New rows replace
 * the old ones in a model reset, while sorting moves the rows within a layout change, so that the
 * view keeps its current row. Painting and sorting both read a cell through columnText, so a
 * column is ordered by exactly the text it shows.
 */
#include "ui/birthday/birthday_rows.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>

namespace {

const QString& columnText(const BirthdayRow& row, int column) {
    switch (column) {
    case 0:
        return row.name;
    case 1:
        return row.birthday;
    case 2:
        return row.when;
    default:
        return row.what;
    }
}

} // namespace

void BirthdayRows::setRows(QList<BirthdayRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// The sort works on row numbers, not on the rows, because the moves are needed afterwards to carry
// the persistent indexes along. With three rows and order {2, 0, 1}, old row 2 comes first, and
// newRowOf becomes {1, 2, 0}: old row 0 is now row 1.
void BirthdayRows::sortBy(int column, bool descending) {
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    const auto before = [&](int a, int b) {
        const int c = columnText(m_rows[a], column)
                          .compare(columnText(m_rows[b], column), Qt::CaseInsensitive);
        // Descending turns the comparison round instead of reversing the result, so rows with
        // equal texts keep their order in both directions.
        return descending ? c > 0 : c < 0;
    };
    std::stable_sort(order.begin(), order.end(), before);
    QList<BirthdayRow> sorted;
    sorted.reserve(m_rows.size());
    QList<int> newRowOf(m_rows.size());
    for (int place = 0; place < order.size(); ++place) {
        // The old rows are emptied here, so this must follow the sort, whose comparison still
        // reads them.
        sorted.append(std::move(m_rows[order[place]]));
        newRowOf[order[place]] = place;
    }
    m_rows = std::move(sorted);
    // The current row and the selection go with their rows, as a person expects.
    const QModelIndexList kept = persistentIndexList();
    QModelIndexList after;
    after.reserve(kept.size());
    for (const QModelIndex& index : kept)
        after.append(this->index(newRowOf[index.row()], index.column()));
    changePersistentIndexList(kept, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString BirthdayRows::text(int row, int column) const {
    return row >= 0 && row < m_rows.size() ? columnText(m_rows[row], column) : QString();
}

int BirthdayRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BirthdayRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

QVariant BirthdayRows::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return text(index.row(), index.column());
}

QVariant BirthdayRows::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const names[columns] = {
        QT_TRANSLATE_NOOP("BirthdayRows", "Name"), QT_TRANSLATE_NOOP("BirthdayRows", "birthday"),
        QT_TRANSLATE_NOOP("BirthdayRows", "when"), QT_TRANSLATE_NOOP("BirthdayRows", "what")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columns)
        return {};
    return QCoreApplication::translate("BirthdayRows", names[section]);
}
