#pragma once
// TQIFParser: reads QIF (and QMTF) files, a class of class operations only.
//
// A QIF file is a run of sections, each opened by a header line ("!Type:Bank",
// "!Account", "!Type:Cat", ...), holding records of one letter-tagged line per field and
// ending with "^". Bank, card, cash, asset, liability and investment records become
// transactions of registry accounts (with their split lines); security lists register
// securities; category lists are read and dropped; other lists are skipped.

#include "statement/model/loadcallback.h"

#include <QString>
#include <QStringList>

#include <vector>

class TParsedTransaction;

// One QIF line taken apart: the record letter (two letters for the "K" and "X" families),
// the text after it, and for memo and header lines the part before the first ":".
struct TagValue {
  QString Tag;
  QString SubTag;
  QString Value;
  QString FullValue;
};

TagValue SplitQIFLine(const QString& line);

class TQIFParser {
 public:
  TQIFParser() = delete;

  // Reads the lines into new registry accounts. transactions is emptied, then receives
  // each transaction when its record ends (split lines stay with their parent). aDateFormat
  // is the order of "D" dates ("m/d/y", "d/m/y", "y/m/d"; it becomes the preferred order of
  // the process, empty meaning month first); aCurrency is given to every account made.
  // Returns the number of transactions read.
  static int ParseStrings(const QStringList& list, std::vector<TParsedTransaction*>& transactions,
                          const TLoadCallback& LoadCallback, const QString& aDateFormat,
                          const QString& aCurrency);
};
