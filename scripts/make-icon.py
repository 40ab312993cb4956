#!/usr/bin/env python3
"""Draws the program icon: a 48 x 48 timer face with a cycle arrow, as a 32-bit PNG.

Plain Python (zlib only), so the icon can be redrawn on any machine:
    scripts/make-icon.py scheme/resources/cycle-timer.png
"""
import math
import struct
import sys
import zlib

SIZE = 48
SAMPLES = 4  # supersampling per axis for smooth edges


def inside_ring(x, y, cx, cy, r_outer, r_inner):
    d = math.hypot(x - cx, y - cy)
    return r_inner <= d <= r_outer


def inside_segment(x, y, x0, y0, x1, y1, half_width):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= half_width


def colour_at(x, y):
    """Colour (r, g, b, a) of one sample point, painted back to front."""
    cx, cy = 24.0, 25.0
    d = math.hypot(x - cx, y - cy)
    colour = (0, 0, 0, 0)
    if d <= 21.5:
        colour = (246, 247, 250, 255)  # dial
    if inside_ring(x, y, cx, cy, 21.5, 18.5):
        colour = (38, 92, 160, 255)  # bezel
    # Twelve hour ticks.
    for hour in range(12):
        angle = hour * math.pi / 6
        sx, sy = math.sin(angle), -math.cos(angle)
        length = 3.5 if hour % 3 == 0 else 2.0
        if inside_segment(x, y, cx + sx * 17.5, cy + sy * 17.5, cx + sx * (17.5 - length),
                          cy + sy * (17.5 - length), 0.9):
            colour = (60, 60, 70, 255)
    # The elapsed part of the cycle, a green sector from 12 to 4 o'clock.
    angle = math.atan2(x - cx, -(y - cy)) % (2 * math.pi)
    if 4.0 <= d <= 12.5 and angle <= 2 * math.pi / 3:
        colour = (120, 200, 120, 255)
    # Hands.
    if inside_segment(x, y, cx, cy, cx, cy - 13.5, 1.3):
        colour = (30, 30, 35, 255)
    if inside_segment(x, y, cx, cy, cx + 9.0 * math.sin(2 * math.pi / 3),
                      cy - 9.0 * math.cos(2 * math.pi / 3), 1.6):
        colour = (30, 30, 35, 255)
    if d <= 2.2:
        colour = (200, 60, 50, 255)
    # Crown of the stopwatch.
    if 21.0 <= x <= 27.0 and 0.5 <= y <= 3.5 or 22.8 <= x <= 25.2 and 3.5 <= y <= 6.0:
        colour = (38, 92, 160, 255)
    return colour


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes(round(acc[i] / acc[3]) for i in range(3)) + bytes([round(alpha)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(png(render()))
