#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/device/gallery.h"
#include "platform/device/share_sheet.h"

namespace device {

struct GalleryCall {
  std::string album;
  std::string fileName;
  size_t bytes = 0;
};

/// Answers permission requests from a script (Granted unless told otherwise), records every
/// request and save, and keeps the saved bytes in memory (nothing is written).
class RecordingGallery final : public Gallery {
 public:
  PermissionState answer = PermissionState::Granted;
  /// What saves report (a phone can refuse the save itself).
  PermissionState saveAnswer = PermissionState::Granted;

  PermissionState RequestPermission(std::string_view permission) override {
    requests.emplace_back(permission);
    return answer;
  }
  GallerySave SaveImageToGallery(std::span<const uint8_t> png, std::string_view album,
                                 std::string_view fileName) override {
    saves.push_back({std::string(album), std::string(fileName), png.size()});
    lastPng.assign(png.begin(), png.end());
    return {saveAnswer, saveAnswer == PermissionState::Granted ? std::filesystem::path(fileName) : std::filesystem::path()};
  }

  std::vector<std::string> requests;
  std::vector<GalleryCall> saves;
  std::vector<uint8_t> lastPng;
};

/// Records every share request as it was when the sheet opened.
class RecordingShareSheet final : public ShareSheet {
 public:
  void Share(const ShareRequest& request) override { shared.push_back(request); }
  std::vector<ShareRequest> shared;
};

}  // namespace device
