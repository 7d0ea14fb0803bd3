#!/usr/bin/env python3
"""The figures of the start-up and batch work, each printed beside its goal.

Run by hand from the build tree configured with -DORVO_BUILD_BENCH=ON, after building:
    python3 ../bench/figures.py [--runs N]

- start-up: the time from starting a process to its first window painted (offscreen), the
  desktop program against a minimal Qt Widgets window built in the same tree; the second start
  (working folders and passwords in place) and the first start (an empty home). The two run in
  turn and the ratio is taken pair by pair; the median counts.
- orvo --version against /bin/true: the whole process, in turn, median of the pair ratios; and
  orvo check of one file the same way (a command loads its module and Qt Core).
- batches over 1,000 files, each as a multiple of its floor measured in turn with it (a C program
  that only reads the files, or saves each with a temporary file, fdatasync and a rename): check,
  convert -d and import-zib -d, the median of the pair ratios with their spread; image -d in files
  per second.
- the UI-stall probe (orvo_ui_stall_bench: the longest time the window's thread is away from its
  event loop while the password is typed, after Enter, during Read and Write, and the time from
  Enter to the editor painted), run several times: the median of its runs per phase.
- how often an import-zib batch opens Values.ini, for one file and for all (strace).
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(os.getcwd())
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def painted_after(command, env):
    """Milliseconds from the process's start to its "PAINTED <ns>" line (CLOCK_MONOTONIC)."""
    start = time.monotonic_ns()
    done = subprocess.run(command, env=env, capture_output=True, text=True, check=True)
    for line in done.stdout.splitlines():
        if line.startswith("PAINTED "):
            return (int(line.split()[1]) - start) / 1e6
    raise RuntimeError(f"{command[0]} printed no PAINTED line: {done.stderr}")


def whole_process_ms(command):
    """The whole run of a command that must succeed (a failing one would time nothing real)."""
    start = time.monotonic_ns()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return (time.monotonic_ns() - start) / 1e6


def paired(measure_a, measure_b, runs):
    """Medians of A and B and of the pair ratios A/B, A and B in turn (one warm-up each)."""
    return paired_spread(measure_a, measure_b, runs)[:3]


def figure(name, value, goal, met):
    """One line; met is None for a figure without a goal."""
    result = "-" if met is None else "met" if met else "NOT MET"
    print(f"{name:<52} {value:<28} goal {goal:<22} {result}")


def startup_figures(runs):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    probe = [os.path.join(BUILD, "orvo_startup_probe")]
    minimal = [os.path.join(BUILD, "orvo_minimal_window")]
    with tempfile.TemporaryDirectory() as home:
        second = dict(env, ORVO_DATA_ROOT=os.path.join(home, "data"), ORVO_DOCUMENTS_ROOT=os.path.join(home, "docs"))
        os.makedirs(second["ORVO_DATA_ROOT"]), os.makedirs(second["ORVO_DOCUMENTS_ROOT"])
        painted_after(probe, second)  # the first start of this home prepares it

        a, b, ratio = paired(lambda: painted_after(probe, second), lambda: painted_after(minimal, env), runs)
        figure("second start to the start window painted", f"{a:.1f} ms vs {b:.1f} ms: {ratio:.2f}x", "<= 1.5x",
               ratio <= 1.5)

        def first_start():
            fresh = tempfile.mkdtemp(dir=home)
            first = dict(env, ORVO_DATA_ROOT=os.path.join(fresh, "data"), ORVO_DOCUMENTS_ROOT=os.path.join(fresh, "docs"))
            os.makedirs(first["ORVO_DATA_ROOT"]), os.makedirs(first["ORVO_DOCUMENTS_ROOT"])
            try:
                return painted_after(probe, first)
            finally:
                shutil.rmtree(fresh)

        a, b, ratio = paired(first_start, lambda: painted_after(minimal, env), runs)
        figure("first start to the start window painted", f"{a:.1f} ms vs {b:.1f} ms: {ratio:.2f}x",
               "window first, <= 2x", ratio <= 2)


def version_figure(runs):
    orvo = os.path.join(BUILD, "orvo")
    a, b, ratio = paired(lambda: whole_process_ms([orvo, "--version"]), lambda: whole_process_ms(["/bin/true"]), runs)
    figure("orvo --version against /bin/true", f"{a:.1f} ms vs {b:.1f} ms: {ratio:.2f}x", "<= 4x", ratio <= 4)
    # --version never loads the commands: what a command's start costs shows in one small one.
    check = [orvo, "check", os.path.join(DATA, "Default.b")]
    a, b, ratio = paired(lambda: whole_process_ms(check), lambda: whole_process_ms(["/bin/true"]), runs)
    figure("orvo check of one file against /bin/true", f"{a:.1f} ms vs {b:.1f} ms: {ratio:.2f}x", "(no goal)", None)


def paired_spread(measure_a, measure_b, runs):
    """As paired(), with the spread of the pair ratios: (A, B, ratio median, ratio min, ratio max)."""
    measure_a(), measure_b()
    a, b = [], []
    for _ in range(runs):
        a.append(measure_a())
        b.append(measure_b())
    ratios = [x / y for x, y in zip(a, b)]
    return statistics.median(a), statistics.median(b), statistics.median(ratios), min(ratios), max(ratios)


def batch_run_ms(command, outdir=None):
    """One whole batch run that must succeed; its output folder (when it has one) made anew first."""
    if outdir:
        shutil.rmtree(outdir, ignore_errors=True)
        os.makedirs(outdir)
    start = time.monotonic_ns()
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(command[:3])} ... failed ({done.returncode}): {done.stderr[:500]}")
    return (time.monotonic_ns() - start) / 1e6


def batch_figures(count, runs):
    """Each batch against its floor, the C program that does only the file work (orvo_file_floor),
    in turn on the same files: reading them for check; for convert and import-zib a temporary
    file, fdatasync and a rename per file, one after the other. The median of the pair ratios
    counts; min and max show how noisy the machine was."""
    orvo = os.path.join(BUILD, "orvo")
    floor = os.path.join(BUILD, "orvo_file_floor")
    # On the build tree's disk: a temporary folder may be a tmpfs, where fdatasync costs nothing.
    with tempfile.TemporaryDirectory(dir=BUILD) as work:
        configs = [os.path.join(work, f"config{i:04}.Orvo") for i in range(count)]
        for path in configs:
            shutil.copyfile(os.path.join(DATA, "Default.b"), path)
        zibs = [os.path.join(work, f"unit{i:04}.Zib") for i in range(count)]
        zib = bytearray(256)
        zib[16:112] = b"\xaa" * 96
        zib[16:20] = b"\x01\x71\x23\x4a"
        for path in zibs:
            with open(path, "wb") as file:
                file.write(zib)
        out, ref = os.path.join(work, "out"), os.path.join(work, "floor")
        imported = os.path.join(work, "imported.Orvo")
        subprocess.run([orvo, "import-zib", zibs[0], "-o", imported], check=True, capture_output=True)
        cases = [
            ("check", [orvo, "check", *configs], None, [floor, "read", *configs], None, "read floor", 25),
            ("convert -d", [orvo, "convert", *configs, "-d", out], out,
             [floor, "save", ref, ".Orvo", configs[0], *configs], ref, "save floor", 1.2),
            ("import-zib -d", [orvo, "import-zib", *zibs, "-d", out], out,
             [floor, "save", ref, ".Orvo", imported, *zibs], ref, "save floor", 1.2),
        ]
        for name, command, outdir, reference, refdir, floor_name, goal in cases:
            a, b, ratio, low, high = paired_spread(lambda: batch_run_ms(command, outdir),
                                                   lambda: batch_run_ms(reference, refdir), runs)
            figure(f"orvo {name}, {count} files, x the {floor_name}",
                   f"{ratio:.2f}x ({low:.2f}-{high:.2f}); {count / a * 1000:.0f} files/s",
                   f"<= {goal:g}x", ratio <= goal)
        rate = count / batch_run_ms([orvo, "image", *configs, "-d", out], out) * 1000
        figure(f"orvo image -d, {count} files in one run", f"{rate:.0f} files/s", "(no goal)", None)
        value_list_reads(orvo, zibs, work)


def value_list_reads(orvo, zibs, work):
    """How often an import-zib batch opens Values.ini: as often for all files as for one."""
    name = "Values.ini opened by import-zib (one file : all)"
    if not shutil.which("strace"):
        figure(name, "strace is missing", "as often for all", None)
        return
    app = os.path.join(work, "app")
    os.makedirs(app)
    shutil.copyfile(os.path.join(DATA, "Values.i"), os.path.join(app, "Values.ini"))
    shutil.copyfile(os.path.join(DATA, "DefaultZibImport.N"), os.path.join(app, "DefaultZibImport.Orvo"))

    def opens(files, outdir):
        trace = os.path.join(work, "trace")
        subprocess.run(["strace", "-f", "-qq", "-e", "trace=open,openat", "-o", trace, orvo, "--app-dir", app,
                        "import-zib", *files, "-d", os.path.join(work, outdir)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(trace) as lines:
            return sum("Values.ini" in line for line in lines)

    one, all_files = opens(zibs[:1], "traced-one"), opens(zibs, "traced-all")
    figure(name, f"{one} : {all_files} ({len(zibs)} files)", "as often for all", 0 < one == all_files)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=15, help="pairs of runs for each ratio (default 15)")
    parser.add_argument("--files", type=int, default=1000, help="files of each batch (default 1000)")
    parser.add_argument("--stall-runs", type=int, default=5, help="runs of the UI-stall probe (default 5)")
    parser.add_argument("--batch-runs", type=int, default=5, help="pairs of runs of each batch (default 5)")
    args = parser.parse_args()
    print(f"{'figure':<52} {'measured (medians)':<28} {'goal':<27} result")
    startup_figures(args.runs)
    version_figure(args.runs)
    batch_figures(args.files, args.batch_runs)
    stall_figures(args.stall_runs)


def stall_figures(runs):
    """The UI-stall probe, run several times: per phase the median of its runs' longest stalls."""
    line = re.compile(r"^(\S.*?)\s+([0-9.]+) ms\s+goal <= ([0-9.]+) ms")
    phases = {}
    for _ in range(runs):
        done = subprocess.run([os.path.join(BUILD, "orvo_ui_stall_bench")], capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f"orvo_ui_stall_bench failed ({done.returncode}): {done.stdout[-800:]}{done.stderr[-500:]}")
        for match in filter(None, map(line.match, done.stdout.splitlines())):
            phases.setdefault(match[1], (float(match[3]), []))[1].append(float(match[2]))
    if not phases:
        sys.exit(f"orvo_ui_stall_bench printed no figures: {done.stdout[:500]}")
    for phase, (goal, stalls) in phases.items():
        median = statistics.median(stalls)
        figure(f"UI: {phase}", f"{median:.1f} ms (worst {max(stalls):.1f} of {len(stalls)})",
               f"<= {goal:g} ms", median <= goal)


if __name__ == "__main__":
    main()
