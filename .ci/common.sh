# Shared by ./run, ./test and ./bench: the Debian packages the project needs, their installation
# when missing, and the CMake configure-and-build step.

QUIRE_PACKAGES=(
  build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-image-formats-plugins fontconfig fonts-liberation2 fonts-dejavu-core
  fonts-urw-base35 fonts-noto-core
  clang libclang-rt-14-dev clang-format libicu-dev
  poppler-utils # pdfinfo, pdftotext and pdfimages check the PDF export in the tests
)

quire_install_packages() {
  local missing=() p
  for p in "${QUIRE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# quire_build DIR BUILD_TYPE [extra cmake arguments...]
quire_build() {
  local dir=$1 type=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
  cmake --build "$dir"
}
