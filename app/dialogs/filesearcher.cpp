/*
 * Walks folder trees depth first until a plain file of the wanted name turns up. Both public
 * searches reset the shared state and then use the recursive Search, whose visited set spans all
 * start folders of one call. An empty result does not say why, so callers read the end state.
 */
#include "app/dialogs/filesearcher.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Sub-folders in name order; hidden and system entries are not listed.
QFileInfoList SubFolders(const QDir& dir, const QStringList& nameFilters = {}) {
  return dir.entryInfoList(nameFilters, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// The stop pointer and the folder bound are kept, so a stop flag still set also ends the next
// search before its first folder.
void TMyFileSearcher::Start() {
  FVisited.clear();
  FEntered = 0;
  FEnd = TEnd::Done;
}

bool TMyFileSearcher::MustEnd() {
  // The first reason sticks, so all levels of the recursion unwind on it.
  if (FEnd != TEnd::Done) return true;
  if (FStop && FStop->load()) {
    FEnd = TEnd::Stopped;
  } else if (FEntered.load() >= FMaxFolders) {
    FEnd = TEnd::TooMany;
  }
  return FEnd != TEnd::Done;
}

QString TMyFileSearcher::SearchForFile(const QStringList& directoriesToStart, const QString& fileName) {
  Start();
  if (fileName.isEmpty() || fileName.contains(u'/')) return QString();
  for (const QString& mask : directoriesToStart) {
    const QFileInfo m(mask);
    // The mask "/etc/xdg/Intuit/QuickBook*" splits into the parent "/etc/xdg/Intuit" and the name
    // filter "QuickBook*".
    const QDir parent(m.path());
    if (!parent.exists()) continue;
    for (const QFileInfo& entry : SubFolders(parent, {m.fileName()})) {
      const QString found = Search(entry.filePath(), fileName, 0);
      if (!found.isEmpty()) return found;
      if (FEnd != TEnd::Done) return QString();
    }
  }
  return QString();
}

QString TMyFileSearcher::SearchForFileInDirectory(const QString& directory, const QString& fileName) {
  Start();
  return Search(directory, fileName, 0);
}

QString TMyFileSearcher::Search(const QString& directory, const QString& fileName, int depth) {
  const QFileInfo info(directory);
  const QString resolved = info.canonicalFilePath();
  // MustEnd comes last because it records a reason: a missing, visited or too deep folder must not
  // mark the search as cut short.
  if (resolved.isEmpty() || FVisited.contains(resolved) || depth > kMaxDepth || MustEnd()) return QString();
  FVisited.insert(resolved);
  EnteredDirectory(directory);
  const QDir dir(directory);
  const QFileInfo candidate(dir.filePath(fileName));
  if (candidate.isFile()) return candidate.filePath();
  for (const QFileInfo& sub : SubFolders(dir)) {
    const QString found = Search(sub.filePath(), fileName, depth + 1);
    if (!found.isEmpty()) return found;
    if (FEnd != TEnd::Done) return QString();
  }
  return QString();
}

void TMyFileSearcher::EnteredDirectory(const QString& directory) {
  FLastEnteredDirectory = directory;
  ++FEntered;
}
