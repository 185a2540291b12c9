#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A WebDAV multistatus answer (RFC 4918), with the properties a CardDAV client asks for.
struct DavResponse {
    QString href;
    int status = 0; // the response's own status, for a card removed (404)
    QString etag;   // properties with status 200 only
    QByteArray addressData;
    bool isAddressBook = false;
    QString principal;       // current-user-principal
    QString addressBookHome; // addressbook-home-set
    QString displayName;     // displayname
};

struct MultiStatus {
    QList<DavResponse> responses;
    QString syncToken;
    bool valid = false;
};

MultiStatus parseMultiStatus(const QByteArray& xml);

// "HTTP/1.1 404 Not Found" -> 404; 0 when it is none.
int statusOfLine(QStringView line);
