#pragma once
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/math.h"

namespace engine {

/// A UI text label.
class Text final : public Component {
  GAME_COMPONENT(Text)
 public:
  enum class Alignment { Left, Center, Right };
  GAME_NESTED_ENUM_NAMES(Alignment, Left, Center, Right)
  std::string text;
  Color color = {0, 0, 0, 1};
  int fontSize = 40;
  std::string font;  // a file in data/fonts/ (empty: the default font)
  Alignment alignment = Alignment::Center;
  bool raycastTarget = false;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
