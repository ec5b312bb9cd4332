#!/usr/bin/env bash
# check-deps.sh BUILD_DIR
#
# Fails when the build draws on a Debian package that the package list neither names nor pulls in
# through hard dependencies. A developer's machine usually holds more packages than the list
# installs (recommended packages, earlier work), so a build can succeed there and still stop at
# configure on a fresh machine. This looks at what the build in BUILD_DIR really uses:
#   - the CMake package configuration files CMake found (the *_DIR entries of CMakeCache.txt),
#   - the tools it recorded (compiler, Ninja, pkg-config, ccache, CMake itself),
#   - the pkg-config modules it found,
#   - the system include folders and libraries the targets compile and link with (build.ninja),
#   - once built: every system header the compiler read (ninja's dependency log) and every shared
#     library the built programs and libraries need (readelf's NEEDED, resolved through ldconfig),
# finds the package that owns each file (dpkg's file lists, as dpkg -S does) and checks it against
# the list and the closure of the list's Depends and Pre-Depends (apt-cache depends --recurse,
# without recommends). Files no package owns (installed by hand) are named as a warning.
#
# LUMARIN_PACKAGE_LIST names another list (default deps/debian-packages.txt).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: scripts/check-deps.sh BUILD_DIR}
build=$(cd "$build" && pwd)
list=${LUMARIN_PACKAGE_LIST:-$root/deps/debian-packages.txt}

if ! command -v dpkg-query >/dev/null || ! command -v apt-cache >/dev/null; then
  echo "Package check skipped: this machine has no dpkg/apt-cache, the package list is for Debian."
  exit 0
fi
[[ -f "$build/CMakeCache.txt" ]] || { echo "Package check: $build is not configured" >&2; exit 2; }
[[ -f "$list" ]] || { echo "Package check: no package list at $list" >&2; exit 2; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cache="$build/CMakeCache.txt"

# --- 1. Files the build uses, each with what it is to the build --------------------------------
{
  # CMake package configuration files that find_package loaded: each package's own file first,
  # then the plugin files its folder also holds (Qt loads every one of them).
  dirs=$(sed -n 's/^[A-Za-z0-9_]*_DIR:PATH=//p' "$cache")
  for dir in $dirs; do
    f="$dir/$(basename "$dir")Config.cmake"
    if [[ -f "$f" ]]; then printf '%s\tCMake package\n' "$f"; fi
  done
  for dir in $dirs; do
    for f in "$dir"/*Config.cmake "$dir"/*-config.cmake; do
      if [[ -f "$f" ]]; then printf '%s\tCMake package file\n' "$f"; fi
    done
  done
  # Tools.
  sed -n -E 's/^(CMAKE_CXX_COMPILER|CMAKE_MAKE_PROGRAM|PKG_CONFIG_EXECUTABLE|CCACHE_PROGRAM|CMAKE_LINKER|CMAKE_AR|CMAKE_COMMAND|CMAKE_CTEST_COMMAND):[A-Z]+=(.+)$/\2\ttool/p' "$cache"
  # pkg-config modules that were found (optional ones a package looked for and missed are not used).
  pkgconfig=$(sed -n 's/^PKG_CONFIG_EXECUTABLE:FILEPATH=//p' "$cache")
  grep -o '^__pkg_config_arguments_[A-Za-z0-9_]*:INTERNAL=.*' "$cache" | while IFS= read -r line; do
    prefix=${line#__pkg_config_arguments_}; prefix=${prefix%%:*}
    grep -q "^${prefix}_FOUND:INTERNAL=1$" "$cache" || continue
    IFS=';' read -r -a args <<<"${line#*=}"
    for m in "${args[@]}"; do
      case "$m" in REQUIRED|QUIET|IMPORTED_TARGET|GLOBAL|NO_CMAKE_PATH|NO_CMAKE_ENVIRONMENT_PATH|"") continue ;; esac
      m=${m%%[<>=]*}
      "$pkgconfig" --path "$m" 2>/dev/null | sed 's/$/\tpkg-config module/' || true
    done
  done
  # Include folders and libraries on the compile and link lines.
  if [[ -f "$build/build.ninja" ]]; then
    grep -oE '(-isystem |-I)/[^ ]+' "$build/build.ninja" | sed -E 's/^(-isystem |-I)//' | sort -u |
      sed 's/$/\tinclude folder/'
    grep -E '^  LINK_LIBRARIES = ' "$build/build.ninja" | grep -oE ' /[^ ]+\.(so|a)(\.[0-9]+)*' |
      sed 's/^ //' | sort -u | sed 's/$/\tlinked library/'
    # After a build: the headers the compiler read and the libraries the programs load.
    if command -v ninja >/dev/null; then
      ninja -C "$build" -t deps 2>/dev/null | awk '/^    \//{print $1}' | sort -u | sed 's/$/\theader/'
    fi
  fi
  # The shared libraries the built programs and libraries load, found as the loader finds them.
  arch=$(sed -n 's/^set(CMAKE_LIBRARY_ARCHITECTURE "\(.*\)")/\1/p' \
         "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake 2>/dev/null | head -1)
  find "$build" -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -not -path '*/CMakeFiles/*' \
       -size +1k -print0 2>/dev/null | { xargs -0 -r readelf -d 2>/dev/null || true; } |
    sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u >"$tmp/needed"
  # What the programs and the tests load by name at run time, which NEEDED does not show: Qt's
  # platform plugins of the test runs (offscreen; xcb on the X server) with the libraries they
  # need, Qt's Chinese translations, and the X server that test.sh starts.
  qtgui_dir=$(sed -n 's/^Qt6Gui_DIR:PATH=//p' "$cache")
  if [[ -n "$qtgui_dir" ]]; then
    qt_libdir=$(dirname "$(dirname "$qtgui_dir")")
    for plugin in offscreen xcb; do
      f="$qt_libdir/qt6/plugins/platforms/libq$plugin.so"
      [[ -f "$f" ]] || continue
      printf '%s\tQt platform plugin\n' "$f"
      { readelf -d "$f" 2>/dev/null || true; } | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' >>"$tmp/needed"
    done
    sort -u -o "$tmp/needed" "$tmp/needed"
  fi
  for f in /usr/share/qt6/translations/qt_zh_CN.qm /usr/share/qt6/translations/qtbase_zh_CN.qm; do
    if [[ -f "$f" ]]; then printf '%s\ttranslation\n' "$f"; fi
  done
  if xvfb=$(command -v Xvfb); then printf '%s\ttool\n' "$xvfb"; fi
  { PATH=$PATH:/sbin:/usr/sbin ldconfig -p 2>/dev/null || true; } | awk -v arch="/$arch/" 'NR == FNR { want[$1] = 1; next }
      ($1 in want) && !($1 in done) && (arch == "//" || index($NF, arch)) { done[$1] = 1; print $NF }' \
    "$tmp/needed" - | sed 's/$/\tloaded library/'
} | awk -F'\t' -v root="$root" -v build="$build" '
    # Only system files: not the checkout, not the build tree; the first kind seen for a path.
    index($1, root "/") == 1 || index($1, build "/") == 1 { next }
    $1 !~ /^\/(usr|lib|lib64|bin|sbin|opt|etc)\// { next }
    !seen[$1]++ { print }' >"$tmp/used"

# --- 2. The packages that own them ---------------------------------------------------------------
# Each installed package's file list names the paths it owns (what dpkg -S reads, at a fraction of
# the time for a thousand paths). A path can be reached through a symbolic link (alternatives,
# /lib against /usr/lib), so unowned ones are tried again resolved.
owners() {  # stdin: paths; stdout: path<TAB>package, one line per owner
  { grep -HFx -f - /var/lib/dpkg/info/*.list 2>/dev/null || true; } | awk '
    { i = index($0, ".list:"); pk = substr($0, 1, i - 1); p = substr($0, i + 6)
      sub(/.*\//, "", pk); sub(/:[a-z0-9_-]+$/, "", pk); print p "\t" pk }'
}
cut -f1 "$tmp/used" | owners >"$tmp/owned"
cut -f1 "$tmp/used" | sort -u >"$tmp/all"
cut -f1 "$tmp/owned" | sort -u | comm -23 "$tmp/all" - >"$tmp/unowned"
while read -r p; do
  for alt in "$(readlink -f "$p" 2>/dev/null || true)" "${p#/usr}" "/usr$p"; do
    if [[ -n "$alt" && "$alt" != "$p" && -e "$alt" ]]; then printf '%s\t%s\n' "$alt" "$p"; fi
  done
done <"$tmp/unowned" >"$tmp/alts"
cut -f1 "$tmp/alts" | sort -u | owners >"$tmp/alt-owned"
awk -F'\t' 'NR == FNR { alt[$1] = alt[$1] ? alt[$1] "\n" $2 : $2; next }
            ($1 in alt) { n = split(alt[$1], o, "\n"); for (k = 1; k <= n; k++) print o[k] "\t" $2 }' \
    "$tmp/alts" "$tmp/alt-owned" >>"$tmp/owned"

# --- 3. What the list brings onto a fresh machine ------------------------------------------------
grep -vE '^[[:space:]]*(#|$)' "$list" | awk '{print $1}' | sort -u >"$tmp/listed"
# The closure only changes with the list or the installed packages: keep it beside the build.
key=$( (cat "$tmp/listed"; stat -c %Y /var/lib/dpkg/status) | md5sum | cut -d' ' -f1)
closure_cache="$build/.package-closure-$key"
if [[ ! -f "$closure_cache" ]]; then
  {
    cat "$tmp/listed"
    # Essential packages are on every Debian system, even the smallest.
    dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2 == "yes" {print $1}'
    xargs -a "$tmp/listed" apt-cache depends --recurse --installed --no-recommends --no-suggests \
      --no-conflicts --no-breaks --no-replaces --no-enhances 2>/dev/null |
      grep -v '^ ' | tr -d '<>' | sed 's/:[a-z0-9_-]*$//'
  } | sort -u >"$closure_cache.tmp"
  mv "$closure_cache.tmp" "$closure_cache"
fi

# --- 4. Verdict ----------------------------------------------------------------------------------
# A path is covered when any of its owners is in the closure (a folder can belong to several).
awk -F'\t' -v closure="$closure_cache" '
  BEGIN { while ((getline l < closure) > 0) ok[l] = 1 }
  FILENAME == ARGV[1] { own[$1] = own[$1] ? own[$1] "," $2 : $2; next }
  ($1 in own) { n = split(own[$1], o, ","); covered = 0
    for (k = 1; k <= n; k++) if (o[k] in ok) covered = 1
    if (covered) next
    pk = o[1]; for (k = 2; k <= n; k++) pk = pk " or " o[k]
    if (!(pk in example)) { example[pk] = $1 " (" $2 ")"; order[++m] = pk } }
  END { for (i = 1; i <= m; i++) print order[i] "\t" example[order[i]] }' \
  "$tmp/owned" "$tmp/used" >"$tmp/missing"

used_count=$(cut -f2 "$tmp/owned" | sort -u | wc -l)
cut -f1 "$tmp/owned" | sort -u | comm -23 "$tmp/all" - >"$tmp/unowned"
if [[ -s "$tmp/unowned" ]]; then
  echo "Package check: warning: the build uses files that no Debian package installed (by hand?);" >&2
  echo "a fresh machine will not have them:" >&2
  head -5 "$tmp/unowned" | sed 's/^/  /' >&2
  [[ $(wc -l <"$tmp/unowned") -le 5 ]] || echo "  ... and $(($(wc -l <"$tmp/unowned") - 5)) more" >&2
fi
if [[ -s "$tmp/missing" ]]; then
  {
    echo "Package check FAILED: the build uses Debian packages that ${list#"$root"/} neither lists"
    echo "nor pulls in through hard dependencies, so a fresh machine would not have them:"
    while IFS=$'\t' read -r pkg example; do
      printf '  %-28s e.g. %s\n' "$pkg" "$example"
    done <"$tmp/missing"
    echo "Add each to ${list#"$root"/} (scripts/install-deps.sh installs without recommended packages)."
  } >&2
  exit 1
fi
echo "Package check: the $used_count Debian packages the build uses all come from ${list#"$root"/}."
