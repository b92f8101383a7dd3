#!/usr/bin/env python3
"""Writes the seed corpus of the walk map fuzz target (see walk_map_fuzz.cpp for the layout)."""
import base64
import lzma
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def stream(cells):
    data = lzma.compress(bytes(cells), format=lzma.FORMAT_ALONE)
    return data[:5] + data[13:]  # the map tool drops the 8-byte size field


def seed(name, width, height, valued, body, raw_text=False, queries=()):
    out = struct.pack('<hhhBH', width, height, valued, 1 if raw_text else 0, len(body)) + body
    for op, a, b, c, d in queries:
        out += struct.pack('<Bhhhh', op, a, b, c, d)
    with open(os.path.join(HERE, 'corpus', 'walk_map', name), 'wb') as f:
        f.write(out)


def main():
    os.makedirs(os.path.join(HERE, 'corpus', 'walk_map'), exist_ok=True)
    rng = random.Random(5)
    walk = [(0, 0, 0, 7, 7), (1, 0, 0, 0, 0), (1, 3, 0, 0, 0), (10, 1, 0, 0, 0), (4, 0, 0, 7, 7), (5, 0, 0, 7, 3),
            (6, 0, 7, 7, 0), (7, 0, 0, 7, 7), (8, 3, 3, 4, 0), (9, 2, 2, 0, 0), (2, 8, 0, 0, 0), (0x80, 1, 1, 6, 6),
            (1, 0, 0, 0, 0), (3, 8, 0, 0, 0), (11, 8, 8, 64, 0)]
    open_map = [1] * 64
    seed('open_8x8', 8, 8, 64, stream(open_map), queries=walk)
    mixed = [rng.choice([0, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 200]) for _ in range(64)]
    seed('mixed_8x8', 8, 8, 64, stream(mixed), queries=walk)
    maze = [1 if (z % 2 == 0 or x == (15 if z % 4 == 1 else 0)) else 0 for z in range(16) for x in range(16)]
    seed('maze_16x16', 16, 16, 256, stream(maze), queries=[(0, 0, 0, 15, 15), (1, 0, 0, 0, 0), (1, 5, 0, 0, 0)])
    seed('short_8x8', 8, 8, 64, stream([1] * 50), queries=walk)
    seed('long_4x4', 4, 4, 16, stream([1] * 20), queries=walk)
    seed('few_nodes', 8, 8, 10, stream(open_map), queries=walk)
    seed('text_ok', 8, 8, 64, base64.b64encode(stream(mixed)), raw_text=True, queries=walk)
    seed('text_bad_char', 8, 8, 64, b'XQAAEAA*' + base64.b64encode(stream(mixed))[8:], raw_text=True, queries=walk)
    seed('too_short', 8, 8, 64, b'AAAA', raw_text=True, queries=walk)
    truncated = stream(mixed)[:-4]
    seed('truncated', 8, 8, 64, truncated, queries=walk)
    seed('bad_size', -3, 32767, 64, stream(open_map), queries=walk)
    seed('over_limit', 300, 300, 64, stream(open_map), queries=walk)


if __name__ == '__main__':
    main()
