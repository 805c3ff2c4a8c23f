# Sourced by the benchmarks (not one itself) from the checkout's top folder,
# with the benchmark's own arguments. Installs what is missing of
# bench_packages, and sets build_dir: the build folder given as $1, or else
# the folder bench_build, where it makes a release build of bench_targets
# with the options bench_options (installing what building needs first).
source scripts/packages.bash
if [[ -n "${1:-}" ]]; then
    install_missing "${bench_packages[@]}"
    build_dir=$1
else
    install_missing "${build_packages[@]}" "${bench_packages[@]}"
    build_dir=$bench_build
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release "${bench_options[@]}" >/dev/null
    cmake --build "$build_dir" -j2 --target "${bench_targets[@]}" >/dev/null
fi
