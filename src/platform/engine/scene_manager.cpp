#include "platform/engine/scene_manager.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/engine/scene_file.h"
#include "platform/engine/worker.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace engine {

// The builder wins over the file. Entries sit behind unique_ptr and are overwritten in place, so a
// Pending may hold a plain pointer to one.
struct SceneManager::Entry {
  std::string name;
  int buildIndex = -1;
  SceneBuilder builder;  // code scenes
  std::string file;      // scene files (when there is no builder)
};

struct SceneManager::Pending {
  const Entry* entry = nullptr;
  std::shared_ptr<AsyncOperation> op;  // background loads only
  std::future<std::shared_ptr<SceneDocument>> parsed;
  std::shared_ptr<std::string> parseError;
  bool filesHere = false;
  /// What the query said last while the files were not here, and since when it waits.
  std::optional<SceneFiles> waiting;
  double waitingSince = 0;  // the game's unscaled seconds
};

SceneManager::SceneManager(World& world) : world_(world) {}

// A background parse still running finishes here (futures of std::async wait when they go).
SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
  if (!builder) {
    game_log::Errorf("SceneManager: scene '{}' registered without a builder; ignored", name);
    return;
  }
  auto entry = std::make_unique<Entry>();
  entry->name = std::move(name);
  entry->buildIndex = buildIndex;
  entry->builder = std::move(builder);
  for (auto& e : entries_)
    if (e->name == entry->name) {
      // A pending load points at the old entry: the new one takes its place in the same slot.
      *e = std::move(*entry);
      return;
    }
  entries_.push_back(std::move(entry));
}

void SceneManager::RegisterFile(std::string name, int buildIndex, std::string file) {
  auto entry = std::make_unique<Entry>();
  entry->name = std::move(name);
  entry->buildIndex = buildIndex;
  entry->file = std::move(file);
  // The whole entry is replaced, so a scene registered earlier with a builder becomes a file
  // scene.
  for (auto& e : entries_)
    if (e->name == entry->name) {
      *e = std::move(*entry);
      return;
    }
  entries_.push_back(std::move(entry));
}

bool SceneManager::RegisterBuildList(const std::string& scenesDir) {
  const std::filesystem::path listFile = std::filesystem::path(scenesDir) / "build.json";
  std::ifstream in(listFile);
  if (!in) {
    game_log::Errorf("SceneManager: cannot read the build list {}", listFile.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json list =
      nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  // Malformed JSON ends here too: with exceptions off the parser returns a discarded value, which
  // is not an array.
  if (!list.is_array()) {
    game_log::Errorf("SceneManager: {}: expected an array of scene names", listFile.string());
    return false;
  }
  int index = 0;
  // The position in the list is the build index: three names get 0, 1 and 2. Names before a bad
  // entry stay registered.
  for (const auto& item : list) {
    if (!item.is_string() || item.get<std::string>().empty()) {
      game_log::Errorf("SceneManager: {}: entry {} is not a scene name; the list stops there",
                       listFile.string(), index);
      return false;
    }
    const std::string name = item.get<std::string>();
    RegisterFile(name, index++, (std::filesystem::path(scenesDir) / (name + ".json")).string());
  }
  return true;
}

const SceneManager::Entry* SceneManager::Lookup(std::string_view name) const {
  for (auto& e : entries_)
    if (e->name == name) return e.get();
  return nullptr;
}

// The test for 0 or more keeps a request for -1 from matching scenes without an index; the first
// of equal indices wins.
const SceneManager::Entry* SceneManager::Lookup(int buildIndex) const {
  for (auto& e : entries_)
    if (e->buildIndex == buildIndex && buildIndex >= 0) return e.get();
  return nullptr;
}

void SceneManager::LoadScene(std::string_view name) {
  const Entry* entry = Lookup(name);
  if (!entry) {
    game_log::Errorf("SceneManager: scene '{}' couldn't be loaded because it is not registered",
                     name);
    return;
  }
  // A newer request replaces the one still waiting; an unknown name above leaves it in place.
  pending_ = std::make_unique<Pending>();
  pending_->entry = entry;
}

void SceneManager::LoadScene(int buildIndex) {
  const Entry* entry = Lookup(buildIndex);
  if (!entry) {
    game_log::Errorf("SceneManager: no scene with build index {} is registered", buildIndex);
    return;
  }
  pending_ = std::make_unique<Pending>();
  pending_->entry = entry;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return StartAsync(Lookup(name), name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return StartAsync(Lookup(buildIndex), "#" + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::StartAsync(const Entry* entry,
                                                         std::string_view what) {
  auto op = std::make_shared<AsyncOperation>();
  if (!entry) {
    game_log::Errorf("SceneManager: scene '{}' couldn't be loaded because it is not registered",
                     what);
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  auto pending = std::make_unique<Pending>();
  pending->entry = entry;
  pending->op = op;
  // A scene whose files are still downloading is read once they are here (ApplyPendingLoad).
  if (FilesHere(*pending)) StartParse(*pending);
  background_.push_back(std::move(pending));
  return op;
}

void SceneManager::StartParse(Pending& load) {
  if (load.entry->builder) return;
  // Only the parse leaves the main thread: building touches the world and runs game code.
  auto error = std::make_shared<std::string>();
  load.parseError = error;
  std::string file = load.entry->file;
  load.parsed = RunOnWorker([file, error, op = load.op] {
    std::shared_ptr<SceneDocument> doc;
    try {
      doc = SceneDocument::Parse(file, *error);
    } catch (const std::exception& e) {
      *error = file + ": " + e.what();
    }
    op->progress_ = 0.9f;
    return doc;
  });
}

bool SceneManager::FilesHere(Pending& load) {
  if (load.filesHere) return true;
  const SceneFiles now = filesQuery_ ? filesQuery_(load.entry->name) : SceneFiles::Here;
  const std::string& name = load.entry->name;
  if (now == SceneFiles::Here) {
    load.filesHere = true;
    if (load.waiting) {
      game_log::Infof("SceneManager: scene '{}': its files are here after {:.1f} s; loading it", name,
                      world_.time().unscaledTime() - load.waitingSince);
    }
    return true;
  }
  if (load.waiting == now) return false;
  if (!load.waiting) load.waitingSince = world_.time().unscaledTime();
  load.waiting = now;
  if (now == SceneFiles::Coming)
    game_log::Infof("SceneManager: scene '{}' waits for its files, still downloading", name);
  else
    game_log::Warnf("SceneManager: scene '{}' waits for its files: their download failed and is tried again", name);
  return false;
}

bool SceneManager::HasPendingLoad() const { return pending_ != nullptr || !background_.empty(); }

int SceneManager::sceneCountInBuildSettings() const {
  int count = 0;
  for (auto& e : entries_)
    if (e->buildIndex >= 0) ++count;
  return count;
}

bool SceneManager::HasScene(std::string_view name) const { return Lookup(name) != nullptr; }

void SceneManager::ApplyPendingLoad() {
  if (pending_) {
    // The scene asked for plays on until the next one's files are here.
    if (!FilesHere(*pending_)) return;
    std::unique_ptr<Pending> load = std::move(pending_);
    Build(*load->entry, nullptr);
    return;
  }
  if (background_.empty()) return;
  // Background loads activate in the order they were asked for, one per frame.
  Pending& front = *background_.front();
  if (!front.filesHere) {
    if (!FilesHere(front)) return;
    StartParse(front);
  }
  if (front.entry->builder) {
    front.op->progress_ = 0.9f;
  } else if (front.parsed.valid() && !world_.clock().IsSimulated() &&
             front.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    return;
  } else if (front.parsed.valid()) {
    // On a simulated clock the parse is done by the frame after the request, however long it
    // takes on the wall: hundreds of simulated frames can pass in the milliseconds a big scene
    // file takes to read, and a loading screen timing out then is a run no one can replay.
    front.parsed.wait();
  }
  if (!front.op->allowSceneActivation) return;
  std::unique_ptr<Pending> load = std::move(background_.front());
  background_.erase(background_.begin());
  std::shared_ptr<SceneDocument> doc;
  if (load->parsed.valid()) {
    doc = load->parsed.get();
    if (!doc) {
      game_log::Errorf("SceneManager: scene '{}' failed to load: {}", load->entry->name,
                       game_log::Untrusted(*load->parseError, 2048));
      load->op->failed_ = true;
    }
  }
  Build(*load->entry, doc);
  load->op->progress_ = 1.0f;
  load->op->done_ = true;
}

void SceneManager::Build(const Entry& entry, const std::shared_ptr<SceneDocument>& parsed) {
  world_.DestroySceneObjects();
  active_ = Scene{entry.name, entry.buildIndex, nextHandle_++};
  world_.SetActiveSceneHandle(active_.handle);
  history_.push_back(entry.name);

  std::string error;
  bool ok = false;
  try {
    if (entry.builder) {
      ok = entry.builder(world_, error);
    } else if (parsed) {
      ok = parsed->Build(world_, error);
    } else if (!entry.file.empty()) {
      if (auto doc = SceneDocument::Parse(entry.file, error)) ok = doc->Build(world_, error);
    } else {
      error = "the scene has neither a builder nor a file";
    }
  } catch (const std::exception& e) {
    error = std::string("threw: ") + e.what();
    ok = false;
  }
  if (!ok) {
    // The game goes on in an empty scene (kept objects stay); the log says why.
    game_log::Errorf(
        "SceneManager: scene '{}' failed to build: {}", entry.name,
        error.empty() ? std::string("no reason given") : game_log::Untrusted(error, 2048));
    world_.DestroySceneObjects();
    return;
  }
  const Scene loaded = active_;
  sceneLoaded.ForEach([&](const std::function<void(const Scene&)>& listener) {
    try {
      listener(loaded);
    } catch (const std::exception& e) {
      game_log::Errorf("SceneManager: a sceneLoaded listener threw: {}", e.what());
    }
  });
}

}  // namespace engine
