// The wave list window as its editor binds it: the list and the current
// wave follow each binding; the window opens titled over its owner.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../suListWindowOwner.h"
#include "suGuiwWaves.h"
#include "suWaveItem.h"
#include "suWaveList.h"

namespace {

void suGuiwWavesFill(suWaveList& list, int n) {
  for (int i = 0; i < n; ++i) {
    suWaveItem* wave = new suWaveItem();
    wave->name = std::to_string(i).c_str();
    list.append(wave);
  }
}

TEST(suGuiwWaves, BindingsSetTheListAndTheCurrentWave) {
  suWaveList first, second, empty;
  suGuiwWavesFill(first, 3);
  suGuiwWavesFill(second, 2);
  suGuiwWaves window;
  EXPECT_EQ(window.currentWave(), nullptr);

  EXPECT_TRUE(window.attachWaveList(&first));
  EXPECT_EQ(window.waves, &first);
  EXPECT_EQ(window.currentWave(), first.at(0));
  window.currentIndex = 2;
  EXPECT_TRUE(window.attachWaveList(&first));  // the same list keeps its wave
  EXPECT_EQ(window.currentWave(), first.at(2));
  EXPECT_TRUE(window.attachWaveList(&second));  // another list starts at its first
  EXPECT_EQ(window.currentWave(), second.at(0));
  EXPECT_TRUE(window.attachWaveList(&empty));
  EXPECT_EQ(window.currentWave(), nullptr);
  EXPECT_TRUE(window.attachWaveList(nullptr));
  EXPECT_EQ(window.waves, nullptr);
  EXPECT_EQ(window.currentIndex, -1);

  window.currentIndex = 2;
  EXPECT_TRUE(window.setWaveList(&second));  // a row past the end is dropped
  EXPECT_EQ(window.currentWave(), second.at(0));
}

TEST(suGuiwWaves, OpensTitledAtItsSize) {
  suListWindowTest::Owner owner;
  suWaveList list;
  suGuiwWavesFill(list, 2);
  suGuiwWaves window;
  int w = 0, h = 0;
  ASSERT_TRUE(window.preferredSize(w, h));
  EXPECT_EQ(w, 1020);
  EXPECT_EQ(h, 320);
  window.setWaveList(&list);
  ASSERT_TRUE(window.open(owner));
  char text[64] = {0};
  GetWindowTextA(window.hwnd, text, sizeof text);
  EXPECT_EQ(std::string(text), "波形リスト");
  RECT client = {};
  GetClientRect(window.hwnd, &client);
  EXPECT_EQ(client.right, 1020);
  EXPECT_EQ(client.bottom, 320);
  EXPECT_TRUE(window.closeWindow());
  EXPECT_EQ(window.hwnd, nullptr);
}

}  // namespace
