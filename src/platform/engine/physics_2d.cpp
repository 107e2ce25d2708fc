#include "platform/engine/physics_2d.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/collider_2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace engine {

namespace {

// A frame longer than this many steps (a stall in the debugger) drops the rest: catching up
// would only make the next frame longer.
constexpr int kMaxStepsPerFrame = 20;

enum class ContactEvent : uint8_t { Enter, Stay, Exit };

uint64_t PairKey(uint32_t orderA, uint32_t orderB) {
  const uint32_t lo = std::min(orderA, orderB);
  const uint32_t hi = std::max(orderA, orderB);
  return (static_cast<uint64_t>(lo) << 32) | hi;
}

}  // namespace

struct Physics2D::ContactBook {
  struct Entry {
    Collider2D* collider = nullptr;  // null: a free slot
    uint32_t order = 0;              // registration serial: fixes the order of events
    int proxy = -1;                  // in the tree (present) when >= 0
    bool isCircle = false;           // the kind never changes: read sizes without a call
    bool exactBox = false;           // a box turned by a multiple of 90 degrees: it is its AABB
    uint64_t listenStep = 0;         // the step `listens` was worked out in
    bool listens = false;
    // Areas whose fattened boxes overlap this one's (kept both ways): the only candidates
    // for a touch, so a moved area rarely has to ask the tree.
    std::vector<int> near;
    Collider2D::Inputs inputs;
    b2PolygonShape box;
    b2CircleShape circle;
    b2Transform xf;
    // The object's behaviours, worked out again only when its component list changed (the
    // list is compared by pointer and world-unique serial, so a freed component is never
    // mistaken for a new one at the same address).
    struct Seen {
      const Component* component;
      uint64_t serial;
    };
    static constexpr size_t kSeenInline = 4;  // most objects carry a handful of components
    std::array<Seen, kSeenInline> seenInline{};
    std::vector<Seen> seenMore;
    size_t seenCount = 0;
    std::vector<Behaviour*> behaviours;
    [[nodiscard]] const Seen& SeenAt(size_t i) const {
      return i < kSeenInline ? seenInline[i] : seenMore[i - kSeenInline];
    }
    [[nodiscard]] const b2Shape* shape() const {
      return inputs.circle ? static_cast<const b2Shape*>(&circle)
                           : static_cast<const b2Shape*>(&box);
    }
  };
  struct Contact {
    uint64_t key;
    int a, b;  // entry indices; a has the smaller order
  };
  struct Event {
    uint64_t key;
    ContactEvent kind;
    int a, b;
    uint32_t orderA, orderB;
  };

  World& world;
  b2DynamicTree tree;
  std::vector<Entry> entries;
  // What the pair pass reads of every area, packed apart from the bulky shapes.
  struct Hot {
    b2AABB aabb;
    bool present = false;  // in the tree
    bool moved = false;    // since the last step's pair pass
    bool refit = false;    // its fattened box in the tree changed: find its neighbours again
    bool listed = false;   // in `changed`
  };
  std::vector<Hot> hot;
  // The areas that moved since the last pair pass (a few of a scene's hundreds), so the pass
  // reads only theirs.
  std::vector<int> changed;
  // What a refresh looks at, per entry. Told: the object's pose, activity or life, or the
  // area's switch, changed since it was last read (a kept pose or activity going stale tells;
  // the ones read are fresh, so the next change tells again). Taken: enabled on a live,
  // active object when last read, and not flattened by its scale; only its own size and
  // offset can change untold. An entry with neither stays out of the tree until it is told,
  // and is not read at all.
  static constexpr uint8_t kTold = 1;
  static constexpr uint8_t kTaken = 2;
  static constexpr uint8_t kCircle = 4;  // the kind, beside the state: the check needs both
  static constexpr uint8_t kState = kTold | kTaken;
  std::vector<uint8_t> watch;
  // Packed apart from the entries for the untold areas' check, so that a step reads of each
  // only its collider's own fields: the collider, and those fields as read last time.
  struct OwnFigures {
    Vec2 offset;
    Vec2 extent;
    bool operator==(const OwnFigures&) const = default;
  };
  std::vector<const Collider2D*> areaOf;
  std::vector<OwnFigures> figures;
  std::vector<int> freeEntries;
  std::vector<Contact> contacts;  // sorted by key
  uint32_t nextOrder = 1;
  uint64_t stepNumber = 0;
  double accumulator = 0;
  // Scratch of the step, kept to avoid allocating every step.
  std::vector<int> movedList;
  std::vector<Contact> touching;
  std::vector<Contact> kept;
  std::vector<Event> events;

  explicit ContactBook(World& w) : world(w) {}

  [[nodiscard]] bool Alive(int index, uint32_t order) const {
    return index >= 0 && index < static_cast<int>(entries.size()) && entries[index].collider &&
           entries[index].order == order;
  }

  static bool Takes(const Collider2D& c) {
    if (!c.enabled() || c.IsDestroyed()) return false;
    const GameObject& o = c.gameObject();
    return !o.IsDestroyed() && o.activeInHierarchy();
  }

  void Unlink(int index) {
    for (int j : entries[index].near) std::erase(entries[j].near, index);
    entries[index].near.clear();
  }

  void RemoveProxy(int index) {
    Entry& e = entries[index];
    if (e.proxy < 0) return;
    Unlink(index);
    tree.DestroyProxy(e.proxy);
    e.proxy = -1;
    hot[index].present = false;
    hot[index].moved = false;
    hot[index].refit = false;
    e.collider->proxyId = -1;
  }

  void BuildShape(Entry& e, b2AABB& aabb, const AreaPose& pose) {
    e.xf.Set(b2Vec2(pose.center.x, pose.center.y), pose.circle ? 0.0f : pose.angle);
    if (pose.circle) {
      e.circle.m_p.SetZero();
      e.circle.m_radius = pose.radius;
      e.circle.ComputeAABB(&aabb, e.xf, 0);
    } else {
      e.box.SetAsBox(pose.halfExtents.x, pose.halfExtents.y);
      // Box2D pads polygons with a skin for its solver; an area should touch exactly where it
      // is drawn.
      e.box.m_radius = 0;
      e.box.ComputeAABB(&aabb, e.xf, 0);
    }
    e.exactBox = !pose.circle && (std::fabs(e.xf.q.s) < 1e-6f || std::fabs(e.xf.q.c) < 1e-6f);
  }

  /// What the area's figure depends on, read without virtual calls.
  static Collider2D::Inputs InputsOf(const Entry& e) {
    const Transform& t = e.collider->transform();
    Collider2D::Inputs in;
    in.position = t.position();
    in.rotationZ = t.rotationZ();
    in.scale = t.lossyScale();
    ReadOwnFigures(e, in);
    in.circle = e.isCircle;
    return in;
  }

  /// The figures of the area itself (offset and size), which change without news.
  static void ReadOwnFigures(const Entry& e, Collider2D::Inputs& in) {
    const OwnFigures own = FiguresOf(e.collider, e.isCircle);
    in.offset = own.offset;
    in.extent = own.extent;
  }
  static OwnFigures FiguresOf(const Collider2D* c, bool circle) {
    if (circle) {
      const float r = static_cast<const CircleCollider2D*>(c)->radius;
      return {c->offset, {r, r}};
    }
    return {c->offset, static_cast<const BoxCollider2D*>(c)->size};
  }
  /// Whether the area is empty whatever its own size and offset: scaled to nothing across a
  /// box's width or height, or a circle's both.
  static bool Flat(const Collider2D::Inputs& in) {
    return in.circle ? in.scale.x == 0 && in.scale.y == 0 : in.scale.x == 0 || in.scale.y == 0;
  }
  /// Asks for the collider's fields ahead of the untold check that reads them.
  static void Prefetch(const Collider2D* c) {
    __builtin_prefetch(&c->offset);
    // Just past the base part: where a box keeps its size and a circle its radius.
    __builtin_prefetch(reinterpret_cast<const char*>(c) + sizeof(Collider2D));
  }

  /// The box a moving area is filed under: its larger half-size added on every side (the
  /// tree's own margin is a fixed tenth of a unit, small for a tool the size of a hand).
  static b2AABB Roomy(const b2AABB& tight) {
    const b2Vec2 half = 0.5f * (tight.upperBound - tight.lowerBound);
    const float margin = std::max(half.x, half.y);
    const b2Vec2 room(margin, margin);
    b2AABB box;
    box.lowerBound = tight.lowerBound - room;
    box.upperBound = tight.upperBound + room;
    return box;
  }

  void Tell(int index) {
    if (index >= 0 && index < static_cast<int>(watch.size()) && entries[index].collider)
      watch[index] |= kTold;
  }

  /// Brings every area's place in the tree up to date; marks the ones that changed.
  void Refresh() {
    // The colliders are scattered through memory, and cold after a frame's drawing: the
    // untold ones' fields are asked for a few areas ahead so their reads overlap.
    constexpr size_t kAhead = 12;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
      if (i + kAhead < count && (watch[i + kAhead] & kState) == kTaken)
        Prefetch(areaOf[i + kAhead]);
      uint8_t& w = watch[i];
      const uint8_t state = w & kState;
      if (state == 0) continue;  // out of the tree, and nothing it stands on changed
      if (state == kTaken && FiguresOf(areaOf[i], (w & kCircle) != 0) == figures[i]) continue;
      Entry& e = entries[i];
      Collider2D::Inputs in;
      if ((w & kTold) != 0) {
        w &= kCircle;
        if (!Takes(*e.collider)) {
          RemoveProxy(static_cast<int>(i));
          continue;
        }
        w |= kTaken;
        in = InputsOf(e);
      } else {
        in = e.inputs;  // the pose as read last time: no news, so it still stands
        ReadOwnFigures(e, in);
      }
      if (e.proxy >= 0 && in == e.inputs) continue;
      const AreaPose pose = Collider2D::PoseOf(in);
      e.inputs = in;
      figures[i] = {in.offset, in.extent};
      if (pose.empty) {
        RemoveProxy(static_cast<int>(i));
        // Flattened by its scale (a hidden guide's dots), no size or offset can give it room:
        // it waits for news of its pose.
        if (Flat(in)) w &= kCircle;
        continue;
      }
      const b2Vec2 before = e.xf.p;
      Hot& h = hot[i];
      BuildShape(e, h.aabb, pose);
      if (e.proxy < 0) {
        e.proxy = tree.CreateProxy(h.aabb, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        e.collider->proxyId = e.proxy;
        h.refit = true;
        h.present = true;
      } else if (!tree.GetFatAABB(e.proxy).Contains(h.aabb)) {
        // Left its fattened box: give it a roomier one, so an area dragged along a path asks
        // the tree again only every few dozen steps.
        tree.MoveProxy(e.proxy, Roomy(h.aabb), e.xf.p - before);
        h.refit = true;
      }
      h.moved = true;
      if (!h.listed) {
        h.listed = true;
        changed.push_back(static_cast<int>(i));
      }
    }
  }

  /// Exact overlap of two areas whose AABBs overlap. Circles and unturned boxes are plain
  /// arithmetic (most of the hair is made of them); a turned box goes through Box2D's
  /// distance test.
  static bool Touch(const Entry& a, const Hot& ha, const Entry& b, const Hot& hb) {
    if (a.inputs.circle && b.inputs.circle) {
      const b2Vec2 d = a.xf.p - b.xf.p;
      const float r = a.circle.m_radius + b.circle.m_radius;
      return d.x * d.x + d.y * d.y <= r * r;
    }
    if (a.exactBox && b.exactBox) return true;  // the AABBs are the boxes, and they overlap
    if (a.exactBox != b.exactBox && (a.inputs.circle || b.inputs.circle)) {
      const b2AABB& box = a.exactBox ? ha.aabb : hb.aabb;
      const Entry& circle = a.exactBox ? b : a;
      const b2Vec2 c = circle.xf.p;
      const float dx = c.x - std::clamp(c.x, box.lowerBound.x, box.upperBound.x);
      const float dy = c.y - std::clamp(c.y, box.lowerBound.y, box.upperBound.y);
      return dx * dx + dy * dy <= circle.circle.m_radius * circle.circle.m_radius;
    }
    return b2TestOverlap(a.shape(), 0, b.shape(), 0, a.xf, b.xf);
  }

  /// Whether anybody on either object would hear about the pair (worked out once a step).
  bool Listens(Entry& e) {
    // Alone on its object (a plain hair strand): nobody there to hear anything.
    const auto& list = e.collider->gameObject().components();
    if (list.size() == 1) return false;
    if (e.listenStep != stepNumber) {
      e.listenStep = stepNumber;
      e.listens = !BehavioursOf(e).empty();
    }
    return e.listens;
  }

  struct NeighbourQuery {
    ContactBook* self;
    int index;
    bool QueryCallback(int32 proxyId) {
      const int other =
          static_cast<int>(reinterpret_cast<intptr_t>(self->tree.GetUserData(proxyId)));
      if (other == index) return true;
      self->entries[index].near.push_back(other);
      self->entries[other].near.push_back(index);
      return true;
    }
  };

  void CollectPairs() {
    movedList.clear();
    // In the order of the entries; an entry freed and taken again since is listed twice.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (int i : changed) {
      hot[i].listed = false;
      if (!hot[i].present) continue;
      if (hot[i].moved) movedList.push_back(i);
      if (!hot[i].refit) continue;
      Entry& e = entries[i];
      // Every area whose fattened box changed asks the tree again; afterwards each list holds
      // exactly the overlapping fattened boxes.
      hot[i].refit = false;
      Unlink(i);
      NeighbourQuery q{this, i};
      tree.Query(&q, tree.GetFatAABB(e.proxy));
    }
    changed.clear();
    touching.clear();
    for (int i : movedList) {
      const Entry& e = entries[i];
      const Hot& he = hot[i];
      for (int other : e.near) {
        const Hot& ho = hot[other];
        // Two moved areas see each other twice: the smaller index tests the pair.
        if (ho.moved && other < i) continue;
        if (!b2TestOverlap(he.aabb, ho.aabb)) continue;
        const Entry& o = entries[other];
        if (!Touch(e, he, o, ho)) continue;
        const bool first = e.order < o.order;
        touching.push_back({PairKey(e.order, o.order), first ? i : other, first ? other : i});
      }
    }
    std::sort(touching.begin(), touching.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });
  }

  void PushEvent(ContactEvent kind, const Contact& c) {
    // Areas nobody listens to (most of a crowd of hair strands) cost no delivery at all.
    if (!Listens(entries[c.a]) && !Listens(entries[c.b])) return;
    events.push_back({c.key, kind, c.a, c.b, entries[c.a].order, entries[c.b].order});
  }

  /// Merges the pair pass into the contact list and gathers the step's events.
  void UpdateContacts() {
    kept.clear();
    // Both lists are sorted by key: one cursor walks `touching` alongside.
    auto cursor = touching.begin();
    for (const Contact& c : contacts) {
      const Hot& a = hot[c.a];
      const Hot& b = hot[c.b];
      while (cursor != touching.end() && cursor->key < c.key) ++cursor;
      const bool stillTouching = cursor != touching.end() && cursor->key == c.key;
      if (!a.present || !b.present) {
        PushEvent(ContactEvent::Exit, c);
      } else if ((a.moved || b.moved) && !stillTouching) {
        PushEvent(ContactEvent::Exit, c);
      } else {
        PushEvent(ContactEvent::Stay, c);
        kept.push_back(c);
      }
    }
    const size_t endsAndStays = events.size();
    // `kept` is still a sorted run here: the pairs that went on touching.
    const auto byKey = [](const Contact& x, const Contact& y) { return x.key < y.key; };
    const auto continuing = static_cast<std::ptrdiff_t>(kept.size());
    for (const Contact& t : touching) {
      if (std::binary_search(kept.begin(), kept.begin() + continuing, t, byKey)) continue;
      PushEvent(ContactEvent::Enter, t);
      kept.push_back(t);
    }
    // Two sorted runs each (what went on, what began): merging keeps the key order.
    std::inplace_merge(kept.begin(), kept.begin() + continuing, kept.end(), byKey);
    contacts.swap(kept);
    for (int i : movedList) hot[i].moved = false;
    std::inplace_merge(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(endsAndStays),
                       events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
  }

  /// The behaviours of the entry's object, refreshed when its component list changed.
  static const std::vector<Behaviour*>& BehavioursOf(Entry& e) {
    const auto& list = e.collider->gameObject().components();
    bool same = list.size() == e.seenCount;
    for (size_t i = 0; same && i < list.size(); ++i) {
      const Entry::Seen& seen = e.SeenAt(i);
      same = list[i].get() == seen.component && list[i]->serial() == seen.serial;
    }
    if (same) return e.behaviours;
    e.seenMore.clear();
    e.behaviours.clear();
    e.seenCount = list.size();
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i].get();
      const Entry::Seen seen{c, c->serial()};
      if (i < Entry::kSeenInline)
        e.seenInline[i] = seen;
      else
        e.seenMore.push_back(seen);
      if (auto* b = dynamic_cast<Behaviour*>(c)) e.behaviours.push_back(b);
    }
    return e.behaviours;
  }

  /// Calls the hook on every active-and-enabled behaviour of `self`'s object, `other` passed.
  /// Everything is looked up again before each call: a callback may have destroyed, disabled or
  /// unregistered either side, or added and removed components.
  void DeliverSide(const Event& ev, bool toA) {
    const int selfIndex = toA ? ev.a : ev.b;
    const int otherIndex = toA ? ev.b : ev.a;
    const uint32_t selfOrder = toA ? ev.orderA : ev.orderB;
    const uint32_t otherOrder = toA ? ev.orderB : ev.orderA;
    for (size_t i = 0;; ++i) {
      // A live entry means a live collider, and so a live object that owns it.
      if (!Alive(selfIndex, selfOrder) || !Alive(otherIndex, otherOrder)) return;
      Entry& self = entries[selfIndex];
      if (self.collider->gameObject().IsDestroyed()) return;
      Collider2D* other = entries[otherIndex].collider;
      // A start or continued touch of something already dying is not news to anybody.
      if (ev.kind != ContactEvent::Exit && other->gameObject().IsDestroyed()) return;
      const std::vector<Behaviour*>& list = BehavioursOf(self);
      if (i >= list.size()) return;
      Behaviour* b = list[i];
      if (b->IsDestroyed() || !b->isActiveAndEnabled()) continue;
      switch (ev.kind) {
        case ContactEvent::Enter:
          b->OnTriggerEnter2D(*other);
          break;
        case ContactEvent::Stay:
          b->OnTriggerStay2D(*other);
          break;
        case ContactEvent::Exit:
          b->OnTriggerExit2D(*other);
          break;
      }
    }
  }

  void Deliver(std::vector<Event>& list) {
    for (const Event& ev : list) {
      DeliverSide(ev, true);
      DeliverSide(ev, false);
    }
  }

  /// Ends every contact of entry `index` now (exit to whoever is still there).
  void EndContactsOf(int index) {
    std::vector<Event> exits;
    std::erase_if(contacts, [&](const Contact& c) {
      if (c.a != index && c.b != index) return false;
      exits.push_back(
          {c.key, ContactEvent::Exit, c.a, c.b, entries[c.a].order, entries[c.b].order});
      return true;
    });
    Deliver(exits);
  }

  void Free(int index) {
    RemoveProxy(index);
    Entry& e = entries[index];
    std::erase_if(contacts, [&](const Contact& c) { return c.a == index || c.b == index; });
    --e.collider->gameObject().areas_;
    e.collider->physics_ = nullptr;
    e.collider->entry_ = -1;
    e.collider = nullptr;
    hot[index] = {};
    watch[index] = 0;
    areaOf[index] = nullptr;
    freeEntries.push_back(index);
  }
};

Physics2D::Physics2D(World& world) : book_(std::make_unique<ContactBook>(world)) {}

Physics2D::~Physics2D() {
  for (auto& e : book_->entries) {
    if (!e.collider) continue;
    --e.collider->gameObject().areas_;
    e.collider->physics_ = nullptr;
    e.collider->entry_ = -1;
    e.collider->proxyId = -1;
  }
}

void Physics2D::Register(Collider2D& c) {
  if (c.physics_ == this) return;
  if (c.physics_) c.physics_->Detach(c);
  ContactBook& m = *book_;
  int index;
  if (!m.freeEntries.empty()) {
    index = m.freeEntries.back();
    m.freeEntries.pop_back();
  } else {
    index = static_cast<int>(m.entries.size());
    m.entries.emplace_back();
    m.hot.emplace_back();
    m.watch.emplace_back();
    m.areaOf.emplace_back();
    m.figures.emplace_back();
  }
  ContactBook::Entry& e = m.entries[index];
  e.proxy = -1;
  m.hot[index] = {};
  e.isCircle = dynamic_cast<CircleCollider2D*>(&c) != nullptr;
  e.listenStep = 0;
  e.near.clear();
  e.seenCount = 0;
  e.seenMore.clear();
  e.behaviours.clear();
  e.inputs = {};
  e.collider = &c;
  e.order = m.nextOrder++;
  c.physics_ = this;
  c.entry_ = index;
  c.proxyId = -1;
  m.watch[index] = ContactBook::kTold | (e.isCircle ? ContactBook::kCircle : 0);
  m.areaOf[index] = &c;
  m.figures[index] = {};
  ++c.gameObject().areas_;
}

void Physics2D::Unregister(Collider2D& c) {
  if (c.physics_ != this) return;
  const int index = c.entry_;
  book_->EndContactsOf(index);
  // A callback of the exit may have unregistered it already.
  if (c.physics_ == this && c.entry_ == index) book_->Free(index);
}

void Physics2D::Detach(Collider2D& c) {
  if (c.physics_ != this) return;
  book_->Free(c.entry_);
}

void Physics2D::ForgetDestroyed() {
  ContactBook& m = *book_;
  for (size_t i = 0; i < m.entries.size(); ++i) {
    Collider2D* c = m.entries[i].collider;
    if (!c || !(c->IsDestroyed() || c->gameObject().IsDestroyed())) continue;
    m.RemoveProxy(static_cast<int>(i));
    m.EndContactsOf(static_cast<int>(i));
  }
}

void Physics2D::AreasChanged(const GameObject& object) {
  for (const auto& c : object.components())
    if (const auto* area = dynamic_cast<const Collider2D*>(c.get()); area && area->physics_ == this)
      book_->Tell(area->entry_);
}

void Physics2D::AreaChanged(int entry) { book_->Tell(entry); }

void Physics2D::Simulate(float gameDeltaTime) {
  ContactBook& m = *book_;
  if (!(gameDeltaTime > 0)) return;
  const double fixed = m.world.time().fixedDeltaTime();
  if (!(fixed > 0)) return;
  m.accumulator += gameDeltaTime;
  int steps = 0;
  // The small slack keeps 1/60 s frames from losing a step to rounding (three frames of
  // 0.016666668 s are 0.05 s, which must give two full steps and half a step over).
  while (m.accumulator + 1e-6 >= fixed) {
    m.accumulator -= fixed;
    Step();
    if (++steps >= kMaxStepsPerFrame && m.accumulator >= fixed) {
      game_log::Debugf("physics: dropped {:.3f} s of steps after a long frame", m.accumulator);
      m.accumulator = 0;
    }
  }
  if (m.accumulator < 0) m.accumulator = 0;
}

void Physics2D::Step() {
  ContactBook& m = *book_;
  ++m.stepNumber;
  m.Refresh();
  m.CollectPairs();
  m.events.clear();
  m.UpdateContacts();
  if (m.events.empty()) return;
  // Callbacks may step the physics themselves (rare, but a test might): deliver a private copy.
  std::vector<ContactBook::Event> list;
  list.swap(m.events);
  m.Deliver(list);
  if (m.events.empty()) {
    list.clear();
    m.events.swap(list);  // keep the capacity
  }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint) {
  ContactBook& m = *book_;
  m.Refresh();
  struct PointQuery {
    ContactBook* self;
    b2Vec2 p;
    std::vector<int> hits;
    bool QueryCallback(int32 proxyId) {
      const int index =
          static_cast<int>(reinterpret_cast<intptr_t>(self->tree.GetUserData(proxyId)));
      const ContactBook::Entry& e = self->entries[index];
      if (e.shape()->TestPoint(e.xf, p)) hits.push_back(index);
      return true;
    }
  } q{&m, b2Vec2(worldPoint.x, worldPoint.y), {}};
  b2AABB box;
  box.lowerBound = q.p;
  box.upperBound = q.p;
  m.tree.Query(&q, box);

  struct Hit {
    Collider2D* collider;
    int sortingOrder;
    float z;
    std::vector<int> path;  // sibling indices from the root: hierarchy order
    uint32_t order;
  };
  std::vector<GameObject*> roots;
  if (q.hits.size() > 1) roots = m.world.RootObjects();
  std::vector<Hit> hits;
  hits.reserve(q.hits.size());
  for (int index : q.hits) {
    Collider2D* c = m.entries[index].collider;
    GameObject& o = c->gameObject();
    Hit h{c, 0, o.transform().position().z, {}, m.entries[index].order};
    if (const auto* sprite = o.GetComponent<SpriteRenderer>())
      h.sortingOrder = sprite->sortingOrder;
    if (q.hits.size() > 1) {
      const Transform* t = &o.transform();
      for (; t->parent(); t = t->parent()) h.path.push_back(t->GetSiblingIndex());
      const auto root = std::find(roots.begin(), roots.end(), &t->gameObject());
      h.path.push_back(static_cast<int>(root - roots.begin()));
      std::reverse(h.path.begin(), h.path.end());
    }
    hits.push_back(std::move(h));
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder > y.sortingOrder;
    if (x.z != y.z) return x.z < y.z;
    // Later in the hierarchy is drawn later, so on top; a child comes after its parent. Two
    // areas on one object: the later added wins.
    if (x.path != y.path)
      return std::lexicographical_compare(y.path.begin(), y.path.end(), x.path.begin(),
                                          x.path.end());
    return x.order > y.order;
  });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.collider);
  return out;
}

int Physics2D::ContactCount() const { return static_cast<int>(book_->contacts.size()); }

}  // namespace engine
