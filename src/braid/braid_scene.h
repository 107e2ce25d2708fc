#pragma once
// The braid-making scene "BraidScene": the child drags a brush along dotted arrow guides over
// her girl's hair; every traced guide lays one more strand (a layer) at the design's angle, a run
// of guides closes one side of the hairstyle (its finished braid appears), and some designs add
// buns, a band, a flower-like bun wrap, fanning side strands or a last bold braid. Every
// per-design decision lives here; the brush tip (BrushColl) only counts dots and calls the step
// operations below once per traced guide.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/instance_slot.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/world_static.h"
#include "play/hint_hand.h"

namespace braid {

struct SideRule;

class BraidScene final : public engine::Behaviour, public play::HintSource {
  GAME_COMPONENT(BraidScene)
 public:
  /// Where the brush rests: beside her shoulder, off the braids and their bands.
  static constexpr engine::Vec3 kBrushHome{420, -330, 0};
  ~BraidScene() override;

  /// The braid scene that is running; the brush tip and the band target reach it here.
  static inline engine::InstanceSlot<BraidScene> instance;
  /// Traced guides per side. Kept from the last visit like any static; every design of the
  /// course sets it at start.
  static inline engine::WorldStatic<int> StepsNo{0};

  // --- scene objects -------------------------------------------------------------------
  engine::ObjectRef Brush;
  engine::ObjectRef Band;
  engine::ObjectRef BigBunBackHair;
  engine::ObjectRef DefaultHAir;
  engine::ObjectRef StriaghtHair;
  engine::ObjectRef NextBtn;
  engine::ObjectRef LoadingAdPanel;
  std::vector<engine::ObjectRef> Characters;
  std::vector<engine::Ref<engine::AudioSource>> SoundsArray;
  std::vector<engine::Ref<engine::AudioSource>> TaskMagical;
  std::vector<engine::Ref<engine::AudioSource>> AppreciationSound;
  std::vector<engine::Ref<engine::ParticleSystem>> TaskPArticles;

  // Per design: arrow guides, strand layers, finished-side pictures, bun pictures.
  std::vector<engine::ObjectRef> Arrows, Design1Layers, sides, Buns;
  std::vector<engine::ObjectRef> ArrowsD2, Design2Layers, Side2D2, D2Bun2;
  std::vector<engine::ObjectRef> ArrowsD3, Design3Layers, Side3D3, D3Bun3;
  std::vector<engine::ObjectRef> ArrowsD4, Design4Layers, SideD4, D4Bun;
  std::vector<engine::ObjectRef> ArrowsD5, Design5Layers, SideD5;
  std::vector<engine::ObjectRef> ArrowsD6, Design6Layers, SideD6;
  std::vector<engine::ObjectRef> ArrowsD7, Design7Layers, SideD7, D7Bun;
  std::vector<engine::ObjectRef> ArrowsD8, Design8Layers, SideD8, D8Bun;
  std::vector<engine::ObjectRef> ArrowsD9, Design9Layers, SideD9, D9Bun;
  std::vector<engine::ObjectRef> ArrowsD10, Design10Layers, SideD10, D10Bun;
  std::vector<engine::ObjectRef> ArrowsD12, Design12Layers, SideD12, D12Bun;
  std::vector<engine::ObjectRef> ArrowsD13, Design13Layers, SideD13, D13Bun;
  std::vector<engine::ObjectRef> ArrowsD14, Design14Layers, SideD14, D14Bun;
  std::vector<engine::ObjectRef> ArrowsD15, Design15Layers, SideD15, D15Bun;

  // --- state of this visit -------------------------------------------------------------
  int Sides = 0;
  int JumpValue = 0;
  float RotationValues = 0;
  float LastROtationValue = 0;
  float RotationTime = 0;
  bool AllDone = false;
  bool ExtraCheck = false;
  bool FlowerNot = false;
  bool SideLayer = false;
  bool Bold = false;
  int bun = 0;
  int boldcount = 0;
  bool FortySecondBool = false;

  // --- steps, called by the brush tip once per traced guide ----------------------------
  /// Lays the strand of the current layer and turns it to the design's angle.
  void ActiveLayer();
  /// Designs 5 and 6: a fanning side strand.
  void SideLayerStyleActive();
  /// The flower-like bun wrap, five guides long.
  void ForFlowerActiveLayer();
  /// Design 15: the last bold braid, four guides long.
  void BoldBraid();
  /// Ends a side: the design's rule for the new side count, then the side close.
  void Done1Side();

  void SoundsPlay();
  void TaskPlay();
  void ParticlesPlay();
  void AppreciationPlay();
  /// The band phase of designs 4 and 8: the brush goes away and the band waits to be dragged.
  void BandOn();
  /// The design is complete: Next appears, the brush is retired, the completion ad is asked.
  void NextBtnTrue();
  void CallAd();
  void NextMove();
  void Home();
  /// Shows the loading-ad panel when 30 s have passed since the gate was armed (and a network
  /// is there), then arms it again.
  void CallAdAfterThirtySec();

  // --- what the brush tip and the band target read -------------------------------------
  /// Whether the design number has a braid course here.
  [[nodiscard]] static bool HasCourse(int design);
  /// Arrow guide n (from 1) of the current design, or nullptr (logged) when the scene lacks it.
  [[nodiscard]] engine::GameObject* ArrowAt(int n) const;
  /// Layer n (from 1), finished-side picture i and bun picture i (from 0) of the current design.
  [[nodiscard]] engine::GameObject* LayerAt(int n) const;
  [[nodiscard]] engine::GameObject* SideAt(int i) const;
  [[nodiscard]] engine::GameObject* BunAt(int i) const;
  /// The guide being traced now (arrow LayerNo), without a log line when there is none.
  [[nodiscard]] engine::GameObject* CurrentArrow() const;
  /// Next has appeared.
  [[nodiscard]] bool IsComplete() const { return complete_; }
  /// Next once the design is complete, the band onto the hair while it waits, else the brush
  /// traced along the current guide's dots.
  [[nodiscard]] std::optional<play::HintGesture> CurrentHint() const override;

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  struct DesignParts {
    std::vector<engine::ObjectRef>* arrows = nullptr;
    std::vector<engine::ObjectRef>* layers = nullptr;
    std::vector<engine::ObjectRef>* sides = nullptr;
    std::vector<engine::ObjectRef>* buns = nullptr;
    const char* arrowsName = "";
    const char* layersName = "";
    const char* sidesName = "";
    const char* bunsName = "";
  };
  [[nodiscard]] std::optional<DesignParts> PartsOf(int design) const;
  [[nodiscard]] engine::GameObject* Pick(std::vector<engine::ObjectRef>* list, const char* name,
                                         int index, bool quiet = false) const;
  [[nodiscard]] int Design() const;
  [[nodiscard]] int Layer() const;

  // Small moves on the current design's objects (each logs a missing object and goes on).
  void SetArrow(int n, bool shown);
  void SetLayer(int n, bool shown);
  void FadeLayer(int n, float seconds, float delay = 0);
  void RotateLayer(int n, float z, std::function<void()> onEnd = {});
  void Fade(engine::GameObject* object, float seconds, float delay = 0);
  void Rotate(engine::GameObject* object, float z, std::function<void()> onEnd = {});
  void Show(engine::GameObject* object);
  void AdvanceLayerAndShowArrow();
  void SuccessFeedback();
  void RetireBrush();
  engine::Task WaitingForAd();

  // The side rules and the named sequences of Done1Side (braid_scene_sides.cpp).
  void ApplySideRule(int design, int side);
  void ApplyAfterRule(int design, int side);
  void SetNextSide(const SideRule& rule);
  void SideClose(int design);
  void DesignOneClose();
  void FanClose();
  void FanFinish(bool designTenForm);
  void BunStep(engine::GameObject* bunObject);
  void Finish();
  void BandStart();
  void BigBraidGather();
  void BigBraidFinish();
  void Set(int jump, float rotation);
  void LogLayerValue();

  bool complete_ = false;
  int checkedLayer_ = 0;  // the layer whose guide Update last checked for dots
};

}  // namespace braid
