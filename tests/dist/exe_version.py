#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Prints each version a Windows program's resources give, one a line, after where it is:
    exe_version.py EXE
the numbers of its version record (FILEVERSION, PRODUCTVERSION) and its strings (FileVersion,
ProductVersion), and its manifest's assembly version."""
import re
import struct
import sys

with open(sys.argv[1], "rb") as program:
    data = program.read()

# The version record's fixed part starts with its signature; after the signature and the part's
# own version come the file's and the product's versions, each as two 32-bit halves.
fixed = data.index(struct.pack("<I", 0xFEEF04BD))
numbers = struct.unpack_from("<4I", data, fixed + 8)
for where, (high, low) in (("FILEVERSION", numbers[:2]), ("PRODUCTVERSION", numbers[2:])):
    print(where, f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}")

# Each string of the record is its name and then its value, both in UTF-16 and ending in a zero
# character, the value starting on a 32-bit boundary (resources sit on one in the file).
for name in ("FileVersion", "ProductVersion"):
    value = data.index((name + "\0").encode("utf-16-le")) + 2 * len(name) + 2
    value += -value % 4
    end = value
    while data[end:end + 2] != b"\0\0":
        end += 2
    print(name, data[value:end].decode("utf-16-le"))

identity = re.search(rb'<assemblyIdentity[^>]*\sversion="([^"]*)"', data)
print("manifest", identity.group(1).decode() if identity else "none")
