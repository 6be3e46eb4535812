#include "suWs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../base/core/qoTestClock.h"
#include "../fx/suTestFx.h"
#include "muiMain.h"
#include "qoLevel.h"
#include "suKeyNode.h"
#include "suWsWindows.h"
#include "../fx/muiFormatRecorder.h"

namespace {

// The master volume (what the workspace stores as the attenuation) stays
// within -1.0 .. 0.0 and sets the master gain 10^(12 v / 10).
TEST(suWs, MasterVolumeStaysWithinMinusOneAndZero) {
  suWs ws;
  EXPECT_EQ(ws.levelFactor, 1.0);
  EXPECT_EQ(ws.masterVolume(), 0.0);
  EXPECT_EQ(ws.masterGain, 1.0);
  const double cases[][3] = {{-0.25, -0.25, 0.501187},
                             {-3.0, -1.0, 0.0630957},
                             {0.5, 0.0, 1.0},
                             {-1.0, -1.0, 0.0630957},
                             {NAN, -1.0, 0.0630957}};
  for (const auto& c : cases) {
    ws.setMasterVolume(c[0]);
    EXPECT_EQ(ws.masterVolume(), c[1]) << c[0];
    EXPECT_NEAR(ws.masterGain, c[2], 1e-6) << c[0];
  }
}

TEST(suWs, InputVolumeOutputLevelAndPreviewLevelAreKeptInRange) {
  suWs ws;
  const double inputs[][3] = {{0.5, 0.5, 3.98107}, {2.0, 1.0, 15.8489}, {-2.0, -1.0, 0.0630957}};
  for (const auto& c : inputs) {
    ws.setInputVolume(c[0]);
    EXPECT_EQ(ws.inputVolume(), c[1]) << c[0];
    EXPECT_NEAR(ws.inputGain, c[2], 1e-4) << c[0];
  }
  // The output level is the square of the level.
  const double levels[][2] = {{0.5, 0.25}, {1.5, 1.0}, {-0.1, 0.0}, {NAN, 0.0}, {1.0, 1.0}};
  for (const auto& c : levels) {
    ws.setOutputLevel(c[0]);
    EXPECT_EQ(ws.outputLevel(), c[1]) << c[0];
  }
  EXPECT_EQ(ws.previewLevel(), 0.5);
  EXPECT_EQ(ws.previewGain(), 0.25);
  ws.setPreviewLevel(1.5);
  EXPECT_EQ(ws.previewLevel(), 1.0);
  EXPECT_EQ(ws.previewGain(), 1.0);
  ws.setPreviewLevel(-3.0);
  EXPECT_EQ(ws.previewGain(), 0.0);
}

// The parameter table holds the output level: setting it clamps and
// applies it; other ids hold nothing.
TEST(suWs, ParameterOneIsTheOutputLevel) {
  suWs ws;
  EXPECT_EQ(ws.paramValue(1), 1.0);
  EXPECT_TRUE(ws.setParam(1, 0.5));
  EXPECT_EQ(ws.paramValue(1), 0.5);
  EXPECT_EQ(ws.outputLevel(), 0.25);
  EXPECT_TRUE(ws.setParam(1, 7.0));
  EXPECT_EQ(ws.paramValue(1), 1.0);
  EXPECT_EQ(ws.outputLevel(), 1.0);
  EXPECT_TRUE(ws.setParam(2, 0.5));
  EXPECT_EQ(ws.paramValue(2), 0.0);
  EXPECT_FALSE(ws.applyParam(2));
  EXPECT_EQ(ws.paramKind(1), 0);
  ws.params.outputLevel = 0.1;
  EXPECT_TRUE(ws.reapplyParam(1, 0.9));
  EXPECT_NEAR(ws.outputLevel(), 0.01, 1e-12);
}

TEST(suWs, FormatQueriesTuningTablesAndEffectPositions) {
  suWs ws;
  ASSERT_TRUE(ws.setOutputFormat(48000.0, 24, 1024));
  ASSERT_TRUE(ws.setInputFormat(22050.0, 8, 512));
  const struct {
    int which;
    double rate;
    int type, frames;
  } cases[] = {{1, 48000.0, 8, 1024}, {2, 22050.0, 6, 512}, {3, 44100.0, 7, 0}, {0, 44100.0, 7, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ws.rateOf(c.which), c.rate) << c.which;
    EXPECT_EQ(ws.typeCodeOf(c.which), c.type) << c.which;
    EXPECT_EQ(ws.framesOf(c.which), c.frames) << c.which;
  }
  EXPECT_EQ(ws.temperamentFor(1), &ws.temperaments[1]);
  EXPECT_EQ(ws.temperamentFor(2), &ws.temperaments[2]);
  for (int kind : {0, 3, -1}) EXPECT_EQ(ws.temperamentFor(kind), &ws.temperaments[0]) << kind;
  // The stored layout keeps counting 3, 7 and 7 positions.
  EXPECT_EQ(ws.fxPositions(1), 3);
  EXPECT_EQ(ws.fxPositions(2), 7);
  EXPECT_EQ(ws.fxPositions(3), 7);
  EXPECT_EQ(ws.fxPositions(4), 0);
  EXPECT_EQ(ws.auxEffects.count(), 4);
  EXPECT_EQ(ws.sendChain.count(), 9);
  EXPECT_EQ(ws.masterChain.count(), 9);
  EXPECT_EQ(ws.participants.capacity(), 128);
  EXPECT_EQ(ws.events.capacity(), 1024);
  // The command queues open at start-up.
  EXPECT_EQ(ws.commands.capacity(), 0);
  EXPECT_TRUE(ws.startUp(0));
  EXPECT_EQ(ws.commands.capacity(), 1024);
  EXPECT_EQ(ws.inputCommands.capacity(), 1024);
  EXPECT_TRUE(ws.isTwo(2));
  EXPECT_FALSE(ws.isTwo(3));
  EXPECT_EQ(std::string(ws.soundDataProgressText()), "ｻｳﾝﾄﾞﾃﾞｰﾀを作成しています。");
}

// Every bus is allocated to the output frames and cleared (aux bus 0
// never), the channel pairs point at them, and every unit in a set and
// every participant takes the new format; a format nothing can render is
// refused and changes nothing.
TEST(suWs, TheOutputFormatSizesBusesUnitsAndParticipants) {
  suWs ws;
  EXPECT_EQ(ws.mixBusL.data, nullptr);
  suTestFx* aux = new suTestFx;
  suTestFx* eighth = new suTestFx;
  ws.auxEffects.set(3, aux);
  ws.masterChain.set(8, eighth);
  ASSERT_TRUE(ws.setOutputFormat(22050.0, 16, 300));
  for (const waveDblBuf* bus : {&ws.auxBusL[1], &ws.auxBusR[3], &ws.sendBusL, &ws.sendBusR, &ws.mixBusL,
                                &ws.mixBusR, &ws.masterBusL, &ws.masterBusR, &ws.outBusL, &ws.outBusR}) {
    ASSERT_EQ(bus->count, 300);
    EXPECT_EQ(bus->peak(), 0.0);
  }
  EXPECT_EQ(ws.auxBusL[0].data, nullptr);
  EXPECT_EQ(ws.sendPair[1], ws.sendBusR.data);
  EXPECT_EQ(ws.mixPair[0], ws.mixBusL.data);
  EXPECT_EQ(ws.masterPair[1], ws.masterBusR.data);
  for (suTestFx* unit : {aux, eighth}) {
    EXPECT_EQ(unit->blockFrames, 300);
    EXPECT_EQ(unit->sampleRate, 22050.0);
    EXPECT_EQ(unit->workstation, &ws);
  }
  EXPECT_EQ(ws.tap.outMono.frameCount, 300);
  EXPECT_FALSE(ws.setOutputFormat(0.0, 16, 300));
  EXPECT_FALSE(ws.setOutputFormat(44100.0, 16, -1));
  EXPECT_EQ(ws.framesOf(1), 300);
  EXPECT_TRUE(ws.freeMainBuses());
  EXPECT_EQ(ws.mixPair[0], nullptr);
  EXPECT_EQ(ws.outBusL.data, nullptr);
}

using FormatHost = muiFormatRecorder<muiMain>;

TEST(suWs, FormatChangesReachTheInstalledHost) {
  suWs ws;
  // Without a host the formats are still taken.
  muiMain* before = muiMain::install(nullptr);
  EXPECT_TRUE(ws.setOutputFormat(22050.0, 16, 64));
  {
    FormatHost host;
    muiMain::install(&host);
    EXPECT_TRUE(ws.setOutputFormat(48000.0, 16, 512));
    EXPECT_TRUE(ws.setInputFormat(44100.0, 16, 256));
    // A format nothing can render is refused before anyone is told.
    EXPECT_FALSE(ws.setOutputFormat(0.0, 16, 512));
    EXPECT_FALSE(ws.setInputFormat(44100.0, 16, -1));
    EXPECT_EQ(host.notices, (std::vector<std::string>{"out 48000 512", "in 44100 256"}));
  }
  EXPECT_EQ(muiMain::instance(), nullptr);
  EXPECT_TRUE(ws.setInputFormat(8000.0, 16, 32));
  muiMain::install(before);
}

// Clip indicators are lit while their holds are above 0; the frames since
// the block started count from the block's time and fall back to 0 once a
// block's duration has passed.
TEST(suWs, ClipStateAndFramesSinceTheBlockStarted) {
  qoTestClock clock(50000);
  suWs ws;
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 2048));  // 46.4 ms
  bool left = true, right = true;
  ws.clipState(left, right);
  EXPECT_FALSE(left || right);
  ws.outputClipHoldR = 0.1;
  ws.clipState(left, right);
  EXPECT_FALSE(left);
  EXPECT_TRUE(right);
  ws.lastOutputTime = 50000;
  const int cases[][2] = {{0, 0}, {10, 441}, {45, 1984}, {46, 0}, {3000, 0}};
  for (const auto& c : cases) {
    qoTestClock::set(50000 + c[0]);
    EXPECT_EQ(ws.framesSinceBlockStart(), c[1]) << c[0];
  }
}

// The editors' arrow and horizontal-resize cursors, and the value given.
TEST(suWs, LoadCursorsLoadsBothCursorsAndKeepsTheValue) {
  suWs ws;
  EXPECT_EQ(ws.arrowCursor, nullptr);
  EXPECT_TRUE(ws.loadCursors(42));
  EXPECT_NE(ws.arrowCursor, nullptr);
  EXPECT_NE(ws.sizeCursor, nullptr);
  EXPECT_NE(ws.arrowCursor, ws.sizeCursor);
  EXPECT_EQ(ws.cursorValue, 42);
}

// The sound windows answer through the set they installed; with none
// every request answers false.
class RecordingWindows : public suWsWindows {
public:
  bool openParamWindow(void* object, const char* title) override {
    calls.push_back("open " + std::string(title));
    return object != nullptr;
  }
  bool paramWindowFor(void*) override {
    calls.push_back("lookup");
    return true;
  }
  bool openInInstrumentList(void* object) override {
    calls.push_back("list");
    return object != nullptr;
  }
  bool notifyInstrumentList() override {
    calls.push_back("notify");
    return true;
  }
  int instrumentListValue() override { return 7; }
  bool instrumentListFlag() override { return true; }
  bool shareInstrumentValue(int value) override {
    calls.push_back("share " + std::to_string(value));
    return true;
  }
  bool refresh() override {
    calls.push_back("refresh");
    return true;
  }
  std::vector<std::string> calls;
};

TEST(suWs, WindowRequestsGoToTheInstalledWindowSet) {
  suWs ws;
  int object = 0;
  EXPECT_FALSE(ws.openParamWindow(&object));
  EXPECT_FALSE(ws.paramWindowFor(&object));
  EXPECT_FALSE(ws.openInInstrumentList(&object));
  EXPECT_EQ(ws.instrumentListValue(), 0);
  EXPECT_FALSE(ws.instrumentListFlag());
  EXPECT_FALSE(ws.shareInstrumentValue(3));
  EXPECT_FALSE(ws.refreshWindows());
  RecordingWindows windows;
  ws.setWindows(&windows);
  EXPECT_FALSE(ws.openParamWindow(nullptr));
  EXPECT_FALSE(ws.paramWindowFor(nullptr));
  EXPECT_TRUE(ws.openParamWindow(&object));
  EXPECT_TRUE(ws.paramWindowFor(&object));
  EXPECT_FALSE(ws.openInInstrumentList(nullptr));  // not taken: no notification
  EXPECT_TRUE(ws.openInInstrumentList(&object));
  EXPECT_EQ(ws.instrumentListValue(), 7);
  EXPECT_TRUE(ws.instrumentListFlag());
  EXPECT_TRUE(ws.shareInstrumentValue(3));
  EXPECT_TRUE(ws.refreshWindows());
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"open ", "lookup", "list", "list", "notify", "share 3", "refresh"}));
  ws.setWindows(nullptr);
  EXPECT_FALSE(ws.refreshWindows());
}

// The longest tail of the units in force: the three sets and the
// participants' inserts.
TEST(suWs, LongestTailLooksAtEverySetAndTheParticipantsInserts) {
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  EXPECT_EQ(ws.longestTail(), 0);
  suTestFx* send = new suTestFx;
  send->tail = 300;
  ws.sendChain.set(8, send);
  EXPECT_EQ(ws.longestTail(), 300);
  suVqsInst player;
  suTestFx* insert = new suTestFx;
  insert->tail = 900;
  player.channel.effects.set(12, insert);
  ASSERT_TRUE(ws.addParticipant(&player));  // output idle: added at once
  EXPECT_EQ(ws.longestTail(), 900);
  ASSERT_TRUE(ws.removeParticipant(&player));
  EXPECT_EQ(ws.longestTail(), 300);
}

// Key nodes take their pitch from the first table only, whatever the kind.
TEST(suWs, CreateKeyNodeTunesByTheFirstTemperament) {
  suWs ws;
  ws.temperaments[0].setReference(432.0);
  ws.temperaments[0].recompute();
  ws.temperaments[1].setReference(450.0);
  ws.temperaments[1].recompute();
  ws.temperaments[2].setReference(460.0);
  ws.temperaments[2].recompute();
  for (int kind : {1, 2, 3}) {
    std::unique_ptr<suKeyNode> node(ws.createKeyNode(kind, 81));
    ASSERT_TRUE(node) << kind;
    EXPECT_EQ(kind, node->kind);
    EXPECT_DOUBLE_EQ(864.0, node->pitch) << kind;
  }
  EXPECT_EQ(nullptr, ws.createKeyNode(4, 69));
  EXPECT_EQ(nullptr, ws.createKeyNode(1, 128));
}

}  // namespace
