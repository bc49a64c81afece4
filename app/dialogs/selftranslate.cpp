#include "app/dialogs/selftranslate.h"

#include "app/dialogs/translationtargets.h"
#include "app/dialogs/uiutils.h"
#include "platform/filedialog.h"
#include "platform/httpclient.h"
#include "platform/messagebox.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

QString sLanguageFileNotSaved =
    QStringLiteral("Could not save the language file. Please select another location");
QString sReceivedResponse = QStringLiteral("Received response:");
QString sUnableToSendFile = QStringLiteral("Unable to send the file. Please send us the file by email");
QString sSendLanguageFileQuestion =
    QStringLiteral("Would you like to send the language file to us to be included on the official release?");
QString sSaveLanguageFileTitle = QStringLiteral("Save the language file");
QString sNoTargetLanguage = QStringLiteral("Please choose the language of the translation first.");

namespace {

constexpr int kLanguageRole = Qt::UserRole + 1;
// The upload is one small file; a server that keeps it longer is not answering.
constexpr int kUploadTimeoutMs = 30000;

const TTranslationTarget kTargets[] = {
    {.Key = 32001, .Control = "."},
    {.Key = 32002, .Control = "rbCreateNewTranslation"},
    {.Key = 32003, .Control = "rbEditExistingTranslation"},
    {.Key = 32004, .Control = "laBasedOn"},
    {.Key = 32005, .Control = "laStep3"},
    {.Key = 32007, .Control = "btLoad"},
    {.Key = 32008, .Control = "listTranslation", .HeaderSection = 0},
    {.Key = 32009, .Control = "listTranslation", .HeaderSection = 1},
    {.Key = 32010, .Control = "btSave"},
    {.Key = 32011, .Message = &sLanguageFileNotSaved},
    {.Key = 32012, .Message = &sReceivedResponse},
    {.Key = 32013, .Message = &sUnableToSendFile},
    {.Key = 32014, .Message = &sSendLanguageFileQuestion},
    {.Key = 32015, .Message = &sSaveLanguageFileTitle},
    {.Key = 32016, .Message = &sNoTargetLanguage},
};

template <typename T>
T* Named(T* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

void FillLanguages(QComboBox* box, const std::vector<TLanguageChoice>& choices) {
  for (const TLanguageChoice& c : choices) box->addItem(c.Caption, c.Code);
}

void SelectLanguage(QComboBox* box, const QString& code) {
  const int i = box->findData(code);
  if (i >= 0) box->setCurrentIndex(i);
}

bool WriteLines(const QString& fileName, const QStringList& lines) {
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray data;
  for (const QString& line : lines) data += line.toUtf8() + "\r\n";
  return f.write(data) == data.size() && f.commit();
}

}  // namespace

std::span<const TTranslationTarget> SelfTranslateTranslationTargets() { return kTargets; }

TfmSelfTranslate::TfmSelfTranslate(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmSelfTranslate"));
  setWindowTitle(QStringLiteral("Translate yourself! (Thank you in advance!)"));
  resize(591, 421);
  rbCreateNewTranslation =
      Named(new QRadioButton(QStringLiteral("Create New Translation"), this), "rbCreateNewTranslation");
  rbEditExistingTranslation =
      Named(new QRadioButton(QStringLiteral("Edit Existing Translation"), this), "rbEditExistingTranslation");
  rbCreateNewTranslation->setChecked(true);
  cbLanguageLocale = Named(new QComboBox(this), "cbLanguageLocale");
  laBasedOn = Named(new QLabel(QStringLiteral("Based on:"), this), "laBasedOn");
  cbExistingLanguageLocale = Named(new QComboBox(this), "cbExistingLanguageLocale");
  btLoad = Named(new QPushButton(QStringLiteral("Load"), this), "btLoad");
  laStep3 = Named(new QLabel(QStringLiteral("Translation:"), this), "laStep3");
  listTranslation = Named(new QTableWidget(0, 2, this), "listTranslation");
  listTranslation->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Original")));
  listTranslation->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Translation")));
  listTranslation->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  listTranslation->verticalHeader()->hide();
  btSave = Named(new QPushButton(QStringLiteral("Save"), this), "btSave");

  auto* top = new QGridLayout;
  top->addWidget(rbCreateNewTranslation, 0, 0);
  top->addWidget(cbLanguageLocale, 0, 1);
  top->addWidget(rbEditExistingTranslation, 1, 0);
  top->addWidget(laBasedOn, 2, 0, Qt::AlignRight);
  top->addWidget(cbExistingLanguageLocale, 2, 1);
  top->addWidget(btLoad, 2, 2);
  top->setColumnStretch(1, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(btSave);
  auto* l = new QVBoxLayout(this);
  l->addLayout(top);
  l->addWidget(laStep3);
  l->addWidget(listTranslation, 1);
  l->addLayout(bottom);

  TOstrelTranslator& tr = Translator();
  FillLanguages(cbExistingLanguageLocale, AvailableLanguageChoices(tr));
  SelectLanguage(cbExistingLanguageLocale, tr.Language());
  FillLanguages(cbLanguageLocale, AllLanguageChoices(tr));
  SelectLanguage(cbLanguageLocale, tr.GetDefaultLanguage());

  connect(rbCreateNewTranslation, &QRadioButton::clicked, this, [this] { rbCreateNewTranslationClick(); });
  connect(rbEditExistingTranslation, &QRadioButton::clicked, this,
          [this] { rbEditExistingTranslationClick(); });
  connect(btLoad, &QPushButton::clicked, this, [this] { btLoadClick(); });
  connect(btSave, &QPushButton::clicked, this, [this] {
    if (btSaveClick()) accept();
  });
  connect(cbLanguageLocale, &QComboBox::currentIndexChanged, this,
          [this] { cbExistingLanguageLocaleChange(); });
  connect(cbExistingLanguageLocale, &QComboBox::currentIndexChanged, this,
          [this] { cbExistingLanguageLocaleChange(); });
  connect(listTranslation, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!FShowingGrid && item->column() == 1) listTranslationSetEditText(item->row(), item->text());
  });

  btLoadClick();
  Translator().Translate(this);
}

TfmSelfTranslate::~TfmSelfTranslate() { Translator().RemoveForm(this); }

void TfmSelfTranslate::Translate(std::uint32_t iKey, const QString& value) {
  ApplyTranslation(this, kTargets, iKey, value);
}

QString TfmSelfTranslate::GetSelectedLanguage(const QComboBox* cb) {
  return cb && cb->currentIndex() >= 0 ? cb->currentData().toString() : QString();
}

QString TfmSelfTranslate::GetExistingLanguage() const {
  return GetSelectedLanguage(cbExistingLanguageLocale);
}

QString TfmSelfTranslate::GetTargetLanguage() const {
  return GetSelectedLanguage(rbCreateNewTranslation->isChecked() ? cbLanguageLocale
                                                                 : cbExistingLanguageLocale);
}

void TfmSelfTranslate::ShowBasedOnControls(bool show) {
  laBasedOn->setVisible(show);
  cbLanguageLocale->setVisible(show);
}

void TfmSelfTranslate::btLoadClick() {
  const TOstrelTranslator& tr = Translator();
  const QString base = GetExistingLanguage();
  const QString target = GetTargetLanguage();
  QStringList baseLines, targetLines;
  const bool baseAvailable = !base.isEmpty() && tr.IsTranslationAvailable(base);
  const bool targetAvailable = !target.isEmpty() && tr.IsTranslationAvailable(target);
  if (baseAvailable) tr.GetLanguageFile(base, baseLines);
  if (targetAvailable) tr.GetLanguageFile(target, targetLines);
  FGrid.Load(baseLines, baseAvailable, targetLines, targetAvailable);
  ShowGrid();
}

void TfmSelfTranslate::ShowGrid() {
  FShowingGrid = true;
  const auto& rows = FGrid.Rows();
  listTranslation->clearSpans();
  listTranslation->setRowCount(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    const TTranslationGridRow& r = rows[std::size_t(i)];
    auto* left = new QTableWidgetItem(r.Section ? r.Line : r.Original);
    left->setFlags(left->flags() & ~Qt::ItemIsEditable);
    listTranslation->setItem(i, 0, left);
    auto* right = new QTableWidgetItem(r.Section ? QString() : r.Translation);
    if (r.Section) {
      right->setFlags(right->flags() & ~Qt::ItemIsEditable);
      listTranslation->setSpan(i, 0, 1, 2);
    }
    listTranslation->setItem(i, 1, right);
  }
  FShowingGrid = false;
}

void TfmSelfTranslate::cbExistingLanguageLocaleChange() {
  if (!FGrid.Dirty()) btLoadClick();
}

void TfmSelfTranslate::listTranslationSetEditText(int row, const QString& text) {
  FGrid.SetTranslation(std::size_t(row), text);
}

bool TfmSelfTranslate::btSaveClick() {
  const QString target = GetTargetLanguage();
  // Without a language the file would be named ".lng" and no translator would find it.
  if (!TOstrelTranslator::IsValidLanguageCode(target) || target == QLatin1String("default")) {
    ShowMessageBox(sNoTargetLanguage, MB_ICONWARNING);
    return false;
  }
  QString file = Translator().GetFileName(target, Translator().GetPathToWrite());
  bool saved = false;
  for (int pass = 0;; ++pass) {
    if (pass > 0 || file.isEmpty()) {
      TFileDialogOptions options;
      options.Title = sSaveLanguageFileTitle;
      options.Filter = QStringLiteral("*.lng|*.lng");
      options.FileName = file;
      options.DefaultExt = QStringLiteral("lng");
      options.OverwritePrompt = true;
      if (!FileDialogService().SaveFile(options, file)) break;
    }
    if (FGrid.Rows().empty()) continue;
    if (WriteLines(file, FGrid.Lines())) {
      saved = true;
      break;
    }
    ShowMessageBox(sLanguageFileNotSaved, MB_ICONERROR);
  }
  if (!saved) return false;
  FSavedFileName = file;
  if (QFileInfo(file).isFile() &&
      ShowMessageBox(sSendLanguageFileQuestion, MB_ICONQUESTION | MB_YESNO) == IDYES) {
    SendLanguageFile(target, file, AppName, AppVer, UrlHome);
  }
  return true;
}

QString TfmSelfTranslate::ShowSelfTranslate(const QString& aLanguage, const QString& AppInternalName,
                                            const QString& AppVersion, const QString& aUrlHome,
                                            QWidget* parent) {
  QString result = aLanguage;
  TfmSelfTranslate editor(parent);
  editor.UrlHome = aUrlHome;
  editor.AppName = AppInternalName;
  editor.AppVer = AppVersion;
  if (Translator().Language() == Translator().GetDefaultLanguage()) {
    editor.rbEditExistingTranslation->setChecked(true);
    editor.ShowBasedOnControls(false);
  }
  if (editor.exec() == QDialog::Accepted) result = editor.GetTargetLanguage();
  return result;
}

THttpOptions& TfmSelfTranslate::UploadOptions() {
  static THttpOptions options = [] {
    THttpOptions o;
    o.HttpsOnly = true;
    o.ConnectTimeoutMs = 10000;
    o.ReadTimeoutMs = 15000;
    o.TotalTimeoutMs = kUploadTimeoutMs;
    o.MaxBodyBytes = 64 * 1024;  // the server's answer is a short message
    return o;
  }();
  return options;
}

QString TfmSelfTranslate::UploadURL(const QString& aUrlHome) {
  QUrl home(aUrlHome.trimmed(), QUrl::StrictMode);
  if (!home.isValid() || home.scheme() != QLatin1String("https") || home.host().isEmpty()) return QString();
  // The home address names a folder: "https://host/app" and "https://host/app/" both give
  // "https://host/app/lib/translate.php".
  QString path = home.path();
  if (!path.endsWith(u'/')) home.setPath(path + u'/');
  home.setQuery(QString());
  home.setFragment(QString());
  return home.resolved(QUrl(QString::fromUtf16(kTranslationUploadPath))).toString();
}

bool TfmSelfTranslate::SendLanguageFile(const QString& aLanguage, const QString& aFileName,
                                        const QString& AppInternalName, const QString& AppVersion,
                                        const QString& aUrlHome) {
  const QString failure = sUnableToSendFile + u' ' + QString::fromUtf16(kSupportEmail) + u'.';
  const QString url = UploadURL(aUrlHome);
  QFile f(aFileName);
  // A language file is small; a large one is not what the maker asked for.
  constexpr qint64 kMaxUpload = 4 * 1024 * 1024;
  if (url.isEmpty() || f.size() > kMaxUpload || !f.open(QIODevice::ReadOnly)) {
    ShowMessageBox(failure, MB_ICONINFORMATION);
    return false;
  }
  std::vector<THttpFormPart> parts = {
      {QStringLiteral("type"), AppInternalName.toUtf8(), QString(), QByteArray()},
      {QStringLiteral("version"), AppVersion.toUtf8(), QString(), QByteArray()},
      {QStringLiteral("language"), aLanguage.toUtf8(), QString(), QByteArray()},
      {QStringLiteral("file"), f.read(kMaxUpload), QFileInfo(aFileName).fileName(),
       QByteArrayLiteral("text/plain; charset=utf-8")},
  };
  THttpClient client(UploadOptions());
  const THttpResult reply = client.PostMultipart(QUrl(url), parts);
  if (!reply.Ok()) {
    ShowMessageBox(failure, MB_ICONINFORMATION);
    return false;
  }
  ShowMessageBox(sReceivedResponse + u'\n' + QString::fromUtf8(reply.Body), MB_ICONINFORMATION);
  return true;
}
