/*
 * Runs the Python check script on a written file and turns its outcome into a result. A missing
 * interpreter or exit code 77 sets ToolMissing, while another non-zero code fails with the
 * script's error text as the message. Passed is set only after a normal exit with code 0 and a
 * JSON object on standard output, which becomes ReadBack.
 */
#include "tests/statement/ofx/qbocheck.h"

#include "tests/support/test_support.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

namespace {
// The script's exit code for a missing tool.
constexpr int kToolMissing = 77;
const QString kPython = QStringLiteral("/usr/bin/python3");
}  // namespace

TQboCheck CheckQboFile(const QString& path) {
  TQboCheck result;
  if (!QFileInfo::exists(kPython)) {
    result.ToolMissing = true;
    result.Message = QStringLiteral("/usr/bin/python3 is missing");
    return result;
  }
  QProcess process;
  process.start(kPython, {TestDataPath(QStringLiteral("statement/ofx/qbocheck.py")), path});
  // Waits without a time limit, since the exit code and outputs are read next.
  process.waitForFinished(-1);
  const QString errors = QString::fromUtf8(process.readAllStandardError());
  if (process.exitStatus() != QProcess::NormalExit) {
    result.Message = QStringLiteral("qbocheck.py did not run: ") + process.errorString();
    return result;
  }
  if (process.exitCode() == kToolMissing) {
    result.ToolMissing = true;
    result.Message = errors;
    return result;
  }
  if (process.exitCode() != 0) {
    result.Message = errors;
    return result;
  }
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
  if (!doc.isObject()) {
    result.Message = QStringLiteral("qbocheck.py printed no JSON: ") + error.errorString();
    return result;
  }
  result.Passed = true;
  result.ReadBack = doc.object();
  return result;
}
