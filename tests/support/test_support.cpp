#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <memory>
#include <unistd.h>
#include <vector>

QString TestDataPath(const QString& relative) {
  return QStringLiteral(TALLYVANE_TEST_DATA) + u'/' + relative;
}

QByteArray ReadTestData(const QString& relative) {
  QFile f(TestDataPath(relative));
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read test data " << relative.toStdString();
    return {};
  }
  return f.readAll();
}

QString MakeTempFolder() {
  static std::vector<std::unique_ptr<QTemporaryDir>> folders;
  folders.push_back(std::make_unique<QTemporaryDir>());
  return folders.back()->path();
}

void MarkInstalled(const QString& configFolder) {
  QDir().mkpath(configFolder + QStringLiteral("/Quillmark"));
  QFile ini(configFolder + QStringLiteral("/Quillmark/Tallyvane.ini"));
  if (!ini.exists() && ini.open(QIODevice::WriteOnly)) ini.write("[main]\ninstalled=46000\n");
}

std::vector<QByteArray> EnvironmentWithoutDisplay(const QString& configFolder) {
  std::vector<QByteArray> entries;
  for (char** e = environ; *e; ++e) {
    const QByteArray entry(*e);
    if (entry.startsWith("DISPLAY=") || entry.startsWith("WAYLAND_DISPLAY=") ||
        entry.startsWith("QT_QPA_PLATFORM=") || entry.startsWith("XDG_CONFIG_HOME="))
      continue;
    entries.push_back(entry);
  }
  entries.push_back("XDG_CONFIG_HOME=" + QFile::encodeName(configFolder));
  return entries;
}
