// The window-set family's list and find-or-create with a set whose windows
// are keyed by a number, under Xvfb where a window is opened.
#include "suGuiwWinSet.h"

#include "../suEdWindowsFixture.h"
#include "guiWinTool.h"

namespace suGuiwWinSetTest {
using namespace suEdTest;

class KeyedWin : public guiWinTool {
public:
  explicit KeyedWin(const int* key) : key(key) { ++live(); }
  ~KeyedWin() override { --live(); }
  bool preferredSize(int& w, int& h) override {
    w = 100;
    h = 60;
    return openable;
  }
  static int& live() {
    static int n = 0;
    return n;
  }
  const int* key;
  bool openable = true;
};

class KeyedSet : public suGuiwWinSet {
public:
  int made = 0;
  bool refuse = false;

protected:
  const void* keyOf(const guiWinTool* window) const override {
    return static_cast<const KeyedWin*>(window)->key;
  }
  guiWinTool* create(const void* key) override {
    if (refuse) return nullptr;
    ++made;
    return new KeyedWin(static_cast<const int*>(key));
  }
};

class suGuiwWinSetTest : public EditorFixture {};

TEST_F(suGuiwWinSetTest, ListKeepsEachWindowOnce) {
  const int keys[3] = {1, 2, 3};
  KeyedSet set;
  KeyedWin* a = new KeyedWin(&keys[0]);
  KeyedWin* b = new KeyedWin(&keys[1]);
  KeyedWin* c = new KeyedWin(&keys[2]);
  EXPECT_TRUE(set.add(a));
  EXPECT_TRUE(set.add(c));
  EXPECT_TRUE(set.insertAt(1, b));
  EXPECT_FALSE(set.add(a));  // already held
  EXPECT_FALSE(set.add(nullptr));
  KeyedWin stray(&keys[0]);
  EXPECT_FALSE(set.insertAt(9, &stray));  // past the end
  EXPECT_EQ(set.count(), 3);
  EXPECT_EQ(set.at(1), b);
  EXPECT_EQ(set.at(3), nullptr);
  EXPECT_EQ(set.at(-1), nullptr);
  EXPECT_EQ(set.indexOf(c), 2);
  EXPECT_EQ(set.find(&keys[1]), b);
  int stranger = 2;
  EXPECT_EQ(set.find(&stranger), nullptr);  // by identity, not value

  EXPECT_TRUE(set.detach(b));
  EXPECT_FALSE(set.detach(b));
  EXPECT_EQ(set.count(), 2);
  delete b;
  EXPECT_TRUE(set.remove(a));  // never opened: deleted at once
  EXPECT_FALSE(set.remove(a));
  EXPECT_FALSE(set.removeAt(5));
  EXPECT_EQ(set.count(), 1);
}

TEST_F(suGuiwWinSetTest, FindOrCreateMakesOneWindowPerKey) {
  const int one = 1, two = 2;
  KeyedSet set;
  guiWinTool* first = set.findOrCreate(&one);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(set.findOrCreate(&one), first);
  EXPECT_EQ(set.made, 1);
  EXPECT_NE(set.findOrCreate(&two), first);
  EXPECT_EQ(set.count(), 2);
  set.refuse = true;
  const int three = 3;
  EXPECT_EQ(set.findOrCreate(&three), nullptr);
  EXPECT_EQ(set.count(), 2);

  // Shown under the controller's main window when none is given; an open
  // window is restored by the next find-or-create.
  ASSERT_TRUE(set.show(first, nullptr));
  EXPECT_EQ(GetWindow(first->hwnd, GW_OWNER), main.hwnd);
  ShowWindow(first->hwnd, SW_MINIMIZE);
  EXPECT_EQ(set.findOrCreate(&one), first);
  EXPECT_FALSE(IsIconic(first->hwnd));

  // A window that cannot be made leaves the set and is deleted.
  KeyedWin* second = static_cast<KeyedWin*>(set.find(&two));
  second->openable = false;
  const int liveBefore = KeyedWin::live();
  EXPECT_FALSE(set.show(second, &main));
  EXPECT_EQ(set.find(&two), nullptr);
  EXPECT_EQ(KeyedWin::live(), liveBefore - 1);

  // Closing an open window destroys it and deletes the object (it does
  // not delete itself).
  HWND window = first->hwnd;
  EXPECT_TRUE(set.closeWindow(first));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(set.count(), 0);
  EXPECT_EQ(KeyedWin::live(), liveBefore - 2);
  EXPECT_FALSE(set.closeWindow(first));
}

}  // namespace suGuiwWinSetTest
