"""Reads of screenshots and saved files for the end-to-end tests of both systems, from the standard library
only.

  screen.py  pixel SHOT.xwd X Y          the colour of a screen pixel as "R G B"
  screen.py  differ A.xwd B.xwd X Y W H  how many pixels of a screen rectangle differ
  screen.py  png SHOT.xwd OUT.png        the screenshot as PNG, to look at after a failure
  screen.py  jpeg FILE WIDTH QUALITY     checks a JPEG: baseline, WIDTH wide, libjpeg's tables at QUALITY
  screen.py  skin SHOT.xwd BACKGROUND.bmp CONTROLTABLE_H X Y ROOT_RGB [SCALE]
                                         the window at (X, Y) shows the background picture where no control
                                         lies, and the root colour wherever that picture is key-coloured;
                                         with SCALE each picture pixel as a block of SCALE x SCALE pixels
  screen.py  button SHOT.xwd BACKGROUND.bmp CONTROLTABLE_H NAME SHOWN.png OTHER.png X Y ROOT_RGB [SCALE]
                                         the control NAME of the window at (X, Y) shows SHOWN.png over the
                                         background, and not OTHER.png
  screen.py  child SHOT.xwd BACKGROUND.bmp CONTROLTABLE_H NAME X Y [SCALE]
                                         a child window lies exactly on the control NAME's rectangle: the
                                         pixels that differ from the background around it are those inside
                                         it; prints how many of its pixels are white
  screen.py  lines SHOT.xwd X Y W H      where the vertical lines of a white area cross it: the offsets from X
                                         of the pixels that are not white, in the row of the rectangle
                                         that has the fewest of them
  screen.py  laps FILE ROW...            checks a text export: the header and rows "NUMBER ACTION" in order

Screenshots are XWD files of the screen as it is shown (e2e_driver.sh's e2e_screenshot): a shaped window's
cut-out parts show what lies beneath.
"""
import re
import struct
import sys
import zlib

# The source tree gets no compiled files of the reader.
sys.dont_write_bytecode = True
import control_table  # noqa: E402 (the one reader of the table, beside this file)


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


class Shot:
    def __init__(self, path):
        data = open(path, "rb").read()
        header = struct.unpack(">25I", data[:100])
        (header_size, version, _format, _depth, width, height, _xoffset, byte_order, _unit, _bit_order,
         _pad, bits_per_pixel, bytes_per_line, _visual, red, green, blue, _bits_rgb, _entries, ncolors,
         *_rest) = header
        if version != 7 or bits_per_pixel not in (24, 32):
            fail(f"{path}: xwd version {version}, {bits_per_pixel} bits per pixel; expected 7 and 24 or 32")
        self.width, self.height = width, height
        self.stride = bytes_per_line
        self.bytes = bits_per_pixel // 8
        self.order = "<" if byte_order == 0 else ">"
        self.masks = (red, green, blue)
        self.pixels = data[header_size + 12 * ncolors:]

    def rgb(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            fail(f"pixel ({x}, {y}) lies outside the {self.width}x{self.height} screen")
        start = y * self.stride + self.bytes * x
        value = int.from_bytes(self.pixels[start:start + self.bytes], "little" if self.order == "<" else "big")
        return tuple((value & mask) >> ((mask & -mask).bit_length() - 1) for mask in self.masks)

    def png(self, out):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for x in range(self.width):
                rows.extend(self.rgb(x, y))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        with open(out, "wb") as file:
            file.write(b"\x89PNG\r\n\x1a\n")
            file.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            file.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
            file.write(chunk(b"IEND", b""))


# libjpeg's example tables (ITU T.81, K.1 and K.2) in natural order.
LUMINANCE = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
             14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
             18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
             49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMINANCE = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
               24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32
ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,
          7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31,
          39, 46, 53, 60, 61, 54, 47, 55, 62, 63]


def scaled(table_values, quality):
    """The table as jpeg_set_quality writes it for a baseline file, in the file's zigzag order."""
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    natural = [min(max((value * scale + 50) // 100, 1), 255) for value in table_values]
    return [natural[index] for index in ZIGZAG]


def jpeg(path, width, quality):
    data = open(path, "rb").read()
    if data[:2] != b"\xff\xd8":
        fail(f"{path} does not start as a JPEG ({data[:4].hex()})")
    tables, frame, position = {}, None, 2
    while position + 4 <= len(data):
        if data[position] != 0xFF:
            fail(f"{path}: no marker at byte {position}")
        marker = data[position + 1]
        if marker == 0xD9 or marker == 0xDA:
            break
        (length,) = struct.unpack(">H", data[position + 2:position + 4])
        body = data[position + 4:position + 2 + length]
        if marker == 0xDB:
            offset = 0
            while offset < len(body):
                precision, number = body[offset] >> 4, body[offset] & 15
                if precision != 0:
                    fail(f"{path}: table {number} has 16-bit entries, which baseline does not allow")
                tables[number] = list(body[offset + 1:offset + 65])
                offset += 65
        elif 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            if frame is not None:
                fail(f"{path}: two frame headers")
            frame = (marker, body)
        position += 2 + length
    if frame is None:
        fail(f"{path}: no frame header")
    marker, body = frame
    if marker != 0xC0:
        fail(f"{path}: frame marker FF{marker:02X}, not baseline FFC0")
    precision, height, found_width, components = struct.unpack(">BHHB", body[:6])
    if precision != 8 or found_width != width:
        fail(f"{path}: {precision}-bit, {found_width}x{height}; expected 8-bit and {width} wide")
    used = {body[6 + 3 * index + 2] for index in range(components)}
    expected = {0: scaled(LUMINANCE, quality), 1: scaled(CHROMINANCE, quality)}
    for number in sorted(used):
        if number not in tables:
            fail(f"{path}: component table {number} is not defined")
        if tables[number] != expected[number]:
            fail(f"{path}: table {number} is not libjpeg's at quality {quality}: {tables[number]}")
    print(f"{found_width} {height} {components}")


def bmp_pixels(path):
    """A 24-bit BMP's pixels as rows of (R, G, B), top row first."""
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _planes, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        fail(f"{path}: {bits} bits per pixel, expected 24")
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for row in range(abs(height)):
        start = offset + (abs(height) - 1 - row if height > 0 else row) * stride
        rows.append([tuple(reversed(data[start + 3 * x:start + 3 * x + 3])) for x in range(width)])
    return rows


def png_pixels(path):
    """An 8-bit RGB or RGBA PNG's pixels as rows of (R, G, B, A), top row first."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    position, header, compressed = 8, None, b""
    while position < len(data):
        (length,) = struct.unpack_from(">I", data, position)
        kind, body = data[position + 4:position + 8], data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    width, height, depth, colour, _compression, _filter, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        fail(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}; expected 8-bit RGB(A), plain")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - upper_left
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - upper_left), 2, upper_left))[2]
                line[i] = (line[i] + near) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) + ((line[x * 4 + 3],) if channels == 4 else (255,))
                     for x in range(width)])
        previous = line
    return rows


def window_table(path):
    """The key colour as (R, G, B) and every control's rectangle by name, from the control table."""
    table = control_table.read(path)
    return table["key"], table["rects"]


def block(shot, x0, y0, x, y, scale):
    """The screen pixels that show the window's layout pixel (x, y) at the scale."""
    return [shot.rgb(x0 + x * scale + i, y0 + y * scale + j) for j in range(scale) for i in range(scale)]


def skin(shot_path, bmp_path, table_path, x0, y0, root, scale=1):
    shot = Shot(shot_path)
    picture = bmp_pixels(bmp_path)
    key, rects = window_table(table_path)
    # Every control but the background may draw over it: the hand, the label, the list, the buttons.
    covered = [rect for name, rect in rects.items() if name != "Tlo"]
    keyed, figure, wrong_key, wrong_figure, smoothed = 0, 0, [], [], []
    # Every third pixel in each direction is plenty and keeps the check fast.
    for y in range(0, len(picture), 3):
        for x in range(0, len(picture[0]), 3):
            if any(left <= x < left + w and top <= y < top + h for left, top, w, h in covered):
                continue
            seen = block(shot, x0, y0, x, y, scale)
            # A scaled picture repeats each pixel; any mixing with its neighbours blurs the figure.
            if len(set(seen)) != 1:
                smoothed.append((x, y, seen))
            if picture[y][x] == key:
                keyed += 1
                if any(colour != root for colour in seen):
                    wrong_key.append((x, y, seen[0]))
            else:
                figure += 1
                if any(max(abs(a - b) for a, b in zip(colour, picture[y][x])) > 8 for colour in seen):
                    wrong_figure.append((x, y, seen[0], picture[y][x]))
    if keyed < 100 or figure < 100:
        fail(f"only {keyed} key-coloured and {figure} figure pixels to check: the picture is not the skin")
    problems = []
    if wrong_key:
        problems.append(f"{len(wrong_key)} of {keyed} key-coloured window pixels do not show the root "
                        f"colour {root}; (x, y, seen): {wrong_key[:5]}")
    # A few pixels may differ where the background is blended on its way to the screen.
    if len(wrong_figure) > figure // 100:
        problems.append(f"{len(wrong_figure)} of {figure} figure pixels differ from the background picture; "
                        f"(x, y, seen, picture): {wrong_figure[:5]}")
    if smoothed:
        problems.append(f"{len(smoothed)} picture pixels are not shown as even {scale}x{scale} blocks; "
                        f"(x, y, block): {smoothed[:3]}")
    if problems:
        fail("; ".join(problems))
    print(f"{keyed} key-coloured and {figure} figure pixels as expected at scale {scale}")


def composed(background, picture, left, top, key):
    """What the window holds where the picture is drawn at (left, top) over the background: the blend of
    the two, None where that is the key colour and the screen shows what lies beneath."""
    result = []
    for y, row in enumerate(picture):
        line = []
        for x, (red, green, blue, alpha) in enumerate(row):
            under = background[top + y][left + x]
            mixed = tuple((value * alpha + base * (255 - alpha) + 127) // 255
                          for value, base in zip((red, green, blue), under))
            line.append(None if mixed == key else (mixed, alpha))
        result.append(line)
    return result


def button(shot_path, bmp_path, table_path, name, shown_path, other_path, x0, y0, root, scale=1):
    shot = Shot(shot_path)
    background = bmp_pixels(bmp_path)
    key, rects = window_table(table_path)
    if name not in rects:
        fail(f"no control {name} in the table")
    left, top, width, height = rects[name]
    shown, other = png_pixels(shown_path), png_pixels(other_path)
    if len(shown) != height or len(shown[0]) != width:
        fail(f"{shown_path} is {len(shown[0])}x{len(shown)}, {name} is {width}x{height}")
    expected = composed(background, shown, left, top, key)
    unexpected = composed(background, other, left, top, key)
    wrong, telling, told = [], 0, 0
    for y in range(height):
        for x in range(width):
            seen = block(shot, x0 + left * scale, y0 + top * scale, x, y, scale)
            want = expected[y][x]
            # Blending rounds a little differently here and there where the picture is partly transparent.
            tolerance = 0 if want is None or want[1] == 255 else 3
            colour = root if want is None else want[0]
            if any(max(abs(a - b) for a, b in zip(pixel, colour)) > tolerance for pixel in seen):
                wrong.append((x, y, seen[0], colour))
            other_colour = root if unexpected[y][x] is None else unexpected[y][x][0]
            if max(abs(a - b) for a, b in zip(colour, other_colour)) > 8:
                telling += 1
                told += all(pixel != other_colour for pixel in seen)
    if telling < 20:
        fail(f"{shown_path} and {other_path} differ in only {telling} pixels of {name}: nothing to tell apart")
    if wrong:
        fail(f"{len(wrong)} of {width * height} pixels of {name} do not show {shown_path}; "
             f"(x, y, seen, expected): {wrong[:5]}")
    print(f"{name} shows {shown_path}; {told} of the {telling} pixels where it differs from {other_path} as well")


def child(shot_path, bmp_path, table_path, name, x0, y0, scale=1, margin=4):
    shot = Shot(shot_path)
    background = bmp_pixels(bmp_path)
    _key, rects = window_table(table_path)
    if name not in rects:
        fail(f"no control {name} in the table")
    left, top, width, height = rects[name]
    around = (left - margin, top - margin, width + 2 * margin, height + 2 * margin)
    for other, rect in rects.items():
        if other not in (name, "Tlo") and not (rect[0] >= around[0] + around[2] or rect[0] + rect[2] <= around[0] or
                                               rect[1] >= around[1] + around[3] or rect[1] + rect[3] <= around[1]):
            fail(f"{other} lies within {margin} pixels of {name}: the background around it cannot be told")
    # In screen pixels from here on: the background as the window shows it, each pixel a block.
    found, white = None, 0
    for y in range(around[1] * scale, (around[1] + around[3]) * scale):
        for x in range(around[0] * scale, (around[0] + around[2]) * scale):
            seen = shot.rgb(x0 + x, y0 + y)
            if seen != background[y // scale][x // scale]:
                if found is None:
                    found = [x, y, x, y]
                found = [min(found[0], x), min(found[1], y), max(found[2], x), max(found[3], y)]
            white += seen == (255, 255, 255)
    want = [left * scale, top * scale, (left + width) * scale - 1, (top + height) * scale - 1]
    if found != want:
        fail(f"{name} covers window pixels {found} (left, top, right, bottom), expected {want}")
    print(white)


def lines(shot_path, x, y, width, height):
    shot = Shot(shot_path)
    rows = [[i for i in range(width) if shot.rgb(x + i, y + j) != (255, 255, 255)] for j in range(height)]
    print(*min(rows, key=len))


TIME = rb"(\d\d):(\d\d):(\d\d)\.(\d\d\d)"


def laps(path, header, rows):
    """Checks the file against the header captions and the rows ("NUMBER ACTION"), each line ending in
    CR LF and encoded in Windows-1250; prints each row's time in milliseconds."""
    data = open(path, "rb").read()
    captions = header.split("\t")
    expected_header = (captions[0] + "\t" + captions[1] + "\t\t" + captions[2] + "\r\n").encode("cp1250")
    if not data.startswith(expected_header):
        fail(f"{path}: header {data[:len(expected_header) + 8]!r}, expected {expected_header!r}")
    lines = data[len(expected_header):].split(b"\r\n")
    if lines[-1] != b"" or len(lines) - 1 != len(rows):
        fail(f"{path}: {len(lines) - 1} CR LF rows, expected {len(rows)}: {data!r}")
    times = []
    for line, row in zip(lines, rows):
        number, action = row.split(" ", 1)
        pattern = re.escape(number.encode("cp1250")) + b"\t" + TIME + b"\t" + re.escape(action.encode("cp1250"))
        match = re.fullmatch(pattern, line)
        if not match:
            fail(f"{path}: row {line!r}, expected {number}, a time and {action!r} in Windows-1250")
        hours, minutes, seconds, millis = map(int, match.groups())
        times.append(((hours * 60 + minutes) * 60 + seconds) * 1000 + millis)
    print(*times)


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "pixel" and len(argv) == 5:
        print(*Shot(argv[2]).rgb(int(argv[3]), int(argv[4])))
    elif command == "differ" and len(argv) == 8:
        first, second = Shot(argv[2]), Shot(argv[3])
        x, y, w, h = map(int, argv[4:8])
        print(sum(first.rgb(x + i, y + j) != second.rgb(x + i, y + j) for j in range(h) for i in range(w)))
    elif command == "png" and len(argv) == 4:
        Shot(argv[2]).png(argv[3])
    elif command == "jpeg" and len(argv) == 5:
        jpeg(argv[2], int(argv[3]), int(argv[4]))
    elif command == "skin" and len(argv) in (8, 9):
        skin(argv[2], argv[3], argv[4], int(argv[5]), int(argv[6]), tuple(map(int, argv[7].split())),
             *map(int, argv[8:]))
    elif command == "button" and len(argv) in (11, 12):
        button(*argv[2:8], int(argv[8]), int(argv[9]), tuple(map(int, argv[10].split())), *map(int, argv[11:]))
    elif command == "child" and len(argv) in (8, 9):
        child(*argv[2:6], int(argv[6]), int(argv[7]), *map(int, argv[8:]))
    elif command == "lines" and len(argv) == 7:
        lines(argv[2], *map(int, argv[3:7]))
    elif command == "laps" and len(argv) >= 4:
        laps(argv[2], argv[3], argv[4:])
    else:
        fail("usage: see the head of screen.py")


if __name__ == "__main__":
    main(sys.argv)
