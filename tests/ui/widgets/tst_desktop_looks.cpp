// Every window in a dark desktop theme and with a large desktop font: text stays readable
// where a window fixes its background, and nothing is covered or cut.
#include "support/window_fixture.h"
#include "ui/birthday/gebcheck.h"
#include "ui/editor/address_editor.h"
#include "ui/main_window/velmora.h"
#include "ui/options/optionen.h"
#include "ui/platform/choice_dialog.h"
#include "ui/platform/side_choice_dialog.h"
#include "ui/sort/sortieren.h"
#include "ui/sync/sync_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

// A dark theme as desktops give it: light text on dark grey.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    return dark;
}

double luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The contrast ratio of two colours (1 to 21); text wants at least 4.5.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

// What a label or check box paints its text on: the nearest widget up that fills its
// background.
QColor backgroundBehind(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return widget->palette().color(QPalette::Window);
}

// The texts of a window that stand on its own background, with what is wrong with them.
QStringList unreadable(QWidget& window, const QColor& background) {
    QStringList found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull())
            text = label->text();
        else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            text = static_cast<QAbstractButton*>(w)->text();
        if (text.trimmed().isEmpty())
            continue;
        const QColor ink = w->palette().color(w->foregroundRole());
        const QColor behind = background.isValid() ? background : backgroundBehind(w);
        if (contrast(ink, behind) < 4.5)
            found << QStringLiteral("%1 \"%2\": %3 on %4")
                         .arg(w->objectName(), text.left(20), ink.name(), behind.name());
    }
    return found;
}

// With VELMORA_SHOTS=FOLDER, each window as it shows, to be looked at: FOLDER/<kind>-<n>.png.
void shoot(const QList<QWidget*>& windows, const char* kind) {
    const QString folder = qEnvironmentVariable("VELMORA_SHOTS");
    if (folder.isEmpty())
        return;
    for (qsizetype i = 0; i < windows.size(); ++i)
        windows[i]->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder).arg(kind).arg(i + 1));
}

} // namespace

class TestDesktopLooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void darkThemeKeepsTextReadable();
    void aLargeDesktopFontCutsNothing();

private:
    QPalette m_palette;
};

void TestDesktopLooks::init() {
    m_palette = QApplication::palette();
    QApplication::setPalette(darkPalette());
}

void TestDesktopLooks::cleanup() {
    QApplication::setPalette(m_palette);
}

namespace {

// Every window of the program beside the main window, each shown.
struct OtherWindows {
    explicit OtherWindows(WindowFixture& f)
        : options(f.state, *f.window), checker(f.state, *f.window), sort(f.state, *f.window),
          sync(f.state, *f.window), choice(QStringLiteral("Recover"), QStringLiteral("Which one?"),
                                           {QStringLiteral("one")}, f.window.get()),
          sides(QStringLiteral("Sync"), QStringLiteral("Anna Berg"),
                {{QStringLiteral("City"), QStringLiteral("Bonn"), QStringLiteral("Köln")},
                 {QStringLiteral("Phones"), QStringLiteral("0172 5"), QString()}},
                f.window.get()) {
        for (QWidget* window : list())
            window->show();
    }
    QList<QWidget*> list() { return {&options, &checker, &sort, &sync, &choice, &sides}; }

    Optionen options;
    gebcheck checker;
    sortieren sort;
    SyncWindow sync;
    ChoiceDialog choice;
    SideChoiceDialog sides;
};

} // namespace

void TestDesktopLooks::darkThemeKeepsTextReadable() {
    WindowFixture f;
    f.loadActive();
    // The editor's fields stand on its light panel.
    QStringList found = unreadable(*f.ui.Frame1, QColor(0xf4, 0xf1, 0xe8));
    OtherWindows others(f);
    for (QWidget* window : others.list())
        found << unreadable(*window, {});
    shoot(QList<QWidget*>{f.window.get()} + others.list(), "dark");
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

namespace {

// The text of w where it paints it (its lines, or only its ink); empty for a control
// without text.
enum class Extent { Lines, Ink };
QRect textArea(QWidget* w, Extent extent = Extent::Lines) {
    QString text;
    Qt::Alignment alignment = Qt::AlignCenter;
    if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull()) {
        text = label->text();
        alignment = label->alignment();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        text = button->text();
    }
    if (text.isEmpty())
        return {};
    const QSize size = w->fontMetrics().size(Qt::TextShowMnemonic, text);
    const QRect lines = QStyle::alignedRect(Qt::LeftToRight, alignment, size, w->geometry());
    if (extent == Extent::Lines)
        return lines;
    const QRect ink = w->fontMetrics().tightBoundingRect(text);
    return ink.translated(lines.left(), lines.top() + w->fontMetrics().ascent());
}

// What a control paints: a picture button its picture, another its whole place.
QRect paintedArea(QWidget* w) {
    if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->text().isEmpty())
        return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, tool->iconSize(),
                                   tool->geometry());
    return w->geometry();
}

// The texts of a window taller than their place, or painted over a control beside them.
// Controls kept out of sight (below or beside the window) do not count.
QStringList cut(QWidget& window) {
    QStringList found;
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (QWidget* w : all) {
        const QRect text = textArea(w);
        if (!w->isVisible() || text.isNull() || !window.rect().contains(w->geometry()))
            continue;
        if (text.height() > w->height() + 1)
            found << QStringLiteral("%1 %2: %3 px tall, its text %4")
                         .arg(w->metaObject()->className(), w->objectName())
                         .arg(w->height())
                         .arg(text.height());
        for (QWidget* other : all) {
            if (other != w && other->isVisible() && other->parentWidget() == w->parentWidget() &&
                qobject_cast<QAbstractButton*>(other) &&
                textArea(w, Extent::Ink).intersects(paintedArea(other)))
                found
                    << QStringLiteral("%1 lies over %2").arg(w->objectName(), other->objectName());
        }
    }
    return found;
}

} // namespace

void TestDesktopLooks::aLargeDesktopFontCutsNothing() {
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSizeF(14);
    QApplication::setFont(large);
    WindowFixture f;
    f.loadActive();
    QStringList found = cut(*f.window);
    OtherWindows others(f);
    for (QWidget* window : others.list())
        found << cut(*window);
    shoot(QList<QWidget*>{f.window.get()} + others.list(), "large");
    QApplication::setFont(before);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
}

QTEST_MAIN(TestDesktopLooks)
#include "tst_desktop_looks.moc"
