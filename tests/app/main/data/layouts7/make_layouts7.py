#!/usr/bin/python3
"""Makes the statement exports of banklayouts7_test.cpp: synthetic names and numbers in the
shapes banks of the program's ten languages (en, en-CA, de, es, fr, it, pl, pt, ru, uk) write
them, in classes none of the six earlier fixture folders showed:

- delimited text whose first line names its separator for a spreadsheet program ("sep=;");
- fields written as text formulas so that a spreadsheet keeps them as typed (="15.01.2024");
- dates followed by the time of the booking ("15.01.2024 14:32", "01/15/2024 10:22 AM");
- a printed report saved as delimited text: its header repeated on every page, with page
  lines between the pages;
- amounts followed by a debit or credit mark of their own ("12.50 DR", "2.345,67 H");
- workbooks whose sheet opens with merged title cells, account, period and opening-balance
  rows and ends in totals and a closing-balance row;
- workbooks whose dates are plain numbers: Excel day serials left in the General format, or
  yyyymmdd numbers;
- workbooks whose header takes two rows: a merged group title over the debit and credit
  columns, the other titles merged down over both rows.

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
lines = fixturefiles.quoted_lines

EXPECTED = {}


def expect(name, half, rows, balance="", kind="1"):
    EXPECTED[name] = {"rows": [list(r) for r in rows], "balance": balance, "kind": kind, "half": half}


# The three transactions most files carry, with the balance after each from 1000.00.
T3 = [("20240115", "-12.50", "Corner Shop"),
      ("20240119", "2345.67", "Sample Payroll"),
      ("20240131", "-1234.50", "City Water")]
T3_BAL = "2098.67"
NAMES = ["Corner Shop", "Sample Payroll", "City Water"]

DOTS = ["15.01.2024", "19.01.2024", "31.01.2024"]
SLASHES = ["15/01/2024", "19/01/2024", "31/01/2024"]
MONTH_FIRST = ["01/15/2024", "01/19/2024", "01/31/2024"]
ISO = ["2024-01-15", "2024-01-19", "2024-01-31"]
COMMA = ["-12,50", "2.345,67", "-1.234,50"]
SPACE_COMMA = ["-12,50", "2 345,67", "-1 234,50"]
POINT = ["-12.50", "2345.67", "-1234.50"]

D = [datetime.datetime(2024, 1, 15), datetime.datetime(2024, 1, 19), datetime.datetime(2024, 1, 31)]
AMOUNTS = [-12.5, 2345.67, -1234.5]


def rows3(dates, amounts, names=NAMES):
    return [[d, n, a] for d, n, a in zip(dates, names, amounts)]


def main():
    # --------------------------------------------------------------------------- separator line

    write("sep-line-de.csv", "sep=;\r\n" + lines(
        [["Buchungstag", "Verwendungszweck", "Betrag"]] + rows3(DOTS, COMMA)))
    expect("sep-line-de.csv", "working", T3)

    write("sep-line-en.csv", "sep=,\r\n" + lines(
        [["Date", "Description", "Amount"]] + rows3(MONTH_FIRST, POINT), sep=","))
    expect("sep-line-en.csv", "held", T3)

    write("sep-line-fr.csv", "\ufeffsep=;\r\n" + lines(
        [["Date", "Libellé", "Montant"]] + rows3(SLASHES, SPACE_COMMA)))
    expect("sep-line-fr.csv", "working", T3)

    write("sep-line-pl.csv", '"sep=;"\r\n' + lines(
        [["Data operacji", "Opis operacji", "Kwota"]] + rows3(ISO, SPACE_COMMA)))
    expect("sep-line-pl.csv", "held", T3)

    write("sep-line-tab-it.txt", "sep=\t\r\n" + lines(
        [["Data", "Descrizione", "Importo"]] + rows3(SLASHES, COMMA), sep="\t"))
    expect("sep-line-tab-it.txt", "working", T3)

    write("sep-line-es.csv", "SEP=;\r\n" + lines(
        [["Fecha", "Concepto", "Importe"]] + rows3(SLASHES, COMMA)))
    expect("sep-line-es.csv", "held", T3)

    # --------------------------------------------------------------------------- text formulas


    def formula(v):
        return '="%s"' % v


    write("text-formulas-en.csv", lines(
        [["Account Number", "Date", "Description", "Amount"]]
        + [[formula("000123456789"), formula(d), n, a] for d, n, a in zip(MONTH_FIRST, NAMES, POINT)], sep=","))
    expect("text-formulas-en.csv", "working", T3)

    write("text-formulas-de.csv", lines(
        [["Konto", "Buchungstag", "Verwendungszweck", "Betrag"]]
        + [[formula("0532013000"), formula(d), n, a] for d, n, a in zip(DOTS, NAMES, COMMA)]))
    expect("text-formulas-de.csv", "held", T3)

    write("text-formulas-es.csv", lines(
        [["Fecha", "Concepto", "Importe", "Referencia"]]
        + [[formula(d), n, formula(a), formula("00%d" % (4711 + i))]
           for i, (d, n, a) in enumerate(zip(SLASHES, NAMES, COMMA))]))
    expect("text-formulas-es.csv", "working", T3)

    write("text-formulas-pt.csv", lines(
        [["Data", "Descrição", "Valor"]]
        + [[formula(d), formula(n), formula(a)] for d, n, a in zip(SLASHES, NAMES, COMMA)]))
    expect("text-formulas-pt.csv", "held", T3)

    write("text-formulas-ru.csv", lines(
        [["Дата операции", "Описание", "Сумма", "Номер документа"]]
        + [[formula(d), n, a, formula("000%d" % (17 + i))]
           for i, (d, n, a) in enumerate(zip(DOTS, NAMES, SPACE_COMMA))]))
    expect("text-formulas-ru.csv", "working", T3)

    write("text-formulas-quoted-it.csv", lines(
        [["Data", "Descrizione", "Importo"]]
        + [['"=""%s"""' % d, n, a] for d, n, a in zip(SLASHES, NAMES, COMMA)]))
    expect("text-formulas-quoted-it.csv", "held", T3)

    # --------------------------------------------------------------------------- dates with times

    write("date-time-de.csv", lines(
        [["Buchungsdatum", "Empfänger", "Betrag"]]
        + rows3(["15.01.2024 14:32", "19.01.2024 08:05", "31.01.2024 23:59"], COMMA)))
    expect("date-time-de.csv", "working", T3)

    write("date-time-ampm-en.csv", lines(
        [["Date", "Description", "Amount"]]
        + rows3(["01/15/2024 10:22 AM", "01/19/2024 3:05 PM", "01/31/2024 12:00 AM"], POINT), sep=","))
    expect("date-time-ampm-en.csv", "held", T3)

    write("date-time-seconds-fr.csv", lines(
        [["Date opération", "Libellé", "Montant"]]
        + rows3(["15/01/2024 09:15:00", "19/01/2024 17:45:30", "31/01/2024 00:00:00"], SPACE_COMMA)))
    expect("date-time-seconds-fr.csv", "working", T3)

    write("date-time-pl.csv", lines(
        [["Data transakcji", "Opis", "Kwota"]]
        + rows3(["15.01.2024 14:32:10", "19.01.2024 08:05:00", "31.01.2024 23:59:59"], SPACE_COMMA)))
    expect("date-time-pl.csv", "held", T3)

    write("date-time-ru.csv", lines(
        [["Дата и время операции", "Описание", "Сумма"]]
        + rows3(["15.01.2024 14:32", "19.01.2024 08:05", "31.01.2024 23:59"], SPACE_COMMA)))
    expect("date-time-ru.csv", "working", T3)

    write("date-time-it.csv", lines(
        [["Data", "Descrizione", "Importo"]]
        + rows3(["15/01/2024 14.32", "19/01/2024 08.05", "31/01/2024 23.59"], COMMA)))
    expect("date-time-it.csv", "held", T3)

    # --------------------------------------------------------------------------- printed reports


    def report(header, pages, page_line, sep=";", top=()):
        """A report of header and rows repeated for each page of rows, page_line(n, total)
        between the pages."""
        out = [list(t) for t in top]
        for i, page in enumerate(pages):
            out.append(header)
            out.extend(page)
            out.append([page_line(i + 1, len(pages))])
            out.append([])
        return lines(out, sep)


    R = rows3(MONTH_FIRST, POINT)
    write("report-pages-en.csv", report(["Date", "Description", "Amount"], [R[:2], R[2:]],
                                        lambda n, t: "Page %d of %d" % (n, t), sep=","))
    expect("report-pages-en.csv", "working", T3)

    R = rows3(DOTS, COMMA)
    write("report-pages-de.csv", report(["Buchungstag", "Verwendungszweck", "Betrag"], [R[:1], R[1:]],
                                        lambda n, t: "Seite %d von %d" % (n, t),
                                        top=[["Kontoauszug"]]))
    expect("report-pages-de.csv", "held", T3)

    R = rows3(SLASHES, SPACE_COMMA)
    write("report-pages-fr.csv", report(["Date", "Libellé", "Montant"], [R[:2], R[2:]],
                                        lambda n, t: "Page %d/%d" % (n, t)))
    expect("report-pages-fr.csv", "working", T3)

    R = rows3(SLASHES, COMMA)
    write("report-pages-es.csv", report(["Fecha", "Concepto", "Importe"], [R[:1], R[1:2], R[2:]],
                                        lambda n, t: "Página %d de %d" % (n, t)))
    expect("report-pages-es.csv", "held", T3)

    R = rows3(DOTS, SPACE_COMMA)
    write("report-pages-uk.csv", report(["Дата", "Призначення платежу", "Сума"], [R[:2], R[2:]],
                                        lambda n, t: "Сторінка %d з %d" % (n, t)))
    expect("report-pages-uk.csv", "working", T3)

    R = rows3(SLASHES, COMMA)
    write("report-pages-it.csv", report(["Data", "Descrizione", "Importo"], [R[:2], R[2:]],
                                        lambda n, t: "Pagina %d di %d" % (n, t)))
    expect("report-pages-it.csv", "held", T3)

    # --------------------------------------------------------------------------- marks after amounts

    write("dr-cr-after-en.csv", lines(
        [["Date", "Description", "Amount"]]
        + rows3(MONTH_FIRST, ["12.50 DR", "2,345.67 CR", "1,234.50 DR"]), sep=","))
    expect("dr-cr-after-en.csv", "working", T3)

    write("dr-cr-after-en-ca.csv", lines(
        [["Date", "Description", "Amount"]]
        + rows3(["2024-01-15", "2024-01-19", "2024-01-31"], ["12.50 Dr", "2,345.67 Cr", "1,234.50 Dr"]), sep=","))
    expect("dr-cr-after-en-ca.csv", "held", T3)

    write("s-h-after-de.csv", lines(
        [["Buchungstag", "Verwendungszweck", "Umsatz"]]
        + rows3(DOTS, ["12,50 S", "2.345,67 H", "1.234,50 S"])))
    expect("s-h-after-de.csv", "working", T3)

    write("d-c-after-fr.csv", lines(
        [["Date", "Libellé", "Montant"]]
        + rows3(SLASHES, ["12,50 D", "2 345,67 C", "1 234,50 D"])))
    expect("d-c-after-fr.csv", "held", T3)

    write("d-c-after-es.csv", lines(
        [["Fecha", "Concepto", "Importe"]]
        + rows3(SLASHES, ["12,50 D", "2.345,67 C", "1.234,50 D"])))
    expect("d-c-after-es.csv", "working", T3)

    write("dr-cr-after-currency-en.csv", lines(
        [["Date", "Description", "Amount"]]
        + rows3(["15/01/2024", "19/01/2024", "31/01/2024"],
                ["£12.50 DR", "£2,345.67 CR", "£1,234.50 DR"]), sep=","))
    expect("dr-cr-after-currency-en.csv", "held", T3)

    # --------------------------------------------------------------------------- workbook title and totals



    def titled_xlsx(name, sheet, title, top, header, date_format, totals, closing, first_col=1):
        """A sheet of a merged title over the table's width, lines of label and value under it,
        a blank row, the table, and totals and closing-balance lines under it."""
        wb = openpyxl.Workbook()
        ws = wb.active
        ws.title = sheet
        width = len(header)
        c0 = first_col
        ws.cell(row=1, column=c0, value=title)
        ws.merge_cells(start_row=1, start_column=c0, end_row=1, end_column=c0 + width - 1)
        r = 2
        for label, value in top:
            ws.cell(row=r, column=c0, value=label)
            cell = ws.cell(row=r, column=c0 + 1, value=value)
            ws.merge_cells(start_row=r, start_column=c0 + 1, end_row=r, end_column=c0 + width - 1)
            if isinstance(value, float):
                cell.number_format = "#,##0.00"
            r += 1
        r += 1
        for i, h in enumerate(header):
            ws.cell(row=r, column=c0 + i, value=h)
        for d, n, a in zip(D, NAMES, AMOUNTS):
            r += 1
            ws.cell(row=r, column=c0, value=d).number_format = date_format
            ws.cell(row=r, column=c0 + 1, value=n)
            ws.cell(row=r, column=c0 + 2, value=a).number_format = "#,##0.00"
        for label, value in totals + closing:
            r += 1
            ws.cell(row=r, column=c0 + 1, value=label)
            ws.cell(row=r, column=c0 + 2, value=value).number_format = "#,##0.00"
        save_xlsx(wb, name)


    titled_xlsx("titled-totals-en.xlsx", "Statement", "Example Bank - Account Statement",
                [("Account number", "000123456789"), ("Period", "01/01/2024 - 01/31/2024"),
                 ("Opening balance", 1000.0)],
                ["Date", "Description", "Amount"], "mm/dd/yyyy",
                [("Total debits", -1247.0), ("Total credits", 2345.67)], [("Closing balance", 2098.67)])
    expect("titled-totals-en.xlsx", "working", T3, balance=T3_BAL)

    titled_xlsx("titled-totals-de.xlsx", "Umsätze", "Beispielbank eG – Kontoauszug",
                [("IBAN", "DE89 3704 0044 0532 0130 00"), ("Zeitraum", "01.01.2024 - 31.01.2024"),
                 ("Anfangssaldo", 1000.0)],
                ["Buchungstag", "Verwendungszweck", "Betrag"], "dd.mm.yyyy",
                [("Summe Soll", -1247.0), ("Summe Haben", 2345.67)], [("Endsaldo", 2098.67)])
    expect("titled-totals-de.xlsx", "held", T3, balance=T3_BAL)

    titled_xlsx("titled-totals-it.xlsx", "Movimenti", "Banca Esempio - Estratto conto",
                [("IBAN", "IT60 X054 2811 1010 0000 0123 456"), ("Periodo", "01/01/2024 - 31/01/2024"),
                 ("Saldo iniziale", 1000.0)],
                ["Data", "Descrizione", "Importo"], "dd/mm/yyyy",
                [("Totale uscite", -1247.0), ("Totale entrate", 2345.67)], [("Saldo finale", 2098.67)],
                first_col=2)
    expect("titled-totals-it.xlsx", "working", T3, balance=T3_BAL)

    titled_xlsx("titled-totals-fr.xlsx", "Relevé", "Banque Exemple – Relevé de compte",
                [("Compte", "FR76 3000 6000 0112 3456 7890 189"), ("Période", "du 01/01/2024 au 31/01/2024"),
                 ("Solde initial", 1000.0)],
                ["Date", "Libellé", "Montant"], "dd/mm/yyyy",
                [("Total débits", -1247.0), ("Total crédits", 2345.67)], [("Solde final", 2098.67)],
                first_col=2)
    expect("titled-totals-fr.xlsx", "held", T3, balance=T3_BAL)

    titled_xlsx("titled-totals-pl.xlsx", "Historia", "Bank Przykładowy S.A. – Wyciąg",
                [("Numer rachunku", "PL61 1090 1014 0000 0712 1981 2874"), ("Okres", "01.01.2024 - 31.01.2024"),
                 ("Saldo początkowe", 1000.0)],
                ["Data operacji", "Opis", "Kwota"], "dd.mm.yyyy",
                [("Suma obciążeń", -1247.0), ("Suma uznań", 2345.67)], [("Saldo końcowe", 2098.67)])
    expect("titled-totals-pl.xlsx", "working", T3, balance=T3_BAL)

    titled_xlsx("titled-totals-pt.xlsx", "Extrato", "Banco Exemplo – Extrato de conta",
                [("Conta", "0001 2345 6789"), ("Período", "01/01/2024 a 31/01/2024"),
                 ("Saldo inicial", 1000.0)],
                ["Data", "Descrição", "Valor"], "dd/mm/yyyy",
                [("Total débitos", -1247.0), ("Total créditos", 2345.67)], [("Saldo final", 2098.67)])
    expect("titled-totals-pt.xlsx", "held", T3, balance=T3_BAL)

    # --------------------------------------------------------------------------- workbook dates as numbers

    SERIALS = [45306, 45310, 45322]  # 15, 19 and 31 January 2024 as Excel day numbers
    YMD = [20240115, 20240119, 20240131]


    def number_dates_xlsx(name, sheet, header, dates, date_format="General", amounts=AMOUNTS):
        wb = openpyxl.Workbook()
        ws = wb.active
        ws.title = sheet
        ws.append(header)
        for d, n, a in zip(dates, NAMES, amounts):
            ws.append([d, n, a])
            ws.cell(row=ws.max_row, column=1).number_format = date_format
            ws.cell(row=ws.max_row, column=3).number_format = "#,##0.00"
        save_xlsx(wb, name)


    number_dates_xlsx("serial-dates-en.xlsx", "Transactions", ["Date", "Description", "Amount"], SERIALS)
    expect("serial-dates-en.xlsx", "working", T3)

    number_dates_xlsx("serial-dates-de.xlsx", "Umsätze", ["Buchungstag", "Verwendungszweck", "Betrag"], SERIALS)
    expect("serial-dates-de.xlsx", "held", T3)

    number_dates_xlsx("serial-times-es.xlsx", "Movimientos", ["Fecha", "Concepto", "Importe"],
                      [45306.604166666664, 45310.336805555555, 45322.999305555553])
    expect("serial-times-es.xlsx", "working", T3)

    number_dates_xlsx("yyyymmdd-numbers-pl.xlsx", "Operacje", ["Data operacji", "Opis", "Kwota"], YMD)
    expect("yyyymmdd-numbers-pl.xlsx", "held", T3)

    number_dates_xlsx("yyyymmdd-numbers-en.xlsx", "Activity", ["Posting Date", "Description", "Amount"], YMD, "0")
    expect("yyyymmdd-numbers-en.xlsx", "working", T3)

    number_dates_xlsx("serial-dates-ru.xlsx", "Выписка", ["Дата", "Описание", "Сумма"], SERIALS, "0")
    expect("serial-dates-ru.xlsx", "held", T3)

    # --------------------------------------------------------------------------- workbook two-row headers

    DEBITS = [12.5, None, 1234.5]
    CREDITS = [None, 2345.67, None]


    def two_row_xlsx(name, sheet, date_title, text_title, group, debit, credit, date_format,
                     balance_title=None):
        """A header of two rows: the date and text titles merged down over both, group merged over
        the debit and credit columns named in the second row; a balance column merged down too."""
        wb = openpyxl.Workbook()
        ws = wb.active
        ws.title = sheet
        ws.cell(row=1, column=1, value=date_title)
        ws.cell(row=1, column=2, value=text_title)
        ws.cell(row=1, column=3, value=group)
        ws.cell(row=2, column=3, value=debit)
        ws.cell(row=2, column=4, value=credit)
        ws.merge_cells("A1:A2")
        ws.merge_cells("B1:B2")
        ws.merge_cells("C1:D1")
        if balance_title:
            ws.cell(row=1, column=5, value=balance_title)
            ws.merge_cells("E1:E2")
        balance = 1000.0
        for i, (d, n, dr, cr) in enumerate(zip(D, NAMES, DEBITS, CREDITS)):
            r = 3 + i
            ws.cell(row=r, column=1, value=d).number_format = date_format
            ws.cell(row=r, column=2, value=n)
            if dr is not None:
                ws.cell(row=r, column=3, value=dr).number_format = "#,##0.00"
            if cr is not None:
                ws.cell(row=r, column=4, value=cr).number_format = "#,##0.00"
            balance = round(balance - (dr or 0) + (cr or 0), 2)
            if balance_title:
                ws.cell(row=r, column=5, value=balance).number_format = "#,##0.00"
        save_xlsx(wb, name)


    two_row_xlsx("two-row-header-en.xlsx", "Statement", "Date", "Description", "Amount", "Debit", "Credit",
                 "mm/dd/yyyy")
    expect("two-row-header-en.xlsx", "working", T3)

    two_row_xlsx("two-row-header-de.xlsx", "Umsätze", "Buchungstag", "Buchungstext", "Umsatz", "Soll", "Haben",
                 "dd.mm.yyyy", "Saldo")
    expect("two-row-header-de.xlsx", "held", T3, balance=T3_BAL)

    two_row_xlsx("two-row-header-fr.xlsx", "Opérations", "Date", "Libellé", "Montant", "Débit", "Crédit",
                 "dd/mm/yyyy", "Solde")
    expect("two-row-header-fr.xlsx", "working", T3, balance=T3_BAL)

    two_row_xlsx("two-row-header-it.xlsx", "Movimenti", "Data", "Descrizione", "Importo", "Dare", "Avere",
                 "dd/mm/yyyy")
    expect("two-row-header-it.xlsx", "held", T3)

    two_row_xlsx("two-row-header-es.xlsx", "Movimientos", "Fecha", "Concepto", "Importe", "Cargo", "Abono",
                 "dd/mm/yyyy")
    expect("two-row-header-es.xlsx", "working", T3)

    two_row_xlsx("two-row-header-ru.xlsx", "Выписка", "Дата", "Назначение платежа", "Сумма", "Дебет", "Кредит",
                 "dd.mm.yyyy", "Остаток")
    expect("two-row-header-ru.xlsx", "held", T3, balance=T3_BAL)

    with open(os.path.join(HERE, "expected.json"), "w", encoding="utf-8") as f:
        json.dump(EXPECTED, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
