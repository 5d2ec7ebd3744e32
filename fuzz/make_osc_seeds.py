#!/usr/bin/env python3
"""Writes the hand-made seeds of fuzz_osc (corpus_osc/) and osc.dict.

One datagram per seed: every command of the address space with good arguments, and a few
with wrong types, counts or limits, so that the fuzzer starts from each branch.
Run from the repository's root: python3 fuzz/make_osc_seeds.py
"""
import hashlib
import os
import struct

ROOT = os.path.dirname(os.path.abspath(__file__))


def pad(b):
    b += b'\0'
    return b + b'\0' * (-len(b) % 4)


def message(path, *args):
    tags = ','
    data = b''
    for a in args:
        if isinstance(a, str):
            tags += 's'
            data += pad(a.encode())
        elif isinstance(a, float):
            tags += 'f'
            data += struct.pack('>f', a)
        elif isinstance(a, tuple):  # ('h', value) or ('d', value)
            tags += a[0]
            data += struct.pack('>q' if a[0] == 'h' else '>d', a[1])
        else:
            tags += 'i'
            data += struct.pack('>i', a)
    return pad(path.encode()) + pad(tags.encode()) + data


SEEDS = [
    message('/ostrel/take'),
    message('/ostrel/stepback'),
    message('/ostrel/reloadmain'),
    message('/ostrel/clear'),
    message('/ostrel/memory/load', 2),
    message('/ostrel/memory/save', ('h', 3)),
    message('/ostrel/tbar', 0.5),
    message('/ostrel/tbar', ('d', 1.0)),
    message('/ostrel/tbar', 2.0),
    message('/ostrel/preview/source', 2, 7),
    message('/ostrel/mode', 1),
    message('/ostrel/set', 'TBAR', 10000),
    message('/ostrel/set', 'PE_INPUTNUM', 1, 2, 7),
    message('/ostrel/set', 'PE_INPUTNUM', 11, 0, 1),
    message('/ostrel/get', 'PE_POS_H', 1, 2),
    message('/ostrel/get', 'NOPE'),
    message('/ostrel/subscribe'),
    message('/ostrel/subscribe', '/ostrel/tally/*'),
    message('/ostrel/unsubscribe'),
    message('/ostrel/take', 'now'),
    message('/other/take'),
    b'#bundle\0' + b'\0' * 8,
]

DICT = ['/ostrel/', 'take', 'stepback', 'reloadmain', 'clear', 'memory/load', 'memory/save', 'tbar',
        'preview/source', 'mode', 'set', 'get', 'subscribe', 'unsubscribe', ',i', ',f', ',s', ',h', ',d',
        ',si', ',sii', ',siii', ',ii', 'TBAR', 'PE_INPUTNUM', '#bundle']


def main():
    folder = os.path.join(ROOT, 'corpus_osc')
    os.makedirs(folder, exist_ok=True)
    for seed in SEEDS:
        with open(os.path.join(folder, hashlib.sha1(seed).hexdigest()), 'wb') as f:
            f.write(seed)
    with open(os.path.join(ROOT, 'osc.dict'), 'w') as f:
        for word in DICT:
            f.write('"%s"\n' % word)


if __name__ == '__main__':
    main()
