/*
 * Checks that the flow behaviours can be created and filled in by name, the way scene files refer
 * to them. After registration, a table of type names is walked: a test world's registry creates
 * each component, and a collecting visitor goes over its fields and then its methods. The
 * comparison runs one way only: a name in the table must be declared by the component, while names
 * it declares beyond the table pass unnoticed. Registration has to come before the lookups, since
 * a type the registry can't create ends the test.
 */
#include "flow/register_flow_components.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/component_registry.h"
#include "platform/engine/fields.h"
#include "platform/engine/world.h"
#include "platform/testing/test_world.h"

namespace {

/// Collects the names a component declares for scene files.
class NameCollector final : public engine::FieldVisitor, public engine::MethodVisitor {
 public:
  // Fields and methods share this one set, so a listed name passes whether the component declares
  // it as one or the other.
  std::set<std::string> names;
  void Visit(std::string_view n, bool&) override { names.emplace(n); }
  void Visit(std::string_view n, int&) override { names.emplace(n); }
  void Visit(std::string_view n, float&) override { names.emplace(n); }
  void Visit(std::string_view n, double&) override { names.emplace(n); }
  void Visit(std::string_view n, std::string&) override { names.emplace(n); }
  void Visit(std::string_view n, engine::Vec2&) override { names.emplace(n); }
  void Visit(std::string_view n, engine::Vec3&) override { names.emplace(n); }
  void Visit(std::string_view n, engine::Color&) override { names.emplace(n); }
  void Visit(std::string_view n, engine::ObjectRef&) override { names.emplace(n); }
  void Visit(std::string_view n, engine::AnyRef&) override { names.emplace(n); }
  void Visit(std::string_view n, engine::SpriteRef&) override { names.emplace(n); }
  void Visit(std::string_view n, engine::AudioClipRef&) override { names.emplace(n); }
  // A list is noted under its own name and its elements are not walked, so `PopUps` counts as
  // declared whatever it holds.
  void Visit(std::string_view n, engine::ListField&) override { names.emplace(n); }
  void Visit(std::string_view n, engine::StructField&) override { names.emplace(n); }
  // The callable is dropped, so collecting names never runs a behaviour's method.
  void Method(std::string_view n, const std::function<void(std::string_view)>&) override { names.emplace(n); }
};

struct Declared {
  const char* type;
  std::set<std::string> names;  // fields and methods the scene files use
};

TEST(RegisterFlowComponentsTest, SceneFilesCanNameEveryBehaviourWithItsFieldsAndMethods) {
  flow::RegisterFlowComponents();
  flow::RegisterFlowComponents();  // idempotent
  testing_support::TestWorld tw;
  // A row with an empty set, such as `popNet`, still checks that the type can be created under
  // that exact spelling.
  const std::vector<Declared> table = {
      {"Splashoading", {"Bar", "HideBan"}},
      {"NewLoadingTwinkbrookScript", {"BlueBackGround", "Girl", "LogoLetter1", "LogoLetter2", "LogoLetter3", "LogoCaption"}},
      {"LoadingHandeler_Brelm", {"IsForCrossPromotion", "sceneUnloking", "sceneIndex", "sceneName", "slider",
                                 "sliderText", "loadingIndicator", "loadingButton", "LoadNextScene", "CallToNextScene"}},
      {"LoadNewPanle", {"OldCanvse", "NewCanvse", "ShowOldCanvse"}},
      {"LoadScene", {"LoadMe"}},
      {"SelectionScene", {"RedDots", "Numbers", "Charbtn", "MainScroller", "SoundsArray", "DLockimage", "DLockbtn",
                          "Lockimages", "lockedbtn", "AllChars", "Ticks", "PopUps", "SelectDesign", "SelectChar", "Home",
                          "SoundOnOff", "PrivacyClick", "AcceptPrivacy", "VisitSite", "YesRateApp", "MoreGm", "YesExit",
                          "NoExit", "SoundsPlay"}},
      {"ScrollSnapRect", {"startingPage", "fastSwipeThresholdTime", "fastSwipeThresholdDistance", "decelerationRate",
                          "prevButton", "nextButton", "unselectedPage", "selectedPage", "pageSelectionIcons",
                          "NextScreen", "PreviousScreen", "SetPage", "LerpToPage"}},
      {"CharacterSelection", {"PopUps", "SoundsArray", "MainScroller", "SelectChar", "SoundOnOff", "PrivacyClick",
                              "AcceptPrivacy", "VisitSite", "YesRateApp", "MoreGm", "YesExit", "NoExit", "SoundsPlay"}},
      {"CharacterList", {"AllChars", "Charbtn", "Ticks", "Scroller", "SelectChar", "NextMove"}},
      {"CharatersMove", {"Scroller"}},
      {"LockHint", {"Padlock", "Hint", "LockedSound", "wiggleSeconds", "wiggleDegrees", "Tap"}},
      {"CoinBalance", {"Amount"}},
      {"Blink2", {"time_"}},
      {"Eye", {"lensOriginalPlace"}},
      {"HidePanel", {"DeActive"}},
      {"stopanim", {"StopAnim"}},
      {"ScaleObject", {}}, {"ScaleBtnEffect", {}}, {"ButtonEffect", {}}, {"buttoneffect2", {}},
      {"LeftArrowEffect", {}}, {"DownArrowEffect", {}}, {"OnPlay", {}}, {"popNet", {}},
  };
  for (const Declared& d : table) {
    SCOPED_TRACE(d.type);
    std::unique_ptr<engine::Component> component = tw.world().registry().Create(d.type);
    // This check has to stop the test, because the pointer is dereferenced below. One missing type
    // therefore leaves the later rows unchecked.
    ASSERT_NE(component, nullptr);
    // A fresh collector for each row, so a name declared by one component can't satisfy the row of
    // another.
    NameCollector collector;
    component->VisitFields(collector);
    component->VisitMethods(collector);
    for (const std::string& name : d.names) EXPECT_TRUE(collector.names.count(name)) << name;
  }
}

}  // namespace
