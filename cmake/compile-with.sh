#!/bin/sh
# A compiler launcher that compiles with another compiler: CMake calls it as
#   compile-with.sh OTHER COMPILER ARGS...
# and OTHER compiles ARGS in COMPILER's place.
other=$1
shift 2
exec "$other" "$@"
