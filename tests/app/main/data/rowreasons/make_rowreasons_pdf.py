#!/usr/bin/python3
"""Writes the PDF statements whose first table row holds its amount and its description but a
date that does not read (a letter or a filler mark printed among the digits, a day or month
that no calendar has), in several languages and date columns, with no row dated above it
that could lend it a date; and one statement whose lines before, between and under its rows
are no transactions (a balance brought forward, a detail line, totals), which converts
without a word. Every name and amount is made up.

Run with Debian's interpreter (reportlab, fonts-dejavu-core):
    /usr/bin/python3 tests/app/main/data/rowreasons/make_rowreasons_pdf.py
It draws with the builder of the PDF table tests (tests/pdf/tables/data).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "pdf", "tables", "data"))
import make_statements as ms  # noqa: E402
from layout_fixtures import cells, document, heading  # noqa: E402


def table(p, cols, titles, rows):
    p.line(cells(cols, titles), bold=True)
    for row in rows:
        p.line(cells(cols, row))


def undated_english(p):
    """Date | Description | Amount | Balance, US dates, the first date printed with an l for a 1."""
    heading(p, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 02/01/2025 to 02/28/2025",
                                        "Opening balance 500.00"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount", "Balance"],
          [["02/0l/2025", "HARDWARE STORE", "-12.00", "488.00"],
           ["02/03/2025", "CITY WATER BILL", "-45.10", "442.90"],
           ["02/19/2025", "INTEREST PAID", "0.85", "443.75"]])
    p.skip()
    p.lines(["Closing balance 443.75"])


def undated_german(p):
    """Buchungstag | Verwendungszweck | Betrag EUR, the first date with an O for a 0."""
    heading(p, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.01.2024 - 31.01.2024",
                                      "Alter Kontostand 1.000,00"])
    cols = [(72, "l"), (150, "l"), (520, "r")]
    table(p, cols, ["Buchungstag", "Verwendungszweck", "Betrag EUR"],
          [["O2.01.2024", "Lastschrift Stadtwerke Strom", "-1.234,56"],
           ["05.01.2024", "Gehalt Beispiel GmbH", "2.500,00"],
           ["15.01.2024", "Kartenzahlung Baeckerei Korn", "-12,40"]])
    p.skip()
    p.lines(["Neuer Kontostand 2.252,04"])


def undated_french(p):
    """Date | Libellé | Débit | Crédit, the first row on a day 99 no month has."""
    heading(p, "BANQUE EXEMPLE", ["Relevé de compte courant", "Période du 01/03/2024 au 31/03/2024"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Libellé", "Débit", "Crédit"],
          [["99/03/2024", "Prelevement Electricite", "1 234,56", None],
           ["08/03/2024", "Virement Salaire", None, "2 100,00"],
           ["19/03/2024", "Carte Boulangerie", "8,90", None]])
    p.skip()
    p.lines(["Nouveau solde 2 356,54"])


def undated_spanish_second_page(p):
    """A page of notices, then Fecha | Concepto | Importe | Saldo on page 2, the first date
    printed as filler marks."""
    heading(p, "BANCO EJEMPLO", ["Extracto de cuenta corriente", "Información para el cliente",
                                 "Consulte las condiciones en su oficina."])
    p.next_page()
    heading(p, "BANCO EJEMPLO", ["Extracto de cuenta corriente", "Saldo anterior 2.000,00"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Fecha", "Concepto", "Importe", "Saldo"],
          [["##/##/####", "Comision Mantenimiento", "-6,00", "1.994,00"],
           ["10/04/2024", "Transferencia Recibida", "1.200,00", "3.194,00"],
           ["22/04/2024", "Compra Supermercado", "-87,15", "3.106,85"]])
    p.skip()
    p.lines(["Saldo final 3.106,85"])


def not_rows_english(p):
    """Rows and the lines around them that are no transactions: the balance brought forward
    under the titles, a reference under a row, a total and the closing balance."""
    heading(p, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 06/01/2025 to 06/30/2025"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount", "Balance"],
          [[None, "Balance brought forward", None, "1,000.00"],
           ["06/02/2025", "CORNER COFFEE", "-4.50", "995.50"],
           [None, "Ref 12-345-67", None, None],
           ["06/05/2025", "PAYROLL", "1,500.00", "2,495.50"],
           [None, "Total", "1,495.50", None]])
    p.skip()
    p.lines(["Closing balance 2,495.50"])


STATEMENTS = [
    ("pdf-undated-english.pdf", undated_english),
    ("pdf-undated-german.pdf", undated_german),
    ("pdf-undated-french.pdf", undated_french),
    ("pdf-undated-spanish-page-2.pdf", undated_spanish_second_page),
    ("pdf-not-rows.pdf", not_rows_english),
]

if __name__ == "__main__":
    for name, draw in STATEMENTS:
        document(os.path.join(HERE, name), draw)
