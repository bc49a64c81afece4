#!/usr/bin/python3
"""Makes statements whose rows run over a page break in ways the page alone does not show:

  headbreak   rows grouped under date headings (the date on a line of its own, the rows
              under it printed without one) where a page ends inside a day: the rows at the
              top of the next page print no heading and belong to the last heading of the
              page before. The next page may repeat the bank's name, the column titles and a
              balance carried forward above them, in long and numeric headings, with one
              signed amount or money out and in
  beside      an account number or reference in a column of its own whose last group (four
              or five digits) ends a few points left of the amount: a word space or more apart,
              so that the extractor may give both as one run ("48112 400,00"), or so close
              that it gives them as one word ("48112400,00")

Each class holds variants in several of the program's languages.

Run with Debian's interpreter (it has reportlab and needs fonts-dejavu-core and uconv):
    /usr/bin/python3 make_layout_statements_pages.py [folder [NAME ...]]
    /usr/bin/python3 make_layout_statements_pages.py --pending folder [NAME ...]
The .expected files have the format of make_layout_statements.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402
from layout_fixtures import SIZE, document, main, running  # noqa: E402
from reportlab.pdfbase.pdfmetrics import stringWidth  # noqa: E402
from make_layout_statements_unseen2 import date_of  # noqa: E402
from make_layout_statements_unseen9 import LANGS, long_date, money, rows_of  # noqa: E402

# The balance a page carries to the next, as each language's bank words it.
CARRIED = {"en": "Balance carried forward", "de": "Übertrag", "fr": "Report", "es": "Suma y sigue",
           "it": "Riporto", "pl": "Z przeniesienia"}

ALIGN = {"t": "l", "a": "r", "o": "r", "i": "r", "b": "r"}


def headbreak(path, lang, roles, xs, data, opening, breaks, heads="long", titles_again=True, carried=False):
    """A statement of rows under day headings in lang; roles and xs the columns after the
    heading's place (60) left to right, "t" the text, "a" the signed amount, "o" and "i"
    money out and in, "b" the balance. A page ends before each row index of breaks, inside
    a day: the next page prints the bank's name, then the column titles where titles_again,
    the balance carried forward where carried, and the rows of the day, no heading."""
    spec = LANGS[lang]
    fmt = money(lang)
    unsigned = money(lang, "none")
    plain = date_of(spec["date"])
    amounts = [r[2] for r in data]
    bals = running(opening, [(None, None, a) for a in amounts])
    first, last = data[0][0], data[-1][0]

    def header(p):
        for r, x in zip(roles, xs):
            p.text(x, ALIGN[r], spec["titles"][r], bold=True)
        p.y -= 14

    def draw(p):
        p.line([(60, "l", spec["bank"])], bold=True, pitch=18)
        p.line([(60, "l", spec["name"])])
        p.line([(60, "l", spec["period"] % (plain(first[:8] + "01"), plain(last)))])
        p.line([(60, "l", spec["opening"] + " " + fmt(opening))])
        p.skip()
        header(p)
        shown_day = None
        for k, (iso, text, a, _) in enumerate(data):
            if k in breaks:
                p.next_page()
                p.line([(60, "l", spec["bank"])], bold=True, pitch=18)
                p.skip()
                if titles_again:
                    header(p)
                if carried:
                    p.line([(90, "l", CARRIED[lang]), (xs[-1], "r", fmt(bals[k - 1]))])
            if iso != shown_day:
                if shown_day is not None:
                    p.y -= 4
                p.line([(60, "l", long_date(lang, iso) if heads == "long" else plain(iso))], bold=True)
                shown_day = iso
            cell = {"t": text, "a": fmt(a), "o": unsigned(a) if a < 0 else None, "i": unsigned(a) if a > 0 else None,
                    "b": fmt(bals[k])}
            for r, x in zip(roles, xs):
                if cell[r] is not None:
                    p.text(x, ALIGN[r], cell[r])
            p.y -= 14
        p.skip()
        p.line([(60, "l", spec["closing"] + " " + fmt(bals[-1]))])
    document(path, draw)
    return [(iso, a, text) for iso, text, a, _ in data], "CHECKING", bals[-1]


def variant(lang, month, days, seed, opening, roles, xs, **kw):
    data = rows_of(lang, month, days, seed)
    # Each page break falls between two rows of one day.
    breaks = {k for k in range(1, len(data)) if data[k][0] == data[k - 1][0]}
    kw["breaks"] = {sorted(breaks)[n] for n in kw.pop("at")}
    return lambda path: headbreak(path, lang, roles, xs, data, opening, **kw)


# The account column's title and each row's account or reference, by language.
ACCOUNT = {"en": "Account", "fr": "Compte", "pl": "Rachunek", "ru": "Счёт", "uk": "Рахунок", "de": "Konto"}
NUMBERS = ["FR76 3000 6000 0112 3456 7890 18912", "0205 48112", "1090 1014 0000 0712 1981 2874",
           "REF 2025 77031", "4412 0077 5521", "0422 7020 11118"]


def beside(path, lang, month, seed, opening, gap):
    """A statement whose account column ends gap points left of each amount."""
    spec = LANGS[lang]
    fmt = money(lang)
    plain = date_of(spec["date"])
    data = rows_of(lang, month, [2, 5, 9, 14, 20, 26], seed)
    # Unsigned amounts of three digits and of thousands beside money out, so that the number's
    # last group stands where a group of thousands would.
    shapes = [lambda a: a, lambda a: round(-a * 2.5 + 150, 2), lambda a: round(a * 11.3, 2)]
    data = [(iso, text, shapes[k % 3](a) if a < 0 else a, cat) for k, (iso, text, a, cat) in enumerate(data)]
    bals = running(opening, [(None, None, r[2]) for r in data])

    def draw(p):
        p.line([(60, "l", spec["bank"])], bold=True, pitch=18)
        p.line([(60, "l", spec["name"])])
        p.line([(60, "l", spec["period"] % (plain(data[0][0][:8] + "01"), plain(data[-1][0])))])
        p.line([(60, "l", spec["opening"] + " " + fmt(opening))])
        p.skip()
        p.line([(60, "l", spec["titles"]["d"]), (130, "l", spec["titles"]["t"]), (260, "l", ACCOUNT[lang]),
                (490, "r", spec["titles"]["a"]), (560, "r", spec["titles"]["b"])], bold=True)
        for k, ((iso, text, a, _), b) in enumerate(zip(data, bals)):
            amount = fmt(a)
            p.text(60, "l", plain(iso))
            p.text(130, "l", text)
            p.text(490 - stringWidth(amount, p.font, SIZE) - gap, "r", NUMBERS[(k + seed) % len(NUMBERS)])
            p.text(490, "r", amount)
            p.text(560, "r", fmt(b))
            p.y -= 14
        p.skip()
        p.line([(60, "l", spec["closing"] + " " + fmt(bals[-1]))])
    document(path, draw)
    # The account column's number goes after the text, once and whole; the payee name is the
    # text alone.
    out = []
    for k, (iso, text, a, _) in enumerate(data):
        memo = text + " " + NUMBERS[(k + seed) % len(NUMBERS)]
        ms.NAMES[memo] = ms.latin(text) if any(ord(ch) > 127 for ch in text) else text
        out.append((iso, a, memo))
    return out, "CHECKING", bals[-1]


def beside_variant(*args):
    return lambda path: beside(path, *args)


# Several rows a day; two pages breaks fall inside the days of 6 and 27.
DAYS = [3, 3, 5, 6, 6, 6, 10, 12, 12, 17, 20, 20, 24, 27, 27]

CLASSES = [
    ("headbreak", [
        ("english", variant("en", "03", DAYS, 1, 1240.00, "tab", [90, 470, 555], at=[1])),
        ("german", variant("de", "04", DAYS, 2, 980.00, "toib", [90, 400, 470, 555], at=[1, 5],
                           carried=True)),
        ("french", variant("fr", "05", DAYS, 3, 1530.00, "tab", [90, 470, 555], at=[2], heads="plain",
                           titles_again=False)),
        ("spanish", variant("es", "07", DAYS, 5, 2100.00, "toib", [90, 400, 470, 555], at=[1], carried=True,
                            titles_again=False)),
        ("italian", variant("it", "06", DAYS, 7, 1710.00, "tab", [90, 470, 555], at=[4])),
        ("polish", variant("pl", "08", DAYS, 6, 3300.00, "tab", [90, 470, 555], at=[1, 5], heads="plain",
                           carried=True)),
    ]),
    ("beside", [
        ("french", beside_variant("fr", "04", 1, 1500.00, 4)),
        ("polish", beside_variant("pl", "05", 2, 2100.00, 3)),
        ("russian", beside_variant("ru", "06", 3, 54000.00, 6)),
        ("ukrainian", beside_variant("uk", "07", 4, 23000.00, 3.5)),
        ("english", beside_variant("en", "08", 5, 1800.00, 4)),
        ("french-touching", beside_variant("fr", "09", 6, 1500.00, 0.5)),
        ("english-touching", beside_variant("en", "10", 7, 1800.00, 0)),
    ]),
]

EVERY = [("pages-%s-%s" % (cls, lang), make) for cls, variants in CLASSES for lang, make in variants]

# Layouts the converter does not read yet through both libraries; "--pending folder" writes
# them.
NOT_READ = set()
STATEMENTS = [(n, m) for n, m in EVERY if n not in NOT_READ]
PENDING = [(n, m) for n, m in EVERY if n in NOT_READ]


if __name__ == "__main__":
    main(STATEMENTS, pending=PENDING)
