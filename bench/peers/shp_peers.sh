#!/usr/bin/env bash
# Runs libLorvikSHP (shp-extract), readability-lxml (Debian python3-readability) and, where
# npm can install it, Mozilla Readability with jsdom over the same recorded pages in one run,
# and prints per-page medians, ratios and body overlap with the true text.
#
#   bench/peers/shp_peers.sh [build folder]       (default: build)
#
# The npm packages go into a scratch folder outside the repository, removed at the end.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${1:-$repo/build}"
tool="$build/app/shp-extract"
pages="$repo/../shared/fixtures/pages"

if [ ! -x "$tool" ]; then
  echo "shp_peers: $tool not found; build first (cmake --build $build)" >&2
  exit 1
fi
if [ ! -d "$pages" ]; then
  echo "shp_peers: recorded pages not found at $pages" >&2
  exit 1
fi
if ! /usr/bin/python3 -c 'import readability, lxml' 2>/dev/null; then
  echo "shp_peers: needs Debian's python3-readability and python3-lxml" >&2
  exit 1
fi

scratch="$(mktemp -d "${TMPDIR:-/tmp}/shp-peers.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

node_modules=""
if command -v npm >/dev/null && command -v node >/dev/null; then
  if (cd "$scratch" && npm init -y >/dev/null 2>&1 &&
      npm install --silent --no-audit --no-fund @mozilla/readability jsdom >/dev/null 2>&1); then
    node_modules="$scratch/node_modules"
  else
    echo "shp_peers: npm could not install @mozilla/readability and jsdom; running without them" >&2
  fi
else
  echo "shp_peers: no node/npm; running without Mozilla Readability" >&2
fi

/usr/bin/python3 "$here/shp_peers.py" --tool "$tool" --pages "$pages" --scratch "$scratch" \
  --node-modules "$node_modules" "${@:2}"
