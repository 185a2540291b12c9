/*
 * Finds the entries that contain a keyword by scanning their packed texts in table order, and
 * words the caption for a hit.
 */
#include "core/main_window/search.h"

#include "core/data/address_table.h"

#include <QStringMatcher>

QList<int> entriesWith(const AddressTable& table, const QString& keyword, int limit) {
    QList<int> hits;
    // An empty pattern is found in any text, so it would list entries up to the limit.
    if (keyword.isEmpty())
        return hits;
    // One matcher for all fields: its tables are built once, not once a field.
    const QStringMatcher matcher(keyword, Qt::CaseInsensitive);
    QVarLengthArray<char16_t, 256> buffer;
    for (int i = 1; i <= table.count && hits.size() < limit; ++i) {
        const PackedRecord& entry = table[i];
        const QStringView texts = asUtf16(entry.allTexts(), buffer); // widened once an entry
        for (int f = 0; f < AddressRecord::fieldCount; ++f) {
            const qsizetype start = entry.startOf(Field(f));
            // Each field is searched in its own slice, so a keyword cannot match across the border
            // of two fields.
            if (matcher.indexIn(texts.sliced(start, entry.endOf(Field(f)) - start)) >= 0) {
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
