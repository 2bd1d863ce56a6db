#!/usr/bin/env python3
"""Checks that includes run one way through the source tree.

A component is a header and its source file together. No component may reach
itself again through its includes, and a folder may include only the folders
the README's map lets it use (platform/ counted by its facility folders).
"""
import collections
import os
import re
import sys

ALLOWED = {
    "app": {"access", "appearance", "game", "platform/*"},
    "game": {"about", "sound", "words", "platform/*"},
    "access": {"game", "platform/forms"},
    "appearance": {"game", "platform/*"},
    "about": {"platform/*"},
    "sound": {"platform/*"},
    "words": {"platform/*"},
    "audiomodule": {"platform/sound"},
    "buildtools": {"platform/pictures"},
    "platform/dialogs": {"platform/forms"},
    "platform/sound": {"platform/forms", "platform/system"},
    "platform/pictures": {"platform/program"},
    "platform/forms": set(),
    "platform/system": set(),
    "platform/program": set(),
}


def folder(component):
    parts = component.split("/")
    return "/".join(parts[:2]) if parts[0] == "platform" else parts[0]


def allowed(source, target):
    rules = ALLOWED.get(source, set())
    return target in rules or (target.startswith("platform/") and "platform/*" in rules)


def include_graph(src):
    graph = collections.defaultdict(set)
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            component = os.path.splitext(os.path.relpath(path, src))[0]
            graph[component]
            with open(path, encoding="utf-8") as text:
                for included in re.findall(r'^#include "([^"]+)"', text.read(), re.M):
                    if os.path.exists(os.path.join(src, included)):
                        target = os.path.splitext(included)[0]
                        if target != component:
                            graph[component].add(target)
    return graph


def circles(graph):
    found, state = [], {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                found.append(path[path.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt, path)
        path.pop()
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node, [])
    return found


def main():
    src = sys.argv[1]
    graph = include_graph(src)
    faults = []
    for circle in circles(graph):
        faults.append("circle: " + " -> ".join(circle))
    for component, targets in sorted(graph.items()):
        for target in sorted(targets):
            a, b = folder(component), folder(target)
            if a != b and not allowed(a, b):
                faults.append(f"{component} includes {target}: {a}/ may not use {b}/")
    unknown = sorted({folder(c) for c in graph} - set(ALLOWED))
    for name in unknown:
        faults.append(f"src/{name}/ is not in the map of layers")
    for fault in faults:
        print(fault)
    print(f"{len(graph)} components, {sum(map(len, graph.values()))} includes, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
