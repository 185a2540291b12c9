#pragma once

#include "core/exchange/imported_entry.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The columns of a CSV file, by the names in its header row as Outlook (in English,
// German, French, Spanish, Italian and Japanese), Thunderbird (English, German, Japanese),
// Google and Roundcube write them; a row of it as an entry.
class CsvColumns {
public:
    explicit CsvColumns(const QStringList& header);

    // Whether the header names any column this program knows: else the file is no
    // address book.
    bool known() const { return m_known > 0; }
    ImportedEntry entryOf(const QStringList& row) const;

    enum class Role {
        Unknown,
        Ignored,
        Given,
        Middle,
        Family,
        Display,
        Phone,
        PhoneLabel,
        Email,
        EmailLabel,
        Street,
        City,
        PostalCode,
        Region,
        Country,
        Birthday,
        BirthYear,
        BirthMonth,
        BirthDay,
        Notes,
        Web,
        Picture
    };
    struct Column {
        Column(Role r = Role::Unknown, QString l = {}, int g = 0) // NOLINT
            : role(r), label(std::move(l)), group(g) {}
        Role role;
        QString label; // the kind of a phone or e-mail address: "work", "home", "mobile"
        int group;     // the address, or the Google item, it belongs to
    };

private:
    QList<Column> m_columns;
    QStringList m_names;
    int m_known = 0;
};
