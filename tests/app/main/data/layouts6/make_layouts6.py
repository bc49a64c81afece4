#!/usr/bin/python3
"""Makes the statement exports of banklayouts6_test.cpp: synthetic names and numbers in the
shapes banks of the program's ten languages (en, en-CA, de, es, fr, it, pl, pt, ru, uk) write
them, in classes none of the five earlier fixture folders showed: money-in and money-out
columns under their other titles, a currency named after a preposition in the amount's title,
a sign of its own column ("+" / "-"), digit groups of no-break spaces and apostrophes, amounts
glued to their currency code, dates with a time zone, dates without a year in a period that
crosses the new year, a table of balances only, the date column last, titles written over two
lines, card exports that print purchases positive, and workbooks whose table is on a sheet
other than the first, whose date cells show month words, or whose numbers carry a currency
in their format.

Each class has several files. Every file is marked "working" or "held" in expected.json before
any reader ran on it: the readers are mended from the working files' failures only, the held
files kept aside to score the mending. Run from anywhere with /usr/bin/python3 (openpyxl).
Besides the files it writes expected.json: each file's transactions ("YYYYMMDD", signed
amount, payee), the account kind ofxparse reads back (1 bank, 2 credit card) and the closing
balance where the file states one.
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


def expect(name, half, rows, balance="", kind="1"):
    EXPECTED[name] = {"rows": [list(r) for r in rows], "balance": balance, "kind": kind, "half": half}


# The three transactions most files carry, with the balance after each from 1000.00.
T3 = [("20240115", "-12.50", "Corner Shop"),
      ("20240119", "2345.67", "Sample Payroll"),
      ("20240131", "-1234.50", "City Water")]
T3_BAL = "2098.67"

# A card's month: two purchases and a payment to the card.
C3 = [("20240115", "-12.50", "Corner Shop"),
      ("20240119", "-17.90", "Example Books"),
      ("20240131", "500.00", "Payment Received")]

# The three transactions in the fields of one date order and one decimal style.
DAY_FIRST_DOTS = ["15.01.2024", "19.01.2024", "31.01.2024"]
DAY_FIRST_SLASHES = ["15/01/2024", "19/01/2024", "31/01/2024"]
MONTH_FIRST = ["01/15/2024", "01/19/2024", "01/31/2024"]
NAMES = ["Corner Shop", "Sample Payroll", "City Water"]


def pair_rows(dates, debits, credits, order="dc"):
    """Rows of date, name, and the debit and credit columns in the order given."""
    out = []
    for d, n, dr, cr in zip(dates, NAMES, debits, credits):
        out.append([d, n, dr, cr] if order == "dc" else [d, n, cr, dr])
    return out


COMMA_DEBITS = ["12,50", "", "1.234,50"]
COMMA_CREDITS = ["", "2.345,67", ""]
POINT_DEBITS = ["12.50", "", "1,234.50"]
POINT_CREDITS = ["", "2,345.67", ""]

# --------------------------------------------------------------------------- money in and money out under other titles

write("wplywy-wydatki-pl.csv", lines(
    [["Data operacji", "Opis", "Wydatki", "Wpływy"]] + pair_rows(DAY_FIRST_DOTS, COMMA_DEBITS, COMMA_CREDITS)))
expect("wplywy-wydatki-pl.csv", "working", T3)

write("prihod-rashod-ru.csv", lines(
    [["Дата", "Содержание операции", "Приход", "Расход"]]
    + pair_rows(DAY_FIRST_DOTS, ["12,50", "", "1 234,50"], ["", "2 345,67", ""], order="cd")))
expect("prihod-rashod-ru.csv", "held", T3)

write("nadkhodzhennya-spysannya-uk.csv", lines(
    [["Дата", "Призначення платежу", "Списання", "Надходження"]]
    + pair_rows(DAY_FIRST_DOTS, ["12,50", "", "1 234,50"], ["", "2 345,67", ""])))
expect("nadkhodzhennya-spysannya-uk.csv", "working", T3)

write("eingang-ausgang-de.csv", lines(
    [["Datum", "Verwendungszweck", "Eingang", "Ausgang"]]
    + pair_rows(DAY_FIRST_DOTS, COMMA_DEBITS, COMMA_CREDITS, order="cd")))
expect("eingang-ausgang-de.csv", "held", T3)

write("ingresos-gastos-es.csv", lines(
    [["Fecha", "Concepto", "Gastos", "Ingresos"]] + pair_rows(DAY_FIRST_SLASHES, COMMA_DEBITS, COMMA_CREDITS)))
expect("ingresos-gastos-es.csv", "working", T3)

write("versamenti-prelievi-it.csv", lines(
    [["Data", "Descrizione", "Versamenti", "Prelievi"]]
    + pair_rows(DAY_FIRST_SLASHES, COMMA_DEBITS, COMMA_CREDITS, order="cd")))
expect("versamenti-prelievi-it.csv", "held", T3)

write("retraits-depots-fr.csv", lines(
    [["Date", "Description", "Retraits", "Dépôts"]]
    + pair_rows(DAY_FIRST_SLASHES, ["12,50", "", "1 234,50"], ["", "2 345,67", ""])))
expect("retraits-depots-fr.csv", "working", T3)

write("entradas-saidas-pt.csv", lines(
    [["Data", "Descrição", "Entradas", "Saídas"]]
    + pair_rows(DAY_FIRST_SLASHES, COMMA_DEBITS, COMMA_CREDITS, order="cd")))
expect("entradas-saidas-pt.csv", "held", T3)

write("money-out-in-en.csv", lines(
    [["Date", "Description", "Money out", "Money in"]] + pair_rows(MONTH_FIRST, POINT_DEBITS, POINT_CREDITS),
    sep=","))
expect("money-out-in-en.csv", "working", T3)

write("einnahmen-ausgaben-de.csv", lines(
    [["Buchungsdatum", "Buchungstext", "Einnahmen", "Ausgaben"]]
    + pair_rows(DAY_FIRST_DOTS, COMMA_DEBITS, COMMA_CREDITS, order="cd")))
expect("einnahmen-ausgaben-de.csv", "held", T3)

write("abonos-cargos-es.csv", lines(
    [["F. Valor", "Movimiento", "Abonos", "Cargos"]]
    + pair_rows(DAY_FIRST_SLASHES, COMMA_DEBITS, COMMA_CREDITS, order="cd")))
expect("abonos-cargos-es.csv", "working", T3)

write("withdrawals-deposits-tab-en-ca.txt", lines(
    [["Date", "Transaction", "Deposits", "Withdrawals"]]
    + pair_rows(["2024-01-15", "2024-01-19", "2024-01-31"], POINT_DEBITS, POINT_CREDITS, order="cd"),
    sep="\t"))
expect("withdrawals-deposits-tab-en-ca.txt", "held", T3)

# --------------------------------------------------------------------------- a currency named after a preposition

SIGNED_COMMA = ["-12,50", "2.345,67", "-1.234,50"]
SIGNED_POINT = ["-12.50", "2,345.67", "-1,234.50"]


def signed(header, dates, amounts, sep=";"):
    return lines([header] + [[d, n, a] for d, n, a in zip(dates, NAMES, amounts)], sep=sep)


write("amount-in-eur-en.csv", signed(["Date", "Description", "Amount in EUR"], MONTH_FIRST, SIGNED_POINT, ","))
expect("amount-in-eur-en.csv", "working", T3)

write("betrag-in-eur-de.csv", signed(["Datum", "Verwendungszweck", "Betrag in EUR"], DAY_FIRST_DOTS, SIGNED_COMMA))
expect("betrag-in-eur-de.csv", "held", T3)

write("kwota-w-pln-pl.csv", signed(["Data", "Opis", "Kwota w PLN"], DAY_FIRST_DOTS,
                                   ["-12,50", "2 345,67", "-1 234,50"]))
expect("kwota-w-pln-pl.csv", "working", T3)

write("summa-v-rub-ru.csv", signed(["Дата", "Описание", "Сумма в RUB"], DAY_FIRST_DOTS,
                                   ["-12,50", "2 345,67", "-1 234,50"]))
expect("summa-v-rub-ru.csv", "held", T3)

write("importo-in-euro-it.csv", signed(["Data", "Descrizione", "Importo in euro"], DAY_FIRST_SLASHES, SIGNED_COMMA))
expect("importo-in-euro-it.csv", "working", T3)

write("montant-en-eur-fr.csv", signed(["Date", "Libellé", "Montant en EUR"], DAY_FIRST_SLASHES,
                                      ["-12,50", "2 345,67", "-1 234,50"]))
expect("montant-en-eur-fr.csv", "held", T3)

write("importe-en-eur-es.csv", signed(["Fecha", "Concepto", "Importe en EUR"], DAY_FIRST_SLASHES, SIGNED_COMMA))
expect("importe-en-eur-es.csv", "working", T3)

write("valor-em-brl-pt.csv", signed(["Data", "Histórico", "Valor em BRL"], DAY_FIRST_SLASHES, SIGNED_COMMA))
expect("valor-em-brl-pt.csv", "held", T3)

write("suma-v-uah-uk.csv", signed(["Дата", "Опис", "Сума в UAH"], DAY_FIRST_DOTS,
                                  ["-12,50", "2 345,67", "-1 234,50"]))
expect("suma-v-uah-uk.csv", "working", T3)

write("debit-credit-cad-en-ca.csv", lines(
    [["Date", "Description", "Debit (CAD)", "Credit (CAD)"]]
    + pair_rows(["2024-01-15", "2024-01-19", "2024-01-31"], POINT_DEBITS, POINT_CREDITS), sep=","))
expect("debit-credit-cad-en-ca.csv", "held", T3)

# --------------------------------------------------------------------------- a sign of its own column

UNSIGNED_COMMA = ["12,50", "2.345,67", "1.234,50"]
UNSIGNED_POINT = ["12.50", "2,345.67", "1,234.50"]
SIGNS = ["-", "+", "-"]


def sign_column(header, dates, amounts, sep=";", signs=SIGNS, sign_first=False):
    rows = [header]
    for d, n, a, s in zip(dates, NAMES, amounts, signs):
        rows.append([d, n, s, a] if sign_first else [d, n, a, s])
    return lines(rows, sep=sep)


write("sign-column-en.csv", sign_column(["Date", "Description", "Amount", "Sign"], MONTH_FIRST, UNSIGNED_POINT,
                                        ","))
expect("sign-column-en.csv", "working", T3)

write("vorzeichen-de.csv", sign_column(["Buchungstag", "Verwendungszweck", "Vorzeichen", "Betrag"], DAY_FIRST_DOTS,
                                       UNSIGNED_COMMA, sign_first=True))
expect("vorzeichen-de.csv", "held", T3)

write("znak-pl.csv", sign_column(["Data", "Opis", "Kwota", "Znak"], DAY_FIRST_DOTS, UNSIGNED_COMMA))
expect("znak-pl.csv", "working", T3)

write("znak-ru.csv", sign_column(["Дата", "Описание", "Сумма", "Знак"], DAY_FIRST_DOTS,
                                 ["12,50", "2 345,67", "1 234,50"]))
expect("znak-ru.csv", "held", T3)

write("segno-it.csv", sign_column(["Data", "Descrizione", "Segno", "Importo"], DAY_FIRST_SLASHES, UNSIGNED_COMMA,
                                  sign_first=True))
expect("segno-it.csv", "working", T3)

write("signe-fr.csv", sign_column(["Date", "Libellé", "Montant", "Signe"], DAY_FIRST_SLASHES,
                                  ["12,50", "2 345,67", "1 234,50"]))
expect("signe-fr.csv", "held", T3)

# --------------------------------------------------------------------------- digit groups of no-break spaces and apostrophes


def with_balance(header, dates, amounts, balances, sep=";"):
    return lines([header] + [[d, n, a, b] for d, n, a, b in zip(dates, NAMES, amounts, balances)], sep=sep)


NB = "\u00a0"
NNB = "\u202f"

write("nbsp-groups-fr.csv", with_balance(
    ["Date", "Libellé", "Montant", "Solde"], DAY_FIRST_SLASHES,
    ["-12,50", f"2{NB}345,67", f"-1{NB}234,50"], ["987,50", f"3{NB}333,17", f"2{NB}098,67"]))
expect("nbsp-groups-fr.csv", "working", T3, T3_BAL)

write("narrow-nbsp-fr.csv", with_balance(
    ["Date opération", "Libellé", "Montant", "Solde"], DAY_FIRST_SLASHES,
    ["-12,50", f"2{NNB}345,67", f"-1{NNB}234,50"], ["987,50", f"3{NNB}333,17", f"2{NNB}098,67"]))
expect("narrow-nbsp-fr.csv", "held", T3, T3_BAL)

write("nbsp-groups-ru.csv", with_balance(
    ["Дата", "Описание", "Сумма", "Остаток"], DAY_FIRST_DOTS,
    ["-12,50", f"2{NB}345,67", f"-1{NB}234,50"], ["987,50", f"3{NB}333,17", f"2{NB}098,67"]))
expect("nbsp-groups-ru.csv", "working", T3, T3_BAL)

write("narrow-nbsp-pl.csv", with_balance(
    ["Data", "Opis", "Kwota", "Saldo"], DAY_FIRST_DOTS,
    ["-12,50", f"2{NNB}345,67", f"-1{NNB}234,50"], ["987,50", f"3{NNB}333,17", f"2{NNB}098,67"]))
expect("narrow-nbsp-pl.csv", "held", T3, T3_BAL)

write("apostrophe-groups-de-ch.csv", with_balance(
    ["Datum", "Buchungstext", "Betrag", "Saldo"], DAY_FIRST_DOTS,
    ["-12.50", "2'345.67", "-1'234.50"], ["987.50", "3'333.17", "2'098.67"]))
expect("apostrophe-groups-de-ch.csv", "working", T3, T3_BAL)

write("apostrophe-groups-it-ch.csv", with_balance(
    ["Data", "Descrizione", "Importo", "Saldo"], DAY_FIRST_DOTS,
    ["-12.50", "2'345.67", "-1'234.50"], ["987.50", "3'333.17", "2'098.67"]))
expect("apostrophe-groups-it-ch.csv", "held", T3, T3_BAL)

write("right-quote-groups-fr-ch.csv", with_balance(
    ["Date", "Libellé", "Montant", "Solde"], DAY_FIRST_DOTS,
    ["-12.50", "2\u2019345.67", "-1\u2019234.50"], ["987.50", "3\u2019333.17", "2\u2019098.67"]))
expect("right-quote-groups-fr-ch.csv", "working", T3, T3_BAL)

# --------------------------------------------------------------------------- amounts glued to their currency code

write("code-after-de.csv", signed(["Buchungstag", "Verwendungszweck", "Betrag"], DAY_FIRST_DOTS,
                                  ["-12,50EUR", "2.345,67EUR", "-1.234,50EUR"]))
expect("code-after-de.csv", "working", T3)

write("code-before-en.csv", signed(["Date", "Description", "Amount"], MONTH_FIRST,
                                   ["USD-12.50", "USD2,345.67", "USD-1,234.50"], ","))
expect("code-before-en.csv", "held", T3)

write("code-after-pl.csv", signed(["Data", "Opis", "Kwota"], DAY_FIRST_DOTS,
                                  ["-12,50PLN", "2345,67PLN", "-1234,50PLN"]))
expect("code-after-pl.csv", "working", T3)

write("code-before-it.csv", signed(["Data", "Descrizione", "Importo"], DAY_FIRST_SLASHES,
                                   ["EUR-12,50", "EUR2.345,67", "EUR-1.234,50"]))
expect("code-before-it.csv", "held", T3)

# --------------------------------------------------------------------------- dates with a time zone

write("iso-zulu-en.csv", signed(["Date", "Description", "Amount"],
                                ["2024-01-15T10:22:00Z", "2024-01-19T08:00:00Z", "2024-01-31T16:45:10Z"],
                                ["-12.50", "2345.67", "-1234.50"], ","))
expect("iso-zulu-en.csv", "working", T3)

write("iso-offset-de.csv", signed(["Buchungszeitpunkt", "Verwendungszweck", "Betrag"],
                                  ["2024-01-15T10:22:00+01:00", "2024-01-19T08:00:00+01:00",
                                   "2024-01-31T16:45:10+01:00"],
                                  SIGNED_COMMA))
expect("iso-offset-de.csv", "held", T3)

write("iso-millis-pl.csv", signed(["Data", "Opis", "Kwota"],
                                  ["2024-01-15T10:22:00.000Z", "2024-01-19T08:00:00.000Z", "2024-01-31T16:45:10.000Z"],
                                  ["-12,50", "2345,67", "-1234,50"]))
expect("iso-millis-pl.csv", "working", T3)

write("iso-offset-pt.csv", signed(["Data", "Descrição", "Valor"],
                                  ["2024-01-15T10:22:00-03:00", "2024-01-19T08:00:00-03:00",
                                   "2024-01-31T16:45:10-03:00"],
                                  SIGNED_COMMA))
expect("iso-offset-pt.csv", "held", T3)

# --------------------------------------------------------------------------- dates without a year, the period crossing the new year

# December's rows belong to the period's first year, January's to its second.
NY = [("20231218", "-12.50", "Corner Shop"),
      ("20231229", "2345.67", "Sample Payroll"),
      ("20240108", "-1234.50", "City Water")]

write("no-year-new-year-de.csv", lines([
    ["Zeitraum", "15.12.2023 - 14.01.2024"],
    [],
    ["Datum", "Text", "Betrag"],
    ["18.12.", "Corner Shop", "-12,50"],
    ["29.12.", "Sample Payroll", "2.345,67"],
    ["08.01.", "City Water", "-1.234,50"],
]))
expect("no-year-new-year-de.csv", "working", NY)

write("no-year-new-year-en.csv", lines([
    ["Statement period", "12/15/2023 to 01/14/2024"],
    [],
    ["Date", "Description", "Amount"],
    ["12/18", "Corner Shop", "-12.50"],
    ["12/29", "Sample Payroll", "2345.67"],
    ["01/08", "City Water", "-1234.50"],
], sep=","))
expect("no-year-new-year-en.csv", "held", NY)

write("no-year-period-fr.csv", lines([
    ["Période", "du 01/01/2024 au 31/01/2024"],
    [],
    ["Date", "Libellé", "Montant"],
    ["15/01", "Corner Shop", "-12,50"],
    ["19/01", "Sample Payroll", "2345,67"],
    ["31/01", "City Water", "-1234,50"],
]))
expect("no-year-period-fr.csv", "working", T3)

write("no-year-period-pl.csv", lines([
    ["Okres", "01.01.2024 - 31.01.2024"],
    [],
    ["Data", "Opis", "Kwota"],
    ["15.01", "Corner Shop", "-12,50"],
    ["19.01", "Sample Payroll", "2345,67"],
    ["31.01", "City Water", "-1234,50"],
]))
expect("no-year-period-pl.csv", "held", T3)

# --------------------------------------------------------------------------- a table of balances only


def balances_only(header, opening, dates, balances, sep=";"):
    rows = [header, opening] + [[d, n, b] for d, n, b in zip(dates, NAMES, balances)]
    return lines(rows, sep=sep)


write("balance-only-en.csv", balances_only(
    ["Date", "Description", "Balance"], ["01/01/2024", "Opening Balance", "1000.00"], MONTH_FIRST,
    ["987.50", "3333.17", "2098.67"], ","))
expect("balance-only-en.csv", "working", T3, T3_BAL)

write("balance-only-de.csv", balances_only(
    ["Datum", "Buchungstext", "Kontostand"], ["01.01.2024", "Anfangssaldo", "1.000,00"], DAY_FIRST_DOTS,
    ["987,50", "3.333,17", "2.098,67"]))
expect("balance-only-de.csv", "held", T3, T3_BAL)

write("balance-only-es.csv", balances_only(
    ["Fecha", "Concepto", "Saldo"], ["01/01/2024", "Saldo inicial", "1.000,00"], DAY_FIRST_SLASHES,
    ["987,50", "3.333,17", "2.098,67"]))
expect("balance-only-es.csv", "working", T3, T3_BAL)

write("balance-only-uk.csv", balances_only(
    ["Дата", "Опис", "Залишок"], ["01.01.2024", "Вхідний залишок", "1 000,00"], DAY_FIRST_DOTS,
    ["987,50", "3 333,17", "2 098,67"]))
expect("balance-only-uk.csv", "held", T3, T3_BAL)

# --------------------------------------------------------------------------- the date column last


def date_last(header, dates, amounts, sep=";"):
    return lines([header] + [[n, a, d] for d, n, a in zip(dates, NAMES, amounts)], sep=sep)


write("date-last-en.csv", date_last(["Description", "Amount", "Date"], MONTH_FIRST, ["-12.50", "2345.67", "-1234.50"],
                                    ","))
expect("date-last-en.csv", "working", T3)

write("date-last-de.csv", date_last(["Verwendungszweck", "Betrag", "Buchungstag"], DAY_FIRST_DOTS, SIGNED_COMMA))
expect("date-last-de.csv", "held", T3)

write("date-last-es.csv", date_last(["Concepto", "Importe", "Fecha"], DAY_FIRST_SLASHES, SIGNED_COMMA))
expect("date-last-es.csv", "working", T3)

write("date-last-pl.csv", date_last(["Opis", "Kwota", "Data"], DAY_FIRST_DOTS, ["-12,50", "2345,67", "-1234,50"]))
expect("date-last-pl.csv", "held", T3)

# --------------------------------------------------------------------------- titles written over two lines


def two_line_titles(first, second, dates, amounts, balances, sep=";"):
    rows = [first, second] + [[d, n, a, b] for d, n, a, b in zip(dates, NAMES, amounts, balances)]
    return lines(rows, sep=sep)


write("two-line-titles-en.csv", two_line_titles(
    ["Posting", "Transaction", "Amount", "Balance"], ["Date", "Description", "(USD)", "(USD)"], MONTH_FIRST,
    ["-12.50", "2345.67", "-1234.50"], ["987.50", "3333.17", "2098.67"], ","))
expect("two-line-titles-en.csv", "working", T3, T3_BAL)

write("two-line-titles-de.csv", two_line_titles(
    ["Buchungs-", "Verwendungs-", "Betrag", "Saldo"], ["tag", "zweck", "EUR", "EUR"], DAY_FIRST_DOTS,
    SIGNED_COMMA, ["987,50", "3.333,17", "2.098,67"]))
expect("two-line-titles-de.csv", "held", T3, T3_BAL)

write("two-line-titles-fr.csv", two_line_titles(
    ["Date", "Libellé", "Montant", "Solde"], ["d'opération", "de l'opération", "en euros", "en euros"],
    DAY_FIRST_SLASHES, ["-12,50", "2 345,67", "-1 234,50"], ["987,50", "3 333,17", "2 098,67"]))
expect("two-line-titles-fr.csv", "working", T3, T3_BAL)

write("two-line-titles-it.csv", two_line_titles(
    ["Data", "Descrizione", "Importo", "Saldo"], ["operazione", "operazione", "EUR", "EUR"],
    DAY_FIRST_SLASHES, SIGNED_COMMA, ["987,50", "3.333,17", "2.098,67"]))
expect("two-line-titles-it.csv", "held", T3, T3_BAL)

# --------------------------------------------------------------------------- card exports printing purchases positive

write("card-purchases-positive-en.csv", lines([
    ["Card Number", "Transaction Date", "Description", "Amount"],
    ["**** 4111", "01/15/2024", "Corner Shop", "12.50"],
    ["**** 4111", "01/19/2024", "Example Books", "17.90"],
    ["**** 4111", "01/31/2024", "Payment Received", "-500.00"],
], sep=","))
expect("card-purchases-positive-en.csv", "working", C3, kind="2")

write("card-purchases-positive-de.csv", lines([
    ["Kreditkartennummer", "Belegdatum", "Beschreibung", "Betrag"],
    ["4111 **** **** 1111", "15.01.2024", "Corner Shop", "12,50"],
    ["4111 **** **** 1111", "19.01.2024", "Example Books", "17,90"],
    ["4111 **** **** 1111", "31.01.2024", "Payment Received", "-500,00"],
]))
expect("card-purchases-positive-de.csv", "held", C3, kind="2")

write("card-purchases-positive-es.csv", lines([
    ["Número de tarjeta", "Fecha", "Concepto", "Importe"],
    ["4111********1111", "15/01/2024", "Corner Shop", "12,50"],
    ["4111********1111", "19/01/2024", "Example Books", "17,90"],
    ["4111********1111", "31/01/2024", "Payment Received", "-500,00"],
]))
expect("card-purchases-positive-es.csv", "working", C3, kind="2")

write("card-purchases-positive-fr.csv", lines([
    ["Numéro de carte", "Date", "Libellé", "Montant"],
    ["4111 XXXX XXXX 1111", "15/01/2024", "Corner Shop", "12,50"],
    ["4111 XXXX XXXX 1111", "19/01/2024", "Example Books", "17,90"],
    ["4111 XXXX XXXX 1111", "31/01/2024", "Payment Received", "-500,00"],
]))
expect("card-purchases-positive-fr.csv", "held", C3, kind="2")

# --------------------------------------------------------------------------- workbooks

D = [datetime.datetime(2024, 1, 15), datetime.datetime(2024, 1, 19), datetime.datetime(2024, 1, 31)]


def fill(ws, title_lines, header, rows, formats):
    for t in title_lines:
        ws.append(t)
    ws.append(header)
    first = ws.max_row + 1
    for r in rows:
        ws.append(list(r))
    for row in ws.iter_rows(min_row=first):
        for cell in row:
            f = formats.get(cell.column - 1)
            if f and cell.value is not None:
                cell.number_format = f


def second_sheet_xlsx(name, summary, summary_lines, sheet, header, rows, formats):
    """A workbook whose first (and active) sheet is an account summary without a table and
    whose second sheet holds the transactions."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = summary
    for t in summary_lines:
        ws.append(t)
    fill(wb.create_sheet(sheet), [], header, rows, formats)
    save_xlsx(wb, name)


T3_CELLS = [(D[0], "Corner Shop", -12.5), (D[1], "Sample Payroll", 2345.67), (D[2], "City Water", -1234.5)]

second_sheet_xlsx("second-sheet-en.xlsx", "Summary",
                  [["Account summary"], ["Account", "000123456789"], ["Opening balance", 1000.0],
                   ["Closing balance", 2098.67]],
                  "Transactions", ["Date", "Description", "Amount"], T3_CELLS,
                  {0: "mm/dd/yyyy", 2: "#,##0.00"})
expect("second-sheet-en.xlsx", "working", T3)

second_sheet_xlsx("second-sheet-de.xlsx", "Übersicht",
                  [["Kontoübersicht"], ["IBAN", "DE89 3704 0044 0532 0130 00"], ["Anfangssaldo", 1000.0]],
                  "Umsätze", ["Buchungstag", "Verwendungszweck", "Betrag"], T3_CELLS,
                  {0: "dd.mm.yyyy", 2: "#,##0.00"})
expect("second-sheet-de.xlsx", "held", T3)

second_sheet_xlsx("second-sheet-pl.xlsx", "Podsumowanie",
                  [["Podsumowanie rachunku"], ["Numer rachunku", "PL61 1090 1014 0000 0712 1981 2874"]],
                  "Operacje", ["Data operacji", "Opis", "Kwota"], T3_CELLS,
                  {0: "yyyy-mm-dd", 2: "#,##0.00"})
expect("second-sheet-pl.xlsx", "working", T3)

second_sheet_xlsx("second-sheet-ru.xlsx", "Сводка",
                  [["Сводка по счёту"], ["Номер счёта", "40817810099910004312"]],
                  "Операции", ["Дата", "Описание", "Сумма"], T3_CELLS,
                  {0: "dd.mm.yyyy", 2: "#,##0.00"})
expect("second-sheet-ru.xlsx", "held", T3)


def formatted_xlsx(name, sheet, header, rows, formats):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = sheet
    fill(ws, [], header, rows, formats)
    save_xlsx(wb, name)


formatted_xlsx("month-word-cells-en.xlsx", "Statement", ["Date", "Description", "Amount"], T3_CELLS,
               {0: "d mmm yyyy", 2: "#,##0.00"})
expect("month-word-cells-en.xlsx", "working", T3)

formatted_xlsx("month-word-cells-de.xlsx", "Umsätze", ["Datum", "Text", "Betrag"], T3_CELLS,
               {0: "d. mmmm yyyy", 2: "#,##0.00"})
expect("month-word-cells-de.xlsx", "held", T3)

formatted_xlsx("month-word-cells-fr.xlsx", "Opérations", ["Date", "Libellé", "Montant"], T3_CELLS,
               {0: "dd-mmm-yy", 2: "#,##0.00"})
expect("month-word-cells-fr.xlsx", "working", T3)

formatted_xlsx("currency-format-pl.xlsx", "Operacje", ["Data", "Opis", "Kwota"], T3_CELLS,
               {0: "dd.mm.yyyy", 2: '#,##0.00" zł"'})
expect("currency-format-pl.xlsx", "held", T3)

formatted_xlsx("currency-format-en.xlsx", "Activity", ["Date", "Description", "Amount"], T3_CELLS,
               {0: "mm/dd/yyyy", 2: '"$"#,##0.00;\\-"$"#,##0.00'})
expect("currency-format-en.xlsx", "working", T3)

formatted_xlsx("currency-format-it.xlsx", "Movimenti", ["Data", "Descrizione", "Importo"], T3_CELLS,
               {0: "dd/mm/yyyy", 2: '[$EUR] #,##0.00'})
expect("currency-format-it.xlsx", "held", T3)

formatted_xlsx("text-beside-numbers-uk.xlsx", "Виписка", ["Дата", "Опис", "Сума"],
               [("15.01.2024", "Corner Shop", -12.5), (D[1], "Sample Payroll", "2 345,67"),
                ("31.01.2024", "City Water", -1234.5)],
               {0: "dd.mm.yyyy", 2: "#,##0.00"})
expect("text-beside-numbers-uk.xlsx", "working", T3)

formatted_xlsx("text-beside-numbers-pt.xlsx", "Extrato", ["Data", "Descrição", "Valor"],
               [(D[0], "Corner Shop", "-12,50"), ("19/01/2024", "Sample Payroll", 2345.67),
                (D[2], "City Water", "-1.234,50")],
               {0: "dd/mm/yyyy", 2: "#,##0.00"})
expect("text-beside-numbers-pt.xlsx", "held", T3)

with open(os.path.join(HERE, "expected.json"), "w", encoding="utf-8") as f:
    json.dump(EXPECTED, f, ensure_ascii=False, indent=1, sort_keys=True)
    f.write("\n")
