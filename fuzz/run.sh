#!/bin/sh
# Builds the fuzz targets with clang (address and undefined-behaviour
# sanitizers) and runs each of them for a given time:
#
#   sh fuzz/run.sh [seconds per target] [target ...]
#
# 60 seconds and every target unless told otherwise. With 0 seconds each
# target only replays its seed corpus, as the test suite does. New inputs go
# to <build>/corpus/<target>/ (the seeds in fuzz/corpus/ stay as they are); an
# input that breaks a check is saved as <build>/crash-<target>-… . The build
# folder is build-fuzz/ beside fuzz/, or $PORTOME_FUZZ_BUILD.
# Ends with 77 when clang or its fuzzer runtime is missing.
set -e
FUZZ=$(cd "$(dirname "$0")" && pwd)
BUILD=${PORTOME_FUZZ_BUILD:-$FUZZ/../build-fuzz}
SECONDS_EACH=${1:-60}
[ $# -gt 0 ] && shift

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: clang++ is missing (Debian: apt-get install clang libclang-rt-14-dev)"
    exit 77
fi
mkdir -p "$BUILD"
probe="$BUILD/probe"
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' >"$probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe.cpp" -o "$probe" >/dev/null 2>&1; then
    echo "fuzz: clang's fuzzer runtime is missing (Debian: apt-get install libclang-rt-14-dev)"
    exit 77
fi

cmake -S "$FUZZ" -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD" -j2

if [ $# -eq 0 ]; then
    set -- $(sed -n 's/^portome_fuzz_target(\([a-z0-9_]*\))$/\1/p' "$FUZZ/CMakeLists.txt")
fi
for target in "$@"; do
    seeds="$FUZZ/corpus/$target"
    if [ "$SECONDS_EACH" = 0 ]; then
        echo "== $target: replaying $(ls "$seeds" | wc -l) seeds"
        "$BUILD/fuzz_$target" -error_exitcode=1 -runs=0 "$seeds"
    else
        echo "== $target: fuzzing for $SECONDS_EACH s"
        mkdir -p "$BUILD/corpus/$target"
        "$BUILD/fuzz_$target" -error_exitcode=1 -max_total_time="$SECONDS_EACH" -artifact_prefix="$BUILD/crash-$target-" \
            "$BUILD/corpus/$target" "$seeds"
    fi
done
