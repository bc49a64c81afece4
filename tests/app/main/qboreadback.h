#pragma once
// The independent check of a written QBO file, by the script the writer's tests use
// (tests/statement/ofx/qbocheck.py): the OFX DTD through onsgmls, and a read-back with
// ofxparse. Skips the calling test when a tool is missing.

#include <QJsonObject>
#include <QString>

struct TQboReadBack {
  bool ToolMissing = false;
  bool Passed = false;
  QString Message;
  QJsonObject ReadBack;
};

TQboReadBack ReadBackQbo(const QString& path);

#define EXPECT_QBO_READS_BACK(path, check)                               \
  TQboReadBack check = ReadBackQbo(path);                                \
  if (check.ToolMissing) GTEST_SKIP() << check.Message.toStdString();    \
  ASSERT_TRUE(check.Passed) << check.Message.toStdString()
