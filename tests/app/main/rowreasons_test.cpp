// Rows of a statement that are transactions but do not read (no date, a word or a
// spreadsheet error for the amount, no amount at all, a date too large to show) are listed
// with their reason; a quiet conversion writes the rows that read and names each row it
// left out on a line of its own (exit status 2); lines that are no transactions (blank
// lines, notes, repeated titles, totals) are passed over without a word. The fixtures are made by data/rowreasons/make_rowreasons.py; every written QBO is
// read back by the independent readers.

#include "platform/datetime.h"
#include "platform/pictureformat.h"
#include "tests/app/main/programrun.h"
#include "tests/app/main/sessionfixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <ostream>
#include <string_view>
#include <vector>

namespace {

QString Fixture(const char* name) {
  return TestDataPath(QStringLiteral("app/main/data/rowreasons/") + QLatin1String(name));
}

struct TRowsCase {
  const char* File;
  // What the window lists as unreadable, in the file's order.
  QStringList Unreadable;
  // The transactions it converts: "YYYYMMDD<TAB>amount<TAB>name", in the file's order.
  QStringList Readable;
  // The lines the quiet conversion says, each naming a row it left out, without the
  // program's name and the file's folder; empty when it writes every row.
  QStringList LeftOut;
};

void PrintTo(const TRowsCase& c, std::ostream* os) { *os << c.File; }

const TRowsCase kCases[] = {
    {"reasons.csv",
     {"date (missing)", "amount \"abc\"", "amount (missing)", "date \"99/99/2025\""},
     {"20250601\t-4.50\tCORNER COFFEE", "20250605\t1500.00\tPAYROLL"},
     {"reasons.csv line 3: no date that could be read (none given); left out",
      "reasons.csv line 4: unreadable amount \"abc\"; left out", "reasons.csv line 5: no amount (none given); left out",
      "reasons.csv line 7: no date that could be read (date \"99/99/2025\"); left out"}},
    {"not-rows.csv", {}, {"20250601\t-4.50\tCORNER COFFEE", "20250605\t1500.00\tPAYROLL"}, {}},
    // A word in the column a row leaves unused is no missing amount.
    {"debit-credit.csv",
     {"amount \"abc\""},
     {"20250601\t-4.50\tCORNER COFFEE", "20250602\t3.00\tREFUND"},
     {"debit-credit.csv line 4: unreadable amount \"abc\"; left out"}},
    // Amounts of three decimals keep them, a whole one among them too.
    {"dinars.csv",
     {},
     {"20251203\t1250.500\tSALARY TRANSFER", "20251210\t-45.125\tSUPERMARKET",
      "20251215\t-100.000\tATM WITHDRAWAL", "20251218\t-12.750\tMOBILE BILL"},
     {}},
    // An error value, a formula never calculated, a boolean, a date serial past the last day.
    {"cell-values.xlsx",
     {"amount \"#DIV/0!\"", "amount (missing)", "amount \"TRUE\"", "date \"###################\""},
     {"20250601\t-4.50\tCORNER COFFEE", "20250606\t1500.00\tPAYROLL"},
     {"cell-values.xlsx line 3: unreadable amount \"#DIV/0!\"; left out",
      "cell-values.xlsx line 4: no amount (none given); left out",
      "cell-values.xlsx line 5: unreadable amount \"TRUE\"; left out",
      "cell-values.xlsx line 6: no date that could be read (date \"###################\"); left out"}},
    // Amount cells whose references name no cell stay in the amount column.
    {"cell-references.xlsx",
     {},
     {"20250601\t-1.00\tBAKERY", "20250602\t-2.00\tBOOKSHOP", "20250603\t-3.00\tFLORIST",
      "20250604\t-4.00\tGROCER", "20250605\t-5.00\tTAILOR"},
     {}},
};

class RowReasonsQuiet : public ::testing::TestWithParam<TRowsCase> {};

// The quiet run writes the readable rows and names each row left out on a line of its own,
// exiting 2 where it left any out. settings are the [main] lines of its settings file.
void ExpectQuietRun(const char* file, const QStringList& leftOut, const QStringList& readable,
                    const QString& settings = QString()) {
  if (!ProgramIsBuilt()) GTEST_SKIP() << "the program is not built";
  const QString folder = MakeTempFolder();
  const QString output = folder + QStringLiteral("/out.qbo");
  const TProgramRun run = RunTallyvane({Fixture(file), output}, folder + QStringLiteral("/config"), settings);
  ASSERT_EQ(run.ExitCode, leftOut.isEmpty() ? 0 : 2) << run.Errors.toStdString();
  QStringList said = run.Errors.split(u'\n', Qt::SkipEmptyParts);
  const QString prefix = QStringLiteral("tallyvane: ") + Fixture("");
  for (QString& line : said) {
    EXPECT_TRUE(line.startsWith(prefix)) << line.toStdString();
    line.remove(0, prefix.size());
  }
  EXPECT_EQ(said.join(u'\n').toStdString(), leftOut.join(u'\n').toStdString());
  EXPECT_QBO_READS_BACK(output, check);
  EXPECT_EQ(TransactionLines(check).join(u'\n').toStdString(), readable.join(u'\n').toStdString());
}

TEST_P(RowReasonsQuiet, WritesTheReadableRowsAndNamesEveryRowLeftOut) {
  const TRowsCase& c = GetParam();
  ExpectQuietRun(c.File, c.LeftOut, c.Readable);
}

// The window's side of a fixture: loaded into a fresh selection, every record is in the
// list, the unreadable ones unchecked and saying why, and the others listed as they convert.
class RowsLoadTest : public SessionTest {
 protected:
  void ExpectListed(const char* file, const QStringList& unreadable, const QStringList& readable) {
    session->ClearForNewSelection();
    ASSERT_EQ(session->LoadFileByExtension(Fixture(file)), TLoadOutcome::Loaded);
    QStringList said;
    for (const TParsedTransaction* t : session->Transactions())
      if (t->IsUnreadable()) said.append(t->Unreadable());
    EXPECT_EQ(said.join(u'|').toStdString(), unreadable.join(u'|').toStdString());
    ASSERT_EQ(static_cast<qsizetype>(session->Review().Count()), unreadable.size() + readable.size());
    for (const TReviewRow& row : session->Review().Rows()) {
      ASSERT_NE(row.T, nullptr);
      EXPECT_EQ(row.Checked, !row.T->IsUnreadable());
    }
    EXPECT_EQ(ListedTransactions().join(u'\n').toStdString(), readable.join(u'\n').toStdString());
  }
};

class RowReasonsLoad : public RowsLoadTest, public ::testing::WithParamInterface<TRowsCase> {};

TEST_P(RowReasonsLoad, ListsEveryRowAndConvertsTheReadableOnes) {
  const TRowsCase& c = GetParam();
  ExpectListed(c.File, c.Unreadable, c.Readable);
}

// PDF statements (made by data/rowreasons/make_rowreasons_pdf.py) read with each PDF library:
// a table row with its amount and its description whose date does not read (in one date
// column or both of two), and no row dated before it, is named with its page and the line of
// the page, and so is a dated row whose amount does not read; the lines that are no
// transactions are passed over as before.
struct TPdfRowsCase {
  const char* File;
  const char* Library;  // the settings' name of the PDF library
  QStringList Unreadable;
  QStringList Readable;
  QStringList LeftOut;
};

void PrintTo(const TPdfRowsCase& c, std::ostream* os) { *os << c.File << " with " << c.Library; }

std::vector<TPdfRowsCase> PdfCases() {
  struct TFile {
    const char* File;
    QStringList Unreadable, Readable, LeftOut;
    const char* Library = nullptr;  // the one library the case holds for; null for both
  };
  const TFile files[] = {
      {"pdf-undated-english.pdf",
       {"date \"02/0l/2025\""},
       {"20250203\t-45.10\tCITY WATER BILL", "20250219\t0.85\tINTEREST PAID"},
       {"pdf-undated-english.pdf page 1 line 6: no date that could be read (date \"02/0l/2025\"); left out"}},
      {"pdf-undated-german.pdf",
       {"date \"O2.01.2024\""},
       {"20240105\t2500.00\tGehalt Beispiel GmbH", "20240115\t-12.40\tKartenzahlung Baeckerei Korn"},
       {"pdf-undated-german.pdf page 1 line 6: no date that could be read (date \"O2.01.2024\"); left out"}},
      {"pdf-undated-french.pdf",
       {"date \"99/03/2024\""},
       {"20240308\t2100.00\tVirement Salaire", "20240319\t-8.90\tCarte Boulangerie"},
       {"pdf-undated-french.pdf page 1 line 5: no date that could be read (date \"99/03/2024\"); left out"}},
      {"pdf-undated-spanish-page-2.pdf",
       {"date \"##/##/####\""},
       {"20240410\t1200.00\tTransferencia Recibida", "20240422\t-87.15\tCompra Supermercado"},
       {"pdf-undated-spanish-page-2.pdf page 2 line 5: no date that could be read (date \"##/##/####\"); "
        "left out"}},
      {"pdf-not-rows.pdf", {}, {"20250602\t-4.50\tCORNER COFFEE", "20250605\t1500.00\tPAYROLL"}, {}},
      // Two date columns: where both dates of the first row are damaged it is named; under a
      // dated row (on the same page or the page before) a row whose two dates are damaged
      // takes the date of the row above, as a row of one date column does.
      {"pdf-two-dates-german.pdf",
       {"date \"O2.01.2024\""},
       {"20240105\t2500.00\tGehalt Beispiel GmbH", "20240105\t-12.40\t. . Kartenzahlung Baeckerei Korn",
        "20240120\t-800.00\tMiete Januar"},
       {"pdf-two-dates-german.pdf page 1 line 6: "
        "no date that could be read (date \"O2.01.2024\"); left out"}},
      {"pdf-card-day-32-english.pdf",
       {"date \"09/32/2025\""},
       {"20250913\t-19.95\tBOOK STORE", "20250913\t-264.00\t13/21/2025 AIRLINE TICKETS",
        "20250926\t-6.75\tCOFFEE HOUSE"},
       {"pdf-card-day-32-english.pdf page 1 line 6: "
        "no date that could be read (date \"09/32/2025\"); left out"}},
      {"pdf-card-french-page-2.pdf",
       {"date \"0l/11/2025\""},
       {"20251114\t-64.10\tStation Service", "20251125\t-1189.00\tHotel Exemple Lyon"},
       {"pdf-card-french-page-2.pdf page 2 line 6: "
        "no date that could be read (date \"0l/11/2025\"); left out"}},
      {"pdf-two-dates-spanish-page-break.pdf",
       {},
       {"20240402\t1200.00\tTransferencia Recibida", "20240409\t-64.30\tRecibo Luz",
        "20240409\t-87.15\tl5/O4/2024 Compra Supermercado", "20240422\t-6.00\tComision Mantenimiento"},
       {}},
      // A row whose debit, credit or amount cell was printed as an amount but does not read
      // is named, and its description stays out of the row above.
      {"pdf-amount-english.pdf",
       {"amount \"-45.1O\""},
       {"20250201\t-12.00\tHARDWARE STORE", "20250219\t0.85\tINTEREST PAID"},
       {"pdf-amount-english.pdf page 1 line 7: unreadable amount \"-45.1O\"; left out"}},
      {"pdf-amount-german-credit.pdf",
       {"amount \"1.2.3,45\""},
       {"20240304\t-45.00\tLastschrift Versicherung", "20240315\t-18.20\tKartenzahlung Apotheke"},
       {"pdf-amount-german-credit.pdf page 1 line 7: unreadable amount \"1.2.3,45\"; left out"}},
      {"pdf-amount-card-spanish.pdf",
       {"amount \"64,3O\""},
       {"20250916\t-55.00\tGASOLINERA EJEMPLO", "20250925\t-23.75\tLIBRERIA CENTRAL"},
       {"pdf-amount-card-spanish.pdf page 1 line 6: unreadable amount \"64,3O\"; left out"}},
      // The balances around a row whose amount does not read do not add up; they must not
      // take the purchase of the same amount before it out.
      {"pdf-amount-between-balances.pdf",
       {"amount \"3O.00\""},
       {"20250302\t-30.00\tSHOE STORE", "20250302\t-20.00\tGROCER", "20250309\t1000.00\tPAYROLL",
        "20250316\t-55.00\tPHONE BILL"},
       {"pdf-amount-between-balances.pdf page 1 line 7: unreadable amount \"3O.00\"; left out"}},
      // The last row of a table, with nothing dated after it on the page, is no notice for a
      // date that does not read: it takes the date of the row above too.
      {"pdf-last-row-italian.pdf",
       {},
       {"20240304\t750.00\tBonifico Ricevuto", "20240312\t-96.40\tPagamento Bolletta Gas",
        "20240312\t-200.00\t2l/03/2024 Prelievo Bancomat"},
       {}},
      {"pdf-card-last-row-english.pdf",
       {},
       {"20250908\t-82.40\tGROCERY MARKET", "20250913\t-19.95\tBOOK STORE",
        "20250913\t-6.75\t13/25/2025 COFFEE HOUSE"},
       {}},
      // A damaged amount with its currency glued on, before or after it, or a blank apart.
      {"pdf-amount-euro-german.pdf",
       {"amount \"-12,3O\""},
       {"20240503\t-45.00\tLastschrift Versicherung", "20240515\t18.20\tGutschrift Erstattung"},
       {"pdf-amount-euro-german.pdf page 1 line 7: unreadable amount \"-12,3O\"; left out"}},
      {"pdf-amount-code-glued-german.pdf",
       {"amount \"-12,3OEUR\""},
       {"20240603\t-45.00\tLastschrift Versicherung", "20240617\t18.20\tGutschrift Erstattung"},
       {"pdf-amount-code-glued-german.pdf page 1 line 7: unreadable amount \"-12,3OEUR\"; left out"}},
      {"pdf-amount-euro-before-english.pdf",
       {"amount \"-\u20AC12.3O\""},
       {"20240702\t-45.00\tCORNER SHOP", "20240718\t18.20\tREFUND"},
       {"pdf-amount-euro-before-english.pdf page 1 line 7: unreadable amount \"-\u20AC12.3O\"; left out"}},
      {"pdf-amount-groups-code-french.pdf",
       {"amount \"1.2.3,45 EUR\""},
       {"20240805\t-45.00\tPrelevement Assurance", "20240821\t-18.20\tCarte Pharmacie"},
       {"pdf-amount-groups-code-french.pdf page 1 line 6: unreadable amount \"1.2.3,45 EUR\"; left out"}},
      // An amount printed with other than the two decimals every other amount of the statement
      // has lost or gained a digit; a statement whose amounts have one or three decimals, or
      // leave out the zero at their end, reads whole.
      {"pdf-decimals-lost-german.pdf",
       {"amount \"-12,3\""},
       {"20240902\t-45.00\tLastschrift Versicherung", "20240913\t2500.00\tGehalt Beispiel GmbH",
        "20240920\t-800.00\tDauerauftrag Miete"},
       {"pdf-decimals-lost-german.pdf page 1 line 7: unreadable amount \"-12,3\"; left out"}},
      {"pdf-decimals-extra-english.pdf",
       {"amount \"1,234.567\""},
       {"20251002\t-82.19\tGROCERY MARKET", "20251016\t-131.40\tELECTRIC COMPANY",
        "20251023\t-4.75\tCOFFEE SHOP"},
       {"pdf-decimals-extra-english.pdf page 1 line 6: unreadable amount \"1,234.567\"; left out"}},
      {"pdf-decimals-one-polish.pdf",
       {},
       {"20241104\t-210.50\tOplata za prad", "20241112\t-87.20\tZakupy Biedronka",
        "20241120\t3200.00\tPrzelew przychodzacy"},
       {}},
      {"pdf-decimals-three-dinars.pdf",
       {},
       {"20251203\t1250.500\tSALARY TRANSFER", "20251210\t-45.125\tSUPERMARKET", "20251218\t-12.750\tMOBILE BILL"},
       {}},
      // Amounts of three decimals are written as printed, read with the decimal mark their
      // statement shows ("63,125" beside "1 875,250"), or with none beside them ("8.125").
      {"pdf-decimals-three-tunisian.pdf",
       {},
       {"20251002\t1875.250\tVirement Salaire", "20251009\t-63.125\tCarte Supermarche",
        "20251021\t-41.800\tFacture STEG"},
       {}},
      {"pdf-decimals-three-omani.pdf",
       {},
       {"20251102\t512.750\tSALARY TRANSFER", "20251109\t-8.125\tFUEL STATION",
        "20251117\t-23.400\tELECTRICITY BILL"},
       {}},
      // An account number printed against the amount, its last digit touching the amount's
      // first, with no running balance to tell where the amount begins: a number run into the
      // amount's leading group ("481121 722,00" of "48112" and "1 722,00"), into a group of
      // commas with no blank between ("189121,809.00"), or seven digits with no group mark in
      // a statement that groups its thousands ("5521249,50"). The row is named, never read at
      // an amount the statement may not state.
      {"pdf-against-french.pdf",
       {"amount \"0205 481121 722,00\""},
       {"20250902\t-105.70\tPrelevement EDF", "20250909\t-89.36\tCarte Boulangerie"},
       {"pdf-against-french.pdf page 1 line 6: unreadable amount \"0205 481121 722,00\"; left out"}},
      {"pdf-against-english.pdf",
       {"amount \"189121 809.00\""},
       {"20251002\t-123.05\tCORNER CAFE", "20251009\t-85.42\tHARBOUR BOOKS"},
       {"pdf-against-english.pdf page 1 line 6: unreadable amount \"189121 809.00\"; left out"}},
      {"pdf-against-polish.pdf",
       {"amount \"5521249,50\""},
       {"20250502\t-1120.96\tStacja Paliw Orlik", "20250505\t1674.00\tWynagrodzenie Polnoc",
        "20250514\t-2130.35\tApteka Zdrowie"},
       {"pdf-against-polish.pdf page 1 line 7: unreadable amount \"5521249,50\"; left out"}},
      {"pdf-decimals-trimmed-english.pdf",
       {},
       {"20251103\t-12.50\tHARDWARE STORE", "20251107\t100.40\tPAYROLL ACME INC",
        "20251112\t-45.25\tCITY WATER BILL", "20251120\t-82.19\tGROCERY MARKET"},
       {}},
      // A date that reads only in the other day-month order than the statement's dates is
      // damaged, in the middle of the table or its last row; in a statement of dates printed
      // month first it is one of them.
      {"pdf-date-other-order-german.pdf",
       {"date \"02.13.2024\""},
       {"20240201\t-64.30\tLastschrift Stadtwerke Strom", "20240215\t2500.00\tGehalt Beispiel GmbH",
        "20240220\t-800.00\tDauerauftrag Miete"},
       {"pdf-date-other-order-german.pdf page 1 line 7: no date that could be read (date \"02.13.2024\"); "
        "left out"}},
      {"pdf-date-other-order-french.pdf",
       {"date \"03/25/2024\""},
       {"20240304\t-64.30\tPrelevement Electricite", "20240319\t2100.00\tVirement Salaire"},
       {"pdf-date-other-order-french.pdf page 1 line 8: no date that could be read (date \"03/25/2024\"); "
        "left out"}},
      {"pdf-date-month-first-english.pdf",
       {},
       {"20250203\t-12.00\tHARDWARE STORE", "20250213\t-45.10\tCITY WATER BILL", "20250219\t0.85\tINTEREST PAID"},
       {}},
      // A card bill's lines about its rows that are no transactions, under two date columns.
      {"pdf-not-rows-card.pdf",
       {},
       {"20250804\t-52.47\tHOTEL EXAMPLE PARIS", "20250811\t-19.95\tBOOK STORE"},
       {}},
      // An undated line of a total word and words of the period whose amount sums no rows
      // above it, where no balances tell whether it is a transaction, is named; a purchase at
      // a merchant whose name begins with a total word stays one.
      {"pdf-total-no-sum-card-english.pdf",
       {},
       {"20250906\t-82.40\tGROCERY MARKET", "20250912\t-19.95\tBOOK STORE",
        "20250912\t-39.99\tTOTAL FITNESS CLUB"},
       {}},
      {"pdf-total-no-sum-card-german.pdf",
       {"total line \"Summe der Umsätze im September 912.40\", the sum of no rows above it"},
       {"20250906\t-54.80\tRestaurant Seeblick", "20250912\t-62.10\tTankstelle Ost"},
       {"pdf-total-no-sum-card-german.pdf page 1 line 7: unreadable total line \"Summe der Umsätze im "
        "September "
        "912.40\", the sum of no rows above it; left out"}},
      {"pdf-total-no-sum-card-italian.pdf",
       {"total line \"Totale operazioni del periodo 640.00\", the sum of no rows above it"},
       {"20250906\t-52.40\tRistorante Il Faro", "20250912\t-18.90\tLibreria Centrale"},
       {"pdf-total-no-sum-card-italian.pdf page 1 line 7: unreadable total line \"Totale operazioni del "
        "periodo "
        "640.00\", the sum of no rows above it; left out"}},
      // Two rows printed closer than any reading of the lines tells apart, whose amounts
      // stand over each other in one column: MuPDF lays them out as one line, and the row is
      // named rather than one of its amounts lost.
      {"pdf-rows-crowded-polish.pdf",
       {"amount \"-87,15 -36,20\""},
       {"20250402\t3200.00\tPrzelew przychodzacy", "20250404\t-210.45\tOplata za prad"},
       {"pdf-rows-crowded-polish.pdf page 1 line 8: unreadable amount \"-87,15 -36,20\"; left out"},
       "Foxit"},
      {"pdf-rows-crowded-german.pdf",
       {"amount \"-12,30 2.500,00\""},
       {"20241001\t-45.00\tLastschrift Versicherung", "20241022\t-800.00\tDauerauftrag Miete"},
       {"pdf-rows-crowded-german.pdf page 1 line 7: unreadable amount \"-12,30 2.500,00\"; left out"},
       "Foxit"},
      // poppler gives each glyph's box, whose bottoms tell the two rows' words apart: each row
      // keeps its own text and amount.
      {"pdf-rows-crowded-polish.pdf",
       {},
       {"20250402\t3200.00\tPrzelew przychodzacy", "20250404\t-210.45\tOplata za prad",
        "20250409\t-87.15\tZakupy Biedronka", "20250414\t-36.20\tApteka Zdrowie"},
       {},
       "PDFium"},
      {"pdf-rows-crowded-german.pdf",
       {},
       {"20241001\t-45.00\tLastschrift Versicherung", "20241008\t-12.30\tKartenzahlung Buchladen",
        "20241015\t2500.00\tGehalt Beispiel GmbH", "20241022\t-800.00\tDauerauftrag Miete"},
       {},
       "PDFium"},
      // Two rows printed at the same height over each other: no box tells their words apart,
      // and with either library both are named rather than read as one at a wrong amount.
      {"pdf-rows-same-height-french.pdf",
       {"amount \"2 100,00 -64,30\""},
       {"20240319\t-8.90\tCarte Boulangerie"},
       {"pdf-rows-same-height-french.pdf page 1 line 6: unreadable amount \"2 100,00 -64,30\"; left out"}},
      {"pdf-rows-same-height-italian.pdf",
       {"amount \"-200,00 -96,40\""},
       {"20240304\t750.00\tBonifico Ricevuto"},
       {"pdf-rows-same-height-italian.pdf page 1 line 7: unreadable amount \"-200,00 -96,40\"; left out"}},
      // A line of a total word with a currency code or with two amounts ("Total débit / Total
      // crédit") that sums no rows is decided by the balances like the other total lines: left
      // out where they add up without it, named where none tells.
      {"pdf-total-code-german.pdf",
       {},
       {"20251103\t-12.50\tKartenzahlung Baeckerei", "20251107\t2600.00\tGehalt Beispiel GmbH"},
       {}},
      {"pdf-total-code-card-english.pdf",
       {"total line \"Total EUR 999.00\", the sum of no rows above it"},
       {"20251003\t-12.50\tGROCERY MARKET", "20251007\t-19.95\tBOOK STORE"},
       {"pdf-total-code-card-english.pdf page 1 line 7: unreadable total line \"Total EUR 999.00\", the sum "
        "of no rows above it; left out"}},
      {"pdf-total-two-card-french.pdf",
       {"total line \"Total d\u00E9bit / Total cr\u00E9dit 412.50\", the sum of no rows above it"},
       {"20251003\t-12.50\tCarte Boulangerie", "20251007\t-19.95\tCarte Librairie"},
       {"pdf-total-two-card-french.pdf page 1 line 7: unreadable total line \"Total d\u00E9bit / Total "
        "cr\u00E9dit 412.50\", the sum of no rows above it; left out"}},
      {"pdf-total-two-polish.pdf",
       {},
       {"20251003\t-12.50\tZakup Sklep", "20251007\t2600.00\tWynagrodzenie"},
       {}},
  };
  std::vector<TPdfRowsCase> cases;
  for (const TFile& f : files)
    for (const char* library : {"Foxit", "PDFium"})
      if (!f.Library || std::string_view(f.Library) == library)
        cases.push_back({f.File, library, f.Unreadable, f.Readable, f.LeftOut});
  return cases;
}

class PdfRowReasonsQuiet : public ::testing::TestWithParam<TPdfRowsCase> {};

TEST_P(PdfRowReasonsQuiet, WritesTheReadableRowsAndNamesEveryRowLeftOut) {
  const TPdfRowsCase& c = GetParam();
  ExpectQuietRun(c.File, c.LeftOut, c.Readable, QStringLiteral("pdflib=") + QLatin1String(c.Library));
}

class PdfRowReasonsLoad : public RowsLoadTest, public ::testing::WithParamInterface<TPdfRowsCase> {};

TEST_P(PdfRowReasonsLoad, ListsEveryRowAndConvertsTheReadableOnes) {
  const TPdfRowsCase& c = GetParam();
  session->Options.PDFLibrary = QLatin1String(c.Library) == u"Foxit" ? 0 : 1;
  ExpectListed(c.File, c.Unreadable, c.Readable);
}

std::string PdfCaseName(const ::testing::TestParamInfo<TPdfRowsCase>& info) {
  std::string n;
  for (const char ch : std::string(info.param.File) + "_" + info.param.Library)
    n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Files, PdfRowReasonsQuiet, ::testing::ValuesIn(PdfCases()), PdfCaseName);
INSTANTIATE_TEST_SUITE_P(Files, PdfRowReasonsLoad, ::testing::ValuesIn(PdfCases()), PdfCaseName);

std::string CaseName(const ::testing::TestParamInfo<TRowsCase>& info) {
  std::string n;
  for (const char ch : std::string(info.param.File))
    n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Files, RowReasonsQuiet, ::testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Files, RowReasonsLoad, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
