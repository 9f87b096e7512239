# Shared by scripts/run, scripts/test and scripts/fuzz: the Debian packages the build needs, and the build itself.

MARBLETOFT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
MARBLETOFT_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev clang-format git pkg-config python3
  libicu-dev libplist-dev libssl-dev uuid-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

# Installs whichever of the packages are missing; quick and quiet when all are there.
ensure_packages() {
  local missing=()
  local package
  for package in "${MARBLETOFT_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures (once) and builds one preset: plain, asan, tsan, clang or fuzz. Extra arguments go to the build.
build_preset() {
  local preset="$1"
  shift
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  (cd "$MARBLETOFT_ROOT" &&
    cmake --preset "$preset" -DMARBLETOFT_WARNINGS_AS_ERRORS="$werror" >/dev/null &&
    cmake --build --preset "$preset" -j "$(nproc)" "$@")
}
