#!/usr/bin/env python3
"""kexctl verify as a whole process on a library of 3,000 folders with 20 loaded (3,000 files,
ten of them carrying .LDR patches of 200 records each), without and with --deep. Prints the
median of 20 runs against the 0.3 s target of the default check. Runs on a demo of its own
under WORK."""
import os, random, statistics, subprocess, sys, time

kexctl, work = sys.argv[1], sys.argv[2]
root = os.path.join(work, "verify")
eaw, kex = os.path.join(root, "EAW"), os.path.join(root, "KEX")
env = dict(os.environ, KEXSEL_LOCK_DIR=os.path.join(work, "lock"))
LOADED = ["%s-Verify %02d" % ("GN"[i % 2], i) for i in range(20)]
EXE_SIZE = 2 * 1024 * 1024  # the demo's eaw.exe


def run(*args, check=True):
    return subprocess.run([kexctl, "--kex", kex] + list(args), cwd=eaw, env=env, check=check,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode


def ldr(rng):
    """200 records of 1-64 bytes anywhere in the program, as the patch tools write them."""
    out = bytearray()
    for _ in range(200):
        data = os.urandom(rng.randint(1, 64))
        start = rng.randrange(0x1000, EXE_SIZE - len(data))
        end = start + len(data) - 1
        out += start.to_bytes(3, "little") + end.to_bytes(3, "little") + data
    return bytes(out)


if not os.path.isdir(root):
    subprocess.run([kexctl, "make-demo", root], check=True, stderr=subprocess.DEVNULL)
    for i in range(3000):
        folder = os.path.join(kex, "%s-Folder %d" % ("AGNmQ"[i % 5], i))
        os.makedirs(folder)
        with open(os.path.join(folder, "contents.txt"), "w") as f:
            f.write("Folder %d\r\n" % i)
    rng = random.Random(7)
    for i, name in enumerate(LOADED):
        folder = os.path.join(kex, name)
        os.makedirs(folder)
        for j in range(150):
            with open(os.path.join(folder, "v%02d_%03d.tpc" % (i, j)), "wb") as f:
                f.write(os.urandom(1024 * (1 + j % 20)))
        if i % 2 == 0:
            with open(os.path.join(folder, "patch%02d.LDR" % i), "wb") as f:
                f.write(ldr(rng))
    run("reset")
    run("load", *LOADED)


def median_of(*args, runs=20):
    times = []
    for i in range(runs + 3):  # the first three warm the caches
        t = time.perf_counter()
        status = run("verify", *args, check=False)
        if i >= 3:
            times.append(time.perf_counter() - t)
        if status != 0:
            sys.exit("kexctl verify found the game inconsistent (status %d)" % status)
    return statistics.median(times), min(times)


median, best = median_of()
print("%-44s median %.3f s, best %.3f s (target: under 0.3 s): %s" %
      ("kexctl verify, 20 of 3,000 folders loaded", median, best,
       "met" if median < 0.3 else "MISSED"))
median, best = median_of("--deep", runs=5)
print("%-44s median %.3f s, best %.3f s (no target)" % ("kexctl verify --deep", median, best))
