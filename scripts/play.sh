#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: in a window when a
# display is there, otherwise as a headless autoplay run that prints a summary.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" Release plain vantorel
game="$root/build/release/app/vantorel"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$game" "$@"
fi
echo "play: no display found, running a headless autoplay session" >&2
exec "$game" --headless --autoplay --levels 3 "$@"
