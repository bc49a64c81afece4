#pragma once
// A depth-first search for a file of a given name below folders that match masks such as
// "/etc/xdg/Intuit/QuickBook*". Entries are taken in name order, so "the first match" is
// the same on every file system; each folder is entered once, by its resolved path, so a
// link that points back up the tree cannot make the search run forever; hidden entries
// are passed over.

#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

class TMyFileSearcher {
 public:
  // The full path of the first file named fileName found below the folders matching the
  // masks (tried in order), or empty. A mask's last part may hold "*" and "?".
  QString SearchForFile(const QStringList& directoriesToStart, const QString& fileName);
  // The first file named fileName in directory or below it, or empty.
  QString SearchForFileInDirectory(const QString& directory, const QString& fileName);

  const QString& LastEnteredDirectory() const { return FLastEnteredDirectory; }
  // Folders entered by the last search; another thread may read it while one runs.
  int EnteredCount() const { return FEntered.load(); }

  // How the last search ended without a file: the whole tree looked through, a stop asked
  // for, or the bound on folders reached.
  enum class TEnd { Done, Stopped, TooMany };
  TEnd LastEnd() const { return FEnd; }
  // The search ends, without a file, once stop is set (from any thread); none when null.
  void SetStop(const std::atomic<bool>* stop) { FStop = stop; }
  // The most folders one search enters: a folder that holds a whole disk ends the search
  // in bounded time and memory.
  void SetMaxFolders(int count) { FMaxFolders = count; }

  // Folders deeper than this below a start folder are not entered.
  static constexpr int kMaxDepth = 64;
  // The folders one search enters at most, unless told otherwise.
  static constexpr int kMaxFolders = 50000;

 private:
  QString Search(const QString& directory, const QString& fileName, int depth);
  void EnteredDirectory(const QString& directory);
  void Start();
  bool MustEnd();

  QString FLastEnteredDirectory;
  QSet<QString> FVisited;
  std::atomic<int> FEntered{0};
  const std::atomic<bool>* FStop = nullptr;
  int FMaxFolders = kMaxFolders;
  TEnd FEnd = TEnd::Done;
};
