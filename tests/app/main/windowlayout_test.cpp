// The size the main window opens at, from the measures of its parts and the screen's work area.

#include "app/main/windowlayout.h"

#include <gtest/gtest.h>

namespace {

// Feeds DesignedWindowSize a table of part measures and work areas and compares the exact size it
// returns, so a change to a limit shows up in the row that pins it, under that row's name.
TEST(DesignedWindowSize, RoomForTheSideColumnsAndTheListWithinTheWorkArea) {
  struct {
    const char* name;
    // Sides counts towards the width, columns and chrome together towards the height: 900 + 120
    // gives the 1020 of the tall row, and 1740 - 1100 leaves 640 beside the sides.
    int sides, columns, chrome;
    QSize available, designed;
  } const cases[] = {
      {"1280x800: the least that shows every control", 500, 600, 100, {1280, 800}, {1240, 720}},
      {"1920x1080: 85% of the screen for the list", 500, 600, 100, {1920, 1080}, {1632, 918}},
      {"1024x768: within the work area less the margin", 500, 600, 100, {1024, 768}, {1008, 720}},
      {"3840x2160: no more than 1800 by 1100", 500, 600, 100, {3840, 2160}, {1800, 1100}},
      {"600x400: never smaller than 640 by 480", 500, 600, 100, {600, 400}, {640, 480}},
      {"tall columns get their height", 900, 900, 120, {1920, 1080}, {1632, 1020}},
      {"wide columns still stop at 1800", 1200, 600, 100, {1920, 1080}, {1800, 918}},
      {"wider columns than 85% of the screen get their width", 1100, 600, 100, {1920, 1080}, {1740, 918}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DesignedWindowSize(c.sides, c.columns, c.chrome, c.available), c.designed) << c.name;
}

}  // namespace
