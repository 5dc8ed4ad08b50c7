#!/usr/bin/env bash
# The built program carries the hardening a Debian package has: a position-
# independent executable, the stack protector, fortified libc calls, read-only
# relocations and immediate binding, as Debian's hardening-check reads them.
# Control-flow and branch protection are not asked for: the program's own
# code is built with -fcf-protection, but the C runtime's start files on
# Debian 12 and 13 are not, and the linker keeps the marker only where every
# piece has it.
#   haertung_pruefen.sh PROGRAM
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"
braucht hardening-check:devscripts
nicht=(--nocfprotection)
# Newer hardening-check (Debian 13) also reads branch protection.
hilfe=$(hardening-check --help 2>&1 || true)
if [[ $hilfe == *--nobranchprotection* ]]; then
    nicht+=(--nobranchprotection)
fi
hardening-check "${nicht[@]}" "$1"
