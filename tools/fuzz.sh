#!/usr/bin/env bash
# Fuzzes one input kind with clang's libFuzzer under ASan/UBSan:
#   tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is one of: base64 png keyfile console scene prefab recording. Builds the fuzz preset when needed
# (build/fuzz), starts from the committed corpus (tests/fuzz/corpus/TARGET) and keeps what it
# finds in build/fuzz/corpus/TARGET; crashes land in build/fuzz/crashes/TARGET/. A crash makes
# the script fail; turn each into a regression case before committing its input to the corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

targets="base64 png keyfile console scene prefab recording"
if [ $# -lt 2 ] || ! [[ " $targets " == *" $1 "* ]] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS [libFuzzer options...]   (TARGET: $targets)" >&2
  exit 2
fi
target=$1 seconds=$2
shift 2

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  echo "tools/fuzz.sh needs clang and its libFuzzer runtime: apt-get install clang libclang-rt-dev" >&2
  exit 2
fi

export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-$(command -v ccache || true)}
export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER-$(command -v ccache || true)}
[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target" -j "${FUZZ_BUILD_JOBS:-4}"

work=build/fuzz/corpus/$target crashes=build/fuzz/crashes/$target
mkdir -p "$work" "$crashes"
dict=()
case $target in
  scene|prefab|keyfile|console) dict=(-dict=tests/fuzz/json.dict) ;;
  recording) dict=(-dict=tests/fuzz/recording.dict) ;;
esac

# Leaks are findings too; a banner or scene input that takes a second is a hang.
export ASAN_OPTIONS=${ASAN_OPTIONS-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS-print_stacktrace=1:halt_on_error=1}
exec "build/fuzz/tests/fuzz/fuzz_$target" "$work" "tests/fuzz/corpus/$target" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$crashes/" "${dict[@]}" "$@"
