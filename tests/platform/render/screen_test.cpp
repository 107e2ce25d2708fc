#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>

#include "frontend_fixture.h"
#include "platform/device/safe_file.h"
#include "platform/render/image_codec.h"
#include "platform/render/particle_layout.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sdl/sdl_window.h"
#include "platform/render/sdl/texture_slot.h"

namespace {

using namespace render_test;  // NOLINT: the fixture's colours and helpers

TEST_F(FrontendTest, DrawsSpritesFromFilesAndMemoryAndAHalfFilledBar) {
  Open();
  // The sprite's picture is a real file under sprites/, loaded through the resources.
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(
      device::WriteFileReplacing(dir / "red.png", render::EncodePng(Solid(100, 100, kRed))));
  MakeCamera();
  GameObject& sprite = tw.MakeObject("Red");
  sprite.AddComponent<engine::SpriteRenderer>().sprite = tw.world().resources().LoadSprite("red");
  ASSERT_TRUE(sprite.GetComponent<engine::SpriteRenderer>()->sprite);

  GameObject& canvas = MakeCanvas();
  auto& bar = MakeImage(canvas, {0, -400}, {400, 40}, kGreen);
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.fillAmount = 0.5f;
  GameObject& photo = tw.MakeObject("Photo", &canvas);
  photo.transform().SetLocalPosition({-700, 300, 0});
  photo.AddComponent<engine::RawImage>().texture = Flat("capture", {1, 0, 1, 1});
  Frame();

  ASSERT_EQ(shot.width, 480);
  ASSERT_EQ(shot.height, 270);
  // 100 pixels at 100 per unit is one unit: 108 design pixels at the default camera size.
  EXPECT_TRUE(Is(At(960, 540), kRed)) << Describe(At(960, 540));
  EXPECT_TRUE(Is(At(960 + 40, 540 - 40), kRed));
  EXPECT_TRUE(Is(At(960 + 70, 540), kBlue));
  // The bar spans 760..1160 at y 940; half filled from the left.
  EXPECT_TRUE(Is(At(780, 940), kGreen)) << Describe(At(780, 940));
  EXPECT_TRUE(Is(At(940, 940), kGreen));
  EXPECT_TRUE(Is(At(1000, 940), kBlue)) << Describe(At(1000, 940));
  EXPECT_TRUE(Is(At(740, 940), kBlue));
  EXPECT_TRUE(Is(At(260, 240), {1, 0, 1, 1})) << Describe(At(260, 240));
}

// Pictures from files are decoded together when a frame first needs them; an opaque one drawn
// at full alpha is copied rather than blended, which must not stop it from fading, nor let a
// see-through picture cover what is behind it.
TEST_F(FrontendTest, FilePicturesBlendAsTheirPixelsAndAlphaSay) {
  Open();
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  render::RgbaImage glass = Solid(100, 100, kRed);
  for (size_t i = 3; i < glass.pixels.size(); i += 4) glass.pixels[i] = 128;
  ASSERT_TRUE(
      device::WriteFileReplacing(dir / "red.png", render::EncodePng(Solid(100, 100, kRed))));
  ASSERT_TRUE(device::WriteFileReplacing(dir / "glass.png", render::EncodePng(glass)));
  MakeCamera(kBlue);
  auto& sprite = tw.MakeObject("Picture").AddComponent<engine::SpriteRenderer>();
  const Color kPurple{0.5f, 0, 0.5f, 1};
  struct Case {
    const char* picture;
    float alpha;
    Color seen;
  } const cases[] = {
      {"red", 1.0f, kRed},
      {"red", 0.5f, kPurple},
      {"glass", 1.0f, kPurple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " at alpha " + std::to_string(c.alpha));
    sprite.sprite = tw.world().resources().LoadSprite(c.picture);
    ASSERT_TRUE(sprite.sprite);
    sprite.color = {1, 1, 1, c.alpha};
    Frame();
    EXPECT_TRUE(Is(At(960, 540), c.seen)) << Describe(At(960, 540));
    EXPECT_TRUE(Is(At(960 + 80, 540), kBlue)) << "the picture is a unit wide";
  }
}

// What cannot show (off screen, or outside the view it scrolls in) is not drawn and its picture
// not even loaded until it moves into sight: a strip of fourteen design cards shows one.
TEST_F(FrontendTest, PicturesOutOfSightAreLoadedOnlyWhenTheyComeIntoView) {
  Open();
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(
      device::WriteFileReplacing(dir / "red.png", render::EncodePng(Solid(100, 100, kRed))));
  ASSERT_TRUE(
      device::WriteFileReplacing(dir / "green.png", render::EncodePng(Solid(100, 100, kGreen))));
  MakeCamera(kBlue);
  GameObject& canvas = MakeCanvas();
  GameObject& view = tw.MakeObject("View", &canvas);
  view.transform().rectSize = {400, 400};
  view.AddComponent<engine::ScrollRect>();
  auto& card = MakeImage(view, {1000, 0}, {200, 200}, Color::white());  // right of the view
  card.sprite = tw.world().resources().LoadSprite("red");
  auto& far = tw.MakeObject("Far").AddComponent<engine::SpriteRenderer>();  // right of the screen
  far.sprite = tw.world().resources().LoadSprite("green");
  far.transform().SetLocalPosition({20, 0, 0});
  const auto loaded = [](const engine::SpriteRef& sprite) {
    const render::sdl::TextureSlot* slot = render::sdl::AsTextureSlot(sprite->texture);
    return slot && slot->texture;
  };
  Frame();
  EXPECT_FALSE(loaded(card.sprite)) << "outside its view";
  EXPECT_FALSE(loaded(far.sprite)) << "off screen";
  EXPECT_TRUE(Is(At(960, 540), kBlue));
  card.transform().SetLocalPosition({0, 0, 0});
  far.transform().SetLocalPosition({0, 0, 0});
  Frame();
  EXPECT_TRUE(loaded(card.sprite));
  EXPECT_TRUE(loaded(far.sprite));
  EXPECT_TRUE(Is(At(960, 540), kRed))
      << "the card, on its canvas over the world: " << Describe(At(960, 540));
}

// A window makes the pictures a scene names, shown or not, as the scene is built or while it
// waits for the display after the first frame, so that no later frame waits for one to be
// decoded; one that first shows at the window's scale is kept as made, one drawn a little
// larger is made again at the size it shows in the wait after it first shows.
TEST_F(FrontendTest, PicturesTheSceneNamesAreMadeBeforeTheyShowInAWindow) {
#if defined(__SANITIZE_ADDRESS__)
  // The system's graphics libraries a window loads keep allocations the leak checker then
  // reports as the test's own.
  GTEST_SKIP() << "not under the address sanitizer";
#endif
  render::FrontendOptions options;
  options.width = 480;
  options.height = 270;
  options.audio = false;
  options.vsync = false;
  options.textureBudgetBytes = textureBudget;
  frontend = render::CreateFrontend(tw.world(), options);
  ASSERT_TRUE(frontend);
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  for (const auto& [name, color] : {std::pair{"red", kRed}, {"green", kGreen}, {"white", Color::white()}})
    ASSERT_TRUE(device::WriteFileReplacing(dir / (std::string(name) + ".png"),
                                           render::EncodePng(Solid(100, 100, color))));
  engine::Image* hidden = nullptr;  // drawn at its own size once shown
  engine::Image* grown = nullptr;   // drawn a fifth larger once shown
  tw.world().scenes().Register("Pictures", 0, [&](engine::World& w, std::string&) {
    MakeCamera(kBlue);
    GameObject& canvas = MakeCanvas();
    MakeImage(canvas, {-300, 0}, {100, 100}, Color::white()).sprite = w.resources().LoadSprite("red");
    hidden = &MakeImage(canvas, {0, 0}, {100, 100}, Color::white());
    hidden->sprite = w.resources().LoadSprite("green");
    grown = &MakeImage(canvas, {400, 0}, {120, 120}, Color::white());
    grown->sprite = w.resources().LoadSprite("white");
    hidden->gameObject().SetActive(false);
    grown->gameObject().SetActive(false);
    return true;
  });
  tw.world().scenes().LoadScene("Pictures");
  for (int frame = 0; frame < 3; ++frame) {  // the first frame of a run has no wait to use
    tw.Tick();
    screen().Present();
  }
  const auto slot = [](const engine::Image* image) {
    return render::sdl::AsTextureSlot(image->sprite->texture);
  };
  ASSERT_TRUE(slot(hidden) && slot(hidden)->texture) << "named by an object not shown";
  ASSERT_TRUE(slot(grown) && slot(grown)->texture);
  SDL_Texture* const made = slot(hidden)->texture;
  hidden->gameObject().SetActive(true);
  grown->gameObject().SetActive(true);
  Frame();
  screen().Present();  // the wait after the frame that first showed them
  Frame();
  EXPECT_EQ(slot(hidden)->texture, made) << "made at the size it shows: not made again";
  EXPECT_FLOAT_EQ(slot(hidden)->scaleX, 0.25f);
  int w = 0, h = 0;
  SDL_QueryTexture(slot(grown)->texture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 30) << "120 design pixels in a window a quarter of the design's width";
  EXPECT_EQ(h, 30);
  EXPECT_TRUE(Is(At(960 - 300, 540), kRed)) << Describe(At(960 - 300, 540));
  EXPECT_TRUE(Is(At(960, 540), kGreen)) << Describe(At(960, 540));
  EXPECT_TRUE(Is(At(960 + 400, 540), Color::white())) << Describe(At(960 + 400, 540));
}

// Decoded pictures are held to the screen's budget: past it the one drawn longest ago goes,
// never one the frame shows, and a picture that went is decoded again when it is next drawn.
TEST_F(FrontendTest, PicturesPastTheBudgetGoLeastRecentlyDrawnFirstAndComeBackWhenDrawn) {
  textureBudget = 2 * 100 * 100 * 4;  // two of the pictures below
  Open();
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  const std::pair<const char*, Color> pictures[] = {
      {"red", kRed}, {"green", kGreen}, {"white", Color::white()}};
  for (const auto& [name, colour] : pictures)
    ASSERT_TRUE(device::WriteFileReplacing(dir / (std::string(name) + ".png"),
                                           render::EncodePng(Solid(100, 100, colour))));
  MakeCamera(kBlue);
  auto& shown = tw.MakeObject("Shown").AddComponent<engine::SpriteRenderer>();
  const auto sprite = [&](const char* name) { return tw.world().resources().LoadSprite(name); };
  const auto loaded = [&](const char* name) {
    const render::sdl::TextureSlot* slot = render::sdl::AsTextureSlot(sprite(name)->texture);
    return slot && slot->texture;
  };
  const auto show = [&](const char* name, Color seen) {
    SCOPED_TRACE(name);
    shown.sprite = sprite(name);
    Frame();
    EXPECT_TRUE(Is(At(960, 540), seen)) << Describe(At(960, 540));
  };
  show("red", kRed);
  show("green", kGreen);
  EXPECT_TRUE(loaded("red") && loaded("green")) << "within the budget both stay";
  show("white", Color::white());
  EXPECT_FALSE(loaded("red")) << "drawn longest ago";
  EXPECT_TRUE(loaded("green") && loaded("white"));
  show("red", kRed);
  EXPECT_FALSE(loaded("green"));

  // A frame that shows more than the budget keeps all it shows.
  auto& second = tw.MakeObject("Second").AddComponent<engine::SpriteRenderer>();
  second.sprite = sprite("green");
  second.transform().SetLocalPosition({-4, 0, 0});
  auto& third = tw.MakeObject("Third").AddComponent<engine::SpriteRenderer>();
  third.sprite = sprite("white");
  third.transform().SetLocalPosition({4, 0, 0});
  Frame();
  EXPECT_TRUE(loaded("red") && loaded("green") && loaded("white"));
  EXPECT_TRUE(Is(At(960, 540), kRed));
  EXPECT_TRUE(Is(At(960 - 432, 540), kGreen)) << Describe(At(960 - 432, 540));
  EXPECT_TRUE(Is(At(960 + 432, 540), Color::white())) << Describe(At(960 + 432, 540));
}

// A run that goes round the same scenes draws more than the budget in each round: the
// pictures that came back after they went (a menu's, a girl's) outlast those made only once,
// even when those were drawn since, so the next round finds them still decoded.
TEST_F(FrontendTest, PicturesThatCameBackOutlastPicturesMadeOnce) {
  textureBudget = 2 * 100 * 100 * 4;  // two of the pictures below
  Open();
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  const std::string names = "rgw";
  for (const char name : names)
    ASSERT_TRUE(device::WriteFileReplacing(dir / (std::string(1, name) + ".png"),
                                           render::EncodePng(Solid(100, 100, kRed))));
  MakeCamera(kBlue);
  auto& shown = tw.MakeObject("Shown").AddComponent<engine::SpriteRenderer>();
  const auto sprite = [&](char name) {
    return tw.world().resources().LoadSprite(std::string(1, name));
  };
  // r and g, then w: r goes (all made once; r drawn longest ago). r again: g goes. w is drawn
  // after r, so r is the one drawn longest ago when g comes back; yet r was made twice.
  for (const char name : std::string("rgwrwg")) {
    shown.sprite = sprite(name);
    Frame();
  }
  const auto loaded = [&](char name) {
    const render::sdl::TextureSlot* slot = render::sdl::AsTextureSlot(sprite(name)->texture);
    return slot && slot->texture;
  };
  EXPECT_TRUE(loaded('r')) << "made twice: kept";
  EXPECT_FALSE(loaded('w')) << "made once: gone, though drawn after r";
  EXPECT_TRUE(loaded('g')) << "drawn now";
}

// When the screen goes it says what its budget for decoded pictures was and whether it held:
// it holds unless one frame drew more than the budget.
TEST_F(FrontendTest, TheLogSaysWhetherThePicturesBudgetHeld) {
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  for (const char* name : {"red", "green", "white"})
    ASSERT_TRUE(device::WriteFileReplacing(dir / (std::string(name) + ".png"),
                                            render::EncodePng(Solid(100, 100, kRed))));
  MakeCamera(kBlue);
  struct Case {
    int shownTogether;
    const char* said;
  } const cases[] = {
      {1, "screen: the decoded pictures' budget of 0.1 MB held (0.1 MB at most, "},
      {3, "screen: the decoded pictures' budget of 0.1 MB did not hold: one frame drew 0.1 MB"},
  };
  textureBudget = 2 * 100 * 100 * 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownTogether);
    Open();
    std::vector<GameObject*> shown;
    const char* names[] = {"red", "green", "white"};
    // One after another, then `shownTogether` of them in one frame.
    for (const char* name : names) {
      GameObject& o = tw.MakeObject(name);
      o.AddComponent<engine::SpriteRenderer>().sprite = tw.world().resources().LoadSprite(name);
      shown.push_back(&o);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = 0; j < shown.size(); ++j) shown[j]->SetActive(j == i);
      Frame();
    }
    for (int j = 0; j < 3; ++j) {
      shown[static_cast<size_t>(j)]->SetActive(j < c.shownTogether);
      shown[static_cast<size_t>(j)]->transform().SetLocalPosition({4.0f * static_cast<float>(j - 1), 0, 0});
    }
    Frame();
    frontend.reset();
    EXPECT_EQ(tw.Log().Count("decoded pictures"), 1);
    EXPECT_TRUE(tw.Log().Contains(c.said));
    tw.Log().Clear();
    for (GameObject* o : shown) o->SetActive(false);
  }
}

// A picture from a file is made at the size the window shows it (grown when the window is
// larger than the design), so it is copied pixel for pixel instead of stretched at every copy.
// When the window changes size it is made again.
TEST_F(FrontendTest, FilePicturesAreMadeAtTheWindowsScaleAndAgainWhenItChanges) {
  Open(480, 270);
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  const render::RgbaImage halves = Halves(400, 200);
  ASSERT_TRUE(device::WriteFileReplacing(dir / "halves.png", render::EncodePng(halves)));
  MakeCamera(kBlue);
  GameObject& canvas = MakeCanvas();
  auto& image = MakeImage(canvas, {0, 0}, {400, 200}, Color::white());
  image.sprite = tw.world().resources().LoadSprite("halves");
  ASSERT_TRUE(image.sprite);
  SDL_Window* window = static_cast<render::sdl::SdlWindow&>(frontend->window()).handle();
  struct Case {
    int windowW, windowH, textureW, textureH;
  } const cases[] = {
      {480, 270, 100, 50},  {960, 540, 200, 100},  {1920, 1080, 400, 200},
      {2560, 1440, 533, 267}, {640, 360, 133, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
    SDL_SetWindowSize(window, c.windowW, c.windowH);
    ASSERT_TRUE(frontend->window().PollEvents());
    Frame();
    ASSERT_EQ(shot.width, c.windowW);
    const render::sdl::TextureSlot* slot = render::sdl::AsTextureSlot(image.sprite->texture);
    ASSERT_TRUE(slot && slot->texture);
    int w = 0, h = 0;
    SDL_QueryTexture(slot->texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, c.textureW);
    EXPECT_EQ(h, c.textureH);
    EXPECT_TRUE(Is(At(960 - 100, 540), kRed)) << Describe(At(960 - 100, 540));
    EXPECT_TRUE(Is(At(960 + 100, 540), kGreen)) << Describe(At(960 + 100, 540));
    EXPECT_TRUE(Is(At(960 - 220, 540), kBlue)) << "the picture is 400 design pixels wide";
  }
}

// A picture copied pixel for pixel is copied without its see-through margins: what shows
// stays where it was, mirrored or not, at the window's scale or grown.
TEST_F(FrontendTest, PicturesCopiedWithoutTheirSeeThroughMarginsShowWhereTheyWere) {
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  // 200 x 200, see-through but for a red block near the top-left corner.
  render::RgbaImage corner = Solid(200, 200, kRed);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      if (x < 20 || x >= 60 || y < 20 || y >= 60)
        corner.pixels[(static_cast<size_t>(y) * 200 + x) * 4 + 3] = 0;
  ASSERT_TRUE(device::WriteFileReplacing(dir / "corner.png", render::EncodePng(corner)));
  struct Case {
    int windowW, windowH;
    bool flipX, flipY;
  } const cases[] = {
      {480, 270, false, false}, {480, 270, true, false}, {480, 270, false, true},
      {480, 270, true, true},   {1920, 1080, true, false}, {1920, 1080, false, true},
  };
  MakeCamera(kBlue);
  auto& sprite = tw.MakeObject("Corner").AddComponent<engine::SpriteRenderer>();
  sprite.sprite = tw.world().resources().LoadSprite("corner");
  ASSERT_TRUE(sprite.sprite);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + (c.flipX ? " flipped across" : "") +
                 (c.flipY ? " flipped up" : ""));
    frontend.reset();
    Open(c.windowW, c.windowH);
    sprite.flipX = c.flipX;
    sprite.flipY = c.flipY;
    Frame();
    // The block's centre lies 60 picture pixels left of and above the picture's, at 1.08
    // design pixels each (two units of 108).
    const float x = 960 + (c.flipX ? 64.8f : -64.8f), y = 540 + (c.flipY ? 64.8f : -64.8f);
    EXPECT_TRUE(Is(At(x, y), kRed)) << Describe(At(x, y));
    EXPECT_TRUE(Is(At(1920 - x, y), kBlue)) << Describe(At(1920 - x, y));
    EXPECT_TRUE(Is(At(x, 1080 - y), kBlue)) << Describe(At(x, 1080 - y));
    EXPECT_TRUE(Is(At(960, 540), kBlue));
  }
}

TEST_F(FrontendTest, FillMethodsCropTheImage) {
  Open();
  MakeCamera();
  GameObject& canvas = MakeCanvas();
  auto& image = MakeImage(canvas, {0, 0}, {400, 400}, kGreen);
  struct Case {
    engine::Image::FillMethod method;
    float amount;
    bool topLeft, topRight, bottomLeft, bottomRight;
  };
  using M = engine::Image::FillMethod;
  const Case cases[] = {
      {M::Horizontal, 0.5f, true, false, true, false},
      {M::Vertical, 0.5f, false, false, true, true},
      {M::Radial360, 0.25f, false, true, false, false},
      {M::Radial360, 0.75f, false, true, true, true},
      {M::Radial360, 0.0f, false, false, false, false},
      {M::None, 0.3f, true, true, true, true},
  };
  // A plain colour and a picture take different paths to the screen; both crop alike.
  for (bool picture : {false, true})
    for (const Case& c : cases) {
      image.sprite = picture ? Flat("green", kGreen) : nullptr;
      image.color = picture ? Color::white() : kGreen;
      image.fillMethod = c.method;
      image.fillAmount = c.amount;
      Frame();
      SCOPED_TRACE(std::string(picture ? "picture" : "colour") + " method " +
                   std::to_string(static_cast<int>(c.method)) + " amount " +
                   std::to_string(c.amount));
      EXPECT_EQ(Is(At(860, 440), kGreen), c.topLeft);
      EXPECT_EQ(Is(At(1060, 440), kGreen), c.topRight);
      EXPECT_EQ(Is(At(860, 640), kGreen), c.bottomLeft);
      EXPECT_EQ(Is(At(1060, 640), kGreen), c.bottomRight);
    }
}

TEST_F(FrontendTest, StacksBySortingOrderThenDepthThenHierarchy) {
  Open();
  MakeCamera();
  GameObject& red = tw.MakeObject("Red");
  GameObject& green = tw.MakeObject("Green");
  auto& r = red.AddComponent<engine::SpriteRenderer>();
  auto& g = green.AddComponent<engine::SpriteRenderer>();
  r.sprite = Flat("red", kRed);
  g.sprite = Flat("green", kGreen);
  struct Case {
    int redOrder;
    float redZ;
    int greenOrder;
    float greenZ;
    Color top;
  };
  const Case cases[] = {
      {1, 0, 0, 0, kRed},     // sorting order wins
      {0, -5, 1, 5, kGreen},  // ...over depth
      {0, 1, 0, 2, kRed},     // same order: the nearer (smaller z) on top
      {0, 0, 0, 0, kGreen},   // same order and depth: the later in the hierarchy
  };
  for (const Case& c : cases) {
    r.sortingOrder = c.redOrder;
    g.sortingOrder = c.greenOrder;
    red.transform().SetLocalPosition({0, 0, c.redZ});
    green.transform().SetLocalPosition({0, 0, c.greenZ});
    Frame();
    EXPECT_TRUE(Is(At(960, 540), c.top))
        << c.redOrder << " " << c.redZ << " " << c.greenOrder << " " << c.greenZ;
  }

  // Every canvas draws over the world, and a higher canvas sorting order over a lower one
  // even when it comes first in the hierarchy.
  GameObject& high = MakeCanvas(5);
  MakeImage(high, {0, 0}, {50, 50}, {1, 1, 0, 1});
  GameObject& low = MakeCanvas(0);
  MakeImage(low, {0, 0}, {200, 200}, {1, 1, 1, 1});
  Frame();
  EXPECT_TRUE(Is(At(960, 540), {1, 1, 0, 1})) << Describe(At(960, 540));
  EXPECT_TRUE(Is(At(960 + 60, 540), {1, 1, 1, 1}));

  // A canvas inside another draws above the rest of it, where its parents place it.
  engine::Image& holder = MakeImage(low, {300, 0}, {10, 10}, {1, 1, 1, 1});
  engine::Image& lifted = MakeImage(holder.gameObject(), {100, 0}, {60, 60}, {1, 0, 1, 1});
  lifted.gameObject().AddComponent<engine::Canvas>().sortingOrder = 1;
  MakeImage(low, {400, 0}, {100, 100}, {0, 1, 1, 1});
  Frame();
  EXPECT_TRUE(Is(At(960 + 400, 540), {1, 0, 1, 1})) << Describe(At(960 + 400, 540));
  EXPECT_TRUE(Is(At(960 + 440, 540), {0, 1, 1, 1}));
}

// A large picture copied pixel for pixel goes square by square: its see-through squares are
// left out, its solid ones copied, the rest blended; whatever the window's scale and the
// picture's alpha, every pixel shows as one copy of it would, with no seam between squares.
TEST_F(FrontendTest, LargePicturesCopiedSquareBySquareShowAsOneCopy) {
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  // Left half solid red; right half see-through above, half-alpha green below.
  render::RgbaImage picture = Solid(512, 512, kRed);
  for (int y = 0; y < 512; ++y)
    for (int x = 256; x < 512; ++x) {
      uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * 512 + x) * 4];
      p[0] = 0;
      p[1] = y < 256 ? 0 : 255;
      p[3] = y < 256 ? 0 : 128;
    }
  ASSERT_TRUE(device::WriteFileReplacing(dir / "squares.png", render::EncodePng(picture)));
  struct Case {
    int windowW, windowH;
    float alpha;
    Color solid, blended;  // over the blue background
  } const cases[] = {
      {1920, 1080, 1, kRed, {0, 0.5f, 0.5f, 1}},
      {960, 540, 1, kRed, {0, 0.5f, 0.5f, 1}},
      {1920, 1080, 0.5f, {0.5f, 0, 0.5f, 1}, {0, 0.25f, 0.75f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + " wide, alpha " + std::to_string(c.alpha));
    Open(c.windowW, c.windowH);
    GameObject& camera = MakeCamera(kBlue);
    GameObject& canvas = MakeCanvas();
    auto& image = MakeImage(canvas, {0, 0}, {512, 512}, {1, 1, 1, c.alpha});
    image.sprite = tw.world().resources().LoadSprite("squares");
    Frame();
    const render::sdl::TextureSlot* slot = render::sdl::AsTextureSlot(image.sprite->texture);
    ASSERT_TRUE(slot && !slot->tiles.empty()) << "large enough to go square by square";
    for (float y : {284.0f + 1, 412.0f, 540.0f - 1}) {
      for (float x = 704 + 1; x < 960 - 1; x += 1)
        if (!Is(At(x, y), c.solid)) {
          ADD_FAILURE() << "solid half at " << x << "," << y << ": " << Describe(At(x, y));
          break;
        }
    }
    for (float x = 962; x < 1216 - 1; x += 1) {
      if (!Is(At(x, 412), kBlue)) {
        ADD_FAILURE() << "see-through quarter at " << x << ": " << Describe(At(x, 412));
        break;
      }
      if (!Is(At(x, 668), c.blended)) {
        ADD_FAILURE() << "half-alpha quarter at " << x << ": " << Describe(At(x, 668));
        break;
      }
    }
    EXPECT_TRUE(Is(At(700, 540), kBlue)) << "the picture is 512 design pixels wide";
    camera.SetActive(false);  // the next case's picture is drawn alone
    canvas.SetActive(false);
    frontend.reset();
  }
}

// A picture from a file drawn turned (the software renderer copies it as the block of pixels
// it covers, made once while it stays put) lands where its object's turn puts it, in a
// window of the design's size and a smaller one, tinted as its colour says.
TEST_F(FrontendTest, TurnedFilePicturesShowWhereTheirTurnPutsThem) {
  const auto dir = tw.resourceDir() / "sprites";
  std::filesystem::create_directories(dir);
  const render::RgbaImage halves = Halves(200, 50);
  ASSERT_TRUE(device::WriteFileReplacing(dir / "halves.png", render::EncodePng(halves)));
  struct Case {
    int windowW, windowH;
    float degrees;
    Color tint;
  } const cases[] = {
      {1920, 1080, 30, Color::white()}, {480, 270, 30, Color::white()},
      {1920, 1080, 135, Color::white()}, {1920, 1080, -10, {1, 1, 1, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + " wide, turned " + std::to_string(c.degrees));
    Open(c.windowW, c.windowH);
    GameObject& camera = MakeCamera();
    auto& bar = tw.MakeObject("Bar").AddComponent<engine::SpriteRenderer>();
    bar.sprite = tw.world().resources().LoadSprite("halves");
    bar.color = c.tint;
    bar.transform().SetLocalRotationZ(c.degrees);
    // 2 x 0.5 units at 108 design pixels a unit; y grows downwards on the screen.
    const float a = c.degrees * engine::mathf::kDeg2Rad;
    const auto along = [&](float d, float across) {
      return engine::Vec2{960 + d * std::cos(a) + across * std::sin(a),
                          540 - d * std::sin(a) + across * std::cos(a)};
    };
    for (int frame = 0; frame < 2; ++frame) {  // made, then copied as made
      Frame();
      const Color green = c.tint.a < 1 ? Color{0, 0.5f, 0.5f, 1} : kGreen;
      const Color red = c.tint.a < 1 ? Color{0.5f, 0, 0.5f, 1} : kRed;
      for (const auto& [d, across, want] : {std::tuple{80.0f, 0.0f, green}, {-80.0f, 0.0f, red},
                                           {30.0f, 20.0f, green}, {-30.0f, -20.0f, red},
                                           {0.0f, 45.0f, kBlue}, {120.0f, 0.0f, kBlue}}) {
        const engine::Vec2 p = along(d, across);
        EXPECT_TRUE(Is(At(p.x, p.y), want)) << d << " along, " << across << " across: "
                                            << Describe(At(p.x, p.y));
      }
    }
    bar.gameObject().SetActive(false);  // the next case's bar is drawn alone
    camera.SetActive(false);
    frontend.reset();
  }
}

TEST_F(FrontendTest, SpritesTurnScaleAndMirrorWithTheirObject) {
  Open();
  MakeCamera();
  // Left half red, right half green: a mirrored picture shows green on the left.
  const render::RgbaImage halves = Halves(200, 50);
  GameObject& parent = tw.MakeObject("Parent");
  GameObject& bar = tw.MakeObject("Bar", &parent);
  auto& sprite = bar.AddComponent<engine::SpriteRenderer>();
  sprite.sprite =
      tw.world().resources().MakeSprite("halves", 200, 50, render::MakeTextureData(halves));
  // 2 x 0.5 units at 108 design pixels a unit.
  Frame();
  EXPECT_TRUE(Is(At(960 - 60, 540), kRed));
  EXPECT_TRUE(Is(At(960 + 60, 540), kGreen));
  EXPECT_TRUE(Is(At(960, 540 - 40), kBlue));

  sprite.flipX = true;
  Frame();
  EXPECT_TRUE(Is(At(960 - 60, 540), kGreen));
  EXPECT_TRUE(Is(At(960 + 60, 540), kRed));

  // Turned a quarter left through the parent and doubled: the right end now points up.
  sprite.flipX = false;
  parent.transform().SetLocalRotationZ(90);
  parent.transform().SetLocalScale({2, 2, 1});
  Frame();
  EXPECT_TRUE(Is(At(960, 540 - 150), kGreen)) << Describe(At(960, 540 - 150));
  EXPECT_TRUE(Is(At(960, 540 + 150), kRed));
  EXPECT_TRUE(Is(At(960 + 80, 540), kBlue)) << "half a unit wide, doubled: 54 pixels each side";
}

TEST_F(FrontendTest, TextLabelDrawsInsideItsRectangle) {
  Open(960, 540);
  MakeCamera({0, 0, 0, 1});
  GameObject& canvas = MakeCanvas();
  GameObject& label = tw.MakeObject("Label", &canvas);
  label.transform().rectSize = {600, 120};
  auto& text = label.AddComponent<engine::Text>();
  text.text = "Hello salon";
  text.color = Color::white();
  text.fontSize = 80;
  Frame();
  int inside = 0, outside = 0;
  for (int y = 0; y < 1080; y += 4)
    for (int x = 0; x < 1920; x += 4) {
      if (At(static_cast<float>(x), static_cast<float>(y)).r < 200) continue;
      const bool in = x >= 660 && x <= 1260 && y >= 480 && y <= 600;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);

  text.color = kRed;  // tinted, not rendered again
  Frame();
  int red = 0;
  for (int x = 660; x <= 1260; x += 2)
    for (int y = 480; y <= 600; y += 2)
      if (At(static_cast<float>(x), static_cast<float>(y)).r > 200 &&
          At(static_cast<float>(x), static_cast<float>(y)).g < 60)
        ++red;
  EXPECT_GT(red, 50);
}

// A scroll view shows its content only inside its own rectangle, in a window of the design's
// shape and in one with letterbox bars, along both drawing paths (an upright colour goes as a
// rectangle, a turned picture as triangles); a view inside it shows only where both overlap.
TEST_F(FrontendTest, ScrollViewShowsItsContentOnlyInsideItsRectangle) {
  const Color kYellow{1, 1, 0, 1};
  MakeCamera(kBlue);
  GameObject& canvas = MakeCanvas();
  // The view: canvas x -200..200, y -100..100, so design x 760..1160, y 440..640.
  GameObject& view = tw.MakeObject("View", &canvas);
  view.transform().SetLocalPosition({-200, 0, 0});
  view.transform().rectSize = {400, 200};
  view.transform().pivot = {0, 0.5f};
  GameObject& strip = tw.MakeObject("Strip", &view);
  strip.transform().rectSize = {2000, 600};  // design 160..2160 by 240..840
  strip.transform().pivot = {0, 0.5f};
  strip.transform().SetLocalPosition({-600, 0, 0});
  strip.AddComponent<engine::Image>().color = kGreen;
  view.AddComponent<engine::ScrollRect>().content = strip.ref();
  // A turned picture along the strip through design (960, 600), lower on the right.
  auto& bar = MakeImage(strip, {800, -60}, {1600, 40}, Color::white());
  bar.sprite = Flat("yellow", kYellow);
  bar.transform().SetLocalRotationZ(-3);
  // A small view on the strip reaching past the outer one's right edge (design 1060..1260 by
  // 490..540), with a red child far larger than both.
  GameObject& inner = tw.MakeObject("Inner", &strip);
  inner.transform().SetLocalPosition({900, 25, 0});
  inner.transform().rectSize = {200, 50};
  inner.transform().pivot = {0, 0.5f};
  inner.AddComponent<engine::ScrollRect>();
  MakeImage(inner, {0, 0}, {3000, 1000}, kRed);

  struct Probe {
    float x, y;
    Color expected;
  } const probes[] = {
      {960, 450, kGreen},  {770, 630, kGreen}, {1140, 450, kGreen},  // the strip in the view
      {740, 540, kBlue},   {1180, 600, kBlue}, {960, 420, kBlue},    // ... and out of it
      {960, 660, kBlue},   {200, 540, kBlue},  {1700, 540, kBlue},
      {800, 596, kYellow},  // the bar in the view ...
      {700, 599, kBlue},    // ... and where it would run on past the view's left edge
      {1100, 515, kRed},    // the inner view where both views overlap
      {1200, 515, kBlue},   // the inner view past the outer one's edge
      {1100, 470, kGreen},  // above the inner view its red child is cut off
  };
  for (const engine::Vec2 window : {engine::Vec2{480, 270}, engine::Vec2{400, 400}}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    frontend.reset();
    Open(static_cast<int>(window.x), static_cast<int>(window.y));
    Frame();
    for (const Probe& p : probes)
      EXPECT_TRUE(Is(At(p.x, p.y), p.expected))
          << "at " << p.x << "," << p.y << ": " << Describe(At(p.x, p.y));
  }
}

TEST_F(FrontendTest, ToastsDrawOverTheFrameButNotIntoCaptures) {
  Open();
  MakeCamera(kBlue);
  screen().SetToastSource(
      [] { return std::vector<std::string>{"Sorry, No Internet Connection!"}; });
  bool overlayDrawn = false;
  screen().SetOverlay([&](render::OverlayPainter& p) {
    overlayDrawn = true;
    p.FillRect({0, 1000, 100, 80}, kRed);  // top-left corner, in screen points
  });
  Frame();
  EXPECT_TRUE(Is(At(960, 1080 - 130), kBlue));  // the end-of-frame capture sees the scene only
  screen().DrawOverlays();
  shot = screen().CaptureScreen();
  EXPECT_TRUE(overlayDrawn);
  EXPECT_FALSE(Is(At(960, 1080 - 110), kBlue)) << "the toast box covers the bottom centre";
  EXPECT_TRUE(Is(At(40, 30), kRed));
  screen().Present();
}

// A capture holds the whole game area, to the last pixel row and column, and none of the
// letterbox bars around it.
TEST_F(FrontendTest, CaptureIsTheWholeGameAreaWithoutTheBars) {
  struct Case {
    int windowW, windowH, width, height;
  } const cases[] = {
      {1280, 720, 1280, 720},  {480, 270, 480, 270},  {1366, 768, 1365, 768},
      {1000, 1000, 1000, 562}, {2000, 500, 888, 500},
  };
  MakeCamera(kGreen);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
    frontend.reset();
    Open(c.windowW, c.windowH);
    Frame();
    ASSERT_EQ(shot.width, c.width);
    ASSERT_EQ(shot.height, c.height);
    // A pixel in from each corner: SDL's float scale may leave the very edge of a letterboxed
    // area undrawn, but a bar inside the capture would be far wider than that.
    for (const auto& [x, y] :
         {std::pair{1, 1}, {c.width - 2, 1}, {1, c.height - 2}, {c.width - 2, c.height - 2}})
      EXPECT_TRUE(Is(shot.At(x, y), kGreen))
          << "corner " << x << "," << y << ": " << Describe(shot.At(x, y));
  }
}

TEST_F(FrontendTest, ScreenshotIsAPngOfTheWindow) {
  Open(320, 180);
  MakeCamera(kGreen);
  tw.Tick();
  const auto file = tw.dataDir() / "shot.png";
  ASSERT_TRUE(screen().SaveScreenshot(file));
  const auto png = render::DecodeFile(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 320);
  EXPECT_EQ(png->height, 180);
  EXPECT_TRUE(Is(png->At(160, 90), kGreen));
}

// Headless, the logic runs every frame but a frame is drawn only when a capture reads it; a
// second read with no tick in between reads the same drawing. Drawing every frame is kept for
// the benchmark's baseline.
TEST_F(FrontendTest, HeadlessFramesAreDrawnOnlyWhenRead) {
  MakeCamera();
  for (const bool everyFrame : {false, true}) {
    SCOPED_TRACE(everyFrame ? "drawing every frame" : "drawing when read");
    frontend.reset();
    Open(480, 270, /*audio=*/false, everyFrame);
    EXPECT_EQ(screen().drawsEveryFrame(), everyFrame);
    const int64_t ticked = everyFrame ? 10 : 0;
    tw.Tick(10);
    EXPECT_EQ(screen().framesDrawn(), ticked);
    shot = screen().CaptureScreen();
    EXPECT_TRUE(Is(At(960, 540), kBlue));
    EXPECT_EQ(screen().framesDrawn(), ticked + 1) << "a read after the frame draws it as it stands";
    shot = screen().CaptureScreen();
    EXPECT_EQ(screen().framesDrawn(), ticked + 1) << "nothing ran since: the same drawing";
    screen().Present();
    tw.Tick();
    shot = screen().CaptureScreen();
    EXPECT_EQ(screen().framesDrawn(), ticked + (everyFrame ? 3 : 2));
  }
}

// Takes a picture at the end of the frame through the game's own path, hiding the badge just
// before, as the photo of the finished look hides the buttons.
class Photographer : public engine::Behaviour {
  GAME_COMPONENT(Photographer)
 public:
  engine::ObjectRef badge;
  render::RgbaImage picture;
  void Snap() { StartCoroutine(Take()); }

 private:
  engine::Task Take() {
    co_await engine::WaitForEndOfFrame{};
    badge->SetActive(false);
    picture = render::CaptureScreen(world());
  }
};

TEST_F(FrontendTest, EndOfFrameCaptureShowsTheFrameAsItStandsThen) {
  MakeCamera();
  GameObject& badge = tw.MakeObject("Badge");
  badge.AddComponent<engine::SpriteRenderer>().sprite = Flat("red", kRed);
  auto& photographer = tw.MakeObject("Camera Man").AddComponent<Photographer>();
  photographer.badge = badge.ref();
  for (const bool everyFrame : {false, true}) {
    SCOPED_TRACE(everyFrame ? "drawing every frame" : "drawing when read");
    frontend.reset();
    Open(480, 270, /*audio=*/false, everyFrame);
    badge.SetActive(true);
    tw.Tick();
    photographer.Snap();
    tw.Tick();
    shot = photographer.picture;
    ASSERT_EQ(shot.width, 480);
    EXPECT_TRUE(Is(At(960, 540), kBlue))
        << "the badge hidden before the capture is on it: " << Describe(At(960, 540));
  }
}

TEST(ScreenCapture, OfAWorldNothingDrawsIsEmptyAndSaysSo) {
  testing_support::TestWorld tw;
  EXPECT_TRUE(render::CaptureScreen(tw.world()).empty());
  EXPECT_TRUE(tw.Log().Contains("nothing draws this world"));
  {
    render::FrontendOptions options;
    options.headless = true;
    options.audio = false;
    auto frontend = render::CreateFrontend(tw.world(), options);
    ASSERT_TRUE(frontend);
    EXPECT_FALSE(render::CaptureScreen(tw.world()).empty());
  }
  EXPECT_TRUE(render::CaptureScreen(tw.world()).empty()) << "the screen is gone with its frontend";
}

TEST(ParticleLayout, IsDeterministicAndFollowsTheEffectsTime) {
  testing_support::TestWorld tw;
  auto& effect = tw.MakeObject("Sparkles").AddComponent<engine::ParticleSystem>();
  effect.emissionRate = 30;
  effect.duration = 1.0f;
  std::vector<render::Particle> a, b, c;
  render::LayoutParticles(effect, 1, a);
  EXPECT_TRUE(a.empty()) << "nothing before Play";
  effect.Play();
  effect.Advance(0.5f);
  render::LayoutParticles(effect, 1, a);
  render::LayoutParticles(effect, 1, b);
  render::LayoutParticles(effect, 2, c);
  EXPECT_EQ(a.size(), 16u);  // born at 0, 1/30, ..., 15/30
  ASSERT_EQ(a.size(), b.size());
  ASSERT_EQ(a.size(), c.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(render::Particle)), 0);
  EXPECT_NE(std::memcmp(a.data(), c.data(), a.size() * sizeof(render::Particle)), 0);
  for (const auto& p : a) {
    EXPECT_LE(p.offset.Length(), effect.startSpeed * 0.5f + 1e-4f);
    EXPECT_GT(p.alpha, 0.0f);
  }
  effect.loop = true;
  effect.Advance(2.0f);
  render::LayoutParticles(effect, 1, a);
  EXPECT_EQ(a.size(), 30u);  // a steady second's worth of dots
}

}  // namespace
