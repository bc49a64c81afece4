#pragma once
// What the creation of the main window reads before it shows anything, without the window:
// the settings files, the language, the stored options with the country default between
// their groups, the identity, the first-run mark and the mapping profiles. The window and
// the quiet conversion both start their statements through this, so a command line converts
// with exactly the values the window would show.

class TStatementSelection;

class TMainStart {
 public:
  TMainStart() = delete;

  // Fills the selection's options, profile folder and account mapping from the stored
  // settings; true on the first run on this machine (the "installed" mark was written and
  // the report sent).
  static bool ReadSettings(TStatementSelection& selection);
};
