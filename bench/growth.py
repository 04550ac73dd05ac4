#!/usr/bin/env python3
"""What one change costs as the game fills up: on demos with 1, 10, 100 and 1,000 folders of 5
files loaded, as whole kexctl processes, alternated pair by pair:
- an Autoscript loading those folders, per folder, against cp of the same files (targets: the
  1,000 figure at most 1.5 times cp, and at most 1.2 times the 10 figure);
- the load of one more folder of 50 files against the same load with none loaded (target: at
  most 1.2 times);
- the unload of that folder against the same unload with none other loaded (target: at most 1.2
  times).
Prints a small table. Each demo is of its own under WORK."""
import os, statistics, subprocess, sys

from pairs import alternate, timed

kexctl, work = sys.argv[1], sys.argv[2]
env = dict(os.environ, KEXSEL_LOCK_DIR=os.path.join(work, "lock"))
LEVELS = [int(n) for n in os.environ.get("KEX_GROWTH_LEVELS", "1,10,100,1000").split(",")]
PROBE = "N-Growth probe"


def make_files(folder, count, prefix):
    os.makedirs(folder)
    for i in range(count):
        with open(os.path.join(folder, "%s%03d.dat" % (prefix, i)), "wb") as f:
            f.write(os.urandom(1024 * (1 + i % 8)))


def demo(count):
    """A demo of its own with `count` folders of 5 files, an Autoscript naming them all
    ("Growth"), and the probe folder of 50 files: its EAW and KEX directories."""
    root = os.path.join(work, "growth%d" % count)
    eaw, kex = os.path.join(root, "EAW"), os.path.join(root, "KEX")
    if not os.path.isdir(root):
        subprocess.run([kexctl, "make-demo", root], check=True, stderr=subprocess.DEVNULL)
        names = ["G-Growth %04d" % i for i in range(count)]
        for i, name in enumerate(names):
            make_files(os.path.join(kex, name), 5, "g%04d_" % i)
        make_files(os.path.join(kex, PROBE), 50, "probe")
        with open(os.path.join(kex, "Autoscripts", "Growth"), "w") as f:
            f.write("".join(name + "\r\n" for name in names))
    return eaw, kex


def run(eaw, kex, *args):
    subprocess.run([kexctl, "--kex", kex] + list(args), cwd=eaw, env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def script_series(count, eaw, kex):
    """Medians of the script run and of cp, per folder, in ms; the Autoscript's folders stay
    loaded."""
    files = [os.path.join(kex, "G-Growth %04d" % i, n) for i in range(count)
             for n in sorted(os.listdir(os.path.join(kex, "G-Growth %04d" % i)))]
    target = os.path.join(work, "growth-cp")
    os.makedirs(target, exist_ok=True)

    def script():
        run(eaw, kex, "reset")
        return timed(lambda: run(eaw, kex, "script", "run", "Growth"))

    def cp():
        subprocess.run(["rm", "-rf", target], check=True)
        os.makedirs(target)
        # One cp per 500 files keeps the command line short; cp of 5,000 files in one go
        # would be no quicker.
        return sum(timed(lambda: subprocess.run(["cp"] + files[i:i + 500] + [target],
                                                check=True))
                   for i in range(0, len(files), 500))

    ratios, a, b = alternate(script, cp, runs=5 if count >= 1000 else 11)
    return (statistics.median(a) * 1000 / count, statistics.median(b) * 1000 / count,
            statistics.median(ratios))


def probe_series(loaded, alone, before, command, after):
    """Median time of `command` ("load" or "unload") of the probe on the demo with folders loaded,
    in ms, and its median ratio to the same on the demo with none; `before` and `after` (or None)
    run untimed around it."""
    def side(dirs):
        def one():
            if before:
                run(*dirs, before, PROBE)
            t = timed(lambda: run(*dirs, command, PROBE))
            if after:
                run(*dirs, after, PROBE)
            return t
        return one
    ratios, a, _ = alternate(side(loaded), side(alone))
    return statistics.median(a) * 1000, statistics.median(ratios)


alone = demo(0)
rows = []
for count in LEVELS:
    eaw, kex = demo(count)
    per_folder, cp_per_folder, script_ratio = script_series(count, eaw, kex)
    load_ms, load_ratio = probe_series((eaw, kex), alone, None, "load", "unload")
    unload_ms, unload_ratio = probe_series((eaw, kex), alone, "load", "unload", None)
    run(eaw, kex, "reset")
    rows.append((count, per_folder, cp_per_folder, script_ratio, load_ms, load_ratio, unload_ms,
                 unload_ratio))

print("%7s  %-30s  %-20s  %-20s" % ("loaded", "script run per folder / cp", "load 50 files / none",
                                    "unload 50 / alone"))
for count, pf, cpf, sr, lm, lr, um, ur in rows:
    print("%7d  %6.2f ms / %5.2f ms = %5.2f  %8.1f ms   %5.2f  %8.1f ms   %5.2f"
          % (count, pf, cpf, sr, lm, lr, um, ur))
by_count = {row[0]: row for row in rows}
if 10 in by_count and 1000 in by_count:
    print("script run per folder, 1,000 against 10: %.2f" % (by_count[1000][1] / by_count[10][1]))
