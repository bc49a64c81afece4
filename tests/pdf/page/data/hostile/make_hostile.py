#!/usr/bin/python3
"""Makes the PDFs of hostile page trees, page sizes and page contents.

Run with Debian's interpreter (it has reportlab):  /usr/bin/python3 make_hostile.py [folder]
or  make_hostile.py --fuzz-seeds FOLDER  for the seeds of the PDF fuzz target: the small
files as they are and the two big statements in fewer rows, small enough to mutate.
The small files are written object by object, so each holds exactly the fault it is named
after; the statements are drawn with reportlab. Deterministic: fixed texts, a seeded random
generator, no clock, no random ids (reportlab's invariant mode).
"""
import datetime
import os
import random
import sys
import zlib

from reportlab.pdfgen import canvas
from reportlab import rl_config

rl_config.invariant = 1

FONT = "Helvetica"
SIZE = 9


def raw_pdf(path, objects, trailer_extra=b""):
    """Writes objects (bytes, numbered from 1) with a correct cross-reference table."""
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for n, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for off in offsets:
        out += b"%010d 00000 n \n" % off
    out += b"trailer\n<< /Size %d /Root 1 0 R %s>>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, trailer_extra, xref)
    with open(path, "wb") as f:
        f.write(bytes(out))


def stream(content, extra=b""):
    return b"<< /Length %d %s>>\nstream\n" % (len(content), extra) + content + b"\nendstream"


def text_content(lines):
    """A content stream drawing each (x, y, text) in Helvetica 9."""
    ops = [b"BT /F1 9 Tf"]
    for x, y, text in lines:
        ops.append(b"1 0 0 1 %g %g Tm (%s) Tj" % (x, y, text.encode("latin-1")))
    ops.append(b"ET")
    return b"\n".join(ops)


STATEMENT_LINES = [
    (72, 740, "FIRST EXAMPLE BANK  Checking Account Statement"),
    (72, 726, "Statement period 03/01/2025 to 03/31/2025"),
    (72, 700, "Date"), (160, 700, "Description"), (400, 700, "Amount"), (480, 700, "Balance"),
    (72, 686, "03/03/2025"), (160, 686, "COFFEE SHOP"), (400, 686, "-12.50"), (480, 686, "987.50"),
    (72, 672, "03/04/2025"), (160, 672, "PAYROLL DEPOSIT"), (400, 672, "2,500.00"), (480, 672, "3,487.50"),
]

FONT_OBJ = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"


def one_page(path, page_extra=b"", media=b"[0 0 612 792]", pages_extra=b"", count=1, lines=STATEMENT_LINES,
             trailer_extra=b"", extra_objects=()):
    content = text_content(lines)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count %d %s>>" % (count, pages_extra),
        b"<< /Type /Page /Parent 2 0 R /MediaBox %s /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R %s>>"
        % (media, page_extra),
        stream(content),
        FONT_OBJ,
    ] + list(extra_objects)
    raw_pdf(path, objects, trailer_extra)


def count_claim(path):
    """A page tree of one page whose root claims 2,147,483,647."""
    one_page(path, count=2147483647)


def nested_count_claim(path):
    """Two levels of page tree nodes, each claiming more pages than the file could hold, and a
    Kids array that names the root again (a loop)."""
    content = text_content(STATEMENT_LINES)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 2 0 R] /Count 2147483647 >>",
        b"<< /Type /Pages /Parent 2 0 R /Kids [4 0 R] /Count 1000000000 >>",
        b"<< /Type /Page /Parent 3 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 6 0 R >> >> "
        b"/Contents 5 0 R >>",
        stream(content),
        FONT_OBJ,
    ]
    raw_pdf(path, objects)


def media_box_overflow(path):
    """A media box 10^20 points wide: no integer holds its size in any unit."""
    one_page(path, media=b"[0 0 99999999999999999999 1]")


def unknown_encryption(path):
    """Encrypted with a security handler no reader knows."""
    one_page(path, trailer_extra=b"/Encrypt 6 0 R /ID [<00112233445566778899aabbccddeeff> "
                                 b"<00112233445566778899aabbccddeeff>] ",
             extra_objects=[b"<< /Filter /Quillmark.Vault /V 4 /R 4 /Length 128 /P -4 "
                            b"/O (0123456789abcdef0123456789abcdef) /U (0123456789abcdef0123456789abcdef) >>"])


def rotated_45(path):
    """A statement page whose /Rotate is 45: not a quarter turn, so readers take it upright."""
    one_page(path, page_extra=b"/Rotate 45 ")


def hostile_text_matrices(path):
    """The statement's rows among text whose matrices are enormous, flat (all zero), skewed past
    any float, squeezed to no width, or whose glyphs step backwards or beyond the page on each
    letter; the rows are read, the rest comes to nothing."""
    hostile = [
        b"BT /F1 9 Tf 1e38 0 0 1e38 10 10 Tm (ENORMOUS) Tj ET",
        b"BT /F1 9 Tf 0 0 0 0 100 100 Tm (FLAT) Tj ET",
        b"BT /F1 9 Tf -1e38 1e38 1e38 1e38 5 5 Tm (SKEWED) Tj ET",
        b"BT /F1 9 Tf 0 Tz 1 0 0 1 300 300 Tm (NO WIDTH) Tj ET",
        b"BT /F1 9 Tf -8 Tc 1 0 0 1 300 320 Tm (" + b"W" * 5000 + b") Tj ET",
        b"BT /F1 9 Tf 1e38 Tc 1 0 0 1 300 340 Tm (FAR APART) Tj ET",
        b"BT /F1 9 Tf 1 0 0 1 300 360 Tm [(A) 1e38 (B) -1e38 (C)] TJ ET",
    ]
    content = text_content(STATEMENT_LINES) + b"\n" + b"\n".join(hostile)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
        b"/Contents 4 0 R >>",
        stream(content),
        FONT_OBJ,
    ]
    raw_pdf(path, objects)


def day(n, count):
    return datetime.date(2025, 1, 1) + datetime.timedelta(days=n * 365 // count)


def tall_page(path, rows=20000, pitch=14.0):
    """One page 280,100 points tall holding a 20,000-row statement table."""
    height = 280100
    c = canvas.Canvas(path, pagesize=(612, height), pageCompression=1)
    c.setAuthor("Tallyvane tests")
    c.setTitle(os.path.basename(path))
    y = height - 40
    c.setFont("Helvetica-Bold", 12)
    c.drawString(72, y, "FIRST EXAMPLE BANK")
    c.setFont(FONT, SIZE)
    c.drawString(72, y - 14, "Checking Account Statement  Statement period 01/01/2025 to 12/31/2025")
    y -= 40
    for x, title, align in ((72, "Date", "l"), (160, "Description", "l"), (460, "Amount", "r"), (540, "Balance", "r")):
        (c.drawRightString if align == "r" else c.drawString)(x, y, title)
    balance = 100000.0
    total = 0.0
    for n in range(rows):
        y -= pitch
        amount = -(5 + (n % 37) * 1.5) if n % 3 else 40 + (n % 11) * 10.0
        balance += amount
        total += amount
        c.drawString(72, y, day(n, rows).strftime("%m/%d/%Y"))
        c.drawString(160, y, "ITEM %d" % (n + 1))
        c.drawRightString(460, y, "{:,.2f}".format(amount))
        c.drawRightString(540, y, "{:,.2f}".format(balance))
    c.showPage()
    c.save()
    return total


def many_runs(path, letters=30000):
    """A statement table among 30,000 one-letter runs strewn over the page (a seeded random
    generator), so rows, lines and columns all meet them."""
    rng = random.Random(30000)
    c = canvas.Canvas(path, pagesize=(612, 792), pageCompression=1)
    c.setAuthor("Tallyvane tests")
    c.setTitle(os.path.basename(path))
    c.setFont(FONT, SIZE)
    for x, y, text in STATEMENT_LINES:
        c.drawString(x, y, text)
    for k in range(letters):
        c.drawString(rng.uniform(0, 600), rng.uniform(0, 780), "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[k % 26])
    c.showPage()
    c.save()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--fuzz-seeds":
        j = lambda name: os.path.join(sys.argv[2], name)
        for name, make in (("page-count-claim.pdf", count_claim), ("page-tree-loop-claim.pdf", nested_count_claim),
                           ("media-box-overflow.pdf", media_box_overflow),
                           ("unknown-security-handler.pdf", unknown_encryption),
                           ("rotated-45-degrees.pdf", rotated_45),
                           ("hostile-text-matrices.pdf", hostile_text_matrices)):
            make(j(name))
        tall_page(j("tall-page-300-rows.pdf"), rows=300)
        many_runs(j("table-and-2000-letters.pdf"), letters=2000)
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    j = lambda name: os.path.join(out, name)
    count_claim(j("page-count-claim.pdf"))
    nested_count_claim(j("page-tree-loop-claim.pdf"))
    media_box_overflow(j("media-box-overflow.pdf"))
    unknown_encryption(j("unknown-security-handler.pdf"))
    rotated_45(j("rotated-45-degrees.pdf"))
    hostile_text_matrices(j("hostile-text-matrices.pdf"))
    tall_page(j("tall-page-20000-rows.pdf"))
    many_runs(j("table-and-30000-letters.pdf"))


if __name__ == "__main__":
    main()
