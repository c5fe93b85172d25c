#!/usr/bin/env python3
"""Writes the prefabs of the bought trucks, content/prefabs/kamyon1.json ... kamyon7.json.

Each is the first truck's prefab (kamyon0.json, tuned by hand: its physics, lamps, sounds and part
objects) fitted to the truck's own model: the model's nodes say where the cab, the wheels' hubs,
the lamps and the part slots are, and its empty "Box*" nodes the colliders' boxes (their scale is
the box's size). The table below gives each truck's own weight, engine, brakes and speeds.

Run it from the source tree after changing a truck's model (truckbay-assetgen --out content) or
its row here, and commit the prefabs it wrote:

    python3 tools/assetgen/truck_prefabs.py content
    python3 tools/assetgen/truck_prefabs.py --check content    # what tools.truck_prefabs runs
"""
import copy
import json
import struct
import sys
from pathlib import Path

# Index, model, mass (kg), engine power and brake power at level 0, top speed at level 0 (the
# upgrade tables add ten steps of 100 and 2 on top), fuel tank (litres) and use (per km).
TRUCKS = [
    (1, "truck_box", 3400, 1700, 78, 120, 0.3),
    (2, "truck_tractor", 3800, 2100, 82, 120, 0.3),
    (3, "truck_tipper", 4400, 2400, 76, 150, 0.36),
    (4, "truck_tanker", 4600, 2600, 80, 160, 0.38),
    (5, "truck_carrier", 4200, 2300, 84, 150, 0.35),
    (6, "truck_dropside", 3600, 2000, 86, 130, 0.32),
    (7, "truck_highbox", 4800, 2600, 88, 180, 0.4),
]

TEMPLATE_MODEL = "truck_cab"
# Where the first truck's part slots are: its part objects are placed about these.
TEMPLATE_SLOTS = {
    "SlotExhaust": (1.05, 2.3, 1.57),
    "SlotStickerL": (-1.24, 2.065, 2.7),
    "SlotStickerR": (1.24, 2.065, 2.7),
}


def read_nodes(glb_path):
    data = glb_path.read_bytes()
    magic, _, _ = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67:
        raise SystemExit(f"{glb_path}: not a glTF binary")
    length, kind = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20 : 20 + length])
    nodes = {}
    for n in doc["nodes"]:
        t = n.get("translation", [0, 0, 0])
        s = n.get("scale", [1, 1, 1])
        # glTF is right-handed: the game's x is its -x.
        nodes[n["name"]] = {"at": [round(-t[0], 4) + 0.0, round(t[1], 4), round(t[2], 4)], "size": [round(v, 4) for v in s]}
    return nodes


def add(a, b):
    return [round(x + y, 4) for x, y in zip(a, b)]


def sub(a, b):
    return [round(x - y, 4) for x, y in zip(a, b)]


def renamed(value, old, new):
    return json.loads(json.dumps(value).replace(f'"/{old}/', f'"/{new}/').replace(f'"/{old}"', f'"/{new}"'))


def shift(obj, offset):
    obj["position"] = add(obj.get("position", [0, 0, 0]), offset)


def make(template, index, model, mass, power, speed, tank, use, nodes):
    name = f"Kamyon{index}"
    p = renamed(copy.deepcopy(template), "Kamyon0", name)
    root = p["root"]
    root["name"] = name
    kids = {c["name"]: c for c in root["children"]}

    def node(n):
        return nodes[n]["at"]

    for c in root["components"]:
        t = c["type"]
        if t == "Rigidbody":
            c["mass"] = mass
        elif t == "BoxCollider":
            box = nodes["BoxChassis"]
            c["center"], c["size"] = box["at"], box["size"]
        elif t == "UpgradeLoader":
            c["enginePower"] = [power + 100 * i for i in range(11)]
            c["brakeUpgrade"] = [power + 100 * i for i in range(11)]
            c["maxSpeed"] = [speed + 2 * i for i in range(11)]
        elif t == "VehicleController2017":
            c["enginePower"] = c["brakePower"] = power
            c["maxSpeed"] = speed
        elif t == "VehicleController":
            c["tankCapacity"] = tank
            c["fuel"] = round(tank * 2 / 3)
            c["fuelPerKm"] = use
        elif t == "ColorLoader":
            c["CarID"] = str(index)
        if "carID" in c:
            c["carID"] = index

    # Every drawing of the model names this truck's model (its slots 15 and 16 keep their own).
    def remodel(o):
        for c in o.get("components", []):
            if c.get("model") == TEMPLATE_MODEL:
                c["model"] = model
        for ch in o.get("children", []):
            remodel(ch)

    for ch in root["children"]:
        remodel(ch)

    cab = kids["Cab"]
    cab["position"] = node("Cab")
    cabBox = nodes["BoxCab"]
    for c in cab["components"]:
        if c["type"] == "BoxCollider":
            c["size"] = cabBox["size"]
            offset = sub(cabBox["at"], node("Cab"))
            if any(abs(v) > 1e-4 for v in offset):
                c["center"] = offset
    # The body has no collider of its own: a trailer's nose swings over it to the hitch, and the
    # chassis's box (to 1.5 m) and the cab's meet what a truck bumps into in a car park.
    kids["CabSteeringWheel"]["position"] = node("SlotSteeringWheel")
    # The fifth wheel stays where trailers take it; only the tractor draws one, in its model.
    kids["FifthWheel"].pop("children", None)

    hubs = ["FL", "FR", "RL", "RR"] + (["TL", "TR"] if "WheelTL" in nodes else [])
    for h in hubs:
        at = node("Wheel" + h)
        if h in ("TL", "TR"):
            src = "RL" if h == "TL" else "RR"
            collider = copy.deepcopy(kids["Wheel" + src])
            collider["name"] = "Wheel" + h
            visual = renamed(copy.deepcopy(kids["WheelVisual" + src]), f"{name}/WheelVisual{src}", f"{name}/WheelVisual{h}")
            visual["name"] = "WheelVisual" + h
            i = root["children"].index(kids["WheelVisualRR"]) + 1 + (1 if h == "TR" else 0)
            root["children"].insert(i, visual)
            root["children"].insert(root["children"].index(kids["WheelRR"]) + 1 + (1 if h == "TR" else 0), collider)
            kids["Wheel" + h], kids["WheelVisual" + h] = collider, visual
        kids["Wheel" + h]["position"] = add(at, [0, 0.25, 0])
        kids["WheelVisual" + h]["position"] = at
    if "WheelTL" in nodes:
        for c in root["components"]:
            if c["type"] == "VehicleController2017":
                c["Wheel_Colliders"] += [f"/{name}/WheelTL", f"/{name}/WheelTR"]
                c["Wheel_Transforms"] += [f"/{name}/WheelVisualTL", f"/{name}/WheelVisualTR"]
            if c["type"] in ("T_Rings", "T_Teker"):
                for key, paths in c.items():
                    if key.startswith("Ring_"):
                        part = paths[0].rsplit("/", 1)[1]
                        paths += [f"/{name}/WheelVisualTL/{part}", f"/{name}/WheelVisualTR/{part}"]

    chassis = nodes["BoxChassis"]
    rear = round(chassis["at"][2] - chassis["size"][2] / 2 - 0.2, 4)
    kids["Tail"]["position"] = [0, 1.2, round(rear + 0.05, 4)]
    kids["ReverseBeeper"]["position"] = [0, 1.0, round(rear + 0.3, 4)]
    for lamp in ("BrakeLightL", "BrakeLightR", "ReverseLightL", "ReverseLightR", "SignalL", "SignalR"):
        kids[lamp]["position"] = node(lamp)

    kids["Horns"]["position"] = node("SlotHorn")
    kids["Guards"]["position"] = node("SlotGuard")
    kids["Roofs"]["position"] = node("SlotRoof")
    exhaust = sub(node("SlotExhaust"), TEMPLATE_SLOTS["SlotExhaust"])
    for item in kids["Exhausts"]["children"]:
        for piece in item.get("children", []):
            shift(piece, exhaust)
    for sticker in kids["Stickers"]["children"]:
        side = "SlotStickerL" if sticker["name"].endswith("L") else "SlotStickerR"
        shift(sticker, sub(node(side), TEMPLATE_SLOTS[side]))
    return p


def dump(value, indent=0):
    """JSON as the hand-written prefabs lay it out: a component or a leaf object on one line."""
    pad = "  " * (indent + 1)
    flat = json.dumps(value)
    if len(flat) <= 100 or (isinstance(value, dict) and "type" in value):
        return flat
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + dump(v, indent + 1) for v in value) + "\n" + "  " * indent + "]"
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dump(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * indent + "}"
    return flat


def main(argv):
    check = argv[:1] == ["--check"]
    if check:
        argv = argv[1:]
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    content = Path(argv[0])
    template = json.loads((content / "prefabs/kamyon0.json").read_text())
    bad = 0
    for index, model, mass, power, speed, tank, use in TRUCKS:
        nodes = read_nodes(content / "models" / f"{model}.glb")
        text = dump(make(template, index, model, mass, power, speed, tank, use, nodes)) + "\n"
        path = content / "prefabs" / f"kamyon{index}.json"
        if check:
            if not path.exists() or path.read_text() != text:
                print(f"DIFFERS prefabs/kamyon{index}.json")
                bad += 1
        else:
            path.write_text(text)
            print(f"wrote prefabs/kamyon{index}.json")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
