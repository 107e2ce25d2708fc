#pragma once
// The world: every scene object, the frame loop and the engine services of one game run.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/subscription.h"
#include "platform/engine/time.h"

namespace store { class KeyValueStore; }

namespace engine {

class TaskScheduler;
class Physics2D;
class PointerRouter;
class SceneManager;
class ComponentRegistry;

/// Steps of a frame where other layers hook in.
enum class FrameStage {
  /// Step 7: the tweens advance.
  Tweens,
  /// Step 9: the frame is drawn (with a window; headless only when drawing every frame), and
  /// the sound device applies volumes once a frame.
  Render,
  /// Step 1, only in a frame that changes scene: the old scene's objects are about to go, as
  /// they stood at the end of the frame before (a picture of the scene that is left is taken
  /// here). Also runs before the half-built objects of a scene that failed to build are cleared.
  BeforeSceneChange,
};

/// Something a layer keeps per world (the tween manager, the drawing backend...).
class WorldExtension {
 public:
  virtual ~WorldExtension() = default;
};

struct WorldOptions {
  std::filesystem::path dataDir = ".";
  uint64_t seed = 5489u;
};

class World {
 public:
  explicit World(std::unique_ptr<Clock> clock, WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world game code runs in (the latest one made that still lives).
  [[nodiscard]] static World& Current();
  [[nodiscard]] static World* CurrentOrNull();

  /// Creates an active object at the root, or under `parent`, in the active scene.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Copies `original` with its subtree and components; references that point inside the copied
  /// subtree are remapped to the copies (Awake/OnEnable run on the copies).
  GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  /// Deferred to the end of the frame (OnDisable, then OnDestroy, children first).
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  /// Keeps the object (a root) across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  /// First active object with this name, or nullptr.
  [[nodiscard]] GameObject* Find(std::string_view name) const;
  /// Object by slash path from a root ("Canvas/Panel"), active or not.
  [[nodiscard]] GameObject* FindByPath(std::string_view path) const;
  /// The first active object in hierarchy order for which `pred(object)` is true; nullptr
  /// when none is. Stops there and makes no list (the per-frame lookups use it).
  template <class F>
  [[nodiscard]] GameObject* FindFirstObject(F&& pred) const;
  [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  [[nodiscard]] std::vector<GameObject*> RootObjects() const;
  [[nodiscard]] GameObject* Resolve(uint32_t slot, uint32_t generation) const;
  [[nodiscard]] size_t ObjectCount() const;

  /// Runs one frame in the engine's fixed order.
  void Tick();
  /// Runs `frames` frames.
  void Run(int frames);

  /// Calls `method` (with a text argument) on the behaviours of the active object `objectName`,
  /// now. False (logged) when there is no such object or method.
  bool SendMessage(std::string_view objectName, std::string_view method, std::string_view arg = {});
  /// Thread-safe: delivers the message on the main thread during the next frame's late update.
  void PostMessage(std::string objectName, std::string method, std::string arg);

  /// Platform side (any thread): the app went to the background (true) or came back (false).
  /// Each change reaches the behaviours' OnApplicationPause at step 4 of the next frame, in the
  /// order reported; a report that changes nothing (paused twice, a window that is both
  /// minimised and out of focus) is dropped.
  void PushApplicationPause(bool paused);
  /// Whether the app is in the background, as last delivered to the behaviours.
  [[nodiscard]] bool applicationPaused() const { return applicationPaused_; }

  [[nodiscard]] Time& time() { return time_; }
  [[nodiscard]] Input& input() { return input_; }
  [[nodiscard]] Random& random() { return random_; }
  [[nodiscard]] Resources& resources() { return resources_; }
  [[nodiscard]] TaskScheduler& tasks() { return *tasks_; }
  [[nodiscard]] Physics2D& physics() { return *physics_; }
  [[nodiscard]] PointerRouter& pointer() { return *pointer_; }
  [[nodiscard]] SceneManager& scenes() { return *scenes_; }
  [[nodiscard]] ComponentRegistry& registry() { return *registry_; }
  [[nodiscard]] Clock& clock() { return *clock_; }

  /// The stored settings of the game (set by the app or the test harness).
  void SetStore(store::KeyValueStore* s) { store_ = s; }
  [[nodiscard]] store::KeyValueStore& prefs() const;
  [[nodiscard]] bool HasStore() const { return store_ != nullptr; }

  /// A per-world object of another layer, made on first use.
  template <class T>
  T& Extension();
  /// Adds a hook run at `stage` of every frame while the returned handle lives; hooks run in
  /// the order they were added.
  [[nodiscard]] Subscription AddStageHook(FrameStage stage, std::function<void()> hook);

  /// Called by GameObject/Component (not for game code).
  void NotifyActiveChanged(GameObject& object, bool wasActive);
  void QueueStart(Behaviour& b);
  [[nodiscard]] bool InFrame() const { return inFrame_; }
  [[nodiscard]] int activeSceneHandle() const { return activeSceneHandle_; }
  /// Destroys every object not kept across loads, at once (the scene manager's step 1).
  void DestroySceneObjects();
  void SetActiveSceneHandle(int handle) { activeSceneHandle_ = handle; }
  /// Runs pending destroys now (end of frame, scene changes, teardown).
  void FlushDestroys();

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  friend class Behaviour;
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  std::unique_ptr<Clock> clock_;
  Time time_;
  Input input_;
  Random random_;
  Resources resources_;
  std::unique_ptr<ComponentRegistry> registry_;
  std::unique_ptr<TaskScheduler> tasks_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<PointerRouter> pointer_;
  std::unique_ptr<SceneManager> scenes_;
  store::KeyValueStore* store_ = nullptr;
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> roots_;
  std::vector<Behaviour*> startQueue_;
  std::vector<ObjectRef> destroyQueue_;
  std::vector<std::pair<double, ObjectRef>> delayedDestroys_;
  std::vector<AnyRef> componentDestroyQueue_;
  std::unordered_map<std::type_index, std::unique_ptr<WorldExtension>> extensions_;
  // The extensions by a number each type draws once, beside the map that owns them: game code
  // reaches some every frame, and a hash of the type's name is a walk through cold memory.
  // Not used once the world is being torn down, when an extension's destructor may reach
  // another that is going too.
  std::vector<WorldExtension*> extensionsByNumber_;
  /// The map's extension of type `type` (made when missing), filed under `number`.
  template <class T>
  T& ExtensionFiled(size_t number);
  Signal<> tweenHooks_;
  Signal<> renderHooks_;
  Signal<> sceneChangeHooks_;
  struct Message { std::string object, method, arg; };
  std::mutex messageMutex_;
  std::vector<Message> messages_;
  std::mutex pauseMutex_;
  std::vector<bool> pauseReports_;
  bool applicationPaused_ = false;
  // Every behaviour and every built-in with a per-frame step, in the order they were added.
  // Entries are nulled when their component dies and compacted at the end of the frame, so a
  // walk over them survives anything the hooks it calls do.
  std::vector<Behaviour*> behaviours_;
  struct Stepping {
    Component* component;
    const BuiltinStep* step;
  };
  std::vector<Stepping> stepping_;
  std::vector<Behaviour*> startingNow_;               // the start queue being run
  bool listsDirty_ = false;
  uint64_t nextSerial_ = 1;
  size_t liveObjects_ = 0;
  mutable std::unique_ptr<store::KeyValueStore> fallbackStore_;
  bool inFrame_ = false;
  bool tearingDown_ = false;
  int activeSceneHandle_ = 0;

  void RunLifecycle(GameObject& object, bool activating);
  void DestroyNow(GameObject& object);
  void DeliverMessages();
  void DeliverApplicationPause();
  // Component bookkeeping (GameObject::AddComponentInstance and the destroy paths call these).
  void AttachComponent(Component& c);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c, bool stopTasks);
  void DetachComponent(Component& c);
  void DestroyComponentNow(GameObject& object, uint64_t serial);
  void RunStarts();
  void RunUpdates(bool late);
  void RunBuiltinSteps();
  void RunHooks(Signal<>& hooks, const char* stage);
  void CompactLists();
  void Unlink(GameObject& object);
  static void MarkSubtreeDestroyed(GameObject& object);
  void Link(GameObject& object, GameObject* parent, int index = -1);
  void Reparent(GameObject& object, GameObject* newParent, bool worldPositionStays);
  [[nodiscard]] std::vector<GameObject*>& SiblingsOf(GameObject& object);
  template <class F>
  void ForEachObject(bool includeInactive, F&& f) const;
};

namespace detail {
/// A number for each extension type, drawn on its first use (0, 1, 2, ...).
size_t DrawExtensionNumber();
template <class T>
size_t ExtensionNumber() {
  static const size_t number = DrawExtensionNumber();
  return number;
}
}  // namespace detail

template <class T>
T& World::Extension() {
  const size_t number = detail::ExtensionNumber<T>();
  if (number < extensionsByNumber_.size() && extensionsByNumber_[number] != nullptr)
    return static_cast<T&>(*extensionsByNumber_[number]);
  return ExtensionFiled<T>(number);
}

template <class T>
T& World::ExtensionFiled(size_t number) {
  // The map stays the owner and the authority: a type that drew two numbers (one in each
  // shared library) still finds its one extension.
  auto& slot = extensions_[std::type_index(typeid(T))];
  if (!slot) slot = std::make_unique<T>(*this);
  if (!tearingDown_) {
    if (number >= extensionsByNumber_.size()) extensionsByNumber_.resize(number + 1, nullptr);
    extensionsByNumber_[number] = slot.get();
  }
  return static_cast<T&>(*slot);
}

}  // namespace engine

#include "platform/engine/world_inl.h"
