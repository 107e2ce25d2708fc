#pragma once
// Applies JSON values to fields seen through the field visitor (scene files, copies).
// Engine-internal: only the engine's own sources include it.
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/fields.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
 public:
  /// Turns the JSON form of a reference into a handle; returns what is wrong, or "" when done.
  class RefDecoder {
   public:
    virtual ~RefDecoder() = default;
    virtual std::string DecodeObject(const nlohmann::json& j, ObjectRef& out) = 0;
    virtual std::string DecodeComponent(const nlohmann::json& j, AnyRef& out) = 0;
    virtual std::string DecodeSprite(const nlohmann::json& j, SpriteRef& out) = 0;
    virtual std::string DecodeClip(const nlohmann::json& j, AudioClipRef& out) = 0;
  };

  /// `fields` must be a JSON object; keys in `ignoredKeys` are never reported as unknown. Enum
  /// fields are read by name, or by number only where `enums` says so (copies).
  JsonFieldReader(const nlohmann::json& fields, RefDecoder* decoder, std::set<std::string, std::less<>> ignoredKeys = {},
                  EnumForm enums = EnumForm::Names);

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

  /// Reports the first top-level key no visited field claimed (call after the visit).
  void CheckUnclaimed();
  /// The first problem ("field 'Name': what is wrong"), empty when all went well. After the
  /// first problem the reader stops writing fields.
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] bool ok() const { return error_.empty(); }

 private:
  struct Frame {
    const nlohmann::json* object;
    std::string prefix;  // "clips[0]." inside a struct element
    std::set<std::string, std::less<>> claimed;
  };
  std::vector<Frame> frames_;
  std::set<std::string, std::less<>> ignored_;
  RefDecoder* decoder_;
  EnumForm enums_;
  const nlohmann::json* element_ = nullptr;  // the value of the list element being visited
  std::string error_;

  const nlohmann::json* Take(std::string_view name);
  void Fail(std::string_view name, std::string_view what);
  void CheckUnclaimed(const Frame& frame);
};

/// The JSON number as a float when it fits; false for anything else (texts, NaN, 1e300...).
bool JsonToFloat(const nlohmann::json& j, float& out);
/// The JSON value as an int when it is an integer within range.
bool JsonToInt(const nlohmann::json& j, int& out);

}  // namespace engine
