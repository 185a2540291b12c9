/*
 * Reads rows and texts through the view's model, and gets places on the screen from the view
 * itself.
 */
#include "support/view_rows.h"

#include <QAbstractItemView>

int rowCount(const QAbstractItemView* view) {
    return view->model()->rowCount();
}

QString cellText(const QAbstractItemView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

QStringList columnTexts(const QAbstractItemView* view, int column) {
    QStringList texts;
    for (int row = 0; row < rowCount(view); ++row)
        texts << cellText(view, row, column).trimmed();
    return texts;
}

QPoint rowCentre(const QAbstractItemView* view, int row) {
    // The cell in column 0 decides the point, so in a view of several columns it lies in the
    // first.
    return view->visualRect(view->model()->index(row, 0)).center();
}
