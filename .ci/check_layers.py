#!/usr/bin/env python3
"""Checks that no dependency runs back up the layers.

    .ci/check_layers.py [BUILD_DIR]

The layers, bottom first: hostapi/ (the host interfaces and their vocabulary), platform/ (the
host's libraries), then AlarmHostUI/ (the plug-in) and sim/ (the simulated services) side by side,
then client/. Each quoted #include of the product's sources is resolved to the folder that holds
the file and must point to the file's own layer or one allowed below it. With a build folder, the
CMake target graph (cmake --graphviz) is checked by the same rules. Exits 1 on any arrow up.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Layer -> the layers it may use. A layer always uses itself.
ALLOWED = {
    "hostapi": set(),
    "platform": {"hostapi"},
    "plugin": {"platform", "hostapi"},
    "sim": {"platform", "hostapi"},
    "client": {"sim", "platform", "hostapi"},
}
# Source folders and the include roots they publish, by layer.
FOLDERS = {
    "hostapi": ["hostapi"],
    "platform": ["platform"],
    "plugin": ["AlarmHostUI"],
    "sim": ["sim"],
    "client": ["client", "client/journal"],
}
TARGETS = {
    "alarmhost_hostapi": "hostapi",
    "alarmhost_hostlink": "hostapi",
    "LmPlatform": "platform",
    "alarmhostui_core": "plugin",
    "AlarmHostUI": "plugin",
    "alarmhost_sim": "sim",
    "alarmhost_journal": "client",
    "alarmhost_client_lib": "client",
    "alarmhost-client": "client",
}
# Build-order edges that cmake --graphviz shows like links: the client builds the plug-in it loads
# at run time, so that bin/ runs as it stands, and never links it.
LOADS = {("alarmhost-client", "AlarmHostUI")}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    rel = os.path.relpath(path, ROOT)
    for layer, folders in FOLDERS.items():
        if rel.split(os.sep)[0] == folders[0].split("/")[0]:
            return layer
    return None


def resolve(source, name):
    """The layer of the file that a quoted include names, or None when it is not ours."""
    own = os.path.join(os.path.dirname(source), name)
    if os.path.isfile(own):
        return layer_of(own)
    found = [layer for layer, folders in FOLDERS.items()
             for folder in folders if os.path.isfile(os.path.join(ROOT, folder, name))]
    own_layer = layer_of(source)
    if own_layer in found:
        return own_layer
    return found[0] if found else None


def check_includes():
    faults = []
    for layer, folders in FOLDERS.items():
        top = os.path.join(ROOT, folders[0])
        for dirpath, _, files in os.walk(top):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                source = os.path.join(dirpath, name)
                with open(source, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for include in INCLUDE.findall(text):
                    target = resolve(source, include)
                    if target and target != layer and target not in ALLOWED[layer]:
                        faults.append(f"{os.path.relpath(source, ROOT)}: {layer} includes "
                                      f"\"{include}\" of {target}")
    return faults


def check_targets(build_dir):
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        dot = os.path.join(tmp, "targets.dot")
        subprocess.run(["cmake", f"--graphviz={dot}", build_dir], check=True,
                       stdout=subprocess.DEVNULL)
        with open(dot, encoding="utf-8") as f:
            text = f.read()
    names = {node: label.split("\\n")[0]
             for node, label in re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text)}
    for src, dst in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        a, b = TARGETS.get(names[src]), TARGETS.get(names[dst])
        if a and b and a != b and b not in ALLOWED[a] and (names[src], names[dst]) not in LOADS:
            faults.append(f"target {names[src]} ({a}) links {names[dst]} ({b})")
    return faults


def main():
    faults = check_includes()
    if len(sys.argv) > 1:
        faults += check_targets(sys.argv[1])
    for fault in faults:
        print(fault)
    print(f"check_layers: {'no arrow runs back up' if not faults else f'{len(faults)} arrows up'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
