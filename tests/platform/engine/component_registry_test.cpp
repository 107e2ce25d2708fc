/*
 * Checks that a newly built registry creates the engine's own components from their text names and
 * answers null for a name it does not know. It also pins down when global registrations apply: a
 * registry built after AddGlobal has the added type, while one that already existed does not.
 */
#include "platform/engine/component_registry.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace {

class Comb final : public engine::Behaviour {
  GAME_COMPONENT(Comb)
};

TEST(ComponentRegistryTest, KnowsEveryBuiltInByItsSceneFileName) {
  engine::ComponentRegistry registry;
  for (const char* name : {"SpriteRenderer", "Image", "RawImage", "Text", "Button", "ScrollRect", "Animation",
                           "ParticleSystem", "AudioSource", "Camera", "Canvas", "BoxCollider2D", "CircleCollider2D"}) {
    auto made = registry.Create(name);
    ASSERT_NE(made, nullptr) << name;
    EXPECT_EQ(made->TypeName(), name);
  }
  EXPECT_EQ(registry.Create("Nope"), nullptr);
}

TEST(ComponentRegistryTest, GlobalRegistrationsReachRegistriesMadeAfterThem) {
  // Has to be built ahead of AddGlobal: constructed any later, it would know Comb and the Has
  // check on it would fail.
  engine::ComponentRegistry before;
  engine::ComponentRegistry::AddGlobal([](engine::ComponentRegistry& r) { r.Register<Comb>(); });
  engine::ComponentRegistry after;
  EXPECT_FALSE(before.Has("Comb"));
  ASSERT_TRUE(after.Has("Comb"));
  EXPECT_EQ(after.Create("Comb")->TypeName(), "Comb");
}

}  // namespace
