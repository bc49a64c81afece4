#!/usr/bin/python3
"""Makes the bank and card exports of banklayouts4_test.cpp: synthetic names and numbers in
the shapes the banks of the program's languages write them, none of them a layout an earlier
fixture showed. Run from this folder with /usr/bin/python3 (openpyxl). Besides the files it
writes expected.json: each file's transactions ("YYYYMMDD", signed amount, payee) and the
closing balance where the file states one.

Account lines above the header, the balance after each row:
  saldo-po-operacji-pl.csv     Polish, account preamble, "2 345,67" thousands by spaces
  importe-saldo-es.csv         Spanish, preamble, Fecha Operación / Fecha Valor, 1.234,56
  ostatok-tab-ru.txt           Russian, tab-separated, "-1 234,50" and a preamble
Debit and credit columns:
  dare-avere-it.csv            Italian Dare / Avere beside a value date
  debit-credit-euros-fr.csv    French Débit / Crédit, a closing "Solde au ..." line
  debito-credito-pt.csv        Portuguese Débito / Crédito / Saldo
  paid-out-in-en.csv           British Paid out / Paid in, "15 Jan 2024" dates, £ amounts
  debit-credit-tab-en.txt      tab-separated Debit / Credit with "1,234.56"
Markers saying debit or credit beside an unsigned amount:
  soll-haben-de.csv            German S / H marker column
  dr-cr-en.csv                 "DR" / "CR" under "Dr/Cr"
  sens-dc-fr.csv               French "Sens" of "D" / "C"
  d-c-marker-pt.csv            Portuguese "D/C" beside Valor and Saldo
  signed-debits-es.csv         Cargo / Abono whose debits carry their own minus
  af-bij-nl.csv                Dutch "Af Bij" with yyyymmdd dates and quoted fields
Signs written after or around the number:
  trailing-minus-de.csv        "12,50-" and "2.100,00"
  parentheses-en.csv           "(12.50)" and "$2,100.00"
  plus-sign-it.csv             "+2.100,00" and "-12,50"
Dates of other orders and words:
  month-first-card-en.csv      a card export, month-first dates, charges negative
  year-slashes-en.csv          "2024/01/15" dates
  short-years-fr.csv           "15/01/24" dates
  month-words-dashed-es.csv    "15-ene-2024"
  month-words-ru.csv           "15 января 2024"
  euro-suffix-fr.csv           "-12,50 €" amounts and balances
Closing-balance rows after the transactions:
  closing-saldo-pl.csv         "Saldo końcowe" with the balance as its amount
  schlusssaldo-de.csv          a dated "Schlusssaldo" row
Quoted fields holding separators and line breaks:
  quoted-commas-en.csv         quoted "1,234.56" amounts and names with commas and breaks
  quoted-semicolons-uk.csv     Ukrainian, quoted names holding semicolons
Workbooks with real date and number cells:
  debit-credit-en.xlsx         account lines above the header, Debit / Credit cells
  buchungstag-saldo-de.xlsx    German, Betrag and Saldo number cells
  montant-solde-fr.xlsx        French, one Montant column, date cells, a "Solde final" row
  kwota-pl.xlsx                Polish, Kwota with Saldo after a preamble
Exports of whole bank programs:
  hash-titles-pl.csv           "#"-marked titles after a long preamble, lines ending in ";"
  card-currency-uk.csv         card and transaction currency amounts, date and time
  entrate-uscite-it.csv        Uscite written negative beside Entrate, description last
  real-brl-pt.csv              "Valor (R$)" and "Saldo (R$)"
  abbreviated-titles-es.csv    "F. Operación", "Importe (€)"
  unpadded-dates-de.csv        "15.1.2024" dates, "Betrag (€)"
  month-name-first-en.csv      "Jan 15, 2024" quoted dates, "Running Bal."
  montant-euros-fr.csv         a byte-order mark, every field quoted, "Montant(EUROS)"
  debit-amount-en.csv          "Debit Amount" / "Credit Amount"
  dotted-iso-hu.csv            Hungarian "2024.01.15." dates
  text-cells-es.xlsx           a workbook whose dates and amounts are text cells
  addebiti-accrediti-it.xlsx   Addebiti written negative, a "Saldo finale" row
  debet-kredit-ru.xlsx         Russian Дебет / Кредит before the description
More of the classes above, in other languages:
  debe-haber-es.csv            a "D/H" marker column (Debe / Haber)
  wn-ma-pl.csv                 a "Wn/Ma" marker column (Winien / Ma)
  kontostand-am-de.csv         "Kontostand am" rows before and after the transactions
  balance-as-of-en.csv         a closing "Balance as of 01/31/2024" row
  opening-only-it.csv          only an opening "Saldo al" row: no closing balance
  kontragent-ru.csv            Russian "Контрагент" beside the payment's purpose
  controparte-it.csv           Italian "Controparte" beside the Causale
  ledger-bal-en.csv            "Ledger Bal." as the balance
  buchung-buchungstext-de.csv  "Buchung" the booking date beside "Buchungstext"
Month names written out, other date and amount shapes:
  month-names-XX.csv           "15 de enero de 2024", "15. Januar 2024", "15 stycznia 2024" ...
                               (es, pt, fr, de, it, pl, uk)
  iso-times-en.csv             "2024-01-15T10:12:00"
  dr-suffix-en.csv             "12.50 DR" and "2,345.67 CR" in one column
  currency-suffix-pl.csv       "-1 234,50 PLN"
  quoted-tabs-en.txt           a tab inside a quoted field of a tab-separated file
  soll-haben-de.xlsx           a workbook's S/H column beside number cells
  saldo-al-it.xlsx             a workbook's closing "Saldo al 31/01/2024" row
"""

import datetime
import json
import os
import sys

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from fixturefiles import lines, save_xlsx, write  # noqa: E402

EXPECTED = {}


def expect(name, rows, balance=""):
    EXPECTED[name] = {"rows": [list(r) for r in rows], "balance": balance}


# The three transactions most files carry, with the balance after each.
T3 = [("20240115", "-12.50", "Corner Shop"),
      ("20240119", "2345.67", "Sample Payroll"),
      ("20240131", "-1234.50", "City Water")]
# Opening 1000.00: 987.50, 3333.17, 2098.67
T3_BAL = "2098.67"

# Account lines above the header, the balance after each row.
write("saldo-po-operacji-pl.csv", lines([
    ["Numer rachunku", "PL61 1090 1014 0000 0712 1981 2874"],
    ["Waluta", "PLN"],
    [],
    ["Data operacji", "Data waluty", "Opis operacji", "Kwota", "Saldo po operacji"],
    ["15.01.2024", "15.01.2024", "Corner Shop", "-12,50", "987,50"],
    ["19.01.2024", "19.01.2024", "Sample Payroll", "2 345,67", "3 333,17"],
    ["31.01.2024", "01.02.2024", "City Water", "-1 234,50", "2 098,67"],
]))
expect("saldo-po-operacji-pl.csv", T3, T3_BAL)

write("importe-saldo-es.csv", lines([
    ["Cuenta", "ES91 2100 0418 4502 0005 1332"],
    ["Titular", "Ejemplo Prueba"],
    ["Fecha Operación", "Fecha Valor", "Concepto", "Importe", "Saldo"],
    ["15/01/2024", "15/01/2024", "Corner Shop", "-12,50", "987,50"],
    ["19/01/2024", "19/01/2024", "Sample Payroll", "2.345,67", "3.333,17"],
    ["31/01/2024", "31/01/2024", "City Water", "-1.234,50", "2.098,67"],
]))
expect("importe-saldo-es.csv", T3, T3_BAL)

write("ostatok-tab-ru.txt", lines([
    ["Выписка по счёту", "40817810099910004312"],
    ["Период", "01.01.2024 - 31.01.2024"],
    [],
    ["Дата операции", "Описание", "Сумма", "Остаток"],
    ["15.01.2024", "Corner Shop", "-12,50", "987,50"],
    ["19.01.2024", "Sample Payroll", "2 345,67", "3 333,17"],
    ["31.01.2024", "City Water", "-1 234,50", "2 098,67"],
], sep="\t"))
expect("ostatok-tab-ru.txt", T3, T3_BAL)

# Debit and credit columns.
write("dare-avere-it.csv", lines([
    ["Data contabile", "Data valuta", "Descrizione", "Dare", "Avere"],
    ["15/01/2024", "16/01/2024", "Corner Shop", "12,50", ""],
    ["19/01/2024", "19/01/2024", "Sample Payroll", "", "2.345,67"],
    ["31/01/2024", "01/02/2024", "City Water", "1.234,50", ""],
]))
expect("dare-avere-it.csv", T3)

write("debit-credit-euros-fr.csv", lines([
    ["Date", "Libellé", "Débit euros", "Crédit euros"],
    ["15/01/2024", "Corner Shop", "12,50", ""],
    ["19/01/2024", "Sample Payroll", "", "2 345,67"],
    ["31/01/2024", "City Water", "1 234,50", ""],
    ["", "Solde au 31/01/2024", "", "2 098,67"],
]))
expect("debit-credit-euros-fr.csv", T3, T3_BAL)

write("debito-credito-pt.csv", lines([
    ["Data Mov.", "Data Valor", "Descrição", "Débito", "Crédito", "Saldo Contabilístico"],
    ["15-01-2024", "15-01-2024", "Corner Shop", "12,50", "", "987,50"],
    ["19-01-2024", "19-01-2024", "Sample Payroll", "", "2.345,67", "3.333,17"],
    ["31-01-2024", "31-01-2024", "City Water", "1.234,50", "", "2.098,67"],
]))
expect("debito-credito-pt.csv", T3, T3_BAL)

write("paid-out-in-en.csv", lines([
    ["Date", "Description", "Paid out", "Paid in", "Balance"],
    ["15 Jan 2024", "Corner Shop", "£12.50", "", "£987.50"],
    ["19 Jan 2024", "Sample Payroll", "", '"£2,345.67"', '"£3,333.17"'],
    ["31 Jan 2024", "City Water", '"£1,234.50"', "", '"£2,098.67"'],
], sep=","))
expect("paid-out-in-en.csv", T3, T3_BAL)

write("debit-credit-tab-en.txt", lines([
    ["Posted Date", "Description", "Debit", "Credit"],
    ["2024-01-15", "Corner Shop", "12.50", ""],
    ["2024-01-19", "Sample Payroll", "", "2,345.67"],
    ["2024-01-31", "City Water", "1,234.50", ""],
], sep="\t"))
expect("debit-credit-tab-en.txt", T3)

# Markers saying debit or credit beside an unsigned amount.
write("soll-haben-de.csv", lines([
    ["Buchungstag", "Valuta", "Empfänger", "Verwendungszweck", "Betrag", "S/H"],
    ["15.01.2024", "15.01.2024", "Corner Shop", "Einkauf", "12,50", "S"],
    ["19.01.2024", "19.01.2024", "Sample Payroll", "Lohn", "2.345,67", "H"],
    ["31.01.2024", "31.01.2024", "City Water", "Abschlag", "1.234,50", "S"],
]))
expect("soll-haben-de.csv", T3)

write("dr-cr-en.csv", lines([
    ["Posting Date", "Description", "Amount", "Dr/Cr"],
    ["15/01/2024", "Corner Shop", "12.50", "DR"],
    ["19/01/2024", "Sample Payroll", '"2,345.67"', "CR"],
    ["31/01/2024", "City Water", '"1,234.50"', "DR"],
], sep=","))
expect("dr-cr-en.csv", T3)

write("af-bij-nl.csv", lines([
    ['"Datum"', '"Naam / Omschrijving"', '"Rekening"', '"Tegenrekening"', '"Code"', '"Af Bij"',
     '"Bedrag (EUR)"', '"Mutatiesoort"', '"Mededelingen"'],
    ['"20240115"', '"Corner Shop"', '"NL20INGB0001234567"', '""', '"BA"', '"Af"', '"12,50"',
     '"Betaalautomaat"', '"Pasvolgnr: 001"'],
    ['"20240119"', '"Sample Payroll"', '"NL20INGB0001234567"', '"NL91ABNA0417164300"', '"GT"',
     '"Bij"', '"2345,67"', '"Online bankieren"', '"Salaris januari"'],
    ['"20240131"', '"City Water"', '"NL20INGB0001234567"', '"NL44RABO0123456789"', '"IC"',
     '"Af"', '"1234,50"', '"Incasso"', '"Termijn"'],
], sep=","))
expect("af-bij-nl.csv", T3)

write("sens-dc-fr.csv", lines([
    ["Date", "Libellé", "Montant", "Sens"],
    ["15/01/2024", "Corner Shop", "12,50", "D"],
    ["19/01/2024", "Sample Payroll", "2 345,67", "C"],
    ["31/01/2024", "City Water", "1 234,50", "D"],
]))
expect("sens-dc-fr.csv", T3)

write("d-c-marker-pt.csv", lines([
    ["Data", "Descrição", "Valor", "D/C", "Saldo"],
    ["15/01/2024", "Corner Shop", "12,50", "D", "987,50"],
    ["19/01/2024", "Sample Payroll", "2.345,67", "C", "3.333,17"],
    ["31/01/2024", "City Water", "1.234,50", "D", "2.098,67"],
]))
expect("d-c-marker-pt.csv", T3, T3_BAL)

write("signed-debits-es.csv", lines([
    ["Fecha", "Concepto", "Cargo", "Abono", "Saldo"],
    ["15/01/2024", "Corner Shop", "-12,50", "", "987,50"],
    ["19/01/2024", "Sample Payroll", "", "2.345,67", "3.333,17"],
    ["31/01/2024", "City Water", "-1.234,50", "", "2.098,67"],
]))
expect("signed-debits-es.csv", T3, T3_BAL)

# Signs written after or around the number.
write("trailing-minus-de.csv", lines([
    ["Buchungsdatum", "Text", "Betrag"],
    ["15.01.2024", "Corner Shop", "12,50-"],
    ["19.01.2024", "Sample Payroll", "2.345,67"],
    ["31.01.2024", "City Water", "1.234,50-"],
]))
expect("trailing-minus-de.csv", T3)

write("parentheses-en.csv", lines([
    ["Date", "Description", "Amount", "Balance"],
    ["01/15/2024", "Corner Shop", '"($12.50)"', '"$987.50"'],
    ["01/19/2024", "Sample Payroll", '"$2,345.67"', '"$3,333.17"'],
    ["01/31/2024", "City Water", '"($1,234.50)"', '"$2,098.67"'],
], sep=","))
expect("parentheses-en.csv", T3, T3_BAL)

write("plus-sign-it.csv", lines([
    ["Data", "Operazione", "Importo", "Saldo"],
    ["15/01/2024", "Corner Shop", "-12,50", "+987,50"],
    ["19/01/2024", "Sample Payroll", "+2.345,67", "+3.333,17"],
    ["31/01/2024", "City Water", "-1.234,50", "+2.098,67"],
]))
expect("plus-sign-it.csv", T3, T3_BAL)

# Dates of other orders and words.
write("month-first-card-en.csv", lines([
    ["Transaction Date", "Post Date", "Description", "Category", "Type", "Amount"],
    ["01/14/2024", "01/15/2024", "Corner Shop", "Groceries", "Sale", "-12.50"],
    ["01/18/2024", "01/19/2024", "Sample Refund", "Shopping", "Return", "23.40"],
    ["01/30/2024", "01/31/2024", "City Water", "Bills & Utilities", "Sale", "-1234.50"],
], sep=","))
expect("month-first-card-en.csv", [
    ("20240114", "-12.50", "Corner Shop"),
    ("20240118", "23.40", "Sample Refund"),
    ("20240130", "-1234.50", "City Water")])

write("year-slashes-en.csv", lines([
    ["Date", "Description", "Withdrawals", "Deposits", "Balance"],
    ["2024/01/15", "Corner Shop", "12.50", "", "987.50"],
    ["2024/01/19", "Sample Payroll", "", "2345.67", "3333.17"],
    ["2024/01/31", "City Water", "1234.50", "", "2098.67"],
], sep=","))
expect("year-slashes-en.csv", T3, T3_BAL)

write("short-years-fr.csv", lines([
    ["Date opération", "Libellé opération", "Montant"],
    ["15/01/24", "Corner Shop", "-12,50"],
    ["19/01/24", "Sample Payroll", "2345,67"],
    ["31/01/24", "City Water", "-1234,50"],
]))
expect("short-years-fr.csv", T3)

write("month-words-dashed-es.csv", lines([
    ["Fecha", "Descripción", "Importe"],
    ["15-ene-2024", "Corner Shop", "-12,50"],
    ["19-ene-2024", "Sample Payroll", "2.345,67"],
    ["31-ene-2024", "City Water", "-1.234,50"],
]))
expect("month-words-dashed-es.csv", T3)

write("month-words-ru.csv", lines([
    ["Дата", "Описание", "Сумма", "Остаток"],
    ["15 января 2024", "Corner Shop", "-12,50", "987,50"],
    ["19 января 2024", "Sample Payroll", "2345,67", "3333,17"],
    ["31 января 2024", "City Water", "-1234,50", "2098,67"],
]))
expect("month-words-ru.csv", T3, T3_BAL)

write("euro-suffix-fr.csv", lines([
    ["Date de l'opération", "Libellé", "Montant", "Solde"],
    ["15/01/2024", "Corner Shop", "-12,50 €", "987,50 €"],
    ["19/01/2024", "Sample Payroll", "2 345,67 €", "3 333,17 €"],
    ["31/01/2024", "City Water", "-1 234,50 €", "2 098,67 €"],
]))
expect("euro-suffix-fr.csv", T3, T3_BAL)

write("closing-saldo-pl.csv", lines([
    ["Data", "Opis", "Kwota"],
    ["2024-01-15", "Corner Shop", "-12,50"],
    ["2024-01-19", "Sample Payroll", "2345,67"],
    ["2024-01-31", "City Water", "-1234,50"],
    ["", "Saldo końcowe", "2098,67"],
]))
expect("closing-saldo-pl.csv", T3, T3_BAL)

write("schlusssaldo-de.csv", lines([
    ["Buchungstag", "Verwendungszweck", "Betrag"],
    ["15.01.2024", "Corner Shop", "-12,50"],
    ["19.01.2024", "Sample Payroll", "2.345,67"],
    ["31.01.2024", "City Water", "-1.234,50"],
    ["31.01.2024", "Schlusssaldo", "2.098,67"],
]))
expect("schlusssaldo-de.csv", T3, T3_BAL)

# Quoted fields holding separators and line breaks.
write("quoted-commas-en.csv", lines([
    ["Date", "Payee", "Memo", "Amount"],
    ["2024-01-15", '"Corner Shop, Main St"', '"card 1234\r\nterminal 7"', '"-12.50"'],
    ["2024-01-19", '"Sample Payroll"', '"January, salary"', '"2,345.67"'],
    ["2024-01-31", '"City Water"', '"direct debit ""DD"""', '"-1,234.50"'],
], sep=","))
expect("quoted-commas-en.csv", [
    ("20240115", "-12.50", "Corner Shop, Main St"),
    ("20240119", "2345.67", "Sample Payroll"),
    ("20240131", "-1234.50", "City Water")])

write("quoted-semicolons-uk.csv", lines([
    ["Дата операції", "Опис операції", "Сума", "Залишок"],
    ["15.01.2024", '"Corner Shop; Kyiv"', "-12,50", "987,50"],
    ["19.01.2024", '"Sample Payroll"', "2345,67", "3333,17"],
    ["31.01.2024", '"City Water;\nKyiv office"', "-1234,50", "2098,67"],
]))
expect("quoted-semicolons-uk.csv", [
    ("20240115", "-12.50", "Corner Shop; Kyiv"),
    ("20240119", "2345.67", "Sample Payroll"),
    ("20240131", "-1234.50", "City Water; Kyiv office")], T3_BAL)

# Workbooks with real date and number cells.
D = [datetime.datetime(2024, 1, 15), datetime.datetime(2024, 1, 19), datetime.datetime(2024, 1, 31)]

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Statement"
ws.append(["Account", "12345678"])
ws.append(["Sort code", "20-00-00"])
ws.append([])
ws.append(["Date", "Description", "Debit", "Credit", "Balance"])
for d, name, debit, credit, bal in [(D[0], "Corner Shop", 12.5, None, 987.5),
                                    (D[1], "Sample Payroll", None, 2345.67, 3333.17),
                                    (D[2], "City Water", 1234.5, None, 2098.67)]:
    ws.append([d, name, debit, credit, bal])
for row in ws.iter_rows(min_row=5):
    row[0].number_format = "dd/mm/yyyy"
    for c in row[2:]:
        c.number_format = "#,##0.00"
save_xlsx(wb, "debit-credit-en.xlsx")
expect("debit-credit-en.xlsx", T3, T3_BAL)

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Umsätze"
ws.append(["Kontonummer", "DE89 3704 0044 0532 0130 00"])
ws.append(["Zeitraum", "01.01.2024 - 31.01.2024"])
ws.append(["Buchungstag", "Valuta", "Auftraggeber/Empfänger", "Verwendungszweck", "Betrag", "Saldo"])
for d, name, purpose, amount, bal in [(D[0], "Corner Shop", "Einkauf", -12.5, 987.5),
                                      (D[1], "Sample Payroll", "Lohn", 2345.67, 3333.17),
                                      (D[2], "City Water", "Abschlag", -1234.5, 2098.67)]:
    ws.append([d, d, name, purpose, amount, bal])
for row in ws.iter_rows(min_row=4):
    row[0].number_format = "dd.mm.yyyy"
    row[1].number_format = "dd.mm.yyyy"
    row[4].number_format = "#,##0.00"
    row[5].number_format = "#,##0.00"
save_xlsx(wb, "buchungstag-saldo-de.xlsx")
expect("buchungstag-saldo-de.xlsx", T3, T3_BAL)

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Relevé"
ws.append(["Date", "Libellé", "Montant"])
for d, name, amount in [(D[0], "Corner Shop", -12.5), (D[1], "Sample Payroll", 2345.67),
                        (D[2], "City Water", -1234.5)]:
    ws.append([d, name, amount])
ws.append([None, "Solde final", 2098.67])
for row in ws.iter_rows(min_row=2):
    row[0].number_format = "dd/mm/yyyy"
    row[2].number_format = "#,##0.00"
save_xlsx(wb, "montant-solde-fr.xlsx")
expect("montant-solde-fr.xlsx", T3, T3_BAL)

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Historia"
ws.append(["Numer rachunku", "PL61 1090 1014 0000 0712 1981 2874"])
ws.append([])
ws.append(["Data księgowania", "Data operacji", "Opis", "Kwota", "Saldo"])
for d, name, amount, bal in [(D[0], "Corner Shop", -12.5, 987.5), (D[1], "Sample Payroll", 2345.67, 3333.17),
                             (D[2], "City Water", -1234.5, 2098.67)]:
    ws.append([d, d, name, amount, bal])
for row in ws.iter_rows(min_row=4):
    row[0].number_format = "yyyy-mm-dd"
    row[1].number_format = "yyyy-mm-dd"
save_xlsx(wb, "kwota-pl.xlsx")
expect("kwota-pl.xlsx", T3, T3_BAL)

# Exports of whole bank programs: hash-marked titles, several amount columns, codes.
write("hash-titles-pl.csv", lines([
    ["mBank S.A. Bankowość Detaliczna"],
    ["#Klient;"],
    ["EXAMPLE PRZYKŁAD;"],
    [],
    ["#Za okres:;"],
    ["01.01.2024;31.01.2024;"],
    [],
    ["#Data operacji", "#Data księgowania", "#Opis operacji", "#Tytuł", "#Nadawca/Odbiorca",
     "#Numer konta", "#Kwota", "#Saldo po operacji", ""],
    ["2024-01-15", "2024-01-15", "ZAKUP PRZY UŻYCIU KARTY", '"Corner Shop"', '"CORNER SHOP"', "''", "-12,50",
     "987,50", ""],
    ["2024-01-19", "2024-01-19", "PRZELEW ZEWNĘTRZNY PRZYCHODZĄCY", '"Sample Payroll"',
     '"SAMPLE PAYROLL SP ZOO"', "'12345678901234567890123456'", "2 345,67", "3 333,17", ""],
    ["2024-01-31", "2024-01-31", "PRZELEW ZEWNĘTRZNY WYCHODZĄCY", '"City Water"', '"CITY WATER"',
     "'98765432109876543210987654'", "-1 234,50", "2 098,67", ""],
]))
expect("hash-titles-pl.csv", [
    ("20240115", "-12.50", "CORNER SHOP"),
    ("20240119", "2345.67", "SAMPLE PAYROLL SP ZOO"),
    ("20240131", "-1234.50", "CITY WATER")], T3_BAL)

write("card-currency-uk.csv", lines([
    ["Дата", "Категорія", "Картка", "Опис операції", "Сума в валюті картки", "Валюта картки",
     "Сума в валюті транзакції", "Валюта транзакції", "Залишок на кінець періоду"],
    ["15.01.2024 10:12:00", "Продукти", "5168 **** **** 1234", "Corner Shop", "-12,50", "UAH", "-0,30",
     "EUR", "987,50"],
    ["19.01.2024 09:00:00", "Зарахування", "5168 **** **** 1234", "Sample Payroll", "2345,67", "UAH",
     "2345,67", "UAH", "3333,17"],
    ["31.01.2024 18:40:00", "Комунальні", "5168 **** **** 1234", "City Water", "-1234,50", "UAH",
     "-1234,50", "UAH", "2098,67"],
]))
expect("card-currency-uk.csv", T3, T3_BAL)

write("entrate-uscite-it.csv", lines([
    ["Data operazione", "Data valuta", "Uscite", "Entrate", "Descrizione"],
    ["15/01/2024", "15/01/2024", "-12,50", "", "Corner Shop"],
    ["19/01/2024", "19/01/2024", "", "2.345,67", "Sample Payroll"],
    ["31/01/2024", "31/01/2024", "-1.234,50", "", "City Water"],
]))
expect("entrate-uscite-it.csv", T3)

write("real-brl-pt.csv", lines([
    ["Data", "Histórico", "Valor (R$)", "Saldo (R$)"],
    ["15/01/2024", "Corner Shop", "-12,50", "987,50"],
    ["19/01/2024", "Sample Payroll", "2.345,67", "3.333,17"],
    ["31/01/2024", "City Water", "-1.234,50", "2.098,67"],
]))
expect("real-brl-pt.csv", T3, T3_BAL)

write("abbreviated-titles-es.csv", lines([
    ["F. Operación", "F. Valor", "Concepto", "Importe (€)", "Saldo (€)"],
    ["15/01/2024", "15/01/2024", "Corner Shop", "-12,50", "987,50"],
    ["19/01/2024", "19/01/2024", "Sample Payroll", "2.345,67", "3.333,17"],
    ["31/01/2024", "31/01/2024", "City Water", "-1.234,50", "2.098,67"],
]))
expect("abbreviated-titles-es.csv", T3, T3_BAL)

write("unpadded-dates-de.csv", lines([
    ["Buchung", "Wertstellung", "Umsatzart", "Buchungsdetails", "Betrag (€)"],
    ["15.1.2024", "15.1.2024", "Kartenzahlung", "Corner Shop", "-12,50"],
    ["19.1.2024", "19.1.2024", "Gehalt", "Sample Payroll", "2.345,67"],
    ["31.1.2024", "1.2.2024", "Lastschrift", "City Water", "-1.234,50"],
]))
expect("unpadded-dates-de.csv", T3)

write("month-name-first-en.csv", lines([
    ["Date", "Description", "Amount", "Running Bal."],
    ['"Jan 15, 2024"', "Corner Shop", "-12.50", "987.50"],
    ['"Jan 19, 2024"', "Sample Payroll", '"2,345.67"', '"3,333.17"'],
    ['"Jan 31, 2024"', "City Water", '"-1,234.50"', '"2,098.67"'],
], sep=","))
expect("month-name-first-en.csv", T3, T3_BAL)

write("montant-euros-fr.csv", "\ufeff" + lines([
    ['"Date"', '"Libellé"', '"Montant(EUROS)"'],
    ['"15/01/2024"', '"CB Corner Shop"', '"-12,50"'],
    ['"19/01/2024"', '"VIR Sample Payroll"', '"2345,67"'],
    ['"31/01/2024"', '"PRLV City Water"', '"-1234,50"'],
]))
expect("montant-euros-fr.csv", [
    ("20240115", "-12.50", "CB Corner Shop"),
    ("20240119", "2345.67", "VIR Sample Payroll"),
    ("20240131", "-1234.50", "PRLV City Water")])

write("debit-amount-en.csv", lines([
    ["Transaction Date", "Description", "Debit Amount", "Credit Amount", "Balance"],
    ["15/01/2024", "Corner Shop", "12.50", "", "987.50"],
    ["19/01/2024", "Sample Payroll", "", "2345.67", "3333.17"],
    ["31/01/2024", "City Water", "1234.50", "", "2098.67"],
], sep=","))
expect("debit-amount-en.csv", T3, T3_BAL)

write("dotted-iso-hu.csv", lines([
    ["Könyvelés dátuma", "Partner neve", "Közlemény", "Összeg", "Egyenleg"],
    ["2024.01.15.", "Corner Shop", "Kártyás vásárlás", "-12,50", "987,50"],
    ["2024.01.19.", "Sample Payroll", "Munkabér", "2 345,67", "3 333,17"],
    ["2024.01.31.", "City Water", "Csoportos beszedés", "-1 234,50", "2 098,67"],
]))
expect("dotted-iso-hu.csv", T3, T3_BAL)

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Movimientos"
ws.append(["Movimientos de la cuenta ES91 2100 0418 4502 0005 1332"])
ws.append([])
ws.append(["Fecha", "Fecha valor", "Concepto", "Importe", "Saldo"])
for d, name, amount, bal in [("15/01/2024", "Corner Shop", "-12,50", "987,50"),
                             ("19/01/2024", "Sample Payroll", "2.345,67", "3.333,17"),
                             ("31/01/2024", "City Water", "-1.234,50", "2.098,67")]:
    ws.append([d, d, name, amount, bal])
save_xlsx(wb, "text-cells-es.xlsx")
expect("text-cells-es.xlsx", T3, T3_BAL)

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Estratto"
ws.append(["Data contabile", "Data valuta", "Descrizione", "Addebiti", "Accrediti"])
for d, name, debit, credit in [(D[0], "Corner Shop", -12.5, None), (D[1], "Sample Payroll", None, 2345.67),
                               (D[2], "City Water", -1234.5, None)]:
    ws.append([d, d, name, debit, credit])
ws.append([None, None, "Saldo finale", None, 2098.67])
for row in ws.iter_rows(min_row=2):
    row[0].number_format = "dd/mm/yyyy"
    row[1].number_format = "dd/mm/yyyy"
save_xlsx(wb, "addebiti-accrediti-it.xlsx")
expect("addebiti-accrediti-it.xlsx", T3, T3_BAL)

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Выписка"
ws.append(["Дата проводки", "Дебет", "Кредит", "Назначение платежа"])
for d, debit, credit, name in [(D[0], 12.5, None, "Corner Shop"), (D[1], None, 2345.67, "Sample Payroll"),
                               (D[2], 1234.5, None, "City Water")]:
    ws.append([d, debit, credit, name])
for row in ws.iter_rows(min_row=2):
    row[0].number_format = "dd.mm.yyyy"
save_xlsx(wb, "debet-kredit-ru.xlsx")
expect("debet-kredit-ru.xlsx", T3)

# More of the classes above, in other languages.
write("debe-haber-es.csv", lines([
    ["Fecha", "Concepto", "Importe", "D/H"],
    ["15/01/2024", "Corner Shop", "12,50", "D"],
    ["19/01/2024", "Sample Payroll", "2.345,67", "H"],
    ["31/01/2024", "City Water", "1.234,50", "D"],
]))
expect("debe-haber-es.csv", T3)

write("wn-ma-pl.csv", lines([
    ["Data", "Opis", "Kwota", "Wn/Ma"],
    ["15.01.2024", "Corner Shop", "12,50", "Wn"],
    ["19.01.2024", "Sample Payroll", "2 345,67", "Ma"],
    ["31.01.2024", "City Water", "1 234,50", "Wn"],
]))
expect("wn-ma-pl.csv", T3)

write("kontostand-am-de.csv", lines([
    ["Buchungstag", "Verwendungszweck", "Betrag"],
    ["", "Kontostand am 01.01.2024", "1.000,00"],
    ["15.01.2024", "Corner Shop", "-12,50"],
    ["19.01.2024", "Sample Payroll", "2.345,67"],
    ["31.01.2024", "City Water", "-1.234,50"],
    ["", "Kontostand am 31.01.2024", "2.098,67"],
]))
expect("kontostand-am-de.csv", T3, T3_BAL)

write("balance-as-of-en.csv", lines([
    ["Date", "Description", "Amount"],
    ["01/15/2024", "Corner Shop", "-12.50"],
    ["01/19/2024", "Sample Payroll", '"2,345.67"'],
    ["01/31/2024", "City Water", '"-1,234.50"'],
    ["", "Balance as of 01/31/2024", '"2,098.67"'],
], sep=","))
expect("balance-as-of-en.csv", T3, T3_BAL)

write("opening-only-it.csv", lines([
    ["Data", "Descrizione", "Importo"],
    ["", "Saldo al 01/01/2024", "1.000,00"],
    ["15/01/2024", "Corner Shop", "-12,50"],
    ["19/01/2024", "Sample Payroll", "2.345,67"],
    ["31/01/2024", "City Water", "-1.234,50"],
]))
expect("opening-only-it.csv", T3)

write("kontragent-ru.csv", lines([
    ["Дата", "Контрагент", "Назначение платежа", "Сумма"],
    ["15.01.2024", "Corner Shop", "Оплата по договору 17", "-12,50"],
    ["19.01.2024", "Sample Payroll", "Заработная плата за январь", "2345,67"],
    ["31.01.2024", "City Water", "Оплата за воду, счёт 41", "-1234,50"],
]))
expect("kontragent-ru.csv", T3)

write("controparte-it.csv", lines([
    ["Data", "Controparte", "Causale", "Importo"],
    ["15/01/2024", "Corner Shop", "Pagamento POS carta 1234", "-12,50"],
    ["19/01/2024", "Sample Payroll", "Bonifico stipendio gennaio", "2.345,67"],
    ["31/01/2024", "City Water", "Addebito diretto SDD fattura 7", "-1.234,50"],
]))
expect("controparte-it.csv", T3)

write("ledger-bal-en.csv", lines([
    ["Date", "Description", "Amount", "Ledger Bal."],
    ["2024-01-15", "Corner Shop", "-12.50", "987.50"],
    ["2024-01-19", "Sample Payroll", "2345.67", "3333.17"],
    ["2024-01-31", "City Water", "-1234.50", "2098.67"],
], sep=","))
expect("ledger-bal-en.csv", T3, T3_BAL)

write("buchung-buchungstext-de.csv", lines([
    ["Buchung", "Valuta", "Buchungstext", "Betrag"],
    ["15.01.2024", "16.01.2024", "Corner Shop", "-12,50"],
    ["19.01.2024", "20.01.2024", "Sample Payroll", "2.345,67"],
    ["31.01.2024", "01.02.2024", "City Water", "-1.234,50"],
]))
expect("buchung-buchungstext-de.csv", T3)

# Month names written out, as banks print them in their own languages.
for name, dates, title in [
        ("month-names-es.csv", ["15 de enero de 2024", "19 de enero de 2024", "31 de enero de 2024"], "Fecha"),
        ("month-names-pt.csv", ["15 de janeiro de 2024", "19 de janeiro de 2024", "31 de janeiro de 2024"], "Data"),
        ("month-names-fr.csv", ["15 janvier 2024", "19 janvier 2024", "31 janvier 2024"], "Date"),
        ("month-names-de.csv", ["15. Januar 2024", "19. Januar 2024", "31. Januar 2024"], "Datum"),
        ("month-names-it.csv", ["15 gennaio 2024", "19 gennaio 2024", "31 gennaio 2024"], "Data"),
        ("month-names-pl.csv", ["15 stycznia 2024", "19 stycznia 2024", "31 stycznia 2024"], "Data"),
        ("month-names-uk.csv", ["15 січня 2024", "19 січня 2024", "31 січня 2024"], "Дата")]:
    write(name, lines([
        [title, "Description", "Amount"],
        [dates[0], "Corner Shop", "-12,50"],
        [dates[1], "Sample Payroll", "2345,67"],
        [dates[2], "City Water", "-1234,50"],
    ]))
    expect(name, T3)

write("iso-times-en.csv", lines([
    ["Timestamp", "Description", "Amount"],
    ["2024-01-15T10:12:00", "Corner Shop", "-12.50"],
    ["2024-01-19T09:00:00", "Sample Payroll", "2345.67"],
    ["2024-01-31T18:40:00", "City Water", "-1234.50"],
], sep=","))
expect("iso-times-en.csv", T3)

write("dr-suffix-en.csv", lines([
    ["Date", "Narrative", "Amount"],
    ["15/01/2024", "Corner Shop", "12.50 DR"],
    ["19/01/2024", "Sample Payroll", "2,345.67 CR"],
    ["31/01/2024", "City Water", "1,234.50 DR"],
]))
expect("dr-suffix-en.csv", T3)

write("currency-suffix-pl.csv", lines([
    ["Data", "Opis", "Kwota"],
    ["15.01.2024", "Corner Shop", "-12,50 PLN"],
    ["19.01.2024", "Sample Payroll", "2 345,67 PLN"],
    ["31.01.2024", "City Water", "-1 234,50 PLN"],
]))
expect("currency-suffix-pl.csv", T3)

write("quoted-tabs-en.txt", lines([
    ["Date", "Description", "Amount"],
    ["2024-01-15", '"Corner Shop\tMain Street"', "-12.50"],
    ["2024-01-19", '"Sample Payroll"', "2345.67"],
    ["2024-01-31", '"City Water"', "-1234.50"],
], sep="\t"))
expect("quoted-tabs-en.txt", [
    ("20240115", "-12.50", "Corner Shop Main Street"),
    ("20240119", "2345.67", "Sample Payroll"),
    ("20240131", "-1234.50", "City Water")])

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Umsätze"
ws.append(["Buchungstag", "Text", "Betrag", "S/H"])
for d, name, amount, mark in [(D[0], "Corner Shop", 12.5, "S"), (D[1], "Sample Payroll", 2345.67, "H"),
                              (D[2], "City Water", 1234.5, "S")]:
    ws.append([d, name, amount, mark])
for row in ws.iter_rows(min_row=2):
    row[0].number_format = "dd.mm.yyyy"
save_xlsx(wb, "soll-haben-de.xlsx")
expect("soll-haben-de.xlsx", T3)

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Movimenti"
ws.append(["Data", "Descrizione", "Importo"])
for d, name, amount in [(D[0], "Corner Shop", -12.5), (D[1], "Sample Payroll", 2345.67),
                        (D[2], "City Water", -1234.5)]:
    ws.append([d, name, amount])
ws.append([None, "Saldo al 31/01/2024", 2098.67])
for row in ws.iter_rows(min_row=2):
    row[0].number_format = "dd/mm/yyyy"
save_xlsx(wb, "saldo-al-it.xlsx")
expect("saldo-al-it.xlsx", T3, T3_BAL)

with open("expected.json", "w", encoding="utf-8") as f:
    json.dump(EXPECTED, f, ensure_ascii=False, indent=1, sort_keys=True)
    f.write("\n")
