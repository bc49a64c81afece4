#pragma once
// Runs the independent check of a written QBO file (tests/statement/ofx/qbocheck.py):
// validation against the OFX DTD with onsgmls and a read-back with ofxparse.

#include <QJsonObject>
#include <QString>

struct TQboCheck {
  bool ToolMissing = false;  // python3, ofxparse, onsgmls or the DTD is not installed
  bool Passed = false;
  QString Message;           // why the check failed
  QJsonObject ReadBack;      // what ofxparse read: {"accounts": [{..., "transactions": [...]}]}
};

TQboCheck CheckQboFile(const QString& path);

// Checks the file; skips the calling test when a tool is missing.
#define EXPECT_QBO_PASSES(path, check)                                        \
  TQboCheck check = CheckQboFile(path);                                       \
  if (check.ToolMissing) GTEST_SKIP() << check.Message.toStdString();         \
  ASSERT_TRUE(check.Passed) << check.Message.toStdString()
