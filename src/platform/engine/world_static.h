#pragma once
// A static of the game's code whose value lives in the world, not in the process: every world
// starts from the launch value, so a second game made in the same process (a restart, the next
// test) never sees what the run before it left behind, and nothing needs a reset list.
//
//   class HairSpa : public engine::Behaviour {
//    public:
//     static inline engine::WorldStatic<int> RandomScene{1};
//   };
//   HairSpa::RandomScene = 2;                  // writes the current world's value
//   if (HairSpa::RandomScene == 2) { ... }     // reads it
//   HairSpa::RandomScene.Get().someMember;     // members through Get() or ->
#include <atomic>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/per_world.h"
#include "platform/engine/world.h"

namespace engine {

/// The values of every WorldStatic in one world, made from the launch value on first use.
class WorldStatics final : public WorldExtension {
 public:
  explicit WorldStatics(World& /*world*/) {}

  /// The value of the static at `key`, which drew `number` (see WorldStatic).
  template <class T>
  T& Slot(const void* key, size_t number, const T& launch) {
    if (number < byNumber_.size() && byNumber_[number] != nullptr)
      return static_cast<Holder<T>&>(*byNumber_[number]).value;
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(key, std::make_unique<Holder<T>>(launch)).first;
    if (number >= byNumber_.size()) byNumber_.resize(number + 1, nullptr);
    byNumber_[number] = it->second.get();
    return static_cast<Holder<T>&>(*it->second).value;
  }

  /// A number for each WorldStatic, drawn as it is made (0, 1, 2, ...). Kept in the header:
  /// statics are made where the headers are included, in programs that link no engine.
  static size_t DrawNumber() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
  }

 private:
  struct Base {
    virtual ~Base() = default;
  };
  template <class T>
  struct Holder final : Base {
    explicit Holder(const T& v) : value(v) {}
    T value;
  };
  std::unordered_map<const void*, std::unique_ptr<Base>> values_;
  // The same values by the statics' numbers: some are read every frame, and a hash of the
  // address is a walk through cold memory.
  std::vector<Base*> byNumber_;
};

template <class T>
class WorldStatic {
 public:
  template <class... A>
  explicit WorldStatic(A&&... launch)
      : launch_(std::forward<A>(launch)...), number_(WorldStatics::DrawNumber()) {}
  WorldStatic(const WorldStatic&) = delete;
  WorldStatic& operator=(const WorldStatic&) = delete;

  /// The value in the current world. With no world running (a programmer's error: game code
  /// runs inside a world) it logs and hands out a copy of the launch value.
  [[nodiscard]] T& Get() const {
    if (World* world = World::CurrentOrNull()) return In(*world);
    NoWorld::Report("WorldStatic");
    return NoWorld::Fresh<T>(launch_);
  }
  /// The value in `world` (for code that knows its world, such as a component's destructor).
  [[nodiscard]] T& In(World& world) const {
    return world.Extension<WorldStatics>().Slot(this, number_, launch_);
  }
  [[nodiscard]] const T& launchValue() const { return launch_; }

  operator T&() const { return Get(); }  // NOLINT: reads like the plain static it replaces
  T* operator->() const { return &Get(); }
  template <class U>
  WorldStatic& operator=(U&& value) {
    Get() = std::forward<U>(value);
    return *this;
  }

 private:
  T launch_;
  size_t number_;
};

}  // namespace engine
