// Cost of one fixed physics step of the trigger areas, against Box2D's own world stepping the
// same layout with sensor fixtures: 200 areas (boxes and circles) in a 20 x 20 region, 50 of
// them moved every step, the other 150 standing still.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "support/figures.h"

namespace {

constexpr int kAreas = 200;
constexpr int kMoving = 50;
constexpr float kRegion = 20.0f;

struct AreaSpec {
  bool circle;
  float x, y;
  float size;  // box side or circle diameter
  float phase;
};

std::vector<AreaSpec> Layout() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(0.0f, kRegion);
  std::uniform_real_distribution<float> size(0.5f, 1.5f);
  std::uniform_real_distribution<float> phase(0.0f, 6.2831853f);
  std::vector<AreaSpec> specs;
  for (int i = 0; i < kAreas; ++i)
    specs.push_back({i % 2 == 1, pos(rng), pos(rng), size(rng), phase(rng)});
  return specs;
}

/// Where mover `i` stands at step `k`: a small circle around its home, so it keeps crossing
/// its neighbours.
b2Vec2 MoverAt(const AreaSpec& s, int64_t k) {
  const float a = s.phase + 0.05f * static_cast<float>(k);
  return {s.x + 0.8f * std::cos(a), s.y + 0.8f * std::sin(a)};
}

void BM_TriggerStep(benchmark::State& state) {
  game_log::SetConsoleEnabled(false);
  engine::World world(std::make_unique<engine::SimulatedClock>());
  const std::vector<AreaSpec> specs = Layout();
  std::vector<engine::GameObject*> movers;
  for (int i = 0; i < kAreas; ++i) {
    const AreaSpec& s = specs[i];
    engine::GameObject& o = world.CreateObject("area");
    o.transform().SetLocalPosition({s.x, s.y, 0});
    // Like the game's tools and hair parts: a picture with an area, no one listening.
    o.AddComponent<engine::SpriteRenderer>();
    if (s.circle)
      o.AddComponent<engine::CircleCollider2D>().radius = s.size / 2;
    else
      o.AddComponent<engine::BoxCollider2D>().size = {s.size, s.size};
    if (i < kMoving) movers.push_back(&o);
  }
  engine::Physics2D& physics = world.physics();
  int64_t k = 0;
  physics.Step();
  for (auto _ : state) {
    ++k;
    for (int i = 0; i < kMoving; ++i) {
      const b2Vec2 p = MoverAt(specs[i], k);
      movers[i]->transform().SetLocalPosition({p.x, p.y, 0});
    }
    physics.Step();
  }
  state.counters["contacts"] = physics.ContactCount();
}

void BM_Box2DWorldStep(benchmark::State& state) {
  b2World world(b2Vec2(0, 0));
  const std::vector<AreaSpec> specs = Layout();
  std::vector<b2Body*> movers;
  for (int i = 0; i < kAreas; ++i) {
    const AreaSpec& s = specs[i];
    b2BodyDef def;
    // Box2D pairs nothing without a dynamic body: the moving ones are dynamic (no gravity),
    // placed by SetTransform as a game would.
    def.type = i < kMoving ? b2_dynamicBody : b2_staticBody;
    def.position.Set(s.x, s.y);
    b2Body* body = world.CreateBody(&def);
    b2FixtureDef fixture;
    fixture.isSensor = true;
    b2PolygonShape box;
    b2CircleShape circle;
    if (s.circle) {
      circle.m_radius = s.size / 2;
      fixture.shape = &circle;
    } else {
      box.SetAsBox(s.size / 2, s.size / 2);
      fixture.shape = &box;
    }
    fixture.density = 1;
    body->CreateFixture(&fixture);
    if (i < kMoving) movers.push_back(body);
  }
  int64_t k = 0;
  world.Step(0.02f, 8, 3);
  for (auto _ : state) {
    ++k;
    for (int i = 0; i < kMoving; ++i) {
      movers[i]->SetTransform(MoverAt(specs[i], k), 0);
      movers[i]->SetAwake(true);
    }
    world.Step(0.02f, 8, 3);
  }
  state.counters["contacts"] = world.GetContactCount();
}

}  // namespace

BENCHMARK(BM_TriggerStep);
BENCHMARK(BM_Box2DWorldStep);

// The one main of engine_bench: the figure lines of every *_bench.cpp in this folder.
int main(int argc, char** argv) {
  return bench_support::RunAndReport(argc, argv, [](const bench_support::Results& results) {
    // Goal: ratio <= 0.33 (a third of Box2D's own world step on the same layout).
    results.PrintTimeFigure("trigger step, 200 areas, 50 moving", "BM_TriggerStep",
                            "BM_Box2DWorldStep");
    results.PrintTimeFigure("busy frame, 2000 objects", "BM_BusyFrame", "BM_EmptyTick", "us");
    results.PrintCounterFigure("busy frame against the 300 us goal", "BM_BusyFrame", "us_per_frame",
                               "us", 300.0, "us");
    results.PrintTimeFigure("100 tasks waiting on game time", "Walk100_GameTimeWaits",
                            "BM_Baseline100");
    results.PrintTimeFigure("100 tasks waiting on a condition", "Walk100_WaitUntil",
                            "BM_Baseline100");
    results.PrintTimeFigure("100 tasks resumed next frame", "Walk100_NextFrameResumes",
                            "BM_Baseline100");
  });
}
