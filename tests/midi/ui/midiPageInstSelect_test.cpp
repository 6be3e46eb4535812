// The instrument chooser over a real two-port module on the fake MIDI
// device: the filters narrow and sort what the table shows, a click on a
// row plays the program on the channel, and "確定" follows the selection.

#include "midiPageInstSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/ui/qoCtrlKindTestUtil.h"
#include "../module/midiModuleTestDef.h"
#include "mdefGroup.h"
#include "mdefTone.h"
#include "midiModuleChannel.h"
#include "midiUiTestKit.h"
#include "qoColorSet.h"

namespace midiPageInstSelectTest {

using namespace midiModuleTestDef;
using ctrlkind::PostBox;
using ctrlkind::Posts;
using ctrlkind::pointAt;
typedef std::vector<std::string> Names;

// Groups "Pop" (number 0) and "Orchestra" (3), category "Loud", tones
// "Warm" and "Dry". Beside the test definition's Piano 2 (1/5, bank 1/2),
// Organ (1/9) and Power Kit (2/16) the table holds, out of order, Strings
// (1/49, tone Warm), Bass (1/33), Brass (1/62, category Loud) and Harp
// (1/47, no group). Pop: Piano 2, Organ; Orchestra: Power Kit, Strings,
// Bass, Brass. Channel 0 of each port starts on Piano 2.
class InstSelectFixture : public ::testing::Test {
protected:
  void SetUp() override {
    mdefDef& def = module.definition;
    fillDefinition(def);
    pop = def.instGroups.appendNew(0, qoStr("P"), qoStr("Pop"));
    orchestra = def.instGroups.appendNew(3, qoStr("O"), qoStr("Orchestra"));
    loud = def.fileGroups.appendNew(0, qoStr("L"), qoStr("Loud"));
    warm = def.tones.append(new mdefTone(1, qoStr("w"), qoStr("W"), qoStr("Warm")));
    def.tones.append(new mdefTone(1, qoStr("d"), qoStr("D"), qoStr("Dry")));
    def.programs.get(0)->group = pop;
    def.programs.get(1)->group = pop;
    def.programs.get(2)->group = orchestra;
    def.addProgram(1, 49, 0, 0, qoStr("Strings"))->group = orchestra;
    def.programs.get(3)->tone = warm;
    def.addProgram(1, 33, 0, 0, qoStr("Bass"))->group = orchestra;
    mdefProgram* brass = def.addProgram(1, 62, 0, 0, qoStr("Brass"));
    brass->group = orchestra;
    brass->category = loud;
    def.addProgram(1, 47, 0, 0, qoStr("Harp"));
    def.info.useGroup2 = 1;
    def.info.useTone = 1;
    for (int i = 0; i < 2; ++i) {
      midiModulePort* port = module.addPort();
      ASSERT_NE(port, nullptr);
      port->setPortName(qoStr("Fake MIDI 1"));
    }
    panel.setOwner(&look);
    panel.setBounds(0, 0, 760, 400);
    fake.forget();
  }
  Names shown() {
    Names out;
    for (int i = 0; i < panel.programTable.rowCount(); ++i)
      out.push_back(panel.programTable.entryAt(i)->name.text());
    return out;
  }
  std::string selectedName() {
    mdefProgram* entry = panel.programTable.entryAt(panel.programTable.selection());
    return entry ? entry->name.text() : "-";
  }
  bool confirmEnabled() {
    qoCtrl* button = panel.buttons.elementById(midiPageInstSelect::kConfirm);
    return button && !button->disabled;
  }
  // The window point in the middle of the "PG" cell of a row.
  int rowY(int row) {
    const midiProgramTable& table = panel.programTable;
    return table.rect.y + table.headerHeight + row * table.rowHeight + table.rowHeight / 2;
  }
  int pgX() { return panel.programTable.rect.x + 95; }

  FakePort fake;
  midiModule module;
  qoColorSet look;
  midiPageInstSelect panel;
  mdefGroup* pop = nullptr;
  mdefGroup* orchestra = nullptr;
  mdefGroup* loud = nullptr;
  mdefTone* warm = nullptr;
};

// Bound to a channel on Piano 2, the panel opens on its group with it
// selected; the filters then narrow the table in any combination, always
// sorted by mode, program and bank, and the empty items lift them.
TEST_F(InstSelectFixture, FiltersNarrowAndSortThePrograms) {
  ASSERT_TRUE(panel.bind(&module, 1, 0));
  EXPECT_EQ(shown(), (Names{"Piano 2", "Organ"}));
  EXPECT_EQ(selectedName(), "Piano 2");
  EXPECT_EQ(panel.gr1Caption.text(), qoStr("Pop"));
  EXPECT_EQ(panel.modeFilter, 0);  // this definition has no drum modes

  struct Case {
    int mode, gr1, gr2, tone;
    Names names;
    const char* gr1Caption;
  };
  const Case cases[] = {
      {0, 2, 0, 0, {"Bass", "Strings", "Brass", "Power Kit"}, "Orchestra"},
      {1, 2, 0, 0, {"Bass", "Strings", "Brass"}, "Orchestra"},
      {2, 2, 0, 0, {"Power Kit"}, "Orchestra"},
      {0, 2, 0, 1, {"Strings"}, "Orchestra"},
      {0, 2, 1, 0, {"Brass"}, "Orchestra"},
      {0, 2, 1, 2, {}, "Orchestra"},
      {0, 1, 0, 0, {"Piano 2", "Organ"}, "Pop"},
      {0, 0, 0, 0, {"Piano 2", "Organ", "Bass", "Harp", "Strings", "Brass", "Power Kit"}, ""},
      {0, 0, 0, 1, {"Strings"}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(panel.chooseMode(c.mode));
    EXPECT_TRUE(panel.chooseGr1(c.gr1));
    EXPECT_TRUE(panel.chooseGr2(c.gr2));
    EXPECT_TRUE(panel.chooseTone(c.tone));
    EXPECT_EQ(shown(), c.names) << c.mode << c.gr1 << c.gr2 << c.tone;
    EXPECT_EQ(panel.gr1Caption.text(), qoStr(c.gr1Caption)) << c.gr1;
    EXPECT_EQ(panel.programTable.vertical.position, 0);
  }
  // The filters also arrive as the lists' commands.
  panel.onCommand(0, MAKEWPARAM(midiPageInstSelect::kChooseTone, qoDropListChosen), 0);
  panel.onCommand(0, MAKEWPARAM(midiPageInstSelect::kChooseGr1, qoDropListChosen), 2);
  EXPECT_EQ(shown(), (Names{"Bass", "Strings", "Brass", "Power Kit"}));
  EXPECT_EQ(panel.toneCaption.text(), qoStr(""));
  // A click beside every row of a list chooses nothing.
  EXPECT_FALSE(panel.chooseGr1(-1));
  EXPECT_FALSE(panel.chooseTone(3));
  EXPECT_EQ(panel.gr1Filter, orchestra);
  EXPECT_EQ(shown().size(), 4u);
}

// A drum-mode definition starts on the saved program's mode, and the
// mode caption takes presses only then.
TEST_F(InstSelectFixture, ModesFollowTheDefinition) {
  module.definition.info.drumOnEveryPort = 1;
  ASSERT_TRUE(panel.bind(&module, 0, 0));
  EXPECT_EQ(panel.modeFilter, 1);
  EXPECT_EQ(panel.modeCaption.text(), qoStr("INST"));
  EXPECT_FALSE(panel.modeCaption.disabled);
  module.definition.info.drumOnEveryPort = 0;
  ASSERT_TRUE(panel.bind(&module, 0, 0));
  EXPECT_EQ(panel.modeFilter, 0);
  EXPECT_EQ(panel.modeCaption.text(), qoStr(""));
  EXPECT_TRUE(panel.modeCaption.disabled);
}

// Captions keep 16 bytes of an item's text, never half a double-byte
// character, and mark a cut with "...".
TEST_F(InstSelectFixture, CaptionsCutLongNames) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Orchestra", "Orchestra"},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
      {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP..."},
      {"ABCDEFGHIJKLMNOあ", "ABCDEFGHIJKLMNO..."},
      {"ABCDEFGHIJKLMNあい", "ABCDEFGHIJKLMNあ..."},
  };
  for (const auto& c : cases) EXPECT_EQ(midiPageInstSelect::captionText(qoStr(c.text)), qoStr(c.shown)) << c.text;
  orchestra->name = "Orchestral Strings Section";
  ASSERT_TRUE(panel.bind(&module, 0, 0));
  panel.chooseGr1(2);
  EXPECT_EQ(panel.gr1Caption.text(), qoStr("Orchestral Strin..."));
}

// A new program is "新規" 1, bank 0/0, of the mode filter's mode (1
// without one) and of the current groups and tone, inserted where the
// row's program stands in the table, and selected.
TEST_F(InstSelectFixture, NewProgramsTakeTheFilters) {
  struct Case {
    int mode, gr1, tone, row;
    int kind;
    int position;  // in the definition's table
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1, 0},   // Piano 2 is first in the table
      {0, 2, 1, 0, 1, 3},   // Strings
      {2, 2, 0, 0, 2, 2},   // Power Kit
      {1, 1, 0, -1, 1, -1},  // no row: appended
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(panel.bind(&module, 0, 0));
    panel.chooseMode(c.mode);
    panel.chooseGr1(c.gr1);
    panel.chooseTone(c.tone);
    mdefProgramList& table = module.definition.programs;
    const int before = table.count();
    const int position = c.position < 0 ? before : c.position;
    ASSERT_TRUE(panel.addProgram(c.row)) << c.mode << c.gr1;
    ASSERT_EQ(table.count(), before + 1);
    mdefProgram* made = table.get(position);
    EXPECT_EQ(made->name, qoStr("新規"));
    EXPECT_EQ(made->kind, c.kind);
    EXPECT_EQ(made->program, 1);
    EXPECT_EQ(made->bankMsb, 0);
    EXPECT_EQ(made->bankLsb, 0);
    EXPECT_EQ(made->group, panel.gr1Filter);
    EXPECT_EQ(made->category, nullptr);
    EXPECT_EQ(made->tone, c.tone ? warm : nullptr);
    EXPECT_EQ(panel.programTable.entryAt(panel.programTable.selection()), made);
    EXPECT_TRUE(panel.deleteProgram(panel.programTable.selection()));
    EXPECT_EQ(table.count(), before);
  }
}

// A group or tone deleted on the definition's pages while it filters the
// table stops filtering: the table shows every program again and a new
// program refers to nothing that is gone.
TEST_F(InstSelectFixture, DeletedGroupsAndTonesLeaveTheFilters) {
  ASSERT_TRUE(panel.bind(&module, 0, 0));
  panel.chooseGr1(2);  // Orchestra
  panel.chooseTone(1);  // Warm
  ASSERT_EQ(panel.gr1Filter, orchestra);
  ASSERT_EQ(shown(), Names({"Strings"}));
  mdefDef& def = module.definition;
  def.forgetGroup(orchestra);
  ASSERT_TRUE(def.instGroups.removeAt(def.instGroups.indexOf(orchestra)));
  def.forgetTone(warm);
  ASSERT_TRUE(def.tones.removeAt(def.tones.indexOf(warm)));
  ASSERT_TRUE(panel.addProgram(-1));
  mdefProgram* made = def.programs.get(def.programs.count() - 1);
  EXPECT_EQ(made->group, nullptr);
  EXPECT_EQ(made->tone, nullptr);
  EXPECT_EQ(panel.gr1Filter, nullptr);
  EXPECT_EQ(panel.toneFilter, nullptr);
  EXPECT_EQ(shown().size(), (size_t)def.programs.count());
}

// A copy lands right after its program and is selected; a deleted row's
// place goes to the program after it; rows without a program change
// nothing.
TEST_F(InstSelectFixture, DuplicateAndDelete) {
  ASSERT_TRUE(panel.bind(&module, 0, 0));
  panel.chooseGr1(0);
  mdefProgramList& table = module.definition.programs;
  const int count = table.count();
  ASSERT_TRUE(panel.duplicateProgram(1));  // Organ, table position 1
  EXPECT_EQ(table.count(), count + 1);
  EXPECT_EQ(table.get(2)->name, qoStr("Organ"));
  EXPECT_NE(table.get(2), table.get(1));
  EXPECT_EQ(table.get(2)->group, pop);
  EXPECT_EQ(panel.programTable.entryAt(panel.programTable.selection()), table.get(2));
  ASSERT_TRUE(panel.deleteProgram(panel.programTable.selection()));
  EXPECT_EQ(table.count(), count);
  EXPECT_EQ(selectedName(), "Power Kit");  // now at position 2
  EXPECT_EQ(shown().size(), (size_t)count);
  EXPECT_FALSE(panel.deleteProgram(-1));
  EXPECT_FALSE(panel.deleteProgram(99));
  EXPECT_FALSE(panel.duplicateProgram(-1));
  EXPECT_EQ(table.count(), count);
}

// "確定" needs a selected row: a press in the header takes the selection
// and the button away, and confirm then changes and marks nothing; a
// definition without programs shows none and never enables it. "追加"
// is always on.
TEST_F(InstSelectFixture, ConfirmNeedsARow) {
  midiTestMarks marks;
  PostBox box;
  panel.editMode = 1;
  ASSERT_TRUE(panel.bind(&module, 0, 0));
  EXPECT_EQ(selectedName(), "Piano 2");
  EXPECT_TRUE(confirmEnabled());
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, pgX(), panel.programTable.rect.y + 5);
  EXPECT_NE(panel.onMouseDown(&event), 0);
  EXPECT_EQ(panel.programTable.selection(), -1);
  EXPECT_FALSE(confirmEnabled());
  EXPECT_FALSE(panel.buttons.elementById(midiPageInstSelect::kAdd)->disabled);
  EXPECT_TRUE(panel.buttons.elementById(midiPageInstSelect::kDelete)->disabled);
  fake.forget();
  EXPECT_FALSE(panel.confirm());
  EXPECT_EQ(marks.marks, 0);
  EXPECT_TRUE(fake.sent().empty());

  // The filter that matches nothing also leaves no row.
  panel.chooseGr1(2);
  panel.chooseTone(2);
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(confirmEnabled());

  module.definition.programs.deleteAll();
  ASSERT_TRUE(panel.bind(&module, 0, 1));
  EXPECT_TRUE(shown().empty());
  EXPECT_FALSE(confirmEnabled());
  pointAt(event, box, qoCtrlEvent::kPress, pgX(), rowY(0));
  panel.onMouseDown(&event);
  EXPECT_FALSE(confirmEnabled());
  EXPECT_FALSE(panel.confirm());
  EXPECT_EQ(marks.marks, 0);
}

// A click on a row plays it on the bound channel (bank select before the
// program change) and updates the buttons; with preview on the window is
// asked to sound it (547) and to stop at the release (548). "確定" keeps
// the choice and marks the document; restoreProgram puts the first
// program back.
TEST_F(InstSelectFixture, AClickedRowPlaysOnTheChannel) {
  midiTestMarks marks;
  PostBox box;
  module.definition.info.useInstPreview = 1;
  ASSERT_TRUE(panel.bind(&module, 1, 3));
  midiModuleChannel* channel = module.channelAt(1, 3);
  panel.chooseGr1(2);  // Bass, Strings, Brass, Power Kit; the channel's Piano 2 is not among them
  EXPECT_EQ(panel.programTable.selection(), -1);
  EXPECT_FALSE(confirmEnabled());
  box.commands();
  fake.forget();

  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, pgX(), rowY(1));
  EXPECT_NE(panel.onMouseDown(&event), 0);
  EXPECT_EQ(selectedName(), "Strings");
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB3, 0, 0}, {0xB3, 32, 0}, {0xC3, 49}}));
  EXPECT_EQ(channel->currentProgramEntry()->name, qoStr("Strings"));
  EXPECT_EQ(panel.programChanged, 1);
  EXPECT_TRUE(confirmEnabled());
  Posts posted = box.commands();
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.back().first, (WPARAM)midiPageInstSelect::kPreviewOn);
  pointAt(event, box, qoCtrlEvent::kRelease, pgX(), rowY(1));
  panel.onMouseUp(&event);
  posted = box.commands();
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.back().first, (WPARAM)midiPageInstSelect::kPreviewOff);
  EXPECT_EQ(panel.previewSounding, 0);

  // A second row, then the choice kept.
  fake.forget();
  pointAt(event, box, qoCtrlEvent::kPress, pgX(), rowY(3));
  panel.onMouseDown(&event);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB3, 0, 0}, {0xB3, 32, 0}, {0xC3, 16}}));
  EXPECT_EQ(channel->mode, 2);
  fake.forget();
  EXPECT_TRUE(panel.confirm());
  EXPECT_EQ(marks.marks, 1);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB3, 0, 0}, {0xB3, 32, 0}, {0xC3, 16}}));

  fake.forget();
  EXPECT_TRUE(panel.restoreProgram());
  EXPECT_EQ(channel->currentProgramEntry()->name, qoStr("Piano 2"));
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB3, 0, 1}, {0xB3, 32, 2}, {0xC3, 5}}));
  // Without preview nothing is posted.
  module.definition.info.useInstPreview = 0;
  box.commands();
  pointAt(event, box, qoCtrlEvent::kPress, pgX(), rowY(0));
  panel.onMouseDown(&event);
  for (const auto& post : box.commands()) EXPECT_NE(post.first, (WPARAM)midiPageInstSelect::kPreviewOn);
  EXPECT_EQ(channel->currentProgramEntry()->name, qoStr("Bass"));
}

// In edit mode a cell edit of the selected row (532) is written into its
// program, which the channel then takes; table and list are sorted again
// and the program stays selected.
TEST_F(InstSelectFixture, AnEditedProgramIsResortedAndPlayed) {
  PostBox box;
  panel.editMode = 1;
  ASSERT_TRUE(panel.bind(&module, 0, 0));
  panel.chooseGr1(0);
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, pgX(), rowY(1));
  panel.onMouseDown(&event);
  ASSERT_EQ(selectedName(), "Organ");
  fake.forget();
  EXPECT_EQ(panel.onCommandText(0, midiProgramTable::kCommandEdit, qoStr("2")), 1);
  mdefProgram* organ = module.definition.programs.get(0);
  EXPECT_EQ(organ->name, qoStr("Organ"));
  EXPECT_EQ(organ->program, 2);
  EXPECT_EQ(shown(), (Names{"Organ", "Piano 2", "Bass", "Harp", "Strings", "Brass", "Power Kit"}));
  EXPECT_EQ(selectedName(), "Organ");
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0xB0, 0, 0}, {0xB0, 32, 0}, {0xC0, 2}}));
  EXPECT_EQ(module.channelAt(0, 0)->currentProgramEntry(), organ);
  EXPECT_EQ(panel.onCommandText(0, 999, qoStr("x")), 0);
}

// A press on a filter caption opens that filter's list, its current item
// marked, and ends the press; the mode caption of a definition without
// drum modes takes none.
TEST_F(InstSelectFixture, CaptionsOpenTheirLists) {
  PostBox box;
  ASSERT_TRUE(panel.bind(&module, 0, 0));
  struct Case {
    qoCtrl* caption;
    qoWinDropList* list;
    int marked;  // -1: not taken
  };
  const Case cases[] = {
      {&panel.gr1Caption, panel.gr1List.get(), 1},
      {&panel.gr2Caption, panel.gr2List.get(), 0},
      {&panel.toneCaption, panel.toneList.get(), 0},
      {&panel.modeCaption, panel.modeList.get(), -1},
  };
  for (const Case& c : cases) {
    qoCtrlEvent event;
    pointAt(event, box, qoCtrlEvent::kPress, c.caption->rect.x + 5, c.caption->rect.y + 5);
    int taken = panel.onMouseDown(&event);
    EXPECT_EQ(taken, c.marked < 0 ? 0 : 1) << c.caption->rect.x;
    if (c.marked < 0) continue;
    EXPECT_EQ(event.kind, qoCtrlEvent::kRelease);
    EXPECT_EQ(c.list->choices.selectedIndex(), c.marked);
    if (c.list->hwnd) c.list->destroyWindow();
  }
}

// The filter row runs left to right from the panel's corner, Gr2 and
// tone only when the definition uses them; the buttons span the bottom
// and the table fills the room between.
TEST_F(InstSelectFixture, LayoutFollowsTheUsedFilters) {
  auto box = [](const qoCtrl& c) { return std::vector<int>{c.rect.x, c.rect.y, c.rect.width, c.rect.height}; };
  panel.setBounds(10, 20, 760, 400);
  for (int used = 0; used < 2; ++used) {
    module.definition.info.useGroup2 = used;
    module.definition.info.useTone = used;
    ASSERT_TRUE(panel.bind(&module, 0, 0));
    EXPECT_EQ(box(panel.modeLabel), (std::vector<int>{10, 20, 40, 20}));
    EXPECT_EQ(box(panel.modeCaption), (std::vector<int>{50, 20, 70, 20}));
    EXPECT_EQ(box(panel.gr1Label), (std::vector<int>{120, 20, 40, 20}));
    EXPECT_EQ(box(panel.gr1Caption), (std::vector<int>{160, 20, 150, 20}));
    EXPECT_EQ(panel.gr2Caption.rect.width, used ? 150 : 0);
    EXPECT_EQ(panel.toneLabel.rect.x, used ? 500 : 310);
    EXPECT_EQ(panel.toneCaption.rect.width, used ? 100 : 0);
    EXPECT_EQ(box(panel.buttons), (std::vector<int>{10, 392, 760, 28}));
    const qoRect& list = panel.programTable.rect;
    EXPECT_GE(list.y, 40);
    EXPECT_LE(list.y + list.height, 392);
    EXPECT_EQ(list.x, 11);
    EXPECT_EQ(list.width, 758);
  }
  // A hidden caption takes no press.
  PostBox postBox;
  qoCtrlEvent event;
  pointAt(event, postBox, qoCtrlEvent::kPress, 312, 25);
  EXPECT_EQ(panel.onMouseDown(&event), 0);
}

}  // namespace midiPageInstSelectTest
