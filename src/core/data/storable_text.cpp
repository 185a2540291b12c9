#include "core/data/storable_text.h"

#include "core/data/codepage.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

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

// The nearest text the code page holds by decomposition: the compatibility decomposition,
// with accents dropped from the end one at a time until the composed rest fits. Empty
// when nothing fits (Ł, Cyrillic, Greek, CJK, emoji).
QString decomposedForm(char32_t c) {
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

// One of ICU's transliterations, made once a thread (making one takes milliseconds).
class Transliteration {
public:
    explicit Transliteration(const char* id) {
        UErrorCode status = U_ZERO_ERROR;
        m_rule.reset(icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id),
                                                         UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            m_rule.reset(); // without ICU's data the character is left out, as before
    }
    QString operator()(const QString& text) const {
        if (!m_rule)
            return text;
        icu::UnicodeString converted(reinterpret_cast<const UChar*>(text.utf16()),
                                     int32_t(text.size()));
        m_rule->transliterate(converted);
        return QString(reinterpret_cast<const QChar*>(converted.getBuffer()), converted.length());
    }

private:
    std::unique_ptr<icu::Transliterator> m_rule;
};

QString one(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

// The plain form of a character the code page cannot hold: its decomposition, else its
// Latin spelling ("П" P, "ё" ë, "Ω" O, "東" dong), each letter of which is decomposed or
// made plain again ("Ł" L, "ı" i). Empty when nothing is left (emoji, most symbols).
QString spelledPlain(char32_t c) {
    if (QString decomposed = decomposedForm(c); !decomposed.isEmpty())
        return decomposed;
    thread_local const Transliteration toLatin("Any-Latin");
    thread_local const Transliteration toAscii("Latin-ASCII");
    QString plain;
    for (const char32_t d : toLatin(one(c)).toUcs4()) {
        if (windows1252Holds(d) && d != u'?') {
            plain += one(d);
        } else if (QString decomposed = decomposedForm(d); !decomposed.isEmpty()) {
            plain += decomposed;
        } else if (const QString ascii = toAscii(one(d)); ascii != one(d) && holdsAll(ascii)) {
            plain += ascii;
        }
    }
    return plain;
}

// Remembered, since an import of a large book in another script asks for the same few
// letters millions of times, and a transliteration takes microseconds.
QString plainForm(char32_t c) {
    thread_local QHash<char32_t, QString> known;
    const auto found = known.constFind(c);
    if (found != known.constEnd())
        return *found;
    if (known.size() > 4096) // bounded: a text of every CJK character does not grow it on
        known.clear();
    return *known.insert(c, spelledPlain(c));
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
            replaced << QCoreApplication::translate("StorableText", "%1 as %2")
                            .arg(r.original, r.replacement);
    }
    QStringList parts;
    if (!left.isEmpty())
        parts << left.join(u' ') + QCoreApplication::translate("StorableText", " left out");
    if (!replaced.isEmpty())
        parts << QCoreApplication::translate("StorableText", "typed ") +
                     replaced.join(QStringLiteral(", "));
    return QCoreApplication::translate("StorableText",
                                       "The address file holds only Western European characters "
                                       "(Windows-1252): ") +
           parts.join(QStringLiteral("; ")) + u'.';
}
