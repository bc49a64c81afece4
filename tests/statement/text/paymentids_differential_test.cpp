// The id search of payee names looks at a text's words where they stand and first asks
// whether any word could start an id, skipping the rest where none can. Its results must be
// those of the plain search kept here as the reference, which splits the text into words,
// upper-cases a copy of each and tries every id at every word: on every text of the real
// statements, on texts made of the naming words, ids and marks, and on the texts a quick
// look could wrongly pass over.

#include "statement/csv/csvlines.h"
#include "statement/text/parsercommons.h"
#include "statement/text/paymentids.h"

#include "tests/support/qstringprinter.h"
#include "tests/statement/text/corpustexts.h"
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


using paymentids::IdKeywords;
using paymentids::IbanLength;
using paymentids::IsUpperAlnum;
using paymentids::IsUpperAsciiLetter;
using paymentids::PassesMod97;
using paymentids::IsBic;
using paymentids::IsCardMask;
using paymentids::IsCreditorId;
using paymentids::IsIban;
using paymentids::IsIdWord;
using paymentids::TIdKeyword;
using paymentids::TIdWord;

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
