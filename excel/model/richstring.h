#pragma once
// A cell text with its character formatting: the plain text and runs, each saying from which
// character on a font applies. Shared strings, label cells and string formula results are
// held this way; the delimited-text export keeps only the text.

#include "excel/model/bytes.h"
#include "excel/model/xlfont.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace xls {

struct TRTFRun {
  std::int32_t FirstChar = 0;  // counted from 0
  TXlFont Font;

  static TRTFRun Create(std::int32_t firstChar, const TXlFont& font) { return TRTFRun{firstChar, font}; }
  bool Equals(const TRTFRun& other) const { return FirstChar == other.FirstChar && Font.Equals(other.Font); }
  friend bool operator==(const TRTFRun& a, const TRTFRun& b) { return a.Equals(b); }
};

using TRTFRuns = std::vector<TRTFRun>;

// Orders runs by FirstChar (ascending); one shared instance serves the whole program.
class TRTFFirstCharComparer {
 public:
  int Compare(const TRTFRun& a, const TRTFRun& b) const {
    return (a.FirstChar > b.FirstChar) - (a.FirstChar < b.FirstChar);
  }
};
const TRTFFirstCharComparer& RTFFirstCharComparer();

// The workbook's font list as rich texts use it, in BIFF numbering (index 4 is never used).
class IRichTextFonts {
 public:
  virtual ~IRichTextFonts() = default;
  // Index 4 and indexes outside the list give font 0; an empty list the default font.
  virtual TXlFont GetFont(int biffIndex) const = 0;
  // The BIFF index of an equal font, added when the list has none.
  virtual int AddFont(const TXlFont& font) = 0;
};

class TRichString {
 public:
  TRichString() = default;
  static TRichString Create(const QString& text) { return TRichString(text, {}); }
  static TRichString Empty() { return TRichString(); }
  static TRichString FromString(const QString& text) { return Create(text); }
  static TRichString CreateWithRuns(const QString& text, const TRTFRuns& runs) {
    return TRichString(text, runs);
  }
  // Decodes 4-byte run entries (first character, font index); a remainder under 4 bytes is
  // ignored.
  static TRichString CreateFromBiff8Runs(const QString& text, std::span<const std::uint8_t> runBytes,
                                         const IRichTextFonts& fonts);
  static TRichString Concat(const TRichString& a, const TRichString& b);

  void SetTextAndRuns(const QString& text, TRTFRuns runs);
  void Clear();
  TRichString Clone() const { return *this; }

  const QString& Text() const { return text_; }
  QString ToString() const { return text_; }
  qsizetype Length() const { return text_.size(); }
  std::int32_t RunCount() const { return static_cast<std::int32_t>(runs_.size()); }
  // An index outside the runs raises ERangeError.
  TRTFRun GetRun(std::int32_t index) const;
  const TRTFRuns& GetRuns() const { return runs_; }

  bool Equals(const TRichString& other) const;
  friend bool operator==(const TRichString& a, const TRichString& b) { return a.Equals(b); }

 private:
  TRichString(const QString& text, TRTFRuns runs) : text_(text), runs_(std::move(runs)) {}

  QString text_;
  TRTFRuns runs_;
};

// The BIFF8 run entries of runs: sorted by first character, one run per character (the one
// that sorts last wins), each font found or added in the workbook's list.
TBytes EncodeBiff8RichTextRuns(IRichTextFonts& fonts, const TRTFRuns& runs, std::int32_t& byteCount);

}  // namespace xls
