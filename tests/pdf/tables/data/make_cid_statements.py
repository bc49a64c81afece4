#!/usr/bin/python3
"""Makes the statements whose text is set in composite (Type0) fonts, written by hand.

Run with Debian's interpreter (reportlab subsets the font, fonts-dejavu-core gives it):
  /usr/bin/python3 make_cid_statements.py [folder]
Many bank statements set their text in a Type0 font with the Identity-H encoding: every
character is a two-byte glyph number, and only the font's ToUnicode map says which character
it is. reportlab writes only simple fonts, so these files are put together object by object.
Each NAME.pdf gets NAME.expected beside it, in the format make_statements.py describes.

Besides the statements it writes text-shapes-type0.pdf: no statement, but text in the shapes a
PDF library's text reading must follow (filled, stroked, clipping and invisible text, text
drawn twice for bold, turned and slanted text, vertical writing, and one glyph that stands
for two letters).
"""
import os
import sys
import zlib

from reportlab.pdfbase.ttfonts import TTFontFile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_statements as ms  # noqa: E402  (shares the expected-list writer and the names)

FONTS = "/usr/share/fonts/truetype/dejavu/"
SIZE = 9


class Type0Font:
    """A subset of a TrueType font as a Type0 font: glyph numbers are CIDs (CIDToGIDMap
    Identity), widths in /W and the characters in a ToUnicode map."""

    def __init__(self, file_name, resource, text, extra=(), encoding="Identity-H"):
        self.ttf = TTFontFile(FONTS + file_name)
        self.resource = resource
        self.encoding = encoding  # Identity-V for vertical writing
        # extra: (glyph of this character, the text it stands for), e.g. a ligature.
        self.extra = dict(extra)
        chars = sorted(set(text) | set(self.extra))
        self.codes = [ord(ch) for ch in chars]
        self.data = self.ttf.makeSubset(self.codes)
        # makeSubset numbers the glyphs in the order of the codes it is given, after .notdef.
        self.gid = {}
        seen = {0: 0}
        for code in self.codes:
            old = self.ttf.charToGlyph.get(code, 0)
            if old not in seen:
                seen[old] = len(seen)
            self.gid[chr(code)] = seen[old]

    def encode(self, text):
        return "<" + "".join("%04X" % self.gid[ch] for ch in text) + ">"

    def width(self, text, size):
        return sum(self.ttf.charWidths.get(ord(ch), self.ttf.defaultWidth) for ch in text) * size / 1000.0

    def objects(self, pdf):
        """Adds the font's objects; returns the Type0 font's object number."""
        name = "AAAAAA+" + self.ttf.name.decode("latin-1")
        file_obj = pdf.stream(self.data, {"Length1": len(self.data)})
        bbox = " ".join("%d" % v for v in self.ttf.bbox)
        descriptor = pdf.add("<< /Type /FontDescriptor /FontName /%s /Flags 4 /FontBBox [%s] /ItalicAngle 0 "
                             "/Ascent %d /Descent %d /CapHeight %d /StemV %d /FontFile2 %d 0 R >>"
                             % (name, bbox, self.ttf.ascent, self.ttf.descent, self.ttf.capHeight,
                                self.ttf.stemV, file_obj))
        widths = " ".join("%d [%d]" % (self.gid[chr(c)], round(self.ttf.charWidths.get(c, self.ttf.defaultWidth)))
                          for c in self.codes)
        cid = pdf.add("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /%s /CIDSystemInfo << /Registry (Adobe) "
                      "/Ordering (Identity) /Supplement 0 >> /FontDescriptor %d 0 R /DW 600 /W [%s] "
                      "/CIDToGIDMap /Identity >>" % (name, descriptor, widths))
        to_unicode = pdf.stream(self.to_unicode().encode("ascii"))
        return pdf.add("<< /Type /Font /Subtype /Type0 /BaseFont /%s /Encoding /%s /DescendantFonts "
                       "[%d 0 R] /ToUnicode %d 0 R >>" % (name, self.encoding, cid, to_unicode))

    def to_unicode(self):
        lines = ["/CIDInit /ProcSet findresource begin", "12 dict begin", "begincmap",
                 "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def",
                 "/CMapName /Adobe-Identity-UCS def", "/CMapType 2 def",
                 "1 begincodespacerange", "<0000> <FFFF>", "endcodespacerange"]
        pairs = []
        for code in self.codes:
            ch = chr(code)
            meaning = self.extra.get(ch, ch)
            pairs.append("<%04X> <%s>" % (self.gid[ch], "".join("%04X" % ord(m) for m in meaning)))
        for k in range(0, len(pairs), 100):
            part = pairs[k:k + 100]
            lines += ["%d beginbfchar" % len(part)] + part + ["endbfchar"]
        lines += ["endcmap", "CMapName currentdict /CMap defineresource pop", "end", "end"]
        return "\n".join(lines) + "\n"


class Pdf:
    """Numbered objects written in order, with a cross-reference table."""

    def __init__(self):
        self.bodies = []

    def add(self, body):
        self.bodies.append(body.encode("latin-1") if isinstance(body, str) else body)
        return len(self.bodies)

    def stream(self, data, extra=None):
        packed = zlib.compress(data, 9)
        keys = "".join(" /%s %s" % kv for kv in (extra or {}).items())
        return self.add(b"<< /Length %d /Filter /FlateDecode%s >>\nstream\n" % (len(packed), keys.encode())
                        + packed + b"\nendstream")

    def write(self, path, root):
        out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
        offsets = []
        for n, body in enumerate(self.bodies, 1):
            offsets.append(len(out))
            out += b"%d 0 obj\n" % n + body + b"\nendobj\n"
        xref = len(out)
        out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(self.bodies) + 1)
        for o in offsets:
            out += b"%010d 00000 n \n" % o
        out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(self.bodies) + 1, root, xref)
        with open(path, "wb") as f:
            f.write(out)


def write_pages(path, contents, fonts, size=(612, 792)):
    """contents: one content stream (text) per page; fonts: Type0Font objects."""
    pdf = Pdf()
    resources = " ".join("/%s %d 0 R" % (f.resource, f.objects(pdf)) for f in fonts)
    pages_obj = len(pdf.bodies) + 1
    pdf.add("")  # the page tree, filled in below
    kids = []
    for text in contents:
        stream = pdf.stream(text.encode("latin-1"))
        kids.append(pdf.add("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Resources << /Font << %s >> >> "
                            "/Contents %d 0 R >>" % (pages_obj, size[0], size[1], resources, stream)))
    pdf.bodies[pages_obj - 1] = ("<< /Type /Pages /Kids [%s] /Count %d >>"
                                 % (" ".join("%d 0 R" % k for k in kids), len(kids))).encode()
    root = pdf.add("<< /Type /Catalog /Pages %d 0 R >>" % pages_obj)
    pdf.write(path, root)


class Page:
    """A content stream being written, in the operators a statement writer uses."""

    def __init__(self):
        self.ops = []

    def text(self, font, size, x, y, s, align="l"):
        if align == "r":
            x -= font.width(s, size)
        self.ops.append("BT /%s %g Tf 1 0 0 1 %.2f %.2f Tm %s Tj ET" % (font.resource, size, x, y, font.encode(s)))

    def row(self, font, size, y, cells):
        """A whole row as one text object: each cell placed by a move of the text origin
        from the cell before it, as many report writers do."""
        ops, last = ["BT /%s %g Tf" % (font.resource, size)], None
        for x, align, s in cells:
            if align == "r":
                x -= font.width(s, size)
            if last is None:
                ops.append("1 0 0 1 %.2f %.2f Tm" % (x, y))
            else:
                ops.append("%.2f 0 Td" % (x - last))
            ops.append("%s Tj" % font.encode(s))
            last = x
        self.ops.append(" ".join(ops + ["ET"]))

    def line(self, x0, y0, x1, y1):
        self.ops.append("%.2f %.2f m %.2f %.2f l S" % (x0, y0, x1, y1))

    def content(self):
        return "0.5 w\n" + "\n".join(self.ops) + "\n"


ALL_TEXT = ("0123456789,.-/ ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")


def ruled_type0(path, pages=3, per_page=45, layout="signed", one_object=False):
    """One ruled table per page, 45 rows a page, the last row of every page a debit, all set in
    a Type0 font with the Identity-H encoding."""
    regular = Type0Font("DejaVuSans.ttf", "F1", ALL_TEXT)
    bold = Type0Font("DejaVuSans-Bold.ttf", "F2", ALL_TEXT)
    columns, rules = ms.ruled_columns(layout)
    contents, expected = [], []
    bal, n = 100000.0, 0
    for page in range(pages):
        p = Page()
        p.text(bold, 12, 72, 750, "TWENTIETH EXAMPLE BANK")
        p.text(regular, SIZE, 72, 736, "Checking Account Statement  Statement period 01/01/2025 to 12/31/2025")
        p.text(regular, SIZE, 540, 736, "Page %d of %d" % (page + 1, pages), "r")
        y = 710
        p.line(70, y + 11, 542, y + 11)
        for title, x, align in columns:
            p.text(bold, SIZE, x, y, title, align)
        p.line(70, y - 4, 542, y - 4)
        for r in range(per_page):
            n += 1
            d, a, cells = ms.ruled_row(n, r == per_page - 1, pages * per_page, layout, bal)
            bal += a
            y -= 14.5
            placed = [(x, align, s) for (title, x, align), s in
                      zip(columns, [d.strftime("%m/%d/%Y"), "ITEM %d" % n] + cells) if s is not None]
            if one_object:
                p.row(regular, SIZE, y, placed)
            else:
                for x, align, s in placed:
                    p.text(regular, SIZE, x, y, s, align)
            p.line(70, y - 4, 542, y - 4)
            expected.append((d.isoformat(), round(a, 2), "ITEM %d" % n))
            # A row number of three digits or more is left out of the name, a shorter one stays.
            ms.NAMES["ITEM %d" % n] = "ITEM" if n >= 100 else "ITEM %d" % n
        for x in rules:
            p.line(x, 721, x, y - 4)
        contents.append(p.content())
    write_pages(path, contents, [regular, bold])
    return expected, "CHECKING", None


def text_shapes(path):
    """Text in every shape the text reading must follow, in a Type0 font."""
    words = "Filled Stroked Both Invisible Clipped Bold twice Turned Slanted Upright Vertical office"
    font = Type0Font("DejaVuSans.ttf", "F1", ALL_TEXT + words, extra=[("\ufb03", "ffi")])
    vertical = Type0Font("DejaVuSans.ttf", "F2", ALL_TEXT, encoding="Identity-V")
    ops = []
    for k, (mode, word) in enumerate([(0, "Filled 12.50"), (1, "Stroked 7.25"), (2, "Both 3.00"),
                                      (3, "Invisible 1.00")]):
        ops.append("BT /F1 10 Tf %d Tr 72 %d Td %s Tj ET" % (mode, 700 - 14 * k, font.encode(word)))
    ops.append("BT /F1 10 Tf 0 Tr 72 640 Td %s Tj ET" % font.encode("Bold twice"))
    ops.append("BT /F1 10 Tf 72 640 Td %s Tj ET" % font.encode("Bold twice"))
    ops.append("BT /F1 10 Tf 72.3 640 Td %s Tj ET" % font.encode("Bold twice"))
    ops.append("BT /F1 10 Tf 0.866 0.5 -0.5 0.866 300 600 Tm %s Tj ET" % font.encode("Turned 30"))
    ops.append("BT /F1 10 Tf 0 1 -1 0 520 300 Tm %s Tj ET" % font.encode("Upright 90"))
    ops.append("BT /F1 10 Tf 1 0 0.3 1 72 600 Tm %s Tj ET" % font.encode("Slanted 4.50"))
    ops.append("BT /F1 10 Tf 72 580 Td %s Tj ET" % font.encode("The o\ufb03ce 2.00"))
    ops.append("BT /F1 10 Tf 72 560 Td [%s -3000 %s 400 %s] TJ ET"
               % (font.encode("Wide"), font.encode("gap"), font.encode("back")))
    ops.append("BT /F1 10 Tf 72 540 Td %s Tj 0 -9 Td %s Tj 0.4 -1 Td %s Tj ET"
               % (font.encode("A"), font.encode("B"), font.encode("C")))
    ops.append("BT /F2 10 Tf 400 500 Td %s Tj ET" % vertical.encode("Vertical"))  # top to bottom
    # Last: the clip it sets holds to the end of the page.
    ops.append("BT /F1 10 Tf 7 Tr 72 500 Td %s Tj ET" % font.encode("Clipped 9.99"))
    write_pages(path, ["\n".join(ops) + "\n"], [font, vertical])


STATEMENTS = [
    ("ruled-type0-identity-h", lambda p: ruled_type0(p)),
    ("ruled-type0-debit-credit-row-objects", lambda p: ruled_type0(p, layout="debit-credit", one_object=True)),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, make in STATEMENTS:
        expected, kind, balance = make(os.path.join(out, name + ".pdf"))
        ms.write_expected(os.path.join(out, name + ".expected"), expected, kind, balance)
    text_shapes(os.path.join(out, "text-shapes-type0.pdf"))


if __name__ == "__main__":
    main()
