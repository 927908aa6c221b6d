#!/usr/bin/env bash
# check-fixtures.sh CHECK "REACHES_HOST.o;STAYS_INSIDE.o"
# The wall's own test: it refuses each kind of host call in the first object, naming it, and passes the second.
set -uo pipefail
check=$1
IFS=';' read -r reaches stays <<<"$2"
failed=0

report=$("$check" "$reaches")
if (($? == 0)); then
    echo "the wall passed an object that calls the host"
    failed=1
fi
for call in getenv fopen fclose 'std::filesystem::' time 'std::chrono::_V2::system_clock::now' system exit \
    'std::basic_ifstream' 'std::cerr'; do
    grep -qF "calls $call" <<<"$report" || { echo "the wall let a call of $call pass"; failed=1; }
done

if ! "$check" "$stays"; then
    echo "the wall refused an object that does not call the host"
    failed=1
fi
exit $failed
