#include "app/main/mainsettings.h"

#include "app/main/accountmapping.h"
#include "app/main/reviewlist.h"
#include "app/services/storage.h"
#include "platform/textutil.h"
#include "statement/text/amounthelper.h"

#include <QFileInfo>

#include <algorithm>

void TMainSettings::ReadAccountMapping(const TStorage& s, TAccountMapping& mapping) {
  QStringList accounts, lines;
  s.ReadStringList(QStringLiteral("memorizedaccountids"), accounts);
  s.ReadStringList(QStringLiteral("AccountMapping"), lines);
  mapping.SetMemorized(accounts, lines);
}

QString ChooseItem(const QStringList& items, const QString& text) {
  for (const QString& item : items) {
    if (SameText(item, text)) return item;
  }
  return items.isEmpty() ? QString() : items.first();
}

QStringList TMainSettings::KeepOuterBlanks(const QStringList& items) {
  QStringList out;
  out.reserve(items.size());
  for (const QString& item : items) {
    const bool quotedAlready =
        item.size() >= 2 && (item.front() == u'"' || item.front() == u'\'') && item.back() == item.front();
    // The settings file drops the blanks around a value and one pair of quotes that
    // encloses it, so such an item goes in quoted and comes back as it was.
    if (quotedAlready || Trim(item) != item) {
      out.append(u'"' + item + u'"');
    } else {
      out.append(item);
    }
  }
  return out;
}

void TMainSettings::ReadFirstGroup(const TStorage& s, TMainOptions& o) {
  s.ReadStringList(QStringLiteral("payeemapping"), o.PayeeMapping);
  s.ReadStringList(QStringLiteral("payeecategorymapping"), o.PayeeCategoryMapping);
  s.ReadStringList(QStringLiteral("categorymapping"), o.CategoryMapping);
  // A file edited by hand may name a key twice; only its first rule could ever apply.
  for (QStringList* table : {&o.PayeeMapping, &o.PayeeCategoryMapping, &o.CategoryMapping})
    TReviewList::KeepUniqueKeys(*table);
  o.NoBodyDetection = s.ReadBoolean(QStringLiteral("nobodydetection"), false);
  const int sw = s.ReadInteger(QStringLiteral("creditcardswitch"), 0);
  o.CreditCardSwitch = (sw == 1) ? 1 : 0;
  o.InputDateFormat =
      ChooseItem(InputDateFormatItems(), s.ReadString(QStringLiteral("inputdateformat"), QString()));
}

void TMainSettings::ReadSecondGroup(const TStorage& s, TMainOptions& o) {
  o.DecimalAmounts = std::clamp(s.ReadInteger(QStringLiteral("outputdecimals"), 2), 0, 6);
  o.DecimalShares = std::clamp(s.ReadInteger(QStringLiteral("outputsharedecimals"), 6), 0, 10);
  o.DecimalComma = s.ReadBoolean(QStringLiteral("outputdecimalseparator"), false);
  o.OutputEncoding = ChooseItem(OutputEncodingItems(),
                                s.ReadString(QStringLiteral("ofxoutputencoding"), QStringLiteral("Western")));
  o.BankID = s.ReadString(QStringLiteral("DefaultBankID"), QString());
  o.BranchID = s.ReadString(QStringLiteral("BranchNumber"), QString());
  const QString currency = s.ReadString(QStringLiteral("DefaultCurrency"), o.Currency);
  // A start checks the stored code against the codes' text; the list is made only to take
  // its first code in place of one it does not know.
  o.Currency = TAmountHelper::IsCurrency(currency) ? currency : TAmountHelper::Currencies().value(0);
  o.ForceCurrency = s.ReadBoolean(QStringLiteral("ForceCurrency"), o.ForceCurrency);
  o.DeterministicReference = s.ReadBoolean(QStringLiteral("deterministicreference"), false);
  o.RegenerateReferences = s.ReadBoolean(QStringLiteral("generateuniquereferences"), false);
  o.DuplicateMemoPayee = s.ReadBoolean(QStringLiteral("memopayeeduplicate"), true);
  o.AllowEmptyName = s.ReadBoolean(QStringLiteral("allowemptyname"), false);
  o.INTUBID = s.ReadString(QStringLiteral("INTUBID"), o.INTUBID);
  o.INTUBIDSupports = s.ReadString(QStringLiteral("INTUBIDSUPPORTS"), kDefaultINTUBIDSupports);
}

void TMainSettings::ReadThirdGroup(const TStorage& s, TMainOptions& o) {
  const QString lib = ChooseItem(PDFLibraryItems(), s.ReadString(QStringLiteral("pdflib"), QString()));
  o.PDFLibrary = static_cast<int>(PDFLibraryItems().indexOf(lib));
  // Earlier versions wrote the choice under one key and looked for it under another; the
  // key written is read first, the other still gives a choice stored there.
  QString encoding = s.ReadString(QString::fromUtf16(kInputEncodingKey), QString());
  if (encoding.isEmpty()) encoding = s.ReadString(QString::fromUtf16(kOldInputEncodingKey), QString());
  o.InputEncoding = ChooseItem(InputEncodingItems(), encoding);
  o.SwitchPayeeMemo = s.ReadBoolean(QStringLiteral("switchpayeedescription"), false);
  o.ShowDates = ChooseItem(ShowDatesItems(), s.ReadString(QStringLiteral("showdates"), QString()));
}

void TMainSettings::ReadProfileAndOpen(const TStorage& s, TMainOptions& o, const QString& profilesFolder) {
  o.OpenAfterSave = s.ReadBoolean(QStringLiteral("OpenAfterSave"), false);
  const QString profile = s.ReadString(QStringLiteral("CurrentProfile"), QString());
  const bool exists = !profile.isEmpty() && !profilesFolder.isEmpty() && !profile.contains(u'/') &&
                      QFileInfo(profilesFolder + profile + QStringLiteral(".csvmap")).isFile();
  o.ProfileName = exists ? profile : QString();
}

void TMainSettings::Write(TStorage& s, const TMainOptions& o) {
  s.WriteString(QStringLiteral("inputdateformat"), o.InputDateFormat);
  s.WriteBoolean(QStringLiteral("OpenAfterSave"), o.OpenAfterSave);
  s.WriteBoolean(QStringLiteral("deterministicreference"), o.DeterministicReference);
  s.WriteBoolean(QStringLiteral("generateuniquereferences"), o.RegenerateReferences);
  s.WriteString(QStringLiteral("DefaultCurrency"), o.Currency);
  s.WriteBoolean(QStringLiteral("ForceCurrency"), o.ForceCurrency);
  s.WriteString(QStringLiteral("DefaultBankID"), o.BankID);
  s.WriteString(QStringLiteral("BranchNumber"), o.BranchID);
  s.WriteString(QStringLiteral("ofxoutputencoding"), o.OutputEncoding);
  s.WriteBoolean(QStringLiteral("memopayeeduplicate"), o.DuplicateMemoPayee);
  s.WriteBoolean(QStringLiteral("allowemptyname"), o.AllowEmptyName);
  s.WriteString(QStringLiteral("INTUBID"), o.INTUBID);
  s.WriteString(QStringLiteral("INTUBIDSUPPORTS"), o.INTUBIDSupports);
  s.WriteInteger(QStringLiteral("outputdecimals"), o.DecimalAmounts);
  s.WriteInteger(QStringLiteral("outputsharedecimals"), o.DecimalShares);
  s.WriteBoolean(QStringLiteral("outputdecimalseparator"), o.DecimalComma);
  s.WriteString(QStringLiteral("pdflib"), PDFLibraryItems().value(o.PDFLibrary));
  if (o.ProfileName.isEmpty()) {
    s.DeleteValue(QStringLiteral("CurrentProfile"));
  } else {
    s.WriteString(QStringLiteral("CurrentProfile"), o.ProfileName);
  }
  s.WriteBoolean(QStringLiteral("nobodydetection"), o.NoBodyDetection);
  s.WriteInteger(QStringLiteral("creditcardswitch"), o.CreditCardSwitch);
  if (!o.InputEncoding.isEmpty()) s.WriteString(QString::fromUtf16(kInputEncodingKey), o.InputEncoding);
  s.WriteBoolean(QStringLiteral("switchpayeedescription"), o.SwitchPayeeMemo);
  s.WriteStringList(QStringLiteral("payeemapping"), KeepOuterBlanks(o.PayeeMapping));
  s.WriteStringList(QStringLiteral("payeecategorymapping"), KeepOuterBlanks(o.PayeeCategoryMapping));
  s.WriteStringList(QStringLiteral("categorymapping"), KeepOuterBlanks(o.CategoryMapping));
  s.WriteString(QStringLiteral("showdates"), o.ShowDates);
}
