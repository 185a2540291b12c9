#include "core/vcard/vcard_mapping.h"

#include "core/exchange/names_and_dates.h"
#include "core/vcard/vcard_text.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

// Our own parameters: they carry what a standard property cannot hold exactly, so our
// export read back gives the entry byte for byte; other programs pass over them.
const QString kText = QStringLiteral("X-VELMORA-TEXT");   // a birthday's own spelling
const QString kField = QStringLiteral("X-VELMORA-FIELD"); // a NOTE that is the birthday (older)
const QString kBirthdayLine = QStringLiteral("X-VELMORA-BIRTHDAY"); // the NOTE starts with it
const QString kLabel = QStringLiteral("X-VELMORA-LABEL");           // an e-mail item's "label:"
// How a birthday that is no date starts the one NOTE of a vCard 3.0 card.
const QString kBirthdayWord = QStringLiteral("Birthday: ");
const QString kPicture = QStringLiteral("X-VELMORA-PICTURE"); // a picture not embedded

// TEL and EMAIL types in the book's words, and back: what a label of an item says.
struct TypeWord {
    QStringView type; // as vCard spells it, lower case
    QStringView word; // as the book's label says it
};
constexpr TypeWord kTypeWords[] = {
    {u"work", u"work"},   {u"home", u"home"},   {u"cell", u"mobile"},
    {u"fax", u"fax"},     {u"pager", u"pager"}, {u"car", u"car"},
    {u"video", u"video"}, {u"text", u"text"},   {u"textphone", u"textphone"},
    {u"isdn", u"isdn"},   {u"modem", u"modem"}, {u"bbs", u"bbs"},
    {u"msg", u"msg"},     {u"pcs", u"pcs"}};

// A property's types as a label: "work fax". Types that say nothing about the item
// (voice, pref, internet) are left out; a type of its own is the label it names
// ("X-Oma" -> "Oma", as khard shows it; Evolution's "X-EVOLUTION-CALLBACK" -> "callback").
QString typeLabel(const VCardProperty& p) {
    QStringList words;
    for (const QString& raw : p.parameter(QStringLiteral("TYPE"))) {
        for (const QString& piece : raw.split(u',', Qt::SkipEmptyParts)) {
            const QString type = piece.trimmed().toLower();
            if (type.isEmpty() || type == u"voice" || type == u"pref" || type == u"internet" ||
                type == u"x400")
                continue;
            if (type.startsWith(u"x-")) {
                const bool evolution = type.startsWith(u"x-evolution-");
                const QString own = evolution ? type.mid(12) : piece.trimmed().mid(2);
                if (!own.isEmpty() && !words.contains(own))
                    words << own;
                continue;
            }
            QString word = type;
            for (const TypeWord& known : kTypeWords) {
                if (known.type == type)
                    word = known.word.toString();
            }
            if (!words.contains(word))
                words << word;
        }
    }
    return words.join(u' ');
}

// The types a label names, when each of its words is one ("work fax" -> work, fax);
// empty when any word is not.
QStringList typesOfLabel(QStringView label) {
    QStringList types;
    for (QStringView word : label.split(u' ')) {
        // The vCard spelling counts too: labels from older imports say "cell".
        const auto known =
            std::find_if(std::begin(kTypeWords), std::end(kTypeWords),
                         [word](const TypeWord& t) { return t.word == word || t.type == word; });
        if (known == std::end(kTypeWords))
            return {};
        types << known->type.toString();
    }
    return types;
}

// Hands each property on as it is made: "card << property(...)".
struct PropertyOut {
    const PropertySink& sink;
    PropertyOut& operator<<(VCardProperty&& property) {
        sink(std::move(property));
        return *this;
    }
};

VCardProperty property(QString name, QString value, QList<VCardParameter> parameters = {}) {
    VCardProperty p;
    p.name = std::move(name);
    p.value = std::move(value);
    p.parameters = std::move(parameters);
    return p;
}

QStringList items(const QString& field) {
    return field.isEmpty() ? QStringList() : field.split(u';');
}

bool isWebAddress(const QString& text) {
    const QString lower = text.trimmed().toLower();
    return lower.startsWith(u"http://") || lower.startsWith(u"https://") ||
           lower.startsWith(u"ftp://");
}

QString mediaSubtype(const QString& suffix) {
    const QString s = suffix.toLower();
    return s == u"jpg" ? QStringLiteral("jpeg") : s;
}

QString suffixOfBytes(const QByteArray& bytes) {
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("gif");
    if (bytes.startsWith("BM"))
        return QStringLiteral("bmp");
    return QStringLiteral("jpg");
}

// Dates written by hand rather than through a format pattern: one birthday a card,
// 32000 cards a book.
void appendDigits(QString& text, int n, int digits) {
    QChar buffer[4];
    for (int i = digits - 1; i >= 0; --i, n /= 10)
        buffer[i] = QChar(u'0' + n % 10);
    text.append(buffer, digits);
}

// "19700305", or "1970-03-05" with dashes.
QString isoDate(int y, int m, int d, bool dashed) {
    QString text;
    text.reserve(10);
    appendDigits(text, y, 4);
    if (dashed)
        text += u'-';
    appendDigits(text, m, 2);
    if (dashed)
        text += u'-';
    appendDigits(text, d, 2);
    return text;
}

// "dd.mm.yyyy" read by hand: most birthdays have this form, and a pattern match costs
// more than the rest of the card.
QDate canonicalDate(const QString& geb) {
    if (geb.size() != 10 || geb[2] != u'.' || geb[5] != u'.')
        return {};
    auto digits = [&geb](int from, int n) {
        int value = 0;
        for (int i = from; i < from + n; ++i) {
            if (!geb[i].isDigit() || geb[i].unicode() > '9')
                return -1;
            value = value * 10 + (geb[i].unicode() - '0');
        }
        return value;
    };
    const int d = digits(0, 2), m = digits(3, 2), y = digits(6, 4);
    return d < 0 || m < 0 || y < 0 ? QDate() : QDate(y, m, d);
}

// Writes the birthday as BDAY where it can; returns the text left for the card's one NOTE
// (a birthday that is no date, in a version whose BDAY takes only dates).
QString addBirthday(PropertyOut& card, const QString& geb, VCardVersion version) {
    static const QRegularExpression yearless(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.$"));
    static const QRegularExpression loose(
        QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    const bool v4 = version == VCardVersion::V40;
    auto dateText = [v4](const QDate& date) {
        int y = 0, m = 0, d = 0;
        date.getDate(&y, &m, &d);
        return isoDate(y, m, d, !v4);
    };
    if (const QDate date = canonicalDate(geb); date.isValid()) {
        card << property(QStringLiteral("BDAY"), dateText(date));
        return {};
    }
    if (const auto m = yearless.match(geb);
        m.hasMatch() && QDate(2000, m.captured(2).toInt(), m.captured(1).toInt()).isValid()) {
        card << property(QStringLiteral("BDAY"),
                         QStringLiteral("--") + m.captured(2) + (v4 ? "" : "-") + m.captured(1));
        return {};
    }
    if (const auto m = loose.match(geb); m.hasMatch()) {
        const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        if (date.isValid()) {
            card << property(QStringLiteral("BDAY"), dateText(date), {{kText, {geb}}});
            return {};
        }
    }
    // No date: vCard 4.0 has a birthday of text; 3.0 keeps it in the note (a second NOTE
    // is lost in peers that keep one).
    if (v4) {
        card << property(QStringLiteral("BDAY"), escapeText(geb),
                         {{QStringLiteral("VALUE"), {QStringLiteral("text")}}});
        return {};
    }
    QString line = geb;
    return line.replace(u'\r', u' ').replace(u'\n', u' ');
}

void addPicture(PropertyOut& card, const QString& bild, VCardVersion version,
                const PictureReader& readPicture) {
    const bool v4 = version == VCardVersion::V40;
    // VALUE=uri in 4.0 too, where it is the default: readers that take every card for a
    // 3.0 one find the picture only so.
    const VCardParameter uri{QStringLiteral("VALUE"), {QStringLiteral("uri")}};
    if (isWebAddress(bild)) {
        card << property(QStringLiteral("PHOTO"), bild, {uri});
        return;
    }
    const std::optional<QByteArray> bytes = readPicture ? readPicture(bild) : std::nullopt;
    if (!bytes || bytes->isEmpty()) {
        card << property(kPicture, escapeText(bild));
        return;
    }
    const QString suffix = suffixOfBytes(*bytes);
    const QString base64 = QString::fromLatin1(bytes->toBase64());
    if (v4) {
        // The comma escaped as in a text value: readers that split every value at its
        // commas (as they do a 3.0 card's) keep the picture whole; the import takes both.
        card << property(QStringLiteral("PHOTO"),
                         QStringLiteral("data:image/") + mediaSubtype(suffix) +
                             QStringLiteral(";base64\\,") + base64,
                         {uri});
    } else {
        card << property(QStringLiteral("PHOTO"), base64,
                         {{QStringLiteral("ENCODING"), {QStringLiteral("b")}},
                          {QStringLiteral("TYPE"), {mediaSubtype(suffix).toUpper()}}});
    }
}

// A phone or e-mail item as its property: the label before the colon goes as TYPE where
// its words are types, else as a type of its own ("TYPE=X-Oma", which khard shows as the
// label), never inside the value. Not in a group with an X-ABLabel, as Apple's address
// books write it: KDE's contacts library drops a phone or e-mail address in a group, and
// the number with it. Where the import would not give the item back as it stands
// ("work:555", "cell: 0172", "work: a@b.de"), the item's own spelling of the label goes
// along.
void addItem(PropertyOut& card, const QString& name, const QString& item) {
    const bool tel = name == u"TEL";
    const qsizetype colon = item.indexOf(u':');
    qsizetype start = colon + 1;
    while (start < item.size() && item[start].isSpace())
        ++start;
    const QString label = colon > 0 ? item.left(colon).trimmed() : QString();
    const QStringList types = typesOfLabel(label);
    // A number's label is the book's form, "work: 555", or names types.
    const bool labelled = !label.isEmpty() && start < item.size() &&
                          (!tel || !types.isEmpty() || item[colon + 1] == u' ');
    if (!labelled) {
        card << property(name, escapeText(item));
        return;
    }
    VCardProperty p = property(name, escapeText(item.mid(start)));
    p.parameters << VCardParameter{QStringLiteral("TYPE"),
                                   types.isEmpty() ? QStringList{QStringLiteral("X-") + label}
                                                   : types};
    if (listItemOf(p) != item)
        p.parameters << VCardParameter{kLabel, {item.left(start)}};
    card << std::move(p);
}

} // namespace

VCard cardFromRecord(const AddressRecord& record, VCardVersion version,
                     const PictureReader& readPicture) {
    VCard card;
    card.version = version;
    card.properties.reserve(12);
    forEachProperty(record, version, readPicture,
                    [&card](VCardProperty&& property) { card.properties << std::move(property); });
    return card;
}

void forEachProperty(const AddressRecord& r, VCardVersion version, const PictureReader& readPicture,
                     const PropertySink& sink) {
    PropertyOut card{sink};
    // FN is never empty (peers need one): an entry without a name goes by its first
    // e-mail address or phone; the import takes the name from N, where it is empty.
    QString shown = (r.vn + u' ' + r.nn).trimmed();
    if (shown.isEmpty()) {
        const QString item = (r.email.isEmpty() ? r.tel : r.email).section(u';', 0, 0);
        shown = item.section(u':', -1).trimmed();
    }
    if (shown.isEmpty())
        shown = QStringLiteral("(no name)");
    card << property(QStringLiteral("FN"), escapeText(shown));
    card << property(QStringLiteral("N"),
                     escapeText(r.nn) + u';' + escapeText(r.vn) + QStringLiteral(";;;"));
    if (!r.str.isEmpty() || !r.ort.isEmpty() || !r.land.isEmpty())
        card << property(QStringLiteral("ADR"), QStringLiteral(";;") + escapeText(r.str) + u';' +
                                                    escapeText(r.ort) + QStringLiteral(";;;") +
                                                    escapeText(r.land));
    for (const QString& tel : items(r.tel)) {
        if (!tel.isEmpty()) // an empty item is no number
            addItem(card, QStringLiteral("TEL"), tel);
    }
    for (const QString& email : items(r.email)) {
        if (!email.isEmpty())
            addItem(card, QStringLiteral("EMAIL"), email);
    }
    if (!r.url.isEmpty())
        card << property(QStringLiteral("URL"), r.url);
    const QString birthdayLine = r.geb.isEmpty() ? QString() : addBirthday(card, r.geb, version);
    if (!birthdayLine.isEmpty()) {
        QString note = kBirthdayWord + birthdayLine;
        if (!r.info.isEmpty())
            note += QStringLiteral("\r\n") + r.info;
        card << property(QStringLiteral("NOTE"), escapeText(note),
                         {{kBirthdayLine, {QString::number(birthdayLine.size())}}});
    } else if (!r.info.isEmpty()) {
        card << property(QStringLiteral("NOTE"), escapeText(r.info));
    }
    if (!r.bild.isEmpty())
        addPicture(card, r.bild, version, readPicture);
}

namespace {

// Part i of a structured value as one text, its list items joined with separator.
QString partText(const ValueParts& parts, qsizetype i, QStringView separator) {
    return i < parts.size() ? joinedItems(parts[i], separator) : QString();
}

bool partHolds(const ValueParts& parts, qsizetype i) {
    return !partText(parts, i, {}).isEmpty();
}

// A field filled item by item, the items apart by a separator; empty items count.
class ItemField {
public:
    explicit ItemField(QString& text, QStringView separator = u";")
        : m_text(text), m_separator(separator) {}
    void add(const QString& item) {
        if (m_any)
            m_text += m_separator;
        m_text += item;
        m_any = true;
    }
    bool any() const { return m_any; }

private:
    QString& m_text;
    QStringView m_separator;
    bool m_any = false;
};

// A value that lands among ";"-separated items must not hold the separator.
QString asItem(QString text) {
    return text.replace(u';', u',');
}

} // namespace

namespace {

// The label an address book of Apple's or Google's writes beside an item of the same
// group ("item1.X-ABLabel:_$!<HomePage>!$_" or ":GRAND_CENTRAL"), in the book's words.
QString groupLabel(const QString& written) {
    QString label = unescapeText(written).trimmed();
    if (label.startsWith(u"_$!<") && label.endsWith(u">!$_"))
        label = label.mid(4, label.size() - 8);
    for (const TypeWord& known : kTypeWords) {
        if (label.compare(known.type, Qt::CaseInsensitive) == 0 ||
            label.compare(known.word, Qt::CaseInsensitive) == 0)
            return known.word.toString();
    }
    return label.compare(u"other", Qt::CaseInsensitive) == 0 ? QStringLiteral("other") : label;
}

} // namespace

QString groupLabelIn(const VCard& card, const VCardProperty& property) {
    if (property.group.isEmpty())
        return {};
    QString label; // the last, as the import reads it
    for (const VCardProperty& p : card.properties) {
        if (p.name == u"X-ABLABEL" && p.group.compare(property.group, Qt::CaseInsensitive) == 0)
            label = groupLabel(p.value);
    }
    return label;
}

QString listItemOf(const VCardProperty& p, const QString& labelOfGroup) {
    const bool tel = p.name.compare(u"TEL", Qt::CaseInsensitive) == 0;
    QString value = unescapeText(p.value).trimmed();
    if (tel && value.startsWith(u"tel:", Qt::CaseInsensitive))
        value = QUrl::fromPercentEncoding(value.mid(4).toUtf8());
    // Our own spelling of the label: "work: " as the item had it (older exports wrote
    // an e-mail item's label without its colon).
    if (const QStringList own = p.parameter(kLabel); !own.isEmpty()) {
        if (own.first().contains(u':'))
            return asItem(own.first() + value);
        if (!tel)
            return asItem(own.first()) + u':' + asItem(value);
    }
    const QString types = labelOfGroup.isEmpty() ? typeLabel(p) : labelOfGroup;
    if (types.isEmpty())
        return asItem(value);
    // The book's label forms: "work: 555 12", as the dialler reads it; "work:ann@example.org",
    // as the e-mail button does.
    return tel ? asItem(types + QStringLiteral(": ") + value)
               : asItem(types) + u':' + asItem(value);
}

namespace {

QString lineBreaksOfTheFile(QString text) {
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// Base64 text as bytes; empty when the text is no whole base64 (a damaged picture is not
// kept as a file that only looks like one).
QByteArray decodedBase64(const QString& text) {
    auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::move(*decoded) : QByteArray();
}

// Whether bytes begin as a picture of a kind the program shows (JPEG, PNG, GIF, BMP).
bool isPicture(const QByteArray& bytes) {
    return bytes.startsWith("\xff\xd8\xff") || bytes.startsWith("\x89PNG") ||
           bytes.startsWith("GIF8") || bytes.startsWith("BM");
}

std::optional<CarriedPicture> photoOf(const VCardProperty& p) {
    QString value = p.value.trimmed();
    // A data URI written as a vCard 3.0 text value has its comma escaped
    // ("data:image/png;base64\,..."); base64 holds no backslash, so undoing it is safe.
    if (value.startsWith(u"data:", Qt::CaseInsensitive))
        value.replace(QStringLiteral("\\,"), QStringLiteral(","));
    CarriedPicture photo;
    if (value.startsWith(u"data:", Qt::CaseInsensitive)) {
        const qsizetype comma = value.indexOf(u',');
        if (comma < 0)
            return std::nullopt;
        const QString header = value.left(comma).toLower();
        if (!header.endsWith(u";base64"))
            return std::nullopt;
        photo.bytes = decodedBase64(value.mid(comma + 1));
        if (header.contains(u"png"))
            photo.suffix = QStringLiteral("png");
        else if (header.contains(u"gif"))
            photo.suffix = QStringLiteral("gif");
        else if (header.contains(u"bmp"))
            photo.suffix = QStringLiteral("bmp");
        else
            photo.suffix = QStringLiteral("jpg");
    } else {
        const QStringList encoding = p.parameter(QStringLiteral("ENCODING"), true);
        if (!encoding.contains(u"B") && !encoding.contains(u"BASE64"))
            return std::nullopt;
        QString compact = value;
        compact.remove(QRegularExpression(QStringLiteral("\\s")));
        photo.bytes = decodedBase64(compact);
        photo.suffix = suffixOfBytes(photo.bytes);
    }
    if (!isPicture(photo.bytes))
        return std::nullopt;
    return photo;
}

// Properties that say something about the card, not about the person.
bool isCardMatter(QStringView name) {
    static const QStringList names{QStringLiteral("VERSION"),      QStringLiteral("PRODID"),
                                   QStringLiteral("REV"),          QStringLiteral("UID"),
                                   QStringLiteral("CLIENTPIDMAP"), QStringLiteral("SOURCE"),
                                   QStringLiteral("NAME"),         QStringLiteral("PROFILE")};
    return names.contains(name);
}

} // namespace

// Property names, their lengths known when compiled: the comparisons run for every
// property of every card.
namespace names {
constexpr QStringView N = u"N";
constexpr QStringView FN = u"FN";
constexpr QStringView ADR = u"ADR";
constexpr QStringView TEL = u"TEL";
constexpr QStringView EMAIL = u"EMAIL";
constexpr QStringView URL = u"URL";
constexpr QStringView BDAY = u"BDAY";
constexpr QStringView NOTE = u"NOTE";
constexpr QStringView PHOTO = u"PHOTO";
constexpr QStringView KIND = u"KIND";
} // namespace names

namespace {

// The titles a card's N gives before and after the name, for namesTheSame.
bool namesTheSame(const QString& shown, const AddressRecord& r, const VCard& card) {
    QStringList prefixes, suffixes;
    if (const VCardProperty* n = card.first(QStringLiteral("N"))) {
        const ValueParts parts = structuredParts(n->value);
        prefixes << partText(parts, 3, u" ");
        suffixes << partText(parts, 4, u" ");
    }
    return namesTheSame(shown, r, prefixes, suffixes);
}

} // namespace

ImportedEntry recordFromCard(const VCard& card) {
    ImportedEntry out;
    AddressRecord& r = out.record;
    QSet<QString> unplaced;
    bool nameDone = false, adrDone = false, urlDone = false, photoDone = false;
    ItemField tels(r.tel), emails(r.email), notes(r.info, u"\r\n");
    QString birthdayNote;
    // Labels of grouped phones and e-mail addresses; the others are reported.
    QHash<QString, QString> labels;
    for (const VCardProperty& p : card.properties) {
        if (p.name == u"X-ABLABEL" && !p.group.isEmpty())
            labels.insert(p.group.toLower(), groupLabel(p.value));
    }
    QSet<QString> labelled;
    for (const VCardProperty& p : card.properties) {
        if ((p.name == names::TEL || p.name == names::EMAIL) && labels.contains(p.group.toLower()))
            labelled.insert(p.group.toLower());
    }
    const auto labelOf = [&](const VCardProperty& p) {
        return p.group.isEmpty() ? QString() : labels.value(p.group.toLower());
    };
    for (const VCardProperty& p : card.properties) {
        const QStringView name = p.name;
        if (name == names::N && !nameDone) {
            nameDone = true;
            const ValueParts parts = structuredParts(p.value);
            r.nn = partText(parts, 0, u" ");
            r.vn = partText(parts, 1, u" ");
            const QString additional = partText(parts, 2, u" ");
            if (!additional.isEmpty())
                r.vn = (r.vn + u' ' + additional).trimmed();
            if (partHolds(parts, 3) || partHolds(parts, 4))
                unplaced << QCoreApplication::translate("VCardMapping",
                                                        "N (title before or after the name)");
        } else if (name == names::FN || name == names::N) {
            if (name == names::N)
                unplaced << QCoreApplication::translate("VCardMapping", "N (a second name)");
        } else if (name == names::ADR) {
            if (adrDone) {
                unplaced << QCoreApplication::translate("VCardMapping", "ADR (further addresses)");
                continue;
            }
            adrDone = true;
            const ValueParts parts = structuredParts(p.value);
            // The extended address (a suite, a floor; some programs put the street there)
            // stays on the street's line.
            QStringList street;
            for (int part : {2, 1}) {
                const QString text = partText(parts, part, u", ");
                if (!text.isEmpty())
                    street << text;
            }
            r.str = street.join(QStringLiteral(", "));
            const QString code = partText(parts, 5, u" ");
            const QString locality = partText(parts, 3, u" ");
            r.ort = code.isEmpty() ? locality : (code + u' ' + locality).trimmed();
            r.land = partText(parts, 6, u" ");
            if (partHolds(parts, 0))
                unplaced << QCoreApplication::translate("VCardMapping", "ADR (post office box)");
            if (partHolds(parts, 4))
                unplaced << QCoreApplication::translate("VCardMapping", "ADR (region)");
        } else if (name == names::TEL || name == names::EMAIL) {
            // An empty line is no number or address: no item of a label alone.
            if (unescapeText(p.value).trimmed().isEmpty())
                continue;
            (name == names::TEL ? tels : emails).add(listItemOf(p, labelOf(p)));
        } else if (name == u"X-ABLABEL" && labelled.contains(p.group.toLower())) {
            continue; // the label of a phone or e-mail item, kept in it
        } else if (name == names::URL) {
            if (urlDone) {
                unplaced << QCoreApplication::translate("VCardMapping", "URL (further addresses)");
                continue;
            }
            urlDone = true;
            r.url = unescapeText(p.value).trimmed();
        } else if (name == names::BDAY) {
            const QString value = unescapeText(p.value);
            if (p.parameter(QStringLiteral("VALUE"))
                    .value(0)
                    .compare(u"text", Qt::CaseInsensitive) == 0) {
                // A birthday written as text ("circa 1980") is no date; beside a date (its
                // alternative, as ALTID pairs them) the date holds.
                if (r.geb.isEmpty())
                    r.geb = value;
                continue;
            }
            QString date = birthdayFromIsoDate(value);
            // A year that stands for none ("1604" with X-APPLE-OMIT-YEAR, as phones and
            // web services write a birthday without a year): the birthday has no year.
            // 1604 alone says so too (as some address books write "16040101"): no birthday
            // of a person in the book falls in that year.
            const QStringList omitted = p.parameter(QStringLiteral("X-APPLE-OMIT-YEAR"));
            if (date.size() == 10 &&
                ((!omitted.isEmpty() && date.mid(6) == omitted.first().trimmed()) ||
                 date.mid(6) == u"1604"))
                date.truncate(6);
            const QStringList text = p.parameter(kText);
            if (!text.isEmpty() && !date.isEmpty()) {
                // Our own spelling holds when it still names the date the card gives.
                static const QRegularExpression loose(
                    QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
                const auto m = loose.match(text.first());
                const QDate spelled =
                    m.hasMatch()
                        ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())
                        : QDate();
                r.geb = spelled.isValid() && spelled.toString(QStringLiteral("dd.MM.yyyy")) == date
                            ? text.first()
                            : date;
            } else {
                r.geb = date.isEmpty() ? value.trimmed() : date;
            }
        } else if (name == names::NOTE) {
            QString text = unescapeText(p.value);
            if (p.parameter(kField).contains(QStringLiteral("birthday"))) {
                birthdayNote = text;
                continue;
            }
            // "Birthday: sometime" as the note's first line, its length in our parameter.
            const qsizetype length = p.parameter(kBirthdayLine).value(0).toInt();
            const qsizetype end = kBirthdayWord.size() + length;
            if (length > 0 && text.startsWith(kBirthdayWord) && text.size() >= end &&
                (text.size() == end || text[end] == u'\r' || text[end] == u'\n')) {
                birthdayNote = text.mid(kBirthdayWord.size(), length);
                text = text.mid(end + (text.mid(end, 2) == u"\r\n" ? 2 : 1));
                if (text.isEmpty())
                    continue;
            }
            notes.add(lineBreaksOfTheFile(text));
        } else if (name == names::PHOTO) {
            if (photoDone) {
                unplaced << QCoreApplication::translate("VCardMapping", "PHOTO (further pictures)");
                continue;
            }
            const QString value = unescapeText(p.value).trimmed();
            if (isWebAddress(value)) {
                photoDone = true;
                r.bild = value;
            } else if (std::optional<CarriedPicture> photo = photoOf(p)) {
                photoDone = true;
                out.picture = std::move(photo);
            } else {
                unplaced << QCoreApplication::translate("VCardMapping",
                                                        "PHOTO (a picture that could not be read)");
            }
        } else if (name == QStringView(kPicture)) {
            if (!photoDone)
                r.bild = unescapeText(p.value);
            photoDone = true;
        } else if (name == names::KIND) {
            const QString kind = p.value.trimmed().toLower();
            if (kind != u"individual" && !kind.isEmpty())
                unplaced << QCoreApplication::translate("VCardMapping", "KIND (%1)").arg(kind);
        } else if (!isCardMatter(name) && !name.startsWith(u"X-VELMORA-")) {
            unplaced << p.name;
        }
    }
    if (const VCardProperty* fn = card.first(QStringLiteral("FN"))) {
        const QString shown = unescapeText(fn->value).simplified();
        // No name, or an empty one (a company's card: "N:;;;;" beside its name in FN): the
        // name shown is the entry's name; not where it is only the card's phone or e-mail
        // address, as cards of nameless entries show one (this program's own among them).
        const auto isAnItem = [&card](const QString& text) {
            for (const VCardProperty& p : card.properties) {
                if ((p.name == names::TEL || p.name == names::EMAIL) &&
                    unescapeText(p.value).trimmed() == text)
                    return true;
            }
            return false;
        };
        if (!nameDone ||
            (r.vn.isEmpty() && r.nn.isEmpty() && !isAnItem(shown) && shown != u"(no name)"))
            r.vn = shown;
        else if (!shown.isEmpty() && !(r.vn.isEmpty() && r.nn.isEmpty()) &&
                 !namesTheSame(shown, r, card))
            unplaced << QCoreApplication::translate("VCardMapping",
                                                    "FN (a display name other than the name)");
    }
    // Still no name: a company's card names the company (ORG) alone.
    if (const VCardProperty* org = card.first(QStringLiteral("ORG"));
        org && r.vn.isEmpty() && r.nn.isEmpty()) {
        const ValueParts parts = structuredParts(org->value);
        r.vn = partText(parts, 0, u" ").trimmed();
        bool more = false; // a department beside it stays reported
        for (qsizetype i = 1; i < parts.size(); ++i)
            more = more || partHolds(parts, i);
        if (!r.vn.isEmpty() && !more && card.all(QStringLiteral("ORG")).size() == 1)
            unplaced.remove(QStringLiteral("ORG"));
    }
    // One-line fields take a line break as a blank (a street in two lines).
    for (QString* oneLine : {&r.vn, &r.nn, &r.str, &r.ort, &r.land, &r.url}) {
        if (oneLine->contains(u'\n') || oneLine->contains(u'\r'))
            *oneLine =
                oneLine->split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)
                    .join(QStringLiteral(", "));
    }
    if (r.geb.isEmpty())
        r.geb = birthdayNote;
    else if (!birthdayNote.isEmpty())
        r.info = notes.any() ? birthdayNote + QStringLiteral("\r\n") + r.info : birthdayNote;
    out.unplaced = QStringList(unplaced.begin(), unplaced.end());
    out.unplaced.sort();
    out.empty = !out.picture.has_value();
    for (auto field : AddressRecord::fields) {
        if (!(r.*field).isEmpty())
            out.empty = false;
    }
    return out;
}
