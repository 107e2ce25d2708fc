#pragma once
// The decoration scene "BraidDecoration": the girl with her finished braids gets a hair colour
// and a braid colour from a spray bottle, then hair pins that can be moved about or dropped on a
// delete zone. The colours go into the game state and the pins object travels on into the
// dress-up scene.
#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/instance_slot.h"
#include "platform/engine/particle_system.h"
#include "play/hint_hand.h"

namespace braid {

class BraidDecoration final : public engine::Behaviour, public play::HintSource {
  GAME_COMPONENT(BraidDecoration)
 public:
  ~BraidDecoration() override;

  /// The decoration that is running; the spray relay reaches it here.
  static inline engine::InstanceSlot<BraidDecoration> instance;

  /// Colours of the two palettes (numbered from 1); 8 is the colour every play starts with.
  static constexpr int kColours = 8;
  static constexpr int kDefaultColour = 8;

  std::vector<engine::ObjectRef> Characters;
  /// One per design number; child 0 carries the braid picture (design 8: child 0 the bun,
  /// child 1 the braid).
  std::vector<engine::ObjectRef> Designs;
  engine::ObjectRef DefaultHaiir, StraightHair;
  engine::ObjectRef HairScroller, BraidScroller, PinsScroller;
  engine::ObjectRef Hairbtn, Braidsbtn;
  std::vector<engine::Ref<engine::Button>> HairsColorbtns, BraidsColorbtns;
  engine::ObjectRef NextbtnForHairsColor, NextBtn;
  /// The spray bottle: an animation; child 0 the colour label, whose child 1 is the mist.
  engine::ObjectRef SprayColorBottle;
  /// The template every pin is copied from (tagged "Stickers").
  engine::ObjectRef Sticker;
  /// Parent of the placed pins, a root named "HairPins" that is kept into the dress-up scene.
  engine::ObjectRef HairPins;
  std::vector<engine::Ref<engine::AudioSource>> SoundsArray, TaskMagical, AppreciationSound;
  std::vector<engine::Ref<engine::ParticleSystem>> TaskPArticles;

  /// Pins made in this visit; the n-th is named "Sticker" followed by n.
  int Counter = 0;
  /// The pin made last.
  engine::ObjectRef Temp2;
  /// Presses of Next so far.
  int nxtcount = 0;

  /// Tab buttons: 1 the hair colours, 2 the braid colours.
  void SelectOnColor(int num);
  /// Sprays hair colour i; the hair changes when the spray animation calls AfterSprayHairs.
  void SelectColorForHairs(int i);
  void AfterSprayHairs();
  /// From the hair colours on to the braid colours.
  void CallForHairColors();
  void SelectColorForBraids(int i);
  void AfterSprayBraid();
  /// Drops pin picture i near the head; it can be dragged once it has landed. The first lands
  /// at a random place on her hair, each further one a little apart from the pins there.
  void StickersPlace(int i);
  /// A drag from the tray: pin picture i at `worldPoint` under the finger (nullptr: none made).
  engine::GameObject* PickPinFromTray(int i, engine::Vec2 worldPoint);
  /// The tray's pin let go: it stays where it is, kept on her hair, and can then be dragged.
  void LetPinGo(engine::GameObject& pin);
  /// Where pins land, in the pins' parent's units: on her hair around the braids.
  static constexpr engine::Vec2 kLandingMin{-1.02f, 1.41f};
  static constexpr engine::Vec2 kLandingMax{0.9f, 2.9f};
  /// How far apart two tapped pins land at least (a pin is about 0.96 across: a quarter of it
  /// may lie under its neighbour, never more).
  static constexpr float kPinsApart = 0.72f;
  /// First press: on to the pins. Second: the pins are fixed and the dress-up scene opens.
  void NextCLicked();
  void NextBtnTrue();
  void NextMove();

  void SoundsPlay();
  void TaskPlay();
  void ParticlesPlay();
  void AppreciationPlay();

  /// A colour of the strip that shows, Next once its spray is done, a pin, then Next.
  [[nodiscard]] std::optional<play::HintGesture> CurrentHint() const override;

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  void SuccessFeedback();
  void SetPanelDimmed(const std::vector<engine::Ref<engine::Button>>& panel, bool dimmed);
  void SendBottle(int colour, const char* clip,
                  const std::vector<engine::Ref<engine::Button>>& panel);
  void BottleAway(bool braidPanel);
  void ShowHairColour();
  void ShowBraidColour();
  /// Puts the picture at `path` on `object`; a missing picture keeps the old one (logged).
  void ApplyPicture(engine::GameObject* object, const std::string& path);
  [[nodiscard]] engine::GameObject* DesignObject() const;
  [[nodiscard]] engine::GameObject* BraidPicture() const;
  engine::Task MakePinDraggable(int n);
  engine::GameObject* NewPin(int i);
  engine::Vec2 LandingPlace(const engine::GameObject& pin);
  [[nodiscard]] static engine::Vec2 ClampToHair(engine::Vec2 at);
};

}  // namespace braid
