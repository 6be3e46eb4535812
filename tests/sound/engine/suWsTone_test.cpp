// Tones the workstation makes, and the progress of their render reaching
// the workstation through the services it installs (the real workstation,
// not a stand-in: the step crosses from the data model up to it).

#include <gtest/gtest.h>

#include <memory>

#include "suPcmTone.h"
#include "suSynthTone.h"
#include "suWaveGen.h"
#include "suWs.h"
#include "suWsServices.h"

namespace {

// Puts back whatever services were installed before the test.
class wsToneRestore {
public:
  wsToneRestore() : m_before(suWsServices::install(nullptr)) {}
  ~wsToneRestore() { suWsServices::install(m_before); }

private:
  suWsServices* m_before;
};

}  // namespace

TEST(suWsTone, workstationCreatesTonesOfTheCodecKinds) {
  wsToneRestore restore;
  suWs ws;
  std::unique_ptr<suTone> pcm(ws.createNodeB(1));
  ASSERT_NE(nullptr, pcm);
  EXPECT_EQ(1, pcm->kind);
  EXPECT_NE(nullptr, dynamic_cast<suPcmTone*>(pcm.get()));
  std::unique_ptr<suTone> synth(ws.createNodeB(2));
  ASSERT_NE(nullptr, synth);
  EXPECT_EQ(2, synth->kind);
  EXPECT_NE(nullptr, dynamic_cast<suSynthTone*>(synth.get()));
  for (int kind : {0, 3, -2}) EXPECT_EQ(nullptr, ws.createNodeB(kind)) << kind;
}

TEST(suWsTone, eachRenderedGeneratorStepsTheWorkstationsProgress) {
  wsToneRestore restore;
  suWs ws;
  std::unique_ptr<suTone> made(ws.createNodeB(1));
  suPcmTone* tone = dynamic_cast<suPcmTone*>(made.get());
  ASSERT_NE(nullptr, tone);
  for (int i = 0; i < 3; ++i) {
    suWaveGen* gen = tone->generators.append(ws.createWaveGenForNote(3, 57 + 12 * (i % 2)));
    ASSERT_NE(nullptr, gen);
    gen->timeMs = 100 * i;
  }
  tone->generators.at(1)->enabled = 0;
  tone->activate(true);  // new generators, to be rendered
  suBakeProgress* receiver = reinterpret_cast<suBakeProgress*>(0x40);
  const int before = ws.progressSteps;
  ASSERT_TRUE(tone->prepareRender(receiver, 440.0, 44100.0));
  EXPECT_EQ(before + 2, ws.progressSteps);
  EXPECT_EQ(2, tone->workUnits());
  // Rendered once: a second prepare renders nothing and reports nothing.
  ASSERT_TRUE(tone->prepareRender(receiver, 440.0, 44100.0));
  EXPECT_EQ(before + 2, ws.progressSteps);
  // Without a receiver a render reports nothing.
  tone->activate(true);
  ASSERT_TRUE(tone->prepareRender(nullptr, 440.0, 44100.0));
  EXPECT_EQ(before + 2, ws.progressSteps);
}
