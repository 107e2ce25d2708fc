#pragma once
// The scene "HairSpa": the first play scene after the design menu. It picks the spa variant
// from the chosen design, shows the chosen girl, owns what every variant shares (the progress
// bar, praise voices, jingles, particles, the Next and Home buttons, the ad and event calls)
// and runs variant 1 itself: unclip the hair, then shampoo, shower, dryer and comb.
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/instance_slot.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/world_static.h"
#include "spa/spa_variant.h"

namespace spa {

class HairSpa final : public SpaVariant, public play::HintSource {
  GAME_COMPONENT(HairSpa)
 public:
  ~HairSpa() override;

  /// The controller of the loaded spa scene; set when it starts.
  static inline engine::InstanceSlot<HairSpa> instance;
  /// The running variant, 1 to 3; set when the controller starts.
  static inline engine::WorldStatic<int> RandomScene{1};

  /// Roots of the three variants; the chosen one is made active at start.
  engine::ObjectRef SpaScene1, SpaScene2, SpaScene3;
  /// Variant 1's hair clip button (it pulses) and the arrow pointing at it.
  engine::ObjectRef clip, Arrow;
  /// Variant 1's clipped hair (shown first); `OpenHair` replaces it when the clip comes off.
  engine::ObjectRef DefaultHair;
  /// Shown when the last step of any variant ends.
  engine::ObjectRef NextBtn, AdsCallermy;
  /// Click sounds (4), praise voices (7), task jingles (5) and task particles (4).
  std::vector<engine::Ref<engine::AudioSource>> SoundsArray, AppreciationSound, TaskMagical;
  std::vector<engine::Ref<engine::ParticleSystem>> TaskPArticles;

  /// The variant a design plays: 3 for 12, 13, 14; 2 for 1, 4, 7; 1 for any other number.
  [[nodiscard]] static int VariantForDesign(int designNo);

  /// The clip button: variant 1 starts.
  void ClipClicked();
  /// The Next button: on to the braid scene.
  void NextMove();
  /// The home button: back to the design menu.
  void Home();
  /// One of the click sounds, praise voices, jingles or particle effects, picked at random.
  void SoundsPlay();
  void AppreciationPlay();
  void TaskPlay();
  void ParticlesPlay();
  /// The end of the running variant: Next appears, with the scene's ad caller.
  void LevelComplete();

  [[nodiscard]] int VariantNumber() const override { return 1; }
  /// Next once it shows, variant 1's clip before the wash, else the running variant's tool.
  [[nodiscard]] std::optional<play::HintGesture> CurrentHint() const override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 protected:
  void AddToolBehaviours(engine::GameObject& tool, WashTool which) override;
  void Praise() override;
  void WashOpenHair() override;

 private:
  void ClipGone();
  bool clipOpened_ = false;
};

}  // namespace spa
