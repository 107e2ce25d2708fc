#include "flow/loading_handeler_brelm.h"

#include <algorithm>
#include <string>

#include "flow/ads_calls.h"
#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/log/log.h"

namespace flow {
namespace {

// The load reports 0 to 0.9 while it waits for activation; a step is at most 0.01 of the bar,
// so the bar takes at least a hundred steps however fast the load is.
constexpr float kProgressDivisor = 90.0f;
constexpr float kStepSeconds = 0.022f;
constexpr float kFullPauseSeconds = 3.0f;
constexpr const char* kHubScene = "DesignSelection";

}  // namespace

void LoadingHandeler_Brelm::Start() {
  ads_calls::ShowBanner();
  sceneName = core::GameManager::Instance().ScenetoLoad;
  if (!IsForCrossPromotion) {
    SetBar(0);
    progress = 0;
    loadingButton = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (engine::Button* button = loadingButton.Get()) button->SetEnabled(false);
  }
  StartCoroutine(LoadAsynchronously());
}

void LoadingHandeler_Brelm::OnDisable() { ads_calls::HideMREC(); }

void LoadingHandeler_Brelm::SetBar(float fill) {
  engine::Image* bar = slider.Get();
  if (bar == nullptr) return;
  bar->fillAmount = fill;
  if (engine::Text* label = sliderText.Get()) label->text = std::to_string(static_cast<int>(fill * 100)) + "%";
}

engine::Task LoadingHandeler_Brelm::LoadAsynchronously() {
  ads_calls::ShowMREC();
  if (IsForCrossPromotion) co_return;

  engine::SceneManager& scenes = world().scenes();
  sceneToLoad = sceneUnloking == SceneUnlocking::FromSceneIndex ? scenes.LoadSceneAsync(sceneIndex)
                                                                 : scenes.LoadSceneAsync(sceneName);
  sceneToLoad->allowSceneActivation = false;
  if (slider.Get() == nullptr) game_log::Warnf("{}: no slider set; loading without a bar", gameObject().Path());

  float fill = slider ? slider->fillAmount : 0.0f;
  while (fill < 1) {
    if (sceneToLoad->failed()) {
      // A scene that cannot be built would hold the bar at 0% for ever: back to the hub.
      game_log::Errorf("{}: the next scene could not be loaded; back to {}", gameObject().Path(), kHubScene);
      sceneToLoad.reset();
      scenes.LoadScene(kHubScene);
      co_return;
    }
    progress = sceneToLoad->progress() / kProgressDivisor;
    // The bar stays within 0..1 so the last text shown is "100%".
    fill = std::min(fill + progress, 1.0f);
    SetBar(fill);
    co_await engine::WaitForSecondsRealtime{kStepSeconds};
  }
  co_await engine::WaitForSecondsRealtime{kFullPauseSeconds};
  if (engine::Button* button = loadingButton.Get()) button->SetEnabled(true);
  if (engine::GameObject* indicator = loadingIndicator.Get()) indicator->SetActive(false);
  CallToNextScene();
}

void LoadingHandeler_Brelm::LoadNextScene() { CallToNextScene(); }

void LoadingHandeler_Brelm::CallToNextScene() {
  ads_calls::ShowBanner();
  if (!sceneToLoad) {
    game_log::Warnf("{}: no scene is loading here; nothing to switch to", gameObject().Path());
    return;
  }
  StartCoroutine(ActivateLoadedScene());
}

engine::Task LoadingHandeler_Brelm::ActivateLoadedScene() {
  const std::shared_ptr<engine::AsyncOperation> load = sceneToLoad;
  load->allowSceneActivation = true;
  // The switch happens at the start of a frame and takes this scene (and this task) with it.
  // A frame loop rather than WaitUntil: g++ 12 mis-destroys a condition holding a shared_ptr
  // when the task is destroyed while it waits, which is exactly how this task ends.
  while (!load->isDone()) co_await engine::NextFrame{};
}

void LoadingHandeler_Brelm::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, IsForCrossPromotion);
  GAME_FIELD(v, sceneUnloking);
  GAME_FIELD(v, sceneIndex);
  GAME_FIELD(v, sceneName);
  GAME_FIELD(v, slider);
  GAME_FIELD(v, sliderText);
  GAME_FIELD(v, loadingIndicator);
  GAME_FIELD(v, loadingButton);
}

void LoadingHandeler_Brelm::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, LoadNextScene);
  GAME_METHOD(m, CallToNextScene);
}

}  // namespace flow
