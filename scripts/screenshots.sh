#!/usr/bin/env bash
# The screenshot tour: every view with every data kind and every window and
# dialog of the program, with the simulated System and a fresh settings folder,
# pictured under a virtual display in four states:
#
#   default/  the windows at their default sizes
#   minimum/  every window at its minimum size
#   scale2/   QT_SCALE_FACTOR=2 (a device pixel ratio of 2)
#   dark/     the Fusion style with a dark palette
#
# Usage: scripts/screenshots.sh [OUTPUT_FOLDER] [STATE...]   (default: screenshots/, all states)
# Each state folder also gets an overview sheet (overview.png) of its pictures.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$here/screenshots}"
shift || true
states=("$@")
[ ${#states[@]} -gt 0 ] || states=(default minimum scale2 dark)

# The virtual display and the overview sheets need these Debian packages.
packages=(xvfb xauth imagemagick fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build="${ZL604_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j2 --target zl604tour zl604tools

status=0
for state in "${states[@]}"; do
  args=()
  scale=1
  case "$state" in
    default) ;;
    minimum) args+=(--minimum) ;;
    scale2) scale=2 ;;
    dark) args+=(--dark) ;;
    *) echo "unknown state: $state (default, minimum, scale2, dark)" >&2; exit 2 ;;
  esac
  folder="$out/$state"
  rm -rf "$folder"
  mkdir -p "$folder"
  # A fresh settings folder: the first start of the program, every time.
  config="$(mktemp -d)"
  echo "== $state -> $folder"
  if ! XDG_CONFIG_HOME="$config" QT_SCALE_FACTOR="$scale" QT_QPA_PLATFORM=xcb \
      xvfb-run -a -s "-screen 0 1920x1200x24 -dpi 96" \
      "$build/tools/zl604tour" --out "$folder" "${args[@]}"; then
    echo "the tour of $state did not complete" >&2
    status=1
  fi
  rm -rf "$config"
  if command -v montage >/dev/null && compgen -G "$folder/*.png" >/dev/null; then
    montage -label '%t' -pointsize 10 -geometry '400x300>+4+4' -tile 6x "$folder"/*.png "$folder/overview.png" \
      2>/dev/null || true
  fi
done
exit $status
