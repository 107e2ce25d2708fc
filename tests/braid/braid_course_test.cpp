// Every design's course, traced guide by guide with the finger through the real pointer path:
// when each side closes, the angle every new strand is laid at, the band of designs 4 and 8, the
// buns and finished sides shown, and Next appearing with the very last guide and not before.
#include <cmath>
#include <sstream>
#include <string>

#include "braid_test_support.h"
#include "platform/log/log.h"

namespace {

// One design's course as the child plays it, a word per part:
//   "5:-60"  a side of 5 guides whose strands are laid at -60 degrees ("*": a side of one
//            guide, which lays no strand);
//   "B"      the band dragged onto the hair;  "F" the five guides of the flower-like bun wrap;
//   "X"      the four guides of the bold braid.
struct Course {
  int design;
  const char* parts;
  int arrows;         // guides traced
  int layers;         // strands the course walks through (LayerNo ends one past the last)
  int finishedSides;  // finished-side pictures shown at the end
  int buns;           // bun pictures shown at the end
  int sideSlots;      // finished-side pictures the scene must have (some are never shown)
  int bunSlots;
};

void PrintTo(const Course& c, std::ostream* os) { *os << "design " << c.design; }

const Course kCourses[] = {
    {1, "6:61 6:-71 6:61", 18, 18, 3, 3, 3, 3},
    {2, "5:20 5:-60 5:60 5:-60 1:*", 21, 20, 4, 1, 4, 1},
    {3, "5:40 5:-60 5:118 5:-118 1:*", 21, 20, 4, 1, 4, 1},
    {4, "1:* B 5:-60 5:60 5:-90 5:98 F", 26, 26, 4, 3, 4, 3},
    {5, "3:0 3:0 5:90 5:-100.14", 16, 16, 4, 0, 4, 0},
    {6, "3:0 5:50 5:-50 4:0", 17, 17, 4, 0, 4, 0},
    {7, "5:-60 5:60 5:-90 5:98 F 4:0", 29, 29, 5, 2, 5, 2},
    {8, "1:* B 5:-60 5:60 5:-50 5:83 7:35 1:*", 29, 29, 5, 2, 5, 2},
    {9, "5:-48 5:-57 5:-60 5:75 F 4:0", 29, 29, 5, 2, 5, 2},
    {10, "5:-30 5:50 5:-50 5:-60 5:60 5:55 5:-90 1:* 4:0", 40, 40, 8, 1, 8, 1},
    {12, "5:128 1:* 5:-90 5:-90 1:*", 17, 17, 3, 2, 4, 2},
    {13, "5:128 1:* 5:-122 1:* 5:-121 5:128 5:100 F", 32, 32, 5, 4, 7, 4},
    {14, "5:85.4 F 5:85.4 F 5:85.4 F", 30, 30, 3, 6, 3, 6},
    {15, "5:148 1:* 1:* F 5:20 5:20 X", 26, 26, 4, 4, 6, 4},
};

[[nodiscard]] float AngleGap(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

class BraidCourseTest : public braid_test::BraidWorld,
                        public ::testing::WithParamInterface<Course> {};

TEST_P(BraidCourseTest, TracedGuideByGuide) {
  const Course& course = GetParam();
  core::GameManager& game = core::GameManager::Instance();
  game.DesignNo = course.design;
  game.characterNum = 3;
  // Every array exactly as long as the course needs: reaching past one is logged and fails below.
  braid::BraidScene& s = BuildScene(course.design, {.arrows = course.arrows,
                                                    .layers = course.layers,
                                                    .sides = course.sideSlots,
                                                    .buns = course.bunSlots});
  tw.Tick(2);
  ASSERT_TRUE(s.Characters[2]->activeSelf());
  EXPECT_EQ(s.StriaghtHair->activeSelf(), course.design >= 12 && course.design <= 14);

  int sidesExpected = 0;
  int paths = 0;
  std::istringstream words(course.parts);
  std::string word;
  std::vector<std::string> partsList;
  while (words >> word) partsList.push_back(word);
  for (size_t p = 0; p < partsList.size(); ++p) {
    const std::string& part = partsList[p];
    const bool lastPart = p + 1 == partsList.size();
    SCOPED_TRACE("part " + std::to_string(p + 1) + " \"" + part + "\"");
    if (part == "B") {
      ASSERT_TRUE(band->activeSelf()) << "the band waits after the first guide";
      ASSERT_FALSE(brush->activeSelf()) << "the brush steps aside for the band";
      DragBandHome();
      EXPECT_TRUE(brush->activeSelf());
      EXPECT_TRUE(bunList[0]->activeSelf()) << "the band shows tied on the hair";
      EXPECT_FALSE(layerList[0]->activeSelf());
      EXPECT_FALSE(s.AllDone);
      continue;
    }
    const bool flower = part == "F", bold = part == "X";
    const int guides = flower ? 5 : bold ? 4 : std::stoi(part.substr(0, part.find(':')));
    const std::string angle = flower || bold ? "*" : part.substr(part.find(':') + 1);
    for (int g = 1; g <= guides; ++g) {
      SCOPED_TRACE("guide " + std::to_string(g) + " of " + std::to_string(guides));
      ASSERT_FALSE(s.NextBtn->activeSelf()) << "Next before the design is done";
      const int layer = game.LayerNo;
      TraceCurrentGuide();
      ++paths;
      const bool endsSide = !flower && !bold && g == guides;
      if (endsSide) ++sidesExpected;
      ASSERT_EQ(s.Sides, sidesExpected);
      if (!endsSide && angle != "*") {
        // A strand of this side: laid at the side's angle, and the next guide is current.
        engine::GameObject& strand = *layerList[static_cast<size_t>(layer - 1)];
        EXPECT_TRUE(strand.activeSelf());
        EXPECT_LT(AngleGap(strand.transform().rotationZ(), std::stof(angle)), 0.05f)
            << "strand " << layer << " at " << strand.transform().rotationZ();
        EXPECT_EQ(game.LayerNo, layer + 1);
      }
      if (!(lastPart && g == guides)) {
        ASSERT_FALSE(s.IsComplete()) << "the design ended early";
      }
    }
  }
  tw.TickSeconds(2);
  EXPECT_TRUE(s.NextBtn->activeSelf()) << "Next with the last guide";
  EXPECT_TRUE(s.IsComplete());
  EXPECT_EQ(paths, [&] {
    int n = 0;
    for (const std::string& part : partsList)
      n += part == "B"   ? 0
           : part == "F" ? 5
           : part == "X" ? 4
                         : std::stoi(part.substr(0, part.find(':')));
    return n;
  }());
  EXPECT_EQ(Shown(sideList), course.finishedSides);
  EXPECT_EQ(Shown(bunList), course.buns);
  EXPECT_LE(game.LayerNo, course.layers + 1) << "LayerNo ran past the design's strands";
  EXPECT_GE(game.LayerNo, course.layers);
  EXPECT_EQ(tw.Log().Count("has no element"), 0) << "the course reached past its arrays";
  // The brush is retired: it goes home and no longer follows the finger.
  EXPECT_EQ(brush->GetComponent<braid::BraidDrag>(), nullptr);
  EXPECT_EQ(brush->transform().localPosition(), braid::BraidScene::kBrushHome);
  tw.PressAt(At(*brush));
  tw.DragTo({300, 0});
  tw.ReleaseAt({300, 0});
  EXPECT_EQ(brush->transform().localPosition(), braid::BraidScene::kBrushHome);
}

INSTANTIATE_TEST_SUITE_P(AllDesigns, BraidCourseTest, ::testing::ValuesIn(kCourses),
                         [](const ::testing::TestParamInfo<Course>& row) {
                           return "Design" + std::to_string(row.param.design);
                         });

}  // namespace
