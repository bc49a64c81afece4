// What the window keeps between sessions: its geometry, the values of its controls, the
// mapping tables and the side columns' widths.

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

void TfmMain::ReadGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  QList<QRect> screens;
  for (const QScreen* sc : QGuiApplication::screens()) screens.append(sc->availableGeometry());
  const TWindowPlace place = TWindowSettings::ReadPlace(AppStorage(), available, DesignedSize(available), screens);
  resize(place.Frame.size());
  move(place.Frame.topLeft());
  if (place.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
  if (place.InputWidth > 0 && place.OutputWidth > 0) {
    // The widths the user gave the side columns come back once the window has its width.
    FRestoredSideWidths = {place.InputWidth, place.OutputWidth};
    FUserMovedSplit = true;
  }
  FStoredMappingHeights = place.MappingSizes;
  if (!place.MappingSizes.isEmpty()) FMappingSplit->setSizes(place.MappingSizes);
  // The heights the mapping page shows become the ones to keep once it has been laid out.
  FMappingSplit->installEventFilter(this);
}

void TfmMain::WriteSettings() {
  OptionsFromControls();
  // A window placed by the user comes back there; a maximized one keeps its normal size.
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : frameGeometry();
  TWindowClosing place;
  place.Left = normal.x();
  place.Top = normal.y();
  place.Width = isMaximized() ? normalGeometry().width() : width();
  place.Height = isMaximized() ? normalGeometry().height() : height();
  place.Maximized = isMaximized();
  if (FUserMovedSplit) {
    const QList<int> columns = FMainSplit->sizes();
    // Widths still waiting for the window to show are kept as they were read.
    place.InputWidth = FRestoredSideWidths.isEmpty() ? columns.value(0) : FRestoredSideWidths.value(0);
    place.OutputWidth = FRestoredSideWidths.isEmpty() ? columns.value(2) : FRestoredSideWidths.value(1);
  }
  // A mapping page never laid out has no heights of its own: the stored ones stay.
  if (FMappingHeightsShown) {
    const QList<int> heights = FMappingSplit->sizes();
    place.PayeeHeight = heights.value(0);
    place.CategoryHeight = heights.value(2);
  } else if (!FStoredMappingHeights.isEmpty()) {
    place.PayeeHeight = FStoredMappingHeights.value(0);
    place.CategoryHeight = FStoredMappingHeights.value(2);
  } else {
    // Nothing stored yet: the heights the tables are designed with.
    place.PayeeHeight = PayeeMapping->sizeHint().height();
    place.CategoryHeight = CategoryMapping->sizeHint().height();
  }
  auto items = [](const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) list.append(box->itemText(i));
    return list;
  };
  const QStringList ids = items(edINTUBID);
  FValues.BankIDList = items(BankID);
  FValues.BranchIDList = items(BranchID);
  TWindowSettings::WriteAtClose(AppStorage(), *FSession, place, FValues, ids);
}

void TfmMain::WriteChangedSettings() {
  if (!FSettingsLive || FSyncing || FQuiet || Busy()) return;
  OptionsFromControls();
  TWindowSettings::WriteChanged(AppStorage(), *FSession);
}

void TfmMain::OptionsFromControls() {
  TMainOptions& o = FSession->Options;
  o.ProfileName = cbProfiles->currentIndex() <= 0 ? QString() : cbProfiles->currentText();
  o.InputDateFormat = cbInputDateFormat->currentText();
  o.Year = edYear->value();
  o.PDFLibrary = PDFLibrary->currentIndex();
  o.PDFPassword = PDFPassword->text();
  o.InputEncoding = InputEncoding->currentText();
  o.CreditCardSwitch = rbChargesPositive->isChecked() ? 1 : 0;
  o.NoBodyDetection = ckNoBodyDetection->isChecked();
  o.SwitchPayeeMemo = SwitchPayeeMemo->isChecked();
  o.AllowEmptyName = AllowEmptyName->isChecked();
  o.DuplicateMemoPayee = DuplicateMemoPayee->isChecked();
  o.ShowDates = ShowDates->currentText();
  o.DecimalAmounts = edDecimalAmounts->value();
  o.DecimalShares = edDecimalShares->value();
  o.INTUBID = Trim(edINTUBID->currentText());
  o.INTUBIDSupports = edINTUBID->toolTip();
  o.Currency = edOFXCurrency->currentData().toString();
  o.ForceCurrency = ForceCurrency->isChecked();
  o.Balance = OFXBalance->text();
  o.BankID = BankID->currentText();
  o.BranchID = BranchID->currentText();
  o.OutputEncoding = cbOFXOutputEncoding->currentText();
  o.DeterministicReference = ckDeterministicReference->isChecked();
  o.RegenerateReferences = OFXRegenerateReferences->isChecked();
  o.DecimalComma = rbOutComma->isChecked();
  o.OpenAfterSave = OpenAfterSave->isChecked();
  o.OutputCSVDateFormat = edOutputCSVDateFormat->text();
  FSession->FileName = Trim(edFileName->text());
  ReadMappingTables();
}

void TfmMain::ControlsFromOptions() {
  const bool syncing = FSyncing;
  FSyncing = true;
  const QSignalBlocker blocks[] = {QSignalBlocker(cbProfiles),     QSignalBlocker(cbInputDateFormat),
                                   QSignalBlocker(edYear),         QSignalBlocker(InputEncoding),
                                   QSignalBlocker(ShowDates),      QSignalBlocker(edDecimalAmounts),
                                   QSignalBlocker(edDecimalShares)};
  const TMainOptions& o = FSession->Options;
  cbProfiles->setCurrentIndex(o.ProfileName.isEmpty() ? 0 : std::max(0, cbProfiles->findText(o.ProfileName)));
  SelectText(cbInputDateFormat, o.InputDateFormat);
  edYear->setValue(o.Year);
  PDFLibrary->setCurrentIndex(std::max(0, o.PDFLibrary));
  PDFPassword->setText(o.PDFPassword);
  SelectText(InputEncoding, o.InputEncoding);
  (o.CreditCardSwitch == 1 ? rbChargesPositive : rbChargesNegative)->setChecked(true);
  ckNoBodyDetection->setChecked(o.NoBodyDetection);
  SwitchPayeeMemo->setChecked(o.SwitchPayeeMemo);
  AllowEmptyName->setChecked(o.AllowEmptyName);
  DuplicateMemoPayee->setChecked(o.DuplicateMemoPayee);
  SelectText(ShowDates, o.ShowDates);
  edDecimalAmounts->setValue(o.DecimalAmounts);
  edDecimalShares->setValue(o.DecimalShares);
  edINTUBID->setCurrentText(o.INTUBID);
  edINTUBID->setToolTip(o.INTUBIDSupports);
  const int currency = edOFXCurrency->findData(o.Currency);
  edOFXCurrency->setCurrentIndex(currency);
  ForceCurrency->setChecked(o.ForceCurrency);
  OFXBalance->setText(o.Balance);
  BankID->setCurrentText(o.BankID);
  BranchID->setCurrentText(o.BranchID);
  SelectText(cbOFXOutputEncoding, o.OutputEncoding);
  ckDeterministicReference->setChecked(o.DeterministicReference);
  OFXRegenerateReferences->setChecked(o.RegenerateReferences);
  (o.DecimalComma ? rbOutComma : rbOutDot)->setChecked(true);
  OpenAfterSave->setChecked(o.OpenAfterSave);
  FillMappingTables();
  FSyncing = syncing;
}
