#!/usr/bin/env bash
# What the browser build's tests need, installed only when missing: Debian's chromium (apt) and
# playwright-core (npm, from tests/web/package-lock.json; it downloads no browser), then the
# browser build itself (tools/web/build.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

# Node.js and npm (which drive the tests) usually come with the machine; Debian's are taken where
# they are missing.
wanted=()
dpkg-query -W -f='${Status}' chromium 2>/dev/null | grep -q "install ok installed" || wanted+=(chromium)
command -v node >/dev/null 2>&1 || wanted+=(nodejs)
command -v npm >/dev/null 2>&1 || wanted+=(npm)
if [[ ${#wanted[@]} -gt 0 ]]; then
  as_root=()
  [[ $(id -u) -ne 0 ]] && as_root=(sudo)
  echo "web: installing ${wanted[*]}" >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${wanted[@]}"
fi
if [[ ! -e tests/web/node_modules/playwright-core/package.json ]]; then
  echo "web: installing playwright-core (npm; no browser download)" >&2
  (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
fi
tools/web/build.sh
