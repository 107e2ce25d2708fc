#pragma once
// The grown-up's gate in front of every way out of the game (links, store pages, sharing, the
// system permission) in families mode. A full-screen overlay built over the current scene: it
// asks for four of nine number keys in an order written as words ("seven, two, nine, four"),
// which a child who cannot read passes by chance about once in three thousand tries. Three
// wrong answers in a row make it rest for a while: its keys give way to a sand-timer whose
// sand runs out as the rest does (a gate asked for during a rest shows the same timer), and
// then a new challenge comes. The close button and the back key close it. What it guards opens
// only once it is passed.
//
// Its objects are the challenge a grown-up (and the bot) reads: "ParentalGate/Panel/Prompt"
// holds the words ("seven, two, nine, four"), "ParentalGate/Panel/Keys/KeyN" is the key whose
// label reads N, "ParentalGate/Panel/Close" the close button, "ParentalGate/Panel/Rest" the
// sand-timer of a rest (its "SandTop" and "SandBottom" filled by the time left and gone).
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace gate {

class ParentalGate final : public engine::Behaviour {
  GAME_COMPONENT(ParentalGate)
 public:
  static constexpr const char* kObjectName = "ParentalGate";
  static constexpr int kDigits = 4;
  static constexpr int kWrongAnswersToClose = 3;
  /// After three wrong answers in a row (closing and opening the gate again does not start
  /// the count afresh; only a pass does) the gate takes no answers for this long, in real
  /// seconds, and shows its sand-timer; doubled at each rest up to kMaxRestSeconds: a child
  /// pressing on gets few new chances to be lucky.
  static constexpr double kRestSeconds = 30.0;
  static constexpr double kMaxRestSeconds = 900.0;

  /// Opens the way out `what` with `open`: at once in the default mode; in families mode only
  /// once a grown-up has passed the gate, which shows now over the current scene. True when
  /// `open` ran now. A gate already open keeps its own link: the new one is refused (logged).
  static bool Guard(std::string_view what, std::function<void()> open);
  /// The open gate of the current world, or nullptr.
  [[nodiscard]] static ParentalGate* Showing();
  /// The number words of the challenge, 1-9 ("one" ... "nine").
  [[nodiscard]] static std::string_view Word(int digit);
  /// The digit a number word stands for, or 0.
  [[nodiscard]] static int DigitOf(std::string_view word);

  /// A key was pressed (its button's listener).
  void PressKey(int digit);
  /// Closes the gate; what it guards stays shut.
  void Close();
  void Update() override;

  /// Wrong answers in a row in this world, since the last pass or rest.
  [[nodiscard]] static int wrongAnswersInRow();
  /// Real seconds until the gate takes answers again (0: it does now).
  [[nodiscard]] static double restingSeconds();

 private:
  static ParentalGate& Build(engine::World& world);
  void NewChallenge();
  void ShowEntry();
  /// Switches between the keys and the sand-timer of a rest.
  void ShowRest(bool resting);
  /// The timer's sand: the share of the rest still to come in the top bulb, the rest below.
  void PourSand(double left, double length);
  void Finish(bool passed, const char* why);

  std::string what_;
  std::function<void()> open_;
  std::array<int, kDigits> challenge_{};
  std::array<int, kDigits> entered_{};
  int count_ = 0;
  bool finished_ = false;
  bool resting_ = false;
};

}  // namespace gate
