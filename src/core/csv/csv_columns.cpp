/*
 * Turns the header of a CSV file into a list of column roles and each row below it into an address
 * entry. The constructor looks up every header name, first in a fixed table and then by Google's
 * numbered pattern, and keeps the result at the header's own index. entryOf walks a row by that
 * index, fills single fields directly, gathers phones, e-mails, web pages and addresses, and
 * settles after the walk what depends on several columns. Unknown columns with text and values
 * without room in the record go to entry.unplaced. Nothing is kept between rows, so one object
 * serves the whole file.
 */
#include "core/csv/csv_columns.h"

#include "core/csv/csv_text.h"
#include "core/exchange/names_and_dates.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <map>

using Role = CsvColumns::Role;
using Column = CsvColumns::Column;

namespace {

// Address groups, in the order an entry takes the first one that holds anything.
enum Group { Home = 1, Business = 2, Other = 3, GoogleFirst = 10 };

// Leads from a lower-case header name to the column it means. The table is filled at the first
// call and shared from then on. The constructor lowers the name it looks for as well, so "FIRST
// NAME" and "First Name" find the same column. A name listed twice takes the column of its last
// listing, so check that a new name does not already stand under another role.
const std::map<QString, Column>& namedColumns() {
    static const std::map<QString, Column> columns = [] {
        std::map<QString, Column> c;
        const auto add = [&](std::initializer_list<const char*> names, const Column& column) {
            for (const char* name : names)
                c[QString::fromUtf8(name).toLower()] = column;
        };
        // Outlook writes its header in the language it runs in: English, German, French,
        // Spanish, Italian, Japanese.
        add({"First Name", "Vorname", "Given Name", "Prénom", "Nombre", "Nome", "名"},
            {Role::Given});
        add({"Middle Name", "Weitere Vornamen", "Additional Name", "Deuxième prénom",
             "Segundo nombre", "Secondo nome", "ミドル ネーム"},
            {Role::Middle});
        add({"Last Name", "Nachname", "Family Name", "Nom", "Apellidos", "Cognome", "姓"},
            {Role::Family});
        add({"Display Name", "Anzeigename", "Name", "表示名"}, {Role::Display});
        // Outlook
        add({"Business Phone", "Business Phone 2", "Company Main Phone", "Telefon geschäftlich",
             "Telefon geschäftlich 2", "Telefon Firma", "Work Phone", "Tel. dienstlich",
             "Telefon (geschäftlich)", "勤務先の電話番号", "Téléphone (bureau)",
             "Téléphone 2 (bureau)", "Teléfono del trabajo", "Teléfono del trabajo 2",
             "Telefono (uff.)", "Telefono (uff.) 2", "会社電話", "会社電話 2"},
            {Role::Phone, QStringLiteral("work")});
        // Numbered variants share one role and label and are appended in header order: "030 1"
        // under "Home Phone" and "030 2" under "Home Phone 2" end up as "home: 030 1;home: 030 2".
        add({"Home Phone", "Home Phone 2", "Telefon privat", "Telefon privat 2", "Tel. privat",
             "Telefon (privat)", "自宅の電話番号", "Téléphone (domicile)", "Téléphone 2 (domicile)",
             "Teléfono particular", "Teléfono particular 2", "Telefono (ab.)", "Telefono (ab.) 2",
             "自宅電話", "自宅電話 2"},
            {Role::Phone, QStringLiteral("home")});
        add({"Mobile Phone", "Mobiltelefon", "Mobile Number", "Mobil-Tel.-Nr.", "Tél. mobile",
             "Móvil", "Cellulare", "携帯電話", "携帯電話番号"},
            {Role::Phone, QStringLiteral("mobile")});
        add({"Other Phone", "Weiteres Telefon"}, {Role::Phone, QStringLiteral("other")});
        // Without a label the number enters the entry bare, as item() in entryOf writes a prefix
        // only for a label that is not empty.
        add({"Primary Phone", "Haupttelefon"}, {Role::Phone});
        add({"Car Phone", "Autotelefon"}, {Role::Phone, QStringLiteral("car")});
        add({"Business Fax", "Fax geschäftlich", "Télécopie (bureau)", "Fax del trabajo",
             "Fax (uff.)", "会社 FAX"},
            {Role::Phone, QStringLiteral("work fax")});
        add({"Home Fax", "Fax privat", "Télécopie (domicile)", "Fax particular", "Fax (ab.)",
             "自宅 FAX"},
            {Role::Phone, QStringLiteral("home fax")});
        add({"Fax Number", "Fax-Nummer", "Other Fax", "Weiteres Fax", "FAX 番号"},
            {Role::Phone, QStringLiteral("fax")});
        add({"Pager", "Pager Number", "Pager-Nummer", "ポケットベル番号"},
            {Role::Phone, QStringLiteral("pager")});
        add({"E-mail Address",
             "E-mail 2 Address",
             "E-mail 3 Address",
             "E-Mail-Adresse",
             "E-Mail 2: Adresse",
             "E-Mail 3: Adresse",
             "Primary Email",
             "Secondary Email",
             "Primäre E-Mail-Adresse",
             "Sekundäre E-Mail-Adresse",
             "E-Mail",
             "Email",
             "E-Mail 2",
             "E-Mail 3",
             "Adresse de messagerie",
             "Adresse de messagerie 2",
             "Adresse de messagerie 3",
             "Dirección de correo electrónico",
             "Dirección de correo electrónico 2",
             "Dirección de correo electrónico 3",
             "Indirizzo posta elettronica",
             "Indirizzo posta elettronica 2",
             "Indirizzo posta elettronica 3",
             "電子メール アドレス",
             "電子メール 2 アドレス",
             "電子メール 3 アドレス",
             "メールアドレス",
             "別のメールアドレス"},
            {Role::Email});
        // Roundcube's kinds of address
        add({"Email Home", "E-mail Home"}, {Role::Email, QStringLiteral("home")});
        add({"Email Work", "E-mail Work"}, {Role::Email, QStringLiteral("work")});
        add({"Email Other", "E-mail Other"}, {Role::Email, QStringLiteral("other")});
        // Ignored differs from Unknown: a cell here is dropped silently, while text under an
        // unknown name is listed in entry.unplaced.
        add({"E-mail Type", "E-mail 2 Type", "E-mail 3 Type", "E-Mail-Typ", "E-Mail 2: Typ",
             "E-Mail 3: Typ", "E-mail Display Name", "E-mail 2 Display Name",
             "E-mail 3 Display Name", "E-Mail: Angezeigter Name", "E-Mail 2: Angezeigter Name",
             "E-Mail 3: Angezeigter Name"},
            {Role::Ignored}); // how Outlook sends to the address, not the address
        // Names the five parts of one address in a single call. The group ties them together again
        // in entryOf, so that a home city does not land beside a business street. Several street
        // columns of a group add up to one street, in header order; for the other parts a later
        // cell with text replaces an earlier one.
        const auto address = [&](Group group, std::initializer_list<const char*> streets,
                                 std::initializer_list<const char*> cities,
                                 std::initializer_list<const char*> codes,
                                 std::initializer_list<const char*> regions,
                                 std::initializer_list<const char*> countries) {
            add(streets, {Role::Street, {}, group});
            add(cities, {Role::City, {}, group});
            add(codes, {Role::PostalCode, {}, group});
            add(regions, {Role::Region, {}, group});
            add(countries, {Role::Country, {}, group});
        };
        address(Home,
                {"Home Street", "Home Street 2", "Home Street 3", "Straße privat",
                 "Straße privat 2", "Straße privat 3", "Home Address", "Home Address 2",
                 "Privat: Adresse", "Privat: Adresse 2", "Rue (domicile)", "Rue (domicile) 2",
                 "Calle del domicilio", "Calle del domicilio 2", "Via (ab.)", "Via (ab.) 2",
                 "番地 (自宅)", "番地 (自宅) 2"},
                {"Home City", "Ort privat", "Privat: Ort", "Ville (domicile)",
                 "Ciudad de residencia", "Città (ab.)", "市町村 (自宅)", "市区町村 (自宅)"},
                {"Home Postal Code", "Postleitzahl privat", "Home ZipCode", "Privat: PLZ",
                 "Code postal (domicile)", "Código postal de residencia", "CAP (ab.)",
                 "郵便番号 (自宅)"},
                {"Home State", "Bundesland/Kanton privat", "Privat: Bundesland",
                 "Dép/Région (domicile)", "Provincia o estado de residencia", "Provincia (ab.)",
                 "都道府県 (自宅)"},
                {"Home Country/Region", "Land/Region privat", "Home Country", "Privat: Land",
                 "Pays/Région (domicile)", "País o región de residencia",
                 "Paese/area geografica (ab.)", "国/地域 (自宅)", "国 (自宅)"});
        address(Business,
                {"Business Street", "Business Street 2", "Business Street 3", "Straße geschäftlich",
                 "Straße geschäftlich 2", "Straße geschäftlich 3", "Work Address", "Work Address 2",
                 "Dienstlich: Adresse", "Dienstlich: Adresse 2", "Rue (bureau)", "Rue (bureau) 2",
                 "Calle del trabajo", "Calle del trabajo 2", "Via (uff.)", "Via (uff.) 2",
                 "番地 (会社)", "番地 (勤務先)", "番地 (勤務先) 2"},
                {"Business City", "Ort geschäftlich", "Work City", "Dienstlich: Ort",
                 "Ville (bureau)", "Ciudad de trabajo", "Città (uff.)", "市町村 (会社)",
                 "市区町村 (勤務先)"},
                {"Business Postal Code", "Postleitzahl geschäftlich", "Work ZipCode",
                 "Dienstlich: PLZ", "Code postal (bureau)", "Código postal del trabajo",
                 "CAP (uff.)", "郵便番号 (会社)", "郵便番号 (勤務先)"},
                {"Business State", "Region geschäftlich", "Work State", "Dienstlich: Bundesland",
                 "Dép/Région (bureau)", "Provincia o estado de trabajo", "Provincia (uff.)",
                 "都道府県 (会社)", "都道府県 (勤務先)"},
                {"Business Country/Region", "Land/Region geschäftlich", "Work Country",
                 "Dienstlich: Land", "Pays/Région (bureau)", "País o región del trabajo",
                 "Paese/area geografica (uff.)", "国/地域 (会社)", "国 (勤務先)"});
        address(Other,
                {"Other Street", "Other Street 2", "Other Street 3", "Weitere Straße",
                 "Weitere Straße 2", "Weitere Straße 3"},
                {"Other City", "Weiterer Ort"}, {"Other Postal Code", "Weitere Postleitzahl"},
                {"Other State", "Weiteres/r Bundesland/Kanton"},
                {"Other Country/Region", "Weiteres/r Land/Region"});
        // Some of these names can also mean just the day of the month. The constructor turns the
        // role into BirthDay when the header has one of the German or Japanese year or month names
        // too.
        add({"Birthday", "Geburtstag", "Anniversaire", "Cumpleaños", "Compleanno", "誕生日"},
            {Role::Birthday});
        add({"Birth Year", "Geburtsjahr", "誕生年"}, {Role::BirthYear});
        add({"Birth Month", "Geburtsmonat", "誕生月"}, {Role::BirthMonth});
        add({"Birth Day"}, {Role::BirthDay});
        add({"Notes", "Notizen", "Notas", "Note", "メモ"}, {Role::Notes});
        add({"Picture", "Bild"}, {Role::Picture}); // this program's own export
        add({"Web Page", "Webseite", "Web Page 1", "Web Page 2", "Webseite 1", "Webseite 2",
             "Page Web", "Página web", "Pagina Web", "Web ページ", "Web ページ 1", "Web ページ 2"},
            {Role::Web});
        return c;
    }();
    return columns;
}

// Google numbers its items: "Phone 2 - Value", "E-mail 1 - Label", "Address 1 - City".
Column googleColumn(const QString& name) {
    // Google's names are matched in their exact case, unlike those in the fixed table. A name that
    // does not fit yields a default Column, whose role is Unknown.
    static const QRegularExpression pattern(
        QStringLiteral("^(Phone|E-mail|Address|Website) (\\d+) - (.+)$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return {};
    const QString item = m.captured(1);
    // The item number is moved past the fixed groups: "Address 1" becomes 11 and cannot mix with
    // Home, which is 1. entryOf also tells by the limit of 10 that a label has a column of its
    // own. "Phone 1" and "Address 1" share group 11, but their roles keep them apart.
    const int group = GoogleFirst + m.captured(2).toInt();
    const QString part = m.captured(3);
    const bool label = part == u"Label" || part == u"Type";
    if (item == u"Phone")
        return {label              ? Role::PhoneLabel
                : part == u"Value" ? Role::Phone
                                   : Role::Unknown,
                {},
                group};
    if (item == u"E-mail")
        return {label              ? Role::EmailLabel
                : part == u"Value" ? Role::Email
                                   : Role::Unknown,
                {},
                group};
    if (item == u"Website")
        return {part == u"Value" ? Role::Web : Role::Unknown, {}, group}; // its kind has no place
    // A part outside this list, such as the "Label" of an address, becomes Unknown and is reported
    // when its cell holds text. "Formatted" is known and dropped without a report.
    static const std::map<QString, Role> parts = {{QStringLiteral("Street"), Role::Street},
                                                  {QStringLiteral("City"), Role::City},
                                                  {QStringLiteral("Postal Code"), Role::PostalCode},
                                                  {QStringLiteral("Region"), Role::Region},
                                                  {QStringLiteral("Country"), Role::Country},
                                                  {QStringLiteral("Formatted"), Role::Ignored}};
    const auto it = parts.find(part);
    return {it == parts.end() ? Role::Unknown : it->second, {}, group};
}

// A kind as a label: Google's kinds ("* Mobile" for its first item, "Work") as this
// program's labels; any other label as it stands.
QString labelOf(QString kind) {
    kind = kind.trimmed();
    if (kind.startsWith(u"* "))
        kind = kind.mid(2);
    // The comparison minds case: "Work Fax" becomes "work fax", while "WORK" keeps its spelling.
    // The leading "* " goes for other labels too, so "* Summer house" gives "Summer house".
    static const QStringList google{"Mobile", "Work",     "Home",     "Other",
                                    "Main",   "Work Fax", "Home Fax", "Pager"};
    if (!google.contains(kind))
        return kind;
    return kind.toLower();
}

// 15.01.1970, 1/15/1970 (month first), 1970/1/15 (year first), 1970-01-15, --01-15;
// Outlook's "0.0.00" for none.
// Any other text stays as it is, as the entry's birthday field takes any text.
QString birthdayOf(const QString& text) {
    QString t = text.trimmed();
    // These placeholders must be caught here, as they are no valid dates and would otherwise be
    // returned as text at the end. The empty result also lets entryOf fall back on separate day,
    // month and year columns.
    if (t.isEmpty() || t == u"0.0.00" || t == u"00.00.0000" || t == u"1/0/00")
        return {};
    if (QString iso = birthdayFromIsoDate(t); !iso.isEmpty())
        return iso;
    // The separator decides the order of the parts. With slashes the month leads unless the year
    // does, with dots the day leads, so 1/15/1970 and 15.1.1970 both give 15.01.1970.
    const QChar separator = t.contains(u'/') ? u'/' : u'.';
    const QStringList parts = t.split(separator);
    if (parts.size() == 3) {
        bool ok[3];
        int n[3];
        for (int i = 0; i < 3; ++i)
            n[i] = parts[i].trimmed().toInt(&ok[i]);
        // 1980/1/2, as Japanese and Chinese programs write it: the year first.
        const bool yearFirst = separator == u'/' && parts[0].trimmed().size() == 4;
        // Swapping the ends of 1970/1/15 leaves 15, 1, 1970, the order of a date with dots, so
        // both forms share the reading below. The flags in ok are not swapped along, which makes
        // no difference because all three must be true.
        if (yearFirst)
            std::swap(n[0], n[2]);
        const int day = separator == u'/' && !yearFirst ? n[1] : n[0];
        const int month = separator == u'/' && !yearFirst ? n[0] : n[1];
        int year = n[2];
        // Two digits mean the current year or one of the 99 before it: in 2030, 30 gives 2030 and
        // 31 gives 1931. With the year first, parts[2] is the day, so without the yearFirst test
        // the "15" of 1970/1/15 would turn 1970 into 3870.
        if (!yearFirst && parts[2].trimmed().size() == 2)
            year += year > QDate::currentDate().year() % 100 ? 1900 : 2000;
        // QDate turns down days that do not exist. 31.02.1980, or a date with a part that is no
        // number, therefore falls through and is returned as the trimmed text.
        if (ok[0] && ok[1] && ok[2] && QDate(year, month, day).isValid())
            return QStringLiteral("%1.%2.%3")
                .arg(day, 2, 10, QChar(u'0'))
                .arg(month, 2, 10, QChar(u'0'))
                .arg(year, 4, 10, QChar(u'0'));
    }
    return t;
}

// A cell for a field of one line: its lines joined. A cell of one line is kept as it came
// (a quoted one with its blanks).
QString oneLine(const QString& text) {
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // A run of line ends counts as one break, so CR LF leaves no empty part: "Main Street 1" and
    // "Flat 2" on two lines become "Main Street 1, Flat 2". A cell of nothing but line ends
    // becomes empty.
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    return text.split(lineBreaks, Qt::SkipEmptyParts).join(QStringLiteral(", ")).trimmed();
}

} // namespace

CsvColumns::CsvColumns(const QStringList& header) : m_names(header) {
    // Thunderbird's German and Japanese headers name the day of the month as the
    // birthday ("Geburtstag", "誕生日") beside the year and the month.
    const bool dayApart = header.contains(QStringLiteral("Geburtsjahr")) ||
                          header.contains(QStringLiteral("Geburtsmonat")) ||
                          header.contains(QString::fromUtf8("誕生年")) ||
                          header.contains(QString::fromUtf8("誕生月"));
    // Each header cell adds one Column, even an unknown one. Skipping any would shift the indexes
    // that m_columns, m_names and the cells of a row have in common.
    for (const QString& raw : header) {
        const QString name = raw.trimmed();
        Column column;
        const auto it = namedColumns().find(name.toLower());
        if (it != namedColumns().end())
            column = it->second;
        else
            column = googleColumn(name);
        // Left as Birthday, a bare "15" would pass through birthdayOf as free text and fill the
        // birthday, and the month and year beside it would then be disregarded.
        if (column.role == Role::Birthday && dayApart)
            column.role = Role::BirthDay;
        // The comparison adds 0 or 1. Ignored columns count as known too, so known() is true for a
        // header that has nothing else.
        m_known += column.role != Role::Unknown;
        m_columns << column;
    }
}

ImportedEntry CsvColumns::entryOf(const QStringList& row) const {
    ImportedEntry entry;
    AddressRecord& r = entry.record;
    QStringList phones, emails, webs, middle;
    QString display;
    qsizetype displayColumn = -1;
    QString year, month, day;
    struct Address {
        QStringList street;
        QString city, code, country;
        // Only a flag, because the region's text is not stored: its presence is reported once the
        // address is taken. any() leaves it out, so a region by itself does not make an address.
        bool region = false;
        bool any() const {
            return !street.isEmpty() || !city.isEmpty() || !code.isEmpty() || !country.isEmpty();
        }
    };
    // The map's rising key order makes the choice further down: Home, Business, Other, then
    // Google's addresses by number. An unordered container would lose that preference.
    std::map<int, Address> addresses;
    // Cells come trimmed where they were not quoted (splitCsv).
    // A cell marked as text for spreadsheets ("'=1+1") is the text it was.
    const auto cell = [&](qsizetype i) {
        // A row may be shorter than the header; its missing cells read as empty.
        return i < row.size() ? fromSpreadsheetSafe(row[i]) : QString();
    };
    // The label may stand before or after its value, so the whole row is searched for a filled
    // label cell of the same group. "* Mobile" under "Phone 2 - Label" makes the number under
    // "Phone 2 - Value" a "mobile" one.
    const auto labelled = [&](Role labelRole, int group, const QString& fallback) {
        for (qsizetype j = 0; j < m_columns.size(); ++j) {
            if (m_columns[j].role == labelRole && m_columns[j].group == group && !cell(j).isEmpty())
                return labelOf(cell(j));
        }
        return fallback;
    };
    // The book's label forms, as the vCard import writes them: "work: 555 12" for a
    // number (as the dialler reads it), "work:ann@example.org" for an e-mail address.
    const auto item = [](Role role, const QString& label, const QString& value) {
        if (label.isEmpty())
            return value;
        return label + (role == Role::Phone ? QStringLiteral(": ") : QStringLiteral(":")) + value;
    };
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const QString text = cell(i);
        // Skipping empty cells keeps a later empty column from wiping a field that an earlier one
        // filled. Where two columns set the same single field, the later one with text wins.
        if (text.isEmpty())
            continue;
        const Column& c = m_columns[i];
        switch (c.role) {
        case Role::Given:
            r.vn = oneLine(text);
            break;
        case Role::Middle:
            middle << oneLine(text);
            break;
        case Role::Family:
            r.nn = oneLine(text);
            break;
        case Role::Display:
            display = oneLine(text);
            displayColumn = i;
            break;
        case Role::Phone:
        case Role::Email: {
            // The label holds for the whole cell and is repeated on each value in it: "030 1 :::
            // 030 2" labelled "work" gives the two items "work: 030 1" and "work: 030 2".
            const QString label =
                c.group >= GoogleFirst
                    ? labelled(c.role == Role::Phone ? Role::PhoneLabel : Role::EmailLabel, c.group,
                               {})
                    : c.label;
            // Google keeps several values of one kind in one cell.
            for (const QString& value : text.split(QStringLiteral(" ::: "), Qt::SkipEmptyParts))
                (c.role == Role::Phone ? phones : emails) << item(c.role, label, oneLine(value));
            break;
        }
        case Role::Web:
            webs << oneLine(text);
            break;
        case Role::Street:
            addresses[c.group].street << oneLine(text);
            break;
        case Role::City:
            addresses[c.group].city = oneLine(text);
            break;
        case Role::PostalCode:
            addresses[c.group].code = oneLine(text);
            break;
        case Role::Country:
            addresses[c.group].country = oneLine(text);
            break;
        case Role::Region:
            addresses[c.group].region = true;
            break;
        case Role::Birthday:
            r.geb = birthdayOf(text);
            break;
        case Role::Picture:
            r.bild = oneLine(text);
            break;
        // The three parts wait as raw text until the walk is over, since their columns may come in
        // any order.
        case Role::BirthYear:
            year = text;
            break;
        case Role::BirthMonth:
            month = text;
            break;
        case Role::BirthDay:
            day = text;
            break;
        case Role::Notes:
            // Brings every kind of line end to CR LF. CR LF has to be reduced first: if the lone
            // CR were replaced before it, one CR LF would become two line breaks.
            r.info = QString(text)
                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                         .replace(u'\r', u'\n')
                         .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            break;
        case Role::PhoneLabel:
        case Role::EmailLabel:
        case Role::Ignored:
            break;
        case Role::Unknown:
            entry.unplaced << m_names[i].trimmed();
            break;
        }
    }
    // Joined only now, because a first name in a later column would overwrite middle names already
    // added to r.vn. Trimming removes the blank an empty first name leaves, so "Lee" alone stays
    // "Lee".
    if (!middle.isEmpty())
        r.vn = (QStringList{r.vn} + middle).join(u' ').trimmed();
    // Runs after the middle names are in, as the display name is compared with the complete
    // record. It fills the first name only when both names are empty; otherwise it is reported if
    // it differs. displayColumn is a valid index whenever display holds text.
    if (r.vn.isEmpty() && r.nn.isEmpty())
        r.vn = display; // as a card's display name without a name
    else if (!display.isEmpty() && !namesTheSame(display.simplified(), r))
        entry.unplaced << QCoreApplication::translate("CsvColumns",
                                                      "%1 (a display name other than the name)")
                              .arg(m_names[displayColumn].trimmed());
    // A birthday from a single column takes precedence over the parts. Day and month are both
    // required: 15 and 1 give "15.01." without a year, while with 1970 the joined "15.1.1970"
    // comes back from birthdayOf as "15.01.1970".
    if (r.geb.isEmpty() && !day.isEmpty() && !month.isEmpty()) {
        r.geb = year.isEmpty() ? QStringLiteral("%1.%2.")
                                     .arg(day.toInt(), 2, 10, QChar(u'0'))
                                     .arg(month.toInt(), 2, 10, QChar(u'0'))
                               : birthdayOf(day + u'.' + month + u'.' + year);
    }
    bool placed = false;
    for (const auto& [group, a] : addresses) {
        if (!a.any())
            continue;
        // The record takes one address, the first group with any text, even if a later one is more
        // complete. Each further address is reported by its first street line, or by its city if
        // it has no street.
        if (placed) {
            entry.unplaced << QCoreApplication::translate("CsvColumns", "a further address (%1)")
                                  .arg(a.street.isEmpty() ? a.city : a.street.first());
            continue;
        }
        placed = true;
        r.str = a.street.join(QStringLiteral(", "));
        // Code and city share one field: "10115" and "Berlin" give "10115 Berlin". Trimming drops
        // the blank at the end when there is a code but no city.
        r.ort = a.code.isEmpty() ? a.city : (a.code + u' ' + a.city).trimmed();
        r.land = a.country;
        if (a.region)
            entry.unplaced << QCoreApplication::translate("CsvColumns", "region of the address");
    }
    // The semicolon is the separator at which the CSV export splits these fields into items again.
    r.tel = phones.join(u';');
    r.email = emails.join(u';');
    // takeFirst also removes the page from the list, so the loop below reports only the ones left
    // over.
    if (!webs.isEmpty())
        r.url = webs.takeFirst();
    for (const QString& web : webs)
        entry.unplaced
            << QCoreApplication::translate("CsvColumns", "a further web page (%1)").arg(web);
    // The flag can only go from true to false here. entry.unplaced is not consulted, so a row with
    // text in unknown columns alone does not count as filled.
    for (auto field : AddressRecord::fields)
        entry.empty = entry.empty && (r.*field).isEmpty();
    return entry;
}
