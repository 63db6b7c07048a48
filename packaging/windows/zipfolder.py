#!/usr/bin/env python3
"""Zips a folder for Windows: zipfolder.py ARCHIVE FOLDER

The archive holds FOLDER under its own name. Names are stored in UTF-8 with the zip's UTF-8
flag set (Debian's zip stores them in an extra field that Windows' own zip folders do not read,
and the Japanese names would show garbled there). Entries are in name order, with the files'
modification times."""
import os
import sys
import zipfile

archive, folder = sys.argv[1], sys.argv[2]
base = os.path.dirname(os.path.abspath(folder))
with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for top, dirs, files in os.walk(folder):
        dirs.sort()
        z.write(top, os.path.relpath(top, base))
        for name in sorted(files):
            path = os.path.join(top, name)
            z.write(path, os.path.relpath(path, base))
