#!/usr/bin/python3
"""Scores a build of the program on the files of this folder as score_layouts8.py scores its
own: each file converted through the quiet command line, read back by the independent
readers and compared with expected.json.

Usage: score_layouts10.py BIN_FOLDER
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "layouts8"))

import score_layouts8  # noqa: E402

if __name__ == "__main__":
    score_layouts8.HERE = HERE
    score_layouts8.main()
