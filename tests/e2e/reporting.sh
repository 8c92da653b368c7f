#!/usr/bin/env bash
# How the desktop scripts report: screenshots named after the run, checks that fail and let the script go on (it
# fails at its end, so one run tells every fault), failures it cannot go on after, and progress lines. Sourced;
# expects `name` (the run's name) and `out` (the folder for pictures) to be set, and clears that run's old pictures.
# shellcheck disable=SC2154  # name and out come from the script that sources this file
mkdir -p "$out"
# Pictures of an earlier run would read as this one's.
rm -f "$out/$name"-*.png
shot() { import -window root "$out/$name-$1.png" 2>/dev/null || true; }
faults_found=0
fault() {
  faults_found=$((faults_found + 1))
  echo "FAIL ($name): $*" >&2
  shot "failure-$faults_found"
}
fail() {
  echo "FAIL ($name): $*" >&2
  shot failure
  exit 1
}
say() { echo "$name ($SECONDS s): $*"; }
