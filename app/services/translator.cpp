/*
 * Finds language files, applies their texts to forms and lists the languages that can be offered.
 * A code is checked for its form, then looked up in the folders of FPathList and after them in the
 * built-in resources. The lines found are grouped by section, and Translate hands those of a
 * form's section to it as key and text. SetLanguage changes the code, the toolkit's own words and
 * the registered forms together. Forms are held as plain pointers, so each must be removed before
 * it is destroyed. The shared translator is built on first use, and the application name has to be
 * set before that.
 */
#include "app/services/translator.h"

#include "platform/folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <charconv>
#include <memory>

namespace {

// Built-in language files are Qt resources under this prefix, named "LNG_" + the code.
const QString kResourcePrefix = QStringLiteral(":/lng/");

// A language file is a few hundred lines; anything far larger is not one.
constexpr qint64 kMaxLanguageFileSize = 4 * 1024 * 1024;  // bytes

QString gTranslatorAppName;
std::unique_ptr<TOstrelTranslator> gTranslator;

// The toolkit's own words (the file dialogs, Yes and No, the overwrite question, the names of
// shortcut keys) in the language of the program's texts, from the toolkit's translations.
std::unique_ptr<QTranslator> gToolkitTranslator;
// The code last asked for, kept even when no toolkit translation was found for it, so the same
// search is not repeated.
QString gToolkitLanguage;

}  // namespace

// Without an application object nothing is recorded, so a later call with the same code still does
// the work. An empty code passes the equality test on purpose of the condition and removes the
// current translation. The old translation goes before the new one is looked for; if none loads,
// the toolkit shows its own English texts.
void LoadToolkitTranslation(const QString& code) {
  if (!QCoreApplication::instance() || (gToolkitLanguage == code && !code.isEmpty())) return;
  gToolkitLanguage = code;
  if (gToolkitTranslator) {
    QCoreApplication::removeTranslator(gToolkitTranslator.get());
    gToolkitTranslator.reset();
  }
  // The built-in texts are English, which the toolkit speaks without a translation.
  if (code.isEmpty() || code == u"default" || code.startsWith(QStringLiteral("en"))) return;
  auto translator = std::make_unique<QTranslator>();
  QString locale = code;
  locale.replace(u'-', u'_');
  // Loading by locale also tries the more general names, so "de-at" can be served by the German
  // file "qtbase_de".
  if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  QCoreApplication::installTranslator(translator.get());
  // installTranslator does not take ownership. The object has to stay alive while installed, and
  // moving the unique_ptr leaves its address unchanged.
  gToolkitTranslator = std::move(translator);
}

namespace {

// Reads a language file as UTF-8 lines; false when it cannot be read or is too large, so an
// unreadable file counts as absent rather than stopping the window that asked.
bool ReadLines(const QString& fileName, QStringList& lines) {
  QFile f(fileName);
  if (f.size() > kMaxLanguageFileSize || !f.open(QIODevice::ReadOnly)) return false;
  // Asks for one byte more than allowed, so a file that grew after the size test still shows
  // itself as too large.
  QByteArray data = f.read(kMaxLanguageFileSize + 1);
  if (data.size() > kMaxLanguageFileSize || f.error() != QFileDevice::NoError) return false;
  // A UTF-8 byte order mark would otherwise become part of the first line and spoil its key.
  if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
  QStringList result;
  const QString text = QString::fromUtf8(data);
  for (QStringView line : QStringView(text).split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    result.append(line.toString());
  }
  // Text ending in a line break splits into one empty piece too many: "a\nb\n" gives three. Only
  // that last one is dropped; other blank lines stay.
  if (!result.isEmpty() && result.last().isEmpty()) result.removeLast();
  // The caller's list changes only on success, which lets GetLanguageFile try another source after
  // a failure.
  lines = std::move(result);
  return true;
}

// Language in the upper 16 bits, territory in the lower 16, both as Qt's enum numbers; LocaleOf
// takes them apart again. The script is not kept, so Serbian in Cyrillic and in Latin letters for
// the same country share one id.
std::uint32_t LocaleIDOf(const QLocale& locale) {
  return (std::uint32_t(locale.language()) << 16) | std::uint32_t(locale.territory());
}

QLocale LocaleOf(std::uint32_t id, const QString& userLocaleName) {
  if (id == TOstrelTranslator::kUserDefaultLocale) {
    return userLocaleName.isEmpty() ? QLocale::system() : QLocale(userLocaleName);
  }
  return QLocale(QLocale::Language(id >> 16), QLocale::Territory(id & 0xFFFF));
}

// "de_AT" gives "de" and "at"; C and other locales without a territory give no country.
std::pair<QString, QString> CodesOf(const QLocale& locale) {
  const QString name = locale.name();
  const qsizetype sep = name.indexOf(u'_');
  if (sep < 0) return {name.toLower(), QString()};
  return {name.left(sep).toLower(), name.mid(sep + 1).toLower()};
}

}  // namespace

TOstrelTranslator::TOstrelTranslator(const QString& appName) : FAppName(appName) {}

// Accepts groups of lower-case letters and digits joined by single dashes, up to 32 characters.
// Dots, slashes and capitals are refused, so a code can become part of a file name without naming
// another folder. "pt-br" passes; "-de", "de-", "de--at" and "DE" do not.
bool TOstrelTranslator::IsValidLanguageCode(const QString& code) {
  if (code.isEmpty() || code.size() > 32) return false;
  if (code == QLatin1String("default")) return true;
  // Starting as if a dash had come before refuses a leading one; the test at the end refuses a
  // trailing one.
  bool previousDash = true;
  for (QChar c : code) {
    if (c == u'-') {
      if (previousDash) return false;
      previousDash = true;
    } else if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
      previousDash = false;
    } else {
      return false;
    }
  }
  return !previousDash;
}

// "[Main]" gives "Main", and so does "[Main" without its end. A "]" standing before the "[" gives
// an empty name.
QString TOstrelTranslator::SectionNameOf(const QString& line) {
  const qsizetype open = line.indexOf(u'[');
  const qsizetype close = line.indexOf(u']');
  if (close < 0) return line.mid(open + 1);
  if (close < open) return QString();
  return line.mid(open + 1, close - open - 1);
}

TTranslationLine TOstrelTranslator::SplitLine(const QString& line) {
  TTranslationLine result;
  // Only the first "=" separates, so "12 = a=b" gives key 12 and text "a=b". A line without one
  // returns the untouched default result.
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0) return result;
  // Keys are whole numbers; one that does not fit 32 bits is no key (never wrapped onto
  // another form's range).
  const QByteArray key = line.left(eq).trimmed().toLatin1();
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(key.constData(), key.constData() + key.size(), value);
  // The whole key must be consumed: "12x" and "-1" are refused, as is 4294967296, one more than 32
  // bits hold. The text is still returned, with Key at its default.
  if (ec == std::errc() && end == key.constData() + key.size()) result.Key = value;
  result.Text = line.mid(eq + 1).trimmed();
  return result;
}

// Lines before the first header belong to the default section. Any line containing "[" is taken as
// a header, wherever the bracket stands.
void TOstrelTranslator::LoadLanguageFile() {
  FLanguageFileContent.clear();
  QStringList lines;
  GetLanguageFile(FLanguage, lines);
  QString section = QString::fromUtf16(kDefaultSection);
  QStringList* current = nullptr;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    if (line.contains(u'[')) {
      section = SectionNameOf(line);
      current = nullptr;
      continue;
    }
    // The entry is made only when a section gets its first text, so a header with nothing below
    // leaves no entry and the lookup goes on to the default section. The pointer to the last entry
    // stays valid because it is cleared at each header, before another entry is added.
    if (!current) {
      FLanguageFileContent.emplace_back(section, QStringList());
      current = &FLanguageFileContent.back().second;
    }
    current->append(line);
  }
}

// Reads the language file anew on each call, so a changed file or an added folder takes effect at
// the next translation. The form's own section wins; the default one replaces it when absent and
// is never merged into it. Of two sections with the same name, the first is used.
QStringList TOstrelTranslator::GetTranslateStrings(const QString& sectionName) {
  LoadLanguageFile();
  for (const QString& name : {sectionName, QString::fromUtf16(kDefaultSection)}) {
    for (const auto& [section, lines] : FLanguageFileContent) {
      if (section.compare(name, Qt::CaseInsensitive) == 0) return lines;
    }
  }
  return {};
}

// A form for which no lines are found still gets PostTranslate and is registered, so that a later
// SetLanguage reaches it. Translating it again does not register it twice. Lines without a valid
// key are passed on too, with the default key.
bool TOstrelTranslator::Translate(ITranslatable* form) {
  if (!form) return true;
  const QStringList lines = GetTranslateStrings(form->GetTranslateSectionName());
  for (const QString& line : lines) {
    const TTranslationLine l = SplitLine(line);
    form->Translate(l.Key, l.Text);
  }
  form->PostTranslate();
  if (std::find(FTranslatedForms.begin(), FTranslatedForms.end(), form) == FTranslatedForms.end()) {
    FTranslatedForms.push_back(form);
  }
  return true;
}

void TOstrelTranslator::RemoveForm(ITranslatable* form) {
  FTranslatedForms.erase(std::remove(FTranslatedForms.begin(), FTranslatedForms.end(), form),
                         FTranslatedForms.end());
}

// An invalid code leaves everything as it was. The new code is stored before the forms are walked,
// because Translate finds its file through FLanguage.
void TOstrelTranslator::SetLanguage(const QString& code) {
  if (!IsValidLanguageCode(code)) return;
  FLanguage = code;
  LoadToolkitTranslation(code);
  // A form may unregister while it is translated; walk a copy.
  const std::vector<ITranslatable*> forms = FTranslatedForms;
  for (ITranslatable* form : forms) {
    // An earlier form in the walk may have removed this one, and its pointer in the copy may then
    // be dead, so the live list is asked first.
    if (std::find(FTranslatedForms.begin(), FTranslatedForms.end(), form) != FTranslatedForms.end())
      Translate(form);
  }
}

void TOstrelTranslator::AddPath(const QString& folder) {
  const QString f = IncludeTrailingPathDelimiter(folder);
  // The folder added last is searched first and is the one GetPathToWrite returns. Adding a known
  // folder again does not move it forward.
  if (!FPathList.contains(f)) FPathList.prepend(f);
}

void TOstrelTranslator::GetLanguageFile(const QString& code, QStringList& list) const {
  if (!IsValidLanguageCode(code)) return;
  const QString fileName = GetFileName(code);
  // A file that exists but cannot be read falls through to the built-in resource. If neither
  // works, list keeps what it held.
  if (!fileName.isEmpty() && QFileInfo(fileName).isFile() && ReadLines(fileName, list)) return;
  if (IsResourceLanguageFileAvailable(code))
    ReadLines(kResourcePrefix + GetResourceLanguageFileName(code), list);
}

// With a folder given, the path there is returned whether or not the file exists. Otherwise the
// first folder holding the file wins; if none does, the result points into the folder added first,
// to a file that is not there. Callers therefore test the file themselves.
QString TOstrelTranslator::GetFileName(const QString& code, const QString& folder) const {
  const QString c = code.isEmpty() ? FLanguage : code;
  if (!IsValidLanguageCode(c)) return QString();
  const QString name = c + QStringLiteral(".lng");
  if (!folder.isEmpty()) return IncludeTrailingPathDelimiter(folder) + name;
  for (const QString& f : FPathList) {
    if (QFileInfo(f + name).isFile()) return f + name;
  }
  return FPathList.isEmpty() ? QString() : FPathList.last() + name;
}

// Asks in the order GetLanguageFile uses, file before resource, but looks only at existence and
// reads no content.
TTranlationLanguageFileType TOstrelTranslator::GetTranslationType(const QString& code) const {
  const QString c = code.isEmpty() ? FLanguage : code;
  const QString fileName = GetFileName(c);
  if (!fileName.isEmpty() && QFileInfo(fileName).isFile()) return TTranlationLanguageFileType::tlftFile;
  if (IsResourceLanguageFileAvailable(c)) return TTranlationLanguageFileType::tlftResource;
  return TTranlationLanguageFileType::tlftNotAvailable;
}

bool TOstrelTranslator::IsTranslationAvailable(const QString& code) const {
  return GetTranslationType(code) != TTranlationLanguageFileType::tlftNotAvailable;
}

QString TOstrelTranslator::GetResourceLanguageFileName(const QString& code) const {
  return QStringLiteral("LNG_") + GetResourceLanguageName(code.isEmpty() ? FLanguage : code);
}

// Turns "pt-br" into "PT_BR", which makes the resource name "LNG_PT_BR".
QString TOstrelTranslator::GetResourceLanguageName(const QString& code) {
  return code.toUpper().replace(u'-', u'_');
}

bool TOstrelTranslator::IsResourceLanguageFileAvailable(const QString& code) {
  if (!IsValidLanguageCode(code)) return false;
  return QFileInfo(kResourcePrefix + QStringLiteral("LNG_") + GetResourceLanguageName(code)).isFile();
}

QString TOstrelTranslator::GetPathToWrite() const {
  return FPathList.isEmpty() ? QString() : FPathList.first();
}

// The installer's choice lives in a registry value this platform does not have, so it is
// always the user's own locale.
std::uint32_t TOstrelTranslator::GetInstallerLocale() const { return FCurrentLocale; }

QString TOstrelTranslator::LocaleNameOf(std::uint32_t localeID) const {
  return LocaleOf(localeID, FCurrentLocaleName).name();
}

// An Austrian locale gives "de-at" with the country and "de" without; a locale without a country
// gives the bare language either way.
QString TOstrelTranslator::GetLanguageForLocale(std::uint32_t localeID, bool addCountry) const {
  const auto [language, country] = CodesOf(LocaleOf(localeID, FCurrentLocaleName));
  if (!addCountry || country.isEmpty()) return language;
  return language + u'-' + country;
}

QString TOstrelTranslator::GetDefaultLanguage() const { return GetLanguageForLocale(FCurrentLocale, true); }

QString TOstrelTranslator::GetDefaultCountry() const {
  return CodesOf(LocaleOf(FCurrentLocale, FCurrentLocaleName)).second;
}

// From the closest match to the widest: for an Austrian user "de-at", then "de". When neither is
// available the answer is "default", which is returned without a check that such a file exists.
QString TOstrelTranslator::GetDefaultAvailableLanguage() const {
  const std::uint32_t installer = GetInstallerLocale();
  const QString codes[] = {GetLanguageForLocale(installer, true), GetLanguageForLocale(installer, false),
                           GetLanguageForLocale(FCurrentLocale, true), GetLanguageForLocale(FCurrentLocale, false)};
  for (std::size_t i = 0; i < std::size(codes); ++i) {
    // The installer's locale is the user's own, and a locale without a country gives the
    // same code twice: each code is looked for (in the folders and the resources) once.
    if (std::find(codes, codes + i, codes[i]) != codes + i) continue;
    if (IsTranslationAvailable(codes[i])) return codes[i];
  }
  return QStringLiteral("default");
}

TMyLocaleInfo TOstrelTranslator::GetMyLocaleInfo(std::uint32_t localeID, bool captionWithCountry) const {
  const QLocale locale = LocaleOf(localeID, FCurrentLocaleName);
  TMyLocaleInfo info;
  info.LocaleID = localeID;
  std::tie(info.Language, info.Country) = CodesOf(locale);
  // The language's own name, not a regional variant's ("Deutsch" also for de-at), so a
  // language is listed once however many countries speak it.
  QString nativeLanguage = QLocale(locale.language()).nativeLanguageName();
  if (nativeLanguage.isEmpty()) nativeLanguage = info.Language;
  if (captionWithCountry && !info.Country.isEmpty()) {
    QString nativeCountry = locale.nativeTerritoryName();
    if (nativeCountry.isEmpty()) nativeCountry = info.Country;
    info.CountryLanguage = info.Language + u'-' + info.Country;
    // For Austria this reads "de - Deutsch ( Österreich )", and without the country "de -
    // Deutsch". Passing all strings in one arg call fills the markers in a single pass, so a
    // percent sign in a name is not taken for a marker.
    info.Caption = QStringLiteral("%1 - %2 ( %3 )").arg(info.Language, nativeLanguage, nativeCountry);
  } else {
    info.CountryLanguage = info.Language;
    info.Caption = QStringLiteral("%1 - %2").arg(info.Language, nativeLanguage);
  }
  return info;
}

// Lists the locales Qt knows, without the neutral C locale. Locales that differ only in script
// have equal ids and appear once.
std::vector<std::uint32_t> TOstrelTranslator::InstalledLocales() {
  std::vector<std::uint32_t> ids;
  for (const QLocale& l :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    if (l.language() == QLocale::C) continue;
    const std::uint32_t id = LocaleIDOf(l);
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

namespace {

std::vector<TLanguageChoice> Choices(const TOstrelTranslator& translator, bool availableOnly) {
  std::vector<TLanguageChoice> result;
  auto add = [&result](const TMyLocaleInfo& info) {
    for (const TLanguageChoice& c : result) {
      // The caption decides what is a duplicate. Without this test each German-speaking country
      // would add its own "de - Deutsch".
      if (c.Caption == info.Caption) return;
    }
    result.push_back({info.Caption, info.CountryLanguage});
  };
  for (std::uint32_t id : TOstrelTranslator::InstalledLocales()) {
    const TMyLocaleInfo withCountry = translator.GetMyLocaleInfo(id, true);
    const TMyLocaleInfo withoutCountry = translator.GetMyLocaleInfo(id, false);
    if (!availableOnly) {
      add(withoutCountry);
      // For a locale without a country both captions are equal, and this second one is dropped.
      add(withCountry);
    } else if (translator.IsTranslationAvailable(withCountry.CountryLanguage)) {
      // A translation for the exact country is preferred. If only "de" exists, the locales of
      // Germany and Austria both fall to the branch below and end as one entry.
      add(withCountry);
    } else if (translator.IsTranslationAvailable(withoutCountry.CountryLanguage)) {
      add(withoutCountry);
    }
  }
  // Captions begin with the language code, so the countries of a language stay together, with the
  // entry without a country ahead of them.
  std::stable_sort(result.begin(), result.end(),
                   [](const TLanguageChoice& a, const TLanguageChoice& b) { return a.Caption < b.Caption; });
  return result;
}

}  // namespace

std::vector<TLanguageChoice> AvailableLanguageChoices(const TOstrelTranslator& translator) {
  return Choices(translator, true);
}

std::vector<TLanguageChoice> AllLanguageChoices(const TOstrelTranslator& translator) {
  return Choices(translator, false);
}

// The name is read once, when Translator() builds the object; setting it later does not change an
// existing translator.
void SetTranslatorAppName(const QString& name) { gTranslatorAppName = name; }

TOstrelTranslator& Translator() {
  if (!gTranslator) {
    gTranslator = std::make_unique<TOstrelTranslator>(gTranslatorAppName);
    // The folder must be known before the default language is chosen, since that choice depends on
    // which files are found.
    gTranslator->AddPath(ProgramFolder());
    gTranslator->SetLanguage(gTranslator->GetDefaultAvailableLanguage());
  }
  return *gTranslator;
}

// The first call builds the translator and picks its language before the new folder is added, so
// that choice does not see the folder. Later translations do search it, ahead of the others.
TOstrelTranslator& AddTranslationPath(const QString& folder) {
  Translator().AddPath(folder);
  return Translator();
}

// Registered forms are forgotten and references to the translator become invalid. A later
// Translator() call would build a new one with an empty application name.
void FinalizeTranslator() {
  gTranslator.reset();
  gTranslatorAppName.clear();
}
