#!/usr/bin/env bash
# Runs a command inside a private headless Wayland session, weston or sway on the pixman renderer with one
# 1920x1080 output of a plain background colour, and with Xwayland, which both start on the first X client.
# Everything started here is stopped by its PID on exit, however the command ends.
# Usage: wayland-session.sh weston|weston-nested|sway COMMAND [ARGS...]
# weston-nested is weston on its X11 backend, in a window filling a private Xvfb, instead of headless: a headless
# weston has no pointer in its seat, and Xwayland 22.1 crashes on the first pointer move then (a warp or an XTEST
# motion, as xdotool makes), so a session that must take clicks needs a compositor with a pointer.
# sway refuses to run as root: when this script is root, sway runs as the user nobody (uid 65534) with a home and
# runtime folder of its own, and root is let into its Xwayland with xhost. weston runs as the caller.
# The command gets:
#   DISPLAY                the Xwayland display, already up
#   WAYLAND_DISPLAY        the compositor's socket as an absolute path, XDG_SESSION_TYPE=wayland
#   XDG_RUNTIME_DIR, HOME  private folders of the command's own
#   E2E_COMPOSITOR         weston or sway
#   E2E_SCREENSHOT         a command that saves the compositor's screen (what is really shown) as FILE.png
#   E2E_BACKGROUND         the background colour as "R G B", 0..255
#   E2E_SESSION_DIR        the session's folder, with the compositor's log (compositor.log)
#   SWAYSOCK               with sway, its IPC socket for swaymsg
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

export E2E_COMPOSITOR=${1:-}
shift || true
nested=no
case "$E2E_COMPOSITOR" in
  weston | sway) ;;
  weston-nested) E2E_COMPOSITOR=weston nested=yes ;;
  *) echo "wayland-session: the first argument is weston, weston-nested or sway, not '$E2E_COMPOSITOR'" >&2; exit 2 ;;
esac
[ $# -gt 0 ] || { echo "wayland-session: no command given" >&2; exit 2; }
fail_session() {
  echo "wayland-session ($E2E_COMPOSITOR): $*" >&2
  [ -f "$E2E_SESSION_DIR/compositor.log" ] && tail -n 20 "$E2E_SESSION_DIR/compositor.log" >&2
  exit 1
}

# The background both compositors paint where no window is, and whose pixels the tests look for.
export E2E_BACKGROUND="48 96 160"
background_hex=3060a0

export E2E_SESSION_DIR
E2E_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/wayland-session.XXXXXX")
chmod 0755 "$E2E_SESSION_DIR"
log=$E2E_SESSION_DIR/compositor.log
server_runtime=$E2E_SESSION_DIR/server-runtime
server_home=$E2E_SESSION_DIR/server-home
mkdir -m 0700 "$server_runtime" "$server_home"
export XDG_RUNTIME_DIR=$E2E_SESSION_DIR/runtime HOME=$E2E_SESSION_DIR/home
mkdir -m 0700 "$XDG_RUNTIME_DIR" "$HOME"

# Runs [NAME=VALUE...] COMMAND [ARGS...] as the compositor's user, in the compositor's own environment.
as_server() {
  if [ "$E2E_COMPOSITOR" = sway ] && [ "$(id -u)" = 0 ]; then
    env -i PATH="$PATH" HOME="$server_home" XDG_RUNTIME_DIR="$server_runtime" \
      setpriv --reuid=65534 --regid=65534 --clear-groups -- env "$@"
  else
    env -i PATH="$PATH" HOME="$server_home" XDG_RUNTIME_DIR="$server_runtime" env "$@"
  fi
}

compositor_pid=
xvfb_pid=
cleanup() {
  local pid children=()
  if [ -n "$compositor_pid" ]; then
    # Xwayland is the compositor's child; it normally goes with it, and is stopped by its own PID if it stays.
    mapfile -t children < <(pgrep -P "$compositor_pid" 2>/dev/null || true)
    kill "$compositor_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$compositor_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$compositor_pid" 2>/dev/null || true
    wait "$compositor_pid" 2>/dev/null || true
    for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$E2E_SESSION_DIR"
}
trap cleanup EXIT
# A session stopped from outside (a test's timeout) tears down too.
trap 'exit 143' TERM INT HUP

socket=wayland-e2e
if [ "$E2E_COMPOSITOR" = weston ]; then
  cat >"$E2E_SESSION_DIR/weston.ini" <<EOF
[core]
xwayland=true
[shell]
background-color=0xff$background_hex
panel-position=top
startup-animation=none
EOF
  backend=headless-backend.so
  backend_env=()
  if [ "$nested" = yes ]; then
    # The X server that holds weston's window, without a window manager: the window stands at 0,0 at its size.
    # Xvfb writes the display number it chose into the file once it listens.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$E2E_SESSION_DIR/xvfb.display" \
      >"$E2E_SESSION_DIR/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -s "$E2E_SESSION_DIR/xvfb.display" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || fail_session "the Xvfb for weston ended at its start"
      sleep 0.1
    done
    [ -s "$E2E_SESSION_DIR/xvfb.display" ] || fail_session "the Xvfb for weston did not start within 10 s"
    backend=x11-backend.so
    backend_env=(DISPLAY=":$(head -n1 "$E2E_SESSION_DIR/xvfb.display")")
  fi
  # --debug lets weston-screenshooter take the screen; without it the screenshooter is refused.
  as_server "${backend_env[@]}" "$(command -v weston)" --backend="$backend" --use-pixman --width=1920 \
    --height=1080 --xwayland --debug --socket="$socket" --config="$E2E_SESSION_DIR/weston.ini" --log="$log" \
    >>"$log" 2>&1 &
  compositor_pid=$!
else
  [ "$(id -u)" = 0 ] && chown 65534:65534 "$server_runtime" "$server_home"
  cat >"$E2E_SESSION_DIR/sway.config" <<EOF
output HEADLESS-1 resolution 1920x1080 position 0 0 bg #$background_hex solid_color
xwayland enable
exec sh -c 'echo "\$WAYLAND_DISPLAY \$DISPLAY" >"\$HOME/display.tmp" && mv "\$HOME/display.tmp" "\$HOME/display"'
EOF
  as_server WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "$(command -v sway)" -c "$E2E_SESSION_DIR/sway.config" >"$log" 2>&1 &
  compositor_pid=$!
fi

# The compositor's socket and the display number it reserved for Xwayland: weston takes the socket's name and
# logs the number, sway chooses both and hands them to the programs of its configuration.
display=
for _ in $(seq 100); do
  kill -0 "$compositor_pid" 2>/dev/null || fail_session "the compositor ended at its start"
  if [ "$E2E_COMPOSITOR" = weston ]; then
    [ -S "$server_runtime/$socket" ] &&
      display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | tail -n1)
  elif [ -f "$server_home/display" ]; then
    read -r socket display <"$server_home/display"
  fi
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || fail_session "no Xwayland display was announced within 10 s"
export DISPLAY=$display WAYLAND_DISPLAY=$server_runtime/$socket XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM

# The first X client starts Xwayland. sway's Xwayland lets in its own user only: root is let in by that user.
for _ in $(seq 100); do
  if [ "$E2E_COMPOSITOR" = sway ] && [ "$(id -u)" = 0 ]; then
    as_server DISPLAY="$display" xhost +si:localuser:root >/dev/null 2>&1 || true
  fi
  xdpyinfo >/dev/null 2>&1 && break
  kill -0 "$compositor_pid" 2>/dev/null || fail_session "the compositor ended while Xwayland started"
  sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || fail_session "Xwayland on $display did not answer within 10 s"

# swaymsg reaches sway through its socket, which also drives sway's own pointer (seat seat0 cursor ...).
if [ "$E2E_COMPOSITOR" = sway ]; then
  sockets=("$server_runtime"/sway-ipc.*.sock)
  [ -S "${sockets[0]}" ] || fail_session "sway's IPC socket is missing"
  export SWAYSOCK=${sockets[0]}
fi
# weston on X takes its pointer from that X server's and draws it where it is (the middle of the screen until it
# moves): moved into the top right corner, onto weston's panel, it stands away from what the tests judge.
if [ "$nested" = yes ]; then
  for corner in "1918 1" "1919 0"; do
    # shellcheck disable=SC2086 # two numbers
    DISPLAY=":$(head -n1 "$E2E_SESSION_DIR/xvfb.display")" xdotool mousemove $corner >/dev/null 2>&1 ||
      fail_session "the pointer of weston's X server could not be moved aside"
  done
fi
export E2E_SCREENSHOT=$here/wayland-screenshot.sh
"$@"
