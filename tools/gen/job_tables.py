#!/usr/bin/env python3
"""Writes the rows of the job name tables as C++ data.

Reads tools/gen/job_tables.txt and writes session/tables/JobTableRows.h (or
the file named as the first argument). The IMF words are given where they
differ from the sprite words, the weapon folders where they differ from the
IMF words; the header keeps the IMF and palette differences as they are and
spells out every weapon folder. Run from the repository root.
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rowtext import c_string, constants, rows_of, sections, write  # noqa: E402

SOURCE = 'tools/gen/job_tables.txt'
TARGET = 'session/tables/JobTableRows.h'


def job_words(name, rows):
    lines = ['const JobWord %s[] = {' % name]
    lines += ['    {%d, %s},' % (job, c_string(word)) for job, word in rows]
    return lines + ['};']


def by_index(rows, count):
    """The words of rows numbered 0 to count - 1, in that order."""
    if [i for i, _ in rows] != list(range(count)):
        raise ValueError('rows must be numbered 0 to %d' % (count - 1))
    return [word for _, word in rows]


def inline(name, words):
    return ['const char* const %s[] = {%s};' % (name, ', '.join(c_string(w) for w in words))]


def main():
    data = sections(SOURCE)
    rows = {name: rows_of(' '.join(lines)) for name, lines in data.items() if name != 'words'}
    sprite = rows['sprite']
    imf = dict(sprite)
    imf.update(rows['imf'])
    folder = dict(imf)
    folder.update(rows['weapon folder'])
    ids = [job for job, _ in sprite]
    for name in ('imf', 'weapon folder', 'palette service 0', 'palette other services'):
        if any(job not in imf for job, _ in rows[name]):
            raise ValueError('[%s] names a job with no sprite row' % name)

    lines = ['// Generated from the job tables; rows by job id.', '#pragma once',
             '#include "session/tables/JobTables.h"', '', 'namespace jobrows {', '']
    lines += job_words('kSprite', sprite)
    lines += job_words('kImfExceptions', rows['imf'])
    lines += job_words('kWeaponFolder', [(job, folder[job] + '\\' + folder[job]) for job in ids])
    lines += job_words('kPaletteService0', rows['palette service 0'])
    lines += job_words('kPaletteOtherServices', rows['palette other services'])
    lines += inline('kMaleHair', by_index(rows['male hair'], 13))
    lines += inline('kFemaleHair', by_index(rows['female hair'], 13))
    lines += ['const char* const kWeaponSuffix[] = {']
    lines += ['    %s,' % c_string(w) for w in by_index(rows['weapon suffix'], 31)]
    lines += ['};']
    lines += inline('kShieldSuffix', by_index(rows['shield suffix'], 5))
    lines += job_words('kNames', rows['names'])
    for service in (1, 2, 6, 7):
        lines += job_words('kNamesService%d' % service, rows['names service %d' % service])
    lines += constants(data['words'])
    lines += ['', '}  // namespace jobrows', '']
    write(TARGET, '\n'.join(lines))


if __name__ == '__main__':
    main()
