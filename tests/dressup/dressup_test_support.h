#pragma once
// A dress-up scene built in code the way the scene file lays it out (six girls, four accessory
// categories and six make-up categories of six items, the photo stage and the completion
// panels), played through the real pointer path. Every picture the scene asks for exists as a
// tiny PNG in the test's data folder, so a test reads which picture an image shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "dressup/char_free_panel.h"
#include "dressup/congo_panel.h"
#include "dressup/dress_up.h"
#include "dressup/pins_on_canvas.h"
#include "photo/general_script.h"
#include "platform/device/device_locator.h"
#include "platform/device/safe_file.h"
#include "platform/device/test/test_device_services.h"
#include "platform/engine/engine.h"
#include "platform/render/image_codec.h"
#include "platform/render/screen_capture.h"
#include "platform/testing/test_world.h"
#include "support/picture_screen.h"

namespace dressup_test {

inline constexpr int kGirls = 6;
inline constexpr int kDesigns = 15;
inline constexpr int kItems = 6;
/// Accessory categories by the number their button passes, and the item method of each.
inline const std::vector<std::string> kAccessoryMethods = {"DressChange", "NeclaceChange", "EaringChange",
                                                           "BracletChange"};
inline const std::vector<std::string> kMakeUpMethods = {"SelectBlushOn", "SelectEyeShade", "SelectEyeBall",
                                                        "SelectEyeLiner", "SelectMascara", "SelectLipstick"};

/// Writes a 2x2 PNG for resource path `path` under `dataDir`/sprites.
inline void WriteSprite(const std::filesystem::path& dataDir, const std::string& path) {
  const std::filesystem::path file = dataDir / "sprites" / (path + ".png");
  std::filesystem::create_directories(file.parent_path());
  render::RgbaImage img{2, 2, std::vector<uint8_t>(16, 200)};
  const auto png = render::EncodePng(img);
  ASSERT_TRUE(device::WriteFileReplacing(file, png));
}

/// The resource path an image shows, or "(none)".
inline std::string Shows(const engine::Image* image) {
  if (image == nullptr) return "(no image)";
  return image->sprite ? image->sprite->path : std::string("(none)");
}

class DressUpTest : public ::testing::Test {
 protected:
  DressUpTest() {
    device::AttachDeviceServices(tw.world(), &dev.services);
    WriteSprites();
    tw.world().scenes().Register("DressUp", 7, [this](engine::World& w, std::string&) {
      Build(w);
      return true;
    });
    tw.world().scenes().Register("DesignSelection", 2, [](engine::World& w, std::string&) {
      w.CreateObject("DesignSelection marker");
      return true;
    });
  }

  /// Picks girl and design, carries a pins object over (as the decoration leaves it) and opens
  /// the scene, then gives her the moment a child takes to look before her first tap.
  void Enter(int girl, int design, bool withPins = true, float lookSeconds = 0.6f) {
    core::GameManager& game = core::GameManager::Instance();
    game.characterNum = girl;
    game.DesignNo = design;
    game.HairColor = 3;
    game.BriadColor = 5;
    if (withPins) {
      engine::GameObject& pins = tw.world().CreateObject("HairPins");
      pins.transform().SetLocalScale({1, 1, 1});
      tw.world().DontDestroyOnLoad(pins);
    }
    tw.world().scenes().LoadScene("DressUp");
    tw.Tick(2);
    if (lookSeconds > 0) tw.TickSeconds(lookSeconds);
  }

  [[nodiscard]] std::string ActiveScene() { return tw.world().scenes().GetActiveScene().name; }
  [[nodiscard]] engine::GameObject* Pins() { return tw.world().Find("HairPins"); }
  [[nodiscard]] int Girl() const { return core::GameManager::Instance().characterNum - 1; }

  void Press(engine::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsInteractive()) << button->gameObject().Path() << " cannot be pressed";
    tw.Click(*button);
  }
  void Next() { Press(nextButton); }
  /// Opens accessory category `category` (1-based) and waits for its grid to slide in.
  void OpenAccessories(int category) {
    Press(categoryButtons[static_cast<size_t>(category - 1)]);
    tw.TickSeconds(0.6f);
  }
  void OpenMakeUp(int category) {
    Press(makeUpButtons[static_cast<size_t>(category - 1)]);
    tw.TickSeconds(0.6f);
  }
  engine::Button* AccessoryItem(int category, int item) {
    return accessoryItems[static_cast<size_t>(category - 1)][static_cast<size_t>(item - 1)];
  }
  engine::Button* MakeUpItem(int category, int item) {
    return makeUpItems[static_cast<size_t>(category - 1)][static_cast<size_t>(item - 1)];
  }
  /// Next until the photo stage, past the make-over's black cover.
  void ToPhotoStage() {
    Next();
    tw.TickSeconds(1.2f);
    Next();
    tw.TickSeconds(0.6f);
  }

  device::TestDeviceServices dev = device::MakeTestDeviceServices();
  testing_support::TestWorld tw;
  /// A small screen, so the share photo has pixels to write.
  test_support::PictureScreen screen{tw.world(), render::RgbaImage{64, 36, std::vector<uint8_t>(64 * 36 * 4, 120)}};

  dressup::DressUp* scene = nullptr;
  photo::GeneralScript* general = nullptr;
  engine::Button* nextButton = nullptr;
  std::vector<engine::Button*> categoryButtons, makeUpButtons, frameButtons;
  std::vector<std::vector<engine::Button*>> accessoryItems, makeUpItems;
  engine::Button* cameraButton = nullptr;
  engine::Button* flipButton = nullptr;
  engine::Button* shareButton = nullptr;
  engine::Button* doneButton = nullptr;
  engine::GameObject* congo = nullptr;
  engine::GameObject* selectCharPop = nullptr;
  dressup::CharFreePanel* freePanel = nullptr;
  engine::GameObject* pinsView = nullptr;

 private:
  float nextX_ = -900;
  float nextY_ = -500;

  void WriteSprites() {
    const std::filesystem::path dir = tw.dataDir();
    for (int i = 1; i <= kItems; ++i) {
      const std::string n = std::to_string(i);
      for (const std::string& p :
           {"dress/dress" + n, "back_dress/dress" + n, "necklace/" + n, "earing/" + n, "bracelet/" + n,
            "blush_on/" + n, "eye_shades/" + n, "closed_eye makeup/" + n, "lense/lense" + n, "lense/lense" + n + "_",
            "eyeliner/eyeliner" + n, "eye_lash/" + n, "lipstick/" + n, "back_dress/" + n})
        WriteSprite(dir, p);
    }
    for (int r = 1; r <= 5; ++r) WriteSprite(dir, "bg/" + std::to_string(r));
    for (int d = 1; d <= kDesigns; ++d) {
      WriteSprite(dir, "Front" + std::to_string(d) + "/3");
      WriteSprite(dir, "FrontBraids" + std::to_string(d) + "/5");
      WriteSprite(dir, "D" + std::to_string(d) + "/5");
    }
    for (const char* p : {"Cruller_hair/3", "straight_hair/3", "Bun8/3"}) WriteSprite(dir, p);
  }

  /// The next free place on the canvas for a button (buttons never overlap).
  engine::Vec3 NextPlace() {
    const engine::Vec3 at{nextX_, nextY_, 0};
    nextX_ += 70;
    if (nextX_ > 900) {
      nextX_ = -900;
      nextY_ += 70;
    }
    return at;
  }

  engine::Image& MakeImage(engine::World& w, const std::string& name, engine::GameObject* parent, bool active) {
    engine::GameObject& o = w.CreateObject(name, parent);
    auto& image = o.AddComponent<engine::Image>();
    image.raycastTarget = false;
    o.SetActive(active);
    return image;
  }

  engine::Button& MakeButton(engine::World& w, const std::string& name, engine::GameObject* parent,
                             engine::GameObject& target, const std::string& method, const std::string& arg = {},
                             std::optional<engine::Vec3> at = std::nullopt) {
    engine::GameObject& o = w.CreateObject(name, parent);
    o.transform().rectSize = {60, 60};
    const engine::Vec3 world = at ? *at : NextPlace();
    o.transform().SetPosition(world);
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<engine::Button>();
    button.onClickCalls.push_back({target.ref(), method, arg});
    return button;
  }

  void Build(engine::World& w);
};

}  // namespace dressup_test
