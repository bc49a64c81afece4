/*
 * Rewrites a bare BIFF2, BIFF3 or BIFF4 worksheet stream as a BIFF8 stream in memory and hands
 * that to the BIFF8 loader, so the old generations need no loader of their own. The format test
 * peeks at the BOF; loading then reads the rest of the stream, and the rewriter walks it record by
 * record. Old files mix workbook-wide and sheet records in one run, so converted records collect
 * in two buffers that are joined at the end behind fresh BOF records. Conversion depends on file
 * order: the code page, the IXFE value and the pending font colour all act on records that come
 * after them.
 */
#include "excel/readers/biff2workbook.h"

#include "excel/model/boundsheets.h"
#include "excel/model/engineerrors.h"
#include "excel/model/rowrecords.h"
#include "excel/model/stream.h"
#include "excel/model/workbook.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xlsfile.h"
#include "excel/readers/biff5records.h"
#include "excel/readers/biff8workbook.h"
#include "excel/readers/biffrecordloader.h"
#include "excel/readers/biffrewrite.h"
#include "platform/codepage.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace xls {

namespace {

// CONTINUE carries the overflow of the record before it; Run joins the pieces, so Rewrite never
// sees this id.
constexpr int kContinueId = 0x003C;

// The automatic colours of BIFF3/4 colour indexes.
std::uint32_t ColourIndex(std::uint32_t index) { return index == 24 ? 64 : index == 25 ? 65 : index; }

void AppendRecord(TBytes& out, int id, const TBytes& payload) { AppendBiff8Record(out, id, payload); }

// A BIFF5 XF built from its fields.
TBytes Biff5XF(std::uint32_t font, std::uint32_t format, std::uint32_t protection, std::uint8_t alignment,
               std::uint8_t flags, std::uint32_t fill, std::uint32_t lines) {
  // The fields add up to 16 bytes (2 + 2 + 2 + 1 + 1 + 4 + 4), the same size the 0x00E0 case
  // demands of an XF found in the file.
  TBytes out;
  AppendUInt16(out, font);
  AppendUInt16(out, format);
  AppendUInt16(out, protection);
  out.push_back(alignment);
  out.push_back(flags);
  AppendUInt32(out, fill);
  AppendUInt32(out, lines);
  return out;
}

// Converts one stream in one Run. The counters and buffers are not reset, so each stream needs a
// fresh object.
class TBiff2Rewriter {
 public:
  // Keeps a reference to the stream, so the bytes must outlive the object. Without a caller's code
  // page the texts are read as ANSI until a code page record names another.
  TBiff2Rewriter(const TBytes& stream, int codePage)
      : FIn(stream),
        FCallerCodePage(codePage != 0),
        FCodePage(codePage != 0 ? CallerCodePage(codePage) : codepage::kAnsi) {}
  TBytes Run(const QString& sheetName);

 private:
  void Rewrite(int id, const TBytes& payload);
  // copied is the count of bytes before the name's length byte: 4 for a BIFF2 font, 6 for BIFF3/4,
  // which also holds a colour.
  void Font(const TBytes& payload, int copied);
  // countAt is the offset of the text's length byte: 0 for record 0x001E, 2 for 0x041E, whose
  // first two bytes are skipped.
  void Format(const TBytes& payload, int countAt);
  void Biff2XF(const TBytes& payload);
  void Biff34XF(const TBytes& payload, bool biff4);
  // Takes the 16-byte BIFF5 form and does not touch FXFs; the caller counts, because the two XFs
  // put in front for BIFF2 must not be counted.
  void AddXF(const TBytes& biff5) { AppendRecord(FGlobals, 0x00E0, Biff8XFFromBiff5(biff5)); }
  // The workbook XF of a BIFF2 cell's attribute bytes: the file's XFs come after the two
  // this loader puts first.
  std::uint16_t Biff2CellXF(const TBytes& payload) const;
  // A BIFF8 cell record of the fixed fields and a tail of the payload from offset.
  void Cell(int id, const TBytes& payload, std::uint16_t xf, std::size_t from);
  void Label(const TBytes& head, const QString& text);

  const TBytes& FIn;
  // Fonts, formats, XFs, names and other workbook-wide records, in file order; fonts and XFs are
  // referred to by position, so the order must stay.
  TBytes FGlobals;
  TBytes FSheet;
  // The caller's code page stands for the whole file.
  bool FCallerCodePage;
  int FCodePage;
  int FFormats = 0;
  // XFs taken from the file. Only zero matters: it tells Biff2XF to put its two extra XFs in front
  // first.
  int FXFs = 0;
  std::uint16_t FIxfe = 0;
  // A BOF of version 8 makes the records that follow BIFF8 ones, their texts BIFF8 strings.
  bool FBiff8Texts = false;
  // Offset in the globals of the colour field of the last BIFF2 FONT, for its FONTCOLOR.
  std::int64_t FPendingFontColour = -1;
};

std::uint16_t TBiff2Rewriter::Biff2CellXF(const TBytes& payload) const {
  // The low six bits of the first attribute byte are the XF number. The number 63 means that the
  // last IXFE record holds the real one. With the shift by 2, 5 becomes 7, and 63 with an IXFE of
  // 70 becomes 72; without an IXFE, 63 is taken as itself and gives 65.
  const int value = payload.size() > 4 ? payload[4] & 0x3F : 0;
  return static_cast<std::uint16_t>((value == 63 && FIxfe > 0 ? FIxfe : value) + 2);
}

void TBiff2Rewriter::Cell(int id, const TBytes& payload, std::uint16_t xf, std::size_t from) {
  // Row and column stay as they are. The caller must have checked that four bytes are there.
  TBytes out(payload.begin(), payload.begin() + 4);
  AppendUInt16(out, xf);
  // Starting at 7 drops the three attribute bytes: a NUMBER of 15 bytes becomes 4 + 2 + 8 = 14. A
  // start at the payload's end adds nothing, which is how BLANK is written.
  if (from < payload.size())
    out.insert(out.end(), payload.begin() + static_cast<std::ptrdiff_t>(from), payload.end());
  AppendRecord(FSheet, id, out);
}

void TBiff2Rewriter::Label(const TBytes& head, const QString& text) {
  // Old cell texts are at most 255 (BIFF2) or 65535 bytes.
  AppendBiff8TextRecord(FSheet, 0x0204, head, text);
}

void TBiff2Rewriter::Font(const TBytes& payload, int copied) {
  // The length byte sits at offset copied and the name right after it, so for a BIFF2 font the
  // length is at 4 and the name starts at 5.
  const auto need = static_cast<std::size_t>(copied + 1);
  if (payload.size() < need)
    throw ERangeError(QStringLiteral("FONT record: expected at least %1 bytes").arg(need));
  const std::uint16_t options = UInt16AtOffset(payload, 2);
  TBytes out;
  AppendUInt16(out, UInt16AtOffset(payload, 0));
  AppendUInt16(out, options);
  // A BIFF2 font has no colour of its own; 8 stands in until a FONTCOLOR record replaces it.
  AppendUInt16(out, copied == 6 ? ColourIndex(UInt16AtOffset(payload, 4)) : 8);
  // BIFF8 wants a weight and an underline style where the old record has option bits: bit 0 gives
  // 700 instead of 400, bit 2 a single underline.
  AppendUInt16(out, (options & 1) ? 700 : 400);
  AppendUInt16(out, 0);
  out.push_back((options & 4) ? 1 : 0);
  out.push_back(0);
  out.push_back(0);
  out.push_back(0);
  const QString name = OldText(payload, need, payload[static_cast<std::size_t>(copied)], FCodePage, "FONT");
  AppendBiff8String(out, name, false);
  // Must be taken before the append, while the buffer's size is still the start of this record.
  // The colour lies behind the 4-byte record header, the height and the options: for a buffer of
  // 100 bytes it is at 108.
  if (copied == 4) FPendingFontColour = static_cast<std::int64_t>(FGlobals.size()) + 4 + 4;
  AppendRecord(FGlobals, 0x0031, out);
}

void TBiff2Rewriter::Format(const TBytes& payload, int countAt) {
  const auto at = static_cast<std::size_t>(countAt);
  if (payload.size() <= at) throw ERangeError(QStringLiteral("FORMAT record: no text"));
  TBytes out;
  // The formats of an old file are numbered in file order.
  AppendUInt16(out, static_cast<std::uint32_t>(FFormats++));
  AppendBiff8String(out, OldText(payload, at + 1, payload[at], FCodePage, "FORMAT"), true);
  AppendRecord(FGlobals, 0x041E, out);
}

void TBiff2Rewriter::Biff2XF(const TBytes& payload) {
  if (payload.size() < 4) throw ERangeError(QStringLiteral("XF record: expected at least 4 bytes"));
  const std::uint32_t font = payload[0];
  // Byte 2 is shared: the low six bits are the format, the top two the protection. 0x42 is format
  // 2 with protection 1.
  const std::uint32_t protection = (payload[2] >> 6) & 0x03;
  // The low three bits are the horizontal alignment; 0x20 adds bottom vertical alignment, which
  // BIFF2 cannot state.
  const auto alignment = static_cast<std::uint8_t>((payload[3] & 0x07) | 0x20);
  constexpr std::uint32_t kColours = 64 | (65 << 7);
  // The first of the two carries the style bit 0x04 and 0xFFF as parent, meaning none. Biff2CellXF
  // relies on exactly two: the file's XF 0 becomes number 2.
  if (FXFs == 0) {
    // A style XF and a plain cell XF stand before the file's first XF.
    AddXF(Biff5XF(font, 0, protection | 0x04 | 0xFFF0, alignment, 0xB4, kColours, 0));
    // The parent bits are 0 here and in the XFs below, so they all point to the style XF at number
    // 0.
    AddXF(Biff5XF(font, 0, protection, alignment, 0xB4, kColours, 0));
  }
  const std::uint8_t borders = payload[3];
  // Bit 7 is the shading, written as pattern 17 from bit 16 on, over the automatic colours 64 and
  // 65.
  std::uint32_t fill = kColours | ((borders & 0x80) ? (17u << 16) : 0);
  std::uint32_t lines = 0;
  // Each border bit becomes line style 1 with the automatic colour 64. Left, right and top go into
  // the line word, the bottom border into the fill word.
  if (borders & 0x08) lines |= 1 << 3 | 64 << 16;   // left
  if (borders & 0x10) lines |= 1 << 6 | 64u << 23;  // right
  if (borders & 0x20) lines |= 1 | 64 << 9;         // top
  // Colour 64 at bit 25 sets bit 31, so the literal has to be unsigned.
  if (borders & 0x40) fill |= 1 << 22 | 64u << 25;  // bottom
  AddXF(Biff5XF(font, payload[2] & 0x3F, protection, alignment, 0xB4, fill, lines));
  ++FXFs;
}

// Both generations keep the font, the format, the pattern word and the four sides at the same
// offsets; only bytes 2 to 5 differ.
void TBiff2Rewriter::Biff34XF(const TBytes& payload, bool biff4) {
  if (payload.size() < 12) throw ERangeError(QStringLiteral("XF record: expected at least 12 bytes"));
  std::uint32_t protection;
  std::uint8_t alignment, flags;
  if (biff4) {
    protection = UInt16AtOffset(payload, 2);
    alignment = payload[4] & 0x3F;
    // The top two bits of the alignment byte are the text orientation, which BIFF5 keeps in the
    // low two bits of the next byte.
    flags = static_cast<std::uint8_t>((payload[5] & 0xFC) | ((payload[4] >> 6) & 0x03));
  } else {
    // BIFF3 keeps the parent XF in the upper twelve bits of the word at 4 and the alignment in its
    // low four. A word of 0x0012 gives parent 1 and alignment 0x22, bottom alignment added.
    protection = (UInt16AtOffset(payload, 4) & 0xFFF0) | (payload[2] & 0x07);
    alignment = static_cast<std::uint8_t>((payload[4] & 0x0F) | 0x20);
    flags = payload[3] & 0xFC;
  }
  const std::uint16_t pattern = UInt16AtOffset(payload, 6);
  // The colours are five bits wide, so the automatic ones are stored as 24 and 25. The word 0xCE00
  // holds both with pattern 0 and gives 64 | 65 << 7.
  std::uint32_t fill = ColourIndex((pattern >> 6) & 0x1F) | (ColourIndex((pattern >> 11) & 0x1F) << 7) |
                       (static_cast<std::uint32_t>(pattern & 0x3F) << 16);
  // Each side byte has its style in the low three bits and its colour in the upper five: 0xC1 is
  // style 1 with colour 24, which becomes 64.
  const std::uint8_t top = payload[8], left = payload[9], bottom = payload[10], right = payload[11];
  auto style = [](std::uint8_t side) { return static_cast<std::uint32_t>(side & 0x07); };
  auto colour = [](std::uint8_t side) { return ColourIndex(side >> 3); };
  fill |= style(bottom) << 22 | colour(bottom) << 25;
  const std::uint32_t lines = style(top) | style(left) << 3 | style(right) << 6 | colour(top) << 9 |
                              colour(left) << 16 | colour(right) << 23;
  // No XF is put in front here, unlike for BIFF2: BIFF3/4 cells give their XF by number and are
  // passed on with it, so the positions must match the file's.
  AddXF(Biff5XF(payload[0], payload[1], protection, alignment, flags, fill, lines));
  ++FXFs;
}

// Converts one whole record, CONTINUE data included, into the globals or the sheet buffer. A
// record too short for its fixed fields raises a range error or is dropped, depending on its kind.
void TBiff2Rewriter::Rewrite(int id, const TBytes& payload) {
  // A FONTCOLOR belongs to the font just before it, with only record 0x0032 allowed between;
  // anything else ends the wait, so a stray colour cannot change an older font.
  if (id != 0x0045 && id != 0x0032) FPendingFontColour = -1;
  // These records already have their BIFF8 form and are copied whole. All other ids go on to the
  // common switch below.
  if (FBiff8Texts) {
    switch (id) {
      case 0x0031:  // FONT, FORMAT and STYLE of BIFF8
      case 0x041E:
      case 0x0293:
        AppendRecord(FGlobals, id, payload);
        return;
      case 0x00E0:
        if (payload.size() < 20) throw ERangeError(QStringLiteral("XF record: expected at least 20 bytes"));
        AppendRecord(FGlobals, id, payload);
        ++FXFs;
        return;
      case 0x0204:  // LABEL, RSTRING and STRING with BIFF8 strings
      case 0x00D6:
      case 0x0207:
        AppendRecord(FSheet, id, payload);
        return;
      default:
        break;
    }
  }
  switch (id) {
    case 0x002F:
      // An encrypted stream ends here with adapter error 54. The next case follows without a
      // break, so this call must not return.
      RaiseXlsAdapterError(54);
    case 0x0042:
      // Acts only on texts read after this record, and only when the caller gave no code page.
      if (!FCallerCodePage && payload.size() >= 2) FCodePage = WorkbookCodePage(UInt16AtOffset(payload, 0));
      return;
    case 0x0022:  // DATEMODE
      AppendRecord(FGlobals, id, payload);
      return;
    case 0x0031:
      Font(payload, 4);
      return;
    case 0x0231:
      Font(payload, 6);
      return;
    case 0x0045:  // FONTCOLOR of the BIFF2 font just read
      if (FPendingFontColour >= 0 && payload.size() >= 2) {
        const std::uint32_t colour = ColourIndex(UInt16AtOffset(payload, 0));
        FGlobals[static_cast<std::size_t>(FPendingFontColour)] = static_cast<std::uint8_t>(colour & 0xFF);
        FGlobals[static_cast<std::size_t>(FPendingFontColour) + 1] = static_cast<std::uint8_t>(colour >> 8);
      }
      FPendingFontColour = -1;
      return;
    case 0x001E:
      Format(payload, 0);
      return;
    case 0x041E:
      Format(payload, 2);
      return;
    case 0x0043:
      Biff2XF(payload);
      return;
    case 0x0243:
      Biff34XF(payload, false);
      return;
    case 0x0443:
      Biff34XF(payload, true);
      return;
    case 0x00E0:
      if (payload.size() < 16) throw ERangeError(QStringLiteral("XF record: expected at least 16 bytes"));
      AddXF(payload);
      ++FXFs;
      return;
    case 0x0018:  // NAME (BIFF2)
    case 0x0218:  // NAME (BIFF3, BIFF4)
      AppendRecord(FGlobals, 0x0018, Biff8NamePayload(ConvertBiff2To4Name(payload, id == 0x0018 ? 2 : 3, FCodePage)));
      return;
    case 0x00A1: {  // SETUP: paper, scale, first page, fit, then the option word's old bits
      // The 34 bytes are the BIFF8 size; what the old record does not have stays zero.
      TBytes out(34, 0);
      std::copy_n(payload.begin(), std::min<std::size_t>(payload.size(), 10), out.begin());
      // The option word counts only when both its bytes are there, and only its low four bits are
      // kept.
      const std::uint16_t options = payload.size() >= 12 ? UInt16AtOffset(payload, 10) & 0x000F : 0;
      out[10] = static_cast<std::uint8_t>(options);
      AppendRecord(FSheet, id, out);
      return;
    }
    case 0x0293:  // STYLE (BIFF3, BIFF4)
      AppendRecord(FGlobals, id, ConvertBiff5Style(payload, FCodePage));
      return;
    case 0x0014:  // HEADER
    case 0x0015:  // FOOTER
      AppendRecord(FSheet, id, ConvertBiff5StringAt(payload, 0, 0, false, FCodePage));
      return;
    case 0x001A:  // VERTICALPAGEBREAKS
    case 0x001B:  // HORIZONTALPAGEBREAKS
      AppendRecord(FSheet, id, ConvertPageBreaks(payload));
      return;
    case 0x005B:  // FILESHARING
      AppendRecord(FGlobals, id, ConvertBiff5StringAt(payload, 4, 4, false, FCodePage));
      return;
    case 0x005C:  // WRITEACCESS
      AppendRecord(FGlobals, id, ConvertBiff5WriteAccess(payload, FCodePage));
      return;
    case 0x0044:  // IXFE: the XF of the next BIFF2 cells whose attribute says 63
      FIxfe = UInt16OrZero(payload, 0);
      return;
    case 0x0001:  // BIFF2 BLANK
      if (payload.size() < 7) throw ERangeError(QStringLiteral("BLANK record: expected at least 7 bytes"));
      Cell(0x0201, payload, Biff2CellXF(payload), payload.size());
      return;
    case 0x0002: {  // BIFF2 INTEGER
      if (payload.size() < 9) throw ERangeError(QStringLiteral("INTEGER record: expected at least 9 bytes"));
      TBytes tail;
      // BIFF8 has no INTEGER cell, so the unsigned 16-bit value is widened to a double and stored
      // as a NUMBER.
      const double value = UInt16AtOffset(payload, 7);
      tail.resize(8);
      std::memcpy(tail.data(), &value, 8);
      TBytes out(payload.begin(), payload.begin() + 4);
      AppendUInt16(out, Biff2CellXF(payload));
      out.insert(out.end(), tail.begin(), tail.end());
      AppendRecord(FSheet, 0x0203, out);
      return;
    }
    case 0x0003:  // BIFF2 NUMBER
      if (payload.size() < 15) throw ERangeError(QStringLiteral("NUMBER record: expected at least 15 bytes"));
      Cell(0x0203, payload, Biff2CellXF(payload), 7);
      return;
    case 0x0005:  // BIFF2 BOOLERR
      if (payload.size() < 9) throw ERangeError(QStringLiteral("BOOLERR record: expected at least 9 bytes"));
      Cell(0x0205, payload, Biff2CellXF(payload), 7);
      return;
    case 0x0004: {  // BIFF2 LABEL: an 8-bit count at 7
      if (payload.size() < 8) throw ERangeError(QStringLiteral("LABEL record: expected at least 8 bytes"));
      TBytes head(payload.begin(), payload.begin() + 4);
      AppendUInt16(head, Biff2CellXF(payload));
      Label(head, OldText(payload, 8, payload[7], FCodePage, "LABEL"));
      return;
    }
    case 0x0006: {  // BIFF2 FORMULA: its cached result; the old expression is never needed
      if (payload.size() < 17)
        throw ERangeError(QStringLiteral("FORMULA record: expected at least 17 bytes"));
      // The output is row, column, XF, the eight result bytes moved from 7 to 6, and the option
      // byte widened to 16 bits. That makes 16 bytes; the six zeros up to 22 include an expression
      // length of 0.
      TBytes out(payload.begin(), payload.begin() + 4);
      AppendUInt16(out, Biff2CellXF(payload));
      out.insert(out.end(), payload.begin() + 7, payload.begin() + 15);
      AppendUInt16(out, payload[15]);
      out.resize(22, 0);
      AppendRecord(FSheet, 0x0006, out);
      return;
    }
    case 0x0206:
    case 0x0406:  // BIFF3/4 FORMULA: the cached result at the BIFF8 place
      if (payload.size() < 16)
        throw ERangeError(QStringLiteral("FORMULA record: expected at least 16 bytes"));
      {
        // The first 16 bytes already have the BIFF8 order; the zeros behind them say that there is
        // no expression.
        TBytes out(22, 0);
        std::copy_n(payload.begin(), 16, out.begin());
        AppendRecord(FSheet, 0x0006, out);
      }
      return;
    case 0x0007:  // BIFF2 STRING
      if (payload.empty()) throw ERangeError(QStringLiteral("STRING record: no text"));
      {
        // This is the text result of the formula before it, so it must go into the same buffer
        // straight after that formula. The count is 8 bits wide here and 16 bits in record 0x0207.
        TBytes out;
        AppendBiff8String(out, OldText(payload, 1, payload[0], FCodePage, "STRING"), true);
        AppendRecord(FSheet, 0x0207, out);
      }
      return;
    case 0x0207:
      if (payload.size() < 2) throw ERangeError(QStringLiteral("STRING record: no text"));
      {
        TBytes out;
        AppendBiff8String(out, OldText(payload, 2, UInt16AtOffset(payload, 0), FCodePage, "STRING"), true);
        AppendRecord(FSheet, 0x0207, out);
      }
      return;
    case 0x0204: {
      if (payload.size() < 8) throw ERangeError(QStringLiteral("LABEL record: expected at least 8 bytes"));
      // Row, column and XF are taken as they stand; the 16-bit text length at 6 is not part of the
      // head.
      const TBytes head(payload.begin(), payload.begin() + 6);
      Label(head, OldText(payload, 8, UInt16AtOffset(payload, 6), FCodePage, "LABEL"));
      return;
    }
    case 0x0008:  // BIFF2 ROW: position and height only
      if (payload.size() >= 8) {
        TBytes out(16, 0);
        std::copy_n(payload.begin(), 8, out.begin());
        AppendRecord(FSheet, 0x0208, out);
      }
      return;
    case 0x0024:  // COLWIDTH
      if (payload.size() >= 4) {
        TBytes out;
        // The first and last column are single bytes in the old record and 16-bit numbers in the
        // new one.
        AppendUInt16(out, payload[0]);
        AppendUInt16(out, payload[1]);
        AppendUInt16(out, UInt16AtOffset(payload, 2));
        AppendUInt16(out, 0);
        AppendUInt16(out, 0x0002);
        AppendUInt16(out, 0);
        AppendRecord(FSheet, 0x007D, out);
      }
      return;
    case 0x0020: {  // BIFF2 COLUMNDEFAULT: first column, last column + 1, three attribute bytes each
      if (payload.size() < 4) return;
      const int first = UInt16AtOffset(payload, 0);
      // The end is the smallest of the stated one, 256 and what the data covers. With first column
      // 3, stated end 8 and 10 bytes, (10 - 4) / 3 = 2 columns are there, so the end is 5.
      const int end = std::min<int>(
          {UInt16AtOffset(payload, 2), 256, first + static_cast<int>((payload.size() - 4) / 3)});
      if (first >= end) return;
      // Passed on with each column's workbook XF, 0 for a column left alone.
      TBytes out;
      AppendUInt16(out, static_cast<std::uint16_t>(first));
      AppendUInt16(out, static_cast<std::uint16_t>(end - first));
      for (int c = first; c < end; ++c) {
        // The shift by 2 matches Biff2CellXF. Columns 3 and 4 with the values 0 and 4 are passed
        // on as 3, 2, 0, 6: first column, count, then one XF each.
        const int value = payload[4 + 3 * static_cast<std::size_t>(c - first)] & 0x3F;
        AppendUInt16(out, static_cast<std::uint16_t>(value == 0 ? 0 : value + 2));
      }
      AppendRecord(FSheet, 0x0020, out);
      return;
    }
    case 0x003D:  // WINDOW1: the workbook window of the one sheet
      if (payload.size() >= 8) {
        TBytes out(18, 0);
        std::copy_n(payload.begin(), 8, out.begin());
        // Bit 0 keeps the hidden state of the window; 0x38 turns on both scroll bars and the sheet
        // tabs, for which the old record has no options.
        out[8] = static_cast<std::uint8_t>((payload.size() > 8 ? payload[8] & 1 : 0) | 0x38);
        out[14] = 1;           // one selected sheet
        out[16] = 600 & 0xFF;  // tab ratio 600
        out[17] = 600 >> 8;
        AppendRecord(FGlobals, id, out);
      }
      return;
    case 0x003E:  // BIFF2 WINDOW2: one byte per option, the fifth whether zeros show
      if (payload.size() >= 9) {
        std::uint8_t flags = 0;
        // Option byte n becomes bit n: the bytes 0, 1, 1, 0, 1 give 0x16.
        for (int bit = 0; bit < 5; ++bit)
          if (payload[static_cast<std::size_t>(bit)] != 0)
            flags = static_cast<std::uint8_t>(flags | (1u << bit));
        TBytes out(18, 0);
        out[0] = flags;
        std::copy_n(payload.begin() + 5, 4, out.begin() + 2);  // top row, left column
        AppendRecord(FSheet, 0x023E, out);
      }
      return;
    case 0x001C:  // NOTE: its place, as BIFF8 has it; a note's text goes on in NOTE records of row 0xFFFF
      if (payload.size() >= 4 && UInt16AtOffset(payload, 0) != 0xFFFF)
        AppendRecord(FSheet, id, TBytes(payload.begin(), payload.begin() + 4));
      return;
    case 0x0025: {  // BIFF2 DEFAULTROWHEIGHT: the height alone, bit 15 not part of it
      if (payload.size() < 2) return;
      TBytes out;
      AppendUInt16(out, 0);
      AppendUInt16(out, UInt16AtOffset(payload, 0) & 0x7FFF);
      AppendRecord(FSheet, 0x0225, out);
      return;
    }
    // These are passed on unchanged, cells with their XF numbers included.
    case 0x0225:  // BIFF3/4 DEFAULTROWHEIGHT
    case 0x0080:  // GUTS
    case 0x023E:  // BIFF3/4 WINDOW2: options, top row and left column as in BIFF8
    case 0x0201:
    case 0x0203:
    case 0x0205:
    case 0x027E:
    case 0x0208:
    case 0x007D:
    case 0x00AB:  // GCW
    case 0x000A:
      AppendRecord(FSheet, id, payload);
      return;
    // Any other record is dropped without an error, so a record that the result needs must have
    // its own case above.
    default:
      return;
  }
}

// Reads the records up to EOF, then puts the BIFF8 stream together: globals, one sheet entry, the
// sheet.
TBytes TBiff2Rewriter::Run(const QString& sheetName) {
  std::size_t at = 0;
  bool first = true;
  // Up to three bytes left at the end cannot hold a record header and are ignored.
  while (at + 4 <= FIn.size()) {
    const int id = FIn[at] | (FIn[at + 1] << 8);
    const int size = FIn[at + 2] | (FIn[at + 3] << 8);
    at += 4;
    if (size > kMaxRecordDataSize) RaiseXlsAdapterError(4);
    // Error 13 carries the number of missing bytes: a size of 20 with 12 bytes left reports 8.
    if (static_cast<std::size_t>(size) > FIn.size() - at)
      RaiseXlsAdapterError(13, {static_cast<std::int64_t>(size - (FIn.size() - at))});
    TBytes payload(FIn.begin() + static_cast<std::ptrdiff_t>(at),
                   FIn.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(size)));
    at += static_cast<std::size_t>(size);
    // Joins every CONTINUE that follows, so texts and fields cut at a record border are whole
    // before conversion.
    while (at + 4 <= FIn.size() && (FIn[at] | (FIn[at + 1] << 8)) == kContinueId) {
      const int more = FIn[at + 2] | (FIn[at + 3] << 8);
      if (static_cast<std::size_t>(more) > FIn.size() - at - 4)
        RaiseXlsAdapterError(13, {static_cast<std::int64_t>(more - (FIn.size() - at - 4))});
      payload.insert(payload.end(), FIn.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     FIn.begin() + static_cast<std::ptrdiff_t>(at + 4 + static_cast<std::size_t>(more)));
      at += 4 + static_cast<std::size_t>(more);
    }
    // Only a stream that begins with CONTINUE comes here, as the loop above takes those behind any
    // other record.
    if (id == kContinueId) RaiseXlsAdapterError(4);
    if (first) {
      // The BOF, checked by the format test.
      first = false;
      // Needs a BOF 0x0809 of version 0x0600. With a caller's code page the flag stays off, and
      // the texts are read as old byte strings in that code page.
      FBiff8Texts = !FCallerCodePage && id == 0x0809 && UInt16OrZero(payload, 0) == 0x0600;
      continue;
    }
    // EOF is not copied, as Run writes its own; what follows it is ignored, and a stream without
    // one is converted to its end.
    if (id == 0x000A) break;
    Rewrite(id, payload);
  }
  TBytes out;
  AppendRecord(out, 0x0809, CreateBiff8BofRecord(4)->Payload);
  out.insert(out.end(), FGlobals.begin(), FGlobals.end());
  TBytes sheet;
  // The sheet entry has 0 for the offset of the sheet's BOF, and zero for its state and type, a
  // visible worksheet.
  AppendUInt32(sheet, 0);
  AppendUInt16(sheet, 0);
  AppendBiff8String(sheet, sheetName, false);
  AppendRecord(out, 0x0085, sheet);
  AppendRecord(out, 0x000A, {});
  AppendRecord(out, 0x0809, CreateWorksheetBofRecord()->Payload);
  out.insert(out.end(), FSheet.begin(), FSheet.end());
  AppendRecord(out, 0x000A, {});
  return out;
}

}  // namespace

// Peeks at the BOF and puts the position back whatever the answer, so another format test can
// follow.
bool IsBiff2To4Stream(TStream& stream) {
  std::uint8_t head[10] = {};
  const std::int64_t start = stream.Position();
  const std::int64_t n = stream.Read(head, 10);
  stream.SetPosition(start);
  // Eight bytes are enough: the header takes four, the version two and the type two.
  if (n < 8) return false;
  const int length = head[2] | (head[3] << 8);
  // The BOF data is 4 bytes long in BIFF2 and 6 in BIFF3/4; the 8 bytes of BIFF5 and the 16 of
  // BIFF8 fail here.
  if ((length != 4 && length != 6) || head[0] != 0x09) return false;
  if (head[1] != 0x00 && head[1] != 0x02 && head[1] != 0x04 && head[1] != 0x08) return false;
  // Type 0x0010 is a worksheet; charts, macro sheets and workbook globals are refused.
  return (head[6] | (head[7] << 8)) == 0x0010;
}

TBytes RewriteBiff2To4Stream(const TBytes& stream, const QString& sheetName, int codePage) {
  return TBiff2Rewriter(stream, codePage).Run(sheetName);
}

// Reads from the current position, which must be at the BOF. The workbook is cleared first, so
// after an error its former content is gone.
void LoadBiff2To4Workbook(TXlsFile& xls, TStream& stream, int codePage) {
  TWorkbook& workbook = xls.Workbook();
  workbook.Clear();
  QString name;
  // These files hold no sheet name, so the file name without its last extension serves: "a.b.xls"
  // gives "a.b". A stream that is no file gives "Sheet".
  if (auto* file = dynamic_cast<TFileStream*>(&stream)) name = QFileInfo(file->FileName()).completeBaseName();
  if (name.isEmpty()) name = QStringLiteral("Sheet");
  name = MakeValidSheetName(name);
  // The whole file is read: it is the stream.
  const std::int64_t left = std::max<std::int64_t>(0, stream.Size() - stream.Position());
  TBytes raw(static_cast<std::size_t>(left));
  if (stream.Read(raw.data(), left) != left) RaiseXlsAdapterError(13, {left});
  const TBytes biff8 = RewriteBiff2To4Stream(raw, name, codePage);
  // Frees the file's bytes before the load, as the rewritten stream holds its own copy of what it
  // needs.
  raw = TBytes();
  LoadBiff8Records(workbook, biff8);
}

}  // namespace xls
