#!/usr/bin/python3
"""Makes statements of the classes of layouts earlier rounds left unread, several variants
each, in the program's languages:

  numref      a reference column titled with a number sign ("№ документа", "Nº Documento",
              "N° de pièce") between the date and the text
  carddates   card bills printing the purchase date and the booking date, in either order:
              the booking date dates a row
  joined      titles of neighbouring columns printed a word space apart or touching, which
              the extraction gives as one ("WährungBetrag", "Devise Montant")
  domain      descriptions that are a merchant's web address alone ("NETFLIX.COM",
              "Booking.com", "ALLEGRO.PL"), whose dots are part of the name
  amountdue   deferred-debit card bills closing on the total of their operations, with the
              amount to be debited or paid on a line of its own ("Montant à débiter le ...",
              "Importe a pagar", "Zu zahlender Betrag", "Kwota do zapłaty", "Amount due",
              "Сумма к оплате"), the bill's balance
  groupedpair money in and the balance beside it, both with blanks between their
              thousands, printed close together ("64 000,00   75 654,80")

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_pending.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_pending.py --pending folder [NAME ...]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_fixtures import main  # noqa: E402
from make_layout_statements_unseen2 import date_of, money_of, rows_of  # noqa: E402
from make_layout_statements_unseen4 import table  # noqa: E402

from layout_fixtures import SANS_BOLD, fonts  # noqa: E402
from reportlab.lib.pagesizes import A4  # noqa: E402
from reportlab.pdfbase.pdfmetrics import stringWidth  # noqa: E402


def refs(month, names, amounts, first):
    """Rows dated through a month with a document number each."""
    return [row + ("%07d" % (first + 37 * k),) for k, row in enumerate(rows_of(month, names, amounts))]


# --- numref: a reference column titled with a number sign -------------------------------------------


def numref_russian(path):
    data = refs("03", ["Магазин Ромашка", "Заработная плата", "Аптека Здоровье", "Книжный магазин"],
                [-1250.00, 85000.00, -430.50, -990.00], 3310)
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.03.2025 по 31.03.2025",
                                       "Входящий остаток 15 000,00"],
                 [("d", "Дата", 60), ("r", "№ док.", 125), ("t", "Содержание операции", 190),
                  ("a", "Сумма", 460), ("b", "Остаток", 550)],
                 data, 15000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", face="sans", pagesize=A4)


def numref_spanish(path):
    data = refs("04", ["Supermercado La Huerta", "Nómina Ejemplo SA", "Farmacia Central", "Gasolinera Norte"],
                [-81.20, 2320.00, -14.60, -49.50], 40411)
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo del 01/04/2025 al 30/04/2025",
                                         "Saldo anterior 760,00"],
                 [("d", "Fecha", 60), ("r", "Nº Documento", 125), ("t", "Concepto", 205), ("a", "Importe", 460),
                  ("b", "Saldo", 550)],
                 data, 760.00, money_of("es"), date_of("d/m/y"), "Saldo final", face="sans", pagesize=A4)


def numref_french(path):
    data = refs("05", ["Boulangerie du Centre", "Salaire Exemple SARL", "Librairie Voltaire", "Café de la Gare"],
                [-6.90, 2410.00, -45.00, -3.20], 5120)
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/05/2025 au 31/05/2025",
                                          "Ancien solde 520,00"],
                 [("d", "Date", 60), ("r", "N° de pièce", 125), ("t", "Libellé", 205), ("o", "Débit", 430),
                  ("i", "Crédit", 490), ("b", "Solde", 555)],
                 data, 520.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", face="sans", pagesize=A4)


def numref_italian(path):
    data = refs("06", ["Supermercato Girasole", "Stipendio Esempio Srl", "Farmacia Duomo", "Libreria Centrale"],
                [-58.40, 2450.00, -14.20, -33.00], 60213)
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/06/2025 al 30/06/2025",
                                         "Saldo iniziale 1.200,00"],
                 [("d", "Data", 60), ("r", "N° documento", 125), ("t", "Descrizione", 205), ("o", "Dare", 430),
                  ("i", "Avere", 490), ("b", "Saldo", 555)],
                 data, 1200.00, money_of("it"), date_of("d/m/y"), "Saldo finale", face="sans", pagesize=A4)


def numref_portuguese(path):
    data = refs("07", ["Compra Pingo Doce", "Ordenado Exemplo Lda", "Pagamento EPAL", "Compra Worten"],
                [-42.30, 1650.00, -28.90, -119.00], 70044)
    return table(path, "BANCO EXEMPLO", ["Extrato de conta", "Período 01/07/2025 a 31/07/2025",
                                         "Saldo inicial 1.000,00"],
                 [("d", "Data", 60), ("r", "Nº Documento", 125), ("t", "Descrição", 205), ("a", "Montante", 460),
                  ("b", "Saldo", 550)],
                 data, 1000.00, money_of("pt"), date_of("d/m/y"), "Saldo final", face="sans", pagesize=A4)


# --- joined: titles a word space apart or touching -------------------------------------------------


def after_title(x, title, gap, next_title=None):
    """Where the column after a left-aligned title at x starts, gap points after its end; with
    next_title, where that right-aligned title ends."""
    fonts()
    end = x + stringWidth(title, SANS_BOLD, 9) + gap
    return round(end + (stringWidth(next_title, SANS_BOLD, 9) if next_title else 0), 1)


def joined_german(path):
    data = rows_of("02", ["Lebensmittel Sonnenhof", "Gehalt Nordlicht GmbH", "Stadtwerke Wasser",
                          "Apotheke Lindenplatz"], [-64.30, 2875.00, -41.20, -12.40])
    return table(path, "BEISPIEL DIREKTBANK", ["Kontoauszug", "Zeitraum 01.02.2025 - 28.02.2025",
                                               "Alter Kontostand 1.480,15 EUR"],
                 [("d", "Buchungstag", 60), ("t", "Verwendungszweck", 135), ("c", "Währung", 400),
                  ("a", "Betrag", after_title(400, "Währung", 0.5, "Betrag")), ("b", "Saldo", 550)],
                 data, 1480.15, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", code="EUR",
                 face="sans", pagesize=A4)


def joined_french(path):
    data = rows_of("03", ["Boulangerie du Centre", "Salaire Exemple SARL", "Librairie Voltaire",
                          "Café de la Gare"], [-6.90, 2410.00, -45.00, -3.20])
    return table(path, "BANQUE EXEMPLE EN LIGNE", ["Relevé de compte", "Période du 01/03/2025 au 31/03/2025",
                                                   "Ancien solde 520,00"],
                 [("d", "Date", 60), ("t", "Libellé", 125), ("c", "Devise", 400),
                  ("a", "Montant", after_title(400, "Devise", 5, "Montant")), ("b", "Solde", 555)],
                 data, 520.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", code="EUR",
                 face="sans", pagesize=A4)


def joined_polish(path):
    data = rows_of("05", ["Sklep Spożywczy Lipa", "Wynagrodzenie Północ", "Opłata za gaz",
                          "Restauracja Zielona"], [-118.40, 6200.00, -230.15, -87.00])
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres od 01.05.2025 do 31.05.2025",
                                             "Saldo początkowe 2 310,00"],
                 [("d", "Data operacji", 60), ("t", "Opis", 140), ("c", "Waluta", 400),
                  ("a", "Kwota", after_title(400, "Waluta", 2, "Kwota")), ("b", "Saldo", 550)],
                 data, 2310.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", code="PLN",
                 face="sans", pagesize=A4)


def joined_russian(path):
    data = refs("06", ["Магазин Ромашка", "Заработная плата", "Аптека Здоровье", "Кафе Уют"],
                [-1250.00, 85000.00, -430.50, -615.00], 6120)
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.06.2025 по 30.06.2025",
                                       "Входящий остаток 15 000,00"],
                 [("d", "Дата", 60), ("r", "Номер документа", 120),
                  ("t", "Описание операции", after_title(120, "Номер документа", 0.5)),
                  ("a", "Сумма", 470), ("b", "Остаток", 550)],
                 data, 15000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", face="sans", pagesize=A4)


# --- domain: a merchant's web address as the whole description ----------------------------------------


def domain_english(path):
    data = rows_of("02", ["NETFLIX.COM", "SALARY EXAMPLE LTD", "AMAZON.CO.UK", "SPOTIFY.COM", "CORNER CAFE"],
                    [-10.99, 2210.00, -42.17, -11.99, -6.20])
    return table(path, "EXAMPLE BANK PLC", ["Current account statement", "Period 01/02/2025 to 28/02/2025",
                                            "Opening balance 615.40"],
                 [("d", "Date", 60), ("t", "Details", 125), ("a", "Amount", 460), ("b", "Balance", 550)],
                 data, 615.40, money_of("en"), date_of("d/m/y"), "Closing balance")


def domain_german(path):
    data = rows_of("03", ["Booking.com", "Gehalt Nordlicht GmbH", "AMAZON.DE", "Zalando.de"],
                   [-312.40, 2875.00, -49.99, -89.95])
    return table(path, "BEISPIEL DIREKTBANK", ["Kontoauszug", "Zeitraum 01.03.2025 - 31.03.2025",
                                               "Alter Kontostand 1.480,15"],
                 [("d", "Buchungstag", 60), ("t", "Verwendungszweck", 135), ("a", "Betrag", 460),
                  ("b", "Saldo", 550)],
                 data, 1480.15, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", face="sans", pagesize=A4)


def domain_polish(path):
    data = rows_of("04", ["ALLEGRO.PL", "Wynagrodzenie Północ", "NETFLIX.COM", "Zalando.pl"],
                   [-79.99, 5200.00, -43.00, -129.00])
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.04.2025 - 30.04.2025",
                                             "Saldo początkowe 2 100,00"],
                 [("d", "Data", 60), ("t", "Opis", 140), ("a", "Kwota", 460), ("b", "Saldo", 550)],
                 data, 2100.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", face="sans", pagesize=A4)


# --- carddates: the purchase date and the booking date on a card bill ---------------------------------


def spaced(first, *titled):
    """Columns starting at first, each a column gap after the wider of its title and a date."""
    fonts()
    cols, x = [], first
    for role, title in titled:
        cols.append((role, title, round(x, 1)))
        x += max(stringWidth(title, SANS_BOLD, 9), stringWidth("00.00.0000", SANS_BOLD, 9)) + 14
    return cols


def card_bill(path, bank, heading, dates, text_title, month, names, amounts, opening, lang, date, closing,
              amount_title, **kw):
    """A card bill whose purchases are positive: dates are (role, title) of the purchase date
    "d" and the booking date "p" in the order printed; the booking date dates a row."""
    cols = spaced(60, *(list(dates) + [("t", text_title)])) + [("a", amount_title, 540)]
    return table(path, bank, heading, cols, rows_of(month, names, amounts), opening, money_of(lang), date,
                 closing, card=True, booked=True, face="sans", pagesize=A4, **kw)


def carddates_english(path):
    return card_bill(path, "EXAMPLE CARD SERVICES", ["Credit card statement", "Statement period 01/03/2025 to 31/03/2025",
                                                     "Previous balance 410.00"],
                     [("d", "Transaction date"), ("p", "Posting date")], "Description", "03",
                     ["HARBOUR BOOKS", "PAYMENT RECEIVED", "FUEL STATION", "GREEN GROCERS"],
                     [-36.75, 400.00, -52.10, -88.40], -410.00, "en", date_of("d/m/y"), "New balance", "Amount")


def carddates_german(path):
    return card_bill(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnung vom 30.04.2025",
                                                   "Saldo Vormonat 380,00"],
                     [("p", "Buchungstag"), ("d", "Kaufdatum")], "Umsatzbeschreibung", "04",
                     ["Restaurant Seeblick", "Tankstelle Ost", "Zahlungseingang danke", "Hotel Alpenblick"],
                     [-54.80, -62.10, 300.00, -240.00], -380.00, "de", date_of("d.m.y"), "Neuer Saldo", "Betrag")


def carddates_french(path):
    return card_bill(path, "BANQUE EXEMPLE", ["Relevé de votre carte de crédit", "Période du 01/05/2025 au 31/05/2025",
                                              "Solde précédent 420,00"],
                     [("d", "Date d'achat"), ("p", "Date de comptabilisation")], "Libellé", "05",
                     ["Boulangerie du Centre", "Librairie Voltaire", "Remboursement reçu", "Station Total Nord"],
                     [-12.40, -45.00, 380.00, -66.10], -420.00, "fr", date_of("d/m/y"), "Nouveau solde",
                     "Montant")


def carddates_spanish(path):
    return card_bill(path, "BANCO EJEMPLO TARJETAS", ["Liquidación de tarjeta de crédito",
                                                      "Periodo 01/06/2025 - 30/06/2025", "Saldo anterior 610,00"],
                     [("d", "Fecha compra"), ("p", "Fecha contable")], "Comercio", "06",
                     ["Restaurante El Faro", "Abono recibido", "Gasolinera Norte", "Farmacia Central"],
                     [-48.60, 500.00, -47.30, -9.85], -610.00, "es", date_of("d/m/y"), "Saldo final", "Importe")


def carddates_italian(path):
    return card_bill(path, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito",
                                                   "Periodo dal 01/07/2025 al 31/07/2025",
                                                   "Saldo precedente 350,00"],
                     [("p", "Data contabile"), ("d", "Data acquisto")], "Descrizione", "07",
                     ["Ristorante Il Faro", "Libreria Centrale", "Pagamento ricevuto", "Distributore Nord"],
                     [-52.40, -18.90, 300.00, -61.00], -350.00, "it", date_of("d/m/y"), "Saldo finale", "Importo")


def carddates_portuguese(path):
    return card_bill(path, "BANCO EXEMPLO", ["Extrato do cartão de crédito", "Período 01/08/2025 a 31/08/2025",
                                             "Saldo anterior 500,00"],
                     [("d", "Data da compra"), ("p", "Data lançamento")], "Descrição", "08",
                     ["Compra Pingo Doce", "Pagamento recebido", "Compra Worten", "Restaurante Tasca"],
                     [-42.30, 400.00, -119.00, -28.90], -500.00, "pt", date_of("d/m/y"), "Saldo final", "Montante")


def carddates_russian(path):
    return card_bill(path, "БАНК ПРИМЕР", ["Выписка по кредитной карте", "Отчётный период 01.09.2025 - 30.09.2025",
                                           "Задолженность на начало периода 12 300,00"],
                     [("d", "Дата операции"), ("p", "Дата списания")], "Описание операции", "09",
                     ["Магазин Ромашка", "Погашение кредита", "Аптека Здоровье", "Кафе Уют"],
                     [-1840.00, 10000.00, -612.30, -950.00], -12300.00, "ru", date_of("d.m.y"),
                     "Задолженность на конец периода", "Сумма")


def carddates_ukrainian(path):
    return card_bill(path, "БАНК ПРИКЛАД", ["Виписка за кредитною карткою", "Період 01.10.2025 - 31.10.2025",
                                            "Заборгованість на початок періоду 2 500,00"],
                     [("p", "Дата списання"), ("d", "Дата операції")], "Деталі операції", "10",
                     ["Сільпо Київ", "Погашення заборгованості", "АЗС WOG", "Кафе Львівське"],
                     [-845.60, 3000.00, -1200.00, -180.00], -2500.00, "uk", date_of("d.m.y"),
                     "Заборгованість на кінець періоду", "Сума")


# --- groupedpair: money and the balance beside it a small gap apart -----------------------------------


def close_balance(x, data, opening, fmt, gap):
    """Where the balance column ends: gap points right of the money column ending at x, for
    the widest balance of the rows."""
    fonts()
    bal, widest = opening, 0.0
    for row in data:
        bal = round(bal + row[2], 2)
        widest = max(widest, stringWidth(fmt(bal), "DejaVuSans", 9))
    return round(x + gap + widest, 1)


def groupedpair_russian(path):
    data = rows_of("03", ["Магазин Ромашка", "Заработная плата", "Аптека Здоровье", "Перевод от Иванова"],
                   [-1250.00, 85000.00, -430.50, 12000.00])
    fmt = money_of("ru")
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.03.2025 по 31.03.2025",
                                       "Входящий остаток 15 000,00"],
                 [("d", "Дата", 60), ("t", "Описание", 130), ("o", "Расход", 420), ("i", "Приход", 480),
                  ("b", "Остаток", close_balance(480, data, 15000.00, fmt, 8))],
                 data, 15000.00, fmt, date_of("d.m.y"), "Исходящий остаток", face="sans", pagesize=A4)


def groupedpair_ukrainian(path):
    data = rows_of("04", ["Сільпо Київ", "Заробітна плата", "Аптека Подорожник", "Переказ від Петренка"],
                   [-845.60, 42000.00, -180.50, 15500.00])
    fmt = money_of("uk")
    return table(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.04.2025 по 30.04.2025",
                                        "Вхідний залишок 23 100,00"],
                 [("d", "Дата", 60), ("t", "Опис", 130), ("a", "Сума", 470),
                  ("b", "Залишок", close_balance(470, data, 23100.00, fmt, 7))],
                 data, 23100.00, fmt, date_of("d.m.y"), "Вихідний залишок", face="sans", pagesize=A4)


def groupedpair_polish(path):
    data = rows_of("05", ["Lidl Kraków", "Wynagrodzenie", "PGE Obrót", "Przelew od Nowaka"],
                   [-112.80, 15200.00, -190.45, 10400.00])
    fmt = money_of("pl")
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025",
                                             "Saldo początkowe 12 100,00"],
                 [("d", "Data", 60), ("t", "Opis", 130), ("a", "Kwota", 470),
                  ("b", "Saldo", close_balance(470, data, 12100.00, fmt, 8))],
                 data, 12100.00, fmt, date_of("d.m.y"), "Saldo końcowe", face="sans", pagesize=A4)


def groupedpair_french(path):
    data = rows_of("06", ["CB Carrefour Market", "Virement Salaire", "Prlv EDF", "Virement reçu Dupont"],
                   [-84.30, 12650.00, -61.20, 10000.00])
    fmt = money_of("fr")
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/06/2025 au 30/06/2025",
                                          "Ancien solde 11 320,00"],
                 [("d", "Date", 60), ("t", "Libellé", 130), ("o", "Débit", 420), ("i", "Crédit", 480),
                  ("b", "Solde", close_balance(480, data, 11320.00, fmt, 8))],
                 data, 11320.00, fmt, date_of("d/m/y"), "Nouveau solde", face="sans", pagesize=A4)


# --- amountdue: the amount a deferred-debit card bill debits, under the total of its operations ------


def deferred_bill(path, bank, heading, cols, month, names, amounts, lang, date, total_words, due_words):
    """A bill starting from nothing owed: its purchases are summed on a total line, and the
    amount due, which is the account's balance, stands on a line of its own under it."""
    fmt = money_of(lang)
    owed = round(-sum(amounts), 2)
    expected, kind, _ = table(path, bank, heading, cols, rows_of(month, names, amounts), 0.00, fmt, date,
                              total_words, card=True, face="sans", pagesize=A4,
                              footer=[due_words + " " + fmt(owed)])
    return expected, kind, -owed


def amountdue_french(path):
    return deferred_bill(path, "BANQUE EXEMPLE", ["Relevé de votre carte de crédit à débit différé",
                                                  "Opérations du 01/06/2025 au 30/06/2025"],
                         [("d", "Date", 60), ("t", "Libellé", 130), ("a", "Montant", 540)], "06",
                         ["Boulangerie du Centre", "Librairie Voltaire", "Station Total Nord", "Pharmacie de la Gare"],
                         [-12.40, -45.00, -66.10, -18.75], "fr", date_of("d/m/y"), "Total des opérations",
                         "Montant à débiter le 05/07/2025")


def amountdue_french_solde(path):
    return deferred_bill(path, "BANQUE EXEMPLE", ["Relevé de carte de crédit", "Période du 01/07/2025 au 31/07/2025"],
                         [("d", "Date opération", 60), ("t", "Libellé de l'opération", 140), ("a", "Montant", 540)],
                         "07", ["Café de la Gare", "Librairie Voltaire", "Boulangerie du Centre"],
                         [-3.20, -27.90, -8.45], "fr", date_of("d/m/y"), "Total des opérations", "Solde à payer")


def amountdue_spanish(path):
    return deferred_bill(path, "BANCO EJEMPLO TARJETAS", ["Liquidación de tarjeta de crédito",
                                                          "Periodo 01/08/2025 - 31/08/2025"],
                         [("d", "Fecha", 60), ("t", "Comercio", 130), ("a", "Importe", 540)], "08",
                         ["Restaurante El Faro", "Gasolinera Norte", "Farmacia Central"], [-48.60, -47.30, -9.85],
                         "es", date_of("d/m/y"), "Total operaciones", "Importe a pagar")


def amountdue_italian(path):
    return deferred_bill(path, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito",
                                                       "Periodo dal 01/09/2025 al 30/09/2025"],
                         [("d", "Data", 60), ("t", "Descrizione", 130), ("a", "Importo", 540)], "09",
                         ["Ristorante Il Faro", "Libreria Centrale", "Distributore Nord"], [-52.40, -18.90, -61.00],
                         "it", date_of("d/m/y"), "Totale operazioni", "Importo da pagare")


def amountdue_german(path):
    return deferred_bill(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.10.2025 - 31.10.2025"],
                         [("d", "Datum", 60), ("t", "Verwendungszweck", 130), ("a", "Betrag EUR", 540)], "10",
                         ["Restaurant Seeblick", "Tankstelle Ost", "Hotel Alpenblick"], [-54.80, -62.10, -240.00],
                         "de", date_of("d.m.y"), "Summe der Umsätze", "Zu zahlender Betrag")


def amountdue_portuguese(path):
    return deferred_bill(path, "BANCO EXEMPLO", ["Extrato do cartão de crédito", "Período 01/11/2025 a 30/11/2025"],
                         [("d", "Data", 60), ("t", "Descrição", 130), ("a", "Montante", 540)], "11",
                         ["Compra Pingo Doce", "Compra Worten", "Restaurante Tasca"], [-42.30, -119.00, -28.90],
                         "pt", date_of("d/m/y"), "Total dos movimentos", "Total a pagar")


def amountdue_french_payer(path):
    return deferred_bill(path, "BANQUE EXEMPLE", ["Relevé de carte de crédit", "Période du 01/06/2025 au 30/06/2025"],
                         [("d", "Date", 60), ("t", "Libellé", 130), ("a", "Montant", 540)], "06",
                         ["Boulangerie du Centre", "Librairie Voltaire", "Pharmacie de la Gare"], [-12.40, -45.00, -18.75],
                         "fr", date_of("d/m/y"), "Total des opérations", "Montant à payer")


def amountdue_polish(path):
    return deferred_bill(path, "BANK PRZYKŁADOWY", ["Zestawienie operacji karty kredytowej", "Okres 01.05.2025 - 31.05.2025"],
                         [("d", "Data", 60), ("t", "Opis", 130), ("a", "Kwota", 540)], "05",
                         ["Sklep Spożywczy Lipa", "Stacja Paliw Orlen", "Apteka Centrum"], [-118.40, -210.00, -36.15],
                         "pl", date_of("d.m.y"), "Suma operacji", "Kwota do zapłaty")


def amountdue_english(path):
    return deferred_bill(path, "EXAMPLE CARD SERVICES", ["Charge card statement", "Statement period 01/03/2025 to 31/03/2025"],
                         [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)], "03",
                         ["HARBOUR BOOKS", "FUEL STATION", "GREEN GROCERS"], [-36.75, -52.10, -88.40],
                         "en", date_of("d/m/y"), "Total transactions", "Amount due")


def amountdue_russian(path):
    return deferred_bill(path, "БАНК ПРИМЕР", ["Выписка по кредитной карте", "Период с 01.03.2025 по 31.03.2025"],
                         [("d", "Дата", 60), ("t", "Описание", 130), ("a", "Сумма", 540)], "03",
                         ["Магазин Ромашка", "Аптека Здоровье", "Книжный магазин"], [-1250.00, -430.50, -990.00],
                         "ru", date_of("d.m.y"), "Итого операций", "Сумма к оплате")


def amountdue_ukrainian(path):
    return deferred_bill(path, "БАНК ПРИКЛАД", ["Виписка за кредитною карткою", "Період з 01.04.2025 по 30.04.2025"],
                         [("d", "Дата", 60), ("t", "Опис", 130), ("a", "Сума", 540)], "04",
                         ["Сільпо Київ", "Аптека Подорожник", "Книгарня Є"], [-845.60, -180.50, -320.00],
                         "uk", date_of("d.m.y"), "Разом операцій", "Сума до сплати")


def amountdue_brazilian(path):
    return deferred_bill(path, "BANCO EXEMPLO", ["Fatura do cartão de crédito", "Período 01/11/2025 a 30/11/2025"],
                         [("d", "Data", 60), ("t", "Descrição", 130), ("a", "Valor", 540)], "11",
                         ["Compra Supermercado", "Posto Ipiranga", "Farmácia Central"], [-142.30, -119.00, -28.90],
                         "pt", date_of("d/m/y"), "Total dos lançamentos", "Valor a pagar")


CLASSES = [
    ("numref", [("russian", numref_russian), ("spanish", numref_spanish), ("french", numref_french),
                ("italian", numref_italian), ("portuguese", numref_portuguese)]),
    ("carddates", [("english", carddates_english), ("german", carddates_german), ("french", carddates_french),
                   ("spanish", carddates_spanish), ("italian", carddates_italian),
                   ("portuguese", carddates_portuguese), ("russian", carddates_russian),
                   ("ukrainian", carddates_ukrainian)]),
    ("amountdue", [("french", amountdue_french), ("french-solde", amountdue_french_solde),
                   ("spanish", amountdue_spanish), ("italian", amountdue_italian), ("german", amountdue_german),
                   ("portuguese", amountdue_portuguese), ("french-payer", amountdue_french_payer),
                   ("polish", amountdue_polish), ("english", amountdue_english), ("russian", amountdue_russian),
                   ("ukrainian", amountdue_ukrainian), ("brazilian", amountdue_brazilian)]),
    ("groupedpair", [("russian", groupedpair_russian), ("ukrainian", groupedpair_ukrainian),
                     ("polish", groupedpair_polish), ("french", groupedpair_french)]),
    ("domain", [("english", domain_english), ("german", domain_german), ("polish", domain_polish)]),
    ("joined", [("german", joined_german), ("french", joined_french), ("polish", joined_polish),
                ("russian", joined_russian)]),
]

EVERY = [("pending-%s-%s" % (cls, lang), make) for cls, variants in CLASSES for lang, make in variants]

# Layouts the converter does not read yet; "--pending folder" writes them.
NOT_READ = set()
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    main(STATEMENTS, pending=PENDING)
