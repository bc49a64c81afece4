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
QIF:
  split-dates.qif                "D" lines among the split lines of a record
"""


def write(name, text, encoding="utf-8"):
    with open(name, "w", encoding=encoding, newline="") as f:
        f.write(text)


def lines(rows, sep=";"):
    return "\r\n".join(sep.join(r) for r in rows) + "\r\n"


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
write("card-kreditkarte-de.csv", lines([
    ["Belegdatum", "Buchungsdatum", "Kreditkarte", "Beschreibung", "Betrag"],
    ["15.01.2024", "16.01.2024", "4111********1111", "Corner Shop", "-12,50"],
    ["19.01.2024", "20.01.2024", "4111********1111", "Einzahlung", "500,00"],
    ["31.01.2024", "01.02.2024", "4111********1111", "City Water", "-45,10"],
]))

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
