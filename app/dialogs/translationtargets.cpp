#include "app/dialogs/translationtargets.h"

#include "app/dialogs/hinthelper.h"
#include "app/dialogs/mnemonics.h"
#include "platform/textutil.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>

namespace {

QObject* FindControl(QObject* form, const char* name) {
  if (!form || !name) return nullptr;
  if (name[0] == '.' && name[1] == '\0') return form;
  return form->findChild<QObject*>(QString::fromLatin1(name));
}

// A page of a tab control sits in the control's stacked widget.
QTabWidget* TabOf(QWidget* page, int& index) {
  QWidget* stack = page->parentWidget();
  if (!qobject_cast<QStackedWidget*>(stack)) return nullptr;
  auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
  if (!tabs) return nullptr;
  index = tabs->indexOf(page);
  return index >= 0 ? tabs : nullptr;
}

THintEntry* HintEntry(std::uint32_t key) {
  for (THintEntry& e : THintHelper::Entries()) {
    if (std::uint32_t(e.TranslationKey) == key) return &e;
  }
  return nullptr;
}

void WriteControl(QObject* c, const QString& text, int headerSection) {
  if (auto* t = qobject_cast<QTableWidget*>(c); t && headerSection >= 0) {
    if (headerSection < t->columnCount())
      t->setHorizontalHeaderItem(headerSection, new QTableWidgetItem(text));
  } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
    b->setText(text);
  } else if (auto* l = qobject_cast<QLabel*>(c)) {
    l->setText(text);
  } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
    g->setTitle(text);
  } else if (auto* m = qobject_cast<QMenu*>(c)) {
    m->setTitle(text);
  } else if (auto* a = qobject_cast<QAction*>(c)) {
    a->setText(text);
  } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
    e->setPlaceholderText(text);
  } else if (auto* w = qobject_cast<QWidget*>(c)) {
    int index = -1;
    if (QTabWidget* tabs = TabOf(w, index)) {
      tabs->setTabText(index, text);
    } else if (w->isWindow()) {
      w->setWindowTitle(text);
    }
  }
}

QString ReadControl(QObject* c, int headerSection) {
  if (auto* t = qobject_cast<QTableWidget*>(c); t && headerSection >= 0) {
    const QTableWidgetItem* item = t->horizontalHeaderItem(headerSection);
    return item ? item->text() : QString();
  }
  // Access keys are given by the window in every language; the texts carry none.
  if (auto* b = qobject_cast<QAbstractButton*>(c)) return StripMnemonic(b->text());
  if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(c)) return g->title();
  if (auto* m = qobject_cast<QMenu*>(c)) return StripMnemonic(m->title());
  if (auto* a = qobject_cast<QAction*>(c)) return StripMnemonic(a->text());
  if (auto* e = qobject_cast<QLineEdit*>(c)) return e->placeholderText();
  if (auto* w = qobject_cast<QWidget*>(c)) {
    int index = -1;
    if (QTabWidget* tabs = TabOf(w, index)) return tabs->tabText(index);
    if (w->isWindow()) return w->windowTitle();
  }
  return QString();
}

}  // namespace

bool ApplyTranslation(QObject* form, std::span<const TTranslationTarget> targets, std::uint32_t key,
                      const QString& value) {
  bool found = false;
  for (const TTranslationTarget& t : targets) {
    if (t.Key != key) continue;
    found = true;
    const QString text = t.Suffix ? value + QLatin1String(t.Suffix) : value;
    if (t.Message) *t.Message = text;
    if (t.Column) ColumnNames().*t.Column = text;
    if (t.Hint) THintHelper::SetTranslatedText(int(key), text);
    if (QObject* c = FindControl(form, t.Control)) WriteControl(c, text, t.HeaderSection);
  }
  return found;
}

QString ReadTranslationTarget(QObject* form, const TTranslationTarget& t) {
  QString text;
  if (t.Message) {
    text = *t.Message;
  } else if (t.Column) {
    text = ColumnNames().*t.Column;
  } else if (t.Hint) {
    if (const THintEntry* e = HintEntry(t.Key)) text = e->Text;
  } else if (QObject* c = FindControl(form, t.Control)) {
    text = ReadControl(c, t.HeaderSection);
  }
  if (t.Suffix && text.endsWith(QLatin1String(t.Suffix))) text.chop(int(qstrlen(t.Suffix)));
  return text;
}

QStringList TranslationLines(QObject* form, std::span<const TTranslationTarget> targets) {
  QStringList lines;
  std::vector<std::uint32_t> done;
  for (const TTranslationTarget& t : targets) {
    if (std::find(done.begin(), done.end(), t.Key) != done.end()) continue;
    done.push_back(t.Key);
    lines.append(IntToStr(std::int64_t(t.Key)) + u'=' + ReadTranslationTarget(form, t));
  }
  return lines;
}

QStringList MissingTranslationControls(QObject* form, std::span<const TTranslationTarget> targets) {
  QStringList missing;
  for (const TTranslationTarget& t : targets) {
    if (t.Control && !FindControl(form, t.Control)) missing.append(QString::fromLatin1(t.Control));
  }
  return missing;
}
