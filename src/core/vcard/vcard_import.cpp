/*
 * Turns the cards of a vCard file into an import plan. The reader hands over one card at a time;
 * each becomes an entry fit for the data file and goes to the planner, which works on the plan it
 * was given. What the reader refused or remarked on is copied into the plan once reading is
 * through. No picture is written here: an entry carries the bytes and the path they are meant for.
 */
#include "core/vcard/vcard_import.h"

#include "core/vcard/vcard_mapping.h"
#include "core/vcard/vcard_reader.h"

#include <QCoreApplication>
#include <QCryptographicHash>

namespace {

// Where a carried picture is kept: a file in the picture folder named after its content.
// No path a card names is ever read or written: a card comes from elsewhere.
QString picturePath(const CarriedPicture& picture, const QString& folder) {
    // The same bytes give the same name, so a picture met again in one folder maps to one file; 16
    // hex digits keep 64 bits of the hash.
    const QByteArray hash =
        QCryptographicHash::hash(picture.bytes, QCryptographicHash::Sha1).toHex();
    return folder + QStringLiteral("/photo-") + QString::fromLatin1(hash.left(16)) + u'.' +
           picture.suffix;
}

} // namespace

ImportWords vcardImportWords() {
    return {QCoreApplication::translate("VCardImport", "card(s)"),
            QCoreApplication::translate("VCardImport", "Cards read: %1"),
            QCoreApplication::translate("VCardImport", "Cards refused:"),
            QCoreApplication::translate("VCardImport",
                                        "The file holds no vCard (no BEGIN:VCARD ... END:VCARD)."),
            QCoreApplication::translate("VCardImport",
                                        "The file was read as %1 (its byte-order mark says so)."),
            QCoreApplication::translate("VCardImport",
                                        "larger than a vCard file can be here (256 MB)")};
}

ImportedEntry entryFromCard(const VCard& card, const QString& pictureFolder) {
    ImportedEntry out = recordFromCard(card);
    if (out.picture) {
        // A picture goes where the data file can name it, or nowhere.
        ImportedEntry named;
        // The path is tried in an entry of its own, so that anything cut or unstorable can only be
        // the path; a shortened path would name another file.
        named.record.bild = picturePath(*out.picture, pictureFolder);
        fitForDataFile(named);
        if (named.unstorable || !named.shortened.isEmpty()) {
            out.picture.reset();
            out.unplaced << QCoreApplication::translate(
                "VCardImport", "PHOTO (the picture folder's name cannot be stored)");
        } else {
            out.record.bild = named.record.bild;
        }
    }
    // Runs last, so that the picture's path is fitted along with the other fields.
    fitForDataFile(out);
    return out;
}

ImportPlan planVCardImport(const AddressTable& table, QByteArrayView bytes,
                           const QString& pictureFolder) {
    ImportPlan plan;
    plan.words = vcardImportWords();
    // A card takes some 30 bytes at the least; most take ten times that.
    ImportPlanner planner(table, plan, bytes.size() / 256 + 1);
    const auto planCard = [&](const VCard& card) {
        ++plan.itemsRead;
        planner.add(
            entryFromCard(card, pictureFolder),
            QCoreApplication::translate("VCardImport", "(card at line %1)").arg(card.firstLine));
    };
    VCardReadResult read;
    // Calls planCard during the read; the lists in read are taken over only afterwards.
    readVCards(bytes, planCard, read);
    plan.unreadableLines = read.unreadableLines;
    const auto named = [](const VCardReadResult::Refusal& refusal) {
        return ImportPlan::Refusal{
            refusal.name.isEmpty()
                ? QCoreApplication::translate("VCardImport", "(card at line %1)").arg(refusal.line)
                : refusal.name,
            refusal.reason};
    };
    for (const VCardReadResult::Refusal& refusal : read.refused)
        plan.refused << named(refusal);
    // Unlike the refusals above, these go into the plan as remarks, cut cards before nested ones.
    for (const QList<VCardReadResult::Refusal>* list : {&read.cutCards, &read.nested}) {
        for (const VCardReadResult::Refusal& remark : *list)
            plan.remarks << named(remark);
    }
    plan.encoding = read.encoding;
    return plan;
}
