#include "tests/app/main/qboreadback.h"

#include "tests/support/test_support.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

TQboReadBack ReadBackQbo(const QString& path) {
  constexpr int kToolMissing = 77;
  const QString python = QStringLiteral("/usr/bin/python3");
  TQboReadBack result;
  if (!QFileInfo::exists(python)) {
    result.ToolMissing = true;
    result.Message = QStringLiteral("/usr/bin/python3 is missing");
    return result;
  }
  QProcess process;
  process.start(python, {TestDataPath(QStringLiteral("statement/ofx/qbocheck.py")), path});
  process.waitForFinished(-1);
  const QString errors = QString::fromUtf8(process.readAllStandardError());
  if (process.exitStatus() != QProcess::NormalExit) {
    result.Message = QStringLiteral("qbocheck.py did not run: ") + process.errorString();
  } else if (process.exitCode() == kToolMissing) {
    result.ToolMissing = true;
    result.Message = errors;
  } else if (process.exitCode() != 0) {
    result.Message = errors;
  } else {
    const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput());
    result.Passed = doc.isObject();
    result.ReadBack = doc.object();
    if (!result.Passed) result.Message = QStringLiteral("qbocheck.py printed no JSON");
  }
  return result;
}
