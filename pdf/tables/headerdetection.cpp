// Header detection: finding the line of column titles that starts a statement table and
// giving its titles the forms the column matching expects.
#include <algorithm>
#include <cstdlib>

#include <QRegularExpression>

#include "pdf/page/applog.h"
#include "pdf/page/phraselists.h"
#include "pdf/tables/pdfstatementparser.h"
#include "pdf/tables/tablelists.h"
#include "pdf/tables/titlelines.h"
#include "platform/textutil.h"
#include "statement/text/amounthelper.h"
#include "statement/text/columnmatches.h"
#include "statement/text/datehelper.h"
#include "statement/text/matchhelper.h"
#include "statement/text/titlewords.h"

namespace {

// Titles of 46 characters or more are running text, not column titles.
constexpr int kMaxTitleLength = 46;
// Header starts longer than this are sentences.
constexpr int kMaxHeaderStartLength = 30;

TTextElement* At(const TPage* page, int k) {
  return k >= 0 && k < static_cast<int>(page->Texts.size()) ? page->Texts[static_cast<size_t>(k)].get()
                                                            : nullptr;
}
int Count(const TPage* page) { return static_cast<int>(page->Texts.size()); }

// The first code unit after the Latin letters with accents (Latin Extended-B ends at U+024F).
constexpr char16_t kFirstNonLatinUnit = 0x250;

QString Written(const TTextElement* e) { return e ? AnsiUpperCase(Trim(e->Value())) : QString(); }
QString BlankFree(const QString& s) { return QString(s).remove(u' '); }
bool Up(const TTextElement* e, const char16_t* word) { return e && Written(e).contains(QStringView(word)); }
bool HasDigit(const QString& s) {
  return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}
bool TitleContains(const TLine& header, const char16_t* word) {
  return std::any_of(header.Texts.begin(), header.Texts.end(),
                     [&](const TTextElement* t) { return Up(t, word); });
}
bool OneOf(const QString& s, std::initializer_list<const char16_t*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char16_t* w) { return s == QStringView(w); });
}
void Log(const QString& s) {
  if (AppLogEnabled()) AppLog(s);
}

// The word a title puts its currency after ("Betrag in EUR", "Kwota w PLN", "Montant en
// EUR", "Belopp i SEK"): part of the currency, not a title of its own ("In" titles money in).
bool CurrencyPreposition(const QString& word) {
  const QString w = Trim(word).toLower();
  return OneOf(w, {u"in", u"en", u"em", u"w", u"i", u"di", u"в", u"у"});
}

// A currency printed with a title ("Debit (USD)", "Gutschrift CHF", "Betrag in EUR") says
// what the column is counted in, not what it holds. Empty when the title ends in no currency
// code.
QString TitleWithoutCurrency(const QString& title) {
  const QString v = Trim(title);
  const qsizetype cut = v.endsWith(u')') ? v.lastIndexOf(u'(') : v.lastIndexOf(u' ') + 1;
  if (cut <= 0 || !IsCurrencyWord(v.mid(cut))) return QString();
  QString bare = Trim(v.left(cut));
  const qsizetype space = bare.lastIndexOf(u' ');
  if (CurrencyPreposition(bare.mid(space + 1))) bare = space > 0 ? Trim(bare.left(space)) : QString();
  return bare;
}

// A title naming both parties of a payment, two titles of the other party joined by a slash
// ("Empfänger / Auftraggeber", "Beneficiario / Ordenante", "Payee/Payer"): the column of the
// other party, as either title alone is.
bool BothPartiesTitle(const QString& title) {
  const QStringList parts = title.split(u'/');
  if (parts.size() != 2) return false;
  return std::all_of(parts.begin(), parts.end(), [](const QString& part) {
    const QString p = Trim(part);
    return !p.isEmpty() && MatchWhole(p, TitleListOfRole(TTitleRole::Payee));
  });
}

// The title the column matching knows for a title of the shared table that the PDF lists
// lack ("Bokført dato", "Cargos", "Ut", "Daily Balance"), by the role the table gives it.
// Empty when the title is known already or is no title of a column role.
QString CanonicalTitle(const QString& title) {
  struct TRoleTitle {
    TTitleRole Role;
    const char16_t* Canonical;
  };
  // Value dates before dates: a title naming both kinds is read as the more particular one.
  static const TRoleTitle kRoles[] = {
      {TTitleRole::ValueDate, u"VALUE DATE"},
      // A booking date keeps its kind: beside another date it is the one a row is posted on.
      {TTitleRole::BookingDate, u"DATE POSTED"},
      {TTitleRole::Date, u"DATE"},
      {TTitleRole::Debit, u"DEBIT"},
      {TTitleRole::Credit, u"CREDIT"},
      {TTitleRole::Amount, u"AMOUNT"},
      {TTitleRole::Balance, u"BALANCE"},
      {TTitleRole::Description, u"DESCRIPTION"},
      {TTitleRole::Payee, u"DESCRIPTION"},
  };
  const QString bare = TitleWithoutCurrency(title);
  const QString& v = bare.isEmpty() ? title : bare;
  if (v.isEmpty() || v.size() >= kMaxTitleLength) return QString();
  if (BothPartiesTitle(v)) return QStringLiteral("DESCRIPTION");
  // The amount in the currency paid keeps its title, which names no amount the row books.
  if (MatchWhole(title, TitleListOfRole(TTitleRole::OriginalAmount))) return QString();
  if (MatchWhole(v, MoreColumnTitles()))
    for (const TRoleTitle& r : kRoles)
      if (MatchWhole(v, TitleListOfRole(r.Role))) return QString::fromUtf16(r.Canonical);
  // A title the lists read already keeps its own words, less its currency.
  return bare.isEmpty() || !MatchWhole(bare, ColumnTitleMatches()) ? QString() : bare;
}

// The role a title of the shared table gives a column, among those a header line is made of.
void WidenTo(TTextElement* e, const TTextElement* other, bool height);

enum class TLineRole { None, Date, Money, Other };

bool SignMarkerTitle(const QString& title);
bool MarkerPairTitle(const QString& title, QString& out, QString& in);

TLineRole RoleOfTitle(const QString& title) {
  const QString bare = TitleWithoutCurrency(title);
  const QString& v = bare.isEmpty() ? title : bare;
  if (v.isEmpty() || v.size() >= kMaxTitleLength || HasDigit(v)) return TLineRole::None;
  // The title of a sign column ("S/H", "DR/CR") is one of the line's titles.
  QString out, in;
  if (SignMarkerTitle(v) || MarkerPairTitle(v, out, in)) return TLineRole::Other;
  for (TTitleRole r : {TTitleRole::Date, TTitleRole::BookingDate, TTitleRole::ValueDate})
    if (MatchWhole(v, TitleListOfRole(r))) return TLineRole::Date;
  // The amount in the currency paid is one title ("Importe divisa"), not a money and a
  // currency title.
  if (MatchWhole(v, TitleListOfRole(TTitleRole::OriginalAmount))) return TLineRole::Money;
  for (TTitleRole r : {TTitleRole::Debit, TTitleRole::Credit, TTitleRole::Amount, TTitleRole::Balance})
    if (MatchWhole(v, TitleListOfRole(r))) return TLineRole::Money;
  // The columns beside the text and the money: a reference or document number and a
  // currency code ("№ документа", "Währung") are titles of the line too.
  for (TTitleRole r : {TTitleRole::Description, TTitleRole::Payee, TTitleRole::Reference, TTitleRole::Currency})
    if (MatchWhole(v, TitleListOfRole(r))) return TLineRole::Other;
  if (BothPartiesTitle(v)) return TLineRole::Other;
  // A date title qualified by what it dates ("Datum der Buchung", "Date of transaction",
  // "Fecha de la operación"): the title word, a word joining the qualifier to it, and the
  // qualifier. It names a date column as the title word alone does.
  static const QStringList joins = {QStringLiteral("DER"), QStringLiteral("DES"),  QStringLiteral("VOM"),
                                    QStringLiteral("OF"),  QStringLiteral("DE"),   QStringLiteral("DU"),
                                    QStringLiteral("DEL"), QStringLiteral("DELLA"), QStringLiteral("DI"),
                                    QStringLiteral("DO"),  QStringLiteral("DA")};
  const QStringList words = v.split(u' ', Qt::SkipEmptyParts);
  // An elided joining word stands glued to the qualifier ("Date d'opération", "Data
  // dell'operazione").
  const QString second = words.size() > 1 ? words[1].toUpper() : QString();
  const bool elided = (second.startsWith(u"D'") || second.startsWith(u"DELL'")) && !second.endsWith(u'\'');
  if (words.size() <= 4 && ((words.size() >= 3 && joins.contains(second)) || (words.size() >= 2 && elided))) {
    for (TTitleRole r : {TTitleRole::Date, TTitleRole::BookingDate, TTitleRole::ValueDate})
      if (MatchWhole(words[0], TitleListOfRole(r))) return TLineRole::Date;
  }
  return TLineRole::None;
}

bool OverlapsHorizontally(const TTextElement& a, const TTextElement& b) {
  return a.Right() >= b.Left && b.Right() >= a.Left;
}

bool OnLineOf(const TTextElement* e, const TTextElement* first) {
  return std::abs(e->Top - first->Top) * 2 < std::max(first->Height, 1);
}

// The line of the element at k reads as prose, a statement's or a bill's name or a sentence
// ("Movimenti della carta di credito per data e importo"), not as titles: four words or more,
// two or more of them naming no column. (The pieces of a text broken at its title words are
// placed by their share of its width, so their gaps say nothing of the line's make-up.)
bool ProseLine(TPage* page, int k) {
  const TTextElement* e = At(page, k);
  if (!e) return false;
  int from = k, to = k + 1;
  while (from > 0 && OnLineOf(At(page, from - 1), e)) --from;
  while (to < Count(page) && OnLineOf(At(page, to), e)) ++to;
  int words = 0, others = 0;
  for (int j = from; j < to; ++j) {
    for (const QString& w : At(page, j)->Value().split(u' ', Qt::SkipEmptyParts)) {
      ++words;
      if (w.size() >= 3 && !HasDigit(w) && RoleOfTitle(w) == TLineRole::None &&
          !MatchWhole(w, ColumnTitleMatches()))
        ++others;
    }
  }
  return words >= 4 && others >= 2;
}

// Pieces of one title set apart by a word space, not by a column gap.
bool PiecesOfOneTitle(const TTextElement* a, const TTextElement* b) {
  return b->Left > a->Right() && b->Left - a->Right() <= std::max(a->Height, 1);
}

// The titles of one line [from, to): renamed when at least three read as titles of the shared
// table, one naming a date and one money, and at least one is a title the PDF's own lists lack;
// any other text on the line keeps the line from being a header.
// Titles of neighbouring columns that the extraction gave as one element ("Belastung
// Gutschrift", "Maksupvm Selite"): split into one element per title when every word belongs to
// a title of the shared table, each given its share of the width.
struct TSplit {
  int Index;
  QString Value;
  int Width;
  int Added;
};

// The words of a text, and where two were printed closer than a word space and came as one
// ("BuchungsdatumUmsatzbeschreibung", "СписаниеЗачисление"), the two: a small letter
// followed by a capital starts a word.
QStringList TitleWords(const QString& value) {
  QStringList words;
  for (const QString& w : value.split(u' ', Qt::SkipEmptyParts)) {
    qsizetype start = 0;
    for (qsizetype i = 1; i < w.size(); ++i)
      if (w[i - 1].isLower() && w[i].isUpper()) {
        words << w.mid(start, i - start);
        start = i;
      }
    words << w.mid(start);
  }
  return words;
}

// A word in small letters that qualifies the title before it ("Описание операции", "Opis
// transakcji"), not a column's title of its own.
bool QualifyingTitleWord(const QString& word) {
  return word.size() >= 4 && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); });
}

std::vector<TSplit> SplitJoinedTitles(TPage* page, int from, int& to) {
  std::vector<TSplit> done;
  for (int k = from; k < to; ++k) {
    TTextElement* e = At(page, k);
    const QString value = e->Value();
    if (RoleOfTitle(value) != TLineRole::None) continue;
    const QStringList words = TitleWords(value);
    if (words.size() < 2) continue;
    QStringList titles;
    qsizetype w = 0;
    while (w < words.size()) {
      qsizetype taken = 0;
      for (qsizetype n = std::min<qsizetype>(3, words.size() - w); n >= 1 && taken == 0; --n)
        if (RoleOfTitle(words.mid(w, n).join(u' ')) != TLineRole::None) taken = n;
      if (taken == 0 && !titles.isEmpty() && QualifyingTitleWord(words[w])) {
        titles.back() += u' ' + words[w];
        ++w;
        continue;
      }
      if (taken == 0) break;
      titles << words.mid(w, taken).join(u' ');
      w += taken;
    }
    if (w < words.size() || titles.size() < 2) continue;
    const int width = e->Width, length = static_cast<int>(value.size()), left = e->Left;
    done.push_back({k, value, width, static_cast<int>(titles.size()) - 1});
    int offset = 0;
    for (qsizetype t = 0; t < titles.size(); ++t) {
      const int share = std::max(width * static_cast<int>(titles[t].size()) / std::max(length, 1), 1);
      if (t == 0) {
        e->SetValue(titles[0]);
        e->Width = share;
      } else {
        InsertPageElement(page, k + static_cast<int>(t), titles[t], e->Top, left + offset, e->Height, share);
        ++to;
      }
      offset += width * static_cast<int>(titles[t].size() + 1) / std::max(length, 1);
    }
    k += static_cast<int>(titles.size()) - 1;
  }
  return done;
}

// Puts back what SplitJoinedTitles took apart, last first.
void UndoSplits(TPage* page, const std::vector<TSplit>& splits, int& to) {
  for (auto s = splits.rbegin(); s != splits.rend(); ++s) {
    for (int n = 0; n < s->Added; ++n) {
      ReleasePageElement(page, s->Index + 1);
      --to;
    }
    At(page, s->Index)->SetValue(s->Value);
    At(page, s->Index)->Width = s->Width;
  }
}

// What the first rows print under a title, in its column, on the lines that follow the
// header at index from: the kind of the first element there and how many of each kind. A
// title names its column by what the column holds where the lists do not say it or say it
// wrongly: a short word of the day alone ("Tag", "Día", "Jour", "Giorno", "День") over dates,
// a word that names the money in other lists ("Umsatz", "Operazione") over the rows' text.
// The title lists stay as they are: the delimited readers read "Tag" as a label column.
struct TColumnKinds {
  int Dates = 0, Amounts = 0, Texts = 0;
  char First = 0;  // 'd' a date, 'a' an amount, 't' a text, 0 nothing
};

TColumnKinds ColumnUnder(const TPage* page, const TTextElement* title, int from) {
  constexpr int kRowsLooked = 6;
  const int slack = std::max(title->Height, 1);
  TColumnKinds kinds;
  int lines = 0, lastTop = -1;
  for (int k = from; k < Count(page) && lines <= kRowsLooked; ++k) {
    const TTextElement* e = At(page, k);
    if (e->Top <= title->Bottom()) continue;
    if (e->Top != lastTop) {
      ++lines;
      lastTop = e->Top;
    }
    if (e->Right() + slack < title->Left || e->Left > title->Right() + slack) continue;
    char kind = e->isDate() ? 'd' : e->isAmount() ? 'a' : 't';
    // A run of words that the extractor gave as one, ending in an amount under the title
    // ("0422 7020 11118 -88.35": an account number printed against the amount), is money.
    // The words before the amount hold no decimal mark: a rate or a second amount before it
    // ("49,80 CHF 0,9546 52,17") makes a run of its own columns.
    if (kind == 't' && e->Right() >= title->Left && e->Value().contains(u' ')) {
      const QString last = e->Value().section(u' ', -1, -1, QString::SectionSkipEmpty);
      const QString before = e->Value().section(u' ', 0, -2, QString::SectionSkipEmpty);
      // A number's groups hold digits, a code before them capitals alone ("REF 2025 77031"):
      // a description's words before an amount are text.
      const QStringList groups = before.split(u' ', Qt::SkipEmptyParts);
      const bool number = std::all_of(groups.begin(), groups.end(), [](const QString& w) {
        return HasDigit(w) || (w.size() <= 4 && w == w.toUpper() && w != w.toLower());
      });
      if ((last.contains(u'.') || last.contains(u',')) && number && !before.contains(u'.') && !before.contains(u',') &&
          TTextElement::CheckIfAmount(last))
        kind = 'a';
    }
    if (kinds.First == 0) kinds.First = kind;
    (kind == 'd' ? kinds.Dates : kind == 'a' ? kinds.Amounts : kinds.Texts) += 1;
  }
  return kinds;
}

// A column of dates: its first element one (a title's second line under it is none).
bool DatesUnder(const TPage* page, const TTextElement* title, int from) {
  const TColumnKinds c = ColumnUnder(page, title, from);
  return c.First == 'd' && c.Dates >= 2 && c.Dates > c.Amounts + c.Texts;
}

// A column of text without money in it.
bool TextUnder(const TPage* page, const TTextElement* title, int from) {
  const TColumnKinds c = ColumnUnder(page, title, from);
  return c.First == 't' && c.Texts >= 2 && c.Amounts == 0 && c.Texts > c.Dates;
}

// A title printed in two languages, its halves joined by a spaced slash ("Withdrawals /
// Retraits", "Datum / Date", "Дата / Date"): the half the lists know, the first where both
// do. Empty where the title has no such halves, neither is known, or they name different
// columns ("Debit / Credit" titles signed amounts, "Amount / Balance" two columns).
QString BilingualHalf(const QString& title) {
  const QStringList halves = title.split(QStringLiteral(" / "));
  if (halves.size() != 2) return QString();
  const QString a = Trim(halves[0]), b = Trim(halves[1]);
  if (a.isEmpty() || b.isEmpty() || a.contains(u'/') || b.contains(u'/') || HasDigit(title)) return QString();
  // The kinds of column a half names, a bit each: 1 a date, 2 money out, 4 money in, 8 an
  // amount, 16 a balance; 32 a title the lists know of no such kind; 0 none they know.
  auto kinds = [](const QString& half) {
    const QString bare = TitleWithoutCurrency(half);
    const QString& v = bare.isEmpty() ? half : bare;
    auto is = [&v](TTitleRole r) { return MatchWhole(v, TitleListOfRole(r)); };
    int k = 0;
    if (RoleOfTitle(half) == TLineRole::Date || MatchWhole(v, DateColumnMatches)) k |= 1;
    if (is(TTitleRole::Debit) || MatchWhole(v, DebitColumnMatches) || MatchWhole(v, WithdrawalsTitles())) k |= 2;
    if (is(TTitleRole::Credit) || MatchWhole(v, CreditColumnMatches) || MatchWhole(v, DepositsTitles())) k |= 4;
    if (is(TTitleRole::Amount) || MatchWhole(v, AmountColumnMatches)) k |= 8;
    if (is(TTitleRole::Balance) || MatchWhole(v, BalanceColumnMatches)) k |= 16;
    if (k == 0 && (MatchWhole(v, ColumnTitleMatches()) || RoleOfTitle(half) != TLineRole::None)) k = 32;
    return k;
  };
  const int ka = kinds(a), kb = kinds(b);
  if (ka == 0) return kb == 0 ? QString() : b;
  if (kb == 0 || (ka & kb) != 0 || ka == 32 || kb == 32) return a;
  return QString();
}

// A line of titles printed in two languages ("Date / Date", "Withdrawals / Retraits",
// "Balance / Solde") reads as the titles of one of them: each title of two halves becomes
// the half the lists know, where two titles of the line or more are so.
void ReadBilingualTitles(TPage* page, int from, int& to) {
  if (to - from < 2 || to - from > 16) return;
  std::vector<std::pair<int, QString>> halves;
  for (int k = from; k < to; ++k) {
    TTextElement* e = At(page, k);
    if (!e->isText() || HasDigit(e->Value())) return;
    if (const QString half = BilingualHalf(e->Value()); !half.isEmpty()) {
      halves.emplace_back(k, half);
      continue;
    }
    // Two such titles the library gave as one text ("Deposits / Dépôts Balance / Solde"):
    // split where both pieces are titles of two halves, each given its share of the width.
    const QString v = e->Value();
    const QStringList parts = v.split(QStringLiteral(" / "));
    if (parts.size() != 3) continue;
    const QStringList middle = parts[1].split(u' ', Qt::SkipEmptyParts);
    for (qsizetype cut = 1; cut < middle.size(); ++cut) {
      const QString one = parts[0] + QStringLiteral(" / ") + middle.mid(0, cut).join(u' ');
      const QString two = middle.mid(cut).join(u' ') + QStringLiteral(" / ") + parts[2];
      const QString halfOne = BilingualHalf(one), halfTwo = BilingualHalf(two);
      if (halfOne.isEmpty() || halfTwo.isEmpty()) continue;
      const int width = e->Width, length = static_cast<int>(v.size());
      const int left = e->Left + width * static_cast<int>(one.size() + 1) / std::max(length, 1);
      const int share = std::max(e->Left + width - left, 1);
      InsertPageElement(page, k + 1, two, e->Top, left, e->Height, share);
      e->SetValue(one);
      e->Width = std::max(width * static_cast<int>(one.size()) / std::max(length, 1), 1);
      ++to;
      halves.emplace_back(k, halfOne);
      halves.emplace_back(k + 1, halfTwo);
      ++k;
      break;
    }
  }
  if (halves.size() < 2) return;
  for (const auto& [k, half] : halves) {
    Log(QStringLiteral("title line: ") + At(page, k)->Value() + QStringLiteral(" read as ") + half);
    At(page, k)->SetValue(half);
  }
}

void ReadTitleLine(TPage* page, int from, int& to) {
  if (to - from < 2 || to - from > 16) return;
  for (int k = from; k < to; ++k)
    if (!At(page, k)->isText() || HasDigit(At(page, k)->Value())) return;
  const std::vector<TSplit> splits = SplitJoinedTitles(page, from, to);
  auto notTitles = [&] { UndoSplits(page, splits, to); };
  // The titles with the number of pieces each takes.
  struct TPiece {
    int Pieces;
    TLineRole Role;
  };
  std::vector<TPiece> titles;
  bool date = false, money = false, unknown = false;
  int k = from;
  while (k < to) {
    TPiece found{1, TLineRole::None};
    QString joined = At(page, k)->Value();
    std::vector<QString> candidates{joined};
    for (int j = k + 1; j < to && j < k + 3 && PiecesOfOneTitle(At(page, j - 1), At(page, j)); ++j) {
      joined += u' ' + At(page, j)->Value();
      candidates.push_back(joined);
    }
    for (int c = static_cast<int>(candidates.size()) - 1; c >= 0; --c) {
      const TLineRole role = RoleOfTitle(candidates[static_cast<size_t>(c)]);
      if (role != TLineRole::None) {
        found = {c + 1, role};
        const QString canonical = CanonicalTitle(candidates[static_cast<size_t>(c)]);
        if (!canonical.isEmpty() && canonical != candidates[static_cast<size_t>(c)]) unknown = true;
        break;
      }
    }
    if (found.Role == TLineRole::None) {
      // A word no table knows may still be a title ("Rentedato" beside known ones), but not
      // more than one of them.
      if (std::count_if(titles.begin(), titles.end(),
                        [](const TPiece& t) { return t.Role == TLineRole::None; }) > 0) {
        notTitles();
        return;
      }
    }
    date = date || found.Role == TLineRole::Date;
    money = money || found.Role == TLineRole::Money;
    titles.push_back(found);
    k += found.Pieces;
  }
  // A money title over a column of text, beside another money title, titles the text.
  size_t text = titles.size();
  if (std::count_if(titles.begin(), titles.end(),
                    [](const TPiece& t) { return t.Role == TLineRole::Money; }) > 1) {
    int at = from;
    for (size_t n = 0; n < titles.size() && text == titles.size(); at += titles[n].Pieces, ++n)
      if (titles[n].Role == TLineRole::Money && titles[n].Pieces == 1 && TextUnder(page, At(page, at), to))
        text = n;
    if (text < titles.size()) {
      titles[text].Role = TLineRole::Other;
      unknown = true;
    }
  }
  // A line of text and money titles whose one word no table knows stands over dates: that
  // word titles the dates.
  size_t dated = titles.size();
  if (!date && money) {
    int at = from;
    for (size_t n = 0; n < titles.size(); at += titles[n].Pieces, ++n)
      if (titles[n].Role == TLineRole::None && titles[n].Pieces == 1 && DatesUnder(page, At(page, at), to))
        dated = n;
    if (dated < titles.size()) {
      titles[dated].Role = TLineRole::Date;
      date = unknown = true;
    }
  }
  const auto known =
      std::count_if(titles.begin(), titles.end(), [](const TPiece& t) { return t.Role != TLineRole::None; });
  if (known < 3 || !date || !money || !unknown) {
    notTitles();
    return;
  }
  k = from;
  for (size_t piece = 0; piece < titles.size(); ++piece) {
    const TPiece& t = titles[piece];
    TTextElement* e = At(page, k);
    for (int j = 1; j < t.Pieces; ++j) {
      TTextElement* n = At(page, k + 1);
      e->SetValue(e->Value() + u' ' + n->Value());
      WidenTo(e, n, true);
      ReleasePageElement(page, k + 1);
      --to;
    }
    if (piece == text) {
      Log(QStringLiteral("title line: ") + e->Value() + QStringLiteral(" over text read as DESCRIPTION"));
      e->SetValue(QStringLiteral("DESCRIPTION"));
    } else if (piece == dated) {
      Log(QStringLiteral("title line: ") + e->Value() + QStringLiteral(" over dates read as DATE"));
      e->SetValue(QStringLiteral("DATE"));
    } else if (t.Role != TLineRole::None) {
      const QString canonical = CanonicalTitle(e->Value());
      if (!canonical.isEmpty() && canonical != e->Value()) {
        Log(QStringLiteral("title line: ") + e->Value() + QStringLiteral(" read as ") + canonical);
        e->SetValue(canonical);
      }
    }
    ++k;
  }
}

// A word after a title, a word space apart on its line, that names no column itself: it
// qualifies the title before it ("Opis transakcji", "Description of goods"), so a column is
// not made of it.
bool QualifyingWord(const TTextElement* title, const TTextElement* word) {
  if (!title->isText() || !word->isText() || std::abs(word->Top - title->Top) >= 2) return false;
  if (!PiecesOfOneTitle(title, word) || HasDigit(word->Value()) || word->Value().size() < 4) return false;
  const QString& t = title->Value();
  if (RoleOfTitle(t) == TLineRole::None && !MatchWhole(t, ColumnTitleMatches())) return false;
  const QString& w = word->Value();
  return RoleOfTitle(w) == TLineRole::None && !MatchWhole(w, ColumnTitleMatches()) &&
         !MatchWhole(w, HeaderTitleMatches()) && !MatchWhole(w, DateTitleWordMatches()) &&
         !MatchWhole(w, QualifierTitleMatches()) && !MatchStarts(w, SectionTitleMatches()) && !IsCurrencyWord(w);
}

// The words that join two words of one title in the Romance languages ("Libellé de
// l'opération", "Data della valuta", "Data do movimento"): never a column's title alone, so
// the pieces of the title a word space apart on either side of one stay one title.
bool ConnectedPieces(const TTextElement* item, const TTextElement* next) {
  static const QStringList connectors = {QStringLiteral("DE"),    QStringLiteral("DES"),   QStringLiteral("DU"),
                                         QStringLiteral("DEL"),   QStringLiteral("DELLA"), QStringLiteral("DEI"),
                                         QStringLiteral("DELLE"), QStringLiteral("DI"),    QStringLiteral("DO"),
                                         QStringLiteral("DA"),    QStringLiteral("DOS"),   QStringLiteral("DAS")};
  if (!item->isText() || !next->isText() || std::abs(next->Top - item->Top) >= 2) return false;
  // The pieces of a title broken at its blanks are placed by their share of its width: the
  // gap between them may seem as wide as two letters or overlap a little.
  const bool close = next->Left > item->Left && next->Left - item->Right() <= 2 * std::max(item->Height, 1);
  if (!close || HasDigit(next->Value())) return false;
  const QString last = item->Value().section(u' ', -1).toUpper();
  return connectors.contains(next->Value().toUpper()) || connectors.contains(last);
}

// An amount printed without a date on the line of the element at a: titles never carry
// one, and rows are dated, so a line that does ("Previous debit balance 545.00", "Sollsaldo
// Vormonat 410,00") is one of the statement's heading, whatever title words it holds.
bool UndatedAmountOnLineOf(TPage* page, int a) {
  const TTextElement* e = At(page, a);
  auto onLine = [e](const TTextElement* t) { return std::abs(t->Top - e->Top) * 2 < std::max(e->Height, 1); };
  int from = a, to = a;
  while (from > 0 && onLine(At(page, from - 1))) --from;
  while (to + 1 < Count(page) && onLine(At(page, to + 1))) ++to;
  // A text that ends on an amount with its decimals ("Previous debit balance 545.00") holds one.
  auto endsOnAmount = [](const TTextElement* t) {
    const QString last = t->Value().section(u' ', -1);
    return t->isText() && (last.contains(u'.') || last.contains(u',')) && TAmountHelper::isThisAmount(last);
  };
  bool amount = false;
  for (int k = from; k <= to; ++k) {
    if (At(page, k)->isDate()) return false;
    amount = amount || At(page, k)->isAmount() || endsOnAmount(At(page, k));
  }
  return amount;
}

// A title of the header so far that names a date, in any of the shared table's languages.
bool DateTitleIn(const TLine& header) {
  return std::any_of(header.Texts.begin(), header.Texts.end(), [](const TTextElement* t) {
    return Up(t, u"DATE") || RoleOfTitle(t->Value()) == TLineRole::Date || MatchStarts(t->Value(), DateColumnMatches);
  });
}

// A title that reads as a plain amount column; the amount in the currency paid ("Original
// amount") keeps its title, beside the amount booked.
bool PlainAmountTitle(const TTextElement* e) {
  return Up(e, u"AMOUNT") && !Up(e, u"TAX") && !Up(e, u"FINANCE") && !Up(e, u"CURRENCY") &&
         !e->Value().contains(u'#') && !MatchContains(e->Value(), DebitColumnMatches) &&
         !MatchContains(e->Value(), CreditColumnMatches) &&
         !MatchWhole(e->Value(), TitleListOfRole(TTitleRole::Ignored)) &&
         !MatchWhole(e->Value(), TitleListOfRole(TTitleRole::OriginalAmount));
}

// A whole title of a column that gives a row no value and that is looked for only whole
// ("Time", "Rate"): a title of the header line as a known one is.
bool ExactIgnoredTitle(const QString& title) {
  return MatchWhole(title, TitleList(TTitleList::PdfExactIgnored));
}

// A one-word title of such a column ("Time", "Godzina", "Taux") printed so close before the
// next title that both came as one element ("Rate Withdrawals", "Godzina Opis operacji"): the
// two are put apart, each given its share of the width, so that the column under the first
// is its own.
void SplitIgnoredTitle(TPage* page, int k) {
  TTextElement* e = At(page, k);
  const QString value = Trim(e->Value());
  const qsizetype space = value.indexOf(u' ');
  if (space <= 0) return;
  const QString first = value.left(space), rest = Trim(value.mid(space + 1));
  if (rest.isEmpty() || !MatchWhole(first, TitleListOfRole(TTitleRole::Ignored)) ||
      MatchWhole(value, TitleListOfRole(TTitleRole::Ignored)) || MatchWhole(value, ColumnTitleMatches()) ||
      !TPDFStatementParser::HeaderMatch(rest))
    return;
  const int width = e->Width, length = static_cast<int>(value.size());
  const int share = std::max(width * static_cast<int>(first.size()) / std::max(length, 1), 1);
  const int restShare = std::max(width * static_cast<int>(rest.size()) / std::max(length, 1), 1);
  e->SetValue(first);
  e->Width = share;
  InsertPageElement(page, k + 1, rest, e->Top, e->Left + width - restShare, e->Height, restShare);
}

// Pieces of one title printed as separate page elements.
bool FirstJoin(const TTextElement* item, const TTextElement* next) {
  const QString W1 = Written(item), W2 = Written(next);
  const QString W1n = BlankFree(W1), W2n = BlankFree(W2);
  const QString both = W1n + W2n;
  if (OneOf(W1, {u"FROM", u"TO"}) && W2 == u"YOUR") return true;
  if (OneOf(W1n, {u"FROMYOUR", u"TOYOUR"}) && W2.startsWith(u"ACCOUNT")) return true;
  if (W1 == u"CHECK" && MatchContains(W2, TV_KEYWORDS(u"#", u"NUM", u"NO")) && next->Top == item->Top)
    return true;
  // The currency of a column printed after its title ("Debit (USD)", "Gutschrift CHF"), and
  // the words of a title of the shared table printed apart ("Daily" "Balance"). Where each
  // word titles a column of its own ("Date" "Opération", "Date opération" being one title
  // too), they are one title only a word space apart, as the pieces of a title broken at its
  // blanks and placed by their share of its width seem two letters apart at most: farther
  // apart they are the titles of neighbouring columns, and joined the table would have no
  // text column.
  const bool wordSpace = next->Left > item->Left && next->Left - item->Right() <= 2 * std::max(item->Height, 1);
  if (std::abs(next->Top - item->Top) < 2 &&
      ((IsCurrencyWord(next->Value()) && MatchWhole(item->Value(), ColumnTitleMatches())) ||
       (MatchWhole(item->Value() + u' ' + next->Value(), MoreColumnTitles()) &&
        (wordSpace || RoleOfTitle(item->Value()) == TLineRole::None || RoleOfTitle(next->Value()) == TLineRole::None))))
    return true;
  if (W1 == u"PAYMENT" && W2n == u"TYPEANDDETAILS") return true;
  if (W1 == u"CHECK" && W2 == u"TRANSACTIONS") return true;
  if (W1 == u"DUE" && W2 == u"DATE") return true;
  if (W1 == u"DATE" && W2 == u"PROCESSED") return true;
  if (W1 == u"TRAN" && W2 == u"DATE") return true;
  if (W1 == u"CHECKING" && W2 == u"ACCOUNT") return true;
  if (W1n == u"CHECKINGACCOUNT" && W2 == u"TRANSACTIONS") return true;
  if (both.endsWith(u"OFTRANSACTION") && !MatchWhole(W1n, QualifierTitleMatches())) return true;
  if (OneOf(both, {u"DATEOFTRANSACTION", u"REFNUMBER", u"REFERENCENUMBER"})) return true;
  if (W1 == u"TRANSACTION" && OneOf(W2, {u"DESCRIPTION", u"DETAIL"})) return true;
  if (W1n == u"MERCHANTNAMEOR" && W2n == u"TRANSACTIONDESCRIPTION") return true;
  if (W1 == u"BALANCE" && OneOf(W2, {u"BROUGHT", u"FORWARD"})) return true;
  if (W1 == u"MONEY" && OneOf(W2, {u"OUT", u"IN"})) return true;
  if (OneOf(W1, {u"DEBIT", u"CREDIT", u"FINANCE"}) && W2 == u"AMOUNT") return true;
  if (W1 == u"SERIAL" && W2 == u"#") return true;
  if (W1 == u"ESKRIV" && W2 == u"NING") return true;
  if (W1 == u"AMOUNT" && W2 == u"IN") return true;
  if (W1 == u"AMOUNTIN" && W2 == u"GBP") return true;
  if (W1 == u"BOOKED" && W2 == u"BALANCE") return true;
  if (W1 == u"TRANSACTIONTYPE" && W2 == u"ITEM") return true;
  if (W1 == u"FOREIGN" && W2 == u"SPEND") return true;
  if (W2 == u"AND") return true;
  if (W1n == u"BOOKEDBALANCE" && W2 == u"IN") return true;
  for (const char16_t* whole : {u"PAYMENTTYPEANDDETAILS", u"PAIDIN", u"PAIDOUT", u"PAYMENTSANDCREDITS"})
    if (!both.isEmpty() && QStringView(whole).startsWith(both)) return true;
  return MatchWhole(W1 + W2, TV_KEYWORDS(u"PAYMENTSANDCREDITS", u"PAYMENTTYPEANDDETAILS"));
}

// Titles of one column found next to each other after sorting.
bool SecondJoin(const TTextElement* p, const TTextElement* n) {
  const QString V1 = Written(p), V2 = Written(n);
  const QString V1n = BlankFree(V1), V2n = BlankFree(V2);
  if (OneOf(V1, {u"FROM", u"TO"}) && V2 == u"YOUR") return true;
  if (OneOf(V1n, {u"FROMYOUR", u"TOYOUR"}) && V2.startsWith(u"ACCOUNT")) return true;
  if (V1 == u"CHECK" && MatchContains(V2, TV_KEYWORDS(u"#", u"NUM", u"NO")) && n->Top == p->Top) return true;
  if (MatchWhole(V1n, TV_KEYWORDS(u"PAYMENT")) && MatchStarts(V2n, TV_KEYWORDS(u"TYPE"))) return true;
  if (MatchStarts(V1n, TV_KEYWORDS(u"PAYMENTTYPE")) &&
      (MatchStarts(V2n, TV_KEYWORDS(u"AND")) || MatchStarts(V2, TV_KEYWORDS(u"DETAILS"))))
    return true;
  if (MatchStarts(V1n, TV_KEYWORDS(u"CHARGES")) && MatchStarts(V2, TV_KEYWORDS(u"DEBITS"))) return true;
  if (MatchStarts(V1n, TV_KEYWORDS(u"PAYMENTS")) && MatchStarts(V2, TV_KEYWORDS(u"CREDITS"))) return true;
  if (V1 == u"CHECK" && V2 == u"TRANSACTIONS") return true;
  if (V1 == u"CHECKING" && V2 == u"ACCOUNT") return true;
  if (V1n == u"CHECKINGACCOUNT" && V2 == u"TRANSACTIONS") return true;
  if (V1 == u"TRANSACTION" && OneOf(V2, {u"DESCRIPTION", u"DETAILS"})) return true;
  if (V1n == u"DATEOF" && V2 == u"TRANSACTION") return true;
  if (V1 == u"DATE" && MatchStarts(V2, TV_KEYWORDS(u"POST"))) return true;
  if (V1n == u"MERCHANTNAMEOR" && V2n == u"TRANSACTIONDESCRIPTION") return true;
  if (V1 == u"BALANCE" && OneOf(V2, {u"BROUGHT", u"FORWARD"})) return true;
  if (V1 == u"MONEY" && OneOf(V2, {u"OUT", u"IN"})) return true;
  if (OneOf(V1, {u"DEBIT", u"CREDIT"}) && V2 == u"AMOUNT") return true;
  if (V1 == u"SERIAL" && V2 == u"#") return true;
  if (V1 == u"ESKRIV" && V2 == u"NING") return true;
  if (V1 == u"AMOUNT" && V2 == u"IN") return true;
  if (V1n == u"AMOUNTIN" && V2 == u"GBP") return true;
  if (V1 == u"BOOKED" && OneOf(V2, {u"BALANCE", u"AND"})) return true;
  if (V1 == u"TRANSACTIONTYPE" && V2 == u"ITEM") return true;
  if (V1n == u"DETAILSANDREFERENCE" && V2 == u"NUMBER") return true;
  return V1 == u"BOOKEDBALANCE" && V2 == u"IN";
}

// Grows e to end where other ends; a box never becomes empty.
void WidenTo(TTextElement* e, const TTextElement* other, bool height) {
  e->Width = std::max(other->Right() - e->Left, 1);
  if (height) e->Height = std::max(other->Bottom() - e->Top, 1);
}

bool MoneyOutIn(TTextElement* out, TTextElement* in) {
  out->SetValue(QStringLiteral("MONEY OUT"));
  in->SetValue(QStringLiteral("MONEY IN"));
  return true;
}

// The renames of the title pass, in order; each test reads the values as they are then.
// "DR/CR", "CR/DR", "D/C", "Af/Bij": two short markers, one of money out and one of money
// in. Longer halves ("Debit/Credit") may title a column of signed amounts.
bool SignMarkerTitle(const QString& title) {
  const QStringList halves = title.split(u'/');
  if (halves.size() != 2) return false;
  const QString a = Trim(halves[0]), b = Trim(halves[1]);
  if (a.isEmpty() || b.isEmpty() || a.size() > 3 || b.size() > 3) return false;
  return (MatchWhole(a, DebitTypeWords()) && MatchWhole(b, CreditTypeWords())) ||
         (MatchWhole(a, CreditTypeWords()) && MatchWhole(b, DebitTypeWords()));
}

bool LettersOnly(const QString& s) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); });
}

// A title of two different markers of one to two letters ("S/H" Soll/Haben, "D/H"
// Debe/Haber, "Wn/Ma" Winien/Ma, "D/A" Dare/Avere) in the order bookkeeping names the two
// sides in every language: money out, then money in. A known word on either side ("CR/DR")
// sets the order instead. out and in receive the markers upper-cased.
bool MarkerPairTitle(const QString& title, QString& out, QString& in) {
  const QStringList halves = title.split(u'/');
  if (halves.size() != 2) return false;
  const QString a = AnsiUpperCase(Trim(halves[0])), b = AnsiUpperCase(Trim(halves[1]));
  if (!LettersOnly(a) || !LettersOnly(b) || a.size() > 2 || b.size() > 2 || a == b) return false;
  const bool swapped = MatchWhole(a, CreditTypeWords()) || MatchWhole(b, DebitTypeWords());
  out = swapped ? b : a;
  in = swapped ? a : b;
  return true;
}

void RenamePair(TTextElement* p, TTextElement* n) {
  if (MatchWhole(p->Value(), TV_KEYWORDS(u"PAYMENTS", u"DEBITS")) &&
      MatchWhole(n->Value(), TV_KEYWORDS(u"RECEIPTS", u"CREDITS")))
    MoneyOutIn(p, n);
  if (Up(p, u"DESCRIPTION") && !p->Value().contains(u'#')) p->SetValue(QStringLiteral("DESCRIPTION"));
  if (PlainAmountTitle(p)) p->SetValue(QStringLiteral("AMOUNT"));
  const QString& outs = TV_KEYWORDS(u"CHEQUESDEBITS", u"CHECKSDEBITS", u"FROMYOURACCOUNT", u"DEBITS");
  const QString& ins = TV_KEYWORDS(u"DEPOSITSCREDITS", u"TOYOURACCOUNT", u"CREDITS");
  if (MatchWhole(p->Value(), outs) && MatchWhole(n->Value(), ins)) MoneyOutIn(p, n);
  if (Up(p, u"DEBIT") && Up(n, u"CREDIT")) MoneyOutIn(p, n);
  if (MatchWhole(p->Value(), TV_KEYWORDS(u"PAIDIN")) && MatchWhole(n->Value(), TV_KEYWORDS(u"PAIDOUT")))
    MoneyOutIn(n, p);
  if (MatchWhole(n->Value(), outs) && MatchWhole(p->Value(), ins)) MoneyOutIn(n, p);
  if (Up(n, u"DEBIT") && Up(p, u"CREDIT")) MoneyOutIn(n, p);
  if (Up(p, u"CHARGE") && Up(n, u"DEBIT")) p->SetValue(QStringLiteral("FEE"));
}

// Two lines of titles that make one header, each title split over both ("Fecha" over
// "Operación", "Buchungs-" over "tag", "Running" over "Balance"), or a title of the upper line
// alone where the lower one has none under it: the upper line [above, from) joins the lower
// [from, to) when every joined title is one of the shared table and the lower line then
// names a date and money. The joined titles stand where the upper line stood.
bool JoinTitlesAbove(TPage* page, int above, int from, int& to) {
  // The lower line may hold a single piece where the upper one holds the other titles
  // ("Date" over "d'opération" in the last column).
  if (from - above < 1 || from - above > 16 || to - from < 1 || to - from > 16 || to - above < 3) return false;
  const TTextElement* top = At(page, above);
  const TTextElement* low = At(page, from);
  if (low->Top - top->Bottom() > std::max(top->Height, 1)) return false;
  for (int k = above; k < to; ++k)
    if (!At(page, k)->isText() || HasDigit(At(page, k)->Value())) return false;
  struct TJoin {
    int Lower;  // the title under it, -1 for none, kGroup for a title over several
    QString Title;
    TLineRole Role = TLineRole::None;
  };
  // A title printed over two or more columns ("Importe" over "Cargos" and "Abonos", "Сума"
  // over "Дебет" and "Кредит") groups titles that name their columns themselves: it is let
  // go, and names no column.
  constexpr int kGroup = -2;
  std::vector<TJoin> joins;
  for (int u = above; u < from; ++u) {
    const TTextElement* e = At(page, u);
    int partner = -1, under = 0;
    for (int k = from; k < to; ++k)
      if (OverlapsHorizontally(*e, *At(page, k))) {
        partner = k;
        ++under;
      }
    if (under > 1) {
      if (RoleOfTitle(e->Value()) == TLineRole::None) return false;
      joins.push_back({kGroup, e->Value()});
      continue;
    }
    QString title = e->Value();
    TLineRole role = TLineRole::None;
    if (partner >= 0) {
      const QString& lower = At(page, partner)->Value();
      title = title.endsWith(u'-') ? title.left(title.size() - 1) + lower : title + u' ' + lower;
      if (std::any_of(joins.begin(), joins.end(), [&](const TJoin& j) { return j.Lower == partner; }))
        return false;
      // A word in small letters under a known title qualifies it ("Descrizione" over
      // "operazione"), as it does beside it on one line.
      if (RoleOfTitle(title) == TLineRole::None && QualifyingTitleWord(lower)) role = RoleOfTitle(e->Value());
    }
    if (role == TLineRole::None) role = RoleOfTitle(title);
    // A title alone that only the PDF's own lists know ("Libellé") moves down as it is.
    if (role == TLineRole::None && partner < 0 &&
        (MatchStarts(title, ColumnTitleMatches()) || MatchStarts(title, HeaderTitleMatches())))
      role = TLineRole::Other;
    if (role == TLineRole::None) return false;
    joins.push_back({partner, title, role});
  }
  bool date = false, money = false;
  int known = 0;
  for (int k = from; k < to; ++k) {
    auto j = std::find_if(joins.begin(), joins.end(), [&](const TJoin& x) { return x.Lower == k; });
    const TLineRole role = j != joins.end() ? j->Role : RoleOfTitle(At(page, k)->Value());
    known += role != TLineRole::None;
    date = date || role == TLineRole::Date;
    money = money || role == TLineRole::Money;
  }
  // The titles of the upper line with none under them move down to the joined line, and
  // name its columns as well: "Importo" and "Saldo" beside "Descrizione" over "operazione"
  // and "Data" over "contabile".
  for (const TJoin& j : joins) {
    if (j.Lower != -1) continue;
    const TLineRole role = j.Role;
    known += role != TLineRole::None;
    date = date || role == TLineRole::Date;
    money = money || role == TLineRole::Money;
  }
  if (known < 2 || !date || !money) return false;
  const int lineTop = top->Top;
  for (const TJoin& j : joins)
    if (j.Lower >= 0) At(page, j.Lower)->SetValue(j.Title);
  // The titles without one under them move down to the lower line; the others are joined.
  for (int u = from - 1; u >= above; --u) {
    const TJoin& j = joins[static_cast<size_t>(u - above)];
    if (j.Lower >= 0 || j.Lower == kGroup) {
      ReleasePageElement(page, u);
      --to;
    }
  }
  // One line of titles, in the order of their columns.
  const int bottom = low->Bottom();
  for (int k = above; k < to; ++k) {
    TTextElement* e = At(page, k);
    e->Top = lineTop;
    e->Height = std::max(bottom - lineTop + 1, 1);
  }
  std::stable_sort(page->Texts.begin() + above, page->Texts.begin() + to,
                   [](const auto& a, const auto& b) { return a->Left < b->Left; });
  Log(QStringLiteral("titles over two lines joined"));
  return true;
}

// A block of a card bill titled by its kind ("Payment", "Zahlung", "Abonos") prints that
// word over the text of its rows, beside the block's own amount title: a header of dates, one
// side's money title and a plain amount title, with no description and no title of the
// other side, has its text under the money word. Without this the dates and the amount of
// the block would find no header and its rows would take the first date printed.
bool KindTitleOverText(TCompleteTable& table) {
  TLine& H = table.Header;
  const std::uint8_t map = table.HeaderMap();
  if ((map & hmDate) == 0 || (map & hmDescription) != 0) return false;
  TTextElement* side = nullptr;
  const TTextElement* amount = nullptr;
  for (TTextElement* t : H.Texts) {
    const std::uint8_t r = TCompleteTable::HeaderTextMap(t->Value());
    if (r == hmDebit || r == hmCredit) {
      if (side) return false;
      side = t;
    } else if (r == hmAmount && MatchWhole(t->Value(), AmountColumnMatches)) {
      amount = t;
    } else if (r != hmDate && r != hmBalance) {
      return false;
    }
  }
  if (!side || !amount || side->Right() >= amount->Left) return false;
  Log(QStringLiteral("header title ") + side->Value() + QStringLiteral(" heads the text of its block"));
  side->SetValue(QStringLiteral("DESCRIPTION"));
  return table.HeaderComplete();
}

// A day and a month word without a year ("02 жов", "3 set") is a date where it stands in a
// column of dates: under a date title of a line of titles (one naming a date, one money), or
// where the texts of its column on the lines above and below are dates (or such pairs), one
// of them a date. Such texts are written the
// English way, which every reader of dates takes; the same words anywhere else stay text.
void ReadDateColumnWords(TPage* page) {
  std::vector<int> words;
  for (int k = 0; k < Count(page); ++k) {
    const TTextElement* e = At(page, k);
    if (e->isText() && !e->Value().isEmpty() && e->Value()[0].isDigit() &&
        !TDateHelper::DayMonthWordAsEnglish(e->Value()).isEmpty())
      words.push_back(k);
  }
  if (words.empty()) return;
  // The date titles of the last line of titles above each element.
  std::vector<const TTextElement*> dateTitles;
  std::vector<const TTextElement*> titleOf(static_cast<size_t>(Count(page)), nullptr);
  int from = 0;
  while (from < Count(page)) {
    const TTextElement* first = At(page, from);
    int to = from + 1;
    while (to < Count(page) && OnLineOf(At(page, to), first)) ++to;
    bool titles = to - from >= 2, date = false, money = false;
    for (int k = from; k < to && titles; ++k) {
      const TTextElement* e = At(page, k);
      if (!e->isText() || HasDigit(e->Value())) titles = false;
    }
    std::vector<const TTextElement*> found;
    for (int k = from; k < to && titles; ++k) {
      const TLineRole role = RoleOfTitle(At(page, k)->Value());
      if (role == TLineRole::Date) found.push_back(At(page, k));
      date = date || role == TLineRole::Date;
      money = money || role == TLineRole::Money;
    }
    if (titles && date && money) dateTitles = found;
    for (int k = from; k < to; ++k)
      for (const TTextElement* title : dateTitles)
        if (OverlapsHorizontally(*At(page, k), *title)) titleOf[static_cast<size_t>(k)] = title;
    from = to;
  }
  // The element of the next (step 1) or previous (step -1) line that shares k's column.
  auto neighbour = [&](int k, int step) -> const TTextElement* {
    const TTextElement* e = At(page, k);
    constexpr int kLookAround = 12;
    for (int j = k + step; j >= 0 && j < Count(page) && std::abs(j - k) <= kLookAround; j += step) {
      const TTextElement* n = At(page, j);
      if (OnLineOf(n, e)) continue;
      if (OverlapsHorizontally(*n, *e)) return n;
    }
    return nullptr;
  };
  auto dateLike = [](const TTextElement* n) {
    return !n || n->isDate() || !TDateHelper::DayMonthWordAsEnglish(n->Value()).isEmpty();
  };
  for (const int k : words) {
    TTextElement* e = At(page, k);
    const bool underTitle = titleOf[static_cast<size_t>(k)] != nullptr;
    const TTextElement* above = neighbour(k, -1);
    const TTextElement* below = neighbour(k, 1);
    const bool amongDates =
        dateLike(above) && dateLike(below) && ((above && above->isDate()) || (below && below->isDate()));
    if (!underTitle && !amongDates) continue;
    const QString english = TDateHelper::DayMonthWordAsEnglish(e->Value());
    Log(QStringLiteral("date column: ") + e->Value() + QStringLiteral(" read as ") + english);
    e->SetValue(english);
  }
}

// An amount printed with its cents ("-8,40", "1 234.56", "12,30 €"): whole numbers may be
// amounts or references, these are money.
bool AmountWithCents(const TTextElement* e) {
  if (!e->isAmount()) return false;
  // A point or comma and two digits with no third after them: asked of every number under
  // every header, so looked for by hand rather than by a pattern.
  const QString& v = e->Value();
  const auto digit = [&](qsizetype i) { return v[i] >= u'0' && v[i] <= u'9'; };
  for (qsizetype i = 0; i + 2 < v.size(); ++i)
    if ((v[i] == u'.' || v[i] == u',') && digit(i + 1) && digit(i + 2) && (i + 3 == v.size() || !digit(i + 3)))
      return true;
  return false;
}

// A column's money known by its values: the numbers printed on the rows under the header,
// with cents or without, each given to the title it ends after the start of (the last one so
// placed: amounts stand right-aligned under or beside their title's start). A column of
// money has its numbers right-aligned under one edge, amounts with cents among them; a
// column of reference numbers printed from the left has none on one edge.
//
// A money title printed left of its column, or cut short where its words were broken
// ("Montant" of "Montant en euros", "Сума," of "Сума, грн"), does not reach that edge: it is
// widened to it (never over the next title), so that the column's whole amounts ("2 100",
// "-60", "1.200,-") stand under it as its amounts with cents do, rather than between the
// titles as numbers of no column. And a title that the money lists do not read ("Сумма,
// руб.", a word no list knows) over such a column on most dated rows, in a header whose
// other titles name no amount of the rows, titles the rows' money.
void ReadMoneyColumnsByValues(TPage* page, int from, TLine& header) {
  constexpr int kLinesLooked = 40;
  std::vector<TTextElement*>& titles = header.Texts;
  if (titles.size() < 2) return;
  struct TNumber {
    int Right;
    bool Cents;
  };
  std::vector<std::vector<TNumber>> under(titles.size());
  int lines = 0, lastTop = -1, dated = 0, lastDated = -1;
  for (int k = from; k < Count(page) && lines <= kLinesLooked; ++k) {
    const TTextElement* e = At(page, k);
    if (e->Top <= header.Bottom) continue;
    if (e->Top != lastTop) {
      ++lines;
      lastTop = e->Top;
    }
    if (e->isDate() && e->Top != lastDated) {
      ++dated;
      lastDated = e->Top;
    }
    if (e->ElementType != tenumber || e->isDate()) continue;
    size_t owner = titles.size(), overlapped = 0;
    for (size_t t = 0; t < titles.size(); ++t) {
      const TTextElement* h = titles[t];
      if (OverlapsHorizontally(*e, *h)) ++overlapped;
      if (h->Left <= e->Right() && (owner == titles.size() || h->Left > titles[owner]->Left)) owner = t;
    }
    if (overlapped <= 1 && owner < titles.size()) under[owner].push_back({e->Right(), AmountWithCents(e)});
  }
  // The edge most amounts with cents of a title end on, and how many of its numbers end there.
  std::vector<int> edges(titles.size(), -1), aligned(titles.size(), 0);
  for (size_t t = 0; t < titles.size(); ++t) {
    const int slack = std::max(titles[t]->Height / 3, 2);
    const std::vector<TNumber>& numbers = under[t];
    auto near = [&](int edge) {
      return static_cast<int>(
          std::count_if(numbers.begin(), numbers.end(), [&](const TNumber& n) { return std::abs(n.Right - edge) <= slack; }));
    };
    int most = 0;
    for (const TNumber& n : numbers) {
      if (!n.Cents) continue;
      const int c = static_cast<int>(std::count_if(numbers.begin(), numbers.end(), [&](const TNumber& m) {
        return m.Cents && std::abs(m.Right - n.Right) <= slack;
      }));
      if (c > most || (c == most && n.Right > edges[t])) {
        most = c;
        edges[t] = n.Right;
      }
    }
    if (edges[t] < 0) continue;
    aligned[t] = near(edges[t]);
    int right = edges[t];
    for (const TNumber& n : numbers)
      if (std::abs(n.Right - edges[t]) <= slack) right = std::max(right, n.Right);
    edges[t] = right;
  }
  auto moneyColumn = [&](size_t t) {
    return aligned[t] >= 2 && aligned[t] * 2 > static_cast<int>(under[t].size());
  };
  if (dated >= 2) {
    size_t found = titles.size(), count = 0, others = 0;
    for (size_t t = 0; t < titles.size(); ++t) {
      const QString& v = titles[t]->Value();
      const std::uint8_t map = TCompleteTable::HeaderTextMap(v);
      if (TCompleteTable::IsAmountColumn(v) || (map & (hmDate | hmDescription | hmBalance)) != 0) {
        if (TCompleteTable::IsAmountColumn(v) && (map & hmBalance) == 0) ++others;
        continue;
      }
      if (moneyColumn(t) && aligned[t] * 2 > dated && aligned[t] <= dated) {
        found = t;
        ++count;
      }
    }
    if (count == 1 && others == 0) {
      Log(QStringLiteral("title ") + titles[found]->Value() + QStringLiteral(" over amounts read as AMOUNT"));
      titles[found]->SetValue(QStringLiteral("AMOUNT"));
    }
  }
  for (size_t t = 0; t < titles.size(); ++t) {
    TTextElement* h = titles[t];
    const int right = edges[t];
    if (!moneyColumn(t) || !TCompleteTable::IsAmountColumn(h->Value())) continue;
    if (right <= h->Right() || right < h->Left) continue;
    const bool reachesNext = std::any_of(titles.begin(), titles.end(), [&](const TTextElement* o) {
      return o != h && o->Left > h->Left && o->Left <= right;
    });
    if (reachesNext) continue;
    Log(QStringLiteral("money title ") + h->Value() + QStringLiteral(" widened to its amounts"));
    h->Width = right - h->Left + 1;
  }
}

}  // namespace

void ReadSharedTitleLines(TPage* page) {
  int from = 0, above = -1;
  while (from < Count(page)) {
    const TTextElement* first = At(page, from);
    int to = from + 1;
    while (to < Count(page) && OnLineOf(At(page, to), first)) ++to;
    ReadBilingualTitles(page, from, to);
    if (above >= 0 && JoinTitlesAbove(page, above, from, to)) from = above;
    ReadTitleLine(page, from, to);
    above = from;
    from = to;
  }
  ReadDateColumnWords(page);
}

bool TPDFStatementParser::HeaderMatch(const QString& s) {
  return s.size() < kMaxTitleLength && MatchContains(s, ColumnTitleMatches()) &&
         !MatchWhole(s, SummaryFieldMatches());
}

bool TPDFStatementParser::HeaderMatchSure(const TTextElement* t, const TTextElement* tnext, int statement,
                                          const QString& lastheader) {
  if (!t) return false;
  const QString& v = t->Value();
  if (v.size() > kMaxHeaderStartLength || MatchStarts(v, SummaryFieldMatches())) return false;
  const bool checkTitle = MatchWhole(v, CheckColumnMatches);
  const bool titleStart = MatchStarts(v, HeaderTitleMatches()) ||
                          (checkTitle && MatchStarts(lastheader, ChecksAndDeposits())) ||
                          (checkTitle && MatchStarts(lastheader, ActivityTitles())) ||
                          (statement == 11 && MatchWhole(v, BalanceColumnMatches));
  if (!titleStart || MatchStarts(v, SectionTitleMatches())) {
    if (!tnext) return false;
    const QString& n = tnext->Value();
    const bool pair = (MatchWhole(v, QualifierTitleMatches()) && MatchStarts(n, HeaderTitleMatches())) ||
                      (MatchWhole(v, DebitColumnMatches) && MatchWhole(n, CreditColumnMatches)) ||
                      (MatchWhole(v, CreditColumnMatches) && MatchWhole(n, DebitColumnMatches));
    if (!pair) return false;
  }
  return !(tnext && tnext->isDate());
}

bool TPDFStatementParser::FindHeader(TPage* page, TTextElement* first, int& ifirst) {
  TCompleteTable* table = CurrentTable;
  if (!table || !first || At(page, ifirst) != first) return false;
  TLine& H = table->Header;
  H.Clear();
  if (MatchContains(first->Value(), HeaderTitleMatches()) && first->Value().contains(u'.'))
    first->SetValue(QString(first->Value()).replace(u'.', u' '));
  TTextElement::BreakHeader(first, ifirst, page);

  auto reject = [&](const char* why) {
    Log(QString::fromLatin1(why));
    H.Clear();
    return false;
  };

  int a = ifirst;
  int R = ifirst;
  QString lastJoined;
  // A word on the titles' line that no list knows, after a known title.
  TTextElement* loose = nullptr;
  int looseAt = -1;
  // Where the titles start again a blank line or more under those found so far: the index
  // of that first title on the page and among the header's texts, and the unknown word of
  // that lower line.
  int bandAt = -1;
  int bandTop = 0;
  size_t bandFrom = 0;
  TTextElement* bandLoose = nullptr;
  int bandLooseAt = -1;
  // Titles of the lower line that repeat a title of the upper one ("Дата" under "Дата
  // виписки"): theirs when the lower line makes the header alone.
  std::vector<TTextElement*> bandRepeats;
  int b = 0;
  while (a < Count(page) - 1) {
    TTextElement* item = At(page, a);
    if (TitleContains(H, u"AMOUNT") && MatchStarts(item->Value(), WithdrawalsAndDeposits())) {
      ++a;
      continue;
    }
    if (TitleContains(H, u"DATE")) {
      if (MatchWhole(item->Value(), TV_KEYWORDS(u"TRANSACTIONDETAIL", u"TRANSACTIONTYPEITEM",
                                                u"PURCHASELOCATIONDESCRIPTION")))
        item->SetValue(QStringLiteral("DESCRIPTION"));
      else if (MatchWhole(item->Value(), TV_KEYWORDS(u"PURCHASEORDERJOBNAME")))
        item->SetValue(QStringLiteral("JOB"));
    }
    // A title of the shared table in a language or form the lists lack is given the title
    // the column matching knows, once it stands on the header's line; so a
    // column titled "Daily Balance" is not taken for the section of that name.
    // The words of a title of the amount in the currency paid printed apart ("Importo"
    // "originale", "Montant" "en" "devise") are one title before any of them is read alone as
    // an amount or a currency title.
    if (item->isText()) {
      QString joined = item->Value();
      int pieces = 0;
      for (int n = 1; n <= 3 && a + n < Count(page); ++n) {
        const TTextElement* piece = At(page, a + n);
        // Pieces of a title broken at its blanks stand by their share of its width: a word
        // space may seem as wide as two letters.
        const TTextElement* before = At(page, a + n - 1);
        if (!piece->isText() || !OnLineOf(piece, item) || piece->Left <= before->Right() ||
            piece->Left - before->Right() > 2 * std::max(before->Height, 1))
          break;
        joined += u' ' + piece->Value();
        if (MatchWhole(joined, TitleListOfRole(TTitleRole::OriginalAmount))) pieces = n;
      }
      for (int n = 0; n < pieces; ++n) {
        TTextElement* piece = At(page, a + 1);
        item->SetValue(item->Value() + u' ' + piece->Value());
        WidenTo(item, piece, true);
        ReleasePageElement(page, a + 1);
      }
    }
    const TTextElement* after = a + 1 < Count(page) ? At(page, a + 1) : nullptr;
    const bool currencyWord = after && CurrencyPreposition(item->Value()) && OnLineOf(after, item) &&
                              PiecesOfOneTitle(item, after) && IsCurrencyWord(after->Value());
    if (item->isText() && !currencyWord && (item == first || item->FitsLineHorizontally(H))) {
      const QString known = CanonicalTitle(item->Value());
      if (!known.isEmpty() && known != item->Value()) {
        Log(QStringLiteral("header title ") + item->Value() + QStringLiteral(" read as ") + known);
        item->SetValue(known);
      }
    }
    // A section title that ends its line ends the header.
    if (a > 0 && MatchStarts(item->Value(), SectionTitleMatches())) {
      const TTextElement* prev = At(page, a - 1);
      const bool candidate =
          prev->Bottom() < item->Top || (MatchWhole(item->Value(), SectionTitleMatches()) &&
                                         !MatchStarts(item->Value(), DebitColumnMatches) &&
                                         !MatchStarts(item->Value(), CreditColumnMatches));
      const TTextElement* n1 = At(page, a + 1);
      const TTextElement* n2 = At(page, a + 2);
      if (candidate && n1 &&
          (n1->Top > item->Bottom() || (Up(n1, u"CONTINUED") && n2 && n2->Top > item->Bottom())))
        break;
    }
    if (item->Value() != lastJoined) {
      if (item->isText() && item->Value().contains(u'.') && !HasDigit(item->Value()))
        item->SetValue(QString(item->Value()).replace(u'.', u' '));
      TTextElement::BreakHeader(item, a, page);
    }
    if (a >= Count(page) - 1) break;
    TTextElement* next = At(page, a + 1);
    // A piece that starts with an accented Latin letter continues the title before it
    // ("D" "ébit"); a word in another script ("Дата" "Описание") is a title of its own.
    if (next && next->Value().size() >= 2 && next->Value()[0].unicode() > 200 &&
        next->Value()[0].unicode() < kFirstNonLatinUnit && next->Right() > item->Right()) {
      item->Width = next->Right() - item->Left;
      item->SetValue(item->Value() + next->Value());
      ReleasePageElement(page, a + 1);
      next = At(page, a + 1);
    }
    if (next && (FirstJoin(item, next) || QualifyingWord(item, next) || ConnectedPieces(item, next))) {
      item->SetValue(item->Value() + u' ' + next->Value());
      WidenTo(item, next, true);
      ReleasePageElement(page, a + 1);
      lastJoined = item->Value();
      continue;
    }
    static const QString kSectionOrContinue = JoinLists({SectionTitleMatches(), TV_KEYWORDS(u"CONTINUE")});
    if (MatchStarts(item->Value(), kSectionOrContinue) && item->Top > H.Bottom &&
        !TitleContains(H, u"MOVIMENTOS"))
      return reject("false header detection, section name");
    if (MatchStarts(item->Value(), TV_KEYWORDS(u"CONTINUE", u"BENEFITS", u"OVERCREDITLIMIT")))
      return reject("false header detection, continued");
    const QString W1 = Written(item);
    if (next && MatchWhole(W1 + Written(next), HeaderTitleMatches()) && std::abs(item->Top - next->Top) < 2) {
      item->SetValue(item->Value() + u' ' + next->Value());
      WidenTo(item, next, false);
      ReleasePageElement(page, a + 1);
      lastJoined = item->Value();
      continue;
    }
    if (BankOption == 15 && Up(item, u"POINT")) {
      ++a;
      continue;
    }
    if (BankOption == 3 && W1 == u"ACTIVITY") {
      if (next && Written(next) == u"DESCRIPTION") {
        item->SetValue(item->Value() + u' ' + next->Value());
        WidenTo(item, next, false);
        ReleasePageElement(page, a + 1);
        next = At(page, a + 1);
      } else if (next && Up(next, u"AMOUNT")) {
        item->SetValue(QStringLiteral("DESCRIPTION"));
      }
    }
    if (TitleContains(H, u"FECHA") && W1 == u"OPER") item->SetValue(QStringLiteral("DATE"));
    if (TitleContains(H, u"FECHA") && W1 == u"LIQ") item->SetValue(QStringLiteral("DATEPOSTED"));
    // "Valeur" is the value date: it dates a row only where no other date is printed, as
    // "Date valeur", "Wertstellung" and "Fecha valor" do.
    if (W1 == u"VALEUR") item->SetValue(QStringLiteral("VALUE DATE"));
    if (MatchWhole(item->Value(), TV_KEYWORDS(u"TRANSACTIONDETAIL", u"TRANSACTIONTYPEITEM")))
      item->SetValue(QStringLiteral("DESCRIPTION"));
    else if (MatchWhole(item->Value(), TV_KEYWORDS(u"DEBITCREDIT")))
      item->SetValue(QStringLiteral("Amount"));

    // A title naming the two markers of a sign column ("DR/CR", "D/C", "Af/Bij") holds the
    // sign of the amount beside it, not an amount: the rows' markers are read as a type.
    if (SignMarkerTitle(item->Value())) {
      item->SetValue(QStringLiteral("TYPE"));
    } else if (MarkerPairTitle(item->Value(), table->MarkerOut, table->MarkerIn)) {
      // Markers no list knows: the title itself says which letter is which side.
      item->SetValue(QStringLiteral("TYPE"));
    }
    // Heading lines above the titles that hold title words: a line that prints an amount
    // before any date title was found shows they are no titles.
    if (item->isText() && !DateTitleIn(H) && UndatedAmountOnLineOf(page, a))
      return reject("false header detection, a line with an amount under the titles");
    if (item->isText() && !H.Texts.empty() && OnLineOf(item, H.Texts.front())) SplitIgnoredTitle(page, a);
    const bool candidate =
        item->isText() &&
        (item == first || item->FitsLineHorizontally(H) ||
         (next && HeaderMatchSure(item, next, BankOption, table->HeaderText)) ||
         MatchWhole(item->Value(), TV_KEYWORDS(u"INTEREST", u"GBP", u"USD", u"CAD", u"EUR")) ||
         MatchStarts(item->Value(), DebitColumnMatches) || MatchStarts(item->Value(), CreditColumnMatches));
    if (!candidate) {
      const bool titleAhead = MatchStarts(item->Value(), HeaderTitleMatches()) ||
                              (next && MatchStarts(next->Value(), HeaderTitleMatches()));
      if ((item->Top > H.Bottom || !item->isText()) && !titleAhead) break;
      if (item->Top > H.Bottom && item->isDate()) break;
      ++a;
      continue;
    }
    if (BankOption == 3 || BankOption == 15) {
      if (MatchStarts(item->Value(), AmountColumnMatches)) b = item->Right();
      if (b == 0 && !HeaderMatch(item->Value())) b = item->Left;
    }
    bool paymentTitle = false;
    for (size_t j = 0; j < H.Texts.size(); ++j)
      if (Up(H.Texts[j], u"PAYMENT") && (j == 0 || !Up(H.Texts[j - 1], u"CHARGES"))) paymentTitle = true;
    if (paymentTitle && (Up(item, u"DEBIT") || Up(item, u"WITHDRAW")) && item->Top < H.Bottom)
      return reject("false header detection");
    if ((HeaderMatch(item->Value()) || (!H.Texts.empty() && ExactIgnoredTitle(item->Value()))) &&
        (b == 0 || item->Left < b)) {
      if (PlainAmountTitle(item))
        item->SetValue(QStringLiteral("AMOUNT"));
      else if (MatchWhole(item->Value(), TV_KEYWORDS(u"FINANCEAMOUNT")))
        item->SetValue(QStringLiteral("FINANCE"));
      // Titles a blank line or more under those so far, or on the line under a line of prose
      // that holds them all, start again.
      auto underProse = [&] {
        const int lineAt = bandAt >= 0 ? bandAt : ifirst;
        const TTextElement* lineFirst = At(page, lineAt);
        return item->Top >= H.Bottom && lineFirst && H.Texts.size() > bandFrom &&
               std::all_of(H.Texts.begin() + static_cast<std::ptrdiff_t>(bandFrom), H.Texts.end(),
                           [&](const TTextElement* t) { return OnLineOf(t, lineFirst); }) &&
               ProseLine(page, lineAt);
      };
      if (!H.Texts.empty() && (item->Top - H.Bottom > std::max(item->Height, 1) || underProse()) &&
          (bandAt < 0 || item->Top > bandTop + item->Height)) {
        bandAt = a;
        bandTop = item->Top;
        bandFrom = H.Texts.size();
        bandLoose = nullptr;
        bandRepeats.clear();
      }
      auto repeats = [&](size_t from) {
        return std::any_of(H.Texts.begin() + static_cast<std::ptrdiff_t>(from), H.Texts.end(),
                           [&](const TTextElement* t) {
                             return t->Value() == item->Value() && t->Left >= item->Left &&
                                    t->Left <= item->Right();
                           });
      };
      const bool duplicate = repeats(0);
      if (duplicate && bandAt >= 0 && !repeats(bandFrom)) bandRepeats.push_back(item);
      if (!duplicate) {
        H.AddText(item);
        Log(QStringLiteral("header ") + item->Value() + QStringLiteral(" is found"));
      }
      R = a + 1;
    } else if (!H.Texts.empty() && item->isText() && !HasDigit(item->Value())) {
      if (!loose && std::abs(item->Top - H.Texts.front()->Top) < 2) {
        loose = item;
        looseAt = a;
      }
      if (bandAt >= 0 && !bandLoose && std::abs(item->Top - bandTop) < 2) {
        bandLoose = item;
        bandLooseAt = a;
      }
    }
    next = At(page, a + 1);
    if (table->HeaderMap() == 31 &&
        (BankOption == 8 || BankOption == 3 || MatchWhole(Written(item), BalanceColumnMatches)) &&
        !(next && MatchStarts(Written(next), DateColumnShortMatches)))
      break;
    ++a;
  }
  if (H.Texts.empty()) return false;

  // A header's titles stand on one line, or on two close lines where a title is printed
  // over two. Title words a blank line or more above the titles are of the statement's or
  // the bill's name ("Relevé de votre carte de crédit", "Kreditkartenabrechnung", "Estratto
  // conto carta di credito"), printed where the search for titles began: the titles under
  // them make the header alone where they name its columns without them.
  if (bandAt >= 0) {
    const std::vector<TTextElement*> all = H.Texts;
    std::vector<TTextElement*> lower(all.begin() + static_cast<std::ptrdiff_t>(bandFrom), all.end());
    lower.insert(lower.end(), bandRepeats.begin(), bandRepeats.end());
    std::stable_sort(lower.begin(), lower.end(),
                     [](const TTextElement* x, const TTextElement* y) { return x->Left < y->Left; });
    H.Clear();
    for (TTextElement* t : lower) H.AddText(t);
    bool alone = table->HeaderComplete();
    if (!alone && bandLoose && !table->MemoColumn()) {
      const QString word = bandLoose->Value();
      bandLoose->SetValue(QStringLiteral("DESCRIPTION"));
      H.AddText(bandLoose);
      alone = table->HeaderComplete();
      H.Texts.pop_back();
      bandLoose->SetValue(word);
    }
    if (alone) {
      Log(QStringLiteral("heading above the titles passed over: ") + all.front()->Value());
      H.Clear();
      for (TTextElement* t : lower) H.AddText(t);
      ifirst = bandAt;
      loose = bandLoose;
      looseAt = bandLooseAt;
    } else {
      H.Clear();
      for (TTextElement* t : all) H.AddText(t);
    }
  }

  // Title words printed above the titles.
  TTextElement* e = nullptr;
  for (int k = ifirst - 1; k >= 0; --k) {
    e = At(page, k);
    if (e->Bottom() >= H.Top || H.Top - e->Bottom() >= e->Height ||
        MatchStarts(e->Value(), SectionTitleMatches()))
      break;
    if (!MatchWhole(e->Value(), DateTitleWordMatches())) continue;
    auto over = std::find_if(H.Texts.begin(), H.Texts.end(),
                             [&](const TTextElement* t) { return t->FitsElementVertically(*e); });
    if (over != H.Texts.end())
      (*over)->SetValue(e->Value() + u' ' + (*over)->Value());
    else
      H.AddText(e);
  }

  bool accepted = table->HeaderComplete() || KindTitleOverText(*table);
  // Titles of dates and of money with one word among them that no list knows ("Vorgang",
  // "Opération"): where no other title heads the rows' text, that word does. The titles are
  // hints of the columns, not a list a header must keep to.
  // A header complete without it still has its text under that word, where the word stands
  // a column gap apart from every title (not a word of a title beside it, "Nature" of
  // "Nature de l'opération").
  const bool looseApart = loose && std::none_of(H.Texts.begin(), H.Texts.end(), [&](const TTextElement* t) {
    const int gap = t->Left > loose->Right() ? t->Left - loose->Right() : loose->Left - t->Right();
    return gap <= 3 * std::max(loose->Height, 1);
  });
  // The loose word stays the title it is tried as only where that completes the header;
  // otherwise it is put back as it was.
  const auto takeLooseAs = [&](const QString& title, const QString& as) {
    const QString word = loose->Value();
    loose->SetValue(title);
    H.AddText(loose);
    if (table->HeaderComplete()) {
      Log(QStringLiteral("header title ") + word + QStringLiteral(" taken as ") + as);
      return true;
    }
    H.Texts.erase(std::find(H.Texts.begin(), H.Texts.end(), loose));
    loose->SetValue(word);
    return false;
  };
  if (loose && (!accepted || looseApart) && !table->MemoColumn() && looseAt >= 0 && looseAt < R) {
    if (takeLooseAs(QStringLiteral("DESCRIPTION"), QStringLiteral("the text"))) accepted = true;
  }
  // A header of money and text without a date title: a word no list knows over a column of
  // dates is that column's title.
  if (!accepted && loose && (table->HeaderMap() & hmDate) == 0 &&
      std::find(H.Texts.begin(), H.Texts.end(), loose) == H.Texts.end() && DatesUnder(page, loose, R)) {
    accepted = takeLooseAs(QStringLiteral("DATE"), QStringLiteral("the date over its dates"));
  }
  if (!accepted && table->HeaderMap() == 14 && e && e->isDate()) {
    H.AddText(
        table->MakeElement(QStringLiteral("DETAILS"), H.Texts.back()->Top, e->Left, e->Height, e->Width));
    accepted = table->HeaderComplete();
  }
  if (!accepted && table->skip) accepted = true;
  if (!accepted) {
    // Every title is looked at: a header of a withdrawals and a deposits title alone must
    // leave both for the made-up header of the rows below.
    TTextElement *credit = nullptr, *debit = nullptr;
    for (TTextElement* t : H.Texts) {
      if (MatchWhole(t->Value(), CreditColumnMatches))
        credit = t;
      else if (MatchWhole(t->Value(), DebitColumnMatches))
        debit = t;
      if (credit && debit) break;
    }
    if (credit) table->CreditColumn = credit;
    if (debit) table->DebitColumn = debit;
    H.Clear();
    return false;
  }
  Log(QStringLiteral("header collected"));
  table->SortHeader();

  int i = 0;
  while (i < static_cast<int>(H.Texts.size()) - 1) {
    TTextElement* p = H.Texts[static_cast<size_t>(i)];
    TTextElement* n = H.Texts[static_cast<size_t>(i + 1)];
    const TTextElement* left = i > 0 ? H.Texts[static_cast<size_t>(i - 1)] : nullptr;
    if (SecondJoin(p, n)) {
      p->SetValue(p->Value() + u' ' + n->Value());
      WidenTo(p, n, true);
      H.Texts.erase(H.Texts.begin() + i + 1);
      if (MatchWhole(p->Value(), TV_KEYWORDS(u"TRANSACTIONDETAIL", u"TRANSACTIONTYPEITEM")))
        p->SetValue(QStringLiteral("DESCRIPTION"));
      continue;
    }
    if (left &&
        (MatchStarts(left->Value(), DateColumnShortMatches) ||
         MatchStarts(left->Value(), TV_KEYWORDS(u"CARD"))) &&
        (MatchWhole(p->Value(), TV_KEYWORDS(u"TRANSACTION", u"TRANSACTION DETAILS")) ||
         MatchStarts(p->Value(), TV_KEYWORDS(u"PAYMENTTYPE"))) &&
        MatchStarts(n->Value(), DateLikeMoneyTitles()))
      p->SetValue(QStringLiteral("DESCRIPTION"));
    RenamePair(p, n);
    const int pMid = p->Left + p->Width / 2;
    const int nMid = n->Left + n->Width / 2;
    const bool aligned = (pMid > n->Left && pMid < n->Right()) || (nMid > p->Left && nMid < p->Right()) ||
                         p->Left == n->Left || p->Right() == n->Right();
    const bool stacked = aligned && std::abs(p->Top - n->Top) > p->Height / 2;
    static const QString kOthers = JoinLists({DateColumnAltMatches, AmountColumnMatches, TypeColumnMatches(),
                                              DebitColumnMatches, CreditColumnMatches});
    const bool split = MatchStarts(p->Value(), DescriptionColumnMatches) &&
                       MatchStarts(n->Value(), DescriptionColumnMatches) &&
                       !MatchContains(p->Value(), kOthers) && !MatchContains(n->Value(), kOthers) &&
                       p->Right() < n->Left;
    if (stacked || split) {
      p->SetValue(p->Value() + u' ' + n->Value());
      p->Height = std::max(n->Bottom() - p->Top, p->Height);
      n->SetValue(QString());
      H.Texts.erase(H.Texts.begin() + i + 1);
      continue;
    }
    ++i;
  }

  if ((table->HeaderMap() & hmDescription) == 0 && H.Texts.size() > 1) {
    const TTextElement* f = H.Texts[0];
    H.AddText(table->MakeElement(QStringLiteral("Description"), f->Top, f->Right() + 1, f->Height, f->Width));
    table->SortHeader();
  }

  TTextElement *credit = nullptr, *debit = nullptr, *amount = nullptr;
  for (size_t j = 0; j < H.Texts.size(); ++j) {
    TTextElement* s = H.Texts[j];
    TTextElement* n = j + 1 < H.Texts.size() ? H.Texts[j + 1] : nullptr;
    if (n) {
      if (MatchWhole(s->Value(), TV_KEYWORDS(u"MONEYINMONEYOUT", u"MONEYOUTMONEYIN")))
        s->SetValue(QStringLiteral("AMOUNT"));
      else if (MatchWhole(s->Value(), TV_KEYWORDS(u"CHEQUESDEBITS", u"CHECKSDEBITS")) &&
               MatchWhole(n->Value(), TV_KEYWORDS(u"DEPOSITSCREDITS")))
        MoneyOutIn(s, n);
      else if (MatchWhole(s->Value(), TV_KEYWORDS(u"MovimentosCréditos", u"Créditos")) &&
               MatchWhole(n->Value(), TV_KEYWORDS(u"Débitos")))
        MoneyOutIn(n, s);
    }
    if (!credit && MatchWhole(s->Value(), CreditColumnMatches))
      credit = s;
    else if (!debit && MatchWhole(s->Value(), DebitColumnMatches))
      debit = s;
    else if (!amount && MatchWhole(s->Value(), AmountColumnMatches))
      amount = s;
    if (MatchStarts(s->Value(), DateColumnAltMatches) && MatchContains(s->Value(), DescriptionColumnMatches))
      s->SetValue(QStringLiteral("DATE #") + IntToStr(s->Left));
  }
  if (credit && amount && !debit) {
    Log(credit->Value() + QStringLiteral(" excluded"));
    credit->SetValue(QStringLiteral("NOISE"));
  }
  for (int k = static_cast<int>(H.Texts.size()) - 1; k >= 1; --k) {
    const QString v = Written(H.Texts[static_cast<size_t>(k)]);
    if (v.isEmpty()) continue;
    for (int j = 0; j < k; ++j)
      if (Written(H.Texts[static_cast<size_t>(j)]).contains(v)) {
        H.Texts[static_cast<size_t>(k)]->SetValue(H.Texts[static_cast<size_t>(k)]->Value() +
                                                  QStringLiteral(" #") + IntToStr(k));
        break;
      }
  }
  ReadMoneyColumnsByValues(page, R, H);
  ifirst = R;
  if (TitleContains(H, u"DUE DATE")) table->skip = true;
  return true;
}
