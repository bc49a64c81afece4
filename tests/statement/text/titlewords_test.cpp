#include "statement/text/titlewords.h"

#include "statement/csv/csvconfig.h"
#include "statement/csv/csvdetection.h"
#include "statement/csv/csvparser.h"
#include "statement/model/parsedaccount.h"
#include "statement/model/parsedtransaction.h"
#include "statement/text/columnmatches.h"
#include "statement/text/matchhelper.h"

#include "tests/support/qstringprinter.h"

#include <QSet>

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The lists the delimited-text and workbook readers search a header with.
bool ReadByDelimitedText(TTitleList list) {
  switch (list) {
    case TTitleList::HeaderDateWords:
    case TTitleList::TypeWords:
    case TTitleList::CategoryWords:
    case TTitleList::AccountWord:
    case TTitleList::PostingState:
    case TTitleList::ClosingBalanceRow:
    case TTitleList::OpeningBalanceRow:
    case TTitleList::KindColumn:
    case TTitleList::PdfLocalAmount:
    case TTitleList::PdfLocalDescription:
    case TTitleList::PdfLocalBalance:
    case TTitleList::PdfLocalDebit:
    case TTitleList::PdfLocalCredit:
    case TTitleList::PdfLocalDate:
    case TTitleList::PdfReferenceWords:
    case TTitleList::PdfOtherWords:
    case TTitleList::OwnAccountNumber:
    case TTitleList::OwnAccountName:
    case TTitleList::PdfExactIgnored:
    case TTitleList::PdfOriginalAmount:
      return false;
    default:
      return true;
  }
}

// A value of the column's kind, for the data line under the title.
QString ValueFor(TTitleRole role) {
  switch (role) {
    case TTitleRole::Date:
    case TTitleRole::BookingDate:
    case TTitleRole::ValueDate:
      return QStringLiteral("2024-01-31");
    case TTitleRole::Amount:
    case TTitleRole::Debit:
    case TTitleRole::Credit:
    case TTitleRole::Balance:
      return QStringLiteral("12.50");
    case TTitleRole::Currency:
      return QStringLiteral("EUR");
    case TTitleRole::Marker:
      return QStringLiteral("DR");
    case TTitleRole::Check:
    case TTitleRole::Reference:
      return QStringLiteral("1001");
    default:
      return QStringLiteral("Corner Shop");
  }
}

// The field of the profile that takes a column of the role; debits and credits are read
// beside a column of the other side, as a lone one is the signed amount.
QString FieldOf(const TCSVConfig& c, TTitleRole role) {
  switch (role) {
    case TTitleRole::Date:
    case TTitleRole::BookingDate:
    case TTitleRole::ValueDate:
      return c.DateField;
    case TTitleRole::Amount:
      return c.AmountField;
    case TTitleRole::Debit:
      return c.AmountOutField;
    case TTitleRole::Credit:
      return c.AmountInField;
    case TTitleRole::Balance:
      return c.BalanceField;
    case TTitleRole::Payee:
      return c.NameField;
    case TTitleRole::Description:
      return c.MemoField;
    case TTitleRole::Reference:
      return c.ReferenceField;
    case TTitleRole::Check:
      return c.CheckField;
    case TTitleRole::Currency:
      return c.CurrencyField;
    case TTitleRole::Marker:
      return c.ColumnTypeField;
    case TTitleRole::AccountType:
      return c.AccountTypeField;
    default:
      return QString();
  }
}

// Rows the delimited-text reader reads as another role, as it always has: that role holds
// a word of the title ("Movimento" and "entrada" are money, "BALANCE" a balance) or is
// searched first ("Transaktion" names the payee before the description).
struct TReadOtherwise {
  const char16_t* Title;
  TTitleRole Listed;
  TTitleRole Read;
};
constexpr TReadOtherwise kReadOtherwise[] = {
    {u"Dt balancete", TTitleRole::BookingDate, TTitleRole::Balance},
    {u"Dt. movimento", TTitleRole::Date, TTitleRole::Amount},
    {u"Data movimento", TTitleRole::Date, TTitleRole::Amount},
    {u"FECHAENTRADA", TTitleRole::BookingDate, TTitleRole::Amount},
    {u"Transaktion", TTitleRole::Description, TTitleRole::Payee},
};

TTitleRole RoleRead(const QString& title, TTitleRole listed) {
  for (const TReadOtherwise& r : kReadOtherwise)
    if (r.Listed == listed && title == QString::fromUtf16(r.Title)) return r.Read;
  return listed;
}

TEST(TitleWordsTest, EveryDelimitedTextTitleIsReadAsItsRole) {
  int read = 0;
  for (const TTitleWord& w : TitleWords()) {
    if (!ReadByDelimitedText(w.List) || w.Role == TTitleRole::Ignored) continue;
    const QString title = QString::fromUtf16(w.Title);
    SCOPED_TRACE(title.toStdString());
    QString header = title;
    QString values = ValueFor(w.Role);
    if (w.Role == TTitleRole::Debit) {
      header += QStringLiteral(";Credit");
      values += QStringLiteral(";");
    } else if (w.Role == TTitleRole::Credit) {
      header += QStringLiteral(";Debit");
      values += QStringLiteral(";");
    }
    TCSVConfig c;
    ResetCSVConfig(c);
    c.CFieldSeparator = u';';
    c.CHasHeader = true;
    c.StartLine = 1;
    MatchColumnsByHeader({header, values, values}, c);
    EXPECT_EQ(FieldOf(c, RoleRead(title, w.Role)), title);
    ++read;
  }
  EXPECT_GT(read, 0);
}

TEST(TitleWordsTest, IgnoredTitlesTakeNoRole) {
  for (const TTitleWord& w : TitleWords()) {
    if (w.Role != TTitleRole::Ignored) continue;
    const QString title = QString::fromUtf16(w.Title);
    TCSVConfig c;
    ResetCSVConfig(c);
    c.CFieldSeparator = u';';
    MatchColumnsByHeader({title + QStringLiteral(";Date;Amount"), QStringLiteral("x;2024-01-31;1.00")}, c);
    QStringList mapped;
    ListMappedColumns(c, mapped);
    EXPECT_FALSE(mapped.contains(title)) << title.toStdString();
  }
}

// The rows of the other lists are found, whole, in the lists their readers match with.
TEST(TitleWordsTest, OtherTitlesStandInTheirReadersLists) {
  for (const TTitleWord& w : TitleWords()) {
    if (ReadByDelimitedText(w.List)) continue;
    const QString title = QString::fromUtf16(w.Title);
    SCOPED_TRACE(title.toStdString());
    switch (w.List) {
      case TTitleList::HeaderDateWords:
      case TTitleList::TypeWords:
      case TTitleList::CategoryWords:
        EXPECT_TRUE(TMatchHelper::Match(title, HeaderWordMatches, true));
        break;
      case TTitleList::AccountWord:
        EXPECT_TRUE(TMatchHelper::Match(title, AccountWordMatches, true));
        break;
      case TTitleList::PostingState:
        EXPECT_TRUE(TMatchHelper::Match(title, PostingStateColumnMatches, true));
        break;
      case TTitleList::ClosingBalanceRow:
      case TTitleList::OpeningBalanceRow:
      case TTitleList::KindColumn:
        break;  // read through the row conversion below
      default:
        // The PDF import's own lists: a title that its matching can find at all.
        EXPECT_TRUE(TMatchHelper::Match(title, TitleList(w.List), true));
        break;
    }
  }
}

// Every language the program ships has its titles of the roles a statement needs.
TEST(TitleWordsTest, TheProgramsLanguagesHaveTheirTitles) {
  const char* languages[] = {"de", "en", "es", "fr", "it", "pl", "pt", "ru", "uk"};
  const TTitleRole roles[] = {TTitleRole::Date,   TTitleRole::Amount,  TTitleRole::Debit,
                              TTitleRole::Credit, TTitleRole::Balance, TTitleRole::Description};
  for (const char* language : languages) {
    for (const TTitleRole role : roles) {
      bool found = false;
      for (const TTitleWord& w : TitleWords())
        found =
            found || ((w.Role == role || (role == TTitleRole::Date && w.Role == TTitleRole::BookingDate)) &&
                      QByteArray(w.Language) == language);
      EXPECT_TRUE(found) << language << " role " << int(role);
    }
  }
}

// Beside the amount booked a statement prints the time of day, the rate in force or the
// amount in the currency paid: each language has a title of each, which names no value of
// the row, and the amount paid is no amount, debit or credit title.
TEST(TitleWordsTest, TheProgramsLanguagesTitleTimesRatesAndAmountsPaid) {
  struct TCase {
    const char* Language;
    const char16_t* Time;
    const char16_t* Rate;
    const char16_t* Paid;
  };
  const TCase cases[] = {
      {"en", u"Time", u"Rate", u"Original amount"},
      {"de", u"Uhrzeit", u"Zinssatz", u"Betrag in Originalwährung"},
      {"es", u"Hora", u"Tipo interés", u"Importe en divisa"},
      {"fr", u"Heure", u"Taux", u"Montant en devise"},
      {"it", u"Ora", u"Tasso", u"Importo originale"},
      {"pl", u"Godzina", u"Oprocentowanie", u"Kwota oryginalna"},
      {"pt", u"Hora", u"Taxa", u"Valor original"},
      {"ru", u"Время", u"Ставка", u"Сумма в валюте"},
      {"uk", u"Час", u"Ставка", u"Сума в валюті"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Language);
    for (const char16_t* title : {c.Time, c.Rate})
      EXPECT_TRUE(TMatchHelper::Match(QString::fromUtf16(title), TitleListOfRole(TTitleRole::Ignored), true))
          << QString::fromUtf16(title).toStdString();
    const QString paid = QString::fromUtf16(c.Paid);
    EXPECT_TRUE(TMatchHelper::Match(paid, TitleListOfRole(TTitleRole::OriginalAmount), true));
    for (const TTitleRole role : {TTitleRole::Amount, TTitleRole::Debit, TTitleRole::Credit})
      EXPECT_FALSE(TMatchHelper::Match(paid, TitleListOfRole(role), true)) << paid.toStdString();
  }
}

TEST(TitleWordsTest, CanadianTitlesNameChequesAndTheirSides) {
  for (const TTitleRole role : {TTitleRole::Debit, TTitleRole::Credit, TTitleRole::Check}) {
    bool found = false;
    for (const TTitleWord& w : TitleWords())
      found = found || (w.Role == role && QByteArray(w.Language) == "en-ca");
    EXPECT_TRUE(found) << int(role);
  }
}

TEST(TitleWordsTest, RolesGatherTheirTitlesOnce) {
  const QStringList dates = TitlesOfRole(TTitleRole::ValueDate);
  EXPECT_TRUE(dates.contains(QStringLiteral("Valutadatum")));
  EXPECT_FALSE(dates.contains(QStringLiteral("Buchungsdatum")));
  EXPECT_EQ(QSet<QString>(dates.begin(), dates.end()).size(), dates.size());
  EXPECT_TRUE(
      TMatchHelper::Match(QStringLiteral("Wertstellung"), TitleListOfRole(TTitleRole::ValueDate), true));
}

// Each list is its titles in table order, each in quotes with its own quotes doubled, joined
// by commas; a role's list holds each of its titles once.
TEST(TitleWordsTest, ListsAreTheirTitlesQuotedAndJoined) {
  const auto quoted = [](const QString& title) {
    QString q = title;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
  };
  for (int list = 0; list <= int(TTitleList::PdfOriginalAmount); ++list) {
    QStringList parts;
    for (const TTitleWord& w : TitleWords())
      if (int(w.List) == list) parts.append(quoted(QString::fromUtf16(w.Title)));
    EXPECT_EQ(TitleList(TTitleList(list)), parts.join(u',')) << list;
  }
  for (int role = 0; role <= int(TTitleRole::OriginalAmount); ++role) {
    QStringList parts;
    for (const QString& title : TitlesOfRole(TTitleRole(role))) parts.append(quoted(title));
    EXPECT_EQ(TitleListOfRole(TTitleRole(role)), parts.join(u',')) << role;
  }
}

// The phrases made with the table are those Match takes from the list's text, for every
// list, role and group: upper-casing, dropped blanks and dots, doubled quotes, bits and the
// longest length alike. A copy of a list's text (another buffer) finds them as well.
TEST(TitleWordsTest, PhrasesMadeAheadAreThoseOfTheListsText) {
  std::vector<QString> lists;
  for (int list = 0; list <= int(TTitleList::PdfOriginalAmount); ++list)
    lists.push_back(TitleList(TTitleList(list)));
  for (int role = 0; role <= int(TTitleRole::OriginalAmount); ++role)
    lists.push_back(TitleListOfRole(TTitleRole(role)));
  for (const TTitleGroup group : {TTitleGroup::Description, TTitleGroup::Money, TTitleGroup::HeaderWords,
                                  TTitleGroup::MoreHeaderWords, TTitleGroup::ExactHeaderWords})
    lists.push_back(TitleGroup(group));
  for (const QString& text : lists) {
    std::size_t usedLongest = 0, builtLongest = 0;
    const auto used = TMatchHelper::PhrasesInUse(text, usedLongest);
    const auto built = TMatchHelper::PhrasesFromText(text, builtLongest);
    EXPECT_TRUE(used == built) << text.toStdString();
    EXPECT_EQ(usedLongest, builtLongest) << text.toStdString();
    const QString copy(text.constData(), text.size());
    std::size_t copyLongest = 0;
    EXPECT_TRUE(TMatchHelper::PhrasesInUse(copy, copyLongest) == built) << text.toStdString();
  }
}

// The income and expense titles of household books ("Einnahmen", "Gastos") head columns of
// delimited text and workbooks only: a PDF's role lists, which read its headers, lack them,
// as a PDF prints the same words over its summaries and totals.
TEST(TitleWordsTest, SheetTitlesStandInNoRoleList) {
  int sheet = 0;
  for (const TTitleWord& w : TitleWords()) {
    if (w.List != TTitleList::SheetCredit && w.List != TTitleList::SheetDebit) continue;
    ++sheet;
    const QString title = QString::fromUtf16(w.Title);
    EXPECT_EQ(w.Role, w.List == TTitleList::SheetCredit ? TTitleRole::Credit : TTitleRole::Debit);
    for (const TTitleRole role : {TTitleRole::Credit, TTitleRole::Debit, TTitleRole::Amount})
      EXPECT_FALSE(TMatchHelper::Match(title, TitleListOfRole(role), true)) << title.toStdString();
    EXPECT_FALSE(TitlesOfRole(w.Role).contains(title)) << title.toStdString();
  }
  EXPECT_GT(sheet, 0);
}

// A group is its lists joined by commas in the order it names them.
TEST(TitleWordsTest, GroupsAreTheirListsJoined) {
  const auto joined = [](std::initializer_list<TTitleList> lists) {
    QStringList parts;
    for (const TTitleList list : lists) parts.append(TitleList(list));
    return parts.join(u',');
  };
  using L = TTitleList;
  EXPECT_EQ(TitleGroup(TTitleGroup::Description), joined({L::DescriptionHead, L::DescriptionTail}));
  EXPECT_EQ(TitleGroup(TTitleGroup::Money), joined({L::Debit, L::Credit, L::Amount, L::Balance}));
  EXPECT_EQ(TitleGroup(TTitleGroup::HeaderWords),
            joined({L::Date, L::HeaderDateWords, L::Amount, L::Debit, L::Credit, L::DescriptionHead, L::TypeWords,
                    L::Payee, L::CategoryWords, L::Check, L::Balance}));
  EXPECT_EQ(TitleGroup(TTitleGroup::MoreHeaderWords),
            joined({L::MoreDate, L::MoreCredit, L::MoreDebit, L::MoreAmount, L::MoreBalance, L::MorePayee,
                    L::MoreDescription}));
  EXPECT_EQ(TitleGroup(TTitleGroup::ExactHeaderWords),
            joined({L::ExactCredit, L::ExactDebit, L::SheetCredit, L::SheetDebit}));
  EXPECT_EQ(DescriptionColumnMatches, TitleGroup(TTitleGroup::Description));
  EXPECT_EQ(MoneyColumnMatches, TitleGroup(TTitleGroup::Money));
  EXPECT_EQ(HeaderWordMatches, TitleGroup(TTitleGroup::HeaderWords));
}

}  // namespace

namespace {

// A statement of two rows with the given extra column and last line, read by the row
// conversion under a detected profile.
std::vector<TParsedTransaction*> ReadRows(const QString& extraTitle, const QString& extraValue,
                                          const QString& lastLine) {
  QStringList lines{QStringLiteral("Date;Description;Amount") + extraTitle,
                    QStringLiteral("2024-01-15;Corner Shop;-12.50") + extraValue,
                    QStringLiteral("2024-01-19;Sample Payroll;2100.00") + extraValue};
  if (!lastLine.isEmpty()) lines.append(lastLine);
  TCSVConfig c;
  DetectCSVConfig(lines, QStringLiteral("y/m/d"), c);
  std::vector<TParsedTransaction*> list;
  ParseCSVLines(lines, c, nullptr, &list, {}, {}, QString());
  return list;
}

}  // namespace

// A row stating the closing balance in any of its languages closes the account with it;
// a column of the transaction's kind saying "pending" leaves its rows unposted.
TEST(TitleWordsTest, ClosingRowsAndKindColumnsAreReadByTheRowConversion) {
  int read = 0;
  for (const TTitleWord& w : TitleWords()) {
    if (w.List != TTitleList::ClosingBalanceRow && w.List != TTitleList::KindColumn) continue;
    const QString title = QString::fromUtf16(w.Title);
    SCOPED_TRACE(title.toStdString());
    TParsedAccount::FreeAccounts();
    if (w.List == TTitleList::ClosingBalanceRow) {
      const auto list =
          ReadRows(QString(), QString(), QStringLiteral(";") + title + QStringLiteral(";2087.50"));
      ASSERT_EQ(list.size(), 2u);
      ASSERT_NE(list[0]->Account(), nullptr);
      EXPECT_EQ(list[0]->Account()->RawBalance(), QStringLiteral("2087.5"));
    } else {
      const auto list = ReadRows(u';' + title, QStringLiteral(";PENDING"), QString());
      ASSERT_EQ(list.size(), 2u);
      EXPECT_EQ(list[0]->NotPosted(), title + QStringLiteral(": PENDING"));
    }
    ++read;
  }
  TParsedAccount::FreeAccounts();
  EXPECT_GT(read, 20);
}

// A row stating the opening balance in any of its languages is no transaction.
TEST(TitleWordsTest, OpeningRowsAreNoTransactions) {
  int read = 0;
  for (const TTitleWord& w : TitleWords()) {
    if (w.List != TTitleList::OpeningBalanceRow) continue;
    const QString title = QString::fromUtf16(w.Title);
    SCOPED_TRACE(title.toStdString());
    TParsedAccount::FreeAccounts();
    EXPECT_EQ(ReadRows(QString(), QString(), QStringLiteral(";") + title + QStringLiteral(";1000.00")).size(), 2u);
    ++read;
  }
  TParsedAccount::FreeAccounts();
  EXPECT_GT(read, 20);
}
