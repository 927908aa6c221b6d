#!/usr/bin/env bash
# Holds src/ to its layout: a folder includes only from rows below its own, and only the workstation,
# the tools and the console include headers that reach the host's files, clock or processes. What the others
# call is held to the same wall by scripts/check-host-calls.sh, as each of them is built.
set -euo pipefail
cd "$(dirname "$0")/../src"

grep -rnE '^\s*#\s*include' --include='*.h' --include='*.cpp' . | awk -F: '
BEGIN {
    rows = "base|platform/machine|platform/graphics|platform/dos|platform/tables platform/disks platform/studio|" \
           "platform/board|platform/deck|ui media job|edl engine|dialogs|" \
           "mainmenu prepmenu editor logger capture tools console"
    for (n = split(rows, each_row, "|"); n > 0; n--)
        for (m = split(each_row[n], folders, " "); m > 0; m--) row[folders[m]] = n
    host = "^(cstdio|fstream|iostream|filesystem|chrono|ctime|thread|future|csignal|.*\\.h)$"
}
function folder_of(path,    parts) {
    split(path, parts, "/")
    return parts[1] == "platform" ? parts[1] "/" parts[2] : parts[1]
}
function refuse(why) { print "src/" file ":" $2 ": error: " why; failed = 1 }
{
    file = substr($1, 3)
    own = folder_of(file)
    match($3, /["<][^">]*/)
    header = substr($3, RSTART + 1, RLENGTH - 1)
    if (substr($3, RSTART, 1) == "\"") {
        used = folder_of(header)
        if (!(used in row)) refuse("\"" header "\" must be named from src/")
        else if (used != own && row[used] >= row[own]) refuse(own " may not include from " used)
    } else if (own !~ /^(platform\/|tools$|console$)/ && header ~ host) {
        # The one formatter stands on vsnprintf.
        if (file != "base/text.cpp") refuse("<" header "> reaches the host; go through platform/")
    }
}
END { exit failed }'
