#!/usr/bin/env python3
"""Writes the game's pictures, assets/sprites/<path>.png, from the table tools/sprite-table.txt and the game-icons
set (CC BY 3.0, https://game-icons.net), taken from the npm package @iconify-json/game-icons.

    npm pack @iconify-json/game-icons && tar xzf iconify-json-game-icons-*.tgz    # anywhere outside the repo
    tools/make-sprites.py PATH/package/icons.json

Needs rsvg-convert (Debian: librsvg2-bin). A rerun with the same table and package writes the same bytes. PNGs
under assets/sprites/ that the table no longer names are removed, so the table is the one list of pictures.
The game only reads the PNGs; neither building nor playing needs this tool, the package or the rasteriser."""
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "sprite-table.txt")
OUT = os.path.join(HERE, "..", "assets", "sprites")
RIM = "#1B2230"  # the dark rim of outlined icons: the game's background colour
PANEL = "#263042"


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(c, other, t):
    a, b = hex_rgb(c), hex_rgb(other)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def read_table(path):
    names, rows = {}, []
    for n, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("@"):
            key, value = (p.strip() for p in line.split("=", 1))
            names[key] = value
            continue
        parts = [p.strip() for p in line.split("|")]
        if len(parts) == 2 and parts[1].startswith("="):
            # Another path of the same good: a copy of that row's picture, so the good has one look.
            rows.append((parts[0], None, None, None, parts[1][1:].strip(), n))
            continue
        if len(parts) < 4:
            sys.exit("%s:%d: expected path | size | back | icon, or path | = other/path" % (path, n))

        def colour(word):
            value = names.get(word, word)
            if not re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
                sys.exit("%s:%d: %s is not a colour" % (path, n, word))
            return value.upper()

        size = parts[1].split("x")
        w, h = int(size[0]), int(size[-1])
        back = parts[2].split()
        back = (back[0], colour(back[1]) if len(back) > 1 else None)
        icons = []
        for spec in parts[3:]:
            words = spec.split()
            if words[0] == "-":
                continue
            icons.append((words[0], colour(words[1]), "outlined" in words[2:]))
        rows.append((parts[0], w, h, back, icons, n))
    return rows


def icon_body(icons, name):
    seen = set()
    while name in icons.get("aliases", {}) and name not in seen:
        seen.add(name)
        name = icons["aliases"][name]["parent"]
    icon = icons["icons"].get(name)
    if icon is None:
        sys.exit("no icon %s in the package" % name)
    size = icon.get("width", icons.get("width", 512)), icon.get("height", icons.get("height", 512))
    return icon["body"], size


def svg_of(w, h, back, icons_used, icons):
    kind, colour = back
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)]
    m = min(w, h)
    if kind in ("tile", "disc"):
        out.append('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                   '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
                   % (mix(colour, "#FFFFFF", 0.18), mix(colour, "#000000", 0.25)))
        if kind == "tile":
            r = round(m * 0.12)
            out.append('<rect x="0" y="0" width="%d" height="%d" rx="%d" fill="url(#g)"/>' % (w, h, r))
        else:
            out.append('<circle cx="%g" cy="%g" r="%g" fill="url(#g)"/>' % (w / 2, h / 2, m / 2))
        share = 0.78 if kind == "tile" else 0.66
    elif kind == "frame":
        bw = max(3, round(m * 0.03))
        # The panel colour with a hint of the frame's own, so that texts on it read as on any panel.
        out.append('<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="%s" stroke="%s" stroke-width="%d"/>'
                   % (bw / 2, bw / 2, w - bw, h - bw, mix(PANEL, colour, 0.15), colour, bw))
        share = 0.6
    elif kind == "none":
        share = 0.9
    else:
        sys.exit("unknown back %s" % kind)
    for i, (name, ink, outlined) in enumerate(icons_used):
        body, (iw, ih) = icon_body(icons, name)
        side = m * (share if i == 0 else 0.5)
        scale = side / max(iw, ih)
        x = (w - iw * scale) / 2 if i == 0 else w - iw * scale
        y = (h - ih * scale) / 2 if i == 0 else h - ih * scale
        out.append('<g transform="translate(%.3f %.3f) scale(%.5f)">' % (x, y, scale))
        if outlined or i > 0:
            # A dark rim under the icon keeps it readable on any picture it lies on.
            rim = max(3.0, m / 20) / scale  # about 1.5 to 2 pixels of rim outside the icon's edge
            out.append('<g color="%s" stroke="%s" stroke-width="%.2f" stroke-linejoin="round">%s</g>'
                       % (RIM, RIM, rim, body))
        out.append('<g color="%s">%s</g></g>' % (ink, body))
    out.append("</svg>")
    return "".join(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    if os.path.isdir(path):
        path = os.path.join(path, "icons.json")
    icons = json.load(open(path, encoding="utf-8"))
    rows = read_table(TABLE)
    wanted, drawn = set(), {}
    for sprite, w, h, back, used, line in rows:
        if sprite in wanted:
            sys.exit("%s:%d: %s is listed twice" % (TABLE, line, sprite))
        wanted.add(sprite)
        if w is None:
            continue
        svg = svg_of(w, h, back, used, icons)
        drawn[sprite] = subprocess.run(["rsvg-convert", "--format=png", "--width=%d" % w, "--height=%d" % h],
                                       input=svg.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    for sprite, w, _, _, same, line in rows:
        if w is None:
            if same not in drawn:
                sys.exit("%s:%d: %s copies %s, which no row draws" % (TABLE, line, sprite, same))
            drawn[sprite] = drawn[same]
    for sprite, png in drawn.items():
        target = os.path.join(OUT, sprite + ".png")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(png)
    for root, _, files in os.walk(OUT):
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), OUT)
            if f.endswith(".png") and rel[:-4].replace(os.sep, "/") not in wanted:
                os.remove(os.path.join(root, f))
    print("%d pictures in %s" % (len(wanted), os.path.normpath(OUT)))


main()
