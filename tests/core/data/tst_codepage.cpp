/*
 * Checks the steps between typed text and the bytes of the data file. storableText turns what was
 * typed into text the code page can hold and lists what it had to change; toWindows1252 and
 * fromWindows1252 convert between text and single bytes, with "?" for what has no byte. The tests
 * tie these together: bytes that are decoded and encoded again stay the same, and text from
 * storableText passes through both conversions unchanged. hasHighControlByte is checked separately
 * against a plain range test.
 */
#include "core/data/codepage.h"
#include "core/data/storable_text.h"

#include <QTest>

class TestCodepage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encode_data();
    void encode();
    void everyByteRoundTrips();
    void highControlBytesFound();
    void storable_data();
    void storable();
    void lettersMadePlain_data();
    void lettersMadePlain();
};

void TestCodepage::encode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ASCII") << "Hello, 1.2.1970" << QByteArray("Hello, 1.2.1970");
    // The literal is split after \xDF because the e behind it would be read as a further hex
    // digit.
    QTest::newRow("Latin-1 letters") << QString::fromUtf8("Müller Straße é")
                                     << QByteArray("M\xFCller Stra\xDF"
                                                   "e \xE9");
    QTest::newRow("euro and quotes")
        << QString::fromUtf8("€ „x“ – Œ") << QByteArray("\x80 \x84x\x93 \x96 \x8C");
    QTest::newRow("line break kept") << "a\r\nb" << QByteArray("a\r\nb");
    QTest::newRow("Cyrillic") << QString::fromUtf8("Жук") << QByteArray("???");
    QTest::newRow("CJK mixed") << QString::fromUtf8("a漢b") << QByteArray("a?b");
    QTest::newRow("beyond the BMP is one character")
        << QString::fromUtf8("x😀y") << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestCodepage::encode() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWindows1252(text), bytes);
    // What the code page can hold comes back; the rest stays "?".
    QCOMPARE(toWindows1252(fromWindows1252(bytes)), bytes);
}

void TestCodepage::everyByteRoundTrips() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromWindows1252(all);
    // One character for each byte, also for the five that Windows-1252 leaves undefined (81, 8D,
    // 8F, 90, 9D); without a character of their own they could not come back in the last check.
    QCOMPARE(text.size(), 256);
    QCOMPARE(text[0x80], QChar(0x20AC));
    QCOMPARE(text[0x9F], QChar(0x0178));
    QCOMPARE(text[0xE4], QChar(0x00E4));
    QCOMPARE(toWindows1252(text), all);
}

// Whether a text needs the code page's own table is told eight bytes at a time: every
// byte at every place among any neighbours.
void TestCodepage::highControlBytesFound() {
    // None of the neighbours lies in 80 to 9F, so the answer hangs on the one changed byte; 7F and
    // A0 stand just outside either end. Nineteen places make two groups of eight and three bytes
    // left over, so the remainder is covered too.
    for (const char neighbour : {'a', '\0', '\x7F', '\xA0', '\xFC', '\xE0'}) {
        for (int place = 0; place < 19; ++place) {
            for (int b = 0; b < 256; ++b) {
                QByteArray bytes(19, neighbour);
                bytes[place] = char(b);
                const bool control = b >= 0x80 && b < 0xA0;
                QVERIFY2(hasHighControlByte(bytes) == control,
                         qPrintable(QStringLiteral("byte %1 at %2").arg(b).arg(place)));
            }
        }
    }
}

using Refused = QList<RefusedCharacter>;
Q_DECLARE_METATYPE(Refused)

void TestCodepage::storable_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Refused>("refused");
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    QTest::newRow("what the code page holds stays")
        << u("Müller € „x“ \u00a0\r\n?") << u("Müller € „x“ \u00a0\r\n?") << Refused{};
    QTest::newRow("accent dropped")
        << u("Dvořák Erdős") << u("Dvorák Erdos") << Refused{{u("ř"), u("r")}, {u("ő"), u("o")}};
    // The letter carries two marks; ü is in the code page, so just the acute goes.
    QTest::newRow("only the accent that does not fit")
        << u("ǘ") << u("ü") << Refused{{u("ǘ"), u("ü")}};
    QTest::newRow("ligature and wide letters")
        << u("ﬁne ＡＢ") << u("fine AB")
        << Refused{{u("ﬁ"), u("fi")}, {u("Ａ"), u("A")}, {u("Ｂ"), u("B")}};
    // Д, о and м occur twice but are listed once, in the order of their first appearance.
    QTest::newRow("spelt in Latin letters, each told once")
        << u("Łukasz Дом Дом") << u("Lukasz Dom Dom")
        << Refused{{u("Ł"), u("L")}, {u("Д"), u("D")}, {u("о"), u("o")}, {u("м"), u("m")}};
    // An empty replacement means that the character was left out.
    QTest::newRow("beyond the BMP as one character")
        << u("a😀b") << u("ab") << Refused{{u("😀"), QString()}};
    // The accent alone is refused; the e before it stays plain, although é has a byte of its own.
    QTest::newRow("decomposed accent after a letter")
        << u("e\u0301") << u("e") << Refused{{u("\u0301"), QString()}};
}

// Names from other scripts and alphabets as the data file keeps them: spelt in the letters
// it holds, keeping those it has (ë, š, ž, é), leaving out only what has no spelling.
void TestCodepage::lettersMadePlain_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("told"); // a piece of what the person reads
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    QTest::newRow("Polish") << u("Łucja Złota Świętokrzyska") << u("Lucja Zlota Swietokrzyska")
                            << u("typed Ł as L, ł as l, Ś as S, ę as e.");
    QTest::newRow("Czech") << u("Příliš žluťoučký kůň") << u("Príliš žlutoucký kun")
                           << u("ř as r, ť as t, č as c, ů as u, ň as n.");
    // ё becomes ë, which the code page holds, while Ч becomes a plain C because Č is not in it.
    QTest::newRow("Cyrillic") << u("Пётр Чайковский") << u("Pëtr Cajkovskij")
                              << u("typed П as P, ё as ë, т as t");
    QTest::newRow("Greek") << u("Ωμέγα") << u("Oméga") << u("Ω as O, μ as m, έ as é");
    QTest::newRow("Turkish dotless i") << u("Işık") << u("Isik") << u("ş as s, ı as i.");
    QTest::newRow("emoji left out") << u("Ann 😀") << u("Ann ") << u("😀 left out.");
}

void TestCodepage::lettersMadePlain() {
    QFETCH(QString, typed);
    const StorableText result = storableText(typed);
    QTEST(result.text, "stored");
    QFETCH(QString, told);
    // The hint is built from the list of refused characters; a piece of it is looked for, so the
    // wording around that piece may change.
    const QString hint = refusedCharactersHint(result.refused);
    QVERIFY2(hint.contains(told), qPrintable(hint));
}

void TestCodepage::storable() {
    QFETCH(QString, typed);
    const StorableText result = storableText(typed);
    QTEST(result.text, "stored");
    QTEST(result.refused, "refused");
    // changed() and the list must agree, also in the row where nothing is refused.
    QCOMPARE(result.changed(), !result.refused.isEmpty());
    // What is stored survives the file unchanged.
    QCOMPARE(fromWindows1252(toWindows1252(result.text)), result.text);
}

QTEST_GUILESS_MAIN(TestCodepage)
#include "tst_codepage.moc"
