#pragma once
// The main window's values kept in the application settings store, read in three groups
// at creation (the country default runs between the first and the second, so stored
// values win over it) and written when the window closes.

#include "app/main/mainoptions.h"

class TAccountMapping;
class TStorage;

class TMainSettings {
 public:
  TMainSettings() = delete;

  // "language" to "inputdateformat": the mapping tables, "Parse as is", the charges switch,
  // the input date order.
  static void ReadFirstGroup(const TStorage& s, TMainOptions& o);
  // "outputdecimals" to "INTUBIDSUPPORTS": the output values.
  static void ReadSecondGroup(const TStorage& s, TMainOptions& o);
  // "pdflib" to "showdates": the PDF library, input encoding, payee switch, date view.
  static void ReadThirdGroup(const TStorage& s, TMainOptions& o);
  // "OpenAfterSave" and "CurrentProfile" (kept only when its profile file exists).
  static void ReadProfileAndOpen(const TStorage& s, TMainOptions& o, const QString& profilesFolder);
  // "memorizedaccountids" and "AccountMapping": the account ids and types the user chose,
  // which every load proposes again, in the window and in a conversion without it.
  static void ReadAccountMapping(const TStorage& s, TAccountMapping& mapping);
  // Everything the options hold, as the close handler writes it.
  static void Write(TStorage& s, const TMainOptions& o);

  // The key that keeps the input encoding choice, and the one earlier versions read.
  static constexpr const char16_t* kInputEncodingKey = u"inputencoding";
  static constexpr const char16_t* kOldInputEncodingKey = u"encoding";
  // The items as the settings file must hold them to give them back unchanged.
  static QStringList KeepOuterBlanks(const QStringList& items);
};

// The entry of items equal to text (letter case ignored), else the first entry.
QString ChooseItem(const QStringList& items, const QString& text);
