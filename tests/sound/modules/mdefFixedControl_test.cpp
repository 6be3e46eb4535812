/*
 * Exercises mdefFixedControl on objects built in memory: its constructors, its cloning and
 * assignment, its parsing from tab-separated source lines, and the clearing of references when a
 * segment or parameter goes away. Cells carry value bindings that point at segments, parameters
 * and output forms, and the tests keep raw pointers to those so they can check identity
 * afterwards. The last test goes through mdefDef, which has to pass a removal on to the system
 * pages and the channel pages alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mdefCell.h"
#include "mdefDef.h"
#include "mdefFixedControl.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefTone.h"
#include "mdefToneList.h"
#include "mdefValueBinding.h"
#include "mdefVarNoControl.h"

namespace mdefFixedControlTest {

// Gives a std::string, so EXPECT_EQ compares contents and results can be joined with +.
std::string s(const qoStr& text) {
  return text.text();
}

TEST(mdefFixedControl, ConstructorsAndNames) {
  mdefFixedControl bare;
  EXPECT_EQ(bare.classCode, 1);
  EXPECT_EQ(bare.classConstant(), 0);
  EXPECT_EQ(bare.scope, 0);
  EXPECT_EQ(bare.tone, nullptr);
  EXPECT_EQ(bare.extended, 0);
  EXPECT_EQ(s(bare.name), "");
  EXPECT_EQ(bare.layout.count(), 0);

  // The tone is a local declared before the control that points at it, so it outlives the control.
  mdefTone tone(1, "gs", "GS", "GS音色");
  mdefFixedControl c(2, &tone, 1, "Filter");
  EXPECT_EQ(c.classCode, 1);
  EXPECT_EQ(c.scope, 2);
  EXPECT_EQ(c.tone, &tone);
  EXPECT_EQ(c.extended, 1);
  EXPECT_EQ(s(c.name), "Filter");
  // Joining the three names lets one check cover them: the result is empty only if each part is.
  EXPECT_EQ(s(c.refName1()) + s(c.refName2()) + s(c.refName3()), "");
  EXPECT_EQ(s(c.toneName()), "GS音色");
}

// A copy holds clones of the cells and of their bindings: removing a
// segment from the original's bindings leaves the copy's.
TEST(mdefFixedControl, CloneOwnsItsCellsAndPassesRemovalsToItsBindings) {
  // vol and pan stay in use below as identities: a binding still refers to them or has been set to
  // null.
  mdefSegment seg("Part", "part");
  mdefParam* vol = seg.append(new mdefParam("vol", "", "n", ""));
  mdefParam* pan = seg.append(new mdefParam("pan", "", "n", ""));
  mdefFixedControl c(1, nullptr, 0, "Master");
  c.layout.appendNew("vol", nullptr, new mdefValueBinding(1, &seg, vol, nullptr, "", "", "", "", "", nullptr));
  c.layout.appendNew("pan", nullptr, new mdefValueBinding(1, &seg, pan, nullptr, "", "", "", "", "", nullptr));
  // A cell without a binding: cloning and both forget calls have to get past the null.
  c.layout.appendNew("gap", nullptr, nullptr);

  // clone hands over a new object, and the unique_ptr deletes it at the end of the test.
  std::unique_ptr<mdefFixedControl> copy(c.clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->classCode, 1);
  EXPECT_EQ(copy->scope, 1);
  EXPECT_EQ(s(copy->name), "Master");
  ASSERT_EQ(copy->layout.count(), 3);
  EXPECT_NE(copy->layout.get(0), c.layout.get(0));
  EXPECT_NE(copy->layout.get(0)->binding, c.layout.get(0)->binding);
  EXPECT_EQ(s(copy->layout.get(1)->label), "pan");

  // Clears the parameter in the binding on pan and leaves the one on vol, though both bindings
  // share the segment.
  EXPECT_TRUE(c.forgetSecondary(pan));
  // The static_cast holds for cells 0 and 1 because both were built with an mdefValueBinding.
  EXPECT_EQ(static_cast<mdefValueBinding*>(c.layout.get(1)->binding)->param, nullptr);
  EXPECT_EQ(static_cast<mdefValueBinding*>(c.layout.get(0)->binding)->param, vol);
  EXPECT_TRUE(c.forgetPrimary(&seg));
  EXPECT_EQ(static_cast<mdefValueBinding*>(c.layout.get(0)->binding)->segment, nullptr);
  // The clone's bindings are separate objects but point at the same segment and parameters as the
  // original's, so they still show &seg and pan.
  EXPECT_EQ(static_cast<mdefValueBinding*>(copy->layout.get(0)->binding)->segment, &seg);
  EXPECT_EQ(static_cast<mdefValueBinding*>(copy->layout.get(1)->binding)->param, pan);

  // Assigning again replaces the cells held so far.
  mdefFixedControl other;
  other.layout.appendNew("only", nullptr, nullptr);
  EXPECT_TRUE(copy->assign(other));
  ASSERT_EQ(copy->layout.count(), 1);
  EXPECT_EQ(s(copy->layout.get(0)->label), "only");
}

TEST(mdefFixedControl, HeaderLines) {
  mdefToneList tones;
  mdefTone* gs = tones.append(new mdefTone(1, "gs", "GS", "GS音色"));
  // One source line with its expected result; tone tells whether the gs tone is expected, and the
  // fields after made matter only when a control is made. In the ch.fix lines the extended flag is
  // 1 for extend.fx, and 0 for both "-" and extend.
  struct Case {
    const char* line;
    bool made;
    int scope;
    bool tone;
    int extended;
    const char* name;
  } cases[] = {
      {"sys.fix\tx\tMaster", true, 1, false, 0, "Master"},
      {"ch.fix\t-\t-\tx\tFilter", true, 2, false, 0, "Filter"},
      {"ch.fix\tgs\textend.fx\tx\tGS Fx", true, 2, true, 1, "GS Fx"},
      // An id not in the tone list: shown for every tone.
      {"ch.fix\txg\textend\tx\tXG", true, 2, false, 0, "XG"},
      {"ch.var.no.0201\tgs\t-\tset\tName", false, 0, false, 0, ""},
      {"// sys.fix\tx\tMaster", false, 0, false, 0, ""},
      {"", false, 0, false, 0, ""},
  };
  for (const Case& c : cases) {
    // A null result is the normal answer for a comment, an empty line or another keyword, so it is
    // checked against made before any field is read.
    std::unique_ptr<mdefFixedControl> control(mdefFixedControl::fromSourceLine(c.line, tones));
    ASSERT_EQ(control != nullptr, c.made) << c.line;
    if (!control) continue;
    EXPECT_EQ(control->classCode, 1) << c.line;
    EXPECT_EQ(control->scope, c.scope) << c.line;
    EXPECT_EQ(control->tone, c.tone ? gs : nullptr) << c.line;
    EXPECT_EQ(control->extended, c.extended) << c.line;
    EXPECT_EQ(s(control->name), c.name) << c.line;
  }
}

// The definition announces a removal to both control lists: the value
// bindings of a fixed control lose the segment with its parameter and
// output form, a variable control its select references; entries of
// other segments stay.
TEST(mdefFixedControl, ADefinitionsRemovalReachesBindingsAndSelectReferences) {
  mdefDef def;
  mdefSegment* fx = def.sysSegments.append(new mdefSegment("Fx", "fx"));
  mdefParam* type = fx->append(new mdefParam("type", "", "n", ""));
  mdefOutForm* form = new mdefOutForm();
  form->name = "type";
  fx->outForms.append(form);
  mdefSegment* part = def.chSegments.append(new mdefSegment("Part", "part"));
  mdefParam* vol = part->append(new mdefParam("vol", "", "n", ""));
  mdefSetupBlock* block = def.commandLists.append(new mdefSetupBlock(2, "sys.fx", ""));

  mdefFixedControl* fixed = new mdefFixedControl(1, nullptr, 0, "Fx");
  // onFx and onPart are kept so their fields can be read after the removal; the cells holding them
  // stay in place.
  mdefValueBinding* onFx = new mdefValueBinding(1, fx, type, form, "", "", "", "", "", nullptr);
  fixed->layout.appendNew("type", nullptr, onFx);
  def.sysPages.append(fixed);
  mdefVarNoControl* variable = new mdefVarNoControl();
  variable->selectSegment = fx;
  variable->selectParam = type;
  variable->selectBlock = block;
  mdefValueBinding* onPart = new mdefValueBinding(1, part, vol, nullptr, "", "", "", "", "", nullptr);
  variable->layout.appendNew("vol", nullptr, onPart);
  def.chPages.append(variable);

  // Removing the segment has to clear the parameter and form too, since both belong to it;
  // selectBlock is an independent reference and survives.
  EXPECT_TRUE(def.forgetSegment(fx));
  EXPECT_EQ(onFx->segment, nullptr);
  EXPECT_EQ(onFx->param, nullptr);
  EXPECT_EQ(onFx->outForm, nullptr);
  EXPECT_EQ(variable->selectSegment, nullptr);
  EXPECT_EQ(variable->selectParam, nullptr);
  EXPECT_EQ(variable->selectBlock, block);
  EXPECT_EQ(onPart->segment, part);
  EXPECT_EQ(onPart->param, vol);

  // Removing a parameter is narrower: the binding keeps its segment and loses just the parameter.
  EXPECT_TRUE(def.forgetParam(vol));
  EXPECT_EQ(onPart->segment, part);
  EXPECT_EQ(onPart->param, nullptr);
}

}  // namespace mdefFixedControlTest
