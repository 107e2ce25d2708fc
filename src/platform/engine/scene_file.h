#pragma once
// Scene files (data/scenes/NAME.json): the object tree, each object's components and every
// editor-set field. The format:
//
//   { "name": "DesignSelection",
//     "objects": [
//       { "name": "Canvas", "active": true, "tag": "Untagged", "layer": 0,
//         "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//         "size": [1920, 1080], "pivot": [0.5, 0.5],
//         "components": [ { "type": "Canvas" },
//                         { "type": "Image", "sprite": "bg/menu", "color": [1, 1, 1, 1] } ],
//         "children": [ ... ] } ] }
//
// Field values: numbers, booleans, texts, [x, y(, z)] vectors, [r, g, b(, a)] colours, a
// sprite or sound by resource path, an object by slash path from the scene root
// ("Canvas/Panel/Next"), a component as { "object": "Canvas/Panel", "component": "Button" },
// and arrays of any of these. Every error names the file, the object and the field; a scene
// that fails leaves nothing of itself behind.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class World;
class GameObject;

/// A parsed scene file, ready to be built (parsing may run on a background thread).
class SceneDocument {
 public:
  /// Reads and parses; on failure returns nullptr and fills `error` ("file: message").
  [[nodiscard]] static std::shared_ptr<SceneDocument> Parse(const std::filesystem::path& file, std::string& error);
  [[nodiscard]] static std::shared_ptr<SceneDocument> ParseText(std::string_view text, std::string fileLabel,
                                                                std::string& error);
  ~SceneDocument();

  /// Builds the objects into the world's active scene: first every object and component, then
  /// fields and references, then activation (awake/enable) of the whole tree. On any error no
  /// object of the scene remains and `error` says "file: object 'Path', component 'Type',
  /// field 'Name': what is wrong".
  bool Build(World& world, std::string& error) const;
  [[nodiscard]] const std::string& fileLabel() const { return fileLabel_; }
  [[nodiscard]] const std::string& sceneName() const { return sceneName_; }

  struct Impl;

 private:
  SceneDocument() = default;
  std::unique_ptr<Impl> impl_;
  std::string fileLabel_;
  std::string sceneName_;
};

/// Writes the object (and its subtree) as scene-file JSON text (tools, the inspector, tests).
[[nodiscard]] std::string SerializeObject(const GameObject& object);

}  // namespace engine
