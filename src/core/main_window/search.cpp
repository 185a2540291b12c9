#include "core/main_window/search.h"

#include "core/data/address_table.h"

#include <QStringMatcher>

QList<int> searchHits(const AddressTable& table, const QString& keyword) {
    QList<int> hits;
    if (keyword.isEmpty())
        return hits;
    // One matcher for all fields: its tables are built once, not once a field.
    const QStringMatcher matcher(keyword, Qt::CaseInsensitive);
    for (int i = 1; i <= table.count && hits.size() < maxSearchHits; ++i) {
        const AddressRecord& entry = table[i];
        for (auto field : AddressRecord::fields) {
            if (matcher.indexIn(entry.*field) >= 0) {
                hits.append(i);
                break;
            }
        }
    }
    return hits;
}

QString hitCaption(int k, int n, const QString& keyword) {
    return QStringLiteral("  Hit  ") + QString::number(k) + QStringLiteral(" / ") +
           QString::number(n) + QStringLiteral("   of  ''") + keyword + QStringLiteral("''");
}
