#pragma once
// The program's icon, from the PNG sizes drawn from resources/icons/tallyvane.svg and
// carried inside the program.

#include <QIcon>

QIcon ApplicationIcon();
// The sizes carried, in pixels.
inline constexpr int kApplicationIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
