# Sourced by the benchmarks (not one itself). Installs the packages listed in
# bench_packages that are missing, and sets build_dir: the build folder given
# as $1, or else a release build of bench_targets made in the folder
# bench_build with the options bench_options (and then the packages to
# build with too).

missing=()
wanted=("${bench_packages[@]}")
[[ -n "${1:-}" ]] || wanted+=(g++ cmake make pkg-config libx11-dev libxrandr-dev libfreetype-dev libfontconfig-dev libwayland-dev libwayland-bin libgtest-dev)
for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
build_dir=${1:-}
if [[ -z "$build_dir" ]]; then
    build_dir=$bench_build
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "${bench_options[@]}" >/dev/null
    cmake --build "$build_dir" -j2 --target "${bench_targets[@]}" >/dev/null
fi
