#!/usr/bin/env python3
"""tidy.py [-j JOBS] BUILD PATTERN [CLANG-TIDY ARGUMENT]...

Runs clang-tidy's checks (.clang-tidy) over every source of BUILD's compile_commands.json whose path matches
the regular expression PATTERN, JOBS at a time (as many as there are cores). A source passes once for what the
compiler sees of it: its text after the preprocessor, with its flags, the checks and the clang-tidy in use.
Until one of those changes it is not checked again, which keeps ./check short after a small change.
Fails, showing what clang-tidy said, when any source does not pass.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path


def preprocessed(entry):
    """The compiler's command for the source, made to print the preprocessed text."""
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    command, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif word in ("-c", "-MD", "-MMD"):
            continue
        else:
            command.append(word)
    # Comments stay, so that a NOLINT which comes or goes counts as a change.
    result = subprocess.run(command + ["-E", "-C"], cwd=entry["directory"], capture_output=True)
    return result.stdout if result.returncode == 0 else None


def main():
    arguments = sys.argv[1:]
    jobs = os.cpu_count()
    if arguments[:1] == ["-j"]:
        jobs, arguments = int(arguments[1]), arguments[2:]
    build, pattern, extra = Path(arguments[0]).resolve(), re.compile(arguments[1]), arguments[2:]
    root = Path(__file__).resolve().parent.parent
    entries = [e for e in json.loads((build / "compile_commands.json").read_text()) if pattern.search(e["file"])]
    passed = build / "tidy-passed"
    passed.mkdir(exist_ok=True)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    checks = (root / ".clang-tidy").read_bytes()

    def check(entry):
        text = preprocessed(entry)
        key = None
        if text is not None:
            digest = hashlib.sha256(text + checks + version.encode() + " ".join(extra).encode())
            digest.update(json.dumps(entry.get("arguments", entry.get("command"))).encode())
            key = passed / digest.hexdigest()
            if key.exists():
                return None
        result = subprocess.run(["clang-tidy", "-p", str(build), "--quiet", *extra, entry["file"]],
                                capture_output=True, text=True)
        if result.returncode != 0:
            return result.stdout + result.stderr
        if key is not None:
            key.touch()
        return None

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        failures = [report for report in pool.map(check, entries) if report]
    for report in failures:
        print(report, end="")
    print(f"clang-tidy: {len(entries)} sources, {len(failures)} with findings")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
