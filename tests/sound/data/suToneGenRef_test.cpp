/*
 * Checks that one reference object gives the same access to three kinds of generator: spectrum,
 * noise and filter. The tests bind real generators, write through the reference, and then read
 * back both the reference and the generator's own fields, so a setter that answers true but
 * reaches the wrong object is noticed. A kind that lacks a value answers a default when read,
 * while writing it still answers true. A layer index out of range or a NaN is refused with false
 * and must leave the data as it was.
 */
#include "suToneGenRef.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <memory>

#include "suBandItem.h"
#include "suBandSet.h"
#include "suGroupTestUtil.h"
#include "suLayerValue.h"
#include "suNoiseGen.h"
#include "suPartial.h"
#include "suPartialDesc.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suPartialGen.h"
#include "suTestText.h"
#include "suToneLayerSet.h"
#include "suWaveItem.h"
#include "suWaveTestUtil.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

// Selects the generator in the helpers and in the rows of the case tables; the reference itself
// does not know these values.
enum genRefTestKind { kGenRefSpectrum, kGenRefNoise, kGenRefFilter };

// Names the kind in SCOPED_TRACE messages, so a failure inside a loop tells which generator it
// concerns.
const char* genRefTestKindName(int kind) {
  return kind == kGenRefSpectrum ? "spectrum" : kind == kGenRefNoise ? "noise" : "filter";
}

// One real generator of each kind; bind binds the one of kind.
struct genRefTestGens {
  // The reference hands back the addresses of these objects, so they must outlive it; the tests
  // declare them before the reference for that reason.
  suPartialGen spectrum;
  suNoiseGen noise;
  suToneLayerSet filter;

  // Binding a further kind on the same reference replaces the earlier one, so a test can call this
  // repeatedly without unbinding.
  void bind(suToneGenRef& ref, int kind) {
    if (kind == kGenRefSpectrum) ref.bindSpectrum(&spectrum);
    if (kind == kGenRefNoise) ref.bindNoise(&noise);
    if (kind == kGenRefFilter) ref.bindFilter(&filter);
  }
  // Gives direct access to the layers, past the reference, so a test can prepare them and check
  // what the reference did. The filter has its list behind layers(), the other two in a public
  // field.
  suPartialGroupList& groups(int kind) {
    if (kind == kGenRefSpectrum) return spectrum.groups;
    if (kind == kGenRefNoise) return noise.groups;
    return filter.layers();
  }
  // A group with an explicit partial at hz and band items at lowHz and
  // highHz appended to the groups of kind.
  suPartialGroup* addGroup(int kind, double hz, double lowHz, double highHz) {
    // The group belongs to the generator's list once appended; the returned pointer is for looking
    // at it. The tests rely on each group starting with exactly one partial and two band items.
    suPartialGroup* g = groups(kind).append(new suPartialGroup());
    suTestAddPartial(*g, hz);
    suTestAddBandItem(*g, lowHz);
    suTestAddBandItem(*g, highHz);
    return g;
  }
};


const int kGenRefKinds[] = {kGenRefSpectrum, kGenRefNoise, kGenRefFilter};

}  // namespace

// ---- Binding

TEST(suToneGenRef, BindingKeepsOnlyTheLastGeneratorBound) {
  // The flags are the expected answers of hasNodes and hasSelection2: the spectrum has no nodes
  // and the noise generator no second selection.
  const struct {
    int kind;
    const char* name;
    bool nodes, selection2;
  } cases[] = {
      {kGenRefSpectrum, "ｽﾍﾟｸﾄﾙ", false, true},
      {kGenRefNoise, "ﾉｲｽﾞ", true, false},
      {kGenRefFilter, "ﾌｨﾙﾀ", true, true},
  };
  genRefTestGens g;
  // All nine ordered pairs are tried, including a kind bound twice in a row. The generators are
  // shared between the pairs, but each pair gets a new reference.
  for (const auto& before : cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << genRefTestKindName(before.kind) << " then "
                                      << genRefTestKindName(c.kind));
      suToneGenRef ref;
      g.bind(ref, before.kind);
      g.bind(ref, c.kind);
      EXPECT_TRUE(ref.isBound());
      EXPECT_EQ(c.name, str(ref.kindName()));
      EXPECT_EQ(c.kind == kGenRefSpectrum ? &g.spectrum : nullptr, ref.spectrum());
      EXPECT_EQ(c.kind == kGenRefNoise ? &g.noise : nullptr, ref.noise());
      EXPECT_EQ(c.kind == kGenRefFilter ? &g.filter : nullptr, ref.filter());
      EXPECT_EQ(c.nodes, ref.hasNodes());
      EXPECT_EQ(c.selection2, ref.hasSelection2());
      // The address is compared, so the reference has to give the generator's own list and not a
      // copy.
      EXPECT_EQ(&g.groups(c.kind), ref.layerList());
    }
  }
}

TEST(suToneGenRef, UnbindsOnlyTheGeneratorThatIsBound) {
  genRefTestGens g;
  suPartialGen otherSpectrum;
  suToneGenRef ref;
  ref.bindSpectrum(&g.spectrum);

  // The right kind is not enough: the very object that is bound must be given, and a refused call
  // leaves the binding and its name alone.
  EXPECT_FALSE(ref.unbindSpectrum(&otherSpectrum));
  EXPECT_FALSE(ref.unbindSpectrum(nullptr));
  EXPECT_FALSE(ref.unbindNoise(&g.noise));
  EXPECT_FALSE(ref.unbindFilter(&g.filter));
  EXPECT_EQ(&g.spectrum, ref.spectrum());
  EXPECT_EQ("ｽﾍﾟｸﾄﾙ", str(ref.kindName()));

  EXPECT_TRUE(ref.unbindSpectrum(&g.spectrum));
  EXPECT_FALSE(ref.isBound());
  EXPECT_EQ("", str(ref.kindName()));

  ref.bindNoise(&g.noise);
  // While noise is bound, the spectrum pointer is null, so a plain comparison of pointers would
  // take this null for a match and drop the noise generator.
  EXPECT_FALSE(ref.unbindSpectrum(nullptr));
  EXPECT_TRUE(ref.unbindNoise(&g.noise));
  EXPECT_FALSE(ref.isBound());
  ref.bindFilter(&g.filter);
  EXPECT_TRUE(ref.unbindFilter(&g.filter));
  EXPECT_FALSE(ref.isBound());

  ref.bindFilter(&g.filter);
  // Without an argument, whatever is bound is dropped, so the caller need not know the kind.
  EXPECT_TRUE(ref.unbind());
  EXPECT_FALSE(ref.isBound());
  EXPECT_EQ("", str(ref.kindName()));

  // A null generator (a frame of another kind) leaves nothing bound.
  ref.bindSpectrum(&g.spectrum);
  EXPECT_TRUE(ref.bindNoise(nullptr));
  EXPECT_FALSE(ref.isBound());
  EXPECT_EQ("", str(ref.kindName()));
}

TEST(suToneGenRef, UnboundAnswersEveryDefault) {
  suToneGenRef ref;
  suPartialDesc desc;
  EXPECT_FALSE(ref.isBound());
  EXPECT_EQ("", str(ref.kindName()));
  // The defaults are values a caller can go on computing with: 440.0 for frequencies and 1.0 for
  // gains, not zero.
  EXPECT_EQ(440.0, ref.baseFrequency());
  EXPECT_EQ(440.0, ref.layerFrequency(0));
  EXPECT_EQ(1.0, ref.layerGain1(0));
  EXPECT_EQ(1.0, ref.layerGain2(0));
  EXPECT_EQ("", str(ref.noiseEntryName()));
  EXPECT_EQ(nullptr, ref.addNode(0, desc));
  EXPECT_EQ(nullptr, ref.addLayerValue(0, desc));
  // The list operations answer false because there is no layer to work on, unlike the plain
  // setters further down, which answer true.
  EXPECT_FALSE(ref.nodeListOp(0, 2.0, 1.0));
  EXPECT_FALSE(ref.valueListOp(0, 2.0, 1.0));
  EXPECT_EQ(nullptr, ref.valueListOf(0));
  EXPECT_FALSE(ref.retune());
  EXPECT_FALSE(ref.layersQuery());
  EXPECT_FALSE(ref.refreshValues());
  EXPECT_FALSE(ref.sortLayers());
  EXPECT_EQ(nullptr, ref.layerAt(0));
  EXPECT_EQ(nullptr, ref.layerList());
  EXPECT_FALSE(ref.hasNode(0, nullptr));
  EXPECT_FALSE(ref.hasValue(0, nullptr));
  EXPECT_EQ(nullptr, ref.node1());
  EXPECT_EQ(nullptr, ref.node2());
  EXPECT_EQ(0, ref.selection1());
  EXPECT_EQ(0, ref.selection2());
  EXPECT_EQ(nullptr, ref.noiseSource());
  EXPECT_EQ(0, ref.noiseEntryIndex());
  EXPECT_EQ(0, ref.noiseFlag());
  EXPECT_EQ(0.0, ref.genValue());
  EXPECT_FALSE(ref.setLayerByte(0, 1));
  EXPECT_EQ(0, ref.layerByte(0));
  EXPECT_FALSE(ref.setLayerCurve(0, 0.5));
  EXPECT_FALSE(ref.setLayerGain1(0, 2.0));
  EXPECT_FALSE(ref.setLayerGain2(0, 2.0));
  EXPECT_EQ(0, ref.node1Flag());
  EXPECT_EQ(0, ref.node2Flag());
  EXPECT_EQ(0, ref.genInt());
  EXPECT_EQ(0, ref.spectrumByte());
  EXPECT_EQ(0, ref.genByte());
  EXPECT_FALSE(ref.hasNodes());
  EXPECT_FALSE(ref.hasSelection2());
  // Setters with nothing to write answer true.
  EXPECT_TRUE(ref.setGenFlag(1));
  EXPECT_TRUE(ref.layersOp1(2.0));
  EXPECT_TRUE(ref.layersOp2(2.0));
  EXPECT_TRUE(ref.setSelection1(3));
  EXPECT_TRUE(ref.setSelection2(3));
  EXPECT_TRUE(ref.setNoiseSource(nullptr));
  EXPECT_TRUE(ref.setNoiseEntryIndex(1));
  EXPECT_TRUE(ref.setNoiseFlag(1));
  EXPECT_TRUE(ref.setGenValue(0.5));
  EXPECT_TRUE(ref.setNode1Flag(1));
  EXPECT_TRUE(ref.setNode2Flag(1));
  EXPECT_TRUE(ref.setGenInt(5));
  EXPECT_TRUE(ref.setSpectrumByte(0));
  EXPECT_TRUE(ref.setGenByte(0));
  // The 3 given to setSelection1 above was not kept anywhere in the reference.
  EXPECT_EQ(0, ref.selection1());
}

// ---- Generator-wide values

TEST(suToneGenRef, NewGeneratorsAnswerTheirDefaults) {
  // A zero here can be a real default or stand for a value the kind lacks. The filter, for
  // example, has no genByte and answers 0, while the other two start at 1.
  const struct {
    int kind;
    uint8_t node1Flag, node2Flag, spectrumByte, genByte;
  } cases[] = {
      {kGenRefSpectrum, 0, 0, 1, 1},
      {kGenRefNoise, 0, 0, 0, 1},
      {kGenRefFilter, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(genRefTestKindName(c.kind));
    genRefTestGens g;
    suToneGenRef ref;
    g.bind(ref, c.kind);
    EXPECT_EQ(440.0, ref.baseFrequency());
    EXPECT_EQ(0, ref.selection1());
    EXPECT_EQ(0, ref.selection2());
    EXPECT_EQ(0, ref.noiseFlag());
    EXPECT_EQ(0.0, ref.genValue());
    EXPECT_EQ(0, ref.genInt());
    EXPECT_EQ(c.node1Flag, ref.node1Flag());
    EXPECT_EQ(c.node2Flag, ref.node2Flag());
    EXPECT_EQ(c.spectrumByte, ref.spectrumByte());
    EXPECT_EQ(c.genByte, ref.genByte());
  }
}

TEST(suToneGenRef, SettersReachOnlyKindsThatHaveTheValue) {
  // Each row holds what the getters must answer after the same series of setters. A zero marks a
  // value the kind does not have, so its setter answered true without effect. The 150 given to
  // setGenInt comes back as 100, its upper limit, where the kind has that value.
  const struct {
    int kind;
    int32_t selection1, selection2;
    uint8_t noiseFlag, node1Flag, node2Flag;
    int32_t genInt;
    uint8_t spectrumByte, genByte;
    double base;
  } cases[] = {
      {kGenRefSpectrum, 11, 12, 0, 0, 0, 100, 7, 5, 220.0},
      // A noise generator has no second selection: setSelection2 leaves
      // selection 1 alone and answers 0.
      {kGenRefNoise, 11, 0, 1, 2, 3, 100, 0, 5, 330.0},
      {kGenRefFilter, 11, 12, 0, 2, 3, 0, 0, 0, 550.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(genRefTestKindName(c.kind));
    genRefTestGens g;
    // Three different base frequencies show which generator the reference really reads.
    g.spectrum.baseFrequency = 220.0;
    g.noise.baseFrequency = 330.0;
    g.filter.baseFrequency = 550.0;
    suToneGenRef ref;
    g.bind(ref, c.kind);
    // All setters run before the first getter, so one that overwrote another's value would be
    // noticed. The mostly different numbers tell which setter a field was written by.
    EXPECT_TRUE(ref.setGenFlag(1));
    EXPECT_TRUE(ref.setSelection1(11));
    EXPECT_TRUE(ref.setSelection2(12));
    EXPECT_TRUE(ref.setNoiseFlag(1));
    EXPECT_TRUE(ref.setGenValue(0.75));
    EXPECT_TRUE(ref.setNode1Flag(2));
    EXPECT_TRUE(ref.setNode2Flag(3));
    EXPECT_TRUE(ref.setGenInt(150));  // beyond the gain range
    EXPECT_TRUE(ref.setSpectrumByte(7));
    EXPECT_TRUE(ref.setGenByte(5));

    EXPECT_EQ(c.selection1, ref.selection1());
    EXPECT_EQ(c.selection2, ref.selection2());
    EXPECT_EQ(c.noiseFlag, ref.noiseFlag());
    EXPECT_EQ(0.75, ref.genValue());
    EXPECT_EQ(c.node1Flag, ref.node1Flag());
    EXPECT_EQ(c.node2Flag, ref.node2Flag());
    EXPECT_EQ(c.genInt, ref.genInt());
    EXPECT_EQ(c.spectrumByte, ref.spectrumByte());
    EXPECT_EQ(c.genByte, ref.genByte());
    EXPECT_EQ(c.base, ref.baseFrequency());

    // The generators themselves; the unbound ones keep their defaults.
    const bool spectrum = c.kind == kGenRefSpectrum;
    const bool noise = c.kind == kGenRefNoise;
    const bool filter = c.kind == kGenRefFilter;
    EXPECT_EQ(spectrum ? 1 : 0, g.spectrum.auxFlag);
    EXPECT_EQ(spectrum ? 12 : 0, g.spectrum.selection2);
    // This field holds the number given to setGenInt, already limited from 150 to 100.
    EXPECT_EQ(spectrum ? 100 : 0, g.spectrum.gain);
    EXPECT_EQ(spectrum ? 0.75 : 0.0, g.spectrum.groupValue());
    EXPECT_EQ(noise ? 1 : 0, g.noise.auxFlag);
    EXPECT_EQ(noise ? 1 : 0, g.noise.keepAttack);
    EXPECT_EQ(noise ? 11 : 0, g.noise.selection1);
    EXPECT_EQ(noise ? 2 : 0, g.noise.filterNode1.enabled);
    // The noise generator's own enabled field is what setGenByte writes. It starts at 1, so the
    // unbound generator is expected to show 1, not 0.
    EXPECT_EQ(noise ? 5 : 1, g.noise.enabled);
    EXPECT_EQ(filter ? 11 : 0, g.filter.selection1);
    EXPECT_EQ(filter ? 12 : 0, g.filter.selection2);
    EXPECT_EQ(filter ? 0.75 : 0.0, g.filter.value());
    EXPECT_EQ(filter ? 3 : 0, g.filter.node2.enabled);
    // The generator byte and flag are not the formant's enabled flag.
    EXPECT_EQ(1, g.filter.enabled);
  }
}

TEST(suToneGenRef, ValueThatIsNoNumberLeavesTheGeneratorValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (int kind : kGenRefKinds) {
    SCOPED_TRACE(genRefTestKindName(kind));
    genRefTestGens g;
    suToneGenRef ref;
    g.bind(ref, kind);
    // A value other than the initial 0.0 is set first, so a refused call that reset the value
    // would not pass unnoticed.
    ASSERT_TRUE(ref.setGenValue(0.25));
    EXPECT_FALSE(ref.setGenValue(nan));
    EXPECT_FALSE(ref.setGenValue(-inf));
    EXPECT_EQ(0.25, ref.genValue());
  }
}

TEST(suToneGenRef, NodesAreTheNoiseGeneratorsOrTheFormants) {
  genRefTestGens g;
  suToneGenRef ref;
  ref.bindNoise(&g.noise);
  // The addresses are compared: a change made through the returned node must reach the generator's
  // own node.
  EXPECT_EQ(&g.noise.filterNode1, ref.node1());
  EXPECT_EQ(&g.noise.filterNode2, ref.node2());
  ref.bindFilter(&g.filter);
  EXPECT_EQ(&g.filter.node1, ref.node1());
  EXPECT_EQ(&g.filter.node2, ref.node2());
  ref.bindSpectrum(&g.spectrum);
  EXPECT_EQ(nullptr, ref.node1());
  EXPECT_EQ(nullptr, ref.node2());
  // The spectrum has no node to write to, so the setter answers true and the flag still reads 0.
  EXPECT_TRUE(ref.setNode1Flag(1));
  EXPECT_EQ(0, ref.node1Flag());
}

// ---- Noise source

TEST(suToneGenRef, NoiseSourceAndItsChosenEntry) {
  // The noise generator keeps pointers to its wave and to the chosen entry, so the waves are
  // declared first and outlive it.
  suWaveItem a, b;
  // Entries count from 1 in the order of these names, so "Body" is entry 2 of the first wave; 0
  // means the whole wave.
  suTestMarkedWave(a, {"Attack", "Body"});
  suTestMarkedWave(b, {"Other"});
  genRefTestGens g;
  suToneGenRef ref;
  ref.bindNoise(&g.noise);
  EXPECT_EQ(nullptr, ref.noiseSource());
  EXPECT_EQ("", str(ref.noiseEntryName()));
  EXPECT_EQ(0, ref.noiseEntryIndex());

  EXPECT_TRUE(ref.setNoiseSource(&a));
  EXPECT_EQ(&a, ref.noiseSource());
  EXPECT_EQ(&a, g.noise.referenceWave());
  // With a source but no chosen entry, the name is that of the whole wave; without a source it is
  // empty, as checked before and at the end.
  EXPECT_EQ("波形全体", str(ref.noiseEntryName()));
  EXPECT_EQ(0, ref.noiseEntryIndex());

  EXPECT_TRUE(ref.setNoiseEntryIndex(2));
  EXPECT_EQ(2, ref.noiseEntryIndex());
  EXPECT_EQ(a.data.markAt(2), g.noise.region());
  EXPECT_EQ("Body", str(ref.noiseEntryName()));

  // The same source keeps the entry; one that does not hold it drops it.
  EXPECT_TRUE(ref.setNoiseSource(&a));
  EXPECT_EQ("Body", str(ref.noiseEntryName()));
  // The chosen entry belongs to the first wave, so keeping it would leave the region pointing into
  // a wave that is no longer the source.
  EXPECT_TRUE(ref.setNoiseSource(&b));
  EXPECT_EQ(nullptr, g.noise.region());
  EXPECT_EQ("波形全体", str(ref.noiseEntryName()));
  EXPECT_EQ(0, ref.noiseEntryIndex());

  // An index the source has no entry for chooses the whole wave.
  EXPECT_TRUE(ref.setNoiseEntryIndex(1));
  EXPECT_EQ("Other", str(ref.noiseEntryName()));
  EXPECT_TRUE(ref.setNoiseEntryIndex(5));
  EXPECT_EQ(nullptr, g.noise.region());

  // An entry is chosen again so that removing the source has something to drop.
  EXPECT_TRUE(ref.setNoiseEntryIndex(1));
  EXPECT_TRUE(ref.setNoiseSource(nullptr));
  EXPECT_EQ(nullptr, g.noise.region());
  EXPECT_EQ("", str(ref.noiseEntryName()));
  EXPECT_EQ(0, ref.noiseEntryIndex());

  // Another kind has no source: nothing reaches the noise generator.
  ref.bindSpectrum(&g.spectrum);
  EXPECT_TRUE(ref.setNoiseSource(&a));
  EXPECT_EQ(nullptr, ref.noiseSource());
  EXPECT_EQ(nullptr, g.noise.referenceWave());
  EXPECT_EQ("", str(ref.noiseEntryName()));
}

// ---- Layers

TEST(suToneGenRef, LayerValuesOfEveryKind) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (int kind : kGenRefKinds) {
    SCOPED_TRACE(genRefTestKindName(kind));
    genRefTestGens g;
    suToneGenRef ref;
    g.bind(ref, kind);
    // Two layers with different contents are needed to show that an index reaches its own layer
    // and leaves the other alone.
    suPartialGroup* l0 = g.addGroup(kind, 500.0, 300.0, 1000.0);
    suPartialGroup* l1 = g.addGroup(kind, 700.0, 200.0, 2000.0);
    EXPECT_EQ(l0, ref.layerAt(0));
    EXPECT_EQ(l1, ref.layerAt(1));
    EXPECT_EQ(nullptr, ref.layerAt(2));
    EXPECT_EQ(nullptr, ref.layerAt(-1));
    EXPECT_EQ(&l1->bands, ref.valueListOf(1));
    EXPECT_EQ(nullptr, ref.valueListOf(2));

    // The layer byte is kept in the group's aux1 field, and only the layer with index 1 may
    // change.
    EXPECT_TRUE(ref.setLayerByte(1, 9));
    EXPECT_EQ(9, l1->aux1);
    EXPECT_EQ(9, ref.layerByte(1));
    EXPECT_EQ(0, ref.layerByte(0));
    EXPECT_TRUE(ref.setLayerGain1(1, 1.5));
    EXPECT_TRUE(ref.setLayerGain2(1, 0.5));
    // The two layer gains are the stretch base and exponent of the layer's band list, not factors
    // on its levels.
    EXPECT_EQ(1.5, l1->bands.stretchBase);
    EXPECT_EQ(0.5, l1->bands.stretchExponent);
    EXPECT_EQ(1.5, ref.layerGain1(1));
    EXPECT_EQ(0.5, ref.layerGain2(1));
    EXPECT_EQ(1.0, ref.layerGain1(0));
    EXPECT_TRUE(ref.setLayerCurve(1, 0.25));
    EXPECT_EQ(0.25, l1->bands.master().randomiser.curve);
    // Each layer has its own randomiser, so the first one still holds its initial curve of 0.8.
    EXPECT_EQ(0.8, l0->bands.master().randomiser.curve);
    // 123.0 differs from the 440.0 that a missing layer answers, so the frequency read back must
    // come from the layer itself.
    l1->bands.setFundamental(123.0);
    l1->generate(123.0);
    EXPECT_EQ(123.0, ref.layerFrequency(1));

    // Past the end: false and the defaults.
    EXPECT_FALSE(ref.setLayerByte(2, 1));
    EXPECT_FALSE(ref.setLayerGain1(2, 2.0));
    EXPECT_FALSE(ref.setLayerGain2(2, 2.0));
    EXPECT_FALSE(ref.setLayerCurve(2, 0.1));
    // A missing layer answers the same defaults as a reference with nothing bound.
    EXPECT_EQ(0, ref.layerByte(2));
    EXPECT_EQ(1.0, ref.layerGain1(2));
    EXPECT_EQ(1.0, ref.layerGain2(2));
    EXPECT_EQ(440.0, ref.layerFrequency(2));

    // A value that is no number would leave every generation empty (a
    // stretch) or take the lowest curve: refused, unchanged.
    EXPECT_FALSE(ref.setLayerGain1(1, nan));
    EXPECT_FALSE(ref.setLayerGain2(1, inf));
    EXPECT_FALSE(ref.setLayerCurve(1, nan));
    EXPECT_EQ(1.5, l1->bands.stretchBase);
    EXPECT_EQ(0.5, l1->bands.stretchExponent);
    EXPECT_EQ(0.25, l1->bands.master().randomiser.curve);
  }
}

TEST(suToneGenRef, AddLayerValueFillsAValueOfTheLayer) {
  for (int kind : kGenRefKinds) {
    SCOPED_TRACE(genRefTestKindName(kind));
    genRefTestGens g;
    suToneGenRef ref;
    g.bind(ref, kind);
    suPartialGroup* l0 = g.addGroup(kind, 500.0, 300.0, 1000.0);
    suPartialGroup* l1 = g.addGroup(kind, 700.0, 200.0, 2000.0);
    suPartialDesc desc;
    desc.enabled = 0;
    desc.frequency = 15000.0;
    // The product is limited to the upper end of the range, so the stored frequency is 20000.0.
    desc.factor = 2.0;  // 30000 Hz: above the editors' range
    desc.level = 0.25;
    // The offset has a range as well: -150 is stored as -100.
    desc.auxValue = -150;
    desc.label = "peak";

    // Past the end of the layers: nothing added.
    EXPECT_EQ(nullptr, ref.addLayerValue(2, desc));
    EXPECT_EQ(nullptr, ref.addLayerValue(-1, desc));
    EXPECT_EQ(2, l0->bands.count());
    EXPECT_EQ(2, l1->bands.count());

    suLayerValue* v = ref.addLayerValue(1, desc);
    ASSERT_NE(nullptr, v);
    ASSERT_EQ(3, l1->bands.count());
    // The returned pointer is the list's own item, appended behind the two that addGroup made,
    // hence index 2.
    EXPECT_EQ(v, l1->bands.at(2));
    EXPECT_EQ(0, v->enabled);
    EXPECT_EQ(20000.0, v->frequency);
    EXPECT_EQ(0.25, v->level);
    EXPECT_EQ(-100, v->offset());
    EXPECT_EQ("peak", str(v->label));
    EXPECT_EQ(0, v->scaled);
    EXPECT_TRUE(ref.hasValue(1, v));
    // Only the layer named by the index is searched, so a value held by another layer answers
    // false.
    EXPECT_FALSE(ref.hasValue(0, v));
    EXPECT_FALSE(ref.hasValue(2, v));
    EXPECT_FALSE(ref.hasValue(1, nullptr));
    EXPECT_TRUE(ref.hasValue(0, l0->bands.at(0)));

    // In range, the frequency is base x factor as it stands.
    desc.frequency = 220.0;
    // 220 x 1.5 = 330 lies inside the range and is stored unchanged, as is the offset of 40.
    desc.factor = 1.5;
    desc.auxValue = 40;
    suLayerValue* w = ref.addLayerValue(0, desc);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(330.0, w->frequency);
    EXPECT_EQ(40, w->offset());
    EXPECT_EQ(3, l0->bands.count());
  }
}

TEST(suToneGenRef, AddNodeThroughTheBoundGenerator) {
  for (int kind : kGenRefKinds) {
    SCOPED_TRACE(genRefTestKindName(kind));
    genRefTestGens g;
    suToneGenRef ref;
    g.bind(ref, kind);
    suPartialGroup* l0 = g.addGroup(kind, 500.0, 300.0, 1000.0);
    suPartialGroup* l1 = g.addGroup(kind, 700.0, 200.0, 2000.0);
    suPartialDesc desc;
    // The partial is made at base times factor, 220 x 2 = 440 Hz.
    desc.frequency = 220.0;
    desc.factor = 2.0;
    desc.level = 0.5;
    desc.noiseWidth = 40.0;
    desc.label = "n";

    // Index 2 is one past the last layer. Each layer still has just the partial that addGroup gave
    // it.
    EXPECT_EQ(nullptr, ref.addNode(2, desc));
    EXPECT_EQ(1, l0->partials.count());
    EXPECT_EQ(1, l1->partials.count());

    suPartial* p = ref.addNode(1, desc);
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(2, l1->partials.count());
    // The new partial goes behind the existing one and is not sorted in by frequency: 440 Hz
    // follows 700 Hz.
    EXPECT_EQ(p, l1->partials.at(1));
    EXPECT_EQ(440.0, p->frequency());
    EXPECT_EQ(0.5, p->level());
    EXPECT_EQ(40.0, p->noiseWidth());
    EXPECT_EQ("n", str(p->label));
    EXPECT_TRUE(ref.hasNode(1, p));
    EXPECT_FALSE(ref.hasNode(0, p));
    EXPECT_FALSE(ref.hasNode(2, p));
    EXPECT_FALSE(ref.hasNode(1, nullptr));
    EXPECT_EQ(1, l0->partials.count());
  }
}

TEST(suToneGenRef, BroadcastsReachEveryLayerOfTheBoundGeneratorOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    // Scaling by 2 takes 700 to 1400 and 200 to 400; shifting by 25 adds 25 Hz to both, giving 725
    // and 225. The NaN rows keep the starting numbers, because one NaN would otherwise spoil each
    // frequency it touched.
    int op;  // 1 scale, 2 shift
    double x;
    bool ok;
    double partial, item;  // layer 1's explicit partial and first band item
  } ops[] = {
      {1, 2.0, true, 1400.0, 400.0},
      {2, 25.0, true, 725.0, 225.0},
      {1, nan, false, 700.0, 200.0},
      {2, nan, false, 700.0, 200.0},
  };
  for (int kind : kGenRefKinds) {
    for (const auto& c : ops) {
      SCOPED_TRACE(testing::Message() << genRefTestKindName(kind) << " op " << c.op << " x "
                                      << c.x);
      genRefTestGens g;
      suToneGenRef ref;
      g.bind(ref, kind);
      g.addGroup(kind, 500.0, 300.0, 1000.0);
      suPartialGroup* l1 = g.addGroup(kind, 700.0, 200.0, 2000.0);
      // The same layer in another kind stays as it was.
      const int other = kind == kGenRefSpectrum ? kGenRefNoise : kGenRefSpectrum;
      suPartialGroup* untouched = g.addGroup(other, 700.0, 200.0, 2000.0);
      // Evaluated before the frequencies are read, so the checks below see the result of the
      // operation.
      EXPECT_EQ(c.ok, c.op == 1 ? ref.layersOp1(c.x) : ref.layersOp2(c.x));
      EXPECT_EQ(c.partial, l1->partials.at(0)->frequency());
      EXPECT_EQ(c.item, l1->bands.at(0)->frequency);
      EXPECT_EQ(700.0, untouched->partials.at(0)->frequency());
      EXPECT_EQ(200.0, untouched->bands.at(0)->frequency);
      // The filter partials are not layers.
      EXPECT_EQ(1760.0, g.noise.filterNode1.frequency());
      EXPECT_EQ(1760.0, g.filter.node1.frequency());
    }
  }
}

TEST(suToneGenRef, ListOperationsOfOneLayer) {
  // Frequencies are multiplied by a / b: 880 / 440 doubles 700 to 1400, and 220 / 440 halves it to
  // 350. Refused rows expect the starting numbers.
  const struct {
    int index;
    double a, b;
    bool nodeOk, valueOk;
    double partial, item;  // layer 1's explicit partial and first band item
  } cases[] = {
      {1, 880.0, 440.0, true, true, 1400.0, 400.0},
      {1, 220.0, 440.0, true, true, 350.0, 100.0},
      // A divisor of zero would make every frequency infinite.
      {1, 880.0, 0.0, false, false, 700.0, 200.0},
      {2, 880.0, 440.0, false, false, 700.0, 200.0},
      {-1, 880.0, 440.0, false, false, 700.0, 200.0},
  };
  for (int kind : kGenRefKinds) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << genRefTestKindName(kind) << " layer " << c.index
                                      << " a " << c.a << " b " << c.b);
      genRefTestGens g;
      suToneGenRef ref;
      g.bind(ref, kind);
      suPartialGroup* l0 = g.addGroup(kind, 500.0, 300.0, 1000.0);
      suPartialGroup* l1 = g.addGroup(kind, 700.0, 200.0, 2000.0);
      EXPECT_EQ(c.nodeOk, ref.nodeListOp(c.index, c.a, c.b));
      EXPECT_EQ(c.partial, l1->partials.at(0)->frequency());
      // This check must stand between the two calls: it shows that the node operation moved the
      // partials and not yet the band items.
      EXPECT_EQ(200.0, l1->bands.at(0)->frequency);
      EXPECT_EQ(c.valueOk, ref.valueListOp(c.index, c.a, c.b));
      EXPECT_EQ(c.item, l1->bands.at(0)->frequency);
      // Only the layer named.
      EXPECT_EQ(500.0, l0->partials.at(0)->frequency());
      EXPECT_EQ(300.0, l0->bands.at(0)->frequency);
    }
  }
}

TEST(suToneGenRef, RetuneGeneratesTheEnabledLayersForTheBaseFrequency) {
  for (int kind : kGenRefKinds) {
    SCOPED_TRACE(genRefTestKindName(kind));
    genRefTestGens g;
    // All three get 100 Hz instead of the initial 440, so a retune that took a fixed frequency
    // would fail for each kind.
    g.spectrum.baseFrequency = 100.0;
    g.noise.baseFrequency = 100.0;
    g.filter.baseFrequency = 100.0;
    suToneGenRef ref;
    g.bind(ref, kind);
    suPartialGroup* on = g.addGroup(kind, 500.0, 300.0, 1000.0);
    suPartialGroup* off = g.addGroup(kind, 700.0, 200.0, 2000.0);
    // Disabled before the retune, which must then pass this layer over.
    off->enabled = 0;
    EXPECT_TRUE(ref.retune());
    EXPECT_EQ(100.0, on->bands.fundamental());
    EXPECT_EQ(100.0, on->bands.master().frequency());
    // 300 .. 1000 Hz on a 100 Hz series.
    EXPECT_EQ(8, on->bands.partialCount());
    // The disabled layer gets no partials and not even the new fundamental, whereas the enabled
    // one has 300, 400 and so on up to 1000, both ends included.
    EXPECT_EQ(0, off->bands.partialCount());
    EXPECT_NE(100.0, off->bands.fundamental());
  }
}

TEST(suToneGenRef, QuerySortAndRefreshOfTheLayers) {
  for (int kind : kGenRefKinds) {
    SCOPED_TRACE(genRefTestKindName(kind));
    genRefTestGens g;
    suToneGenRef ref;
    g.bind(ref, kind);
    suPartialGroup* b = g.addGroup(kind, 500.0, 300.0, 1000.0);
    suPartialGroup* a = g.addGroup(kind, 700.0, 200.0, 2000.0);
    // The names run against the order of insertion, so sorting has to swap the two layers.
    b->name = "b";
    a->name = "a";

    // The query: some enabled layer with an enabled partial.
    b->partials.at(0)->enabled = 0;
    // Neither layer counts now: b is enabled but its partial is not, and a has an enabled partial
    // but is off itself.
    a->enabled = 0;
    EXPECT_FALSE(ref.layersQuery());
    b->partials.at(0)->enabled = 1;
    EXPECT_TRUE(ref.layersQuery());

    EXPECT_TRUE(ref.sortLayers());
    EXPECT_EQ(a, ref.layerAt(0));
    EXPECT_EQ(b, ref.layerAt(1));

    // A refresh takes the band levels into the generated partials.
    b->generate(100.0);
    // An assertion that ends the test, because partialAt(0) below is used without a check for
    // null.
    ASSERT_GT(b->bands.partialCount(), 0);
    EXPECT_EQ(1.0, b->bands.partialAt(0)->level());
    // Both ends of the band get the same level, so the expected 0.5 does not depend on how a level
    // between two items is found.
    b->bands.at(0)->level = 0.5;
    b->bands.at(1)->level = 0.5;
    if (kind != kGenRefFilter) {
      // Cleared first, because a flag already set by the preparation would hide a refresh that
      // fails to set it.
      g.spectrum.dirty = 0;
      g.noise.dirty = 0;
    }
    EXPECT_TRUE(ref.refreshValues());
    EXPECT_EQ(0.5, b->bands.partialAt(0)->level());
    // A generator must render its changed levels again.
    if (kind == kGenRefSpectrum) {
      EXPECT_EQ(1, g.spectrum.dirty);
    }
    if (kind == kGenRefNoise) {
      EXPECT_EQ(1, g.noise.dirty);
    }
  }
}

// ---- The generators' selections

TEST(suToneGenRef, GeneratorSelectionsStartAtZeroAndAreCopied) {
  // The selections are written on the generators directly, without a reference. Three different
  // numbers show a copy that mixed up the fields.
  suPartialGen s;
  suNoiseGen n;
  EXPECT_EQ(0, s.selection1);
  EXPECT_EQ(0, s.selection2);
  EXPECT_EQ(0, n.selection1);
  s.selection1 = 4;
  s.selection2 = 5;
  n.selection1 = 6;
  // clone hands over a new object through a base pointer, and the unique_ptr deletes it. The casts
  // below are unchecked and rely on clone keeping the generator's type.
  std::unique_ptr<suWaveGen> sc(s.clone());
  std::unique_ptr<suWaveGen> nc(n.clone());
  ASSERT_NE(nullptr, sc);
  ASSERT_NE(nullptr, nc);
  EXPECT_EQ(4, static_cast<suPartialGen*>(sc.get())->selection1);
  EXPECT_EQ(5, static_cast<suPartialGen*>(sc.get())->selection2);
  EXPECT_EQ(6, static_cast<suNoiseGen*>(nc.get())->selection1);
}
