/*
 * Keeps typed settings as text in INI files and finds the places of those files and of the profile
 * files beside them. The typed readers and writers convert to and from text around ReadString and
 * WriteString, so the behaviour without a file and the length cut sit in one place; string lists
 * talk to the INI object directly because they need a section of their own. Write results pass
 * through Check, which turns a store's first failure into one message. Two stores are created on
 * demand; they answer with defaults until AssignStorageFiles gives them files, and FinalizeStorage
 * closes them.
 */
#include "app/services/storage.h"

#include "app/dialogs/uiutils.h"
#include "platform/datetime.h"
#include "platform/folders.h"
#include "platform/formatsettings.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/textutil.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

QString sSettingsNotSaved = QStringLiteral(
    "The settings cannot be saved: %1\nThe program goes on; changes made now last until it is closed.");
QString sNoSettingsFolder = QStringLiteral(
    "There is no folder for the settings files (the home folder is not set). The program goes on with its "
    "default settings and does not save them.");

namespace {

const QString kMain = QStringLiteral("main");

QString ListSection(const QString& key) { return QStringLiteral("main_") + key; }

// A static inside the function exists from the first call on, so the handler can be set or used
// regardless of the order in which globals are constructed.
TStorage::TFailureHandler& FailureHandler() {
  static TStorage::TFailureHandler handler;
  return handler;
}

void Report(const QString& message) {
  if (FailureHandler()) {
    FailureHandler()(message);
  } else {
    ShowMessageBox(message, MB_ICONWARNING | MB_OK, QString());
  }
}

// Cuts to the read limit without leaving half of a surrogate pair at the end.
QString CutToReadLimit(const QString& s) {
  if (s.size() <= TStorage::kMaxValueLength) return s;
  qsizetype n = TStorage::kMaxValueLength;
  // If unit 2046, the last one kept, opens a surrogate pair, its partner would be cut off, so the
  // text ends at 2046 units instead of 2047.
  if (s.at(n - 1).isHighSurrogate()) --n;
  return s.left(n);
}

// The short date format's picture: d, dd, m, mm, yy, yyyy in either case; "/" stands for the
// date separator; anything else is copied.
QString DateToStr(TDateTime value) {
  const TFormatSettings& fs = FormatSettings();
  int y = 0, m = 0, d = 0;
  DecodeDate(value, y, m, d);
  const QString picture = fs.ShortDateFormat;
  QString out;
  auto padded = [](int v, int width) {
    QString t = IntToStr(v);
    while (t.size() < width) t.prepend(u'0');
    return t;
  };
  // Works on runs of equal letters. With "dd/mm/yyyy" and the separator ".", 5 March 2024 gives
  // "05.03.2024"; "d/m/yy" with "/" gives "5/3/24". Three or more d or m still give two digits,
  // never a name.
  for (qsizetype i = 0; i < picture.size();) {
    const QChar c = picture.at(i).toLower();
    qsizetype run = 1;
    while (i + run < picture.size() && picture.at(i + run).toLower() == c) ++run;
    if (c == u'd') {
      out += padded(d, run >= 2 ? 2 : 1);
    } else if (c == u'm') {
      out += padded(m, run >= 2 ? 2 : 1);
    } else if (c == u'y') {
      out += run <= 2 ? padded(y % 100, 2) : padded(y, 4);
    } else if (c == u'/') {
      for (qsizetype k = 0; k < run; ++k) out += fs.DateSeparator;
    } else {
      out += picture.mid(i, run);
    }
    i += run;
  }
  return out;
}

// Reads a date written by DateToStr: the day, month and year in the order of the short date
// format, separated by the date separator; a missing year is the current one.
bool TryStrToDate(const QString& text, TDateTime& value) {
  const TFormatSettings& fs = FormatSettings();
  QString order;
  // The first appearance of each letter fixes the order, so "dd.mm.yyyy" gives "dmy". A format
  // lacking one of the three falls back to month, day, year.
  for (QChar c : fs.ShortDateFormat) {
    const QChar l = c.toLower();
    if ((l == u'd' || l == u'm' || l == u'y') && !order.contains(l)) order += l;
  }
  if (order.size() != 3) order = QStringLiteral("mdy");
  const QStringList parts = SplitString(Trim(text), fs.DateSeparator);
  if (parts.size() < 2 || parts.size() > 3) return false;
  int numbers[3] = {0, 0, 0};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString p = Trim(parts[i]);
    // At most four characters, and below only the digits 0 to 9, so signs and inner blanks are
    // refused and the number cannot overflow.
    if (p.isEmpty() || p.size() > 4) return false;
    for (QChar c : p)
      if (c < u'0' || c > u'9') return false;
    numbers[i] = StrToIntDef(p, -1);
  }
  int d = 0, m = 0, y = YearOf(Date());
  int k = 0;
  for (QChar field : order) {
    // With two parts the year keeps its preset value and takes no number; k stays put, so day and
    // month still get the two parts in their order.
    if (field == u'y' && parts.size() == 2) continue;
    const int v = numbers[k++];
    if (field == u'd') d = v;
    if (field == u'm') m = v;
    if (field == u'y') {
      y = v;
      // k has already moved on, hence k - 1. The length of the text decides, not the value: "0024"
      // stays the year 24, while "24" gets a century.
      if (parts[k - 1].trimmed().size() <= 2) {
        // Two-digit years fall in the window of TwoDigitYearCenturyWindow years before now.
        const int now = YearOf(Date());
        // In 2025 with a window of 50 the pivot is 1975: "80" becomes 1980, while "30" first
        // becomes 1930, lies before the pivot and moves to 2030. With a window of 0 the year stays
        // in the current century.
        const int pivot = now - fs.TwoDigitYearCenturyWindow;
        y += (pivot / 100) * 100;
        if (fs.TwoDigitYearCenturyWindow > 0 && y < pivot) y += 100;
      }
    }
  }
  return TryEncodeDate(y, m, d, value);
}

}  // namespace

// One handler serves all stores of the process. An empty function brings the message box back.
void TStorage::SetFailureHandler(TFailureHandler handler) { FailureHandler() = std::move(handler); }

// Constructor and destructor are defined here because the header only declares TIniFile, and the
// unique_ptr member needs the full type to delete it.
TStorage::TStorage() = default;

TStorage::~TStorage() { CloseFile(); }

// The file is written while FIni still exists, since Check asks it for the error text. The
// destructor comes through here too, so a failure message can appear during shut-down.
void TStorage::CloseFile() {
  if (!FIni) return;
  Check(FIni->UpdateFile());
  FIni.reset();
}

void TStorage::Check(bool written) {
  if (written || FFailureReported || !FIni) return;
  // Set before reporting, so a further failed write made while the message is being handled does
  // not report again. Only AssignFile clears the flag.
  FFailureReported = true;
  Report(sSettingsNotSaved.arg(FIni->LastError()));
}

void TStorage::AssignFile(const QString& fileName) {
  // Closing comes before the flag is cleared, so the old file's last failure is still judged by
  // the old file's flag. The Flush at the end lets a failure of the new file show now rather than
  // at the first setting changed.
  CloseFile();
  FIniFileName = fileName;
  FFailureReported = false;
  FIni = std::make_unique<TIniFile>(fileName);
  Flush();
}

QString TStorage::ReadString(const QString& key, const QString& defaultValue) const {
  if (!FIni) return defaultValue;
  // The cut also applies to a default handed back by the INI object; the default returned without
  // a file is not cut.
  return CutToReadLimit(FIni->ReadString(kMain, key, defaultValue));
}

void TStorage::WriteString(const QString& key, const QString& value) {
  if (!FIni) return;
  Check(FIni->WriteString(kMain, key, value));
}

int TStorage::ReadInteger(const QString& key, int defaultValue) const {
  QString text = ReadString(key, QString());
  // Rewrites C notation to the Pascal one: "0x1F" becomes "$1F". A bare "0x" has no digits and is
  // left alone.
  if (text.size() > 2 && text.at(0) == u'0' && (text.at(1) == u'x' || text.at(1) == u'X'))
    text = u'$' + text.mid(2);
  return StrToIntDef(text, defaultValue);
}

void TStorage::WriteInteger(const QString& key, int value) { WriteString(key, IntToStr(value)); }

bool TStorage::ReadBoolean(const QString& key, bool defaultValue) const {
  // Any number but 0 counts as true; the default travels as 1 or 0.
  return ReadInteger(key, defaultValue ? 1 : 0) != 0;
}

void TStorage::WriteBoolean(const QString& key, bool value) {
  WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

TDateTime TStorage::ReadDate(const QString& key, TDateTime defaultValue) const {
  const QString text = ReadString(key, QString());
  TDateTime value = 0;
  // The condition is evaluated first, so value is already filled when it is returned. Text that is
  // empty or no date gives the default.
  return !text.isEmpty() && TryStrToDate(text, value) ? value : defaultValue;
}

void TStorage::WriteDate(const QString& key, TDateTime value) { WriteString(key, DateToStr(value)); }

double TStorage::ReadFloat(const QString& key, double defaultValue) const {
  const QString text = ReadString(key, QString());
  double value = 0;
  return !text.isEmpty() && TryStrToFloat(text, value) ? value : defaultValue;
}

void TStorage::WriteFloat(const QString& key, double value) { WriteString(key, FloatToStr(value)); }

void TStorage::ReadStringList(const QString& key, QStringList& list) const {
  if (!FIni) return;
  list.clear();
  const int n = ReadInteger(key, 0);
  const QString section = ListSection(key);
  // The count comes from the file: only the item keys the section holds are read, in the
  // order of their numbers, so a huge stored count costs nothing.
  std::vector<int> indexes;
  for (const QString& k : FIni->ReadSection(section)) {
    int index = -1;
    // Accepts only the spelling WriteStringList produces: converting the number back must give the
    // same key. With a count of 3, the keys "0", "2", "01" and "5" yield items 0 and 2.
    if (!k.isEmpty() && (k == u"0" || k.at(0) != u'0') && TryStrToInt(k, index) && index >= 0 && index < n &&
        IntToStr(index) == k)
      indexes.push_back(index);
  }
  // Sorted as numbers, so item 10 follows item 9 and not item 1; repeated keys are then adjacent
  // and collapse to one.
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  for (const int i : indexes) {
    const QString item = CutToReadLimit(FIni->ReadString(section, IntToStr(i), QString()));
    if (!item.isEmpty()) list.append(item);
  }
}

void TStorage::WriteStringList(const QString& key, const QStringList& list) {
  if (!FIni) return;
  // Count and items are grouped so that the file never holds a new count with old items. The
  // single results are not looked at; the one from EndUpdate goes to Check.
  FIni->BeginUpdate();
  if (!list.isEmpty()) {
    FIni->WriteString(kMain, key, IntToStr(list.size()));
  } else {
    FIni->DeleteKey(kMain, key);
  }
  const QString section = ListSection(key);
  // Without erasing, replacing five items by two would leave keys 2 to 4 behind.
  if (FIni->SectionExists(section)) FIni->EraseSection(section);
  for (qsizetype i = 0; i < list.size(); ++i) FIni->WriteString(section, IntToStr(i), list[i]);
  Check(FIni->EndUpdate());
}

void TStorage::BeginUpdate() {
  if (FIni) FIni->BeginUpdate();
}

void TStorage::EndUpdate() {
  if (FIni) Check(FIni->EndUpdate());
}

void TStorage::DeleteValue(const QString& key) {
  if (!FIni) return;
  Check(FIni->DeleteKey(kMain, key));
}

bool TStorage::ValueStored(const QString& key) const { return FIni && FIni->ValueExists(kMain, key); }

void TStorage::Flush() {
  if (!FIni) return;
  Check(FIni->UpdateFile());
}

// Pending changes are written by CloseFile before the file is opened again, so they are not
// discarded. The name outlives the closing, and a failure already reported stays reported.
void TStorage::Reload() {
  if (!FIni) return;
  CloseFile();
  FIni = std::make_unique<TIniFile>(FIniFileName);
}

QString TStorage::StorageFolder() const { return FIni ? ExtractFilePath(FIniFileName) : QString(); }

QString TStorage::StorageSubfolder(const QString& folderName) const {
  const QString base = StorageFolder();
  if (base.isEmpty()) return {};
  const QString folder = base + folderName + u'/';
  // Asking for the path creates the folder, so the profile methods below do that as well, even
  // when they only look for names.
  QDir().mkpath(folder);
  return folder;
}

QString TStorage::ProfileFileName(const QString& folderName, const QString& profileName,
                                  const QString& fileExt) const {
  const QString folder = StorageSubfolder(folderName);
  if (folder.isEmpty()) return {};
  return folder + profileName + fileExt;
}

QString TStorage::NewProfileName(const QString& folderName, const QString& profileName,
                                 const QString& fileExt) const {
  if (!FIni) return {};
  // A folder holds far fewer files than this; the bound only keeps the walk finite.
  constexpr int kMaxNumber = 1000000;
  // With "Work1" and "Work2" present, "Work" gives "Work3". Nothing is created, so a second call
  // returns the same name until the caller has made the file.
  int i = 1;
  while (i < kMaxNumber && QFileInfo::exists(ProfileFileName(folderName, profileName + IntToStr(i), fileExt)))
    ++i;
  return profileName + IntToStr(i);
}

void TStorage::UpdateProfileList(const QString& folderName, const QString& fileExt, QStringList& profiles,
                                 const QString& emptyValue) const {
  profiles.clear();
  const QString folder = StorageSubfolder(folderName);
  if (folder.isEmpty()) return;
  QDir dir(folder);
  const QStringList names = dir.entryList(
      QStringList{u'*' + fileExt}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
  if (names.isEmpty()) return;
  if (!emptyValue.isEmpty()) profiles.append(emptyValue);
  for (const QString& name : names) {
    // The name without its extension, as the pattern found it (any letter case).
    profiles.append(name.left(name.size() - fileExt.size()));
  }
}

namespace {
std::unique_ptr<TStorage>& AppStore() {
  static std::unique_ptr<TStorage> store;
  return store;
}
std::unique_ptr<TStorage>& CompanyStore() {
  static std::unique_ptr<TStorage> store;
  return store;
}

// The file directly in the folder when it exists there, else in the maker's subfolder.
QString LocateIni(const QString& folder, const QString& fileName) {
  const QString direct = folder + fileName;
  // A folder of the same name does not count as the file.
  if (QFileInfo(direct).isFile()) return direct;
  const QString sub = folder + QString::fromUtf16(kCompanyFolderName) + u'/';
  QDir().mkpath(sub);
  return sub + fileName;
}
}  // namespace

// After FinalizeStorage a call creates a fresh store without a file, and references taken earlier
// are dangling.
TStorage& AppStorage() {
  if (!AppStore()) AppStore() = std::make_unique<TStorage>();
  return *AppStore();
}

TStorage& CompanyStorage() {
  if (!CompanyStore()) CompanyStore() = std::make_unique<TStorage>();
  return *CompanyStore();
}

void AssignStorageFiles(const QString& appName) {
  const QString folder = AppDataFolder();
  if (folder.isEmpty()) {
    // Remembered for the whole process, so repeated calls stay quiet.
    static bool reported = false;
    if (!reported) Report(sNoSettingsFolder);
    reported = true;
    return;
  }
  if (!appName.isEmpty()) AppStorage().AssignFile(LocateIni(folder, appName + QStringLiteral(".ini")));
  CompanyStorage().AssignFile(LocateIni(folder, QString::fromUtf16(kCompanyIniName)));
}

// Destroying a store writes its file. Plain pointers to these stores, such as those passed to
// TMyApp::InitStorage, must not be used afterwards.
void FinalizeStorage() {
  AppStore().reset();
  CompanyStore().reset();
}
