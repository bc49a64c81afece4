/*
 * Finds the two PDF libraries on disk, keeps each loaded one in a map and hands out its function
 * table. CharModule and BlockModule both go through Resolve, which gives the address of the
 * module's entry function, and then call that function to get the table. Failure at any step comes
 * back as null.
 */
#include "pdf/page/pdfmodules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <map>
#include <memory>

namespace {

// Loaded modules by absolute path. Never unloaded: the PDF libraries keep process-wide
// state, and callers hold on to the function tables.
std::map<QString, std::unique_ptr<QLibrary>>& Loaded() {
  static std::map<QString, std::unique_ptr<QLibrary>> libraries;
  return libraries;
}

QString FolderOrProgram(const QString& folder) { return folder.isEmpty() ? TPDFModules::ProgramFolder() : folder; }

QFunctionPointer Resolve(const QString& folder, const QString& fileName, const char* entry) {
  const QString path = QDir(FolderOrProgram(folder)).absoluteFilePath(fileName);
  if (!QFileInfo(path).isFile()) return nullptr;
  auto& loaded = Loaded();
  auto it = loaded.find(path);
  if (it == loaded.end()) {
    auto lib = std::make_unique<QLibrary>(path);
    // Only a library that loaded enters the map, so after a failure the next call tries the file
    // again.
    if (!lib->load()) return nullptr;
    it = loaded.emplace(path, std::move(lib)).first;
  }
  return it->second->resolve(entry);
}

}  // namespace

QString TPDFModules::CharModuleFileName() { return QStringLiteral("libtallyvane_pdfchar.so"); }
QString TPDFModules::BlockModuleFileName() { return QStringLiteral("libtallyvane_pdfblock.so"); }

QString TPDFModules::ProgramFolder() {
  // Qt needs the application object to tell the executable's folder; without one the working
  // directory stands in.
  return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

const TPDFCharModuleApi* TPDFModules::CharModule(const QString& folder) {
  auto entry = reinterpret_cast<TPDFCharModuleEntry>(Resolve(folder, CharModuleFileName(), TALLYVANE_PDFCHAR_ENTRY));
  if (!entry) return nullptr;
  const TPDFCharModuleApi* api = entry();
  // The version is compared before the table is handed out, as another version may lay out its
  // members differently.
  return api && api->Abi == TALLYVANE_PDFCHAR_ABI ? api : nullptr;
}

const TPDFBlockModuleApi* TPDFModules::BlockModule(const QString& folder) {
  auto entry =
      reinterpret_cast<TPDFBlockModuleEntry>(Resolve(folder, BlockModuleFileName(), TALLYVANE_PDFBLOCK_ENTRY));
  if (!entry) return nullptr;
  const TPDFBlockModuleApi* api = entry();
  return api && api->Abi == TALLYVANE_PDFBLOCK_ABI ? api : nullptr;
}

QStringList TPDFModules::MissingModules(const QString& folder) {
  QStringList missing;
  const QDir dir(FolderOrProgram(folder));
  // Only presence is checked: a file that is there but does not load is not listed.
  for (const QString& name : {CharModuleFileName(), BlockModuleFileName()})
    if (!QFileInfo(dir.absoluteFilePath(name)).isFile()) missing << name;
  return missing;
}
