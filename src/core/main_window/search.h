#pragma once

#include <QList>
#include <QString>

class AddressTable;

inline constexpr int maxSearchHits = 1000;

// The entries (1-based, in table order, at most limit) with keyword in any of their eleven
// fields, letter case ignored.
QList<int> entriesWith(const AddressTable& table, const QString& keyword, int limit);

// The search's hits: entriesWith, at most maxSearchHits.
inline QList<int> searchHits(const AddressTable& table, const QString& keyword) {
    return entriesWith(table, keyword, maxSearchHits);
}

// The caption of the box shown at hit k of n.
QString hitCaption(int k, int n, const QString& keyword);
