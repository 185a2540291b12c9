#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A vCard as read from a file or as it will be written: properties in file order.
// Names of properties and parameters are upper case; values are as they stand in the
// file after unfolding and after QUOTED-PRINTABLE and CHARSET are undone, so text values
// still carry their backslash escapes (see vcard_text.h).

enum class VCardVersion { V21, V30, V40 };

struct VCardParameter {
    QString name;       // "TYPE"; for a vCard 2.1 bare parameter ("HOME") the name is "TYPE"
    QStringList values; // each value on its own, lists split at unquoted commas
};

struct VCardProperty {
    QString group; // "item1" for "item1.TEL", else empty
    QString name;  // "TEL"
    QString spelt; // the name as the file spelt it, when not in upper case ("X-ABLabel")
    QList<VCardParameter> parameters;
    QString value;

    // The values of a parameter, all spellings together ("TYPE=a,b", "TYPE=a;TYPE=b",
    // bare 2.1 types), upper-cased when upper is set.
    QStringList parameter(const QString& name, bool upper = false) const;
    bool hasType(const QString& type) const;
};

struct VCard {
    VCardVersion version = VCardVersion::V40;
    QList<VCardProperty> properties;
    int firstLine = 0; // where BEGIN:VCARD stands in the file, from 1

    // The first property of that name, or nullptr.
    const VCardProperty* first(const QString& name) const;
    QList<const VCardProperty*> all(const QString& name) const;
};
