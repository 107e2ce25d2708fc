/*
 * Turns scene JSON into live objects in two separate stages. Parsing reads the text into a tree of
 * specs without touching a world; it checks the object layout but leaves component fields as raw
 * JSON. Building checks the component types, creates everything under inactive roots, fills fields
 * and resolves references, and activates the roots last. That order lets references point forward
 * and keeps behaviours asleep until the scene is filled. Errors travel up as text and are logged
 * by the public entry points, and a failed build takes its objects away again.
 */
#include "platform/engine/scene_file.h"

#include <nlohmann/json.hpp>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/json_field_reader.h"
#include "platform/engine/scene_object_entry.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace engine {

using nlohmann::json;

namespace scene_detail {

// Deeper input parses fine but copying or printing it walks the stack once per level.
constexpr int kMaxDepth = 64;
// Our largest scene is a few hundred KiB; anything near this is not a scene file.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;
// An error quotes names and values of the file (escaped when logged); a value dumped whole
// could fill the log.
constexpr std::size_t kMaxErrorBytes = 2048;

// Fields stay as JSON because parsing has no component instance to read them into; whether they
// fit the type shows only in ApplyFields.
struct ComponentSpec {
  std::string type;
  bool enabled = true;
  json fields;  // the whole entry; "type" and "enabled" are skipped when fields are applied
};

// The path is the slash-joined names from the root, used both in error messages and as the key for
// references.
struct ObjectSpec {
  SceneObjectEntry entry;
  std::string path;
  std::vector<ComponentSpec> components;
  std::vector<ObjectSpec> children;
};

struct TooDeep : std::exception {
  const char* what() const noexcept override { return "nested too deeply"; }
};

// The type a handle field holds, readable ("engine::Button", not "N6engine6ButtonE").
std::string TypeName(const AnyRef& ref) {
  int status = 0;
  char* readable = abi::__cxa_demangle(ref.TypeLabel(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : ref.TypeLabel();
  // The demangler allocates with malloc, so free is its match; a null pointer after a failure is
  // fine too.
  std::free(readable);
  return name;
}

std::string ObjectLabel(const std::string& file, const std::string& path) { return file + ": object '" + path + "'"; }

// Fills out from one entry, then recurses into its children; false means error holds a full
// message and out may be half filled. The recursion is bounded because ParseText has already
// refused deep input.
bool ParseObject(const json& j, const std::string& file, const std::string& parentPath, size_t index, ObjectSpec& out,
                 std::string& error) {
  if (!j.is_object()) {
    error = file + ": entry " + std::to_string(index) + (parentPath.empty() ? " of \"objects\"" : " of the children of '" + parentPath + "'") +
            ": expected a JSON object, got " + j.dump();
    return false;
  }
  // Read by hand before the other fields, so that later errors can name the object's full path.
  if (auto it = j.find("name"); it != j.end()) {
    if (!it->is_string()) {
      error = ObjectLabel(file, parentPath.empty() ? "?" : parentPath + "/?") + ", field 'name': expected a text, got " + it->dump();
      return false;
    }
    out.entry.name = it->get<std::string>();
  }
  out.path = parentPath.empty() ? out.entry.name : parentPath + "/" + out.entry.name;
  if (out.entry.name.find('/') != std::string::npos) {
    error = ObjectLabel(file, out.path) + ", field 'name': a name must not contain '/' (references use it as the separator)";
    return false;
  }
  // The two listed keys are handled below; without the list CheckUnclaimed would report them as
  // unknown. No reference decoder is given at this stage, as no objects exist yet.
  JsonFieldReader reader(j, nullptr, {"components", "children"});
  out.entry.VisitFields(reader);
  reader.CheckUnclaimed();
  if (!reader.ok()) {
    error = ObjectLabel(file, out.path) + ", " + reader.error();
    return false;
  }
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) {
      error = ObjectLabel(file, out.path) + ", field 'components': expected an array, got " + it->dump();
      return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const json& c = (*it)[i];
      auto type = c.is_object() ? c.find("type") : c.end();
      if (!c.is_object() || type == c.end() || !type->is_string()) {
        error = ObjectLabel(file, out.path) + ", component " + std::to_string(i) + ": expected {\"type\": \"Name\", ...}, got " + c.dump();
        return false;
      }
      ComponentSpec spec;
      spec.type = type->get<std::string>();
      if (auto en = c.find("enabled"); en != c.end()) {
        if (!en->is_boolean()) {
          error = ObjectLabel(file, out.path) + ", component '" + spec.type + "', field 'enabled': expected true or false, got " + en->dump();
          return false;
        }
        spec.enabled = en->get<bool>();
      }
      // A copy, since the parsed JSON goes away when ParseText returns while the document lives
      // on.
      spec.fields = c;
      out.components.push_back(std::move(spec));
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      error = ObjectLabel(file, out.path) + ", field 'children': expected an array, got " + it->dump();
      return false;
    }
    out.children.resize(it->size());
    for (size_t i = 0; i < it->size(); ++i)
      if (!ParseObject((*it)[i], file, out.path, i, out.children[i], error)) return false;
  }
  return true;
}

// Resolves references by slash path among the objects this scene file made, never elsewhere:
// a scene must not depend on what happens to be loaded already.
class ScenePathDecoder final : public JsonFieldReader::RefDecoder {
 public:
  // Holds both by reference, and the map must already list the whole scene: an object absent from
  // it is reported as not in the file.
  ScenePathDecoder(World& world, const std::unordered_map<std::string, GameObject*>& byPath)
      : world_(world), byPath_(byPath) {}

  // Returns an empty string on success, otherwise the problem, with out unchanged. Empty text is
  // caught first, because Find would treat it as a path to look up.
  std::string DecodeObject(const json& j, ObjectRef& out) override {
    if (j.is_string() && j.get_ref<const std::string&>().empty()) {
      out = {};
      return {};
    }
    GameObject* o = nullptr;
    std::string problem = Find(j, o);
    if (problem.empty()) out = ObjectRef(o);
    return problem;
  }

  // Text names an object and takes its first fitting component; a JSON object can also choose by
  // type and index. As in DecodeObject, an empty result string means success.
  std::string DecodeComponent(const json& j, AnyRef& out) override {
    if (j.is_string()) {
      if (j.get_ref<const std::string&>().empty()) {
        out.Reset();
        return {};
      }
      GameObject* o = nullptr;
      if (std::string problem = Find(j, o); !problem.empty()) return problem;
      for (auto& c : o->components())
        if (out.Accepts(c.get()) && out.Assign(c.get())) return {};
      return "object '" + o->Path() + "' has no component of the type this field holds (" + TypeName(out) + ")";
    }
    if (!j.is_object()) return "expected an object path or {\"object\": path, \"component\": \"Type\"}, got " + j.dump();
    // Rejects misspelt keys, so that a wrong 'indx' does not quietly select component 0.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "object" && it.key() != "component" && it.key() != "index")
        return "unknown key '" + it.key() + "' in a component reference (use \"object\", \"component\", \"index\")";
    auto objectIt = j.find("object");
    if (objectIt == j.end()) return "a component reference needs \"object\"";
    GameObject* o = nullptr;
    if (std::string problem = Find(*objectIt, o); !problem.empty()) return problem;
    std::string type;
    if (auto t = j.find("component"); t != j.end()) {
      if (!t->is_string()) return "\"component\" must be a type name, got " + t->dump();
      type = t->get<std::string>();
    }
    int index = 0;
    if (auto ix = j.find("index"); ix != j.end() && (!JsonToInt(*ix, index) || index < 0))
      return "\"index\" must be a whole number from 0, got " + ix->dump();
    int seen = 0;
    for (auto& c : o->components()) {
      // With a type given, only that exact name counts; without one, whatever the field accepts
      // does.
      bool fits = type.empty() ? out.Accepts(c.get()) : c->TypeName() == type;
      // seen goes up only for fitting components. With index 1 the first fit compares 0 < 1 and is
      // skipped, the second compares 1 < 1 and is taken.
      if (!fits || seen++ < index) continue;
      // A named component can exist and still not suit the field; that is an error at once, with
      // no search for a later one.
      if (!out.Assign(c.get()))
        return "component '" + type + "' on '" + o->Path() + "' is not of the type this field holds (" + TypeName(out) + ")";
      return {};
    }
    return "object '" + o->Path() + "' has no component '" + (type.empty() ? TypeName(out) : type) + "'" +
           (index > 0 ? " number " + std::to_string(index) : "");
  }

  // Only a value that is not text is a problem here; a path that fails to load leaves out null and
  // still reports success.
  std::string DecodeSprite(const json& j, SpriteRef& out) override {
    if (!j.is_string()) return "expected a sprite path (text) or null, got " + j.dump();
    const auto& path = j.get_ref<const std::string&>();
    // A missing picture is content to fix, not a broken scene: the resources log it once.
    out = path.empty() ? nullptr : world_.resources().LoadSprite(path);
    return {};
  }

  std::string DecodeClip(const json& j, AudioClipRef& out) override {
    if (!j.is_string()) return "expected a sound path (text) or null, got " + j.dump();
    const auto& path = j.get_ref<const std::string&>();
    out = path.empty() ? nullptr : world_.resources().LoadAudioClip(path);
    return {};
  }

 private:
  World& world_;
  const std::unordered_map<std::string, GameObject*>& byPath_;

  // An exact match on the full path from the root: 'Next' does not find 'Canvas/Panel/Next'.
  std::string Find(const json& j, GameObject*& out) const {
    if (!j.is_string()) return "expected an object path (text) or null, got " + j.dump();
    const auto& path = j.get_ref<const std::string&>();
    auto it = byPath_.find(path);
    if (it == byPath_.end()) return "'" + path + "' is not an object of this scene file";
    out = it->second;
    return {};
  }
};

// Remembers where each component came from for ApplyFields; the spec pointers lead into the
// document's tree, which must outlive the build.
struct MadeComponent {
  Component* component;
  const ComponentSpec* spec;
  const ObjectSpec* object;
};

// One Build: every object it made, so a failure can take exactly those away again.
class SceneBuild {
 public:
  SceneBuild(World& world, const std::string& file) : world_(world), file_(file) {}

  bool Run(const std::vector<ObjectSpec>& roots, std::string& error) {
    // Types are checked for the whole file before anything is made, so an unknown one fails with
    // nothing to discard.
    for (auto& spec : roots)
      if (!CheckTypes(spec, error)) return false;
    // After the first failure the remaining roots are skipped. The failing root is already in
    // made_, so Discard reaches it.
    bool made = true;
    for (auto& spec : roots)
      if (made) made = Create(spec, nullptr, error);
    if (!made || !ApplyFields(error)) {
      Discard();
      return false;
    }
    // Only now does game code run: awake and enable cascade from each root in file order.
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].entry.active) made_[i]->SetActive(true);
    return true;
  }

 private:
  World& world_;
  const std::string& file_;
  // Entry i belongs to roots[i] in Run, which relies on that when it activates them.
  std::vector<GameObject*> made_;  // roots, in file order
  std::vector<std::pair<GameObject*, const ObjectSpec*>> objects_;
  std::vector<MadeComponent> components_;
  std::unordered_map<std::string, GameObject*> byPath_;

  bool CheckTypes(const ObjectSpec& spec, std::string& error) const {
    for (auto& c : spec.components)
      if (!world_.registry().Has(c.type)) {
        error = ObjectLabel(file_, spec.path) + ", component '" + c.type + "': unknown component type";
        return false;
      }
    for (auto& child : spec.children)
      if (!CheckTypes(child, error)) return false;
    return true;
  }

  // Works depth first, parent before child. A root is in made_ before the first return of false,
  // and the cleanup after a failure is left to Run.
  bool Create(const ObjectSpec& spec, GameObject* parent, std::string& error) {
    GameObject& o = world_.CreateObject(spec.entry.name, parent);
    // Roots are held inactive while the tree fills in, so no behaviour wakes up on a
    // half-built scene; children keep their own flag and wake with their root.
    if (!parent) {
      o.SetActive(false);
      made_.push_back(&o);
    }
    spec.entry.ApplyTo(o);
    byPath_.emplace(spec.path, &o);  // the first of equally named siblings wins, as Find does
    objects_.emplace_back(&o, &spec);
    for (auto& c : spec.components) {
      auto instance = world_.registry().Create(c.type);
      if (!instance) {
        error = ObjectLabel(file_, spec.path) + ", component '" + c.type + "': its factory made nothing";
        return false;
      }
      Component& added = o.AddComponentInstance(std::move(instance));
      components_.push_back({&added, &c, &spec});
    }
    for (auto& child : spec.children)
      if (!Create(child, &o, error)) return false;
    return true;
  }

  // Runs once byPath_ is complete, so a component in the first root may refer to an object in the
  // last.
  bool ApplyFields(std::string& error) {
    ScenePathDecoder decoder(world_, byPath_);
    for (auto& made : components_) {
      JsonFieldReader reader(made.spec->fields, &decoder, {"type", "enabled"});
      made.component->VisitFields(reader);
      reader.CheckUnclaimed();
      if (!reader.ok()) {
        error = ObjectLabel(file_, made.object->path) + ", component '" + made.spec->type + "', " + reader.error();
        return false;
      }
      if (!made.spec->enabled) made.component->SetEnabled(false);
    }
    // The parent test leaves out the roots, whose flag Run applies last of all.
    for (auto& [object, spec] : objects_)
      if (object->transform().parent() && !spec->entry.active) object->SetActive(false);
    return true;
  }

  void Discard() {
    // Nothing here has woken up (the roots are inactive), so this takes the objects away
    // without any behaviour hook running.
    for (GameObject* root : made_) world_.Destroy(*root);
    world_.FlushDestroys();
  }
};

}  // namespace scene_detail

struct SceneDocument::ObjectTree {
  std::vector<scene_detail::ObjectSpec> roots;
};

// Must be defined after ObjectTree: deleting through unique_ptr needs the complete type.
SceneDocument::~SceneDocument() = default;

std::shared_ptr<SceneDocument> SceneDocument::Parse(const std::filesystem::path& file, std::string& error) {
  std::string label = file.string();
  std::error_code ec;
  // Asking for the size with an error code reports an absent file without throwing, and the limit
  // applies before any content is read into memory.
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size > scene_detail::kMaxFileBytes) {
    error = label + ": " + (ec ? "cannot read the file (" + ec.message() + ")" : "the file is too large for a scene (" + std::to_string(size) + " bytes)");
    game_log::Error(game_log::Untrusted(error, scene_detail::kMaxErrorBytes));
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    error = label + ": cannot read the file";
    game_log::Error(game_log::Untrusted(error, scene_detail::kMaxErrorBytes));
    return nullptr;
  }
  return ParseText(text.str(), std::move(label), error);
}

std::shared_ptr<SceneDocument> SceneDocument::ParseText(std::string_view text, std::string fileLabel, std::string& error) {
  const std::string label = fileLabel;  // fileLabel moves into the document below
  auto fail = [&](std::string what) -> std::shared_ptr<SceneDocument> {
    error = label + ": " + what;
    game_log::Error(game_log::Untrusted(error, scene_detail::kMaxErrorBytes));
    return nullptr;
  };
  json root;
  try {
    // The callback serves only as a depth guard: it returns true to keep each value and throws to
    // stop the parser at once.
    root = json::parse(text.begin(), text.end(), [](int depth, json::parse_event_t, json&) {
      if (depth > scene_detail::kMaxDepth) throw scene_detail::TooDeep();
      return true;
    });
  } catch (const scene_detail::TooDeep&) {
    return fail("not a scene file: nested deeper than " + std::to_string(scene_detail::kMaxDepth) + " levels");
  } catch (const json::exception& e) {
    return fail(std::string("not valid JSON (") + e.what() + ")");
  }
  if (!root.is_object()) return fail(std::string("expected a JSON object with \"objects\", got ") + root.type_name());

  std::shared_ptr<SceneDocument> doc(new SceneDocument());
  doc->tree_ = std::make_unique<ObjectTree>();
  doc->fileLabel_ = std::move(fileLabel);
  // The default name is the file name without its extension, 'data/scenes/Menu.json' giving
  // 'Menu'; a "name" key replaces it.
  doc->sceneName_ = std::filesystem::path(doc->fileLabel_).stem().string();
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (it.key() == "name") {
      if (!it->is_string()) return fail("\"name\" must be a text, got " + it->dump());
      doc->sceneName_ = it->get<std::string>();
    } else if (it.key() == "objects") {
      if (!it->is_array()) return fail("\"objects\" must be an array, got " + it->dump());
      doc->tree_->roots.resize(it->size());
      for (size_t i = 0; i < it->size(); ++i)
        if (!scene_detail::ParseObject((*it)[i], doc->fileLabel_, "", i, doc->tree_->roots[i], error)) {
          // ParseObject's messages already start with the file label, which fail would add a
          // second time.
          game_log::Error(game_log::Untrusted(error, scene_detail::kMaxErrorBytes));
          return nullptr;
        }
    } else {
      return fail("unknown top-level key '" + it.key() + "' (a scene has \"name\" and \"objects\")");
    }
  }
  // Both keys are optional: without "objects" the document has no roots and builds an empty scene.
  return doc;
}

// Leaves the document unchanged, so it can be built again; the bookkeeping lives in a SceneBuild
// made for this call.
bool SceneDocument::Build(World& world, std::string& error) const {
  scene_detail::SceneBuild build(world, fileLabel_);
  if (!build.Run(tree_->roots, error)) {
    game_log::Error(game_log::Untrusted(error, scene_detail::kMaxErrorBytes));
    return false;
  }
  return true;
}

}  // namespace engine
