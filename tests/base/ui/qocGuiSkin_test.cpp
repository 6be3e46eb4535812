#include "qocGuiSkin.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoColorSet.h"

namespace {

COLORREF hexColour(unsigned rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string hexText(COLORREF c) {
  char text[16];
  snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

std::string stagedSkinFolder() {
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? std::string(stage) + "\\system\\mui" : "";
}

// The picture each style slot refers to after load (0: none), slot 1 first.
const int kDarkSlots[46] = {1,  2,  5,  6,  0,  7,  8,  9,  12, 13, 14, 15, 16, 17, 18, 19,
                            20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 39, 0,  40, 0,
                            53, 54, 55, 56, 0,  0,  0,  0,  0,  48, 49, 50, 0,  0};
// The mixer's: the dark style's without the sound windows' pictures.
const int kMixerSlots[46] = {1,  2,  5,  6,  0,  7,  8,  9,  12, 13, 14, 15, 16, 17, 18, 19,
                             20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 39, 0,  40, 0,
                             0,  0,  0,  0,  0,  0,  0,  0,  0,  48, 49, 50, 0,  0};
const int kLightSlots[46] = {3,  4,  5,  6,  0,  7,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                             20, 21, 22, 23, 24, 27, 26, 28, 29, 30, 31, 32, 39, 0,  40, 0,
                             53, 54, 55, 56, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0};

void expectSlots(qocGuiSkin& skin, const qoColorSet& style, const int* expected,
                 const char* name) {
  for (int slot = 1; slot <= 46; ++slot) {
    int picture = expected[slot - 1];
    EXPECT_EQ(qocGuiSkin::slot(style, slot), picture ? skin.picture(picture) : nullptr)
        << name << " slot " << slot;
  }
}

// Colour fields with the values the skin gives them, derived ones worked
// out by hand (base - 20 and so on, each channel held in 0..255).
struct FieldCase {
  int field;
  unsigned dark, light;  // 0x1000000: the field keeps what it had
};
const unsigned kKept = 0x1000000;
const FieldCase kFields[] = {
    {1, 0x1E1E1E, 0xE6E6E6},  {2, 0x0A0A0A, 0xD2D2D2},  {3, 0x323232, 0xFAFAFA},
    {4, 0x505050, 0xB4B4B4},  {5, kKept, kKept},        {6, 0x6E6E6E, 0x969696},
    {7, 0xC8C8C8, 0x000000},  {8, 0x505050, 0x969696},  {9, 0xF0F0F0, 0xFFFFFF},
    {10, 0x000000, 0x000000}, {11, 0xC8C8C8, 0xF0F0F0}, {12, 0x969696, 0xA0A0A0},
    {13, 0xFAFAFA, 0xFFFFFF}, {14, 0x000000, 0x000000}, {15, 0x787878, 0xA0A0A0},
    {16, 0xFFC864, 0xFFC864}, {17, 0xCD9632, 0xCD9632}, {18, 0xFFFA96, 0xFFFA96},
    {19, 0x000000, 0x000000}, {20, 0xAF7814, 0xAF7814}, {21, 0x323232, kKept},
    {22, 0x141414, kKept},    {23, 0x000000, kKept},    {24, kKept, kKept},
    {26, 0x323250, 0xFFFFFF}, {27, 0xC8C8C8, 0x000000}, {28, 0x8282A0, 0xAFAFAF},
    {29, 0x8282A0, 0x878787}, {30, kKept, kKept},       {33, 0x1E1E1E, 0xFFFFFF},
    {34, 0x1E1E1E, 0xEFEFEF}, {35, 0xC8C8C8, 0x000000}, {36, 0x505050, 0x969696},
    {37, 0x505050, 0x787878}, {38, 0x1E1E1E, 0xFFFFFF}, {39, 0xC8C8C8, 0x000000},
    {40, kKept, kKept},       {41, 0x3C5096, 0x64C8FF}, {42, kKept, kKept},
    {43, 0x1E1E1E, 0x1E1E1E}, {44, 0x3278FA, 0x3278FA}, {45, 0x3278FA, 0x3278FA},
    {46, 0xFA7832, 0xFA7832}};

TEST(qocGuiSkinLoad, StagedFolderFillsEveryPictureAndTheSlots) {
  std::string folder = stagedSkinFolder();
  if (folder.empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  LogCapture log;
  qocGuiSkin skin;
  ASSERT_TRUE(skin.load(folder.c_str()));
  for (int n = 1; n <= qocGuiSkinPictures::kCount; ++n) {
    EXPECT_GT(skin.picture(n)->width(), 0) << qocGuiSkinPictures::kFiles[n - 1];
    EXPECT_GT(skin.picture(n)->height(), 0) << qocGuiSkinPictures::kFiles[n - 1];
  }
  EXPECT_FALSE(log.has("not found"));
  expectSlots(skin, skin.darkStyle, kDarkSlots, "dark");
  expectSlots(skin, skin.lightStyle, kLightSlots, "light");
  expectSlots(skin, skin.mixerStyle, kMixerSlots, "mixer");
  // The refresh measured the slot-12 picture (the return arrow).
  EXPECT_EQ(skin.darkStyle.layout.valueB, skin.picture(15)->height());
  EXPECT_EQ(skin.lightStyle.layout.valueB, skin.picture(15)->height());
  EXPECT_EQ(skin.miniSwitchWidth(), skin.picture(28)->width());
  // The icon strip holds whole 25 x 24 cells, the overlay cells 5 and 6
  // among them.
  EXPECT_EQ(skin.picture(47)->height(), 24);
  EXPECT_EQ(skin.picture(47)->width() % 25, 0);
  EXPECT_GE(skin.picture(47)->width(), 7 * 25);
  // The sound windows' two-state switch stacks two states of equal height.
  EXPECT_EQ(skin.darkStyle.resource(qoColorSet::kSoundSwitch)->height() % 2, 0);
  // The sampler's note-length symbols: nine cells of 18 rows, each drawn.
  qoBitmap* notes = skin.picture(qocGuiSkinPictures::kNoteLengths);
  ASSERT_EQ(notes->height(), 9 * 18);
  const Rgb noteKey = pixelAt(*notes, 0, 0);
  for (int cell = 0; cell < 9; ++cell) {
    int ink = 0;
    for (int y = 18 * cell; y < 18 * cell + 18; ++y)
      for (int x = 0; x < notes->width(); ++x) ink += !(pixelAt(*notes, x, y) == noteKey);
    EXPECT_GT(ink, 10) << "note cell " << cell;
  }
  // The tone editor's frame strip: a row of eight square icons (as wide as
  // the picture is high), no two alike, and a mark smaller than one icon.
  qoBitmap* stripIcons = skin.picture(qocGuiSkinPictures::kStripIcons);
  const int side = stripIcons->height();
  ASSERT_GT(side, 0);
  EXPECT_EQ(stripIcons->width(), 8 * side);
  for (int a = 0; a < 8; ++a)
    for (int b = a + 1; b < 8; ++b) {
      int differing = 0;
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
          differing += !(pixelAt(*stripIcons, side * a + x, y) == pixelAt(*stripIcons, side * b + x, y));
      EXPECT_GT(differing, side) << "strip icons " << a << " and " << b;
    }
  qoBitmap* stripMark = skin.picture(qocGuiSkinPictures::kStripMark);
  EXPECT_LT(stripMark->width(), side);
  EXPECT_LT(stripMark->height(), side);
  // The 20-pixel icon strip's cells 1 to 5 (the sampler's tabs) differ
  // from one another.
  qoBitmap* icons = skin.picture(33);
  ASSERT_GE(icons->width(), 6 * 20);
  for (int a = 1; a <= 5; ++a)
    for (int b = a + 1; b <= 5; ++b) {
      int differing = 0;
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
          differing += !(pixelAt(*icons, 20 * a + x, y) == pixelAt(*icons, 20 * b + x, y));
      EXPECT_GT(differing, 20) << "icons " << a << " and " << b;
    }
  // The sound keyboard's one-octave strip and its pressed strip, 37 rows of
  // pressed black keys below the white ones.
  EXPECT_EQ(skin.darkStyle.resource(qoColorSet::kSoundKeys)->width(), 113);
  EXPECT_EQ(skin.darkStyle.resource(qoColorSet::kSoundKeysPressed)->height(),
            skin.darkStyle.resource(qoColorSet::kSoundKeys)->height() + 37);
}

TEST(qocGuiSkinLoad, EmptyFolderLogsEveryMissingFileAndStillAnswersTrue) {
  ScratchFolder empty;
  LogCapture log;
  qocGuiSkin skin;
  EXPECT_TRUE(skin.load(empty.path.c_str()));
  int lines = 0;
  for (const std::string& line : traceMessagesOf(log.text()))
    if (line.compare(0, 10, "not found ") == 0) ++lines;
  EXPECT_EQ(lines, static_cast<int>(qocGuiSkinPictures::kCount));
  for (int n = 1; n <= qocGuiSkinPictures::kCount; ++n) {
    EXPECT_TRUE(log.has("not found " + empty.path + qocGuiSkinPictures::kFiles[n - 1])) << n;
    EXPECT_EQ(skin.picture(n)->width(), 0) << n;
    EXPECT_EQ(skin.picture(n)->height(), 0) << n;
  }
  // The styles are set up all the same, their slots pointing at the empty
  // pictures.
  EXPECT_EQ(skin.darkStyle.fieldColour(1), hexColour(0x1E1E1E));
  expectSlots(skin, skin.darkStyle, kDarkSlots, "dark");
  EXPECT_EQ(skin.miniSwitchWidth(), 0);
}

TEST(qocGuiSkinStyles, DarkAndLightColoursKindsAndLamps) {
  ScratchFolder empty;
  LogCapture log;
  qocGuiSkin skin;
  // The light style is reset first: what the light scheme left in a field
  // the table leaves blank is gone again.
  skin.lightStyle.useLightScheme();
  qoColorSet fresh;
  ASSERT_TRUE(skin.load(empty.path.c_str()));
  for (const FieldCase& c : kFields) {
    COLORREF dark = c.dark == kKept ? fresh.fieldColour(c.field) : hexColour(c.dark);
    COLORREF light = c.light == kKept ? fresh.fieldColour(c.field) : hexColour(c.light);
    EXPECT_EQ(hexText(skin.darkStyle.fieldColour(c.field)), hexText(dark)) << c.field;
    EXPECT_EQ(hexText(skin.lightStyle.fieldColour(c.field)), hexText(light)) << c.field;
  }
  // The skin's field 41 is the styles' list selection, 21 the button face.
  EXPECT_EQ(skin.darkStyle.colour(36), hexColour(0x3C5096));
  EXPECT_EQ(skin.lightStyle.colour(16), hexColour(0x323232));
  EXPECT_EQ(skin.darkStyle.frameStyle, 2);
  EXPECT_EQ(skin.lightStyle.frameStyle, 1);
  EXPECT_EQ(skin.lampColours[0], hexColour(0x0A320A));
  EXPECT_EQ(skin.lampColours[1], hexColour(0x3C643C));
  EXPECT_EQ(skin.lampColours[2], hexColour(0x64FF64));
}

TEST(qocGuiSkinStyles, MixerTakesTheDarkPicturesButTheSoundControlsOnesAndDefaultColoursButTheSelection) {
  ScratchFolder empty;
  LogCapture log;
  qocGuiSkin skin;
  ASSERT_TRUE(skin.load(empty.path.c_str()));
  qoColorSet defaults;
  for (int field = 1; field <= qoColorSet::kFieldCount; ++field) {
    COLORREF expected = field == 41 ? hexColour(0x3C508C) : defaults.fieldColour(field);
    EXPECT_EQ(hexText(skin.mixerStyle.fieldColour(field)), hexText(expected)) << field;
  }
  // Slots 33..36 hold the sound windows' pictures in the dark style; in the
  // mixer's they wait for its own.
  for (int slot = 1; slot <= 46; ++slot) {
    bool soundControls = slot >= 33 && slot <= 36;
    EXPECT_EQ(qocGuiSkin::slot(skin.mixerStyle, slot),
              soundControls ? nullptr : qocGuiSkin::slot(skin.darkStyle, slot))
        << slot;
  }
  EXPECT_NE(qocGuiSkin::slot(skin.darkStyle, 33), nullptr);
  EXPECT_EQ(skin.mixerStyle.frameStyle, 2);
}

TEST(qocGuiSkinStyles, SetUpAgainRestoresAChangedStyle) {
  ScratchFolder empty;
  LogCapture log;
  qocGuiSkin skin;
  ASSERT_TRUE(skin.load(empty.path.c_str()));
  skin.darkStyle.setFieldColour(7, RGB(1, 2, 3));
  skin.lightStyle.setFieldColour(21, RGB(1, 2, 3));
  qocGuiSkin::setSlot(skin.darkStyle, 1, nullptr);
  EXPECT_TRUE(skin.setUpDarkStyle());
  EXPECT_TRUE(skin.setUpLightStyle());
  EXPECT_EQ(skin.darkStyle.fieldColour(7), hexColour(0xC8C8C8));
  EXPECT_EQ(skin.lightStyle.fieldColour(21), hexColour(0x323232));
  EXPECT_EQ(qocGuiSkin::slot(skin.darkStyle, 1), skin.picture(1));
}

TEST(qocGuiSkinStyles, SlotNumbersOutsideTheTableAreRefused) {
  LogCapture log;
  qoColorSet style;
  qoBitmap picture;
  EXPECT_FALSE(qocGuiSkin::setSlot(style, 0, &picture));
  EXPECT_FALSE(qocGuiSkin::setSlot(style, 47, &picture));
  EXPECT_TRUE(log.has("E:qocGuiSkin:"));
  EXPECT_TRUE(qocGuiSkin::setSlot(style, 46, &picture));
  EXPECT_EQ(style.resources[45], &picture);
  EXPECT_EQ(qocGuiSkin::slot(style, 46), &picture);
  EXPECT_EQ(qocGuiSkin::slot(style, 47), nullptr);
}

// The recording bitmap with the cut-corner frame recorded too.
class SkinRecording : public RecordingBitmap {
public:
  SkinRecording() : RecordingBitmap(200, 120) {}
  bool roundRect(int x, int y, int w, int h, COLORREF c) override {
    Depth d(this, callText("roundRect %d %d %d %d 0x%06lX", x, y, w, h, c));
    return qoBitmap::roundRect(x, y, w, h, c);
  }
};

// A skin whose icon strip and switch pictures have known sizes.
class qocGuiSkinDrawing : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(skin.picture(47)->create(10 * 25, 24));
    ASSERT_TRUE(skin.picture(28)->create(10, 20));
    ASSERT_TRUE(skin.picture(29)->create(6, 4));
    ASSERT_TRUE(skin.picture(23)->create(15, 9));
    ASSERT_TRUE(skin.picture(24)->create(21, 11));
  }
  qocGuiSkin skin;
};

TEST_F(qocGuiSkinDrawing, IconCellPlacementModesAndMark) {
  struct Case {
    int x, y, w, h, index;
    char mode, marked;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      // Index 0 or less draws nothing, not even the frame.
      {10, 10, 40, 40, 0, 1, 1, {}},
      {10, 10, 40, 40, -3, 2, 0, {}},
      // Index 3 takes source x 75; the cell is centred in the box.
      {10, 20, 45, 44, 3, 0, 0,
       {"blit 20 30 75 0 25 24 100 100 0x000000", "roundRect 20 30 25 24 0xB4B4B4"}},
      // A box smaller than the cell: the offset truncates toward zero.
      {10, 20, 20, 21, 1, 0, 0,
       {"blit 8 19 25 0 25 24 100 100 0x000000", "roundRect 8 19 25 24 0xB4B4B4"}},
      {0, 0, 25, 24, 2, 1, 0,
       {"blit 0 0 50 0 25 24 100 100 0x000000", "fillBox 0 0 25 24 0x0032C8 2",
        "roundRect 0 0 25 24 0xB4B4B4"}},
      {0, 0, 25, 24, 2, 0, 1,
       {"blit 0 0 50 0 25 24 100 100 0x000000", "fillBox 0 0 25 24 0x785000 2",
        "roundRect 0 0 25 24 0xB4B4B4"}},
      // Mode 2 lays the overlay cells 5 and 6 over the frame.
      {0, 0, 25, 24, 4, 2, 1,
       {"blit 0 0 100 0 25 24 100 100 0x000000", "fillBox 0 0 25 24 0x785000 2",
        "roundRect 0 0 25 24 0xB4B4B4", "blit 0 0 125 0 25 24 100 100 0x000000",
        "blit 0 0 150 0 25 24 2 50 0x000000"}},
  };
  for (const Case& c : cases) {
    SkinRecording target;
    EXPECT_TRUE(skin.drawIcon(&target, c.x, c.y, c.w, c.h, c.index, c.mode, c.marked));
    EXPECT_EQ(target.log, c.calls) << "index " << c.index << " mode " << (int)c.mode;
  }
}

TEST_F(qocGuiSkinDrawing, WithoutPicturesAnIconLeavesOnlyItsFrameAndFill) {
  qocGuiSkin bare;
  const Rgb black{0, 0, 0}, frame{180, 180, 180};
  RecordingBitmap plain(40, 40);
  fillAll(plain, black);
  EXPECT_TRUE(bare.drawIcon(&plain, 0, 0, 25, 24, 2, 0, 0));
  // The frame with its corners cut; nothing inside.
  EXPECT_EQ(pixelAt(plain, 0, 0), black);
  EXPECT_EQ(pixelAt(plain, 24, 23), black);
  EXPECT_EQ(pixelAt(plain, 1, 0), frame);
  EXPECT_EQ(pixelAt(plain, 0, 1), frame);
  EXPECT_EQ(pixelAt(plain, 24, 22), frame);
  EXPECT_EQ(pixelAt(plain, 23, 23), frame);
  EXPECT_EQ(pixelAt(plain, 12, 12), black);
  RecordingBitmap tinted(40, 40);
  fillAll(tinted, black);
  EXPECT_TRUE(bare.drawIcon(&tinted, 0, 0, 25, 24, 2, 1, 0));
  EXPECT_EQ(pixelAt(tinted, 12, 12), (Rgb{200, 50, 0}));
  EXPECT_EQ(pixelAt(tinted, 30, 12), black);
}

TEST_F(qocGuiSkinDrawing, SwitchSitsAtTheLeftWhateverTheWidth) {
  std::vector<std::string> first;
  for (int w : {0, 10, 33, 150}) {
    SkinRecording target;
    EXPECT_TRUE(skin.drawMiniSwitch(&target, 30, 40, w, 31, 1));
    // Picture 28 (10 x 20) centred in (30, 40, 10, 31); lamp 29 (6 x 4)
    // centred on (35, 54) and added at full level.
    std::vector<std::string> expected = {"blit 30 45 0 0 10 20 0 100 0x000000",
                                         "blit 32 52 0 0 6 4 2 100 0x000000"};
    EXPECT_EQ(target.log, expected) << w;
  }
  SkinRecording off;
  EXPECT_TRUE(skin.drawMiniSwitch(&off, 30, 40, 99, 31, 0));
  EXPECT_EQ(off.log, std::vector<std::string>{"blit 30 45 0 0 10 20 0 100 0x000000"});
  EXPECT_EQ(skin.miniSwitchWidth(), 10);
}

TEST_F(qocGuiSkinDrawing, SwitchWithOtherPicturesAndOddSizes) {
  // Picture 15 x 9 in a box 8 high: it starts above the box (offset -0.5
  // truncates to 0); the lamp 21 x 11 centres on (x + 7, y + 3).
  SkinRecording target;
  EXPECT_TRUE(skin.drawSwitch(&target, 50, 60, 4, 8, 1, skin.picture(23), skin.picture(24)));
  std::vector<std::string> expected = {"blit 50 60 0 0 15 9 0 100 0x000000",
                                       "blit 47 58 0 0 21 11 2 100 0x000000"};
  EXPECT_EQ(target.log, expected);
}

TEST_F(qocGuiSkinDrawing, CentredPicturesInABoxAndOnAPoint) {
  SkinRecording target;
  EXPECT_TRUE(skin.drawCentred(&target, 0, 0, 31, 30, skin.picture(24)));
  EXPECT_TRUE(skin.drawCentredAt(&target, 100, 50, skin.picture(24), 40));
  std::vector<std::string> expected = {"blit 5 9 0 0 21 11 0 100 0x000000",
                                       "blit 90 45 0 0 21 11 2 40 0x000000"};
  EXPECT_EQ(target.log, expected);
}

TEST(qocGuiSkinGlobal, OneProgramWideSkin) {
  EXPECT_EQ(qocGuiSkin::instance(), nullptr);
  ASSERT_TRUE(qocGuiSkin::createGlobal());
  qocGuiSkin* first = qocGuiSkin::instance();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(qocGuiSkin::createGlobal());
  EXPECT_NE(qocGuiSkin::instance(), nullptr);
  EXPECT_TRUE(qocGuiSkin::destroyGlobal());
  EXPECT_EQ(qocGuiSkin::instance(), nullptr);
}

}  // namespace
