#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each
# for its share of a bounded time, seeded from the fixtures in tests/fixtures:
# the readers of both record files, the terminal's reader of what it sends,
# its key decoder and escape sequence reader, its device attributes reply,
# its answers to the picture queries, and the Hershey font reader.
# Usage: fuzz/run_fuzz.sh [seconds in all, default 60]
# Needs clang and libclang-rt-14-dev (Debian). Exits non-zero on a finding.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
total=${1:-60}
targets=(savegame_reader topten_reader terminal_input key_decoder escape_sequence device_attributes picture_probe hershey_font)
per_target=$(( total / ${#targets[@]} ))
(( per_target >= 1 )) || per_target=1

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFIFTEEN_FUZZ=ON -DFIFTEEN_TESTS=OFF -DFIFTEEN_BENCH=OFF >/dev/null
ninja -C "$build" "${targets[@]/#/fuzz_}"

# A hex fixture as seeds in DIR: comments after "#", whitespace ignored,
# "XX*N" = N times XX; a line "%% ..." begins another seed.
hex_to_seeds() {
  perl -e 'my ($file, $dir) = @ARGV; open my $in, "<", $file or die "$file: $!"; local $/; my $t = <$in>;
           my @parts = split /^%%[^\n]*\n/m, $t; shift @parts if @parts > 1;
           (my $name = $file) =~ s{.*/|\.hex$}{}g; my $n = 0;
           for my $part (@parts) { $part =~ s/#[^\n]*//g; my $o = "";
             for my $w (split /\s+/, $part) { next unless length $w; my ($h, $c) = split /\*/, $w;
               $o .= pack("H*", $h) x ($c // 1) }
             open my $out, ">", sprintf("%s/seed-%s-%d", $dir, $name, $n++) or die; binmode $out; print $out $o }' "$1" "$2"
}

for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  mkdir -p "$corpus"
  max_len=4096
  texts=()
  case $target in
    savegame_reader) seeds=("$root"/tests/fixtures/savegame_*.hex); max_len=20000 ;;
    topten_reader) seeds=("$root"/tests/fixtures/topten_*.hex); max_len=20000 ;;
    terminal_input) seeds=("$root"/tests/fixtures/terminal_input_seeds.hex) ;;
    key_decoder) seeds=("$root"/tests/fixtures/key_decoder_seeds.hex) ;;
    escape_sequence) seeds=("$root"/tests/fixtures/escape_sequence_seeds.hex); max_len=64 ;;
    device_attributes) seeds=("$root"/tests/fixtures/device_attributes_seeds.hex); max_len=256 ;;
    picture_probe) seeds=("$root"/tests/fixtures/picture_probe_seeds.hex); max_len=512 ;;
    # The sample font, and the fonts the game reads where they are installed.
    hershey_font) seeds=(); texts=("$root"/tests/fixtures/*.jhf /usr/share/hershey-fonts/{rowmans,futural}.jhf); max_len=20000 ;;
  esac
  for seed in "${seeds[@]}"; do hex_to_seeds "$seed" "$corpus"; done
  for text in "${texts[@]}"; do if [[ -f $text ]]; then cp "$text" "$corpus/seed-$(basename "$text")"; fi; done
  echo "== fuzz_$target for ${per_target}s"
  (cd "$build" && "$build/fuzz/fuzz_$target" -max_total_time="$per_target" -max_len="$max_len" \
     -len_control=0 -print_final_stats=1 "$corpus")
done
