#!/usr/bin/env bash
# Builds a configured build folder and fails on any compiler or linker warning, as well as on
# a failed build. The output is scanned rather than the compiler told -Werror: ccache replays
# a cached compile's warnings, so a cached object is checked as strictly as a fresh one, and
# the cache stays shared with builds that do not check.
set -uo pipefail
build=$1; shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --build "$build" "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || exit "$status"
if grep -E '(^|[^A-Za-z])warning:' "$log" >/dev/null; then
  echo "build-checked: $(grep -cE '(^|[^A-Za-z])warning:' "$log") warning(s) in $build; warnings are errors here:" >&2
  grep -E '(^|[^A-Za-z])warning:' "$log" | sort -u >&2
  exit 1
fi
