#!/usr/bin/env bash
# ./run.sh --web [--port N]: builds the browser version and serves it on 127.0.0.1 (a free port
# unless one is given) until stopped; the address is printed. Open it in a browser on this
# machine; the address takes the game's choices, e.g. ?autoplay&design=5,1,13&character=3&fast.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
tools/web/build.sh
exec python3 tools/web/serve.py "${GAME_WEB_BUILD_DIR:-build-web}/site" "$@"
