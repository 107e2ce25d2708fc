#pragma once
// "DressUp", the last play scene: the girl arrives with the hair colour, braid colour and pins
// of the decoration, and the Next button walks her through four stages: accessories (dress,
// necklace, earrings, bracelet), make-up, the photo (random background, turning her round,
// a framed picture to share) and the completion panels that pay the reward.
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/image.h"
#include "platform/engine/instance_slot.h"
#include "platform/engine/particle_system.h"
#include "play/hint_hand.h"

namespace dressup {

class DressUp final : public engine::Behaviour, public play::HintSource {
  GAME_COMPONENT(DressUp)
 public:
  ~DressUp() override;

  /// The running dress-up controller.
  static inline engine::InstanceSlot<DressUp> instance;

  /// The girl's scale; the back view mirrors it.
  static constexpr float kCharacterScale = 1.150102f;

  // Per character (index characterNum - 1).
  std::vector<engine::ObjectRef> Characters;
  std::vector<engine::Ref<engine::Image>> Dress, BackDress;
  std::vector<engine::ObjectRef> OldDress, OldBackDress;
  std::vector<engine::Ref<engine::Image>> Neclaces, Earing, Braclet;
  std::vector<engine::Ref<engine::Image>> BlushOn, EyeShades, Liner, Mascara, Lips;
  std::vector<engine::ObjectRef> OldLips;
  std::vector<engine::Ref<engine::Image>> LenseLeft, LenseRight;
  std::vector<engine::ObjectRef> CloseEyes;
  std::vector<engine::Ref<engine::Image>> MakeUpCloseEye;
  /// Front hair of each design (index DesignNo - 1), one array per character.
  std::vector<engine::Ref<engine::Image>> FrontHair1, FrontHair2, FrontHair3, FrontHair4, FrontHair5, FrontHair6;
  /// Back-view braid of each design: child 0 the braid (design 8: child 0 the bun, 1 the braid).
  std::vector<engine::ObjectRef> Designs;
  /// Hair seen from behind.
  engine::Ref<engine::Image> DefaultHair, StriaghtHair;
  /// Hair behind the face in the front view.
  engine::Ref<engine::Image> BackHAir, BackStraightHair, Backbun;

  // Dress-up stage.
  std::vector<engine::ObjectRef> Scrollers;
  std::vector<engine::Ref<engine::Image>> MainGridGlow;
  engine::ObjectRef SubGrid, DressUpGrid;
  // Make-over stage.
  engine::ObjectRef MakeUpPanel, SubGridMakeUp, MakeupScroller;
  std::vector<engine::ObjectRef> MakeUpItem;
  engine::ObjectRef BlackBg;
  // Photo stage.
  engine::ObjectRef PhotoSession, PhotoBg, Camera, CharFlip, FlipBtn, FramesPopUps;
  engine::Ref<engine::Image> FrameToDisplay;
  engine::Ref<engine::Image> CaptureImage;
  engine::ObjectRef PanelForCapture;
  engine::Ref<engine::AudioSource> Camerasound;
  /// The game's own buttons over her (Next, Home): out of the picture while her photo is taken.
  std::vector<engine::ObjectRef> HideForPhoto;
  // Completion.
  engine::ObjectRef Congo, SelectCharPop, NextBtn;
  // Feedback.
  std::vector<engine::Ref<engine::AudioSource>> SoundsArray, TaskMagical, AppreciationSound;
  std::vector<engine::Ref<engine::ParticleSystem>> TaskPArticles;

  /// Next presses so far: 0 dress-up, 1 make-over, 2 photo, 3 completion.
  int nxt = 0;
  /// 0 front view, 1 back view.
  int flipcount = 0;
  /// A new dress was chosen: the back view shows BackDress instead of OldBackDress.
  bool DressChanged = false;
  /// An eye shade was chosen: closed eyes show the made-up picture.
  bool EyeShade = false;

  void SelectAccessories(int num);
  void DressChange(int num);
  void NeclaceChange(int num);
  void EaringChange(int num);
  void BracletChange(int num);
  void SelectMakeUpItem(int i);
  void SelectBlushOn(int i);
  void SelectEyeShade(int i);
  void SelectEyeBall(int i);
  void SelectEyeLiner(int i);
  void SelectMascara(int i);
  void SelectLipstick(int i);
  void NextBTn();
  void OffBg();
  void CharacterFlip();
  void CameraClicked();
  void SelectFrame(int i);
  void PicTake();
  void ShareAutoImage();
  void Done();
  void ContinueCongo();
  void NextMove();
  void NextBtnTrue();
  void AfterThirtySecAD();
  void SoundsPlay();
  void TaskPlay();
  void ParticlesPlay();
  void AppreciationPlay();

  /// The stage's way on: a category, then one of its items, then Next once her look changed in
  /// this stage; in the photo the camera, a frame, the preview's Done, then Next; at the end the
  /// reward pop-up's gift or its way home.
  [[nodiscard]] std::optional<play::HintGesture> CurrentHint() const override;

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  bool completed_ = false;
  // What the hint reads: pictures of her look changed so far and when the stage began, and
  // whether the photo stage's picture was taken and closed.
  int lookChanges_ = 0;
  int lookChangesAtStage_ = 0;
  bool photographed_ = false;
  /// When this stage opened (the scene's start for the first), in unscaled seconds: the second
  /// tap of a double tap on a Next (the decoration's or this scene's) lands within moments of it.
  double stageOpenedAt_ = 0;
  [[nodiscard]] std::optional<play::HintGesture> StageHint(const engine::GameObject* categories,
                                                          const engine::GameObject* grid) const;
  /// The chosen girl's and the chosen design's places (from 0) in the per-girl and per-design
  /// lists of the scene.
  [[nodiscard]] int GirlIndex() const;
  [[nodiscard]] int DesignIndex() const;
  void SuccessFeedback();
  void HideCategories();
  void ToBackView();
  void ToFrontView();
  [[nodiscard]] std::vector<engine::Ref<engine::Image>>* FrontHairOf(int character);
  void ShowPicture(const std::vector<engine::Ref<engine::Image>>& list, const char* field, const std::string& path);
};

}  // namespace dressup
