#!/bin/sh
# Runs a command inside a private D-Bus session that has its own, unlocked gnome-keyring
# in a temporary home, and tells the keychain tests so through NORVALLE_PRIVATE_KEYRING.
# The bus starts from the tests' own configuration, so no service of the machine runs.
set -eu
config="$(cd "$(dirname "$0")/../../support/dbus" && pwd)/session.conf"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
# The unlock below creates the "login" keyring; naming it the default collection spares
# the daemon a prompt, which it could not show without a display.
mkdir -p "$home/data/keyrings"
printf login >"$home/data/keyrings/default"
export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/data" \
    XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
exec dbus-run-session --config-file="$config" -- sh -c '
    printf test-only | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    # The daemon takes the Secret Service name a moment after the unlock returns, and
    # this bus cannot start it on demand: wait for the name, ten seconds at most.
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
        grep -q "boolean true"; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || break
        sleep 0.1
    done
    NORVALLE_PRIVATE_KEYRING=1 "$@"
' run-with-keyring "$@"
