#!/usr/bin/env python3
"""Reads the answers of `cellarithmics --solve` in JSON Lines or CSV, as a program that uses
them would: the whole output must decode as strict UTF-8, every JSON line must parse with
json.loads (every CSV record with csv.reader), and each puzzle's fields are printed one a line,
as `repr` of the parsed values, for the test to compare."""
import csv
import io
import json
import sys


def main():
    form, path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as answers:
        text = answers.read().decode("utf-8", errors="strict")
    if form == "json":
        for number, line in enumerate(text.split("\n")[:-1], start=1):
            value = json.loads(line)
            if not isinstance(value, dict):
                sys.exit(f"line {number}: not an object")
            print(repr(sorted(value.items())))
    else:
        reader = csv.reader(io.StringIO(text, newline=""), strict=True)
        for record in reader:
            print(repr(record))


if __name__ == "__main__":
    main()
