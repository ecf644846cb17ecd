#pragma once
// Downloads the content bundle of extra game scenes with a progress pop-up, keeps it loaded for the
// rest of the process so the scene road finds its scenes, and reloads it silently on later starts.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/core/object.h"

namespace pf {
class ContentBundle;
class Image;
class Text;
}  // namespace pf

class LoadAsseteBundle : public pf::Behaviour<LoadAsseteBundle> {
 public:
  static inline pf::Ref<LoadAsseteBundle> instance;
  static constexpr float kProgressPoll = 0.01f;
  // How often the no-internet panel looks whether the child has moved on to another scene.
  static constexpr float kSceneCheck = 0.1f;

  uint32_t version = 1;
  std::shared_ptr<pf::ContentBundle> sceneBundle;
  pf::Ref<pf::Image> progressBar;
  pf::Ref<pf::Object> downloadProgressPopUp;
  pf::Ref<pf::Object> noInternet;
  pf::Ref<pf::Text> progressText;
  static inline pf::Event<> OnSceneDownloadComplete;
  std::string filePath;
  bool dontDownloadSceneAgain = false;

  LoadAsseteBundle() = default;
  LoadAsseteBundle(const LoadAsseteBundle& o)
      : Behaviour(o), version(o.version), progressBar(o.progressBar), downloadProgressPopUp(o.downloadProgressPopUp),
        noInternet(o.noInternet), progressText(o.progressText) {}
  bool wantsFrameCalls() const override { return false; }
  void awake() override;
  void start() override;
  void onDestroy() override;
  // `result` asks for the pop-up, or the no-internet panel when the game cannot come: no
  // connection, a bundle fetched before but not loaded now, or a failed download.
  void DownloadAddressableScenes(bool result = false);
  pf::Routine LoadData(std::string url, uint32_t version);
  // A fetch of this process is running.
  bool isLoading() const { return loading_; }

 private:
  // The no-internet panel belongs to the screen it was shown on.
  pf::Routine CloseNoInternetOnSceneChange();
  static void show(const pf::Ref<pf::Object>& panel);
  bool loading_ = false;
  // A child asked for the running fetch: its failure shows the no-internet panel.
  bool failureShown_ = false;
};
