/*
 * Checks the file helpers in two parts: the rules that decide which outside names may become
 * paths, and reading, writing, listing and removing on a real disk. Tests that touch the disk work
 * under their own TempDir, so they share no files. The interrupted-write test also turns on a
 * switch in pf::fs, which has to be off again before a later write can succeed.
 */
#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "platform/io/files.h"
#include "platform/testing/harness.h"
#include "test_support.h"

using iotest::TempDir;
namespace io = pf::io;

TEST(FileNames, OutsideNamesAreChecked) {
  struct Case {
    // A std::string, since the last case holds a NUL byte: built with length 3 it stays "a\0b",
    // while a C string would end at "a" and pass as safe.
    std::string name;
    bool safe;
  } cases[] = {
      {"picture.png", true}, {"2026-27-12-10-00-00.png", true}, {".hidden", true},
      {"", false},          {".", false},                     {"..", false},
      {"../x", false},      {"a/b", false},                   {"a\\b", false},
      {"/etc", false},      {std::string("a\nb"), false},     {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(io::isSafeFileName(c.name), c.safe) << c.name;
  EXPECT_TRUE(io::isSafeRelativePath("scene/pic.png"));
  for (const char* bad : {"scene//pic", "/abs", "a/../b", "trailing/", "..", "a/./b"})
    EXPECT_FALSE(io::isSafeRelativePath(bad)) << bad;
}

TEST(FileNames, RefusedNameNeverTouchesTheDisk) {
  TempDir dir;
  pf::test::Harness h(1, iotest::configFor(dir.path + "/data"));
  EXPECT_FALSE(io::childPath(io::persistentDataPath(), "../escaped.txt"));
  EXPECT_TRUE(h.logged("Refused unsafe file name \"../escaped.txt\""));
  auto ok = io::childPath(io::persistentDataPath(), "kept.txt");
  ASSERT_TRUE(ok);
  EXPECT_EQ(*ok, dir.path + "/data/kept.txt");
  // The nested form takes slashes, but data/GalleryImage/../../x would land beside the data
  // folder, so it is refused too.
  EXPECT_FALSE(io::childPathNested(io::persistentDataPath(), "GalleryImage/../../x"));
}

TEST(Files, FolderOperations) {
  TempDir dir;
  std::string g = dir.path + "/GalleryImage";
  EXPECT_FALSE(io::exists(g));
  EXPECT_TRUE(io::createFolder(g));
  EXPECT_TRUE(io::isFolder(g));
  EXPECT_TRUE(io::writeFile(g + "/b.png", "B"));
  EXPECT_TRUE(io::writeFile(g + "/a.png", "A"));
  EXPECT_EQ(io::listFolder(g), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(io::readFile(g + "/a.png"), "A");
  EXPECT_FALSE(io::readFile(g));  // a folder is not a file
  EXPECT_TRUE(io::appendFile(g + "/log", "1\n"));
  EXPECT_TRUE(io::appendFile(g + "/log", "2\n"));
  EXPECT_EQ(io::readFile(g + "/log"), "1\n2\n");
  EXPECT_TRUE(io::removeFile(g + "/a.png"));
  EXPECT_FALSE(io::exists(g + "/a.png"));
  // Removing what is not there counts as success.
  EXPECT_TRUE(io::removeFile(g + "/never-there"));
  EXPECT_TRUE(io::removeTree(g));
  EXPECT_TRUE(io::listFolder(g).empty());
}

TEST(Files, InterruptedWriteKeepsTheOldFile) {
  TempDir dir;
  std::string path = dir.path + "/savedGame.dat";
  ASSERT_TRUE(io::writeFile(path, "old record"));
  pf::fs::simulateCrashBeforeRename(true);
  // EXPECT, not ASSERT: a failure here must still reach the line that turns the switch off.
  EXPECT_FALSE(io::writeFile(path, "new record, half written"));
  pf::fs::simulateCrashBeforeRename(false);
  EXPECT_EQ(io::readFile(path), "old record");
  ASSERT_TRUE(io::writeFile(path, "new record"));
  EXPECT_EQ(io::readFile(path), "new record");
}
