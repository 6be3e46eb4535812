/*
 * Checks the wording that a plain qoaMessages object gives with and without a name, then the
 * single shared object behind create, instance and destroy. The last test needs the shared slot
 * empty at its start and leaves it empty, so its order among the others does not matter.
 */
#include "qoaMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(qoaMessages, ConfirmationTexts) {
  qoaMessages m;
  EXPECT_EQ(m.deleteConfirm("ABC"), "「 ABC 」 を削除しますか？");
  EXPECT_EQ(m.deleteConfirm(""), "削除しますか？");
  EXPECT_EQ(m.applyChanges("ABC"), "ABCの変更を反映しますか？");
  EXPECT_EQ(m.applyChanges(""), "変更を反映しますか？");
  EXPECT_EQ(m.soundSourceOff(), "音源の種類が OFF になっています。音源の種類を選択してください。");
}

// The path is joined, so one longer than a formatted text can hold stays
// whole.
TEST(qoaMessages, MissingImagesNamesThePath) {
  qoaMessages m;
  EXPECT_EQ(m.missingImages("C:\\qo\\skin\\a.bmp"),
            "動作に必要な画像素材が見つかりません。再インストールを行ってください。\n\n"
            "C:\\qo\\skin\\a.bmp");
  // 3 + 3000 + 4 = 3007 bytes, long enough to show a cut if the path went through a formatted
  // text.
  std::string path = "C:\\" + std::string(3000, 'x') + ".bmp";
  std::string text = m.missingImages(path.c_str()).text();
  EXPECT_EQ(text.size() - path.size(),
            std::string("動作に必要な画像素材が見つかりません。再インストールを行ってください。\n\n").size());
  EXPECT_EQ(text.substr(text.size() - path.size()), path);
}

class OwnMessages : public qoaMessages {
public:
  qoStr soundSourceOff() override { return qoStr("own"); }
};

TEST(qoaMessages, OnlyTheFirstObjectIsTaken) {
  ASSERT_EQ(qoaMessages::instance(), nullptr);
  OwnMessages* own = new OwnMessages;
  ASSERT_TRUE(qoaMessages::create(own));
  EXPECT_EQ(qoaMessages::instance(), own);
  EXPECT_EQ(qoaMessages::instance()->soundSourceOff(), "own");

  // A second create, with an object or without, leaves the first in place.
  OwnMessages second;
  // The refused object is a local one, so it must not end up in the slot that destroy empties.
  EXPECT_FALSE(qoaMessages::create(&second));
  EXPECT_FALSE(qoaMessages::create());
  EXPECT_EQ(qoaMessages::instance(), own);

  EXPECT_TRUE(qoaMessages::destroy());
  EXPECT_EQ(qoaMessages::instance(), nullptr);
  // Destroying with nothing there still reports success.
  EXPECT_TRUE(qoaMessages::destroy());

  ASSERT_TRUE(qoaMessages::create());
  ASSERT_NE(qoaMessages::instance(), nullptr);
  EXPECT_EQ(qoaMessages::instance()->deleteConfirm(""), "削除しますか？");
  EXPECT_TRUE(qoaMessages::destroy());
}

}  // namespace
