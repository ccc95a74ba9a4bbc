"""Reads a CSV file back with Python's csv module and checks it against its fields' bytes.

Usage: read_csv_records.py RECORDS EXPECTED

EXPECTED has one line for each record of RECORDS: the bytes of each field in hex, joined by
commas. Each record must read back, by csv.reader with strict quoting, as those fields decoded
as UTF-8 with one U+FFFD for each maximal subpart of an ill-formed sequence (Python's
"replace"). RECORDS as a whole must be strict UTF-8, and outside quoted fields CR and LF may
stand only together, as the CR LF that ends each record. Exits 1 and names the records that
differ, 2 when the files cannot be read.
"""

import csv
import io
import sys

SHOWN = 10  # the differences written out before the rest are only counted


def bare_line_ends(text):
    """The offsets of the CRs and LFs outside quoted fields that are not part of a CR LF."""
    bare = []
    quoted = False
    for offset, ch in enumerate(text):
        if ch == '"':
            quoted = not quoted  # a doubled quote inside a field toggles twice
        elif quoted:
            continue
        elif ch == "\r" and text[offset + 1 : offset + 2] != "\n":
            bare.append(offset)
        elif ch == "\n" and text[offset - 1 : offset] != "\r":
            bare.append(offset)
    return bare


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    records_path, expected_path = sys.argv[1:]
    with open(records_path, "rb") as records_file:
        raw = records_file.read()
    with open(expected_path, encoding="ascii") as expected_file:
        expected = [
            [bytes.fromhex(field).decode("utf-8", errors="replace") for field in line.split(",")]
            for line in expected_file.read().split("\n")[:-1]
        ]

    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        print(f"{records_path} is not valid UTF-8: {error}")
        return 1
    if not text.endswith("\r\n"):
        print(f"{records_path} does not end with CR LF")
        return 1
    bare = bare_line_ends(text)
    if bare:
        print(f"{records_path}: a CR or LF outside quotes and not in a CR LF at offsets {bare[:SHOWN]}")
        return 1
    try:
        records = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    except csv.Error as error:
        print(f"{records_path}: not CSV: {error}")
        return 1
    if len(records) != len(expected):
        print(f"{len(records)} records, {len(expected)} expected")
        return 1

    differences = [
        f"record {number}: read {record!r}, expected {fields!r}"
        for number, (record, fields) in enumerate(zip(records, expected), start=1)
        if record != fields
    ]
    for difference in differences[:SHOWN]:
        print(difference)
    if len(differences) > SHOWN:
        print(f"... and {len(differences) - SHOWN} more")
    if differences:
        return 1
    replaced = sum(field.count("\ufffd") for fields in expected for field in fields)
    print(f"{len(records)} records read back, {replaced} U+FFFD among their fields")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (OSError, ValueError) as error:
        print(f"read_csv_records.py: {error}")
        sys.exit(2)
