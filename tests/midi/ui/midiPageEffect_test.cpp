// The effect pages over a real module and its parameter state, sending to
// the fake MIDI device: the type the module holds, the caption and type
// list, choosing a type, and bindings that find no port or no types. Each
// case runs for both pages and both levels (module and channel).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "../module/midiModuleTestDef.h"
#include "mdefCell.h"
#include "mdefExFormat.h"
#include "mdefItemBinding.h"
#include "mdefListItem.h"
#include "mdefSetupBlock.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"
#include "midiModuleChannel.h"
#include "midiPageEffect.h"
#include "midiParamValues.h"

using namespace midiModuleTestDef;

namespace midiPageEffectTest {

enum { kMsbLsb = 2, kNumber = 3 };
enum { kModule = 1, kChannel = 2 };

// The types of every block, in definition order (not number order). The
// second's number is the first MSB/LSB value of the third (2 * 128 + 5),
// and its MSB and LSB are the third's swapped, so a page that looks a
// type up the wrong way shows the wrong one.
struct TypeRow {
  int number;
  const char* name;
  int msb;
  int lsb;
  const char* param;  // the type-dependent parameter it switches on
  const char* value;  // with this default
};
const TypeRow kTypes[] = {
    {1, "Hall", 0, 0, "a", "11"},
    {261, "Plate", 5, 2, "a", "33"},
    {7, "Room", 2, 5, "b", "22"},
};

// One effect segment: the type parameter (controller 12), two
// type-dependent parameters a (controller 20) and b (21) and a level
// (22, initial 9) that every type keeps. Module-wide they are system
// exclusive messages (control changes need a channel) whose address ends
// in those numbers.
struct FxSegment {
  mdefSegment* segment = nullptr;
  mdefParam* type = nullptr;
  mdefParam* a = nullptr;
  mdefParam* b = nullptr;
  mdefParam* level = nullptr;
  mdefSetupBlock* block = nullptr;

  void fill(mdefSegment* s, const char* typeInitial, mdefExFormat* exclusive) {
    segment = s;
    type = addControlled(s, "type", "n", typeInitial, 12);
    a = add("a", "", 20, exclusive);
    b = add("b", "", 21, exclusive);
    level = add("level", "9", 22, exclusive);
    a->variable = 1;
    b->variable = 1;
    block = new mdefSetupBlock(4, qoStr(s->name), qoStr(""));
    for (int i = 1; i < s->params.count(); ++i)
      block->append(new mdefSetupStep(s, s->params.get(i), s->outForms.get(i), qoStr("")));
  }
  mdefParam* add(const char* name, const char* initial, int number, mdefExFormat* exclusive) {
    if (!exclusive) return addControlled(segment, name, "n", initial, number);
    mdefParam* param = segment->append(new mdefParam(qoStr(name), qoStr(name), qoStr("n"), qoStr(initial)));
    mdefOutForm* form = new mdefOutForm();
    form->kind = 8;
    form->name = name;
    form->exFormat = exclusive;
    form->exParts[0] = strFormat("40 01 %02X", number);
    form->exParts[2] = "n";
    segment->outForms.append(form);
    return param;
  }
  mdefParam* param(const char* name) const { return segment->findParam(qoStr(name)); }
};

// The type's item and a knob on it.
template <class Type>
void addTypeItem(Type* type, const FxSegment& fx, const TypeRow& row) {
  mdefListItem* item = type->items.append(new mdefListItem(qoStr(fx.segment->name), qoStr(row.param), qoStr(""),
                                                           qoStr(row.value)));
  mdefItemBinding* knob = new mdefItemBinding();
  knob->controlType = 1;
  knob->item = item;
  knob->low = "0";
  knob->high = "127";
  qoRect r(0, 0, 60, 40);
  type->layout.appendNew(qoStr(row.param), &r, knob);
}

// A module on the fake port whose definition holds, for one page kind, an
// effect block at module level (segment "sfx") and one at channel level
// (segment "fx"), both with the three types and a common knob on their
// level.
class EffectFixture {
public:
  explicit EffectFixture(int kind) : kind(kind) {
    mdefDef& def = module.definition;
    fillDefinition(def);
    const char* initial = kind == kMsbLsb ? "0" : "1";  // Hall either way
    exclusive.format = "F0 41 dev 42 12 { a a a data } sum F7";
    system.fill(new mdefSegment(qoStr("System Fx"), qoStr("sfx")), initial, &exclusive);
    def.sysSegments.insertAt(def.sysSegments.count(), system.segment);
    channelFx.fill(new mdefSegment(qoStr("Part Fx"), qoStr("fx")), initial, nullptr);
    def.chSegments.insertAt(def.chSegments.count(), channelFx.segment);
    def.commandLists.insertAt(0, system.block);
    def.commandLists.insertAt(1, channelFx.block);
    systemEntry = makeEntry(def, 1, system);
    channelEntry = makeEntry(def, 2, channelFx);
    def.sysPages.insertAt(0, systemEntry);
    def.chPages.insertAt(0, channelEntry);
    def.info.ports = 1;
    EXPECT_TRUE(module.setUp());
    module.portAt(0)->setPortName(qoStr("Fake MIDI 1"));
    fake.forget();
  }

  mdefControlBase* makeEntry(mdefDef& def, int scope, const FxSegment& fx) {
    mdefControlBase* made = nullptr;
    if (kind == kMsbLsb) {
      mdefVarMsbLsbParamSet* set = new mdefVarMsbLsbParamSet(qoStr(fx.segment->name));
      def.bankLists.insertAt(def.bankLists.count(), set);
      for (const TypeRow& row : kTypes)
        addTypeItem(set->append(new mdefVarMsbLsbType(row.number, qoStr(row.name), row.msb, row.lsb)), fx, row);
      mdefVarMsbLsbControl* c = new mdefVarMsbLsbControl(scope, nullptr, 0, qoStr("Effect"), set, nullptr);
      c->selectSegment = fx.segment;
      c->selectParam = fx.type;
      c->selectBlock = fx.block;
      addCommonKnob(c->layout, fx);
      made = c;
    } else {
      mdefVarNoParamSet* set = new mdefVarNoParamSet(qoStr(fx.segment->name));
      def.programLists.insertAt(def.programLists.count(), set);
      for (const TypeRow& row : kTypes)
        addTypeItem(set->append(new mdefVarNoType(row.number, qoStr(row.name))), fx, row);
      mdefVarNoControl* c = new mdefVarNoControl(scope, nullptr, 0, qoStr("Effect"), set, nullptr);
      c->selectSegment = fx.segment;
      c->selectParam = fx.type;
      c->selectBlock = fx.block;
      addCommonKnob(c->layout, fx);
      made = c;
    }
    made->classCode = kind;
    return made;
  }

  static void addCommonKnob(mdefCellList& layout, const FxSegment& fx) {
    qoRect r(0, 0, 60, 40);
    layout.appendNew(qoStr("Level"), &r,
                     new mdefValueBinding(1, fx.segment, fx.level, fx.segment->outForms.get(3), qoStr("0"),
                                          qoStr("0"), qoStr("127"), qoStr(""), qoStr(""), nullptr));
  }

  // The value the type parameter holds for the type of that row.
  int valueOfRow(int row) const {
    const TypeRow& t = kTypes[row];
    return kind == kMsbLsb ? t.msb * 128 + t.lsb : t.number;
  }

  int kind;
  FakePort fake;
  mdefExFormat exclusive;
  midiModule module;
  FxSegment system;
  FxSegment channelFx;
  mdefControlBase* systemEntry = nullptr;
  mdefControlBase* channelEntry = nullptr;
};

struct Case {
  int kind;
  int level;
  const char* name;
};

class EffectPage : public ::testing::TestWithParam<Case> {
protected:
  EffectPage() : fx(GetParam().kind) { newPage(); }

  void newPage() {
    msbLsb.reset();
    number.reset();
    if (GetParam().kind == kMsbLsb)
      msbLsb.reset(new midiPageEffectMsbLsb());
    else
      number.reset(new midiPageEffectNumber());
    page = msbLsb ? static_cast<midiPageCtrlMap*>(msbLsb.get()) : number.get();
  }

  bool isModule() const { return GetParam().level == kModule; }
  const FxSegment& segment() const { return isModule() ? fx.system : fx.channelFx; }

  // Binds the page at the case's level (channel 3 of the port).
  bool bind(int port = 0, int channel = kChannelIndex) {
    const qoRect rect(0, 0, 400, 300);
    const qoRect area(0, 40, 400, 260);
    if (msbLsb) {
      const auto* entry = static_cast<const mdefVarMsbLsbControl*>(isModule() ? fx.systemEntry : fx.channelEntry);
      return isModule() ? msbLsb->bindSystem(rect, 0, &area, 200, &fx.module, entry)
                        : msbLsb->bindChannel(rect, 0, &area, 200, &fx.module, port, channel, entry);
    }
    const auto* entry = static_cast<const mdefVarNoControl*>(isModule() ? fx.systemEntry : fx.channelEntry);
    return isModule() ? number->bindSystem(rect, 0, &area, 200, &fx.module, entry)
                      : number->bindChannel(rect, 0, &area, 200, &fx.module, port, channel, entry);
  }
  bool readType() { return msbLsb ? msbLsb->readType() : number->readType(); }
  midiParamValues* pageTypeParam() { return msbLsb ? msbLsb->typeParam : number->typeParam; }

  // The module's values of the segment's parameter (the bound channel's at
  // channel level).
  midiParamValues* values(const char* name) {
    const FxSegment& s = segment();
    if (isModule()) return fx.module.entryOf(s.segment, s.param(name));
    return fx.module.channelAt(0, kChannelIndex)->channelValues(s.segment, s.param(name));
  }
  // The message of parameter number (20 a, 21 b, 22 level) with that
  // value: a control change on the bound channel, module-wide a system
  // exclusive message shown as F0, its address's last byte and its value.
  static Bytes message(int status, int number, int value) {
    return Bytes{static_cast<unsigned char>(status), static_cast<unsigned char>(number),
                 static_cast<unsigned char>(value)};
  }
  Bytes expected(int number, int value) const {
    return message(isModule() ? 0xF0 : 0xB0 + kChannelIndex, number, value);
  }
  std::vector<Bytes> sent() const {
    std::vector<Bytes> out;
    for (const midiFakeMessage& m : fx.fake.device.messages) {
      if (!m.isLong) out.push_back(m.bytes);
      else if (m.bytes.size() > 8) out.push_back(message(m.bytes[0], m.bytes[7], m.bytes[8]));
    }
    return out;
  }
  // The type-dependent parameters switched on, by name.
  std::string active() {
    std::string names;
    for (const char* name : {"a", "b"})
      if (values(name)->isExport()) names += name;
    return names;
  }

  static const int kChannelIndex = 3;
  EffectFixture fx;
  std::unique_ptr<midiPageEffectMsbLsb> msbLsb;
  std::unique_ptr<midiPageEffectNumber> number;
  midiPageCtrlMap* page = nullptr;
};

// The held type is found by its MSB and LSB (2 * 128 + 5 is Room, not the
// type numbered 261) or by its number, whatever its row; the caption is
// its three-digit number, a blank and its name, and its controllers and
// the common ones become widgets.
TEST_P(EffectPage, ShowsTheHeldTypeWhateverItsRow) {
  values("type")->set(0, GetParam().kind == kMsbLsb ? 2 * 128 + 5 : 7);
  ASSERT_TRUE(bind());
  EXPECT_EQ(page->typeCaption(), qoStr("007 Room"));
  EXPECT_EQ(page->caption.text(), qoStr("007 Room"));
  EXPECT_EQ(page->currentTypeRow(), 2);
  EXPECT_EQ(page->typeWidgets.count(), 1);
  EXPECT_EQ(page->commonWidgets.count(), 1);

  for (int row : {1, 0, 2}) {
    values("type")->set(0, fx.valueOfRow(row));
    EXPECT_TRUE(readType()) << row;
    EXPECT_EQ(page->currentTypeRow(), row);
    EXPECT_EQ(page->typeCaption(), strFormat("%03d %s", kTypes[row].number, kTypes[row].name));
  }
}

// The list keeps the definition's order, labelled with the types' own
// numbers and keyed by row.
TEST_P(EffectPage, TypeListLabelsTheTypesInDefinitionOrder) {
  ASSERT_TRUE(bind());
  EXPECT_EQ(page->typeCaption(), qoStr("001 Hall"));
  const qoChoiceList& list = page->typeList.choices;
  ASSERT_EQ(list.count(), 3);
  const char* labels[] = {"001 Hall", "261 Plate", "007 Room"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list.labelAt(i), qoStr(labels[i]));
    EXPECT_EQ(list.valueAt(i), strFormat("%d", i));
  }
}

// Choosing a type stores it, switches its parameter on with its default
// (whatever the value was), the other type's off, and sends only the
// block's active parameters.
TEST_P(EffectPage, ChoosingATypeActivatesItsDefaultsAndSendsOnlyActiveOnes) {
  ASSERT_TRUE(bind());
  EXPECT_EQ(active(), "a");
  values("b")->set(0, 99);
  fx.fake.forget();

  ASSERT_TRUE(page->typeChosen(nullptr, 2));
  EXPECT_EQ(values("type")->get(0), fx.valueOfRow(2));
  EXPECT_EQ(page->typeCaption(), qoStr("007 Room"));
  EXPECT_EQ(active(), "b");
  EXPECT_EQ(values("b")->get(0), 22);
  EXPECT_EQ(sent(), (std::vector<Bytes>{expected(21, 22), expected(22, 9)}));
  EXPECT_EQ(page->typeWidgets.count(), 1);

  // The type list's choice reaches the page through its command.
  fx.fake.forget();
  page->onCommand(0, midiPageCtrlMap::kCommandType, 1);
  EXPECT_EQ(values("type")->get(0), fx.valueOfRow(1));
  EXPECT_EQ(page->typeCaption(), qoStr("261 Plate"));
  EXPECT_EQ(active(), "a");
  EXPECT_EQ(values("a")->get(0), 33);
  EXPECT_EQ(sent(), (std::vector<Bytes>{expected(20, 33), expected(22, 9)}));
}

// A row outside the list changes nothing and sends nothing.
TEST_P(EffectPage, ARowOutsideTheListChangesNothing) {
  ASSERT_TRUE(bind());
  fx.fake.forget();
  for (int row : {-1, 3}) {
    EXPECT_FALSE(page->typeChosen(nullptr, row)) << row;
    EXPECT_EQ(page->typeCaption(), qoStr("001 Hall"));
    EXPECT_EQ(values("type")->get(0), fx.valueOfRow(0));
  }
  EXPECT_TRUE(sent().empty());
}

// A held value that names no type shows "no effects" and no type widgets.
TEST_P(EffectPage, AnUnknownHeldValueShowsNoEffects) {
  values("type")->set(0, 100);
  ASSERT_TRUE(bind());
  EXPECT_EQ(page->typeCaption(), qoStr("no effects"));
  EXPECT_EQ(page->currentTypeRow(), -1);
  EXPECT_EQ(page->typeWidgets.count(), 0);
  EXPECT_EQ(page->commonWidgets.count(), 1);
}

// Without types, or without a type set at all, the page shows "no
// effects" and a choice is refused.
TEST_P(EffectPage, AnEmptyTypeListShowsNoEffects) {
  for (bool withoutSet : {false, true}) {
    mdefControlBase* entry = isModule() ? fx.systemEntry : fx.channelEntry;
    if (fx.kind == kMsbLsb) {
      auto* c = static_cast<mdefVarMsbLsbControl*>(entry);
      c->paramSet->deleteAll();
      if (withoutSet) c->paramSet = nullptr;
    } else {
      auto* c = static_cast<mdefVarNoControl*>(entry);
      c->paramSet->deleteAll();
      if (withoutSet) c->paramSet = nullptr;
    }
    ASSERT_TRUE(bind());
    EXPECT_EQ(page->typeCaption(), qoStr("no effects")) << withoutSet;
    EXPECT_EQ(page->caption.text(), qoStr("no effects"));
    EXPECT_EQ(page->currentTypeRow(), -1);
    EXPECT_EQ(page->typeList.choices.count(), 0);
    EXPECT_EQ(page->typeControllers(), nullptr);
    EXPECT_EQ(page->typeWidgets.count(), 0);
    EXPECT_FALSE(page->typeChosen(nullptr, 0));
  }
}

// The current type survives a rebinding only as the module holds it.
TEST_P(EffectPage, ARebindingShowsWhatTheModuleHolds) {
  ASSERT_TRUE(bind());
  ASSERT_TRUE(page->typeChosen(nullptr, 2));
  values("type")->set(0, fx.valueOfRow(1));
  ASSERT_TRUE(bind());
  EXPECT_EQ(page->currentTypeRow(), 1);
}

const Case kCases[] = {
    {kMsbLsb, kModule, "MsbLsbModule"},
    {kMsbLsb, kChannel, "MsbLsbChannel"},
    {kNumber, kModule, "NumberModule"},
    {kNumber, kChannel, "NumberChannel"},
};
INSTANTIATE_TEST_SUITE_P(Pages, EffectPage, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A channel of a port the module does not have: no channel, no type
// parameter, no fault; the page shows the first type and a choice changes
// only the page.
class EffectPageChannelOnly : public EffectPage {};

TEST_P(EffectPageChannelOnly, AChannelOfAMissingPortGivesNoTypeParameter) {
  for (int port : {1, -1}) {
    newPage();
    fx.fake.forget();
    ASSERT_TRUE(bind(port, 3)) << port;
    EXPECT_EQ(pageTypeParam(), nullptr);
    EXPECT_FALSE(readType());
    EXPECT_EQ(page->typeCaption(), qoStr("001 Hall"));
    EXPECT_EQ(page->commonWidgets.count(), 1);
    EXPECT_TRUE(page->typeChosen(nullptr, 2));
    EXPECT_EQ(page->typeCaption(), qoStr("007 Room"));
    EXPECT_EQ(page->typeWidgets.count(), 1);
    EXPECT_TRUE(sent().empty());
  }
}

const Case kChannelCases[] = {
    {kMsbLsb, kChannel, "MsbLsb"},
    {kNumber, kChannel, "Number"},
};
INSTANTIATE_TEST_SUITE_P(Pages, EffectPageChannelOnly, ::testing::ValuesIn(kChannelCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace midiPageEffectTest

namespace midiPageEffectTest {

// A module without ports still holds its type: the module-level page
// shows and stores it, and nothing is sent.
TEST(midiPageEffectModule, AModuleWithoutPortsKeepsItsType) {
  EffectFixture fx(kMsbLsb);
  ASSERT_TRUE(fx.module.removePort(0));
  midiPageEffectMsbLsb page;
  const qoRect rect(0, 0, 400, 300);
  ASSERT_TRUE(page.bindSystem(rect, 0, nullptr, 200, &fx.module,
                              static_cast<const mdefVarMsbLsbControl*>(fx.systemEntry)));
  EXPECT_EQ(page.port, nullptr);
  ASSERT_NE(page.typeParam, nullptr);
  EXPECT_TRUE(page.typeChosen(nullptr, 2));
  EXPECT_EQ(fx.module.entryOf(fx.system.segment, fx.system.type)->get(0), 2 * 128 + 5);
  EXPECT_TRUE(fx.module.entryOf(fx.system.segment, fx.system.b)->isExport());
  EXPECT_TRUE(fx.fake.device.messages.empty());
}

// A page bound to no effect block shows "no effects", makes no widgets
// and refuses a choice.
TEST(midiPageEffectModule, NoBlockShowsNoEffects) {
  EffectFixture fx(kNumber);
  const qoRect rect(0, 0, 400, 300);
  midiPageEffectNumber system;
  ASSERT_TRUE(system.bindSystem(rect, 0, nullptr, 200, &fx.module, nullptr));
  midiPageEffectMsbLsb channel;
  ASSERT_TRUE(channel.bindChannel(rect, 0, nullptr, 200, &fx.module, 0, 3, nullptr));
  for (midiPageCtrlMap* page : {static_cast<midiPageCtrlMap*>(&system), static_cast<midiPageCtrlMap*>(&channel)}) {
    EXPECT_EQ(page->typeCaption(), qoStr("no effects"));
    EXPECT_EQ(page->currentTypeRow(), -1);
    EXPECT_EQ(page->commonControllers(), nullptr);
    EXPECT_EQ(page->typeWidgets.count() + page->commonWidgets.count(), 0);
    EXPECT_FALSE(page->typeChosen(nullptr, 0));
  }
  EXPECT_EQ(system.typeParam, nullptr);
  EXPECT_EQ(channel.typeParam, nullptr);
}

// The window an effect page lies in: its commands go to the page, as the
// module windows hand theirs on.
struct EffectPageWin : qoWin {
  midiPageCtrlMap* page = nullptr;
  bool onCommand(WPARAM w, LPARAM l) override { return page ? page->onCommand(0, (unsigned)w, (int)l) : false; }
};

// Through a real window: a press on the caption opens the type list on
// the held type's row; a click on another row stores that type in the
// channel and sends the block's active parameters.
TEST(midiPageEffectWindow, ACaptionClickChoosesATypeForTheChannel) {
  EffectFixture fx(kMsbLsb);
  midiModuleChannel* channel = fx.module.channelAt(0, 3);
  channel->channelValues(fx.channelFx.segment, fx.channelFx.type)->set(0, 2 * 128 + 5);
  midiPageEffectMsbLsb page;
  std::unique_ptr<EffectPageWin> win(new EffectPageWin());
  win->page = &page;
  win->storedPosition.set(100, 100);
  win->storedSize.set(400, 300);
  ASSERT_TRUE(win->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  pumpAllMessages();
  const qoRect rect(0, 0, 400, 300);
  ASSERT_TRUE(page.bindChannel(rect, 0, nullptr, 200, &fx.module, 0, 3,
                               static_cast<const mdefVarMsbLsbControl*>(fx.channelEntry)));
  fx.fake.forget();

  qoCtrlEvent press;
  press.pointerId = qoCtrlEvent::kMousePointer;
  press.kind = qoCtrlEvent::kPress;
  press.x = 20;
  press.y = 10;
  press.button = 1;
  press.primary = true;
  press.window = win.get();
  EXPECT_EQ(page.onMouseDown(&press), 1);
  ASSERT_NE(page.typeList.hwnd, nullptr);
  EXPECT_EQ(page.typeList.choices.selectedIndex(), 2);

  const int y = 1 + page.typeList.rowHeight + page.typeList.rowHeight / 2;  // row 1
  SendMessageA(page.typeList.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, y));
  SendMessageA(page.typeList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
  pumpAllMessages();
  EXPECT_EQ(page.typeList.hwnd, nullptr);
  EXPECT_EQ(channel->channelValues(fx.channelFx.segment, fx.channelFx.type)->get(0), 5 * 128 + 2);
  EXPECT_EQ(page.caption.text(), qoStr("261 Plate"));
  EXPECT_EQ(fx.fake.sent(), (std::vector<Bytes>{{0xB3, 20, 33}, {0xB3, 22, 9}}));

  DestroyWindow(win->hwnd);
  pumpAllMessages();
}

}  // namespace midiPageEffectTest
