#!/usr/bin/python3
"""Makes statements of seven classes of layouts no other script prints, several variants each:

  bilingual   column titles in two languages, on one line ("Withdrawals / Retraits",
              "Datum / Date") or one language over the other on two lines
  monthhead   rows dated by the day only ("03", "03."), under a heading of their month and year
              ("March 2025", "März 2025", "Март 2025") that starts each month
  footnote    a footnote mark after some amounts ("12.50*", "12,50 ¹", "12,50 (1)") or after a
              description, explained by a footnote under the table
  daysum      several rows a day and, after each day's last row, a line of the day's total
              ("Daily total", "Tagessumme", "Total du jour") that is no transaction
  parens      money out in parentheses in the one amount column ("(1.234,56)", "(1 234,56)")
              in the continental locales, and a balance printed so when overdrawn
  landscape   a landscape page whose table spreads over its width: a booking and a value date,
              the text, money out and in (or one amount) and the balance
  leaders     descriptions followed by a row of dots up to the money ("CORNER CAFE .......")

Each class holds variants in the program's languages (and Dutch, in a Belgian statement). The
variants are split in two halves by a fixed rule, set before the converter read any of them:
inside a class the first, third, fifth ... variant is the "work" half, whose failures were
mended, the others the "held" half, whose reading is only measured.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_unseen11.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_unseen11.py --pending folder [NAME ...]
    /usr/bin/python3 make_layout_statements_unseen11.py --list work|held
The .expected files have the format of make_layout_statements.py.
"""
import calendar
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import SANS, SIZE, Page, fonts, main, running  # noqa: E402
from make_layout_statements_unseen2 import LOCALE, date_of, money_of  # noqa: E402
from make_layout_statements_unseen9 import LANGS, rows_of  # noqa: E402

from reportlab.lib.pagesizes import landscape, letter  # noqa: E402
from reportlab.pdfbase.pdfmetrics import stringWidth  # noqa: E402
from reportlab.pdfgen import canvas  # noqa: E402

# Swiss amounts: 1'234.56.
LOCALE.setdefault("ch", ("'", "."))

# The statements' wordings by language, on top of the shared ones: "spec" entries name a bank,
# the statement, the period line ("%s" the first and last day), the opening and closing lines,
# the date shape, the amounts' locale and the column titles by role.
SPECS = {k: dict(v) for k, v in LANGS.items()}

SPECS["ca-en"] = dict(
    SPECS["en"], bank="BANQUE EXEMPLE DU CANADA", name="Chequing account statement / Relevé de compte-chèques",
    period="Statement period / Période du relevé %s - %s", opening="Opening balance / Solde d'ouverture",
    closing="Closing balance / Solde de clôture", date="d/m/y", money="en-ca",
    titles=dict(d="Date / Date", t="Description / Description", o="Withdrawals / Retraits",
                i="Deposits / Dépôts", b="Balance / Solde"))
SPECS["ca-fr"] = dict(
    SPECS["fr"], bank="CAISSE EXEMPLE", name="Relevé de compte-chèques / Chequing account statement",
    period="Période / Period %s - %s", opening="Solde d'ouverture / Opening balance",
    closing="Solde de clôture / Closing balance", date="d/m/y", money="fr",
    titles=dict(d=("Date", "Date"), t=("Description", "Description"), o=("Retraits", "Withdrawals"),
                i=("Dépôts", "Deposits"), b=("Solde", "Balance")))
SPECS["be"] = dict(
    SPECS["fr"], bank="BANQUE EXEMPLE / VOORBEELDBANK", name="Extrait de compte / Rekeninguittreksel",
    period="Période / Periode %s - %s", opening="Ancien solde / Vorig saldo", closing="Nouveau solde / Nieuw saldo",
    date="d-m-y", money="de",
    titles=dict(d="Date / Datum", t="Libellé / Omschrijving", a="Montant / Bedrag", b="Solde / Saldo"))
SPECS["ch"] = dict(
    SPECS["de"], bank="BEISPIELBANK SCHWEIZ", name="Kontoauszug / Extrait de compte",
    period="Periode / Période %s - %s", opening="Anfangssaldo / Solde initial",
    closing="Schlusssaldo / Solde final", date="d.m.y", money="ch",
    titles=dict(d=("Datum", "Date"), t=("Text", "Texte"), o=("Belastung", "Débit"), i=("Gutschrift", "Crédit"),
                b=("Saldo", "Solde")))
SPECS["uk-en"] = dict(
    SPECS["uk"], name="Виписка за рахунком / Account statement", period="Період / Period %s - %s",
    opening="Вхідний залишок / Opening balance", closing="Вихідний залишок / Closing balance",
    titles=dict(d="Дата / Date", t="Деталі операції / Description", a="Сума / Amount", b="Залишок / Balance"))
SPECS["pl-en"] = dict(
    SPECS["pl"], name="Wyciąg z rachunku / Account statement", period="Okres / Period %s - %s",
    opening="Saldo początkowe / Opening balance", closing="Saldo końcowe / Closing balance",
    titles=dict(d=("Data", "Date"), t=("Opis operacji", "Description"), a=("Kwota", "Amount"),
                b=("Saldo", "Balance")))

# The value date's title, for the landscape tables that print it beside the booking date.
for lang, title in (("en", "Value date"), ("de", "Valuta"), ("fr", "Date de valeur"), ("es", "Fecha valor"),
                    ("it", "Data valuta"), ("pl", "Data waluty")):
    SPECS[lang]["titles"] = dict(SPECS[lang]["titles"], v=title)

# Month headings: the month's name as a heading over its rows prints it.
MONTH_HEADS = {
    "en": "January February March April May June July August September October November December",
    "fr": "Janvier Février Mars Avril Mai Juin Juillet Août Septembre Octobre Novembre Décembre",
    "de": "Januar Februar März April Mai Juni Juli August September Oktober November Dezember",
    "es": "Enero Febrero Marzo Abril Mayo Junio Julio Agosto Septiembre Octubre Noviembre Diciembre",
    "it": "Gennaio Febbraio Marzo Aprile Maggio Giugno Luglio Agosto Settembre Ottobre Novembre Dicembre",
    "ru": "Январь Февраль Март Апрель Май Июнь Июль Август Сентябрь Октябрь Ноябрь Декабрь",
    "pl": "Styczeń Luty Marzec Kwiecień Maj Czerwiec Lipiec Sierpień Wrzesień Październik Listopad Grudzień",
}


def month_head(lang, shape="{M} {y}"):
    names = MONTH_HEADS[lang].split()
    return lambda iso: shape.format(M=names[int(iso[5:7]) - 1], y=iso[:4])


def month_end(iso):
    y, m = int(iso[:4]), int(iso[5:7])
    return "%04d-%02d-%02d" % (y, m, calendar.monthrange(y, m)[1])


def day_after(iso, n=1):
    return (datetime.date.fromisoformat(iso) + datetime.timedelta(days=n)).isoformat()


# The columns' alignment by role: "d" the date, "v" the value date (a day after it), "t" the
# text, "a" the signed amount, "o" and "i" money out and in, "b" the running balance.
ALIGN = {"d": "l", "v": "l", "t": "l", "a": "r", "o": "r", "i": "r", "b": "r"}


def table(path, lang, roles, xs, data, opening, date=None, sign="lead", heads=None, group=None, marks=None,
          footnotes=(), daysum=None, daysum_at="t", wide=False, leaders=None, balance_sign=None):
    """A statement of one table: roles and xs the columns left to right (the x where a column's
    values start, or end where they are right-aligned); a title of two parts stands on two
    lines. date prints a row's date; sign the amounts' sign shape (see money_of). group(iso)
    gives the heading a row starts under when it changes. marks maps a row's index to the
    footnote mark after its amount ("a" or "o"/"i") or, as ("t", mark), after its text;
    footnotes are lines under the table. daysum(iso) labels the line of a day's total printed
    after its last row, in the column daysum_at. wide prints on a landscape page. leaders the
    dot shape filling the text column up to the next column."""
    spec = SPECS[lang]
    fmt = money_of(spec["money"], sign)
    bfmt = money_of(spec["money"], balance_sign or sign)
    unsigned = money_of(spec["money"], "none")
    plain = date_of(spec["date"])
    date = date or plain
    heads = heads or spec["titles"]
    bals = running(opening, [(None, None, r[2]) for r in data])
    first, last = min(r[0] for r in data), max(r[0] for r in data)
    period_start, period_end = first[:8] + "01", month_end(last)
    marks = marks or {}
    text_end = xs[roles.index("t") + 1] - (70 if ALIGN[roles[roles.index("t") + 1]] == "r" else 10)

    def lead(text):
        if not leaders:
            return text
        while stringWidth(text + leaders, SANS, SIZE) < text_end - xs[roles.index("t")]:
            text += leaders
        return text

    def draw(p):
        p.line([(60, "l", spec["bank"])], bold=True, pitch=18)
        p.line([(60, "l", spec["name"])])
        p.line([(60, "l", spec["period"] % (plain(period_start), plain(period_end)))])
        p.line([(60, "l", spec["opening"] + " " + bfmt(opening))])
        p.skip()
        if any(isinstance(heads[r], tuple) for r in roles):
            p.line([(x, ALIGN[r], heads[r][0] if isinstance(heads[r], tuple) else None)
                    for r, x in zip(roles, xs)], bold=True, pitch=11)
            p.line([(x, ALIGN[r], heads[r][1] if isinstance(heads[r], tuple) else heads[r])
                    for r, x in zip(roles, xs)], bold=True)
        else:
            p.line([(x, ALIGN[r], heads[r]) for r, x in zip(roles, xs)], bold=True)
        shown = None
        for k, ((iso, text, a, _), b) in enumerate(zip(data, bals)):
            if group and group(iso) != shown:
                shown = group(iso)
                p.line([(60, "l", shown)], bold=True)
            mark = marks.get(k, "")
            money_mark, text_mark = ("", mark[1]) if isinstance(mark, tuple) else (mark, "")
            cell = {"d": date(iso), "v": date(day_after(iso)), "t": lead(text + text_mark),
                    "a": fmt(a) + money_mark, "o": unsigned(a) + money_mark if a < 0 else None,
                    "i": unsigned(a) + money_mark if a > 0 else None, "b": bfmt(b)}
            p.line([(x, ALIGN[r], cell[r]) for r, x in zip(roles, xs)])
            if daysum and (k + 1 == len(data) or data[k + 1][0] != iso):
                day = [r[2] for r in data if r[0] == iso]
                out, into = -sum(v for v in day if v < 0), sum(v for v in day if v > 0)
                total = {daysum_at: daysum(iso), "a": fmt(round(sum(day), 2)),
                         "o": unsigned(out) if out else None, "i": unsigned(into) if into else None}
                p.line([(x, ALIGN[r], total.get(r)) for r, x in zip(roles, xs)], bold=True)
        p.skip()
        p.line([(60, "l", spec["closing"] + " " + bfmt(bals[-1]))])
        if footnotes:
            p.skip()
            p.lines(footnotes, x=60)

    fonts()
    c = canvas.Canvas(path, pagesize=landscape(letter) if wide else letter, pageCompression=0)
    c.setAuthor("Tallyvane tests")
    c.setTitle(os.path.basename(path))
    p = Page(c)
    if wide:
        p.y = 560
    draw(p)
    c.showPage()
    c.save()
    return [(iso, a, text) for iso, text, a, _ in data], "CHECKING", bals[-1]


def variant(lang, month, days, seed, opening, roles, xs, texts=None, **kw):
    data = rows_of(lang if lang in LANGS else SPECS[lang]["base"], month, days, seed)
    return lambda path: table(path, lang, roles, xs, data, opening, **kw)


SPECS["ca-en"]["base"] = "en"
SPECS["ca-fr"]["base"] = "fr"
SPECS["be"]["base"] = "fr"
SPECS["ch"]["base"] = "de"
SPECS["uk-en"]["base"] = "uk"
SPECS["pl-en"]["base"] = "pl"

SPREAD = [2, 4, 7, 10, 13, 16, 19, 22, 25, 28]
# Two or three rows on some days, for the lines of a day's total.
CROWDED = [3, 3, 5, 8, 8, 8, 12, 15, 15, 21, 26, 26]
# Two months' days, for the month headings.
TWO_MONTHS = [4, 9, 15, 22, 28]


def two_months(lang, month, seed, opening, roles, xs, shape, head="{M} {y}"):
    nxt = "%02d" % (int(month) + 1)
    data = rows_of(lang, month, TWO_MONTHS, seed) + rows_of(lang, nxt, TWO_MONTHS[:4], seed + 1)
    return lambda path: table(path, lang, roles, xs, data, opening, date=date_of(shape),
                              group=month_head(lang, head))


# --- The footnotes each language prints under the table ---------------------------------------

FOOTNOTES = {
    "en": "* Foreign currency transaction: the amount includes a conversion fee of 2.5%.",
    "de": "¹ Umsatz in Fremdwährung, umgerechnet zum Tageskurs zuzüglich 1,5 % Entgelt.",
    "fr": "(1) Opération en devise étrangère, commission de change de 2,00 % incluse.",
    "es": "* Operación en divisa: el importe incluye una comisión de cambio del 3 %.",
    "it": "¹ Operazione in valuta estera, commissione di cambio 1,75 % inclusa.",
    "pt": "* Operação em moeda estrangeira com comissão de 2,5 % incluída.",
}


def footnote(lang, month, seed, opening, roles, xs, mark, rows=(0, 3, 6)):
    return variant(lang, month, SPREAD, seed, opening, roles, xs, marks={k: mark for k in rows},
                   footnotes=[FOOTNOTES[lang]])


# --- The lines of a day's total ---------------------------------------------------------------

DAY_TOTALS = {"en": "Daily total", "de": "Tagessumme", "fr": "Total du jour", "es": "Total del día",
              "it": "Totale giornaliero", "pl": "Suma dnia"}


def daysum(lang, month, seed, opening, roles, xs, dated=False):
    label = DAY_TOTALS[lang]
    plain = date_of(SPECS[lang]["date"])
    name = (lambda iso: label + " " + plain(iso)) if dated else (lambda iso: label)
    return variant(lang, month, CROWDED, seed, opening, roles, xs, daysum=name)


# Each class's variants in a fixed order; the first, third, fifth ... are the working half.
CLASSES = [
    ("bilingual", [
        ("canadian", variant("ca-en", "03", SPREAD, 81, 1840.00, "dtoib", [60, 130, 390, 470, 555])),
        ("canadianfrench", variant("ca-fr", "04", SPREAD, 82, 1320.00, "dtoib", [60, 130, 390, 470, 555])),
        ("belgian", variant("be", "05", SPREAD, 83, 1510.00, "dtab", [60, 130, 470, 555])),
        ("swiss", variant("ch", "06", SPREAD, 84, 2240.00, "dtoib", [60, 130, 390, 470, 555])),
        ("ukrainian", variant("uk-en", "07", SPREAD, 85, 6400.00, "dtab", [60, 130, 470, 555])),
        ("polish", variant("pl-en", "08", SPREAD, 86, 3300.00, "dtab", [60, 130, 470, 555])),
    ]),
    ("monthhead", [
        ("english", two_months("en", "03", 87, 1620.00, "dtab", [60, 130, 470, 555], "d")),
        ("french", two_months("fr", "04", 88, 1180.00, "dtoib", [60, 130, 400, 470, 555], "d")),
        ("german", two_months("de", "05", 89, 960.00, "dtab", [60, 130, 470, 555], "d.")),
        ("spanish", two_months("es", "06", 90, 1430.00, "dtab", [60, 130, 470, 555], "d", "{M} de {y}")),
        ("italian", two_months("it", "07", 91, 1710.00, "dtoib", [60, 130, 400, 470, 555], "d")),
        ("russian", two_months("ru", "08", 92, 7200.00, "dtab", [60, 130, 470, 555], "d")),
    ]),
    ("footnote", [
        ("english", footnote("en", "03", 93, 1390.00, "dtab", [60, 130, 470, 555], "*")),
        ("german", footnote("de", "04", 94, 1120.00, "dtab", [60, 130, 470, 555], " ¹")),
        ("french", footnote("fr", "05", 95, 1260.00, "dtoib", [60, 130, 400, 470, 555], " (1)")),
        ("spanish", footnote("es", "06", 96, 1540.00, "dtab", [60, 130, 470, 555], ("t", " *"))),
        ("italian", footnote("it", "07", 97, 1830.00, "dtoib", [60, 130, 400, 470, 555], "¹")),
        ("portuguese", footnote("pt", "08", 98, 1470.00, "dtab", [60, 130, 470, 555], " *")),
    ]),
    ("daysum", [
        ("english", daysum("en", "03", 99, 1910.00, "dtab", [60, 130, 470, 555])),
        ("german", daysum("de", "04", 100, 1250.00, "dtoib", [60, 130, 400, 470, 555])),
        ("french", daysum("fr", "05", 101, 1370.00, "dtab", [60, 130, 470, 555], dated=True)),
        ("spanish", daysum("es", "06", 102, 1660.00, "dtab", [60, 130, 470, 555])),
        ("italian", daysum("it", "07", 103, 1580.00, "dtoib", [60, 130, 400, 470, 555], dated=True)),
        ("polish", daysum("pl", "08", 104, 3600.00, "dtab", [60, 130, 470, 555])),
    ]),
    ("parens", [
        ("german", variant("de", "03", SPREAD, 105, 1180.00, "dtab", [60, 130, 470, 555], sign="paren")),
        ("french", variant("fr", "04", SPREAD, 106, 1340.00, "dtab", [60, 130, 470, 555], sign="paren")),
        ("spanish", variant("es", "05", SPREAD, 107, 40.00, "dtab", [60, 130, 470, 555], sign="paren")),
        ("italian", variant("it", "06", SPREAD, 108, 1490.00, "dtab", [60, 130, 470, 555], sign="paren")),
        ("portuguese", variant("pt", "07", SPREAD, 109, 1720.00, "dtab", [60, 130, 470, 555], sign="paren")),
        ("polish", variant("pl", "08", SPREAD, 110, 60.00, "dtab", [60, 130, 470, 555], sign="paren")),
    ]),
    ("landscape", [
        ("english", variant("en", "03", SPREAD, 111, 1550.00, "dvtoib", [60, 140, 240, 560, 650, 735], wide=True)),
        ("german", variant("de", "04", SPREAD, 112, 1030.00, "dvtab", [60, 140, 240, 620, 735], wide=True)),
        ("french", variant("fr", "05", SPREAD, 113, 1290.00, "dvtoib", [60, 140, 240, 560, 650, 735], wide=True)),
        ("spanish", variant("es", "06", SPREAD, 114, 1610.00, "dvtab", [60, 140, 240, 620, 735], wide=True)),
        ("italian", variant("it", "07", SPREAD, 115, 1440.00, "dvtoib", [60, 140, 240, 560, 650, 735], wide=True)),
        ("polish", variant("pl", "08", SPREAD, 116, 3450.00, "dvtab", [60, 140, 240, 620, 735], wide=True)),
    ]),
    ("leaders", [
        ("english", variant("en", "03", SPREAD, 117, 1730.00, "dtab", [60, 130, 470, 555], leaders=".")),
        ("german", variant("de", "04", SPREAD, 118, 1160.00, "dtoib", [60, 130, 400, 470, 555], leaders=" .")),
        ("french", variant("fr", "05", SPREAD, 119, 1310.00, "dtab", [60, 130, 470, 555], leaders=" .")),
        ("spanish", variant("es", "06", SPREAD, 120, 1520.00, "dtoib", [60, 130, 400, 470, 555], leaders=".")),
        ("italian", variant("it", "07", SPREAD, 121, 1640.00, "dtab", [60, 130, 470, 555], leaders=".")),
        ("portuguese", variant("pt", "08", SPREAD, 122, 1380.00, "dtab", [60, 130, 470, 555], leaders=" .")),
    ]),
]

EVERY = [("unseen-%s-%s" % (cls, lang), make) for cls, variants in CLASSES for lang, make in variants]
HALF = {"unseen-%s-%s" % (cls, lang): "work" if k % 2 == 0 else "held"
        for cls, variants in CLASSES for k, (lang, _) in enumerate(variants)}

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them. A line of the day's total under a title word the total lists do not start with
# ("Daily total", "Tagessumme") reads as a further row of that day; a footnote mark after a
# description (" *") stays in the memo.
NOT_READ = {"unseen-daysum-english", "unseen-daysum-german", "unseen-footnote-spanish"}
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    if sys.argv[1:2] == ["--list"]:
        print("\n".join(n for n, _ in EVERY if HALF[n] == sys.argv[2]))
    else:
        main(STATEMENTS, pending=PENDING)
