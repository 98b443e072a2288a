#!/usr/bin/env python3
"""Prints each finite level's enemy figures as its content sets them (no play):

    python3 scripts/level_figures.py [CONTENT_DIR]

per level, over the enemies its waves bring before the boss (a random wave's kinds weighed
equally): how many come and how many a minute, their mean health (shield included), the shots a
second of an armed one (its guns' rates summed) and the mean speed of their bullets. The level
report (korvex --report) gives what play makes of them: completion, deaths and the enemies alive
on an average frame.
"""
import json
import os
import statistics
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "content")
AGENTS = ("Enemy", "EnemyMine", "EnemyChainMine")


def load(path):
    with open(os.path.join(ROOT, path + ".json")) as f:
        return json.load(f)


def guns(o):
    for c in o.get("components", []):
        s = c.get("Settings")
        if c["type"].startswith("Enemy") and isinstance(s, dict) and "Rate" in s:
            yield s
    for child in o.get("children", []):
        yield from guns(child)


def enemy_figures(path):
    d = load(path)
    health = sum(c.get("Health", 0) + c.get("Shield", 0) for c in d["components"]
                 if c["type"] in AGENTS)
    settings = list(guns(d))
    return health, sum(s["Rate"] for s in settings), [s.get("Speed", 0) for s in settings]


def driver(scene):
    for o in load(scene)["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "FiniteLevelController":
                return c
    return None


def main():
    build = load("build")
    scenes = build["scenes"] if isinstance(build, dict) else build
    print("%-24s %7s %7s %7s %8s %8s" % ("level", "enemies", "per min", "health", "shots/s",
                                           "bullet v"))
    for scene in scenes:
        c = driver(scene) if scene.startswith("scenes/levels/") else None
        if c is None:
            continue
        health, rates, speeds, count = [], [], [], 0.0
        seconds = c.get("WaveStartTime", 0)
        for record in c["Waves"]:
            if record["Wave"].startswith("templates/bosses/"):
                break
            seconds += record["TimeForNextWave"]
            for w in load(record["Wave"])["components"]:
                kinds = w["enemy"] if isinstance(w["enemy"], list) else [w["enemy"]]
                for kind in kinds:
                    n = w["Number"] / len(kinds)
                    h, r, v = enemy_figures(kind)
                    count += n
                    health.append((h, n))
                    if r > 0:
                        rates.append((r, n))
                        speeds += [(s, n / len(v)) for s in v]

        def mean(pairs):
            return sum(x * n for x, n in pairs) / max(1e-9, sum(n for _, n in pairs))
        print("%-24s %7.0f %7.1f %7.1f %8.2f %8.2f" % (
            scene.rsplit("/", 1)[1], count, 60 * count / max(seconds, 1), mean(health),
            mean(rates), mean(speeds)))


if __name__ == "__main__":
    main()
