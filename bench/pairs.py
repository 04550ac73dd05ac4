"""The benches' one way to compare two commands: timed in turn, pair by pair."""
import statistics, time


def timed(fn):
    t = time.perf_counter()
    fn()
    return time.perf_counter() - t


def alternate(a, b, runs=11):
    """Runs a() and b() `runs` times each; each returns the seconds it measured. Which side goes
    first alternates, so that neither always meets the other's writeback. Returns the ratios
    a/b and the times of each side."""
    ratios, a_times, b_times = [], [], []
    for i in range(runs):
        if i % 2:
            tb = b()
            ta = a()
        else:
            ta = a()
            tb = b()
        a_times.append(ta)
        b_times.append(tb)
        ratios.append(ta / tb)
    return ratios, a_times, b_times


def summary(ratios):
    return "median %.3f (pairs: %s)" % (statistics.median(ratios),
                                        " ".join("%.2f" % r for r in ratios))
