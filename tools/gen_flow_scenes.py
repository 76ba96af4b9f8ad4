#!/usr/bin/env python3
"""Writes the menu scenes and the mission panels of the gameplay scene.

  assets/scenes/MainMenuView.json         the main menu (build index 1)
  assets/scenes/SelectionView_2022.json   the selection screen with its 44 mission entries
  assets/scenes/parts/panels.json         a list of root objects for the gameplay scene's generator
                                          to include: the mission manager, the result, pause and
                                          commercial panels, the briefing, the intro and the
                                          objective table (ids 9000-9999)

Layout is in a 1280 x 720 reference screen, origin at the centre, y up: every element's position
is its Transform's localPosition relative to its parent.

  --check   write nothing; exit 1 and name every file that differs from what would be written.
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCENES = ROOT / "assets" / "scenes"

MISSIONS = 44
CLICK = "click"
TYPING = "typing"

# Palette shared by the menus and panels.
BACKDROP = [0.10, 0.12, 0.16, 1.0]
PANEL = [0.14, 0.17, 0.22, 0.94]
BUTTON = [0.96, 0.70, 0.12, 1.0]
BUTTON_DARK = [0.30, 0.34, 0.40, 1.0]
LABEL = [0.08, 0.08, 0.08, 1.0]
TEXT = [1.0, 1.0, 1.0, 1.0]
LOCK = [0.05, 0.05, 0.05, 0.75]
NEWEST = [0.20, 0.85, 0.30, 1.0]
VICTORY = [0.12, 0.45, 0.20, 0.94]
FAILURE = [0.55, 0.14, 0.12, 0.94]
FLARE = [1.0, 0.85, 0.30, 1.0]


# --- scene building blocks -------------------------------------------------------------------

def node(name, x=0, y=0, id=None, active=True, components=(), children=()):
    o = {}
    if id is not None:
        o["id"] = id
    o["name"] = name
    if not active:
        o["active"] = False
    o["position"] = [x, y, 0]
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def image(color):
    return {"type": "Image", "fields": {"color": color}}


def text(value, size=24, color=TEXT):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color}}


def call(target, component, op, *args):
    c = {"target": target, "component": component, "op": op}
    if args:
        c["args"] = list(args)
    return c


def button(calls, interactable=True):
    fields = {"onClick": list(calls)}
    if not interactable:
        fields["interactable"] = False
    return {"type": "Button", "fields": fields}


def labelled_button(name, x, y, id, label, calls, color=BUTTON, active=True, interactable=True):
    return node(name, x, y, id=id, active=active,
                components=[image(color), button(calls, interactable)],
                children=[node("Label", components=[text(label, 28, LABEL)])])


def audio_source():
    """The source a component's one-shots play on; it has no clip of its own."""
    return {"type": "AudioSource", "fields": {"playOnAwake": False}}


def component(type_name, **fields):
    return {"type": type_name, "fields": fields}


# --- main menu ---------------------------------------------------------------------------------

def main_menu():
    menu = 1
    main_buttons, exit_dialog, loading = 10, 20, 30
    play, cont, more, rate, exit_button, privacy = 11, 12, 13, 14, 15, 16
    policy, cross, title, machine = 40, 41, 3, 5
    return {"name": "Mainmenu", "objects": [
        node("MenuCanvas", id=menu, components=[
            audio_source(),
            component("Menu_Vorel", dialogexit=exit_dialog, mainmenu=main_buttons, buttonSound=CLICK,
                      Loading=loading),
            component("MainMenu", dialogexit=exit_dialog, play=play, ContinueBtn=cont, feedback=privacy,
                      exitbt=exit_button, playerobj1=machine, buttonSound=CLICK, gamename=title),
            component("privacypolicy", scrollview=policy, crossbt=cross, privacyButton=privacy),
            component("SideModeEntrance", sceneName="CombatArena"),
        ], children=[
            node("Background", components=[image(BACKDROP)]),
            node("BannerSlot", 0, 335, components=[component("BannerAdz")]),
            node("Title", 0, 260, id=title, components=[text("GROUNDWORKS", 72)]),
            node("Machine", -400, 0, id=machine, components=[image(BUTTON_DARK)]),
            node("MainButtons", 200, 0, id=main_buttons, children=[
                labelled_button("PlayButton", 0, 100, play, "PLAY", [call(menu, "Menu_Vorel", "Play")]),
                labelled_button("ContinueButton", 0, 20, cont, "CONTINUE", [call(menu, "MainMenu", "Continue")]),
                labelled_button("MoreGamesButton", -120, -60, more, "MORE GAMES",
                                [call(menu, "Menu_Vorel", "moreapps")], BUTTON_DARK),
                labelled_button("RateButton", 120, -60, rate, "RATE US", [call(menu, "Menu_Vorel", "rateus")],
                                BUTTON_DARK),
                labelled_button("ExitButton", 0, -140, exit_button, "EXIT", [call(menu, "Menu_Vorel", "Exit")],
                                BUTTON_DARK),
                labelled_button("ArenaButton", 0, -220, None, "ARENA", [call(menu, "SideModeEntrance", "Enter")],
                                BUTTON_DARK),
            ]),
            labelled_button("PrivacyButton", 540, -320, privacy, "PRIVACY",
                            [call(menu, "privacypolicy", "OnPrivacyButtonClicked")], BUTTON_DARK),
            node("PrivacyPolicy", id=policy, active=False, components=[image(PANEL)], children=[
                node("PolicyText", 0, 60, components=[text(
                    "We store your mission progress and settings on this device only.\n"
                    "Advertising partners may use a device identifier to choose the ads you see,\n"
                    "as you agreed when the game first started.", 24)]),
                labelled_button("ReadOnline", 0, -160, None, "READ ONLINE", [call(menu, "Menu_Vorel", "FeedBack")]),
            ]),
            labelled_button("CloseButton", 560, 300, cross, "X", [call(menu, "privacypolicy", "OnExitButtonClicked")],
                            BUTTON_DARK, active=False),
            node("ExitDialog", id=exit_dialog, active=False, components=[image(PANEL)], children=[
                node("Question", 0, 60, components=[text("Do you really want to quit?", 36)]),
                labelled_button("YesButton", -120, -60, 21, "YES", [call(menu, "Menu_Vorel", "ButtonYes")]),
                labelled_button("NoButton", 120, -60, 22, "NO", [call(menu, "Menu_Vorel", "ButtonNo")]),
            ]),
            node("LoadingOverlay", id=loading, active=False, components=[image(BACKDROP)], children=[
                node("LoadingLabel", 0, -200, components=[text("Loading...", 36)]),
            ]),
        ]),
        analytics_service(),
    ]}


# --- selection screen --------------------------------------------------------------------------

ENTRY_ID = 100
COLUMNS = 11


def mission_entry(mission, selection):
    x = -500 + 100 * (mission % COLUMNS)
    y = 180 - 110 * (mission // COLUMNS)
    return node(f"Mission {mission + 1}", x, y, id=ENTRY_ID + mission,
                components=[image(BUTTON),
                            button([call(selection, "SelectionS_Vorel", "levels", mission)], interactable=False)],
                children=[
                    node("Number", components=[text(str(mission + 1), 32, LABEL)]),
                    node("Lock", components=[image(LOCK)]),
                    node("Newest", 0, 40, active=False, components=[image(NEWEST)]),
                ])


def selection():
    sel = 1
    back, title, back_button, entries, loading, bar, percent = 2, 3, 5, 10, 30, 31, 32
    mode, tagline = 50, 60
    flares = [51 + i for i in range(7)]
    return {"name": "SelectionView_2022", "objects": [
        node("SelectionCanvas", id=sel, components=[
            audio_source(),
            component("SelectionS_Vorel", back=back, loading=loading, button_back=back_button,
                      level_selection=entries, buttonSound=CLICK, levelOpen=0,
                      levelsContent=[ENTRY_ID + m for m in range(MISSIONS)], loadingslider=bar,
                      loadingtext=percent),
        ], children=[
            node("Background", id=back, components=[image(BACKDROP)]),
            node("BannerSlot", 0, 335, components=[component("BannerAdz")]),
            node("Title", 0, 310, id=title, components=[text("SELECT MISSION", 48)]),
            labelled_button("BackButton", -560, 310, back_button, "BACK",
                            [call(sel, "SelectionS_Vorel", "OnBtnBack")], BUTTON_DARK),
            node("LevelSelection", id=entries, children=[mission_entry(m, sel) for m in range(MISSIONS)]),
            node("ModeStrip", 0, -300, id=mode,
                 components=[component("ModeView", **{f"flare{i + 1}": flares[i] for i in range(7)})],
                 children=[node(f"Flare {i + 1}", -180 + 60 * i, 0, id=flares[i], active=False,
                                components=[image(FLARE)]) for i in range(7)]),
            node("Tagline", 0, -250, id=tagline, components=[
                text("", 26),
                audio_source(),
                component("missions", missionbottom=tagline,
                          bottomstatements=["Pick a job, climb into the cab and get the work done."],
                          typingsound=TYPING),
            ]),
            node("LoadingOverlay", id=loading, active=False, components=[image(BACKDROP)], children=[
                node("LoadingBar", 0, -200, id=bar, components=[
                    image(BUTTON), {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0,
                                                                 "interactable": False}}]),
                node("LoadingText", 0, -140, id=percent, components=[text("<size=35>0%</size>", 35)]),
                node("LoadingHint", 0, 0, components=[text("Check your mirrors before you reverse.", 28)]),
            ]),
        ]),
    ]}


# --- gameplay scene panels ---------------------------------------------------------------------

# The machine and the job of every mission, for its briefing.
BRIEFINGS = [
    "Start the tractor and drive it down the farm road to the yard.",
    "Take the tractor and trailer out of the depot and bring them to the site.",
    "Haul the loaded materials on the trailer to the building site.",
    "Drive the trailer rig across town to the drop-off point.",
    "Drive the wheel loader to the work area.",
    "Carry the wheel loader on the big truck to the new site.",
    "Take the wheel loader round the yard and clear the way.",
    "Work the wheel loader beside the excavator and the dump truck.",
    "Steer the wheel loader through the checkpoints.",
    "Deliver the wheel loader on the big truck.",
    "Bring the wheel loader to the far end of the site.",
    "Drive the dump truck to the quarry.",
    "Load the dump truck onto the big truck and carry it away.",
    "Take the dump truck up the hill road to the depot.",
    "Drive the excavator off the trailer and onto the site.",
    "Carry the excavator on the big truck to the digging site.",
    "Move the excavator to the edge of the pit.",
    "Dig the earth and load the dump truck: fill it with three full buckets.",
    "Drive the loaded dump truck to the tipping point.",
    "Take the dump truck through the checkpoints.",
    "Move the excavator to the second pit.",
    "Dig out the trench and load every bucket into the dump truck.",
    "Bring the loaded dump truck down to the tipping point.",
    "Drive the excavator back to the depot.",
    "Pick up the pallet with the forklift and set it down in the bay.",
    "Carry the forklift on the big truck to the warehouse.",
    "Stack the pallets in the warehouse with the forklift.",
    "Take the forklift and the gravel on the big truck to the site.",
    "Move the pallets across the yard with the forklift.",
    "Clear the snow from the road with the wheel loader.",
    "Carry the wheel loader on the big truck over the pass.",
    "Push the snow piles off the yard with the wheel loader.",
    "Dig at the second spot with the wheel loader.",
    "Drive the dump truck along the mountain road.",
    "Take the excavator quickly across the site.",
    "Deliver the excavator on the big truck to the bridge works.",
    "Drive the excavator to the river bank.",
    "Bring the dump truck to the gravel pit.",
    "Unload the lorry with the forklift.",
    "Carry the forklift on the big truck to the harbour.",
    "Fill the racks with the forklift.",
    "Load the containers with the forklift.",
    "Carry the forklift and the car on the big truck.",
    "Finish the last delivery with the forklift.",
]
assert len(BRIEFINGS) == MISSIONS

MANAGER, CANVAS, OBJECTIVES = 9000, 9001, 9002
BRIEFING, PLAY, BRIEFING_TEXT = 9100, 9101, 9102
PAUSE = 9110
VICTORY_PANEL, NEXT, RATE_PROMPT = 9120, 9121, 9130
FAILED_PANEL, PAUSED_PANEL, COMMERCIAL_PANEL = 9140, 9160, 9180
WATCH_AD = 9150
INTRO, INTRO_BANNER = 9200, 9201
ATTEMPTS, ATTEMPT_TEXT, START_HINT, FADE = 9300, 9301, 9310, 9320


def manager_call(op, *args):
    return call(MANAGER, "Manager_Vorel", op, *args)


# --- analytics: where a play-through's events come from ---------------------------------------

ANALYTICS = 9400


def analytics_service():
    """The menu's GAnalytics, kept for the run (a later visit's copy removes itself)."""
    return node("Analytics", components=[component("GAnalytics")])


def analytics_call(op):
    """A button's report to the mission's analytics (the mission number is read when pressed)."""
    return call(ANALYTICS, "MissionAnalytics", op)


def mission_analytics(outcome=None):
    """On a result panel: the mission's outcome is reported when the panel opens."""
    return component("MissionAnalytics", reportOnEnable=outcome) if outcome else component("MissionAnalytics")


def analytics_objects():
    return [node("MissionAnalytics", id=ANALYTICS, components=[component("AnalyticsHandler"), mission_analytics()])]


def panels():
    one_objective_each = [{"All": [{"type": 0, "AsociatedObjects": []}]} for _ in range(MISSIONS)]
    return [
        node("MissionManager", id=MANAGER, components=[
            component("Manager_Vorel", PlayButton=PLAY, AttemptImage=ATTEMPTS, buttonSound=CLICK,
                      startpanal=START_HINT, ContinueBtn=NEXT),
        ]),
        node("MissionCanvas", id=CANVAS, components=[
            audio_source(),
            component("Panels_Vorel", successPanel=VICTORY_PANEL, failedPanel=FAILED_PANEL,
                      pausedPanel=PAUSED_PANEL, commercialpanel=COMMERCIAL_PANEL, victorypanel=VICTORY_PANEL,
                      PauseBtn=PAUSE, lvlComplete="level_complete", lvlFail="level_fail", buttonSound=CLICK),
        ], children=[
            node("Briefing", 0, -220, id=BRIEFING, components=[
                image(PANEL),
                audio_source(),
                component("Statements", missionbottom=BRIEFING_TEXT, bottomstatements=BRIEFINGS,
                          typingsound=TYPING, play=PLAY),
            ], children=[
                node("BriefingText", 0, 30, id=BRIEFING_TEXT, components=[text("", 28)]),
                labelled_button("PlayButton", 0, -50, PLAY, "START", [
                    manager_call("StartGame"),
                    manager_call("firsttime"),
                    call(BRIEFING, "GameObject", "SetActive", False),
                    call(INTRO, "GameObject", "SetActive", True),
                    analytics_call("Started"),
                ], active=False, interactable=False),
            ]),
            labelled_button("PauseButton", 590, 320, PAUSE, "II", [manager_call("OnTapPause"), analytics_call("Paused")],
                            BUTTON_DARK,
                            active=False),
            node("AttemptBanner", -520, 320, id=ATTEMPTS,
                 components=[image(PANEL), component("AttemptCounter", label=ATTEMPT_TEXT)], children=[
                node("AttemptText", id=ATTEMPT_TEXT, components=[text("ATTEMPT", 24)]),
                labelled_button("CloseAttempts", 110, 0, None, "X", [manager_call("HideAttempts")], BUTTON_DARK),
            ]),
            node("StartHint", 0, 120, id=START_HINT, active=False, components=[image(PANEL)], children=[
                node("HintText", 0, 30, components=[text(
                    "Curl the bucket into the ground, then swing over the truck to tip it.", 26)]),
                labelled_button("HintOk", 0, -50, None, "OK", [call(START_HINT, "GameObject", "SetActive", False)]),
            ]),
            # The result panels carry the ad triggers: an interstitial shows as a panel opens.
            node("VictoryPanel", id=VICTORY_PANEL, active=False,
                 components=[image(VICTORY), component("Show_Admob_InterstitialAd"), mission_analytics("Completed")],
                 children=[
                node("Title", 0, 200, components=[text("MISSION COMPLETE", 56)]),
                labelled_button("NextButton", 220, -160, NEXT, "NEXT", [manager_call("OnTapNext"), analytics_call("Next")]),
                labelled_button("RestartButton", 0, -160, 9122, "RESTART", [manager_call("OnTapRestart")],
                                BUTTON_DARK),
                labelled_button("MenuButton", -220, -160, 9123, "MENU",
                                [manager_call("OnTapMain"), analytics_call("BackToMenu")], BUTTON_DARK),
                node("RatePrompt", 0, 40, id=RATE_PROMPT, components=[image(PANEL)], children=[
                    node("RateQuestion", 0, 40, components=[text("Enjoying the work? Rate us!", 30)]),
                    labelled_button("RateButton", -110, -30, 9131, "RATE", [
                        manager_call("OnRated"), call(RATE_PROMPT, "GameObject", "SetActive", False)]),
                    labelled_button("LaterButton", 110, -30, 9132, "LATER", [
                        manager_call("OnLater"), call(RATE_PROMPT, "GameObject", "SetActive", False)],
                        BUTTON_DARK),
                ]),
            ]),
            node("FailedPanel", id=FAILED_PANEL, active=False,
                 components=[image(FAILURE), component("Show_Admob_InterstitialAd"), mission_analytics("Failed")],
                 children=[
                node("Title", 0, 200, components=[text("MISSION FAILED", 56)]),
                node("WatchAdButton", 0, -60, id=WATCH_AD, components=[
                    image(BUTTON), button([call(WATCH_AD, "RewardedVideoAdz", "ShowRewarded")]),
                    component("RewardedVideoAdz")], children=[
                    node("Label", components=[text("WATCH AN AD", 24)])]),
                labelled_button("RestartButton", 120, -160, 9141, "RESTART", [manager_call("OnTapRestart")]),
                labelled_button("MenuButton", -120, -160, 9142, "MENU",
                                [manager_call("OnTapMain"), analytics_call("BackToMenu")], BUTTON_DARK),
            ]),
            node("PausedPanel", id=PAUSED_PANEL, active=False,
                 components=[image(PANEL), component("ShowMediumRectangle")], children=[
                node("Title", 0, 200, components=[text("PAUSED", 56)]),
                labelled_button("ResumeButton", 0, 40, 9161, "RESUME", [manager_call("OnTapResume")]),
                labelled_button("RestartButton", 0, -50, 9162, "RESTART", [manager_call("OnTapRestart")],
                                BUTTON_DARK),
                labelled_button("MenuButton", 0, -140, 9163, "MENU", [manager_call("OnTapMain")], BUTTON_DARK),
            ]),
            node("CommercialPanel", id=COMMERCIAL_PANEL, active=False, components=[image(PANEL)], children=[
                node("Title", 0, 200, components=[text("COMMERCIAL BREAK", 48)]),
                labelled_button("ContinueButton", 0, -160, 9181, "CONTINUE", [
                    call(COMMERCIAL_PANEL, "GameObject", "SetActive", False),
                    call(CANVAS, "Panels_Vorel", "ShowUI")]),
            ]),
            node("ObjectiveFade", id=FADE, active=False, components=[image([0.0, 0.0, 0.0, 0.0])]),
        ]),
        node("Objectives", id=OBJECTIVES, components=[
            component("StatmentView", AllObjectives=one_objective_each, toFade=FADE),
        ]),
        node("MissionIntro", id=INTRO, active=False, components=[
            component("LevelIntro", ToEnable=[INTRO_BANNER], DontRotate=False, delay=2.0),
        ], children=[
            node("ObjectiveBanner", 0, 200, id=INTRO_BANNER, active=False, components=[text("GET TO WORK!", 48)]),
        ]),
    ] + analytics_objects()


# --- output ------------------------------------------------------------------------------------

def render(document):
    return json.dumps(document, indent=1, ensure_ascii=False) + "\n"


def outputs():
    return {
        SCENES / "MainMenuView.json": render(main_menu()),
        SCENES / "SelectionView_2022.json": render(selection()),
        SCENES / "parts" / "panels.json": render(panels()),
    }


def main(argv):
    check = "--check" in argv[1:]
    unknown = [a for a in argv[1:] if a != "--check"]
    if unknown:
        print(f"usage: {Path(argv[0]).name} [--check]", file=sys.stderr)
        return 2
    stale = []
    for path, content in outputs().items():
        current = path.read_text(encoding="utf-8") if path.exists() else None
        if current == content:
            continue
        if check:
            stale.append(path)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(content, encoding="utf-8")
    for path in stale:
        print(f"{path.relative_to(ROOT)} is out of date: run tools/{Path(argv[0]).name}", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
