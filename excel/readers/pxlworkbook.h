#pragma once
// Opens a Pocket Excel workbook (PXL, the spreadsheet files of Windows CE handhelds). The file
// is a bare stream of compact records: a type byte and a payload whose size the type and the
// file's version fix, some followed by a text or formula bytes whose length the payload gives.
// Each record the text export needs is rewritten into its BIFF8 layout and the result is read
// by the BIFF8 record loader into a workbook of its own, whose cells already name the cell
// XFs they will have once merged into the template workbook that supplies the styles.

#include "excel/model/bytes.h"

#include <QString>
#include <cstdint>

namespace xls {

class TStream;
class TWorkbook;

class TPxlRecordLoader {
 public:
  // xfOffset is added to every XF number of the file; fileName names the file in the
  // password message (may be empty).
  TPxlRecordLoader(TStream& stream, std::int32_t xfOffset, const QString& fileName);

  // True when the stream at its position begins with the workbook BOF of version 1 (9) or
  // version 2 (270, 271). The position is put back: the next reader starts where this one did.
  static bool IsPxlStream(TStream& stream);

  // Reads the stream from its position to its end (or to the record that stops the load) and
  // returns the BIFF8 record stream. Adapter error 5 for a password-protected file, 60 for a
  // first BOF of another version, 61 for an unknown record type; a record cut by the end of
  // the stream is the stream's read error.
  TBytes RewriteAsBiff8();

  // 0 until the first BOF has been read, then 1 or 2.
  std::int32_t Version() const { return FVersion; }
  // Where this loader has read to (the stream's position).
  std::int64_t Position() const { return FPosition; }

 private:
  bool AtEnd() const { return FPosition >= FSize; }
  void Read(std::uint8_t* into, std::int64_t count);
  TBytes ReadPayload(std::int64_t count);
  // The text that follows a record: count bytes of US-ASCII (version 1) or count UTF-16LE
  // code units (version 2).
  QString ReadText(std::uint32_t count);
  // Reads and drops count bytes that follow a record.
  void Skip(std::int64_t count);
  std::uint16_t XF(std::uint32_t fileXF) const;
  // Row, column and XF of a cell record in their BIFF8 layout.
  TBytes CellHead(const TBytes& payload) const;
  // The records of the substream being read; nothing of a nested one is written.
  void Emit(int id, const TBytes& payload);
  void EmitText(int id, TBytes prefix, const QString& text);
  void EndSubstream();
  void Record(int type, const TBytes& payload);
  void Bof(const TBytes& payload);
  void Xf(const TBytes& payload);
  void Formula(const TBytes& payload);

  TStream& FStream;
  std::int32_t FXFOffset;
  QString FFileName;
  std::int64_t FSize;
  std::int64_t FPosition;
  std::int32_t FVersion = 0;
  std::int32_t FNextFormatIndex = 233;
  // 0 between substreams, 1 inside one, more inside a substream nested in it.
  std::int32_t FDepth = 0;
  bool FGlobals = false;
  bool FWindow1Seen = false;
  // The last window of the sheet being read, written with its EOF.
  TBytes FWindow2;
  TBytes FOut;
};

// Loads the Pocket Excel stream into workbook (emptied first). A failed load leaves the
// workbook empty and passes the error on.
void LoadPxlWorkbook(TWorkbook& workbook, TStream& stream, std::int32_t xfOffset, const QString& fileName);

// The colour index of a Pocket Excel colour code.
std::uint8_t PxlColourIndex(std::uint8_t code);

}  // namespace xls
