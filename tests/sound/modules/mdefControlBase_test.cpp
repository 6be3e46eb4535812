#include <gtest/gtest.h>

#include <memory>

#include "mdefCell.h"
#include "mdefChannelBinding.h"
#include "mdefControlBase.h"
#include "mdefDef.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefTone.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarNoControl.h"

namespace mdefControlBaseTest {

TEST(mdefControlBase, BaseAnswersNoNamesAndTheToneName) {
  mdefControlBase control;
  EXPECT_EQ(control.classCode, 0);
  EXPECT_EQ(control.classConstant(), 0);
  EXPECT_EQ(std::string(control.refName1().text()), "");
  EXPECT_EQ(std::string(control.refName2().text()), "");
  EXPECT_EQ(std::string(control.refName3().text()), "");
  EXPECT_EQ(std::string(control.toneName().text()), "");

  // The tone's name, never its identifier or short name.
  mdefTone tone(1, "gs", "GS", "\x83\x57\x81\x5b\x83\x47\x83\x58");
  control.tone = &tone;
  EXPECT_EQ(std::string(control.toneName().text()), "\x83\x57\x81\x5b\x83\x47\x83\x58");
  EXPECT_TRUE(control.forgetPrimary(nullptr));
  EXPECT_TRUE(control.forgetSecondary(nullptr));
}

// assign copies scope, name, tone and extended, whatever the classes; each
// control keeps its own class.
TEST(mdefControlBase, AssignKeepsEachClassCode) {
  mdefTone tone(2, "drum", "D", "Drums");
  mdefVarMsbLsbControl msbLsb;
  msbLsb.scope = 2;
  msbLsb.name = "Reverb";
  msbLsb.tone = &tone;
  msbLsb.extended = 1;
  mdefVarNoControl number;
  mdefControlBase fixed(1);

  struct Case {
    mdefControlBase* target;
    const mdefControlBase* source;
    int classCode;
  } cases[] = {{&fixed, &msbLsb, 1}, {&number, &msbLsb, 3}, {&msbLsb, &fixed, 2}};
  for (const Case& c : cases) {
    EXPECT_TRUE(c.target->assign(*c.source)) << c.classCode;
    EXPECT_EQ(c.target->classCode, c.classCode);
    EXPECT_EQ(c.target->scope, c.source->scope) << c.classCode;
    EXPECT_EQ(c.target->name, c.source->name) << c.classCode;
    EXPECT_EQ(c.target->tone, c.source->tone) << c.classCode;
    EXPECT_EQ(c.target->extended, c.source->extended) << c.classCode;
  }
  EXPECT_EQ(msbLsb.scope, 2);
  EXPECT_EQ(std::string(msbLsb.name.text()), "Reverb");
  EXPECT_EQ(msbLsb.tone, &tone);

  // The name is the target's own copy.
  mdefControlBase copy;
  copy.assign(number);
  number.name = "changed";
  EXPECT_EQ(std::string(copy.name.text()), "Reverb");
}

// A removal announced to a control through the base reaches the value
// bindings of its layout and the select references; cells without a
// binding and bindings of other segments stay.
TEST(mdefControlBase, ForgetReachesTheBindingsOfAVariableControlsLayout) {
  mdefSegment removed;
  mdefSegment kept;
  mdefParam removedParam;
  mdefParam keptParam;
  std::unique_ptr<mdefControlBase> controls[] = {
      std::unique_ptr<mdefControlBase>(new mdefVarMsbLsbControl()),
      std::unique_ptr<mdefControlBase>(new mdefVarNoControl()),
  };
  for (auto& control : controls) {
    mdefCellList* layout = nullptr;
    if (auto* m = dynamic_cast<mdefVarMsbLsbControl*>(control.get())) {
      m->selectSegment = &removed;
      m->selectParam = &removedParam;
      layout = &m->layout;
    }
    if (auto* n = dynamic_cast<mdefVarNoControl*>(control.get())) {
      n->selectSegment = &removed;
      n->selectParam = &removedParam;
      layout = &n->layout;
    }
    ASSERT_NE(layout, nullptr);
    mdefValueBinding* onRemoved = new mdefValueBinding();
    onRemoved->segment = &removed;
    onRemoved->param = &keptParam;
    mdefValueBinding* onKept = new mdefValueBinding();
    onKept->segment = &kept;
    onKept->param = &removedParam;
    layout->appendNew("a", nullptr, onRemoved);
    layout->appendNew("b", nullptr, nullptr);
    layout->appendNew("c", nullptr, new mdefChannelBinding());
    layout->appendNew("d", nullptr, onKept);

    EXPECT_TRUE(control->forgetPrimary(&removed)) << control->classCode;
    EXPECT_EQ(onRemoved->segment, nullptr) << control->classCode;
    EXPECT_EQ(onRemoved->param, nullptr) << control->classCode;
    EXPECT_EQ(onKept->segment, &kept) << control->classCode;
    EXPECT_EQ(onKept->param, &removedParam) << control->classCode;

    EXPECT_TRUE(control->forgetSecondary(&removedParam)) << control->classCode;
    EXPECT_EQ(onKept->segment, &kept) << control->classCode;
    EXPECT_EQ(onKept->param, nullptr) << control->classCode;
    EXPECT_EQ(layout->count(), 4) << control->classCode;
  }
  // The select references pointed at the removed segment: they go too.
  auto* m = static_cast<mdefVarMsbLsbControl*>(controls[0].get());
  EXPECT_EQ(m->selectSegment, nullptr);
  EXPECT_EQ(m->selectParam, nullptr);
}

// A variable control deletes its cells, and they their bindings.
TEST(mdefControlBase, AVariableControlDeletesItsCellsAndTheirBindings) {
  static int deaths = 0;
  class Counted : public mdefKind {
  public:
    ~Counted() override { ++deaths; }
  };
  deaths = 0;
  {
    mdefVarMsbLsbControl msbLsb;
    msbLsb.layout.appendNew("x", nullptr, new Counted());
    msbLsb.layout.appendNew("y", nullptr, nullptr);
    mdefVarNoControl number;
    number.layout.appendNew("z", nullptr, new Counted());
  }
  EXPECT_EQ(deaths, 2);
}

// The definition's reset reaches the bindings through its controls and
// their cells: each is deleted once, and none again with the definition.
TEST(mdefControlBase, ADefinitionsResetDeletesTheBindingsOfItsControlsOnce) {
  static int resetDeaths = 0;
  class Counted : public mdefKind {
  public:
    ~Counted() override { ++resetDeaths; }
  };
  resetDeaths = 0;
  {
    mdefDef def;
    mdefVarMsbLsbControl* sys = new mdefVarMsbLsbControl();
    sys->layout.appendNew("s", nullptr, new Counted());
    def.sysPages.append(sys);
    mdefVarNoControl* ch = new mdefVarNoControl();
    ch->layout.appendNew("c1", nullptr, new Counted());
    ch->layout.appendNew("c2", nullptr, new Counted());
    def.chPages.append(ch);
    EXPECT_TRUE(def.reset());
    EXPECT_EQ(resetDeaths, 3);
    EXPECT_EQ(def.sysPages.count(), 0);
    EXPECT_EQ(def.chPages.count(), 0);
  }
  EXPECT_EQ(resetDeaths, 3);
}

}  // namespace mdefControlBaseTest
