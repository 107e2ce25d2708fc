#pragma once
// Callbacks that end with their owner. Subscribing returns a Subscription; when the owner (the
// object that keeps the handle) goes, the callback is not called again, with no token of its
// own to keep and check.
//
//   class Report {
//     engine::Subscription loaded_ = world.scenes().sceneLoaded.Subscribe([this](const Scene&) {
//     ... });
//   };
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// The subscriber's end: move-only; ends the subscription when destroyed or reset. The
/// publisher may be gone first (the handle then does nothing).
class Subscription {
 public:
  Subscription() = default;
  /// A handle for `alive`, which the publisher keeps and reads: true until the handle goes.
  explicit Subscription(const std::shared_ptr<bool>& alive) : alive_(alive) {}
  ~Subscription() { Reset(); }
  Subscription(Subscription&& other) noexcept : alive_(std::move(other.alive_)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      alive_ = std::move(other.alive_);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  /// Ends it now; safe inside the callback itself and during the publisher's walk.
  void Reset() {
    if (const std::shared_ptr<bool> alive = alive_.lock()) *alive = false;
    alive_.reset();
  }
  [[nodiscard]] bool active() const {
    const std::shared_ptr<bool> alive = alive_.lock();
    return alive && *alive;
  }

  /// For a callback handed to something with no list to leave (a delayed call): `f` wrapped
  /// so that it runs only while this handle lives. Every callback guarded by one handle ends
  /// with it.
  template <class F>
  [[nodiscard]] auto Guard(F f) {
    std::shared_ptr<bool> alive = alive_.lock();
    if (!alive || !*alive) {
      alive = std::make_shared<bool>(true);
      *this = Subscription(alive);
    }
    return [alive, f = std::move(f)](auto&&... args) mutable {
      if (*alive) f(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::weak_ptr<bool> alive_;
};

/// A list of callbacks, each kept while its Subscription lives. Main thread.
template <class... Args>
class Signal {
 public:
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// Calls `callback` at every walk until the returned handle goes. One subscribed during a
  /// walk is called in that walk too, after the others.
  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> callback) {
    if (walking_ == 0) Compact();
    auto entry = std::make_shared<Entry>();
    entry->callback = std::move(callback);
    Subscription handle(entry->alive);
    entries_.push_back(std::move(entry));
    return handle;
  }

  /// Calls `call(callback)` for each live subscriber, in the order they subscribed. A
  /// subscription ended during the walk (by its own callback or another) is not called after.
  template <class Call>
  void ForEach(Call&& call) {
    ++walking_;
    struct Done {
      Signal* signal;
      ~Done() {
        if (--signal->walking_ == 0) signal->Compact();
      }
    } done{this};
    for (size_t i = 0; i < entries_.size(); ++i) {
      const std::shared_ptr<Entry> entry = entries_[i];  // the list may grow under the call
      if (*entry->alive && entry->callback) call(entry->callback);
    }
  }
  void Emit(Args... args) {
    ForEach([&](const std::function<void(Args...)>& callback) { callback(args...); });
  }
  /// Drops every subscriber (their handles then do nothing). Not during a walk.
  void Clear() { entries_.clear(); }
  /// Live subscribers.
  [[nodiscard]] size_t size() const {
    size_t n = 0;
    for (const auto& entry : entries_) n += *entry->alive ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::function<void(Args...)> callback;
  };
  void Compact() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !*e->alive; });
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  int walking_ = 0;
};

}  // namespace engine
