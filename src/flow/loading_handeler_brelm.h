#pragma once
// The loading scene: it loads the next scene in the background while a bar with a percentage
// counts up, keeps a banner and a medium rectangle on screen, and switches once the bar is full
// and a pause has passed. Every wait is in real time, so a paused game still loads.
#include <memory>
#include <string>

#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/fields.h"
#include "platform/engine/image.h"
#include "platform/engine/task.h"
#include "platform/engine/text.h"

namespace engine {
class AsyncOperation;
}

namespace flow {

enum class SceneUnlocking { FromSceneString = 0, FromSceneIndex = 1 };
GAME_ENUM_NAMES(SceneUnlocking, FromSceneString, FromSceneIndex)

class LoadingHandeler_Brelm final : public engine::Behaviour {
  GAME_COMPONENT(LoadingHandeler_Brelm)
 public:
  /// Only shows the ads and loads nothing.
  bool IsForCrossPromotion = false;
  /// How the target is named: by sceneName (copied from the game state at start) or sceneIndex.
  SceneUnlocking sceneUnloking = SceneUnlocking::FromSceneIndex;
  int sceneIndex = 0;
  std::string sceneName;
  /// The bar, filled from 0 to 1.
  engine::Ref<engine::Image> slider;
  engine::Ref<engine::Text> sliderText;
  /// Hidden when the bar is full.
  engine::ObjectRef loadingIndicator;
  /// This object's button: off while loading, on when the bar is full.
  engine::Ref<engine::Button> loadingButton;
  /// The last step added to the bar.
  float progress = 0;

  /// Same as CallToNextScene (bound to the button).
  void LoadNextScene();
  /// Lets the loaded scene take over and waits for it.
  void CallToNextScene();

  void Start() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void VisitMethods(engine::MethodVisitor& m) override;

 private:
  std::shared_ptr<engine::AsyncOperation> sceneToLoad;
  engine::Task LoadAsynchronously();
  engine::Task ActivateLoadedScene();
  void SetBar(float fill);
};

}  // namespace flow
