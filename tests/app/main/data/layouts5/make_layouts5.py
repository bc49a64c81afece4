#!/usr/bin/python3
"""Makes the statement exports of banklayouts5_test.cpp: synthetic names and numbers in the
shapes banks of the program's ten languages (en, en-CA, de, es, fr, it, pl, pt, ru, uk) write
them, in classes no earlier fixture folder showed: other encodings and separators, account
lines and footer totals around the table, quoted line breaks, debit and credit columns beside
a currency column, month words with two-digit years, dates whose day/month order only some
rows decide, value dates before the booking date, newest-first balances, blank lines,
workbooks as spreadsheet programs and bank portals save them, and QIF and OFX variants.

Each class has several files. Every file is marked "working" or "held" in expected.json: the
readers were mended from the working files' failures only, the held files kept aside to
score the mending. Run from anywhere with /usr/bin/python3 (openpyxl). Besides the files it
writes expected.json: each file's transactions ("YYYYMMDD", signed amount, payee), the
account kind ofxparse reads back (1 bank, 2 credit card) and the closing balance where the
file states one.
"""

import datetime
import functools
import json
import os
import sys

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "excel", "readers", "data", "biff"))
sys.path.insert(0, os.path.dirname(HERE))

import fixturefiles  # noqa: E402
from biffwriter import (bof, compound, dimensions, eof, globals_records, label, labelsst,  # noqa: E402
                        number, row_record, sst_records, window2, workbook)
from fixturefiles import lines  # noqa: E402

save_xlsx = functools.partial(fixturefiles.save_xlsx, folder=HERE)
write = functools.partial(fixturefiles.write, folder=HERE)

EXPECTED = {}


def expect(name, half, rows, balance="", kind="1"):
    EXPECTED[name] = {"rows": [list(r) for r in rows], "balance": balance, "kind": kind, "half": half}


# The three transactions most files carry, with the balance after each from 1000.00.
T3 = [("20240115", "-12.50", "Corner Shop"),
      ("20240119", "2345.67", "Sample Payroll"),
      ("20240131", "-1234.50", "City Water")]
T3_BAL = "2098.67"


def t3_named(names):
    return [(d, a, n) for (d, a, _), n in zip(T3, names)]


def enc(text, codec, bom=b""):
    return bom + text.encode(codec)


# --------------------------------------------------------------------------- encodings

write("cp1252-accents-fr.csv", enc(lines([
    ["Date", "Libellé", "Montant"],
    ["15/01/2024", "Café Rivière", "-12,50"],
    ["19/01/2024", "Société Générale Salaire", "2345,67"],
    ["31/01/2024", "Eau de Montréal", "-1234,50"],
]), "cp1252"))
expect("cp1252-accents-fr.csv", "working",
       t3_named(["Café Rivière", "Société Générale Salaire", "Eau de Montréal"]))

write("cp1250-opis-pl.csv", enc(lines([
    ["Data księgowania", "Opis operacji", "Kwota"],
    ["15.01.2024", "Sklep Żabka Łódź", "-12,50"],
    ["19.01.2024", "Wynagrodzenie Śląsk", "2345,67"],
    ["31.01.2024", "Wodociągi Gdańsk", "-1234,50"],
]), "cp1250"))
expect("cp1250-opis-pl.csv", "held",
       t3_named(["Sklep Żabka Łódź", "Wynagrodzenie Śląsk", "Wodociągi Gdańsk"]))

write("cp1251-summa-ru.csv", enc(lines([
    ["Дата", "Назначение платежа", "Сумма"],
    ["15.01.2024", "Магазин у дома", "-12,50"],
    ["19.01.2024", "Заработная плата", "2345,67"],
    ["31.01.2024", "Водоканал", "-1234,50"],
]), "cp1251"))
expect("cp1251-summa-ru.csv", "working",
       t3_named(["Магазин у дома", "Заработная плата", "Водоканал"]))

write("cp1251-suma-uk.csv", enc(lines([
    ["Дата операції", "Опис операції", "Сума"],
    ["15.01.2024", "Магазин біля дому", "-12,50"],
    ["19.01.2024", "Заробітна плата", "2345,67"],
    ["31.01.2024", "Водоканал Київ", "-1234,50"],
]), "cp1251"))
expect("cp1251-suma-uk.csv", "held",
       t3_named(["Магазин біля дому", "Заробітна плата", "Водоканал Київ"]))

write("utf16-tab-de.txt", enc(lines([
    ["Buchungstag", "Empfänger", "Betrag"],
    ["15.01.2024", "Bäckerei Müller", "-12,50"],
    ["19.01.2024", "Gehalt Januar", "2.345,67"],
    ["31.01.2024", "Stadtwerke Köln", "-1.234,50"],
], sep="\t"), "utf-16-le", b"\xff\xfe"))
expect("utf16-tab-de.txt", "working",
       t3_named(["Bäckerei Müller", "Gehalt Januar", "Stadtwerke Köln"]))

write("utf16-comma-en.csv", enc(lines([
    ["Date", "Description", "Amount"],
    ["2024-01-15", "Corner Shop", "-12.50"],
    ["2024-01-19", "Sample Payroll", "2345.67"],
    ["2024-01-31", "City Water", "-1234.50"],
], sep=","), "utf-16-le", b"\xff\xfe"))
expect("utf16-comma-en.csv", "held", T3)

write("bom-concepto-es.csv", enc(lines([
    ["Fecha", "Concepto", "Importe"],
    ["15/01/2024", "Panadería Núñez", "-12,50"],
    ["19/01/2024", "Nómina enero", "2.345,67"],
    ["31/01/2024", "Agua de Córdoba", "-1.234,50"],
]), "utf-8", b"\xef\xbb\xbf"))
expect("bom-concepto-es.csv", "working",
       t3_named(["Panadería Núñez", "Nómina enero", "Agua de Córdoba"]))

write("cp1252-descricao-pt.csv", enc(lines([
    ["Data", "Descrição", "Valor"],
    ["15/01/2024", "Padaria São João", "-12,50"],
    ["19/01/2024", "Salário Janeiro", "2.345,67"],
    ["31/01/2024", "Água e Saneamento", "-1.234,50"],
]), "cp1252"))
expect("cp1252-descricao-pt.csv", "held",
       t3_named(["Padaria São João", "Salário Janeiro", "Água e Saneamento"]))

# --------------------------------------------------------------------------- separators

write("pipe-en.txt", lines([
    ["Date", "Description", "Amount", "Balance"],
    ["01/15/2024", "Corner Shop", "-12.50", "987.50"],
    ["01/19/2024", "Sample Payroll", "2345.67", "3333.17"],
    ["01/31/2024", "City Water", "-1234.50", "2098.67"],
], sep="|"))
expect("pipe-en.txt", "working", T3, T3_BAL)

write("pipe-importo-it.csv", lines([
    ["Data operazione", "Descrizione", "Importo"],
    ["15/01/2024", "Corner Shop", "-12,50"],
    ["19/01/2024", "Sample Payroll", "2.345,67"],
    ["31/01/2024", "City Water", "-1.234,50"],
], sep="|"))
expect("pipe-importo-it.csv", "held", T3)

write("tab-valor-pt.txt", lines([
    ["Data Lançamento", "Histórico", "Valor", "Saldo"],
    ["15/01/2024", "Corner Shop", "-12,50", "987,50"],
    ["19/01/2024", "Sample Payroll", "2.345,67", "3.333,17"],
    ["31/01/2024", "City Water", "-1.234,50", "2.098,67"],
], sep="\t"))
expect("tab-valor-pt.txt", "working", T3, T3_BAL)

write("comma-quoted-decimal-pt.csv", lines([
    ["Data", "Lançamento", "Valor"],
    ["15/01/2024", "Corner Shop", '"-12,50"'],
    ["19/01/2024", "Sample Payroll", '"2.345,67"'],
    ["31/01/2024", "City Water", '"-1.234,50"'],
], sep=","))
expect("comma-quoted-decimal-pt.csv", "held", T3)

# --------------------------------------------------------------------------- account lines and footer totals

write("preamble-totals-en.csv", lines([
    ["Account Number:", "000123456789"],
    ["Statement Period:", "01/01/2024 - 01/31/2024"],
    [],
    ["Date", "Description", "Amount", "Balance"],
    ["01/15/2024", "Corner Shop", "-12.50", "987.50"],
    ["01/19/2024", "Sample Payroll", "2345.67", "3333.17"],
    ["01/31/2024", "City Water", "-1234.50", "2098.67"],
    [],
    ["", "Total Debits", "-1247.00", ""],
    ["", "Total Credits", "2345.67", ""],
], sep=","))
expect("preamble-totals-en.csv", "working", T3, T3_BAL)

write("zeitraum-summe-de.csv", lines([
    ["Kontonummer", "DE89 3704 0044 0532 0130 00"],
    ["Zeitraum", "01.01.2024 - 31.01.2024"],
    [],
    ["Buchungstag", "Verwendungszweck", "Betrag", "Saldo"],
    ["15.01.2024", "Corner Shop", "-12,50", "987,50"],
    ["19.01.2024", "Sample Payroll", "2.345,67", "3.333,17"],
    ["31.01.2024", "City Water", "-1.234,50", "2.098,67"],
    [],
    ["", "Summe Soll", "-1.247,00", ""],
    ["", "Summe Haben", "2.345,67", ""],
]))
expect("zeitraum-summe-de.csv", "held", T3, T3_BAL)

write("periodo-totale-it.csv", lines([
    ["Conto corrente", "IT60X0542811101000000123456"],
    ["Periodo", "01/01/2024 - 31/01/2024"],
    ["Data", "Descrizione", "Importo"],
    ["15/01/2024", "Corner Shop", "-12,50"],
    ["19/01/2024", "Sample Payroll", "2.345,67"],
    ["31/01/2024", "City Water", "-1.234,50"],
    ["", "Totale", "1.098,67"],
]))
expect("periodo-totale-it.csv", "working", T3)

write("periode-total-fr.csv", lines([
    ["Compte", "FR76 3000 6000 0112 3456 7890 189"],
    ["Période", "du 01/01/2024 au 31/01/2024"],
    [],
    ["Date", "Libellé", "Débit", "Crédit"],
    ["15/01/2024", "Corner Shop", "12,50", ""],
    ["19/01/2024", "Sample Payroll", "", "2 345,67"],
    ["31/01/2024", "City Water", "1 234,50", ""],
    ["", "Total des opérations", "1 247,00", "2 345,67"],
]))
expect("periode-total-fr.csv", "held", T3)

write("periodo-total-es.csv", lines([
    ["Número de cuenta", "ES91 2100 0418 4502 0005 1332"],
    ["Periodo", "01/01/2024 - 31/01/2024"],
    [],
    ["Fecha", "Concepto", "Importe", "Saldo"],
    ["15/01/2024", "Corner Shop", "-12,50", "987,50"],
    ["19/01/2024", "Sample Payroll", "2.345,67", "3.333,17"],
    ["31/01/2024", "City Water", "-1.234,50", "2.098,67"],
    ["", "Total", "1.098,67", ""],
]))
expect("periodo-total-es.csv", "working", T3, T3_BAL)

write("period-oborot-ru.csv", lines([
    ["Счёт", "40817810099910004312"],
    ["Период", "01.01.2024 - 31.01.2024"],
    ["Дата", "Описание", "Сумма"],
    ["15.01.2024", "Corner Shop", "-12,50"],
    ["19.01.2024", "Sample Payroll", "2345,67"],
    ["31.01.2024", "City Water", "-1234,50"],
    ["", "Итого", "1098,67"],
]))
expect("period-oborot-ru.csv", "held", T3)

# --------------------------------------------------------------------------- quoted line breaks

write("quoted-breaks-fr.csv", lines([
    ["Date", "Libellé", "Montant"],
    ["15/01/2024", '"Corner Shop\r\nRue de Lyon"', "-12,50"],
    ["19/01/2024", '"Sample Payroll\r\nSalaire janvier"', "2345,67"],
    ["31/01/2024", '"City Water\r\nFacture mensuelle"', "-1234,50"],
]))
expect("quoted-breaks-fr.csv", "working", t3_named(
    ["Corner Shop Rue de Lyon", "Sample Payroll Salaire janvier", "City Water Facture mensuelle"]))

write("quoted-breaks-pl.csv", lines([
    ['"Data operacji"', '"Opis"', '"Kwota"'],
    ['"15.01.2024"', '"Corner Shop\nul. Długa"', '"-12,50"'],
    ['"19.01.2024"', '"Sample Payroll\nPensja styczeń"', '"2345,67"'],
    ['"31.01.2024"', '"City Water\nRachunek miesięczny"', '"-1234,50"'],
]))
expect("quoted-breaks-pl.csv", "held", t3_named(
    ["Corner Shop ul. Długa", "Sample Payroll Pensja styczeń", "City Water Rachunek miesięczny"]))

write("quoted-breaks-en-ca.csv", lines([
    ["Transaction Date", "Description", "Amount"],
    ["2024-01-15", '"Corner Shop\nMain Street"', "-12.50"],
    ["2024-01-19", '"Sample Payroll\nJanuary Salary"', "2345.67"],
    ["2024-01-31", '"City Water\nMonthly Bill"', "-1234.50"],
], sep=","))
expect("quoted-breaks-en-ca.csv", "working", t3_named(
    ["Corner Shop Main Street", "Sample Payroll January Salary", "City Water Monthly Bill"]))

# --------------------------------------------------------------------------- debit and credit columns, currency columns

write("withdrawals-deposits-en-ca.csv", lines([
    ["Date", "Transaction", "Cheque #", "Withdrawals", "Deposits", "Balance"],
    ["2024-01-15", "Corner Shop", "", "12.50", "", "987.50"],
    ["2024-01-19", "Sample Payroll", "", "", "2345.67", "3333.17"],
    ["2024-01-31", "City Water", "", "1234.50", "", "2098.67"],
], sep=","))
expect("withdrawals-deposits-en-ca.csv", "working", T3, T3_BAL)

write("obciazenia-uznania-pl.csv", lines([
    ["Data", "Opis", "Obciążenia", "Uznania", "Saldo"],
    ["15.01.2024", "Corner Shop", "12,50", "", "987,50"],
    ["19.01.2024", "Sample Payroll", "", "2 345,67", "3 333,17"],
    ["31.01.2024", "City Water", "1 234,50", "", "2 098,67"],
]))
expect("obciazenia-uznania-pl.csv", "held", T3, T3_BAL)

write("vytraty-nadkhodzhennya-uk.csv", lines([
    ["Дата", "Опис", "Витрати", "Надходження"],
    ["15.01.2024", "Corner Shop", "12,50", ""],
    ["19.01.2024", "Sample Payroll", "", "2345,67"],
    ["31.01.2024", "City Water", "1234,50", ""],
]))
expect("vytraty-nadkhodzhennya-uk.csv", "working", T3)

write("debito-credito-br-pt.csv", lines([
    ["Data", "Histórico", "Débito (R$)", "Crédito (R$)"],
    ["15/01/2024", "Corner Shop", "12,50", ""],
    ["19/01/2024", "Sample Payroll", "", "2.345,67"],
    ["31/01/2024", "City Water", "1.234,50", ""],
]))
expect("debito-credito-br-pt.csv", "held", T3)

write("amount-currency-en.csv", lines([
    ["Date", "Description", "Amount", "Currency"],
    ["15/01/2024", "Corner Shop", "-12.50", "GBP"],
    ["19/01/2024", "Sample Payroll", "2345.67", "GBP"],
    ["31/01/2024", "City Water", "-1234.50", "GBP"],
], sep=","))
expect("amount-currency-en.csv", "working", T3)

write("betrag-waehrung-de.csv", lines([
    ["Buchungstag", "Beguenstigter/Zahlungspflichtiger", "Betrag", "Währung"],
    ["15.01.2024", "Corner Shop", "-12,50", "EUR"],
    ["19.01.2024", "Sample Payroll", "2.345,67", "EUR"],
    ["31.01.2024", "City Water", "-1.234,50", "EUR"],
]))
expect("betrag-waehrung-de.csv", "held", T3)

write("montant-devise-fr.csv", lines([
    ["Date opération", "Libellé", "Devise", "Montant"],
    ["15/01/2024", "Corner Shop", "EUR", "-12,50"],
    ["19/01/2024", "Sample Payroll", "EUR", "2345,67"],
    ["31/01/2024", "City Water", "EUR", "-1234,50"],
]))
expect("montant-devise-fr.csv", "working", T3)

write("summa-valyuta-ru.csv", lines([
    ["Дата операции", "Валюта", "Сумма", "Описание"],
    ["15.01.2024", "RUB", "-12,50", "Corner Shop"],
    ["19.01.2024", "RUB", "2345,67", "Sample Payroll"],
    ["31.01.2024", "RUB", "-1234,50", "City Water"],
]))
expect("summa-valyuta-ru.csv", "held", T3)

# --------------------------------------------------------------------------- month words with two-digit years

write("dd-mon-yy-en.csv", lines([
    ["Date", "Description", "Amount"],
    ["15-Jan-24", "Corner Shop", "-12.50"],
    ["19-Jan-24", "Sample Payroll", "2345.67"],
    ["31-Jan-24", "City Water", "-1234.50"],
], sep=","))
expect("dd-mon-yy-en.csv", "working", T3)

write("dd-mon-yy-es.csv", lines([
    ["Fecha", "Concepto", "Importe"],
    ["15-ene-24", "Corner Shop", "-12,50"],
    ["19-ene-24", "Sample Payroll", "2345,67"],
    ["31-ene-24", "City Water", "-1234,50"],
]))
expect("dd-mon-yy-es.csv", "held", T3)

write("dd-mon-yy-de.csv", lines([
    ["Datum", "Text", "Betrag"],
    ["15.Jan.24", "Corner Shop", "-12,50"],
    ["19.Jan.24", "Sample Payroll", "2345,67"],
    ["31.Jan.24", "City Water", "-1234,50"],
]))
expect("dd-mon-yy-de.csv", "working", T3)

write("dd-mon-yy-fr.csv", lines([
    ["Date", "Libellé", "Montant"],
    ["15 janv. 24", "Corner Shop", "-12,50"],
    ["19 janv. 24", "Sample Payroll", "2345,67"],
    ["31 janv. 24", "City Water", "-1234,50"],
]))
expect("dd-mon-yy-fr.csv", "held", T3)

write("mon-dd-yy-en.csv", lines([
    ["Date", "Description", "Amount"],
    ["Jan 15 24", "Corner Shop", "-12.50"],
    ["Jan 19 24", "Sample Payroll", "2345.67"],
    ["Jan 31 24", "City Water", "-1234.50"],
], sep=","))
expect("mon-dd-yy-en.csv", "working", T3)

# --------------------------------------------------------------------------- day/month order decided by some rows

# The first rows could be read either way; only a later row says which number is the day.
AMB_ROWS = [("20240203", "-12.50", "Corner Shop"),
            ("20240205", "2345.67", "Sample Payroll"),
            ("20240214", "-1234.50", "City Water")]

write("ambiguous-day-first-en.csv", lines([
    ["Date", "Description", "Amount"],
    ["03/02/2024", "Corner Shop", "-12.50"],
    ["05/02/2024", "Sample Payroll", "2345.67"],
    ["14/02/2024", "City Water", "-1234.50"],
], sep=","))
expect("ambiguous-day-first-en.csv", "working", AMB_ROWS)

write("ambiguous-month-first-en.csv", lines([
    ["Date", "Description", "Amount"],
    ["02/03/2024", "Corner Shop", "-12.50"],
    ["02/05/2024", "Sample Payroll", "2345.67"],
    ["02/14/2024", "City Water", "-1234.50"],
], sep=","))
expect("ambiguous-month-first-en.csv", "held", AMB_ROWS)

write("ambiguous-day-first-dashes-pt.csv", lines([
    ["Data", "Descrição", "Valor"],
    ["03-02-2024", "Corner Shop", "-12,50"],
    ["05-02-2024", "Sample Payroll", "2345,67"],
    ["14-02-2024", "City Water", "-1234,50"],
]))
expect("ambiguous-day-first-dashes-pt.csv", "working", AMB_ROWS)

write("ambiguous-month-first-short-en-ca.csv", lines([
    ["Date", "Description", "Amount"],
    ["2/3/24", "Corner Shop", "-12.50"],
    ["2/5/24", "Sample Payroll", "2345.67"],
    ["2/14/24", "City Water", "-1234.50"],
], sep=","))
expect("ambiguous-month-first-short-en-ca.csv", "held", AMB_ROWS)

write("ambiguous-day-first-short-it.csv", lines([
    ["Data", "Descrizione", "Importo"],
    ["3/2/24", "Corner Shop", "-12,50"],
    ["5/2/24", "Sample Payroll", "2345,67"],
    ["14/2/24", "City Water", "-1234,50"],
]))
expect("ambiguous-day-first-short-it.csv", "working", AMB_ROWS)

# --------------------------------------------------------------------------- value date before the booking date

write("valuta-buchungstag-de.csv", lines([
    ["Valuta", "Buchungstag", "Verwendungszweck", "Betrag"],
    ["16.01.2024", "15.01.2024", "Corner Shop", "-12,50"],
    ["18.01.2024", "19.01.2024", "Sample Payroll", "2.345,67"],
    ["01.02.2024", "31.01.2024", "City Water", "-1.234,50"],
]))
expect("valuta-buchungstag-de.csv", "working", T3)

write("valuta-contabile-it.csv", lines([
    ["Data valuta", "Data contabile", "Descrizione", "Importo"],
    ["16/01/2024", "15/01/2024", "Corner Shop", "-12,50"],
    ["18/01/2024", "19/01/2024", "Sample Payroll", "2.345,67"],
    ["01/02/2024", "31/01/2024", "City Water", "-1.234,50"],
]))
expect("valuta-contabile-it.csv", "held", T3)

write("valor-operacion-es.csv", lines([
    ["F. Valor", "F. Operación", "Concepto", "Importe"],
    ["16/01/2024", "15/01/2024", "Corner Shop", "-12,50"],
    ["18/01/2024", "19/01/2024", "Sample Payroll", "2.345,67"],
    ["01/02/2024", "31/01/2024", "City Water", "-1.234,50"],
]))
expect("valor-operacion-es.csv", "working", T3)

write("valeur-operation-fr.csv", lines([
    ["Date de valeur", "Date d'opération", "Libellé", "Montant"],
    ["16/01/2024", "15/01/2024", "Corner Shop", "-12,50"],
    ["18/01/2024", "19/01/2024", "Sample Payroll", "2345,67"],
    ["01/02/2024", "31/01/2024", "City Water", "-1234,50"],
]))
expect("valeur-operation-fr.csv", "held", T3)

write("waluty-ksiegowania-pl.csv", lines([
    ["Data waluty", "Data księgowania", "Opis", "Kwota"],
    ["16.01.2024", "15.01.2024", "Corner Shop", "-12,50"],
    ["18.01.2024", "19.01.2024", "Sample Payroll", "2345,67"],
    ["01.02.2024", "31.01.2024", "City Water", "-1234,50"],
]))
expect("waluty-ksiegowania-pl.csv", "working", T3)

# --------------------------------------------------------------------------- newest first, balances; blank lines

write("newest-first-balance-en.csv", lines([
    ["Date", "Description", "Amount", "Balance"],
    ["01/31/2024", "City Water", "-1234.50", "2098.67"],
    ["01/19/2024", "Sample Payroll", "2345.67", "3333.17"],
    ["01/15/2024", "Corner Shop", "-12.50", "987.50"],
], sep=","))
expect("newest-first-balance-en.csv", "working", T3, T3_BAL)

write("newest-first-saldo-de.csv", lines([
    ["Buchungstag", "Verwendungszweck", "Betrag", "Kontostand"],
    ["31.01.2024", "City Water", "-1.234,50", "2.098,67"],
    ["19.01.2024", "Sample Payroll", "2.345,67", "3.333,17"],
    ["15.01.2024", "Corner Shop", "-12,50", "987,50"],
]))
expect("newest-first-saldo-de.csv", "held", T3, T3_BAL)

write("newest-first-saldo-pt.csv", lines([
    ["Data", "Descrição", "Valor", "Saldo"],
    ["31/01/2024", "City Water", "-1.234,50", "2.098,67"],
    ["19/01/2024", "Sample Payroll", "2.345,67", "3.333,17"],
    ["15/01/2024", "Corner Shop", "-12,50", "987,50"],
]))
expect("newest-first-saldo-pt.csv", "working", T3, T3_BAL)

write("blank-lines-en.csv", lines([
    ["Date", "Description", "Amount"],
    [],
    ["2024-01-15", "Corner Shop", "-12.50"],
    [],
    ["2024-01-19", "Sample Payroll", "2345.67"],
    [],
    ["2024-01-31", "City Water", "-1234.50"],
    [],
], sep=","))
expect("blank-lines-en.csv", "working", T3)

write("blank-lines-ru.csv", lines([
    ["Дата", "Описание", "Сумма", "Остаток"],
    ["15.01.2024", "Corner Shop", "-12,50", "987,50"],
    [";;;"],
    ["19.01.2024", "Sample Payroll", "2345,67", "3333,17"],
    [";;;"],
    ["31.01.2024", "City Water", "-1234,50", "2098,67"],
]))
expect("blank-lines-ru.csv", "held", T3, T3_BAL)

# --------------------------------------------------------------------------- workbooks

D = [datetime.datetime(2024, 1, 15), datetime.datetime(2024, 1, 19), datetime.datetime(2024, 1, 31)]


def titled_xlsx(name, sheet, title_lines, header, rows, formats):
    """A workbook as bank portals save it: a title and account lines above the header, real
    date and number cells with their formats."""
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = sheet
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
    save_xlsx(wb, name)


titled_xlsx("portal-title-uk.xlsx", "Виписка",
            [["Виписка по рахунку UA213223130000026007233566001"], ["Період: 01.01.2024 - 31.01.2024"], []],
            ["Дата операції", "Опис операції", "Сума", "Залишок"],
            [(D[0], "Corner Shop", -12.5, 987.5), (D[1], "Sample Payroll", 2345.67, 3333.17),
             (D[2], "City Water", -1234.5, 2098.67)],
            {0: "dd.mm.yyyy", 2: "#,##0.00", 3: "#,##0.00"})
expect("portal-title-uk.xlsx", "working", T3, T3_BAL)

titled_xlsx("portal-title-pt.xlsx", "Extrato",
            [["Extrato de conta"], ["Conta", "0001234-5"], []],
            ["Data", "Descrição", "Débito", "Crédito", "Saldo"],
            [(D[0], "Corner Shop", 12.5, None, 987.5), (D[1], "Sample Payroll", None, 2345.67, 3333.17),
             (D[2], "City Water", 1234.5, None, 2098.67)],
            {0: "dd/mm/yyyy", 2: "#,##0.00", 3: "#,##0.00", 4: "#,##0.00"})
expect("portal-title-pt.xlsx", "held", T3, T3_BAL)

titled_xlsx("red-negatives-en-ca.xlsx", "Transactions",
            [],
            ["Transaction Date", "Description", "Amount"],
            [(D[0], "Corner Shop", -12.5), (D[1], "Sample Payroll", 2345.67), (D[2], "City Water", -1234.5)],
            {0: "yyyy-mm-dd", 2: "#,##0.00;[Red]\\-#,##0.00"})
expect("red-negatives-en-ca.xlsx", "working", T3)

titled_xlsx("parenthesised-en.xlsx", "Sheet1",
            [["Account Activity"], []],
            ["Date", "Description", "Amount"],
            [(D[0], "Corner Shop", -12.5), (D[1], "Sample Payroll", 2345.67), (D[2], "City Water", -1234.5)],
            {0: "mm/dd/yyyy", 2: "#,##0.00_);\\(#,##0.00\\)"})
expect("parenthesised-en.xlsx", "held", T3)

titled_xlsx("kontoauszug-de.xlsx", "Kontoauszug",
            [["Kontoauszug"], ["IBAN", "DE89 3704 0044 0532 0130 00"], []],
            ["Buchungstag", "Valuta", "Buchungstext", "Soll", "Haben"],
            [(D[0], D[0], "Corner Shop", 12.5, None), (D[1], D[1], "Sample Payroll", None, 2345.67),
             (D[2], D[2], "City Water", 1234.5, None)],
            {0: "dd.mm.yyyy", 1: "dd.mm.yyyy", 3: "#,##0.00", 4: "#,##0.00"})
expect("kontoauszug-de.xlsx", "working", T3)

titled_xlsx("movimientos-es.xlsx", "Movimientos",
            [["Movimientos de la cuenta"], []],
            ["Fecha", "Concepto", "Importe", "Saldo"],
            [(D[0], "Corner Shop", -12.5, 987.5), (D[1], "Sample Payroll", 2345.67, 3333.17),
             (D[2], "City Water", -1234.5, 2098.67)],
            {0: "dd/mm/yyyy", 2: "#,##0.00 \"€\"", 3: "#,##0.00 \"€\""})
expect("movimientos-es.xlsx", "held", T3, T3_BAL)


def excel_serial(d):
    return (d - datetime.datetime(1899, 12, 30)).days


def statement_xls(name, sheet, title_lines, header, rows, date_format=14, money_format=4):
    """A BIFF8 workbook as spreadsheet programs save one: its texts in the shared string
    table, a date format on the date cells and a number format on the amounts. rows hold
    datetimes, texts, numbers and None for empty cells."""
    strings = []

    def sst(text):
        if text not in strings:
            strings.append(text)
        return strings.index(text)

    general, date, money = 15, 16, 17
    cells = bytearray()
    r = 0
    width = max(len(header), max(len(x) for x in rows))
    for t in title_lines + [header]:
        cells += row_record(r, 0, len(t))
        for c, text in enumerate(t):
            cells += labelsst(r, c, general, sst(text))
        r += 1
    for row in rows:
        cells += row_record(r, 0, len(row))
        for c, v in enumerate(row):
            if v is None:
                continue
            if isinstance(v, datetime.datetime):
                cells += number(r, c, date, float(excel_serial(v)))
            elif isinstance(v, str):
                cells += labelsst(r, c, general, sst(v))
            else:
                cells += number(r, c, money, float(v))
        r += 1
    glob = globals_records(cell_formats=[0, date_format, money_format]) + sst_records(strings)
    body = bof(0x0010) + dimensions(r, width) + bytes(cells) + window2() + eof()
    write(name, compound([("Workbook", workbook(glob, [(sheet, body)]))]))


statement_xls("sst-dates-en.xls", "Statement", [],
              ["Date", "Description", "Amount"],
              [(D[0], "Corner Shop", -12.5), (D[1], "Sample Payroll", 2345.67), (D[2], "City Water", -1234.5)])
expect("sst-dates-en.xls", "working", T3)

statement_xls("sst-soll-haben-de.xls", "Umsätze", [["Umsatzanzeige"], ["Konto", "1234567890"]],
              ["Buchungstag", "Verwendungszweck", "Soll", "Haben", "Saldo"],
              [(D[0], "Corner Shop", 12.5, None, 987.5), (D[1], "Sample Payroll", None, 2345.67, 3333.17),
               (D[2], "City Water", 1234.5, None, 2098.67)])
expect("sst-soll-haben-de.xls", "held", T3, T3_BAL)

statement_xls("sst-importo-it.xls", "Movimenti", [["Lista movimenti"]],
              ["Data contabile", "Data valuta", "Descrizione", "Importo"],
              [(D[0], D[0], "Corner Shop", -12.5), (D[1], D[1], "Sample Payroll", 2345.67),
               (D[2], D[2], "City Water", -1234.5)])
expect("sst-importo-it.xls", "working", T3)

statement_xls("sst-text-dates-ru.xls", "Выписка", [],
              ["Дата", "Описание", "Сумма"],
              [("15.01.2024", "Corner Shop", "-12,50"), ("19.01.2024", "Sample Payroll", "2345,67"),
               ("31.01.2024", "City Water", "-1234,50")])
expect("sst-text-dates-ru.xls", "held", T3)

# --------------------------------------------------------------------------- QIF


def qif(header, records):
    out = [header]
    for rec in records:
        out += rec + ["^"]
    return "\r\n".join(out) + "\r\n"


write("us-dates.qif", qif("!Type:Bank", [
    ["D01/15/2024", "T-12.50", "PCorner Shop"],
    ["D01/19/2024", "T2,345.67", "PSample Payroll"],
    ["D01/31/2024", "T-1,234.50", "PCity Water"]]))
expect("us-dates.qif", "working", T3)

write("day-first.qif", qif("!Type:Bank", [
    ["D03/02/2024", "T-12.50", "PCorner Shop"],
    ["D05/02/2024", "T2345.67", "PSample Payroll"],
    ["D14/02/2024", "T-1234.50", "PCity Water"]]))
expect("day-first.qif", "held", AMB_ROWS)

write("quicken-apostrophe.qif", qif("!Type:Bank", [
    ["D1/15'24", "U-12.50", "T-12.50", "PCorner Shop"],
    ["D1/19'24", "U2,345.67", "T2,345.67", "PSample Payroll"],
    ["D1/31'24", "U-1,234.50", "T-1,234.50", "PCity Water"]]))
expect("quicken-apostrophe.qif", "working", T3)

write("dotted-card.qif", qif("!Type:CCard", [
    ["D15.01.2024", "T-12,50", "PCorner Shop"],
    ["D19.01.2024", "T2.345,67", "PSample Payroll"],
    ["D31.01.2024", "T-1.234,50", "PCity Water"]]))
expect("dotted-card.qif", "held", T3, kind="2")

write("spaced-short-year.qif", qif("!Type:Bank", [
    ["D 1/15/24", "T-12.50", "PCorner Shop", "MCard purchase"],
    ["D 1/19/24", "T2345.67", "PSample Payroll", "MJanuary"],
    ["D 1/31/24", "T-1234.50", "PCity Water", "MDirect debit"]]))
expect("spaced-short-year.qif", "working", T3)

# --------------------------------------------------------------------------- OFX and QFX


def ofx_sgml(body, charset="1252", newline="\r\n"):
    head = ["OFXHEADER:100", "DATA:OFXSGML", "VERSION:102", "SECURITY:NONE", "ENCODING:USASCII",
            "CHARSET:" + charset, "COMPRESSION:NONE", "OLDFILEUID:NONE", "NEWFILEUID:NONE", ""]
    return newline.join(head) + newline + newline.join(body) + newline


SIGNON = ["<OFX>", "<SIGNONMSGSRSV1>", "<SONRS>", "<STATUS>", "<CODE>0", "<SEVERITY>INFO", "</STATUS>",
          "<DTSERVER>20240201120000", "<LANGUAGE>ENG", "</SONRS>", "</SIGNONMSGSRSV1>"]


def bank_body(trns, dates, bal_date, close=False, fi=None, card=False):
    """Statement records; close: every element closed as OFX 2 writes them."""
    def el(tag, value):
        return "<%s>%s</%s>" % (tag, value, tag) if close else "<%s>%s" % (tag, value)
    out = list(SIGNON) if not close else [
        "<OFX>", "<SIGNONMSGSRSV1>", "<SONRS>", "<STATUS>", el("CODE", "0"), el("SEVERITY", "INFO"),
        "</STATUS>", el("DTSERVER", "20240201120000"), el("LANGUAGE", "ENG")]
    if close:
        out += ["</SONRS>", "</SIGNONMSGSRSV1>"]
    if fi:
        i = out.index("</SONRS>")
        out[i:i] = ["<FI>", el("ORG", fi[0]), el("FID", fi[1]), "</FI>", el("INTU.BID", fi[1])]
    if card:
        out += ["<CREDITCARDMSGSRSV1>", "<CCSTMTTRNRS>", el("TRNUID", "1"), "<STATUS>", el("CODE", "0"),
                el("SEVERITY", "INFO"), "</STATUS>", "<CCSTMTRS>", el("CURDEF", "USD"), "<CCACCTFROM>",
                el("ACCTID", "4111111111111111"), "</CCACCTFROM>"]
    else:
        out += ["<BANKMSGSRSV1>", "<STMTTRNRS>", el("TRNUID", "1"), "<STATUS>", el("CODE", "0"),
                el("SEVERITY", "INFO"), "</STATUS>", "<STMTRS>", el("CURDEF", "USD"), "<BANKACCTFROM>",
                el("BANKID", "123456789"), el("ACCTID", "000123456789"), el("ACCTTYPE", "CHECKING"),
                "</BANKACCTFROM>"]
    out += ["<BANKTRANLIST>", el("DTSTART", dates[0]), el("DTEND", dates[-1])]
    for n, ((_, amount, name), d) in enumerate(zip(trns, dates)):
        kind = "DEBIT" if amount.startswith("-") else "CREDIT"
        out += ["<STMTTRN>", el("TRNTYPE", kind), el("DTPOSTED", d), el("TRNAMT", amount),
                el("FITID", "2024%04d" % (n + 1)), el("NAME", name), "</STMTTRN>"]
    out += ["</BANKTRANLIST>", "<LEDGERBAL>", el("BALAMT", T3_BAL), el("DTASOF", bal_date), "</LEDGERBAL>"]
    if card:
        out += ["</CCSTMTRS>", "</CCSTMTTRNRS>", "</CREDITCARDMSGSRSV1>", "</OFX>"]
    else:
        out += ["</STMTRS>", "</STMTTRNRS>", "</BANKMSGSRSV1>", "</OFX>"]
    return out


write("sgml-timezone.ofx", ofx_sgml(bank_body(
    T3, ["20240115120000[-5:EST]", "20240119120000[-5:EST]", "20240131120000[-5:EST]"],
    "20240131120000[-5:EST]")))
expect("sgml-timezone.ofx", "working", T3, T3_BAL)

xml_head = ('<?xml version="1.0" encoding="UTF-8" standalone="no"?>\r\n'
            '<?OFX OFXHEADER="200" VERSION="220" SECURITY="NONE" OLDFILEUID="NONE" NEWFILEUID="NONE"?>\r\n')
write("xml-closed.ofx", xml_head + "\r\n".join(bank_body(
    T3, ["20240115000000.000", "20240119000000.000", "20240131000000.000"], "20240131000000.000",
    close=True)) + "\r\n")
expect("xml-closed.ofx", "held", T3, T3_BAL)

write("intu-bid-card.qfx", ofx_sgml(bank_body(
    [(d, a, n) for d, a, n in T3], ["20240115", "20240119", "20240131"], "20240131",
    fi=("Sample Card Bank", "12345"), card=True)))
expect("intu-bid-card.qfx", "working", T3, T3_BAL, kind="2")

write("date-only-accents.ofx", enc(ofx_sgml(bank_body(
    t3_named(["Café Rivière", "Salaire Société", "Eau Montréal"]), ["20240115", "20240119", "20240131"],
    "20240131")), "cp1252"))
expect("date-only-accents.ofx", "held",
       t3_named(["Café Rivière", "Salaire Société", "Eau Montréal"]), T3_BAL)

# The records of one line, as some bank servers send them after the header.
write("one-line-sgml.qfx", ofx_sgml([]) + "".join(bank_body(
    T3, ["20240115000000", "20240119000000", "20240131000000"], "20240131000000",
    fi=("Sample Bank", "54321"))))
expect("one-line-sgml.qfx", "working", T3, T3_BAL)

write("xml-closed-card.qfx", xml_head + "\r\n".join(bank_body(
    T3, ["20240115", "20240119", "20240131"], "20240131", close=True, fi=("Sample Card Bank", "777"),
    card=True)) + "\r\n")
expect("xml-closed-card.qfx", "held", T3, T3_BAL, kind="2")

# =========================================================================== second round
# Made, and split into halves, before the readers were run on them.

# --------------------------------------------------------------------------- no header line

write("headerless-debit-credit-en-ca.csv", lines([
    ["01/15/2024", "Corner Shop", "12.50", "", "987.50"],
    ["01/19/2024", "Sample Payroll", "", "2345.67", "3333.17"],
    ["01/31/2024", "City Water", "1234.50", "", "2098.67"],
], sep=","))
expect("headerless-debit-credit-en-ca.csv", "working", T3, T3_BAL)

write("headerless-signed-en.csv", lines([
    ['"01/15/2024"', '"-12.50"', '"*"', '""', '"Corner Shop"'],
    ['"01/19/2024"', '"2345.67"', '"*"', '""', '"Sample Payroll"'],
    ['"01/31/2024"', '"-1234.50"', '"*"', '""', '"City Water"'],
], sep=","))
expect("headerless-signed-en.csv", "held", T3)

write("headerless-de.csv", lines([
    ["15.01.2024", "Corner Shop", "-12,50", "987,50"],
    ["19.01.2024", "Sample Payroll", "2.345,67", "3.333,17"],
    ["31.01.2024", "City Water", "-1.234,50", "2.098,67"],
]))
expect("headerless-de.csv", "working", T3, T3_BAL)

write("headerless-tab-ru.txt", lines([
    ["15.01.2024", "Corner Shop", "-12,50"],
    ["19.01.2024", "Sample Payroll", "2345,67"],
    ["31.01.2024", "City Water", "-1234,50"],
], sep="\t"))
expect("headerless-tab-ru.txt", "held", T3)

# --------------------------------------------------------------------------- unsigned amounts: the balance gives the sign
# The opening balance the file states gives the first row's.

write("balance-signs-en.csv", lines([
    ["Date", "Description", "Amount", "Balance"],
    ["", "Opening Balance", "", "1000.00"],
    ["15/01/2024", "Corner Shop", "12.50", "987.50"],
    ["19/01/2024", "Sample Payroll", "2345.67", "3333.17"],
    ["31/01/2024", "City Water", "1234.50", "2098.67"],
], sep=","))
expect("balance-signs-en.csv", "working", T3, T3_BAL)

write("balance-signs-fr.csv", lines([
    ["Date", "Libellé", "Montant", "Solde"],
    ["01/01/2024", "Solde initial", "", "1 000,00"],
    ["15/01/2024", "Corner Shop", "12,50", "987,50"],
    ["19/01/2024", "Sample Payroll", "2 345,67", "3 333,17"],
    ["31/01/2024", "City Water", "1 234,50", "2 098,67"],
]))
expect("balance-signs-fr.csv", "held", T3, T3_BAL)

write("balance-signs-pl.csv", lines([
    ["Data", "Opis", "Kwota", "Saldo"],
    ["", "Saldo początkowe", "", "1000,00"],
    ["15.01.2024", "Corner Shop", "12,50", "987,50"],
    ["19.01.2024", "Sample Payroll", "2345,67", "3333,17"],
    ["31.01.2024", "City Water", "1234,50", "2098,67"],
]))
expect("balance-signs-pl.csv", "working", T3, T3_BAL)

write("balance-signs-newest-first-it.csv", lines([
    ["Data", "Descrizione", "Importo", "Saldo"],
    ["31/01/2024", "City Water", "1.234,50", "2.098,67"],
    ["19/01/2024", "Sample Payroll", "2.345,67", "3.333,17"],
    ["15/01/2024", "Corner Shop", "12,50", "987,50"],
    ["", "Saldo iniziale", "", "1.000,00"],
]))
expect("balance-signs-newest-first-it.csv", "held", T3, T3_BAL)

# --------------------------------------------------------------------------- kinds written out as words

write("kind-words-fr.csv", lines([
    ["Date", "Libellé", "Type", "Montant"],
    ["15/01/2024", "Corner Shop", "Débit", "12,50"],
    ["19/01/2024", "Sample Payroll", "Crédit", "2345,67"],
    ["31/01/2024", "City Water", "Débit", "1234,50"],
]))
expect("kind-words-fr.csv", "working", T3)

write("kind-words-ru.csv", lines([
    ["Дата", "Описание", "Тип операции", "Сумма"],
    ["15.01.2024", "Corner Shop", "Списание", "12,50"],
    ["19.01.2024", "Sample Payroll", "Зачисление", "2345,67"],
    ["31.01.2024", "City Water", "Списание", "1234,50"],
]))
expect("kind-words-ru.csv", "held", T3)

write("kind-words-en.csv", lines([
    ["Date", "Description", "Transaction Type", "Amount"],
    ["2024-01-15", "Corner Shop", "Debit", "12.50"],
    ["2024-01-19", "Sample Payroll", "Credit", "2345.67"],
    ["2024-01-31", "City Water", "Debit", "1234.50"],
], sep=","))
expect("kind-words-en.csv", "working", T3)

write("kind-words-pl.csv", lines([
    ["Data", "Opis", "Typ transakcji", "Kwota"],
    ["15.01.2024", "Corner Shop", "Obciążenie", "12,50"],
    ["19.01.2024", "Sample Payroll", "Uznanie", "2345,67"],
    ["31.01.2024", "City Water", "Obciążenie", "1234,50"],
]))
expect("kind-words-pl.csv", "held", T3)

# --------------------------------------------------------------------------- signs after, around and before

write("cr-suffix-card-en.csv", lines([
    ["Date", "Description", "Amount"],
    ["15/01/2024", "Corner Shop", "12.50"],
    ["19/01/2024", "Sample Refund", '"2,345.67CR"'],
    ["31/01/2024", "City Water", '"1,234.50"'],
], sep=","))
expect("cr-suffix-card-en.csv", "working", t3_named(["Corner Shop", "Sample Refund", "City Water"]))

write("trailing-minus-en.csv", lines([
    ["Date", "Description", "Amount"],
    ["01/15/2024", "Corner Shop", "12.50-"],
    ["01/19/2024", "Sample Payroll", '"2,345.67"'],
    ["01/31/2024", "City Water", '"1,234.50-"'],
], sep=","))
expect("trailing-minus-en.csv", "held", T3)

write("parentheses-comma-pt.csv", lines([
    ["Data", "Descrição", "Valor"],
    ["15/01/2024", "Corner Shop", "(12,50)"],
    ["19/01/2024", "Sample Payroll", "2.345,67"],
    ["31/01/2024", "City Water", "(1.234,50)"],
]))
expect("parentheses-comma-pt.csv", "working", T3)

write("unicode-minus-uk.csv", lines([
    ["Дата", "Опис", "Сума"],
    ["15.01.2024", "Corner Shop", "\u221212,50"],
    ["19.01.2024", "Sample Payroll", "2\u00a0345,67"],
    ["31.01.2024", "City Water", "\u22121\u00a0234,50"],
]))
expect("unicode-minus-uk.csv", "held", T3)

write("currency-prefix-de.csv", lines([
    ["Datum", "Text", "Betrag"],
    ["15.01.2024", "Corner Shop", "EUR -12,50"],
    ["19.01.2024", "Sample Payroll", "EUR 2.345,67"],
    ["31.01.2024", "City Water", "EUR -1.234,50"],
]))
expect("currency-prefix-de.csv", "working", T3)

write("minus-after-currency-es.csv", lines([
    ["Fecha", "Concepto", "Importe"],
    ["15/01/2024", "Corner Shop", "-12,50 EUR"],
    ["19/01/2024", "Sample Payroll", "+2.345,67 EUR"],
    ["31/01/2024", "City Water", "-1.234,50 EUR"],
]))
expect("minus-after-currency-es.csv", "held", T3)

# --------------------------------------------------------------------------- dates without their year, month words of two-digit years

write("no-year-period-en.csv", lines([
    ["Statement period", "01/01/2024 to 01/31/2024"],
    [],
    ["Date", "Description", "Amount"],
    ["01/15", "Corner Shop", "-12.50"],
    ["01/19", "Sample Payroll", "2345.67"],
    ["01/31", "City Water", "-1234.50"],
], sep=","))
expect("no-year-period-en.csv", "working", T3)

write("no-year-period-de.csv", lines([
    ["Zeitraum", "01.01.2024 - 31.01.2024"],
    [],
    ["Datum", "Text", "Betrag"],
    ["15.01.", "Corner Shop", "-12,50"],
    ["19.01.", "Sample Payroll", "2.345,67"],
    ["31.01.", "City Water", "-1.234,50"],
]))
expect("no-year-period-de.csv", "held", T3)

write("dd-mon-yy-it.csv", lines([
    ["Data", "Descrizione", "Importo"],
    ["15-gen-24", "Corner Shop", "-12,50"],
    ["19-gen-24", "Sample Payroll", "2345,67"],
    ["31-gen-24", "City Water", "-1234,50"],
]))
expect("dd-mon-yy-it.csv", "working", T3)

write("dd-mon-yy-pl.csv", lines([
    ["Data", "Opis", "Kwota"],
    ["15 sty 24", "Corner Shop", "-12,50"],
    ["19 sty 24", "Sample Payroll", "2345,67"],
    ["31 sty 24", "City Water", "-1234,50"],
]))
expect("dd-mon-yy-pl.csv", "held", T3)

write("dd-mon-yy-ru.csv", lines([
    ["Дата", "Описание", "Сумма"],
    ["15 янв. 24", "Corner Shop", "-12,50"],
    ["19 янв. 24", "Sample Payroll", "2345,67"],
    ["31 янв. 24", "City Water", "-1234,50"],
]))
expect("dd-mon-yy-ru.csv", "working", T3)

write("dd-mon-yy-pt.csv", lines([
    ["Data", "Descrição", "Valor"],
    ["15/jan/24", "Corner Shop", "-12,50"],
    ["19/jan/24", "Sample Payroll", "2345,67"],
    ["31/jan/24", "City Water", "-1234,50"],
]))
expect("dd-mon-yy-pt.csv", "held", T3)

# --------------------------------------------------------------------------- day/month order of two-digit years

write("ambiguous-short-dotted-de.csv", lines([
    ["Datum", "Text", "Betrag"],
    ["03.02.24", "Corner Shop", "-12,50"],
    ["05.02.24", "Sample Payroll", "2345,67"],
    ["14.02.24", "City Water", "-1234,50"],
]))
expect("ambiguous-short-dotted-de.csv", "working", AMB_ROWS)

write("ambiguous-value-date-decides-fr.csv", lines([
    ["Date", "Date de valeur", "Libellé", "Montant"],
    ["03/02/2024", "04/02/2024", "Corner Shop", "-12,50"],
    ["05/02/2024", "06/02/2024", "Sample Payroll", "2345,67"],
    ["12/02/2024", "13/02/2024", "City Water", "-1234,50"],
]))
expect("ambiguous-value-date-decides-fr.csv", "held", [
    ("20240203", "-12.50", "Corner Shop"), ("20240205", "2345.67", "Sample Payroll"),
    ("20240212", "-1234.50", "City Water")])

# --------------------------------------------------------------------------- workbooks of the second round

titled_xlsx("margin-column-pl.xlsx", "Historia",
            [[None, "Historia rachunku"], [None, "Rachunek", "PL61 1090 1014 0000 0712 1981 2874"], []],
            [None, "Data operacji", "Opis operacji", "Kwota", "Saldo po operacji"],
            [(None, D[0], "Corner Shop", -12.5, 987.5), (None, D[1], "Sample Payroll", 2345.67, 3333.17),
             (None, D[2], "City Water", -1234.5, 2098.67)],
            {1: "yyyy-mm-dd", 3: "#,##0.00", 4: "#,##0.00"})
expect("margin-column-pl.xlsx", "working", T3, T3_BAL)

titled_xlsx("text-minus-uk.xlsx", "Виписка", [],
            ["Дата", "Опис", "Сума"],
            [("15.01.2024", "Corner Shop", "\u221212,50"), ("19.01.2024", "Sample Payroll", "2 345,67"),
             ("31.01.2024", "City Water", "\u22121 234,50")], {})
expect("text-minus-uk.xlsx", "held", T3)

titled_xlsx("datetime-cells-en.xlsx", "Activity", [],
            ["Posted", "Payee", "Amount"],
            [(datetime.datetime(2024, 1, 15, 10, 12), "Corner Shop", -12.5),
             (datetime.datetime(2024, 1, 19, 9, 0), "Sample Payroll", 2345.67),
             (datetime.datetime(2024, 1, 31, 18, 40), "City Water", -1234.5)],
            {0: "m/d/yyyy h:mm"})
expect("datetime-cells-en.xlsx", "working", T3)

statement_xls("sst-debit-credit-fr.xls", "Relevé", [["Relevé de compte"]],
              ["Date", "Libellé", "Débit", "Crédit", "Solde"],
              [(D[0], "Corner Shop", 12.5, None, 987.5), (D[1], "Sample Payroll", None, 2345.67, 3333.17),
               (D[2], "City Water", 1234.5, None, 2098.67)])
expect("sst-debit-credit-fr.xls", "held", T3, T3_BAL)

# --------------------------------------------------------------------------- QIF and OFX of the second round

write("account-block.qif", "!Account\r\nNChecking\r\nTBank\r\n^\r\n" + qif("!Type:Bank", [
    ["D01/15/2024", "T-12.50", "PCorner Shop"],
    ["D01/19/2024", "T2,345.67", "PSample Payroll"],
    ["D01/31/2024", "T-1,234.50", "PCity Water"]]))
expect("account-block.qif", "working", T3)

write("lf-lines-dashed.qif", qif("!Type:Bank", [
    ["D2024-01-15", "T-12.50", "PCorner Shop"],
    ["D2024-01-19", "T2345.67", "PSample Payroll"],
    ["D2024-01-31", "T-1234.50", "PCity Water"]]).replace("\r\n", "\n"))
expect("lf-lines-dashed.qif", "held", T3)

write("lf-header-sgml.ofx", ofx_sgml(bank_body(
    T3, ["20240115", "20240119", "20240131"], "20240131"), newline="\n"))
expect("lf-header-sgml.ofx", "working", T3, T3_BAL)

write("comma-decimals-sgml.ofx", ofx_sgml(
    [x.replace("<TRNAMT>-12.50", "<TRNAMT>-12,50").replace("<TRNAMT>2345.67", "<TRNAMT>2345,67")
      .replace("<TRNAMT>-1234.50", "<TRNAMT>-1234,50").replace("<BALAMT>2098.67", "<BALAMT>2098,67")
     for x in bank_body(T3, ["20240115", "20240119", "20240131"], "20240131")]))
expect("comma-decimals-sgml.ofx", "held", T3, T3_BAL)

with open(os.path.join(HERE, "expected.json"), "w", encoding="utf-8") as f:
    json.dump(EXPECTED, f, ensure_ascii=False, indent=1, sort_keys=True)
    f.write("\n")
