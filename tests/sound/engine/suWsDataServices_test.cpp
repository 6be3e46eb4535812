#include "suWsDataServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "suEnvelope.h"
#include "suMainKeyNode.h"
#include "suPcmTone.h"
#include "suSampleBlock.h"
#include "suSampleKeyNode.h"
#include "../fx/suTestFx.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suFxCatalog.h"
#include "suFxReader.h"
#include "suFxSet.h"
#include "suFxWriter.h"
#include "suWaveGen.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWs.h"
#include "suWsServices.h"
#include "waveBuffer.h"
#include "suWsTestKit.h"

namespace {

// Puts back whatever services were installed before the test.
class wsDataSvcRestore {
public:
  explicit wsDataSvcRestore(suWsServices* start) : m_before(suWsServices::install(start)) {}
  ~wsDataSvcRestore() { suWsServices::install(m_before); }

private:
  suWsServices* m_before;
};

class wsDataSvcOwn : public suWsServices {
public:
  suWaveList waves;
  suWaveList* waveList() override { return &waves; }
};

}  // namespace

// The data model reaches the workstation's own wave list and progress step
// through the services the workstation installs, and loses them with it.
TEST(suWsDataServices, workstationServesTheDataModelWhileItLives) {
  wsDataSvcRestore restore(nullptr);
  {
    suWs ws;
    ASSERT_NE(nullptr, suWsServices::installed());
    EXPECT_EQ(&ws.waves, suWsServices::currentWaveList());
    suWaveItem* first = ws.waves.append(new suWaveItem());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, suWsServices::currentWaveList()->at(0));

    suBakeProgress* receiver = reinterpret_cast<suBakeProgress*>(0x40);
    EXPECT_TRUE(suWsServices::stepProgress(receiver));
    EXPECT_TRUE(suWsServices::stepProgress(nullptr));  // no receiver: no step
    EXPECT_TRUE(suWsServices::stepProgress(receiver));
    EXPECT_EQ(2, ws.progressSteps);
    // Loaded performance instruments rebuild with the key nodes' table.
    EXPECT_EQ(ws.temperamentFor(0), suWsServices::installed()->temperament());
  }
  EXPECT_EQ(nullptr, suWsServices::installed());
  EXPECT_EQ(nullptr, suWsServices::currentWaveList());
}

TEST(suWsDataServices, servicesInstalledBeforeTheWorkstationStay) {
  wsDataSvcOwn own;
  wsDataSvcRestore restore(&own);
  {
    suWs ws;
    EXPECT_EQ(&own, suWsServices::installed());
    EXPECT_EQ(&own.waves, suWsServices::currentWaveList());
  }
  EXPECT_EQ(&own, suWsServices::installed());
}

// Generators the workstation makes: the codec's kinds, pitched by the
// first table for a note; a noise generator without a wave of its own
// reads the workstation's first wave through the installed services.
TEST(suWsDataServices, workstationCreatesGeneratorsOfTheCodecKinds) {
  wsDataSvcRestore restore(nullptr);
  suWs ws;
  const char* names[] = {"suPartialGen", "suNoiseGen", "suBasicWaveGen", "suPcmGen",
                         "suDiscGen"};
  for (int kind = 1; kind <= 5; ++kind) {
    std::unique_ptr<suWaveGen> gen(ws.createNodeA(kind));
    ASSERT_NE(nullptr, gen) << names[kind - 1];
    EXPECT_EQ(kind, gen->kind) << names[kind - 1];
    EXPECT_DOUBLE_EQ(440.0, gen->baseFrequency);
  }
  for (int kind : {0, 6, -1}) EXPECT_EQ(nullptr, ws.createNodeA(kind)) << kind;

  ws.temperaments[0].setDefaults();
  std::unique_ptr<suWaveGen> a4(ws.createWaveGenForNote(3, 69));
  ASSERT_NE(nullptr, a4);
  EXPECT_DOUBLE_EQ(440.0, a4->baseFrequency);
  std::unique_ptr<suWaveGen> c4(ws.createWaveGenForNote(1, 60));
  ASSERT_NE(nullptr, c4);
  EXPECT_NEAR(261.6256, c4->baseFrequency, 1e-4);
  EXPECT_DOUBLE_EQ(ws.temperaments[0].noteFrequency(60), c4->baseFrequency);
  EXPECT_EQ(nullptr, ws.createWaveGenForNote(7, 60));
  EXPECT_EQ(nullptr, ws.createWaveGenForNote(1, 128));
  EXPECT_EQ(nullptr, ws.createWaveGenForNote(1, -1));

  std::unique_ptr<suWaveGen> noise(ws.createNodeA(2));
  ASSERT_NE(nullptr, noise);
  EXPECT_EQ(nullptr, noise->effectiveWave());
  suWaveItem* first = ws.waves.append(new suWaveItem());
  ws.waves.append(new suWaveItem());
  EXPECT_EQ(first, noise->effectiveWave());
  suWaveItem own;
  ASSERT_TRUE(noise->setReferenceWave(&own));
  EXPECT_EQ(&own, noise->effectiveWave());
}

// ---- A main key node played into a wave buffer through the workstation ----

namespace {

// A tone of one generator whose 100-frame source rises from value, looped,
// under an envelope that falls to silence after 0.1 s.
suPcmTone* wsRenderTone(double value) {
  suWaveGen* gen = new suWaveGen();
  gen->source.allocate(100);
  for (int i = 0; i < 100; ++i) gen->source.data[i] = value * (1.0 + 0.01 * i);
  gen->source.sampleRate = 44100.0;
  gen->source.loopMode = 1;
  gen->source.loopStart = 0;
  gen->source.loopLength = 100;
  gen->dirty = 0;
  suPcmTone* tone = new suPcmTone();
  tone->generators.append(gen);
  tone->envelope.clear();
  tone->envelope.append(new suEnvPoint(0.0, 1.0, 0.0));
  tone->envelope.append(new suEnvPoint(0.1, 0.0, 0.0));
  return tone;
}

}  // namespace

// renderInto fills length frames through the workstation's tone player:
// at the node's own rate the buffer holds the baked samples; at half the
// rate the node's pitch still holds, so every second sample is read and
// the rest of the buffer is silence.
TEST(suWsDataServices, mainKeyNodeRendersIntoABufferThroughTheTonePlayer) {
  wsDataSvcRestore restore(nullptr);
  suWs ws;
  const int32_t blocksBefore = suSampleBlock::liveCount();
  suMainKeyNode node;
  node.sampleRate = 44100.0;
  node.setPitch(330.0);
  node.tones.append(wsRenderTone(0.25));
  ASSERT_TRUE(node.bakeIfNeeded(nullptr));
  ASSERT_EQ(1, node.baked.count());
  const suSampleKeyNode* baked = static_cast<const suSampleKeyNode*>(node.baked.at(0)->node);
  const int32_t frames = node.length();
  ASSERT_EQ(4410, frames);

  const struct {
    double rate;
    int step;
    int32_t code;
  } cases[] = {{44100.0, 1, 5}, {22050.0, 2, 5}, {44100.0, 1, 4}};
  for (const auto& c : cases) {
    waveBuffer buffer(7, c.rate, c.code);
    EXPECT_TRUE(node.renderInto(buffer, 3, 4)) << c.rate;
    ASSERT_EQ(frames, buffer.frameCount) << c.rate;
    EXPECT_EQ(c.code, buffer.typeCode);
    EXPECT_EQ(c.rate, buffer.sampleRate);
    const double tolerance = c.code == 5 ? 1e-12 : 1e-6;
    double peak = 0.0;
    for (int32_t k = 0; k < frames; ++k) {
      const int32_t at = k * c.step;
      const double want = at < frames - c.step ? baked->samples.data[at] : 0.0;
      if (at >= frames - c.step && at < frames) continue;  // the last frame's interpolation
      ASSERT_NEAR(want, buffer.readSample(k), tolerance) << c.rate << " " << k;
      peak = std::max(peak, std::fabs(buffer.readSample(k)));
    }
    EXPECT_GT(peak, 0.2) << c.rate;
  }
  // The player was the pass's own: nothing holds the samples afterwards.
  node.clearAll();
  EXPECT_EQ(blocksBefore, suSampleBlock::liveCount());
}

// The workstation's three effect sets go out and come back through the
// services the workstation installs: the real catalogue and factory make
// the units, the workstation attaches them, and a unit the read replaces
// is retired through it (it dies after the next block, not while the
// render may hold it).
TEST(suWsDataServices, effectSetsRoundTripThroughTheWorkstation) {
  wsDataSvcRestore restore(nullptr);
  suWsBlocks r(48000.0);
  suWs& ws = r.ws;
  ASSERT_NE(nullptr, suWsServices::installed());
  struct Place {
    suFxSet* set;
    int position;
    const char* type;
    bool wetOnly;
  } places[] = {{&ws.auxEffects, 1, "Reverb", true},
                {&ws.auxEffects, 3, "Chorus", true},
                {&ws.sendChain, 8, "Delay", true},
                {&ws.masterChain, 2, "Compressor", false}};
  for (const Place& p : places) {
    suFx* unit = createEffect(ws.fxCatalog.findByLongName(p.type), 2, p.wetOnly, true);
    ASSERT_NE(nullptr, unit) << p.type;
    unit->descriptor.name = p.type;
    unit->inputGain = -4.5;
    bool placed = p.set == &ws.auxEffects    ? ws.setAuxEffect(p.position, unit)
                  : p.set == &ws.sendChain ? ws.setSendEffect(p.position, unit)
                                           : ws.setMasterEffect(p.position, unit);
    ASSERT_TRUE(placed) << p.type;
  }
  r.block();
  // startUp's default aux effects stay where the list leaves them.
  auto unitsHeld = [&ws]() {
    int n = 0;
    for (suFxSet* set : {&ws.auxEffects, &ws.sendChain, &ws.masterChain}) {
      for (int i = 0; i < set->count(); ++i) n += set->get(i) ? 1 : 0;
    }
    return n;
  };
  const int written = unitsHeld();
  ASSERT_GE(written, 4);
  suFxWriter writer;
  qoByteBuffer out;
  ASSERT_EQ(0, writer.writeWsFxSet1(&out, nullptr));
  ASSERT_EQ(0, writer.writeWsFxSet2(&out, nullptr));
  ASSERT_EQ(0, writer.writeWsFxSet3(&out, nullptr));

  // What the sets hold now is replaced by the read.
  bool staleGone = false;
  suTestFx* stale = new suTestFx(2);
  stale->destroyedFlag = &staleGone;
  ASSERT_TRUE(ws.setSendEffect(5, stale));
  std::vector<suFx*> before;
  for (const Place& p : places) before.push_back(p.set->get(p.position));

  suFxReader reader;
  qoMemReader in(out.data, out.size);
  ASSERT_EQ(0, reader.readWsFxSet1(&in, nullptr));
  ASSERT_EQ(0, reader.readWsFxSet2(&in, nullptr));
  ASSERT_EQ(0, reader.readWsFxSet3(&in, nullptr));
  EXPECT_EQ(out.size, in.position);
  EXPECT_EQ(nullptr, ws.sendChain.get(5));
  EXPECT_FALSE(staleGone);
  r.block();
  EXPECT_TRUE(staleGone);

  EXPECT_EQ(written, unitsHeld());
  for (size_t i = 0; i < sizeof places / sizeof places[0]; ++i) {
    const Place& p = places[i];
    suFx* unit = p.set->get(p.position);
    ASSERT_NE(nullptr, unit) << p.type;
    EXPECT_NE(before[i], unit) << p.type;
    EXPECT_EQ(qoStr(p.type), unit->descriptor.longName);
    EXPECT_EQ(qoStr(p.type), unit->descriptor.name);
    EXPECT_EQ(p.wetOnly, unit->wetOnly()) << p.type;
    EXPECT_EQ(2, unit->channels) << p.type;
    EXPECT_EQ(1, unit->power) << p.type;
    EXPECT_EQ(-4.5, unit->inputGain) << p.type;
    // Attached: the workstation's format, prepared for its blocks.
    EXPECT_EQ(&ws, unit->workstation) << p.type;
    EXPECT_EQ(48000.0, unit->sampleRate) << p.type;
    EXPECT_EQ(32, unit->blockFrames) << p.type;
    EXPECT_NE(nullptr, unit->inputs) << p.type;
  }
  r.block();
}
