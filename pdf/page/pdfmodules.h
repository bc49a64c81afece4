#pragma once
// Loading of the two PDF-library modules, shared libraries that lie beside the executable.
// A module is loaded once per folder and stays loaded until the process ends, so the
// function tables handed out never dangle.

#include <QString>
#include <QStringList>

#include "pdf/modules/pdfblockmoduleapi.h"
#include "pdf/modules/pdfcharmoduleapi.h"

class TPDFModules {
 public:
  TPDFModules() = delete;

  // File names of the modules in the program folder.
  static QString CharModuleFileName();
  static QString BlockModuleFileName();
  // The folder of the running executable.
  static QString ProgramFolder();

  // The function table of the module in folder (the program folder when empty); null when
  // the file is missing, does not load or has another table version.
  static const TPDFCharModuleApi* CharModule(const QString& folder = QString());
  static const TPDFBlockModuleApi* BlockModule(const QString& folder = QString());

  // File names of the modules missing from folder (the program folder when empty), for the
  // main window's notice at start-up.
  static QStringList MissingModules(const QString& folder = QString());
};
