#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks that a Windows program's header is the same in every build of the same code:
    check_pe_header.py EXE
its time stamp must be zero, and its checksum the one its content gives."""
import struct
import sys


def checksum(data, field):
    """The PE checksum: the file's 16-bit little-endian words added up with each carry folded
    back in (a one's-complement sum), the checksum field counted as zero and an odd last byte
    padded with a zero, plus the file's length."""
    words = bytearray(data)
    words[field:field + 4] = bytes(4)
    if len(words) % 2:
        words.append(0)
    total = 0
    for (word,) in struct.iter_unpack("<H", words):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return total + len(data)


def main(path):
    with open(path, "rb") as program:
        data = program.read()
    # The PE header is where the DOS header says; after its signature and the COFF header's
    # machine and section count comes the time stamp, and the optional header, which starts
    # 24 bytes in, holds the checksum 64 bytes further.
    header = struct.unpack_from("<I", data, 0x3C)[0]
    if data[header:header + 4] != b"PE\0\0":
        sys.exit(f"{path} is not a Windows program")
    stamp = struct.unpack_from("<I", data, header + 8)[0]
    field = header + 24 + 64
    stored = struct.unpack_from("<I", data, field)[0]
    computed = checksum(data, field)
    print(f"{path}: time stamp {stamp:#x}, checksum {stored:#010x},"
          f" from its content {computed:#010x}")
    if stamp != 0 or stored != computed:
        sys.exit("the header should carry no time stamp and the checksum of the file's content")


if __name__ == "__main__":
    main(sys.argv[1])
