# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the game's field from a screenshot: flowers, the bee, and what a visit must cost.

Independent of the game's code: flowers are found by matching the species pictures of
the game folder pixel for pixel, the bee by its body pixels, and costs and log lines are
worked out from the game's published rules.
"""

import decimal
import math
import os
import struct

from desktop import LIME, check, read_bmp

FIELD_SIZE = 500
FLOWER_PICTURE = 30
FLOWER_CENTRE = 10   # the bee flies to a flower's corner plus this, and costs are measured there
FLOWER_MIN_APART = 26

# Species number: name, reward and picture file.
SPECIES = {
    1: ("Azalea", 1, "f1.bmp"),
    2: ("Poppy", 3, "f2.bmp"),
    3: ("Daisy", 8, "f3.bmp"),
    4: ("Orchid", 5, "f4.bmp"),
    5: ("Rose", 7, "f5.bmp"),
    6: ("Camel", 10, "f6.bmp"),
}

# The bee at rest (wing frame 0), rows dy = -2..13, columns dx = -1..14 from its anchor:
# K black, M maroon, Y yellow, W white wing, '.' untouched.
BEE_FRAME0 = [
    ".....K....K.....",
    "......K..K......",
    ".......KK.......",
    ".....KKKKKK.....",
    "......KMMK......",
    ".......KK.......",
    "...W..KKKK..W...",
    "..WWWKMMMMKWWW..",
    "..WWWKMMMMKWWW..",
    "..WWWKKMMKKWWW..",
    "..WW.KYYYYK.WW..",
    "..WW.KKKKKK.WW..",
    "..WW.KKKKKK.WW..",
    "..W..KMMMMK..W..",
    "......KYYK......",
    ".......KK.......",
]
BEE_COLOURS = {"K": (0, 0, 0), "M": (128, 0, 0), "Y": (255, 255, 0), "W": (255, 255, 255)}


def _bee_pixels(letters):
    return [(column - 1, row - 2, BEE_COLOURS[c])
            for row, text in enumerate(BEE_FRAME0) for column, c in enumerate(text) if c in letters]


# The body is the same in both wing frames: it finds the bee in flight too.
BEE_BODY = _bee_pixels("KMY")
BEE_AT_REST = _bee_pixels("KMYW")
check(len(BEE_BODY) == 70 and len(BEE_AT_REST) == 104, "bee table miscopied")
# The left antenna tip is the body's first pixel in reading order.
BEE_FIRST = (4, -2)


class Flower:
    def __init__(self, species, x, y):
        self.species = species
        self.x = x
        self.y = y

    @property
    def name(self):
        return SPECIES[self.species][0]

    @property
    def reward(self):
        return SPECIES[self.species][1]

    @property
    def centre(self):
        return (self.x + FLOWER_CENTRE, self.y + FLOWER_CENTRE)

    @property
    def click_point(self):
        # The middle of the picture: no other flower's box reaches it, since any two
        # flowers lie at least 26 pixels apart along one axis.
        return (self.x + FLOWER_PICTURE // 2, self.y + FLOWER_PICTURE // 2)

    def __repr__(self):
        return "%s at (%d, %d)" % (self.name, self.x, self.y)


def load_species_pictures(game_dir):
    pictures = {}
    for number, (_, _, file_name) in SPECIES.items():
        picture = read_bmp(os.path.join(game_dir, file_name))
        check((picture.width, picture.height) == (FLOWER_PICTURE, FLOWER_PICTURE),
              "%s is %dx%d, not 30x30" % (file_name, picture.width, picture.height))
        pictures[number] = picture
    return pictures


def _first_non_lime(picture):
    lime = bytes(LIME)
    for y in range(picture.height):
        for x in range(picture.width):
            if picture.row(x, y, 1) != lime:
                return x, y
    raise AssertionError("an empty flower picture")


def find_flowers(field, pictures):
    """Every flower whose whole 30x30 picture shows unspoilt on the field."""
    templates = []
    for number, picture in pictures.items():
        fx, fy = _first_non_lime(picture)
        rows = [picture.row(0, y, FLOWER_PICTURE) for y in range(FLOWER_PICTURE)]
        templates.append((number, fx, fy, picture.row(fx, fy, 1), rows))
    found = {}
    limit = FIELD_SIZE - FLOWER_PICTURE
    for number, fx, fy, first, rows in templates:
        for x, y in _occurrences(field, first):
            left, top = x - fx, y - fy
            if not (0 <= left <= limit and 0 <= top <= limit) or (left, top) in found:
                continue
            if all(field.row(left, top + r, FLOWER_PICTURE) == rows[r] for r in range(FLOWER_PICTURE)):
                found[(left, top)] = Flower(number, left, top)
    return sorted(found.values(), key=lambda f: (f.y, f.x))


def _occurrences(image, colour):
    """(x, y) of every pixel of the given colour."""
    data = image.data
    i = data.find(colour)
    while i >= 0:
        if i % 3 == 0:
            yield (i // 3) % image.width, (i // 3) // image.width
            i = data.find(colour, i + 3)
        else:
            i = data.find(colour, i + 1)


def find_bees(field, pixels=BEE_BODY):
    """Anchors at which the field shows the bee's pixels (its body by default)."""
    anchors = []
    for x, y in _occurrences(field, bytes(BEE_COLOURS["K"])):
        ax, ay = x - BEE_FIRST[0], y - BEE_FIRST[1]
        if all(0 <= ax + dx < field.width and 0 <= ay + dy < field.height
               and field.pixel(ax + dx, ay + dy) == colour for dx, dy, colour in pixels):
            anchors.append((ax, ay))
    return anchors


def bee_distance(a, b):
    """Euclidean distance rounded to a whole number, halves to even (a half never arises)."""
    return round(math.hypot(a[0] - b[0], a[1] - b[1]))


def visit_cost(a, b):
    return (4 * bee_distance(a, b) + 2) // 5


def flight_steps(a, b):
    return max(abs(a[0] - b[0]), abs(a[1] - b[1])) + 1


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def ratio_text(value):
    """Three decimals, halves up, of a single-precision ratio below 1000."""
    exact = decimal.Decimal(single(value))
    return str(exact.quantize(decimal.Decimal("0.001"), rounding=decimal.ROUND_HALF_UP))


HEADER = "Visit #\tFlower\tReward\tCost\tRatio"
RULE = "-" * 52
CLOSING = "End of run.  Click Reset to run again."


def visit_line(number, flower, reward, cost):
    return "\t".join([str(number), flower.name, str(reward), str(cost), ratio_text(reward / cost)])


def summary_lines(total_reward, total_cost):
    return ["Total Reward:\t%d" % total_reward, "Total Cost  :\t%d" % total_cost,
            "Total Reward/Cost:\t" + ratio_text(single(total_reward) / single(total_cost))]


def clipboard_text(lines):
    return "".join(line + "\r\n" for line in lines).encode()


def point_on_line(point, start, end):
    """Whether an anchor lies on the straight flight line from start to end, to within a pixel."""
    (x, y), (x0, y0), (x1, y1) = point, start, end
    length = math.hypot(x1 - x0, y1 - y0)
    if length == 0:
        return point == start
    off = abs((x1 - x0) * (y0 - y) - (x0 - x) * (y1 - y0)) / length
    inside = min(x0, x1) <= x <= max(x0, x1) and min(y0, y1) <= y <= max(y0, y1)
    return off <= 1.0 and inside
