#include "ui/editor/multi_value_combo.h"

#include "core/data/data_file.h"
#include "core/main_window/entry_rules.h"
#include "ui/widgets/show_start.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

MultiValueCombo::MultiValueCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // no completion: a new value must not turn into an old one
    setMaxVisibleItems(12);
    lineEdit()->setPlaceholderText(newValuePlaceholder());
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_editIndex = index;
        m_cleared = false;
        showItem(index);
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, &MultiValueCombo::onEdited);
}

void MultiValueCombo::load(const QString& field) {
    {
        const QSignalBlocker quiet(this); // filling the list raises nothing
        clear();
        addItems(splitValues(field));
    }
    // A value is never cut for being shown, however long the file had it.
    lineEdit()->setMaxLength(std::max<int>(maxFieldBytes, int(field.size())));
    setCurrentIndex(0);
    m_editIndex = 0;
    m_cleared = false;
    showItem(0);
    showStart(*lineEdit());
}

void MultiValueCombo::showItem(int index) {
    // The placeholder is a hint, never text: the field is empty, and whatever comes into
    // it (typed, pasted, dropped) is the new value alone.
    const QSignalBlocker quiet(lineEdit());
    if (itemText(index) == newValuePlaceholder())
        lineEdit()->clear();
    else
        lineEdit()->setText(itemText(index));
}

QString MultiValueCombo::joined() const {
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return joinValues(items);
}

void MultiValueCombo::onEdited(const QString& text) {
    const int caret = lineEdit()->cursorPosition();
    const int k = std::clamp(m_editIndex, 0, std::max(0, count() - 1));
    {
        // Changing the items would put an item's text into the edit field and move the caret.
        const QSignalBlocker quietCombo(this);
        const QSignalBlocker quietField(lineEdit());
        if (m_cleared) {
            // The value at k was cleared away: what comes now is a new value in its place.
            if (text.isEmpty())
                return;
            insertItem(k, text);
            m_cleared = false;
        } else if (count() == 0) {
            addItem(text);
        } else {
            setItemText(k, text);
        }
        if (itemText(k).isEmpty()) {
            // Clearing a value removes it. The field stays empty (the next value does not
            // move into it), so that retyping the number does not run into the next one.
            removeItem(k);
            m_cleared = true;
        }
        if (count() == 0 || itemText(count() - 1) != newValuePlaceholder())
            addItem(newValuePlaceholder());
        setCurrentIndex(std::min(k, count() - 1));
        m_editIndex = k;
        if (lineEdit()->text() != text)
            lineEdit()->setText(text);
    }
    lineEdit()->deselect();
    lineEdit()->setCursorPosition(caret);
}

void MultiValueCombo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Opening the drop-down list takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT commitRequested();
}
