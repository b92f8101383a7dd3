#!/usr/bin/env python3
"""Which product functions bin/client never reaches.

`make coverage` builds the client, the packer and the client-level tests with gcov counters in
build-cov, then runs this: it clears the counters, runs the client-level tests (which start
bin/client on small packed games and on the sample) and the sample tour, and lists every
function of the objects linked into bin/client whose counter stayed at zero.

The test program links some product libraries itself; its own counters go to a side folder
(GCOV_PREFIX), and bin/client is started through a small wrapper that drops that setting, so
only what the client ran counts.

    python3 scripts/coverage_report.py --build build-cov [--filter 'ClientGames.*'] [--no-tour] [--jobs 6]
    python3 scripts/coverage_report.py --build build-cov --report-only
"""
import argparse
import collections
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Folders whose code is not the product's.
NOT_PRODUCT = ("tests/", "bench/", "fuzz/", "tools/", "build")


def client_objects(build):
    """The object files linked into bin/client (members of its thin archives included)."""
    link = os.path.join(build, "app/client/CMakeFiles/client.dir/link.txt")
    with open(link) as f:
        words = f.read().split()
    base = os.path.join(build, "app/client")
    objects = []
    for word in words:
        path = word if os.path.isabs(word) else os.path.normpath(os.path.join(base, word))
        if word.endswith(".o"):
            objects.append(path)
        elif word.endswith(".a") and path.startswith(os.path.abspath(build)) and os.path.exists(path):
            members = subprocess.run(["ar", "t", path], capture_output=True, text=True, check=True).stdout.split()
            for m in members:
                objects.append(m if os.path.isabs(m) else os.path.normpath(os.path.join(os.path.dirname(path), m)))
    seen, out = set(), []
    for o in objects:
        if o not in seen and os.path.exists(o[:-2] + ".gcno"):
            seen.add(o)
            out.append(o)
    return out


def clear_counters(build):
    for folder, _, files in os.walk(build):
        for name in files:
            if name.endswith(".gcda"):
                os.remove(os.path.join(folder, name))
    shutil.rmtree(os.path.join(build, "coverage"), ignore_errors=True)
    os.makedirs(os.path.join(build, "coverage"))


WRAPPER = """#!/bin/sh
# Counted runs: the client writes its own counters, not into the test program's side folder.
unset GCOV_PREFIX GCOV_PREFIX_STRIP
exec "$(dirname "$0")/client.counted" "$@"
"""


def run(build, gtest_filter, tour, jobs):
    binary = os.path.join(build, "bin")
    client, counted = os.path.join(binary, "client"), os.path.join(binary, "client.counted")
    os.replace(client, counted)
    try:
        with open(client, "w") as f:
            f.write(WRAPPER)
        os.chmod(client, 0o755)
        env = dict(os.environ, GCOV_PREFIX=os.path.join(build, "coverage/test-side"), GCOV_PREFIX_STRIP="0")
        args = [os.path.join(binary, "host_app_client_tests")]
        if gtest_filter:
            args.append("--gtest_filter=" + gtest_filter)
        # Shards run side by side (the tests are written to run in parallel, as ctest runs them);
        # the counters of concurrent processes merge, as gcov locks each counter file it writes.
        running = []
        for shard in range(jobs):
            log = open(os.path.join(build, "coverage/tests.{}.log".format(shard)), "w")
            shard_env = dict(env, GTEST_TOTAL_SHARDS=str(jobs), GTEST_SHARD_INDEX=str(shard))
            running.append((subprocess.Popen(args, cwd=build, env=shard_env, stdout=log, stderr=subprocess.STDOUT), log))
        failed = []
        for shard, (proc, log) in enumerate(running):
            if proc.wait() != 0:
                failed.append("coverage/tests.{}.log".format(shard))
            log.close()
        print("coverage: client-level tests " + ("passed" if not failed else "FAILED (see " + ", ".join(failed) + ")"))
    finally:
        os.replace(counted, client)
    if tour:
        # Unpainted: the client-level tests paint the sample's frames already, and an
        # unoptimised painted tour takes the better part of an hour.
        game = os.path.join(build, "coverage/tour")
        subprocess.run([os.path.join(binary, "bundle-packer"), os.path.join(ROOT, "samples/game"),
                        os.path.join(game, "StreamingAssets")], check=True, stdout=subprocess.DEVNULL)
        os.makedirs(os.path.join(game, "PersistentData"), exist_ok=True)
        with open(os.path.join(build, "coverage/tour.log"), "w") as log:
            done = subprocess.run([client, "--streaming", "StreamingAssets", "--persistent", "PersistentData",
                                   "--frames", "300", "--fps", "30", "--development", "--no-paint"], cwd=game, stdout=log,
                                  stderr=subprocess.STDOUT)
        print("coverage: sample tour " + ("ran" if done.returncode == 0 else "FAILED (see coverage/tour.log)"))


def gcov_functions(objects):
    """(file, line, name) -> reached, over every object (a header's function counts once)."""
    def one(batch):
        folder = os.path.dirname(batch[0])
        out = subprocess.run(["gcov", "--json-format", "--stdout", "-o", folder] + batch,
                             capture_output=True, text=True, cwd=folder)
        return out.stdout

    batches = collections.defaultdict(list)
    for o in objects:
        batches[os.path.dirname(o)].append(o)
    reached = {}
    decoder = json.JSONDecoder()
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        for text in pool.map(one, batches.values()):
            at = 0
            while True:
                while at < len(text) and text[at].isspace():
                    at += 1
                if at >= len(text):
                    break
                doc, at = decoder.raw_decode(text, at)
                cwd = doc.get("current_working_directory", "")
                for entry in doc.get("files", []):
                    path = os.path.normpath(os.path.join(cwd, entry["file"]))
                    rel = os.path.relpath(path, ROOT)
                    if rel.startswith("..") or rel.startswith(NOT_PRODUCT):
                        continue
                    for fn in entry.get("functions", []):
                        name = fn.get("demangled_name") or fn["name"]
                        if name.startswith(("__static_initialization", "_GLOBAL__sub_I")):
                            continue
                        key = (rel, fn["start_line"], name)
                        reached[key] = reached.get(key, False) or fn["execution_count"] > 0
    return reached


# The standard library's long spellings, as written in the sources.
SHORT = [
    ("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"),
    ("std::basic_string_view<char, std::char_traits<char> >", "std::string_view"),
    ("[abi:cxx11]", ""),
]


def short(name):
    for long_form, plain in SHORT:
        name = name.replace(long_form, plain)
    return name


def report(build):
    objects = client_objects(build)
    reached = gcov_functions(objects)
    unreached = sorted(k for k, v in reached.items() if not v)
    by_folder = collections.Counter()
    total_by_folder = collections.Counter()
    for rel, _, _ in reached:
        total_by_folder[rel.split("/")[0]] += 1
    for rel, _, _ in unreached:
        by_folder[rel.split("/")[0]] += 1
    path = os.path.join(build, "coverage/unreached.txt")
    with open(path, "w") as out:
        out.write("# Product functions of bin/client that the client-level tests and the sample tour never ran\n")
        out.write("# {} of {} functions in {} objects\n".format(len(unreached), len(reached), len(objects)))
        for folder in sorted(total_by_folder):
            out.write("#   {:12} {:6} of {:6}\n".format(folder, by_folder[folder], total_by_folder[folder]))
        current = None
        for rel, line, name in unreached:
            if rel != current:
                out.write("\n" + rel + "\n")
                current = rel
            out.write("  {}: {}\n".format(line, short(name)))
    print("coverage: {} of {} product functions never reached from bin/client; list in {}".format(
        len(unreached), len(reached), os.path.relpath(path, ROOT)))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build-cov"))
    parser.add_argument("--filter", default="", help="gtest filter of the client-level tests to run")
    parser.add_argument("--no-tour", action="store_true", help="skip the sample tour")
    parser.add_argument("--jobs", type=int, default=6, help="client-level test shards run side by side")
    parser.add_argument("--report-only", action="store_true", help="list from the counters already written")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if not os.path.exists(os.path.join(build, "bin/client")):
        sys.exit("coverage: no client in " + build + " (make coverage builds it)")
    if not args.report_only:
        clear_counters(build)
        run(build, args.filter, not args.no_tour, max(1, args.jobs))
    report(build)


if __name__ == "__main__":
    main()
