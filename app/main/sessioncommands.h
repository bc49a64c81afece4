#pragma once
// What the main window's commands do, over its session and the platform's seams: the checks
// before a load, the open dialogs' start, pasted text, a saved mapping profile, the view's
// formats, the hidden IIF command and the mapping tables' rules. No widgets: the window
// gathers the controls' values, calls one of these and shows the session again; tests call
// them directly.

#include "platform/filedialog.h"
#include "statement/csv/csvconfig.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class TMainSession;
class TStorage;

// The file names of the two PDF-library modules.
QStringList PDFLibraryModuleFiles();
// A complete installation has both modules in programFolder (with its trailing separator).
// When one is missing the user is asked to download the complete version, whose page is
// opened; true then, and the windowed application ends.
bool PDFLibraryMissing(const QString& programFolder);

// The open dialog of Browse: several statement files at once, starting at the file named in
// the box (current), else at the one loaded when the window last closed (lastRun) while it
// is there, in its folder while that exists, else in the downloads folder.
TFileDialogOptions StatementOpenDialog(const QString& current, const QString& lastRun);
// Enter in the file-name box: a name of an existing file starts a new selection with it;
// false, and nothing changes, for any other name, which asks for the open dialog instead.
bool LoadTypedFile(TMainSession& session);
// Pasted text (not empty) starts a new selection: copied from a sheet it comes separated by
// TABs, which it is read with; a text the reader gives up on is said in a message.
void LoadPastedText(TMainSession& session, const QString& text);
// The mapping edited for the loaded delimited text is kept as the profile name in the
// profiles folder and becomes the current profile (in s too); an error of the save is said
// in a message and false.
bool KeepMappingProfile(TMainSession& session, TStorage& s, const QString& name, const TCSVConfig& conf);

// The view's amount and share formats from the options' decimals; true when the list must
// be shown again.
bool ApplyViewDecimals(TMainSession& session);
// The view's date format from the options' "Show Dates"; the rows are made again.
void ApplyViewDates(TMainSession& session);

// The hidden IIF command's open dialog, and the conversion of each file chosen into the IIF
// file beside it: an existing one is replaced only when the user says so, a failure stops
// with its reason, each file written is named.
TFileDialogOptions IIFOpenDialog();
void ConvertIIFFiles(const QStringList& files);
// The dialog that names the bank-ID directory file when the usual places lack it.
TFileDialogOptions FiDirOpenDialog(const QString& folder);

// The mapping tables' rules: "key=value" lines, one a row. A row without a key is no rule,
// and an "=" in the key would split the rule in the wrong place, so it becomes a blank.
std::pair<QString, QString> MappingRuleCells(const QString& rule);
QStringList MappingRules(const std::vector<std::pair<QString, QString>>& rows);
