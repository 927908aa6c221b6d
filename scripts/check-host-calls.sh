#!/usr/bin/env bash
# check-host-calls.sh OBJECT...
# Holds objects outside the workstation, the tools and the console to the wall round platform/: fails, naming
# the source and the call, when one of them calls the host's files, clock, processes, environment or terminal.
# It reads what each object calls rather than what it names, so a member or a local called `time`, `exit` or
# `remove` passes, and so does std::remove; ::remove does not. The build runs it over those modules' objects.
set -euo pipefail

# The C library's and the system's calls, by their exact names.
calls="
    getenv secure_getenv setenv unsetenv putenv clearenv environ __environ
    system popen pclose fork vfork execl execle execlp execv execve execvp execvpe posix_spawn posix_spawnp
    wait waitpid kill raise signal sigaction exit _exit _Exit quick_exit atexit at_quick_exit
    pthread_create dlopen
    fopen fopen64 freopen freopen64 fdopen fclose fread fwrite fgets fputs puts putchar printf fprintf perror
    stdin stdout stderr tmpfile tmpfile64 tmpnam mkstemp mkstemp64 remove rename unlink
    open open64 openat openat64 creat creat64 mkdir rmdir chdir getcwd opendir readdir readdir64 stat stat64
    lstat lstat64 fstat fstat64 access truncate ftruncate mmap mmap64 shm_open
    time clock clock_gettime gettimeofday localtime localtime_r gmtime gmtime_r mktime timegm strftime ctime
    asctime sleep usleep nanosleep
"
# The C++ library's, by the start of their mangled names: files and folders, file and console streams,
# the clocks, sleeping and threads.
prefixes="
    _ZNSt10filesystem _ZNKSt10filesystem
    _ZNSt13basic_filebuf _ZNSt14basic_ifstream _ZNSt14basic_ofstream _ZNSt13basic_fstream
    _ZSt4cout _ZSt4cerr _ZSt4clog _ZSt3cin _ZSt5wcout _ZSt5wcerr _ZSt5wclog _ZSt4wcin
    _ZNSt6chrono3_V212system_clock _ZNSt6chrono3_V212steady_clock _ZNSt6chrono12system_clock
    _ZNSt6chrono12steady_clock _ZNSt11this_thread _ZNSt6thread
"

nm --undefined-only --print-file-name --portability "$@" | awk -v calls="$calls" -v prefixes="$prefixes" '
BEGIN {
    n = split(calls, list)
    for (i = 1; i <= n; i++) host[list[i]] = 1
    np = split(prefixes, starts)
}
function reaches_host(symbol,    i) {
    if (symbol in host) return 1
    for (i = 1; i <= np; i++)
        if (index(symbol, starts[i]) == 1) return 1
    return 0
}
{
    object = $1
    sub(/:$/, "", object)
    symbol = $2
    sub(/@.*/, "", symbol)
    if (!reaches_host(symbol) || seen[object, symbol]++) next
    # .../src/CMakeFiles/ui.dir/ui/forms/kinds.cpp.o was made from src/ui/forms/kinds.cpp.
    source = object
    if (match(source, /[^\/]+\/CMakeFiles\/[^\/]+\.dir\//)) {
        folder = substr(source, RSTART, RLENGTH)
        sub(/\/.*/, "/", folder)
        source = folder substr(source, RSTART + RLENGTH)
        gsub(/\/\.\//, "/", source)
    }
    sub(/\.o$/, "", source)
    demangle = "c++filt " symbol
    demangle | getline shown
    close(demangle)
    print source ": error: calls " shown ", which reaches the host; go through platform/"
    failed = 1
}
END { exit failed }'
