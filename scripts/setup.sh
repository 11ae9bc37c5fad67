#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
set -euo pipefail
packages=(cmake ninja-build g++ lld libprotobuf-dev protobuf-compiler libgtest-dev libgmock-dev libbenchmark-dev)
# Only the benchmarks need these (the side-by-side benchmark of the text
# helpers runs Lua; the release preset compiles the message modules with
# clang and profiles the start-up order under valgrind when they are there);
# no test does. `setup.sh --bench` installs them too.
bench_packages=(lua5.1 luajit clang valgrind)
[ "${1:-}" = "--bench" ] && packages+=("${bench_packages[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "missing packages: ${missing[*]}" >&2
  echo "install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
