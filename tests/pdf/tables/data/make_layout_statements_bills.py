#!/usr/bin/python3
"""Makes card bills and statements of two classes the PDF tables misread, several variants
each, in the program's languages:

  heading     the bill's or statement's name, printed over the table a line or more above
              its titles, holds words the titles hold too: credit, debit, card, date, amount
              and balance words ("Relevé de votre carte de crédit à débit différé",
              "Kreditkartenabrechnung", "Estratto conto carta di credito: data, importo e
              saldo"); the titles under it name the columns alone
  over        a line of prose right above the titles that holds such words ("Movimenti
              della carta di credito per data e importo")
  totals      a line summing the rows printed in the table under its last row, its words in
              the text column and its sum in the money column ("Totale operazioni", "Summe",
              "Итого", "Razem", "Total de movimientos"); it is no transaction
  cardtitle   a card bill named by "Kartenabrechnung" alone, a word a current account books
              the card bill it pays under: only the title area tells a card's bill
  sections    the rows of each card under the card's holder line, closed by that card's own
              total ("Total for card ending 0123", "Summe Karte 4711", "Sous-total carte
              1234"), some sections without one; no total is a transaction; a card's first
              purchase printed without its date, its merchant's name beginning with a total
              word or not ("TOTAL ENERGIES NORD", "TOTALE AUTO SRL"), is one
  opening     the balance the period starts from in the words banks print ("Saldo Vormonat",
              "Saldo poprzednie", "Solde précédent"), over unsigned amounts that only the
              opening and closing balances sign
  nosum       a line under the rows of a total word and words of the period or the operations
              ("Summe der Umsätze im Februar", "Итого за период") whose amount sums none of
              them, under balances that add up without it: it is no transaction

Each class holds card bills (purchases printed positive, the closing line the amount owed)
and current accounts (a signed amount or money out and in, a running balance).

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_bills.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_bills.py --pending folder [NAME ...]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_fixtures import main, running  # noqa: E402
from make_layout_statements_banks import statement  # noqa: E402
from make_layout_statements_unseen2 import closing_and_balance, date_of, money_of, rows_of  # noqa: E402

from reportlab.lib.pagesizes import A4  # noqa: E402

ALIGN = {"d": "l", "t": "l", "a": "r", "o": "r", "i": "r", "b": "r"}


def bill(path, bank, heading, cols, data, opening, fmt, date, closing, card=False, total=None, footer=(),
         over=None, sections=None, total_amount=None):
    """cols: (role, title, x) with roles "d" date, "t" text, "a" signed amount, "o" and "i"
    money out and in, "b" running balance. data: (iso date, text, amount with money out
    negative[, "undated" where a row of the day above prints no date]). A card prints a purchase as a positive magnitude. total: the words of a line
    under the last row that sums the rows in the money columns. over: a line printed on the
    line right above the titles, from the left margin. sections: (holder, count, total) that
    split the rows in order, each under a line of its own from the left margin (a card's holder) and closed
    by a line of its own total words summing its rows (None for no such line). total_amount: what
    the total line states instead of the rows' sum (one amount in the amount column, as money out
    where the money is split), a sum of no rows above it."""
    bals = running(opening, data)
    rows = []
    for row, b in zip(data, bals):
        iso, text, a = row[:3]
        cell = {"d": None if row[3:] == ("undated",) else date(iso), "t": text, "a": fmt(-a) if card else fmt(a), "o": fmt(-a) if a < 0 else None,
                "i": fmt(a) if a > 0 else None, "b": fmt(b)}
        rows.append([cell[r] for r, _, _ in cols])
    if sections:
        def money_line(words, amounts):
            out = round(-sum(a for a in amounts if a < 0), 2)
            into = round(sum(a for a in amounts if a > 0), 2)
            cell = {"d": None, "t": words, "a": fmt(-sum(amounts)) if card else fmt(round(sum(amounts), 2)),
                    "o": fmt(out) if out else None, "i": fmt(into) if into else None, "b": None}
            return [cell[r] for r, _, _ in cols]
        split, first = [], 0
        for holder, count, words in sections:
            # A holder's line begins at the left margin, where the dates stand.
            split.append([holder if r == "d" else None for r, _, _ in cols])
            split.extend(rows[first:first + count])
            if words:
                split.append(money_line(words, [row[2] for row in data[first:first + count]]))
            first += count
        rows = split
    if total:
        amounts = [row[2] for row in data]
        out = round(-sum(a for a in amounts if a < 0), 2)
        into = round(sum(a for a in amounts if a > 0), 2)
        cell = {"d": None, "t": total, "a": fmt(-sum(amounts)) if card else fmt(round(sum(amounts), 2)),
                "o": fmt(out) if out else None, "i": fmt(into) if into else None, "b": None}
        if total_amount is not None:
            cell.update({"a": fmt(total_amount), "o": fmt(total_amount), "i": None})
        rows.append([cell[r] for r, _, _ in cols])
    end, balance = closing_and_balance(card, opening, [row[2] for row in data], bals, closing, fmt)
    def above_titles(p, k):
        # Where the builder puts the titles of the first page: under the heading lines and a gap.
        if k == 0 and over:
            titles = p.height - 52 - 18 - len(heading) * (9 + 5) - 10 - 14
            p.text(60, titles + 12, over)

    statement(path, bank, heading, [(t, x, ALIGN[r]) for r, t, x in cols], rows, end + list(footer),
              face="sans", pagesize=A4, after_page=above_titles)
    return [(row[0], row[2], row[1]) for row in data], "CREDITCARD" if card else "CHECKING", balance


# --- heading: the name over the table holds title words -------------------------------------------


def heading_english(path):
    return bill(path, "EXAMPLE CARD SERVICES", ["Credit card statement: debit and credit amounts by posting date",
                                                "Statement period 01/03/2025 to 31/03/2025"],
                [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)],
                rows_of("03", ["HARBOUR BOOKS", "FUEL STATION", "GREEN GROCERS"], [-36.75, -52.10, -88.40]),
                0.00, money_of("en"), date_of("d/m/y"), "New balance", card=True)


def heading_canadian(path):
    return bill(path, "EXAMPLE TRUST", ["Chequing account statement - deposits, withdrawals and balance",
                                        "From MAR 01, 2025 to MAR 31, 2025", "Opening balance 1,250.00"],
                [("d", "Date", 60), ("t", "Description", 130), ("o", "Withdrawals", 430), ("i", "Deposits", 490),
                 ("b", "Balance", 550)],
                rows_of("03", ["COFFEE HOUSE", "PAYROLL DEPOSIT", "HYDRO BILL", "GROCERY MART"],
                        [-4.75, 2100.00, -88.20, -61.35]),
                1250.00, money_of("en-ca"), date_of("b d", "en-ca"), "Closing balance")


def heading_german(path):
    return bill(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.10.2025 - 31.10.2025"],
                [("d", "Datum", 60), ("t", "Verwendungszweck", 130), ("a", "Betrag", 540)],
                rows_of("10", ["Restaurant Seeblick", "Tankstelle Ost", "Hotel Alpenblick"], [-54.80, -62.10, -240.00]),
                0.00, money_of("de"), date_of("d.m.y"), "Neuer Saldo", card=True)


def heading_german_giro(path):
    return bill(path, "BEISPIEL DIREKTBANK", ["Kontoauszug Girokonto mit Debitkarte - Umsätze nach Buchungsdatum",
                                              "Zeitraum 01.02.2025 - 28.02.2025", "Alter Kontostand 1.480,15"],
                [("d", "Buchungstag", 60), ("t", "Verwendungszweck", 135), ("a", "Betrag", 460), ("b", "Saldo", 550)],
                rows_of("02", ["Lebensmittel Sonnenhof", "Gehalt Nordlicht GmbH", "Stadtwerke Wasser"],
                        [-64.30, 2875.00, -41.20]),
                1480.15, money_of("de"), date_of("d.m.y"), "Neuer Kontostand")


def heading_french(path):
    return bill(path, "BANQUE EXEMPLE", ["Relevé de votre carte de crédit à débit différé",
                                         "Opérations du 01/06/2025 au 30/06/2025"],
                [("d", "Date", 60), ("t", "Libellé", 130), ("a", "Montant", 540)],
                rows_of("06", ["Boulangerie du Centre", "Librairie Voltaire", "Station Total Nord"],
                        [-12.40, -45.00, -66.10]),
                0.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", card=True)


def heading_french_compte(path):
    return bill(path, "BANQUE EXEMPLE", ["Relevé de compte : débits et crédits par date d'opération",
                                         "Période du 01/05/2025 au 31/05/2025", "Ancien solde 520,00"],
                [("d", "Date", 60), ("t", "Libellé", 130), ("o", "Débit", 430), ("i", "Crédit", 490),
                 ("b", "Solde", 555)],
                rows_of("05", ["Boulangerie du Centre", "Salaire Exemple SARL", "Café de la Gare"],
                        [-6.90, 2410.00, -3.20]),
                520.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde")


def heading_spanish(path):
    return bill(path, "BANCO EJEMPLO TARJETAS", ["Liquidación de tarjeta de crédito", "Periodo 01/08/2025 - 31/08/2025"],
                [("d", "Fecha", 60), ("t", "Comercio", 130), ("a", "Importe", 540)],
                rows_of("08", ["Restaurante El Faro", "Gasolinera Norte", "Farmacia Central"], [-48.60, -47.30, -9.85]),
                0.00, money_of("es"), date_of("d/m/y"), "Saldo final", card=True)


def heading_italian(path):
    return bill(path, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito: data, importo e saldo",
                                              "Periodo dal 01/09/2025 al 30/09/2025"],
                [("d", "Data", 60), ("t", "Descrizione", 130), ("a", "Importo", 540)],
                rows_of("09", ["Ristorante Il Faro", "Libreria Centrale", "Distributore Nord"], [-52.40, -18.90, -61.00]),
                0.00, money_of("it"), date_of("d/m/y"), "Saldo finale", card=True)


def heading_polish(path):
    return bill(path, "BANK PRZYKŁADOWY", ["Wyciąg karty kredytowej - data, kwota i saldo operacji",
                                           "Okres 01.04.2025 - 30.04.2025"],
                [("d", "Data", 60), ("t", "Opis", 130), ("a", "Kwota", 540)],
                rows_of("04", ["Sklep Spożywczy Lipa", "Stacja Paliw Orlik", "Apteka Centrum"], [-184.20, -210.00, -23.50]),
                0.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", card=True)


def heading_portuguese(path):
    return bill(path, "BANCO EXEMPLO", ["Extrato do cartão de crédito com data, montante e saldo",
                                        "Período 01/11/2025 a 30/11/2025"],
                [("d", "Data", 60), ("t", "Descrição", 130), ("a", "Montante", 540)],
                rows_of("11", ["Compra Pingo Doce", "Compra Worten", "Restaurante Tasca"], [-42.30, -119.00, -28.90]),
                0.00, money_of("pt"), date_of("d/m/y"), "Saldo final", card=True)


def heading_russian(path):
    return bill(path, "БАНК ПРИМЕР", ["Выписка по кредитной карте: дата, сумма и остаток",
                                      "Отчётный период 01.09.2025 - 30.09.2025"],
                [("d", "Дата", 60), ("t", "Описание операции", 130), ("a", "Сумма", 540)],
                rows_of("09", ["Магазин Ромашка", "Аптека Здоровье", "Кафе Уют"], [-1840.00, -612.30, -950.00]),
                0.00, money_of("ru"), date_of("d.m.y"), "Задолженность на конец периода", card=True)


def heading_ukrainian(path):
    return bill(path, "БАНК ПРИКЛАД", ["Виписка за дебетовою карткою: дебет, кредит і залишок",
                                       "Період з 01.04.2025 по 30.04.2025", "Вхідний залишок 23 100,00"],
                [("d", "Дата", 60), ("t", "Опис", 130), ("o", "Дебет", 420), ("i", "Кредит", 480),
                 ("b", "Залишок", 550)],
                rows_of("04", ["Сільпо Київ", "Заробітна плата", "Аптека Подорожник"], [-845.60, 42000.00, -180.50]),
                23100.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок")


# --- over: a line of prose right above the titles, holding title words ---------------------------


def over_italian(path):
    return bill(path, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito", "Periodo dal 01/09/2025 al 30/09/2025"],
                [("d", "Data", 60), ("t", "Descrizione", 130), ("a", "Importo", 540)],
                rows_of("09", ["Ristorante Il Faro", "Libreria Centrale", "Distributore Nord"], [-52.40, -18.90, -61.00]),
                0.00, money_of("it"), date_of("d/m/y"), "Saldo finale", card=True,
                over="Movimenti della carta di credito per data e importo")


def over_spanish(path):
    return bill(path, "BANCO EJEMPLO TARJETAS", ["Liquidación de tarjeta de crédito", "Periodo 01/08/2025 - 31/08/2025"],
                [("d", "Fecha", 60), ("t", "Comercio", 130), ("a", "Importe", 540)],
                rows_of("08", ["Restaurante El Faro", "Gasolinera Norte", "Farmacia Central"], [-48.60, -47.30, -9.85]),
                0.00, money_of("es"), date_of("d/m/y"), "Saldo final", card=True,
                over="Movimientos de la tarjeta de crédito por fecha e importe")


def over_german(path):
    return bill(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.10.2025 - 31.10.2025"],
                [("d", "Datum", 60), ("t", "Verwendungszweck", 130), ("a", "Betrag", 540)],
                rows_of("10", ["Restaurant Seeblick", "Tankstelle Ost", "Hotel Alpenblick"], [-54.80, -62.10, -240.00]),
                0.00, money_of("de"), date_of("d.m.y"), "Neuer Saldo", card=True,
                over="Umsätze Ihrer Kreditkarte nach Buchungsdatum und Betrag")


def over_french(path):
    return bill(path, "BANQUE EXEMPLE", ["Relevé de carte", "Opérations du 01/06/2025 au 30/06/2025"],
                [("d", "Date", 60), ("t", "Libellé", 130), ("a", "Montant", 540)],
                rows_of("06", ["Boulangerie du Centre", "Librairie Voltaire", "Station Total Nord"],
                        [-12.40, -45.00, -66.10]),
                0.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", card=True,
                over="Détail des opérations de votre carte de crédit à débit différé")


def over_polish(path):
    return bill(path, "BANK PRZYKŁADOWY", ["Wyciąg karty kredytowej", "Okres 01.04.2025 - 30.04.2025"],
                [("d", "Data", 60), ("t", "Opis", 130), ("a", "Kwota", 540)],
                rows_of("04", ["Sklep Spożywczy Lipa", "Stacja Paliw Orlik", "Apteka Centrum"], [-184.20, -210.00, -23.50]),
                0.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", card=True,
                over="Operacje karty kredytowej według daty i kwoty")


def over_english(path):
    return bill(path, "EXAMPLE TRUST", ["Chequing account statement", "From MAR 01, 2025 to MAR 31, 2025",
                                        "Opening balance 1,250.00"],
                [("d", "Date", 60), ("t", "Description", 130), ("o", "Withdrawals", 430), ("i", "Deposits", 490),
                 ("b", "Balance", 550)],
                rows_of("03", ["COFFEE HOUSE", "PAYROLL DEPOSIT", "HYDRO BILL", "GROCERY MART"],
                        [-4.75, 2100.00, -88.20, -61.35]),
                1250.00, money_of("en-ca"), date_of("b d", "en-ca"), "Closing balance",
                over="Transactions by posting date with debit and credit amounts")


def over_russian(path):
    return bill(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.03.2025 по 31.03.2025",
                                      "Входящий остаток 15 000,00"],
                [("d", "Дата", 60), ("t", "Описание", 130), ("a", "Сумма", 460), ("b", "Остаток", 550)],
                rows_of("03", ["Магазин Ромашка", "Заработная плата", "Аптека Здоровье"], [-1250.00, 85000.00, -430.50]),
                15000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток",
                over="Операции по счёту: дата, сумма и остаток после операции")


# --- totals: a line summing the rows under the last row -------------------------------------------


def totals_english_station(path):
    data = rows_of("03", ["HARBOUR BOOKS", "FUEL STATION", "GREEN GROCERS"], [-36.75, -52.10, -88.40])
    # Two purchases of one day, the second printed without its date: a station named "Total"
    # under another purchase is a purchase, and the total line under the rows is none.
    data.insert(2, (data[1][0], "TOTAL ENERGIES NORD", -45.00, "undated"))
    return bill(path, "EXAMPLE CARD SERVICES", ["Card statement", "Statement period 01/03/2025 to 31/03/2025"],
                [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)],
                data, 0.00, money_of("en"), date_of("d/m/y"), "New balance", card=True, total="Total")


def totals_italian(path):
    return bill(path, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito", "Periodo dal 01/09/2025 al 30/09/2025"],
                [("d", "Data", 60), ("t", "Descrizione", 130), ("a", "Importo", 540)],
                rows_of("09", ["Ristorante Il Faro", "Libreria Centrale", "Distributore Nord"], [-52.40, -18.90, -61.00]),
                0.00, money_of("it"), date_of("d/m/y"), "Importo da pagare", card=True, total="Totale operazioni")


def totals_german(path):
    return bill(path, "BEISPIEL KARTENBANK", ["Kartenabrechnung", "Abrechnungszeitraum 01.10.2025 - 31.10.2025"],
                [("d", "Datum", 60), ("t", "Verwendungszweck", 130), ("a", "Betrag", 540)],
                rows_of("10", ["Restaurant Seeblick", "Tankstelle Ost", "Hotel Alpenblick"], [-54.80, -62.10, -240.00]),
                0.00, money_of("de"), date_of("d.m.y"), "Zu zahlender Betrag", card=True, total="Gesamtbetrag")


def totals_german_credit(path):
    return bill(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.11.2025 - 30.11.2025"],
                [("d", "Datum", 60), ("t", "Verwendungszweck", 130), ("a", "Betrag", 540)],
                rows_of("11", ["Buchhandlung Am Markt", "Bäckerei Sonnenschein", "Tankstelle Ost"],
                        [-23.90, -6.45, -71.30]),
                0.00, money_of("de"), date_of("d.m.y"), "Zu zahlender Betrag", card=True, total="Gesamtbetrag")


def totals_german_summe(path):
    return bill(path, "BEISPIEL DIREKTBANK", ["Kontoauszug", "Zeitraum 01.02.2025 - 28.02.2025",
                                              "Alter Kontostand 1.480,15"],
                [("d", "Buchungstag", 60), ("t", "Verwendungszweck", 135), ("o", "Soll", 430), ("i", "Haben", 490),
                 ("b", "Saldo", 555)],
                rows_of("02", ["Lebensmittel Sonnenhof", "Gehalt Nordlicht GmbH", "Stadtwerke Wasser"],
                        [-64.30, 2875.00, -41.20]),
                1480.15, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", total="Summe")


def totals_french(path):
    return bill(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/05/2025 au 31/05/2025",
                                         "Ancien solde 520,00"],
                [("d", "Date", 60), ("t", "Libellé", 130), ("o", "Débit", 430), ("i", "Crédit", 490),
                 ("b", "Solde", 555)],
                rows_of("05", ["Boulangerie du Centre", "Salaire Exemple SARL", "Café de la Gare"],
                        [-6.90, 2410.00, -3.20]),
                520.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", total="Total des opérations")


def totals_spanish(path):
    return bill(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo del 01/04/2025 al 30/04/2025",
                                        "Saldo anterior 760,00"],
                [("d", "Fecha", 60), ("t", "Concepto", 130), ("a", "Importe", 460), ("b", "Saldo", 550)],
                rows_of("04", ["Supermercado La Huerta", "Nómina Ejemplo SA", "Farmacia Central"],
                        [-81.20, 2320.00, -14.60]),
                760.00, money_of("es"), date_of("d/m/y"), "Saldo final", total="Total de movimientos")


def totals_polish(path):
    return bill(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025",
                                           "Saldo początkowe 2 310,00"],
                [("d", "Data", 60), ("t", "Opis", 130), ("o", "Obciążenia", 430), ("i", "Uznania", 490),
                 ("b", "Saldo", 555)],
                rows_of("05", ["Sklep Spożywczy Lipa", "Wynagrodzenie Północ", "Opłata za gaz"],
                        [-118.40, 6200.00, -230.15]),
                2310.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", total="Razem")


def totals_portuguese(path):
    return bill(path, "BANCO EXEMPLO", ["Extrato do cartão de crédito", "Período 01/11/2025 a 30/11/2025"],
                [("d", "Data", 60), ("t", "Descrição", 130), ("a", "Montante", 540)],
                rows_of("11", ["Compra Pingo Doce", "Compra Worten", "Restaurante Tasca"], [-42.30, -119.00, -28.90]),
                0.00, money_of("pt"), date_of("d/m/y"), "Total a pagar", card=True, total="Total dos movimentos")


def totals_russian(path):
    return bill(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.03.2025 по 31.03.2025",
                                      "Входящий остаток 15 000,00"],
                [("d", "Дата", 60), ("t", "Описание", 130), ("o", "Расход", 420), ("i", "Приход", 480),
                 ("b", "Остаток", 550)],
                rows_of("03", ["Магазин Ромашка", "Заработная плата", "Аптека Здоровье"], [-1250.00, 85000.00, -430.50]),
                15000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", total="Итого")


def totals_ukrainian(path):
    return bill(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.04.2025 по 30.04.2025",
                                       "Вхідний залишок 23 100,00"],
                [("d", "Дата", 60), ("t", "Опис", 130), ("a", "Сума", 470), ("b", "Залишок", 550)],
                rows_of("04", ["Сільпо Київ", "Заробітна плата", "Аптека Подорожник"], [-845.60, 42000.00, -180.50]),
                23100.00, money_of("uk"), date_of("d.m.y"), "Вихідний залишок", total="Разом")


def totals_english(path):
    return bill(path, "EXAMPLE CARD SERVICES", ["Card statement", "Statement period 01/03/2025 to 31/03/2025"],
                [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)],
                rows_of("03", ["HARBOUR BOOKS", "FUEL STATION", "GREEN GROCERS"], [-36.75, -52.10, -88.40]),
                0.00, money_of("en"), date_of("d/m/y"), "New balance", card=True, total="Total transactions")


# --- nosum: a total line under the rows whose amount sums none of them, and balances that show it is
# no transaction: the opening balance plus the rows is the closing one without it


def nosum_english(path):
    return bill(path, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 01/03/2025 to 31/03/2025",
                                               "Opening balance 1,250.00"],
                [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 460), ("b", "Balance", 550)],
                rows_of("03", ["CITY WATER BILL", "PAYROLL EXAMPLE LTD", "CORNER GROCER"], [-45.10, 1800.00, -62.35]),
                1250.00, money_of("en"), date_of("d/m/y"), "Closing balance", total="Total transactions",
                total_amount=4210.75)


def nosum_english_card(path):
    return bill(path, "EXAMPLE CARD SERVICES", ["Card statement", "Statement period 01/03/2025 to 31/03/2025",
                                                "Previous balance 120.00"],
                [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)],
                rows_of("03", ["HARBOUR BOOKS", "FUEL STATION", "GREEN GROCERS"], [-36.75, -52.10, -88.40]),
                -120.00, money_of("en"), date_of("d/m/y"), "New balance", card=True,
                total="Total of transactions for the period", total_amount=1044.10)


def nosum_german(path):
    return bill(path, "BEISPIEL DIREKTBANK", ["Kontoauszug", "Zeitraum 01.02.2025 - 28.02.2025",
                                              "Alter Kontostand 1.480,15"],
                [("d", "Buchungstag", 60), ("t", "Verwendungszweck", 135), ("o", "Soll", 430), ("i", "Haben", 490),
                 ("b", "Saldo", 555)],
                rows_of("02", ["Lebensmittel Sonnenhof", "Gehalt Nordlicht GmbH", "Stadtwerke Wasser"],
                        [-64.30, 2875.00, -41.20]),
                1480.15, money_of("de"), date_of("d.m.y"), "Neuer Kontostand", total="Summe der Umsätze im Februar",
                total_amount=3012.40)


def nosum_italian(path):
    return bill(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/09/2025 al 30/09/2025",
                                        "Saldo iniziale 2.100,00"],
                [("d", "Data", 60), ("t", "Descrizione", 130), ("a", "Importo", 460), ("b", "Saldo", 550)],
                rows_of("09", ["Bonifico Ricevuto", "Pagamento Bolletta Gas", "Prelievo Bancomat"],
                        [750.00, -96.40, -200.00]),
                2100.00, money_of("it"), date_of("d/m/y"), "Saldo finale", total="Totale operazioni del periodo",
                total_amount=1320.00)


def nosum_spanish(path):
    return bill(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo del 01/04/2025 al 30/04/2025",
                                        "Saldo anterior 760,00"],
                [("d", "Fecha", 60), ("t", "Concepto", 130), ("a", "Importe", 460), ("b", "Saldo", 550)],
                rows_of("04", ["Supermercado La Huerta", "Nómina Ejemplo SA", "Farmacia Central"],
                        [-81.20, 2320.00, -14.60]),
                760.00, money_of("es"), date_of("d/m/y"), "Saldo final", total="Total de movimientos abril 2025",
                total_amount=5406.25)


def nosum_polish(path):
    return bill(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025",
                                           "Saldo początkowe 2 310,00"],
                [("d", "Data", 60), ("t", "Opis", 130), ("o", "Obciążenia", 430), ("i", "Uznania", 490),
                 ("b", "Saldo", 555)],
                rows_of("05", ["Sklep Spożywczy Lipa", "Wynagrodzenie Północ", "Opłata za gaz"],
                        [-118.40, 6200.00, -230.15]),
                2310.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", total="Suma operacji za okres",
                total_amount=948.55)


def nosum_russian(path):
    return bill(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.03.2025 по 31.03.2025",
                                      "Входящий остаток 15 000,00"],
                [("d", "Дата", 60), ("t", "Описание", 130), ("o", "Расход", 420), ("i", "Приход", 480),
                 ("b", "Остаток", 550)],
                rows_of("03", ["Магазин Ромашка", "Заработная плата", "Аптека Здоровье"], [-1250.00, 85000.00, -430.50]),
                15000.00, money_of("ru"), date_of("d.m.y"), "Исходящий остаток", total="Итого за период",
                total_amount=40250.00)


def nosum_portuguese(path):
    return bill(path, "BANCO EXEMPLO", ["Extrato de conta", "Período 01/11/2025 a 30/11/2025",
                                        "Saldo anterior 940,00"],
                [("d", "Data", 60), ("t", "Descrição", 130), ("a", "Montante", 460), ("b", "Saldo", 550)],
                rows_of("11", ["Compra Pingo Doce", "Transferência recebida", "Pagamento EDP"], [-42.30, 650.00, -58.90]),
                940.00, money_of("pt"), date_of("d/m/y"), "Saldo final", total="Total dos movimentos",
                total_amount=2115.40)


# --- opening: the balance the period starts from, named in the words banks print, above a table
# of unsigned amounts without a running balance: only the opening and closing balances sign the one
# payment among the credits


def opening(path, bank, heading, titles, month, names, amounts, start, lang, date, closing):
    fmt = money_of(lang)
    data = rows_of(month, names, amounts)
    rows = [[date(iso), text, fmt(abs(a))] for iso, text, a in data]
    end = round(start + sum(amounts), 2)
    statement(path, bank, heading + ["%s %s" % (titles[3], fmt(start))],
              [(titles[0], 60, "l"), (titles[1], 130, "l"), (titles[2], 540, "r")], rows,
              [closing + " " + fmt(end)], face="sans", pagesize=A4)
    return [(iso, a, text) for iso, text, a in data], "CHECKING", end


def opening_german_vormonat(path):
    return opening(path, "BEISPIEL BANK", ["Kontoauszug Girokonto", "Zeitraum 01.03.2025 - 31.03.2025"],
                   ["Datum", "Buchungstext", "Betrag", "Saldo Vormonat"], "03",
                   ["Gehalt Beispiel GmbH", "Miete Maerz", "Gutschrift Erstattung"], [2500.00, -800.00, 40.00],
                   300.00, "de", date_of("d.m.y"), "Neuer Kontostand")


def opening_german_kontostand(path):
    return opening(path, "BEISPIEL SPARKASSE", ["Kontoauszug", "Zeitraum 01.04.2025 - 30.04.2025"],
                   ["Datum", "Verwendungszweck", "Umsatz", "Kontostand Vormonat"], "04",
                   ["Rente Beispielkasse", "Lastschrift Stadtwerke", "Zinsgutschrift"], [1420.00, -96.50, 3.10],
                   1250.00, "de", date_of("d.m.y"), "Kontostand neu")


def opening_polish(path):
    return opening(path, "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025"],
                   ["Data", "Opis", "Kwota", "Saldo poprzednie"], "05",
                   ["Wynagrodzenie Północ", "Czynsz maj", "Zwrot Sklep"], [6200.00, -1800.00, 30.00],
                   2310.00, "pl", date_of("d.m.y"), "Saldo końcowe")


def opening_french(path):
    return opening(path, "BANQUE EXEMPLE", ["Relevé de compte", "Période du 01/05/2025 au 31/05/2025"],
                   ["Date", "Libellé", "Montant", "Solde précédent"], "05",
                   ["Salaire Exemple SARL", "Loyer mai", "Remboursement"], [2410.00, -750.00, 25.00],
                   520.00, "fr", date_of("d/m/y"), "Nouveau solde")


def opening_italian(path):
    return opening(path, "BANCA ESEMPIO", ["Estratto conto corrente", "Periodo dal 01/09/2025 al 30/09/2025"],
                   ["Data", "Descrizione", "Importo", "Saldo iniziale"], "09",
                   ["Stipendio Esempio", "Affitto settembre", "Rimborso"], [2100.00, -650.00, 18.00],
                   1200.00, "it", date_of("d/m/y"), "Saldo finale")


def opening_russian(path):
    return opening(path, "БАНК ПРИМЕР", ["Выписка по счёту", "Период с 01.03.2025 по 31.03.2025"],
                   ["Дата", "Описание", "Сумма", "Входящий остаток"], "03",
                   ["Заработная плата", "Аренда квартиры", "Возврат покупки"], [85000.00, -30000.00, 1200.00],
                   15000.00, "ru", date_of("d.m.y"), "Исходящий остаток")


def opening_ukrainian(path):
    return opening(path, "БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.04.2025 по 30.04.2025"],
                   ["Дата", "Опис", "Сума", "Вхідний залишок"], "04",
                   ["Заробітна плата", "Оренда квартири", "Повернення коштів"], [42000.00, -15000.00, 650.00],
                   23100.00, "uk", date_of("d.m.y"), "Вихідний залишок")


def opening_spanish(path):
    return opening(path, "BANCO EJEMPLO", ["Extracto de cuenta", "Periodo del 01/04/2025 al 30/04/2025"],
                   ["Fecha", "Concepto", "Importe", "Saldo anterior"], "04",
                   ["Nómina Ejemplo SA", "Alquiler abril", "Devolución compra"], [2320.00, -900.00, 14.60],
                   760.00, "es", date_of("d/m/y"), "Saldo final")


def opening_english(path):
    return opening(path, "EXAMPLE SAVINGS BANK", ["Everyday Account", "Statement period 01/03/2025 to 31/03/2025"],
                   ["Date", "Description", "Amount", "Previous balance"], "03",
                   ["PAYROLL EXAMPLE LTD", "RENT MARCH", "REFUND CORNER STORE"], [1800.00, -950.00, 12.35],
                   1250.00, "en", date_of("d/m/y"), "Closing balance")


# --- cardtitle: a card bill named by a card word that a current account books rows under ----------


def cardtitle_german_own(path):
    """The bill named only "Ihre Kartenabrechnung", no credit word anywhere."""
    return bill(path, "BEISPIEL BANK", ["Ihre Kartenabrechnung", "Abrechnungszeitraum 01.09.2025 - 30.09.2025"],
                [("d", "Belegdatum", 60), ("t", "Händler", 130), ("a", "Betrag EUR", 540)],
                rows_of("09", ["Buchhandlung Am Markt", "Café Rathaus", "Tankstelle Süd"], [-31.50, -8.70, -66.40]),
                0.00, money_of("de"), date_of("d.m.y"), "Zu zahlender Betrag", card=True)


def cardtitle_german_monthly(path):
    """"Monatliche Kartenabrechnung" over its period, a payment received among the purchases."""
    return bill(path, "SPARKASSE BEISPIELSTADT", ["Monatliche Kartenabrechnung", "Zeitraum 01.12.2025 bis 31.12.2025"],
                [("d", "Datum", 60), ("t", "Beschreibung", 130), ("a", "Betrag", 540)],
                rows_of("12", ["Hotel Seeblick", "Zahlung erhalten", "Apotheke am Dom"], [-210.00, 120.00, -14.35]),
                0.00, money_of("de"), date_of("d.m.y"), "Neuer Saldo", card=True)


def cardtitle_german_giro(path):
    """A current account that pays its card bill: "Kartenabrechnung" is a booking text in a
    row, and the account stays a current account."""
    return bill(path, "BEISPIEL BANK", ["Kontoauszug Girokonto", "Zeitraum 01.10.2025 - 31.10.2025",
                                        "Alter Kontostand 2.100,00"],
                [("d", "Buchungstag", 60), ("t", "Buchungstext", 130), ("a", "Betrag", 460), ("b", "Saldo", 550)],
                rows_of("10", ["Kartenabrechnung September", "Gehalt Beispiel AG", "Kartenabrechnung Zusatzkarte"],
                        [-412.30, 2950.00, -88.15]),
                2100.00, money_of("de"), date_of("d.m.y"), "Neuer Kontostand")
# --- sections: a card's rows under its holder line, closed by that card's total ------------------


def sections_english(path, station=None):
    data = rows_of("03", ["PAYMENT THANK YOU", "FUEL STATION", "GREEN GROCERS", "CITY PARKING", "RIVER CAFE"],
                      [150.00, -52.10, -88.40, -7.50, -12.80])
    if station:
        # The second card's first purchase is printed without its date, under a holder line
        # that follows a section of payments.
        data.insert(3, (data[2][0], station, -45.00, "undated"))
    return bill(path, "EXAMPLE CARD SERVICES", ["Card statement", "Statement period 01/03/2025 to 31/03/2025"],
                [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)],
                data, 0.00, money_of("en"), date_of("d/m/y"), "New balance", card=True,
                sections=[("PAYMENTS AND CREDITS CARD ENDING 0123", 1, None), ("J SMITH CARD ENDING 0123", 2, "Total for card ending 0123"),
                          ("A SMITH CARD ENDING 4567", 3 if station else 2, "Total for card ending 4567")])


def sections_english_station(path):
    """A station named "Total"."""
    return sections_english(path, station="TOTAL ENERGIES NORD")


def sections_english_undated(path):
    return sections_english(path, station="ESSO SERVICE NORD")


def with_station(data, at, name, amount, dated=False):
    """data with a purchase at a merchant whose name begins with a total word inserted at index
    at, printed without its date (the date of the row above it) unless dated."""
    iso = data[at][0] if dated else data[at - 1][0]
    return data[:at] + [(iso, name, amount) + (() if dated else ("undated",))] + data[at:]


def sections_english_fitness(path):
    """The second card's first purchase, at a merchant named "Total Fitness", printed with its date."""
    data = with_station(rows_of("03", ["PAYMENT THANK YOU", "FUEL STATION", "GREEN GROCERS", "CITY PARKING", "RIVER CAFE"],
                                [150.00, -52.10, -88.40, -7.50, -12.80]), 3, "TOTAL FITNESS CLUB", -39.99, dated=True)
    return bill(path, "EXAMPLE CARD SERVICES", ["Card statement", "Statement period 01/03/2025 to 31/03/2025"],
                [("d", "Date", 60), ("t", "Description", 130), ("a", "Amount", 540)],
                data, 0.00, money_of("en"), date_of("d/m/y"), "New balance", card=True,
                sections=[("PAYMENTS AND CREDITS CARD ENDING 0123", 1, None), ("J SMITH CARD ENDING 0123", 2, "Total for card ending 0123"),
                          ("A SMITH CARD ENDING 4567", 3, "Total for card ending 4567")])


def sections_german(path, station=False):
    data = rows_of("10", ["Buchhandlung Am Markt", "Restaurant Seeblick", "Tankstelle Ost", "Hotel Alpenblick"],
                      [-23.90, -54.80, -62.10, -240.00])
    if station:
        data = with_station(data, 2, "TOTAL Tankstelle Nord", -58.20)
    return bill(path, "BEISPIEL KARTENBANK", ["Kreditkartenabrechnung", "Abrechnungszeitraum 01.10.2025 - 31.10.2025"],
                [("d", "Datum", 60), ("t", "Verwendungszweck", 130), ("a", "Betrag", 540)],
                data, 0.00, money_of("de"), date_of("d.m.y"), "Neuer Saldo", card=True,
                sections=[("Hauptkarte MAX MUSTER XXXX XXXX XXXX 1234", 2, None),
                          ("Partnerkarte ERIKA MUSTER XXXX XXXX XXXX 4711", 3 if station else 2, "Summe Karte 4711")])


def sections_german_station(path):
    return sections_german(path, station=True)


def sections_french(path, station=False):
    data = rows_of("05", ["Boulangerie du Centre", "Café de la Gare", "Librairie Martin", "Pharmacie du Port"],
                      [-6.90, -3.20, -24.50, -11.40])
    if station:
        data = with_station(data, 1, "TOTAL ACCESS Relais A6", -61.35)
    return bill(path, "BANQUE EXEMPLE", ["Relevé de carte de crédit", "Période du 01/05/2025 au 31/05/2025"],
                [("d", "Date", 60), ("t", "Libellé", 130), ("a", "Montant", 540)],
                data, 0.00, money_of("fr"), date_of("d/m/y"), "Nouveau solde", card=True,
                sections=[("M DUPONT carte **** **** **** 1234", 1, "Sous-total carte 1234"),
                          ("MME DUPONT carte **** **** **** 5678", 4 if station else 3, "Sous-total carte 5678")])


def sections_french_station(path):
    return sections_french(path, station=True)


def sections_italian(path, station=False):
    data = rows_of("09", ["Farmacia Duomo", "Ristorante Il Faro", "Libreria Centrale", "Distributore Nord"],
                      [-12.30, -52.40, -18.90, -61.00])
    if station:
        data = with_station(data, 2, "TOTALE AUTO SRL", -74.00)
    return bill(path, "BANCA ESEMPIO CARTE", ["Estratto conto carta di credito", "Periodo dal 01/09/2025 al 30/09/2025"],
                [("d", "Data", 60), ("t", "Descrizione", 130), ("a", "Importo", 540)],
                data, 0.00, money_of("it"), date_of("d/m/y"), "Importo da pagare", card=True,
                sections=[("ROSSI ANNA carta XXXX XXXX XXXX 1357", 2, "Totale carta 1357"),
                          ("ROSSI MARIO carta XXXX XXXX XXXX 9876", 3 if station else 2, "Totale carta 9876")],
                total="Totale operazioni")


def sections_italian_station(path):
    return sections_italian(path, station=True)


def sections_spanish(path):
    data = rows_of("04", ["Librería Central", "Supermercado La Huerta", "Farmacia Central", "Gasolinera Sur"],
                      [-19.95, -81.20, -14.60, -55.00])
    return bill(path, "BANCO EJEMPLO", ["Extracto de tarjeta de crédito", "Periodo del 01/04/2025 al 30/04/2025"],
                [("d", "Fecha", 60), ("t", "Concepto", 130), ("a", "Importe", 540)],
                data, 0.00, money_of("es"), date_of("d/m/y"), "Total a pagar", card=True,
                sections=[("Titular GARCIA LOPEZ **** **** **** 1111", 1, None), ("Adicional GARCIA RUIZ **** **** **** 4321", 3,
                                                                          "Total tarjeta 4321")])


def sections_polish(path):
    data = rows_of("05", ["Zwrot Sklep", "Sklep Spożywczy Lipa", "Stacja Paliw", "Apteka Centrum"],
                      [30.00, -118.40, -210.00, -36.15])
    return bill(path, "BANK PRZYKŁADOWY", ["Wyciąg karty kredytowej", "Okres 01.05.2025 - 31.05.2025"],
                [("d", "Data", 60), ("t", "Opis", 130), ("a", "Kwota", 540)],
                data, 0.00, money_of("pl"), date_of("d.m.y"), "Saldo końcowe", card=True,
                sections=[("ANNA KOWALSKA XXXX XXXX XXXX 1357", 1, None), ("JAN KOWALSKI XXXX XXXX XXXX 2468", 3, "Razem karta 2468")], total="Razem")


CLASSES = [
    ("heading", [("english", heading_english), ("canadian", heading_canadian), ("german", heading_german),
                 ("german-giro", heading_german_giro), ("french", heading_french),
                 ("french-compte", heading_french_compte), ("spanish", heading_spanish),
                 ("italian", heading_italian), ("polish", heading_polish), ("portuguese", heading_portuguese),
                 ("russian", heading_russian), ("ukrainian", heading_ukrainian)]),
    ("over", [("italian", over_italian), ("spanish", over_spanish), ("german", over_german),
              ("french", over_french), ("polish", over_polish), ("english", over_english),
              ("russian", over_russian)]),
    ("totals", [("italian", totals_italian), ("german", totals_german), ("german-credit", totals_german_credit),
                ("german-summe", totals_german_summe),
                ("french", totals_french), ("spanish", totals_spanish), ("polish", totals_polish),
                ("portuguese", totals_portuguese), ("russian", totals_russian), ("ukrainian", totals_ukrainian),
                ("english", totals_english), ("english-station", totals_english_station)]),
    ("cardtitle", [("german-own", cardtitle_german_own), ("german-monthly", cardtitle_german_monthly),
                   ("german-giro", cardtitle_german_giro)]),
    ("sections", [("english", sections_english), ("english-station", sections_english_station),
                  ("english-undated", sections_english_undated), ("german", sections_german), ("french", sections_french),
                  ("italian", sections_italian), ("spanish", sections_spanish), ("polish", sections_polish),
                  ("english-fitness", sections_english_fitness), ("german-station", sections_german_station),
                  ("french-station", sections_french_station), ("italian-station", sections_italian_station)]),
    ("opening", [("german-vormonat", opening_german_vormonat), ("german-kontostand", opening_german_kontostand),
                 ("polish", opening_polish), ("french", opening_french), ("italian", opening_italian),
                 ("russian", opening_russian), ("ukrainian", opening_ukrainian), ("spanish", opening_spanish),
                 ("english", opening_english)]),
    ("nosum", [("english", nosum_english), ("english-card", nosum_english_card), ("german", nosum_german),
               ("italian", nosum_italian), ("spanish", nosum_spanish), ("polish", nosum_polish),
               ("russian", nosum_russian), ("portuguese", nosum_portuguese)]),
]

EVERY = [("bills-%s-%s" % (cls, lang), make) for cls, variants in CLASSES for lang, make in variants]

# Layouts the converter does not read yet; "--pending folder" writes them.
NOT_READ = set()
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    main(STATEMENTS, pending=PENDING)
