#pragma once
// Downloads the content bundle of extra game scenes with a progress pop-up and keeps it loaded.
#include "platform/core/object.h"

class LoadAsseteBundle : public pf::Behaviour<LoadAsseteBundle> {
 public:
  static inline pf::Ref<LoadAsseteBundle> instance;

  pf::Ref<pf::Object> downloadProgressPopUp;
  pf::Ref<pf::Object> noInternet;

  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  // Shows the pop-up (or the no-internet panel) when asked and the bundle was never fetched.
  void DownloadAddressableScenes(bool result = false);
};
