"""The promotion module's pieces of the menus and the ad test panels' scene.

The flow module's scenes take these in: the loaders ride on the kept ads manager object of the
splash (so the rotating panels' shared lists outlive the splash), the connectivity watch and the
slow-frame warning sit on a kept canvas of their own, and the menus carry the displays: the
rotating panel and the native-ad card in the design menu's top bar, the more-apps page behind
its button, and the self-promotion card in the character menu. AdTestPanel (build index 8) is
the desktop's `--test-panel` screen: one button per ad call.
"""
from .kit import ICON, SCREEN, build_entry, button, camera, canvas, component, icon_button, image, obj, ref, text

# The built-in list of the more-apps page: (icon, name, package id); the app itself is not here.
BUILT_IN_APPS = [
    ("promo/apps/pony", "Pony Pals Salon", "com.brelmgames.ponysalon"),
    ("promo/apps/cake", "Cupcake Bakery", "com.brelmgames.cupcakes"),
    ("promo/apps/nails", "Nail Art Party", "com.brelmgames.nailparty"),
    ("promo/apps/bath", "Bubble Bath Pets", "com.brelmgames.bubblepets"),
]

# The offline pause holds the whole game behind its panel while the device has no network, and
# lets it go on exactly where it was when the network comes back. Headless runs that must not
# wait behind it (the demo, the end-to-end runs) say `--online`.
PAUSE_WHEN_OFFLINE = True
# Above every scene's canvases (which keep the default 0); the parental gate sits higher still.
CONNECTION_WATCH_ORDER = 100


def loader_components():
    """The four handlers' loader instances: they refresh the descriptor and picture caches and
    show nothing. They go on the ads manager's object, which is kept across scene loads."""
    return [
        component("GifCrossPromotionHandler_Brelm", SplashLoadCrossPromotion=True),
        component("NativeAdsHandler", SplashLoadCrossPromotion=True),
        component("SelfCrossPromotionHandler", SplashLoadCrossPromotion=True),
        component("MoreAppsHandler", SplashLoadCrossPromotion=True),
    ]


def connection_watch():
    """A kept canvas: the no-internet panel (the game waits behind it while offline) and the
    slow-frame warning (a sleepy snail in the corner below 2 frames a second). It is sorted
    above every scene's canvas, so the panel shows over whatever scene is paused beneath it and
    its shade takes every press."""
    path = "ConnectionWatch"
    return obj(path, (0, 0), SCREEN, [
        {"type": "Canvas", "sortingOrder": CONNECTION_WATCH_ORDER},
        component("CheckInternet", enabled=PAUSE_WHEN_OFFLINE, obj=f"{path}/NoInternetPanel"),
        component("ANR", pop=f"{path}/SlowWarning"),
    ], children=[
        obj("NoInternetPanel", (0, 0), SCREEN, [image("ui/dim")], active=False, children=[
            obj("Board", (0, 0), (620, 300), [image("ui/panel_small")], children=[
                obj("Picture", (0, 0), (240, 240), [image("promo/no_internet", raycast=False)]),
            ]),
        ]),
        obj("SlowWarning", (-840, -440), (160, 160), [image("promo/slow", raycast=False)], active=False),
    ])


def gif_panel(path, position, size=(300, 180), fallbacks_side_by_side=False):
    """The rotating panel at `position`: a promoted app's picture (tap: its store page) on a
    frame with a close button, and the fallbacks: the cycling more-games button and the game's
    logo. The frame (with its close button) is the object shown and hidden with the picture.
    `fallbacks_side_by_side` sets the two fallbacks, which show together, beside each other (the
    logo ribbon left, the round button at the panel's right edge) instead of the button over the
    ribbon's middle."""
    w, h = size
    logo_x, games_x = (-0.4 * h, w / 2) if fallbacks_side_by_side else (0, 0)
    return obj(path.rsplit("/", 1)[-1], position, size, [
        component("GifCrossPromotionHandler_Brelm", IsCrossPromo=True, PromoImage=ref(f"{path}/Picture", "RawImage"),
                  CrossBTN=f"{path}/Frame", MoreGames=f"{path}/MoreGames", PlayBtn=ref(f"{path}/Picture", "Button"),
                  GameLogo=f"{path}/Logo"),
        {"type": "HidePanel"},
    ], children=[
        obj("Logo", (logo_x, 0), (w, h * 0.6), [image("logo/caption", raycast=False)]),
        obj("MoreGames", (games_x, 0), (h * 0.8, h * 0.8), [button(f"{path}/MoreGames/Pictures", "MoreGames")], children=[
            obj("Pictures", (0, 0), (h * 0.8, h * 0.8), [
                {"type": "RawImage", "texture": "promo/more_games1"},
                component("MoreGamesForCrossPromo_Brelm", moreImages=[f"promo/more_games{k}" for k in (1, 2, 3)],
                          rawImage=ref(f"{path}/MoreGames/Pictures", "RawImage")),
            ]),
        ]),
        obj("Frame", (0, 0), (w + 28, h + 28), [image("promo/frame", raycast=False)], active=False, children=[
            obj("Close", (w / 2 - 14, h / 2 - 14), (64, 64), [image("promo/close"), button(path, "DeActive")]),
        ]),
        obj("Picture", (0, 0), size, [{"type": "RawImage"}, {"type": "Button"}], active=False, children=[
            obj("Play", (w / 2 - 30, -h / 2 + 30), (76, 76), [image("promo/play", raycast=False)]),
        ]),
    ])


def native_ad_card(path, position, size=170):
    """The native-ad card: the app's icon (shown once one is picked) with a play button."""
    return obj(path.rsplit("/", 1)[-1], position, (size, size), [
        component("NativeAdsHandler", PromoImage=ref(f"{path}/Card", "Image"), PlayBtn=ref(f"{path}/Card/Play", "Button")),
    ], children=[
        obj("Card", (0, 0), (size, size), [image("promo/frame_square")], children=[
            obj("Play", (size / 2 - 20, -size / 2 + 20), (80, 80), [image("promo/play"), {"type": "Button"}]),
        ]),
    ])


def self_promo_card(path, position, size=190):
    """The self-promotion card: the picked app's icon (tap: OK, its store page) and a play button."""
    return obj(path.rsplit("/", 1)[-1], position, (size, size), [
        component("SelfCrossPromotionHandler", PromoImage=ref(f"{path}/Card", "Image"),
                  PlayBtn=ref(f"{path}/Card/Play", "Button"), OkBtn=ref(f"{path}/Card", "Button")),
    ], children=[
        obj("Card", (0, 0), (size, size), [image("promo/frame_square"), {"type": "Button"}], children=[
            obj("Play", (size / 2 - 20, -size / 2 + 20), (84, 84), [image("promo/play"), {"type": "Button"}]),
        ]),
    ])


def more_apps_button(position, switch_path):
    return icon_button("MoreAppsButton", "promo/more_apps", position, switch_path, "ShowCrossPromo")


def more_apps_page(path, switch_path):
    """The more-apps page (closed until its button opens it): a scrolling list with one row per
    app, the built-in list first, the descriptor's apps once their icons are cached."""
    board = f"{path}/Board"
    view = f"{board}/List"
    rows = [{"AppIcon": icon, "AppName": name, "AppId": pid} for icon, name, pid in BUILT_IN_APPS]
    return obj(path.rsplit("/", 1)[-1], (0, 0), SCREEN, [
        image("ui/dim"),
        component("MoreAppsScrollController", _itemPrefab=ref(f"{board}/Row", "ItemView"), _fitter=f"{view}/Content",
                  rowStep=[0, -170], firstRow=[0, -95]),
        component("ItemLoader", AndroidApps=rows, IosApps=[]),
        {"type": "MoreAppsHandler"},
    ], children=[
        obj("Board", (0, -20), (1240, 900), [image("promo/page")], children=[
            obj("List", (0, -40), (1040, 700), [
                {"type": "ScrollRect", "content": f"{view}/Content", "horizontal": False, "vertical": True},
                image("ui/dim", color=[1, 1, 1, 0]),
            ], children=[
                obj("Content", (0, 350), (1040, 20), pivot=(0.5, 1)),
            ]),
            obj("Row", (0, 0), (1000, 150), [
                image("promo/row"), {"type": "Button"},
                component("ItemView", icon=ref(f"{board}/Row/Icon", "Image"), appName=ref(f"{board}/Row/Name", "Text"),
                          btn=ref(f"{board}/Row", "Button")),
            ], active=False, children=[
                obj("Icon", (-400, 0), (124, 124), [image("promo/apps/pony", raycast=False)]),
                obj("Name", (90, 0), (760, 110), [text("", 56, "#5C3468", "Left")]),
            ]),
            obj("Close", (560, 390), (ICON, ICON), [image("promo/close"), button(switch_path, "HideCrossPromo")]),
        ]),
    ])


def more_apps_switch(path, page_path):
    """Opens and closes the page (it starts closed)."""
    return obj(path, components=[component("ShowCrossPromotion_Brelm", promo=page_path)])


# ---------------------------------------------------------------------------------------------
# The ad test panels: reached with `--test-panel` on the desktop, never from a child's screen.

TEST_CALLS = ["ShowBanner", "HideBanner", "InterStitial", "GamePause", "GameEnd", "Selection", "VideoAd",
              "VideoAdLovin", "ShowPromotion", "AddReward", "AddBigReward", "RemoveAds", "Reset"]
TEST_ADS = ["TestBanner", "TestMREC", "TestInter", "TestRewarded", "HideBanner", "DestroyBanner", "HideMREC",
            "DestroyMREC", "TestAppOpen"]


def label_button(name, position, target, method, caption, size=(300, 90)):
    return obj(name, position, size, [image("ui/panel_small"), button(target, method)], children=[
        obj("Label", (0, 0), size, [text(caption, 30, "#5C3468")]),
    ])


@build_entry("AdTestPanel", 8)
def ad_test_panel():
    calls = [label_button(m, (-760 + (i % 4) * 310, 380 - (i // 4) * 110), "TestPanels", m, m)
             for i, m in enumerate(TEST_CALLS)]
    ads = [label_button(f"Ads{m}", (470 + (i % 2) * 310, 380 - (i // 2) * 110), "TestPanels", m, m)
           for i, m in enumerate(TEST_ADS)]
    return [
        camera(),
        obj("AdsManager", components=[
            {"type": "AdsManager", "Admob": ref("AdsManager", "AdNetworkAdmob"),
             "Applovin": ref("AdsManager", "AdNetworkAppLovin"), "InternetSpeed": ref("AdsManager", "InternetSpeedTest"),
             "RemoteSettings": ref("AdsManager", "FetchAdsRemoteSettings")},
            {"type": "AdNetworkAdmob"}, {"type": "AdNetworkAppLovin"}, {"type": "InternetSpeedTest"},
            {"type": "FetchAdsRemoteSettings"},
        ]),
        obj("TestPanels", components=[
            component("TestAdCalls", RewardedText=ref("Canvas/Score", "Text"), promotion="Canvas/Promotion"),
            component("TestAds", RewardCounter=ref("Canvas/Counter", "Text")),
        ]),
        canvas("bg/loading", [
            *calls, *ads,
            label_button("InitAds", (-680, -420), "AdsManager", "Initialize_AdNetworks", "Initialize_AdNetworks", (420, 90)),
            obj("Score", (-300, -420), (400, 90), [text("0", 48, "#5C3468")]),
            obj("Counter", (660, -420), (300, 90), [text("0", 48, "#5C3468")]),
            {**gif_panel("Canvas/Promotion", (0, -250)), "active": False},
        ]),
    ]
