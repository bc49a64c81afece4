#!/usr/bin/python3
"""Makes statements of eight classes of layouts no other script prints, several variants each:

  timecol     a column of its own holding each row's time of day beside the date
  rownum      a running row number as the table's first column
  fxamount    the amount in the currency paid (with its code and at times the rate) beside
              the amount in the account's currency
  pagefoot    tables over pages whose foot prints the day the statement was printed, the page
              number and the bank's legal line with its registered capital
  rate        savings and deposit accounts printing the interest rate in force on every row
  shaded      rows on alternating shaded bands or each in a box of its own
  midheader   the column titles printed again within a page, every few rows
  counterparty the other party's account number (an IBAN or a local number) in a column of its
              own between the text and the money

Each class holds variants in the program's languages (Dutch, Portuguese and Ukrainian among
them). The variants are split in two halves by a fixed rule, set before the converter read any
of them: inside a class the first, third, fifth ... variant is the "work" half, whose failures
were mended, the others the "held" half, whose reading is only measured.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_unseen8.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_unseen8.py --pending folder [NAME ...]
    /usr/bin/python3 make_layout_statements_unseen8.py --list work|held
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import document, main, running  # noqa: E402
from make_layout_statements_unseen2 import closing_and_balance, date_of, day_after, money_of  # noqa: E402

# The payee names the converter's clean-up makes of these memos (numbers and the other
# party's account are left out of a name; an account printed under a title no list knows
# stays part of the memo).
ms.NAMES.update({
    "Chèque 0001234": "Cheque",
    "Vencimento Exemplo Lda PT50 0035 0651 0000 2345 6783 1": "Vencimento",
})

# A layout names its columns by role: "n" the row's number, "d" the date, "p" a second date a
# day after it (the value date), "h" the time of day, "t" the text, "k" the other party's
# account, "f" the amount in the currency paid with "c" its code and "x" the rate, "q" the
# interest rate in force, "a" the signed amount, "o" and "i" money out and in, "b" the running
# balance.
ALIGN = {"n": "r", "d": "l", "p": "l", "h": "l", "t": "l", "k": "l", "f": "r", "c": "l", "x": "r", "q": "r",
         "a": "r", "o": "r", "i": "r", "b": "r"}

TIMES = ["08:14", "12:37", "17:05", "09:52", "21:18", "10:03", "15:46", "19:29"]


def row(iso, text, amount, **extra):
    """A transaction (money out negative); extra holds the cells of the other roles: k the
    other party's account, f (foreign amount, code[, rate]) where the currency paid differs."""
    return (iso, text, amount, extra)


def filler(month, names, count, income, year="2025"):
    """count rows through a month: every sixth row the income."""
    out = []
    for k in range(count):
        iso = "%s-%s-%02d" % (year, month, 1 + k * 27 // count)
        if k % 6 == 2:
            out.append(row(iso, income[0], income[1]))
        else:
            out.append(row(iso, names[k % len(names)], -round(4 + (k * 31 % 130) + (k % 3) * 0.35, 2)))
    return out


def table(path, bank, heading, cols, data, opening, fmt, date, closing, card=False, per_page=None,
          page_foot=None, bands=None, every=None, times=TIMES, quote=None, rate_fmt=None, memo_account=True):
    """cols: (role, title, x). data: rows of row(). A card prints a purchase as a positive
    magnitude through fmt(-amount) and its closing line is the amount owed. per_page rows stand
    on a page, under the bank's name and the titles again; page_foot(k, n) gives the lines at
    the foot of page k of n. bands: "stripes" shades every other row, "boxes" draws a box
    round each row, "dark" also sets the titles white on a dark band. every: the titles
    printed again after that many rows within a page. quote gives the interest rate shown on
    a row (its index), rate_fmt prints it. The other party's account follows the text in the
    memo, and so does the amount in the currency paid with its code, as printed; times, row
    numbers and rates are no part of it."""
    roles = [r for r, _, _ in cols]
    amounts = [d[2] for d in data]
    bals = running(opening, [(None, None, a) for a in amounts])
    pages = 1 + (len(data) - 1) // per_page if per_page else 1
    left, right = 54, 562
    state = {"page": 1}

    def band(p, k, title=False):
        c = p.c
        if bands == "dark" and title:
            c.setFillGray(0.25)
            c.rect(left, p.y - 3.5, right - left, 13, fill=1, stroke=0)
            c.setFillGray(1)
            return
        if bands in ("stripes", "dark") and k % 2 == 1:
            c.setFillGray(0.88)
            c.rect(left, p.y - 3.5, right - left, 13, fill=1, stroke=0)
            c.setFillGray(0)
        elif bands == "boxes" and not title:
            c.setStrokeGray(0.5)
            c.rect(left, p.y - 3.5, right - left, 13, fill=0, stroke=1)
            c.setStrokeGray(0)

    def titles(p):
        band(p, 0, title=True)
        p.line([(x, ALIGN[r], t) for r, t, x in cols], bold=True)
        p.c.setFillGray(0)

    def foot(p):
        if page_foot:
            p.y = 62
            for t in page_foot(state["page"], pages):
                p.line([(60, "l", t)], pitch=11)

    def draw(p):
        p.line([(60, "l", bank)], bold=True, pitch=18)
        for t in heading:
            p.line([(60, "l", t)])
        p.skip()
        titles(p)
        on_page = 0
        for k, ((iso, text, a, extra), b) in enumerate(zip(data, bals)):
            if per_page and on_page == per_page:
                foot(p)
                p.next_page()
                state["page"] += 1
                p.line([(60, "l", bank)], bold=True, pitch=18)
                p.skip()
                titles(p)
                on_page = 0
            elif every and on_page and on_page % every == 0:
                p.skip()
                titles(p)
            on_page += 1
            lines = text if isinstance(text, list) else [text]
            fx = extra.get("f")
            cell = {"n": str(k + 1), "d": date(iso), "p": date(day_after(iso)), "h": times[k % len(times)],
                    "t": lines[0], "k": extra.get("k"),
                    "f": (fmt(-fx[0]) if card else fmt(fx[0])) if fx else None, "c": fx[1] if fx else None,
                    "x": fx[2] if fx and len(fx) > 2 else None,
                    "q": rate_fmt(quote(k)) if quote else None,
                    "a": fmt(-a) if card else fmt(a), "o": fmt(-a) if a < 0 else None,
                    "i": fmt(a) if a > 0 else None, "b": fmt(b)}
            band(p, k)
            p.line([(x, ALIGN[r], cell[r]) for r, _, x in cols])
            for more in lines[1:]:
                p.line([(x, "l", more) for r, _, x in cols if r == "t"], pitch=11)
        footer, balance = closing_and_balance(card, opening, amounts, bals, closing, fmt)
        p.skip()
        for t in footer:
            p.line([(60, "l", t)])
        foot(p)
        out["balance"] = balance
    out = {}
    document(path, draw)
    expected = []
    for iso, text, a, extra in data:
        memo = " ".join(text) if isinstance(text, list) else text
        if extra.get("k") and memo_account and "k" in roles:
            # The converter's clean-up leaves the account number out of the payee's name.
            name = ms.latin(memo) if any(ord(ch) > 127 for ch in memo) else memo
            memo += " " + extra["k"]
            ms.NAMES.setdefault(memo, name[:32].rstrip())
        fx = extra.get("f")
        if fx and "f" in roles:
            # The amount booked is the transaction; the amount paid goes with the memo, never
            # into the payee's name.
            written = ms.latin(memo) if any(ord(ch) > 127 for ch in memo) else memo
            name = ms.NAMES.get(memo, written[:32].rstrip())
            memo += " " + (fmt(-fx[0]) if card else fmt(fx[0])) + " " + fx[1]
            ms.NAMES.setdefault(memo, name)
        expected.append((iso, a, memo))
    return expected, "CREDITCARD" if card else "CHECKING", out["balance"]


# --- timecol: the time of day in a column of its own ---------------------------------------------


def timecol_german(path):
    data = [row("2025-03-03", "Kartenzahlung Edeka", -64.30), row("2025-03-05", "Gehalt Beispiel GmbH", 2650.00),
            row("2025-03-11", "Lastschrift Stadtwerke", -88.15), row("2025-03-18", "Geldautomat Marktplatz", -100.00),
            row("2025-03-27", "Kartenzahlung Buchhandlung", -23.90)]
    return table(path, "BEISPIELBANK", ["Kontoauszug", "Zeitraum 01.03.2025 - 31.03.2025", "Alter Kontostand 1.240,00"],
                 [("d", "Datum", 60), ("h", "Uhrzeit", 125), ("t", "Buchungstext", 175), ("a", "Betrag", 460),
                  ("b", "Saldo", 550)],
                 data, 1240.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand")


def timecol_english(path):
    data = [row("2025-04-02", "GREEN GROCERS", -54.20), row("2025-04-04", "PAYROLL EXAMPLE CORP", 2900.00),
            row("2025-04-09", "CITY WATER BOARD", -61.75), row("2025-04-16", "CORNER CAFE", -6.40),
            row("2025-04-23", "FUEL STATION", -48.00), row("2025-04-29", "HARBOUR BOOKS", -17.99)]
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Statement period 04/01/2025 - 04/30/2025",
                                                 "Beginning balance 730.00"],
                 [("d", "Date", 60), ("h", "Time", 125), ("t", "Description", 175), ("o", "Withdrawals", 420),
                  ("i", "Deposits", 490), ("b", "Balance", 555)],
                 data, 730.00, money_of("en"), date_of("m/d/y"), "Ending balance",
                 times=[t + ":%02d" % (7 * k % 60) for k, t in enumerate(TIMES)])


def timecol_spanish(path):
    data = [row("2025-05-02", "Compra Mercadona", -43.60), row("2025-05-06", "Nómina Ejemplo SA", 1980.00),
            row("2025-05-12", "Recibo Endesa", -72.35), row("2025-05-19", "Cajero automático", -60.00),
            row("2025-05-28", "Farmacia Central", -11.20)]
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/05/2025 - 31/05/2025", "Saldo anterior 850,00"],
                 [("d", "Fecha", 60), ("h", "Hora", 125), ("t", "Concepto", 175), ("a", "Importe", 460),
                  ("b", "Saldo", 550)],
                 data, 850.00, money_of("es"), date_of("d/m/y"), "Saldo final")


def timecol_polish(path):
    data = [row("2025-06-02", "Sklep Spożywczy Lipa", -84.10), row("2025-06-05", "Wynagrodzenie Północ", 6200.00),
            row("2025-06-10", "Stacja Paliw Orlik", -210.00), row("2025-06-17", "Apteka Centrum", -23.50),
            row("2025-06-26", "Kino Nowe Horyzonty", -38.00)]
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.06.2025 - 30.06.2025",
                                             "Saldo początkowe 1 500,00"],
                 [("d", "Data", 60), ("h", "Godzina", 125), ("t", "Opis operacji", 175), ("a", "Kwota", 460),
                  ("b", "Saldo", 550)],
                 data, 1500.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe")


def timecol_russian(path):
    data = [row("2025-07-01", "Магазин Ромашка", -1250.00), row("2025-07-04", "Заработная плата", 58000.00),
            row("2025-07-09", "Аптека Здоровье", -640.50), row("2025-07-15", "Кафе Уют", -880.00),
            row("2025-07-24", "Книжный магазин", -1420.00)]
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.07.2025 по 31.07.2025",
                                       "Входящий остаток 4 000,00"],
                 [("d", "Дата", 60), ("h", "Время", 125), ("t", "Описание операции", 175), ("a", "Сумма", 460),
                  ("b", "Остаток", 550)],
                 data, 4000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток")


def timecol_french(path):
    data = [row("2025-08-01", "Carte Monoprix", -38.70), row("2025-08-05", "Virement Salaire", 2380.00),
            row("2025-08-12", "Prélèvement EDF", -95.40), row("2025-08-20", "Retrait DAB", -40.00),
            row("2025-08-28", "Carte Boulangerie", -7.60)]
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/08/2025 au 31/08/2025", "Solde précédent 600,00"],
                 [("d", "Date", 60), ("h", "Heure", 125), ("t", "Libellé", 175), ("o", "Débit", 420),
                  ("i", "Crédit", 490), ("b", "Solde", 555)],
                 data, 600.00, money_of("fr", sign="none"), date_of("d/m/y"), "Nouveau solde")


# --- rownum: a running row number first -----------------------------------------------------------


def rownum_german(path):
    data = [row("2025-03-03", "Lastschrift Versicherung", -45.90), row("2025-03-06", "Gehalt Beispiel KG", 2300.00),
            row("2025-03-11", "Kartenzahlung Rewe", -52.35), row("2025-03-17", "Dauerauftrag Miete", -780.00),
            row("2025-03-24", "Kartenzahlung Apotheke", -12.80), row("2025-03-29", "Gutschrift Erstattung", 19.99)]
    return table(path, "BEISPIEL VOLKSBANK", ["Kontoauszug", "Zeitraum 01.03.2025 - 31.03.2025",
                                              "Alter Kontostand 910,00"],
                 [("n", "Nr.", 75), ("d", "Datum", 90), ("t", "Buchungstext", 150), ("a", "Betrag", 460),
                  ("b", "Saldo", 550)],
                 data, 910.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand")


def rownum_polish(path):
    data = [row("2025-04-01", "Sklep Spożywczy Lipa", -64.90), row("2025-04-04", "Wynagrodzenie Północ", 5800.00),
            row("2025-04-09", "Apteka Centrum", -18.40), row("2025-04-15", "Stacja Paliw Orlik", -190.00),
            row("2025-04-25", "Księgarnia Pod Dębem", -42.00)]
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.04.2025 - 30.04.2025",
                                             "Saldo początkowe 2 100,00"],
                 [("n", "Lp.", 72), ("d", "Data operacji", 88), ("t", "Opis", 170), ("o", "Obciążenia", 420),
                  ("i", "Uznania", 490), ("b", "Saldo", 555)],
                 data, 2100.00, money_of("pl", sign="none"), date_of("d.m.y"), "Saldo końcowe")


def rownum_french(path):
    data = [row("2025-05-02", "Carte Monoprix", -31.20), row("2025-05-05", "Virement Salaire", 2450.00),
            row("2025-05-13", "Prélèvement Orange", -39.99), row("2025-05-21", "Retrait DAB", -60.00),
            row("2025-05-27", "Chèque 0001234", -150.00)]
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/05/2025 au 31/05/2025", "Solde précédent 1 050,00"],
                 [("n", "N°", 74), ("d", "Date", 88), ("t", "Libellé", 150), ("a", "Montant", 460),
                  ("b", "Solde", 550)],
                 data, 1050.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde")


def rownum_english(path):
    data = filler("06", ["GREEN GROCERS", "CITY WATER BOARD", "CORNER CAFE", "FUEL STATION", "HARBOUR BOOKS"], 14,
                  ("PAYROLL EXAMPLE CORP", 2750.00))
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Statement period 06/01/2025 - 06/30/2025",
                                                 "Beginning balance 1,200.00"],
                 [("n", "No.", 76), ("d", "Date", 90), ("t", "Description", 150), ("a", "Amount", 460),
                  ("b", "Balance", 550)],
                 data, 1200.00, money_of("en"), date_of("m/d/y"), "Ending balance")


def rownum_portuguese(path):
    data = [row("2025-07-01", "Compra Continente", -46.30), row("2025-07-03", "Vencimento Exemplo Lda", 1450.00),
            row("2025-07-10", "Pagamento EDP", -58.20), row("2025-07-18", "Levantamento ATM", -40.00),
            row("2025-07-25", "Farmácia Central", -9.75)]
    return table(path, "BANCO EXEMPLO", ["Extrato de conta à ordem", "Período de 01/07/2025 a 31/07/2025",
                                         "Saldo inicial 700,00"],
                 [("n", "Nº", 74), ("d", "Data", 88), ("t", "Descritivo", 150), ("o", "Débito", 420),
                  ("i", "Crédito", 490), ("b", "Saldo", 555)],
                 data, 700.00, money_of("pt", sign="none"), date_of("d-m-y"), "Saldo final")


def rownum_ukrainian(path):
    data = [row("2025-08-01", "Супермаркет Сільпо", -820.40), row("2025-08-05", "Заробітна плата", 28000.00),
            row("2025-08-11", "Аптека Подорожник", -315.00), row("2025-08-19", "Кав'ярня Львівська", -145.00),
            row("2025-08-27", "Книгарня Є", -460.00)]
    return table(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.08.2025 по 31.08.2025",
                                        "Вхідний залишок 3 200,00"],
                 [("n", "№", 72), ("d", "Дата", 86), ("t", "Деталі операції", 150), ("a", "Сума", 460),
                  ("b", "Залишок", 550)],
                 data, 3200.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок")


# --- fxamount: the amount in the currency paid beside the account's amount ------------------------


def fxamount_english(path):
    data = [row("2025-03-02", "CAFE DE PARIS", -23.84, f=(-28.50, "EUR")),
            row("2025-03-05", "BOOK NOOK LONDON", -18.99),
            row("2025-03-09", "HOTEL EXAMPLE NEW YORK", -412.77, f=(-519.00, "USD")),
            row("2025-03-14", "PAYMENT RECEIVED THANK YOU", 350.00),
            row("2025-03-21", "TRAIN TICKETS", -42.10)]
    return table(path, "EXAMPLE CARD SERVICES", ["Credit card statement", "Statement period 03/01/2025 - 03/31/2025",
                                                 "Previous balance 350.00"],
                 [("d", "Date", 60), ("t", "Description", 125), ("f", "Original amount", 380), ("c", "Currency", 395),
                  ("a", "Amount GBP", 540)],
                 data, -350.00, money_of("en"), date_of("d/m/y"), "New balance", card=True)


def fxamount_german(path):
    data = [row("2025-04-03", "Restaurant Zürich", -52.17, f=(-49.80, "CHF", "0,9546")),
            row("2025-04-07", "Tankstelle Nord", -61.40),
            row("2025-04-12", "Hotel Praha", -128.33, f=(-3190.00, "CZK", "24,8580")),
            row("2025-04-22", "Zahlung erhalten", 240.00),
            row("2025-04-26", "Buchhandlung Markt", -19.90)]
    return table(path, "BEISPIELBANK", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.04.2025 - 30.04.2025",
                                        "Saldo Vormonat 240,00"],
                 [("d", "Datum", 60), ("t", "Umsatz", 125), ("f", "Fremdwährung", 360), ("c", "", 370),
                  ("x", "Kurs", 445), ("a", "Betrag EUR", 540)],
                 data, -240.00, money_of("de"), date_of("d.m.y"), "Neuer Saldo", card=True)


def fxamount_spanish(path):
    data = [row("2025-05-03", "Restaurante Lisboa", -36.50),
            row("2025-05-08", "Hotel London Example", -254.62, f=(-216.40, "GBP")),
            row("2025-05-15", "Pago recibido", 300.00),
            row("2025-05-19", "Tienda Nueva York", -91.35, f=(-99.90, "USD")),
            row("2025-05-27", "Gasolinera Norte", -58.00)]
    return table(path, "BANCO EJEMPLO", ["Extracto de tarjeta de crédito", "Periodo 01/05/2025 - 31/05/2025",
                                         "Saldo anterior 300,00"],
                 [("d", "Fecha", 60), ("t", "Comercio", 125), ("f", "Importe divisa", 370), ("c", "Divisa", 385),
                  ("a", "Importe EUR", 540)],
                 data, -300.00, money_of("es"), date_of("d/m/y"), "Saldo pendiente", card=True)


def fxamount_italian(path):
    data = [row("2025-06-02", "Supermercato Girasole", -58.40),
            row("2025-06-06", "Stipendio Esempio Srl", 2450.00),
            row("2025-06-11", "Hotel Ljubljana Example", -180.00),
            row("2025-06-16", "Negozio Zurigo", -73.29, f=(-69.00, "CHF", "0,9415")),
            row("2025-06-24", "Ristorante Londra", -55.74, f=(-47.30, "GBP", "0,8486"))]
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/06/2025 al 30/06/2025",
                                         "Saldo iniziale 900,00"],
                 [("d", "Data", 60), ("t", "Descrizione", 125), ("f", "Importo originale", 345), ("c", "Valuta", 355),
                  ("x", "Cambio", 435), ("a", "Importo EUR", 505), ("b", "Saldo", 560)],
                 data, 900.00, money_of("it"), date_of("d/m/y"), "Saldo finale")


def fxamount_polish(path):
    data = [row("2025-07-02", "Sklep Berlin", -213.58, f=(-49.90, "EUR")),
            row("2025-07-07", "Wynagrodzenie Północ", 6100.00),
            row("2025-07-12", "Stacja Paliw Orlik", -240.00),
            row("2025-07-18", "Hotel Praha", -412.06, f=(-2350.00, "CZK")),
            row("2025-07-28", "Apteka Centrum", -27.30)]
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.07.2025 - 31.07.2025",
                                             "Saldo początkowe 1 800,00"],
                 [("d", "Data", 60), ("t", "Opis operacji", 125), ("f", "Kwota oryginalna", 360), ("c", "Waluta", 375),
                  ("a", "Kwota PLN", 470), ("b", "Saldo", 555)],
                 data, 1800.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe")


def fxamount_french(path):
    data = [row("2025-08-04", "Carte Restaurant Genève", -61.32, f=(-57.50, "CHF")),
            row("2025-08-07", "Carte Monoprix", -28.40),
            row("2025-08-13", "Remboursement reçu", 200.00),
            row("2025-08-19", "Carte Hôtel Londres", -233.10, f=(-198.00, "GBP")),
            row("2025-08-26", "Carte Librairie", -15.90)]
    return table(path, "BANQUE EXEMPLE", ["Relevé de votre carte de crédit", "Du 01/08/2025 au 31/08/2025",
                                          "Solde précédent 200,00"],
                 [("d", "Date", 60), ("t", "Libellé", 125), ("f", "Montant devise", 370), ("c", "Devise", 385),
                  ("a", "Montant EUR", 540)],
                 data, -200.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", card=True)


# --- pagefoot: the print date, page number and the bank's legal line at every page's foot -------------


def pagefoot_german(path):
    data = filler("03", ["Kartenzahlung Edeka", "Lastschrift Telekom", "Bäckerei Schmidt", "Geldautomat"], 30,
                  ("Gehalt Beispiel GmbH", 2650.00))
    return table(path, "BEISPIELBANK", ["Kontoauszug 3/2025", "Zeitraum 01.03.2025 - 31.03.2025",
                                        "Alter Kontostand 4.500,00"],
                 [("d", "Datum", 60), ("t", "Buchungstext", 120), ("a", "Betrag", 460), ("b", "Saldo", 550)],
                 data, 4500.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", per_page=14,
                 page_foot=lambda k, n: ["Erstellt am 02.04.2025 um 08:14 Uhr          Seite %d von %d" % (k, n),
                                         "Beispielbank AG · Sitz Frankfurt am Main · HRB 12345 · Grundkapital "
                                         "250.000.000,00 EUR"])


def pagefoot_english(path):
    data = filler("04", ["GREEN GROCERS", "CITY WATER BOARD", "CORNER CAFE", "FUEL STATION"], 32,
                  ("PAYROLL EXAMPLE CORP", 2800.00))
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Statement period 04/01/2025 - 04/30/2025",
                                                 "Beginning balance 3,000.00"],
                 [("d", "Date", 60), ("t", "Description", 120), ("o", "Debits", 420), ("i", "Credits", 490),
                  ("b", "Balance", 555)],
                 data, 3000.00, money_of("en"), date_of("m/d/y"), "Ending balance", per_page=15,
                 page_foot=lambda k, n: ["Printed 05/02/2025 09:15 AM    Page %d of %d" % (k, n),
                                         "Member FDIC. Deposits insured up to 250,000.00 per depositor."])


def pagefoot_french(path):
    data = filler("05", ["Carte Monoprix", "Prélèvement EDF", "Retrait DAB", "Carte Boulangerie"], 28,
                  ("Virement Salaire", 2380.00))
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/05/2025 au 31/05/2025", "Solde précédent 3 200,00"],
                 [("d", "Date", 60), ("t", "Libellé", 120), ("o", "Débit", 420), ("i", "Crédit", 490),
                  ("b", "Solde", 555)],
                 data, 3200.00, money_of("fr", sign="none"), date_of("d/m/y"), "Nouveau solde", per_page=13,
                 page_foot=lambda k, n: ["Édité le 02/06/2025 à 07:30 - Page %d/%d" % (k, n),
                                         "Banque Exemple SA au capital de 1 250 000,00 € - RCS Paris 552 120 222"])


def pagefoot_spanish(path):
    data = filler("06", ["Compra Mercadona", "Recibo Endesa", "Cajero automático", "Farmacia Central"], 30,
                  ("Nómina Ejemplo SA", 1980.00))
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/06/2025 - 30/06/2025",
                                         "Saldo anterior 2.500,00"],
                 [("d", "Fecha", 60), ("t", "Concepto", 120), ("a", "Importe", 460), ("b", "Saldo", 550)],
                 data, 2500.00, money_of("es"), date_of("d/m/y"), "Saldo final", per_page=14,
                 page_foot=lambda k, n: ["Fecha de emisión 01/07/2025 Página %d de %d" % (k, n),
                                         "Banco Ejemplo SA, Registro Mercantil de Madrid, Tomo 1.234, Folio 56, "
                                         "capital social 3.000.000,00 EUR"])


def pagefoot_italian(path):
    data = filler("07", ["Supermercato Girasole", "Farmacia Duomo", "Bar Sport", "Autostrade Pedaggio"], 30,
                  ("Stipendio Esempio Srl", 2300.00))
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/07/2025 al 31/07/2025",
                                         "Saldo iniziale 2.000,00"],
                 [("d", "Data", 60), ("p", "Valuta", 122), ("t", "Descrizione", 180), ("o", "Addebiti", 420),
                  ("i", "Accrediti", 490), ("b", "Saldo", 555)],
                 data, 2000.00, money_of("it"), date_of("d/m/y"), "Saldo finale", per_page=14,
                 page_foot=lambda k, n: ["Stampato il 01/08/2025 alle 10:22   Pag. %d di %d" % (k, n),
                                         "Banca Esempio S.p.A. - Capitale sociale Euro 1.500.000,00 i.v."])


def pagefoot_polish(path):
    data = filler("08", ["Sklep Spożywczy Lipa", "Apteka Centrum", "Stacja Paliw Orlik", "Kino Nowe Horyzonty"], 30,
                  ("Wynagrodzenie Północ", 6500.00))
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.08.2025 - 31.08.2025",
                                             "Saldo początkowe 2 000,00"],
                 [("d", "Data", 60), ("t", "Opis", 120), ("a", "Kwota", 460), ("b", "Saldo", 550)],
                 data, 2000.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", per_page=14,
                 page_foot=lambda k, n: ["Wygenerowano 01.09.2025 12:30   Strona %d z %d" % (k, n),
                                         "Bank Przykładowy S.A., kapitał zakładowy 1 000 000,00 zł"])


# --- rate: savings and deposit accounts printing the rate in force on every row -------------------


def stepped(*rates):
    """The rate in force on row k: rates[0] for the first rows, then the next ones."""
    return lambda k: rates[min(k // 3, len(rates) - 1)]


def percent(lang, space=True):
    point = "," if lang != "en" else "."
    return lambda r: ("%.2f" % r).replace(".", point) + (" %" if space else "%")


def rate_german(path):
    data = [row("2025-01-02", "Einzahlung", 500.00), row("2025-01-15", "Überweisung Girokonto", 250.00),
            row("2025-01-31", "Zinsgutschrift", 4.12), row("2025-02-10", "Auszahlung", -300.00),
            row("2025-02-28", "Zinsgutschrift", 3.87), row("2025-03-31", "Zinsgutschrift", 4.05)]
    return table(path, "BEISPIELBANK", ["Tagesgeldkonto", "Zeitraum 01.01.2025 - 31.03.2025",
                                        "Alter Kontostand 3.200,00"],
                 [("d", "Datum", 60), ("t", "Vorgang", 120), ("q", "Zinssatz", 360), ("a", "Betrag", 460),
                  ("b", "Kontostand", 550)],
                 data, 3200.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand",
                 quote=stepped(1.75, 1.50), rate_fmt=percent("de"))


def rate_english(path):
    data = [row("2025-01-03", "DEPOSIT", 1000.00), row("2025-01-31", "INTEREST PAID", 6.25),
            row("2025-02-12", "TRANSFER TO CHECKING", -400.00), row("2025-02-28", "INTEREST PAID", 5.10),
            row("2025-03-31", "INTEREST PAID", 5.32)]
    return table(path, "EXAMPLE SAVINGS BANK", ["High yield savings statement", "January 1, 2025 to March 31, 2025",
                                                "Opening balance 2,400.00"],
                 [("d", "Date", 60), ("t", "Description", 120), ("q", "Rate", 360), ("o", "Withdrawals", 430),
                  ("i", "Deposits", 490), ("b", "Balance", 555)],
                 data, 2400.00, money_of("en"), date_of("m/d/y"), "Closing balance",
                 quote=stepped(2.25, 2.10), rate_fmt=percent("en", space=False))


def rate_french(path):
    data = [row("2025-01-06", "Versement", 150.00), row("2025-02-03", "Versement", 150.00),
            row("2025-03-04", "Virement vers compte chèques", -200.00), row("2025-03-17", "Versement", 150.00),
            row("2025-03-31", "Intérêts", 9.40)]
    return table(path, "CAISSE EXEMPLE", ["Livret A", "Du 01/01/2025 au 31/03/2025", "Solde précédent 4 100,00"],
                 [("d", "Date", 60), ("t", "Opération", 120), ("q", "Taux", 360), ("o", "Débit", 430),
                  ("i", "Crédit", 490), ("b", "Solde", 555)],
                 data, 4100.00, money_of("fr", sign="none"), date_of("d/m/y"), "Nouveau solde",
                 quote=stepped(3.00, 2.40), rate_fmt=percent("fr"))


def rate_italian(path):
    data = [row("2025-04-01", "Versamento", 1000.00), row("2025-04-30", "Interessi maturati", 2.48),
            row("2025-05-14", "Giroconto su conto corrente", -500.00), row("2025-05-31", "Interessi maturati", 2.10),
            row("2025-06-30", "Ritenuta fiscale", -0.55), row("2025-06-30", "Interessi maturati", 2.12)]
    return table(path, "BANCA ESEMPIO", ["Conto deposito", "Periodo dal 01/04/2025 al 30/06/2025",
                                         "Saldo iniziale 1.500,00"],
                 [("d", "Data", 60), ("t", "Descrizione", 120), ("q", "Tasso", 360), ("a", "Importo", 460),
                  ("b", "Saldo", 550)],
                 data, 1500.00, money_of("it"), date_of("d/m/y"), "Saldo finale",
                 quote=stepped(1.25, 1.00), rate_fmt=percent("it"))


def rate_spanish(path):
    data = [row("2025-04-01", "Aportación", 600.00), row("2025-04-30", "Liquidación intereses", 3.15),
            row("2025-05-20", "Traspaso a cuenta corriente", -250.00), row("2025-05-31", "Liquidación intereses", 2.90),
            row("2025-06-30", "Liquidación intereses", 2.96)]
    return table(path, "BANCO EJEMPLO", ["Cuenta de ahorro", "Periodo 01/04/2025 - 30/06/2025",
                                         "Saldo anterior 2.800,00"],
                 [("d", "Fecha", 60), ("t", "Concepto", 120), ("q", "Tipo interés", 360), ("a", "Importe", 460),
                  ("b", "Saldo", 550)],
                 data, 2800.00, money_of("es"), date_of("d/m/y"), "Saldo final",
                 quote=stepped(1.40, 1.20), rate_fmt=percent("es"))


def rate_portuguese(path):
    data = [row("2025-07-01", "Depósito", 800.00), row("2025-07-31", "Juros creditados", 2.05),
            row("2025-08-18", "Transferência para conta à ordem", -300.00), row("2025-08-31", "Juros creditados", 1.80),
            row("2025-09-30", "Juros creditados", 1.84)]
    return table(path, "BANCO EXEMPLO", ["Conta poupança", "Período de 01/07/2025 a 30/09/2025",
                                         "Saldo inicial 1.900,00"],
                 [("d", "Data", 60), ("t", "Descrição", 120), ("q", "Taxa", 360), ("o", "Débito", 430),
                  ("i", "Crédito", 490), ("b", "Saldo", 555)],
                 data, 1900.00, money_of("pt", sign="none"), date_of("d/m/y"), "Saldo final",
                 quote=stepped(0.90, 0.75), rate_fmt=percent("pt"))


# --- shaded: rows on shaded bands or in boxes ------------------------------------------------------


def shaded_english(path):
    data = filler("03", ["GREEN GROCERS", "CITY WATER BOARD", "CORNER CAFE", "FUEL STATION", "HARBOUR BOOKS"], 12,
                  ("PAYROLL EXAMPLE CORP", 2800.00))
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Statement period 03/01/2025 - 03/31/2025",
                                                 "Beginning balance 1,000.00"],
                 [("d", "Date", 60), ("t", "Description", 120), ("a", "Amount", 460), ("b", "Balance", 550)],
                 data, 1000.00, money_of("en"), date_of("m/d/y"), "Ending balance", bands="stripes")


def shaded_german(path):
    data = filler("04", ["Kartenzahlung Edeka", "Lastschrift Telekom", "Bäckerei Schmidt", "Geldautomat"], 10,
                  ("Gehalt Beispiel GmbH", 2650.00))
    return table(path, "BEISPIELBANK", ["Kontoauszug", "Zeitraum 01.04.2025 - 30.04.2025", "Alter Kontostand 800,00"],
                 [("d", "Buchungstag", 60), ("t", "Verwendungszweck", 130), ("o", "Soll", 430), ("i", "Haben", 490),
                  ("b", "Saldo", 555)],
                 data, 800.00, money_of("de", sign="none"), date_of("d.m.y"), "Neuer Kontostand", bands="boxes")


def shaded_french(path):
    data = filler("05", ["Carte Monoprix", "Prélèvement EDF", "Retrait DAB", "Carte Boulangerie"], 11,
                  ("Virement Salaire", 2380.00))
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/05/2025 au 31/05/2025", "Solde précédent 900,00"],
                 [("d", "Date", 60), ("t", "Libellé", 120), ("o", "Débit", 420), ("i", "Crédit", 490),
                  ("b", "Solde", 555)],
                 data, 900.00, money_of("fr", sign="none"), date_of("d/m/y"), "Nouveau solde", bands="dark")


def shaded_spanish(path):
    data = filler("06", ["Compra Mercadona", "Recibo Endesa", "Cajero automático", "Farmacia Central"], 10,
                  ("Nómina Ejemplo SA", 1980.00))
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/06/2025 - 30/06/2025", "Saldo anterior 700,00"],
                 [("d", "Fecha", 60), ("p", "Valor", 122), ("t", "Concepto", 180), ("a", "Importe", 460),
                  ("b", "Saldo", 550)],
                 data, 700.00, money_of("es"), date_of("d/m/y"), "Saldo final", bands="boxes")


def shaded_italian(path):
    data = filler("07", ["Supermercato Girasole", "Farmacia Duomo", "Bar Sport", "Autostrade Pedaggio"], 12,
                  ("Stipendio Esempio Srl", 2300.00))
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/07/2025 al 31/07/2025",
                                         "Saldo iniziale 1.100,00"],
                 [("d", "Data", 60), ("t", "Descrizione", 120), ("o", "Uscite", 430), ("i", "Entrate", 490),
                  ("b", "Saldo", 555)],
                 data, 1100.00, money_of("it", sign="none"), date_of("d/m/y"), "Saldo finale", bands="dark")


def shaded_portuguese(path):
    data = filler("08", ["Compra Continente", "Pagamento EDP", "Levantamento ATM", "Farmácia Central"], 11,
                  ("Vencimento Exemplo Lda", 1450.00))
    return table(path, "BANCO EXEMPLO", ["Extrato de conta à ordem", "Período de 01/08/2025 a 31/08/2025",
                                         "Saldo inicial 600,00"],
                 [("d", "Data Mov.", 60), ("p", "Data Valor", 122), ("t", "Descritivo", 180), ("a", "Montante", 460),
                  ("b", "Saldo", 550)],
                 data, 600.00, money_of("pt"), date_of("d-m-y"), "Saldo final", bands="stripes")


# --- midheader: the titles again within a page ------------------------------------------------------


def midheader_english(path):
    data = filler("03", ["GREEN GROCERS", "CITY WATER BOARD", "CORNER CAFE", "FUEL STATION"], 18,
                  ("PAYROLL EXAMPLE CORP", 2800.00))
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Statement period 03/01/2025 - 03/31/2025",
                                                 "Beginning balance 1,500.00"],
                 [("d", "Date", 60), ("t", "Description", 120), ("o", "Withdrawals", 420), ("i", "Deposits", 490),
                  ("b", "Balance", 555)],
                 data, 1500.00, money_of("en"), date_of("m/d/y"), "Ending balance", every=6)


def midheader_german(path):
    data = filler("04", ["Kartenzahlung Edeka", "Lastschrift Telekom", "Bäckerei Schmidt", "Geldautomat"], 16,
                  ("Gehalt Beispiel GmbH", 2650.00))
    return table(path, "BEISPIELBANK", ["Kontoauszug", "Zeitraum 01.04.2025 - 30.04.2025", "Alter Kontostand 1.800,00"],
                 [("d", "Datum", 60), ("p", "Wert", 122), ("t", "Buchungstext", 180), ("a", "Betrag", 460),
                  ("b", "Saldo", 550)],
                 data, 1800.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", every=5)


def midheader_french(path):
    data = filler("05", ["Carte Monoprix", "Prélèvement EDF", "Retrait DAB", "Carte Boulangerie"], 16,
                  ("Virement Salaire", 2380.00))
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/05/2025 au 31/05/2025", "Solde précédent 1 300,00"],
                 [("d", "Date", 60), ("t", "Libellé", 120), ("a", "Montant", 460), ("b", "Solde", 550)],
                 data, 1300.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", every=8)


def midheader_spanish(path):
    data = filler("06", ["Compra Mercadona", "Recibo Endesa", "Cajero automático", "Farmacia Central"], 15,
                  ("Nómina Ejemplo SA", 1980.00))
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/06/2025 - 30/06/2025",
                                         "Saldo anterior 1.200,00"],
                 [("d", "Fecha", 60), ("t", "Concepto", 120), ("o", "Cargos", 420), ("i", "Abonos", 490),
                  ("b", "Saldo", 555)],
                 data, 1200.00, money_of("es", sign="none"), date_of("d/m/y"), "Saldo final", every=5)


def midheader_polish(path):
    data = filler("07", ["Sklep Spożywczy Lipa", "Apteka Centrum", "Stacja Paliw Orlik", "Kino Nowe Horyzonty"], 18,
                  ("Wynagrodzenie Północ", 6500.00))
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.07.2025 - 31.07.2025",
                                             "Saldo początkowe 2 400,00"],
                 [("d", "Data", 60), ("t", "Opis operacji", 120), ("a", "Kwota", 460), ("b", "Saldo", 550)],
                 data, 2400.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", every=6)


def midheader_ukrainian(path):
    data = filler("08", ["Супермаркет Сільпо", "Аптека Подорожник", "Книгарня Є", "Кав'ярня Львівська"], 15,
                  ("Заробітна плата", 30000.00))
    return table(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.08.2025 по 31.08.2025",
                                        "Вхідний залишок 3 000,00"],
                 [("d", "Дата", 60), ("t", "Деталі операції", 120), ("a", "Сума", 460), ("b", "Залишок", 550)],
                 data, 3000.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок", every=5)


# --- counterparty: the other party's account in a column of its own --------------------------------


def counterparty_dutch(path):
    data = [row("2025-03-03", "Albert Heijn Utrecht", -54.30, k="NL91 ABNA 0417 1643 00"),
            row("2025-03-06", "Salaris Voorbeeld BV", 2900.00, k="NL20 INGB 0001 2345 67"),
            row("2025-03-12", "Eneco Energie", -112.40, k="NL02 RABO 0123 4567 89"),
            row("2025-03-19", "Huur maart", -950.00, k="NL69 INGB 0123 4567 89"),
            row("2025-03-27", "Boekhandel Centrum", -24.95, k="NL44 RABO 0987 6543 21")]
    return table(path, "VOORBEELDBANK", ["Rekeningafschrift", "Periode 01-03-2025 t/m 31-03-2025",
                                         "Beginsaldo 1.250,00"],
                 [("d", "Datum", 60), ("t", "Omschrijving", 125), ("k", "Tegenrekening", 290), ("a", "Bedrag", 480),
                  ("b", "Saldo", 555)],
                 data, 1250.00, money_of("de"), date_of("d-m-y"), "Eindsaldo")


def counterparty_german(path):
    data = [row("2025-04-02", "Stadtwerke Musterstadt", -88.20, k="DE89 3704 0044 0532 0130 00"),
            row("2025-04-04", "Gehalt Beispiel GmbH", 2650.00, k="DE12 5001 0517 0648 4898 90"),
            row("2025-04-11", "Versicherung Nord AG", -45.90, k="DE02 1203 0000 0000 2020 51"),
            row("2025-04-23", "Vermieter Schulz", -780.00, k="DE75 5121 0800 1245 1261 99")]
    return table(path, "BEISPIEL SPARKASSE", ["Kontoauszug", "Zeitraum 01.04.2025 - 30.04.2025",
                                              "Alter Kontostand 1.100,00"],
                 [("d", "Buchungstag", 60), ("t", "Empfänger / Auftraggeber", 132), ("k", "IBAN", 265),
                  ("a", "Betrag", 490), ("b", "Saldo", 560)],
                 data, 1100.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand")


def counterparty_portuguese(path):
    data = [row("2025-05-02", "EDP Comercial", -58.20, k="PT50 0002 0123 1234 5678 9015 4"),
            row("2025-05-05", "Vencimento Exemplo Lda", 1450.00, k="PT50 0035 0651 0000 2345 6783 1"),
            row("2025-05-14", "Renda de maio", -650.00, k="PT50 0010 0000 4567 8901 2345 6"),
            row("2025-05-22", "Seguro Casa", -24.80, k="PT50 0007 0000 0012 3456 7892 3")]
    return table(path, "BANCO EXEMPLO", ["Extrato de conta à ordem", "Período de 01/05/2025 a 31/05/2025",
                                         "Saldo inicial 900,00"],
                 [("d", "Data", 60), ("t", "Descritivo", 125), ("k", "Conta contraparte", 245), ("o", "Débito", 460),
                  ("i", "Crédito", 510), ("b", "Saldo", 560)],
                 data, 900.00, money_of("pt", sign="none"), date_of("d-m-y"), "Saldo final")


def counterparty_ukrainian(path):
    data = [row("2025-06-02", "ТОВ Київенерго", -1240.00, k="UA21 3223 1300 0002 6007 2335 6600 1"),
            row("2025-06-05", "Заробітна плата", 28000.00, k="UA90 3052 9900 0002 6000 0123 4567 8"),
            row("2025-06-13", "Оренда квартири", -9500.00, k="UA11 3510 0500 0002 6201 2345 6789 0"),
            row("2025-06-24", "Страхування", -780.00, k="UA43 3808 0500 0000 0026 0012 3456 7")]
    return table(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.06.2025 по 30.06.2025",
                                        "Вхідний залишок 5 000,00"],
                 [("d", "Дата", 60), ("t", "Контрагент", 125), ("k", "Рахунок контрагента", 230), ("a", "Сума", 480),
                  ("b", "Залишок", 555)],
                 data, 5000.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок")


def counterparty_polish(path):
    data = [row("2025-07-01", "Tauron Sprzedaż", -184.20, k="12 1020 1026 0000 1202 0123 4567"),
            row("2025-07-04", "Wynagrodzenie Północ", 6100.00, k="61 1090 1014 0000 0712 1981 2874"),
            row("2025-07-15", "Wspólnota Mieszkaniowa", -620.00, k="27 1140 2004 0000 3002 0135 5387"),
            row("2025-07-25", "Orange Polska", -59.99, k="83 1050 0086 1000 0090 3160 1234")]
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.07.2025 - 31.07.2025",
                                             "Saldo początkowe 1 900,00"],
                 [("d", "Data", 60), ("t", "Kontrahent", 125), ("k", "Rachunek kontrahenta", 255), ("a", "Kwota", 490),
                  ("b", "Saldo", 555)],
                 data, 1900.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe")


def counterparty_spanish(path):
    data = [row("2025-08-01", "Endesa Energía", -72.35, k="ES91 2100 0418 4502 0005 1332"),
            row("2025-08-04", "Nómina Ejemplo SA", 1980.00, k="ES79 2100 0813 6101 2345 6789"),
            row("2025-08-12", "Alquiler agosto", -750.00, k="ES66 0182 1234 5601 2345 6789"),
            row("2025-08-26", "Seguros Hogar", -31.40, k="ES12 0049 1500 0512 3456 7892")]
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/08/2025 - 31/08/2025",
                                         "Saldo anterior 1.300,00"],
                 [("d", "Fecha", 60), ("t", "Concepto", 125), ("k", "Cuenta", 240), ("a", "Importe", 480),
                  ("b", "Saldo", 555)],
                 data, 1300.00, money_of("es"), date_of("d/m/y"), "Saldo final")


# Each class's variants in a fixed order; the first, third, fifth ... are the working half.
CLASSES = [
    ("timecol", [("german", timecol_german), ("english", timecol_english), ("spanish", timecol_spanish),
                 ("polish", timecol_polish), ("russian", timecol_russian), ("french", timecol_french)]),
    ("rownum", [("german", rownum_german), ("polish", rownum_polish), ("french", rownum_french),
                ("english", rownum_english), ("portuguese", rownum_portuguese), ("ukrainian", rownum_ukrainian)]),
    ("fxamount", [("english", fxamount_english), ("german", fxamount_german), ("spanish", fxamount_spanish),
                  ("italian", fxamount_italian), ("polish", fxamount_polish), ("french", fxamount_french)]),
    ("pagefoot", [("german", pagefoot_german), ("english", pagefoot_english), ("french", pagefoot_french),
                  ("spanish", pagefoot_spanish), ("italian", pagefoot_italian), ("polish", pagefoot_polish)]),
    ("rate", [("german", rate_german), ("english", rate_english), ("french", rate_french),
              ("italian", rate_italian), ("spanish", rate_spanish), ("portuguese", rate_portuguese)]),
    ("shaded", [("english", shaded_english), ("german", shaded_german), ("french", shaded_french),
                ("spanish", shaded_spanish), ("italian", shaded_italian), ("portuguese", shaded_portuguese)]),
    ("midheader", [("english", midheader_english), ("german", midheader_german), ("french", midheader_french),
                   ("spanish", midheader_spanish), ("polish", midheader_polish), ("ukrainian", midheader_ukrainian)]),
    ("counterparty", [("dutch", counterparty_dutch), ("german", counterparty_german),
                      ("portuguese", counterparty_portuguese), ("ukrainian", counterparty_ukrainian),
                      ("polish", counterparty_polish), ("spanish", counterparty_spanish)]),
]

EVERY = [("unseen-%s-%s" % (cls, lang), make) for cls, variants in CLASSES for lang, make in variants]
HALF = {"unseen-%s-%s" % (cls, lang): "work" if k % 2 == 0 else "held"
        for cls, variants in CLASSES for k, (lang, _) in enumerate(variants)}

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them.
NOT_READ = set()
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    if sys.argv[1:2] == ["--list"]:
        print("\n".join(n for n, _ in EVERY if HALF[n] == sys.argv[2]))
    else:
        main(STATEMENTS, pending=PENDING)
