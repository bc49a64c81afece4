#include "app/update/selfupdater.h"

#include "app/dialogs/uiutils.h"
#include "app/services/businessmodel.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "app/update/fmselfupdate.h"
#include "app/update/myunzip.h"
#include "app/update/setupticket.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/textutil.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

#ifdef Q_OS_WIN
constexpr const char* kExecutableSuffix = ".exe";
#else
constexpr const char* kExecutableSuffix = "";
#endif

THttpOptions UpdateHttpOptions(const THttpOptions& base) {
  THttpOptions o = base;
  o.HttpsOnly = true;
  return o;
}

// The folder is written to for real: permission bits do not tell about read-only mounts.
bool FolderWritable(const QString& folder) {
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tallyvane-write-test-XXXXXX")));
  return probe.open();
}

// dest without its extension + "_previous" + the executable suffix.
QString PreviousName(const QString& dest) {
  const QFileInfo info(dest);
  const QString suffix = QString::fromLatin1(kExecutableSuffix);
  QString base = info.fileName();
  if (!suffix.isEmpty() && base.endsWith(suffix, Qt::CaseInsensitive)) base.chop(suffix.size());
  return info.dir().filePath(base + QStringLiteral("_previous") + suffix);
}

// Writes each source beside its dest and puts them all in place only when every one was
// written, so a failure leaves the installed files as they were: the program and its modules
// never come from two versions.
bool WriteAllBeside(const std::vector<std::pair<QString, QString>>& files, QString& why) {
  std::vector<std::unique_ptr<QSaveFile>> outs;
  auto cancelAll = [&] {
    for (const auto& out : outs) out->cancelWriting();
    return false;
  };
  for (const auto& [source, dest] : files) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
      why = QStringLiteral("Cannot read %1: %2").arg(source, in.errorString());
      return cancelAll();
    }
    // QSaveFile writes to a new file of an unpredictable name in dest's folder and renames it
    // over dest only when committed.
    auto out = std::make_unique<QSaveFile>(dest);
    if (!out->open(QIODevice::WriteOnly)) {
      why = QStringLiteral("Cannot write %1: %2").arg(dest, out->errorString());
      return cancelAll();
    }
    char buffer[64 * 1024];
    for (;;) {
      const qint64 n = in.read(buffer, sizeof buffer);
      if (n < 0 || (n > 0 && out->write(buffer, n) != n)) {
        out->cancelWriting();
        why = QStringLiteral("Cannot copy %1 to %2").arg(source, dest);
        return cancelAll();
      }
      if (n == 0) break;
    }
    out->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                        QFileDevice::ExeOther);
    outs.push_back(std::move(out));
  }
  // The modules first and the program last: a program in place always finds its own modules.
  for (std::size_t i = 0; i < outs.size(); ++i) {
    if (!outs[i]->commit()) {
      why = QStringLiteral("Cannot put the new program in place of %1: %2").arg(files[i].second, outs[i]->errorString());
      for (std::size_t j = i + 1; j < outs.size(); ++j) outs[j]->cancelWriting();
      return false;
    }
  }
  return true;
}

// The process clock's time in UTC, as milliseconds since 1970.
std::int64_t NowUtcMs() {
  constexpr double kUnixEpoch = 25569.0;  // 1970-01-01 as a day number
  constexpr double kMsPerDay = 86400000.0;
  const TDateTime local = Now();
  const TDateTime utc = local - CurrentClock().UtcOffsetMinutes(local) / 1440.0;
  return std::llround((utc - kUnixEpoch) * kMsPerDay);
}

// A program is always started by its absolute path: a bare name would be looked up on PATH.
bool StartDetached(const QString& program, const QStringList& arguments) {
  const QFileInfo info(program);
  return QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath());
}

}  // namespace

QString sUpdateUpToDate = QStringLiteral("The application is up to date");
QString sUpdatesNotAvailable = QStringLiteral("Updates are not available at this moment");
QString sUpdateServerUnreachable = QStringLiteral("The update server could not be reached");
QString sUpdateNotVerified = QStringLiteral("The update could not be verified");

QStringList SetupParameters(const QString& runningProgram) {
  return {QStringLiteral("setup"), runningProgram};
}

TUpdateEnvironment DefaultUpdateEnvironment() {
  TUpdateEnvironment env;
  env.PublicKey = QByteArray::fromHex(QByteArray(kUpdatePublicKey));
  env.Http.ConnectTimeoutMs = kUpdateConnectTimeoutMs;
  env.Http.ReadTimeoutMs = kUpdateReadTimeoutMs;
  env.Settings = &AppStorage();
  env.Start = StartDetached;
  // Closing the windows first lets the main window keep its settings, as a user's close does.
  env.Terminate = [] {
    QTimer::singleShot(0, qApp, [] {
      QApplication::closeAllWindows();
      QCoreApplication::quit();
    });
  };
  env.Offer = [](const TUpdateOffer& offer) {
    return TfmSelfUpdate::ShowUpdate(offer.Version, offer.Description, offer.Proceed, offer.ProductURL,
                                     offer.ProductURL, false, QApplication::activeWindow());
  };
  env.AskToCheck = [](TUpdateSettings& settings) {
    return TfmUpdateCheck::CheckForUpdate(settings, QApplication::activeWindow());
  };
  return env;
}

TSelfUpdater::TSelfUpdater(TUpdateEnvironment environment) : FEnv(std::move(environment)) {}

int TSelfUpdater::ProgressPosition(std::int64_t workCount, std::int64_t contentLength) {
  if (contentLength > 0 && contentLength >= workCount)
    return static_cast<int>(
        std::llround(static_cast<double>(workCount) * 100.0 / static_cast<double>(contentLength)));
  return 100;
}

std::uint16_t TSelfUpdater::DoUpdate(const QString& Version, const QString& VersionURL,
                                     const QString& SetupURL, const QStringList& SpecialParams,
                                     const QString& SetupName, const QString& ProductURL) {
  FLastError.clear();
  FCheckFailure = TCheckFailure::None;
  FSetupName = SetupName;
  FSetupURL = SetupURL;
  FParameters = SpecialParams;

  THttpOptions o = UpdateHttpOptions(FEnv.Http);
  o.MaxBodyBytes = kMaxDescriptorBytes;
  o.TotalTimeoutMs = FEnv.DescriptorTotalTimeoutMs;
  o.Progress = nullptr;
  o.Cancel = nullptr;
  const THttpResult reply = THttpClient(o).Get(QUrl(VersionURL));
  if (!reply.Ok()) {
    FLastError = reply.ErrorText;
    FCheckFailure = TCheckFailure::Unreachable;
    return kLaterOrNoDescriptor;
  }
  const QString sequenceKey = QString::fromUtf16(kUpdateSequenceKey);
  TDescriptorFreshness freshness;
  freshness.NowUtcMs = NowUtcMs();
  if (FEnv.Settings) freshness.LastSequence = FEnv.Settings->ReadString(sequenceKey, QString()).toULongLong();
  if (!ParseSignedDescriptor(reply.Body, FEnv.PublicKey, freshness, FDescriptor, FLastError)) {
    FCheckFailure = TCheckFailure::Unverified;
    return kLaterOrNoDescriptor;
  }
  if (FEnv.Settings && FDescriptor.Sequence > freshness.LastSequence)
    FEnv.Settings->WriteString(sequenceKey, QString::number(FDescriptor.Sequence));
  if (!IsNewerVersion(FDescriptor.Version, Version)) return kUpToDate;

  TUpdateOffer offer;
  offer.Version = FDescriptor.Version;
  offer.Description = FDescriptor.Description;
  offer.ProductURL = ProductURL;
  offer.Proceed = [this](TUpdateProgressProc p, TUpdateCancelProc c, TUpdateFailureProc f) {
    return Proceed(std::move(p), std::move(c), std::move(f));
  };
  const int result = FEnv.Offer ? FEnv.Offer(offer) : TfmSelfUpdate::kLater;
  if (result == TfmSelfUpdate::kStarted) return kStarted;
  if (result == TfmSelfUpdate::kFailure) return kFailed;
  return kLaterOrNoDescriptor;
}

bool TSelfUpdater::Proceed(TUpdateProgressProc aProgressProc, TUpdateCancelProc aCancelProc,
                           TUpdateFailureProc aFailureProc) {
  FProgressProc = std::move(aProgressProc);
  FCancelProc = std::move(aCancelProc);
  FFailureProc = std::move(aFailureProc);
  bool result = false;
  auto failed = [&](const QString& why) {
    FLastError = why;
    return false;
  };
  [&] {
    if (FDescriptor.ArchiveSha256.size() != 32)
      return failed(QStringLiteral("No verified update descriptor"));
    // A folder of this process's own (mode 0700, unpredictable name) holds the archive and
    // the program taken out of it.
    const QString base = FEnv.TempBase.isEmpty() ? TempFolder() : IncludeTrailingPathDelimiter(FEnv.TempBase);
    QTemporaryDir folder(base + QString::fromUtf16(kUpdateFolderPrefix) + QStringLiteral("XXXXXX"));
    if (!folder.isValid())
      return failed(QStringLiteral("Cannot make a folder for the download: ") + folder.errorString());
    const QString target = folder.filePath(QFileInfo(FSetupName).fileName());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      return failed(QStringLiteral("Cannot create %1: %2").arg(target, file.errorString()));

    THttpOptions o = UpdateHttpOptions(FEnv.Http);
    o.MaxBodyBytes = FDescriptor.ArchiveSize > 0 ? std::min(FDescriptor.ArchiveSize, kMaxUpdateArchiveBytes)
                                                 : kMaxUpdateArchiveBytes;
    o.TotalTimeoutMs = FEnv.ArchiveTotalTimeoutMs;
    o.Progress = [this](std::int64_t received, std::int64_t total) {
      if (FProgressProc) FProgressProc(ProgressPosition(received, total));
    };
    o.Cancel = [this] {
      if (FCancelProc && FCancelProc()) FDownloading = false;
      return !FDownloading;
    };
    FDownloading = true;
    const THttpResult reply = THttpClient(o).Get(QUrl(FSetupURL), &file);
    const bool completed = reply.Ok() && FDownloading;
    FDownloading = false;
    file.close();
    if (!completed) {
      file.remove();
      return failed(reply.Ok() ? QStringLiteral("The download was cancelled") : reply.ErrorText);
    }

    // Nothing is taken out of an archive that is not the one the descriptor names.
    if (!file.open(QIODevice::ReadOnly)) return failed(QStringLiteral("Cannot read the downloaded update"));
    QCryptographicHash sha(QCryptographicHash::Sha256);
    sha.addData(&file);
    file.close();
    if (sha.result() != FDescriptor.ArchiveSha256) {
      file.remove();
      return failed(QStringLiteral("The downloaded update does not match its published checksum"));
    }
    QString why;
    const QString extracted = ExtractSetupFromZip(target, folder.path(), kMaxSetupProgramBytes, &why);
    // The new program runs its setup stage with its own modules beside it, and puts them in
    // place with itself.
    const bool modules = !extracted.isEmpty() && ExtractModulesFromZip(target, folder.path(), kMaxSetupProgramBytes, &why);
    file.remove();
    if (extracted.isEmpty()) return failed(why);
    if (!modules) {
      QFile::remove(extracted);
      return failed(why);
    }
    const QString program = QFileInfo(extracted).absoluteFilePath();
    // The setup stage of the new program replaces only the program this ticket names.
    if (FParameters.size() != 2) return failed(QStringLiteral("No program to update was named"));
    if (!TSetupTicket::Write(folder.path(), program, FParameters[1], why)) return failed(why);
    if (!FEnv.Start || !FEnv.Start(program, FParameters))
      return failed(QStringLiteral("Cannot start the new version: ") + program);
    // The new program runs from the folder; it removes its own copy when it is done.
    folder.setAutoRemove(false);
    if (FEnv.Terminate) FEnv.Terminate();
    result = true;
    return true;
  }();
  if (FFailureProc) FFailureProc();
  return result;
}

bool TSelfUpdater::CopyMe(const QString& source, const QString& dest, QString* error, int delayMs) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QFileInfo destInfo(dest);
  if (!QFileInfo(source).isFile()) return fail(QStringLiteral("The new program %1 is not there").arg(source));
  if (!destInfo.isFile()) return fail(QStringLiteral("There is no program at %1 to update").arg(dest));
  if (QFileInfo(source).canonicalFilePath() == destInfo.canonicalFilePath())
    return fail(QStringLiteral("The program cannot replace itself"));
  const QString folder = destInfo.absolutePath();
  // An installation that belongs to the system's packages is theirs to update.
  if (!FolderWritable(folder))
    return fail(QStringLiteral("The program folder %1 cannot be written to, so the update was not installed. "
                               "An installation made by the system's packages is updated through them.")
                    .arg(QDir::toNativeSeparators(folder)));
  // The program's modules lie beside the new program and go beside the installed one.
  std::vector<std::pair<QString, QString>> files;
  const QDir sourceFolder = QFileInfo(source).absoluteDir();
  for (const QString& name : ProgramModuleNames()) {
    const QString module = sourceFolder.filePath(name);
    if (!QFileInfo(module).isFile() || QFileInfo(module).isSymLink())
      return fail(QStringLiteral("The new program's module %1 is not there").arg(module));
    files.emplace_back(module, QDir(folder).filePath(name));
  }
  files.emplace_back(source, dest);
  QString why;
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (delayMs > 0) QThread::msleep(static_cast<unsigned long>(delayMs));
    const QString previous = PreviousName(dest);
    QFile::remove(previous);
    QFile::copy(dest, previous);  // a keepsake: its failure does not stop the update
    if (WriteAllBeside(files, why)) {
      if (error) error->clear();
      return true;
    }
  }
  return fail(why);
}

bool TSelfUpdater::StartMe(const QString& location, int delayMs,
                           const std::function<bool(const QString&, const QStringList&)>& start) {
  if (delayMs > 0) QThread::msleep(static_cast<unsigned long>(delayMs));
  const QFileInfo info(location);
  if (!info.isFile()) return false;
  const QString program = info.absoluteFilePath();
  return start ? start(program, {}) : StartDetached(program, {});
}

bool TSelfUpdater::CheckForUpdate(bool silent, bool atstart, const QString& AppName, const QString& Version,
                                  const QString& VersionURL, const QString& DownloadURL,
                                  const QString& SetupFileName, const QString& DownloadPage,
                                  TStorage& Storage) {
  const int today = static_cast<int>(Date());
  if (silent) {
    bool ok = false;
    const int last = Storage.ReadString(QStringLiteral("lastupdate"), QString()).toInt(&ok);
    const int days = ok ? today - last : 31;
    if (days <= 30) return false;
  }
  TUpdateSettings settings;
  settings.DoChecks = Storage.ReadBoolean(QStringLiteral("checkupdates"), true);
  settings.DoQuietly = Storage.ReadBoolean(QStringLiteral("checkupdatesquietly"), false);
  bool ask = false;
  bool check = false;
  if (!silent) {
    ask = true;
  } else if (atstart) {
    check = settings.DoQuietly;
  } else {
    ask = !settings.DoQuietly;
  }
  if (ask) {
    check = FEnv.AskToCheck && FEnv.AskToCheck(settings);
    Storage.WriteBoolean(QStringLiteral("checkupdates"), settings.DoChecks);
    Storage.WriteBoolean(QStringLiteral("checkupdatesquietly"), settings.DoQuietly);
  }
  Storage.WriteString(QStringLiteral("lastupdate"), IntToStr(today));
  Storage.Flush();
  if (!check) return false;
  (void)AppName;
  const std::uint16_t result = DoUpdate(Version, VersionURL, DownloadURL, SetupParameters(ProgramFileName()),
                                        SetupFileName, DownloadPage);
  if (!silent || ask) {
    const QString answer = UpdateCheckAnswer(result, *this);
    if (!answer.isEmpty()) ShowMessageBox(answer, MB_ICONINFORMATION | MB_OK);
  }
  return true;
}

QString UpdateCheckAnswer(std::uint16_t result, const TSelfUpdater& updater) {
  const QString reason =
      updater.LastError().isEmpty() ? QString() : QStringLiteral("\n\n") + updater.LastError();
  switch (result) {
    case TSelfUpdater::kUpToDate:
      return sUpdateUpToDate;
    case TSelfUpdater::kFailed:
      return sUpdatesNotAvailable + reason;
    case TSelfUpdater::kLaterOrNoDescriptor:
      if (updater.CheckFailure() == TSelfUpdater::TCheckFailure::Unreachable)
        return sUpdateServerUnreachable + reason;
      if (updater.CheckFailure() == TSelfUpdater::TCheckFailure::Unverified) return sUpdateNotVerified + reason;
      return QString();
    default:
      return QString();
  }
}

std::uint16_t RunUpdateCheck(bool silent, TUpdateEnvironment environment) {
  TSelfUpdater updater(std::move(environment));
  const TMyApp& app = MyApp();
  const std::uint16_t result =
      updater.DoUpdate(app.Version, app.VersionURL, app.DownloadURL, SetupParameters(ProgramFileName()),
                       app.SetupFileName, app.DownloadWebURL);
  if (!silent) {
    const QString answer = UpdateCheckAnswer(result, updater);
    if (!answer.isEmpty())
      ShowMessageBox(answer, (result == TSelfUpdater::kUpToDate ? MB_ICONINFORMATION : MB_ICONWARNING) | MB_OK);
  }
  return result;
}

void RunUpdateCheck(bool silent) { RunUpdateCheck(silent, DefaultUpdateEnvironment()); }

bool RunSetupStage(const QString& dest) {
  const QString source = ProgramFileName();
  if (const QString refusal = SetupStageRefusal(dest); !refusal.isEmpty()) {
    ShowMessageBox(refusal, MB_ICONWARNING | MB_OK);
    return false;
  }
  QString why;
  if (!TSelfUpdater::CopyMe(source, dest, &why)) {
    ShowMessageBox(why, MB_ICONWARNING | MB_OK);
    return false;
  }
  if (!TSelfUpdater::StartMe(dest)) return false;
  // The copy that ran this stage lies in the download folder of the old version.
  QFile::remove(QFileInfo(source).dir().filePath(QString::fromUtf16(kSetupTicketName)));
  for (const QString& name : ProgramModuleNames()) QFile::remove(QFileInfo(source).dir().filePath(name));
  QFile::remove(source);
  QDir().rmdir(QFileInfo(source).absolutePath());
  return true;
}
