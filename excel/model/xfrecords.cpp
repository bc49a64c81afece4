#include "excel/model/xfrecords.h"

#include "excel/model/engineerrors.h"
#include "excel/model/fontrecords.h"
#include "excel/model/formatrecords.h"
#include "excel/model/hashing.h"
#include "excel/model/lists.h"
#include "excel/model/workbookglobals.h"
#include "excel/model/xfextension.h"

namespace xls {

// --- borders and fills ----------------------------------------------------------------------

std::int32_t TBorderList::Add(const TXlBorders& borders) {
  const std::int32_t hash = borders.GetHashCode();
  const auto [first, last] = FByHash.equal_range(hash);
  for (auto it = first; it != last; ++it)
    if (FItems[static_cast<std::size_t>(it->second)].Equals(borders)) return it->second;
  FItems.push_back(borders);
  FByHash.emplace(hash, Count() - 1);
  return Count() - 1;
}

TXlBorders TBorderList::GetItem(std::int32_t position) const {
  if (position < 0 || position >= Count()) return TXlBorders::Create();
  return FItems[static_cast<std::size_t>(position)];
}

void TBorderList::Clear() {
  FItems.clear();
  FByHash.clear();
}

std::int32_t TPatternList::Add(const TXlFillPattern& fill) {
  if (fill.Pattern == kPatternGradient && !fill.GetGradient()) RaiseXlsAdapterError(86);
  const std::int32_t hash = fill.GetHashCode();
  const auto [first, last] = FByHash.equal_range(hash);
  for (auto it = first; it != last; ++it)
    if (FItems[static_cast<std::size_t>(it->second)].Equals(fill)) return it->second;
  FItems.push_back(fill);
  FByHash.emplace(hash, Count() - 1);
  return Count() - 1;
}

TXlFillPattern TPatternList::GetItem(std::int32_t position) const {
  if (position < 0 || position >= Count()) return TXlFillPattern::Create();
  return FItems[static_cast<std::size_t>(position)];
}

void TPatternList::EnsureStandardEntries() {
  if (Count() >= 2) return;
  TXlFillPattern none = TXlFillPattern::Create();
  none.Pattern = 1;
  TXlFillPattern grey = TXlFillPattern::Create();
  grey.Pattern = 18;
  if (Count() == 0) {
    FItems.push_back(none);
    FByHash.emplace(none.GetHashCode(), 0);
  }
  FItems.push_back(grey);
  FByHash.emplace(grey.GetHashCode(), Count() - 1);
}

void TPatternList::Clear() {
  FItems.clear();
  FByHash.clear();
}

// --- named styles ---------------------------------------------------------------------------

namespace {

constexpr qsizetype kMaxStyleNameLength = 255;

const char* const kBuiltInStyleNames[] = {"Normal",
                                          "RowLevel_",
                                          "ColLevel_",
                                          "Comma",
                                          "Currency",
                                          "Percent",
                                          "Comma [0]",
                                          "Currency [0]",
                                          "Hyperlink",
                                          "Followed Hyperlink",
                                          "Note",
                                          "Warning Text",
                                          "Emphasis 1 (obsolete)",
                                          "Emphasis 2 (obsolete)",
                                          "Emphasis 3 (obsolete)",
                                          "Title",
                                          "Heading 1",
                                          "Heading 2",
                                          "Heading 3",
                                          "Heading 4",
                                          "Input",
                                          "Output",
                                          "Calculation",
                                          "Check Cell",
                                          "Linked Cell",
                                          "Total",
                                          "Good",
                                          "Bad",
                                          "Neutral"};

bool SameAsciiText(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a[i].unicode(), y = b[i].unicode();
    if (x >= 'a' && x <= 'z') x = static_cast<char16_t>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

QString BuiltInStyleName(std::int32_t number, std::int32_t level) {
  if (number == 1 || number == 2)
    return QString::fromLatin1(kBuiltInStyleNames[number]) + QString::number(level + 1);
  if (number >= 0 && number <= 28) return QString::fromLatin1(kBuiltInStyleNames[number]);
  if (number >= 29 && number <= 52) {
    const std::int32_t accent = (number - 29) / 4 + 1;
    static const char* const prefixes[] = {"", "20% - ", "40% - ", "60% - "};
    return QString::fromLatin1(prefixes[(number - 29) % 4]) + QStringLiteral("Accent") +
           QString::number(accent);
  }
  if (number == 53) return QStringLiteral("Explanatory Text");
  return QStringLiteral("INTERNAL__") + QString::number(number);
}

std::int32_t BuiltInStyleNumber(const QString& name, std::int32_t& level) {
  const QString text = name.trimmed();
  level = -1;
  for (std::int32_t n : {1, 2}) {
    const QString prefix = QString::fromLatin1(kBuiltInStyleNames[n]);
    if (text.size() == prefix.size() + 1 && SameAsciiText(text.left(prefix.size()), prefix)) {
      const QChar d = text.back();
      if (d >= QLatin1Char('1') && d <= QLatin1Char('9')) {
        level = d.unicode() - '1';
        return n;
      }
    }
  }
  for (std::int32_t n = 0; n <= 53; ++n) {
    if (n == 1 || n == 2) continue;
    if (SameAsciiText(text, BuiltInStyleName(n))) return n;
  }
  return -1;
}

std::int32_t TStyleRecordList::StyleXFOfName(const QString& name) const {
  if (name.isEmpty() || name.size() > kMaxStyleNameLength) return -1;
  for (const TStyle& s : FItems)
    if (s.Name == name) return s.StyleXF;
  return -1;
}

QString TStyleRecordList::NameOfStyleXF(std::int32_t styleXF) const {
  for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
    if (it->StyleXF == styleXF) return it->Name;
  return QString();
}

void TStyleRecordList::SetStyle(const QString& name, std::int32_t styleXF) {
  if (name.isEmpty()) RaiseCoreError(155);
  if (name.size() > kMaxStyleNameLength) RaiseCoreError(156, {255});
  for (TStyle& s : FItems)
    if (s.Name == name) {
      s.StyleXF = styleXF;
      return;
    }
  TStyle style;
  style.Name = name;
  style.StyleXF = styleXF;
  style.BuiltInId = BuiltInStyleNumber(name, style.Level);
  FItems.push_back(std::move(style));
}

void TStyleRecordList::Add(TStyle style) { FItems.push_back(std::move(style)); }

const TStyleRecordList::TStyle& TStyleRecordList::GetItem(std::int32_t position) const {
  if (position < 0 || position >= Count()) RaiseCoreError(157, {position});
  return FItems[static_cast<std::size_t>(position)];
}

// --- XF records -----------------------------------------------------------------------------

TXFRecord::TXFRecord() { LinkFlags.SetAllApplyFlags(true), LinkFlags.AutomaticChoice = false; }

std::unique_ptr<TXFRecord> TXFRecord::CreateFromXlsx(
    std::int32_t fontIndex, const TLinkedStyle& linkFlags, bool pivotButton, std::uint8_t indent,
    std::uint8_t readingOrder, std::uint8_t rotation, bool quotePrefix, bool shrink, bool wrap, bool hidden,
    bool locked, std::int32_t verticalAlignment, std::int32_t horizontalAlignment, std::int32_t parentXfId,
    bool isStyle, std::int32_t borderId, std::int32_t fillId, std::int32_t numFmtId) {
  auto xf = std::make_unique<TXFRecord>();
  xf->FontIndex = fontIndex;
  xf->LinkFlags = linkFlags;
  xf->LinkFlags.AutomaticChoice = false;
  xf->PivotButton = pivotButton;
  xf->Indent = indent;
  xf->ReadingOrder = readingOrder;
  xf->Rotation = rotation;
  xf->QuotePrefix = isStyle ? false : quotePrefix;
  xf->ShrinkToFit = shrink;
  xf->WrapText = wrap;
  xf->Hidden = hidden;
  xf->Locked = locked;
  xf->VerticalAlignment = verticalAlignment;
  xf->HorizontalAlignment = horizontalAlignment;
  xf->Parent = isStyle ? kNoParent : parentXfId;
  xf->IsStyle = isStyle;
  xf->BorderIndex = borderId;
  xf->FillIndex = fillId;
  xf->FormatIndex = numFmtId;
  return xf;
}

std::unique_ptr<TXFRecord> TXFRecord::CreateFromFormat(const TXlFormat& format, bool createMissingStyles,
                                                       bool replaceFont0, TWorkbookGlobals& globals) {
  auto xf = std::make_unique<TXFRecord>();
  if (replaceFont0) {
    globals.Fonts.SetFont0(format.Font);
    xf->FontIndex = 0;
  } else {
    xf->FontIndex = globals.Fonts.AddFont(format.Font);
  }
  xf->FormatIndex = globals.Formats.FindOrAddFormat(format.Format);
  if (format.IsStyle) {
    xf->Parent = kNoParent;
  } else {
    const QString name = format.GetParentStyleName();
    const std::int32_t parent = globals.Styles.StyleXFOfName(name);
    if (parent >= 0 && parent < globals.StyleXFs.Count()) {
      xf->Parent = parent;
    } else {
      xf->Parent = 0;
      // A built-in style the workbook lacks is added, so that the cell keeps its style.
      std::int32_t level = -1;
      const std::int32_t builtIn = BuiltInStyleNumber(name, level);
      if (createMissingStyles && builtIn >= 0)
        xf->Parent = globals.AddStyleFormat(BuiltInStyleFormat(builtIn), name);
    }
  }
  xf->BorderIndex = globals.Borders.Add(format.Borders.IsNull() ? TXlBorders::Create() : format.Borders);
  xf->FillIndex = globals.Patterns.Add(format.FillPattern);
  xf->IsStyle = format.IsStyle;
  xf->HorizontalAlignment = format.HorizontalAlignment;
  xf->VerticalAlignment = format.VerticalAlignment;
  xf->Locked = format.Locked;
  xf->Hidden = format.Hidden;
  xf->WrapText = format.WrapText;
  xf->ShrinkToFit = format.ShrinkToFit;
  xf->QuotePrefix = format.QuotePrefix;
  xf->Rotation = format.Rotation;
  xf->ReadingOrder = static_cast<std::uint8_t>(format.ReadingOrder);
  xf->Indent = format.Indent;
  xf->LinkFlags.CopyMemberFlags(format.StyleLinks);
  if (!format.IsStyle && format.StyleLinks.AutomaticChoice && xf->Parent >= 0 &&
      xf->Parent < globals.StyleXFs.Count()) {
    // Each attribute follows the parent style exactly when it is the parent's.
    const TXFRecord& style = globals.StyleXFs.GetItem(xf->Parent);
    TLinkedStyle& links = xf->LinkFlags;
    links.Alignment = xf->HorizontalAlignment == style.HorizontalAlignment && xf->WrapText == style.WrapText &&
                      xf->VerticalAlignment == style.VerticalAlignment && xf->JustifyLast == style.JustifyLast &&
                      xf->Rotation == style.Rotation && xf->Indent == style.Indent &&
                      xf->ShrinkToFit == style.ShrinkToFit && xf->ReadingOrder == style.ReadingOrder;
    links.Border = globals.Borders.GetItem(xf->BorderIndex).Equals(globals.Borders.GetItem(style.BorderIndex));
    links.Fill = globals.Patterns.GetItem(xf->FillIndex).Equals(globals.Patterns.GetItem(style.FillIndex));
    links.Font = xf->FontIndex == style.FontIndex;
    links.NumberFormat = xf->FormatIndex == style.FormatIndex;
    links.Protection = xf->Locked == style.Locked && xf->Hidden == style.Hidden;
  }
  xf->LinkFlags.AutomaticChoice = false;
  return xf;
}

TXlFormat BuiltInStyleFormat(std::int32_t number) {
  TXlFormat f = TXlFormat::CreateDefault();
  f.IsStyle = true;
  // The number styles carry their built-in number formats: Comma, Currency, Percent,
  // Comma [0] and Currency [0]; the others look like Normal.
  static constexpr std::int32_t kNumberFormats[] = {43, 44, 9, 41, 42};
  if (number >= 3 && number <= 7) f.Format = BuiltInFormatString(kNumberFormats[number - 3]);
  return f;
}

std::int32_t TXFRecord::ActualFontIndex(const TFontRecordList& fonts) const {
  const std::int32_t p = TFontRecordList::BiffIndexToPosition(FontIndex);
  return (p < 0 || p >= fonts.Count()) ? 0 : p;
}

TXlFormat TXFRecord::GetFormat(const TStyleRecordList& styles, const TFontRecordList& fonts,
                               const TPatternList& patterns, const TBorderList& borders,
                               const TFormatRecordList& formats) const {
  TXlFormat f = TXlFormat::CreateEmpty();
  f.Borders = borders.GetItem(BorderIndex);
  f.FillPattern = patterns.GetItem(FillIndex);
  f.Font = fonts.GetFont(FontIndex);
  f.Format = formats.GetFormatString(FormatIndex);
  f.HorizontalAlignment = HorizontalAlignment;
  f.VerticalAlignment = VerticalAlignment;
  f.Hidden = Hidden;
  f.Indent = Indent;
  f.IsStyle = IsStyle;
  f.QuotePrefix = QuotePrefix;
  f.Locked = Locked;
  f.Rotation = Rotation;
  f.ReadingOrder = ReadingOrder;
  f.ShrinkToFit = ShrinkToFit;
  f.WrapText = WrapText;
  f.StyleLinks.CopyMemberFlags(LinkFlags);
  f.ParentStyle = IsStyle ? QString() : styles.NameOfStyleXF(Parent);
  return f;
}

bool TXFRecord::Equals(const TXFRecord& o) const {
  return FontIndex == o.FontIndex && FormatIndex == o.FormatIndex &&
         HorizontalAlignment == o.HorizontalAlignment && VerticalAlignment == o.VerticalAlignment &&
         Locked == o.Locked && Hidden == o.Hidden && WrapText == o.WrapText && ShrinkToFit == o.ShrinkToFit &&
         QuotePrefix == o.QuotePrefix && Rotation == o.Rotation && JustifyLast == o.JustifyLast &&
         ReadingOrder == o.ReadingOrder && Reserved == o.Reserved && Indent == o.Indent &&
         PivotButton == o.PivotButton && IsStyle == o.IsStyle && Parent == o.Parent &&
         FillIndex == o.FillIndex && LinkFlags == o.LinkFlags && BorderIndex == o.BorderIndex &&
         FutureStorage == o.FutureStorage;
}

std::int32_t TXFRecord::GetHashCode() const {
  if (HashCache != 0) return HashCache;
  const std::int32_t links = (LinkFlags.AutomaticChoice ? 1 : 0) | (LinkFlags.NumberFormat ? 2 : 0) |
                             (LinkFlags.Font ? 4 : 0) | (LinkFlags.Alignment ? 8 : 0) |
                             (LinkFlags.Border ? 16 : 0) | (LinkFlags.Fill ? 32 : 0) |
                             (LinkFlags.Protection ? 64 : 0);
  HashCache = HashValues({FontIndex,
                          BorderIndex,
                          FormatIndex,
                          HorizontalAlignment,
                          VerticalAlignment,
                          Locked,
                          Hidden,
                          WrapText,
                          ShrinkToFit,
                          QuotePrefix,
                          static_cast<int>(Rotation),
                          JustifyLast,
                          static_cast<int>(ReadingOrder),
                          Reserved,
                          static_cast<int>(Indent),
                          PivotButton,
                          FillIndex,
                          links,
                          IsStyle,
                          Parent});
  return HashCache;
}

const TXFRecord& TXFRecordList::GetItem(std::int32_t position) const {
  if (position < 0 || position >= Count()) RaiseIndexOutOfBounds();
  return *FItems[static_cast<std::size_t>(position)];
}

TXFRecord& TXFRecordList::GetItem(std::int32_t position) {
  if (position < 0 || position >= Count()) RaiseIndexOutOfBounds();
  return *FItems[static_cast<std::size_t>(position)];
}

std::int32_t TXFRecordList::Add(std::unique_ptr<TXFRecord> xf) {
  FCache.emplace(xf->GetHashCode(), Count());
  FItems.push_back(std::move(xf));
  return Count() - 1;
}

void TXFRecordList::SetItem(std::int32_t position, std::unique_ptr<TXFRecord> xf) {
  if (position < 0 || position >= Count()) RaiseIndexOutOfBounds();
  const std::int32_t oldHash = FItems[static_cast<std::size_t>(position)]->GetHashCode();
  const auto [first, last] = FCache.equal_range(oldHash);
  for (auto it = first; it != last; ++it)
    if (it->second == position) {
      FCache.erase(it);
      break;
    }
  xf->HashCache = 0;
  FCache.emplace(xf->GetHashCode(), position);
  FItems[static_cast<std::size_t>(position)] = std::move(xf);
}

void TXFRecordList::Clear() {
  FCache.clear();
  FItems.clear();
}

std::int32_t TXFRecordList::IndexOf(const TXFRecord& xf) const {
  std::int32_t best = -1;
  const auto [first, last] = FCache.equal_range(xf.GetHashCode());
  for (auto it = first; it != last; ++it)
    if (FItems[static_cast<std::size_t>(it->second)]->Equals(xf) && (best < 0 || it->second > best))
      best = it->second;
  return best;
}

void TXFRecordList::EnsureDefaultXF(TWorkbookGlobals& globals) {
  if (Count() == 0) Add(TXFRecord::CreateFromFormat(TXlFormat::CreateDefault(), true, true, globals));
}

void TXFRecordList::EnsureNormalStyle(TStyleRecordList& styles) {
  if (!styles.Contains(BuiltInStyleName(0))) styles.SetStyle(BuiltInStyleName(0), 0);
}

void TXFRecordList::MergePocketExcelXFs(TXFRecordList& source, std::int32_t fontOffset,
                                        const TWorkbookGlobals& sourceGlobals, TWorkbookGlobals& targetGlobals) {
  if (&source == this) RaiseXlsAdapterError(0);
  try {
    for (auto& slot : source.FItems) {
      const TXFRecord& xf = *slot;
      std::int32_t font = xf.FontIndex;
      if (font > 0) {
        // BIFF font numbering has no index 4.
        font += fontOffset;
        if (font > 3) ++font;
      }
      const std::int32_t format =
          targetGlobals.Formats.FindOrAddFormat(GetPocketExcelFormat(sourceGlobals.Formats, xf.FormatIndex));
      const std::int32_t border = targetGlobals.Borders.Add(sourceGlobals.Borders.GetItem(xf.BorderIndex));
      const std::int32_t fill = targetGlobals.Patterns.Add(sourceGlobals.Patterns.GetItem(xf.FillIndex));
      std::unique_ptr<TXFRecord> detached = std::move(slot);
      detached->FontIndex = font;
      detached->FormatIndex = format;
      detached->BorderIndex = border;
      detached->FillIndex = fill;
      detached->HashCache = 0;
      Add(std::move(detached));
    }
  } catch (...) {
    // The source keeps the XFs not moved yet, in their order.
    std::vector<std::unique_ptr<TXFRecord>> rest;
    for (auto& slot : source.FItems)
      if (slot) rest.push_back(std::move(slot));
    source.Clear();
    for (auto& xf : rest) source.Add(std::move(xf));
    throw;
  }
  source.Clear();
}

// --- XF map ---------------------------------------------------------------------------------

void TBiff8XFMap::AddXF(std::unique_ptr<TXFRecord> xf) {
  const bool isStyle = xf->IsStyle;
  TXFRecordList& list = isStyle ? FStyleXFs : FCellXFs;
  FPositions.push_back({list.Add(std::move(xf)), isStyle});
}

std::int32_t TBiff8XFMap::CellXFIndex(std::int32_t fileXF) const {
  if (fileXF <= 0 || fileXF >= TotalXFCount()) return 0;
  const TBiff8XFPos& p = FPositions[static_cast<std::size_t>(fileXF)];
  return p.IsStyle ? 0 : p.Target;
}

std::int32_t TBiff8XFMap::StyleXFIndex(std::int32_t fileXF) const {
  if (fileXF < 0 || fileXF >= TotalXFCount()) return 0;
  const TBiff8XFPos& p = FPositions[static_cast<std::size_t>(fileXF)];
  return p.IsStyle ? p.Target : 0;
}

std::int32_t TBiff8XFMap::MapXF(std::int32_t fileXF, bool& isStyle) const {
  isStyle = false;
  if (fileXF < 0 || fileXF >= TotalXFCount()) return 0;
  const TBiff8XFPos& p = FPositions[static_cast<std::size_t>(fileXF)];
  isStyle = p.IsStyle;
  return p.Target;
}

void TXFRecordList::ApplyExtension(std::int32_t position, const TXFExtension& extension,
                                   TWorkbookGlobals& globals) {
  auto xf = std::make_unique<TXFRecord>(GetItem(position));
  TXlFillPattern fill = globals.Patterns.GetItem(xf->FillIndex);
  TXlBorders borders = globals.Borders.GetItem(xf->BorderIndex);
  TXlFont font = globals.Fonts.GetFont(xf->FontIndex);
  bool fillSet = false, bordersSet = false, fontSet = false;
  for (const TXFExtProperty& p : extension.Properties) {
    switch (p.Kind) {
      case xekForeground:
        fill.FgColor = p.Color;
        fillSet = true;
        break;
      case xekBackground:
        fill.BgColor = p.Color;
        fillSet = true;
        break;
      case xekGradient:
        fill.SetGradient(p.Gradient.get());
        fillSet = true;
        break;
      case xekTopBorder:
      case xekBottomBorder:
      case xekLeftBorder:
      case xekRightBorder:
      case xekDiagonalBorder: {
        TXlOneBorder& side = p.Kind == xekTopBorder      ? borders.Top
                             : p.Kind == xekBottomBorder ? borders.Bottom
                             : p.Kind == xekLeftBorder   ? borders.Left
                             : p.Kind == xekRightBorder  ? borders.Right
                                                         : borders.Diagonal;
        side.Color = p.Color;
        bordersSet = true;
        break;
      }
      case xekTextColor:
        font.Color = p.Color;
        fontSet = true;
        break;
      case xekFontScheme:
        // none, major, minor
        if (p.Value <= 2) {
          font.Scheme = p.Value;
          fontSet = true;
        }
        break;
      case xekIndent:
        xf->Indent = static_cast<std::uint8_t>(std::min<std::uint16_t>(p.Value, 250));
        break;
      default:
        break;
    }
  }
  if (fillSet) xf->FillIndex = globals.Patterns.Add(fill);
  if (bordersSet) {
    if (borders.IsNull()) {
      const TXlBorders created = TXlBorders::Create();
      borders.InitialisedMark = created.InitialisedMark;
    }
    xf->BorderIndex = globals.Borders.Add(borders);
  }
  if (fontSet) xf->FontIndex = globals.Fonts.AddFont(font);
  SetItem(position, std::move(xf));
}

void TBiff8XFMap::ApplyXFExtensions(const std::vector<TXFExtension>& extensions, TWorkbookGlobals& globals) {
  for (const TXFExtension& extension : extensions) {
    if (extension.XFNumber < 0 || extension.XFNumber >= TotalXFCount()) continue;
    const TBiff8XFPos& p = FPositions[static_cast<std::size_t>(extension.XFNumber)];
    TXFRecordList& list = p.IsStyle ? FStyleXFs : FCellXFs;
    if (p.Target < 0 || p.Target >= list.Count()) continue;
    list.ApplyExtension(p.Target, extension, globals);
  }
}

}  // namespace xls
