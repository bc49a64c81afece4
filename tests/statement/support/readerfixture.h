#pragma once
// Shared ground of the statement readers' tests: a clean account registry, securities
// registry, date recogniser and format settings for every test, and a compact text of what
// a reader handed out, so that a case states its whole expected result in one string.

#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/model/security.h"
#include "statement/text/datehelper.h"

#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "platform/pictureformat.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/qstringprinter.h"

// The lines of a text written in a test (split at "\n").
inline QStringList Lines(const char* text) { return QString::fromUtf8(text).split(u'\n'); }

inline QString DumpDate(TDateTime d) {
  if (d == 0) return QStringLiteral("nodate");
  if (TimeOf(d) == 0) return FormatDateTime(QStringLiteral("yyyy-mm-dd"), d);
  return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), d);
}

inline QString DumpAmount(double v) { return FormatFloat(QStringLiteral("0.00##;-0.00##"), v); }

// One line per account change ("[type raw id]") and one per transaction
// ("date amount payee|memo"), joined by "\n"; UTF-8, so failures print readably.
inline std::string Dump(const std::vector<TParsedTransaction*>& list) {
  QStringList out;
  const TParsedAccount* current = nullptr;
  for (const TParsedTransaction* t : list) {
    if (t->Account() != current || out.isEmpty()) {
      current = t->Account();
      out << (current ? QStringLiteral("[%1 %2 %3]")
                            .arg(current->AccountType())
                            .arg(current->AccountRawType(), current->AccountID())
                      : QStringLiteral("[none]"));
    }
    out << DumpDate(t->Date()) + u' ' + DumpAmount(t->Amount()) + u' ' + t->Payee() + u'|' + t->Memo();
  }
  return out.join(u'\n').toStdString();
}

class StatementReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TParsedAccount::FreeAccounts();
    FormatSettings() = TFormatSettings::EnglishUS();
    TDateHelper::Initialize();
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
  }
  void TearDown() override {
    TParsedAccount::FreeAccounts();
    TDateHelper::Initialize();
  }

  FormatSettingsScope settings_;
  std::vector<TParsedTransaction*> list_;
};
