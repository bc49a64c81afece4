// The payee clean-up searches all phrases of a list in one pass and applies only those a
// text holds. Its results must be those of the plain loops that search for every phrase
// in turn, kept here as the reference: on every text of the real statements and on
// 100,000 generated descriptions built from the phrases themselves.

#include "statement/csv/csvlines.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/parsercommons.h"

#include "platform/formatsettings.h"
#include "platform/textutil.h"
#include "tests/support/qstringprinter.h"
#include "tests/statement/text/corpustexts.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <random>

namespace {

namespace reference {

QString RemoveAllText(const QString& s, const QString& what) {
  return StringReplace(s, what, QString(), rfReplaceAll | rfIgnoreCase);
}

// Removed words go only as words of their own: a letter at an end of the word must not
// touch another letter. The mask "XXXX" goes everywhere.
QString RemoveWholeWord(const QString& s, const QString& word) {
  if (word == QStringLiteral("XXXX")) return RemoveAllText(s, word);
  const QString upperWord = AnsiUpperCase(word);
  QString out;
  qsizetype i = 0;
  while (i < s.size()) {
    const bool here = AnsiUpperCase(s.mid(i, word.size())) == upperWord;
    const bool before = !word.front().isLetter() || i == 0 || !s[i - 1].isLetter();
    const qsizetype end = i + word.size();
    const bool after = !word.back().isLetter() || end >= s.size() || !s[end].isLetter();
    if (here && before && after) {
      i = end;
    } else {
      out += s[i++];
    }
  }
  return out;
}

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString RemoveLeadingPhrase(const QString& text, const QString& phrase) {
  const QString upper = UpperCase(text);
  // Only where the phrase starts a word: a letter before it would be cut off its word. The
  // mask "XXXXXX" is no word.
  const bool mask = phrase.count(u'X') == phrase.size();
  qsizetype at = -1;
  for (qsizetype from = 0;; from = at + 1) {
    at = upper.indexOf(phrase, from);
    if (at < 0) return text;
    if (mask || !IsAsciiLetter(phrase[0]) || at == 0 || !text[at - 1].isLetter()) break;
  }
  const qsizetype first = at + phrase.size();
  const qsizetype n = text.size();
  qsizetype i = first;
  while (i < n) {
    const QChar c = text[i];
    const bool hasPrev = i > 0;
    const bool hasNext = i + 1 < n;
    const QChar p = hasPrev ? text[i - 1] : QChar();
    const QChar nx = hasNext ? text[i + 1] : QChar();
    const bool notFirst = i != first;
    if (c == u' ' || c == u'#' || c == u',' || c == u'-' || c == u'.' || c == u'/' || c == u':' ||
        IsAsciiDigit(c)) {
      ++i;
    } else if ((c == u'A' || c == u'P' || c == u'a' || c == u'p') && notFirst && hasPrev && p != u' ' &&
               hasNext && nx == u' ') {
      ++i;
    } else if (IsAsciiLetter(c) && notFirst && p == u' ' && hasNext && IsAsciiDigit(nx)) {
      ++i;
    } else {
      break;
    }
  }
  if (i == first) return text;
  if (upper.mid(i, 3) == QStringLiteral("AT ")) i += 3;
  QString out = text;
  out.replace(at, i - at, QStringLiteral(" "));
  return out;
}

// Words after the first whose digits, "-" and "/" span three or more units go whole; the
// others stay whole.
QString RemoveNumberRuns(const QString& s) {
  const qsizetype n = s.size();
  qsizetype i = 0;
  while (i < n && s[i] != u' ' && s[i] != u',') ++i;
  if (i >= n) return s;
  QString out = s.left(i + 1);
  QString word;
  for (++i; i <= n; ++i) {
    if (i < n && s[i] != u' ' && s[i] != u',') {
      word += s[i];
      continue;
    }
    const qsizetype first = word.indexOf(QRegularExpression(QStringLiteral("[-/0-9]")));
    const qsizetype last = word.lastIndexOf(QRegularExpression(QStringLiteral("[-/0-9]")));
    if (first < 0 || last - first + 1 < 3) out += word;
    if (i < n) out += s[i];
    word.clear();
  }
  return out;
}

QString StripPaymentPhrases(const QString& s) {
  QString t = s;
  for (const char16_t* phrase : PaymentPhrases()) t = RemoveAllText(t, QString::fromUtf16(phrase));
  t = Trim(t.replace(u'#', u' '));
  if (const qsizetype sp = t.indexOf(u' '); sp > 7 && TDateHelper::IsDate(t.left(sp))) t = t.mid(sp + 1);
  if (t.size() >= 12 && t[t.size() - 11] == u' ' && TDateHelper::IsDate(t.right(10))) t.chop(11);
  return Trim(t);
}

QString CleanPayee(const QString& s) {
  QString text = reference::StripPaymentPhrases(NormalizePunctuation(s));
  if (text.isEmpty()) return s;
  if (const QString named = RemovePaymentIds(text, true); !named.isEmpty()) text = named;
  QString fallback = UpperCase(s).startsWith(QStringLiteral("LOAN PAYMENT NO")) ? s : text;
  for (const char16_t* phrase : LeadingPhrases())
    text = RemoveLeadingPhrase(text, QString::fromUtf16(phrase));
  text = Trim(text);
  if (text.isEmpty()) text = fallback;
  if (const QString named = RemovePaymentIds(text); !named.isEmpty()) text = named;
  fallback = text;
  for (const char16_t* word : RemovedWords()) text = RemoveWholeWord(text, QString::fromUtf16(word));
  if (!TMatchHelper::Match(text, QStringLiteral("PURCHASES")))
    text = RemoveWholeWord(text, QStringLiteral("PURCHASE"));
  for (const char16_t* word : {u"OUTWARD", u"INWARD", u"RECEIVED", u")))"})
    text = RemoveWholeWord(text, QString::fromUtf16(word));
  text = Trim(text);
  if (text.isEmpty()) text = fallback;
  fallback = text;
  if (text.startsWith(QStringLiteral("AT "))) text.remove(0, 3);
  if (text.startsWith(u',')) text.remove(0, 1);
  text = RemoveNumberRuns(text);
  text = Trim(text.replace(u',', u' '));
  while (text.startsWith(u'-')) text.remove(0, 1);
  while (text.contains(QStringLiteral("  "))) text.replace(QStringLiteral("  "), QStringLiteral(" "));
  text = Trim(text);
  if (text.endsWith(u'-')) text.chop(1);
  text = Trim(text);
  return text.isEmpty() ? fallback : text;
}

QString StripSpecialCharacters(const QString& s) {
  QString t = Trim(s);
  t.remove(u'*');
  t = RemoveAllText(t, QStringLiteral(" T"));
  for (QChar c : {QChar(u'^'), QChar(u'<'), QChar(u'>'), QChar(u'|'), QChar(0x2022)}) t.remove(c);
  return Trim(t);
}

// Each noise word and mark replaced in turn, over the whole text.
QString ExtractCheckNumber(const QString& s) {
  QString t = UpperCase(s);
  if (t.contains(QStringLiteral(" FOR CHE"))) return QString();
  for (const char* noise : {"NUMBER", "NBR", "NUM", "NO", ".", ",", "#", ":", "-", "/"})
    t = StringReplace(t, QString::fromUtf8(noise), QStringLiteral(" "), rfReplaceAll);
  const int length = int(t.size());
  QString result;
  for (const char* keywordText : {"CHECK", "CHEQUE", "CHQ", "CHK"}) {
    const QString keyword = QString::fromUtf8(keywordText);
    const int p = Pos(keyword, t);
    if (p == 0) continue;
    t = Trim(Copy(t, p + int(keyword.size()), length));
    const qsizetype sp = t.indexOf(u' ');
    const QString candidate = sp < 0 ? t : t.left(sp);
    int number = 0;
    if (TryStrToInt(candidate, number) && number != 0) {
      result = candidate;
      break;
    }
  }
  return reference::StripSpecialCharacters(result);
}

}  // namespace reference

class CleanPayeeDifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FormatSettings() = TFormatSettings::EnglishUS();
    TDateHelper::Initialize();
    TDateHelper::SetCurrentYear(2019);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
  }
  // Both routines, from the same recogniser state (the date tests may confirm an order).
  void ExpectSame(const QString& text) {
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    const QString expected = reference::CleanPayee(text);
    const QString expectedStrip = reference::StripPaymentPhrases(text);
    TDateHelper::SetPreferredDateFormat(QStringLiteral("m/d/y"));
    ASSERT_EQ(::CleanPayee(text), expected) << text.toStdString();
    ASSERT_EQ(::StripPaymentPhrases(text), expectedStrip) << text.toStdString();
  }
  FormatSettingsScope formats_;
};
// Shapes the one-pass clean-up takes apart by hand: letter case, letters beyond ASCII, words
// at the ends of the text and inside other words, texts that are all phrase or all blank.
TEST_F(CleanPayeeDifferentialTest, ChosenShapes) {
  const char* const texts[] = {
      "",
      " ",
      "\t\r\n",
      "-",
      "- , -",
      "#",
      "***",
      "CARD",
      "card",
      "Card Purchase",
      "DEBIT",
      "Addebito SEPA DEBIT",
      "ADDEBITO DEBITO DEBIT",
      "Addebito",
      "DEBITCARD",
      "CARD1234 DEBIT-CARD",
      "XXXXXXXX1234 CARD",
      "PURCHASE",
      "PURCHASES AT STORE PURCHASE",
      "purchase s",
      "INWARD OUTWARD RECEIVED )))",
      ")))OUTWARD)",
      "RECEIVEDINWARD",
      "POS PURCHASE",
      "pos purchase 1234 coffee",
      "Pos Purchase 10:30P S123456 AT Shop",
      "VISA DEBIT PURCHASE 12/15 STARBUCKS #123 SEATTLE WA",
      "visa debit purchase 12/15 starbucks #123 seattle wa",
      "SHOP 7-ELEVEN 123",
      "LOAN PAYMENT NO 55",
      "loan payment no 55",
      "AT THE SHOP",
      "AT ",
      ",LEADING COMMA 12345",
      "--DASHES-- 1-2-3 -",
      "TWO  BLANKS   THREE    FOUR",
      "Caf\u00E9 \u00C9toile CARD 1234",
      "\u00E9PICERIE D\u00C9BIT CARD",
      "CARD\u00E9",
      "\u00E9CARD",
      "\u041A\u0410\u0420\u0422\u0410 CARD \u041C\u0410\u0413\u0410\u0417\u0418\u041D 12345",
      "\u5546\u5E97 DEBIT 12345 \u6771\u4EAC",
      "DEB\u0131T CARD",
      "\u017FHOP CARD PURCHA\u017FE",
      "STRASSE \u00DF 12/15/2019",
      "12/15/2019 COFFEE SHOP",
      "SHOP 12/15/2019",
      "DEPOSIT",
      "ONLINE TRANSFER TO SAVINGS 100003",
      "ACH DEPOSIT PAYROLL ACME CORP 100001",
      "CHECK 1042 100002",
      "MARKET JUNCTION AUTO REFUND",
      "Tom &amp; Jerry \u00B7 \u2022 \u2018x",
  };
  for (const char* t : texts) ASSERT_NO_FATAL_FAILURE(ExpectSame(QString::fromUtf8(t)));
  // Long texts: a description pasted many times over, with and without blanks.
  for (const char* unit : {"VISA DEBIT PURCHASE 12/15 CARD #123 SHOP, ", "CARDXXXX-1/", "Addebito \u00E9 "}) {
    QString text;
    while (text.size() < 4000) text += QString::fromUtf8(unit);
    ASSERT_NO_FATAL_FAILURE(ExpectSame(text));
  }
}

TEST_F(CleanPayeeDifferentialTest, RealStatementTexts) {
  const QStringList texts = CorpusTexts();
  ASSERT_GT(texts.size(), 500);
  for (const QString& t : texts) ASSERT_NO_FATAL_FAILURE(ExpectSame(t));
}

// Descriptions made of the phrases themselves, cut, joined without blanks and in odd
// letter case, with numbers, dates, times, punctuation and letters that upper-case into
// ASCII (ı, ſ), so that removals join the parts of later phrases.
TEST_F(CleanPayeeDifferentialTest, GeneratedTexts) {
  std::vector<QString> pieces;
  for (auto list : {PaymentPhrases(), LeadingPhrases(), RemovedWords()})
    for (const char16_t* p : list) pieces.push_back(QString::fromUtf16(p));
  for (const char* p : {"STARBUCKS",  "Coffee Corner",
                        "7-ELEVEN",   "#123",
                        "12/15",      "12/15/2019",
                        "10:30P",     "S123456",
                        "AT ",        "SEATTLE WA",
                        ",",          "-",
                        "*",          "&amp;",
                        "\u00B7",     "\u2022",
                        "PURCHASES",  "OUTWARD",
                        ")))",        "LOAN PAYMENT NO",
                        "2019-01-15", "  ",
                        "\u0131",     "\u017F",
                        "\u00E9",     "Jan 15",
                        "000123",     "XX",
                        "DEB",        "IT",
                        "CA",         "RD",
                        "Addebito",   "DEBITO",
                        "d\u00E9bit",  "\u00C9PICERIE",
                        "\u041A\u0410\u0420\u0422\u0410", "\u03A0\u039F\u03A3",
                        "\u5546\u5E97", "\u00DF",
                        "RECEIVED",   "INWARD",
                        "PURCHASE",   "\t",
                        "AT",         ",,"})
    pieces.push_back(QString::fromUtf8(p));
  std::mt19937 rng(20190115);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(1, 7), coin(0, 9);
  for (int n = 0; n < 100000; ++n) {
    QString text;
    const int parts = count(rng);
    for (int k = 0; k < parts; ++k) {
      QString piece = pieces[pick(rng)];
      const int how = coin(rng);
      if (how == 0) piece = piece.toLower();
      if (how == 1 && piece.size() > 2) piece = piece.mid(1);
      if (how == 2 && piece.size() > 2) piece.chop(1);
      if (how == 3) piece.replace(u'I', QChar(0x0131));
      text += piece;
      if (coin(rng) < 6) text += u' ';
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSame(text));
  }
}

// The first texts of a run are cleaned without the one-pass scanner, every phrase searched
// for in turn; later ones with it. Both must give the reference's results, whichever way a
// run starts.
TEST_F(CleanPayeeDifferentialTest, WithAndWithoutThePhraseScanner) {
  std::vector<QString> pieces;
  for (auto list : {PaymentPhrases(), LeadingPhrases(), RemovedWords()})
    for (const char16_t* p : list) pieces.push_back(QString::fromUtf16(p));
  for (const char* p : {"STARBUCKS", "12/15/2019", "10:30P", "S123456", "AT ", "#123", ",", "-", "*",
                        "PURCHASES", "\u0131", "\u00E9", "  ", "LOAN PAYMENT NO", "2019-01-15"})
    pieces.push_back(QString::fromUtf8(p));
  std::mt19937 rng(47);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> count(1, 6), coin(0, 9);
  std::vector<QString> texts;
  for (const QString& t : CorpusTexts()) texts.push_back(t);
  for (int n = 0; n < 20000; ++n) {
    QString text;
    for (int k = count(rng); k > 0; --k) {
      QString piece = pieces[pick(rng)];
      if (coin(rng) == 0) piece = piece.toLower();
      text += piece;
      if (coin(rng) < 6) text += u' ';
    }
    texts.push_back(text);
  }
  for (const std::size_t after : {std::size_t(0), std::size_t(7), std::size_t(-1)}) {
    SetCleanUpScannerAfter(after);
    for (const QString& t : texts) ASSERT_NO_FATAL_FAILURE(ExpectSame(t)) << "scanner after " << after;
  }
  SetCleanUpScannerAfter(16);
}

// The check number search replaces its noise words and marks in one pass; it must find
// what replacing each in turn finds, on the real statements and on texts made of the
// keywords, the noise, numbers and the marks the last clean-up removes.
TEST_F(CleanPayeeDifferentialTest, CheckNumbersAsTheWordByWordSearch) {
  const auto expectSame = [](const QString& text) {
    ASSERT_EQ(::ExtractCheckNumber(text), reference::ExtractCheckNumber(text)) << text.toStdString();
    ASSERT_EQ(::StripSpecialCharacters(text), reference::StripSpecialCharacters(text)) << text.toStdString();
  };
  for (const QString& t : CorpusTexts()) ASSERT_NO_FATAL_FAILURE(expectSame(t));
  const char* const pieces[] = {"CHECK", "check", "CHEQUE", "CHQ", "CHK", "Chk", "NUMBER", "number", "NBR", "NUM",
                                "NO", "No", "N", "O", "UM", "BER", "BR", ".", ",", "#", ":", "-", "/", " FOR CHE",
                                " FOR", "1234", "0", "000123", "-5", "+7", "2147483647", "2147483648", "12a",
                                "*", " T", " t", "T", "^", "<", ">", "|", "\u2022", "\u00E9", "\u0131", "\t",
                                "PAYMENT", "CARD", "  "};
  std::mt19937 rng(1042);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> count(1, 8), coin(0, 9);
  for (int n = 0; n < 100000; ++n) {
    QString text;
    const int parts = count(rng);
    for (int k = 0; k < parts; ++k) {
      text += QString::fromUtf8(pieces[pick(rng)]);
      if (coin(rng) < 4) text += u' ';
    }
    ASSERT_NO_FATAL_FAILURE(expectSame(text));
  }
}

}  // namespace
