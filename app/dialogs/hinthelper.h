#pragma once
// The hint texts of the settings controls: a control's name (or a hint key) picks the first
// entry whose keyword list it contains, so prefixed names such as edINTUBID or ckOpenAfter
// find their text. The texts that have a translation key are replaced by the main window's
// translation.

#include <QString>
#include <vector>

struct THintPackage {
  QString Hint;
  QString ButtonURL;  // a help address for the hint; no entry has one
};

struct THintEntry {
  QString Keys;        // keyword list: quoted phrases separated by commas
  int TranslationKey;  // 0 when the text is not translated
  QString Text;
};

class THintHelper {
 public:
  // The hint for the control or key s; both fields empty when nothing matches. product is
  // not used.
  static THintPackage GetHint(const QString& s, const QString& product = QString());
  // The table in matching order; the translation replaces Text in place.
  static std::vector<THintEntry>& Entries();
  // Sets the text of the entry with that translation key; false when there is none.
  static bool SetTranslatedText(int translationKey, const QString& text);
};

// The help panel's text when no hint applies (translation key kHelpPanelDefaultKey).
extern QString sHelpPanelDefault;
inline constexpr int kHelpPanelDefaultKey = 10461;
