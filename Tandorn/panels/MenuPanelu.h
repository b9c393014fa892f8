#pragma once

class QMenu;
class QWidget;

// A pull-down menu of the panels: dark like them, whatever the desktop's theme,
// with a plain check mark before a checked item and nothing before the others
// (no empty check boxes).
QMenu* menuPanelu(QWidget* rodzic);
