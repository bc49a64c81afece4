#!/usr/bin/python3
"""Makes the statement exports of columnclasses_test.cpp: synthetic names and numbers in the
shapes banks of the program's languages write them, in three classes.

- Income and expense columns: the money in and the money out under the titles of a household
  book or a small business's cash book ("Einnahmen" / "Ausgaben", "Income" / "Expenses",
  "Entrate" / "Uscite", "Receitas" / "Despesas" ...), in either order, as delimited text and
  as workbooks.
- Texts with unquoted commas: a comma-separated export whose last column, the description or
  the payee, holds commas of its own that the bank did not quote ("Corner Shop, Main St"),
  on some rows; beside them files whose every row is wider than the header (a column the
  header leaves untitled), whose text the commas must not take.
- Statements without a date column: rows of amounts and texts that say nothing of when they
  were booked.

Run from anywhere with /usr/bin/python3 (openpyxl). Besides the files it writes
expected.json: for each file its class, its transactions ("YYYYMMDD", signed amount, memo)
where it converts, and its number of rows where none of them can be.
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

EXPECTED = {}


lines = fixturefiles.quoted_lines


def raw_lines(rows, sep=","):
    """Rows joined by sep with nothing quoted: the texts' own commas stand bare."""
    return fixturefiles.lines(rows, sep)


def expect(name, cls, rows=(), unreadable=0):
    EXPECTED[name] = {"class": cls, "rows": [list(r) for r in rows], "unreadable": unreadable}


NAMES = ["Corner Shop", "Sample Payroll", "City Water"]
# The three transactions of the income and expense files, by their memo.
T3 = [("20240115", "-12.50", "Corner Shop"),
      ("20240119", "2345.67", "Sample Payroll"),
      ("20240131", "-1234.50", "City Water")]
DAY_FIRST_DOTS = ["15.01.2024", "19.01.2024", "31.01.2024"]
DAY_FIRST_SLASHES = ["15/01/2024", "19/01/2024", "31/01/2024"]
MONTH_FIRST = ["01/15/2024", "01/19/2024", "01/31/2024"]
COMMA_OUT = ["12,50", "", "1.234,50"]
COMMA_IN = ["", "2.345,67", ""]
SPACE_OUT = ["12,50", "", "1 234,50"]
SPACE_IN = ["", "2 345,67", ""]
POINT_OUT = ["12.50", "", "1,234.50"]
POINT_IN = ["", "2,345.67", ""]


def pair_rows(dates, outs, ins, income_first):
    out = []
    for d, n, o, i in zip(dates, NAMES, outs, ins):
        out.append([d, n, i, o] if income_first else [d, n, o, i])
    return out


# --------------------------------------------------------------------------- income and expense columns

PAIRS = [
    # file, date title, text title, income title, expense title, dates, outs, ins, separator, income first
    ("einnahmen-ausgaben-de.csv", "Datum", "Verwendungszweck", "Einnahmen", "Ausgaben",
     DAY_FIRST_DOTS, COMMA_OUT, COMMA_IN, ";", True),
    ("ausgabe-einnahme-de.csv", "Buchungstag", "Buchungstext", "Einnahme", "Ausgabe",
     DAY_FIRST_DOTS, COMMA_OUT, COMMA_IN, ";", False),
    ("income-expenses-en.csv", "Date", "Description", "Income", "Expenses",
     MONTH_FIRST, POINT_OUT, POINT_IN, ",", True),
    ("expense-income-en-ca.csv", "Date", "Description", "Income", "Expense",
     DAY_FIRST_SLASHES, POINT_OUT, POINT_IN, ",", False),
    ("money-in-out-en.csv", "Date", "Description", "Money in", "Money out",
     DAY_FIRST_SLASHES, POINT_OUT, POINT_IN, ",", True),
    ("entrate-uscite-it.csv", "Data", "Descrizione", "Entrate", "Uscite",
     DAY_FIRST_SLASHES, COMMA_OUT, COMMA_IN, ";", True),
    ("gastos-ingresos-es.csv", "Fecha", "Concepto", "Ingresos", "Gastos",
     DAY_FIRST_SLASHES, COMMA_OUT, COMMA_IN, ";", False),
    ("recettes-depenses-fr.csv", "Date", "Libellé", "Recettes", "Dépenses",
     DAY_FIRST_SLASHES, SPACE_OUT, SPACE_IN, ";", True),
    ("wplywy-wydatki-pl.csv", "Data", "Tytuł", "Wpływy", "Wydatki",
     DAY_FIRST_DOTS, SPACE_OUT, SPACE_IN, ";", True),
    ("despesas-receitas-pt.csv", "Data", "Descrição", "Receitas", "Despesas",
     DAY_FIRST_SLASHES, COMMA_OUT, COMMA_IN, ";", False),
    ("prihod-rashod-ru.csv", "Дата", "Назначение", "Приход", "Расход",
     DAY_FIRST_DOTS, SPACE_OUT, SPACE_IN, ";", True),
    # Points for decimals: the columns' contents alone would read them the other way round.
    ("ingresos-gastos-es.csv", "Fecha", "Concepto", "Ingresos", "Gastos",
     MONTH_FIRST, POINT_OUT, POINT_IN, ";", True),
    ("recettes-depenses-fr-ca.csv", "Date", "Description", "Recettes", "Dépenses",
     DAY_FIRST_SLASHES, POINT_OUT, POINT_IN, ";", True),
    ("receitas-despesas-pt.csv", "Data", "Histórico", "Receitas", "Despesas",
     DAY_FIRST_SLASHES, POINT_OUT, POINT_IN, ";", True),
    ("vytraty-nadkhodzhennya-uk.csv", "Дата", "Призначення", "Надходження", "Витрати",
     DAY_FIRST_DOTS, SPACE_OUT, SPACE_IN, ";", False),
]

for name, date_t, text_t, in_t, out_t, dates, outs, ins, sep, income_first in PAIRS:
    header = [date_t, text_t, in_t, out_t] if income_first else [date_t, text_t, out_t, in_t]
    write(name, lines([header] + pair_rows(dates, outs, ins, income_first), sep))
    expect(name, "money", T3)

# The same columns in workbooks: numbers in number cells, dates in date cells.
BOOKS = [
    ("einnahmen-ausgaben-de.xlsx", ["Datum", "Verwendungszweck", "Einnahmen", "Ausgaben"], True),
    ("expenses-income-en.xlsx", ["Date", "Description", "Expenses", "Income"], False),
    ("receitas-despesas-pt.xlsx", ["Data", "Descrição", "Receitas", "Despesas"], True),
]
AMOUNTS_OUT = [12.5, None, 1234.5]
AMOUNTS_IN = [None, 2345.67, None]
for name, header, income_first in BOOKS:
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Statement"
    ws.append(header)
    for day, n, o, i in zip((15, 19, 31), NAMES, AMOUNTS_OUT, AMOUNTS_IN):
        ws.append([datetime.datetime(2024, 1, day), n] + ([i, o] if income_first else [o, i]))
        ws.cell(row=ws.max_row, column=1).number_format = "dd.mm.yyyy"
    save_xlsx(wb, name)
    expect(name, "money", T3)

# --------------------------------------------------------------------------- texts with unquoted commas

# The last column is the description: some rows' texts hold commas, others none.
write("comma-in-description-en.csv", raw_lines([
    ["Date", "Amount", "Description"],
    ["01/15/2024", "-12.50", "Corner Shop, Main St"],
    ["01/19/2024", "2345.67", "Sample Payroll"],
    ["01/31/2024", "-1234.50", "City Water, Bill 2024, January"],
]))
expect("comma-in-description-en.csv", "commas", [
    ("20240115", "-12.50", "Corner Shop, Main St"),
    ("20240119", "2345.67", "Sample Payroll"),
    ("20240131", "-1234.50", "City Water, Bill 2024, January")])

# Debit and credit columns and a balance before the text; the comma on the first row, which
# also names the untitled column the reader gives the wider first row.
write("comma-in-details-en-ca.csv", raw_lines([
    ["Date", "Withdrawal", "Deposit", "Balance", "Details"],
    ["15/01/2024", "12.50", "", "987.50", "Corner Shop, Ottawa ON"],
    ["19/01/2024", "", "2345.67", "3333.17", "Sample Payroll"],
    ["31/01/2024", "1234.50", "", "2098.67", "City Water"],
]))
expect("comma-in-details-en-ca.csv", "commas", [
    ("20240115", "-12.50", "Corner Shop, Ottawa ON"),
    ("20240119", "2345.67", "Sample Payroll"),
    ("20240131", "-1234.50", "City Water")])

# Comma decimals in quotes, as a comma-separated export of a day-first language writes them,
# and a text with commas after them.
write("comma-in-verwendungszweck-de.csv", raw_lines([
    ["Buchungstag", "Betrag", "Verwendungszweck"],
    ["15.01.2024", '"-12,50"', "Eckladen, Hauptstr. 5"],
    ["19.01.2024", '"2.345,67"', "Gehalt Januar"],
    ["31.01.2024", '"-1.234,50"', "Stadtwerke, Wasser, Abschlag"],
]))
expect("comma-in-verwendungszweck-de.csv", "commas", [
    ("20240115", "-12.50", "Eckladen, Hauptstr. 5"),
    ("20240119", "2345.67", "Gehalt Januar"),
    ("20240131", "-1234.50", "Stadtwerke, Wasser, Abschlag")])

write("comma-in-libelle-fr.csv", raw_lines([
    ["Date", "Montant", "Libellé"],
    ["15/01/2024", '"-12,50"', "Boulangerie, rue de Paris"],
    ["19/01/2024", '"2345,67"', "Salaire"],
    ["31/01/2024", '"-1234,50"', "Eau de Paris"],
]))
expect("comma-in-libelle-fr.csv", "commas", [
    ("20240115", "-12.50", "Boulangerie, rue de Paris"),
    ("20240119", "2345.67", "Salaire"),
    ("20240131", "-1234.50", "Eau de Paris")])

# The payee is the last column; a trailing empty field on every line, as some exports end
# their lines with a separator.
write("comma-in-payee-es.csv", raw_lines([
    ["Fecha", "Importe", "Beneficiario", ""],
    ["15/01/2024", '"-12,50"', "Tienda de la Esquina, S.L.", ""],
    ["19/01/2024", '"2345,67"', "Nómina", ""],
    ["31/01/2024", '"-1234,50"', "Canal de Isabel II", ""],
]))
expect("comma-in-payee-es.csv", "commas", [
    ("20240115", "-12.50", "Tienda de la Esquina, S.L."),
    ("20240119", "2345.67", "Nómina"),
    ("20240131", "-1234.50", "Canal de Isabel II")])

# A grouped amount split by its comma on one row and a text with a comma on another: each is
# mended by its own rule.
write("comma-in-opis-pl.csv", raw_lines([
    ["Data", "Kwota", "Opis"],
    ["15.01.2024", "-12.50", "Sklep na rogu, Warszawa"],
    ["19.01.2024", "2,345.67", "Wynagrodzenie"],
    ["31.01.2024", "-1234.50", "Wodociągi"],
]))
expect("comma-in-opis-pl.csv", "commas", [
    ("20240115", "-12.50", "Sklep na rogu, Warszawa"),
    ("20240119", "2345.67", "Wynagrodzenie"),
    ("20240131", "-1234.50", "Wodociągi")])

# Every row is wider than its header: the column after the text is one the header leaves
# untitled (a reference), never a piece of the text.
write("untitled-after-description-en.csv", raw_lines([
    ["Date", "Amount", "Description"],
    ["01/15/2024", "-12.50", "Corner Shop", "REF0001"],
    ["01/19/2024", "2345.67", "Sample Payroll", "REF0002"],
    ["01/31/2024", "-1234.50", "City Water", "REF0003"],
]))
expect("untitled-after-description-en.csv", "commas", T3)

write("untitled-after-text-it.csv", raw_lines([
    ["Data", "Importo", "Descrizione"],
    ["15/01/2024", '"-12,50"', "Negozio", "X1"],
    ["19/01/2024", '"2345,67"', "Stipendio", "X2"],
    ["31/01/2024", '"-1234,50"', "Acqua", "X3"],
]))
expect("untitled-after-text-it.csv", "commas", [
    ("20240115", "-12.50", "Negozio"),
    ("20240119", "2345.67", "Stipendio"),
    ("20240131", "-1234.50", "Acqua")])

# --------------------------------------------------------------------------- statements without a date column

write("no-date-column-en.csv", lines([
    ["Description", "Amount"], ["Corner Shop", "-12.50"], ["Sample Payroll", "2345.67"],
    ["City Water", "-1234.50"]], ","))
expect("no-date-column-en.csv", "nodate", unreadable=3)

write("no-date-column-de.csv", lines([
    ["Verwendungszweck", "Soll", "Haben"], ["Eckladen", "12,50", ""], ["Gehalt", "", "2.345,67"]], ";"))
expect("no-date-column-de.csv", "nodate", unreadable=2)

write("no-date-column-fr.txt", lines([
    ["Libellé", "Montant", "Solde"], ["Boulangerie", "-12,50", "987,50"], ["Salaire", "2 345,67", "3 333,17"],
    ["Eau", "-1 234,50", "2 098,67"]], "\t"))
expect("no-date-column-fr.txt", "nodate", unreadable=3)

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Budget"
ws.append(["Concepto", "Importe"])
for n, a in zip(NAMES, (-12.5, 2345.67, -1234.5)):
    ws.append([n, a])
save_xlsx(wb, "no-date-column-es.xlsx")
expect("no-date-column-es.xlsx", "nodate", unreadable=3)

with open(os.path.join(HERE, "expected.json"), "w", encoding="utf-8") as f:
    json.dump(EXPECTED, f, ensure_ascii=False, indent=1, sort_keys=True)
    f.write("\n")
