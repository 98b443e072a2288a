#!/usr/bin/env python3
"""Writes the scenes of levels 5 to 8 (content/scenes/levels/level_5 .. level_8).

Each level's wave script is written here as a list of (wave, seconds to the next wave, layer);
a name without a folder is one of the late waves (content/templates/waves/late/, see
late_content.py), turned for the horizontal levels by its "_h" form. The scenery groups (the
volcanic one of levels 5-6, the storm one of levels 7-8) are set out once per view.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SCENERY = "templates/scenery/late/"


def wave_ref(name, h, tier):
    if "/" in name:
        return name
    return "templates/waves/late/" + name + tier + ("_h" if h else "")


def random_layer(objects, speed, low, high, index, h):
    return {"UseRandomObject": True, "Objects": [SCENERY + o for o in objects], "Speed": speed,
            "StartTime": 0.3, "RandomWaitTime": True, "MinRandomWaitTime": low,
            "MaxRandomWaitTime": high, "Loop": True, "RandomPosition": True,
            "rotationOption": "Random2D", "scaleOption": "Random", "MinRandomScale": 0.6,
            "MaxRandomScale": 1.2, "ElementLifetime": 14, "Offset": 1.5, "Index": index}


def advance_layer(objects, speed, h):
    out = []
    for name, wait, position, scale, turn in objects:
        o = {"LayerObject": SCENERY + name, "TimeForNextObject": wait, "Position": position}
        if scale != 1:
            o["Scale"] = [scale, scale, 1]
        rotation = turn + (90 if h and name in ("volcano", "refinery_wreck", "fortress",
                                                 "smoke_plume", "lightning") else 0)
        if rotation:
            o["Rotation"] = [0, 0, rotation]
        out.append(o)
    return {"StartTime": 0, "Objects": out, "Lifetime": 34, "Speed": speed, "Loop": True,
            "Offset": 4, "Index": 5}


GROUPS = {
    "ember": {
        "backgrounds": ["ember_{v}_a", "ember_{v}_b"], "near": "embers_{v}",
        "rocks": ["basalt_a", "basalt_b", "wreck_girder", "basalt_a", "wreck_plate"],
        "far": [("volcano", 9, 0.25, 1, 0), ("smoke_plume", 6, 0.7, 1, 15),
                ("refinery_wreck", 12, 0.72, 0.9, 20), ("lava_planet", 14, 0.3, 0.9, 0),
                ("smoke_plume", 7, 0.4, 1.2, -10), ("refinery_wreck", 10, 0.25, 0.8, -25)],
    },
    "storm": {
        "backgrounds": ["storm_{v}_a", "storm_{v}_b"], "near": "rain_{v}",
        "rocks": ["cloud_a", "cloud_b", "fortress_shard", "cloud_a", "cloud_b"],
        "far": [("storm_eye", 10, 0.7, 1, 0), ("lightning", 5, 0.3, 1, 0),
                ("fortress", 12, 0.28, 1, 0), ("lightning", 6, 0.75, 0.8, 10),
                ("fortress", 11, 0.7, 0.8, 0), ("storm_eye", 9, 0.35, 0.8, 40)],
    },
}


def background(group, h, rock_speed):
    """Nearest first: rocks, far sights, the near seamless layer, the main background; each
    scrolls about 1.4 times or more the speed of the one behind it, for depth."""
    g = GROUPS[group]
    v = "h" if h else "v"
    return {"name": "Background", "components": [
        {"type": "RandomObjectLayers",
         "Layers": [random_layer(g["rocks"], rock_speed, 0.8, 2.2, 4, h)]},
        {"type": "AdvanceObjectLayers", "Layers": [advance_layer(g["far"], 2.8, h)]},
        {"type": "BackgroundController", "MainBackground": {
            "Backgrounds": [{"Background": SCENERY + b.format(v=v), "Repeat": 1}
                            for b in g["backgrounds"]],
            "Speed": 1.0, "BackgroundRepetition": 1}},
        {"type": "SeamlessLayers", "Layers": [
            {"Backgrounds": [{"Background": SCENERY + g["near"].format(v=v)}], "Speed": 2.0,
             "BackgroundRepetition": 1, "Index": 6}]},
    ]}


def controller(waves, h, tier, pace, lives):
    c = {"type": "FiniteLevelController", "PlayerFirstSpawnTime": 1, "PlayerSpawnDelay": 1.5,
         "PlayerLives": lives, "Player": "templates/ships/arrow" + ("_h" if h else ""),
         "PlayerReference": "ByGameManager", "PlayerInput": "ByGameManager",
         "PlayerFire": "ByGameManager"}
    if h:
        c.update({"SpawnPosX": 0.15, "SpawnPosY": 0.5, "PlayerFieldRight": 0.5,
                  "PlayerFieldLeft": 0.03, "PlayerFieldBottom": 0.06, "PlayerFieldTop": 0.94})
    else:
        c.update({"SpawnPosX": 0.5, "SpawnPosY": 0.15, "PlayerFieldTop": 0.5,
                  "PlayerFieldBottom": 0.03, "PlayerFieldLeft": 0.045,
                  "PlayerFieldRight": 0.955})
    c["WaveStartTime"] = 2
    c["Waves"] = [{"LayerIndex": layer, "Wave": wave_ref(name, h, tier), "TimeForNextWave": round(t * pace, 2)}
                  for name, t, layer in waves]
    return c


def level(group, h, tier, pace, lives, waves, audio=None):
    return {"objects": [
        {"name": "Main Camera",
         "template": "templates/level/common_camera_" + ("horizontal" if h else "vertical")},
        background(group, h, 4.8 if h else 4.4),
        {"name": "Input", "template": "templates/level/common_input"},
        {"name": "Level", "components": [controller(waves, h, tier, pace, lives)]},
        {"name": "Destroy Region", "template": "templates/level/common_destroy_region"},
        {"name": "Level UI", "template": "templates/level/common_ui"},
        {"name": "Audio", "template": audio or ("templates/audio/level_audio" +
                                                ("_h" if h else ""))},
    ]}


# (wave, seconds to the next, layer). Layer 3 for the big and slow ones, drawn above layer 2.
# The last record is the heavy wave that ends the level until its boss exists (see with_boss).
LEVEL_5 = [  # Ember Fields: embers and mines, a mine field in the middle, the Magma Core
    ("cinder_rain", 5, 2), ("tilter_dive", 5, 2), ("weaver_s", 5, 2), ("lava_drift", 4, 2),
    ("turret_pair", 6, 3), ("cinder_comb", 4, 2), ("vortex_twins", 6, 3),
    ("hornet_swarm", 5, 2), ("templates/waves/escort_convoy", 4, 2), ("stalker_pair", 6, 3),
    # set-piece: the mine field, turrets covering it, embers and hornets coming through
    ("lava_curtain", 4, 2), ("turret_line", 4, 3), ("chain_field", 4, 2),
    ("cinder_rain", 4, 2), ("chain_field_wide", 5, 2), ("hornet_swarm", 4, 2),
    ("turret_pair", 4, 3), ("lava_curtain", 5, 2),
    ("stalker_trio", 6, 3), ("weaver_hook", 5, 2), ("warden_pass", 6, 3),
    ("vortex_single", 5, 3), ("cinder_storm", 6, 2), ("weaver_zigzag", 5, 2),
    ("brood_single", 7, 3), ("cinder_rain", 5, 2), ("turret_line", 6, 3), ("hulk_single", 0, 3),
]

LEVEL_6 = [  # Foundry: turrets and carriers; the set-piece is a carrier convoy under escort
    ("cinder_comb", 4, 2), ("turret_pair", 5, 3), ("tilter_dive", 5, 2),
    ("lava_drift", 2, 2), ("hornet_swarm", 4, 2), ("templates/waves/modified_guns", 5, 2),
    ("stalker_pair", 6, 3), ("lava_drift", 4, 2),
    # set-piece: the convoy, two carriers and a hulk escorted by wardens, turrets and embers
    ("warden_pass", 4, 3), ("brood_single", 5, 3), ("cinder_rain", 4, 2),
    ("warden_pass", 4, 3), ("turret_line", 5, 3), ("brood_single", 5, 3), ("lava_drift", 4, 2),
    ("hulk_single", 8, 3), ("chain_field", 4, 2), ("weaver_hook", 4, 2), ("lava_drift", 4, 2),
    ("cinder_storm", 6, 2), ("stalker_pair", 7, 3), ("hornet_nest", 5, 2), ("lava_drift", 3, 2),
    ("vortex_twins", 5, 3), ("turret_line", 5, 3), ("lava_curtain", 4, 2),
    ("cinder_rain", 6, 2), ("hulk_single", 0, 3),
]

LEVEL_7 = [  # Storm Veil: lancers and formations out of the clouds; a dense formation midway
    ("tilter_dive", 4, 2), ("hornet_swarm", 4, 2), ("weaver_s", 4, 2),
    ("templates/waves/carrier_pass_h", 5, 3), ("lancer_strike", 5, 3), ("turret_pair", 5, 3),
    ("lava_drift", 3, 2), ("cinder_comb", 5, 2), ("stalker_pair", 6, 3),
    ("chain_field_wide", 5, 2),
    # set-piece: the dense formation, wave on wave of weavers and combs
    ("weaver_zigzag", 3.5, 2), ("cinder_comb", 3.5, 2), ("weaver_hook", 3.5, 2),
    ("weaver_s", 3.5, 2), ("cinder_comb", 5, 2),
    ("warden_pass", 5, 3), ("lava_drift", 3, 2), ("lancer_cross", 5, 3), ("cinder_storm", 6, 2),
    ("hornet_nest", 5, 2), ("bastion_single", 6, 3), ("lava_drift", 4, 2),
    ("lancer_strike", 6, 3), ("bastion_single", 0, 3),
]

LEVEL_8 = [  # The Core: the fortress's defences all at once; the gauntlet of heavies midway
    ("cinder_storm", 5, 2), ("lava_drift", 3, 2), ("lancer_cross", 5, 3), ("hornet_nest", 5, 2),
    ("stalker_pair", 6, 3), ("lava_curtain", 4, 2), ("weaver_zigzag", 5, 2), ("lava_drift", 3, 2),
    ("turret_line", 5, 3), ("chain_field_wide", 4, 2),
    ("templates/waves/sidestep_gunships_h", 5, 3),
    # set-piece: the gauntlet, heavy after heavy through a mine belt
    ("brood_single", 6, 3), ("lava_curtain", 4, 2), ("hulk_single", 7, 3),
    ("chain_field", 6, 2), ("bastion_single", 8, 3), ("cinder_rain", 4, 2),
    ("chain_field_wide", 4, 2), ("lancer_strike", 6, 3), ("lava_drift", 3, 2),
    ("lava_curtain", 3, 2), ("hornet_nest", 5, 2), ("warden_pass", 5, 3), ("cinder_storm", 6, 2),
    ("stalker_pair", 6, 3), ("chain_field_wide", 3, 2), ("vortex_twins", 6, 3),
    ("lava_drift", 3, 2), ("cinder_rain", 6, 2), ("bastion_single", 0, 3),
]


def audio_for(group):
    """The group's own audio template, playing its sector's track once the track exists;
    until then the level keeps the view's usual audio."""
    track = {"ember": "audio/music/sector_3", "storm": "audio/music/sector_4"}[group]
    if not os.path.exists(os.path.join(ROOT, track + ".json")):
        return None
    with open(os.path.join(ROOT, "templates/audio/level_audio.json")) as f:
        audio = json.load(f)
    for c in audio["components"]:
        if c["type"] == "LevelAudioManager":
            c["BackgroundMusic"] = track
    path = "templates/audio/late/level_audio_" + track.rsplit("/", 1)[1]
    os.makedirs(os.path.join(ROOT, "templates/audio/late"), exist_ok=True)
    with open(os.path.join(ROOT, path + ".json"), "w") as f:
        json.dump(audio, f, indent=2)
        f.write("\n")
    return path


def with_boss(number, waves):
    """The level's boss wave as its last record once the boss exists, in place of the heavy
    wave that ends the script until then; the field is given a few seconds to clear first."""
    boss = "templates/bosses/waves/boss_%d" % number
    if not os.path.exists(os.path.join(ROOT, boss + ".json")):
        return waves
    body = waves[:-1]
    name, gap, layer = body[-1]
    body[-1] = (name, max(gap, BOSS_GAP), layer)
    return body + [(boss, 0, 3)]


BOSS_GAP = 8


def main():
    # pace: every wave's time to the next is multiplied by it; lives: the ships the level gives
    # (the late levels give a fourth, the last level a fifth for its last stand). The enemies' toughness is the level's tier (late_content).
    for number, group, h, tier, pace, lives, waves in [
            (5, "ember", False, "", 0.82, 4, LEVEL_5),
            (6, "ember", False, "_foundry", 0.96, 4, LEVEL_6),
            (7, "storm", True, "_storm", 0.94, 4, LEVEL_7),
            (8, "storm", True, "_core", 0.91, 5, LEVEL_8)]:
        path = os.path.join(ROOT, "scenes/levels/level_%d.json" % number)
        with open(path, "w") as f:
            scene = level(group, h, tier, pace, lives, with_boss(number, waves), audio_for(group))
            json.dump(scene, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
