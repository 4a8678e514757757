#!/bin/sh
# check-dll.sh <objdump> <dll> <def>
# Passes when the DLL exports exactly the names its .def file lists (at the
# ordinals the .def gives with @n) and imports nothing but system DLLs.
set -eu
objdump=$1 dll=$2 def=$3
dump=$(mktemp) && trap 'rm -f "$dump" "$dump".*' EXIT
"$objdump" -p "$dll" >"$dump"

# Exported "name ordinal" pairs: ordinal = index in the name table + base.
base=$(sed -n 's/^Export Address Table -- Ordinal Base \([0-9]*\).*/\1/p' "$dump")
sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' "$dump" |
    sed -n 's/^[[:space:]]*\[ *\([0-9]*\)\] \(.*\)$/\2 \1/p' |
    awk -v base="${base:-1}" '{ print $1, $2 + base }' | sort >"$dump.exports"

# Names and ordinals the .def file asks for: "name [= internal] [@n]".
sed -n '/^EXPORTS/,$p' "$def" | sed '1d; s/;.*//' | awk 'NF {
    name = $1; ordinal = "-"
    for (i = 2; i <= NF; i++) if ($i ~ /^@[0-9]+$/) ordinal = substr($i, 2)
    print name, ordinal }' | sort >"$dump.wanted"

status=0
awk '{ print $1 }' "$dump.exports" >"$dump.names"
awk '{ print $1 }' "$dump.wanted" >"$dump.wantednames"
if ! cmp -s "$dump.names" "$dump.wantednames"; then
    echo "exported names differ from $def (< exported, > wanted):"
    diff "$dump.names" "$dump.wantednames" || true
    status=1
fi
join "$dump.exports" "$dump.wanted" | awk '$3 != "-" && $2 != $3 {
    print "ordinal of " $1 " is " $2 ", wanted " $3; bad = 1 } END { exit bad }' || status=1

allowed='^(kernel32|user32|gdi32|winmm|msvcrt|advapi32|ole32|oleaut32|comdlg32|comctl32|shell32|shlwapi|version|quartz|msacm32|ntdll)\.dll$'
for import in $(sed -n 's/^[[:space:]]*DLL Name: //p' "$dump"); do
    if ! echo "$import" | tr 'A-Z' 'a-z' | grep -Eq "$allowed"; then
        echo "imports a DLL that is not part of the system: $import"
        status=1
    fi
done
[ $status -eq 0 ] && echo "$(basename "$dll"): $(wc -l <"$dump.exports") exports as listed, system imports only"
exit $status
