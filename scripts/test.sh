#!/bin/bash
# Installs what is missing, builds everything and runs the whole suite.
# Each test starts the virtual X servers it needs.
set -eu
. "$(dirname "$0")/common.sh"
cd "$repo_root"

ensure_packages "${build_packages[@]}" "${display_packages[@]}" libgtest-dev libx11-dev

mkdir -p build
quietly build/configure.log cmake --preset release -DBUILD_TESTING=ON
quietly build/build.log cmake --build --preset release --parallel
ctest --preset release --parallel 2
