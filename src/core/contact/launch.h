#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// E-mail, homepage and picture addresses: the shortcut files the buttons write, and
// which addresses the program hands on to the desktop at all.

// The e-mail item without a label: everything after the first ":" (a blank after the
// colon stays).
QString cutEmailLabel(const QString& item);

// The shortcut files, lines ending in CR LF, in Windows-1252. An address with characters
// the code page cannot hold is written in its encoded form (percent-encoded UTF-8, a host
// in its ASCII form), which names the same address.
QByteArray mailShortcut(const QString& address);
QByteArray homepageShortcut(const QString& homepage);

// The address in the URL line of a shortcut file: after the "=", blanks around it removed.
QString shortcutAddress(const QByteArray& file);

// A web page to open: http or https; a bare address such as example.org counts as
// http. Nothing for any other scheme or for text that is no address.
std::optional<QUrl> webAddress(const QString& text);

// A new e-mail to an address: mailto: with the address, nothing when there is none.
std::optional<QUrl> mailAddress(const QString& shortcutValue);

// A picture address as the data file can hold it: an address with characters outside
// Windows-1252 in its percent-encoded form, which means the same address. Any other
// text stays as it is.
QString storablePictureAddress(const QString& text);

// The telephony request for a number: a tel: address.
QUrl telAddress(const QString& number);
