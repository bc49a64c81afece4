#include "statement/text/amounthelper.h"

#include "platform/formatsettings.h"
#include "platform/texthash.h"
#include "platform/textutil.h"
#include "statement/text/numberunits.h"
#include "statement/text/unitset.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

#include <unordered_map>
#include <vector>

namespace {

// The most used codes first, then the alphabetical run (which names the first seven again);
// the currency selectors show them in this order.
constexpr char16_t kCurrencyCodes[] =
    u"USD,GBP,EUR,AUD,CAD,NZD,BRL,AED,AFN,ALL,AMD,ANG,AOA,ARS,AUD,AWG,AZN,BAM,BBD,BDT,BGN,BHD,BIF,BMD,BND,"
    u"BOB,BRL,BSD,BTN,BWP,BYR,BZD,CAD,CDF,CHF,CLP,CNY,COP,CRC,CUC,CUP,CVE,CZK,DJF,DKK,DOP,DZD,EGP,ERN,ETB,"
    u"EUR,FJD,FKP,GBP,GEL,GGP,GHS,GIP,GMD,GNF,GTQ,GYD,HKD,HNL,HRK,HTG,HUF,IDR,ILS,IMP,INR,IQD,IRR,ISK,JAD,"
    u"JEP,JMD,JOD,JPY,KES,KGS,KHR,KMF,KPW,KRW,KWD,KYD,KZT,LAK,LBP,LKR,LRD,LSL,LTL,LVL,LYD,MAD,MDL,MGA,MKD,"
    u"MMK,MNT,MOP,MRO,MUR,MVR,MWK,MXN,MXP,MYR,MZN,NAD,NGN,NIO,NOK,NPR,NZD,OMR,PAB,PEN,PGK,PHP,PKR,PLN,PLZ,"
    u"PYG,QAR,RON,RSD,RUB,RWF,SAR,SBD,SCR,SDG,SEK,SGD,SHP,SLL,SOS,SPL,SRD,STD,SVC,SYP,SZL,THB,TJS,TMT,TND,"
    u"TOP,TRY,TTD,TVD,TWD,TZS,UAH,UGX,USD,UYU,UZS,VEF,VND,VUV,WST,XAF,XCD,XDR,XOF,XPF,YER,ZAR,ZMK,ZWD,BTC,"
    u"ETH";

// The number of codes in kCurrencyCodes, repeats included.
constexpr std::size_t kCurrencyCodeCount = [] {
  std::size_t n = 1;
  for (const char16_t c : kCurrencyCodes)
    if (c == u',') ++n;
  return n;
}();

// The decimal separator every value is read with; empty means it is guessed per value.
QString& FixedDecimalSeparator() {
  static QString separator;
  return separator;
}

bool HasAsciiLetter(const QString& s) {
  for (QChar c : s)
    if (c >= u'A' && c <= u'Z') return true;
  return false;
}

QString RemoveAll(const QString& s, const QString& what) {
  return StringReplace(s, what, QString(), rfReplaceAll);
}

// Each code of kCurrencyCodes in order, as a view of the text (repeats included, as the
// list has them), until f gives true; gives whether it did.
template <class F>
bool AnyCurrencyCode(F&& f) {
  const QStringView codes(kCurrencyCodes);
  for (qsizetype from = 0; from <= codes.size();) {
    qsizetype end = codes.indexOf(u',', from);
    if (end < 0) end = codes.size();
    if (f(codes.sliced(from, end - from))) return true;
    from = end + 1;
  }
  return false;
}

// A fixed text that the clean-up removes, with the units a text must hold to contain it.
struct TNoise {
  QString Text;
  TUnitSet Needs;
  explicit TNoise(const QString& text) : Text(text), Needs(TUnitSet::Of(text)) {}
};

std::vector<TNoise> NoiseList(std::initializer_list<const char16_t*> texts) {
  std::vector<TNoise> list;
  for (const char16_t* t : texts) list.emplace_back(QString::fromUtf16(t));
  return list;
}

// Removes each text of list in turn, skipping those s cannot hold. Removing never brings a
// unit in, so the units taken before the first removal stay a superset.
void RemoveEach(QString& s, const std::vector<TNoise>& list) {
  const TUnitSet have = TUnitSet::Of(s);
  for (const TNoise& n : list)
    if (have.Covers(n.Needs)) s = RemoveAll(s, n.Text);
}

bool IsLeadingNumberChar(QChar c) {
  return c == u'+' || c == u',' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

// Whether the grouping marks g of the whole-number part stand where thousands (or an
// Indian lakh grouping) put them: "1,234,567", "12,34,567"; not "1,2,3,4" or "1234,56,7".
// The part ends at the first character that is neither a digit nor g.
bool GroupsValid(const QString& s, QChar g) {
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n && !(s[i] >= u'0' && s[i] <= u'9') && s[i] != g) ++i;
  std::vector<qsizetype> runs;
  qsizetype run = 0;
  for (; i < n; ++i) {
    const QChar c = s[i];
    if (c >= u'0' && c <= u'9') {
      ++run;
    } else if (c == g) {
      runs.push_back(run);
      run = 0;
    } else {
      break;
    }
  }
  if (runs.empty()) return true;
  runs.push_back(run);
  // A mark after the decimals: "1.234,5,6".
  for (qsizetype k = i; k < n; ++k)
    if (s[k] == g) return false;
  // Two-digit groups up to the decimals, as some Indian exports print them ("9,99.99").
  const bool decimalsFollow = i < n && (s[i] == u'.' || s[i] == u',') && s[i] != g;
  if (decimalsFollow && runs.back() == 2 && runs.front() >= 1 && runs.front() <= 2 &&
      std::all_of(runs.begin() + 1, runs.end(), [](qsizetype r) { return r == 2; }))
    return true;
  if (runs.front() < 1 || runs.front() > 3 || runs.back() != 3) return false;
  for (std::size_t k = 1; k + 1 < runs.size(); ++k)
    if (runs[k] != 2 && runs[k] != 3) return false;
  return true;
}

// More than one sign before the first digit ("--5", "+-5"): no amount anyone wrote.
bool HasDoubleSign(const QString& s) {
  int signs = 0;
  for (const QChar c : s) {
    if (c >= u'0' && c <= u'9') break;
    if (c == u'-' || c == u'+') ++signs;
  }
  return signs > 1;
}

// Typeset statements group thousands with a no-break space (U+00A0), a narrow one (U+202F,
// the French and Swiss habit), a thin or figure space, or a typographic apostrophe
// ("1’234.56"); they mean what a blank and "'" mean.
QString PlainGroupMarks(const QString& s) {
  QString out = s;
  for (QChar& c : out) {
    const char16_t u = c.unicode();
    if (u == 0x00A0 || u == 0x202F || u == 0x2009 || u == 0x2007)
      c = u' ';
    else if (u == 0x2019 || u == 0x02BC)
      c = u'\'';
  }
  return out;
}

// Two decimals after a comma: the comma is the decimal separator, points group thousands.
void DecimalCommaLast(QString& s) {
  if (s.size() > 2 && s[s.size() - 3] == u',') {
    s.remove(u'.');
    if (s.size() >= 3) s[s.size() - 3] = u'.';
  }
}

// A text of ASCII digits, ",", "." and single "-" only: no step of the clean-up but the last
// can change it (it holds no blank, letter, bracket, mark, sign word or doubled minus), and
// nearly every amount a statement prints has this shape.
bool PlainNumberShape(const QString& s) {
  char16_t previous = 0;
  for (const QChar qc : s) {
    const char16_t c = qc.unicode();
    if (!((c >= u'0' && c <= u'9') || c == u',' || c == u'.' || c == u'-')) return false;
    if (c == u'-' && previous == u'-') return false;
    previous = c;
  }
  return true;
}

}  // namespace

QString TAmountHelper::AmountCleanup(const QString& sAmount) {
  if (PlainNumberShape(sAmount)) {
    QString plain = sAmount;
    DecimalCommaLast(plain);
    return plain;
  }
  return AmountCleanupGeneral(sAmount);
}

QString TAmountHelper::AmountCleanupGeneral(const QString& sAmount) {
  QString s = UpperCase(Trim(PlainGroupMarks(AsciiNumberUnits(sAmount))));
  // A marker in brackets or with a full stop ("1,234.56 (Cr)", "12.50Dr.") is the marker,
  // not an accounting-style negative.
  for (const char16_t* m : {u"CR", u"DR"}) {
    const QString marker = QString::fromUtf16(m);
    if (s.endsWith(u'(' + marker + u')')) s.replace(s.size() - 4, 4, u' ' + marker);
    if (s.endsWith(marker + u'.')) s.chop(1);
  }
  // Accounting style: a value in brackets is negative.
  if (s.contains(u'(') && s.contains(u')')) {
    s.remove(s.indexOf(u')'), 1);
    s.remove(s.indexOf(u'('), 1);
    s.prepend(u'-');
  }
  s = StringReplace(s, QStringLiteral("¯$"), QStringLiteral("-"), rfReplaceAll);
  s = StringReplace(s, QStringLiteral("_$"), QStringLiteral("-"), rfReplaceAll);
  static const std::vector<TNoise> marks = NoiseList({u"--", u"+", u"#", u"(", u")", u"US$"});
  RemoveEach(s, marks);
  // Only letters can spell a code, and this is the costly step on plain numbers.
  if (HasAsciiLetter(s)) {
    // The codes are read where the program's text holds them, and their units are kept in
    // static storage rather than in blocks of the heap, which a start-up would fault in for
    // the few values that hold a letter. Removed in turn, as RemoveEach does.
    struct TCode {
      QStringView Text;
      TUnitSet Needs;
    };
    static const std::array<TCode, kCurrencyCodeCount> codes = [] {
      std::array<TCode, kCurrencyCodeCount> list{};
      std::size_t n = 0;
      AnyCurrencyCode([&](QStringView code) {
        list[n++] = {code, TUnitSet::Of(code)};
        return false;
      });
      return list;
    }();
    const TUnitSet have = TUnitSet::Of(s);
    for (const TCode& code : codes)
      if (have.Covers(code.Needs)) s = RemoveAll(s, QString::fromRawData(code.Text.data(), code.Text.size()));
  }
  // The signs of the hryvnia, the rouble and the zloty are printed after the amount in
  // letters ("1 234,56 грн", "12,50 zł"), which the upper-casing of Latin letters leaves
  // as they are written.
  static const std::vector<TNoise> signs =
      NoiseList({u"RD", u"â‚¬", u"$", u"€", u"£", u"¥", u"₹", u"RS.", u"Â", u"¨", u"¤", u"POS", u"₴", u"₽",
                 u"грн", u"ГРН", u"Грн", u"ZŁ", u"Zł"});
  RemoveEach(s, signs);
  s = Trim(s);
  // The side marks Polish banks write after the number, glued on or after a blank ("850,00Wn",
  // "12,50 Ma"), and the Russian and Ukrainian ones ("1 234,56 Дт", "12,50Кт"): Wn and Дт
  // are money out, Ma and Кт money in.
  const qsizetype markAt = s.size() - 2;
  qsizetype before = markAt;
  while (before > 0 && s[before - 1] == u' ') --before;
  if (markAt > 0 && before > 0 && s[before - 1].isDigit()) {
    const QStringView mark = QStringView(s).mid(markAt);
    const bool debit = mark == u"WN" || mark == u"ДТ" || mark == u"Дт";
    const bool credit = mark == u"MA" || mark == u"КТ" || mark == u"Кт";
    if (debit || credit) {
      s.chop(2);
      s = Trim(s);
      if (debit) s += u'-';
    }
  }
  // A debit marker becomes a minus sign, which the conversion moves to the front; a credit
  // marker ("CR", "Cr", "C") is money in and leaves the value as it is.
  if (s.startsWith(QStringLiteral("DR ")))
    s.replace(0, 3, QStringLiteral("-"));
  else if (s.startsWith(QStringLiteral("CR ")))
    s.remove(0, 3);
  if (s.size() > 2 && s.endsWith(QStringLiteral(" DR")))
    s = StringReplace(s, QStringLiteral(" DR"), QStringLiteral("-"), rfReplaceAll);
  // The same marker written against the number ("12.50Dr"), as "12.50CR" is read below.
  else if (s.size() > 2 && s.endsWith(QStringLiteral("DR")) && s[s.size() - 3].isDigit())
    s.replace(s.size() - 2, 2, QStringLiteral("-"));
  if (s.size() > 1 && s.endsWith(QStringLiteral("OD")))
    s = StringReplace(s, QStringLiteral("OD"), QStringLiteral("-"), rfReplaceAll);
  if (s.size() > 1 && s.endsWith(QStringLiteral(" D")))
    s = StringReplace(s, QStringLiteral(" D"), QStringLiteral("-"), rfReplaceAll);
  if (s.endsWith(u'D')) {
    s.chop(1);
    s.prepend(u'-');
  }
  if (s.endsWith(u'C')) s.chop(1);
  if (s.size() > 2 && s.endsWith(QStringLiteral("CR")) &&
      (s[s.size() - 3].isDigit() || s[s.size() - 3] == u' '))
    s.chop(2);
  if (s.size() > 1 && s.endsWith(QStringLiteral("DB")))
    s = StringReplace(s, QStringLiteral("DB"), QStringLiteral("-"), 0);
  static const std::vector<TNoise> tail = NoiseList({u"R", u"KT", u"\u00A0", u"'"});
  RemoveEach(s, tail);
  DecimalCommaLast(s);
  return s;
}

namespace {

// An amount as nearly every statement prints it ("-1,234.56", "4000", "80.19"): ASCII digits
// after an optional minus, grouped in threes by commas (one to three in the first group) or
// not grouped, then a point and at least one decimal, or no point. Where the point is the
// decimal separator and no other is fixed, the clean-up and the separator steps of
// TryConvertAmount only take the commas out of such a text; commas tells whether it has any.
bool PlainPointAmount(const QString& s, bool& commas) {
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  const qsizetype n = s.size();
  qsizetype i = u[0] == u'-' ? 1 : 0;
  auto digit = [&](qsizetype k) { return k < n && u[k] >= u'0' && u[k] <= u'9'; };
  const qsizetype first = i;
  while (digit(i)) ++i;
  const qsizetype lead = i - first;
  if (lead == 0) return false;
  commas = i < n && u[i] == u',';
  if (commas && lead > 3) return false;
  while (i < n && u[i] == u',') {
    if (!digit(i + 1) || !digit(i + 2) || !digit(i + 3)) return false;
    i += 4;
  }
  if (i == n) return true;
  if (u[i] != u'.' || !digit(i + 1)) return false;
  for (++i; digit(i);) ++i;
  return i == n;
}

}  // namespace

bool TAmountHelper::TryConvertAmount(const QString& sWritten, double& d, bool keepalphas) {
  if (sWritten.size() > kMaxAmountLength) return false;
  bool commas = false;
  if (!sWritten.isEmpty() && FormatSettings().DecimalSeparator == u'.' &&
      (FixedDecimalSeparator().isEmpty() || FixedDecimalSeparator() == QStringLiteral(".")) &&
      PlainPointAmount(sWritten, commas)) {
    d = 0;
    double value = 0;
    const bool read = commas ? TryStrToFloat(QString(sWritten).remove(u','), value, u'.')
                             : TryStrToFloat(sWritten, value, u'.');
    if (!read || std::fabs(value) > kMaxAmount) return false;
    d = value;
    return true;
  }
  // "−12.50" and "－12.50" are debits as "-12.50" is, and "１２" is twelve.
  const QString sValue = AsciiNumberUnits(sWritten);
  if (HasDoubleSign(sValue)) return false;
  QString s = AmountCleanup(sValue);
  const qsizetype L = s.size();
  // "1.234.56": points both before the decimals and as the decimal separator.
  if (L >= 3 && s[L - 3] == u'.') {
    const qsizetype comma = s.indexOf(u',');
    const qsizetype point = s.indexOf(u'.');
    if (comma < L - 3 && point < L - 3) return false;
  }
  d = 0;
  if (L > 0 && L < kMaxAmountLength && s.endsWith(u'-')) {
    s.chop(1);
    s.prepend(u'-');
  }
  if (!keepalphas) {
    qsizetype first = 0;
    while (first < s.size() && !IsLeadingNumberChar(s[first])) ++first;
    s.remove(0, first);
  }
  s = Trim(s);

  const QString& fixed = FixedDecimalSeparator();
  if (fixed == QStringLiteral(",")) {
    if (!GroupsValid(s, u'.')) return false;
    s.remove(u'.');
    s.replace(u',', u'.');
  } else if (fixed == QStringLiteral(".")) {
    if (!GroupsValid(s, u',')) return false;
    s.remove(u',');
  } else if (fixed.isEmpty()) {
    const qsizetype comma = s.indexOf(u',');
    const qsizetype point = s.indexOf(u'.');
    const qsizetype space = s.indexOf(u' ');
    if (comma >= 0 && point >= 0 && comma < point) {
      if (!GroupsValid(s, u',')) return false;
      s.remove(u',');
    } else if (comma >= 0 && point >= 0) {
      if (!GroupsValid(s, u'.')) return false;
      s.remove(u'.');
      s.replace(u',', u'.');
    } else if (space >= 0 && comma > space) {
      s.remove(u' ');
      s.replace(u',', u'.');
    } else if (comma >= 0 && point < 0) {
      // 1, 2 or 4 digits after the comma are decimals; 3 are a thousands group. The Soll
      // or Haben letter glued on last ("12,50S", "2345,67H") is no digit of them.
      const bool sideLetter = s.size() > comma + 2 && (s.back() == u'S' || s.back() == u'H') && s[s.size() - 2].isDigit();
      const qsizetype after = s.size() - 1 - comma - (sideLetter ? 1 : 0);
      if (after == 1 || after == 2 || after == 4) s.replace(u',', u'.');
    }
  }

  const QChar ds = FormatSettings().DecimalSeparator;
  if (ds != u' ') s.remove(u' ');
  if (ds != u',') {
    if (!GroupsValid(s, u',')) return false;
    s.remove(u',');
  }
  if (ds != u'.') {
    const qsizetype point = s.indexOf(u'.');
    if (point >= 0) s[point] = ds;
  }
  if (!keepalphas) {
    qsizetype end = s.size();
    while (end > 0) {
      const QChar c = s[end - 1];
      if (c == u'-' || (c >= u'0' && c <= u'9') || c == u'E' || c == u'e' || c == ds) break;
      --end;
    }
    s.truncate(end);
  }
  if (s.isEmpty() || (s.size() == 1 && s[0] == ds) || s.contains(u'E') || s.contains(u'e')) return false;
  double value = 0;
  if (!TryStrToFloat(s, value, ds) || std::fabs(value) > kMaxAmount) return false;
  d = value;
  return true;
}

bool TAmountHelper::MeantAsNumber(const QString& s) {
  // Digits of any script: a value in digits the conversion cannot read is named, not skipped.
  for (const QChar c : s)
    if ((c >= u'0' && c <= u'9') || (c.unicode() >= 0x80 && c.isDigit())) return true;
  QString word = Trim(s).toLower();
  if (word.startsWith(u'-') || word.startsWith(u'+')) word.remove(0, 1);
  return word == u"inf" || word == u"infinity" || word == u"nan";
}

double TAmountHelper::ConvertAmount(const QString& s) {
  double d = 0;
  return TryConvertAmount(s, d, false) ? d : 0;
}

bool TAmountHelper::HoldsNoAmount(const QString& s) {
  // The conversion ends in reading ASCII digits; every step before it only drops units or
  // puts in signs, blanks, points and the decimal separator.
  const char16_t decimal = FormatSettings().DecimalSeparator.unicode();
  if (decimal >= u'0' && decimal <= u'9') return false;
  const QString units = AsciiNumberUnits(s);
  return std::none_of(units.cbegin(), units.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool TAmountHelper::isThisAmount(const QString& s) {
  if (s.isEmpty() || HoldsNoAmount(s)) return false;
  // The answer depends on the text and the two decimal separators only. The PDF import asks
  // it of every text element several times over (once for each typing of the element and of
  // its copies), so answers are kept while both separators stay as they were.
  struct TAnswers {
    QString Fixed;
    QChar Decimal;
    std::unordered_map<QString, bool, TTextHasher> Known;
  };
  constexpr std::size_t kMaxAnswers = 16384;
  static TAnswers answers;
  const QString& fixed = FixedDecimalSeparator();
  const QChar decimal = FormatSettings().DecimalSeparator;
  if (answers.Decimal != decimal || answers.Fixed != fixed) {
    answers.Known.clear();
    answers.Decimal = decimal;
    answers.Fixed = fixed;
  }
  if (const auto it = answers.Known.find(s); it != answers.Known.end()) return it->second;
  double d = 0;
  const bool amount = TryConvertAmount(s, d, true);
  if (answers.Known.size() >= kMaxAnswers) answers.Known.clear();
  answers.Known.emplace(s, amount);
  return amount;
}

bool TAmountHelper::isThisEAmount(const QString& s) {
  if (!UpperCase(s).contains(u'E')) return false;
  double value = 0;
  return TryStrToFloat(s, value) && value > kMaxAmount;
}

QString TAmountHelper::PrepareAmountFormat(std::uint8_t Decimals) {
  constexpr int kMaxDecimals = 13;
  const QString part =
      QStringLiteral("0.") + QString(Decimals > kMaxDecimals ? kMaxDecimals : Decimals, u'0');
  return part + QStringLiteral(";-") + part;
}

QString TAmountHelper::NormalizeAmountFormat(const QString& s) {
  return s.contains(u';') ? s : s + QStringLiteral(";-") + s;
}

void TAmountHelper::SetDecimalSeparator(const QString& decimal) { FixedDecimalSeparator() = decimal; }

const QStringList& TAmountHelper::Currencies() {
  static const QStringList list = QString::fromUtf16(kCurrencyCodes).split(u',');
  return list;
}

bool TAmountHelper::IsCurrency(QStringView code) {
  return AnyCurrencyCode([code](QStringView c) { return c == code; });
}

void TAmountHelper::FillCurrencies(QStringList& list) { list = Currencies(); }
