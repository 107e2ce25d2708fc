#pragma once
// Trigger contacts: Box2D's dynamic tree for the broadphase and its overlap test on polygon
// and circle shapes; the start / continued / end bookkeeping is ours.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class World;
class Collider2D;

class Physics2D {
 public:
  explicit Physics2D(World& world);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// Frame step 3: runs as many fixed steps (fixedDeltaTime of game time each) as the frame's
  /// game time covers.
  void Simulate(float gameDeltaTime);
  /// One fixed step: refreshes moved areas, then delivers enter, stay (every step) and exit.
  void Step();

  /// Areas under a world point, topmost first (sprite sorting order, then nearer z, then
  /// later in the hierarchy).
  [[nodiscard]] std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint);
  /// Number of touching pairs after the last step.
  [[nodiscard]] int ContactCount() const;

  // Called by colliders and the world.
  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  /// Ends every contact of objects that left the scene (exit is not delivered to the dead).
  void ForgetDestroyed();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
