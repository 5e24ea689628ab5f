#!/usr/bin/env bash
# Builds the fuzz targets of the record readers with clang (libFuzzer, ASan,
# UBSan) and runs each for a bounded time, seeded with the hex fixtures.
# Usage: fuzz/run_fuzz.sh [seconds in all, default 60]
# Needs clang and libclang-rt-14-dev (Debian). Exits non-zero on a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
total=${1:-60}
targets=(savegame_reader topten_reader)
per_target=$(( total / ${#targets[@]} ))

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIFTEEN_FUZZ=ON -DFIFTEEN_TESTS=OFF -DFIFTEEN_BENCH=OFF >/dev/null
ninja -C "$build" "${targets[@]/#/fuzz_}"

# A hex fixture as bytes: comments after "#", whitespace ignored, "XX*N" = N times XX.
hex_to_bytes() {
  perl -e 'local $/; my $t = <>; $t =~ s/#[^\n]*//g; my $o = "";
           for my $w (split /\s+/, $t) { next unless length $w; my ($h, $n) = split /\*/, $w;
             $o .= pack("H*", $h) x ($n // 1) } print $o' "$1"
}

for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  mkdir -p "$corpus"
  case $target in
    savegame_reader) seeds=("$root"/tests/fixtures/savegame_*.hex) ;;
    topten_reader) seeds=("$root"/tests/fixtures/topten_*.hex) ;;
  esac
  for seed in "${seeds[@]}"; do hex_to_bytes "$seed" > "$corpus/seed-$(basename "$seed" .hex)"; done
  echo "== fuzz_$target for ${per_target}s"
  (cd "$build" && "$build/fuzz/fuzz_$target" -max_total_time="$per_target" -max_len=20000 \
     -len_control=0 -print_final_stats=1 "$corpus")
done
