/*
 * Fills a fixed set of picture slots from the saved album, one page at a time. Opening and both
 * page buttons go through Show, which reads the album again, clamps the page asked for and sets
 * slots, captions, buttons and label from that one reading. The page number and count stay in the
 * object between calls.
 */
#include "flow/look_album_page.h"

#include <algorithm>
#include <string>

#include "photo/general_script.h"
#include "photo/look_album.h"
#include "platform/device/device_locator.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace flow {
namespace {

void SetActive(const engine::ObjectRef& ref, bool active) {
  if (engine::GameObject* o = ref.Get()) o->SetActive(active);
}

}  // namespace

void LookAlbumPage::Open() {
  // Shown before the album is read, so the panel appears even when Show returns early for want of
  // device services.
  SetActive(Panel, true);
  Show(0);
}

void LookAlbumPage::Close() { SetActive(Panel, false); }

// Either neighbour may lie outside the album (page 0 asks for -1 here below); Show clamps it.
void LookAlbumPage::NextPage() { Show(page_ + 1); }
void LookAlbumPage::PrevPage() { Show(page_ - 1); }

void LookAlbumPage::Show(int page) {
  device::DeviceServices* services = device::CurrentDeviceServices();
  if (services == nullptr) {
    game_log::Error("look album: no app data folder in this world; the album stays empty");
    return;
  }
  // Read afresh each time: a look kept since the page opened shows up at once.
  const photo::LookAlbum album(services->app.persistentDataPath);
  pageCount_ = album.PageCount();
  // The inner max keeps the upper bound at 0 for an empty album, since clamp needs low <= high.
  // With 3 pages, asking for 3 gives 2.
  page_ = std::clamp(page, 0, std::max(0, pageCount_ - 1));
  const std::vector<photo::SavedLook> looks = album.Page(page_);
  for (size_t i = 0; i < Slots.size(); ++i) {
    engine::Image* slot = Slots[i].Get();
    if (slot == nullptr) continue;
    // A short last page leaves places over: with 4 slots and 2 looks, slots 2 and 3 are hidden.
    const bool filled = i < looks.size();
    slot->gameObject().SetActive(filled);
    if (filled) {
      slot->sprite = photo::GeneralScript::LoadSprite(world(), looks[i].picture.string());
      if (!slot->sprite) game_log::Warnf("look album: {} cannot be shown", looks[i].picture.string());
    }
    // Captions may be a shorter list than Slots; an unset slot has already skipped its caption
    // too.
    if (i < Captions.size()) {
      if (engine::Text* caption = Captions[i].Get())
        caption->text = filled ? "Design " + std::to_string(looks[i].design) : std::string();
    }
  }
  SetActive(EmptyNote, pageCount_ == 0);
  SetActive(PrevButton, page_ > 0);
  // page_ counts from 0: on the second of 2 pages, 1 + 1 < 2 fails and the button goes.
  SetActive(NextButton, page_ + 1 < pageCount_);
  if (engine::Text* label = PageLabel.Get())
    label->text = pageCount_ == 0 ? std::string() : std::to_string(page_ + 1) + " / " + std::to_string(pageCount_);
}

void LookAlbumPage::VisitFields(engine::FieldVisitor& v) {
  GAME_FIELD(v, Panel);
  GAME_FIELD(v, Slots);
  GAME_FIELD(v, Captions);
  GAME_FIELD(v, EmptyNote);
  GAME_FIELD(v, PrevButton);
  GAME_FIELD(v, NextButton);
  GAME_FIELD(v, PageLabel);
}

void LookAlbumPage::VisitMethods(engine::MethodVisitor& m) {
  GAME_METHOD(m, Open);
  GAME_METHOD(m, Close);
  GAME_METHOD(m, NextPage);
  GAME_METHOD(m, PrevPage);
}

}  // namespace flow
