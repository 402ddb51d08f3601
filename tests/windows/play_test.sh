#!/usr/bin/env bash
# The real Windows program under Wine (DISPLAY, WINEPREFIX set by scripts/windows_test.sh):
#  - started from another folder, the program folder a player copies runs: its window "Орванта" shows the menu (a screenshot that is not
#    blank), placed at (10, 10) with 1280 x 720 and the engine view filling the client area;
#  - the Escape key covers the screen and a second one brings the window back to the same rectangle;
#  - closing the window ends the program with exit code 0, and the progress is under %APPDATA%;
#  - at 144 dots per inch the window is at (15, 15) with 1920 x 1080 and the view 1.5 times larger;
#  - the command-line arguments, Cyrillic and empty ones included, reach the app's entry intact;
#  - a start-up failure (no app file) is shown in a message box and ends the program with 1.
set -uo pipefail
OUT=$(cd "$1" && pwd)
GAME=$OUT/orvanta_game  # the folder a player copies
WORK=$OUT/play
rm -rf "$WORK"
mkdir -p "$WORK"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
probe() { (cd "$WORK" && wine "$OUT/probe/win_probe.exe" "$@" 2>/dev/null | tr -d '\r'); }

# Starts the program from $WORK; its exit code lands in $WORK/exit. SDL's software renderer: Wine
# draws a Direct3D child window through OpenGL, which a virtual X server's screenshots show black.
start_game() {
  rm -f "$WORK/exit"
  (cd "$WORK" && { SDL_RENDER_DRIVER=software wine "$GAME/orvanta_game.exe" "$@" >"$WORK/game.out" 2>&1
    echo $? >"$WORK/exit"; }) &
}
wait_for() {  # wait_for <description> <command...>: up to 90 s
  local what=$1; shift
  for _ in $(seq 1 180); do
    "$@" && return 0
    sleep 0.5
  done
  fail "$what"
  return 1
}
window_visible() { probe rect | grep -q 'visible 1'; }
game_ended() { [ -f "$WORK/exit" ]; }
field() { probe rect | awk -v k="$1" -v n="$2" '{for (i = 1; i <= NF; i++) if ($i == k) print $(i + n)}'; }

close_game() {
  probe close >/dev/null
  if wait_for "the program ends when its window closes" game_ended; then
    [ "$(cat "$WORK/exit")" = 0 ] && pass "exit code 0 on close" || fail "exit code $(cat "$WORK/exit") on close"
  fi
}

# --- the menu at 96 dots per inch ---------------------------------------------------------------
start_game
if wait_for "the window is shown" window_visible; then
  sleep 4  # the menu's fade-in
  read -r _ x y w h _ cw ch _ vw vh _ <<<"$(probe rect)"
  [ "$x $y $w $h" = "10 10 1280 720" ] && pass "window at (10, 10), 1280 x 720" || fail "window at $x $y $w $h"
  [ "$vw $vh" = "$cw $ch" ] && pass "view fills the client area ($cw x $ch)" || fail "view $vw x $vh, client $cw x $ch"
  import -window root "$WORK/menu.png"
  colours=$(convert "$WORK/menu.png" -crop "${cw}x${ch}+$((x + 4))+$((y + h - ch))" +repage -format %k info:)
  [ "$colours" -gt 200 ] && pass "the menu is drawn ($colours colours)" || fail "the screen is nearly blank ($colours colours)"
  win=$(xdotool search --onlyvisible --name 'Орванта' | head -1)
  [ -n "$win" ] && xdotool windowactivate --sync "$win" 2>/dev/null
  xdotool key Escape
  sleep 2
  read -r _ fx fy fw fh _ <<<"$(probe rect)"
  [ "$fx $fy $fw $fh" = "0 0 2560 1600" ] && pass "full screen covers the screen" || fail "full screen at $fx $fy $fw $fh"
  [ "$(field view 1) $(field view 2)" = "2560 1600" ] && pass "the view fills the full screen" ||
    fail "view $(field view 1) x $(field view 2) in full screen"
  xdotool key Escape
  sleep 2
  read -r _ bx by bw bh _ <<<"$(probe rect)"
  [ "$bx $by $bw $bh" = "$x $y $w $h" ] && pass "back to the same place and size" || fail "back at $bx $by $bw $bh"
  close_game
  appdata=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/orvanta_game 2>/dev/null | head -1)
  if [ -n "$appdata" ] && ls "$appdata" | grep -q .; then
    pass "user data under %APPDATA%\\orvanta_game: $(ls "$appdata" | tr '\n' ' ')"
  else
    fail "nothing under %APPDATA%\\orvanta_game"
  fi
fi
grep -q 'pango_font_description_get_family\|CRITICAL' "$WORK/game.out" && fail "criticals: $(grep -m1 CRITICAL "$WORK/game.out")"

# --- 144 dots per inch --------------------------------------------------------------------------
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -w
start_game
if wait_for "the window is shown at 144 dpi" window_visible; then
  read -r _ x y w h _ cw ch _ vw vh _ <<<"$(probe rect)"
  [ "$x $y $w $h" = "15 15 1920 1080" ] && pass "window at (15, 15), 1920 x 1080 at 144 dpi" || fail "window at $x $y $w $h at 144 dpi"
  [ "$vw $vh" = "$cw $ch" ] && pass "the stage fills the client area ($cw x $ch)" || fail "view $vw x $vh, client $cw x $ch"
  close_game
fi
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -w

# --- the program's one export, by name and as ordinal 1 -------------------------------------------
# The name table's entry 0 is ordinal base + 0.
exports=$(x86_64-w64-mingw32-objdump -p "$GAME/orvanta_game.exe")
# Here-strings, not pipes: grep -q stops reading at its match, and under pipefail the writer's
# broken pipe would fail the check at random.
if grep -q 'Ordinal Base 1$' <<<"$exports" && grep -Eq '^\s*\[\s*0\] ToggleFullscreen$' <<<"$exports"; then
  pass "ToggleFullscreen exported by name as ordinal 1"
else
  fail "ToggleFullscreen is not ordinal 1: $(grep -A3 'Ordinal Base' <<<"$exports")"
fi

# --- arguments reach the app's entry ------------------------------------------------------------
# A copy of the program whose data/app.dll records what its entry receives.
cp "$GAME"/*.dll "$GAME/orvanta_game.exe" "$OUT/probe/"
rm -f "$OUT/probe/data/args.txt"
(cd "$WORK" && timeout 60 wine "$OUT/probe/orvanta_game.exe" "Привет, мир" "" "ёж «ели» — да" 'a"b' >/dev/null 2>&1)
expected=$'4\n[Привет, мир]\n[]\n[ёж «ели» — да]\n[a"b]'
got=$(tr -d '\r' <"$OUT/probe/data/args.txt" 2>/dev/null)
[ "$got" = "$expected" ] && pass "arguments reach the app intact" || fail "arguments: $got"

# --- a start-up failure is told in a message box ----------------------------------------------
# A copy of the program without its app file: the reason shows in a message box «Орванта», which
# Return closes, and the program ends with 1; with ORVANTA_NO_MESSAGE_BOX it ends at once.
BROKEN=$OUT/broken
rm -rf "$BROKEN"
mkdir -p "$BROKEN/data"
cp "$GAME"/*.dll "$GAME/orvanta_game.exe" "$BROKEN/"
rm -f "$WORK/broken.exit"
(cd "$WORK" && { timeout 120 wine "$BROKEN/orvanta_game.exe" >"$WORK/broken.out" 2>&1
  echo $? >"$WORK/broken.exit"; }) &
box_shown() { [ -n "$(xdotool search --onlyvisible --name 'Орванта' 2>/dev/null | head -1)" ]; }
broken_ended() { [ -f "$WORK/broken.exit" ]; }
if wait_for "the start-up failure's message box is shown" box_shown; then
  broken_ended && fail "the program ended before its message box was closed"
  box=$(xdotool search --onlyvisible --name 'Орванта' | head -1)
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key Return
  if wait_for "the program ends once the message box is closed" broken_ended; then
    [ "$(cat "$WORK/broken.exit")" = 1 ] && pass "start-up failure shown in a message box, exit code 1" ||
      fail "exit code $(cat "$WORK/broken.exit") after the start-up failure"
  fi
fi
rm -f "$WORK/broken.exit"
(cd "$WORK" && { ORVANTA_NO_MESSAGE_BOX=1 timeout 60 wine "$BROKEN/orvanta_game.exe" >"$WORK/broken.out" 2>&1
  echo $? >"$WORK/broken.exit"; }) &
if wait_for "ORVANTA_NO_MESSAGE_BOX ends the failed start at once" broken_ended; then
  [ "$(cat "$WORK/broken.exit")" = 1 ] && pass "no message box with ORVANTA_NO_MESSAGE_BOX, exit code 1" ||
    fail "exit code $(cat "$WORK/broken.exit") with ORVANTA_NO_MESSAGE_BOX"
fi

[ $failures = 0 ] || { echo "$failures play check(s) failed"; exit 1; }
echo "all play checks passed"
