#!/bin/sh
# What the Windows tests under Wine need from the Linux side, which Wine
# shows as drive Z:, made before they run and removed after (ctest's
# fixtures wine_fixtures_setup and wine_fixtures_cleanup):
#   sh wine_fixtures.sh setup DIR
#   sh wine_fixtures.sh cleanup DIR
# - DIR/small-disk: a tmpfs of 64 KiB, which the tests fill, mounted as
#   root; where it cannot be mounted, DIR/small-disk.reason says why and
#   the tests that need it are skipped with that reason.
# - DIR/case-twins/*: empty files whose names differ only in case, which a
#   Windows program cannot make (Wine finds the existing name in any case);
#   the tests write into them and run on them.
set -u
dir=$2
disk=$dir/small-disk

cleanup() {
  if mountpoint -q "$disk" 2>/dev/null; then umount "$disk" || exit 1; fi
  rm -rf "$dir"
}

setup() {
  cleanup
  mkdir -p "$disk" "$dir/case-twins/exact-first" "$dir/case-twins/two-matches"
  touch "$dir/case-twins/exact-first/QN.D02" "$dir/case-twins/exact-first/qn.d02" \
    "$dir/case-twins/two-matches/qn.d02" "$dir/case-twins/two-matches/Qn.D02"
  if [ "$(id -u)" != 0 ]; then
    echo "a small disk is mounted only as root" >"$disk.reason"
  elif ! error=$(mount -t tmpfs -o size=64k,mode=0777 viruvu-small-disk "$disk" 2>&1); then
    echo "the small disk could not be mounted: $error" >"$disk.reason"
  fi
  return 0
}

case $1 in
  setup) setup ;;
  cleanup) cleanup ;;
  *) echo "usage: wine_fixtures.sh setup|cleanup DIR" >&2; exit 2 ;;
esac
