#pragma once
// Captures fields seen through the field visitor as JSON (serializing, copies).
// Engine-internal: only the engine's own sources include it.
#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

#include "platform/engine/fields.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
 public:
  /// Turns a handle into its JSON form (a path for files, a table index for copies).
  class RefEncoder {
   public:
    virtual ~RefEncoder() = default;
    virtual nlohmann::json EncodeObject(const ObjectRef& ref) = 0;
    virtual nlohmann::json EncodeComponent(const AnyRef& ref) = 0;
    virtual nlohmann::json EncodeSprite(const SpriteRef& sprite) = 0;
    virtual nlohmann::json EncodeClip(const AudioClipRef& clip) = 0;
  };

  /// Enum fields are written by name, or by number where `enums` says so (copies).
  explicit JsonFieldWriter(RefEncoder& encoder, EnumForm enums = EnumForm::Names);

  void Visit(std::string_view name, bool& value) override;
  void Visit(std::string_view name, int& value) override;
  void Visit(std::string_view name, float& value) override;
  void Visit(std::string_view name, double& value) override;
  void Visit(std::string_view name, std::string& value) override;
  void Visit(std::string_view name, Vec2& value) override;
  void Visit(std::string_view name, Vec3& value) override;
  void Visit(std::string_view name, Color& value) override;
  void Visit(std::string_view name, ObjectRef& value) override;
  void Visit(std::string_view name, AnyRef& value) override;
  void Visit(std::string_view name, SpriteRef& value) override;
  void Visit(std::string_view name, AudioClipRef& value) override;
  void Visit(std::string_view name, ListField& value) override;
  void Visit(std::string_view name, StructField& value) override;
  void VisitEnum(std::string_view name, EnumField& value) override;

  /// Every field visited so far, as one JSON object.
  [[nodiscard]] nlohmann::json& result() { return *stack_.front(); }

 private:
  RefEncoder& encoder_;
  EnumForm enums_;
  nlohmann::json root_ = nlohmann::json::object();
  std::vector<nlohmann::json*> stack_;
  nlohmann::json* slot_ = nullptr;  // where the list element being visited goes

  void Put(std::string_view name, nlohmann::json value);
  nlohmann::json* Destination(std::string_view name);
};

/// A float as the shortest decimal that reads back as the same float (0.1f writes as 0.1).
nlohmann::json FloatToJson(float value);

}  // namespace engine
