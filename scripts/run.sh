#!/usr/bin/env bash
# Sets up the machine, builds Tandorn and starts it, run by the desktop user
# in their session: missing packages are installed through sudo. Run through
# sudo, it sets up and builds (as the user who ran sudo, so that the build
# stays theirs) but leaves the start to that user: a Tandorn started as root
# would not reach their session bus or sound server. Root in a session of its
# own (a test machine) starts it. Only the application and its guardian are
# built; scripts/test.sh builds the rest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ "$SUDO_USER" != root ]; then
    sudo -u "$SUDO_USER" -H "$root/scripts/build.sh" tandorn
    echo "run: Tandorn is built; start it as $SUDO_USER, without sudo: bash scripts/run.sh"
    exit 0
fi
"$root/scripts/build.sh" tandorn
exec "$root/build/Tandorn/app/tandorn" "$@"
