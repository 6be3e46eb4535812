// The layer reference over real partials (a group's own and its band set's
// generated ones) and layer values: which entry answers, which setters
// reach which entries, and the defaults when nothing is bound.
#include "suLayerRef.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "suBandItem.h"
#include "suLayerValue.h"
#include "suPartial.h"
#include "suPartialDesc.h"
#include "suPartialGroup.h"
#include "suTestText.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"

namespace {

constexpr double kLayerRefNaN = std::numeric_limits<double>::quiet_NaN();

// Everything a reference answers, so cases compare all of it at once.
void expectLayerRefDefaults(const suLayerRef& r) {
  EXPECT_EQ("", str(r.name()));
  EXPECT_EQ(0.0, r.frequency());
  EXPECT_EQ(0.0, r.frequencyRatio(440.0));
  EXPECT_EQ(0.0, r.level());
  EXPECT_FALSE(r.nodeQuery());
  EXPECT_EQ(0.0, r.width());
  EXPECT_EQ(nullptr, r.tremolo());
  EXPECT_EQ(nullptr, r.vibrato());
  EXPECT_EQ(0, r.nodeKind());
  EXPECT_EQ(nullptr, r.nodeData());
}

}  // namespace

TEST(suLayerRefTest, UnboundAnswersTheDefaultsAndItsSettersDoNothing) {
  suLayerRef r;
  EXPECT_EQ(nullptr, r.node);
  EXPECT_EQ(nullptr, r.node2);
  EXPECT_EQ(nullptr, r.value);
  EXPECT_EQ(nullptr, r.extra);
  expectLayerRefDefaults(r);
  EXPECT_EQ(nullptr, r.makeNode(440.0));
  suToneTremolo t;
  suToneVibrato vib;
  EXPECT_TRUE(r.setName("x"));
  EXPECT_TRUE(r.setFrequency(100.0));
  EXPECT_TRUE(r.setFrequencyProduct(2.0, 3.0));
  EXPECT_TRUE(r.setLevel(0.5));
  EXPECT_TRUE(r.setWidth(50.0));
  EXPECT_TRUE(r.setTremolo(&t));
  EXPECT_TRUE(r.setVibrato(&vib));
  EXPECT_TRUE(r.setNodeKind(3));
  EXPECT_TRUE(r.setScaled(1));
  expectLayerRefDefaults(r);

  // Constructors given null bind nothing.
  expectLayerRefDefaults(suLayerRef(static_cast<suPartial*>(nullptr)));
  expectLayerRefDefaults(suLayerRef(static_cast<suLayerValue*>(nullptr)));
}

TEST(suLayerRefTest, OnALayerValue) {
  suLayerValue v;
  v.setFrequency(880.0);
  v.setLevel(0.25);
  v.label = "v";
  suLayerRef r(&v);
  EXPECT_EQ(&v, r.value);
  EXPECT_EQ(nullptr, r.node);
  EXPECT_EQ(880.0, r.frequency());
  EXPECT_EQ(2.0, r.frequencyRatio(440.0));
  EXPECT_EQ(0.25, r.level());
  EXPECT_EQ("v", str(r.name()));

  // The node-only properties: defaults, and their setters change nothing.
  suToneTremolo t;
  suToneVibrato vib;
  EXPECT_TRUE(r.setWidth(50.0));
  EXPECT_TRUE(r.setTremolo(&t));
  EXPECT_TRUE(r.setVibrato(&vib));
  EXPECT_TRUE(r.setNodeKind(3));
  EXPECT_FALSE(r.nodeQuery());
  EXPECT_EQ(0.0, r.width());
  EXPECT_EQ(nullptr, r.tremolo());
  EXPECT_EQ(nullptr, r.vibrato());
  EXPECT_EQ(0, r.nodeKind());
  EXPECT_EQ(nullptr, r.nodeData());
  // setNodeKind would have set a node's level to 1.
  EXPECT_EQ(0.25, v.level);

  EXPECT_TRUE(r.setScaled(1));
  EXPECT_EQ(1, v.scaled);
  EXPECT_TRUE(r.setFrequency(30000.0));
  EXPECT_EQ(20000.0, v.frequency);
  EXPECT_TRUE(r.setFrequencyProduct(100.0, 3.0));
  EXPECT_EQ(300.0, v.frequency);
  EXPECT_TRUE(r.setLevel(2.0));
  EXPECT_EQ(1.0, v.level);
  EXPECT_TRUE(r.setName("w"));
  EXPECT_EQ("w", str(v.label));

  std::unique_ptr<suPartialDesc> d(r.makeNode(150.0));
  ASSERT_NE(nullptr, d);
  EXPECT_EQ(150.0, d->frequency);
  EXPECT_EQ(2.0, d->factor);
}

TEST(suLayerRefTest, OnAPartial) {
  suPartial p;
  p.label = "p";
  suLayerRef r(&p);
  EXPECT_EQ(&p, r.node);
  EXPECT_TRUE(r.nodeQuery());
  EXPECT_EQ(440.0, r.frequency());
  EXPECT_EQ(0.5, r.level());
  EXPECT_EQ(100.0, r.width());
  EXPECT_EQ(2, r.nodeKind());
  EXPECT_EQ(&p.randomiser, r.nodeData());

  // A partial stores any frequency; its level and width keep its limits.
  EXPECT_TRUE(r.setFrequency(30000.0));
  EXPECT_EQ(30000.0, p.frequency());
  EXPECT_TRUE(r.setFrequencyProduct(110.0, 3.0));
  EXPECT_DOUBLE_EQ(330.0, p.frequency());
  EXPECT_DOUBLE_EQ(1.5, r.frequencyRatio(220.0));
  EXPECT_TRUE(r.setLevel(-1.0));
  EXPECT_EQ(0.0, p.level());
  EXPECT_TRUE(r.setWidth(50000.0));
  EXPECT_EQ(20000.0, p.noiseWidth());
  EXPECT_TRUE(r.setNodeKind(4));
  EXPECT_EQ(4, p.kind);
  EXPECT_EQ(1.0, p.level());

  suToneTremolo t;
  suToneVibrato vib;
  EXPECT_TRUE(r.setTremolo(&t));
  EXPECT_TRUE(r.setVibrato(&vib));
  EXPECT_EQ(&t, p.ampModRef());
  EXPECT_EQ(&vib, p.pitchModRef());
  EXPECT_EQ(&t, r.tremolo());
  EXPECT_EQ(&vib, r.vibrato());
  EXPECT_TRUE(r.setScaled(1));  // nothing to reach

  std::unique_ptr<suPartialDesc> d(r.makeNode(110.0));
  ASSERT_NE(nullptr, d);
  EXPECT_EQ(110.0, d->frequency);
  EXPECT_DOUBLE_EQ(3.0, d->factor);
  EXPECT_EQ(4, d->filterKind);
  EXPECT_EQ("p", str(d->label));

  // The links are the tone's settings: the partial must not delete them.
  EXPECT_TRUE(r.setTremolo(nullptr));
  EXPECT_TRUE(r.setVibrato(nullptr));
  EXPECT_EQ(nullptr, p.ampModRef());
}

// A reference bound to a group's own partial, a partial its band set
// generated and a layer value at once: getters answer from the first in
// that order, setters reach each entry that has the property.
TEST(suLayerRefTest, GettersTakeTheFirstBoundSettersReachEveryOne) {
  suPartialGroup g;
  suPartial* own = g.partials.append(new suPartial());
  ASSERT_NE(nullptr, own);
  suBandItem* lo = g.bands.append(new suBandItem());
  suBandItem* hi = g.bands.append(new suBandItem());
  lo->frequency = 100.0;
  hi->frequency = 1000.0;
  ASSERT_TRUE(g.generate(200.0));
  ASSERT_GT(g.bands.partialCount(), 0);
  suPartial* generated = g.bands.partialAt(0);
  suLayerValue v;

  own->setFrequency(300.0);
  generated->setFrequency(400.0);
  v.setFrequency(500.0);
  own->label = "own";
  generated->label = "gen";
  v.label = "val";
  suLayerRef r;
  r.node = own;
  r.node2 = generated;
  r.value = &v;
  EXPECT_EQ(300.0, r.frequency());
  EXPECT_EQ("own", str(r.name()));
  EXPECT_EQ(&own->randomiser, r.nodeData());
  r.node = nullptr;
  EXPECT_EQ(400.0, r.frequency());
  EXPECT_EQ("gen", str(r.name()));
  EXPECT_EQ(&generated->randomiser, r.nodeData());
  EXPECT_TRUE(r.nodeQuery());
  r.node2 = nullptr;
  EXPECT_EQ(500.0, r.frequency());
  EXPECT_FALSE(r.nodeQuery());

  r.node = own;
  r.node2 = generated;
  EXPECT_TRUE(r.setFrequency(25000.0));
  EXPECT_EQ(25000.0, own->frequency());
  EXPECT_EQ(25000.0, generated->frequency());
  EXPECT_EQ(20000.0, v.frequency);
  EXPECT_TRUE(r.setLevel(0.125));
  EXPECT_EQ(0.125, own->level());
  EXPECT_EQ(0.125, generated->level());
  EXPECT_EQ(0.125, v.level);
  EXPECT_TRUE(r.setName("all"));
  EXPECT_EQ("all", str(own->label));
  EXPECT_EQ("all", str(generated->label));
  EXPECT_EQ("all", str(v.label));
  EXPECT_TRUE(r.setWidth(30.0));
  EXPECT_EQ(30.0, own->noiseWidth());
  EXPECT_EQ(30.0, generated->noiseWidth());
  suToneVibrato vib;
  EXPECT_TRUE(r.setVibrato(&vib));
  EXPECT_EQ(&vib, own->pitchModRef());
  EXPECT_EQ(&vib, generated->pitchModRef());
  EXPECT_TRUE(r.setVibrato(nullptr));
}

// A value that is not a finite number changes no entry: a partial would
// store a NaN frequency as it is and take a NaN level as 0.
TEST(suLayerRefTest, NonFiniteValuesChangeNoEntry) {
  const double bad[] = {kLayerRefNaN, std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double x : bad) {
    suPartial p;
    p.setFrequency(300.0);
    p.setLevel(0.25);
    p.setNoiseWidth(40.0);
    suLayerValue v;
    v.setFrequency(500.0);
    v.setLevel(0.75);
    suLayerRef r(&p);
    r.value = &v;
    EXPECT_TRUE(r.setFrequency(x));
    EXPECT_TRUE(r.setFrequencyProduct(x, 2.0));
    EXPECT_TRUE(r.setLevel(x));
    EXPECT_TRUE(r.setWidth(x));
    EXPECT_EQ(300.0, p.frequency()) << x;
    EXPECT_EQ(0.25, p.level()) << x;
    EXPECT_EQ(40.0, p.noiseWidth()) << x;
    EXPECT_EQ(500.0, v.frequency) << x;
    EXPECT_EQ(0.75, v.level) << x;
  }
}

TEST(suLayerRefTest, CopyCloneAndResetCarryAllFourPointers) {
  suPartial a;
  suPartial b;
  suLayerValue v;
  int token = 0;
  suLayerRef r;
  r.node = &a;
  r.node2 = &b;
  r.value = &v;
  r.extra = &token;

  suLayerRef c;
  EXPECT_TRUE(c.copyFrom(r));
  EXPECT_EQ(&a, c.node);
  EXPECT_EQ(&b, c.node2);
  EXPECT_EQ(&v, c.value);
  EXPECT_EQ(&token, c.extra);

  std::unique_ptr<suLayerRef> k(r.clone());
  ASSERT_NE(nullptr, k);
  EXPECT_EQ(&a, k->node);
  EXPECT_EQ(&b, k->node2);
  EXPECT_EQ(&v, k->value);
  EXPECT_EQ(&token, k->extra);

  EXPECT_TRUE(r.reset());
  EXPECT_EQ(nullptr, r.node);
  EXPECT_EQ(nullptr, r.node2);
  EXPECT_EQ(nullptr, r.value);
  EXPECT_EQ(nullptr, r.extra);
  expectLayerRefDefaults(r);
  // The entries themselves are untouched and the copy still reaches them.
  EXPECT_EQ(440.0, c.frequency());
}
