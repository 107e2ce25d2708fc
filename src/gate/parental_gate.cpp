/*
 * Puts a question in front of an action: Guard keeps the action as a callback, Build makes the
 * overlay, and PressKey runs the callback once the right keys have been pressed in order. Wrong
 * answers lead to a new challenge or, after three in a row, to a rest that Update counts down
 * before asking again. Finish is the single way out, for passing and closing alike. Wrong answers
 * and rests are kept per world in GateState, not in the overlay, so closing and reopening the gate
 * does not reset them.
 */
#include "gate/parental_gate.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/device/app_identity.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handles.h"
#include "platform/engine/image.h"
#include "platform/engine/input.h"
#include "platform/engine/per_world.h"
#include "platform/engine/random.h"
#include "platform/engine/text.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace gate {
namespace {

// Indexed by the digit itself; place 0 is a filler, because 0 stands for "no digit".
constexpr std::array<std::string_view, 10> kWords = {"",     "one", "two",   "three", "four",
                                                     "five", "six", "seven", "eight", "nine"};
// Above every scene's canvases, the stand-in's fake ad overlay aside (drawn after the frame).
constexpr int kSortingOrder = 1000;
// Keys of 200 at a step of 230 leave gaps of 30, and three of them span 660 of the 700 wide key
// area.
constexpr float kKeySize = 200, kKeyStep = 230;
const engine::Color kInk{0.36f, 0.2f, 0.41f, 1};
constexpr const char* kAsk = "For grown-ups: press in this order";
constexpr const char* kAskAgain = "Not quite. Again, in this order";

// Belongs to the world and so outlasts each gate object. Reads go through CurrentExtensionOrNull
// where there may be no world.
struct GateState final : engine::WorldExtension {
  explicit GateState(engine::World& /*world*/) {}
  engine::Ref<ParentalGate> showing;
  /// Real time until which the gate takes no answers (after three wrong answers), and how
  /// long that rest is in all.
  double restUntil = -1;
  double restLength = 0;
  // Back to 0 on a pass and when a rest begins, but not when the gate is closed.
  int wrongInRow = 0;
  // Rests since the last pass; each one doubles the next, up to the cap.
  int rests = 0;
};

engine::GameObject& UiObject(engine::World& world, std::string name, engine::GameObject* parent,
                             engine::Vec2 at, engine::Vec2 size) {
  engine::GameObject& o = world.CreateObject(std::move(name), parent);
  o.transform().SetLocalPosition({at.x, at.y, 0});
  o.transform().rectSize = size;
  return o;
}

engine::Text& Label(engine::World& world, std::string name, engine::GameObject* parent,
                    engine::Vec2 at, engine::Vec2 size, std::string text, int fontSize) {
  engine::Text& t = UiObject(world, std::move(name), parent, at, size).AddComponent<engine::Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = kInk;
  return t;
}

engine::Image& Picture(engine::GameObject& o, std::string_view sprite) {
  engine::Image& image = o.AddComponent<engine::Image>();
  image.sprite = o.world().resources().LoadSprite(sprite);
  return image;
}

}  // namespace

// Digits outside 1 to 9 give an empty view instead of reading past the table.
std::string_view ParentalGate::Word(int digit) {
  return digit >= 1 && digit <= 9 ? kWords[static_cast<size_t>(digit)] : std::string_view();
}

// Inverse of Word by exact match: "three" gives 3, while "Three" or an empty word gives 0.
int ParentalGate::DigitOf(std::string_view word) {
  for (int d = 1; d <= 9; ++d)
    if (kWords[static_cast<size_t>(d)] == word) return d;
  return 0;
}

// Null when there is no current world state or no gate is up. The menus ask this before they act
// on the back key.
ParentalGate* ParentalGate::Showing() {
  const GateState* state = engine::CurrentExtensionOrNull<GateState>();
  return state != nullptr ? state->showing.Get() : nullptr;
}

// True means the gate was off and `open` has already run. False means it has not run yet: it may
// still run later from Finish, or is dropped if another gate is up. Callers must therefore capture
// by value whatever `open` needs.
bool ParentalGate::Guard(std::string_view what, std::function<void()> open) {
  if (!device::FamiliesModeOn()) {
    if (open) open();
    return true;
  }
  GateState* state = engine::CurrentExtensionOrNull<GateState>("ParentalGate.Guard");
  if (state == nullptr) return false;  // what it guards stays shut
  if (state->showing.Get() != nullptr) {
    game_log::Infof("parental gate: already open; {} stays shut", what);
    return false;
  }
  engine::World& world = engine::World::Current();
  ParentalGate& gate = Build(world);
  gate.what_ = std::string(what);
  gate.open_ = std::move(open);
  // Set before the rest check, so a resting gate also counts as the open one and blocks a second.
  state->showing = engine::Ref<ParentalGate>(&gate);
  // Real time keeps running while a pop-up holds the time scale at 0, so the rest still ends.
  const double now = world.time().realtimeSinceStartup();
  if (now < state->restUntil) {
    // Shown resting, not refused: a grown-up who sees nothing thinks the button is broken.
    game_log::Infof(
        "parental gate: resting after three wrong answers ({:.0f} s more); {} waits behind the "
        "sand-timer",
        state->restUntil - now, what);
    // No challenge is drawn yet; Update draws one when the rest is over.
    gate.ShowRest(true);
    gate.PourSand(state->restUntil - now, state->restLength);
    return false;
  }
  gate.NewChallenge();
  game_log::Infof("parental gate: a grown-up's gate before {}", what);
  return false;
}

// Builds the whole overlay from code. The other methods find its parts again by path, such as
// "Panel/Prompt", so a name changed here must be changed there too.
ParentalGate& ParentalGate::Build(engine::World& world) {
  engine::GameObject& root = world.CreateObject(kObjectName);
  root.transform().rectSize = {engine::Camera::kDesignWidth, engine::Camera::kDesignHeight};
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  // The shade takes every press that misses the panel: nothing of the scene beneath is reached.
  Picture(UiObject(world, "Shade", &root, {0, 0}, root.transform().rectSize), "ui/dim");
  engine::GameObject& panel = UiObject(world, "Panel", &root, {0, 0}, {1240, 1050});
  Picture(panel, "gate/panel");
  Label(world, "Title", &panel, {0, 430}, {1000, 80}, kAsk, 48);
  Label(world, "Prompt", &panel, {0, 335}, {1200, 110}, "", 72);
  Label(world, "Entered", &panel, {0, 245}, {600, 80}, "", 64);
  engine::GameObject& keys = UiObject(world, "Keys", &panel, {0, -150}, {700, 700});
  ParentalGate& gate = root.AddComponent<ParentalGate>();
  // The button listeners hold this reference rather than a raw pointer, so a press that arrives
  // after the gate is gone does nothing.
  const engine::Ref<ParentalGate> self(&gate);
  for (int d = 1; d <= 9; ++d) {
    // Lays the digits out in rows of three from the top left: 1 has row 0, column 0 and sits at
    // (-230, 230); 6 has row 1, column 2 and sits at (230, 0).
    const int row = (d - 1) / 3, column = (d - 1) % 3;
    engine::GameObject& key = UiObject(
        world, "Key" + std::to_string(d), &keys,
        {(static_cast<float>(column) - 1) * kKeyStep, (1 - static_cast<float>(row)) * kKeyStep},
        {kKeySize, kKeySize});
    Picture(key, "gate/key");
    key.AddComponent<engine::Button>().AddListener([self, d] {
      if (ParentalGate* live = self.Get()) live->PressKey(d);
    });
    Label(world, "Label", &key, {0, 0}, {kKeySize, kKeySize}, std::to_string(d), 110).color =
        engine::Color::white();
  }
  // The rest's sand-timer, where the keys are; the sand of each bulb is cropped from below.
  engine::GameObject& rest = UiObject(world, "Rest", &panel, {0, -120}, {360, 560});
  Picture(rest, "gate/timer").raycastTarget = false;
  struct Bulb {
    const char* name;
    const char* sprite;
    float y;
  };
  // Each bulb is 220 high and centred 110 from the middle, so the two meet at the timer's waist.
  for (const Bulb& bulb : {Bulb{"SandTop", "gate/sand_top", 110}, Bulb{"SandBottom", "gate/sand_bottom", -110}}) {
    engine::Image& sand = Picture(UiObject(world, bulb.name, &rest, {0, bulb.y}, {240, 220}), bulb.sprite);
    sand.fillMethod = engine::Image::FillMethod::Vertical;
    sand.raycastTarget = false;
  }
  rest.SetActive(false);
  // Not among the parts ShowRest hides, so the gate can be closed during a rest.
  engine::GameObject& close = UiObject(world, "Close", &panel, {555, 460}, {120, 120});
  Picture(close, "ui/no");
  close.AddComponent<engine::Button>().AddListener([self] {
    if (ParentalGate* live = self.Get()) live->Close();
  });
  return gate;
}

// Shuffles only the first places of the pool. Each pick starts at i, so a digit already taken
// cannot come up again: if the first pick is index 4, 5 moves to the front, 1 takes its place, and
// the next pick is made from indices 1 to 8.
void ParentalGate::NewChallenge() {
  // Four different keys, drawn from the world's random source so a seeded run repeats.
  std::array<int, 9> pool{1, 2, 3, 4, 5, 6, 7, 8, 9};
  engine::Random& random = world().random();
  for (int i = 0; i < kDigits; ++i) {
    const int pick = random.Range(i, 9);
    std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(pick)]);
    challenge_[static_cast<size_t>(i)] = pool[static_cast<size_t>(i)];
  }
  std::string words;
  for (int i = 0; i < kDigits; ++i) {
    if (i > 0) words += ", ";
    words += Word(challenge_[static_cast<size_t>(i)]);
  }
  if (engine::Transform* prompt = transform().Find("Panel/Prompt"))
    prompt->gameObject().GetComponent<engine::Text>()->text = words;
  // Resetting the count is enough: old digits in entered_ are overwritten before the next
  // comparison.
  count_ = 0;
  ShowEntry();
}

// Shows how many keys were pressed but not which: after two presses, two filled circles and then
// two hollow ones.
void ParentalGate::ShowEntry() {
  std::string dots;
  for (int i = 0; i < kDigits; ++i) dots += i < count_ ? "\u25CF " : "\u25CB ";
  if (engine::Transform* entered = transform().Find("Panel/Entered"))
    entered->gameObject().GetComponent<engine::Text>()->text = dots;
}

// The flag and the visible parts change together: resting_ makes PressKey ignore input and lets
// Update run the timer.
void ParentalGate::ShowRest(bool resting) {
  resting_ = resting;
  for (const char* part : {"Panel/Title", "Panel/Prompt", "Panel/Entered", "Panel/Keys"})
    if (engine::Transform* t = transform().Find(part)) t->gameObject().SetActive(!resting);
  if (engine::Transform* rest = transform().Find("Panel/Rest")) rest->gameObject().SetActive(resting);
}

// With 15 s left of 60 the top bulb is a quarter full and the bottom three quarters. The clamp
// covers the last frame, when `left` may be below 0, and a length of 0 puts all the sand at the
// bottom.
void ParentalGate::PourSand(double left, double length) {
  const float share =
      length > 0 ? static_cast<float>(std::clamp(left / length, 0.0, 1.0)) : 0.0f;
  if (engine::Transform* top = transform().Find("Panel/Rest/SandTop"))
    top->gameObject().GetComponent<engine::Image>()->fillAmount = share;
  if (engine::Transform* bottom = transform().Find("Panel/Rest/SandBottom"))
    bottom->gameObject().GetComponent<engine::Image>()->fillAmount = 1.0f - share;
}

void ParentalGate::PressKey(int digit) {
  // These checks also keep count_ inside entered_: a full entry ends in Finish, in a rest or in
  // NewChallenge, and only the last sets the count back to 0.
  if (finished_ || resting_ || digit < 1 || digit > 9) return;
  entered_[static_cast<size_t>(count_++)] = digit;
  ShowEntry();
  if (count_ < kDigits) return;
  // Judged only once all four are in: an early "no" would let a child find the order by trying.
  if (entered_ == challenge_) {
    Finish(true, "passed");
    return;
  }
  GateState& state = world().Extension<GateState>();
  ++state.wrongInRow;
  game_log::Infof("parental gate: wrong answer {} of {}", state.wrongInRow, kWrongAnswersToClose);
  if (state.wrongInRow >= kWrongAnswersToClose) {
    // Doubles with each rest since the last pass: the third, with two behind it, lasts four times
    // kRestSeconds unless kMaxRestSeconds is less. Capping the exponent at 8 keeps the shift in
    // range however many rests there were.
    const double rest = std::min(kRestSeconds * static_cast<double>(1 << std::min(state.rests, 8)),
                                 kMaxRestSeconds);
    state.restUntil = world().time().realtimeSinceStartup() + rest;
    state.restLength = rest;
    // After the rest the count starts afresh, so it again takes three wrong answers to cause the
    // next one.
    state.wrongInRow = 0;
    ++state.rests;
    game_log::Infof("parental gate: three wrong answers; resting {:.0f} s before {} can be asked again",
                    rest, what_);
    ShowRest(true);
    PourSand(rest, rest);
    return;
  }
  // This title stays for later tries on this gate, until a rest ends and Update restores the first
  // wording.
  if (engine::Transform* title = transform().Find("Panel/Title"))
    title->gameObject().GetComponent<engine::Text>()->text = kAskAgain;
  NewChallenge();
}

int ParentalGate::wrongAnswersInRow() {
  const GateState* state = engine::CurrentExtensionOrNull<GateState>();
  return state != nullptr ? state->wrongInRow : 0;
}

// Never negative: 0 when there is no world state or the rest is over.
double ParentalGate::restingSeconds() {
  const GateState* state = engine::CurrentExtensionOrNull<GateState>();
  if (state == nullptr) return 0;
  return std::max(0.0, state->restUntil - engine::World::Current().time().realtimeSinceStartup());
}

// Closing twice is harmless, as Finish must run only once.
void ParentalGate::Close() {
  if (!finished_) Finish(false, "closed");
}

void ParentalGate::Update() {
  if (finished_) return;
  // Checked before the rest, so the back key also closes a resting gate; the rest itself runs on
  // in GateState.
  if (world().input().GetKeyUp(engine::KeyCode::Escape)) {
    Finish(false, "back key");
    return;
  }
  if (!resting_) return;
  const GateState& state = world().Extension<GateState>();
  const double left = state.restUntil - world().time().realtimeSinceStartup();
  PourSand(left, state.restLength);
  if (left > 0) return;
  // The sand has run out: the keys come back with a challenge the child has not seen.
  ShowRest(false);
  if (engine::Transform* title = transform().Find("Panel/Title"))
    title->gameObject().GetComponent<engine::Text>()->text = kAsk;
  NewChallenge();
  game_log::Infof("parental gate: rested; a new challenge before {}", what_);
}

// Sets finished_ first so that later presses and updates are ignored. Members are still read after
// the Destroy call, so this relies on the component living until the function returns.
void ParentalGate::Finish(bool passed, const char* why) {
  finished_ = true;
  GateState& state = world().Extension<GateState>();
  // Cleared before the callback runs, otherwise a Guard call inside it would find this gate still
  // open and refuse.
  if (state.showing.Get() == this) state.showing = {};
  world().Destroy(gameObject());
  // Taken out first: the link may open another gate, or load a scene.
  std::function<void()> open = std::move(open_);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  open_ = nullptr;
  if (!passed) {
    game_log::Infof("parental gate: {}; {} stays shut", why, what_);
    return;
  }
  // Only a pass clears the wrong answers and the growing rests.
  state.wrongInRow = 0;
  state.rests = 0;
  game_log::Infof("parental gate: passed; opening {}", what_);
  // Comes last and runs from the local copy, so nothing here touches the gate after the callback
  // has changed the scene.
  if (open) open();
}

}  // namespace gate
