#!/usr/bin/python3
"""Writes the PDF statements whose first table row holds its amount and its description but a
date that does not read (a letter or a filler mark printed among the digits, a day or month
that no calendar has), in several languages and date columns, with no row dated above it
that could lend it a date; rows whose amount does not read with a currency glued on or a blank
apart, or is printed with other than the two decimals of the statement's other amounts (and
statements of amounts with one or three decimals, or without the zeros at their end, which read, the
three decimals written as printed); rows whose date reads only in
the other day-month order than the statement's; rows printed a point or two under the row
above, closer than any reading of the lines can tell them apart; lines of a total word with a
currency code or with two amounts, which the sums and balances decide; rows whose account
number touches the amount with no running balance to tell where the amount begins; and one statement whose lines before, between
and under its rows are no transactions (a balance brought forward, a detail line, totals), which converts
without a word. Every name and amount is made up.

Run with Debian's interpreter (reportlab, fonts-dejavu-core):
    /usr/bin/python3 tests/app/main/data/rowreasons/make_rowreasons_pdf.py [NAME.pdf ...]
It draws with the builder of the PDF table tests (tests/pdf/tables/data).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "pdf", "tables", "data"))
import make_statements as ms  # noqa: E402
from layout_fixtures import PITCH, cells, document, heading  # noqa: E402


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


def two_dates_german(p):
    """Buchungstag | Valuta | Verwendungszweck | Betrag EUR: the first row's two dates both
    damaged (an O for a 0), so no date of the row reads and no row above lends one; a later
    row's two dates printed as filler marks, which takes the date of the row above."""
    heading(p, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.01.2024 - 31.01.2024",
                                      "Alter Kontostand 1.000,00"])
    cols = [(60, "l"), (140, "l"), (220, "l"), (520, "r")]
    table(p, cols, ["Buchungstag", "Valuta", "Verwendungszweck", "Betrag EUR"],
          [["O2.01.2024", "O2.01.2O24", "Lastschrift Stadtwerke Strom", "-1.234,56"],
           ["05.01.2024", "05.01.2024", "Gehalt Beispiel GmbH", "2.500,00"],
           ["##.##.####", "##.##.####", "Kartenzahlung Baeckerei Korn", "-12,40"],
           ["20.01.2024", "20.01.2024", "Miete Januar", "-800,00"]])
    p.skip()
    p.lines(["Neuer Kontostand 1.453,04"])


def card_day_32_english(p):
    """A card bill's Trans Date | Post Date | Description | Amount: the first purchase on a
    day 32 in both columns; a later one in a month 13, under a dated row."""
    heading(p, "EXAMPLE CARD SERVICES", ["Example Gold MASTERCARD", "Statement period 09/01/2025 to 09/30/2025",
                                         "Previous Balance 350.00"])
    cols = [(72, "l"), (140, "l"), (210, "l"), (520, "r")]
    table(p, cols, ["Trans Date", "Post Date", "Description", "Amount"],
          [["09/32/2025", "09/33/2025", "GROCERY MARKET", "82.40"],
           ["09/12/2025", "09/13/2025", "BOOK STORE", "19.95"],
           ["13/21/2025", "13/22/2025", "AIRLINE TICKETS", "264.00"],
           ["09/25/2025", "09/26/2025", "COFFEE HOUSE", "6.75"]])
    p.skip()
    p.lines(["New Balance 723.10"])


def card_french_second_page(p):
    """A page of notices, then a card bill's Date opération | Date valeur | Libellé | Montant
    on page 2, its first row's dates damaged (an l for a 1, an O for a 0)."""
    heading(p, "BANQUE EXEMPLE", ["Relevé carte Visa Premier", "Informations importantes",
                                  "Consultez les conditions en agence."])
    p.next_page()
    heading(p, "BANQUE EXEMPLE", ["Relevé carte Visa Premier", "Du 01/11/2025 au 30/11/2025",
                                  "Solde précédent 275,00"])
    cols = [(72, "l"), (160, "l"), (250, "l"), (520, "r")]
    table(p, cols, ["Date opération", "Date valeur", "Libellé", "Montant"],
          [["0l/11/2025", "O3/11/2025", "Librairie du Centre", "32,50"],
           ["14/11/2025", "17/11/2025", "Station Service", "64,10"],
           ["25/11/2025", "26/11/2025", "Hotel Exemple Lyon", "1 189,00"]])
    p.skip()
    p.lines(["Nouveau solde 1 560,60"])


def two_dates_spanish_page_break(p):
    """Fecha operación | Fecha valor | Concepto | Importe | Saldo over two pages; the first row
    of page 2 with both dates damaged takes the date of the last row of page 1."""
    cols = [(60, "l"), (130, "l"), (200, "l"), (450, "r"), (530, "r")]
    titles = ["Fecha operación", "Fecha valor", "Concepto", "Importe", "Saldo"]
    heading(p, "BANCO EJEMPLO", ["Extracto de cuenta corriente", "Periodo 01/04/2024 - 30/04/2024",
                                 "Saldo anterior 2.000,00"])
    table(p, cols, titles,
          [["02/04/2024", "02/04/2024", "Transferencia Recibida", "1.200,00", "3.200,00"],
           ["09/04/2024", "10/04/2024", "Recibo Luz", "-64,30", "3.135,70"]])
    p.next_page()
    heading(p, "BANCO EJEMPLO", ["Extracto de cuenta corriente"])
    table(p, cols, titles,
          [["l5/O4/2024", "l5/O4/2024", "Compra Supermercado", "-87,15", "3.048,55"],
           ["22/04/2024", "22/04/2024", "Comision Mantenimiento", "-6,00", "3.042,55"]])
    p.skip()
    p.lines(["Saldo final 3.042,55"])


def amount_english(p):
    """Date | Description | Amount | Balance: a row's amount printed with an O for a 0."""
    heading(p, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 02/01/2025 to 02/28/2025",
                                        "Opening balance 500.00"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount", "Balance"],
          [["02/01/2025", "HARDWARE STORE", "-12.00", "488.00"],
           ["02/03/2025", "CITY WATER BILL", "-45.1O", "442.90"],
           ["02/19/2025", "INTEREST PAID", "0.85", "443.75"]])
    p.skip()
    p.lines(["Closing balance 443.75"])


def amount_german_credit(p):
    """Buchungstag | Verwendungszweck | Soll | Haben: a credit whose groups are out of place."""
    heading(p, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.03.2024 - 31.03.2024",
                                      "Alter Kontostand 800,00"])
    cols = [(60, "l"), (150, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Buchungstag", "Verwendungszweck", "Soll", "Haben"],
          [["04.03.2024", "Lastschrift Versicherung", "45,00", None],
           ["08.03.2024", "Gehalt Beispiel GmbH", None, "1.2.3,45"],
           ["15.03.2024", "Kartenzahlung Apotheke", "18,20", None]])
    p.skip()
    p.lines(["Neuer Kontostand 1.970,25"])


def amount_card_spanish(p):
    """A card bill's Fecha compra | Fecha contable | Concepto | Importe, its first purchase
    printed with a letter for a digit."""
    heading(p, "BANCO EJEMPLO", ["Tarjeta de crédito VISA Clásica", "Periodo 01/09/2025 - 30/09/2025",
                                 "Saldo anterior 420,00"])
    cols = [(60, "l"), (140, "l"), (220, "l"), (520, "r")]
    table(p, cols, ["Fecha compra", "Fecha contable", "Concepto", "Importe"],
          [["06/09/2025", "08/09/2025", "SUPERMERCADO EJEMPLO", "64,3O"],
           ["15/09/2025", "16/09/2025", "GASOLINERA EJEMPLO", "55,00"],
           ["24/09/2025", "25/09/2025", "LIBRERIA CENTRAL", "23,75"]])
    p.skip()
    p.lines(["Saldo final 563,05"])


def amount_between_balances(p):
    """Date | Description | Amount | Balance with a balance only at each day's end: a refund
    whose amount does not read between a purchase of the same amount and the day's balance.
    The balances do not add up without the refund; they must not take the purchase out."""
    heading(p, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 03/01/2025 to 03/31/2025",
                                        "Opening balance 500.00"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount", "Balance"],
          [["03/02/2025", "SHOE STORE", "-30.00", None],
           ["03/02/2025", "SHOE STORE REFUND", "3O.00", None],
           ["03/02/2025", "GROCER", "-20.00", "480.00"],
           ["03/09/2025", "PAYROLL", "1,000.00", "1,480.00"],
           ["03/16/2025", "PHONE BILL", "-55.00", "1,425.00"]])
    p.skip()
    p.lines(["Closing balance 1,425.00"])


def not_rows_card(p):
    """A card bill's Trans Date | Post Date | Description | Amount and the lines about its
    rows that are no transactions: the previous balance, a foreign-currency detail line, a
    reference under a row, the total and the new balance."""
    heading(p, "EXAMPLE CARD SERVICES", ["Example Gold MASTERCARD", "Statement period 08/01/2025 to 08/31/2025"])
    cols = [(72, "l"), (140, "l"), (210, "l"), (520, "r")]
    table(p, cols, ["Trans Date", "Post Date", "Description", "Amount"],
          [[None, None, "Previous Balance", "120.00"],
           ["08/03/2025", "08/04/2025", "HOTEL EXAMPLE PARIS", "52.47"],
           [None, None, "EUR 48.00 @ 1.0931", None],
           ["08/10/2025", "08/11/2025", "BOOK STORE", "19.95"],
           [None, None, "Ref 12-345-67", None],
           [None, None, "TOTAL", "72.42"]])
    p.skip()
    p.lines(["New Balance 192.42"])


def last_row_italian(p):
    """Data | Descrizione | Importo | Saldo: the table's last row on a date with an l for a 1,
    under dated rows, and nothing dated after it on the page."""
    heading(p, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo 01/03/2024 - 31/03/2024",
                                 "Saldo iniziale 1.500,00"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Data", "Descrizione", "Importo", "Saldo"],
          [["04/03/2024", "Bonifico Ricevuto", "750,00", "2.250,00"],
           ["12/03/2024", "Pagamento Bolletta Gas", "-96,40", "2.153,60"],
           ["2l/03/2024", "Prelievo Bancomat", "-200,00", "1.953,60"]])
    p.skip()
    p.lines(["Saldo finale 1.953,60"])


def card_last_row_english(p):
    """A card bill's Trans Date | Post Date | Description | Amount whose last purchase is
    dated in a month 13 in both columns."""
    heading(p, "EXAMPLE CARD SERVICES", ["Example Gold MASTERCARD", "Statement period 09/01/2025 to 09/30/2025",
                                         "Previous Balance 0.00"])
    cols = [(72, "l"), (140, "l"), (210, "l"), (520, "r")]
    table(p, cols, ["Trans Date", "Post Date", "Description", "Amount"],
          [["09/06/2025", "09/08/2025", "GROCERY MARKET", "82.40"],
           ["09/12/2025", "09/13/2025", "BOOK STORE", "19.95"],
           ["13/25/2025", "13/26/2025", "COFFEE HOUSE", "6.75"]])
    p.skip()
    p.lines(["New Balance 109.10"])


def total_no_sum_card_english(p):
    """A card bill without its previous balance: under its purchases a line of a total word
    and words of the period whose amount sums none of them, and an undated purchase at a
    merchant whose name begins with a total word."""
    heading(p, "EXAMPLE CARD SERVICES", ["Example Gold MASTERCARD", "Statement period 09/01/2025 to 09/30/2025"])
    cols = [(72, "l"), (140, "l"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount"],
          [["09/06/2025", "GROCERY MARKET", "82.40"],
           ["09/12/2025", "BOOK STORE", "19.95"],
           [None, "TOTAL FITNESS CLUB", "39.99"],
           [None, "Total of transactions for the period", "1,044.10"]])
    p.skip()
    p.lines(["New Balance 142.34"])


def total_no_sum_card_german(p):
    """The same in German: "Summe der Umsätze im September" states the sum of no rows."""
    heading(p, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.09.2025 - 30.09.2025"])
    cols = [(72, "l"), (140, "l"), (520, "r")]
    table(p, cols, ["Datum", "Verwendungszweck", "Betrag"],
          [["06.09.2025", "Restaurant Seeblick", "54,80"],
           ["12.09.2025", "Tankstelle Ost", "62,10"],
           [None, "Summe der Umsätze im September", "912,40"]])
    p.skip()
    p.lines(["Neuer Saldo 116,90"])


def total_no_sum_card_italian(p):
    """The same in Italian, "Totale operazioni del periodo"."""
    heading(p, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito", "Periodo dal 01/09/2025 al 30/09/2025"])
    cols = [(72, "l"), (140, "l"), (520, "r")]
    table(p, cols, ["Data", "Descrizione", "Importo"],
          [["06/09/2025", "Ristorante Il Faro", "52,40"],
           ["12/09/2025", "Libreria Centrale", "18,90"],
           [None, "Totale operazioni del periodo", "640,00"]])
    p.skip()
    p.lines(["Importo da pagare 71,30"])
def total_code_german(p):
    """A total word and a currency code whose amount sums no rows, the balances adding up
    without it: left out."""
    heading(p, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.11.2025 - 30.11.2025",
                                      "Alter Kontostand 1.000,00"])
    cols = [(72, "l"), (170, "l"), (470, "r"), (555, "r")]
    table(p, cols, ["Datum", "Buchungstext", "Betrag", "Saldo"],
          [["03.11.2025", "Kartenzahlung Baeckerei", "-12,50", "987,50"],
           ["07.11.2025", "Gehalt Beispiel GmbH", "2.600,00", "3.587,50"],
           [None, "Summe EUR", "999,00", None]])
    p.skip()
    p.lines(["Neuer Kontostand 3.587,50"])


def total_code_card_english(p):
    """A card bill without its previous balance: a total word and a currency code whose amount
    sums no rows, which no balance decides."""
    heading(p, "EXAMPLE CARD SERVICES", ["Example Gold MASTERCARD", "Statement period 10/01/2025 to 10/31/2025"])
    cols = [(72, "l"), (140, "l"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount"],
          [["10/03/2025", "GROCERY MARKET", "12.50"],
           ["10/07/2025", "BOOK STORE", "19.95"],
           [None, "Total EUR", "999.00"]])
    p.skip()
    p.lines(["New Balance 32.45"])


def total_two_card_french(p):
    """A card bill's line of two totals, "Total débit / Total crédit", whose amounts sum no
    rows, which no balance decides."""
    heading(p, "BANQUE EXEMPLE CARTES", ["Relevé de carte", "Du 01/10/2025 au 31/10/2025"])
    cols = [(60, "l"), (140, "l"), (400, "r"), (480, "r")]
    table(p, cols, ["Date", "Libellé", "Débit", "Crédit"],
          [["03/10/2025", "Carte Boulangerie", "12,50", None],
           ["07/10/2025", "Carte Librairie", "19,95", None],
           [None, "Total débit / Total crédit", "412,50", "0,00"]])


def total_two_polish(p):
    """"Razem obciążenia / uznania" with two amounts that sum no rows, the balances adding up
    without them: left out."""
    heading(p, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.10.2025 - 31.10.2025",
                                    "Saldo początkowe 1 000,00"])
    cols = [(60, "l"), (140, "l"), (400, "r"), (480, "r"), (560, "r")]
    table(p, cols, ["Data", "Opis", "Obciążenia", "Uznania", "Saldo"],
          [["03.10.2025", "Zakup Sklep", "12,50", None, "987,50"],
           ["07.10.2025", "Wynagrodzenie", None, "2 600,00", "3 587,50"],
           [None, "Razem obciążenia / uznania", "412,50", "2 900,00", None]])
    p.skip()
    p.lines(["Saldo końcowe 3 587,50"])


def amount_euro_german(p):
    """Buchungstag | Verwendungszweck | Betrag: amounts printed with " €" after them, one with an
    O for a 0."""
    heading(p, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.05.2024 - 31.05.2024",
                                      "Alter Kontostand 900,00 €"])
    cols = [(60, "l"), (150, "l"), (520, "r")]
    table(p, cols, ["Buchungstag", "Verwendungszweck", "Betrag"],
          [["03.05.2024", "Lastschrift Versicherung", "-45,00 €"],
           ["08.05.2024", "Kartenzahlung Buchladen", "-12,3O €"],
           ["15.05.2024", "Gutschrift Erstattung", "18,20 €"]])
    p.skip()
    p.lines(["Neuer Kontostand 860,90 €"])


def amount_code_glued_german(p):
    """Buchungstag | Verwendungszweck | Betrag: amounts glued to "EUR", one with an O for a 0."""
    heading(p, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.06.2024 - 30.06.2024",
                                      "Alter Kontostand 900,00EUR"])
    cols = [(60, "l"), (150, "l"), (520, "r")]
    table(p, cols, ["Buchungstag", "Verwendungszweck", "Betrag"],
          [["03.06.2024", "Lastschrift Versicherung", "-45,00EUR"],
           ["10.06.2024", "Dauerauftrag Sparplan", "-12,3OEUR"],
           ["17.06.2024", "Gutschrift Erstattung", "18,20EUR"]])
    p.skip()
    p.lines(["Neuer Kontostand 860,90EUR"])


def amount_euro_before_english(p):
    """Date | Description | Amount with the euro sign before the digits, one with an O for a 0."""
    heading(p, "EXAMPLE BANK IRELAND", ["Current Account", "Statement period 01/07/2024 to 31/07/2024",
                                        "Opening balance €900.00"])
    cols = [(72, "l"), (140, "l"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount"],
          [["02/07/2024", "CORNER SHOP", "-€45.00"],
           ["09/07/2024", "BOOK SHOP", "-€12.3O"],
           ["18/07/2024", "REFUND", "€18.20"]])
    p.skip()
    p.lines(["Closing balance €860.90"])


def amount_groups_code_french(p):
    """Date | Libellé | Débit | Crédit with " EUR" after the amounts, a credit whose groups are out
    of place."""
    heading(p, "BANQUE EXEMPLE", ["Relevé de compte courant", "Période du 01/08/2024 au 31/08/2024"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Libellé", "Débit", "Crédit"],
          [["05/08/2024", "Prelevement Assurance", "45,00 EUR", None],
           ["12/08/2024", "Virement Salaire", None, "1.2.3,45 EUR"],
           ["21/08/2024", "Carte Pharmacie", "18,20 EUR", None]])
    p.skip()
    p.lines(["Nouveau solde 1 170,25 EUR"])


def date_other_order_german(p):
    """Buchungstag | Verwendungszweck | Betrag EUR, dates day first, a middle row dated
    "02.13.2024", which reads only month first."""
    heading(p, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.02.2024 - 29.02.2024",
                                      "Alter Kontostand 1.000,00"])
    cols = [(60, "l"), (150, "l"), (520, "r")]
    table(p, cols, ["Buchungstag", "Verwendungszweck", "Betrag EUR"],
          [["01.02.2024", "Lastschrift Stadtwerke Strom", "-64,30"],
           ["02.13.2024", "Kartenzahlung Baeckerei Korn", "-12,40"],
           ["15.02.2024", "Gehalt Beispiel GmbH", "2.500,00"],
           ["20.02.2024", "Dauerauftrag Miete", "-800,00"]])
    p.skip()
    p.lines(["Neuer Kontostand 2.623,30"])


def date_other_order_french(p):
    """Date | Libellé | Montant | Solde, dates day first, the last row dated "03/25/2024"."""
    heading(p, "BANQUE EXEMPLE", ["Relevé de compte courant", "Période du 01/03/2024 au 31/03/2024",
                                  "Ancien solde 1 500,00"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Libellé", "Montant", "Solde"],
          [["04/03/2024", "Prelevement Electricite", "-64,30", "1 435,70"],
           ["19/03/2024", "Virement Salaire", "2 100,00", "3 535,70"],
           ["03/25/2024", "Carte Boulangerie", "-8,90", "3 526,80"]])
    p.skip()
    p.lines(["Nouveau solde 3 526,80"])


def date_month_first_english(p):
    """Date | Description | Amount | Balance of a statement printing its dates month first, a
    row dated "02/13/2025": it reads as the statement's dates do."""
    heading(p, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 02/01/2025 to 02/28/2025",
                                        "Opening balance 500.00"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount", "Balance"],
          [["02/03/2025", "HARDWARE STORE", "-12.00", "488.00"],
           ["02/13/2025", "CITY WATER BILL", "-45.10", "442.90"],
           ["02/19/2025", "INTEREST PAID", "0.85", "443.75"]])
    p.skip()
    p.lines(["Closing balance 443.75"])


def decimals_lost_german(p):
    """Buchungstag | Verwendungszweck | Betrag EUR | Saldo EUR, two decimals throughout but one
    amount printed with one ("-12,3")."""
    heading(p, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.09.2024 - 30.09.2024",
                                      "Alter Kontostand 1.000,00"])
    cols = [(60, "l"), (150, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Buchungstag", "Verwendungszweck", "Betrag EUR", "Saldo EUR"],
          [["02.09.2024", "Lastschrift Versicherung", "-45,00", "955,00"],
           ["06.09.2024", "Kartenzahlung Buchladen", "-12,3", "942,70"],
           ["13.09.2024", "Gehalt Beispiel GmbH", "2.500,00", "3.442,70"],
           ["20.09.2024", "Dauerauftrag Miete", "-800,00", "2.642,70"]])
    p.skip()
    p.lines(["Neuer Kontostand 2.642,70"])


def decimals_extra_english(p):
    """Date | Description | Withdrawals | Deposits, two decimals throughout but one deposit
    printed with three ("1,234.567")."""
    heading(p, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 10/01/2025 to 10/31/2025"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Description", "Withdrawals", "Deposits"],
          [["10/02/2025", "GROCERY MARKET", "82.19", None],
           ["10/09/2025", "PAYROLL ACME INC", None, "1,234.567"],
           ["10/16/2025", "ELECTRIC COMPANY", "131.40", None],
           ["10/23/2025", "COFFEE SHOP", "4.75", None]])
    p.skip()
    p.lines(["Closing balance 1,016.23"])


def decimals_one_polish(p):
    """Data | Opis | Kwota | Saldo of a statement printing every amount with one decimal: they
    all read."""
    heading(p, "BANK PRZYKLADOWY", ["Wyciag z rachunku", "Okres 01.11.2024 - 30.11.2024",
                                    "Saldo poczatkowe 2 000,0"])
    cols = [(60, "l"), (150, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Data", "Opis operacji", "Kwota", "Saldo"],
          [["04.11.2024", "Oplata za prad", "-210,5", "1 789,5"],
           ["12.11.2024", "Zakupy Biedronka", "-87,2", "1 702,3"],
           ["20.11.2024", "Przelew przychodzacy", "3 200,0", "4 902,3"]])
    p.skip()
    p.lines(["Saldo koncowe 4 902,3"])


def decimals_three_dinars(p):
    """Date | Description | Amount | Balance of a dinar account, every amount with three
    decimals: they all read."""
    heading(p, "EXAMPLE GULF BANK", ["Current Account KWD", "Statement period 12/01/2025 to 12/31/2025",
                                     "Opening balance 1,500.000"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount", "Balance"],
          [["12/03/2025", "SALARY TRANSFER", "1,250.500", "2,750.500"],
           ["12/10/2025", "SUPERMARKET", "-45.125", "2,705.375"],
           ["12/18/2025", "MOBILE BILL", "-12.750", "2,692.625"]])
    p.skip()
    p.lines(["Closing balance 2,692.625"])


def decimals_three_tunisian(p):
    """Date | Libellé | Débit | Crédit | Solde of a Tunisian dinar account in French, amounts
    with a decimal comma and three decimals: they are written as printed."""
    heading(p, "BANQUE EXEMPLE DE TUNISIE", ["Relevé de compte courant en TND", "Du 01/10/2025 au 31/10/2025",
                                             "Ancien solde 2 000,000"])
    cols = [(60, "l"), (130, "l"), (400, "r"), (470, "r"), (550, "r")]
    table(p, cols, ["Date", "Libellé", "Débit", "Crédit", "Solde"],
          [["02/10/2025", "Virement Salaire", None, "1 875,250", "3 875,250"],
           ["09/10/2025", "Carte Supermarche", "63,125", None, "3 812,125"],
           ["21/10/2025", "Facture STEG", "41,800", None, "3 770,325"]])
    p.skip()
    p.lines(["Nouveau solde 3 770,325"])


def decimals_three_omani(p):
    """Date | Description | Amount | Balance of a rial account whose amounts have three
    decimals and no thousands ("45.125", "512.750"): they are written as printed."""
    heading(p, "EXAMPLE OMAN BANK", ["Current Account OMR", "Statement period 11/01/2025 to 11/30/2025",
                                     "Opening balance 800.000"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount", "Balance"],
          [["11/02/2025", "SALARY TRANSFER", "512.750", "1312.750"],
           ["11/09/2025", "FUEL STATION", "-8.125", "1304.625"],
           ["11/17/2025", "ELECTRICITY BILL", "-23.400", "1281.225"]])
    p.skip()
    p.lines(["Closing balance 1281.225"])


def decimals_trimmed_english(p):
    """Date | Description | Amount | Balance of a statement that leaves out the zero at the end
    of its amounts ("12.5", "45.25"): they all read."""
    heading(p, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 11/01/2025 to 11/30/2025",
                                        "Opening balance 500.0"])
    cols = [(72, "l"), (140, "l"), (440, "r"), (520, "r")]
    table(p, cols, ["Date", "Description", "Amount", "Balance"],
          [["11/03/2025", "HARDWARE STORE", "-12.5", "487.5"],
           ["11/07/2025", "PAYROLL ACME INC", "100.4", "587.9"],
           ["11/12/2025", "CITY WATER BILL", "-45.25", "542.65"],
           ["11/20/2025", "GROCERY MARKET", "-82.19", "460.46"]])
    p.skip()
    p.lines(["Closing balance 460.46"])


def crowded(p, cols, titles, rows, close_at, close):
    """A table whose row close_at stands only close points under the row above: closer than
    any reading of the lines can tell the two rows apart."""
    p.line(cells(cols, titles), bold=True)
    for k, row in enumerate(rows):
        if k == close_at:
            p.y += PITCH - close
        p.line(cells(cols, row))


def crowded_polish_last(p):
    """Data | Opis operacji | Kwota | Saldo, the last row a point under the one above."""
    heading(p, "BANK PRZYKLADOWY", ["Wyciag z rachunku", "Okres 01.04.2025 - 30.04.2025",
                                    "Saldo poczatkowe 2 000,00"])
    crowded(p, [(60, "l"), (140, "l"), (440, "r"), (520, "r")], ["Data", "Opis operacji", "Kwota", "Saldo"],
            [["02.04.2025", "Przelew przychodzacy", "3 200,00", "5 200,00"],
             ["04.04.2025", "Oplata za prad", "-210,45", "4 989,55"],
             ["09.04.2025", "Zakupy Biedronka", "-87,15", "4 902,40"],
             ["14.04.2025", "Apteka Zdrowie", "-36,20", "4 866,20"]], 3, 1)
    p.skip()
    p.lines(["Saldo koncowe 4 866,20"])


def crowded_german_middle(p):
    """Buchungstag | Verwendungszweck | Betrag EUR | Saldo EUR, a middle row a point and a half under
    the one above."""
    heading(p, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.10.2024 - 31.10.2024",
                                      "Alter Kontostand 1.000,00"])
    crowded(p, [(60, "l"), (150, "l"), (440, "r"), (520, "r")], ["Buchungstag", "Verwendungszweck", "Betrag EUR",
                                                                 "Saldo EUR"],
            [["01.10.2024", "Lastschrift Versicherung", "-45,00", "955,00"],
             ["08.10.2024", "Kartenzahlung Buchladen", "-12,30", "942,70"],
             ["15.10.2024", "Gehalt Beispiel GmbH", "2.500,00", "3.442,70"],
             ["22.10.2024", "Dauerauftrag Miete", "-800,00", "2.642,70"]], 2, 1.5)
    p.skip()
    p.lines(["Neuer Kontostand 2.642,70"])


def same_height_french_first(p):
    """Date | Libellé | Montant | Solde, the second row printed at the height of the first, over it."""
    heading(p, "BANQUE EXEMPLE", ["Relevé de compte courant", "Période du 01/03/2024 au 31/03/2024",
                                  "Ancien solde 1 500,00"])
    crowded(p, [(60, "l"), (140, "l"), (440, "r"), (520, "r")], ["Date", "Libellé", "Montant", "Solde"],
            [["04/03/2024", "Prelevement Electricite", "-64,30", "1 435,70"],
             ["08/03/2024", "Virement Salaire", "2 100,00", "3 535,70"],
             ["19/03/2024", "Carte Boulangerie", "-8,90", "3 526,80"]], 1, 0)
    p.skip()
    p.lines(["Nouveau solde 3 526,80"])


def same_height_italian_last(p):
    """Data | Descrizione | Importo | Saldo, the last row printed at the height of the one above."""
    heading(p, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo 01/03/2024 - 31/03/2024",
                                 "Saldo iniziale 1.500,00"])
    crowded(p, [(72, "l"), (140, "l"), (440, "r"), (520, "r")], ["Data", "Descrizione", "Importo", "Saldo"],
            [["04/03/2024", "Bonifico Ricevuto", "750,00", "2.250,00"],
             ["12/03/2024", "Pagamento Bolletta Gas", "-96,40", "2.153,60"],
             ["21/03/2024", "Prelievo Bancomat", "-200,00", "1.953,60"]], 2, 0)
    p.skip()
    p.lines(["Saldo finale 1.953,60"])


def against(p, bank, heading_lines, titles, rows, closing):
    """Date | text | account | amount, no running balance: one row's account number is printed
    against its amount, its last digit touching the amount's first, so that the page's text
    cannot tell where the number ends and the amount begins."""
    heading(p, bank, heading_lines)
    cols = [(60, "l"), (130, "l"), (260, "l"), (490, "r")]
    table(p, cols, titles, rows)
    p.skip()
    p.lines([closing])


def against_french(p):
    # "0205 48112" against "1 722,00": 722,00, 1 722,00, 21 722,00 or 121 722,00.
    against(p, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/09/2025 au 30/09/2025"],
            ["Date", "Libellé", "Compte", "Montant"],
            [["02/09/2025", "Prelevement EDF", "", "-105,70"],
             ["05/09/2025", "Virement Salaire", "", "0205 481121 722,00"],
             ["09/09/2025", "Carte Boulangerie", "", "-89,36"]], "Nouveau solde 3 026,94")


def against_english(p):
    # "18912" against "1,809.00", commas grouping its thousands: no blank between.
    against(p, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Statement period 10/01/2025 - 10/31/2025"],
            ["Date", "Description", "Account", "Amount"],
            [["10/02/2025", "CORNER CAFE", "", "-123.05"],
             ["10/05/2025", "PAYROLL EXAMPLE CORP", "", "189121,809.00"],
             ["10/09/2025", "HARBOUR BOOKS", "", "-85.42"]], "Ending balance 3,400.53")


def against_polish(p):
    # "4412 0077 5521" against "249,50" in a statement that groups its thousands ("1 674,00"):
    # one word of seven digits, no amount of its shape.
    against(p, "BANK PRZYKLADOWY", ["Wyciag z rachunku", "Okres 01.05.2025 - 31.05.2025"],
            ["Data", "Opis operacji", "Rachunek", "Kwota"],
            [["02.05.2025", "Stacja Paliw Orlik", "", "-1 120,96"],
             ["05.05.2025", "Wynagrodzenie Polnoc", "", "1 674,00"],
             ["09.05.2025", "Tauron Sprzedaz", "4412 0077", "5521249,50"],
             ["14.05.2025", "Apteka Zdrowie", "", "-2 130,35"]], "Saldo koncowe 2 662,19")


STATEMENTS = [
    ("pdf-undated-english.pdf", undated_english),
    ("pdf-undated-german.pdf", undated_german),
    ("pdf-undated-french.pdf", undated_french),
    ("pdf-undated-spanish-page-2.pdf", undated_spanish_second_page),
    ("pdf-not-rows.pdf", not_rows_english),
    ("pdf-two-dates-german.pdf", two_dates_german),
    ("pdf-card-day-32-english.pdf", card_day_32_english),
    ("pdf-card-french-page-2.pdf", card_french_second_page),
    ("pdf-two-dates-spanish-page-break.pdf", two_dates_spanish_page_break),
    ("pdf-amount-english.pdf", amount_english),
    ("pdf-amount-german-credit.pdf", amount_german_credit),
    ("pdf-amount-card-spanish.pdf", amount_card_spanish),
    ("pdf-amount-between-balances.pdf", amount_between_balances),
    ("pdf-not-rows-card.pdf", not_rows_card),
    ("pdf-last-row-italian.pdf", last_row_italian),
    ("pdf-card-last-row-english.pdf", card_last_row_english),
    ("pdf-total-no-sum-card-english.pdf", total_no_sum_card_english),
    ("pdf-total-no-sum-card-german.pdf", total_no_sum_card_german),
    ("pdf-total-no-sum-card-italian.pdf", total_no_sum_card_italian),
    ("pdf-total-code-german.pdf", total_code_german),
    ("pdf-total-code-card-english.pdf", total_code_card_english),
    ("pdf-total-two-card-french.pdf", total_two_card_french),
    ("pdf-total-two-polish.pdf", total_two_polish),
    ("pdf-amount-euro-german.pdf", amount_euro_german),
    ("pdf-amount-code-glued-german.pdf", amount_code_glued_german),
    ("pdf-amount-euro-before-english.pdf", amount_euro_before_english),
    ("pdf-amount-groups-code-french.pdf", amount_groups_code_french),
    ("pdf-date-other-order-german.pdf", date_other_order_german),
    ("pdf-date-other-order-french.pdf", date_other_order_french),
    ("pdf-date-month-first-english.pdf", date_month_first_english),
    ("pdf-decimals-lost-german.pdf", decimals_lost_german),
    ("pdf-decimals-extra-english.pdf", decimals_extra_english),
    ("pdf-decimals-one-polish.pdf", decimals_one_polish),
    ("pdf-decimals-three-dinars.pdf", decimals_three_dinars),
    ("pdf-decimals-trimmed-english.pdf", decimals_trimmed_english),
    ("pdf-rows-crowded-polish.pdf", crowded_polish_last),
    ("pdf-rows-crowded-german.pdf", crowded_german_middle),
    ("pdf-rows-same-height-french.pdf", same_height_french_first),
    ("pdf-rows-same-height-italian.pdf", same_height_italian_last),
    ("pdf-decimals-three-tunisian.pdf", decimals_three_tunisian),
    ("pdf-decimals-three-omani.pdf", decimals_three_omani),
    ("pdf-against-french.pdf", against_french),
    ("pdf-against-english.pdf", against_english),
    ("pdf-against-polish.pdf", against_polish),
]

if __name__ == "__main__":
    # The statements named after the script's name, or every one.
    only = set(sys.argv[1:])
    for name, draw in STATEMENTS:
        if not only or name in only:
            document(os.path.join(HERE, name), draw)
