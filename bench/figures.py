#!/usr/bin/env python3
"""Reads Google Benchmark JSON files and prints the figures beside their baselines
as a Markdown table: medians, ratio or difference, goal, met or not; then each hand-made
fast path beside the plain loop it stands in for, from the same run."""
import json
import sys

# figure, measured, baseline, value compared, how they compare, goal
FIGURES = [
    ("Engine page build, whole book (CPU per sweep)", "page_build/engine", "page_build/floor",
     "cpu_time", "ratio", 5.0),
    ("Page turn, longest paragraph (process CPU)", "page_turn_longest/reader",
     "page_turn_longest/qtextdocument", "cpu_time", "ratio", 0.5),
    ("Page turn, challenge 7 guess page (process CPU)", "page_turn_guess/reader",
     "page_turn_guess/qtextdocument", "cpu_time", "ratio", 0.5),
    ("Page turn, the page with the most text (process CPU)", "page_turn_most_text/reader",
     "page_turn_most_text/qtextdocument", "cpu_time", "reported", None),
    ("Start-up to the first painted page (wall)", "startup/reader", "startup/bare_qt",
     "real_time", "ratio", 1.2),
    ("... the same runs' CPU time to that page (user + system)", "startup/reader", "startup/bare_qt",
     "cpu_ms", "ratio", 1.2),
    ("Exit after it, the reader's save written and synced (wall)", "startup/reader", "startup/bare_qt",
     "exit_ms", "reported", None),
    ("Peak resident set, full playthrough", "memory/reader_playthrough", "memory/bare_qt",
     "peak_rss_MiB", "difference", 6.0),
    # No baseline: a time an author waits, held to a limit of its own (milliseconds).
    ("An author's save in the source folder reaching the page (wall)", "edit_to_screen/reader", None,
     "real_time", "limit", 250),
]


# fast path, its row, the plain loop's row: the fast path stays only while it is faster.
FAST_PATHS = [
    ("Next mark, sixteen bytes at a time, SSE2 (script/mark_search.h)", "fast_path/next_mark_sse2",
     "fast_path/next_mark_plain"),
    ("Next blank, eight bytes at a time (book/byte_scan.h)", "fast_path/next_blank_words",
     "fast_path/next_blank_plain"),
    ("Word copied sixteen bytes at a time (book/word_storage.h)", "fast_path/copy_word_sixteen",
     "fast_path/copy_word_plain"),
    ("Inked rows widened eight at a time, SSE2 (shell/qt/ink_rows.cpp)", "fast_path/widen_rows_sse2",
     "fast_path/widen_rows_plain"),
    ("Colours flipped four pixels at a time, SSE2 (shell/qt/device_pixels.cpp)", "fast_path/flip_colours_sse2",
     "fast_path/flip_colours_plain"),
]


def medians(paths):
    found = {}
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        for b in data["benchmarks"]:
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            key = "/".join(b["run_name"].split("/")[:2])
            found[key] = b  # the median, or the one run when there are no repetitions
    return found


def shown(benchmark, value):
    if value == "peak_rss_MiB":
        return f"{benchmark[value]:.1f} MiB"
    if value in ("cpu_ms", "exit_ms"):
        return f"{benchmark[value]:.1f} ms"
    return f"{benchmark[value]:.0f} {benchmark['time_unit']}"


def main():
    allocations = sys.argv[1]
    found = medians(sys.argv[2:])
    print("| figure | measured (median) | baseline (median) | result | goal | met |")
    print("|---|---|---|---|---|---|")
    for name, measured, baseline, value, how, goal in FIGURES:
        if measured not in found or (baseline and baseline not in found):
            print(f"| {name} | not run | not run | | | |")
            continue
        m = found[measured]
        if how == "limit":
            print(f"| {name} | {shown(m, value)} | | | <= {goal} {m['time_unit']} | "
                  f"{'yes' if m[value] <= goal else 'no'} |")
            continue
        r = found[baseline]
        if how == "reported":
            print(f"| {name} | {shown(m, value)} | {shown(r, value)} | "
                  f"{m[value] / r[value]:.2f}x | (reported) | |")
        elif how == "ratio":
            result = m[value] / r[value]
            print(f"| {name} | {shown(m, value)} | {shown(r, value)} | {result:.2f}x | "
                  f"<= {goal}x | {'yes' if result <= goal else 'no'} |")
        else:
            result = m[value] - r[value]
            print(f"| {name} | {shown(m, value)} | {shown(r, value)} | +{result:.1f} MiB | "
                  f"<= +{goal:g} MiB | {'yes' if result <= goal else 'no'} |")
    print(f"| Heap allocations while every paragraph is built and laid out | {allocations} | 0 | | 0 | "
          f"{'yes' if allocations == '0' else 'no'} |")
    print()
    print("| fast path | its time (median, CPU) | the plain loop's | plain / fast | faster |")
    print("|---|---|---|---|---|")
    for name, fast, plain in FAST_PATHS:
        if fast not in found or plain not in found:
            print(f"| {name} | not run | not run | | |")
            continue
        f, p = found[fast], found[plain]
        ratio = p["cpu_time"] / f["cpu_time"]
        print(f"| {name} | {shown(f, 'cpu_time')} | {shown(p, 'cpu_time')} | {ratio:.2f}x | "
              f"{'yes' if ratio > 1 else 'no: the plain loop replaces it'} |")


if __name__ == "__main__":
    main()
