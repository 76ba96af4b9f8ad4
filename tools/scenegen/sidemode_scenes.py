#!/usr/bin/env python3
"""Writes the side-mode scenes from the description below.

  assets/scenes/CombatArena.json      the first-person combat arena (build index 4)
  assets/scenes/SpaceScene1.json ..   the four space backdrops (build indices 5..8), laid in behind
  assets/scenes/SpaceScene4.json      a running scene by the space-backdrop switcher

The arena carries the shipped mission panels (assets/scenes/parts/panels.json, ids 9000-9999)
with a combat objective table of its own.

    python3 tools/scenegen/sidemode_scenes.py          rewrite the scene files
    python3 tools/scenegen/sidemode_scenes.py --check  exit 1 when a committed file is out of date
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene import Scene, PRIMITIVE  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
PANELS = os.path.join(SCENES, "parts", "panels.json")

MISSIONS = 44
PLAYER_LAYER = 8
ZONE_LAYER = 2    # ignore-raycast: trigger zones never stop a shot
BODY_LAYER = 13   # dead bodies, pushed by the death test

# Pool registry: characters at 1..7, their dead bodies 8 places further on.
SOLDIER_POOL = 1
CREATURE_POOL = 2
BODY_OFFSET = 8

SAND = (0.76, 0.68, 0.5)
CONCRETE = (0.55, 0.55, 0.57)
OLIVE = (0.33, 0.38, 0.2)
SKIN = (0.85, 0.66, 0.5)
CREATURE = (0.35, 0.5, 0.3)
DARK = (0.12, 0.12, 0.14)
FLAME = (1.0, 0.5, 0.1)
BRASS = (0.85, 0.7, 0.3)
WHITE = (0.95, 0.95, 0.95)
RED = (0.8, 0.15, 0.12)
HUD = (0.05, 0.05, 0.08)


def box(parent, name, size, pos, color, **kw):
    return parent.visual(PRIMITIVE["cube"], color, size, pos=pos, name=name, **kw)


def text(parent, name, pos, value, size=24, active=True):
    t = parent.child(name, pos=(pos[0], pos[1], 0), active=active)
    t.add("Text", text=value, fontSize=size)
    return t


def image(parent, name, pos, size, color, active=True):
    o = parent.child(name, pos=(pos[0], pos[1], 0), scale=(size[0], size[1], 1), active=active)
    o.add("Image", color=list(color) + [0.85])
    return o


def button(parent, name, pos, size, calls, label):
    o = image(parent, name, pos, size, (0.25, 0.25, 0.3))
    o.add("Button", onClick=calls)
    text(o, "Label", (0, 0), label, 20)
    return o


def call(target, component, op, *args):
    c = {"target": target.ref(), "component": component, "op": op}
    if args:
        c["args"] = list(args)
    return c


# --- combat arena -------------------------------------------------------------------------------

def soldier_body(scene, templates):
    """What a soldier leaves behind: a chest that takes the death push and a head."""
    body = templates.child("SoldierBody", active=False, layer=BODY_LAYER)
    body.add("DestroyObject1", timetodistroy=6.0)
    body.add("AudioSource", enabled=False, clip="soldier_fall", playOnAwake=True)
    chest = body.child("Chest", pos=(0, 0.3, 0), layer=BODY_LAYER)
    chest.add("Rigidbody", mass=40.0)
    chest.add("BoxCollider", size=[0.6, 0.4, 1.5])
    box(chest, "Torso", (0.6, 0.4, 1.5), (0, 0, 0), OLIVE)
    head = body.child("Head", pos=(0, 0.3, 0.95), layer=BODY_LAYER)
    head.visual(PRIMITIVE["sphere"], SKIN, (0.36, 0.36, 0.36))
    return body


def creature_body(templates):
    body = templates.child("CreatureBody", active=False, layer=BODY_LAYER)
    body.add("DestroyObject1", timetodistroy=6.0)
    body.add("AudioSource", enabled=False, clip="creature_fall", playOnAwake=True)
    chest = body.child("Chest", pos=(0, 0.4, 0), layer=BODY_LAYER)
    chest.add("Rigidbody", mass=120.0)
    chest.add("BoxCollider", size=[0.9, 0.7, 2.4])
    box(chest, "Hide", (0.9, 0.7, 2.4), (0, 0, 0), CREATURE)
    return body


def soldier(parent, name, pos, body, game, pool_id=SOLDIER_POOL, instantiated=False, hit_points=100.0, active=False):
    """A guard: stands until shot, then turns on the player and fires back. Its body is a box whose
    front face lies 0.2 in front of it, so shots from a known spot hit at a known distance."""
    s = parent.child(name, tag="Enemy", active=active, pos=pos, rot=(0, 180, 0))
    bar = s.child("Healthbar", pos=(0, 2.1, 0), scale=(0.6, 0.6, 1))
    box(bar, "Fill", (1.0, 0.08, 0.02), (0, 0, 0), RED)
    flash = s.child("Muzzle", pos=(0.25, 1.3, 0.5))
    flash.add("MeshRenderer", enabled=False, primitive=PRIMITIVE["sphere"], color=list(FLAME))
    s.add("Rigidbody", isKinematic=True, useGravity=False)
    s.add("BoxCollider", center=[0, 0.85, 0], size=[0.6, 1.7, 0.4])
    head = s.child("Head", pos=(0, 1.88, 0))
    head.add("SphereCollider", radius=0.18)
    head.visual(PRIMITIVE["sphere"], SKIN, (0.36, 0.36, 0.36))
    box(s, "Uniform", (0.6, 1.7, 0.4), (0, 0.85, 0), OLIVE)
    s.add("CharacterAnimator")
    s.add("NavigationAgent", speed=2.5, stoppingDistance=8.0)
    s.add("CharacterAttack", muzzleFlash=flash.ref("MeshRenderer"), damage=4.0, range=30.0, interval=1.5)
    s.add("CharacterAI", sightRange=0.0, factionNum=2)
    s.add("RemoveBody", enabled=False, bodyStayTime=15.0)
    s.add("CharacterDamage", onDie=[call(game, "GameManager", "AddScore", "100")], hitPoints=hit_points,
          deadReplacement=body, dieSound="soldier_die", poolID=pool_id, Instantiated=instantiated,
          Healthbar=bar, sloMoDeathChance=0.0)
    return s


def creature(parent, name, pos, body, game, player, instantiated=False, active=True, hit_points=150.0):
    """A raptor: hunts the player within 25 units and bites."""
    c = parent.child(name, tag="Enemy", active=active, pos=pos)
    c.add("Rigidbody", isKinematic=True, useGravity=False)
    c.add("BoxCollider", center=[0, 0.7, 0], size=[0.9, 1.2, 2.4])
    box(c, "Hide", (0.9, 1.2, 2.4), (0, 0.7, 0), CREATURE)
    jaws = c.child("Jaws", pos=(0, 1.2, 1.4))
    c.add("CharacterAnimator")
    c.add("NavigationAgent", speed=5.0, stoppingDistance=1.5)
    c.add("CharacterAttack", damage=10.0, range=2.5, interval=1.0)
    c.add("CharacterAI", sightRange=25.0, factionNum=3, eyeHeight=1.2)
    c.add("CharacterDamage", onDie=[call(game, "GameManager", "AddScore", "50")], hitPoints=hit_points,
          deadReplacement=body, dieSound="creature_die", poolID=CREATURE_POOL, Instantiated=instantiated)
    c.add("dinodestroy", Player=player)
    # The creature loses the player once they leave its sense (the despawner's trigger).
    sense = c.child("PlayerSense", layer=ZONE_LAYER)
    sense.add("SphereCollider", isTrigger=True, radius=30.0)
    jaws.visual(PRIMITIVE["cube"], DARK, (0.5, 0.3, 0.6))
    return c


def weapon(parent, name, aim, owner, killcam, active=False, **fields):
    w = parent.child(name, active=active, pos=(0.25, -0.25, 0.5))
    box(w, name + "Model", (0.08, 0.12, 0.6), (0, 0, 0), DARK)
    w.add("Weapon", aim=aim.ref("Transform"), muzzle=aim.ref("Transform"), owner=owner.ref("Transform"),
          actionCamera=killcam, **fields)
    return w


def arena():
    scene = Scene("CombatArena", first_id=1)
    game = scene.root("GameManager")
    game.add("GameManager")

    # Templates wait, inactive, for the pool and the kill camera to copy.
    templates = scene.root("Templates")
    s_body = soldier_body(scene, templates)
    c_body = creature_body(templates)
    bullet = templates.child("Bullet", active=False)
    bullet.visual(PRIMITIVE["capsule"], BRASS, (0.03, 0.06, 0.03), rot=(90, 0, 0))
    glow = bullet.child("Glow")
    glow.visual(PRIMITIVE["sphere"], FLAME, (0.08, 0.08, 0.08))
    bullet.add("BulletModel", lightObject=glow)
    impact = templates.child("Impact", active=False)
    impact.visual(PRIMITIVE["sphere"], FLAME, (0.4, 0.4, 0.4))
    impact.add("DestroyByTime", lifetime=1.5)
    rifle_item = templates.child("RifleItem", active=False)
    rifle_item.add("BoxCollider", isTrigger=True, size=[0.3, 0.3, 1.0])
    rifle_item.add("WeaponPickup", weaponIndex=1, ammoAmount=30)
    box(rifle_item, "RifleModel", (0.08, 0.12, 0.9), (0, 0, 0), DARK)
    crates = templates.child("CrateStack", active=False)
    for i, (x, z) in enumerate(((0, 0), (1.3, 0), (0.65, 1.2))):
        c = crates.child("Crate%d" % i, pos=(x, 0.6, z))
        c.add("BoxCollider", size=[1.2, 1.2, 1.2])
        box(c, "Planks", (1.2, 1.2, 1.2), (0, 0, 0), (0.55, 0.4, 0.22))

    player = scene.root("Player", tag="Player", layer=PLAYER_LAYER, pos=(0, 0, 0))
    # A body that the player's own steps move: it is what sets off the arena's trigger zones.
    player.add("Rigidbody", isKinematic=True, useGravity=False)
    eye = player.child("PlayerCamera", tag="MainCamera", layer=PLAYER_LAYER, pos=(0, 1.6, 0))
    eye.add("Camera", fieldOfView=60.0)
    eye.add("AudioSource", clip="arena_wind", loop=True)
    arms = eye.child("Weapons", layer=PLAYER_LAYER)
    killcam = scene.root("KillCamera")

    # Build the level before the panels so the objective can name its guards.
    level = scene.root("ArenaLevel", active=False)
    floor = level.child("Floor", pos=(0, -0.5, 20))
    floor.add("BoxCollider", size=[160, 1, 160])
    box(floor, "Sand", (160, 1, 160), (0, 0, 0), SAND)
    for name, pos, size in (("WallNorth", (0, 2, 100), (160, 4, 1)), ("WallSouth", (0, 2, -60), (160, 4, 1)),
                            ("WallEast", (80, 2, 20), (1, 4, 160)), ("WallWest", (-80, 2, 20), (1, 4, 160))):
        w = level.child(name, pos=pos)
        w.add("BoxCollider", size=list(size))
        box(w, name + "Block", size, (0, 0, 0), CONCRETE)
    guards = level.child("Guards")
    near = soldier(guards, "GuardNear", (-20, 0, 20), s_body, game, pool_id=0, instantiated=True)
    mid = soldier(guards, "GuardMid", (0, 0, 40), s_body, game)
    far = soldier(guards, "GuardFar", (20, 0, 60), s_body, game)
    creatures = level.child("Creatures")
    creature(creatures, "Raptor", (45, 0, -45), c_body, game, player, instantiated=True)
    for i, pos in enumerate(((-60, 0, 80), (60, 0, 80))):
        level.child("CrateSpot%d" % i, pos=pos).add("Start1", Envirement=crates)
    fire = level.child("FireZone", layer=ZONE_LAYER, pos=(-55, 0, -40))
    flames = fire.child("Flames", active=False)
    flames.visual(PRIMITIVE["sphere"], FLAME, (3, 2, 3), pos=(0, 1, 0))
    fire.add("BoxCollider", isTrigger=True, center=[0, 1, 0], size=[8, 2, 8])
    fire.add("triggerattack", fireset=flames)

    pool = scene.root("ObjectPool")
    registry = [None] * (CREATURE_POOL + BODY_OFFSET + 1)
    soldier_template = soldier(templates, "SoldierTemplate", (0, 0, 0), s_body, game)
    creature_template = creature(templates, "CreatureTemplate", (0, 0, 0), c_body, game, player, active=False,
                                 hit_points=225.0)
    registry[SOLDIER_POOL] = soldier_template
    registry[CREATURE_POOL] = creature_template
    registry[SOLDIER_POOL + BODY_OFFSET] = s_body
    registry[CREATURE_POOL + BODY_OFFSET] = c_body
    pool.add("ObjectPool", templates=registry, preload=2)

    spawner = scene.root("CreatureSpawner", pos=(0, 0, 0))
    points = [spawner.child("SpawnPoint%d" % i, pos=p) for i, p in enumerate(((40, 0, 40), (-40, 0, 40)))]
    spawner.add("CharacterSpawner", pool=pool.ref("ObjectPool"), poolIndex=CREATURE_POOL,
                spawnPoints=[p.ref("Transform") for p in points], maxSpawned=2, interval=30.0, firstSpawn=120.0)
    zone = scene.root("SpawnZone", layer=ZONE_LAYER, pos=(0, 0, 20))
    zone.add("BoxCollider", isTrigger=True, center=[0, 2, 0], size=[150, 4, 150])
    zone.add("Spawncontrol", SpawnObj=spawner, Player=player)

    # --- heads-up display and touch controls
    hud = scene.root("CombatHUD")
    # Below the mission panels' attempt banner, which covers the top-left corner.
    killed = text(hud, "KilledText", (-560, 230), "0/3", 30)
    health = text(hud, "HealthText", (-560, 190), "100", 26)
    reloading = text(hud, "ReloadingText", (0, 80), "", 26)
    ammo = text(hud, "AmmoText", (560, -300), "30", 26)
    target = text(hud, "TargetText", (0, 320), "", 26)
    icons = hud.child("WeaponIcons", pos=(560, -240, 0))
    weapon_icons = [image(icons, "Icon%d" % i, (0, 0), (90, 40), c, active=False)
                    for i, c in enumerate(((0.6, 0.6, 0.6), (0.3, 0.6, 0.9), (0.9, 0.6, 0.3), (0.8, 0.3, 0.3)))]
    count = text(hud, "BulletCount", (500, -300), "0", 26)
    # What the bare numbers are: guards down, health, and the rounds left (spare, then loaded).
    for name, pos, label in (("KilledLabel", (-470, 230), "GUARDS"), ("HealthLabel", (-470, 190), "HEALTH"),
                             ("AmmoLabel", (530, -278), "AMMO")):
        text(hud, name, pos, label, 16)
    notice = text(hud, "NoBullet", (0, 0), "No bullets left", 36, active=False)
    # The walking stick: the axes the first-person motor reads, as W/S/A/D and the pad's left stick.
    move_stick = image(hud, "MoveStick", (-480, -110), (180, 180), (0.1, 0.1, 0.1))
    move_stick.add("TouchJoystick", horizontalAxis="Horizontal", verticalAxis="Vertical")
    fire_button = image(hud, "FireButton", (520, -160), (120, 120), (0.7, 0.2, 0.2))
    fire_button.add("TouchHoldButton", buttonName="Fire1")
    zoom_slider = hud.child("ZoomSlider", active=False, pos=(560, 0, 0))
    zoom_slider.add("Slider", minValue=0.0, maxValue=4.0,
                    onValueChanged=[call(player, "FPSInputControllerMobile", "changeZoom")])
    shoot_area = hud.child("ShootArea")
    shoot_area.add("TouchArea", x=800, y=300, width=480, height=420)
    zoom_area = hud.child("ZoomArea")
    zoom_area.add("TouchArea", x=1150, y=20, width=110, height=110)
    chooser = hud.child("WeaponChooser", pos=(-520, -300, 0))
    chooser_icons = [image(chooser, "Choice%d" % i, (0, 0), (80, 40), (0.4, 0.4, 0.45), active=(i == 0))
                     for i in range(4)]
    # The chooser starts on its first icon and the arms on the rifle, and both step together.
    for icon, name in zip(chooser_icons, ("RIFLE", "PISTOL", "SNIPER", "KNIFE")):
        text(icon, "Name", (0, 0), name, 16)
    hud.add("AudioSource", playOnAwake=False)
    hud.add("GameUI", killedtext=killed.ref("Text"), healthtext=health.ref("Text"),
            Reloadingtext=reloading.ref("Text"), ammotext=ammo.ref("Text"), totalenemies=3,
            Logo={"name": "arena_logo", "width": 256, "height": 96}, weaponicons=weapon_icons,
            buttonsound="click")

    # --- the player's kit
    knife = weapon(arms, "Knife", eye, player, killcam, isMelee=True, infiniteAmmo=True, damage=10.0,
                   meleeRange=1.8)
    rifle = weapon(arms, "Rifle", eye, player, killcam, active=True, damage=100.0, magazineSize=30, ammo=30,
                   reserveAmmo=90, fireRate=0.1)
    pistol = weapon(arms, "Pistol", eye, player, killcam, damage=50.0, magazineSize=12, ammo=12, reserveAmmo=48,
                    fireRate=0.25)
    sniper = weapon(arms, "Sniper", eye, player, killcam, damage=225.0, magazineSize=5, ammo=5, reserveAmmo=15,
                    fireRate=1.0, zoomFov=20.0)
    arms.add("WeaponSwitcher", weapons=[w.ref("Weapon") for w in (knife, rifle, pistol, sniper)], currentWeapon=1)
    player.add("CapsuleCollider", center=[0, 0.9, 0], radius=0.35, height=1.8)
    player.add("BulletTime", slowTimeScale=0.35)
    player.add("FPSPlayer", walker=player.ref("CapsuleCollider"), playerCamera=eye.ref("Camera"),
               onDie=[call(game, "GameManager", "GameOver")])
    player.add("FPSMotor")
    player.add("WeaponHandle", weapons=arms.ref("WeaponSwitcher"))
    player.add("BulletSupply", weapons=arms.ref("WeaponSwitcher"))
    player.add("FPSInputControllerMobile", touchShoot=shoot_area.ref("TouchArea"),
               touchZoom=zoom_area.ref("TouchArea"), slider=zoom_slider.ref("Slider"), bulletButton=fire_button,
               NoBullet=notice, showBullet=count.ref("Text"))

    chooser.add("weapontoggler1", icons=chooser_icons)
    for name, x, step, switch in (("ArrowBack", -70, "arrowbackward", "PreviousWeapon"),
                                  ("ArrowForward", 70, "arrowforward", "NextWeapon")):
        button(chooser, name, (x, 0), (50, 40),
               [call(chooser, "weapontoggler1", step), call(arms, "WeaponSwitcher", switch)],
               "<" if step == "arrowbackward" else ">")

    # --- kill camera and its banners
    banners = scene.root("KillBanners")
    shots = []
    for name, label in (("HeadShot", "HEAD SHOT"), ("BodyShot", "BODY SHOT")):
        b = banners.child(name, active=False, pos=(0, 180, 0))
        b.add("Text", text=label, fontSize=54)
        b.add("ScaleTween", **{"from": [0.2, 0.2, 1], "to": [1, 1, 1], "duration": 0.4, "ease": 2})
        b.add("PositionTween", **{"from": [0, 260, 0], "to": [0, 180, 0], "duration": 0.4, "ease": 3})
        shots.append(b)
    killcam.add("Camera", enabled=False, fieldOfView=50.0)
    killcam.add("ActionCamraControl", Maincam=eye.ref("Camera"), Actioncam=killcam.ref("Camera"), Partical=impact,
                headshot=shots[0], bodyshot=shots[1], bullets=[bullet])

    sky = scene.root("ArenaSky")
    sky.add("SpaceSceneSwitcher", sceneNames=["SpaceScene%d" % n for n in range(1, 5)], firstScene=0)
    sky.add("ChangeEnviroment")
    sky.add("fpsDisplay")

    levels = scene.root("LevelManager")
    levels.add("AudioSource", playOnAwake=False)
    levels.add("LevlMangerS_Vorel", ActiveLevels=[level] * MISSIONS, texttarget=target.ref("Text"),
               clip="arena_start")

    # Ids are handed out on first reference: fix them before the panels name the guards.
    for guard in (near, mid, far):
        guard.ref()
    scene.to_json()
    return scene, [near, mid, far]


def combat_panels(guards):
    with open(PANELS) as f:
        objects = json.load(f)
    objects = copy.deepcopy(objects)
    kill_three = {"All": [{"type": 1, "AsociatedObjects": [{"DisableOnNext": False, "AObject": g.id}
                                                             for g in guards]}]}

    def visit(o):
        for c in o.get("components", []):
            if c["type"] == "StatmentView":
                c["fields"]["AllObjectives"] = [kill_three] * MISSIONS
                c["fields"]["Enemies"] = len(guards)
            if c["type"] == "Statements":
                c["fields"]["bottomstatements"] = [
                    "Clear the arena: take out the three guards before they take you out."] * MISSIONS
        for child in o.get("children", []):
            visit(child)

    for o in objects:
        visit(o)
    return objects


# --- space backdrops ---------------------------------------------------------------------------

PLANETS = {
    1: ((0.85, 0.45, 0.25), (0.7, 0.7, 0.9)),
    2: ((0.3, 0.5, 0.85), (0.9, 0.85, 0.6)),
    3: ((0.55, 0.8, 0.5), (0.8, 0.4, 0.6)),
    4: ((0.9, 0.8, 0.35), (0.45, 0.6, 0.9)),
}
# The backdrops hang far above and beyond whatever scene they are laid behind.
SKY = (0, 320, 600)


def tetrahedron():
    v = [[0, 1, 0], [-1, -0.6, -0.6], [1, -0.6, -0.6], [0, -0.6, 1]]
    return {"vertices": v, "normals": v, "uv": [[0.5, 1], [0, 0], [1, 0], [0.5, 0.5]],
            "subMeshes": [[0, 1, 2, 0, 2, 3], [0, 3, 1, 1, 3, 2]]}


def backdrop(n):
    scene = Scene("SpaceScene%d" % n, first_id=1)
    root = scene.root("SpaceBackdrop%d" % n, pos=SKY)
    planet_color, moon_color = PLANETS[n]
    planet = root.child("Planet", pos=(-120, 40, 0), scale=(90, 90, 90))
    planet.add("MeshRenderer", primitive=PRIMITIVE["sphere"], color=list(planet_color))
    planet.add("planetrotate", speed=4 + n)
    ring = root.child("Ring", pos=(-120, 40, 0), rot=(20, 0, 0))
    ring.visual(PRIMITIVE["cylinder"], (0.8, 0.75, 0.7), (160, 0.5, 160))
    ring.add("ObjectRotaion1")
    moon = root.child("Moon", pos=(140, 90, 40), scale=(25, 25, 25))
    moon.add("MeshRenderer", primitive=PRIMITIVE["sphere"], color=list(moon_color))
    moon.add("imagerotate", speed=-10)
    stars = root.child("Stars")
    for i in range(12):
        x = -300 + (i * 53) % 600
        y = 60 + (i * 37) % 180
        stars.child("Star%d" % i, pos=(x, y, 120)).visual(PRIMITIVE["sphere"], WHITE, (2, 2, 2))
    if n == 1:
        twinkle = root.child("Twinkle", pos=(0, 150, 100))
        twinkle.visual(PRIMITIVE["sphere"], WHITE, (5, 5, 5))
        twinkle.add("CameraShake", bigRadius=3.0, smallRadius=0.5)
    if n == 2:
        rock = root.child("ShatteredRock", pos=(60, 60, 0), scale=(6, 6, 6))
        rock.add("MeshFilter", mesh=tetrahedron())
        rock.add("MeshMaterials", materials=[{"name": "RockA", "color": [0.5, 0.45, 0.4, 1]},
                                             {"name": "RockB", "color": [0.4, 0.35, 0.3, 1]}])
        rock.add("ExplodeMesh")
    # Asteroids drift in; the safe zone around the view takes each one that reaches it.
    field = root.child("AsteroidField", pos=(-40, -40, -40))
    for i in range(2):
        a = field.child("Asteroid%d" % (i + 1), tag="Asteroid", pos=(i * 12, 0, i * -8), scale=(3, 3, 3))
        a.add("MeshRenderer", primitive=PRIMITIVE["sphere"], color=[0.45, 0.42, 0.4, 1])
        a.add("SphereCollider", radius=0.5)
        a.add("Rigidbody", isKinematic=True, useGravity=False)
        a.add("Movement")
    safe = root.child("SafeZone", layer=ZONE_LAYER, pos=(20, 20, 20))
    safe.add("BoxCollider", isTrigger=True, size=[16, 16, 16])
    safe.add("safezone")
    if n == 4:
        trail = root.child("CometTrail", pos=(0, 120, 200))
        trail.visual(PRIMITIVE["capsule"], (0.7, 0.85, 1.0), (2, 30, 2), rot=(0, 0, 70))
        trail.add("ObjectRotaion")
    return scene


def outputs():
    scene, guards = arena()
    files = {"CombatArena.json": scene.to_json(combat_panels(guards))}
    for n in range(1, 5):
        files["SpaceScene%d.json" % n] = backdrop(n).to_json()
    return files


def main():
    stale = []
    for name, text_out in outputs().items():
        path = os.path.join(SCENES, name)
        if "--check" in sys.argv:
            if not os.path.exists(path) or open(path).read() != text_out:
                stale.append(path)
            continue
        with open(path, "w") as f:
            f.write(text_out)
    for path in stale:
        print("%s is out of date; run python3 tools/scenegen/sidemode_scenes.py" % path, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
