/*
 * Pins down the text rules behind contacting an entry: cutting labels from phone and mail items,
 * building modem commands and shortcut files, and deciding which web addresses, mail addresses and
 * picture files are accepted. The functions tested take plain values and return plain values, so
 * most tests are tables of input and expected output. The shortcut test goes further and sends
 * addresses through writing, reading back and checking, because an address must survive that whole
 * path. Only the picture test touches the disk, in a temporary directory.
 */
#include "core/contact/button_rules.h"
#include "core/contact/dial.h"
#include "core/contact/launch.h"
#include "core/data/picture_file.h"

#include <QTemporaryDir>
#include <QTest>

// The tests share no state: each builds its own input, so they can be run singly or in any order.
class TestContactRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labelCut_data();
    void labelCut();
    void editDefault_data();
    void editDefault();
    void command();
    void ports();
    void shortcutFiles();
    void webAddresses_data();
    void webAddresses();
    void mailAddresses_data();
    void mailAddresses();
    void buttonRules_data();
    void buttonRules();
    void imagesByNameAndContent_data();
    void imagesByNameAndContent();
    void pictureAddressesStorable_data();
    void pictureAddressesStorable();
};

void TestContactRules::labelCut_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialled");
    QTest::newRow("label and blank") << "work: 555 12"
                                     << "555 12";
    // The cut removes the colon and the one character after it without looking whether it is a
    // blank, so "work:555" loses its first digit.
    QTest::newRow("character after the colon dropped") << "work:555"
                                                       << "55";
    QTest::newRow("no colon") << "555 12"
                              << "555 12";
    QTest::newRow("trailing colon") << "work:"
                                    << "";
    // The single character after the colon is the one that is dropped, so nothing is left to dial.
    QTest::newRow("colon and one character") << "work:5"
                                             << "";
    // Only the text up to the first colon is a label; later colons belong to the number.
    QTest::newRow("first colon counts") << "a: b:c"
                                        << "b:c";
    // The limit of 255 characters applies only when a label was cut. The next case has 300
    // characters and no colon, and comes back whole.
    QTest::newRow("at most 255 after a cut") << "x: " + QString(300, u'1') << QString(255, u'1');
    QTest::newRow("whole without a colon") << QString(300, u'2') << QString(300, u'2');
}

void TestContactRules::labelCut() {
    QFETCH(QString, item);
    QTEST(cutDialLabel(item), "dialled");
}

void TestContactRules::editDefault_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("offered");
    // The first character of the item, here "~", is dropped, and prefix, blank and the rest are
    // joined.
    QTest::newRow("prefix") << "0"
                            << "~555 12"
                            << "0 555 12";
    QTest::newRow("empty prefix keeps the blank") << ""
                                                  << "~555 12"
                                                  << " 555 12";
    // Unlike cutDialLabel, this leaves the label in, so the text offered may still contain "work:
    // ".
    QTest::newRow("label offered too") << "9"
                                       << "~work: 123"
                                       << "9 work: 123";
    // The limit counts the item's own characters, not the prefix: of 150 sevens 100 remain, and
    // with "0 " in front the result has 102 characters.
    QTest::newRow("at most 100 characters")
        << "0"
        << "~" + QString(150, u'7') << "0 " + QString(100, u'7');
}

void TestContactRules::editDefault() {
    QFETCH(QString, prefix);
    QFETCH(QString, item);
    QTEST(dialEditDefault(prefix, item), "offered");
}

void TestContactRules::command() {
    // The second argument selects the dialling command: -1 gives ATDT, while 0 and also 1 give
    // ATDP. A test for "not zero" in its place would get the value 1 wrong.
    QCOMPARE(dialCommand(QStringLiteral("555 12"), -1), QByteArray("ATDT 555 12;H\r\r\n"));
    QCOMPARE(dialCommand(QStringLiteral("555 12"), 0), QByteArray("ATDP 555 12;H\r\r\n"));
    // Blanks around the number are passed on untouched, hence the two blanks after ATDP.
    QCOMPARE(dialCommand(QStringLiteral(" 1 "), 1), QByteArray("ATDP  1 ;H\r\r\n"));
    // An empty number still gives a complete command; dialCommand itself does not refuse it.
    QCOMPARE(dialCommand(QString(), -1), QByteArray("ATDT ;H\r\r\n"));
}

void TestContactRules::ports() {
    // Port numbers start at 1 and device numbers at 0, so port 1 is ttyS0 and port 4 is ttyS3.
    QCOMPARE(portDevice(1), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(portDevice(4), QStringLiteral("/dev/ttyS3"));
    // Numbers outside 1 to 4 give an empty string, which a caller has to check before opening a
    // device.
    QCOMPARE(portDevice(0), QString());
    QCOMPARE(portDevice(5), QString());
    QCOMPARE(portName(2), QStringLiteral("COM2"));
}

void TestContactRules::shortcutFiles() {
    // Unlike cutDialLabel, this cuts only up to the colon and keeps the blank. That blank then
    // goes into the shortcut file and comes back out of it; mailAddress is what removes it.
    const QString address = cutEmailLabel(QStringLiteral("work: anna@example.org"));
    QCOMPARE(address, QStringLiteral(" anna@example.org"));
    QCOMPARE(mailShortcut(address),
             QByteArray("[InternetShortcut]\r\nURL=mailto: anna@example.org\r\n"));
    // The homepage form has blanks around the equals sign and the mail form has none.
    // shortcutAddress must read both, as the checks below show.
    QCOMPARE(homepageShortcut(QStringLiteral("http://example.org:8080/a")),
             QByteArray("[InternetShortcut]\r\nURL = http://example.org:8080/a\r\n"));
    // The ü is written as the single byte FC, not as two bytes of UTF-8. The escape ends before
    // "ller" because l is no hexadecimal digit.
    QCOMPARE(homepageShortcut(QString::fromUtf8("example.org/Müller")),
             QByteArray("[InternetShortcut]\r\nURL = example.org/M\xFCller\r\n"));
    QCOMPARE(shortcutAddress(mailShortcut(address)), QStringLiteral("mailto: anna@example.org"));
    QCOMPARE(shortcutAddress(homepageShortcut(QStringLiteral("example.org"))),
             QStringLiteral("example.org"));

    // Letters outside the code page: the same address in its encoded form.
    const QString ivan = QString::fromUtf8("иван@example.ru");
    QCOMPARE(mailAddress(shortcutAddress(mailShortcut(ivan)))->toString(),
             QStringLiteral("mailto:") + ivan);
    // Each Cyrillic letter becomes two percent-encoded UTF-8 bytes, so и turns into %D0%B8. The @
    // and the ASCII host stay readable.
    QCOMPARE(mailShortcut(ivan), QByteArray("[InternetShortcut]\r\nURL=mailto:"
                                            "%D0%B8%D0%B2%D0%B0%D0%BD@example.ru\r\n"));
    const std::optional<QUrl> page =
        webAddress(shortcutAddress(homepageShortcut(QString::fromUtf8("пример.рф/путь"))));
    // Stops the test when the address is refused, before the lines below use the value of the
    // optional.
    QVERIFY(page);
    QCOMPARE(page->toString(), QString::fromUtf8("http://пример.рф/путь"));
    // The readable form above and this ASCII form are two views of one QUrl; the ASCII form is the
    // one used for a name lookup.
    QCOMPARE(page->host(QUrl::FullyEncoded), QStringLiteral("xn--e1afmkfd.xn--p1ai"));
}

void TestContactRules::webAddresses_data() {
    QTest::addColumn<QString>("text");
    // A refusal is written as an empty text, so one column says both whether an address is
    // accepted and what it becomes.
    QTest::addColumn<QString>("opened"); // empty: refused
    QTest::newRow("https") << "https://example.org/a"
                           << "https://example.org/a";
    QTest::newRow("http") << "http://example.org"
                          << "http://example.org";
    QTest::newRow("bare address") << "example.org"
                                  << "http://example.org";
    // Read strictly as a URL, "example.org" before the colon could be a scheme. It must be taken
    // as host and port, while "javascript:" below, which has the same shape, must be refused.
    QTest::newRow("bare with port") << "example.org:8080/x"
                                    << "http://example.org:8080/x";
    QTest::newRow("www") << "www.example.org/~anna"
                         << "http://www.example.org/~anna";
    QTest::newRow("file scheme") << "file:///etc/passwd"
                                 << "";
    QTest::newRow("javascript") << "javascript:alert(1)"
                                << "";
    QTest::newRow("ftp") << "ftp://example.org"
                         << "";
    QTest::newRow("mailto") << "mailto:a@example.org"
                            << "";
    // After C++ escaping this is \\server\share\a.jpg, which must not be mistaken for a bare host
    // name.
    QTest::newRow("network path") << "\\\\server\\share\\a.jpg"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestContactRules::webAddresses() {
    QFETCH(QString, text);
    QFETCH(QString, opened);
    const auto url = webAddress(text);
    QCOMPARE(url.has_value(), !opened.isEmpty());
    // A refused address has no value to compare, so the text is checked only when there is one.
    if (url)
        QCOMPARE(url->toString(), opened);
}

void TestContactRules::mailAddresses_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("opened");
    QTest::newRow("plain") << "mailto:anna@example.org"
                           << "mailto:anna@example.org";
    // This is the form a shortcut file holds after cutEmailLabel has left its blank in place; the
    // blank must be gone from the address opened.
    QTest::newRow("blank from the label") << "mailto: anna@example.org"
                                          << "mailto:anna@example.org";
    // The scheme alone is not enough; without an address there is nothing to write to.
    QTest::newRow("no address") << "mailto:"
                                << "";
    QTest::newRow("not mail") << "http://example.org"
                              << "";
}

void TestContactRules::mailAddresses() {
    QFETCH(QString, value);
    QFETCH(QString, opened);
    const auto url = mailAddress(value);
    QCOMPARE(url.has_value(), !opened.isEmpty());
    if (url)
        QCOMPARE(url->toString(), opened);
}

void TestContactRules::buttonRules_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("internet");
    QTest::addColumn<bool>("mailOn");
    QTest::addColumn<bool>("homepageOn");
    QTest::newRow("both usable") << "a@b.org"
                                 << "example.org" << -1 << true << true;
    QTest::newRow("no at sign") << "(new...)"
                                << "example.org" << -1 << false << true;
    // The mail rule accepts "a@b" without a dot in the host, while the homepage rule refuses
    // "localhost".
    QTest::newRow("localhost") << "a@b"
                               << "localhost" << -1 << true << false;
    QTest::newRow("internet off") << "a@b.org"
                                  << "example.org" << 0 << false << false;
    // The setting counts as on only at -1. The value 1 behaves like 0, so a plain test for "not
    // zero" would switch both buttons on here.
    QTest::newRow("internet 1 is not on") << "a@b.org"
                                          << "example.org" << 1 << false << false;
    QTest::newRow("empty") << ""
                           << "" << -1 << false << false;
}

void TestContactRules::buttonRules() {
    QFETCH(QString, email);
    QFETCH(QString, url);
    QFETCH(int, internet);
    // The column is an int so that the rows can use plain literals; the rules take a qint16, hence
    // the cast.
    QTEST(emailRule(email, qint16(internet)), "mailOn");
    QTEST(homepageRule(url, qint16(internet)), "homepageOn");
}

void TestContactRules::imagesByNameAndContent_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("picture");
    // Sixteen bytes are far too few for a whole picture, so the check has to recognise the type
    // from the start of the content without loading an image.
    const QByteArray png = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452");
    const QByteArray script = "#!/bin/sh\necho hello\n";
    QTest::newRow("PNG named .png") << "photo.png" << png << true;
    // The ending only has to be that of some picture type, in either case of letters; it need not
    // agree with the content.
    QTest::newRow("PNG named .JPG (another picture type)") << "photo.JPG" << png << true;
    // Content alone is not enough: a file with picture bytes but the ending of a program, a text
    // or nothing at all is refused.
    QTest::newRow("PNG bytes named .desktop") << "evil.desktop" << png << false;
    QTest::newRow("PNG bytes named .sh") << "evil.sh" << png << false;
    QTest::newRow("PNG bytes named .txt") << "looks.txt" << png << false;
    QTest::newRow("PNG bytes without a name ending") << "photo" << png << false;
    QTest::newRow("script named .jpg") << "photo.jpg" << script << false;
}

void TestContactRules::imagesByNameAndContent() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out the buffered bytes. Without it isImageFile, which opens the file by name,
    // could find it still empty.
    file.close();
    QTEST(isImageFile(file.fileName()), "picture");
}

void TestContactRules::pictureAddressesStorable_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    // The ü and even the blank stay as typed; an address that can be stored as it is must not be
    // altered.
    QTest::newRow("Western address unchanged")
        << u("http://example.org/Müller a.jpg") << u("http://example.org/Müller a.jpg");
    // Once one letter needs encoding, the others follow: ó becomes %C3%B3 along with Ł and ź,
    // although the ü in the row above was left alone.
    QTest::newRow("path percent-encoded")
        << u("http://example.org/Łódź.jpg") << u("http://example.org/%C5%81%C3%B3d%C5%BA.jpg");
    // A host cannot be percent-encoded like a path, so it takes its xn-- form instead.
    QTest::newRow("host in its ASCII form")
        << u("https://пример.рф/a.png") << u("https://xn--e1afmkfd.xn--p1ai/a.png");
    QTest::newRow("no address: left for the save to report") << u("Łódź") << u("Łódź");
}

void TestContactRules::pictureAddressesStorable() {
    QFETCH(QString, typed);
    QTEST(storablePictureAddress(typed), "stored");
}

QTEST_GUILESS_MAIN(TestContactRules)
#include "tst_contact_rules.moc"
