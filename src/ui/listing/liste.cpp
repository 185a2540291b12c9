/*
 * Asks which form of listing is wanted, turns one entry or the whole table into text, writes the
 * text to a file and hands that file to the desktop. A cancelled question or a failed write ends
 * it there, so nothing is opened then.
 */
#include "ui/listing/liste.h"

#include "core/listing/listing.h"
#include "core/platform/platform.h"
#include "core/program/desktop_hand_off.h"
#include "core/program/update_form.h"
#include "ui/main_view/main_view.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

QString kQuestion() {
    return QCoreApplication::translate(
        "Liste",
        "Do you want the detailed version? If not, the short version (important data in a single "
        "line) will be shown.");
}
QString kCaption() {
    return QCoreApplication::translate("Liste", "Options");
}

} // namespace

void liste(UpdateForm& state, MainView& window, int Nummer) {
    const Platform::Answer form =
        state.platform.messageBox(kQuestion(), Platform::Buttons::YesNoCancel, kCaption());
    if (form != Platform::Answer::Yes && form != Platform::Answer::No)
        return;
    // neu2 stores the editor into entry current, so current is set first; the text made below then
    // holds what was just typed.
    state.table.current = window.selectedEntry();
    window.neu2();
    // Entries count from 1: Nummer 0 gives 1 to count, Nummer 7 gives 7 to 7.
    const int first = Nummer == 0 ? 1 : Nummer;
    const int last = Nummer == 0 ? state.table.count : Nummer;
    const QByteArray text = listingText(state.table, first, last, form == Platform::Answer::Yes);
    const QString path = state.windowsDir + QStringLiteral("/liste.adl");
    if (!writeFileOrSay(
            state.platform, path, text,
            QCoreApplication::translate("Liste", "The listing could not be written to\r%1\r(%2)")))
        return;
    openOrSay(state.platform, QUrl::fromLocalFile(path),
              QCoreApplication::translate("Liste", "No program was found to show the listing\r%1")
                  .arg(path));
}
