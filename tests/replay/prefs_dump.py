#!/usr/bin/env python3
"""Prints every saved key of a data folder's prefs.sqlite3, one per line in key order, so two
folders' saved keys can be compared as text."""
import sqlite3
import sys

db = sqlite3.connect(f"file:{sys.argv[1]}/prefs.sqlite3?mode=ro", uri=True)
for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"):
    for row in sorted(db.execute(f'SELECT * FROM "{table}"').fetchall(), key=repr):
        print(table, *row)
