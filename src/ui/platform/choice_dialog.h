#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// One of several items to pick (an address book of the server, for one), with what it is
// for above them; a double click or OK picks.
class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    ChoiceDialog(const QString& caption, const QString& text, const QStringList& items,
                 QWidget* parent);

    int chosen() const;

private:
    QListWidget* m_list;
};
