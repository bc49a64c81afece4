#include "excel/model/formatsections.h"

#include "excel/model/cellvalue.h"

namespace xls {

namespace {

struct TLcidName {
  std::uint32_t Lcid;
  const char16_t* Name;
};

const TLcidName kCultures[] = {
    {0x401, u"ar-SA"}, {0x402, u"bg-BG"}, {0x403, u"ca-ES"}, {0x404, u"zh-TW"}, {0x405, u"cs-CZ"},
    {0x406, u"da-DK"}, {0x407, u"de-DE"}, {0x408, u"el-GR"}, {0x409, u"en-US"}, {0x40A, u"es-ES"},
    {0x40B, u"fi-FI"}, {0x40C, u"fr-FR"}, {0x40D, u"he-IL"}, {0x40E, u"hu-HU"}, {0x40F, u"is-IS"},
    {0x410, u"it-IT"}, {0x411, u"ja-JP"}, {0x412, u"ko-KR"}, {0x413, u"nl-NL"}, {0x414, u"nb-NO"},
    {0x415, u"pl-PL"}, {0x416, u"pt-BR"}, {0x417, u"rm-CH"}, {0x418, u"ro-RO"}, {0x419, u"ru-RU"},
    {0x41A, u"hr-HR"}, {0x41B, u"sk-SK"}, {0x41C, u"sq-AL"}, {0x41D, u"sv-SE"}, {0x41E, u"th-TH"},
    {0x41F, u"tr-TR"}, {0x420, u"ur-PK"}, {0x421, u"id-ID"}, {0x422, u"uk-UA"}, {0x423, u"be-BY"},
    {0x424, u"sl-SI"}, {0x425, u"et-EE"}, {0x426, u"lv-LV"}, {0x427, u"lt-LT"}, {0x428, u"tg-Cyrl-TJ"},
    {0x429, u"fa-IR"}, {0x42A, u"vi-VN"}, {0x42B, u"hy-AM"}, {0x42C, u"az-Latn-AZ"}, {0x42D, u"eu-ES"},
    {0x42E, u"hsb-DE"}, {0x42F, u"mk-MK"}, {0x432, u"tn-ZA"}, {0x434, u"xh-ZA"}, {0x435, u"zu-ZA"},
    {0x436, u"af-ZA"}, {0x437, u"ka-GE"}, {0x438, u"fo-FO"}, {0x439, u"hi-IN"}, {0x43A, u"mt-MT"},
    {0x43B, u"se-NO"}, {0x43E, u"ms-MY"}, {0x43F, u"kk-KZ"}, {0x440, u"ky-KG"}, {0x441, u"sw-KE"},
    {0x442, u"tk-TM"}, {0x443, u"uz-Latn-UZ"}, {0x444, u"tt-RU"}, {0x445, u"bn-IN"}, {0x446, u"pa-IN"},
    {0x447, u"gu-IN"}, {0x448, u"or-IN"}, {0x449, u"ta-IN"}, {0x44A, u"te-IN"}, {0x44B, u"kn-IN"},
    {0x44C, u"ml-IN"}, {0x44D, u"as-IN"}, {0x44E, u"mr-IN"}, {0x44F, u"sa-IN"}, {0x450, u"mn-MN"},
    {0x451, u"bo-CN"}, {0x452, u"cy-GB"}, {0x453, u"km-KH"}, {0x454, u"lo-LA"}, {0x456, u"gl-ES"},
    {0x457, u"kok-IN"}, {0x45A, u"syr-SY"}, {0x45B, u"si-LK"}, {0x45D, u"iu-Cans-CA"}, {0x45E, u"am-ET"},
    {0x461, u"ne-NP"}, {0x462, u"fy-NL"}, {0x463, u"ps-AF"}, {0x464, u"fil-PH"}, {0x465, u"dv-MV"},
    {0x468, u"ha-Latn-NG"}, {0x46A, u"yo-NG"}, {0x46B, u"quz-BO"}, {0x46C, u"nso-ZA"}, {0x46D, u"ba-RU"},
    {0x46E, u"lb-LU"}, {0x46F, u"kl-GL"}, {0x470, u"ig-NG"}, {0x478, u"ii-CN"}, {0x47A, u"arn-CL"},
    {0x47C, u"moh-CA"}, {0x47E, u"br-FR"}, {0x480, u"ug-CN"}, {0x481, u"mi-NZ"}, {0x482, u"oc-FR"},
    {0x483, u"co-FR"}, {0x484, u"gsw-FR"}, {0x485, u"sah-RU"}, {0x486, u"quc-Latn-GT"}, {0x487, u"rw-RW"},
    {0x488, u"wo-SN"}, {0x48C, u"prs-AF"}, {0x801, u"ar-IQ"}, {0x804, u"zh-CN"}, {0x807, u"de-CH"},
    {0x809, u"en-GB"}, {0x80A, u"es-MX"}, {0x80C, u"fr-BE"}, {0x810, u"it-CH"}, {0x813, u"nl-BE"},
    {0x814, u"nn-NO"}, {0x816, u"pt-PT"}, {0x81A, u"sr-Latn-CS"}, {0x81D, u"sv-FI"}, {0x82C, u"az-Cyrl-AZ"},
    {0x83C, u"ga-IE"}, {0x83E, u"ms-BN"}, {0x843, u"uz-Cyrl-UZ"}, {0x845, u"bn-BD"}, {0x850, u"mn-Mong-CN"},
    {0x85F, u"tzm-Latn-DZ"}, {0x86B, u"quz-EC"}, {0xC01, u"ar-EG"}, {0xC04, u"zh-HK"}, {0xC07, u"de-AT"},
    {0xC09, u"en-AU"}, {0xC0A, u"es-ES"}, {0xC0C, u"fr-CA"}, {0xC1A, u"sr-Cyrl-CS"}, {0xC6B, u"quz-PE"},
    {0x1001, u"ar-LY"}, {0x1004, u"zh-SG"}, {0x1007, u"de-LU"}, {0x1009, u"en-CA"}, {0x100A, u"es-GT"},
    {0x100C, u"fr-CH"}, {0x101A, u"hr-BA"}, {0x1401, u"ar-DZ"}, {0x1404, u"zh-MO"}, {0x1407, u"de-LI"},
    {0x1409, u"en-NZ"}, {0x140A, u"es-CR"}, {0x140C, u"fr-LU"}, {0x141A, u"bs-Latn-BA"}, {0x1801, u"ar-MA"},
    {0x1809, u"en-IE"}, {0x180A, u"es-PA"}, {0x180C, u"fr-MC"}, {0x1C01, u"ar-TN"}, {0x1C09, u"en-ZA"},
    {0x1C0A, u"es-DO"}, {0x2001, u"ar-OM"}, {0x2009, u"en-JM"}, {0x200A, u"es-VE"}, {0x2401, u"ar-YE"},
    {0x2409, u"en-029"}, {0x240A, u"es-CO"}, {0x2801, u"ar-SY"}, {0x2809, u"en-BZ"}, {0x280A, u"es-PE"},
    {0x2C01, u"ar-JO"}, {0x2C09, u"en-TT"}, {0x2C0A, u"es-AR"}, {0x3001, u"ar-LB"}, {0x3009, u"en-ZW"},
    {0x300A, u"es-EC"}, {0x3401, u"ar-KW"}, {0x3409, u"en-PH"}, {0x340A, u"es-CL"}, {0x3801, u"ar-AE"},
    {0x380A, u"es-UY"}, {0x3C01, u"ar-BH"}, {0x3C0A, u"es-PY"}, {0x4001, u"ar-QA"}, {0x4009, u"en-IN"},
    {0x400A, u"es-BO"}, {0x4409, u"en-MY"}, {0x440A, u"es-SV"}, {0x4809, u"en-SG"}, {0x480A, u"es-HN"},
    {0x4C0A, u"es-NI"}, {0x500A, u"es-PR"}, {0x540A, u"es-US"},
};

// A condition's number is read with the fixed settings: "." as the point, "," group
// separators at group positions ignored, a leading or trailing "%" dividing by 100.
bool ParseConditionNumber(const QString& text, double& v) { return TryParseNumberText(text, false, v); }

bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

}  // namespace

TFormatSections::TFormatSections(const QString& formatText) : FormatText(formatText) {
  if (!FormatText.isEmpty()) {
    Split();
    Finish();
  }
}

void TFormatSections::Split() {
  const int len = FormatText.size();
  int s = 0;
  int j = 0;
  bool quoted = false;
  int i = 0;
  while (i < len) {
    const QChar c = FormatText[i];
    if (c == u'"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (quoted) {
      ++i;
      continue;
    }
    if (c == u'*' || c == u'_' || c == u'\\') {
      i += 2;
      continue;
    }
    if (c == u'[') {
      if (EvaluateCondition(i + 1, 0).Present) Sections[j].ConditionPos = i + 1;
      const int close = FormatText.indexOf(u']', i + 1);
      i = close < 0 ? len : close + 1;
      continue;
    }
    if (c == u';') {
      if (i > s) Sections[j].Text = FormatText.mid(s, i - s);
      ++j;
      Count = j;
      if (Count >= 4) return;
      s = i + 1;
      ++i;
      continue;
    }
    ++i;
  }
  if (len > s) Sections[j].Text = FormatText.mid(s, len - s);
  Count = j + 1;
}

void TFormatSections::Finish() {
  for (int i = 0; i < 3 && i < Count; ++i) {
    if (Sections[i].Text.contains(u'@')) {
      Sections[3] = Sections[i];
      Defined[3] = true;
      for (int k = i; k < 3; ++k) {
        Sections[k] = TFormatSection();
        Defined[k] = false;
      }
      Count = 4;
      return;
    }
    Defined[i] = true;
  }
}

TResultCondition TFormatSections::EvaluateCondition(int pos, double x) const {
  TResultCondition r;
  // The operator needs at least three characters after the "[".
  if (pos <= 0 || (pos - 1) + 3 >= FormatText.size()) return r;
  const QChar op = FormatText[pos];
  int numStart = pos + 1;
  enum { kEq, kLt, kLe, kNe, kGt, kGe } kind;
  if (op == u'=') {
    kind = kEq;
  } else if (op == u'<') {
    kind = kLt;
    if (pos + 1 < FormatText.size() && FormatText[pos + 1] == u'=') kind = kLe, ++numStart;
    else if (pos + 1 < FormatText.size() && FormatText[pos + 1] == u'>') kind = kNe, ++numStart;
  } else if (op == u'>') {
    kind = kGt;
    if (pos + 1 < FormatText.size() && FormatText[pos + 1] == u'=') kind = kGe, ++numStart;
  } else {
    return r;
  }
  const int close = FormatText.indexOf(u']', numStart);
  if (close < 0) return r;
  double v = 0;
  if (!ParseConditionNumber(FormatText.mid(numStart, close - numStart), v)) return r;
  r.Present = true;
  bool holds = false;
  switch (kind) {
    case kEq: holds = x == v; r.HandlesSign = true; r.SecondFlag = false; break;
    case kLt: holds = x < v; r.HandlesSign = v <= 0; r.SecondFlag = true; break;
    case kLe: holds = x <= v; r.HandlesSign = v <= 0; r.SecondFlag = true; break;
    case kNe: holds = x != v; r.HandlesSign = false; r.SecondFlag = true; break;
    case kGt: holds = x > v; r.HandlesSign = false; r.SecondFlag = v <= 0; break;
    case kGe: holds = x >= v; r.HandlesSign = false; r.SecondFlag = v <= 0; break;
  }
  r.Failed = !holds;
  return r;
}

TSectionChoice TFormatSections::SelectSection(double x) const {
  TSectionChoice choice;
  auto hasCond = [&](int i) { return Sections[i].ConditionPos > 0; };
  int index = -1;
  bool sign = false;
  bool none = false;
  for (int i = 0; i < Count && i < 4; ++i) {
    if (!hasCond(i)) continue;
    const TResultCondition c = EvaluateCondition(Sections[i].ConditionPos, x);
    if (c.Present && !c.Failed) {
      index = i;
      sign = c.HandlesSign;
      break;
    }
  }
  if (index < 0) {
    const int C = Count;
    if (!hasCond(0) && (x > 0 || C <= 1 || (x == 0 && C <= 2))) {
      index = 0;
      sign = false;
    } else if (!hasCond(1) && (x < 0 || C <= 2) && Defined[1]) {
      index = 1;
      if (C != 2)
        sign = true;
      else
        sign = !hasCond(0) || EvaluateCondition(Sections[0].ConditionPos, x).SecondFlag;
    } else {
      index = !hasCond(2) ? 2 : 3;
      if (!Defined[index]) index = 0;
      sign = false;
    }
    // The default section carries a condition that does not hold: nothing applies.
    if (hasCond(index)) none = true;
  }
  if (none || index >= Count) return choice;
  choice.Ok = true;
  choice.Index = index;
  choice.Text = Sections[index].Text;
  choice.SignHandled = sign;
  choice.Undefined = !Defined[index];
  return choice;
}

bool TFormatSections::HasTextFormat() const {
  if (Count >= 4) return Sections[3].Text != u"@"_qs;
  if (Count == 1) {
    const QString& t = Sections[0].Text;
    return !t.isEmpty() && t != u"@"_qs && t.contains(u'@');
  }
  return false;
}

bool FormatColorFromName(const QString& content, const TFormatPalette* palette, TFormatColor& colour) {
  struct TNamed {
    const char16_t* Name;
    std::uint32_t Argb;
  };
  static const TNamed kNamed[] = {{u"BLACK", 0xFF000000u}, {u"BLUE", 0xFF0000FFu},   {u"CYAN", 0xFF00FFFFu},
                                  {u"GREEN", 0xFF008000u}, {u"MAGENTA", 0xFFFF00FFu}, {u"RED", 0xFFFF0000u},
                                  {u"WHITE", 0xFFFFFFFFu}, {u"YELLOW", 0xFFFFFF00u}};
  for (const TNamed& n : kNamed) {
    if (content.compare(QString::fromUtf16(n.Name), Qt::CaseInsensitive) == 0 &&
        content.size() == int(std::char_traits<char16_t>::length(n.Name))) {
      colour.Argb = n.Argb;
      colour.Index = 0;
      return true;
    }
  }
  if (content.size() < 6 || content.size() > 8) return false;
  if (content.left(5).compare(u"COLOR"_qs, Qt::CaseInsensitive) != 0) return false;
  int n = 0;
  for (int i = 5; i < content.size(); ++i) {
    const QChar c = content[i];
    if (c < u'0' || c > u'9') return false;
    n = n * 10 + (c.unicode() - u'0');
  }
  if (n < 1 || n > 56 || palette == nullptr) return false;
  std::uint32_t argb = 0;
  if (!palette->PaletteColor(n, argb)) return false;
  colour.Argb = argb;
  colour.Index = std::uint32_t(n);
  return true;
}

QString CultureNameOfLcid(std::uint32_t lcid) {
  const std::uint32_t id = lcid & 0xFFFFu;
  for (const TLcidName& c : kCultures)
    if (c.Lcid == id) return QString::fromUtf16(c.Name);
  return QString();
}

bool LcidOfLocaleTag(const QString& lcidText, std::uint32_t& lcid) {
  if (lcidText.isEmpty()) return false;
  const int start = lcidText.size() > 4 ? lcidText.size() - 4 : 0;
  std::uint32_t v = 0;
  for (int i = start; i < lcidText.size(); ++i) {
    const QChar c = lcidText[i];
    if (!IsHexDigit(c)) return false;
    const char16_t u = c.unicode();
    v = v * 16 + (u <= u'9' ? u - u'0' : (u | 0x20) - u'a' + 10);
  }
  lcid = v;
  return true;
}

}  // namespace xls
