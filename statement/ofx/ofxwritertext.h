#pragma once
// Text helpers shared by the QBO writer's files.

#include "platform/clock.h"
#include "statement/ofx/ofxparser.h"

#include <QHash>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace ofxwriter {

// "[H]": the whole hours of the local offset from UTC now, truncated toward zero, above 12
// written as 12.
QString TimeZoneSuffix();
// The standard OFX date-time text of d with the given suffix; 0 or a date that cannot be
// formatted stands for the current moment.
QString FormatOFXDateTime(TDateTime d, const QString& suffix);
// The current local time as YYYYMMDDHHNNSSZZZ (17 digits).
QString NowStamp();
// The first count code units of s, one fewer when the cut would split a surrogate pair.
QString LeftUnits(const QString& s, int count);
// Writes the lines, each followed by CR LF, in the code page of the encoding name. False
// when the device refuses the bytes.
bool WriteOFXLines(QIODevice& device, const QStringList& lines, const QString& encoding);
// The same bytes in memory.
QByteArray EncodeOFXLines(const QStringList& lines, const QString& encoding);

}  // namespace ofxwriter

// What one document run keeps while it writes: the time-zone suffix (taken once, at the
// moment of writing), the kind of the open statement, and the deterministic FITIDs handed
// out so far.
struct TOFXParser::TWriteRun {
  QString Suffix = ofxwriter::TimeZoneSuffix();
  QString SharesFormat;
  int StatementType = -1;  // type code of the open statement; -1: the transaction's own
  QHash<QString, int> HashedFITIDs;
};
