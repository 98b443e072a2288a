#!/usr/bin/env python3
"""Writes the late campaign's enemy and wave templates in both views from one description.

Each enemy and wave below is written once, drawn for the vertical view (enemies enter from the
top and face down); its horizontal form is the same thing turned a quarter to the right: enemies
enter from the right and face left, points (x, y) become (y, -x). The JSON files it writes under
content/templates/enemies/late/ and content/templates/waves/late/ are what the game reads
(each in one tier per level, see TIERS):
change this file and run it again (python3 scripts/late_content.py) rather than the JSON.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ENEMIES = "templates/enemies/late"
WAVES = "templates/waves/late"

TURN_DIRECTION = {"Down": "Left", "Up": "Right", "Left": "Up", "Right": "Down",
                  "DownLeft": "UpLeft", "DownRight": "DownLeft", "UpLeft": "UpRight",
                  "UpRight": "DownRight", "None": "None"}
TURN_SIDE = {"Top": "Right", "Bottom": "Left", "Left": "Top", "Right": "Bottom"}
TURN_SNAP = {"Up": "Right", "Down": "Left", "Left": "Up", "Right": "Down", "None": "None",
             "UpperLeft": "UpperRight", "UpperRight": "DownRight", "DownLeft": "UpperLeft",
             "DownRight": "DownLeft"}

HIT_FLASH = [
    {"Event": "TakeHealthDamage", "color": [1, 0.32, 0.2, 0.55], "FlashTime": 0.12},
    {"Event": "TakeShieldDamage", "color": [0.45, 0.7, 1, 0.65], "FlashTime": 0.12},
]


def turn_point(p, h):
    return [p[1], -p[0]] if h else list(p)


def turn_rotation(r, h):
    return r - 90 if h else r


# ---- weapons ----------------------------------------------------------------------------------

def shot_effects(sound="shot_enemy", volume=0.55):
    return [
        {"type": "ShotSFX", "shotEvent": "Fire",
         "ShotSound": {"Clip": "audio/sfx/" + sound, "Volume": volume}, "CoolDown": 0.12},
        {"type": "ShotFX", "shotEvent": "Land", "FX": "templates/fx/enemy_impact_spark",
         "FXLifetime": 0.13},
    ]


def path_gun(name, at=(0, -0.5), turn=180, bullet="late_shot", mods=(), **settings):
    """One bullet per shot along the gun's facing (turn 180 = straight down)."""
    s = {"Size": 0.3, "Lifetime": 3, "ColliderSize": 1}
    s.update(settings)
    return {"name": name, "at": at, "turn": turn, "components": [
        {"type": "ParticleSystem", "main": {"maxParticles": 200}},
        {"type": "ParticleSystemRenderer", "material": "sprites/bullets/" + bullet},
        {"type": "EnemyPathWeapon", "Settings": s}] + list(mods) + shot_effects()}


def radial_gun(name, at=(0, 0), turn=180, bullet="late_orb", mods=(), **settings):
    """A fan or ring per shot; ArcShiftAngle is counted from the gun's facing."""
    s = {"Size": 0.35, "ColliderSize": 1, "ArcRadius": 0.6, "Distance": 16}
    s.update(settings)
    return {"name": name, "at": at, "turn": turn, "components": [
        {"type": "ParticleSystem", "main": {"maxParticles": 400}},
        {"type": "ParticleSystemRenderer", "material": "sprites/bullets/" + bullet},
        {"type": "EnemyRadialWeapon", "Settings": s}] + list(mods) +
        shot_effects("shot_spread", 0.5)}


def fan(count, arc, rate, speed, damage, **more):
    """Settings of a fan of `count` bullets over `arc` degrees centred on the gun's facing."""
    return dict(BulletNum=count, ArcLength=arc, ArcShiftAngle=90 - arc / 2.0, Rate=rate,
                Speed=speed, Damage=damage, **more)


def missile_launcher(name, at=(0, -0.4), **settings):
    s = {"Damage": 14, "Rate": 0.4, "Speed": 4, "TurnSpeed": 80, "LifeTime": 5, "Health": 1,
         "DestroyOnTargetLost": True}
    s.update(settings)
    return {"name": name, "at": at, "turn": 0, "missile": True, "components": [
        {"type": "EnemyMissileWeapon", "Settings": s}] + shot_effects("shot_missile", 0.6)}


def bend(width):
    """A shot that swerves one way, then the other: its sideways speed over its life."""
    return {"Curve": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1},
                      {"time": 0.7, "value": -1}, {"time": 1, "value": 0}], "CurveRange": width}


def spin(speed, pivot="Weapon"):
    return {"type": "WeaponMod_Rotation", "Pivot": pivot, "RotationSpeed": speed}


def mirror(copies, pivot="WeaponParent"):
    return {"type": "WeaponMod_Duplicator", "DuplicateNum": copies, "Pivot": pivot,
            "Rotation": "Radial"}


def bursts(on, off, rate):
    return {"type": "WeaponMod_RateControl", "Loop": True,
            "Steps": [{"Time": on, "Rate": rate}, {"Time": off, "Rate": 0}]}


# ---- enemies ----------------------------------------------------------------------------------

def drops(*pairs):
    return [{"DropChance": c, "DropObject": "templates/pickups/" + p} for p, c in pairs]


def enemy(name, sprite, size, health, shield, points, mover, guns=(), collider=0.5,
          contact=25, drop=(), start_delay=1.0, big=False, extra=(), agent=None, flash_body=True,
          heavy=None, steady_drops=False):
    return dict(name=name, sprite=sprite, size=size, health=health, shield=shield,
                points=points, mover=mover, guns=list(guns), collider=collider, contact=contact,
                drop=list(drop), start_delay=start_delay, big=big, extra=list(extra),
                heavy=big if heavy is None else heavy, steady_drops=steady_drops,
                agent=agent)


def build_mover(m, h):
    m = json.loads(json.dumps(m))
    t = m["type"]
    if t in ("DirectionalMover",):
        m["MoverDirection"] = TURN_DIRECTION[m["MoverDirection"]] if h else m["MoverDirection"]
    elif t == "AIMover":
        if h:  # fractions of the field: vertical bottom/top become left/right, left/right
            # (counted from the left) become top/bottom counted from the bottom
            bottom, top = m.pop("OffsetBottom", 0), m.pop("OffsetTop", 1)
            left, right = m.pop("OffsetLeft", 0), m.pop("OffsetRight", 1)
            m.update({"OffsetLeft": bottom, "OffsetRight": top, "OffsetBottom": 1 - right,
                      "OffsetTop": 1 - left})
    elif t == "PatrolMover":
        if h:
            m["FirstPointSnap"] = TURN_SNAP[m.get("FirstPointSnap", "None")]
            for p in m["Points"]:
                p["Position"] = turn_point(p["Position"], True)
    return m


def scaled(value, factor):
    return round(value * factor, 2)


def build_gun(g, h, tier, rate):
    out = {"name": g["name"], "position": turn_point(g["at"], h),
           "components": json.loads(json.dumps(g["components"]))}
    if g["turn"]:
        out["rotation"] = turn_rotation(g["turn"], h)
    for c in out["components"]:
        if c["type"] == "EnemyMissileWeapon":
            c["Settings"]["MissileObject"] = "templates/missiles/enemy_missile" + ("_h" if h else "")
        if "Settings" in c:
            c["Settings"]["Rate"] = scaled(c["Settings"]["Rate"], rate)
            c["Settings"]["Speed"] = scaled(c["Settings"]["Speed"], tier["speed"])
            c["Settings"]["Damage"] = scaled(c["Settings"]["Damage"], tier["damage"])
        for step in c.get("Steps", []):
            step["Rate"] = scaled(step["Rate"], rate)
    return out


def build_enemy(e, h, tier):
    components = []
    agent = e["agent"] or {"type": "Enemy"}
    agent = dict(agent)
    # heavies and fodder toughen at their own pace from tier to tier (see TIERS)
    health, rate = (tier["heavy"] if e["heavy"] else tier["fodder"])
    agent.update({"Health": scaled(e["health"], health),
                  "Shield": scaled(e["shield"], health), "collisionDamage": e["contact"],
                  "PointGiven": int(e["points"] * health)})
    if e["drop"]:
        agent["dropRadius"] = 0.8
        scale = (lambda kind: 1) if e["steady_drops"] else \
            (lambda kind: tier["upgrades"] if kind == "weapon_upgrade" else 1)
        agent["drops"] = drops(*[(kind, int(round(chance * scale(kind))))
                                 for kind, chance in e["drop"]])
    components.append(agent)
    if e["mover"]:
        components.append(build_mover(e["mover"], h))
    for x in e["extra"]:
        components.append(json.loads(json.dumps(x)))
    if e["guns"]:
        components.append({"type": "HandleWeapon", "WeaponParent": "Weapons",
                           "Weapons": ["Weapons/" + g["name"] for g in e["guns"]],
                           "WeaponStartDelay": e["start_delay"]})
    components.append({"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0})
    components.append({"type": "CircleCollider2D", "radius": e["collider"]})
    boom = "explosion_large" if e["big"] else "explosion_small"
    events = [{"Event": "Destroy", "ClipSettings": {"Clip": "audio/sfx/" + boom}},
              {"Event": "TakeHealthDamage"}, {"Event": "TakeShieldDamage"}]
    flashes = list(HIT_FLASH)
    if agent["type"] in ("EnemyMine", "EnemyChainMine"):
        events.append({"Event": "DetonationStart"})
        flashes.append({"Event": "DetonationStart", "color": [1, 1, 1, 1],
                        "FlashTime": agent.get("DetonationTime", 1)})
    else:
        events.append({"Event": "Drop"})
    components.append({"type": "SoundFX", "Sounds": events})
    components.append({"type": "FlashFX", "TargetAgent": ".", "TargetRenderer": "Body",
                       "FlashsFX": flashes})
    fx = ["explosion"] + (["mine_blast"] if agent["type"] != "Enemy" else [])
    if e["big"]:
        fx.append("ship_explosion")
    components.append({"type": "ObjectsControl", "ObjectControlSettings": [
        {"Event": "Destroy", "Settings": {"TargetObject": {"template": "templates/fx/" + f},
                                          "OnEventAction": "Instantiate"}} for f in fx]})
    children = [{"name": "Body", "rotation": turn_rotation(180, h), "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/enemies/late/" + e["sprite"],
         "size": [e["size"], e["size"]]}]}]
    if e["guns"]:
        children.append({"name": "Weapons", "children": [build_gun(g, h, tier, rate)
                                                          for g in e["guns"]]})
    return {"name": e["name"] + tier["title"] + (" H" if h else ""), "layer": "Enemy",
            "components": components, "children": children}


def down(speed):
    return {"type": "DirectionalMover", "Speed": speed, "MoverDirection": "Down"}


def slowing(*keys):
    """Speed factor over the seconds since the enemy came: (time, factor) keys."""
    return {"type": "MoverSpeedControl",
            "Curve": [{"time": t, "value": v} for t, v in keys]}


def bank():
    return {"type": "MoverSpinner", "SpinSpeed": 160, "LimitAngle": 35,
            "Mode": "SpinByDirection"}


def aim(turn_speed):
    """Turns the whole enemy, guns and all, towards the ship."""
    return {"type": "FocusRotator", "targetOption": "Player", "RotationSpeed": turn_speed}


def spinning(z):
    return {"type": "BasicRotator", "SpeedOnZ": z}


E = {}

# Fodder: a fast ember dart that dies to a hit or two and fires once or twice on its way down.
E["cinder"] = enemy(
    "Cinder", "cinder", 0.9, 3, 0, 35, down(4.2),
    [path_gun("Gun", Damage=7, Rate=1.0, Speed=8.5, **bend(1.5))], collider=0.38, contact=15,
    drop=[("points", 12), ("weapon_upgrade", 5)], start_delay=0.5)

# Curve flyer: spits a three-way fan as it weaves along its wave's curve.
E["ember_weaver"] = enemy(
    "Ember Weaver", "ember_weaver", 1.1, 5, 2, 70, None,
    [radial_gun("Fan", at=(0, -0.45), **fan(5, 70, 1.0, 6.5, 8))], collider=0.45,
    start_delay=0.6)

# Tilting raider: a bending dive with a quick double tap.
E["arc_tilter"] = enemy(
    "Arc Tilter", "arc_tilter", 1.1, 4, 2, 60,
    {"type": "TiltMover", "Speed": 3.6, "RandomCurveCoefficient": True,
     "MiniCurveCoefficient": -0.8, "MaxCurveCoefficient": 0.8, "FollowCurve": True},
    [path_gun("Gun", Damage=8, Rate=5, Speed=8, mods=[bursts(0.7, 0.9, 5)], **bend(-3))],
    collider=0.45, start_delay=0.8)

# Aiming turret: turns to the ship and fires fast pairs (a mirrored twin behind it).
E["forge_turret"] = enemy(
    "Forge Turret", "forge_turret", 1.4, 9, 5, 150, down(1.1),
    [path_gun("Gun", at=(0, -0.6), Damage=10, Rate=2.2, Speed=10)], collider=0.6,
    extra=[aim(110)],
    drop=[("shield", 25), ("weapon_upgrade", 30)], start_delay=1.2, big=True)

# Vortex: rushes in, all but stops, spins a spiral of orbs, then drifts away.
E["vortex"] = enemy(
    "Vortex", "vortex", 1.4, 10, 4, 160, down(3.2),
    [radial_gun("Spiral", Damage=8, Rate=6, Speed=4.6, BulletNum=4, ArcLength=360,
                ArcShiftAngle=270, mods=[spin(95)])],
    collider=0.6, extra=[slowing((0, 1), (1.2, 0.12), (6.5, 0.12), (8, 0.9))],
    drop=[("health_upgrade", 25), ("points", 30)], start_delay=1.1, big=True)

# Side-stepper: hovers at the top, dodges when the ship lines up, fires bursts, banks as it goes.
E["ash_stalker"] = enemy(
    "Ash Stalker", "ash_stalker", 1.3, 10, 5, 170,
    {"type": "AIMover", "StartingMove": 3.2, "Speed": 4.2, "TimeBeforeManeuver": 0.45,
     "TimeForNextManeuver": 0.5, "ManeuverDistance": 2.6, "OffsetBottom": 0.5,
     "OffsetRight": 1.7, "AvgColliderWidth": 12},
    [path_gun("Gun", at=(0, -0.55), Damage=9, Rate=6, Speed=8.5, mods=[bursts(0.9, 1.0, 6)],
              **bend(3))],
    collider=0.55, extra=[bank(), aim(140)], drop=[("shield", 30), ("weapon_upgrade", 40)],
    start_delay=1.0, big=True)

# Drifting lava mine: slow, spinning, blows up near the ship.
E["lava_mine"] = enemy(
    "Lava Mine", "lava_mine", 0.95, 5, 0, 40, down(1.7), collider=0.38, contact=12,
    agent={"type": "EnemyMine", "DetonationRadius": 2.1, "DetonationTime": 0.7,
           "ExplosionRadius": 2.6, "Damage": 34, "DamagePercentage": True},
    extra=[spinning(70)])

# Chain mine: sits in a field; when one is woken it drags its neighbours along.
E["spark_chain"] = enemy(
    "Spark Chain", "spark_chain", 1.05, 6, 0, 45, None, collider=0.42, contact=12,
    agent={"type": "EnemyChainMine", "DetonationRadius": 1.7, "DetonationTime": 0.8,
           "ExplosionRadius": 2.3, "Damage": 30, "DamagePercentage": True, "ActiveChance": 65,
           "DetectRadius": 5.5, "NormalForce": 0.3, "ChainForce": 1.5, "RotationSpeed": 8,
           "NormalSpeed": 1.9, "SpeedThreshold": 1.6})

# Homing hornet: locks on and dives at the ship, bursting at the end of its run.
E["hornet"] = enemy(
    "Hornet", "hornet", 0.95, 4, 1, 60,
    {"type": "TrackMover", "targetOption": "Player", "DetectRadius": 6, "NormalSpeed": 3,
     "StartSpeed": 2.5, "EndSpeed": 7, "TargetLock": True},
    collider=0.38, contact=20,
    agent={"type": "EnemyMine", "DetonationRadius": 6, "DetonationTime": 0.9,
           "ExplosionRadius": 1.8, "Damage": 24})

# Patrol frigate: sweeps twice across the top and leaves by the side; a gun front, back and
# each side.
E["warden"] = enemy(
    "Warden", "warden", 1.5, 14, 6, 200,
    {"type": "PatrolMover", "Speed": 2.6, "Mode": "Normal", "IgnorePointFormLooping": 0,
     "FirstPointSnap": "Up", "SnapOffset": 1,
     "Points": [{"Position": [0, 0], "time": 0}, {"Position": [-3, 5.5], "time": 0.8},
                {"Position": [3, 5.5], "time": 0.8}, {"Position": [0, 2.5], "time": 0.8},
                {"Position": [-3, 5.5], "time": 0.8}, {"Position": [3, 3], "time": 0.8},
                {"Position": [9, 3], "time": 0}]},
    [path_gun("Gun", at=(0, -0.7), Damage=9, Rate=1.8, Speed=8, mods=[mirror(3)])],
    collider=0.65, extra=[aim(70)], drop=[("heal", 35), ("speed", 20), ("weapon_upgrade", 30)], start_delay=1.0,
    big=True)

# Brood carrier (heavy): crosses the top to and fro, then sinks through the field, launching
# homing missiles and ringing orbs.
E["brood_carrier"] = enemy(
    "Brood Carrier", "brood_carrier", 2.0, 30, 14, 420,
    {"type": "PatrolMover", "Speed": 1.6, "Mode": "Normal", "IgnorePointFormLooping": 0,
     "FirstPointSnap": "Up", "SnapOffset": 1.5,
     "Points": [{"Position": [-2.5, 0], "time": 0}, {"Position": [-2.5, 5], "time": 1.2},
                {"Position": [2.5, 5], "time": 1.2}, {"Position": [2.5, 3], "time": 1.2},
                {"Position": [-2.5, 3], "time": 1.2}, {"Position": [-2.5, 5], "time": 1.2},
                {"Position": [2.5, 4.5], "time": 1.2}, {"Position": [2.5, -12.5], "time": 0}]},
    [missile_launcher("Launcher", Rate=0.7), radial_gun(
        "Ring", Damage=9, Rate=0.6, Speed=4.5, BulletNum=14, ArcLength=360, ArcShiftAngle=270)],
    collider=0.85, contact=35, extra=[aim(50)],
    drop=[("weapon_upgrade", 85), ("shield_upgrade", 30)],
    start_delay=1.5, big=True)

# Slag hulk (heavy): a slow armoured barge, a spread gun and a ring; seconds of fire to sink.
# It holds the upper field for a while, then hurries through and away rather than crawling
# over the ship's lane.
E["slag_hulk"] = enemy(
    "Slag Hulk", "slag_hulk", 2.3, 42, 18, 520, down(0.75),
    [radial_gun("Spread", at=(0, -0.9), **fan(7, 80, 1.2, 6.5, 10)),
     radial_gun("Ring", Damage=9, Rate=0.5, Speed=4, BulletNum=18, ArcLength=360,
                ArcShiftAngle=270)],
    collider=1.0, contact=40,
    extra=[aim(45), slowing((0, 2), (3, 1), (9, 0.15), (20, 0.15), (22, 3))],
    drop=[("weapon_upgrade", 90), ("heal", 40), ("extra_life", 20)],
    start_delay=1.4, big=True)

# Storm lancer: a fast striker that slows to aim, fires a rotating pair, then leaves.
E["storm_lancer"] = enemy(
    "Storm Lancer", "storm_lancer", 1.3, 8, 4, 140, down(4.5),
    [path_gun("Gun", at=(0, 0), Damage=9, Rate=8, Speed=7, mods=[spin(220), mirror(1, "Weapon")])],
    collider=0.5, extra=[slowing((0, 1), (0.9, 0.15), (3.5, 0.15), (4.5, 1.2))],
    drop=[("points", 30), ("speed", 12)], start_delay=1.0, heavy=True)

# Bastion (heavy): an armoured fortress drone that dodges like a side-stepper, spins a cross of
# guns and lobs missiles; the hardest thing short of a boss.
E["bastion"] = enemy(
    "Bastion", "bastion", 2.4, 60, 26, 800,
    {"type": "AIMover", "StartingMove": 3.6, "Speed": 2.4, "TimeBeforeManeuver": 0.8,
     "TimeForNextManeuver": 1.2, "ManeuverDistance": 2.2, "OffsetBottom": 0.55,
     "OffsetRight": 1.5, "AvgColliderWidth": 12},
    [path_gun("Cross", at=(0, -1.0), bullet="late_orb", Damage=10, Rate=2.4, Speed=6, Size=0.38,
              mods=[mirror(3), spin(45, "WeaponParent")]),
     missile_launcher("Launcher", at=(0, 0.3), Rate=0.5, Speed=4.5)],
    collider=1.05, contact=40, extra=[bank()],
    drop=[("weapon_upgrade", 90), ("extra_life", 25), ("shield_upgrade", 30)],
    start_delay=1.6, big=True)

# Tender (boss escort): an unarmed supply pod the late bosses call in, always carrying a weapon
# upgrade, so a ship that lost its guns to the boss can win them back while it fights.
E["tender"] = enemy(
    "Tender", "tender", 1.3, 6, 3, 80, down(1.8), collider=0.55, contact=20,
    drop=[("weapon_upgrade", 100), ("heal", 25)], steady_drops=True)


# ---- waves ------------------------------------------------------------------------------------

def organized(enemy_name, number, start, space, between, side="Top", offset=1):
    return {"type": "OrganizedWave", "enemy": enemy_name, "Number": number,
            "StartPosition": start, "SpaceBetween": space, "SpawnSide": side,
            "TimeBetween": between, "Offset": offset}


def random_wave(enemy_names, number, low, high, side="Top", offset=1):
    return {"type": "RandomWave", "enemy": enemy_names, "Number": number, "SpawnSide": side,
            "RandomTime": True, "MinTime": low, "MaxTime": high, "Offset": offset}


def curve(enemy_name, number, between, speed, points, first="Up", last="Down", smooth=0.5,
          samples=40):
    return {"type": "CurveWave", "enemy": enemy_name, "Number": number, "TimeBetween": between,
            "Speed": speed, "FollowPath": True, "Points": points, "Smooth": smooth,
            "FirstPointSnap": first, "LastPointSnap": last, "Offset": 1,
            "SampleNumber": samples}


def form(name, h, tier):
    """A template's file name in a view and tier: name[_tier][_h]."""
    return name + tier["suffix"] + ("_h" if h else "")


def build_wave(name, spec, h, tier):
    w = json.loads(json.dumps(spec))
    if w["type"] != "OrganizedWave" and w["Number"] > 1:  # a row keeps its places across
        w["Number"] = int(round(w["Number"] * tier["count"]))
    if "enemy" in w:
        if isinstance(w["enemy"], list):
            w["enemy"] = [ENEMIES + "/" + form(n, h, tier) for n in w["enemy"]]
        else:
            w["enemy"] = ENEMIES + "/" + form(w["enemy"], h, tier)
    if h:
        if "SpawnSide" in w:
            w["SpawnSide"] = TURN_SIDE[w["SpawnSide"]]
        if "Points" in w:
            w["Points"] = [turn_point(p, True) for p in w["Points"]]
            w["FirstPointSnap"] = TURN_SNAP[w["FirstPointSnap"]]
            w["LastPointSnap"] = TURN_SNAP[w["LastPointSnap"]]
    title = " ".join(part.capitalize() for part in name.split("_")) + tier["title"] + \
        (" H" if h else "")
    return {"name": title, "components": [w]}


W = {}
W["cinder_rain"] = random_wave(["cinder"], 7, 0.35, 0.7)
W["cinder_storm"] = random_wave(["cinder", "cinder", "arc_tilter"], 11, 0.3, 0.6)
W["cinder_comb"] = organized("cinder", 7, 0.08, 0.14, 0.12)
W["tilter_dive"] = random_wave(["arc_tilter"], 7, 0.35, 0.7)
W["weaver_s"] = curve("ember_weaver", 6, 0.45, 4.2,
                      [[-3.5, 9], [3, 4.5], [-3, 0], [3, -4], [-2, -10]])
W["weaver_hook"] = curve("ember_weaver", 7, 0.4, 4.6,
                         [[3.8, 9], [3.5, 2], [0, -1.5], [-3.5, 2], [-3.8, 9]],
                         first="Up", last="Up")
W["weaver_zigzag"] = curve("ember_weaver", 8, 0.35, 5,
                           [[-4, 9], [4, 5], [-4, 1], [4, -3], [-4, -10]], smooth=0.3)
W["turret_pair"] = organized("forge_turret", 2, 0.2, 0.6, 0.6)
W["turret_line"] = organized("forge_turret", 3, 0.15, 0.35, 0.8)
W["vortex_single"] = organized("vortex", 1, 0.5, 0, 0)
W["vortex_twins"] = organized("vortex", 2, 0.25, 0.5, 1.5)
W["stalker_pair"] = random_wave(["ash_stalker"], 2, 1.0, 1.6)
W["stalker_trio"] = random_wave(["ash_stalker"], 3, 0.8, 1.4)
W["lava_drift"] = random_wave(["lava_mine"], 6, 0.35, 0.7)
W["lava_curtain"] = organized("lava_mine", 6, 0.08, 0.168, 0.08)
W["chain_field"] = organized("spark_chain", 6, 0.08, 0.168, 0.1)
W["chain_field_wide"] = random_wave(["spark_chain", "spark_chain", "lava_mine"], 9, 0.15, 0.35)
W["hornet_swarm"] = random_wave(["hornet"], 5, 0.5, 0.9)
W["hornet_nest"] = random_wave(["hornet", "hornet", "cinder"], 8, 0.3, 0.6)
W["warden_pass"] = organized("warden", 2, 0.3, 0.4, 1.4)
W["brood_single"] = organized("brood_carrier", 1, 0.5, 0, 0)
W["hulk_single"] = organized("slag_hulk", 1, 0.5, 0, 0)
W["hulk_pair"] = organized("slag_hulk", 2, 0.25, 0.5, 2.5)
W["lancer_strike"] = organized("storm_lancer", 3, 0.2, 0.3, 0.7)
W["lancer_cross"] = random_wave(["storm_lancer"], 4, 0.6, 1.1)
W["bastion_single"] = organized("bastion", 1, 0.5, 0, 0)
W["tender_pair"] = organized("tender", 2, 0.3, 0.4, 1.5)


def write(path, data):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")
    return full


# Tiers, one per level (5 to 8): the same kinds, each level's tougher, firing faster and
# harder and coming more at once than the one before (so a level's density and pressure rise
# steadily, not by its pacing alone); the later ones also drop more weapon upgrades, for their
# bosses want a ship at its last stage. Fodder and heavies have their own (health, fire rate)
# factors: the many small ones toughen and fire faster from level to level, while the heavies,
# which stay on the field and stack up, grow more slowly. "damage" scales what each enemy shot
# takes from the ship: it is where a level's completion is set once its figures are (the level
# report's curve), for a denser, faster-firing level can hit less hard per shot and still be
# the harder one. The base tier keeps the plain names
# (the bosses' escorts come from it in both views); the others are written in their level's
# view only.
TIERS = [
    {"suffix": "", "views": (False, True), "title": "", "fodder": (1.3, 1.5),
     "heavy": (1.0, 1.1), "speed": 1.0, "damage": 1.08, "count": 1.1, "upgrades": 0.6},
    {"suffix": "_foundry", "views": (False,), "title": " Foundry", "fodder": (1.38, 1.56),
     "heavy": (1.02, 1.12), "speed": 1.03, "damage": 0.9, "count": 1.2, "upgrades": 0.65},
    {"suffix": "_storm", "views": (True,), "title": " Storm", "fodder": (1.48, 1.52),
     "heavy": (1.2, 1.14), "speed": 1.1, "damage": 1.0, "count": 1.2, "upgrades": 1.0},
    {"suffix": "_core", "views": (True,), "title": " Core", "fodder": (1.58, 1.56),
     "heavy": (1.22, 1.16), "speed": 1.11, "damage": 1.06, "count": 1.25, "upgrades": 1.0},
]


def main():
    written = set()
    for tier in TIERS:
        for h in tier["views"]:
            for name, e in E.items():
                written.add(write(ENEMIES + "/" + form(name, h, tier), build_enemy(e, h, tier)))
            for name, w in W.items():
                written.add(write(WAVES + "/" + form(name, h, tier), build_wave(name, w, h, tier)))
    for folder in (ENEMIES, WAVES):  # what an earlier run wrote and this one no longer does
        for f in os.listdir(os.path.join(ROOT, folder)):
            full = os.path.join(ROOT, folder, f)
            if f.endswith(".json") and full not in written:
                os.remove(full)
    print("wrote %d enemies and %d waves in %d tiers" % (len(E), len(W), len(TIERS)),
          file=sys.stderr)


if __name__ == "__main__":
    main()
