#pragma once
// Gives the menus and buttons of a window their access keys (mnemonics.h) after its
// captions were set or translated.

class QMenu;
class QMenuBar;
class QWidget;

// The menus of bar, the items of each menu and the buttons, check boxes and radio buttons
// of window that a user can see (pages of tab controls count), the buttons avoiding the
// menu bar's keys.
void ApplyMnemonics(QWidget* window, QMenuBar* bar = nullptr);
// The items of one menu, which may be built again while the window lives.
void ApplyMenuMnemonics(QMenu* menu);
