/*
 * Puts a finished import plan into plain text for the person to read before confirming.
 * importReport() collects lines in a fixed order and joins them at the end, and the helpers append
 * to that same list. Sections with nothing to say are left out together with their headings. The
 * plan is only read, and the format's own words come from plan.words, while the shared ones are
 * translated here.
 */
#include "core/exchange/import_plan.h"

#include "core/data/address_table.h"
#include "core/data/data_file.h"

#include <QCoreApplication>

namespace {

// The report's own words, the same for every format.
struct ImportReport {
    // Gives the free functions below a tr() with the context ImportReport, without a QObject.
    Q_DECLARE_TR_FUNCTIONS(ImportReport)
};

void listRefusals(QStringList& lines, const QString& heading,
                  const QList<ImportPlan::Refusal>& refusals) {
    if (refusals.isEmpty())
        return;
    // The empty string becomes a blank line before the heading once the lines are joined.
    lines << QString() << heading;
    for (const ImportPlan::Refusal& refusal : refusals)
        lines << QStringLiteral("  %1: %2").arg(refusal.name, refusal.reason);
}

// At most this many lines name entries one by one: a screen's worth.
constexpr qsizetype kNamed = 30;

// Lines for the first items, then how many more there are.
template <typename Items, typename Line>
void listSome(QStringList& lines, const Items& items, Line line) {
    // With 32 items this writes 30 lines and then "... and 2 more"; with exactly 30 the closing
    // line is not needed.
    for (qsizetype i = 0; i < items.size() && i < kNamed; ++i)
        lines << QStringLiteral("  ") + line(items[i]);
    if (items.size() > kNamed)
        lines << ImportReport::tr("  ... and %1 more").arg(items.size() - kNamed);
}

// One phone and two addresses give "Ann Lee: 1 phone(s), 2 e-mail address(es) more". A merge that
// adds neither, for instance one that only fills in another field, shows the name alone.
QString mergeLine(const ImportPlan::Merge& merge) {
    QStringList more;
    if (merge.phones > 0)
        more << ImportReport::tr("%n phone(s)", nullptr, merge.phones);
    if (merge.emails > 0)
        more << ImportReport::tr("%n e-mail address(es)", nullptr, merge.emails);
    const QString name = merge.before.reportName();
    return more.isEmpty()
               ? name
               : ImportReport::tr("%1: %2 more").arg(name, more.join(QStringLiteral(", ")));
}

// Unlike listSome(), this names every entry, however many there are.
void listNames(QStringList& lines, const QString& heading, const QStringList& names) {
    if (names.isEmpty())
        return;
    lines << QString() << heading;
    for (const QString& name : names)
        lines << QStringLiteral("  ") + name;
}

} // namespace

QString importReport(const ImportPlan& plan) {
    const ImportWords& words = plan.words;
    // A file whose cards were all refused does not count as empty, so it still gets the full
    // report with the reasons.
    if (plan.holdsNothing())
        return words.nothingFound;
    QStringList lines;
    lines << words.itemsRead.arg(plan.itemsRead);
    // Written even when the number is 0, unlike the counts further down.
    lines << ImportReport::tr("Entries to add: %1").arg(plan.toAdd.size());
    listSome(lines, plan.toAdd,
             [](const ImportPlan::NewEntry& entry) { return entry.record.reportName(); });
    if (!plan.merges.isEmpty()) {
        lines << ImportReport::tr("Already in the book, completed there (the same name and a "
                                  "phone, e-mail address or birthday in common): %1")
                     .arg(plan.merges.size());
        listSome(lines, plan.merges, mergeLine);
    }
    if (plan.duplicates > 0)
        lines << ImportReport::tr("Skipped: %1 %2 equal to an entry already in the book")
                     .arg(plan.duplicates)
                     .arg(words.items);
    if (plan.overCapacity > 0)
        lines << ImportReport::tr("Not added: %1 %2, the address book is full (%3 entries)")
                     .arg(plan.overCapacity)
                     .arg(words.items)
                     .arg(AddressTable::capacity);
    if (plan.welcomeGivesWay)
        lines << ImportReport::tr("The welcome entry makes room: the file fills the address book.");
    listRefusals(lines, words.itemsRefused, plan.refused);
    listRefusals(lines, ImportReport::tr("Read, but not whole:"), plan.remarks);
    if (!plan.encoding.isEmpty())
        lines << QString() << words.readAs.arg(plan.encoding);
    if (!plan.unplaced.isEmpty()) {
        lines << QString() << ImportReport::tr("Not kept, an entry has no place for it:");
        // A QMap runs in key order, so the fields come out sorted by name; the value is how many
        // cards or rows held the field.
        for (auto it = plan.unplaced.cbegin(); it != plan.unplaced.cend(); ++it)
            lines
                << ImportReport::tr("  %1 on %2 %3").arg(it.key()).arg(it.value()).arg(words.items);
    }
    listNames(
        lines,
        ImportReport::tr("Characters the data file cannot hold were replaced or left out in:"),
        plan.unstorable);
    listNames(lines,
              ImportReport::tr("Longer than the data file holds (%1 characters), kept shortened:")
                  .arg(maxFieldBytes),
              plan.shortened);
    if (plan.unreadableLines > 0)
        lines << QString()
              << ImportReport::tr("Lines that are no vCard property: %1").arg(plan.unreadableLines);
    // Joined rather than ended with line breaks, so the text has none after its last line.
    return lines.join(u'\n');
}
