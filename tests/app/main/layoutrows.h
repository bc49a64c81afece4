#pragma once
// The transactions of a bank layout test as the layout tests compare them: one text a row,
// "YYYYMMDD amount name", and the test names made of the fixtures' file names.

#include "app/main/mainsession.h"
#include "platform/datetime.h"
#include "platform/pictureformat.h"
#include "statement/model/parsedtransaction.h"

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

// A fixture's file name as a test name: letters and digits kept, the rest "_".
inline std::string FileCaseName(const char* file) {
  std::string n;
  for (const char* p = file; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
}
