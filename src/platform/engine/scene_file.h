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
// Every key is optional except a component's "type"; an absent field keeps its default. Keys
// of an object: name, active, tag, layer, position, rotation (about z, degrees), scale, size,
// pivot, components, children. Keys of a component: "type", "enabled" (default true) and the
// fields its VisitFields declares, by their declared names. Field values:
//   bool, int (a whole JSON number within range), float/double (any number), text;
//   enum: the name of a value as the C++ declares it ("fillMethod": "Horizontal"); a number or an
//     unknown name is an error that lists the names the field knows;
//   Vec2 [x, y]; Vec3 [x, y] or [x, y, z]; Color [r, g, b], [r, g, b, a], "#RRGGBB", "#RRGGBBAA";
//   sprite / sound: resource path ("ui/next"); a missing resource is no error (the field is
//     none and the resources log it); null or "" is none;
//   object: slash path from the scene root ("Canvas/Panel/Next"), resolved only among this
//     file's objects (the first of equally named siblings); null or "" is none;
//   component: { "object": "Canvas/Panel", "component": "Button", "index": 0 } ("index" counts
//     components of that type on the object, default 0), or a plain object path (the first
//     component there that fits the field's type); null is none;
//   list: a JSON array of any of these; struct: a JSON object of its members;
//   Button "onClick": [ { "target": "Canvas/Panel", "method": "NextMove", "arg": "" } ];
//   Animation "clips": [ { "name", "length", "loop", "keys": [ { "time", "property", "value" } ],
//     "events": [ { "time", "method", "arg" } ] } ].
// Unknown keys are errors (a typo must not silently keep a default). Every error names the
// file, the object and the field; a scene that fails leaves nothing of itself behind, and no
// behaviour hook of it runs. Input nested deeper than 64 levels is refused.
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
  /// Reads and parses (no world needed: safe on a worker thread); on failure returns nullptr,
  /// fills `error` ("file: message") and logs it.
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

  /// The objects the file describes, as parsed (roots in file order, each with its subtree).
  struct ObjectTree;

 private:
  SceneDocument() = default;
  std::unique_ptr<ObjectTree> tree_;
  std::string fileLabel_;
  std::string sceneName_;
};

/// Writes the object (and its subtree) as scene-file JSON text with the object as the only root
/// (tools, the inspector, tests). References that leave the subtree are written as null and
/// logged; everything else reads back to the same fields.
[[nodiscard]] std::string SerializeObject(const GameObject& object);

}  // namespace engine
