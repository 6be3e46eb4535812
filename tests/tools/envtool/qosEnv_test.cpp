/*
 * Checks how an environment record builds its folder path from home and sub, and when it does not.
 * The path is worked out only on the explicit updateFolder call. The setters, clone and copyFrom
 * leave or carry folder as it stands, so it can disagree with the other fields until that call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qoStr.h"
#include "qosEnv.h"

namespace {

TEST(qosEnv, FolderRule) {
  struct Case {
    const char* home;
    const char* sub;
    // With sub "01" a space and the suffix follow the product name; an empty sub adds neither, and
    // an empty home falls back to "c:".
    const char* folder;
  } cases[] = {
      {"D:\\Zkw Personal", "01", "D:\\Zkw Personal\\Tarnwick Melvora 01"},
      {"D:\\Zkw Personal", "", "D:\\Zkw Personal\\Tarnwick Melvora"},
      {"", "", "c:\\Tarnwick Melvora"},
      {"", "x", "c:\\Tarnwick Melvora x"},
      // Assigned directly, without the setter: the rule drops the ends.
      {"\\\\server\\share\\\\", "", "server\\share\\Tarnwick Melvora"},
      {"D:\\", "", "D:\\Tarnwick Melvora"},
      // A trail byte 0x5C is no backslash.
      {"D:\\表", "", "D:\\表\\Tarnwick Melvora"},
  };
  for (const Case& c : cases) {
    qosEnv env;
    env.home = c.home;
    env.sub = c.sub;
    EXPECT_TRUE(env.updateFolder());
    EXPECT_EQ(env.folder, c.folder) << c.home << " + " << c.sub;
  }
}

// One text goes through both setters: setHome drops outer spaces and then the backslashes they
// hid, while setSub drops only the spaces.
TEST(qosEnv, SettersTrimButDoNotDerive) {
  struct Case {
    const char* text;
    const char* home;
    const char* sub;
  } cases[] = {
      {"  D:\\Zkw Personal\\  ", "D:\\Zkw Personal", "D:\\Zkw Personal\\"},
      {"\\\\server\\share", "server\\share", "\\\\server\\share"},
      {"   ", "", ""},
      {"\\\\", "", "\\\\"},
      {" a b ", "a b", "a b"},
      {"D:\\表", "D:\\表", "D:\\表"},
  };
  for (const Case& c : cases) {
    qosEnv env;
    // A marker no rule would produce, so a setter that rebuilt the folder would show.
    env.folder = "kept";
    EXPECT_TRUE(env.setHome(c.text));
    EXPECT_TRUE(env.setSub(c.text));
    EXPECT_EQ(env.home, c.home) << c.text;
    EXPECT_EQ(env.sub, c.sub) << c.text;
    EXPECT_EQ(env.folder, "kept") << c.text;
  }
}

TEST(qosEnv, ResetCopyAndClone) {
  qosEnv env;
  EXPECT_EQ(env.number, 0);
  EXPECT_EQ(env.folder, "c:\\Tarnwick Melvora");
  EXPECT_FALSE(env.lockUser || env.lockPath);
  env.number = 7;
  env.name = "名前";
  env.sub = "02";
  env.home = "E:\\home";
  env.lockUser = true;
  // Differs from what home and sub would give, so a clone that derived the folder again would
  // fail.
  env.folder = "not derived";
  std::unique_ptr<qosEnv> copy(env.clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->number, 7);
  EXPECT_EQ(copy->name, "名前");
  EXPECT_EQ(copy->sub, "02");
  EXPECT_EQ(copy->home, "E:\\home");
  EXPECT_TRUE(copy->lockUser);
  EXPECT_FALSE(copy->lockPath);
  EXPECT_EQ(copy->folder, "not derived");
  EXPECT_TRUE(env.reset());
  EXPECT_EQ(env.number, 0);
  EXPECT_EQ(env.name, "");
  EXPECT_EQ(env.folder, "c:\\Tarnwick Melvora");
  // The clone still holds its values after the source was reset, so the two share no state.
  env.copyFrom(*copy);
  EXPECT_EQ(env.folder, "not derived");
}

}  // namespace
