#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own.

Arrows point down only: engine includes engine; kits include engine and kits; game includes
engine, kits and game; app wires everything. A project include is one written as
#include "layer/...", so system headers and same-folder includes are never in question.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository this script lives in)
"""
import pathlib
import re
import sys

# What each layer may include, by the first folder of the included path.
ALLOWED = {
    "engine": {"engine"},
    "kits": {"engine", "kits"},
    "game": {"engine", "kits", "game"},
}
LAYERS = {"engine", "kits", "game", "app"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')
SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def upward_includes(root):
    for layer, allowed in ALLOWED.items():
        base = root / layer
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SUFFIXES or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and match.group(1) in LAYERS and match.group(1) not in allowed:
                    yield f"{path.relative_to(root)}:{number}: {layer} includes {match.group(1)}/ ({line.strip()})"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = list(upward_includes(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} upward include(s): a layer may include only the layers below it")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
