#!/usr/bin/env bash
# What velquist.exe needs and carries: it imports only DLLs that every
# Windows (8 or later) has, it asks Windows for ASLR (with high entropy) and
# DEP and carries the stack protector, and it holds the Velquist icon and a
# version resource with the project's version and a German description.
#   exe_pruefen.sh VELQUIST_EXE VERSION
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"
exe=$1
version=$2

# The system's own DLLs, as Windows ships them; api-ms-win-* are the API
# sets of Windows 8 and later. Nothing of Qt, of the C++ runtime or of MinGW.
windows_dlls='^(advapi32|authz|comdlg32|d3d9|d3d11|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|opengl32|setupapi|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|api-ms-win-core-[a-z0-9-]+)\.dll$'
importe=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
echo "imports:" $importe
fremde=$(grep -Ev "$windows_dlls" <<<"$importe" || true)
pruefen "imports only Windows' own DLLs${fremde:+ (not: $fremde)}" test -z "$fremde"

# The header's DllCharacteristics, one flag a line.
merkmale=$(x86_64-w64-mingw32-objdump -p "$exe" |
    awk '/^DllCharacteristics/ { auf = 1; next } auf && /^\t\t/ { print $1; next } { auf = 0 }')
echo "DllCharacteristics:" $merkmale
pruefen "ASLR (DYNAMIC_BASE)" grep -qx DYNAMIC_BASE <<<"$merkmale"
pruefen "high-entropy ASLR (HIGH_ENTROPY_VA)" grep -qx HIGH_ENTROPY_VA <<<"$merkmale"
pruefen "DEP (NX_COMPAT)" grep -qx NX_COMPAT <<<"$merkmale"
pruefen "the stack protector is linked in" grep -qw __stack_chk_fail <<<"$(x86_64-w64-mingw32-nm "$exe")"

ressourcen=$(wrestool -l "$exe")
pruefen "carries a group icon" grep -q 'type=group_icon' <<<"$ressourcen"
pruefen "its icon has 7 sizes, 16 to 256 pixels" test "$(grep -c 'type=icon ' <<<"$ressourcen")" -eq 7
texte=$(wrestool -x --raw -t16 "$exe" | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]äöüÄÖÜß–' '\n')
pruefen "the version resource names Velquist" grep -qx 'Velquist' <<<"$texte"
pruefen "the version resource holds version $version" grep -qx "$version" <<<"$texte"
pruefen "the file description is German" grep -qx 'Velquist – Ertrag pro Bewegungspunkt für Handelsrouten in Korvex' <<<"$texte"
exit $fehler
