/*
 * Does a file or desktop action for the caller and turns its failure into a message box.
 */
#include "core/program/desktop_hand_off.h"

#include "core/data/atomic_file.h"
#include "core/platform/platform.h"

#include <QUrl>

bool writeFileOrSay(Platform& platform, const QString& path, const QByteArray& bytes,
                    const QString& failureText) {
    const QString error =
        replaceFileAtomically(path, [&](QIODevice& out) { return writeAll(out, bytes); });
    if (error.isEmpty())
        return true;
    // Both values go in with one arg call, so a "%2" within the path is not taken for a marker.
    platform.messageBox(failureText.arg(path, error), Platform::Buttons::Ok, applicationTitle);
    return false;
}

void openOrSay(Platform& platform, const QUrl& url, const QString& noProgramText) {
    // The text is copied into the callback, which may run after this call has returned; platform
    // is only referenced and must still exist then.
    platform.openUrl(url, [&platform, noProgramText] {
        platform.messageBox(noProgramText, Platform::Buttons::Ok, applicationTitle);
    });
}
