#pragma once
// A base for visitors that read a few kinds of field (every sprite an object names, say).
#include "platform/engine/fields.h"
#include "platform/engine/handles.h"
#include "platform/engine/math.h"
#include "platform/engine/resources.h"

namespace engine {

/// A visitor that looks at some kinds of field only: every Visit does nothing until
/// overridden (lists and structs are not entered either).
class PartialFieldVisitor : public FieldVisitor {
 public:
  void Visit(std::string_view, bool&) override {}
  void Visit(std::string_view, int&) override {}
  void Visit(std::string_view, float&) override {}
  void Visit(std::string_view, double&) override {}
  void Visit(std::string_view, std::string&) override {}
  void Visit(std::string_view, Vec2&) override {}
  void Visit(std::string_view, Vec3&) override {}
  void Visit(std::string_view, Color&) override {}
  void Visit(std::string_view, ObjectRef&) override {}
  void Visit(std::string_view, AnyRef&) override {}
  void Visit(std::string_view, SpriteRef&) override {}
  void Visit(std::string_view, AudioClipRef&) override {}
  void Visit(std::string_view, ListField&) override {}
  void VisitEnum(std::string_view, EnumField&) override {}
  void Visit(std::string_view, StructField&) override {}
};

}  // namespace engine
