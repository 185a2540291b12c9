#include "core/data/storable_text.h"

#include "core/data/codepage.h"

#include <QStringList>

namespace {

bool isMark(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool holdsAll(QStringView text) {
    for (char32_t c : text.toUcs4())
        if (!windows1252Holds(c))
            return false;
    return true;
}

// The nearest text the code page holds: the compatibility decomposition, with accents
// dropped from the end one at a time until the composed rest fits. Empty when nothing
// fits (Cyrillic, Greek, CJK, emoji).
QString plainForm(char32_t c) {
    QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    while (!decomposed.isEmpty()) {
        QString composed = decomposed.normalized(QString::NormalizationForm_C);
        if (holdsAll(composed))
            return composed;
        const QList<uint> points = decomposed.toUcs4();
        if (!isMark(points.last()))
            break;
        decomposed.chop(QChar::requiresSurrogates(points.last()) ? 2 : 1);
    }
    return {};
}

} // namespace

StorableText storableText(QStringView text) {
    StorableText result;
    qsizetype i = 0;
    // Most texts fit as they are.
    for (; i < text.size(); ++i)
        if (!windows1252Holds(text[i].unicode()))
            break;
    if (i == text.size()) {
        result.text = text.toString();
        return result;
    }
    result.text.reserve(text.size());
    result.text.append(text.left(i));
    while (i < text.size()) {
        char32_t c = text[i].unicode();
        qsizetype length = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            length = 2;
        }
        if (windows1252Holds(c)) {
            result.text.append(text.mid(i, length));
        } else {
            const QString replacement = plainForm(c);
            result.text.append(replacement);
            RefusedCharacter refused{text.mid(i, length).toString(), replacement};
            if (!result.refused.contains(refused))
                result.refused.append(refused);
        }
        i += length;
    }
    return result;
}

QString refusedCharactersHint(const QList<RefusedCharacter>& refused) {
    QStringList left;
    QStringList replaced;
    for (const RefusedCharacter& r : refused) {
        if (r.replacement.isEmpty())
            left << r.original;
        else
            replaced << QStringLiteral("%1 as %2").arg(r.original, r.replacement);
    }
    QStringList parts;
    if (!left.isEmpty())
        parts << left.join(u' ') + QStringLiteral(" left out");
    if (!replaced.isEmpty())
        parts << QStringLiteral("typed ") + replaced.join(QStringLiteral(", "));
    return QStringLiteral("The address file holds only Western European characters "
                          "(Windows-1252): ") +
           parts.join(QStringLiteral("; ")) + u'.';
}
