// The effect list window as its editor binds it: the set list and the
// selected set follow each binding; the window opens titled over its
// owner.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../suListWindowOwner.h"
#include "qoColorSet.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suGuiwSndFx.h"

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

}  // namespace
