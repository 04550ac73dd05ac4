#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from a demo made by
kexctl make-demo. A seed is what a target reads: for the targets that choose a reader by the first
byte, that byte and then the demo file.  Usage: fuzz/make_corpus.py DEMO_DIR"""
import pathlib
import shutil
import sys

demo = pathlib.Path(sys.argv[1])
out = pathlib.Path(__file__).resolve().parent / "corpus"
eaw, kex = demo / "EAW", demo / "KEX"
alt, desert = kex / "F-Alternative FMs", kex / "F-Desert FMs"
auto = kex / "Autoscripts"


def seeds(target, pick, items):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    for n, item in enumerate(items):
        data = item.read_bytes() if isinstance(item, pathlib.Path) else item
        prefix = b"" if pick is None else bytes([pick])
        (folder / f"{'' if pick is None else pick}-{n}").write_bytes(prefix + data)


shutil.rmtree(out, ignore_errors=True)
seeds("records", 0, [kex / "kex.ini"])
seeds("records", 1, [b"C-Set One\r\nA-Mustang pack\r\n1234S\r\nEI\r\n", b"42\r\n0102W\r\n"])
seeds("records", 2, [b"/games/KEX\r\n", b"..\\KEX\r\n", b"None\r\n"])
seeds("records", 3, [b"4096 0123456789abcdef\r\n"])
seeds("slots", 0, sorted(alt.glob("*/*.kex")))
seeds("slots", 1, [b"P-16 Bf 109E-7", b"  P-09 Hurricane", b"109e_03.bmp", b"flt.cdf"])
seeds("slots", 2, [desert / "LoadoutOffsets"])
seeds("slots", 3, sorted(alt.glob("*/*.lox")))
seeds("slots", 4, sorted(kex.glob("F-*/*/*.lo1")))
seeds("slots", 5, sorted(kex.glob("F-*/*/*.lo2")))
seeds("online", 0, [b"0102S", b"120301020304W", b"01020304", b"1203010203040506S"])
seeds("online", 1, [auto / "Channel patrol", auto / "Desert sortie"])
seeds("online", 2, sorted(auto.glob("*.set")))
seeds("online", 3, [b"0102S\r\n" + b"\r\n".join(p.name.encode() for p in sorted((auto / "GUPS").iterdir()))])
seeds("settings", 0, [eaw / "KC"])
seeds("settings", 1, [eaw / "eaw.ini", b"a\rb\r", b"\xef\xbb\xbfx\r\ny"])
seeds("words", None, [b"load 'C-Set One' \"A-Mustang pack\"", b"switch P-16\\ Bf --slot 3 # c",
                      b"magic make --season summer --gup 0102 --selection 1"])
seeds("ldr", None, sorted(kex.glob("*/*.LDR")))
seeds("planes_dat", None, [kex / "C-Set One" / "planes.dat", alt / "planes.dat"])
seeds("pnames", None, [kex / "C-Set One" / "pnames.str"])
seeds("picture_menu", 0, [kex / "C-Set One" / "picplna.mnu"])
seeds("ini_rebuild", None, [b"\x01\x02\x03" + (eaw / "eaw.ini").read_bytes() + b"\x00a\tb\tc"])
# fuzz_session: the order of its table of files.
session = ["KEX/kex.ini", "KEX/FoldersLoaded.txt", "EAW/LastKEXDir", "EAW/LDRsLoaded.txt",
           "KEX/eaw.exe.sum", "KEX/E-Widescreen patch/widescreen.LDR", "EAW/eaw.exe", "KEX/Skins.ini",
           "EAW/Music.ini", "KEX/links.txt", "EAW/MN.log", "EAW/KC", "EAW/eaw.ini", "EAW/flt.cdf",
           "KEX/C-Set One/planes.dat", "KEX/C-Set One/pnames.str",
           "KEX/F-Alternative FMs/P-16 Bf 109E-7/skins.txt",
           "KEX/F-Alternative FMs/P-16 Bf 109E-7/109e.kex",
           "KEX/F-Alternative FMs/P-16 Bf 109E-7/109e.lox", "KEX/F-Desert FMs/LoadoutOffsets",
           "KEX/Autoscripts/Battle of Britain.set", "KEX/Autoscripts/Channel patrol",
           "KEX/Autoscripts/GUPS/P01.gup"]
# The binaries: only the part after what the target keeps of the demo's file.
keep = {"EAW/eaw.exe": (0x942E0, 0x94400), "EAW/flt.cdf": (38250, 38270)}
for pick, name in enumerate(session):
    path = demo / name
    if name in keep:
        seeds("session", pick, [path.read_bytes()[keep[name][0]:keep[name][1]]])
    elif path.is_file():
        seeds("session", pick, [path])
    else:
        seeds("session", pick, [b"C-Set One\r\n1234S\r\n"])
