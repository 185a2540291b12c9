#!/usr/bin/env python3
"""Checks the direction of the calls among the source files under src/:

- no include circle, taking each .h/.cpp pair as one unit;
- the layers: core/ includes only core/, cli/ only core/ and cli/, ui/ anything but cli/
  and app/;
- the order of the folders within core/ and within ui/ (FOLDER_ORDER, written out in
  docs/architecture.md): a folder includes only itself and the folders of lower levels,
  never a folder of its own level or above, so that no two folders include each other;
  a folder missing from the order is a fault too;
- no std::function member in a core or cli header: the core calls back into a caller
  only for the length of one call (an argument), never through a stored hook.

Prints each fault; exit status 1 when there is one."""
import os
import re
import sys

# The levels of the folders, lowest first; a folder includes only lower levels.
FOLDER_ORDER = {
    "core": [
        ["data"],
        ["platform", "birthday", "sort", "listing", "contact", "main_window"],
        ["exchange"],
        ["vcard", "csv"],
        ["dav"],
        ["sync"],
        ["program"],
    ],
    "ui": [
        ["widgets"],
        ["platform", "main_view"],
        ["editor"],
        ["birthday", "contact", "exchange", "listing", "options", "sort", "sync"],
        ["main_window"],
    ],
}

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
if len(sys.argv) > 1:  # another tree, for the check's own test
    root = sys.argv[1]
units = {}
for folder, _, files in os.walk(root):
    for name in files:
        if name.endswith((".h", ".cpp")):
            path = os.path.join(folder, name)
            unit = os.path.relpath(os.path.splitext(path)[0], root)
            units.setdefault(unit, []).append(path)


def resolve(include, here):
    for base in (os.path.dirname(here), root):
        candidate = os.path.relpath(os.path.splitext(os.path.normpath(os.path.join(base, include)))[0], root)
        if candidate in units:
            return candidate
    return None


edges = {unit: set() for unit in units}
for unit, paths in units.items():
    for path in paths:
        with open(path, encoding="utf-8") as source:
            for include in re.findall(r'^#include "([^"]+)"', source.read(), re.M):
                target = resolve(include, path)
                if target and target != unit:
                    edges[unit].add(target)

# Tarjan's strongly connected components.
index, low, stack, on_stack, circles = {}, {}, [], set(), []
sys.setrecursionlimit(10000)


def visit(unit):
    index[unit] = low[unit] = len(index)
    stack.append(unit)
    on_stack.add(unit)
    for target in edges[unit]:
        if target not in index:
            visit(target)
            low[unit] = min(low[unit], low[target])
        elif target in on_stack:
            low[unit] = min(low[unit], index[target])
    if low[unit] == index[unit]:
        component = []
        while True:
            member = stack.pop()
            on_stack.discard(member)
            component.append(member)
            if member == unit:
                break
        if len(component) > 1:
            circles.append(sorted(component))


for unit in sorted(units):
    if unit not in index:
        visit(unit)
faults = ["include circle: " + " ".join(circle) for circle in circles]

allowed = {"core": ("core",), "cli": ("core", "cli"), "ui": ("core", "ui"), "app": ("core", "cli", "ui")}
for unit, targets in sorted(edges.items()):
    layer = unit.split(os.sep)[0]
    for target in sorted(targets):
        if layer in allowed and target.split(os.sep)[0] not in allowed[layer]:
            faults.append("layer: %s includes %s" % (unit, target))

level_of = {}
for layer, levels in FOLDER_ORDER.items():
    for level, folders in enumerate(levels):
        for folder in folders:
            level_of[(layer, folder)] = level


def folder_of(unit):
    parts = unit.split(os.sep)
    return (parts[0], parts[1]) if parts[0] in FOLDER_ORDER and len(parts) > 2 else None


for unit in sorted(units):
    folder = folder_of(unit)
    if folder and folder not in level_of:
        faults.append("folder %s/%s has no place in the order" % folder)
for unit, targets in sorted(edges.items()):
    here = folder_of(unit)
    for target in sorted(targets):
        there = folder_of(target)
        if not here or not there or here == there or here[0] != there[0]:
            continue
        if here in level_of and there in level_of and level_of[there] >= level_of[here]:
            faults.append("order: %s includes %s (%s/%s is not below %s/%s)" %
                          (unit, target, there[0], there[1], here[0], here[1]))

member = re.compile(r"^\s+(?:mutable\s+)?std::function<.*>\s+\w+\s*(?:=[^;]*|\{[^;]*\})?;", re.M)
for unit, paths in sorted(units.items()):
    if unit.split(os.sep)[0] not in ("core", "cli"):
        continue
    for path in paths:
        if path.endswith(".h"):
            with open(path, encoding="utf-8") as source:
                for found in member.finditer(source.read()):
                    faults.append("stored hook in %s: %s" % (unit, found.group(0).strip()))

for fault in faults:
    print(fault)
sys.exit(1 if faults else 0)
