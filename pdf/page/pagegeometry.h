#pragma once
// Page sizes and positions in PDF points turned into model units, with the bounds a page
// must keep: a file can give any number for a box, and a number past an int's range would
// make the conversion undefined.

#include <QString>

// No page is longer on a side than this (points; about 350 m). Statements printed as one
// long page run to a few hundred thousand points; beyond this a size is the file's damage,
// and the page is refused rather than read with positions that no longer mean anything.
constexpr double kMaxPageSidePoints = 1000000;
// Positions and lengths of elements stay within this (model units), so a sum or difference
// of a few of them never leaves an int.
constexpr int kMaxModelCoordinate = 1 << 28;

// True when a page side (points) can be read: a number from 0 to kMaxPageSidePoints.
bool PageSideReadable(double points);
// Points to model units, cut toward zero, and rounded with halves to even; both clamped to
// +-kMaxModelCoordinate (a value that is not a number gives 0).
int TruncToModel(double points);
int RoundToModel(double points);
// The same for a value already in model units.
int TruncModel(double model);
int RoundModel(double model);
// The sentence that names a refused page's size: "page 3 is 1e+20 x 1 points".
QString PageSizeText(int number, double width, double height);
