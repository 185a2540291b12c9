#include "ui/main_window/multi_value_combo.h"

#include "core/data/data_file.h"
#include "core/main_window/entry_rules.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

MultiValueCombo::MultiValueCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // no completion: a new value must not turn into an old one
    setMaxVisibleItems(12);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_editIndex = index;
        // The placeholder is there to be typed over.
        if (itemText(index) == newValuePlaceholder)
            lineEdit()->selectAll();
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
    lineEdit()->setText(itemText(0));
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
    int k = std::clamp(m_editIndex, 0, std::max(0, count() - 1));
    if (count() == 0)
        addItem(QString());
    {
        // Changing the item would put its text into the edit field again and move the caret.
        const QSignalBlocker quiet(lineEdit());
        setItemText(k, text);
    }
    if (itemText(k).isEmpty()) {
        const QSignalBlocker quiet(this);
        removeItem(k);
    }
    if (count() == 0 || itemText(count() - 1) != newValuePlaceholder) {
        const QSignalBlocker quiet(this);
        addItem(newValuePlaceholder);
    }
    if (text.isEmpty()) {
        k = std::min(k, count() - 1);
        setCurrentIndex(k);
        m_editIndex = k;
        lineEdit()->setText(itemText(k));
        if (itemText(k) == newValuePlaceholder)
            lineEdit()->selectAll();
    } else {
        {
            const QSignalBlocker quiet(this);
            setCurrentIndex(k);
        }
        if (lineEdit()->text() != text)
            lineEdit()->setText(text);
    }
    if (lineEdit()->text() != newValuePlaceholder) {
        lineEdit()->deselect();
        lineEdit()->setCursorPosition(caret);
    }
}

void MultiValueCombo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Opening the drop-down list takes the focus only for a moment.
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT commitRequested();
}
