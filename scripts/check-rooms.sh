#!/usr/bin/env bash
# check-rooms.sh [SOURCE_ROOT]
#
# Fails when a source file includes a header of a room above its own. The libraries and the
# program are built in rooms, one folder each, in the order below (bottom first); a room includes
# only itself and the rooms below it, so that each room can be read and changed knowing only the
# rooms below it (docs/ARCHITECTURE.md, "The program's rooms"). A folder of sources in no
# room fails too: a new folder takes its place in the order before it is used.
#
# Includes are read as written ("room/File.h", from the checkout's root); the tests and benches
# are not rooms and may include anything.
#
# Before the sources of SOURCE_ROOT (default: this checkout) are checked, the check is tried on a
# made-up tree with an include that runs up, and must refuse it.
set -euo pipefail

# The rooms, bottom first: the folder a room's files lie in; "/**" takes its subfolders in too,
# otherwise a subfolder is a room of its own that must be listed.
ROOMS=(
    "platform/runtime/**"
    "platform/db/**"
    "platform/forms/**"
    "platform/chart/**"
    "zel/**"
    "tarnix/**"
    "ravlet/**"
    "vosket/**"
    "pelora/layout"
    "pelora/resources"
    "pelora"
    "pelora/menus"
    "pelora/fields"
    "pelora/dialogs"
    "pelora/register"
    "pelora/views"
)

# Includes that run up and are known: "file included-header", each to be mended by a hook the
# room above installs. The check fails when one of them is gone, so the list only shrinks.
KNOWN=(
    # The main window tells the due-transaction alert of the finance-of-the-day view to update
    # after the options are changed.
    "pelora/frmMain.cpp pelora/views/modFinanceOfTheDay.h"
    # Opening or closing a data file makes the register's find dialogs forget their conditions.
    "pelora/modPelora.cpp pelora/register/modAccountRegister.h"
)

# check ROOT: prints every include that runs up or comes from a folder in no room; returns 1 when
# there is one. With the checkout as ROOT, a known include that is gone fails too.
check() {
    local root=$1
    (
        cd "$root"
        { find platform zel tarnix ravlet vosket pelora -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null || true; } |
            sort >"$tmp/files"
        sed 's/^/F /' "$tmp/files"
        # One line per include: "I file header".
        xargs -r -d '\n' grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' <"$tmp/files" |
            sed -nE 's/^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/I \1 \2/p' || true
    ) | awk -v rooms="$(printf '%s\n' "${ROOMS[@]}")" -v known="$(printf '%s\n' "${KNOWN[@]}")" \
            -v checkKnown="$([[ $root == "$checkout" ]] && echo 1 || echo 0)" '
        BEGIN {
            n = split(rooms, r, "\n")
            for (i = 1; i <= n; i++) if (r[i] != "") rank[r[i]] = i
            n = split(known, k, "\n")
            for (i = 1; i <= n; i++) if (k[i] != "") isKnown[k[i]] = 1
            status = 0
        }
        # The room a folder belongs to, or "" for none.
        function roomOf(dir) {
            if (dir in rank) return dir
            while (1) {
                if ((dir "/**") in rank) return dir "/**"
                if (index(dir, "/") == 0) return ""
                sub(/\/[^\/]*$/, "", dir)
            }
        }
        function folder(path) { sub(/\/[^\/]*$/, "", path); return path }
        function name(room) { sub(/\/\*\*$/, "", room); return room "/" }
        $1 == "F" {
            if (roomOf(folder($2)) == "") {
                print $2 ": its folder " folder($2) "/ is in no room (scripts/check-rooms.sh lists the rooms in their order)"
                status = 1
            }
        }
        $1 == "I" && index($3, "/") > 0 {
            from = roomOf(folder($2)); to = roomOf(folder($3))
            if (from == "") next
            if (to == "") {
                print $2 ": includes " $3 ", whose folder is in no room"
                status = 1
            } else if (rank[to] > rank[from]) {
                if (($2 " " $3) in isKnown) seen[$2 " " $3] = 1
                else {
                    print $2 ": includes " $3 ": the room " name(to) " lies above " name(from)
                    status = 1
                }
            }
        }
        END {
            if (checkKnown)
                for (key in isKnown)
                    if (!(key in seen)) {
                        split(key, kk, " ")
                        print "The known include " kk[1] " -> " kk[2] " is gone: take it out of scripts/check-rooms.sh"
                        status = 1
                    }
            exit status
        }'
}

checkout=$(cd "$(dirname "$0")/.." && pwd)
root=$(cd "${1:-$checkout}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The check itself: a register file that includes a view must be refused, one that includes a
# dialog accepted.
tree=$tmp/tree
mkdir -p "$tree/pelora/register" "$tree/pelora/views" "$tree/pelora/dialogs"
printf '#include "pelora/dialogs/frmNewPayee.h"\n' >"$tree/pelora/register/EntryChecksPayee.cpp"
: >"$tree/pelora/dialogs/frmNewPayee.h"
: >"$tree/pelora/views/modPayeeDetails.h"
if ! check "$tree" >"$tmp/out"; then
    echo "Room check broken: it refuses an include that runs down:" >&2
    cat "$tmp/out" >&2
    exit 2
fi
printf '  #  include "pelora/views/modPayeeDetails.h" // up\n' >>"$tree/pelora/register/EntryChecksPayee.cpp"
if check "$tree" >"$tmp/out" || ! grep -q 'EntryChecksPayee.cpp: includes pelora/views/modPayeeDetails.h' "$tmp/out"; then
    echo "Room check broken: it lets an include from the register into the views pass" >&2
    exit 2
fi

if ! check "$root"; then
    echo "Room check failed: a room includes only itself and the rooms below it (docs/ARCHITECTURE.md)." >&2
    exit 1
fi
echo "Room check: every include runs down (${#ROOMS[@]} rooms, ${#KNOWN[@]} known includes that run up)."
