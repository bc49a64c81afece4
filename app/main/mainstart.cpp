#include "app/main/mainstart.h"

#include "app/main/mainoptions.h"
#include "app/main/mainsettings.h"
#include "app/main/maintexts.h"
#include "app/main/statementselection.h"
#include "app/services/installationreport.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "app/services/translator.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/folders.h"
#include "platform/textutil.h"
#include "statement/ofx/ofxparser.h"
#include "statement/text/amounthelper.h"
#include "statement/text/datehelper.h"
#include "statement/view/parsedtransactionview.h"

#include <QCoreApplication>
#include <QLocale>

bool TMainStart::ReadSettings(TStatementSelection& selection) {
  SetTranslatorAppName(MyApp().Name);
  AssignStorageFiles(MyApp().Name);
  TMainOptions& o = selection.Options;
  {
    // The translator's first use finds the best language for the user's locale; a stored
    // choice wins when it names an available language.
    const QString language = AppStorage().ReadString(QStringLiteral("language"), Translator().Language());
    if (language != Translator().Language() && Translator().IsTranslationAvailable(language)) {
      Translator().SetLanguage(language);
    }
  }
  // The translator may have chosen its language before the application object existed.
  LoadToolkitTranslation(Translator().Language());
  TMainSettings::ReadFirstGroup(AppStorage(), o);
  if (QLocale::system().territory() == QLocale::Canada) {
    ApplyCanadaDefaults(o);
  } else {
    ApplyUSDefaults(o);
  }
  TMainSettings::ReadSecondGroup(AppStorage(), o);
  TOFXParser::SetOFXVersion(0);
  TMainSettings::ReadThirdGroup(AppStorage(), o);
  TParsedTransactionView::SetViewDateFormat(TDateHelper::NormalizeDateFormat(o.ShowDates));
  TParsedTransactionView::SetViewAmountFormat(
      TAmountHelper::PrepareAmountFormat(std::uint8_t(o.DecimalAmounts)));
  TParsedTransactionView::SetViewPriceFormat(
      TAmountHelper::PrepareAmountFormat(std::uint8_t(o.DecimalShares)));

  const int year = YearOf(Date());
  o.Year = year;
  DefaultYear = year;

  MyApp().InitStorage(&AppStorage(), &CompanyStorage());
  MyApp().Language = Translator().Language();
  MyApp().LoadFromStorage();
  bool firstRun = false;
  if (AppStorage().ReadString(QStringLiteral("installed"), QString()).isEmpty()) {
    AppStorage().WriteString(QStringLiteral("installed"), IntToStr(static_cast<std::int64_t>(Date())));
    firstRun = true;
    AppStorage().Flush();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SendInstallationPing(MyApp().ReportURL, MyApp().Name, MyApp().Version, MyApp().MachineID);
  }

  selection.ProfilesFolder =
      ForceNamedFolder(QStringLiteral("CSV Mappings"), sSelectFolder, CompanyStorage().StorageFolder());
  TMainSettings::ReadProfileAndOpen(AppStorage(), o, selection.ProfilesFolder);
  // The remembered account ids are there before any file loads, so a file gets the same
  // ids at start-up, from the path box and in a conversion without a window.
  TMainSettings::ReadAccountMapping(AppStorage(), selection.Mapping());
  return firstRun;
}
