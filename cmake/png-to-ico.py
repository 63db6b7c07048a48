#!/usr/bin/env python3
"""Writes a Windows icon (.ico) holding the given PNG pictures, each as it is (an icon entry
may be a whole PNG file). Usage: png-to-ico.py OUT.ico IN.png..."""
import struct
import sys


def size_of(png):
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("not a PNG picture")
    return struct.unpack(">II", png[16:24])


def main():
    out, inputs = sys.argv[1], sys.argv[2:]
    if not inputs:
        raise SystemExit("usage: png-to-ico.py OUT.ico IN.png...")
    pictures = []
    for name in inputs:
        try:
            with open(name, "rb") as f:
                pictures.append(f.read())
        except OSError as error:
            raise SystemExit(f"{name}: {error.strerror} (paint the pictures with the dev "
                             "preset first: scripts/build dev myuruka_pictures myuruka_icons)")
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    entries, data = b"", b""
    for png in pictures:
        w, h = size_of(png)
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
        data += png
    with open(out, "wb") as f:
        f.write(header + entries + data)


main()
