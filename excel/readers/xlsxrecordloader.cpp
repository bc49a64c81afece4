/*
 * Reads the workbook, shared strings and styles parts of an xlsx package into the workbook globals
 * and the string table. All methods share one forward-only reader: ForEachChild stops at each
 * child element, and its handler must consume that element before returning, by Skip, by
 * ReadElementText or by a ForEachChild of its own. Attributes belong to the element the reader
 * stands on, so they are read before it is consumed. Elements without a handler are skipped, and
 * most unusable attribute values fall back to a default rather than failing the load.
 */
#include "excel/readers/xlsxrecordloader.h"

#include "excel/model/engineerrors.h"
#include "excel/model/enginenumbers.h"
#include "excel/model/enginetrace.h"
#include "excel/model/workbook.h"
#include "excel/model/xlsfile.h"

#include <limits>
#include <vector>

namespace xls {

namespace {

// BIFF numbering has no font 4, so font ids from 4 on move up by one.
std::int32_t XlsxFontIdToBiff(std::int64_t fontId) {
  // The upper bound leaves room for the added one. Id 3 stays 3, id 4 becomes 5, and an id out of
  // range falls back to font 0.
  if (fontId < 0 || fontId > std::numeric_limits<std::int32_t>::max() - 1) return 0;
  return fontId < 4 ? static_cast<std::int32_t>(fontId) : static_cast<std::int32_t>(fontId) + 1;
}

// A file-supplied 32-bit id read into an index: outside 0 .. 2^31 - 1 it names nothing.
std::int32_t IdOrNone(std::int64_t id) {
  // The callers here turn the -1 into 0, so an unusable id ends up naming the first entry.
  return (id < 0 || id > std::numeric_limits<std::int32_t>::max()) ? -1 : static_cast<std::int32_t>(id);
}

// The position in the table is the alignment number, so the order of the names must not change:
// "center" gives 2. A missing or unknown text gives 0, general.
std::int32_t HorizontalAlignmentOf(const QString& text) {
  static const char* const names[] = {"general", "left",    "center",           "right",
                                      "fill",    "justify", "centerContinuous", "distributed"};
  for (int i = 0; i < 8; ++i)
    if (text == QLatin1String(names[i])) return i;
  return 0;
}

// Numbered by table position as well, but the fallback is 2, bottom, which is what a cell without
// the attribute uses.
std::int32_t VerticalAlignmentOf(const QString& text) {
  static const char* const names[] = {"top", "center", "bottom", "justify", "distributed"};
  for (int i = 0; i < 5; ++i)
    if (text == QLatin1String(names[i])) return i;
  return 2;
}

// The table position is the line style number, for instance 9 for "dashDot". Missing or unknown
// text means no line.
std::int32_t BorderStyleOf(const QString& text) {
  static const char* const names[] = {"none",
                                      "thin",
                                      "medium",
                                      "dashed",
                                      "dotted",
                                      "thick",
                                      "double",
                                      "hair",
                                      "mediumDashed",
                                      "dashDot",
                                      "mediumDashDot",
                                      "dashDotDot",
                                      "mediumDashDotDot",
                                      "slantDashDot"};
  for (int i = 0; i < 14; ++i)
    if (text == QLatin1String(names[i])) return i;
  return 0;
}

std::int32_t PatternOf(const QString& text) {
  // BIFF fill pattern numbers plus 1.
  static const char* const names[] = {"none",          "solid",          "mediumGray",   "darkGray",
                                      "lightGray",     "darkHorizontal", "darkVertical", "darkDown",
                                      "darkUp",        "darkGrid",       "darkTrellis",  "lightHorizontal",
                                      "lightVertical", "lightDown",      "lightUp",      "lightGrid",
                                      "lightTrellis",  "gray125",        "gray0625"};
  // "none" gives 1, "solid" 2 and "gray0625" 19. An unknown or missing pattern type ends as 1, the
  // same as "none".
  for (int i = 0; i < 19; ++i)
    if (text == QLatin1String(names[i])) return i + 1;
  return 1;
}

}  // namespace

TXlsxRecordLoader::TXlsxRecordLoader(TOpenXmlReader& reader, TSST& sst, TXlsFile& file)
    : FReader(reader), FSST(sst), FFile(file) {}

void TXlsxRecordLoader::Skip() { FReader.SkipElement(); }

void TXlsxRecordLoader::RaiseTruncated() { RaiseXlsAdapterError(4); }

// --- workbook part ----------------------------------------------------------------------------

void TXlsxRecordLoader::ReadWorkbook(TWorkbookGlobals& globals, bool& isMacroEnabled) {
  bool isTemplate = false;
  // Both flags are filled in by reference; the macro flag goes straight back to the caller, the
  // template flag into the globals.
  FReader.OpenMainPart(isMacroEnabled, isTemplate);
  globals.IsTemplate = isTemplate;
  if (!FReader.NextTag()) return;
  // Each branch must move the reader past the element it stands on, or this loop would never
  // advance.
  while (!FReader.AtEnd() && !FReader.IsEndTag()) {
    if (FReader.GetQualifiedName() == u"workbook")
      ReadWorkbookElement(globals);
    else
      Skip();
  }
}

// Defaults for missing attributes are applied by the handler of the element that is present. When
// a whole element such as calcPr is absent, its handler does not run and the globals keep the
// values they had.
void TXlsxRecordLoader::ReadWorkbookElement(TWorkbookGlobals& globals) {
  ForEachChild([&] {
    const QString name = FReader.GetQualifiedName();
    if (name == u"bookViews")
      ReadBookViews(globals);
    else if (name == u"calcPr")
      ReadCalcPr(globals);
    else if (name == u"sheets")
      ReadSheets(globals);
    else if (name == u"workbookPr")
      ReadWorkbookPr(globals);
    else if (name == u"fileVersion")
      ReadFileVersion(globals);
    else
      Skip();
  });
}

void TXlsxRecordLoader::ReadBookViews(TWorkbookGlobals& globals) {
  ForEachChild([&] {
    if (FReader.GetQualifiedName() == u"workbookView")
      ReadWorkbookView(globals);
    else
      Skip();
  });
}

// Builds one window record from the attributes of a view and appends it, so several workbookView
// elements give several windows in file order.
void TXlsxRecordLoader::ReadWorkbookView(TWorkbookGlobals& globals) {
  auto window = TWindow1Record::CreateDefault();
  window->SetActiveSheet(FReader.ReadIntAttribute(QStringLiteral("activeTab"), 0));
  window->SetFirstVisibleTab(FReader.ReadIntAttribute(QStringLiteral("firstSheet"), 0));
  window->SetPosition(FReader.ReadIntAttribute(QStringLiteral("xWindow"), 0),
                      FReader.ReadIntAttribute(QStringLiteral("yWindow"), 0));
  window->SetSize(FReader.ReadIntAttribute(QStringLiteral("windowWidth"), 0),
                  FReader.ReadIntAttribute(QStringLiteral("windowHeight"), 0));
  window->SetTabRatio(FReader.ReadIntAttribute(QStringLiteral("tabRatio"), 600));
  // The bits are gathered from zero. Scroll bars and sheet tabs count as shown when their
  // attributes are missing, and the date grouping bit is inverted, set only when the file turns
  // grouping off. A view without any of these attributes gives 8 + 16 + 32 = 56.
  std::int32_t options = 0;
  if (FReader.ReadBoolAttribute(QStringLiteral("minimized"), false)) options |= 2;
  if (FReader.ReadBoolAttribute(QStringLiteral("showHorizontalScroll"), true)) options |= 8;
  if (FReader.ReadBoolAttribute(QStringLiteral("showVerticalScroll"), true)) options |= 16;
  if (FReader.ReadBoolAttribute(QStringLiteral("showSheetTabs"), true)) options |= 32;
  if (!FReader.ReadBoolAttribute(QStringLiteral("autoFilterDateGrouping"), true)) options |= 64;
  // The two hidden states have separate bits, 1 and 4; "visible", a missing attribute or an
  // unknown word sets neither.
  const QString visibility = FReader.GetAttribute(QStringLiteral("visibility"));
  if (visibility == u"hidden") options |= 1;
  if (visibility == u"veryHidden") options |= 4;
  window->SetOptions(options);
  // The new slot is the last one, so back() is the place the finished record goes.
  globals.AddWindow1Slot();
  globals.Window1.back() = std::move(window);
  Skip();
}

void TXlsxRecordLoader::ReadCalcPr(TWorkbookGlobals& globals) {
  const QString mode = FReader.GetAttribute(QStringLiteral("calcMode"));
  // Only these two modes are written. Automatic mode, a missing attribute and an unknown word all
  // leave CalcMode as it was.
  if (mode == u"autoNoTable") globals.CalcMode = 2;
  if (mode == u"manual") globals.CalcMode = 0;
  globals.FullCalcOnLoad = FReader.ReadBoolAttribute(QStringLiteral("fullCalcOnLoad"), false);
  // Any text other than exactly R1C1, a missing attribute included, means A1 references.
  globals.A1References = FReader.GetAttribute(QStringLiteral("refMode")) != u"R1C1";
  // The stored setting is the opposite of the attribute: full precision, also the default, gives
  // 0, and an explicit false gives 1.
  globals.PrecisionAsDisplayed = FReader.ReadBoolAttribute(QStringLiteral("fullPrecision"), true) ? 0 : 1;
  // A negative id is no id a file can mean; it keeps the record there is, as 0 does.
  const std::int64_t calcId = FReader.ReadInt64Attribute(QStringLiteral("calcId"), 0);
  if (calcId > 0) globals.SetRecalcId(static_cast<std::uint64_t>(calcId));
  globals.Iterate = FReader.ReadBoolAttribute(QStringLiteral("iterate"), false);
  globals.IterateCount = FReader.ReadIntAttribute(QStringLiteral("iterateCount"), 100);
  globals.IterateDelta = FReader.ReadDoubleAttribute(QStringLiteral("iterateDelta"), 0.001);
  globals.CalcOnSave = FReader.ReadBoolAttribute(QStringLiteral("calcOnSave"), true);
  // Switching concurrent calculation off is stored as 0 threads. When it is on, the manual count
  // is passed, or -1 if the file names none.
  globals.SetCalcThreadCount(FReader.ReadBoolAttribute(QStringLiteral("concurrentCalc"), true)
                                 ? FReader.ReadIntAttribute(QStringLiteral("concurrentManualCount"), -1)
                                 : 0);
  globals.SetForceFullCalculation(FReader.ReadBoolAttribute(QStringLiteral("forceFullCalc"), false));
  Skip();
}

// The BOF record is made anew from the version attributes, with 4 and -1 standing in when they are
// missing. This codeName is kept apart from the one on workbookPr, which goes to SetCodeName.
void TXlsxRecordLoader::ReadFileVersion(TWorkbookGlobals& globals) {
  const std::int32_t lastEdited = FReader.ReadIntAttribute(QStringLiteral("lastEdited"), 4);
  const std::int32_t build = FReader.ReadIntAttribute(QStringLiteral("rupBuild"), -1);
  globals.FileCodeName = FReader.GetAttribute(QStringLiteral("codeName"));
  globals.SetBOF(CreateBiff8BofRecord(lastEdited, build));
  Skip();
}

void TXlsxRecordLoader::ReadSheets(TWorkbookGlobals& globals) {
  ForEachChild([&] {
    if (FReader.GetQualifiedName() == u"sheet")
      ReadSheet(globals);
    else
      Skip();
  });
}

void TXlsxRecordLoader::ReadSheet(TWorkbookGlobals& globals) {
  const QString state = FReader.GetAttribute(QStringLiteral("state"));
  // An unknown or missing state counts as visible, 0.
  const std::int32_t visibility = state == u"hidden" ? 1 : (state == u"veryHidden" ? 2 : 0);
  const QString name = FReader.GetAttribute(QStringLiteral("name"));
  // The relationship id is stored with the sheet record; the sheet's own part is not opened here.
  const QString relationship = FReader.GetRelationshipAttribute(QStringLiteral("id"));
  // The sheet id only serves writers; a sheet without a usable one takes the next free id
  // rather than failing a workbook that is otherwise readable.
  std::uint32_t sheetId = globals.BoundSheets.HighestSheetId() + 1;
  const QString idText = FReader.GetAttribute(QStringLiteral("sheetId"));
  bool ok = false;
  // The conversion fails for empty text, a negative number or one beyond 32 bits, and the id
  // chosen above then stays.
  const std::uint32_t parsed = idText.toUInt(&ok);
  if (ok) sheetId = parsed;
  globals.AddBoundSheet(sheetId, TBoundSheetRecord::CreateWithRelationship(visibility, relationship, name));
  Skip();
}

void TXlsxRecordLoader::ReadWorkbookPr(TWorkbookGlobals& globals) {
  globals.Dates1904 = FReader.ReadBoolAttribute(QStringLiteral("date1904"), false) ? 1 : 0;
  globals.Backup = FReader.ReadBoolAttribute(QStringLiteral("backupFile"), false) ? 1 : 0;
  globals.SetCodeName(FReader.GetAttribute(QStringLiteral("codeName")));
  const QString objects = FReader.GetAttribute(QStringLiteral("showObjects"));
  // "all", a missing attribute and unknown words give 0.
  globals.ShowObjects = objects == u"none" ? 2 : (objects == u"placeholders" ? 1 : 0);
  globals.SetAutoCompressPictures(FReader.ReadBoolAttribute(QStringLiteral("autoCompressPictures"), true));
  globals.SetCheckCompatibility(FReader.ReadBoolAttribute(QStringLiteral("checkCompatibility"), false));
  // Pairs an attribute with the value it has when missing and the option bit it drives. Only
  // showInkAnnotation is on by default.
  struct BookExtFlag {
    const char* Name;
    bool Default;
    std::uint32_t Bit;
  };
  static const BookExtFlag bookExtFlags[] = {
      {"filterPrivacy", false, TWorkbookGlobals::BookExtFilterPrivacy},
      {"hidePivotFieldList", false, TWorkbookGlobals::BookExtHidePivotFieldList},
      {"promptedSolutions", false, TWorkbookGlobals::BookExtPromptedSolutions},
      {"publishItems", false, TWorkbookGlobals::BookExtPublishItems},
      {"showInkAnnotation", true, TWorkbookGlobals::BookExtShowInkAnnotation},
      {"showPivotChartFilter", false, TWorkbookGlobals::BookExtShowPivotChartFilter},
  };
  // Starts from the options already there, so bits outside the table survive. Bits in the table
  // are set or cleared either way, since a missing attribute must also write its default.
  std::uint32_t bookExt = globals.GetBookExtOptions();
  for (const BookExtFlag& flag : bookExtFlags) {
    if (FReader.ReadBoolAttribute(QString::fromLatin1(flag.Name), flag.Default))
      bookExt |= flag.Bit;
    else
      bookExt &= ~flag.Bit;
  }
  globals.SetBookExtOptions(bookExt);
  globals.RefreshAll = FReader.ReadBoolAttribute(QStringLiteral("refreshAllConnections"), false) ? 1 : 0;
  globals.SetSaveExternalLinkValues(
      FReader.ReadBoolAttribute(QStringLiteral("saveExternalLinkValues"), true));
  // Stored as hide where the file says show, so a missing attribute gives false.
  globals.SetHideBorderUnselectedTables(
      !FReader.ReadBoolAttribute(QStringLiteral("showBorderUnselectedTables"), true));
  const QString links = FReader.GetAttribute(QStringLiteral("updateLinks"));
  // Anything but "always" or "never", a missing attribute included, gives 0.
  globals.SetUpdateLinks(links == u"always" ? 2 : (links == u"never" ? 1 : 0));
  Skip();
}

// --- shared strings ---------------------------------------------------------------------------

void TXlsxRecordLoader::ReadSharedStrings(TWorkbookGlobals& globals) {
  FReader.OpenSharedStringsPart();
  // A workbook without this part leaves the string table untouched, since loading has not begun
  // yet.
  if (!FReader.CurrentPart()) return;
  // The declared counts are not read: a file may declare any number, and the strings it holds
  // are what counts.
  FSST.BeginLoading(0);
  if (!FReader.NextTag()) return;
  while (!FReader.AtEnd() && !FReader.IsEndTag()) {
    if (FReader.GetLocalName() != u"sst") {
      Skip();
      continue;
    }
    ForEachChild([&] {
      if (FReader.GetLocalName() != u"si") {
        Skip();
        return;
      }
      // Every si element adds one entry, even when its text is empty, because cells refer to
      // strings by position. Leaving one out would shift all strings after it.
      QString text;
      TRTFRuns runs;
      ReadRichString(globals, text, runs);
      TBytes runBytes;
      // Plain strings go in with empty run bytes; only formatted ones have their runs encoded,
      // against the workbook's font list.
      if (!runs.empty()) {
        std::int32_t byteCount = 0;
        runBytes = EncodeBiff8RichTextRuns(globals.Fonts, runs, byteCount);
      }
      FSST.AddLoadedText(text, std::move(runBytes));
    });
  }
  // The sheets find their strings by number; only an inline text looks one up by its text.
  FSST.SetTextIndexAside();
}

// Joins the text of direct t elements and of the t elements inside r into one string, and notes
// where each r with properties starts. Other children, such as phonetic text, are skipped and add
// nothing to the string.
void TXlsxRecordLoader::ReadRichString(TWorkbookGlobals& globals, QString& text, TRTFRuns& runs) {
  text.clear();
  runs.clear();
  ForEachChild([&] {
    const QString& local = FReader.GetLocalName();
    if (local == u"t") {
      text += FReader.ReadElementText();
    } else if (local == u"r") {
      // Taken before the run's own text is appended: after "ab", a formatted run "cd" starts at 2.
      const auto first = static_cast<std::int32_t>(text.size());
      bool hasFont = false;
      TXlFont font = TXlFont::InitEmpty();
      ForEachChild([&] {
        const QString& inner = FReader.GetLocalName();
        if (inner == u"t") {
          text += FReader.ReadElementText();
        } else if (inner == u"rPr") {
          // Begins from the default font, so properties that rPr does not mention have a defined
          // value.
          font = TXlFont::InitDefault();
          ReadFont(font);
          hasFont = true;
        } else {
          Skip();
        }
      });
      // A formatted run without text at the end of "abcd" would start at 4, past the last
      // character. The loop after the walk removes such trailing runs.
      if (hasFont) runs.push_back(TRTFRun::Create(first, font));
    } else {
      Skip();
    }
  });
  while (!runs.empty() && runs.back().FirstChar >= text.size()) runs.pop_back();
}

// --- styles -----------------------------------------------------------------------------------

namespace {

// Tries rgb, then theme, then indexed. An attribute that is missing, unreadable or out of range
// passes the choice on to the next, and the automatic colour is the last resort. Only attributes
// are read, so the reader stays on the element and the caller still has to skip it.
TExcelColor ReadColor(TOpenXmlReader& reader) {
  const double tint = reader.ReadDoubleAttribute(QStringLiteral("tint"), 0);
  const QString rgb = reader.GetAttribute(QStringLiteral("rgb"));
  if (!rgb.isEmpty()) {
    bool ok = false;
    // Read as hexadecimal alpha, red, green, blue: "FF00FF00" is opaque green. More than 32 bits
    // of digits fail the conversion.
    const std::uint32_t argb = rgb.toUInt(&ok, 16);
    if (ok) return TExcelColor::FromArgb(argb, tint);
  }
  const QString theme = reader.GetAttribute(QStringLiteral("theme"));
  if (!theme.isEmpty()) {
    bool ok = false;
    const int t = theme.toInt(&ok);
    // A theme has twelve colours, 0 to 11.
    if (ok && t >= 0 && t < 12) return TExcelColor::FromTheme(t, tint);
  }
  const QString indexed = reader.GetAttribute(QStringLiteral("indexed"));
  if (!indexed.isEmpty()) {
    bool ok = false;
    const int i = indexed.toInt(&ok);
    // The limit also keeps the index within the 16-bit cast.
    if (ok && i >= 0 && i < 0x8000) return TExcelColor::FromBiffColorIndex(static_cast<std::uint16_t>(i));
  }
  return TExcelColor::Automatic();
}

}  // namespace

// Serves both the fonts of the styles part and the properties of rich text runs, which is why both
// name and rFont give the font name. It changes only what the element mentions, so the caller must
// pass a font that is already initialised.
void TXlsxRecordLoader::ReadFont(TXlFont& font) {
  ForEachChild([&] {
    const QString& local = FReader.GetLocalName();
    const QString val = FReader.GetAttribute(QStringLiteral("val"));
    // The bare element, as in a b without val, means on. Any other text than these, "0" or "false"
    // for instance, means off and leaves the style bit alone.
    auto flag = [&] { return val.isEmpty() || val == u"1" || val == u"true" || val == u"on"; };
    if (local == u"name" || local == u"rFont") {
      font.Name = val;
    } else if (local == u"sz") {
      double points = 0;
      // Height is kept in twentieths of a point: 10.5 points become 210. The bounds keep the
      // product below 2,000,000, well inside an int, and a size outside them leaves the height as
      // it was.
      if (TryParseDecimalText(val, u'.', points) && points > 0 && points < 1e5)
        font.Height = RoundHalfEvenToInt(points * 20);
    } else if (local == u"b") {
      if (flag()) font.Style |= fsBold;
    } else if (local == u"i") {
      if (flag()) font.Style |= fsItalic;
    } else if (local == u"strike") {
      if (flag()) font.Style |= fsStrikeOut;
    } else if (local == u"outline") {
      if (flag()) font.Style |= fsOutline;
    } else if (local == u"shadow") {
      if (flag()) font.Style |= fsShadow;
    } else if (local == u"condense") {
      if (flag()) font.Style |= fsCondense;
    } else if (local == u"extend") {
      if (flag()) font.Style |= fsExtend;
    } else if (local == u"u") {
      // An element without val is a single underline, while "none" or an unknown word is 0.
      font.Underline = val.isEmpty() || val == u"single" ? 1
                       : val == u"double"                ? 2
                       : val == u"singleAccounting"      ? 3
                       : val == u"doubleAccounting"      ? 4
                                                         : 0;
    } else if (local == u"vertAlign") {
      if (val == u"superscript") font.Style |= fsSuperscript;
      if (val == u"subscript") font.Style |= fsSubscript;
    } else if (local == u"color") {
      font.Color = ReadColor(FReader);
    } else if (local == u"family") {
      // Unreadable text converts to 0, and larger numbers are cut to their low byte.
      font.Family = static_cast<std::uint8_t>(val.toUInt() & 0xFF);
    } else if (local == u"charset") {
      font.CharSet = static_cast<std::uint8_t>(val.toUInt() & 0xFF);
    } else if (local == u"scheme") {
      font.Scheme = val == u"minor" ? 1 : (val == u"major" ? 2 : 0);
    }
    // The one place that consumes the property element; the branches above read attributes only
    // and must not move the reader.
    Skip();
  });
}

namespace {

// The fills and borders of the styles part in file order; xf elements name them by position.
struct TStyleTables {
  std::vector<TXlFillPattern> Fills;
  std::vector<TXlBorders> Borders;
};

}  // namespace

void TXlsxRecordLoader::ReadStyles(TWorkbookGlobals& globals) {
  FReader.OpenStylesPart();
  if (!FReader.CurrentPart()) return;
  if (!FReader.NextTag()) return;
  while (!FReader.AtEnd() && !FReader.IsEndTag()) {
    if (FReader.GetQualifiedName() == u"styleSheet")
      ReadStyleSheet(globals);
    else
      Skip();
  }
}

void TXlsxRecordLoader::ReadStyleSheet(TWorkbookGlobals& globals) {
  // Exists for this call only. The xf elements look up fills and borders here, so those lists have
  // to come before the xf lists in the part, which is the order the styles schema lays down. An xf
  // read earlier would find the tables empty and get defaults.
  TStyleTables tables;
  auto readFills = [&] {
    ForEachChild([&] {
      TXlFillPattern fill = TXlFillPattern::Create();
      if (FReader.GetLocalName() == u"fill") {
        ForEachChild([&] {
          if (FReader.GetLocalName() == u"patternFill") {
            // Read before the colours, because walking the children leaves the patternFill element
            // behind.
            fill.Pattern = PatternOf(FReader.GetAttribute(QStringLiteral("patternType")));
            ForEachChild([&] {
              if (FReader.GetLocalName() == u"fgColor") fill.FgColor = ReadColor(FReader);
              if (FReader.GetLocalName() == u"bgColor") fill.BgColor = ReadColor(FReader);
              Skip();
            });
          } else {
            // Gradients only decorate; the export does not draw them.
            Skip();
          }
        });
      } else {
        Skip();
        return;
      }
      // A fill without a patternFill, a gradient for example, is still added with its initial
      // values, so that the positions of the fills after it stay right.
      tables.Fills.push_back(fill);
    });
  };
  auto readBorders = [&] {
    ForEachChild([&] {
      if (FReader.GetLocalName() != u"border") {
        Skip();
        return;
      }
      TXlBorders borders = TXlBorders::Create();
      const bool up = FReader.ReadBoolAttribute(QStringLiteral("diagonalUp"), false);
      const bool down = FReader.ReadBoolAttribute(QStringLiteral("diagonalDown"), false);
      // Down is bit 1 and up is bit 2, so a cross with both diagonals gives 3. The flags sit on
      // the border element itself, while the line's style and colour come from its diagonal child.
      borders.DiagonalLines = (down ? 1 : 0) | (up ? 2 : 0);
      ForEachChild([&] {
        const QString local = FReader.GetLocalName();
        // The start and end names are taken as left and right. Children that are no side of a
        // single cell, such as vertical and horizontal, give null and are skipped.
        TXlOneBorder* side = local == u"left" || local == u"start"  ? &borders.Left
                             : local == u"right" || local == u"end" ? &borders.Right
                             : local == u"top"                      ? &borders.Top
                             : local == u"bottom"                   ? &borders.Bottom
                             : local == u"diagonal"                 ? &borders.Diagonal
                                                                    : nullptr;
        if (!side) {
          Skip();
          return;
        }
        side->Style = BorderStyleOf(FReader.GetAttribute(QStringLiteral("style")));
        ForEachChild([&] {
          if (FReader.GetLocalName() == u"color") side->Color = ReadColor(FReader);
          Skip();
        });
      });
      tables.Borders.push_back(borders);
    });
  };
  // Reads either xf list: the style XFs that cells can inherit from, or the cell XFs. The two
  // differ in how the apply attributes are understood and in the list that receives the records.
  auto readXfs = [&](bool isStyle) {
    ForEachChild([&] {
      if (FReader.GetLocalName() != u"xf") {
        Skip();
        return;
      }
      TLinkedStyle links;
      // For a cell XF a property is linked to its parent style unless the file says it applies its
      // own, so applyFont="1" gives a Font link of false and a missing attribute gives true. For a
      // style XF the attribute is taken as it stands and counts as true when missing.
      auto apply = [&](const char* name) {
        const QString attribute = QString::fromLatin1(name);
        return isStyle ? FReader.ReadBoolAttribute(attribute, true)
                       : !FReader.ReadBoolAttribute(attribute, false);
      };
      links.NumberFormat = apply("applyNumberFormat");
      links.Font = apply("applyFont");
      links.Fill = apply("applyFill");
      links.Border = apply("applyBorder");
      links.Alignment = apply("applyAlignment");
      links.Protection = apply("applyProtection");
      const std::int32_t numFmt = IdOrNone(FReader.ReadInt64Attribute(QStringLiteral("numFmtId"), 0));
      const std::int64_t fontId = FReader.ReadInt64Attribute(QStringLiteral("fontId"), 0);
      const std::int64_t fillId = FReader.ReadInt64Attribute(QStringLiteral("fillId"), 0);
      const std::int64_t borderId = FReader.ReadInt64Attribute(QStringLiteral("borderId"), 0);
      const std::int32_t xfId = IdOrNone(FReader.ReadInt64Attribute(QStringLiteral("xfId"), 0));
      const bool quotePrefix = FReader.ReadBoolAttribute(QStringLiteral("quotePrefix"), false);
      const bool pivotButton = FReader.ReadBoolAttribute(QStringLiteral("pivotButton"), false);
      // An id outside the table gives a default fill, and likewise a default border below, instead
      // of an invalid access.
      const TXlFillPattern fill = (fillId >= 0 && fillId < static_cast<std::int64_t>(tables.Fills.size()))
                                      ? tables.Fills[static_cast<std::size_t>(fillId)]
                                      : TXlFillPattern::Create();
      const TXlBorders border = (borderId >= 0 && borderId < static_cast<std::int64_t>(tables.Borders.size()))
                                    ? tables.Borders[static_cast<std::size_t>(borderId)]
                                    : TXlBorders::Create();
      // The record gets the numbers that the Borders and Patterns lists return, not the file's
      // fillId and borderId. The font id is shifted to BIFF numbering, and an unusable parent or
      // number format becomes 0.
      auto xf = TXFRecord::CreateFromXlsx(XlsxFontIdToBiff(fontId), links, pivotButton, 0, 0, 0, quotePrefix,
                                          false, false, false, true, 2, 0, xfId < 0 ? 0 : xfId, isStyle,
                                          globals.Borders.Add(border), globals.Patterns.Add(fill),
                                          numFmt < 0 ? 0 : numFmt);
      ForEachChild([&] {
        const QString local = FReader.GetLocalName();
        if (local == u"alignment") {
          // An alignment element overwrites all of these fields, as a missing attribute writes its
          // default. Without the element, the values given at creation stay.
          xf->HorizontalAlignment = HorizontalAlignmentOf(FReader.GetAttribute(QStringLiteral("horizontal")));
          xf->VerticalAlignment = VerticalAlignmentOf(FReader.GetAttribute(QStringLiteral("vertical")));
          // One byte is enough for the angles 0 to 180 and for 255, which means stacked text.
          xf->Rotation =
              static_cast<std::uint8_t>(FReader.ReadIntAttribute(QStringLiteral("textRotation"), 0) & 0xFF);
          xf->WrapText = FReader.ReadBoolAttribute(QStringLiteral("wrapText"), false);
          xf->Indent =
              static_cast<std::uint8_t>(FReader.ReadIntAttribute(QStringLiteral("indent"), 0) & 0xFF);
          xf->JustifyLast = FReader.ReadBoolAttribute(QStringLiteral("justifyLastLine"), false);
          xf->ShrinkToFit = FReader.ReadBoolAttribute(QStringLiteral("shrinkToFit"), false);
          xf->ReadingOrder =
              static_cast<std::uint8_t>(FReader.ReadIntAttribute(QStringLiteral("readingOrder"), 0) & 0xFF);
        } else if (local == u"protection") {
          // Cells count as locked unless the file says otherwise, also when the protection element
          // only sets hidden.
          xf->Locked = FReader.ReadBoolAttribute(QStringLiteral("locked"), true);
          xf->Hidden = FReader.ReadBoolAttribute(QStringLiteral("hidden"), false);
        }
        Skip();
      });
      (isStyle ? globals.StyleXFs : globals.CellXFs).Add(std::move(xf));
    });
  };

  // The lists are handled in the order the file has them. Others, such as the differential
  // formats, are skipped.
  ForEachChild([&] {
    const QString name = FReader.GetQualifiedName();
    if (name == u"numFmts")
      ReadNumFmts(globals);
    else if (name == u"fonts")
      ReadFonts(globals);
    else if (name == u"fills")
      readFills();
    else if (name == u"borders")
      readBorders();
    else if (name == u"cellStyleXfs")
      readXfs(true);
    else if (name == u"cellXfs")
      readXfs(false);
    else if (name == u"cellStyles")
      ReadCellStyles(globals);
    else
      Skip();
  });
}

void TXlsxRecordLoader::ReadNumFmts(TWorkbookGlobals& globals) {
  ForEachChild([&] {
    if (FReader.GetQualifiedName() != u"numFmt") {
      Skip();
      return;
    }
    // Read as 64 bits so that an oversized id can be recognised below rather than being cut into a
    // different, valid-looking one.
    const std::int64_t id = FReader.ReadInt64Attribute(QStringLiteral("numFmtId"), -1);
    const QString code = FReader.GetAttribute(QStringLiteral("formatCode"));
    if (id > std::numeric_limits<std::int32_t>::max()) {
      // No cell can name a format beyond the 32-bit range; the entry is passed over.
      if (HasTraceListeners())
        TraceError(std::make_unique<TRecoveryInvalidFormat>(
            GetXlsAdapterMessage(93, {code, FFile.GetFileName()}), code));
    } else {
      globals.Formats.AddFormatRecord(TFormatRecord::Create(code, FFile.GetFileName(), FFile.RecoveryMode,
                                                            static_cast<std::int32_t>(id)));
    }
    Skip();
  });
}

// Adds the fonts in file order, which the xf elements rely on when they name one by position. A
// font with no properties is added too, with default values.
void TXlsxRecordLoader::ReadFonts(TWorkbookGlobals& globals) {
  ForEachChild([&] {
    if (FReader.GetLocalName() != u"font") {
      Skip();
      return;
    }
    TXlFont font = TXlFont::InitDefault();
    // This consumes the whole font element, so no Skip follows; one more would swallow the next
    // font and shift the ids.
    ReadFont(font);
    globals.Fonts.Add(TFontRecord::CreateFromFont(font));
  });
}

// Ties style names to style XFs. The records hold only the number of the XF, so no lookup in the
// style XF list happens here.
void TXlsxRecordLoader::ReadCellStyles(TWorkbookGlobals& globals) {
  ForEachChild([&] {
    if (FReader.GetQualifiedName() != u"cellStyle") {
      Skip();
      return;
    }
    TStyleRecordList::TStyle style;
    style.Name = FReader.GetAttribute(QStringLiteral("name"));
    // A negative or oversized number falls back to the first style XF.
    style.StyleXF = std::max(0, IdOrNone(FReader.ReadInt64Attribute(QStringLiteral("xfId"), 0)));
    // The -1 marks a style without a built-in id, and likewise one without an outline level; 0
    // would be a real value for both.
    style.BuiltInId = FReader.ReadIntAttribute(QStringLiteral("builtinId"), -1);
    style.Level = FReader.ReadIntAttribute(QStringLiteral("iLevel"), -1);
    style.Hidden = FReader.ReadBoolAttribute(QStringLiteral("hidden"), false);
    style.CustomBuiltIn = FReader.ReadBoolAttribute(QStringLiteral("customBuiltin"), false);
    globals.Styles.Add(std::move(style));
    Skip();
  });
}

}  // namespace xls
