#!/usr/bin/env bash
# Builds the default configuration and plays the demo scenario.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target feature-host
exec build/default/tools/feature-host run scenarios/demo/first_session.scn
