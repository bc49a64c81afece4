#!/usr/bin/python3
"""Makes the statements of the table and row layouts banks print: column titles over two
lines, titles in Norwegian, Finnish and Swiss German, the date column last or the value date
right of the text, boxes and tables around the transactions that are no transactions, second
lines that begin with a date, rows continued on the next page, descriptions holding dates and
card numbers, descriptions holding the other party's account and ids beside its name,
ligatures, and a statement printed again from extracted text.

Each layout is one example of a class: every class is made in several languages, titles or
value shapes, so that a reader that knows one of them only does not pass.

Run with Debian's interpreter (reportlab, fonts-dejavu-core and icu-devtools' uconv):
    /usr/bin/python3 make_layout_statements_rows.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_rows.py --pending folder   (the layouts not read yet)
Each NAME.pdf gets NAME.expected beside it, in the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import MONO, ch_money, cells, dmy, document, heading, main, mdy, running, two_line  # noqa: E402
from make_statements import de_money, fr_money, money  # noqa: E402
from make_layout_statements_unseen2 import date_of, money_of  # noqa: E402

# The payee names the converter's clean-up makes of these memos (it leaves out payment words).
ms.NAMES.update({
    "CARD PURCHASE BOOKSHOP LONDON": "BOOKSHOP LONDON",
    "DIRECT DEBIT CITY COUNCIL TAX": "CITY COUNCIL TAX",
    "PHONE SHOP XXXX1234 TOP UP": "PHONE SHOP TOP UP",
    "RAIL TICKETS 2 X 15.00": "RAIL TICKETS 2 X",
    "ONLINE STORE INVOICE 12/03/2025 PAID": "ONLINE STORE INVOICE PAID",
    "ONLINE STORE ORDER FV 12/03/2025": "ONLINE STORE ORDER FV",
    "GARAGE REPAIR INV 2025-07-28": "GARAGE REPAIR INV",
    "HOTEL EXAMPLE ROME ARRIVAL 08/06 DEPARTURE 08/09": "HOTEL EXAMPLE ROME ARRIVAL DEPAR",
    "TRANSFER TO SAVINGS ACCOUNT REF 5521": "TRANSFER TO SAVINGS ACCOUNT",
})


def nb_money(v):
    """Norwegian and Finnish amounts: thousands with a blank, decimal comma."""
    return fr_money(v)


# --- Titles of further languages: Norwegian Ut/Inn, Finnish, Swiss German --------------------


def split_rows(data, fmt):
    """Rows of (date, text, amount): the debit cell, then the credit cell, unsigned."""
    return [(fmt(-a) if a < 0 else None, fmt(a) if a > 0 else None) for _, _, a in data]


def norwegian(path, titles, closing):
    """Dato | Forklaring | Rentedato | Ut av konto | Inn på konto, amounts unsigned."""
    data = [("03.02.2025", "Varekjop Rema Eksempel", -412.50), ("10.02.2025", "Lonn Eksempel AS", 32150.00),
            ("14.02.2025", "Husleie februar", -9800.00), ("21.02.2025", "Strom Eksempel Energi", -1245.30),
            ("27.02.2025", "Overforing fra sparekonto", 2000.00)]
    bals = running(5000.0, data)
    cols = [(72, "l"), (140, "l"), (330, "l"), (450, "r"), (530, "r")]

    def draw(p):
        heading(p, "EKSEMPEL SPAREBANK", ["Kontoutskrift brukskonto", "Periode 01.02.2025 - 28.02.2025",
                                          "Inngående saldo " + nb_money(5000.0)])
        p.line(cells(cols, titles), bold=True)
        for (d, t, a), (out, inn) in zip(data, split_rows(data, nb_money)):
            p.line(cells(cols, [d, t, d, out, inn]))
        p.skip()
        p.lines([closing + " " + nb_money(bals[-1])])
    document(path, draw)
    return [(dmy(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def norwegian_ut_inn(path):
    return norwegian(path, ["Dato", "Forklaring", "Rentedato", "Ut", "Inn"], "Utgående saldo")


def norwegian_ut_av_inn_pa(path):
    return norwegian(path, ["Bokført", "Beskrivelse", "Rentedato", "Ut av konto", "Inn på konto"],
                     "Utgående saldo")


def finnish(path, titles, closing, signed):
    """Kirjauspäivä | Arvopäivä | Maksupäivä | Selitys | Määrä (signed) or Pano/Otto, with the
    closing balance "Loppusaldo"."""
    data = [("02.05.2025", "K-Market Esimerkki", -54.20), ("06.05.2025", "Palkka Esimerkki Oy", 2840.00),
            ("12.05.2025", "Vuokra toukokuu", -890.00), ("20.05.2025", "Sahko Esimerkki", -61.35)]
    bals = running(1200.0, data)
    if signed:
        cols = [(50, "l"), (130, "l"), (210, "l"), (285, "l"), (480, "r"), (560, "r")]
    else:
        cols = [(50, "l"), (130, "l"), (210, "l"), (285, "l"), (440, "r"), (500, "r"), (560, "r")]

    def draw(p):
        heading(p, "ESIMERKKIPANKKI OYJ", ["Tiliote käyttötili", "Ajalta 01.05.2025 - 31.05.2025",
                                           "Alkusaldo " + nb_money(1200.0)])
        p.line(cells(cols, titles), bold=True)
        for (d, t, a), b in zip(data, bals):
            money_cells = [nb_money(a)] if signed else [nb_money(a) if a > 0 else None,
                                                        nb_money(-a) if a < 0 else None]
            p.line(cells(cols, [d, d, d, t] + money_cells + [nb_money(b)]))
        p.skip()
        p.lines([closing + " " + nb_money(bals[-1])])
    document(path, draw)
    return [(dmy(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def finnish_signed(path):
    return finnish(path, ["Kirjauspäivä", "Arvopäivä", "Maksupäivä", "Selitys", "Määrä", "Saldo"],
                   "Loppusaldo", True)


def finnish_pano_otto(path):
    return finnish(path, ["Kirjauspvm", "Arvopvm", "Maksupvm", "Selite", "Pano", "Otto", "Saldo"],
                   "Loppusaldo", False)


def swiss(path, titles, period, closing, fmt):
    """Buchungsdatum | Text | Valuta | Belastung CHF | Gutschrift CHF | Saldo CHF: the value
    date right of the text."""
    data = [("03.03.2025", "Einkauf Migros Beispiel", -84.35), ("07.03.2025", "Lohn Beispiel AG", 6200.00),
            ("14.03.2025", "Miete März", -1850.00), ("24.03.2025", "Krankenkasse Beispiel", -412.80),
            ("31.03.2025", "Zins", 1.25)]
    bals = running(3000.0, data)
    cols = [(50, "l"), (140, "l"), (270, "l"), (410, "r"), (490, "r"), (565, "r")]

    def draw(p):
        heading(p, "BEISPIEL KANTONALBANK", ["Kontoauszug Privatkonto", period,
                                             "Saldovortrag " + fmt(3000.0)])
        p.line(cells(cols, titles), bold=True)
        for (d, t, a), b in zip(data, bals):
            p.line(cells(cols, [d, t, d, fmt(-a) if a < 0 else None, fmt(a) if a > 0 else None, fmt(b)]))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1])])
    document(path, draw)
    return [(dmy(d), a, t) for d, t, a in data], "CHECKING", bals[-1]


def swiss_belastung(path):
    return swiss(path, ["Datum", "Text", "Valuta", "Belastung", "Gutschrift", "Saldo"],
                 "Periode 01.03.2025 bis 31.03.2025", "Schlusssaldo", ch_money)


def swiss_belastung_chf(path):
    return swiss(path, ["Buchungsdatum", "Text", "Valuta", "Belastung CHF", "Gutschrift CHF", "Saldo CHF"],
                 "Auszug vom 01.03.2025 bis 31.03.2025", "Kontostand per 31.03.2025", de_money)


# --- Column titles printed over two lines -----------------------------------------------------


def two_line_titles_spanish(path):
    data = [("03/03/2025", "03/03/2025", "Recibo Luz Ejemplo", -63.40),
            ("07/03/2025", "06/03/2025", "Nomina Ejemplo SL", 1920.00),
            ("14/03/2025", "14/03/2025", "Compra Supermercado", -48.75),
            ("28/03/2025", "28/03/2025", "Transferencia Alquiler", -750.00)]
    return two_line(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Del 01/03/2025 al 31/03/2025"],
                    ["Fecha", "Fecha", None, None, "SALDO"], ["Operación", "Valor", "Concepto", "Importe",
                                                               None],
                    [(72, "l"), (130, "l"), (190, "l"), (450, "r"), (540, "r")], data, 800.0, de_money, dmy,
                    "Saldo final")


def two_line_titles_english(path):
    data = [("04/02/2025", "04/03/2025", "GROCERY MARKET", -72.30),
            ("04/10/2025", "04/10/2025", "PAYROLL EXAMPLE CORP", 2250.00),
            ("04/15/2025", "04/16/2025", "PHONE COMPANY", -45.99),
            ("04/24/2025", "04/25/2025", "HARDWARE STORE", -18.20)]
    return two_line(path, "EXAMPLE TRUST BANK", ["Checking Account Statement",
                                                 "Statement period 04/01/2025 to 04/30/2025"],
                    ["Transaction", "Posting", None, None, "Running"],
                    ["Date", "Date", "Description", "Amount", "Balance"],
                    [(72, "l"), (145, "l"), (210, "l"), (450, "r"), (540, "r")], data, 600.0, money, mdy,
                    "Closing balance", posted=1)


def two_line_titles_german(path):
    data = [("03.06.2025", "03.06.2025", "Lastschrift Stadtwerke", -96.00),
            ("10.06.2025", "10.06.2025", "Gehalt Beispiel GmbH", 2710.00),
            ("17.06.2025", "18.06.2025", "Kartenzahlung Baumarkt", -37.45),
            ("30.06.2025", "30.06.2025", "Dauerauftrag Miete", -780.00)]
    return two_line(path, "BEISPIEL VOLKSBANK", ["Kontoauszug", "Zeitraum 01.06.2025 - 30.06.2025"],
                    ["Buchungs-", "Wert-", None, None, "Kontostand"],
                    ["tag", "stellung", "Verwendungszweck", "Betrag EUR", "EUR"],
                    [(72, "l"), (130, "l"), (190, "l"), (450, "r"), (540, "r")], data, 900.0, de_money, dmy,
                    "Neuer Kontostand")


# --- The date column last, or the value date right of the text --------------------------------


def date_last_english(path):
    """Description | Withdrawals | Deposits | Balance | Date."""
    data = [("GROCERY MARKET", -54.10, "05/02/2025"), ("PAYROLL EXAMPLE CORP", 2100.00, "05/09/2025"),
            ("ELECTRIC COMPANY", -120.45, "05/14/2025"), ("BOOK STORE", -22.00, "05/27/2025")]
    bals = running(500.0, data, amount=1)
    cols = [(72, "l"), (330, "r"), (400, "r"), (480, "r"), (500, "l")]

    def draw(p):
        heading(p, "EXAMPLE RIVER BANK", ["Checking Account Statement", "Statement period 05/01/2025 to 05/31/2025"])
        p.line(cells(cols, ["Description", "Withdrawals", "Deposits", "Balance", "Date"]), bold=True)
        for (t, a, d), b in zip(data, bals):
            p.line(cells(cols, [t, money(-a) if a < 0 else None, money(a) if a > 0 else None, money(b), d]))
        p.skip()
        p.lines(["Closing balance " + money(bals[-1])])
    document(path, draw)
    return [(mdy(d), a, t) for t, a, d in data], "CHECKING", bals[-1]


def date_last_french(path):
    """Libellé | Montant | Solde | Date opération | Date valeur."""
    data = [("Carte Boulangerie", -8.40, "03/09/2025"), ("Virement Salaire", 2380.00, "08/09/2025"),
            ("Prelevement Mutuelle", -64.00, "15/09/2025"), ("Loyer Septembre", -820.00, "29/09/2025")]
    bals = running(700.0, data, amount=1)
    cols = [(72, "l"), (330, "r"), (410, "r"), (430, "l"), (500, "l")]

    def draw(p):
        heading(p, "BANQUE EXEMPLE", ["Relevé de compte courant", "Du 01/09/2025 au 30/09/2025"])
        p.line(cells(cols, ["Libellé", "Montant", "Solde", "Date opé.", "Valeur"]), bold=True)
        for (t, a, d), b in zip(data, bals):
            p.line(cells(cols, [t, fr_money(a), fr_money(b), d, d]))
        p.skip()
        p.lines(["Nouveau solde " + fr_money(bals[-1])])
    document(path, draw)
    return [(dmy(d), a, t) for t, a, d in data], "CHECKING", bals[-1]


# --- Lines that are not transactions -----------------------------------------------------------


def not_transactions_english(path):
    """A "coming up" box with dated amounts above the table, a totals row, a foreign-currency
    detail line, then a fee summary table, a rewards table and a daily balance grid."""
    data = [("07/02/2025", "GROCERY MARKET", -58.30, None), ("07/08/2025", "HOTEL CENTRAL PARIS", -130.49,
                                                              "EUR 119.40 @ 1.0929"),
            ("07/11/2025", "PAYROLL EXAMPLE CORP", 2200.00, None), ("07/25/2025", "MONTHLY FEE", -5.00, None)]
    bals = running(400.0, data)
    cols = [(72, "l"), (140, "l"), (460, "r"), (540, "r")]

    def draw(p):
        heading(p, "EXAMPLE HARBOUR BANK", ["Checking Account Statement",
                                            "Statement period 07/01/2025 to 07/31/2025"])
        p.line([(72, "l", "Coming up")], bold=True)
        p.line([(72, "l", "08/05/2025"), (140, "l", "Scheduled transfer to savings"), (460, "r", "250.00")])
        p.line([(72, "l", "08/12/2025"), (140, "l", "Loan repayment due"), (460, "r", "310.00")])
        p.skip()
        p.line(cells(cols, ["Date", "Description", "Amount", "Balance"]), bold=True)
        p.line(cells(cols, ["07/01/2025", "Opening balance", None, money(400.0)]))
        for (d, t, a, detail), b in zip(data, bals):
            p.line(cells(cols, [d, t, money(a), money(b)]))
            if detail:
                p.line(cells(cols, [None, detail, None, None]))
        p.line(cells(cols, ["07/31/2025", "Closing balance", None, money(bals[-1])]))
        p.line(cells(cols, [None, "Totals", money(sum(a for _, _, a, _ in data)), None]))
        p.skip()
        p.line([(72, "l", "Fees and interest summary")], bold=True)
        p.line(cells(cols, ["Date", "Description", "Amount", None]), bold=True)
        p.line(cells(cols, ["07/25/2025", "Monthly fee", "5.00", None]))
        p.line(cells(cols, ["07/31/2025", "Interest charged", "0.00", None]))
        p.skip()
        p.line([(72, "l", "Rewards summary")], bold=True)
        p.line(cells(cols, ["Date", "Description", "Points", None]), bold=True)
        p.line(cells(cols, ["07/02/2025", "Points earned GROCERY MARKET", "58", None]))
        p.line(cells(cols, ["07/08/2025", "Points earned HOTEL", "130", None]))
        p.skip()
        p.line([(72, "l", "Daily balance")], bold=True)
        p.line([(72, "l", "Date"), (200, "r", "Balance"), (300, "l", "Date"), (430, "r", "Balance")], bold=True)
        grid = list(zip([d for d, _, _, _ in data], bals))
        for k in range(0, len(grid), 2):
            row = []
            for j, (d, b) in enumerate(grid[k:k + 2]):
                row += [(72 + 228 * j, "l", d[:5]), (200 + 230 * j, "r", money(b))]
            p.line(row)
    document(path, draw)
    return [(mdy(d), a, t) for d, t, a, _ in data], "CHECKING", bals[-1]


def not_transactions_german(path):
    """"Kontostand am <date>" lines before and after the rows, a totals row, then a fee table
    after the closing line with its own period ("dd.mm.yyyy bis dd.mm.yyyy")."""
    data = [("04.08.2025", "Kartenzahlung Baeckerei", -6.80), ("11.08.2025", "Gehalt Beispiel GmbH", 2650.00),
            ("18.08.2025", "Lastschrift Telefon", -39.99), ("29.08.2025", "Dauerauftrag Miete", -720.00)]
    bals = running(1500.0, data)
    cols = [(72, "l"), (140, "l"), (460, "r"), (540, "r")]

    def draw(p):
        heading(p, "BEISPIEL RAIFFEISENBANK", ["Kontoauszug Girokonto", "Zeitraum 01.08.2025 - 31.08.2025"])
        p.line(cells(cols, ["Datum", "Buchungstext", "Betrag", "Saldo"]), bold=True)
        p.line(cells(cols, [None, "Kontostand am 31.07.2025", None, de_money(1500.0)]))
        for (d, t, a), b in zip(data, bals):
            p.line(cells(cols, [d, t, de_money(a), de_money(b)]))
        p.line(cells(cols, [None, "Summe", de_money(sum(a for _, _, a in data)), None]))
        p.line(cells(cols, [None, "Kontostand am 31.08.2025", None, de_money(bals[-1])]))
        p.skip()
        p.line([(72, "l", "Entgeltaufstellung 01.08.2025 bis 31.08.2025")], bold=True)
        p.line(cells(cols, ["Datum", "Entgelt", "Betrag", None]), bold=True)
        p.line(cells(cols, ["31.08.2025", "Kontoführung", "4,90", None]))
        p.line(cells(cols, ["31.08.2025", "Girocard", "0,50", None]))
    document(path, draw)
    # The statement prints its closing balance only as a dated balance line.
    return [(dmy(d), a, t) for d, t, a in data], "CHECKING", None


# --- A row's second line that begins with a date --------------------------------------------


def dated_second_line(path, bank, heading_lines, titles, data, opening, fmt, date_iso, second, closing):
    """Each row's second line begins with its value or payment date and holds more text; the
    row's amount and balance stand on its first line."""
    bals = running(opening, data, amount=4)
    cols = [(72, "l"), (140, "l"), (460, "r"), (540, "r")]

    def draw(p):
        heading(p, bank, heading_lines)
        p.line(cells(cols, titles), bold=True)
        for (d, v, t, more, a), b in zip(data, bals):
            p.line(cells(cols, [d, t, fmt(a), fmt(b)]))
            p.line(cells(cols, [None, second % (v, more), None, None]), pitch=11)
        p.skip()
        p.lines([closing + " " + fmt(bals[-1])])
    document(path, draw)
    # The value date is no part of the memo; the rest of the line is.
    return [(date_iso(d), a, t + " " + more) for d, v, t, more, a in data], "CHECKING", bals[-1]


def dated_second_line_english(path):
    data = [("03/03/2025", "03/04/2025", "CARD PURCHASE", "BOOKSHOP LONDON", -14.99),
            ("03/10/2025", "03/10/2025", "TRANSFER IN", "FROM J SMITH", 300.00),
            ("03/17/2025", "03/18/2025", "DIRECT DEBIT", "CITY COUNCIL TAX", -145.00)]
    return dated_second_line(path, "EXAMPLE MERCHANT BANK", ["Current Account Statement",
                                                             "Statement period 03/01/2025 to 03/31/2025"],
                             ["Date", "Description", "Amount", "Balance"], data, 900.0, money, mdy, "%s %s",
                             "Closing balance")


def dated_second_line_finnish(path):
    data = [("05.03.2025", "06.03.2025", "KORTTIOSTO", "S-MARKET ESIMERKKI", -32.40),
            ("12.03.2025", "12.03.2025", "TILISIIRTO", "ESIMERKKI OY PALKKA", 2100.00),
            ("19.03.2025", "20.03.2025", "E-LASKU", "SAHKOYHTIO ESIMERKKI", -58.10)]
    return dated_second_line(path, "ESIMERKKIPANKKI OYJ", ["Tiliote", "Ajalta 01.03.2025 - 31.03.2025"],
                             ["Kirjauspäivä", "Selitys", "Määrä", "Saldo"], data, 700.0, nb_money, dmy,
                             "%s %s", "Loppusaldo")


# --- Rows continued on the next page, a row starting with "TO" at a page top ----------------


def across_pages(path, continued=False):
    """A table of 46 rows over two pages whose rows at the top of page two begin with "TO";
    with continued, the description of the last row of page one goes on at the top of page
    two."""
    data = []
    for k in range(46):
        day = 1 + k * 30 // 46
        amount = -round(10 + (k * 7.31) % 90, 2) if k % 5 else round(400 + k * 3.5, 2)
        data.append(("%02d/%02d/2025" % (9, day + 0), "SHOP NUMBER %d" % (k + 1) if k % 5 else "SALARY PART %d"
                     % (k + 1), amount))
    data[38] = (data[38][0], "TRANSFER TO SAVINGS ACCOUNT", data[38][2])
    data[39] = (data[39][0], "TO J SMITH RENT SHARE", data[39][2])
    data[40] = (data[40][0], "TO SAVINGS POT", data[40][2])
    bals = running(2000.0, data)
    cols = [(72, "l"), (140, "l"), (460, "r"), (540, "r")]
    title = ["Date", "Description", "Amount", "Balance"]
    memos = [t for _, t, _ in data]
    if continued:
        memos[38] = "TRANSFER TO SAVINGS ACCOUNT REF 5521"

    def draw(p):
        heading(p, "EXAMPLE COASTAL BANK", ["Checking Account Statement",
                                            "Statement period 09/01/2025 to 09/30/2025"])
        p.line(cells(cols, title), bold=True)
        for k, ((d, t, a), b) in enumerate(zip(data, bals)):
            if k == 39:
                p.lines(["Page 1 of 2"])
                p.next_page()
                p.lines(["EXAMPLE COASTAL BANK  Checking Account Statement"])
                p.skip()
                p.line(cells(cols, title), bold=True)
                if continued:
                    p.line(cells(cols, [None, "REF 5521", None, None]))
            p.line(cells(cols, [d, t, money(a), money(b)]))
        p.skip()
        p.lines(["Closing balance " + money(bals[-1]), "Page 2 of 2"])
    document(path, draw)
    return [(mdy(d), a, m) for (d, t, a), m in zip(data, memos)], "CHECKING", bals[-1]


# --- Descriptions holding dates, card numbers and detail lines; card holders; hotels -------


def descriptions_card(path, trailing_date=False):
    """A card statement whose descriptions hold date-shaped words (with trailing_date, a date
    ending the description: a slashed one when True, else the description given), masked card numbers and detail lines with amounts; each card
    holder's line starts a section; a hotel row's arrival and departure lines keep its city."""
    cols = [(72, "l"), (130, "l"), (190, "l"), (540, "r")]
    store = ("ONLINE STORE ORDER FV 12/03/2025" if trailing_date is True else trailing_date) if trailing_date \
        else "ONLINE STORE INVOICE 12/03/2025 PAID"
    rows = [
        ("holder", "JANE EXAMPLE XXXX XXXX XXXX 1234"),
        ("row", "08/02", "08/03", store, "49.90", -49.90),
        ("row", "08/05", "08/06", "PHONE SHOP XXXX1234 TOP UP", "20.00", -20.00),
        ("row", "08/09", "08/11", "HOTEL EXAMPLE", "312.40", -312.40),
        ("more", "ROME"),
        ("more", "ARRIVAL 08/06 DEPARTURE 08/09"),
        ("holder", "JOHN EXAMPLE XXXX XXXX XXXX 5678"),
        ("row", "08/12", "08/13", "RAIL TICKETS 2 X 15.00", "30.00", -30.00),
        ("row", "08/20", "08/20", "PAYMENT THANK YOU", "400.00 CR", 400.00),
    ]

    def draw(p):
        heading(p, "EXAMPLE CARD SERVICES", ["Example Classic VISA Card", "Statement period 08/01/2025 to 08/31/2025",
                                             "Previous Balance 500.00"])
        p.line(cells(cols, ["Trans Date", "Post Date", "Description", "Amount"]), bold=True)
        for r in rows:
            if r[0] == "holder":
                p.line([(72, "l", r[1])], bold=True)
            elif r[0] == "more":
                p.line([(190, "l", r[1])], pitch=11)
            else:
                p.line(cells(cols, list(r[1:5])))
        p.skip()
        p.lines(["New Balance 482.20"])
    document(path, draw)
    expected, memo = [], None
    for r in rows:
        if r[0] == "row":
            expected.append(["2025-" + r[2].replace("/", "-"), r[5], r[3]])
        elif r[0] == "more":
            expected[-1][2] += " " + r[1]
    return [tuple(e) for e in expected], "CREDITCARD", -482.20


# --- Descriptions holding the other party's account, mandate and creditor ids, references and
# masked cards, beside names holding digits ---------------------------------------------------


def payee_ids(path, bank, heading_lines, titles, lang, date, rows, closing):
    """A current account whose descriptions carry, beside the other party's name, its IBAN
    (whole or in groups of four, before or after the name), a mandate or creditor id, a
    reference after its word or a masked card number, and names holding a road code or a
    number ("Relais A6", "Café 21"). rows: (iso date, description, amount, payee name)."""
    fmt = money_of(lang)
    bals = running(1000.0, rows)
    cols = [(60, "l"), (118, "l"), (470, "r"), (545, "r")]

    def draw(p):
        heading(p, bank, heading_lines)
        p.line(cells(cols, titles), bold=True)
        for (iso, text, a, _), b in zip(rows, bals):
            p.line(cells(cols, [date(iso), text, fmt(a), fmt(b)]))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1])])
    document(path, draw)
    for _, text, _, name in rows:
        ms.NAMES[text] = name
    return [(iso, a, text) for iso, text, a, _ in rows], "CHECKING", bals[-1]


def payee_ids_german(path):
    return payee_ids(path, "BEISPIEL BANK", ["Kontoauszug Girokonto", "Zeitraum 01.04.2025 - 30.04.2025"],
                     ["Datum", "Buchungstext", "Betrag", "Saldo"], "de", date_of("d.m.y"),
                     [("2025-04-02", "SEPA-Lastschrift Stadtwerke Mandatsref. MR-2024-001", -88.20,
                       "SEPA-Lastschrift Stadtwerke"),
                      ("2025-04-04", "Gehalt DE12 5001 0517 0648 4898 90 Beispiel GmbH", 2650.00,
                       "Gehalt Beispiel GmbH"),
                      ("2025-04-09", "Relais A6 Tankstelle", -61.35, "Relais A6 Tankstelle"),
                      ("2025-04-15", "Versicherung Gläubiger-ID DE98ZZZ09999999999", -24.10, "Versicherung"),
                      ("2025-04-22", "Miete IBAN DE89370400440532013000", -950.00, "Miete")],
                     "Neuer Kontostand")


def payee_ids_french(path):
    return payee_ids(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Du 01/05/2025 au 31/05/2025"],
                     ["Date", "Libellé", "Montant", "Solde"], "fr", date_of("d/m/y"),
                     [("2025-05-02", "Prélèvement EDF RUM FR2025EDF0001 ICS FR12ZZZ123456", -72.00,
                       "Prelevement EDF"),
                      ("2025-05-06", "Café 21 Carte 4971 XXXX XXXX 1234", -8.40, "Cafe 21 Carte"),
                      ("2025-05-12", "Virement Dupont FR76 3000 6000 0112 3456 7890 189", 450.00,
                       "Virement Dupont"),
                      ("2025-05-28", "Loyer Réf. 00458712", -820.00, "Loyer")],
                     "Nouveau solde")


def payee_ids_italian(path):
    return payee_ids(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/06/2025 al 30/06/2025"],
                     ["Data", "Descrizione", "Importo", "Saldo"], "it", date_of("d/m/y"),
                     [("2025-06-03", "Addebito SDD Enel Energia Rif. mandato 123456789", -64.90,
                       "Addebito SDD Enel Energia"),
                      ("2025-06-07", "Shell A1 Milano", -55.00, "Shell A1 Milano"),
                      ("2025-06-16", "Bonifico Rossi IT60 X054 2811 1010 0000 0123 456", 300.00, "Bonifico Rossi")],
                     "Saldo finale")


def payee_ids_spanish(path):
    return payee_ids(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/07/2025 - 31/07/2025"],
                     ["Fecha", "Concepto", "Importe", "Saldo"], "es", date_of("d/m/y"),
                     [("2025-07-01", "Recibo Vodafone Ref. mandato ES-2024-99", -39.90, "Recibo Vodafone"),
                      ("2025-07-04", "Transferencia ES91 2100 0418 4502 0005 1332 Nomina", 1980.00,
                       "Transferencia Nomina"),
                      ("2025-07-19", "Total M4 Madrid", -47.30, "Total M4 Madrid")],
                     "Saldo final")


def payee_ids_english(path):
    return payee_ids(path, "EXAMPLE BANK PLC", ["Current account statement", "1 August 2025 to 31 August 2025"],
                     ["Date", "Description", "Amount", "Balance"], "en", date_of("d/m/y"),
                     [("2025-08-01", "DIRECT DEBIT GYM MANDATE REF 88-1234", -35.00, "GYM"),
                      ("2025-08-08", "TESCO 4971 49** **** 1234 LONDON", -23.45, "TESCO LONDON"),
                      ("2025-08-15", "J SMITH GB29 NWBK 6016 1331 9268 19 RENT", 600.00, "J SMITH RENT")],
                     "Closing balance")


def payee_ids_polish(path):
    return payee_ids(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.09.2025 - 30.09.2025"],
                     ["Data", "Opis", "Kwota", "Saldo"], "pl", date_of("d.m.y"),
                     [("2025-09-02", "Przelew Orange Polska 61 1090 1014 0000 0712 1981 2874", -59.99,
                       "Przelew Orange Polska"),
                      ("2025-09-10", "Zakup Biedronka 1234 XXXX XXXX 5678", -41.20, "Zakup Biedronka")],
                     "Saldo końcowe")


# --- Ligatures ------------------------------------------------------------------------------


def ligatures(path):
    """Descriptions set with the ligature characters U+FB00-FB06 of the font."""
    data = [("10/01/2025", "O\ufb03ce Supplies Ltd", -42.10, "Office Supplies Ltd"),
            ("10/06/2025", "Co\ufb00ee Roasters", -12.80, "Coffee Roasters"),
            ("10/13/2025", "\ufb02ower Market \ufb01ne", -25.00, "flower Market fine"),
            ("10/20/2025", "Ra\ufb04e Club Refund", 15.00, "Raffle Club Refund"),
            ("10/27/2025", "Fir\ufb06 Ca\ufb05le Rent", -600.00, "First Castle Rent")]
    bals = running(1000.0, data)
    cols = [(72, "l"), (140, "l"), (460, "r"), (540, "r")]

    def draw(p):
        heading(p, "EXAMPLE TYPE FOUNDRY BANK", ["Checking Account Statement",
                                                 "Statement period 10/01/2025 to 10/31/2025"])
        p.line(cells(cols, ["Date", "Description", "Amount", "Balance"]), bold=True)
        for (d, t, a, _), b in zip(data, bals):
            p.line(cells(cols, [d, t, money(a), money(b)]))
        p.skip()
        p.lines(["Closing balance " + money(bals[-1])])
    document(path, draw)
    return [(mdy(d), a, plain) for d, _, a, plain in data], "CHECKING", bals[-1]


# --- A statement printed again from extracted text ------------------------------------------


def extracted_text(path, lines, expected, kind, balance):
    """Every line one text run in a fixed-pitch font; columns only as runs of spaces."""
    def draw(p):
        for t in lines:
            p.line([(36, "l", t)], pitch=12)
    document(path, draw, font=MONO, bold=MONO)
    return expected, kind, balance


def extracted_text_english(path):
    data = [("11/03/2025", "GROCERY MARKET", -64.35), ("11/07/2025", "PAYROLL EXAMPLE CORP", 2310.00),
            ("11/14/2025", "GAS UTILITY", -88.90), ("11/21/2025", "TRANSFER TO SAVINGS", -250.00),
            ("11/28/2025", "INTEREST PAID", 0.42)]
    bals = running(750.0, data)
    lines = ["EXAMPLE PLAINS BANK", "Checking Account Statement", "Statement period 11/01/2025 to 11/30/2025", "",
             "%-12s%-40s%14s%14s" % ("Date", "Description", "Amount", "Balance")]
    lines += ["%-12s%-40s%14s%14s" % (d, t, money(a), money(b)) for (d, t, a), b in zip(data, bals)]
    lines += ["", "Closing balance %s" % money(bals[-1])]
    return extracted_text(path, lines, [(mdy(d), a, t) for d, t, a in data], "CHECKING", bals[-1])


def extracted_text_french(path):
    data = [("04/11/2025", "Carte Boulangerie", -7.20), ("10/11/2025", "Virement Salaire", 2290.00),
            ("17/11/2025", "Prelevement Electricite", -74.60), ("26/11/2025", "Loyer Novembre", -840.00)]
    lines = ["BANQUE EXEMPLE", "Relevé de compte courant", "Du 01/11/2025 au 30/11/2025", "",
             "%-12s%-36s%14s%14s" % ("Date", "Libellé", "Débit", "Crédit")]
    lines += ["%-12s%-36s%14s%14s" % (d, t, fr_money(-a) if a < 0 else "", fr_money(a) if a > 0 else "")
              for d, t, a in data]
    return extracted_text(path, lines, [(dmy(d), a, t) for d, t, a in data], "CHECKING", None)

# An undated totals line under the table, in each language: the sums of the money out and in
# under their titles (with the closing balance under the balance title, or without), or one
# amount, the rows' sum, under the amount title. It totals the rows and is never a transaction.
TOTALS_DATA = [("2025-03-03", "Shop One", -12.40), ("2025-03-07", "Salary Example", 2100.00),
               ("2025-03-12", "Electric Bill", -64.30), ("2025-03-20", "Rent March", -800.00)]


def totals_line(path, lang, word, bank, titles, opening, closing, dates, shape):
    """titles: date, text, money out, money in, balance, amount; shape "dc" (the two sums),
    "dcb" (and the closing balance) or "one" (the rows' sum under the amount title)."""
    fmt, date = money_of(lang), date_of(dates)
    data = TOTALS_DATA
    bals = running(1000.00, data)
    out = sum(-a for _, _, a in data if a < 0)
    inn = sum(a for _, _, a in data if a > 0)

    def draw(p):
        heading(p, bank, [opening + " " + fmt(1000.00)])
        if shape in ("dc", "dcb"):
            cols = [(60, "l"), (140, "l"), (360, "r"), (440, "r"), (520, "r")]
            p.line(cells(cols, titles[:5]), bold=True)
            for (iso, t, a), b in zip(data, bals):
                p.line(cells(cols, [date(iso), t, fmt(-a) if a < 0 else None, fmt(a) if a > 0 else None, fmt(b)]))
            p.line(cells(cols, [None, word, fmt(out), fmt(inn), fmt(bals[-1]) if shape == "dcb" else None]))
        else:
            cols = [(60, "l"), (140, "l"), (440, "r"), (520, "r")]
            p.line(cells(cols, [titles[0], titles[1], titles[5], titles[4]]), bold=True)
            for (iso, t, a), b in zip(data, bals):
                p.line(cells(cols, [date(iso), t, fmt(a), fmt(b)]))
            p.line(cells(cols, [None, word, fmt(inn - out), None]))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1])])
    document(path, draw)
    return [(iso, a, t) for iso, t, a in data], "CHECKING", bals[-1]


TOTALS = {
    "en": ("EXAMPLE BANK", ["Date", "Description", "Debit", "Credit", "Balance", "Amount"], "Opening balance",
           "Closing balance", "d/m/y"),
    "fr": ("BANQUE EXEMPLE", ["Date", "Libellé", "Débit", "Crédit", "Solde", "Montant"], "Ancien solde",
           "Nouveau solde", "d/m/y"),
    "de": ("BEISPIEL SPARKASSE", ["Datum", "Buchungstext", "Soll", "Haben", "Saldo", "Betrag"], "Alter Kontostand",
           "Neuer Kontostand", "d.m.y"),
    "it": ("BANCA ESEMPIO", ["Data", "Descrizione", "Dare", "Avere", "Saldo", "Importo"], "Saldo iniziale",
           "Saldo finale", "d/m/y"),
    "pl": ("BANK PRZYKŁADOWY", ["Data", "Opis", "Obciążenia", "Uznania", "Saldo", "Kwota"], "Saldo początkowe",
           "Saldo końcowe", "d.m.y"),
    "ru": ("БАНК ПРИМЕР", ["Дата", "Описание", "Дебет", "Кредит", "Остаток", "Сумма"], "Входящий остаток",
           "Исходящий остаток", "d.m.y"),
    "uk": ("БАНК ПРИКЛАД", ["Дата", "Опис", "Дебет", "Кредит", "Залишок", "Сума"], "Вхідний залишок",
           "Вихідний залишок", "d.m.y"),
    "pt": ("BANCO EXEMPLO", ["Data", "Descrição", "Débito", "Crédito", "Saldo", "Montante"], "Saldo inicial",
           "Saldo final", "d/m/y"),
    "es": ("BANCO EJEMPLO", ["Fecha", "Concepto", "Cargo", "Abono", "Saldo", "Importe"], "Saldo anterior",
           "Saldo final", "d/m/y"),
}


def totals(lang, word, shape):
    return lambda path: totals_line(path, lang, word, *TOTALS[lang], shape)


STATEMENTS = [
    ("titles-norwegian-ut-inn", norwegian_ut_inn),
    ("titles-norwegian-ut-av-konto", norwegian_ut_av_inn_pa),
    ("titles-finnish-signed-loppusaldo", finnish_signed),
    ("titles-finnish-pano-otto", finnish_pano_otto),
    ("titles-swiss-belastung-chf", swiss_belastung_chf),
    ("two-line-titles-spanish", two_line_titles_spanish),
    ("two-line-titles-english", two_line_titles_english),
    ("two-line-titles-german", two_line_titles_german),
    ("date-column-last-english", date_last_english),
    ("date-column-last-french", date_last_french),
    ("not-transactions-english", not_transactions_english),
    ("not-transactions-german", not_transactions_german),
    ("dated-second-line-english", dated_second_line_english),
    ("dated-second-line-finnish", dated_second_line_finnish),
    ("rows-at-page-top-to", across_pages),
    ("card-holder-sections-and-details", descriptions_card),
    ("description-ending-in-a-date", lambda path: descriptions_card(path, trailing_date=True)),
    ("description-ending-in-an-iso-date",
     lambda path: descriptions_card(path, trailing_date="GARAGE REPAIR INV 2025-07-28")),
    ("ligatures-in-descriptions", ligatures),
    ("extracted-text-english", extracted_text_english),
    ("extracted-text-french", extracted_text_french),
    ("description-continued-next-page", lambda path: across_pages(path, continued=True)),
    ("titles-swiss-belastung-gutschrift", swiss_belastung),
    ("payee-ids-german", payee_ids_german),
    ("payee-ids-french", payee_ids_french),
    ("payee-ids-italian", payee_ids_italian),
    ("payee-ids-spanish", payee_ids_spanish),
    ("payee-ids-english", payee_ids_english),
    ("payee-ids-polish", payee_ids_polish),
    ("totals-english-totals", totals("en", "Totals", "dcb")),
    ("totals-english-period", totals("en", "Total for this period", "one")),
    ("totals-french-totaux", totals("fr", "Totaux", "dc")),
    ("totals-german-gesamtsumme", totals("de", "Gesamtsumme", "dcb")),
    ("totals-italian-movimenti", totals("it", "Totale movimenti", "one")),
    ("totals-italian-totali", totals("it", "Totali", "dcb")),
    ("totals-polish-suma-obrotow", totals("pl", "Suma obrotów", "dcb")),
    ("totals-russian-itogo-oboroty", totals("ru", "Итого обороты", "dc")),
    ("totals-ukrainian-razom-oboroty", totals("uk", "Разом обороти", "one")),
    ("totals-portuguese-total-geral", totals("pt", "Total geral", "dc")),
    ("totals-portuguese-totais", totals("pt", "Totais", "dcb")),
    ("totals-spanish-totales", totals("es", "Totales", "dcb")),
]

# Layouts the converter does not read right yet, made only with --pending (into a folder of
# their own). None is left: tables with only a balance column and a card bill's payment and
# purchase blocks are made by make_layout_statements_headers.py.
PENDING = [
]


if __name__ == "__main__":
    main(STATEMENTS, pending=PENDING)
