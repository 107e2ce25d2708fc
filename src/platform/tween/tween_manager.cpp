#include "platform/tween/tween_manager.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/log/log.h"
#include "platform/tween/ease_curves.h"

namespace tween {
namespace {

using Target = TweenManager::Target;

uint8_t ChannelsOf(Target target) {
  switch (target) {
    case Target::Position:
    case Target::LocalPosition:
    case Target::LocalScale:
      return 3;
    case Target::ImageColor:
    case Target::SpriteColor:
    case Target::TextColor:
      return 4;
    default:
      return 1;
  }
}

engine::Color* ColorOf(Target target, engine::GameObject& object) {
  switch (target) {
    case Target::ImageColor:
    case Target::ImageAlpha: {
      auto* image = object.GetComponent<engine::Image>();
      return image ? &image->color : nullptr;
    }
    case Target::SpriteColor:
    case Target::SpriteAlpha: {
      auto* sprite = object.GetComponent<engine::SpriteRenderer>();
      return sprite ? &sprite->color : nullptr;
    }
    case Target::TextColor:
    case Target::TextAlpha: {
      auto* text = object.GetComponent<engine::Text>();
      return text ? &text->color : nullptr;
    }
    default:
      return nullptr;
  }
}

float CleanSeconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  game_log::Warnf("tween: a {} of {} s makes no sense; using 0", what, seconds);
  return 0.0f;
}

// A record's target, curve and flags as one number, so a loop tests all three at once.
struct StateBytes {
  Target target;
  Ease ease;
  uint8_t flags;
  uint8_t spare;
};

constexpr uint32_t StateWord(Target target, Ease ease, uint8_t flags) {
  return std::bit_cast<uint32_t>(StateBytes{target, ease, flags, 0});
}

template <class Record>
[[gnu::always_inline]] inline uint32_t StateOf(const Record& r) {
  static_assert(offsetof(Record, ease) == offsetof(Record, target) + 1 &&
                offsetof(Record, flags) == offsetof(Record, target) + 2 &&
                offsetof(Record, spare) == offsetof(Record, target) + 3);
  uint32_t word;
  std::memcpy(&word, reinterpret_cast<const unsigned char*>(&r) + offsetof(Record, target),
              sizeof word);
  return word;
}

// Exact at both ends (t = 0 gives a, t = 1 gives b), so a tween lands where it was told to.
inline float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

// Writes the eased value to the target; false when the component it animates has gone.
[[gnu::always_inline]] inline bool Write(const TweenManager::Target target, float from0, float to0,
                                         const std::array<float, 3>& from,
                                         const std::array<float, 3>& to,
                                         engine::GameObject& object, float t) {
  engine::Transform& transform = object.transform();
  switch (target) {
    case Target::Value:
      return true;
    case Target::Position:
      transform.SetPosition({Mix(from0, to0, t), Mix(from[0], to[0], t), Mix(from[1], to[1], t)});
      return true;
    case Target::LocalPosition:
      transform.SetLocalPosition(
          {Mix(from0, to0, t), Mix(from[0], to[0], t), Mix(from[1], to[1], t)});
      return true;
    case Target::LocalScale:
      transform.SetLocalScale({Mix(from0, to0, t), Mix(from[0], to[0], t), Mix(from[1], to[1], t)});
      return true;
    case Target::Rotation:
      // to0 is the unwrapped end of the short way, to[0] the angle asked for.
      transform.SetRotationZ(t == 1.0f ? to[0] : Mix(from0, to0, t));
      return true;
    case Target::LocalRotation:
      transform.SetLocalRotationZ(t == 1.0f ? to[0] : Mix(from0, to0, t));
      return true;
    case Target::ImageFill: {
      auto* image = object.GetComponent<engine::Image>();
      if (image == nullptr) return false;
      image->fillAmount = Mix(from0, to0, t);
      return true;
    }
    case Target::ImageColor:
    case Target::SpriteColor:
    case Target::TextColor: {
      engine::Color* color = ColorOf(target, object);
      if (color == nullptr) return false;
      *color = {Mix(from0, to0, t), Mix(from[0], to[0], t), Mix(from[1], to[1], t),
                Mix(from[2], to[2], t)};
      return true;
    }
    case Target::ImageAlpha:
    case Target::SpriteAlpha:
    case Target::TextAlpha: {
      engine::Color* color = ColorOf(target, object);
      if (color == nullptr) return false;
      color->a = Mix(from0, to0, t);
      return true;
    }
  }
  return false;
}

}  // namespace

TweenManager::TweenManager(engine::World& world) : world_(world) {
  step_ = world_.AddStageHook(engine::FrameStage::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Of(const engine::GameObject& object) {
  return object.world().Extension<TweenManager>();
}

void TweenManager::Store::Push(const Record& record, const ExtraChannels& extra,
                               const Bookkeeping& book, std::function<void(float)> onUpdate) {
  records.push_back(record);
  extras.push_back(extra);
  books.push_back(book);
  updates.push_back(std::move(onUpdate));
  completes.emplace_back();
}

void TweenManager::Store::TakeFrom(Store& source, size_t from) {
  records.push_back(source.records[from]);
  extras.push_back(source.extras[from]);
  books.push_back(source.books[from]);
  updates.push_back(std::move(source.updates[from]));
  completes.push_back(std::move(source.completes[from]));
}

void TweenManager::Store::MoveWithin(size_t from, size_t to) {
  records[to] = records[from];
  extras[to] = extras[from];
  books[to] = books[from];
  updates[to] = std::move(updates[from]);
  completes[to] = std::move(completes[from]);
}

void TweenManager::Store::Truncate(size_t count) {
  records.resize(count);
  extras.resize(count);
  books.resize(count);
  updates.resize(count);
  completes.resize(count);
}

TweenHandle TweenManager::Start(Target target, engine::GameObject& object,
                                std::array<float, 4> to, float seconds) {
  Record record;
  record.target = target;
  record.to = to[0];
  record.duration = CleanSeconds(seconds, "duration");
  ExtraChannels extra;
  extra.to = {to[1], to[2], to[3]};
  return Append(object, record, extra, {});
}

TweenHandle TweenManager::StartValue(engine::GameObject& owner, float from, float to,
                                     float seconds, std::function<void(float)> onUpdate) {
  Record record;
  record.target = Target::Value;
  record.from = from;
  record.to = to;
  record.duration = CleanSeconds(seconds, "duration");
  return Append(owner, record, {}, std::move(onUpdate));
}

uint32_t TweenManager::AddOwnerTween(const engine::GameObject& object) {
  const uint32_t slot = object.slotIndex();
  if (slot >= owners_.size()) owners_.resize(slot + 1);
  Owner& owner = owners_[slot];
  if (owner.generation != object.generation()) {
    // The slot's earlier object has been freed. Its tweens would stop without a word the next
    // time the frame loop reached them; they stop now, before a record of theirs could be
    // taken for one of this object's.
    if (owner.tweens > 0) {
      for (Store* store : {&live_, &pending_})
        for (Record& r : store->records)
          if (r.owner == slot) MarkDead(r);
    }
    owner.generation = object.generation();
  }
  ++owner.tweens;
  return slot;
}

uint32_t TweenManager::FindOwner(const engine::GameObject& object) const {
  const uint32_t slot = object.slotIndex();
  return slot < owners_.size() && owners_[slot].tweens > 0 &&
                 owners_[slot].generation == object.generation()
             ? slot
             : kNoOwner;
}

TweenHandle TweenManager::Append(engine::GameObject& object, Record record,
                                 const ExtraChannels& extra,
                                 std::function<void(float)> onUpdate) {
  record.owner = AddOwnerTween(object);
  uint32_t id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<uint32_t>(ids_.size());
    ids_.emplace_back();
  }
  // During the frame loop live_ must not move (a callback of its may be running), so new tweens
  // wait aside and join after the loop.
  Store& store = walking_ ? pending_ : live_;
  IdSlot& slot = ids_[id];
  slot.inUse = true;
  slot.pending = walking_;
  slot.index = static_cast<uint32_t>(store.Size());
  store.Push(record, extra, Bookkeeping{id, 1, 0.0f}, std::move(onUpdate));
  return TweenHandle(this, id, slot.generation);
}

TweenManager::Record* TweenManager::Find(uint32_t id, uint32_t generation) {
  if (id >= ids_.size()) return nullptr;
  const IdSlot& slot = ids_[id];
  if (!slot.inUse || slot.generation != generation) return nullptr;
  Record& record = StoreOf(id).records[slot.index];
  return (record.flags & kDead) ? nullptr : &record;
}

const TweenManager::Record* TweenManager::Find(uint32_t id, uint32_t generation) const {
  return const_cast<TweenManager*>(this)->Find(id, generation);
}

void TweenManager::MarkDead(Record& record) {
  if (record.flags & kDead) return;
  record.flags |= kDead;
  ++deadCount_;
}

bool TweenManager::ReadStart(Record& r, ExtraChannels& extra, engine::GameObject& object) {
  const engine::Transform& transform = object.transform();
  auto setFrom = [&](engine::Vec3 v) {
    r.from = v.x;
    extra.from = {v.y, v.z, 0};
  };
  switch (r.target) {
    case Target::Value:
      break;
    case Target::Position:
      setFrom(transform.position());
      break;
    case Target::LocalPosition:
      setFrom(transform.localPosition());
      break;
    case Target::LocalScale:
      setFrom(transform.localScale());
      break;
    case Target::Rotation:
    case Target::LocalRotation: {
      const float start =
          r.target == Target::Rotation ? transform.rotationZ() : transform.localRotationZ();
      r.from = start;
      extra.to[0] = r.to;
      r.to = start + engine::mathf::DeltaAngle(start, extra.to[0]);
      break;
    }
    case Target::ImageFill: {
      const auto* image = object.GetComponent<engine::Image>();
      if (image == nullptr) return false;
      r.from = image->fillAmount;
      break;
    }
    case Target::ImageColor:
    case Target::SpriteColor:
    case Target::TextColor: {
      const engine::Color* color = ColorOf(r.target, object);
      if (color == nullptr) return false;
      r.from = color->r;
      extra.from = {color->g, color->b, color->a};
      break;
    }
    case Target::ImageAlpha:
    case Target::SpriteAlpha:
    case Target::TextAlpha: {
      const engine::Color* color = ColorOf(r.target, object);
      if (color == nullptr) return false;
      r.from = color->a;
      break;
    }
  }
  r.flags |= kStarted;
  if (r.flags & kSpeedBased) {
    float squared = (r.to - r.from) * (r.to - r.from);
    for (int c = 1; c < ChannelsOf(r.target); ++c) {
      const float d = extra.to[c - 1] - extra.from[c - 1];
      squared += d * d;
    }
    const float speed = r.duration;
    r.duration = speed > 0.0f ? std::sqrt(squared) / speed : 0.0f;
  }
  return true;
}

// Out of the frame loop: a tween passes through here on the frames before it starts only.
[[gnu::noinline]] bool TweenManager::Begin(size_t i, engine::GameObject& object, float& dt) {
  Record& r = live_.records[i];
  float& delay = live_.books[i].delay;
  if (delay > 0.0f) {
    delay -= dt;
    if (delay > 0.0f) return false;
    dt = -delay;  // the part of the frame after the wait
    delay = 0.0f;
  }
  if (!ReadStart(r, live_.extras[i], object)) {
    MarkDead(r);
    return false;
  }
  return true;
}

// Shows progress `eased` on the target: the update callback of a plain number, the write of
// anything else. False when the tween stopped on the way (its object is being destroyed, the
// component it animates has gone, or its callback killed it).
[[gnu::always_inline]] inline bool TweenManager::Show(const Walk& walk, size_t i,
                                                      engine::GameObject& object, float eased) {
  Record& r = walk.records[i];
  if (r.target == Target::Value) {
    // An object destroyed this frame is only marked until the end of the frame. Writing to it
    // is harmless (it is not drawn), so the check, a cache line of its own, waits until a
    // callback is due: none may run for it.
    if (object.IsDestroyed()) [[unlikely]] {
      MarkDead(r);
      return false;
    }
    if (const auto& onUpdate = walk.updates[i]) [[likely]] {
      onUpdate(Mix(r.from, r.to, eased));
      return !(r.flags & kDead);
    }
    return true;
  }
  const ExtraChannels& extra = walk.extras[i];
  if (!Write(r.target, r.from, r.to, extra.from, extra.to, object, eased)) [[unlikely]] {
    MarkDead(r);  // the image or sprite it coloured was removed
    return false;
  }
  return true;
}

// Out of the frame loop: once per play.
[[gnu::noinline]] void TweenManager::EndPlay(size_t i, engine::GameObject& object) {
  Record& r = live_.records[i];
  int32_t& playsLeft = live_.books[i].playsLeft;
  // One play or more ended this frame (a frame can be longer than a short play).
  const int64_t plays = r.duration > 0.0f ? static_cast<int64_t>(r.elapsed / r.duration) : 1;
  if (playsLeft < 0 || plays < playsLeft) {
    if (playsLeft > 0) playsLeft -= static_cast<int32_t>(plays);
    r.elapsed = r.duration > 0.0f ? std::fmod(r.elapsed, r.duration) : 0.0f;
    if ((r.flags & kYoyo) && (plays & 1)) r.flags ^= kBackward;
    const float p = r.duration > 0.0f ? r.elapsed / r.duration : 0.0f;
    Show(LiveWalk(), i, object, detail::EaseCurve(r.ease, (r.flags & kBackward) ? 1.0f - p : p));
    return;
  }
  // The last play: land on its end and complete.
  if ((r.flags & kYoyo) && ((playsLeft - 1) & 1)) r.flags ^= kBackward;
  if (!Show(LiveWalk(), i, object, (r.flags & kBackward) ? 0.0f : 1.0f)) return;
  MarkDead(live_.records[i]);
  if (object.IsDestroyed() || !live_.completes[i]) return;
  // Moved out: the callback may give this record's handle a new completion.
  const std::function<void()> onComplete = std::move(live_.completes[i]);
  onComplete();
}

// The rest of the frame of live tween `i` once its object is known. `flags` is what the caller
// knows of the record's flags: the frame loop passes a constant for its common case, so what
// does not apply there is compiled away.
[[gnu::always_inline]] inline void TweenManager::Advance(const Walk& walk, size_t i,
                                                         engine::GameObject& object, float dt,
                                                         uint8_t flags) {
  Record& r = walk.records[i];
  // A delay only ever comes before the start (SetDelay is refused after it).
  if (!(flags & kStarted) && !Begin(i, object, dt)) return;
  const float elapsed = r.elapsed + dt;
  r.elapsed = elapsed;
  if (!(elapsed < r.duration)) [[unlikely]] {
    EndPlay(i, object);
    return;
  }
  const float p = elapsed / r.duration;
  Show(walk, i, object, detail::EaseCurve(r.ease, (flags & kBackward) ? 1.0f - p : p));
}

// Out of the frame loop: a tween that is paused, dead, waiting, on real time or running
// backwards.
[[gnu::noinline]] void TweenManager::AdvanceUncommon(size_t i, float gameDelta, float realDelta) {
  Record& r = live_.records[i];
  const uint8_t flags = r.flags;
  if (flags & kDead) return;
  engine::GameObject* object = ResolveOwner(r.owner);
  if (object == nullptr) {
    // Its object is gone: stop without a word. A paused tween too, or the pulse of a tool the
    // child was still holding when its scene went would sit in the store for the whole run.
    MarkDead(r);
    return;
  }
  if (flags & kPaused) return;
  Advance(LiveWalk(), i, *object, (flags & kRealTime) ? realDelta : gameDelta, flags);
}

// The frame loop's common case for plain numbers, with the curve fixed at compile time: the
// test of target, curve and flags is one comparison, and no curve is chosen per tween. The
// tweens of a store mostly come in runs on one curve (a scene starts them together), so the
// frame loop hands each run to the loop of its curve. A plain number on another curve is
// stepped here too, choosing its curve, unless several in a row are: a run on another curve has
// begun, and it goes back to the frame loop for a loop of its own. So neighbours on different
// curves (a pop and a fade for each button) cost about what choosing the curve each time costs.
//
// Everything else is as in Advance and Show, in the same order: each tween is read when its
// turn comes, so a callback that pauses, kills or re-curves a tween further on is seen there.
template <Ease E>
size_t TweenManager::StepValues(size_t i, size_t count, float dt) {
  constexpr uint32_t kMask =
      StateWord(static_cast<Target>(0xFF), static_cast<Ease>(0xFF), kCommonMask);
  constexpr uint32_t kWanted = StateWord(Target::Value, E, kStarted);
  constexpr uint32_t kMaskAnyCurve = StateWord(static_cast<Target>(0xFF), Ease{}, kCommonMask);
  constexpr uint32_t kWantedAnyCurve = StateWord(Target::Value, Ease{}, kStarted);
  // Tweens in a row on other curves before the loop hands over to the loop of the curve it is
  // at: the start of a run on that curve, most likely.
  constexpr int kOwnLoopAfter = 8;
  const Walk walk = LiveWalk();
  // Its own last resolved owner: one shared with the frame loop would live in memory, not in
  // a register.
  uint32_t owner = kNoOwner;
  engine::GameObject* object = nullptr;
  int inARow = 0;
  const Record* rowEnd = nullptr;  // just past the last tween on another curve
  Record* r = walk.records + i;
  Record* const end = walk.records + count;
  const std::function<void(float)>* onUpdate = walk.updates + i;
  for (; r != end; ++r, ++onUpdate) {
    const uint32_t state = StateOf(*r);
    const bool onCurve = (state & kMask) == kWanted;
    if (!onCurve) [[unlikely]] {
      if ((state & kMaskAnyCurve) != kWantedAnyCurve) break;  // the run of plain numbers ends
      if (r != rowEnd) inARow = 0;
      rowEnd = r + 1;
      if (++inARow == kOwnLoopAfter) break;
    }
    if (r->owner != owner) [[unlikely]] {
      engine::GameObject* found = ResolveOwner(r->owner);
      if (found == nullptr) {
        MarkDead(*r);  // its object is gone: stop without a word
        continue;
      }
      object = found;
      owner = r->owner;
    }
    const float elapsed = r->elapsed + dt;
    r->elapsed = elapsed;
    if (!(elapsed < r->duration)) [[unlikely]] {
      EndPlay(static_cast<size_t>(r - walk.records), *object);
      continue;
    }
    if (object->IsDestroyed()) [[unlikely]] {
      MarkDead(*r);  // as in Show: no callback for an object destroyed this frame
      continue;
    }
    const float p = elapsed / r->duration;
    const float eased = onCurve ? detail::EaseCurve(E, p) : detail::EaseCurve(r->ease, p);
    if (*onUpdate) [[likely]]
      (*onUpdate)(Mix(r->from, r->to, eased));
  }
  return static_cast<size_t>(r - walk.records);
}

// Moves started together (a scene's pieces flying in) come in runs on one curve too. As in
// Advance and Show, in the same order, with the curve and the write fixed for the run.
template <Ease E, TweenManager::Target T>
size_t TweenManager::StepMoves(size_t i, size_t count, float dt) {
  constexpr uint32_t kMask =
      StateWord(static_cast<Target>(0xFF), static_cast<Ease>(0xFF), kCommonMask);
  constexpr uint32_t kWanted = StateWord(T, E, kStarted);
  const Walk walk = LiveWalk();
  uint32_t owner = kNoOwner;
  engine::GameObject* object = nullptr;
  size_t at = i;
  for (; at < count; ++at) {
    Record& r = walk.records[at];
    if ((StateOf(r) & kMask) != kWanted) break;
    if (r.owner != owner) [[unlikely]] {
      engine::GameObject* found = ResolveOwner(r.owner);
      if (found == nullptr) {
        MarkDead(r);  // its object is gone: stop without a word
        continue;
      }
      object = found;
      owner = r.owner;
    }
    const float elapsed = r.elapsed + dt;
    r.elapsed = elapsed;
    if (!(elapsed < r.duration)) [[unlikely]] {
      EndPlay(at, *object);
      continue;
    }
    const ExtraChannels& extra = walk.extras[at];
    Write(T, r.from, r.to, extra.from, extra.to, *object, detail::EaseCurve(E, elapsed / r.duration));
  }
  return at;
}

void TweenManager::Update() {
  if (walking_) {
    game_log::Error("tween: TweenManager::Update called from a tween callback; ignored");
    return;
  }
  const float gameDelta = world_.time().deltaTime();
  const float realDelta = world_.time().unscaledDeltaTime();
  walking_ = true;
  // Tweens of one object usually sit side by side, so the last resolved object is kept. That
  // holds across callbacks too: the world frees objects only when it flushes destroys (before
  // and after the frame's steps, never inside the tween stage), and a callback that destroys
  // one only marks it, which the IsDestroyed check sees.
  uint32_t cachedOwner = kNoOwner;
  engine::GameObject* cached = nullptr;
  // live_ does not move during the loop (see Append); tweens started meanwhile wait in pending_.
  const Walk walk = LiveWalk();
  const size_t count = live_.Size();
  // The common case (started, running forwards on game time) goes straight through with one
  // test of the flags; the rest, and the end of every play, is out of line. A plain number in
  // the common case goes on to the loop of its curve, which takes the run behind it too. With
  // tens of thousands of tweens a frame, every instruction here shows: flags and target come
  // in one load, so a tween of anything else pays a single test more for the runs.
  static constexpr auto kStepValues = []<size_t... E>(std::index_sequence<E...>) {
    return std::array{&TweenManager::StepValues<static_cast<Ease>(E)>...};
  }(std::make_index_sequence<detail::kCurveCount>{});
  static constexpr auto kStepWorldMoves = []<size_t... E>(std::index_sequence<E...>) {
    return std::array{&TweenManager::StepMoves<static_cast<Ease>(E), Target::Position>...};
  }(std::make_index_sequence<detail::kCurveCount>{});
  static constexpr auto kStepLocalMoves = []<size_t... E>(std::index_sequence<E...>) {
    return std::array{&TweenManager::StepMoves<static_cast<Ease>(E), Target::LocalPosition>...};
  }(std::make_index_sequence<detail::kCurveCount>{});
  constexpr uint32_t kFlags = StateWord(Target{}, Ease{}, kCommonMask);
  constexpr uint32_t kTarget = StateWord(static_cast<Target>(0xFF), Ease{}, 0);
  for (size_t i = 0; i < count; ++i) {
    Record& r = walk.records[i];
    const uint32_t state = StateOf(r);
    if ((state & kFlags) != StateWord(Target{}, Ease{}, kStarted)) [[unlikely]] {
      AdvanceUncommon(i, gameDelta, realDelta);
      continue;
    }
    if ((state & kTarget) == StateWord(Target::Value, Ease{}, 0)) {
      if (const auto curve = static_cast<size_t>(r.ease); curve < detail::kCurveCount) {
        const size_t next = (this->*kStepValues[curve])(i, count, gameDelta);
        if (next > i) [[likely]] {  // it steps tween i at least, unless its table is wrong
          i = next - 1;
          cachedOwner = kNoOwner;  // it resolves owners of its own
          continue;
        }
      }
    } else if (r.target == Target::Position || r.target == Target::LocalPosition) {
      if (const auto curve = static_cast<size_t>(r.ease); curve < detail::kCurveCount) {
        const auto& loops = r.target == Target::Position ? kStepWorldMoves : kStepLocalMoves;
        const size_t next = (this->*loops[curve])(i, count, gameDelta);
        if (next > i) [[likely]] {
          i = next - 1;
          cachedOwner = kNoOwner;
          continue;
        }
      }
    }
    if (r.owner != cachedOwner) {
      engine::GameObject* found = ResolveOwner(r.owner);
      if (found == nullptr) [[unlikely]] {
        MarkDead(r);  // its object is gone: stop without a word
        continue;
      }
      cached = found;
      cachedOwner = r.owner;
    }
    Advance(walk, i, *cached, gameDelta, kStarted);
  }
  walking_ = false;
  Sweep();
}

void TweenManager::Sweep() {
  auto release = [this](uint32_t id, uint32_t owner) {
    DropOwnerTween(owner);
    IdSlot& slot = ids_[id];
    slot.inUse = false;
    slot.pending = false;
    ++slot.generation;  // old handles to this id now do nothing
    freeIds_.push_back(id);
  };
  if (deadCount_ > 0) {
    size_t out = 0;
    for (size_t i = 0; i < live_.Size(); ++i) {
      if (live_.records[i].flags & kDead) {
        release(live_.books[i].id, live_.records[i].owner);
        continue;
      }
      if (out != i) live_.MoveWithin(i, out);
      ids_[live_.books[out].id].index = static_cast<uint32_t>(out);
      ++out;
    }
    live_.Truncate(out);
  }
  for (size_t i = 0; i < pending_.Size(); ++i) {
    const uint32_t id = pending_.books[i].id;
    if (pending_.records[i].flags & kDead) {
      release(id, pending_.records[i].owner);
      continue;
    }
    IdSlot& slot = ids_[id];
    slot.pending = false;
    slot.index = static_cast<uint32_t>(live_.Size());
    live_.TakeFrom(pending_, i);
  }
  pending_.Truncate(0);
  deadCount_ = 0;
}

void TweenManager::CompleteNow(uint32_t id, uint32_t generation) {
  Record* r = Find(id, generation);
  if (r == nullptr) return;
  Store& store = StoreOf(id);
  const uint32_t index = ids_[id].index;
  ExtraChannels& extra = store.extras[index];
  engine::GameObject* object = ResolveOwner(r->owner);
  if (object == nullptr || object->IsDestroyed() ||
      (!(r->flags & kStarted) && !ReadStart(*r, extra, *object))) {
    MarkDead(*r);
    return;
  }
  const int32_t playsLeft = store.books[index].playsLeft;
  bool backward = (r->flags & kBackward) != 0;
  if ((r->flags & kYoyo) && playsLeft > 0 && ((playsLeft - 1) & 1)) backward = !backward;
  const float eased = backward ? 0.0f : 1.0f;
  MarkDead(*r);
  // Everything is taken out first: the callbacks may start tweens, which can move the record.
  const std::function<void()> onComplete = std::move(store.completes[index]);
  // Copied, not moved: this may be running inside that very update callback.
  const std::function<void(float)> onUpdate = store.updates[index];
  if (r->target == Target::Value) {
    const float value = Mix(r->from, r->to, eased);
    if (onUpdate) onUpdate(value);
  } else {
    Write(r->target, r->from, r->to, extra.from, extra.to, *object, eased);
  }
  if (onComplete) onComplete();
}

void TweenManager::PauseAll(const engine::GameObject& object) {
  const uint32_t owner = FindOwner(object);
  if (owner == kNoOwner) return;
  for (auto* records : {&live_.records, &pending_.records})
    for (Record& r : *records)
      if (r.owner == owner) r.flags |= kPaused;
}

void TweenManager::ResumeAll(const engine::GameObject& object) {
  const uint32_t owner = FindOwner(object);
  if (owner == kNoOwner) return;
  for (auto* records : {&live_.records, &pending_.records})
    for (Record& r : *records)
      if (r.owner == owner) r.flags &= static_cast<uint8_t>(~kPaused);
}

void TweenManager::KillAll(const engine::GameObject& object, bool complete) {
  const uint32_t owner = FindOwner(object);
  if (owner == kNoOwner) return;
  std::vector<TweenHandle> victims;
  for (Store* store : {&live_, &pending_}) {
    for (size_t i = 0; i < store->Size(); ++i) {
      Record& r = store->records[i];
      if ((r.flags & kDead) || r.owner != owner) continue;
      if (complete) {
        const uint32_t id = store->books[i].id;
        victims.push_back(TweenHandle(this, id, ids_[id].generation));
      } else {
        MarkDead(r);
      }
    }
  }
  // Completion callbacks run one by one; each may kill or start tweens, so the list was taken
  // before the first of them.
  for (const TweenHandle& victim : victims) CompleteNow(victim.id_, victim.generation_);
}

bool TweenManager::IsTweening(const engine::GameObject& object) const {
  const uint32_t owner = FindOwner(object);
  if (owner == kNoOwner) return false;
  for (const auto* records : {&live_.records, &pending_.records})
    for (const Record& r : *records)
      if (!(r.flags & kDead) && r.owner == owner) return true;
  return false;
}

void TweenManager::KillEverything() {
  for (auto* records : {&live_.records, &pending_.records})
    for (Record& r : *records) MarkDead(r);
}

size_t TweenManager::ActiveCount() const {
  return live_.Size() + pending_.Size() - deadCount_;
}

void TweenManager::SetEase(uint32_t id, uint32_t generation, Ease ease) {
  if (Record* r = Find(id, generation)) r->ease = ease;
}

void TweenManager::SetDelay(uint32_t id, uint32_t generation, float seconds) {
  Record* r = Find(id, generation);
  if (r == nullptr) return;
  if (r->flags & kStarted) {
    game_log::Warn("tween: SetDelay on a tween that has already started; ignored");
    return;
  }
  StoreOf(id).books[ids_[id].index].delay = CleanSeconds(seconds, "delay");
}

void TweenManager::SetLoops(uint32_t id, uint32_t generation, int count, bool yoyo) {
  Record* r = Find(id, generation);
  if (r == nullptr) return;
  if (count == 0 || count < -1) {
    game_log::Warnf("tween: SetLoops({}) is neither a count of plays nor -1; playing once", count);
    count = 1;
  }
  StoreOf(id).books[ids_[id].index].playsLeft = count;
  if (yoyo)
    r->flags |= kYoyo;
  else
    r->flags &= static_cast<uint8_t>(~kYoyo);
}

void TweenManager::SetOnComplete(uint32_t id, uint32_t generation, std::function<void()> fn) {
  if (Find(id, generation) != nullptr) StoreOf(id).completes[ids_[id].index] = std::move(fn);
}

void TweenManager::SetFlag(uint32_t id, uint32_t generation, uint8_t flag, bool on) {
  Record* r = Find(id, generation);
  if (r == nullptr) return;
  if (flag == kSpeedBased && (r->flags & kStarted)) {
    game_log::Warn("tween: SetSpeedBased on a tween that has already started; ignored");
    return;
  }
  if (on)
    r->flags |= flag;
  else
    r->flags &= static_cast<uint8_t>(~flag);
}

void TweenManager::Kill(uint32_t id, uint32_t generation, bool complete) {
  if (complete) {
    CompleteNow(id, generation);
  } else if (Record* r = Find(id, generation)) {
    MarkDead(*r);
  }
}

bool TweenManager::IsActive(uint32_t id, uint32_t generation) const {
  return Find(id, generation) != nullptr;
}

bool TweenManager::IsPaused(uint32_t id, uint32_t generation) const {
  const Record* r = Find(id, generation);
  return r != nullptr && (r->flags & kPaused);
}

}  // namespace tween
