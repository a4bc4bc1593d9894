#!/usr/bin/env python3
"""Runs the ctest tests of a build directory under a wrapper command (e.g. valgrind).

  run_under.py --build DIR [--label L] [--regex R] [--jobs N] [--timeout S] -- WRAPPER...

Takes each test's command, working directory and environment from ctest itself, so the tests
run as ctest would run them, only prefixed with the wrapper. Exits non-zero when any fails.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import time


def list_tests(build, label, regex):
    cmd = ["ctest", "--show-only=json-v1"]
    if label:
        cmd += ["-L", label]
    if regex:
        cmd += ["-R", regex]
    out = subprocess.run(cmd, cwd=build, check=True, capture_output=True, text=True).stdout
    tests = []
    for t in json.loads(out).get("tests", []):
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        env = dict(os.environ)
        for kv in props.get("ENVIRONMENT", []):
            k, _, v = kv.partition("=")
            env[k] = v
        tests.append({
            "name": t["name"],
            "command": t["command"],
            "cwd": props.get("WORKING_DIRECTORY", build),
            "env": env,
        })
    return tests


def run_one(test, wrapper, timeout):
    start = time.time()
    try:
        proc = subprocess.run(wrapper + test["command"], cwd=test["cwd"], env=test["env"],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                              errors="replace", timeout=timeout)
        rc, out = proc.returncode, proc.stdout
    except subprocess.TimeoutExpired as e:
        rc = -1
        out = (e.stdout or b"").decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
        out += f"\n*** timed out after {timeout} s\n"
    return test["name"], rc, out, time.time() - start


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--label")
    ap.add_argument("--regex")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--timeout", type=int, default=1500)
    ap.add_argument("--retry-on", help="regex of the wrapper's own internal failures: such a run is repeated (twice at most)")
    ap.add_argument("wrapper", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    wrapper = args.wrapper[1:] if args.wrapper[:1] == ["--"] else args.wrapper

    tests = list_tests(args.build, args.label, args.regex)
    if not tests:
        print(f"no tests labelled {args.label!r} in {args.build}")
        return 1
    passed = failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        def run(test):
            result = run_one(test, wrapper, args.timeout)
            for _ in range(2):
                if result[1] == 0 or not args.retry_on or not re.search(args.retry_on, result[2]):
                    break
                print(f"  again {test['name']}: the checker itself failed, not the test")
                result = run_one(test, wrapper, args.timeout)
            return result

        for name, rc, out, secs in pool.map(run, tests):
            if rc == 0:
                passed += 1
                print(f"  ok    {name} ({secs:.0f} s)")
            else:
                failed += 1
                print(f"  FAIL  {name} (exit {rc}, {secs:.0f} s)\n{out}")
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
