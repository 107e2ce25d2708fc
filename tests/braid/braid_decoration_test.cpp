// The decoration played by the finger: colour buttons send the spray bottle, the spray's
// animation recolours the hair or the braid, the pins are placed, dragged, deleted on the zones
// and carried into the next scene, and the colours stay in the game state.
#include "braid/braid_decoration.h"

#include <fstream>
#include <string>

#include "braid/delete_stickers.h"
#include "braid/pin_tray_drag.h"
#include "braid/spray.h"
#include "braid/stickers_drag_pain.h"
#include "braid_test_support.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/image_codec.h"

namespace {

// Fills a square RGBA picture with the byte 200 in all four channels and writes it as a PNG; size
// 4 makes 64 bytes of pixels. The folder is created first because an ofstream does not create one,
// and the stream is a temporary, so the file is closed before the function returns.
void WritePicture(const std::filesystem::path& file, int size) {
  std::filesystem::create_directories(file.parent_path());
  render::RgbaImage image;
  image.width = size;
  image.height = size;
  image.pixels.assign(static_cast<size_t>(size * size * 4), 200);
  const std::vector<uint8_t> png = render::EncodePng(image);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Fixture that registers Build as the "BraidDecoration" scene, so the objects exist only after
// Open has loaded it. Each load builds new ones and points deco, mist, pins and pinButtons at
// them; a reference taken from an earlier load must not be used after the next.
class DecorationTest : public braid_test::BraidWorld {
 protected:
  // The pictures are written before a scene can load, since the decoration looks them up by folder
  // and number. Passing false leaves "DressUp" unregistered, which is how the derived fixture
  // tests a build without that scene.
  explicit DecorationTest(bool withDressUp = true) {
    const std::filesystem::path sprites = tw.dataDir() / "sprites";
    // Eight pictures a folder, one for each button that Palette makes, so a tap on any colour or
    // pin finds its file.
    for (int i = 1; i <= 8; ++i) {
      const std::string n = std::to_string(i) + ".png";
      for (const char* folder :
           {"colours", "Cruller_hair", "straight_hair", "Bun8", "D1", "D8", "D12"})
        WritePicture(sprites / folder / n, 4);
      WritePicture(sprites / "hair_pins" / n, 80);
    }
    world().scenes().Register("BraidDecoration", 6, [this](engine::World&, std::string&) {
      Build();
      return true;
    });
    // Makes a builder for a scene that holds a single named object. The lambda keeps the bare
    // pointer, which is fine for string literals as they live as long as the program; a temporary
    // string's c_str() would dangle by the time the scene loads.
    const auto marker = [](const char* name) {
      return [name](engine::World& w, std::string&) {
        w.CreateObject(std::string(name) + " marker");
        return true;
      };
    };
    world().scenes().Register("Loading", 1, marker("Loading"));
    if (withDressUp) world().scenes().Register("DressUp", 7, marker("DressUp"));
  }

  // The renderer starts without a picture, so PictureOf reports "(none)" until one is given to it.
  engine::GameObject& Sprite(const std::string& name, engine::GameObject* parent = nullptr,
                             bool active = true) {
    engine::GameObject& o = tw.MakeObject(name, parent);
    o.AddComponent<engine::SpriteRenderer>();
    o.SetActive(active);
    return o;
  }

  // Lays out eight buttons in a row, 80 wide and 100 apart: button 1 at x = -300, button 8 at x =
  // 400. deco must exist before the call, because every button takes a reference to its object.
  std::vector<engine::Ref<engine::Button>> Palette(const std::string& name, const char* method,
                                                   engine::GameObject& panel) {
    std::vector<engine::Ref<engine::Button>> out;
    for (int i = 1; i <= 8; ++i) {
      engine::GameObject& b = tw.MakeObject(name + std::to_string(i), &panel);
      b.transform().SetLocalPosition({-400.0f + 100.0f * static_cast<float>(i), 0, 0});
      b.transform().rectSize = {80, 80};
      b.AddComponent<engine::Image>();
      auto& button = b.AddComponent<engine::Button>();
      // The click is wired by method name with the button's number as text, so button 3 passes
      // "3". Renaming the method in BraidDecoration breaks this without a compile error.
      button.onClickCalls.push_back({deco->gameObject().ref(), method, std::to_string(i)});
      out.emplace_back(&button);
    }
    return out;
  }

  /// The scene as the game lays it out: the girl, her hair and the pins in the world (a camera
  /// five units high), the panels, the bottle and the buttons on the canvas.
  void Build() {
    engine::GameObject& cam = tw.MakeObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().orthographicSize = 5;
    engine::GameObject& ui = tw.MakeObject("Canvas");
    ui.AddComponent<engine::Canvas>();
    // Created ahead of the panels because Palette, called further down, binds its buttons to this
    // object.
    deco = &tw.MakeObject("BraidDecoration").AddComponent<braid::BraidDecoration>();
    AddFeedback(*deco);
    for (int c = 1; c <= 6; ++c)
      deco->Characters.push_back(Sprite("Girl" + std::to_string(c), nullptr, false).ref());
    // Designs is indexed by design number minus one, and each design starts hidden; opening the
    // scene shows the chosen one.
    for (int d = 1; d <= 15; ++d) {
      engine::GameObject& design = tw.MakeObject("Design" + std::to_string(d));
      Sprite("Braid", &design);
      // Design 8 has two pictures: "Braid" is its bun, which takes the hair colour, and "Braid2"
      // takes the braid colour.
      if (d == 8) Sprite("Braid2", &design);
      design.SetActive(false);
      deco->Designs.push_back(design.ref());
    }
    deco->DefaultHaiir = Sprite("DefaultHaiir").ref();
    deco->StraightHair = Sprite("StraightHair", nullptr, false).ref();
    engine::GameObject& hairPanel = tw.MakeObject("HairScroller", &ui);
    engine::GameObject& braidPanel = tw.MakeObject("BraidScroller", &ui);
    // The three palettes put their buttons at the same places, so only one panel may be active at
    // a time or a tap could reach the wrong button.
    braidPanel.SetActive(false);
    engine::GameObject& pinPanel = tw.MakeObject("PinsScroller", &ui);
    pinPanel.SetActive(false);
    deco->HairScroller = hairPanel.ref();
    deco->BraidScroller = braidPanel.ref();
    deco->PinsScroller = pinPanel.ref();
    deco->Hairbtn = tw.MakeObject("Hairbtn", &ui).ref();
    deco->Braidsbtn = tw.MakeObject("Braidsbtn", &ui).ref();
    deco->HairsColorbtns = Palette("Hair", "SelectColorForHairs", hairPanel);
    deco->BraidsColorbtns = Palette("Braid", "SelectColorForBraids", braidPanel);
    pinButtons = Palette("Pin", "StickersPlace", pinPanel);
    deco->NextbtnForHairsColor = tw.MakeObject("NextbtnForHairsColor", &ui).ref();
    deco->NextbtnForHairsColor->SetActive(false);
    deco->NextBtn = tw.MakeObject("NextBtn", &ui).ref();
    deco->NextBtn->SetActive(false);

    engine::GameObject& bottle = tw.MakeObject("SprayColorBottle", &ui);
    bottle.transform().SetLocalPosition({899, 100, 0});
    bottle.AddComponent<engine::Image>().raycastTarget = false;
    auto& animation = bottle.AddComponent<engine::Animation>();
    // The clips run only when the decoration plays them, not as soon as the bottle is shown.
    animation.playAutomatically = false;
    // Each clip calls its method at 0.6 s, and that call is what recolours the hair or the braid.
    // The method names must match the code letter for letter, and the waits in Spray have to stay
    // long enough for this moment to pass.
    for (const auto& [clip, method] : {std::pair{"SprayForLongHair", "HairsColoerd"},
                                       std::pair{"SprayBottleAnim", "BraidesColoerd"}})
      animation.clips.push_back({clip, 1.0f, false, {}, {{0.6f, method, ""}}});
    bottle.AddComponent<braid::Spray>();
    engine::GameObject& label = tw.MakeObject("Label", &bottle);
    label.AddComponent<engine::Image>();
    tw.MakeObject("Nozzle", &label);
    mist = &tw.MakeObject("Mist", &label).AddComponent<engine::ParticleSystem>();
    bottle.SetActive(false);
    deco->SprayColorBottle = bottle.ref();

    // The pattern for the pins stands outside HairPins, so the child counts in the tests count
    // placed pins only. Its draw order of 20 is the value a pin must have again after a drag.
    engine::GameObject& sticker = Sprite("Sticker");
    sticker.tag = "Stickers";
    sticker.GetComponent<engine::SpriteRenderer>()->sortingOrder = 20;
    deco->Sticker = sticker.ref();
    pins = &tw.MakeObject("HairPins");
    deco->HairPins = pins->ref();
    for (int z = 1; z <= 6; ++z) {
      engine::GameObject& zone = tw.MakeObject(z <= 5 ? "Delete" + std::to_string(z) : "Delete6");
      // The zones stand in a column at x = -7.5, with y running from -3.5 to 3 in steps of 1.3.
      // Being 1 high they leave gaps of 0.3, and all of them lie within the camera's picture, so a
      // pin dropped on one is not put back inside the edge.
      zone.transform().SetLocalPosition({-7.5f, -3.5f + 1.3f * static_cast<float>(z - 1), 0});
      zone.AddComponent<engine::BoxCollider2D>().size = {1, 1};
      zone.AddComponent<braid::DeleteStickers>();
      zones.push_back(&zone);
    }
  }

  // The design number is stored before the load because the scene reads it as it starts. The two
  // ticks let the load happen and the new objects start; deco is only valid after them.
  void Open(int design) {
    core::GameManager::Instance().DesignNo = design;
    world().scenes().LoadScene("BraidDecoration");
    tw.Tick(2);
  }

  // Gives the sprite's path below the sprites folder without its extension, such as "D1/5", or
  // "(none)" when there is no renderer or no picture.
  [[nodiscard]] static std::string PictureOf(const engine::ObjectRef& o) {
    const auto* s = o->GetComponent<engine::SpriteRenderer>();
    return s != nullptr && s->sprite ? s->sprite->path : "(none)";
  }
  [[nodiscard]] static std::string PictureOf(engine::GameObject& o) { return PictureOf(o.ref()); }

  /// Taps a button of a panel through the pointer path and lets the spray run its course.
  void Spray(const std::vector<engine::Ref<engine::Button>>& palette, int colour) {
    // Colours count from 1, so colour 3 is the button at index 2.
    tw.Click(*palette[static_cast<size_t>(colour - 1)]);
    tw.TickSeconds(0.55f);  // the bottle has flown in; the spray plays
    // Read in the middle of the spray and kept in a field, because the palette is unlocked again
    // by the time this method returns. The first button stands for the whole palette, whichever
    // colour was tapped.
    sprayingDimmed =
        !palette[0]->interactable && palette[0]->GetComponent<engine::Image>()->color.a < 0.5f;
    tw.TickSeconds(1.3f);  // the spray reached the hair and the bottle has flown away
  }

  // Taps the button and waits 0.6 s, long enough for the pin to land and become draggable. A new
  // pin is added as the last child of HairPins, so that child is the one returned.
  engine::GameObject& PlacePin(int picture) {
    tw.Click(*pinButtons[static_cast<size_t>(picture - 1)]);
    tw.TickSeconds(0.6f);
    return pins->transform().GetChild(pins->transform().childCount() - 1).gameObject();
  }

  // Drags in two steps so that the pin's depth can be read halfway, while it is still held. A drop
  // on a delete zone may destroy the pin, so a caller must check an ObjectRef taken beforehand and
  // not touch the reference again.
  void DragPin(engine::GameObject& pin, engine::Vec2 to) {
    const engine::Vec2 from = pin.transform().position().xy();
    tw.PressAt(from);
    tw.DragTo((from + to) * 0.5f);
    heldZ = pin.transform().position().z;
    tw.DragTo(to);
    tw.Tick(2);
    tw.ReleaseAt(to);
    tw.Tick(2);
  }

  braid::BraidDecoration* deco = nullptr;
  engine::ParticleSystem* mist = nullptr;
  engine::GameObject* pins = nullptr;
  std::vector<engine::GameObject*> zones;
  std::vector<engine::Ref<engine::Button>> pinButtons;
  bool sprayingDimmed = false;
  float heldZ = 0;
};

struct ColourCase {
  int design;
  const char* hairPicture;   // object that takes the hair colour ("Default": both back hairs)
  const char* braidPicture;  // child of the design object that takes the braid colour
};

// GoogleTest finds this by argument-dependent lookup and prints "design 8" in a failure instead of
// the raw bytes of the struct.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << "design " << c.design; }

class DecorationColourTest : public DecorationTest,
                             public ::testing::WithParamInterface<ColourCase> {};

// Plays the whole colouring in its fixed order: hair spray, the step to the braid panel, braid
// spray. Each Next button must appear only once its own spray is over.
TEST_P(DecorationColourTest, HairThenBraidColourSprayed) {
  const ColourCase& c = GetParam();
  Open(c.design);
  engine::GameObject& design = *deco->Designs[static_cast<size_t>(c.design - 1)];
  ASSERT_TRUE(design.activeSelf());
  // Design 12 swaps the default hair for the straight one. Design 8 shows neither, since its bun
  // is drawn by the design itself.
  EXPECT_EQ(deco->DefaultHaiir->activeSelf(), c.design != 8 && c.design != 12);
  EXPECT_EQ(deco->StraightHair->activeSelf(), c.design == 12);

  Spray(deco->HairsColorbtns, 3);
  EXPECT_TRUE(sprayingDimmed) << "the hair palette is locked while it sprays";
  EXPECT_EQ(core::GameManager::Instance().HairColor, 3);
  // The mist takes the tint of the tapped colour. The comparison is exact, so the channels are
  // written as the same divisions by 255 and not as rounded decimals.
  EXPECT_EQ(mist->startColor,
            (engine::Color{105 / 255.0f, 248 / 255.0f, 93 / 255.0f, 65 / 255.0f}));
  if (c.design == 8) {
    EXPECT_EQ(PictureOf(design.transform().Find("Braid")->gameObject()), "Bun8/3");
  } else {
    // Both back hairs take the colour, the hidden one too.
    EXPECT_EQ(PictureOf(deco->DefaultHaiir), "Cruller_hair/3");
    EXPECT_EQ(PictureOf(deco->StraightHair), "straight_hair/3");
  }
  EXPECT_TRUE(deco->HairsColorbtns[0]->interactable);
  EXPECT_FALSE(deco->SprayColorBottle->activeSelf());
  ASSERT_TRUE(deco->NextbtnForHairsColor->activeSelf());

  // Called by name, the way a button in the scene would reach it.
  deco->CallMethod("CallForHairColors");
  EXPECT_TRUE(deco->BraidScroller->activeSelf());
  EXPECT_FALSE(deco->HairScroller->activeSelf());
  EXPECT_FALSE(deco->NextbtnForHairsColor->activeSelf());
  Spray(deco->BraidsColorbtns, 5);
  EXPECT_TRUE(sprayingDimmed);
  EXPECT_EQ(core::GameManager::Instance().BriadColor, 5);
  EXPECT_EQ(PictureOf(design.transform().Find(c.braidPicture)->gameObject()),
            "D" + std::to_string(c.design) + "/5");
  EXPECT_TRUE(deco->NextBtn->activeSelf());
  EXPECT_TRUE(deco->BraidsColorbtns[0]->interactable);
}

// One design for each hair layout: default hair, bun and straight hair.
INSTANTIATE_TEST_SUITE_P(Designs, DecorationColourTest,
                         ::testing::Values(ColourCase{1, "Default", "Braid"},
                                           ColourCase{8, "Bun", "Braid2"},
                                           ColourCase{12, "Default", "Braid"}));

// The colours stay in the game state after a play (the dress-up reads them); the next play's
// girl must not start with them.
TEST_F(DecorationTest, ANewPlayStartsWithHerOwnHairNotTheLastPlaysColours) {
  // Every picture a spray may change: both back hairs, the design's braid (and bun).
  const auto pictures = [this](int design) {
    // deco is read when the lambda is called, not when it is made, so after a second Open it looks
    // at the new scene's objects. Design 8 gives four pictures, the others three.
    std::vector<std::string> shown{PictureOf(deco->DefaultHaiir), PictureOf(deco->StraightHair)};
    engine::Transform& d = deco->Designs[static_cast<size_t>(design - 1)]->transform();
    for (int i = 0; i < d.childCount(); ++i) shown.push_back(PictureOf(d.GetChild(i).gameObject()));
    return shown;
  };
  for (const int design : {1, 8, 12}) {
    Open(design);
    const std::vector<std::string> own = pictures(design);
    Spray(deco->HairsColorbtns, 2);
    deco->CallForHairColors();
    Spray(deco->BraidsColorbtns, 6);
    // Without this check the test would also pass if the sprays had changed nothing at all.
    ASSERT_NE(pictures(design), own) << design;
    // The game state still holds colours 2 and 6 here, so a scene that applied stored colours on
    // opening would fail the comparison.
    Open(design);  // the next play, new objects
    EXPECT_EQ(pictures(design), own) << design;
  }
}

// 42 lies above the palette's range of 1 to 8 and 0 lies below it. Both must be logged and end at
// picture 8 of their own folder.
TEST_F(DecorationTest, AStoredColourOutsideThePaletteShowsTheFirstColour) {
  core::GameManager::Instance().HairColor = 42;
  core::GameManager::Instance().BriadColor = 0;
  Open(1);
  // The relays are called directly because a tap on the palette would first replace the bad
  // numbers with a valid one.
  deco->AfterSprayHairs();  // a spray's relay with no colour chosen
  deco->AfterSprayBraid();
  EXPECT_TRUE(tw.Log().Contains("HairColor 42 is no colour of the palette"));
  EXPECT_TRUE(tw.Log().Contains("BriadColor 0 is no colour of the palette"));
  EXPECT_EQ(PictureOf(deco->DefaultHaiir), "Cruller_hair/8");
  EXPECT_EQ(PictureOf(deco->Designs[0]->transform().Find("Braid")->gameObject()), "D1/8");
}

TEST_F(DecorationTest, PinsArePlacedDraggedAndStayWhereLetGo) {
  Open(1);
  deco->NextCLicked();
  for (int p = 1; p <= 3; ++p) {
    engine::GameObject& pin = PlacePin(p);
    // Names count the pins placed in this scene, not the pictures; they agree here because
    // pictures 1 to 3 are tapped in order.
    EXPECT_EQ(pin.name, "Sticker" + std::to_string(p));
    EXPECT_EQ(PictureOf(pin), "hair_pins/" + std::to_string(p));
    const engine::Vec3 at = pin.transform().localPosition();
    EXPECT_TRUE(at.x >= -1.02f && at.x <= 0.9f && at.y >= 1.41f && at.y <= 2.9f)
        << at.x << ", " << at.y;
    EXPECT_NE(pin.GetComponent<braid::StickersDragPain>(), nullptr) << "draggable once landed";
  }
  engine::GameObject& second = pins->transform().GetChild(1).gameObject();
  DragPin(second, {3, -1});
  EXPECT_FLOAT_EQ(heldZ, 1) << "a dragged pin lies at z = 1";
  EXPECT_NEAR(second.transform().position().x, 3, 0.01f);
  EXPECT_NEAR(second.transform().position().y, -1, 0.01f);
  EXPECT_EQ(second.GetComponent<engine::SpriteRenderer>()->sortingOrder, 20)
      << "draw order back after the drag";

  // Off the picture: put back inside its edge, with a line in the log.
  DragPin(second, {20, 0});
  EXPECT_TRUE(tw.Log().Contains("let go off the picture"));
  // The camera shows 5 units above its centre, so at 1920 by 1080 its right edge lies at about
  // 8.89, well short of the 20 the pin was dragged to.
  EXPECT_LT(second.transform().position().x, 5 * 1920.0f / 1080.0f);
}

TEST_F(DecorationTest, EachFurtherTappedPinLandsApartFromThePinsThere) {
  Open(1);
  deco->NextCLicked();
  // Every new pin is measured against all the earlier ones, 15 pairs for six pins, so a spot that
  // is only clear of the latest pin is not enough. The 1e-4 allows for float rounding.
  std::vector<engine::Vec3> landed;
  for (int p = 1; p <= 6; ++p) {
    const engine::Vec3 at = PlacePin(p).transform().localPosition();
    EXPECT_TRUE(at.x >= -1.02f && at.x <= 0.9f && at.y >= 1.41f && at.y <= 2.9f) << at.x << ", " << at.y;
    for (const engine::Vec3& other : landed)
      EXPECT_GE(std::hypot(at.x - other.x, at.y - other.y), braid::BraidDecoration::kPinsApart - 1e-4f)
          << "pin " << p << " lands on another";
    landed.push_back(at);
  }
}

TEST_F(DecorationTest, APinDraggedFromTheTrayStaysWhereItIsLetGoOnHerHair) {
  Open(1);
  deco->NextCLicked();
  engine::GameObject& tray = pinButtons[2]->gameObject();
  // Pin holds the same number the button passes on a tap: index 2 is pin 3, so both ways must give
  // "hair_pins/3".
  tray.AddComponent<braid::PinTrayDrag>().Pin = 3;
  const engine::Vec2 onHair{0.4f, 2.3f};
  // The tray button sits on the canvas, so it is pressed at its screen point, while the drags that
  // follow are given in world units over the girl.
  tw.PressScreen(tw.ScreenPointOf(tray));
  tw.DragTo({0, 0});
  tw.DragTo(onHair);
  ASSERT_EQ(pins->transform().childCount(), 1) << "the drag carries a pin from the tray";
  engine::GameObject& pin = pins->transform().GetChild(0).gameObject();
  EXPECT_NEAR(pin.transform().position().x, onHair.x, 0.01f) << "under the finger";
  tw.ReleaseAt(onHair);
  tw.Tick(2);
  // The button is still wired to StickersPlace, so a release that also counted as a click would
  // leave a second pin here.
  EXPECT_EQ(pins->transform().childCount(), 1) << "a drag is not a tap as well";
  EXPECT_EQ(PictureOf(pin), "hair_pins/3");
  EXPECT_NEAR(pin.transform().localPosition().x, onHair.x, 0.01f);
  EXPECT_NEAR(pin.transform().localPosition().y, onHair.y, 0.01f);
  EXPECT_NE(pin.GetComponent<braid::StickersDragPain>(), nullptr) << "it can be moved like a tapped pin";

  // Let go beside her, it is kept on her hair.
  tw.PressScreen(tw.ScreenPointOf(tray));
  tw.DragTo({5, -3});
  tw.ReleaseAt({5, -3});
  // (5, -3) is too far right and too low, and each axis is brought back on its own: x to the
  // largest allowed value, y to the smallest. Child 1 is this second pin, behind the one already
  // placed.
  const engine::Vec3 kept = pins->transform().GetChild(1).gameObject().transform().localPosition();
  EXPECT_FLOAT_EQ(kept.x, braid::BraidDecoration::kLandingMax.x);
  EXPECT_FLOAT_EQ(kept.y, braid::BraidDecoration::kLandingMin.y);
}

TEST_F(DecorationTest, DeleteZonesRemoveOnlyPins) {
  Open(1);
  deco->NextCLicked();
  for (size_t z = 0; z < zones.size(); ++z) {
    SCOPED_TRACE(zones[z]->name);
    engine::GameObject& pin = PlacePin(1);
    // Taken before the drag, as the pin may be gone after it; the reference then gives null
    // instead of pointing at a destroyed object.
    const engine::ObjectRef ref = pin.ref();
    DragPin(pin, zones[z]->transform().position().xy());
    // z counts from 0, so 0 to 4 are Delete1 to Delete5 and 5 is Delete6, where the pin must
    // survive.
    EXPECT_EQ(ref.Get() == nullptr, z < 5)
        << "Delete1 to Delete5 remove the pin, another name nothing";
  }
  // Something not tagged as a pin is left alone.
  engine::GameObject& other = tw.MakeObject("Brush");
  other.AddComponent<engine::BoxCollider2D>();
  other.transform().SetPosition(zones[0]->transform().position());
  tw.Tick(3);
  EXPECT_FALSE(other.IsDestroyed());
  // Numbers are never reused: the next pin after five deleted and one kept is the seventh.
  EXPECT_EQ(PlacePin(2).name, "Sticker7");
}

TEST_F(DecorationTest, APinDeletedBeforeItLandsIsForgotten) {
  Open(1);
  deco->NextCLicked();
  // Called directly rather than through PlacePin, which would wait until the pin has landed; here
  // it has to be destroyed while still on its way.
  deco->StickersPlace(4);
  world().Destroy(pins->transform().GetChild(0).gameObject());
  // One second runs past the moment of landing, so whatever was still pending for the destroyed
  // pin has had its chance to run. The number 1 stays used up, hence "Sticker2" next.
  tw.TickSeconds(1);
  EXPECT_EQ(pins->transform().childCount(), 0);
  EXPECT_EQ(PlacePin(4).name, "Sticker2");
}

// NextCLicked does two jobs: the first call swaps the colour panels for the pins, the second
// leaves the scene. Pins can be placed only between the two.
TEST_F(DecorationTest, SecondNextFixesThePinsAndCarriesThemIntoTheDressUp) {
  Open(1);
  deco->NextCLicked();
  EXPECT_TRUE(deco->PinsScroller->activeSelf());
  EXPECT_FALSE(deco->HairScroller->activeSelf());
  EXPECT_FALSE(deco->Hairbtn->activeSelf());
  EXPECT_EQ(world().scenes().GetActiveScene().name, "BraidDecoration") << "the first Next stays";
  PlacePin(1);
  PlacePin(5);
  deco->NextCLicked();
  tw.Tick(2);
  EXPECT_EQ(world().scenes().GetActiveScene().name, "DressUp");
  // Looked up by name in the new scene, which shows that HairPins outlived the change while the
  // BraidDecoration object did not. deco must not be used from here on.
  engine::GameObject* carried = world().Find("HairPins");
  ASSERT_NE(carried, nullptr);
  ASSERT_EQ(carried->transform().childCount(), 2);
  for (int c = 0; c < 2; ++c) {
    engine::GameObject& pin = carried->transform().GetChild(c).gameObject();
    // With both the collider and the drag switched off, a pin can no longer be picked up in the
    // dress-up.
    EXPECT_FALSE(pin.GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(pin.GetComponent<braid::StickersDragPain>()->enabled());
  }
  EXPECT_EQ(world().Find("BraidDecoration"), nullptr);
}

class DecorationWithoutDressUpTest : public DecorationTest {
 protected:
  // TEST_F creates its fixture without arguments, so the choice of no "DressUp" scene needs a
  // class of its own.
  DecorationWithoutDressUpTest() : DecorationTest(false) {}
};

TEST_F(DecorationWithoutDressUpTest, TheLoadingSceneTakesOver) {
  Open(1);
  deco->NextCLicked();
  PlacePin(2);
  deco->NextCLicked();
  tw.Tick(2);
  EXPECT_TRUE(tw.Log().Contains("this build has no \"DressUp\" scene"));
  // The wanted scene's name stays in the game state although "Loading" is the scene that opens.
  EXPECT_EQ(core::GameManager::Instance().ScenetoLoad, "DressUp");
  EXPECT_EQ(world().scenes().GetActiveScene().name, "Loading");
  EXPECT_EQ(world().Find("HairPins"), nullptr) << "no pins left hanging over the next scenes";
}

}  // namespace
