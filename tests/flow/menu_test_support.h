#pragma once
// The parts both menus are made of: a sound button, the two panels and four click sounds whose
// plays are recorded with the master volume they started at.
#include <memory>
#include <vector>

#include "flow/menu_behaviour.h"
#include "flow_test_support.h"

namespace flow_test {

class MenuTest : public FlowTest {
 protected:
  explicit MenuTest(testing_support::TestWorldOptions options = SourceData()) : FlowTest(options) {
    engine::AudioSource::backend = [this](engine::AudioSource&, const engine::AudioClip&, bool play) {
      if (play) clickVolumes.push_back(engine::AudioListener::volume);
    };
  }
  ~MenuTest() override { engine::AudioSource::backend = nullptr; }

  static testing_support::TestWorldOptions SourceData() {
    testing_support::TestWorldOptions o;
    o.useSourceData = true;  // the sound button's sprites
    return o;
  }

  /// Sound button, privacy panel (laid out `privacyShown`), exit panel (hidden), click sounds.
  void AddMenuParts(engine::World& w, flow::MenuBehaviour& menu, bool privacyShown = false) {
    soundButton = &w.CreateObject("sound").AddComponent<engine::Image>();
    privacyPanel = &w.CreateObject("PrivacyPanel");
    privacyPanel->SetActive(privacyShown);
    exitPanel = &w.CreateObject("ExitPanel");
    exitPanel->SetActive(false);
    menu.PopUps = {privacyPanel->ref(), exitPanel->ref()};
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = "sounds/click";
    clip->length = 0.2f;
    engine::GameObject& sounds = w.CreateObject("Sounds");
    for (int i = 0; i < 4; ++i) {
      auto& source = w.CreateObject("Click", &sounds).AddComponent<engine::AudioSource>();
      source.clip = clip;
      menu.SoundsArray.emplace_back(&source);
    }
  }

  [[nodiscard]] std::string SoundSprite() const {
    return soundButton->sprite ? soundButton->sprite->path : std::string("(none)");
  }

  engine::Image* soundButton = nullptr;
  engine::GameObject* privacyPanel = nullptr;
  engine::GameObject* exitPanel = nullptr;
  std::vector<float> clickVolumes;
};

}  // namespace flow_test
