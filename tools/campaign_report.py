#!/usr/bin/python3
"""Draws a campaign's results.json (as `racer --campaign` writes it) into one picture.

    tools/campaign_report.py RESULTS.json OUT.png

Three panels over the races of the campaign (its race count, 1 = the first race of a fresh save):
the player's place, the winner's and the player's race times in real seconds with the 40-120 s
band the levels aim for, and the garage money when each garage opened. Lines are medians over
the seeds, bands the 10th to 90th percentiles; lost attempts are left out, as in report.md.
"""

import json
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

TIME_SCALE = 1.5
WINNER_LOW, WINNER_HIGH = 40.0, 120.0


def counted_races(races):
    for race in races:
        if race.get("lost"):
            continue
        count = (race.get("before") or {}).get("lvlCount")
        if isinstance(count, int) and count > 0:
            yield count, race


def finish_time(car):
    """Game seconds to the line: "time", or "finishTime" as the sweep's files have it."""
    for key in ("time", "finishTime"):
        if isinstance(car.get(key), (int, float)):
            return car[key]
    return None


def winner_time(race):
    for car in race.get("cars", []):
        if car.get("finished") and finish_time(car) is not None:
            return finish_time(car) / TIME_SCALE
    return None


def player_of(race):
    """The race's "player" object, or the player's own row among the cars, placed by its order."""
    if isinstance(race.get("player"), dict):
        return race["player"]
    for place, car in enumerate(race.get("cars", []), start=1):
        if car.get("player") is True:
            return {"place": place, "finished": car.get("finished", False), "time": finish_time(car)}
    return {}


def band(ax, by_count, colour, label):
    counts = sorted(k for k, v in by_count.items() if v)
    if not counts:
        return
    values = [np.array(by_count[k], dtype=float) for k in counts]
    ax.plot(counts, [np.median(v) for v in values], color=colour, marker="o", label=label)
    ax.fill_between(counts, [np.percentile(v, 10) for v in values], [np.percentile(v, 90) for v in values],
                    color=colour, alpha=0.2)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            races = json.load(f)
    except (OSError, ValueError) as e:
        print(f"{argv[1]}: {e}", file=sys.stderr)
        return 1
    if not isinstance(races, list):
        print(f"{argv[1]}: expected a JSON array of races", file=sys.stderr)
        return 1

    places, cars, winners, players = defaultdict(list), defaultdict(list), defaultdict(list), defaultdict(list)
    money_by_seed = defaultdict(dict)
    for count, race in counted_races(races):
        player = player_of(race)
        if isinstance(player.get("place"), int):
            places[count].append(player["place"])
            cars[count].append(len(race.get("cars", [])))
        if (w := winner_time(race)) is not None:
            winners[count].append(w)
        if player.get("finished") and isinstance(player.get("time"), (int, float)):
            players[count].append(player["time"] / TIME_SCALE)
        money = (race.get("after") or {}).get("money")
        if isinstance(money, (int, float)):
            money_by_seed[race.get("seed", 0)][count] = money

    fig, (ax_place, ax_time, ax_money) = plt.subplots(3, 1, figsize=(10, 12), sharex=True)
    seeds = len({race.get("seed", 0) for race in races if isinstance(race, dict)})
    fig.suptitle(f"Campaign: {seeds} seeds, {max(places, default=0)} races")

    band(ax_place, places, "tab:blue", "player's place (median, 10-90%)")
    for count, values in places.items():
        ax_place.scatter([count] * len(values), values, color="tab:blue", alpha=0.08, s=40)
    most_cars = max((c for v in cars.values() for c in v), default=4)
    ax_place.set_ylim(most_cars + 0.5, 0.5)
    # Fields differ in size from level to level: the top half ends at half of each race's field.
    halves = sorted(cars)
    ax_place.step(halves, [np.median(cars[k]) / 2 + 0.5 for k in halves], where="mid", color="grey", linestyle=":",
                  label="top half above")
    ax_place.set_ylabel("place")
    ax_place.legend(loc="lower right")

    ax_time.axhspan(WINNER_LOW, WINNER_HIGH, color="tab:green", alpha=0.08, label="winner's goal, 40-120 s")
    band(ax_time, winners, "tab:green", "winner (median, 10-90%)")
    band(ax_time, players, "tab:red", "player (median, 10-90%)")
    ax_time.set_ylabel("race time, real s")
    ax_time.legend(loc="upper left")

    for series in money_by_seed.values():
        counts = sorted(series)
        ax_money.plot(counts, [series[k] for k in counts], color="tab:orange", alpha=0.15)
    band(ax_money, {k: [s[k] for s in money_by_seed.values() if k in s] for k in places}, "tab:orange",
         "money when the garage opens (median, 10-90%)")
    ax_money.set_ylabel("garage money")
    ax_money.set_xlabel("race of the campaign (levels 1-15 in order, then at random)")
    ax_money.legend(loc="upper left")

    counts = sorted(places)
    ax_money.set_xticks(counts)
    ax_money.set_xticklabels([str(k) for k in counts])
    fig.tight_layout()
    fig.savefig(argv[2], dpi=80)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
