#!/usr/bin/python3
"""Writes the vector glyph families of the print font, their list and the
licence text into the staged font folder.

Music shapes come from the OpenType music font of the Debian package
lilypond-fonts, text shapes from fonts-liberation2 (both SIL OFL 1.1). The
donor fonts reserve their names, so nothing of them but outlines goes into
our files: no glyph names, no font names.

Glyph units are staff steps (half a staff space), y down, origin at the
top-left corner of the glyph's size rectangle. A glyph record holds the size
rectangle, the box the fonts align and centre on, two anchors and quadratic
contours (point kind 1 on the outline, 0 a control point).

usage: genFonts.py MUSIC_OTF BRACE_OTF LIBERATION_DIR OUT_DIR
"""

import math
import os
import struct
import sys

from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTFont

# In the 20-point music file a staff space is 250 units, a step 125.
MUSIC_UNITS_PER_STEP = 125.0
# Text em in steps: capitals stand about one and a half staff spaces high.
TEXT_EM_STEPS = 4.5
# Metronome notes are drawn smaller than score notes.
TEMPO_SCALE = 0.75
CU2QU_ERROR = 0.5  # donor units


class Glyph:
    """One record: contours in steps, y down, not yet moved to the origin."""

    def __init__(self):
        self.contours = []  # lists of [kind, x, y]
        self.box = None  # (left, top, right, bottom) or None for the ink box
        self.anchors = None  # ((x1, y1), (x2, y2)) in the same frame
        self.advance = None  # width used for a text box

    def add(self, other, dx=0.0, dy=0.0, sx=1.0, sy=1.0):
        for c in other.contours:
            self.contours.append([[k, x * sx + dx, y * sy + dy] for k, x, y in c])
        return self

    def ink(self):
        xs = [p[1] for c in self.contours for p in c]
        ys = [p[2] for c in self.contours for p in c]
        if not xs:
            return None
        return (min(xs), min(ys), max(xs), max(ys))

    def moved(self, dx, dy, s=1.0):
        g = Glyph()
        g.add(self, dx, dy, s, s)
        if self.box:
            l, t, r, b = self.box
            g.box = (l * s + dx, t * s + dy, r * s + dx, b * s + dy)
        if self.anchors:
            g.anchors = tuple((x * s + dx, y * s + dy) for x, y in self.anchors)
        return g


def empty_glyph():
    return Glyph()


def contours_from_recording(rec, scale, flip=True):
    out = []
    cur = None
    sy = -scale if flip else scale
    for op, args in rec.value:
        if op == "moveTo":
            cur = [[1, args[0][0] * scale, args[0][1] * sy]]
        elif op == "lineTo":
            cur.append([1, args[0][0] * scale, args[0][1] * sy])
        elif op == "qCurveTo":
            pts = list(args)
            if pts[-1] is None:
                # A contour of control points only: start at an implied point.
                pts = pts[:-1]
                a, b = pts[-1], pts[0]
                mid = ((a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0)
                cur = [[1, mid[0] * scale, mid[1] * sy]]
                for p in pts:
                    cur.append([0, p[0] * scale, p[1] * sy])
                continue
            for p in pts[:-1]:
                cur.append([0, p[0] * scale, p[1] * sy])
            cur.append([1, pts[-1][0] * scale, pts[-1][1] * sy])
        elif op == "curveTo":
            raise SystemExit("cubic curve left after conversion")
        elif op in ("closePath", "endPath"):
            if cur:
                if len(cur) > 1 and cur[-1][0] == 1 and cur[-1][1:] == cur[0][1:]:
                    cur.pop()
                out.append(cur)
            cur = None
    if cur:
        out.append(cur)
    return out


class Donor:
    def __init__(self, path, units_per_step, cubic):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap() or {}
        self.scale = 1.0 / units_per_step
        self.cubic = cubic

    def name_of(self, key):
        if isinstance(key, int):
            return self.cmap.get(key)
        return key

    def glyph(self, key):
        name = self.name_of(key)
        if name is None or name not in self.glyphs:
            raise SystemExit("donor glyph missing: %r" % (key,))
        rec = RecordingPen()
        pen = Cu2QuPen(rec, CU2QU_ERROR, reverse_direction=False) if self.cubic else rec
        self.glyphs[name].draw(pen)
        g = Glyph()
        g.contours = contours_from_recording(rec, self.scale)
        g.advance = self.glyphs[name].width * self.scale
        return g


# Shapes of our own -----------------------------------------------------------


def rect(l, t, r, b, clockwise=True):
    pts = [(l, t), (r, t), (r, b), (l, b)]
    if not clockwise:
        pts.reverse()
    return [[1, x, y] for x, y in pts]


def poly(points):
    return [[1, x, y] for x, y in points]


def shape(*contours):
    g = Glyph()
    g.contours = [c for c in contours]
    return g


def hollow_rect(l, t, r, b, w):
    return shape(rect(l, t, r, b), rect(l + w, t + w, r - w, b - w, False))


def cross_polygon(cx, cy, hw, hh, t):
    """An X of two bars from corner to corner of a hw x hh half box, as one
    contour so that no two contours overlap."""
    a = t / 2.0
    # A plus of arm length 1, then turned by 45 degrees and stretched.
    plus = [(a, a), (a, 1), (-a, 1), (-a, a), (-1, a), (-1, -a), (-a, -a), (-a, -1), (a, -1),
            (a, -a), (1, -a), (1, a)]
    c = math.sqrt(0.5)
    pts = []
    for x, y in plus:
        rx, ry = (x - y) * c, (x + y) * c
        pts.append((cx + rx * hw / c, cy + ry * hh / c))
    return poly(pts)


def parallelogram(l, t, r, b, slant):
    return poly([(l + slant, t), (r, t), (r - slant, b), (l, b)])


def stroke_head(filled, cross):
    """Head kinds 4 and 5: a slanted stroke one staff space high, open or
    filled, the latter kinds with a cross in it."""
    l, t, r, b = 0.0, -1.0, 2.4, 1.0
    outer = parallelogram(l, t, r, b, 1.2)
    if filled and not cross:
        return shape(outer)
    if filled:
        return shape(outer, list(reversed(cross_polygon(1.2, 0.0, 0.6, 0.6, 0.18))))
    inner = parallelogram(l + 0.45, t + 0.18, r - 0.45, b - 0.18, 1.2 - 0.1)
    g = shape(outer, list(reversed(inner)))
    if cross:
        g.contours.append(cross_polygon(1.2, 0.0, 0.45, 0.55, 0.16))
    return g


def tremolo(count):
    """count slanted beams, half a staff space apart."""
    g = Glyph()
    for i in range(count):
        y = i * 1.0
        g.contours.append(poly([(0.0, y + 0.6), (2.4, y - 0.2), (2.4, y + 0.3), (0.0, y + 1.1)]))
    return g


def placeholder():
    return hollow_rect(0.0, 0.0, 2.0, 2.0, 0.25)


# Family builders ----------------------------------------------------------------


def head_anchors(g):
    """Stem attach points from the ink box, both at mid height: the first
    for stem direction -1 (rows count downwards, so the stem rises) at the
    right edge, the second for a falling stem at the left edge. The font
    takes the stem width off the first, so the stem stands inside the
    head's right edge."""
    l, t, r, b = g.ink()
    mid = (t + b) / 2.0
    g.anchors = ((r, mid), (l, mid))
    return g


def symmetric_box(g):
    """A box centred vertically on the donor's base line, so that a sign
    centred on a staff position stands where the donor places it."""
    l, t, r, b = g.ink()
    h = max(-t, b)
    g.box = (l, -h, r, h)
    return g


def clef_box(g, base=None):
    """A box centred on the donor's origin, the staff line the clef marks (G,
    F or C line), reaching from it as far as the ink does on its nearer
    side: a clef centred on its line then stands where the donor places it,
    and the box lies within the ink, so the glyph's map keeps to its ink.
    base is the plain clef whose line an octave clef keeps."""
    l, t, r, b = g.ink()
    bl, bt, br, bb = (base or g).ink()
    h = min(-bt, bb)
    g.box = (l, -h, r, h)
    return g


def metronome_note(music, head, flags):
    h = music.glyph(head)
    l, t, r, b = h.ink()
    g = Glyph().add(h)
    if head != "noteheads.s0":
        w = 0.16
        # The stem starts at the head's right side a little above mid height,
        # where it overlaps the ink only in a thin sliver.
        g.contours.append(rect(r - w, -7.0, r, -0.3))
        if flags:
            f = music.glyph(flags)
            g.add(f, r - w - f.ink()[0], -7.0 - f.ink()[1])
    return g


def build_music(music, brace):
    G = {}
    m = music.glyph
    G[0] = placeholder()
    clefs = ["clefs.G", "clefs.F", "clefs.C", "clefs.percussion"]
    for i, n in enumerate(clefs):
        G[1 + i] = clef_box(m(n))
    eight = m("eight")
    for idx, base, above in ((5, "clefs.G", True), (6, "clefs.G", False), (7, "clefs.F", True),
                             (8, "clefs.F", False)):
        c = m(base)
        l, t, r, b = c.ink()
        e8 = eight.moved(0, 0, 0.5)
        el, et, er, eb = e8.ink()
        dx = (l + r) / 2.0 - (el + er) / 2.0
        dy = (t - 0.3 - eb) if above else (b + 0.3 - et)
        G[idx] = clef_box(Glyph().add(c).add(e8, dx, dy), c)
    for i, n in enumerate(["accidentals.natural", "accidentals.sharp", "accidentals.flat",
                           "accidentals.doublesharp", "accidentals.flatflat"]):
        G[9 + i] = symmetric_box(m(n))
    for i, n in enumerate(["rests.0", "rests.1", "rests.2", "rests.3", "rests.4", "rests.5",
                           "rests.6"]):
        G[14 + i] = m(n)
    for i in range(4):
        G[21 + i] = tremolo(i + 1)
        G[25 + i] = m("flags.d%d" % (i + 3))
        G[29 + i] = m("flags.u%d" % (i + 3))
    G[33] = m("dots.dot")
    heads = ["noteheads.s0", "noteheads.s1", "noteheads.s2", "noteheads.s2xcircle",
             "noteheads.s2cross"]
    for i, n in enumerate(heads):
        G[34 + i] = head_anchors(m(n))
    G[39] = head_anchors(stroke_head(False, False))
    G[40] = head_anchors(stroke_head(False, False))
    G[41] = head_anchors(stroke_head(True, False))
    G[42] = head_anchors(stroke_head(False, True))
    G[43] = head_anchors(stroke_head(True, True))
    G[44] = m("scripts.sforzato")
    G[45] = m("scripts.espr")
    for i, ch in zip((46, 47, 48, 49, 51, 52, 53), "fpmrnsz"):
        G[i] = m(ch)
    # 50 is the dynamics "i", which the music font lacks (made by the caller).
    G[54] = m("scripts.segno")
    G[55] = m("scripts.coda")
    G[56] = m("pedal.Ped")
    G[57] = m("pedal.*")
    wave = m("scripts.trill_element")
    l, t, r, b = wave.ink()
    # One period of a wavy line is the element's advance.
    wave.anchors = ((0.0, (t + b) / 2.0), (wave.advance, (t + b) / 2.0))
    G[59] = wave
    dot = m("dots.dot")
    G[61] = Glyph().add(dot, 0, -1.0).add(dot, 0, 1.0)
    G[62] = m("plus")
    G[63] = m("hyphen")
    G[64] = m("timesig.C44")
    G[65] = m("timesig.C22")
    G[66] = m("scripts.trill")
    further = {67: "scripts.turn", 68: "scripts.reverseturn", 69: "scripts.prall",
               70: "scripts.mordent", 71: "scripts.prallprall", 72: "scripts.prallmordent",
               73: "scripts.upprall", 74: "scripts.downprall", 75: "scripts.upbow",
               76: "scripts.downbow", 77: "scripts.stopped", 78: "scripts.open",
               79: "scripts.flageolet", 80: "scripts.rcomma", 81: "scripts.caesura.curved"}
    for i, n in further.items():
        G[i] = m(n)
    fermatas = ["fermata", "shortfermata", "longfermata", "verylongfermata", "henzeshortfermata"]
    for i, n in enumerate(fermatas):
        G[82 + 2 * i] = m("scripts.u" + n)
        G[83 + 2 * i] = m("scripts.d" + n)
    G[94] = m("scripts.tickmark")
    G[95] = m("scripts.arpeggio")
    G[96] = m("scripts.arpeggio.arrow.M1")
    G[97] = m("scripts.arpeggio.arrow.1")
    for i, n in enumerate(["scripts.staccato", "scripts.tenuto", "scripts.sforzato",
                           "scripts.umarcato", "scripts.ustaccatissimo", "scripts.uportato"]):
        G[98 + i] = m(n)
    G[104] = m("accidentals.leftparen")
    G[105] = m("accidentals.rightparen")
    G[106] = m("accidentals.leftparen").moved(0, 0, 1.5)
    G[107] = m("accidentals.rightparen").moved(0, 0, 1.5)
    G[108] = m("brackettips.up")
    G[109] = m("brackettips.down")
    # The glissando's wave segments for its sixteen directions, k x 11.25
    # degrees (0 down, 90 left, a direction and its opposite sharing one):
    # the wave turned by k x 11.25 - 90 degrees, its anchors with it, as the
    # screen's segments are made from it.
    for k in range(16):
        G[110 + k] = turned(wave, math.radians(k * 11.25 - 90.0))
    return G, 126


def turned(g, angle):
    """g turned by angle about its origin (y down: positive turns clockwise);
    the box becomes the turned ink's."""
    c, s = math.cos(angle), math.sin(angle)
    out = Glyph()
    out.contours = [[[k, x * c - y * s, x * s + y * c] for k, x, y in contour]
                    for contour in g.contours]
    if g.anchors:
        out.anchors = tuple((x * c - y * s, x * s + y * c) for x, y in g.anchors)
    return out


def text_glyph(donor, code, em_top, em_bottom):
    g = donor.glyph(code)
    ink = g.ink()
    if ink:
        l, r = ink[0], ink[2]
    else:
        l, r = 0.0, g.advance
    g.box = (l, em_top, max(r, l + 0.01), em_bottom)
    return g


def build_text(donor, extra=None):
    """Characters 32 to 126 at index code - 32, then extra glyphs by index."""
    units = donor.font["head"].unitsPerEm
    s = TEXT_EM_STEPS / units
    donor.scale = s
    top, bottom = -0.72 * TEXT_EM_STEPS, 0.22 * TEXT_EM_STEPS
    G = {}
    for code in range(32, 127):
        if code == 32:
            g = Glyph()
            adv = donor.glyphs[donor.name_of(32)].width * s
            g.box = (0.0, top, adv, bottom)
            G[0] = g
            continue
        G[code - 32] = text_glyph(donor, code, top, bottom)
    count = 95
    for index, code in (extra or {}).items():
        G[index] = text_glyph(donor, code, top, bottom)
        count = max(count, index + 1)
    return G, count


def build_sig(music):
    m = music.glyph
    G = {1: hollow_rect(0.0, 0.0, 6.0, 6.0, 0.35), 2: m("n"), 3: m("plus"), 10: m("period")}
    for d, n in enumerate(["zero", "one", "two", "three", "four", "five", "six", "seven",
                           "eight", "nine"]):
        G[11 + d] = m(n)
    return G, 21


def build_tempo(music, serif):
    G = {}
    notes = [("noteheads.s0", None), ("noteheads.s1", None), ("noteheads.s2", None),
             ("noteheads.s2", "flags.u3"), ("noteheads.s2", "flags.u4")]
    for i, (head, flag) in enumerate(notes):
        G[16 + i] = metronome_note(music, head, flag).moved(0, 0, TEMPO_SCALE)
    serif.scale = TEXT_EM_STEPS / serif.font["head"].unitsPerEm
    top, bottom = -0.72 * TEXT_EM_STEPS, 0.22 * TEXT_EM_STEPS
    G[12] = text_glyph(serif, ord("("), top, bottom)
    G[13] = text_glyph(serif, ord(")"), top, bottom)
    G[21] = music.glyph("dots.dot").moved(0, 0, TEMPO_SCALE)
    G[22] = text_glyph(serif, ord("="), top, bottom)
    return G, 23


def build_draw(music, brace):
    G = {}
    G[2] = music.glyph("brackettips.up")
    G[3] = music.glyph("brackettips.down")
    # A brace of middle length; the page renderer stretches it to the staves.
    G[4] = brace.glyph("brace300")
    G[5] = music.glyph("ties.lyric.short")
    G[6] = music.glyph("ties.lyric.default")
    G[7] = music.glyph("arrowheads.close.01")
    G[8] = shape(rect(0.0, -1.0, 0.2, 1.0))
    G[9] = shape(poly([(0, 0), (2.0, 0), (2.0, 0.2), (0.2, 0.2), (0.2, 1.5), (0, 1.5)]))
    G[10] = shape(poly([(0, 0), (0.2, 0), (0.2, 1.3), (2.0, 1.3), (2.0, 1.5), (0, 1.5)]))
    return G, 11


# Writing ------------------------------------------------------------------------


def record(g):
    """The glyph moved so that its size rectangle starts at (0, 0)."""
    ink = g.ink()
    box = g.box
    if ink is None and box is None:
        return (1.0, 1.0, 0.0, 0.0, 1.0, 1.0, 0, 0, 0, 0), []
    if box is None:
        box = ink
    if ink is None:
        ink = box
    l = min(ink[0], box[0])
    t = min(ink[1], box[1])
    r = max(ink[2], box[2])
    b = max(ink[3], box[3])
    a1, a2 = g.anchors if g.anchors else ((box[0], box[1]), (box[0], box[1]))
    head = (r - l, b - t, box[0] - l, box[1] - t, box[2] - box[0], box[3] - box[1],
            a1[0] - l, a1[1] - t, a2[0] - l, a2[1] - t)
    contours = [[(k, x - l, y - t) for k, x, y in c] for c in g.contours if len(c) >= 2]
    return head, contours


def write_family(path, glyphs, count):
    out = bytearray(b"QOVF0001\0")
    out += struct.pack("<i", count)
    for i in range(count):
        head, contours = record(glyphs.get(i, empty_glyph()))
        out += struct.pack("<10d", *head)
        out += struct.pack("<i", len(contours))
        for c in contours:
            out += struct.pack("<i", len(c))
            for k, x, y in c:
                out += struct.pack("<Bdd", k, x, y)
    with open(path, "wb") as f:
        f.write(out)


FAMILIES = [("music", "dwk-music-normal.qvf"), ("roman", "dwk-roman.qvf"),
            ("roman.i", "dwk-roman-italic.qvf"), ("sans", "dwk-sans.qvf"),
            ("sig", "dwk-sig.qvf"), ("tempo", "dwk-tempo.qvf"), ("draw", "dwk-draw.qvf")]


def licence_text(copyright_files):
    """The donors' copyright lines and the licence body, from the packages'
    copyright files."""
    lines = ["The glyph outlines of the files in this folder are derived from fonts",
             "licensed under the SIL Open Font License, Version 1.1.", ""]
    body = None
    for path in copyright_files:
        text = open(path, encoding="utf-8").read().split("\n")
        for i, line in enumerate(text):
            if line.startswith("Files: mf/*") or (line.startswith("Files: *") and
                                                   "liberation" in path):
                lines += [l for l in text[i:i + 4] if l.startswith(("Copyright", " ", "Comment"))]
                lines.append("")
            if body is None and line.startswith("License: ") and "OFL" in line and \
                    i + 1 < len(text) and text[i + 1].strip():
                body = [l[1:] if l.startswith(" ") else l for l in text[i + 1:]]
                end = next((k for k, l in enumerate(body) if l.startswith(("License:", "Files:"))),
                           len(body))
                body = [("" if l == "." else l) for l in body[:end]]
    if body:
        lines += body
    return "\n".join(lines).rstrip() + "\n"


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    music_path, brace_path, lib_dir, out_dir = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    music = Donor(music_path, MUSIC_UNITS_PER_STEP, True)
    brace = Donor(brace_path, MUSIC_UNITS_PER_STEP, True)
    serif = Donor(os.path.join(lib_dir, "LiberationSerif-Regular.ttf"), 1, False)
    italic = Donor(os.path.join(lib_dir, "LiberationSerif-Italic.ttf"), 1, False)
    sans = Donor(os.path.join(lib_dir, "LiberationSans-Regular.ttf"), 1, False)
    bold_italic = Donor(os.path.join(lib_dir, "LiberationSerif-BoldItalic.ttf"), 1, False)

    fam = {}
    G, n = build_music(music, brace)
    # The dynamics "i" at the height of the music font's dynamics letters.
    bold_italic.scale = 1.0
    i_glyph = bold_italic.glyph(ord("i"))
    il, it, ir, ib = i_glyph.ink()
    nl, nt, nr, nb = G[51].ink()
    k = (nb - nt) / (ib - it) * 1.35
    G[50] = i_glyph.moved(0, 0, k)
    fam["music"] = (G, n)
    fam["roman"] = build_text(serif)
    fam["roman.i"] = build_text(italic)
    # Chord symbols: triangle, degree ring and slashed ring at 96, 97, 98.
    fam["sans"] = build_text(sans, {96: 0x2206, 97: 0x00B0, 98: 0x00F8})
    fam["sig"] = build_sig(music)
    fam["tempo"] = build_tempo(music, serif)
    fam["draw"] = build_draw(music, brace)

    for key, name in FAMILIES:
        G, n = fam[key]
        write_family(os.path.join(out_dir, name), G, n)
    with open(os.path.join(out_dir, "default.qovfont"), "wb") as f:
        f.write(b"".join(b"%s\t%s\r\n" % (k.encode(), n.encode()) for k, n in FAMILIES))
    with open(os.path.join(out_dir, "OFL.txt"), "w", encoding="utf-8", newline="\r\n") as f:
        f.write(licence_text(["/usr/share/doc/fonts-liberation2/copyright",
                              "/usr/share/doc/lilypond-fonts/copyright"]))


if __name__ == "__main__":
    main()
