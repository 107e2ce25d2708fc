/*
 * Plays keyed clips on an object and exposes them to scene files. Play picks a clip by index and
 * poses the object at time 0; Advance then moves the clock each frame, has Apply sample the keys
 * at the new time, and sends the events passed since the old one. The pose is set before the
 * events go out, so handlers see the object where the clip has put it. `playing_` (-1 for none)
 * and `time_` are the shared state, and an event handler may change both in the middle of Advance.
 */
#include "platform/engine/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/log/log.h"

namespace engine {

namespace {

// The clip records are plain structs of the header; their members reach the field visitor
// through these adapters, so scene files write a clip as a JSON object like any other struct.
class KeyFields final : public StructField {
 public:
  explicit KeyFields(Animation::Key& k) : k_(k) {}
  void VisitMembers(FieldVisitor& v) override {
    GAME_FIELD_NAMED(v, "time", k_.time);
    GAME_FIELD_NAMED(v, "property", k_.property);
    GAME_FIELD_NAMED(v, "value", k_.value);
  }

 private:
  Animation::Key& k_;
};

class EventFields final : public StructField {
 public:
  explicit EventFields(Animation::Event& e) : e_(e) {}
  void VisitMembers(FieldVisitor& v) override {
    GAME_FIELD_NAMED(v, "time", e_.time);
    GAME_FIELD_NAMED(v, "method", e_.method);
    GAME_FIELD_NAMED(v, "arg", e_.arg);
  }

 private:
  Animation::Event& e_;
};

// Shows a vector of plain records to the visitor as a list. An adapter is built for one visit of
// one element and refers into the vector, so a visitor must not keep it: a later resize may move
// the elements.
template <class T, class Adapter>
class AdaptedList final : public ListField {
 public:
  explicit AdaptedList(std::vector<T>& items) : items_(items) {}
  size_t size() const override { return items_.size(); }
  void resize(size_t n) override { items_.resize(n); }
  void VisitElement(FieldVisitor& v, size_t i, std::string_view name) override {
    Adapter fields(items_[i]);
    v.Visit(name, static_cast<StructField&>(fields));
  }

 private:
  std::vector<T>& items_;
};

class ClipFields final : public StructField {
 public:
  explicit ClipFields(Animation::Clip& c) : c_(c) {}
  void VisitMembers(FieldVisitor& v) override {
    GAME_FIELD_NAMED(v, "name", c_.name);
    GAME_FIELD_NAMED(v, "length", c_.length);
    GAME_FIELD_NAMED(v, "loop", c_.loop);
    AdaptedList<Animation::Key, KeyFields> keys(c_.keys);
    v.Visit("keys", static_cast<ListField&>(keys));
    AdaptedList<Animation::Event, EventFields> events(c_.events);
    v.Visit("events", static_cast<ListField&>(events));
  }

 private:
  Animation::Clip& c_;
};

// The value of one property at clip time `t`: held before the first key and after the last,
// linear in between.
bool Sample(const Animation::Clip& clip, std::string_view property, float t, Vec3& out) {
  const Animation::Key* before = nullptr;
  const Animation::Key* after = nullptr;
  for (const auto& k : clip.keys) {
    if (k.property != property) continue;
    // `>=` lets the later-listed of two keys at the same time win, so such a pair makes a jump.
    if (k.time <= t && (!before || k.time >= before->time)) before = &k;
    if (k.time > t && (!after || k.time < after->time)) after = &k;
  }
  if (!before && !after) return false;
  if (!before) {
    out = after->value;
  } else if (!after) {
    out = before->value;
  } else {
    const float span = after->time - before->time;
    out = Vec3::Lerp(before->value, after->value, span > 0 ? (t - before->time) / span : 1.0f);
  }
  return true;
}

void SetAlpha(GameObject& o, float alpha) {
  if (auto* s = o.GetComponent<SpriteRenderer>()) s->color.a = alpha;
  if (auto* i = o.GetComponent<Image>()) i->color.a = alpha;
  if (auto* t = o.GetComponent<Text>()) t->color.a = alpha;
}

}  // namespace

// The first clip of that name wins. Events at time 0 are not sent here but by the next Advance;
// when no clip matches, whatever was playing carries on.
bool Animation::Play(std::string_view clip) {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clip) {
      playing_ = static_cast<int>(i);
      time_ = 0;
      Apply(clips[i]);
      return true;
    }
  game_log::Warnf("Animation on '{}': no clip named '{}'", IsAttached() ? gameObject().Path() : "?",
                  clip);
  return false;
}

// Leaves `time_` and the object's pose as they are.
void Animation::Stop() { playing_ = -1; }

void Animation::OnBuiltinEnable() {
  if (playAutomatically && !isPlaying() && !clips.empty())
    Play(defaultClip.empty() ? clips.front().name : defaultClip);
}

void Animation::Rewind() {
  time_ = 0;
  if (playing_ >= 0) Apply(clips[static_cast<size_t>(playing_)]);
}

bool Animation::IsPlaying(std::string_view clip) const {
  return playing_ >= 0 && clips[static_cast<size_t>(playing_)].name == clip;
}

void Animation::Advance(float dt) {
  if (playing_ < 0 || dt <= 0 || static_cast<size_t>(playing_) >= clips.size()) return;
  const int playing = playing_;
  // Copied: an event handler may edit the clip list or start another clip.
  const Clip clip = clips[static_cast<size_t>(playing)];
  // A negative length counts as 0, which ends the clip on its first step even when it is set to
  // loop.
  const float length = std::max(clip.length, 0.0f);
  const float from = time_;
  float to = time_ + dt;
  // Events fire when the clip time passes them, (lo, hi]; a pass that begins at 0 includes 0.
  auto fire = [&](float lo, float hi, bool includeLo) {
    // Each caller sets `time_` before calling, so a different value after a message means the
    // handler rewound or restarted the clip; the remaining events of the old pass are then
    // dropped.
    const float mark = time_;
    for (const Event& e : clip.events) {
      if (!((includeLo ? e.time >= lo : e.time > lo) && e.time <= hi)) continue;
      if (!gameObject().SendMessage(e.method, e.arg))
        game_log::Warnf("Animation '{}' on '{}': no behaviour declares '{}'", clip.name,
                        gameObject().Path(), e.method);
      if (playing_ != playing || time_ != mark)
        return false;  // the handler took over the animation
    }
    return true;
  };
  if (to < length) {
    time_ = to;
    Apply(clip);
    fire(from, to, from == 0);
    return;
  }
  if (!clip.loop || length <= 0) {
    time_ = length;
    Apply(clip);
    // Checks `playing_` again so that a clip started by the last handler is not stopped here. The
    // clock stays at `length`, and the object keeps its final pose.
    if (fire(from, length, from == 0) && playing_ == playing) playing_ = -1;
    return;
  }
  // Looping: finish this pass, then carry what is left into the next one.
  time_ = length;
  if (!fire(from, length, from == 0)) return;
  // With length 1, time 0.9 and dt 0.3, the first pass fires events in (0.9, 1], then `to` becomes
  // 0.2 and the second fires those in [0, 0.2].
  to = std::fmod(to - length, length);
  time_ = to;
  Apply(clip);
  fire(0.0f, to, true);
}

// Properties without keys are left untouched. "localPosition" is set after "position", so it wins
// when a clip has both; "rotation" uses only z of its value and "alpha" only x.
void Animation::Apply(const Clip& clip) {
  if (!IsAttached()) return;
  Transform& t = transform();
  Vec3 value;
  if (Sample(clip, "position", time_, value)) t.SetPosition(value);
  if (Sample(clip, "localPosition", time_, value)) t.SetLocalPosition(value);
  if (Sample(clip, "rotation", time_, value)) t.SetLocalRotationZ(value.z);
  if (Sample(clip, "scale", time_, value)) t.SetLocalScale(value);
  if (Sample(clip, "alpha", time_, value)) SetAlpha(gameObject(), value.x);
}

void Animation::VisitFields(FieldVisitor& v) {
  AdaptedList<Clip, ClipFields> list(clips);
  v.Visit("clips", static_cast<ListField&>(list));
  GAME_FIELD(v, defaultClip);
  GAME_FIELD(v, playAutomatically);
}

}  // namespace engine
