#!/usr/bin/env bash
# Saves what the compositor of wayland-session.sh shows on its output, as composed by it, to FILE (PNG).
# Usage: wayland-screenshot.sh FILE
set -euo pipefail
file=$1
case "${E2E_COMPOSITOR:-}" in
  weston)
    # weston-screenshooter writes wayland-screenshot-TIME.png into the folder it runs in.
    folder=$(mktemp -d "${TMPDIR:-/tmp}/wayland-screenshot.XXXXXX")
    trap 'rm -rf "$folder"' EXIT
    (cd "$folder" && timeout 20 weston-screenshooter >/dev/null)
    shots=("$folder"/*.png)
    [ -f "${shots[0]}" ] || { echo "wayland-screenshot: weston-screenshooter saved nothing" >&2; exit 1; }
    mv "${shots[0]}" "$file"
    ;;
  sway) timeout 20 grim "$file" ;;
  *) echo "wayland-screenshot: E2E_COMPOSITOR is weston or sway, not '${E2E_COMPOSITOR:-}'" >&2; exit 2 ;;
esac
