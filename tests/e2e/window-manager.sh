#!/usr/bin/env bash
# The window managers of the end-to-end sessions: each one's configuration in the session's own folder, starting it,
# waiting until it manages the screen, and killing and restarting it during a test. Sourced by x-session.sh, and by
# test scripts that restart the window manager; expects DISPLAY, E2E_WM (openbox, fluxbox, i3, icewm, xfwm4 or none) and
# E2E_SESSION_DIR, the session's folder. The current window manager's process id is in $E2E_SESSION_DIR/wm.pid,
# which x-session.sh reads when it stops the session, so a restarted one is stopped too.

# Writes the window manager's configuration into the session's folder: stock settings without the parts that would
# put a second panel or a wallpaper on the desktop, or start a first-run wizard.
wm_configure() {
  local home=$E2E_SESSION_DIR/home
  mkdir -p "$home/.config" "$E2E_SESSION_DIR/runtime"
  chmod 0700 "$E2E_SESSION_DIR/runtime"
  case "$E2E_WM" in
    openbox | none) ;;
    fluxbox)
      # No toolbar of its own (tint2 is the panel), and the style may not paint the root window.
      mkdir -p "$home/.fluxbox"
      printf '%s\n' 'session.screen0.toolbar.visible: false' "session.styleOverlay: $home/.fluxbox/overlay" \
        >"$home/.fluxbox/init"
      echo 'background: none' >"$home/.fluxbox/overlay"
      ;;
    i3)
      # Debian's default configuration without its programs to start (among them the configuration wizard) and
      # without i3bar.
      mkdir -p "$home/.config/i3"
      sed -e '/^[[:space:]]*exec/d' -e '/^bar[[:space:]]*{/,/^}/d' /etc/i3/config >"$home/.config/i3/config"
      ;;
    icewm)
      # No taskbar of its own: tint2 is the panel.
      mkdir -p "$home/.icewm"
      echo 'ShowTaskBar=0' >"$home/.icewm/preferences"
      ;;
    xfwm4) ;;
    *)
      echo "window-manager: unknown window manager '$E2E_WM'" >&2
      return 1
      ;;
  esac
}

# The command line that starts the window manager (empty for none).
wm_command() {
  local home=$E2E_SESSION_DIR/home
  case "$E2E_WM" in
    openbox) echo openbox ;;
    fluxbox) echo "fluxbox -rc $home/.fluxbox/init" ;;
    i3) echo "i3 -c $home/.config/i3/config" ;;
    icewm) echo icewm ;;
    # With its compositor, as Xfce starts it; without its wait for the vertical blank through GLX, which Xvfb has no
    # screen for (xfwm4 turns down the software renderer and falls back anyway).
    xfwm4) echo "xfwm4 --compositor=on --vblank=off" ;;
    none) ;;
  esac
}

# Runs a program with the window manager's private environment: nothing of the machine's user configuration.
# (A function run in the background is a subshell of its own, so a background start uses wm_environment instead,
# for $! to be the program's process id.)
wm_environment() {
  local home=$E2E_SESSION_DIR/home
  echo HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$E2E_SESSION_DIR/runtime" ICEWM_PRIVCFG="$home/.icewm"
}
# shellcheck disable=SC2046 # the settings are words without spaces inside them
wm_env() { env $(wm_environment) "$@"; }

# The process id of the running window manager.
wm_pid() { cat "$E2E_SESSION_DIR/wm.pid" 2>/dev/null || true; }

# True while the process lives (a killed child that its parent has not yet reaped counts as gone).
process_alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

# The window that the window manager names as its own on the root window, when it exists and names itself.
wm_check_window() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
  [ -n "$check" ] || return 1
  xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id # $check\$" || return 1
  echo "$check"
}

# Waits up to 10 s until the window manager runs and has announced itself with its check window; i3 must also
# answer on its socket. (A window manager started after another one may get the same window id for it.)
wm_wait_ready() {
  for _ in $(seq 100); do
    process_alive "$(wm_pid)" || break
    if wm_check_window >/dev/null; then
      if [ "$E2E_WM" != i3 ] || wm_env i3-msg -t get_version >/dev/null 2>&1; then return 0; fi
    fi
    sleep 0.1
  done
  echo "window-manager: $E2E_WM did not come up (its process $(wm_pid)," \
       "check window $(wm_check_window || echo none))" >&2
  return 1
}

# Starts the window manager in the background and waits until it is ready.
wm_start() {
  local command
  command=$(wm_command)
  if [ -z "$command" ]; then
    rm -f "$E2E_SESSION_DIR/wm.pid"
    return 0
  fi
  # shellcheck disable=SC2046,SC2086 # the settings and the command line are words without spaces inside them
  env $(wm_environment) $command >>"$E2E_SESSION_DIR/wm.log" 2>&1 &
  echo "$!" >"$E2E_SESSION_DIR/wm.pid"
  # Its end is watched through its process id, not through the shell's jobs (which would report a kill).
  disown "$!"
  wm_wait_ready
}

# Waits up to SECONDS for the process to end.
wait_process_end() {
  for _ in $(seq $(($2 * 10))); do
    process_alive "$1" || return 0
    sleep 0.1
  done
  return 1
}

# Ends the window manager with SIGNAL (TERM by default, KILL for a crash) and waits until it and its check window
# are gone.
wm_stop() {
  local signal=${1:-TERM} pid
  pid=$(wm_pid)
  [ -n "$pid" ] || return 0
  kill -s "$signal" "$pid" 2>/dev/null || true
  if ! wait_process_end "$pid" 10; then
    echo "window-manager: $E2E_WM (pid $pid) did not end on SIG$signal" >&2
    return 1
  fi
  rm -f "$E2E_SESSION_DIR/wm.pid"
  for _ in $(seq 50); do
    wm_check_window >/dev/null || return 0
    sleep 0.1
  done
  echo "window-manager: the check window of $E2E_WM stayed after its end" >&2
  return 1
}

# Kills the window manager with SIGNAL and starts it again, as a crash or a restart by the user does.
wm_restart() {
  wm_stop "${1:-TERM}" && wm_start
}
