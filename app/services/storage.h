#pragma once
// The settings stores. Each wraps one INI file; every single value lives in the section
// "main", and a string list stored under key K keeps its count under K in "main" and its
// items as keys 0..n-1 of the section "main_" + K. Every write goes to the file at once.
//
// A store without a file gives the defaults it is asked with and ignores writes. A file
// that cannot be written does not stop the program: the value is kept for this run, and
// the first failure of a store is reported once through the message box.

#include "platform/clock.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TIniFile;

class TStorage {
 public:
  // A stored text comes back with at most this many characters, the read limit the
  // settings files have always had.
  static constexpr int kMaxValueLength = 2047;  // UTF-16 code units

  TStorage();
  ~TStorage();
  TStorage(const TStorage&) = delete;
  TStorage& operator=(const TStorage&) = delete;

  // Closes any open file and opens fileName (which need not exist yet).
  void AssignFile(const QString& fileName);
  QString FileName() const { return FIniFileName; }

  QString ReadString(const QString& key, const QString& defaultValue) const;
  void WriteString(const QString& key, const QString& value);
  int ReadInteger(const QString& key, int defaultValue) const;
  void WriteInteger(const QString& key, int value);
  bool ReadBoolean(const QString& key, bool defaultValue) const;
  void WriteBoolean(const QString& key, bool value);
  // Dates and floats in the short date and number formats of the process settings.
  TDateTime ReadDate(const QString& key, TDateTime defaultValue) const;
  void WriteDate(const QString& key, TDateTime value);
  double ReadFloat(const QString& key, double defaultValue) const;
  void WriteFloat(const QString& key, double value);

  // Fills list with the stored items (empty items are skipped); untouched without a file.
  void ReadStringList(const QString& key, QStringList& list) const;
  void WriteStringList(const QString& key, const QStringList& list);

  // Writes between BeginUpdate and EndUpdate go to the file once, at the outer EndUpdate:
  // still the whole file or nothing.
  void BeginUpdate();
  void EndUpdate();

  void DeleteValue(const QString& key);
  bool ValueStored(const QString& key) const;
  void Flush();
  // Closes the file and reads it again.
  void Reload();

  // The folder of the file with a trailing separator; empty without a file.
  QString StorageFolder() const;
  // StorageFolder + name + separator, created when missing; empty without a file.
  QString StorageSubfolder(const QString& folderName) const;
  QString ProfileFileName(const QString& folderName, const QString& profileName,
                          const QString& fileExt) const;
  // profileName followed by the first number 1, 2, 3, ... that names no existing file.
  QString NewProfileName(const QString& folderName, const QString& profileName, const QString& fileExt) const;
  // Fills profiles with the names (without extension) of the files of the subfolder, sorted
  // by name, with emptyValue first when it is not empty and anything was found.
  void UpdateProfileList(const QString& folderName, const QString& fileExt, QStringList& profiles,
                         const QString& emptyValue) const;

  // Where write failures are reported; the default shows a warning message box.
  using TFailureHandler = std::function<void(const QString& message)>;
  static void SetFailureHandler(TFailureHandler handler);

 private:
  void CloseFile();
  // Reports the first failure of this store's file.
  void Check(bool written);

  QString FIniFileName;
  std::unique_ptr<TIniFile> FIni;
  bool FFailureReported = false;
};

// The process-wide stores, created on first call without a file.
TStorage& AppStorage();
TStorage& CompanyStorage();

// The maker-wide file's name, and the maker's folder under the application-data folder.
inline constexpr const char16_t* kCompanyIniName = u"quillmark.ini";
inline constexpr const char16_t* kCompanyFolderName = u"Quillmark";

// Finds both files in the application-data folder: directly there when the file exists,
// else in the maker's subfolder (created when missing). An empty application name leaves
// the application store as it is. Without an application-data folder both stores stay
// without a file, and that is reported once.
void AssignStorageFiles(const QString& appName);

// Shut-down: flushes and frees the application store, then the maker-wide store.
void FinalizeStorage();

// The text reported when a settings file cannot be written; %1 is the reason.
extern QString sSettingsNotSaved;
// The text reported when there is no folder for the settings files.
extern QString sNoSettingsFolder;
