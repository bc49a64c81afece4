#!/usr/bin/python3
"""Makes statements of five further classes of layouts, several variants each, in the
program's languages:

  cardneg     card bills printing purchases as money out (negative) and payments as money in,
              the other way round from most bills: only the opening and closing debt the bill
              prints tell the sign
  nordiccard  card bills known as one by a title of one compound word ("Kreditkortsfaktura",
              "Kredittkortfaktura", "Luottokorttilasku"), closing on the amount to pay
  carried     tables over pages whose next page opens with the balance carried over, in the
              wordings of further languages ("Saldo transportado", "Överfört saldo")
  amountin    an amount title with its currency after a preposition ("Betrag in EUR", "Amount
              in GBP", "Belopp i SEK", "Kwota w PLN", "Montant en EUR")
  closing     a table without a running balance, closed by a line of another wording
              ("Saldo contabile finale")

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_unseen5.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_unseen5.py --pending folder [NAME ...]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_layout_statements_unseen2 as unseen2  # noqa: E402
import make_statements as ms  # noqa: E402
from layout_fixtures import main, running  # noqa: E402
from make_layout_statements_unseen2 import date_of, many_rows, money_of, rows_of  # noqa: E402
from make_layout_statements_unseen4 import table  # noqa: E402

from reportlab.lib.pagesizes import A4  # noqa: E402

# The payee names the converter's clean-up makes of these memos (payment words and numbers
# are left out of a name).
ms.NAMES.update({
    "CARD PURCHASE GREEN GROCERS": "GREEN GROCERS",
    "DIRECT DEBIT WATER BOARD": "WATER BOARD",
    "Rema 1000 Grünerløkka": "Rema Grunerlokka",
})

# Swedish, Norwegian and Finnish amounts: 1 234,56.
for lang in ("sv", "nb", "fi"):
    unseen2.LOCALE.setdefault(lang, (" ", ","))


def negated(fmt):
    """A card bill's amounts as the bill prints them money-out first: a purchase negative."""
    return lambda v: fmt(-v)


# --- cardneg: purchases printed negative -------------------------------------------------------


def cardneg_ukrainian(path):
    data = rows_of("09", ["Сільпо Київ", "Погашення заборгованості", "АЗС WOG", "Rozetka", "Кафе Львівське"],
                   [-845.60, 3000.00, -1200.00, -2399.00, -180.00])
    return table(path, "БАНК ПРИКЛАД", ["Виписка за кредитною карткою", "Період 01.09.2025 - 30.09.2025",
                                        "Заборгованість на початок періоду 2 500,00"],
                 [("d", "Дата операції", 60), ("t", "Деталі операції", 150), ("a", "Сума (UAH)", 540)],
                 data, -2500.00, negated(money_of("uk")), date_of("d.m.y"), "Заборгованість на кінець періоду",
                 card=True, balance_fmt=money_of("uk"), face="sans", pagesize=A4)


def cardneg_polish(path):
    data = rows_of("06", ["Stacja Paliw Orlik", "Spłata karty", "Kino Helios", "Apteka Centrum"],
                   [-230.40, 1500.00, -64.00, -37.85])
    return table(path, "BANK PRZYKŁADOWY", ["Zestawienie transakcji karty kredytowej",
                                             "Okres rozliczeniowy 01.06.2025 - 30.06.2025",
                                             "Zadłużenie z poprzedniego okresu 1 900,00"],
                 [("d", "Data", 60), ("t", "Opis transakcji", 140), ("a", "Kwota PLN", 540)],
                 data, -1900.00, negated(money_of("pl")), date_of("d.m.y"), "Całkowite zadłużenie", card=True,
                 balance_fmt=money_of("pl"), face="sans", pagesize=A4)


def cardneg_english(path):
    data = rows_of("04", ["HARBOUR BOOKS", "FUEL STATION", "PAYMENT RECEIVED", "GREEN GROCERS", "CORNER CAFE"],
                   [-44.90, -61.25, 300.00, -93.10, -7.40])
    return table(path, "EXAMPLE CARD SERVICES", ["Credit card statement", "Statement period 01/04/2025 to 30/04/2025",
                                                 "Previous debit balance 410.00"],
                 [("d", "Date", 60), ("t", "Transaction details", 130), ("a", "Amount", 540)],
                 data, -410.00, negated(money_of("en")), date_of("d/m/y"), "Debit balance", card=True,
                 balance_fmt=money_of("en"))


def cardneg_spanish(path):
    data = rows_of("07", ["Restaurante El Faro", "Gasolinera Norte", "Abono recibido", "Librería El Puerto"],
                   [-52.30, -44.10, 400.00, -18.75])
    return table(path, "BANCO EJEMPLO TARJETAS", ["Liquidación de tarjeta de crédito",
                                                  "Periodo 01/07/2025 - 31/07/2025", "Saldo deudor anterior 720,00"],
                 [("d", "Fecha", 60), ("t", "Comercio", 130), ("a", "Importe", 540)],
                 data, -720.00, negated(money_of("es")), date_of("d/m/y"), "Saldo deudor", card=True,
                 balance_fmt=money_of("es"), face="sans", pagesize=A4)


def cardneg_russian(path):
    data = rows_of("08", ["Магазин Ромашка", "Погашение кредита", "Аптека Здоровье", "Кафе Уют"],
                   [-1840.00, 10000.00, -612.30, -950.00])
    return table(path, "БАНК ПРИМЕР", ["Выписка по кредитной карте", "Отчётный период 01.08.2025 - 31.08.2025",
                                       "Задолженность на начало периода 12 300,00"],
                 [("d", "Дата", 60), ("t", "Описание операции", 140), ("a", "Сумма, руб.", 540)],
                 data, -12300.00, negated(money_of("ru")), date_of("d.m.y"), "Задолженность на конец периода",
                 card=True, balance_fmt=money_of("ru"), face="sans", pagesize=A4)


# --- nordiccard: card bills named by one compound word ------------------------------------------


def nordiccard_swedish(path):
    data = rows_of("11", ["Circle K Kungsholmen", "Inbetalning", "SAS Bokning", "Åhléns City", "Spotify"],
                   [-612.00, 4000.00, -2345.00, -399.00, -119.00])
    return table(path, "EXEMPELKORT", ["Kreditkortsfaktura", "Period 2025-11-01 – 2025-11-30",
                                       "Föregående saldo 3 150,00"],
                 [("d", "Transaktionsdatum", 60), ("t", "Beskrivning", 160), ("a", "Belopp", 540)],
                 data, -3150.00, money_of("sv"), date_of("y-m-d"), "Att betala", card=True, face="sans",
                 pagesize=A4)


def nordiccard_norwegian(path):
    data = rows_of("10", ["Rema 1000 Grünerløkka", "Innbetaling", "Norwegian Air", "Vinmonopolet"],
                   [-412.60, 2500.00, -1890.00, -349.90])
    return table(path, "EKSEMPELKORT", ["Kredittkortfaktura", "Periode 01.10.2025 - 31.10.2025",
                                        "Forrige saldo 1 980,00"],
                 [("d", "Dato", 60), ("t", "Beskrivelse", 140), ("a", "Beløp", 540)],
                 data, -1980.00, money_of("nb"), date_of("d.m.y"), "Å betale", card=True, face="sans",
                 pagesize=A4)


def nordiccard_finnish(path):
    data = rows_of("09", ["K-Market Kallio", "Maksu kiitos", "Finnair", "Alko Kamppi"],
                   [-86.45, 600.00, -249.00, -38.90])
    return table(path, "ESIMERKKIPANKKI", ["Luottokorttilasku", "Laskutuskausi 01.09.2025 - 30.09.2025",
                                           "Edellinen saldo 720,00"],
                 [("d", "Päivämäärä", 60), ("t", "Selite", 140), ("a", "Summa", 540)],
                 data, -720.00, money_of("fi"), date_of("d.m.y"), "Maksettava", card=True, face="sans",
                 pagesize=A4)


# --- carried: the balance carried over at the top of the next page --------------------------------


def carried_statement(path, bank, heading, cols, month, names, income, count, per_page, opening, fmt, date,
                      closing, carried_words):
    data = many_rows(month, names, count, income)
    bals = running(opening, data)

    def carried(k, last):
        return carried_words + " " + fmt(bals[min(len(bals), k * per_page) - 1])
    return table(path, bank, heading, cols, data, opening, fmt, date, closing, per_page=per_page, carried=carried,
                 face="sans", pagesize=A4)


def carried_portuguese(path):
    return carried_statement(path, "BANCO EXEMPLO", ["Extrato combinado", "Período 01/05/2025 a 31/05/2025",
                                                     "Saldo inicial 1.000,00"],
                             [("d", "Data", 60), ("t", "Descrição", 120), ("a", "Montante", 460),
                              ("b", "Saldo", 550)],
                             "05", ["Compra Pingo Doce", "Pagamento EPAL", "Levantamento MB", "Compra Worten"],
                             ("Ordenado Exemplo Lda", 1650.00), 30, 12, 1000.00, money_of("pt"), date_of("d/m/y"),
                             "Saldo final", "Saldo transportado")


def carried_swedish(path):
    return carried_statement(path, "EXEMPELBANKEN", ["Kontoutdrag Privatkonto", "Period 2025-06-01 – 2025-06-30",
                                                     "Ingående saldo 5 000,00"],
                             [("d", "Datum", 60), ("t", "Text", 140), ("a", "Belopp", 460), ("b", "Saldo", 550)],
                             "06", ["Hemköp", "Telia", "SL Access", "Pressbyrån"], ("Lön Exempel AB", 26500.00),
                             28, 11, 5000.00, money_of("sv"), date_of("y-m-d"), "Utgående saldo", "Överfört saldo")


def carried_brazilian(path):
    return carried_statement(path, "BANCO EXEMPLO S.A.", ["Extrato de conta corrente",
                                                          "Período de 01/03/2025 a 31/03/2025",
                                                          "Saldo anterior 2.400,00"],
                             [("d", "Data", 60), ("t", "Histórico", 120), ("a", "Valor (R$)", 460),
                              ("b", "Saldo (R$)", 550)],
                             "03", ["Compra Cartão Pão de Açúcar", "Pagamento Boleto", "Pix Enviado",
                                    "Saque Banco 24h"], ("Salário Exemplo Ltda", 4800.00), 26, 10, 2400.00,
                             money_of("pt"), date_of("d/m/y"), "Saldo final", "Saldo a transportar")


# --- amountin: the amount title's currency after a preposition --------------------------------------


def amountin_german(path):
    data = rows_of("10", ["Amazon EU Sarl", "Lufthansa Frankfurt", "Gutschrift Zahlung", "Rewe Markt",
                          "Shell Tankstelle"], [-49.99, -312.40, 500.00, -27.35, -61.20])
    return table(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnung vom 31.10.2025",
                                               "Saldo Vormonat 620,00-"],
                 [("d", "Belegdatum", 60), ("p", "Buchungsdatum", 135), ("t", "Umsatzbeschreibung", 230),
                  ("a", "Betrag in EUR", 540)],
                 data, -620.00, money_of("de", "trail2"), date_of("d.m.y"), "Neuer Saldo", card=True, booked=True,
                 balance_fmt=money_of("de", "trail"), face="sans", pagesize=A4)


def amountin_english(path):
    data = rows_of("02", ["CARD PURCHASE GREEN GROCERS", "SALARY EXAMPLE LTD", "DIRECT DEBIT WATER BOARD",
                          "CASH MACHINE HIGH STREET"], [-42.17, 2210.00, -35.00, -50.00])
    return table(path, "EXAMPLE BANK PLC", ["Current account statement", "Period 01/02/2025 to 28/02/2025",
                                            "Opening balance 615.40"],
                 [("d", "Date", 60), ("t", "Details", 125), ("a", "Amount in GBP", 460), ("b", "Balance in GBP", 550)],
                 data, 615.40, money_of("en"), date_of("d/m/y"), "Closing balance")


def amountin_swedish(path):
    data = rows_of("03", ["ICA Kvantum Solna", "Lön Exempel AB", "Vattenfall el", "Apotek Hjärtat"],
                   [-412.50, 28450.00, -1234.56, -89.00])
    return table(path, "EXEMPELBANKEN", ["Kontoutdrag", "Period 2025-03-01 – 2025-03-31",
                                         "Ingående saldo 4 210,00"],
                 [("d", "Datum", 60), ("t", "Specifikation", 140), ("a", "Belopp i SEK", 460),
                  ("b", "Saldo i SEK", 550)],
                 data, 4210.00, money_of("sv"), date_of("y-m-d"), "Utgående saldo", face="sans", pagesize=A4)


def amountin_polish(path):
    data = rows_of("05", ["Lidl Kraków", "Wynagrodzenie", "PGE Obrót", "Allegro"],
                   [-112.80, 5200.00, -190.45, -79.99])
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025",
                                             "Saldo początkowe 2 100,00"],
                 [("d", "Data", 60), ("t", "Opis", 140), ("a", "Kwota w PLN", 460), ("b", "Saldo w PLN", 550)],
                 data, 2100.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", face="sans", pagesize=A4)


def amountin_french(path):
    data = rows_of("06", ["CB Carrefour Market", "Virement Salaire", "Prlv EDF", "Retrait DAB"],
                   [-84.30, 2650.00, -61.20, -40.00])
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/06/2025 au 30/06/2025",
                                          "Ancien solde 1 320,00"],
                 [("d", "Date", 60), ("t", "Libellé", 125), ("a", "Montant en EUR", 460), ("b", "Solde en EUR", 550)],
                 data, 1320.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", face="sans", pagesize=A4)


# --- closing: no running balance, a closing line of another wording -------------------------------


def closing_italian(path):
    data = rows_of("05", ["Pagamento POS Coop", "Accredito stipendio", "Addebito SDD Enel",
                          "Prelievo Bancomat", "Bonifico a Rossi"], [-38.90, 1980.00, -74.20, -100.00, -250.00])
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/05/2025 al 31/05/2025",
                                         "Saldo iniziale 1.240,00"],
                 [("d", "Data", 60), ("p", "Valuta", 115), ("t", "Descrizione operazione", 175),
                  ("o", "Uscite", 460), ("i", "Entrate", 540)],
                 data, 1240.00, money_of("it"), date_of("d/m/Y"), "Saldo contabile finale", face="sans",
                 pagesize=A4)


def closing_italian_signed(path):
    data = rows_of("07", ["Supermercato Esselunga", "Stipendio Esempio Srl", "Farmacia Duomo", "Bar Sport"],
                   [-84.10, 2450.00, -16.30, -4.50])
    return table(path, "BANCA ESEMPIO", ["Estratto conto", "Periodo dal 01/07/2025 al 31/07/2025",
                                         "Saldo contabile iniziale 910,00"],
                 [("d", "Data contabile", 60), ("t", "Descrizione", 140), ("a", "Importo", 540)],
                 data, 910.00, money_of("it"), date_of("d/m/y"), "Saldo contabile finale", face="sans",
                 pagesize=A4)


CLASSES = [
    ("cardneg", [("ukrainian", cardneg_ukrainian), ("polish", cardneg_polish), ("english", cardneg_english),
                 ("spanish", cardneg_spanish), ("russian", cardneg_russian)]),
    ("nordiccard", [("swedish", nordiccard_swedish), ("norwegian", nordiccard_norwegian),
                    ("finnish", nordiccard_finnish)]),
    ("carried", [("portuguese", carried_portuguese), ("swedish", carried_swedish),
                 ("brazilian", carried_brazilian)]),
    ("amountin", [("german", amountin_german), ("english", amountin_english), ("swedish", amountin_swedish),
                  ("polish", amountin_polish), ("french", amountin_french)]),
    ("closing", [("italian", closing_italian), ("italian-signed", closing_italian_signed)]),
]

EVERY = [("unseen-%s-%s" % (cls, lang), make) for cls, variants in CLASSES for lang, make in variants]

# Layouts the converter does not read yet; "--pending folder" writes them.
NOT_READ = set()
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    main(STATEMENTS, pending=PENDING)
