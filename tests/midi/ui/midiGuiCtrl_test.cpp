// Module parameter controls over a real module's parameter state, sending
// to the fake MIDI device, with their knob and fader drags.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../module/midiModuleTestDef.h"
#include "mdefCell.h"
#include "mdefItemBinding.h"
#include "mdefListItem.h"
#include "mdefSegMap.h"
#include "mdefTable.h"
#include "mdefValueBinding.h"
#include "midiFaderDrag.h"
#include "midiGuiCtrl.h"
#include "midiKnobDrag.h"
#include "midiModuleChannel.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "muiMain.h"
#include "qoDraw.h"
#include "qoPopupMenu.h"
#include "qowSkinSlider.h"
#include "midiUiTestKit.h"

using namespace midiModuleTestDef;

namespace {

// The page: starts the drags the controls ask for and records notices.
struct RecordingPage : midiGuiCtrl::panelHost {
  std::unique_ptr<midiKnobDrag> knob;
  std::unique_ptr<midiFaderDrag> fader;
  int switchPresses = 0;
  std::vector<int> notices;  // the control's value at each notice
  double lastStep = 0.0;

  bool startKnobDrag(qoCtrlEvent* event, midiGuiCtrl* control, double step) override {
    lastStep = step;
    knob.reset(new midiKnobDrag());
    return knob->start(event, control, this, 7, 8, step, event->y);
  }
  bool startFaderDrag(qoCtrlEvent* event, midiGuiCtrl* control) override {
    fader.reset(new midiFaderDrag());
    return fader->start(event, control, this, 7, 8, static_cast<qowSkinSlider*>(control->fader()), event->x);
  }
  bool onSwitchPressed(qoCtrlEvent*, midiGuiCtrl*) override {
    ++switchPresses;
    return true;
  }
  bool onValueNotice(qoCtrl* control, int code, int a, int b) override {
    EXPECT_EQ(code, 14);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    notices.push_back(control->value());
    return true;
  }
};

// A module on the fake port with the channel segment "v.part", a note
// segment "drum" (d.level, initial 100, controller 20) and a system
// segment "sys" (rev, initial 40, controller 91).
struct ModuleFixture {
  FakePort fake;
  midiModule module;
  mdefSegment* part = nullptr;
  mdefSegment* drum = nullptr;
  mdefSegment* sys = nullptr;

  ModuleFixture() {
    part = fillDefinition(module.definition);
    drum = new mdefSegment(qoStr("Drum"), qoStr("drum"));
    module.definition.noteSegments.insertAt(0, drum);
    addControlled(drum, "d.level", "n", "100", 20);
    sys = new mdefSegment(qoStr("System"), qoStr("sys"));
    module.definition.sysSegments.insertAt(0, sys);
    addControlled(sys, "rev", "n", "40", 91);
    module.definition.info.ports = 1;
    EXPECT_TRUE(module.setUp());
    module.portAt(0)->setPortName(qoStr("Fake MIDI 1"));
    fake.forget();
  }
  midiParamValues* channelArray(const char* name, int channel = 0) {
    return module.channelAt(0, channel)->findChannelSet(qoStr("v.part"))->findArrayByName(qoStr(name));
  }
};

// A cell 60 x 40 holding an item binding on set/item.
std::unique_ptr<mdefCell> itemCell(mdefListItem* item, int type, const char* low, const char* high,
                                   const char* offset1, const char* offset2, mdefTable* table = nullptr) {
  mdefItemBinding* b = new mdefItemBinding();
  b->controlType = type;
  b->item = item;
  b->low = low;
  b->high = high;
  b->offset1 = offset1;
  b->offset2 = offset2;
  b->table = table;
  qoRect r(0, 0, 60, 40);
  return std::unique_ptr<mdefCell>(new mdefCell(qoStr("Pan"), &r, b));
}

}  // namespace

TEST(midiGuiCtrl, DisplayOffsetIsTheSumOfBothTexts) {
  struct Case {
    const char* first;
    const char* second;
    int offset;
  } cases[] = {{"ofs.n", "", 64}, {"ofs.n2", "ofs.n2", 16384}, {"ofs.ml", "", 8192},
               {"ofs.n4", "ofs.n", 32832}, {"5", "-3", 2}, {"", "", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(midiGuiCtrl::displayOffsetOf(qoStr(c.first), qoStr(c.second)), c.offset) << c.first << c.second;
}

// One "ofs.n": shown 0 is stored 64, a stored 127 shows 63; stores and
// reads are clamped; apply sends the stored value on the bound channel.
TEST(midiGuiCtrl, PortControlStoresWithTheOffsetAndSendsTheStoredValue) {
  ModuleFixture m;
  mdefListItem item(qoStr("v.part"), qoStr("pan"), qoStr("Pan"), qoStr("64"));
  auto cell = itemCell(&item, 1, "-64", "63", "ofs.n", "");
  RecordingPage page;
  midiGuiCtrlPort control(&m.module, 0, 2, &page, cell.get(), nullptr);
  midiParamValues* pan = m.channelArray("pan", 2);
  ASSERT_EQ(control.kind, 63);
  ASSERT_EQ(control.values, pan);
  ASSERT_NE(control.message, nullptr);
  ASSERT_NE(control.sub, nullptr);
  EXPECT_EQ(control.cached, 0);

  // A stored value marks its channel, and no other, for the windows'
  // next refresh.
  midiModuleChannel* own = m.module.channelAt(0, 2);
  midiModuleChannel* other = m.module.channelAt(0, 3);
  ASSERT_NE(own, nullptr);
  own->displayChanged = false;
  other->displayChanged = false;
  EXPECT_TRUE(control.setValue(0));
  EXPECT_EQ(pan->get(0), 64);
  EXPECT_TRUE(own->displayChanged);
  EXPECT_FALSE(other->displayChanged);
  pan->set(0, 127);
  EXPECT_EQ(control.value(), 63);
  EXPECT_TRUE(control.setValue(500));
  EXPECT_EQ(pan->get(0), 127);
  pan->set(0, 0);
  EXPECT_EQ(control.value(), -64);

  control.setValue(-14);
  EXPECT_TRUE(control.apply());
  ASSERT_EQ(m.fake.sent().size(), 1u);
  EXPECT_EQ(m.fake.sent()[0], (Bytes{0xB2, 10, 50}));
}

// The three kinds find their arrays and messages: a note's value of a
// channel, a system value, and a value of a port's channel.
TEST(midiGuiCtrl, EachKindFindsItsValueAndMessage) {
  ModuleFixture m;
  {
    mdefValueBinding* b = new mdefValueBinding(2, m.drum, m.drum->findParam(qoStr("d.level")),
                                               m.drum->outForms.get(0), qoStr(""), qoStr("0"), qoStr("127"),
                                               qoStr(""), qoStr(""), nullptr);
    qoRect r(0, 0, 60, 40);
    mdefCell cell(qoStr("Level"), &r, b);
    midiGuiCtrlChannel control(&m.module, 0, 9, 38, nullptr, &cell);
    EXPECT_EQ(control.kind, 61);
    ASSERT_EQ(control.values, m.module.channelAt(0, 9)->noteValues(m.drum, 38, m.drum->findParam(qoStr("d.level"))));
    EXPECT_EQ(control.cached, 100);
    EXPECT_EQ(control.subType, midiGuiCtrl::kFader);
    EXPECT_EQ(control.message, m.module.channelAt(0, 9)->noteSetOf(m.drum, 38)->messages.findByName(qoStr("d.level")));
    EXPECT_NE(control.message, nullptr);
    control.setValue(77);
    EXPECT_EQ(control.values->get(0), 77);
  }
  m.fake.forget();
  {
    mdefListItem item(qoStr("sys"), qoStr("rev"), qoStr("Reverb"), qoStr("40"));
    auto cell = itemCell(&item, 3, "0", "127", "", "");
    midiGuiCtrlSystem control(&m.module, nullptr, cell.get(), nullptr);
    EXPECT_EQ(control.kind, 62);
    ASSERT_NE(control.values, nullptr);
    EXPECT_EQ(control.values, m.module.findGroupByName(qoStr("sys"))->findArrayByName(qoStr("rev")));
    EXPECT_EQ(control.subType, midiGuiCtrl::kSwitch);
    EXPECT_EQ(control.message, m.module.findGroupByName(qoStr("sys"))->messages.findByName(qoStr("rev")));
    EXPECT_EQ(control.cached, 40);
    control.setValue(90);
    EXPECT_EQ(control.values->get(0), 90);
  }
  {
    // The set name goes through the name map: "fx" is the alias of "sys".
    mdefListItem item(qoStr("fx"), qoStr("rev"), qoStr("Reverb"), qoStr("40"));
    auto cell = itemCell(&item, 1, "0", "127", "", "");
    mdefSegMap map(qoStr("map"));
    map.append(new mdefSegMapPair(qoStr("fx"), qoStr("sys")));
    midiGuiCtrlSystem unmapped(&m.module, nullptr, cell.get(), nullptr);
    midiGuiCtrlSystem mapped(&m.module, nullptr, cell.get(), &map);
    EXPECT_EQ(unmapped.values, nullptr);
    EXPECT_EQ(mapped.values, m.module.findGroupByName(qoStr("sys"))->findArrayByName(qoStr("rev")));
  }
}

// A binding of another kind, or a set that is not there: only the
// caption, no sub-control, presses not taken, stores do nothing.
TEST(midiGuiCtrl, WrongBindingOrMissingSetShowsOnlyTheCaption) {
  ModuleFixture m;
  mdefListItem item(qoStr("v.part"), qoStr("pan"), qoStr("Pan"), qoStr("64"));
  mdefListItem missing(qoStr("nowhere"), qoStr("pan"), qoStr("Pan"), qoStr("70"));
  auto cell = itemCell(&item, 1, "-64", "63", "ofs.n", "");
  auto lost = itemCell(&missing, 1, "-64", "63", "ofs.n", "");
  RecordingPage page;
  midiGuiCtrlChannel wrongKind(&m.module, 0, 0, 60, &page, cell.get());
  midiGuiCtrlPort noSet(&m.module, 0, 0, &page, lost.get(), nullptr);
  for (midiGuiCtrl* c : {static_cast<midiGuiCtrl*>(&wrongKind), static_cast<midiGuiCtrl*>(&noSet)}) {
    qoCtrlEvent e = midiTestPress(5, 20);
    EXPECT_EQ(c->sub, nullptr);
    EXPECT_NE(c->caption, nullptr);
    EXPECT_EQ(c->onMouseDown(&e), 0);
    EXPECT_FALSE(c->setValue(3));
    EXPECT_FALSE(c->apply());
  }
  EXPECT_EQ(noSet.value(), 6);  // the reference's 70 less the offset
  EXPECT_TRUE(m.fake.sent().empty());
  EXPECT_EQ(page.knob, nullptr);
}

// A knob over 0..127 moves 127/128 per pixel truncated on the distance
// since the press; over 0..16383 one pixel is 127. Moving up raises.
TEST(midiGuiCtrl, KnobDragStepsTruncateOnTheWholeDistance) {
  struct Case {
    const char* high;
    int pixels;
    int change;
  } cases[] = {{"127", 1, 0}, {"127", 2, 1}, {"127", 128, 127}, {"127", -2, -1},
               {"16383", 1, 127}, {"16383", 3, 383}};
  for (const Case& c : cases) {
    ModuleFixture m;
    midiTestMarks host;
    mdefListItem item(qoStr("v.part"), qoStr("vol"), qoStr("Vol"), qoStr("0"));
    auto cell = itemCell(&item, 1, "0", c.high, "", "");
    RecordingPage page;
    midiGuiCtrlPort control(&m.module, 0, 0, &page, cell.get(), nullptr);
    int start = c.pixels < 0 ? 100 : 0;
    control.setValue(start);
    qoCtrlEvent e = midiTestPress(10, 200);
    ASSERT_EQ(control.onMouseDown(&e), 1);
    ASSERT_NE(page.knob, nullptr);
    EXPECT_DOUBLE_EQ(page.lastStep, qoStr(c.high).toInt() / 128.0);
    e.kind = qoCtrlEvent::kMove;
    e.y = 200 - c.pixels;
    page.knob->move();
    EXPECT_EQ(control.value(), start + c.change) << c.high << " " << c.pixels;
    EXPECT_EQ(page.notices.size(), c.change ? 1u : 0u);
    EXPECT_EQ(m.fake.sent().size(), c.change ? 1u : 0u);
    EXPECT_EQ(host.marks, 0);
    page.knob->end();
    EXPECT_EQ(host.marks, 1);
  }
}

// A fader maps the pointer over its track into the range; a fader too
// narrow to have a track ignores the pointer. Its end marks the document.
TEST(midiGuiCtrl, FaderDragFollowsTheTrackAndIgnoresANullTrack) {
  ModuleFixture m;
  midiTestMarks host;
  mdefListItem item(qoStr("v.part"), qoStr("vol"), qoStr("Vol"), qoStr("0"));
  auto cell = itemCell(&item, 2, "0", "127", "", "");
  RecordingPage page;
  midiGuiCtrlPort control(&m.module, 0, 0, &page, cell.get(), nullptr);
  ASSERT_NE(control.fader(), nullptr);
  control.setArea(0, 0, 300, 40);
  control.setValue(5);
  int start = 0;
  int length = 0;
  static_cast<qowSkinSlider*>(control.fader())->trackGeometry(control.rect, 0, 127, &start, &length);
  ASSERT_GT(length, 0);

  qoCtrlEvent e = midiTestPress(start, 20);
  ASSERT_EQ(control.onMouseDown(&e), 1);
  ASSERT_NE(page.fader, nullptr);
  e.x = start + length;
  page.fader->move();
  EXPECT_EQ(control.value(), 127);
  e.x = start + length / 2;
  page.fader->move();
  EXPECT_EQ(control.value(), (length / 2) * 127 / length);
  EXPECT_EQ(page.notices.size(), 2u);
  page.fader->end();
  EXPECT_EQ(host.marks, 1);

  // Narrower than its pictures and margins: no track.
  control.setArea(0, 0, 8, 40);
  control.setValue(5);
  static_cast<qowSkinSlider*>(control.fader())->trackGeometry(control.rect, 0, 127, &start, &length);
  ASSERT_LT(length, 1);
  e = midiTestPress(4, 20);
  ASSERT_EQ(control.onMouseDown(&e), 1);
  for (int x : {-50, 0, 4, 8, 200}) {
    e.x = x;
    page.fader->move();
    EXPECT_EQ(control.value(), 5) << x;
  }
  EXPECT_EQ(page.notices.size(), 2u);
}

// A switch's image goes on at its press and off at any release, even one
// whose press began elsewhere.
TEST(midiGuiCtrl, SwitchReleaseAlwaysTurnsItsImageOff) {
  ModuleFixture m;
  mdefListItem item(qoStr("v.part"), qoStr("hold"), qoStr("Hold"), qoStr("0"));
  auto cell = itemCell(&item, 3, "0", "127", "", "");
  RecordingPage page;
  midiGuiCtrlPort control(&m.module, 0, 0, &page, cell.get(), nullptr);
  control.setArea(0, 0, 60, 40);
  ASSERT_EQ(control.subType, midiGuiCtrl::kSwitch);
  qoCtrlEvent e = midiTestPress(5, 20);
  EXPECT_EQ(control.onMouseDown(&e), 1);
  EXPECT_EQ(control.sub->value(), 1);
  EXPECT_EQ(page.switchPresses, 1);
  EXPECT_EQ(control.onMouseUp(&e), 1);
  EXPECT_EQ(control.sub->value(), 0);

  control.sub->setValue(1);  // pressed by some other way
  EXPECT_EQ(control.onMouseUp(&e), 1);
  EXPECT_EQ(control.sub->value(), 0);
}

// With a name list the control counts in list indexes; a stored value
// not in the list shows index 0; the value box takes its presses.
TEST(midiGuiCtrl, NameListCountsInIndexesAndShowsIndexZeroForOtherValues) {
  ModuleFixture m;
  mdefTable table(qoStr("modes"));
  table.appendNew(0, qoStr("Off"));
  table.appendNew(1, qoStr("Mono"));
  table.appendNew(5, qoStr("Poly"));
  mdefListItem item(qoStr("v.part"), qoStr("sos"), qoStr("Mode"), qoStr("0"));
  auto cell = itemCell(&item, 1, "0", "127", "", "", &table);
  RecordingPage page;
  midiGuiCtrlPort control(&m.module, 0, 0, &page, cell.get(), nullptr);
  midiParamValues* sos = m.channelArray("sos");
  EXPECT_TRUE(control.hasNameList());
  EXPECT_EQ(control.valueBoxHeight(), 16);
  EXPECT_EQ(control.totalHeight(), 16 + 40 + 16);
  EXPECT_EQ(control.minimum(), 0);
  EXPECT_EQ(control.maximum(), 2);

  struct Case {
    int set;
    int stored;
    int shown;
  } cases[] = {{2, 5, 2}, {1, 1, 1}, {9, 5, 2}, {-3, 0, 0}};
  for (const Case& c : cases) {
    control.setValue(c.set);
    EXPECT_EQ(sos->get(0), c.stored) << c.set;
    EXPECT_EQ(control.value(), c.shown) << c.set;
  }
  sos->set(0, 3);
  EXPECT_EQ(control.value(), 0);
  EXPECT_EQ(control.indexOfValue(), 0);
  {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 80);
    HGDIOBJ old = SelectObject(dc, bitmap);
    qoDraw draw;
    draw.attach(dc, 80, 80);
    control.setArea(0, 0, 60, 72);
    control.draw(&draw, 0, 0);
    EXPECT_EQ(control.valueBox.text(), qoStr("Off"));
    sos->set(0, 5);
    control.draw(&draw, 0, 0);
    EXPECT_EQ(control.valueBox.text(), qoStr("Poly"));
    draw.attach(nullptr, 0, 0);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }

  control.setArea(0, 0, 60, 72);
  qoCtrlEvent inBox = midiTestPress(10, 16 + 40 + 4);
  EXPECT_EQ(control.onMouseDown(&inBox), 2);
  EXPECT_EQ(page.knob, nullptr);
  qoCtrlEvent onKnob = midiTestPress(10, 30);
  EXPECT_EQ(control.onMouseDown(&onKnob), 1);
  EXPECT_DOUBLE_EQ(page.lastStep, 2 / 128.0);

  qoPopupMenu menu;
  EXPECT_TRUE(control.fillNameMenu(&menu));
  ASSERT_EQ(GetMenuItemCount(menu.hmenu()), 3);
  char text[64] = {};
  GetMenuStringA(menu.hmenu(), 3, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "5 Poly");
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  GetMenuItemInfoA(menu.hmenu(), 3, FALSE, &info);
  EXPECT_TRUE(info.fState & MFS_CHECKED);
  GetMenuItemInfoA(menu.hmenu(), 1, FALSE, &info);
  EXPECT_FALSE(info.fState & MFS_CHECKED);
  // Filled again, the menu holds the list once.
  EXPECT_TRUE(control.fillNameMenu(&menu));
  EXPECT_EQ(GetMenuItemCount(menu.hmenu()), 3);
}

// An apply marks the document modified; a plain send does not.
TEST(midiGuiCtrl, ApplyAndNotifyMarksTheDocumentModified) {
  ModuleFixture m;
  midiTestMarks host;
  mdefListItem item(qoStr("v.part"), qoStr("vol"), qoStr("Vol"), qoStr("0"));
  auto cell = itemCell(&item, 1, "0", "127", "", "");
  midiGuiCtrlPort control(&m.module, 0, 0, nullptr, cell.get(), nullptr);
  control.setValue(3);
  control.apply();
  EXPECT_EQ(host.marks, 0);
  control.applyAndNotify();
  EXPECT_EQ(host.marks, 1);
  EXPECT_EQ(m.fake.sent().size(), 2u);
}
