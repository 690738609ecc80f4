#!/usr/bin/env bash
# The game under GNOME Shell, plain mutter or kwin, each on
# a private Xvfb (X11) or with no screen at all (Wayland, the game on the
# compositor's Xwayland), in a session bus of its own, with keys sent the way
# each session's keyboard sends them. A machine without the desktop skips the
# test. Scripts source this file after `set -euo pipefail` and
# tests/lib's report.sh, processes.sh, x_server.sh, picture.sh, game.sh,
# moves.sh and window_manager.sh.
#
# Needs, besides what those need, dbus-daemon, gdbus, and on Wayland
# xinput; the desktop named (mutter, gnome-shell, or kwin_x11 or
# kwin_wayland with kglobalaccel); for GNOME on Wayland, Debian's python3
# with its GObject bindings (python3-gi); for kwin on Wayland, C and C++
# compilers, pkg-config, wayland-scanner and the headers of wayland-client
# and of Plasma's Wayland protocols, to build the key sender; outside the
# build tree, for the window switchers on X11, a C++ compiler and Xlib's
# headers, to build the keyboard probe.

GK_HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# The session: "mutter", "gnome-shell" or "kwin", on "x11" or "wayland".
GK_DESKTOP=""
GK_SESSION=""
GK_COMPOSITOR_PID=""
# The key sender of a Wayland session, a coprocess that answers each key.
GK_KEYS_PID=""
GK_KEYS_IN=""
GK_KEYS_OUT=""
GK_BUS_PIDS=()

# Programs started here read and write none of the user's settings, and no
# settings database outlives the test.
export GSETTINGS_BACKEND=memory
# The runtime folder holds the sessions' sockets, so it is a short one.
make_private_dir
export XDG_RUNTIME_DIR="$PRIVATE_DIR"

# What a desktop starts on its bus (a calendar server, kded, a portal) is
# not a child of this script; it is stopped with the helpers, before the bus.
# The game goes before its desktop, which would otherwise take its window
# from under it and leave its standard error telling of that.
gk_cleanup() {
    local status=$? bus
    stop_process "${GAME_PID:-}"
    gk_stop_compositor
    for bus in "${GK_BUS_PIDS[@]}"; do
        gk_own_children "$bus"
    done
    (exit "$status")
    clean_up
}

# A compositor asked to end while it still starts has been seen to wait on a
# pipe for good (gnome-shell, before the game had started), so one still
# there a few seconds after being asked is killed.
gk_stop_compositor() {
    local pid="$GK_COMPOSITOR_PID"
    if [ -z "$pid" ] || gk_gone "$pid"; then
        return 0
    fi
    gk_own_children "$pid"
    forget_session_program "$pid"
    kill "$pid" 2>/dev/null || true
    if ! wait_until 5 gk_gone "$pid"; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}
trap gk_cleanup EXIT

# Has the children of PID stopped with the helpers.
gk_own_children() {
    local child
    for child in $(pgrep -P "$1"); do
        own_process "$child"
    done
}

# Starts a bus of the test's own, as dbus-run-session makes one, and keeps
# its address in GK_BUS_ADDRESS.
gk_start_bus() {
    local name="$1" address="$WORK_DIR/$1-bus-address"
    mkdir -m 0700 "$XDG_RUNTIME_DIR/$name-bus"
    "${WITH_SCRIPT[@]}" dbus-daemon --session --nofork --nopidfile --address="unix:dir=$XDG_RUNTIME_DIR/$name-bus" \
        --print-address=3 3>"$address" </dev/null >"$WORK_DIR/$name-bus.log" 2>&1 &
    own_process $!
    GK_BUS_PIDS+=("$!")
    wait_until "$PATIENCE" test -s "$address" || fail "the $name bus did not start: see $WORK_DIR/$name-bus.log"
    GK_BUS_ADDRESS="$(head -n 1 "$address")"
}

# A session bus, and, in place of the machine's system bus, another one with
# nobody on it: GNOME Shell will not start without a system bus, and finds no
# login manager there, as in a container.
gk_start_buses() {
    require_programs dbus-daemon
    gk_start_bus session
    DBUS_SESSION_BUS_ADDRESS=$GK_BUS_ADDRESS
    gk_start_bus system
    DBUS_SYSTEM_BUS_ADDRESS=$GK_BUS_ADDRESS
    export DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS
}

# The X display that the compositor's Xwayland serves: the one whose lock
# names the compositor or a child of it.
gk_xwayland_display() {
    local lock owner
    for lock in /tmp/.X[0-9]*-lock; do
        owner="$(tr -d ' ' 2>/dev/null <"$lock")" || continue
        if [ "$owner" = "$GK_COMPOSITOR_PID" ] ||
            [ "$(ps -o ppid= -p "$owner" 2>/dev/null | tr -d ' ')" = "$GK_COMPOSITOR_PID" ]; then
            lock="${lock#/tmp/.X}"
            echo ":${lock%-lock}"
            return 0
        fi
    done
    return 1
}

# An Xwayland that waits for its first client (kwin's, on Debian 13) starts
# on the knock of one, refused or not. A compositor that holds the display's
# socket but has not started its Xwayland yet leaves the knock unanswered, so
# it gives up after a moment and knocks again.
gk_xwayland_running() {
    timeout 2 xprop -root -len 0 >/dev/null 2>&1 || true
    pgrep -x -P "$GK_COMPOSITOR_PID" Xwayland >/dev/null
}

# The file of the key that the compositor's Xwayland asks its clients for,
# if it asks for one: what follows -auth on its command line.
gk_xwayland_authority() {
    local xwayland
    xwayland="$(pgrep -x -P "$GK_COMPOSITOR_PID" Xwayland | head -n 1)" || return 0
    tr '\0' '\n' <"/proc/$xwayland/cmdline" | sed -n '/^-auth$/ { n; p; q; }'
}

# Points DISPLAY, and XAUTHORITY where it asks for a key, at the
# compositor's Xwayland.
gk_use_xwayland() {
    wait_until "$PATIENCE" gk_xwayland_display >/dev/null ||
        fail "$GK_DESKTOP made no X display: see $WORK_DIR/$GK_DESKTOP.log"
    DISPLAY="$(gk_xwayland_display)"
    export DISPLAY
    wait_until "$PATIENCE" gk_xwayland_running ||
        fail "$GK_DESKTOP started no Xwayland: see $WORK_DIR/$GK_DESKTOP.log"
    XAUTHORITY="$(gk_xwayland_authority)"
    if [ -n "$XAUTHORITY" ]; then
        export XAUTHORITY
    else
        unset XAUTHORITY
    fi
}

# The window manager's check window on the root window: it has started.
gk_window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Succeeds when GNOME Shell's overview is shown (STATE true) or not (false).
gk_overview_is() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties.Get org.gnome.Shell OverviewActive \
        2>/dev/null | grep -q "$1"
}

# GNOME has dropped its X11 session (mutter and gnome-shell 51 refuse
# --x11 as an unknown option), so whether there is one is asked of the
# program itself, which lists the option in its help where it has it.
gk_require_x11_session() {
    local help
    help="$("$1" --help 2>&1)" || true
    grep -Eq '^[[:space:]]+--x11[[:space:]]' <<<"$help" ||
        skip "$1 has no X11 session: its --help offers no --x11"
}

# Skips, saying why, unless DESKTOP ("mutter", "gnome-shell" or "kwin") can
# run its SESSION ("x11" or "wayland") here: a check that takes a moment,
# made before any desktop starts.
gk_require_desktop() {
    GK_DESKTOP="$1"
    GK_SESSION="$2"
    case "$GK_DESKTOP/$GK_SESSION" in
        mutter/x11 | gnome-shell/x11)
            require_programs "$GK_DESKTOP" gdbus
            gk_require_x11_session "$GK_DESKTOP"
            ;;
        mutter/wayland | gnome-shell/wayland)
            require_programs "$GK_DESKTOP" gdbus xinput
            gk_require_python_gi
            ;;
        kwin/x11) require_programs kwin_x11 gdbus ;;
        kwin/wayland) require_programs kwin_wayland Xwayland gdbus xinput ;;
        *) fail "no such desktop: $GK_DESKTOP on $GK_SESSION" ;;
    esac
}

# Starts DESKTOP on SESSION, as gk_require_desktop names them, and points
# DISPLAY at the X server that the game will use.
gk_start_desktop() {
    gk_require_desktop "$@"
    if [ "$GK_SESSION" = x11 ]; then
        start_x_server 1280x800x24
    fi
    gk_start_buses
    case "$GK_DESKTOP/$GK_SESSION" in
        mutter/x11 | gnome-shell/x11)
            start_helper "$GK_DESKTOP" "$GK_DESKTOP" --x11 --replace --sm-disable
            ;;
        mutter/wayland | gnome-shell/wayland)
            start_helper "$GK_DESKTOP" "$GK_DESKTOP" --headless --wayland \
                --wayland-display=blockhop --virtual-monitor "${GK_MONITOR:-1280x800}"
            ;;
        kwin/x11)
            gk_start_kglobalaccel
            start_helper kwin kwin_x11 --replace
            ;;
        kwin/wayland)
            gk_start_kwin_wayland
            ;;
    esac
    GK_COMPOSITOR_PID=$HELPER_PID
    # A wait gives up at once should the desktop die under the test.
    watch_session_program "$GK_COMPOSITOR_PID" "$GK_DESKTOP"
    if [ "$GK_SESSION" = wayland ]; then
        gk_use_xwayland
        gk_start_key_sender
    fi
    wait_until "$PATIENCE" gk_window_manager_running ||
        fail "$GK_DESKTOP did not start: see $WORK_DIR/$GK_DESKTOP.log"
    if [ "$GK_DESKTOP" = gnome-shell ]; then
        gk_leave_overview_at_start
    fi
    if [ "$GK_DESKTOP" = kwin ]; then
        wait_until "$PATIENCE" gk_kwin_switcher_registered ||
            fail "kwin registered no window switcher shortcut: see $WORK_DIR/kwin.log"
    fi
}

# kwin registers its shortcuts one by one as it starts, the window
# switcher's among the last, and an Alt+Tab before that reaches no switcher.
gk_kwin_switcher_registered() {
    local names
    names="$(gdbus call --session --dest org.kde.kglobalaccel --object-path /component/kwin \
        --method org.kde.kglobalaccel.Component.shortcutNames 2>/dev/null)" || return 1
    grep -q "'Walk Through Windows'" <<<"$names"
}

# GNOME Shell starts in its overview, with no window focused until the
# overview is left. Escape leaves it only once the shell has finished
# starting, which it does not announce, so Escape is pressed until it does.
gk_escape_overview() {
    gk_key Escape
    wait_until 1 gk_overview_is false
}

gk_leave_overview_at_start() {
    wait_until "$PATIENCE" gk_overview_is true || fail "gnome-shell showed no overview: see $WORK_DIR/gnome-shell.log"
    wait_until "$PATIENCE" gk_escape_overview || fail "Escape did not leave gnome-shell's overview"
}

# Debian's python3-gi belongs to Debian's own python3, whatever else PATH has.
GK_PYTHON=/usr/bin/python3

gk_require_python_gi() {
    "$GK_PYTHON" -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null ||
        skip "python3's GObject bindings (python3-gi) are not installed"
}

gk_bus_name_owned() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}

# kwin_x11's shortcuts (Alt+Tab, Alt+F4) need the shortcut daemon. Debian 12's
# (kglobalaccel5) starts on the bus when asked for, but only where the bus
# gives it a display; Debian 13's (kglobalacceld) only as a systemd user
# service. Started here, with the display, it is there for both.
gk_start_kglobalaccel() {
    local daemon candidate
    daemon="$(command -v kglobalaccel5)" || true
    for candidate in /usr/lib/*/libexec/kglobalacceld; do
        if [ -z "$daemon" ] && [ -x "$candidate" ]; then
            daemon="$candidate"
        fi
    done
    [ -n "$daemon" ] || skip "kwin's shortcut daemon (kglobalaccel) is not installed"
    dbus-update-activation-environment DISPLAY
    start_helper kglobalaccel "$daemon"
    wait_until "$PATIENCE" gk_bus_name_owned org.kde.kglobalaccel ||
        fail "kwin's shortcut daemon did not start: see $WORK_DIR/kglobalaccel.log"
}

# kwin_wayland carries a file capability that a container may refuse to
# honour ("Operation not permitted"); a copy of it without one runs anywhere.
gk_start_kwin_wayland() {
    local kwin
    kwin="$(command -v kwin_wayland)"
    if ! "$kwin" --version >/dev/null 2>&1; then
        cp "$kwin" "$WORK_DIR/kwin_wayland"
        kwin="$WORK_DIR/kwin_wayland"
    fi
    gk_build_kwin_keys
    # The fake keyboard of the tests asks for no permission.
    start_helper kwin env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_QPA_PLATFORM=wayland \
        "$kwin" --virtual --width 1280 --height 800 --socket blockhop --xwayland
}

# Builds NAME.cpp, a tool of this directory, into $WORK_DIR/tools, with the
# flags of the pkg-config PACKAGES and any further OBJECTs, and keeps its
# path in GK_TOOL. The build tree has its tools built already; the tests of
# the installed package build here what they need.
gk_build_tool() {
    local name="$1" packages="$2" tools="$WORK_DIR/tools" cflags libs
    shift 2
    require_programs c++ pkg-config
    # shellcheck disable=SC2086  # PACKAGES is a list of names
    pkg-config --exists $packages || skip "the headers of $packages are not installed"
    # shellcheck disable=SC2086
    read -ra cflags <<<"$(pkg-config --cflags $packages)"
    # shellcheck disable=SC2086
    read -ra libs <<<"$(pkg-config --libs $packages)"
    mkdir -p "$tools"
    c++ -std=c++17 -Wall -Wextra -Wpedantic -Werror -I"$tools" "${cflags[@]}" -o "$tools/$name" \
        "$GK_HERE/$name.cpp" "$@" "${libs[@]}"
    GK_TOOL="$tools/$name"
}

# The tool that finds whether another client holds the keyboard, for
# keyboard_held.
gk_need_keyboard_grab() {
    if [ -z "${KEYBOARD_GRAB_TOOL:-}" ]; then
        gk_build_tool keyboard_grab x11
        export KEYBOARD_GRAB_TOOL="$GK_TOOL"
    fi
}

# The sender of fake-input keys for kwin, built from the protocol's
# description.
gk_build_kwin_keys() {
    local protocol=/usr/share/plasma-wayland-protocols/fake-input.xml tools="$WORK_DIR/tools"
    require_programs cc wayland-scanner
    [ -e "$protocol" ] || skip "Plasma's Wayland protocols are not installed"
    mkdir -p "$tools"
    wayland-scanner client-header "$protocol" "$tools/fake-input-client-protocol.h"
    wayland-scanner private-code "$protocol" "$tools/fake-input-protocol.c"
    cc -c -o "$tools/fake-input-protocol.o" "$tools/fake-input-protocol.c"
    gk_build_tool kwin_keys wayland-client "$tools/fake-input-protocol.o"
    GK_KWIN_KEYS="$GK_TOOL"
}

# Starts the Wayland session's key sender as a coprocess and waits until it
# has its keyboard. mutter loses the first key of a fresh remote-desktop
# session, so a Shift goes first.
gk_start_key_sender() {
    local sender
    case "$GK_DESKTOP" in
        kwin) sender=(env WAYLAND_DISPLAY=blockhop "$GK_KWIN_KEYS") ;;
        *) sender=("$GK_PYTHON" "$GK_HERE/mutter_keys.py") ;;
    esac
    wait_until "$PATIENCE" test -S "$XDG_RUNTIME_DIR/blockhop" || fail "$GK_DESKTOP made no Wayland socket"
    coproc GK_KEYS { exec "${WITH_SCRIPT[@]}" "${sender[@]}" 2>"$WORK_DIR/keys.log"; }
    GK_KEYS_IN=${GK_KEYS[1]}
    GK_KEYS_OUT=${GK_KEYS[0]}
    own_process "$GK_KEYS_PID"
    local answer=""
    read -r -t "$PATIENCE" -u "$GK_KEYS_OUT" answer || true
    [ "$answer" = ready ] || fail "no keyboard for $GK_DESKTOP: see $WORK_DIR/keys.log"
    gk_key Shift_L
}

# The Linux input code of the key that KEY, an X keysym name, is on.
gk_input_code() {
    case "$1" in
        Escape) echo 1 ;;
        Tab) echo 15 ;;
        Alt_L | alt) echo 56 ;;
        Shift_L) echo 42 ;;
        F4) echo 62 ;;
        Up) echo 103 ;;
        Left) echo 105 ;;
        Right) echo 106 ;;
        Super_L | super) echo 125 ;;
        *) fail "no input code known for the key $1" ;;
    esac
}

# The X key code of KEY: X key codes are the Linux input codes moved up by 8.
gk_x_key_code() {
    echo $(($(gk_input_code "$1") + 8))
}

# Succeeds when no keyboard of the X server has KEY down, as the server sees
# it: Xwayland lets go of every key when its windows lose the keyboard.
gk_xwayland_key_up() {
    local code device
    code="$(gk_x_key_code "$1")"
    # xinput warns on every call that the server is Xwayland, which would
    # bury a failure's own message in the test's log.
    for device in $(xinput list --id-only 2>/dev/null); do
        if xinput query-state "$device" 2>/dev/null | grep -q "key\[$code\]=down"; then
            return 1
        fi
    done
}

# Presses (STATE 1) or releases (0) KEY, as the session's keyboard does: on
# X11 through XTEST, which the window manager's grabs see; on Wayland through
# the compositor's own input, for keys sent into Xwayland never reach its
# shortcuts.
gk_send_key() {
    local key="$1" state="$2" answer=""
    if [ "$GK_SESSION" = x11 ]; then
        if [ "$state" = 1 ]; then
            xdotool keydown "$key"
        else
            xdotool keyup "$key"
        fi
        return 0
    fi
    echo "$(gk_input_code "$key") $state" >&"$GK_KEYS_IN"
    read -r -t "$PATIENCE" -u "$GK_KEYS_OUT" answer || true
    [ "$answer" = sent ] || fail "the key $key did not reach $GK_DESKTOP: see $WORK_DIR/keys.log"
}

gk_key_down() {
    local key
    for key in "$@"; do
        gk_send_key "$key" 1
    done
}

gk_key_up() {
    local key
    for key in "$@"; do
        gk_send_key "$key" 0
    done
}

# Presses and releases each KEY in turn.
gk_key() {
    local key
    for key in "$@"; do
        gk_send_key "$key" 1
        gk_send_key "$key" 0
    done
}

# PID has ended, waited for or not.
gk_gone() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null)" || return 0
    [[ "$state" == Z* ]]
}

# Kills the compositor outright, as a crash does, with what it started. The
# lock and socket of an X display whose server went with it are removed here,
# as its server would have removed them had it ended by itself.
gk_kill_compositor() {
    local lock="/tmp/.X${DISPLAY#:}-lock" owner
    gk_own_children "$GK_COMPOSITOR_PID"
    forget_session_program "$GK_COMPOSITOR_PID"
    kill -KILL "$GK_COMPOSITOR_PID"
    wait "$GK_COMPOSITOR_PID" 2>/dev/null || true
    owner="$(tr -d ' ' 2>/dev/null <"$lock")" || return 0
    wait_until 5 gk_gone "$owner" || return 0
    rm -f "$lock" "/tmp/.X11-unix/X${DISPLAY#:}"
}
