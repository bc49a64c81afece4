// The id search of payee names looks at a text's words where they stand and first asks
// whether any word could start an id, skipping the rest where none can. Its results must be
// those of the plain search kept here as the reference, which splits the text into words,
// upper-cases a copy of each and tries every id at every word: on every text of the real
// statements, on texts made of the naming words, ids and marks, and on the texts a quick
// look could wrongly pass over.

#include "statement/csv/csvlines.h"
#include "statement/text/parsercommons.h"

#include "tests/support/qstringprinter.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <random>
#include <vector>

namespace {

namespace reference {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
char16_t AsciiUpperUnit(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

qsizetype FindAsciiUpper(QStringView text, QStringView phrase) {
  const qsizetype n = text.size(), m = phrase.size();
  const char16_t* t = text.utf16();
  const char16_t* p = phrase.utf16();
  for (qsizetype i = 0; i + m <= n; ++i) {
    qsizetype j = 0;
    while (j < m && AsciiUpperUnit(t[i + j]) == p[j]) ++j;
    if (j == m) return i;
  }
  return -1;
}


// The length of the IBANs of each country that issues them.
int IbanLength(QStringView country) {
  static const struct {
    char16_t Code[3];
    int Length;
  } kLengths[] = {{u"AD", 24}, {u"AE", 23}, {u"AL", 28}, {u"AT", 20}, {u"AZ", 28}, {u"BA", 20}, {u"BE", 16},
                  {u"BG", 22}, {u"BH", 22}, {u"BR", 29}, {u"BY", 28}, {u"CH", 21}, {u"CR", 22}, {u"CY", 28},
                  {u"CZ", 24}, {u"DE", 22}, {u"DK", 18}, {u"DO", 28}, {u"EE", 20}, {u"EG", 29}, {u"ES", 24},
                  {u"FI", 18}, {u"FO", 18}, {u"FR", 27}, {u"GB", 22}, {u"GE", 22}, {u"GI", 23}, {u"GL", 18},
                  {u"GR", 27}, {u"GT", 28}, {u"HR", 21}, {u"HU", 28}, {u"IE", 22}, {u"IL", 23}, {u"IQ", 23},
                  {u"IS", 26}, {u"IT", 27}, {u"JO", 30}, {u"KW", 30}, {u"KZ", 20}, {u"LB", 28}, {u"LC", 32},
                  {u"LI", 21}, {u"LT", 20}, {u"LU", 20}, {u"LV", 21}, {u"MC", 27}, {u"MD", 24}, {u"ME", 22},
                  {u"MK", 19}, {u"MR", 27}, {u"MT", 31}, {u"MU", 30}, {u"NL", 18}, {u"NO", 15}, {u"PK", 24},
                  {u"PL", 28}, {u"PS", 29}, {u"PT", 25}, {u"QA", 29}, {u"RO", 24}, {u"RS", 22}, {u"SA", 24},
                  {u"SC", 31}, {u"SE", 24}, {u"SI", 19}, {u"SK", 24}, {u"SM", 27}, {u"ST", 25}, {u"SV", 28},
                  {u"TL", 23}, {u"TN", 24}, {u"TR", 26}, {u"UA", 29}, {u"VA", 22}, {u"VG", 24}, {u"XK", 20}};
  for (const auto& c : kLengths)
    if (country == QStringView(c.Code)) return c.Length;
  return 0;
}

bool IsUpperAsciiLetter(QChar c) { return c >= u'A' && c <= u'Z'; }
bool IsUpperAlnum(QChar c) { return IsUpperAsciiLetter(c) || IsAsciiDigit(c); }

// The ISO 7064 check of IBANs and creditor ids: the digits of head (letters as two digits,
// A = 10) followed by those of tail leave 1 when divided by 97.
bool PassesMod97(QStringView head, QStringView tail) {
  int rest = 0;
  for (QStringView part : {head, tail})
    for (const QChar c : part) {
      if (IsAsciiDigit(c))
        rest = (rest * 10 + (c.unicode() - u'0')) % 97;
      else if (IsUpperAsciiLetter(c))
        rest = (rest * 100 + (c.unicode() - u'A' + 10)) % 97;
      else
        return false;
    }
  return rest == 1;
}

// A country's letters, two check digits and the national number, as long as that country's
// IBANs are; of a country not listed, 15 to 34 units that pass the check.
bool IsIban(QStringView t) {
  if (t.size() < 15 || t.size() > 34) return false;
  if (!IsUpperAsciiLetter(t[0]) || !IsUpperAsciiLetter(t[1]) || !IsAsciiDigit(t[2]) || !IsAsciiDigit(t[3]))
    return false;
  if (!std::all_of(t.begin(), t.end(), IsUpperAlnum)) return false;
  const int length = IbanLength(t.first(2));
  return length ? t.size() == length : PassesMod97(t.mid(4), t.first(4));
}

// A SEPA creditor id: a country, two check digits, a business code of three units and the
// national id, the check taken over the country and the national id.
bool IsCreditorId(QStringView t) {
  if (t.size() < 9 || t.size() > 35) return false;
  if (!IsUpperAsciiLetter(t[0]) || !IsUpperAsciiLetter(t[1]) || !IsAsciiDigit(t[2]) || !IsAsciiDigit(t[3]))
    return false;
  if (!std::all_of(t.begin(), t.end(), IsUpperAlnum)) return false;
  if (std::none_of(t.begin() + 7, t.end(), IsAsciiDigit)) return false;
  return PassesMod97(t.mid(7), t.first(4));
}

// A bank's BIC: four letters of the bank, two of its country, two units of its place and
// perhaps three of its branch.
bool IsBic(QStringView t) {
  if (t.size() != 8 && t.size() != 11) return false;
  for (qsizetype k = 0; k < 6; ++k)
    if (!IsUpperAsciiLetter(t[k])) return false;
  return std::all_of(t.begin() + 6, t.end(), IsUpperAlnum);
}

// An id printed after the word that names it: it holds a digit and is made of letters, digits
// and the marks that join their parts.
bool IsIdWord(QStringView t) {
  if (t.isEmpty() || std::none_of(t.begin(), t.end(), IsAsciiDigit)) return false;
  return std::all_of(t.begin(), t.end(), [](QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'/' || c == u'.' || c == u'_' || c == u'+';
  });
}

bool IsCardMask(QChar c) { return c == u'X' || c == u'x' || c == u'*' || c == QChar(0x2022); }

enum class TIdWord { Account, Bank, Id };

// The words that name what follows them, upper-cased, in the program's languages; a word
// printed with a closing "." or ":" is compared without it.
struct TIdKeyword {
  QStringList Words;
  TIdWord Kind;
};
const std::vector<TIdKeyword>& IdKeywords() {
  static const std::vector<TIdKeyword> keywords = [] {
    const struct {
      const char16_t* Text;
      TIdWord Kind;
    } list[] = {
        {u"IBAN", TIdWord::Account},
        {u"BIC", TIdWord::Bank},
        {u"SWIFT", TIdWord::Bank},
        {u"SWIFT/BIC", TIdWord::Bank},
        {u"BIC/SWIFT", TIdWord::Bank},
        {u"SWIFT-BIC", TIdWord::Bank},
        {u"SWIFT BIC", TIdWord::Bank},
        // Mandates and creditor ids.
        {u"MANDATE REFERENCE", TIdWord::Id},
        {u"MANDATE REF", TIdWord::Id},
        {u"MANDATE ID", TIdWord::Id},
        {u"MANDATE", TIdWord::Id},
        {u"CREDITOR IDENTIFIER", TIdWord::Id},
        {u"CREDITOR ID", TIdWord::Id},
        {u"CREDITOR REFERENCE", TIdWord::Id},
        {u"MANDATSREFERENZ", TIdWord::Id},
        {u"MANDATSREF", TIdWord::Id},
        {u"MANDATS-ID", TIdWord::Id},
        {u"MANDAT", TIdWord::Id},
        {u"GLÄUBIGER-ID", TIdWord::Id},
        {u"GLÄUBIGER ID", TIdWord::Id},
        {u"GLÄUBIGERID", TIdWord::Id},
        {u"GLÄUBIGER-IDENTIFIKATIONSNUMMER", TIdWord::Id},
        {u"GLAEUBIGER-ID", TIdWord::Id},
        {u"GLAUBIGER-ID", TIdWord::Id},
        {u"KUNDENREFERENZ", TIdWord::Id},
        {u"END-TO-END-REF", TIdWord::Id},
        {u"EREF", TIdWord::Id},
        {u"MREF", TIdWord::Id},
        {u"CRED", TIdWord::Id},
        {u"KREF", TIdWord::Id},
        {u"RÉF MANDAT", TIdWord::Id},
        {u"RUM", TIdWord::Id},
        {u"ICS", TIdWord::Id},
        {u"IDENTIFIANT CRÉANCIER", TIdWord::Id},
        {u"ID CRÉANCIER", TIdWord::Id},
        {u"REFERENCIA MANDATO", TIdWord::Id},
        {u"REF MANDATO", TIdWord::Id},
        {u"RIF MANDATO", TIdWord::Id},
        {u"ID MANDATO", TIdWord::Id},
        {u"MANDATO", TIdWord::Id},
        {u"IDENTIFICADOR DEL ACREEDOR", TIdWord::Id},
        {u"IDENTIFICADOR ACREEDOR", TIdWord::Id},
        {u"ID ACREEDOR", TIdWord::Id},
        {u"ID CREDITORE", TIdWord::Id},
        {u"CODICE CREDITORE", TIdWord::Id},
        {u"IDENTYFIKATOR WIERZYCIELA", TIdWord::Id},
        {u"ID WIERZYCIELA", TIdWord::Id},
        {u"IDENTIFICAÇÃO DO CREDOR", TIdWord::Id},
        {u"ID CREDOR", TIdWord::Id},
        {u"ИДЕНТИФИКАТОР КРЕДИТОРА", TIdWord::Id},
        {u"ИД КРЕДИТОРА", TIdWord::Id},
        {u"ІДЕНТИФІКАТОР КРЕДИТОРА", TIdWord::Id},
        {u"ІД КРЕДИТОРА", TIdWord::Id},
        {u"МАНДАТ", TIdWord::Id},
        // References.
        {u"NR REF", TIdWord::Id},
        {u"REFERENCE", TIdWord::Id},
        {u"REFERENZ", TIdWord::Id},
        {u"RÉFÉRENCE", TIdWord::Id},
        {u"REFERENCIA", TIdWord::Id},
        {u"REFERÊNCIA", TIdWord::Id},
        {u"RIFERIMENTO", TIdWord::Id},
        {u"REFERENCJA", TIdWord::Id},
        {u"РЕФЕРЕНС", TIdWord::Id},
        {u"REF", TIdWord::Id},
        {u"RÉF", TIdWord::Id},
        {u"RIF", TIdWord::Id},
        {u"РЕФ", TIdWord::Id},
    };
    std::vector<TIdKeyword> out;
    for (const auto& k : list)
      out.push_back({QString::fromUtf16(k.Text).split(u' ', Qt::SkipEmptyParts), k.Kind});
    return out;
  }();
  return keywords;
}

// The first words of the naming words, for a quick look at each word of a text.
// The first words of the naming words, for a quick look at each word of a text.
const QSet<QString>& IdKeywordStarts() {
  static const QSet<QString> starts = [] {
    QSet<QString> out;
    for (const TIdKeyword& key : IdKeywords()) out.insert(key.Words.front());
    return out;
  }();
  return starts;
}

// The words between a naming word and its id: a number sign or abbreviation, a colon.
bool IsNumberSign(const QString& upper) {
  static const QStringList kSigns = {QStringLiteral("NO"), QStringLiteral("NR"),
                                     QStringLiteral("N°"), QStringLiteral("Nº"), QStringLiteral("№"),
                                     QStringLiteral("#"), QStringLiteral("-"), QStringLiteral("NUMBER"),
                                     QStringLiteral("NUMMER"), QStringLiteral("NUM")};
  return kSigns.contains(upper);
}

// A word of the text: where it starts and ends, and its letters without the marks that close
// it ("DE89…00," "Ref.:").
struct TIdText {
  qsizetype From = 0, To = 0;
  QStringView Core;   // without a closing ",", ";" or "."
  QString Upper;      // the core upper-cased, without closing "." and ":"
  bool Closed = false;  // a "," or ";" closed it
  bool Marks = false;   // nothing but closing marks (":")
};

bool KeywordWordIs(const TIdText& w, const QString& word) { return w.Upper == word; }

QString RemovePaymentIds(const QString& s, bool namedOnly) {
  // Every id but a bank code holds a digit, and a bank code stands after its word: most
  // descriptions hold neither.
  if (std::none_of(s.begin(), s.end(), IsAsciiDigit) && FindAsciiUpper(s, u"BIC") < 0 &&
      FindAsciiUpper(s, u"SWIFT") < 0)
    return s;
  std::vector<TIdText> words;
  for (qsizetype i = 0, n = s.size(); i < n;) {
    while (i < n && s[i] == u' ') ++i;
    if (i >= n) break;
    qsizetype j = i;
    while (j < n && s[j] != u' ') ++j;
    TIdText w;
    w.From = i;
    w.To = j;
    QStringView core = QStringView(s).mid(i, j - i);
    while (!core.isEmpty() && (core.back() == u',' || core.back() == u';')) {
      core.chop(1);
      w.Closed = true;
    }
    QStringView bare = core;
    while (!bare.isEmpty() && (bare.back() == u'.' || bare.back() == u':')) bare.chop(1);
    if (!bare.isEmpty() && bare.back() == u'.') bare.chop(1);
    w.Core = core;
    w.Marks = bare.isEmpty();
    // Only a word of letters may name an id, and only a short one stands between them.
    if (!bare.isEmpty() && (bare.front().isLetter() || bare.size() <= 2)) w.Upper = bare.toString().toUpper();
    words.push_back(std::move(w));
    i = j;
  }
  const std::size_t count = words.size();
  std::vector<bool> removed(count, false);
  // The id core of a word: without a closing "." (an id ends no sentence).
  auto idCore = [&](std::size_t k) {
    QStringView c = words[k].Core;
    while (!c.isEmpty() && c.back() == u'.') c.chop(1);
    return c;
  };
  // An IBAN from word k on, whole or in groups of four: how many words it takes, 0 for none.
  auto ibanAt = [&](std::size_t k) -> std::size_t {
    const QStringView first = idCore(k);
    if (IsIban(first)) return 1;
    if (first.size() != 4) return 0;
    QString joined = first.toString();
    std::size_t best = 0;
    for (std::size_t e = k + 1; e < count && joined.size() < 34; ++e) {
      if (words[e - 1].Closed) break;
      const QStringView group = idCore(e);
      if (group.isEmpty() || group.size() > 4 || !std::all_of(group.begin(), group.end(), IsUpperAlnum)) break;
      joined += group;
      if (IsIban(joined)) best = e - k + 1;
      if (group.size() < 4) break;
    }
    return best;
  };
  // A Polish account number without its country: two check digits, six groups of four
  // digits, a shape no other number of a description has.
  auto polishAt = [&](std::size_t k) -> std::size_t {
    const QStringView first = idCore(k);
    if (first.size() != 2 || !IsAsciiDigit(first[0]) || !IsAsciiDigit(first[1]) || k + 6 >= count) return 0;
    for (std::size_t e = k + 1; e <= k + 6; ++e) {
      if (e >= count || words[e - 1].Closed) return 0;
      const QStringView group = idCore(e);
      if (group.size() != 4 || !std::all_of(group.begin(), group.end(), IsAsciiDigit)) return 0;
    }
    return 7;
  };
  // A card number masked but for some digits, in one word or several ("4971 XXXX XXXX 1234",
  // "****1234", "497149******1234"): how many words it takes.
  auto maskedAt = [&](std::size_t k) -> std::size_t {
    int masks = 0, digits = 0;
    std::size_t e = k;
    for (; e < count; ++e) {
      const QStringView w = words[e].Core;
      if (w.size() < 4 || !std::all_of(w.begin(), w.end(), [](QChar c) { return IsAsciiDigit(c) || IsCardMask(c); }))
        break;
      masks += int(std::count_if(w.begin(), w.end(), IsCardMask));
      digits += int(std::count_if(w.begin(), w.end(), IsAsciiDigit));
      if (words[e].Closed) {
        ++e;
        break;
      }
    }
    return masks >= 4 && digits >= 2 ? e - k : 0;
  };
  // The naming words that start at word k, and how many words they take.
  auto keywordAt = [&](std::size_t k, TIdWord& kind) -> std::size_t {
    if (words[k].Upper.isEmpty() || !IdKeywordStarts().contains(words[k].Upper)) return 0;
    std::size_t best = 0;
    for (const TIdKeyword& key : IdKeywords()) {
      const std::size_t n = std::size_t(key.Words.size());
      if (n <= best || k + n > count) continue;
      bool all = true;
      for (std::size_t m = 0; m < n && all; ++m) all = KeywordWordIs(words[k + m], key.Words[qsizetype(m)]);
      if (all) {
        best = n;
        kind = key.Kind;
      }
    }
    return best;
  };
  // A naming word glued to its id ("EREF+123", "Ref.:00458712", "IBAN:DE89…").
  auto gluedAt = [&](std::size_t k) {
    const QStringView w = idCore(k);
    if (w.isEmpty() || !w.front().isLetter()) return false;
    for (qsizetype p = 1; p + 1 < w.size(); ++p) {
      if (w[p] != u'+' && w[p] != u':' && w[p] != u'.') continue;
      qsizetype q = p;
      while (q < w.size() && (w[q] == u'+' || w[q] == u':' || w[q] == u'.')) ++q;
      const QString head = w.first(p).toString().toUpper();
      const QStringView id = w.mid(q);
      for (const TIdKeyword& key : IdKeywords()) {
        if (key.Words.size() != 1 || key.Words.front() != head) continue;
        if (key.Kind == TIdWord::Account) return IsIban(id);
        if (key.Kind == TIdWord::Bank) return IsBic(id);
        return IsIdWord(id);
      }
      return false;
    }
    return false;
  };
  for (std::size_t k = 0; k < count;) {
    TIdWord kind = TIdWord::Id;
    std::size_t take = 0;
    if (const std::size_t key = keywordAt(k, kind); key > 0 && !words[k + key - 1].Closed) {
      std::size_t at = k + key;
      while (at < count && at < k + key + 2 && (words[at].Marks || IsNumberSign(words[at].Upper)) &&
             !words[at].Closed && words[at].Core.size() <= 6)
        ++at;
      if (at < count) {
        std::size_t id = 0;
        if (kind == TIdWord::Account) {
          id = ibanAt(at);
          if (id == 0) id = polishAt(at);
        } else if (kind == TIdWord::Bank) {
          id = IsBic(idCore(at)) ? 1 : 0;
        } else {
          id = IsIdWord(idCore(at)) ? 1 : 0;
          if (id == 0) id = maskedAt(at);
        }
        if (id > 0) take = at + id - k;
      }
    }
    if (take == 0 && gluedAt(k)) take = 1;
    if (!namedOnly) {
      if (take == 0) take = ibanAt(k);
      if (take == 0) take = polishAt(k);
      if (take == 0 && IsCreditorId(idCore(k))) take = 1;
      if (take == 0) take = maskedAt(k);
    }
    if (take == 0) {
      ++k;
      continue;
    }
    for (std::size_t m = k; m < k + take; ++m) removed[m] = true;
    k += take;
  }
  if (std::none_of(removed.begin(), removed.end(), [](bool r) { return r; })) return s;
  QString out;
  out.reserve(s.size());
  for (std::size_t k = 0; k < count; ++k) {
    if (removed[k]) continue;
    if (!out.isEmpty()) out += u' ';
    out += QStringView(s).mid(words[k].From, words[k].To - words[k].From);
  }
  return out;
}

}  // namespace reference

void ExpectSame(const QString& text) {
  for (const bool namedOnly : {false, true})
    ASSERT_EQ(::RemovePaymentIds(text, namedOnly), reference::RemovePaymentIds(text, namedOnly))
        << text.toStdString() << (namedOnly ? " (named only)" : "");
}

// Every field of every real statement file the tests carry.
QStringList CorpusTexts() {
  QStringList texts;
  const struct {
    const char* Folder;
    const char* Pattern;
  } folders[] = {{"statement/csv/data", "*.csv"},
                 {"statement/ofx/data/ofxparse", "*.ofx"},
                 {"statement/qif/data/csv2ofx", "*.qif"}};
  for (const auto& f : folders) {
    const QDir dir(TestDataPath(QString::fromUtf8(f.Folder)));
    for (const QString& name : dir.entryList({QString::fromUtf8(f.Pattern)}, QDir::Files)) {
      if (name.startsWith(u"binary")) continue;
      const QString text = QString::fromUtf8(ReadTestData(QString::fromUtf8(f.Folder) + u'/' + name));
      for (QString line : text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        QStringList fields;
        if (name.endsWith(u".csv")) {
          SplitCSVLine(line, fields, u',');
        } else if (name.endsWith(u".ofx")) {
          fields = QStringList{line.mid(line.indexOf(u'>') + 1)};
        } else {
          fields = QStringList{line.mid(1)};
        }
        texts.append(fields);
      }
    }
  }
  return texts;
}

// Texts whose ids a quick look at the words could miss: naming words in lower and mixed
// case and in the letters of each language, ids glued to their word or to punctuation,
// IBANs whole, split by blanks and closed by a mark, card masks in lower case, and letters
// that upper-case into ASCII.
TEST(PaymentIdsTest, IdsAQuickLookCouldMiss) {
  const struct {
    const char* In;
    bool NamedOnly;
    const char* Out;
  } cases[] = {
      // Naming words in lower and mixed case.
      {"stadtwerke mandatsreferenz mr-2024-001", true, "stadtwerke"},
      {"Gym mandate ref 88-1234", true, "Gym"},
      {"Gym Mandate Ref: 88-1234", true, "Gym"},
      {"Versicherung gläubiger-id de98zzz09999999999", true, "Versicherung"},
      {"Amazon EU bic DEUTDEFFXXX", true, "Amazon EU"},
      {"Amazon EU Swift COBADEFF", true, "Amazon EU"},
      // Glued to the word, to a closing mark, or to both.
      {"ACME ref:12345", true, "ACME"},
      {"ACME Ref.:00458712.", true, "ACME"},
      {"Stadtwerke EREF+ABC123, Miete", true, "Stadtwerke Miete"},
      {"Stadtwerke eref+abc123; mref+m-77", true, "Stadtwerke"},
      {"Proximus iban:BE68539007547034", true, "Proximus"},
      {"Proximus IBAN: BE68539007547034,", true, "Proximus"},
      {"Max IBAN:DE89370400440532013000.", false, "Max"},
      // IBANs and Polish numbers without their word, whole or split by blanks.
      {"Miete DE89 3704 0044 0532 0130 00 Berlin", false, "Miete Berlin"},
      {"Miete DE89 3704 0044 0532 0130 00, Berlin", false, "Miete Berlin"},
      {"Miete DE89370400440532013000; Berlin", false, "Miete Berlin"},
      {"Orange Polska 61 1090 1014 0000 0712 1981 2874", false, "Orange Polska"},
      {"Orange Polska 61  1090. 1014 0000 0712 1981 2874 Gdansk", false, "Orange Polska Gdansk"},
      {"Stadtwerke DE98ZZZ09999999999 Strom", false, "Stadtwerke Strom"},
      // Masked cards, the masks in lower case, glued to a mark.
      {"Bar 4971 xxxx xxxx 1234, Roma", false, "Bar Roma"},
      {"Bar ****1234;", false, "Bar"},
      {"Bar \u2022\u2022\u2022\u20221234", false, "Bar"},
      // The naming words of each language.
      {"Shop Mandate reference M-1", true, "Shop"},
      {"Shop Creditor identifier GB98ZZZ123", true, "Shop"},
      {"Shop Kundenreferenz 4711", true, "Shop"},
      {"Shop End-to-End-Ref 2024-1", true, "Shop"},
      {"EDF RUM ++FR123 ICS FR12ZZZ123456", true, "EDF"},
      {"EDF identifiant créancier FR12ZZZ123456", true, "EDF"},
      {"EDF Réf. 00458712", true, "EDF"},
      {"EDF RÉFÉRENCE 2025-04", true, "EDF"},
      {"Vodafone Identificador del acreedor ES12000B12345678", true, "Vodafone"},
      {"Vodafone referencia mandato ES-2024-99", true, "Vodafone"},
      {"Enel Codice creditore IT12ZZZ123", true, "Enel"},
      {"Enel riferimento 778899", true, "Enel"},
      {"PGE Identyfikator wierzyciela PL12ZZZ123", true, "PGE"},
      {"PGE referencja 2025/04", true, "PGE"},
      {"EDP Identificação do credor PT12ZZZ123", true, "EDP"},
      {"EDP referência 5522", true, "EDP"},
      {"\u041C\u0422\u0421 \u0438\u0434\u0435\u043D\u0442\u0438\u0444\u0438\u043A\u0430\u0442\u043E\u0440 "
       "\u043A\u0440\u0435\u0434\u0438\u0442\u043E\u0440\u0430 RU12ZZZ123",
       true, "\u041C\u0422\u0421"},
      {"\u041C\u0422\u0421 \u0440\u0435\u0444\u0435\u0440\u0435\u043D\u0441 12-34", true, "\u041C\u0422\u0421"},
      {"\u041A\u0438\u0457\u0432 \u0406\u0414 \u041A\u0420\u0415\u0414\u0418\u0422\u041E\u0420\u0410 "
       "UA12ZZZ12345678",
       true, "\u041A\u0438\u0457\u0432"},
      {"\u041A\u0438\u0457\u0432 \u043C\u0430\u043D\u0434\u0430\u0442 12345", true, "\u041A\u0438\u0457\u0432"},
      // Letters beyond ASCII that upper-case into the naming word.
      {"Amazon b\u0131c COBADEFFXXX 12", true, "Amazon 12"},
      {"Shop \u017Fwift COBADEFF 12", true, "Shop 12"},
      // Words that only look like the start of an id stay.
      {"Reference Books Ltd 12", false, "Reference Books Ltd 12"},
      {"de89 3704 0044 0532 0130 00", false, "de89 3704 0044 0532 0130 00"},
      {"SHOP 12 CAFE", false, "SHOP 12 CAFE"},
      {"Grocery Store 31", false, "Grocery Store 31"},
      {"Store 31 1090 1014 0000 0712 1981", false, "Store 31 1090 1014 0000 0712 1981"},
      {"XXX LUTZ 2024", false, "XXX LUTZ 2024"},
  };
  for (const auto& c : cases) {
    const QString in = QString::fromUtf8(c.In);
    EXPECT_EQ(RemovePaymentIds(in, c.NamedOnly), QString::fromUtf8(c.Out)) << c.In;
    EXPECT_EQ(reference::RemovePaymentIds(in, c.NamedOnly), QString::fromUtf8(c.Out)) << c.In;
  }
}

TEST(PaymentIdsTest, RealStatementTexts) {
  const QStringList texts = CorpusTexts();
  ASSERT_GT(texts.size(), 500);
  for (const QString& t : texts) ASSERT_NO_FATAL_FAILURE(ExpectSame(t));
}

// Descriptions made of naming words, number signs, ids of every kind whole and in parts,
// masks, closing marks and names, in odd letter case and joined with and without blanks.
TEST(PaymentIdsTest, GeneratedTexts) {
  std::vector<QString> pieces;
  for (const char* p :
       {"IBAN", "BIC", "SWIFT", "SWIFT/BIC", "BIC/SWIFT", "SWIFT-BIC", "MANDATE", "REFERENCE", "REF", "ID",
        "CREDITOR", "IDENTIFIER", "Mandatsreferenz", "MANDATSREF", "Mandats-ID", "MANDAT", "Gl\u00E4ubiger-ID",
        "GL\u00C4UBIGER", "Glaeubiger-ID", "Kundenreferenz", "End-to-End-Ref", "EREF", "MREF", "CRED", "KREF",
        "R\u00C9F", "r\u00E9f", "RUM", "ICS", "Identifiant", "cr\u00E9ancier", "Referencia", "mandato", "RIF",
        "acreedor", "Identificador", "del", "creditore", "Codice", "Identyfikator", "wierzyciela", "Identifica\u00E7\u00E3o",
        "do", "credor", "\u0418\u0414", "\u041A\u0420\u0415\u0414\u0418\u0422\u041E\u0420\u0410",
        "\u0406\u0414", "\u041C\u0410\u041D\u0414\u0410\u0422", "\u0420\u0415\u0424", "NR", "No", "N\u00B0",
        "\u2116", "#", "-", "NUMBER", "Nummer", "NUM", ":", "+", ".", ",", ";", ".:", "++", "DE89", "3704", "0044",
        "0532", "0130", "00", "DE89370400440532013000", "BE68539007547034", "GB29NWBK60161331926819",
        "FR7630006000011234567890189", "FR76", "3000", "6000", "0112", "3456", "7890", "189", "DE98ZZZ09999999999",
        "GB12ZZZSDDBARC0000007495895", "XX12ZZZ", "61", "1090", "1014", "0000", "0712", "1981", "2874", "COBADEFFXXX",
        "DEUTDEFF", "BNPAFRPP", "4971", "XXXX", "xxxx", "****", "49**", "****1234", "497149******1234",
        "\u2022\u2022\u2022\u2022", "1234", "12", "88-1234", "MR-2024-001", "ABC123", "2025/04/1234", "Max",
        "Stadtwerke", "SHOP", "Caf\u00E9", "A6", "21", "\u0131", "\u017F", "\u00DF", "b\u0131c", "\u017Fwift",
        "\u00E9", "\t", "  "})
    pieces.push_back(QString::fromUtf8(p));
  std::mt19937 rng(9725);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(1, 9), coin(0, 9);
  for (int n = 0; n < 60000; ++n) {
    QString text;
    const int parts = count(rng);
    for (int k = 0; k < parts; ++k) {
      QString piece = pieces[pick(rng)];
      const int how = coin(rng);
      if (how == 0) piece = piece.toLower();
      if (how == 1) piece = piece.toUpper();
      if (how == 2 && piece.size() > 2) piece.chop(1);
      text += piece;
      if (coin(rng) < 7) text += u' ';
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(text));
  }
}

}  // namespace
