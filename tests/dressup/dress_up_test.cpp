/*
 * Plays the dress-up scene stage by stage, from dressing through make-over and photo to the
 * reward, and checks what each step leaves on the screen, in the log and in the stored
 * preferences. Tests enter the scene with a girl and a design, press the fixture's buttons, then
 * let the simulated world tick so that turns, covers and pop-ups can finish. Girls, designs,
 * categories and items count from 1, while the scene's lists count from 0. Waiting for a photo
 * also needs real sleeps, because it is written outside the frame loop.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "core/stored_keys.h"
#include "dressup_test_support.h"
#include "photo/photo_test_support.h"
#include "platform/render/texture_data.h"
#include "platform/store/key_value_store.h"

namespace {

using dressup_test::Shows;

class DressUpStages : public dressup_test::DressUpTest {
 protected:
  // Girl 2 in design 6, a make-up of the second category on, the photo stage's camera
  // pressed: the frames to choose from are showing.
  void ToTheFramesMadeUp() {
    Enter(2, 6);
    Next();
    // The black cover lifts 1.1 s after the make-over opens, so 1.2 s of ticks clears it before a
    // make-up category is pressed.
    tw.TickSeconds(1.2f);
    OpenMakeUp(2);
    Press(MakeUpItem(2, 4));
    Next();
    // A Next that follows too soon after the photo stage opens is ignored. These ticks let
    // NextDuringTheFrameChoiceClosesTheFramesPopUp go straight on to the reward from here.
    tw.TickSeconds(0.6f);
    Press(cameraButton);
  }
};

// Both strings are compared with GameObject names from the scene builder, so they must keep its
// spelling, such as "BackHAir" and "StriaghtHair". Correcting one side alone makes the checks
// fail.
struct BackHairCase {
  int design;
  const char* hairBehindFace;  // the picture shown behind the face in the front view
  const char* fromBehind;      // the hair seen from behind
};

class BackHairByDesign : public dressup_test::DressUpTest, public ::testing::WithParamInterface<BackHairCase> {};

TEST_P(BackHairByDesign, FrontAndBackViewsShowTheDesignsHair) {
  const BackHairCase& c = GetParam();
  Enter(2, c.design);
  dressup::DressUp& s = *scene;
  // Girl 2 sits at index 1, and her hair for design 8, say, at FrontHair2[7].
  EXPECT_TRUE(s.Characters[1]->activeSelf());
  EXPECT_FALSE(s.Characters[0]->activeSelf());
  // Her own front hair of this design, in the chosen colour.
  engine::Image* front = s.FrontHair2[static_cast<size_t>(c.design - 1)].Get();
  EXPECT_TRUE(front->gameObject().activeSelf());
  EXPECT_EQ(Shows(front), "Front" + std::to_string(c.design) + "/3");
  // Her braids lie on it in the braid colour (5), not the hair's (3).
  engine::Image* frontBraids = front->gameObject().transform().GetChild(0).gameObject().GetComponent<engine::Image>();
  EXPECT_EQ(Shows(frontBraids), "FrontBraids" + std::to_string(c.design) + "/5");
  // Walking the whole list proves that the expected picture shows and also that the other two are
  // hidden, so two back hairs never lie over each other.
  const std::vector<engine::Image*> behindFace = {s.BackHAir.Get(), s.BackStraightHair.Get(), s.Backbun.Get()};
  for (engine::Image* hair : behindFace)
    EXPECT_EQ(hair->gameObject().activeSelf(), hair->gameObject().name == c.hairBehindFace) << hair->gameObject().name;

  ToPhotoStage();
  Press(flipButton);
  // The turn isn't finished by the press itself; five ticks carry it through before the back view
  // is read.
  tw.Tick(5);
  EXPECT_FALSE(front->gameObject().activeSelf());
  engine::GameObject* design = s.Designs[static_cast<size_t>(c.design - 1)].Get();
  EXPECT_TRUE(design->activeSelf());
  // Design 8 has a bun as well as a braid: child 0 takes the hair colour 3 and child 1 the braid
  // colour 5. In the other designs child 0 is the braid itself, so design 13 must show "D13/5".
  if (c.design == 8) {
    EXPECT_EQ(Shows(design->transform().GetChild(0).gameObject().GetComponent<engine::Image>()), "Bun8/3");
    EXPECT_EQ(Shows(design->transform().GetChild(1).gameObject().GetComponent<engine::Image>()), "D8/5");
  } else {
    EXPECT_EQ(Shows(design->transform().GetChild(0).gameObject().GetComponent<engine::Image>()),
              "D" + std::to_string(c.design) + "/5");
  }
  for (engine::Image* hair : {s.DefaultHair.Get(), s.StriaghtHair.Get()}) {
    const bool shown = hair->gameObject().name == c.fromBehind;
    EXPECT_EQ(hair->gameObject().activeSelf(), shown) << hair->gameObject().name;
    if (shown) {
      // The picture's name differs from its object's name: DefaultHair shows "Cruller_hair".
      // Wrapping the literal in std::string makes this a comparison of text; two bare char
      // pointers would compare addresses.
      EXPECT_EQ(Shows(hair), std::string(c.fromBehind == std::string("DefaultHair") ? "Cruller_hair/3" : "straight_hair/3"));
    }
  }
  for (engine::Image* hair : behindFace) EXPECT_FALSE(hair->gameObject().activeSelf());

  // Turning back must undo the whole back view, so the checks made on arrival are repeated with
  // the back pictures now expected to be hidden.
  Press(flipButton);
  tw.Tick(5);
  EXPECT_TRUE(front->gameObject().activeSelf());
  EXPECT_FALSE(design->activeSelf());
  for (engine::Image* hair : behindFace)
    EXPECT_EQ(hair->gameObject().activeSelf(), hair->gameObject().name == c.hairBehindFace) << hair->gameObject().name;
  EXPECT_FALSE(s.DefaultHair->gameObject().activeSelf());
  EXPECT_FALSE(s.StriaghtHair->gameObject().activeSelf());
}

// One design for each of the three pictures that can lie behind the face.
INSTANTIATE_TEST_SUITE_P(Designs, BackHairByDesign,
                         ::testing::Values(BackHairCase{2, "BackHAir", "DefaultHair"},
                                           BackHairCase{8, "Backbun", ""},
                                           BackHairCase{13, "BackStraightHair", "StriaghtHair"}));

TEST_F(DressUpStages, EveryAccessoryChangesHerThroughItsButton) {
  Enter(3, 5);
  dressup::DressUp& s = *scene;
  const int g = Girl();
  // Holds a pointer to the scene's own list, not a copy, so each lookup after a press reads the
  // current picture.
  struct Expect {
    int category;
    std::vector<engine::Ref<engine::Image>>* images;
    std::string prefix;
  };
  const std::vector<Expect> table = {{1, &s.Dress, "dress/dress"},
                                     {2, &s.Neclaces, "necklace/"},
                                     {3, &s.Earing, "earing/"},
                                     {4, &s.Braclet, "bracelet/"}};
  for (const Expect& e : table) {
    SCOPED_TRACE(e.prefix);
    OpenAccessories(e.category);
    // Exactly one grid and one glow may be on. For category 3 that is index 2 in both lists; a
    // category that stayed open from the previous round fails here.
    for (size_t k = 0; k < s.Scrollers.size(); ++k)
      EXPECT_EQ(s.Scrollers[k]->activeSelf(), static_cast<int>(k) == e.category - 1);
    for (size_t k = 0; k < s.MainGridGlow.size(); ++k)
      EXPECT_EQ(s.MainGridGlow[k]->enabled(), static_cast<int>(k) == e.category - 1);
    // Two items in turn prove that a second choice replaces the first. Item 2 comes last, which is
    // why the back dress is expected to be "dress2" further down.
    for (int item : {4, 2}) {
      Press(AccessoryItem(e.category, item));
      engine::Image* worn = (*e.images)[static_cast<size_t>(g)].Get();
      EXPECT_TRUE(worn->gameObject().activeSelf());
      EXPECT_EQ(Shows(worn), e.prefix + std::to_string(item));
    }
  }
  // The new dress replaced the old one, front and back; the back picture waits for the turn.
  EXPECT_TRUE(s.DressChanged);
  EXPECT_FALSE(s.OldDress[g]->activeSelf());
  EXPECT_EQ(Shows(s.BackDress[g].Get()), "back_dress/dress2");
  EXPECT_FALSE(s.BackDress[g]->gameObject().activeSelf());
  // The text must match the logged message letter for letter, its spelling included.
  EXPECT_TRUE(tw.Log().Contains("Neclace change"));
}

TEST_F(DressUpStages, EveryMakeUpChangesHerThroughItsButton) {
  Enter(1, 3);
  dressup::DressUp& s = *scene;
  Next();
  EXPECT_FALSE(s.DressUpGrid->activeSelf());
  EXPECT_TRUE(s.BlackBg->activeSelf());
  EXPECT_TRUE(s.MakeUpPanel->activeSelf());
  // The two waits bracket the cover's 1.1 s: it is still there at 1.0 s and gone at 1.2 s.
  tw.TickSeconds(1.0f);
  EXPECT_TRUE(s.BlackBg->activeSelf());
  tw.TickSeconds(0.2f);
  EXPECT_FALSE(s.BlackBg->activeSelf()) << "the black cover lifts 1.1 s after the make-over opens";
  tw.TickSeconds(0.6f);
  // By 1.8 s the bar, the scroller's first child, has reached its resting place.
  EXPECT_EQ(s.MakeupScroller->transform().GetChild(0).localPosition(), (engine::Vec3{333, -47, 0}));

  struct Expect {
    int category;
    std::vector<engine::Ref<engine::Image>>* images;
    std::string picture;  // for item 3
  };
  // Category 3, the lenses, is left out because choosing one doesn't switch a layer on; it has its
  // own checks below.
  const std::vector<Expect> table = {{1, &s.BlushOn, "blush_on/3"},      {2, &s.EyeShades, "eye_shades/3"},
                                     {4, &s.Liner, "eyeliner/eyeliner3"}, {5, &s.Mascara, "eye_lash/3"},
                                     {6, &s.Lips, "lipstick/3"}};
  for (const Expect& e : table) {
    SCOPED_TRACE(e.picture);
    OpenMakeUp(e.category);
    Press(MakeUpItem(e.category, 3));
    engine::Image* layer = (*e.images)[0].Get();
    EXPECT_TRUE(layer->gameObject().activeSelf());
    EXPECT_EQ(Shows(layer), e.picture);
  }
  // Chosen lipstick takes the place of the lips she arrived with, so both must not show together.
  EXPECT_FALSE(s.OldLips[0]->activeSelf());
  // The eye shade replaces the plain closed eye by the made-up one.
  EXPECT_TRUE(s.EyeShade);
  EXPECT_FALSE(s.CloseEyes[0]->activeSelf());
  EXPECT_EQ(Shows(s.MakeUpCloseEye[0].Get()), "closed_eye makeup/3");
  // Lenses change pictures only.
  s.LenseLeft[0]->gameObject().SetActive(false);
  OpenMakeUp(3);
  Press(MakeUpItem(3, 5));
  EXPECT_EQ(Shows(s.LenseLeft[0].Get()), "lense/lense5");
  // The right eye has a picture of its own, marked by a trailing underscore.
  EXPECT_EQ(Shows(s.LenseRight[0].Get()), "lense/lense5_");
  EXPECT_FALSE(s.LenseLeft[0]->gameObject().activeSelf());
}

TEST_F(DressUpStages, TheBackViewShowsTheDressSheWears) {
  for (const bool newDress : {false, true}) {
    SCOPED_TRACE(newDress ? "new dress" : "arrival dress");
    Enter(4, 2, false);
    // Taken anew in each round, because entering again builds a new scene and a reference from the
    // round before would dangle.
    dressup::DressUp& s = *scene;
    const int g = Girl();
    if (newDress) {
      OpenAccessories(1);
      Press(AccessoryItem(1, 6));
    }
    ToPhotoStage();
    EXPECT_TRUE(flipButton->IsInteractive());
    Press(flipButton);
    tw.Tick(5);
    EXPECT_EQ(s.flipcount, 1);
    // She is turned by mirroring: the x scale changes sign and keeps its size, while the pictures
    // are swapped separately.
    EXPECT_EQ(s.Characters[static_cast<size_t>(g)]->transform().localScale().x, -dressup::DressUp::kCharacterScale);
    // Of the two back dresses just one may show, picked by whether a new dress was chosen; both
    // front dresses must be gone.
    EXPECT_EQ(s.BackDress[g]->gameObject().activeSelf(), newDress);
    EXPECT_EQ(s.OldBackDress[g]->activeSelf(), !newDress);
    EXPECT_FALSE(s.Dress[g]->gameObject().activeSelf());
    EXPECT_FALSE(s.OldDress[g]->activeSelf());
    Press(flipButton);
    tw.Tick(5);
    EXPECT_EQ(s.Dress[g]->gameObject().activeSelf(), newDress);
    EXPECT_EQ(s.OldDress[g]->activeSelf(), !newDress);
    EXPECT_FALSE(s.BackDress[g]->gameObject().activeSelf());
    EXPECT_FALSE(s.OldBackDress[g]->activeSelf());
    // Leaving for another scene lets the next round enter this one from the start, with no dress
    // chosen.
    tw.world().scenes().LoadScene("DesignSelection");
    tw.Tick();
  }
}

TEST_F(DressUpStages, PinsShowOnlyFromBehindAndGoWithTheFinishedLook) {
  Enter(1, 4);
  engine::GameObject* pins = Pins();
  ASSERT_NE(pins, nullptr);
  // In the front view the pins are hidden by a zero scale and not by deactivation, so the test
  // reads the scale here and after the turn.
  EXPECT_EQ(pins->transform().localScale(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(pins->transform().localPosition(), (engine::Vec3{0, -1, 0}));
  ToPhotoStage();
  Press(flipButton);
  tw.Tick(5);
  EXPECT_EQ(pins->transform().localScale(), (engine::Vec3{1, 1, 1}));
  // A second press during the turn turns her straight back, and the views never mix.
  Press(flipButton);
  // Called directly, without going through the button, and before any tick of this test, so the
  // call lands while she is still turning to the front. The two turns cancel out and flipcount is
  // 1, as it was after the first turn.
  scene->CharacterFlip();
  tw.Tick(5);
  EXPECT_EQ(scene->flipcount, 1);
  EXPECT_EQ(pins->transform().localScale(), (engine::Vec3{1, 1, 1}));
  // Index 3 is design 4, the one entered with. Its front hair has to stay hidden while its back
  // design shows.
  EXPECT_FALSE(scene->FrontHair1[3]->gameObject().activeSelf());
  EXPECT_TRUE(scene->Designs[3]->activeSelf());
  Next();
  tw.Tick();
  EXPECT_EQ(Pins(), nullptr) << "the finished look takes the pins with it";
}

TEST_F(DressUpStages, ThePinsOfTheDecorationShowOverHerHairFromBehind) {
  Enter(1, 4);
  engine::GameObject& pin = tw.world().CreateObject("Sticker1", Pins());
  // Five by four pixels with four bytes each, 80 bytes in all. The sprite made from it is declared
  // 50 by 40, which lets the size check below tell the sprite's size from the texture's.
  render::RgbaImage star{5, 4, std::vector<uint8_t>(5 * 4 * 4, 255)};
  pin.AddComponent<engine::SpriteRenderer>().sprite =
      tw.world().resources().MakeSprite("hair_pins/1", 50, 40, render::MakeTextureData(star));
  pin.transform().SetLocalPosition({0.5f, 2.0f, 1});  // where the child put it on the braid
  tw.Tick();
  EXPECT_FALSE(pinsView->activeSelf()) << "no pins on her face";
  ToPhotoStage();
  Press(flipButton);
  tw.Tick(5);
  ASSERT_TRUE(pinsView->activeSelf());
  // Must stop the test on failure, since the next step takes child 0.
  ASSERT_EQ(pinsView->transform().childCount(), 1);
  engine::GameObject& shown = pinsView->transform().GetChild(0).gameObject();
  EXPECT_EQ(Shows(shown.GetComponent<engine::Image>()), "hair_pins/1");
  // The kept pins sit one unit lower in the dress-up: (0.5, 1) in the world, (50, 0) here.
  EXPECT_EQ(shown.transform().localPosition(), (engine::Vec3{50, 0, 0}));
  EXPECT_EQ(shown.transform().rectSize, (engine::Vec2{50, 40}));
  Press(flipButton);
  tw.Tick(5);
  EXPECT_FALSE(pinsView->activeSelf());
}

TEST_F(DressUpStages, SceneWithoutPinsOrWithAGirlBeyondTheListStillPlays) {
  // The builder fills the lists for fewer girls than this, so every lookup by girl misses. The
  // scene should log that and carry on.
  core::GameManager::Instance().characterNum = 9;
  Enter(9, 3, false);
  EXPECT_TRUE(tw.Log().Contains("girl 9 has no entry in Characters"));
  EXPECT_TRUE(tw.Log().Contains("girl 9 has no front hair"));
  ToPhotoStage();
  Press(flipButton);
  tw.Tick(5);
  Next();
  tw.Tick();
  // The reward is paid even though no girl was ever shown.
  EXPECT_EQ(tw.Prefs().GetInt(core::stored_keys::kTotalCoins), 20);
}

TEST_F(DressUpStages, PhotoStageDrawsABackgroundFromOneToFive) {
  std::set<std::string> seen;
  // The background is drawn at random on entering the photo stage, so many visits are collected in
  // a set. Comparing the whole set fails both when one of the five never appears and when a number
  // outside 1 to 5 does.
  for (int visit = 0; visit < 30; ++visit) {
    Enter(1, 2, false);
    ToPhotoStage();
    EXPECT_TRUE(scene->PhotoSession->activeSelf());
    EXPECT_TRUE(scene->PhotoBg->activeSelf());
    EXPECT_FALSE(scene->MakeUpPanel->activeSelf());
    seen.insert(Shows(scene->PhotoBg->transform().GetChild(0).gameObject().GetComponent<engine::Image>()));
    tw.world().scenes().LoadScene("DesignSelection");
    tw.Tick();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"bg/1", "bg/2", "bg/3", "bg/4", "bg/5"}));
}

TEST_F(DressUpStages, FramedPhotoShowsInThePreviewAndDoneBringsBackTheMadeUpEye) {
  ToTheFramesMadeUp();
  dressup::DressUp& s = *scene;
  EXPECT_TRUE(s.FramesPopUps->activeSelf());
  EXPECT_FALSE(s.MakeUpCloseEye[1]->gameObject().activeSelf());
  // The camera button is hidden by a zero scale, so its object can still be active while the
  // frames show.
  EXPECT_EQ(s.Camera->transform().localScale(), (engine::Vec3{0, 0, 0}));
  // Index 2 is the third button, bound to "3", hence the picture "back_dress/3".
  Press(frameButtons[2]);
  EXPECT_FALSE(s.FramesPopUps->activeSelf());
  EXPECT_EQ(Shows(s.FrameToDisplay.Get()), "back_dress/3");
  // The picture is written off the frame loop; the panel opens once it is on disk.
  for (int i = 0; i < 5000 && !s.PanelForCapture->activeSelf(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    tw.Tick();
  }
  ASSERT_TRUE(s.PanelForCapture->activeSelf());
  EXPECT_FALSE(s.PanelForCapture->GetComponent<engine::Image>()->enabled()) << "the panel's own background stays hidden";
  ASSERT_TRUE(s.CaptureImage->sprite);
  EXPECT_EQ(s.CaptureImage->sprite->width, 64);
  // Shared twice to show that files don't pile up: each request must hold the one final path, not
  // one path in the first and two in the second.
  Press(shareButton);
  Press(shareButton);
  ASSERT_EQ(dev.shareSheet->shared.size(), 2u);
  for (const device::ShareRequest& share : dev.shareSheet->shared)
    EXPECT_EQ(share.files, std::vector<std::filesystem::path>{general->imageFinalPath}) << "each share sends it once";
  Press(doneButton);
  EXPECT_FALSE(s.PanelForCapture->activeSelf());
  EXPECT_TRUE(s.MakeUpCloseEye[1]->gameObject().activeSelf());
  // Since an eye shade is on, Done brings back the made-up closed eye and leaves the plain one
  // hidden.
  EXPECT_FALSE(s.CloseEyes[1]->activeSelf());
  EXPECT_TRUE(flipButton->IsInteractive());
}

// A disk with no room for the photo: she still sees her photo in the preview; only sharing,
// which needs the file, has nothing to send.
TEST_F(DressUpStages, PhotoTheDiskHasNoRoomForStillShowsInThePreview) {
  ToTheFramesMadeUp();
  dressup::DressUp& s = *scene;
  // Stays in scope to the end of the test, so it must be set before the frame is pressed, which
  // starts the photo.
  photo_test::FileSizeLimit full(100);
  Press(frameButtons[1]);
  for (int i = 0; i < 5000 && !s.PanelForCapture->activeSelf(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    tw.Tick();
  }
  ASSERT_TRUE(s.PanelForCapture->activeSelf());
  ASSERT_TRUE(s.CaptureImage->sprite);
  EXPECT_EQ(s.CaptureImage->sprite->width, 64);
  // The empty path marks that no file was kept, and sharing then sends no request at all.
  EXPECT_TRUE(general->imageFinalPath.empty());
  EXPECT_TRUE(tw.Log().Contains("shows in the preview but is not kept"));
  Press(shareButton);
  EXPECT_TRUE(dev.shareSheet->shared.empty());
  Press(doneButton);
  EXPECT_FALSE(s.PanelForCapture->activeSelf());
}

struct UnlockCase {
  int design;
  const char* key;  // nullptr: nothing is unlocked
};

class DesignUnlocks : public dressup_test::DressUpTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(DesignUnlocks, FinishingADesignOpensTheNextOne) {
  Enter(1, GetParam().design, false);
  ToPhotoStage();
  Next();
  tw.Tick();
  // Walks all the lock keys, not just the expected one, so an extra unlock fails too. The null
  // check has to come before the comparison, because a string_view can't be made from a null
  // pointer.
  for (std::string_view key : core::stored_keys::kDesignLockKeys)
    EXPECT_EQ(tw.Prefs().GetInt(key), GetParam().key != nullptr && key == GetParam().key ? 1 : 0) << key;
}

// What a design opens doesn't follow its number: 14 opens style 2 and 12 opens style 3, while 2
// and 15 open nothing.
INSTANTIATE_TEST_SUITE_P(Designs, DesignUnlocks,
                         ::testing::Values(UnlockCase{14, "style2btnLock"}, UnlockCase{12, "style3btnLock"},
                                           UnlockCase{9, "style10btnLock"}, UnlockCase{5, "style14btnLock"},
                                           UnlockCase{1, "style12btnLock"}, UnlockCase{7, "style8btnLock"},
                                           UnlockCase{4, "style6btnLock"}, UnlockCase{2, nullptr},
                                           UnlockCase{15, nullptr}));

TEST_F(DressUpStages, TheCoverBetweenTheStagesTakesASecondTapOnNext) {
  Enter(2, 6);
  Next();
  ASSERT_TRUE(scene->BlackBg->activeSelf());
  tw.Click(*nextButton);  // the second tap of a double tap, under the cover
  // Ticks past the 1.1 s of the cover before looking, so a stage change that was merely delayed
  // would show up as well.
  tw.TickSeconds(1.2f);
  EXPECT_FALSE(scene->BlackBg->activeSelf());
  EXPECT_TRUE(scene->MakeUpPanel->activeSelf()) << "still the make-over";
  EXPECT_FALSE(scene->PhotoSession->activeSelf());
  Next();
  EXPECT_TRUE(scene->PhotoSession->activeSelf()) << "once the cover is gone, Next goes on";
}

// The second tap of a double tap on a Next: on the decoration's Next it lands in this scene's
// first frames, on the make-over's Next just after the photo stage opened. Neither skips a stage.
struct DoubleTapCase {
  // Becomes part of the test's name through the generator below, so it must be unique and hold
  // only letters, digits or underscores.
  const char* name;
  int nextsBefore;  // Next presses (each given its time) before the double tap's first
};

class DoubleTapOnNext : public dressup_test::DressUpTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleTapOnNext, TheSecondTapDoesNotSkipAStage) {
  Enter(2, 6, true, 0.0f);
  dressup::DressUp& s = *scene;
  // With 2, the loop goes dress-up to make-over to photo, waiting 1.2 s before each Next, and the
  // tap below comes 0.12 s after the photo opened. With 0 it doesn't run, and that tap falls just
  // after entering.
  for (int n = 0; n < GetParam().nextsBefore; ++n) {
    tw.TickSeconds(1.2f);
    Next();
  }
  const int stage = s.nxt;
  tw.TickSeconds(0.12f);
  Next();
  EXPECT_EQ(s.nxt, stage) << "the second tap opened the next stage";
  EXPECT_FALSE(s.SelectCharPop->activeSelf()) << "the reward, past the photo";
  // The guard may only delay: the same press must count once time has passed, moving nxt on by
  // exactly one.
  tw.TickSeconds(1.2f);
  Next();
  EXPECT_EQ(s.nxt, stage + 1) << "a tap once she has looked goes on";
}

INSTANTIATE_TEST_SUITE_P(Stages, DoubleTapOnNext,
                         ::testing::Values(DoubleTapCase{"IntoTheDressUp", 0}, DoubleTapCase{"IntoThePhoto", 2}),
                         [](const ::testing::TestParamInfo<DoubleTapCase>& tap) { return std::string(tap.param.name); });

TEST_F(DressUpStages, NextWhileThePhotoShowsClosesItUnderTheReward) {
  Enter(1, 2, false);
  ToPhotoStage();
  Press(cameraButton);
  Press(frameButtons[0]);
  for (int i = 0; i < 5000 && !scene->PanelForCapture->activeSelf(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    tw.Tick();
  }
  ASSERT_TRUE(scene->PanelForCapture->activeSelf());
  // The loop above may have ended after a few short ticks. This second keeps the Next from being
  // ignored as the tail of a double tap.
  tw.TickSeconds(1.0f);
  Next();
  EXPECT_TRUE(scene->SelectCharPop->activeSelf()) << "the reward";
  EXPECT_FALSE(scene->PanelForCapture->activeSelf()) << "the photo preview left under the reward";
}

TEST_F(DressUpStages, NextDuringTheFrameChoiceClosesTheFramesPopUp) {
  ToTheFramesMadeUp();
  ASSERT_TRUE(scene->FramesPopUps->activeSelf());
  Next();
  EXPECT_TRUE(scene->SelectCharPop->activeSelf()) << "the reward";
  EXPECT_FALSE(scene->FramesPopUps->activeSelf());
}

TEST_F(DressUpStages, CompletionPaysOnceAndOpensTheFreeGirlOffer) {
  Enter(1, 2);
  ToPhotoStage();
  Next();
  // The reward is stored as soon as Next is pressed, before any further tick of this test.
  EXPECT_EQ(tw.Prefs().GetInt(core::stored_keys::kTotalCoins), 20);
  EXPECT_EQ(tw.Prefs().GetFloat(core::stored_keys::kPlayTime), 1.0f);
  EXPECT_FALSE(congo->activeSelf()) << "the congratulation panel pays and hands over at once";
  EXPECT_TRUE(selectCharPop->activeSelf());
  EXPECT_EQ(scene->Camera->transform().localScale(), (engine::Vec3{0, 0, 0}));
  // The pop-up is laid out at zero scale and grows; 0.6 s is enough for it to reach full size.
  tw.TickSeconds(0.6f);
  EXPECT_EQ(freePanel->transform().localScale(), (engine::Vec3{1, 1, 1}));
  // A further Next (the button is gone, but a stray call) pays nothing more.
  scene->NextBTn();
  tw.Tick();
  // Still 20, not 40: completing is guarded by the scene itself and not just by hiding the button.
  EXPECT_EQ(tw.Prefs().GetInt(core::stored_keys::kTotalCoins), 20);
  EXPECT_TRUE(tw.Log().Contains("the look is already complete"));
}

}  // namespace

namespace {

TEST_F(DressUpStages, AMissingFrameLeavesTheFrameEmptyAndThePhotoIsStillTaken) {
  Enter(1, 2, false);
  ToPhotoStage();
  Press(cameraButton);
  scene->SelectFrame(9);  // a frame button bound to a picture that does not exist
  // Shows gives "(none)" for a picture without a sprite, so a frame left over from an earlier
  // choice would fail here.
  EXPECT_EQ(Shows(scene->FrameToDisplay.Get()), "(none)");
  EXPECT_TRUE(tw.Log().Contains("back_dress/9"));
  for (int i = 0; i < 5000 && !scene->PanelForCapture->activeSelf(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    tw.Tick();
  }
  EXPECT_TRUE(scene->PanelForCapture->activeSelf());
}

}  // namespace
