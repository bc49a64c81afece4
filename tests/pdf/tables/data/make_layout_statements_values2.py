#!/usr/bin/python3
"""Makes statements whose money columns are known by what they hold rather than by their
titles: a column of right-aligned amounts under one edge, decimal amounts among them and an
amount on every row, under a title the title table lacks in one of the program's languages
("Montant en euros", "Сумма, руб.", "Valor (R$)", "Importe en euros", "Kwota w złotych",
"Importo in euro", "Сума, грн", "Betrag in Euro", "Amount in dollars"), under a word no table
knows, or under no title at all. Whole amounts ("100", "1 200", "2.450,-") stand among the
decimal ones, some statements print a running balance (under a title of the same kind) and
some do not, and some hold a column of reference numbers beside the text, printed from the
left: text, not amounts. A few statements keep known titles beside the same values, so the
rule keeps what the titles read already.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_values2.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_values2.py --pending folder [NAME ...]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from layout_fixtures import ch_money, cells, document, heading, main, running  # noqa: E402
from make_layout_statements_values import dashed_whole, dmy_dotted, dmy_slashed, mdy_slashed, plain_whole  # noqa: E402
import make_statements as ms  # noqa: E402
from make_statements import de_money, fr_money, money  # noqa: E402


def printed(fmt, whole):
    """Whole amounts printed without decimals, the others with them."""
    return lambda v: whole(v) if v == int(v) else fmt(v)


def statement(bank, lines, titles, rows, fmt, whole, closing, shown=dmy_dotted, opening=1000.0, balance=True,
              refs=None):
    """Date | text (| reference) | amount (| balance). titles: one per column, None for a
    column printed without a title; rows (iso, text, amount); refs a reference number per
    row, printed from the left in a column of its own after the text."""
    money_of = printed(fmt, whole)
    xs = [(72, "l"), (170, "l")] + ([(330, "l")] if refs else []) + ([(470, "r"), (555, "r")] if balance
                                                                      else [(520, "r")])

    def make(path):
        bals = running(opening, rows)

        def draw(p):
            heading(p, bank, lines + (["%s %s" % (OPENING[closing], fmt(opening))] if balance else []))
            p.line(cells(xs, titles), bold=True)
            for n, ((iso, text, amount), b) in enumerate(zip(rows, bals)):
                p.line(cells(xs, [shown(iso), text] + ([refs[n]] if refs else []) + [money_of(amount)] +
                             ([money_of(b)] if balance else [])))
            p.skip()
            p.lines(["%s %s" % (closing, fmt(bals[-1] if balance else round(sum(r[2] for r in rows), 2)))])
        document(path, draw)
        # A reference column joins the memo; the payee's name keeps the text alone.
        expected = [(iso, amount, text + (" " + refs[n] if refs else "")) for n, (iso, text, amount) in
                    enumerate(rows)]
        for n, (_, text, _) in enumerate(rows if refs else []):
            name = ms.latin(text) if any(ord(ch) > 127 for ch in text) else text
            ms.NAMES[text + " " + refs[n]] = name[:32].rstrip()
        return expected, "CHECKING", bals[-1] if balance else round(sum(r[2] for r in rows), 2)
    return make


# The opening balance line each closing line goes with.
OPENING = {"Nouveau solde": "Ancien solde", "Исходящий остаток": "Входящий остаток", "Saldo final": "Saldo anterior",
           "Saldo finale": "Saldo iniziale", "Saldo końcowe": "Saldo początkowe", "Вихідний залишок": "Вхідний залишок",
           "Neuer Kontostand": "Alter Kontostand", "Closing balance": "Opening balance"}

FR = [("2025-05-02", "Carte Boulangerie", -8.40), ("2025-05-06", "Virement Salaire", 2100.00),
      ("2025-05-12", "Retrait DAB", -60.0), ("2025-05-20", "Loyer Mai", -1200.0),
      ("2025-05-27", "Remboursement Mutuelle", 12.30)]
RU = [("2025-05-03", "Покупка Магазин Пример", -250.40), ("2025-05-15", "Зарплата Пример", 5200.00),
      ("2025-05-18", "Снятие наличных", -1000.0), ("2025-05-23", "Оплата связи", -19.50)]
PT = [("2025-07-01", "Compra Continente", -46.30), ("2025-07-03", "Vencimento Exemplo Lda", 1450.00),
      ("2025-07-10", "Levantamento Multibanco", -100.0), ("2025-07-25", "Farmácia Central", -9.75)]
ES = [("2025-07-02", "Compra Farmacia", -9.90), ("2025-07-07", "Nomina Ejemplo SA", 1800.0),
      ("2025-07-11", "Retirada Cajero", -50.0), ("2025-07-21", "Recibo Luz", -61.20)]
PL = [("2025-05-05", "Zakup Sklep Przykład", -18.20), ("2025-05-10", "Wynagrodzenie Przykład", 4200.00),
      ("2025-05-12", "Wypłata z bankomatu", -1200.0), ("2025-05-20", "Opłata za telefon", -49.99)]
IT = [("2025-05-03", "Pagamento POS Bar", -4.50), ("2025-05-12", "Stipendio Esempio", 1700.00),
      ("2025-05-14", "Prelievo Bancomat", -150.0), ("2025-05-26", "Addebito Gas", -48.30)]
UK = [("2025-08-01", "Супермаркет Сільпо", -820.40), ("2025-08-05", "Заробітна плата", 28000.00),
      ("2025-08-11", "Аптека Подорожник", -315.0), ("2025-08-27", "Книгарня Приклад", -460.00)]
DE = [("2025-04-02", "Kartenzahlung Tankstelle", -61.40), ("2025-04-08", "Dauerauftrag Miete", -2450.0),
      ("2025-04-09", "Gehalt Beispiel GmbH", 2450.00), ("2025-04-28", "Lastschrift Versicherung", -12.10)]
EN = [("2025-07-02", "GROCERY MARKET", -54.20), ("2025-07-07", "PAYROLL ACME INC", 1850.00),
      ("2025-07-10", "TRANSFER TO SAVINGS", -250.0), ("2025-07-28", "CITY WATER BILL", -45.10)]

FR_HEAD = ("BANQUE EXEMPLE", ["Relevé de compte", "Du 01/05/2025 au 31/05/2025"])
RU_HEAD = ("ПРИМЕР БАНК", ["Выписка по счёту", "Период с 01.05.2025 по 31.05.2025"])
PT_HEAD = ("BANCO EXEMPLO", ["Extrato de conta à ordem", "Período de 01/07/2025 a 31/07/2025"])
ES_HEAD = ("BANCO EJEMPLO", ["Extracto de cuenta", "Periodo 01/07/2025 - 31/07/2025"])
PL_HEAD = ("BANK PRZYKŁADOWY", ["Wyciąg z rachunku", "Okres 01.05.2025 - 31.05.2025"])
IT_HEAD = ("BANCA ESEMPIO", ["Estratto conto", "Periodo dal 01/05/2025 al 31/05/2025"])
UK_HEAD = ("БАНК ПРИКЛАД", ["Виписка за рахунком", "Період з 01.08.2025 по 31.08.2025"])
DE_HEAD = ("BEISPIELSPARKASSE", ["Kontoauszug", "Zeitraum 01.04.2025 - 30.04.2025"])
EN_HEAD = ("EXAMPLE HARBOUR BANK", ["Checking Account Statement", "Statement period 07/01/2025 to 07/31/2025"])


def of(head, titles, rows, fmt, whole, closing, **kw):
    return statement(head[0], head[1], titles, rows, fmt, whole, closing, **kw)


SPACED, DOTTED, COMMAS = plain_whole(" "), plain_whole("."), plain_whole(",")

# --- Money titles the table lacks, with the running balance under one of the same kind -------

UNKNOWN = [
    ("values-unknown-title-french-euros", of(FR_HEAD, ["Date", "Libellé", "Montant en euros", "Solde en euros"],
                                             FR, fr_money, SPACED, "Nouveau solde", shown=dmy_slashed)),
    ("values-unknown-title-russian-rub", of(RU_HEAD, ["Дата", "Описание", "Сумма, руб.", "Остаток, руб."], RU,
                                            fr_money, SPACED, "Исходящий остаток")),
    ("values-unknown-title-portuguese-real", of(PT_HEAD, ["Data", "Descritivo", "Valor (R$)", "Saldo (R$)"], PT,
                                                de_money, DOTTED, "Saldo final", shown=dmy_slashed)),
    ("values-unknown-title-spanish-euros", of(ES_HEAD, ["Fecha", "Concepto", "Importe en euros", "Saldo en euros"],
                                              ES, de_money, DOTTED, "Saldo final", shown=dmy_slashed)),
    ("values-unknown-title-polish-zloty", of(PL_HEAD, ["Data", "Opis", "Kwota w złotych", "Saldo w złotych"], PL,
                                             fr_money, SPACED, "Saldo końcowe")),
    ("values-unknown-title-italian-euro", of(IT_HEAD, ["Data", "Descrizione", "Importo in euro", "Saldo in euro"],
                                             IT, de_money, DOTTED, "Saldo finale", shown=dmy_slashed)),
    ("values-unknown-title-ukrainian-hryvnia", of(UK_HEAD, ["Дата", "Опис", "Сума, грн", "Залишок, грн"], UK,
                                                  fr_money, SPACED, "Вихідний залишок")),
    ("values-unknown-title-german-euro", of(DE_HEAD, ["Datum", "Buchungstext", "Betrag in Euro", "Saldo in Euro"],
                                            DE, de_money, dashed_whole(".", ","), "Neuer Kontostand")),
    ("values-unknown-title-english-dollars", of(EN_HEAD, ["Date", "Description", "Amount in dollars",
                                                          "Balance in dollars"],
                                                EN, money, COMMAS, "Closing balance", shown=mdy_slashed)),
]

# --- The amount's title unknown, the balance's known; no amount title; no balance -------------

BESIDE = [
    ("values-unknown-amount-known-balance-french", of(FR_HEAD, ["Date", "Libellé", "Montant en euros", "Solde"],
                                                      FR, fr_money, SPACED, "Nouveau solde", shown=dmy_slashed)),
    ("values-unknown-amount-known-balance-russian", of(RU_HEAD, ["Дата", "Описание", "Сумма, руб.", "Остаток"],
                                                       RU, fr_money, SPACED, "Исходящий остаток")),
    ("values-untitled-amount-polish", of(PL_HEAD, ["Data", "Opis", None, "Saldo"], PL, fr_money, SPACED,
                                         "Saldo końcowe")),
    ("values-untitled-amount-english", of(EN_HEAD, ["Date", "Description", None, "Balance"], EN, money, COMMAS,
                                          "Closing balance", shown=mdy_slashed)),
    ("values-unknown-title-no-balance-french", of(FR_HEAD, ["Date", "Libellé", "Montant en euros"], FR, fr_money,
                                                  SPACED, "Nouveau solde", shown=dmy_slashed, balance=False,
                                                  opening=0.0)),
    ("values-unknown-title-no-balance-portuguese", of(PT_HEAD, ["Data", "Descritivo", "Valor (R$)"], PT, de_money,
                                                      DOTTED, "Saldo final", shown=dmy_slashed, balance=False,
                                                      opening=0.0)),
]

# --- A column of reference numbers beside the text: text, not money ---------------------------

REFS4 = ["004711", "104233", "0412", "77120"]
REFS5 = ["004711", "104233", "0412", "77120", "31"]

REFERENCE = [
    ("values-reference-unknown-amount-french", of(FR_HEAD, ["Date", "Libellé", "Référence", "Montant en euros",
                                                            "Solde en euros"],
                                                  FR, fr_money, SPACED, "Nouveau solde", shown=dmy_slashed,
                                                  refs=REFS5)),
    ("values-reference-unknown-amount-german", of(DE_HEAD, ["Datum", "Buchungstext", "Beleg", "Betrag in Euro",
                                                            "Saldo"],
                                                  DE, de_money, DOTTED, "Neuer Kontostand", refs=REFS4)),
    ("values-reference-unknown-amount-russian", of(RU_HEAD, ["Дата", "Описание", "Документ", "Сумма, руб.",
                                                             "Остаток, руб."],
                                                   RU, fr_money, SPACED, "Исходящий остаток", refs=REFS4)),
]

# --- Known titles over the same values: kept as read -------------------------------------------

KNOWN = [
    ("values-known-title-french", of(FR_HEAD, ["Date", "Libellé", "Montant", "Solde"], FR, fr_money, SPACED,
                                     "Nouveau solde", shown=dmy_slashed)),
    ("values-known-title-spanish", of(ES_HEAD, ["Fecha", "Concepto", "Importe", "Saldo"], ES, de_money, DOTTED,
                                      "Saldo final", shown=dmy_slashed)),
    ("values-known-title-swiss-no-balance", statement(
        "BEISPIEL KANTONALBANK", ["Kontoauszug Privatkonto CHF", "Periode 01.06.2025 bis 30.06.2025"],
        ["Datum", "Text", "Betrag"],
        [("2025-06-02", "Migros Einkauf", -12.50), ("2025-06-05", "Lohn Beispiel AG", 5400.00),
         ("2025-06-09", "Bargeldbezug Bancomat", -200.0), ("2025-06-25", "Rueckerstattung Apotheke", 11.10)],
        ch_money, dashed_whole("'", "."), "Neuer Saldo", balance=False, opening=0.0)),
]

EVERY = UNKNOWN + BESIDE + REFERENCE + KNOWN

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them. Under "Référence" beside the money the French reference numbers of five and six
# digits are taken for the amounts of their rows. "Amount in dollars" and "Balance in
# dollars" break into the amount, "dollarsBalance" and "in" read as money in, the balances
# taken for the amounts. A column of amounts under no title joins the description. "Valor
# (R$)" without a balance reads "1.450,00" as 1.45.
NOT_READ = {"values-reference-unknown-amount-french", "values-unknown-title-english-dollars",
            "values-untitled-amount-english", "values-untitled-amount-polish",
            "values-unknown-title-no-balance-portuguese"}
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    main(STATEMENTS, pending=PENDING)
