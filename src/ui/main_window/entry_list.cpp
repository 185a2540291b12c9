/*
 * Shows the texts of a string list model and reports by row, counted from 0, which line is
 * current. A change of line goes out as currentRowChanged; a click that changes nothing is
 * recognised by the row noted at the press and goes out as currentRowClickedAgain.
 */
#include "ui/main_window/entry_list.h"

#include <QStringListModel>

#include <algorithm>

EntryList::EntryList(QWidget* parent) : QListView(parent), m_lines(new QStringListModel(this)) {
    // Has to come before the connection below, since setModel gives the view a new selection
    // model.
    setModel(m_lines);
    setEditTriggers(QAbstractItemView::NoEditTriggers); // lines are shown, not edited here
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { Q_EMIT currentRowChanged(current.row()); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() == m_rowAtPress)
            Q_EMIT currentRowClickedAgain(index.row());
    });
}

QItemSelectionModel::SelectionFlags EntryList::selectionCommand(const QModelIndex& index,
                                                                const QEvent*) const {
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect;
}

void EntryList::mousePressEvent(QMouseEvent* event) {
    // Noted before the base class moves the current line; afterwards a click on another line would
    // look like one on the same line.
    m_rowAtPress = currentRow();
    QListView::mousePressEvent(event);
}

int EntryList::count() const {
    return m_lines->rowCount();
}

int EntryList::currentRow() const {
    return currentIndex().row();
}

void EntryList::setCurrentRow(int row) {
    // As a click does: the line becomes current and the only one selected.
    selectionModel()->setCurrentIndex(m_lines->index(row), QItemSelectionModel::ClearAndSelect);
}

QString EntryList::lineText(int row) const {
    return m_lines->index(row).data().toString();
}

QRect EntryList::lineRect(int row) const {
    return visualRect(m_lines->index(row));
}

// Replacing the whole list resets the model: the current line and the selection are lost, and the
// caller has to set them again.
void EntryList::setLines(const QStringList& lines) {
    m_lines->setStringList(lines);
}

void EntryList::updateLines(const QStringList& lines) {
    // From 3 lines to 5, rows 0 to 2 are compared and rows 3 and 4 added; from 5 to 3, rows 3 and
    // 4 are removed.
    const auto had = int(m_lines->rowCount());
    const auto now = int(lines.size());
    for (int row = 0; row < std::min(had, now); ++row) {
        if (lineText(row) != lines[row])
            setLine(row, lines[row]);
    }
    if (now > had) {
        m_lines->insertRows(had, now - had);
        for (int row = had; row < now; ++row)
            m_lines->setData(m_lines->index(row), lines[row]);
    } else if (now < had) {
        m_lines->removeRows(now, had - now);
    }
}

void EntryList::setLine(int row, const QString& text) {
    if (row >= 0 && row < count())
        m_lines->setData(m_lines->index(row), text);
}

void EntryList::insertLine(int row, const QString& text) {
    m_lines->insertRows(row, 1);
    m_lines->setData(m_lines->index(row), text);
}

void EntryList::removeLine(int row) {
    m_lines->removeRows(row, 1);
}
