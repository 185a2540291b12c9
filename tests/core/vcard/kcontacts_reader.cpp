// What KDE's contacts library (KContacts, the address book of KDE's programs) reads from a
// vCard file, one line a field, for peer_reads_export.py. Built by that test against
// Debian's libkf5contacts-dev (Qt 5), apart from the program.
#include <KContacts/Addressee>
#include <KContacts/VCardConverter>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const KContacts::Addressee::List people =
        KContacts::VCardConverter().parseVCards(file.readAll());
    QTextStream out(stdout);
    for (const KContacts::Addressee& a : people) {
        out << "name\t" << a.givenName() << '\t' << a.familyName() << '\t' << a.formattedName()
            << '\n';
        for (const KContacts::PhoneNumber& phone : a.phoneNumbers())
            out << "phone\t" << phone.number() << '\t' << phone.typeLabel() << '\n';
        for (const KContacts::Email& email : a.emailList())
            out << "email\t" << email.mail() << '\n';
        for (const KContacts::Address& address : a.addresses())
            out << "address\t" << address.street() << '\t' << address.locality() << '\t'
                << address.country() << '\n';
        if (a.birthday().isValid())
            out << "birthday\t" << a.birthday().date().toString(Qt::ISODate) << '\n';
        if (!a.note().isEmpty())
            out << "note\t" << QString(a.note()).replace(QLatin1Char('\n'), QLatin1String("\\n"))
                << '\n';
        const KContacts::Picture photo = a.photo();
        if (!photo.isEmpty())
            out << "photo\t"
                << (photo.isIntern() ? QStringLiteral("%1 bytes").arg(photo.rawData().size())
                                     : photo.url())
                << '\n';
    }
    return 0;
}
