#include "statement/text/parsercommons.h"
#include "statement/text/paymentids.h"

#include "platform/textutil.h"
#include "platform/unitscan.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/phrasescanner.h"

#include <QSet>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Phrases of payment descriptions that say nothing about the payee.
constexpr const char16_t* kPaymentPhrases[] = {
    u"On-line Banking bill payment to",
    u"DIRECT DEBIT PAYMENT TO",
    u"BILL PAYMENT TO",
    u"TRANSFER REFERENCE",
    u"CARD PAYMENT TO",
    u"BILL PAYMENT VIA FASTER PAYMENT TO",
    u"Direct Debit to",
    u"Credit Payment to",
    u"Debit Card Purchase at",
    u"Debit Card Purchase,",
    u"Online Bill Payment,",
    u"^",
};

constexpr const char16_t* kLeadingPhrases[] = {
    u"VISA DEBIT AUTHORIZATION EXPIRED",
    u"VISA DEBIT AUTHORIZATION",
    u"VISA DEBIT PURCHASE",
    u"VISA DEBIT AUTH REVERSAL EXPIRED",
    u"ONLINE BANKING PAYMENT",
    u"ONLINE BANKING INTERAC PURCHASE",
    u"ONLINE BANKING PURCHASE",
    u"ONLINE BANKING 3RD PARTY DEPOSIT",
    u"ONLINE BANKING THIRD PARTY DEPOSIT",
    u"CONTACTLESS INTERAC PURCHASE",
    u"INTERAC PURCHASE",
    u"DEBIT CARD PURCHASE, AUT",
    u"DEBIT CARD PAYMENT, AUT",
    u"DEBIT CARD PURCHASE",
    u"PENDING DEBIT PIN PURCHASE",
    u"PENDING MOBILE WALLET AUTHORIZATION",
    u"PENDING MOBILE WALLET PURCHASE",
    u"MOBILE PURCHASE SIGN BASED",
    u"PURCHASE AUTHORIZED ON",
    u"PURCHASE INTL AUTHORIZED ON",
    u"ATM WITHDRAWAL AUTHORIZED ON",
    u"PAY BILL ONLINE TO",
    u"TO BUSINESS CARD",
    u"BUSINESS PAYMENT FROM",
    u"MERCHANT PAYMENT ONLINE TO",
    u"FUNDS RECEIVED FROM",
    u"CUSTOMER TRANSFER TO",
    u"DEPOSIT OF FUNDS AT",
    u"PURCHASE-VISA",
    u"VISA DDA PUR AUT",
    u"VISA DDA REF AUT",
    u"VISA DDA PUR",
    u"VISA DDA REF",
    u"ACH DEPOSIT",
    u"ACH DEBITT",
    u"TELLER DEPOSIT",
    u"MOBILE DEPOSIT",
    u"CASH WITHDRAWAL",
    u"DDA WITHDRAW AUT",
    u"DDA PURCHASE AUT",
    u"MOBILE PURCHASE",
    u"DEBIT POS, AUT",
    u"DIRECT DEPOSIT",
    u"RETURNED MERCHANDISE",
    u"POS PURCHASE RECORD NO",
    u"POS PURCHASE W/PIN RECORD NO",
    u"POS PURCHASE",
    u"CHECK CRD PURCHASE",
    u"RECURRING CARD PURCHASE",
    u"CARD PURCHASE RETURN",
    u"CARD PURCHASE",
    u"PAYPAL TRANSFER",
    u"ONLINE TRANSFER FROM",
    u"ONLINE TRANSFER TO",
    u"ONLINE TRANSFER",
    u"ONLINE PURCHASE",
    u"RECURRING TRANSFER FROM",
    u"RECURRING TRANSFER TO",
    u"ONLINE WIRE TRANSFER VIA",
    u"KARTU DEBIT",
    u"TRSF E-BANKING DB",
    u"REF. NO.",
    u"ABM DEPOSIT",
    u"ABM WITHDRAWAL",
    u"XXXXXX",
    u"REF NO",
    u"C/ACHAT",
    u"G/DEPOT",
    u"G/RETRAIT",
    u"G/FRAIS",
    u"DBT CRD",
    u"CARD NO",
    u"DEPOSIT",
    u"MACH ID",
    u"CHECKCARD",
    u"NO.",
    u"AUT",
    u"ARR",
    u"AT ",
    u"JAN",
    u"FEB",
    u"MAR",
    u"APR",
    u"MAY",
    u"JUN",
    u"JUL",
    u"AUG",
    u"SEP",
    u"OCT",
    u"NOV",
    u"DEC",
    u"EUR",
    u"MYR",
    u"GBP",
    u"KRW",
    u"USD",
    u"AUD",
    u"?MCC=",
    u"REF",
};

// The words removed after the leading phrases, then "PURCHASE" (kept in a text that speaks
// of "PURCHASES") and the words removed after it: one list, so one scan finds them all.
constexpr const char16_t* kRemovedWords[] = {
    u"*",
    u"VISA DDA PUR AUT",
    u"VISA DDA PUR",
    u"DDA PURCHASE AUT",
    u"DDA WITHDRAW AUT",
    u"DDA WITHDRAW",
    u"DDA PURCHASE",
    u"CCD DEBIT",
    u"WITHDRAWAL DEBIT CARD VISA CHECK",
    u"RECURRING WITHDRAWAL",
    u"CCD DEPOSIT",
    u"CCD DEBIT",
    u"ACH DEBIT",
    u"ACH CREDIT",
    u"POS DEBIT",
    u"ACH ELECTRONIC DEBIT",
    u"ACH ELECTRONIC CREDIT",
    u"Bill Payment",
    u"Incoming wire Transfer",
    u"Incoming Wire Transactions",
    u"Wire From",
    u"ELECTRONIC PMT-WEB",
    u"eTransfer Debit",
    u"Store Purchase",
    u"DEBIT CARD PURCHASE",
    u"CARD PURCHASE RETURN",
    u"CARD PURCHASE",
    u"DEBIT PIN PURCHASE",
    u"ACH PMT",
    u"Pending DEBIT PURCHASE",
    u"DIRECT DEBIT",
    u"PENDING AUTHORIZATION",
    u"PENDING DEBIT PIN PURCHASE",
    u"PENDING PIN PURCHASE",
    u"PENDING MOBILE WALLET AUTHORIZATION",
    u"ACB CREDIT",
    u"IBANK PAYMENT TO ABSA BANK",
    u"LOAN PAYMENT",
    u"CREDIT TRANSFER",
    u"PAYMENT RECEIVED",
    u"PAYMENT FROM",
    u"PAYMENT TO",
    u"CHECKCARD",
    u"CKCD",
    u"XXXX",
    u"DEBIT",
    u"CARD",
    u" COMPLETED",
    u"PURCHASE",
    u"OUTWARD",
    u"INWARD",
    u"RECEIVED",
    u")))",
};
// How many of them make the first list, and where "PURCHASE" stands.
constexpr std::size_t kFirstRemovedWords = 48;
constexpr std::size_t kPurchaseWord = kFirstRemovedWords;

// Ways of writing a check number's keyword, in the order they are tried.
const char16_t* const kCheckKeywords[] = {u"CHECK", u"CHEQUE", u"CHQ", u"CHK"};

QString RemoveAllText(const QString& s, const QString& what) {
  return StringReplace(s, what, QString(), rfReplaceAll | rfIgnoreCase);
}

std::u16string_view Units(QStringView s) { return {s.utf16(), std::size_t(s.size())}; }

// The text without the units up to the blank at both ends, as Trim cuts it.
QStringView TrimmedView(QStringView s) {
  qsizetype lo = 0, hi = s.size();
  while (lo < hi && s[lo].unicode() <= u' ') ++lo;
  while (hi > lo && s[hi - 1].unicode() <= u' ') --hi;
  return s.mid(lo, hi - lo);
}

// A text over one of the program's phrase literals, which live as long as the program: no
// copy is made of it.
QString LiteralText(const char16_t* literal) {
  return QString::fromRawData(reinterpret_cast<const QChar*>(literal),
                              static_cast<qsizetype>(std::char_traits<char16_t>::length(literal)));
}

// Every phrase of the clean-up in one list, so that one scan of a description finds them
// all: the payment phrases, then the leading phrases, then the removed words. Letters are
// compared as the locale upper-cases them, which finds what the removals of the payment
// phrases and words look for; for the leading phrases, compared a to z only, it may report
// a phrase that is not there (an "ı" read as I), and their removal then finds nothing.
constexpr std::size_t kLeadingBase = std::size(kPaymentPhrases);
constexpr std::size_t kRemovedBase = kLeadingBase + std::size(kLeadingPhrases);
constexpr std::size_t kAllPhrases = kRemovedBase + std::size(kRemovedWords);
// The scan also tells whether a text holds a "#", which becomes a blank.
constexpr std::size_t kHashPhrase = kAllPhrases;
static_assert(kHashPhrase < TPhraseScanner::kMaxPhrases);

const TPhraseScanner& CleanUpScanner() {
  static const TPhraseScanner scanner = [] {
    std::vector<const char16_t*> all;
    all.insert(all.end(), std::begin(kPaymentPhrases), std::end(kPaymentPhrases));
    all.insert(all.end(), std::begin(kLeadingPhrases), std::end(kLeadingPhrases));
    all.insert(all.end(), std::begin(kRemovedWords), std::end(kRemovedWords));
    all.push_back(u"#");
    return TPhraseScanner(all.data(), all.size(), TPhraseScanner::TFold::Ansi);
  }();
  return scanner;
}

// The clean-up's texts seen so far, and how many of them are searched phrase by phrase
// before the scanner is made.
std::atomic<std::size_t> gCleanUpTexts{0};
std::atomic<std::size_t> gCleanUpScannerAfter{16};

// The phrases of the clean-up that text may hold: those the scanner finds, or, for the
// first texts of a run, every phrase. Each step that acts on a phrase looks for it itself
// and does nothing where it is absent, so a phrase reported that the text does not hold
// changes nothing; the scanner only spares the searches.
TPhraseScanner::TFound CleanUpPhrasesIn(QStringView text) {
  if (gCleanUpTexts.load(std::memory_order_relaxed) < gCleanUpScannerAfter.load(std::memory_order_relaxed)) {
    gCleanUpTexts.fetch_add(1, std::memory_order_relaxed);
    return TPhraseScanner::TFound().set();
  }
  return CleanUpScanner().Scan(text);
}

bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
char16_t AsciiUpperUnit(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// Where the ASCII upper-case phrase first stands in text, comparing text upper-cased
// from a to z only; -1 when it is absent.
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

// True when text starts with the ASCII upper-case prefix, comparing a to z upper-cased.
bool StartsWithAsciiUpper(QStringView text, QStringView prefix) {
  return text.size() >= prefix.size() && FindAsciiUpper(text.first(prefix.size()), prefix) == 0;
}


// Where the phrase (ASCII, upper case) first stands in text at or after from, comparing
// each unit upper-cased by the locale's rules; -1 when it is absent.
qsizetype FindAnsiUpper(std::u16string_view text, std::u16string_view phrase, std::size_t from) {
  const std::size_t n = text.size(), m = phrase.size();
  if (m == 0 || from + m > n) return -1;
  const char16_t head = phrase[0];
  for (std::size_t i = from; i + m <= n; ++i) {
    const char16_t c = text[i];
    if ((c < 0x80 ? AsciiUpperUnit(c) : QChar::toUpper(c)) != head) continue;
    std::size_t j = 1;
    for (; j < m; ++j) {
      const char16_t d = text[i + j];
      if ((d < 0x80 ? AsciiUpperUnit(d) : QChar::toUpper(d)) != phrase[j]) break;
    }
    if (j == m) return qsizetype(i);
  }
  return -1;
}

// The working copy of a payee name while it is cleaned, and room for the next one: the
// clean-up runs on every description of a statement, and reusing the buffers keeps it
// from allocating per step.
struct TCleanBuffers {
  std::u16string Text, Next, Fallback;
};
TCleanBuffers& CleanBuffers() {
  thread_local TCleanBuffers buffers;
  return buffers;
}

// Removes a card-network phrase together with the authorisation numbers, dates and times
// that follow it ("VISA DEBIT PURCHASE 12/15 10:30P S123456 AT "). A phrase followed by
// nothing or directly by a word stays. True when the text changed.
bool RemoveLeadingPhrase(std::u16string& text, std::u16string_view phrase) {
  // The phrase counts where it stands as words of its own: "AT " ends "FLAT 2" and "REF"
  // ends "PREF 12", and taking them there would cut the word ("RENT FL"). A mask such as
  // "XXXXXX" is no word and counts wherever it stands.
  const bool mask = phrase.find_first_not_of(u'X') == std::u16string_view::npos;
  const bool letterFirst = !mask && IsAsciiLetter(QChar(phrase.front()));
  qsizetype found = -1;
  for (qsizetype from = 0; from < qsizetype(text.size());) {
    const qsizetype hit = FindAsciiUpper(QStringView(text).mid(from), QStringView(phrase));
    if (hit < 0) break;
    const qsizetype at = from + hit;
    if (!letterFirst || at == 0 || !QChar(text[std::size_t(at - 1)]).isLetter()) {
      found = at;
      break;
    }
    from = at + 1;
  }
  if (found < 0) return false;
  const std::size_t at = std::size_t(found);
  const std::size_t first = at + phrase.size();
  const std::size_t n = text.size();
  std::size_t i = first;
  while (i < n) {
    const QChar c = text[i];
    const bool hasPrev = i > 0;
    const bool hasNext = i + 1 < n;
    const QChar p = hasPrev ? QChar(text[i - 1]) : QChar();
    const QChar nx = hasNext ? QChar(text[i + 1]) : QChar();
    const bool notFirst = i != first;
    if (c == u' ' || c == u'#' || c == u',' || c == u'-' || c == u'.' || c == u'/' || c == u':' ||
        IsAsciiDigit(c)) {
      ++i;
    } else if ((c == u'A' || c == u'P' || c == u'a' || c == u'p') && notFirst && hasPrev && p != u' ' &&
               hasNext && nx == u' ') {
      ++i;  // the A or P of a time such as 10:30P
    } else if (IsAsciiLetter(c) && notFirst && p == u' ' && hasNext && IsAsciiDigit(nx)) {
      ++i;  // the letter of a reference such as S123456
    } else {
      break;
    }
  }
  if (i == first) return false;
  if (StartsWithAsciiUpper(QStringView(text).mid(qsizetype(i)), u"AT ")) i += 3;
  text.replace(at, i - at, 1, u' ');
  return true;
}

// Removes every case-ignoring occurrence of word that stands as a word of its own: an end of
// the word that is a letter must not touch another letter, so "DEBIT" leaves the Italian
// "Addebito" and "DEBITO" alone. Digits and punctuation end a word ("CARD1234"), and an end
// that is no letter (" COMPLETED", "*") needs nothing. A mask such as "XXXX" is no word: it
// goes wherever it stands, also inside a longer run of X. The result goes to out; true
// when something was removed.
bool RemoveWholeWord(std::u16string_view s, std::u16string_view word, bool mask, std::u16string& out) {
  const bool letterFirst = !mask && QChar(word.front()).isLetter();
  const bool letterLast = !mask && QChar(word.back()).isLetter();
  out.clear();
  std::size_t from = 0, kept = 0;
  for (;;) {
    const qsizetype found = FindAnsiUpper(s, word, from);
    if (found < 0) break;
    const std::size_t at = std::size_t(found);
    const std::size_t end = at + word.size();
    const bool startOk = !letterFirst || at == 0 || !QChar(s[at - 1]).isLetter();
    const bool endOk = !letterLast || end >= s.size() || !QChar(s[end]).isLetter();
    if (startOk && endOk) {
      out.append(s.substr(kept, at - kept));
      kept = from = end;
    } else {
      from = at + 1;
    }
  }
  if (kept == 0) return false;
  out.append(s.substr(kept));
  return true;
}

// The removed words upper-cased, as the search compares them.
const std::vector<std::u16string>& UpperRemovedWords() {
  static const std::vector<std::u16string> words = [] {
    std::vector<std::u16string> list;
    for (const char16_t* word : kRemovedWords) {
      std::u16string upper(word);
      for (char16_t& c : upper) c = AsciiUpperUnit(c);
      list.push_back(std::move(upper));
    }
    return list;
  }();
  return words;
}

// Removes the words of kRemovedWords from text in their order, each only where a plain
// search would find it: one scan tells which the text holds, and the text is scanned
// again only after a removal changed it, since a removal may join the parts of a later word.
// present holds at least the phrases of the clean-up that text holds. True when a word went;
// before then holds the text as it came, which is kept only then.
bool RemoveWords(std::u16string& text, std::u16string& next, std::u16string& before,
                 TPhraseScanner::TFound& present) {
  const std::vector<std::u16string>& words = UpperRemovedWords();
  bool removed = false;
  for (std::size_t i = present._Find_next(kRemovedBase - 1); i < kAllPhrases; i = present._Find_next(i)) {
    const std::size_t w = i - kRemovedBase;
    const bool mask = words[w] == u"XXXX";
    if (!RemoveWholeWord(text, words[w], mask, next)) continue;
    // Removing "PURCHASE" only ever shortens the text; "PURCHASES" is looked for only then.
    if (w == kPurchaseWord &&
        TMatchHelper::Match(QString::fromUtf16(text.data(), qsizetype(text.size())), QStringLiteral("PURCHASES")))
      continue;
    if (!removed) {
      before.swap(text);
      removed = true;
    }
    text.swap(next);
    present = CleanUpPhrasesIn(QStringView(text));
  }
  return removed;
}

// Trims units up to the blank from both ends, as Trim does.
void TrimIn(std::u16string& text) {
  std::size_t lo = 0, hi = text.size();
  while (lo < hi && text[lo] <= u' ') ++lo;
  while (hi > lo && text[hi - 1] <= u' ') --hi;
  if (hi < text.size()) text.resize(hi);
  if (lo > 0) text.erase(0, lo);
}

// The last steps of a payee name, in one pass over one buffer:
// - words after the first (up to a blank or comma) whose digits, "-" and "/" span three or
//   more units, letters between them counted, go whole: store numbers, dates and references
//   ("123", "12/15", "R1001"). Words of shorter runs stay whole, at the end of the text too:
//   "7-ELEVEN", "Relais A6", "Café 21";
// - commas become blanks and runs of blanks one blank as the units are kept: neither
//   trimming nor taking "-" from the ends changes a pair of blanks inside the text, so
//   doing it first gives what doing it after them gives;
// - then leading "-" go, and one trailing "-", with the text trimmed around each step.
QString RemoveNumberRunsAndTidy(QStringView s) {
  const qsizetype n = s.size();
  const char16_t* in = s.utf16();
  thread_local std::u16string buffer;
  buffer.resize(std::size_t(n));
  char16_t* const out = buffer.data();
  qsizetype w = 0;
  const auto keep = [&](char16_t c) {
    if (c == u',') c = u' ';
    if (c != u' ' || w == 0 || out[w - 1] != u' ') out[w++] = c;
  };
  const auto put = [&](qsizetype from, qsizetype count) {
    for (qsizetype k = from; k < from + count; ++k) keep(in[k]);
  };
  const auto marked = [](char16_t c) { return c == u'-' || c == u'/' || (c >= u'0' && c <= u'9'); };
  qsizetype i = 0;
  while (i < n && in[i] != u' ' && in[i] != u',') ++i;
  if (i >= n) {
    put(0, n);
  } else {
    put(0, i + 1);  // the first word and its anchor stay
    for (++i; i <= n;) {
      // One word up to the next blank or comma: it goes whole where its marked units span
      // three or more, and stays whole otherwise, so a code or number of the name ("A6",
      // "Café 21", "7-ELEVEN") keeps its digits and an id ("R1001") leaves no letter behind.
      qsizetype j = i, runFirst = -1, runLast = -1;
      for (; j < n && in[j] != u' ' && in[j] != u','; ++j)
        if (marked(in[j])) {
          if (runFirst < 0) runFirst = j;
          runLast = j;
        }
      if (runFirst < 0 || runLast - runFirst + 1 < 3) put(i, j - i);
      if (j < n) keep(in[j]);
      i = j + 1;
    }
  }
  qsizetype lo = 0, hi = w;
  const auto trim = [&] {
    while (lo < hi && out[lo] <= u' ') ++lo;
    while (hi > lo && out[hi - 1] <= u' ') --hi;
  };
  trim();
  while (lo < hi && out[lo] == u'-') ++lo;
  trim();
  if (hi > lo && out[hi - 1] == u'-') --hi;
  trim();
  return QString(reinterpret_cast<const QChar*>(out + lo), hi - lo);
}

}  // namespace

std::span<const char16_t* const> PaymentPhrases() { return kPaymentPhrases; }
std::span<const char16_t* const> LeadingPhrases() { return kLeadingPhrases; }
std::span<const char16_t* const> RemovedWords() { return {kRemovedWords, kFirstRemovedWords}; }
void SetCleanUpScannerAfter(std::size_t texts) {
  gCleanUpTexts.store(0, std::memory_order_relaxed);
  gCleanUpScannerAfter.store(texts, std::memory_order_relaxed);
}

bool MayNeedPunctuationChange(QStringView s) {
  const char16_t* u = s.utf16();
  const qsizetype n = s.size();
  if (n < 8) {
    for (qsizetype i = 0; i < n; ++i)
      if (u[i] == u'&' || u[i] >= 0x00B7) return true;
    return false;
  }
  constexpr TUnits8 kAmpersand = EightOf(u'&');
  constexpr TUnits8 kBelowMiddleDot = EightOf(0xB6);
  return AnyEightMatch(u, n, [&](TUnits8 v) { return TUnits8(v == kAmpersand) | TUnits8(v > kBelowMiddleDot); });
}

QString NormalizePunctuation(const QString& s) {
  // Each pattern starts with one of these units; most statement texts hold none of them.
  const auto special = [](char16_t u) {
    if (u > u'&' && u < 0x00B7) return false;  // most units of a text
    return u == u'&' || u == 0x00B7 || u == 0x2022 || u == 0x2018;
  };
  if (!MayNeedPunctuationChange(s)) return s;
  const std::u16string_view units = Units(s);
  if (std::none_of(units.begin(), units.end(), special)) return s;
  const unsigned all = rfReplaceAll | rfIgnoreCase;
  QString t = StringReplace(s, QStringLiteral("\u00B7"), QStringLiteral("-"), all);
  t = StringReplace(t, QStringLiteral(" &amp; "), QStringLiteral(" and "), all);
  t = StringReplace(t, QStringLiteral("&amp;"), QStringLiteral("and"), all);
  t = StringReplace(t, QStringLiteral("\u2022"), QStringLiteral("-"), all);
  t = StringReplace(t, QStringLiteral("\u2018"), QStringLiteral("'"), all);
  return t;
}

QString ApplyReplacementRules(const QString& s, const QStringList& rules, const QString& defaultText,
                              bool wholeValue) {
  // Most statements are converted without any rule: no need to upper-case every text.
  if (rules.isEmpty()) return defaultText;
  const QString upper = AnsiUpperCase(s);
  for (const QString& rule : rules) {
    const qsizetype eq = rule.indexOf(u'=');
    if (eq < 0) continue;
    QString key = Trim(AnsiUpperCase(rule.left(eq)));
    const QString value = rule.mid(eq + 1);
    if (key.isEmpty() || value.isEmpty()) continue;
    const bool starStart = key.startsWith(u'*');
    if (starStart) key.remove(0, 1);
    const bool starEnd = key.endsWith(u'*');
    if (starEnd) key.chop(1);
    if (key.isEmpty()) return value;
    const qsizetype at = upper.indexOf(key);
    if (at < 0) continue;
    if (starStart && starEnd) return value;
    // The match is found in the text; the kept part is cut from the default text.
    if (starStart) return value + defaultText.mid(at + key.size());
    if (starEnd) return defaultText.left(at) + value;
    if (wholeValue) return value;
    return StringReplace(s, key, value, rfIgnoreCase);
  }
  return defaultText;
}

QString StripDigitsAndSeparators(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (!IsAsciiDigit(c) && c != u'-' && c != u'/' && c != u',' && c != u'.' && c != u' ') out += c;
  return out;
}

namespace {

// The payment phrases and dates go; present ends as at least the phrases of the clean-up
// that the result holds. The phrases are removed in their order, each only when the text
// holds it, and the text is scanned again after a change, since a removal may join the
// parts of a later phrase. Cutting the text at its ends makes no new phrase.
QString StripPaymentPhrases(const QString& s, TPhraseScanner::TFound& present, bool trailingDate = true) {
  QString t = s;
  present = CleanUpPhrasesIn(t);
  for (std::size_t i = present._Find_first(); i < kLeadingBase; i = present._Find_next(i)) {
    const qsizetype before = t.size();
    t = RemoveAllText(t, LiteralText(kPaymentPhrases[i]));
    if (t.size() != before) present = CleanUpPhrasesIn(t);
  }
  if (present.test(kHashPhrase) && t.contains(u'#')) {
    t.replace(u'#', u' ');
    present = CleanUpPhrasesIn(t);
  }
  // The rest only cuts the text: it is worked out on a view and copied once.
  QStringView v = TrimmedView(t);
  // A date in front of the description ("12/15/2019 COFFEE SHOP").
  qsizetype sp = 0;
  while (sp < v.size() && v[sp] != u' ') ++sp;
  if (sp < v.size() && sp > 7 && TDateHelper::IsDate(v.left(sp).toString())) v = v.mid(sp + 1);
  // A date of ten characters behind it ("SHOP 12/15/2019").
  if (trailingDate && v.size() >= 12 && v[v.size() - 11] == u' ' &&
      TDateHelper::IsDate(v.right(10).toString()))
    v.chop(11);
  v = TrimmedView(v);
  return v.size() == t.size() ? t : v.toString();
}

}  // namespace

namespace paymentids {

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
    // Each word is read where the program's text holds it: the list is made at the first
    // payee of every start-up, and a block of the heap for each word cost more than the row.
    std::vector<TIdKeyword> out;
    out.reserve(std::size(list));
    for (const auto& k : list) {
      const std::u16string_view text(k.Text);
      QStringList words;
      for (std::size_t from = 0; from < text.size();) {
        std::size_t to = text.find(u' ', from);
        if (to == std::u16string_view::npos) to = text.size();
        if (to > from)
          words.append(QString::fromRawData(reinterpret_cast<const QChar*>(text.data() + from), qsizetype(to - from)));
        from = to + 1;
      }
      out.push_back({std::move(words), k.Kind});
    }
    return out;
  }();
  return keywords;
}

}  // namespace paymentids

using namespace paymentids;

namespace {

bool IsAsciiText(QStringView t) {
  return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Whether t upper-cased as QString::toUpper does it is the upper-case word. ASCII is compared
// unit by unit where it stands; other letters may change the length as they are upper-cased
// ("ß" becomes "SS") or become ASCII ("ı" becomes "I"), so such a text is upper-cased whole.
bool UpperIs(QStringView t, bool ascii, QStringView word) {
  if (!ascii) return t.toString().toUpper() == word;
  if (t.size() != word.size()) return false;
  for (qsizetype i = 0; i < t.size(); ++i)
    if (AsciiUpperUnit(t[i].unicode()) != word[i].unicode()) return false;
  return true;
}

// The first words of the naming words, for a quick look at each word of a text. An ASCII
// word upper-cases into ASCII only: the ASCII first words are kept by length, with the
// first letters of each length as bits for the first look. A word of other letters is
// upper-cased and looked up among all of them.
struct TIdKeywordStarts {
  static constexpr qsizetype kLongest = 63;
  std::array<std::uint32_t, kLongest + 1> Letters{};
  std::array<std::vector<QString>, kLongest + 1> Ascii;
  QSet<QString> All;
};
const TIdKeywordStarts& IdKeywordStarts() {
  static const TIdKeywordStarts starts = [] {
    TIdKeywordStarts out;
    for (const TIdKeyword& key : IdKeywords()) {
      const QString& first = key.Words.front();
      out.All.insert(first);
      if (!IsAsciiText(first) || first.size() > TIdKeywordStarts::kLongest) continue;
      Q_ASSERT(IsUpperAsciiLetter(first.front()));
      out.Letters[std::size_t(first.size())] |= 1u << (first.front().unicode() - u'A');
      std::vector<QString>& sameLength = out.Ascii[std::size_t(first.size())];
      if (std::find(sameLength.begin(), sameLength.end(), first) == sameLength.end()) sameLength.push_back(first);
    }
    return out;
  }();
  return starts;
}

// Whether t upper-cases into the first word of a naming word.
bool IsIdKeywordStart(QStringView t, bool ascii) {
  const TIdKeywordStarts& starts = IdKeywordStarts();
  if (!ascii) return starts.All.contains(t.toString().toUpper());
  if (t.isEmpty() || t.size() > TIdKeywordStarts::kLongest) return false;
  const char16_t first = AsciiUpperUnit(t.front().unicode());
  if (first < u'A' || first > u'Z' || !((starts.Letters[std::size_t(t.size())] >> (first - u'A')) & 1u))
    return false;
  const std::vector<QString>& sameLength = starts.Ascii[std::size_t(t.size())];
  return std::any_of(sameLength.begin(), sameLength.end(),
                     [&](const QString& word) { return UpperIs(t, true, word); });
}

// A word of the text: where it starts and ends, and its letters without the marks that close
// it ("DE89…00," "Ref.:").
struct TIdText {
  qsizetype From = 0, To = 0;
  QStringView Core;     // without a closing ",", ";"
  QStringView Bare;     // the core without closing "." and ":"
  QString Upper;        // the bare word upper-cased, kept only for a word of letters beyond ASCII
  qsizetype Joint = 0;  // the first "+", ":" or "." after the first unit, 0 for none
  bool Named = false;   // a word of letters or a short one: it may name an id or stand between them
  bool Ascii = true;    // the word is ASCII
  bool Masked = false;  // the word holds a card mask
  bool Closed = false;  // a "," or ";" closed it
  bool Marks = false;   // nothing but closing marks (":")
  bool Removed = false;
};

// The word that starts at from, up to the next blank or the end of s.
TIdText IdTextAt(QStringView s, qsizetype from) {
  TIdText w;
  w.From = from;
  const qsizetype n = s.size();
  qsizetype j = from;
  char16_t above = 0;
  for (; j < n; ++j) {
    const char16_t c = s[j].unicode();
    if (c == u' ') break;
    above |= c;
    if (c == u'+' || c == u':' || c == u'.') {
      if (w.Joint == 0 && j > from) w.Joint = j - from;
    } else if (IsCardMask(QChar(c))) {
      w.Masked = true;
    }
  }
  w.To = j;
  w.Ascii = above < 0x80;
  QStringView core = s.mid(from, j - from);
  while (!core.isEmpty() && (core.back() == u',' || core.back() == u';')) {
    core.chop(1);
    w.Closed = true;
  }
  QStringView bare = core;
  while (!bare.isEmpty() && (bare.back() == u'.' || bare.back() == u':')) bare.chop(1);
  w.Core = core;
  w.Bare = bare;
  w.Marks = bare.isEmpty();
  // Only a word of letters may name an id, and only a short one stands between them.
  w.Named = !bare.isEmpty() && (bare.front().isLetter() || bare.size() <= 2);
  return w;
}

// The id core of a word: without a closing "." (an id ends no sentence).
QStringView IdCore(const TIdText& w) {
  QStringView c = w.Core;
  while (!c.isEmpty() && c.back() == u'.') c.chop(1);
  return c;
}

// The naming word glued to the front of an id ("EREF+123", "Ref.:00458712"): the units
// before the first joint, where an id follows it; empty for none.
QStringView GluedHead(const TIdText& w, QStringView id) {
  if (w.Joint == 0 || w.Joint + 1 >= id.size() || !id.front().isLetter()) return {};
  return id.first(w.Joint);
}

bool KeywordWordIs(const TIdText& w, QStringView word) {
  if (!w.Named) return false;
  return w.Ascii ? UpperIs(w.Bare, true, word) : w.Upper == word;
}

// The words between a naming word and its id: a number sign or abbreviation, a colon.
bool IsNumberSign(const TIdText& w) {
  static constexpr const char16_t* kSigns[] = {u"NO", u"NR", u"N°", u"Nº", u"№", u"#", u"-", u"NUMBER",
                                               u"NUMMER", u"NUM"};
  return std::any_of(std::begin(kSigns), std::end(kSigns),
                     [&](const char16_t* sign) { return KeywordWordIs(w, QStringView(sign)); });
}

// Which units of the quick look s holds anywhere: letters beyond ASCII, the marks that join
// a naming word to its id ("+", ":", "."), card masks. Most texts hold none of some of them,
// and their words then need no look for them.
enum : unsigned { kIdTextWide = 1, kIdTextJoint = 2, kIdTextMask = 4 };
unsigned IdTextUnits(const char16_t* u, qsizetype n) {
  const auto joint = [](char16_t c) { return c == u'+' || c == u':' || c == u'.'; };
  const auto mask = [](char16_t c) { return c == u'X' || c == u'x' || c == u'*' || c == 0x2022; };
  if (n < 8) {
    unsigned units = 0;
    for (qsizetype i = 0; i < n; ++i) {
      if (u[i] >= 0x80) units |= kIdTextWide;
      if (joint(u[i])) units |= kIdTextJoint;
      if (mask(u[i])) units |= kIdTextMask;
    }
    return units;
  }
  constexpr TUnits8 kAscii = EightOf(0x7F), kPlus = EightOf(u'+'), kColon = EightOf(u':'), kDot = EightOf(u'.'),
                    kX = EightOf(u'X'), kSmallX = EightOf(u'x'), kStar = EightOf(u'*'), kBullet = EightOf(0x2022);
  TUnits8 wide = {}, joints = {}, masks = {};
  for (qsizetype i = 0;; i += 8) {
    if (i > n - 8) i = n - 8;
    const TUnits8 v = LoadEight(u + i);
    wide |= TUnits8(v > kAscii);
    joints |= TUnits8(v == kPlus) | TUnits8(v == kColon) | TUnits8(v == kDot);
    masks |= TUnits8(v == kX) | TUnits8(v == kSmallX) | TUnits8(v == kStar) | TUnits8(v == kBullet);
    if (i == n - 8) break;
  }
  return (AnyLaneSet(wide) ? kIdTextWide : 0u) | (AnyLaneSet(joints) ? kIdTextJoint : 0u) |
         (AnyLaneSet(masks) ? kIdTextMask : 0u);
}

// Whether the next word from i on is four digits, closed by nothing but the marks an id
// word loses (",", ";", "."): the first group of a Polish account number after its check
// digits.
bool FourDigitWordAt(const char16_t* u, qsizetype n, qsizetype i) {
  while (i < n && u[i] == u' ') ++i;
  qsizetype end = i;
  while (end < n && u[end] != u' ') ++end;
  while (end > i && (u[end - 1] == u',' || u[end - 1] == u';')) --end;
  while (end > i && u[end - 1] == u'.') --end;
  return end - i == 4 && std::all_of(u + i, u + end, [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// The signs of the ids RemovePaymentIds takes that s holds. Each id needs a word that names
// it, or a naming word glued to it (a named sign); an id without its word needs a word that
// starts as an IBAN or a creditor id does (two capitals, two digits), a word of two digits
// before one of four (the check digits and first group of a Polish account number) or one
// of digits and card masks with a mask
// (a bare sign). Most descriptions hold neither: their words are looked at where they stand,
// in one pass. With namedOnly, bare signs are not looked for.
enum : unsigned { kBareIdSign = 1, kNamedIdSign = 2 };
unsigned PaymentIdSigns(QStringView s, bool namedOnly) {
  const char16_t* u = s.utf16();
  const qsizetype n = s.size();
  const TIdKeywordStarts& starts = IdKeywordStarts();
  const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  const unsigned units = IdTextUnits(u, n);
  unsigned signs = 0;
  for (qsizetype i = 0;;) {
    while (i < n && u[i] == u' ') ++i;
    if (i >= n) return signs;
    const qsizetype from = i;
    while (i < n && u[i] != u' ') ++i;
    const auto holds = [&](auto test) { return std::any_of(u + from, u + i, test); };
    const bool ascii = !(units & kIdTextWide) || !holds([](char16_t c) { return c >= 0x80; });
    qsizetype joint = 0;
    if (units & kIdTextJoint)
      for (qsizetype k = from + 1; k < i; ++k)
        if (u[k] == u'+' || u[k] == u':' || u[k] == u'.') {
          joint = k - from;
          break;
        }
    const bool masked = (units & kIdTextMask) && holds([](char16_t c) { return IsCardMask(QChar(c)); });
    qsizetype coreEnd = i, bareEnd = i, idEnd = i;
    if (const char16_t last = u[i - 1]; last == u',' || last == u';' || last == u'.' || last == u':') {
      while (coreEnd > from && (u[coreEnd - 1] == u',' || u[coreEnd - 1] == u';')) --coreEnd;
      bareEnd = idEnd = coreEnd;
      while (bareEnd > from && (u[bareEnd - 1] == u'.' || u[bareEnd - 1] == u':')) --bareEnd;
      while (idEnd > from && u[idEnd - 1] == u'.') --idEnd;
    }
    const qsizetype bare = bareEnd - from, id = idEnd - from;
    const bool letterFirst = QChar(u[from]).isLetter();
    // A word that may name an id; an ASCII one first by its length and first letter.
    if (bare > 0 && (letterFirst || bare <= 2)) {
      if (!ascii) {
        if (IsIdKeywordStart(QStringView(u + from, bare), false)) return signs | kNamedIdSign;
      } else if (bare <= TIdKeywordStarts::kLongest) {
        const char16_t first = AsciiUpperUnit(u[from]);
        if (first >= u'A' && first <= u'Z' && ((starts.Letters[std::size_t(bare)] >> (first - u'A')) & 1u) &&
            IsIdKeywordStart(QStringView(u + from, bare), true))
          return signs | kNamedIdSign;
      }
    }
    if (joint != 0 && joint + 1 < id && letterFirst) {
      const QStringView head(u + from, joint);
      if (IsIdKeywordStart(head, ascii || IsAsciiText(head))) return signs | kNamedIdSign;
    }
    if (namedOnly || signs != 0) continue;
    if (id >= 4 && IsUpperAsciiLetter(QChar(u[from])) && IsUpperAsciiLetter(QChar(u[from + 1])) &&
        digit(u[from + 2]) && digit(u[from + 3]))
      signs = kBareIdSign;
    else if (id == 2 && digit(u[from]) && digit(u[from + 1]) && FourDigitWordAt(u, n, i))
      signs = kBareIdSign;
    else if (masked && coreEnd - from >= 4 &&
             std::all_of(u + from, u + coreEnd, [&](char16_t c) { return digit(c) || IsCardMask(QChar(c)); }))
      signs = kBareIdSign;
  }
}

// The ids of s as RemovePaymentIds describes them, signs those PaymentIdSigns found in it;
// true, with the rest of the text in out, when one went.
bool RemovePaymentIdsFrom(QStringView s, bool namedOnly, unsigned signs, QString& out) {
  if (!(signs & (namedOnly ? kNamedIdSign : kNamedIdSign | kBareIdSign))) return false;
  // Every id but a bank code holds a digit, and a bank code stands after its word.
  if (std::none_of(s.begin(), s.end(), IsAsciiDigit) && FindAsciiUpper(s, u"BIC") < 0 &&
      FindAsciiUpper(s, u"SWIFT") < 0)
    return false;
  thread_local std::vector<TIdText> words;
  words.clear();
  for (qsizetype i = 0, n = s.size(); i < n;) {
    if (s[i] == u' ') {
      ++i;
      continue;
    }
    TIdText w = IdTextAt(s, i);
    if (w.Named && !w.Ascii) w.Upper = w.Bare.toString().toUpper();
    i = w.To;
    words.push_back(std::move(w));
  }
  const std::size_t count = words.size();
  const auto idCore = [&](std::size_t k) { return IdCore(words[k]); };
  // An IBAN from word k on, whole or in groups of four: how many words it takes, 0 for none.
  auto ibanAt = [&](std::size_t k) -> std::size_t {
    const QStringView first = idCore(k);
    if (IsIban(first)) return 1;
    if (first.size() != 4) return 0;
    char16_t joined[40];
    qsizetype length = 4;
    std::copy(first.utf16(), first.utf16() + 4, joined);
    std::size_t best = 0;
    for (std::size_t e = k + 1; e < count && length < 34; ++e) {
      if (words[e - 1].Closed) break;
      const QStringView group = idCore(e);
      if (group.isEmpty() || group.size() > 4 || !std::all_of(group.begin(), group.end(), IsUpperAlnum)) break;
      std::copy(group.utf16(), group.utf16() + group.size(), joined + length);
      length += group.size();
      if (IsIban(QStringView(joined, length))) best = e - k + 1;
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
    const TIdText& w = words[k];
    if (!w.Named || !(w.Ascii ? IsIdKeywordStart(w.Bare, true) : IdKeywordStarts().All.contains(w.Upper))) return 0;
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
    const QStringView head = GluedHead(words[k], w);
    if (head.isEmpty()) return false;
    qsizetype q = head.size();
    while (q < w.size() && (w[q] == u'+' || w[q] == u':' || w[q] == u'.')) ++q;
    const QStringView id = w.mid(q);
    const bool ascii = IsAsciiText(head);
    const QString upper = ascii ? QString() : head.toString().toUpper();
    for (const TIdKeyword& key : IdKeywords()) {
      if (key.Words.size() != 1 || !(ascii ? UpperIs(head, true, key.Words.front()) : key.Words.front() == upper))
        continue;
      if (key.Kind == TIdWord::Account) return IsIban(id);
      if (key.Kind == TIdWord::Bank) return IsBic(id);
      return IsIdWord(id);
    }
    return false;
  };
  bool any = false;
  for (std::size_t k = 0; k < count;) {
    TIdWord kind = TIdWord::Id;
    std::size_t take = 0;
    if (const std::size_t key = keywordAt(k, kind); key > 0 && !words[k + key - 1].Closed) {
      std::size_t at = k + key;
      while (at < count && at < k + key + 2 && (words[at].Marks || IsNumberSign(words[at])) && !words[at].Closed &&
             words[at].Core.size() <= 6)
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
    for (std::size_t m = k; m < k + take; ++m) words[m].Removed = true;
    any = true;
    k += take;
  }
  if (!any) return false;
  out.clear();
  out.reserve(s.size());
  for (const TIdText& w : words) {
    if (w.Removed) continue;
    if (!out.isEmpty()) out += u' ';
    out += s.mid(w.From, w.To - w.From);
  }
  return true;
}

}  // namespace

QString RemovePaymentIds(const QString& s, bool namedOnly) {
  QString out;
  return RemovePaymentIdsFrom(s, namedOnly, PaymentIdSigns(s, namedOnly), out) ? out : s;
}

QString StripPaymentPhrases(const QString& s) {
  TPhraseScanner::TFound present;
  return StripPaymentPhrases(s, present);
}

QString StripPaymentPhrasesKeepingTrailingDate(const QString& s) {
  TPhraseScanner::TFound present;
  return StripPaymentPhrases(s, present, false);
}

QString CleanPayee(const QString& s) {
  TPhraseScanner::TFound present;
  QString stripped = StripPaymentPhrases(NormalizePunctuation(s), present);
  if (stripped.isEmpty()) return s;
  // An id after the word that names it goes before the card-network phrases, some of which
  // ("REF") would take the id and leave its word ("MANDATE REF 88-1234").
  // One look tells whether the text holds the signs of any id: a text of none that the
  // card-network phrases leave as it is needs no second look.
  const unsigned signs = PaymentIdSigns(stripped, false);
  QString named;
  if (RemovePaymentIdsFrom(stripped, true, signs, named) && !named.isEmpty()) {
    stripped = std::move(named);
    present = CleanUpPhrasesIn(stripped);
  }
  const QStringView firstFallback = StartsWithAsciiUpper(s, u"LOAN PAYMENT NO") ? QStringView(s) : stripped;
  TCleanBuffers& b = CleanBuffers();
  std::u16string& text = b.Text;
  text.assign(Units(stripped));

  for (std::size_t i = present._Find_next(kLeadingBase - 1); i < kRemovedBase; i = present._Find_next(i))
    if (RemoveLeadingPhrase(text, kLeadingPhrases[i - kLeadingBase])) present = CleanUpPhrasesIn(QStringView(text));
  TrimIn(text);
  if (text.empty()) {
    text.assign(Units(firstFallback));
    present = CleanUpPhrasesIn(QStringView(text));
  }
  // Account numbers and ids are no part of the name; a text of nothing else stays as it is.
  const bool unchanged = signs == 0 && QStringView(text) == QStringView(stripped);
  if (!unchanged && RemovePaymentIdsFrom(QStringView(text), false, PaymentIdSigns(QStringView(text), false), named) &&
      !named.isEmpty()) {
    text.assign(Units(named));
    present = CleanUpPhrasesIn(QStringView(text));
  }

  // A text the words leave blank falls back to what it was before them; a text that kept
  // all its words is trimmed unless that would leave nothing, which is the same.
  if (RemoveWords(text, b.Next, b.Fallback, present)) {
    TrimIn(text);
    if (text.empty()) text.swap(b.Fallback);
  } else if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c > u' '; })) {
    TrimIn(text);
  }

  // The number runs and the tidying write a buffer of their own: text stays what the name
  // falls back to when they leave nothing.
  std::u16string_view rest = text;
  if (rest.starts_with(u"AT ")) rest.remove_prefix(3);
  if (rest.starts_with(u',')) rest.remove_prefix(1);
  const QString result = RemoveNumberRunsAndTidy(QStringView(rest));
  return result.isEmpty() ? QString::fromUtf16(text.data(), qsizetype(text.size())) : result;
}

QString StripSpecialCharacters(const QString& s) {
  // A text holding none of the removed units and no blank (a check number) is only trimmed.
  bool plain = true;
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    if (u == u' ' || u == u'*' || u == u'^' || u == u'<' || u == u'>' || u == u'|' || u == 0x2022) {
      plain = false;
      break;
    }
  }
  if (plain) return Trim(s);
  QString t = Trim(s);
  t.remove(u'*');
  t = RemoveAllText(t, QStringLiteral(" T"));
  for (QChar c : {QChar(u'^'), QChar(u'<'), QChar(u'>'), QChar(u'|'), QChar(0x2022)}) t.remove(c);
  return Trim(t);
}

namespace {

// The words and marks around a check number ("NUMBER", "NBR", "NUM", "NO", ".", ",", "#",
// ":", "-", "/"), each replaced by a blank in that order of priority, in one pass over the
// upper-cased text. No two of them overlap except "NUM" at the start of "NUMBER", and a
// blank starts none of them, so the pass replaces what replacing each in turn would.
QString BlankCheckNoise(const QString& t) {
  const qsizetype n = t.size();
  const char16_t* in = reinterpret_cast<const char16_t*>(t.constData());
  const auto at = [&](qsizetype i, std::u16string_view word) {
    return i + qsizetype(word.size()) <= n && std::u16string_view(in + i, word.size()) == word;
  };
  QString out(n, Qt::Uninitialized);
  char16_t* w = reinterpret_cast<char16_t*>(out.data());
  qsizetype k = 0;
  for (qsizetype i = 0; i < n;) {
    const char16_t c = in[i];
    if (c == u'N') {
      qsizetype skip = 0;
      if (at(i, u"NUMBER"))
        skip = 6;
      else if (at(i, u"NBR") || at(i, u"NUM"))
        skip = 3;
      else if (at(i, u"NO"))
        skip = 2;
      if (skip != 0) {
        w[k++] = u' ';
        i += skip;
        continue;
      }
    } else if (c == u'.' || c == u',' || c == u'#' || c == u':' || c == u'-' || c == u'/') {
      w[k++] = u' ';
      ++i;
      continue;
    }
    w[k++] = c;
    ++i;
  }
  out.truncate(k);
  return out;
}

}  // namespace

QString ExtractCheckNumber(const QString& s) {
  QString t = UpperCase(s);
  // "PAYMENT FOR CHECK ..." pays for checks rather than being one.
  if (t.contains(QStringLiteral(" FOR CHE"))) return QString();
  t = BlankCheckNoise(t);
  const int length = int(t.size());
  QString result;
  for (const char16_t* keywordText : kCheckKeywords) {
    const QString keyword = LiteralText(keywordText);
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
  return StripSpecialCharacters(result);
}
