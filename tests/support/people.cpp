/*
 * Makes entries for tests and compares two lists of them regardless of order. Both lists are
 * sorted copies, so the caller's stay as they were and duplicates must occur equally often.
 */
#include "support/people.h"

#include <QStringList>

#include <algorithm>

AddressRecord person(const QString& vn, const QString& nn, const QString& tel, const QString& ort) {
    AddressRecord r;
    r.vn = vn;
    r.nn = nn;
    r.tel = tel;
    r.ort = ort;
    return r;
}

bool samePeople(QList<AddressRecord> a, QList<AddressRecord> b) {
    const auto key = [](const AddressRecord& r) {
        QStringList fields;
        for (auto field : AddressRecord::fields)
            fields << r.*field;
        // The separator keeps "ab", "c" apart from "a", "bc", which would otherwise give the same
        // key.
        return fields.join(u'\x1f');
    };
    const auto byKey = [&](const AddressRecord& x, const AddressRecord& y) {
        return key(x) < key(y);
    };
    std::sort(a.begin(), a.end(), byKey);
    std::sort(b.begin(), b.end(), byKey);
    return a == b;
}
