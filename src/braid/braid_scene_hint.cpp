// What the braid scene's hint shows: the guide to trace, the band, Next (play/hint_hand.h).
#include <string>
#include <vector>

#include "braid/braid_scene.h"
#include "platform/autoplay/screen_point.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace braid {

std::optional<play::HintGesture> BraidScene::CurrentHint() const {
  if (complete_) return play::HintGesture::TapOn("press Next", NextBtn.Get());
  const engine::GameObject* brush = Brush.Get();
  const bool brushShows = brush != nullptr && brush->activeInHierarchy();
  if (const engine::GameObject* band = Band.Get(); band != nullptr && band->activeInHierarchy() && !brushShows) {
    const engine::GameObject* target = world().Find("BandCol");
    const std::optional<engine::Vec2> at = target != nullptr ? autoplay::ScreenPointOf(*target) : std::nullopt;
    return at ? play::HintGesture::DragAlong("drag the band onto the hair", band, {*at}) : std::nullopt;
  }
  const engine::GameObject* guide = CurrentArrow();
  const engine::Transform* tip = brushShows ? brush->transform().Find("BrushColl") : nullptr;
  if (guide == nullptr || !guide->activeSelf() || tip == nullptr || guide->transform().childCount() == 0)
    return std::nullopt;  // a strand is turning, or the brush is away
  const std::optional<engine::Vec2> origin = autoplay::ScreenPointOf(*guide);
  if (!origin) return std::nullopt;
  // The guide waits popped down (scale 0) until the brush is held, so its dots lie where their
  // places inside it say; a press brings the brush's tip under the finger, which passes over each.
  std::vector<engine::Vec2> path;
  const engine::Transform& dots = guide->transform().GetChild(0);
  for (int d = 0; d < dots.childCount(); ++d) {
    const engine::Vec3 local = dots.GetChild(d).localPosition();
    path.push_back(engine::Vec2{origin->x + local.x, origin->y + local.y});
  }
  return play::HintGesture::DragAlong("trace guide " + std::to_string(Layer()) + " with the brush", brush,
                                      std::move(path));
}

}  // namespace braid
