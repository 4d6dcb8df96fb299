#!/usr/bin/env python3
"""Runs every art generator.

    python3 tools/artgen/build.py            # rewrites art/
    python3 tools/artgen/build.py --out DIR  # writes the catalogue into DIR instead
    python3 tools/artgen/build.py --check    # writes into a temporary folder and compares with art/

--check fails when a generated file differs from art/ byte for byte (a hand edit, or a generator
changed without regenerating) and when art/ holds a file that no generator writes.
"""
import argparse
import filecmp
import os
import runpy
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import lib.core  # noqa: E402


def generators():
    out = []
    for folder in sorted(os.listdir(HERE)):
        d = os.path.join(HERE, folder)
        if folder in ("lib", "__pycache__") or not os.path.isdir(d):
            continue
        out += [os.path.join(d, f) for f in sorted(os.listdir(d)) if f.endswith(".py") and not f.startswith("_")]
    return out


def build(out_dir):
    lib.core.set_out(out_dir)
    owner = {}
    for g in generators():
        before = len(lib.core.written())
        runpy.run_path(g, run_name="__main__")
        for f in lib.core.written()[before:]:
            if f in owner:
                sys.exit("%s: %s is also written by %s" % (os.path.relpath(g, HERE), f, owner[f]))
            owner[f] = os.path.relpath(g, HERE)
    return owner


def catalogue_files(root):
    found = []
    for d, _, files in os.walk(root):
        found += [os.path.relpath(os.path.join(d, f), root) for f in files if f.endswith(".json")]
    return sorted(found)


def check():
    art = lib.core.ART
    with tempfile.TemporaryDirectory(prefix="artgen-") as tmp:
        owner = build(tmp)
        problems = []
        for f in sorted(owner):
            mine = os.path.join(art, f)
            if not os.path.exists(mine):
                problems.append("art/%s is missing: run python3 tools/artgen/build.py" % f)
            elif not filecmp.cmp(mine, os.path.join(tmp, f), shallow=False):
                problems.append("art/%s differs from what %s writes: edit the generator and rebuild, "
                                "never the file" % (f, owner[f]))
        for f in catalogue_files(art):
            if f not in owner:
                problems.append("art/%s has no generator in tools/artgen/" % f)
    for p in problems:
        print(p)
    print("%d generated files checked, %d problems" % (len(owner), len(problems)))
    return 1 if problems else 0


def main():
    ap = argparse.ArgumentParser(description="Regenerates the art catalogue.")
    ap.add_argument("--out", help="write into this folder instead of art/")
    ap.add_argument("--check", action="store_true", help="compare a fresh build with art/")
    a = ap.parse_args()
    if a.check:
        return check()
    owner = build(os.path.abspath(a.out) if a.out else lib.core.ART)
    print("%d files written" % len(owner))
    return 0


if __name__ == "__main__":
    sys.exit(main())
