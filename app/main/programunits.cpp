#include "app/main/programunits.h"

#include "app/services/businessmodel.h"
#include "app/services/installationreport.h"
#include "app/services/storage.h"
#include "app/services/translator.h"
#include "platform/formatsettings.h"
#include "statement/model/parsedaccount.h"
#include "statement/text/datehelper.h"
#include "statement/view/parsedtransactionview.h"

namespace {

// How long the end of the program waits for a first-run report still on its way.
constexpr int kInstallationReportFinishMs = 2000;

}  // namespace

void InitializeUnits() {
  LoadFormatSettingsFromSystemLocale();
  TDateHelper::Initialize();
  TParsedTransactionView::Initialize();
  InitializeBusinessModel();
}

void FinalizeUnits() {
  FinishInstallationPing(kInstallationReportFinishMs);
  FinalizeTranslator();
  FinalizeStorage();
  TParsedAccount::FreeAccounts();
}
