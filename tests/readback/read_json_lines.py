"""Reads a JSON Lines file back with Python's json module and checks it against its inputs.

Usage: read_json_lines.py LINES EXPECTED

EXPECTED has one line for each line of LINES: "v:" for an input that is well-formed UTF-8 or
"x:" for one that need not be, then the input's bytes in hex. The i-th line of LINES (counted
from 0) must be the object {"value": T, "name " + T: i, "valid": B, "nothing": null}, with its
fields in that order, where T is the input decoded as UTF-8 with one U+FFFD for each maximal
subpart of an ill-formed sequence (Python's "replace") and exactly the input decoded when it is
marked "v:". LINES as a whole must be strict UTF-8, every line ended by LF, with no raw control
character or DEL in it. Exits 1 and names the lines that differ, 2 when the files cannot be read.
"""

import json
import sys

SHOWN = 10  # the differences written out before the rest are only counted


def expected_fields(index, mark, hexed):
    """The fields the index-th line must hold, or a reason why its expectation is broken."""
    data = bytes.fromhex(hexed)
    if mark == "v":
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError as error:
            return None, f"marked well-formed but is not: {error}"
    elif mark == "x":
        text = data.decode("utf-8", errors="replace")
    else:
        return None, f"unknown mark {mark!r}"
    return [("value", text), ("name " + text, index), ("valid", mark == "v"), ("nothing", None)], None


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    lines_path, expected_path = sys.argv[1:]
    with open(lines_path, "rb") as lines_file:
        raw = lines_file.read()
    with open(expected_path, encoding="ascii") as expected_file:
        expected = expected_file.read().split("\n")[:-1]

    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        print(f"{lines_path} is not valid UTF-8: {error}")
        return 1
    if not text.endswith("\n"):
        print(f"{lines_path} does not end with a line end")
        return 1
    # Only LF ends a line of JSON Lines: str.splitlines would also cut at U+2028, U+0085 and
    # the other separators, which a string may hold as they stand.
    lines = text.split("\n")[:-1]
    if len(lines) != len(expected):
        print(f"{len(lines)} lines, {len(expected)} expected")
        return 1

    differences = []
    ill_formed = 0
    for index, (line, expectation) in enumerate(zip(lines, expected)):
        number = index + 1
        mark, _, hexed = expectation.partition(":")
        fields, broken = expected_fields(index, mark, hexed)
        if broken:
            differences.append(f"line {number}: expectation {broken}")
            continue
        try:
            bytes.fromhex(hexed).decode("utf-8")
        except UnicodeDecodeError:
            ill_formed += 1
        raw_controls = [ch for ch in line if ord(ch) < 0x20 or ch == "\x7f"]
        if raw_controls:
            differences.append(f"line {number}: raw control characters {raw_controls!r} in {line!r}")
            continue
        try:
            parsed = json.loads(line)
        except json.JSONDecodeError as error:
            differences.append(f"line {number}: not JSON ({error}): {line!r}")
            continue
        if not isinstance(parsed, dict) or list(parsed.items()) != fields:
            differences.append(f"line {number}: read {parsed!r}, expected {dict(fields)!r}")

    for difference in differences[:SHOWN]:
        print(difference)
    if len(differences) > SHOWN:
        print(f"... and {len(differences) - SHOWN} more")
    if differences:
        return 1
    print(f"{len(lines)} lines read back, {ill_formed} of them from ill-formed UTF-8")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (OSError, ValueError) as error:
        print(f"read_json_lines.py: {error}")
        sys.exit(2)
