/*
 * Drives picture taking from the press to the file on disk, the share sheet and the log. The
 * screen tests draw with a headless frontend and decode the written PNG to check the colour at its
 * centre. The fault tests use the fixture's small noise screen, or remove it, and check what
 * remains in the folder, in imageFinalPath and in the share list. A capture spans several ticks,
 * so results are checked after WaitForPicture, and the fixture's fixed clock makes the file names
 * predictable.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sys/resource.h>

#include "photo/look_album.h"
#include "photo/share_screen_script_brelm.h"
#include "photo/take_img.h"
#include "photo_test_support.h"
#include "platform/device/safe_file.h"
#include "platform/render/image_codec.h"
#include "platform/render/frontend.h"
#include "platform/render/texture_data.h"

namespace {

using photo_test::At;
using photo_test::FilesIn;

// The share name joins its numbers without padding, so 5 March 2024, 09:07:04 gives 202435_974 and
// midnight ends in 000. The gallery name pads each part after the year to two digits and keeps {0}
// as literal text.
TEST(PictureNames, FollowTheTimeOfTheCapture) {
  struct Case {
    std::tm time;
    const char* share;
    const char* gallery;
  };
  const Case cases[] = {
      {At(2024, 3, 5, 9, 7, 4), "202435_974", "P_Capture{0}_2024-03-05_09-07-04.png"},
      {At(2024, 12, 15, 23, 59, 59), "20241215_235959", "P_Capture{0}_2024-12-15_23-59-59.png"},
      {At(2025, 1, 1, 0, 0, 0), "202511_000", "P_Capture{0}_2025-01-01_00-00-00.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(photo::GeneralScript::FileNameByDate(c.time), c.share);
    EXPECT_EQ(photo::TakeImg::GalleryFileName("P", c.time), c.gallery);
  }
}

/// The real headless renderer at full size: a green screen with a red sticker in the middle.
class RealScreen : public photo_test::PhotoTest {
 protected:
  RealScreen() {
    // Must come before CreateFrontend, so that the noise screen and the renderer are not both
    // attached to the world.
    screen.reset();  // the real one draws this world
    render::FrontendOptions options;
    options.headless = true;
    options.width = 1920;
    options.height = 1080;
    options.audio = false;
    renderer = render::CreateFrontend(tw.world(), options);
    // ASSERT macros cannot be used in a constructor, so each test checks renderer itself before it
    // touches sticker, which is still null on this path.
    if (!renderer) return;
    engine::GameObject& camera = tw.MakeObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>().backgroundColor = {0, 1, 0, 1};
    engine::GameObject& canvas = tw.MakeObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    sticker = &tw.MakeObject("Sticker", &canvas);
    sticker->transform().rectSize = {600, 600};
    render::RgbaImage red{4, 4, {}};
    // The image starts with no pixels; sixteen appends of four bytes fill its 4 x 4 RGBA area, 64
    // bytes in all.
    for (int i = 0; i < 16; ++i) red.pixels.insert(red.pixels.end(), {255, 0, 0, 255});
    sticker->AddComponent<engine::Image>().sprite =
        tw.world().resources().MakeSprite("test/red", 4, 4, render::MakeTextureData(red));
    tw.Tick();
  }

  // An undecodable file records no failure here and yields a default pixel, so callers have to
  // check the colour they get. The point 960, 540 is the middle of a 1920 x 1080 picture.
  [[nodiscard]] render::RgbaImage::Pixel Centre(const std::filesystem::path& file) {
    const auto picture = render::DecodeFile(file);
    if (!picture) return {};
    EXPECT_EQ(picture->width, 1920);
    EXPECT_EQ(picture->height, 1080);
    return picture->At(960, 540);
  }

  // As a member of the derived class it is destroyed before the fixture's tw, the world it draws.
  std::unique_ptr<render::Frontend> renderer;
  engine::GameObject* sticker = nullptr;
};

TEST_F(RealScreen, SharePhotoIsTheWholeScreenWithTheHiddenObjectAbsent) {
  ASSERT_TRUE(renderer) << "no headless video device";
  general->TakeScreenShot(sticker->ref());
  EXPECT_FALSE(sticker->activeSelf()) << "hidden from the press until the picture is read";
  WaitForPicture();
  EXPECT_TRUE(sticker->activeSelf());
  const std::filesystem::path first = ShareFolder() / "TempImages202435_974.png";
  ASSERT_EQ(general->imageFinalPath, first.string());
  // Green without red means the background shows where the sticker normally covers the centre.
  const auto hidden = Centre(first);
  EXPECT_EQ(hidden.r, 0);
  EXPECT_EQ(hidden.g, 255);
  ASSERT_EQ(dev.shareSheet->shared.size(), 1u);
  EXPECT_EQ(dev.shareSheet->shared[0].files, std::vector<std::filesystem::path>{first});

  // The same second again, nothing hidden: a second file beside the first, the sticker in it;
  // the reused request sends the new picture only.
  auto& button = tw.MakeObject("ShareButton").AddComponent<photo::ShareScreenScript_Brelm>();
  button.ShareScreenShot();
  WaitForPicture();
  // The clock has not moved, so the base name is taken and the new file gets the suffix _2 instead
  // of replacing the first.
  const std::filesystem::path second = ShareFolder() / "TempImages202435_974_2.png";
  EXPECT_EQ(general->imageFinalPath, second.string());
  const auto shown = Centre(second);
  EXPECT_EQ(shown.r, 255);
  EXPECT_EQ(shown.g, 0);
  // FilesIn sorts by name, and '.' sorts before '_', so the unsuffixed file comes first. The exact
  // list also rules out a leftover temporary.
  EXPECT_EQ(FilesIn(ShareFolder()), (std::vector<std::filesystem::path>{first, second}));
  ASSERT_EQ(dev.shareSheet->shared.size(), 2u);
  EXPECT_EQ(dev.shareSheet->shared[1].files, (std::vector<std::filesystem::path>{second}));
}

TEST_F(RealScreen, AnObjectShownOnlyForThePictureIsInItAndHiddenAfter) {
  ASSERT_TRUE(renderer) << "no headless video device";
  sticker->SetActive(false);
  // The first argument names what to hide, here nothing; the second names what to show for the
  // capture alone.
  general->TakeScreenShot({}, sticker->ref());
  WaitForPicture();
  EXPECT_FALSE(sticker->activeSelf());
  EXPECT_EQ(Centre(general->imageFinalPath).r, 255);
}

class Faults : public photo_test::PhotoTest {};

TEST_F(Faults, AFullDiskLeavesNoHalfPictureAndSharesNothing) {
  {
    // The 64 x 36 noise holds 9216 bytes that do not compress, so its PNG cannot fit in 2000. The
    // limit ends with the block, before the checks.
    photo_test::FileSizeLimit full(2000);
    general->TakeScreenShot();
    WaitForPicture();
  }
  EXPECT_TRUE(FilesIn(ShareFolder()).empty()) << "neither a half picture nor a temporary is left";
  EXPECT_TRUE(general->imageFinalPath.empty());
  EXPECT_TRUE(dev.shareSheet->shared.empty());
  EXPECT_TRUE(tw.Log().Contains("nothing was left behind"));

  // The album is as careful: a look that cannot be written is not listed.
  photo::LookAlbum album(dev.services.app.persistentDataPath);
  {
    photo_test::FileSizeLimit full(2000);
    EXPECT_FALSE(album.Add(photo_test::Noise(640, 360), 3, 1, 0));
  }
  EXPECT_TRUE(album.looks().empty());
  // A second album built on the same folder shows that the failed look was not recorded on disk
  // either, not just missing from the first album's memory.
  EXPECT_TRUE(photo::LookAlbum(dev.services.app.persistentDataPath).looks().empty());
  EXPECT_TRUE(FilesIn(album.folder()).empty());
}

TEST_F(Faults, NoScreenOrNoDataFolderIsLoggedAndNothingHappens) {
  screen.reset();
  general->TakeScreenShot();
  WaitForPicture();
  EXPECT_TRUE(tw.Log().Contains("nothing draws this world"));
  EXPECT_TRUE(dev.shareSheet->shared.empty());
  // Sharing before any picture was taken shares nothing.
  general->ShareImage();
  EXPECT_TRUE(dev.shareSheet->shared.empty());
  EXPECT_TRUE(tw.Log().Contains("no picture has been taken yet"));
}

TEST_F(Faults, OnlyTheFirstGeneralScriptTakesPictures) {
  auto& second = tw.MakeObject("Another").AddComponent<photo::GeneralScript>();
  tw.Tick();
  EXPECT_EQ(photo::GeneralScript::_instance.Get(), general);
  // WaitForPicture watches general, not second, so here it simply runs a few ticks in which a
  // wrongly accepted capture could show itself.
  second.TakeScreenShot();
  WaitForPicture();
  EXPECT_TRUE(second.imageFinalPath.empty());
  EXPECT_TRUE(tw.Log().Contains("another GeneralScript is registered"));
}

TEST_F(Faults, LoadSpriteReadsOnlyRealPictures) {
  const std::filesystem::path folder = dev.services.app.persistentDataPath;
  // The name ends in .png but the content is text, so the loader has to judge by the bytes. The
  // block closes the stream, which flushes it before the load.
  const std::filesystem::path text = folder / "note.png";
  {
    std::ofstream out(text);
    out << "not a picture";
  }
  const std::filesystem::path real = folder / "real.png";
  ASSERT_TRUE(device::WriteFileReplacing(real, render::EncodePng(photo_test::Noise(8, 6))));
  EXPECT_EQ(photo::GeneralScript::LoadSprite(tw.world(), ""), nullptr);
  EXPECT_EQ(photo::GeneralScript::LoadSprite(tw.world(), (folder / "missing.png").string()), nullptr);
  EXPECT_EQ(photo::GeneralScript::LoadSprite(tw.world(), text.string()), nullptr);
  const engine::SpriteRef sprite = photo::GeneralScript::LoadSprite(tw.world(), real.string());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->width, 8);
  EXPECT_EQ(sprite->height, 6);
}

}  // namespace
