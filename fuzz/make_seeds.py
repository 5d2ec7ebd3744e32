#!/usr/bin/env python3
"""Writes the hand-made seeds of corpus/ (the fuzzer adds its own, named by hash).

Each seed is the header that fuzz_codec.cpp reads (cuts, repeats, piece lengths)
followed by the received text. Run from anywhere: python3 fuzz/make_seeds.py
"""
import os
import re
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CRLF = b"\r\n"


def seed(text, cuts=(), repeats=0):
    assert len(cuts) <= 3 and 0 <= repeats < 64
    return bytes([len(cuts) | repeats << 2]) + b"".join(struct.pack("<H", c) for c in cuts) + text


def lines(*items):
    return b"".join(i + CRLF for i in items)


SEEDS = {
    # Well-formed reports of each shape, whole and cut inside a line and inside CR LF.
    "report-scalar-array": seed(lines(b"DEV74", b"pH3,2,1000", b"iK5,2", b"#1", b"#0")),
    "report-cut-in-line": seed(lines(b"pH3,2,1000", b"DEV74"), cuts=(5,)),
    "report-cut-in-crlf": seed(lines(b"pH3,2,1000", b"DEV74"), cuts=(11, 1)),
    "report-byte-by-byte": seed(lines(b"DEV74"), cuts=(1, 1, 1), repeats=0),
    "dump-start-end": seed(lines(b"#1", b"DEV74", b"xX0,7", b"xX5,65535", b"pH10,9,32768", b"#0"), cuts=(3, 20, 7)),
    # Edge lines: value above 65535, index beyond the array, unknown mnemonic, a mnemonic
    # that is only a sign, no mnemonic at all.
    "edge-value-above-limit": seed(lines(b"pH3,2,70000", b"pH3,2,65536", b"ADBG99999999999")),
    "edge-index-beyond": seed(lines(b"pH12,0,5", b"pH0,10,5", b"pH-1,0,5", b"pH3,5", b"DEV3,74")),
    "edge-unknown-mnemonic": seed(lines(b"XYZ5", b"NULL5", b"DEV", b"pH")),
    "edge-sign-digits": seed(lines(b"-5", b"+7", b"12345", b"", b"&-3")),
    "edge-too-many-indexes": seed(lines(b"pH1,2,3,4,5", b"pH1,2,3,4", b"CP1,2,3,4,5,6,7")),
    "edge-not-numeric": seed(lines(b"pH3,x,5", b"pH3,,5", b"pH3,2,", b"DEV7a", b"DEV 74", b"pH3,2,1e3")),
    "edge-out-of-limits": seed(lines(b"DEV73", b"DEV96", b"YB0", b"YB9", b"Es2")),
    # Line ends that are not CR LF.
    "bare-lf": seed(b"DEV74\npH3,2,5\r\n\n\r\nDEV75\r\r\n\r\n"),
    "bare-cr": seed(b"DEV74\rDEV75\r\n\r"),
    # Text without any line end, repeated past the receive buffer's limit.
    "overlong-cr-ended": seed(b"A" * 1200 + b"\r", cuts=(100,), repeats=63),
    "overlong-report": seed(b"pH3,2,1000" + b"0" * 1200, repeats=63),
    # Control characters and high bytes inside a mnemonic.
    "binary-mnemonic": seed(b"D\x00EV74\r\n\xffpH3,2,1\r\nDEV\x7f74\r\n"),
    # A device's terminal tricks: escape sequences, bell and NUL inside and after reports.
    "terminal-escapes": seed(lines(b"DEV74\x1b]0;title\x07", b"\x1b[2J\x1b[H", b"pH3,2,5\x00junk", b"\x07\x07")),
    # A dump cut short: the end marker after a few lines, then more lines and a second end.
    "dump-ended-early": seed(lines(b"#1", b"DEV74", b"pH0,0,1", b"#0", b"pH0,1,2", b"iK5,2", b"#0"), cuts=(9, 4)),
    # A late answer: queries' echoes, then the identity long after.
    "late-identity": seed(lines(b"#0", b"", b"DEV74", b"#1") + b"\x00" * 64 + lines(b"DEV74"), cuts=(2, 30)),
}


def answer_mnemonics():
    """The device's report mnemonics, for the fuzzer's dictionary (-dict=codec.dict)."""
    table = os.path.join(HERE, "..", "src", "link", "DictionaryTable.inc")
    row = re.compile(r'^ORVIA_VAR\(.*"([^"]*)",\s*"([^"]*)"\)\s*$')
    found = []
    with open(table) as f:
        for line in f:
            m = row.match(line)
            if m and m.group(2) not in found:
                found.append(m.group(2))
    return found


def main():
    out = os.path.join(HERE, "corpus")
    os.makedirs(out, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    tokens = [a.encode() for a in answer_mnemonics()] + [CRLF, b",", b"65535", b"65536", b"4294967296"]
    with open(os.path.join(HERE, "codec.dict"), "w") as f:
        f.write("# Written by make_seeds.py: report mnemonics and separators.\n")
        for t in tokens:
            f.write('"%s"\n' % "".join(chr(b) if 32 <= b < 127 and b not in b'"\\' else "\\x%02x" % b for b in t))


if __name__ == "__main__":
    main()
