#pragma once
// Check boxes and radio buttons whose caption wraps onto more lines when their column is
// narrow, so a long caption in a long language never pushes the side columns of the main
// window wider than a small screen, nor gets cut at their edge. As wide as they are, they
// look and act like the toolkit's own.

#include <QCheckBox>
#include <QRadioButton>

class TWrapCheckBox : public QCheckBox {
 public:
  explicit TWrapCheckBox(const QString& text, QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
};

class TWrapRadioButton : public QRadioButton {
 public:
  explicit TWrapRadioButton(const QString& text, QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
};
