/*
 * Reads the sign-in challenges of a WWW-Authenticate header and computes the Digest answer to one
 * of them. digestChallenge walks the header through readChallenge, which moves a shared position
 * past one challenge at a time, and keeps the best it can answer. digestAuthorization then hashes
 * with that challenge's algorithm. No state is kept between calls: the caller holds the challenge,
 * counts the uses of its nonce and supplies the cnonce.
 */
#include "core/dav/dav_digest.h"

#include <QCryptographicHash>
#include <QList>

namespace {

struct Parameter {
    QByteArray name; // lower case
    QByteArray value;
};

// One challenge: its scheme and its parameters, read from at; at moves past it.
bool readChallenge(QByteArrayView text, qsizetype& at, QByteArray& scheme,
                   QList<Parameter>& parameters) {
    const auto skip = [&](auto isSpace) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
    };
    // The comma counts as a blank because it separates both parameters and whole challenges.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    skip(blank);
    const qsizetype start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != ',')
        ++at;
    scheme = text.sliced(start, at - start).toByteArray().toLower();
    // Blanks were skipped above, so the scheme is empty only at the end of the text.
    if (scheme.isEmpty())
        return false;
    parameters.clear();
    for (;;) {
        skip(blank);
        const qsizetype nameStart = at;
        while (at < text.size() && text[at] != '=' && text[at] != ' ' && text[at] != ',')
            ++at;
        // Only a '=' right after the word makes it a parameter. In 'Digest nonce="x", Basic
        // realm="y"' the word Basic ends at a blank, so the position goes back to its B and the
        // next call reads it as a scheme.
        if (at >= text.size() || text[at] != '=') { // the next scheme, or the end
            at = nameStart;
            return true;
        }
        Parameter p{text.sliced(nameStart, at - nameStart).toByteArray().toLower(), {}};
        ++at;
        if (at < text.size() && text[at] == '"') {
            ++at;
            while (at < text.size() && text[at] != '"') {
                // A backslash is dropped and the character after it taken as it is, so an escaped
                // quote does not end the value.
                if (text[at] == '\\' && at + 1 < text.size())
                    ++at;
                p.value += text[at++];
            }
            // Past the closing quote. Where that is missing, the position ends one beyond the
            // size, which is why the end is tested with < and >=, not with equality.
            ++at;
        } else {
            const qsizetype valueStart = at;
            while (at < text.size() && text[at] != ',' && text[at] != ' ')
                ++at;
            p.value = text.sliced(valueStart, at - valueStart).toByteArray();
        }
        parameters << p;
    }
}

// The digest as lower-case hex text, the form in which it enters the next hash. Any algorithm but
// "SHA-256" is hashed as MD5; digestChallenge lets only these two through.
QByteArray hashed(const QByteArray& text, const QByteArray& algorithm) {
    return QCryptographicHash::hash(text, algorithm == "SHA-256" ? QCryptographicHash::Sha256
                                                                 : QCryptographicHash::Md5)
        .toHex();
}

QByteArray quoted(const QByteArray& text) {
    QByteArray escaped = text;
    // Backslashes first: the other way round, those put before the quotes would be doubled too.
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + escaped + '"';
}

} // namespace

std::optional<DigestChallenge> digestChallenge(QByteArrayView wwwAuthenticate) {
    std::optional<DigestChallenge> best;
    qsizetype at = 0;
    QByteArray scheme;
    QList<Parameter> parameters;
    while (at < wwwAuthenticate.size() && readChallenge(wwwAuthenticate, at, scheme, parameters)) {
        if (scheme != "digest")
            continue;
        DigestChallenge c;
        // Holds when the challenge names no algorithm.
        c.algorithm = "MD5";
        // Tells a challenge without qop, answered in the older form, from one whose qop list lacks
        // auth, such as "auth-int", which is passed over.
        bool qopOffered = false;
        for (const Parameter& p : parameters) {
            if (p.name == "realm")
                c.realm = p.value;
            else if (p.name == "nonce")
                c.nonce = p.value;
            else if (p.name == "opaque")
                c.opaque = p.value;
            else if (p.name == "algorithm")
                c.algorithm = p.value.toUpper();
            else if (p.name == "stale")
                c.stale = p.value.toLower() == "true";
            else if (p.name == "qop") {
                qopOffered = true;
                for (const QByteArray& option : p.value.split(','))
                    c.qopAuth = c.qopAuth || option.trimmed().toLower() == "auth";
            }
        }
        // Only what is spoken here: MD5 or SHA-256, and qop=auth when a qop is asked for.
        if (c.nonce.isEmpty() || (c.algorithm != "MD5" && c.algorithm != "SHA-256") ||
            (qopOffered && !c.qopAuth))
            continue;
        // Among equals the first stays; SHA-256 replaces MD5 wherever it stands in the header.
        if (!best || (best->algorithm == "MD5" && c.algorithm == "SHA-256"))
            best = c;
    }
    return best;
}

QByteArray digestAuthorization(const DigestChallenge& c, const QString& user,
                               const QString& password, const QByteArray& method,
                               const QByteArray& uri, quint32 nc, const QByteArray& cnonce) {
    const QByteArray ha1 =
        hashed(user.toUtf8() + ':' + c.realm + ':' + password.toUtf8(), c.algorithm);
    const QByteArray ha2 = hashed(method + ':' + uri, c.algorithm);
    // Eight hex digits: 1 gives "00000001", 26 gives "0000001a". The hash and the header must
    // carry the same text, as the server computes the response again from the header.
    const QByteArray count = QByteArray::number(nc, 16).rightJustified(8, '0');
    const QByteArray response =
        c.qopAuth
            ? hashed(ha1 + ':' + c.nonce + ':' + count + ':' + cnonce + ":auth:" + ha2, c.algorithm)
            : hashed(ha1 + ':' + c.nonce + ':' + ha2, c.algorithm);
    QByteArray header = "Digest username=" + quoted(user.toUtf8()) + ", realm=" + quoted(c.realm) +
                        ", nonce=" + quoted(c.nonce) + ", uri=" + quoted(uri) +
                        ", algorithm=" + c.algorithm + ", response=" + quoted(response);
    if (c.qopAuth)
        header += ", qop=auth, nc=" + count + ", cnonce=" + quoted(cnonce);
    // Handed back as the server sent it, and left out when it sent none.
    if (!c.opaque.isEmpty())
        header += ", opaque=" + quoted(c.opaque);
    return header;
}
