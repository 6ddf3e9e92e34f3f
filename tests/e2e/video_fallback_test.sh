#!/usr/bin/env bash
# On a busy machine SDL's own choice of video driver can come out blind
# (offscreen) or fail although DISPLAY names a working X server; the
# machine then names the X driver and gets its window there. The machine's
# own test of that runs here, on a private Xvfb, with no driver named.
# Usage: video_fallback_test.sh PINTAVELOZ CLOSE_WINDOW VIDEO_FALLBACK_TEST
set -euo pipefail
fallback_test="$3"
source "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1600x1200x24
env -u SDL_VIDEODRIVER "$fallback_test"
echo "video fallback: passed"
