#!/usr/bin/env python3
"""Checks a client screenshot: a PNG of a window with the page in it, of at least the client's
size and more than a blank frame. Usage: check_screenshot.py FILE.png"""
import struct
import sys
import zlib

data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
width, height, depth, colour = struct.unpack('>IIBB', data[16:26])
assert width >= 800 and height >= 500, 'picture too small: %dx%d' % (width, height)
pos, idat = 8, b''
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IDAT':
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
assert len(set(raw[::97])) > 16, 'the picture is nearly uniform'
print('screenshot %dx%d, %d bytes' % (width, height, len(data)))
