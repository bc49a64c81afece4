"""What the make_layout_statements*.py scripts share: the .expected file with the range of
its dates, running balances, date and amount shapes, a page drawn line by line from the top,
a table whose titles stand over two lines, and the command line every script takes.

The scripts put this folder first on sys.path and import it; it is no script of its own.
Run them with Debian's interpreter (reportlab, fonts-dejavu-core and icu-devtools' uconv).
"""
import os
import sys

import make_statements as ms

from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))

SANS = "DejaVuSans"
SANS_BOLD = "DejaVuSans-Bold"
MONO = "DejaVuSansMono"
SIZE = 9
PITCH = 14


# --- The .expected file and the values it holds -----------------------------------------------


def write_expected(path, rows, kind, balance):
    ms.write_expected(path, rows, kind, balance)
    dates = sorted(d for d, _, _ in rows)
    with open(path, "a") as f:
        f.write("#range %s %s\n" % (dates[0].replace("-", ""), dates[-1].replace("-", "")))


def write_accounts_expected(path, expected, accounts):
    """A file of several accounts: the first account's type and balance, then a line
    "#account ID TYPE BALANCE" for each account in the order printed."""
    _, kind, balance = accounts[0]
    write_expected(path, expected, kind, balance)
    with open(path, "a") as f:
        for number, kind, balance in accounts:
            f.write("#account %s %s %.2f\n" % (number, kind, balance))


def running(opening, data, amount=2):
    """The balance after each row, whose amount is at index amount."""
    out, bal = [], opening
    for row in data:
        bal = round(bal + row[amount], 2)
        out.append(bal)
    return out


def us_iso(mdy):
    m, d, y = mdy.split("/")
    return "%s-%s-%s" % (y, m, d)


def eu_iso(dmy):
    d, m, y = dmy.replace("/", ".").split(".")
    return "%s-%s-%s" % (y, m, d)


def dmy(d):
    """"31.01.2024", "31/01/2024" or "31-01-2024" as ISO."""
    return "%s-%s-%s" % (d[6:10], d[3:5], d[:2])


def mdy(d):
    return "%s-%s-%s" % (d[6:10], d[:2], d[3:5])


def ch_money(v):
    """Swiss amounts: 1'234.56."""
    return ("-" if v < 0 else "") + "{:,.2f}".format(abs(v)).replace(",", "'")


# --- A page drawn line by line ----------------------------------------------------------------


def fonts():
    if SANS not in pdfmetrics.getRegisteredFontNames():
        pdfmetrics.registerFont(TTFont(SANS, ms.DEJAVU + "DejaVuSans.ttf"))
        pdfmetrics.registerFont(TTFont(SANS_BOLD, ms.DEJAVU + "DejaVuSans-Bold.ttf"))
        pdfmetrics.registerFont(TTFont(MONO, ms.DEJAVU + "DejaVuSansMono.ttf"))


class Page:
    """Lines drawn from the top of a letter page down; a line is a list of (x, align, text)
    with align "l" (text starts at x) or "r" (text ends at x)."""

    def __init__(self, c, font=SANS, bold=SANS_BOLD):
        self.c, self.y, self.font, self.bold = c, 740, font, bold

    def text(self, x, align, text, bold=False, size=SIZE):
        self.c.setFont(self.bold if bold else self.font, size)
        (self.c.drawRightString if align == "r" else self.c.drawString)(x, self.y, text)

    def line(self, cells, bold=False, pitch=PITCH):
        for x, align, text in cells:
            if text is not None:
                self.text(x, align, text, bold)
        self.y -= pitch

    def lines(self, texts, x=72, bold=False):
        for t in texts:
            self.line([(x, "l", t)], bold)

    def skip(self, n=1):
        self.y -= n * PITCH

    def next_page(self):
        self.c.showPage()
        self.y = 740


def document(path, draw, font=SANS, bold=SANS_BOLD):
    fonts()
    c = ms.new_canvas(path)
    p = Page(c, font, bold)
    draw(p)
    c.showPage()
    c.save()


def heading(p, bank, lines):
    p.line([(72, "l", bank)], bold=True, pitch=18)
    p.lines(lines)
    p.skip()


def cells(columns, values):
    """The cells of one row: columns are (x, align), values the texts (None leaves it empty)."""
    return [(x, a, v) for (x, a), v in zip(columns, values)]


def two_line(path, bank, heading_lines, top, bottom, cols, data, opening, fmt, date_iso, closing, posted=0,
             split_money=False):
    """Titles split over two lines: the upper line's words stand over the lower line's. The
    columns are two dates, the text, the money (one signed amount, or debit and credit with
    split_money) and the balance. posted is the index of the date that dates the row. top
    holds a title for each column, or is a line of its own of (x, align, text) cells where
    a title stands over a group of columns."""
    bals = running(opening, data, amount=3)
    grouped = top and isinstance(top[0], tuple)

    def draw(p):
        heading(p, bank, heading_lines)
        p.line(top if grouped else cells(cols, top), bold=True, pitch=11)
        p.line(cells(cols, bottom), bold=True)
        for (d, v, t, a), b in zip(data, bals):
            money_cells = [fmt(-a) if a < 0 else None, fmt(a) if a > 0 else None] if split_money else [fmt(a)]
            p.line(cells(cols, [d, v, t] + money_cells + [fmt(b)]))
        p.skip()
        p.lines([closing + " " + fmt(bals[-1])])
    document(path, draw)
    return [(date_iso((d, v)[posted]), a, t) for d, v, t, a in data], "CHECKING", bals[-1]


# --- The command line -------------------------------------------------------------------------


def main(statements, account_files=(), pending=None, pending_accounts=()):
    """[folder [NAME ...]]: writes NAME.pdf and NAME.expected of each layout into folder (this
    folder by default), of the layouts named only where names follow. Where a script keeps
    layouts not read yet, "--pending folder" writes those instead.

    statements: (name, make) where make(path) returns (rows, kind, balance); account_files:
    (name, make) where make(path) returns (rows, accounts), a file of several accounts;
    pending_accounts the files of several accounts "--pending" writes."""
    args = sys.argv[1:]
    if pending is not None and args and args[0] == "--pending":
        statements, account_files, args = pending, pending_accounts, args[1:]
        if not args:
            sys.exit("--pending needs a folder")
    out = args[0] if args else HERE
    only = set(args[1:])
    for name, make in statements:
        if only and name not in only:
            continue
        expected, kind, balance = make(os.path.join(out, name + ".pdf"))
        write_expected(os.path.join(out, name + ".expected"), expected, kind, balance)
    for name, make in account_files:
        if only and name not in only:
            continue
        expected, accounts = make(os.path.join(out, name + ".pdf"))
        write_accounts_expected(os.path.join(out, name + ".expected"), expected, accounts)
