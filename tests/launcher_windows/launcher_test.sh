#!/usr/bin/env bash
# Runs kestrova.exe with the test engine under Wine in a virtual X server and checks what the
# engine wrote about it (see test_engine.cpp), the exit code and the error output.
#
#   launcher_test.sh prefix|utils|start|dpi144|arguments|failures|console
#
# The environment names the tools (KESTROVA_WINE, KESTROVA_WINESERVER, KESTROVA_XVFB_RUN), the
# cross-built files (KESTROVA_STAGE), the Wine prefix (WINEPREFIX) and a folder for this case's
# files (KESTROVA_WORK).
set -uo pipefail

case_name=${1:?which case}
export WINEDEBUG=-all
# No .NET or browser engine installers, no desktop menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine turns the Unix arguments into UTF-16 through the locale's character set.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
screen="-screen 0 2560x1600x24"

if [ -z "${KESTROVA_IN_XVFB:-}" ]; then
    KESTROVA_IN_XVFB=1 exec "$KESTROVA_XVFB_RUN" -a -s "$screen" bash "$0" "$@"
fi
trap '"$KESTROVA_WINESERVER" -k 2>/dev/null' EXIT

wine=$KESTROVA_WINE
stage=$KESTROVA_STAGE
work=${KESTROVA_WORK:-}
passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "FAILED: $*"
}
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    exit
}

# --- Running the program -------------------------------------------------------------------

set_registry() {  # key value-name dword
    "$wine" reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f >/dev/null
}

# run_program <folder> [arguments...]: runs kestrova.exe from that folder, with the settings in
# $dpi and $apps_light, and leaves $report, $errors and $status.
run_program() {
    local folder=$1
    shift
    set_registry 'HKCU\Control Panel\Desktop' LogPixels "$dpi"
    set_registry 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
        AppsUseLightTheme "$apps_light"
    report=$work/report.txt
    errors=$work/errors.txt
    rm -f "$report" "$errors"
    (cd "$folder" && KESTROVA_TEST_ENGINE_REPORT="Z:$report" \
        timeout 60 "$wine" kestrova.exe "$@" 2>"$errors")
    status=$?
    [ "$status" -ne 124 ] || echo "kestrova.exe did not end within 60 s"
    touch "$report"
}

# --- Checks on the report ------------------------------------------------------------------

expect_status() {
    if [ "$status" -eq "$1" ]; then pass; else fail "exit code $status, expected $1"; fi
}

expect_line() {  # an exact line of the report
    if grep -qxF -- "$1" "$report"; then pass; else fail "no line: $1"; fi
}

expect_no_line() {  # no line of the report matches the extended regular expression
    if grep -qE -- "$1" "$report"; then fail "unexpected: $(grep -E -- "$1" "$report" | head -1)"; else pass; fi
}

expect_count() {  # lines matching the regular expression
    local count
    count=$(grep -cE -- "$2" "$report")
    if [ "$count" -eq "$1" ]; then pass; else fail "$count lines match $2, expected $1"; fi
}

# The report has lines matching each regular expression, in this order.
expect_order() {
    local after=0 pattern found
    for pattern in "$@"; do
        found=$(grep -nE -- "$pattern" "$report" | cut -d: -f1 | awk -v after="$after" '$1 > after { print; exit }')
        if [ -z "$found" ]; then
            fail "no line matching '$pattern' after line $after"
            return
        fi
        after=$found
    done
    pass
}

# A field of the first line that starts with the prefix: field "frame callback=set" client.
field() {
    grep -m1 -F -- "$1" "$report" | tr ' ' '\n' | sed -n "s/^$2=//p"
}

expect_error_text() {  # an exact line of the error output, which has Windows line ends
    if tr -d '\r' <"$errors" | grep -qxF -- "$1"; then pass; else fail "error output lacks: $1"; fi
}

expect_equal() {  # description actual expected
    if [ "$2" = "$3" ]; then pass; else fail "$1: '$2', expected '$3'"; fi
}

# The engine's view is made exactly as large as the window's client area, and still fills it
# after the window was resized.
expect_view_fills_window() {
    local controller
    controller="$(field create-view-controller width)x$(field create-view-controller height)"
    expect_equal "view controller size" "$controller" "$(field 'frame callback=set' client)"
    expect_equal "view size" "$(field 'frame callback=set' view)" "$(field 'frame callback=set' client)"
    expect_equal "view size after a DPI change" "$(field dpi-changed view)" "$(field dpi-changed client)"
}

# A window that is created hidden, shown only by the first frame's callback, and closes cleanly.
expect_shown_after_first_frame() {
    expect_status 0
    expect_count 1 '^shown '
    expect_line "shown after-frame-callback=1"
    expect_order '^create-window .* visible=0 ' '^frame callback=set .* visible=0 ' '^shown ' \
        '^after-frame visible=1 focus-on-view=1$' '^destroy-view-controller$' \
        '^at-exit window-class-registered=0$'
}

# --- Cases ---------------------------------------------------------------------------------

case_prefix() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        # Made under the X server, so that Wine records the screen it will run on.
        "$wine" wineboot --init >/dev/null 2>&1
        "$KESTROVA_WINESERVER" -w
    fi
    if [ -f "$WINEPREFIX/system.reg" ]; then pass; else fail "no Wine prefix at $WINEPREFIX"; fi
}

case_utils() {
    if "$wine" "$stage/launcher_utils_tests.exe"; then pass; else fail "launcher_utils_tests.exe"; fi
}

case_start() {
    dpi=96 apps_light=0 run_program "$stage"
    expect_shown_after_first_frame
    expect_line "window-class name=LAUNCHER_WIN32_WINDOW styles=hredraw|vredraw icon-101=1 arrow-cursor=1 background=0 menu=0 extra=0/0"
    expect_order '^monitor-dpi 96$' \
        '^create-window class=LAUNCHER_WIN32_WINDOW title=Kestrova x=10 y=10 width=1280 height=720 visible=0 overlapped=1 parent=0 creation-param=1$'
    expect_line "frame callback=set class=LAUNCHER_WIN32_WINDOW x=10 y=10 width=1280 height=720 client=$(field 'frame callback=set' client) view=$(field 'frame callback=set' view) visible=0 dpi=96"
    expect_view_fills_window

    # The engine on the files in "data", with no arguments from an empty command line.
    expect_line 'create-engine assets=data\assets icu=data\icudtl.dat aot=data\app.so entry= argc=0 application-present=1'
    expect_no_line '^argument '
    # Plugins after the view exists and before it is placed; then the first frame is asked for.
    expect_order '^create-view-controller ' '^get-view present=1$' '^get-native-window$' \
        '^registrar file_dialogs$' '^registrar printing$' '^registrar sharing$' \
        '^registrar url_launcher$' '^set-next-frame-callback$' '^force-redraw$' '^frame callback=set '
    expect_count 4 '^registrar '

    # Messages: the engine's own answer wins; a font change reaches the engine; a suggested
    # rectangle is taken on a DPI change.
    expect_line "engine-message result=42"
    expect_order '^engine-message ' '^reload-system-fonts$'
    expect_line "dpi-changed class=LAUNCHER_WIN32_WINDOW x=40 y=50 width=800 height=600 client=$(field dpi-changed client) view=$(field dpi-changed view) visible=1 dpi=96"

    # The title bar follows "AppsUseLightTheme": dark at 0 when the window is made, light once
    # the value is 1, and left alone once the value is gone.
    expect_order '^window-attribute class=LAUNCHER_WIN32_WINDOW attribute=20 value=1$' '^create-engine ' \
        '^theme-changed to=light$' '^window-attribute class=LAUNCHER_WIN32_WINDOW attribute=20 value=0$' \
        '^theme-changed to=unset$'
    expect_count 2 '^window-attribute '

    # Not started from a console and no debugger: no console, nothing to resynchronise.
    expect_no_line '^resync-output-streams'

    # What the program file holds.
    expect_equal "icon sizes" "$(grep -m1 '^icon-group-101 ' "$report" | tr ' ' '\n' | tail -n +2 | sort -n | tr '\n' ' ')" \
        "16x16x32 24x24x32 32x32x32 48x48x32 64x64x32 128x128x32 256x256x32 "
    expect_line "version numeric=1.0.0.1"
    local entry
    for entry in "CompanyName=Tallowmere" "FileDescription=Kestrova" "FileVersion=1.0.0+1" \
        "InternalName=kestrova" "OriginalFilename=kestrova.exe" "ProductName=Kestrova" \
        "ProductVersion=1.0.0+1"; do
        expect_line "version $entry"
    done
    expect_order '^version LegalCopyright=.*Tallowmere'
    expect_line "manifest execution-level=asInvoker dpi-awareness=PerMonitorV2 supported-os={8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
}

case_dpi144() {
    dpi=144 apps_light=1 run_program "$stage"
    expect_shown_after_first_frame
    expect_order '^monitor-dpi 144$' \
        '^create-window class=LAUNCHER_WIN32_WINDOW title=Kestrova x=15 y=15 width=1920 height=1080 visible=0 '
    expect_line "frame callback=set class=LAUNCHER_WIN32_WINDOW x=15 y=15 width=1920 height=1080 client=$(field 'frame callback=set' client) view=$(field 'frame callback=set' view) visible=0 dpi=144"
    expect_view_fills_window
    # A light theme from the start: the title bar is made light.
    expect_order '^window-attribute class=LAUNCHER_WIN32_WINDOW attribute=20 value=0$' '^create-engine '
}

case_arguments() {
    local arguments=("Łódź" "日本 語" "🧱" "" "--name=\"quoted\"" 'C:\Jobs\ä b\')
    dpi=96 apps_light=0 run_program "$stage" "${arguments[@]}"
    expect_status 0
    expect_line "create-engine assets=data\\assets icu=data\\icudtl.dat aot=data\\app.so entry= argc=${#arguments[@]} application-present=1"
    local i
    for i in "${!arguments[@]}"; do
        expect_line "argument $i=${arguments[$i]}"
    done
}

# Where the program's output goes. Wine gives a program started from a console the streams of
# that console already, so attaching to the parent's console is not something it can show.
case_console() {
    dpi=96 apps_light=0
    # Under a debugger and without a console: a console is made and the engine told, before
    # anything else happens; the program then runs as usual.
    report=$work/report.txt
    rm -f "$report"
    (cd "$stage" && KESTROVA_TEST_ENGINE_REPORT="Z:$report" \
        timeout 60 "$wine" winedbg kestrova.exe < <(printf 'cont\ncont\ncont\nquit\n') >/dev/null 2>&1)
    touch "$report"
    expect_order '^resync-output-streams$' '^create-window ' '^shown ' '^destroy-view-controller$'
    expect_count 1 '^resync-output-streams$'

    # Started from a command prompt with the error stream sent to a file: the text lands
    # there, and no console is made.
    local redirected=$work/redirected.txt
    rm -f "$redirected" "$report"
    (cd "$stage" && KESTROVA_TEST_ENGINE_REPORT="Z:$report" KESTROVA_TEST_ENGINE_FAIL=controller \
        timeout 60 "$wine" cmd /c "kestrova.exe 2>Z:$redirected" >/dev/null 2>&1)
    errors=$redirected
    touch "$errors" "$report"
    expect_order '^create-view-controller ' 
    expect_error_text "Failed to create view controller."
    expect_no_line '^resync-output-streams'
}

# Each way the engine can fail to start: the window is made hidden, never shown, and the
# program ends with 1.
expect_never_shown() {
    expect_status 1
    expect_order '^create-window .* visible=0 '
    expect_no_line '^shown '
    expect_no_line '^(registrar|set-next-frame-callback|force-redraw)'
    # The hidden window is destroyed on the way out, and its class unregistered after it.
    expect_line "at-exit window-class-registered=0"
}

case_failures() {
    dpi=96 apps_light=0
    KESTROVA_TEST_ENGINE_FAIL=engine run_program "$stage"
    expect_never_shown
    expect_no_line '^create-view-controller'
    expect_error_text "Failed to create view controller."

    KESTROVA_TEST_ENGINE_FAIL=controller run_program "$stage"
    expect_never_shown
    expect_order '^create-view-controller '
    expect_error_text "Failed to create view controller."

    # A controller without a view is shut down again.
    KESTROVA_TEST_ENGINE_FAIL=view run_program "$stage"
    expect_never_shown
    expect_order '^get-view present=0$' '^destroy-view-controller$'

    # No "data" folder beside the program: the engine finds no application code.
    local bare=$work/bare
    rm -rf "$bare" && mkdir -p "$bare"
    cp "$stage/kestrova.exe" "$stage/kestrova_engine.dll" "$bare/"
    run_program "$bare"
    expect_never_shown
    expect_line 'create-engine assets=data\assets icu=data\icudtl.dat aot=data\app.so entry= argc=0 application-present=0'
}

[ -z "$work" ] || mkdir -p "$work"
"case_$case_name"
finish
