#pragma once
// Text helpers shared by the QBO writer's files.

#include "platform/clock.h"
#include "statement/ofx/ofxparser.h"
#include "statement/ofx/ofxwriteroptions.h"

#include <QHash>
#include <QSet>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <QStringList>

#include <string_view>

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
// A reference as a FITID the format carries (at most 255 characters): a longer one keeps
// its start and ends in a hash of the whole, so two long references sharing a start stay
// two FITIDs.
QString FitFITID(const QString& reference);
// An element's value as an element line carries it: trimmed, without "<" and ">", "&" as
// "&amp;" and control characters as blanks.
QString WrittenItemText(const QString& value);
// True when every byte of s is one an element line carries as it is: ASCII from the blank up,
// "<", ">" and "&" excepted. Most values of a statement are such bytes only.
bool HasOnlyPlainItemBytes(std::string_view s);
// The code page a file of this encoding name is saved in: "Japanese" 932, "Hebrew" 1255,
// "Unicode" and "UTF8" UTF-8 (with a byte-order mark), any other the ANSI code page.
int CodePageOf(const QString& encoding);
// What FormatFloat writes for value with TAmountHelper::PrepareAmountFormat(decimals) and
// the given decimal separator, into out (room for kPlainAmountRoom bytes); returns the
// length, or -1 for a value it leaves to FormatFloat (not finite).
inline constexpr int kPlainAmountRoom = 340;
int PlainAmountText(double value, int decimals, char separator, char* out);
// The bytes of a saved file: each line followed by CR LF, in the encoding's code page.
QByteArray EncodeOFXLines(const QStringList& lines, const QString& encoding);

}  // namespace ofxwriter

class TOFXByteSink;

// A set of byte texts in one table of 16-byte slots, looked through in order from a text's
// hash. A text of up to 15 bytes (most references) stands in its slot, so a look-up reads
// one place and the set holds nothing else for it; a longer one is kept in one block, with
// its length before it, and its slot holds part of its hash and its place there. A document
// notes one FITID per transaction, so a set of a node per text would cost an allocation and
// a scattered read for every line.
class TByteTextSet {
 public:
  // True, and text added, when the set does not hold text yet.
  bool Insert(std::string_view text);
  // Room for count texts without growing the table.
  void Reserve(std::size_t count);
  std::size_t Size() const { return size_; }

 private:
  // Byte 0: 0 for a free slot, the length plus one for a text held in bytes 1 to 15 (the
  // rest zero), kLongText for a text in bytes_: bytes 1 to 7 then hold its hash's upper
  // bits and bytes 8 to 15 where its length starts in bytes_.
  struct TSlot {
    unsigned char Bytes[16] = {};
  };
  static constexpr unsigned char kLongText = 0xFF;
  static constexpr std::size_t kInlineText = 15;  // bytes
  // The slot text would fill, its place in bytes_ given for a long text.
  static TSlot SlotFor(std::string_view text, std::uint64_t hash, std::uint64_t place);
  // The text a taken slot stands for.
  std::string_view TextOf(const TSlot& slot) const;
  void Grow(std::size_t size);
  std::vector<TSlot> slots_;  // a power of two of them, at most three quarters taken
  std::vector<char> bytes_;
  std::size_t size_ = 0;
};

// Where the document's lines go: a list of lines, or straight into the bytes of a file.
class TOFXLineSink {
 public:
  virtual ~TOFXLineSink() = default;
  // The sink as one that takes ASCII bytes as they are; null for any other.
  virtual TOFXByteSink* AsByteSink() { return nullptr; }
  virtual void Line(QStringView text) = 0;
  // The same for a whole text, which a sink may keep as it is instead of copying it.
  virtual void Line(const QString& text) { Line(QStringView(text)); }
  // "<tag>value", and "</tag>" after it when close is set.
  virtual void Element(QStringView tag, QStringView value, bool close);
  TOFXLineSink& operator<<(QStringView text) {
    Line(text);
    return *this;
  }
  TOFXLineSink& operator<<(const QString& text) {
    Line(text);
    return *this;
  }

 protected:
  static QString ElementLine(QStringView tag, QStringView value, bool close);
};

class TOFXListSink final : public TOFXLineSink {
 public:
  explicit TOFXListSink(QStringList& lines) : lines_(lines) {}
  void Line(QStringView text) override { lines_.append(text.toString()); }
  // Fixed lines are program literals and values are built per line: both are shared.
  void Line(const QString& text) override { lines_.append(text); }
  void Element(QStringView tag, QStringView value, bool close) override {
    lines_.append(ElementLine(tag, value, close));
  }

 private:
  QStringList& lines_;
};

// Encodes each line as it comes, ends it with CR LF and hands the bytes to the device in
// pieces, so a large document never stands in memory as a whole.
class TOFXByteSink final : public TOFXLineSink {
 public:
  TOFXByteSink(QIODevice& device, const QString& encoding);
  using TOFXLineSink::Line;
  void Line(QStringView text) override;
  void Element(QStringView tag, QStringView value, bool close) override;
  TOFXByteSink* AsByteSink() override { return this; }
  // Room for up to count bytes after what is written, to be filled in place and counted by
  // Commit with the end of what was filled: ASCII text, which goes out as it is in every
  // code page written here, of a statement line written in one go.
  char* Reserve(qsizetype count);
  void Commit(const char* end);
  // Writes what is left; false when the device refused any of the bytes.
  bool Finish();

 private:
  // count more bytes at the end of the filled part, the buffer grown when they do not fit.
  char* Room(qsizetype count);
  void Put(const char* bytes, qsizetype count);
  void Append(QStringView text);
  void EndLine();
  void Flush();
  QIODevice& device_;
  int codePage_;
  QByteArray buffer_;
  qsizetype used_ = 0;
  bool ok_ = true;
};

// What one document run keeps while it writes: the time-zone suffix (taken once, at the
// moment of writing), the number formats, the kind of the open statement, and the FITIDs
// made so far.
struct TOFXParser::TWriteRun {
  TWriteRun() = default;
  // A copy would keep the other run's last FITID table.
  TWriteRun(const TWriteRun&) = delete;
  TWriteRun& operator=(const TWriteRun&) = delete;
  // The encoding the bytes of the document are written in: the header declares it and it
  // decides whether texts are folded to ASCII.
  QString Encoding = OFXWriterOptions().Encoding;
  QString Suffix = ofxwriter::TimeZoneSuffix();
  QString AmountFormat;
  QString SharesFormat;
  int StatementType = -1;  // type code of the open statement; -1: the transaction's own
  // The decimals AmountFormat was prepared for (the plain "0.00;-0.00" kind); -1 for a
  // format of another kind.
  int AmountDecimals = -1;
  QHash<QString, int> HashedFITIDs;
  // The FITIDs, as written, that each account's statements hold so far: an accounting
  // program keeps one transaction per FITID of an account, so a reference a statement
  // repeats is ranked as the hashed ones are.
  std::unordered_map<const TParsedAccount*, TByteTextSet> GivenFITIDs;
  // The transactions the document holds, a guess for the FITIDs of its first account.
  std::size_t ExpectedFITIDs = 0;
  // True, and fitid noted, when account's statements do not hold fitid yet.
  bool NoteFITID(const TParsedAccount* account, std::string_view fitid) {
    // A document's transactions come in runs of one account.
    if (!FLastGiven || account != FLastGivenAccount) {
      const bool first = GivenFITIDs.empty();
      FLastGiven = &GivenFITIDs[account];
      FLastGivenAccount = account;
      // Most documents are one account's: its table is made at the size of the document.
      if (first) FLastGiven->Reserve(ExpectedFITIDs);
    }
    return FLastGiven->Insert(fitid);
  }
  // The next rank to try for a reference an account's statements repeat: a statement that
  // gives every line one reference is ranked in linear time, not by a search from 2 each
  // time.
  int& NextRank(const TParsedAccount* account, const std::string& reference) {
    int& rank = NextRanks[account][reference];
    if (rank < 2) rank = 2;
    return rank;
  }
  std::unordered_map<const TParsedAccount*, std::unordered_map<std::string, int>> NextRanks;
  // The names and memos the encoding could not hold as they are.
  QSet<QString> Transliterated;
  // The moment in generated FITIDs, read once per document: reading the local time is
  // costly, and the counter after it keeps every FITID of the process apart.
  QString Stamp;

  // FormatOFXDateTime(d, Suffix). A statement's transactions come in runs of one date, so
  // the last date's text is kept; a date that stands for the current moment is never kept.
  QString DateText(TDateTime d);

 private:
  TByteTextSet* FLastGiven = nullptr;
  const TParsedAccount* FLastGivenAccount = nullptr;
  TDateTime FLastDate = 0;
  QString FLastDateText;
  QString FLastSuffix;
};
