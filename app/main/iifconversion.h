#pragma once
// The hidden command that turns a sheet laid out as IIF rows into an ".IIF" file: a CSV
// file's fields are written TAB-separated, a workbook's active sheet is saved as
// TAB-separated text. Both are written in the ANSI code page under the input's name with
// the extension ".IIF", whole or not at all.

#include <QString>
#include <QStringList>

#include <functional>

// Saves the active sheet of the workbook input as TAB-separated ANSI text at output; false
// with a one-line reason when it cannot. The workbook engine's save is the default.
using TWorkbookTabSaver = std::function<bool(const QString& input, const QString& output, QString& error)>;

class TIIFConversion {
 public:
  TIIFConversion() = delete;

  // The ".IIF" name of an input.
  static QString TargetName(const QString& input);
  // The lines with each CSV line's fields (quotes honoured, so a quoted comma stays in its
  // field) joined by TABs; a TAB inside a field becomes a blank.
  static QStringList CSVToIIFLines(const QStringList& csvLines);
  // Converts input to output: a ".CSV" file by its fields, anything else through the
  // workbook saver. False with a one-line reason on failure; no output is left then.
  static bool Convert(const QString& input, const QString& output, QString& error);

  static TWorkbookTabSaver& WorkbookSaver();
};
