"""The one reader of the control table (TikmerKod/ControlTable.h) for the end-to-end tests of both
systems, from the standard library only.

  control_table.py CONTROLTABLE_H    the table as shell assignments (see shell())

Python callers import read().
"""
import os
import re
import sys


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def read(path):
    """The table as a dict: width, height, key (R, G, B), rects {name: (left, top, width, height)} in
    stacking order, pictures {button: (idle file, hover file)} as files of assets/ and columns
    [(caption, width)]."""
    source = open(path, encoding="utf-8").read()
    constants = {name: int(value) for name, value in
                 re.findall(r"inline constexpr (?:int|TColor) (\w+) = (\d+);", source)}
    for name in ("WindowWidth", "WindowHeight", "KeyColor"):
        if name not in constants:
            fail(f"{path}: no {name}")

    def number(word):
        word = word.strip()
        return int(word) if word.isdigit() else constants[word]

    controls = re.findall(r'Describe\w+\("(\w+)",\s*\{([^}]*)\}', source)
    if len(controls) < 10:
        fail(f"{path}: only {len(controls)} controls found")
    rects = {name: tuple(number(word) for word in rect.split(",")) for name, rect in controls}
    # The store's items and their files are listed in a data file beside the store's description.
    files = {}
    stored = os.path.join(os.path.dirname(path), "description", "StoredPictures.txt")
    for line in open(stored, encoding="utf-8"):
        words = line.split()
        if len(words) >= 2 and not words[0].startswith("#"):
            files[words[0]] = words[1]
    pictures = {}
    for name, idle, hover in re.findall(r'DescribeButton\("(\w+)",\s*\{[^}]*\},\s*"(\w+)",\s*"(\w+)"', source):
        if idle not in files or hover not in files:
            fail(f"{path}: the pictures of {name} are not among the stored files")
        pictures[name] = (files[idle], files[hover])
    columns = re.search(r"LapListColumns\{\s*\{(.*?)\}\};", source, re.S)
    if not columns:
        fail(f"{path}: no LapListColumns")
    key = constants["KeyColor"]
    return {
        "width": constants["WindowWidth"],
        "height": constants["WindowHeight"],
        "key": (key & 0xFF, key >> 8 & 0xFF, key >> 16 & 0xFF),
        "rects": rects,
        "pictures": pictures,
        "columns": [(caption, int(width)) for caption, width in
                    re.findall(r'\{"([^"]*)",\s*(\d+)\}', columns.group(1))],
    }


def shell(path):
    """The table as shell assignments: WINDOW_W, WINDOW_H, KEY_RGB ("R G B"), NAME_RECT ("LEFT TOP WIDTH
    HEIGHT") for every control, NAME_PICTURES ("IDLE.png HOVER.png") for every button, COLUMNS (the
    list's captions, separated by tabs) and COLUMN_WIDTHS."""
    table = read(path)
    lines = [f"WINDOW_W={table['width']}", f"WINDOW_H={table['height']}",
             f"KEY_RGB='{' '.join(map(str, table['key']))}'"]
    lines += [f"{name}_RECT='{' '.join(map(str, rect))}'" for name, rect in table["rects"].items()]
    lines += [f"{name}_PICTURES='{idle} {hover}'" for name, (idle, hover) in table["pictures"].items()]
    lines.append("COLUMNS='" + "\t".join(caption for caption, _width in table["columns"]) + "'")
    lines.append("COLUMN_WIDTHS='" + " ".join(str(width) for _caption, width in table["columns"]) + "'")
    print("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        fail("usage: control_table.py CONTROLTABLE_H")
    shell(sys.argv[1])
