#pragma once
// The field visitor: each component declares its editor-set fields once,
//
//   void VisitFields(engine::FieldVisitor& v) override {
//     GAME_FIELD(v, Speed);          // float, int, bool, std::string, Vec2, Vec3, Color, named enums
//     GAME_FIELD(v, Shampoo);        // engine::ObjectRef, engine::Ref<T>, SpriteRef, AudioClipRef
//     GAME_FIELD(v, Layers);         // std::vector of any of these
//     GAME_FIELD(v, clips);          // a struct with its own `void VisitFields(FieldVisitor&)`
//   }
//
// An enum field needs the names of its values, declared once next to the enum; scene files
// write the name ("fillMethod": "Horizontal"), never the number:
//
//   enum class SceneUnlocking { FromSceneString = 0, FromSceneIndex = 1 };
//   GAME_ENUM_NAMES(SceneUnlocking, FromSceneString, FromSceneIndex)
//
//   class Image ... { enum class FillMethod { None, Horizontal };
//                     GAME_NESTED_ENUM_NAMES(FillMethod, None, Horizontal) ... };
//
// A plain struct (a button's call, an animation clip) becomes a field by giving it a member
// `void VisitFields(engine::FieldVisitor& v)` that visits its members; scene files write it as
// a JSON object ({"target": "Canvas/Panel", "method": "Next", "arg": ""}).
//
// and the scene loader, the copy operation and the inspector walk them. Methods that buttons,
// animation events and message delivery call by name are declared the same way:
//
//   void VisitMethods(engine::MethodVisitor& m) override { GAME_METHOD(m, NextMove); }
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/handles.h"
#include "platform/engine/math.h"
#include "platform/engine/resources.h"

namespace engine {

class FieldVisitor;

/// A list field seen through the visitor without knowing its element type.
class ListField {
 public:
  virtual ~ListField() = default;
  [[nodiscard]] virtual size_t size() const = 0;
  virtual void resize(size_t n) = 0;
  /// Visits element `i` under the name `name` (the loader passes "Field[3]").
  virtual void VisitElement(FieldVisitor& v, size_t i, std::string_view name) = 0;
};

/// A struct field (members visited by name) seen through the visitor.
class StructField {
 public:
  virtual ~StructField() = default;
  virtual void VisitMembers(FieldVisitor& v) = 0;
};

/// One value of an enum and the name scene files give it.
struct EnumName {
  int value;
  std::string_view name;
};

/// An enum field seen through the visitor: its value as a number and the names of the values.
class EnumField {
 public:
  EnumField(int& value, std::span<const EnumName> names) : value_(value), names_(names) {}
  [[nodiscard]] int& value() { return value_; }
  [[nodiscard]] std::span<const EnumName> names() const { return names_; }
  /// The value called `name` (exactly as declared), or none.
  [[nodiscard]] std::optional<int> ValueOf(std::string_view name) const;
  /// The name of `value`; empty when no declared value has that number (a cast gone wrong).
  [[nodiscard]] std::string_view NameOf(int value) const;
  /// "None, Horizontal, Vertical", for messages that list what a file may write.
  [[nodiscard]] std::string KnownNames() const;

 private:
  int& value_;
  std::span<const EnumName> names_;
};

/// How JSON holds enum fields: by name in scene files, by number in an in-memory copy (which
/// must carry even a value that has no name).
enum class EnumForm { Names, Numbers };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Visit(std::string_view name, bool& value) = 0;
  virtual void Visit(std::string_view name, int& value) = 0;
  virtual void Visit(std::string_view name, float& value) = 0;
  virtual void Visit(std::string_view name, double& value) = 0;
  virtual void Visit(std::string_view name, std::string& value) = 0;
  virtual void Visit(std::string_view name, Vec2& value) = 0;
  virtual void Visit(std::string_view name, Vec3& value) = 0;
  virtual void Visit(std::string_view name, Color& value) = 0;
  virtual void Visit(std::string_view name, ObjectRef& value) = 0;
  virtual void Visit(std::string_view name, AnyRef& value) = 0;
  virtual void Visit(std::string_view name, SpriteRef& value) = 0;
  virtual void Visit(std::string_view name, AudioClipRef& value) = 0;
  virtual void Visit(std::string_view name, ListField& value) = 0;
  /// Enum fields; a visitor that does not care about names sees the number. (Named apart from
  /// Visit so that visitors written before enums had names still override every Visit.)
  virtual void VisitEnum(std::string_view name, EnumField& value) { Visit(name, value.value()); }
  /// Struct members; a visitor that does not care about nesting sees them as plain fields.
  virtual void Visit(std::string_view name, StructField& value) {
    (void)name;
    value.VisitMembers(*this);
  }
};

/// Adapts a struct with a `VisitFields(FieldVisitor&)` member to StructField.
template <class T>
class MemberStructField final : public StructField {
 public:
  explicit MemberStructField(T& value) : value_(value) {}
  void VisitMembers(FieldVisitor& v) override { value_.VisitFields(v); }

 private:
  T& value_;
};

class Component;

template <class T>
void VisitField(FieldVisitor& v, std::string_view name, T& value);

template <class T>
class VectorField final : public ListField {
 public:
  explicit VectorField(std::vector<T>& items) : items_(items) {}
  size_t size() const override { return items_.size(); }
  void resize(size_t n) override { items_.resize(n); }
  void VisitElement(FieldVisitor& v, size_t i, std::string_view name) override { VisitField(v, name, items_[i]); }

 private:
  std::vector<T>& items_;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { GameEnumNames(e); };

namespace detail {
// Splits the spelled-out enumerators of GAME_ENUM_NAMES ("None, Horizontal") beside their values.
template <class E, size_t N>
constexpr std::array<EnumName, N> MakeEnumNames(std::string_view spelled, const E (&values)[N]) {
  std::array<EnumName, N> out{};
  for (size_t i = 0; i < N; ++i) {
    while (!spelled.empty() && (spelled.front() == ',' || spelled.front() == ' ')) spelled.remove_prefix(1);
    size_t end = 0;
    while (end < spelled.size() && spelled[end] != ',' && spelled[end] != ' ') ++end;
    out[i] = {static_cast<int>(values[i]), spelled.substr(0, end)};
    spelled.remove_prefix(end);
  }
  return out;
}
}  // namespace detail

/// The names of an enum's values, found by argument-dependent lookup next to the enum.
#define GAME_ENUM_NAMES(Enum, ...)                                                \
  constexpr auto GameEnumNames(Enum) {                                            \
    using enum Enum;                                                              \
    return ::engine::detail::MakeEnumNames<Enum>(#__VA_ARGS__, {__VA_ARGS__});    \
  }
/// The same for an enum declared inside a class (the names function is its friend).
#define GAME_NESTED_ENUM_NAMES(Enum, ...) friend GAME_ENUM_NAMES(Enum, __VA_ARGS__)

template <class>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
void VisitField(FieldVisitor& v, std::string_view name, T& value) {
  if constexpr (kIsVector<T>) {
    VectorField<typename T::value_type> list(value);
    v.Visit(name, static_cast<ListField&>(list));
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      static constexpr auto kNames = GameEnumNames(T{});
      int raw = static_cast<int>(value);
      EnumField field(raw, kNames);
      v.VisitEnum(name, field);
      value = static_cast<T>(raw);
    } else {
      static_assert(NamedEnum<T>, "scene files name the values of an enum field: declare "
                                  "GAME_ENUM_NAMES(Enum, Value, ...) next to the enum "
                                  "(GAME_NESTED_ENUM_NAMES inside the class that declares it)");
    }
  } else if constexpr (std::is_base_of_v<AnyRef, T>) {
    v.Visit(name, static_cast<AnyRef&>(value));
  } else if constexpr (std::is_base_of_v<StructField, T> || std::is_base_of_v<ListField, T>) {
    v.Visit(name, value);
  } else if constexpr (!std::is_base_of_v<Component, T> && requires(T& t, FieldVisitor& fv) { t.VisitFields(fv); }) {
    MemberStructField<T> members(value);
    v.Visit(name, static_cast<StructField&>(members));
  } else {
    v.Visit(name, value);
  }
}

#define GAME_FIELD(visitor, field) ::engine::VisitField(visitor, #field, field)
#define GAME_FIELD_NAMED(visitor, name, field) ::engine::VisitField(visitor, name, field)

/// Declared methods: callable by name with an optional text argument (numbers are parsed).
class MethodVisitor {
 public:
  virtual ~MethodVisitor() = default;
  virtual void Method(std::string_view name, const std::function<void(std::string_view arg)>& call) = 0;
};

namespace detail {
bool ParseIntArg(std::string_view text, int& out);
bool ParseFloatArg(std::string_view text, float& out);
}  // namespace detail

/// Wraps a member function of no argument or of one int, float, bool or text argument. A text
/// that is not a number reaches an int or float method as 0.
template <class C, class R>
void DeclareMethod(MethodVisitor& m, std::string_view name, C* self, R (C::*fn)()) {
  m.Method(name, [self, fn](std::string_view) { (self->*fn)(); });
}

template <class C, class R, class A>
void DeclareMethod(MethodVisitor& m, std::string_view name, C* self, R (C::*fn)(A)) {
  using Arg = std::remove_cvref_t<A>;
  m.Method(name, [self, fn](std::string_view arg) {
    if constexpr (std::is_same_v<Arg, int>) {
      int x = 0;
      detail::ParseIntArg(arg, x);
      (self->*fn)(x);
    } else if constexpr (std::is_same_v<Arg, float>) {
      float x = 0;
      detail::ParseFloatArg(arg, x);
      (self->*fn)(x);
    } else if constexpr (std::is_same_v<Arg, bool>) {
      (self->*fn)(arg == "true" || arg == "1");
    } else {
      static_assert(std::is_constructible_v<Arg, std::string_view>,
                    "methods called by name take no argument or one int, float, bool or text");
      (self->*fn)(Arg(arg));
    }
  });
}

#define GAME_METHOD(visitor, method) \
  ::engine::DeclareMethod(visitor, #method, this, &std::remove_pointer_t<decltype(this)>::method)

}  // namespace engine
