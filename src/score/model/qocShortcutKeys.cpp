/*
 * Keeps the shortcut table and turns a key press into a posted menu command. build fills the
 * command list first and then the bindings, because each binding stores its command's position in
 * that list and not a pointer or id. handleKey goes from key and modifiers to a binding, from
 * there to the command at its position, and ends with a message to the target window. One global
 * instance is shared, and after createGlobal it stays empty until build is called on it.
 */
#include "qocShortcutKeys.h"

#include <new>

#include "qoTrace.h"
#include "qocScoreView.h"
#include "qocShortcutBinding.h"
#include "qocShortcutCommand.h"

// Our own check numbers: none is given for a record that cannot be made.
static const int kShortcutCommandAllocFailed = 1;
static const int kShortcutBindingAllocFailed = 2;

// Owned by createGlobal and destroyGlobal; instance() only lends it, so a pointer kept across
// either call dangles.
static qocShortcutKeys* g_shortcutKeys = nullptr;

namespace {

struct CommandEntry {
  int id;
  const char* name;
};

// The main window's menu command ids, in table order.
const CommandEntry kCommands[] = {
    {5301, "取り扱い説明書"},
    {5302, "取り扱い説明書(オンライン)"},
    {5012, "演奏の開始"},
    {5013, "演奏の開始(途中から)"},
    {5014, "演奏の停止"},
    {5018, "現在の楽譜をバックアップする"},
    {5901, "システムリセットの再送信"},
    {5200, "元に戻す"},
    {5201, "やり直し"},
    {5202, "記号の選択"},
    {5203, "記号の切り取り"},
    {5204, "記号のコピー"},
    {5205, "記号の貼り付け"},
    {5206, "記号の削除"},
    {8003, "記号(タイ)"},
    {8004, "記号(タイ逆向き)"},
    {8005, "記号(ナチュラル)"},
    {8006, "記号(シャープ)"},
    {8007, "記号(フラット)"},
    {8008, "記号(音符)"},
    {8009, "記号(音符バツ印)"},
    {8010, "記号(休符)"},
    {8020, "記号スタイル(次)"},
    {8021, "記号スタイル(前)"},
    {8011, "長さを長くする"},
    {8012, "長さを短くする"},
    {8013, "長さ１"},
    {8014, "長さ２"},
    {8015, "長さ４"},
    {8016, "長さ８"},
    {8017, "長さ１６"},
    {8018, "長さ３２"},
    {8019, "付点の追加"},
    {8022, "記号位置補正(上)"},
    {8023, "記号位置補正(下)"},
    {8024, "記号位置補正(右)"},
    {8025, "記号位置補正(左)"},
    {5700, "小節幅を広げる"},
    {5701, "小節幅を狭める"},
};

// Names its command by id; addBinding turns that into a position, so reordering kCommands needs no
// change here.
struct BindingEntry {
  int commandId;
  int keyCode;
  bool ctrl;
  bool shift;
};

// Lookups take the first match, so this order decides between equal keys.
const BindingEntry kBindings[] = {
    {5301, 0x70, false, false},  // F1
    {5018, 0x71, false, false},  // F2
    {5013, 0x74, false, false},  // F5
    {5014, 0x75, false, false},  // F6
    {5012, 0x77, false, false},  // F8
    {5901, 0x78, false, false},  // F9
    {5202, 'S', true, false},
    {5200, 'Z', true, false},
    {5201, 'Y', true, false},
    {5203, 'X', true, false},
    {5204, 'C', true, false},
    {5205, 'V', true, false},
    {5206, VK_DELETE, false, false},
    {5700, 'U', false, false},
    {5701, 'U', false, true},
    {8003, 'T', false, false},
    {8004, 'T', false, true},
    {8006, 'S', false, false},
    {8005, 'S', false, true},
    {8007, 'F', false, false},
    {8005, 'F', false, true},
    {8008, 'N', false, false},
    {8009, 'M', false, false},
    {8010, 'R', false, false},
    {8011, 'W', false, false},
    {8012, 'W', false, true},
    {8013, '1', false, false},
    {8014, '2', false, false},
    {8015, '4', false, false},
    {8016, '8', false, false},
    {8017, '6', false, false},
    {8018, '3', false, false},
    {8019, 'D', false, false},
    {8019, VK_OEM_PERIOD, false, false},
    {8020, 'Q', false, false},
    {8021, 'Q', false, true},
    {8022, VK_UP, false, false},
    {8023, VK_DOWN, false, false},
    {8024, VK_RIGHT, false, false},
    {8025, VK_LEFT, false, false},
    // The main window's own Tab commands have no entry: both are refused.
    {8001, VK_TAB, false, false},
    {8002, VK_TAB, false, true},
};

// The high bit of GetKeyState means the key is down. The mask drops the low bit, which is the
// toggle state.
bool keyIsDown(int virtualKey) {
  return (GetKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

qocShortcutKeys::qocShortcutKeys() : targetWindow(nullptr), built(false) {}

bool qocShortcutKeys::deleteOwnedItems() {
  // The leading :: is needed because the member of the same name hides the free function.
  return ::deleteOwnedItems(commands);
}

qocShortcutCommand* qocShortcutKeys::addCommand(int id, qoStr name) {
  qocShortcutCommand* command = new (std::nothrow) qocShortcutCommand();
  // append's result is judged by the count: unless it grew by exactly one, the list did not take
  // the record, which is then deleted here.
  int before = commands.count();
  if (command) commands.append(command);
  if (!command || commands.count() != before + 1) {
    delete command;
    traceLog("E:%s:%d\n", "qocShortcutKeys", kShortcutCommandAllocFailed);
    return nullptr;
  }
  command->id = id;
  command->name = name;
  return command;
}

int qocShortcutKeys::indexOfCommand(int id) const {
  for (int i = 0; i < commands.count(); ++i) {
    qocShortcutCommand* command = commands.get(i);
    if (command && command->id == id) return i;
  }
  return -1;
}

// Either order works, since bindings hold positions and not pointers into the command list.
qocShortcutKeys::~qocShortcutKeys() {
  deleteOwnedItems();
  clearBindings();
}

// While built, a second call returns before the window is stored, so changing the window takes an
// unload first.
bool qocShortcutKeys::build(HWND window) {
  if (built) return true;
  targetWindow = window;
  deleteOwnedItems();
  for (const CommandEntry& entry : kCommands) addCommand(entry.id, entry.name);
  // The entry for 5301 is stored with index 0, its place in the command list. Those for 8001 and
  // 8002 find no command and add nothing.
  for (const BindingEntry& entry : kBindings) addBinding(entry.commandId, entry.keyCode, entry.ctrl, entry.shift);
  built = true;
  return true;
}

bool qocShortcutKeys::unload() {
  if (built) {
    targetWindow = nullptr;
    clearBindings();
    deleteOwnedItems();
    built = false;
  }
  return true;
}

bool qocShortcutKeys::clearBindings() {
  return ::deleteOwnedItems(bindings);
}

// The id is resolved before anything is allocated, so an unknown id leaves the list untouched. The
// stored index stays right only while the commands before it keep their places.
qocShortcutBinding* qocShortcutKeys::addBinding(int commandId, int keyCode, bool ctrl, bool shift) {
  int index = indexOfCommand(commandId);
  if (index < 0) return nullptr;
  qocShortcutBinding* binding = new (std::nothrow) qocShortcutBinding();
  int before = bindings.count();
  if (binding) bindings.append(binding);
  if (!binding || bindings.count() != before + 1) {
    delete binding;
    traceLog("E:%s:%d\n", "qocShortcutKeys", kShortcutBindingAllocFailed);
    return nullptr;
  }
  binding->commandIndex = index;
  binding->keyCode = keyCode;
  binding->ctrl = ctrl;
  binding->shift = shift;
  return binding;
}

// Both flags must match exactly: S alone finds 8006, Shift+S 8005 and Ctrl+S 5202, while
// Ctrl+Shift+S finds nothing in the default table.
qocShortcutBinding* qocShortcutKeys::findBinding(int keyCode, bool ctrl, bool shift) const {
  for (int i = 0; i < bindings.count(); ++i) {
    qocShortcutBinding* binding = bindings.get(i);
    if (binding && binding->keyCode == keyCode && binding->ctrl == ctrl && binding->shift == shift)
      return binding;
  }
  return nullptr;
}

qoStr qocShortcutKeys::commandName(int index) const {
  if (index < 0 || index >= commands.count()) return qoStr();
  qocShortcutCommand* command = commands.get(index);
  return command ? command->name : qoStr();
}

// Ctrl+Z, for example, finds the binding with index 7, whose command has id 5200, and posts
// WM_COMMAND with that id. The result is true once a command is found, even if no window is set to
// receive it.
bool qocShortcutKeys::handleKey(int keyCode) {
  qocShortcutBinding* binding = findBinding(keyCode & 0xFF, keyIsDown(VK_CONTROL), keyIsDown(VK_SHIFT));
  if (!binding) return false;
  int index = binding->commandIndex;
  // Checked again here because deleteOwnedItems can empty the commands while the bindings remain.
  if (index < 0 || index >= commands.count()) return false;
  qocShortcutCommand* command = commands.get(index);
  if (!command) return false;
  if (qocScoreView* view = qocScoreView::instance()) view->showMessage(command->name);
  // Posted, so the command runs after the key message that brought it.
  if (targetWindow) PostMessageA(targetWindow, WM_COMMAND, (WPARAM)command->id, 0);
  return true;
}

bool qocShortcutKeys::keyReleased(int) {
  return true;
}

qocShortcutKeys* qocShortcutKeys::instance() {
  return g_shortcutKeys;
}

// The old table goes before the new one is made, so a failed allocation leaves instance()
// returning null.
bool qocShortcutKeys::createGlobal() {
  delete g_shortcutKeys;
  g_shortcutKeys = new (std::nothrow) qocShortcutKeys();
  return g_shortcutKeys != nullptr;
}

bool qocShortcutKeys::destroyGlobal() {
  delete g_shortcutKeys;
  g_shortcutKeys = nullptr;
  return true;
}
