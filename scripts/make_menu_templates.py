#!/usr/bin/env python3
"""Writes the UI templates of the start menu, the town map, the new-town pop-up, the level's goal
banner and the framework's finish screens under content/templates/.

The layouts are in reference pixels of the level canvas (1080 x 1920, matched half way between
width and height), kept within 1000 x 1000 around the centre so they fit a phone held upright as
well as a landscape window. Change this script and run it again rather than editing the JSON:
python3 scripts/make_menu_templates.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates")

BUTTON_BLUE = [0.16, 0.42, 0.85, 1.0]
PANEL = [0.08, 0.09, 0.12, 0.9]
REGION = [0.30, 0.34, 0.42, 1.0]
CONQUERED = [0.95, 0.72, 0.12, 1.0]
GOLD_TEXT = [1.0, 0.85, 0.3, 1.0]

# The campaign's towns and the levels (regions) of each: the town borders are
# settings/RefreshCitiesLvls.json (after levels 3 and 6).
TOWNS = [("SOUTHSIDE", 3), ("UPTOWN", 3), ("DOWNTOWN", 4)]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, stretch=False):
    if stretch:
        return {"type": "Rect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "size": list(size)}
    if pivot:
        fields["pivot"] = list(pivot)
    return {"type": "Rect", "fields": fields}


def image(color, sprite=None, raycast=False, texture=None):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if texture:
        fields["texture"] = texture
    return {"type": "Image", "fields": fields}


def label(text, size, color=None):
    fields = {"text": text, "fontSize": size}
    if color:
        fields["color"] = color
    return {"type": "Label", "fields": fields}


def obj(name, components, children=None, oid=None, active=True):
    o = {}
    if oid:
        o["id"] = oid
    o["name"] = name
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def text_obj(name, text, pos, size, font, color=None, extra=None, oid=None):
    return obj(name, [rect(pos, size), label(text, font, color)] + (extra or []), oid=oid)


def button(name, pos, size, caption, target, op, color=BUTTON_BLUE):
    return obj(name, [rect(pos, size), image(color, "button", raycast=True),
                      {"type": "Button", "fields": {"onClick": [{"target": target, "op": op}]}}],
               [text_obj("Text", caption, (0, 0), size, 64)])


def town_map():
    """The campaign map: a panel, the towns with their regions (one per level), their names and
    the stars played on the region just conquered."""
    width, height = 900, 330
    town_w, town_h = 280, 240
    towns, names = [], []
    level = 1
    for t, (name, count) in enumerate(TOWNS):
        x = (t - 1) * 295
        regions = []
        cols = 2
        rows = (count + 1) // 2
        cell_w, cell_h = 124, 100 if rows > 1 else 180
        for i in range(count):
            r, c = divmod(i, cols)
            in_row = min(cols, count - r * cols)
            rx = (c - (in_row - 1) / 2) * (cell_w + 12)
            ry = ((rows - 1) / 2 - r) * (cell_h + 12)
            regions.append(obj("Region%d" % level, [rect((rx, ry), (cell_w, cell_h)), image(list(REGION), "panel")],
                               [text_obj("Number", str(level), (0, 0), (cell_w, cell_h), 48)]))
            level += 1
        towns.append(obj("Town%d" % (t + 1), [rect((x, -28), (town_w, town_h))], regions))
        names.append(text_obj("Town%dName" % (t + 1), name, (x, 128), (town_w, 50), 34, GOLD_TEXT))
    return {"root": obj("TownMap", [rect((0, 0), (width, height)), image([0.04, 0.05, 0.08, 0.85], "panel")], [
        obj("Towns", [rect(stretch=True),
                      {"type": "MapTownsColoring",
                       "fields": {"conquerColor": CONQUERED, "isEndScreen": False, "particleStars": {"ref": "stars"}}}],
            towns),
        obj("TownNames", [rect(stretch=True)], names),
        obj("Stars", [rect((0, 0), (110, 110)), image([1, 1, 1, 1], texture="ui/star.png")], oid="stars", active=False),
    ])}


CONTROLS = {
    "keysText": "W A S D or arrow keys to move. Stop in a pay zone to pay. Esc pauses.",
    "touchText": "Drag to move. Lift your finger in a pay zone to pay.",
    "gamepadText": "Left stick to move. Let go of it in a pay zone to pay.",
}


def start_menu():
    """The tap-to-start menu: the game's name, the level (number and name), its goal, the map and
    the controls of the device in use. Its panel shows one frame into the level."""
    descriptions = "settings/LevelDescriptions.json"
    view = obj("View", [rect(stretch=True), image([0.02, 0.03, 0.06, 0.72], raycast=True)], [
        text_obj("Title", "TURFLINE", (0, 350), (1000, 140), 130, GOLD_TEXT),
        obj("LevelNumber", [rect((0, 245), (900, 80)), label("LEVEL 1", 64), {"type": "LevelText"}]),
        obj("LevelName", [rect((0, 178), (900, 70)), label("", 58),
                          {"type": "LevelIntroText", "fields": {"_descriptions": descriptions, "part": "Name"}}]),
        obj("Goal", [rect((0, 112), (1000, 60)), label("", 44, [0.85, 0.9, 1.0, 1.0]),
                     {"type": "LevelIntroText", "fields": {"_descriptions": descriptions, "part": "Goal"}}]),
        {"template": "templates/TownMap.json", "name": "Map",
         "overrides": [{"object": "", "component": "Rect", "field": "anchoredPosition", "value": [0, -95]}]},
        obj("Controls", [rect((0, -305), (1000, 56)), label("", 40, [0.9, 0.9, 0.9, 1.0]),
                         {"type": "ControlsText", "fields": CONTROLS}]),
        text_obj("TapToStart", "TAP TO START", (0, -395), (800, 80), 64, GOLD_TEXT),
        # The tap hint: a marker pulsing on the words and a hand that keeps drawing toward them.
        obj("TapMarker", [rect((-300, -395), (90, 90)), image([1, 0.93, 0.8, 0.6], "circle"),
                          {"type": "UIClickAnimation", "fields": {"startTime": 0.3, "fading": 0.4}}]),
        obj("TapHand", [rect((-100, -615), (80, 80)), image([1, 0.93, 0.8, 0.95], "circle"),
                        {"type": "UIHandMoving"}]),
    ], oid="startMenuView", active=False)
    return {"root": obj("StartMenu", [rect(stretch=True),
                                      {"type": "StartMenu", "fields": {"_view": {"ref": "startMenuView"}, "IsTap": True}}],
                        [view])}


def new_town_pop_up():
    """The new-town pop-up: the dimmed game behind a card that names the town, and its button."""
    banners = []
    for oid, town, line in (("town2", "UPTOWN", "Three new turfs to take."),
                            ("town3", "DOWNTOWN", "Four turfs between you and the top.")):
        banners.append(obj(town.title() + "Banner", [rect((0, 40), (760, 300))], [
            text_obj("Town", town, (0, 60), (760, 120), 110, GOLD_TEXT),
            text_obj("Line", line, (0, -60), (740, 64), 48),
        ], oid=oid, active=False))
    card = obj("Card", [rect((0, 0), (820, 720)), image([0.08, 0.09, 0.12, 0.97], "panel", raycast=True)], [
        text_obj("Title", "NEW TOWN", (0, 270), (760, 100), 72),
    ] + banners + [
        button("CloseButton", (0, -240), (480, 150), "LET'S GO", {"ref": "popUp", "component": "NewTownPopUP"},
               "ClosePopUp"),
    ])
    background = obj("Background", [rect(stretch=True), image([0, 0, 0, 0.6], raycast=True)], [card],
                     oid="popUpBackground", active=False)
    return {"root": obj("NewTownPopUp", [rect(stretch=True), {"type": "NewTownPopUP", "fields": {
        "_refreshCitiesLvls": "settings/RefreshCitiesLvls.json",
        "background": {"ref": "popUpBackground"},
        "firstTownElements": [{"ref": "town2"}],
        "secondTownElements": [{"ref": "town3"}],
    }}], [background], oid="popUp")}


def goal_banner():
    """The level's number, name and goal low on the HUD for the first seconds of play, where it
    covers the ground behind the leader rather than the way ahead."""
    descriptions = "settings/LevelDescriptions.json"
    panel = obj("Panel", [rect((0, 310), (960, 180), anchor=(0.5, 0)), image([0.05, 0.05, 0.08, 0.7], "panel")], [
        obj("Level", [rect((-250, 45), (440, 70)), label("LEVEL 1", 54, GOLD_TEXT), {"type": "LevelText"}]),
        obj("Name", [rect((200, 45), (520, 70)), label("", 54),
                     {"type": "LevelIntroText", "fields": {"_descriptions": descriptions, "part": "Name"}}]),
        obj("Goal", [rect((0, -45), (960, 60)), label("", 42, [0.85, 0.9, 1.0, 1.0]),
                     {"type": "LevelIntroText", "fields": {"_descriptions": descriptions, "part": "Goal"}}]),
    ], oid="goalPanel")
    return {"root": obj("GoalBanner", [rect(stretch=True),
                                       {"type": "GoalBanner", "fields": {"_root": {"ref": "goalPanel"}, "_showSeconds": 5}}],
                        [panel])}


def finish_screens():
    """The framework's signal-driven finish (the game's own flow never raises its signal): the
    handler, its win and lose screens, the money panel shown between the level's start and
    finish signals, and the progress bar between two level numbers."""
    handler = {"ref": "finishScreens", "component": "FinishLevelHandler"}

    def view(name, oid, title, win, op):
        children = [text_obj("Title", title, (0, 330), (760, 120), 96, GOLD_TEXT),
                    obj("Level", [rect((0, 200), (760, 80)), label("", 60)], oid=oid + "Level")]
        # Both screens have the earned panel; the lose screen opens with it hidden.
        children.append(obj("Earn", [rect((0, 40), (600, 130))], [
            obj("Icon", [rect((-170, 0), (110, 110)), image([1, 1, 1, 1], texture="ui/star.png")]),
            obj("Amount", [rect((60, 0), (320, 110)), label("", 72)], oid=oid + "Amount"),
        ], oid=oid + "Earn"))
        children.append(obj("Button", [rect((0, -300), (480, 150)), image(BUTTON_BLUE, "button", raycast=True),
                                       {"type": "Button", "fields": {"onClick": [
                                           {"target": {"ref": oid, "component": "FinishView"}, "op": "OnCollect"}]}}],
                            [text_obj("Text", "NEXT" if win else "AGAIN", (0, 0), (480, 150), 64)]))
        fields = {"_view": {"ref": oid + "View"}, "_levelText": {"ref": oid + "Level", "component": "Label"},
                  "_onPress": [{"target": handler, "op": op}]}
        fields["_earn"] = {"ref": oid + "Earn"}
        fields["_earnText"] = {"ref": oid + "Amount", "component": "Label"}
        return obj(name, [rect(stretch=True), {"type": "FinishView", "fields": fields}], [
            obj("View", [rect(stretch=True), image([0, 0, 0, 0.6], raycast=True)], [
                obj("Panel", [rect((0, 0), (860, 900)), image(PANEL, "panel")], children)], oid=oid + "View"),
        ], oid=oid)

    # Under the HUD's two level wallets, in the same style.
    money_back = image([0.05, 0.05, 0.08, 0.55], "panel")
    money_back["fields"]["coversWorldUi"] = True  # a wallet: world tags never show through it
    money = obj("MoneyPanel", [rect((190, -310), (330, 100), anchor=(0, 1)), money_back], [
        obj("Icon", [rect((-120, 0), (80, 80)), image([1, 1, 1, 1], texture="ui/star.png")]),
        obj("Amount", [rect((10, 0), (320, 90)), label("0", 48), {"type": "MoneyText"}]),
    ], oid="moneyPanel")
    bar = obj("Progress", [rect((0, -240), (700, 90), anchor=(0.5, 1))], [
        obj("Panel", [rect(stretch=True)], [
            obj("Track", [rect((0, 0), (520, 36)), image([0.02, 0.02, 0.03, 0.6], "gauge")]),
            obj("Bar", [rect((-260, 0), (520, 36), pivot=(0, 0.5)), image([0.3, 0.85, 0.35, 1])], oid="progressBar"),
            obj("Current", [rect((-310, 0), (80, 70)), label("1", 48)], oid="progressCurrent"),
            obj("Next", [rect((310, 0), (80, 70)), label("2", 48)], oid="progressNext"),
        ], oid="progressPanel", active=False),
    ])
    bar["components"].append({"type": "UiProgressViewBar", "fields": {
        "_currentLevelText": {"ref": "progressCurrent", "component": "Label"},
        "_nextLevelText": {"ref": "progressNext", "component": "Label"},
        "_bar": {"ref": "progressBar", "component": "Rect"}}})
    bar["components"].append({"type": "UiProgressView", "fields": {
        "_panel": {"ref": "progressPanel"}, "_viewBar": {"ref": "progress", "component": "UiProgressViewBar"}}})
    bar["id"] = "progress"
    return {"root": obj("FinishScreens", [rect(stretch=True), {"type": "FinishLevelHandler", "fields": {
        "_success": {"ref": "success", "component": "FinishView"},
        "_fail": {"ref": "fail", "component": "FinishView"},
        "_delayOnWin": 2, "_delayOnLose": 2}},
        {"type": "MoneyView", "fields": {"_root": {"ref": "moneyPanel"}}}], [
        money, bar,
        view("Success", "success", "YOU WIN", True, "OnPressNext"),
        view("Fail", "fail", "YOU LOSE", False, "OnPressReplay"),
    ], oid="finishScreens")}


def write(name, doc):
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("TownMap.json", town_map())
    write("StartMenu.json", start_menu())
    write("NewTownPopUp.json", new_town_pop_up())
    write("GoalBanner.json", goal_banner())
    write("FinishScreens.json", finish_screens())
