#pragma once

#include <QListView>

class QStringListModel;

// The address list: one line of text an entry. The lines are kept as texts only, with no
// item object each, so a full book of 32000 lines fills fast and takes little memory.
// A line shows what it was last given, which may differ from its entry until the
// window gives it the entry's new line.
class EntryList : public QListView {
    Q_OBJECT
public:
    explicit EntryList(QWidget* parent = nullptr);

    int count() const;
    int currentRow() const; // -1 when no line is current
    void setCurrentRow(int row);
    QString lineText(int row) const;
    QRect lineRect(int row) const; // in the viewport

    void setLines(const QStringList& lines);
    // The same lines as setLines, changing only what differs: the current line, the
    // selection and the scroll position stay where they are.
    void updateLines(const QStringList& lines);
    void setLine(int row, const QString& text);
    void insertLine(int row, const QString& text);
    void removeLine(int row);

Q_SIGNALS:
    void currentRowChanged(int row);
    // A click on the line that was current already: chosen again, though nothing changed.
    void currentRowClickedAgain(int row);

protected:
    // One line is always selected, the current entry's: a click beside the lines, a
    // Ctrl+click or Ctrl+arrow never leaves the list without it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_rowAtPress = -1;
    QStringListModel* m_lines;
};
