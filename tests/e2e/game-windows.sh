#!/usr/bin/env bash
# Shared helpers of the end-to-end scripts that drive the real game: finding its windows by size, their geometry,
# the stacking order of its managed windows, and stopping it. Sourced; expects `pid` to hold the game's process id
# and `folder` the temporary folder it runs in.

# Ends the game (SIGTERM ends it also in the middle of a modal prompt; one that hangs is killed) and removes its
# folder. Scripts install it with `trap stop_game EXIT`.
stop_game() {
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$folder"
}

# "W H X Y" of a window, in pixels.
geometry() {
  xwininfo -id "$1" 2>/dev/null |
    awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /^  Width/{w=$2} /^  Height/{h=$2}
         END{print w, h, x, y}'
}

top_of() { geometry "$1" | cut -d' ' -f4; }

# Prints "ID X Y" of the game's first mapped window of W x H pixels, looking for up to SECONDS (once for 0).
find_window() {
  local width=$1 height=$2 tries=$(($3 * 10 + 1)) id w h x y
  for _ in $(seq "$tries"); do
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
      read -r w h x y <<<"$(geometry "$id")"
      if [ "$w" = "$width" ] && [ "$h" = "$height" ]; then
        echo "$id $x $y"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# Waits up to SECONDS until the game has no mapped window of W x H pixels.
wait_gone() {
  local width=$1 height=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    find_window "$width" "$height" 0 >/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# The game's mapped windows in the window manager's stacking order, bottom first, as decimal ids on one line.
game_stacking() {
  local ours id
  ours=" $(for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do printf '%d ' "$id"; done)"
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g'); do
    id=$((id))
    case "$ours" in *" $id "*) printf '%d ' "$id" ;; esac
  done
  echo
}

# Fails (through the script's `fail`) unless the window bypasses the window manager: override-redirect, so no
# window manager places, raises, lists or focuses it, and absent from the managed clients' list.
expect_unmanaged() {
  local name=$1 id=$2 clients
  xwininfo -id "$id" | grep -q 'Override Redirect State: yes' || fail "$name is managed by the window manager"
  clients=$(xprop -root _NET_CLIENT_LIST 2>/dev/null || true)
  if grep -qi "$(printf '0x%x' "$id")\b" <<<"$clients"; then fail "$name is in the client list: $clients"; fi
}
