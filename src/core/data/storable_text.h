#pragma once

#include "core/data/codepage.h"

#include <QList>
#include <QString>
#include <QStringView>

// The data file holds its texts as Windows-1252. What a person types is made to fit
// before it reaches an entry, so that nothing turns into "?" when the file is written.

// One character the code page cannot hold and what it became: its plain form where one
// exists ("ő" becomes "o", "ǘ" becomes "ü", "ﬁ" becomes "fi"), empty when it was left out.
struct RefusedCharacter {
    QString original;
    QString replacement;
    bool operator==(const RefusedCharacter&) const = default;
};

struct StorableText {
    QString text;                    // the text with every refused character replaced
    QList<RefusedCharacter> refused; // each refused character once, first seen first
    bool changed() const { return !refused.isEmpty(); }
};

StorableText storableText(QStringView text);

// The hint for a person whose typing was changed: which characters the address file
// cannot hold and what became of them.
QString refusedCharactersHint(const QList<RefusedCharacter>& refused);
