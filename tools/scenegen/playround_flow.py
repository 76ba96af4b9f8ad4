"""Ties the mission panels (assets/scenes/parts/panels.json) to the gameplay scene's own objects."""


def add(ctx):
    ctx.link("MissionCanvas", "Panels_Vorel",
             VktCanvas=ctx.driving_canvas, GameControls=ctx.canvas, mobileControls=ctx.driving_canvas,
             ExcavatorManager=ctx.director)
    ctx.link("MissionManager", "Manager_Vorel",
             maincamera=ctx.camera, tourCamera=ctx.camera, referenceObject=ctx.director)

    # The loader's snow missions are driven to the snow and then worked with the bucket.
    ctx.director.add("ModeButtonReveal", missions=[7, 32], button=ctx.mode_buttons["loader"])
    # The excavator's missions start at the arm; a player who presses Drive gets the Arm button back
    # (the director hides every mode button when driving starts).
    ctx.director.add("ModeButtonReveal", missions=[17, 21], button=ctx.mode_buttons["excavator"])
