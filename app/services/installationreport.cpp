#include "app/services/installationreport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

#ifdef Q_OS_WIN
constexpr const char16_t* kOsName = u"win";
#elif defined(Q_OS_MACOS)
constexpr const char16_t* kOsName = u"mac";
#else
constexpr const char16_t* kOsName = u"linux";
#endif

// The report runs on a joinable thread, not a toolkit thread: the toolkit's threads are
// detached, and waiting for one returns before its thread-local data (the TLS library's, the
// allocator's) is torn down. A process that ended right after such a wait raced that
// teardown against its own exit and now and then crashed inside the allocator. Joining
// waits until the thread is gone.
struct TPing {
  ~TPing() {
    // A report still running when the process ends is stopped, never left behind.
    if (Thread.joinable()) {
      Stop->store(true);
      Thread.join();
    }
  }
  bool InFlight() const {
    return Thread.joinable() && Sent.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }
  std::thread Thread;
  std::future<void> Sent;  // ready once the report's work is over
  std::shared_ptr<std::atomic<bool>> Stop;
  bool Allowed = false;
};

TPing& Ping() {
  static TPing ping;
  return ping;
}

}  // namespace

bool PostForm(const QString& address, const THttpFormFields& fields, QString& reply,
              const THttpOptions& options) {
  reply.clear();
  const THttpResult r = THttpClient(options).PostForm(QUrl(address), fields);
  if (!r.Ok()) return false;
  reply = QString::fromUtf8(r.Body);
  return true;
}

bool PostFormIgnoreReply(const QString& address, const THttpFormFields& fields, const THttpOptions& options) {
  QString reply;
  return PostForm(address, fields, reply, options);
}

THttpFormFields InstallationPingFields(const QString& appName, const QString& version,
                                       const QString& machineID) {
  const THttpFormFields all = {{QStringLiteral("app"), appName},
                               {QStringLiteral("version"), version},
                               {QStringLiteral("cin"), machineID.toUpper().trimmed()},
                               {QStringLiteral("installed"), QStringLiteral("1")},
                               {QStringLiteral("os"), QString::fromUtf16(kOsName)}};
  THttpFormFields fields;
  for (const auto& f : all)
    if (!f.second.isEmpty()) fields.push_back(f);
  return fields;
}

THttpOptions InstallationPingOptions() {
  THttpOptions o;
  o.HttpsOnly = true;
  o.ConnectTimeoutMs = kInstallationReportTimeoutMs;
  o.ReadTimeoutMs = kInstallationReportTimeoutMs;
  o.TotalTimeoutMs = kInstallationReportTimeoutMs;
  o.MaxBodyBytes = 64 * 1024;
  return o;
}

void SendInstallationPing(const QString& address, const QString& appName, const QString& version,
                          const QString& machineID, const THttpOptions& options) {
  TPing& ping = Ping();
  if (address.isEmpty() || !ping.Allowed) return;
  if (ping.InFlight()) return;
  if (ping.Thread.joinable()) ping.Thread.join();
  auto stop = std::make_shared<std::atomic<bool>>(false);
  THttpOptions o = options;
  o.Cancel = [stop] { return stop->load(); };
  o.Progress = nullptr;
  const THttpFormFields fields = InstallationPingFields(appName, version, machineID);
  std::promise<void> sent;
  ping.Sent = sent.get_future();
  ping.Stop = stop;
  ping.Thread = std::thread([address, fields, o, sent = std::move(sent)]() mutable {
    try {
      PostFormIgnoreReply(address, fields, o);
    } catch (...) {
      // The report never troubles the program.
    }
    sent.set_value();
  });
}

void AllowInstallationReports(bool allow) { Ping().Allowed = allow; }

bool InstallationPingInFlight() { return Ping().InFlight(); }

void FinishInstallationPing(int waitMs) {
  TPing& ping = Ping();
  if (!ping.Thread.joinable()) return;
  if (ping.Sent.wait_for(std::chrono::milliseconds(std::max(waitMs, 0))) != std::future_status::ready)
    ping.Stop->store(true);
  ping.Thread.join();
  ping.Sent = {};
  ping.Stop.reset();
}
