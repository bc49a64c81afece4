#pragma once
// Who the application is: product name, version, interface language, the installation's
// machine id and the addresses of the product's services. One object for the process,
// filled by InitializeBusinessModel before any window exists.

#include <QString>

class TStorage;

class TMyApp {
 public:
  TMyApp() = default;
  TMyApp(const TMyApp&) = delete;
  TMyApp& operator=(const TMyApp&) = delete;

  // Remembers the stores (not owned).
  void InitStorage(TStorage* appStorage, TStorage* companyStorage);
  // The machine id from the maker-wide store ("cin"); a new one when it is missing or empty.
  void LoadFromStorage();
  // Makes a new machine id, keeps it under "cin" in the maker-wide store and flushes.
  void SetMachineID();
  // Name + " (" + Version + ")".
  QString Caption() const;

 private:
  TStorage* FAppStorage = nullptr;
  TStorage* FCompanyStorage = nullptr;

 public:
  bool FMX = false;  // never set in this application; the list view asks
  QString Name;
  QString MachineID;  // 32 upper-case hexadecimal digits
  QString Version;
  QString Language;
  QString ManualURL;
  QString ReportURL;
  QString VersionURL;
  QString DownloadURL;
  QString DownloadWebURL;
  QString SetupFileName;
};

// The identity, created on first call; it lives until the process ends.
TMyApp& MyApp();

// The key of the machine id in the maker-wide store.
inline constexpr const char16_t* kMachineIDKey = u"cin";
