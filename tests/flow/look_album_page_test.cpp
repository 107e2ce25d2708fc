// The design menu's page of saved looks, played with the finger over an album of the player's.
#include <gtest/gtest.h>

#include <vector>

#include "flow/look_album_page.h"
#include "flow_test_support.h"
#include "photo/look_album.h"

namespace {

// Fixture that fills an album on disk. The page under test is never handed an album object, so the
// looks can reach it only through the app's data folder.
class AlbumPageTest : public flow_test::FlowTest {
 protected:
  /// Keeps `n` looks in the player's album (designs 1..n, newest last).
  void Keep(int n) {
    photo::LookAlbum album(dev.services.app.persistentDataPath);
    render::RgbaImage screen{64, 36, std::vector<uint8_t>(64 * 36 * 4, 150)};
    // Each look gets a higher design number and a higher last value than the one before. A failed
    // ASSERT leaves only Keep, so the calling test would carry on.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(album.Add(screen, i + 1, 1, 1000 + i));
  }
};

TEST_F(AlbumPageTest, ThePagePagesThroughTheLooksWithItsButtons) {
  engine::GameObject& canvas = tw.MakeObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& page = tw.MakeObject("Album", &canvas).AddComponent<flow::LookAlbumPage>();
  engine::GameObject& panel = tw.MakeObject("AlbumPanel", &canvas);
  // Builds a button the finger can hit: it needs a size, a place and an image, and calls the page
  // by method name. The places are far apart so that no tap can land on two of them.
  auto button = [&](const char* name, const char* method, engine::Vec3 at, engine::GameObject* parent) {
    engine::GameObject& o = tw.MakeObject(name, parent);
    o.transform().rectSize = {100, 100};
    o.transform().SetPosition(at);
    o.AddComponent<engine::Image>();
    auto& b = o.AddComponent<engine::Button>();
    b.onClickCalls.push_back({page.gameObject().ref(), method, ""});
    return &b;
  };
  for (int i = 0; i < photo::LookAlbum::kPageSize; ++i) {
    engine::GameObject& slot = tw.MakeObject("Slot", &panel);
    auto& image = slot.AddComponent<engine::Image>();
    // Pictures must not catch the finger, or they could take taps meant for a button.
    image.raycastTarget = false;
    page.Slots.emplace_back(&image);
    page.Captions.emplace_back(&tw.MakeObject("Caption", &slot).AddComponent<engine::Text>());
  }
  engine::GameObject& empty = tw.MakeObject("Empty", &panel);
  page.EmptyNote = empty.ref();
  page.PrevButton = button("Prev", "PrevPage", {-800, 0, 0}, &panel)->gameObject().ref();
  page.NextButton = button("Next", "NextPage", {800, 0, 0}, &panel)->gameObject().ref();
  page.PageLabel = &tw.MakeObject("PageLabel", &panel).AddComponent<engine::Text>();
  engine::Button* close = button("Close", "Close", {800, 400, 0}, &panel);
  page.Panel = panel.ref();
  panel.SetActive(false);
  // Hangs on the canvas and not on the panel, because the panel starts hidden and would hide its
  // own opener.
  engine::Button* open = button("AlbumButton", "Open", {0, -450, 0}, &canvas);
  tw.Tick();

  tw.Click(*open);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_TRUE(empty.activeSelf()) << "a fresh album says it is empty";
  EXPECT_FALSE(page.Slots[0]->gameObject().activeSelf());
  tw.Click(*close);
  EXPECT_FALSE(panel.activeSelf());

  // The looks are added while the page is closed, so opening it again must read the album anew.
  Keep(7);
  tw.Click(*open);
  EXPECT_FALSE(empty.activeSelf());
  // Seven looks fill two pages, newest first: designs 7 to 2 take the six slots of the first page
  // and design 1 stands alone on the second.
  EXPECT_EQ(page.PageLabel->text, "1 / 2");
  EXPECT_EQ(page.Captions[0]->text, "Design 7");
  ASSERT_TRUE(page.Slots[5]->sprite);
  EXPECT_EQ(page.Slots[5]->sprite->width, 64);  // a small screen is kept as it is
  EXPECT_FALSE(page.PrevButton->activeSelf());
  ASSERT_TRUE(page.NextButton->activeSelf());
  tw.Click(*page.NextButton->GetComponent<engine::Button>());
  EXPECT_EQ(page.PageLabel->text, "2 / 2");
  EXPECT_EQ(page.Captions[0]->text, "Design 1");
  // Slots left over on a short last page are hidden, not left showing the previous page's
  // pictures.
  EXPECT_FALSE(page.Slots[1]->gameObject().activeSelf());
  EXPECT_FALSE(page.NextButton->activeSelf());
  tw.Click(*page.PrevButton->GetComponent<engine::Button>());
  // page() counts from 0 while the label counts from 1.
  EXPECT_EQ(page.page(), 0);
}

}  // namespace
