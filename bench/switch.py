#!/usr/bin/env python3
"""A slot switch as a whole kexctl process against cp of the same files, alternated pair by pair
(the game files put back outside the timing, so each side writes everything every time); prints
the median ratio. Then the switch alone on a library of 3,000 folders, timed by hyperfine.

The switch is that of the demo's plane folder "P-09 Hurricane IIc": planes.dat, pnames.str, the
three picture menus, loadout.dat and its flight file, with the skin its skins.txt names loaded in
the same session. Each part runs on a demo of its own under WORK."""
import os, shutil, statistics, subprocess, sys, time

from pairs import alternate, summary

kexctl, work = sys.argv[1], sys.argv[2]
fset, plane = "F-Alternative FMs", "P-09 Hurricane IIc"
env = dict(os.environ, KEXSEL_LOCK_DIR=os.path.join(work, "lock"))

def demo(name):
    """A demo of its own with the F set loaded: its root, EAW and KEX directories."""
    root = os.path.join(work, name)
    eaw, kex = os.path.join(root, "EAW"), os.path.join(root, "KEX")
    if not os.path.isdir(root):
        subprocess.run([kexctl, "make-demo", root], check=True, stderr=subprocess.DEVNULL)
        subprocess.run([kexctl, "--kex", kex, "load", "C-Set One", fset], cwd=eaw, env=env,
                       check=True, stderr=subprocess.DEVNULL)
    return root, eaw, kex

root, eaw, kex = demo("switch")
plane_dir = os.path.join(kex, fset, plane)

def kexctl_run(*args, stdin=None):
    subprocess.run([kexctl] + list(args), cwd=eaw, env=env, check=True, input=stdin,
                   stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL)

def lines(path):
    with open(path, encoding="cp1252") as f:
        return f.read().splitlines()

kex_file = next(n for n in sorted(os.listdir(plane_dir)) if n.lower().endswith(".kex"))
code = "".join(chr(int(v)) for v in lines(os.path.join(plane_dir, kex_file))[165:169])
game_files = ["planes.dat", "pnames.str", "picplnb.mnu", "picplna.mnu", "picplng.mnu",
              "loadout.dat"]
flight = code + ".flt"
skins_txt = os.path.join(plane_dir, "skins.txt")
skin = lines(skins_txt)[0] if os.path.isfile(skins_txt) else None

# The game files before the switch, put back before each timed run.
plain_dir = os.path.join(root, "before")
if not os.path.isdir(plain_dir):
    os.makedirs(plain_dir)
    for name in game_files:
        shutil.copy2(os.path.join(eaw, name), plain_dir)

def put_back():
    for name in game_files:
        shutil.copyfile(os.path.join(plain_dir, name), os.path.join(eaw, name))
    if os.path.exists(os.path.join(eaw, flight)):
        os.remove(os.path.join(eaw, flight))

session = "switch '%s' --linked-skins active\n" % plane
if skin:
    session += "skin load '%s'\n" % skin
session = session.encode("cp1252")

# One switch first: its results are what cp copies.
put_back()
kexctl_run("-", stdin=session)
after_dir = os.path.join(root, "after")
shutil.rmtree(after_dir, ignore_errors=True)
os.makedirs(after_dir)
for name in game_files + [flight]:
    shutil.copy2(os.path.join(eaw, name), after_dir)
skin_files = []
if skin:
    skin_dir = os.path.join(kex, "Skinfolder", skin)
    skin_files = [os.path.join(skin_dir, n) for n in sorted(os.listdir(skin_dir))
                  if os.path.exists(os.path.join(eaw, n))]
    kexctl_run("skin", "unload", skin)
sources = [os.path.join(after_dir, n) for n in sorted(os.listdir(after_dir))] + skin_files

def selector():
    put_back()
    t = time.perf_counter()
    kexctl_run("-", stdin=session)
    took = time.perf_counter() - t
    if skin:
        kexctl_run("skin", "unload", skin)
    return took

def plain():
    put_back()
    t = time.perf_counter()
    subprocess.run(["cp"] + sources + [eaw], check=True)
    took = time.perf_counter() - t
    for f in skin_files:
        os.remove(os.path.join(eaw, os.path.basename(f)))
    return took

# Each pair takes a few milliseconds: enough of them that the median stands still between runs.
ratios, kex_times, cp_times = alternate(selector, plain, runs=41)
print("slot switch of \"%s\", %d files (%.1f KB) with the skin \"%s\": kexctl %.1f ms, cp %.1f ms;"
      " %s"
      % (plane, len(sources), sum(os.path.getsize(f) for f in sources) / 1e3, skin or "-",
         1000 * statistics.median(kex_times), 1000 * statistics.median(cp_times),
         summary(ratios)))

# The switch alone on a second demo (the same game files, put back from the first demo's copy)
# whose library holds the same 3,000 add-on folders as bench/status.sh makes.
root, eaw, kex = demo("switch-3000")
if not os.path.isdir(os.path.join(kex, "A-Folder 2999")):
    for i in range(3000):
        folder = os.path.join(kex, "%s-Folder %d" % ("AGNmQ"[i % 5], i))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "contents.txt"), "wb") as f:
            f.write(b"Folder %d\r\n" % i)
prepare = "sh -c 'cp %s %s && rm -f %s'" % (
    " ".join("'%s'" % os.path.join(plain_dir, n) for n in game_files), "'%s'" % eaw,
    "'%s'" % os.path.join(eaw, flight))
out = subprocess.run(["hyperfine", "--warmup", "3", "--runs", "20", "-N", "--prepare", prepare,
                      "--export-json", os.path.join(root, "switch.json"),
                      "%s switch '%s'" % (kexctl, plane)],
                     cwd=eaw, env=env, check=True, capture_output=True, text=True).stdout
print("\n".join(out.splitlines()[:4]))
