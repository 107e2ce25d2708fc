#include "platform/tween/tween_manager.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/log/log.h"
#include "platform/tween/ease_curves.h"

namespace tween {
namespace {

using Target = TweenManager::Target;
constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();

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

// Exact at both ends (t = 0 gives a, t = 1 gives b), so a tween lands where it was told to.
inline float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

// Writes the eased value to the target; false when the component it animates has gone.
[[gnu::always_inline]] inline bool Write(const TweenManager::Target target, const std::array<float, 4>& from,
           const std::array<float, 4>& to, engine::GameObject& object, float t) {
  engine::Transform& transform = object.transform();
  switch (target) {
    case Target::Value:
      return true;
    case Target::Position:
      transform.SetPosition({Mix(from[0], to[0], t), Mix(from[1], to[1], t), Mix(from[2], to[2], t)});
      return true;
    case Target::LocalPosition:
      transform.SetLocalPosition(
          {Mix(from[0], to[0], t), Mix(from[1], to[1], t), Mix(from[2], to[2], t)});
      return true;
    case Target::LocalScale:
      transform.SetLocalScale({Mix(from[0], to[0], t), Mix(from[1], to[1], t), Mix(from[2], to[2], t)});
      return true;
    case Target::Rotation:
      // to[0] is the unwrapped end of the short way, to[1] the angle asked for.
      transform.SetRotationZ(t == 1.0f ? to[1] : Mix(from[0], to[0], t));
      return true;
    case Target::LocalRotation:
      transform.SetLocalRotationZ(t == 1.0f ? to[1] : Mix(from[0], to[0], t));
      return true;
    case Target::ImageFill: {
      auto* image = object.GetComponent<engine::Image>();
      if (image == nullptr) return false;
      image->fillAmount = Mix(from[0], to[0], t);
      return true;
    }
    case Target::ImageColor:
    case Target::SpriteColor:
    case Target::TextColor: {
      engine::Color* color = ColorOf(target, object);
      if (color == nullptr) return false;
      *color = {Mix(from[0], to[0], t), Mix(from[1], to[1], t), Mix(from[2], to[2], t),
                Mix(from[3], to[3], t)};
      return true;
    }
    case Target::ImageAlpha:
    case Target::SpriteAlpha:
    case Target::TextAlpha: {
      engine::Color* color = ColorOf(target, object);
      if (color == nullptr) return false;
      color->a = Mix(from[0], to[0], t);
      return true;
    }
  }
  return false;
}

}  // namespace

TweenManager::TweenManager(engine::World& world) : world_(world) {
  world_.AddStageHook(engine::FrameStage::Tweens, [this] { Update(); });
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Of(const engine::GameObject& object) {
  return object.world().Extension<TweenManager>();
}

TweenHandle TweenManager::Start(Target target, engine::GameObject& object,
                                std::array<float, 4> to, float seconds) {
  Record record;
  record.objectSlot = object.slotIndex();
  record.objectGeneration = object.generation();
  record.target = target;
  record.channels = ChannelsOf(target);
  record.to = to;
  record.duration = CleanSeconds(seconds, "duration");
  return Append(record, {});
}

TweenHandle TweenManager::StartValue(engine::GameObject& owner, float from, float to,
                                     float seconds, std::function<void(float)> onUpdate) {
  Record record;
  record.objectSlot = owner.slotIndex();
  record.objectGeneration = owner.generation();
  record.target = Target::Value;
  record.from[0] = from;
  record.to[0] = to;
  record.duration = CleanSeconds(seconds, "duration");
  return Append(record, std::move(onUpdate));
}

TweenHandle TweenManager::Append(Record record, std::function<void(float)> onUpdate) {
  uint32_t id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<uint32_t>(ids_.size());
    ids_.emplace_back();
  }
  record.id = id;
  // During the frame loop live_ must not move (a callback of its may be running), so new tweens
  // wait aside and join after the loop.
  Store& store = walking_ ? pending_ : live_;
  IdSlot& slot = ids_[id];
  slot.inUse = true;
  slot.pending = walking_;
  slot.index = static_cast<uint32_t>(store.records.size());
  store.Push(record, std::move(onUpdate));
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

bool TweenManager::ReadStart(Record& r, engine::GameObject& object) {
  const engine::Transform& transform = object.transform();
  switch (r.target) {
    case Target::Value:
      break;
    case Target::Position: {
      const engine::Vec3 p = transform.position();
      r.from = {p.x, p.y, p.z, 0};
      break;
    }
    case Target::LocalPosition: {
      const engine::Vec3 p = transform.localPosition();
      r.from = {p.x, p.y, p.z, 0};
      break;
    }
    case Target::LocalScale: {
      const engine::Vec3 s = transform.localScale();
      r.from = {s.x, s.y, s.z, 0};
      break;
    }
    case Target::Rotation:
    case Target::LocalRotation: {
      const float start =
          r.target == Target::Rotation ? transform.rotationZ() : transform.localRotationZ();
      r.from[0] = start;
      r.to[1] = r.to[0];
      r.to[0] = start + engine::mathf::DeltaAngle(start, r.to[1]);
      break;
    }
    case Target::ImageFill: {
      const auto* image = object.GetComponent<engine::Image>();
      if (image == nullptr) return false;
      r.from[0] = image->fillAmount;
      break;
    }
    case Target::ImageColor:
    case Target::SpriteColor:
    case Target::TextColor: {
      const engine::Color* color = ColorOf(r.target, object);
      if (color == nullptr) return false;
      r.from = {color->r, color->g, color->b, color->a};
      break;
    }
    case Target::ImageAlpha:
    case Target::SpriteAlpha:
    case Target::TextAlpha: {
      const engine::Color* color = ColorOf(r.target, object);
      if (color == nullptr) return false;
      r.from[0] = color->a;
      break;
    }
  }
  r.flags |= kStarted;
  if (r.flags & kSpeedBased) {
    float squared = 0;
    for (int c = 0; c < r.channels; ++c) squared += (r.to[c] - r.from[c]) * (r.to[c] - r.from[c]);
    const float speed = r.duration;
    r.duration = speed > 0.0f ? std::sqrt(squared) / speed : 0.0f;
  }
  return true;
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
  // one only marks it, which the IsDestroyed check below sees.
  uint32_t cachedSlot = kNoSlot;
  uint32_t cachedGeneration = 0;
  engine::GameObject* cached = nullptr;
  const size_t count = live_.records.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = live_.records[i];  // live_ does not move during the loop (see Append)
    if (r.flags & (kDead | kPaused)) continue;
    if (r.objectSlot != cachedSlot || r.objectGeneration != cachedGeneration) {
      cached = world_.Resolve(r.objectSlot, r.objectGeneration);
      cachedSlot = r.objectSlot;
      cachedGeneration = r.objectGeneration;
    }
    engine::GameObject* object = cached;
    if (object == nullptr) {
      MarkDead(r);  // its object is gone: stop without a word
      continue;
    }
    float dt = (r.flags & kRealTime) ? realDelta : gameDelta;
    if (r.delay > 0.0f) {
      r.delay -= dt;
      if (r.delay > 0.0f) continue;
      dt = -r.delay;  // the part of the frame after the wait
      r.delay = 0.0f;
    }
    if (!(r.flags & kStarted) && !ReadStart(r, *object)) {
      MarkDead(r);
      continue;
    }
    r.elapsed += dt;

    bool landing = false;
    float eased;
    if (r.elapsed < r.duration) {
      const float p = r.elapsed / r.duration;
      eased = detail::EaseCurve(r.ease, (r.flags & kBackward) ? 1.0f - p : p);
    } else {
      // One play or more ended this frame (a frame can be longer than a short play).
      const int64_t plays =
          r.duration > 0.0f ? static_cast<int64_t>(r.elapsed / r.duration) : 1;
      if (r.playsLeft < 0 || plays < r.playsLeft) {
        if (r.playsLeft > 0) r.playsLeft -= static_cast<int32_t>(plays);
        r.elapsed = r.duration > 0.0f ? std::fmod(r.elapsed, r.duration) : 0.0f;
        if ((r.flags & kYoyo) && (plays & 1)) r.flags ^= kBackward;
        const float p = r.duration > 0.0f ? r.elapsed / r.duration : 0.0f;
        eased = detail::EaseCurve(r.ease, (r.flags & kBackward) ? 1.0f - p : p);
      } else {
        if ((r.flags & kYoyo) && ((r.playsLeft - 1) & 1)) r.flags ^= kBackward;
        eased = (r.flags & kBackward) ? 0.0f : 1.0f;
        landing = true;
      }
    }

    // An object destroyed this frame is only marked until the end of the frame. Writing to it
    // is harmless (it is not drawn), so the check, a cache line of its own, waits until a
    // callback is due: none may run for it.
    if (r.target == Target::Value) {
      if (object->IsDestroyed()) {
        MarkDead(r);
        continue;
      }
      if (const auto& onUpdate = live_.updates[i]) {
        onUpdate(Mix(r.from[0], r.to[0], eased));
        if (r.flags & kDead) continue;  // the callback killed its own tween
      }
    } else if (!Write(r.target, r.from, r.to, *object, eased)) {
      MarkDead(r);  // the image or sprite it coloured was removed
      continue;
    }
    if (!landing) continue;
    MarkDead(r);
    if (object->IsDestroyed()) continue;
    if (live_.completes[i]) {
      // Moved out: the callback may give this record's handle a new completion.
      const std::function<void()> onComplete = std::move(live_.completes[i]);
      onComplete();
    }
  }
  walking_ = false;
  Sweep();
}

void TweenManager::Sweep() {
  auto release = [this](uint32_t id) {
    IdSlot& slot = ids_[id];
    slot.inUse = false;
    slot.pending = false;
    ++slot.generation;  // old handles to this id now do nothing
    freeIds_.push_back(id);
  };
  if (deadCount_ > 0) {
    size_t out = 0;
    for (size_t i = 0; i < live_.records.size(); ++i) {
      if (live_.records[i].flags & kDead) {
        release(live_.records[i].id);
        continue;
      }
      if (out != i) {
        live_.records[out] = live_.records[i];
        live_.updates[out] = std::move(live_.updates[i]);
        live_.completes[out] = std::move(live_.completes[i]);
      }
      ids_[live_.records[out].id].index = static_cast<uint32_t>(out);
      ++out;
    }
    live_.records.resize(out);
    live_.updates.resize(out);
    live_.completes.resize(out);
  }
  for (size_t i = 0; i < pending_.records.size(); ++i) {
    const Record& record = pending_.records[i];
    if (record.flags & kDead) {
      release(record.id);
      continue;
    }
    IdSlot& slot = ids_[record.id];
    slot.pending = false;
    slot.index = static_cast<uint32_t>(live_.records.size());
    live_.records.push_back(record);
    live_.updates.push_back(std::move(pending_.updates[i]));
    live_.completes.push_back(std::move(pending_.completes[i]));
  }
  pending_.Clear();
  deadCount_ = 0;
}

void TweenManager::CompleteNow(uint32_t id, uint32_t generation) {
  Record* r = Find(id, generation);
  if (r == nullptr) return;
  engine::GameObject* object = world_.Resolve(r->objectSlot, r->objectGeneration);
  if (object == nullptr || object->IsDestroyed() ||
      (!(r->flags & kStarted) && !ReadStart(*r, *object))) {
    MarkDead(*r);
    return;
  }
  bool backward = (r->flags & kBackward) != 0;
  if ((r->flags & kYoyo) && r->playsLeft > 0 && ((r->playsLeft - 1) & 1)) backward = !backward;
  const float eased = backward ? 0.0f : 1.0f;
  MarkDead(*r);
  // Everything is taken out first: the callbacks may start tweens, which can move the record.
  Store& store = StoreOf(id);
  const uint32_t index = ids_[id].index;
  const std::function<void()> onComplete = std::move(store.completes[index]);
  // Copied, not moved: this may be running inside that very update callback.
  const std::function<void(float)> onUpdate = store.updates[index];
  if (r->target == Target::Value) {
    const float value = Mix(r->from[0], r->to[0], eased);
    if (onUpdate) onUpdate(value);
  } else {
    Write(r->target, r->from, r->to, *object, eased);
  }
  if (onComplete) onComplete();
}

void TweenManager::PauseAll(const engine::GameObject& object) {
  for (auto* records : {&live_.records, &pending_.records})
    for (Record& r : *records)
      if (r.objectSlot == object.slotIndex() && r.objectGeneration == object.generation())
        r.flags |= kPaused;
}

void TweenManager::ResumeAll(const engine::GameObject& object) {
  for (auto* records : {&live_.records, &pending_.records})
    for (Record& r : *records)
      if (r.objectSlot == object.slotIndex() && r.objectGeneration == object.generation())
        r.flags &= static_cast<uint8_t>(~kPaused);
}

void TweenManager::KillAll(const engine::GameObject& object, bool complete) {
  std::vector<TweenHandle> victims;
  for (auto* records : {&live_.records, &pending_.records}) {
    for (Record& r : *records) {
      if ((r.flags & kDead) || r.objectSlot != object.slotIndex() ||
          r.objectGeneration != object.generation())
        continue;
      if (complete)
        victims.push_back(TweenHandle(this, r.id, ids_[r.id].generation));
      else
        MarkDead(r);
    }
  }
  // Completion callbacks run one by one; each may kill or start tweens, so the list was taken
  // before the first of them.
  for (const TweenHandle& victim : victims) CompleteNow(victim.id_, victim.generation_);
}

bool TweenManager::IsTweening(const engine::GameObject& object) const {
  for (const auto* records : {&live_.records, &pending_.records})
    for (const Record& r : *records)
      if (!(r.flags & kDead) && r.objectSlot == object.slotIndex() &&
          r.objectGeneration == object.generation())
        return true;
  return false;
}

void TweenManager::KillEverything() {
  for (auto* records : {&live_.records, &pending_.records})
    for (Record& r : *records) MarkDead(r);
}

size_t TweenManager::ActiveCount() const {
  return live_.records.size() + pending_.records.size() - deadCount_;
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
  r->delay = CleanSeconds(seconds, "delay");
}

void TweenManager::SetLoops(uint32_t id, uint32_t generation, int count, bool yoyo) {
  Record* r = Find(id, generation);
  if (r == nullptr) return;
  if (count == 0 || count < -1) {
    game_log::Warnf("tween: SetLoops({}) is neither a count of plays nor -1; playing once", count);
    count = 1;
  }
  r->playsLeft = count;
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
