#!/usr/bin/python3
"""Makes statements of classes the other scripts print mostly in English or in one layout,
each here in further languages, column orders and combinations:

  topword     a table over pages whose rows at the top of the next page begin with a short
              word such as "TO", "AN", "DO", "PARA" or "A FAVOR DE"
  continued   the description of a page's last row going on at the top of the next page,
              under the repeated page header and titles
  holder      card bills whose card-holder lines (a name and a masked card number) start a
              section, with a hotel row whose city and stay stand on lines of their own
  hotel       card bills without holder lines whose hotel and car-hire rows hold their city,
              their stay as date-shaped words and a masked card number
  holderpages card bills over pages, the second holder's section starting on a new page
  twoacc      two accounts in one file: a current and a savings account, two cards, an
              account and a card, in several languages' wording, the second account starting
              mid-page or on a new page, each with its own printed closing balance
  extracted   the rows at a page top and continued descriptions printed from extracted text

The variants are split in two halves by a fixed rule, set before the converter read any of
them: inside a class the first, third, fifth ... variant is the "work" half, whose failures
were mended, the others the "held" half, whose reading is only measured.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_unseen7.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_unseen7.py --pending folder [NAME ...]
    /usr/bin/python3 make_layout_statements_unseen7.py --list work|held
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import MONO, document, main, running  # noqa: E402
from make_layout_statements_unseen2 import closing_and_balance, date_of, day_after, money_of  # noqa: E402

from reportlab.pdfbase import pdfmetrics  # noqa: E402
from reportlab.pdfbase.ttfonts import TTFont  # noqa: E402

# The payee names the converter's clean-up makes of these memos (numbers, masked card numbers
# and date-shaped words are left out of a name).
ms.NAMES.update({
    "AIRLINE EXAMPLE TICKET 0142 PASSENGER J EXAMPLE LONDON": "AIRLINE EXAMPLE TICKET PASSENGER",
    "Hotel Miramar Málaga Llegada 06/10 Salida 09/10": "Hotel Miramar Malaga Llegada Sal",
    "Hotel Morski Gdańsk Pobyt 07.08 - 10.08": "Hotel Morski Gdansk Pobyt",
    "Wypożyczalnia Aut Sopot 5555 XXXX XXXX 9876": "Wypozyczalnia Sopot",
    "CAR RENTAL EXAMPLE MONTREAL QC XXXX XXXX XXXX 1234": "CAR RENTAL EXAMPLE MONTREAL QC",
    "HOTEL EXAMPLE BRIGHTON ARRIVAL 09/22 DEPARTURE 09/25": "HOTEL EXAMPLE BRIGHTON ARRIVAL D",
    "Hotel Miramar Valencia Llegada 22/11 Salida 25/11": "Hotel Miramar Valencia Llegada S",
    "Hôtel du Lac Annecy Arrivée 05/09 Départ 08/09": "Hotel du Lac Annecy Arrivee Depa",
    "Hotel Ribeira Porto Chegada 07/04 Partida 10/04": "Hotel Ribeira Porto Chegada Part",
    "Noleggio auto Esempio Pisa 5555 XXXX XXXX 4444": "Noleggio auto Esempio Pisa",
    "Прокат автомобилей Казань 4276 XXXX XXXX 5555": "Prokat avtomobilej Kazan'",
})

# In a row's lines: the lines after it stand at the top of the next page.
PAGE = "\x00page"

# A layout names its columns by role: "d" the date, "p" a second date a day after it (the
# posting or value date), "t" the text, "a" the signed amount, "o" and "i" money out and in,
# "b" the running balance.
ALIGN = {"d": "l", "p": "l", "t": "l", "a": "r", "o": "r", "i": "r", "b": "r"}


def row(iso, text, amount):
    """A transaction: text is its first line or a list of its lines (PAGE among them where a
    page break falls inside the description)."""
    return ("r", iso, text if isinstance(text, list) else [text], amount)


def holder(text, column=None):
    """A card holder's line, which starts a section and is no transaction: at the table's left
    edge, or where column (a role, "t" the text) stands."""
    return ("h", text) if column is None else ("h", text, column)


BREAK = ("B",)


def filler(month, names, count, first_day=1, year="2025", income=None):
    """count rows through part of a month: every sixth row the income when given."""
    out = []
    for k in range(count):
        day = first_day + k * 12 // max(count, 1)
        iso = "%s-%s-%02d" % (year, month, day)
        if income and k % 6 == 2:
            out.append(row(iso, income[0], income[1]))
        else:
            out.append(row(iso, names[k % len(names)], -round(4 + (k * 29 % 120) + (k % 3) * 0.45, 2)))
    return out


class Layout:
    """The columns of one account's table, as cells of a proportional face, or with widths
    (a negative width right-aligns) as one run of a fixed-pitch face, as a statement printed
    again from extracted text holds them."""

    def __init__(self, cols, widths=None):
        self.cols, self.widths = cols, widths

    def cells(self, values):
        if self.widths:
            text = "".join(("%*s" % (-w, v or "")) if w < 0 else ("%-*s" % (w, v or ""))
                           for w, v in zip(self.widths, values)).rstrip()
            return [(36, "l", text)]
        return [(x, ALIGN[r], v) for (r, _, x), v in zip(self.cols, values)]

    def titles(self):
        return self.cells([t for _, t, _ in self.cols])


def draw_account(p, state, lay, top, data, opening, fmt, date, closing, card=False, balance_fmt=None,
                 dated_by="d", page_words=None):
    """One account's table from the current line of page p down, over as many pages as its
    breaks make; top holds the lines that head each further page. state counts the pages.
    Returns the expected rows and the ledger balance."""
    roles = [r for r, _, _ in lay.cols]
    amounts = [d[3] for d in data if d[0] == "r"]
    bals = iter(running(opening, [(None, None, a) for a in amounts]))
    bfmt = balance_fmt or fmt
    bold = not lay.widths

    def page_break():
        p.y = 48
        if page_words:
            state["page"] += 1
            p.line([(36 if lay.widths else 60, "l", page_words(state["page"], state["pages"]))])
        p.next_page()
        for t in top:
            p.line([(36 if lay.widths else 60, "l", t)])
        p.skip()
        p.line(lay.titles(), bold=bold)

    p.line(lay.titles(), bold=bold)
    expected = []
    for item in data:
        if item[0] == "B":
            page_break()
            continue
        if item[0] == "h":
            x = 36 if lay.widths else 60
            if len(item) > 2 and not lay.widths:
                x = next(cx for r, _, cx in lay.cols if r == item[2])
            p.line([(x, "l", item[1])], bold=bold)
            continue
        _, iso, lines, a = item
        b = next(bals)
        cell = {"d": date(iso), "p": date(day_after(iso)), "t": lines[0], "a": fmt(-a) if card else fmt(a),
                "o": fmt(-a) if a < 0 else None, "i": fmt(a) if a > 0 else None, "b": bfmt(b)}
        p.line(lay.cells([cell[r] for r in roles]))
        for more in lines[1:]:
            if more == PAGE:
                page_break()
                continue
            p.line(lay.cells([more if r == "t" else None for r in roles]), pitch=11)
        expected.append((day_after(iso) if dated_by == "p" else iso, a, " ".join(t for t in lines if t != PAGE)))
    footer, balance = closing_and_balance(card, opening, amounts, running(opening, [(0, 0, a) for a in amounts]),
                                          closing, bfmt)
    p.skip()
    for t in footer:
        p.line([(36 if lay.widths else 60, "l", t)])
    return expected, balance


def pages_of(data):
    return 1 + sum(1 for d in data if d[0] == "B") + sum(
        t == PAGE for d in data if d[0] == "r" for t in d[2])


def fixed_pitch_fonts():
    if MONO not in pdfmetrics.getRegisteredFontNames():
        pdfmetrics.registerFont(TTFont(MONO, ms.DEJAVU + "DejaVuSansMono.ttf"))


def statement(path, bank, heading, lay, data, opening, fmt, date, closing, top=None, card=False,
              page_words=None, **kw):
    """A statement of one account: the bank, its heading lines, the table and the closing line."""
    state = {"page": 0, "pages": pages_of(data)}
    out = {}
    x = 36 if lay.widths else 60

    def draw(p):
        p.line([(x, "l", bank)], bold=not lay.widths, pitch=18)
        for t in heading:
            p.line([(x, "l", t)])
        p.skip()
        out["expected"], out["balance"] = draw_account(p, state, lay, top or [bank], data, opening, fmt, date,
                                                       closing, card=card, page_words=page_words, **kw)
        if page_words:
            p.y = 48
            p.line([(x, "l", page_words(state["pages"], state["pages"]))])
    if lay.widths:
        fixed_pitch_fonts()
        document(path, draw, font=MONO, bold=MONO)
    else:
        document(path, draw)
    return out["expected"], "CREDITCARD" if card else "CHECKING", out["balance"]


def accounts(path, bank, parts):
    """Several accounts in one file. Each part: a dict of the account line ("title"), its
    number as the statement's id ("number"), the heading lines under it, the layout, data,
    opening, fmt, date, closing wording, card, and new_page when it starts on a page of its own."""
    state = {"page": 0, "pages": 1}
    expected, found = [], []

    def draw(p):
        p.line([(60, "l", bank)], bold=True, pitch=18)
        for k, part in enumerate(parts):
            if k and part.get("new_page"):
                p.next_page()
                p.line([(60, "l", bank)], bold=True, pitch=18)
            elif k:
                p.skip(2)
            p.line([(60, "l", part["title"])], bold=True)
            for t in part["heading"]:
                p.line([(60, "l", t)])
            p.skip()
            rows, balance = draw_account(p, state, part["layout"], part.get("top", [bank, part["title"]]),
                                         part["data"], part["opening"], part["fmt"], part["date"], part["closing"],
                                         card=part.get("card", False), dated_by=part.get("dated_by", "d"))
            expected.extend(rows)
            found.append((part["number"], "CREDITCARD" if part.get("card") else "CHECKING", balance))
    document(path, draw)
    return expected, found


# --- topword: rows at the top of the next page beginning with a short word -----------------------


def topword_german(path):
    data = filler("03", ["Kartenzahlung Edeka", "Lastschrift Telekom", "Bäckerei Schmidt"], 16,
                  income=("Gehalt Beispiel GmbH", 2650.00))
    data[14] = row("2025-03-12", "Dauerauftrag Miete", -780.00)
    data += [BREAK, row("2025-03-21", "AN Max Beispiel Nebenkosten", -120.00),
             row("2025-03-24", "AN Sparkonto Beispiel", -200.00), row("2025-03-27", "Apotheke am Markt", -18.40)]
    return statement(path, "BEISPIEL SPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.03.2025 - 31.03.2025",
                                                  "Alter Kontostand 2.000,00"],
                     Layout([("d", "Datum", 60), ("t", "Buchungstext", 130), ("a", "Betrag", 460),
                             ("b", "Saldo", 550)]),
                     data, 2000.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand",
                     top=["BEISPIEL SPARKASSE  Kontoauszug Girokonto"],
                     page_words=lambda k, n: "Seite %d von %d" % (k, n))


def topword_french(path):
    data = filler("04", ["Carte Boulangerie Paul", "Prélèvement EDF", "Carte Monoprix"], 15,
                  income=("Virement Salaire Exemple", 2300.00))
    data += [BREAK, row("2025-04-20", "A M. DUPONT LOYER AVRIL", -750.00),
             row("2025-04-23", "VERS LIVRET A", -150.00), row("2025-04-27", "Carte Pharmacie", -12.30)]
    return statement(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Du 01/04/2025 au 30/04/2025",
                                              "Ancien solde 1 800,00"],
                     Layout([("d", "Date", 60), ("t", "Libellé", 130), ("o", "Débit", 420), ("i", "Crédit", 480),
                             ("b", "Solde", 550)]),
                     data, 1800.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde",
                     top=["BANQUE EXEMPLE  Relevé de compte courant"],
                     page_words=lambda k, n: "Page %d / %d" % (k, n))


def topword_spanish(path):
    data = filler("05", ["Compra Mercadona", "Recibo Iberdrola", "Farmacia Central"], 14,
                  income=("Nómina Ejemplo SA", 1980.00))
    data += [BREAK, row("2025-05-19", "A FAVOR DE LUCÍA GÓMEZ", -60.00),
             row("2025-05-22", "PARA CUENTA AHORRO", -300.00), row("2025-05-26", "Compra Carrefour", -41.75)]
    return statement(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/05/2025 - 31/05/2025",
                                             "Saldo anterior 1.400,00"],
                     Layout([("d", "Fecha", 60), ("t", "Concepto", 130), ("a", "Importe", 460),
                             ("b", "Saldo", 550)]),
                     data, 1400.00, money_of("es"), date_of("d/m/y"), "Saldo final",
                     top=["BANCO EJEMPLO  Extracto de cuenta"],
                     page_words=lambda k, n: "Página %d de %d" % (k, n))


def topword_polish(path):
    data = filler("06", ["Biedronka Warszawa", "Orange Polska", "Apteka Centrum"], 15,
                  income=("Wynagrodzenie Przykład", 6100.00))
    data += [BREAK, row("2025-06-19", "DO ZUS SKŁADKA", -1400.00),
             row("2025-06-23", "NA RACHUNEK OSZCZĘDNOŚCIOWY", -500.00), row("2025-06-26", "Żabka Kraków", -14.20)]
    return statement(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.06.2025 - 30.06.2025",
                                                "Saldo początkowe 3 000,00"],
                     Layout([("d", "Data", 60), ("t", "Opis operacji", 130), ("a", "Kwota", 460),
                             ("b", "Saldo", 550)]),
                     data, 3000.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe",
                     top=["BANK PRZYKŁADOWY  Wyciąg z rachunku"],
                     page_words=lambda k, n: "Strona %d z %d" % (k, n))


def topword_english(path):
    # The text first, the date beside the money.
    data = filler("07", ["GROCERY MARKET", "CITY WATER BOARD", "CORNER CAFE"], 16,
                  income=("PAYROLL EXAMPLE CORP", 2400.00))
    data += [BREAK, row("2025-07-20", "TO J SMITH RENT SHARE", -450.00),
             row("2025-07-23", "TO SAVINGS POT", -100.00), row("2025-07-28", "HARBOUR BOOKS", -16.99)]
    return statement(path, "EXAMPLE RIVER BANK", ["Checking Account Statement",
                                                  "Statement period 07/01/2025 to 07/31/2025",
                                                  "Beginning balance 1,200.00"],
                     Layout([("t", "Description", 60), ("d", "Date", 300), ("o", "Withdrawals", 420),
                             ("i", "Deposits", 480), ("b", "Balance", 550)]),
                     data, 1200.00, money_of("en"), date_of("m/d/y"), "Ending balance",
                     top=["EXAMPLE RIVER BANK  Checking Account Statement"],
                     page_words=lambda k, n: "Page %d of %d" % (k, n))


def topword_italian(path):
    data = filler("08", ["Pagamento POS Esselunga", "Addebito SDD Enel", "Prelievo Bancomat"], 14,
                  income=("Stipendio Esempio Srl", 2150.00))
    data += [BREAK, row("2025-08-19", "A FAVORE DI ROSSI MARIO", -250.00),
             row("2025-08-22", "AL CONTO DEPOSITO", -400.00), row("2025-08-26", "Pagamento POS Coop", -33.10)]
    return statement(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/08/2025 al 31/08/2025",
                                             "Saldo iniziale 1.900,00"],
                     Layout([("d", "Data", 60), ("t", "Descrizione", 130), ("o", "Dare", 420), ("i", "Avere", 480),
                             ("b", "Saldo", 550)]),
                     data, 1900.00, money_of("it"), date_of("d/m/y"), "Saldo finale",
                     top=["BANCA ESEMPIO  Estratto conto corrente"],
                     page_words=lambda k, n: "Pagina %d di %d" % (k, n))


# --- continued: a page's last description going on at the top of the next page ------------------


def continued_german(path):
    data = filler("02", ["Kartenzahlung Rewe", "Lastschrift Stadtwerke", "Tankstelle Ost"], 15,
                  income=("Gehalt Beispiel GmbH", 2480.00))
    data += [row("2025-02-20", ["Überweisung Hausverwaltung", PAGE, "Miete Februar Wohnung 3"], -690.00),
             row("2025-02-24", "Kartenzahlung Edeka", -27.80), row("2025-02-26", "Bäckerei Schmidt", -6.40)]
    return statement(path, "BEISPIEL VOLKSBANK", ["Kontoauszug", "Zeitraum 01.02.2025 - 28.02.2025",
                                                  "Alter Kontostand 1.300,00"],
                     Layout([("d", "Datum", 60), ("t", "Buchungstext", 130), ("a", "Betrag", 460),
                             ("b", "Saldo", 550)]),
                     data, 1300.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand",
                     top=["BEISPIEL VOLKSBANK  Kontoauszug"],
                     page_words=lambda k, n: "Seite %d von %d" % (k, n))


def continued_french(path):
    data = filler("03", ["Carte Boulangerie", "Prélèvement Mutuelle", "Carte Franprix"], 14,
                  income=("Virement Salaire", 2380.00))
    data += [row("2025-03-19", ["Virement émis Agence Immobilière", PAGE, "Loyer mars appartement"], -820.00),
             row("2025-03-24", "Carte Librairie", -19.90), row("2025-03-27", "Retrait DAB", -40.00)]
    return statement(path, "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/03/2025 au 31/03/2025",
                                              "Ancien solde 1 500,00"],
                     Layout([("d", "Date", 60), ("t", "Libellé", 130), ("o", "Débit", 420), ("i", "Crédit", 480),
                             ("b", "Solde", 550)]),
                     data, 1500.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde",
                     top=["BANQUE EXEMPLE  Relevé de compte"],
                     page_words=lambda k, n: "Page %d / %d" % (k, n))


def continued_spanish(path):
    data = filler("04", ["Compra Mercadona", "Recibo Endesa", "Compra Eroski"], 15,
                  income=("Nómina Ejemplo SA", 1850.00))
    data += [row("2025-04-20", ["Transferencia emitida Inmobiliaria", PAGE, "Alquiler abril piso centro"], -750.00),
             row("2025-04-24", "Farmacia Central", -9.85), row("2025-04-28", "Bizum a Pedro", -25.00)]
    return statement(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/04/2025 - 30/04/2025",
                                             "Saldo anterior 1.100,00"],
                     Layout([("d", "Fecha", 60), ("t", "Concepto", 130), ("a", "Importe", 460),
                             ("b", "Saldo", 550)]),
                     data, 1100.00, money_of("es"), date_of("d/m/y"), "Saldo final",
                     top=["BANCO EJEMPLO  Extracto de cuenta"],
                     page_words=lambda k, n: "Página %d de %d" % (k, n))


def continued_italian(path):
    data = filler("05", ["Pagamento POS Conad", "Addebito Tim", "Pagamento POS Esselunga"], 14,
                  income=("Accredito Stipendio", 2020.00))
    data += [row("2025-05-19", ["Bonifico a favore di Immobiliare", PAGE, "Affitto maggio appartamento"], -700.00),
             row("2025-05-23", "Farmacia Duomo", -12.35), row("2025-05-27", "Prelievo Bancomat", -100.00)]
    return statement(path, "BANCA ESEMPIO", ["Estratto conto", "Periodo dal 01/05/2025 al 31/05/2025",
                                             "Saldo iniziale 1.600,00"],
                     Layout([("d", "Data", 60), ("p", "Valuta", 120), ("t", "Descrizione", 185),
                             ("a", "Importo", 460), ("b", "Saldo", 550)]),
                     data, 1600.00, money_of("it"), date_of("d/m/y"), "Saldo finale",
                     top=["BANCA ESEMPIO  Estratto conto"],
                     page_words=lambda k, n: "Pagina %d di %d" % (k, n))


def continued_polish(path):
    data = filler("06", ["Lidl Poznań", "PGE Energia", "Apteka Centrum"], 15,
                  income=("Wynagrodzenie Czerwiec", 5400.00))
    data += [row("2025-06-20", ["Przelew wychodzący Spółdzielnia", PAGE, "Czynsz czerwiec mieszkanie"], -1800.00),
             row("2025-06-24", "Żabka Poznań", -11.60), row("2025-06-27", "Orange Polska", -65.00)]
    return statement(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.06.2025 - 30.06.2025",
                                                "Saldo początkowe 2 600,00"],
                     Layout([("d", "Data", 60), ("t", "Opis operacji", 130), ("o", "Obciążenia", 420),
                             ("i", "Uznania", 480), ("b", "Saldo", 550)]),
                     data, 2600.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe",
                     top=["BANK PRZYKŁADOWY  Wyciąg z rachunku"],
                     page_words=lambda k, n: "Strona %d z %d" % (k, n))


def continued_portuguese(path):
    data = filler("07", ["Compra cartão Pingo Doce", "Débito direto EDP", "Compra cartão Continente"], 14,
                  income=("Ordenado Exemplo Lda", 1650.00))
    data += [row("2025-07-19", ["Transferência emitida Senhorio", PAGE, "Renda julho apartamento"], -650.00),
             row("2025-07-23", "Farmácia Central", -14.20), row("2025-07-28", "Levantamento Multibanco", -60.00)]
    return statement(path, "BANCO EXEMPLO", ["Extrato de conta", "Período 01/07/2025 a 31/07/2025",
                                             "Saldo inicial 1.200,00"],
                     Layout([("d", "Data", 60), ("t", "Descrição", 130), ("o", "Débito", 420), ("i", "Crédito", 480),
                             ("b", "Saldo", 550)]),
                     data, 1200.00, money_of("pt"), date_of("d/m/y"), "Saldo final",
                     top=["BANCO EXEMPLO  Extrato de conta"],
                     page_words=lambda k, n: "Página %d de %d" % (k, n))


def continued_card(path):
    # A card bill without a balance column; purchases unsigned, the payment negative.
    data = filler("08", ["HARBOUR BOOKS", "FUEL STATION", "GREEN GROCERS"], 15)
    data[5] = row("2025-08-05", "PAYMENT THANK YOU", 500.00)
    data += [row("2025-08-20", ["AIRLINE EXAMPLE TICKET 0142", PAGE, "PASSENGER J EXAMPLE LONDON"], -389.00),
             row("2025-08-24", "CORNER CAFE", -7.40), row("2025-08-27", "BOOK STORE", -22.00)]
    return statement(path, "EXAMPLE CARD SERVICES", ["Example Platinum Credit Card",
                                                     "Statement period 08/01/2025 to 08/31/2025",
                                                     "Previous balance 640.00"],
                     Layout([("d", "Trans Date", 60), ("p", "Post Date", 120), ("t", "Description", 185),
                             ("a", "Amount", 540)]),
                     data, -640.00, money_of("en"), date_of("m/d/y"), "New balance", card=True, dated_by="p",
                     top=["EXAMPLE CARD SERVICES  Example Platinum Credit Card"],
                     page_words=lambda k, n: "Page %d of %d" % (k, n))


# --- holder: card-holder sections and hotel rows ---------------------------------------------------


def holder_bill(path, bank, heading, titles, holders, opening, fmt, date, closing, top, dated_by="p", **kw):
    """holders: (holder line, rows) where rows are (iso, lines, amount with money out negative).
    The second date dates a row (dated_by "p") unless it is a value date ("Fecha valor", "Date
    valeur", "Data valor"), which dates a row only where no other date is printed."""
    data = []
    for line, rows in holders:
        data.append(holder(line))
        data += [row(*r) for r in rows]
    lay = Layout([("d", titles[0], 60), ("p", titles[1], 145), ("t", titles[2], 250), ("a", titles[3], 540)])
    return statement(path, bank, heading, lay, data, opening, fmt, date, closing, top=top, card=True,
                     dated_by=dated_by, **kw)


def holder_german(path):
    return holder_bill(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung",
                                                     "Abrechnungszeitraum 01.08.2025 - 31.08.2025",
                                                     "Saldo Vormonat 520,00"],
                       ["Kaufdatum", "Buchungsdatum", "Verwendungszweck", "Betrag EUR"],
                       [("MAX BEISPIEL 4111 XXXX XXXX 1234",
                         [("2025-08-02", "Buchhandlung am Dom", -23.90),
                          ("2025-08-06", ["Hotel Seeblick", "Konstanz", "Anreise 03.08. Abreise 06.08."], -312.40),
                          ("2025-08-11", "Zahlung danke", 520.00)]),
                        ("ERIKA BEISPIEL 4111 XXXX XXXX 5678",
                         [("2025-08-14", "Tankstelle Ost", -61.10),
                          ("2025-08-21", "Apotheke am Markt", -14.35)])],
                       -520.00, money_of("de"), date_of("d.m.y"), "Neuer Saldo", ["BEISPIEL KARTENBANK"])


def holder_french(path):
    return holder_bill(path, "BANQUE EXEMPLE", ["Relevé de votre carte de crédit",
                                                "Période du 01/09/2025 au 30/09/2025",
                                                "Solde précédent 410,00"],
                       ["Date opération", "Date valeur", "Libellé", "Montant EUR"],
                       [("MME MARIE EXEMPLE CARTE XXXX XXXX XXXX 4321",
                         [("2025-09-03", "Librairie Voltaire", -45.00),
                          ("2025-09-08", ["Hôtel du Lac", "Annecy", "Arrivée 05/09 Départ 08/09"], -268.00)]),
                        ("M. PAUL EXEMPLE CARTE XXXX XXXX XXXX 8765",
                         [("2025-09-12", "Station Total Nord", -66.10),
                          ("2025-09-18", "Remboursement reçu", 410.00),
                          ("2025-09-23", "Boulangerie du Centre", -12.40)])],
                       -410.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", ["BANQUE EXEMPLE"],
                       dated_by="d")


def holder_spanish(path):
    return holder_bill(path, "BANCO EJEMPLO TARJETAS", ["Liquidación de tarjeta de crédito",
                                                        "Periodo 01/10/2025 - 31/10/2025", "Saldo anterior 720,00"],
                       ["Fecha operación", "Fecha valor", "Concepto", "Importe EUR"],
                       [("TITULAR ANA EJEMPLO XXXX XXXX XXXX 1111",
                         [("2025-10-02", "Restaurante El Faro", -52.30),
                          ("2025-10-09", ["Hotel Miramar", "Málaga", "Llegada 06/10 Salida 09/10"], -345.60)]),
                        ("TITULAR LUIS EJEMPLO XXXX XXXX XXXX 2222",
                         [("2025-10-14", "Gasolinera Norte", -44.10),
                          ("2025-10-20", "Abono recibido", 720.00)])],
                       -720.00, money_of("es"), date_of("d/m/y"), "Saldo pendiente", ["BANCO EJEMPLO TARJETAS"],
                       dated_by="d")


def holder_italian(path):
    return holder_bill(path, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito",
                                                     "Periodo dal 01/11/2025 al 30/11/2025",
                                                     "Saldo precedente 350,00"],
                       ["Data operazione", "Data registrazione", "Descrizione", "Importo in euro"],
                       [("TITOLARE GIULIA ESEMPIO XXXX XXXX XXXX 3333",
                         [("2025-11-03", "Libreria Centrale", -18.90),
                          ("2025-11-07", ["Hotel Bellavista", "Firenze", "Arrivo 04/11 Partenza 07/11"], -298.00)]),
                        ("TITOLARE MARCO ESEMPIO XXXX XXXX XXXX 4444",
                         [("2025-11-12", "Distributore Nord", -61.00),
                          ("2025-11-19", "Pagamento ricevuto", 350.00),
                          ("2025-11-24", "Farmacia Duomo", -12.35)])],
                       -350.00, money_of("it"), date_of("d/m/y"), "Nuovo saldo", ["BANCA ESEMPIO CARTE"])


def holder_polish(path):
    return holder_bill(path, "BANK PRZYKŁADOWY", ["Zestawienie operacji karty kredytowej",
                                                  "Okres rozliczeniowy 01.03.2025 - 31.03.2025",
                                                  "Saldo poprzednie 1 250,00"],
                       ["Data transakcji", "Data księgowania", "Opis operacji", "Kwota w PLN"],
                       [("POSIADACZ JAN PRZYKŁAD 5555 XXXX XXXX 1234",
                         [("2025-03-04", "Sklep Spożywczy Lipa", -184.20),
                          ("2025-03-09", ["Hotel Pod Wawelem", "Kraków", "Przyjazd 06.03 Wyjazd 09.03"], -640.00)]),
                        ("POSIADACZ ANNA PRZYKŁAD 5555 XXXX XXXX 9876",
                         [("2025-03-15", "Stacja Paliw Orlik", -210.00),
                          ("2025-03-22", "Spłata karty dziękujemy", 1250.00)])],
                       -1250.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", ["BANK PRZYKŁADOWY"])


def holder_portuguese(path):
    return holder_bill(path, "BANCO EXEMPLO", ["Extrato do cartão de crédito", "Período 01/04/2025 a 30/04/2025",
                                               "Saldo anterior 480,00"],
                       ["Data movimento", "Data valor", "Descrição", "Montante EUR"],
                       [("TITULAR RITA EXEMPLO XXXX XXXX XXXX 6666",
                         [("2025-04-03", "Livraria Bertrand", -27.50),
                          ("2025-04-10", ["Hotel Ribeira", "Porto", "Chegada 07/04 Partida 10/04"], -256.00)]),
                        ("TITULAR JOÃO EXEMPLO XXXX XXXX XXXX 7777",
                         [("2025-04-15", "Galp Lisboa", -58.40),
                          ("2025-04-22", "Pagamento recebido", 480.00)])],
                       -480.00, money_of("pt"), date_of("d/m/y"), "Novo saldo", ["BANCO EXEMPLO"],
                       dated_by="d")


def holder_english(path):
    # The posting date first, the transaction date beside the text.
    data = [holder("MR J EXAMPLE CARD ENDING 4321"),
            row("2025-05-02", "HARBOUR BOOKS", -44.90),
            row("2025-05-07", ["HOTEL EXAMPLE", "EDINBURGH", "ARRIVAL 05/04 DEPARTURE 05/07"], -412.00),
            holder("MRS A EXAMPLE CARD ENDING 8765"),
            row("2025-05-12", "FUEL STATION", -61.25),
            row("2025-05-18", "PAYMENT RECEIVED THANK YOU", 600.00)]
    lay = Layout([("p", "Posting Date", 60), ("d", "Transaction Date", 130), ("t", "Details", 230),
                  ("a", "Amount", 540)])
    return statement(path, "EXAMPLE CARD SERVICES", ["Credit Card Statement",
                                                     "Statement period 05/01/2025 to 05/31/2025",
                                                     "Previous balance 600.00"],
                     lay, data, -600.00, money_of("en"), date_of("m/d/y"), "New balance", card=True, dated_by="p")


# --- hotel: hotel and car-hire rows keeping their city, no holder lines ---------------------------


def hotel_bill(path, bank, heading, titles, rows, opening, fmt, date, closing):
    lay = Layout([("d", titles[0], 60), ("t", titles[1], 130), ("a", titles[2], 540)])
    return statement(path, bank, heading, lay, [row(*r) for r in rows], opening, fmt, date, closing, card=True)


def hotel_spanish(path):
    return hotel_bill(path, "BANCO EJEMPLO TARJETAS", ["Extracto tarjeta Visa Oro", "Periodo 01/06/2025 - 30/06/2025",
                                                       "Saldo anterior 300,00"],
                      ["Fecha", "Concepto", "Importe"],
                      [("2025-06-03", "Librería El Puerto", -18.75),
                       ("2025-06-09", ["Parador de Granada", "Granada", "Estancia 06/06 - 09/06"], -420.00),
                       ("2025-06-15", ["Alquiler coches Ejemplo", "Sevilla 4111 XXXX XXXX 1234"], -96.00),
                       ("2025-06-20", "Pago recibido gracias", 300.00)],
                      -300.00, money_of("es"), date_of("d/m/y"), "Saldo pendiente")


def hotel_italian(path):
    return hotel_bill(path, "BANCA ESEMPIO CARTE", ["Estratto conto Mastercard", "Periodo dal 01/07/2025 al 31/07/2025",
                                                    "Saldo precedente 250,00"],
                      ["Data", "Descrizione", "Importo"],
                      [("2025-07-02", "Ristorante Il Faro", -52.40),
                       ("2025-07-08", ["Albergo Centrale", "Bologna", "Soggiorno 05/07 - 08/07"], -330.00),
                       ("2025-07-14", ["Noleggio auto Esempio", "Pisa 5555 XXXX XXXX 4444"], -120.00),
                       ("2025-07-21", "Pagamento ricevuto", 250.00)],
                      -250.00, money_of("it"), date_of("d/m/y"), "Nuovo saldo")


def hotel_polish(path):
    return hotel_bill(path, "BANK PRZYKŁADOWY", ["Wyciąg karty kredytowej", "Okres 01.08.2025 - 31.08.2025",
                                                 "Saldo poprzednie 900,00"],
                      ["Data", "Opis", "Kwota"],
                      [("2025-08-04", "Księgarnia Pod Dębem", -64.90),
                       ("2025-08-10", ["Hotel Morski", "Gdańsk", "Pobyt 07.08 - 10.08"], -780.00),
                       ("2025-08-16", ["Wypożyczalnia Aut", "Sopot 5555 XXXX XXXX 9876"], -260.00),
                       ("2025-08-22", "Spłata karty", 900.00)],
                      -900.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe")


def hotel_russian(path):
    return hotel_bill(path, "БАНК ПРИМЕР", ["Отчёт по кредитной карте", "Период 01.09.2025 - 30.09.2025",
                                            "Задолженность на начало периода 14 000,00"],
                      ["Дата", "Описание операции", "Сумма"],
                      [("2025-09-03", "Книжный магазин", -990.00),
                       ("2025-09-09", ["Гостиница Невский", "Санкт-Петербург", "Заезд 06.09 Выезд 09.09"], -12400.00),
                       ("2025-09-15", ["Прокат автомобилей", "Казань 4276 XXXX XXXX 5555"], -4500.00),
                       ("2025-09-22", "Погашение кредита", 14000.00)],
                      -14000.00, money_of("ru"), date_of("d.m.y"), "Задолженность на конец периода")


def hotel_canadian(path):
    return hotel_bill(path, "EXAMPLE CANADIAN BANK", ["Example Rewards Mastercard",
                                                      "Statement period 10/01/2025 to 10/31/2025",
                                                      "Previous balance 450.00"],
                      ["Date", "Description", "Amount"],
                      [("2025-10-02", "GROCERY STORE", -67.85),
                       ("2025-10-08", ["HOTEL EXAMPLE", "QUEBEC QC", "ARRIVAL 10/05 DEPARTURE 10/08"], -389.50),
                       ("2025-10-14", ["CAR RENTAL EXAMPLE", "MONTREAL QC XXXX XXXX XXXX 1234"], -142.00),
                       ("2025-10-21", "PAYMENT RECEIVED THANK YOU", 450.00)],
                      -450.00, money_of("en"), date_of("m/d/y"), "New balance")


# --- holderpages: a card bill over pages, a holder's section starting on the next page -------------


def holderpages(path, bank, heading, titles, first, second, opening, fmt, date, closing, page_words, dated_by="p"):
    data = [holder(first[0])] + first[1] + [BREAK, holder(second[0])] + second[1]
    lay = Layout([("d", titles[0], 60), ("p", titles[1], 145), ("t", titles[2], 250), ("a", titles[3], 540)])
    return statement(path, bank, heading, lay, data, opening, fmt, date, closing, top=[bank, heading[0]],
                     card=True, dated_by=dated_by, page_words=page_words)


def holderpages_english(path):
    first = filler("09", ["HARBOUR BOOKS", "FUEL STATION", "GREEN GROCERS", "CORNER CAFE"], 18)
    first[4] = row("2025-09-04", "PAYMENT THANK YOU", 800.00)
    second = [row("2025-09-20", "TO GO COFFEE BAR", -5.80), row("2025-09-22", "RAIL TICKETS", -64.00),
              row("2025-09-25", ["HOTEL EXAMPLE", "BRIGHTON", "ARRIVAL 09/22 DEPARTURE 09/25"], -298.00)]
    return holderpages(path, "EXAMPLE CARD SERVICES", ["Example Visa Signature Card",
                                                       "Statement period 09/01/2025 to 09/30/2025",
                                                       "Previous balance 800.00"],
                       ["Trans Date", "Post Date", "Description", "Amount"],
                       ("J EXAMPLE XXXX XXXX XXXX 1234", first), ("A EXAMPLE XXXX XXXX XXXX 5678", second),
                       -800.00, money_of("en"), date_of("m/d/y"), "New balance",
                       lambda k, n: "Page %d of %d" % (k, n))


def holderpages_german(path):
    first = filler("10", ["Buchhandlung am Dom", "Tankstelle Ost", "Rewe Markt", "Bäckerei Schmidt"], 17)
    first[4] = row("2025-10-04", "Zahlung danke", 600.00)
    second = [row("2025-10-20", "AN Bord Bistro", -12.50), row("2025-10-22", "Bahn Ticket", -89.00),
              row("2025-10-25", ["Hotel Alpenblick", "Garmisch", "Anreise 22.10. Abreise 25.10."], -356.00)]
    return holderpages(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung",
                                                     "Abrechnungszeitraum 01.10.2025 - 31.10.2025",
                                                     "Saldo Vormonat 600,00"],
                       ["Kaufdatum", "Buchungsdatum", "Verwendungszweck", "Betrag EUR"],
                       ("MAX BEISPIEL 4111 XXXX XXXX 1234", first), ("ERIKA BEISPIEL 4111 XXXX XXXX 5678", second),
                       -600.00, money_of("de"), date_of("d.m.y"), "Neuer Saldo",
                       lambda k, n: "Seite %d von %d" % (k, n))


def holderpages_spanish(path):
    first = filler("11", ["Restaurante El Faro", "Gasolinera Norte", "Farmacia Central", "Librería El Puerto"], 16)
    first[4] = row("2025-11-04", "Abono recibido", 700.00)
    second = [row("2025-11-20", "A BORDO CAFETERÍA", -4.60), row("2025-11-22", "Renfe Billete", -56.00),
              row("2025-11-25", ["Hotel Miramar", "Valencia", "Llegada 22/11 Salida 25/11"], -310.00)]
    return holderpages(path, "BANCO EJEMPLO TARJETAS", ["Liquidación de tarjeta de crédito",
                                                        "Periodo 01/11/2025 - 30/11/2025", "Saldo anterior 700,00"],
                       ["Fecha operación", "Fecha valor", "Concepto", "Importe EUR"],
                       ("TITULAR ANA EJEMPLO XXXX XXXX XXXX 1111", first),
                       ("TITULAR LUIS EJEMPLO XXXX XXXX XXXX 2222", second),
                       -700.00, money_of("es"), date_of("d/m/y"), "Saldo pendiente",
                       lambda k, n: "Página %d de %d" % (k, n), dated_by="d")


# --- twoacc: two accounts in one file ---------------------------------------------------------------


def part(title, number, heading, cols, data, opening, fmt, date, closing, **kw):
    out = {"title": title, "number": number, "heading": heading, "layout": Layout(cols),
           "data": [row(*d) for d in data], "opening": opening, "fmt": fmt, "date": date, "closing": closing}
    out.update(kw)
    return out


def twoacc_german(path):
    """Girokonto and Tagesgeldkonto on one page, each with a running balance."""
    cols = [("d", "Datum", 60), ("t", "Buchungstext", 130), ("a", "Betrag", 460), ("b", "Saldo", 550)]
    fmt, date = money_of("de"), date_of("d.m.y")
    return accounts(path, "BEISPIEL SPARKASSE", [
        part("Girokonto Nr. 1234567890", "1234567890", ["Kontoauszug 01.05.2025 - 31.05.2025",
                                                        "Alter Kontostand 1.200,00"], cols,
             [("2025-05-02", "Lastschrift Stadtwerke", -64.20), ("2025-05-07", "Gehalt Beispiel GmbH", 2600.00),
              ("2025-05-16", "Dauerauftrag Miete", -950.00), ("2025-05-20", "Übertrag auf Tagesgeld", -300.00)],
             1200.00, fmt, date, "Neuer Kontostand"),
        part("Tagesgeldkonto Nr. 9876543210", "9876543210", ["Kontoauszug 01.05.2025 - 31.05.2025",
                                                             "Alter Kontostand 5.000,00"], cols,
             [("2025-05-20", "Übertrag von Girokonto", 300.00), ("2025-05-31", "Zinsen", 4.10)],
             5000.00, fmt, date, "Neuer Kontostand")])


def twoacc_french(path):
    """Compte chèques and Livret A on one page, money out and in apart, no balance column."""
    cols = [("d", "Date", 60), ("t", "Libellé", 130), ("o", "Débit", 440), ("i", "Crédit", 530)]
    fmt, date = money_of("fr", sign="none"), date_of("d/m/y")
    return accounts(path, "BANQUE EXEMPLE", [
        part("Compte chèques n° 30004 00123 00012345678", "300040012300012345678",
             ["Relevé du 01/06/2025 au 30/06/2025", "Solde créditeur au 31/05/2025 640,00"], cols,
             [("2025-06-03", "Prélèvement Loyer", -750.00), ("2025-06-06", "Virement Salaire", 2300.00),
              ("2025-06-19", "Carte Boulangerie", -9.60), ("2025-06-25", "Virement vers Livret A", -200.00)],
             640.00, fmt, date, "Solde créditeur au 30/06/2025"),
        part("Livret A n° 30004 00123 00087654321", "300040012300087654321",
             ["Relevé du 01/06/2025 au 30/06/2025", "Solde créditeur au 31/05/2025 6 000,00"], cols,
             [("2025-06-25", "Virement depuis Compte chèques", 200.00), ("2025-06-30", "Intérêts", 3.15)],
             6000.00, fmt, date, "Solde créditeur au 30/06/2025")])


def twoacc_italian(path):
    """Conto corrente and conto deposito, the second on a page of its own."""
    cols = [("d", "Data", 60), ("t", "Descrizione", 130), ("o", "Dare", 420), ("i", "Avere", 480), ("b", "Saldo", 550)]
    fmt, date = money_of("it"), date_of("d/m/y")
    return accounts(path, "BANCA ESEMPIO", [
        part("Conto corrente n. 000012345678", "000012345678", ["Periodo dal 01/07/2025 al 31/07/2025",
                                                               "Saldo iniziale 930,00"], cols,
             [("2025-07-02", "Pagamento POS Esselunga", -56.80), ("2025-07-10", "Stipendio Esempio Srl", 2150.00),
              ("2025-07-18", "Addebito SDD Enel", -91.40), ("2025-07-25", "Giroconto a deposito", -500.00)],
             930.00, fmt, date, "Saldo finale"),
        part("Conto deposito n. 000087654321", "000087654321", ["Periodo dal 01/07/2025 al 31/07/2025",
                                                               "Saldo iniziale 10.000,00"], cols,
             [("2025-07-25", "Giroconto da conto corrente", 500.00), ("2025-07-31", "Interessi creditori", 12.40)],
             10000.00, fmt, date, "Saldo finale", new_page=True)])


def twoacc_polish(path):
    """Rachunek bieżący and rachunek oszczędnościowy on one page."""
    cols = [("d", "Data", 60), ("t", "Opis operacji", 130), ("a", "Kwota", 460), ("b", "Saldo", 550)]
    fmt, date = money_of("pl"), date_of("d.m.y")
    return accounts(path, "BANK PRZYKŁADOWY", [
        part("Rachunek bieżący nr 12 1020 1026 0000 0402 0123 4567", "1210201026000004020123",
             ["Okres 01.08.2025 - 31.08.2025", "Saldo początkowe 2 300,00"], cols,
             [("2025-08-04", "Biedronka Warszawa", -87.30), ("2025-08-11", "Wynagrodzenie Przykład", 6100.00),
              ("2025-08-18", "Orange Polska", -65.00), ("2025-08-25", "Przelew na oszczędności", -1000.00)],
             2300.00, fmt, date, "Saldo końcowe"),
        part("Rachunek oszczędnościowy nr 34 1020 1026 0000 0402 0987 6543", "3410201026000004020987",
             ["Okres 01.08.2025 - 31.08.2025", "Saldo początkowe 8 000,00"], cols,
             [("2025-08-25", "Przelew z rachunku bieżącego", 1000.00), ("2025-08-31", "Odsetki", 9.80)],
             8000.00, fmt, date, "Saldo końcowe")])


def twoacc_portuguese(path):
    """Conta à ordem and conta poupança, the second on a page of its own."""
    cols = [("d", "Data", 60), ("t", "Descrição", 130), ("o", "Débito", 420), ("i", "Crédito", 480),
            ("b", "Saldo", 550)]
    fmt, date = money_of("pt"), date_of("d/m/y")
    return accounts(path, "BANCO EXEMPLO", [
        part("Conta à ordem n.º 0035 0123 00012345678", "0035012300012345678",
             ["Período 01/09/2025 a 30/09/2025", "Saldo inicial 1.000,00"], cols,
             [("2025-09-01", "Compra cartão Pingo Doce", -43.15), ("2025-09-08", "Ordenado Exemplo Lda", 1650.00),
              ("2025-09-15", "Débito direto EDP", -72.30), ("2025-09-22", "Transferência para poupança", -250.00)],
             1000.00, fmt, date, "Saldo final"),
        part("Conta poupança n.º 0035 0123 00087654321", "0035012300087654321",
             ["Período 01/09/2025 a 30/09/2025", "Saldo inicial 4.000,00"], cols,
             [("2025-09-22", "Transferência da conta à ordem", 250.00), ("2025-09-30", "Juros", 2.60)],
             4000.00, fmt, date, "Saldo final", new_page=True)])


def twoacc_cards(path):
    """Two cards of one customer, each its own bill with what it owes."""
    cols = [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)]
    fmt, date = money_of("en"), date_of("m/d/y")
    return accounts(path, "EXAMPLE CARD SERVICES", [
        part("Example Visa Card XXXX XXXX XXXX 1234", "XXXXXXXXXXXX1234",
             ["Statement period 10/01/2025 to 10/31/2025", "Previous balance 310.00"], cols,
             [("2025-10-03", "HARBOUR BOOKS", -44.90), ("2025-10-09", "PAYMENT THANK YOU", 310.00),
              ("2025-10-15", "FUEL STATION", -61.25)],
             -310.00, fmt, date, "New balance", card=True),
        part("Example Mastercard XXXX XXXX XXXX 5678", "XXXXXXXXXXXX5678",
             ["Statement period 10/01/2025 to 10/31/2025", "Previous balance 120.00"], cols,
             [("2025-10-05", "GREEN GROCERS", -93.10), ("2025-10-12", "CORNER CAFE", -7.40),
              ("2025-10-20", "PAYMENT THANK YOU", 120.00)],
             -120.00, fmt, date, "New balance", card=True, new_page=True)])


def twoacc_russian(path):
    """Текущий счёт and сберегательный счёт on one page."""
    cols = [("d", "Дата", 60), ("t", "Описание операции", 130), ("a", "Сумма", 460), ("b", "Остаток", 550)]
    fmt, date = money_of("ru"), date_of("d.m.y")
    return accounts(path, "БАНК ПРИМЕР", [
        part("Текущий счёт № 40817810000001234567", "40817810000001234567",
             ["Период 01.11.2025 - 30.11.2025", "Входящий остаток 12 000,00"], cols,
             [("2025-11-03", "Магазин Пятёрочка", -1240.50), ("2025-11-10", "Зарплата ООО Пример", 58000.00),
              ("2025-11-17", "Оплата связи", -650.00), ("2025-11-24", "Перевод на сберегательный счёт", -10000.00)],
             12000.00, fmt, date, "Исходящий остаток"),
        part("Сберегательный счёт № 40817810000007654321", "40817810000007654321",
             ["Период 01.11.2025 - 30.11.2025", "Входящий остаток 50 000,00"], cols,
             [("2025-11-24", "Перевод с текущего счёта", 10000.00), ("2025-11-30", "Проценты", 205.40)],
             50000.00, fmt, date, "Исходящий остаток")])


def twoacc_checkingcard(path):
    """A checking account over two pages, then on the second page its credit card."""
    fmt, date = money_of("en"), date_of("m/d/y")
    checking = filler("12", ["GROCERY MARKET", "CITY WATER BOARD", "HARBOUR BOOKS"], 36,
                      income=("PAYROLL EXAMPLE CORP", 2800.00))
    data = [(d[1], d[2], d[3]) for d in checking]
    first = part("Checking Account 000123456", "000123456", ["Statement period 12/01/2025 to 12/31/2025",
                                                              "Beginning balance 1,500.00"],
                 [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 460), ("b", "Balance", 550)],
                 data, 1500.00, fmt, date, "Ending balance", top=["EXAMPLE FAMILY BANK  Checking Account 000123456"])
    first["data"].insert(30, BREAK)
    return accounts(path, "EXAMPLE FAMILY BANK", [
        first,
        part("Example Visa Card 4111 XXXX XXXX 9012", "4111XXXXXXXX9012",
             ["Statement period 12/01/2025 to 12/31/2025", "Previous balance 250.00"],
             [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)],
             [("2025-12-04", "FUEL STATION", -58.20), ("2025-12-11", "PAYMENT THANK YOU", 250.00),
              ("2025-12-18", "CORNER CAFE", -9.80)],
             -250.00, fmt, date, "New balance", card=True)])


def twoacc_spanish(path):
    """Cuenta corriente and its tarjeta de crédito on the next page."""
    fmt, date = money_of("es"), date_of("d/m/y")
    return accounts(path, "BANCO EJEMPLO", [
        part("Cuenta corriente ES91 2100 0418 4502 0005 1332", "21000418450200051332",
             ["Periodo 01/02/2025 - 28/02/2025", "Saldo anterior 950,00"],
             [("d", "Fecha", 60), ("t", "Concepto", 130), ("a", "Importe", 460), ("b", "Saldo", 550)],
             [("2025-02-04", "Recibo Iberdrola", -73.20), ("2025-02-10", "Nómina Ejemplo SA", 1850.00),
              ("2025-02-21", "Compra Mercadona", -58.45)],
             950.00, fmt, date, "Saldo final"),
        part("Tarjeta de crédito 4940 XXXX XXXX 3456", "4940XXXXXXXX3456",
             ["Periodo 01/02/2025 - 28/02/2025", "Saldo anterior 410,00"],
             [("d", "Fecha", 60), ("t", "Comercio", 130), ("a", "Importe", 540)],
             [("2025-02-06", "Restaurante El Faro", -48.60), ("2025-02-14", "Abono recibido", 410.00),
              ("2025-02-20", "Gasolinera Norte", -47.30)],
             -410.00, fmt, date, "Saldo pendiente", card=True, new_page=True)])


# --- extracted: page tops and continued descriptions printed from extracted text ------------------


def extracted_topword_english(path):
    data = filler("03", ["GROCERY MARKET", "GAS UTILITY", "BOOK STORE"], 20, income=("PAYROLL EXAMPLE CORP", 2310.00))
    data += [BREAK, row("2025-03-21", "TO J SMITH DINNER", -40.00), row("2025-03-25", "TO SAVINGS", -250.00),
             row("2025-03-28", "CORNER CAFE", -7.25)]
    return statement(path, "EXAMPLE PLAINS BANK", ["Checking Account Statement",
                                                   "Statement period 03/01/2025 to 03/31/2025",
                                                   "Beginning balance 750.00"],
                     Layout([("d", "Date", 0), ("t", "Description", 0), ("a", "Amount", 0), ("b", "Balance", 0)],
                            widths=(12, 30, -14, -14)),
                     data, 750.00, money_of("en"), date_of("m/d/y"), "Ending balance",
                     top=["EXAMPLE PLAINS BANK  Checking Account Statement"],
                     page_words=lambda k, n: "Page %d of %d" % (k, n))


def extracted_continued_german(path):
    data = filler("04", ["Kartenzahlung Aldi Süd", "Lastschrift Telekom", "Bäckerei Schmidt"], 19,
                  income=("Gehalt Beispiel GmbH", 2720.00))
    data += [row("2025-04-20", ["Überweisung Hausverwaltung", PAGE, "Miete April Wohnung 3"], -690.00),
             row("2025-04-24", "AN Sparkonto", -100.00), row("2025-04-27", "Apotheke am Markt", -9.95)]
    return statement(path, "BEISPIEL STADTSPARKASSE", ["Kontoauszug Girokonto", "Zeitraum 01.04.2025 - 30.04.2025",
                                                       "Alter Kontostand 1.300,00"],
                     Layout([("d", "Datum", 0), ("t", "Verwendungszweck", 0), ("a", "Betrag", 0), ("b", "Saldo", 0)],
                            widths=(12, 34, -14, -14)),
                     data, 1300.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand",
                     top=["BEISPIEL STADTSPARKASSE  Kontoauszug Girokonto"],
                     page_words=lambda k, n: "Seite %d von %d" % (k, n))


def extracted_holder_french(path):
    data = [holder("MME MARIE EXEMPLE CARTE XXXX XXXX XXXX 4321"),
            row("2025-05-03", "Librairie Voltaire", -45.00),
            row("2025-05-08", ["Hôtel de la Plage", "Biarritz", "Arrivée 05/05 Départ 08/05"], -268.00),
            holder("M. PAUL EXEMPLE CARTE XXXX XXXX XXXX 8765"),
            row("2025-05-12", "Station Total Nord", -66.10),
            row("2025-05-18", "Remboursement reçu", 420.00)]
    return statement(path, "BANQUE EXEMPLE", ["Relevé de votre carte de crédit", "Période du 01/05/2025 au 31/05/2025",
                                              "Solde précédent 420,00"],
                     Layout([("d", "Date", 0), ("t", "Libellé", 0), ("a", "Montant", 0)], widths=(12, 36, -14)),
                     data, -420.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", card=True)


def extracted_topword_spanish(path):
    data = filler("06", ["Compra Eroski", "Recibo Endesa", "Cajero automático"], 20,
                  income=("Nómina Ejemplo SA", 1850.00))
    data += [BREAK, row("2025-06-20", "A FAVOR DE PEDRO RUIZ", -35.00),
             row("2025-06-24", "PARA CUENTA AHORRO", -200.00),
             row("2025-06-27", "Farmacia Central", -9.85)]
    return statement(path, "BANCO EJEMPLO", ["Extracto de cuenta corriente", "Periodo 01/06/2025 - 30/06/2025",
                                             "Saldo anterior 720,00"],
                     Layout([("d", "Fecha", 0), ("t", "Concepto", 0), ("a", "Importe", 0), ("b", "Saldo", 0)],
                            widths=(12, 34, -14, -14)),
                     data, 720.00, money_of("es"), date_of("d/m/y"), "Saldo final",
                     top=["BANCO EJEMPLO  Extracto de cuenta corriente"],
                     page_words=lambda k, n: "Página %d de %d" % (k, n))


# Each class's variants in a fixed order; the first, third, fifth ... are the working half.
def twoacc_french_cheques(path):
    """Compte de chèques with a running balance and a compte sur livret, each closing on its
    dated credit balance."""
    cols = [("d", "Date", 60), ("t", "Opération", 130), ("o", "Débit", 380), ("i", "Crédit", 460), ("b", "Solde", 550)]
    fmt, date = money_of("fr", sign="none"), date_of("d/m/y")
    return accounts(path, "CAISSE EXEMPLE", [
        part("Compte de chèques n° 10278 00012 00045678901", "102780001200045678901",
             ["Relevé du 01/07/2025 au 31/07/2025", "Solde créditeur au 30/06/2025 1 210,00"], cols,
             [("2025-07-02", "Prélèvement Électricité", -88.40), ("2025-07-08", "Virement Salaire", 2450.00),
              ("2025-07-21", "Retrait DAB", -60.00)],
             1210.00, fmt, date, "Solde créditeur au 31/07/2025"),
        part("Compte sur livret n° 10278 00012 00098765432", "102780001200098765432",
             ["Relevé du 01/07/2025 au 31/07/2025", "Solde créditeur au 30/06/2025 3 400,00"], cols,
             [("2025-07-15", "Versement", 150.00), ("2025-07-31", "Intérêts", 2.85)],
             3400.00, fmt, date, "Solde créditeur au 31/07/2025")])


def twoacc_canadian(path):
    """A chequing and a savings account of a Canadian bank, the second on a page of its own."""
    cols = [("d", "Date", 60), ("t", "Description", 130), ("o", "Withdrawals", 400), ("i", "Deposits", 480),
            ("b", "Balance", 555)]
    fmt, date = money_of("en"), date_of("m/d/y")
    return accounts(path, "EXAMPLE TRUST", [
        part("Chequing Account 01234-5678901", "012345678901", ["Statement period 03/01/2025 to 03/31/2025",
                                                                "Opening balance 820.00"], cols,
             [("2025-03-03", "NORTH HYDRO UTILITIES", -96.20), ("2025-03-14", "PAYROLL DEPOSIT", 2100.00),
              ("2025-03-25", "TRANSFER TO SAVINGS", -400.00)],
             820.00, fmt, date, "Closing balance"),
        part("Savings Account 01234-5678902", "012345678902", ["Statement period 03/01/2025 to 03/31/2025",
                                                               "Opening balance 2,600.00"], cols,
             [("2025-03-25", "TRANSFER FROM CHEQUING", 400.00), ("2025-03-31", "INTEREST", 1.95)],
             2600.00, fmt, date, "Closing balance", new_page=True)])


def twoacc_brands(path):
    """Two cards named by their brands after the bank's name, no card word before the brand."""
    cols = [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)]
    fmt, date = money_of("en"), date_of("m/d/y")
    return accounts(path, "EXAMPLE NATIONAL BANK", [
        part("Example National Mastercard Gold 5412 XXXX XXXX 0042", "5412XXXXXXXX0042",
             ["Statement period 05/01/2025 to 05/31/2025", "Previous balance 85.00"], cols,
             [("2025-05-04", "BOOK NOOK", -22.60), ("2025-05-11", "PAYMENT RECEIVED", 85.00),
              ("2025-05-19", "TRAIN TICKETS", -38.00)],
             -85.00, fmt, date, "New balance", card=True),
        part("American Express Card XXXX XXXXXX X1005", "XXXXXXXXXXX1005",
             ["Statement period 05/01/2025 to 05/31/2025", "Previous balance 40.00"], cols,
             [("2025-05-07", "SEASIDE DINER", -51.30), ("2025-05-23", "PAYMENT RECEIVED", 40.00)],
             -40.00, fmt, date, "New balance", card=True, new_page=True)])


def twoacc_girovisa(path):
    """A Girokonto and the bank's Visa card named by its brand, on the next page."""
    fmt, date = money_of("de"), date_of("d.m.y")
    return accounts(path, "BEISPIEL VOLKSBANK", [
        part("Girokonto Nr. 4455667788", "4455667788", ["Kontoauszug 01.04.2025 - 30.04.2025",
                                                        "Alter Kontostand 640,00"],
             [("d", "Datum", 60), ("t", "Buchungstext", 130), ("a", "Betrag", 460), ("b", "Saldo", 550)],
             [("2025-04-03", "Lastschrift Versicherung", -45.90), ("2025-04-10", "Gehalt Beispiel KG", 2300.00),
              ("2025-04-22", "Ausgleich Visa Karte", -130.00)],
             640.00, fmt, date, "Neuer Kontostand"),
        part("Beispiel Volksbank Visa Karte 4921 XXXX XXXX 7731", "4921XXXXXXXX7731",
             ["Abrechnungszeitraum 01.04.2025 - 30.04.2025", "Saldo Vormonat 130,00"],
             [("d", "Datum", 60), ("t", "Händler", 130), ("a", "Betrag", 540)],
             [("2025-04-06", "Tankstelle Nord", -58.40), ("2025-04-22", "Zahlung erhalten", 130.00),
              ("2025-04-26", "Buchhandlung Markt", -19.90)],
             -130.00, fmt, date, "Neuer Saldo", card=True, new_page=True)])


CLASSES = [
    ("topword", [("german", topword_german), ("french", topword_french), ("spanish", topword_spanish),
                 ("polish", topword_polish), ("english", topword_english), ("italian", topword_italian)]),
    ("continued", [("german", continued_german), ("french", continued_french), ("spanish", continued_spanish),
                   ("italian", continued_italian), ("polish", continued_polish),
                   ("portuguese", continued_portuguese), ("card", continued_card)]),
    ("holder", [("german", holder_german), ("french", holder_french), ("spanish", holder_spanish),
                ("italian", holder_italian), ("polish", holder_polish), ("portuguese", holder_portuguese),
                ("english", holder_english)]),
    ("hotel", [("spanish", hotel_spanish), ("italian", hotel_italian), ("polish", hotel_polish),
               ("russian", hotel_russian), ("canadian", hotel_canadian)]),
    ("holderpages", [("english", holderpages_english), ("german", holderpages_german),
                     ("spanish", holderpages_spanish)]),
    ("extracted", [("topword-english", extracted_topword_english), ("continued-german", extracted_continued_german),
                   ("holder-french", extracted_holder_french), ("topword-spanish", extracted_topword_spanish)]),
]
ACCOUNT_CLASSES = [
    ("twoacc", [("german", twoacc_german), ("french", twoacc_french), ("italian", twoacc_italian),
                ("polish", twoacc_polish), ("portuguese", twoacc_portuguese), ("cards", twoacc_cards),
                ("russian", twoacc_russian), ("checkingcard", twoacc_checkingcard), ("spanish", twoacc_spanish),
                ("french-cheques", twoacc_french_cheques), ("canadian", twoacc_canadian), ("brands", twoacc_brands),
                ("girovisa", twoacc_girovisa)]),
]


def named(classes):
    return [("unseen-%s-%s" % (cls, lang), make) for cls, variants in classes for lang, make in variants]


EVERY = named(CLASSES)
EVERY_ACCOUNTS = named(ACCOUNT_CLASSES)
HALF = {"unseen-%s-%s" % (cls, lang): "work" if k % 2 == 0 else "held"
        for cls, variants in CLASSES + ACCOUNT_CLASSES for k, (lang, _) in enumerate(variants)}

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them. A row whose running balance is grouped by a space ("1 121,60") beside money out and
# in gives its description for a piece of that balance ("1").
NOT_READ = set()
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
ACCOUNT_FILES = [(n, m) for n, m in EVERY_ACCOUNTS if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]
PENDING_ACCOUNTS = [(n, m) for n, m in EVERY_ACCOUNTS if n in NOT_READ]


if __name__ == "__main__":
    if sys.argv[1:2] == ["--list"]:
        print("\n".join(n for n, _ in EVERY + EVERY_ACCOUNTS if HALF[n] == sys.argv[2]))
    else:
        main(STATEMENTS, ACCOUNT_FILES, pending=PENDING, pending_accounts=PENDING_ACCOUNTS)
