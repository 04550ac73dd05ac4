#!/usr/bin/env python3
"""Online play as whole kexctl processes on a library of 3,000 folders, alternated pair by pair:
- "magic apply" of a number with a GUP code (its "Reset All", then a GUP combination of three
  folders, the key-control row and the cheatcheck) against "kexctl reset" plus cp of the same
  files;
- "script run" of an Autoscript that loads the same three folders against cp of their files;
- "magic make" alone, timed by hyperfine.
Prints the median ratio of each pair series. Runs on a demo of its own under WORK."""
import os, subprocess, sys

from pairs import alternate, summary, timed

kexctl, work = sys.argv[1], sys.argv[2]
root = os.path.join(work, "online")
eaw, kex = os.path.join(root, "EAW"), os.path.join(root, "KEX")
env = dict(os.environ, KEXSEL_LOCK_DIR=os.path.join(work, "lock"))
folders = [("G-Bench clouds", 200, 20 * 1024), ("A-Bench pack", 100, 100 * 1024),
           ("N-Bench sounds", 300, 5 * 1024)]

def run(*args):
    subprocess.run([kexctl, "--kex", kex] + list(args), cwd=eaw, env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

if not os.path.isdir(root):
    subprocess.run([kexctl, "make-demo", root], check=True, stderr=subprocess.DEVNULL)
    for i in range(3000):
        folder = os.path.join(kex, "%s-Folder %d" % ("AGNmQ"[i % 5], i))
        os.makedirs(folder)
        with open(os.path.join(folder, "contents.txt"), "w") as f:
            f.write("Folder %d\r\n" % i)
    for name, count, size in folders:
        os.makedirs(os.path.join(kex, name))
        for i in range(count):
            with open(os.path.join(kex, name, "b%s%04d.dat" % (name[0], i)), "wb") as f:
                f.write(os.urandom(size))
    gups = os.path.join(kex, "Autoscripts", "GUPS")
    os.makedirs(gups, exist_ok=True)
    for file, folder in [("PXX.gup", folders[0][0]), ("M01.gup", folders[1][0]),
                         ("P02.gup", folders[2][0])]:
        with open(os.path.join(gups, file), "w") as f:
            f.write("Bench\r\n%s\r\n" % folder)
    with open(os.path.join(kex, "Autoscripts", "Bench"), "w") as f:
        f.write("".join(name + "\r\n" for name, _, _ in folders))
    run("reset")

files = [os.path.join(kex, name, n) for name, _, _ in folders
         for n in sorted(os.listdir(os.path.join(kex, name)))]
copied = [os.path.join(eaw, os.path.basename(f)) for f in files]

def cp():
    subprocess.run(["cp"] + files + [eaw], check=True)

def rm_copies():
    for f in copied:
        os.remove(f)

def series(label, a_fn, b_fn, before_a, before_b):
    def side(fn, before):
        def run_side():
            before()
            return timed(fn)
        return run_side
    ratios, _, _ = alternate(side(a_fn, before_a), side(b_fn, before_b))
    print("%-44s %s" % (label, summary(ratios)))

def loaded():
    if os.path.exists(copied[0]):
        rm_copies()
    run("magic", "apply", "010203I")

def apply_number():
    run("magic", "apply", "010203I")

def reset_and_cp():
    run("reset")
    cp()

series("magic apply / (kexctl reset + cp):", apply_number, reset_and_cp, loaded, loaded)

def plain_state():
    run("reset")
    if os.path.exists(copied[0]):
        rm_copies()

series("script run (3 folders) / cp:", lambda: run("script", "run", "Bench"), cp, plain_state,
       plain_state)
plain_state()
subprocess.run(["hyperfine", "--warmup", "3", "--runs", "20", "-N",
                "%s --kex %s magic make" % (kexctl, kex)], cwd=eaw, env=env, check=True,
               stdout=sys.stdout)
