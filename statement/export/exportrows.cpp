// The column layouts of the delimited export targets: the generic list columns, the list
// columns with split lines, and the import layouts of other bookkeeping products.

#include "statement/model/parsedtransaction.h"
#include "statement/view/parsedtransactioncolumnnames.h"
#include "statement/view/parsedtransactionview.h"

#include "platform/pictureformat.h"
#include "platform/textutil.h"

#include <cmath>

namespace {

using View = TParsedTransactionView;

QString OutDate(const TParsedTransaction& t) { return FormatDateTime(View::OutputDateFormat(), t.Date()); }

QString OutAmount(double v) { return FormatFloat(View::OutputAmountFormat(), v); }

// The memo and the second reference, blank-separated and trimmed.
QString Notes(const TParsedTransaction& t) { return Trim(t.Memo() + u' ' + t.Reference2()); }

// The payee, else the notes, else the category.
QString Description(const TParsedTransaction& t) {
  // Trimming comes before the emptiness test, so a payee of blanks counts as missing. The category
  // is the last resort and is taken as it stands, so the result can still be empty.
  QString s = Trim(t.MappedPayee());
  if (s.isEmpty()) s = Notes(t);
  if (s.isEmpty()) s = t.MappedCategory();
  return s;
}

// Unlike Description, this leaves the second reference out: a transaction with only that and a
// category is described by the category.
QString MintDescription(const TParsedTransaction& t) {
  QString s = Trim(t.MappedPayee());
  if (s.isEmpty()) s = Trim(t.Memo());
  if (s.isEmpty()) s = Trim(t.MappedCategory());
  return s;
}

// Day/month/year with leading zeros and slashes whatever the locale's date separator.
const QString kDayMonthYear = QStringLiteral("DD\"/\"MM\"/\"YYYY");

}  // namespace

QStringList View::QBHeader() {
  return {QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Amount")};
}

// The fields stand in the order of the titles in QBHeader; a change to one needs the same change
// in the other.
QStringList View::QBRow(const TParsedTransaction& t) {
  return {OutDate(t), Description(t), OutAmount(t.Amount())};
}

// The sign is turned, so a payment held as -45 is written as 45, and a positive amount comes out
// negative.
QStringList View::QBBatchCheckRow(const TParsedTransaction& t) {
  return {OutDate(t), t.CheckNum(), t.MappedPayee(), t.MappedCategory(), OutAmount(-t.Amount()), Notes(t)};
}

QStringList View::QBBatchCCRow(const TParsedTransaction& t) {
  return {OutDate(t), t.MappedPayee(), t.MappedCategory(), OutAmount(-t.Amount()), Notes(t)};
}

// Here the amount keeps its sign, unlike in the check and card rows, and it stands last, after the
// check number.
QStringList View::QBBatchDepositRow(const TParsedTransaction& t) {
  return {OutDate(t), t.MappedPayee(), t.MappedCategory(), Notes(t), t.CheckNum(), OutAmount(t.Amount())};
}

// The empty strings hold the first and third positions, so that the date stays the fourth field.
QStringList View::QBMacBatchCCRow(const TParsedTransaction& t) {
  return {QString(), t.MappedPayee(), QString(), OutDate(t), t.MappedCategory(), OutAmount(-t.Amount())};
}

QStringList View::QBMacBatchCheckRow(const TParsedTransaction&) { return {}; }
QStringList View::QBMacBatchDepositRow(const TParsedTransaction&) { return {}; }
QStringList View::QBMacBatchCCPaymentRow(const TParsedTransaction&) { return {}; }

QStringList View::XeroHeader() {
  return {QStringLiteral("Date"),        QStringLiteral("Amount"),    QStringLiteral("Payee"),
          QStringLiteral("Description"), QStringLiteral("Reference"), QStringLiteral("Check Number")};
}

// Memo and second reference fill separate columns here, so they are not joined through Notes.
QStringList View::XeroRow(const TParsedTransaction& t) {
  return {OutDate(t), OutAmount(t.Amount()), t.MappedPayee(), t.Memo(), t.Reference2(), t.CheckNum()};
}

QStringList View::MintHeader() {
  return {QStringLiteral("Date"),
          QStringLiteral("Description"),
          QStringLiteral("Original Description"),
          QStringLiteral("Amount"),
          QStringLiteral("Transaction Type"),
          QStringLiteral("Category"),
          QStringLiteral("Account Name"),
          QStringLiteral("Labels"),
          QStringLiteral("Notes")};
}

// Direction is carried by the type and not by the sign: -12.5 gives the amount 12.5 with "debit",
// and a zero amount also counts as "debit". The nine fields follow the order of MintHeader.
QStringList View::MintRow(const TParsedTransaction& t) {
  const QString description = MintCleanup(MintDescription(t));
  // The month has no leading zero but the day has one: 5 March 2024 gives 3/05/2024. The quoted
  // slashes stay slashes under any locale.
  return {FormatDateTime(QStringLiteral("M\"/\"DD\"/\"YYYY"), t.Date()),
          description,
          description,
          OutAmount(std::fabs(t.Amount())),
          t.Amount() > 0 ? QStringLiteral("credit") : QStringLiteral("debit"),
          MintCleanup(Trim(t.MappedCategory())),
          MintCleanup(t.AccountName()),
          MintCleanup(t.RawClass()),
          MintCleanup(t.Notes())};
}

QStringList View::FreeAgentRow(const TParsedTransaction& t) {
  return {FormatDateTime(kDayMonthYear, t.Date()), OutAmount(t.Amount()), Description(t)};
}

QStringList View::POSHHeader() {
  return {QStringLiteral("tran_date"), QStringLiteral("tran_amount"), QStringLiteral("description")};
}

// The amount has a fixed pattern instead of the view's output format, so -5 always gets two
// decimals and a minus. The description is the memo alone, with no fallback.
QStringList View::POSHRow(const TParsedTransaction& t) {
  return {FormatDateTime(kDayMonthYear, t.Date()), FormatFloat(QStringLiteral("0.00;-0.00"), t.Amount()),
          t.Memo()};
}

QStringList View::PositivePayRow(const TParsedTransaction& t) {
  return {OutDate(t), t.CheckNum(), t.MappedPayee(), OutAmount(-t.Amount())};
}

QStringList View::CSVHeader() {
  // A copy is edited, so the view's own header keeps its Checked title.
  QStringList titles = Header();
  if (const int checked = ColumnIndex(TColumnKind::Checked); checked != kNoColumn) titles.removeAt(checked);
  return titles;
}

QStringList View::CSVSplitsHeader() {
  const QStringList& header = Header();
  const int checked = ColumnIndex(TColumnKind::Checked);
  const int amount = ColumnIndex(TColumnKind::Amount);
  QStringList titles;
  for (int i = 0; i < header.size(); ++i) {
    if (i == checked) continue;
    titles.append(header[i]);
    // The extra title directly after Amount pairs with the two fields that CSVSplitsRow writes at
    // that place.
    if (i == amount) titles.append(ColumnNames().Split);
  }
  return titles;
}

QStringList View::CSVSplitsRow(const TParsedTransaction& t) {
  const QStringList& header = Header();
  SetFormats(true);
  const int checked = ColumnIndex(TColumnKind::Checked);
  const int amount = ColumnIndex(TColumnKind::Amount);
  const int splits = ColumnIndex(TColumnKind::Splits);
  // A parent's category and in and out parts stand on its split lines.
  const bool parentWithLines = t.SplitParent() && !t.Splits().empty();
  const auto emptiedForParent = [](int i) {
    return i == ColumnIndex(TColumnKind::Category) || i == ColumnIndex(TColumnKind::Withdrawal) ||
           i == ColumnIndex(TColumnKind::Deposit);
  };
  QStringList row;
  for (int i = 0; i < header.size(); ++i) {
    if (i == splits) break;
    if (i == checked) continue;
    if (i == amount) {
      const QString value = ColumnValue(t, i);
      // A split part's amount goes under Split and any other amount under Amount. A parent of -100
      // with parts of -60 and -40 puts -100 in the first column and the parts in the second, so
      // neither column counts the money twice.
      if (t.SplitPart())
        row << QString() << value;
      else
        row << value << QString();
    } else if (parentWithLines && emptiedForParent(i)) {
      // An empty field is written instead of none, so the columns after it keep their places.
      row.append(QString());
    } else {
      row.append(ColumnValue(t, i));
    }
  }
  return row;
}

// Reduces text to plain characters one at a time: first the paired tables, then the two-letter
// replacements, then a blank for whatever else lies above code 126. An accent stored as a separate
// combining mark therefore becomes a blank after its letter.
QString View::MintCleanup(const QString& text) {
  static const QString kFrom =
      QString::fromUtf8("âêîôûŵŷäëïöüẅÿàèìòùẁỳáéíóúẃýÂÊÎÔÛŴŶÄËÏÖÜẄŸÀÈÌÒÙẀỲÁÉÍÓÚẂÝ€øØñÑÁšŠŁłÃã˜Žž›‹ˆ");
  // Paired with kFrom by position: é is found at index 22, where this string has e. A character
  // added to one string needs its counterpart at the same index in the other, or all later pairs
  // shift.
  static const QString kTo =
      QStringLiteral("aeiouwyaeiouwyaeiouwyaeiouwyAEIOUWYAEIOUWYAEIOUWYAEIOUWYEoOnNAsSLlAa~Zz><^");
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (const qsizetype at = kFrom.indexOf(c); at >= 0) {
      out += kTo[at];
      continue;
    }
    // These become two letters, which the one-to-one tables cannot express.
    switch (c.unicode()) {
      case u'æ':
        out += u"ae";
        break;
      case u'Æ':
        out += u"AE";
        break;
      case u'Œ':
        out += u"OE";
        break;
      case u'œ':
        out += u"oe";
        break;
      case u'ß':
        out += u"ss";
        break;
      default:
        // The trade mark and per-mille signs go with the rest of what is not ASCII.
        out += c.unicode() > 126 ? QChar(u' ') : c;
    }
  }
  // Replaced characters can leave blanks at the ends, so the trim has to come last; blanks inside
  // the text stay.
  return Trim(out);
}
