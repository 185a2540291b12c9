#pragma once

#include "core/platform/platform.h"

#include <QDialog>
#include <QList>

class QButtonGroup;

// An entry changed differently here and on the server: for each part that differs, both
// texts side by side, and the person picks the one to keep ("Keep these"), or keeps both
// versions as two entries ("Keep both entries").
class SideChoiceDialog : public QDialog {
    Q_OBJECT
public:
    SideChoiceDialog(const QString& caption, const QString& name,
                     const QList<Platform::SideChoice>& parts, QWidget* parent);

    // For each part, whether the server's text was picked.
    QList<bool> serversSide() const;

private:
    QList<QButtonGroup*> m_choices;
};
