#pragma once

#include <QList>
#include <QString>

class AddressTable;

inline constexpr int maxSearchHits = 1000;

// The entries (1-based, in table order, at most maxSearchHits) with keyword in any of
// their eleven fields, letter case ignored.
QList<int> searchHits(const AddressTable& table, const QString& keyword);

// The caption of the box shown at hit k of n.
QString hitCaption(int k, int n, const QString& keyword);
