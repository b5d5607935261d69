#!/usr/bin/python3
"""Draws data/icons/COMMAND.svg for each command of data/SYS/ScreenMenu.txt that has none yet: a 16-pixel tile in its
menu group's hue with the first character of the command's name. Drawn icons are kept; run it after adding commands."""
import colorsys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def hex_colour(hue, lightness):
    return "#%02x%02x%02x" % tuple(round(v * 255) for v in colorsys.hls_to_rgb(hue, lightness, 0.6))


def main():
    groups, commands = [], []
    for line in (ROOT / "data/SYS/ScreenMenu.txt").read_text(encoding="utf-8").splitlines():
        words = line.split()
        if not words or words[0].startswith(";"):
            continue
        if words[0].startswith("["):
            groups.append(line.strip().strip("[]"))
        else:
            commands.append((words[0].lower(), words[1], len(groups) - 1))
    for icon, name, group in commands:
        path = ROOT / "data/icons" / f"{icon}.svg"
        if path.exists():
            continue
        hue = group / len(groups)
        fill, edge = hex_colour(hue, 0.88), hex_colour(hue, 0.38)
        path.write_text(f"""<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <rect x="0.5" y="0.5" width="15" height="15" rx="3" fill="{fill}" stroke="{edge}"/>
  <text x="8" y="12.2" font-size="11" text-anchor="middle" fill="{edge}">{name[0]}</text>
</svg>
""", encoding="utf-8")
        print(path.relative_to(ROOT))


if __name__ == "__main__":
    main()
