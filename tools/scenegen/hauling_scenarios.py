#!/usr/bin/env python3
"""Writes the winning run of every driving mission as a scenario (tests/scenarios/mission_NN_*.gws)
from the mission table in playround_hauling.py: the briefing's start button, then the test
autopilot (the scene's AutoDriver, which writes only the driving axes) through the mission's
coins to its goal, and for the forklift the lift keys at the moments the bays call for them.

    python3 tools/scenegen/hauling_scenarios.py          rewrite the scripts
    python3 tools/scenegen/hauling_scenarios.py --check  exit 1 when a script is out of date

The digging missions (17, 21) are played by the earthmoving scenarios, since winning them is
working the excavator's rig throughout.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import playround  # noqa: E402
import playround_hauling as hauling  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "tests", "scenarios")

START = 3.6          # the briefing's start button can be pressed from 3.5 s
DRIVE = 6.0          # the goal objects are up 2 s after the start button
CHECK = 90.0         # by then every mission is decided; a won one has stopped the clock

# Forklift: when the lift keys are pressed and let go, in seconds after the drive begins.
# Raising follows the pick-up (the forks reach the load a few seconds after the bay); lowering
# follows the snap at the drop-off bay.
# The pallet is on the forks about 4 s into the drive; the lift clears it 1.4 s after UP goes
# down, and letting go soon after keeps the carriage from climbing on.
FORK_KEYS = {
    "right": [("PageUp", 5.0, 6.7), ("PageDown", 13.5, 16.5)],
    "left": [("PageUp", 5.0, 6.7), ("PageDown", 13.5, 16.5)],
    "far": [("PageUp", 5.5, 7.2), ("PageDown", 15.7, 18.7)],
}
# Snow: the loader drives with its bucket at its carrying height, just clear of the ground, and
# meets the snow markers there. A bucket lowered into the ground digs every frame, and on a dig
# site that is real ground the loader drives down into its own cut.
SNOW_BUCKET = []
# Tipping: once the checkpoint has parked the truck with its bed controls up, the bed is raised
# 37.5 degrees (25 frames of the stick) and the truck empties; seconds after the drive begins.
TIP_BED = {18: 22.0, 22: 22.0}
TIP_FRAMES = 25
PLAYED_ELSEWHERE = (17, 21)
GOAL_WORDS = {hauling.PARK: "park", hauling.CHECKPOINT: "gate", hauling.SNOW: "snow", hauling.FORKS: "pallet",
              hauling.TIP: "tip"}


def layout_name(layout):
    return {id(hauling.FORK_RIGHT): "right", id(hauling.FORK_LEFT): "left", id(hauling.FORK_FAR): "far"}[id(layout)]


def drive_points(job):
    if job["goal"] != hauling.FORKS:
        return [tuple(p) for p in job["route"]]
    layout = job["layout"]
    px, pz = layout["pickup"]
    dx, dz = layout["drop"]
    # Into the bay and on into the load, then by the coins to the drop-off bay.
    return [(px, pz), (px, pz + 5.0)] + [tuple(p) for p in layout["via"]] + [(dx, dz - 0.5)]


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def script(m, job, ctx):
    point = hauling.named(hauling.named(ctx.start_points, "Mission%02d" % m), hauling.START_OF[job["machine"]])
    frame = hauling.Frame(point, ctx.ground)
    lines = ["#! run --scene PlayroundView_2022 --mission %d" % m,
             "# Mission %d won by driving: %s" % (m, job["briefing"]),
             "# The test autopilot drives through the coins to the goal writing only the driving axes.",
             "at %s click MissionCanvas/Briefing/PlayButton" % fmt(START)]
    if job["goal"] == hauling.SNOW:
        lines += SNOW_BUCKET
    for i, (lx, lz) in enumerate(drive_points(job)):
        x, _, z = frame.world(lx, lz)
        lines.append(("at %s " % fmt(DRIVE) if i == 0 else "") + "call AutoDriver AutoDriver.Go %s %s" % (fmt(x), fmt(z)))
    if job["goal"] == hauling.TIP:
        start = DRIVE + TIP_BED[m]
        lines.append('at %s axis "Joystick Move Y" -1' % fmt(start))
        lines.append('at %s axis "Joystick Move Y" 0' % fmt(start + TIP_FRAMES / 60.0))
    if job["goal"] == hauling.FORKS:
        for key, down, up in FORK_KEYS[layout_name(job["layout"])]:
            lines.append("at %s key %s down" % (fmt(DRIVE + down), key))
            lines.append("at %s key %s up" % (fmt(DRIVE + up), key))
    lines += ["at %s print active MissionCanvas/VictoryPanel" % fmt(CHECK),
              "print active MissionCanvas/FailedPanel",
              "print pref coinsreward",
              "print field Canvas/TimerPanel/TimerText Text.text",
              "quit"]
    return "\n".join(lines) + "\n"


def forklift_script(m, job, ctx, header, route, keys, checks):
    """A forklift run of mission m other than the winning one: the autopilot along `route` (local
    points), the lift keys as (key, down, up) seconds after the drive begins, then `checks`, each
    (seconds after the drive, print commands)."""
    point = hauling.named(hauling.named(ctx.start_points, "Mission%02d" % m), hauling.START_OF[job["machine"]])
    frame = hauling.Frame(point, ctx.ground)
    timeline = [(START, "click MissionCanvas/Briefing/PlayButton")]
    for i, (lx, lz) in enumerate(route):
        x, _, z = frame.world(lx, lz)
        timeline.append((DRIVE, "call AutoDriver AutoDriver.Go %s %s" % (fmt(x), fmt(z))))
    for key, down, up in keys:
        timeline += [(DRIVE + down, "key %s down" % key), (DRIVE + up, "key %s up" % key)]
    for at, prints in checks:
        timeline += [(DRIVE + at, line) for line in prints]
    lines = ["#! run --scene PlayroundView_2022 --mission %d" % m] + ["# " + h for h in header]
    last = None
    for at, command in sorted(timeline, key=lambda e: e[0]):
        lines.append(command if at == last else "at %s %s" % (fmt(at), command))
        last = at
    return "\n".join(lines + ["quit"]) + "\n"


DELIVERY = ["print active MissionCanvas/VictoryPanel", "print active MissionCanvas/FailedPanel",
            "print active Canvas/ForkliftControls", "print field forklifter Rigidbody.isKinematic"]


def empty_forks(m, job, ctx):
    """Straight to the drop-off bay without the pallet, forks lowered there: no delivery."""
    layout = job["layout"]
    dx, dz = layout["drop"]
    route = [tuple(p) for p in layout["via"]] + [(dx, dz - 0.5)]
    return forklift_script(m, job, ctx, [
        "Mission %d: the forklift drives to the drop-off bay with empty forks and lowers them there." % m,
        "Only a load lifted on the forks can be set down: nothing is delivered, no second pallet shows,",
        "and the forklift is not held at a bay it has no load for."],
        route, [("PageDown", 10.0, 13.0)],
        [(30.0, DELIVERY + ["print active HaulMission%02d/PalletSetDown" % m,
                            "print active HaulMission%02d/PickupZone" % m])])


def press_at_drop_off(m, job, ctx):
    """The winning run with one extra press of UP once the drop-off bay holds the forklift."""
    lowering = [k for k in FORK_KEYS[layout_name(job["layout"])] if k[0] == "PageDown"][0]
    press = lowering[1] - 1.0
    keys = [k for k in FORK_KEYS[layout_name(job["layout"])] if k[0] == "PageUp"]
    keys += [("PageUp", press, press + 1 / 60.0), lowering]
    return forklift_script(m, job, ctx, [
        "Mission %d: at the drop-off bay the player presses UP once before lowering." % m,
        "The press hands nothing back to driving: the forklift stays held in the bay with its lift",
        "controls, and lowering still sets the load down and wins."],
        drive_points(job), keys,
        [(press + 0.5, DELIVERY), (CHECK - DRIVE, DELIVERY)])


# Extra forklift runs: (scenario name, mission, writer).
FORKLIFT_RUNS = [("forklift_empty_forks_mission24", 24, empty_forks),
                 ("forklift_empty_forks_mission26", 26, empty_forks),
                 ("forklift_press_at_drop_off_mission24", 24, press_at_drop_off)]


def outputs():
    ctx = playround.build()
    files = {}
    for name, m, writer in FORKLIFT_RUNS:
        files[os.path.join(OUT, name + ".gws")] = writer(m, hauling.MISSIONS[m], ctx)
    for m, job in enumerate(hauling.MISSIONS):
        if m in PLAYED_ELSEWHERE:
            continue
        name = "mission_%02d_%s_%s.gws" % (m, job["machine"], GOAL_WORDS[job["goal"]])
        files[os.path.join(OUT, name)] = script(m, job, ctx)
    return files


def main():
    stale = []
    for path, text in outputs().items():
        current = open(path).read() if os.path.exists(path) else None
        if current == text:
            continue
        if "--check" in sys.argv:
            stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(text)
    for path in stale:
        print("%s is out of date; run python3 tools/scenegen/hauling_scenarios.py" % path, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
