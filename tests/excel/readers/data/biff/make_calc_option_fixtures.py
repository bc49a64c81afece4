#!/usr/bin/python3
"""Writes the workbooks of the reader tests of the calculation options a BIFF file keeps.

Run from anywhere: /usr/bin/python3 make_calc_option_fixtures.py.

calc-options-set.xls: its sheet's calculation block says manual calculation, 50 iterations
  with iteration on, a largest change of 0.01, no recalculation before saving, R1C1
  references and precision as displayed; the sheet holds 1.5 and "x".
calc-options-tables.xls: automatic except tables (CALCMODE -1), and a DELTA record cut short,
  which keeps the default.
"""

import os
import struct

import biffwriter as b8

HERE = os.path.dirname(os.path.abspath(__file__))


def calc_block(mode, count=100, refmode=1, iterate=0, delta=struct.pack("<d", 0.001), saverecalc=1,
               precision=1):
    return (b8.rec(0x000D, struct.pack("<h", mode)) + b8.rec(0x000C, struct.pack("<H", count)) +
            b8.rec(0x000F, struct.pack("<H", refmode)) + b8.rec(0x0011, struct.pack("<H", iterate)) +
            b8.rec(0x0010, delta) + b8.rec(0x005F, struct.pack("<H", saverecalc)) +
            b8.rec(0x000E, struct.pack("<H", precision)))


def workbook(block):
    cell = 15
    sheet = (b8.bof(0x0010) + block + b8.dimensions(1, 2) + b8.number(0, 0, cell, 1.5) +
             b8.label(0, 1, cell, "x") + b8.window2() + b8.eof())
    return b8.compound([("Workbook", b8.workbook(b8.globals_records(), [("Sheet1", sheet)]))])


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    write("calc-options-set.xls",
          workbook(calc_block(0, count=50, refmode=0, iterate=1, delta=struct.pack("<d", 0.01), saverecalc=0,
                              precision=0)))
    write("calc-options-tables.xls", workbook(calc_block(-1, delta=b"\x00\x00\x00")))


if __name__ == "__main__":
    main()
