/*
 * Hides the lines of the address list that do not match the text typed into a field it creates in
 * the window. Each change of the text runs apply, which searches the table and compares the result
 * with the rows. The window hears of the rest through signals: shownChanged when the field comes
 * or goes, currentHidden when the selected line no longer shows.
 */
#include "ui/main_window/list_filter.h"

#include "core/data/address_table.h"
#include "core/main_window/search.h"
#include "ui/main_window/entry_list.h"

#include <QKeyEvent>
#include <QLineEdit>

ListFilter::ListFilter(QWidget& window, EntryList& list, const AddressTable& table)
    : QObject(&window), m_list(list), m_table(table), m_field(new QLineEdit(&window)) {
    m_field->setObjectName(QStringLiteral("filterField"));
    m_field->setAccessibleName(tr("Filter the list"));
    m_field->setPlaceholderText(tr("Filter: only the entries that hold this text (Esc: all)"));
    m_field->setClearButtonEnabled(true);
    m_field->hide();
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textChanged, this, &ListFilter::apply);
}

void ListFilter::open() {
    // Opening it a second time only moves the keyboard there and selects the text.
    if (!m_shown) {
        m_shown = true;
        m_field->show();
        Q_EMIT shownChanged(true);
    }
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void ListFilter::close() {
    if (!m_shown)
        return;
    // Clearing runs apply at once through textChanged, so the lines are back before scrollTo looks
    // for the current one.
    m_field->clear();                       // every line shows again
    m_list.scrollTo(m_list.currentIndex()); // the current one among them, not the list's top
    m_shown = false;
    m_field->hide();
    m_list.setFocus(Qt::OtherFocusReason);
    // Raised last, since a receiver may ask shown() and has to get the new state.
    Q_EMIT shownChanged(false);
}

void ListFilter::apply() {
    const QString text = m_field->text();
    const int rows = m_list.count();
    // An empty text starts with every row shown, a text with none.
    std::vector<bool> shown(std::size_t(rows), text.isEmpty());
    if (!text.isEmpty()) {
        for (int entry : entriesWith(m_table, text, AddressTable::capacity)) {
            // The table can hold more entries than the list has lines; those beyond the last row
            // are passed over.
            if (entry - 1 < rows)
                shown[std::size_t(entry - 1)] = true;
        }
    }
    int firstShown = -1;
    for (int row = 0; row < rows; ++row) {
        // Equal values mean the row's state is wrong, so only rows that change are touched.
        if (m_list.isRowHidden(row) == shown[std::size_t(row)])
            m_list.setRowHidden(row, !shown[std::size_t(row)]);
        if (firstShown < 0 && shown[std::size_t(row)])
            firstShown = row;
    }
    const int current = m_list.currentRow();
    // Without any match there is no row to offer, and the selection stays on its hidden line.
    if (current >= 0 && current < rows && !shown[std::size_t(current)] && firstShown >= 0)
        Q_EMIT currentHidden(firstShown);
}

bool ListFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        close(); // the window's own Esc (the search) is not meant here
        return true;
    }
    return false;
}
