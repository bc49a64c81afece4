#pragma once
// The modules beside the program, loaded by absolute path from the folder of the running
// program as the kernel names it: never from the current folder, PATH or the library path.

#include <QString>

// The folder of the running program, with a trailing "/"; empty when it cannot be read.
QString RunningProgramFolder();

struct TProgramModule {
  void* Handle = nullptr;  // null when it could not be opened
  QString Path;
  // Why it could not be opened: "<what> <path> is missing", "... cannot be loaded" or
  // "... belongs to another version of the program"; Detail holds the loader's own words.
  QString Why;
  QString Detail;
};

// Opens fileName from the program's folder with every symbol bound at once and checks that
// its stampSymbol answers stamp. what names the module in Why ("the window module"). The
// module stays loaded until the process ends.
TProgramModule OpenProgramModule(const char* fileName, const char* stampSymbol, const char* stamp,
                                 const QString& what);

struct TProgramModuleEntry {
  void* Entry = nullptr;  // null when the module or its entry point could not be had
  QString Why;            // why not, with the loader's own words after ": "
};

// The one entry point entrySymbol of a module that OpenProgramModule opens.
TProgramModuleEntry OpenProgramModuleEntry(const char* fileName, const char* stampSymbol, const char* stamp,
                                           const QString& what, const char* entrySymbol);
