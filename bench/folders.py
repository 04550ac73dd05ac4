#!/usr/bin/env python3
"""Loading then unloading a folder through kexctl against cp then rm of the same files,
alternated pair by pair in one run; prints the median ratio of each case."""
import os, shutil, subprocess, sys, time

from pairs import alternate, summary

kexctl, root = sys.argv[1], sys.argv[2]
eaw, kex = os.path.join(root, "EAW"), os.path.join(root, "KEX")
env = dict(os.environ, KEXSEL_LOCK_DIR=os.path.join(root, "lock"))

def make(name, count, size_of):
    folder = os.path.join(kex, name)
    if os.path.isdir(folder):
        return folder
    os.makedirs(folder)
    for i in range(count):
        with open(os.path.join(folder, "f%05d.dat" % i), "wb") as f:
            f.write(os.urandom(size_of(i)))
    return folder

def selector(name):
    t = time.perf_counter()
    subprocess.run([kexctl, "load", name], cwd=eaw, env=env, check=True)
    subprocess.run([kexctl, "unload", name], cwd=eaw, env=env, check=True)
    return time.perf_counter() - t

def plain(folder):
    files = [os.path.join(folder, n) for n in sorted(os.listdir(folder))]
    t = time.perf_counter()
    subprocess.run(["cp"] + files + [eaw], check=True)
    subprocess.run(["rm"] + [os.path.join(eaw, os.path.basename(f)) for f in files], check=True)
    return time.perf_counter() - t

cases = [("G-Big 100 x 1 MB", 100, lambda i: 1024 * 1024),
         ("G-Many 3000 x 1-20 KB", 3000, lambda i: 1024 * (1 + i % 20))]
for name, count, size_of in cases:
    folder = make(name, count, size_of)
    ratios, _, _ = alternate(lambda: selector(name), lambda: plain(folder))
    print("%-24s kexctl load+unload / cp+rm: %s" % (name, summary(ratios)))
