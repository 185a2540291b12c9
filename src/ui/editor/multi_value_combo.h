#pragma once

#include <QComboBox>

// A combo box that edits the values of a ";"-separated field: one item per value and the
// placeholder "(new...)" after them. Typing over an item changes it, clearing it removes
// it (and what is typed next is a new value in its place), typing into the placeholder's
// empty field adds a value. Leaving the combo commits the values.
class MultiValueCombo : public QComboBox {
    Q_OBJECT
public:
    explicit MultiValueCombo(QWidget* parent = nullptr);

    // Fills the items from a field and selects the first (tel_load, email_load).
    void load(const QString& field);
    // The field for the items (tel_save).
    QString joined() const;

    // Position of the item under edit: the item last selected.
    int editIndex() const { return m_editIndex; }

Q_SIGNALS:
    // The combo lost the focus: its values should reach the entry.
    void commitRequested();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onEdited(const QString& text);
    // The item's text in the edit field from its start; the placeholder as an empty field.
    void showItem(int index);

    int m_editIndex = 0;
    bool m_cleared = false; // the value at m_editIndex was cleared; the field is empty
};
