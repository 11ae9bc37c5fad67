#!/usr/bin/env bash
# What a developer waits for, measured in an up-to-date build directory
# (default: build/default) and printed as ratios to the budgets:
#   - touching one page's source: build steps and seconds (budget 5 s);
#   - touching the page kit's header: objects rebuilt (budget a quarter);
#   - the largest page source after preprocessing (budget 1.5 MB), whole and
#     without the compiler's and protobuf's own headers, with the floor those
#     headers set on their own.
# Usage: scripts/build-figures.sh [BUILD_DIR] [PAGE_SOURCE]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/default}
page=${2:-items/noxpod/PickNoxpodPage.cpp}
[ -f "$dir/build.ninja" ] || { echo "no build in $dir: configure and build it first" >&2; exit 2; }
ninja -C "$dir" >/dev/null

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

touch "$page"
start=$(date +%s.%N)
# The first step re-checks the source globs, which every build does.
steps=$(ninja -C "$dir" | grep '^\[' | grep -vc 'Re-checking globbed' || true)
secs=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
echo "touch one page ($page): $steps build steps, $secs s; $(ratio "$secs" 5) of the 5 s budget"

# The objects a touch of the header rebuilds: those whose recorded
# dependencies name it.
objects=$(ninja -C "$dir" -t targets all | grep -c '\.o:' || true)
kit=$(ninja -C "$dir" -t deps | awk '/^[^ ].*\.o: / { obj = $1 } /framework\/pages\/PageKit\.h$/ { n[obj] = 1 } END { print length(n) }')
echo "touch framework/pages/PageKit.h: $kit of $objects objects rebuilt; $(ratio "$kit" "$((objects / 4))") of the quarter budget"

# Preprocess every page source as the build compiles it, without the
# precompiled header (which stands for the same headers).
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 - "$dir" "$tmp" <<'EOF'
import json, os, re, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor
build, tmp = sys.argv[1], sys.argv[2]
root = os.getcwd()
feature = ("tasks", "crew", "items", "equipment", "pets", "ship", "alliance",
           "competitions", "modes", "events", "framework/pages")
entries = [e for e in json.load(open(os.path.join(build, "compile_commands.json")))
           if os.path.relpath(e["file"], root).startswith(feature) and "/tests/" not in e["file"]
           # A folder's registration names every page class it holds: no page.
           and os.path.basename(e["file"]) != "Register.cpp"]

def preprocess(e, source=None):
    args = shlex.split(e["command"])
    out, i = [], 0
    while i < len(args):
        a = args[i]
        if a in ("-o", "-MF", "-MT", "-include"):
            i += 2; continue
        if a in ("-c", "-MD", "-Winvalid-pch"):
            i += 1; continue
        out.append(a); i += 1
    if source: out[-1] = source
    text = subprocess.run(out + ["-E"], cwd=e["directory"], capture_output=True, text=True, errors="replace").stdout
    whole = own = 0
    system = True
    for line in text.splitlines(True):
        m = re.match(r'# \d+ "([^"]+)"', line)
        if m:
            system = m.group(1).startswith("/usr/")
            continue
        whole += len(line)
        if not system: own += len(line)
    return whole, own

with ThreadPoolExecutor(os.cpu_count()) as pool:
    sizes = list(pool.map(lambda e: (preprocess(e), os.path.relpath(e["file"], root)), entries))
floor_src = os.path.join(tmp, "floor.cpp")
with open(floor_src, "w") as f:
    f.write("#include <functional>\n#include <memory>\n#include <optional>\n#include <string>\n"
            "#include <vector>\n#include <google/protobuf/message.h>\n")
floor, _ = preprocess(entries[0], floor_src)
budget = 1.5e6
for key, what in ((0, "whole"), (1, "without the compiler's and protobuf's headers")):
    ranked = sorted(sizes, key=lambda s: -s[0][key])
    largest = ranked[0][0][key]
    print(f"page sources after preprocessing ({len(sizes)}), {what}: largest {largest / 1e6:.2f} MB, "
          f"{largest / budget:.2f} of the 1.5 MB budget; "
          + ", ".join(f"{name} {size[key] / 1e6:.2f}" for size, name in ranked[:3]))
print(f"  floor: <functional> <memory> <optional> <string> <vector> and protobuf's message.h alone are "
      f"{floor / 1e6:.2f} MB")
EOF
