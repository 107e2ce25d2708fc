/*
 * Runs one game world: it owns the scene objects, carries components through their lifecycle and
 * drives the frame. Objects sit in numbered slots and are tied together by parent, child and root
 * lists, while behaviours and stepping built-ins are also filed in flat lists that Tick walks in a
 * fixed order. Hooks may create, move or destroy things during those walks, so removal is mostly
 * in two parts: Destroy marks and queues, FlushDestroys runs the hooks and frees. Dead list
 * entries are nulled at once and squeezed out at the end of the frame. Other threads hand in
 * messages and pause reports through mutex-guarded queues, which the main loop empties once a
 * frame.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>

#include "platform/engine/collider_2d.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/physics_2d.h"
#include "platform/engine/pointer_router.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/task_scheduler.h"
#include "platform/engine/world_static.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace engine {

namespace {

// Worlds live on the main thread; the latest one that still lives is the current one, so a
// test's world nested in another's (or destroyed out of order) never leaves a dangling current.
std::vector<World*>& LiveWorlds() {
  // Built on first use, inside the first World's constructor at the latest, so a World with static
  // storage finds the list ready and is destroyed before it.
  static std::vector<World*> worlds;
  return worlds;
}

// Game code runs inside these hooks; whatever it throws is logged and the frame goes on.
template <class F>
void Guarded(const Component& c, const char* hook, F&& f) {
  // The component is read again after a throw, for its type name and path, so it has to outlive
  // the hook.
  try {
    f();
  } catch (const std::exception& e) {
    game_log::Errorf("{} on '{}' threw in {}: {}", c.TypeName(), c.gameObject().Path(), hook,
                     e.what());
  } catch (...) {
    game_log::Errorf("{} on '{}' threw an unknown exception in {}", c.TypeName(),
                     c.gameObject().Path(), hook);
  }
}

// For a whole step of the frame rather than one component: a throw abandons the rest of that step,
// and the caller carries on with the next one.
template <class F>
void GuardedStage(const char* stage, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    game_log::Errorf("Frame step '{}' threw: {}", stage, e.what());
  } catch (...) {
    game_log::Errorf("Frame step '{}' threw an unknown exception", stage);
  }
}

}  // namespace

// The world joins the live list before its services are built, so a service whose constructor asks
// for the current world gets this one. The task scheduler is handed time_, and the three services
// after it get the half-built world itself.
World::World(std::unique_ptr<Clock> clock, WorldOptions options)
    : clock_(std::move(clock)), random_(options.seed), resources_(options.dataDir) {
  if (!clock_) {
    game_log::Error("World made without a clock: using a simulated one of 1/60 s frames");
    clock_ = std::make_unique<SimulatedClock>();
  }
  LiveWorlds().push_back(this);
  registry_ = std::make_unique<ComponentRegistry>();
  tasks_ = std::make_unique<TaskScheduler>(time_);
  physics_ = std::make_unique<Physics2D>(*this);
  pointer_ = std::make_unique<PointerRouter>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
}

// Teardown order matters here: objects first, then extensions and hooks, then the services. The
// pending queues are simply dropped, since the rounds below destroy every root they can reach
// whether or not it was queued.
World::~World() {
  tearingDown_ = true;
  destroyQueue_.clear();
  delayedDestroys_.clear();
  componentDestroyQueue_.clear();
  // Every object goes the usual way (OnDisable, OnDestroy, children first) while the services
  // its hooks may use still stand. OnDestroy may make new objects; they go in the next round.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    // DestroyNow takes each object out of roots_, so the walk goes over a copy. Handles instead of
    // pointers, because one root's hooks may take another with them.
    std::vector<ObjectRef> roots(roots_.begin(), roots_.end());
    for (const ObjectRef& r : roots)
      if (GameObject* o = r.Get()) DestroyNow(*o);
  }
  if (!roots_.empty())
    game_log::Error("World teardown: objects kept making objects in OnDestroy; dropped");
  tasks_->Clear();
  // An extension's destructor may reach another extension (or make one): take the map out of
  // the world first, so what they touch is a fresh, empty one instead of a map being cleared.
  extensionsByNumber_.clear();
  {
    auto extensions = std::move(extensions_);
    extensions_.clear();
    extensions.clear();
  }
  // Removes the extensions that the destructors above created in the fresh map. tearingDown_ is
  // already true, so ExtensionFiled left no pointers to them in extensionsByNumber_.
  extensions_.clear();
  tweenHooks_.Clear();
  renderHooks_.Clear();
  sceneChangeHooks_.Clear();
  scenes_.reset();
  pointer_.reset();
  slots_.clear();  // whatever is left dies before the physics its colliders joined
  physics_.reset();
  tasks_.reset();
  registry_.reset();
  auto& worlds = LiveWorlds();
  worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

// fetch_add returns the value before the addition, so the first type gets 0 and the next gets 1.
// Being atomic, it gives different numbers to two types first used on two threads at the same
// moment.
size_t detail::DrawExtensionNumber() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1);
}

World* World::CurrentOrNull() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

World& World::Current() {
  if (World* w = CurrentOrNull()) return *w;
  assert(false &&
         "No current World. Make an engine::World (or a testing_support::TestWorld) first.");
  game_log::Error("No current World: make an engine::World first; using an idle stand-in world");
  // Release builds keep going on a world that nobody ticks rather than crash.
  static World* standIn = [] {
    // The constructor puts this world on the live list and nothing deletes it, so from then on
    // CurrentOrNull finds it whenever no newer world lives.
    auto* w = new World(std::make_unique<SimulatedClock>());
    return w;
  }();
  return *standIn;
}

// --- Objects ---------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  // An object hung under a doomed parent would be destroyed along with it, and one under another
  // world's parent would sit in slots and lists of two worlds.
  if (parent && (&parent->world() != this || parent->IsDestroyed())) {
    game_log::Errorf("CreateObject('{}'): the parent '{}' is {}; made at the root instead", name,
                     parent->Path(),
                     parent->IsDestroyed() ? "being destroyed" : "of another world");
    parent = nullptr;
  }
  // Freed slots are reused before the table grows, the latest freed first, which keeps slots_ as
  // small as the peak number of objects.
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object.reset(new GameObject(this, std::move(name)));
  GameObject& o = *slot.object;
  o.slotIndex_ = index;
  // DestroyNow raised the slot's generation when the last occupant died. If slot 3 held generation
  // 1, the new object gets 2, and a handle that still says slot 3, generation 1 does not match it.
  o.generation_ = slot.generation;
  o.sceneHandle_ = parent ? parent->sceneHandle_ : activeSceneHandle_;
  Link(o, parent);
  ++liveObjects_;
  return o;
}

// Only an undelayed call marks the object. With a delay it stays findable and keeps updating until
// it falls due: called at time 2 with a delay of 3, it goes in the first flush at time 5 or later.
// A zero or negative delay counts as none.
void World::Destroy(GameObject& object, float delay) {
  if (&object.world() != this) {
    game_log::Errorf("Destroy('{}'): the object belongs to another world", object.name);
    return;
  }
  // Keeps an object from being queued twice, and makes a delayed entry that falls due after an
  // earlier Destroy harmless.
  if (object.destroyPending_) return;
  if (delay > 0) {
    delayedDestroys_.emplace_back(time_.time() + delay, ObjectRef(object));
    return;
  }
  // Marked at once (Find no longer sees it); the hooks run at the end of the frame.
  MarkSubtreeDestroyed(object);
  destroyQueue_.push_back(ObjectRef(object));
}

void World::Destroy(Component& component) {
  if (!component.IsAttached() || &component.world() != this) {
    game_log::Errorf("Destroy({}): the component is on no object of this world",
                     component.TypeName());
    return;
  }
  if (component.destroyPending_) return;
  // From here on the updates, Start and activation skip the component, though it stays on its
  // object until FlushDestroys runs its last hooks.
  component.destroyPending_ = true;
  component.gameObject().TellAreas();
  componentDestroyQueue_.emplace_back(&component);
}

// Only the root carries the keep flag, because DestroySceneObjects looks at roots alone and takes
// or spares whole trees.
void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root != &object)
    game_log::Warnf("DontDestroyOnLoad('{}') works on root objects: keeping its root '{}'",
                    object.Path(), root->name);
  root->keepAcrossLoads_ = true;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    // The whole subtree leaves its scene: -1 replaces the scene handle, and children created or
    // hung under it later copy that value from their parent.
    at->sceneHandle_ = -1;
    for (GameObject* child : at->children_) stack.push_back(child);
  }
}

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject(false, [&](GameObject& o) {
    // Returning false ends the walk at the first match; going on would let a later object of the
    // same name replace it.
    if (o.name == name) found = &o;
    return found == nullptr;
  });
  return found;
}

// Resolves the first name against the roots and leaves the rest to Transform::Find. For
// "/Canvas/Panel" the leading slash is dropped, "Canvas" picks the root and "Panel" is looked up
// below it.
GameObject* World::FindByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  // An empty path, or one made only of slashes, names nothing.
  if (first.empty()) return nullptr;
  for (GameObject* root : roots_) {
    if (root->IsDestroyed() || root->name != first) continue;
    if (slash == std::string_view::npos) return root;
    // When the rest of the path is missing under this root the loop goes on, since several roots
    // may share a name.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  ForEachObject(false, [&](GameObject& o) {
    if (o.tag == tag) out.push_back(&o);
    return true;
  });
  return out;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_)
    if (!r->IsDestroyed()) out.push_back(r);
  return out;
}

size_t World::ObjectCount() const { return liveObjects_; }

// The answer depends on parent_, so Link sets parent_ before asking and Unlink clears it only
// after the object has left the old list.
std::vector<GameObject*>& World::SiblingsOf(GameObject& object) {
  return object.parent_ ? object.parent_->children_ : roots_;
}

void World::Link(GameObject& object, GameObject* parent, int index) {
  object.parent_ = parent;
  auto& list = SiblingsOf(object);
  // A negative index or one past the last sibling appends. With three siblings, 0 puts the object
  // first and 3 puts it last, the same as the default -1.
  if (index < 0 || index >= static_cast<int>(list.size()))
    list.push_back(&object);
  else
    list.insert(list.begin() + index, &object);
  object.HierarchyChanged();
}

// Leaves the object in neither a child list nor roots_, so the caller must link it again or
// destroy it.
void World::Unlink(GameObject& object) {
  auto& list = SiblingsOf(object);
  list.erase(std::remove(list.begin(), list.end(), &object), list.end());
  object.parent_ = nullptr;
  object.HierarchyChanged();
}

void World::Reparent(GameObject& object, GameObject* newParent, bool worldPositionStays) {
  if (newParent == object.parent_) return;
  // Walks up from the new parent. Meeting the object on the way means the move would close a loop,
  // which the upward and downward walks in this code would never leave.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == &object) {
      game_log::Errorf("SetParent: '{}' cannot become a child of its own subtree ('{}')",
                       object.Path(), newParent->Path());
      return;
    }
  if (newParent && &newParent->world() != this) {
    game_log::Errorf("SetParent: '{}' and its new parent live in different worlds", object.Path());
    return;
  }
  // World pose and active state are read while the old parent is still in place; after Unlink they
  // would be worked out without it.
  Transform& t = object.transform_;
  const Vec3 position = t.position();
  const float rotation = t.rotationZ();
  const Vec3 scale = t.lossyScale();
  const bool wasActive = object.activeInHierarchy();
  Unlink(object);
  Link(object, newParent);
  if (worldPositionStays) {
    t.SetPosition(position);
    t.SetRotationZ(rotation);
    // Local scale is the world scale divided by the new parent's, axis by axis: a world scale of 6
    // under a parent scaled by 2 becomes 3. A parent axis of 0 gives 0 instead of a division by
    // zero.
    const Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
    t.SetLocalScale({ps.x == 0 ? 0 : scale.x / ps.x, ps.y == 0 ? 0 : scale.y / ps.y,
                     ps.z == 0 ? 0 : scale.z / ps.z});
  }
  // Works in both directions: a kept root hung under a scene object loses its flag and goes with
  // that scene, and a child pulled out of a kept tree to the top joins the active scene.
  if (!object.keepAcrossLoads_ || newParent) {
    // A moved object belongs where it now hangs: under a kept root it survives loads too.
    const int handle = newParent ? newParent->sceneHandle_ : activeSceneHandle_;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
      GameObject* at = stack.back();
      stack.pop_back();
      at->sceneHandle_ = handle;
      for (GameObject* child : at->children_) stack.push_back(child);
    }
    object.keepAcrossLoads_ = false;
  }
  // Comes last because it can run game hooks, which should find the parent, pose and scene handles
  // already settled.
  NotifyActiveChanged(object, wasActive);
}

// Sets flags only and runs no hooks. The explicit stack spares the call stack in deep hierarchies.
void World::MarkSubtreeDestroyed(GameObject& object) {
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    at->destroyPending_ = true;
    at->TellAreas();
    for (GameObject* child : at->children_) stack.push_back(child);
  }
}

// --- Lifecycle -------------------------------------------------------------------------------

void World::NotifyActiveChanged(GameObject& object, bool wasActive) {
  // The caller passes the state from before its change. If nothing differs no hook runs, as when
  // an object is switched on under an inactive parent.
  if (object.activeInHierarchy() != wasActive) RunLifecycle(object, !wasActive);
}

void World::QueueStart(Behaviour& b) {
  // started_ keeps Start to once in a behaviour's life; startQueued_ keeps it from standing in the
  // queue twice when it is disabled and enabled again before its turn.
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  startQueue_.push_back(&b);
}

void World::RunLifecycle(GameObject& object, bool activating) {
  // The objects whose state changes, parents before children; an inactive child was and stays
  // inactive, so its subtree is left alone. Held as handles: a hook may destroy or move any.
  std::vector<ObjectRef> subtree;
  std::vector<GameObject*> stack{&object};
  // Children are pushed in reverse so the first is popped first: with children A and B the order
  // is the object, A, all below A, then B.
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    subtree.emplace_back(at);
    for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it)
      if ((*it)->activeSelf_) stack.push_back(*it);
  }
  for (const ObjectRef& ref : subtree) {
    GameObject* o = ref.Get();
    if (!o) continue;
    // The size is read again on each pass because a hook may add components. One that has already
    // been activated is let through harmlessly by the flags in ActivateComponent.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      // A hook may have turned the change back (an OnEnable that deactivates its object).
      if (o->activeInHierarchy() != activating) break;
      Component& c = *o->components_[i];
      if (activating)
        ActivateComponent(c);
      else
        DeactivateComponent(c, /*stopTasks=*/true);
    }
  }
}

// Files a component in the list that will drive it, then wakes it if its object is active. On an
// inactive object Awake waits until RunLifecycle reaches it.
void World::AttachComponent(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    behaviours_.push_back(b);
  } else if (const BuiltinStep* step = c.FrameStep(); step && step->advance) {
    stepping_.push_back({&c, step});
  } else if (auto* area = dynamic_cast<Collider2D*>(&c)) {
    physics_->Register(*area);
  }
  if (c.gameObject().activeInHierarchy()) ActivateComponent(c);
}

void World::ActivateComponent(Component& c) {
  if (c.destroyPending_) return;
  GameObject& o = c.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    // Awake runs once, and also for a behaviour that is switched off: only OnEnable below asks for
    // enabled_.
    if (!b->awoken_) {
      b->awoken_ = true;
      Guarded(c, "Awake", [b] { b->Awake(); });
    }
    // Awake may have switched the behaviour off, deactivated its object or destroyed it.
    if (b->enabled_ && !b->enabledInScene_ && !b->destroyPending_ && o.activeInHierarchy()) {
      // Set before the hook, so code in OnEnable that leads back here does not run it again, and
      // one that throws still gets its matching OnDisable.
      b->enabledInScene_ = true;
      Guarded(c, "OnEnable", [b] { b->OnEnable(); });
      if (!b->started_) QueueStart(*b);
    }
  } else if (c.enabled_ && !c.builtinActive_) {
    c.builtinActive_ = true;
    Guarded(c, "enable", [&c] { c.OnBuiltinEnable(); });
  }
}

// The flags pair each disable with an earlier enable, so a component that was never enabled gets
// no disable hook.
void World::DeactivateComponent(Component& c, bool stopTasks) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (b->enabledInScene_) {
      b->enabledInScene_ = false;
      Guarded(c, "OnDisable", [b] { b->OnDisable(); });
    }
    // The destroy paths pass false because DetachComponent stops the tasks later, after OnDestroy,
    // and so also catches any the last hooks started.
    if (stopTasks) {
      tasks_->StopAllOf(*b);
      tasks_->CancelDelayedCalls(*b);
    }
  } else if (c.builtinActive_) {
    c.builtinActive_ = false;
    Guarded(c, "disable", [&c] { c.OnBuiltinDisable(); });
  }
}

// Removes every pointer the world's lists and the scheduler hold to this component. It must run
// before the component is freed.
void World::DetachComponent(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it != behaviours_.end()) *it = nullptr;
    if (b->startQueued_) {
      // The waiting queue can be erased from directly, but startingNow_ may be in the middle of
      // RunStarts' walk by index, so its entry is nulled to keep the others in place.
      startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), b), startQueue_.end());
      std::replace(startingNow_.begin(), startingNow_.end(), b, static_cast<Behaviour*>(nullptr));
      b->startQueued_ = false;
    }
    tasks_->StopAllOf(*b);
    tasks_->CancelDelayedCalls(*b);
  } else {
    for (Stepping& entry : stepping_)
      if (entry.component == &c) entry.component = nullptr;
  }
  listsDirty_ = true;
}

// Looks the component up by serial instead of pointer: if it has gone since it was queued, the
// search finds nothing and the call does no harm.
void World::DestroyComponentNow(GameObject& object, uint64_t serial) {
  auto find = [&]() -> Component* {
    for (auto& c : object.components_)
      if (c->serial_ == serial) return c.get();
    return nullptr;
  };
  Component* c = find();
  if (!c) return;
  c->destroyPending_ = true;
  object.TellAreas();
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->enabledInScene_) {
      b->enabledInScene_ = false;
      Guarded(*c, "OnDisable", [b] { b->OnDisable(); });
    }
    // A behaviour that never awoke, because its object was never active, gets no OnDestroy either.
    if (b->awoken_) Guarded(*c, "OnDestroy", [b] { b->OnDestroy(); });
  } else {
    DeactivateComponent(*c, false);
  }
  c = find();  // the hooks may have added components and moved the list
  if (!c) return;
  DetachComponent(*c);
  auto& list = object.components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      std::unique_ptr<Component> dead = std::move(*it);
      list.erase(it);
      break;  // `dead` dies here, after it left the list
    }
}

// Ends an object at once, in a fixed order: children, OnDisable on every component, OnDestroy on
// every behaviour that awoke, late children, then detaching and freeing. Callers hold handles,
// since the hooks may destroy more than was asked.
void World::DestroyNow(GameObject& object) {
  object.destroyPending_ = true;
  object.TellAreas();  // for its components' marks below too
  // Children first, each with its whole subtree.
  std::vector<ObjectRef> children(object.children_.begin(), object.children_.end());
  for (const ObjectRef& ref : children)
    if (GameObject* child = ref.Get()) DestroyNow(*child);

  auto& comps = object.components_;
  // A separate pass from OnDestroy, so that all components are disabled before the first is told
  // it is destroyed. Both passes go by index because hooks may add to the list.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    c.destroyPending_ = true;
    DeactivateComponent(c, /*stopTasks=*/false);
  }
  for (size_t i = 0; i < comps.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(comps[i].get()); b && b->awoken_)
      Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
  // OnDestroy may have hung new objects under this one; they go with it (DestroyNow unlinks).
  while (!object.children_.empty()) DestroyNow(*object.children_.back());
  // After the last hook and before the object is freed, so no list keeps a pointer into it.
  for (auto& c : comps) DetachComponent(*c);

  Unlink(object);
  Slot& slot = slots_[object.slotIndex_];
  // Makes the existing handles to this slot stale before the slot is offered for reuse.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // a wrapped counter must not match a stale handle
  // Moved to a local so the slot is already empty and on the free list when the destructor runs,
  // and the object's lifetime no longer depends on slots_ staying where it is.
  std::unique_ptr<GameObject> dead = std::move(slot.object);
  freeSlots_.push_back(object.slotIndex_);
  --liveObjects_;
  dead.reset();
}

void World::FlushDestroys() {
  if (!delayedDestroys_.empty()) {
    const double now = time_.time();
    std::vector<ObjectRef> due;
    auto& list = delayedDestroys_;
    for (auto it = list.begin(); it != list.end();) {
      if (it->first <= now) {
        due.push_back(it->second);
        it = list.erase(it);
      } else {
        ++it;
      }
    }
    // Destroy marks these and puts them in destroyQueue_, so the rounds below finish them in this
    // same call.
    for (const ObjectRef& ref : due)
      if (GameObject* o = ref.Get()) Destroy(*o);
  }
  // OnDestroy may destroy more; a few rounds settle it, anything left waits for the next frame.
  for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty());
       ++round) {
    // Both queues are swapped out before any hook runs. A Destroy made by a hook then lands in the
    // emptied queues and is taken by the next round, not added to a list being walked.
    std::vector<AnyRef> comps;
    comps.swap(componentDestroyQueue_);
    std::vector<ObjectRef> objects;
    objects.swap(destroyQueue_);
    // Everything doomed is marked already: its contacts end while the areas still exist.
    physics_->ForgetDestroyed();
    for (const AnyRef& ref : comps)
      if (GameObject* o = ref.object().Get()) DestroyComponentNow(*o, ref.serial());
    for (const ObjectRef& ref : objects)
      if (GameObject* o = ref.Get()) DestroyNow(*o);
  }
}

void World::DestroySceneObjects() {
  // Only when there are scene objects to lose (there are none before the first scene).
  const bool any = std::any_of(roots_.begin(), roots_.end(),
                               [](const GameObject* root) { return !root->keepAcrossLoads_; });
  // Runs before anything is marked, so the hooks still see the old scene whole. The roots are
  // gathered afterwards, which also catches any object a hook adds.
  if (any) RunHooks(sceneChangeHooks_, "before the scene change");
  std::vector<ObjectRef> doomed;
  for (GameObject* root : roots_)
    if (!root->keepAcrossLoads_) {
      doomed.emplace_back(root);
      MarkSubtreeDestroyed(*root);
    }
  if (doomed.empty()) return;
  // By now every doomed tree is marked, so the hooks of the first to go cannot find those that
  // follow by name.
  physics_->ForgetDestroyed();
  for (const ObjectRef& ref : doomed)
    if (GameObject* o = ref.Get()) DestroyNow(*o);
}

// --- The frame -------------------------------------------------------------------------------

void World::RunStarts() {
  // Swapping leaves an empty queue for behaviours enabled while this one runs.
  startingNow_.swap(startQueue_);
  // By index: a Start may queue more (they start next frame) or destroy what is queued here.
  for (size_t i = 0; i < startingNow_.size(); ++i) {
    Behaviour* b = startingNow_[i];
    if (!b) continue;
    // Cleared before the checks, so a behaviour that was disabled while waiting is passed over now
    // and can be queued again by its next OnEnable.
    b->startQueued_ = false;
    if (b->started_ || b->destroyPending_ || !b->enabledInScene_ || b->gameObject().IsDestroyed())
      continue;
    // Set before the call: a Start that throws is not tried again, and the behaviour is updated
    // from then on.
    b->started_ = true;
    Guarded(*b, "Start", [b] { b->Start(); });
  }
  startingNow_.clear();
}

void World::RunUpdates(bool late) {
  // Behaviours added during the walk land past `count` and have not started anyway.
  const size_t count = behaviours_.size();
  // By index, since an added behaviour may move the vector. The conditions are tested at each
  // one's turn, so a behaviour disabled by an earlier one misses this very update.
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || !b->started_ || !b->enabledInScene_ || b->destroyPending_ ||
        b->gameObject().destroyPending_)
      continue;
    if (late)
      Guarded(*b, "LateUpdate", [b] { b->LateUpdate(); });
    else
      Guarded(*b, "Update", [b] { b->Update(); });
  }
}

void World::RunBuiltinSteps() {
  const float gameDt = time_.deltaTime();
  const float realDt = time_.unscaledDeltaTime();
  // Built-ins added during the walk land past `count` and step from the next frame.
  const size_t count = stepping_.size();
  for (size_t i = 0; i < count; ++i) {
    const Stepping entry = stepping_[i];  // a step may add components and move the list
    Component* c = entry.component;
    if (!c || !c->builtinActive_ || c->destroyPending_) continue;
    // Steps on the game clock get deltaTime, the others unscaledDeltaTime.
    const float seconds = entry.step->clock == StepClock::Game ? gameDt : realDt;
    Guarded(*c, "Advance", [&] { entry.step->advance(*c, seconds); });
  }
}

// Each hook is guarded on its own, so one that throws does not keep the rest from running.
void World::RunHooks(Signal<>& hooks, const char* stage) {
  hooks.ForEach([&](const std::function<void()>& hook) { GuardedStage(stage, hook); });
}

// Tick calls this after its walks are over. Closing the gaps during one would shift entries under
// its index and leave its saved count too high. The order of the remaining entries is kept.
void World::CompactLists() {
  if (!listsDirty_) return;
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr),
                    behaviours_.end());
  stepping_.erase(std::remove_if(stepping_.begin(), stepping_.end(),
                                 [](const Stepping& e) { return e.component == nullptr; }),
                  stepping_.end());
  listsDirty_ = false;
}

void World::Tick() {
  if (inFrame_) {
    game_log::Error("World::Tick called during a frame: tick from the main loop only");
    assert(false && "World::Tick is not re-entrant: call it from the main loop, not from a hook");
    return;
  }
  inFrame_ = true;
  // Time moves first because the steps below read it.
  time_.BeginFrame(clock_->NextFrameSeconds());
  if (store_ != nullptr) store_->NewFrame();
  // Before the starts, so behaviours of a newly loaded scene get Start and their first Update in
  // this same frame.
  GuardedStage("scene load", [&] { scenes_->ApplyPendingLoad(); });
  // A behaviour enabled from here on, say by an Update, waits for Start until the next frame.
  RunStarts();
  GuardedStage("physics", [&] { physics_->Simulate(time_.deltaTime()); });
  DeliverApplicationPause();
  GuardedStage("pointer", [&] { pointer_->Process(input_.BeginFrame()); });
  RunUpdates(/*late=*/false);
  RunBuiltinSteps();
  GuardedStage("timed tasks", [&] { tasks_->ResumeFrameWaits(); });
  RunHooks(tweenHooks_, "tweens");
  // After updates, built-in steps, timed tasks and tweens, so LateUpdate sees where they left
  // things, and before the render hooks, so its changes are still drawn.
  RunUpdates(/*late=*/true);
  DeliverMessages();
  RunHooks(renderHooks_, "render");
  GuardedStage("end of frame", [&] { tasks_->ResumeEndOfFrame(); });
  // After the last hooks of the frame, so objects destroyed anywhere in it are freed together and
  // pointers to them held by earlier steps stay valid until here.
  GuardedStage("destroy", [&] { FlushDestroys(); });
  CompactLists();
  inFrame_ = false;
}

void World::Run(int frames) {
  for (int i = 0; i < frames; ++i) Tick();
}

// --- Messages, stores, hooks -----------------------------------------------------------------

bool World::SendMessage(std::string_view objectName, std::string_view method,
                        std::string_view arg) {
  GameObject* o = Find(objectName);
  if (!o) {
    game_log::Warnf("SendMessage: no active object named '{}' for method '{}'",
                    game_log::Untrusted(objectName), game_log::Untrusted(method));
    return false;
  }
  if (!o->SendMessage(method, arg)) {
    game_log::Warnf("SendMessage: no behaviour on '{}' declares '{}'", o->Path(),
                    game_log::Untrusted(method));
    return false;
  }
  return true;
}

void World::PostMessage(std::string objectName, std::string method, std::string arg) {
  std::lock_guard lock(messageMutex_);
  messages_.push_back({std::move(objectName), std::move(method), std::move(arg)});
}

void World::DeliverMessages() {
  std::vector<Message> batch;
  {
    // The lock covers only the swap. A handler that calls PostMessage would otherwise lock a
    // std::mutex its own thread already holds.
    std::lock_guard lock(messageMutex_);
    batch.swap(messages_);
  }
  // Messages posted by these handlers wait for the next frame.
  for (const Message& m : batch) SendMessage(m.object, m.method, m.arg);
}

void World::PushApplicationPause(bool paused) {
  std::lock_guard lock(pauseMutex_);
  pauseReports_.push_back(paused);
}

void World::DeliverApplicationPause() {
  std::vector<bool> reports;
  {
    std::lock_guard lock(pauseMutex_);
    reports.swap(pauseReports_);
  }
  // Reports are compared one by one with the last delivered state. Starting from false, true,
  // true, false delivers a pause, drops the repeat and delivers the return, all in one frame.
  for (const bool paused : reports) {
    if (paused == applicationPaused_) continue;
    // Stored before the hooks run, so applicationPaused() agrees with what they are being told.
    applicationPaused_ = paused;
    game_log::Infof("app: {}", paused ? "gone to the background" : "back from the background");
    // Behaviours made by these hooks land past `count`: they were not there when it happened.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
      Behaviour* b = behaviours_[i];
      // started_ is not asked for, so a behaviour that is enabled but still waiting for its Start
      // hears of the change too.
      if (!b || !b->enabledInScene_ || b->destroyPending_ || b->gameObject().destroyPending_)
        continue;
      Guarded(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    }
  }
}

// The in-memory store is made on the first call and kept, so values written through it can be read
// back later in the run. Once SetStore supplies a real one that is used instead, and nothing is
// carried over.
store::KeyValueStore& World::prefs() const {
  if (store_) return *store_;
  assert(
      false &&
      "World::prefs(): no store set. Call World::SetStore() first (TestWorld does it for tests).");
  if (!fallbackStore_) {
    game_log::Error("World::prefs(): no store set; keeping settings in memory for this run only");
    fallbackStore_ = store::KeyValueStore::InMemory();
  }
  return *fallbackStore_;
}

Subscription World::AddStageHook(FrameStage stage, std::function<void()> hook) {
  // An empty function gets an empty Subscription, so the stage never calls a std::function without
  // a target, which would throw.
  if (!hook) return {};
  switch (stage) {
    case FrameStage::Tweens:
      return tweenHooks_.Subscribe(std::move(hook));
    case FrameStage::Render:
      return renderHooks_.Subscribe(std::move(hook));
    case FrameStage::BeforeSceneChange:
      return sceneChangeHooks_.Subscribe(std::move(hook));
  }
  return {};
}

}  // namespace engine
