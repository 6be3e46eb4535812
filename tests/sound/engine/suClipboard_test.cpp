#include "suClipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "muiMain.h"
#include "sampleType.h"
#include "suBandItem.h"
#include "suClipItem.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxSet.h"
#include "suPartial.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suWaveGen.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWs.h"
#include "waveOpContext.h"
#include "waveRef.h"
#include "waveSample.h"

namespace {

const int kMono16 = 2;    // sample type codes
const int kStereo16 = 7;

// Objects of every kept kind that count the instances alive, so a test
// sees what the clipboard copies and what it destroys.
struct Counted {
  static int& live() {
    static int n = 0;
    return n;
  }
};

struct ClipItem : suClipItem {
  explicit ClipItem(int v) : value(v) { ++Counted::live(); }
  ~ClipItem() override { --Counted::live(); }
  suClipItem* copy() const override { return new ClipItem(value); }
  int value;
};

// Its copy fails, as when memory runs out.
struct UncopyableItem : suClipItem {
  suClipItem* copy() const override { return nullptr; }
};

struct CountedGen : suWaveGen {
  CountedGen() { ++Counted::live(); }
  ~CountedGen() override { --Counted::live(); }
  suWaveGen* clone() const override {
    CountedGen* copy = new CountedGen;
    copy->copyFrom(*this);
    return copy;
  }
};

struct CountedTone : suTone {
  CountedTone() { ++Counted::live(); }
  ~CountedTone() override { --Counted::live(); }
  suTone* clone(const suToneGroupRefs* dst, const suToneGroupRefs* src) const override {
    CountedTone* copy = new CountedTone;
    copy->copyFrom(*this, dst, src);
    return copy;
  }
};

struct CountedMark : waveSample {
  CountedMark() { ++Counted::live(); }
  ~CountedMark() override { --Counted::live(); }
};

// The host's refresh requests, in order.
struct RefreshHost : muiMain {
  bool refreshSoundWindow2() override {
    calls.push_back("window2");
    return true;
  }
  bool refreshSoundWindows() override {
    calls.push_back("windows");
    return true;
  }
  std::vector<std::string> calls;
};

// Installs the host for the test's length and gives back the one before.
struct HostScope {
  explicit HostScope(muiMain* host) : before(muiMain::install(host)) {}
  ~HostScope() { muiMain::install(before); }
  muiMain* before;
};

// A 16-bit mono wave whose frame i holds i.
std::unique_ptr<waveBuffer> ramp(int frames, double rate = 22050.0) {
  std::unique_ptr<waveBuffer> wave(new waveBuffer(frames, rate, kMono16));
  for (int i = 0; i < frames; ++i) {
    int16_t v = (int16_t)i;
    std::memcpy(wave->data + 2 * i, &v, 2);
  }
  return wave;
}

int16_t frameAt(const waveBuffer& wave, int i) {
  int16_t v = 0;
  std::memcpy(&v, wave.data + 2 * i, 2);
  return v;
}

// Each kind keeps one independent copy: a new copy replaces and destroys
// the one before, a drop (or none) destroys it, and the original is the
// caller's throughout.
TEST(suClipboard, EachKindKeepsOneCopyAndDestroysTheOneItReplaces) {
  Counted::live() = 0;
  {
    suClipboard clip;
    ClipItem a1(1), a2(2);
    CountedGen g1, g2;
    CountedTone t1, t2;
    const int originals = Counted::live();
    ASSERT_EQ(originals, 6);

    struct Case {
      const char* kind;
      bool (*set1)(suClipboard&, void*);
      bool (*set2)(suClipboard&, void*);
      bool (*drop)(suClipboard&);
      const void* (*kept)(const suClipboard&);
      void* first;
      void* second;
    };
    const Case cases[] = {
        {"itemA", [](suClipboard& c, void* o) { return c.setItemA((ClipItem*)o); },
         [](suClipboard& c, void* o) { return c.setItemA((ClipItem*)o); },
         [](suClipboard& c) { return c.dropItemA(); },
         [](const suClipboard& c) { return (const void*)c.itemA(); }, &a1, &a2},
        {"itemB", [](suClipboard& c, void* o) { return c.setItemB((ClipItem*)o); },
         [](suClipboard& c, void* o) { return c.setItemB((ClipItem*)o); },
         [](suClipboard& c) { return c.setItemB(nullptr); },
         [](const suClipboard& c) { return (const void*)c.itemB(); }, &a1, &a2},
        {"frame", [](suClipboard& c, void* o) { return c.setFrame((CountedGen*)o); },
         [](suClipboard& c, void* o) { return c.setFrame((CountedGen*)o); },
         [](suClipboard& c) { return c.setFrame(nullptr); },
         [](const suClipboard& c) { return (const void*)c.frame(); }, &g1, &g2},
        {"frame dropped", [](suClipboard& c, void* o) { return c.setFrame((CountedGen*)o); },
         [](suClipboard& c, void* o) { return c.setFrame((CountedGen*)o); },
         [](suClipboard& c) { return c.dropFrame(); },
         [](const suClipboard& c) { return (const void*)c.frame(); }, &g1, &g2},
        {"layer", [](suClipboard& c, void* o) { return c.setLayer((CountedTone*)o); },
         [](suClipboard& c, void* o) { return c.setLayer((CountedTone*)o); },
         [](suClipboard& c) { return c.setLayer(nullptr); },
         [](const suClipboard& c) { return (const void*)c.layer(); }, &t1, &t2},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.kind);
      EXPECT_TRUE(c.set1(clip, c.first));
      const void* kept1 = c.kept(clip);
      ASSERT_NE(kept1, nullptr);
      EXPECT_NE(kept1, c.first);
      EXPECT_EQ(Counted::live(), originals + 1);
      EXPECT_TRUE(c.set2(clip, c.second));
      EXPECT_NE(c.kept(clip), nullptr);
      EXPECT_EQ(Counted::live(), originals + 1);  // the first copy is gone
      EXPECT_TRUE(c.drop(clip));
      EXPECT_EQ(c.kept(clip), nullptr);
      EXPECT_EQ(Counted::live(), originals);
    }
    // The copies are of what was given, not the originals themselves.
    clip.setItemA(&a2);
    EXPECT_EQ(static_cast<const ClipItem*>(clip.itemA())->value, 2);
    g2.setTranspose(7);
    clip.setFrame(&g2);
    g2.setTranspose(-3);
    EXPECT_EQ(clip.frame()->transpose, 7);
    t2.name = "pad";
    clip.setLayer(&t2);
    t2.name = "changed";
    EXPECT_STREQ(clip.layer()->name.text(), "pad");
    EXPECT_EQ(Counted::live(), originals + 3);
  }
  // The clipboard destroyed what it still kept.
  EXPECT_EQ(Counted::live(), 0);
}

// A copy that cannot be made keeps nothing and says so; the old copy is
// gone either way (the editor asked to replace it).
TEST(suClipboard, AFailedCopyKeepsNothing) {
  Counted::live() = 0;
  suClipboard clip;
  ClipItem a(1);
  UncopyableItem none;
  ASSERT_TRUE(clip.setItemA(&a));
  EXPECT_FALSE(clip.setItemA(&none));
  EXPECT_EQ(clip.itemA(), nullptr);
  // The base generator and tone have no copy of their own.
  suWaveGen gen;
  CountedGen counted;
  ASSERT_TRUE(clip.setFrame(&counted));
  EXPECT_FALSE(clip.setFrame(&gen));
  EXPECT_EQ(clip.frame(), nullptr);
  suTone tone;
  EXPECT_FALSE(clip.setLayer(&tone));
  EXPECT_EQ(clip.layer(), nullptr);
  EXPECT_EQ(Counted::live(), 2);  // the two originals
}

// The marks of both lists belong to the clipboard: clearing destroys them.
TEST(suClipboard, MarkerListsOwnTheirMarks) {
  Counted::live() = 0;
  {
    suClipboard clip;
    EXPECT_FALSE(clip.hasMarkers());
    clip.markersB.append(new CountedMark);
    EXPECT_TRUE(clip.hasMarkers());
    clip.markersA.append(new CountedMark);
    clip.markersA.append(new CountedMark);
    EXPECT_EQ(Counted::live(), 3);
    EXPECT_TRUE(clip.clearMarkers());
    EXPECT_FALSE(clip.hasMarkers());
    EXPECT_EQ(Counted::live(), 0);
    clip.markersA.append(new CountedMark);
  }
  EXPECT_EQ(Counted::live(), 0);
}

// clearAll leaves every kind empty, both mark lists empty and spare 0.
TEST(suClipboard, ClearAllEmptiesEveryKind) {
  Counted::live() = 0;
  suClipboard clip;
  ClipItem a(1), b(2);
  CountedGen g;
  CountedTone t;
  suFxSet set;
  set.resize(3);
  std::unique_ptr<waveBuffer> wave = ramp(10);
  clip.setItemA(&a);
  clip.setItemB(&b);
  clip.setFrame(&g);
  clip.setLayer(&t);
  ASSERT_TRUE(clip.setFxSet(&set));
  ASSERT_TRUE(clip.setWave(*wave));
  clip.markersA.append(new CountedMark);
  clip.markersB.append(new CountedMark);
  clip.spare = 5;
  EXPECT_EQ(Counted::live(), 4 + 4 + 2);

  EXPECT_TRUE(clip.clearAll());
  EXPECT_EQ(clip.itemA(), nullptr);
  EXPECT_EQ(clip.itemB(), nullptr);
  EXPECT_EQ(clip.frame(), nullptr);
  EXPECT_EQ(clip.layer(), nullptr);
  EXPECT_EQ(clip.fxSet(), nullptr);
  EXPECT_FALSE(clip.hasWave());
  EXPECT_EQ(clip.wave.data, nullptr);
  EXPECT_FALSE(clip.hasMarkers());
  EXPECT_EQ(clip.spare, 0);
  EXPECT_EQ(Counted::live(), 4);  // the originals only
}

// The tone editor's markers and points: either list makes a paste
// possible; clearing, or clearing everything, empties both.
TEST(suClipboard, ToneMarksAreKeptUntilCleared) {
  suClipboard clip;
  EXPECT_FALSE(clip.hasToneMarks());
  clip.tonePoints.emplace_back(new suBandItem);
  EXPECT_TRUE(clip.hasToneMarks());
  EXPECT_TRUE(clip.clearToneMarks());
  EXPECT_FALSE(clip.hasToneMarks());
  clip.toneMarkers.emplace_back(new suPartial);
  EXPECT_TRUE(clip.hasToneMarks());
  EXPECT_TRUE(clip.clearAll());
  EXPECT_FALSE(clip.hasToneMarks());
  EXPECT_TRUE(clip.toneMarkers.empty());
}

// The kept wave: a range clipped to the source, the whole source, a range
// of a data-model wave and a take; a refused copy leaves what was kept.
TEST(suClipboard, WaveCopies) {
  suClipboard clip;
  std::unique_ptr<waveBuffer> source = ramp(100, 32000.0);

  struct Case {
    int start, count;
    int frames, first;
  };
  // Past the source end only what lies inside is taken; a range wholly
  // outside keeps no frame.
  const Case ranges[] = {{10, 20, 20, 10}, {90, 50, 10, 90}, {0, 100, 100, 0}, {150, 10, 0, 0}};
  for (const Case& c : ranges) {
    SCOPED_TRACE(c.start);
    EXPECT_TRUE(clip.setWaveRange(source.get(), c.start, c.count));
    EXPECT_EQ(clip.wave.frameCount, c.frames);
    EXPECT_EQ(clip.hasWave(), c.frames > 0);
    EXPECT_EQ(clip.wave.sampleRate, 32000.0);
    if (c.frames > 0) {
      EXPECT_EQ(clip.wave.typeCode, kMono16);
      EXPECT_EQ(frameAt(clip.wave, 0), c.first);
      EXPECT_EQ(frameAt(clip.wave, c.frames - 1), c.first + c.frames - 1);
    }
  }
  EXPECT_FALSE(clip.setWaveRange(nullptr, 0, 10));

  ASSERT_TRUE(clip.setWave(*source));
  EXPECT_EQ(clip.wave.frameCount, 100);
  EXPECT_NE(clip.wave.data, source->data);
  EXPECT_TRUE(clip.clearWave());
  EXPECT_FALSE(clip.hasWave());

  // A data-model wave (suWaveData is one) copies its range; a range
  // reaching outside it is refused and the kept frames stay.
  suWaveItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.data.assign(ctx, *source));
  EXPECT_TRUE(clip.copyWaveOf(&item.data, 40, 5));
  EXPECT_EQ(clip.wave.frameCount, 5);
  EXPECT_EQ(frameAt(clip.wave, 0), 40);
  EXPECT_FALSE(clip.copyWaveOf(&item.data, 98, 5));
  EXPECT_FALSE(clip.copyWaveOf(nullptr, 0, 5));
  EXPECT_EQ(clip.wave.frameCount, 5);

  // A take: its raw frames with its rate and type code.
  std::unique_ptr<waveBuffer> stereo(new waveBuffer(4, 48000.0, kStereo16));
  for (int i = 0; i < stereo->byteSize; ++i) stereo->data[i] = (uint8_t)(i * 3);
  waveRef take(stereo->data, 4, 48000.0, kStereo16);
  ASSERT_TRUE(clip.copyWaveOfTake(&take));
  EXPECT_EQ(clip.wave.frameCount, 4);
  EXPECT_EQ(clip.wave.sampleRate, 48000.0);
  EXPECT_EQ(clip.wave.typeCode, kStereo16);
  EXPECT_EQ(std::memcmp(clip.wave.data, stereo->data, 16), 0);
  // A take that claims frames it does not hold is refused.
  waveRef broken(stereo->data, 4, 48000.0, kStereo16);
  broken.data = nullptr;
  EXPECT_FALSE(clip.copyWaveOfTake(&broken));
  EXPECT_FALSE(clip.copyWaveOfTake(nullptr));
  EXPECT_EQ(clip.wave.frameCount, 4);
  // An empty take empties the kept wave.
  waveRef empty;
  EXPECT_TRUE(clip.copyWaveOfTake(&empty));
  EXPECT_FALSE(clip.hasWave());
}

// Every change of the kept wave asks the host to refresh the panels that
// offer a paste (the second sound window, then the sound windows); the
// other kinds do not. Without a host the wave still changes.
TEST(suClipboard, EveryWaveChangeRefreshesThePanels) {
  std::unique_ptr<waveBuffer> source = ramp(50);
  waveRef take(source->data, 50, 22050.0, kMono16);
  RefreshHost host;
  HostScope scope(&host);
  suClipboard clip;
  ClipItem a(1);
  clip.setItemA(&a);
  clip.markersA.append(new waveSample);
  clip.clearMarkers();
  EXPECT_TRUE(host.calls.empty());

  struct Case {
    const char* what;
    bool (*change)(suClipboard&, const waveBuffer&, const waveRef&);
  };
  const Case cases[] = {
      {"setWaveRange", [](suClipboard& c, const waveBuffer& w, const waveRef&) { return c.setWaveRange(&w, 5, 10); }},
      {"setWave", [](suClipboard& c, const waveBuffer& w, const waveRef&) { return c.setWave(w); }},
      {"copyWaveOf", [](suClipboard& c, const waveBuffer& w, const waveRef&) { return c.copyWaveOf(&w, 0, 3); }},
      {"copyWaveOfTake", [](suClipboard& c, const waveBuffer&, const waveRef& t) { return c.copyWaveOfTake(&t); }},
      {"clearWave", [](suClipboard& c, const waveBuffer&, const waveRef&) { return c.clearWave(); }},
      {"clearAll", [](suClipboard& c, const waveBuffer&, const waveRef&) { return c.clearAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.calls.clear();
    EXPECT_TRUE(c.change(clip, *source, take));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"window2", "windows"}));
  }
  muiMain::install(nullptr);
  EXPECT_TRUE(clip.setWave(*source));
  EXPECT_TRUE(clip.hasWave());
}

// The workstation's clipboard goes with it without asking a host to
// refresh: the host's refresh would reach back into the workstation.
TEST(suClipboard, TheWorkstationGoesWithoutARefresh) {
  RefreshHost host;
  HostScope scope(&host);
  std::unique_ptr<waveBuffer> source = ramp(8);
  {
    suWs ws;
    ASSERT_TRUE(ws.clipboard.setWave(*source));
    host.calls.clear();
  }
  EXPECT_TRUE(host.calls.empty());
}

// pasteLayer without a kept layer or without a target answers false and
// leaves the target as it was; with one the target takes the layer's
// settings and keeps its own tone group.
TEST(suClipboard, PasteLayer) {
  suClipboard clip;
  suPcmTone target;
  target.name = "mine";
  target.setTranspose(2);
  int groupStandIn = 0;
  suToneGroup* group = reinterpret_cast<suToneGroup*>(&groupStandIn);  // never followed
  target.toneGroup = group;
  EXPECT_FALSE(clip.pasteLayer(&target, nullptr));
  EXPECT_STREQ(target.name.text(), "mine");
  EXPECT_EQ(target.transpose, 2);

  suPcmTone layer;
  layer.name = "lead";
  layer.setTranspose(-5);
  layer.setGain(0.25);
  ASSERT_TRUE(clip.setLayer(&layer));
  EXPECT_FALSE(clip.pasteLayer(nullptr, nullptr));
  ASSERT_TRUE(clip.pasteLayer(&target, nullptr));
  EXPECT_STREQ(target.name.text(), "lead");
  EXPECT_EQ(target.transpose, -5);
  EXPECT_EQ(target.gain, 0.25);
  EXPECT_EQ(target.toneGroup, group);
  // The kept layer stays for the next paste.
  ASSERT_NE(clip.layer(), nullptr);
  EXPECT_STREQ(clip.layer()->name.text(), "lead");
}

// A layer copied from one instrument and pasted into another keeps no
// reference to a wave of the first: the target's wave list decides.
TEST(suClipboard, PastedLayerDropsWavesOfAnotherInstrument) {
  suWaveList first, second;
  suWaveItem* wave = first.append(new suWaveItem);
  ASSERT_NE(wave, nullptr);
  suPcmTone layer;
  suPcmGen* gen = new suPcmGen;
  gen->setReferenceWave(wave);
  ASSERT_NE(layer.generators.append(gen), nullptr);

  suClipboard clip;
  ASSERT_TRUE(clip.setLayer(&layer));
  suPcmTone same, other;
  ASSERT_TRUE(clip.pasteLayer(&same, &first));
  ASSERT_TRUE(clip.pasteLayer(&other, &second));
  ASSERT_EQ(same.generators.count(), 1);
  ASSERT_EQ(other.generators.count(), 1);
  EXPECT_EQ(same.generators.at(0)->referenceWave(), wave);
  EXPECT_EQ(other.generators.at(0)->referenceWave(), nullptr);
}

// The kept effect set holds its own copies of the source's units, in their
// positions, with the source's name; none keeps nothing.
TEST(suClipboard, EffectSetCopies) {
  suFxCatalog catalog;
  ASSERT_TRUE(catalog.build());
  suFxSet source;
  source.resize(5);
  source.setName(qoStr("bright"));
  suFx* delay = createEffect(catalog.findByLongName(qoStr("Delay")), 2, false, true);
  ASSERT_NE(delay, nullptr);
  source.set(3, delay);

  suClipboard clip;
  ASSERT_TRUE(clip.setFxSet(&source));
  const suFxSet* kept = clip.fxSet();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->count(), 5);
  EXPECT_STREQ(kept->name().text(), "bright");
  ASSERT_NE(kept->get(3), nullptr);
  EXPECT_NE(kept->get(3), delay);
  EXPECT_STREQ(kept->get(3)->descriptor.name.text(), delay->descriptor.name.text());
  EXPECT_EQ(kept->get(1), nullptr);
  EXPECT_EQ(source.get(3), delay);

  EXPECT_FALSE(clip.setFxSet(nullptr));
  EXPECT_EQ(clip.fxSet(), nullptr);
  ASSERT_TRUE(clip.setFxSet(&source));
  EXPECT_TRUE(clip.dropFxSet());
  EXPECT_EQ(clip.fxSet(), nullptr);
}

// One effect unit: a copy of its own, independent of the original, that
// the next copy replaces; dropped, cleared with everything, refused for
// none.
TEST(suClipboard, EffectUnitCopies) {
  suFxCatalog catalog;
  ASSERT_TRUE(catalog.build());
  std::unique_ptr<suFx> delay(createEffect(catalog.findByLongName(qoStr("Delay")), 1, false, true));
  std::unique_ptr<suFx> comp(createEffect(catalog.findByShortName(qoStr("Comp")), 1, false, true));
  ASSERT_NE(delay, nullptr);
  ASSERT_NE(comp, nullptr);

  suClipboard clip;
  EXPECT_EQ(clip.effect(), nullptr);
  ASSERT_TRUE(clip.setEffect(delay.get()));
  const suFx* kept = clip.effect();
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, delay.get());
  EXPECT_EQ(kept->descriptor.longName, qoStr("Delay"));
  delay.reset();  // the copy outlives its original
  EXPECT_EQ(clip.effect()->descriptor.longName, qoStr("Delay"));

  ASSERT_TRUE(clip.setEffect(comp.get()));
  EXPECT_STREQ(clip.effect()->descriptor.shortName.text(), "Comp");
  EXPECT_FALSE(clip.setEffect(nullptr));
  EXPECT_EQ(clip.effect(), nullptr);
  ASSERT_TRUE(clip.setEffect(comp.get()));
  EXPECT_TRUE(clip.dropEffect());
  EXPECT_EQ(clip.effect(), nullptr);
  ASSERT_TRUE(clip.setEffect(comp.get()));
  EXPECT_TRUE(clip.clearAll());
  EXPECT_EQ(clip.effect(), nullptr);
}

}  // namespace
