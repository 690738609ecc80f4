#!/usr/bin/env bash
# The game under GNOME Shell, plain mutter and kwin, on X11 and on Wayland,
# the way people meet it there. Each CASE:
#   play      the level is drawn; holding Right walks, releasing it stops;
#             Escape ends the game with status 0;
#   overview  Super while walking (GNOME's overview), Right released while it
#             is shown, left again (Super, or in GNOME Shell Escape);
#   switcher  the window switcher (Alt+Tab held) while walking, Right
#             released while it holds the keyboard, left on the game's
#             window (Escape on X11, Tab round to it on Wayland);
#   alt-tab   Alt+Tab to another window while walking (Alt held until the
#             switcher takes the keyboard, where there is one), Right
#             released once that window has the focus, where the player must
#             stop, and Alt+Tab back;
#   alt-f4    Alt+F4 ends the game with status 0;
#   killed    the compositor killed: on Wayland it takes Xwayland with it, and
#             the game ends with status 1 within 2 s, saying so; on X11 the
#             game plays on without a window manager;
#   can-run   nothing played: passes if the desktop's session can run here,
#             and skips at once, saying why, if it cannot.
# Whenever Right is released while the desktop holds the keyboard, the player
# must stand still on the first platform once the game has the keyboard
# back, and the first press of Right after that must walk it again.
# Each desktop's cases are listed in gnome_kde_cases.
# Usage: gnome_kde_play.sh mutter|gnome-shell|kwin x11|wayland CASE BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../lib/report.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/processes.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/x_server.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/picture.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/game.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/keys.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/moves.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../lib/window_manager.sh"
source "$(dirname "${BASH_SOURCE[0]}")/gnome_kde.sh"

desktop="$1" session="$2" case="$3" binary="$4"

# A failure tells how the game ended, when it has: its exit status and its
# standard error go into the log, and the work folder stays.
eval "fail_plainly() $(declare -f fail | tail -n +2)"

# Succeeds when the game has ended; keeps its exit status in GAME_STATUS.
game_ended_with_status() {
    if [ -z "${GAME_PID:-}" ] || game_running; then
        return 1
    fi
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
    GAME_PID=""
    note "the game ended with status $GAME_STATUS; its standard error:"
    cat "$WORK_DIR/game.err" >&2
}

# A desktop that crashes by itself (gnome-shell 43 headless has been seen to
# die of SIGSEGV while it showed its overview) leaves nothing to test, so the
# case reports itself skipped, naming the crash. A game that ended with it
# only because its display went (on Wayland) is part of that crash; a game
# that ended any other way is a failure, whatever the desktop did after.
desktop_crash() {
    local pid="${GK_COMPOSITOR_PID:-}" status=0
    if [ -z "$pid" ] || ! gk_gone "$pid"; then
        return 1
    fi
    wait "$pid" 2>/dev/null || status=$?
    GK_COMPOSITOR_PID=""
    if ((status > 128)); then
        DESKTOP_CRASH="$desktop died of SIG$(kill -l $((status - 128)))"
    else
        DESKTOP_CRASH="$desktop ended with status $status"
    fi
}

ended_with_desktop() {
    [ "$GAME_STATUS" -eq 1 ] && [ "$(wc -l <"$WORK_DIR/game.err")" -eq 1 ] &&
        grep -Eq -- "$DISPLAY_GONE_LINE" "$WORK_DIR/game.err"
}

fail() {
    local ended=""
    if [ -n "${GAME_HELD:-}" ]; then
        go_on_with_game
    fi
    if game_ended_with_status; then
        ended=yes
    fi
    if [ "$case" != killed ] && desktop_crash; then
        if [ -z "$ended" ] || ended_with_desktop; then
            # A skipped test's work folder goes, so the log's end goes into
            # the test's own.
            note "the end of $desktop's log:"
            tail -n 20 "$WORK_DIR/$desktop.log" >&2
            skip "$DESKTOP_CRASH under the test: $*"
        fi
        note "$DESKTOP_CRASH, but the game had ended by itself"
    fi
    fail_plainly "$@"
}

# The player walks 60 pixels a second and is out of the level some 7 s after
# it sets off, and a loaded desktop has been seen to take longer than that to
# take the keyboard for its switcher. So from the moment the walk is seen
# until the desktop has taken the keyboard, the game is held (SIGSTOP): the
# events meanwhile wait in the X server, and the game meets them, in their
# order, once it goes on. A switch to another window holds it on until the
# X focus is there: Xwayland gives the held Right to the X focus when the
# switcher lets the keyboard go, and a loaded GNOME Shell has been seen to
# leave that focus on the game for seconds after naming the other window
# active, long enough for the player to walk out of the level.
hold_game() {
    freeze_game
    GAME_HELD=yes
}

go_on_with_game() {
    thaw_game
    GAME_HELD=""
}

# Right held, with the session's own keyboard.
walk_right() {
    local left
    read -r _ left _ <<<"$STANDING"
    gk_key_down Right
    expect_player "no move to the right while Right was held" any "x >= $left + 10"
}

# The player stands still on the first platform, and a press of Right walks
# it on.
expect_stopped_then_walks() {
    local left
    expect_active "$GAME_WINDOW" "the game's window, with the keyboard back,"
    expect_stopped "no stop once the keyboard was back"
    read -r _ left _ <<<"$PLAYER"
    gk_key_down Right
    expect_player "the first press of Right after the keyboard came back did not walk" any \
        "x >= $left + 10"
    gk_key_up Right
}

# Releases Right and, on Wayland, waits until the compositor has passed the
# release on to Xwayland: a loaded compositor takes its time, and until then
# the key is down for X clients, rightly.
release_right() {
    gk_key_up Right
    if [ "$session" = wayland ]; then
        wait_until "$PATIENCE" gk_xwayland_key_up Right ||
            fail "$desktop did not pass the release of Right on to Xwayland"
    fi
}

# Alt held down for a switcher. GNOME Shell reads whether Alt is held from
# its own state of the keyboard, which a loaded one has been seen to bring up
# to date only after the Tab that followed, and it then ends its switcher at
# once. On Wayland, Alt is held once the compositor has passed it on to
# Xwayland: its own state is up to date then.
hold_alt() {
    gk_key_down Alt_L
    if [ "$session" = wayland ]; then
        wait_until "$PATIENCE" not gk_xwayland_key_up Alt_L ||
            fail "$desktop did not pass Alt on to Xwayland"
    fi
}

# Tab, Alt held, opens the desktop's window switcher. On X11 the desktop
# holds the keyboard with a grab, which a probe finds. On Wayland the switcher
# takes the keyboard from Xwayland, which then lets go of the held Right. A
# loaded kwin on Wayland has been seen to pass the Tab on to the game's
# window instead, Alt held all the same, as if it had no such shortcut; a
# user presses Tab again. Xwayland's raw key events show which it was.
open_switcher() {
    local tries
    if [ "$session" = x11 ]; then
        gk_key Tab
        expect_keyboard_held "$desktop's window switcher"
        return 0
    fi
    start_raw_keys
    for ((tries = 1; tries <= 3; tries++)); do
        RAW_KEYS_SEEN=$(wc -l <"$WORK_DIR/raw-keys.log")
        gk_key Tab
        wait_until "$PATIENCE" tab_taken_or_passed_on ||
            fail "$desktop neither took the Tab for its switcher nor passed it on"
        if gk_xwayland_key_up Right; then
            return 0
        fi
        note "$desktop passed the Tab on to the game's window, Alt held: Tab again"
    done
    fail "$desktop's window switcher did not take the keyboard; $(active_window_named) is active"
}

# Xwayland's raw key events, whichever window has the focus, from now on.
# xinput lists the devices first and then listens, so an event just after the
# list may still be missed: a Tab passed on is known by its press or its
# release.
start_raw_keys() {
    : >"$WORK_DIR/raw-keys.log"
    "${WITH_SCRIPT[@]}" stdbuf -oL xinput test-xi2 --root >>"$WORK_DIR/raw-keys.log" 2>/dev/null &
    own_process $!
    wait_until "$PATIENCE" grep -q 'Virtual core keyboard' "$WORK_DIR/raw-keys.log" ||
        fail "xinput did not start listening to Xwayland's keys"
}

# The Tab has reached Xwayland since RAW_KEYS_SEEN lines of its raw events.
tab_passed_on() {
    tail -n +$((RAW_KEYS_SEEN + 1)) "$WORK_DIR/raw-keys.log" |
        grep -A 2 -E 'RawKey(Press|Release)' | grep -q "detail: $(gk_x_key_code Tab)\$"
}

tab_taken_or_passed_on() {
    gk_xwayland_key_up Right || tab_passed_on
}

# Leaves the switcher on the game's own window. On X11, Escape cancels it
# once its grab is taken. On Wayland nothing tells a client when the switcher
# is ready for Escape: it takes the keyboard at once and shows itself a while
# later, and GNOME Shell lets an Escape before that go by (seen often on a
# loaded machine), so the switch goes ahead when Alt is released. Tab again, round the two windows back to the game's, leaves the
# switcher where Escape would, whether it shows yet or not.
leave_switcher_on_game() {
    if [ "$session" = x11 ]; then
        gk_key Escape
        gk_key_up Alt_L
        wait_until "$PATIENCE" not keyboard_held ||
            fail "$desktop's window switcher kept the keyboard after Escape"
    else
        gk_key Tab
        gk_key_up Alt_L
        if window_active "$SECOND_WINDOW"; then
            bring_game_back
        fi
    fi
    window_active "$GAME_WINDOW" ||
        fail "the switcher left on the game's window gave the focus to $(active_window_named)"
}

# A loaded GNOME Shell on Wayland has been seen to take the first Tab, before
# its switcher showed, for the whole switch, and the second one for nothing:
# the switch went to the other window. The switcher has held the keyboard
# all the same, which is what the case is about, so the game's window is
# brought back as a user would, with Alt+Tab.
bring_game_back() {
    note "$desktop switched to the other window on the first Tab: Alt+Tab back to the game"
    alt_tab
    expect_active "$GAME_WINDOW" "the game's window, after Alt+Tab back,"
}

not() {
    ! "$@"
}

# WINDOW as a failure names it: the game's, the second, or by its number.
named_window() {
    case "$1" in
        "$GAME_WINDOW") echo "the game's window" ;;
        "${SECOND_WINDOW:-}") echo "the second window" ;;
        *) echo "window $1" ;;
    esac
}

active_window_named() {
    named_window "$(xdotool getactivewindow 2>/dev/null)"
}

window_focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# The desktop has made WINDOW the active one: the X keyboard focus, which
# the game hears of, has moved there too. A loaded mutter has been seen to
# name the new window active seconds before it moved the focus.
expect_focused() {
    local window="$1" what="$2"
    expect_active "$window" "$what"
    wait_until "$PATIENCE" window_focused "$window" ||
        fail "$what is active, but the keyboard focus stayed on $(named_window "$(xdotool getwindowfocus 2>/dev/null)")"
}

# Super again leaves the overview, but GNOME Shell takes a Super that comes
# while the overview is still opening (within a quarter of a second) for a
# step on, to its grid of applications, and stays. Nothing tells a client
# when the opening is over, so GNOME's overview is left with Escape, which
# it takes at any time; the game sees the same: the keyboard given back.
leave_overview() {
    if [ "$desktop" = gnome-shell ]; then
        gk_key Escape
        wait_until "$PATIENCE" gk_overview_is false || fail "Escape did not leave the overview"
    else
        gk_key Super_L
    fi
}

# Alt+Tab with the session's own keyboard, as a user switches to the window
# that had the focus before.
alt_tab() {
    hold_alt
    gk_key Tab
    gk_key_up Alt_L
}

press_alt_f4() {
    gk_key_down Alt_L
    gk_key F4
    gk_key_up Alt_L
}

expect_ends_well() {
    expect_exit 0
    expect_stdout "$CONSTRUCTION_TEXT"
}

if [ "$case" = can-run ]; then
    gk_require_desktop "$desktop" "$session"
    exit 0
fi
gk_start_desktop "$desktop" "$session"
case "$case" in
    switcher | alt-tab)
        if [ "$session" = x11 ]; then
            gk_need_keyboard_grab
        fi
        start_second_window
        ;;
esac
start_game_standing "$binary"
expect_active "$GAME_WINDOW" "the game's window"
expect_managed

case "$case" in
    play)
        expect_level_picture
        walk_right
        release_right
        expect_stopped "no stop once Right was released"
        gk_key Escape
        expect_ends_well
        ;;
    overview)
        walk_right
        hold_game
        gk_key Super_L
        if [ "$desktop" = gnome-shell ]; then
            wait_until "$PATIENCE" gk_overview_is true || fail "Super showed no overview"
        fi
        go_on_with_game
        release_right
        leave_overview
        expect_stopped_then_walks
        gk_key Escape
        expect_ends_well
        ;;
    switcher)
        walk_right
        hold_game
        hold_alt
        open_switcher
        go_on_with_game
        release_right
        leave_switcher_on_game
        expect_stopped_then_walks
        gk_key Escape
        expect_ends_well
        ;;
    alt-tab)
        walk_right
        hold_game
        hold_alt
        # A user holds Alt until the switcher has come up; mutter shows none.
        if [ "$desktop" = mutter ]; then
            gk_key Tab
        else
            open_switcher
        fi
        gk_key_up Alt_L
        expect_focused "$SECOND_WINDOW" "the second window"
        go_on_with_game
        release_right
        expect_stopped "no stop while the other window had the focus"
        alt_tab
        expect_stopped_then_walks
        gk_key Escape
        expect_ends_well
        ;;
    alt-f4)
        press_alt_f4
        # mutter on X11 has been seen to let the first Alt+F4 go by, right
        # after the window got the focus (2 runs in about 40); a user
        # presses it again.
        if ! wait_until 5 game_ended; then
            note "the game still runs 5 s after Alt+F4: Alt+F4 again"
            press_alt_f4
        fi
        expect_ends_well
        ;;
    killed)
        gk_kill_compositor
        if [ "$session" = wayland ]; then
            expect_exit 1 2
            expect_stdout "$CONSTRUCTION_TEXT"
            expect_stderr_line "$DISPLAY_GONE_LINE"
        else
            # With no window manager the focus reverts to nobody, and a key
            # reaches the game only once something focuses its window again.
            sleep 1
            game_running || fail "the game ended with its window manager"
            xdotool windowfocus --sync "$GAME_WINDOW"
            gk_key Escape
            expect_ends_well
        fi
        ;;
    *) fail "no such case: $case" ;;
esac
