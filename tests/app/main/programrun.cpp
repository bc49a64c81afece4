#include "tests/app/main/programrun.h"

#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

namespace {
QString ProgramPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/tallyvane"); }
}  // namespace

bool ProgramIsBuilt() { return QFileInfo::exists(ProgramPath()); }

TProgramRun RunTallyvane(const QStringList& args, const QString& configFolder, const QString& settings) {
  if (!settings.isEmpty()) {
    QDir().mkpath(configFolder + QStringLiteral("/Quillmark"));
    QFile ini(configFolder + QStringLiteral("/Quillmark/Tallyvane.ini"));
    if (ini.open(QIODevice::WriteOnly))
      ini.write("[main]\ninstalled=46000\n" + settings.toUtf8() + "\n");
  }
  MarkInstalled(configFolder);
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  process.setProcessEnvironment(env);
  process.start(ProgramPath(), args);
  process.closeWriteChannel();  // never waits for input
  process.waitForFinished(-1);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardError())};
}

QStringList TransactionLines(const TQboReadBack& check) {
  QStringList lines;
  for (const QJsonValue& a : check.ReadBack[QStringLiteral("accounts")].toArray()) {
    for (const QJsonValue& v : a.toObject()[QStringLiteral("transactions")].toArray()) {
      const QJsonObject t = v.toObject();
      lines.append(t[QStringLiteral("date")].toString().left(8) + u'\t' + t[QStringLiteral("amount")].toString() +
                   u'\t' + t[QStringLiteral("payee")].toString());
    }
  }
  return lines;
}
