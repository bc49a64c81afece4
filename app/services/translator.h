#pragma once
// The interface translator. One process-wide translator knows the current language, finds
// that language's file (a user file in one of its folders, else one built into the program)
// and hands each registered form the numbered lines of its section.
//
// Language files are UTF-8 text: a line holding "[" opens a section (the name runs from the
// first "[" to the first "]"), every other line is key=text, the key a decimal number.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// A form that takes part in translation.
class ITranslatable {
 public:
  virtual ~ITranslatable() = default;
  // Applies one line; keys the form does not know are ignored.
  virtual void Translate(std::uint32_t iKey, const QString& value) = 0;
  virtual QString GetTranslateSectionName() const = 0;
  // Called once after all lines of a pass.
  virtual void PostTranslate() = 0;
};

struct TMyLocaleInfo {
  std::uint32_t LocaleID = 0;
  QString Language;         // lower-case language code, "de"
  QString Country;          // lower-case country code, "at"
  QString CountryLanguage;  // "de-at", or "de" without the country
  QString Caption;          // "de - Deutsch ( Österreich )", or "de - Deutsch"
};

enum class TTranlationLanguageFileType { tlftFile, tlftResource, tlftNotAvailable };

// One line of a language file, split.
struct TTranslationLine {
  std::uint32_t Key = 0;
  QString Text;
};

class TOstrelTranslator {
 public:
  // The user's locale, as the platform's locale id for "the user's default".
  static constexpr std::uint32_t kUserDefaultLocale = 1024;
  // The name of the lines that stand before any section.
  static constexpr const char16_t* kDefaultSection = u"---default---";

  explicit TOstrelTranslator(const QString& appName);
  TOstrelTranslator(const TOstrelTranslator&) = delete;
  TOstrelTranslator& operator=(const TOstrelTranslator&) = delete;

  // Translates the form with the current language and registers it; always true.
  bool Translate(ITranslatable* form);
  void RemoveForm(ITranslatable* form);

  QString Language() const { return FLanguage; }
  // Stores the code and translates every registered form again. A code that could name a
  // path (separators, "..") or is otherwise no language code is refused and the current
  // language stays.
  void SetLanguage(const QString& code);
  const QStringList& PathList() const { return FPathList; }
  // Inserts folder at the front of the folders searched, unless it is listed already.
  void AddPath(const QString& folder);

  void LoadLanguageFile();
  // The lines of the section (ignoring case), else of the default section; empty when
  // neither exists. Reloads the file first.
  QStringList GetTranslateStrings(const QString& sectionName);
  // The raw lines of that language's file, user file first, then the built-in one; list is
  // left untouched when neither exists or the file cannot be read.
  void GetLanguageFile(const QString& code, QStringList& list) const;
  // With a folder: folder + code + ".lng"; without: the first listed folder holding that
  // file, else the candidate in the last folder (empty without folders). Empty for a code
  // that is no language code.
  QString GetFileName(const QString& code = QString(), const QString& folder = QString()) const;
  TTranlationLanguageFileType GetTranslationType(const QString& code = QString()) const;
  bool IsTranslationAvailable(const QString& code) const;
  QString GetResourceLanguageFileName(const QString& code = QString()) const;
  static QString GetResourceLanguageName(const QString& code);
  static bool IsResourceLanguageFileAvailable(const QString& code);
  // Where the translation editor saves: the first listed folder.
  QString GetPathToWrite() const;
  std::uint32_t GetInstallerLocale() const;
  QString GetLanguageForLocale(std::uint32_t localeID, bool addCountry) const;
  QString GetDefaultLanguage() const;
  QString GetDefaultCountry() const;
  QString GetDefaultAvailableLanguage() const;
  TMyLocaleInfo GetMyLocaleInfo(std::uint32_t localeID, bool captionWithCountry) const;

  // The locale behind the user's default; tests set another one.
  void SetCurrentLocaleName(const QString& bcp47Name) { FCurrentLocaleName = bcp47Name; }

  // A language code as the files use it: lower-case letters, digits and "-" between parts.
  static bool IsValidLanguageCode(const QString& code);
  // Splits one line into key and text; a key that is no number, or does not fit, is 0.
  static TTranslationLine SplitLine(const QString& line);
  // The section name a "[" line opens.
  static QString SectionNameOf(const QString& line);
  // The locale ids of the locales the platform knows, in a stable order.
  static std::vector<std::uint32_t> InstalledLocales();

 private:
  QString LocaleNameOf(std::uint32_t localeID) const;

  QString FLanguage = QStringLiteral("default");
  std::uint32_t FCurrentLocale = kUserDefaultLocale;
  QString FCurrentLocaleName;  // empty: the system's locale
  QString FAppName;
  std::vector<ITranslatable*> FTranslatedForms;
  std::vector<std::pair<QString, QStringList>> FLanguageFileContent;
  QStringList FPathList;
};

// Remembers the name the translator is created with.
void SetTranslatorAppName(const QString& name);
// The process-wide translator: created on first call with the program folder as its one
// folder and the best available language for the user's locale.
TOstrelTranslator& Translator();
TOstrelTranslator& AddTranslationPath(const QString& folder);
// Shut-down: frees the translator.
void FinalizeTranslator();

// The languages the Language menu and the translation editor offer: one entry per caption,
// sorted by caption. With availableOnly, only languages that have a translation; each locale
// is tried with its country first, then without.
struct TLanguageChoice {
  QString Caption;
  QString Code;
};
std::vector<TLanguageChoice> AvailableLanguageChoices(const TOstrelTranslator& translator);
std::vector<TLanguageChoice> AllLanguageChoices(const TOstrelTranslator& translator);

// Puts the toolkit's own words (file dialogs, Yes and No, shortcut key names) into the
// language code, from the toolkit's translations; English and a code without them leave
// the toolkit's English. Changing the translator's language does this too.
void LoadToolkitTranslation(const QString& code);
