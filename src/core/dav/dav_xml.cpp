/*
 * Turns the XML of a multistatus answer into a MultiStatus value in one forward pass. A stack of
 * open elements tells where the reader stands, so that an href or a status can be filed by its
 * parents. Properties gather in a scratch record for each propstat and reach the current response
 * when that propstat closes with status 200. The response joins the list when it closes itself.
 */
#include "core/dav/dav_xml.h"

#include <QXmlStreamReader>

namespace {

const QString kDav = QStringLiteral("DAV:");
const QString kCardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");

} // namespace

// Takes the second word of the line, whatever text follows it. A line of one word, or a second
// word that is no number, gives 0.
int statusOfLine(QStringView line) {
    const QList<QStringView> parts = line.trimmed().split(u' ', Qt::SkipEmptyParts);
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

MultiStatus parseMultiStatus(const QByteArray& xml) {
    MultiStatus out;
    QXmlStreamReader reader(xml);
    DavResponse response;
    // What a propstat holds counts only when its status says 200.
    DavResponse found;
    int propStatus = 0;
    QStringList path; // the open elements, "ns|name"
    const auto inside = [&path](const QString& ns, const QString& name) {
        return path.contains(ns + u'|' + name);
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString ns = reader.namespaceUri().toString();
            const QString name = reader.name().toString();
            // True for the root element alone, as path is empty only there. Returning here leaves
            // valid false.
            if (path.isEmpty() && (ns != kDav || name != u"multistatus"))
                return out; // no multistatus
            path << ns + u'|' + name;
            if (ns == kDav && name == u"response") {
                response = DavResponse{};
            } else if (ns == kDav && name == u"propstat") {
                // Without a status of its own a propstat keeps 0 here, and its properties are
                // dropped when it closes.
                found = DavResponse{};
                propStatus = 0;
            } else if (ns == kCardDav && name == u"addressbook" &&
                       inside(kDav, QStringLiteral("resourcetype"))) {
                found.isAddressBook = true;
            } else if (ns == kDav && name == u"href") {
                // readElementText() reads past the end tag, so the EndElement branch below never
                // sees it. Each branch that calls it must pop path itself, or all later depth and
                // parent tests would be off by one.
                const QString href = reader.readElementText();
                path.removeLast();
                if (inside(kDav, QStringLiteral("current-user-principal")))
                    found.principal = href;
                else if (inside(kCardDav, QStringLiteral("addressbook-home-set")))
                    found.addressBookHome = href;
                else if (path.size() == 2) // multistatus/response/href
                    response.href = href;
            } else if (ns == kDav && name == u"status") {
                const int status = statusOfLine(reader.readElementText());
                path.removeLast();
                if (inside(kDav, QStringLiteral("propstat")))
                    propStatus = status;
                else
                    response.status = status;
            } else if (ns == kDav && name == u"getetag") {
                found.etag = reader.readElementText().trimmed();
                path.removeLast();
            } else if (ns == kCardDav && name == u"address-data") {
                found.addressData = reader.readElementText().toUtf8();
                path.removeLast();
            } else if (ns == kDav && name == u"displayname" &&
                       inside(kDav, QStringLiteral("prop"))) {
                found.displayName = reader.readElementText().simplified();
                path.removeLast();
            } else if (ns == kDav && name == u"sync-token" && path.size() == 2) {
                // The element is still on the stack here, so size 2 means multistatus/sync-token.
                // The href test, made after its pop, means one level deeper.
                out.syncToken = reader.readElementText().trimmed();
                path.removeLast();
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QString closed = path.isEmpty() ? QString() : path.takeLast();
            if (closed == kDav + QStringLiteral("|propstat") && propStatus == 200) {
                // Empty values are passed over so that a second propstat with status 200 does not
                // wipe what an earlier one gave.
                if (!found.etag.isEmpty())
                    response.etag = found.etag;
                if (!found.addressData.isEmpty())
                    response.addressData = found.addressData;
                response.isAddressBook = response.isAddressBook || found.isAddressBook;
                if (!found.principal.isEmpty())
                    response.principal = found.principal;
                if (!found.addressBookHome.isEmpty())
                    response.addressBookHome = found.addressBookHome;
                if (!found.displayName.isEmpty())
                    response.displayName = found.displayName;
            } else if (closed == kDav + QStringLiteral("|response")) {
                out.responses << response;
            }
        }
    }
    // XML that breaks off leaves the responses read so far in the list but valid false, so callers
    // must look at valid first.
    out.valid = !reader.hasError();
    return out;
}
