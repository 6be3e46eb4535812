/*
 * Runs one set of tests over both variable controls, with Traits supplying what differs between
 * them. The tests cover the display names a control takes from the objects it refers to, and what
 * copying and resetting do to references and cells. They also cover how references are dropped
 * when a segment or parameter goes away, and how header and select lines are parsed. A control
 * only points at its set, map, segment, parameter and block, while the cells of its layout are its
 * own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mdefCell.h"
#include "mdefParam.h"
#include "mdefSegMap.h"
#include "mdefSegMapList.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "mdefSetupBlock.h"
#include "mdefSetupBlockList.h"
#include "mdefTone.h"
#include "mdefToneList.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"

// Both variable controls share every rule; each test runs for both.
namespace mdefVarControlTest {

std::string s(const qoStr& text) {
  return text.text();
}

// Only declared here, so a control added to Controls without its own specialization fails to
// compile instead of running with wrong expectations.
template <class Control>
struct Traits;
template <>
struct Traits<mdefVarMsbLsbControl> {
  typedef mdefVarMsbLsbParamSet Set;
  static constexpr int classCode = 2;
  static const char* sysWord() { return "sys.var.msb.lsb.0200"; }
  static const char* chWord() { return "ch.var.msb.lsb.0200"; }
};
template <>
struct Traits<mdefVarNoControl> {
  typedef mdefVarNoParamSet Set;
  static constexpr int classCode = 3;
  static const char* sysWord() { return "sys.var.no.0201"; }
  static const char* chWord() { return "ch.var.no.0201"; }
};

// The fixture holds nothing; it exists so that the typed tests have a class to hang on, and each
// reaches its control as TypeParam.
template <class Control>
class mdefVarControl : public ::testing::Test {};
typedef ::testing::Types<mdefVarMsbLsbControl, mdefVarNoControl> Controls;
TYPED_TEST_SUITE(mdefVarControl, Controls);

TYPED_TEST(mdefVarControl, NamesOfWhatItRefersTo) {
  typedef typename Traits<TypeParam>::Set Set;
  TypeParam bare;
  EXPECT_EQ(bare.classCode, Traits<TypeParam>::classCode);
  EXPECT_EQ(bare.classConstant(), 200);
  // Joining the four names tests them at once: the result is empty only if each of them is, with
  // no reference set.
  EXPECT_EQ(s(bare.refName1()) + s(bare.refName2()) + s(bare.refName3()) + s(bare.toneName()), "");

  // Key and display text differ in each object below, so the checks show which is used: refName1
  // answers the set's labels rather than "reverb", refName2 the map's text rather than "rev.map".
  Set set("reverb");
  set.labels = "Reverb/Room";
  mdefSegMap map("rev.map");
  map.text = "Rev Map";
  mdefSetupBlock block(2, "sys.fx", "System Fx");
  mdefTone tone(1, "gs", "GS", "GS音色");
  TypeParam c(2, &tone, 1, "Reverb", &set, &map);
  EXPECT_EQ(c.classCode, Traits<TypeParam>::classCode);
  EXPECT_EQ(c.scope, 2);
  EXPECT_EQ(c.extended, 1);
  EXPECT_EQ(s(c.name), "Reverb");
  EXPECT_EQ(s(c.refName1()), "Reverb/Room");
  EXPECT_EQ(s(c.refName2()), "Rev Map");
  // No select line yet: no block.
  EXPECT_EQ(s(c.refName3()), "");
  c.selectBlock = &block;
  EXPECT_EQ(s(c.refName3()), "System Fx");
  EXPECT_EQ(s(c.toneName()), "GS音色");
}

TYPED_TEST(mdefVarControl, AssignSharesReferencesAndOwnsItsCells) {
  typedef typename Traits<TypeParam>::Set Set;
  Set set("chorus");
  mdefSegMap map("m");
  mdefSegment seg("Fx", "fx");
  mdefParam* type = seg.append(new mdefParam("type", "", "n", ""));
  mdefSetupBlock block(5, "ch.fx", "");
  TypeParam c(1, nullptr, 0, "Chorus", &set, &map);
  c.selectSegment = &seg;
  c.selectParam = type;
  c.selectBlock = &block;
  // The binding points at the segment and the parameter, so the clone can be checked for a new
  // binding that still refers to the same parameter.
  c.layout.appendNew("type", nullptr, new mdefValueBinding(1, &seg, type, nullptr, "", "", "", "", "", nullptr));

  std::unique_ptr<TypeParam> copy(c.clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->classCode, Traits<TypeParam>::classCode);
  EXPECT_EQ(s(copy->name), "Chorus");
  EXPECT_EQ(copy->paramSet, &set);
  EXPECT_EQ(copy->segMap, &map);
  EXPECT_EQ(copy->selectSegment, &seg);
  EXPECT_EQ(copy->selectParam, type);
  EXPECT_EQ(copy->selectBlock, &block);
  ASSERT_EQ(copy->layout.count(), 1);
  // Cell and binding must both be new. With a shared binding, forgetting a parameter through one
  // control would also clear it in the other.
  EXPECT_NE(copy->layout.get(0), c.layout.get(0));
  EXPECT_NE(copy->layout.get(0)->binding, c.layout.get(0)->binding);
  // The cell holds its binding through a base type; the cast shows that the clone kept the
  // concrete class.
  auto* copied = dynamic_cast<mdefValueBinding*>(copy->layout.get(0)->binding);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->param, type);

  // reset clears the references and the base's fields; extended and the
  // layout stay.
  copy->extended = 1;
  EXPECT_TRUE(copy->reset());
  EXPECT_EQ(copy->classCode, Traits<TypeParam>::classCode);
  EXPECT_EQ(copy->scope, 0);
  EXPECT_EQ(s(copy->name), "");
  EXPECT_EQ(copy->paramSet, nullptr);
  EXPECT_EQ(copy->segMap, nullptr);
  EXPECT_EQ(copy->selectSegment, nullptr);
  EXPECT_EQ(copy->selectParam, nullptr);
  EXPECT_EQ(copy->selectBlock, nullptr);
  EXPECT_EQ(copy->extended, 1);
  EXPECT_EQ(copy->layout.count(), 1);
}

// A removed segment or parameter leaves no select reference pointing at
// it; the select block is no segment and stays.
TYPED_TEST(mdefVarControl, ForgetClearsTheSelectReferencesItMatches) {
  mdefSegment fx("Fx", "fx");
  mdefSegment other("Other", "other");
  mdefParam* type = fx.append(new mdefParam("type", "", "n", ""));
  mdefParam* level = fx.append(new mdefParam("level", "", "n", ""));
  mdefSetupBlock block(2, "sys.fx", "");
  TypeParam c;
  c.selectSegment = &fx;
  c.selectParam = type;
  c.selectBlock = &block;
  // The raw pointer is kept so the test can look at the binding after each call; the layout goes
  // on holding it.
  mdefValueBinding* onLevel = new mdefValueBinding(1, &fx, level, nullptr, "", "", "", "", "", nullptr);
  c.layout.appendNew("level", nullptr, onLevel);

  // Neither call touches the select references: other matches nothing, and level is used only by
  // the cell's binding. A call that finds no match still answers true.
  EXPECT_TRUE(c.forgetPrimary(&other));
  EXPECT_TRUE(c.forgetSecondary(level));
  EXPECT_EQ(c.selectSegment, &fx);
  EXPECT_EQ(c.selectParam, type);
  EXPECT_EQ(onLevel->param, nullptr);

  EXPECT_TRUE(c.forgetSecondary(type));
  EXPECT_EQ(c.selectSegment, &fx);
  EXPECT_EQ(c.selectParam, nullptr);

  // Put back so that the next call has a parameter to clear. Forgetting the segment must drop it
  // too, since type belongs to fx.
  c.selectParam = type;
  EXPECT_TRUE(c.forgetPrimary(&fx));
  EXPECT_EQ(c.selectSegment, nullptr);
  EXPECT_EQ(c.selectParam, nullptr);
  EXPECT_EQ(c.selectBlock, &block);
  EXPECT_EQ(onLevel->segment, nullptr);
}

TYPED_TEST(mdefVarControl, HeaderAndSelectLines) {
  mdefToneList tones;
  mdefTone* gs = tones.append(new mdefTone(1, "gs", "GS", "GS音色"));
  mdefSegMapList maps;
  mdefSegMap* map = maps.append(new mdefSegMap("fx.map"));
  std::string sys = Traits<TypeParam>::sysWord();
  std::string ch = Traits<TypeParam>::chWord();
  // A sys line holds word, set, name and map. A ch line has a tone after the word and may have
  // "extend.fx" before the set, which sets extended to 1. A dash for the tone, and a dash or
  // "none" for the map, leave a null reference.
  struct Case {
    std::string line;
    int scope;
    bool tone;
    int extended;
    const char* set;
    const char* name;
    bool map;
  } cases[] = {
      {sys + "\treverb\tリバーブ\tfx.map", 1, false, 0, "reverb", "リバーブ", true},
      {ch + "\t-\t-\tcho\tChorus\t-", 2, false, 0, "cho", "Chorus", false},
      {ch + "\tgs\textend.fx\tins\tInsert\tnone", 2, true, 1, "ins", "Insert", false},
  };
  for (const Case& c : cases) {
    // Starts with a text so that the check below shows it was overwritten. The set is only named
    // here: paramSet stays null, and the name comes back through this argument.
    qoStr setName("old");
    std::unique_ptr<TypeParam> control(TypeParam::fromSourceLine(c.line.c_str(), tones, maps, &setName));
    ASSERT_NE(control, nullptr) << c.line;
    EXPECT_EQ(control->classCode, Traits<TypeParam>::classCode);
    EXPECT_EQ(control->scope, c.scope) << c.line;
    EXPECT_EQ(control->tone, c.tone ? gs : nullptr) << c.line;
    EXPECT_EQ(control->extended, c.extended) << c.line;
    EXPECT_EQ(s(control->name), c.name) << c.line;
    EXPECT_EQ(s(setName), c.set) << c.line;
    EXPECT_EQ(control->segMap, c.map ? map : nullptr) << c.line;
    EXPECT_EQ(control->paramSet, nullptr) << c.line;
  }
  // Refused lines answer null: another kind of control, a word without its numeric ending, and an
  // empty line.
  for (const char* line : {"sys.fix\tx\tMaster", "ch.var.msb.lsb", ""})
    EXPECT_EQ(TypeParam::fromSourceLine(line, tones, maps, nullptr), nullptr) << line;

  mdefSegmentList segments;
  mdefSegment* fx = segments.append(new mdefSegment("Fx", "fx"));
  mdefParam* type = fx->append(new mdefParam("type", "", "n", ""));
  mdefSetupBlockList blocks;
  mdefSetupBlock* block = blocks.append(new mdefSetupBlock(2, "sys.fx", "Fx"));
  TypeParam c;
  EXPECT_TRUE(c.setSelectFromSourceFields("fx\ttype\tsys.fx", segments, blocks));
  EXPECT_EQ(c.selectSegment, fx);
  EXPECT_EQ(c.selectParam, type);
  EXPECT_EQ(c.selectBlock, block);
  // A later line replaces all three; names not found leave none.
  EXPECT_TRUE(c.setSelectFromSourceFields("fx\tmissing\tnone", segments, blocks));
  EXPECT_EQ(c.selectSegment, fx);
  EXPECT_EQ(c.selectParam, nullptr);
  EXPECT_EQ(c.selectBlock, nullptr);
  // The parameter is looked up inside the segment, so without a segment there is none, although fx
  // has a "type". The block is found on its own.
  EXPECT_TRUE(c.setSelectFromSourceFields("none\ttype\tsys.fx", segments, blocks));
  EXPECT_EQ(c.selectSegment, nullptr);
  EXPECT_EQ(c.selectParam, nullptr);
  EXPECT_EQ(c.selectBlock, block);
}

}  // namespace mdefVarControlTest
