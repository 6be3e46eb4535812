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

// Closed by player or all at once: each window goes and its editor leaves
// the set as it goes, to be freed by the deletion queue.
TEST_F(suGuiwWinSetAmbTest, ClosingByPlayerAndAll) {
  suVqsInst piano, organ, harp;
  suGuiwWinSetAmb set;
  EXPECT_TRUE(set.closeAll());  // empty: nothing to do
  suGuiwAmbience* a = set.open(nullptr, &ws, &piano, "Piano");
  suGuiwAmbience* b = set.open(nullptr, &ws, &organ, "Organ");
  suGuiwAmbience* c = set.open(nullptr, &ws, &harp, "Harp");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(set.closeBySubject(nullptr));
  EXPECT_TRUE(set.closeBySubject(&organ));
  pumpAllMessages();
  EXPECT_EQ(set.count(), 2);
  EXPECT_EQ(set.findEditor(&organ), nullptr);
  EXPECT_TRUE(queued(b));
  EXPECT_FALSE(set.closeBySubject(&organ));

  EXPECT_TRUE(set.closeAll());
  pumpAllMessages();
  EXPECT_EQ(set.count(), 0);
  EXPECT_TRUE(queued(a));
  EXPECT_TRUE(queued(c));
  flushQueue();
}

}  // namespace suGuiwWinSetAmbTest
