#!/usr/bin/env python3
"""A skin load of a few hundred files as a whole kexctl process against cp of the same files,
alternated pair by pair (each side then cleaned outside the timing); prints the median ratio."""
import os, statistics, subprocess, sys, time

from pairs import alternate, summary

kexctl, root = sys.argv[1], sys.argv[2]
eaw, kex = os.path.join(root, "EAW"), os.path.join(root, "KEX")
env = dict(os.environ, KEXSEL_LOCK_DIR=os.path.join(root, "lock"))
name, count = "A-12 Bench many files", 400
folder = os.path.join(kex, "Skinfolder", name)
if not os.path.isdir(folder):
    os.makedirs(folder)
    for i in range(count):
        with open(os.path.join(folder, "s%04d.tpc" % i), "wb") as f:
            f.write(os.urandom(1024 * (4 + i % 60)))
files = sorted(os.path.join(folder, n) for n in os.listdir(folder))

def selector():
    t = time.perf_counter()
    subprocess.run([kexctl, "skin", "load", name], cwd=eaw, env=env, check=True)
    took = time.perf_counter() - t
    subprocess.run([kexctl, "skin", "unload", name], cwd=eaw, env=env, check=True)
    return took

def plain():
    t = time.perf_counter()
    subprocess.run(["cp"] + files + [eaw], check=True)
    took = time.perf_counter() - t
    subprocess.run(["rm"] + [os.path.join(eaw, os.path.basename(f)) for f in files], check=True)
    return took

ratios, kex_times, cp_times = alternate(selector, plain)
print("skin load, %d files (%.1f MB): kexctl %.1f ms, cp %.1f ms; %s"
      % (count, sum(os.path.getsize(f) for f in files) / 1e6,
         1000 * statistics.median(kex_times), 1000 * statistics.median(cp_times),
         summary(ratios)))
