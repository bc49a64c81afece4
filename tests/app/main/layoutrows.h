#pragma once
// The transactions of a bank layout test as the layout tests compare them: one text a row,
// "YYYYMMDD amount name", and the test names made of the fixtures' file names.

#include "app/main/mainsession.h"
#include "platform/datetime.h"
#include "platform/pictureformat.h"
#include "platform/textutil.h"
#include "statement/model/parsedtransaction.h"
#include "tests/app/main/programrun.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cctype>
#include <string>

inline QString DayText(TDateTime d) {
  int y, m, day;
  DecodeDate(d, y, m, day);
  return QString::number(y).rightJustified(4, u'0') + QString::number(m).rightJustified(2, u'0') +
         QString::number(day).rightJustified(2, u'0');
}

inline QString AmountText(double amount) { return FormatFloat(QStringLiteral("0.00;-0.00"), amount); }

// What the window's review would write after a load, sorted.
inline QStringList ListedRows(TMainSession& session) {
  QStringList rows;
  for (TParsedTransaction* t : session.Review().PrepareTransactionList())
    rows.append(DayText(t->Date()) + u' ' + AmountText(t->Amount()) + u' ' + t->Payee());
  rows.sort();
  return rows;
}

// What the independent reader reads back from a written QBO file, in the same form, sorted;
// name, where given, is how the test compares a name (e.g. without its accents).
inline QStringList ReadBackRows(const TQboReadBack& check, QString (*name)(const QString&) = nullptr) {
  QStringList rows;
  for (const QString& line : TransactionLines(check)) {
    const QStringList f = line.split(u'\t');
    EXPECT_EQ(f.size(), 3) << line.toStdString();
    if (f.size() != 3) continue;
    double amount = 0;
    TryStrToFloat(f[1], amount, u'.');
    rows.append(f[0] + u' ' + AmountText(amount) + u' ' + (name ? name(f[2]) : f[2]));
  }
  rows.sort();
  return rows;
}

// A fixture's file name as a test name: letters and digits kept, the rest "_".
inline std::string FileCaseName(const char* file) {
  std::string n;
  for (const char* p = file; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
}
