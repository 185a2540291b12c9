/*
 * Checks, row by row, how numericValue reads a number from the start of a text and how
 * roundToInt16 brings a double into the 16-bit range. Each _data slot fills a table of inputs and
 * expected results; Qt Test then runs the slot of the same name once per row, and QFETCH picks the
 * row's values by column name. A new case is thus a new row, with no new code.
 */
#include "core/data/numeric_value.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestNumericValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void value_data();
    void value();
    void rounding_data();
    void rounding();
};

void TestNumericValue::value_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("whole") << "42" << 42.0;
    QTest::newRow("stops at letter") << "12abc" << 12.0;
    QTest::newRow("blanks ignored inside") << " 1 2 3" << 123.0;
    QTest::newRow("tab and line feed ignored") << "\t4\n5" << 45.0;
    // Carriage return is not skipped as tab and line feed are: the result is 4, not 45.
    QTest::newRow("carriage return stops") << "4\r5" << 4.0;
    QTest::newRow("minus") << "-7" << -7.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("sign after blank") << "  - 3" << -3.0;
    QTest::newRow("double sign") << "--3" << 0.0;
    QTest::newRow("decimal") << "2.5" << 2.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "3." << 3.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("comma stops") << "1,5" << 1.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("exponent capital") << "2E2" << 200.0;
    QTest::newRow("exponent D") << "3d1" << 30.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    QTest::newRow("exponent with plus") << "1e+2" << 100.0;
    QTest::newRow("exponent without digits") << "7e" << 7.0;
    // An exponent mark counts once a digit follows it, so here the 7 read so far stays as it is.
    QTest::newRow("exponent sign without digits") << "7e-x" << 7.0;
    QTest::newRow("blank in exponent") << "1 e 2" << 100.0;
    QTest::newRow("exponent too large") << "1e999" << std::numeric_limits<double>::infinity();
    QTest::newRow("exponent too small") << "1e-999" << 0.0;
    QTest::newRow("hex") << "&HFF" << 255.0;
    QTest::newRow("hex lower case") << "&h1a" << 26.0;
    QTest::newRow("hex stops") << "&H1G" << 1.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    // 8 is no octal digit, so reading ends after the 7.
    QTest::newRow("octal stops at 8") << "&o78" << 7.0;
    QTest::newRow("ampersand alone") << "&" << 0.0;
    QTest::newRow("ampersand other letter") << "&X12" << 0.0;
    QTest::newRow("hex without digits") << "&H" << 0.0;
    QTest::newRow("non-ASCII stops") << "5ä6" << 5.0;
    QTest::newRow("non-ASCII first") << "ü5" << 0.0;
}

void TestNumericValue::value() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE compares doubles with a small relative tolerance, so 1.2 need not match to the last
    // bit.
    QCOMPARE(numericValue(text), expected);
}

void TestNumericValue::rounding_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");

    QTest::newRow("whole") << 5.0 << 5;
    QTest::newRow("below half") << 2.4 << 2;
    QTest::newRow("above half") << 2.6 << 3;
    // A tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding away from zero
    // would give 3 and 4.
    QTest::newRow("half to even down") << 2.5 << 2;
    QTest::newRow("half to even up") << 3.5 << 4;
    QTest::newRow("negative half") << -2.5 << -2;
    QTest::newRow("negative half up") << -3.5 << -4;
    QTest::newRow("zero half") << 0.5 << 0;
    QTest::newRow("largest") << 32767.0 << 32767;
    // The tie would go to the even 32768, one past the range, so the limit must hold for the
    // rounded value too.
    QTest::newRow("half above largest") << 32767.5 << 32767;
    QTest::newRow("beyond largest") << 40000.0 << 32767;
    QTest::newRow("smallest") << -32768.0 << -32768;
    QTest::newRow("beyond smallest") << -1e9 << -32768;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 32767;
    QTest::newRow("not a number") << std::nan("") << 0;
}

void TestNumericValue::rounding() {
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(int(roundToInt16(value)), expected);
}

QTEST_GUILESS_MAIN(TestNumericValue)
#include "tst_numeric_value.moc"
