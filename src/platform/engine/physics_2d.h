#pragma once
// Trigger contacts: Box2D's dynamic tree for the broadphase and its overlap test on polygon
// and circle shapes; the start / continued / end bookkeeping is ours.
//
// Each fixed step re-tests only the pairs that involve an area that moved (or changed size,
// or came back); a pair of areas that both stood still keeps the answer of the step before.
// Events are gathered first and delivered after, in a fixed order (by registration of the
// two areas), so callbacks may move, disable, destroy or add areas freely.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class World;
class Collider2D;
class GameObject;

class Physics2D {
 public:
  explicit Physics2D(World& world);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// Frame step 3: runs as many fixed steps (fixedDeltaTime of game time each) as the frame's
  /// game time covers; the remainder carries over. Time scale 0 runs none.
  void Simulate(float gameDeltaTime);
  /// One fixed step: refreshes moved areas, then delivers enter (new pairs), stay (pairs that
  /// touched the step before too) and exit, to active-and-enabled behaviours on both objects.
  void Step();

  /// Areas under a world point, topmost first (sprite sorting order, then nearer z, then
  /// later in the hierarchy). Reads the areas as they stand now.
  [[nodiscard]] std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint);
  /// Number of touching pairs after the last step.
  [[nodiscard]] int ContactCount() const;

  // Called by colliders and the world.
  /// Idempotent. A registered area takes part while it is enabled on an active object.
  void Register(Collider2D& c);
  /// Idempotent. Ends the area's contacts now: exit goes to both sides, except to behaviours of
  /// an object that is being destroyed.
  void Unregister(Collider2D& c);
  /// Ends every contact of objects that left the scene (exit is not delivered to the dead).
  void ForgetDestroyed();
  /// The object's pose, activity or life changed: its areas are read again at the next
  /// refresh (between such news an area's object is not read at all, only its own fields).
  void AreasChanged(const GameObject& object);

 private:
  friend class Collider2D;
  /// Drops the area without any callback (its memory is going away).
  void Detach(Collider2D& c);
  /// AreasChanged for the one area in `entry` (it was switched on or off).
  void AreaChanged(int entry);

  /// Every registered area (its shape, broadphase proxy and neighbours), the pairs touching
  /// now, and the scratch of a step.
  struct ContactBook;
  std::unique_ptr<ContactBook> book_;
};

}  // namespace engine
