#!/usr/bin/python3
"""Makes the bank layout fixtures of banklayouts3_test.cpp: synthetic names and numbers in
the shapes banks write them, several titles, languages and value shapes of each class.
Run from this folder with python3.

Dates whose days are all 12 or less, decided from the file before the locale:
  dotted-dates-de.csv            "31.01.2024"-style dates written 04.03.2024 (German titles)
  dotted-short-years.csv         "04.04.18" dates under English titles
  decimal-comma-slashes.csv      03/04/2024 dates beside decimal-comma amounts
  second-date-column.csv         a value-date column with a day above 12 decides for both
  day-first-title-fr.csv         French titles, 02/03/2024 dates and point decimals
Several date columns: the booking or transaction date is the posted date:
  value-date-first-de.csv        Valutadatum before Buchungstag
  transactiedatum-nl.csv         Transactiedatum, Valutadatum, Boekdatum
  wertstellungstag-de.csv        Wertstellungstag before Buchungsdatum
Titles the lists lacked:
  umsatz-kontostand-de.csv       Umsatz as the signed amount, Kontostand as the balance
  suma-debit-credit-ro.csv       Suma debit / Suma credit pair, both kept
  inn-ut-nb.csv                  Norwegian Inn/Ut with whole and one-decimal values
  in-out-en.csv                  In/Out with "5000" and "150.5"
  belastung-gutschrift-ch.csv    Swiss Belastung / Gutschrift CHF
  cargos-abonos-es.csv           Spanish Cargos / Abonos and Concepto
Signs and digits:
  unicode-minus.csv              debits with U+2212, U+2013 and U+FF0D
  cp1252-en-dash.csv             debits with the Windows-1252 en dash (0x96)
  wide-digits.csv                amounts and dates in full-width and Arabic-Indic digits
Encodings:
  cyrillic-cp1251.csv            Russian titles and names in Windows-1251
Preambles and title blocks above the transaction header:
  preamble-iban-sv.txt           tab-separated, "Konto<TAB>IBAN" and a blank line, Swedish titles
  preamble-iban-fi.txt           the same shape with Finnish titles and dotted dates
  title-block-en.csv             period, account, balances and currency titles with one value line
  title-block-de.csv             the German title block directly above the header
Space-padded fields of a file whose separator is clear:
  space-padded-comma.txt         comma-separated, fields padded on the right
  space-padded-right.txt         comma-separated, fields padded on the left, month-first dates
Card exports:
  card-number-en.csv             "Card No." column filled on every row
  card-kreditkarte-de.csv        "Kreditkarte" column of masked numbers (a card, not money in)
  card-cr-marker.csv             one unsigned amount column, "CR" on credits, empty on charges
  card-unsigned-en.csv           a card's export whose one amount column is unsigned: charges
  card-unsigned-it.csv           the same with Italian titles and decimal commas
Dates of two orders in one file: each column's order from its own values:
  short-dots-beside-slashes.csv  a dd.mm.yy booking date beside a month-first value date
  short-dots-beside-iso.csv      a dd.mm.yy date beside a year-first settlement date
Dates with month words of the program's languages, dots after words and years, times:
  month-words-it.csv             "24 lug 2024. 02:59:45" (Italian abbreviations, a time)
  month-words-fr.csv             "12 janv. 2024", "03 févr. 2024" (dotted French abbreviations)
  month-words-en.csv             "03 SEP 2024" and "15-Jan-2024"
  month-words-pl.csv             "12 lis 2024", "05 wrz 2024" (Polish)
  month-words-pt.csv             "12 set 2024", "03 out 2024" (Portuguese)
  month-words-de.csv             "05. Okt. 2024", "12. Mai 2024" (German, dotted days)
  month-words-ru.csv             "12 янв. 2024", "03 окт 2024" (Russian)
  month-words-uk.csv             "12 лис 2024", "03 вер 2024" (Ukrainian)
  month-words-es.csv             "12 ene. 2024", "03 sept. 2024" (Spanish)
Short rows: fields under their titles however the lines end:
  trailing-separator.csv         every line ends with the separator
  quoted-line-breaks.csv         quoted descriptions holding line breaks
  short-amounts.csv              "-.46", "-7.8" and "12" under the amount title
  headerless-trailing.csv        a headerless file whose lines end with the separator
The payee column among several text columns:
  concepto-movimiento-es.csv     Concepto beside Movimiento and Observaciones; Disponible balance
  booking-text-only.csv          "Booking text" the only text column
  tegenrekeninghouder-nl.csv     Tegenrekeninghouder beside account-number columns
  headerless-iban.csv            a headerless file: the name column, not the IBAN column
  type-column-en.csv             a "DEBIT"/"CREDIT" type column beside a varying description
  umsatzart-de.csv               "Datenträger-Umsatz" type beside the Buchungstext
  card-id-city-en.xlsx           a card workbook: the description, not its id and city columns
                                 (charges unsigned)
  card-id-city-hu.xlsx           the same in Hungarian, charges signed
Closing balances:
  closing-row-en.csv             a last row "Closing Balance" with the balance as its amount
  closing-row-it.csv             ";SALDO FINALE;3042,40" after the rows, no balance column
  newest-first-one-day.csv       rows of one date listed newest first with their balances
  balance-title-ru.csv           "Баланс" as the balance column
Rows not yet booked: listed unchecked, not written:
  pending-booking-en.csv         a booking date left empty beside a filled transaction date
  pending-booking-hu.xlsx        a workbook: an empty "Könyvelés dátuma" beside the transaction
                                 time, and a "Típus" of "FÜGGŐ TÉTEL"
  pending-kind-de.csv            an "Umsatzart" of "Vorgemerkt"
QIF:
  split-dates.qif                "D" lines among the split lines of a record
"""

import datetime
import os
import sys

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from fixturefiles import lines, save_xlsx, write  # noqa: E402

# Dates: every day 12 or less, so only the file's own evidence tells the order.
write("dotted-dates-de.csv", lines([
    ["Datum", "Empfänger", "Verwendungszweck", "Betrag"],
    ["04.03.2024", "Corner Shop", "Einkauf", "-12.50"],
    ["07.03.2024", "Sample Payroll", "Lohn", "2100.00"],
    ["11.03.2024", "City Water", "Abschlag", "-45.10"],
]))
write("dotted-short-years.csv", lines([
    ["Date", "Description", "Amount"],
    ["04.04.18", "Corner Shop", "-3.20"],
    ["05.04.18", "Example Books", "-17.90"],
    ["09.04.18", "Sample Refund", "8.00"],
], sep=","))
write("decimal-comma-slashes.csv", lines([
    ["Date", "Description", "Amount"],
    ["03/04/2024", "Corner Shop", "-12,50"],
    ["05/04/2024", "Sample Payroll", "1500,00"],
    ["10/04/2024", "City Water", "-45,10"],
]))
write("second-date-column.csv", lines([
    ["Date", "Value Date", "Description", "Amount"],
    ["02/05/2024", "03/05/2024", "Corner Shop", "-12.50"],
    ["06/05/2024", "18/05/2024", "Sample Payroll", "1500.00"],
    ["11/05/2024", "12/05/2024", "City Water", "-45.10"],
], sep=","))
write("day-first-title-fr.csv", lines([
    ["Date opération", "Libellé", "Montant"],
    ["02/03/2024", "CB Boulangerie Minta", "-4.20"],
    ["05/03/2024", "VIR Salaire Exemple", "2100.00"],
    ["09/03/2024", "PRLV Electricite Exemple", "-61.35"],
]))

# Several date columns.
write("value-date-first-de.csv", lines([
    ["Valutadatum", "Buchungstag", "Auftraggeber/Empfänger", "Buchungstext", "Betrag"],
    ["16.01.2024", "15.01.2024", "Corner Shop", "Kartenzahlung", "-12,50"],
    ["22.01.2024", "19.01.2024", "Sample Payroll", "Gutschrift", "2.100,00"],
    ["01.02.2024", "31.01.2024", "City Water", "Lastschrift", "-45,10"],
]))
write("transactiedatum-nl.csv", lines([
    ["Valutadatum", "Transactiedatum", "Boekdatum", "Tegenrekeninghouder", "Omschrijving", "Bedrag"],
    ["2024-02-05", "2024-02-02", "2024-02-03", "Albert Voorbeeld", "Betaalautomaat", "-23,40"],
    ["2024-02-09", "2024-02-08", "2024-02-08", "Werkgever BV", "Salaris", "1850,00"],
    ["2024-02-14", "2024-02-13", "2024-02-14", "Energie NV", "Incasso", "-96,00"],
]))
write("wertstellungstag-de.csv", lines([
    ["Wertstellungstag", "Buchungsdatum", "Verwendungszweck", "Betrag"],
    ["20.03.2024", "18.03.2024", "Corner Shop", "-9,99"],
    ["25.03.2024", "22.03.2024", "Sample Payroll", "1.200,00"],
    ["02.04.2024", "28.03.2024", "City Water", "-30,00"],
]))

# Titles the lists lacked.
write("umsatz-kontostand-de.csv", lines([
    ["Buchungstag", "Verwendungszweck", "Umsatz", "Kontostand"],
    ["15.01.2024", "Corner Shop", "-12,50", "987,50"],
    ["19.01.2024", "Sample Payroll", "2.100,00", "3.087,50"],
    ["31.01.2024", "City Water", "-45,10", "3.042,40"],
]))
write("suma-debit-credit-ro.csv", lines([
    ["Data", "Descriere", "Suma debit", "Suma credit"],
    ["2024-01-15", "Corner Shop", "12,50", ""],
    ["2024-01-19", "Sample Payroll", "", "2100,00"],
    ["2024-01-31", "City Water", "45,10", ""],
]))
write("inn-ut-nb.csv", lines([
    ["Dato", "Forklaring", "Inn", "Ut"],
    ["15.01.2024", "Corner Shop", "", "150,5"],
    ["19.01.2024", "Sample Payroll", "5000", ""],
    ["31.01.2024", "City Water", "", "45"],
]))
write("in-out-en.csv", lines([
    ["Date", "Description", "In", "Out"],
    ["2024-01-15", "Corner Shop", "", "150.5"],
    ["2024-01-19", "Sample Payroll", "5000", ""],
    ["2024-01-31", "City Water", "", "45"],
], sep=","))
write("belastung-gutschrift-ch.csv", lines([
    ["Buchungsdatum", "Text", "Belastung CHF", "Gutschrift CHF", "Saldo CHF"],
    ["15.01.2024", "Corner Shop", "12.50", "", "987.50"],
    ["19.01.2024", "Sample Payroll", "", "2100.00", "3087.50"],
    ["31.01.2024", "City Water", "45.10", "", "3042.40"],
]))
write("cargos-abonos-es.csv", lines([
    ["Fecha", "Concepto", "Cargos", "Abonos", "Saldo"],
    ["15/01/2024", "Corner Shop", "12,50", "", "987,50"],
    ["19/01/2024", "Sample Payroll", "", "2100,00", "3087,50"],
    ["31/01/2024", "City Water", "45,10", "", "3042,40"],
]))

# Signs and digits.
write("unicode-minus.csv", lines([
    ["Date", "Description", "Amount"],
    ["2024-01-15", "Corner Shop", "\u221212.50"],
    ["2024-01-19", "Sample Payroll", "2100.00"],
    ["2024-01-23", "City Water", "\u201345.10"],
    ["2024-01-31", "Example Books", "\uff0d17.90"],
], sep=","))
write("cp1252-en-dash.csv", lines([
    ["Date", "Description", "Amount"],
    ["2024-01-15", "Corner Shop", "\u201312.50"],
    ["2024-01-19", "Café Exemple", "2100.00"],
    ["2024-01-31", "City Water", "\u201345.10"],
], sep=","), encoding="cp1252")
FW = str.maketrans("0123456789.-", "\uff10\uff11\uff12\uff13\uff14\uff15\uff16\uff17\uff18\uff19\uff0e\uff0d")
AR = str.maketrans("0123456789", "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669")
write("wide-digits.csv", lines([
    ["Date", "Description", "Amount"],
    ["2024-01-15".translate(FW), "Corner Shop", "-12.50".translate(FW)],
    ["2024-01-19", "Sample Payroll", "2100.00".translate(AR)],
    ["2024-01-31".translate(AR), "City Water", "-45.10"],
], sep=","))

# Encodings.
write("cyrillic-cp1251.csv", lines([
    ["Дата", "Описание", "Сумма"],
    ["15.01.2024", "Магазин Пример", "-12,50"],
    ["19.01.2024", "Зарплата Образец", "2100,00"],
    ["31.01.2024", "Водоканал Город", "-45,10"],
]), encoding="cp1251")

# Preambles and title blocks: the header is the line the rows fit, not the first.
write("preamble-iban-sv.txt", lines([
    ["Konto", "SE4550000000058398257466"],
    [""],
    ["Bokföringsdag", "Valutadag", "Text", "Belopp", "Saldo"],
    ["2024-01-15", "2024-01-15", "Corner Shop", "-12,50", "987,50"],
    ["2024-01-19", "2024-01-19", "Sample Payroll", "2100,00", "3087,50"],
    ["2024-01-31", "2024-01-31", "City Water", "-45,10", "3042,40"],
], sep="\t"))
write("preamble-iban-fi.txt", lines([
    ["Tili", "FI2112345600000785"],
    [""],
    ["Kirjauspäivä", "Arvopäivä", "Saaja/Maksaja", "Selitys", "Määrä"],
    ["15.01.2024", "15.01.2024", "Corner Shop", "Korttiosto", "-12,50"],
    ["19.01.2024", "19.01.2024", "Sample Payroll", "Palkka", "2100,00"],
    ["31.01.2024", "31.01.2024", "City Water", "Suoramaksu", "-45,10"],
], sep="\t"))
write("title-block-en.csv", lines([
    ["Period", "Account number", "Opening balance", "Closing balance", "Currency"],
    ["01/01/2024 - 31/01/2024", "12345678", "1000.00", "3042.40", "EUR"],
    [""],
    ["Date", "Description", "Amount", "Balance"],
    ["15/01/2024", "Corner Shop", "-12.50", "987.50"],
    ["19/01/2024", "Sample Payroll", "2100.00", "3087.50"],
    ["31/01/2024", "City Water", "-45.10", "3042.40"],
], sep=","))
write("title-block-de.csv", lines([
    ["Zeitraum", "Kontonummer", "Saldo", "Währung"],
    ["01.01.2024 - 31.01.2024", "DE02120300000000202051", "3.042,40", "EUR"],
    ["Buchungstag", "Verwendungszweck", "Betrag"],
    ["15.01.2024", "Corner Shop", "-12,50"],
    ["19.01.2024", "Sample Payroll", "2.100,00"],
    ["31.01.2024", "City Water", "-45,10"],
]))

# Space-padded fields: the comma is the separator, the blanks are padding.
def pad(rows, widths):
    return "\r\n".join(",".join(c.ljust(w) for c, w in zip(r, widths)) for r in rows) + "\r\n"
write("space-padded-comma.txt", pad([
    ["Date", "Description", "Amount"],
    ["2024-01-15", "Corner Shop", "-12.50"],
    ["2024-01-19", "Sample Payroll", "2100.00"],
    ["2024-01-31", "City Water", "-45.10"],
], [12, 20, 10]))
def rpad(rows, widths):
    return "\r\n".join(",".join(c.rjust(w) for c, w in zip(r, widths)) for r in rows) + "\r\n"
write("space-padded-right.txt", rpad([
    ["Date", "Payee", "Memo", "Amount"],
    ["01/15/2024", "Corner Shop", "Card purchase", "-12.50"],
    ["01/19/2024", "Sample Payroll", "Salary", "2100.00"],
    ["01/31/2024", "City Water", "Direct debit", "-45.10"],
], [12, 18, 16, 10]))

# Card exports: a column naming the card on every row makes a card account; charges
# unmarked beside "CR" on credits are money out.
write("card-number-en.csv", lines([
    ["Transaction Date", "Posted Date", "Card No.", "Description", "Amount"],
    ["2024-01-15", "2024-01-16", "4111", "Corner Shop", "-12.50"],
    ["2024-01-19", "2024-01-20", "4111", "Payment Thank You", "500.00"],
    ["2024-01-31", "2024-02-01", "4111", "City Water", "-45.10"],
], sep=","))
write("card-cr-marker.csv", lines([
    ["Date", "Description", "Amount", "CR"],
    ["15/01/2024", "Corner Shop", "12.50", ""],
    ["19/01/2024", "Payment Received", "500.00", "CR"],
    ["31/01/2024", "City Water", "45.10", ""],
], sep=","))
write("card-unsigned-en.csv", lines([
    ["Card No.", "Date", "Merchant", "Amount"],
    ["**** 4111", "01/15/2024", "Corner Shop", "12.50"],
    ["**** 4111", "01/19/2024", "Example Books", "17.90"],
    ["**** 4111", "01/31/2024", "City Water", "45.10"],
], sep=","))
write("card-unsigned-it.csv", lines([
    ["Data", "Numero carta", "Descrizione", "Importo"],
    ["15/01/2024", "4111********1111", "Corner Shop", "12,50"],
    ["19/01/2024", "4111********1111", "Example Books", "17,90"],
    ["31/01/2024", "4111********1111", "City Water", "45,10"],
]))
write("card-kreditkarte-de.csv", lines([
    ["Belegdatum", "Buchungsdatum", "Kreditkarte", "Beschreibung", "Betrag"],
    ["15.01.2024", "16.01.2024", "4111********1111", "Corner Shop", "-12,50"],
    ["19.01.2024", "20.01.2024", "4111********1111", "Einzahlung", "500,00"],
    ["31.01.2024", "01.02.2024", "4111********1111", "City Water", "-45,10"],
]))


# Dates of two orders in one file: a day-first dotted column beside a month-first or a
# year-first one; each column is read in the order its own values show.
write("short-dots-beside-slashes.csv", lines([
    ["Buchungstag", "Valuta", "Verwendungszweck", "Betrag"],
    ["05.01.24", "01/06/2024", "Corner Shop", "-12,50"],
    ["09.01.24", "01/16/2024", "Sample Payroll", "2.100,00"],
    ["11.02.24", "02/12/2024", "City Water", "-45,10"],
]))
write("short-dots-beside-iso.csv", lines([
    ["Date", "Settlement date", "Description", "Amount"],
    ["03.02.24", "2024-02-05", "Corner Shop", "-12.50"],
    ["07.02.24", "2024-02-08", "Sample Payroll", "2100.00"],
    ["10.03.24", "2024-03-11", "City Water", "-45.10"],
], sep=","))

# Dates written with month words: abbreviations of the program's languages, with or
# without a dot, a dot after the year, a time after the date.
MONTH_WORDS = [
    ("month-words-it.csv", ["Data", "Descrizione", "Importo"],
     ["24 lug 2024. 02:59:45", "03 set 2024. 11:05:00", "12 dic 2024. 18:30:12"]),
    ("month-words-fr.csv", ["Date", "Libellé", "Montant"],
     ["12 janv. 2024", "03 févr. 2024", "15 juil. 2024"]),
    ("month-words-en.csv", ["Date", "Description", "Amount"],
     ["03 SEP 2024", "15-Jan-2024", "09-Oct-2024"]),
    ("month-words-pl.csv", ["Data", "Opis", "Kwota"],
     ["12 lis 2024", "05 wrz 2024", "03 paź 2024"]),
    ("month-words-pt.csv", ["Data", "Descrição", "Valor"],
     ["12 set 2024", "03 out 2024", "07 fev 2024"]),
    ("month-words-de.csv", ["Datum", "Verwendungszweck", "Betrag"],
     ["05. Okt. 2024", "12. Mai 2024", "03. Dez. 2024"]),
    ("month-words-ru.csv", ["Дата", "Описание", "Сумма"],
     ["12 янв. 2024", "03 окт 2024", "05 мая 2024"]),
    ("month-words-uk.csv", ["Дата", "Опис", "Сума"],
     ["12 лис 2024", "03 вер 2024", "07 бер 2024"]),
    ("month-words-es.csv", ["Fecha", "Concepto", "Importe"],
     ["12 ene. 2024", "03 sept. 2024", "20 dic. 2024"]),
]
for name, titles, dates in MONTH_WORDS:
    write(name, lines([titles] + [
        [dates[0], "Corner Shop", "-12,50"],
        [dates[1], "Sample Payroll", "2100,00"],
        [dates[2], "City Water", "-45,10"],
    ]))

# Short rows: the amount is the field under the amount title, whatever else a line holds.
write("trailing-separator.csv", "".join(l + ",\r\n" for l in [
    "Date,Description,Amount,Balance",
    "2024-01-15,Corner Shop,-12.50,987.50",
    "2024-01-19,Sample Payroll,2100.00,3087.50",
    "2024-01-31,City Water,-45.10,3042.40",
]))
write("quoted-line-breaks.csv", "\r\n".join([
    "Date,Description,Amount",
    '2024-01-15,"Corner Shop\r\nCard 1234",-12.50',
    '2024-01-19,"Sample Payroll\nJanuary",2100.00',
    '2024-01-31,"City Water",-45.10',
    "",
]))
write("short-amounts.csv", lines([
    ["Date", "Description", "Amount"],
    ["2024-01-15", "Corner Shop", "-.46"],
    ["2024-01-19", "Sample Payroll", "12"],
    ["2024-01-31", "City Water", "-7.8"],
], sep=","))

write("headerless-trailing.csv", "".join(l + ",\r\n" for l in [
    "2024-01-15,Corner Shop,-.46",
    "2024-01-19,Sample Payroll,12.00",
    "2024-01-31,City Water,-7.8",
]))

# The payee: the column naming the other party, not a type, an account number or a city.
write("concepto-movimiento-es.csv", lines([
    ["Fecha", "Fecha valor", "Concepto", "Movimiento", "Importe", "Divisa", "Disponible", "Observaciones"],
    ["15/01/2024", "15/01/2024", "Corner Shop", "Pago con tarjeta", "-12,50", "EUR", "987,50", "Tarjeta 1234"],
    ["19/01/2024", "19/01/2024", "Sample Payroll", "Transferencia recibida", "2100,00", "EUR", "3087,50",
     "Nomina enero"],
    ["31/01/2024", "31/01/2024", "City Water", "Recibo domiciliado", "-45,10", "EUR", "3042,40", "Recibo 0001"],
]))
write("booking-text-only.csv", lines([
    ["Booking date", "Value date", "Booking text", "Amount", "Balance"],
    ["15.01.2024", "15.01.2024", "Corner Shop", "-12.50", "987.50"],
    ["19.01.2024", "19.01.2024", "Sample Payroll", "2100.00", "3087.50"],
    ["31.01.2024", "31.01.2024", "City Water", "-45.10", "3042.40"],
]))
write("tegenrekeninghouder-nl.csv", lines([
    ["Datum", "Rekeningnummer", "Tegenrekening", "Tegenrekeninghouder", "Omschrijving", "Bedrag"],
    ["15-01-2024", "NL91ABNA0417164300", "NL20INGB0001234567", "Corner Shop", "Betaalautomaat", "-12,50"],
    ["19-01-2024", "NL91ABNA0417164300", "NL39RABO0300065264", "Sample Payroll", "Salaris januari", "2100,00"],
    ["31-01-2024", "NL91ABNA0417164300", "NL44RABO0123456789", "City Water", "Incasso 0001", "-45,10"],
]))
write("headerless-iban.csv", lines([
    ["15.01.2024", "DE89370400440532013000", "Corner Shop", "-12,50"],
    ["19.01.2024", "DE02120300000000202051", "Sample Payroll", "2100,00"],
    ["31.01.2024", "DE44500105175407324931", "City Water", "-45,10"],
]))
write("type-column-en.csv", lines([
    ["Date", "Type", "Description", "Amount"],
    ["2024-01-15", "DEBIT", "Corner Shop", "-12.50"],
    ["2024-01-19", "CREDIT", "Sample Payroll", "2100.00"],
    ["2024-01-31", "DEBIT", "City Water", "-45.10"],
], sep=","))
write("umsatzart-de.csv", lines([
    ["Buchungstag", "Umsatzart", "Buchungstext", "Betrag"],
    ["15.01.2024", "Datenträger-Umsatz", "Corner Shop", "-12,50"],
    ["19.01.2024", "Gutschrift", "Sample Payroll", "2.100,00"],
    ["31.01.2024", "Datenträger-Umsatz", "City Water", "-45,10"],
]))

# Closing balances: a closing row, the newest of rows of one date, balance titles.
write("closing-row-en.csv", lines([
    ["Date", "Description", "Amount"],
    ["2024-01-15", "Corner Shop", "-12.50"],
    ["2024-01-19", "Sample Payroll", "2100.00"],
    ["2024-01-31", "City Water", "-45.10"],
    ["", "Closing Balance", "3042.40"],
], sep=","))
write("closing-row-it.csv", lines([
    ["Data", "Descrizione", "Importo"],
    ["15/01/2024", "Corner Shop", "-12,50"],
    ["19/01/2024", "Sample Payroll", "2100,00"],
    ["31/01/2024", "City Water", "-45,10"],
    ["", "SALDO FINALE", "3042,40"],
]))
write("newest-first-one-day.csv", lines([
    ["Date", "Description", "Amount", "Balance"],
    ["2024-01-31", "City Water", "-45.10", "3042.40"],
    ["2024-01-31", "Sample Payroll", "2100.00", "3087.50"],
    ["2024-01-31", "Corner Shop", "-12.50", "987.50"],
], sep=","))
write("balance-title-ru.csv", lines([
    ["Дата", "Описание", "Сумма", "Баланс"],
    ["15.01.2024", "Corner Shop", "-12,50", "987,50"],
    ["19.01.2024", "Sample Payroll", "2100,00", "3087,50"],
    ["31.01.2024", "City Water", "-45,10", "3042,40"],
]))

# Rows not yet booked: an empty booking date beside the transaction's own date or time, or a
# kind column saying pending. They are listed unchecked and not written.
write("pending-booking-en.csv", lines([
    ["Booking date", "Transaction date", "Description", "Amount"],
    ["2024-01-15", "2024-01-14", "Corner Shop", "-12.50"],
    ["2024-01-19", "2024-01-19", "Sample Payroll", "2100.00"],
    ["", "2024-01-30", "Example Books", "-17.90"],
    ["2024-01-31", "2024-01-31", "City Water", "-45.10"],
], sep=","))
write("pending-kind-de.csv", lines([
    ["Buchungstag", "Umsatzart", "Buchungstext", "Betrag"],
    ["15.01.2024", "Kartenzahlung", "Corner Shop", "-12,50"],
    ["19.01.2024", "Gutschrift", "Sample Payroll", "2.100,00"],
    ["30.01.2024", "Vorgemerkt", "Example Books", "-17,90"],
    ["31.01.2024", "Lastschrift", "City Water", "-45,10"],
]))
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Tranzakciók"
ws.append(["Könyvelés dátuma", "Tranzakció időpontja", "Típus", "Kedvezményezett", "Összeg"])
for booked, at, kind, name, amount in [
    (datetime.date(2024, 1, 15), datetime.datetime(2024, 1, 14, 10, 12), "Vásárlás", "Corner Shop", -12.5),
    (datetime.date(2024, 1, 19), datetime.datetime(2024, 1, 19, 8, 0), "Jóváírás", "Sample Payroll", 2100),
    (None, datetime.datetime(2024, 1, 30, 19, 40), "Vásárlás", "Example Books", -17.9),
    (datetime.date(2024, 1, 31), datetime.datetime(2024, 1, 31, 7, 5), "FÜGGŐ TÉTEL", "City Market", -23.1),
    (datetime.date(2024, 1, 31), datetime.datetime(2024, 1, 30, 9, 30), "Beszedés", "City Water", -45.1),
]:
    ws.append([booked, at, kind, name, amount])
    row = ws.max_row
    if booked:
        ws.cell(row, 1).number_format = "yyyy.mm.dd."
    ws.cell(row, 2).number_format = "yyyy.mm.dd. hh:mm"
save_xlsx(wb, "pending-booking-hu.xlsx")

# A card workbook: an id and a city beside the description, which names the transaction.
for name, titles, rows in [
    ("card-id-city-en.xlsx", ["Card Number", "Transaction ID", "Date", "Description", "City", "Amount"],
     [("T20240115-0001", "Springfield", 12.5), ("T20240119-0002", "Shelbyville", 17.9),
      ("T20240131-0003", "Springfield", 45.1)]),
    ("card-id-city-hu.xlsx", ["Kártyaszám", "Tranzakció azonosító", "Tranzakció dátuma", "Leírás", "Város",
                              "Összeg"],
     [("9000123", "Budapest", -12.5), ("9000124", "Debrecen", -17.9), ("9000125", "Budapest", -45.1)]),
]:
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.append(titles)
    for (ident, city, amount), day, shop in zip(rows, (15, 19, 31), ("Corner Shop", "Example Books", "City Water")):
        ws.append(["4111********1111", ident, datetime.date(2024, 1, day), shop, city, amount])
        ws.cell(ws.max_row, 3).number_format = "yyyy-mm-dd"
    save_xlsx(wb, name)

# QIF: the split lines carry dates of their own.
write("split-dates.qif", "\r\n".join([
    "!Type:Bank",
    "D01/15/2024",
    "PCorner Shop",
    "T-30.00",
    "SGroceries",
    "D01/17/2024",
    "$-20.00",
    "SHousehold",
    "D01/18/2024",
    "$-10.00",
    "^",
    "D01/19/2024",
    "PSample Payroll",
    "T2100.00",
    "^",
    "",
]))
