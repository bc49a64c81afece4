#!/usr/bin/python3
"""Makes statements in layouts the other scripts do not print, from six classes of several
variants each, so that a reading mended for one class is tried on its other variants:

  debt        card bills whose closing line names the amount owed by a debt word
              ("Całkowite zadłużenie", "Задолженность на конец периода", "Saldo deudor",
              "Debit balance", "Solde débiteur", "Sollsaldo", ...)
  curcol      the currency code in a column of its own, before or after the amount
  refcol      a reference or document number column between the date and the text
  twodates    a booking date and a value date, in either order; the booking date dates a row
  amountline  rows over two lines whose amount and balance stand on the second line
  pageperiod  tables over pages whose page header repeats the statement period and the page
              number on every page

Each class holds variants in the program's languages (English, Canadian English, German,
French, Spanish, Italian, Polish, Portuguese, Russian and Ukrainian). The variants are split in
two halves by a fixed rule, set before the converter read any of them: inside a class the
first, third, fifth ... variant is the "work" half, whose failures were mended, the others
the "held" half, whose reading is only measured.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_unseen4.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_unseen4.py --pending folder [NAME ...]
    /usr/bin/python3 make_layout_statements_unseen4.py --list work|held
The .expected files have the format of make_layout_statements.py.
"""
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import main, running  # noqa: E402
from make_layout_statements_banks import statement  # noqa: E402
from make_layout_statements_unseen2 import closing_and_balance, date_of, many_rows, money_of, rows_of  # noqa: E402

from reportlab.lib.pagesizes import A4, letter  # noqa: E402



def day_after(iso, n=1):
    return (datetime.date.fromisoformat(iso) + datetime.timedelta(days=n)).isoformat()


# --- One builder for every class ---------------------------------------------------------------
# A layout names its columns by role: "d" the date that dates the row, "p" a second date (the
# value date or the booking date, a day after the first), "r" a reference number, "t" the text (a list for several
# lines), "c" the currency code, "a" the signed amount, "o" and "i" money out and money in, "b"
# the running balance.

ALIGN = {"d": "l", "p": "l", "r": "l", "t": "l", "c": "l", "a": "r", "o": "r", "i": "r", "b": "r"}


def table(path, bank, heading, cols, data, opening, fmt, date, closing, card=False, balance_fmt=None,
          code=None, amount_line=0, ref_in_memo=True, booked=False, **kw):
    """cols: (role, title, x). data: (iso date, text or lines, amount with money out negative
    [, reference]). A card prints a purchase as a positive magnitude through fmt(-amount) and
    its closing line is the amount owed. amount_line is the line of a row's text its money
    stands on (-1 the last). The reference is kept after the text in the memo. booked says the
    second date is the booking date: it dates the row then, as the posted date."""
    order = [r for r, _, _ in cols]
    columns = [(t, x, ALIGN[r]) for r, t, x in cols]
    bals = running(opening, data)
    bfmt = balance_fmt or fmt
    rows = []
    money_roles = ("c", "a", "o", "i", "b")
    for row, b in zip(data, bals):
        iso, text, a = row[:3]
        ref = row[3] if len(row) > 3 else None
        lines = text if isinstance(text, list) else [text]
        cell = {"d": date(iso), "p": date(day_after(iso)), "r": ref, "c": code,
                "a": fmt(-a) if card else fmt(a), "o": fmt(-a) if a < 0 else None, "i": fmt(a) if a > 0 else None,
                "b": bfmt(b)}
        on = amount_line % len(lines)
        for k, line in enumerate(lines):
            out = []
            for r in order:
                if r == "t":
                    out.append(line)
                elif r in money_roles:
                    out.append(cell[r] if k == on else None)
                else:
                    out.append(cell[r] if k == 0 else None)
            rows.append(out)
    footer, balance = closing_and_balance(card, opening, [row[2] for row in data], bals, closing, bfmt)
    statement(path, bank, heading, columns, rows, footer + list(kw.pop("footer", [])), **kw)
    expected = []
    for row in data:
        iso, t, a = row[:3]
        memo = " ".join(t) if isinstance(t, list) else t
        if len(row) > 3 and ref_in_memo:
            # The converter's clean-up leaves the reference number out of the payee's name.
            name = ms.latin(memo) if any(ord(ch) > 127 for ch in memo) else memo
            memo += " " + row[3]
            ms.NAMES[memo] = name[:32].rstrip()
        expected.append((day_after(iso) if booked else iso, a, memo))
    return expected, "CREDITCARD" if card else "CHECKING", balance


# --- debt: card bills closing on the amount owed -------------------------------------------------


def debt_polish(path):
    data = rows_of("03", ["Sklep Spożywczy Lipa", "Spłata karty dziękujemy", "Stacja Paliw Orlik",
                          "Księgarnia Pod Dębem", "Apteka Centrum"], [-184.20, 900.00, -210.00, -64.90, -23.50])
    return table(path, "BANK PRZYKŁADOWY", ["Zestawienie operacji karty kredytowej",
                                            "Okres rozliczeniowy 01.03.2025 - 31.03.2025",
                                            "Zadłużenie z poprzedniego okresu 1 250,00"],
                 [("d", "Data transakcji", 60), ("p", "Data księgowania", 145), ("t", "Opis operacji", 250),
                  ("a", "Kwota w PLN", 540)],
                 data, -1250.00, money_of("pl"), date_of("d.m.y"), "Całkowite zadłużenie", card=True,
                 booked=True, face="sans", pagesize=A4)


def debt_russian(path):
    data = rows_of("04", ["Магазин Ромашка", "Погашение кредита", "Аптека Здоровье", "Книжный магазин",
                          "Кафе Уют"], [-2350.00, 12000.00, -430.50, -990.00, -615.00])
    return table(path, "БАНК ПРИМЕР", ["Отчёт по кредитной карте", "Отчётный период 01.04.2025 - 30.04.2025",
                                       "Задолженность на начало периода 14 000,00"],
                 [("d", "Дата операции", 60), ("t", "Описание", 150), ("a", "Сумма, руб.", 540)],
                 data, -14000.00, money_of("ru"), date_of("d.m.y"), "Задолженность на конец периода", card=True,
                 face="sans", pagesize=A4)


def debt_spanish(path):
    data = rows_of("05", ["Restaurante El Faro", "Abono recibido", "Gasolinera Norte", "Farmacia Central",
                          "Librería El Puerto"], [-48.60, 500.00, -47.30, -9.85, -22.90])
    return table(path, "BANCO EJEMPLO TARJETAS", ["Liquidación de tarjeta de crédito",
                                                  "Periodo 01/05/2025 - 31/05/2025", "Saldo deudor anterior 610,00"],
                 [("d", "Fecha", 60), ("t", "Comercio", 130), ("a", "Importe (EUR)", 540)],
                 data, -610.00, money_of("es"), date_of("d/m/y"), "Saldo deudor", card=True,
                 face="sans", pagesize=A4)


def debt_english(path):
    data = rows_of("06", ["HARBOUR BOOKS", "PAYMENT RECEIVED", "FUEL STATION", "GREEN GROCERS",
                          "CORNER CAFE"], [-36.75, 400.00, -52.10, -88.40, -6.20])
    return table(path, "EXAMPLE CARD SERVICES", ["Credit card statement", "Statement period 01/06/2025 to 30/06/2025",
                                                 "Previous debit balance 545.00"],
                 [("d", "Date", 60), ("t", "Transaction details", 130), ("a", "Amount (GBP)", 540)],
                 data, -545.00, money_of("en"), date_of("d/m/y"), "Debit balance", card=True)


def debt_french(path):
    data = rows_of("07", ["Boulangerie du Centre", "Librairie Voltaire", "Remboursement reçu",
                          "Station Total Nord", "Pharmacie de la Gare"], [-12.40, -45.00, 380.00, -66.10, -18.75])
    return table(path, "BANQUE EXEMPLE", ["Relevé de votre carte de crédit", "Période du 01/07/2025 au 31/07/2025",
                                          "Solde débiteur précédent 420,00"],
                 [("d", "Date", 60), ("t", "Libellé de l'opération", 130), ("a", "Montant en euros", 540)],
                 data, -420.00, money_of("fr"), date_of("d/m/y"), "Solde débiteur", card=True,
                 face="sans", pagesize=A4)


def debt_german(path):
    data = rows_of("08", ["Restaurant Seeblick", "Tankstelle Ost", "Zahlungseingang danke", "Buchladen Seeblick",
                          "Hotel Alpenblick"], [-54.80, -62.10, 300.00, -18.90, -240.00])
    return table(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.08.2025 - 31.08.2025",
                                               "Sollsaldo Vormonat 410,00"],
                 [("d", "Kaufdatum", 60), ("p", "Buchungsdatum", 125), ("t", "Verwendungszweck", 220),
                  ("a", "Betrag EUR", 540)],
                 data, -410.00, money_of("de"), date_of("d.m.y"), "Sollsaldo", card=True,
                 booked=True, face="sans", pagesize=A4)


def debt_ukrainian(path):
    data = rows_of("09", ["Супермаркет Сільпо", "Аптека Подорожник", "Погашення кредиту", "Книгарня Є",
                          "Кав'ярня Львівська"], [-845.30, -212.00, 5000.00, -480.00, -95.00])
    return table(path, "БАНК ПРИКЛАД", ["Звіт за кредитною карткою", "Звітний період 01.09.2025 - 30.09.2025",
                                        "Заборгованість на початок періоду 6 300,00"],
                 [("d", "Дата", 60), ("t", "Опис операції", 130), ("a", "Сума, грн", 540)],
                 data, -6300.00, money_of("uk"), date_of("d.m.y"), "Заборгованість на кінець періоду", card=True,
                 face="sans", pagesize=A4)


def debt_italian(path):
    data = rows_of("10", ["Ristorante Il Faro", "Libreria Centrale", "Pagamento ricevuto", "Distributore Nord",
                          "Farmacia Duomo"], [-52.40, -18.90, 300.00, -61.00, -12.35])
    return table(path, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito", "Periodo dal 01/10/2025 al 31/10/2025",
                                               "Saldo a debito precedente 350,00"],
                 [("d", "Data operazione", 60), ("t", "Descrizione", 150), ("a", "Importo in euro", 540)],
                 data, -350.00, money_of("it"), date_of("d/m/y"), "Saldo a debito", card=True,
                 face="sans", pagesize=A4)


# --- curcol: the currency code in a column of its own ---------------------------------------------


def curcol_german(path):
    data = rows_of("02", ["Lebensmittel Sonnenhof", "Gehalt Nordlicht GmbH", "Stadtwerke Wasser",
                          "Buchladen Seeblick", "Apotheke Lindenplatz"], [-64.30, 2875.00, -41.20, -19.95, -12.40])
    return table(path, "BEISPIEL DIREKTBANK", ["Kontoauszug", "Zeitraum 01.02.2025 - 28.02.2025",
                                               "Alter Kontostand 1.480,15 EUR"],
                 [("d", "Buchungstag", 60), ("t", "Verwendungszweck", 135), ("c", "Währung", 375),
                  ("a", "Betrag", 475), ("b", "Saldo", 550)],
                 data, 1480.15, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", code="EUR",
                 face="sans", pagesize=A4)


def curcol_french(path):
    data = rows_of("03", ["Boulangerie du Centre", "Salaire Exemple SARL", "Librairie Voltaire",
                          "Électricité de l'Ouest", "Café de la Gare"], [-6.90, 2410.00, -45.00, -78.60, -3.20])
    return table(path, "BANQUE EXEMPLE EN LIGNE", ["Relevé de compte", "Période du 01/03/2025 au 31/03/2025",
                                                   "Ancien solde 520,00"],
                 [("d", "Date", 60), ("t", "Libellé", 125), ("o", "Débit", 400), ("i", "Crédit", 470),
                  ("c", "Devise", 485), ("b", "Solde", 560)],
                 data, 520.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", code="EUR",
                 face="sans", pagesize=A4)


def curcol_spanish(path):
    data = rows_of("04", ["Supermercado La Huerta", "Nómina Ejemplo SA", "Farmacia Central", "Librería El Puerto",
                          "Gasolinera Norte"], [-73.25, 2140.00, -16.80, -28.50, -55.10])
    return table(path, "BANCO EJEMPLO", ["Extracto de movimientos", "Periodo del 01/04/2025 al 30/04/2025",
                                         "Saldo anterior 950,40"],
                 [("d", "Fecha", 60), ("t", "Concepto", 125), ("c", "Divisa", 380), ("a", "Importe", 470),
                  ("b", "Saldo", 550)],
                 data, 950.40, money_of("es"), date_of("d/m/y"), "Saldo final", code="EUR",
                 face="sans", pagesize=A4)


def curcol_polish(path):
    data = rows_of("05", ["Sklep Spożywczy Lipa", "Wynagrodzenie Północ", "Opłata za gaz",
                          "Księgarnia Pod Dębem", "Restauracja Zielona"], [-118.40, 6200.00, -230.15, -54.99, -87.00])
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres od 01.05.2025 do 31.05.2025",
                                             "Saldo początkowe 2 310,00"],
                 [("d", "Data operacji", 60), ("t", "Opis", 140), ("a", "Kwota", 430), ("c", "Waluta", 445),
                  ("b", "Saldo po operacji", 550)],
                 data, 2310.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", code="PLN",
                 face="sans", pagesize=A4)


def curcol_russian(path):
    data = rows_of("06", ["Магазин Ромашка", "Заработная плата", "Аптека Здоровье", "Книжный магазин",
                          "Кафе Уют"], [-1250.00, 85000.00, -430.50, -990.00, -615.00])
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.06.2025 по 30.06.2025",
                                       "Входящий остаток 15 000,00"],
                 [("d", "Дата", 60), ("t", "Содержание операции", 125), ("c", "Валюта", 375), ("a", "Сумма", 470),
                  ("b", "Остаток", 550)],
                 data, 15000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", code="RUB",
                 face="sans", pagesize=A4)


# --- refcol: a reference number column between the date and the text -------------------------------


def refcol_german(path):
    data = [("2025-03-03", "Lebensmittel Sonnenhof", -64.30, "4711023"),
            ("2025-03-06", "Gehalt Nordlicht GmbH", 2875.00, "4711088"),
            ("2025-03-12", "Stadtwerke Wasser", -41.20, "4711154"),
            ("2025-03-19", "Buchladen Seeblick", -19.95, "4711201"),
            ("2025-03-26", "Apotheke Lindenplatz", -12.40, "4711266")]
    return table(path, "SPARKASSE MUSTERSTADT", ["Kontoauszug Nr. 3/2025", "Zeitraum 01.03.2025 - 31.03.2025",
                                                  "Alter Kontostand 1.480,15"],
                 [("d", "Datum", 60), ("r", "Beleg-Nr.", 115), ("t", "Buchungstext", 185), ("a", "Betrag", 460),
                  ("b", "Saldo", 550)],
                 data, 1480.15, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", face="sans", pagesize=A4)


def refcol_italian(path):
    data = [("2025-04-02", "Supermercato Girasole", -58.40, "RIF00412"),
            ("2025-04-08", "Stipendio Esempio Srl", 2450.00, "RIF00433"),
            ("2025-04-15", "Farmacia Duomo", -14.20, "RIF00467"),
            ("2025-04-23", "Libreria Centrale", -33.00, "RIF00491"),
            ("2025-04-29", "Ristorante Al Porto", -71.50, "RIF00512")]
    return table(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/04/2025 al 30/04/2025",
                                         "Saldo iniziale 1.200,00"],
                 [("d", "Data", 60), ("r", "Riferimento", 115), ("t", "Descrizione", 195), ("o", "Dare", 430),
                  ("i", "Avere", 490), ("b", "Saldo", 555)],
                 data, 1200.00, money_of("it"), date_of("d/m/y"), "Saldo finale", face="sans", pagesize=A4)


def refcol_english(path):
    data = [("2025-05-02", "GREEN GROCERS", -74.30, "100231"),
            ("2025-05-07", "PAYROLL EXAMPLE CORP", 3050.00, "100254"),
            ("2025-05-13", "CITY WATER BOARD", -51.80, "100279"),
            ("2025-05-20", "HARBOUR BOOKS", -26.40, "100302"),
            ("2025-05-28", "CORNER CAFE", -5.60, "100336")]
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Statement period 05/01/2025 - 05/31/2025",
                                                 "Beginning balance 900.00"],
                 [("d", "Date", 60), ("r", "Ref. No.", 110), ("t", "Description", 175), ("o", "Withdrawals", 420),
                  ("i", "Deposits", 490), ("b", "Balance", 555)],
                 data, 900.00, money_of("en"), date_of("m/d/y"), "Ending balance")


def refcol_ukrainian(path):
    data = [("2025-06-03", "Супермаркет Сільпо", -620.00, "0001842"),
            ("2025-06-09", "Заробітна плата", 29500.00, "0001877"),
            ("2025-06-14", "Аптека Подорожник", -180.50, "0001903"),
            ("2025-06-21", "Книгарня Є", -410.00, "0001948"),
            ("2025-06-27", "Кав'ярня Львівська", -86.00, "0001986")]
    return table(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.06.2025 по 30.06.2025",
                                        "Вхідний залишок 3 100,00"],
                 [("d", "Дата", 60), ("r", "№ документа", 120), ("t", "Призначення платежу", 190),
                  ("a", "Сума", 460), ("b", "Залишок", 555)],
                 data, 3100.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок", face="sans", pagesize=A4)


def refcol_spanish(path):
    data = [("2025-07-01", "Supermercado La Huerta", -81.20, "0703114"),
            ("2025-07-08", "Nómina Ejemplo SA", 2320.00, "0703162"),
            ("2025-07-14", "Farmacia Central", -14.60, "0703198"),
            ("2025-07-22", "Librería El Puerto", -26.90, "0703240"),
            ("2025-07-30", "Gasolinera Norte", -49.50, "0703287")]
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo del 01/07/2025 al 31/07/2025",
                                         "Saldo anterior 760,00"],
                 [("d", "Fecha", 60), ("r", "Nº Documento", 115), ("t", "Concepto", 195), ("a", "Importe", 460),
                  ("b", "Saldo", 550)],
                 data, 760.00, money_of("es"), date_of("d/m/y"), "Saldo final", face="sans", pagesize=A4)


# --- twodates: a booking date and a value date in either order --------------------------------------


def twodates_french(path):
    data = rows_of("08", ["Boulangerie du Centre", "Salaire Exemple SARL", "Librairie Voltaire",
                          "Pharmacie des Halles", "Café de la Gare"], [-7.60, 2380.00, -29.90, -18.25, -4.10])
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Du 01/08/2025 au 31/08/2025",
                                          "Ancien solde 410,00"],
                 [("p", "Date de valeur", 60), ("d", "Date d'opération", 145), ("t", "Libellé", 245),
                  ("o", "Débit", 440), ("i", "Crédit", 500), ("b", "Solde", 555)],
                 data, 410.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", face="sans", pagesize=A4)


def twodates_polish(path):
    data = rows_of("09", ["Sklep Spożywczy Lipa", "Wynagrodzenie Północ", "Opłata za gaz", "Księgarnia Pod Dębem",
                          "Kawiarnia Rynek"], [-132.80, 6400.00, -214.55, -61.99, -18.00])
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.09.2025 - 30.09.2025",
                                             "Saldo początkowe 1 800,00"],
                 [("d", "Data księgowania", 60), ("p", "Data waluty", 155), ("t", "Opis operacji", 230),
                  ("a", "Kwota", 460), ("b", "Saldo", 550)],
                 data, 1800.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", face="sans", pagesize=A4)


def twodates_italian(path):
    data = rows_of("10", ["Supermercato Esselunga", "Stipendio Esempio Srl", "Farmacia Duomo", "Libreria Centrale",
                          "Bar Sport"], [-84.10, 2450.00, -16.30, -27.90, -4.50])
    return table(path, "BANCA ESEMPIO", ["Estratto conto", "Periodo dal 01/10/2025 al 31/10/2025",
                                         "Saldo iniziale 910,00"],
                 [("p", "Data valuta", 60), ("d", "Data contabile", 130), ("t", "Descrizione", 225),
                  ("a", "Importo", 460), ("b", "Saldo", 550)],
                 data, 910.00, money_of("it"), date_of("d/m/y"), "Saldo finale", face="sans", pagesize=A4)


def twodates_russian(path):
    data = rows_of("11", ["Супермаркет Пятёрочка", "Заработная плата", "Аптека Ригла", "Книжный магазин",
                          "Кофейня Центральная"], [-845.20, 64000.00, -312.00, -590.00, -160.00])
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.11.2025 по 30.11.2025",
                                       "Входящий остаток 12 500,00"],
                 [("d", "Дата проводки", 60), ("p", "Дата валютирования", 145), ("t", "Описание операции", 260),
                  ("o", "Списание", 440), ("i", "Зачисление", 500), ("b", "Остаток", 555)],
                 data, 12500.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", face="sans", pagesize=A4)


def twodates_german(path):
    data = rows_of("12", ["Lebensmittel Sonnenhof", "Gehalt Nordlicht GmbH", "Stadtwerke Strom", "Buchladen Seeblick",
                          "Bäckerei Korn"], [-48.70, 3120.00, -86.00, -21.95, -6.40], year="2024")
    return table(path, "BEISPIEL BANK", ["Kontoauszug", "Zeitraum 01.12.2024 - 31.12.2024",
                                         "Alter Kontostand 950,00"],
                 [("p", "Wertstellung", 60), ("d", "Buchungstag", 135), ("t", "Verwendungszweck", 210),
                  ("a", "Betrag", 460), ("b", "Kontostand", 550)],
                 data, 950.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", face="sans", pagesize=A4)


# --- amountline: the money on a row's second line ---------------------------------------------------


def amountline_german(path):
    data = rows_of("01", [["Lastschrift", "Stadtwerke Wasser"], ["Gutschrift", "Gehalt Nordlicht GmbH"],
                          ["Kartenzahlung", "Buchladen Seeblick"], ["Dauerauftrag", "Miete Januar"]],
                   [-42.60, 3010.00, -23.40, -950.00])
    return table(path, "BEISPIEL BANK", ["Kontoauszug 1/2025", "Zeitraum 01.01.2025 - 31.01.2025",
                                         "Alter Kontostand 1.150,00"],
                 [("d", "Datum", 60), ("t", "Erläuterung", 125), ("a", "Betrag", 460), ("b", "Kontostand", 550)],
                 data, 1150.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", amount_line=-1,
                 face="sans", pagesize=A4)


def amountline_french(path):
    data = rows_of("02", [["Prélèvement", "Électricité de l'Ouest"], ["Virement reçu", "Salaire Exemple SARL"],
                          ["Carte", "Librairie Voltaire"], ["Retrait", "Distributeur Gare"]],
                   [-81.40, 2470.00, -36.90, -60.00])
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/02/2025 au 28/02/2025",
                                          "Solde précédent 890,00"],
                 [("d", "Date", 60), ("t", "Libellé", 125), ("o", "Débit", 440), ("i", "Crédit", 500),
                  ("b", "Solde", 555)],
                 data, 890.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", amount_line=-1,
                 face="sans", pagesize=A4)


def amountline_polish(path):
    data = rows_of("03", [["Przelew wychodzący", "Opłata za gaz"], ["Przelew przychodzący", "Wynagrodzenie Północ"],
                          ["Płatność kartą", "Księgarnia Pod Dębem"], ["Wypłata z bankomatu", "Bankomat Rynek"]],
                   [-214.55, 6400.00, -61.99, -200.00])
    return table(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.03.2025 - 31.03.2025",
                                             "Saldo początkowe 1 800,00"],
                 [("d", "Data", 60), ("t", "Opis operacji", 125), ("a", "Kwota", 460), ("b", "Saldo", 550)],
                 data, 1800.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", amount_line=-1,
                 face="sans", pagesize=A4)


def amountline_canadian(path):
    data = rows_of("04", [["POINT OF SALE", "MAPLE GROCERS"], ["PAYROLL", "NORTHERN LTD"],
                          ["INTERAC E-TRANSFER", "HOCKEY CLUB"], ["ATM WITHDRAWAL", "KING STREET"]],
                   [-74.35, 2860.00, -120.00, -60.00])
    return table(path, "EXAMPLE TRUST OF CANADA", ["Chequing account statement", "Apr 1, 2025 to Apr 30, 2025",
                                                   "Opening balance 1,320.00"],
                 [("d", "Date", 60), ("t", "Description", 125), ("o", "Withdrawals", 420), ("i", "Deposits", 490),
                  ("b", "Balance", 555)],
                 data, 1320.00, money_of("en-ca"), date_of("b e", "en-ca"), "Closing balance", amount_line=-1)


def amountline_russian(path):
    data = rows_of("05", [["Оплата товаров", "Магазин Ромашка"], ["Зачисление", "Заработная плата"],
                          ["Оплата услуг", "Мобильная связь"], ["Снятие наличных", "Банкомат Центр"]],
                   [-1250.00, 85000.00, -430.50, -5000.00])
    return table(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.05.2025 по 31.05.2025",
                                       "Входящий остаток 15 000,00"],
                 [("d", "Дата", 60), ("t", "Описание операции", 125), ("a", "Сумма", 460), ("b", "Остаток", 550)],
                 data, 15000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", amount_line=-1,
                 face="sans", pagesize=A4)


# --- pageperiod: the period and page number repeated at the top of every page ------------------------


def period_header(line):
    """The statement's period and the page number at the top right of every page."""
    def after(p, k):
        p.text(p.width - 60, p.height - 52, line % (k + 1), "r", size=8)
    return after


def pageperiod_german(path):
    data = many_rows("03", ["Lebensmittel Sonnenhof", "Apotheke Lindenplatz", "Stadtwerke Wasser",
                            "Buchladen Seeblick"], 30, ("Gehalt Nordlicht GmbH", 2875.00))
    return table(path, "BEISPIEL BANK", ["Kontoauszug", "Girokonto 1234567890", "Alter Kontostand 1.000,00"],
                 [("d", "Buchungstag", 60), ("t", "Verwendungszweck", 135), ("a", "Betrag", 460),
                  ("b", "Saldo", 550)],
                 data, 1000.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", per_page=13, face="sans",
                 pagesize=A4, after_page=period_header("Auszug vom 01.03.2025 bis 31.03.2025   Seite %d"))


def pageperiod_french(path):
    data = many_rows("04", ["Boulangerie du Centre", "Librairie Voltaire", "Pharmacie des Halles",
                            "Café de la Gare"], 28, ("Salaire Exemple SARL", 2410.00))
    return table(path, "BANQUE EXEMPLE", ["Relevé de compte courant", "Compte 00012345678", "Ancien solde 800,00"],
                 [("d", "Date", 60), ("t", "Libellé", 125), ("o", "Débit", 440), ("i", "Crédit", 500),
                  ("b", "Solde", 555)],
                 data, 800.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", per_page=12, face="sans",
                 pagesize=A4, after_page=period_header("Relevé du 01/04/2025 au 30/04/2025 - page %d"))


def pageperiod_spanish(path):
    data = many_rows("05", ["Supermercado La Huerta", "Farmacia Central", "Librería El Puerto",
                            "Gasolinera Norte"], 30, ("Nómina Ejemplo SA", 2140.00))
    return table(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Cuenta ES00 0000 0000 0000", "Saldo anterior 950,00"],
                 [("d", "Fecha", 60), ("t", "Concepto", 125), ("a", "Importe", 460), ("b", "Saldo", 550)],
                 data, 950.00, money_of("es"), date_of("d/m/y"), "Saldo final", per_page=13, face="sans",
                 pagesize=A4, after_page=period_header("Periodo 01/05/2025 - 31/05/2025   Página %d"))


def pageperiod_english(path):
    data = many_rows("06", ["GREEN GROCERS", "CITY WATER BOARD", "HARBOUR BOOKS", "CORNER CAFE"], 32,
                     ("PAYROLL EXAMPLE CORP", 2800.00))
    return table(path, "EXAMPLE NATIONAL BANK", ["Checking account statement", "Account 000111222333",
                                                 "Beginning balance 1,500.00"],
                 [("d", "Date", 60), ("t", "Description", 125), ("o", "Debits", 420), ("i", "Credits", 490),
                  ("b", "Balance", 555)],
                 data, 1500.00, money_of("en"), date_of("m/d/y"), "Ending balance", per_page=14,
                 after_page=period_header("Statement period 06/01/2025 to 06/30/2025   Page %d"))


# Each class's variants in a fixed order; the first, third, fifth ... are the working half.
CLASSES = [
    ("debt", [("polish", debt_polish), ("russian", debt_russian), ("spanish", debt_spanish),
              ("english", debt_english), ("french", debt_french), ("german", debt_german),
              ("ukrainian", debt_ukrainian), ("italian", debt_italian)]),
    ("curcol", [("german", curcol_german), ("french", curcol_french), ("spanish", curcol_spanish),
                ("polish", curcol_polish), ("russian", curcol_russian)]),
    ("refcol", [("german", refcol_german), ("italian", refcol_italian), ("english", refcol_english),
                ("ukrainian", refcol_ukrainian), ("spanish", refcol_spanish)]),
    ("twodates", [("french", twodates_french), ("polish", twodates_polish), ("italian", twodates_italian),
                  ("russian", twodates_russian), ("german", twodates_german)]),
    ("amountline", [("german", amountline_german), ("french", amountline_french), ("polish", amountline_polish),
                    ("canadian", amountline_canadian), ("russian", amountline_russian)]),
    ("pageperiod", [("german", pageperiod_german), ("french", pageperiod_french), ("spanish", pageperiod_spanish),
                    ("english", pageperiod_english)]),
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
