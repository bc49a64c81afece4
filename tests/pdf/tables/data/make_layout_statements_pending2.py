#!/usr/bin/python3
"""Makes statements of the classes of layouts around balance titles and total lines, several
variants each, in the program's languages:

  baltitle    the running balance under a title of the kind of balance ("Saldo contabile",
              "Saldo disponibile", "Saldo contabilístico", "Saldo księgowe", "Остаток",
              "Залишок"), the closing line printed with the same words
  totalalone  an undated line of a total word alone under the rows ("Summe", "Totale",
              "Razem", "Итого", "Totals"): left out where the balances add up without it (a
              table's total), read as a row where they add up only with it
  wholetitle  whole amounts ("100", "1 200", "2.450,-") among decimal ones in a money column
              under a title the title table does not hold whole ("Betrag in EUR", "Importo
              (EUR)", "Kwota PLN", "Montant en euros")

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_pending2.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_pending2.py --pending folder [NAME ...]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_fixtures import cells, document, heading, main, running  # noqa: E402
from make_layout_statements_unseen2 import date_of, money_of  # noqa: E402
from make_layout_statements_unseen8 import row, table  # noqa: E402
from make_layout_statements_values import dashed_whole, dmy_slashed, plain_whole, whole_table  # noqa: E402
from make_statements import de_money, fr_money  # noqa: E402

# --- baltitle: the running balance under a title naming its kind ------------------------------

ROWS = {
    "it": [row("2025-05-03", "Pagamento POS Bar Centrale", -4.50), row("2025-05-12", "Stipendio Esempio Srl", 1700.00),
           row("2025-05-14", "Prelievo Bancomat", -150.00), row("2025-05-26", "Addebito Gas Esempio", -48.30)],
    "pt": [row("2025-07-01", "Compra Continente", -46.30), row("2025-07-03", "Vencimento Exemplo Lda", 1450.00),
           row("2025-07-10", "Pagamento EDP", -58.20), row("2025-07-25", "Farmácia Central", -9.75)],
    "pl": [row("2025-04-01", "Sklep Spożywczy Lipa", -64.90), row("2025-04-04", "Wynagrodzenie Północ", 5800.00),
           row("2025-04-09", "Apteka Centrum", -18.40), row("2025-04-25", "Księgarnia Pod Dębem", -42.00)],
    "ru": [row("2025-05-03", "Покупка Магазин Пример", -250.40), row("2025-05-15", "Зарплата Пример", 5200.00),
           row("2025-05-18", "Снятие наличных", -1000.00), row("2025-05-23", "Оплата связи", -19.50)],
    "uk": [row("2025-08-01", "Супермаркет Сільпо", -820.40), row("2025-08-05", "Заробітна плата", 28000.00),
           row("2025-08-11", "Аптека Подорожник", -315.00), row("2025-08-27", "Книгарня Приклад", -460.00)],
}

HEADS = {
    "it": ("BANCA ESEMPIO", ["Estratto conto", "Periodo dal 01/05/2025 al 31/05/2025"], "d/m/y",
           [("d", "Data", 60), ("t", "Descrizione", 130), ("a", "Importo", 460)]),
    "pt": ("BANCO EXEMPLO", ["Extrato de conta à ordem", "Período de 01/07/2025 a 31/07/2025"], "d-m-y",
           [("d", "Data", 60), ("t", "Descritivo", 130), ("a", "Montante", 460)]),
    "pl": ("BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.04.2025 - 30.04.2025"], "d.m.y",
           [("d", "Data", 60), ("t", "Opis operacji", 130), ("a", "Kwota", 460)]),
    "ru": ("ПРИМЕР БАНК", ["Выписка по счёту", "Период с 01.05.2025 по 31.05.2025"], "d.m.y",
           [("d", "Дата", 60), ("t", "Описание", 130), ("a", "Сумма", 460)]),
    "uk": ("БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.08.2025 по 31.08.2025"], "d.m.y",
           [("d", "Дата", 60), ("t", "Опис", 130), ("a", "Сума", 460)]),
}


def baltitle(lang, title, opening_words, opening, closing_words):
    bank, lines, shape, cols = HEADS[lang]

    def make(path):
        return table(path, bank, lines + ["%s %s" % (opening_words, money_of(lang)(opening))],
                     cols + [("b", title, 555)], ROWS[lang], opening, money_of(lang), date_of(shape), closing_words)
    return make


BALTITLE = [
    ("baltitle-italian-contabile", baltitle("it", "Saldo contabile", "Saldo iniziale", 1000.00, "Saldo finale")),
    ("baltitle-italian-disponibile", baltitle("it", "Saldo disponibile", "Saldo iniziale", 820.00, "Saldo finale")),
    ("baltitle-portuguese-contabilistico", baltitle("pt", "Saldo contabilístico", "Saldo inicial", 700.00,
                                                    "Saldo final")),
    ("baltitle-polish-ksiegowe", baltitle("pl", "Saldo księgowe", "Saldo początkowe", 2100.00, "Saldo końcowe")),
    ("baltitle-russian-ostatok", baltitle("ru", "Остаток", "Входящий остаток", 1000.00, "Исходящий остаток")),
    ("baltitle-ukrainian-zalyshok", baltitle("uk", "Залишок", "Вхідний залишок", 3200.00, "Вихідний залишок")),
]

# --- totalalone: a line of a total word alone under the rows ----------------------------------


OPENING = {"de": "Alter Kontostand", "it": "Saldo iniziale", "pl": "Saldo początkowe", "ru": "Входящий остаток",
           "en": "Opening balance", "fr": "Solde précédent", "uk": "Вхідний залишок"}


def total_alone(lang, bank, lines, titles, shape, data, opening, word, total, closing_words, counted):
    """Rows with their running balances, then an undated line of the total word alone and its
    amount, then the closing balance. counted: the closing balance takes the line's amount
    (a booking the balances need, dated as the row above); otherwise it is the rows' total."""
    cols = [(72, "l"), (170, "l"), (470, "r"), (555, "r")]
    fmt, date = money_of(lang), date_of(shape)

    def make(path):
        bals = running(opening, data)
        closing = round(bals[-1] + total, 2) if counted else bals[-1]

        def draw(p):
            heading(p, bank, lines + ["%s %s" % (OPENING[lang], fmt(opening))])
            p.line(cells(cols, titles), bold=True)
            for (iso, text, amount), b in zip(data, bals):
                p.line(cells(cols, [date(iso), text, fmt(amount), fmt(b)]))
            p.line(cells(cols, [None, word, fmt(total), None]))
            p.skip()
            p.lines(["%s %s" % (closing_words, fmt(closing))])
        document(path, draw)
        rows = [(iso, amount, text) for iso, text, amount in data] + ([(data[-1][0], total, word)] if counted else [])
        return rows, "CHECKING", closing
    return make


DE = ("BEISPIELBANK SUMMEN", ["Kontoauszug", "Zeitraum 01.10.2025 - 31.10.2025"], ["Datum", "Buchungstext", "Betrag",
                                                                                   "Saldo"], "d.m.y",
      [("2025-10-03", "Kartenzahlung Baeckerei", -12.50), ("2025-10-07", "Gehalt Beispiel GmbH", 2600.00)])
IT = ("BANCA ESEMPIO TOTALI", ["Estratto conto", "Periodo dal 01/11/2025 al 30/11/2025"],
      ["Data", "Descrizione", "Importo", "Saldo"], "d/m/y",
      [("2025-11-04", "Pagamento POS Bar", -4.50), ("2025-11-12", "Stipendio Esempio", 1700.00),
       ("2025-11-20", "Addebito Gas", -48.30)])
PL = ("BANK PRZYKŁADOWY SUMY", ["Wyciąg z rachunku", "Okres 01.09.2025 - 30.09.2025"], ["Data", "Opis", "Kwota", "Saldo"],
      "d.m.y", [("2025-09-02", "Sklep Spożywczy Lipa", -64.90), ("2025-09-05", "Wynagrodzenie Północ", 5800.00)])
RU = ("ПРИМЕР БАНК ИТОГИ", ["Выписка по счёту", "Период с 01.06.2025 по 30.06.2025"],
      ["Дата", "Описание", "Сумма", "Остаток"], "d.m.y",
      [("2025-06-03", "Покупка Магазин Пример", -250.40), ("2025-06-15", "Зарплата Пример", 5200.00)])
EN = ("EXAMPLE TOTALS BANK", ["Checking account statement", "Statement period 12/01/2025 - 12/31/2025"],
      ["Date", "Description", "Amount", "Balance"], "m/d/y",
      [("2025-12-02", "GROCERY MARKET", -54.20), ("2025-12-08", "PAYROLL ACME INC", 1850.00)])


def alone(lang, layout, opening, word, total, closing_words, counted):
    bank, lines, titles, shape, data = layout
    return total_alone(lang, bank, lines, titles, shape, data, opening, word, total, closing_words, counted)


TOTALALONE = [
    # The amount the closing balance needs: a booking (the German one is in
    # make_layout_statements_values.py).
    ("totalalone-needed-italian", alone("it", IT, 500.00, "Totale", -35.00, "Saldo finale", True)),
    ("totalalone-needed-polish", alone("pl", PL, 2100.00, "Razem", 12.40, "Saldo końcowe", True)),
    ("totalalone-needed-russian", alone("ru", RU, 1000.00, "Итого", -75.00, "Исходящий остаток", True)),
    # The rows' total, which the closing balance holds already: no booking.
    ("totalalone-sum-german", alone("de", DE, 1000.00, "Summe", 2587.50, "Neuer Kontostand", False)),
    ("totalalone-sum-italian", alone("it", IT, 500.00, "Totale", 1647.20, "Saldo finale", False)),
    ("totalalone-sum-english", alone("en", EN, 300.00, "Totals", 1795.80, "Closing balance", False)),
    # An amount that sums no rows, which the closing balance holds already: no booking.
    ("totalalone-other-polish", alone("pl", PL, 2100.00, "Razem", 5864.90, "Saldo końcowe", False)),
    ("totalalone-other-russian", alone("ru", RU, 1000.00, "Итого", 250.40, "Исходящий остаток", False)),
]

# --- wholetitle: whole amounts under a money title the table lacks ----------------------------

WHOLETITLE = [
    ("wholetitle-german-betrag-in-eur", whole_table(
        "BEISPIELBANK RUNDE BETRAEGE", ["Kontoauszug", "Zeitraum 01.03.2025 - 31.03.2025", "Alter Kontostand 1.000,00"],
        ["Datum", "Erläuterung", "Betrag in EUR", "Saldo in EUR"],
        [("2025-03-03", "Kartenzahlung Baeckerei", -12.50), ("2025-03-07", "Gehalt Beispiel GmbH", 2600.00),
         ("2025-03-11", "Bargeld Automat", -100.0), ("2025-03-24", "Gutschrift Erstattung", 12.05)],
        de_money, plain_whole("."), "Neuer Kontostand")),
    ("wholetitle-german-dashed", whole_table(
        "BEISPIELSPARKASSE RUNDE SUMMEN", ["Kontoauszug", "Zeitraum 01.04.2025 - 30.04.2025",
                                           "Alter Kontostand 1.000,00"],
        ["Datum", "Erläuterung", "Betrag in EUR", "Saldo"],
        [("2025-04-02", "Kartenzahlung Tankstelle", -61.40), ("2025-04-08", "Dauerauftrag Miete", -2450.0),
         ("2025-04-09", "Gehalt Beispiel GmbH", 2450.00), ("2025-04-28", "Lastschrift Versicherung", -12.10)],
        de_money, dashed_whole(".", ","), "Neuer Kontostand")),
    ("wholetitle-italian-importo-eur", whole_table(
        "BANCA ESEMPIO", ["Estratto conto", "Periodo dal 01/05/2025 al 31/05/2025", "Saldo iniziale 1.000,00"],
        ["Data", "Descrizione", "Importo (EUR)", "Saldo (EUR)"],
        [("2025-05-03", "Pagamento POS Bar", -4.50), ("2025-05-12", "Stipendio Esempio", 1700.00),
         ("2025-05-14", "Prelievo Bancomat", -150.0), ("2025-05-26", "Addebito Gas", -48.30)],
        de_money, plain_whole("."), "Saldo finale", shown=dmy_slashed)),
    ("wholetitle-polish-kwota-pln", whole_table(
        "BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025", "Saldo początkowe 1 000,00"],
        ["Data", "Opis", "Kwota PLN", "Saldo PLN"],
        [("2025-05-05", "Zakup Sklep Przykład", -18.20), ("2025-05-10", "Wynagrodzenie Przykład", 4200.00),
         ("2025-05-12", "Wypłata z bankomatu", -1200.0), ("2025-05-20", "Opłata za telefon", -49.99)],
        fr_money, plain_whole(" "), "Saldo końcowe")),
    ("wholetitle-french-montant-euros", whole_table(
        "BANQUE EXEMPLE", ["Relevé de compte", "Du 01/05/2025 au 31/05/2025", "Ancien solde 1 000,00"],
        ["Date", "Libellé", "Montant en euros", "Solde en euros"],
        [("2025-05-02", "Carte Boulangerie", -8.40), ("2025-05-06", "Virement Salaire", 2100.00),
         ("2025-05-12", "Retrait DAB", -60.0), ("2025-05-27", "Remboursement Mutuelle", 12.30)],
        fr_money, plain_whole(" "), "Nouveau solde", shown=dmy_slashed)),
]

EVERY = BALTITLE + TOTALALONE + WHOLETITLE

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them.
NOT_READ = set()
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    main(STATEMENTS, pending=PENDING)
