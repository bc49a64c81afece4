#include "app/dialogs/wrapbuttons.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

// The room the indicator and the space after it take before the caption.
int IndicatorRoom(const QAbstractButton& b, bool radio) {
  const QStyle* s = b.style();
  return radio ? s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &b) +
                     s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &b)
               : s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &b) +
                     s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
}

// The widest word of the caption: narrower than that, a word would be cut.
int WidestWord(const QAbstractButton& b) {
  QString text = b.text();
  text.remove(u'&');
  const QFontMetrics fm(b.font());
  int widest = 0;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) widest = std::max(widest, fm.horizontalAdvance(word));
  return widest;
}

QSize WrappedMinimum(const QAbstractButton& b, bool radio, QSize oneLine) {
  return QSize(std::min(oneLine.width(), IndicatorRoom(b, radio) + WidestWord(b) + 4), oneLine.height());
}

int WrappedHeight(const QAbstractButton& b, bool radio, int width, QSize oneLine) {
  if (width >= oneLine.width()) return oneLine.height();
  const QFontMetrics fm(b.font());
  const int textWidth = std::max(1, width - IndicatorRoom(b, radio));
  const QRect r = fm.boundingRect(QRect(0, 0, textWidth, 100000), kTextFlags, b.text());
  // The margins the style gives one line, around every line.
  return std::max(oneLine.height(), r.height() + oneLine.height() - fm.height());
}

// Draws the indicator as the style does and the caption wrapped beside it.
void PaintWrapped(QAbstractButton& b, bool radio, QStyleOptionButton& option) {
  QStylePainter p(&b);
  const QString text = option.text;
  option.text.clear();
  p.drawControl(radio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);
  const int room = IndicatorRoom(b, radio);
  const QRect textRect(room, 0, b.width() - room, b.height());
  b.style()->drawItemText(&p, textRect, kTextFlags, b.palette(), b.isEnabled(), text, QPalette::WindowText);
}

}  // namespace

TWrapCheckBox::TWrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  // The toolkit's buttons never get narrower than their caption; these may, and grow taller.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, sizePolicy().controlType());
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize TWrapCheckBox::minimumSizeHint() const { return WrappedMinimum(*this, false, QCheckBox::sizeHint()); }

int TWrapCheckBox::heightForWidth(int width) const { return WrappedHeight(*this, false, width, QCheckBox::sizeHint()); }

void TWrapCheckBox::paintEvent(QPaintEvent* event) {
  if (width() >= QCheckBox::sizeHint().width()) {
    QCheckBox::paintEvent(event);
    return;
  }
  QStyleOptionButton option;
  initStyleOption(&option);
  PaintWrapped(*this, false, option);
}

bool TWrapCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

TWrapRadioButton::TWrapRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
  // The toolkit's buttons never get narrower than their caption; these may, and grow taller.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, sizePolicy().controlType());
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QSize TWrapRadioButton::minimumSizeHint() const { return WrappedMinimum(*this, true, QRadioButton::sizeHint()); }

int TWrapRadioButton::heightForWidth(int width) const {
  return WrappedHeight(*this, true, width, QRadioButton::sizeHint());
}

void TWrapRadioButton::paintEvent(QPaintEvent* event) {
  if (width() >= QRadioButton::sizeHint().width()) {
    QRadioButton::paintEvent(event);
    return;
  }
  QStyleOptionButton option;
  initStyleOption(&option);
  PaintWrapped(*this, true, option);
}

bool TWrapRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }
