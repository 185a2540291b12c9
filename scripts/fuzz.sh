#!/usr/bin/env bash
# Runs each fuzz target of a sanitizer build made with -DVELMORA_FUZZ=ON (default folder:
# build-asan) for a while, starting from the kept inputs under tests/data/fuzz/. New
# inputs go to a scratch folder; an input that crashes is kept there and named, to be
# added to tests/data/fuzz/<reader>/ where the replay tests run it from then on.
# Seconds a target: VELMORA_FUZZ_SECONDS, else 60 in CI and 10 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
seconds=${VELMORA_FUZZ_SECONDS:-$([[ -n "${CI:-}" ]] && echo 60 || echo 10)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for reader in data settings vcard csv dav_xml; do
    seeds=("tests/data/fuzz/$reader")
    case $reader in
        data) target=fuzz_data_file ;;
        settings) target=fuzz_settings_file ;;
        vcard) target=fuzz_vcard
               seeds+=(tests/data/vcards) ;; # files other programs wrote
        csv) target=fuzz_csv
             seeds+=(tests/data/csv) ;;
        dav_xml) target=fuzz_dav_xml ;;
    esac
    mkdir -p "$scratch/$reader/corpus" "$scratch/$reader/crashes"
    echo "Fuzzing $target for $seconds s"
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
            -artifact_prefix="$scratch/$reader/crashes/" \
            "$scratch/$reader/corpus" "${seeds[@]}" > "$scratch/$reader/log" 2>&1; then
        tail -n 60 "$scratch/$reader/log"
        kept=$(mktemp -d /tmp/velmora-fuzz-XXXXXX)
        cp -r "$scratch/$reader/crashes/." "$kept/"
        echo "$target found a failing input; it is kept in $kept" >&2
        failed=1
    else
        grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$scratch/$reader/log" || true
    fi
done
exit $failed
