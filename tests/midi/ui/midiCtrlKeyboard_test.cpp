#include "midiCtrlKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/ui/qoBitmapTestUtil.h"
#include "../../sound/ui/controls/suControlTestUtil.h"
#include "../module/midiModuleTestDef.h"
#include "midiCtrlTable.h"
#include "midiKeyClickListener.h"
#include "midiModuleChannel.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoDragKinds.h"
#include "qoTextScan.h"
#include "qocGuiSkin.h"
#include "midiUiTestKit.h"

namespace midiCtrlKeyboardTest {

using namespace midiModuleTestDef;

const Rgb kReleased{200, 200, 200};
const Rgb kPressedWhite{250, 60, 60};
const Rgb kPressedBlack{60, 250, 60};
const Rgb kSheet{90, 90, 90};
const Rgb kKeyColour{255, 0, 255};

// The skin's key images as the style slots hold them: one octave 113 x 60
// (octave width 112), the pressed keys 113 x 97 (white keys in the upper
// 60 rows, black ones below) and an 85 x 30 icon sheet.
struct Style {
  Style() {
    make(keys, 113, 60, kReleased);
    make(pressed, 113, 97, kPressedWhite);
    for (int y = 60; y < 97; ++y)
      for (int x = 0; x < 113; ++x) putPixel(pressed, x, y, kPressedBlack);
    make(sheet, 85, 30, kSheet);
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeys + 1, &keys);
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeysPressed + 1, &pressed);
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeyButtons + 1, &sheet);
  }
  static void make(qoBitmap& image, int w, int h, const Rgb& colour) {
    image.create(w, h);
    fillAll(image, colour);
    image.setKeyColour(colourOf(kKeyColour));
  }
  qoBitmap keys, pressed, sheet;
  qoColorSet look;
};

const int kTotal = 113 * 11 - 10;  // 1233

// A keyboard with the style, laid out width w (visible w - 60).
struct Board {
  explicit Board(int w = 400) {
    kb.setOwner(&style.look);
    kb.setRect(qoRect(0, 0, w, 60));
  }
  Style style;
  midiCtrlKeyboard kb;
};

// ---- keys and velocities

TEST(midiCtrlKeyboard, SizesComeFromTheStyle) {
  Board b;
  EXPECT_EQ(b.kb.whiteKeyLength, 60);
  EXPECT_EQ(b.kb.halfHeight, 30);
  EXPECT_EQ(b.kb.octaveWidth, 112);
  EXPECT_EQ(b.kb.totalWidth, kTotal);
  EXPECT_EQ(b.kb.visibleWidth, 340);
  EXPECT_EQ(b.kb.keysArea.x, 30);
  EXPECT_EQ(b.kb.keysArea.width, 340);
  // A new width scrolls to the middle.
  EXPECT_EQ(b.kb.scrollOffset, (kTotal - 340) / 2);
}

// x' = x + scroll - 30 within octave 5 (scroll 560 puts its C at x 30).
TEST(midiCtrlKeyboard, NoteUnderAPoint) {
  Board b;
  b.kb.setScroll(560);
  ASSERT_EQ(b.kb.scrollOffset, 560);
  struct Case {
    int p, y, note;
  } cases[] = {
      {0, 10, 60},    {8, 10, 60},    {9, 10, 61},    {15, 0, 61},   {20, 36, 61},
      {21, 10, 62},   {9, 37, 60},    {20, 50, 62}, {29, 10, 63}, {40, 10, 63},
      {57, 10, 66},   {75, 10, 68},   {93, 10, 70},   {104, 10, 70}, {105, 10, 71},
      {111, 50, 71},  {16, 50, 62},   {47, 50, 64},   {48, 50, 65},  {112, 10, 72},
  };
  for (const Case& c : cases) EXPECT_EQ(b.kb.noteAt(30 + c.p, c.y), c.note) << c.p << " " << c.y;
}

TEST(midiCtrlKeyboard, EveryPointOfTheCSharpSpanGivesCSharp) {
  Board b;
  b.kb.setScroll(0);
  for (int octave : {0, 3}) {
    b.kb.setScroll(octave * 112);
    for (int p = 9; p <= 20; ++p)
      for (int y : {0, 20, 36}) EXPECT_EQ(b.kb.noteAt(30 + p, y), octave * 12 + 1) << p << " " << y;
  }
}

TEST(midiCtrlKeyboard, PointsOffTheKeysGiveNoNote) {
  Board b(1400);  // visible 1340 > total: the offset is negative
  EXPECT_LT(b.kb.scrollOffset, 0);
  EXPECT_EQ(b.kb.scrollOffset, -107);
  EXPECT_EQ(b.kb.noteAt(30 + 100, 50), -1);  // x' = -7, left of the first key
  EXPECT_EQ(b.kb.noteAt(30 + 107, 50), 0);
  // Scrolled to the end, octave 10 starts at x 30 + 1120 - 893.
  Board e;
  e.kb.setScroll(5000);
  ASSERT_EQ(e.kb.scrollOffset, 893);
  int o10 = 30 + 1120 - 893;
  EXPECT_EQ(e.kb.noteAt(o10 + 4 * 16 + 2, 50), 127);  // G of octave 10
  EXPECT_EQ(e.kb.noteAt(o10 + 5 * 16 + 2, 50), -1);   // its A would be 129
  EXPECT_EQ(e.kb.noteAt(o10 + 75 + 3, 10), -1);       // G sharp, 128
}

TEST(midiCtrlKeyboard, VelocityFromTheClickHeight) {
  Board b;
  struct Case {
    int note, y, velocity;
  } cases[] = {{60, 0, 1},   {60, -5, 1},   {60, 1, 2},     {60, 30, 63},  {60, 59, 124},
               {60, 60, 127}, {60, 200, 127}, {61, 0, 1},   {61, 37, 127}, {61, 18, 61},
               {70, 36, 123}, {71, 36, 76}};
  for (const Case& c : cases) EXPECT_EQ(b.kb.velocityAt(c.note, c.y), c.velocity) << c.note << " " << c.y;
}

// Until a key image gives the sizes, every division by them is skipped.
TEST(midiCtrlKeyboard, NoStyleGivesNoKeysAndNoFault) {
  for (bool laidOut : {false, true}) {
    midiCtrlKeyboard kb;
    if (laidOut) kb.setRect(qoRect(0, 0, 400, 60));  // octave width -1, no image
    EXPECT_LE(kb.octaveWidth, 0);
    for (int x : {0, 30, 45, 200, 399}) EXPECT_EQ(kb.noteAt(x, 10), -1) << x;
    EXPECT_EQ(kb.velocityAt(60, 30), 1);
    EXPECT_TRUE(kb.setScroll(100));
    EXPECT_LT(kb.lastVisibleOctave, kb.firstVisibleOctave);
    EXPECT_FALSE(kb.showNote(60));
    qoCtrlEvent e = midiTestPress(50, 10);
    EXPECT_EQ(kb.onMouseDown(&e), 0);
    qoBitmap target(400, 60);
    EXPECT_TRUE(kb.drawAt(&target, 0, 0, 400, 60));
  }
  // An owner whose style has no key image (a skin that did not load).
  qoColorSet empty;
  midiCtrlKeyboard kb;
  kb.setOwner(&empty);
  kb.setRect(qoRect(0, 0, 400, 60));
  EXPECT_EQ(kb.octaveWidth, -1);
  EXPECT_EQ(kb.noteAt(100, 10), -1);
  EXPECT_EQ(kb.velocityAt(60, 10), 1);
  EXPECT_LT(kb.lastVisibleOctave, kb.firstVisibleOctave);
  qoBitmap target(400, 60);
  EXPECT_TRUE(kb.drawAt(&target, 0, 0, 400, 60));
}

// ---- scrolling

TEST(midiCtrlKeyboard, ScrollStaysWithinTheKeys) {
  struct Case {
    int width, asked, offset;
  } cases[] = {{400, -50, 0},       {400, 0, 0},          {400, 500, 500},
               {400, 5000, kTotal - 340}, {400, kTotal - 340, kTotal - 340},
               {1293, 40, 0},       {1400, 0, kTotal - 1340}, {1400, 300, kTotal - 1340}};
  for (const Case& c : cases) {
    Board b(c.width);
    b.kb.setScroll(c.asked);
    EXPECT_EQ(b.kb.scrollOffset, c.offset) << c.width << " " << c.asked;
  }
}

TEST(midiCtrlKeyboard, VisibleOctavesFollowTheScroll) {
  Board b;
  b.kb.setScroll(560);
  EXPECT_EQ(b.kb.firstVisibleOctave, 5);
  EXPECT_EQ(b.kb.lastVisibleOctave, 340 / 112 + 5);
}

TEST(midiCtrlKeyboard, ScrollButtonsAndDragMoveByOctaves) {
  Board b;
  b.kb.setScroll(300);
  qoCtrlEvent left = midiTestPress(b.kb.scrollLeftButton.x + 2, b.kb.scrollLeftButton.y + 2);
  EXPECT_EQ(b.kb.onMouseDown(&left), midiCtrlKeyboard::kScrollLeft);
  EXPECT_EQ(b.kb.scrollOffset, 188);
  EXPECT_EQ(b.kb.onMouseDown(&left), midiCtrlKeyboard::kScrollLeft);
  EXPECT_EQ(b.kb.scrollOffset, 76);
  EXPECT_EQ(b.kb.onMouseDown(&left), midiCtrlKeyboard::kScrollLeft);
  EXPECT_EQ(b.kb.scrollOffset, 0);
  qoCtrlEvent right = midiTestPress(b.kb.scrollRightButton.x + 2, b.kb.scrollRightButton.y + 2);
  EXPECT_EQ(b.kb.onMouseDown(&right), midiCtrlKeyboard::kScrollRight);
  EXPECT_EQ(b.kb.scrollOffset, 112);

  EXPECT_FALSE(b.kb.dragTo(50));  // not dragging
  b.kb.beginDrag(200, 10);
  b.kb.dragTo(150);
  EXPECT_EQ(b.kb.scrollOffset, 162);
  b.kb.dragTo(5000);
  EXPECT_EQ(b.kb.scrollOffset, 0);
  b.kb.endDrag();
  EXPECT_FALSE(b.kb.dragging);
}

TEST(midiCtrlKeyboard, ShowNoteScrollsTheLeastDistance) {
  struct Case {
    int from, note, offset;
  } cases[] = {
      {560, 60, 560},   // octave 5 starts the view: stays
      {560, 70, 560},   // inside: stays
      {500, 62, 500},   // octave 5 (560..672) within 500..840
      {560, 90, 560},   // octave 7 (784..896) ends past 900? no: 560 + 340 = 900
      {560, 100, 1008 - 340},  // octave 8 ends at 1008
      {560, 40, 336},   // octave 3 starts at 336
      {560, 127, 1232 - 340},  // octave 10 ends at 1232
      {560, 0, 0},
  };
  for (const Case& c : cases) {
    Board b;
    b.kb.setScroll(c.from);
    EXPECT_TRUE(b.kb.showNote(c.note));
    EXPECT_EQ(b.kb.scrollOffset, c.offset) << c.from << " " << c.note;
  }
  Board b;
  EXPECT_FALSE(b.kb.showNote(128));
  EXPECT_FALSE(b.kb.showNote(-1));
}

// ---- marks

TEST(midiCtrlKeyboard, MarksAreFlagsWithinTheKeyRange) {
  Board b;
  EXPECT_TRUE(b.kb.markNote(64, true));
  EXPECT_TRUE(b.kb.markNote(64, true));
  EXPECT_TRUE(b.kb.isMarked(64));
  EXPECT_TRUE(b.kb.markNote(64, false));
  EXPECT_FALSE(b.kb.isMarked(64));
  for (int n : {-1, 128}) {
    EXPECT_FALSE(b.kb.markNote(n, true));
    EXPECT_FALSE(b.kb.isMarked(n));
  }
  qoPtrList<int> list;
  list.append(1).append(60).append(127).append(200);
  b.kb.markNote(30, true);
  EXPECT_TRUE(b.kb.markNotes(list));
  for (int n : {1, 60, 127}) EXPECT_TRUE(b.kb.isMarked(n)) << n;
  EXPECT_FALSE(b.kb.isMarked(30));
  b.kb.clearMarks();
  for (int n : {1, 60, 127}) EXPECT_FALSE(b.kb.isMarked(n)) << n;
}

TEST(midiCtrlKeyboard, MarkerSquares) {
  Board b;
  struct Case {
    int key, x, y, size;
  } cases[] = {
      // White: 13 wide, centred on the key moved 1 right; in the lowest 20
      // of 60 rows, lifted by 2: y = 40 + 3 - 2.
      {0, 100 + 8 + 1 - 6, 41, 13},
      {11, 100 + 6 * 16 + 8 + 1 - 6, 41, 13},
      // Black: 7 wide, centred on the key; in the lowest 20 of 37 rows.
      {1, 100 + 9 + 5 - 3, 17 + 6 - 2, 7},
      {10, 100 + 93 + 5 - 3, 21, 7},
  };
  for (const Case& c : cases) {
    qoRect r;
    ASSERT_TRUE(b.kb.markerRect(&r, 100, 0, c.key));
    EXPECT_EQ(r.x, c.x) << c.key;
    EXPECT_EQ(r.y, c.y) << c.key;
    EXPECT_EQ(r.width, c.size) << c.key;
    EXPECT_EQ(r.height, c.size) << c.key;
  }
  qoRect r;
  EXPECT_FALSE(b.kb.markerRect(&r, 0, 0, 12));
}

// ---- playing on the bound channel

class Listener : public midiKeyClickListener {
public:
  bool onKeyClick(qoCtrlEvent*, midiCtrlKeyboard* keyboard, int note) override {
    heard.push_back(note);
    from = keyboard;
    return true;
  }
  std::vector<int> heard;
  midiCtrlKeyboard* from = nullptr;
};

class BoundFixture : public ::testing::Test {
protected:
  void SetUp() override {
    fillDefinition(module.definition);
    port = module.addPort();
    ASSERT_NE(port, nullptr);
    port->setPortName(qoStr("Fake MIDI 1"));
    board.kb.bind(&module, 0, 2);
    board.kb.setScroll(560);  // octave 5 from x 30
    fake.forget();
  }
  midiCtrlTable* table() { return &module.channelAt(0, 2)->ctrlTable; }

  FakePort fake;
  midiModule module;
  midiModulePort* port = nullptr;
  Board board;
};

TEST_F(BoundFixture, AClickPlaysAndItsReleaseEndsTheNote) {
  Listener listener;
  board.kb.addClickListener(&listener);
  qoCtrlEvent e = midiTestPress(30 + 2, 59);  // the C of octave 5, low on the key
  EXPECT_EQ(board.kb.onMouseDown(&e), midiCtrlKeyboard::kKey);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x92, 60, 124}}));
  EXPECT_EQ(board.kb.sounding.keyCount(60), 1);
  EXPECT_EQ(board.kb.lastNote, 60);
  EXPECT_EQ(listener.heard, std::vector<int>{60});
  EXPECT_EQ(listener.from, &board.kb);
  EXPECT_TRUE(board.kb.isBusy());

  e.kind = qoCtrlEvent::kRelease;
  e.x = 300;  // let go elsewhere: the pressed key still ends
  EXPECT_EQ(board.kb.onMouseUp(&e), 1);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x92, 60, 124}, {0x82, 60, 0}}));
  EXPECT_EQ(board.kb.sounding.keyCount(60), 0);
  EXPECT_FALSE(board.kb.isBusy());
  EXPECT_EQ(board.kb.onMouseUp(&e), 0);
  EXPECT_EQ(fake.sent().size(), 2u);
}

// A second press of the same pointer whose release never came ends the
// first note before the second sounds.
TEST_F(BoundFixture, APressWithoutItsReleaseDoesNotLeaveANoteSounding) {
  qoCtrlEvent e = midiTestPress(30 + 2, 50);
  board.kb.onMouseDown(&e);
  e.x = 30 + 16 + 2;
  board.kb.onMouseDown(&e);
  e.kind = qoCtrlEvent::kRelease;
  board.kb.onMouseUp(&e);
  std::vector<Bytes> sent = fake.sent();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[1], (Bytes{0x82, 60, 0}));
  EXPECT_EQ(sent[3], (Bytes{0x82, 62, 0}));
  for (int n = 0; n < 128; ++n) EXPECT_LE(board.kb.sounding.keyCount(n), 0) << n;
}

TEST_F(BoundFixture, PlayReleaseAndReplay) {
  EXPECT_TRUE(board.kb.playNote(64, 0));  // velocity at least 1
  EXPECT_TRUE(board.kb.release(10));
  EXPECT_TRUE(board.kb.replay(100));
  EXPECT_FALSE(board.kb.playNote(128, 100));
  EXPECT_FALSE(board.kb.releaseNote(-1, 0));
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x92, 64, 1}, {0x82, 64, 10}, {0x92, 64, 100}}));
  board.kb.clearSounding();
  EXPECT_EQ(board.kb.sounding.keyCount(64), 0);
  EXPECT_EQ(fake.sent().size(), 3u);  // clearing sends nothing
}

TEST_F(BoundFixture, TheReleaseNotificationRefusesNotesOutsideTheRange) {
  for (int key : {-1, 128}) {
    qoDragNote record;
    record.key = key;
    EXPECT_FALSE(board.kb.onNote(nullptr, &record)) << key;
  }
  qoDragNote record;
  record.key = 70;
  EXPECT_TRUE(board.kb.onNote(nullptr, &record));
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x82, 70, 0}}));
}

TEST_F(BoundFixture, HoldButtonTogglesTheHoldController) {
  struct Case {
    int before, after;
  } cases[] = {{63, 127}, {64, 0}, {0, 127}, {127, 0}};
  for (const Case& c : cases) {
    midiTestMarks host;
    table()->set(midiModuleChannel::kHold, c.before);
    fake.forget();
    qoCtrlEvent e = midiTestPress(board.kb.holdButton.x + 3, board.kb.holdButton.y + 3);
    EXPECT_EQ(board.kb.onMouseDown(&e), midiCtrlKeyboard::kHold) << c.before;
    EXPECT_EQ(table()->get(midiModuleChannel::kHold), c.after) << c.before;
    // Sent at once: control change 64 of channel 3.
    EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB2, 64, (unsigned char)c.after}})) << c.before;
    EXPECT_EQ(host.marks, 1) << c.before;
  }
}

TEST(midiCtrlKeyboard, UnboundItPlaysSilentlyAndTheHoldButtonDoesNothing) {
  FakePort fake;
  midiTestMarks host;
  Board b;
  b.kb.setScroll(560);
  qoCtrlEvent e = midiTestPress(32, 50);
  EXPECT_EQ(b.kb.onMouseDown(&e), midiCtrlKeyboard::kKey);
  EXPECT_EQ(b.kb.sounding.keyCount(60), 1);
  e = midiTestPress(b.kb.holdButton.x + 3, b.kb.holdButton.y + 3);
  EXPECT_EQ(b.kb.onMouseDown(&e), midiCtrlKeyboard::kHold);
  EXPECT_TRUE(fake.sent().empty());
  EXPECT_EQ(host.marks, 0);
}

// A module without that port or channel leaves no hold controller.
TEST_F(BoundFixture, BindingAMissingChannelForgetsTheHoldController) {
  EXPECT_NE(board.kb.holdController, nullptr);
  board.kb.bind(&module, 1, 0);
  EXPECT_EQ(board.kb.holdController, nullptr);
  board.kb.bind(&module, 0, 2);
  board.kb.bind(nullptr, 0, 0);
  EXPECT_EQ(board.kb.holdController, nullptr);
}

// ---- drawing

// Every octave visible from x 30 (scroll 0 on a 1233-pixel wide area).
struct Drawn {
  Drawn() : board(1233 + 60), target(1293, 60) { board.kb.setScroll(0); }
  Rgb at(int x, int y) { return pixelAt(target, x, y); }
  void draw() { ASSERT_TRUE(board.kb.drawAt(&target, 0, 0, 1293, 60)); }
  Board board;
  qoBitmap target;
};

TEST(midiCtrlKeyboard, PressedKeysShowTheirImageAtTheirPlace) {
  Drawn d;
  d.board.kb.playNote(62, 100);  // D of octave 5: x 30 + 560 + 16
  d.board.kb.playNote(73, 100);  // C sharp of octave 6: x 30 + 672 + 9
  d.draw();
  int d5 = 30 + 5 * 112 + 16;
  EXPECT_EQ(d.at(d5 + 5, 45), kPressedWhite);
  EXPECT_EQ(d.at(d5 + 5 - 16, 45), kReleased);  // the C beside it
  EXPECT_EQ(d.at(d5 + 5 + 16, 45), kReleased);
  int cs6 = 30 + 6 * 112 + 9;
  EXPECT_EQ(d.at(cs6 + 5, 20), kPressedBlack);
  EXPECT_EQ(d.at(cs6 - 3, 20), kReleased);
  EXPECT_EQ(d.at(cs6 + 5, 45), kReleased);  // below the black key

  d.board.kb.releaseNote(62, 0);
  d.draw();
  EXPECT_EQ(d.at(d5 + 5, 45), kReleased);
}

TEST(midiCtrlKeyboard, OctaveLabelsZeroToNine) {
  Drawn d;
  d.draw();
  // The C key's lowest 20 rows, as a pattern of pixels off the key face.
  auto pattern = [&](int octave) {
    std::string p;
    int x0 = 30 + octave * 112;
    for (int y = 40; y < 60; ++y)
      for (int x = x0; x < x0 + 16; ++x) p += d.at(x, y) == kReleased ? '.' : '#';
    return p;
  };
  EXPECT_EQ(pattern(0).find('#'), std::string::npos);
  for (int octave = 1; octave < 11; ++octave)
    EXPECT_NE(pattern(octave).find('#'), std::string::npos) << octave;
  // Each octave its own number.
  for (int octave = 2; octave < 11; ++octave) EXPECT_NE(pattern(octave), pattern(octave - 1)) << octave;
}

TEST(midiCtrlKeyboard, MarkedKeysShowAMarker) {
  Drawn d;
  d.draw();
  int e5 = 30 + 5 * 112 + 2 * 16;  // E of octave 5, the third white key
  EXPECT_EQ(d.at(e5 + 9, 47), kReleased);
  d.board.kb.markNote(64, true);
  d.draw();
  COLORREF mark = colorAddClamped(d.board.kb.highlightColour, 80);
  EXPECT_EQ(d.at(e5 + 9, 47), (Rgb{GetRValue(mark), GetGValue(mark), GetBValue(mark)}));
  EXPECT_EQ(d.at(e5 + 9 - 16, 47), kReleased);  // D
  EXPECT_EQ(d.at(e5 + 9 + 16, 47), kReleased);  // F
}

TEST(midiCtrlKeyboard, MarginsAndTopLine) {
  Drawn d;
  d.draw();
  COLORREF margin = colorAddClamped(d.board.kb.frameColour, -10);
  Rgb m{GetRValue(margin), GetGValue(margin), GetBValue(margin)};
  EXPECT_EQ(d.at(2, 30), m);
  EXPECT_EQ(d.at(1293 - 2, 30), m);
  COLORREF line = d.board.kb.keyColourLight;
  EXPECT_EQ(d.at(600, 0), (Rgb{GetRValue(line), GetGValue(line), GetBValue(line)}));
}

// The hold button's lamp overlay is added only while hold is above 63.
TEST_F(BoundFixture, HoldOverlayFollowsTheController) {
  qoBitmap target(400, 60);
  qoRect& button = board.kb.holdButtonDrawn;
  int cx = button.x + button.width / 2, cy = button.y + button.height / 2;
  table()->set(midiModuleChannel::kHold, 63);
  board.kb.drawAt(&target, 0, 0, 400, 60);
  Rgb off = pixelAt(target, cx, cy);
  EXPECT_EQ(off, kSheet);
  table()->set(midiModuleChannel::kHold, 64);
  board.kb.drawAt(&target, 0, 0, 400, 60);
  Rgb on = pixelAt(target, cx, cy);
  EXPECT_GT(on.r, off.r);
}

// The staged skin's key images hold every rectangle the keyboard cuts.
TEST(midiCtrlKeyboard, StagedSkinHoldsTheIcons) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR not set";
  std::string folder = std::string(stage) + "\\system\\mui";
  qoBitmap keys, pressed, sheet;
  ASSERT_TRUE(keys.loadFile(qoStr((folder + "\\kb.bmp").c_str())));
  ASSERT_TRUE(pressed.loadFile(qoStr((folder + "\\kb-on.bmp").c_str())));
  ASSERT_TRUE(sheet.loadFile(qoStr((folder + "\\kb-chip-min.bmp").c_str())));
  EXPECT_EQ(keys.width(), 113);
  EXPECT_EQ(pressed.width(), keys.width());
  EXPECT_GE(pressed.height(), keys.height() + 37);
  midiCtrlKeyboard kb;
  for (const qoRect* icon : {&kb.scrollLeftIcon, &kb.scrollRightIcon, &kb.holdOnIcon, &kb.holdIcon}) {
    EXPECT_LE(icon->right(), sheet.width());
    EXPECT_LE(icon->bottom(), sheet.height());
    // Something is drawn there: not every pixel is the key colour.
    int drawn = 0;
    for (int y = icon->y; y < icon->y + icon->height; ++y)
      for (int x = icon->x; x < icon->x + icon->width; ++x) drawn += !(pixelAt(sheet, x, y) == kKeyColour);
    EXPECT_GT(drawn, icon->width * icon->height / 3);
  }
}

// ---- through a window

// The window hands the press to the keyboard and its release, let go over
// another key, ends the pressed note on the device.
TEST_F(BoundFixture, AClickInAWindowPlaysAndEndsTheNote) {
  sucontrols::ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  sucontrols::ControlTool tool(420, 100);
  midiCtrlKeyboard kb;
  kb.setOwner(&board.style.look);
  kb.setRect(qoRect(10, 10, 400, 60));
  kb.bind(&module, 0, 2);
  kb.setScroll(560);  // octave 5 from x 10 + 30
  tool.controls.add(&kb);
  ASSERT_TRUE(tool.open(owner));
  sucontrols::pumpRounds();
  fake.forget();
  // C sharp of octave 5, 20 rows down: 20 * 127 / 37 = 68.
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10 + 30 + 12, 10 + 20));
  EXPECT_EQ(kb.sounding.keyCount(61), 1);
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10 + 30 + 100, 10 + 50));
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10 + 30 + 100, 10 + 50));
  sucontrols::pumpRounds();
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x92, 61, 68}, {0x82, 61, 0}}));
  EXPECT_EQ(kb.sounding.keyCount(61), 0);
  EXPECT_FALSE(kb.isBusy());
  tool.controls.clear();
  tool.destroyWindow();
  owner.destroyWindow();
}

}  // namespace midiCtrlKeyboardTest
