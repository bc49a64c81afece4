#!/usr/bin/python3
"""Makes the PDF fixtures of the page-model and extractor tests.

Run with Debian's interpreter (it has reportlab):  /usr/bin/python3 make_fixtures.py [folder]
The locked copy needs qpdf, the word-box listing pdftotext (poppler-utils). `--bench FILE` writes the 200-page statement of the benchmark.
Everything is deterministic: fixed texts, no dates from the clock, a seeded random generator,
and reportlab's invariant mode (no time stamps or random ids in the files).
"""
import os
import random
import subprocess
import sys

from reportlab.lib.pagesizes import letter
from reportlab.pdfbase.pdfmetrics import stringWidth
from reportlab.pdfgen import canvas
from reportlab import rl_config

rl_config.invariant = 1

FONT = "Helvetica"
SIZE = 10

ROWS = [
    ("01/03/2019", "COFFEE SHOP", "12.50", "1,987.50"),
    ("01/04/2019", "GROCERY MARKET", "84.20", "1,903.30"),
    ("01/07/2019", "PAYROLL DEPOSIT", "2,500.00", "4,403.30"),
    ("01/09/2019", "ELECTRIC COMPANY", "131.75", "4,271.55"),
    ("01/15/2019", "RENT PAYMENT", "1,234.56", "3,036.99"),
    ("01/21/2019", "BOOK STORE", "23.10", "3,013.89"),
]

# Column left edges in points, and the right edge of the two amount columns.
COL_DATE, COL_DESC, COL_AMOUNT_RIGHT, COL_BALANCE_RIGHT = 72, 160, 420, 520


def new_canvas(path, pagesize=letter):
    c = canvas.Canvas(path, pagesize=pagesize, pageCompression=0)
    c.setAuthor("Tallyvane tests")
    c.setTitle(os.path.basename(path))
    return c


def header_block(c, top):
    c.setFont(FONT, 14)
    c.drawString(72, top, "FIRST EXAMPLE BANK")
    c.setFont(FONT, SIZE)
    c.drawString(72, top - 20, "Statement period 01/01/2019 to 01/31/2019")


def table(c, top, rows):
    c.setFont(FONT, SIZE)
    c.drawString(COL_DATE, top, "Date")
    c.drawString(COL_DESC, top, "Description")
    c.drawRightString(COL_AMOUNT_RIGHT, top, "Amount")
    c.drawRightString(COL_BALANCE_RIGHT, top, "Balance")
    y = top - 16
    for date, desc, amount, balance in rows:
        c.drawString(COL_DATE, y, date)
        c.drawString(COL_DESC, y, desc)
        c.drawRightString(COL_AMOUNT_RIGHT, y, amount)
        c.drawRightString(COL_BALANCE_RIGHT, y, balance)
        y -= 14
    return y


def clean_columns(path):
    """Each cell drawn by its own show operator, columns far apart."""
    c = new_canvas(path)
    header_block(c, 720)
    table(c, 660, ROWS)
    c.showPage()
    c.save()


def wide_spacing(path):
    """One string per row holding every column, the columns set apart by runs of blanks,
    and one header drawn with a large word spacing."""
    c = new_canvas(path)
    c.setFont(FONT, SIZE)
    c.drawString(72, 700, "01/03/2019          COFFEE SHOP          12.50")
    c.drawString(72, 680, "01/04/2019          GROCERY MARKET          84.20")
    t = c.beginText(72, 640)
    t.setFont(FONT, SIZE)
    t.setWordSpace(40)
    t.textLine("Date Description Amount")
    c.drawText(t)
    c.showPage()
    c.save()


def glyph_per_operator(path):
    """Every glyph drawn by its own show operator at its natural advance."""
    c = new_canvas(path)
    c.setFont(FONT, SIZE)
    for y, text in ((700, "STATEMENT"), (680, "01/03/2019 COFFEE SHOP 12.50")):
        x = 72.0
        for ch in text:
            if ch != " ":
                c.drawString(x, y, ch)
            x += stringWidth(ch, FONT, SIZE)
    c.showPage()
    c.save()


def drawn_twice(path):
    """Simulated bold: the same strings drawn twice at the same place."""
    c = new_canvas(path)
    c.setFont(FONT, SIZE)
    c.drawString(72, 740, "ACCOUNT SUMMARY")
    c.drawString(72, 725, "Account 1234")
    c.drawString(72, 710, "Opening balance")
    for _ in range(2):
        c.drawString(72, 690, "TOTAL")
        c.drawRightString(420, 690, "1,234.56")
    c.showPage()
    c.save()


def en_dashes(path):
    c = new_canvas(path)
    c.setFont(FONT, SIZE)
    c.drawString(72, 700, "Period 01/02\u201301/31")
    c.drawString(72, 680, "01/02\u201301/31")
    c.drawString(72, 660, "TRANSFER \u2014 SAVINGS")
    c.showPage()
    c.save()


def rotated(path):
    """Page 1: a page stored sideways and turned upright by /Rotate 90 (reportlab stores the
    media box as 792 x 612), its text drawn turned back so it reads upright on the displayed
    612 x 792 page. Page 2: a portrait page with one upright line and one running up the page."""
    w, h = letter
    c = new_canvas(path)
    c.setPageRotation(90)
    c.saveState()
    # Content drawn in the displayed frame, mapped back onto the stored page.
    c.transform(0, 1, -1, 0, w, 0)
    c.setFont(FONT, SIZE)
    c.drawString(72, 540, "LANDSCAPE STATEMENT")
    c.drawString(72, 500, "01/03/2019")
    c.drawString(200, 500, "COFFEE SHOP")
    c.drawRightString(600, 500, "12.50")
    c.restoreState()
    c.showPage()
    c.setPageRotation(0)
    c.setFont(FONT, SIZE)
    c.drawString(72, 700, "UPRIGHT LINE")
    c.saveState()
    c.translate(300, 300)
    c.rotate(90)
    c.drawString(0, 0, "SIDEWAYS LINE")
    c.restoreState()
    c.showPage()
    c.save()


def scan(path):
    """A page with no text layer: only drawn shapes, as a scanned page's image would be."""
    c = new_canvas(path)
    for i in range(20):
        c.rect(72, 700 - i * 14, 400, 8, fill=1, stroke=0)
    c.showPage()
    c.save()


def bench_statement(path, pages=200):
    rng = random.Random(20190131)
    c = new_canvas(path)
    balance = 10000.0
    for p in range(pages):
        header_block(c, 740)
        c.drawString(400, 740, "Page %d of %d" % (p + 1, pages))
        rows = []
        for r in range(40):
            day = 1 + (p * 40 + r) % 28
            amount = rng.randint(100, 250000) / 100.0
            balance -= amount
            rows.append(("01/%02d/2019" % day, "PURCHASE %s STORE %d" % (rng.choice(["BOOK", "FOOD", "FUEL"]), r),
                         "{:,.2f}".format(amount), "{:,.2f}".format(balance)))
        table(c, 690, rows)
        c.showPage()
    c.save()


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--bench":
        bench_statement(args[1])
        return
    out = args[0] if args else os.path.dirname(os.path.abspath(__file__))
    j = lambda name: os.path.join(out, name)
    clean_columns(j("bank-clean-columns.pdf"))
    wide_spacing(j("string-spanning-columns.pdf"))
    glyph_per_operator(j("glyph-per-operator.pdf"))
    drawn_twice(j("text-drawn-twice.pdf"))
    en_dashes(j("en-dashes.pdf"))
    rotated(j("rotated-page.pdf"))
    scan(j("scan-no-text.pdf"))
    subprocess.run(["qpdf", "--encrypt", "secret", "owner-secret", "256", "--",
                    j("bank-clean-columns.pdf"), j("password-protected.pdf")], check=True)
    # Word boxes as poppler's own tool sees them, for the position cross-check of the tests.
    subprocess.run(["pdftotext", "-bbox-layout", j("bank-clean-columns.pdf"),
                    j("bank-clean-columns.bbox.html")], check=True)
    with open(j("bank-clean-columns.pdf"), "rb") as f:
        data = f.read()
    with open(j("truncated.pdf"), "wb") as f:
        f.write(data[: len(data) // 3])
    rng = random.Random(7)
    with open(j("random-bytes.pdf"), "wb") as f:
        f.write(bytes(rng.randrange(256) for _ in range(4096)))


if __name__ == "__main__":
    main()
