#!/usr/bin/python3
"""Makes the statement exports of banklayouts10_test.cpp: synthetic names and numbers in the
shapes banks and spreadsheet programs of the program's languages write them, in classes the
earlier fixture folders left unread or never showed:

- column titles holding an apostrophe or a slash, typed or typeset ("Date de l'opération",
  "Date de l’opération", "Data/Ora", "Soll/Haben", "Cheque/Debit", "Nadawca/Odbiorca");
- workbooks whose amounts are text cells carrying their currency ("-12,50 €", "€ 2.345,67",
  "2 345,67 zł", "R$ 2.345,67", "-1 234,50 ₽"), saved as XLSX and as XLS;
- workbooks whose date column holds day serials in some rows and dates typed as text in others;
- workbooks of one account per sheet, each sheet naming its account in the sheet's name or in
  a line above its table;
- delimited files with empty columns between the values ("Buchungstag;;Verwendungszweck;;Betrag");
- a totals row and a closing-balance row under the table, their labels in the date column;
- headers of two rows, a group title over the debit and credit columns, as delimited text and
  as XLS with merged cells.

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
import struct
import sys

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
sys.path.insert(0, DATA)
sys.path.insert(0, os.path.join(DATA, "layouts7"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(DATA)), "..", "excel", "readers", "data", "biff"))

import fixturefiles  # noqa: E402
from biffwriter import (bof, compound, dimensions, eof, globals_records, labelsst, number, rec,  # noqa: E402
                        row_record, ustr, window2, workbook)
from make_layouts7 import (  # noqa: E402
    AMOUNTS, COMMA, D, DOTS, ISO, MONTH_FIRST, NAMES, POINT, SLASHES, SPACE_COMMA, T3, T3_BAL, rows3)

save_xlsx = functools.partial(fixturefiles.save_xlsx, folder=HERE)
write = functools.partial(fixturefiles.write, folder=HERE)
lines = fixturefiles.quoted_lines

EXPECTED = {}


def expect(name, half, rows, balance="", kind="1", accounts=None):
    entry = {"rows": [list(r) for r in rows], "balance": balance, "kind": kind, "half": half}
    if accounts:
        entry["accounts"] = [{"id": a, "rows": [list(r) for r in rs]} for a, rs in accounts]
    EXPECTED[name] = entry


statement_id = fixturefiles.statement_id


# --------------------------------------------------------------------------- workbook writers

class Date:
    """A cell holding a day serial: shown as a date, or in the General format (plain)."""

    def __init__(self, day, plain=False):
        self.serial = (day - datetime.datetime(1899, 12, 30)).days
        self.day = day
        self.plain = plain


class Money:
    """A number cell in a two-decimal format."""

    def __init__(self, value):
        self.value = value


# The cell formats of the XLS files: General, the short date, #,##0.00 (XF 15, 16, 17).
GENERAL, DATE_XF, MONEY_XF = 15, 16, 17


def save_xls(name, sheets):
    """sheets: (sheet name, rows of cells, merged ranges (first row, last row, first column,
    last column)); a cell is a str (shared string), a number, a Date or a Money, or None."""
    strings = []
    for _, rows, _ in sheets:
        for row in rows:
            for cell in row:
                if isinstance(cell, str) and cell not in strings:
                    strings.append(cell)
    total = sum(1 for _, rows, _ in sheets for row in rows for c in row if isinstance(c, str))
    sst = rec(0x00FC, struct.pack("<II", total, len(strings)) + b"".join(ustr(s) for s in strings))
    glob = globals_records(cell_formats=[0, 14, 4]) + sst
    bodies = []
    for sheet_name, rows, merges in sheets:
        width = max(len(r) for r in rows)
        cells = bytearray()
        for r, row in enumerate(rows):
            cells += row_record(r, 0, max(len(row), 1))
            for c, cell in enumerate(row):
                if cell is None or cell == "":
                    continue
                if isinstance(cell, str):
                    cells += labelsst(r, c, GENERAL, strings.index(cell))
                elif isinstance(cell, Date):
                    cells += number(r, c, GENERAL if cell.plain else DATE_XF, float(cell.serial))
                elif isinstance(cell, Money):
                    cells += number(r, c, MONEY_XF, cell.value)
                else:
                    cells += number(r, c, GENERAL, float(cell))
        merged = b""
        if merges:
            merged = rec(0x00E5, struct.pack("<H", len(merges))
                         + b"".join(struct.pack("<HHHH", *m) for m in merges))
        bodies.append((sheet_name, bof(0x0010) + dimensions(len(rows), width) + bytes(cells) + window2()
                       + merged + eof()))
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(compound([("Workbook", workbook(glob, bodies))]))


def save_book(name, sheets):
    """The same sheets as an XLSX workbook."""
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for sheet_name, rows, merges in sheets:
        ws = wb.create_sheet(sheet_name)
        for r, row in enumerate(rows, start=1):
            for c, cell in enumerate(row, start=1):
                if cell is None or cell == "":
                    continue
                target = ws.cell(row=r, column=c)
                if isinstance(cell, Date):
                    if cell.plain:
                        target.value = cell.serial
                    else:
                        target.value = cell.day
                        target.number_format = "DD.MM.YYYY"
                elif isinstance(cell, Money):
                    target.value = cell.value
                    target.number_format = "#,##0.00"
                else:
                    target.value = cell
        for first_row, last_row, first_col, last_col in merges or []:
            ws.merge_cells(start_row=first_row + 1, end_row=last_row + 1,
                           start_column=first_col + 1, end_column=last_col + 1)
    save_xlsx(wb, name)


def save(name, sheets):
    (save_xls if name.endswith(".xls") else save_book)(name, sheets)


# --------------------------------------------------------------------------- titles with apostrophes and slashes

write("title-apostrophe-fr.csv", lines(
    [["Date de l'opération", "Libellé", "Montant"]] + rows3(SLASHES, SPACE_COMMA)))
expect("title-apostrophe-fr.csv", "working", T3)

write("title-typeset-apostrophe-fr.csv", lines(
    [["Date de l’opération", "Libellé de l’opération", "Débit", "Crédit"]]
    + [[d, n, a.lstrip("-") if a.startswith("-") else "", "" if a.startswith("-") else a]
       for d, n, a in rows3(SLASHES, SPACE_COMMA)]))
expect("title-typeset-apostrophe-fr.csv", "held", T3)

write("title-slash-it.csv", lines(
    [["Data/Ora", "Descrizione", "Importo"]]
    + rows3([d + " " + t for d, t in zip(SLASHES, ["09:12", "14:32", "18:05"])], COMMA)))
expect("title-slash-it.csv", "working", T3)

write("title-slash-de.csv", lines(
    [["Buchungstag", "Verwendungszweck", "Betrag", "Soll/Haben"]]
    + [[d, n, a.lstrip("-"), "S" if a.startswith("-") else "H"] for d, n, a in rows3(DOTS, COMMA)]))
expect("title-slash-de.csv", "held", T3)

write("title-slash-en-ca.csv", lines(
    [["Date", "Description", "Cheque/Debit", "Deposit/Credit"]]
    + [[d, n, a.lstrip("-") if a.startswith("-") else "", "" if a.startswith("-") else a]
       for d, n, a in rows3(ISO, POINT)], sep=","))
expect("title-slash-en-ca.csv", "working", T3)

write("title-slash-pl.csv", lines(
    [["Data operacji", "Nadawca/Odbiorca", "Tytuł", "Kwota"]]
    + [[d, n, "Faktura %d/2024" % (i + 1), a] for i, (d, n, a) in enumerate(rows3(ISO, SPACE_COMMA))]))
expect("title-slash-pl.csv", "held", T3)

# --------------------------------------------------------------------------- amounts as text with their currency

NBSP = "\u00a0"


def text_amounts(header, dates, amounts):
    return [("Umsätze" if header[0] == "Buchungstag" else "Sheet1",
             [header] + [[d, n, a] for d, n, a in zip(dates, NAMES, amounts)], None)]


save("text-currency-de.xlsx", text_amounts(
    ["Buchungstag", "Verwendungszweck", "Betrag"], [Date(d) for d in D], ["-12,50 €", "2.345,67 €", "-1.234,50 €"]))
expect("text-currency-de.xlsx", "working", T3)

save("text-currency-fr.xls", text_amounts(
    ["Date", "Libellé", "Montant"], [Date(d) for d in D],
    ["-12,50" + NBSP + "€", "2" + NBSP + "345,67" + NBSP + "€", "-1" + NBSP + "234,50" + NBSP + "€"]))
expect("text-currency-fr.xls", "held", T3)

save("text-currency-pl.xlsx", text_amounts(
    ["Data operacji", "Opis operacji", "Kwota"], [Date(d) for d in D], ["-12,50 zł", "2 345,67 zł", "-1 234,50 zł"]))
expect("text-currency-pl.xlsx", "working", T3)

save("text-currency-it.xls", text_amounts(
    ["Data", "Descrizione", "Importo"], [Date(d) for d in D], ["€ -12,50", "€ 2.345,67", "€ -1.234,50"]))
expect("text-currency-it.xls", "held", T3)

save("text-currency-pt.xlsx", text_amounts(
    ["Data", "Descrição", "Valor"], [Date(d) for d in D], ["R$ -12,50", "R$ 2.345,67", "R$ -1.234,50"]))
expect("text-currency-pt.xlsx", "held", T3)

save("text-currency-ru.xls", text_amounts(
    ["Дата", "Описание", "Сумма"], [Date(d) for d in D], ["-12,50 ₽", "2 345,67 ₽", "-1 234,50 ₽"]))
expect("text-currency-ru.xls", "working", T3)

# --------------------------------------------------------------------------- serial and text dates in one column


def mixed(header, dates):
    return [("Sheet1", [header] + [[d, n, Money(a)] for d, n, a in zip(dates, NAMES, AMOUNTS)], None)]


save("mixed-dates-de.xlsx", mixed(["Buchungstag", "Verwendungszweck", "Betrag"], [Date(D[0]), DOTS[1], Date(D[2])]))
expect("mixed-dates-de.xlsx", "working", T3)

save("mixed-dates-en.xls", mixed(["Date", "Description", "Amount"], [Date(D[0]), MONTH_FIRST[1], Date(D[2])]))
expect("mixed-dates-en.xls", "held", T3)

save("mixed-dates-fr.xlsx", mixed(["Date", "Libellé", "Montant"], [SLASHES[0], Date(D[1]), SLASHES[2]]))
expect("mixed-dates-fr.xlsx", "held", T3)

save("mixed-dates-pl.xls", mixed(["Data operacji", "Opis operacji", "Kwota"],
                                 [Date(D[0], plain=True), ISO[1], Date(D[2], plain=True)]))
expect("mixed-dates-pl.xls", "working", T3)

save("mixed-dates-it.xlsx", mixed(["Data", "Descrizione", "Importo"], [Date(D[0], plain=True), SLASHES[1], SLASHES[2]]))
expect("mixed-dates-it.xlsx", "held", T3)

# --------------------------------------------------------------------------- one account per sheet

FIRST = T3[:2]
SECOND = [T3[2], ("20240120", "-3.00", "Bank Fee")]
SECOND_NAMES = [NAMES[2], "Bank Fee"]
SECOND_D = [D[2], datetime.datetime(2024, 1, 20)]


def per_sheet(names, headings, header):
    sheets = []
    for k, (sheet_name, heading) in enumerate(zip(names, headings)):
        days, payees, amounts = (D[:2], NAMES[:2], AMOUNTS[:2]) if k == 0 else (SECOND_D, SECOND_NAMES, [AMOUNTS[2], -3.0])
        rows = ([heading, []] if heading else []) + [header]
        rows += [[Date(d), n, Money(a)] for d, n, a in zip(days, payees, amounts)]
        sheets.append((sheet_name, rows, None))
    return sheets


save("sheets-konto-de.xlsx", per_sheet(["Konto 0532013000", "Konto 0532013018"], [None, None],
                                       ["Buchungstag", "Verwendungszweck", "Betrag"]))
expect("sheets-konto-de.xlsx", "working", FIRST + SECOND, accounts=[("0532013000", FIRST), ("0532013018", SECOND)])

save("sheets-account-en.xls", per_sheet(["12345678", "87654321"], [["Account:", "12345678"], ["Account:", "87654321"]],
                                        ["Date", "Description", "Amount"]))
expect("sheets-account-en.xls", "held", FIRST + SECOND, accounts=[("12345678", FIRST), ("87654321", SECOND)])

save("sheets-cuenta-es.xlsx", per_sheet(["Cuenta 1", "Cuenta 2"], [["Cuenta", "ES9121000418450200051332"],
                                                                 ["Cuenta", "ES7921000813610123456789"]],
                                        ["Fecha", "Concepto", "Importe"]))
expect("sheets-cuenta-es.xlsx", "working", FIRST + SECOND,
       accounts=[(statement_id("ES9121000418450200051332"), FIRST), (statement_id("ES7921000813610123456789"), SECOND)])

save("sheets-rachunek-pl.xls", per_sheet(["Rachunek 1", "Rachunek 2"],
                                         [["Rachunek: 61109010140000071219812874"],
                                          ["Rachunek: 27114020040000300201355387"]],
                                         ["Data operacji", "Opis operacji", "Kwota"]))
expect("sheets-rachunek-pl.xls", "held", FIRST + SECOND,
       accounts=[(statement_id("61109010140000071219812874"), FIRST),
                 (statement_id("27114020040000300201355387"), SECOND)])

# Added after the mending, to hold the sheets' joining to its limits: a month a sheet is one
# account's rows; a sheet that copies another's rows, and a hidden sheet, add none.
save("sheets-months-de.xlsx", per_sheet(["Januar", "Februar"], [None, None],
                                        ["Buchungstag", "Verwendungszweck", "Betrag"]))
expect("sheets-months-de.xlsx", "working", FIRST + SECOND)

save("sheets-copy-en.xlsx", [(name, [["Date", "Description", "Amount"]]
                              + [[Date(d), n, Money(a)] for d, n, a in zip(D, NAMES, AMOUNTS)], None)
                             for name in ["Statement 12345678", "Print 12345678"]])
expect("sheets-copy-en.xlsx", "working", T3)


def hidden_second(name):
    sheets = per_sheet(["Compte 12345678901", "Compte 10987654321"], [None, None], ["Date", "Libellé", "Montant"])
    wb = openpyxl.Workbook()
    wb.remove(wb.active)
    for sheet_name, rows, _ in sheets:
        ws = wb.create_sheet(sheet_name)
        for r, row in enumerate(rows, start=1):
            for c, cell in enumerate(row, start=1):
                target = ws.cell(row=r, column=c)
                if isinstance(cell, Date):
                    target.value, target.number_format = cell.day, "DD/MM/YYYY"
                elif isinstance(cell, Money):
                    target.value, target.number_format = cell.value, "#,##0.00"
                else:
                    target.value = cell
    wb.worksheets[1].sheet_state = "hidden"
    save_xlsx(wb, name)


hidden_second("sheets-hidden-fr.xlsx")
expect("sheets-hidden-fr.xlsx", "working", FIRST)

# --------------------------------------------------------------------------- empty columns between the values


def gapped(header, rows, gaps, sep=";"):
    """The header and rows with an empty field put before each column index in gaps."""
    def spread(fields):
        out = []
        for i, f in enumerate(fields):
            out.extend([""] * gaps.get(i, 0))
            out.append(f)
        return out
    return lines([spread(header)] + [spread(r) for r in rows], sep)


write("gaps-de.csv", gapped(["Buchungstag", "Verwendungszweck", "Betrag"], rows3(DOTS, COMMA), {1: 1, 2: 1}))
expect("gaps-de.csv", "working", T3)

write("gaps-en.csv", gapped(["Date", "Description", "Amount"], rows3(MONTH_FIRST, POINT), {1: 1, 2: 2}, sep=","))
expect("gaps-en.csv", "held", T3)

write("gaps-fr.txt", gapped(["Date", "Libellé", "Montant"], rows3(SLASHES, SPACE_COMMA), {1: 2, 2: 1}, sep="\t"))
expect("gaps-fr.txt", "working", T3)

write("gaps-es.csv", gapped(["Fecha", "Concepto", "Importe", "Saldo"],
                            [r + [b] for r, b in zip(rows3(SLASHES, COMMA), ["987,50", "3.333,17", "2.098,67"])],
                            {2: 2, 3: 1}))
expect("gaps-es.csv", "held", T3, balance=T3_BAL)

write("gaps-it.csv", gapped(["Data", "Descrizione", "Importo"], rows3(SLASHES, COMMA), {0: 1, 2: 1}))
expect("gaps-it.csv", "working", T3)

write("gaps-ru.csv", gapped(["Дата", "Описание", "Сумма"], rows3(DOTS, SPACE_COMMA), {1: 1, 2: 3}))
expect("gaps-ru.csv", "held", T3)

# --------------------------------------------------------------------------- totals and closing balance in the date column

write("foot-date-label-it.csv", lines(
    [["Data", "Descrizione", "Importo"]] + rows3(SLASHES, COMMA)
    + [["Totale", "", "1.098,67"], ["Saldo finale", "", "2.098,67"]]))
expect("foot-date-label-it.csv", "working", T3, balance=T3_BAL)

write("foot-date-label-de.csv", lines(
    [["Buchungstag", "Verwendungszweck", "Betrag"]] + rows3(DOTS, COMMA)
    + [["Summe", "", "1.098,67"], ["Endsaldo", "", "2.098,67"]]))
expect("foot-date-label-de.csv", "held", T3, balance=T3_BAL)

save("foot-date-label-en.xlsx", [("Statement", [["Date", "Description", "Amount"]]
                                  + [[Date(d), n, Money(a)] for d, n, a in zip(D, NAMES, AMOUNTS)]
                                  + [["Total", None, Money(1098.67)], ["Closing balance", None, Money(2098.67)]],
                                  None)])
expect("foot-date-label-en.xlsx", "working", T3, balance=T3_BAL)

save("foot-date-label-fr.xls", [("Relevé", [["Date", "Libellé", "Montant"]]
                                 + [[Date(d), n, Money(a)] for d, n, a in zip(D, NAMES, AMOUNTS)]
                                 + [["Total des opérations", None, Money(1098.67)], ["Solde final", None, Money(2098.67)]],
                                 None)])
expect("foot-date-label-fr.xls", "held", T3, balance=T3_BAL)

write("foot-date-label-pl.csv", lines(
    [["Data operacji", "Opis operacji", "Kwota"]] + rows3(ISO, SPACE_COMMA)
    + [["Suma", "", "1 098,67"], ["Saldo końcowe", "", "2 098,67"]]))
expect("foot-date-label-pl.csv", "held", T3, balance=T3_BAL)

save("foot-date-label-es.xlsx", [("Movimientos", [["Fecha", "Concepto", "Importe"]]
                                  + [[Date(d), n, Money(a)] for d, n, a in zip(D, NAMES, AMOUNTS)]
                                  + [["Total", None, Money(1098.67)], ["Saldo final", None, Money(2098.67)]],
                                  None)])
expect("foot-date-label-es.xlsx", "working", T3, balance=T3_BAL)

# --------------------------------------------------------------------------- headers of two rows


def split_rows(dates, amounts):
    """Rows of a date, a payee, a debit and a credit column."""
    return [[d, n, a.lstrip("-") if a.startswith("-") else "", "" if a.startswith("-") else a]
            for d, n, a in zip(dates, NAMES, amounts)]


write("two-row-de.csv", lines([["Buchungstag", "Buchungstext", "Umsatz", ""], ["", "", "Soll", "Haben"]]
                              + split_rows(DOTS, COMMA)))
expect("two-row-de.csv", "working", T3)

write("two-row-en.csv", lines([["Date", "Description", "Amount", ""], ["", "", "Debit", "Credit"]]
                              + split_rows(MONTH_FIRST, POINT), sep=","))
expect("two-row-en.csv", "held", T3)

write("two-row-it.csv", lines([["Data", "Descrizione", "Movimenti", ""], ["", "", "Dare", "Avere"]]
                              + split_rows(SLASHES, COMMA)))
expect("two-row-it.csv", "held", T3)


def two_row_sheet(titles, group, sides):
    rows = [[titles[0], titles[1], group, None], [None, None, sides[0], sides[1]]]
    for d, n, a in zip(D, NAMES, AMOUNTS):
        rows.append([Date(d), n, Money(-a) if a < 0 else None, Money(a) if a > 0 else None])
    return [("Sheet1", rows, [(0, 1, 0, 0), (0, 1, 1, 1), (0, 0, 2, 3)])]


save("two-row-fr.xls", two_row_sheet(["Date", "Libellé"], "Montant", ["Débit", "Crédit"]))
expect("two-row-fr.xls", "working", T3)

save("two-row-es.xls", two_row_sheet(["Fecha", "Concepto"], "Importe", ["Cargo", "Abono"]))
expect("two-row-es.xls", "held", T3)

with open(os.path.join(HERE, "expected.json"), "w", encoding="utf-8") as f:
    json.dump(EXPECTED, f, ensure_ascii=False, indent=1, sort_keys=True)
    f.write("\n")
