#pragma once
// The app's save record: launch counter, settings, rate-us choice, content flag, in-house advert state.
#include <cstdint>
#include <limits>
#include <string>

struct GameData {
  std::int32_t timesPlayed = 0;
  bool welcomePop = false;
  bool isChildLockOff = false;
  bool isMusicOn = false;
  bool isSoundOn = false;
  bool isMute = false;
  bool isRateUsNever = false;
  bool isLongPress = false;
  bool isUsaEnglish = false;
  bool hasAsseteBundelDownloded = false;
  std::int32_t inHouseAdNumber = 0;
  std::string inHouseFileId;
  std::string inHouseAdURL;
  bool isInHouseAdClicked = false;
  std::int32_t numberOfTimeInhouseAdsShow = 0;

  bool operator==(const GameData&) const = default;
};

// Raises a counter of the record by one; at the largest value it stays there instead of wrapping.
inline void countUp(std::int32_t& counter) {
  if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}
