// The effect list window as its editor binds it: the set list and the
// selected set follow each binding; the window opens titled over its
// owner.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../suListWindowOwner.h"
#include "qoMessageBox.h"
#include "qoColorSet.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suGuiwSndFx.h"
#include "suGuiwWinSetFxInst.h"

namespace {

void suGuiwSndFxFill(suFxEntryList& list, int n) {
  for (int i = 0; i < n; ++i) list.append(new suFxSetItem());
  list.renumber();
}

TEST(suGuiwSndFx, BindingsSetTheListAndTheSelectedSet) {
  suFxEntryList first, second, empty;
  suGuiwSndFxFill(first, 3);
  suGuiwSndFxFill(second, 2);
  suGuiwSndFx window;
  EXPECT_EQ(window.currentRecord(), nullptr);

  EXPECT_TRUE(window.setList(&first));
  EXPECT_EQ(window.sets, &first);
  EXPECT_EQ(window.currentRecord(), first.at(0));
  EXPECT_TRUE(window.selectAt(2));
  EXPECT_TRUE(window.setList(&first));  // the same list keeps its set
  EXPECT_EQ(window.currentRecord(), first.at(2));
  EXPECT_TRUE(window.setList(&second));  // another list starts at its first
  EXPECT_EQ(window.currentRecord(), second.at(0));
  EXPECT_TRUE(window.setList(&empty));
  EXPECT_EQ(window.currentRecord(), nullptr);
  EXPECT_TRUE(window.setList(nullptr));
  EXPECT_EQ(window.sets, nullptr);
  EXPECT_EQ(window.currentIndex, -1);
  EXPECT_TRUE(window.selectAt(0));  // nothing to select without a list
  EXPECT_EQ(window.currentIndex, -1);
}

TEST(suGuiwSndFx, OpensTitledAtItsSize) {
  suListWindowTest::Owner owner;
  suFxEntryList list;
  suGuiwSndFxFill(list, 1);
  suGuiwSndFx window;
  int w = 0, h = 0;
  ASSERT_TRUE(window.preferredSize(w, h));
  const int g = window.look ? window.look->layout.cellGap : 4;
  EXPECT_EQ(w, 780 + 2 * g);
  EXPECT_EQ(h, 230 + 2 * g);
  window.setList(&list);
  ASSERT_TRUE(window.open(owner));
  char text[64] = {0};
  GetWindowTextA(window.hwnd, text, sizeof text);
  EXPECT_EQ(std::string(text), "エフェクトリスト");
  EXPECT_EQ(window.currentRecord(), list.at(0));
  EXPECT_TRUE(window.closeWindow());
  EXPECT_EQ(window.hwnd, nullptr);
}

int suGuiwSndFxAsked = 0;
int suGuiwSndFxNo(HWND__*, const char*, const char*, unsigned) {
  ++suGuiwSndFxAsked;
  return IDNO;
}

// The set of editors as far as this window reaches it.
class suGuiwSndFxEditors : public suGuiwWinSetFxInst {
public:
  // As the real set: an empty position opens nothing.
  bool openFor(qoWin*, suWs*, suFxSetItem* record, int position) override {
    ++opened;
    return record && record->effects.get(position);
  }
  int opened = 0;
};

// Every command that lacks its object (no list, no set, position 0, an
// empty position, no workstation for what needs one) answers false and
// changes nothing; a No keeps what it asked about. An empty position
// still goes to the editor set, which opens nothing for it.
TEST(suGuiwSndFx, CommandsWithoutTheirObjectDoNothing) {
  qoMessageBoxFn previous = qoMessageBoxInstall(&suGuiwSndFxNo);
  suGuiwSndFxAsked = 0;
  suGuiwSndFx window;
  suGuiwSndFxEditors* editors = new suGuiwSndFxEditors();
  window.editors.reset(editors);
  suFxEntryList list;
  struct Row {
    const char* what;
    bool withList;
    int position;  // the chain's selected position (with a list)
  } rows[] = {{"no list", false, 0}, {"position 0", true, 0}, {"empty position", true, 4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    window.setList(r.withList ? &list : nullptr);
    if (r.withList && list.count() == 0) {
      EXPECT_TRUE(window.addSet());  // needs nothing but the list
      EXPECT_EQ(list.count(), 1);
    }
    window.chain.selected = r.position;
    editors->opened = 0;
    suFxSetItem* record = window.currentRecord();
    EXPECT_EQ(record != nullptr, r.withList);
    EXPECT_EQ(window.currentEffect(), nullptr);
    EXPECT_EQ(window.rowText(r.position), qoStr(""));
    if (!r.withList) {
      EXPECT_FALSE(window.addSet());
      EXPECT_FALSE(window.duplicateSet());
      EXPECT_FALSE(window.deleteSet());
      EXPECT_FALSE(window.clearSet());
      EXPECT_FALSE(window.showMenu());
    }
    EXPECT_FALSE(window.addEffect());  // no workstation, or position 0
    EXPECT_FALSE(window.openEditor());
    EXPECT_FALSE(window.deleteEffect(true));
    EXPECT_FALSE(window.cutEffect());
    EXPECT_FALSE(window.copyEffect());
    EXPECT_FALSE(window.pasteEffect());
    EXPECT_EQ(suGuiwSndFxAsked, 0);
    // Only a position of a set reaches the editors.
    EXPECT_EQ(editors->opened, r.withList && r.position ? 1 : 0);
    if (record) {
      for (int p = 0; p < record->effects.count(); ++p) EXPECT_EQ(record->effects.get(p), nullptr) << p;
    }
  }
  // Questions answered No: the set stays, as does the list.
  EXPECT_FALSE(window.deleteSet());
  EXPECT_FALSE(window.clearSet());
  EXPECT_EQ(suGuiwSndFxAsked, 2);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(window.currentRecord(), list.at(0));
  qoMessageBoxInstall(previous);
}

// The column of 160 holds the table over the 30-pixel button strip; the
// chain takes the rest, a gap to the right of it, full height.
TEST(suGuiwSndFx, LaysOutTheColumnAndTheChain) {
  suListWindowTest::Owner owner;
  suFxEntryList list;
  suGuiwSndFxFill(list, 2);
  suGuiwSndFx window;
  window.setList(&list);
  ASSERT_TRUE(window.open(owner));
  const int g = window.look ? window.look->layout.cellGap : 4;
  const int W = window.clientRect.width, H = window.clientRect.height;
  EXPECT_EQ(W, 780 + 2 * g);
  EXPECT_EQ(H, 230 + 2 * g);
  const qoRect& t = window.table.rect;
  EXPECT_EQ(t.x, g);
  EXPECT_EQ(t.y, g);
  EXPECT_EQ(t.width, 160);
  EXPECT_EQ(t.height, H - 2 * g - 30 - g);
  const qoRect& b = window.buttons.rect;
  EXPECT_EQ(b.x, g);
  EXPECT_EQ(b.y, H - g - 30);
  EXPECT_EQ(b.width, 160);
  EXPECT_EQ(b.height, 30);
  const qoRect& c = window.chain.rect;
  EXPECT_EQ(c.x, g + 160 + g);
  EXPECT_EQ(c.y, g);
  EXPECT_EQ(c.width, W - 2 * g - 160 - g);
  EXPECT_EQ(c.height, H - 2 * g);
  EXPECT_EQ(window.chainArea.x, c.x);
  EXPECT_EQ(window.chainArea.width, c.width);
  // The twelve boxes fit in the chain.
  int cw = 0, ch = 0;
  suGuiwFxChain::chainSize(12, cw, ch);
  EXPECT_GE(c.width, cw);
  EXPECT_GE(c.height, ch);
  EXPECT_EQ(window.chain.record, list.at(0));
  EXPECT_TRUE(window.closeWindow());
}

}  // namespace
