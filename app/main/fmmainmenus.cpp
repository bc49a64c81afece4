// The window's menus: the menu bar, the review list's context menu, the language menu and
// the commands only a menu gives.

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

// Fills the window's menu bar and answers its commands, most of which hand the work to a dialog, a
// service or another method of the window. The language menu is thrown away and rebuilt each time
// it is about to open, while the list's context menu is built once and only has its texts
// refreshed on each request. The translator is the shared state: its current language decides the
// tick in the language menu, and the language commands change it. BuildMenu has to assign
// mnLanguage before calling mnLanguageClick, which does nothing without it.
void TfmMain::BuildMenu() {
  auto menu = [this](const char* title, const char* name) {
    QMenu* m = menuBar()->addMenu(QString::fromLatin1(title));
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  // Passing the window as context object ties each handler to its lifetime: Qt drops the
  // connection when the window is destroyed.
  auto item = [this](QMenu* m, const char* title, const char* name, auto handler) {
    QAction* a = m->addAction(QString::fromLatin1(title), this, handler);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  mnFile = menu("File", "mnFile");
  mnLoad = item(mnFile, "Load...", "mnLoad", [this] { btReadFileClick(); });
  mnLoad->setShortcut(QKeySequence::Open);
  mnSave = item(mnFile, "Save...", "mnSave", [this] { btSaveClick(); });
  mnSave->setShortcut(QKeySequence::Save);
  // The folder is read from the session at the click, so a later change of ProfilesFolder is
  // followed without rebuilding the menu.
  mnOpenMappingFolder = item(mnFile, "Open Mapping Folder", "mnOpenMappingFolder",
                             [this] { ExploreFolderOrShow(FSession->ProfilesFolder); });
  mnConvertIIF = item(mnFile, "Convert Excel with IIF layout to IIF format...", "mnConvertIIF",
                      [this] { mnConvertIIFClick(); });
  mnConvertIIF->setVisible(false);
  mnFile->addSeparator();
  mnExit = item(mnFile, "Exit", "mnExit", [this] { close(); });
  mnEdit = menu("Edit", "mnEdit");
  mnLanguage = menu("Language", "mnLanguage");
  connect(mnLanguage, &QMenu::aboutToShow, this, [this] { mnLanguageClick(); });
  // This first fill creates the entries before the menu is ever opened, so mnSubmitTranslation
  // points to a real action from the start.
  mnLanguageClick();
  mnHelp = menu("Help", "mnHelp");
  mnOnlineHelp = item(mnHelp, "Online Help", "mnOnlineHelp", [] { OpenAddressOrShow(MyApp().ManualURL); });
  mnOnlineHelp->setShortcut(QKeySequence::HelpContents);
  mnCheckForUpdates =
      item(mnHelp, "Check For Updates...", "mnCheckForUpdates", [this] { mnCheckForUpdatesClick(); });
  mnHelp->addSeparator();
  mnAbout = item(mnHelp, "About", "mnAbout", [this] { mnAboutClick(); });
}

void TfmMain::mnConvertIIFClick() {
  // A request made while the window is busy is dropped silently, before any dialog opens.
  if (Busy()) return;
  QStringList files;
  if (FileDialogService().OpenFiles(IIFOpenDialog(), files)) ConvertIIFFiles(files);
}

void TfmMain::mnAboutClick() {
  // fromUtf16 gets no length here, so kProductWebURL must end with a null character.
  TfmAbout::ShowForm(MyApp().Name, MyApp().Version, QString::fromUtf16(kProductWebURL), kProductFirstYear,
                     this);
}

void TfmMain::mnCheckForUpdatesClick() {
  // The update check is an optional hook; when it is unset the user gets a message instead of a
  // call into nothing.
  if (MenuServices().CheckForUpdates) {
    MenuServices().CheckForUpdates();
  } else {
    ShowMessageBox(sUpdatesNotInThisBuild, MB_ICONINFORMATION);
  }
}

QMenu* TfmMain::ListContextMenu() {
  // Created on first use and owned by lvImport, so later calls return the same menu.
  if (!FListMenu) {
    FListMenu = new QMenu(lvImport);
    FListMenu->setObjectName(QStringLiteral("ListContextMenu"));
    const std::pair<const char*, int> items[] = {
        {"ListCheck", 0}, {"ListUncheck", 1}, {"ListChangeSign", 2}};
    for (const auto& [name, tag] : items) {
      // The actions start without text because the loop below sets it on every call. The tag is
      // copied into the handler and tells SelectedCheckClick which command was chosen.
      QAction* a = FListMenu->addAction(QString(), this, [this, tag = tag] { SelectedCheckClick(tag); });
      a->setObjectName(QString::fromLatin1(name));
    }
  }
  // The same words as the selection bar, in the language in force.
  const QPushButton* buttons[] = {SelectedCheck, SelectedUncheck, SelectedChangeSign};
  const QList<QAction*> actions = FListMenu->actions();
  // Actions and buttons are paired by position, so both arrays and the count of 3 must change
  // together: index 2 gives ListChangeSign the text of SelectedChangeSign. The button's own
  // mnemonic is removed before ApplyMenuMnemonics handles the menu as a whole.
  for (int i = 0; i < 3; ++i) actions[i]->setText(StripMnemonic(buttons[i]->text()));
  ApplyMenuMnemonics(FListMenu);
  return FListMenu;
}

void TfmMain::mnLanguageClick() {
  if (!mnLanguage) return;
  // The fixed entries stay; the languages are made again from what is available now.
  mnLanguage->clear();
  QAction* edit = mnLanguage->addAction(sAddEditTranslation, this, [this] { mnAddEditTranslationClick(); });
  edit->setObjectName(QStringLiteral("mnAddEditTranslation"));
  // Clearing the menu deleted the previous action, so the member must be assigned anew on every
  // rebuild.
  mnSubmitTranslation =
      mnLanguage->addAction(sSubmitTranslation, this, [this] { Submitselectedtranslation1Click(); });
  mnSubmitTranslation->setObjectName(QStringLiteral("mnSubmitTranslation"));
  mnLanguage->addSeparator();
  const QString current = Translator().Language();
  // Without a translation for the user's locale the window shows its built-in English,
  // which is the English entry.
  const QString inUse = current == u"default" ? QStringLiteral("en") : current;
  for (const TLanguageChoice& c : AvailableLanguageChoices(Translator())) {
    // The code is captured by value because the handler outlives the loop's list of choices.
    QAction* a = mnLanguage->addAction(c.Caption, this, [this, code = c.Code] { LanguageItemClick(code); });
    a->setCheckable(true);
    // No action group keeps the ticks exclusive; this comparison does. With "default" in force
    // inUse is "en", so an entry coded "en" or "EN" is ticked. Clicking the ticked entry toggles
    // it off, but the rebuild at the next opening restores it.
    a->setChecked(c.Code.compare(inUse, Qt::CaseInsensitive) == 0);
    a->setStatusTip(c.Code);
  }
  ApplyMenuMnemonics(mnLanguage);
  // Submitting passes on the translation's file name, so the entry is enabled only when the
  // translation in use is of the file type.
  mnSubmitTranslation->setEnabled(Translator().GetTranslationType() == TTranlationLanguageFileType::tlftFile);
}

void TfmMain::LanguageItemClick(const QString& code) {
  // Compares with the translator's raw value, not the menu's "en" substitute. While that value is
  // "default", choosing "en" therefore still goes through and is stored as an explicit choice.
  if (code == Translator().Language()) return;
  Translator().SetLanguage(code);
  // The identity names the language the window speaks, as at start-up.
  MyApp().Language = Translator().Language();
  // Stores what the translator reports after the switch rather than the code that was clicked.
  AppStorage().WriteString(QStringLiteral("language"), Translator().Language());
}

void TfmMain::mnAddEditTranslationClick() {
  const QString language = TfmSelfTranslate::ShowSelfTranslate(
      Translator().Language(), MyApp().Name, MyApp().Version, QString::fromUtf16(kProductWebURL), this);
  // An empty result from the dialog leaves the current language as it is.
  if (!language.isEmpty()) Translator().SetLanguage(language);
}

void TfmMain::Submitselectedtranslation1Click() {
  TfmSelfTranslate::SendLanguageFile(Translator().Language(), Translator().GetFileName(), MyApp().Name,
                                     MyApp().Version, QString::fromUtf16(kProductWebURL));
}
