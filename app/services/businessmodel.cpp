#include "app/services/businessmodel.h"

#include "app/dialogs/uiutils.h"
#include "app/services/myapp.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/textutil.h"
#include "platform/version.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

QString AppVersion;

namespace {

// More than the first line's first characters can take in any encoding; the rest of the
// file is never read.
constexpr qint64 kOriginReadLimit = 1024;  // bytes

// Text files beside the executable come from Windows (ANSI) or from here (UTF-8). cut says
// the bytes stop at the read limit, where a character may be split.
QString DecodeText(const QByteArray& bytes, bool cut) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  QStringDecoder check(QStringDecoder::Utf8,
                       cut ? QStringDecoder::Flag::Default : QStringDecoder::Flag::Stateless);
  const QString text = check.decode(bytes);
  if (!check.hasError()) return text;
  return codepage::Decode(bytes, codepage::kAnsi);
}

}  // namespace

QString ReadOriginSuffix(const QString& folder) {
  QFile f(IncludeTrailingPathDelimiter(folder) + QStringLiteral("origin.txt"));
  if (!QFileInfo(f.fileName()).isFile() || !f.open(QIODevice::ReadOnly)) return {};
  const QByteArray head = f.read(kOriginReadLimit);
  if (head.isEmpty()) return {};
  // Only the first line counts; its end is the same byte in both encodings.
  qsizetype lineEnd = 0;
  while (lineEnd < head.size() && head.at(lineEnd) != '\r' && head.at(lineEnd) != '\n') ++lineEnd;
  const QString text = DecodeText(head.left(lineEnd), lineEnd == kOriginReadLimit);
  qsizetype end = 0;
  while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n') ++end;
  qsizetype n = std::min<qsizetype>(end, kMaxOriginLength);
  // Never keep half of a surrogate pair.
  if (n > 0 && n < end && text.at(n - 1).isHighSurrogate()) --n;
  return Trim(text.left(n));
}

QString GetVersionWithOrigin(const QString& exePath) {
  const QString path = exePath.isEmpty() ? ProgramFileName() : exePath;
  const QFileInfo info(path);
  // The version is compiled in; a path that names no file has no version to read.
  const QString version = info.isFile() ? QStringLiteral(TALLYVANE_VERSION) : QString();
  const QString origin = ReadOriginSuffix(info.absolutePath());
  return origin.isEmpty() ? version : version + u'-' + origin;
}

void InitializeBusinessModel() {
  AppVersion = GetVersionWithOrigin(QString());
  TMyApp& app = MyApp();
  app.Version = AppVersion;
  app.Name = QString::fromUtf16(kProductName);
  app.VersionURL = QString::fromUtf16(kVersionURL);
  app.DownloadURL = QString::fromUtf16(kDownloadURL);
  app.DownloadWebURL = QString::fromUtf16(kDownloadWebURL);
  app.ManualURL = QString::fromUtf16(kManualURL);
  app.ReportURL = QString::fromUtf16(kReportURL);
  app.SetupFileName = QString::fromUtf16(kSetupFileName);
  SetMessageCaption(app.Name);
}

void FinalizeBusinessModel() { AppVersion.clear(); }
