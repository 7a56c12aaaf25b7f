#!/usr/bin/env python3
"""Writes the status-icon rows as C++ data.

Reads tools/gen/state_icons.txt and writes session/tables/StateIconRows.h (or
the file named as the first argument): one row per state id or range, group
by group, in the order of the data file. Run from the repository root.
"""
import os
import re
import sys

sys.dont_write_bytecode = True  # no cache folder beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rowtext import c_string, sections, write  # noqa: E402

SOURCE = 'tools/gen/state_icons.txt'
TARGET = 'session/tables/StateIconRows.h'
KICKFIST = ' while the own character\'s job is 4046-4049, else '

HEAD = '''// Generated: status-icon textures by group and state-id range.
#pragma once

namespace iconrows {

struct IconRow {
    int group;
    int first;
    int last;
    const char* texture;
    const char* kickfistTexture;  // while the own job is 4046-4049, or null
};

constexpr IconRow kIcons[] = {
'''


def main():
    out = HEAD
    seen = set()
    for name, lines in sections(SOURCE).items():
        group = int(re.fullmatch(r'group (\d)', name).group(1))
        for line in lines:
            states, textures = line.rstrip(';.').split(': ', 1)
            kickfist = 'nullptr'
            if KICKFIST in textures:
                first, textures = textures.split(KICKFIST)
                kickfist = c_string(first.strip('"'))
            texture = c_string(textures.strip('"'))
            for part in states.split(', '):
                first, _, last = part.partition('-')
                first, last = int(first), int(last or first)
                for state in range(first, last + 1):
                    if (group, state) in seen:
                        raise ValueError('state %d twice in group %d' % (state, group))
                    seen.add((group, state))
                out += '    {%d, %d, %d, %s, %s},\n' % (group, first, last, texture, kickfist)
    out += '};\n\n}  // namespace iconrows\n'
    write(TARGET, out)


if __name__ == '__main__':
    main()
