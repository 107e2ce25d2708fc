#!/usr/bin/env bash
# Installs the Debian packages the game builds against, only those missing. Quiet when nothing
# is missing; safe to run again and again (run.sh and test.sh call it every time).
# When another apt or dpkg is running (an update in the background, a second build), it waits
# for the package manager's lock, saying so, for at most GAME_APT_LOCK_WAIT seconds (default
# 600) instead of failing at once.
set -euo pipefail

lock_wait=${GAME_APT_LOCK_WAIT:-600}
# The locks apt and dpkg take (overridable for trying this script out on a lock of one's own).
read -r -a locks <<<"${GAME_APT_LOCKS:-/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock}"

# Prints "<command> (pid N)" of a process holding one of the locks; nothing when none does.
lock_holder() {
  local lock pid
  for lock in "${locks[@]}"; do
    [[ -e "$lock" ]] || continue
    pid=""
    if command -v fuser >/dev/null 2>&1; then
      pid=$(fuser "$lock" 2>/dev/null | awk '{print $1}' || true)
    elif command -v lslocks >/dev/null 2>&1; then
      pid=$(lslocks --noheadings --raw -o PID,PATH 2>/dev/null | awk -v p="$lock" '$2 == p {print $1; exit}' || true)
    fi
    if [[ -n "$pid" ]]; then
      echo "$(ps -o comm= -p "$pid" 2>/dev/null || echo '?') (pid $pid) on $lock"
      return
    fi
  done
}

# Waits while another package manager holds a lock; gives up (exit 1) after lock_wait seconds.
wait_for_package_manager() {
  local waited=0 holder
  while holder=$(lock_holder) && [[ -n "$holder" ]]; do
    if ((waited >= lock_wait)); then
      echo "install_deps: the package manager is still busy after ${lock_wait}s: $holder;" \
        "run this again once it has finished" >&2
      exit 1
    fi
    if ((waited % 30 == 0)); then
      echo "install_deps: waiting for another package manager to finish: $holder" \
        "(${waited}s of at most ${lock_wait}s)" >&2
    fi
    sleep 5
    waited=$((waited + 5))
  done
}

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libtweeny-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libgif-dev
  libspdlog-dev libfmt-dev libcli11-dev libdeflate-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  fonts-dejavu-core
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install_deps: no dpkg here; install these (or their equivalents) yourself:" >&2
  echo "  ${packages[*]}" >&2
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != "install ok installed" ]]; then
    missing+=("$package")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "install_deps: missing packages and neither root nor sudo; as root, run:" >&2
    echo "  apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install_deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# apt waits on its own lock too (a run that starts between the check and apt's start).
apt_wait=(-o "DPkg::Lock::Timeout=$lock_wait")
wait_for_package_manager
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_wait[@]}" update -qq
wait_for_package_manager
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get "${apt_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
