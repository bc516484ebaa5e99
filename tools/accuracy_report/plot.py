#!/usr/bin/env python3
"""Draws the pictures of tools/accuracy_report.py from its data file (JSON):
log10 of the relative error over the (log10|z|, arg z) plane, one panel per function.

    python3 tools/accuracy_report/plot.py DATA.json OUT.png [--members K0,K1]

Run by accuracy_report.py with an interpreter that has matplotlib and numpy.
"""
import argparse
import json
import math

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.colors import ListedColormap  # noqa: E402
from matplotlib.patches import Patch  # noqa: E402
import numpy as np  # noqa: E402

OK, OUT_OF_RANGE, FAILED, UNDERFLOW_ZERO, UNCERTAIN = range(5)
CATEGORY_COLOURS = {OUT_OF_RANGE: "#c8c8c8", FAILED: "#e8112d", UNDERFLOW_ZERO: "#ff9f1c",
                    UNCERTAIN: "#000000"}
CATEGORY_NAMES = {OUT_OF_RANGE: "exact value outside [1e-300, 1e300]",
                  FAILED: "error status or non-finite value",
                  UNDERFLOW_ZERO: "set to 0 by the underflow test",
                  UNCERTAIN: "mpmath uncertain"}
VMIN, VMAX = -17.0, -11.0


def edges(centres):
    c = np.asarray(centres, dtype=float)
    mid = (c[1:] + c[:-1]) / 2
    return np.concatenate([[c[0] - (mid[0] - c[0])], mid, [c[-1] + (c[-1] - mid[-1])]])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("data")
    parser.add_argument("out")
    parser.add_argument("--members", help="comma-separated names (default: all)")
    args = parser.parse_args()
    with open(args.data) as f:
        data = json.load(f)
    members = data["members"]
    if args.members:
        wanted = args.members.split(",")
        members = [m for m in members if m["name"] in wanted]
    x = edges(data["log10_radius"])
    y = edges(data["arg_over_pi"])
    n = len(members)
    cols = 2 if n <= 4 else 4
    rows = math.ceil(n / cols)
    width = 6.4 * cols if cols == 2 else 4.6 * cols
    fig, axes = plt.subplots(rows, cols, figsize=(width, (4.4 if cols == 2 else 3.4) * rows),
                             squeeze=False, constrained_layout=True)
    cat_cmap = ListedColormap([CATEGORY_COLOURS[c] for c in sorted(CATEGORY_COLOURS)])
    image = None
    used = set()
    for ax, m in zip(axes.flat, members):
        cat = np.array(m["category"], dtype=int).T            # [angle][radius]
        err = np.array([[np.nan if e is None else e for e in row] for row in m["error"]],
                       dtype=float).T
        with np.errstate(divide="ignore"):
            logerr = np.log10(np.maximum(err, 10.0 ** (VMIN - 1)))
        logerr = np.ma.masked_where(cat != OK, logerr)
        image = ax.pcolormesh(x, y, logerr, cmap="viridis", vmin=VMIN, vmax=VMAX,
                              shading="flat", rasterized=True)
        other = np.ma.masked_where(cat == OK, cat - 1)  # categories 1..4 -> colours 0..3
        if other.count():
            ax.pcolormesh(x, y, other, cmap=cat_cmap, vmin=-0.5, vmax=3.5, shading="flat",
                          rasterized=True)
            used.update(int(c) for c in np.unique(cat[cat != OK]))
        for b in data["bands"]:
            ax.axvline(math.log10(b), color="white", lw=0.6, ls="--", alpha=0.8)
        ax.axhline(0.5, color="white", lw=0.4, ls=":", alpha=0.6)
        ax.axhline(-0.5, color="white", lw=0.4, ls=":", alpha=0.6)
        ok = err[cat == OK]
        title = m["label"]
        if ok.size:
            title += "   max %.1e, median %.1e" % (np.nanmax(ok), np.nanmedian(ok))
        ax.set_title(title, fontsize=10)
        ax.set_xlabel("log10 |z|")
        ax.set_ylabel("arg z / π")
        ax.set_ylim(-1, 1)
    for ax in list(axes.flat)[n:]:
        ax.axis("off")
    if image is not None:
        bar = fig.colorbar(image, ax=axes, shrink=0.6 if rows > 1 else 0.9, aspect=30,
                           extend="both")
        bar.set_label("log10 |computed − exact| / |exact|")
    if used:
        handles = [Patch(color=CATEGORY_COLOURS[c], label=CATEGORY_NAMES[c]) for c in sorted(used)]
        fig.legend(handles=handles, loc="upper center", bbox_to_anchor=(0.5, 0.0),
                   ncol=len(handles), fontsize=9, frameon=False)
    fig.suptitle("Relative error against mpmath (40 digits); dashed: |z| = 2, 28, 200",
                 fontsize=11)
    fig.savefig(args.out, dpi=110, bbox_inches="tight")


if __name__ == "__main__":
    main()
