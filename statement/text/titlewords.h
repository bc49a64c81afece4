#pragma once
// The column titles that tell what a statement column holds, by role and language, in one
// table shared by the delimited-text, workbook and PDF readers.
//
// Each row names the role its title stands for, the language it belongs to ("" where it is
// a code or an abbreviation of no one language) and the keyword list it is part of. The
// keyword lists the readers match with (TMatchHelper comma notation) are the rows of one
// list in table order, so a list keeps its order and its repeats: the readers that take the
// first few phrases of a list, and the tests of list sizes, see the list as it always was.
//
// The table is constant data; TitleList may be called from anywhere, the initialisers of
// other globals included.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

enum class TTitleRole : std::uint8_t {
  Date,         // a transaction date of no stated kind
  BookingDate,  // the date the bank booked the row: the posted date
  ValueDate,    // the date interest counts from; never the posted date while another is there
  Amount,       // one signed amount
  Debit,        // money out
  Credit,       // money in
  Marker,       // a column saying whether the amount beside it is a debit or a credit
  Balance,      // the running balance
  Payee,        // the other party
  Description,  // the text of the transaction
  Reference,    // the bank's reference of the transaction
  State,        // whether the row is booked
  Check,        // a check or document number
  Currency,     // the currency of the amount
  Type,         // the kind of transaction
  Category,     // a category or ledger code
  AccountType,  // the kind of account
  Ignored,      // titles of columns never mapped
  AccountWord,  // words naming an account, which make a number column no check column
  // the amount in the currency paid, beside the amount booked; no value of the row
  OriginalAmount,
};

// The keyword lists built from the table.
enum class TTitleList : std::uint8_t {
  Date,       // date titles matched whole
  DateShort,  // date titles a title may start with
  DateAlt,    // date titles a title may hold
  Credit,
  Debit,
  Amount,
  Check,
  DescriptionHead,  // the description titles that also make a line look like a header
  DescriptionTail,  // the remaining description titles
  Balance,
  Payee,
  Ignored,
  PostingState,
  Currency,
  AccountWord,
  HeaderDateWords,  // parts of date titles that make a line look like a header
  TypeWords,
  CategoryWords,
  Marker,
  Reference,
  AccountType,
  // Titles of the program's languages and of further banks that the lists above lack; the
  // delimited-text and workbook readers search them after those of the same role.
  MoreDate,
  MoreCredit,
  MoreDebit,
  MoreAmount,
  MoreBalance,
  MorePayee,
  MoreDescription,
  // Titles taken only when a whole title is one of them: short words ("Af", "Bij", "In",
  // "Ut") mean nothing as parts of other titles.
  ExactCredit,
  ExactDebit,
  ExactDate,
  // Titles of a column that signs the amount beside it with "+" or "-" ("Sign", "Vorzeichen"),
  // taken only as whole titles: "Sign" is a part of "Assigned" and "Designation".
  ExactMarker,
  // Credit and debit titles only the delimited-text and workbook readers take, as whole
  // titles, and no role list holds: a PDF prints the same words over summaries and totals
  // ("Income", "Einnahmen", "Total gastos"), where they head no column.
  SheetCredit,
  SheetDebit,
  // The words of a row that states the closing balance ("Closing Balance", "SALDO FINALE"),
  // matched at the start of the row's text.
  ClosingBalanceRow,
  // The words of a row that states the balance on a date ("Solde au 31/01/2024"): the
  // closing balance where that date is the last of the statement's rows or later.
  BalanceOnDateRow,
  // The words of a row that states the balance before the statement's first transaction
  // ("Opening balance", "Saldo iniziale"), matched at the start of the row's text.
  OpeningBalanceRow,
  // Titles of a column of the transaction's kind, whose values may say a row is pending.
  KindColumn,
  // The PDF import's titles of its own languages, matched as whole titles or parts of them.
  PdfLocalAmount,
  PdfLocalDescription,
  PdfLocalBalance,
  PdfLocalDebit,
  PdfLocalCredit,
  // Date titles for the PDF tables only: a transaction's own date that card bills print
  // beside the booking date ("Kaufdatum", "Fecha compra"), which the delimited-text reader
  // would take before it as the first date title it knows, and "Valeur".
  PdfLocalDate,
  PdfReferenceWords,  // titles of reference-like columns of a run-together header
  PdfOtherWords,      // other titles of a run-together header
  // Titles of a delimited-text or workbook column that names the statement's own account on
  // every row, by its number or by its name, taken only as whole titles: the other party's
  // account ("Gegenkonto", "Kontonummer/IBAN") is never one of them.
  OwnAccountNumber,
  OwnAccountName,
  // Titles of columns that give a row no value which the PDF tables take only as whole
  // titles: short words ("Time", "Rate", "Ora") stand inside too many others ("Lifetime",
  // "Corporate", "Decorazione") to be looked for as parts of a line.
  PdfExactIgnored,
  // Titles of the amount in the currency paid beside the amount the statement books
  // ("Original amount", "Betrag in Originalwährung", "Importe divisa"), for the PDF tables
  // only: the delimited-text reader reads some of them as the currency column.
  PdfOriginalAmount,
};

struct TTitleWord {
  TTitleRole Role;
  const char* Language;  // a code of resources/lng or another ISO 639-1 code; "" for none
  const char16_t* Title;
  TTitleList List;
};

// Lists the readers search together, joined in comma notation in the order given.
enum class TTitleGroup : std::uint8_t {
  Description,  // DescriptionHead, DescriptionTail
  Money,        // Debit, Credit, Amount, Balance
  HeaderWords,  // Date, HeaderDateWords, Amount, Debit, Credit, DescriptionHead, TypeWords, Payee,
                // CategoryWords, Check, Balance
  MoreHeaderWords,   // MoreDate, MoreCredit, MoreDebit, MoreAmount, MoreBalance, MorePayee, MoreDescription
  ExactHeaderWords,  // ExactCredit, ExactDebit, SheetCredit, SheetDebit
};

// Every row, in table order.
std::span<const TTitleWord> TitleWords();
// The rows of one list in table order, in comma notation; built once per list.
const QString& TitleList(TTitleList list);
// The lists of one group joined, built once per group.
const QString& TitleGroup(TTitleGroup group);
// The titles of one role over all lists, each once, in table order.
QStringList TitlesOfRole(TTitleRole role);
// The same in comma notation, built once per role.
const QString& TitleListOfRole(TTitleRole role);
