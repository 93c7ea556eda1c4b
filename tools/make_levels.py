#!/usr/bin/env python3
"""Writes assets/levels/level_01.json ... level_15.json from the track designs below.

Each design lays the road out like a turtle: straights and arcs of a given radius, with a
height profile over distance. From that the script places control points along the road and
everything else by distance along the route and offset from its centre, as the level files
give them. `racer --validate-levels` (or the level tests) then checks what the race relies on.

    tools/make_levels.py [assets/levels]
"""

import json
import math
import os
import sys

POINT_SPACING = 15.0  # metres between route control points
START_STRAIGHT = 80.0
FINISH_STRAIGHT = 110.0


# --- the route ------------------------------------------------------------------------------

class Turtle:
    """A plan view of the road: heading 0 is +z, positive headings turn right (toward +x)."""

    def __init__(self):
        self.x, self.z, self.heading = 0.0, 0.0, 0.0
        self.samples = [(0.0, 0.0, 0.0)]  # (distance, x, z) every metre
        self.segments = []  # (kind, from, to, turn degrees, radius)

    @property
    def length(self):
        return self.samples[-1][0]

    def straight(self, length):
        start = self.length
        steps = max(1, int(round(length)))
        for i in range(1, steps + 1):
            d = length * i / steps
            self.samples.append((start + d, self.x + math.sin(math.radians(self.heading)) * d,
                                 self.z + math.cos(math.radians(self.heading)) * d))
        self.x, self.z = self.samples[-1][1], self.samples[-1][2]
        self.segments.append(("S", start, self.length, 0.0, 0.0))

    def arc(self, degrees, radius):
        """Positive degrees turn right."""
        start = self.length
        length = abs(math.radians(degrees)) * radius
        steps = max(1, int(round(length)))
        side = 1.0 if degrees > 0 else -1.0
        h0 = math.radians(self.heading)
        # Centre of the turn, to the right (or left) of the heading.
        cx = self.x + side * radius * math.cos(h0)
        cz = self.z - side * radius * math.sin(h0)
        for i in range(1, steps + 1):
            h = h0 + math.radians(degrees) * i / steps
            self.samples.append((start + length * i / steps, cx - side * radius * math.cos(h),
                                 cz + side * radius * math.sin(h)))
        self.heading += degrees
        self.x, self.z = self.samples[-1][1], self.samples[-1][2]
        self.segments.append(("R" if degrees > 0 else "L", start, self.length, degrees, radius))

    def at(self, distance):
        """Plan position at a distance, between the metre samples."""
        i = min(max(int(distance), 0), len(self.samples) - 2)
        (s0, x0, z0), (s1, x1, z1) = self.samples[i], self.samples[i + 1]
        t = min(max((distance - s0) / (s1 - s0), 0.0), 1.0)
        return x0 + (x1 - x0) * t, z0 + (z1 - z0) * t


def build(plan, straights=1.0):
    """plan: "S80 R90/60 L45/120 ..." — straights and turns (degrees/radius). `straights` scales
    every straight but the first and the last (the grid's and the finish's), to set a level's
    length without changing its bends."""
    turtle = Turtle()
    words = plan.split()
    for i, word in enumerate(words):
        if word[0] == "S":
            scale = straights if 0 < i < len(words) - 1 else 1.0
            turtle.straight(round(float(word[1:]) * scale))
        else:
            degrees, radius = word[1:].split("/")
            turtle.arc(float(degrees) * (1 if word[0] == "R" else -1), float(radius))
    return turtle


def height_at(profile, distance):
    """Cosine-eased between (distance, height) keys, so grades change smoothly."""
    if not profile:
        return 0.0
    if distance <= profile[0][0]:
        return profile[0][1]
    for (s0, y0), (s1, y1) in zip(profile, profile[1:]):
        if distance <= s1:
            t = (distance - s0) / (s1 - s0)
            return y0 + (y1 - y0) * (1 - math.cos(math.pi * t)) / 2
    return profile[-1][1]


def control_points(turtle, profile):
    count = max(2, int(math.ceil(turtle.length / POINT_SPACING)) + 1)
    points = []
    for i in range(count):
        s = turtle.length * i / (count - 1)
        x, z = turtle.at(s)
        points.append((round(x, 2), round(float(height_at(profile, s)), 2), round(z, 2)))
    return points


def spline_length(points):
    """Arc length of the uniform Catmull-Rom through the points, as the game measures it."""
    ext = [tuple(2 * a - b for a, b in zip(points[0], points[1]))] + list(points) + \
          [tuple(2 * a - b for a, b in zip(points[-1], points[-2]))]
    total, previous = 0.0, points[0]
    for seg in range(len(points) - 1):
        p0, p1, p2, p3 = ext[seg:seg + 4]
        steps = max(8, int(math.ceil(math.dist(p1, p2) / 0.5)))
        for k in range(1, steps + 1):
            t = k / steps
            point = tuple(0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t +
                                 (3 * b - a - 3 * c + d) * t * t * t) for a, b, c, d in zip(p0, p1, p2, p3))
            total += math.dist(previous, point)
            previous = point
    return total


# --- what stands on it ----------------------------------------------------------------------

def r1(value):
    return round(value, 1)


def grid(bots, player_row=None):
    """The player at the back, bots in rows of up to three ahead of it. With `player_row` (0 = the
    row nearest the back) the player swaps with the bot in the middle of that row: a harder level
    starts its player among the bots rather than behind them all."""
    rows = (bots + 2) // 3
    starts = []
    for row in range(rows):
        in_row = bots - 3 * (rows - 1) if row == 0 else 3
        offsets = {1: [0.0], 2: [-3.0, 3.0], 3: [-4.0, 0.0, 4.0]}[in_row]
        starts += [{"at": 23.0 + 8.0 * row, "offset": o} for o in offsets]
    player = {"at": 15.0, "offset": 0.0}
    if player_row is not None:
        in_row = [i for i, start in enumerate(starts) if start["at"] == 23.0 + 8.0 * player_row]
        swap = in_row[len(in_row) // 2]
        player, starts[swap] = starts[swap], player
    return player, starts


def trap_body(kind, level, index, half):
    """Each trap leaves the centre line open for part of its cycle: bots follow that line and a
    trap that always covered it would put them back behind it for ever."""
    side = 1 if index % 2 == 0 else -1
    turned = 0.0 if side > 0 else 180.0
    if kind == "barrier":
        # A boom hinged at one edge, closing across the road and lifting clear of the centre.
        return {"kind": kind, "offset": r1(-side * (half - 0.3)), "yaw": turned, "height": 1.0,
                "size": [r1(half * 1.7), 0.6, 0.6], "secondsTillNextExecute": 1.5 if level < 9 else 1.0}
    if kind == "hammer":
        return {"kind": kind, "offset": 0.0, "height": 6.5, "size": [3.5, 3.0, 3.5],
                "secondsTillNextExecute": 3.0, "length": 5.0}
    if kind == "sliding":
        # Each linear slide is taken over halfway, so the block swings between its place near
        # one edge and about half its length toward the other.
        return {"kind": kind, "offset": r1(side * (half - 1.5)), "yaw": turned, "height": 1.0,
                "size": [2.5, 2.0, 2.0], "secondsTillNextExecute": 5.0, "type": "linear", "length": r1(half * 1.3)}
    if index % 2 == 0:
        # A windmill facing the cars: its blade reaches the road only when upright.
        return {"kind": kind, "offset": 0.0, "height": r1(half * 0.65 + 0.3), "size": [r1(half * 1.3), 0.8, 0.8],
                "rotateTime": 4.0 if level < 12 else 3.0, "type": "linear", "rotationVector": "z",
                "rotatingAngle": 1}
    # A sweeper turning flat beside the centre line, for a car pulled off it.
    radius = (half - 1.4) / 2
    return {"kind": kind, "offset": r1(side * (1.3 + radius)), "height": 0.6, "size": [r1(2 * radius - 0.1), 1.0, 1.0],
            "rotateTime": 4.0 if level < 12 else 3.0, "type": "linear", "rotationVector": "y", "rotatingAngle": 1}


def trap_reach(trap):
    """As the validator measures it: from the hinge for a barrier, else from the centre."""
    if trap["kind"] == "barrier":
        return math.hypot(trap["size"][0], trap["size"][2])
    body = 0.5 * math.hypot(trap["size"][0], trap["size"][2])
    return body + (trap.get("length", 0.0) if trap["kind"] == "sliding" else 0.0)


def free_straights(turtle, first, last, minimum, walled):
    """(from, to) of straights far enough from the start and finish, and walled on both sides:
    a trap knocking a car about where the road has no wall throws it off."""
    stretches = []
    for index, (kind, s0, s1, _, _) in enumerate(turtle.segments):
        a, b = max(s0, first), min(s1, last)
        if kind == "S" and b - a >= minimum and walled(index):
            stretches.append((a, b))
    return stretches


def make_level(number, design):
    turtle = build(design["plan"], design.get("straights", 1.0))
    # The height keys are laid out for the plan's own lengths and follow its straights' scale.
    stretch = turtle.length / build(design["plan"]).length
    profile = [(round(at * stretch), height) for at, height in design.get("heights", [])]
    points = control_points(turtle, profile)
    length = spline_length(points)
    width = 14.0 if number <= 5 else 13.0 if number <= 10 else 12.0  # narrower as levels get harder
    half = width / 2
    wall_thickness = 0.6

    player, bots = grid(design["bots"], design.get("player_row"))
    front = max(b["at"] for b in bots)
    finish_at = round(length - FINISH_STRAIGHT + 40.0, 1)

    # Traps: spread over the free straights, at most two per straight, from 400 m on: nearer the
    # start the field is still bunched, and cars one trap sends back together land on each other.
    kinds = trap_kinds(number) if number > 1 else []
    candidates = []
    open_segments = {index for index, _ in design.get("open", [])}
    pair_from = design.get("trap_pairs_from", 170.0)
    for a, b in free_straights(turtle, 400.0, finish_at - 120.0, 50.0, lambda index: index not in open_segments):
        if b - a >= pair_from:
            candidates += [a + (b - a) * 0.3, a + (b - a) * 0.7]
        else:
            candidates.append((a + b) / 2)
    kinds = kinds[:len(candidates)]
    chosen = []
    if kinds:
        step = len(candidates) / len(kinds)
        chosen = [candidates[int(i * step)] for i in range(len(kinds))]
    traps = []
    for i, (kind, at) in enumerate(zip(kinds, chosen)):
        trap = trap_body(kind, number, i, half)
        trap = {"kind": trap.pop("kind"), "at": r1(at), **trap}
        traps.append(trap)
    trap_spans = [(t["at"] - trap_reach(t) - 6.0, t["at"] + trap_reach(t) + 6.0) for t in traps]

    def clear_of_traps(s):
        return all(not (a <= s <= b) for a, b in trap_spans)

    # Checkpoints about every 180 m, the last just before the line.
    checkpoints = []
    s = front + 60.0
    while s < finish_at - 60.0:
        checkpoints.append(r1(s))
        s += 180.0
    checkpoints.append(r1(finish_at - 8.0))

    # Respawn volumes shortly before every trap, and about every 90 m between.
    before_traps = [a - 12.0 for a, _ in trap_spans]
    respawns = list(before_traps)
    s = front + 10.0
    while s < finish_at - 20.0:
        if clear_of_traps(s) and all(abs(s - b) > 30.0 for b in before_traps):
            respawns.append(s)
        s += 90.0
    respawns = sorted(r1(s) for s in respawns)

    level = {
        "level": number,
        "moneyForLevel": 100 + 25 * (number - 1),
        "hasCoins": design.get("coins", False),
        "hasHearts": design.get("hearts", False),
        "route": points,
        "road": {"width": width, "thickness": 1.0, "wallHeight": 1.2, "wallThickness": wall_thickness},
        "checkpoints": checkpoints,
        "respawns": respawns,
        "finish": {
            "at": finish_at,
            "depth": 4.0,
            "slots": [{"at": r1(finish_at + 14.0 + 8.0 * row), "offset": o}
                      for row in range(3) for o in (-4.0, 0.0, 4.0)],
            "moveTo": {"at": r1(finish_at + 50.0), "offset": -(half + 4.0), "height": 7.0, "yaw": -160.0},
            "lookAt": {"at": r1(finish_at + 22.0), "height": 1.0},
        },
        "playerStart": player,
        "botStarts": bots,
        # Beside and a little ahead of the player's car, short of the first bots, looking back at it.
        "shopPoint": {"at": player["at"] + 6.0, "offset": 3.5, "height": 1.5, "yaw": -150.0},
    }

    open_edges = []
    for index, side in design.get("open", []):
        _, s0, s1, _, _ = turtle.segments[index]
        open_edges.append({"from": r1(s0), "to": r1(s1), "side": side})
    if open_edges:
        level["road"]["openEdges"] = open_edges
    if traps:
        level["traps"] = traps

    used = list(trap_spans)  # stretches already taken, so coins and boxes keep clear of traps
    if design.get("coins"):
        rows, patterns = [], [(0.0, 0.0), (-3.0, 3.0), (3.0, 3.0), (3.0, -3.0), (-3.0, -3.0), (0.0, 0.0)]
        s = 150.0
        while s < finish_at - 150.0 and len(rows) < 14:
            span = (s - 5.0, s + 45.0)
            if all(span[1] < a or span[0] > b for a, b in used):
                offset, to_offset = patterns[len(rows) % len(patterns)]
                rows.append({"from": r1(s), "count": 10, "spacing": 4.0, "offset": offset, "toOffset": to_offset})
                used.append(span)
            s += length / 16.0
        level["coinRows"] = rows

    if design.get("hearts"):
        # Off the centre line, which the bots follow: a box they face puts them back behind it.
        boxes, offsets = [], [3.0, -3.0, 4.0, -4.0, 2.6, -2.6]
        s = 260.0
        while s < finish_at - 150.0 and len(boxes) < 8:
            if all(not (a - 10.0 <= s <= b + 10.0) for a, b in used):
                boxes.append({"at": r1(s), "offset": offsets[len(boxes) % len(offsets)], "height": 0.75,
                              "size": [1.5, 1.5, 1.5]})
                used.append((s - 10.0, s + 10.0))
            s += length / 9.0
        level["badstuff"] = boxes
        fails = []
        for edge in open_edges[:2]:
            mid = (edge["from"] + edge["to"]) / 2
            side = -1.0 if edge["side"] == "left" else 1.0
            fails.append({"at": r1(mid), "offset": r1(side * (half + 7.0)), "height": -5.0,
                          "size": [8.0, 4.0, r1(min(30.0, edge["to"] - edge["from"]))]})
        level["instantFail"] = fails

    vents = []
    for i, s in enumerate([0.2, 0.45, 0.7, 0.9][:design.get("vents", 2)]):
        side = 1 if i % 2 == 0 else -1
        vents.append({"at": r1(length * s), "offset": side * (half + 4.0), "height": 4.0, "speed": 240.0})
    level["vents"] = vents

    arrows = []
    for kind, s0, s1, degrees, radius in turtle.segments:
        if kind != "S" and abs(degrees) >= 75 and radius <= 80:
            outside = -1.0 if degrees > 0 else 1.0
            count = 6
            arrows.append({"from": r1(s0 + 2.0), "count": count, "spacing": r1(min(6.0, (s1 - s0) / count)),
                           "offset": r1(outside * (half + wall_thickness / 2)), "height": 2.0,
                           "pointing": "right" if degrees > 0 else "left",
                           "normal": [1.0, 1.0, 1.0, 1.0], "hilighted": [1.0, 0.55, 0.0, 1.0]})
    if arrows:
        level["arrowRows"] = arrows
    return level


# --- the fifteen designs --------------------------------------------------------------------
# "open" lists (segment index, side) stretches without walls; "heights" are (distance, metres);
# "straights" scales the inner straights; "player_row" starts the player among the bots (grid);
# "trap_pairs_from" is the shortest straight that takes two traps (170 m unless given).

def trap_kinds(number):
    """More traps on each level, the kinds introduced one by one."""
    first = {2: ["barrier", "barrier"], 3: ["barrier", "sliding", "barrier"],
             4: ["barrier", "sliding", "hammer", "barrier"],
             5: ["sliding", "hammer", "barrier", "sliding", "hammer"],
             6: ["barrier", "hammer", "sliding", "barrier", "hammer", "sliding"]}
    if number in first:
        return first[number]
    cycle = ["rotating", "hammer", "barrier", "sliding"]
    return [cycle[i % 4] for i in range(min(number - 1, 13))]


DESIGNS = {
    1: {"plan": "S80 R25/300 S250 L40/250 S300 R60/220 S250 L50/260 S350 R80/250 S250 R60/250 S250 L45/240 S110",
        "bots": 3, "coins": True, "vents": 2},
    2: {"plan": "S80 L30/250 S220 R70/150 S220 L70/150 S200 R180/110 S250 L120/130 S250 R60/160 S220 L40/200 "
                "S250 S110",
        "bots": 3, "vents": 2},
    3: {"plan": "S80 R45/180 S200 L90/100 S180 R150/80 S200 L60/140 S250 L60/110 S150 R140/90 S220 R50/160 "
                "S200 L40/200 S250 S110",
        "bots": 4, "coins": True, "vents": 3, "player_row": 1},
    4: {"plan": "S80 L60/150 S200 R180/45 S250 L90/90 S200 R70/120 S150 L120/80 S220 R90/100 S250 L50/150 "
                "S200 R40/200 S200 L60/120 S110",
        "bots": 4, "coins": True, "vents": 3, "player_row": 1},
    5: {"plan": "S80 R40/200 S220 L90/80 S200 R180/40 S230 L70/120 S200 R100/90 S180 L180/45 S250 R60/140 "
                "S220 L45/180 S200 R30/250 S110",
        "bots": 5, "vents": 3, "player_row": 1, "heights": [(300, 0), (600, 12), (1300, 12), (1700, 0)]},
    6: {"plan": "S80 L45/200 S200 R120/70 S220 L90/90 S300 R180/40 S220 L60/150 S250 R90/80 S200 L150/60 "
                "S220 R45/200 S260 L30/250 S110",
        "bots": 5, "coins": True, "hearts": True, "open": [(6, "both")], "vents": 3,
        "heights": [(200, 0), (500, 10), (1400, 10), (1800, -5), (2600, 0)]},
    7: {"plan": "S80 R60/150 S200 L180/35 S220 R90/70 S200 L60/120 S250 R180/35 S250 L120/60 S200 R70/100 "
                "S220 L90/70 S250 R40/200 S110",
        "bots": 5, "coins": True, "vents": 4,
        "heights": [(250, 0), (600, -12), (1200, -12), (1600, 6), (2400, 6), (2900, 0)]},
    8: {"plan": "S80 L50/180 S220 R100/80 S200 L180/40 S250 R60/150 S300 L90/80 S200 R150/50 S220 L70/110 "
                "S250 R45/180 S200 L30/250 S110",
        "bots": 5, "hearts": True, "open": [(8, "both")], "vents": 4,
        "heights": [(700, 0), (1050, 18), (1550, 18), (1950, 0)]},
    9: {"plan": "S80 R90/70 S180 L180/35 S200 R120/60 S220 L90/80 S200 R180/35 S250 L60/140 S220 R100/70 "
                "S200 L150/50 S230 R60/150 S200 L40/200 S110",
        "bots": 5, "coins": True, "open": [(12, "left"), (16, "right")], "vents": 4,
        "heights": [(400, 0), (800, 15), (1300, 15), (1700, -10), (2300, -10), (2800, 0)]},
    10: {"plan": "S80 R30/200 S150 L60/150 S200 S260 R270/55 S200 L90/80 S200 R120/60 S250 L180/35 S220 "
                 "R90/80 S250 L60/150 S200 R45/180 S110",
         "bots": 6, "vents": 4,
         "heights": [(950, 0), (1180, 12), (1330, 12), (1600, 0)]},
    11: {"plan": "S80 L90/70 S200 R180/35 S220 L120/60 S250 R90/80 S200 L180/35 S250 R60/140 S300 L90/70 S200 "
                 "R150/45 S250 L60/120 S220 R90/70 S250 L45/180 S200 R30/250 S110",
         "straights": 0.6, "bots": 6, "hearts": True, "open": [(12, "both"), (16, "left")], "vents": 4,
         "heights": [(300, 0), (700, 15), (1400, 15), (1900, 25), (2500, 25), (3000, 5), (3500, 0)]},
    12: {"plan": "S80 R60/120 S250 L180/40 S200 R90/60 S250 L90/60 S220 R180/35 S300 L70/100 S200 R120/50 "
                 "S250 L150/40 S220 R60/120 S250 L90/80 S200 R40/200 S110",
         "straights": 0.8, "bots": 6, "coins": True, "open": [(10, "both"), (16, "right")], "vents": 4,
         "heights": [(250, 0), (600, -15), (1300, -15), (1800, 10), (2600, 10), (3200, 0)]},
    13: {"plan": "S80 L45/150 S200 R90/70 S250 L180/40 S220 S280 L270/50 S220 R90/70 S200 L120/50 S250 "
                 "R180/35 S250 L60/120 S220 R90/60 S250 L40/200 S110",
         "straights": 0.55, "bots": 6, "hearts": True, "open": [(4, "both"), (16, "right")], "vents": 4,
         "heights": [(1390, 0), (1590, 12), (1760, 12), (2000, 0), (2600, -12), (3200, -12), (3600, 0)]},
    14: {"plan": "S80 L60/100 S250 R180/35 S220 L90/60 S300 R120/50 S200 L180/35 S250 R60/100 S300 L90/60 "
                 "S220 R150/40 S250 L45/150 S220 R90/60 S250 L120/50 S200 R30/250 S110",
         "straights": 0.62, "bots": 6, "coins": True, "open": [(6, "both"), (12, "left"), (18, "both")], "vents": 4,
         "heights": [(300, 0), (700, 20), (1200, 20), (1700, -10), (2300, -10), (2800, 15), (3400, 15),
                     (3900, 0)]},
    15: {"plan": "S80 R60/100 S250 L180/35 S200 R90/60 S220 S250 L120/50 S220 R180/35 S250 "
                 "L90/60 S300 R150/40 S220 L60/120 S250 R90/60 S200 L180/40 S250 R45/150 S110",
         "straights": 0.4, "trap_pairs_from": 100.0, "bots": 6, "hearts": True,
         "open": [(4, "both"), (19, "right")], "vents": 4,
         "heights": [(1365, 0), (1545, 9), (1700, 9), (1950, 0), (2500, 14), (3100, 14), (3600, 0)]},
}


def write(path, level):
    with open(path, "w") as out:
        out.write("{\n")
        items = list(level.items())
        for i, (key, value) in enumerate(items):
            out.write(f'  "{key}": ')
            if key == "route":
                out.write("[\n" + ",\n".join(f"    [{x}, {y}, {z}]" for x, y, z in value) + "\n  ]")
            elif isinstance(value, list) and value and isinstance(value[0], dict):
                out.write("[\n" + ",\n".join("    " + json.dumps(v) for v in value) + "\n  ]")
            else:
                out.write(json.dumps(value))
            out.write(",\n" if i + 1 < len(items) else "\n")
        out.write("}\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "levels")
    folder = os.path.normpath(folder)
    os.makedirs(folder, exist_ok=True)
    for number, design in sorted(DESIGNS.items()):
        level = make_level(number, design)
        path = os.path.join(folder, f"level_{number:02d}.json")
        write(path, level)
        print(f"{path}: {spline_length(level['route']):.0f} m")


if __name__ == "__main__":
    main()
