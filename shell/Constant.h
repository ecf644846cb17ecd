#pragma once
// Names every part of the app shares: scene names, sorting-layer names, store links, the pen colour.
#include <string>

#include "platform/core/math.h"

class Constant {
 public:
  // Current pen colour of the painting games; transparent black until a colour is chosen.
  static inline pf::Color32 PENCOLOR{0, 0, 0, 0};

  // Store links (settings "links.rateUsAndroid", "links.rateUsIos", "links.moreApps").
  static inline std::string RATEUSANDROID;
  static inline std::string RATEUSIOS;
  static inline std::string MOREAPPS;

  static inline const std::string BALLOON_LAYER = "BaloonBg";
  static inline const std::string DEFAULT_LAYER = "Default";

  static inline const std::string ABCMATCHANDSTACK = "AbcMatchAndStack";
  static inline const std::string AFORAPPLE = "AForApple";
  static inline const std::string BALLONPOPALPHABET = "BallonPopAlphabet";
  static inline const std::string FINDABC = "FindAbc";
  static inline const std::string MATCHANDSTACK123 = "MatchAndStack123";
  static inline const std::string LEARNINGGAME = "LearningGame";
  static inline const std::string BALLONPOPNUMBER = "BallonPopNumber";
  static inline const std::string NUMBERCOUNTING = "NumberCounting";
  static inline const std::string LEARNCOUNTING = "LearnCounting";
  static inline const std::string COLORBEECATCHING = "ColorBeeCatching";
  static inline const std::string COLORINGACTIVITY = "ColoringActivity";
  static inline const std::string LEARNCOLOR = "LearnColor";
  static inline const std::string POPCOLOR = "PopColor";
  static inline const std::string CLOUDEFISHSHAPE = "CloudeFishShape";
  static inline const std::string LEARNSHAPE = "LearnShape";
  static inline const std::string MONSTERSHAPE = "MonsterShape";
  static inline const std::string POPSHAPE = "PopShape";
  static inline const std::string ALPHABETMENU = "AlphabetMenu";
  static inline const std::string COLORMENU = "ColorMenu";
  static inline const std::string NUMBERMENU = "NumberMenu";
  static inline const std::string SHAPEMENU = "ShapeMenu";
  static inline const std::string MAINMENU = "MainMenu";
  static inline const std::string ANIMALCARE = "AnimalCare";
  static inline const std::string ANIMALPUZZEL = "AnimalPuzzel";
  static inline const std::string ANIMALSHADOMATCHING = "AnimalShadoMatching";
  static inline const std::string CONNECTTHEDOT = "ConnectTheDot";
  static inline const std::string VEHICALSBALLONPOP = "VehicalsBallonPop";
  static inline const std::string SURPRISEEGG = "SurpriseEgg";
  static inline const std::string SHADOWMATCH = "ShadowMatch";
  static inline const std::string MATCHANDDRIVE = "MatchAndDrive";
  static inline const std::string PIANO = "Piano";
  static inline const std::string HOTAIRBALLON = "HotAirBallon";
  static inline const std::string MUSICROOM = "MusicRoom";
  static inline const std::string MUSICPARTY = "MusicParty";
  static inline const std::string CAKEANDINSECTS = "CakeAndInsects";
  static inline const std::string FISHBUBBLEPOP = "FishBubblePop";
  static inline const std::string HEDGEHOG = "HedgeHog";
  static inline const std::string HIPPOGAME = "HippoGame";
  static inline const std::string HITTHEFLY = "HittheFly";
  static inline const std::string MESSAGEING = "Messageing";
  static inline const std::string SCREENCLEANING = "ScreenCleaning";
  static inline const std::string WHACKMOLE = "WhackMole";

  // Takes the store links from the settings.
  static void LoadLinks();

  // False while input is gated; else true when the pointer is within the middle 70 % of the
  // screen width (viewport x strictly between 0.15 and 0.85).
  static bool CheckValidTap();
  // Pure part of CheckValidTap, for a pointer already in viewport units.
  static bool CheckValidTapAt(float viewportX, bool inputGated);
};
