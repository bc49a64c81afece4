// The English language file is the texts the windows are built with, read off their
// translation targets; tools/make-en-lng.sh writes it through this test, which otherwise
// checks that the committed file has not drifted from the code. Switching languages from
// the menu then changes every one of those texts.
#include "app/dialogs/about.h"
#include "app/dialogs/converterfirstnotice.h"
#include "app/dialogs/csvmapper.h"
#include "app/dialogs/fidir.h"
#include "app/dialogs/mnemonics.h"
#include "app/dialogs/selftranslate.h"
#include "app/update/fmselfupdate.h"
#include "app/update/fmupdatecheck.h"
#include "app/main/fmmain.h"
#include "app/main/fmmaintranslation.h"
#include "app/main/maintexts.h"
#include "app/services/businessmodel.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "app/services/translator.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/app/main/windowfixture.h"
#include "tests/app/support/envscope.h"
#include "tests/support/qstringprinter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>
#include <map>

namespace {

const char* const kCredits[] = {"[credits]", "1=Tallyvane team", "2=translations@tallyvane.example"};

class EnglishFileTest : public WindowTest {
 protected:
  static QStringList Section(const char* name, const QStringList& lines) {
    return QStringList{u'[' + QLatin1String(name) + u']'} + lines;
  }
};

QStringList ReadEnglishResource() {
  QStringList lines;
  TOstrelTranslator(QStringLiteral("Tallyvane")).GetLanguageFile(QStringLiteral("en"), lines);
  return lines;
}

TEST_F(EnglishFileTest, TheEnglishFileIsTheTextsOfTheCode) {
  QStringList lines;
  for (const char* l : kCredits) lines.append(QString::fromLatin1(l));
  {
    auto w = Create();
    EXPECT_EQ(MissingTranslationControls(w.get(), MainWindowTranslationTargets()), QStringList());
    lines += QStringList{QString()} +
             Section("TfmMain", TranslationLines(w.get(), MainWindowTranslationTargets()));
  }
  {
    TfmSelfTranslate editor;
    EXPECT_EQ(MissingTranslationControls(&editor, SelfTranslateTranslationTargets()), QStringList());
    lines += QStringList{QString()} +
             Section("TfmSelfTranslate", TranslationLines(&editor, SelfTranslateTranslationTargets()));
  }
  {
    TfmSelfUpdate update;
    lines += QStringList{QString(), QStringLiteral("[TfmSelfUpdate]"), "31001=" + update.windowTitle(),
                         "31002=" + update.VersionFormat(), "31003=" + update.laDescription->text(),
                         "31004=" + update.btUpdate->text(), "31005=" + update.btLater->text()};
  }
  {
    TfmUpdateCheck check;
    lines += QStringList{QString(),
                         QStringLiteral("[TfmUpdateCheck]"),
                         "64001=" + check.windowTitle(),
                         "64002=" + check.laMessage->text(),
                         "64003=" + check.ckDoQuietly->text(),
                         "64004=" + check.ckDoChecks->text(),
                         "64005=" + check.btCheck->text(),
                         "64006=" + check.btClose->text()};
  }
  {
    TfmFiDir& lookup = TfmFiDir::Instance();
    const QTreeWidgetItem* header = lookup.ListView1->headerItem();
    lines += QStringList{QString(),
                         QStringLiteral("[TfmFiDir]"),
                         "17001=" + lookup.windowTitle(),
                         "17002=" + header->text(0),
                         "17003=" + header->text(1),
                         "17004=" + header->text(2),
                         "17005=" + lookup.btSelect->text(),
                         "17006=" + lookup.btClose->text(),
                         "17010=" + lookup.edSearch->placeholderText(),
                         "17011=" + lookup.laSearch->text(),
                         "17012=" + lookup.laNotListed->text(),
                         "17013=" + lookup.laBankID->text(),
                         "17014=" + lookup.laDefault->text(),
                         "17015=" + lookup.Button1->text(),
                         "17016=" + lookup.Button2->text()};
    TfmFiDir::FreeInstance();
  }
  const QByteArray target = qgetenv("TALLYVANE_WRITE_EN_LNG");
  if (!target.isEmpty()) {
    QFile f(QString::fromLocal8Bit(target));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((lines.join(QStringLiteral("\n")) + u'\n').toUtf8());
    return;
  }
  EXPECT_EQ(ReadEnglishResource(), lines) << "run tools/make-en-lng.sh after changing a text";
}

// A control counts as shown when nothing between it and its window is hidden; a page of a
// tab control counts when its tab is shown, current or not.
bool Shown(const QWidget* w) {
  const QWidget* window = w->window();
  for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
    if (auto* stack = qobject_cast<const QStackedWidget*>(p->parentWidget())) {
      if (auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget())) {
        if (!tabs->isTabVisible(tabs->indexOf(const_cast<QWidget*>(p)))) return false;
        continue;
      }
    }
    if (p->isHidden()) return false;
  }
  return true;
}

// Every text a user can read on a window, in the order of its controls: the captions of
// labels, buttons, check boxes, radio buttons and group boxes, tab titles, list and table
// column titles, placeholders of empty edit boxes, the window's caption, its menus and its
// status bar. Left out as data, the same in every language: choice-box entries (date
// orders, encodings, currencies), the source file's own column names, the account names on
// the mapping rows, the language names of the Language menu, and the About box's product
// name, address and copyright line.
struct TShownText {
  const QObject* Owner;
  int Part;
  QString Text;
};

std::vector<TShownText> CollectShown(QWidget* window) {
  static const QStringList kData = {"CSVView", "lbProduct", "www", "lbCopyright"};
  std::vector<TShownText> texts;
  auto add = [&](const QObject* owner, int part, const QString& text) {
    if (!text.trimmed().isEmpty()) texts.push_back({owner, part, text});
  };
  add(window, 0, window->windowTitle());
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!Shown(w) || kData.contains(w->objectName())) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      add(l, 0, l->text());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      add(b, 0, b->text());
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      // An account's own name is data; the row of the account without one is not.
      if (g->objectName() != "grAccountMapping" || g->property("accountLabel") == "Default") add(g, 0, g->title());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (e->text().isEmpty() && !qobject_cast<QComboBox*>(e->parentWidget())) add(e, 0, e->placeholderText());
    } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < t->count(); ++i) {
        if (t->isTabVisible(i)) add(t, i, t->tabText(i));
      }
    } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
      for (int i = 0; i < tree->columnCount(); ++i) add(tree, i, tree->headerItem()->text(i));
    } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
      for (int i = 0; i < table->columnCount(); ++i) {
        if (const QTableWidgetItem* h = table->horizontalHeaderItem(i)) add(table, i, h->text());
      }
    } else if (auto* bar = qobject_cast<QStatusBar*>(w)) {
      add(bar, 0, bar->currentMessage());
    }
  }
  if (auto* main = qobject_cast<QMainWindow*>(window)) {
    // A menu item by its menu and place: the Language menu makes its items anew each time.
    std::function<void(const QObject*, const QList<QAction*>&)> walk = [&](const QObject* menu,
                                                                          const QList<QAction*>& actions) {
      for (int i = 0; i < actions.size(); ++i) {
        QAction* a = actions[i];
        if (!a->isVisible() || a->isSeparator() || !a->statusTip().isEmpty()) continue;
        add(menu, i, a->text());
        if (a->menu()) walk(a->menu(), a->menu()->actions());
      }
    };
    walk(main->menuBar(), main->menuBar()->actions());
  }
  return texts;
}

using TShownTexts = std::map<std::pair<const QObject*, int>, QString>;

TShownTexts ShownTexts(QWidget* window) {
  TShownTexts m;
  for (const TShownText& t : CollectShown(window)) m[{t.Owner, t.Part}] = t.Text;
  return m;
}

// A dialog built anew after the choice is compared place by place.
std::vector<QString> DialogTexts(QWidget* dialog) {
  std::vector<QString> v;
  for (const TShownText& t : CollectShown(dialog)) v.push_back(t.Text);
  return v;
}

// Texts that read the same in German and stay so: the bank-identifier field's own name
// "INTU.BID:", "OK", the check mark over the list's first column, the About box's
// "Version " line and the translation editor's "Original" column (German uses both words
// as they are), and the caption of the windows, which is the product's name and version.
bool SameInGerman(const QString& text) {
  return text == "INTU.BID:" || text == "OK" || text == QString(QChar(0x2714)) || text == "Version" ||
         text.startsWith("Version ") || text == "Original" || text == MyApp().Caption();
}

void ExpectEveryTextTranslated(const TShownTexts& english, const TShownTexts& german, const char* window) {
  int compared = 0;
  for (const auto& [where, text] : english) {
    const auto found = german.find(where);
    if (found == german.end()) {
      ADD_FAILURE() << window << ": \"" << text.toStdString() << "\" is no longer shown";
      continue;
    }
    ++compared;
    EXPECT_TRUE(found->second != text || SameInGerman(text))
        << window << ": \"" << text.toStdString() << "\" is still English";
  }
  EXPECT_GT(compared, 10) << window;
}

TEST_F(EnglishFileTest, ChoosingALanguageFromTheMenuChangesEveryText) {
  // Two statements, one of an account without name or id, so the account mapping rows and
  // the status bar show, and a selected row, so the selection bar shows.
  auto w = Create();
  fakeDialogs.OpenAnswers.push_back(QStringList{Data("bank_medium.ofx"), Data("first.csv")});
  w->btReadFileClick();
  ASSERT_GT(w->lvImport->topLevelItemCount(), 0);
  w->lvImport->topLevelItem(0)->setSelected(true);
  ASSERT_NE(w->AccountMappingLabel, nullptr);
  QStringList rowTitles;
  for (QGroupBox* g : w->findChildren<QGroupBox*>("grAccountMapping")) rowTitles.append(g->title());
  ASSERT_TRUE(rowTitles.contains("Default")) << rowTitles.join(u',').toStdString();
  const auto targets = MainWindowTranslationTargets();
  auto texts = [&] {
    std::vector<QString> t;
    for (const TTranslationTarget& target : targets) t.push_back(ReadTranslationTarget(w.get(), target));
    return t;
  };
  const std::vector<QString> english = texts();
  const TShownTexts shownEnglish = ShownTexts(w.get());
  TfmFiDir& lookup = TfmFiDir::Instance();
  const TShownTexts lookupEnglish = ShownTexts(&lookup);
  const QStringList csv = {"Date,Description,Amount", "01/02/2025,COFFEE,-3.50"};
  auto dialogTexts = [&] {
    std::vector<std::vector<QString>> all;
    TCSVConfig conf;
    QString name = "Bank";
    auto mapper = TfmCSVMapper::Create(csv, conf, name);
    mapper->edProfile->clear();  // its placeholder shows
    all.push_back(DialogTexts(mapper.get()));
    auto notice = TConverterFirstNotice::Create(nullptr);
    all.push_back(DialogTexts(notice.get()));
    auto about = TfmAbout::CreateForm("Tallyvane", "1.0", "https://example.com", 2020);
    all.push_back(DialogTexts(about.get()));
    TfmSelfTranslate editor;
    all.push_back(DialogTexts(&editor));
    return all;
  };
  const auto dialogsEnglish = dialogTexts();
  const QStringList noticeEnglish = TConverterFirstNotice::NoticeText().split(u'\n');

  w->mnLanguageClick();
  QAction* german = nullptr;
  for (QAction* a : w->mnLanguage->actions()) {
    if (a->statusTip() == "de") german = a;
  }
  ASSERT_NE(german, nullptr);
  german->trigger();
  EXPECT_EQ(Translator().Language(), "de");
  EXPECT_EQ(AppStorage().ReadString(QStringLiteral("language"), QString()), "de");
  const std::vector<QString> translated = texts();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // "auto" (the profile box's first entry) is German too.
    if (translated[i] == english[i] && targets[i].Key != 10421 && !SameInGerman(english[i]))
      ADD_FAILURE() << "key " << targets[i].Key << " stayed " << english[i].toStdString();
  }
  EXPECT_EQ(StripMnemonic(w->btReadFile->text()), "Durchsuchen");
  // The list is filled again in the new language, which ends the selection.
  w->lvImport->topLevelItem(0)->setSelected(true);
  ExpectEveryTextTranslated(shownEnglish, ShownTexts(w.get()), "main window");
  ExpectEveryTextTranslated(lookupEnglish, ShownTexts(&lookup), "bank-ID lookup");
  const auto dialogsGerman = dialogTexts();
  const char* const dialogNames[] = {"CSV mapping dialog", "first-run notice", "About box",
                                     "translation editor"};
  for (std::size_t d = 0; d < dialogsEnglish.size(); ++d) {
    ASSERT_EQ(dialogsGerman[d].size(), dialogsEnglish[d].size()) << dialogNames[d];
    for (std::size_t i = 0; i < dialogsEnglish[d].size(); ++i) {
      const QString& text = dialogsEnglish[d][i];
      EXPECT_TRUE(dialogsGerman[d][i] != text || SameInGerman(text))
          << dialogNames[d] << ": \"" << text.toStdString() << "\" is still English";
    }
  }

  // Each line of the first-run notice, not only the notice as a whole.
  const QStringList noticeGerman = TConverterFirstNotice::NoticeText().split(u'\n');
  ASSERT_EQ(noticeGerman.size(), noticeEnglish.size());
  for (qsizetype i = 0; i < noticeEnglish.size(); ++i)
    EXPECT_NE(noticeGerman[i], noticeEnglish[i]) << noticeEnglish[i].toStdString();

  w->mnLanguageClick();
  QStringList checkedCodes;
  for (QAction* a : w->mnLanguage->actions()) {
    if (a->isChecked()) checkedCodes.append(a->statusTip() + u':' + a->text());
  }
  EXPECT_EQ(checkedCodes.size(), 1) << checkedCodes.join(u',').toStdString();
  Translator().SetLanguage(QStringLiteral("en"));
  EXPECT_EQ(texts(), english);
  // The process-wide texts go back to those of the code for the tests that follow.
  for (std::size_t i = 0; i < targets.size(); ++i)
    ApplyTranslation(w.get(), targets.subspan(i, 1), targets[i].Key, english[i]);
  TfmFiDir::FreeInstance();
}

TEST(MessageTexts, TheFileNameGoesWhereTheTranslationPutsIt) {
  const QString overwrite = sFileExistsOverwrite, created = sFileCreated;
  struct Case {
    const char* format;
    const char* name;
    const char* expected;
  } cases[] = {
      {"File %s exists. Overwrite?", "/tmp/a.iif", "File /tmp/a.iif exists. Overwrite?"},
      {"Die Datei %s ist bereits vorhanden. Überschreiben?", "a.iif",
       "Die Datei a.iif ist bereits vorhanden. Überschreiben?"},
      // A name that holds the placeholder itself is put in once and left as it is.
      {"%s wurde erstellt.", "100%s.iif", "100%s.iif wurde erstellt."},
      // A translation that lost the placeholder still names the file.
      {"Überschreiben?", "a.iif", "Überschreiben? a.iif"},
  };
  for (const Case& c : cases) {
    sFileExistsOverwrite = QString::fromUtf8(c.format);
    sFileCreated = QString::fromUtf8(c.format);
    EXPECT_EQ(FileExistsOverwriteText(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected));
    EXPECT_EQ(FileCreatedText(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected));
  }
  sFileExistsOverwrite = overwrite;
  sFileCreated = created;
}

}  // namespace
