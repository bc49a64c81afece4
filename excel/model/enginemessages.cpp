// The core and adapter message tables. Numbers that only the engine's writers, formula
// evaluator and rendering raise have no text here; they are never raised on the reading road.

#include "excel/model/engineerrors.h"
#include "excel/model/placeholders.h"

#include <algorithm>
#include <array>

namespace xls {

namespace {

struct TNumberedText {
  int number;
  const char* text;
};

constexpr TNumberedText kCoreTexts[] = {
    {0, "Engine: Internal Error."},
    {1, "Invalid cell value: \"{0}\""},
    {2, "There is no open file."},
    {3, "Invalid row index: \"{0}\""},
    {4, "Invalid column index: \"{0}\""},
    {5, "Invalid value for parameter \"{0}\": {1} is not on the range {2} - {3}"},
    {6, "Invalid value for parameter \"{0}\": {1} There are no elements in the list."},
    {9, "Sheet does not exist: \"{0}\""},
    {10, "Formula too long: \"{0}\"'"},
    {26, "Invalid Cell: \"{0}\""},
    {28, "Invalid range: \"{0}\". A valid range is for example A1:A2"},
    {59, "Property \"RecalcMode\" can only be changed before opening any file."},
    {101, "End of stream reached with {0} bytes left to read"},
    {105, "Invalid error code: \"{0}\"."},
    {155, "The name cannot be empty."},
    {156, "The name cannot have more than {0} characters."},
    {157, "Style \"{0}\" doesn't exist."},
    {163,
     "Cannot read property \"{0}\". The class contains a color of type \"{1}\" and the property \"{0}\" is "
     "only "
     "valid when ColorType is of kind \"{2}\"."},
    {165,
     "The value is invalid for TExcelColor.{0}. It must be a member of the enumeration, and not be "
     "\"None\"."},
    {169, "The parameter \"{0}\" cannot be null."},
    {197, "The XML that defines a ShapeGeom must begin with \"shapeGeom\" and it starts with \"{0}\"."},
    {198, "The first element in a ShapeGeom must be \"prstGeom\" or \"custGeom\" and it is \"{0}\"."},
    {203,
     "Strict xlsx files don't support macros. You must save the file as xlsx (not xlsm), or set "
     "ExcelFile.StrictXml = false."},
};

constexpr TNumberedText kAdapterTexts[] = {
    {0, "Engine: Internal Error"},
    {4, "Error reading Excel records. File invalid"},
    {5, "File \"{0}\" is password protected"},
    {7, "The file format is not xls 2 or up."},
    {12, "Invalid OLE Stream operation on stream: \"{0}\""},
    {13, "End of stream reached with {0} bytes left to read"},
    {14, "Error reading record"},
    {15, "Invalid String. Probably too long."},
    {16, "File is saved on an old and unsupported Excel version."},
    {31, "The index \"{0}\" of the property \"{1}\" is not in the range {2}-{3}"},
    {33, "Invalid conditional format record."},
    {34, "Sheet number \"{0}\" is invalid. Must be between {1} and {2}"},
    {35, "Sheet name already exists: \"{0}\""},
    {37, "Invalid Row ({0})"},
    {38, "Invalid Column ({0})"},
    {46, "Sheet"},
    {49, "Too many rows ({0}): The maximum number of rows supported by this file format is {1}."},
    {50, "Too many columns ({0}): The maximum number of columns supported by this file format is {1}."},
    {52, "Invalid password to open or create a file."},
    {54, "This encryption method is not currently supported by this engine."},
    {60, "The Pocket Excel file (pxl) is not on a format this engine can understand. "},
    {61,
     "The Pocket Excel file (pxl) is not on a format this engine can understand. Unknown Token: "
     "\"0x{0:X}\" "},
    {65,
     "The file is not on any on the formats supported by this engine (Excel 2 or newer, pxl, text or "
     "xlsx).\" "},
    {81, "The format string is longer than 255 characters: \"{0}\"."},
    {82, "There are too many custom numeric formats in this file."},
    {84, "The file has zero bytes."},
    {85,
     "The stream you are trying to open is at the end, with no bytes left to read. Try setting "
     "Stream.Position "
     "= 0 before opening the stream."},
    {86,
     "If you specify a Gradient pattern style, then you need to ensure Pattern.Gradient property is not "
     "null."},
    {88, "The file \"{0}\" doesn't contain the part \"{1}\"."},
    {90, "Sheet \"{0}\" has already been processed and can't be read again."},
    {93, "The file has an invalid format."},
};

template <std::size_t N, std::size_t M>
constexpr std::array<const char*, N> BuildTable(const TNumberedText (&texts)[M]) {
  std::array<const char*, N> table{};
  for (auto& entry : table) entry = "";
  for (const auto& t : texts) table[static_cast<std::size_t>(t.number)] = t.text;
  return table;
}

constexpr auto kCoreTable = BuildTable<kCoreMessageCount>(kCoreTexts);
constexpr auto kAdapterTable = BuildTable<kAdapterMessageCount>(kAdapterTexts);

QString Message(const char* text, const TVarRecs& arguments, int lastIndex) {
  const QString pattern = LoadResourceStringLocked(text);
  if (lastIndex < 0) return pattern;
  const std::size_t used = std::min(arguments.size(), static_cast<std::size_t>(lastIndex) + 1);
  return FormatPlaceholders(pattern,
                            TVarRecs(arguments.begin(), arguments.begin() + static_cast<long>(used)));
}

template <std::size_t N>
const char* Entry(const std::array<const char*, N>& table, int number) {
  if (number < 0 || number >= static_cast<int>(N)) throw ERangeError();
  return table[static_cast<std::size_t>(number)];
}

}  // namespace

QString GetCoreMessage(int number, const TVarRecs& arguments, int lastIndex) {
  return Message(Entry(kCoreTable, number), arguments, lastIndex);
}

QString GetXlsAdapterMessage(int number, const TVarRecs& arguments, int lastIndex) {
  return Message(Entry(kAdapterTable, number), arguments, lastIndex);
}

QString GetCoreMessage(int number, const TVarRecs& arguments) {
  return GetCoreMessage(number, arguments, static_cast<int>(arguments.size()) - 1);
}

QString GetXlsAdapterMessage(int number, const TVarRecs& arguments) {
  return GetXlsAdapterMessage(number, arguments, static_cast<int>(arguments.size()) - 1);
}

void RaiseCoreError(int number, const TVarRecs& arguments, int lastIndex) {
  throw EEngineCoreException(GetCoreMessage(number, arguments, lastIndex), number);
}

void RaiseXlsAdapterError(int number, const TVarRecs& arguments, int lastIndex) {
  throw EEngineXlsAdapterException(GetXlsAdapterMessage(number, arguments, lastIndex), number);
}

void RaiseCoreError(int number, const TVarRecs& arguments) {
  RaiseCoreError(number, arguments, static_cast<int>(arguments.size()) - 1);
}

void RaiseXlsAdapterError(int number, const TVarRecs& arguments) {
  RaiseXlsAdapterError(number, arguments, static_cast<int>(arguments.size()) - 1);
}

}  // namespace xls
