/*
 * Lays out one row for each differing part, with the text from here and the text from the server
 * as two radio buttons, and hands the picks back as a list of bools. The constructor fills
 * m_choices in the order of the parts and serversSide() walks it in the same order, so answer i
 * belongs to part i. Accepting the dialog means the picks count. Rejecting it means both entries
 * stay, and since Escape and closing the window also reject a QDialog, leaving without a decision
 * loses neither version.
 */
#include "ui/platform/side_choice_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A text as a choice shows it: an empty one is a removal.
QString shown(const QString& text) {
    return text.isEmpty() ? SideChoiceDialog::tr("(removed)") : text;
}

} // namespace

SideChoiceDialog::SideChoiceDialog(const QString& caption, const QString& name,
                                   const QList<Platform::SideChoice>& parts, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("sideChoice"));
    setWindowTitle(caption);
    setAccessibleName(caption);
    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(tr("%1 was changed here and on the server in different ways. Choose the version "
                      "to keep for each part; the other parts keep both sides' changes.")
                       .arg(name),
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("<b>Here</b>"), this), 0, 1);
    grid->addWidget(new QLabel(tr("<b>On the server</b>"), this), 0, 2);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const Platform::SideChoice& part = parts[i];
        // Row 0 holds the two headings, so part 0 goes to row 1.
        const int row = int(i) + 1;
        grid->addWidget(new QLabel(part.part, this), row, 0);
        auto* here = new QRadioButton(shown(part.here), this);
        auto* there = new QRadioButton(shown(part.there), this);
        here->setObjectName(QStringLiteral("here%1").arg(i));
        there->setObjectName(QStringLiteral("there%1").arg(i));
        here->setAccessibleName(tr("%1 as here: %2").arg(part.part, shown(part.here)));
        there->setAccessibleName(tr("%1 as on the server: %2").arg(part.part, shown(part.there)));
        // The text from here is picked beforehand: accepting without touching anything gives false
        // for each part.
        here->setChecked(true);
        // All the radio buttons have the dialog as parent, and Qt would let just one of them be
        // checked at a time. A group for each row makes the choice exclusive within that row
        // alone.
        auto* group = new QButtonGroup(this);
        group->addButton(here, 0);
        group->addButton(there, 1);
        m_choices << group;
        grid->addWidget(here, row, 1);
        grid->addWidget(there, row, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(fontMetrics().averageCharWidth() * 3);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* keep = buttons->addButton(tr("Keep these"), QDialogButtonBox::AcceptRole);
    keep->setObjectName(QStringLiteral("keepChosen"));
    keep->setDefault(true);
    QPushButton* both = buttons->addButton(tr("Keep both entries"), QDialogButtonBox::RejectRole);
    both->setObjectName(QStringLiteral("keepBoth"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);
}

// Id 1 is the server's button, as given in the constructor. With two parts and the server's text
// picked for the second, the result is {false, true}; without parts it is empty.
QList<bool> SideChoiceDialog::serversSide() const {
    QList<bool> sides;
    for (const QButtonGroup* group : m_choices)
        sides << (group->checkedId() == 1);
    return sides;
}
