#!/usr/bin/python3
"""Makes the statement exports of banklayouts8_test.cpp: synthetic names and numbers in the
shapes banks of the program's ten languages (en, en-CA, de, es, fr, it, pl, pt, ru, uk) write
them, in classes the earlier fixture folders left unread or never showed:

- dates followed by a time written with a point or a letter ("15/01/2024 14.32",
  "15.01.2024 14.32.05", "15/01/2024 14h32", "15.01.2024 14.32 Uhr");
- amounts with their debit or credit letter glued on ("12,50S", "2.345,67H", "12,50DR"), in
  tab-, semicolon- and pipe-separated files;
- files of several accounts: an account-number or account-name column ("Konto", "Account",
  "Cuenta", "Rachunek", "Счёт"), and a file of one account with such a column;
- semicolon files opening with key;value lines (account, period, balances) in several
  languages;
- UTF-16 tab-separated files, with and without a byte-order mark;
- workbooks whose table starts right of the first column under a bank's name row;
- files that write the sign of the amount in a column of its own ("+", "-");
- card exports beside the booked amount carrying the amount in the currency paid;
- workbooks with hidden columns and rows hidden by a filter (a hidden row is still a row of
  the statement).

Each class has several files. Every file is marked "working" or "held" in expected.json before
any reader ran on it: the readers are mended from the working files' failures only, the held
files kept aside to score the mending. Run from anywhere with /usr/bin/python3 (openpyxl).
Besides the files it writes expected.json: each file's transactions ("YYYYMMDD", signed
amount, payee), the account kind ofxparse reads back (1 bank, 2 credit card) and the closing
balance where the file states one; a file of several accounts lists, under "accounts", each
account's id and transactions in the order the file first names them.
"""

import datetime
import functools
import json
import os
import sys

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import fixturefiles  # noqa: E402

save_xlsx = functools.partial(fixturefiles.save_xlsx, folder=HERE)
write = functools.partial(fixturefiles.write, folder=HERE)
lines = fixturefiles.quoted_lines

EXPECTED = {}


def expect(name, half, rows, balance="", kind="1", accounts=None):
    entry = {"rows": [list(r) for r in rows], "balance": balance, "kind": kind, "half": half}
    if accounts:
        entry["accounts"] = [{"id": a, "rows": [list(r) for r in rs]} for a, rs in accounts]
    EXPECTED[name] = entry


sys.path.insert(0, os.path.join(os.path.dirname(HERE), "layouts7"))

from make_layouts7 import (  # noqa: E402
    AMOUNTS, COMMA, D, DOTS, ISO, MONTH_FIRST, NAMES, POINT, SLASHES, SPACE_COMMA, T3, T3_BAL, rows3)

DASHES = ["15-01-2024", "19-01-2024", "31-01-2024"]
GROUPED_POINT = ["-12.50", "2,345.67", "-1,234.50"]


def timed(dates, times):
    return ["%s %s" % (d, t) for d, t in zip(dates, times)]


# --------------------------------------------------------------------------- times with a point

write("time-point-it.csv", lines(
    [["Data", "Descrizione", "Importo"]] + rows3(timed(SLASHES, ["14.32", "08.05", "23.59"]), COMMA)))
expect("time-point-it.csv", "working", T3)

write("time-point-seconds-de.csv", lines(
    [["Buchungsdatum", "Verwendungszweck", "Betrag"]]
    + rows3(timed(DOTS, ["14.32.05", "08.05.00", "23.59.59"]), COMMA)))
expect("time-point-seconds-de.csv", "held", T3)

write("time-letter-fr.csv", lines(
    [["Date opération", "Libellé", "Montant"]] + rows3(timed(SLASHES, ["14h32", "08h05", "23h59"]), SPACE_COMMA)))
expect("time-letter-fr.csv", "working", T3)

write("time-point-iso-pl.csv", lines(
    [["Data transakcji", "Opis", "Kwota"]] + rows3(timed(ISO, ["14.32", "8.05", "23.59"]), SPACE_COMMA)))
expect("time-point-iso-pl.csv", "held", T3)

write("time-point-short-ru.csv", lines(
    [["Дата операции", "Описание", "Сумма"]] + rows3(timed(DOTS, ["9.15", "8.05", "0.00"]), SPACE_COMMA)))
expect("time-point-short-ru.csv", "working", T3)

write("time-point-uhr-de.csv", lines(
    [["Buchungstag", "Empfänger", "Betrag"]] + rows3(timed(DOTS, ["14.32 Uhr", "08.05 Uhr", "23.59 Uhr"]), COMMA)))
expect("time-point-uhr-de.csv", "held", T3)

write("time-letter-pt.csv", lines(
    [["Data", "Descrição", "Valor"]] + rows3(timed(DASHES, ["14h32", "08h05m", "23h59"]), COMMA)))
expect("time-letter-pt.csv", "held", T3)

# --------------------------------------------------------------------------- glued side letters

write("glued-sh-tab-de.txt", lines(
    [["Buchungstag", "Verwendungszweck", "Umsatz"]] + rows3(DOTS, ["12,50S", "2.345,67H", "1.234,50S"]), sep="\t"))
expect("glued-sh-tab-de.txt", "working", T3)

write("glued-sh-semicolon-de.csv", lines(
    [["Datum", "Buchungstext", "Betrag"]] + rows3(DOTS, ["12,50S", "2345,67H", "1234,50S"])))
expect("glued-sh-semicolon-de.csv", "held", T3)

write("glued-drcr-tab-en.txt", lines(
    [["Date", "Description", "Amount"]] + rows3(MONTH_FIRST, ["12.50DR", "2,345.67CR", "1,234.50DR"]), sep="\t"))
expect("glued-drcr-tab-en.txt", "working", T3)

write("glued-dh-pipe-es.csv", lines(
    [["Fecha", "Concepto", "Importe"]] + rows3(SLASHES, ["12,50D", "2.345,67H", "1.234,50D"]), sep="|"))
expect("glued-dh-pipe-es.csv", "held", T3)

write("glued-drcr-comma-fr.txt", lines(
    [["Date", "Libellé", "Montant"]] + rows3(SLASHES, ["12,50DR", "2345,67CR", "1234,50DR"]), sep="\t"))
expect("glued-drcr-comma-fr.txt", "working", T3)

write("glued-sh-spaces-de.csv", lines(
    [["Buchungstag", "Verwendungszweck", "Umsatz"]] + rows3(DOTS, ["12,50S", "2 345,67H", "1 234,50S"])))
expect("glued-sh-spaces-de.csv", "held", T3)

# --------------------------------------------------------------------------- several accounts


def account_rows(dates, amounts, ids):
    """Rows with the account first: T3's rows and a fourth, each under its account."""
    names = NAMES + ["Bank Fee"]
    return [[i, d, n, a] for i, d, n, a in zip(ids, dates, names, amounts)]


A1, A2 = "0532013000", "0532013018"
write("accounts-konto-de.csv", lines(
    [["Konto", "Buchungstag", "Verwendungszweck", "Betrag"]]
    + account_rows(DOTS + ["20.01.2024"], COMMA + ["-3,00"], [A1, A1, A2, A2])))
expect("accounts-konto-de.csv", "working", T3 + [("20240120", "-3.00", "Bank Fee")],
       accounts=[(A1, T3[:2]), (A2, [T3[2], ("20240120", "-3.00", "Bank Fee")])])

write("accounts-number-en.csv", lines(
    [["Account Number", "Posted Date", "Description", "Amount"]]
    + account_rows(MONTH_FIRST + ["01/20/2024"], GROUPED_POINT + ["-3.00"],
                   ["000123456789", "000987654321", "000123456789", "000987654321"]), sep=","))
expect("accounts-number-en.csv", "held", T3 + [("20240120", "-3.00", "Bank Fee")],
       accounts=[("000123456789", [T3[0], T3[2]]), ("000987654321", [T3[1], ("20240120", "-3.00", "Bank Fee")])])

write("accounts-cuenta-es.csv", lines(
    [["Cuenta", "Fecha", "Concepto", "Importe"]]
    + account_rows(SLASHES + ["20/01/2024"], COMMA + ["-3,00"], ["0049 1500 05", "0049 1500 05",
                                                                 "0049 1500 13", "0049 1500 05"])))
expect("accounts-cuenta-es.csv", "working", T3 + [("20240120", "-3.00", "Bank Fee")],
       accounts=[("0049150005", T3[:2] + [("20240120", "-3.00", "Bank Fee")]), ("0049150013", [T3[2]])])

PL1, PL2 = "PL61 1090 1014 0000 0712 1981 2874", "PL27 1140 2004 0000 3002 0135 5387"
# An IBAN longer than the 22 characters of a statement's id is written as the PDF reader
# writes it: its last 22 characters after the country code and check digits.
write("accounts-rachunek-pl.csv", lines(
    [["Rachunek", "Data operacji", "Opis", "Kwota"]]
    + account_rows(ISO + ["2024-01-20"], SPACE_COMMA + ["-3,00"], [PL1, PL1, PL2, PL2])))
expect("accounts-rachunek-pl.csv", "held", T3 + [("20240120", "-3.00", "Bank Fee")],
       accounts=[("9010140000071219812874", T3[:2]),
                 ("4020040000300201355387", [T3[2], ("20240120", "-3.00", "Bank Fee")])])

write("accounts-schet-ru.csv", lines(
    [["Счёт", "Дата", "Описание", "Сумма"]]
    + account_rows(DOTS + ["20.01.2024"], SPACE_COMMA + ["-3,00"],
                   ["40817810099910004312", "40817810099910004325", "40817810099910004312",
                    "40817810099910004312"])))
expect("accounts-schet-ru.csv", "working", T3 + [("20240120", "-3.00", "Bank Fee")],
       accounts=[("40817810099910004312", [T3[0], T3[2], ("20240120", "-3.00", "Bank Fee")]),
                 ("40817810099910004325", [T3[1]])])

write("accounts-compte-fr.csv", lines(
    [["Date", "Compte", "Libellé", "Montant"]]
    + [[d, i, n, a] for d, i, n, a in zip(SLASHES + ["20/01/2024"], ["12345678901", "12345678901", "98765432109",
                                                                      "98765432109"],
                                          NAMES + ["Bank Fee"], SPACE_COMMA + ["-3,00"])]))
expect("accounts-compte-fr.csv", "held", T3 + [("20240120", "-3.00", "Bank Fee")],
       accounts=[("12345678901", T3[:2]), ("98765432109", [T3[2], ("20240120", "-3.00", "Bank Fee")])])

write("one-account-konto-de.csv", lines(
    [["Konto", "Buchungstag", "Verwendungszweck", "Betrag"]] + [[A1] + r for r in rows3(DOTS, COMMA)]))
expect("one-account-konto-de.csv", "working", T3, accounts=[(A1, T3)])

write("one-account-number-en.csv", lines(
    [["Date", "Description", "Amount", "Account Number"]]
    + [r + ["000123456789"] for r in rows3(MONTH_FIRST, POINT)], sep=","))
expect("one-account-number-en.csv", "held", T3, accounts=[("000123456789", T3)])

# --------------------------------------------------------------------------- key;value preamble


def preamble(pairs, header, rows, sep=";"):
    return lines([list(p) for p in pairs] + [[]] + [header] + rows, sep)


write("preamble-de.csv", preamble(
    [("Kontonummer:", "DE89370400440532013000"), ("Zeitraum:", "01.01.2024 - 31.01.2024"),
     ("Kontostand vom 31.01.2024:", "2.098,67 EUR")],
    ["Buchungstag", "Wertstellung", "Verwendungszweck", "Betrag (EUR)"],
    [[d, d, n, a] for d, n, a in zip(DOTS, NAMES, COMMA)]))
expect("preamble-de.csv", "working", T3, balance=T3_BAL)

write("preamble-fr.csv", preamble(
    [("Numéro de compte", "12345678901"), ("Date de début", "01/01/2024"), ("Date de fin", "31/01/2024"),
     ("Solde au 31/01/2024", "2 098,67")],
    ["Date", "Libellé", "Montant"], rows3(SLASHES, SPACE_COMMA)))
expect("preamble-fr.csv", "held", T3, balance=T3_BAL)

write("preamble-es.csv", preamble(
    [("Cuenta", "ES12 0049 1500 0512 3456 7890"), ("Titular", "Ejemplo Cliente"),
     ("Periodo", "01/01/2024 - 31/01/2024")],
    ["Fecha", "Concepto", "Importe", "Saldo"],
    [r + [b] for r, b in zip(rows3(SLASHES, COMMA), ["987,50", "3.333,17", "2.098,67"])]))
expect("preamble-es.csv", "working", T3, balance=T3_BAL)

write("preamble-it.csv", preamble(
    [("Conto", "IT60X0542811101000000123456"), ("Intestatario", "Cliente Esempio"),
     ("Saldo contabile", "2.098,67")],
    ["Data", "Descrizione", "Importo"], rows3(SLASHES, COMMA)))
expect("preamble-it.csv", "held", T3, balance=T3_BAL)

write("preamble-pl.csv", preamble(
    [("Numer rachunku", "61 1090 1014 0000 0712 1981 2874"), ("Waluta", "PLN"),
     ("Okres", "2024-01-01 - 2024-01-31")],
    ["Data operacji", "Opis operacji", "Kwota", "Saldo po operacji"],
    [r + [b] for r, b in zip(rows3(ISO, SPACE_COMMA), ["987,50", "3 333,17", "2 098,67"])]))
expect("preamble-pl.csv", "working", T3, balance=T3_BAL)

write("preamble-en.csv", preamble(
    [("Account Name:", "Everyday Checking"), ("Account Number:", "000123456789"),
     ("Date Range:", "01/01/2024 - 01/31/2024")],
    ["Date", "Description", "Amount"], rows3(MONTH_FIRST, POINT), sep=","))
expect("preamble-en.csv", "held", T3)

# --------------------------------------------------------------------------- UTF-16 tab files


def utf16(name, text, bom=True, big=False):
    data = text.encode("utf-16-be" if big else "utf-16-le")
    if bom:
        data = (b"\xfe\xff" if big else b"\xff\xfe") + data
    write(name, data)


utf16("utf16-tab-en.txt", lines([["Date", "Description", "Amount"]] + rows3(MONTH_FIRST, GROUPED_POINT), sep="\t"))
expect("utf16-tab-en.txt", "working", T3)

utf16("utf16-tab-de.csv", lines([["Buchungstag", "Verwendungszweck", "Betrag"]] + rows3(DOTS, COMMA), sep="\t"))
expect("utf16-tab-de.csv", "held", T3)

utf16("utf16be-tab-fr.txt",
      lines([["Date", "Libellé", "Débit", "Crédit"]]
            + [[d, n, dr, cr] for d, n, dr, cr in zip(SLASHES, NAMES, ["12,50", "", "1 234,50"],
                                                      ["", "2 345,67", ""])], sep="\t"), big=True)
expect("utf16be-tab-fr.txt", "working", T3)

utf16("utf16-tab-ru.txt", lines([["Дата", "Описание", "Сумма"]] + rows3(DOTS, SPACE_COMMA), sep="\t"))
expect("utf16-tab-ru.txt", "held", T3)

utf16("utf16-nobom-pl.txt", lines([["Data", "Opis", "Kwota"]] + rows3(ISO, SPACE_COMMA), sep="\t"), bom=False)
expect("utf16-nobom-pl.txt", "working", T3)

# --------------------------------------------------------------------------- offset tables under a name row


def offset_xlsx(name, sheet, bank, header, date_format, first_col, first_row, texts=False):
    """The bank's name in a tall row, merged over the table's width, blank rows, then the
    table starting in column first_col of row first_row; dates as text where texts is given."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = sheet
    width = len(header)
    ws.cell(row=1, column=first_col, value=bank)
    ws.merge_cells(start_row=1, start_column=first_col, end_row=1, end_column=first_col + width - 1)
    ws.row_dimensions[1].height = 48
    for i, h in enumerate(header):
        ws.cell(row=first_row, column=first_col + i, value=h)
    for k, (d, n, a) in enumerate(zip(D, NAMES, AMOUNTS)):
        r = first_row + 1 + k
        if texts:
            ws.cell(row=r, column=first_col, value=texts[k])
        else:
            ws.cell(row=r, column=first_col, value=d).number_format = date_format
        ws.cell(row=r, column=first_col + 1, value=n)
        ws.cell(row=r, column=first_col + 2, value=a).number_format = "#,##0.00"
    save_xlsx(wb, name)


offset_xlsx("offset-table-en.xlsx", "Activity", "EXAMPLE BANK", ["Date", "Description", "Amount"],
            "mm/dd/yyyy", 3, 4)
expect("offset-table-en.xlsx", "working", T3)

offset_xlsx("offset-table-de.xlsx", "Umsätze", "Beispielbank", ["Buchungstag", "Verwendungszweck", "Betrag"],
            "dd.mm.yyyy", 2, 5)
expect("offset-table-de.xlsx", "held", T3)

offset_xlsx("offset-table-it.xlsx", "Movimenti", "Banca Esempio", ["Data", "Descrizione", "Importo"],
            "dd/mm/yyyy", 4, 3, texts=SLASHES)
expect("offset-table-it.xlsx", "working", T3)

offset_xlsx("offset-table-es.xlsx", "Movimientos", "Banco Ejemplo", ["Fecha", "Concepto", "Importe"],
            "dd/mm/yyyy", 2, 6, texts=["15-01-2024", "19-01-2024", "31-01-2024"])
expect("offset-table-es.xlsx", "held", T3)

offset_xlsx("offset-table-fr.xlsx", "Opérations", "Banque Exemple", ["Date", "Libellé", "Montant"],
            "dd/mm/yyyy", 3, 3, texts=["15 janv. 2024", "19 janv. 2024", "31 janv. 2024"])
expect("offset-table-fr.xlsx", "working", T3)

# --------------------------------------------------------------------------- signs of their own


def sign_rows(dates, amounts, signs=("-", "+", "-")):
    return [[d, n, a.lstrip("-"), s] for d, n, a, s in zip(dates, NAMES, amounts, signs)]


write("sign-column-en.csv", lines(
    [["Date", "Description", "Amount", "Sign"]] + sign_rows(MONTH_FIRST, GROUPED_POINT), sep=","))
expect("sign-column-en.csv", "working", T3)

write("sign-column-de.csv", lines(
    [["Buchungstag", "Verwendungszweck", "Betrag", "Vorzeichen"]] + sign_rows(DOTS, COMMA)))
expect("sign-column-de.csv", "held", T3)

write("sign-column-es.csv", lines(
    [["Fecha", "Concepto", "Importe", "Signo"]] + sign_rows(SLASHES, COMMA)))
expect("sign-column-es.csv", "working", T3)

write("sign-column-it.csv", lines(
    [["Data", "Descrizione", "Importo", "Segno"]] + sign_rows(SLASHES, COMMA)))
expect("sign-column-it.csv", "held", T3)

write("sign-column-pl.csv", lines(
    [["Data", "Opis", "Kwota", "Znak"]] + sign_rows(ISO, SPACE_COMMA)))
expect("sign-column-pl.csv", "working", T3)

write("sign-before-fr.csv", lines(
    [["Date", "Sens", "Montant", "Libellé"]]
    + [[d, s, a.lstrip("-"), n] for d, n, a, s in zip(SLASHES, NAMES, SPACE_COMMA, ("-", "+", "-"))]))
expect("sign-before-fr.csv", "held", T3)

# --------------------------------------------------------------------------- card exports with a foreign amount

CARD = [("20240115", "-12.50", "Corner Shop"),
        ("20240119", "-54.30", "Hotel Example"),
        ("20240131", "25.00", "Refund Corner Shop")]
CARD_NAMES = [c[2] for c in CARD]


def card_rows(dates, booked, foreign, currencies):
    return [[d, n, f, c, b] for d, n, f, c, b in zip(dates, CARD_NAMES, foreign, currencies, booked)]


write("card-foreign-en.csv", lines(
    [["Transaction Date", "Description", "Foreign Amount", "Foreign Currency", "Amount"]]
    + card_rows(MONTH_FIRST, ["-12.50", "-54.30", "25.00"], ["", "-48.00", ""], ["", "GBP", ""]), sep=","))
expect("card-foreign-en.csv", "working", CARD)

write("card-foreign-de.csv", lines(
    [["Belegdatum", "Beschreibung", "Betrag in Fremdwährung", "Fremdwährung", "Betrag in EUR"]]
    + card_rows(DOTS, ["-12,50", "-54,30", "25,00"], ["", "-58,70", ""], ["", "USD", ""])))
expect("card-foreign-de.csv", "held", CARD)

write("card-foreign-fr.csv", lines(
    [["Date", "Libellé", "Montant devise", "Devise", "Montant EUR"]]
    + card_rows(SLASHES, ["-12,50", "-54,30", "25,00"], ["", "-52,00", ""], ["", "CHF", ""])))
expect("card-foreign-fr.csv", "working", CARD)

write("card-foreign-es.csv", lines(
    [["Fecha", "Concepto", "Importe divisa", "Divisa", "Importe EUR"]]
    + card_rows(SLASHES, ["-12,50", "-54,30", "25,00"], ["", "-58,70", ""], ["", "USD", ""])))
expect("card-foreign-es.csv", "held", CARD)

write("card-foreign-it.csv", lines(
    [["Data", "Descrizione", "Importo in valuta", "Valuta", "Importo in euro"]]
    + card_rows(SLASHES, ["-12,50", "-54,30", "25,00"], ["", "-48,00", ""], ["", "GBP", ""])))
expect("card-foreign-it.csv", "working", CARD)

# --------------------------------------------------------------------------- hidden columns and filtered rows

ROWS4 = T3 + [("20240125", "-45.00", "Petrol Station")]
D4 = D[:2] + [datetime.datetime(2024, 1, 25), D[2]]
NAMES4 = ["Corner Shop", "Sample Payroll", "Petrol Station", "City Water"]
AMOUNTS4 = [-12.5, 2345.67, -45.0, -1234.5]


def hidden_xlsx(name, sheet, header, date_format, hidden_cols, hidden_title, filtered):
    """A table with a column of the bank's own codes hidden and, where filtered is set, rows
    hidden by an autofilter on the text column."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = sheet
    ws.append(header[:1] + [hidden_title] + header[1:])
    for k, (d, n, a) in enumerate(zip(D4, NAMES4, AMOUNTS4)):
        ws.append([d, "X%04d" % (17 + k), n, a])
        ws.cell(row=ws.max_row, column=1).number_format = date_format
        ws.cell(row=ws.max_row, column=4).number_format = "#,##0.00"
    for c in hidden_cols:
        ws.column_dimensions[c].hidden = True
    if filtered:
        ws.auto_filter.ref = "A1:D%d" % ws.max_row
        ws.auto_filter.add_filter_column(2, ["Corner Shop", "City Water"])
        for r in (3, 4):
            ws.row_dimensions[r].hidden = True
    save_xlsx(wb, name)


hidden_xlsx("hidden-column-en.xlsx", "Activity", ["Date", "Description", "Amount"], "mm/dd/yyyy", ["B"],
            "Code", False)
expect("hidden-column-en.xlsx", "working", ROWS4)

hidden_xlsx("filtered-rows-de.xlsx", "Umsätze", ["Buchungstag", "Verwendungszweck", "Betrag"], "dd.mm.yyyy", [],
            "Buchungsschlüssel", True)
expect("filtered-rows-de.xlsx", "held", ROWS4)

hidden_xlsx("hidden-and-filtered-fr.xlsx", "Opérations", ["Date", "Libellé", "Montant"], "dd/mm/yyyy", ["B"],
            "Code opération", True)
expect("hidden-and-filtered-fr.xlsx", "working", ROWS4)

hidden_xlsx("filtered-rows-es.xlsx", "Movimientos", ["Fecha", "Concepto", "Importe"], "dd/mm/yyyy", [],
            "Código", True)
expect("filtered-rows-es.xlsx", "held", ROWS4)

hidden_xlsx("hidden-column-ru.xlsx", "Выписка", ["Дата", "Описание", "Сумма"], "dd.mm.yyyy", ["B"],
            "Код", False)
expect("hidden-column-ru.xlsx", "held", ROWS4)

with open(os.path.join(HERE, "expected.json"), "w", encoding="utf-8") as f:
    json.dump(EXPECTED, f, ensure_ascii=False, indent=1, sort_keys=True)
    f.write("\n")
