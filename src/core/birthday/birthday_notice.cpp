/*
 * Turns the rows of a birthday scan into a title with their number and a short body for the
 * desktop's notification.
 */
#include "core/birthday/birthday_notice.h"

#include <QCoreApplication>

namespace {

constexpr qsizetype kShown = 5;

// Notification servers may read the body as a little HTML: names are shown as written.
QString escaped(const QString& text) {
    QString out = text;
    // "&" has to go first: after "<" had become "&lt;", replacing "&" would make it "&amp;lt;".
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    return out;
}

} // namespace

BirthdayNotice birthdayNotice(const QList<BirthdayRow>& rows) {
    BirthdayNotice notice;
    notice.title =
        rows.size() == 1
            ? QCoreApplication::translate("BirthdayNotice", "A birthday near")
            : QCoreApplication::translate("BirthdayNotice", "%1 birthdays near").arg(rows.size());
    QStringList lines;
    for (qsizetype i = 0; i < rows.size() && i < kShown; ++i) {
        const BirthdayRow& row = rows[i];
        QString line =
            escaped(row.name.trimmed()) + QStringLiteral(": ") + escaped(row.when.trimmed());
        // A birthday without a year has no age text, so its line ends without brackets.
        if (!row.what.trimmed().isEmpty())
            line += QStringLiteral(" (") + escaped(row.what.trimmed()) + u')';
        lines << line;
    }
    // Seven rows give five lines and "and 2 more"; five rows give no such line.
    if (rows.size() > kShown)
        lines << QCoreApplication::translate("BirthdayNotice", "and %1 more")
                     .arg(rows.size() - kShown);
    notice.body = lines.join(u'\n');
    return notice;
}
