#!/usr/bin/python3
"""Runs every pair of the README's Measurements table (the program's side and its peer, in
one run of the same benchmark program, or in turn as whole processes) and prints the table
with the ratios, as Markdown. Run by bench/compare.sh; by hand, not in CI.

    compare.py BUILD_DIR [--pages=DIR] [--reps=N] [--only=WORD] [--full]

Each figure is the median of N repetitions (default 5); the ratio is ours / peer of the
medians (below 1: ours is faster). A pair whose program was not built, or whose peer is
not installed, is listed as skipped.
"""
import argparse
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def median(xs):
    return statistics.median(xs) if xs else float("nan")


class Runner:
    def __init__(self, build, pages, reps):
        self.build = build
        self.pages = pages
        self.reps = reps
        self.rows = []

    def binary(self, rel):
        path = os.path.join(self.build, "bench", rel)
        return path if os.access(path, os.X_OK) else None

    def gbench(self, rel, filt, reps=None, extra=(), env=None):
        """Runs a Google Benchmark program; answers {name: {field: [values...]}}."""
        exe = self.binary(rel)
        if not exe:
            return None
        args = [exe, "--benchmark_filter=" + filt, "--benchmark_format=json",
                "--benchmark_repetitions=%d" % (reps or self.reps)]
        if self.pages and rel in ("keyword_ranking", "update_bench"):
            args.append("--pages=" + self.pages)
        args += list(extra)
        e = dict(os.environ)
        e.setdefault("QT_QPA_PLATFORM", "offscreen")
        if env:
            e.update(env)
        out = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=e, cwd=tempfile.gettempdir())
        try:
            data = json.loads(out.stdout.decode("utf-8", "replace"))
        except ValueError:
            return {}
        res = {}
        for b in data.get("benchmarks", []):
            if b.get("run_type") != "iteration" or b.get("error_occurred"):
                continue
            name = b.get("run_name", b["name"])
            unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
            d = res.setdefault(name, {})
            d.setdefault("ms", []).append(b["real_time"] * unit)
            d.setdefault("cpu_ms", []).append(b["cpu_time"] * unit)
            for k, v in b.items():
                if isinstance(v, (int, float)) and k not in ("real_time", "cpu_time", "iterations", "repetitions",
                                                             "repetition_index", "threads", "family_index",
                                                             "per_family_instance_index"):
                    d.setdefault(k, []).append(v)
        return res

    def add(self, what, ours, peer, peer_name, unit="ms", note=""):
        if ours is None or peer is None or ours != ours or peer != peer:
            self.rows.append((what, "skipped", peer_name, "", note or "not built or peer missing"))
            return
        fmt = (lambda v: "%.3g %s" % (v, unit)) if unit else (lambda v: "%.3g" % v)
        self.rows.append((what, fmt(ours), "%s: %s" % (peer_name, fmt(peer)), "%.2f" % (ours / peer if peer else float("nan")), note))
        print("  %-60s %12s  %-40s %s" % (what, fmt(ours), peer_name + " " + fmt(peer), "%.2f" % (ours / peer if peer else 0)),
              file=sys.stderr, flush=True)

    def pair(self, what, rel, ours, peer, peer_name, field="ms", unit="ms", note="", **kw):
        res = self.gbench(rel, "^(%s|%s)$" % (ours, peer), **kw)
        if res is None:
            self.add(what, None, None, peer_name, note="%s not built" % rel)
            return
        o, p = res.get(ours, {}).get(field), res.get(peer, {}).get(field)
        self.add(what, median(o) if o else None, median(p) if p else None, peer_name, unit, note)

    def process_pair(self, what, ours_cmd, peer_cmd, peer_name, runs=None, note=""):
        """Whole processes in turn: medians of wall and CPU time."""
        runs = runs or max(self.reps, 5)

        def run(cmd):
            before = os.times()
            t = time.perf_counter()
            subprocess.run(["/bin/sh", "-c", cmd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wall = (time.perf_counter() - t) * 1000
            after = os.times()
            cpu = ((after.children_user - before.children_user) + (after.children_system - before.children_system)) * 1000
            return wall, cpu

        run(ours_cmd), run(peer_cmd)
        a, b = [], []
        for _ in range(runs):
            a.append(run(ours_cmd))
            b.append(run(peer_cmd))
        self.add(what + " (wall)", median([x[0] for x in a]), median([x[0] for x in b]), peer_name, "ms", note)
        self.add(what + " (CPU)", median([x[1] for x in a]), median([x[1] for x in b]), peer_name, "ms", note)


def keyword(r, full):
    exe = r.binary("keyword_ranking")
    rank = r.binary("keyword/keyword_rank")
    pipe = "LC_ALL=C tr -cs A-Za-z '\\n' < {f} | tr A-Z a-z | sort | uniq -c | sort -rn | head -25"
    for seed in (None, "0"):
        env = {"QT_HASH_SEED": seed} if seed else None
        tag = "" if seed is None else ", QT_HASH_SEED=0"
        res = r.gbench("keyword_ranking", "^BM_(Ranking|ShellPipeline)/(1|10|100)/", env=env,
                       reps=3) if exe else None
        for mb in (1, 10, 100):
            if res is None:
                r.add("keyword ranking %d MB%s (in process)" % (mb, tag), None, None, "pipeline")
                continue
            o = res.get("BM_Ranking/%d/real_time" % mb, res.get("BM_Ranking/%d" % mb, {})).get("ms")
            p = res.get("BM_ShellPipeline/%d/real_time" % mb, res.get("BM_ShellPipeline/%d" % mb, {})).get("ms")
            r.add("keyword ranking %d MB%s: command in the running program" % (mb, tag), median(o) if o else None,
                  median(p) if p else None, "`tr|tr|sort|uniq -c|sort -rn|head`, LC_ALL=C")
    if exe and rank:
        tmp = tempfile.mkdtemp(prefix="kw-")
        try:
            for mb in (1, 10):
                f = os.path.join(tmp, "p%d.html" % mb)
                args = [exe, "--make-page=%d" % mb, "--out=" + f]
                if r.pages:
                    args.append("--pages=" + r.pages)
                subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                r.process_pair("keyword ranking %d MB, whole process (`keyword_rank`)" % mb, "%s %s" % (rank, f),
                               pipe.format(f=f), "the pipeline")
        finally:
            shutil.rmtree(tmp, ignore_errors=True)


def update(r, full):
    # 10,000 pages on disk take minutes a run: only with --full.
    filt = "^BM_(Update|ReadWriteFloor)/(1000/[01]/[01]|10000/[01]/%s)/iterations:3$" % ("[01]" if full else "1")
    res = r.gbench("update_bench", filt, reps=1)
    if res is None:
        r.add("Update", None, None, "floor")
        return
    for n in (1000, 10000):
        for where in (0, 1):
            if n == 10000 and where == 0 and not full:
                continue
            for backups in (1, 0):
                key = "%d/%d/%d/iterations:3" % (n, backups, where)
                o = res.get("BM_Update/" + key, {}).get("ms")
                p = res.get("BM_ReadWriteFloor/" + key, {}).get("ms")
                r.add("Update of %d pages, stamps, %s, %s" % (n, "backups" if backups else "no backups",
                                                              "in memory" if where else "on disk"),
                      median(o) if o else None, median(p) if p else None,
                      "read-and-write-back floor%s" % (" with backup copy" if backups else ""))


def startup(r, full):
    probe, plain = r.binary("startup/startup_probe"), r.binary("startup/plain_window_probe")
    if not probe or not plain:
        r.add("start-up to the main window shown", None, None, "plain Qt window")
        return
    home = tempfile.mkdtemp(prefix="brevin-home-")
    try:
        env = "QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "
        subprocess.run(["/bin/sh", "-c", env + "%s %s" % (probe, home)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        r.process_pair("launch to the main window shown (program home made before)", env + "%s %s" % (probe, home),
                       env + plain, "a plain Qt main window")
    finally:
        shutil.rmtree(home, ignore_errors=True)


def others(r, full):
    r.pair("list view over 10,000 rows: open, paint, scroll to the last row, paint", "listview/listview_bench",
           "BM_DBListView_OpenAndScroll", "BM_QTableView_OpenAndScroll", "`QTableView` over `QSqlQueryModel`")
    r.pair("dataset: open a 100,000-row table", "dataset_bench", "BM_OpenTable100k", "BM_CLoopCopy100k",
           "C loop of `sqlite3_step` copying the rows")
    res = r.gbench("ftp_bench", "^BM_(TskFTP|Curl)_(Upload|Download)/1/iterations:3/manual_time$", reps=1)
    for op in ("Upload", "Download"):
        key = "/1/iterations:3/manual_time"
        o = (res or {}).get("BM_TskFTP_%s%s" % (op, key), {})
        p = (res or {}).get("BM_Curl_%s%s" % (op, key), {})
        r.add("FTP 100 MB %s, passive, CPU" % op.lower(), median(o["cpu_s"]) * 1000 if o.get("cpu_s") else None,
              median(p["cpu_s"]) * 1000 if p.get("cpu_s") else None, "curl against pyftpdlib")
        r.add("FTP 100 MB %s, passive, wall" % op.lower(), median(o["ms"]) if o.get("ms") else None,
              median(p["ms"]) if p.get("ms") else None, "curl against pyftpdlib")
    r.pair("push parser over the pages, fed whole", "parser/parser_bench", "Ours/0", "Libxml2/0", "libxml2's HTML push parser")
    r.pair("HTTP GET of 100 MB into a file (`TskHTTP`)", "http_bench", "BM_TskHTTP_Get/iterations:3/manual_time",
           "BM_Curl_Get/iterations:3/manual_time", "curl -o", reps=1)
    if full:
        r.pair("link tree, every node of a 1,000-page local site", "linktree_bench",
               "BM_LinkTree_ExpandAll/iterations:3/manual_time", "BM_Wget_SpiderRecursive/iterations:3/manual_time",
               "wget --spider -r", reps=1)
    r.pair("spelling: suggestions for 112 misspellings", "spell_bench", "BM_SuggestTable/iterations:5",
           "BM_HunspellTable/iterations:5", "hunspell -a", reps=1)
    r.pair("writing 1,000 pages of 8 KB, each flushed", "file_write_bench", "BM_WritePages/0/iterations:3",
           "BM_WritePages/1/iterations:3", "QSaveFile", reps=1)
    r.pair("record search finding nothing in 100,000 rows", "extended_datasets_bench", "BM_FindFieldValueAnywhere_Library",
           "BM_FindFieldValueAnywhere_SQLite", "SELECT … LIKE … LIMIT 1")
    r.pair("IncrementalSeek per keystroke", "extended_datasets_bench", "BM_IncrementalSeek_Library",
           "BM_IncrementalSeek_SQLite", "SELECT … WHERE K >= ? LIMIT 1", unit="ms")
    r.pair("10,000-row query with a lookup field read on every row", "extended_datasets_bench",
           "BM_LookupFieldOnEveryRow_Library", "BM_LookupFieldOnEveryRow_SQLite", "LEFT JOIN")
    r.pair("masked edit, 10,000 typed characters", "edits/edits_bench", "BM_TypeMaskedEdit", "BM_TypeLineEditWithValidator",
           "QLineEdit + validator")
    r.pair("bound edit over a 10,000-row walk", "edits/edits_bench", "BM_WalkBoundEdit", "BM_WalkDataWidgetMapper",
           "QDataWidgetMapper")
    r.pair("Dublin Core export, 3 × 10,000 rows", "dublincore/dc_bench", "BM_Export", "BM_ExportPlainSqlite", "plain SQLite")
    r.pair("Dublin Core import \"Add New Only\"", "dublincore/dc_bench", "BM_ImportAddNew", "BM_ImportPlainSqlite", "plain SQLite")
    r.pair("lookup combo over 10,000 rows: drop down on a key near the end", "lookup/lookup_bench",
           "BM_LookupCombo_DropDown/0", "BM_QComboBox_ShowPopup/0", "`QComboBox::showPopup`", unit="ms")
    r.pair("lookup combo over 10,000 rows: one search keystroke", "lookup/lookup_bench",
           "BM_LookupCombo_SearchKeystroke/0", "BM_QCompleter_PrefixUpdate/0", "popup `QCompleter`, one prefix update",
           unit="ms")
    r.pair("data grid over 10,000 rows: scroll to the last row", "grid/grid_bench", "BM_DBGrid_ScrollToEnd",
           "BM_QTableView_ScrollToEnd", "`QTableView` over `QSqlQueryModel`")
    r.pair("data grid: one page of 40 rows with check-box, image and memo cells", "grid/grid_cells_bench",
           "BM_DBGrid_PaintPageWithCustomCells", "BM_QTableView_PaintPageWithChecksAndDecorations",
           "`QTableView` with a `QStyledItemDelegate` (check states, decorations)")
    r.pair("\"Default Tags\" record-view dialog: built, shown and closed", "recordview/recordview_bench",
           "BM_BuildDefaultTagsDialog", "BM_BuildMapperForm", "`QDataWidgetMapper` + 16 `QLineEdit`s in a `QFormLayout`")
    r.pair("\"Default Tags\" record-view dialog: Next through 10,000 rows", "recordview/recordview_bench",
           "BM_WalkDefaultTagsDialog", "BM_WalkMapperForm", "`QDataWidgetMapper::toNext`")


def machine():
    try:
        model = [l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")][0]
    except (OSError, IndexError):
        model = platform.processor()
    cpus = len(os.sched_getaffinity(0))
    load = os.getloadavg()[0]
    return "%s, %d cores usable, load %.1f, %s" % (model, cpus, load, time.strftime("%Y-%m-%d"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--pages", default="")
    ap.add_argument("--reps", type=int, default=5)
    ap.add_argument("--only", default="")
    ap.add_argument("--full", action="store_true", help="also 10,000 pages on disk and the link tree")
    a = ap.parse_args()
    r = Runner(os.path.abspath(a.build), a.pages, a.reps)
    print("machine: " + machine(), file=sys.stderr)
    for name, f in (("keyword", keyword), ("update", update), ("startup", startup), ("others", others)):
        if a.only and a.only != name:
            continue
        f(r, a.full)
    print("Measured by `bench/compare.sh` on %s; release build; medians of %d repetitions (Update, FTP, "
          "HTTP: one run of 3 iterations each); ratio = ours / peer." % (machine(), a.reps))
    print()
    print("| what | ours | peer | ratio | note |")
    print("|---|---|---|---|---|")
    for row in r.rows:
        print("| %s |" % " | ".join(row))


if __name__ == "__main__":
    main()
