/*
 * Builds a whole hair spa scene in code and plays it through simulated pointer input. BuildOnly
 * sets the design and girl, then makes the camera, sounds, hub and shared widgets, and finally the
 * three variant roots, which stay switched off until the hub picks one. A shared step gives each
 * variant its hair, bubbles and four washing tools. The gesture helpers wait until a tool can be
 * dragged, press its middle and move the finger through world points. The Play helpers chain these
 * waits and gestures into one step of the game each, so they must be called in the order in which
 * the variant brings its tools.
 */
#include "spa_test_support.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "play/scale_object.h"
#include "spa/comb_coll.h"
#include "spa/contact_area.h"
#include "spa/dryer_coll.h"
#include "spa/scissor_coll.h"
#include "spa/shampo_coll.h"
#include "spa/shower_coll.h"
#include "spa/straight_col.h"
#include "spa/tool_drag.h"
#include "spa/tuser_coll.h"

namespace spa_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr engine::Color kClear{1, 1, 1, 0};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Makes an object under `parent` with a local position. Inactive objects are switched off last,
// after position and tag are set. An empty tag leaves the object's own tag alone.
GameObject& Obj(engine::World& w, const std::string& name, GameObject* parent, Vec3 at = {}, bool active = true,
                const std::string& tag = {}) {
  GameObject& o = w.CreateObject(name, parent);
  o.transform().SetLocalPosition(at);
  if (!tag.empty()) o.tag = tag;
  if (!active) o.SetActive(false);
  return o;
}

// Pictures do not take part in raycasts, so a press passes through them to a collider or to a
// ButtonOn image. Without this, large hair pictures could swallow presses meant for the tools.
engine::Image& Pic(GameObject& o, Vec2 rect, engine::Color colour = kWhite) {
  auto& image = o.AddComponent<engine::Image>();
  image.raycastTarget = false;
  image.color = colour;
  o.transform().rectSize = rect;
  return image;
}

engine::BoxCollider2D& Box(GameObject& o, Vec2 size, bool enabled = true) {
  auto& area = o.AddComponent<engine::BoxCollider2D>();
  area.size = size;
  if (!enabled) area.SetEnabled(false);
  return area;
}

// Looping keeps the effect running until something stops it, so a test can tell from isPlaying()
// whether a tool switched it on or off.
engine::ParticleSystem& Effect(GameObject& o) {
  auto& effect = o.AddComponent<engine::ParticleSystem>();
  effect.loop = true;
  return effect;
}

// Unlike Pic, this image is a raycast target, because the button needs something a tap can hit.
// The callers' listeners capture the hub or a variant by reference, so those components must
// outlive the button.
engine::Button& ButtonOn(GameObject& o, std::function<void()> onTap) {
  auto& image = o.AddComponent<engine::Image>();
  image.raycastTarget = true;
  o.transform().rectSize = {140, 140};
  auto& button = o.AddComponent<engine::Button>();
  button.AddListener(std::move(onTap));
  return button;
}

/// A tool under `tools`: its picture and drag area, laid out at `home` at scale 0 (it scales
/// in when it comes).
GameObject& Tool(engine::World& w, const std::string& name, GameObject& tools, Vec3 home) {
  // The tool starts inactive as well as at scale 0, so it can be neither seen nor pressed before
  // its turn. Sizes here are in the tool's own units: a 2 by 2 picture covers about 180 world
  // units once the tool has grown to a scale near 90.
  GameObject& t = Obj(w, name, &tools, home, false);
  Pic(t, {2, 2});
  Box(t, {2, 2});
  t.transform().SetLocalScale({0, 0, 0});
  return t;
}

/// The contact area: below the tool's centre, and behind it so a press picks the tool.
template <class Handler>
GameObject& Contact(engine::World& w, const std::string& name, GameObject& tool, Vec3 at = {0, -0.6f, 1},
                    bool enabled = true) {
  GameObject& c = Obj(w, name, &tool, at);
  Box(c, {0.3f, 0.3f}, enabled);  // about 27 units: it touches what it is moved over, one by one
  // ContactOffset finds this child by casting its components to spa::ContactArea, so a Handler
  // outside that family would make it report a failure.
  c.AddComponent<Handler>();
  return c;
}

GameObject& Look(engine::World& w, GameObject& tool) {
  // A second picture of the tool, disabled at first. The drag test expects it to swap with the
  // tool's own image while the tool is held.
  GameObject& look = Obj(w, "Look", &tool);
  Pic(look, {2, 2}).SetEnabled(false);
  return look;
}

}  // namespace

// The half-second clip is filled in first and then stored in `clip`, which is shared by the audio
// sources that BuildOnly makes.
SpaTest::SpaTest() {
  auto c = std::make_shared<engine::AudioClip>();
  c->path = "test/sound";
  c->length = 0.5f;
  clip = c;
}

SpaTest::~SpaTest() = default;

// The tests use design 5 for variant 1, design 4 for variant 2 and design 13 for variant 3.
void SpaTest::Build(int design, int character) {
  BuildOnly(design, character);
  // The hub starts in the first frame and switches its variant's root on; that variant's
  // controller starts in the next.
  tw.Tick(2);
}

void SpaTest::BuildOnly(int design, int character) {
  engine::World& w = world();
  // The game manager is a singleton that outlives a single test, so both values are written on
  // each build. They have to be in place before the first tick, because that is when the hub
  // starts and chooses its variant.
  core::GameManager::Instance().DesignNo = design;
  core::GameManager::Instance().characterNum = character;

  GameObject& cam = Obj(w, "Main Camera", nullptr, {0, 0, -10}, true, "MainCamera");
  // A half height of 540 makes the view 1080 units high, which keeps Home at y 450 and the tools
  // inside the window.
  cam.AddComponent<engine::Camera>().orthographicSize = 540;
  GameObject& canvas = Obj(w, "Canvas", nullptr);
  canvas.AddComponent<engine::Canvas>();

  const auto sound = [&](const std::string& name, GameObject* parent = nullptr) -> engine::AudioSource& {
    GameObject& o = Obj(w, name, parent);
    auto& s = o.AddComponent<engine::AudioSource>();
    s.clip = clip;
    // Names containing "Sound" loop and the others play once: "ShowerSound" keeps going until
    // stopped, while "Click0" or "Pluck" ends with its clip. Renaming an object can therefore
    // change how it plays.
    s.loop = name.find("Sound") != std::string::npos;
    return s;
  };
  // These have no parent, since the tools find them by name rather than through a reference.
  for (const char* name : {"ShowerSound", "DryerSound", "CombSound", "ShampoSound", "DragSound", "StraightnerSound"})
    sound(name);

  GameObject& controller = Obj(w, "HairSpa", nullptr);
  scene.controller = &controller;
  auto& hub = controller.AddComponent<spa::HairSpa>();
  scene.hub = &hub;
  GameObject& sounds = Obj(w, "Sounds", &controller);
  for (int i = 0; i < 4; ++i) hub.SoundsArray.emplace_back(&sound("Click" + std::to_string(i), &sounds));
  for (int i = 0; i < 7; ++i) hub.AppreciationSound.emplace_back(&sound("Praise" + std::to_string(i), &sounds));
  for (int i = 0; i < 5; ++i) hub.TaskMagical.emplace_back(&sound("Jingle" + std::to_string(i), &sounds));
  for (int i = 0; i < 4; ++i) {
    GameObject& p = Obj(w, "Particles" + std::to_string(i), &canvas);
    auto& effect = p.AddComponent<engine::ParticleSystem>();
    effect.duration = 1;
    hub.TaskPArticles.emplace_back(&effect);
  }

  GameObject& bar = Obj(w, "ShampoBar", &canvas, {0, 480, 0}, false);
  Pic(bar, {600, 60});
  // Fill has to stay the bar's first child, because the drag tests reach it as child 0.
  GameObject& fill = Obj(w, "Fill", &bar);
  engine::Image& fillImage = Pic(fill, {580, 40});
  // One bar and one fill image serve the three variants, so Fill() can read the hub's reference
  // whichever variant is running.
  fillImage.fillAmount = 0;
  fillImage.fillMethod = engine::Image::FillMethod::Horizontal;

  GameObject& nextBtn = Obj(w, "NextBtn", &canvas, {800, -400, 0}, false);
  scene.next = &ButtonOn(nextBtn, [&hub] { hub.NextMove(); });
  hub.NextBtn = nextBtn;
  hub.AdsCallermy = Obj(w, "AdsCallermy", &canvas, {}, false);
  GameObject& homeBtn = Obj(w, "HomeBtn", &canvas, {-850, 450, 0});
  scene.home = &ButtonOn(homeBtn, [&hub] { hub.Home(); });

  // What every variant has: the girls, the open hair, bubbles, water, clean hair with its comb
  // parts, the guides and the four tools with their contact areas.
  const auto washParts = [&](GameObject& root, spa::SpaVariant& v, int openChildren, int combParts,
                             GameObject* cleanParent) {
    v.ShampoBar = bar;
    v.ShampoFillBar = engine::Ref<engine::Image>(&fillImage);
    GameObject& girls = Obj(w, "Characters", &root);
    // Names count from 1 but the list counts from 0, so Girl1 is Characters[0].
    for (int i = 1; i <= 6; ++i) {
      GameObject& girl = Obj(w, "Girl" + std::to_string(i), &girls, kHairCentre, false);
      Pic(girl, {300, 400});
      v.Characters.emplace_back(girl);
    }
    // Variant 3 has its open hair showing from the start; for the others it begins switched off.
    GameObject& open = Obj(w, "OpenHair", &root, kHairCentre, v.VariantNumber() == 3);
    Pic(open, {400, 500});
    for (int i = 0; i < openChildren; ++i) Pic(Obj(w, "Strand" + std::to_string(i), &open), {50, 300}, {0.6f, 0.6f, 0.6f, 1});
    v.OpenHair = open;
    GameObject& holder = Obj(w, "Bubble", &root, kHairCentre, false);
    v.Bubble = holder;
    for (int i = 0; i < 40; ++i) {
      // Row by row, every other row backwards: in list order they make one unbroken stroke.
      const int row = i / 8, column = row % 2 == 0 ? i % 8 : 7 - i % 8;
      // Bubble 7 ends row 0 at (175, 200) and bubble 8 starts row 1 at column 7, that is (175,
      // 150), a plain step of 50 down. Without the reversal the finger would have to cross the
      // whole row again.
      const Vec3 at{-175.0f + 50.0f * static_cast<float>(column), 200.0f - 50.0f * static_cast<float>(row), 0};
      GameObject& b = Obj(w, "Bubble" + std::to_string(i), &holder, at, true, "ShmapoBubble");
      Pic(b, {30, 30}, kClear);
      // Bubbles lie 50 apart. The contact box reaches about 13.5 from its middle and a bubble 15,
      // together 28.5, so a contact area centred on one bubble does not touch its neighbours.
      b.AddComponent<engine::CircleCollider2D>().radius = 15;
      v.Bubbles.emplace_back(b);
    }
    GameObject& water = Obj(w, "WaterLayer", &root, kHairCentre, false);
    Pic(water, {400, 500}, kClear);
    Pic(Obj(w, "Drops", &water), {400, 500}, kClear);
    v.WaterLayer = water;
    // Given a parent, the clean hair is active itself and appears together with that parent;
    // without one it starts switched off and has to be activated directly.
    GameObject& clean = Obj(w, "CleanHair", cleanParent != nullptr ? cleanParent : &root, kHairCentre,
                            cleanParent != nullptr, "CleanHair");
    Pic(clean, {400, 500}, kClear);
    Box(clean, {400, 500});
    for (int i = 0; i < combParts; ++i) {
      // Spreads the parts evenly from -150 to 150: five parts lie 75 apart, seven lie 50 apart. At
      // least two parts are needed, as one would divide zero by zero.
      const float x = -150.0f + 300.0f * static_cast<float>(i) / static_cast<float>(combParts - 1);
      // The parts are the first children of the clean hair, in order from left to right.
      // CombPartPoints relies on this when it reads them by child index.
      GameObject& part = Obj(w, "Part" + std::to_string(i), &clean, {x, 0, 0}, true, "CombHair");
      Pic(part, {40, 40}, v.VariantNumber() == 3 ? kWhite : kClear);
      // The boxes start disabled, so a contact area passing over the hair cannot touch a part
      // until the boxes are switched on.
      Box(part, {40, 40}, false);
    }
    v.CleanHair = clean;
    v.ShampoArrow = Obj(w, "ShampoArrow", &root, {}, false);
    v.CombArrow = Obj(w, "CombArrow", &root, {}, false);

    // Tool positions are local to this holder. The shampoo at (10, -341) thus rests at world (610,
    // -41), well to the right of the hair, which ends at x 200.
    GameObject& tools = Obj(w, "Tools", &root, kToolsAt);
    GameObject& shampo = Tool(w, "shampo", tools, {10, -341, 0});
    Contact<spa::ShampoColl>(w, "ShampoColl", shampo);
    GameObject& shower = Tool(w, "shower", tools, {-5, -372, 0});
    // Child order matters: for the shower, the dryer and the comb the effect is child 1, and the
    // drag test fetches the spray by that index.
    Look(w, shower);
    Effect(Obj(w, "Spray", &shower));
    Contact<spa::ShowerColl>(w, "ShowerColl", shower);
    GameObject& dryer = Tool(w, "Dryer", tools, {-38, -326, 0});
    Contact<spa::DryerColl>(w, "DryerColl", dryer);
    Effect(Obj(w, "Air", &dryer));
    GameObject& comb = Tool(w, "Comb", tools, {-38, -326, 0});
    Look(w, comb);
    Effect(Obj(w, "Sparkle", &comb));
    Contact<spa::CombColl>(w, "CombColl", comb);
    v.Shampo = shampo;
    v.Shower = shower;
    v.Dryer = dryer;
    v.Comb = comb;
    // The holder belongs to the world rather than to this lambda, so the pointer stays good and
    // later variants can hang more tools on it.
    return &tools;
  };

  // Variant 1: run by the hub itself.
  GameObject& root1 = Obj(w, "SpaScene1", &canvas, {}, false);
  // Each variant's root is built inactive, so that only the one the hub switches on comes to life.
  hub.SpaScene1 = root1;
  // The hub is itself a SpaVariant, so it is passed both as the owner of the scene and as the
  // variant to fill.
  washParts(root1, hub, 4, 5, nullptr);
  GameObject& defaultHair = Obj(w, "DefaultHair", &root1, kHairCentre);
  Pic(defaultHair, {400, 300});
  hub.DefaultHair = defaultHair;
  GameObject& clipObject = Obj(w, "Clip", &root1, {0, 330, 0});
  scene.clip = &ButtonOn(clipObject, [&hub] { hub.ClipClicked(); });
  clipObject.AddComponent<play::ScaleObject>();
  hub.clip = clipObject;
  hub.Arrow = Obj(w, "Arrow", &root1, {0, 420, 0});

  // Variant 2: leaves and tweezers, then the turn.
  GameObject& root2 = Obj(w, "SpaScene2", &canvas, {}, false);
  hub.SpaScene2 = root2;
  GameObject& c2 = Obj(w, "Controller2", &root2);
  auto& v2 = c2.AddComponent<spa::HairSpa2>();
  scene.v2 = &v2;
  GameObject& back2 = Obj(w, "DefaultBackHair2", &root2, {}, false);
  v2.DefaultBackHair2 = back2;
  GameObject& tools2 = *washParts(root2, v2, 10, 5, nullptr);
  // The open hair of this variant is the back view's.
  v2.OpenHair->transform().SetParent(&back2.transform());
  // washParts made this hair inactive. Its own flag is switched on here, so from now on it shows
  // and hides with the back view. The back view sits at the origin, so the move leaves the hair in
  // place.
  v2.OpenHair->SetActive(true);
  v2.DefaultBackHair1 = Obj(w, "DefaultBackHair1", &root2, kHairCentre);
  v2.FrontHair = Obj(w, "FrontHair", &root2, kHairCentre);
  GameObject& leaves = Obj(w, "Leaves", &root2, kHairCentre);
  v2.Leaves = leaves;
  for (int i = 0; i < 8; ++i) {
    // Leaves run from x -160 to 155 in steps of 45, with y switching between 150 and 110. With a
    // contact reach of 28.5, a tip centred on one leaf does not touch the next.
    const Vec3 at{-160.0f + 45.0f * static_cast<float>(i), 150.0f - 40.0f * static_cast<float>(i % 2), 0};
    GameObject& leaf = Obj(w, "Leaf" + std::to_string(i), &leaves, at, true, "Leaves");
    Pic(leaf, {40, 40});
    auto& wiggle = leaf.AddComponent<engine::Animation>();
    wiggle.clips.push_back({"wiggle", 0.5f, true, {{0, "rotation", {0, 0, -8}}, {0.25f, "rotation", {0, 0, 8}}}, {}});
    wiggle.SetEnabled(false);
    Box(leaf, {30, 30});
    Obj(w, "Marker", &leaf, {}, false);
  }
  GameObject& tray = Obj(w, "Trey", &tools2, {-21, -368, 0});
  Pic(tray, {2, 2});
  tray.transform().SetLocalScale({0, 0, 0});
  // The tweezers do not go through Tool: they are active from the start and hidden only by their
  // zero scale. Both their drag box and their tip's box are disabled, so they cannot be grabbed or
  // pick anything yet.
  GameObject& tweezers = Obj(w, "tuser", &tools2, {148, -360, 0});
  Pic(tweezers, {2, 2});
  Box(tweezers, {2, 2}, false);
  tweezers.transform().SetLocalScale({0, 0, 0});
  Look(w, tweezers);
  GameObject& tip = Contact<spa::TuserColl>(w, "tusercoll", tweezers, {0, -0.6f, 1}, false);
  tip.GetComponent<spa::TuserColl>()->PluckSound = engine::Ref<engine::AudioSource>(&sound("Pluck", &c2));
  v2.Tuser = tweezers;
  v2.Trey = tray;
  v2.TuserArrow = Obj(w, "TuserArrow", &root2, {}, false);
  v2.ArrowTurn = Obj(w, "ArrowTurn", &root2, {}, false);
  GameObject& turnBtn = Obj(w, "TurnBtn", &root2, {500, -200, 0}, false);
  scene.turn = &ButtonOn(turnBtn, [&v2] { v2.TurnChar(); });
  v2.TurnBtn = turnBtn;

  // Variant 3: the wash, then the straightener and the scissors along seven marks.
  GameObject& root3 = Obj(w, "SpaScene3", &canvas, {}, false);
  hub.SpaScene3 = root3;
  GameObject& c3 = Obj(w, "Controller3", &root3);
  auto& v3 = c3.AddComponent<spa::HairSpa3>();
  scene.v3 = &v3;
  GameObject& washHair = Obj(w, "WashHair", &root3, kHairCentre, false);
  Pic(washHair, {400, 500}, kClear);
  v3.WashHair = washHair;
  GameObject& dryHair = Obj(w, "DryHair", &root3, {}, false);
  v3.DryHair = dryHair;
  // This variant has no loose strands and seven comb parts, so tests must pass 7 to PlayComb. Its
  // clean hair goes under DryHair and appears with it.
  GameObject& tools3 = *washParts(root3, v3, 0, 7, &dryHair);
  GameObject& straight = Obj(w, "StraightHair", &root3, kHairCentre, false, "StraightHair");
  Pic(straight, {400, 600}, kClear);
  Box(straight, {400, 600});
  v3.StraightHair = straight;
  GameObject& scissorColl = Obj(w, "Marks", &root3);
  (void)scissorColl;
  v3.CuttedHair = Obj(w, "CuttedHair", &root3, kHairCentre, false);
  GameObject& straightener = Tool(w, "straightner", tools3, {-38, -326, 0});
  // The plate is the straightener's visible second part and must stay child 0, where the drawing
  // test looks for it.
  GameObject& plate = Obj(w, "Plate", &straightener);
  Pic(plate, {2, 2});
  Contact<spa::StraightCol>(w, "straightColl", straightener);
  Effect(Obj(w, "Steam", &straightener));
  v3.Straightner = straightener;
  GameObject& cutLine = Obj(w, "CutLine", &root3);
  // CutLine sits at the origin, so the scissors' resting place is the same in local and world
  // units.
  GameObject& scissors = Tool(w, "Scissor", cutLine, {12, -383, 0});
  auto& snip = scissors.AddComponent<engine::Animation>();
  snip.clips.push_back({"snip", 0.3f, true, {{0, "scale", {106, 106, 89}}, {0.15f, "scale", {96, 96, 89}}}, {}});
  // The clip drives the scale, so it stays off for now; running, it would replace the zero scale
  // that hides the scissors.
  snip.SetEnabled(false);
  GameObject& blades = Contact<spa::ScissorColl>(w, "ScissorColl", scissors, {-0.4f, 0, 1});
  blades.GetComponent<engine::BoxCollider2D>()->size = {0.3f, 0.3f};
  auto* cut = blades.GetComponent<spa::ScissorColl>();
  for (int i = 0; i < 7; ++i) {
    // Marks run from right to left, x 150 down to -150, and are stored in that order. Only the
    // first has its box enabled, so the blades cannot start in the middle of the line.
    GameObject& mark = Obj(w, "Mark" + std::to_string(i), &root3, {150.0f - 50.0f * static_cast<float>(i), -129, 0},
                           true, "Cutting");
    Pic(mark, {20, 20}, {1, 1, 1, 0.5f});
    Box(mark, {20, 20}, i == 0);
    cut->ColorsCol.emplace_back(mark);
  }
  v3.Scissor = scissors;
  GameObject& guide = Obj(w, "CuttingArrow", &root3);
  guide.transform().SetLocalScale({0, 0, 0});
  v3.CuttingArrow = guide;
  v3.ScissorSound = engine::Ref<engine::AudioSource>(&sound("ScissorSnip", &c3));
  v3.StraightnerSound = engine::Ref<engine::AudioSource>(&sound("StraightnerHum", &c3));
  v3.Hairs = engine::Ref<engine::ParticleSystem>(&Effect(Obj(w, "Hairs", &root3)));

  // As in the game's scene: the bar, Next and Home come after the play areas, drawn above them.
  for (GameObject* top : {&bar, &nextBtn, &homeBtn}) top->transform().SetAsLastSibling();
}

// Looks through direct children only and casts each component, because the handlers are different
// classes with a common base. The offset is in world units and shrinks to nothing while the tool
// is at scale 0, so call this after the tool has arrived. If nothing is found, the test is marked
// as failed and a zero offset comes back.
Vec3 SpaTest::ContactOffset(const GameObject& tool) const {
  for (int i = 0; i < tool.transform().childCount(); ++i) {
    const GameObject& child = tool.transform().GetChild(i).gameObject();
    for (const auto& c : child.components())
      if (dynamic_cast<const spa::ContactArea*>(c.get()) != nullptr)
        return child.transform().position() - tool.transform().position();
  }
  ADD_FAILURE() << tool.name << " has no contact area";
  return {};
}

// The points are used as finger positions directly, without adding the contact offset, because a
// held tool shifts until its contact area is under the finger. An empty list just presses and
// releases in place.
void SpaTest::Rub(GameObject& tool, const std::vector<Vec3>& contactPoints, bool release, int framesAtEach) {
  // Pressed in its middle, the tool puts its contact area under the finger.
  const Vec3 grip = tool.transform().position();
  tw.PressAt(grip.xy());
  Vec3 finger = grip;
  for (const Vec3& point : contactPoints) {
    const Vec3 target = point;
    const Vec3 way = target - finger;
    // Moves at most 30 units a frame: a gap of 50 takes two steps of 25. A 30-wide bubble and the
    // 27-wide contact area overlap over 57 units, so the area cannot jump past one between frames.
    // The minimum of 1 still gives a frame to a point where the finger already is.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(way.x, way.y) / 30.0f)));
    for (int s = 1; s <= steps; ++s) tw.DragTo((finger + way * (static_cast<float>(s) / static_cast<float>(steps))).xy());
    finger = target;
    for (int f = 1; f < framesAtEach; ++f) tw.DragTo(finger.xy());
  }
  if (release) tw.ReleaseAt(finger.xy());
}

// Counts 60 frames to the second, so 2.5 seconds make 150 points. They alternate 6 units either
// side of the target, 12 apart, which Rub covers in one step each, so every point after the first
// costs exactly one frame. The approach from the resting place comes on top.
void SpaTest::HoldOn(GameObject& tool, Vec3 contactPoint, float seconds) {
  std::vector<Vec3> wiggle;
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i)
    wiggle.push_back(contactPoint + Vec3{(i % 2 == 0 ? 6.0f : -6.0f), 0, 0});
  Rub(tool, wiggle, true, 1);
}

// The condition is tested before each tick, so one that already holds costs no frame, and once
// more after the last tick.
bool SpaTest::WaitFor(const std::function<bool()>& done, float seconds) {
  const int frames = static_cast<int>(seconds * 60);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    tw.Tick();
  }
  return done();
}

bool SpaTest::WaitForDraggable(const GameObject& tool, float seconds) {
  // The lambda holds an ObjectRef and tests it on each pass, so a tool that is destroyed while
  // waiting counts as not ready instead of being read after its end.
  const engine::ObjectRef ref = tool.ref();
  const bool ok = WaitFor([ref] { return ref && ref->activeInHierarchy() && ref->GetComponent<spa::ToolDrag>() != nullptr; },
                          seconds);
  tw.Tick();  // its start runs next frame: that is where it takes its resting place
  return ok;
}

// Returns world positions in list order, which keeps the single back-and-forth stroke the bubbles
// were laid out for. Empty references are skipped.
std::vector<Vec3> SpaTest::BubblePoints(const spa::SpaVariant& v) const {
  std::vector<Vec3> points;
  for (const engine::ObjectRef& b : v.Bubbles)
    if (b) points.push_back(b->transform().position());
  return points;
}

// `parts` must not exceed the number built: five in variants 1 and 2, seven in variant 3.
std::vector<Vec3> SpaTest::CombPartPoints(const spa::SpaVariant& v, int parts) const {
  std::vector<Vec3> points;
  for (int i = 0; i < parts; ++i) points.push_back(v.CleanHair->transform().GetChild(i).position());
  return points;
}

float SpaTest::Fill() const { return scene.hub->ShampoFillBar->fillAmount; }
bool SpaTest::NextShown() const { return scene.hub->NextBtn->activeInHierarchy(); }

// A failed ASSERT in these helpers leaves only the helper, and the calling test goes on. Later
// failures in the same test may just follow from the first.
void SpaTest::PlayShampoo(spa::SpaVariant& v) {
  ASSERT_TRUE(WaitForDraggable(*v.Shampo.Get())) << "the shampoo never became draggable";
  Rub(*v.Shampo.Get(), BubblePoints(v));
}

void SpaTest::PlayShower(spa::SpaVariant& v) {
  ASSERT_TRUE(WaitForDraggable(*v.Shower.Get())) << "the shower never became draggable";
  Rub(*v.Shower.Get(), BubblePoints(v));
}

void SpaTest::PlayDryer(spa::SpaVariant& v) {
  ASSERT_TRUE(WaitForDraggable(*v.Dryer.Get())) << "the dryer never became draggable";
  HoldOn(*v.Dryer.Get(), v.CleanHair->transform().position(), 2.5f);
}

void SpaTest::PlayComb(spa::SpaVariant& v, int parts) {
  ASSERT_TRUE(WaitForDraggable(*v.Comb.Get())) << "the comb never became draggable";
  Rub(*v.Comb.Get(), CombPartPoints(v, parts), true, 3);
}

void SpaTest::PlayLeaves(spa::HairSpa2& v) {
  for (int pick = 0; pick < spa::HairSpa2::kPicks; ++pick) {
    ASSERT_TRUE(WaitForDraggable(*v.Tuser.Get())) << "the tweezers were not ready for pick " << pick + 1;
    // Takes whichever leaf is first now, so the loop counts on each pick removing its leaf from
    // the holder.
    GameObject& leaf = v.Leaves->transform().GetChild(0).gameObject();
    // Goes below the leaf first and then straight up. The direct way from the tweezers at (748,
    // -60) to the first leaf at (-160, 250) would pass x -115 at about y 235, close enough to
    // brush the second leaf at y 210.
    Rub(*v.Tuser.Get(), {leaf.transform().position() + Vec3{0, -250, 0}, leaf.transform().position()}, true, 3);
    // A finished pick shows in the tweezers losing their drag behaviour; it has to return before
    // the next round can start.
    ASSERT_TRUE(WaitFor([&v] { return v.Tuser->GetComponent<spa::ToolDrag>() == nullptr; }, 1))
        << "pick " << pick + 1 << " took no leaf";
  }
}

void SpaTest::PlayStraightener(spa::HairSpa3& v) {
  ASSERT_TRUE(WaitForDraggable(*v.Straightner.Get())) << "the straightener never became draggable";
  HoldOn(*v.Straightner.Get(), v.StraightHair->transform().position(), 2.5f);
}

void SpaTest::PlayScissors(spa::HairSpa3& v) {
  ASSERT_TRUE(WaitForDraggable(*v.Scissor.Get())) << "the scissors never became draggable";
  // The scissors have no separate look, so the blades are child 0. The mark positions are read
  // before the cut begins, while the marks are still untouched.
  auto* blades = v.Scissor->transform().GetChild(0).gameObject().GetComponent<spa::ScissorColl>();
  std::vector<Vec3> marks;
  for (const engine::ObjectRef& m : blades->ColorsCol) marks.push_back(m->transform().position());
  Rub(*v.Scissor.Get(), marks, true, 3);
}

}  // namespace spa_test
