#pragma once

#include "core/vcard/vcard.h"

#include <QByteArray>

// Writes cards as UTF-8 text: BEGIN, VERSION, the properties in order, END; lines folded
// at 75 octets and ended with CR LF. Values are written as they stand (escaped by the
// caller, see escapeText); parameter values are quoted where they must be.
QByteArray writeVCard(const VCard& card);
void appendVCard(QByteArray& out, const VCard& card);

// The same in pieces, for a card written as its properties are made.
void appendCardStart(QByteArray& out, VCardVersion version);
void appendProperty(QByteArray& out, const VCardProperty& property);
void appendCardEnd(QByteArray& out);
