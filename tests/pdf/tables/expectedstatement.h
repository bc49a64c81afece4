#pragma once
// The expected file beside a generated statement (data/make_statements.py): "#type",
// "#balance", an optional "#range", a "#account" line for each account of a file of
// several, and one "date<TAB>amount<TAB>name<TAB>memo" line per transaction.

#include <QFile>
#include <QString>
#include <QStringList>

#include "tests/support/test_support.h"

struct TExpectedStatement {
  QStringList Rows;  // the transaction lines as they stand
  QString Type;      // CHECKING or CREDITCARD
  QString Balance;   // the printed closing balance; "-" when the statement prints none
  // The statement range a written QBO gives ("YYYYMMDD YYYYMMDD"); empty when not stated.
  QString Range;
  // For a file of several accounts, "ID TYPE BALANCE" for each in the order printed.
  QStringList Accounts;
};

inline TExpectedStatement ReadExpectedStatement(const QString& name) {
  TExpectedStatement out;
  QFile f(TestDataPath(QStringLiteral("pdf/tables/data/") + name + QStringLiteral(".expected")));
  if (!f.open(QIODevice::ReadOnly)) return {{QStringLiteral("expected file missing")}, {}, {}, {}, {}};
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(QStringLiteral("#type ")))
      out.Type = line.mid(6);
    else if (line.startsWith(QStringLiteral("#balance ")))
      out.Balance = line.mid(9);
    else if (line.startsWith(QStringLiteral("#range ")))
      out.Range = line.mid(7);
    else if (line.startsWith(QStringLiteral("#account ")))
      out.Accounts << line.mid(9);
    else
      out.Rows << line;
  }
  return out;
}
