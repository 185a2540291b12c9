/*
 * Builds a modal list of texts with OK and Cancel, sized to its content. The caller runs exec and,
 * if it was accepted, asks chosen for the row. The first row is selected from the start, so OK
 * works without a click in the list.
 */
#include "ui/platform/choice_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ChoiceDialog::ChoiceDialog(const QString& caption, const QString& text, const QStringList& items,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("choice"));
    setWindowTitle(caption);
    setAccessibleName(caption);
    auto* intro = new QLabel(text, this);
    intro->setWordWrap(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("items"));
    m_list->setAccessibleName(text);
    m_list->addItems(items);
    m_list->setCurrentRow(0);
    intro->setBuddy(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    // As tall as its items, up to ten of them; more scroll.
    const int rows = int(std::min<qsizetype>(std::max<qsizetype>(items.size(), 2), 10));
    // One item still gets the height of 2 rows, and 25 items get 10. The height is fixed before
    // the resize below, which asks the layout how much room it needs.
    m_list->setFixedHeight(m_list->sizeHintForRow(0) * rows + 2 * m_list->frameWidth() + 4);
    m_list->setFocus();
    // As tall as the wrapped text needs at that width.
    const int width = fontMetrics().averageCharWidth() * 64;
    resize(width,
           layout->hasHeightForWidth() ? layout->heightForWidth(width) : sizeHint().height());
}

// Counts from 0 in the order of the items passed in, as the list is not sorted; -1 if there were
// none.
int ChoiceDialog::chosen() const {
    return m_list->currentRow();
}
