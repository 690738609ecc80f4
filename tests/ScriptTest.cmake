# Script tests: a shell script of a test folder (e2e, robustness, desktop,
# package) run as a test. Every one is registered the same way here, so that
# all of them get the same timeout, skip status, work root and helpers.

# The helper programs that the scripts' shared library (tests/lib) runs.
set(script_test_tools
    CLOSE_WINDOW_TOOL=$<TARGET_FILE:e2e_close_window>
    FOCUS_ELSEWHERE_TOOL=$<TARGET_FILE:robust_focus_elsewhere>
    KEYBOARD_GRAB_TOOL=$<TARGET_FILE:desktop_keyboard_grab>)

# The kinds whose scripts show the game in X servers and Wayland sessions of
# their own; each of their tests runs in namespaces of its own, so that none
# can reach another's server (see tests/lib/own_namespaces.sh).
set(script_test_window_kinds e2e robustness desktop)

# NAME SCRIPT ARGUMENT...: SCRIPT of the current folder, run with ARGUMENTs
# as the test KIND.NAME, KIND being the folder's name and its one label. A
# script reports itself skipped with status 77, and a failing one leaves
# its screenshots and the game's output below work/ in the folder's build
# folder. The timeout only stops a script that hangs: the scripts' own waits
# end at once when what they wait for comes or can no longer come, and fail
# on their own long before it otherwise.
function(add_script_test name script)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME kind)
    set(launcher)
    if(kind IN_LIST script_test_window_kinds)
        set(launcher ${PROJECT_SOURCE_DIR}/tests/lib/own_namespaces.sh)
    endif()
    add_test(NAME ${kind}.${name}
        COMMAND ${launcher} ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ARGN})
    set_tests_properties(${kind}.${name} PROPERTIES
        LABELS ${kind}
        TIMEOUT 600
        SKIP_RETURN_CODE 77
        ENVIRONMENT "${script_test_tools};WORK_ROOT=${CMAKE_CURRENT_BINARY_DIR}/work")
endfunction()
