#include "suGuiwVarList.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoWinDropList.h"
#include "suGuiwEdSamp.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suVarSet.h"
#include "suVarSetList.h"
#include "suWs.h"

namespace varlisttest {

using namespace sucontrols;

// A variation set that counts the live ones, so a test sees it destroyed.
class CountedSet : public suVarSet {
public:
  CountedSet() { ++live(); }
  ~CountedSet() override { --live(); }
  static int& live() {
    static int n = 0;
    return n;
  }
};

void fill(suVarSetList& list, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    suVarSet* set = new CountedSet();
    set->name = name;
    list.append(set);
  }
}

std::vector<std::string> names(suVarSetList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.at(i)->name.text());
  return out;
}

typedef std::vector<std::pair<bool, bool>> Changes;
const std::pair<bool, bool> kRebuilt{true, true};

// The sampler editor with its change operation and its button lamps noted.
class RecordingEditor : public suGuiwEdSamp {
public:
  explicit RecordingEditor(int kind) : suGuiwEdSamp(kind) {}
  bool change(bool rebuild, bool modified) override {
    changes.push_back({rebuild, modified});
    return true;
  }
  bool setButtonLit(int id, bool lit) override {
    lamps.push_back({id, lit});
    return suGuiwEdSamp::setButtonLit(id, lit);
  }
  Changes changes;
  std::vector<std::pair<int, bool>> lamps;
};

// The window as a sampler editor of a kind keeps it: editor and colours
// given, the variations handed over, opened over a shown owner.
class VarListWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    liveAtStart = CountedSet::live();
  }
  void TearDown() override {
    window.reset();
    pumpRounds();
    tracks.clear();
    list.clear();
    EXPECT_EQ(liveAtStart, CountedSet::live()) << "a variation set leaked";
    editor.reset();
    owner.destroyWindow();
  }
  void open(int kind, std::initializer_list<const char*> variations) {
    fill(list, variations);
    editor.reset(new RecordingEditor(kind));
    editor->deleteOnDestroy = false;  // the test owns it
    editor->bindSamplerData(&tracks, &list);
    window.reset(new suGuiwVarList());
    window->setEditor(editor.get());
    window->create(&colours);
    window->setVariations(&list);
    ASSERT_TRUE(window->open(owner));
    pumpRounds();
  }
  void press(int x, int y) {
    POINT at = {x, y};
    ClientToScreen(window->hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(window->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  void pressCell(int row, int column) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(window->listView.cellRectById(x, y, w, h, row, column)) << row << " " << column;
    press(x + w / 2, y + h / 2);
  }
  void pressButton(int id) {
    qoCtrl* button = window->buttons.elementById(id);
    ASSERT_NE(nullptr, button);
    press(button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2);
  }
  bool enabled(int id) {
    qoCtrl* button = window->buttons.elementById(id);
    return button && !button->disabled;
  }
  // A press on the row selects it; one more on its cell acts.
  void actOn(int row, int column) {
    pressCell(row, 2);
    pressCell(row, column);
  }
  void type(const char* text) {
    ASSERT_NE(nullptr, window->editor.hwnd);
    SetWindowTextA(window->editor.hwnd, text);
    SendMessageA(window->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pumpRounds();
  }
  void choose(int entry) {
    qoWinDropList& groups = window->listView.groupList;
    ASSERT_NE(nullptr, groups.hwnd);
    const int y = 1 + entry * groups.rowHeight + groups.rowHeight / 2;
    SendMessageA(groups.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, y));
    SendMessageA(groups.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
    pumpRounds();
  }
  suPerfItem* track(suVarSet* set) {
    suPerfItem* item = new suPerfItem();
    item->varSet = set;
    tracks.append(item);
    return item;
  }

  ToolOwner owner;
  qoColorSet colours;
  suVarSetList list;
  suPerfItemList tracks;
  std::unique_ptr<RecordingEditor> editor;
  std::unique_ptr<suGuiwVarList> window;
  int liveAtStart = 0;
};

// Opening lights 1462 and selects the first variation; closing clears it.
TEST_F(VarListWindow, OpeningLightsTheToggleAndSelectsTheFirstVariation) {
  open(suGuiwEdSamp::samplerKindPercussion, {"normal", "var01"});
  EXPECT_TRUE(editor->buttonLit(suGuiwEdSamp::kVarListButtonId));
  EXPECT_EQ(list.at(0), window->selectedVariation());
  EXPECT_TRUE(enabled(suGuiwVarList::kCopyId));
  char text[64] = {0};
  GetWindowTextA(window->hwnd, text, sizeof text);
  EXPECT_STREQ("ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ", text);
  const LONG_PTR ex = GetWindowLongPtrA(window->hwnd, GWL_EXSTYLE);
  EXPECT_NE(0, ex & WS_EX_TOOLWINDOW);
  EXPECT_NE(0, ex & WS_EX_TOPMOST);
  window->closeWindow();
  pumpRounds();
  EXPECT_EQ(nullptr, window->hwnd);
  EXPECT_FALSE(editor->buttonLit(suGuiwEdSamp::kVarListButtonId));
  EXPECT_EQ((std::vector<std::pair<int, bool>>{{1462, true}, {1462, false}}), editor->lamps);
  // Opened again with a selection, that selection stays.
  window->selectRow(1);
  ASSERT_TRUE(window->open(owner));
  pumpRounds();
  EXPECT_EQ(list.at(1), window->selectedVariation());
  EXPECT_TRUE(editor->buttonLit(suGuiwEdSamp::kVarListButtonId));
}

// Only the keyboard sampler shows the gain and release panel, 600 pixels
// to the right of the list; the window is that much narrower without it.
TEST_F(VarListWindow, OtherKindsAre600PixelsNarrower) {
  const int s = colours.layout.cellGap;
  const struct {
    int kind;
    int width;
    bool panel;
  } cases[] = {{5, 240 + 2 * s + 600, true}, {4, 240 + 2 * s, false},
               {6, 240 + 2 * s, false},      {7, 240 + 2 * s, false}};
  for (const auto& c : cases) {
    open(c.kind, {"normal"});
    EXPECT_EQ(c.panel, window->showGainRelease) << c.kind;
    RECT client = {};
    GetClientRect(window->hwnd, &client);
    EXPECT_EQ(c.width, client.right) << c.kind;
    EXPECT_EQ(290, client.bottom) << c.kind;
    EXPECT_EQ(290 - s - 30, window->listView.rect.height) << c.kind;
    EXPECT_EQ(290 - 30, window->buttons.rect.y) << c.kind;
    if (c.panel) {
      EXPECT_EQ(240 + 2 * s, window->gainRelease.rect.x);
      EXPECT_EQ(600, window->gainRelease.rect.width);
      // The panel edits the selected variation's curves.
      EXPECT_EQ(&list.at(0)->gainCurve, window->gainRelease.gainCurve);
      EXPECT_EQ(&list.at(0)->releaseCurve, window->gainRelease.releaseCurve);
    }
    window.reset();
    list.clear();
  }
}

// With no variation selected "追加" appends "var02" after "normal" and
// "var01"; with one selected it goes right after it. Each is selected and
// reported with a rebuild.
TEST_F(VarListWindow, AddNamesTheNextVarAfterTheSelectionOrAtTheEnd) {
  open(suGuiwEdSamp::samplerKindVoice, {"normal", "var01"});
  window->selectVariation(nullptr);
  EXPECT_FALSE(enabled(suGuiwVarList::kCopyId));
  EXPECT_FALSE(enabled(suGuiwVarList::kDeleteId));
  EXPECT_TRUE(enabled(suGuiwVarList::kAddId));
  pressButton(suGuiwVarList::kAddId);
  EXPECT_EQ((std::vector<std::string>{"normal", "var01", "var02"}), names(list));
  EXPECT_EQ(list.at(2), window->selectedVariation());
  EXPECT_EQ(1, list.at(2)->enabled);
  EXPECT_EQ(0, list.at(2)->code);
  EXPECT_EQ((Changes{kRebuilt}), editor->changes);
  EXPECT_TRUE(enabled(suGuiwVarList::kDeleteId));
  window->selectRow(0);
  pressButton(suGuiwVarList::kAddId);
  EXPECT_EQ((std::vector<std::string>{"normal", "var03", "var01", "var02"}), names(list));
  EXPECT_EQ(list.at(1), window->selectedVariation());
  EXPECT_EQ(2u, editor->changes.size());
}

// "複製" of "normal" gives a second "normal" with every value right under
// it.
TEST_F(VarListWindow, DuplicatingNormal) {
  open(suGuiwEdSamp::samplerKindKeyboard, {"normal", "soft"});
  list.at(0)->code = 3;
  list.at(0)->enabled = 0;
  list.at(0)->gainCurve.setSpread(2.5);
  pressButton(suGuiwVarList::kCopyId);
  EXPECT_EQ((std::vector<std::string>{"normal", "normal", "soft"}), names(list));
  suVarSet* copy = list.at(1);
  EXPECT_NE(list.at(0), copy);
  EXPECT_EQ(copy, window->selectedVariation());
  EXPECT_EQ(3, copy->code);
  EXPECT_EQ(0, copy->enabled);
  EXPECT_DOUBLE_EQ(2.5, copy->gainCurve.spread);
  EXPECT_EQ(&copy->gainCurve, window->gainRelease.gainCurve);
  EXPECT_EQ((Changes{kRebuilt}), editor->changes);
}

// Deleting the first row leaves none selected (and "複製", "削除" off);
// deleting the third selects the second. The set is destroyed and the
// tracks that used it have none; no question is asked.
TEST_F(VarListWindow, DeletingSelectsTheRowAboveAndTracksLoseTheVariation) {
  const struct {
    int row;
    std::vector<std::string> after;
    int selected;
  } cases[] = {{0, {"b", "c"}, -1}, {2, {"a", "b"}, 1}, {1, {"a", "c"}, 0}};
  for (const auto& c : cases) {
    open(suGuiwEdSamp::samplerKindKeyboard, {"a", "b", "c"});
    suVarSet* gone = list.at(c.row);
    suVarSet* kept = list.at(c.row == 0 ? 1 : 0);
    suPerfItem* user1 = track(gone);
    suPerfItem* other = track(kept);
    suPerfItem* user2 = track(gone);
    const int liveBefore = CountedSet::live();
    window->selectRow(c.row);
    pressButton(suGuiwVarList::kDeleteId);
    EXPECT_EQ(c.after, names(list)) << c.row;
    EXPECT_EQ(liveBefore - 1, CountedSet::live()) << c.row;
    EXPECT_EQ(nullptr, user1->varSet) << c.row;
    EXPECT_EQ(nullptr, user2->varSet) << c.row;
    EXPECT_EQ(kept, other->varSet) << c.row;
    EXPECT_EQ(c.selected, window->listView.selection()) << c.row;
    EXPECT_EQ(c.selected >= 0, enabled(suGuiwVarList::kCopyId)) << c.row;
    EXPECT_EQ(c.selected >= 0, enabled(suGuiwVarList::kDeleteId)) << c.row;
    EXPECT_EQ((Changes{kRebuilt}), editor->changes) << c.row;
    if (c.selected < 0) {
      EXPECT_EQ(nullptr, window->gainRelease.gainCurve);
      EXPECT_EQ(nullptr, window->gainRelease.releaseCurve);
    }
    window.reset();
    tracks.clear();
    list.clear();
  }
  // The last one gone: nothing selected, the panel empty.
  open(suGuiwEdSamp::samplerKindKeyboard, {"only"});
  pressButton(suGuiwVarList::kDeleteId);
  EXPECT_EQ(0, list.count());
  EXPECT_EQ(nullptr, window->selectedVariation());
  EXPECT_EQ(nullptr, window->gainRelease.gainCurve);
  EXPECT_FALSE(window->deleteVariation(0));
  EXPECT_FALSE(window->duplicateVariation(0));
}

// Pressed rows select, a press below the rows clears; the name of the
// selected row renames in place ("" gives "normal"), the group list stores
// the chosen entry ("05" is 5), the check toggles the flag. Each edit is
// told to the editor with a rebuild.
TEST_F(VarListWindow, EditingCellsInPlace) {
  open(suGuiwEdSamp::samplerKindSoundPad, {"normal", "soft", "hard"});
  pressCell(2, suGuiwVarListView::kColumnGroup);
  EXPECT_EQ(list.at(2), window->selectedVariation());
  EXPECT_EQ(nullptr, window->listView.groupList.hwnd);
  int x = 0, y = 0, w = 0, h = 0;
  window->listView.cellRectById(x, y, w, h, 2, suGuiwVarListView::kColumnName);
  press(x + w / 2, y + h + 2 * window->listView.rowHeight);
  EXPECT_EQ(nullptr, window->selectedVariation());
  EXPECT_FALSE(enabled(suGuiwVarList::kCopyId));
  EXPECT_TRUE(editor->changes.empty());

  actOn(1, suGuiwVarListView::kColumnName);
  char shown[64] = {0};
  ASSERT_NE(nullptr, window->editor.hwnd);
  GetWindowTextA(window->editor.hwnd, shown, sizeof shown);
  EXPECT_STREQ("soft", shown);
  type("");
  EXPECT_EQ((std::vector<std::string>{"normal", "normal", "hard"}), names(list));
  EXPECT_EQ((Changes{kRebuilt}), editor->changes);
  actOn(1, suGuiwVarListView::kColumnName);
  type("piano");
  EXPECT_EQ((std::vector<std::string>{"normal", "piano", "hard"}), names(list));

  editor->changes.clear();
  actOn(2, suGuiwVarListView::kColumnGroup);
  ASSERT_NE(nullptr, window->listView.groupList.hwnd);
  EXPECT_EQ(0, window->listView.groupList.markedRow);
  choose(5);
  EXPECT_EQ(5, list.at(2)->code);
  EXPECT_EQ((Changes{kRebuilt}), editor->changes);
  actOn(2, suGuiwVarListView::kColumnGroup);
  EXPECT_EQ(5, window->listView.groupList.markedRow);
  choose(0);
  EXPECT_EQ(0, list.at(2)->code);
  EXPECT_EQ(0, list.at(0)->code);

  editor->changes.clear();
  actOn(0, suGuiwVarListView::kColumnEnabled);
  EXPECT_EQ(0, list.at(0)->enabled);
  EXPECT_EQ((Changes{kRebuilt}), editor->changes);
  pressCell(0, suGuiwVarListView::kColumnEnabled);
  EXPECT_EQ(1, list.at(0)->enabled);
  EXPECT_EQ(1, list.at(1)->enabled);
}

// Dragged by its handle, a variation moves (not copied), stays selected
// and the move is told to the editor.
TEST_F(VarListWindow, DraggingARowMovesTheVariation) {
  open(suGuiwEdSamp::samplerKindVoice, {"X", "Y", "Z"});
  suVarSet* moved = list.at(0);
  int x = 0, y = 0, w = 0, h = 0;
  window->listView.cellRectById(x, y, w, h, 0, suGuiwVarListView::kColumnHandle);
  x += w / 2;
  y += h / 2;
  POINT at = {x, y};
  ClientToScreen(window->hwnd, &at);
  SetCursorPos(at.x, at.y);
  SendMessageA(window->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  const int gapY = window->listView.rect.y + window->listView.headerHeight +
                   2 * window->listView.rowHeight - 2;
  SendMessageA(window->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, gapY));
  SendMessageA(window->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, gapY));
  pumpRounds();
  EXPECT_EQ((std::vector<std::string>{"Y", "X", "Z"}), names(list));
  EXPECT_EQ(moved, window->selectedVariation());
  EXPECT_EQ(3, list.count());
  EXPECT_EQ((Changes{kRebuilt}), editor->changes);
}

// The panel takes its presses, commands and typed texts first: its
// "ﾘﾘｰｽﾀｲﾑ" entry shows the release page without a change; a release time
// typed there sets the selected variation's curve and is told to the
// editor once.
TEST_F(VarListWindow, ThePanelEditsTheSelectedVariationsCurves) {
  open(suGuiwEdSamp::samplerKindKeyboard, {"normal", "soft"});
  window->selectRow(1);
  qoCtrl* entry = window->gainRelease.selector.strip.elementById(suGuiwGainRelease::kReleaseEntry);
  ASSERT_NE(nullptr, entry);
  press(entry->rect.x + entry->rect.width / 2, entry->rect.y + entry->rect.height / 2);
  EXPECT_EQ(suGuiwGainRelease::kReleaseEntry, window->gainRelease.currentEntry);
  EXPECT_EQ(&window->gainRelease.releasePage, window->gainRelease.selector.page());
  EXPECT_TRUE(editor->changes.empty());
  qoCtrl& field = window->gainRelease.releasePage.timeField;
  press(field.rect.x + field.rect.width / 2, field.rect.y + field.rect.height / 2);
  type("250");
  EXPECT_DOUBLE_EQ(0.25, list.at(1)->releaseCurve.base);
  EXPECT_DOUBLE_EQ(0.05, list.at(0)->releaseCurve.base);
  EXPECT_EQ((Changes{kRebuilt}), editor->changes);
  // The names in the list are untouched by the panel's edit.
  EXPECT_EQ((std::vector<std::string>{"normal", "soft"}), names(list));
}

// Through the real editor, workstation and document: a deleted variation
// leaves its tracks and is destroyed through the idle workstation's queue,
// and the document is marked modified.
TEST(suGuiwVarListWithTheEditor, DeletingMarksTheDocumentAndRebuildsWithoutTheSet) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  suWs ws;
  suPerfInstFileKeyed document;
  document.modified = 0;
  fill(document.sets, {"normal", "soft"});
  suPerfItem* item = new suPerfItem();
  item->varSet = document.sets.at(1);
  document.items.append(item);
  const int live = CountedSet::live();
  {
    suGuiwEdSamp editor(suGuiwEdSamp::samplerKindKeyboard);
    editor.deleteOnDestroy = false;
    ASSERT_TRUE(editor.attach(&owner, &ws, &document));
    qoColorSet colours;
    suGuiwVarList window;
    window.setEditor(&editor);
    window.create(&colours);
    window.setVariations(editor.variations());
    ASSERT_TRUE(window.open(owner));
    pumpRounds();
    window.selectRow(1);
    ASSERT_TRUE(window.deleteVariation(1));
    pumpRounds();
    EXPECT_EQ(1, document.sets.count());
    EXPECT_EQ(live - 1, CountedSet::live());
    EXPECT_EQ(nullptr, item->varSet);
    EXPECT_EQ(1, document.modified);
    window.destroyWindow();
    pumpRounds();
    EXPECT_FALSE(editor.buttonLit(suGuiwEdSamp::kVarListButtonId));
  }
  owner.destroyWindow();
}

}  // namespace varlisttest
