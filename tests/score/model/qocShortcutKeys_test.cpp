#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qocScoreView.h"
#include "qocShortcutBinding.h"
#include "qocShortcutCommand.h"
#include "qocShortcutKeys.h"

namespace {

// The thread's keyboard state with Ctrl and Shift up or down, as GetKeyState
// reads it; no key is pressed.
void holdModifiers(bool ctrl, bool shift) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
}

// The main window's message line.
class MessageView : public qocScoreView {
public:
  qoWin* ownerWindow() override { return nullptr; }
  bool redrawScore() override { return true; }
  bool showMessage(qoStr text) override {
    messages.push_back(text.text());
    return true;
  }
  std::vector<std::string> messages;
};

// A built table posting to a window of its own, a view installed for the
// message line and the modifiers released afterwards.
class qocShortcutKeysTest : public ::testing::Test {
protected:
  void SetUp() override {
    window = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    viewBefore = qocScoreView::install(&view);
    ASSERT_TRUE(keys.build(window));
  }
  void TearDown() override {
    holdModifiers(false, false);
    qocScoreView::install(viewBefore);
    DestroyWindow(window);
  }

  // The ids of the WM_COMMAND messages posted to the window, in order.
  std::vector<int> postedCommands() {
    std::vector<int> ids;
    MSG msg;
    while (PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      EXPECT_EQ(msg.lParam, 0);
      ids.push_back((int)msg.wParam);
    }
    return ids;
  }

  // The command a key press posts with the modifiers held; 0 when handleKey
  // answers false (then nothing may be posted).
  int commandOfKey(int key, bool ctrl, bool shift) {
    holdModifiers(ctrl, shift);
    bool handled = keys.handleKey(key);
    std::vector<int> ids = postedCommands();
    if (!handled) {
      EXPECT_TRUE(ids.empty()) << key;
      return 0;
    }
    EXPECT_EQ(ids.size(), 1u) << key;
    return ids.empty() ? 0 : ids.front();
  }

  HWND window = nullptr;
  MessageView view;
  qocScoreView* viewBefore = nullptr;
  qocShortcutKeys keys;
};

TEST_F(qocShortcutKeysTest, KeysWithTheirModifiersPostTheirCommands) {
  const struct {
    int key;
    bool ctrl;
    bool shift;
    int command;  // 0: no binding
  } cases[] = {
      {'Z', true, false, 5200},  {'Z', false, false, 0},      {'S', true, false, 5202},
      {'S', false, false, 8006}, {'S', false, true, 8005},    {'S', true, true, 0},
      {'F', false, true, 8005},  {'D', false, false, 8019},   {VK_OEM_PERIOD, false, false, 8019},
      {0x70, false, false, 5301}, {VK_DELETE, false, false, 5206}, {'U', false, true, 5701},
      {VK_LEFT, false, false, 8025}, {'6', false, false, 8017}, {'A', false, false, 0},
      // The code is taken to its low 8 bits.
      {0x153, false, false, 8006}, {0x15A, true, false, 5200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandOfKey(c.key, c.ctrl, c.shift), c.command)
        << "key " << c.key << " ctrl " << c.ctrl << " shift " << c.shift;
  }
}

TEST_F(qocShortcutKeysTest, TheMessageLineShowsTheCommandName) {
  holdModifiers(true, false);
  EXPECT_TRUE(keys.handleKey('Z'));
  holdModifiers(false, false);
  EXPECT_FALSE(keys.handleKey('Z'));
  EXPECT_TRUE(keys.handleKey('D'));
  EXPECT_EQ(view.messages, (std::vector<std::string>{"元に戻す", "付点の追加"}));
  EXPECT_EQ(postedCommands(), (std::vector<int>{5200, 8019}));
}

// Tab and Shift+Tab belong to the main window: their commands have no
// entry, so the table refuses them and leaves Tab alone.
TEST_F(qocShortcutKeysTest, HoldsTheCommandsAndTheBindingsButNotTab) {
  ASSERT_EQ(keys.commands.count(), 39);
  ASSERT_EQ(keys.bindings.count(), 40);
  EXPECT_EQ(keys.commandName(0), "取り扱い説明書");
  EXPECT_EQ(keys.commandName(38), "小節幅を狭める");
  EXPECT_EQ(keys.commandName(-1), "");
  EXPECT_EQ(keys.commandName(39), "");
  EXPECT_EQ(keys.indexOfCommand(8001), -1);
  EXPECT_EQ(keys.findBinding(VK_TAB, false, false), nullptr);
  EXPECT_EQ(keys.findBinding(VK_TAB, false, true), nullptr);
  EXPECT_EQ(commandOfKey(VK_TAB, false, false), 0);
  EXPECT_EQ(keys.addBinding(8002, VK_TAB, false, true), nullptr);
  EXPECT_EQ(keys.bindings.count(), 40);
  // Every binding points at a command of the table.
  for (int i = 0; i < keys.bindings.count(); ++i) {
    int index = keys.bindings.get(i)->commandIndex;
    EXPECT_TRUE(index >= 0 && index < keys.commands.count()) << i;
  }
  // Equal keys are told apart by their flags; the first match wins.
  qocShortcutBinding* extra = keys.addBinding(5200, 'S', false, false);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(keys.findBinding('S', false, false)->commandIndex, keys.indexOfCommand(8006));
}

TEST_F(qocShortcutKeysTest, NothingIsHandledBeforeBuildOrAfterUnload) {
  qocShortcutKeys fresh;
  holdModifiers(true, false);
  EXPECT_FALSE(fresh.handleKey('Z'));
  EXPECT_EQ(fresh.commandName(0), "");

  EXPECT_TRUE(keys.unload());
  EXPECT_FALSE(keys.built);
  EXPECT_EQ(keys.targetWindow, nullptr);
  EXPECT_EQ(keys.commands.count(), 0);
  EXPECT_EQ(keys.bindings.count(), 0);
  EXPECT_FALSE(keys.handleKey('Z'));
  EXPECT_TRUE(postedCommands().empty());
  EXPECT_TRUE(view.messages.empty());
  EXPECT_TRUE(keys.unload());

  // It can be built again, and a second build adds nothing.
  EXPECT_TRUE(keys.build(window));
  EXPECT_TRUE(keys.build(nullptr));
  EXPECT_EQ(keys.targetWindow, window);
  EXPECT_EQ(keys.commands.count(), 39);
  EXPECT_EQ(keys.bindings.count(), 40);
  EXPECT_EQ(commandOfKey('Z', true, false), 5200);
}

// Without a window the key is still found; nothing is posted.
TEST(qocShortcutKeys, WithoutATargetWindowTheKeyIsFoundButNotPosted) {
  qocShortcutKeys keys;
  ASSERT_TRUE(keys.build(nullptr));
  holdModifiers(false, false);
  EXPECT_TRUE(keys.handleKey('N'));
  EXPECT_TRUE(keys.keyReleased('N'));
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

TEST(qocShortcutKeys, BindingsNeedACommandAndPointAtItsPosition) {
  qocShortcutKeys keys;
  EXPECT_EQ(keys.addBinding(100, 'A', false, false), nullptr);
  keys.addCommand(100, "a");
  keys.addCommand(200, "b");
  keys.addCommand(200, "c");
  EXPECT_EQ(keys.indexOfCommand(200), 1);
  qocShortcutBinding* binding = keys.addBinding(200, 'B', true, true);
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->commandIndex, 1);
  EXPECT_EQ(keys.findBinding('B', true, true), binding);
  EXPECT_EQ(keys.findBinding('B', true, false), nullptr);
  // Deleting the commands keeps the bindings, whose positions then point
  // nowhere: the key is found and refused.
  EXPECT_TRUE(keys.deleteOwnedItems());
  EXPECT_EQ(keys.bindings.count(), 1);
  holdModifiers(true, true);
  EXPECT_FALSE(keys.handleKey('B'));
  holdModifiers(false, false);
}

TEST(qocShortcutKeys, KeyNames) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {0x41, "A"},   {0x5A, "Z"},          {0x30, "0"},        {0x35, "5"},      {0x24, "home"},
      {0x2E, "Delete"}, {0x09, "Tab"},     {0x19, "漢字"},     {0x1C, "変換"},   {0x1D, "無変換"},
      {0xBE, "."},   {0x70, "F1"},         {0x7B, "F12"},      {0x87, "F24"},    {0xA5, "Menu(R)"},
      {0xBA, "ba"},  {0x07, "07"},         {0x88, "88"},       {0x6F, "6f"},     {0x16, "16"},
  };
  qocShortcutBinding binding;
  EXPECT_EQ(binding.keyCode, 0x41);
  EXPECT_EQ(binding.commandIndex, -1);
  for (const auto& c : cases) {
    binding.keyCode = c.code;
    EXPECT_EQ(binding.keyName(), c.name) << c.code;
  }
}

TEST(qocShortcutKeys, OneProgramWideTable) {
  EXPECT_EQ(qocShortcutKeys::instance(), nullptr);
  ASSERT_TRUE(qocShortcutKeys::createGlobal());
  EXPECT_NE(qocShortcutKeys::instance(), nullptr);
  EXPECT_FALSE(qocShortcutKeys::instance()->built);
  EXPECT_TRUE(qocShortcutKeys::destroyGlobal());
  EXPECT_EQ(qocShortcutKeys::instance(), nullptr);
}

}  // namespace
