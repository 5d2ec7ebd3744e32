#!/usr/bin/env python3
"""Writes the hand-made seeds of fuzz_orvia, fuzz_settings and fuzz_splitter.

The seeds are small on purpose: a whole configuration file is 4600 lines, so the .orvia
seeds are a full file (made from the dictionary's defaults) and pieces of files, and the
fuzzer's own finds (merged in with -merge=1) carry the rest.
Run from the repository's root: python3 fuzz/make_parser_seeds.py
"""
import os
import random
import re

ROOT = os.path.dirname(os.path.abspath(__file__))


def dictionary():
    rows = []
    row = re.compile(r'ORVIA_VAR\((\d+), (\w+), "([^"]*)", (\d), (\d+), (\d+), (\d+), ')
    with open(os.path.join(ROOT, '..', 'src', 'link', 'DictionaryTable.inc')) as f:
        for line in f:
            m = row.match(line)
            if m:
                dims = [int(hi) + 1 for lo, hi in re.findall(r'\[(\d+)\.\.(\d+)\]', m.group(3))]
                rows.append((m.group(2), dims, int(m.group(7))))
    return rows


def elements(dims):
    if not dims:
        yield ''
        return
    for i in range(dims[0]):
        for rest in elements(dims[1:]):
            yield '[%d]%s' % (i, rest)


def write(folder, name, data):
    path = os.path.join(ROOT, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def orvia():
    lines = ['Orvia_VERSION_INI_FILE=3']
    for name, dims, default in dictionary():
        for idx in elements(dims):
            lines.append('%s%s=%d' % (name, idx, default))
    full = ('\r\n'.join(lines) + '\r\n').encode()
    write('corpus_orvia', 'full-defaults', full)
    # The same accepted another way: keys in lower case and any order, LF ends, spaces
    # around keys and values, a key given twice, values the device's limits refuse.
    rng = random.Random(16)
    mixed = [l.split('=')[0].lower() + '=' + l.split('=')[1] for l in lines]
    mixed = [' quiet = 1 ' if l == 'quiet=0' else l for l in mixed]
    mixed = ['lcdbrightness=60000' if l == 'lcdbrightness=8' else l for l in mixed]
    rng.shuffle(mixed)
    mixed.append('quiet=0')
    write('corpus_orvia', 'full-mixed', ('\n'.join(mixed) + '\n').encode())
    # Refused files, small: the load's check stops at the first key at fault.
    start = b'Orvia_VERSION_INI_FILE=3\r\nQUIET=0\r\nLOCK=0\r\nLCDBRIGHTNESS=8\r\n'
    write('corpus_orvia', 'other-version', start.replace(b'FILE=3', b'FILE=2'))
    write('corpus_orvia', 'truncated', start)
    write('corpus_orvia', 'bad-value', start.replace(b'LOCK=0', b'LOCK=x'))
    write('corpus_orvia', 'above-65535', start.replace(b'QUIET=0', b'QUIET=65536'))
    write('corpus_orvia', 'version-only', b'Orvia_VERSION_INI_FILE=3\r\n')
    write('corpus_orvia', 'empty', b'')
    write('corpus_orvia', 'binary', bytes((i * 7919) & 0xff for i in range(512)))


def settings():
    lines = ['VERSION_INI_FILE=3', 'Port_Merak=ttyS0', 'IpLocalPort_Merak=10000', 'IpRemotePort_Merak=10500',
             'IpRemoteAddress_Merak=127.0.0.1', 'ConType_Merak=ctTCP', 'ConMode_Merak=cmVAR',
             'BaudRate_Merak=9600', 'PresetCadreLayerModeAnimation=False']
    # The checksum is left to the fuzzer's round trip: a saved file carries a valid one.
    text = '\r\n'.join(lines) + '\r\n'
    write('corpus_settings', 'no-checksum', text.encode())
    write('corpus_settings', 'wrong-checksum', (text + 'CheckSum=12345\r\n').encode())
    write('corpus_settings', 'other-version', text.replace('FILE=3', 'FILE=2').encode())
    write('corpus_settings', 'bad-port', text.replace('10500', '70000').encode())
    write('corpus_settings', 'bad-baud', text.replace('9600', 'fast').encode())
    write('corpus_settings', 'bad-animation', text.replace('False', 'maybe').encode())
    write('corpus_settings', 'lower-case-lf', '\n'.join(l.lower() for l in lines).encode() + b'\n')
    write('corpus_settings', 'serial-raw', text.replace('ctTCP', 'ctRS232').replace('cmVAR', 'cmRAW').encode())
    write('corpus_settings', 'udp-number-bool', text.replace('ctTCP', 'ctUDP').replace('False', '7').encode())
    write('corpus_settings', 'checksum-in-value', text.replace('127.0.0.1', 'CheckSum=1').encode())
    write('corpus_settings', 'empty', b'')


def splitter():
    # Byte 0: number of cuts; then 16-bit little-endian piece lengths; then the stream.
    def seed(name, stream, cuts=()):
        head = bytes([len(cuts)]) + b''.join(bytes([c & 0xff, c >> 8]) for c in cuts)
        write('corpus_splitter', name, head + stream)
    seed('set-query-dump', b'3,2,1000pH3,2,pH?1#')
    seed('cut-in-number', b'3,2,1000pH1TK', (3, 4))
    seed('cut-in-mnemonic', b'3,2,1000pH5X,13', (9, 4))
    seed('garbage-between', b'\x00\xff%\r\n3,2,1000pH%garbage%\r\n1TK')
    seed('too-many-indexes', b'1,2,3,4,5pH0,0,pH')
    seed('long-digits', b'123456789012345pH1TK')
    seed('empty-index', b',,1,,pH?')
    seed('byte-by-byte', b'10,1,65536pA', tuple([1] * 11))


orvia()
settings()
splitter()
