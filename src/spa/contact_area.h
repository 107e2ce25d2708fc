#pragma once
// The contact area on a spa tool: a child object with a trigger area and one handler, which
// decides whether a touch of the hair counts, changes the touched object, buzzes, advances the
// progress bar and, when the tool's work is done, sends the tool off. A handler acts only when
// its own object has the expected name and the touched object the expected tag.
#include <string_view>

#include "platform/engine/collider_2d.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace spa {

class ContactArea : public engine::Behaviour {
 protected:
  ContactArea(std::string_view ownName, std::string_view touchedTag) : ownName_(ownName), touchedTag_(touchedTag) {}
  /// Whether this handler sits on the object it is meant for.
  [[nodiscard]] bool IsOwnArea() const { return gameObject().name == ownName_; }
  /// Whether a touch of `other` counts: the right handler object and the right tag.
  [[nodiscard]] bool Counts(const engine::Collider2D& other) const {
    return IsOwnArea() && other.gameObject().CompareTag(touchedTag_);
  }

 private:
  std::string_view ownName_;
  std::string_view touchedTag_;
};

}  // namespace spa
