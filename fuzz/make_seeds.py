#!/usr/bin/env python3
"""Writes the committed seeds of the PNG and code-page fuzzers: small PNG files of every colour type,
bit depth, filter and interlace method, and a few texts in and out of UTF-8. Run from anywhere; the
files go to fuzz/corpus/. Only the standard library is used."""
import pathlib
import struct
import zlib

corpus = pathlib.Path(__file__).resolve().parent / "corpus"


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, interlace=0, extra=b"", idat_parts=1, level=9):
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace)
    data = zlib.compress(b"".join(rows), level)
    step = max(1, -(-len(data) // idat_parts))
    idats = b"".join(chunk(b"IDAT", data[i:i + step]) for i in range(0, len(data), step))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + idats + chunk(b"IEND", b"")


def rows8(width, height, channels, filters):
    return [bytes([filters[y % len(filters)]]) +
            bytes((x * 37 + y * 11 + c * 71) % 256 for x in range(width) for c in range(channels))
            for y in range(height)]


def adam7_rows(width, height, channels):
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    rows = []
    for x0, y0, dx, dy in passes:
        xs = range(x0, width, dx)
        for y in range(y0, height, dy):
            if xs:
                rows.append(bytes([y % 5]) + bytes((x * 29 + y * 13 + c * 50) % 256 for x in xs for c in range(channels)))
    return rows


phys = chunk(b"pHYs", struct.pack(">IIB", 3780, 3780, 1))
seeds = {
    "rgb8-filters.png": png(9, 6, 8, 2, rows8(9, 6, 3, [0, 1, 2, 3, 4])),
    "rgba8-phys.png": png(8, 8, 8, 6, rows8(8, 8, 4, [4, 2, 1]), extra=phys),
    "rgba8-three-idat.png": png(16, 5, 8, 6, rows8(16, 5, 4, [1, 3]), idat_parts=3),
    "rgba8-stored.png": png(4, 3, 8, 6, rows8(4, 3, 4, [0]), level=0),
    "rgba8-interlaced.png": png(5, 5, 8, 6, adam7_rows(5, 5, 4), interlace=1),
    "grey8.png": png(7, 4, 8, 0, rows8(7, 4, 1, [0, 2])),
    "grey-alpha8.png": png(5, 3, 8, 4, rows8(5, 3, 2, [1])),
    "grey1.png": png(13, 3, 1, 0, [b"\x00\xa5\x58"] * 3),
    "palette-trns.png": png(6, 2, 4, 3, [b"\x00\x01\x23\x45"] * 2,
                            extra=chunk(b"PLTE", bytes(range(48))) + chunk(b"tRNS", b"\x00\x80\xff")),
    "rgb16.png": png(3, 3, 16, 2, rows8(3, 3, 6, [0, 4])),
    "rgb8-colour-key.png": png(4, 2, 8, 2, rows8(4, 2, 3, [0]), extra=chunk(b"tRNS", b"\x00\x25\x00\x4a\x00\x6f")),
}
(corpus / "png_image").mkdir(parents=True, exist_ok=True)
for name, data in seeds.items():
    (corpus / "png_image" / name).write_bytes(data)

texts = {
    "header.txt": "#\tCzas\t\tAkcja\r\n".encode(),
    "row.txt": "1\t00:00:01.250\tNastępny\r\n".encode(),
    "polish-letters.txt": "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ Wyczyść Usuń".encode(),
    "code-page-signs.txt": "€‚„…†‡‰Š‹ŚŤŽŹ ˇ˘Ł¤Ą¦§¨©Ş«¬\u00ad®Ż°±˛ł´µ¶·¸ąş»Ľ˝ľż".encode(),
    "outside-code-page.txt": "日本 😀 ß é ÿ".encode(),
    "malformed.bin": b"\xc4\x41\xe0\x80\x80\xed\xa0\x80\xf4\x90\x80\x80\xc0\xaf\xff\xfe\x80\xc4",
    "language-tags.bin": "a\U000E0001ę\U000E007Fb".encode(),
}
(corpus / "code_page").mkdir(parents=True, exist_ok=True)
for name, data in texts.items():
    (corpus / "code_page" / name).write_bytes(data)


# Lap journals: a header, then records of a 4-byte length, a 4-byte CRC-32 and a payload (kind, time,
# then three texts for a row, an index for a deletion, nothing for a clear), all little-endian.
def record(payload):
    return struct.pack("<II", len(payload), zlib.crc32(payload) & 0xFFFFFFFF) + payload


def appended(number, time, action, ms=1765000000000):
    texts = b"".join(struct.pack("<H", len(t.encode())) + t.encode() for t in (number, time, action))
    return record(b"\x01" + struct.pack("<q", ms) + texts)


def deleted(index, ms=1765000000500):
    return record(b"\x02" + struct.pack("<qI", ms, index))


def cleared(ms=1765000000900):
    return record(b"\x03" + struct.pack("<q", ms))


journal_header = b"TikmerLapJournal\x01\n"
three_rows = (appended("1", "00:00:01.250", "Następny") + appended("2", "00:00:02.000", "Stop") +
              appended("4", "", "Reset"))
journals = {
    "empty.journal": journal_header,
    "three-rows.journal": journal_header + three_rows,
    "edits.journal": journal_header + three_rows + deleted(1) + cleared() + appended("1", "", "Następny"),
    "torn.journal": (journal_header + three_rows)[:-5],
    "flipped.journal": journal_header + three_rows[:20] + bytes([three_rows[20] ^ 0x40]) + three_rows[21:],
    "huge-length.journal": journal_header + struct.pack("<II", 0xFFFFFFFF, 0) + b"\x01",
    "newer-version.journal": b"TikmerLapJournal\x02\n" + three_rows,
    "zero-filled.journal": bytes(4096),
}
(corpus / "lap_journal").mkdir(parents=True, exist_ok=True)
for name, data in journals.items():
    (corpus / "lap_journal" / name).write_bytes(data)
