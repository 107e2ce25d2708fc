#pragma once
// A braid scene built in code, laid out as the game lays it out: a camera whose world units are
// the canvas units (so the brush tip, the dots and the finger meet), every picture of the canvas
// transparent to the pointer so the finger reaches the brush's trigger area, arrow guides at
// scale 0 whose dots are lit one after the other, and a finger that traces them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "braid/band_coll.h"
#include "braid/braid_drag.h"
#include "braid/braid_scene.h"
#include "braid/brush_coll.h"
#include "core/game_manager.h"
#include "platform/device/device_locator.h"
#include "platform/device/test/test_device_services.h"
#include "platform/engine/engine.h"
#include "platform/testing/test_world.h"

namespace braid_test {

/// How much of each per-design array the scene has.
struct Counts {
  int arrows = 45;
  int layers = 45;
  int sides = 8;
  int buns = 8;
  int dots = 3;
};

class BraidWorld : public ::testing::Test {
 protected:
  // The game state lives in the world: every test starts from the launch values.
  BraidWorld() { device::AttachDeviceServices(tw.world(), &dev.services); }

  engine::World& world() { return tw.world(); }

  engine::GameObject& MakeCamera() {
    engine::GameObject& cam = tw.MakeObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().orthographicSize = 540;
    return cam;
  }

  engine::GameObject& Picture(const std::string& name, engine::GameObject* parent,
                              engine::Vec3 at = {}, bool active = true) {
    engine::GameObject& o = tw.MakeObject(name, parent);
    o.transform().SetLocalPosition(at);
    o.AddComponent<engine::Image>().raycastTarget = false;
    o.SetActive(active);
    return o;
  }

  std::vector<engine::ObjectRef> Pictures(const std::string& name, int count,
                                          engine::GameObject* parent) {
    std::vector<engine::ObjectRef> out;
    for (int i = 0; i < count; ++i)
      out.push_back(Picture(name + std::to_string(i + 1), parent, {}, false).ref());
    return out;
  }

  /// Arrow guide n: a popped-down guide (scale 0) whose dots run down from its place; only the
  /// first dot's area is on.
  engine::GameObject& Guide(int n, engine::GameObject* parent, int dots) {
    engine::GameObject& arrow = tw.MakeObject("Arrow" + std::to_string(n), parent);
    arrow.transform().SetLocalPosition(
        {-300.0f + static_cast<float>((n - 1) % 6) * 120.0f, 250, 0});
    arrow.transform().SetLocalScale({0, 0, 0});
    engine::GameObject& holder = tw.MakeObject("Dots", &arrow);
    for (int d = 0; d < dots; ++d) {
      engine::GameObject& dot =
          Picture("Dot" + std::to_string(d + 1), &holder, {0, -70.0f * static_cast<float>(d), 0});
      dot.tag = "Arrows";
      dot.GetComponent<engine::Image>()->color = {1, 1, 1, 0.5f};
      auto& area = dot.AddComponent<engine::BoxCollider2D>();
      area.size = {40, 40};
      area.SetEnabled(d == 0);
    }
    return arrow;
  }

  /// Sounds and particles of the success feedback, plus "DragSound".
  template <class Controller>
  void AddFeedback(Controller& c) {
    engine::GameObject& holder = tw.MakeObject("Feedback");
    const auto sounds = [&](std::vector<engine::Ref<engine::AudioSource>>& list, int n) {
      for (int i = 0; i < n; ++i)
        list.emplace_back(&tw.MakeObject("Sound", &holder).AddComponent<engine::AudioSource>());
    };
    sounds(c.SoundsArray, 4);
    sounds(c.TaskMagical, 5);
    sounds(c.AppreciationSound, 7);
    for (int i = 0; i < 4; ++i)
      c.TaskPArticles.emplace_back(
          &tw.MakeObject("Particles", &holder).AddComponent<engine::ParticleSystem>());
    tw.MakeObject("DragSound", &holder).AddComponent<engine::AudioSource>();
  }

  /// The whole scene for `design` with `counts` of every per-design array.
  braid::BraidScene& BuildScene(int design, Counts counts = {}) {
    MakeCamera();
    canvas = &tw.MakeObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject& controller = tw.MakeObject("BraidScene", canvas);
    scene = &controller.AddComponent<braid::BraidScene>();
    for (int c = 0; c < 6; ++c)
      scene->Characters.push_back(Picture("Girl" + std::to_string(c + 1), canvas, {}, false).ref());
    scene->DefaultHAir = Picture("DefaultHAir", canvas).ref();
    scene->StriaghtHair = Picture("StriaghtHair", canvas, {}, false).ref();
    scene->BigBunBackHair = Picture("BigBunBackHair", canvas, {}, false).ref();
    scene->NextBtn = Picture("NextBtn", canvas, {}, false).ref();
    scene->LoadingAdPanel = Picture("LoadingAdPanel", canvas, {}, false).ref();
    AddFeedback(*scene);

    std::vector<engine::ObjectRef> arrows, layers = Pictures("Layer", counts.layers, canvas);
    engine::GameObject& guides = tw.MakeObject("Guides", canvas);
    for (int n = 1; n <= counts.arrows; ++n) arrows.push_back(Guide(n, &guides, counts.dots).ref());
    std::vector<engine::ObjectRef> sides = Pictures("Side", counts.sides, canvas);
    std::vector<engine::ObjectRef> buns = Pictures("Bun", counts.buns, canvas);
    AssignDesign(design, arrows, layers, sides, buns);

    // The band and its target (designs 4 and 8 use them).
    band = &Picture("Band", canvas, {500, -300, 0}, false);
    band->tag = "Band";
    band->AddComponent<engine::BoxCollider2D>().size = {80, 80};
    band->AddComponent<braid::BraidDrag>();
    scene->Band = band->ref();
    bandTarget = &tw.MakeObject("BandCol", canvas);
    bandTarget->transform().SetLocalPosition({0, 320, 0});
    bandTarget->AddComponent<engine::BoxCollider2D>().size = {60, 60};
    bandTarget->AddComponent<braid::BandColl>();
    Picture("ArrowBand", canvas, {0, 400, 0}).GetComponent<engine::Image>()->color = {1, 1, 1, 0};

    // The brush last, so it is drawn and found on top; its tip sits above its middle.
    brush = &Picture("Brush", canvas, braid::BraidScene::kBrushHome);
    brush->AddComponent<engine::BoxCollider2D>().size = {100, 140};
    tip = &tw.MakeObject("BrushColl", brush);
    tip->transform().SetLocalPosition({0, 80, 0});
    tip->AddComponent<engine::BoxCollider2D>().size = {24, 24};
    tip->AddComponent<braid::BrushColl>();
    scene->Brush = brush->ref();
    return *scene;
  }

  void AssignDesign(int design, std::vector<engine::ObjectRef> arrows,
                    std::vector<engine::ObjectRef> layers, std::vector<engine::ObjectRef> sides,
                    std::vector<engine::ObjectRef> buns) {
    braid::BraidScene& s = *scene;
    struct Slots {
      std::vector<engine::ObjectRef>*a, *l, *o, *b;
    };
    Slots slots{};
    switch (design) {
      case 1:
        slots = {&s.Arrows, &s.Design1Layers, &s.sides, &s.Buns};
        break;
      case 2:
        slots = {&s.ArrowsD2, &s.Design2Layers, &s.Side2D2, &s.D2Bun2};
        break;
      case 3:
        slots = {&s.ArrowsD3, &s.Design3Layers, &s.Side3D3, &s.D3Bun3};
        break;
      case 4:
        slots = {&s.ArrowsD4, &s.Design4Layers, &s.SideD4, &s.D4Bun};
        break;
      case 5:
        slots = {&s.ArrowsD5, &s.Design5Layers, &s.SideD5, nullptr};
        break;
      case 6:
        slots = {&s.ArrowsD6, &s.Design6Layers, &s.SideD6, nullptr};
        break;
      case 7:
        slots = {&s.ArrowsD7, &s.Design7Layers, &s.SideD7, &s.D7Bun};
        break;
      case 8:
        slots = {&s.ArrowsD8, &s.Design8Layers, &s.SideD8, &s.D8Bun};
        break;
      case 9:
        slots = {&s.ArrowsD9, &s.Design9Layers, &s.SideD9, &s.D9Bun};
        break;
      case 10:
        slots = {&s.ArrowsD10, &s.Design10Layers, &s.SideD10, &s.D10Bun};
        break;
      case 12:
        slots = {&s.ArrowsD12, &s.Design12Layers, &s.SideD12, &s.D12Bun};
        break;
      case 13:
        slots = {&s.ArrowsD13, &s.Design13Layers, &s.SideD13, &s.D13Bun};
        break;
      case 14:
        slots = {&s.ArrowsD14, &s.Design14Layers, &s.SideD14, &s.D14Bun};
        break;
      case 15:
        slots = {&s.ArrowsD15, &s.Design15Layers, &s.SideD15, &s.D15Bun};
        break;
      default:
        return;  // no arrays for a design without a course
    }
    *slots.a = std::move(arrows);
    *slots.l = std::move(layers);
    *slots.o = std::move(sides);
    if (slots.b != nullptr) *slots.b = std::move(buns);
    this->layerList = *slots.l;
    this->sideList = *slots.o;
    if (slots.b != nullptr) this->bunList = *slots.b;
  }

  // --- the finger ----------------------------------------------------------------------

  [[nodiscard]] engine::Vec2 At(const engine::GameObject& o) const {
    return o.transform().position().xy();
  }

  /// Presses the brush in its middle and waits for the guide to pop up.
  void GrabBrush() {
    tw.PressAt(At(*brush));
    tw.TickSeconds(0.45f);
  }

  /// Moves the finger (the brush's tip under it) to `point`, in small steps as a finger
  /// slides, with the physics seeing every step.
  void TipTo(engine::Vec2 point) {
    const engine::Vec2 from = finger;
    const engine::Vec2 to = point;
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4.0f;
      finger = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
      tw.DragTo(finger);
      tw.Tick();
    }
  }

  /// Traces the current guide dot by dot and lets go; the strand's turn is given time to end.
  void TraceCurrentGuide() {
    engine::GameObject* guide = scene->CurrentArrow();
    ASSERT_NE(guide, nullptr) << "no guide " << core::GameManager::Instance().LayerNo;
    finger = At(*brush);
    GrabBrush();
    const engine::Transform& dots = guide->transform().GetChild(0);
    for (int d = 0; d < dots.childCount(); ++d) TipTo(At(dots.GetChild(d).gameObject()));
    tw.ReleaseAt(finger);
    tw.TickSeconds(0.5f);
  }

  /// Drags the band onto its target and lets go.
  void DragBandHome() {
    const engine::Vec2 start = At(*band);
    tw.PressAt(start);
    tw.DragTo((start + At(*bandTarget)) * 0.5f);
    tw.DragTo(At(*bandTarget));
    tw.Tick(3);
    tw.ReleaseAt(At(*bandTarget));
    tw.Tick(2);
  }

  [[nodiscard]] static int Shown(const std::vector<engine::ObjectRef>& list) {
    int n = 0;
    for (const auto& ref : list)
      if (ref && ref->activeSelf()) ++n;
    return n;
  }

  device::TestDeviceServices dev = device::MakeTestDeviceServices();
  testing_support::TestWorld tw;
  engine::GameObject* canvas = nullptr;
  braid::BraidScene* scene = nullptr;
  engine::GameObject* brush = nullptr;
  engine::GameObject* tip = nullptr;
  engine::GameObject* band = nullptr;
  engine::GameObject* bandTarget = nullptr;
  std::vector<engine::ObjectRef> layerList, sideList, bunList;
  engine::Vec2 finger{};
};

}  // namespace braid_test
