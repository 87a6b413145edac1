#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program there,
# offscreen, with folders of its own (no session bus, no system bus): it must find its
# installed resources, take the book, hand a second launch over within a second, let a
# launch that cannot reach it (another runtime folder) show the book closed naming its
# process, end with status 0 on SIGTERM and leave the lock free; with a broken installed
# resource it must refuse to start. Usage: installed-program.sh <build folder>
set -euo pipefail
build="$1"
temp="$(mktemp -d)"
program_pid=""
other_pid=""
cleanup() {
    [[ -n "$program_pid" ]] && kill -KILL "$program_pid" 2>/dev/null || true
    [[ -n "$other_pid" ]] && kill -KILL "$other_pid" 2>/dev/null || true
    rm -rf "$temp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [[ -f "$temp/first.err" ]] && sed 's/^/  program: /' "$temp/first.err" >&2; exit 1; }

cmake --install "$build" --prefix "$temp/prefix" >/dev/null
installed="$temp/prefix/bin/norvalle"
[[ -x "$installed" ]] || fail "no installed program"
for file in share/norvalle/domains.json share/norvalle/l10n/norvalle_fr.qm \
            share/norvalle/l10n/norvalle_en.qm share/applications/norvalle.desktop \
            share/icons/hicolor/scalable/apps/norvalle.svg; do
    [[ -f "$temp/prefix/$file" ]] || fail "$file is not installed"
done
grep -qx "Exec=$installed %u" "$temp/prefix/share/applications/norvalle.desktop" \
    || fail "the installed entry does not start the installed program"
desktop-file-validate "$temp/prefix/share/applications/norvalle.desktop" \
    || fail "the installed entry does not validate"

mkdir -m 700 "$temp/run" "$temp/home"
# Replaces the calling (sub)shell, so that a background run's $! is the program itself.
run_program() {
    exec env -i PATH="$PATH" HOME="$temp/home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
        XDG_RUNTIME_DIR="${runtime_dir:-$temp/run}" XDG_DATA_HOME="$temp/data" XDG_CONFIG_HOME="$temp/config" \
        XDG_CACHE_HOME="$temp/cache" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$temp/no-bus" \
        "$installed" "$@"
}

run_program >"$temp/first.out" 2>"$temp/first.err" &
program_pid=$!
# The program listens for other launches once its window exists.
for _ in $(seq 300); do
    [[ -n "$(find "$temp/run" -type s 2>/dev/null)" ]] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.1
done
[[ -n "$(find "$temp/run" -type s)" ]] || fail "the program never listened for other launches"

started=$(date +%s%N)
second_status=0
(run_program "norvalle://signin?code=SECRET-CODE") >/dev/null 2>"$temp/second.err" || second_status=$?
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
[[ $second_status -eq 0 ]] || fail "the second launch ended with status $second_status"
# A hand-over that works ends at once; the bound only tells it from one left waiting, and
# stays well above what a loaded machine takes (speed is for the benchmarks).
(( elapsed_ms < 10000 )) || fail "the second launch took $elapsed_ms ms"
grep -q "^BookLock: " "$temp/second.err" || fail "the second launch printed no BookLock line"
if grep "SECRET-CODE" "$temp/first.err" "$temp/second.err" >&2; then fail "a sign-in code was printed"; fi

# A launch with a runtime folder of its own (another session, a second machine sharing
# the home) cannot reach the running copy: it shows the book closed, naming that copy.
mkdir -m 700 "$temp/run-other"
(runtime_dir="$temp/run-other" run_program) >/dev/null 2>"$temp/other.err" &
other_pid=$!
holder_line="AppModel: the book is open in another copy (pid $program_pid)"
# It listens in its own runtime folder once its window exists.
for _ in $(seq 300); do
    [[ -n "$(find "$temp/run-other" -type s 2>/dev/null)" ]] && break
    kill -0 "$other_pid" 2>/dev/null || break
    sleep 0.1
done
grep -qF "$holder_line" "$temp/other.err" \
    || fail "a launch that cannot reach the running copy did not name it: $(cat "$temp/other.err")"
[[ -n "$(find "$temp/run-other" -type s)" ]] || fail "the launch without the book showed no window"
kill -TERM "$other_pid"
other_status=0
wait "$other_pid" || other_status=$?
other_pid=""
[[ $other_status -eq 0 ]] || fail "the launch without the book ended with status $other_status"

kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
program_pid=""
[[ $status -eq 0 ]] || fail "SIGTERM ended the program with status $status"
flock -n "$temp/data/Norvalle/book.lock" true || fail "the book's lock is still held"
[[ -z "$(find "$temp/run" -type s)" ]] || fail "the hand-over socket was left behind"

# The installed resources are the ones read: a broken one stops the start.
echo '{' >"$temp/prefix/share/norvalle/domains.json"
broken_status=0
(run_program) >/dev/null 2>"$temp/broken.err" || broken_status=$?
[[ $broken_status -ne 0 ]] || fail "the program started with a broken resource"
# Refused with its own status, not ended by a signal while the book it began to read goes.
[[ $broken_status -eq 1 ]] || fail "the refused start ended with status $broken_status, not 1"
grep -q "domains" "$temp/broken.err" || fail "no diagnostic line named the broken resource"
echo "installed program: resources found, second launch in $elapsed_ms ms, SIGTERM gave 0"
