#!/usr/bin/env bash
# What velquist.exe needs and carries: it imports only DLLs that every
# Windows (8 or later) has, it asks Windows for ASLR (with high entropy) and
# DEP and carries the stack protector, and it holds the Velquist icon and a
# version resource with the project's version and a German description.
#   exe_pruefen.sh VELQUIST_EXE VERSION
set -euo pipefail
. "$(dirname "$0")/../checks.sh"
exe=$1
version=$2
status=0

# The system's own DLLs, as Windows ships them; api-ms-win-* are the API
# sets of Windows 8 and later. Nothing of Qt, of the C++ runtime or of MinGW.
windows_dlls='^(advapi32|authz|comdlg32|d3d9|d3d11|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|opengl32|setupapi|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|api-ms-win-core-[a-z0-9-]+)\.dll$'
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
echo "imports:" "${imports//$'\n'/ }"
foreign=$(grep -Ev "$windows_dlls" <<<"$imports" || true)
check "imports only Windows' own DLLs${foreign:+ (not: $foreign)}" test -z "$foreign" || status=1

# The header's DllCharacteristics, one flag a line.
characteristics=$(x86_64-w64-mingw32-objdump -p "$exe" |
    awk '/^DllCharacteristics/ { on = 1; next } on && /^\t\t/ { print $1; next } { on = 0 }')
echo "DllCharacteristics:" "${characteristics//$'\n'/ }"
check "ASLR (DYNAMIC_BASE)" grep -qx DYNAMIC_BASE <<<"$characteristics" || status=1
check "high-entropy ASLR (HIGH_ENTROPY_VA)" grep -qx HIGH_ENTROPY_VA <<<"$characteristics" || status=1
check "DEP (NX_COMPAT)" grep -qx NX_COMPAT <<<"$characteristics" || status=1
check "the stack protector is linked in" grep -qw __stack_chk_fail <<<"$(x86_64-w64-mingw32-nm "$exe")" || status=1

resources=$(wrestool -l "$exe")
check "carries a group icon" grep -q 'type=group_icon' <<<"$resources" || status=1
check "its icon has 7 sizes, 16 to 256 pixels" test "$(grep -c 'type=icon ' <<<"$resources")" -eq 7 || status=1
texts=$(wrestool -x --raw -t16 "$exe" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]äöüÄÖÜß–' '\n')
check "the version resource names Velquist" grep -qx 'Velquist' <<<"$texts" || status=1
check "the version resource holds version $version" grep -qx "$version" <<<"$texts" || status=1
check "the file description is German" grep -qx 'Velquist – Ertrag pro Bewegungspunkt für Handelsrouten in Korvex' <<<"$texts" || status=1
exit "$status"
