#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The texts of a window's labels, buttons, check boxes, group titles and
// list boxes that do not fit the room their control gives them, each as
// "<object name> \"<text>\"" (a list box names the item). A text cut short
// on the screen is what a translation most often gets wrong; tool tips and
// what the teacher types are never cut and are not looked at.
QStringList cutTexts(const QWidget *window);
