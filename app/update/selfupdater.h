#pragma once
// The self-updater. The check fetches the signed update descriptor over HTTPS, checks its
// signature against the program's built-in key and offers a version that is newer by number.
// Accepted, the archive is downloaded into a folder private to this process, its SHA-256 is
// checked against the descriptor before anything is taken out of it, the new program is
// extracted beside it with a ticket naming the running program, and started in setup mode
// with that program's path. The setup stage, run by the new program, checks the ticket, puts
// itself in place of the old program and starts it.

#include "app/update/fmupdatecheck.h"
#include "app/update/selfupdatetypes.h"
#include "app/update/setupticket.h"
#include "app/update/updatedescriptor.h"
#include "platform/httpclient.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class TStorage;

// The largest update archive and program file accepted.
inline constexpr std::int64_t kMaxUpdateArchiveBytes = 512LL * 1024 * 1024;
inline constexpr std::int64_t kMaxSetupProgramBytes = 512LL * 1024 * 1024;
// Silence allowed while the descriptor or the archive comes in.
inline constexpr int kUpdateReadTimeoutMs = 15000;
inline constexpr int kUpdateConnectTimeoutMs = 15000;
// The descriptor is small: it has this long as a whole.
inline constexpr int kDescriptorTotalTimeoutMs = 30000;
// The archive as a whole: a server that sends a byte now and then never stalls long enough
// for the read time-out, so the download also ends after this long.
inline constexpr int kArchiveTotalTimeoutMs = 30 * 60 * 1000;
// The settings key of the highest descriptor sequence accepted.
inline constexpr const char16_t* kUpdateSequenceKey = u"updatesequence";

struct TUpdateOffer {
  QString Version;
  QString Description;
  QString ProductURL;
  TUpdateProceedProc Proceed;
};

// What the updater takes from its surroundings; tests replace parts of it.
struct TUpdateEnvironment {
  QByteArray PublicKey;    // the Ed25519 key the descriptor must be signed with
  THttpOptions Http;       // time-outs and trusted certificates; HTTPS is always required
  QString TempBase;        // where the private download folder is made; the temporary folder when empty
  int DescriptorTotalTimeoutMs = kDescriptorTotalTimeoutMs;
  int ArchiveTotalTimeoutMs = kArchiveTotalTimeoutMs;
  // Keeps the highest descriptor sequence accepted (kUpdateSequenceKey); none: nothing is kept.
  TStorage* Settings = nullptr;
  // Starts a program with arguments, detached; true when it started.
  std::function<bool(const QString& program, const QStringList& arguments)> Start;
  // Asks the application to end once the new version runs.
  std::function<void()> Terminate;
  // Shows the offer and returns the dialog's modal result (1 started, 2 later, 3 failure).
  std::function<int(const TUpdateOffer& offer)> Offer;
  // Asks whether to check now, and how to check in future; true for Check.
  std::function<bool(TUpdateSettings& settings)> AskToCheck;
};

// The program's own: the built-in key, the "Auto Update" dialog, detached start, quit.
TUpdateEnvironment DefaultUpdateEnvironment();

class TSelfUpdater {
 public:
  // Results of DoUpdate.
  static constexpr std::uint16_t kUpToDate = 0;
  static constexpr std::uint16_t kStarted = 1;
  static constexpr std::uint16_t kFailed = 2;
  static constexpr std::uint16_t kLaterOrNoDescriptor = 3;

  explicit TSelfUpdater(TUpdateEnvironment environment = DefaultUpdateEnvironment());

  // The whole check; see the results above.
  std::uint16_t DoUpdate(const QString& Version, const QString& VersionURL, const QString& SetupURL,
                         const QStringList& SpecialParams, const QString& SetupName,
                         const QString& ProductURL);
  // The download and installation behind the dialog's "Update Now".
  bool Proceed(TUpdateProgressProc aProgressProc, TUpdateCancelProc aCancelProc,
               TUpdateFailureProc aFailureProc);
  // The periodic check: when silent, only after more than 30 days since the last one
  // ("lastupdate" in storage); asks first unless it runs quietly at start. Returns true when a
  // check was made. The program does not call it.
  bool CheckForUpdate(bool silent, bool atstart, const QString& AppName, const QString& Version,
                      const QString& VersionURL, const QString& DownloadURL, const QString& SetupFileName,
                      const QString& DownloadPage, TStorage& Storage);
  // The progress of a transfer as the dialog shows it: percent of the length, or 100 when the
  // server announced none.
  static int ProgressPosition(std::int64_t workCount, std::int64_t contentLength);

  // Why the last check or installation failed; empty when it did not.
  const QString& LastError() const { return FLastError; }
  // Why a check gave kLaterOrNoDescriptor: the descriptor did not come, or it came and
  // failed its signature or its form; None when the user chose Later.
  enum class TCheckFailure { None, Unreachable, Unverified };
  TCheckFailure CheckFailure() const { return FCheckFailure; }
  const TUpdateDescriptor& Descriptor() const { return FDescriptor; }

  // The setup stage: puts source in place of dest (written beside it and renamed over it,
  // the old file kept as its name + "_previous"), and the program's modules that lie beside
  // source in place of those beside dest, all or none; up to four attempts delayMs apart. A folder
  // that cannot be written is not retried: the reason is in error.
  static bool CopyMe(const QString& source, const QString& dest, QString* error = nullptr,
                     int delayMs = 1000);
  // Starts location after delayMs; false when it is not there or does not start.
  static bool StartMe(const QString& location, int delayMs = 500,
                      const std::function<bool(const QString&, const QStringList&)>& start = {});

 private:
  TUpdateEnvironment FEnv;
  std::int32_t FStatus = 0;
  QString FSetupName;
  QString FSetupURL;
  QStringList FParameters;
  TUpdateDescriptor FDescriptor;
  TUpdateProgressProc FProgressProc;
  TUpdateCancelProc FCancelProc;
  TUpdateFailureProc FFailureProc;
  bool FDownloading = false;
  QString FLastError;
  TCheckFailure FCheckFailure = TCheckFailure::None;
};

// The setup parameters: "setup" and the program to replace.
QStringList SetupParameters(const QString& runningProgram);

// The interactive check of the "Check For Updates..." command: unless silent, it always
// answers: up to date, the offer of a newer version, a server that could not be reached or
// an update that could not be verified (with the reason), or a failed installation. Only
// the user's Later ends it without a message.
void RunUpdateCheck(bool silent);
std::uint16_t RunUpdateCheck(bool silent, TUpdateEnvironment environment);
// The answer to a check's result; empty when there is nothing to say.
QString UpdateCheckAnswer(std::uint16_t result, const TSelfUpdater& updater);

// The answers, translated by the main window.
extern QString sUpdateUpToDate;
extern QString sUpdatesNotAvailable;
extern QString sUpdateServerUnreachable;
extern QString sUpdateNotVerified;

// The setup stage as the program runs it with the arguments "setup" and dest: true when the
// new program is in place and started. A refusal or failure is said to the user.
bool RunSetupStage(const QString& dest);
