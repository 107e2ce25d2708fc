"""The flow module's scenes: the splash, the loading screen and the two menus.

Splash 0 (where the game starts), Loading 1, DesignSelection 2 (the hub), MainMenu 3.
"""
from . import promo
from .kit import (GIRLS, ICON, build_entry, button, camera, canvas, click_sound_refs, click_sounds, coins_label,
                  component, icon_button, image, obj, panel, ref, sound_object, text)
from .photo import album_button, album_page

DESIGNS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15]
# Designs that open by progression; the lock object's name is the stored key that opens it.
LOCKED_DESIGNS = [2, 3, 6, 8, 10, 12, 14]
LOCKED_GIRLS = [4, 5, 6]          # their lock objects are named "char<N>Lock"
# What finishing a design opens (the dress-up scene's completion table): each lock shows, small,
# the card of the design that opens it, so a child who cannot read sees what to play next.
OPENED_BY = {2: 14, 3: 12, 10: 9, 14: 5, 12: 1, 8: 7, 6: 4}

PAGE = 620                        # one page of a menu strip: the card and a gap


# ---------------------------------------------------------------------------------------------
# Splash: the logo show, the progress bar, and the start of the ad, analytics and publisher
# layers (their objects are kept across scene loads by their own code).

@build_entry("Splash", 0)
def splash():
    board = obj("BlueBackGround", (0, 1100), (1400, 820), [image("bg/splash_board", raycast=False)], children=[
        obj("Girl", (-380, -40), (560, 640), [image("characters/mascot", raycast=False)], scale=(0, 0, 1)),
        obj("LogoLetter1", (90, 150), (240, 240), [image("logo/letter1", raycast=False)], scale=(0, 0, 1)),
        obj("LogoLetter2", (300, 150), (240, 240), [image("logo/letter2", raycast=False)], scale=(0, 0, 1)),
        obj("LogoLetter3", (510, 150), (240, 240), [image("logo/letter3", raycast=False)], scale=(0, 0, 1)),
        obj("LogoCaption", (300, -90), (700, 150), [image("logo/caption", raycast=False)], active=False),
    ])
    bar = obj("BarBack", (0, -450), (1000, 80), [image("ui/bar_back", raycast=False)], children=[
        obj("Bar", (0, 0), (968, 52), [image("ui/bar_fill", raycast=False, fillAmount=0, fillMethod="Horizontal")]),
    ])
    consent_panel = panel("PrivacyPolicyPanel", "ui/privacy", [
        icon_button("ReadPolicy", "ui/privacy", (-180, -180), "Consent", "VisitWebsite"),
        icon_button("AcceptPolicy", "ui/yes", (180, -180), "Consent", "AcceptOurPrivacyPolicy"),
    ])
    return [
        camera(),
        # First, so the publisher bridge finds the build's channel when it picks its interface.
        obj("GameSetting", components=[{"type": "GameSetting", "appChannelType": "Android",
                                                 "analyticsType": "NoAnalytics"}]),
        obj("AdsManager", components=[
            {"type": "AdsManager",
             "Admob": ref("AdsManager", "AdNetworkAdmob"),
             "Applovin": ref("AdsManager", "AdNetworkAppLovin"),
             "InternetSpeed": ref("AdsManager", "InternetSpeedTest"),
             "RemoteSettings": ref("AdsManager", "FetchAdsRemoteSettings")},
            {"type": "AdNetworkAdmob"},
            {"type": "AdNetworkAppLovin"},
            {"type": "InternetSpeedTest"},
            {"type": "FetchAdsRemoteSettings"},
            *promo.loader_components(),
        ]),
        promo.connection_watch(),
        obj("Analytics", components=[{"type": "CheckInternetConnectivity_Brelm"}, {"type": "InitializeFirebase_Brelm"},
                                     {"type": "AppMetrica_Calling_Velkor"}]),
        # Asks for the publisher's splash ad; it makes the kept "ZeltSDKManager" and "ZeltReceive"
        # objects itself.
        obj("FirstIn", components=[{"type": "FirstIn"}]),
        # The splash bar starts the ad layer at every launch, so the first-run consent popup is
        # carried switched off: it would start the ad layer a second time.
        obj("Consent", components=[
            {"type": "PrivacyPanel_Brelm", "PPPanel": "Canvas/PrivacyPolicyPanel", "OnAcceptPolicy": {"calls": []}},
            {"type": "SplashPopup", "enabled": False, "PolicyPanel": "Canvas/PrivacyPolicyPanel",
             "OnPolicyAccept": {"calls": []}},
        ]),
        obj("Splash", components=[
            {"type": "Splashoading", "Bar": ref("Canvas/BarBack/Bar", "Image")},
            {"type": "NewLoadingTwinkbrookScript",
             "BlueBackGround": "Canvas/BlueBackGround",
             "Girl": "Canvas/BlueBackGround/Girl",
             "LogoLetter1": "Canvas/BlueBackGround/LogoLetter1",
             "LogoLetter2": "Canvas/BlueBackGround/LogoLetter2",
             "LogoLetter3": "Canvas/BlueBackGround/LogoLetter3",
             "LogoCaption": "Canvas/BlueBackGround/LogoCaption"},
        ]),
        canvas("bg/splash", [board, bar, consent_panel]),
    ]


# ---------------------------------------------------------------------------------------------
# Loading: a bar with a percentage while the next scene loads in the background.

@build_entry("Loading", 1)
def loading():
    return [
        camera(),
        canvas("bg/loading", [
            # Her shoulders meet the bottom edge of the screen.
            obj("Girl", (-600, -284), (560, 640), [image("characters/mascot", raycast=False)], scale=(0.8, 0.8, 1)),
            obj("LoadingIndicator", (200, 120), (240, 240), [image("ui/loading_flower", raycast=False),
                                                             {"type": "ScaleBtnEffect"}]),
            obj("SliderBack", (0, -330), (1000, 80), [image("ui/bar_back", raycast=False)], children=[
                obj("Slider", (0, 0), (968, 52), [image("ui/bar_fill", raycast=False, fillAmount=0,
                                                        fillMethod="Horizontal")]),
            ]),
            obj("SliderText", (0, -210), (400, 100), [text("0%", 72, "#5C3468")]),
            # The whole screen is the button that goes on once the bar is full.
            obj("LoadingHandler", (0, 0), (1920, 1080), [
                # The next scene is named by the game state, not by its build index.
                {"type": "LoadingHandeler_Brelm", "sceneUnloking": "FromSceneString",
                 "slider": ref("Canvas/SliderBack/Slider", "Image"),
                 "sliderText": ref("Canvas/SliderText", "Text"),
                 "loadingIndicator": "Canvas/LoadingIndicator"},
                button("Canvas/LoadingHandler", "LoadNextScene"),
            ]),
        ]),
    ]


# ---------------------------------------------------------------------------------------------
# The menus share the top bar, the pop-ups and the click sounds.

def top_bar(controller):
    return [
        # The sound button is found by its name "sound"; its sprite shows the sound state.
        icon_button("sound", "bg/sound_on", (-830, 435), controller, "SoundOnOff"),
        icon_button("PrivacyButton", "ui/privacy", (-660, 435), controller, "PrivacyClick"),
        icon_button("RateButton", "ui/rate", (660, 435), controller, "YesRateApp"),
        icon_button("MoreGamesButton", "ui/more_games", (830, 435), controller, "MoreGm"),
    ]


def pop_ups(controller):
    return obj("PopUps", (0, 0), (1920, 1080), children=[
        panel("PrivacyPanel", "ui/privacy", [
            # The policy link lives on the grown-ups' panel, out of a small player's way.
            icon_button("PrivacyLink", "ui/privacy", (-180, -180), controller, "VisitSite"),
            icon_button("AcceptButton", "ui/yes", (180, -180), controller, "AcceptPrivacy"),
        ]),
        panel("ExitPanel", "ui/exit", [
            icon_button("YesButton", "ui/yes", (-180, -180), controller, "YesExit"),
            icon_button("NoButton", "ui/no", (180, -180), controller, "NoExit"),
        ]),
    ])


def pop_up_refs():
    return ["Canvas/PopUps/PrivacyPanel", "Canvas/PopUps/ExitPanel"]


def strip(view_name, strip_name, y, height, pages, intro_target, prev_next=True):
    """A paged strip. The view's pivot is its left edge and the strip is laid out from it, as the
    scroll view expects; page i sits i pages along. The pages are laid out shifted back by the
    intro slide's end point, so when the slide ends and the pager takes over (putting the strip
    at page 0) nothing jumps. The strip starts one screen to the right and slides in."""
    tx, ty = intro_target
    laid = []
    for i, page in enumerate(pages):
        page["position"] = [i * PAGE + PAGE / 2 - tx, -ty]
        laid.append(page)
    view = f"Canvas/{view_name}"
    content = f"{view}/{strip_name}"
    components = [
        {"type": "ScrollRect", "enabled": False, "content": content, "horizontal": True, "vertical": False},
        {"type": "ScrollSnapRect", "enabled": False,
         "prevButton": "Canvas/PrevButton" if prev_next else None,
         "nextButton": "Canvas/NextButton" if prev_next else None},
    ]
    return obj(view_name, (-PAGE / 2, y), (PAGE, height), components, pivot=(0, 0.5), children=[
        obj(strip_name, (tx + 1920, ty), (PAGE * len(pages), height), pivot=(0, 0.5), children=laid),
    ])


def arrows(y):
    return [obj("PrevButton", (-820, y), (ICON, ICON), [image("ui/prev"), {"type": "Button"}]),
            obj("NextButton", (820, y), (ICON, ICON), [image("ui/next"), {"type": "Button"}])]


LOCK_SOUNDS = "LockSounds"


def lock_sounds():
    """The sound of a tap on a padlock, shared by the menu's locks."""
    return sound_object(LOCK_SOUNDS, "locked")


def lock(name, path, size, veil, padlock_at, padlock_size, hint, hint_at, hint_size):
    """A lock object laid over a locked item: a veil over the item that takes the tap, the
    padlock (which wiggles when tapped) and, small, the picture of what opens it."""
    return obj(name, (0, 0), size, [
        image(veil),
        {"type": "LockHint", "Padlock": f"{path}/{name}/Padlock", "Hint": f"{path}/{name}/Hint",
         "LockedSound": ref(LOCK_SOUNDS, "AudioSource")},
    ], children=[
        obj("Padlock", padlock_at, (padlock_size, padlock_size), [image("ui/lock", raycast=False)]),
        obj("Hint", hint_at, hint_size, [image(hint, raycast=False)]),
    ])


def character_button(n, sprite, size, controller, method, tick_at, lock_size, path):
    """A girl's button at `path`: child 0 is her tick, child 1 (if she is locked) her lock
    object, which shows the free-character bar of the completion panel: that is what opens her."""
    locked = n in LOCKED_GIRLS
    children = [obj("Tick", tick_at, (80, 80), [image("ui/tick", raycast=False)], active=False)]
    if locked:
        children.append(lock(f"char{n}Lock", f"{path}/Character{n}", (size, size), "ui/lock_veil_round",
                             (0, size * 0.08), lock_size, "hints/bar", (0, -size * 0.36),
                             (size * 0.72, size * 0.27)))
    return obj(f"Character{n}", (0, 0), (size, size), [image(sprite), button(controller, method, n, enabled=not locked)],
               children=children)


# ---------------------------------------------------------------------------------------------
# DesignSelection: the hub. Fourteen design pages, a page trail, the girls' row.

DESIGN_INTRO_END = (7.3, 17)      # where SelectionScene's intro slide puts the strip
DESIGN_Y = 95
ROW_Y = -385


def coin_balance():
    """The coins she has, under the top bar's left buttons: a coin and a number, no words."""
    return coins_label("CoinBalance", (-700, 300), (240, 112), "0",
                       [component("CoinBalance", Amount=ref("Canvas/CoinBalance/Amount", "Text"))])


@build_entry("DesignSelection", 2)
def design_selection():
    ctl = "SelectionScene"
    pages = []
    strip_path = "Canvas/DesignScroll/DesignStrip"
    for n in DESIGNS:
        locked = n in LOCKED_DESIGNS
        # The padlock sits a little high so the card of the design that opens it has the corner.
        children = [lock(f"style{n}btnLock", f"{strip_path}/style{n}btn", (480, 480), "ui/lock_veil", (0, 40), 220,
                         f"hints/design{OPENED_BY[n]}", (135, -135), (190, 190))] if locked else []
        pages.append(obj(f"style{n}btn", (0, 0), (480, 480),
                         [image(f"designs/{n}"), button(ctl, "SelectDesign", n, enabled=not locked)], children=children))
    view = strip("DesignScroll", "DesignStrip", DESIGN_Y, 540, pages, DESIGN_INTRO_END)
    dot_x = [(i - (len(DESIGNS) - 1) / 2) * 46 for i in range(len(DESIGNS))]
    trail = obj("PageTrail", (0, -215), (700, 60), children=[
        obj("GreyDots", children=[obj(f"Dot{i + 1}", (x, 0), (36, 36), [image("ui/dot_grey", raycast=False)])
                                  for i, x in enumerate(dot_x)]),
        obj("RedDots", children=[obj(f"RedDot{i + 1}", (x, 0), (36, 36), [image("ui/dot_red", raycast=False)], active=i == 0)
                                 for i, x in enumerate(dot_x)]),
    ])
    numbers = obj("Numbers", (0, 435), (130, 130), children=[
        obj(f"Number{i + 1}", (0, 0), (130, 130), [image(f"numbers/{i + 1}", raycast=False)], active=i == 0)
        for i in range(len(DESIGNS))])
    row = obj("CharacterRow", (0, ROW_Y), (1500, 250), [image("ui/strip")], children=[
        {**character_button(n, f"characters/girl{n}", 200, ctl, "SelectChar", (70, -70), 110, "Canvas/CharacterRow"),
         "position": [(n - (GIRLS + 1) / 2) * 235, 0]}
        for n in range(1, GIRLS + 1)])
    lock_path = {n: f"Canvas/DesignScroll/DesignStrip/style{n}btn" for n in LOCKED_DESIGNS}
    row_path = "Canvas/CharacterRow"
    controller = obj(ctl, components=[{
        "type": "SelectionScene",
        "RedDots": [f"Canvas/PageTrail/RedDots/RedDot{i + 1}" for i in range(len(DESIGNS))],
        "Numbers": [f"Canvas/Numbers/Number{i + 1}" for i in range(len(DESIGNS))],
        "Charbtn": [f"{row_path}/Character{n}" for n in range(1, GIRLS + 1)],
        "MainScroller": "Canvas/DesignScroll/DesignStrip",
        "SoundsArray": click_sound_refs(),
        "DLockimage": [f"{lock_path[n]}/style{n}btnLock" for n in LOCKED_DESIGNS],
        "DLockbtn": [ref(lock_path[n], "Button") for n in LOCKED_DESIGNS],
        "Lockimages": [],
        "lockedbtn": [],
        "AllChars": [f"{row_path}/Character{n}/char{n}Lock" for n in LOCKED_GIRLS],
        "Ticks": [f"{row_path}/Character{n}/Tick" for n in range(1, GIRLS + 1)],
        "PopUps": pop_up_refs(),
    }])
    return [
        camera(), controller, click_sounds(), lock_sounds(),
        promo.more_apps_switch("MoreAppsSwitch", "Canvas/MoreAppsPage"),
        canvas("bg/menu", [*top_bar(ctl), coin_balance(), numbers, view, *arrows(DESIGN_Y), trail, row,
                           promo.gif_panel("Canvas/CrossPromotion", (330, 415), fallbacks_side_by_side=True),
                           promo.native_ad_card("Canvas/NativeAd", (-360, 435)),
                           promo.more_apps_button((-855, -385), "MoreAppsSwitch"), album_button(), *album_page(),
                           pop_ups(ctl),
                           promo.more_apps_page("Canvas/MoreAppsPage", "MoreAppsSwitch")]),
    ]


# ---------------------------------------------------------------------------------------------
# MainMenu: the character menu, one big girl per page.

MENU_INTRO_END = (1705.5, 0)      # where CharacterSelection's intro slide puts the strip


@build_entry("MainMenu", 3)
def main_menu():
    ctl = "CharacterSelection"
    strip_path = "Canvas/CharacterScroll/CharacterStrip"
    pages = [character_button(n, f"characters/portrait{n}", 440, ctl, "SelectChar", (150, -150), 180, strip_path)
             for n in range(1, GIRLS + 1)]
    view = strip("CharacterScroll", "CharacterStrip", -40, 500, pages, MENU_INTRO_END)
    return [
        camera(),
        obj(ctl, components=[{"type": "CharacterSelection", "MainScroller": strip_path,
                              "SoundsArray": click_sound_refs(), "PopUps": pop_up_refs()}]),
        # Ticks the chosen girl and opens the locks of the girls the player has won, each time
        # the menu opens; its slide-in brings the ribbon down.
        obj("CharacterLocks", components=[{
            "type": "CharacterList",
            "AllChars": [f"{strip_path}/Character{n}/char{n}Lock" for n in LOCKED_GIRLS],
            "Charbtn": [f"{strip_path}/Character{n}" for n in range(1, GIRLS + 1)],
            "Ticks": [f"{strip_path}/Character{n}/Tick" for n in range(1, GIRLS + 1)],
            "Scroller": "Canvas/Header/Ribbon"}]),
        click_sounds(), lock_sounds(),
        canvas("bg/menu", [
            *top_bar(ctl),
            obj("Header", (0, 700), (10, 10), children=[
                obj("Ribbon", (0, 142), (700, 150), [image("logo/caption", raycast=False)])]),
            view, *arrows(-40),
            # Between the top bar's buttons and the ribbon that drops in at the middle.
            promo.self_promo_card("Canvas/SelfPromo", (-468, 435)),
            promo.gif_panel("Canvas/CrossPromotion", (455, 430), (200, 120)),
            pop_ups(ctl),
        ]),
    ]
