#!/usr/bin/env python3
"""Draws the program icon: a timer face with a cycle arrow, on a 48 x 48 design grid.

The design is one list of shapes; the same list is rasterised into 32-bit PNGs of any
size and written as a scalable SVG, so every size shows the same drawing.
Plain Python (zlib only), so the icons can be redrawn on any machine:
    scripts/make-icon.py scheme/resources packaging/windows/cycle-timer.ico
writes cycle-timer.png (48 px, built into the program), cycle-timer.svg and
hicolor/NxN/cycle-timer.png for the other sizes the desktop asks for; and, when a
second name is given, the Windows icon file with the sizes Windows picks from
(16, 24, 32, 48 and 256 px).
"""
import math
import os
import struct
import sys
import zlib

DESIGN = 48  # the design grid, in units; the 48 px icon has one pixel per unit
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
WINDOWS_SIZES = (16, 24, 32, 48, 256)
CX, CY = 24.0, 25.0

DIAL = (246, 247, 250)
BLUE = (38, 92, 160)
TICK = (60, 60, 70)
ELAPSED = (120, 200, 120)
HAND = (30, 30, 35)
HUB = (200, 60, 50)


class Disc:
    def __init__(self, colour, r):
        self.colour, self.r = colour, r

    def covers(self, x, y):
        return math.hypot(x - CX, y - CY) <= self.r

    def svg(self):
        return f'<circle cx="{CX:g}" cy="{CY:g}" r="{self.r:g}" fill="{hex_colour(self.colour)}"/>'


class Ring:
    def __init__(self, colour, r_outer, r_inner):
        self.colour, self.r_outer, self.r_inner = colour, r_outer, r_inner

    def covers(self, x, y):
        return self.r_inner <= math.hypot(x - CX, y - CY) <= self.r_outer

    def svg(self):
        middle = (self.r_outer + self.r_inner) / 2
        width = self.r_outer - self.r_inner
        return (f'<circle cx="{CX:g}" cy="{CY:g}" r="{middle:g}" fill="none" '
                f'stroke="{hex_colour(self.colour)}" stroke-width="{width:g}"/>')


class Stroke:
    """A straight stroke with round ends: every point within half_width of the segment."""

    def __init__(self, colour, x0, y0, x1, y1, half_width):
        self.colour = colour
        self.x0, self.y0, self.x1, self.y1, self.half_width = x0, y0, x1, y1, half_width

    def covers(self, x, y):
        dx, dy = self.x1 - self.x0, self.y1 - self.y0
        t = max(0.0, min(1.0, ((x - self.x0) * dx + (y - self.y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (self.x0 + t * dx), y - (self.y0 + t * dy)) <= self.half_width

    def svg(self):
        return (f'<line x1="{self.x0:.4f}" y1="{self.y0:.4f}" x2="{self.x1:.4f}" y2="{self.y1:.4f}" '
                f'stroke="{hex_colour(self.colour)}" stroke-width="{2 * self.half_width:g}" '
                f'stroke-linecap="round"/>')


class Sector:
    """Part of an annulus, clockwise from 12 o'clock through `sweep` radians."""

    def __init__(self, colour, r_inner, r_outer, sweep):
        self.colour, self.r_inner, self.r_outer, self.sweep = colour, r_inner, r_outer, sweep

    def covers(self, x, y):
        d = math.hypot(x - CX, y - CY)
        angle = math.atan2(x - CX, -(y - CY)) % (2 * math.pi)
        return self.r_inner <= d <= self.r_outer and angle <= self.sweep

    def svg(self):
        def at(r, angle):
            return f"{CX + r * math.sin(angle):.4f} {CY - r * math.cos(angle):.4f}"

        large = 1 if self.sweep > math.pi else 0
        return (f'<path d="M {at(self.r_outer, 0)} '
                f'A {self.r_outer:g} {self.r_outer:g} 0 {large} 1 {at(self.r_outer, self.sweep)} '
                f'L {at(self.r_inner, self.sweep)} '
                f'A {self.r_inner:g} {self.r_inner:g} 0 {large} 0 {at(self.r_inner, 0)} Z" '
                f'fill="{hex_colour(self.colour)}"/>')


class Box:
    def __init__(self, colour, left, top, right, bottom):
        self.colour, self.left, self.top, self.right, self.bottom = colour, left, top, right, bottom

    def covers(self, x, y):
        return self.left <= x <= self.right and self.top <= y <= self.bottom

    def svg(self):
        return (f'<rect x="{self.left:g}" y="{self.top:g}" width="{self.right - self.left:g}" '
                f'height="{self.bottom - self.top:g}" fill="{hex_colour(self.colour)}"/>')


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def design():
    """The shapes, back to front."""
    shapes = [Disc(DIAL, 21.5), Ring(BLUE, 21.5, 18.5)]
    for hour in range(12):  # hour ticks, longer at 12, 3, 6 and 9
        angle = hour * math.pi / 6
        sx, sy = math.sin(angle), -math.cos(angle)
        length = 3.5 if hour % 3 == 0 else 2.0
        shapes.append(Stroke(TICK, CX + sx * 17.5, CY + sy * 17.5, CX + sx * (17.5 - length),
                             CY + sy * (17.5 - length), 0.9))
    shapes.append(Sector(ELAPSED, 4.0, 12.5, 2 * math.pi / 3))  # the elapsed part of the cycle
    shapes.append(Stroke(HAND, CX, CY, CX, CY - 13.5, 1.3))
    shapes.append(Stroke(HAND, CX, CY, CX + 9.0 * math.sin(2 * math.pi / 3),
                         CY - 9.0 * math.cos(2 * math.pi / 3), 1.6))
    shapes.append(Disc(HUB, 2.2))
    shapes.append(Box(BLUE, 21.0, 0.5, 27.0, 3.5))  # the stopwatch's crown
    shapes.append(Box(BLUE, 22.8, 3.5, 25.2, 6.0))
    return shapes


def colour_at(front_to_back, x, y):
    """Colour (r, g, b, a) of one sample point in design units."""
    for shape in front_to_back:
        if shape.covers(x, y):
            return shape.colour + (255,)
    return (0, 0, 0, 0)


def render(size):
    front_to_back = list(reversed(design()))
    scale = DESIGN / size
    samples = max(4, math.ceil(4 * DESIGN / size))  # per axis; smooth edges on small icons too
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    r, g, b, a = colour_at(front_to_back, (px + (sx + 0.5) / samples) * scale,
                                           (py + (sy + 0.5) / samples) * scale)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] / (samples * samples)
            if alpha > 0:
                row += bytes(round(acc[i] / acc[3]) for i in range(3)) + bytes([round(alpha)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(b"\0" + row for row in rows), 9)) +  # filter: none
            chunk(b"IEND", b""))


def icon_bitmap(size, rows):
    """One image of a Windows icon file as a device-independent bitmap: the header (its
    height counts the colour image and the mask), 32-bit BGRA rows bottom-up, then the
    1-bit mask (set where the pixel is fully transparent), each mask row padded to
    32 bits. Windows draws the alpha channel; the mask serves old code paths."""
    mask_stride = (size + 31) // 32 * 4
    colour = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        for px in range(size):
            r, g, b, a = row[4 * px:4 * px + 4]
            colour += bytes((b, g, r, a))
        bits = bytearray(mask_stride)
        for px in range(size):
            if row[4 * px + 3] == 0:
                bits[px // 8] |= 0x80 >> (px % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colour) + len(mask),
                         0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def ico(images):
    """A Windows icon file from (size, rows) pairs. The 256 px image is stored as PNG,
    as Windows Vista and later read it (a bitmap of that size would take 256 KiB);
    the smaller ones as bitmaps, which every version reads."""
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for size, rows in images:
        blob = png(size, rows) if size >= 256 else icon_bitmap(size, rows)
        entries.append(struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob),
                                   offset))
        blobs.append(blob)
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) + b"".join(blobs)


def svg():
    body = "\n".join("  " + shape.svg() for shape in design())
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{DESIGN}" height="{DESIGN}" '
            f'viewBox="0 0 {DESIGN} {DESIGN}">\n{body}\n</svg>\n')


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    folder = sys.argv[1]
    rendered = {size: render(size) for size in sorted(set(SIZES) | set(WINDOWS_SIZES))}
    write(os.path.join(folder, "cycle-timer.svg"), svg().encode())
    for size in SIZES:
        name = (os.path.join(folder, "cycle-timer.png") if size == DESIGN else
                os.path.join(folder, "hicolor", f"{size}x{size}", "cycle-timer.png"))
        write(name, png(size, rendered[size]))
    if len(sys.argv) > 2:
        write(sys.argv[2], ico([(size, rendered[size]) for size in WINDOWS_SIZES]))
