#pragma once

#include <QObject>

class AddressTable;
class EntryList;
class QLineEdit;
class QWidget;

// The filter as one types, beside the described search: a line at the window's foot
// (Ctrl+F, or the menu), and the address list shows only the entries that hold its text in
// any field, in the table's order. The lines of the others are hidden, not taken out: each
// line is still its entry's (row n is entry n + 1), so everything that works on the list
// goes on as it does. Esc empties and closes it.
class ListFilter : public QObject {
    Q_OBJECT
public:
    ListFilter(QWidget& window, EntryList& list, const AddressTable& table);

    QLineEdit* field() const { return m_field; }
    bool shown() const { return m_shown; }
    // Opens the line and gives it the keyboard.
    void open();
    // Empties and closes the line: every entry shows again.
    void close();
    // Hides again what does not match (after the list was filled anew).
    void apply();

Q_SIGNALS:
    void shownChanged(bool shown);
    // The current line was hidden: the first shown one (row) is to be selected instead.
    void currentHidden(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EntryList& m_list;
    const AddressTable& m_table;
    QLineEdit* m_field;
    bool m_shown = false;
};
