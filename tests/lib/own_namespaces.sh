#!/usr/bin/env bash
# Runs COMMAND (a real-window test script and its arguments) in a network and
# a mount namespace of its own, so that no test can reach another test's X
# server or Wayland socket, however the display numbers fall. Unlike the
# other files here, this one is run, not sourced: CTest starts every
# real-window script through it.
#
# Why namespaces, and not holding a stopped server's display number until its
# test ends: every X server binds an abstract socket as well as the one in
# /tmp/.X11-unix, and a client tries the abstract one first. With both kinds
# private, a game whose server has gone finds nothing at that number, whoever
# takes it next; holding numbers would cover only the endings the tests make
# on purpose, not a server that dies by itself, and it would leak numbers
# when a test is killed. The network namespace makes the abstract X and
# Wayland sockets the test's own (its loopback is brought up for the tests
# that reach their server through TCP); the mount namespace gives it a
# /tmp/.X11-unix of its own, on a fresh tmpfs, so the folder also exists on a
# fresh system where nothing has made it (weston's Xwayland cannot bind
# without it), and a runtime folder of its own.
#
# Xvfb -displayfd takes the first number whose sockets it can bind, so with
# sockets of its own every test's first server is :0. What else an X server
# names by its number must be the test's own too: the keymap it compiles as
# it starts, /var/lib/xkb/server-N.xkm (shared, two servers starting at once
# on one number were seen to fail with "Failed to compile keymap"). The lock
# files, /tmp/.XN-lock, stay shared: Xvfb -displayfd writes none, and the
# servers that do (weston's and the desktops' Xwayland) pick their numbers by
# them, which keeps theirs apart.
#
# As root the namespaces come straight from unshare; as a user, inside a
# user namespace of the user's own where the kernel allows one. Where
# neither can be made, the test runs as it is, sharing the displays, and its
# log says so: the test still counts, no skip.
# Usage: own_namespaces.sh COMMAND [ARGUMENT...]
set -euo pipefail

# Inside the new namespaces: the loopback up, the private folders mounted,
# then the test itself.
enter() {
    ip link set lo up
    make_x11_folder
    mount -t tmpfs -o mode=1777,nosuid,nodev blockhop-x11 /tmp/.X11-unix
    if [ -d /var/lib/xkb ]; then
        mount -t tmpfs -o mode=0755,nosuid,nodev blockhop-xkb /var/lib/xkb
    fi
    if [ -n "${XDG_RUNTIME_DIR:-}" ] && [ -d "$XDG_RUNTIME_DIR" ]; then
        mount -t tmpfs -o "mode=0700,uid=$(id -u),gid=$(id -g)" blockhop-runtime "$XDG_RUNTIME_DIR"
    fi
    exec "$@"
}

# /tmp/.X11-unix, as the system makes it at boot; a test beside this one may
# make it at the same moment.
make_x11_folder() {
    mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [ -d /tmp/.X11-unix ]
}

# Prints the unshare options that make the namespaces on this machine, and
# fails, saying why, when none do.
namespace_options() {
    local options why
    for options in "--net --mount" "--user --map-root-user --net --mount"; do
        # shellcheck disable=SC2086  # the options are words
        if why="$(unshare $options true 2>&1)"; then
            echo "$options"
            return 0
        fi
    done
    echo "$why"
    return 1
}

if [ "${BLOCKHOP_OWN_NAMESPACES:-}" = entering ]; then
    # Only this launcher's own second start may take the mark for its own.
    unset BLOCKHOP_OWN_NAMESPACES
    enter "$@"
fi
if ! command -v ip >/dev/null; then
    echo "note: no namespaces of its own (ip, of iproute2, is not installed to bring up" \
        "their loopback): this test shares the X displays of the tests beside it" >&2
elif options="$(namespace_options)"; then
    # shellcheck disable=SC2086  # the options are words
    BLOCKHOP_OWN_NAMESPACES=entering exec unshare $options -- "$0" "$@"
else
    echo "note: no namespaces of its own ($options): this test shares the X displays" \
        "of the tests beside it" >&2
fi
# The folder weston's Xwayland needs, as the namespace would have made it.
make_x11_folder || true
exec "$@"
