#!/usr/bin/env bash
# The game under GNOME Shell, plain mutter and kwin, on X11 and on Wayland,
# the way people meet it there. Each CASE:
#   play      the level is drawn; holding Right walks, releasing it stops;
#             Escape ends the game with status 0;
#   overview  Super while walking (GNOME's overview), Right released while it
#             is shown, Super again;
#   switcher  the window switcher (Alt+Tab held) while walking, Right
#             released while it is shown, cancelled with Escape;
#   alt-tab   Alt+Tab to another window while walking (Alt held until the
#             switcher shows, where there is one), Right released there,
#             where the player must stop, and Alt+Tab back;
#   alt-f4    Alt+F4 ends the game with status 0;
#   killed    the compositor killed: on Wayland it takes Xwayland with it, and
#             the game ends with status 1 within 2 s, saying so; on X11 the
#             game plays on without a window manager.
# Whenever Right is released while the desktop holds the keyboard, the player
# must stand still on the first platform once the game has the keyboard
# back, and the first press of Right after that must walk it again.
# Each desktop's cases are listed in gnome_kde_cases.
# Usage: gnome_kde_play.sh mutter|gnome-shell|kwin x11|wayland CASE BINARY
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/gnome_kde.sh"

desktop="$1" session="$2" case="$3" binary="$4"

hold_right_walking() {
    local left
    read -r _ left _ <<<"$E2E_STANDING"
    gk_key_down Right
    e2e_expect_player "no move to the right while Right was held" 10 any "x >= $left + 10"
}

# The player stands still on the first platform, and a press of Right walks
# it on.
expect_stopped_then_walks() {
    local left
    desktop_expect_active "$E2E_WINDOW" "the game's window, with the keyboard back,"
    desktop_expect_stopped "no stop once the keyboard was back"
    read -r _ left _ <<<"$E2E_PLAYER"
    gk_key_down Right
    e2e_expect_player "the first press of Right after the keyboard came back did not walk" 10 any \
        "x >= $left + 10"
    gk_key_up Right
}

# On X11 the desktop holds the keyboard with a grab, which a probe finds. On
# Wayland the switcher takes the keyboard from Xwayland, which then lets go
# of the held Right. GNOME Shell 48 shows its switcher a while after taking
# the keyboard, and an Escape before that does not cancel it: the switch
# goes ahead when Alt is released. A user sees the switcher before
# cancelling it; the test gives it two seconds.
expect_switcher_shown() {
    if [ "$session" = x11 ]; then
        desktop_expect_keyboard_held "$desktop's window switcher"
    else
        e2e_poll 10 gk_xwayland_key_up Right ||
            e2e_fail "$desktop's window switcher did not take the keyboard"
        sleep 2
    fi
}

# The switcher cancelled leaves the focus where it was, also a moment later.
# GNOME Shell 48 on Wayland (Debian 13) switches to the other window
# instead, with Escape pressed while Alt is held as a user does: there is no
# cancelled switcher to test then.
expect_switcher_cancelled() {
    sleep 0.5
    desktop_active "$E2E_WINDOW" ||
        e2e_skip "Escape did not cancel $desktop's window switcher: window $(xdotool getactivewindow) has the focus"
}

press_alt_f4() {
    gk_key_down Alt_L
    gk_key F4
    gk_key_up Alt_L
}

expect_ends_well() {
    e2e_expect_exit 0
    e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
}

gk_start_desktop "$desktop" "$session"
case "$case" in
    switcher | alt-tab)
        if [ "$session" = x11 ]; then
            gk_need_keyboard_grab
        fi
        desktop_start_second_window
        ;;
esac
e2e_start_game_standing "$binary"
desktop_expect_active "$E2E_WINDOW" "the game's window"
desktop_expect_managed

case "$case" in
    play)
        e2e_expect_level_picture
        hold_right_walking
        gk_key_up Right
        desktop_expect_stopped "no stop once Right was released"
        gk_key Escape
        expect_ends_well
        ;;
    overview)
        hold_right_walking
        gk_key Super_L
        if [ "$desktop" = gnome-shell ]; then
            e2e_poll 10 gk_overview_is true || e2e_fail "Super showed no overview"
        fi
        gk_key_up Right
        gk_key Super_L
        if [ "$desktop" = gnome-shell ]; then
            e2e_poll 10 gk_overview_is false || e2e_fail "Super did not leave the overview"
        fi
        expect_stopped_then_walks
        gk_key Escape
        expect_ends_well
        ;;
    switcher)
        hold_right_walking
        gk_key_down Alt_L
        gk_key Tab
        expect_switcher_shown
        gk_key_up Right
        gk_key Escape
        gk_key_up Alt_L
        expect_switcher_cancelled
        expect_stopped_then_walks
        gk_key Escape
        expect_ends_well
        ;;
    alt-tab)
        hold_right_walking
        gk_key_down Alt_L
        gk_key Tab
        # A user holds Alt until the switcher shows the window to go to.
        if [ "$desktop" != mutter ]; then
            expect_switcher_shown
        fi
        gk_key_up Alt_L
        desktop_expect_active "$DESKTOP_SECOND_WINDOW" "the second window"
        gk_key_up Right
        desktop_expect_stopped "no stop while the other window had the focus"
        gk_key_down Alt_L
        gk_key Tab
        gk_key_up Alt_L
        expect_stopped_then_walks
        gk_key Escape
        expect_ends_well
        ;;
    alt-f4)
        press_alt_f4
        # mutter on X11 has been seen to let the first Alt+F4 go by, right
        # after the window got the focus (2 runs in about 40); a user
        # presses it again.
        if ! e2e_poll 5 e2e_game_ended; then
            e2e_log "the game still runs 5 s after Alt+F4: Alt+F4 again"
            press_alt_f4
        fi
        expect_ends_well
        ;;
    killed)
        gk_kill_compositor
        if [ "$session" = wayland ]; then
            e2e_expect_exit 1 2
            e2e_expect_stdout "$E2E_CONSTRUCTION_TEXT"
            e2e_expect_stderr "$E2E_LOST_DISPLAY|$E2E_REFUSED_REQUEST"
        else
            # With no window manager the focus reverts to nobody, and a key
            # reaches the game only once something focuses its window again.
            sleep 1
            e2e_game_running || e2e_fail "the game ended with its window manager"
            xdotool windowfocus --sync "$E2E_WINDOW"
            gk_key Escape
            expect_ends_well
        fi
        ;;
    *) e2e_fail "no such case: $case" ;;
esac
