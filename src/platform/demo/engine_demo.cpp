// The engine demo: a ball waits half a second in a timed task, then rolls into the goal's
// trigger area. Runs headless on the simulated clock and prints what happened frame by frame.
//
//   engine_demo [data-dir]
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"

namespace {

// Filled while the world runs and printed by main only afterwards, in the order in which things
// happened.
std::vector<std::string> g_events;

void Note(engine::World& world, const std::string& what) {
  g_events.push_back("frame " + std::to_string(world.time().frameCount()) + ": " + what);
}

// Waits, then rolls towards its target at `speed` units per second.
class Mover : public engine::Behaviour {
  GAME_COMPONENT(Mover)
 public:
  engine::ObjectRef target;
  float speed = 8.0f;
  float wait = 0.5f;
  bool touched = false;

  void VisitFields(engine::FieldVisitor& v) override {
    GAME_FIELD(v, target);
    GAME_FIELD(v, speed);
    GAME_FIELD(v, wait);
  }
  void Awake() override { Note(world(), "Awake Mover on " + gameObject().name); }
  void OnEnable() override { Note(world(), "OnEnable Mover on " + gameObject().name); }
  void Start() override {
    Note(world(), "Start Mover, timed task waits " + std::to_string(wait).substr(0, 4) + " s");
    StartCoroutine("roll", Roll());
  }
  void Update() override {
    // Movement needs the timed task to have woken and the target to be set. `touched` is never
    // reset, so the first contact stops the ball for good.
    if (!rolling_ || !target || touched) return;
    const engine::Vec3 at = transform().position();
    const engine::Vec3 goal = target->transform().position();
    // At 8 units per second and a frame of 1/60 s, one step is about 0.133 units.
    const float step = speed * world().time().deltaTime();
    const engine::Vec3 d = goal - at;
    const float left = d.Length();
    // The last step lands exactly on the goal instead of overshooting it. Taking this branch at
    // distance 0 also avoids dividing by zero in `step / left`.
    transform().SetPosition(left <= step ? goal : at + d * (step / left));
  }
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    touched = true;
    Note(world(), "trigger enter " + gameObject().name + " <-> " + other.gameObject().name);
  }

 private:
  // The only link between the timed task and the movement: Roll() sets it once and Update() reads
  // it each frame.
  bool rolling_ = false;
  engine::Task Roll() {
    const double began = world().time().time();
    // Suspends this task, not the game: Update() keeps being called and returns early until
    // `rolling_` is set. Half a second is about 30 frames of 1/60 s.
    co_await engine::WaitForSeconds{wait};
    char line[80];
    std::snprintf(line, sizeof line, "task woke after %.2f s, the ball rolls",
                  world().time().time() - began);
    Note(world(), line);
    rolling_ = true;
  }
};

class Goal : public engine::Behaviour {
  GAME_COMPONENT(Goal)
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override {
    Note(world(), "Goal sees " + other.gameObject().name + " arrive");
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dataDir =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(GAME_SOURCE_DATA_DIR);
  // Makes both behaviours creatable by name, which the scene-loaded handler below relies on.
  engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& r) {
    r.Register<Mover>();
    r.Register<Goal>();
  });
  auto prefs = store::KeyValueStore::InMemory();
  engine::WorldOptions options;
  options.dataDir = dataDir;
  engine::World world(std::make_unique<engine::SimulatedClock>(1.0 / 60.0), options);
  // The world gets a plain pointer while `prefs` keeps ownership. Being declared before `world`,
  // the store is destroyed after it.
  world.SetStore(prefs.get());

  world.scenes().RegisterFile("demo", 0, (dataDir / "scenes" / "demo.json").string());
  // The scene file holds only built-ins (every scene file is loaded by a test that knows no
  // demo code); the demo's own behaviours join by their registered names once it is built.
  const engine::Subscription addDemoBehaviours =
      world.scenes().sceneLoaded.Subscribe([&world](const engine::Scene&) {
        engine::GameObject* ball = world.Find("Ball");
        engine::GameObject* goal = world.Find("Goal");
        // With either object absent nothing is attached, so the check at the end of main finds no
        // Mover and the demo returns 1.
        if (!ball || !goal) return;
        // The cast holds only as long as the name "Mover" is registered for the Mover class above.
        auto& mover =
            static_cast<Mover&>(ball->AddComponentInstance(world.registry().Create("Mover")));
        mover.target = goal;
        goal->AddComponentInstance(world.registry().Create("Goal"));
      });
  // Loading comes after subscribing: the handler has to be in place when the scene reports itself
  // loaded, or the ball would get no Mover.
  world.scenes().LoadScene("demo");
  world.Run(120);

  auto* ball = world.Find("Ball");
  auto* sprite = ball ? ball->GetComponent<engine::SpriteRenderer>() : nullptr;
  for (const auto& line : g_events) std::printf("%s\n", line.c_str());
  // The size text is a temporary string, but it lives until the whole printf call has ended, so
  // its c_str() stays valid while it is printed.
  std::printf(
      "after %lld frames (%.2f s): scene '%s', %zu objects, ball sprite %s, missing resources "
      "%zu\n",
      static_cast<long long>(world.time().frameCount()), world.time().time(),
      world.scenes().GetActiveScene().name.c_str(), world.ObjectCount(),
      sprite && sprite->sprite
          ? (std::to_string(sprite->sprite->width) + "x" + std::to_string(sprite->sprite->height))
                .c_str()
          : "none",
      world.resources().MissingPaths().size());
  auto* mover = ball ? ball->GetComponent<Mover>() : nullptr;
  // The exit code carries the outcome: 0 requires a Mover on the ball that has recorded a trigger
  // contact, so a script can run the demo as a check.
  if (!mover || !mover->touched) {
    std::printf("the ball never reached the goal\n");
    return 1;
  }
  return 0;
}
