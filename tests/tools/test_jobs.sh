#!/usr/bin/env bash
# ./test runs ctest with groundworks_test_jobs in both its runs, and that number follows the cores
# up to four, or the player's GROUNDWORKS_TEST_JOBS when it is a whole number from 1.
set -euo pipefail
root="$1"
source "$root/tools/deps.sh"
fail=0

# cores, GROUNDWORKS_TEST_JOBS (- for unset), jobs wanted
while read -r machine asked want; do
    nproc() { echo "$machine"; }
    if [ "$asked" = - ]; then unset GROUNDWORKS_TEST_JOBS; else export GROUNDWORKS_TEST_JOBS="$asked"; fi
    got=$(groundworks_test_jobs)
    if [ "$got" != "$want" ]; then
        echo "cores $machine, GROUNDWORKS_TEST_JOBS $asked: $got jobs, wanted $want"
        fail=1
    fi
done <<'CASES'
1 - 1
2 - 2
4 - 4
15 - 4
64 - 4
15 8 8
2 1 1
15 0 4
15 -3 4
15 many 4
15 2;rm 4
CASES
unset -f nproc
unset GROUNDWORKS_TEST_JOBS

# Every ctest ./test starts, the sanitizers' included, takes its job count from there.
runs=$(grep -c '^[[:space:]]*ctest ' "$root/test" || true)
capped=$(grep -c '^[[:space:]]*ctest .*-j "$(groundworks_test_jobs)"' "$root/test" || true)
if [ "$runs" -lt 2 ] || [ "$capped" != "$runs" ]; then
    echo "./test starts $runs ctest runs, $capped of them with groundworks_test_jobs:"
    grep -n 'ctest ' "$root/test"
    fail=1
fi
[ "$fail" -eq 0 ] && echo "test job counts as wanted"
exit "$fail"
