// The initial-instrument dialog run modally over a rack of two MIDI modules
// (and a slot that is no MIDI module): what its three boxes offer and
// select for a starting choice, and how every pick updates the choice and
// selects the boxes from it again. The person is the dialog answerer: it
// picks entries in the live boxes and sends the boxes' notifications as a
// click would.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "muiSlotMidi.h"
#include "qoaSettings.h"
#include "qocGuiwSelInst.h"
#include "suRack.h"

namespace qocGuiwSelInstTest {

struct Box {
  std::vector<std::string> items;
  int selected = -1;
};

// What the live dialog showed when it opened.
struct Seen {
  int shown = 0;
  std::string caption;
  std::vector<std::string> labels;  // 1002, 1004, 1006, 1007
  std::vector<std::string> buttons;
  Box sources, categories, instruments;
};
Seen seen;
std::function<int(qocGuiwSelInst*)> person;

std::string textOf(HWND dialog, int id) {
  char text[256] = {0};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

Box boxOf(HWND dialog, int id) {
  Box box;
  HWND combo = GetDlgItem(dialog, id);
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int k = 0; k < n; ++k) {
    char item[128] = {0};
    SendMessageA(combo, CB_GETLBTEXT, k, (LPARAM)item);
    box.items.push_back(item);
  }
  box.selected = (int)SendMessageA(combo, CB_GETCURSEL, 0, 0);
  return box;
}

// As a click picks an entry: the selection, then the box's notification.
void pick(qocGuiwSelInst* d, int id, int index) {
  SendDlgItemMessageA(d->hwnd, id, CB_SETCURSEL, index, 0);
  SendMessageA(d->hwnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(d->hwnd, id));
}

int answer(qoWinDialog* dialog) {
  qocGuiwSelInst* d = dynamic_cast<qocGuiwSelInst*>(dialog);
  if (!d) return IDCANCEL;
  ++seen.shown;
  char caption[128] = {0};
  GetWindowTextA(d->hwnd, caption, sizeof caption);
  seen.caption = caption;
  for (int id : {1002, 1004, 1006, 1007}) seen.labels.push_back(textOf(d->hwnd, id));
  seen.buttons = {textOf(d->hwnd, IDOK), textOf(d->hwnd, IDCANCEL)};
  seen.sources = boxOf(d->hwnd, qocGuiwSelInst::kSourceId);
  seen.categories = boxOf(d->hwnd, qocGuiwSelInst::kCategoryId);
  seen.instruments = boxOf(d->hwnd, qocGuiwSelInst::kInstrumentId);
  return person ? person(d) : IDCANCEL;
}

const std::vector<std::string> kViolinFamily{"Violin",       "Viola",        "Cello", "Contrabass",
                                             "Trem.Strings", "Pizz.Strings", "Harp",  "Timpani"};

class qocGuiwSelInstTest : public ::testing::Test {
protected:
  void SetUp() override {
    seen = Seen();
    person = nullptr;
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(suRack::createGlobal());
    qoaSettings::instance()->clockMode = 1;
    suRack* rack = suRack::instance();
    rack->addModule(new muiSlotMidi(1, qoStr("SC-A")));
    // A slot of another source kind is no MIDI module to choose.
    rack->addModule(new muiSlotMidi(2, qoStr("Audio")));
    rack->addModule(new muiSlotMidi(1, qoStr("SC-B")));
    before = qoWinDialogAnswerInstall(&answer);
  }
  void TearDown() override {
    qoWinDialogAnswerInstall(before);
    person = nullptr;
    suRack::destroyGlobal();
    qoaSettings::destroyGlobal();
  }
  // A dialog whose choice starts as given (category from the program).
  bool run(int kind, const char* module, int program) {
    dialog.choice.kind = kind;
    dialog.choice.moduleName = module;
    dialog.choice.programCode = program;
    dialog.choice.updateCategory();
    return dialog.run(nullptr);
  }
  qocGuiwSelInst dialog;
  qoWinDialogAnswerFn before = nullptr;
};

TEST_F(qocGuiwSelInstTest, OpensOnTheChoiceWithTheRacksMidiModules) {
  EXPECT_FALSE(run(1, "SC-B", 42));  // Viola
  EXPECT_EQ(seen.shown, 1);
  EXPECT_EQ(seen.caption, "初期楽器の選択");
  EXPECT_EQ(seen.labels, (std::vector<std::string>{"音源", "楽器の分類１", "楽器の分類２",
                                                   "※ 初期設定で使用する楽器を選択してください。"}));
  EXPECT_EQ(seen.buttons, (std::vector<std::string>{"OK", "ｷｬﾝｾﾙ"}));
  EXPECT_EQ(seen.sources.items, (std::vector<std::string>{"SC-A", "SC-B"}));
  EXPECT_EQ(seen.sources.selected, 1);
  ASSERT_EQ(seen.categories.items.size(), 18u);
  EXPECT_EQ(seen.categories.selected, 5);
  EXPECT_EQ(seen.instruments.items, kViolinFamily);
  EXPECT_EQ(seen.instruments.selected, 1);
  // Cancel: the caller abandons; the choice is as it started.
  EXPECT_EQ(dialog.choice.kind, 1);
  EXPECT_EQ(dialog.choice.programCode, 42);
}

// The category box lists the name table's 18 categories in code order,
// whatever the mode and the choice.
TEST_F(qocGuiwSelInstTest, TheCategoryBoxAlwaysOffersEighteenEntries) {
  midiGmNameTable names;
  std::vector<std::string> all;
  for (int c = 1; c <= 18; ++c) all.push_back(names.categoryName(c).text());
  const struct {
    int mode;
    int kind;
    const char* module;
    int program;
    int category;  // selected entry, -1 none
  } cases[] = {{1, 1, "SC-A", 1, 0}, {2, 3, "", 129, 16}, {1, 1, "SC-A", 0, -1}, {3, 0, "", 200, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    qoaSettings::instance()->clockMode = c.mode;
    qocGuiwSelInst d;
    d.choice.kind = c.kind;
    d.choice.moduleName = c.module;
    d.choice.programCode = c.program;
    d.choice.updateCategory();
    EXPECT_FALSE(d.run(nullptr));
    EXPECT_EQ(seen.categories.items, all);
    EXPECT_EQ(seen.categories.selected, c.category);
  }
}

// The instrument box lists the programs of the choice's category by name;
// a category of its own the drum kit, and the drum keys their 63 codes.
TEST_F(qocGuiwSelInstTest, TheInstrumentBoxListsTheChoicesCategory) {
  const struct {
    int program;
    size_t count;
    const char* first;
    int selected;
  } cases[] = {{1, 8, "Grand Piano", 0}, {48, 8, "Violin", 7}, {129, 1, "", 0}, {192, 63, "", 62}};
  midiGmNameTable names;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    qocGuiwSelInst d;
    d.choice.moduleName = "SC-A";
    d.choice.programCode = c.program;
    d.choice.updateCategory();
    EXPECT_FALSE(d.run(nullptr));
    ASSERT_EQ(seen.instruments.items.size(), c.count);
    std::string first = c.first[0] ? c.first : names.codeName(c.program - c.selected).text();
    EXPECT_EQ(seen.instruments.items[0], first);
    EXPECT_EQ(seen.instruments.selected, c.selected);
    EXPECT_EQ(seen.instruments.items[c.selected], names.codeName(c.program).text());
  }
}

// A module the rack no longer has: no source entry is selected, and OK
// without a pick leaves the choice naming it.
TEST_F(qocGuiwSelInstTest, AModuleTheRackLacksSelectsNoSource) {
  person = [](qocGuiwSelInst*) { return IDOK; };
  EXPECT_TRUE(run(1, "Gone", 57));
  EXPECT_EQ(seen.sources.items, (std::vector<std::string>{"SC-A", "SC-B"}));
  EXPECT_EQ(seen.sources.selected, -1);
  EXPECT_EQ(seen.categories.selected, 7);
  EXPECT_EQ(dialog.choice.kind, 1);
  EXPECT_EQ(dialog.choice.moduleName, qoStr("Gone"));
  EXPECT_EQ(dialog.choice.programCode, 57);
}

// Every pick updates the choice and the boxes follow it: a new category
// leaves no instrument selected and the program at 0 until one is picked;
// a new source keeps category and program.
TEST_F(qocGuiwSelInstTest, PicksUpdateTheChoiceAndTheBoxesFollowIt) {
  struct After {
    int kind;
    const char* module;
    int category;
    int program;
    int sourceSel, categorySel, instrumentSel;
    std::vector<std::string> instruments;  // empty: not compared
  };
  const struct {
    const char* name;
    std::function<void(qocGuiwSelInst*)> picks;
    After after;
  } cases[] = {
      {"another category, OK at once",
       [](qocGuiwSelInst* d) { pick(d, 1003, 0); },
       {1, "SC-B", 1, 0, 1, 0, -1, {"Grand Piano", "Bright Piano", "Euro Piano", "Honky-tonk", "E.Piano",
                                     "E.Piano2", "Harpsichord", "Clavi"}}},
      {"another category, then an instrument",
       [](qocGuiwSelInst* d) {
         pick(d, 1003, 2);
         pick(d, 1005, 3);
       },
       {1, "SC-B", 3, 20, 1, 2, 3, {}}},
      {"another instrument of the category",
       [](qocGuiwSelInst* d) { pick(d, 1005, 6); },
       {1, "SC-B", 6, 47, 1, 5, 6, kViolinFamily}},
      {"another source keeps category and instrument",
       [](qocGuiwSelInst* d) { pick(d, 1001, 0); },
       {1, "SC-A", 6, 42, 0, 5, 1, kViolinFamily}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Box sources, categories, instruments;
    person = [&](qocGuiwSelInst* d) {
      c.picks(d);
      sources = boxOf(d->hwnd, 1001);
      categories = boxOf(d->hwnd, 1003);
      instruments = boxOf(d->hwnd, 1005);
      return IDOK;
    };
    qocGuiwSelInst d;
    d.choice.moduleName = "SC-B";
    d.choice.programCode = 42;
    d.choice.updateCategory();
    EXPECT_TRUE(d.run(nullptr));
    EXPECT_EQ(d.choice.kind, c.after.kind);
    EXPECT_EQ(d.choice.moduleName, qoStr(c.after.module));
    EXPECT_EQ(d.choice.category, c.after.category);
    EXPECT_EQ(d.choice.programCode, c.after.program);
    EXPECT_EQ(sources.selected, c.after.sourceSel);
    EXPECT_EQ(categories.selected, c.after.categorySel);
    EXPECT_EQ(instruments.selected, c.after.instrumentSel);
    if (!c.after.instruments.empty()) { EXPECT_EQ(instruments.items, c.after.instruments); }
  }
}

// In audio mode the one source is the built-in one; choosing it makes the
// choice kind 3 and clears the module name.
TEST_F(qocGuiwSelInstTest, AudioModeOffersOnlyTheBuiltInSource) {
  qoaSettings::instance()->clockMode = 2;
  person = [](qocGuiwSelInst* d) {
    pick(d, 1001, 0);
    return IDOK;
  };
  EXPECT_TRUE(run(1, "SC-A", 25));
  EXPECT_EQ(seen.sources.items, (std::vector<std::string>{"VQS-INST"}));
  EXPECT_EQ(seen.sources.selected, -1);  // a module choice names no entry here
  EXPECT_EQ(dialog.choice.kind, 3);
  EXPECT_EQ(dialog.choice.moduleName, qoStr(""));
  EXPECT_EQ(dialog.choice.programCode, 25);

  // A built-in choice opens on its entry.
  person = nullptr;
  qocGuiwSelInst second;
  second.choice.kind = 3;
  EXPECT_FALSE(second.run(nullptr));
  EXPECT_EQ(seen.sources.selected, 0);
}

// A mode that is neither lists no source: a pick finds no selection, the
// choice loses its kind and the change answers false.
TEST_F(qocGuiwSelInstTest, AnotherModeListsNoSource) {
  qoaSettings::instance()->clockMode = 0;
  bool changed = true;
  person = [&](qocGuiwSelInst* d) {
    changed = d->onSourceChanged();
    return IDOK;
  };
  EXPECT_TRUE(run(1, "SC-A", 1));
  EXPECT_TRUE(seen.sources.items.empty());
  EXPECT_FALSE(changed);
  EXPECT_EQ(dialog.choice.kind, 0);
}

// Only the selection changes of the three boxes act: a box's other
// notifications and other identifiers leave choice and boxes alone.
TEST_F(qocGuiwSelInstTest, OtherNotificationsAreNotHandled) {
  const struct {
    int id;
    int code;
  } cases[] = {{1003, CBN_DROPDOWN}, {1005, CBN_CLOSEUP}, {1001, CBN_SETFOCUS}, {1007, 0}, {1234, 1}};
  Box categories;
  std::vector<bool> handled;
  person = [&](qocGuiwSelInst* d) {
    SendDlgItemMessageA(d->hwnd, 1003, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageA(d->hwnd, 1005, CB_SETCURSEL, 0, 0);
    for (const auto& c : cases) handled.push_back(d->onDialogCommand(MAKEWPARAM(c.id, c.code), 0));
    return IDOK;
  };
  EXPECT_TRUE(run(1, "SC-A", 42));
  EXPECT_EQ(handled[3], false);
  EXPECT_EQ(handled[4], false);
  EXPECT_EQ(dialog.choice.category, 6);
  EXPECT_EQ(dialog.choice.programCode, 42);
  EXPECT_EQ(dialog.choice.moduleName, qoStr("SC-A"));
}

}  // namespace qocGuiwSelInstTest
