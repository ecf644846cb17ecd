#pragma once
// Stand-in for the system share sheet: each share is written as one JSON record into the
// "share-outbox" folder of the persistent data folder, and answered on a later frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pf::sdk {

struct ShareContent {
  std::string subject;
  std::string text;
  std::string url;
  std::vector<std::string> files;  // paths of files to attach
};

enum class ShareResult { Unknown, Shared, NotShared };
const char* toString(ShareResult r);

class ShareSheet : public System {
 public:
  static ShareSheet& get();
  static constexpr const char* kChosenApp = "share-outbox";

  // Shared when the record is written ("share-outbox" as the chosen app); NotShared with an
  // empty app name when a file to attach is missing or the record cannot be written.
  void share(const ShareContent& content, std::function<void(ShareResult, const std::string& chosenApp)> done);
  std::string outboxFolder() const;
  // Record files written by this engine, in order.
  const std::vector<std::string>& records() const { return records_; }

 private:
  std::vector<std::string> records_;
};

}  // namespace pf::sdk
