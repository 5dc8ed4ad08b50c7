#!/usr/bin/env bash
# The built program carries the hardening a Debian package has: a position-
# independent executable, the stack protector, fortified libc calls, read-only
# relocations and immediate binding, as Debian's hardening-check reads them.
# Control-flow and branch protection are not asked for: the program's own
# code is built with -fcf-protection, but the C runtime's start files on
# Debian 12 and 13 are not, and the linker keeps the marker only where every
# piece has it. A point the build does not promise (fortified calls in a
# build without the optimiser) is named with its reason and left out.
#   haertung_pruefen.sh PROGRAM [POINT=REASON...]
#   haertung_pruefen.sh --none REASON     (a build that promises no hardening)
# POINT is hardening-check's name for it: pie, stackprotector, fortify,
# relro, bindnow.
set -euo pipefail
. "$(dirname "$0")/checks.sh"
if [ "$1" = --none ]; then
    echo "skipped: this build promises no hardening: $2"
    exit "$skip_status"
fi
skip_unless_commands hardening-check:devscripts
program=$1
shift
left_out=(--nocfprotection)
# Newer hardening-check (Debian 13) also reads branch protection.
help=$(hardening-check --help 2>&1 || true)
if [[ $help == *--nobranchprotection* ]]; then
    left_out+=(--nobranchprotection)
fi
for point in "$@"; do
    [[ $help == *"--no${point%%=*}"* ]] || { echo "hardening-check has no point ${point%%=*}" >&2; exit 2; }
    echo "not checked: ${point%%=*}, as ${point#*=}"
    left_out+=("--no${point%%=*}")
done
hardening-check "${left_out[@]}" "$program"
