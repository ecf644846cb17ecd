#pragma once
// Opens the system share sheet with the app's invitation, its store link and maybe a picture.
#include <optional>
#include <string>

#include "platform/core/object.h"

class ShareManager : public pf::Behaviour<ShareManager> {
 public:
  static inline pf::Ref<ShareManager> instance;
  // No share is running.
  bool isShareEnable = true;

  static constexpr const char* kSubject = "MARINDEL FOR KIDS";
  static constexpr const char* kText = "TRY THIS AWESOME MARINDEL GAME. GET IT ON THE PLAYSTORE AT -";

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void ShareImage(std::optional<std::string> imagePath = std::nullopt);

 private:
  pf::Routine Share(std::optional<std::string> openImagePath);
};
