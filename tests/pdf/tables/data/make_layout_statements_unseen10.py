#!/usr/bin/python3
"""Makes statements of seven classes of layouts no other script prints, several variants each:

  amountfirst  the amount column first, left of the date and the text, the balance last
  descabove    each row's description on a line of its own above the line of its date and
               money
  periodwords  the year only in a period line in words ("Okres od 1 marca 2025 do 31 marca
               2025", "Период с 1 мая 2025 г. по 31 мая 2025 г."), the rows dated without it
  installment  card bills whose rows name an installment of a purchase paid in parts
               ("parcela 02/10", "rata 3/12", "cuota 04/12"), a fraction shaped like a date
  afterblock   a block after the table's closing line summing up savings, deposits or
               securities held (dates, rates, quantities and amounts), which holds no
               transactions
  threeacc     three accounts in one file: a current account, a savings account and a credit
               card, each with its own table and closing line
  yearend      a statement over the turn of the year (December to January) whose rows carry
               no year, the year only in the period line

Each class holds variants in the program's languages. The variants are split in two halves by
a fixed rule, set before the converter read any of them: inside a class the first, third,
fifth ... variant is the "work" half, whose failures were mended, the others the "held"
half, whose reading is only measured.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_unseen10.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_unseen10.py --pending folder [NAME ...]
    /usr/bin/python3 make_layout_statements_unseen10.py --list work|held
The .expected files have the format of make_layout_statements.py.
"""
import calendar
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import document, main, running  # noqa: E402
from make_layout_statements_unseen2 import LOCALE, date_of, money_of  # noqa: E402
from make_layout_statements_unseen9 import LANGS, rows_of  # noqa: E402
import make_layout_statements_unseen7 as u7  # noqa: E402

# The payee names the converter's clean-up makes of these memos (numbers and date-shaped
# words are left out of a name).
ms.NAMES.update({
    "Worten Amoreiras parcela 02/10": "Worten Amoreiras parcela",
    "Fnac Chiado parcela 05/06": "Fnac Chiado parcela",
    "Media Expert rata 3/12": "Media Expert rata",
    "RTV Euro AGD rata 11/20": "RTV Euro AGD rata",
    "El Corte Inglés cuota 04/12": "El Corte Ingles cuota",
    "MediaMarkt cuota 01/06": "MediaMarkt cuota",
    "Euronics rata 07/12": "Euronics rata",
    "Saturn Ratenzahlung 2/6": "Saturn Ratenzahlung",
    "Mediamarkt Rate 05/10": "Mediamarkt Rate",
    "Розетка оплата частинами 2/6": "Rozetka oplata castinami",
    "Фокстрот платіж 4/10": "Fokstrot platiz",
})

# Canadian French: the French bank's wordings with the Canadian period line.
LANGS["ca"] = dict(LANGS["fr"], bank="CAISSE EXEMPLE", name="Relevé de compte-chèques")

# Month names as a period line in words prints them (the genitive where the language has one).
MONTHS_IN_WORDS = {
    "pl": "stycznia lutego marca kwietnia maja czerwca lipca sierpnia września października listopada grudnia",
    "pt": "janeiro fevereiro março abril maio junho julho agosto setembro outubro novembro dezembro",
    "ru": "января февраля марта апреля мая июня июля августа сентября октября ноября декабря",
    "uk": "січня лютого березня квітня травня червня липня серпня вересня жовтня листопада грудня",
    "ca": "janvier février mars avril mai juin juillet août septembre octobre novembre décembre",
    "de": "Januar Februar März April Mai Juni Juli August September Oktober November Dezember",
    "es": "enero febrero marzo abril mayo junio julio agosto septiembre octubre noviembre diciembre",
    "it": "gennaio febbraio marzo aprile maggio giugno luglio agosto settembre ottobre novembre dicembre",
}

# A period line in words: "{a}" and "{b}" the first and last day ("1 marca 2025").
PERIOD_IN_WORDS = {
    "pl": ("Okres od {a} do {b}", "{e} {M} {y}"),
    "pt": ("Período de {a} a {b}", "{e} de {M} de {y}"),
    "ru": ("Период с {a} по {b}", "{e} {M} {y} г."),
    "uk": ("Період з {a} по {b}", "{e} {M} {y} р."),
    "ca": ("Période du {a} au {b}", "{e} {M} {y}"),
    "de": ("Zeitraum vom {a} bis {b}", "{e}. {M} {y}"),
    "es": ("Periodo del {a} al {b}", "{e} de {M} de {y}"),
    "it": ("Periodo dal {a} al {b}", "{e} {M} {y}"),
}


def in_words(lang, iso):
    y, m, d = iso.split("-")
    day = "1er" if lang == "ca" and d == "01" else str(int(d))
    return PERIOD_IN_WORDS[lang][1].format(e=day, M=MONTHS_IN_WORDS[lang].split()[int(m) - 1], y=y)


def period_in_words(lang, first, last):
    return PERIOD_IN_WORDS[lang][0].format(a=in_words(lang, first), b=in_words(lang, last))


def month_end(iso):
    y, m = int(iso[:4]), int(iso[5:7])
    return "%04d-%02d-%02d" % (y, m, calendar.monthrange(y, m)[1])


def money(lang, sign="lead"):
    return money_of(lang if lang in LOCALE else LANGS[lang]["money"], sign)


# The columns' alignment by role: "d" the date, "t" the text, "a" the signed amount, "o" and
# "i" money out and in, "b" the running balance.
ALIGN = {"d": "l", "t": "l", "a": "r", "o": "r", "i": "r", "b": "r"}


def table(path, lang, roles, xs, data, opening, date=None, period=None, text_above=False, after=(),
          align=None):
    """A statement of one table in lang: roles and xs the columns left to right (the x where a
    column's values start, or end where they are right-aligned). date prints a row's date,
    period replaces the period line; text_above prints each row's text on a line of its own
    above the line of its date and money; after holds lines printed under the closing line,
    each a list of (x, align, text) cells."""
    spec = LANGS[lang]
    fmt = money(lang)
    unsigned = money(lang, "none")
    plain = date_of(spec["date"])
    date = date or plain
    al = dict(ALIGN, **(align or {}))
    heads = spec["titles"]
    bals = running(opening, [(None, None, r[2]) for r in data])
    first, last = min(r[0] for r in data), max(r[0] for r in data)
    period_start, period_end = first[:8] + "01", month_end(last)

    def draw(p):
        p.line([(60, "l", spec["bank"])], bold=True, pitch=18)
        p.line([(60, "l", spec["name"])])
        p.line([(60, "l", period or spec["period"] % (plain(period_start), plain(period_end)))])
        p.line([(60, "l", spec["opening"] + " " + fmt(opening))])
        p.skip()
        p.line([(x, al[r], heads[r]) for r, x in zip(roles, xs)], bold=True)
        for (iso, text, a, _), b in zip(data, bals):
            cell = {"d": date(iso), "t": text, "a": fmt(a), "o": unsigned(a) if a < 0 else None,
                    "i": unsigned(a) if a > 0 else None, "b": fmt(b)}
            if text_above:
                p.line([(x, al[r], text) for r, x in zip(roles, xs) if r == "t"], pitch=11)
                cell["t"] = None
            p.line([(x, al[r], cell[r]) for r, x in zip(roles, xs)])
        p.skip()
        p.line([(60, "l", spec["closing"] + " " + fmt(bals[-1]))])
        for cells in after:
            p.line(cells)
    document(path, draw)
    return [(iso, a, text) for iso, text, a, _ in data], "CHECKING", bals[-1]


def variant(lang, month, days, seed, opening, roles, xs, **kw):
    data = rows_of(lang, month, days, seed)
    return lambda path: table(path, lang, roles, xs, data, opening, **kw)


SPREAD = [2, 4, 7, 10, 13, 16, 19, 22, 25, 28]


# --- periodwords: the year only in a period line in words ----------------------------------------


def periodwords(lang, month, seed, opening, roles, xs, shape):
    data = rows_of(lang, month, SPREAD, seed)
    first, last = data[0][0][:8] + "01", month_end(data[-1][0])
    return lambda path: table(path, lang, roles, xs, data, opening, date=date_of(shape),
                              period=period_in_words(lang, first, last))


# --- yearend: December to January, the rows without their year -----------------------------------


def yearend(lang, seed, opening, roles, xs, shape, period):
    dec = rows_of(lang, "12", [3, 9, 15, 19, 23, 29], seed, year="2024")
    jan = rows_of(lang, "01", [2, 7, 13, 20, 27], seed + 1, year="2025")
    data = dec + jan
    return lambda path: table(path, lang, roles, xs, data, opening, date=date_of(shape), period=period)


# --- afterblock: a summary of savings or securities after the closing line -----------------------


def block(lines):
    """Lines of a block after the table: each a list of (x, align, text) cells; a first line
    that is a string is the block's bold heading."""
    return [[(60, "l", line)] if isinstance(line, str) else line for line in lines]


AFTER = {
    "en": block(["", "Linked brokerage account 4410-2291 - holdings at 03/31/2025",
                 [(60, "l", "Security"), (300, "r", "Quantity"), (380, "r", "Price"), (470, "r", "Market value")],
                 [(60, "l", "EXAMPLE INDEX FUND"), (300, "r", "12.500"), (380, "r", "104.20"), (470, "r", "1,302.50")],
                 [(60, "l", "EXAMPLE BOND FUND"), (300, "r", "40.000"), (380, "r", "9.85"), (470, "r", "394.00")],
                 [(60, "l", "Total market value"), (470, "r", "1,696.50")]]),
    "de": block(["", "Unterkonto Tagesgeld 1234567891",
                 [(60, "l", "Stand am 30.04.2025"), (250, "l", "Zinssatz 1,25 %"),
                  (470, "r", "5.000,00")],
                 [(60, "l", "Zinsen 01.04.2025 - 30.04.2025"), (470, "r", "5,21")]]),
    "fr": block(["", "Votre épargne au 31/05/2025",
                 [(60, "l", "Livret A n° 12345678"), (300, "l", "Taux 2,40 %"), (470, "r", "3 200,00".replace(" ", "\u00a0"))],
                 [(60, "l", "LDDS n° 87654321"), (300, "l", "Taux 2,40 %"), (470, "r", "1 150,00".replace(" ", "\u00a0"))]]),
    "es": block(["", "Posición de valores a 30/06/2025",
                 [(60, "l", "Valor"), (300, "r", "Participaciones"), (380, "r", "Precio"), (470, "r", "Valoración")],
                 [(60, "l", "Fondo Ejemplo Renta Fija"), (300, "r", "120,50"), (380, "r", "10,42"), (470, "r", "1.255,61")],
                 [(60, "l", "Fondo Ejemplo Bolsa"), (300, "r", "35,00"), (380, "r", "21,10"), (470, "r", "738,50")]]),
    "it": block(["", "Dossier titoli n. 0099887 al 31/07/2025",
                 [(60, "l", "Titolo"), (300, "r", "Quantità"), (380, "r", "Prezzo"), (470, "r", "Controvalore")],
                 [(60, "l", "BTP Italia 2030"), (300, "r", "2.000"), (380, "r", "101,25"), (470, "r", "2.025,00")]]),
    "pl": block(["", "Rachunek oszczędnościowy 12 1020 0000 0000 1234",
                 [(60, "l", "Saldo na dzień 31.08.2025"), (250, "l", "Oprocentowanie 4,50 %"), (470, "r", "12 400,00")],
                 [(60, "l", "Odsetki naliczone 31.08.2025"), (470, "r", "46,50")]]),
}


def afterblock(lang, month, seed, opening, roles, xs):
    return variant(lang, month, SPREAD, seed, opening, roles, xs, after=AFTER[lang])


# --- installment: card bills naming installments ---------------------------------------------


def installment_bill(bank, heading, titles, rows, opening, lang, shape, closing):
    def make(path):
        lay = u7.Layout([("d", titles[0], 60), ("t", titles[1], 130), ("a", titles[2], 540)])
        return u7.statement(path, bank, heading, lay, [u7.row(*r) for r in rows], opening, money(lang),
                            date_of(shape), closing, card=True)
    return make


INSTALLMENT = [
    ("portuguese", installment_bill(
        "BANCO EXEMPLO CARTÕES", ["Extrato do cartão de crédito Visa", "Período 01-03-2025 a 31-03-2025",
                                  "Saldo anterior 420,00"], ["Data", "Descritivo", "Montante"],
        [("2025-03-03", "Continente Lisboa", -64.30), ("2025-03-08", "Worten Amoreiras parcela 02/10", -89.90),
         ("2025-03-14", "Pagamento recebido", 420.00), ("2025-03-19", "Fnac Chiado parcela 05/06", -45.00),
         ("2025-03-25", "Farmácia Central", -12.40)],
        -420.00, "pt", "d-m-y", "Saldo em dívida")),
    ("polish", installment_bill(
        "BANK PRZYKŁADOWY", ["Wyciąg karty kredytowej", "Okres 01.04.2025 - 30.04.2025",
                             "Saldo poprzednie 1 200,00"], ["Data", "Opis", "Kwota"],
        [("2025-04-02", "Biedronka Warszawa", -84.15), ("2025-04-07", "Media Expert rata 3/12", -249.00),
         ("2025-04-15", "Spłata karty", 1200.00), ("2025-04-22", "RTV Euro AGD rata 11/20", -120.50),
         ("2025-04-27", "Apteka Centrum", -31.20)],
        -1200.00, "pl", "d.m.y", "Saldo końcowe")),
    ("spanish", installment_bill(
        "BANCO EJEMPLO TARJETAS", ["Extracto tarjeta de crédito", "Periodo 01/05/2025 - 31/05/2025",
                                   "Saldo anterior 610,00"], ["Fecha", "Concepto", "Importe"],
        [("2025-05-05", "Mercadona Valencia", -56.40), ("2025-05-09", "El Corte Inglés cuota 04/12", -75.00),
         ("2025-05-16", "Pago recibido gracias", 610.00), ("2025-05-21", "MediaMarkt cuota 01/06", -133.25),
         ("2025-05-28", "Farmacia Central", -9.80)],
        -610.00, "es", "d/m/y", "Saldo pendiente")),
    ("italian", installment_bill(
        "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito", "Periodo dal 01/06/2025 al 30/06/2025",
                                "Saldo precedente 380,00"], ["Data", "Descrizione", "Importo"],
        [("2025-06-03", "Esselunga Milano", -71.60), ("2025-06-10", "Unieuro rata 3 di 10", -59.90),
         ("2025-06-17", "Pagamento ricevuto", 380.00), ("2025-06-23", "Euronics rata 07/12", -42.00),
         ("2025-06-27", "Farmacia Centrale", -14.30)],
        -380.00, "it", "d/m/y", "Nuovo saldo")),
    ("german", installment_bill(
        "BEISPIELBANK KARTEN", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.07.2025 - 31.07.2025",
                                "Saldo Vormonat 530,00"], ["Datum", "Umsatz", "Betrag"],
        [("2025-07-02", "Rewe Markt Köln", -48.70), ("2025-07-09", "Saturn Ratenzahlung 2/6", -116.50),
         ("2025-07-15", "Zahlung erhalten", 530.00), ("2025-07-22", "Mediamarkt Rate 05/10", -64.90),
         ("2025-07-28", "Apotheke am Markt", -18.40)],
        -530.00, "de", "d.m.y", "Neuer Saldo")),
    ("ukrainian", installment_bill(
        "БАНК ПРИКЛАД", ["Виписка по кредитній картці", "Період 01.08.2025 - 31.08.2025",
                         "Заборгованість на початок періоду 8 400,00"], ["Дата", "Опис операції", "Сума"],
        [("2025-08-04", "Сільпо Київ", -612.40), ("2025-08-11", "Розетка оплата частинами 2/6", -2450.00),
         ("2025-08-18", "Погашення заборгованості", 8400.00), ("2025-08-23", "Фокстрот платіж 4/10", -1180.00),
         ("2025-08-29", "Аптека Подорожник", -236.50)],
        -8400.00, "uk", "d.m.y", "Заборгованість на кінець періоду")),
]


# --- threeacc: a current account, a savings account and a card in one file -----------------------


def three(bank, parts):
    return lambda path: u7.accounts(path, bank, parts)


def threeacc_english():
    fmt, date = money("en"), date_of("m/d/y")
    cols = [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 460), ("b", "Balance", 550)]
    return three("EXAMPLE FAMILY BANK", [
        u7.part("Checking Account 000123456", "000123456", ["Statement period 03/01/2025 to 03/31/2025",
                                                             "Beginning balance 1,500.00"], cols,
                [("2025-03-03", "GROCERY MARKET", -82.40), ("2025-03-07", "PAYROLL EXAMPLE CORP", 2800.00),
                 ("2025-03-12", "TRANSFER TO SAVINGS", -500.00), ("2025-03-20", "CITY WATER BOARD", -61.15)],
                1500.00, fmt, date, "Ending balance"),
        u7.part("Savings Account 000654321", "000654321", ["Statement period 03/01/2025 to 03/31/2025",
                                                           "Beginning balance 4,000.00"], cols,
                [("2025-03-12", "TRANSFER FROM CHECKING", 500.00), ("2025-03-31", "INTEREST PAID", 6.42)],
                4000.00, fmt, date, "Ending balance"),
        u7.part("Example Visa Card 4111 XXXX XXXX 9012", "4111XXXXXXXX9012",
                ["Statement period 03/01/2025 to 03/31/2025", "Previous balance 250.00"],
                [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)],
                [("2025-03-05", "FUEL STATION", -58.20), ("2025-03-11", "PAYMENT THANK YOU", 250.00),
                 ("2025-03-18", "CORNER CAFE", -9.80)],
                -250.00, fmt, date, "New balance", card=True)])


def threeacc_german():
    fmt, date = money("de"), date_of("d.m.y")
    cols = [("d", "Datum", 60), ("t", "Buchungstext", 130), ("a", "Betrag", 460), ("b", "Saldo", 550)]
    return three("BEISPIEL SPARKASSE", [
        u7.part("Girokonto Nr. 1234567890", "1234567890", ["Kontoauszug 01.04.2025 - 30.04.2025",
                                                           "Alter Kontostand 1.200,00"], cols,
                [("2025-04-02", "Kartenzahlung Edeka", -54.30), ("2025-04-08", "Gehalt Beispiel GmbH", 2650.00),
                 ("2025-04-14", "Umbuchung Tagesgeld", -300.00), ("2025-04-23", "Lastschrift Stadtwerke", -88.00)],
                1200.00, fmt, date, "Neuer Kontostand"),
        u7.part("Tagesgeldkonto Nr. 1234567891", "1234567891", ["Kontoauszug 01.04.2025 - 30.04.2025",
                                                                "Alter Kontostand 6.000,00"], cols,
                [("2025-04-14", "Umbuchung Girokonto", 300.00), ("2025-04-30", "Zinsgutschrift", 7.15)],
                6000.00, fmt, date, "Neuer Kontostand"),
        u7.part("Kreditkarte Visa 4111 XXXX XXXX 2233", "4111XXXXXXXX2233",
                ["Abrechnung 01.04.2025 - 30.04.2025", "Saldo Vormonat 180,00"],
                [("d", "Datum", 60), ("t", "Umsatz", 130), ("a", "Betrag", 540)],
                [("2025-04-05", "Tankstelle Nord", -61.40), ("2025-04-12", "Zahlung erhalten", 180.00),
                 ("2025-04-19", "Buchhandlung am Dom", -24.90)],
                -180.00, fmt, date, "Neuer Saldo", card=True)])


def threeacc_french():
    fmt, date = money("fr"), date_of("d/m/y")
    cols = [("d", "Date", 60), ("t", "Libellé", 130), ("o", "Débit", 420), ("i", "Crédit", 480), ("b", "Solde", 550)]
    return three("BANQUE EXEMPLE", [
        u7.part("Compte courant n° 00012345678", "00012345678", ["Du 01/05/2025 au 31/05/2025",
                                                                 "Solde précédent 950,00"], cols,
                [("2025-05-02", "Carte Monoprix", -43.20), ("2025-05-06", "Virement Salaire", 2300.00),
                 ("2025-05-13", "Virement vers Livret A", -200.00), ("2025-05-21", "Prélèvement EDF", -71.80)],
                950.00, fmt, date, "Nouveau solde"),
        u7.part("Livret A n° 00098765432", "00098765432", ["Du 01/05/2025 au 31/05/2025",
                                                           "Solde précédent 3 000,00".replace(" ", "\u00a0")], cols,
                [("2025-05-13", "Virement du compte courant", 200.00), ("2025-05-31", "Intérêts", 5.60)],
                3000.00, fmt, date, "Nouveau solde"),
        u7.part("Carte Visa Premier 4970 XXXX XXXX 5566", "4970XXXXXXXX5566",
                ["Du 01/05/2025 au 31/05/2025", "Solde précédent 140,00"],
                [("d", "Date", 60), ("t", "Libellé", 130), ("a", "Montant", 540)],
                [("2025-05-04", "Station Total", -52.30), ("2025-05-10", "Remboursement carte", 140.00),
                 ("2025-05-17", "Librairie Voltaire", -18.90)],
                -140.00, fmt, date, "Solde à payer", card=True)])


def threeacc_spanish():
    fmt, date = money("es"), date_of("d/m/y")
    cols = [("d", "Fecha", 60), ("t", "Concepto", 130), ("a", "Importe", 460), ("b", "Saldo", 550)]
    return three("BANCO EJEMPLO", [
        u7.part("Cuenta corriente ES12 0000 0000 1234", "ES12000000001234", ["Periodo 01/06/2025 - 30/06/2025",
                                                                              "Saldo anterior 1.100,00"], cols,
                [("2025-06-03", "Compra Mercadona", -61.75), ("2025-06-06", "Nómina Ejemplo SA", 2150.00),
                 ("2025-06-12", "Traspaso a ahorro", -400.00), ("2025-06-24", "Recibo Endesa", -93.10)],
                1100.00, fmt, date, "Saldo final"),
        u7.part("Cuenta ahorro ES12 0000 0000 5678", "ES12000000005678", ["Periodo 01/06/2025 - 30/06/2025",
                                                                           "Saldo anterior 5.500,00"], cols,
                [("2025-06-12", "Traspaso desde cuenta corriente", 400.00), ("2025-06-30", "Intereses", 8.25)],
                5500.00, fmt, date, "Saldo final"),
        u7.part("Tarjeta de crédito 4940 XXXX XXXX 7788", "4940XXXXXXXX7788",
                ["Periodo 01/06/2025 - 30/06/2025", "Saldo anterior 220,00"],
                [("d", "Fecha", 60), ("t", "Concepto", 130), ("a", "Importe", 540)],
                [("2025-06-05", "Gasolinera Repsol", -47.60), ("2025-06-11", "Pago recibido gracias", 220.00),
                 ("2025-06-19", "Librería El Puerto", -21.35)],
                -220.00, fmt, date, "Saldo pendiente", card=True)])


def threeacc_polish():
    fmt, date = money("pl"), date_of("d.m.y")
    cols = [("d", "Data", 60), ("t", "Opis operacji", 130), ("a", "Kwota", 460), ("b", "Saldo", 550)]
    return three("BANK PRZYKŁADOWY", [
        u7.part("Rachunek bieżący 12 1020 0000 0000 0001", "121020000000000001",
                ["Okres 01.07.2025 - 31.07.2025", "Saldo początkowe 2 400,00"], cols,
                [("2025-07-02", "Biedronka Warszawa", -96.40), ("2025-07-09", "Wynagrodzenie Północ", 6200.00),
                 ("2025-07-15", "Przelew na oszczędności", -1000.00), ("2025-07-24", "Tauron Sprzedaż", -181.60)],
                2400.00, fmt, date, "Saldo końcowe"),
        u7.part("Rachunek oszczędnościowy 12 1020 0000 0000 0002", "121020000000000002",
                ["Okres 01.07.2025 - 31.07.2025", "Saldo początkowe 15 000,00"], cols,
                [("2025-07-15", "Przelew z rachunku bieżącego", 1000.00), ("2025-07-31", "Odsetki", 52.10)],
                15000.00, fmt, date, "Saldo końcowe"),
        u7.part("Karta kredytowa 5375 XXXX XXXX 3344", "5375XXXXXXXX3344",
                ["Okres 01.07.2025 - 31.07.2025", "Saldo poprzednie 700,00"],
                [("d", "Data", 60), ("t", "Opis", 130), ("a", "Kwota", 540)],
                [("2025-07-05", "Stacja Paliw Orlik", -210.30), ("2025-07-12", "Spłata karty", 700.00),
                 ("2025-07-20", "Księgarnia Pod Dębem", -64.90)],
                -700.00, fmt, date, "Saldo końcowe", card=True)])


# --- shortkind: a current account and a savings or deposit account named only by a short kind ---
# word and its number ("Cuenta ahorro ES12 ...", "Conto risparmio IT60 ...", "Накопительный
# счёт 4081 ..."), each block with its own opening and closing balance, so that each
# statement's balances add up only from its own block's opening balance.


def acct_id(iban):
    """The id a statement carries for an IBAN longer than 22 characters: the national number
    inside it, its last 22 characters."""
    v = iban.replace(" ", "")
    return v[4:][-22:] if len(v) > 22 else v


def shortkind(lang, bank, first, second, titles, period, opening_word, closing_word, rows1, rows2, open1, open2):
    fmt, date = money(lang), date_of(LANGS[lang]["date"] if lang in LANGS else "d/m/y")
    cols = [("d", titles[0], 60), ("t", titles[1], 130), ("a", titles[2], 460), ("b", titles[3], 550)]
    parts = []
    for (title, number), rows, opening in ((first, rows1, open1), (second, rows2, open2)):
        parts.append(u7.part(title, number, [period, opening_word + " " + fmt(opening)], cols, rows, opening, fmt,
                             date, closing_word))
    return three(bank, parts)


SHORTKIND = [
    ("spanish", shortkind("es", "BANCO MODELO", ("Cuenta nómina ES76 0000 0000 2211", "ES76000000002211"),
                          ("Cuenta ahorro ES76 0000 0000 2299", "ES76000000002299"),
                          ["Fecha", "Concepto", "Importe", "Saldo"], "Periodo 01/09/2025 - 30/09/2025",
                          "Saldo anterior", "Saldo final",
                          [("2025-09-02", "Compra Eroski", -48.20), ("2025-09-05", "Nómina Modelo SL", 1980.00),
                           ("2025-09-15", "Traspaso a ahorro", -250.00)],
                          [("2025-09-15", "Traspaso desde cuenta nómina", 250.00), ("2025-09-30", "Intereses", 3.10)],
                          640.00, 2300.00)),
    ("italian", shortkind("it", "BANCA MODELLO", ("Conto corrente IT60 X054 2811 1010 0000 0123 456",
                                                  acct_id("IT60 X054 2811 1010 0000 0123 456")),
                          ("Conto risparmio IT60 X054 2811 1010 0000 0654 321", acct_id("IT60 X054 2811 1010 0000 0654 321")),
                          ["Data", "Descrizione", "Importo", "Saldo"], "Periodo dal 01/10/2025 al 31/10/2025",
                          "Saldo iniziale", "Saldo finale",
                          [("2025-10-03", "Pagamento Esselunga", -72.35), ("2025-10-07", "Stipendio Modello Srl", 2100.00),
                           ("2025-10-20", "Giroconto a risparmio", -300.00)],
                          [("2025-10-20", "Giroconto da conto corrente", 300.00), ("2025-10-31", "Interessi", 2.45)],
                          910.00, 5200.00)),
    ("english", shortkind("en", "MODEL SAVINGS BANK", ("Current account 12-3456-0001122-00", "123456000112200"),
                          ("Deposit account 12-3456-0009988-00", "123456000998800"),
                          ["Date", "Description", "Amount", "Balance"], "Statement period 11/01/2025 to 11/30/2025",
                          "Opening balance", "Closing balance",
                          [("2025-11-03", "GROCERY MARKET", -64.10), ("2025-11-07", "PAYROLL MODEL LTD", 2450.00),
                           ("2025-11-18", "TRANSFER TO DEPOSIT", -600.00)],
                          [("2025-11-18", "TRANSFER FROM CURRENT", 600.00), ("2025-11-30", "INTEREST", 4.75)],
                          820.00, 7300.00)),
    ("russian", shortkind("ru", "БАНК ОБРАЗЕЦ", ("Текущий счёт 4081 7810 0000 0000 1122", "40817810000000001122"),
                          ("Накопительный счёт 4081 7810 0000 0000 3344", "40817810000000003344"),
                          ["Дата", "Описание операции", "Сумма", "Остаток"], "Период с 01.09.2025 по 30.09.2025",
                          "Входящий остаток", "Исходящий остаток",
                          [("2025-09-02", "Магазин Ромашка", -1250.00), ("2025-09-05", "Заработная плата", 65000.00),
                           ("2025-09-16", "Перевод на накопительный счёт", -10000.00)],
                          [("2025-09-16", "Перевод с текущего счёта", 10000.00), ("2025-09-30", "Проценты", 412.33)],
                          12400.00, 150000.00)),
    ("portuguese", shortkind("pt", "BANCO MODELO", ("Conta à ordem PT50 0000 0000 1234 5678 9015 4",
                                                     acct_id("PT50 0000 0000 1234 5678 9015 4")),
                             ("Conta poupança PT50 0000 0000 9876 5432 1011 2", acct_id("PT50 0000 0000 9876 5432 1011 2")),
                             ["Data", "Descrição", "Montante", "Saldo"], "Período de 01-10-2025 a 31-10-2025",
                             "Saldo inicial", "Saldo final",
                             [("2025-10-02", "Pingo Doce Lisboa", -38.90), ("2025-10-06", "Vencimento Modelo Lda", 1450.00),
                              ("2025-10-21", "Transferência para poupança", -200.00)],
                             [("2025-10-21", "Transferência da conta à ordem", 200.00), ("2025-10-31", "Juros", 1.85)],
                             530.00, 3100.00)),
    ("polish", shortkind("pl", "BANK WZORCOWY", ("Rachunek bieżący 55 1090 0000 0000 0001 1122", "5510900000000000011122"),
                         ("Rachunek oszczędnościowy 55 1090 0000 0000 0001 3344", "5510900000000000013344"),
                         ["Data", "Opis operacji", "Kwota", "Saldo"], "Okres 01.11.2025 - 30.11.2025",
                         "Saldo początkowe", "Saldo końcowe",
                         [("2025-11-03", "Biedronka Kraków", -112.40), ("2025-11-10", "Wynagrodzenie Wzór", 5400.00),
                          ("2025-11-17", "Przelew na oszczędności", -800.00)],
                         [("2025-11-17", "Przelew z rachunku bieżącego", 800.00), ("2025-11-30", "Odsetki", 21.60)],
                         1900.00, 12000.00)),
]


# Each class's variants in a fixed order; the first, third, fifth ... are the working half.
CLASSES = [
    ("amountfirst", [
        ("english", variant("en", "03", SPREAD, 51, 1340.00, "adtb", [120, 140, 210, 555])),
        ("german", variant("de", "04", SPREAD, 52, 920.00, "adtb", [120, 140, 210, 555])),
        ("french", variant("fr", "05", SPREAD, 53, 1180.00, "oidtb", [110, 180, 200, 270, 555])),
        ("spanish", variant("es", "06", SPREAD, 54, 1460.00, "adtb", [120, 140, 210, 555])),
        ("polish", variant("pl", "07", SPREAD, 55, 3150.00, "adtb", [120, 140, 210, 555])),
        ("russian", variant("ru", "08", SPREAD, 56, 6800.00, "oidtb", [110, 180, 200, 270, 555])),
    ]),
    ("descabove", [
        ("english", variant("en", "03", SPREAD, 57, 1720.00, "dtab", [60, 130, 470, 555], text_above=True)),
        ("german", variant("de", "04", SPREAD, 58, 1040.00, "dtoib", [60, 130, 400, 470, 555], text_above=True)),
        ("french", variant("fr", "05", SPREAD, 59, 1290.00, "dtab", [60, 130, 470, 555], text_above=True)),
        ("italian", variant("it", "06", SPREAD, 60, 1610.00, "dtoib", [60, 130, 400, 470, 555], text_above=True)),
        ("portuguese", variant("pt", "07", SPREAD, 61, 1390.00, "dtab", [60, 130, 470, 555], text_above=True)),
        ("ukrainian", variant("uk", "08", SPREAD, 62, 5900.00, "dtab", [60, 130, 470, 555], text_above=True)),
    ]),
    ("periodwords", [
        ("polish", periodwords("pl", "03", 63, 2750.00, "dtab", [60, 130, 470, 555], "d.m")),
        ("portuguese", periodwords("pt", "04", 64, 1230.00, "dtab", [60, 130, 470, 555], "d-m")),
        ("russian", periodwords("ru", "05", 65, 7100.00, "dtoib", [60, 130, 400, 470, 555], "d.m")),
        ("ukrainian", periodwords("uk", "06", 66, 5600.00, "dtab", [60, 130, 470, 555], "d.m")),
        ("canadian", periodwords("ca", "07", 67, 1480.00, "dtoib", [60, 130, 400, 470, 555], "d/m")),
        ("german", periodwords("de", "08", 68, 1090.00, "dtab", [60, 130, 470, 555], "d.m.")),
    ]),
    ("installment", INSTALLMENT),
    ("afterblock", [
        ("english", afterblock("en", "03", 69, 1560.00, "dtab", [60, 130, 470, 555])),
        ("german", afterblock("de", "04", 70, 990.00, "dtoib", [60, 130, 400, 470, 555])),
        ("french", afterblock("fr", "05", 71, 1270.00, "dtab", [60, 130, 470, 555])),
        ("spanish", afterblock("es", "06", 72, 1840.00, "dtab", [60, 130, 470, 555])),
        ("italian", afterblock("it", "07", 73, 1650.00, "dtoib", [60, 130, 400, 470, 555])),
        ("polish", afterblock("pl", "08", 74, 3900.00, "dtab", [60, 130, 470, 555])),
    ]),
    ("yearend", [
        ("polish", yearend("pl", 75, 2600.00, "dtab", [60, 130, 470, 555], "d.m", "Okres 01.12.2024 - 31.01.2025")),
        ("spanish", yearend("es", 76, 1750.00, "dtab", [60, 130, 470, 555], "d/m", "Periodo 01/12/2024 - 31/01/2025")),
        ("italian", yearend("it", 77, 1320.00, "dtoib", [60, 130, 400, 470, 555], "d/m",
                            "Periodo dal 01/12/2024 al 31/01/2025")),
        ("portuguese", yearend("pt", 78, 1980.00, "dtab", [60, 130, 470, 555], "d-m",
                               "Período de 01-12-2024 a 31-01-2025")),
        ("ukrainian", yearend("uk", 79, 6300.00, "dtab", [60, 130, 470, 555], "d.m",
                              "Період з 01.12.2024 по 31.01.2025")),
    ]),
]

ACCOUNT_CLASSES = [
    ("threeacc", [("english", threeacc_english()), ("german", threeacc_german()), ("french", threeacc_french()),
                  ("spanish", threeacc_spanish()), ("polish", threeacc_polish())]),
    ("shortkind", SHORTKIND),
]

EVERY = [("unseen-%s-%s" % (cls, lang), make) for cls, variants in CLASSES for lang, make in variants]
EVERY_ACCOUNTS = [("unseen-%s-%s" % (cls, lang), make) for cls, variants in ACCOUNT_CLASSES
                  for lang, make in variants]
HALF = {"unseen-%s-%s" % (cls, lang): "work" if k % 2 == 0 else "held"
        for cls, variants in CLASSES + ACCOUNT_CLASSES for k, (lang, _) in enumerate(variants)}

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them.
NOT_READ = set()
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]
ACCOUNT_FILES = [(n, m) for n, m in EVERY_ACCOUNTS if n not in NOT_READ]
PENDING_ACCOUNTS = [(n, m) for n, m in EVERY_ACCOUNTS if n in NOT_READ]


if __name__ == "__main__":
    if sys.argv[1:2] == ["--list"]:
        print("\n".join(n for n, _ in EVERY + EVERY_ACCOUNTS if HALF[n] == sys.argv[2]))
    else:
        main(STATEMENTS, ACCOUNT_FILES, pending=PENDING, pending_accounts=PENDING_ACCOUNTS)
