#pragma once
// Accounts and transactions for the writer's tests, with the clock, the time zone, the
// writer's options and its FITID counter pinned.

#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/formatsettings.h"
#include "statement/model/parsedaccount.h"
#include "statement/ofx/ofxparser.h"
#include "statement/ofx/ofxwriteroptions.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QStringList>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Readable texts in failure messages.
#include "tests/support/qstringprinter.h"

// 23 September 2019 10:15:30.456 local time, five hours behind UTC.
inline TDateTime WriteMoment() { return EncodeDate(2019, 9, 23) + EncodeTime(10, 15, 30, 456); }
inline TDateTime At13(int year, int month, int day) { return EncodeDate(year, month, day) + EncodeTime(13, 0, 0, 0); }

struct TTx {
  TTx(TDateTime date, double amount, QString payee = {}, QString memo = {}, QString reference = {},
      QString checkNum = {}, QString reference2 = {})
      : Date(date), Amount(amount), Payee(std::move(payee)), Memo(std::move(memo)), Reference(std::move(reference)),
        CheckNum(std::move(checkNum)), Reference2(std::move(reference2)) {}
  TDateTime Date;
  double Amount;
  QString Payee;
  QString Memo;
  QString Reference;
  QString CheckNum;
  QString Reference2;
};

class OFXWriterTest : public ::testing::Test {
 protected:
  OFXWriterTest() : clock_(WriteMoment(), -300), clockScope_(clock_) {}

  // An account of the given type code; the fixture destroys it (and its transactions).
  TParsedAccount* Account(int typeCode, const QString& accountID = QString(), const QString& currency = QString()) {
    accounts_.push_back(std::make_unique<TParsedAccount>());
    TParsedAccount* a = accounts_.back().get();
    a->SetAccountType(static_cast<std::uint8_t>(typeCode));
    a->SetAccountID(accountID);
    a->SetCurrency(currency);
    return a;
  }

  // A transaction of the account (none: a transaction that belongs to no account, which the
  // fixture owns).
  TParsedTransaction* Tx(TParsedAccount* a, const TTx& v) {
    TParsedTransaction* t = nullptr;
    if (a) {
      t = TParsedTransaction::Create(*a);
    } else {
      loose_.push_back(std::make_unique<TParsedTransaction>());
      t = loose_.back().get();
    }
    if (v.Date != 0) t->SetDate(v.Date);
    t->SetAmount(v.Amount);
    if (!v.Payee.isEmpty()) t->SetPayee(v.Payee);
    if (!v.Memo.isEmpty()) t->SetMemo(v.Memo);
    if (!v.Reference.isEmpty()) t->SetReference(v.Reference);
    if (!v.CheckNum.isEmpty()) t->SetCheckNum(v.CheckNum);
    if (!v.Reference2.isEmpty()) t->SetReference2(v.Reference2);
    list_.push_back(t);
    return t;
  }

  // Writes the listed transactions and gives the file's lines (without their CR LF).
  QStringList Write(const QString& intubid = QStringLiteral("3000"), bool decimalComma = false) {
    path_ = MakeTempFolder() + QStringLiteral("/out.qbo");
    EXPECT_TRUE(TOFXParser::CreateOFXFile(path_, OFXWriterOptions().Encoding, 0, list_, QString(), QString(),
                                          intubid, decimalComma, 2, 4));
    bytes_ = ReadFile(path_);
    QStringList lines = QString::fromLatin1(bytes_).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.last(), QString());  // the last line ends with CR LF too
    lines.removeLast();
    return lines;
  }

  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // The values of one element, in the order of the lines.
  static QStringList Values(const QStringList& lines, const QString& tag) {
    QStringList out;
    const QString open = u'<' + tag + u'>';
    for (const QString& l : lines)
      if (l.startsWith(open)) out << l.mid(open.size());
    return out;
  }

  FixedClock clock_;
  ClockScope clockScope_;
  FormatSettingsScope formatScope_;
  TOFXWriterOptionsScope optionsScope_;
  std::vector<std::unique_ptr<TParsedAccount>> accounts_;
  std::vector<std::unique_ptr<TParsedTransaction>> loose_;
  std::vector<TParsedTransaction*> list_;
  QString path_;
  QByteArray bytes_;
};
