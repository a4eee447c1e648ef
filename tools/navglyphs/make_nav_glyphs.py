#!/usr/bin/env python3
"""Draws the record navigator's default glyphs: 18 x 18 pictures in 16 colours, one pair
(enabled, disabled) per button style, written as XPM files (text; Qt reads them) into
resources/navigator/DA_DBN_<STYLE>_ENABLED.xpm and ..._DISABLED.xpm.

The pictures are our own. Transparent pixels are "None". The disabled look is the shape in
dark grey over a white copy moved one pixel right and down.

Run from the source tree:  python3 tools/navglyphs/make_nav_glyphs.py
"""
import math
import os

SIZE = 18
BLACK, NAVY, GREEN, MAROON, TEAL, GREY, WHITE, OLIVE = "k", "n", "g", "m", "t", "d", "w", "o"
PALETTE = {
    BLACK: "#000000", NAVY: "#000080", GREEN: "#008000", MAROON: "#800000",
    TEAL: "#008080", GREY: "#808080", WHITE: "#FFFFFF", OLIVE: "#808000",
}


class Glyph:
    def __init__(self):
        self.px = [[None] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def rect(self, x1, y1, x2, y2, c):  # inclusive
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.put(x, y, c)

    def frame(self, x1, y1, x2, y2, c):
        for x in range(x1, x2 + 1):
            self.put(x, y1, c)
            self.put(x, y2, c)
        for y in range(y1, y2 + 1):
            self.put(x1, y, c)
            self.put(x2, y, c)

    def tri_left(self, base_x, top, bottom, c):
        """A filled triangle pointing left, its upright side at base_x."""
        for y in range(top, bottom + 1):
            half = min(y - top, bottom - y)
            for x in range(base_x - half, base_x + 1):
                self.put(x, y, c)

    def tri_right(self, base_x, top, bottom, c):
        for y in range(top, bottom + 1):
            half = min(y - top, bottom - y)
            for x in range(base_x, base_x + half + 1):
                self.put(x, y, c)

    def tri_up(self, left, right, base_y, c):
        for x in range(left, right + 1):
            half = min(x - left, right - x)
            for y in range(base_y - half, base_y + 1):
                self.put(x, y, c)

    def line(self, x1, y1, x2, y2, c, width=1):
        steps = max(abs(x2 - x1), abs(y2 - y1))
        for i in range(steps + 1):
            x = round(x1 + (x2 - x1) * i / steps) if steps else x1
            y = round(y1 + (y2 - y1) * i / steps) if steps else y1
            for dx in range(width):
                for dy in range(width):
                    self.put(x + dx, y + dy, c)

    def ring(self, cx, cy, r_in, r_out, c, skip=None):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r_in <= d <= r_out:
                    ang = math.degrees(math.atan2(cy - (y + 0.5), x + 0.5 - cx)) % 360
                    if skip and skip[0] <= ang <= skip[1]:
                        continue
                    self.put(x, y, c)

    def ribbon(self, x1, x2, top, bottom, c):
        """A bookmark ribbon with a notch cut into its lower end."""
        mid = (x1 + x2) / 2
        for y in range(top, bottom + 1):
            for x in range(x1, x2 + 1):
                notch = bottom - y < 3 and abs(x - mid) < 3 - (bottom - y)
                if not notch:
                    self.put(x, y, c)


def first(g, c):
    g.rect(4, 4, 5, 13, c)
    g.tri_left(11, 4, 13, c)


def prior(g, c):
    g.tri_left(10, 4, 13, c)


def next_(g, c):
    g.tri_right(7, 4, 13, c)


def last(g, c):
    g.tri_right(6, 4, 13, c)
    g.rect(12, 4, 13, 13, c)


def insert(g, c):
    g.rect(4, 8, 13, 9, c)
    g.rect(8, 4, 9, 13, c)


def delete(g, c):
    g.rect(4, 8, 13, 9, c)


def edit(g, c):
    g.tri_up(4, 13, 11, c)


def post(g, c):
    g.line(4, 9, 7, 12, c, 2)
    g.line(7, 12, 13, 5, c, 2)


def cancel(g, c):
    g.line(4, 4, 12, 12, c, 2)
    g.line(12, 4, 4, 12, c, 2)


def refresh(g, c):
    g.ring(9, 9, 3.6, 5.6, c, skip=(20, 80))
    # arrow head at the upper right end of the ring, pointing down
    g.rect(11, 6, 15, 6, c)
    g.rect(12, 7, 14, 7, c)
    g.put(13, 8, c)


def prior_page(g, c):
    g.tri_left(8, 4, 13, c)
    g.tri_left(13, 4, 13, c)


def next_page(g, c):
    g.tri_right(4, 4, 13, c)
    g.tri_right(9, 4, 13, c)


def save_bookmark(g, c):
    g.ribbon(8, 14, 2, 15, c)
    g.rect(1, 11, 5, 11, c)
    g.rect(3, 9, 3, 13, c)


def restore_bookmark(g, c):
    g.ribbon(8, 14, 2, 15, c)
    g.tri_left(4, 8, 14, c)
    g.rect(5, 11, 6, 11, c)


def filter_dialog(g, c):
    for y in range(3, 9):
        inset = (y - 3)
        g.rect(2 + inset, y, 15 - inset, y, c)
    g.rect(8, 9, 9, 15, c)


def record_view_dialog(g, c):
    g.frame(2, 3, 15, 14, c)
    g.rect(3, 4, 14, 4, c)                # title bar
    for y in (7, 11):
        g.rect(4, y, 6, y, c)             # label
        g.frame(8, y - 1, 13, y + 1, c)   # field


def locate_dialog(g, c):
    g.ring(7, 7, 3.2, 4.8, c)
    g.line(10, 10, 14, 14, c, 2)


def search_dialog(g, c):
    for y in (3, 6, 9, 12, 15):
        g.rect(1, y, 6, y, c)
    g.ring(11, 8, 2.6, 4.0, c)
    g.line(13, 11, 15, 14, c, 2)


STYLES = [
    ("FIRST", first, BLACK), ("PRIOR", prior, BLACK), ("NEXT", next_, BLACK), ("LAST", last, BLACK),
    ("INSERT", insert, BLACK), ("DELETE", delete, BLACK), ("EDIT", edit, BLACK), ("POST", post, GREEN),
    ("CANCEL", cancel, MAROON), ("REFRESH", refresh, GREEN), ("PRIORPAGE", prior_page, BLACK),
    ("NEXTPAGE", next_page, BLACK), ("SAVEBOOKMARK", save_bookmark, NAVY),
    ("RESTOREBOOKMARK", restore_bookmark, NAVY), ("FILTERDIALOG", filter_dialog, OLIVE),
    ("RECORDVIEWDIALOG", record_view_dialog, NAVY), ("LOCATEDIALOG", locate_dialog, BLACK),
    ("SEARCHDIALOG", search_dialog, TEAL),
]


def disabled_of(enabled):
    g = Glyph()
    shape = [(x, y) for y in range(SIZE) for x in range(SIZE) if enabled.px[y][x] is not None]
    for x, y in shape:
        g.put(x + 1, y + 1, WHITE)
    for x, y in shape:
        g.put(x, y, GREY)
    return g


def write_xpm(path, name, g):
    used = sorted({c for row in g.px for c in row if c is not None})
    lines = ['/* XPM */', 'static const char* %s[] = {' % name,
             '"%d %d %d 1",' % (SIZE, SIZE, len(used) + 1), '"  c None",']
    lines += ['"%s c %s",' % (c, PALETTE[c]) for c in used]
    rows = ['"' + "".join(c if c is not None else " " for c in row) + '"' for row in g.px]
    lines += [r + "," for r in rows[:-1]] + [rows[-1], "};", ""]
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(lines))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = os.path.join(root, "resources", "navigator")
    os.makedirs(out, exist_ok=True)
    for name, draw, colour in STYLES:
        g = Glyph()
        draw(g, colour)
        base = "DA_DBN_" + name
        write_xpm(os.path.join(out, base + "_ENABLED.xpm"), base + "_ENABLED", g)
        write_xpm(os.path.join(out, base + "_DISABLED.xpm"), base + "_DISABLED", disabled_of(g))


if __name__ == "__main__":
    main()
