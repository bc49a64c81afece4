/*
 * Collects the captions of a menu bar, its menus and a window's buttons, lets AssignMnemonics mark
 * a key in each group, and writes the marked texts back. The menu bar goes first because its keys
 * work throughout the window: they are gathered in a string that the buttons must then avoid.
 * Items inside a menu form a group of their own, as their keys count only while that menu is open.
 */
#include "app/dialogs/windowkeys.h"

#include "app/dialogs/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace {

// Nothing between the control and its window is hidden; a page of a tab control counts as
// shown while its tab is.
bool Reachable(const QWidget* w) {
  // The window's own hidden state is not looked at, so this works before it is first shown.
  const QWidget* window = w->window();
  for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
    if (auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget())) {
      // The inner stack of a tab control hides every page but the current one, so the tab's
      // visibility is asked instead.
      if (auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget())) {
        if (!tabs->isTabVisible(tabs->indexOf(const_cast<QWidget*>(p)))) return false;
        continue;
      }
    }
    if (p->isHidden()) return false;
  }
  return true;
}

}  // namespace

void ApplyMenuMnemonics(QMenu* menu) {
  if (!menu) return;
  QList<QAction*> actions;
  QStringList captions;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator() || a->text().isEmpty()) continue;
    actions.append(a);
    captions.append(a->text());
  }
  const QStringList marked = AssignMnemonics(captions);
  for (qsizetype i = 0; i < actions.size(); ++i) {
    if (actions[i]->text() != marked[i]) actions[i]->setText(marked[i]);
    // Each submenu starts afresh and may use its parent's keys again.
    if (QMenu* sub = actions[i]->menu()) ApplyMenuMnemonics(sub);
  }
}

void ApplyMnemonics(QWidget* window, QMenuBar* bar) {
  QString taken;
  if (bar) {
    QList<QAction*> menus;
    QStringList titles;
    for (QAction* a : bar->actions()) {
      // Hidden menus get no key, which leaves their letters to the others.
      if (a->isSeparator() || !a->isVisible() || a->text().isEmpty()) continue;
      menus.append(a);
      titles.append(a->text());
    }
    const QStringList marked = AssignMnemonics(titles);
    for (qsizetype i = 0; i < menus.size(); ++i) {
      menus[i]->setText(marked[i]);
      taken += MnemonicOf(marked[i]);
      ApplyMenuMnemonics(menus[i]->menu());
    }
  }
  if (!window) return;
  QList<QAbstractButton*> buttons;
  QStringList captions;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    // The buttons a tool bar, a tab bar or a scroll bar makes for itself carry no caption.
    if (b->text().isEmpty() || b->objectName().startsWith(QLatin1String("qt_")) || !Reachable(b)) continue;
    buttons.append(b);
    captions.append(b->text());
  }
  const QStringList marked = AssignMnemonics(captions, taken);
  for (qsizetype i = 0; i < buttons.size(); ++i) {
    if (buttons[i]->text() != marked[i]) buttons[i]->setText(marked[i]);
  }
}
