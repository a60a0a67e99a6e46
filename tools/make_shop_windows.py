#!/usr/bin/env python3
"""Builds the two skin shop windows, their tiles and the tiles' animations.

    tools/make_shop_windows.py           writes content/ui/skin_shop*.json, content/ui/pusher_shop*.json
                                         and content/ui/shop/*.json
    tools/make_shop_windows.py --check   writes nothing; exits 1 when the committed files differ
                                         (the test suite runs this)

Edit this script, never the generated JSON. Standard library only.

Both windows hold both skin categories (characters, arrows) as the catalogue numbers them; the
character shop ("Wnd_SkinSelection", the HUD's SKINS button) starts on the characters and lays every
page out as a horizontal strip under the three-dimensional preview, the pusher shop
("Wnd_PusherSelection", the HUD's PUSHERS button) starts on the arrows and lays every page out as a
grid of tiles that buy and equip at a click. The panel is 700 x 690 canvas units, so it fits a
landscape screen (1280 x 720) and a portrait one (720 x 1280) alike.
"""

import os
import sys

import make_ragdoll  # the shared JSON layout and the --check/--root command line

UI_DIR = os.path.join("content", "ui")
ANIM_DIR = os.path.join(UI_DIR, "shop")
FONT_BOLD = {"asset": "builtin/DejaVuSansBold"}
FONT = {"asset": "builtin/DejaVuSans"}
OUTLINE = [0.04, 0.04, 0.08, 0.92]

PANEL_W, PANEL_H = 700, 690
PANEL_COLOUR = [0.12, 0.14, 0.20, 1]
TILE_COLOUR = [0.22, 0.25, 0.34, 1]
TILE_OWNED_COLOUR = [0.30, 0.36, 0.50, 1]
GOLD = [1, 0.84, 0.25, 1]
GREEN = [0.30, 0.80, 0.40, 1]
BLUE = [0.25, 0.55, 0.95, 1]
PURPLE = [0.62, 0.36, 0.92, 1]
GREY = [0.40, 0.42, 0.48, 1]
WHITE = [1, 1, 1, 1]

# The strip: tiles 120 wide, 36 apart, in a 660-unit viewport whose padding lets the first and the
# last tile reach the middle.
STRIP_VIEW_W = 660
STRIP_TILE = (120, 150)
STRIP_SPACING = 36
# The grid: four columns of 150 x 170 tiles.
GRID_TILE = (150, 170)
GRID_SPACING = 14
GRID_COLUMNS = 4


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(inset=0):
    return rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-inset, -inset))


def top(pos, size, x_anchor=0.5, pivot_x=0.5):
    return rect((x_anchor, 1), (x_anchor, 1), (pivot_x, 1), pos, size)


def bottom(pos, size, x_anchor=0.5, pivot_x=0.5):
    return rect((x_anchor, 0), (x_anchor, 0), (pivot_x, 0), pos, size)


def centre(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), pos, size)


def obj(name, transform, components=(), children=(), active=True):
    o = {"name": name, "transform": transform, "components": list(components), "children": list(children)}
    if not active:
        o["active"] = False
    return o


def image(colour, raycast=False, sprite=None):
    c = {"type": "Image", "m_color": colour, "m_raycastTarget": raycast}
    if sprite is not None:
        c["m_sprite"] = {"asset": sprite}
        c["m_preserveAspect"] = True
    return c


def text(value, size, colour=WHITE, align="MiddleCenter", bold=True, outline=2.5):
    c = {"type": "Text", "m_text": value, "m_font": FONT_BOLD if bold else FONT, "m_fontSize": size,
         "m_alignment": align, "m_color": colour, "m_raycastTarget": False}
    if outline:
        c["m_outlineWidth"] = outline
        c["m_outlineColor"] = OUTLINE
    return c


def label(name, value, size, transform, colour=WHITE, align="MiddleCenter", bold=True, outline=2.5, active=True):
    return obj(name, transform, [text(value, size, colour, align, bold, outline)], active=active)


def button(name, transform, colour, caption, size=24, children=(), extra=(), active=True):
    """A framed button: a light frame, a coloured panel and a caption (its label, "Label"), raised
    when the button has a second line (`children`)."""
    caption_at = rect((0, 0), (1, 1), (0.5, 0.5), (0, 10 if children else 0), (0, 0))
    panel = obj("Panel", fill(6), [image(colour)], [label("Label", caption, size, caption_at)] + list(children))
    return obj(name, transform, [image([1, 1, 1, 0.9], raycast=True), {"type": "Button"}] + list(extra), [panel],
               active=active)


def ref(path, component=None):
    r = {"ref": path}
    if component is not None:
        r["component"] = component
    return r


# --- Tile animations ----------------------------------------------------------------------------

def anim_files():
    popup = {"type": "AnimationClip", "m_name": "Popup", "m_length": 0.28, "m_loop": False, "m_curves": [
        {"path": "Pop", "type": "RectTransform", "property": "localScale." + axis,
         "curve": {"keys": [[0, 0.4], [0.18, 1.1], [0.28, 1.0]]}} for axis in ("x", "y")]}
    error = {"type": "AnimationClip", "m_name": "Error", "m_length": 0.36, "m_loop": False, "m_curves": [
        {"path": "Pop", "type": "RectTransform", "property": "anchoredPosition.x",
         "curve": {"keys": [[0, 0], [0.06, -12], [0.14, 12], [0.22, -8], [0.30, 5], [0.36, 0]]}},
        {"path": "Pop/Body/ErrorFlash", "type": "Image", "property": "color.a",
         "curve": {"keys": [[0, 0.7], [0.36, 0]]}},
        {"path": "Pop/Body/ErrorFlash", "type": "GameObject", "property": "active",
         "curve": {"keys": [[0, 1], [0.35, 1], [0.36, 0]]}}]}
    controller = {
        "type": "AnimatorController",
        "m_parameters": [{"name": "popup", "type": "Trigger"}, {"name": "error", "type": "Trigger"}],
        "m_states": [{"name": "Idle"}, {"name": "Popup", "clip": {"asset": "ui/shop/tile_popup"}},
                     {"name": "Error", "clip": {"asset": "ui/shop/tile_error"}}],
        "m_defaultState": "Idle",
        "m_transitions": [
            {"from": "Any", "to": "Popup", "conditions": [{"mode": "If", "parameter": "popup"}]},
            {"from": "Any", "to": "Error", "conditions": [{"mode": "If", "parameter": "error"}]},
            {"from": "Popup", "to": "Idle", "hasExitTime": True, "exitTime": 1},
            {"from": "Error", "to": "Idle", "hasExitTime": True, "exitTime": 1}]}
    return {os.path.join(ANIM_DIR, "tile_popup.json"): popup, os.path.join(ANIM_DIR, "tile_error.json"): error,
            os.path.join(ANIM_DIR, "tile_animator.json"): controller}


# --- Tiles --------------------------------------------------------------------------------------

def tile(name, size, max_scale):
    """One shop tile: the skin's icon and name, and a badge per state; it grows to `max_scale` while
    it is a strip's selection."""
    w, h = size
    icon = min(w - 34, h - 80)
    badge_y = 8
    body = obj("Body", fill(), [], [
        obj("Back", fill(), [image(TILE_COLOUR)]),
        obj("OwnedBack", fill(), [image(TILE_OWNED_COLOUR)], active=False),
        obj("Icon", top((0, -10), (icon, icon)), [image(WHITE)]),
        obj("LockShade", top((0, -10), (icon, icon)), [image([0.05, 0.06, 0.10, 0.55])]),
        label("Name", "", 17, top((0, -12 - icon), (w - 8, 24))),
        obj("Price", bottom((0, badge_y), (w - 16, 30)), [{"type": "CanvasGroup"}], [
            obj("Coin", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (26, 26)), [image(WHITE, sprite="sprites/coin.png")]),
            label("Amount", "0", 20, rect((0, 0), (1, 1), (0.5, 0.5), (14, 0), (-28, 0)), GOLD)]),
        obj("Ad", bottom((0, badge_y), (w - 16, 30)), [image(PURPLE)], [
            label("Label", "AD", 17, rect((0, 0), (0.5, 1), (0.5, 0.5), (0, 0), (0, 0))),
            label("Count", "0/1", 17, rect((0.5, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0))),
            obj("AdButton", fill(), [image([1, 1, 1, 0], raycast=True), {"type": "Button"}])]),
        # The level badge sits over the icon's top: a coin skin with a level requirement shows both.
        obj("Level", top((0, -6), (w - 12, 26)), [image([0.62, 0.20, 0.20, 1])], [
            label("Label", "LVL 1", 16, fill())]),
        obj("FollowLink", top((0, -6), (w - 12, 24)), [image(BLUE)], [label("Label", "FOLLOW", 15, fill())],
            active=False),
        obj("Premium", top((0, -6), (w - 12, 24)), [image(GOLD)], [label("Label", "PREMIUM", 15, fill(), [0.2, 0.12, 0, 1], outline=0)],
            active=False),
        obj("PremiumOwned", top((0, -6), (w - 12, 24)), [image([0.85, 0.66, 0.15, 0.85])],
            [label("Label", "PREMIUM", 15, fill(), [0.2, 0.12, 0, 1], outline=0)], active=False),
        obj("Equipped", rect((1, 1), (1, 1), (0.5, 0.5), (-10, -10), (34, 34)), [image(GREEN)],
            [label("Check", "\u2713", 24, fill(), bold=False)], active=False),
        obj("ErrorFlash", fill(), [image([1, 0.15, 0.15, 0])], active=False),
    ])
    pop = obj("Pop", fill(), [], [body])
    return {
        "name": name,
        "transform": rect((0, 1), (0, 1), (0, 1), (0, 0), size),
        "components": [
            image([1, 1, 1, 0.001], raycast=True),
            {"type": "Button", "m_transition": "None"},
            {"type": "Animator", "m_controller": {"asset": "ui/shop/tile_animator"}, "m_updateMode": "UnscaledTime"},
            {"type": "UISkinElement",
             "m_skinIconImages": [ref("Pop/Body/Icon", "Image")],
             "m_equippedObjs": [ref("Pop/Body/Equipped")],
             "m_lockObjs": [ref("Pop/Body/LockShade")],
             "m_unlockedObjs": [ref("Pop/Body/OwnedBack")],
             "m_buyObjs": [ref("Pop/Body/Price")],
             "m_adObjs": [ref("Pop/Body/Ad")],
             "m_levelRequiredObjs": [ref("Pop/Body/Level")],
             "m_objToScale": ref("Pop/Body", "RectTransform"),
             "m_maxScale": max_scale,
             "m_button": ref("", "Button"),
             "m_textCostCoins": ref("Pop/Body/Price/Amount", "Text"),
             "m_textSkinName": ref("Pop/Body/Name", "Text"),
             "m_textLevelRequired": ref("Pop/Body/Level/Label", "Text"),
             "m_textRVWatchCount": ref("Pop/Body/Ad/Count", "Text"),
             "m_buyCanvasGroup": ref("Pop/Body/Price", "CanvasGroup"),
             "m_disableIfMaxRVIsOne": ref("Pop/Body/Ad/Count"),
             "m_textCostCoinsCannotBuyColor": [1, 0.35, 0.3, 1]},
            {"type": "SkinElementExtensions",
             "m_followLinkObj": ref("Pop/Body/FollowLink"),
             "m_enableIfPremium": ref("Pop/Body/Premium"),
             "m_enableIfPremiumUnlocked": ref("Pop/Body/PremiumOwned"),
             "m_rvButtonObj": ref("Pop/Body/Ad/AdButton")},
        ],
        "children": [pop],
    }


# --- Windows ------------------------------------------------------------------------------------

def header(title):
    """Title, coin balance, owned count, close button, the category and page tabs."""
    def tab(name, caption, x):
        return obj(name, top((x, -76), (210, 50)), [image(GREY, raycast=True), {"type": "Button"}], [
            obj("Equipped", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (40, 40)), [image(WHITE)]),
            label("Label", caption, 20, rect((0, 0), (1, 1), (0.5, 0.5), (22, 0), (-44, 0)), outline=0)])

    def page(name, caption, x):
        return obj(name, top((x, -134), (130, 38)), [image(GREY, raycast=True), {"type": "Button"}],
                   [label("Label", caption, 18, fill(), outline=0)])

    return [
        label("Title", title, 34, top((24, -14), (300, 48), 0, 0), GOLD, align="MiddleLeft", outline=3),
        obj("Coins", top((-86, -18), (200, 42), 1, 1), [image([0.05, 0.06, 0.1, 0.7])], [
            obj("Icon", rect((0, 0.5), (0, 0.5), (0, 0.5), (6, 0), (34, 34)), [image(WHITE, sprite="sprites/coin.png")]),
            label("Amount", "0", 24, rect((0, 0), (1, 1), (0, 0.5), (48, 0), (-56, 0)), GOLD, align="MiddleLeft")]),
        button("Close", top((-14, -14), (60, 52), 1, 1), [0.75, 0.22, 0.22, 1], "X", 28),
        tab("TabCharacters", "CHARACTERS", -110),
        tab("TabPushers", "ARROWS", 110),
        page("TabPage1", "PAGE 1", -70),
        page("TabPage2", "PAGE 2", 70),
        label("Owned", "0/0", 18, top((-20, -134), (150, 38), 1, 1), [0.8, 0.84, 0.92, 1], align="MiddleRight"),
    ]


def bottom_row():
    """Random unlock for coins, random unlock for an advertisement, coins for an advertisement."""
    return [
        button("UnlockRandom", bottom((-220, 14), (200, 64)), BLUE, "RANDOM", 20, children=[
            obj("Coin", rect((0, 0), (0, 0), (0, 0), (38, 5), (20, 20)), [image(WHITE, sprite="sprites/coin.png")]),
            label("Cost", "0", 18, rect((0, 0), (1, 0), (0.5, 0), (10, 2), (0, 26)), GOLD)]),
        button("RVUnlockRandom", bottom((0, 14), (200, 64)), PURPLE, "RANDOM", 20,
               children=[label("Hint", "WATCH AD", 14, rect((0, 0), (1, 0), (0.5, 0), (0, 3), (0, 20)))],
               extra=[{"type": "GameRewardedAdButton", "m_placementName": "skin_selection",
                       "m_rewardedTypeName": "rv_skin_unlock_random"}]),
        button("RVGetCoins", bottom((220, 14), (200, 64)), PURPLE, "+200", 22,
               children=[label("Hint", "WATCH AD", 14, rect((0, 0), (1, 0), (0.5, 0), (0, 3), (0, 20)))],
               extra=[{"type": "GameRewardedAdButton", "m_placementName": "skin_selection",
                       "m_rewardedTypeName": "rv_get_coins"}]),
    ]


def highlight():
    bars = [obj("Top", rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 6)), [image(GOLD)]),
            obj("Bottom", rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 6)), [image(GOLD)]),
            obj("Left", rect((0, 0), (0, 1), (0, 0.5), (0, 0), (6, 0)), [image(GOLD)]),
            obj("Right", rect((1, 0), (1, 1), (1, 0.5), (0, 0), (6, 0)), [image(GOLD)])]
    return obj("Highlight", fill(-12), [image([1, 0.9, 0.3, 0.22])], bars, active=False)


def categories(view_path, content_path, element_prefab, kind):
    common = {"elementPrefab": {"asset": element_prefab}, "elementsParent": ref(content_path, "RectTransform"),
              "scrollViewObj": ref(view_path), "type": kind}
    return [dict(common, button=ref("Panel/TabCharacters", "Button"),
                 imageEquippedSkin=ref("Panel/TabCharacters/Equipped", "Image"), numSubCategories=2),
            dict(common, button=ref("Panel/TabPushers", "Button"),
                 imageEquippedSkin=ref("Panel/TabPushers/Equipped", "Image"), numSubCategories=0)]


def window_fields(start_category):
    return {
        "m_animationType": "WindowAnimator",
        "m_subCategories": [{"button": ref("Panel/TabPage1", "Button")}, {"button": ref("Panel/TabPage2", "Button")}],
        "m_buttonClose": ref("Panel/Close", "Button"),
        "m_textCurrentCoins": ref("Panel/Coins/Amount", "Text"),
        "m_textNumSkinsUnlocked": ref("Panel/Owned", "Text"),
        "m_formatStringNumSkinsUnlocked": "{0}/{1} OWNED",
        "m_startCategoryIndex": start_category,
        "m_categorySelectedColor": GOLD,
        "m_categoryUnSelectedColor": [0.30, 0.32, 0.40, 1],
        "m_subCategorySelectedColor": GOLD,
        "m_subCategoryUnSelectedColor": [0.30, 0.32, 0.40, 1],
        "m_disableWhenTablet": [ref("Panel/Title")],
        "m_tabletAspectThreshold": 1.9,
        "m_buttonUnlockRandom": ref("Panel/UnlockRandom", "Button"),
        "m_buttonRVUnlockRandom": ref("Panel/RVUnlockRandom", "Button"),
        "m_buttonRVGetCoins": ref("Panel/RVGetCoins", "Button"),
        "m_textUnlockRandomCost": ref("Panel/UnlockRandom/Panel/Cost", "Text"),
        "m_textRVGetCoinsAmount": ref("Panel/RVGetCoins/Panel/Label", "Text"),
        "m_highlight": ref("Panel/Highlight", "RectTransform"),
    }


def window(name, title, start_category, body, fields):
    panel = obj("Panel", centre((0, 0), (PANEL_W, PANEL_H)), [image(PANEL_COLOUR, raycast=True)],
                header(title) + body + bottom_row() + [highlight()])
    return {
        "name": name,
        "transform": fill(),
        "components": [
            {"type": "UIWindowAnimator", "m_animationData": {"asset": "ui/window_animation"}, "m_updateScale": False},
            dict({"type": "UISkinUnlock"}, **window_fields(start_category), **fields),
        ],
        "children": [panel],
    }


def skin_shop():
    """The character shop: preview, name, price and the strip with its buttons."""
    tw, th = STRIP_TILE
    pad = STRIP_VIEW_W // 2 - tw // 2
    strip_top = -398
    strip = obj("Strip", top((0, strip_top), (STRIP_VIEW_W, th + 44)), [
        image([0.05, 0.06, 0.10, 0.6], raycast=True),
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "m_content": ref("Panel/Strip/Content", "RectTransform"), "m_horizontal": True,
         "m_vertical": False, "m_movementType": "Clamped", "m_inertia": True, "m_decelerationRate": 0.135}], [
        obj("Content", rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (STRIP_VIEW_W, th)), [
            {"type": "HorizontalLayoutGroup", "m_padding": {"left": pad, "right": pad, "top": 0, "bottom": 0},
             "m_spacing": STRIP_SPACING, "m_childAlignment": "MiddleLeft", "m_childControlWidth": False,
             "m_childControlHeight": False, "m_childForceExpandWidth": False, "m_childForceExpandHeight": False},
            {"type": "ContentSizeFitter", "m_horizontalFit": "PreferredSize"}]),
        obj("Centre", centre((0, 0), (8, th)), []),
    ])
    details = [  # the right half, beside the preview: what the selected skin is and costs
        label("SkinName", "", 28, top((170, -192), (300, 40))),
        obj("Price", top((196, -238), (150, 34)), [text("", 24, GOLD, "MiddleLeft")], [
            obj("Coin", rect((0, 0.5), (0, 0.5), (1, 0.5), (-8, 0), (28, 28)), [image(WHITE, sprite="sprites/coin.png")])]),
        label("Level", "", 22, top((170, -276), (300, 30)), [0.95, 0.55, 0.5, 1], align="MiddleRight"),
        button("Buy", top((95, -318), (140, 58)), GREEN, "BUY", 24),
        button("WatchAd", top((245, -318), (140, 58)), PURPLE, "WATCH AD", 18,
               extra=[{"type": "GameRewardedAdButton", "m_placementName": "skin_selection",
                       "m_rewardedTypeName": "rv_skin_unlock_selected"}]),
        button("Equip", top((170, -318), (220, 58)), BLUE, "EQUIP", 24),
    ]
    # The level number's caption sits inside it, so it shows and hides with it.
    details[2]["children"].append(label("Caption", "NEEDS LEVEL", 18, rect((0, 0), (1, 1), (0, 0.5), (0, 0), (-34, 0)),
                                        [0.95, 0.55, 0.5, 1], align="MiddleRight"))
    details[2]["transform"]["sizeDelta"] = [200, 30]
    body = [
        obj("Stage", top((-170, -178), (300, 212)), [image([0.20, 0.24, 0.34, 1])], [
            obj("Preview", centre((0, 0), (212, 212)), [{"type": "RawImage", "m_color": WHITE, "m_raycastTarget": False},
                                                        {"type": "SkinPreviewImage"}])]),
    ] + details + [
        strip,
        button("ScrollLeft", top((-STRIP_VIEW_W // 2 + 22, strip_top - 34), (44, 126)), [0.2, 0.22, 0.3, 0.92], "\u25c0", 24),
        button("ScrollRight", top((STRIP_VIEW_W // 2 - 22, strip_top - 34), (44, 126)), [0.2, 0.22, 0.3, 0.92], "\u25b6", 24),
    ]
    fields = {
        "m_categories": categories("Panel/Strip", "Panel/Strip/Content", "ui/skin_shop_tile", "HorizontalScroll"),
        "m_centerTransform": ref("Panel/Strip/Centre", "RectTransform"),
        "m_buttonBuyWithCoins": ref("Panel/Buy", "Button"),
        "m_buttonRV": ref("Panel/WatchAd", "Button"),
        "m_buttonEquip": ref("Panel/Equip", "Button"),
        "m_buttonScrollLeft": ref("Panel/ScrollLeft", "Button"),
        "m_buttonScrollRight": ref("Panel/ScrollRight", "Button"),
        "m_textCostCoins": ref("Panel/Price", "Text"),
        "m_textRequiredLevel": ref("Panel/Level", "Text"),
        "m_textSkinName": ref("Panel/SkinName", "Text"),
    }
    return window("Wnd_SkinSelection", "SKINS", 0, body, fields)


def pusher_shop():
    """The pusher shop: a grid of tiles; a click buys and equips."""
    tw, th = GRID_TILE
    width = GRID_COLUMNS * tw + (GRID_COLUMNS - 1) * GRID_SPACING
    body = [
        label("Hint", "TAP A SKIN TO BUY OR WEAR IT", 18, top((0, -180), (600, 28)), [0.8, 0.84, 0.92, 1]),
        obj("Grid", top((0, -214), (width, 2 * th + GRID_SPACING)), [], [
            obj("Content", fill(), [{"type": "GridLayoutGroup", "m_cellSize": [tw, th],
                                    "m_spacing": [GRID_SPACING, GRID_SPACING], "m_constraint": "FixedColumnCount",
                                    "m_constraintCount": GRID_COLUMNS, "m_childAlignment": "UpperCenter"}])]),
    ]
    fields = {"m_categories": categories("Panel/Grid", "Panel/Grid/Content", "ui/pusher_shop_tile", "GridClick")}
    return window("Wnd_PusherSelection", "ARROWS", 1, body, fields)


def tint_panels(o, path=None):
    """Framed buttons tint their coloured panel, not the frame, so a button that cannot be pressed
    (an unaffordable purchase, an advertisement that is not ready) reads as such. `path` is the
    object's path from the template's root (None for the root itself)."""
    here = "" if path is None else (path + "/" + o["name"] if path else o["name"])
    if any(c["name"] == "Panel" for c in o.get("children", [])):
        for c in o.get("components", []):
            if c.get("type") == "Button":
                c["m_targetGraphic"] = ref((here + "/Panel").lstrip("/"), "Image")
                c["m_colors"] = {"disabledColor": [0.55, 0.55, 0.6, 0.55]}
    for child in o.get("children", []):
        tint_panels(child, here)
    return o


def outputs():
    files = {
        os.path.join(UI_DIR, "skin_shop.json"): tint_panels(skin_shop()),
        os.path.join(UI_DIR, "pusher_shop.json"): tint_panels(pusher_shop()),
        os.path.join(UI_DIR, "skin_shop_tile.json"): tile("SkinTile", STRIP_TILE, 1.15),
        os.path.join(UI_DIR, "pusher_shop_tile.json"): tile("PusherTile", GRID_TILE, 1.0),
    }
    files.update(anim_files())
    return {path: make_ragdoll.dump(value) for path, value in files.items()}


def main():
    args = make_ragdoll.generator_arguments(__doc__)
    return make_ragdoll.write_or_check(args, outputs(), "tools/make_shop_windows.py")


if __name__ == "__main__":
    sys.exit(main())
