/*
 * Finds properties and parameters in file order by exact, case-sensitive name.
 */
#include "core/vcard/vcard.h"

QStringList VCardProperty::parameter(const QString& wanted, bool upper) const {
    QStringList out;
    for (const VCardParameter& p : parameters) {
        if (p.name != wanted)
            continue;
        for (const QString& v : p.values)
            out << (upper ? v.toUpper() : v);
    }
    return out;
}

bool VCardProperty::hasType(const QString& type) const {
    // Both sides are upper-cased, so "home" finds TYPE=Home as well.
    return parameter(QStringLiteral("TYPE"), true).contains(type.toUpper());
}

const VCardProperty* VCard::first(const QString& name) const {
    for (const VCardProperty& p : properties) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// The pointers lead into properties, so they hold only while the card lives and that list is
// unchanged.
QList<const VCardProperty*> VCard::all(const QString& name) const {
    QList<const VCardProperty*> out;
    for (const VCardProperty& p : properties) {
        if (p.name == name)
            out << &p;
    }
    return out;
}
