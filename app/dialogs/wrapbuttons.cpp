#include "app/dialogs/wrapbuttons.h"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <type_traits>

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

template <class Base>
TWrapButton<Base>::TWrapButton(const QString& text, QWidget* parent) : Base(text, parent) {
  // The toolkit's buttons never get narrower than their caption; these may, and grow taller.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, this->sizePolicy().controlType());
  policy.setHeightForWidth(true);
  this->setSizePolicy(policy);
}

template <class Base>
QSize TWrapButton<Base>::minimumSizeHint() const {
  return WrappedMinimum(*this, std::is_same_v<Base, QRadioButton>, Base::sizeHint());
}

template <class Base>
int TWrapButton<Base>::heightForWidth(int width) const {
  return WrappedHeight(*this, std::is_same_v<Base, QRadioButton>, width, Base::sizeHint());
}

template <class Base>
void TWrapButton<Base>::paintEvent(QPaintEvent* event) {
  if (this->width() >= Base::sizeHint().width()) {
    Base::paintEvent(event);
    return;
  }
  QStyleOptionButton option;
  this->initStyleOption(&option);
  PaintWrapped(*this, std::is_same_v<Base, QRadioButton>, option);
}

template class TWrapButton<QCheckBox>;
template class TWrapButton<QRadioButton>;
