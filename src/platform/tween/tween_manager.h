#pragma once
// Every running tween of one world, as plain records in one array, advanced in a single loop at
// the tween stage of each frame (after update and timed tasks, before late update).
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/world.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace tween {

class TweenManager final : public engine::WorldExtension {
 public:
  /// What a tween writes to.
  enum class Target : uint8_t {
    Value,        // nothing: the update callback gets the value
    Position,     // world position
    LocalPosition,
    Rotation,     // world rotation about z, the short way round
    LocalRotation,
    LocalScale,
    ImageColor, SpriteColor, TextColor,
    ImageAlpha, SpriteAlpha, TextAlpha,
    ImageFill,
  };

  /// Made by world.Extension<TweenManager>(); hooks itself into the world's tween stage.
  explicit TweenManager(engine::World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The manager of the world `object` lives in.
  [[nodiscard]] static TweenManager& Of(const engine::GameObject& object);

  /// Starts a tween of `target` on `object` towards `to` (as many components as the target
  /// has). The start value is read when it starts running; it first advances at the next tween
  /// stage (the frame after, when started from a tween callback).
  TweenHandle Start(Target target, engine::GameObject& object, std::array<float, 4> to,
                    float seconds);
  /// A tween of a plain number from `from` to `to`; `onUpdate` gets the value every frame. It
  /// belongs to `owner` (pausing, killing, and stopping with it).
  TweenHandle StartValue(engine::GameObject& owner, float from, float to, float seconds,
                         std::function<void(float)> onUpdate);

  void PauseAll(const engine::GameObject& object);
  void ResumeAll(const engine::GameObject& object);
  /// Stops every tween of the object; with `complete` each jumps to its end and runs its
  /// completion callback (tweens started by those callbacks are left running).
  void KillAll(const engine::GameObject& object, bool complete = false);
  [[nodiscard]] bool IsTweening(const engine::GameObject& object) const;
  /// Stops every tween of the world, without callbacks.
  void KillEverything();
  /// Tweens waiting or running (paused included).
  [[nodiscard]] size_t ActiveCount() const;

  /// Advances every tween by one frame; the world calls it at the tween stage.
  void Update();

 private:
  friend class TweenHandle;

  enum Flag : uint8_t {
    kDead = 1 << 0,
    kPaused = 1 << 1,
    kStarted = 1 << 2,
    kRealTime = 1 << 3,
    kYoyo = 1 << 4,
    kBackward = 1 << 5,  // the current play runs from `to` back to `from`
    kSpeedBased = 1 << 6,
  };
  // The flags that decide the frame loop's common case: of these, only kStarted is set (started,
  // neither dead nor paused, running forwards on game time).
  static constexpr uint8_t kCommonMask = kDead | kPaused | kStarted | kRealTime | kBackward;

  // One tween is split by how often its parts are touched, each part in its own array, index
  // for index. The frame loop streams through `Record` and, for a tween of a plain number, its
  // update callback; nothing else of a running tween is read until a play ends.
  //
  // What every frame reads. Channel 0 lives here, so a tween of one number needs nothing more.
  struct Record {
    uint32_t owner = 0;  // the world slot of the object it belongs to; see Owner
    float elapsed = 0;
    float duration = 0;
    float from = 0;
    float to = 0;
    // These three are tested together in one load (see StateOf), hence the spare byte.
    Target target = Target::Value;
    Ease ease = kDefaultEase;
    uint8_t flags = 0;
    uint8_t spare = 0;
  };
  static_assert(sizeof(Record) == 24, "the frame loop streams these: keep them small");

  // Channels 1 to 3 of a position, scale or colour. A rotation keeps the angle it was asked for
  // in to[0], as its channel 0 holds the unwrapped end of the short way round.
  struct ExtraChannels {
    std::array<float, 3> from{};
    std::array<float, 3> to{};
  };

  // Read before the start, when a play ends and when the store is compacted.
  struct Bookkeeping {
    uint32_t id = 0;        // index into ids_, so compaction can tell the handle where it went
    int32_t playsLeft = 1;  // including the current play; -1 forever
    float delay = 0;        // only read before the tween has started
  };

  // The owner of the tweens that name a world slot, in owners_[slot]: records carry only the
  // slot, four bytes instead of eight. A slot is given to a new object only after its old one
  // has been freed, and the old one's tweens are stopped then (see AddOwnerTween), so every
  // live record of a slot belongs to the object of this generation.
  struct Owner {
    uint32_t generation = 0;  // no object has generation 0
    uint32_t tweens = 0;      // records naming the slot, dead ones included until swept out
  };
  static constexpr uint32_t kNoOwner = UINT32_MAX;

  // One side of the store: every part of every tween, index for index.
  struct Store {
    std::vector<Record> records;
    std::vector<ExtraChannels> extras;
    std::vector<Bookkeeping> books;
    std::vector<std::function<void(float)>> updates;
    std::vector<std::function<void()>> completes;
    [[nodiscard]] size_t Size() const { return records.size(); }
    void Push(const Record& record, const ExtraChannels& extra, const Bookkeeping& book,
              std::function<void(float)> onUpdate);
    /// Moves tween `from` of `source` to the end of this store.
    void TakeFrom(Store& source, size_t from);
    /// Moves tween `from` over tween `to` (to < from) while compacting.
    void MoveWithin(size_t from, size_t to);
    void Truncate(size_t count);
  };

  // The arrays of live_ as the frame loop reads them: they do not move while it runs, so their
  // addresses are taken once instead of after every callback.
  struct Walk {
    Record* records;
    const ExtraChannels* extras;
    const std::function<void(float)>* updates;
  };

  // Where a handle's tween is now: live records move when the dead are swept out, and tweens
  // started during the frame loop wait in a side array until it ends.
  struct IdSlot {
    uint32_t index = 0;
    uint32_t generation = 1;
    bool pending = false;
    bool inUse = false;
  };

  engine::World& world_;
  engine::Subscription step_;
  Store live_;
  Store pending_;  // started while the frame loop walks live_
  std::vector<IdSlot> ids_;
  std::vector<uint32_t> freeIds_;
  std::vector<Owner> owners_;  // by world slot
  size_t deadCount_ = 0;
  bool walking_ = false;

  TweenHandle Append(engine::GameObject& object, Record record, const ExtraChannels& extra,
                     std::function<void(float)> onUpdate);
  /// Counts one more tween for `object`; the owner its records name.
  uint32_t AddOwnerTween(const engine::GameObject& object);
  /// Counts one tween less for `owner` (a record of it was swept out).
  void DropOwnerTween(uint32_t owner) { --owners_[owner].tweens; }
  /// The owner `object`'s records name, kNoOwner when it has no tweens.
  [[nodiscard]] uint32_t FindOwner(const engine::GameObject& object) const;
  /// The object of `owner`, null when it has been freed.
  [[nodiscard]] engine::GameObject* ResolveOwner(uint32_t owner) const {
    return world_.Resolve(owner, owners_[owner].generation);
  }
  [[nodiscard]] Record* Find(uint32_t id, uint32_t generation);
  [[nodiscard]] const Record* Find(uint32_t id, uint32_t generation) const;
  /// The store of a live id (its index there is ids_[id].index).
  [[nodiscard]] Store& StoreOf(uint32_t id) { return ids_[id].pending ? pending_ : live_; }
  void MarkDead(Record& record);
  /// Jumps to the end value and runs the completion callback (re-entrant: may start or kill).
  void CompleteNow(uint32_t id, uint32_t generation);
  /// Reads the start value (and a speed-based duration); false when the component is gone.
  static bool ReadStart(Record& r, ExtraChannels& extra, engine::GameObject& object);
  /// Counts down the delay of live tween `i` and then starts it; false while it still waits or
  /// when it cannot start (then it is dead). `dt` becomes the part of the frame after the wait.
  bool Begin(size_t i, engine::GameObject& object, float& dt);
  [[nodiscard]] Walk LiveWalk() {
    return {live_.records.data(), live_.extras.data(), live_.updates.data()};
  }
  /// Advances live tween `i` on `object` by `dt`, given what is known of its flags.
  void Advance(const Walk& walk, size_t i, engine::GameObject& object, float dt, uint8_t flags);
  /// Steps live tweens from `i` on, up to `count`, while they are plain numbers in the frame
  /// loop's common case, those on curve `E` fastest; returns where it stopped. Tween `i` must
  /// be a plain number on curve `E` in the common case.
  template <Ease E>
  size_t StepValues(size_t i, size_t count, float dt);
  /// The same for a run of moves (world or local position) on one curve, from live tween `i`:
  /// the write is chosen once for the run; returns where the run ends.
  template <Ease E, Target T>
  size_t StepMoves(size_t i, size_t count, float dt);
  /// Advances live tween `i` when its flags leave the frame loop's common case.
  void AdvanceUncommon(size_t i, float gameDelta, float realDelta);
  /// Shows progress `eased` of tween `i` of live_ on its target (update callback or write);
  /// false when the tween stopped on the way.
  bool Show(const Walk& walk, size_t i, engine::GameObject& object, float eased);
  /// Finishes the frame of live tween `i` whose play ended: the next play, or the landing on
  /// its end and the completion callback.
  void EndPlay(size_t i, engine::GameObject& object);
  void Sweep();

  void SetEase(uint32_t id, uint32_t generation, Ease ease);
  void SetDelay(uint32_t id, uint32_t generation, float seconds);
  void SetLoops(uint32_t id, uint32_t generation, int count, bool yoyo);
  void SetOnComplete(uint32_t id, uint32_t generation, std::function<void()> fn);
  void SetFlag(uint32_t id, uint32_t generation, uint8_t flag, bool on);
  void Kill(uint32_t id, uint32_t generation, bool complete);
  [[nodiscard]] bool IsActive(uint32_t id, uint32_t generation) const;
  [[nodiscard]] bool IsPaused(uint32_t id, uint32_t generation) const;
};

}  // namespace tween
