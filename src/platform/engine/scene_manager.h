#pragma once
// Scenes registered by name with a build index; loaded now (after the current frame) or in the
// background with held activation.
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/subscription.h"

namespace engine {

class World;
class SceneDocument;  // a parsed scene file (scene_file.h)

/// Builds a scene's objects into the world (a scene file, or code in tests). Returns false
/// with a message when the scene could not be built; nothing of it is then left behind.
using SceneBuilder = std::function<bool(World& world, std::string& error)>;

/// Whether a scene's files (its scene file, pictures and sounds) are on this device yet. A
/// web page downloads the play scenes' files while the child is in the menus; a download
/// that failed is tried again by whoever fetches them.
enum class SceneFiles { Here, Coming, Failed };
/// Asked before a scene is read and built; without one every scene's files are here.
using SceneFilesQuery = std::function<SceneFiles(std::string_view scene)>;

struct Scene {
  std::string name;
  int buildIndex = -1;
  int handle = 0;  // grows with every load
  [[nodiscard]] bool IsValid() const { return buildIndex >= 0; }
};

/// A background load. `progress` stops at 0.9 until `allowSceneActivation` is set; the scene
/// then activates at the start of the next frame and `isDone` turns true. While the scene's
/// files are still on their way, `progress` stays at 0 and nothing activates.
class AsyncOperation {
 public:
  [[nodiscard]] float progress() const { return progress_.load(); }
  [[nodiscard]] bool isDone() const { return done_.load(); }
  bool allowSceneActivation = true;
  [[nodiscard]] bool failed() const { return failed_.load(); }

 private:
  friend class SceneManager;
  std::atomic<float> progress_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
};

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  /// Registers a scene built by code.
  void Register(std::string name, int buildIndex, SceneBuilder builder);
  /// Registers every data/scenes/*.json file named in data/scenes/build.json (the build list:
  /// an array of scene names in build-index order).
  bool RegisterBuildList(const std::string& scenesDir);
  /// Registers one scene file (parsed in the background when loaded asynchronously).
  void RegisterFile(std::string name, int buildIndex, std::string file);

  /// Where the platform says whether a scene's files have arrived (the web page's downloads).
  /// A load whose files are not here waits for them, the current scene playing on, rather
  /// than building a scene with its pictures missing.
  void SetSceneFilesQuery(SceneFilesQuery query) { filesQuery_ = std::move(query); }

  /// Takes effect at the start of the next frame (or once its files are here); code after the
  /// call still runs. An unknown scene is logged and nothing changes.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  [[nodiscard]] std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  [[nodiscard]] std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  [[nodiscard]] const Scene& GetActiveScene() const { return active_; }
  [[nodiscard]] int sceneCountInBuildSettings() const;
  [[nodiscard]] bool HasScene(std::string_view name) const;
  /// Names of the scenes loaded so far, in order (tests and the end-to-end run read it).
  [[nodiscard]] const std::vector<std::string>& history() const { return history_; }
  /// Called whenever a scene has been built and its awake/enable ran, while the handle that
  /// sceneLoaded.Subscribe returned lives.
  Signal<const Scene&> sceneLoaded;

  /// Frame step 1 (called by the world): performs a pending load.
  void ApplyPendingLoad();
  [[nodiscard]] bool HasPendingLoad() const;

 private:
  struct Entry;
  struct Pending;
  World& world_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unique_ptr<Pending> pending_;
  std::vector<std::unique_ptr<Pending>> background_;
  Scene active_;
  int nextHandle_ = 1;
  std::vector<std::string> history_;
  SceneFilesQuery filesQuery_;
  const Entry* Lookup(std::string_view name) const;
  const Entry* Lookup(int buildIndex) const;
  std::shared_ptr<AsyncOperation> StartAsync(const Entry* entry, std::string_view what);
  void Build(const Entry& entry, const std::shared_ptr<SceneDocument>& parsed);
  /// True once the load's files are here (asking the query, saying in the log when the wait
  /// starts, fails and ends); a background parse starts then.
  bool FilesHere(Pending& load);
  void StartParse(Pending& load);
};

}  // namespace engine
