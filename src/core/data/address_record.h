#pragma once

#include <QCoreApplication>
#include <QString>

#include <array>

// The line the address list shows for an entry: first and family name, one blank between.
inline QString listLine(const QString& vn, const QString& nn) {
    QString line;
    line.reserve(vn.size() + 1 + nn.size());
    return line.append(vn).append(u' ').append(nn);
}

// An entry's fields by name, in the order they have in the data file.
enum class Field { vn, nn, tel, geb, ort, str, land, info, email, url, bild };

// One entry of the address book: eleven texts, in the order they have in the data file.
struct AddressRecord {
    QString vn;    // first name
    QString nn;    // family name
    QString tel;   // phone numbers, separated by ";"
    QString geb;   // birthday, dd.mm.yyyy or empty
    QString ort;   // city
    QString str;   // street
    QString land;  // country
    QString info;  // free text, may hold line breaks
    QString email; // e-mail addresses, separated by ";"
    QString url;   // homepage
    QString bild;  // picture: a file path or an internet address

    static constexpr int fieldCount = 11;

    // The fields in file order, for code that treats every field alike.
    static constexpr std::array<QString AddressRecord::*, fieldCount> fields = {
        &AddressRecord::vn,    &AddressRecord::nn,  &AddressRecord::tel,  &AddressRecord::geb,
        &AddressRecord::ort,   &AddressRecord::str, &AddressRecord::land, &AddressRecord::info,
        &AddressRecord::email, &AddressRecord::url, &AddressRecord::bild};

    // The fields' names for a person, in the order of fields.
    static constexpr std::array<const char*, fieldCount> fieldNames = {
        "first name", "family name", "phone",  "birthday", "city",   "street",
        "country",    "information", "e-mail", "homepage", "picture"};

    QString& operator[](Field field) { return this->*fields[std::size_t(field)]; }
    const QString& operator[](Field field) const { return this->*fields[std::size_t(field)]; }

    QString listLine() const { return ::listLine(vn, nn); }
    // The entry as a report or a message names it: its name, else its first e-mail address
    // or phone.
    QString reportName() const {
        QString name = listLine().trimmed();
        if (!name.isEmpty())
            return name;
        for (const QString* items : {&email, &tel}) {
            const QString first = items->section(u';', 0, 0).trimmed();
            if (!first.isEmpty())
                return QCoreApplication::translate("AddressRecord", "(no name: %1)").arg(first);
        }
        return QCoreApplication::translate("AddressRecord", "(no name)");
    }

    bool operator==(const AddressRecord&) const = default;
};
