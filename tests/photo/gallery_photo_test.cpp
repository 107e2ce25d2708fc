/*
 * Follows a photo from the camera button into the gallery, first against recording devices and
 * then against real folders. The GalleryPhoto tests press buttons wired by method name to one
 * TakeImg, then read the stored preferences, the recorded gallery calls and the toasts. A capture
 * finishes several frames after its press, so a test has to wait for the save before it counts
 * anything. The later tests leave the game world out and run the desktop gallery and share sheet
 * on temporary folders, where the result is files, toasts and log lines.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/stored_keys.h"
#include "photo/take_img.h"
#include "photo_test_support.h"
#include "platform/device/desktop/desktop_gallery.h"
#include "platform/device/desktop/desktop_share_sheet.h"
#include "platform/device/test/recording_toast.h"
#include "platform/render/image_codec.h"
#include "platform/store/key_value_store.h"

namespace {

namespace keys = core::stored_keys;
using device::PermissionState;

/// A camera button with its permission panel (allow / cancel) and two objects kept out of the
/// picture.
class GalleryPhoto : public photo_test::PhotoTest {
 protected:
  // The take component has to exist before the buttons, because MakeButton points each click at
  // its game object. The panel starts closed, so a test that finds it open knows a press opened
  // it. The first tick comes last, when the hidden objects and the panel are already assigned.
  GalleryPhoto() {
    engine::GameObject& canvas = tw.MakeObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& holder = tw.MakeObject("Camera", &canvas);
    take = &holder.AddComponent<photo::TakeImg>();
    panel = &tw.MakeObject("PermissionPanel", &canvas);
    panel->SetActive(false);
    allow = MakeButton("Allow", panel, "GetPermission", {-200, 0, 0});
    cancel = MakeButton("Cancel", panel, "CancelPermission", {200, 0, 0});
    camera = MakeButton("CameraButton", &canvas, "CaptureScreenshot", {0, -400, 0});
    for (const char* name : {"Buttons", "Banner"}) take->ToFlase.push_back(tw.MakeObject(name, &canvas).ref());
    take->PermissionPanel = panel->ref();
    tw.Tick();
  }

  // The click goes to the named method on the object that holds take. Allow and Cancel are 120
  // wide with 400 between their positions, so a click on one cannot land on the other.
  engine::Button* MakeButton(const char* name, engine::GameObject* parent, const char* method, engine::Vec3 at) {
    engine::GameObject& o = tw.MakeObject(name, parent);
    o.transform().rectSize = {120, 120};
    o.transform().SetPosition(at);
    o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<engine::Button>();
    button.onClickCalls.push_back({take->gameObject().ref(), method, ""});
    return &button;
  }

  /// The PNG is encoded off the frame loop: ticks until the gallery got it (or 5 s passed).
  void WaitForSave() {
    // The sleep gives the encoder real time and the tick lets the frame loop take up its result;
    // neither alone would do. Running out of time is not reported here, so callers check the
    // number of saves. With a save already recorded it returns at once, so it can only wait for a
    // test's first one.
    for (int i = 0; i < 5000 && dev.gallery->saves.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      tw.Tick();
    }
  }

  // True only when every listed object is active. A false result means at least one is hidden, not
  // that all are.
  [[nodiscard]] bool ToFlaseShown() const {
    for (const auto& ref : take->ToFlase)
      if (!ref->activeSelf()) return false;
    return true;
  }
  [[nodiscard]] std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (const auto& t : dev.toast->Shown()) out.push_back(t.text);
    return out;
  }

  photo::TakeImg* take = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Button *allow = nullptr, *cancel = nullptr, *camera = nullptr;
};

TEST_F(GalleryPhoto, FirstPressOpensTheGamesPanelAndAllowCapturesAtOnce) {
  tw.Click(*camera);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(dev.gallery->requests.empty()) << "the system is not asked before the game's own panel";
  // Frames pass with the panel open and unanswered, to show that opening it does not start a
  // capture by itself.
  tw.Tick(3);
  EXPECT_TRUE(dev.gallery->saves.empty());

  panel->SetActive(true);
  tw.Click(*allow);
  EXPECT_EQ(tw.Prefs().GetInt(keys::kPermissionPopUpTrue), 1);
  EXPECT_EQ(tw.Prefs().GetInt(keys::kPermissionAccepted), 1);
  EXPECT_FALSE(ToFlaseShown()) << "hidden for the picture";
  WaitForSave();
  ASSERT_EQ(dev.gallery->saves.size(), 1u);
  EXPECT_EQ(dev.gallery->saves[0].album, "Braid Salon Spa Captures");
  // The name reaches the gallery with {0} still in it. Filling in the number is the gallery's
  // work: the desktop test below sees it become 1, then 2.
  EXPECT_EQ(dev.gallery->saves[0].fileName, "Braid Salon Spa_Capture{0}_2024-03-05_09-07-04.png");
  const auto png = render::Decode(dev.gallery->lastPng);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 64);
  EXPECT_EQ(dev.vibrator->Calls(), std::vector<int>{50});
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Image Save To Gallery"});
  EXPECT_TRUE(tw.Log().Contains("Permission result: Granted"));
  EXPECT_EQ(dev.gallery->requests.size(), 2u) << "asked for the capture, then once more for the log";
  // The two waits bracket the 2 s delay: after 1.5 s the objects are still hidden, after 2.2 s in
  // all they are back.
  tw.TickSeconds(1.5f);
  EXPECT_FALSE(ToFlaseShown());
  tw.TickSeconds(0.7f);
  EXPECT_TRUE(ToFlaseShown()) << "back one frame and 2 s after the save";
}

struct AnswerCase {
  const char* name;
  PermissionState system;  // the system dialog's answer
  // Matters only in rows where the system grants the permission; the other rows never reach a
  // save.
  PermissionState save;    // what the gallery reports for the save
  // Whether a picture is taken and handed to the gallery, not whether it was kept: SaveRefused has
  // true here, since the refused save is still recorded as a call.
  bool captures;
  std::vector<std::string> toasts;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one GalleryPhoto already has.
class AfterCancel : public GalleryPhoto, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AfterCancel, TheCameraAsksTheSystemDirectly) {
  const AnswerCase& c = GetParam();
  panel->SetActive(true);
  tw.Click(*cancel);
  EXPECT_EQ(tw.Prefs().GetInt(keys::kPermissionAccepted), 0);
  EXPECT_EQ(tw.Prefs().GetInt(keys::kPermissionPopUpTrue), 1);
  EXPECT_TRUE(dev.gallery->requests.empty());
  // Closed by hand, so that finding it closed after the camera press shows the press did not open
  // it again.
  panel->SetActive(false);
  dev.gallery->answer = c.system;
  dev.gallery->saveAnswer = c.save;
  tw.Click(*camera);
  EXPECT_FALSE(panel->activeSelf());
  // Counted before the wait for the save, since a finished capture asks once more for its log
  // line.
  EXPECT_EQ(dev.gallery->requests.size(), 1u);
  EXPECT_EQ(ToFlaseShown(), !c.captures);
  if (c.captures) WaitForSave();
  // Longer than the 2 s the objects stay hidden, so they are back in every case. In the refused
  // cases it also leaves time for an unwanted save to show up.
  tw.TickSeconds(2.5f);
  EXPECT_EQ(dev.gallery->saves.size(), c.captures ? 1u : 0u);
  EXPECT_EQ(Toasts(), c.toasts);
  EXPECT_TRUE(ToFlaseShown());
}

// ShouldAsk is expected to end just like Denied: no capture and the same toast.
INSTANTIATE_TEST_SUITE_P(
    Answers, AfterCancel,
    ::testing::Values(
        AnswerCase{"Refused", PermissionState::Denied, PermissionState::Granted, false,
                   {"You have to Accept this Permission to save Photo On your Gallery."}},
        AnswerCase{"AskAgain", PermissionState::ShouldAsk, PermissionState::Granted, false,
                   {"You have to Accept this Permission to save Photo On your Gallery."}},
        AnswerCase{"Granted", PermissionState::Granted, PermissionState::Granted, true, {"Image Save To Gallery"}},
        // The gallery itself refused the picture: the player is not told it was saved.
        AnswerCase{"SaveRefused", PermissionState::Granted, PermissionState::Denied, true,
                   {"Sorry, the photo could not be saved."}}),
    [](const auto& param) { return std::string(param.param.name); });

/// The desktop gallery on a folder of the test's own.
class DesktopGalleryTest : public ::testing::Test {
 protected:
  device::TempFolder home;
  device::TempFolder pictures;
  game_log::LogCapture log;
  std::vector<uint8_t> png = render::EncodePng(photo_test::Noise(16, 9));
};

TEST_F(DesktopGalleryTest, PicturesFolderComesFromTheEnvironment) {
  // An absolute XDG_PICTURES_DIR wins. A relative one is ignored in favour of Pictures under the
  // home folder, and with neither variable set the path is empty.
  struct Case {
    std::optional<std::string> xdg, homeDir;
    std::filesystem::path expected;
  };
  const std::string xdg = pictures.Path().string();
  const std::string homeText = home.Path().string();
  const Case cases[] = {
      {xdg, homeText, pictures.Path()},
      {std::nullopt, homeText, home.Path() / "Pictures"},
      {std::string("relative/pics"), homeText, home.Path() / "Pictures"},
      {std::nullopt, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    // picturesDir is left empty so the gallery has to consult the environment. Any name other than
    // XDG_PICTURES_DIR gets the home value.
    device::DesktopGallery gallery({.picturesDir = {}, .environment = [&](const char* name) -> std::optional<std::string> {
                                      return std::string(name) == "XDG_PICTURES_DIR" ? c.xdg : c.homeDir;
                                    }});
    EXPECT_EQ(gallery.picturesDir(), c.expected);
  }
  device::DesktopGallery nowhere({.picturesDir = {}, .environment = [](const char*) { return std::optional<std::string>(); }});
  EXPECT_TRUE(nowhere.SaveImageToGallery(png, "P Captures", "a.png").file.empty());
  EXPECT_TRUE(log.Contains("no pictures folder"));
}

TEST_F(DesktopGalleryTest, SavesIntoTheAlbumWithoutEverReplacingAPicture) {
  device::DesktopGallery gallery({.picturesDir = pictures.Path(), .environment = {}});
  EXPECT_EQ(gallery.RequestPermission(photo::TakeImg::kPermission), PermissionState::Granted);
  const std::string name = "P_Capture{0}_2024-03-05_09-07-04.png";
  const std::filesystem::path album = pictures.Path() / "P Captures";
  // What a photo write of a killed run left in the album goes with the next save.
  std::filesystem::create_directories(album);
  std::ofstream(album / ".P_Capture1_2024-03-05_09-07-04.png.tmp-999999-0") << "half a picture";
  const auto first = gallery.SaveImageToGallery(png, "P Captures", name);
  const auto second = gallery.SaveImageToGallery(png, "P Captures", name);
  EXPECT_EQ(first.file, album / "P_Capture1_2024-03-05_09-07-04.png");
  EXPECT_EQ(second.file, album / "P_Capture2_2024-03-05_09-07-04.png");
  // The exact listing also proves that the planted leftover is gone and that neither save left a
  // temporary of its own.
  EXPECT_EQ(photo_test::FilesIn(album), (std::vector<std::filesystem::path>{first.file, second.file}));
  const auto back = render::DecodeFile(second.file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 16);
  // Names from the app's settings cannot climb out of the pictures folder.
  const auto odd = gallery.SaveImageToGallery(png, "../../Escape", "../x.png");
  // Two steps up from the file must be the pictures folder, so the cleaned album name is a single
  // folder directly inside it.
  EXPECT_EQ(odd.file.parent_path().parent_path(), pictures.Path());
  EXPECT_TRUE(std::filesystem::exists(odd.file));
}

TEST_F(DesktopGalleryTest, AnAlbumThatCannotBeMadeOrWrittenSavesNothing) {
  {
    // The inner block closes the stream, so the blocking file is on disk before the gallery tries
    // to make a folder of that name.
    std::ofstream blocker(pictures.Path() / "P Captures");  // a file where the album would go
    blocker << "x";
  }
  device::DesktopGallery gallery({.picturesDir = pictures.Path(), .environment = {}});
  EXPECT_TRUE(gallery.SaveImageToGallery(png, "P Captures", "a.png").file.empty());
  EXPECT_TRUE(log.Contains("cannot make the album folder"));
  // Uses another album, because the blocked one would fail before showing that empty picture data
  // is refused.
  EXPECT_TRUE(gallery.SaveImageToGallery({}, "Other", "a.png").file.empty());
  EXPECT_TRUE(log.Contains("no picture to save"));
  {
    // Works only while the encoded picture is longer than 100 bytes; a fixture picture smaller
    // than that would be saved whole and fail the check.
    photo_test::FileSizeLimit full(100);  // the disk fills up halfway through the picture
    EXPECT_TRUE(gallery.SaveImageToGallery(png, "Full", "b.png").file.empty());
  }
  EXPECT_TRUE(photo_test::FilesIn(pictures.Path() / "Full").empty()) << "no half picture, no temporary";
  EXPECT_TRUE(log.Contains("nothing was left behind"));
}

TEST(DesktopShareSheet, OpensTheFolderOfTheNewestPictureAndSaysWhereItIs) {
  device::TempFolder folder;
  game_log::LogCapture log;
  const std::filesystem::path picture = folder.Path() / "TempImages1.png";
  { std::ofstream(picture) << "png"; }
  device::RecordingToast toast;
  device::DesktopShareSheet sheet(toast, "true");
  // old.png is never created, yet the share succeeds: the last entry counts as the newest picture.
  sheet.Share({"Look at my salon!", {folder.Path() / "old.png", picture}});
  ASSERT_EQ(toast.Shown().size(), 1u);
  // The folder's own name only: a child sees no path.
  EXPECT_EQ(toast.Shown()[0].text, "Your picture is in the folder " + folder.Path().filename().string());
  // A missing file and an empty list are only logged, so the toast count stays at one.
  sheet.Share({"", {folder.Path() / "gone.png"}});
  sheet.Share({"", {}});
  EXPECT_EQ(toast.Shown().size(), 1u);
  EXPECT_TRUE(log.Contains("does not exist"));
  EXPECT_TRUE(log.Contains("nothing to share"));

  // A headless run opens no window: the toast alone says where the picture is.
  device::DesktopShareSheet headless(toast, "/no/such/opener", false);
  // The opener does not exist, so any attempt to run it would fail; the absence of "cannot start"
  // in the log shows none was made.
  headless.Share({"", {picture}});
  ASSERT_EQ(toast.Shown().size(), 2u);
  EXPECT_EQ(toast.Shown()[1].text, toast.Shown()[0].text);
  EXPECT_FALSE(log.Contains("cannot start"));

  EXPECT_TRUE(device::IsSafeFolderToOpen("/home/kid/Pictures"));
  // A leading dash could be read as an option by the command that opens the folder. Only absolute
  // paths pass, and a line break rules out even those.
  EXPECT_FALSE(device::IsSafeFolderToOpen("-rf"));
  EXPECT_FALSE(device::IsSafeFolderToOpen("relative/folder"));
  EXPECT_FALSE(device::IsSafeFolderToOpen(std::string("/tmp/a\nb")));
}

}  // namespace
