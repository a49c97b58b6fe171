#!/usr/bin/env python3
"""Draws the demo organisation's small pictures into documents/, the rally
route's pictures into records-rally.xml and the bundles' artwork that no
other bundle carries.

    tools/devserver/demo/make-pictures.py

The pictures of the News folder's rows (one a kind of notice, and the
welcome's), Sam Support's user picture, the Ostra companies' logos, the
harbour site's photo, the Ovu products, the rally club's popup images and
its route's pictures are plain shapes, drawn here so that the demo needs no
picture from elsewhere. Running it again writes the same bytes.
"""

import math
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, width, height, colour, shift=(0, 0)):
        self.width, self.height = width, height
        self.dx, self.dy = shift
        self.pixels = [list(colour) for _ in range(width * height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = list(colour)

    def fill(self, inside, colour, box=None):
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        for y in range(max(0, int(top)), min(self.height, int(math.ceil(bottom)))):
            for x in range(max(0, int(left)), min(self.width, int(math.ceil(right)))):
                if inside(x + 0.5, y + 0.5):
                    self.dot(x, y, colour)

    def rect(self, x, y, w, h, colour):
        x, y = x + self.dx, y + self.dy
        self.fill(lambda px, py: True, colour, (x, y, x + w, y + h))

    def circle(self, cx, cy, r, colour):
        cx, cy = cx + self.dx, cy + self.dy
        self.fill(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= r * r, colour, (cx - r, cy - r, cx + r, cy + r))

    def ring(self, cx, cy, r, width, colour):
        cx, cy = cx + self.dx, cy + self.dy
        inner = (r - width) ** 2
        self.fill(lambda px, py: inner <= (px - cx) ** 2 + (py - cy) ** 2 <= r * r, colour,
                  (cx - r, cy - r, cx + r, cy + r))

    def triangle(self, a, b, c, colour):
        a, b, c = ((x + self.dx, y + self.dy) for x, y in (a, b, c))
        def side(p, q, x, y):
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

        def inside(x, y):
            d = (side(a, b, x, y), side(b, c, x, y), side(c, a, x, y))
            return all(v >= 0 for v in d) or all(v <= 0 for v in d)

        xs, ys = (a[0], b[0], c[0]), (a[1], b[1], c[1])
        self.fill(inside, colour, (min(xs), min(ys), max(xs), max(ys)))

    def line(self, x0, y0, x1, y1, width, colour):
        x0, y0, x1, y1 = x0 + self.dx, y0 + self.dy, x1 + self.dx, y1 + self.dy
        def inside(x, y):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / float(dx * dx + dy * dy)))
            return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (width / 2.0) ** 2

        pad = width
        self.fill(inside, colour, (min(x0, x1) - pad, min(y0, y1) - pad, max(x0, x1) + pad, max(y0, y1) + pad))

    def png(self):
        # A clear background makes a picture with an alpha channel: what is
        # drawn on it is opaque.
        alpha = len(self.pixels[0]) == 4 if self.pixels else False
        pixels = [p + [255] if alpha and len(p) == 3 else p for p in self.pixels]
        rows = b"".join(b"\0" + bytes(v for p in pixels[y * self.width:(y + 1) * self.width] for v in p)
                        for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6 if alpha else 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(
            b"IEND", b"")


WHITE, DARK = (255, 255, 255), (45, 52, 60)
# A news row's square, 64 by 64 points at 2x; each picture is drawn on a
# field of 174 by 120 around its middle.
def list_canvas(colour):
    return Canvas(128, 128, colour, shift=(-23, 4))


def opening_hours():
    # A shop front with its hours on the door: rectangles only, as the news
    # list shows this picture wider than the square it is drawn in.
    c = list_canvas((31, 95, 140))
    c.rect(36, 10, 102, 106, (226, 232, 238))
    c.rect(36, 10, 102, 18, (200, 60, 50))
    c.rect(48, 38, 34, 78, (120, 84, 60))
    c.rect(54, 48, 22, 30, WHITE)
    for i in range(4):
        c.rect(57, 52 + i * 6, 16, 3, DARK)
    c.rect(90, 38, 38, 40, (170, 206, 230))
    c.rect(76, 80, 4, 6, (250, 200, 40))
    return c


def canteen():
    c = list_canvas((76, 140, 74))
    c.circle(87, 60, 42, WHITE)
    c.ring(87, 60, 30, 3, (210, 214, 218))
    c.circle(78, 56, 10, (226, 120, 60))
    c.circle(96, 66, 9, (120, 180, 90))
    for x in (28, 34, 40):
        c.rect(x, 20, 3, 26, (235, 235, 235))
    c.rect(31, 40, 6, 60, (235, 235, 235))
    c.rect(138, 20, 8, 80, (235, 235, 235))
    return c


def parking():
    c = list_canvas((214, 222, 230))
    c.rect(52, 14, 70, 92, (22, 86, 170))
    c.rect(70, 28, 12, 64, WHITE)
    c.rect(70, 28, 26, 11, WHITE)
    c.rect(70, 54, 26, 11, WHITE)
    c.circle(96, 46.5, 18.5, WHITE)
    c.circle(94, 46.5, 7.5, (22, 86, 170))
    c.rect(82, 39, 12, 15, (22, 86, 170))
    return c


def safety():
    c = list_canvas((70, 76, 84))
    c.triangle((87, 12), (140, 106), (34, 106), (250, 200, 40))
    c.triangle((87, 26), (127, 98), (47, 98), (255, 214, 64))
    c.rect(82, 44, 10, 32, DARK)
    c.circle(87, 87, 6, DARK)
    return c


def outing():
    c = list_canvas((120, 180, 230))
    c.circle(132, 34, 18, (255, 210, 70))
    c.circle(40, 150, 80, (86, 160, 80))
    c.circle(140, 160, 78, (64, 136, 64))
    c.rect(56, 60, 6, 24, (110, 76, 50))
    c.circle(59, 54, 16, (46, 120, 56))
    return c


def training():
    c = list_canvas((176, 132, 92))
    c.rect(28, 14, 118, 84, (236, 238, 240))
    c.rect(28, 14, 118, 5, (90, 96, 104))
    for i, width in enumerate((90, 70, 96, 56)):
        c.rect(40, 32 + i * 15, width, 5, (60, 110, 170))
    c.rect(36, 98, 6, 16, (90, 96, 104))
    c.rect(132, 98, 6, 16, (90, 96, 104))
    return c


def visitor():
    c = list_canvas((150, 128, 190))
    c.circle(87, 122, 46, (240, 236, 246))
    c.circle(87, 48, 24, (240, 236, 246))
    c.rect(96, 86, 26, 16, (250, 200, 40))
    c.rect(100, 90, 18, 3, DARK)
    return c


def person():
    c = Canvas(200, 200, (38, 150, 150))
    c.circle(100, 214, 84, (236, 244, 244))
    c.circle(100, 82, 42, (236, 244, 244))
    return c


def harbour_site():
    c = Canvas(200, 200, (150, 200, 236))
    c.rect(0, 150, 200, 50, (40, 100, 160))
    for y in (162, 178, 192):
        c.rect(20 + y % 30, y, 60, 3, (120, 170, 214))
    c.rect(36, 56, 100, 94, (196, 120, 84))
    c.triangle((30, 58), (142, 58), (86, 22), (140, 70, 54))
    for row in range(3):
        for col in range(3):
            c.rect(50 + col * 28, 70 + row * 24, 16, 14, (250, 236, 180))
    c.rect(150, 96, 10, 54, (90, 96, 104))
    c.rect(142, 90, 40, 8, (90, 96, 104))
    return c


def welcome():
    # The organisation's door, open, under a flag.
    c = list_canvas((38, 110, 160))
    c.rect(40, 40, 94, 76, (236, 240, 244))
    c.triangle((32, 42), (142, 42), (87, 12), (200, 60, 50))
    c.rect(70, 66, 34, 50, (120, 84, 60))
    c.rect(74, 70, 26, 46, (250, 226, 150))
    c.rect(48, 54, 16, 16, (170, 206, 230))
    c.rect(110, 54, 16, 16, (170, 206, 230))
    c.rect(124, -2, 3, 20, DARK)
    c.rect(127, -2, 16, 10, (250, 200, 40))
    return c


# The Ovu products, in the 68 by 150 point slot of their rows at 2x.
def product_canvas():
    return Canvas(136, 300, (236, 232, 224))


def oak_frame():
    c = product_canvas()
    oak = (150, 104, 60)
    c.rect(18, 40, 100, 220, oak)
    c.rect(30, 52, 76, 196, (190, 222, 240))
    c.rect(64, 52, 8, 196, oak)
    c.rect(30, 146, 76, 8, oak)
    c.rect(12, 256, 112, 10, (120, 80, 44))
    return c


def pine_door():
    c = product_canvas()
    pine = (226, 190, 130)
    c.rect(22, 24, 92, 256, (180, 140, 90))
    c.rect(28, 30, 80, 250, pine)
    for top in (44, 164):
        c.rect(40, top, 56, 96, (212, 172, 110))
        c.rect(46, top + 6, 44, 84, pine)
    c.circle(96, 156, 5, (90, 96, 104))
    return c


GREEN = (46, 125, 50)


# The rally club's popups: a 72-point picture at 2x on the white popup.
def congratulations():
    c = Canvas(144, 144, WHITE)
    c.circle(72, 72, 70, GREEN)
    c.triangle((72, 30), (86, 66), (58, 66), WHITE)
    c.triangle((30, 62), (114, 62), (72, 92), WHITE)
    c.triangle((72, 80), (102, 114), (86, 62), WHITE)
    c.triangle((72, 80), (42, 114), (58, 62), WHITE)
    return c


def agreed():
    c = Canvas(144, 144, WHITE)
    c.circle(72, 72, 70, GREEN)
    c.line(40, 74, 62, 98, 14, WHITE)
    c.line(62, 98, 106, 48, 14, WHITE)
    return c


# The rally's route pictures fill the 345 by 220 point band of the run
# and quiz screens, at 2x.
def route_canvas():
    c = Canvas(690, 440, (170, 212, 240))
    c.rect(0, 250, 690, 190, (120, 176, 96))
    return c


def church_by_the_river():
    c = route_canvas()
    c.triangle((0, 440), (260, 300), (420, 440), (64, 126, 190))
    c.triangle((260, 300), (690, 330), (420, 440), (64, 126, 190))
    c.line(690, 290, 330, 250, 26, (214, 206, 190))
    c.line(330, 250, 120, 440, 34, (214, 206, 190))
    c.rect(420, 150, 170, 120, (226, 220, 206))
    c.triangle((408, 152), (602, 152), (505, 96), (150, 70, 54))
    c.rect(540, 70, 52, 200, (206, 198, 182))
    c.triangle((532, 72), (600, 72), (566, -10), (150, 70, 54))
    c.rect(480, 200, 40, 70, (120, 84, 60))
    for x in (440, 548):
        c.rect(x, 180, 24, 34, (170, 206, 230))
    c.circle(140, 90, 44, (250, 214, 90))
    return c


def castle():
    c = route_canvas()
    stone, dark = (176, 170, 160), (140, 134, 124)
    c.rect(190, 150, 310, 140, stone)
    for x in range(190, 500, 40):
        c.rect(x, 130, 22, 22, stone)
    for x in (150, 460):
        c.rect(x, 90, 80, 200, dark)
        for step in range(4):
            c.rect(x + step * 22, 70, 14, 22, dark)
    c.circle(345, 240, 45, (90, 70, 50))
    c.rect(300, 230, 90, 60, (90, 70, 50))
    for x in (250, 420):
        c.rect(x, 190, 22, 36, (60, 60, 70))
    c.rect(188, 26, 6, 66, DARK)
    c.rect(194, 26, 44, 26, (200, 60, 50))
    c.rect(0, 290, 690, 40, (64, 126, 190))
    return c


# The Ostra companies' logos, in the 50-point square of a vacancy's row at
# 2x: a white sign on the company's colour.
def logo(colour, sign):
    c = Canvas(100, 100, WHITE)
    c.circle(50, 50, 48, colour)
    sign(c)
    return c


def crate(c):
    c.rect(28, 34, 44, 36, WHITE)
    c.rect(28, 48, 44, 4, (40, 90, 140))


def cup(c):
    c.rect(30, 36, 32, 34, WHITE)
    c.ring(64, 52, 10, 5, WHITE)


def hotel(c):
    c.rect(32, 26, 36, 48, WHITE)
    for y in (34, 46, 58):
        c.rect(38, y, 8, 6, (150, 60, 90))
        c.rect(54, y, 8, 6, (150, 60, 90))


def tree(c):
    c.circle(50, 42, 20, WHITE)
    c.rect(46, 58, 8, 18, WHITE)


def loaf(c):
    c.circle(50, 52, 22, WHITE)
    c.rect(28, 52, 44, 18, WHITE)


def parcel(c):
    c.triangle((24, 40), (76, 40), (50, 24), WHITE)
    c.rect(28, 40, 44, 32, WHITE)


def window(c):
    c.rect(28, 28, 44, 44, WHITE)
    c.rect(48, 28, 4, 44, (90, 110, 170))
    c.rect(28, 48, 44, 4, (90, 110, 170))


def pan(c):
    c.circle(44, 54, 18, WHITE)
    c.line(60, 46, 80, 34, 7, WHITE)


OSTRA_LOGOS = {
    "00000000-0000-0083-0003-000000000011": lambda: logo((40, 90, 140), crate),
    "00000000-0000-0083-0003-000000000012": lambda: logo((120, 80, 50), cup),
    "00000000-0000-0083-0003-000000000013": lambda: logo((150, 60, 90), hotel),
    "00000000-0000-0083-0003-000000000014": lambda: logo((60, 140, 70), tree),
    "00000000-0000-0083-0003-000000000015": lambda: logo((210, 150, 60), loaf),
    "00000000-0000-0083-0003-000000000016": lambda: logo((200, 70, 40), parcel),
    "00000000-0000-0083-0003-000000000017": lambda: logo((90, 110, 170), window),
    "00000000-0000-0083-0003-000000000018": lambda: logo((50, 130, 130), pan),
}


CLEAR, INK = (0, 0, 0, 0), (0, 0, 0)


# The home tiles of the inspection, project and product editions: black
# shapes on a clear 24-point square at 2x, which the tiles tint.
def icon():
    return Canvas(48, 48, CLEAR)


def outline(c, x, y, w, h, width, colour=INK):
    c.rect(x, y, w, width, colour)
    c.rect(x, y + h - width, w, width, colour)
    c.rect(x, y, width, h, colour)
    c.rect(x + w - width, y, width, h, colour)


def clipboard(c, lines=3):
    outline(c, 9, 8, 30, 35, 4)
    c.rect(17, 4, 14, 8, INK)
    for i in range(lines):
        c.rect(15, 18 + i * 7, 18, 3, INK)


def content_paste():
    c = icon()
    clipboard(c)
    return c


def pending_actions():
    c = icon()
    clipboard(c, 2)
    c.circle(34, 34, 13, CLEAR)
    c.ring(34, 34, 11, 3.5, INK)
    c.rect(32.5, 27, 3, 8, INK)
    c.rect(32.5, 33, 7, 3, INK)
    return c


def history():
    c = icon()
    c.ring(26, 24, 17, 4, INK)
    c.circle(9, 30, 6, CLEAR)
    c.triangle((2, 23), (16, 23), (9, 32), INK)
    c.rect(24, 13, 4, 13, INK)
    c.line(26, 25, 33, 31, 4, INK)
    return c


def corporate_fare():
    c = icon()
    c.rect(6, 8, 20, 34, INK)
    c.rect(26, 18, 16, 24, INK)
    for row in range(4):
        for col in range(2):
            c.rect(10 + col * 8, 12 + row * 7, 4, 4, CLEAR)
    for row in range(3):
        c.rect(32, 22 + row * 6, 4, 3, CLEAR)
    c.rect(13, 36, 6, 6, CLEAR)
    return c


def tray(c):
    outline(c, 6, 24, 36, 18, 4)
    c.rect(16, 24, 16, 7, CLEAR)
    c.rect(14, 27, 20, 3, INK)


# A tray with an arrow going out of it (up) or into it.
def tray_arrow(up):
    c = icon()
    tray(c)
    c.rect(22, 10 if up else 4, 4, 14, INK)
    tip, base = (3, 12) if up else (24, 15)
    c.triangle((15, base), (33, base), (24, tip), INK)
    return c


def drafts():
    c = icon()
    outline(c, 8, 5, 26, 38, 4)
    for i in range(3):
        c.rect(14, 13 + i * 7, 14, 3, INK)
    c.line(24, 42, 42, 22, 6, CLEAR)
    c.line(26, 40, 41, 24, 4, INK)
    c.triangle((22, 45), (24, 38), (28, 42), INK)
    return c


# The favourite button of a document not kept yet: the outline of the star
# that "tabbar-vacature" fills, on a clear 25-point square at 2x.
def star_outline():
    c = Canvas(50, 50, CLEAR)
    points = [(25 + (21 if i % 2 == 0 else 8.5) * math.sin(i * math.pi / 5),
               27 - (21 if i % 2 == 0 else 8.5) * math.cos(i * math.pi / 5)) for i in range(10)]
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        c.line(x0, y0, x1, y1, 3, INK)
    return c


# Nebri's name for the Highlights bar: white letters on the bar's colour,
# 93.5 by 22 points at 2x, each letter a path of strokes.
NEBRI_LETTERS = {
    "n": [[(0, 40), (0, 16)], [(0, 21), (5, 16), (11, 16), (16, 21), (16, 40)]],
    "e": [[(0, 28), (16, 28), (16, 21), (11, 16), (5, 16), (0, 21), (0, 35), (5, 40), (15, 40)]],
    "b": [[(0, 4), (0, 40), (11, 40), (16, 35), (16, 21), (11, 16), (0, 16)]],
    "r": [[(0, 40), (0, 16)], [(0, 23), (7, 16), (14, 16)]],
    "i": [[(0, 16), (0, 40)], [(0, 6), (0, 8)]],
}


def logo_nebri():
    c = Canvas(187, 44, CLEAR)
    x = 40
    for letter in "nebri":
        for path in NEBRI_LETTERS[letter]:
            for (x0, y0), (x1, y1) in zip(path, path[1:]):
                c.line(x + x0, y0, x + x1, y1, 5, WHITE)
        x += max(px for path in NEBRI_LETTERS[letter] for px, _ in path) + 10
    return c


# The file of each picture, by the id the demo serves it under.
PICTURES = {
    "00000000-0000-0000-0073-000000000001": opening_hours,
    "00000000-0000-0000-0073-000000000002": canteen,
    "00000000-0000-0000-0073-000000000003": parking,
    "00000000-0000-0000-0073-000000000004": safety,
    "00000000-0000-0000-0073-000000000005": outing,
    "00000000-0000-0000-0073-000000000006": training,
    "00000000-0000-0000-0073-000000000007": visitor,
    "00000000-0000-0000-0073-000000000008": welcome,
    "00000000-0000-0000-0073-000000000010": harbour_site,
    # The Ovu products' pictures, named by their records' RegionProductImage.
    "00000000-0000-0000-0086-000000000901": oak_frame,
    "00000000-0000-0000-0086-000000000902": pine_door,
    # Sam Support's user picture: the Documents service answers it by his id.
    "00000000-0000-0000-0011-000000000002": person,
}


# The rally bundle's images, by their file names.
RALLY_IMAGES = {
    "congratulations-groen@2x.png": congratulations,
    "akkoord_pop_up-groen@2x.png": agreed,
}


# The home tiles' icons of the Welmar, Merivo, Gorlo and Prasko bundles, in
# the shared artwork that every bundle finds through its SharedImages link.
TILE_IMAGES = {
    "baseline_content_paste_black_24pt@2x.png": content_paste,
    "baseline_pending_actions_black_24pt@2x.png": pending_actions,
    "baseline_history_black_24pt@2x.png": history,
    "baseline_corporate_fare_black_24pt@2x.png": corporate_fare,
    "IconMenuInbox@2x.png": lambda: tray_arrow(False),
    "IconMenuOutbox@2x.png": lambda: tray_arrow(True),
    "IconMenuDrafts@2x.png": drafts,
}


# The route's pictures travel inside the rally records as hexadecimal
# text: each code's values are filled in the order they stand in the file.
RECORD_PICTURES = ("records-rally.xml", {
    "RouteNodeImage": [church_by_the_river],
    "RouteQuestionImage": [castle],
})


def fill_record_pictures():
    name, pictures = RECORD_PICTURES
    path = os.path.join(HERE, name)
    with open(path, encoding="utf-8") as source:
        text = source.read()
    for code, draws in pictures.items():
        pattern = re.compile(r'(>%s</Attribute>\s*<Attribute Name="DocumentPropertyValue">)[0-9a-f]*(<)' % code)
        hexes = iter(draw().png().hex() for draw in draws)
        text = pattern.sub(lambda m: m.group(1) + next(hexes) + m.group(2), text)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    folders = [("documents", PICTURES), ("documents", OSTRA_LOGOS), (os.path.join("bundle-rally", "Images"), RALLY_IMAGES),
               (os.path.join("bundle-nebri", "Images"), {"Logo_Nebri@2x.png": logo_nebri}),
               (os.path.join("bundle", "Images"), {"IconStarOutline@2x.png": star_outline})]
    folders += [(os.path.join("bundle", "Images"), TILE_IMAGES)]
    for folder, pictures in folders:
        for name, draw in pictures.items():
            with open(os.path.join(HERE, folder, name), "wb") as out:
                out.write(draw().png())
    fill_record_pictures()


if __name__ == "__main__":
    main()
