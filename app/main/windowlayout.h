#pragma once
// How the main window shares its width: the list in the middle gets the room its columns
// from the first to the memo need, the two side columns what is left up to their natural
// widths (they scroll when narrower), and within the list the payee and memo columns give
// up width first, so every column up to the memo shows without scrolling sideways. Pure
// arithmetic, so tests give it numbers.

#include <QSize>

#include <vector>

struct TColumnShares {
  int Left = 0;
  int List = 0;
  int Right = 0;
};

// total: the width for the three parts; left, right: the side columns' natural widths;
// listWanted: what the list needs; minSide: the narrowest a side column becomes.
TColumnShares ShareWindowWidth(int total, int left, int right, int listWanted, int minSide);

// natural: the columns' natural widths; the columns 0..last should fit width. The columns
// in shrinkable give up width, in proportion to their natural widths, down to minimum each
// (or their natural width when smaller). The widths to use.
std::vector<int> FitColumnsToWidth(const std::vector<int>& natural, int last, const std::vector<int>& shrinkable,
                                   int width, int minimum);

// The size the main window opens at on a work area of available: every control of the two
// side columns shows without scrolling (sides: their natural widths together; columns: the
// taller one's height, under chrome: the menu, the file box and the status bar), the list
// gets at least 640 pixels, a larger screen gives the list more room (85% of it, up to 1800
// by 1100), and the window stays within the work area less a margin of 16.
QSize DesignedWindowSize(int sides, int columns, int chrome, const QSize& available);
