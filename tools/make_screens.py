#!/usr/bin/env python3
"""Lays out the five screens of the game as prefabs.

Writes assets/Prefabs/Screens/{MenuHome,MenuGame,MenuLose,MenuWin,MenuShop}.json. Each screen
is a full-screen rectangle with its own Canvas and its menu component; positions and sizes
are reference units of the 1248 x 2688 portrait screen (a canvas is always 2688 units high).
Buttons are named after the menu fields that hold them (bPlay, bBack, ...), so a play-testing
script taps "MenuHome/bPlay". Every word on screen is a label with an I18nElement whose text is its localisation key; the
numbers (level, balance, diamonds, progress, prices) and the win screen's skill title ("New
skill", "New skill: Tornado") are written by the components.

References stay inside each file. What a screen needs from the rest of the scene it reaches
through the registry (GAME, DATAMANAGER, CurrencyManager.Instance, PredictionManager.Instance);
the scene fills the few fields that name objects elsewhere with overrides: the skill of each
skill button (BSkillAction.skill) and the visual and icon of each shop item (SkinItem).

The sprites come from tools/make_sprites.py (assets/Sprites/UI).

    tools/make_screens.py [--out assets/Prefabs/Screens]
"""

import argparse
import json
import os
import re

UI = "Sprites/UI/"
INK = "#28304A"
WHITE = "#FFFFFF"

# Anchor presets: the point of the parent a child is placed from.
CENTER = (0.5, 0.5)
TOP = (0.5, 1.0)
BOTTOM = (0.5, 0.0)
TOP_LEFT = (0.0, 1.0)
TOP_RIGHT = (1.0, 1.0)


def rect(pos=(0, 0), size=(100, 100), anchor=CENTER, pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def image(sprite=None, color=None, raycast=False, **extra):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = UI + sprite
    if color:
        c["color"] = color
    c.update(extra)
    return c


# Labels straight over the 3D view get a dark outline: they stay readable over pale water and
# sky. Labels on panels and buttons have their backing already.
OUTLINE = "#0B1F4DC8"


def text(value, size, color=WHITE, align="MiddleCenter", outline=False):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color}
    if outline:
        t["outlineColor"] = OUTLINE
    return t


def node(name, *components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = list(components)
    if children:
        n["children"] = children
    return n


def label(name, key, size, pos=(0, 0), box=(600, 120), color=WHITE, anchor=CENTER, align="MiddleCenter",
          outline=False):
    """A localised word: its text is the key."""
    return node(name, rect(pos, box, anchor), text(key, size, color, align, outline), {"type": "I18nElement"})


def icon(sprite, size, pos=(0, 0), name="Icon", color=None):
    return node(name, rect(pos, (size, size)), image(sprite, color))


def wide_button(name, sprite, key, pos, anchor=CENTER, glyph=None, size=(600, 200)):
    """A 3:1 candy button with a word and an optional glyph at its left."""
    children = [label("Label", key, 84, (30 if glyph else 0, 6), (size[0] - 120, size[1] - 40))]
    if glyph:
        children.append(icon(glyph, 96, (-size[0] / 2 + 90, 6)))
    return node(name, rect(pos, size, anchor), image(sprite, raycast=True), {"type": "Button"}, children=children)


def round_button(name, sprite, glyph, pos, size=160, anchor=CENTER, extra=()):
    return node(name, rect(pos, (size, size), anchor), image(sprite, raycast=True), {"type": "Button"}, *extra,
                children=[icon(glyph, int(size * 0.6), (0, 4))])


def balance(name, pos, anchor=TOP_RIGHT, path=""):
    """The diamond balance: a dark pill with the diamond icon and a counting label."""
    prefix = path + name + "/"
    return node(name, rect(pos, (380, 120), anchor), image("Pill", "#FFFFFFD0"),
                {"type": "CurrencyDisplay", "currencyType": "Gem", "tmpDisplay": prefix + "Count",
                 "currencyIcon": prefix + "Icon"},
                children=[icon("Diamond", 110, (-125, 0)),
                          node("Count", rect((50, 0), (240, 110)), text("0", 68, WHITE, "MiddleRight"))])


def level_banner(name, pos, number_size, anchor=TOP, color=WHITE, backdrop=False):
    """The word "Level" over the level number, on a dark veil when it floats over the scene."""
    veil = [image("Pill", "#FFFFFF70")] if backdrop else []
    return node(name, rect(pos, (700, 140 + number_size), anchor), *veil, children=[
        label("Label", "Level", 60, (0, number_size / 2 + 10), (600, 90), color=color, outline=color == WHITE),
        node("Number", rect((0, -40), (600, number_size + 20)), text("1", number_size, color, outline=color == WHITE),
             {"type": "LevelDisplay"})])


def screen(name, component, order, children, backdrop=None):
    components = [stretch(), {"type": "Canvas", "sortingOrder": order}]
    if backdrop:
        components.append(image(color=backdrop))
    components.append(component)
    return node(name, *components, children=children)


# --- the screens ---------------------------------------------------------------------------------

def menu_home():
    return screen("MenuHome", {"type": "MenuHome", "bPlay": "bPlay", "bSetting": "bSetting", "bShop": "bShop",
                                     "levelBanner": "Level", "balance": "Balance"}, 1, [
        level_banner("Level", (0, -200), 180, backdrop=True),
        balance("Balance", (-40, -70), path=""),
        round_button("bSetting", "ButtonRoundBlue", "Settings", (40, -60), anchor=TOP_LEFT),
        node("bShop", rect((-40, -220), (160, 160), TOP_RIGHT), image("ButtonRoundOrange", raycast=True),
             {"type": "Button"}, children=[
                 icon("Shop", 96, (0, 8)),
                 label("Label", "Shop", 40, (0, -110), (260, 60), outline=True)]),
        wide_button("bPlay", "ButtonGreen", "Play", (0, 560), BOTTOM, size=(640, 214)),
        # Steering is the hint of the players who steer; the one-line variant taps its tricks.
        node("Hint", rect((0, 380), (1000, 90), BOTTOM), text("Drag to steer", 56, outline=True), {"type": "I18nElement"},
             {"type": "ABOneLineDisplayOrHide", "isABGameObject": False}),
        node("HintOneLine", rect((0, 380), (1100, 90), BOTTOM), text("Tap a trick to pass obstacles", 56, outline=True),
             {"type": "I18nElement"}, {"type": "ABOneLineDisplayOrHide", "isABGameObject": True}),
    ])


SKILLS = [  # child order is the tutorial's index: 0 jump, 1 roll, 2 spin, 3 boost
    ("Jump", "SkillJump", "ButtonRoundBlue", "Jump", True),
    ("Roll", "SkillRoll", "ButtonRoundPink", "Roll", False),
    ("Spin", "SkillTornado", "ButtonRoundGreen", "Tornado", False),
    ("Boost", "SkillRampBoost", "ButtonRoundOrange", "Boost", False),
]


def skill_button(name, glyph, face, key, unlocked, x):
    path = "Skills/" + name + "/"
    return node(name, rect((x, 0), (230, 230)), image(face, raycast=True), {"type": "Button"},
                {"type": "BSkillAction", "icon": path + "Icon", "skill": None, "isUnlocked": unlocked,
                 "lockImage": path + "Lock"},
                children=[icon(glyph, 140, (0, 6)),
                          icon("Lock", 90, (80, 80), name="Lock"),
                          label("Label", key, 42, (0, -150), (280, 70), outline=True)])


def minigame():
    """The quick-time panel: the gauge (track, fill, zone, cursor), the tap button, the x3 that
    jiggles and the praise text, which the challenge places at (0, 1200) from the panel's
    centre. The panel sits below the middle of the screen so that the praise lands in the
    sky, clear of the level banner at the top."""
    gauge_w, gauge_h = 1000, 100
    zone = "Minigame/Gauge/"
    return node("Minigame", rect((0, -400), (1100, 2400)),
                {"type": "Minigame", "bUnlock": "Minigame/bUnlock", "Cursor": zone + "Cursor",
                 "ZoneCorrect": zone + "Zone", "bUnlockColor": "Minigame/bUnlock",
                 "BarUnlockFillamount": zone + "Fill", "BarZoneCorrect": zone + "ZoneFill",
                 "ZoneCorrectColor": zone + "Zone", "tMultiplier": "Minigame/Multiplier", "text": "Minigame/Praise",
                 "finaleCount": "FinaleCount"},
                active=False, children=[
                    node("Backdrop", rect((0, -240), (1100, 760)), image("Panel", "#1A2340C8")),
                    label("Hint", "Tap when the bar is in the green zone!", 44, (0, 40), (1060, 140)),
                    node("Gauge", rect((0, -120), (gauge_w, gauge_h)), image("GaugeTrack"), children=[
                        node("ZoneFill", rect((0, 0), (gauge_w, gauge_h)),
                             image(color="#FFFFFF00", imageType="Filled", fillMethod="Horizontal", fillAmount=0.5)),
                        node("Fill", rect((0, 0), (gauge_w, gauge_h)),
                             image("GaugeFill", imageType="Filled", fillMethod="Horizontal", fillAmount=0)),
                        node("Zone", rect((0, 0), (gauge_w / 5, 90)), image("GaugeZone", "#00FF00B0")),
                        node("Cursor", rect((-gauge_w / 2, -90), (60, 90)), image("GaugeCursor"))]),
                    node("bUnlock", rect((0, -420), (300, 300)), image("ButtonRoundWhite", raycast=True), {"type": "Button"},
                         children=[label("Label", "TAP!", 80, (0, 6), (280, 140))]),
                    node("Multiplier", rect((360, 150), (256, 160)), image("X3")),
                    node("Praise", rect((0, 1200), (1100, 220)), text("", 120, outline=True)),
                ])


def finale_count():
    """The run's diamonds over the rider once the challenge is passed ("17 x3", then counting
    up to the tripled total); the component anchors the label at the rider on screen."""
    return node("FinaleCount", stretch(),
                {"type": "FinaleCount", "label": "FinaleCount/Label", "count": "FinaleCount/Label/Count"},
                active=False, children=[
                    node("Label", rect((0, 0), (620, 200)), image("Pill", "#1A2340B0"), children=[
                        icon("Diamond", 150, (-200, 0)),
                        node("Count", rect((70, 0), (420, 190)), text("", 120, WHITE, "MiddleLeft", outline=True))])])


def skill_hint(name, active=True):
    """A text above one skill button (the code moves it to the button's X)."""
    return node(name, rect((0, 580), (600, 130), BOTTOM), image("Pill", "#1A2340E0"), {"type": "SkillHint"},
                active=active, children=[label("Label", "Tap to jump!", 60, (0, 4), (570, 110))])


def menu_game():
    return screen("MenuGame", {"type": "MenuGame", "bBack": "bBack", "QTE": "Minigame", "buttonsList": "Skills",
                               "darkScreenTutorial": "DarkScreen"}, 1, [
        node("DarkScreen", stretch(), image(color="#000000A0"), active=False,
             children=[skill_hint("LessonHint")]),
        skill_hint("BarHint", active=False),
        node("FirstBarHint", {"type": "FirstBarHint", "hint": "BarHint"}),
        round_button("bBack", "ButtonRoundPink", "Back", (40, -60), size=140, anchor=TOP_LEFT),
        level_banner("Level", (0, -80), 110),
        balance("Balance", (-40, -70)),
        node("Skills", rect((0, 300), (1200, 240), BOTTOM),
             children=[skill_button(*s, x=-420 + 280 * i) for i, s in enumerate(SKILLS)]),
        minigame(),
        finale_count(),
    ])


def menu_lose():
    return screen("MenuLose", {"type": "MenuLose", "bRetry": "Panel/bRetry"}, 2, [
        node("Panel", rect((0, 80), (1000, 1200)), image("Panel", raycast=True), children=[
            node("Ribbon", rect((0, 560), (880, 220)), image("Ribbon"), children=[
                label("Title", "Level failed", 84, (0, 6), (820, 160))]),
            level_banner("Level", (0, 80), 240, anchor=CENTER, color=INK),
            wide_button("bRetry", "ButtonOrange", "Retry", (0, -420), glyph="Retry"),
        ]),
    ], backdrop="#00000070")


# Where the win camera frames the celebrating rider: the middle of the screen, from about 760 to
# 1760 units from the top. The win screen's panels keep above and below that band.
def menu_win():
    return screen("MenuWin", {
        "type": "MenuWin", "bNext": "bNext", "background": "Background", "multiplier": "Background/Multiplier",
        "tGems": "Background/Gems", "moneySprite": UI + "Diamond", "predictionUI": "Prediction",
        "predictionSlider": "Prediction/Slider", "tPercentage": "Prediction/Percentage",
        "predictionIcon": "Prediction/Icon", "lights": "Prediction/Lights", "tSkillTitle": "Prediction/Title"}, 2, [
        balance("Balance", (-40, -70)),
        node("Ribbon", rect((0, -210), (960, 200), TOP), image("Ribbon"), children=[
            label("Title", "Level complete!", 84, (0, 6), (900, 150))]),
        # The panel fills at its anchor, above the rider, then settles 20 units higher. Its
        # title is written by the screen: "New skill", then the name of the skill it unlocks.
        node("Prediction", rect((0, 20), (940, 320), (0.5, 0.78), CENTER), image("Panel"), children=[
            node("Title", rect((110, 80), (700, 100)), text("New skill", 50, INK)),
            node("Lights", rect((-330, 0), (360, 360)), image("Lights")),
            icon("ButtonRoundBlue", 220, (-330, 0), name="IconBack"),
            icon("SkillRoll", 140, (-330, 4)),
            # The slider's value is the part still missing (100 at its left end, 0 at its
            # right), so its fill, drawn from the left, is the progress made.
            node("Slider", rect((40, -70), (500, 60)), image("ProgressTrack"),
                 {"type": "Slider", "minValue": 100, "maxValue": 0, "value": 100, "interactable": False,
                  "fillRect": "Prediction/Slider/Fill"},
                 children=[node("Fill", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                         "pivot": [0, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                                image("ProgressFill"))]),
            node("Percentage", rect((355, -70), (110, 80)), text("0", 56, INK, "MiddleRight")),
            label("Percent", "%", 56, (435, -70), (50, 80), color=INK, align="MiddleLeft"),
        ]),
        node("Background", rect((0, -626), (900, 360)), image("Panel"), children=[
            label("Title", "Diamonds", 56, (0, 120), (820, 90), color=INK),
            icon("Diamond", 150, (-170, -40)),
            node("Gems", rect((90, -40), (420, 150)), text("0", 110, INK, "MiddleLeft")),
            node("Multiplier", rect((360, 170), (256, 160)), image("X3"), active=False),
        ]),
        wide_button("bNext", "ButtonGreen", "Next", (0, 300), BOTTOM, glyph="Next"),
    ], backdrop="#00000050")


# Head skins: the first is owned from the start; the prices let the first purchase come after
# a few wins (a won run pays its diamonds twice, four times with the x3).
SHOP_PRICES = [0, 120, 200, 300, 400, 550, 700, 900]


def shop_slot(index, price, x, y):
    name = "Slot" + str(index + 1)
    path = "Sheet/Slots/" + name + "/"
    return node(name, rect((x, y), (240, 240)), image("Slot", raycast=True), {"type": "Button"},
                {"type": "BSlotItem", "price": price, "buyAtStart": price == 0,
                 "item": "Sheet/Items/Head" + str(index + 1), "priceBackground": path + "Back",
                 "iGem": path + "Gem", "icon": path + "Icon", "defaultColor": UI + "PricePlate",
                 "selectedColor": UI + "PricePlateOwned", "validateIcon": UI + "Check"},
                children=[icon("Dot", 170, (0, 10), color="#E6ECF8"),
                          node("Back", rect((0, -165), (260, 90)), image("PricePlate")),
                          icon("Diamond", 60, (-92, -165), name="Gem"),
                          # The slot's one label: the price, then "Possessed" or "Equipped".
                          node("Price", rect((28, -165), (184, 80)), text(str(price), 34, INK))])


def menu_shop():
    items = [node("Head" + str(i + 1), {"type": "SkinItem", "skinType": "Head"}) for i in range(len(SHOP_PRICES))]
    slots = [shop_slot(i, p, -405 + 270 * (i % 4), 200 - 430 * (i // 4)) for i, p in enumerate(SHOP_PRICES)]
    return screen("MenuShop", {"type": "MenuShop", "bClose": "Sheet/bClose", "notice": "Sheet/Notice"}, 3, [
        node("Sheet", rect((0, 60), (1160, 1300), BOTTOM), image("PanelShop", raycast=True), children=[
            node("Ribbon", rect((0, 570), (700, 180)), image("Ribbon"), children=[
                label("Title", "Skins", 84, (0, 6), (640, 140))]),
            balance("Balance", (-360, 420), anchor=CENTER, path="Sheet/"),
            round_button("bClose", "ButtonRoundPink", "Close", (480, 570), size=150),
            # Shown for a moment when a tapped skin costs more than the balance.
            node("Notice", rect((200, 420), (600, 110)), image("Pill", "#E5484DF0"), active=False, children=[
                label("Label", "Not enough diamonds", 46, box=(560, 90))]),
            node("Items", children=items),
            node("Slots", rect((0, -60), (1160, 1000)), children=slots),
        ]),
    ])


def compact(document):
    """Puts arrays of numbers (vectors) on one line."""
    return re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", document)


SCREENS = {
    "MenuHome": menu_home,
    "MenuGame": menu_game,
    "MenuLose": menu_lose,
    "MenuWin": menu_win,
    "MenuShop": menu_shop,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Prefabs", "Screens"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, build in SCREENS.items():
        path = os.path.join(args.out, name + ".json")
        with open(path, "w") as f:
            f.write(compact(json.dumps(build(), indent=1)) + "\n")
        print(path)


if __name__ == "__main__":
    main()
