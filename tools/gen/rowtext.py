"""What the table generators share: row lists, C++ string literals and the output file.

Row lists are the shape the data files are written in: rows separated by ", "
or "; ", each "id word", "first to last word" or "first word to last word
(n rows)"; a word in double quotes may be empty or hold spaces.
"""
import re
import sys

HEX = '0123456789abcdefABCDEF'


def c_string(text):
    """text as a C++ literal of its code-page 949 bytes, the program's text encoding."""
    out = ''
    after_escape = False
    for ch in text:
        if ch == '\\':
            out += '\\\\'
            after_escape = False
        elif ord(ch) < 128:
            if after_escape and ch in HEX:
                out += '" "'
            out += ch
            after_escape = False
        else:
            out += ''.join('\\x%02X' % b for b in ch.encode('cp949'))
            after_escape = True
    return '"' + out + '"'


def unquote(word):
    word = word.strip()
    if len(word) >= 2 and word[0] == '"' and word[-1] == '"':
        return word[1:-1]
    return word


def rows_of(text):
    """[(id, word)] of a row list, ranges spelled out."""
    rows = []
    for part in re.split(r'[,;]\s+', text.strip().rstrip('.')):
        m = re.fullmatch(r'(\d+) to (\d+) (.+)', part)
        if m:
            rows.extend((i, unquote(m.group(3))) for i in range(int(m.group(1)), int(m.group(2)) + 1))
            continue
        m = re.fullmatch(r'(\d+) (.+) to (\d+) (.+?)(?: \(\w+ rows\))?', part)
        if m and m.group(2) == m.group(4):
            rows.extend((i, unquote(m.group(2))) for i in range(int(m.group(1)), int(m.group(3)) + 1))
            continue
        m = re.fullmatch(r'(\d+) (.+)', part)
        if not m:
            raise ValueError('not a row: ' + part)
        rows.append((int(m.group(1)), unquote(m.group(2))))
    return rows


def sections(path):
    """{section name: its lines}; "#" lines and empty lines are left out."""
    out = {}
    name = None
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            m = re.fullmatch(r'\[(.+)\]', line)
            if m:
                name = m.group(1)
                if name in out:
                    raise ValueError('section [%s] twice in %s' % (name, path))
                out[name] = []
                continue
            if name is None:
                raise ValueError('text before the first section in ' + path)
            out[name].append(line)
    return out


def constants(lines):
    """C++ char-array constants of "name text" lines."""
    out = []
    for line in lines:
        name, text = line.split(' ', 1)
        out.append('constexpr char %s[] = %s;' % (name, c_string(text)))
    return out


def write(default_target, text):
    """Writes text to the path given on the command line, or to default_target."""
    target = sys.argv[1] if len(sys.argv) > 1 else default_target
    with open(target, 'w', encoding='ascii', newline='\n') as out:
        out.write(text)
