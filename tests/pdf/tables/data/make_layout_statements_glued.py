#!/usr/bin/python3
"""Makes statements with one row printed closer under the row above than its letters are
high, so that its words stand among the words of that row: its date runs into the amount
above it or into the date above it ("-800,0022.01.2024Miete Januar"). The close row is the
first, a middle or the last row of the table, or the last row of a page with the table going
on over the next; the statements are in several of the program's languages, with their date
and amount shapes (day first and month first, dots, slashes and dashes, leading and trailing
minus signs, group marks of dots, commas and blanks).

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core):
    /usr/bin/python3 make_layout_statements_glued.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_glued.py --pending folder [NAME ...]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_fixtures import PITCH, cells, document, heading, main, running  # noqa: E402
from make_layout_statements_unseen2 import date_of, money_of  # noqa: E402

# How far under the row above the close row stands (points); the letters are 9 points high.
CLOSE = 4


def glued_statement(path, bank, lines, titles, cols, data, opening, fmt, date, closing, close_at,
                    page_break=None, balance=True):
    """data: (iso date, text, amount with money out negative); close_at the index of the row
    printed close under the one above; page_break the index of the first row of page 2."""
    bals = running(opening, data)

    def draw(p):
        heading(p, bank, lines)
        p.line(cells(cols, titles), bold=True)
        for k, ((iso, text, a), b) in enumerate(zip(data, bals)):
            if k == page_break:
                p.next_page()
                heading(p, bank, lines[:1])
                p.line(cells(cols, titles), bold=True)
            if k == close_at:
                p.y += PITCH - CLOSE
            row = [date(iso), text, fmt(a)] + ([fmt(b)] if balance else [])
            p.line(cells(cols, row))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1])])
    document(path, draw)
    return [(iso, a, t) for iso, t, a in data], "CHECKING", bals[-1]


def german_last(path):
    data = [("2024-01-02", "Lastschrift Stadtwerke Strom", -1234.56), ("2024-01-05", "Gehalt Beispiel GmbH", 2500.00),
            ("2024-01-15", "Kartenzahlung Baeckerei Korn", -12.40), ("2024-01-20", "Dauerauftrag Miete", -800.00),
            ("2024-01-22", "Miete Januar", -50.00)]
    return glued_statement(path, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.01.2024 - 31.01.2024",
                                                        "Alter Kontostand 1.000,00"],
                           ["Buchungstag", "Verwendungszweck", "Betrag EUR", "Saldo EUR"],
                           [(60, "l"), (140, "l"), (440, "r"), (520, "r")], data, 1000.00, money_of("de"),
                           date_of("d.m.y"), "Neuer Kontostand", close_at=4)


def french_first(path):
    data = [("2024-03-04", "Prelevement Electricite", -64.30), ("2024-03-08", "Virement Salaire", 2100.00),
            ("2024-03-19", "Carte Boulangerie", -8.90), ("2024-03-25", "Retrait Distributeur", -120.00)]
    return glued_statement(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Période du 01/03/2024 au 31/03/2024",
                                                    "Ancien solde 1 500,00"],
                           ["Date", "Libellé", "Montant", "Solde"], [(60, "l"), (140, "l"), (440, "r"), (520, "r")],
                           data, 1500.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", close_at=1)


def english_middle(path):
    data = [("2025-02-03", "HARDWARE STORE", -12.00), ("2025-02-07", "CITY WATER BILL", -45.10),
            ("2025-02-10", "PAYROLL ACME INC", 1850.00), ("2025-02-19", "INTEREST PAID", 0.85),
            ("2025-02-24", "GROCERY MARKET", -82.19)]
    return glued_statement(path, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 02/01/2025 to 02/28/2025",
                                                          "Opening balance 500.00"],
                           ["Date", "Description", "Amount", "Balance"], [(72, "l"), (140, "l"), (440, "r"), (520, "r")],
                           data, 500.00, money_of("en"), date_of("m/d/y"), "Closing balance", close_at=2)


def polish_page_end(path):
    data = [("2025-04-02", "Przelew przychodzacy", 3200.00), ("2025-04-04", "Oplata za prad", -210.45),
            ("2025-04-09", "Zakupy Biedronka", -87.15), ("2025-04-14", "Czynsz kwiecien", -1450.00),
            ("2025-04-18", "Apteka Zdrowie", -36.20), ("2025-04-23", "Stacja paliw", -240.00)]
    return glued_statement(path, "BANK PRZYKLADOWY", ["Wyciag z rachunku", "Okres 01.04.2025 - 30.04.2025",
                                                      "Saldo poczatkowe 2 000,00"],
                           ["Data", "Opis operacji", "Kwota", "Saldo"], [(60, "l"), (140, "l"), (440, "r"), (520, "r")],
                           data, 2000.00, money_of("pl"), date_of("d.m.y"), "Saldo koncowe", close_at=3,
                           page_break=4)


def russian_last(path):
    data = [("2025-03-03", "Магазин Ромашка", -1250.00), ("2025-03-05", "Заработная плата", 85000.00),
            ("2025-03-12", "Аптека Здоровье", -430.50), ("2025-03-18", "Книжный магазин", -990.00)]
    return glued_statement(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.03.2025 по 31.03.2025",
                                                 "Входящий остаток 15 000,00"],
                           ["Дата", "Содержание операции", "Сумма", "Остаток"],
                           [(60, "l"), (140, "l"), (440, "r"), (520, "r")], data, 15000.00, money_of("ru"),
                           date_of("d.m.y"), "Исходящий остаток", close_at=3)


def spanish_trailing_middle(path):
    data = [("2024-04-02", "Transferencia Recibida", 1200.00), ("2024-04-09", "Recibo Luz", -64.30),
            ("2024-04-15", "Compra Supermercado", -87.15), ("2024-04-22", "Comision Mantenimiento", -6.00)]
    return glued_statement(path, "BANCO EJEMPLO", ["Extracto de cuenta corriente", "Periodo 01/04/2024 - 30/04/2024",
                                                   "Saldo anterior 2.000,00"],
                           ["Fecha", "Concepto", "Importe", "Saldo"], [(60, "l"), (140, "l"), (440, "r"), (520, "r")],
                           data, 2000.00, money_of("es", sign="trail"), date_of("d-m-y"), "Saldo final", close_at=2)


def italian_last_no_balance(path):
    data = [("2024-03-04", "Bonifico Ricevuto", 750.00), ("2024-03-12", "Pagamento Bolletta Gas", -96.40),
            ("2024-03-21", "Prelievo Bancomat", -200.00)]
    return glued_statement(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo 01/03/2024 - 31/03/2024",
                                                   "Saldo iniziale 1.500,00"],
                           ["Data", "Descrizione", "Importo"], [(72, "l"), (140, "l"), (520, "r")], data, 1500.00,
                           money_of("it"), date_of("d/m/y"), "Saldo finale", close_at=2, balance=False)


STATEMENTS = [
    ("glued-close-german-last", german_last),
    ("glued-close-french-first", french_first),
    ("glued-close-english-middle", english_middle),
    ("glued-close-polish-page-end", polish_page_end),
    ("glued-close-russian-last", russian_last),
    ("glued-close-spanish-trailing", spanish_trailing_middle),
    ("glued-close-italian-no-balance", italian_last_no_balance),
]

# Layouts the converter does not read yet; "--pending folder" writes them. With MuPDF, a close
# row whose letters reach under the line (Cyrillic, "Biedronka") is still laid out as one
# line with the row above: its words join that row's description and one amount is lost.
NOT_READ = {"glued-close-polish-page-end", "glued-close-russian-last"}
READ = [(n, m) for n, m in STATEMENTS if n not in NOT_READ]
PENDING = [(n, m) for n, m in STATEMENTS if n in NOT_READ]


if __name__ == "__main__":
    main(READ, pending=PENDING)
