/*
 * Checks that a colour set derives its shades on construction and that its picture pointers follow
 * the objects owning the pictures. Construction alone fills the schemes; the pointers stay null
 * until refresh collects them from the host, the control skin and the installed store. Width and
 * height queries then read through those pointers, so they see the current size of each picture.
 * The owners are program-wide, so tests that create them use the fixture to remove them again.
 */
#include "qocInterfaceColours.h"

#include <gtest/gtest.h>

#include <vector>

#include "qoBitmap.h"
#include "qoCtrlSkin.h"
#include "qocInterfaceBitmapSource.h"
#include "qocMuiMain.h"

namespace {

// Hands out bitmaps of its own and remembers which fields were asked for.
class FakeStore : public qocInterfaceBitmapSource {
public:
  // The field is recorded before the range check, so a request outside 0..63 still shows up in the
  // list although it gets null.
  qoBitmap* interfaceBitmap(int field) override {
    asked.push_back(field);
    return field >= 0 && field < 64 ? &bitmaps[field] : nullptr;
  }
  qoBitmap bitmaps[64];
  std::vector<int> asked;
};

// The program-wide objects this test makes, gone again afterwards.
class qocInterfaceColoursTest : public ::testing::Test {
protected:
  // Runs even when an ASSERT ends the test body early. Tests may have created only some of these
  // objects or already destroyed them, so each call has to cope with nothing being there. The
  // store is uninstalled while it still exists, before the fixture's members go.
  void TearDown() override {
    qocMuiMain::destroyGlobal();
    qoCtrlSkin::destroyGlobal();
    qocInterfaceBitmapSource::uninstall(&store);
  }
  FakeStore store;
};

bool allNull(const qocInterfaceColours& c) {
  for (qoBitmap* b : c.keyBitmaps)
    if (b) return false;
  for (qoBitmap* b : c.storeBitmaps)
    if (b) return false;
  return c.skinKnob == nullptr;
}

TEST(qocInterfaceColours, SchemesFromTheirBasesWithShadesDerived) {
  qocInterfaceColours c;
  struct Case {
    int scheme;
    COLORREF baseA, baseB, fixed1, fixed2;
  };
  // Scheme 0 takes its first base from the system's button colour, which differs between desktops,
  // so it is looked up instead of written as a number.
  const Case cases[] = {
      {0, GetSysColor(COLOR_BTNFACE), RGB(30, 30, 30), RGB(0, 0, 0), RGB(200, 200, 200)},
      {1, RGB(240, 240, 240), RGB(30, 30, 30), RGB(0, 0, 0), RGB(200, 200, 200)},
      {2, RGB(80, 80, 80), RGB(50, 50, 50), RGB(240, 240, 240), RGB(200, 200, 200)},
  };
  for (const Case& k : cases) {
    const qocColourShades& s = c.schemes[k.scheme];
    EXPECT_EQ(s.baseA, k.baseA) << k.scheme;
    EXPECT_EQ(s.baseB, k.baseB) << k.scheme;
    EXPECT_EQ(s.fixed1, k.fixed1) << k.scheme;
    EXPECT_EQ(s.fixed2, k.fixed2) << k.scheme;
    // The expected shades come from the same derive(), so this loop shows that every scheme was
    // derived from its own bases; the literal values further down pin the arithmetic.
    qocColourShades expected;
    expected.baseA = k.baseA;
    expected.baseB = k.baseB;
    expected.derive();
    EXPECT_EQ(s.lightA, expected.lightA) << k.scheme;
    EXPECT_EQ(s.darkA, expected.darkA) << k.scheme;
    EXPECT_EQ(s.lightB, expected.lightB) << k.scheme;
  }
  // Scheme 1 in numbers: white clamps, the dark shade is 100 below.
  EXPECT_EQ(c.schemes[1].lightA, RGB(255, 255, 255));
  EXPECT_EQ(c.schemes[1].darkA, RGB(140, 140, 140));
  EXPECT_EQ(c.schemes[1].lightB, RGB(50, 50, 50));
}

TEST_F(qocInterfaceColoursTest, KeyboardWidthIsZeroWithoutPictures) {
  qocInterfaceColours c;
  EXPECT_TRUE(allNull(c));
  // Before refresh: no references to read.
  EXPECT_EQ(c.keyboardWidth(0), 0);
  // Putting zero widths into the formula would give (0 - 1) * 7 - 1 = -8, so missing pictures need
  // a case of their own.
  EXPECT_EQ(c.keyboardWidth(7), 0);
  EXPECT_EQ(c.keyWidth(0), 0);
  EXPECT_EQ(c.keyHeight(9), 0);

  // After refresh with a host whose pictures are not loaded yet.
  ASSERT_TRUE(qocMuiMain::createGlobal());
  c.refresh("");
  EXPECT_EQ(c.keyBitmaps[0], &qocMuiMain::instance()->panelKeys);
  EXPECT_EQ(c.keyBitmaps[1], &qocMuiMain::instance()->panelKeysOn);
  EXPECT_EQ(c.keyboardWidth(7), 0);

  // After clear, even with the pictures there.
  qocMuiMain* host = qocMuiMain::instance();
  // Created after refresh, yet visible without another one, because the set points at these same
  // bitmap objects.
  host->panelKeys.create(85, 60);
  host->keyboardLeft.create(12, 60);
  host->keyboardRight.create(10, 60);
  EXPECT_GT(c.keyboardWidth(1), 0);
  EXPECT_TRUE(c.clear());
  EXPECT_TRUE(allNull(c));
  EXPECT_EQ(c.keyboardWidth(1), 0);
}

TEST_F(qocInterfaceColoursTest, KeyboardWidthFromOctaveAndEndPieces) {
  ASSERT_TRUE(qocMuiMain::createGlobal());
  qocMuiMain* host = qocMuiMain::instance();
  host->panelKeys.create(85, 60);
  // Sized differently from the plain octave, so a query for index 1 that read index 0 would fail.
  host->panelKeysOn.create(84, 96);
  host->keyboardLeft.create(12, 60);
  host->keyboardRight.create(10, 60);
  qocInterfaceColours c;
  c.refresh("ignored");
  struct Case {
    int octaves, width;
  };
  // (85 - 1) * n + 12 + 10 - 1
  const Case cases[] = {{0, 21}, {1, 105}, {3, 273}, {7, 609}};
  // Three octaves give 84 * 3 + 21 = 273; zero octaves leave just the end pieces, 21.
  for (const Case& k : cases) EXPECT_EQ(c.keyboardWidth(k.octaves), k.width) << k.octaves;
  EXPECT_EQ(c.keyWidth(1), 84);
  EXPECT_EQ(c.keyHeight(1), 96);
  // The references follow the host's pictures when they are loaded again.
  host->panelKeys.create(57, 60);
  // 56 * 1 + 21 = 77, with no refresh in between.
  EXPECT_EQ(c.keyboardWidth(1), 77);
}

TEST_F(qocInterfaceColoursTest, RefreshTakesEveryReferenceFromItsOwner) {
  qocInterfaceColours c;
  // With no owner at all nothing is referenced.
  EXPECT_TRUE(c.refresh(""));
  EXPECT_TRUE(allNull(c));

  ASSERT_TRUE(qocMuiMain::createGlobal());
  ASSERT_TRUE(qoCtrlSkin::createGlobal());
  qocInterfaceBitmapSource::install(&store);
  // The store was not installed for the first refresh, so the requests checked below all come from
  // this call.
  EXPECT_TRUE(c.refresh(""));
  qocMuiMain* host = qocMuiMain::instance();
  qoBitmap* keys[] = {&host->panelKeys, &host->panelKeysOn, &host->keyboardLeft,    &host->keyboardRight,
                      &host->keyboardChip,  &host->pedal,  &host->pedalOn, &host->pedalMask};
  for (int i = 0; i < qocInterfaceColours::kKeyBitmapCount; ++i)
    EXPECT_EQ(c.keyBitmaps[i], keys[i]) << i;
  EXPECT_EQ(c.skinKnob, &qoCtrlSkin::instance()->knobImage);
  // The store's lamp, "ccin.bmp" and lock pictures, in that order.
  EXPECT_EQ(store.asked, (std::vector<int>{56, 57, 59}));
  EXPECT_EQ(c.storeBitmaps[0], &store.bitmaps[56]);
  EXPECT_EQ(c.storeBitmaps[1], &store.bitmaps[57]);
  EXPECT_EQ(c.storeBitmaps[2], &store.bitmaps[59]);

  // A later refresh without the owners forgets the old references.
  qocMuiMain::destroyGlobal();
  qoCtrlSkin::destroyGlobal();
  qocInterfaceBitmapSource::uninstall(&store);
  // Refresh has to write null for an absent owner; skipping it would leave pointers into destroyed
  // objects.
  c.refresh("");
  EXPECT_TRUE(allNull(c));
}

// Uses no fixture, so it starts from the absence of a global instance and must destroy its own.
TEST(qocInterfaceColours, GlobalInstanceIsReplacedAndDestroyed) {
  EXPECT_EQ(qocInterfaceColours::instance(), nullptr);
  ASSERT_TRUE(qocInterfaceColours::createGlobal());
  EXPECT_NE(qocInterfaceColours::instance(), nullptr);
  EXPECT_TRUE(qocInterfaceColours::destroyGlobal());
  EXPECT_EQ(qocInterfaceColours::instance(), nullptr);
}

}  // namespace
