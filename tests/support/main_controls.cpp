/*
 * Fills a MainControls by searching the window's children, so tests reach the controls without
 * access to the window's members. The search happens once per call, and the pointers stay owned by
 * the window: they must not be used after it is gone.
 */
#include "main_controls.h"

#include "ui/contact/contact_actions.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/entry_list.h"
#include "ui/main_window/velmora.h"
#include "ui/widgets/clickable_label.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// T is deduced from the member, so a control of the right name but another type is not found. The
// failure is recorded and the search goes on, leaving that pointer null.
template <typename T> void find(Velmora& window, T*& control, const char* name) {
    control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(QLatin1String(name))),
                     __FILE__, __LINE__);
}

} // namespace

MainControls controlsOf(Velmora& window) {
    MainControls c;
// The member's name doubles as the object name: FIND(List1) becomes find(window, c.List1,
// "List1"). Renaming either one alone breaks the lookup.
#define FIND(name) find(window, c.name, #name)
    FIND(Image1);
    FIND(List1);
    FIND(status);
    FIND(Image2);
    FIND(Image3);
    FIND(Image4);
    FIND(Image6);
    FIND(Image5);
    FIND(Frame1);
    FIND(Command2);
    FIND(m_eintrag);
    FIND(m_verschieben);
    FIND(m_loeschen);
    FIND(m_inListeeintrag);
    FIND(mnurechts);
    FIND(m_sort);
    FIND(menuinfoprintit);
    FIND(menuinfoprintall);
    FIND(b_gebcheck);
    FIND(mnuRechtsSub1);
    FIND(m_hilfe);
    FIND(mnuRechtsSub3);
    FIND(menu_speichern);
    FIND(mnurechtsSub2);
    FIND(m_ende);
    // Found by its type alone, without a name; it stays null when the window has none.
    c.contact = window.findChild<ContactActions*>();
#undef FIND
    return c;
}
