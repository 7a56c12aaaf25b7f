#!/usr/bin/env python3
"""Writes the words of resource names as C++ constants.

Reads tools/gen/path_words.txt and writes session/tables/PathWords.h (or the
file named as the first argument), one constant a line in the data file's
order. Run from the repository root.
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rowtext import constants, sections, write  # noqa: E402

SOURCE = 'tools/gen/path_words.txt'
TARGET = 'session/tables/PathWords.h'


def main():
    lines = ['// Generated: the words of sprite, palette and item resource names.', '#pragma once', '',
             'namespace pathwords {', '']
    lines += constants(sections(SOURCE)['words'])
    lines += ['', '}  // namespace pathwords', '']
    write(TARGET, '\n'.join(lines))


if __name__ == '__main__':
    main()
