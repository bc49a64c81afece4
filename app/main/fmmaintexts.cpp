// The window's texts: translation into the language in force and the hint panel.

#include "app/main/fmmain.h"
#include "app/main/fmmainparts.h"

#include "app/dialogs/about.h"
#include "app/dialogs/appicon.h"
#include "app/dialogs/converterfirstnotice.h"
#include "app/dialogs/csvmapper.h"
#include "app/dialogs/fidir.h"
#include "app/dialogs/hinthelper.h"
#include "app/dialogs/selftranslate.h"
#include "app/dialogs/uiutils.h"
#include "app/dialogs/widgetservices.h"
#include "app/dialogs/wrapbuttons.h"
#include "app/dialogs/windowtexts.h"
#include "app/main/conversion.h"
#include "app/main/fmmaintranslation.h"
#include "app/main/helppanel.h"
#include "app/main/logpage.h"
#include "app/main/mainstart.h"
#include "app/main/maintexts.h"
#include "app/main/menuservices.h"
#include "statement/loading/pdfload.h"
#include "app/main/sessioncommands.h"
#include "app/main/windowlayout.h"
#include "app/main/windowreport.h"
#include "app/main/windowsettings.h"
#include "app/dialogs/windowkeys.h"
#include "app/dialogs/mnemonics.h"
#include "app/services/businessmodel.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "app/update/selfupdater.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "platform/textutil.h"
#include "statement/text/amounthelper.h"
#include "statement/view/currencylist.h"
#include "statement/view/parsedtransactionview.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace fmmainparts;

QString TfmMain::SetHint(const QString& s, bool asIs) {
  if (asIs) {
    laHelpHint->setText(s);
    btHint->hide();
    return QString();
  }
  const THelpPanelHint hint = HelpPanelHint(s);
  laHelpHint->setText(hint.Text);
  btHint->setVisible(!hint.ButtonURL.isEmpty());
  btHint->setToolTip(hint.ButtonURL);
  return hint.Hint;
}

bool TfmMain::ShowHintOf(QWidget* w, QEvent* event) {
  QStringList names;
  for (QWidget* p = w; p && p != this; p = p->parentWidget()) names.append(p->objectName());
  const QString name = HintControlName(names);
  // A control without a hint leaves the help panel as it is: the outcome of a load stays
  // there while the mouse rests on the list.
  if (HelpPanelHint(name).Hint.isEmpty()) {
    QToolTip::hideText();
    return true;
  }
  const QString hint = SetHint(name, false);
  // Hidden after ten seconds.
  QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), HintToolTipHtml(hint), w, QRect(), 10000);
  return true;
}

// --- translation ---------------------------------------------------------------------------

void TfmMain::Translate(std::uint32_t iKey, const QString& value) {
  ApplyTranslation(this, MainWindowTranslationTargets(), iKey, value);
}

void TfmMain::PostTranslate() {
  if (auto* tabs = pcMain) tabs->setTabText(tabs->indexOf(tsGrid), sTransactions);
  if (cbProfiles && cbProfiles->count() > 0) cbProfiles->setItemText(0, AutoProfileItem());
  if (FSession && laHelpHint) {
    FSession->RetranslateHelpText();
    laHelpHint->setText(HelpPanelText(FSession->HelpText()));
  }
  PopulateColumnHeader();
  if (FSession && !FSession->Transactions().empty()) FillList();
  // The account mapping rows keep what the user chose in them; only their captions change.
  if (AccountMappingLabel) AccountMappingLabel->setText(sMapAccounts);
  for (QLabel* l : findChildren<QLabel*>(QStringLiteral("laMapAccountID"))) l->setText(sMapAccountID);
  for (QLabel* l : findChildren<QLabel*>(QStringLiteral("laMapAccountType"))) l->setText(sMapAccountType);
  for (QGroupBox* g : findChildren<QGroupBox*>(QStringLiteral("grAccountMapping")))
    g->setTitle(AccountMappingTitle(g->property("accountLabel").toString()));
  if (FSession) ShowTransactionCount();
  ApplyMnemonics(this, menuBar());
  FitSideColumns();
}
