// The tone player over a sampled key node: the node's prepare fills the
// player's voice, the table gives the key's frequency, and the player
// sounds through the voice set like any source.
#include "suTonePlayer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "qoWin.h"
#include "suBlockVoice.h"
#include "suNoteRecord.h"
#include "suSampleKeyNode.h"
#include "suSampleVoiceSet.h"
#include "suTemperament.h"
#include "waveCurve.h"

namespace {

// A sampled node at 440 Hz whose frame i holds 0.001 x i, so the output
// tells the read position: at step r frame k reads 0.001 x r x k.
void fillRamp(suSampleKeyNode& node, int frames) {
  ASSERT_TRUE(node.samples.allocate(frames));
  for (int i = 0; i < frames; ++i) node.samples.data[i] = 0.001 * i;
  node.setPitch(440.0);
  node.finish();
}

// Its layers follow the expression kind given (0: none).
class suKindKeyNode : public suSampleKeyNode {
public:
  explicit suKindKeyNode(int kindCode) { curve.controller = kindCode; }
  bool prepare(suToneVoice* request, const waveCurve*) override {
    return suSampleKeyNode::prepare(request, curve.controller ? &curve : nullptr);
  }
  waveCurve curve;
};

std::vector<double> mono(suTonePlayer& player, int n) {
  std::vector<double> block(n, 0.0);
  player.renderMono(block.data(), n);
  return block;
}

// A message-only window to catch end notifications.
class suTonePlayerTarget : public ::testing::Test {
protected:
  void SetUp() override {
    win.hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
    ASSERT_NE(win.hwnd, nullptr);
  }
  void TearDown() override { DestroyWindow(win.hwnd); }
  int commands() {
    int n = 0;
    MSG msg;
    while (PeekMessageA(&msg, win.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ++n;
    return n;
  }
  qoWin win;
};

}  // namespace

// The node's samples at the key's pitch (the table's frequency over the
// node's 440 Hz), scaled by the velocity and the note's first level.
TEST(suTonePlayer, RendersTheNodesSamplesAtTheKeysPitch) {
  suSampleKeyNode node;
  fillRamp(node, 4000);
  suTemperament table;
  const struct {
    int key;
    double velocity, level27, step;
  } cases[] = {
      {69, 1.0, 1.0, 1.0}, {81, 1.0, 1.0, 2.0}, {57, 1.0, 1.0, 0.5}, {93, 1.0, 1.0, 4.0},
      {69, 0.5, 1.0, 1.0}, {69, 1.0, 0.25, 1.0}, {81, 0.5, 0.5, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    suNoteRecord note(c.key, c.velocity);
    note.level27 = c.level27;
    suTonePlayer player;
    ASSERT_TRUE(player.setup(&node, 44100.0, 1.0, &table, note));
    EXPECT_EQ(c.key, player.engine.rootKey);
    EXPECT_EQ(table.noteFrequency(c.key), player.engine.referencePitch);
    ASSERT_EQ(1u, player.engine.layers.all.size());
    ASSERT_TRUE(player.start());
    std::vector<double> out = mono(player, 500);
    for (int k = 0; k < 500; ++k)
      ASSERT_NEAR(0.001 * c.step * k * c.velocity * c.level27, out[k], 1e-9) << k;
  }
}

// render puts mix gain x the player's gain (not halved) x the voice's
// output on both sides; renderMono applies no gain; a stopped player adds
// nothing.
TEST(suTonePlayer, RenderScalesBothSidesAlikeAndRenderMonoDoesNot) {
  suSampleKeyNode node;
  fillRamp(node, 4000);
  suTemperament table;
  suTonePlayer a, b;
  ASSERT_TRUE(a.setup(&node, 44100.0, 0.3, &table, suNoteRecord(69, 1.0)));
  ASSERT_TRUE(b.setup(&node, 44100.0, 0.3, &table, suNoteRecord(69, 1.0)));
  EXPECT_EQ(0.3, a.gain);
  a.start();
  b.start();
  // Longer than the 256 frames the player renders at a time, so the runs
  // must join up.
  const int n = 700;
  std::vector<double> left(n, 1.0), right(n, -1.0);
  ASSERT_TRUE(a.render(left.data(), right.data(), n, 0.5));
  std::vector<double> raw = mono(b, n);
  for (int k = 0; k < n; ++k) {
    ASSERT_NEAR(0.001 * k, raw[k], 1e-12) << k;
    ASSERT_NEAR(1.0 + 0.15 * raw[k], left[k], 1e-12) << k;
    ASSERT_NEAR(-1.0 + 0.15 * raw[k], right[k], 1e-12) << k;
  }
  a.stop();
  std::vector<double> l(8, 0.0), r(8, 0.0);
  a.render(l.data(), r.data(), 8, 1.0);
  EXPECT_EQ(std::vector<double>(8, 0.0), l);
  EXPECT_EQ(0.0, mono(a, 8)[7]);
}

// The note's four levels reach the layers of their kinds: 27 every layer,
// then 37, 48 and 59 those following expression kinds 2, 4 and 3.
TEST(suTonePlayer, TheNotesLevelsReachTheLayersOfTheirKinds) {
  suTemperament table;
  suNoteRecord note(69, 1.0);
  note.level27 = 0.8;
  note.level37 = 0.5;
  note.level48 = 0.25;
  note.level59 = 0.125;
  const struct {
    int kind;
    double level;
  } cases[] = {{0, 0.8}, {1, 0.8}, {2, 0.5}, {4, 0.25}, {3, 0.125}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    suKindKeyNode node(c.kind);
    fillRamp(node, 1000);
    suTonePlayer player;
    ASSERT_TRUE(player.setup(&node, 44100.0, 1.0, &table, note));
    player.start();
    std::vector<double> out = mono(player, 100);
    ASSERT_NEAR(0.001 * 99 * c.level, out[99], 1e-12);
  }
}

// start is the note-on (the voice counts a held note), stop the note-off
// (the layers mark their release); the voice set's startNotify sends no
// note-on. A second setup replaces the voice's layers.
TEST(suTonePlayer, StartAndStopAreTheNotesOnAndOff) {
  suSampleKeyNode first, second;
  fillRamp(first, 1000);
  fillRamp(second, 2000);
  suTemperament table;
  suTonePlayer player;
  ASSERT_TRUE(player.setup(&first, 44100.0, 1.0, &table, suNoteRecord()));
  player.startNotify(nullptr, 3);
  EXPECT_EQ(0, player.engine.pendingStarts);
  player.start();
  EXPECT_EQ(1, player.engine.pendingStarts);
  EXPECT_EQ(1, player.playing.load());
  mono(player, 300);
  suBlockVoice* layer = player.engine.layers.all[0];
  EXPECT_EQ(0.0, layer->releaseStart);
  player.stop();
  EXPECT_EQ(0, player.engine.pendingStarts);
  EXPECT_EQ(0, player.playing.load());
  EXPECT_EQ(layer->position, layer->releaseStart);
  EXPECT_NEAR(300.0, layer->releaseStart, 1e-9);

  ASSERT_TRUE(player.setup(&second, 44100.0, 1.0, &table, suNoteRecord()));
  ASSERT_EQ(1u, player.engine.layers.all.size());
  EXPECT_EQ(player.engine.layers.all[0]->position, 0.0);
  EXPECT_TRUE(player.forward(1, 2));
}

// A voice whose layers have all finished clears playing without a
// message: the player stays in the set, silent, and its owner's stop
// posts nothing either.
TEST_F(suTonePlayerTarget, AFinishedPlayerAddsNothingAndPostsNothing) {
  suSampleKeyNode node;
  fillRamp(node, 64);  // no loop: the layer ends at its last frame
  suTemperament table;
  suSampleVoiceSet set;
  suTonePlayer* player = new suTonePlayer();
  ASSERT_TRUE(player->setup(&node, 44100.0, 1.0, &table, suNoteRecord()));
  ASSERT_EQ(player, set.play(&win, 77, player));
  std::vector<double> l(100, 0.0), r(100, 0.0);
  EXPECT_TRUE(set.render(l.data(), r.data(), 100, 1.0));
  EXPECT_NEAR(0.001 * 62, l[62], 1e-12);
  EXPECT_EQ(0.0, l[70]);
  EXPECT_EQ(0, player->playing.load());
  for (int i = 0; i < 3; ++i) {
    std::vector<double> later(100, 0.0), laterR(100, 0.0);
    EXPECT_TRUE(set.render(later.data(), laterR.data(), 100, 1.0));
    EXPECT_EQ(std::vector<double>(100, 0.0), later);
  }
  EXPECT_EQ(1, set.count());
  EXPECT_EQ(0, commands());
  set.stop(player);
  set.render(l.data(), r.data(), 1, 1.0);
  EXPECT_EQ(0, set.count());
  EXPECT_EQ(0, commands());
}

// A rate not above 0 would give the layers no step, and without a table
// there is no frequency: refused, and the player started anyway is silent.
// A key outside the table, or no definition, sets up a silent player.
TEST(suTonePlayer, RefusedAndSilentSetups) {
  suSampleKeyNode node;
  fillRamp(node, 1000);
  suTemperament table;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    suKeyNode* definition;
    double rate;
    const suTemperament* keys;
    int key;
    bool accepted;
  } cases[] = {
      {"rate 0", &node, 0.0, &table, 69, false},      {"negative rate", &node, -1.0, &table, 69, false},
      {"rate NaN", &node, nan, &table, 69, false},    {"no table", &node, 44100.0, nullptr, 69, false},
      {"key 128", &node, 44100.0, &table, 128, true}, {"key -1", &node, 44100.0, &table, -1, true},
      {"no definition", nullptr, 44100.0, &table, 69, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    suTonePlayer player;
    // A set-up that sounded comes before: nothing of it may stay.
    ASSERT_TRUE(player.setup(&node, 44100.0, 1.0, &table, suNoteRecord()));
    EXPECT_EQ(c.accepted, player.setup(c.definition, c.rate, 1.0, c.keys, suNoteRecord(c.key, 1.0)));
    player.start();
    std::vector<double> l(64, 0.0), r(64, 0.0);
    player.render(l.data(), r.data(), 64, 1.0);
    EXPECT_EQ(std::vector<double>(64, 0.0), l);
    EXPECT_EQ(0, player.playing.load());
  }
}
