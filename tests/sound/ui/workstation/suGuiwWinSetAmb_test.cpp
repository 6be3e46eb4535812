// The ambience window set with real editor windows over the fixture's main
// window: one editor per player, an open one brought back instead of a
// second, an editor leaving the set when its window goes and deleted by the
// deletion queue afterwards.
#include "suGuiwWinSetAmb.h"

#include <string>

#include "../suEdWindowsFixture.h"
#include "suGuiwAmbience.h"
#include "suVqsInst.h"

namespace suGuiwWinSetAmbTest {
using namespace suEdTest;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

class suGuiwWinSetAmbTest : public EditorFixture {};

TEST_F(suGuiwWinSetAmbTest, OneEditorPerPlayer) {
  suVqsInst piano, organ;
  suGuiwWinSetAmb set;
  EXPECT_EQ(set.open(nullptr, &ws, nullptr, "none"), nullptr);
  suGuiwAmbience* first = set.open(nullptr, &ws, &piano, "Piano");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->hwnd, nullptr);
  EXPECT_EQ(first->player(), &piano);
  EXPECT_EQ(first->ambience(), &piano.ambience);
  EXPECT_EQ(str(first->title), "ｱﾝﾋﾞｴﾝﾄ - Piano");
  EXPECT_EQ(GetWindow(first->hwnd, GW_OWNER), main.hwnd);

  // Minimised, then asked for again: the same window, restored.
  ShowWindow(first->hwnd, SW_MINIMIZE);
  EXPECT_EQ(set.open(nullptr, &ws, &piano, "Piano"), first);
  EXPECT_FALSE(IsIconic(first->hwnd));
  EXPECT_EQ(set.count(), 1);

  suGuiwAmbience* second = set.open(nullptr, &ws, &organ, "Organ");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(set.count(), 2);
  EXPECT_EQ(set.findEditor(&organ), second);

  // Its window goes: it leaves the set and the queue deletes it.
  first->destroyWindow();
  EXPECT_EQ(set.count(), 1);
  EXPECT_EQ(set.findEditor(&piano), nullptr);
  EXPECT_TRUE(queued(first));
  flushQueue();
  EXPECT_FALSE(queued(first));
}

}  // namespace suGuiwWinSetAmbTest
