#include <gtest/gtest.h>

#include "platform/io/files.h"

TEST(SafeNames, Table) {
  EXPECT_TRUE(pf::io::isSafeFileName("a.png"));
  EXPECT_FALSE(pf::io::isSafeFileName("../a"));
}
