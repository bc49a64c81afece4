#pragma once
// The box of one visual line (or one table row) on the page, in the page's units: what a text
// element is measured against when it is placed on a line or under a header.

struct TLineBox {
  int Left = 0;
  int Right = 0;
  int Top = 0;
  int Bottom = 0;
};
