// The golden trace of the design menu: the real scene file, a fixed seed and a scripted finger
// (taps, a fast swipe and a slow drag of the design strip, the back key), played headless for a
// few hundred frames. Every frame records each object's transform and activity and the log
// lines written, and the whole run must match the stored trace. A change to the frame order,
// to timing, to a tween's curve or to what the menu does shows up here as the first frame and
// object that differ, instead of as a game that quietly plays differently.
//
// When a change is meant to alter the trace (a new object in the menu, a different intro), run
//   GAME_UPDATE_GOLDEN=1 build/tests/app/scene_files_tests --gtest_filter='GoldenTrace*'
// and commit tests/app/golden/design_menu.trace with the change that explains it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "platform/testing/test_world.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = GAME_SOURCE_DATA_DIR;
const fs::path kGoldenFile = fs::path(GAME_GOLDEN_DIR) / "design_menu.trace";
constexpr int kFrames = 420;

// Three decimals: a thousandth of a UI unit or a degree is far below what a child sees, and far
// above the last bits a compiler may order differently.
std::string Num(float v) {
  const double rounded = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  return fmt::format("{:.3f}", rounded == 0.0 ? 0.0 : rounded);
}

std::string Vec(engine::Vec3 v) { return Num(v.x) + "," + Num(v.y) + "," + Num(v.z); }

// One line per object in hierarchy order, keyed by its path (a repeated name among siblings
// gets "#n", so every key is unique).
std::map<std::string, std::string> ObjectStates(engine::World& world,
                                                std::vector<std::string>& order) {
  std::map<std::string, std::string> states;
  order.clear();
  const std::function<void(engine::GameObject&, const std::string&)> visit =
      [&](engine::GameObject& o, const std::string& key) {
        const engine::Transform& t = o.transform();
        std::string line =
            fmt::format("{} {} p={} r={} s={}", key, o.activeSelf() ? "on" : "off",
                        Vec(t.localPosition()), Num(t.localRotationZ()), Vec(t.localScale()));
        // Sounds keep their own time (real time, not game time): which ones play, in order.
        const std::vector<engine::AudioSource*> sounds = o.GetComponents<engine::AudioSource>();
        if (!sounds.empty()) {
          line += " playing=";
          for (const engine::AudioSource* sound : sounds) line += sound->isPlaying() ? '1' : '0';
        }
        states[key] = std::move(line);
        order.push_back(key);
        std::map<std::string, int> seen;
        for (int i = 0; i < t.childCount(); ++i) {
          engine::GameObject& child = t.GetChild(i).gameObject();
          if (child.IsDestroyed()) continue;
          const int n = seen[child.name]++;
          visit(child, key + "/" + child.name + (n > 0 ? "#" + std::to_string(n) : ""));
        }
      };
  std::map<std::string, int> seen;
  for (engine::GameObject* root : world.RootObjects()) {
    if (root->IsDestroyed()) continue;
    const int n = seen[root->name]++;
    visit(*root, root->name + (n > 0 ? "#" + std::to_string(n) : ""));
  }
  return states;
}

const char* LevelName(game_log::Level level) {
  switch (level) {
    case game_log::Level::Debug:
      return "D";
    case game_log::Level::Info:
      return "I";
    case game_log::Level::Warn:
      return "W";
    case game_log::Level::Error:
      return "E";
  }
  return "?";
}

// Presses and releases on objects of the menu, found by their path.
struct Player {
  testing_support::TestWorld& tw;
  engine::World& world;

  engine::GameObject& Object(std::string_view path) {
    engine::GameObject* o = world.FindByPath(path);
    if (o == nullptr)
      throw std::runtime_error("the design menu has no object " + std::string(path));
    return *o;
  }
  void Press(std::string_view path) {
    world.input().PushPointerDown(tw.ScreenPointOf(Object(path)));
  }
  void Release(std::string_view path) {
    world.input().PushPointerUp(tw.ScreenPointOf(Object(path)));
  }
};

// The trace of one run: per frame the objects whose line changed since the frame before (all of
// them in frame 0), the ones that went away and the log lines written during the frame.
std::vector<std::string> PlayDesignMenu() {
  testing_support::TestWorld tw(
      testing_support::TestWorldOptions{.useSourceData = true, .seed = 20240611u});
  engine::World& world = tw.world();
  engine::SceneManager& scenes = world.scenes();
  if (!scenes.RegisterBuildList((kDataDir / "scenes").string()))
    throw std::runtime_error("the build list of data/scenes/ cannot be read");
  scenes.LoadScene("DesignSelection");
  Player finger{tw, world};

  // Frame number -> what the finger does before it. The intro slide takes 2 s (120 frames);
  // paging is off until then, so the first press on the strip happens during it on purpose.
  const engine::Vec2 stripAt{960, 560};
  std::map<int, std::function<void()>> script;
  script[60] = [&] { world.input().PushPointerDown(stripAt); };
  script[62] = [&] { world.input().PushPointerUp(stripAt); };
  script[140] = [&] { finger.Press("Canvas/NextButton"); };
  script[142] = [&] { finger.Release("Canvas/NextButton"); };
  // A fast swipe: 300 units to the left in a tenth of a second pages forward once more.
  script[190] = [&] { world.input().PushPointerDown(stripAt); };
  for (int i = 1; i <= 6; ++i)
    script[190 + i] = [&, i] {
      world.input().PushPointerMove(stripAt + engine::Vec2{-50.0f * i, 0});
    };
  script[197] = [&] { world.input().PushPointerUp(stripAt + engine::Vec2{-300, 0}); };
  // A slow drag back by a third of a page: the strip snaps to the nearest page.
  script[250] = [&] { world.input().PushPointerDown(stripAt); };
  for (int i = 1; i <= 40; ++i)
    script[250 + i] = [&, i] {
      world.input().PushPointerMove(stripAt + engine::Vec2{5.0f * i, 0});
    };
  script[291] = [&] { world.input().PushPointerUp(stripAt + engine::Vec2{200, 0}); };
  script[320] = [&] { finger.Press("Canvas/CharacterRow/Character2"); };
  script[321] = [&] { finger.Release("Canvas/CharacterRow/Character2"); };
  script[335] = [&] { finger.Press("Canvas/sound"); };
  script[337] = [&] { finger.Release("Canvas/sound"); };
  // The back key acts on its release, two frames after its press.
  script[350] = [&] { world.input().PushBackKeyDown(); };
  script[352] = [&] { world.input().PushBackKeyUp(); };
  script[370] = [&] { finger.Press("Canvas/PopUps/ExitPanel/Board/NoButton"); };
  script[372] = [&] { finger.Release("Canvas/PopUps/ExitPanel/Board/NoButton"); };
  script[385] = [&] { finger.Press("Canvas/PrevButton"); };
  script[386] = [&] { finger.Release("Canvas/PrevButton"); };

  const std::string dataDir = tw.dataDir().string();
  std::vector<std::string> trace;
  std::map<std::string, std::string> before;
  std::vector<std::string> order;
  size_t logSeen = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    if (auto it = script.find(frame); it != script.end()) it->second();
    tw.Tick();
    trace.push_back(fmt::format("frame {} {}", frame, scenes.GetActiveScene().name));
    const std::map<std::string, std::string> now = ObjectStates(world, order);
    for (const std::string& key : order)
      if (auto it = before.find(key); it == before.end() || it->second != now.at(key))
        trace.push_back("  " + now.at(key));
    for (const auto& [key, line] : before)
      if (!now.contains(key)) trace.push_back("  gone " + key);
    before = now;
    const std::vector<game_log::Line> lines = tw.Log().Lines();
    for (; logSeen < lines.size(); ++logSeen) {
      std::string text = lines[logSeen].text;
      // The harness's temporary folder differs every run.
      for (size_t at; (at = text.find(dataDir)) != std::string::npos;)
        text.replace(at, dataDir.size(), "<data>");
      trace.push_back(fmt::format("  log {} {}", LevelName(lines[logSeen].level), text));
    }
  }
  return trace;
}

uint64_t Fnv1a(const std::vector<std::string>& lines) {
  uint64_t h = 1469598103934665603ull;
  for (const std::string& line : lines) {
    for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
    h = (h ^ '\n') * 1099511628211ull;
  }
  return h;
}

std::string Hex(uint64_t h) { return fmt::format("{:016x}", h); }

// Stored form: "hash <16 hex digits>" on the first line, then the trace itself, so a mismatch
// can name the first frame and object that differ.
struct Stored {
  std::string hash;
  std::vector<std::string> trace;
};

std::optional<Stored> ReadStored() {
  std::ifstream in(kGoldenFile);
  if (!in) return std::nullopt;
  Stored stored;
  std::string line;
  if (!std::getline(in, line) || line.rfind("hash ", 0) != 0) return std::nullopt;
  stored.hash = line.substr(5);
  while (std::getline(in, line)) stored.trace.push_back(line);
  return stored;
}

void WriteStored(const std::vector<std::string>& trace) {
  fs::create_directories(kGoldenFile.parent_path());
  std::ofstream out(kGoldenFile, std::ios::trunc);
  out << "hash " << Hex(Fnv1a(trace)) << "\n";
  for (const std::string& line : trace) out << line << "\n";
}

// A trace cut into frames: each block is a "frame N scene" line and what follows it.
std::vector<std::vector<std::string>> Frames(const std::vector<std::string>& trace) {
  std::vector<std::vector<std::string>> frames;
  for (const std::string& line : trace) {
    if (line.rfind("frame ", 0) == 0 || frames.empty()) frames.emplace_back();
    frames.back().push_back(line);
  }
  return frames;
}

// The first frame whose block differs, with the lines only the stored trace has ("-") and the
// lines only this run has ("+").
std::string FirstDifference(const std::vector<std::string>& stored,
                            const std::vector<std::string>& now) {
  const auto a = Frames(stored), b = Frames(now);
  size_t f = 0;
  while (f < a.size() && f < b.size() && a[f] == b[f]) ++f;
  if (f == a.size() || f == b.size())
    return fmt::format("the stored trace has {} frame(s), this run {}", a.size(), b.size());
  std::string out = fmt::format("first difference in {}:\n", a[f].front());
  const auto only = [&](const std::vector<std::string>& mine,
                        const std::vector<std::string>& theirs, char sign) {
    int shown = 0;
    for (size_t i = 1; i < mine.size(); ++i)
      if (std::find(theirs.begin(), theirs.end(), mine[i]) == theirs.end() && shown++ < 12)
        out += fmt::format("  {} {}\n", sign, std::string_view(mine[i]).substr(2));
  };
  only(a[f], b[f], '-');
  only(b[f], a[f], '+');
  return out;
}

TEST(GoldenTrace, DesignMenuPlaysAsStored) {
  const std::vector<std::string> trace = PlayDesignMenu();
  const std::string hash = Hex(Fnv1a(trace));
  if (std::getenv("GAME_UPDATE_GOLDEN") != nullptr) {
    WriteStored(trace);
    GTEST_SKIP() << "wrote " << kGoldenFile << " (hash " << hash << "); commit it with the change";
  }
  const std::optional<Stored> stored = ReadStored();
  ASSERT_TRUE(stored) << kGoldenFile << " is missing or has no hash line; make it with "
                      << "GAME_UPDATE_GOLDEN=1 and this test";
  if (hash == stored->hash && trace == stored->trace) return;

  ADD_FAILURE() << "the design menu played differently from the stored trace (hash " << hash
                << ", stored " << stored->hash << "; '-' stored, '+' now).\n"
                << FirstDifference(stored->trace, trace)
                << "If the change is intended, rewrite the trace with\n  GAME_UPDATE_GOLDEN=1 "
                << "build/tests/app/scene_files_tests --gtest_filter='GoldenTrace*'\nand commit "
                << kGoldenFile.filename().string() << " with the change.";
}

}  // namespace
