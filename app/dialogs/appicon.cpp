/*
 * Gathers one PNG resource per listed size into a single QIcon.
 */
#include "app/dialogs/appicon.h"

#include <QString>

QIcon ApplicationIcon() {
  QIcon icon;
  for (int size : kApplicationIconSizes)
    icon.addFile(QStringLiteral(":/icons/tallyvane-%1.png").arg(size), QSize(size, size));
  return icon;
}
