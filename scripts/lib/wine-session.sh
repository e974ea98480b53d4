# Sourced by the scripts: which builds the tests run on, a private X display and a fresh Wine prefix
# for each. Everything started here is stopped again when the calling script exits.

# Two programs are shipped from the same sources: the 32-bit one (XP and 32-bit Windows) and the
# 64-bit one (64-bit Windows). scripts/test runs the whole suite on both, each under Wine of its own
# word size in a prefix of its own: the 32-bit program in a 32-bit prefix, the 64-bit one in a 64-bit
# prefix that has its 32-bit side, as every 64-bit Windows does. Where the machine runs no 32-bit
# programs, the 64-bit suite runs alone. The single-build scripts (run, bench, mutants) take the
# 64-bit build, or the 32-bit one with KESTROLA_TEST_ARCH=32.
kestrola_arch() { if [ "${KESTROLA_TEST_ARCH:-64}" = 32 ]; then echo 32; else echo 64; fi; }
preset_of() { if [ "$1" = 32 ]; then echo mingw; else echo mingw64; fi; }
build_dir_of() { if [ "$1" = 32 ]; then echo build; else echo build64; fi; }

kestrola_preset() {
  if [ "$(kestrola_arch)" = 32 ] && ! can_test_32bit; then
    echo "KESTROLA_TEST_ARCH=32: $(why_no_32bit)" >&2
    return 1
  fi
  preset_of "$(kestrola_arch)"
}

wine32_installed() {
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'ok installed'
}
can_test_32bit() { runs_32bit_natively && wine32_installed; }
why_no_32bit() {
  if ! runs_32bit_natively; then echo "this machine's kernel runs no 32-bit programs"
  else echo "32-bit Wine is not installed (scripts/setup installs it where it can be had)"; fi
}

# The word sizes whose suites run here: 64, and 32 where the machine can run it.
kestrola_test_arches() {
  if can_test_32bit; then echo "64 32"; else echo 64; fi
}

# A qemu-i386 entry of binfmt_misc makes 32-bit programs run, slowly, through an emulator.
i386_emulator_registered() {
  local entry
  for entry in /proc/sys/fs/binfmt_misc/*; do
    [ -f "$entry" ] || continue
    case "$(basename "$entry")" in register|status) continue ;; esac
    grep -qx enabled "$entry" 2>/dev/null && grep -q '^interpreter .*qemu-i386' "$entry" 2>/dev/null && return 0
  done
  return 1
}

# True when the kernel itself runs a 32-bit program: a 96-byte static i386 program that only exits
# with code 7, and no emulator registered that would run it instead.
runs_32bit_natively() {
  i386_emulator_registered && return 1
  local probe
  probe=$(mktemp /tmp/kestrola-i386.XXXXXX)
  printf '\177ELF\1\1\1\0\0\0\0\0\0\0\0\0\2\0\3\0\1\0\0\0\124\200\4\10\64\0\0\0\0\0\0\0\0\0\0\0\64\0\40\0\1\0\0\0\0\0\0\0\1\0\0\0\0\0\0\0\0\200\4\10\0\200\4\10\140\0\0\0\140\0\0\0\5\0\0\0\0\20\0\0\270\1\0\0\0\273\7\0\0\0\315\200' > "$probe"
  chmod +x "$probe"
  local rc=0
  "$probe" 2>/dev/null || rc=$?
  rm -f "$probe"
  [ "$rc" = 7 ]
}

# Configures both builds, each naming the other's programs (the installer and binary_format take
# both).
kestrola_configure() {
  cmake --preset mingw -DKESTROLA_X64_BIN="$PWD/build64/bin" >/dev/null
  cmake --preset mingw64 -DKESTROLA_X86_BIN="$PWD/build/bin" >/dev/null
}

# Builds the given targets (all when none) for the single-build scripts' build, and the other word
# size's shipped program beside it. Sets KESTROLA_PRESET and KESTROLA_BIN.
kestrola_build() {
  KESTROLA_PRESET=$(kestrola_preset) || exit 1
  local other=mingw
  [ "$KESTROLA_PRESET" = mingw ] && other=mingw64
  kestrola_configure
  cmake --build --preset "$other" --target Kestrola KestrolaHook KestrolaSetup
  cmake --build --preset "$KESTROLA_PRESET" ${1:+--target "$@"}
  KESTROLA_BIN=$(build_dir_of "$(kestrola_arch)")/bin
}

# Builds everything of both word sizes: both are shipped, so both are compiled with their tests
# even where only one can run.
kestrola_build_all() {
  kestrola_configure
  cmake --build --preset mingw
  cmake --build --preset mingw64
}

# Runs a Windows program or Wine tool in the session's prefix.
kwine() {
  if [ "${WINEARCH:-win32}" = win64 ]; then /usr/lib/wine/wine64 "$@"; else wine "$@"; fi
}

# The settings every Wine run of the scripts takes, over the prefix given, for the word size given
# (the single-build scripts' one when none).
wine_env() {
  export WINEPREFIX="$1"
  if [ "${2:-$(kestrola_arch)}" = 32 ]; then
    export WINEARCH=win32
    unset WINELOADER
  else
    export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
  fi
  export WINEDEBUG=${WINEDEBUG:--all}
  # Wine spells file names in the locale's character set: under C or POSIX (a bare CI shell) a name
  # outside ASCII cannot be made at all, and Start Menus hold such names.
  if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    export LC_ALL=C.UTF-8
  fi
  # No Mono or Gecko prompts; no menu builder run for every shortcut saved under the Start Menu
  # (about a tenth of a second each), nor desktop entries left behind on the host.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# A private X screen of 1280 x 1024; its number, process and log go into the folder given, and
# DISPLAY names it. It lives on after the caller unless the caller stops it.
xvfb_start() {
  local dir=$1
  mkdir -p "$dir"
  exec 3> "$dir/display"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 < /dev/null &
  echo $! > "$dir/xvfb.pid"
  exec 3>&-
  for _ in $(seq 1 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  [ -s "$dir/display" ] || { echo "Xvfb did not start" >&2; cat "$dir/xvfb.log" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$dir/display")"
}

# A session for the word size given (the single-build scripts' one when none): its own X screen,
# prefix, Wine server and desktop. Its settings go into its folder's env file, which CTest's emulator
# (scripts/lib/wine-run) reads, and into this shell; KESTROLA_SESSION_<size> names the folder.
wine_session_start() {
  local arch=${1:-$(kestrola_arch)} dir
  dir=$(mktemp -d "/tmp/kestrola-session$arch.XXXXXX")
  KESTROLA_SESSION_DIR=$dir
  KESTROLA_SESSION_DIRS="${KESTROLA_SESSION_DIRS:-} $dir"
  export "KESTROLA_SESSION_$arch=$dir"
  wine_env "$dir/prefix" "$arch"
  trap wine_session_stop EXIT
  if [ -z "${KESTROLA_USE_DISPLAY:-}" ]; then
    xvfb_start "$dir" || exit 1
  fi
  { declare -p WINEPREFIX WINEARCH WINEDEBUG WINEDLLOVERRIDES
    [ -n "${WINELOADER:-}" ] && declare -p WINELOADER || echo "unset WINELOADER"
    [ -n "${LC_ALL:-}" ] && declare -p LC_ALL
    [ -n "${DISPLAY:-}" ] && declare -p DISPLAY
  } | sed 's/^declare -x /export /; s/^declare -- /export /' > "$dir/env"

  if ! kwine wineboot -i >"$dir/wineboot.log" 2>&1; then
    echo "wineboot failed:" >&2
    tail -20 "$dir/wineboot.log" >&2
    exit 1
  fi
  wineserver -w
  # A crashing test prints its backtrace and ends instead of waiting for a debugger dialog.
  kwine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /d 1 /f >/dev/null 2>&1
  if [ -n "${KESTROLA_WINE_VERSION:-}" ]; then
    kwine reg add 'HKCU\Software\Wine' /v Version /d "$KESTROLA_WINE_VERSION" /f >/dev/null 2>&1
    wineserver -w
  fi
  # A console program that waits for the whole session: without one, Wine ends its system
  # processes after each program and starts them again for the next, about two seconds a test.
  # While it waits, `wineserver -w` waits for the session's end: nothing after this line may use it.
  mkfifo "$dir/hold"
  kwine cmd.exe /c "set /p x=" < "$dir/hold" >/dev/null 2>&1 &
  sleep 7200 > "$dir/hold" 2>/dev/null < /dev/null &
  echo $! > "$dir/hold.pid"
  # The desktop's own process, made now by a program that needs it and waits until it is up: made
  # by the first test that shows a window, it would live on with that test's output pipe open, and
  # the test would never end. A desktop merely started beside the tests loses that race now and then.
  kwine rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 < /dev/null
}

wine_session_stop() {
  local dir
  for dir in ${KESTROLA_SESSION_DIRS:-}; do
    [ -s "$dir/hold.pid" ] && kill "$(cat "$dir/hold.pid")" >/dev/null 2>&1
    WINEPREFIX="$dir/prefix" wineserver -k >/dev/null 2>&1
    [ -s "$dir/xvfb.pid" ] && kill "$(cat "$dir/xvfb.pid")" >/dev/null 2>&1
    rm -rf "$dir"
  done
  KESTROLA_SESSION_DIRS=
  true
}
