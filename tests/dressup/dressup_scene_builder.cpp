/*
 * Lays out the dress-up scene for the tests by hand: the girls, the view from behind, the panels
 * of each stage, the reward pop-ups and the sounds. Every part is handed to the controller's
 * fields, and those the tests press or read are also kept in the fixture. Buttons are bound to
 * their target by method name and a text argument, so a renamed method must be renamed here too.
 * The order in which children and list entries are created matters, because both scene and tests
 * find many of them by index.
 */
#include "dressup_test_support.h"

namespace dressup_test {

void DressUpTest::Build(engine::World& w) {
  // A test can enter the scene several times, and each entry builds it again. Without the reset
  // the lists would keep pointers to buttons of the scene before, and the first entries, which
  // tests pick by index, would be the stale ones.
  nextX_ = -900;
  nextY_ = -500;
  categoryButtons.clear();
  makeUpButtons.clear();
  frameButtons.clear();
  accessoryItems.clear();
  makeUpItems.clear();

  engine::GameObject& canvas = w.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& controller = w.CreateObject("DressUp", &canvas);
  general = &w.CreateObject("GeneralScript").AddComponent<photo::GeneralScript>();
  // The controller's fields are set before it starts, as the loader does.
  dressup::DressUp& s = controller.AddComponent<dressup::DressUp>();
  scene = &s;

  engine::GameObject& girls = w.CreateObject("Girls", &canvas);
  // Lets the loop below fill the right member by number: girl 2 gets fronts[1], which is
  // FrontHair2. There are six entries, so kGirls must not go beyond 6.
  std::vector<std::vector<engine::Ref<engine::Image>>*> fronts = {&s.FrontHair1, &s.FrontHair2, &s.FrontHair3,
                                                                 &s.FrontHair4, &s.FrontHair5, &s.FrontHair6};
  for (int g = 1; g <= kGirls; ++g) {
    engine::GameObject& girl = w.CreateObject("Girl" + std::to_string(g), &girls);
    girl.transform().SetLocalScale({dressup::DressUp::kCharacterScale, dressup::DressUp::kCharacterScale, 1});
    girl.SetActive(false);
    s.Characters.push_back(girl.ref());
    // Each per-girl list grows by one entry in every round, so one index means the same girl in
    // all of them. Skipping a list for one girl would shift everyone after her. What she arrives
    // with starts active: old dress, old lips, lenses and plain closed eyes; what can be chosen
    // starts hidden.
    s.OldDress.push_back(w.CreateObject("OldDress", &girl).ref());
    engine::GameObject& oldBack = w.CreateObject("OldBackDress", &girl);
    oldBack.SetActive(false);
    s.OldBackDress.push_back(oldBack.ref());
    s.Dress.emplace_back(&MakeImage(w, "Dress", &girl, false));
    s.BackDress.emplace_back(&MakeImage(w, "BackDress", &girl, false));
    s.Neclaces.emplace_back(&MakeImage(w, "Necklace", &girl, false));
    s.Earing.emplace_back(&MakeImage(w, "Earing", &girl, false));
    s.Braclet.emplace_back(&MakeImage(w, "Bracelet", &girl, false));
    s.BlushOn.emplace_back(&MakeImage(w, "Blush", &girl, false));
    s.EyeShades.emplace_back(&MakeImage(w, "EyeShade", &girl, false));
    s.Liner.emplace_back(&MakeImage(w, "Liner", &girl, false));
    s.Mascara.emplace_back(&MakeImage(w, "Mascara", &girl, false));
    s.Lips.emplace_back(&MakeImage(w, "Lips", &girl, false));
    s.OldLips.push_back(w.CreateObject("OldLips", &girl).ref());
    s.LenseLeft.emplace_back(&MakeImage(w, "LenseLeft", &girl, true));
    s.LenseRight.emplace_back(&MakeImage(w, "LenseRight", &girl, true));
    s.CloseEyes.push_back(w.CreateObject("CloseEyes", &girl).ref());
    s.MakeUpCloseEye.emplace_back(&MakeImage(w, "MakeUpCloseEye", &girl, false));
    for (int d = 1; d <= kDesigns; ++d) {
      engine::Image& front = MakeImage(w, "Front" + std::to_string(d), &girl, false);
      // Has to be the first child, since the tests reach the braids through child 0 of the front
      // hair.
      MakeImage(w, "Braids", &front.gameObject(), true);
      fronts[static_cast<size_t>(g - 1)]->emplace_back(&front);
    }
  }
  // One back view serves all girls, unlike the front hair, which each girl has for herself.
  engine::GameObject& back = w.CreateObject("BackView", &canvas);
  for (int d = 1; d <= kDesigns; ++d) {
    engine::GameObject& design = w.CreateObject("D" + std::to_string(d), &back);
    // Two pictures in this order, because design 8 uses child 0 for its bun and child 1 for its
    // braid.
    MakeImage(w, "Braid", &design, true);
    MakeImage(w, "Braid2", &design, true);
    design.SetActive(false);
    s.Designs.push_back(design.ref());
  }
  s.DefaultHair = &MakeImage(w, "DefaultHair", &back, false);
  // Mind the names: the fixture's pinsView is the object "Pins", where the copies appear, while
  // the object "PinsView" carries the component that fills it. That component sits on an object of
  // its own, so it isn't switched off along with its target.
  pinsView = &w.CreateObject("Pins", &back);
  auto& mirror = w.CreateObject("PinsView").AddComponent<dressup::PinsOnCanvas>();
  mirror.Target = pinsView->ref();
  // World point From lands on canvas point To, with Scale canvas units for each world unit. A pin
  // at (0.5, 1) is (0.5, 0) away from From and so shows at (50, 0).
  mirror.From = {0, 1};
  mirror.To = {0, 0};
  mirror.Scale = 100;
  s.StriaghtHair = &MakeImage(w, "StriaghtHair", &back, false);
  s.BackHAir = &MakeImage(w, "BackHAir", &canvas, true);
  s.BackStraightHair = &MakeImage(w, "BackStraightHair", &canvas, false);
  s.Backbun = &MakeImage(w, "Backbun", &canvas, false);

  // Dress-up stage: the category bar and the item grids.
  engine::GameObject& bar = w.CreateObject("DressUpGrid", &canvas);
  engine::GameObject& sub = w.CreateObject("SubGrid", &canvas);
  sub.SetActive(false);
  s.DressUpGrid = bar.ref();
  s.SubGrid = sub.ref();
  // Each round makes one category: its button, glow, grid and items. The button sends k + 1 as
  // text, so the first one sends "1" and opens Scrollers[0].
  for (size_t k = 0; k < kAccessoryMethods.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    engine::Button& open = MakeButton(w, "Category" + n, &bar, controller, "SelectAccessories", n);
    categoryButtons.push_back(&open);
    auto& glow = MakeImage(w, "Glow", &open.gameObject(), true);
    // The glow's object stays active and just its image is off, which is why the tests ask for
    // enabled() and not activeSelf().
    glow.SetEnabled(false);
    s.MainGridGlow.emplace_back(&glow);
    engine::GameObject& grid = w.CreateObject("Scroller" + n, &sub);
    engine::GameObject& content = w.CreateObject("Content", &grid);
    accessoryItems.emplace_back();
    for (int i = 1; i <= kItems; ++i) {
      engine::Vec3 at = NextPlace();
      // A button meant for y = -500 is laid at 229 and reaches -500 once the list has slid.
      // Without this the items would end up away from the places NextPlace gave them.
      at.y += 729;  // the content slides down 729 units when the category opens
      accessoryItems.back().push_back(
          &MakeButton(w, "Item" + std::to_string(i), &content, controller, kAccessoryMethods[k], std::to_string(i), at));
    }
    grid.SetActive(false);
    s.Scrollers.push_back(grid.ref());
  }
  // Make-over stage.
  engine::GameObject& makeUp = w.CreateObject("MakeUpPanel", &canvas);
  engine::GameObject& makeUpBar = w.CreateObject("MakeupScroller", &makeUp);
  // The scroller's first child; this is the part whose position is checked after the make-over
  // opens.
  w.CreateObject("Bar", &makeUpBar);
  engine::GameObject& makeUpSub = w.CreateObject("SubGridMakeUp", &canvas);
  s.MakeUpPanel = makeUp.ref();
  s.MakeupScroller = makeUpBar.ref();
  s.SubGridMakeUp = makeUpSub.ref();
  for (size_t k = 0; k < kMakeUpMethods.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    makeUpButtons.push_back(&MakeButton(w, "MakeUp" + n, &makeUp, controller, "SelectMakeUpItem", n));
    engine::GameObject& grid = w.CreateObject("MakeUpItem" + n, &makeUpSub);
    engine::GameObject& content = w.CreateObject("Content", &grid);
    makeUpItems.emplace_back();
    for (int i = 1; i <= kItems; ++i) {
      engine::Vec3 at = NextPlace();
      // Same correction as for the accessories, with the 690 units of the make-up lists.
      at.y += 690;
      makeUpItems.back().push_back(
          &MakeButton(w, "Item" + std::to_string(i), &content, controller, kMakeUpMethods[k], std::to_string(i), at));
    }
    grid.SetActive(false);
    s.MakeUpItem.push_back(grid.ref());
  }
  makeUp.SetActive(false);
  makeUpSub.SetActive(false);
  // The cover between the stages: a full-screen picture that takes the presses.
  engine::GameObject& black = w.CreateObject("BlackBg", &canvas);
  black.transform().rectSize = {1920, 1080};
  black.AddComponent<engine::Image>();
  black.SetActive(false);
  s.BlackBg = black.ref();

  // Photo stage.
  engine::GameObject& photo = w.CreateObject("PhotoSession", &canvas);
  engine::GameObject& photoBg = w.CreateObject("PhotoBg", &photo);
  // Read as child 0 of PhotoBg when the drawn background is checked.
  MakeImage(w, "Background", &photoBg, true);
  photoBg.SetActive(false);
  cameraButton = &MakeButton(w, "Camera", &photo, controller, "CameraClicked");
  flipButton = &MakeButton(w, "CharFlip", &photo, controller, "CharacterFlip");
  // Turns off the button component and not its object; the tests expect it to be usable once the
  // photo stage is reached.
  flipButton->SetEnabled(false);
  engine::GameObject& frames = w.CreateObject("FramesPopUps", &photo);
  for (int i = 1; i <= kItems; ++i)
    frameButtons.push_back(&MakeButton(w, "Frame" + std::to_string(i), &frames, controller, "SelectFrame", std::to_string(i)));
  frames.SetActive(false);
  s.FrameToDisplay = &MakeImage(w, "FrameToDisplay", &photo, false);
  photo.SetActive(false);
  s.PhotoSession = photo.ref();
  s.PhotoBg = photoBg.ref();
  s.Camera = cameraButton->gameObject().ref();
  // CharFlip and FlipBtn are two fields for one and the same object, so hiding or scaling through
  // either affects both.
  s.CharFlip = flipButton->gameObject().ref();
  s.FlipBtn = flipButton->gameObject().ref();
  s.FramesPopUps = frames.ref();
  engine::GameObject& panel = w.CreateObject("PanelForCapture", &canvas);
  // The panel's image doesn't take presses, so it can't catch those meant for buttons.
  panel.AddComponent<engine::Image>().raycastTarget = false;
  s.CaptureImage = &MakeImage(w, "CaptureImage", &panel, true);
  shareButton = &MakeButton(w, "Share", &panel, controller, "ShareAutoImage");
  doneButton = &MakeButton(w, "Done", &panel, controller, "Done");
  panel.SetActive(false);
  s.PanelForCapture = panel.ref();
  auto& camerasound = w.CreateObject("Camerasound").AddComponent<engine::AudioSource>();
  s.Camerasound = &camerasound;

  // Completion: the congratulation panel and the free-girl pop-up.
  // Laid out hidden, so the panels act only when the scene shows them.
  congo = &w.CreateObject("Congo", &canvas);
  // Must come before the component is added: on an active object the panel could start at once and
  // pay the reward during layout.
  congo->SetActive(false);
  congo->AddComponent<dressup::CongoPanel>();
  selectCharPop = &w.CreateObject("SelectCharPop", &canvas);
  selectCharPop->SetActive(false);
  engine::GameObject& holder = w.CreateObject("Holder", selectCharPop);
  engine::GameObject& popup = w.CreateObject("Popup", &holder);
  freePanel = &popup.AddComponent<dressup::CharFreePanel>();
  for (int g = 4; g <= 6; ++g) {
    engine::GameObject& girl = w.CreateObject("char" + std::to_string(g) + "Lock", &popup);
    girl.SetActive(false);
    // Index 0 is girl 4 here, unlike in the controller's Characters, where it is girl 1.
    freePanel->Characters.push_back(girl.ref());
  }
  engine::Image& fill = MakeImage(w, "FillBar", &popup, true);
  fill.fillAmount = 0;
  freePanel->FillBar = &fill;
  freePanel->FillBarBg = w.CreateObject("FillBarBg", &popup).ref();
  freePanel->Frame = w.CreateObject("Frame", &popup).ref();
  engine::GameObject& allText = w.CreateObject("AllUnlocked", &popup);
  allText.SetActive(false);
  freePanel->Text = allText.ref();
  engine::GameObject& girlsPanel = w.CreateObject("CharactersPanel", &canvas);
  girlsPanel.SetActive(false);
  engine::GameObject& board = w.CreateObject("Board", &girlsPanel);
  // Same names as the entries under Popup, so a search by name has to start from the right parent.
  for (int n = 4; n <= 6; ++n)
    w.CreateObject("char" + std::to_string(n) + "Lock", &board).SetActive(false);
  freePanel->CharactersPanel = girlsPanel.ref();
  // These buttons call the pop-up's own component, so their target is popup and not the
  // controller.
  freePanel->Claim = &MakeButton(w, "Claim", &popup, popup, "ClaimedChar");
  freePanel->Claim->interactable = false;
  freePanel->NoThanks = &MakeButton(w, "NoThanks", &popup, popup, "NoThanksClick");
  freePanel->DoubleCoins = &MakeButton(w, "DoubleCoins", &popup, popup, "Ads");
  freePanel->PaidLabel = &w.CreateObject("Paid", &popup).AddComponent<engine::Text>();
  // Laid out shrunk: the pop-up grows in when it opens, No-thanks a moment later.
  freePanel->NoThanks->transform().SetLocalScale({0, 0, 0});
  popup.transform().SetLocalScale({0, 0, 0});
  s.Congo = congo->ref();
  s.SelectCharPop = selectCharPop->ref();

  nextButton = &MakeButton(w, "NextBtn", &canvas, controller, "NextBTn");
  s.NextBtn = nextButton->gameObject().ref();
  engine::GameObject& sounds = w.CreateObject("Sounds");
  // Seven sources shared by three lists: the first four are in all of them, the fifth in
  // TaskMagical and AppreciationSound, the last two in AppreciationSound alone.
  for (int i = 0; i < 7; ++i) {
    auto& a = w.CreateObject("Sound", &sounds).AddComponent<engine::AudioSource>();
    if (i < 4) s.SoundsArray.emplace_back(&a);
    if (i < 5) s.TaskMagical.emplace_back(&a);
    s.AppreciationSound.emplace_back(&a);
  }
}

}  // namespace dressup_test
