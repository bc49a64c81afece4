#!/usr/bin/python3
"""Writes the small crafted ZIP and compound-file fixtures of the container reader tests.

Run from anywhere: /usr/bin/python3 make_fixtures.py. Every file is written beside this
script; the tests read them through TestDataPath. The archives and compound files are laid
out byte by byte here so that each damage is exactly the one a test names.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- ZIP

def raw_deflate(data, level=9):
    c = zlib.compressobj(level, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


class Entry:
    def __init__(self, name, data, method=8, flags=0, name_bytes=None, declared_size=None,
                 offset=None, version=20, zip64=False):
        self.name_bytes = name_bytes if name_bytes is not None else name.encode("utf-8")
        self.data = data
        self.method = method
        self.flags = flags
        self.payload = raw_deflate(data) if method == 8 else data
        self.declared_size = len(data) if declared_size is None else declared_size
        self.forced_offset = offset
        self.version = version
        self.zip64 = zip64
        self.offset = 0


def build_zip(entries, comment=b"", eocd_count=None, zip64_end=False, cut_directory=None):
    out = bytearray()
    for e in entries:
        e.offset = len(out)
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, e.version, e.flags, e.method, 0, 0x5021,
                           zlib.crc32(e.data), len(e.payload), e.declared_size,
                           len(e.name_bytes), 0)
        out += e.name_bytes + e.payload
    cd_start = len(out)
    for e in entries:
        offset = e.offset if e.forced_offset is None else e.forced_offset
        extra = b""
        csize, usize, off32 = len(e.payload), e.declared_size, offset
        if e.zip64:
            extra = struct.pack("<HHQQQ", 1, 24, usize, csize, offset)
            csize = usize = off32 = 0xFFFFFFFF
        out += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, e.version, e.flags, e.method,
                           0x6000, 0x5021, zlib.crc32(e.data), csize, usize,
                           len(e.name_bytes), len(extra), 0, 0, 0, 0, off32)
        out += e.name_bytes + extra
    cd_end = len(out)
    if cut_directory is not None:
        del out[cd_start + cut_directory:]
        cd_end = len(out)
    count = len(entries) if eocd_count is None else eocd_count
    if zip64_end:
        z64 = len(out)
        out += struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count,
                           cd_end - cd_start, cd_start)
        out += struct.pack("<IIQI", 0x07064B50, 0, z64, 1)
        out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF,
                           0xFFFFFFFF, len(comment))
    else:
        out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, cd_end - cd_start,
                           cd_start, len(comment))
    out += comment
    return bytes(out)


def zip_fixtures():
    text = b"<a>hello</a>"
    write("zip-two-entries.zip", build_zip([Entry("xl/workbook.xml", text * 50),
                                             Entry("stored.txt", b"0123456789" * 30, method=0)]))
    write("zip-comment-100.zip", build_zip([Entry("a.txt", b"abc")], comment=b"c" * 100))
    # A comment holding bytes that look like an end record whose length field is wrong.
    fake = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 9, 9, 0, 0, 77)
    write("zip-fake-end-in-comment.zip", build_zip([Entry("a.txt", b"abc")],
                                                   comment=b"xx" + fake + b"yy"))
    write("zip-backslash-name.zip", build_zip([Entry("xl\\workbook.xml", text)]))
    # 0x82 is e-acute in code page 437; without bit 11 the name is not UTF-8.
    write("zip-cp437-name.zip", build_zip([Entry("", b"x", name_bytes=b"caf\x82.txt")]))
    write("zip-utf8-name.zip", build_zip([Entry("caf\u00e9.txt", b"x", flags=1 << 11)]))
    write("zip-method-12.zip", build_zip([Entry("a.bz2", b"BZh9", method=12)]))
    write("zip-zip64.zip", build_zip([Entry("big.xml", text, version=45, zip64=True)],
                                     zip64_end=True))
    write("zip-dotdot-name.zip", build_zip([Entry("../../evil.xml", text)]))
    # 4 MB of zeros in about 4 KB: fine when declared, refused when the size lies.
    zeros = bytes(4 * 1024 * 1024)
    write("zip-bomb-honest.zip", build_zip([Entry("zeros.bin", zeros)]))
    write("zip-bomb-declared-small.zip", build_zip([Entry("zeros.bin", zeros, declared_size=1000)]))
    write("zip-bomb-declared-huge.zip", build_zip([Entry("zeros.bin", zeros,
                                                         declared_size=0xF0000000)]))
    write("zip-size-lies-large.zip", build_zip([Entry("a.xml", text, declared_size=len(text) + 5)]))
    # The second central entry points into the first entry's bytes.
    write("zip-overlapping.zip", build_zip([Entry("a.xml", text * 20),
                                            Entry("b.xml", text * 20, offset=0)]))
    write("zip-truncated-directory.zip", build_zip([Entry("a.xml", text), Entry("b.xml", text)],
                                                   cut_directory=60))
    write("zip-count-lies.zip", build_zip([Entry("a.xml", text)], eocd_count=500))
    corrupt = bytearray(build_zip([Entry("a.xml", text * 40)]))
    corrupt[30 + len(b"a.xml")] = 0xFF  # first deflate block header: an invalid block type
    write("zip-corrupt-deflate.zip", bytes(corrupt))
    write("zip-too-short.zip", b"PK\x05\x06" + bytes(10))


# ---------------------------------------------------------------- compound files

END = 0xFFFFFFFE
FREE = 0xFFFFFFFF
FATSECT = 0xFFFFFFFD


def dir_entry(name, kind, start=END, size=0, left=-1, right=-1, child=-1):
    raw = name.encode("utf-16-le")
    e = bytearray(128)
    e[0:len(raw)] = raw
    struct.pack_into("<HBBiii", e, 64, len(raw) + 2 if name else 0, kind, 1, left, right, child)
    struct.pack_into("<IQ", e, 116, start & 0xFFFFFFFF, size)
    return bytes(e)


class Cfb:
    """A compound file with 512-byte sectors, one FAT sector and a mini stream."""

    def __init__(self):
        self.sectors = []
        self.fat = []

    def alloc(self, data, chain=True):
        count = max(1, (len(data) + 511) // 512)
        first = len(self.sectors)
        for i in range(count):
            self.sectors.append(data[i * 512:(i + 1) * 512].ljust(512, b"\0"))
            self.fat.append(first + i + 1 if i + 1 < count else END)
        return first

    def build(self, streams, cutoff=4096, header_patch=None, fat_patch=None, dir_patch=None,
              extra_entries=()):
        # Mini stream: every stream below the cutoff, in 64-byte mini sectors.
        mini = bytearray()
        minifat = []
        placed = []
        for name, data in streams:
            if len(data) < cutoff:
                first = len(mini) // 64
                n = max(1, (len(data) + 63) // 64)
                for i in range(n):
                    minifat.append(first + i + 1 if i + 1 < n else END)
                mini += data.ljust(n * 64, b"\0")
                placed.append((name, first, len(data)))
            else:
                placed.append((name, self.alloc(data), len(data)))
        mini_start = self.alloc(bytes(mini)) if mini else END
        minifat_start = self.alloc(b"".join(struct.pack("<I", v) for v in minifat)) if minifat else END
        entries = [None]
        for name, start, size in placed:
            entries.append(dir_entry(name, 2, start, size))
        entries.extend(extra_entries)
        # A flat tree: the root's child is entry 1, each entry's right sibling the next.
        count = len(entries) - 1
        root = dir_entry("Root Entry", 5, mini_start, len(mini), child=1 if count else -1)
        entries[0] = root
        fixed = [entries[0]]
        for i, e in enumerate(entries[1:], start=1):
            e = bytearray(e)
            if struct.unpack_from("<i", e, 72)[0] == -1 and i < count:
                struct.pack_into("<i", e, 72, i + 1)
            fixed.append(bytes(e))
        directory = b"".join(fixed)
        directory += bytes((-len(directory)) % 512)
        if dir_patch:
            directory = dir_patch(bytearray(directory))
        dir_start = self.alloc(bytes(directory))
        fat_sector = len(self.sectors)
        self.sectors.append(b"")
        self.fat.append(FATSECT)
        fat = self.fat + [FREE] * (128 - len(self.fat))
        if fat_patch:
            fat_patch(fat)
        self.sectors[fat_sector] = b"".join(struct.pack("<I", v) for v in fat[:128])
        header = bytearray(512)
        header[0:8] = bytes([0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1])
        struct.pack_into("<HHHHH", header, 24, 0x3E, 3, 0xFFFE, 9, 6)
        struct.pack_into("<IIIIIIII", header, 44, 1, dir_start, 0, cutoff, minifat_start,
                         1 if minifat else 0, END, 0)
        difat = [fat_sector] + [FREE] * 108
        struct.pack_into("<109I", header, 76, *difat)
        if header_patch:
            header_patch(header)
        return bytes(header) + b"".join(self.sectors)


class ScatteredCfb(Cfb):
    """A Cfb whose first stream lies in the file out of order: runs forward, runs backward and
    jumps both ways, as a file written in pieces keeps its streams."""

    def alloc(self, data, chain=True):
        if self.sectors:
            return super().alloc(data, chain)
        count = max(1, (len(data) + 511) // 512)
        order = list(range(count - 5, count)) + list(range(0, 5)) + list(reversed(range(10, 20))) \
            + list(range(5, 10)) + list(range(20, count - 5))
        assert sorted(order) == list(range(count))
        self.sectors = [b""] * count
        self.fat = [END] * count
        for p, slot in enumerate(order):
            self.sectors[slot] = data[p * 512:(p + 1) * 512].ljust(512, b"\0")
            self.fat[slot] = order[p + 1] if p + 1 < count else END
        return order[0]


def pattern(n, seed):
    return bytes((i * 7 + seed) & 0xFF for i in range(n))


def ole2_fixtures():
    streams = [("Workbook", pattern(5000, 1)), ("Small", pattern(100, 2)),
               ("Cutoff", pattern(4096, 3)), ("Below", pattern(4095, 4))]
    write("ole2-streams.cfb", Cfb().build(streams))

    # Storage "Sub" holding a second "Small"; the name search finds the first one.
    def storage_build():
        c = Cfb()
        data = c.build(streams, extra_entries=[dir_entry("Sub", 1, child=6),
                                               dir_entry("Small", 2, END, 0)])
        return data
    write("ole2-storage.cfb", storage_build())

    # Sector shift 30: a gigabyte per sector.
    write("ole2-sector-shift-30.cfb",
          Cfb().build(streams, header_patch=lambda h: struct.pack_into("<H", h, 30, 30)))

    # Two FAT entries lead to the Workbook's second sector: the later one is a revisit.
    def cyclic(fat):
        fat[3] = 1
    write("ole2-cyclic-fat.cfb", Cfb().build(streams, fat_patch=cyclic))

    # The directory's last sector leads back to the first directory sector.
    def dir_loop(fat):
        d = fat.index(FATSECT) - 1
        fat[d] = d
    write("ole2-directory-loop.cfb", Cfb().build(streams, fat_patch=dir_loop))

    write("ole2-cyclic-difat.cfb", cyclic_difat_file())

    # The header promises two DIFAT sectors; the chain ends after none.
    write("ole2-difat-ends-early.cfb",
          Cfb().build(streams, header_patch=lambda h: struct.pack_into("<II", h, 68, END, 2)))

    # The Workbook entry starts at a sector far past the end of the FAT.
    def far_start(d):
        struct.pack_into("<I", d, 128 + 116, 0x00FFFFF0)
        return bytes(d)
    write("ole2-start-past-end.cfb", Cfb().build(streams, dir_patch=far_start))

    # The Workbook entry declares a size of 4 GB minus one in a file of about 10 KB.
    def huge_size(d):
        struct.pack_into("<I", d, 128 + 120, 0xFFFFFFFF)
        return bytes(d)
    write("ole2-size-4gb.cfb", Cfb().build(streams, dir_patch=huge_size))

    # The FAT promises 0x7FFFFFFF FAT sectors.
    write("ole2-fat-count-huge.cfb",
          Cfb().build(streams, header_patch=lambda h: struct.pack_into("<I", h, 44, 0x7FFFFFFF)))

    # The file ends in the middle of the Workbook's last data sector.
    write("ole2-short-sector.cfb", short_sector_file())

    # The Workbook's 40 sectors out of order in the file.
    write("ole2-scattered-chain.cfb",
          ScatteredCfb().build([("Workbook", pattern(20000, 5))] + streams[1:]))

    write("ole2-not-compound.bin", b"0123456789")


def cyclic_difat_file():
    """A file of more than 128 sectors (one FAT sector cannot cover it), so the DIFAT chain is
    followed: its one sector lists no FAT sector and names itself as the next."""
    streams = [("Workbook", pattern(5000, 1))]
    c = Cfb()
    data = bytearray(c.build(streams))
    difat_sector = len(data) // 512 - 1
    data += struct.pack("<I", END) * 127 + struct.pack("<I", difat_sector)
    data += bytes(140 * 512)
    struct.pack_into("<109I", data, 76, *([c.fat.index(FATSECT)] + [END] * 108))
    struct.pack_into("<II", data, 68, difat_sector, 5)
    return bytes(data)


def short_sector_file():
    """Header, FAT sector 0, directory sector 1, Workbook sectors 2..11 cut inside the last."""
    data = pattern(5000, 1)
    fat = [FATSECT, END] + list(range(3, 12)) + [END]
    fat += [FREE] * (128 - len(fat))
    header = bytearray(512)
    header[0:8] = bytes([0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1])
    struct.pack_into("<HHHHH", header, 24, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<IIIIIIII", header, 44, 1, 1, 0, 4096, END, 0, END, 0)
    struct.pack_into("<109I", header, 76, *([0] + [FREE] * 108))
    directory = dir_entry("Root Entry", 5, END, 0, child=1) + dir_entry("Workbook", 2, 2, len(data))
    directory += bytes(512 - len(directory))
    body = bytearray()
    body += b"".join(struct.pack("<I", v) for v in fat)
    body += directory
    body += data.ljust(10 * 512, b"\0")
    out = bytes(header) + bytes(body)
    # 4,700 of the Workbook's 5,000 bytes survive.
    return out[:512 + 1024 + 4700]


# ---------------------------------------------------------------- OpenXML packages

T_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
S_REL = "http://purl.oclc.org/ooxml/officeDocument/relationships"
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
MC = "http://schemas.openxmlformats.org/markup-compatibility/2006"
X14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main"
SHEET_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"
WB_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"


def package(parts):
    entries = [Entry(name, data.encode("utf-8") if isinstance(data, str) else data)
               for name, data in parts]
    return build_zip(entries)


def content_types(overrides, extra=""):
    o = "".join('<Override PartName="%s" ContentType="%s"/>' % kv for kv in overrides)
    return ('<?xml version="1.0" encoding="UTF-8"?>'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"></Default>%s%s</Types>' % (o, extra))


def rels(items, close=True):
    body = "".join('<Relationship Id="%s" Type="%s" Target="%s"/>' % it for it in items)
    text = ('<?xml version="1.0"?><Relationships '
            'xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' + body)
    return text + ("</Relationships>" if close else "")


ALTERNATE = ('<mc:AlternateContent xmlns:mc="%s" xmlns:x14="%s">'
             '<mc:Choice Requires="x14"><choice/></mc:Choice>'
             '<mc:Fallback><fallback/></mc:Fallback></mc:AlternateContent>' % (MC, X14))


def openxml_fixtures():
    workbook = ('<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="S" r:id="rId1"/></sheets>%s'
                '<x:ext xmlns:x="urn:other"/></workbook>' % (MAIN, T_REL, ALTERNATE))
    sheet = '<worksheet xmlns="%s"><sheetData><row r="1"/></sheetData>%s<end/></worksheet>' % (MAIN, ALTERNATE)
    wb_rels = rels([("rId1", T_REL + "/worksheet", "worksheets/sheet1.xml"),
                    ("rId2", T_REL + "/sharedStrings", "sharedStrings.xml"),
                    ("rId3", T_REL + "/image", "../media/none.png")])
    sheet_rels = rels([("rId1", T_REL + "/drawing", "../drawings/drawing1.xml")])
    base = [("[Content_Types].xml", content_types([("/xl/workbook.xml", WB_TYPE),
                                                  ("/xl/worksheets/sheet1.xml", SHEET_TYPE)])),
            ("_rels/.rels", rels([("rId1", T_REL + "/officeDocument", "xl/workbook.xml")])),
            ("xl/workbook.xml", workbook),
            ("xl/_rels/workbook.xml.rels", wb_rels),
            ("xl/worksheets/sheet1.xml", sheet),
            ("xl/worksheets/_rels/sheet1.xml.rels", sheet_rels),
            ("xl/drawings/drawing1.xml", "<d/>"),
            ("xl/sharedStrings.xml", '<sst xmlns="%s"><si><t>x</t></si></sst>' % MAIN)]
    write("pkg-workbook.xlsx", package(base))

    def replace(name, data, parts=base):
        return [(n, data if n == name else d) for n, d in parts]

    strict_main = "http://purl.oclc.org/ooxml/spreadsheetml/main"
    write("pkg-strict.xlsx", package(
        replace("_rels/.rels", rels([("rId1", S_REL + "/officeDocument", "xl/workbook.xml")]),
                replace("xl/workbook.xml", '<workbook xmlns="%s"/>' % strict_main))))
    write("pkg-no-package-rels.xlsx", package([p for p in base if p[0] != "_rels/.rels"]))
    write("pkg-no-office-document.xlsx", package(
        replace("_rels/.rels", rels([("rId1", T_REL + "/thumbnail", "docProps/t.png")]))))
    macro_template = "application/vnd.ms-excel.template.macroEnabled.main+xml"
    write("pkg-macro-template.xlsx", package(
        replace("[Content_Types].xml", content_types([("/xl/workbook.xml", macro_template)]))))
    write("pkg-relationships-cut.xlsx", package(
        replace("_rels/.rels", rels([("rId1", T_REL + "/officeDocument", "xl/workbook.xml")], close=False))))
    write("pkg-duplicate-content-type.xlsx", package(
        replace("[Content_Types].xml", content_types([("/xl/workbook.xml", WB_TYPE),
                                                      ("/XL/Workbook.xml", WB_TYPE)]))))
    write("pkg-no-content-type.xlsx", package(
        replace("[Content_Types].xml", content_types([]).replace(
            '<Default Extension="xml" ContentType="application/xml"></Default>', ""))))
    deep = ""
    for _ in range(102):
        deep += '<mc:AlternateContent xmlns:mc="%s"><mc:Fallback>' % MC
    deep += "<leaf/>"
    for _ in range(102):
        deep += "</mc:Fallback></mc:AlternateContent>"
    write("pkg-deep-alternates.xlsx", package(
        replace("xl/workbook.xml", '<workbook xmlns="%s">%s</workbook>' % (MAIN, deep))))

    # An encrypted package: a compound file holding the two encryption streams.
    write("pkg-encrypted.xlsx", Cfb().build([("EncryptionInfo", pattern(200, 5)),
                                             ("EncryptedPackage", pattern(5000, 6))]))


if __name__ == "__main__":
    zip_fixtures()
    ole2_fixtures()
    openxml_fixtures()
