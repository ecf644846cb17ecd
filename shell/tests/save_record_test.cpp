/*
 * Checks how DataHelper stores a GameData record in savedGame.dat and reads it back. Tests of
 * reading mostly build a file with knownMembers() and stream(), change one thing, then Load it or
 * Decode the bytes; tests of writing call Save and look at the stored bytes or Load them again.
 * The folder DataHelper uses and the simulated crash are process-wide settings, so the fixture
 * sets and resets them around its tests, while tests without it that touch the disk clear the
 * folder first and some rely on a running Engine instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "shell/DataHelper.h"
#include "stream_builder.h"

using namespace testing_nrbf;
using namespace std::string_literals;
namespace stdfs = std::filesystem;

namespace {

// Each test gets an empty persistent data folder of its own.
class SaveRecord : public ::testing::Test {
 protected:
  // Process id and test name together make the folder name, so test processes running side by side
  // do not touch each other's files.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    folder_ = stdfs::temp_directory_path() / ("save_record_test_" + std::to_string(::getpid()) + "_" + name);
    // An earlier run that died before TearDown may have left a folder of the same name, as process
    // ids are reused.
    stdfs::remove_all(folder_);
    stdfs::create_directories(folder_);
    DataHelper::SetFolder(folder_.string());
  }
  void TearDown() override {
    // Turned off here too, in case a test ended while it was on; otherwise saves in later tests of
    // this process would fail.
    pf::fs::simulateCrashBeforeRename(false);
    DataHelper::SetFolder("");
    stdfs::remove_all(folder_);
  }
  std::string path() const { return (folder_ / "savedGame.dat").string(); }
  // A failed ASSERT leaves just this helper, not the calling test, though the test still counts as
  // failed.
  void store(const std::string& bytes) const { ASSERT_TRUE(pf::fs::writeFileAtomic(path(), bytes)); }
  std::string stored() const { return pf::fs::readFile(path()).value_or("<missing>"); }

  stdfs::path folder_;
};

// The other members keep sampleRecord()'s values, so a string read with the wrong length also
// shows up in the members stored after it.
GameData withStrings(const std::string& fileId, const std::string& url) {
  GameData d = sampleRecord();
  d.inHouseFileId = fileId;
  d.inHouseAdURL = url;
  return d;
}

}  // namespace

TEST_F(SaveRecord, FileSitsInTheDataFolder) {
  EXPECT_EQ(DataHelper::FilePath(), folder_.string() + "/savedGame.dat");
  ASSERT_TRUE(DataHelper::Save(GameData{}));
  EXPECT_TRUE(stdfs::exists(folder_ / "savedGame.dat"));
}

// Loading alone must not create the file; that is left to Save.
TEST_F(SaveRecord, MissingFileGivesFreshRecordAndWritesNothing) {
  EXPECT_EQ(DataHelper::Load(), GameData{});
  EXPECT_FALSE(stdfs::exists(path()));
}

TEST_F(SaveRecord, RoundTripKeepsAllValues) {
  // The three integer members take both ends of the int range and -1, so a lost sign or a dropped
  // high byte would show.
  GameData ints = sampleRecord();
  ints.timesPlayed = INT_MIN;
  ints.inHouseAdNumber = INT_MAX;
  ints.numberOfTimeInhouseAdsShow = -1;
  GameData allTrue = sampleRecord();
  // sampleRecord() mixes true and false, which exposes swapped members; this record also gives a
  // true value to those it leaves false.
  for (bool* b : {&allTrue.welcomePop, &allTrue.isChildLockOff, &allTrue.isMusicOn, &allTrue.isSoundOn,
                  &allTrue.isMute, &allTrue.isRateUsNever, &allTrue.isLongPress, &allTrue.isUsaEnglish,
                  &allTrue.hasAsseteBundelDownloded, &allTrue.isInHouseAdClicked})
    *b = true;
  const std::vector<GameData> cases = {
      GameData{},
      sampleRecord(),
      ints,
      allTrue,
      withStrings("", ""),
      withStrings("", "only-the-second"),
      withStrings("only-the-first", ""),
      withStrings("same", "same"),
      withStrings("Zürich ✓ 字", std::string(300, 'u')),       // UTF-8, two length bytes
      withStrings(std::string(20000, 'x'), std::string(1, 'y')),  // three length bytes
  };
  // Each case is saved over the file of the one before. Case 4, with both strings empty, is
  // shorter than case 3, so bytes left over from the old file would be noticed.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    ASSERT_TRUE(DataHelper::Save(cases[i]));
    EXPECT_EQ(DataHelper::Load(), cases[i]);
  }
}

// The file written for sampleRecord(), byte by byte from the format.
TEST_F(SaveRecord, WrittenFileMatchesHandBuiltBytes) {
  // The s suffix on the last piece applies to the whole joined literal; without it the string
  // would end at the first zero byte. The pieces are split so that a hex escape does not swallow
  // the next letter: "\x12" followed by "com" in one piece would be read as \x12c. Integers are
  // little-endian: 123456 is 0x0001E240, hence 40 E2 01 00, and -7 is 0xFFFFFFF9. String lengths
  // count bytes, so the 18 of com.example.trains give 0x12.
  const std::string expected =
      // serialisation header: type, root id 1, header id -1, version 1.0
      "\x00" "\x01\x00\x00\x00" "\xFF\xFF\xFF\xFF" "\x01\x00\x00\x00" "\x00\x00\x00\x00"
      // library: type, id 2, name
      "\x0C" "\x02\x00\x00\x00" "\x08" "Playroom"
      // class with members and types: type, object id 1, class name, 15 members
      "\x05" "\x01\x00\x00\x00" "\x08" "GameData" "\x0F\x00\x00\x00"
      // member names
      "\x0B" "timesPlayed"
      "\x0A" "welcomePop"
      "\x0E" "isChildLockOff"
      "\x09" "isMusicOn"
      "\x09" "isSoundOn"
      "\x06" "isMute"
      "\x0D" "isRateUsNever"
      "\x0B" "isLongPress"
      "\x0C" "isUsaEnglish"
      "\x18" "hasAsseteBundelDownloded"
      "\x0F" "inHouseAdNumber"
      "\x0D" "inHouseFileId"
      "\x0C" "inHouseAdURL"
      "\x12" "isInHouseAdClicked"
      "\x1A" "numberOfTimeInhouseAdsShow"
      // member types: primitive, but string for the two strings
      "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00" "\x01\x01" "\x00\x00"
      // primitive types: int32, nine bools, int32, bool, int32
      "\x08" "\x01\x01\x01\x01\x01\x01\x01\x01\x01" "\x08" "\x01" "\x08"
      // library id 2
      "\x02\x00\x00\x00"
      // timesPlayed 41
      "\x29\x00\x00\x00"
      // welcomePop to hasAsseteBundelDownloded
      "\x01\x00\x01\x00\x01\x00\x01\x01\x00"
      // inHouseAdNumber -7
      "\xF9\xFF\xFF\xFF"
      // inHouseFileId: string object, id 3
      "\x06" "\x03\x00\x00\x00" "\x12" "com.example.trains"
      // inHouseAdURL: string object, id 4
      "\x06" "\x04\x00\x00\x00" "\x23" "https://example.com/store?id=trains"
      // isInHouseAdClicked
      "\x01"
      // numberOfTimeInhouseAdsShow 123456
      "\x40\xE2\x01\x00"
      // message end
      "\x0B"s;
  ASSERT_TRUE(DataHelper::Save(sampleRecord()));
  EXPECT_EQ(stored(), expected);
}

// An empty string is a null record and takes no id: the next string object gets 3.
TEST_F(SaveRecord, EmptyStringIsNullRecordWithoutId) {
  ASSERT_TRUE(DataHelper::Save(withStrings("", "u")));
  // Ids 1 and 2 belong to the class and the library, so 3 is the first one free for a string. Had
  // the empty string used it up, the "u" would carry 4.
  const std::string tail =
      // inHouseAdNumber -7
      "\xF9\xFF\xFF\xFF"
      // inHouseFileId: null
      "\x0A"
      // inHouseAdURL: string object, id 3
      "\x06" "\x03\x00\x00\x00" "\x01" "u"
      // isInHouseAdClicked, numberOfTimeInhouseAdsShow, message end
      "\x01" "\x40\xE2\x01\x00" "\x0B"s;
  const std::string bytes = stored();
  // Without this check a file shorter than the tail would make the subtraction below wrap around
  // and substr throw.
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

// String lengths are 7-bit groups, lowest first, high bit on all but the last.
TEST_F(SaveRecord, StringLengthPrefixes) {
  // 300 is 2 * 128 + 44: the low group 44 (0x2C) gets the high bit and becomes 0xAC, then 0x02
  // follows. 127 is the last length that fits one byte, and 16384 (128 * 128) the first that needs
  // three.
  const std::vector<std::pair<size_t, std::string>> cases = {
      {1, "\x01"}, {127, "\x7F"}, {128, "\x80\x01"}, {300, "\xAC\x02"}, {16384, "\x80\x80\x01"}};
  for (const auto& [n, prefix] : cases) {
    SCOPED_TRACE(n);
    const std::string text(n, 'a');
    ASSERT_TRUE(DataHelper::Save(withStrings(text, "")));
    // string object id 3, length, text, then the null second string
    EXPECT_NE(stored().find("\x06\x03\x00\x00\x00"s + prefix + text + "\x0A"), std::string::npos);
  }
}

// Stored files may carry further members of any primitive type, and members in another order.
TEST_F(SaveRecord, ReadsKnownMembersAmongOthers) {
  const GameData want = sampleRecord();
  struct Case {
    const char* what;
    std::vector<M> extras;
    // Positions run from 0 to 15 in the order of the known members: 11 is before inHouseFileId,
    // and 15 is after the last one.
    size_t at;  // insert before this known member
  };
  // The reader must step over each extra value by its exact size, whether fixed, length-prefixed
  // or a UTF-8 character of one to three bytes. One byte too many or too few would shift the known
  // members behind it, or the message end when the extras come last. The extra strings use id 9
  // because an id that a known string already has would make the file unreadable.
  const std::vector<Case> cases = {
      {"bools before", {boolM("hasSeenIntro", true), boolM("isVip", false)}, 0},
      {"bools between", {boolM("isNightMode", true), boolM("isKidsMode", true)}, 5},
      {"bools after", {boolM("isLast", true)}, 15},
      {"int32 and byte between", {intM("coins", 99), prim("level", 2, "\x07")}, 11},
      {"sbyte, int16, uint16", {prim("a", 10, "\xFF"), prim("b", 7, "\x01\x02"), prim("c", 14, "\x03\x04")}, 3},
      {"single and double", {prim("volume", 11, "\x00\x00\x80\x3F"s), prim("ratio", 6, std::string(8, '\x11'))}, 12},
      {"int64, uint32, uint64", {prim("x", 9, std::string(8, '\xFF')), prim("y", 15, i32(-1)), prim("z", 16, std::string(8, '\x01'))}, 1},
      {"time span and date time", {prim("played", 12, std::string(8, '\x02')), prim("last", 13, std::string(8, '\x03'))}, 15},
      {"chars of one to three bytes", {prim("c1", 3, "A"), prim("c2", 3, "\xC3\xA9"), prim("c3", 3, "\xE2\x9C\x93")}, 13},
      {"decimal", {prim("price", 5, lps("12.50"))}, 14},
      {"extra strings: object, null, reference", {strM("nick", 9, "Bo"), nullM("none"), refM("again", 9)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so extras do not pile up from one to the next.
    std::vector<M> ms = knownMembers(want);
    ms.insert(ms.begin() + static_cast<std::ptrdiff_t>(c.at), c.extras.begin(), c.extras.end());
    store(stream("GameData", ms));
    EXPECT_EQ(DataHelper::Load(), want);
  }
}

// The position of a member carries no meaning for the reader. Reversing the list also puts the
// string with the higher id first, so ids need not rise through the file.
TEST_F(SaveRecord, MatchesMembersByNameInAnyOrderAndKeepsMissingOnesFresh) {
  const GameData full = sampleRecord();
  std::vector<M> ms = knownMembers(full);
  std::vector<M> reversed(ms.rbegin(), ms.rend());
  store(stream("GameData", reversed));
  EXPECT_EQ(DataHelper::Load(), full);

  // Only two members stored: the rest stay fresh.
  store(stream("GameData", {intM("numberOfTimeInhouseAdsShow", 5), boolM("isMusicOn", true)}));
  // Starts from a default record, as that is what members absent from the file must equal.
  GameData want;
  want.numberOfTimeInhouseAdsShow = 5;
  want.isMusicOn = true;
  EXPECT_EQ(DataHelper::Load(), want);

  // A known name stored with another type is skipped.
  ms[0] = prim("timesPlayed", 9, std::string(8, '\x05'));
  store(stream("GameData", ms));
  want = full;
  want.timesPlayed = 0;
  EXPECT_EQ(DataHelper::Load(), want);
}

TEST_F(SaveRecord, MemberReferenceStandsForEarlierString) {
  std::vector<M> ms = knownMembers(sampleRecord());
  // Index 12 is inHouseAdURL, and 3 is the id of the inHouseFileId string just before it, so both
  // members end up with the same text.
  ms[12] = refM("inHouseAdURL", 3);
  store(stream("GameData", ms));
  GameData want = withStrings("com.example.trains", "com.example.trains");
  EXPECT_EQ(DataHelper::Load(), want);
}

// Files that cannot be read give a fresh record, are kept aside, and the next save is valid.
TEST_F(SaveRecord, UnreadableFileGivesFreshRecordThenValidSave) {
  const std::string good = stream("GameData", knownMembers(sampleRecord()));
  // Each broken file below differs from a good one in a single respect, so a refusal can be put
  // down to that. Here the reference names id 77, which no string in the file has.
  std::vector<M> unresolved = knownMembers(sampleRecord());
  unresolved[12] = refM("inHouseAdURL", 77);
  std::vector<M> sameId = knownMembers(sampleRecord());
  // Id 3 is already taken by inHouseFileId.
  sameId[12] = strM("inHouseAdURL", 3, "dup");
  std::string badVersion = good;
  // One type byte and two four-byte ids fill offsets 0 to 8, so the major version begins at offset
  // 9.
  badVersion[9] = 2;  // major version
  std::string badPrimitive = good;
  // These bytes first occur in the list of primitive types, where the int32 of timesPlayed is
  // followed by the bools.
  badPrimitive[good.find("\x08\x01\x01")] = 4;  // unused primitive type code
  std::string objectMember = good;
  // The pattern is the two string codes, the two primitive codes after them and the first
  // primitive type. Its first byte is the member type of inHouseFileId.
  objectMember[good.find("\x01\x01\x00\x00\x08")] = 2;  // member type Object
  std::string noEnd = good.substr(0, good.size() - 1);
  std::string hugeCount = good;
  // The four-byte member count follows directly on the eight letters of the class name. A reader
  // that took it at its word would try to make room for over two billion members.
  hugeCount.replace(good.find("GameData") + 8, 4, i32(INT_MAX));
  std::string hugeString = good;
  // The one length byte 0x12 becomes five: four groups of seven set bits plus 7 << 28 give
  // 2147483647, far more than the bytes that follow.
  hugeString.replace(good.find("\x12" "com.example"), 1, "\xFF\xFF\xFF\xFF\x07");

  const std::vector<std::pair<const char*, std::string>> cases = {
      {"zero length", ""},
      {"half a header", good.substr(0, 9)},
      {"cut inside the class record", good.substr(0, good.size() / 2)},
      {"cut inside a string", good.substr(0, good.find("trains") + 2)},
      {"no message end", noEnd},
      {"text", "timesPlayed=3\nisMusicOn=true\n"},
      {"wrong class", stream("PlayerData", knownMembers(sampleRecord()))},
      {"class name with a suffix", stream("GameData2", knownMembers(sampleRecord()))},
      {"wrong version", badVersion},
      {"unused primitive type", badPrimitive},
      {"member of object type", objectMember},
      {"reference to no string", stream("GameData", unresolved)},
      {"string id used twice", stream("GameData", sameId)},
      {"member count past the end", hugeCount},
      {"string length past the end", hugeString},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    store(bytes);
    EXPECT_EQ(DataHelper::Load(), GameData{});
    // The copy must hold the very bytes that were refused, so nothing of the player's file is
    // lost.
    EXPECT_EQ(pf::fs::readFile(path() + ".unreadable").value_or("<missing>"), bytes) << "kept aside";
    // Removed so that the next case cannot pass on the copy left by this one.
    stdfs::remove(path() + ".unreadable");
    // The unreadable file has been moved away by Load, so this save finds its path free.
    GameData next = sampleRecord();
    next.timesPlayed = 2;
    ASSERT_TRUE(DataHelper::Save(next));
    EXPECT_EQ(DataHelper::Load(), next);
  }
}

// Whatever is found at savedGame.dat that is no readable record is kept aside with an error line,
// the app starts fresh, and the fresh record is saved without replacing or writing through it.
TEST_F(SaveRecord, UnusableFilesAreKeptAsideAndNeverSavedOver) {
  const std::string record = DataHelper::Encode(sampleRecord());
  // Beside the data folder, named after it, so runs side by side do not share it.
  const std::string outside = folder_.string() + "_outside.dat";
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> plant;
    // Set for cases that depend on permission bits, which do not stop root from reading.
    bool needsNonRoot = false;
  } cases[] = {
      {"no read permission", [&](const std::string& p) { ASSERT_TRUE(pf::fs::writeFileAtomic(p, record)); ::chmod(p.c_str(), 0); }, true},
      {"a folder", [](const std::string& p) { stdfs::create_directories(p + "/inside"); }},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const std::string& p) { stdfs::create_symlink("/dev/zero", p); }},
      {"a link to a record outside the folder", [&](const std::string& p) { stdfs::create_symlink(outside, p); }},
      {"a broken link", [&](const std::string& p) { stdfs::create_symlink(p + ".nowhere", p); }},
      {"larger than a record can be", [&](const std::string& p) { ASSERT_TRUE(pf::fs::writeFileAtomic(p, record + std::string(2 << 20, 'x'))); }},
  };
  // Opening a FIFO with no writer can block for good, and /dev/zero never ends. A Load that simply
  // opened and read what it found would hang on these, which is why it is timed below.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsNonRoot && ::geteuid() == 0) continue;  // root reads it anyway
    stdfs::remove_all(folder_);
    stdfs::create_directories(folder_);
    // 99 differs from the 41 in sampleRecord() and from a fresh record, so it shows at once if the
    // link is followed: on Load as a wrong result, on Save as a changed file outside.
    GameData elsewhere = sampleRecord();
    elsewhere.timesPlayed = 99;
    ASSERT_TRUE(pf::fs::writeFileAtomic(outside, DataHelper::Encode(elsewhere)));
    c.plant(path());
    // Made before Load so that its log receives the error line; the data folder is still the one
    // set by the fixture.
    pf::Engine engine;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(DataHelper::Load(), GameData{});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(engine.log().contains("kept it as " + path() + ".unreadable", pf::LogLevel::Error)) << c.what;
    // Looks at the entry itself. A broken link is kept as a link, and stdfs::exists would follow
    // it and report nothing there.
    EXPECT_TRUE(pf::fs::entryExists(path() + ".unreadable"));
    ASSERT_TRUE(DataHelper::Save(sampleRecord()));
    EXPECT_EQ(DataHelper::Load(), sampleRecord());
    EXPECT_TRUE(pf::fs::entryExists(path() + ".unreadable")) << "still kept";
    // Neither moving the link aside nor saving afterwards may have altered the file it points to.
    EXPECT_EQ(DataHelper::Decode(pf::fs::readFile(outside).value_or("")), elsewhere);
  }
  // This file lies beside the test's folder, so TearDown does not remove it.
  stdfs::remove(outside);
}

TEST_F(SaveRecord, AFileThatCannotBeMovedAsideIsNotSavedOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write in a read-only folder";
  // Stored while the folder can still be written. Mode 0555 then forbids creating, renaming or
  // removing entries in it, and 0755 is put back afterwards, as TearDown could not empty the
  // folder without it.
  store("not a record");
  ::chmod(folder_.c_str(), 0555);
  pf::Engine engine;
  EXPECT_EQ(DataHelper::Load(), GameData{});
  // The refused file is still in place, so Save has to report failure rather than replace it.
  EXPECT_FALSE(DataHelper::Save(sampleRecord()));
  ::chmod(folder_.c_str(), 0755);
  EXPECT_EQ(stored(), "not a record");
  EXPECT_TRUE(engine.log().contains("nor move it aside", pf::LogLevel::Error));
}

// A link or a folder where the temporary file used to go changes nothing a save does.
TEST_F(SaveRecord, SavesNeverWriteThroughWhatIsPlantedBesideTheRecord) {
  // Normalising the path drops the "..", which puts the file next to the test's folder.
  const std::string outside = (folder_ / "../save_record_victim.txt").lexically_normal().string();
  for (bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "a folder at savedGame.dat.tmp" : "a link at savedGame.dat.tmp");
    // Clears what the round before planted. For a link this removes the link and not the file it
    // points to.
    stdfs::remove_all(path() + ".tmp");
    ASSERT_TRUE(pf::fs::writeFileAtomic(outside, "precious"));
    if (folder)
      stdfs::create_directories(path() + ".tmp");
    else
      stdfs::create_symlink(outside, path() + ".tmp");
    ASSERT_TRUE(DataHelper::Save(sampleRecord()));
    EXPECT_EQ(DataHelper::Load(), sampleRecord());
    // Had Save opened the .tmp name and written to it, the link would have led it to this file.
    EXPECT_EQ(pf::fs::readFile(outside).value_or(""), "precious");
  }
  stdfs::remove(outside);
}

TEST(SaveRecordInEngine, AFailedSaveIsAnErrorLine) {
  DataHelper::SetFolder("");
  pf::Engine engine;
  const std::string path = engine.persistentDataPath() + "/savedGame.dat";
  // A file cannot be renamed over a folder, so the save must fail. Load is not called first,
  // because it would move the folder aside and the save would then succeed.
  stdfs::create_directories(path + "/inside");
  EXPECT_FALSE(DataHelper::Save(sampleRecord()));
  EXPECT_TRUE(engine.log().contains("Could not save savedGame.dat", pf::LogLevel::Error));
}

// Text that is not UTF-8 is read with U+FFFD in place of each bad sequence, so that it is written
// back as text other readers of the format accept.
TEST(SaveRecordBytes, StringsAreReadAsValidUtf8) {
  // Each bad sequence becomes one EF BF BD. E2 82 is a proper start that breaks off, so the two
  // bytes count as one sequence. ED A0 80 gives three, since A0 may not follow ED and each byte is
  // then bad by itself. The literal "a\x80" is kept apart from "b" because b is a hex digit and
  // would join the escape.
  struct Case {
    const char* what;
    std::string raw;
    std::string read;
  } cases[] = {
      {"valid text in several scripts", "f\xC3\xBCr \xE2\x82\xAC \xF0\x9F\x98\x80", "f\xC3\xBCr \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a lone continuation byte", "a\x80" "b", "a\xEF\xBF\xBD" "b"},
      {"an overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a sequence cut short", "\xE2\x82" "x", "\xEF\xBF\xBD" "x"},
      {"a surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"bytes never in UTF-8", "\xFE\xFF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"cut at the end", "ok\xF0\x9F\x98", "ok\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<M> ms = knownMembers(sampleRecord());
    ms[12] = strM("inHouseAdURL", 4, c.raw);
    auto data = DataHelper::Decode(stream("GameData", ms));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->inHouseAdURL, c.read);
    // U+FFFD is itself valid UTF-8, so a second pass through writing and reading must leave the
    // text as it is.
    auto again = DataHelper::Decode(DataHelper::Encode(*data));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->inHouseAdURL, c.read) << "written back as read";
  }
}

TEST(SaveRecordBytes, EveryCutShortFileIsRefused) {
  std::vector<M> ms = knownMembers(sampleRecord());
  // An eight-byte value and a length-prefixed one are added so that some cuts fall inside skipped
  // members as well.
  ms.insert(ms.begin() + 2, {prim("d", 6, std::string(8, '\x01')), prim("m", 5, lps("2.5"))});
  for (const std::string& whole : {DataHelper::Encode(sampleRecord()), stream("GameData", ms)}) {
    ASSERT_TRUE(DataHelper::Decode(whole).has_value());
    // The lengths run from an empty file to one lacking just the message end byte, so even a file
    // with all its members is refused without that end.
    for (size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(DataHelper::Decode(whole.substr(0, n))) << n;
  }
}

TEST_F(SaveRecord, InterruptedSaveKeepsOldFile) {
  const GameData old = sampleRecord();
  ASSERT_TRUE(DataHelper::Save(old));
  const std::string before = stored();
  GameData changed = old;
  changed.timesPlayed += 1;
  changed.inHouseAdURL = "https://example.com/other";
  // The simulated crash comes before the rename, the step that puts the new bytes in place of the
  // old file. Until then savedGame.dat must stay as it was.
  pf::fs::simulateCrashBeforeRename(true);
  EXPECT_FALSE(DataHelper::Save(changed));
  pf::fs::simulateCrashBeforeRename(false);
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(DataHelper::Load(), old);
  // Whatever the interrupted save left behind must not get in the way of the next one.
  ASSERT_TRUE(DataHelper::Save(changed));
  EXPECT_EQ(DataHelper::Load(), changed);
}

TEST(SaveRecordNoFolder, SaveFailsAndLoadIsFresh) {
  // No Engine is running in this test either, so there is no folder to fall back on.
  DataHelper::SetFolder("");
  EXPECT_FALSE(DataHelper::Save(GameData{}));
  EXPECT_EQ(DataHelper::Load(), GameData{});
}

// With no folder set, the file lives in the running engine's data folder; an unreadable file and a
// failed save are error lines.
TEST(SaveRecordInEngine, UsesEngineFolderAndLogsFailures) {
  DataHelper::SetFolder("");
  // The path comes from this engine, so it has to exist before DataHelper is asked for it.
  pf::Engine engine;
  const std::string path = engine.persistentDataPath() + "/savedGame.dat";
  EXPECT_EQ(DataHelper::FilePath(), path);

  ASSERT_TRUE(pf::fs::writeFileAtomic(path, "not a save file"));
  EXPECT_EQ(DataHelper::Load(), GameData{});
  EXPECT_TRUE(engine.log().contains("savedGame.dat"));

  // Emptied so that the check below shows that a good save and load log nothing at all.
  engine.log().clear();
  ASSERT_TRUE(DataHelper::Save(sampleRecord()));
  EXPECT_EQ(DataHelper::Load(), sampleRecord());
  EXPECT_TRUE(engine.log().entries().empty());

  pf::fs::simulateCrashBeforeRename(true);
  EXPECT_FALSE(DataHelper::Save(GameData{}));
  pf::fs::simulateCrashBeforeRename(false);
  EXPECT_TRUE(engine.log().contains("Could not save savedGame.dat", pf::LogLevel::Error));
  // The failed save must leave the record stored before it, not the fresh one it was given.
  EXPECT_EQ(DataHelper::Load(), sampleRecord());

  // A folder in the way of the temporary file: the save takes another name.
  engine.log().clear();
  stdfs::create_directories(path + ".tmp");
  EXPECT_TRUE(DataHelper::Save(GameData{}));
  stdfs::remove_all(path + ".tmp");
  EXPECT_EQ(DataHelper::Load(), GameData{});
  EXPECT_FALSE(engine.log().contains("Could not save", pf::LogLevel::Error));
}
