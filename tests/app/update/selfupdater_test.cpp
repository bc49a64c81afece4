// The self-updater end to end against an HTTPS server on 127.0.0.1: the signed descriptor,
// the offer dialog, the download, the checks, the extraction and the setup stage.
#include "app/update/selfupdater.h"
#include "app/services/myapp.h"
#include "app/services/storage.h"
#include "app/update/fmselfupdate.h"
#include "app/update/fmupdatecheck.h"
#include "app/update/setupticket.h"
#include "app/update/updatedescriptor.h"

#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/textutil.h"
#include "tests/app/update/updatefixture.h"
#include "tests/app/update/zipbuilder.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <unistd.h>
#include <optional>

namespace {

// Gives a test its own server, signing key, temporary folder and installation. Nothing is really
// launched: the callbacks from Environment() write into the members below, and the tests read
// those after Check(). The members are not reset between two checks in one test, so table tests
// compare differences or clear them.
class SelfUpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const TTestCertificate& cert = TTestCertificate::Get();
    // A skip in SetUp also keeps the test body from running, so no test reaches the server pointer
    // while it is still null.
    if (cert.Pem.isEmpty()) GTEST_SKIP() << "the openssl program is not available";
    server = std::make_unique<TLoopbackServer>(cert.Pem, cert.Key);
    temp = MakeTempFolder();
    install = MakeTempFolder();
    installed = install + "/tallyvane";
    WriteBytes(installed, "old program");
    newProgram = QByteArray("#!/bin/sh\n# new program\n") + QByteArray(100000, 'n');
    archive = BuildZip(WithModules({{"readme.txt", "read me"}, {"Tallyvane", newProgram, true}}));
    Publish("9.0", archive);
  }

  // Sets both replies together, with a descriptor that matches the archive. A test that wants a
  // mismatch calls this first and then overwrites one of the two replies. Without a key in "by",
  // the descriptor is signed with the key the updater is told to accept.
  void Publish(const QByteArray& version, const QByteArray& zip, const TTestSigningKey* by = nullptr,
               const QByteArray& expires = "2099-01-01T00:00:00Z", quint64 sequence = 1) {
    TLoopbackReply d;
    d.Body = (by ? *by : key).Sign(DescriptorText(version, zip, "Faster PDF import.", expires, sequence));
    server->SetReply("/tallyvane.inf", d);
    TLoopbackReply a;
    a.Body = zip;
    server->SetReply("/tallyvane.zip", a);
  }

  // The environment of the test: the test key and certificate, starts and ends recorded,
  // and the real dialog driven without showing it.
  TUpdateEnvironment Environment() {
    // Reads archiveTotalMs and settings at the moment of the call, so a test has to set them
    // before Check(). The settings pointer is borrowed; the fixture keeps ownership.
    TUpdateEnvironment env;
    env.PublicKey = key.Public;
    env.Http.ConnectTimeoutMs = 5000;
    // Short, so that a stalled reply fails quickly, yet longer than the 50 and 100 ms gaps of the
    // paced replies, which must not trip it.
    env.Http.ReadTimeoutMs = 400;
    env.Http.ExtraCaCertificates = TTestCertificate::Get().Trust();
    env.TempBase = temp;
    env.ArchiveTotalTimeoutMs = archiveTotalMs;
    env.Settings = settings.get();
    // Records the launch instead of running the program. The bytes are read here, at the moment of
    // the start, so they show what would have been executed whatever happens to the folder later.
    // Returning true lets the updater carry on as after a real launch.
    env.Start = [this](const QString& program, const QStringList& args) {
      started.push_back({program, args});
      startedBytes = FileBytes(program);
      return true;
    };
    env.Terminate = [this] { ++terminated; };
    // Runs the dialog's own code in place of a user. The click handler is called directly and
    // returns once the offered work is over, so the progress bar and the result can be read
    // straight after it.
    env.Offer = [this](const TUpdateOffer& offer) {
      ++offers;
      offeredVersion = offer.Version;
      TfmSelfUpdate dialog;
      dialog.Prepare(offer.Version, offer.Description, offer.Proceed, offer.ProductURL, offer.ProductURL,
                     false);
      // The timer fires while btUpdateClick() below is still working, which needs the download to
      // keep the event loop turning. With the dialog as its context, the timer is dropped if the
      // dialog is destroyed first.
      if (pressLaterAfterMs >= 0)
        QTimer::singleShot(pressLaterAfterMs, &dialog, [&dialog] { dialog.btLater->click(); });
      dialog.btUpdateClick();
      // isHidden() rather than isVisible(): a child of a dialog that was never shown is not
      // visible in either case, while isHidden() tells whether the bar itself was hidden.
      progressShown = !dialog.ProgressBar1->isHidden();
      progressValue = dialog.ProgressBar1->value();
      return dialog.result();
    };
    return env;
  }

  // Builds a fresh updater for each call and keeps it in the member, so that LastError() and
  // CheckFailure() can still be asked afterwards. With the descriptor from SetUp, the default
  // 1.0.0 is older than the published 9.0 and leads to an offer.
  std::uint16_t Check(const QString& running = "1.0.0") {
    updater = std::make_unique<TSelfUpdater>(Environment());
    return updater->DoUpdate(running, server->Url("/tallyvane.inf").toString(),
                             server->Url("/tallyvane.zip").toString(), SetupParameters(installed),
                             "Tallyvane.zip", "https://www.quillmark.com/download/tallyvane");
  }

  // Counts over the whole life of the server, so a loop has to subtract the count taken before its
  // own check.
  int ArchiveRequests() const {
    int n = 0;
    for (const auto& r : server->Requests()) n += r.Path == "/tallyvane.zip";
    return n;
  }

  // The updater is given temp as the base for its folders, so a download folder left behind by a
  // failed update shows up here.
  bool TempIsEmpty() const { return QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty(); }

  TTestSigningKey key;
  std::unique_ptr<TLoopbackServer> server;
  std::unique_ptr<TSelfUpdater> updater;
  QString temp, install, installed;
  QByteArray newProgram, archive;
  std::vector<std::pair<QString, QStringList>> started;
  QByteArray startedBytes;
  int terminated = 0;
  int offers = 0;
  // Milliseconds until Later is clicked during the download; a negative value means it is never
  // clicked.
  int pressLaterAfterMs = -1;
  int archiveTotalMs = kArchiveTotalTimeoutMs;
  // Null unless a test creates it, so the other tests run without a remembered sequence.
  std::unique_ptr<TStorage> settings;
  QString offeredVersion;
  bool progressShown = false;
  // Stays -1 when no offer was made, which sets that case apart from a bar standing at 0.
  int progressValue = -1;
};

// Goes through the whole update. Because the start is only recorded, the second half of the test
// plays the part of the new program and calls the ticket check, the copy and the restart itself,
// with the recorded path and arguments.
TEST_F(SelfUpdaterTest, InstallsASignedUpdate) {
  EXPECT_EQ(Check(), TSelfUpdater::kStarted) << updater->LastError().toStdString();
  EXPECT_EQ(offeredVersion, "9.0");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(startedBytes, newProgram);
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(progressValue, 100);
  const QString program = started[0].first;
  EXPECT_EQ(QFileInfo(program).fileName(), "Tallyvane");
  // Two spellings are accepted because the temporary folder may be reached through a symbolic
  // link, in which case its canonical path differs from temp.
  EXPECT_TRUE(QFileInfo(program).absolutePath().startsWith(QFileInfo(temp).canonicalFilePath()) ||
              QFileInfo(program).absolutePath().startsWith(temp));
  EXPECT_TRUE(QFileInfo(program).isExecutable());
  EXPECT_TRUE(QFileInfo(program).isAbsolute());
  // Only the program, its modules and the ticket for its setup stage are left in the private
  // folder, which only its owner may enter.
  const QFileInfo folder(QFileInfo(program).absolutePath());
  // The archive also held readme.txt, and its absence here shows that extraction picks out the
  // files it needs instead of unpacking everything. The downloaded archive itself must be gone
  // too.
  EXPECT_EQ(QDir(folder.filePath()).entryList(QDir::Files, QDir::Name),
            (QStringList{"Tallyvane", "libtallyvane_http.so", "libtallyvane_pdfblock.so", "libtallyvane_pdfchar.so",
                         "libtallyvane_window.so", "setup-ticket"}));
  // Masks out the listed bits and compares with an empty set, so one forbidden bit is enough to
  // fail; other bits, such as those of the owner, are not judged.
  EXPECT_EQ(QFileInfo(folder.filePath() + "/setup-ticket").permissions() &
                (QFileDevice::WriteOther | QFileDevice::WriteGroup | QFileDevice::ReadOther),
            QFileDevice::Permissions());
  EXPECT_EQ(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                    QFileDevice::ReadGroup | QFileDevice::WriteGroup),
            QFileDevice::Permissions());
  // The second argument is the file to be replaced; it is handed to Admits() and CopyMe() below as
  // their target.
  EXPECT_EQ(started[0].second, (QStringList{"setup", installed}));

  // The setup stage the new program runs.
  QString error;
  // Has to come before CopyMe(). The ticket is tied to the installed file that began the update,
  // and a file put in its place since then is refused, as the ticket test further down shows.
  ASSERT_TRUE(TSetupTicket::Admits(program, started[0].second[1], temp, error)) << error.toStdString();
  ASSERT_TRUE(TSelfUpdater::CopyMe(program, started[0].second[1], &error, 0)) << error.toStdString();
  EXPECT_EQ(FileBytes(installed), newProgram);
  EXPECT_TRUE(QFileInfo(installed).isExecutable());
  // The replaced program is kept under a second name, so the old version is still at hand after
  // the copy.
  EXPECT_EQ(FileBytes(install + "/tallyvane_previous"), "old program");
  // The modules of the new version stand beside it; the old ones are gone.
  for (const TZipBuildEntry& m : ModuleEntries())
    EXPECT_EQ(FileBytes(install + "/" + QString::fromLatin1(m.Name)), m.Data) << m.Name.constData();
  // Hidden entries are listed as well, so a work file left over from the copy would fail the test.
  // The ticket must not travel into the installation either.
  EXPECT_EQ(QDir(install).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"libtallyvane_http.so", "libtallyvane_pdfblock.so", "libtallyvane_pdfchar.so",
                         "libtallyvane_window.so", "tallyvane", "tallyvane_previous"}));
  std::vector<QString> starts;
  // The callback returns whether the argument list is empty, so this passes only if the new
  // program is started without arguments and StartMe() hands the callback's answer on.
  EXPECT_TRUE(TSelfUpdater::StartMe(installed, 0, [&](const QString& p, const QStringList& a) {
    starts.push_back(p);
    return a.isEmpty();
  }));
  EXPECT_EQ(starts, std::vector<QString>{installed});
  // The callback would report success, so the false has to come from StartMe() itself, which finds
  // no such file.
  EXPECT_FALSE(
      TSelfUpdater::StartMe(install + "/none", 0, [](const QString&, const QStringList&) { return true; }));
}

// The two counts in a case tell how far the updater got. Zero offers and zero archive requests
// mean it stopped at the descriptor; one of each means the user was asked and the archive was
// fetched before the refusal. In neither case may a program start or a file remain in temp.
TEST_F(SelfUpdaterTest, RefusesWhatItCannotTrust) {
  TTestSigningKey other;
  QByteArray tampered = archive;
  // Flips one bit a third of the way in. The length stays the same, so comparing sizes could not
  // reveal the change.
  tampered[tampered.size() / 3] = char(tampered[tampered.size() / 3] ^ 1);
  const QByteArray noProgram = BuildZip(WithModules({{"readme.txt", "read me"}}));
  const std::vector<TZipBuildEntry> program{{"Tallyvane", newProgram, true}};
  TZipBuildEntry linkedModule{"libtallyvane_window.so", "/usr/lib/x86_64-linux-gnu/libc.so.6"};
  // 0120777 is the Unix mode of a symbolic link with full permissions. A zip archive stores the
  // target path of a link as the entry's data, hence the path given as content above.
  linkedModule.UnixMode = 0120777;
  TZipBuildEntry hugeModule{"libtallyvane_pdfblock.so", "tiny"};
  // The entry holds four bytes but declares 4294967280, so this tests the limit against the size
  // the archive claims.
  hugeModule.UncompressedSize = 0xFFFFFFF0u;
  // This archive and the two below contain a good program, so the module alone can be the reason
  // for the refusal.
  const QByteArray noWindowModule = BuildZip(WithModules(program, "libtallyvane_window.so"));
  const QByteArray linkModule = BuildZip(WithModules(program, {}, linkedModule));
  const QByteArray bigModule = BuildZip(WithModules(program, {}, hugeModule));
  struct Case {
    const char* Name;
    std::function<void()> Arrange;
    // The case "same version" pairs a published 1.0 with a running 1.0.0-partner and expects no
    // update: neither the missing third part nor the suffix makes a difference. A published
    // version that is malformed or empty also counts as up to date and not as an error.
    QString Running;
    std::uint16_t Result;
    int Offers;
    int ArchiveRequests;
  };
  // Replies stay on the server from one case to the next. A case that sets just the descriptor
  // therefore leaves an older archive reply in place, which does no harm because it expects zero
  // archive requests.
  const Case cases[] = {
      {"tampered archive",
       [&] {
         Publish("9.0", archive);
         TLoopbackReply a;
         // The signed descriptor still describes the good archive, so the offer is made and the
         // mismatch shows up only after the download.
         a.Body = tampered;
         server->SetReply("/tallyvane.zip", a);
       },
       "1.0.0", TSelfUpdater::kFailed, 1, 1},
      {"signed by another key", [&] { Publish("9.0", archive, &other); }, "1.0.0",
       TSelfUpdater::kLaterOrNoDescriptor, 0, 0},
      {"descriptor changed after signing",
       [&] {
         Publish("9.0", archive);
         TLoopbackReply d;
         // The text is changed after signing: the signature covers 9.0 while the descriptor now
         // claims 9.1.
         d.Body = key.Sign(DescriptorText("9.0", archive)).replace("9.0", "9.1");
         server->SetReply("/tallyvane.inf", d);
       },
       "1.0.0", TSelfUpdater::kLaterOrNoDescriptor, 0, 0},
      {"unsigned descriptor",
       [&] {
         TLoopbackReply d;
         d.Body = DescriptorText("9.0", archive);
         server->SetReply("/tallyvane.inf", d);
       },
       "1.0.0", TSelfUpdater::kLaterOrNoDescriptor, 0, 0},
      {"older version", [&] { Publish("0.9", archive); }, "1.0.0", TSelfUpdater::kUpToDate, 0, 0},
      {"same version", [&] { Publish("1.0", archive); }, "1.0.0-partner", TSelfUpdater::kUpToDate, 0, 0},
      {"malformed version", [&] { Publish("9.0beta", archive); }, "1.0.0", TSelfUpdater::kUpToDate, 0, 0},
      {"empty version", [&] { Publish("", archive); }, "1.0.0", TSelfUpdater::kUpToDate, 0, 0},
      {"archive without the program", [&] { Publish("9.0", noProgram); }, "1.0.0", TSelfUpdater::kFailed, 1,
       1},
      {"archive without the window module", [&] { Publish("9.0", noWindowModule); }, "1.0.0",
       TSelfUpdater::kFailed, 1, 1},
      {"a module that is a link", [&] { Publish("9.0", linkModule); }, "1.0.0", TSelfUpdater::kFailed, 1, 1},
      {"a module beyond the size cap", [&] { Publish("9.0", bigModule); }, "1.0.0", TSelfUpdater::kFailed, 1,
       1},
      {"stalled download",
       [&] {
         Publish("9.0", archive);
         TLoopbackReply a;
         // The head of the reply arrives and the body never does, so the 400 ms read time-out ends
         // the download.
         a.Mode = TLoopbackReply::StallAfterHead;
         a.Body = archive;
         server->SetReply("/tallyvane.zip", a);
       },
       "1.0.0", TSelfUpdater::kFailed, 1, 1},
      {"reset download",
       [&] {
         Publish("9.0", archive);
         TLoopbackReply a;
         a.Mode = TLoopbackReply::ResetMidBody;
         a.Body = archive;
         // Half of the archive has arrived when the connection breaks, so there is partial data to
         // clean up; the TempIsEmpty() check in the loop covers that.
         a.ResetAfterBytes = archive.size() / 2;
         server->SetReply("/tallyvane.zip", a);
       },
       "1.0.0", TSelfUpdater::kFailed, 1, 1},
      {"archive missing",
       [&] {
         Publish("9.0", archive);
         TLoopbackReply a;
         a.Status = 404;
         a.Reason = "Not Found";
         server->SetReply("/tallyvane.zip", a);
       },
       "1.0.0", TSelfUpdater::kFailed, 1, 1},
      {"descriptor server error",
       [&] {
         TLoopbackReply d;
         // The same kind of server error has a different result depending on the file: for the
         // descriptor nothing was offered yet, so it is kLaterOrNoDescriptor, while for the
         // archive the user had already accepted and it is kFailed.
         d.Status = 500;
         d.Reason = "Internal Server Error";
         server->SetReply("/tallyvane.inf", d);
       },
       "1.0.0", TSelfUpdater::kLaterOrNoDescriptor, 0, 0},
      {"expired descriptor", [&] { Publish("9.0", archive, nullptr, "2020-01-01T00:00:00Z"); }, "1.0.0",
       TSelfUpdater::kLaterOrNoDescriptor, 0, 0},
      {"descriptor without expiry",
       [&] {
         TLoopbackReply d;
         // The signature, version and checksum are in order, so the refusal comes from the missing
         // expiry alone.
         d.Body = key.Sign("version=9.0\nsha256=" + Sha256Hex(archive) + "\nsequence=5\n");
         server->SetReply("/tallyvane.inf", d);
       },
       "1.0.0", TSelfUpdater::kLaterOrNoDescriptor, 0, 0},
      {"descriptor stalls",
       [&] {
         TLoopbackReply d;
         d.Mode = TLoopbackReply::StallAfterHead;
         d.Body = "version=9.0\n";
         server->SetReply("/tallyvane.inf", d);
       },
       "1.0.0", TSelfUpdater::kLaterOrNoDescriptor, 0, 0},
  };
  for (const Case& c : cases) {
    c.Arrange();
    // The server and the offer counter live through the whole table, so both are noted before the
    // check and compared as differences.
    const int requestsBefore = ArchiveRequests();
    const int offersBefore = offers;
    const std::uint16_t result = Check(c.Running);
    EXPECT_EQ(result, c.Result) << c.Name << ": " << updater->LastError().toStdString();
    EXPECT_EQ(offers - offersBefore, c.Offers) << c.Name;
    EXPECT_EQ(ArchiveRequests() - requestsBefore, c.ArchiveRequests) << c.Name;
    EXPECT_TRUE(started.empty()) << c.Name;
    EXPECT_EQ(terminated, 0) << c.Name;
    EXPECT_TRUE(TempIsEmpty()) << c.Name;
    // Being up to date is not a failure and need not leave a reason; the other results must.
    if (c.Result != TSelfUpdater::kUpToDate) { EXPECT_FALSE(updater->LastError().isEmpty()) << c.Name; }
  }
  EXPECT_EQ(FileBytes(installed), "old program");
}

// A server that sends a byte now and then is never silent long enough for the read
// time-out; the limit on the whole download ends it.
TEST_F(SelfUpdaterTest, TheWholeDownloadHasATimeLimit) {
  TLoopbackReply a;
  a.Mode = TLoopbackReply::Paced;
  a.Body = archive;
  // One byte every 100 ms stays well under the read time-out of 400 ms. By the limit of 1500 ms
  // set below, only about 15 bytes have come through.
  a.ChunkBytes = 1;
  a.ChunkIntervalMs = 100;
  server->SetReply("/tallyvane.zip", a);
  // Must be set before Check(), which copies it into the environment.
  archiveTotalMs = 1500;
  EXPECT_EQ(Check(), TSelfUpdater::kFailed);
  EXPECT_TRUE(updater->LastError().contains("took longer than 1500 ms"))
      << updater->LastError().toStdString();
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(TempIsEmpty());
}

// A signed descriptor older than one the program accepted before is refused, even when it
// has not expired: the newest sequence seen is kept in the settings.
TEST_F(SelfUpdaterTest, AnOlderDescriptorIsNotReplayed) {
  // With settings present, the updater can remember the sequence between the separate TSelfUpdater
  // objects that Check() makes.
  settings = std::make_unique<TStorage>();
  settings->AssignFile(MakeTempFolder() + "/Tallyvane.ini");
  // The order of the steps matters, because each builds on the number stored by the ones before.
  // Sequence 5 and then 9 are accepted and stored, 9 again is still accepted, and 8 and 1 are
  // refused and leave 9 in place. The first three offer no newer version, which shows that the
  // number is stored even when there is nothing to install.
  const struct {
    const char* Name;
    QByteArray Version;
    quint64 Sequence;
    std::uint16_t Result;
    const char* Kept;  // the sequence in the settings afterwards
  } steps[] = {
      {"first seen", "1.0.0", 5, TSelfUpdater::kUpToDate, "5"},
      {"a newer one", "1.0.0", 9, TSelfUpdater::kUpToDate, "9"},
      {"the same again", "1.0.0", 9, TSelfUpdater::kUpToDate, "9"},
      {"an older one, offering a version", "9.0", 8, TSelfUpdater::kLaterOrNoDescriptor, "9"},
      {"the oldest", "9.0", 1, TSelfUpdater::kLaterOrNoDescriptor, "9"},
  };
  for (const auto& step : steps) {
    Publish(step.Version, archive, nullptr, "2099-01-01T00:00:00Z", step.Sequence);
    const int offersBefore = offers;
    EXPECT_EQ(Check(), step.Result) << step.Name << ": " << updater->LastError().toStdString();
    // The last two steps publish 9.0, which would be offered if the sequence did not stop it
    // first.
    EXPECT_EQ(offers, offersBefore) << step.Name;
    EXPECT_EQ(settings->ReadString("updatesequence", ""), step.Kept) << step.Name;
    if (step.Result == TSelfUpdater::kLaterOrNoDescriptor) {
      // Tells a descriptor that was fetched but not accepted from a server that could not be
      // reached; the user gets a different message for each.
      EXPECT_EQ(updater->CheckFailure(), TSelfUpdater::TCheckFailure::Unverified) << step.Name;
      EXPECT_TRUE(updater->LastError().contains("older than one accepted before")) << step.Name;
    }
  }
  EXPECT_TRUE(started.empty());
}

// The setup stage replaces only the program that began the update, and only when the copy
// that runs it is the one the updater left in its own private folder with a ticket.
TEST_F(SelfUpdaterTest, TheSetupStageRunsOnlyForTheUpdatersTicket) {
  struct Case {
    const char* Name;
    // Changes the scene after the download; returns the program that runs the stage and
    // the file it is asked to replace.
    std::function<std::pair<QString, QString>(const QString& program)> Arrange;
    const char* Why;          // a part of the reason; empty when the stage may run
    QString TempFolder = {};  // the temporary folder the stage looks in; temp when empty
  };
  // Stands for a user's own file that the setup stage must never overwrite.
  const QString statement = install + "/statement.qbo";
  // Gives the folder owner-only rights, so that a case using it fails because of its ticket and
  // not because the folder is open to others.
  auto privateFolder = [&](const QString& name) {
    const QString f = temp + "/" + name;
    QDir().mkpath(f);
    QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return f;
  };
  const Case cases[] = {
      {"the installed program",
       [&](const QString& p) {
         return std::pair{p, installed};
       },
       ""},
      {"a statement",
       [&](const QString& p) {
         return std::pair{p, statement};
       },
       "not the program that began"},
      {"a link to the installed program under another name",
       [&](const QString& p) {
         // A hard link is the very same file under a second name, with the same content and
         // identity. The refusal shows that the path has to match as well.
         EXPECT_EQ(link(QFile::encodeName(installed).constData(),
                        QFile::encodeName(install + "/other").constData()),
                   0);
         return std::pair{p, install + "/other"};
       },
       "not the program that began"},
      {"the installed program replaced since",
       [&](const QString& p) {
         // The copy is written while the first file still exists, so the two are certainly
         // different files, though path and bytes end up equal. The refusal shows that neither of
         // those is enough.
         WriteBytes(install + "/swap", "old program");
         EXPECT_TRUE(QFile::remove(installed));
         EXPECT_TRUE(QFile::rename(install + "/swap", installed));
         return std::pair{p, installed};
       },
       "not the program that began"},
      {"the program run from elsewhere",
       [&](const QString&) {
         return std::pair{installed, statement};
       },
       "does not run from a download folder"},
      {"the download folder outside the temporary folder",
       [&](const QString& p) {
         // The pair is the one accepted in the first case. The difference is the last value of
         // this case, which makes the stage look for download folders under install instead of
         // temp.
         return std::pair{p, installed};
       },
       "does not run from a download folder", install},
      {"a copy of the program in a folder of that name without a ticket",
       [&](const QString& p) {
         // The folder has a name and rights that pass the earlier checks, so the missing ticket is
         // what gets reported.
         const QString copy = privateFolder("tallyvane-update-copy") + "/Tallyvane";
         EXPECT_TRUE(QFile::copy(p, copy));
         return std::pair{copy, installed};
       },
       "left no ticket"},
      {"a copy of the program beside a copy of the ticket",
       [&](const QString& p) {
         const QString f = privateFolder("tallyvane-update-copy");
         EXPECT_TRUE(QFile::copy(p, f + "/Tallyvane"));
         EXPECT_TRUE(QFile::copy(QFileInfo(p).absolutePath() + "/setup-ticket", f + "/setup-ticket"));
         // Puts the ticket's rights back to owner-only, so that it is refused for belonging to
         // another program and not for being writable by others.
         QFile::setPermissions(f + "/setup-ticket", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         return std::pair{f + "/Tallyvane", installed};
       },
       "left for another program"},
      {"the download folder opened to others",
       [&](const QString& p) {
         // Opens the folder for reading and entering, not for writing; that is already enough for
         // the refusal.
         QFile::setPermissions(QFileInfo(p).absolutePath(),
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                   QFileDevice::ReadOther | QFileDevice::ExeOther);
         return std::pair{p, installed};
       },
       "not private"},
      {"the ticket writable by others",
       [&](const QString& p) {
         // A ticket that others may write to is treated as if there were none, which is why the
         // expected reason equals that of the missing ticket.
         QFile::setPermissions(QFileInfo(p).absolutePath() + "/setup-ticket",
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteOther);
         return std::pair{p, installed};
       },
       "left no ticket"},
      {"the ticket damaged",
       [&](const QString& p) {
         // The remaining line names the right target, yet the ticket is refused because the rest
         // of its content is gone.
         WriteBytes(QFileInfo(p).absolutePath() + "/setup-ticket",
                    "target=" + QFile::encodeName(installed) + "\n");
         return std::pair{p, installed};
       },
       "damaged"},
  };
  for (const Case& c : cases) {
    // Clears what earlier cases left. link() fails if the second name already exists, and a
    // leftover previous program would spoil the last check of the loop.
    for (const QString& f : {install + "/other", install + "/tallyvane_previous"}) QFile::remove(f);
    for (const QString& f : QDir(temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      QDir(temp + "/" + f).removeRecursively();
    // The installed program has to be back before Check(), because the ticket written during the
    // update is tied to the file it finds then.
    WriteBytes(installed, "old program");
    WriteBytes(statement, "OFXHEADER:100\n");
    // Makes started[0] below the launch of this case and not of an earlier one.
    started.clear();
    ASSERT_EQ(Check(), TSelfUpdater::kStarted) << c.Name << ": " << updater->LastError().toStdString();
    // Runs after Check() because most cases copy or alter the program, folder or ticket that the
    // update has just left.
    const auto [program, dest] = c.Arrange(started[0].first);
    QString why;
    const bool admitted =
        TSetupTicket::Admits(program, dest, c.TempFolder.isEmpty() ? temp : c.TempFolder, why);
    // An empty reason in the table means the stage may run, so the expected answer is read from
    // its first character.
    EXPECT_EQ(admitted, *c.Why == 0) << c.Name << ": " << why.toStdString();
    if (!admitted) {
      EXPECT_TRUE(why.contains(QString::fromLatin1(c.Why))) << c.Name << ": " << why.toStdString();
      // Admits() only judges: after a refusal the statement and the installed program still have
      // their bytes and no previous copy exists.
      EXPECT_EQ(FileBytes(statement), "OFXHEADER:100\n") << c.Name;
      EXPECT_EQ(FileBytes(installed), "old program") << c.Name;
      EXPECT_FALSE(QFileInfo::exists(install + "/tallyvane_previous")) << c.Name;
    }
  }
}

TEST_F(SelfUpdaterTest, LaterDuringTheDownloadStopsIt) {
  // The modules can be left out because the download is stopped before the content of the archive
  // matters.
  archive = BuildZip({{"Tallyvane", newProgram}});
  Publish("9.0", archive);
  TLoopbackReply a;
  a.Mode = TLoopbackReply::Paced;
  a.Body = archive;
  // At 2000 bytes every 50 ms, only a few chunks are out when Later is clicked after 150 ms.
  a.ChunkBytes = 2000;
  a.ChunkIntervalMs = 50;
  // Without a length the updater cannot work out a percentage; ProgressPosition() gives 100 for an
  // unknown length.
  a.SendContentLength = false;
  server->SetReply("/tallyvane.zip", a);
  pressLaterAfterMs = 150;
  // Later pressed during the download gives kFailed, unlike a Later given to the offer itself,
  // which gives kLaterOrNoDescriptor.
  EXPECT_EQ(Check(), TSelfUpdater::kFailed);
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(TempIsEmpty());
  // Without a length the bar stays full.
  EXPECT_EQ(progressValue, 100);
}

TEST_F(SelfUpdaterTest, NewerByNumberAndOverHttpsOnly) {
  Publish("1.10", archive);
  // Compared part by part as numbers, 10 is greater than 9, so 1.10 is newer than 1.9. Compared as
  // text it would be older and nothing would start.
  EXPECT_EQ(Check("1.9"), TSelfUpdater::kStarted) << updater->LastError().toStdString();
  // A descriptor address without encryption is not asked at all.
  updater = std::make_unique<TSelfUpdater>(Environment());
  // Taken after the first update, whose requests are already on the server's list. The count must
  // then stay the same, which shows that the address was turned down before anything was sent.
  const std::size_t before = server->Requests().size();
  QUrl plain = server->Url("/tallyvane.inf");
  plain.setScheme("http");
  EXPECT_EQ(updater->DoUpdate("1.0", plain.toString(), server->Url("/tallyvane.zip").toString(), {},
                              "Tallyvane.zip", ""),
            TSelfUpdater::kLaterOrNoDescriptor);
  EXPECT_EQ(server->Requests().size(), before);
}

TEST(SelfUpdater, ProgressPositions) {
  const struct {
    std::int64_t Work, Length;
    // 5 of 1000 is 0.5 percent and gives 1, so the value is not simply cut off. 20 of 10 is held
    // at 100, and a length of 0 or -1 gives a full bar, which also avoids dividing by zero.
    int Position;
  } cases[] = {{0, 1000, 0},  {500, 1000, 50}, {1000, 1000, 100}, {5, 1000, 1},
               {10, -1, 100}, {10, 0, 100},    {20, 10, 100}};
  for (const auto& c : cases)
    EXPECT_EQ(TSelfUpdater::ProgressPosition(c.Work, c.Length), c.Position) << c.Work;
}

// The setup stage puts the program and its modules in place together: a new program never
// stands beside an old module, and a failure leaves the old ones all as they were.
TEST(SelfUpdater, CopyMeCarriesTheModulesOrChangesNothing) {
  struct Case {
    const char* Name;
    // An empty string here or in the next field equals no module name, so the comparisons below
    // never match and the case leaves that part undisturbed.
    const char* MissingBeside;  // a module not beside the new program
    const char* FolderAt;       // a folder in the installation where this module goes
    bool Copied;
  };
  const Case cases[] = {
      {"all modules beside the new program", "", "", true},
      {"the window module missing", "libtallyvane_window.so", "", false},
      {"a module that cannot be put in place", "", "libtallyvane_pdfchar.so", false},
  };
  for (const Case& c : cases) {
    const QString download = MakeTempFolder();
    const QString install = MakeTempFolder();
    WriteBytes(download + "/Tallyvane", "new program");
    WriteBytes(install + "/tallyvane", "old program");
    for (const TZipBuildEntry& m : ModuleEntries()) {
      const QString name = QString::fromLatin1(m.Name);
      if (name != QLatin1String(c.MissingBeside)) WriteBytes(download + "/" + name, m.Data);
      // A folder already standing under the module's name keeps a file from being put there, even
      // for root. This makes the copy fail partway through the set of files instead of at the
      // first check.
      if (name == QLatin1String(c.FolderAt))
        ASSERT_TRUE(QDir().mkpath(install + "/" + name));
      else
        WriteBytes(install + "/" + name, "old module");
    }
    QString error;
    EXPECT_EQ(TSelfUpdater::CopyMe(download + "/Tallyvane", install + "/tallyvane", &error, 0), c.Copied)
        << c.Name << ": " << error.toStdString();
    // The program and the modules must agree: either all new or all old. A new program beside "old
    // module" would fail here or in the loop below.
    EXPECT_EQ(FileBytes(install + "/tallyvane"), c.Copied ? "new program" : "old program") << c.Name;
    for (const TZipBuildEntry& m : ModuleEntries()) {
      const QString name = QString::fromLatin1(m.Name);
      // This name is a folder in the installation, so there are no bytes to compare.
      if (name == QLatin1String(c.FolderAt)) continue;
      EXPECT_EQ(FileBytes(install + "/" + name), c.Copied ? m.Data : QByteArray("old module"))
          << c.Name << ": " << m.Name.constData();
    }
    if (!c.Copied) {
      EXPECT_FALSE(error.isEmpty()) << c.Name;
      // Only the missing module has to be named in the error; for the blocked one any reason will
      // do.
      if (*c.MissingBeside) {
        EXPECT_TRUE(error.contains(QLatin1String(c.MissingBeside))) << error.toStdString();
      }
    }
  }
}

TEST(SelfUpdater, CopyMeLeavesAFolderItCannotWriteAlone) {
  QString error;
  // /proc takes no new files, even from root.
  EXPECT_FALSE(TSelfUpdater::CopyMe(TestDataPath("app/main/data/first.csv"), "/proc/version", &error, 0));
  EXPECT_TRUE(error.contains("cannot be written to")) << error.toStdString();
  // Root may write regardless of permission bits, so the read-only folder would not stop the copy
  // and the check would prove nothing.
  if (geteuid() != 0) {
    const QString folder = MakeTempFolder();
    WriteBytes(folder + "/tallyvane", "old");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(
        TSelfUpdater::CopyMe(TestDataPath("app/main/data/first.csv"), folder + "/tallyvane", &error, 0));
    EXPECT_TRUE(error.contains("cannot be written to")) << error.toStdString();
    // Entries cannot be deleted from a folder without write permission, so it is given back once
    // the copy has been refused.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(FileBytes(folder + "/tallyvane"), "old");
  }
  // Nothing to replace, or itself.
  const QString folder = MakeTempFolder();
  WriteBytes(folder + "/new", "new");
  // CopyMe() replaces an existing program and does not create one, so an absent target is refused.
  EXPECT_FALSE(TSelfUpdater::CopyMe(folder + "/new", folder + "/absent", &error, 0));
  // Source and target are the same file here. The refusal must come before anything is moved or
  // overwritten, which the next check confirms from the content.
  EXPECT_FALSE(TSelfUpdater::CopyMe(folder + "/new", folder + "/new", &error, 0));
  EXPECT_EQ(FileBytes(folder + "/new"), "new");
}

TEST(FormSelfUpdate, OfferAndButtons) {
  TfmSelfUpdate dialog;
  bool proceeded = false;
  dialog.Prepare(
      "2.0", "Line one\nLine two",
      [&](TUpdateProgressProc p, TUpdateCancelProc c, TUpdateFailureProc f) {
        proceeded = true;
        // This runs inside the click handler: the button is already disabled, so a second click
        // cannot start the work again.
        EXPECT_FALSE(dialog.btUpdate->isEnabled());
        p(40);
        // Nobody has pressed Later, so the cancel callback answers false.
        EXPECT_FALSE(c());
        // Reports the failure through the callback and then returns false, after which the
        // dialog's result is kFailure.
        f();
        return false;
      },
      "https://example.invalid/download", "https://example.invalid/download?x", false);
  EXPECT_EQ(dialog.windowTitle(), "Auto Update");
  EXPECT_EQ(dialog.laVersion->text(), "New version 2.0 is available!");
  EXPECT_EQ(dialog.size(), QSize(388, 291));
  EXPECT_TRUE(dialog.ProgressBar1->isHidden());
  // The translated text brings its own %s, and the dialog fills in the version given to Prepare(),
  // so Translate() may be called after Prepare().
  dialog.Translate(31002, "Version %s ist da!");
  EXPECT_EQ(dialog.laVersion->text(), "Version 2.0 ist da!");
  dialog.btUpdateClick();
  EXPECT_TRUE(proceeded);
  EXPECT_FALSE(dialog.ProgressBar1->isHidden());
  EXPECT_EQ(dialog.ProgressBar1->value(), 40);
  EXPECT_EQ(dialog.result(), TfmSelfUpdate::kFailure);

  TfmSelfUpdate later;
  // No work callback is needed, because Update is not pressed on this dialog.
  later.Prepare("2.0", "", nullptr, "", "", false);
  later.btLaterClick();
  EXPECT_EQ(later.result(), TfmSelfUpdate::kLater);
}

}  // namespace

namespace {

TEST_F(SelfUpdaterTest, PeriodicCheck) {
  Publish("1.0.0", archive);  // up to date
  // The date as a whole number of days, so that subtracting 10 or 31 below gives a date that many
  // days ago.
  const int today = static_cast<int>(Date());
  struct Case {
    const char* Name;
    bool Silent, AtStart;
    // The stored form is the day number as text. "garbage" is expected to act like no date at all:
    // the check is due.
    QString LastUpdate;  // empty: none stored
    bool Quietly;
    // Holds the user's reply to the question, true for Check and false for Close.
    std::optional<bool> Answer;  // nullopt: not asked
    bool Checked;
    int Messages;
  };
  const Case cases[] = {
      {"asked on request, Check", false, false, "", false, true, true, 1},
      {"asked on request, Close", false, false, "", false, false, false, 0},
      {"silent within 30 days", true, true, IntToStr(today - 10), true, std::nullopt, false, 0},
      {"silent at start, quietly", true, true, IntToStr(today - 31), true, std::nullopt, true, 0},
      {"silent at start, not quietly", true, true, "", false, std::nullopt, false, 0},
      {"silent later, not quietly", true, false, "garbage", false, true, true, 1},
      {"silent later, quietly", true, false, "", true, std::nullopt, false, 0},
  };
  for (const Case& c : cases) {
    const QString ini = MakeTempFolder() + "/Tallyvane.ini";
    TStorage storage;
    storage.AssignFile(ini);
    if (!c.LastUpdate.isEmpty()) storage.WriteString("lastupdate", c.LastUpdate);
    storage.WriteBoolean("checkupdatesquietly", c.Quietly);
    TUpdateEnvironment env = Environment();
    int asked = 0;
    env.AskToCheck = [&](TUpdateSettings& s) {
      ++asked;
      EXPECT_EQ(s.DoQuietly, c.Quietly) << c.Name;
      // Changes a setting as a user could in the dialog. The last check of the loop expects it in
      // the storage even when the answer was Close.
      s.DoChecks = false;
      return *c.Answer;
    };
    // Catches the messages that would otherwise appear on screen, for as long as the scope object
    // lives.
    TFakeMessageService messages;
    MessageServiceScope scope(messages);
    const std::size_t before = server->Requests().size();
    TSelfUpdater u(env);
    const bool checked =
        u.CheckForUpdate(c.Silent, c.AtStart, "Tallyvane", "1.0.0", server->Url("/tallyvane.inf").toString(),
                         server->Url("/tallyvane.zip").toString(), "Tallyvane.zip", "", storage);
    EXPECT_EQ(checked, c.Checked) << c.Name;
    EXPECT_EQ(asked, c.Answer ? 1 : 0) << c.Name;
    // The published version equals the running one, so a check costs one request for the
    // descriptor and none for the archive.
    EXPECT_EQ(server->Requests().size() - before, c.Checked ? 1u : 0u) << c.Name;
    EXPECT_EQ(static_cast<int>(messages.Messages.size()), c.Messages) << c.Name;
    if (c.Messages) { EXPECT_EQ(messages.Messages[0].Text, "The application is up to date") << c.Name; }
    const bool within = c.Silent && c.LastUpdate == IntToStr(today - 10);
    // The date moves to today in the cases outside the 30 days, including those where the user
    // chose Close or no request was sent.
    EXPECT_EQ(storage.ReadString("lastupdate", ""), within ? c.LastUpdate : IntToStr(today)) << c.Name;
    // The default passed here is true, so a false must have been written by the check.
    if (c.Answer) { EXPECT_FALSE(storage.ReadBoolean("checkupdates", true)) << c.Name; }
  }
}

// Check For Updates always answers within its time-outs: up to date, the offer, a server
// that could not be reached or an update that could not be verified, each with its reason.
TEST_F(SelfUpdaterTest, CheckForUpdatesAlwaysAnswers) {
  TTestSigningKey other;
  quint16 closedPort = 0;
  {
    // Opens a server just to learn a port number. It is destroyed at the end of this block, which
    // leaves a port where nobody listens for the case "nobody listening".
    TLoopbackServer gone;
    closedPort = gone.Port();
  }
  TMyApp& app = MyApp();
  // MyApp() hands out an object shared beyond this test, so the three values are saved here and
  // put back at the end.
  const QString savedVersion = app.Version, savedURL = app.VersionURL, savedDownload = app.DownloadURL;
  struct Case {
    const char* Name;
    std::function<void()> Arrange;
    QString VersionURL;  // empty: the server's descriptor
    QString Answer;      // the start of the one message; empty: no message
    std::uint16_t Result;
  };
  const Case cases[] = {
      {"up to date", [&] { Publish("0.9", archive); }, "", sUpdateUpToDate, TSelfUpdater::kUpToDate},
      {"newer version offered, Later", [&] { Publish("9.0", archive); }, "", "",
       TSelfUpdater::kLaterOrNoDescriptor},
      {"nobody listening", [] {}, QString("https://127.0.0.1:%1/tallyvane.inf").arg(closedPort),
       sUpdateServerUnreachable + "\n\n", TSelfUpdater::kLaterOrNoDescriptor},
      {"server never answers",
       [&] {
         TLoopbackReply d;
         // Not even the head of a reply arrives, and the read time-out turns that into an answer
         // for the user.
         d.Mode = TLoopbackReply::StallAtOnce;
         server->SetReply("/tallyvane.inf", d);
       },
       "", sUpdateServerUnreachable + "\n\n", TSelfUpdater::kLaterOrNoDescriptor},
      {"descriptor missing",
       [&] {
         TLoopbackReply d;
         // A server that replies but lacks the file counts as unreachable for the user, not as an
         // update that could not be verified.
         d.Status = 404;
         d.Reason = "Not Found";
         server->SetReply("/tallyvane.inf", d);
       },
       "", sUpdateServerUnreachable + "\n\n", TSelfUpdater::kLaterOrNoDescriptor},
      {"signed by another key", [&] { Publish("9.0", archive, &other); }, "", sUpdateNotVerified + "\n\n",
       TSelfUpdater::kLaterOrNoDescriptor},
  };
  for (const Case& c : cases) {
    c.Arrange();
    app.Version = "1.0.0";
    app.VersionURL = c.VersionURL.isEmpty() ? server->Url("/tallyvane.inf").toString() : c.VersionURL;
    app.DownloadURL = server->Url("/tallyvane.zip").toString();
    TUpdateEnvironment env = Environment();
    int offered = 0;
    // Replaces the dialog from Environment() and answers Later, so a case can see that an offer
    // was made without starting a download.
    env.Offer = [&](const TUpdateOffer&) {
      ++offered;
      return int(TfmSelfUpdate::kLater);
    };
    TFakeMessageService messages;
    MessageServiceScope scope(messages);
    EXPECT_EQ(RunUpdateCheck(false, env), c.Result) << c.Name;
    if (c.Answer.isEmpty()) {
      EXPECT_TRUE(messages.Messages.empty()) << c.Name;
      // No message is right here only because the offer itself was the answer.
      EXPECT_EQ(offered, 1) << c.Name;
    } else {
      ASSERT_EQ(messages.Messages.size(), 1u) << c.Name;
      const QString& text = messages.Messages[0].Text;
      // The expected start already includes the two line breaks for failures, so the length check
      // after it makes sure that some text really follows them.
      EXPECT_TRUE(text.startsWith(c.Answer)) << c.Name << ": " << text.toStdString();
      // The reason follows the answer.
      if (c.Result != TSelfUpdater::kUpToDate) { EXPECT_GT(text.size(), c.Answer.size() + 3) << c.Name; }
    }
    // A silent check says nothing.
    TFakeMessageService silent;
    MessageServiceScope quiet(silent);
    // Repeats the check against the same server replies with the silent flag set. The inner scope
    // collects its messages separately, so those of the first run do not count.
    RunUpdateCheck(true, env);
    EXPECT_TRUE(silent.Messages.empty()) << c.Name;
  }
  app.Version = savedVersion;
  app.VersionURL = savedURL;
  app.DownloadURL = savedDownload;
}

TEST(FormUpdateCheck, ChoicesGoBothWays) {
  TfmUpdateCheck dialog;
  EXPECT_EQ(dialog.windowTitle(), "Check for updates");
  EXPECT_EQ(dialog.size(), QSize(443, 195));
  // The first value is DoChecks and the second DoQuietly. They differ, so a mix-up of the two
  // boxes would show.
  dialog.SetSettings({false, true});
  EXPECT_FALSE(dialog.ckDoChecks->isChecked());
  EXPECT_TRUE(dialog.ckDoQuietly->isChecked());
  dialog.ckDoChecks->setChecked(true);
  // Settings() reads the boxes as they stand now and does not return the values handed in before.
  EXPECT_TRUE(dialog.Settings().DoChecks);
  dialog.btCheck->click();
  EXPECT_EQ(dialog.result(), TfmUpdateCheck::kCheck);
  dialog.Translate(64005, "Prüfen");
  EXPECT_EQ(dialog.btCheck->text(), QString::fromUtf8("Prüfen"));
}

}  // namespace
