#!/usr/bin/python3
"""Makes statements in layouts none of the other scripts prints, from nine classes of several
variants each, so that a reading mended for one class is tried on its other variants:

  signcol   one unsigned amount column beside a column of its own for the sign marker
            (S/H, Wn/Ma, D/H, D/C, D/A)
  trailing  amounts with the sign after them in each locale's thousands and decimals
  currency  amounts with the currency symbol or code before or after them
  card      card bills: a purchase unsigned, a payment signed or marked, dates with month
            names and without years across a year end
  cardtitle card bills known as one only by "credit card" in their title, in the case and
            number each language puts it in, and a checking statement whose rows name a card
  pages     tables over several pages whose page header and footer repeat on every page
  dates     dates of two-digit years, month names and other orders
  split     money out and money in in two columns titled with other wordings
  summary   an account summary box over the table, descriptions over several lines

Each class holds variants in the program's languages (English, Canadian English, German,
French, Spanish, Italian, Polish, Portuguese, Russian and Ukrainian). The variants are split in
two halves by a fixed rule (their order inside the class): the "work" half and the "held"
half, whose reading is only measured.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_unseen2.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_unseen2.py --pending folder [NAME ...]
    /usr/bin/python3 make_layout_statements_unseen2.py --list work|held
The .expected files have the format of make_layout_statements.py.
"""
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import main, running  # noqa: E402
from make_layout_statements_banks import statement  # noqa: E402

from reportlab.lib.pagesizes import A4, letter  # noqa: E402

NBSP = "\u00A0"

# The payee names the converter's clean-up makes of these memos (payment words such as
# "DEBIT" or "BILL PAYMENT" are left out of a name).
ms.NAMES.update({
    "PRE-AUTHORIZED DEBIT HYDRO UTILITY": "PRE-AUTHORIZED HYDRO UTILITY",
    "BILL PAYMENT PHONE COMPANY": "PHONE COMPANY",
})


# --- Amounts of each locale ------------------------------------------------------------------


def digits(v, group, point):
    t = "{:,.2f}".format(abs(v))
    return t.replace(",", "\x00").replace(".", point).replace("\x00", group)


LOCALE = {
    # language: (thousands separator, decimal point)
    "en": (",", "."), "en-ca": (",", "."), "de": (".", ","), "it": (".", ","), "pt": (".", ","),
    "es": (".", ","), "fr": (NBSP, ","), "pl": (" ", ","), "ru": (" ", ","), "uk": (" ", ","),
}


def money_of(lang, sign="lead", before="", after=""):
    """A formatter of signed amounts: sign "lead" (-1.00), "trail" (1.00-), "trail2" (1.00-
    and 1.00+), "paren" ((1.00)), "none" (the magnitude only); before and after set a
    currency sign or code around the digits."""
    group, point = LOCALE[lang]

    def fmt(v):
        body = before + digits(v, group, point) + after
        if sign == "none":
            return body
        if sign == "trail":
            return body + ("-" if v < 0 else "")
        if sign == "trail2":
            return body + ("-" if v < 0 else "+")
        if sign == "paren":
            return "(" + body + ")" if v < 0 else body
        return ("-" if v < 0 else "") + body
    return fmt


# --- Dates ----------------------------------------------------------------------------------

MONTHS = {
    "en": "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec",
    "en-ca": "JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC",
    "de": "Jan Feb Mär Apr Mai Jun Jul Aug Sep Okt Nov Dez",
    "fr": "janv. févr. mars avr. mai juin juil. août sept. oct. nov. déc.",
    "es": "ene feb mar abr may jun jul ago sep oct nov dic",
    "it": "gen feb mar apr mag giu lug ago set ott nov dic",
    "pt": "jan fev mar abr mai jun jul ago set out nov dez",
    "pl": "sty lut mar kwi maj cze lip sie wrz paź lis gru",
    "ru": "янв фев мар апр мая июн июл авг сен окт ноя дек",
    "uk": "січ лют бер кві тра чер лип сер вер жов лис гру",
}


def date_of(shape, lang="en"):
    """A formatter of ISO dates: the shape's letters d, m, y (four digits), Y (two digits), b
    (the month's short name) stand for the parts; other characters are printed."""
    names = MONTHS[lang].split()

    def fmt(iso):
        y, m, d = iso.split("-")
        out = ""
        for ch in shape:
            out += {"d": d, "e": str(int(d)), "m": m, "y": y, "Y": y[2:], "b": names[int(m) - 1]}.get(ch, ch)
        return out
    return fmt


def day_after(iso, n=1):
    return (datetime.date.fromisoformat(iso) + datetime.timedelta(days=n)).isoformat()


# --- One builder for every class ---------------------------------------------------------------
# A layout names its columns by role: "d" the date, "p" a second date (a posting or value
# date, a day after the first unless same_dates), "t" the text (a list for several lines),
# "a" the signed amount, "u" the magnitude with "m" its marker column, "o" and "i" money out
# and money in, "b" the running balance.

ALIGN = {"d": "l", "p": "l", "t": "l", "a": "r", "u": "r", "m": "l", "o": "r", "i": "r", "b": "r"}


def build(path, bank, heading, cols, data, opening, fmt, date, closing, card=False, markers=None,
          balance_fmt=None, same_dates=True, before_table=(), **kw):
    """cols: (role, title, x). data: (iso date, text or lines, amount with money out
    negative). A card prints a purchase as a positive magnitude through fmt(-amount) and its
    closing line is the amount owed; markers is (out, in) for the "m" column."""
    order = [r for r, _, _ in cols]
    columns = [(t, x, ALIGN[r]) for r, t, x in cols]
    bals = running(opening, data)
    bfmt = balance_fmt or fmt
    rows = []
    for (iso, text, a), b in zip(data, bals):
        lines = text if isinstance(text, list) else [text]
        cell = {"d": date(iso), "p": date(iso if same_dates else day_after(iso)), "t": lines[0],
                "a": fmt(-a) if card else fmt(a), "u": fmt(abs(a)),
                "m": (markers[0] if a < 0 else markers[1]) if markers else None,
                "o": fmt(-a) if a < 0 else None, "i": fmt(a) if a > 0 else None, "b": bfmt(b)}
        rows.append([cell[r] for r in order])
        for more in lines[1:]:
            rows.append([more if r == "t" else None for r in order])
    footer, balance = closing_and_balance(card, opening, [row[2] for row in data], bals, closing, bfmt)
    statement(path, bank, heading, columns, rows, footer + list(kw.pop("footer", [])),
              before_table=before_table, **kw)
    expected = [(iso, a, " ".join(t) if isinstance(t, list) else t) for iso, t, a in data]
    return expected, "CREDITCARD" if card else "CHECKING", balance


def closing_and_balance(card, opening, amounts, bals, closing, bfmt):
    """The closing line under the table and the ledger balance: a card bill closes on the
    amount owed, which is its balance negated."""
    if card:
        owed = round(-opening - sum(amounts), 2)
        return [closing + " " + bfmt(owed)], -owed
    return [closing + " " + bfmt(bals[-1])], bals[-1]


def rows_of(month, names, amounts, year="2025"):
    """Rows dated through a month: names and amounts paired in order."""
    days = [2, 4, 7, 9, 12, 15, 18, 21, 24, 27, 29]
    return [("%s-%s-%02d" % (year, month, days[k % len(days)]), n, a) for k, (n, a) in enumerate(zip(names, amounts))]


def many_rows(month, names, count, income, year="2025"):
    """count rows through a month for a table over pages: every seventh row the income."""
    out = []
    for k in range(count):
        day = 1 + k * 27 // count
        if k % 7 == 3:
            out.append(("%s-%s-%02d" % (year, month, day + 1), income[0], income[1]))
        else:
            out.append(("%s-%s-%02d" % (year, month, day + 1), names[k % len(names)],
                        -round(5 + (k * 37 % 140) + (k % 4) * 0.35, 2)))
    return out


# --- signcol: an unsigned amount and a marker column ----------------------------------------------


def signcol_german(path):
    data = rows_of("03", ["Lebensmittel Sonnenhof", "Gehalt Nordlicht GmbH", "Stadtwerke Wasser",
                          "Buchladen Seeblick", "Apotheke Lindenplatz"], [-64.30, 2875.00, -41.20, -19.95, -12.40])
    return build(path, "SPARKASSE MUSTERSTADT", ["Kontoauszug Nr. 3/2025", "Girokonto 1234567890",
                                                  "Auszug vom 01.03.2025 bis 31.03.2025"],
                 [("d", "Buchungstag", 60), ("p", "Wert", 135), ("t", "Vorgang", 190), ("u", "Umsatz EUR", 470),
                  ("m", "S/H", 482)],
                 data, 1480.15, money_of("de", "none"), date_of("d.m."), "Neuer Saldo", markers=("S", "H"),
                 balance_fmt=money_of("de"), face="sans", pagesize=A4)


def signcol_polish(path):
    data = rows_of("04", ["Sklep Spożywczy Lipa", "Wynagrodzenie Północ", "Opłata za gaz",
                          "Księgarnia Pod Dębem", "Restauracja Zielona"], [-118.40, 6200.00, -230.15, -54.99, -87.00])
    return build(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Rachunek 12 3456 7890",
                                             "Okres od 01.04.2025 do 30.04.2025"],
                 [("d", "Data", 60), ("t", "Tytuł operacji", 130), ("u", "Kwota", 450), ("m", "Wn/Ma", 465),
                  ("b", "Saldo", 550)],
                 data, 2310.00, money_of("pl", "none"), date_of("d.m.y"), "Saldo końcowe",
                 markers=("Wn", "Ma"), balance_fmt=money_of("pl"), face="sans", pagesize=A4)


def signcol_spanish(path):
    data = rows_of("05", ["Supermercado La Huerta", "Nómina Ejemplo SA", "Farmacia Central", "Librería El Puerto",
                          "Gasolinera Norte"], [-73.25, 2140.00, -16.80, -28.50, -55.10])
    return build(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Cuenta ES00 0000 0000 0000",
                                         "Periodo del 01/05/2025 al 31/05/2025"],
                 [("d", "F. Oper.", 60), ("p", "F. Valor", 120), ("t", "Concepto", 180), ("u", "Importe", 440),
                  ("m", "D/H", 452), ("b", "Saldo", 550)],
                 data, 950.40, money_of("es", "none"), date_of("d/m/y"), "Saldo final", markers=("D", "H"),
                 balance_fmt=money_of("es"), face="sans", pagesize=A4)


def signcol_portuguese(path):
    data = rows_of("06", ["Pingo Doce Lisboa", "Vencimento Exemplo Lda", "Farmácia Avenida", "Livraria Bertrand",
                          "Combustível Galp"], [-45.60, 1890.00, -12.35, -24.90, -60.00])
    return build(path, "BANCO EXEMPLO", ["Extrato de conta à ordem", "Conta 0000.000000.000",
                                         "Período de 01-06-2025 a 30-06-2025"],
                 [("d", "Data Mov.", 60), ("p", "Data Valor", 120), ("t", "Descritivo", 185), ("u", "Montante", 440),
                  ("m", "D/C", 452), ("b", "Saldo", 550)],
                 data, 730.00, money_of("pt", "none"), date_of("d-m-y"), "Saldo final", markers=("D", "C"),
                 balance_fmt=money_of("pt"), face="sans", pagesize=A4)


def signcol_italian(path):
    data = rows_of("07", ["Supermercato Girasole", "Stipendio Esempio Srl", "Farmacia Duomo", "Libreria Centrale",
                          "Ristorante Al Porto"], [-58.40, 2450.00, -14.20, -33.00, -71.50])
    return build(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Conto 000123456",
                                         "Periodo dal 01/07/2025 al 31/07/2025"],
                 [("d", "Data", 60), ("p", "Valuta", 115), ("t", "Descrizione operazioni", 170),
                  ("u", "Importo", 450), ("m", "D/A", 462), ("b", "Saldo", 550)],
                 data, 1200.00, money_of("it", "none"), date_of("d/m/y"), "Saldo finale", markers=("D", "A"),
                 balance_fmt=money_of("it"), face="sans", pagesize=A4)


# --- trailing: the sign after the amount --------------------------------------------------------


def trailing_german(path):
    data = rows_of("02", ["Baumarkt Eichenweg", "Miete Februar", "Gehalt Nordlicht GmbH", "Kaufhaus Mitte",
                          "Tankstelle Ost"], [-1234.56, -890.00, 3120.50, -76.20, -48.75])
    return build(path, "VOLKSBANK BEISPIEL", ["Kontoauszug", "Zeitraum 01.02.2025 - 28.02.2025"],
                 [("d", "Datum", 60), ("t", "Erläuterung", 130), ("a", "Betrag EUR", 450), ("b", "Kontostand", 550)],
                 data, 2500.00, money_of("de", "trail2"), date_of("d.m.y"), "Kontostand am 28.02.2025",
                 balance_fmt=money_of("de", "trail"), face="sans", pagesize=A4)


def trailing_french(path):
    data = rows_of("03", ["Boulangerie du Centre", "Salaire Exemple SARL", "Librairie Voltaire", "Loyer mars",
                          "Pharmacie des Halles"], [-8.40, 2650.00, -32.90, -1050.00, -21.35])
    return build(path, "BANQUE EXEMPLE", ["Relevé de compte", "Compte courant 00012345678",
                                          "Du 01/03/2025 au 31/03/2025"],
                 [("d", "Date", 60), ("t", "Nature de l'opération", 130), ("a", "Montant", 450), ("b", "Solde", 550)],
                 data, 1800.00, money_of("fr", "trail"), date_of("d/m/y"), "Solde au 31/03/2025",
                 face="sans", pagesize=A4)


def trailing_italian(path):
    data = rows_of("04", ["Supermercato Girasole", "Bolletta Luce", "Stipendio Esempio Srl", "Libreria Centrale",
                          "Autostrade Pedaggio"], [-96.30, -142.80, 2380.00, -27.40, -12.90])
    return build(path, "CASSA DI RISPARMIO ESEMPIO", ["Estratto conto", "Periodo dal 01/04/2025 al 30/04/2025"],
                 [("d", "Data contabile", 60), ("p", "Data valuta", 140), ("t", "Causale / Descrizione", 215),
                  ("a", "Importo", 460), ("b", "Saldo", 550)],
                 data, 640.00, money_of("it", "trail"), date_of("d.m.y"), "Saldo finale", face="sans",
                 pagesize=A4)


def trailing_polish(path):
    data = rows_of("05", ["Sklep Spożywczy Lipa", "Czynsz maj", "Wynagrodzenie Północ", "Apteka Centrum",
                          "Kino Nowe Horyzonty"], [-143.70, -1600.00, 7450.00, -38.20, -44.00])
    return build(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025"],
                 [("d", "Data księgowania", 60), ("t", "Opis operacji", 150), ("a", "Kwota (PLN)", 460),
                  ("b", "Saldo po operacji", 550)],
                 data, 3050.00, money_of("pl", "trail"), date_of("y-m-d"), "Saldo końcowe", face="sans",
                 pagesize=A4)


def trailing_canadian(path):
    data = rows_of("06", ["MAPLE GROCERS", "PAYROLL NORTHERN LTD", "HYDRO UTILITY", "BOOKS AND MORE",
                          "COFFEE CORNER"], [-88.10, 2975.00, -131.45, -26.30, -4.85])
    return build(path, "EXAMPLE TRUST OF CANADA", ["Chequing account statement", "From Jun 1, 2025 to Jun 30, 2025"],
                 [("d", "Date", 60), ("t", "Particulars", 125), ("a", "Amount", 450), ("b", "Balance", 550)],
                 data, 1425.60, money_of("en-ca", "trail"), date_of("b d", "en-ca"), "Closing balance",
                 face="helvetica")


# --- currency: currency signs and codes around the amounts ----------------------------------------


def currency_french(path):
    data = rows_of("09", ["Boulangerie du Centre", "Salaire Exemple SARL", "Librairie Voltaire",
                          "Électricité de l'Ouest", "Café de la Gare"], [-6.90, 2410.00, -45.00, -78.60, -3.20])
    return build(path, "CRÉDIT EXEMPLE", ["Relevé de compte courant", "Période du 01/09/2025 au 30/09/2025"],
                 [("d", "Date opé.", 60), ("p", "Date valeur", 120), ("t", "Libellé", 185), ("a", "Montant", 450),
                  ("b", "Solde", 550)],
                 data, 520.00, money_of("fr", "lead", after=" €"), date_of("d/m/y"), "Nouveau solde",
                 face="sans", pagesize=A4)


def currency_polish(path):
    data = rows_of("10", ["Sklep Spożywczy Lipa", "Wynagrodzenie Północ", "Apteka Centrum", "Stacja Paliw Orlik",
                          "Księgarnia Pod Dębem"], [-211.40, 6900.00, -23.50, -250.00, -64.90])
    return build(path, "BANK PRZYKŁADOWY", ["Historia rachunku", "Od 01.10.2025 do 31.10.2025"],
                 [("d", "Data operacji", 60), ("t", "Szczegóły", 140), ("a", "Kwota", 450), ("b", "Saldo", 550)],
                 data, 1800.00, money_of("pl", "lead", after=" zł"), date_of("d.m.y"), "Saldo końcowe",
                 face="sans", pagesize=A4)


def currency_russian(path):
    data = rows_of("11", ["Магазин Ромашка", "Заработная плата", "Аптека Здоровье", "Книжный магазин",
                          "Кафе Уют"], [-1250.00, 85000.00, -430.50, -990.00, -615.00])
    return build(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.11.2025 по 30.11.2025"],
                 [("d", "Дата", 60), ("t", "Описание операции", 130), ("a", "Сумма", 450), ("b", "Остаток", 550)],
                 data, 15000.00, money_of("ru", "lead", after=" ₽"), date_of("d.m.y"), "Исходящий остаток",
                 face="sans", pagesize=A4)


def currency_english(path):
    data = rows_of("08", ["GREEN GROCERS", "PAYROLL EXAMPLE CORP", "CITY WATER BOARD", "HARBOUR BOOKS",
                          "CORNER CAFE"], [-92.40, 3100.00, -58.25, -31.10, -7.80])
    return build(path, "EXAMPLE NATIONAL BANK", ["Everyday checking", "Statement period 08/01/2025 - 08/31/2025"],
                 [("d", "Date", 60), ("t", "Transaction", 125), ("a", "Amount", 450), ("b", "Balance", 550)],
                 data, 850.00, money_of("en", "lead", before="$"), date_of("m/d"), "Ending balance",
                 face="helvetica")


def currency_ukrainian(path):
    data = rows_of("12", ["Супермаркет Сільпо", "Заробітна плата", "Аптека Подорожник", "Книгарня Є",
                          "Кав'ярня Львівська"], [-845.30, 32000.00, -212.00, -480.00, -95.00])
    return build(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.12.2025 по 31.12.2025"],
                 [("d", "Дата", 60), ("t", "Призначення платежу", 130), ("a", "Сума, грн", 450),
                  ("b", "Залишок", 550)],
                 data, 4200.00, money_of("uk", "lead", after=" грн"), date_of("d.m.y"), "Вихідний залишок",
                 face="sans", pagesize=A4)


# --- card: card bills with dates in words, across a year end --------------------------------------


def card_english(path):
    data = [("2024-12-20", "ONLINE BOOKS", -42.15), ("2024-12-28", "GROCERY MARKET", -118.30),
            ("2025-01-03", "PAYMENT THANK YOU", 600.00), ("2025-01-09", "FUEL STATION", -51.20),
            ("2025-01-14", "PHARMACY", -16.45)]
    return build(path, "EXAMPLE CARD SERVICES", ["VISA Platinum statement", "Closing date January 17, 2025",
                                                 "Previous balance 700.00"],
                 [("d", "Trans date", 60), ("p", "Post date", 125), ("t", "Description", 190), ("a", "Amount", 540)],
                 data, -700.00, money_of("en", "lead"), date_of("b d"), "New balance", card=True)


def card_canadian(path):
    data = [("2025-02-03", "MAPLE GROCERS", -76.40), ("2025-02-08", "PAYMENT RECEIVED", 450.00),
            ("2025-02-12", "HOCKEY SUPPLY", -129.99), ("2025-02-19", "COFFEE CORNER", -5.25),
            ("2025-02-25", "BOOKS AND MORE", -33.60)]
    return build(path, "EXAMPLE TRUST OF CANADA", ["Mastercard statement", "Statement period Feb 1 - Feb 28, 2025",
                                                   "Previous statement balance 512.00"],
                 [("d", "TRANSACTION DATE", 60), ("p", "POSTING DATE", 165), ("t", "ACTIVITY DESCRIPTION", 255),
                  ("a", "AMOUNT ($)", 540)],
                 data, -512.00, money_of("en-ca", "lead"), date_of("b d", "en-ca"), "NEW BALANCE", card=True)


def card_german(path):
    data = [("2025-03-04", "Restaurant Seeblick", -54.80), ("2025-03-10", "Zahlung danke", 300.00),
            ("2025-03-15", "Tankstelle Ost", -62.10), ("2025-03-22", "Buchladen Seeblick", -18.90),
            ("2025-03-28", "Hotel Alpenblick", -240.00)]
    return build(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnung vom 31.03.2025",
                                               "Saldo Vormonat 410,00"],
                 [("d", "Belegdatum", 60), ("p", "Buchungsdatum", 125), ("t", "Umsatzbeschreibung", 200),
                  ("a", "Betrag in EUR", 540)],
                 data, -410.00, money_of("de", "trail2"), date_of("d.m."), "Neuer Saldo", card=True,
                 balance_fmt=money_of("de"), face="sans", pagesize=A4)


def card_spanish(path):
    data = [("2024-12-18", "Restaurante El Faro", -48.60), ("2024-12-27", "Librería El Puerto", -22.90),
            ("2025-01-05", "Pago recibido gracias", 350.00), ("2025-01-11", "Gasolinera Norte", -47.30),
            ("2025-01-16", "Farmacia Central", -9.85)]
    return build(path, "BANCO EJEMPLO TARJETAS", ["Extracto de tarjeta de crédito",
                                                  "Fecha de liquidación 20/01/2025", "Saldo anterior 400,00"],
                 [("d", "Fecha", 60), ("t", "Comercio", 130), ("a", "Importe €", 540)],
                 data, -400.00, money_of("es", "lead"), date_of("d b", "es"), "Saldo pendiente", card=True,
                 face="sans", pagesize=A4)


def card_portuguese(path):
    data = [("2025-04-02", "Restaurante O Farol", -36.50), ("2025-04-09", "Pagamento recebido", 250.00),
            ("2025-04-14", "Livraria Bertrand", -19.90), ("2025-04-21", "Combustível Galp", -55.00),
            ("2025-04-29", "Farmácia Avenida", -8.70)]
    return build(path, "BANCO EXEMPLO CARTÕES", ["Extrato do cartão de crédito", "Período 01/04/2025 a 30/04/2025",
                                                 "Saldo anterior 300,00"],
                 [("d", "Data", 60), ("t", "Descritivo", 120), ("a", "Valor (EUR)", 540)],
                 data, -300.00, money_of("pt", "lead"), date_of("d/m"), "Saldo atual", card=True, face="sans",
                 pagesize=A4)


def card_italian(path):
    data = [("2024-12-17", "Ristorante Il Faro", -52.40), ("2024-12-30", "Libreria Centrale", -18.90),
            ("2025-01-07", "Pagamento ricevuto grazie", 300.00), ("2025-01-12", "Distributore Nord", -61.00),
            ("2025-01-18", "Farmacia Duomo", -12.35)]
    return build(path, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito", "Data di chiusura 21/01/2025",
                                               "Saldo precedente 350,00"],
                 [("d", "Data", 60), ("t", "Descrizione", 130), ("a", "Importo €", 540)],
                 data, -350.00, money_of("it", "lead"), date_of("d b", "it"), "Nuovo saldo", card=True,
                 face="sans", pagesize=A4)


# --- cardtitle: card bills that say they are one only by "credit card" in their title, in the case
# and number the language puts it in; a checking statement whose rows name a card stays checking.


def cardtitle_polish(path):
    data = rows_of("03", ["Sklep Spożywczy Lipa", "Spłata karty dziękujemy", "Stacja Paliw Orlik",
                          "Księgarnia Pod Dębem", "Apteka Centrum"], [-184.20, 900.00, -210.00, -64.90, -23.50])
    return build(path, "BANK PRZYKŁADOWY", ["Wyciąg karty kredytowej", "Okres rozliczeniowy 01.03.2025 - 31.03.2025",
                                            "Zadłużenie poprzednie 950,00"],
                 [("d", "Data transakcji", 60), ("t", "Opis", 150), ("a", "Kwota (PLN)", 540)],
                 data, -950.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", card=True,
                 face="sans", pagesize=A4)


def cardtitle_russian(path):
    data = rows_of("04", ["Магазин Ромашка", "Погашение задолженности", "Аптека Здоровье", "Книжный магазин",
                          "Кафе Уют"], [-2350.00, 12000.00, -430.50, -990.00, -615.00])
    return build(path, "БАНК ПРИМЕР", ["Выписка по кредитной карте", "Расчётный период 01.04.2025 - 30.04.2025",
                                       "Задолженность на начало 14 000,00"],
                 [("d", "Дата", 60), ("t", "Описание операции", 130), ("a", "Сумма", 540)],
                 data, -14000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", card=True,
                 face="sans", pagesize=A4)


def cardtitle_french(path):
    data = rows_of("05", ["Boulangerie du Centre", "Librairie Voltaire", "Paiement reçu merci",
                          "Station Total Nord", "Pharmacie de la Gare"], [-12.40, -45.00, 380.00, -66.10, -18.75])
    return build(path, "BANQUE EXEMPLE", ["Relevé de carte de crédit", "Période du 01/05/2025 au 31/05/2025",
                                          "Solde précédent 420,00"],
                 [("d", "Date", 60), ("t", "Libellé", 130), ("a", "Montant", 540)],
                 data, -420.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", card=True,
                 face="sans", pagesize=A4)


def cardtitle_ukrainian(path):
    data = rows_of("06", ["Супермаркет Сільпо", "Аптека Подорожник", "Погашення заборгованості", "Книгарня Є",
                          "Кав'ярня Львівська"], [-845.30, -212.00, 5000.00, -480.00, -95.00])
    return build(path, "БАНК ПРИКЛАД", ["Виписка за кредитною карткою", "Період з 01.06.2025 по 30.06.2025",
                                        "Заборгованість на початок 6 300,00"],
                 [("d", "Дата", 60), ("t", "Призначення", 130), ("a", "Сума, грн", 540)],
                 data, -6300.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок", card=True,
                 face="sans", pagesize=A4)


def cardtitle_spanish(path):
    data = rows_of("07", ["Restaurante El Faro", "Pago recibido gracias", "Gasolinera Norte", "Farmacia Central",
                          "Librería El Puerto"], [-48.60, 500.00, -47.30, -9.85, -22.90])
    return build(path, "BANCO EJEMPLO", ["Extracto de sus tarjetas de crédito", "Periodo 01/07/2025 - 31/07/2025",
                                         "Saldo anterior 610,00"],
                 [("d", "Fecha", 60), ("t", "Concepto", 130), ("a", "Importe", 540)],
                 data, -610.00, money_of("es"), date_of("d/m/y"), "Saldo pendiente", card=True,
                 face="sans", pagesize=A4)


def cardtitle_polishchecking(path):
    data = rows_of("08", ["Wynagrodzenie Północ", "Spłata karty kredytowej", "VISA Sklep Lipa",
                          "Apteka Centrum", "Przelew DIVISAS"], [7450.00, -900.00, -143.70, -38.20, -120.00])
    return build(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.08.2025 - 31.08.2025"],
                 [("d", "Data księgowania", 60), ("t", "Opis operacji", 150), ("a", "Kwota (PLN)", 460),
                  ("b", "Saldo po operacji", 550)],
                 data, 2050.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", face="sans", pagesize=A4)


# --- pages: tables over pages with repeated page headers and footers ----------------------------


def page_frame(words, account):
    """An account line at the top and a page number at the foot of every page."""
    def after(p, k):
        p.text(380, p.height - 52, account, size=8)
        p.text(p.width - 120, 40, words % (k + 1), size=8)
    return after


def pages_italian(path):
    data = many_rows("01", ["Supermercato Girasole", "Farmacia Duomo", "Libreria Centrale", "Bar Sport",
                            "Autostrade Pedaggio"], 34, ("Stipendio Esempio Srl", 2300.00))
    return build(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/01/2025 al 31/01/2025",
                                         "Saldo iniziale 1.000,00"],
                 [("d", "Data", 60), ("p", "Valuta", 115), ("t", "Descrizione", 170), ("o", "Addebiti", 420),
                  ("i", "Accrediti", 490), ("b", "Saldo", 555)],
                 data, 1000.00, money_of("it"), date_of("d/m/y"), "Saldo finale", per_page=15, face="sans",
                 pagesize=A4, after_page=page_frame("Pagina %d", "Conto n. 000123456"))


def pages_russian(path):
    data = many_rows("02", ["Магазин Ромашка", "Аптека Здоровье", "Книжный магазин", "Кафе Уют"], 30,
                     ("Заработная плата", 60000.00))
    return build(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.02.2025 по 28.02.2025",
                                       "Входящий остаток 5 000,00"],
                 [("d", "Дата", 60), ("t", "Содержание операции", 120), ("o", "Списание", 420),
                  ("i", "Зачисление", 490), ("b", "Остаток", 555)],
                 data, 5000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", per_page=13, face="sans",
                 pagesize=A4, after_page=page_frame("Страница %d", "Счёт 40817810000000000001"))


def pages_english(path):
    data = many_rows("03", ["GREEN GROCERS", "CITY WATER BOARD", "HARBOUR BOOKS", "CORNER CAFE", "FUEL STATION"],
                     36, ("PAYROLL EXAMPLE CORP", 2800.00))
    return build(path, "EXAMPLE NATIONAL BANK", ["Business checking statement", "March 1, 2025 through March 31, 2025",
                                                 "Beginning balance 1,500.00"],
                 [("d", "Posted", 60), ("t", "Details", 120), ("o", "Debits", 420), ("i", "Credits", 490),
                  ("b", "Balance", 555)],
                 data, 1500.00, money_of("en"), date_of("m/d"), "Ending balance", per_page=14,
                 after_page=page_frame("Page %d", "Account 000111222333"), rules="rows")


def pages_polish(path):
    data = many_rows("04", ["Sklep Spożywczy Lipa", "Apteka Centrum", "Stacja Paliw Orlik", "Kino Nowe Horyzonty"],
                     32, ("Wynagrodzenie Północ", 6500.00))
    return build(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.04.2025 - 30.04.2025",
                                             "Saldo początkowe 2 000,00"],
                 [("d", "Data operacji", 60), ("p", "Data waluty", 130), ("t", "Opis", 200), ("a", "Kwota", 460),
                  ("b", "Saldo", 555)],
                 data, 2000.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", per_page=14, face="sans",
                 pagesize=A4, after_page=page_frame("Strona %d", "Rachunek 12 3456 7890"))


def pages_ukrainian(path):
    data = many_rows("05", ["Супермаркет Сільпо", "Аптека Подорожник", "Книгарня Є", "Кав'ярня Львівська"], 28,
                     ("Заробітна плата", 30000.00))
    return build(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.05.2025 по 31.05.2025",
                                        "Вхідний залишок 3 000,00"],
                 [("d", "Дата", 60), ("t", "Деталі операції", 120), ("a", "Сума", 460), ("b", "Залишок", 555)],
                 data, 3000.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок", per_page=12, face="sans",
                 pagesize=A4, after_page=page_frame("Сторінка %d", "Рахунок UA00 0000 0000"))


# --- dates: two-digit years, month names, other orders -------------------------------------------


def dates_english(path):
    data = rows_of("06", ["GREEN GROCERS", "PAYROLL EXAMPLE CORP", "CITY WATER BOARD", "HARBOUR BOOKS",
                          "CORNER CAFE"], [-61.20, 2950.00, -47.90, -22.00, -6.15])
    return build(path, "EXAMPLE HIGH STREET BANK", ["Current account", "Statement date 30 Jun 2025"],
                 [("d", "Date", 60), ("t", "Description", 120), ("a", "Amount", 450), ("b", "Balance", 550)],
                 data, 600.00, money_of("en"), date_of("d b Y"), "Closing balance")


def dates_german(path):
    data = rows_of("07", ["Lebensmittel Sonnenhof", "Gehalt Nordlicht GmbH", "Stadtwerke Wasser",
                          "Buchladen Seeblick", "Apotheke Lindenplatz"], [-55.30, 2990.00, -38.60, -14.95, -9.80])
    return build(path, "BEISPIEL BANK", ["Kontoauszug", "Zeitraum 01.07.2025 - 31.07.2025"],
                 [("d", "Buchung", 60), ("p", "Valuta", 115), ("t", "Text", 170), ("a", "Betrag", 450),
                  ("b", "Saldo", 550)],
                 data, 700.00, money_of("de"), date_of("d.m.Y"), "Endsaldo", face="sans", pagesize=A4)


def dates_french(path):
    data = rows_of("08", ["Boulangerie du Centre", "Salaire Exemple SARL", "Librairie Voltaire",
                          "Pharmacie des Halles", "Café de la Gare"], [-7.60, 2380.00, -29.90, -18.25, -4.10])
    return build(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 1er août 2025 au 31 août 2025"],
                 [("d", "Date", 60), ("t", "Opérations", 120), ("o", "Débit", 440), ("i", "Crédit", 500),
                  ("b", "Solde", 555)],
                 data, 410.00, money_of("fr"), date_of("d b", "fr"), "Nouveau solde", face="sans", pagesize=A4)


def dates_spanish(path):
    data = rows_of("09", ["Supermercado La Huerta", "Nómina Ejemplo SA", "Farmacia Central", "Librería El Puerto",
                          "Gasolinera Norte"], [-66.40, 2210.00, -12.70, -31.50, -52.00])
    return build(path, "BANCO EJEMPLO", ["Extracto mensual", "Del 01/09/2025 al 30/09/2025"],
                 [("d", "Fecha", 60), ("t", "Descripción", 120), ("a", "Importe", 450), ("b", "Saldo", 550)],
                 data, 830.00, money_of("es"), date_of("d/m/Y"), "Saldo final", face="sans", pagesize=A4)


def dates_ukrainian(path):
    data = rows_of("10", ["Супермаркет Сільпо", "Заробітна плата", "Аптека Подорожник", "Книгарня Є",
                          "Кав'ярня Львівська"], [-512.40, 28000.00, -145.00, -390.00, -78.00])
    return build(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Дата виписки 31.10.2025"],
                 [("d", "Дата", 60), ("t", "Опис", 120), ("a", "Сума", 450), ("b", "Залишок", 550)],
                 data, 2500.00, money_of("uk"), date_of("d b", "uk"), "Вихідний залишок", face="sans", pagesize=A4)


def dates_italian(path):
    # "set" (September) is also a word of descriptions
    data = rows_of("09", ["Supermercato Esselunga", "Stipendio Esempio Srl", "Farmacia Duomo", "Libreria Centrale",
                          "Bar Sport"], [-84.10, 2450.00, -16.30, -27.90, -4.50])
    return build(path, "BANCA ESEMPIO", ["Estratto conto", "Data estratto 30/09/2025"],
                 [("d", "Data", 60), ("t", "Descrizione", 120), ("a", "Importo", 450), ("b", "Saldo", 550)],
                 data, 910.00, money_of("it"), date_of("d b", "it"), "Saldo finale", face="sans", pagesize=A4)


def dates_polish(path):
    # "lis" (November) is also a word of descriptions
    data = rows_of("11", ["Sklep Spożywczy Lipa", "Wynagrodzenie Północ", "Opłata za gaz", "Księgarnia Pod Dębem",
                          "Kawiarnia Rynek"], [-132.80, 6400.00, -214.55, -61.99, -18.00])
    return build(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Data wyciągu 30.11.2025"],
                 [("d", "Data operacji", 60), ("t", "Opis operacji", 160), ("o", "Obciążenia", 430),
                  ("i", "Uznania", 490), ("b", "Saldo", 550)],
                 data, 1800.00, money_of("pl"), date_of("d b", "pl"), "Saldo końcowe", face="sans", pagesize=A4)


def dates_russian(path):
    data = rows_of("12", ["Супермаркет Пятёрочка", "Заработная плата", "Аптека Ригла", "Книжный магазин",
                          "Кофейня Центральная"], [-845.20, 64000.00, -312.00, -590.00, -160.00], year="2024")
    return build(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Дата выписки 31.12.2024"],
                 [("d", "Дата", 60), ("t", "Описание операции", 120), ("a", "Сумма", 450), ("b", "Остаток", 550)],
                 data, 12500.00, money_of("ru"), date_of("d b", "ru"), "Исходящий остаток", face="sans", pagesize=A4)


def dates_portuguese(path):
    # "out" (October) is also a word of descriptions
    data = rows_of("10", ["Supermercado Pingo Doce", "Vencimento Exemplo Lda", "Farmácia Avenida", "Livraria Bertrand",
                          "Café Central"], [-71.35, 1980.00, -14.20, -23.80, -3.90])
    return build(path, "BANCO EXEMPLO", ["Extrato de conta", "Data do extrato 31/10/2025"],
                 [("d", "Data", 60), ("t", "Descritivo", 120), ("a", "Montante", 450), ("b", "Saldo", 550)],
                 data, 480.00, money_of("pt"), date_of("d b", "pt"), "Saldo final", face="sans", pagesize=A4)


def dates_german_words(path):
    data = rows_of("10", ["Lebensmittel Sonnenhof", "Gehalt Nordlicht GmbH", "Stadtwerke Strom", "Buchladen Seeblick",
                          "Bäckerei Korn"], [-48.70, 3120.00, -86.00, -21.95, -6.40])
    return build(path, "BEISPIEL BANK", ["Kontoauszug", "Auszugsdatum 31.10.2025"],
                 [("d", "Datum", 60), ("t", "Verwendungszweck", 120), ("a", "Betrag", 450), ("b", "Saldo", 550)],
                 data, 950.00, money_of("de"), date_of("d b", "de"), "Endsaldo", face="sans", pagesize=A4)


# --- split: money out and in under other wordings ----------------------------------------------------


def split_english(path):
    data = rows_of("01", ["GREEN GROCERS", "PAYROLL EXAMPLE CORP", "CITY WATER BOARD", "HARBOUR BOOKS",
                          "CORNER CAFE"], [-74.30, 3050.00, -51.80, -26.40, -5.60])
    return build(path, "EXAMPLE HIGH STREET BANK", ["Current account statement", "1 January 2025 to 31 January 2025"],
                 [("d", "Date", 60), ("t", "Payment type and details", 120), ("o", "Money out (£)", 420),
                  ("i", "Money in (£)", 490), ("b", "Balance (£)", 555)],
                 data, 900.00, money_of("en"), date_of("d b Y"), "Balance carried forward")


def split_french(path):
    data = rows_of("02", ["Épicerie Beaulieu", "Salaire Exemple inc", "Hydro Exemple", "Librairie Voltaire",
                          "Café de la Gare"], [-58.90, 2240.00, -96.30, -21.50, -3.95])
    return build(path, "CAISSE EXEMPLE", ["Relevé de compte", "Période du 2025-02-01 au 2025-02-28"],
                 [("d", "Date", 60), ("t", "Description", 125), ("o", "Retraits", 420), ("i", "Dépôts", 490),
                  ("b", "Solde", 555)],
                 data, 640.00, money_of("fr"), date_of("y-m-d"), "Solde de clôture", face="sans")


def split_portuguese(path):
    data = rows_of("03", ["Pingo Doce Lisboa", "Vencimento Exemplo Lda", "Farmácia Avenida", "Livraria Bertrand",
                          "Combustível Galp"], [-43.10, 1760.00, -11.20, -27.80, -58.00])
    return build(path, "BANCO EXEMPLO", ["Extrato integrado", "De 2025-03-01 a 2025-03-31"],
                 [("d", "Data", 60), ("t", "Descrição", 120), ("o", "Débito", 420), ("i", "Crédito", 490),
                  ("b", "Saldo", 555)],
                 data, 510.00, money_of("pt"), date_of("d.m.y"), "Saldo final", face="sans", pagesize=A4)


def split_ukrainian(path):
    data = rows_of("04", ["Супермаркет Сільпо", "Заробітна плата", "Аптека Подорожник", "Книгарня Є",
                          "Кав'ярня Львівська"], [-620.00, 29500.00, -180.50, -410.00, -86.00])
    return build(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.04.2025 по 30.04.2025"],
                 [("d", "Дата", 60), ("t", "Призначення", 120), ("o", "Дебет", 420), ("i", "Кредит", 490),
                  ("b", "Залишок", 555)],
                 data, 3100.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок", face="sans", pagesize=A4)


def split_spanish(path):
    data = rows_of("05", ["Supermercado La Huerta", "Nómina Ejemplo SA", "Farmacia Central", "Librería El Puerto",
                          "Gasolinera Norte"], [-81.20, 2320.00, -14.60, -26.90, -49.50])
    return build(path, "BANCO EJEMPLO", ["Estado de cuenta", "Periodo 01/05/2025 - 31/05/2025"],
                 [("d", "Fecha", 60), ("t", "Concepto", 120), ("o", "Retiros", 420), ("i", "Depósitos", 490),
                  ("b", "Saldo", 555)],
                 data, 760.00, money_of("en"), date_of("d/m/y"), "Saldo final", face="sans")


# --- summary: a summary box over the table, descriptions over lines ----------------------------------


def summary_german(path):
    data = rows_of("06", [["Lastschrift", "Stadtwerke Wasser", "Kundennr 4711"], ["Gehalt", "Nordlicht GmbH"],
                          ["Kartenzahlung", "Buchladen Seeblick"], ["Dauerauftrag", "Miete Juni"]],
                   [-42.60, 3010.00, -23.40, -950.00])
    total_out = sum(-a for _, _, a in data if a < 0)
    total_in = sum(a for _, _, a in data if a > 0)
    return build(path, "BEISPIEL BANK", ["Kontoauszug 6/2025", "Zeitraum 01.06.2025 - 30.06.2025"],
                 [("d", "Datum", 60), ("t", "Buchungsdetails", 125), ("a", "Betrag", 450), ("b", "Saldo", 550)],
                 data, 1150.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", face="sans", pagesize=A4,
                 before_table=["Alter Kontostand 1.150,00", "Summe Belastungen " + money_of("de")(total_out),
                               "Summe Gutschriften " + money_of("de")(total_in)])


def summary_french(path):
    data = rows_of("07", [["Prélèvement", "Électricité de l'Ouest"], ["Virement reçu", "Salaire Exemple SARL"],
                          ["Carte", "Librairie Voltaire", "Paris"], ["Retrait", "Distributeur Gare"]],
                   [-81.40, 2470.00, -36.90, -60.00])
    total_out = sum(-a for _, _, a in data if a < 0)
    total_in = sum(a for _, _, a in data if a > 0)
    return build(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/07/2025 au 31/07/2025"],
                 [("d", "Date", 60), ("t", "Libellé", 125), ("o", "Débit", 440), ("i", "Crédit", 500),
                  ("b", "Solde", 555)],
                 data, 890.00, money_of("fr"), date_of("d/m/y"), "Solde au 31/07/2025", face="sans", pagesize=A4,
                 before_table=["Solde précédent 890,00", "Total des débits " + money_of("fr")(total_out),
                               "Total des crédits " + money_of("fr")(total_in)])


def summary_canadian(path):
    data = rows_of("08", [["PRE-AUTHORIZED DEBIT", "HYDRO UTILITY"], ["PAYROLL", "NORTHERN LTD"],
                          ["POINT OF SALE", "MAPLE GROCERS", "TORONTO ON"], ["BILL PAYMENT", "PHONE COMPANY"]],
                   [-118.20, 2860.00, -74.35, -65.00])
    total_out = sum(-a for _, _, a in data if a < 0)
    total_in = sum(a for _, _, a in data if a > 0)
    return build(path, "EXAMPLE TRUST OF CANADA", ["Chequing account", "Statement period Aug 1 to Aug 31, 2025"],
                 [("d", "Date", 60), ("t", "Description", 125), ("o", "Withdrawals", 420), ("i", "Deposits", 490),
                  ("b", "Balance", 555)],
                 data, 1320.00, money_of("en-ca"), date_of("b e", "en-ca"), "Closing balance",
                 before_table=["Opening balance 1,320.00", "Total withdrawals " + money_of("en")(total_out),
                               "Total deposits " + money_of("en")(total_in)])


def summary_portuguese(path):
    data = rows_of("09", [["Compra", "Pingo Doce Lisboa"], ["Transferência recebida", "Vencimento Exemplo Lda"],
                          ["Pagamento de serviços", "EDP Comercial"], ["Levantamento", "Multibanco Rossio"]],
                   [-52.30, 1840.00, -67.90, -40.00])
    return build(path, "BANCO EXEMPLO", ["Extrato de conta", "Período de 01/09/2025 a 30/09/2025"],
                 [("d", "Data", 60), ("t", "Descritivo", 120), ("a", "Montante", 450), ("b", "Saldo", 550)],
                 data, 620.00, money_of("pt"), date_of("d/m/y"), "Saldo final", face="sans", pagesize=A4,
                 before_table=["Saldo inicial 620,00", "Total a débito " + money_of("pt")(160.20),
                               "Total a crédito " + money_of("pt")(1840.00)])


def summary_italian(path):
    data = rows_of("10", [["Addebito SDD", "Bolletta Gas"], ["Bonifico a vostro favore", "Stipendio Esempio Srl"],
                          ["Pagamento POS", "Libreria Centrale", "Milano"], ["Prelievo", "Bancomat Duomo"]],
                   [-73.20, 2390.00, -28.60, -100.00])
    return build(path, "BANCA ESEMPIO", ["Estratto conto", "Periodo dal 01/10/2025 al 31/10/2025"],
                 [("d", "Data", 60), ("t", "Descrizione", 120), ("o", "Dare", 440), ("i", "Avere", 500),
                  ("b", "Saldo", 555)],
                 data, 540.00, money_of("it"), date_of("d/m/y"), "Saldo finale", face="sans", pagesize=A4,
                 before_table=["Saldo iniziale 540,00", "Totale addebiti " + money_of("it")(201.80),
                               "Totale accrediti " + money_of("it")(2390.00)])


# Each class's variants in a fixed order; the first, third and fifth are the working half.
CLASSES = [
    ("signcol", [("german", signcol_german), ("polish", signcol_polish), ("spanish", signcol_spanish),
                 ("portuguese", signcol_portuguese), ("italian", signcol_italian)]),
    ("trailing", [("german", trailing_german), ("french", trailing_french), ("italian", trailing_italian),
                  ("polish", trailing_polish), ("canadian", trailing_canadian)]),
    ("currency", [("french", currency_french), ("polish", currency_polish), ("russian", currency_russian),
                  ("english", currency_english), ("ukrainian", currency_ukrainian)]),
    ("card", [("english", card_english), ("canadian", card_canadian), ("german", card_german),
              ("spanish", card_spanish), ("portuguese", card_portuguese), ("italian", card_italian)]),
    ("cardtitle", [("polish", cardtitle_polish), ("russian", cardtitle_russian), ("french", cardtitle_french),
                   ("ukrainian", cardtitle_ukrainian), ("spanish", cardtitle_spanish),
                   ("polishchecking", cardtitle_polishchecking)]),
    ("pages", [("italian", pages_italian), ("russian", pages_russian), ("english", pages_english),
               ("polish", pages_polish), ("ukrainian", pages_ukrainian)]),
    ("dates", [("english", dates_english), ("german", dates_german), ("french", dates_french),
               ("spanish", dates_spanish), ("ukrainian", dates_ukrainian), ("italian", dates_italian),
               ("polish", dates_polish), ("russian", dates_russian), ("portuguese", dates_portuguese),
               ("germanwords", dates_german_words)]),
    ("split", [("english", split_english), ("french", split_french), ("portuguese", split_portuguese),
               ("ukrainian", split_ukrainian), ("spanish", split_spanish)]),
    ("summary", [("german", summary_german), ("french", summary_french), ("canadian", summary_canadian),
                 ("portuguese", summary_portuguese), ("italian", summary_italian)]),
]

EVERY = [("unseen-%s-%s" % (cls, lang), make) for cls, variants in CLASSES for lang, make in variants]
HALF = {"unseen-%s-%s" % (cls, lang): "work" if k % 2 == 0 else "held"
        for cls, variants in CLASSES for k, (lang, _) in enumerate(variants)}

# Layouts the converter does not read yet; "--pending folder" writes them.
NOT_READ = set()
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    if sys.argv[1:2] == ["--list"]:
        print("\n".join(n for n, _ in EVERY if HALF[n] == sys.argv[2]))
    else:
        main(STATEMENTS, pending=PENDING)
