#pragma once
// The start and end of the shell's units, shared by the quiet conversion and the window.

// Regional settings, date and view tables, the product identity.
void InitializeUnits();
// Lets a first-run report still on its way arrive, then ends the translator, the settings
// and the account list.
void FinalizeUnits();
