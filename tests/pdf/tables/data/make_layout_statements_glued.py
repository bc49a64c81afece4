#!/usr/bin/python3
"""Makes statements with one row printed closer under the row above than its letters are
high, so that its words stand among the words of that row: its date runs into the amount
above it or into the date above it ("-800,0022.01.2024Miete Januar"). The close row is the
first, a middle or the last row of the table, or the last row of a page with the table going
on over the next, from 2.5 to 6 points under the row above, in Latin and Cyrillic letters with
and without descenders; the statements are in several of the program's languages, with their date
and amount shapes (day first and month first, dots, slashes and dashes, leading and trailing
minus signs, group marks of dots, commas and blanks). Other statements print a row's date
and its text as one run without a blank between them ("22.01.2024Miete Januar",
"2024-01-22PAYPAL", "22/01Tesco", "12-feb-2024Pagamento", "22 janv.Loyer", "03 SEPTesco", a
reference "14.03.2025REF0012345"),
as the first, a middle or the last row, beside rows whose texts hold words that only look
glued ("Rechnung 2024-001", "Abo 12.2024", "FV12/03/2024", "XXXX1234").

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
import make_statements as ms  # noqa: E402

# How far under the row above the close row stands (points); the letters are 9 points high.
CLOSE = 4


def glued_statement(path, bank, lines, titles, cols, data, opening, fmt, date, closing, close_at,
                    page_break=None, balance=True, close=CLOSE):
    """data: (iso date, text, amount with money out negative); close_at the index of the row
    printed close under the one above, close points under it; page_break the index of the
    first row of page 2."""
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
                p.y += PITCH - close
            row = [date(iso), text, fmt(a)] + ([fmt(b)] if balance else [])
            p.line(cells(cols, row))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1])])
    document(path, draw)
    return [(iso, a, t) for iso, t, a in data], "CHECKING", bals[-1]


def german_last(path, close=CLOSE):
    data = [("2024-01-02", "Lastschrift Stadtwerke Strom", -1234.56), ("2024-01-05", "Gehalt Beispiel GmbH", 2500.00),
            ("2024-01-15", "Kartenzahlung Baeckerei Korn", -12.40), ("2024-01-20", "Dauerauftrag Miete", -800.00),
            ("2024-01-22", "Miete Januar", -50.00)]
    return glued_statement(path, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.01.2024 - 31.01.2024",
                                                        "Alter Kontostand 1.000,00"],
                           ["Buchungstag", "Verwendungszweck", "Betrag EUR", "Saldo EUR"],
                           [(60, "l"), (140, "l"), (440, "r"), (520, "r")], data, 1000.00, money_of("de"),
                           date_of("d.m.y"), "Neuer Kontostand", close_at=4, close=close)


def french_first(path, close=None):
    data = [("2024-03-04", "Prelevement Electricite", -64.30), ("2024-03-08", "Virement Salaire", 2100.00),
            ("2024-03-19", "Carte Boulangerie", -8.90), ("2024-03-25", "Retrait Distributeur", -120.00)]
    return glued_statement(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Période du 01/03/2024 au 31/03/2024",
                                                    "Ancien solde 1 500,00"],
                           ["Date", "Libellé", "Montant", "Solde"], [(60, "l"), (140, "l"), (440, "r"), (520, "r")],
                           data, 1500.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", close_at=1, close=CLOSE if close is None else close)


def english_middle(path, close=None):
    data = [("2025-02-03", "HARDWARE STORE", -12.00), ("2025-02-07", "CITY WATER BILL", -45.10),
            ("2025-02-10", "PAYROLL ACME INC", 1850.00), ("2025-02-19", "INTEREST PAID", 0.85),
            ("2025-02-24", "GROCERY MARKET", -82.19)]
    return glued_statement(path, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 02/01/2025 to 02/28/2025",
                                                          "Opening balance 500.00"],
                           ["Date", "Description", "Amount", "Balance"], [(72, "l"), (140, "l"), (440, "r"), (520, "r")],
                           data, 500.00, money_of("en"), date_of("m/d/y"), "Closing balance", close_at=2, close=CLOSE if close is None else close)


def polish_page_end(path, close=CLOSE):
    data = [("2025-04-02", "Przelew przychodzacy", 3200.00), ("2025-04-04", "Oplata za prad", -210.45),
            ("2025-04-09", "Zakupy Biedronka", -87.15), ("2025-04-14", "Czynsz kwiecien", -1450.00),
            ("2025-04-18", "Apteka Zdrowie", -36.20), ("2025-04-23", "Stacja paliw", -240.00)]
    return glued_statement(path, "BANK PRZYKLADOWY", ["Wyciag z rachunku", "Okres 01.04.2025 - 30.04.2025",
                                                      "Saldo poczatkowe 2 000,00"],
                           ["Data", "Opis operacji", "Kwota", "Saldo"], [(60, "l"), (140, "l"), (440, "r"), (520, "r")],
                           data, 2000.00, money_of("pl"), date_of("d.m.y"), "Saldo koncowe", close_at=3,
                           page_break=4, close=close)


def russian_last(path, close=CLOSE):
    data = [("2025-03-03", "Магазин Ромашка", -1250.00), ("2025-03-05", "Заработная плата", 85000.00),
            ("2025-03-12", "Аптека Здоровье", -430.50), ("2025-03-18", "Книжный магазин", -990.00)]
    return glued_statement(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.03.2025 по 31.03.2025",
                                                 "Входящий остаток 15 000,00"],
                           ["Дата", "Содержание операции", "Сумма", "Остаток"],
                           [(60, "l"), (140, "l"), (440, "r"), (520, "r")], data, 15000.00, money_of("ru"),
                           date_of("d.m.y"), "Исходящий остаток", close_at=3, close=close)


def spanish_trailing_middle(path, close=None):
    data = [("2024-04-02", "Transferencia Recibida", 1200.00), ("2024-04-09", "Recibo Luz", -64.30),
            ("2024-04-15", "Compra Supermercado", -87.15), ("2024-04-22", "Comision Mantenimiento", -6.00)]
    return glued_statement(path, "BANCO EJEMPLO", ["Extracto de cuenta corriente", "Periodo 01/04/2024 - 30/04/2024",
                                                   "Saldo anterior 2.000,00"],
                           ["Fecha", "Concepto", "Importe", "Saldo"], [(60, "l"), (140, "l"), (440, "r"), (520, "r")],
                           data, 2000.00, money_of("es", sign="trail"), date_of("d-m-y"), "Saldo final", close_at=2, close=CLOSE if close is None else close)


def italian_last_no_balance(path, close=None):
    data = [("2024-03-04", "Bonifico Ricevuto", 750.00), ("2024-03-12", "Pagamento Bolletta Gas", -96.40),
            ("2024-03-21", "Prelievo Bancomat", -200.00)]
    return glued_statement(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo 01/03/2024 - 31/03/2024",
                                                   "Saldo iniziale 1.500,00"],
                           ["Data", "Descrizione", "Importo"], [(72, "l"), (140, "l"), (520, "r")], data, 1500.00,
                           money_of("it"), date_of("d/m/y"), "Saldo finale", close_at=2, balance=False,
                           close=CLOSE if close is None else close)


def ukrainian_middle(path, close=None):
    data = [("2025-05-02", "Надходження зарплати", 42000.00), ("2025-05-06", "Оплата Київстар", -250.00),
            ("2025-05-13", "Супермаркет Сільпо", -1318.40), ("2025-05-20", "Аптека Подорожник", -412.90),
            ("2025-05-27", "Переказ на картку", -5000.00)]
    return glued_statement(path, "БАНК ПРИКЛАД", ["Виписка по рахунку", "Період 01.05.2025 - 31.05.2025",
                                                  "Вхідний залишок 3 500,00"],
                           ["Дата", "Призначення платежу", "Сума", "Залишок"],
                           [(60, "l"), (140, "l"), (440, "r"), (520, "r")], data, 3500.00, money_of("uk"),
                           date_of("d.m.y"), "Вихідний залишок", close_at=2, close=3 if close is None else close)


def portuguese_first(path, close=None):
    data = [("2024-06-03", "Pagamento Agua Lisboa", -38.62), ("2024-06-07", "Jequiti Supermercado", -91.37),
            ("2024-06-14", "Transferencia Recebida", 1450.00), ("2024-06-21", "Levantamento Multibanco", -60.00)]
    return glued_statement(path, "BANCO EXEMPLO", ["Extrato de conta à ordem", "Período 01/06/2024 a 30/06/2024",
                                                   "Saldo inicial 820,00"],
                           ["Data", "Descrição", "Montante", "Saldo"], [(60, "l"), (140, "l"), (440, "r"), (520, "r")],
                           data, 820.00, money_of("pt"), date_of("d/m/y"), "Saldo final", close_at=1, close=2.5 if close is None else close)


def canadian_last_descenders(path, close=None):
    data = [("2025-01-06", "PAYROLL DEPOSIT", 2310.00), ("2025-01-09", "HYDRO QUEBEC", -142.57),
            ("2025-01-15", "GROCERY GIANT TIGER", -64.19), ("2025-01-22", "pay by phone parking", -12.50)]
    return glued_statement(path, "EXAMPLE TRUST", ["Chequing Account", "Statement period 2025-01-01 to 2025-01-31",
                                                   "Opening balance 1,200.00"],
                           ["Date", "Description", "Amount", "Balance"], [(72, "l"), (150, "l"), (440, "r"), (520, "r")],
                           data, 1200.00, money_of("en"), date_of("y-m-d"), "Closing balance", close_at=3, close=6 if close is None else close)


def german_two_close(path):
    data = [("2024-09-02", "Lastschrift Versicherung", -45.00), ("2024-09-04", "Kartenzahlung Apotheke", -18.20),
            ("2024-09-11", "Gutschrift Erstattung", 18.20), ("2024-09-19", "Dauerauftrag Sparplan", -100.00),
            ("2024-09-26", "Lastschrift Zeitung", -29.90)]
    return glued_statement(path, "BEISPIEL VOLKSBANK", ["Kontoauszug", "Zeitraum 01.09.2024 - 30.09.2024",
                                                        "Alter Kontostand 600,00"],
                           ["Datum", "Buchungstext", "Betrag", "Saldo"], [(60, "l"), (140, "l"), (440, "r"), (520, "r")],
                           data, 600.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", close_at=3, close=3)


# --- Dates printed without a blank before their text ---------------------------------------------


def date_glued_statement(path, bank, lines, titles, cols, data, opening, fmt, date, closing, glued,
                         page_break=None):
    """Rows whose date is printed with its text as one run without a blank between them
    ("22.01.2024Miete Januar"), where glued holds the row's index; the others print them in
    their columns. data: (iso date, text, amount with money out negative); page_break the
    index of the first row of page 2."""
    bals = running(opening, data)

    def draw(p):
        heading(p, bank, lines)
        p.line(cells(cols, titles), bold=True)
        for k, ((iso, text, a), b) in enumerate(zip(data, bals)):
            if k == page_break:
                p.next_page()
                heading(p, bank, lines[:1])
                p.line(cells(cols, titles), bold=True)
            row = [date(iso) + text, None] if k in glued else [date(iso), text]
            p.line(cells(cols, row + [fmt(a), fmt(b)]))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1])])
    document(path, draw)
    return [(iso, a, t) for iso, t, a in data], "CHECKING", bals[-1]


COLS = [(60, "l"), (140, "l"), (440, "r"), (520, "r")]

# The payee names of the memos that look glued, as the converter's clean-up makes them (it
# takes references, dates and card numbers out of a name).
ms.NAMES.update({
    "Rechnung 2024-001 Stadtwerke": "Rechnung Stadtwerke",
    "Abo 12.2024 Zeitung": "Abo Zeitung",
    "PAYPAL *BOOKSHOP": "PAYPAL BOOKSHOP",
    "CARD XXXX1234 GROCERY": "GROCERY",
    "Direct Debit Council Tax": "Council Tax",
    "Paid on 12/01/2024 Refund": "Paid on Refund",
    "Fattura FV12/03/2024 Ufficio": "Fattura Ufficio",
    "REF0012345 Oplata za gaz": "Oplata za gaz",
})


def date_glued_german_first(path):
    data = [("2024-01-22", "Miete Januar", -800.00), ("2024-01-23", "Rechnung 2024-001 Stadtwerke", -64.30),
            ("2024-01-25", "Abo 12.2024 Zeitung", -29.90), ("2024-01-29", "Gehalt Beispiel GmbH", 2500.00)]
    return date_glued_statement(path, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.01.2024 - 31.01.2024",
                                                             "Alter Kontostand 1.000,00"],
                                ["Buchungstag", "Verwendungszweck", "Betrag EUR", "Saldo EUR"], COLS, data, 1000.00,
                                money_of("de"), date_of("d.m.y"), "Neuer Kontostand", glued={0})


def date_glued_canadian_middle(path):
    data = [("2024-01-05", "PAYROLL DEPOSIT", 2310.00), ("2024-01-22", "PAYPAL *BOOKSHOP", -42.17),
            ("2024-01-24", "CARD XXXX1234 GROCERY", -64.19), ("2024-01-30", "HYDRO BILL", -95.40)]
    return date_glued_statement(path, "EXAMPLE TRUST", ["Chequing Account", "Statement period 2024-01-01 to 2024-01-31",
                                                        "Opening balance 1,200.00"],
                                ["Date", "Description", "Amount", "Balance"], COLS, data, 1200.00, money_of("en"),
                                date_of("y-m-d"), "Closing balance", glued={1})


def date_glued_english_last(path):
    data = [("2024-01-03", "Direct Debit Council Tax", -120.00), ("2024-01-09", "Salary Example Ltd", 1900.00),
            ("2024-01-15", "Paid on 12/01/2024 Refund", 15.00), ("2024-01-22", "Tesco Stores", -37.45)]
    return date_glued_statement(path, "EXAMPLE BANK PLC", ["Current Account", "Statement period 01/01/2024 to 31/01/2024",
                                                           "Opening balance 800.00"],
                                ["Date", "Description", "Amount", "Balance"], COLS, data, 800.00, money_of("en"),
                                date_of("d/m"), "Closing balance", glued={3})


def date_glued_french_page_end(path):
    data = [("2024-01-04", "Prelevement Electricite", -64.30), ("2024-01-10", "Virement Salaire", 2100.00),
            ("2024-01-22", "Loyer Janvier", -750.00), ("2024-01-26", "Carte Boulangerie", -8.90)]
    return date_glued_statement(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Période du 01/01/2024 au 31/01/2024",
                                                         "Ancien solde 1 500,00"],
                                ["Date", "Libellé", "Montant", "Solde"], COLS, data, 1500.00, money_of("fr"),
                                date_of("d b", "fr"), "Nouveau solde", glued={2}, page_break=3)


def date_glued_italian_mid(path):
    data = [("2024-02-02", "Bonifico Ricevuto", 750.00), ("2024-02-12", "Pagamento Bolletta Gas", -96.40),
            ("2024-02-20", "Fattura FV12/03/2024 Ufficio", -120.00), ("2024-02-26", "Prelievo Bancomat", -200.00)]
    return date_glued_statement(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo 01/02/2024 - 29/02/2024",
                                                        "Saldo iniziale 1.500,00"],
                                ["Data", "Descrizione", "Importo", "Saldo"], COLS, data, 1500.00, money_of("it"),
                                date_of("d-b-y", "it"), "Saldo finale", glued={1, 3})


def date_glued_polish_reference(path):
    data = [("2025-03-03", "Przelew przychodzacy", 3200.00), ("2025-03-14", "REF0012345 Oplata za gaz", -143.27),
            ("2025-03-18", "Zakupy Biedronka", -87.15), ("2025-03-24", "Czynsz marzec", -1450.00)]
    return date_glued_statement(path, "BANK PRZYKLADOWY", ["Wyciag z rachunku", "Okres 01.03.2025 - 31.03.2025",
                                                           "Saldo poczatkowe 2 000,00"],
                                ["Data", "Opis operacji", "Kwota", "Saldo"], COLS, data, 2000.00, money_of("pl"),
                                date_of("d.m.y"), "Saldo koncowe", glued={1, 2})


def date_glued_english_card_month(path):
    data = [("2024-09-02", "Amazon Marketplace", -23.99), ("2024-09-03", "Tesco Express", -12.40),
            ("2024-09-11", "Payment Received", 300.00), ("2024-09-19", "Shell Garage", -48.10)]
    return date_glued_statement(path, "EXAMPLE CARDS", ["Current Account", "Statement period 01/09/2024 to 30/09/2024",
                                                        "Opening balance 100.00"],
                                ["Date", "Description", "Amount", "Balance"], COLS, data, 100.00, money_of("en"),
                                date_of("d b", "en-ca"), "Closing balance", glued={1, 3})


STATEMENTS = [
    ("glued-close-german-last", german_last),
    ("glued-close-french-first", french_first),
    ("glued-close-english-middle", english_middle),
    ("glued-close-polish-page-end", polish_page_end),
    ("glued-close-russian-last", russian_last),
    ("glued-close-spanish-trailing", spanish_trailing_middle),
    ("glued-close-italian-no-balance", italian_last_no_balance),
    ("glued-close-ukrainian-middle", ukrainian_middle),
    ("glued-close-portuguese-first", portuguese_first),
    ("glued-close-canadian-last", canadian_last_descenders),
    ("glued-close-german-three-points", german_two_close),
    ("glued-date-german-first", date_glued_german_first),
    ("glued-date-canadian-middle", date_glued_canadian_middle),
    ("glued-date-english-last", date_glued_english_last),
    ("glued-date-french-page-end", date_glued_french_page_end),
    ("glued-date-italian-month-word", date_glued_italian_mid),
    ("glued-date-polish-reference", date_glued_polish_reference),
    ("glued-date-english-month-caps", date_glued_english_card_month),
    # The close row a point or half a point under the row above, its letters touching those
    # of the row above, or printed at the same height over it.
    ("glued-close-german-last-one-point", lambda path: german_last(path, close=1)),
    ("glued-close-polish-page-end-one-point", lambda path: polish_page_end(path, close=1)),
    ("glued-close-russian-last-half-point", lambda path: russian_last(path, close=0.5)),
    ("glued-close-french-first-one-point", lambda path: french_first(path, close=1)),
    ("glued-close-english-middle-half-point", lambda path: english_middle(path, close=0.5)),
    ("glued-close-spanish-trailing-one-point", lambda path: spanish_trailing_middle(path, close=1)),
    ("glued-close-italian-no-balance-half-point", lambda path: italian_last_no_balance(path, close=0.5)),
    ("glued-close-ukrainian-middle-one-point", lambda path: ukrainian_middle(path, close=1)),
    ("glued-close-portuguese-first-half-point", lambda path: portuguese_first(path, close=0.5)),
    ("glued-close-canadian-last-touching", lambda path: canadian_last_descenders(path, close=9)),
    ("glued-close-german-last-touching", lambda path: german_last(path, close=9)),
    ("glued-close-french-first-same-height", lambda path: french_first(path, close=0)),
    ("glued-close-russian-last-same-height", lambda path: russian_last(path, close=0)),
]

# Layouts the converter does not read yet; "--pending folder" writes them.
NOT_READ = {
    # Rows a point or less apart: poppler reads them by their glyphs' baselines; MuPDF lays
    # both rows out as one line and lists them as unreadable with both amounts (exit 2), as
    # its blocks tell no baselines of their words apart.
    "glued-close-german-last-one-point", "glued-close-polish-page-end-one-point",
    "glued-close-russian-last-half-point", "glued-close-french-first-one-point",
    "glued-close-english-middle-half-point", "glued-close-spanish-trailing-one-point",
    "glued-close-italian-no-balance-half-point", "glued-close-ukrainian-middle-one-point",
    "glued-close-portuguese-first-half-point",
    # Rows printed at the same height over each other: nothing on the page tells their words
    # apart, and both libraries list the rows as unreadable with both amounts (exit 2).
    "glued-close-french-first-same-height", "glued-close-russian-last-same-height",
}
READ = [(n, m) for n, m in STATEMENTS if n not in NOT_READ]
PENDING = [(n, m) for n, m in STATEMENTS if n in NOT_READ]


if __name__ == "__main__":
    main(READ, pending=PENDING)
