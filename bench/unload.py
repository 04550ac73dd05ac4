#!/usr/bin/env python3
"""Unloading with many folders loaded, through kexctl, against rm of the same files, pair by
pair: one folder while 120 others stay loaded, and Reset All with 121 folders loaded. Prints the
median ratio of each case."""
import os, subprocess, sys, time

from pairs import alternate, summary

kexctl, root = sys.argv[1], sys.argv[2]
eaw, kex = os.path.join(root, "EAW"), os.path.join(root, "KEX")
env = dict(os.environ, KEXSEL_LOCK_DIR=os.path.join(root, "lock"))
OTHERS = ["N-Other %03d" % i for i in range(120)]
ONE = "N-Unload 3000 x 1-20 KB"


def make(name, count, prefix):
    folder = os.path.join(kex, name)
    if not os.path.isdir(folder):
        os.makedirs(folder)
        for i in range(count):
            with open(os.path.join(folder, "%s%05d.tpc" % (prefix, i)), "wb") as f:
                f.write(os.urandom(1024 * (1 + i % 20)))
    return folder


def kexctl_run(*args):
    subprocess.run([kexctl] + list(args), cwd=eaw, env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def files_of(folders):
    return [os.path.join(f, n) for f in folders for n in sorted(os.listdir(f))]


def rm_of(files):
    """Copies the files in (not timed), then times rm of them in the game directory."""
    subprocess.run(["cp"] + files + [eaw], check=True)
    t = time.perf_counter()
    subprocess.run(["rm"] + [os.path.join(eaw, os.path.basename(f)) for f in files], check=True)
    return time.perf_counter() - t


def unload_one():
    kexctl_run("load", ONE)
    t = time.perf_counter()
    kexctl_run("unload", ONE)
    return time.perf_counter() - t


def reset_all():
    kexctl_run("load", ONE, *OTHERS)
    t = time.perf_counter()
    kexctl_run("reset")
    return time.perf_counter() - t


others = [make(name, 30, "o%03d_" % i) for i, name in enumerate(OTHERS)]
one = make(ONE, 3000, "u")
kexctl_run("reset")
kexctl_run("load", *OTHERS)
ratios, _, _ = alternate(unload_one, lambda: rm_of(files_of([one])))
print("%-44s kexctl unload / rm: %s" % ("3,000 files, 120 folders stay loaded", summary(ratios)))
kexctl_run("reset")
ratios, _, _ = alternate(reset_all, lambda: rm_of(files_of([one] + others)), runs=7)
print("%-44s kexctl reset / rm: %s" % ("121 folders, 6,600 files", summary(ratios)))
kexctl_run("reset")
