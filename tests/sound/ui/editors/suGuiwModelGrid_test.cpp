#include "suGuiwModelGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../player/suPlayerTestKit.h"
#include "../controls/suControlTestUtil.h"
#include "suVqsInst.h"

namespace {

using namespace sucontrols;

const int kFrames = 32;

// A formatted player of the known instrument and the blocks it renders.
struct PlayerRig {
  explicit PlayerRig(std::vector<std::string> names = {"normal"}) : inst(std::move(names)) {
    player.setFormat(44100.0, kFrames);
    player.attachInstrument(&inst);
  }
  void block() {
    player.renderBlock(&context, position);
    position += kFrames;
  }
  suKnownInstrument inst;
  suKnownContext context;
  suVqsInst player;
  int position = 0;
};

// A 113 x 80 key strip (octave width 112) with its pressed strip.
struct KeyStrips {
  KeyStrips() {
    solidImage(keys, 113, 80, Rgb{200, 200, 200});
    solidImage(pressed, 113, 80 + 37, Rgb{250, 60, 60});
  }
  qoBitmap keys;
  qoBitmap pressed;
};

// Laid out at (x, y), w wide, scrolled so that octave 5 (keys 60 .. 71)
// starts at the keys' left edge.
void placeGrid(suGuiwModelGrid& grid, KeyStrips& strips, int x, int y, int w) {
  grid.setImages(&strips.keys, &strips.pressed, nullptr);
  grid.setBounds(x, y, w, grid.preferredHeight(nullptr));
  grid.setScroll(560);
}

// Note starts and ends waiting in the player's note queue.
int queued(suVqsInst& player) { return player.noteQueue().count(); }

TEST(suGuiwModelGrid, WithoutASourceEveryAnswerIsTheDefault) {
  suGuiwModelGrid grid;
  EXPECT_EQ(nullptr, grid.source);
  EXPECT_EQ(nullptr, grid.owner);
  EXPECT_FALSE(grid.keyOn(60, 100));
  EXPECT_FALSE(grid.keyOff(60, 0));
  EXPECT_EQ(14, grid.switchNumber());
  EXPECT_EQ(0, grid.switchValue(14));
  EXPECT_EQ(0, grid.switchOffValue(14));
  EXPECT_EQ(0, grid.switchOnValue(14));
  EXPECT_EQ(0, grid.switchDefaultValue(6));
  EXPECT_FALSE(grid.setSwitch(14, 127));
  EXPECT_EQ(0, grid.variationCount());
  EXPECT_TRUE(grid.acceptText("soft"));
  EXPECT_TRUE(grid.unbind());
  // A key still marks itself pressed, silently.
  EXPECT_TRUE(grid.pressKey(60, 100));
  EXPECT_TRUE(grid.pressed.isMarked(60));
}

// A player that holds no instrument takes no note from the keys.
TEST(suGuiwModelGrid, APlayerWithoutAnInstrumentIsSilent) {
  suVqsInst player;
  suGuiwModelGrid grid;
  ASSERT_TRUE(grid.bindSource(nullptr, &player));
  EXPECT_FALSE(grid.keyOn(60, 100));
  EXPECT_FALSE(grid.keyOff(60, 0));
  EXPECT_EQ(0, queued(player));
  EXPECT_EQ(0, grid.variationCount());
}

// The parameter hooks read the player's set: hold 0 .. 127, volume
// defaults to 127, bend range 0 .. 24 from 2; variations by name.
TEST(suGuiwModelGrid, AnswersFromThePlayersParameterSet) {
  PlayerRig rig({"normal", "soft", "hard"});
  suGuiwModelGrid grid;
  int ws = 0;
  ASSERT_TRUE(grid.bindSource(&ws, &rig.player));
  struct Case {
    int number, lowest, highest, standard;
  } cases[] = {{14, 0, 127, 0}, {6, 0, 127, 127}, {12, 0, 24, 2}, {5, -63, 63, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.lowest, grid.switchOffValue(c.number)) << c.number;
    EXPECT_EQ(c.highest, grid.switchOnValue(c.number)) << c.number;
    EXPECT_EQ(c.standard, grid.switchDefaultValue(c.number)) << c.number;
  }
  EXPECT_TRUE(grid.setSwitch(12, 7));
  EXPECT_EQ(7, grid.switchValue(12));
  EXPECT_EQ(7, rig.player.controller(12));
  EXPECT_EQ(3, grid.variationCount());
  EXPECT_TRUE(grid.acceptText("hard"));
  EXPECT_EQ(std::string("hard"), rig.player.variationName().text());
  EXPECT_EQ(2, rig.player.variationIndex());
}

TEST(suGuiwModelGrid, BindingTheSamePlayerAgainKeepsTheFirstOwner) {
  PlayerRig rig;
  suGuiwModelGrid grid;
  int first = 0, second = 0;
  ASSERT_TRUE(grid.bindSource(&first, &rig.player));
  ASSERT_TRUE(grid.pressKey(60, 100));
  ASSERT_TRUE(grid.bindSource(&second, &rig.player));
  EXPECT_EQ(&first, grid.owner);
  EXPECT_EQ(&rig.player, grid.source);
  // Nothing was reset: the key is still held and sounding.
  EXPECT_TRUE(grid.pressed.isMarked(60));
  EXPECT_EQ(1, queued(rig.player));
}

// Another player resets the keyboard first: the held keys end on the old
// player and none stays marked; the new player hears nothing of them.
TEST(suGuiwModelGrid, RebindingEndsTheHeldKeysOnTheOldPlayer) {
  PlayerRig a, b;
  suGuiwModelGrid grid;
  int first = 0, second = 0;
  ASSERT_TRUE(grid.bindSource(&first, &a.player));
  ASSERT_TRUE(grid.pressKey(60, 100));
  ASSERT_TRUE(grid.pressKey(64, 90));
  a.block();
  ASSERT_EQ(2, a.player.playingVoices().count());
  ASSERT_TRUE(grid.bindSource(&second, &b.player));
  EXPECT_EQ(&second, grid.owner);
  EXPECT_EQ(&b.player, grid.source);
  EXPECT_EQ(0, grid.pressed.total);
  a.block();
  EXPECT_EQ(0, a.player.playingVoices().count());
  EXPECT_EQ(2, a.player.releasingVoices().count());
  EXPECT_EQ(0, queued(b.player));
  // Unbinding by a bind to none resets too.
  ASSERT_TRUE(grid.pressKey(67, 100));
  ASSERT_TRUE(grid.bindSource(nullptr, nullptr));
  EXPECT_EQ(nullptr, grid.owner);
  EXPECT_EQ(nullptr, grid.source);
  b.block();
  EXPECT_EQ(0, b.player.playingVoices().count());
  EXPECT_EQ(1, b.player.releasingVoices().count());
}

// ---- through a window

struct GridWindow {
  explicit GridWindow(suVqsInst* player) : tool(420, 100) {
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    grid.setOwner(&tool.colours);
    grid.setId(1571);
    placeGrid(grid, strips, 10, 10, 400);
    grid.bindSource(&tool, player);
    tool.controls.add(&grid);
    EXPECT_TRUE(tool.open(owner));
    pumpRounds();
    tool.arrived.clear();
  }
  ~GridWindow() {
    tool.controls.clear();
    tool.destroyWindow();
    owner.destroyWindow();
  }
  void down(int x, int y) { SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
  void up(int x, int y) {
    SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  // The switch sits 2 in from the left, 18 up from the bottom.
  void clickSwitch() {
    const int x = 10 + 2 + 10, y = 10 + grid.keyboardHeight - 18 + 7;
    down(x, y);
    up(x, y);
  }
  ToolOwner owner;
  ControlTool tool;
  KeyStrips strips;
  suGuiwModelGrid grid;
};

// Key 60, the white C at the left of octave 5, below the black keys.
const int kKey60X = 10 + 25 + 8;
const int kKey60Y = 10 + 60;

TEST(suGuiwModelGridWindow, AClickOnKey60StartsAndEndsNote60OnThePlayer) {
  PlayerRig rig;
  GridWindow w(&rig.player);
  w.down(kKey60X, kKey60Y);
  EXPECT_TRUE(w.grid.pressed.isMarked(60));
  rig.block();
  ASSERT_EQ(1u, rig.inst.requests.size());
  EXPECT_EQ(60, rig.inst.requests[0].key);
  ASSERT_EQ(1, rig.player.playingVoices().count());
  EXPECT_NE(nullptr, rig.player.playingVoices().findKey(60));
  w.up(kKey60X, kKey60Y);
  EXPECT_FALSE(w.grid.pressed.isMarked(60));
  rig.block();
  EXPECT_EQ(0, rig.player.playingVoices().count());
  EXPECT_EQ(1, rig.player.releasingVoices().count());
  EXPECT_EQ((std::vector<std::string>{"start 60", "release 60"}), rig.inst.log.calls);
  EXPECT_EQ(w.tool.arrived, (Posts{{1571, 10 * 65536 + 60}, {1571, 12 * 65536 + 60}}));
}

// The switch shows hold: the first click sets it to its highest value, the
// second to its lowest; the render applies it, so a key let go while it is
// on stays held until it goes off.
TEST(suGuiwModelGridWindow, TheSwitchTogglesHoldBetweenItsLowestAndHighest) {
  PlayerRig rig;
  GridWindow w(&rig.player);
  ASSERT_EQ(0, w.grid.switchValue(14));
  w.clickSwitch();
  EXPECT_EQ(127, rig.player.controller(14));
  EXPECT_EQ(127, w.grid.switchValue(14));
  w.down(kKey60X, kKey60Y);
  w.up(kKey60X, kKey60Y);
  rig.block();
  EXPECT_EQ(0, rig.player.playingVoices().count());
  EXPECT_EQ(1, rig.player.heldVoices().count());
  EXPECT_EQ(0, rig.player.releasingVoices().count());
  w.clickSwitch();
  EXPECT_EQ(0, rig.player.controller(14));
  rig.block();
  EXPECT_EQ(0, rig.player.heldVoices().count());
  EXPECT_EQ(1, rig.player.releasingVoices().count());
}

// Unbound, keys are silent and the switch stays at 0.
TEST(suGuiwModelGridWindow, UnboundTheKeysAreSilentAndTheSwitchStaysOff) {
  GridWindow w(nullptr);
  w.down(kKey60X, kKey60Y);
  EXPECT_TRUE(w.grid.pressed.isMarked(60));
  w.up(kKey60X, kKey60Y);
  w.clickSwitch();
  EXPECT_EQ(0, w.grid.switchValue(14));
  EXPECT_EQ(nullptr, w.grid.source);
}

}  // namespace
