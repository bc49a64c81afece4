#pragma once
// Check boxes and radio buttons whose caption wraps onto more lines when their column is
// narrow, so a long caption in a long language never pushes the side columns of the main
// window wider than a small screen, nor gets cut at their edge. As wide as they are, they
// look and act like the toolkit's own.

#include <QCheckBox>
#include <QRadioButton>

template <class Base>
class TWrapButton : public Base {
 public:
  explicit TWrapButton(const QString& text, QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Wrapped, the whole button is the caption's place.
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

extern template class TWrapButton<QCheckBox>;
extern template class TWrapButton<QRadioButton>;
using TWrapCheckBox = TWrapButton<QCheckBox>;
using TWrapRadioButton = TWrapButton<QRadioButton>;
