#pragma once
// Small widget helpers shared by the main window's files (fmmain*.cpp); nothing outside them
// includes this.

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <initializer_list>

namespace fmmainparts {

constexpr int kRowRole = Qt::UserRole + 1;
// The key a mapping table's key cell held before the user's edit.
constexpr int kPreviousKeyRole = Qt::UserRole + 2;

// A side column's width when nothing is cut, as its last fit measured it.
inline int NaturalWidth(const QScrollArea* scroll) { return scroll ? scroll->property("naturalWidth").toInt() : 0; }

template <typename T>
T* Named(T* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

inline QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  for (QWidget* c : widgets) l->addWidget(c);
  return w;
}

inline void SelectText(QComboBox* box, const QString& text) {
  const int i = box->findText(text, Qt::MatchFixedString);
  if (i >= 0) box->setCurrentIndex(i);
}

inline QLabel* NamedLabel(const QString& text, const char* name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  if (name) l->setObjectName(QString::fromLatin1(name));
  return l;
}

inline QFormLayout* Form(QWidget* w) {
  auto* f = new QFormLayout(w);
  f->setContentsMargins(0, 2, 0, 2);
  f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  f->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // On a narrow column a label goes above its field instead of cutting either.
  f->setRowWrapPolicy(QFormLayout::WrapLongRows);
  return f;
}

// The narrowest a side column becomes; past that it scrolls.
constexpr int kMinSideWidth = 150;   // pixels
// The narrowest the payee and memo columns of the list become to make room.
constexpr int kMinTextColumnWidth = 90;  // pixels

// A side column: as wide as its widest control when there is room, else narrower and
// scrolled, so it never widens the window.
inline QScrollArea* SideColumn(QWidget* box, QScrollArea* scroll = nullptr) {
  if (!scroll) scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  // Every control is reachable without scrolling sideways: the column is never narrower
  // than its controls at their narrowest (captions wrapped, labels above their fields).
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(box);
  return scroll;
}

inline void FitSideColumn(QScrollArea* scroll) {
  QWidget* box = scroll->widget();
  // Captions may have changed since the last fit (another language): every layout of the
  // column and every control in it are measured again.
  for (QLayout* l : box->findChildren<QLayout*>()) l->invalidate();
  for (QWidget* w : box->findChildren<QWidget*>()) w->updateGeometry();
  if (box->layout()) box->layout()->activate();
  box->adjustSize();
  const int w = box->minimumSizeHint().width();
  scroll->setProperty("naturalWidth", std::max(w, box->sizeHint().width()) +
                                          scroll->verticalScrollBar()->sizeHint().width());
  // A few pixels over the measured least: a form that wraps its rows rounds its columns.
  constexpr int kSlack = 8;  // pixels
  scroll->setMinimumWidth(std::max(kMinSideWidth, w + scroll->verticalScrollBar()->sizeHint().width() + kSlack));
}

}  // namespace fmmainparts
