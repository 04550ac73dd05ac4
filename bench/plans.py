#!/usr/bin/env python3
"""kexctl plan and kexctl conflicts as whole processes on a library of 3,000 folders with 20
loaded (3,000 files, ten of them carrying .LDR patches of 2,000 records each), and the hover's
plan of one row with the loaded state read once (plan_bench). Prints medians against the
targets: 0.2 s for each command, 20 ms for a hover. Runs on a demo of its own under WORK."""
import os, random, statistics, subprocess, sys, time

kexctl, work, plan_bench = sys.argv[1], sys.argv[2], sys.argv[3]
root = os.path.join(work, "plans")
eaw, kex = os.path.join(root, "EAW"), os.path.join(root, "KEX")
env = dict(os.environ, KEXSEL_LOCK_DIR=os.path.join(work, "lock"))
LOADED = ["%s-Plan %02d" % ("GN"[i % 2], i) for i in range(20)]
EXE_SIZE = 2 * 1024 * 1024  # the demo's eaw.exe
HOVERED = "G-Hovered"


def run(*args, check=True):
    return subprocess.run([kexctl, "--kex", kex] + list(args), cwd=eaw, env=env, check=check,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def ldr(rng):
    """2,000 records of 1-64 bytes anywhere in the program, as the patch tools write them."""
    out = bytearray()
    for _ in range(2000):
        data = os.urandom(rng.randint(1, 64))
        start = rng.randrange(0x1000, EXE_SIZE - len(data))
        end = start + len(data) - 1
        out += start.to_bytes(3, "little") + end.to_bytes(3, "little") + data
    return bytes(out)


def folder_of(name, index, rng, files=150):
    folder = os.path.join(kex, name)
    os.makedirs(folder)
    for j in range(files):
        # Every fifth name is shared with the folder before: conflicts to find.
        shared = j % 5 == 0
        with open(os.path.join(folder, "v%02d_%03d.tpc" % (index - shared, j)), "wb") as f:
            f.write(os.urandom(64))
    if index % 2 == 0:
        with open(os.path.join(folder, "patch%02d.LDR" % index), "wb") as f:
            f.write(ldr(rng))


if not os.path.isdir(root):
    subprocess.run([kexctl, "make-demo", root], check=True, stderr=subprocess.DEVNULL)
    for i in range(3000):
        folder = os.path.join(kex, "%s-Folder %d" % ("AGNmQ"[i % 5], i))
        os.makedirs(folder)
        with open(os.path.join(folder, "contents.txt"), "w") as f:
            f.write("Folder %d\r\n" % i)
    rng = random.Random(7)
    for i, name in enumerate(LOADED):
        folder_of(name, i, rng)
    folder_of(HOVERED, 20, rng)
    run("reset")
    run("load", *LOADED)


def median_of(*args, runs=20, statuses=(0, 1)):
    times = []
    for i in range(runs + 3):  # the first three warm the caches
        t = time.perf_counter()
        status = run(*args, check=False)
        if i >= 3:
            times.append(time.perf_counter() - t)
        if status not in statuses:
            sys.exit("kexctl %s failed (status %d)" % (" ".join(args), status))
    return statistics.median(times), min(times)


for label, args in (("kexctl plan NAME, 20 of 3,000 loaded", ("plan", HOVERED)),
                    ("kexctl plan --unload NAME", ("plan", "--unload", LOADED[10])),
                    ("kexctl conflicts", ("conflicts",))):
    median, best = median_of(*args)
    print("%-44s median %.3f s, best %.3f s (target: under 0.2 s): %s" %
          (label, median, best, "met" if median < 0.2 else "MISSED"))
subprocess.run([plan_bench, eaw, kex, HOVERED] + [os.path.join(kex, n) for n in LOADED],
               check=True)
