"""Scene dressing of the gameplay scene: the opening cut scene, the excavator's scrolling tracks,
a site board the player can draw on, and the terrain's scattering settings.

Loaded by playround.py, which calls add(ctx).
"""

MISSION_CANVAS = 9001  # the mission panels' canvas, in assets/scenes/parts/panels.json
CUBE = 0
DARK = (0.15, 0.15, 0.17)
BOARD = (0.95, 0.95, 0.9)
CUT_SCENE_GROUND = (0.6, 0.7, 0.85)


def named(obj, name):
    for c in obj.children:
        if c.name == name:
            return c
    raise KeyError("%s has no child %s" % (obj.name, name))


def cut_scene(ctx):
    """Shown by the director only while "snowscene" is 0; it marks itself seen and steps aside."""
    cut = named(ctx.props, "cutscene")
    ground = cut.child("CutSceneTerrain", pos=(0, ctx.ground, 40))
    ground.visual(CUBE, CUT_SCENE_GROUND, (60, 0.2, 60))
    caption = cut.child("Caption", pos=(0, 250, 0))
    caption.add("Image", color=[0, 0, 0, 0.6])
    caption.add("Text", text="Somewhere out on the site...", fontSize=30)
    cut.add("Cut_Scene", vktcam=ctx.camera, canvas=ctx.canvas, cutscene=cut, terrain=ground,
            canvas2=MISSION_CANVAS, txt_img=caption)


def tracks(ctx):
    for side in ("TrackLeft", "TrackRight"):
        belt = named(named(ctx.excavator, side), side + "Belt")
        belt.add("MeshMaterials", materials=[{"name": "TrackBelt", "color": list(DARK) + [1],
                                              "texture": "track_links", "textureSize": [64, 256]}])
        belt.add("ExcavatorChainRotation", Excavator=ctx.excavator)


def site_board(ctx):
    """A whiteboard by the site office: pressing on it through the driving camera leaves a mark."""
    board = ctx.props.child("SiteBoard", pos=(12, ctx.ground + 2.0, 8), rot=(0, 180, 0))
    half_w, half_h = 2.0, 1.2
    vertices = [[-half_w, -half_h, 0], [half_w, -half_h, 0], [half_w, half_h, 0], [-half_w, half_h, 0]]
    triangles = [0, 2, 1, 0, 3, 2]
    board.add("MeshCollider", vertices=vertices, triangles=triangles)
    board.add("MeshFilter", mesh={"vertices": vertices, "normals": [[0, 0, -1]] * 4,
                                  "uv": [[0, 0], [1, 0], [1, 1], [0, 1]], "subMeshes": [triangles]})
    board.add("MeshMaterials", materials=[{"name": "SiteBoard", "color": list(BOARD) + [1],
                                           "texture": "site_board", "textureSize": [256, 160]}])
    ctx.camera.add("DrawOnMesh", PixelsSize=10)


def add(ctx):
    cut_scene(ctx)
    tracks(ctx)
    site_board(ctx)
    ctx.terrain.add("TerrainRand", count=1000, randomRotationX=0.0, randomRotationY=360.0, randomRotationZ=0.0)
