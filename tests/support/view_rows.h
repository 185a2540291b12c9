#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

class QAbstractItemView;

// A list view's rows as a person sees them.
int rowCount(const QAbstractItemView* view);
QString cellText(const QAbstractItemView* view, int row, int column = 0);
// The texts of one column, blanks around them taken off.
QStringList columnTexts(const QAbstractItemView* view, int column);
// Where a click lands on a row, in the view's viewport.
QPoint rowCentre(const QAbstractItemView* view, int row);
