#pragma once
// Lines of column titles that only the shared title table knows: their titles are given the
// forms the PDF's own lists match, so the header search finds them as it finds their
// English counterparts.

struct TPage;

// Renames the titles of every line of the page that reads as a row of column titles of the
// shared table; pieces of one title printed apart ("Ut" "av" "konto") become one element.
void ReadSharedTitleLines(TPage* page);
