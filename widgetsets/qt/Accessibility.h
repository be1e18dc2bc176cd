// What screen readers learn of the windows beyond Qt's own: a form and a
// painted control take the components' roles (a frame, a picture), and a
// label names its entry box also where the two have different parents.
#pragma once

class QLabel;
class QWidget;

// Installs the accessibility factory; the widgetset calls it once.
void InstallFormAccessibility();

// The label names the widget to screen readers: Qt relates a label only to
// a buddy with the same parent, so a widget elsewhere gets the relation
// from here.
void SetLabelledBy(QWidget* widget, QLabel* label);
