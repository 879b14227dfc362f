#!/usr/bin/env bash
# Makes the Debian package from a built tree and tries it as a new user would:
#   1. cpack -G DEB makes trovex2_<version>_amd64.deb; lintian must report no error;
#   2. it is unpacked with dpkg -x into a staging root (made read-only); desktop-file-validate and
#      appstreamcli validate check its menu entries and metadata, and its icons have their sizes;
#   3. the installed trovex2 starts with a fresh, empty HOME under Xvfb and openbox: the user's data
#      folder appears in that home with private modes (folders 0700, files 0600), the login takes
#      "kupro", the browser appears (a screenshot is kept), and nothing is written beside the
#      program files;
#   4. the installed ardel backs the catalogue up from the command line against the same data.
# Usage: scripts/test_package.sh [build folder]   (default build/; the tree must be built)
# Results in <build>/package/: the .deb, lintian.txt, installed-browser.png.
set -euo pipefail
cd "$(dirname "$0")/.."

step() { printf '\n== %s (at %ss)\n' "$*" "$SECONDS"; }
fail() {
    printf 'test_package: FAILED: %s\n' "$*" >&2
    exit 1
}

# ---- Inside the X server (the script runs itself again under xvfb-run) -------------------------------
if [ "${1:-}" = "--under-x" ]; then
    root=$2 home=$3 out=$4
    data=$home/.local/share/trovex2
    openbox >/dev/null 2>&1 &
    sleep 1
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$home" \
        "$root/usr/bin/trovex2" >"$out/trovex2.log" 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT

    # waitfor SECONDS COMMAND...: runs the command until it succeeds or the time is up.
    waitfor() {
        local deadline=$((SECONDS + $1))
        shift
        until "$@"; do
            [ $SECONDS -lt $deadline ] || return 1
            kill -0 "$pid" 2>/dev/null || return 1
            sleep 0.5
        done
    }
    login_window() { xdotool search --onlyvisible --name 'login|accesso' 2>/dev/null | head -1; }
    # The browser: a shown window named after the program, larger than the splash and the login.
    browser_window() {
        local w
        for w in $(xdotool search --onlyvisible --name '^Trovex2$' 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$w")"
            if [ "$WIDTH" -ge 600 ] && [ "$HEIGHT" -ge 400 ]; then
                echo "$w"
                return 0
            fi
        done
        return 1
    }
    has_login() { [ -n "$(login_window)" ]; }
    has_browser() { browser_window >/dev/null; }

    echo "waiting for the login window"
    waitfor 30 has_login || fail "no login window (see $out/trovex2.log)"
    # The data folder is made before any window shows; these are the fresh installation's files.
    [ -d "$data" ] || fail "no data folder $data"
    [ -f "$data/cfg/usr.ini" ] || fail "no user file in $data/cfg"
    [ -f "$data/usr/kupro/db/dbTrovex2.mdb" ] || fail "no catalogue in $data/usr/kupro/db"
    for d in "$home/.local" "$home/.local/share"; do
        [ "$(stat -c %a "$d")" = 700 ] || fail "$d has mode $(stat -c %a "$d"), not 700"
    done
    loose=$( (find "$data" -type d ! -perm 700; find "$data" -type f ! -perm 600) | head -5)
    [ -z "$loose" ] || fail "not private to the user: $loose"
    echo "data folder $data: $(find "$data" -type f | wc -l) files, folders 0700, files 0600"

    # The fresh installation proposes its one user and logs in by itself after a second; should it
    # not, the user types the name and the password.
    if ! waitfor 10 has_browser; then
        w=$(login_window)
        [ -n "$w" ] || fail "neither the login window nor the browser is shown"
        xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
        xdotool key ctrl+a type --delay 30 kupro
        xdotool key Tab key ctrl+a type --delay 30 kupro
        xdotool key Return
    fi
    echo "waiting for the browser"
    waitfor 30 has_browser || {
        import -window root "$out/installed-failed.png" || true
        fail "the browser did not appear (screen: $out/installed-failed.png, log: $out/trovex2.log)"
    }
    sleep 2
    import -window root "$out/installed-browser.png"
    wmclass=$(xprop -id "$(browser_window)" WM_CLASS 2>/dev/null || true)
    echo "browser shown: $wmclass; screenshot $out/installed-browser.png"
    case "$wmclass" in
    *'"Trovex2"'*) ;;
    *) fail "the browser's window class ($wmclass) is not the menu entry's StartupWMClass Trovex2" ;;
    esac
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    exit 0
fi

# ---- The package --------------------------------------------------------------------------------------
build=$(cd "${1:-build}" && pwd)
out=$build/package
stage=$out/stage
[ -d "$stage" ] && chmod -R u+w "$stage"
rm -rf "$out"
mkdir -p "$out"

step "Building the package"
cmake --build "$build" --target trovex2 ardel fresh_installation desktop_files
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || {
    cat "$out/cpack.log"
    fail "cpack"
}
debs=("$out"/trovex2_*_amd64.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "no trovex2_<version>_amd64.deb in $out"
echo "$deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends

step "lintian"
lintian --fail-on error --display-info "$deb" >"$out/lintian.txt" 2>&1 || {
    cat "$out/lintian.txt"
    fail "lintian reports errors"
}
echo "no errors; $(grep -c '^W:' "$out/lintian.txt" || true) warnings, $(grep -c '^I:' "$out/lintian.txt" || true) notes (in $out/lintian.txt)"
grep '^W:' "$out/lintian.txt" || true

step "Unpacking into $stage"
dpkg-deb -x "$deb" "$stage"
share=$stage/usr/share
for f in bin/trovex2 bin/ardel share/trovex2/cfg/lang.ini share/trovex2/fresh/cfg/usr.ini \
    share/trovex2/fresh/usr/kupro/db/dbTrovex2.mdb share/trovex2/img/ico/icoApp.ico share/trovex2/hlp/index.htm; do
    [ -e "$stage/usr/$f" ] || fail "the package lacks /usr/$f"
done
# The user part only in fresh/, so nothing looks like a user's data beside the program files.
for f in share/trovex2/cfg/usr.ini share/trovex2/usr; do
    [ ! -e "$stage/usr/$f" ] || fail "the package holds /usr/$f"
done

step "Menu entries, metadata and icons"
desktop-file-validate "$share"/applications/*.desktop
echo "desktop-file-validate: $(ls "$share"/applications) valid"
appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml
grep -q '^StartupWMClass=Trovex2$' "$share/applications/org.trovex2.Trovex2.desktop" || fail "StartupWMClass"
for n in 48 64 128 256; do
    icon=$share/icons/hicolor/${n}x${n}/apps/trovex2.png
    [ "$(identify -format '%wx%h' "$icon")" = "${n}x${n}" ] || fail "$icon is not ${n}x${n}"
done
if [ -f "$share/icons/hicolor/scalable/apps/trovex2.svg" ]; then
    echo "icons: 48, 64, 128, 256 px and scalable"
else
    echo "icons: 48, 64, 128, 256 px (no scalable icon: artgen was built without Qt's SVG module)"
fi

step "The installed programs with a fresh home"
# The program files are read-only, as an installed copy's are; nothing may be written beside them.
# (Writable again when the script ends, so the build folder can always be removed.)
trap 'chmod -R u+w "$stage" 2>/dev/null || true' EXIT
chmod -R a-w "$stage"
find "$stage" -printf '%P %s %T@\n' | sort >"$out/program-files.before"
home=$out/home
mkdir -p "$home"
xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --under-x "$stage" "$home" "$out" ||
    fail "the installed catalogue program under Xvfb"
find "$stage" -printf '%P %s %T@\n' | sort >"$out/program-files.after"
diff -u "$out/program-files.before" "$out/program-files.after" || fail "files changed beside the program files"
echo "nothing written beside the program files"

step "The installed ardel --backup against the same data"
set +e
echo kupro | env -u XDG_DATA_HOME HOME="$home" "$stage/usr/bin/ardel" --backup "$out/backup.zip" --user kupro \
    >"$out/ardel.log" 2>&1
rc=$?
set -e
cat "$out/ardel.log"
[ $rc -eq 0 ] || fail "ardel --backup ended with $rc"
# The listing is read whole first: "grep -q" in a pipe ends at its first match, and under pipefail the
# listing's write that follows (a broken pipe) would fail the check.
listing=$(unzip -l "$out/backup.zip")
grep -qi 'dbTrovex2.mdb' <<<"$listing" || fail "the backup holds no catalogue"
echo "backup: $(stat -c %s "$out/backup.zip") bytes, holds dbTrovex2.mdb"

step "The README's move of a build folder's data into the home folder"
# An old build folder's installation whose user was renamed "mover" and who took in a picture; the
# new home already has a data home from a first start of the installed tool.
moved=$out/move
mkdir -p "$moved/repo/build/trovex2"
cp -r "$stage/usr/share/trovex2/fresh/." "$moved/repo/build/trovex2/"
chmod -R u+w "$moved"
sed -i 's/^usr=kupro\r$/usr=mover\r/' "$moved/repo/build/trovex2/cfg/usr.ini"
echo picture >"$moved/repo/build/trovex2/usr/kupro/cat/1/cover.jpg"
home2=$moved/home
mkdir -p "$home2"
echo kupro | env -u XDG_DATA_HOME HOME="$home2" "$stage/usr/bin/ardel" --compact --user kupro >/dev/null 2>&1 ||
    fail "ardel --compact in the second home"
commands=$(sed -n '/^<!-- scripts\/test_package.sh runs the three lines below -->$/,/^$/p' README.md |
    sed -n 's/^    //p')
[ "$(printf '%s\n' "$commands" | wc -l)" -eq 3 ] || fail "the README's move commands are not three lines"
(cd "$moved/repo" && env -u XDG_DATA_HOME HOME="$home2" bash -euc "$commands") || fail "the README's move commands"
d2=$home2/.local/share/trovex2
[ -d "$d2.before-move/usr/kupro" ] || fail "the earlier data home was not kept as trovex2.before-move"
[ "$(cat "$d2/usr/kupro/cat/1/cover.jpg")" = picture ] || fail "the user's files did not move"
loose=$( (find "$d2" -type d ! -perm 700; find "$d2" -type f ! -perm 600) | head -5)
[ -z "$loose" ] || fail "moved data not private to the user: $loose"
set +e
echo kupro | env -u XDG_DATA_HOME HOME="$home2" "$stage/usr/bin/ardel" --backup "$moved/moved.zip" --user mover \
    >"$out/ardel-moved.log" 2>&1
rc=$?
set -e
[ $rc -eq 0 ] || {
    cat "$out/ardel-moved.log"
    fail "ardel --backup --user mover on the moved data ended with $rc"
}
echo "moved: the installed ardel backs up the moved user \"mover\"; the earlier data home kept beside it"

chmod -R u+w "$stage"
step "Package checks passed: $deb"
