// Digest sign-in: the challenge a server sends read as it is meant, and the answer made as
// RFC 7616 computes it (its own example, section 3.9.1).
#include "core/dav/dav_digest.h"

#include <QTest>

// Checks both halves of a Digest sign-in: digestChallenge() picks a challenge out of a server's
// header, and digestAuthorization() turns it into the header sent back. The RFC example runs
// through both in turn, with expected responses fixed in the rows. The other rows stop at the
// parsed challenge and look at which algorithm was chosen and whether the nonce is stale.
class TestDavDigest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRfcExample_data();
    void theRfcExample();
    void challengesReadAsMeant_data();
    void challengesReadAsMeant();
};

void TestDavDigest::theRfcExample_data() {
    QTest::addColumn<QByteArray>("algorithm");
    QTest::addColumn<QByteArray>("response");
    QTest::newRow("MD5") << QByteArray("MD5") << QByteArray("8ca523f5e9506fed4657c9700eebdbec");
    // Adjacent literals are joined, giving the 64 hex digits of a SHA-256 value.
    QTest::newRow("SHA-256") << QByteArray("SHA-256")
                             << QByteArray("753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8"
                                           "db5856cb6c1");
}

void TestDavDigest::theRfcExample() {
    QFETCH(QByteArray, algorithm);
    QFETCH(QByteArray, response);
    // The qop value has a comma inside its quotes. Splitting the header at every comma would tear
    // it apart and lose the parameters' meaning.
    const std::optional<DigestChallenge> c = digestChallenge(
        "Digest realm=\"http-auth@example.org\", qop=\"auth, auth-int\", algorithm=" + algorithm +
        ", nonce=\"7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v\", "
        "opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\"");
    QVERIFY(c);
    // The count 1 and the client nonce are handed in, not made up inside, so the response is the
    // same on every run and can be compared with a fixed one.
    const QByteArray header =
        digestAuthorization(*c, QStringLiteral("Mufasa"), QStringLiteral("Circle of Life"), "GET",
                            "/dir/index.html", 1, "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ");
    // The closing quote is part of the search, so a longer value that merely begins with the right
    // digits does not pass.
    QVERIFY2(header.contains("response=\"" + response + '"'), header.constData());
    // The quotes are checked too: qop and nc go without them, the others with them. The count 1 is
    // written as eight hex digits.
    for (const char* part :
         {"username=\"Mufasa\"", "uri=\"/dir/index.html\"", "qop=auth", "nc=00000001",
          "opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\""})
        QVERIFY2(header.contains(part), header.constData());
}

void TestDavDigest::challengesReadAsMeant_data() {
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("algorithm"); // empty: no Digest this program speaks
    QTest::addColumn<bool>("stale");
    QTest::newRow("Basic only") << QByteArray("Basic realm=\"book\"") << QByteArray() << false;
    // MD5 is the default when the server names no algorithm, and a missing qop does not make the
    // challenge unusable.
    QTest::newRow("MD5 without an algorithm named, no qop (RFC 2069)")
        << QByteArray("Digest realm=\"a\", nonce=\"n\"") << QByteArray("MD5") << false;
    // Commas separate challenges as well as parameters, so a new scheme name has to be recognized
    // in the middle of the list.
    QTest::newRow("Basic and Digest in one header")
        << QByteArray("Basic realm=\"a\", Digest realm=\"a\", nonce=\"n\", qop=\"auth\"")
        << QByteArray("MD5") << false;
    // MD5 stands first here, so taking the first usable challenge would fail: the algorithm
    // decides, not the order.
    QTest::newRow("SHA-256 taken before MD5")
        << QByteArray("Digest realm=\"a\", nonce=\"n\", algorithm=MD5, qop=\"auth\", Digest "
                      "realm=\"a\", nonce=\"m\", algorithm=SHA-256, qop=\"auth\"")
        << QByteArray("SHA-256") << false;
    // The value is in capitals, so it has to be compared without regard to case.
    QTest::newRow("a stale nonce")
        << QByteArray("Digest realm=\"a\", nonce=\"n\", stale=TRUE") << QByteArray("MD5") << true;
    QTest::newRow("only auth-int, not spoken")
        << QByteArray("Digest realm=\"a\", nonce=\"n\", qop=\"auth-int\"") << QByteArray() << false;
    QTest::newRow("an algorithm not spoken")
        << QByteArray("Digest realm=\"a\", nonce=\"n\", algorithm=SHA-512-256") << QByteArray()
        << false;
    // The response is computed over the server's nonce, so a challenge without one cannot be
    // answered.
    QTest::newRow("no nonce") << QByteArray("Digest realm=\"a\"") << QByteArray() << false;
}

void TestDavDigest::challengesReadAsMeant() {
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, algorithm);
    const std::optional<DigestChallenge> c = digestChallenge(header);
    // An empty algorithm in the row stands for "no challenge expected"; such rows end at the
    // return below.
    QCOMPARE(c.has_value(), !algorithm.isEmpty());
    if (!c)
        return;
    QCOMPARE(c->algorithm, algorithm);
    QTEST(c->stale, "stale");
}

QTEST_GUILESS_MAIN(TestDavDigest)
#include "tst_dav_digest.moc"
