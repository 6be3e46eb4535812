// The key list page over a drum key list (36, 38, 42) beside a keyboard
// bound to channel 10 of a module whose port plays on a fake device:
// choosing a key plays, marks and shows it; a keyboard click shows its
// note; edit mode adds, duplicates and deletes keys and edits cells in
// place; and the page in a real tool window under Xvfb, where presses,
// the header's notice and the in-place editor travel through the window.
#include "midiPageKeyList.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/ui/qoBitmapTestUtil.h"
#include "../../base/ui/qoWinTestUtil.h"
#include "../module/midiModuleTestDef.h"
#include "guiWinTool.h"
#include "mdefKey.h"
#include "mdefKeyList.h"
#include "midiCtrlKeyboard.h"
#include "midiModule.h"
#include "midiModulePort.h"
#include "midiUiTestKit.h"
#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoCtrlType3.h"
#include "qocGuiSkin.h"

namespace midiPageKeyListTest {

using namespace midiModuleTestDef;

// The shared skin, made for the test when there is none.
struct Skin {
  Skin() {
    if (!qocGuiSkin::instance()) {
      qocGuiSkin::createGlobal();
      made = true;
    }
  }
  ~Skin() {
    if (made) qocGuiSkin::destroyGlobal();
  }
  bool made = false;
};

// Key images of one octave 113 x 60 (octave width 112, key length 60).
struct KeyStyle {
  KeyStyle() {
    make(keys, 113, 60);
    make(pressed, 113, 97);
    make(sheet, 85, 30);
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeys + 1, &keys);
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeysPressed + 1, &pressed);
    qocGuiSkin::setSlot(look, qoColorSet::kSoundKeyButtons + 1, &sheet);
  }
  static void make(qoBitmap& image, int w, int h) {
    image.create(w, h);
    fillAll(image, Rgb{200, 200, 200});
  }
  qoBitmap keys, pressed, sheet;
  qoColorSet look;
};

std::string text(qoStr s) { return std::string(s.text()); }

std::vector<int> box(const qoRect& r) { return {r.x, r.y, r.width, r.height}; }

const char kKeyLabel[] = "ｷｰ：";

class midiPageKeyListTest : public ::testing::Test {
protected:
  void SetUp() override {
    fillDefinition(module.definition);
    midiModulePort* port = module.addPort();
    ASSERT_NE(port, nullptr);
    port->setPortName(qoStr("Fake MIDI 1"));
    keyboard.setOwner(&style.look);
    keyboard.bind(&module, 0, 9);
    keys.append(new mdefKey(42, qoStr("HH"), qoStr("Hi-Hat")));
    keys.append(new mdefKey(36, qoStr("BD"), qoStr("Bass Drum")));
    keys.append(new mdefKey(38, qoStr("SD"), qoStr("Snare")));
    keys.sortItems();
    page.setKeyboard(&keyboard);
    page.attach(qoStr("Drums"), nullptr, &keys);
    page.setRect(qoRect(0, 0, 600, 400));
    fake.forget();
  }

  // The middle of a row's name cell, in window coordinates.
  qoCtrlEvent rowPress(int row) {
    int x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(page.list.cellRectById(x, y, w, h, row, midiKeyNameList::kColumnName));
    return midiTestPress(x + w / 2, y + h / 2);
  }
  // A point of the keyboard's key for the note, in window coordinates.
  bool keyPoint(int note, int& x, int& y) {
    for (int px = 0; px < keyboard.rect.width; ++px)
      if (keyboard.noteAt(px, 55) == note) {
        x = keyboard.rect.x + px;
        y = keyboard.rect.y + 55;
        return true;
      }
    return false;
  }
  // The marked notes, all 128 looked at.
  std::vector<int> marked() {
    std::vector<int> out;
    for (int n = 0; n < 128; ++n)
      if (keyboard.isMarked(n)) out.push_back(n);
    return out;
  }
  std::vector<int> notes() {
    std::vector<int> out;
    for (int i = 0; i < keys.count(); ++i) out.push_back(keys.get(i)->note);
    return out;
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < keys.count(); ++i) out.push_back(text(keys.get(i)->name));
    return out;
  }
  bool buttonEnabled(int id) {
    qoCtrl* button = page.buttons.elementById(id);
    return button && !button->disabled;
  }
  std::string label() { return text(page.keyLabel.text()); }

  Skin skin;
  KeyStyle style;
  FakePort fake;
  midiModule module;
  midiCtrlKeyboard keyboard;
  mdefKeyList keys;
  midiPageKeyList page;
};

// ---- Choosing a key

// Rows 0 and 2 are keys 36 and 42: the label shows the note, the keyboard
// marks it alone (an earlier mark goes), shows its octave and plays it at
// velocity 100 on channel 10 until the press is let go.
TEST_F(midiPageKeyListTest, ChoosingAKeyShowsMarksAndPlaysIt) {
  struct Case {
    int row;
    int note;
    const char* shown;
  } cases[] = {{0, 36, "036"}, {2, 42, "042"}};
  for (const Case& c : cases) {
    keyboard.markNote(100, true);
    keyboard.setScroll(keyboard.totalWidth);
    fake.forget();
    qoCtrlEvent press = rowPress(c.row);
    EXPECT_EQ(page.onMouseDown(&press), 1);
    EXPECT_EQ(page.list.selection(), c.row);
    EXPECT_EQ(label(), std::string(kKeyLabel) + c.shown);
    EXPECT_EQ(marked(), std::vector<int>{c.note});
    EXPECT_LE(keyboard.scrollOffset, c.note / 12 * keyboard.octaveWidth);
    EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x99, (uint8_t)c.note, 100}}));
    press.kind = qoCtrlEvent::kRelease;
    page.onMouseUp(&press);
    EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x99, (uint8_t)c.note, 100}, {0x89, (uint8_t)c.note, 0}}));
    EXPECT_EQ(keyboard.sounding.keyCount(c.note), 0);
  }
}

// A press below the rows chooses no key: nothing plays, the marks stay
// and the buttons that need a key are disabled again.
TEST_F(midiPageKeyListTest, APressBesideTheRowsChoosesNothing) {
  page.setEditing(true);
  qoCtrlEvent first = rowPress(1);
  page.onMouseDown(&first);
  page.onMouseUp(&first);
  ASSERT_TRUE(buttonEnabled(midiPageKeyList::kDeleteButton));
  keyboard.markNote(100, true);
  fake.forget();
  qoCtrlEvent below = midiTestPress(page.list.rect.x + 50, page.list.rect.y + page.list.rect.height - 2);
  ASSERT_GT(below.y, page.list.rect.y + page.list.headerHeight + 3 * page.list.rowHeight);
  EXPECT_EQ(page.onMouseDown(&below), 1);
  page.onMouseUp(&below);
  EXPECT_EQ(page.list.selection(), -1);
  EXPECT_EQ(page.selectedKey(), nullptr);
  EXPECT_TRUE(fake.sent().empty());
  EXPECT_TRUE(keyboard.isMarked(100));
  EXPECT_TRUE(buttonEnabled(midiPageKeyList::kAddButton));
  EXPECT_FALSE(buttonEnabled(midiPageKeyList::kDuplicateButton));
  EXPECT_FALSE(buttonEnabled(midiPageKeyList::kDeleteButton));
}

// A click on the keyboard's key 60 plays it and shows 060; the scroll
// buttons play nothing and leave the label.
TEST_F(midiPageKeyListTest, AClickOnTheKeyboardShowsItsNote) {
  int x = 0, y = 0;
  ASSERT_TRUE(keyPoint(60, x, y));
  qoCtrlEvent press = midiTestPress(x, y);
  EXPECT_EQ(page.onMouseDown(&press), 1);
  EXPECT_EQ(label(), "ｷｰ：060");
  ASSERT_EQ(fake.sent().size(), 1u);
  EXPECT_EQ(fake.sent()[0][1], 60);
  press.kind = qoCtrlEvent::kRelease;
  EXPECT_EQ(page.onMouseUp(&press), 1);
  EXPECT_EQ(fake.sent().size(), 2u);
  EXPECT_EQ(keyboard.sounding.keyCount(60), 0);

  qoCtrlEvent scroll = midiTestPress(keyboard.rect.x + keyboard.scrollLeftButton.x + 1,
                                     keyboard.rect.y + keyboard.scrollLeftButton.y + 1);
  EXPECT_EQ(page.onMouseDown(&scroll), 1);
  EXPECT_EQ(label(), "ｷｰ：060");
  EXPECT_EQ(fake.sent().size(), 2u);
}

// The panel routes presses to its keyboard itself: the label follows
// those clicks too, only while the keyboard is the page's, and a page
// gone leaves the keyboard nothing to call.
TEST_F(midiPageKeyListTest, TheLabelFollowsClicksTheKeyboardTakesDirectly) {
  int x = 0, y = 0;
  ASSERT_TRUE(keyPoint(64, x, y));
  qoCtrlEvent press = midiTestPress(x, y);
  EXPECT_EQ(keyboard.onMouseDown(&press), midiCtrlKeyboard::kKey);
  keyboard.onMouseUp(&press);
  EXPECT_EQ(label(), "ｷｰ：064");

  midiCtrlKeyboard other;
  page.setKeyboard(&other);
  EXPECT_EQ(keyboard.clickListeners.count(), 0);
  keyboard.clickKey(nullptr, 70, 100);
  EXPECT_EQ(label(), "ｷｰ：064");
  other.clickKey(nullptr, 71, 100);
  EXPECT_EQ(label(), "ｷｰ：071");
  page.setKeyboard(nullptr);
  EXPECT_EQ(other.clickListeners.count(), 0);

  {
    midiPageKeyList shortLived;
    shortLived.setKeyboard(&keyboard);
    EXPECT_EQ(keyboard.clickListeners.count(), 1);
  }
  EXPECT_EQ(keyboard.clickListeners.count(), 0);
  EXPECT_TRUE(keyboard.clickKey(nullptr, 72, 100));
}

// ---- Layout

// Inset 4: header 20 high on top, the keyboard (60 high) along the
// bottom, a 30-pixel band above it with the label at the left (200 in
// with the buttons of edit mode), the list between.
TEST_F(midiPageKeyListTest, LayoutPlacesHeaderListBandAndKeyboard) {
  page.setRect(qoRect(10, 20, 600, 400));
  EXPECT_EQ(box(page.header.rect), (std::vector<int>{14, 24, 592, 20}));
  EXPECT_EQ(box(keyboard.rect), (std::vector<int>{14, 356, 592, 60}));
  EXPECT_EQ(box(page.keyLabel.rect), (std::vector<int>{14, 326, 100, 30}));
  EXPECT_EQ(box(page.list.rect), (std::vector<int>{14, 54, 592, 272}));
  EXPECT_EQ(page.buttons.items.count(), 0);

  page.setEditing(true);
  EXPECT_EQ(box(page.keyLabel.rect), (std::vector<int>{214, 326, 100, 30}));
  EXPECT_EQ(page.buttons.rect.y, 326);
  ASSERT_EQ(page.buttons.items.count(), 3);
  const int order[] = {midiPageKeyList::kAddButton, midiPageKeyList::kDuplicateButton,
                       midiPageKeyList::kDeleteButton};
  const char* captions[] = {"追加", "複製", "削除"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(page.buttons.items.get(i)->id, order[i]);
    const qoCtrlType3* button = dynamic_cast<const qoCtrlType3*>(page.buttons.items.get(i)->element);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(text(button->label), captions[i]);
    EXPECT_EQ(page.buttons.items.get(i)->element->rect.width, 60);
  }
  page.setEditing(false);
  EXPECT_EQ(page.buttons.items.count(), 0);
  EXPECT_EQ(page.keyLabel.rect.x, 14);

  // Too small a page leaves empty areas, never inverted ones.
  page.setRect(qoRect(0, 0, 5, 5));
  EXPECT_GE(page.list.rect.height, 0);
  EXPECT_GE(page.list.rect.width, 0);
  qoBitmap surface(600, 400);
  EXPECT_TRUE(page.draw(&surface, 0, 0));
}

// The caption names the list; a list attached later is the one shown,
// with no key chosen.
TEST_F(midiPageKeyListTest, AttachCaptionsAndShowsTheList) {
  EXPECT_EQ(text(page.header.text()), "ｷｰﾘｽﾄ - Drums");
  qoCtrlEvent press = rowPress(0);
  page.onMouseDown(&press);
  page.onMouseUp(&press);

  mdefKeyList other;
  other.append(new mdefKey(60, qoStr("C"), qoStr("Clap")));
  ASSERT_TRUE(page.attach(qoStr("Kit 2"), nullptr, &other));
  EXPECT_EQ(text(page.header.text()), "ｷｰﾘｽﾄ - Kit 2");
  EXPECT_EQ(page.list.rowCount(), 1);
  EXPECT_EQ(page.selectedKey(), nullptr);
  EXPECT_EQ(label(), "");
  // Detached before the list goes.
  page.attach(qoStr(""), nullptr, nullptr);
  EXPECT_EQ(text(page.header.text()), "ｷｰﾘｽﾄ");
}

// ---- Editing the list

// "追加" pressed with row 0 chosen: a key "新規"/"NEW" on the list's
// proposed note (one past the highest) stands at its note's place, chosen
// and shown.
TEST_F(midiPageKeyListTest, TheAddButtonMakesANewKeyAtItsNote) {
  page.setEditing(true);
  qoCtrlEvent row = rowPress(0);
  page.onMouseDown(&row);
  page.onMouseUp(&row);
  qoCtrl* add = page.buttons.elementById(midiPageKeyList::kAddButton);
  ASSERT_NE(add, nullptr);
  qoCtrlEvent press = midiTestPress(add->rect.x + 5, add->rect.y + add->rect.height / 2);
  EXPECT_EQ(page.onMouseDown(&press), 1);
  page.onMouseUp(&press);
  EXPECT_EQ(notes(), (std::vector<int>{36, 38, 42, 43}));
  const mdefKey* added = keys.get(3);
  EXPECT_EQ(text(added->name), "新規");
  EXPECT_EQ(text(added->shortName), "NEW");
  EXPECT_EQ(page.selectedKey(), added);
  EXPECT_EQ(label(), "ｷｰ：043");
  EXPECT_EQ(marked(), std::vector<int>{43});
  EXPECT_EQ(page.list.rowCount(), 4);
}

// The proposed note in the cases that matter: an empty list starts at 0;
// past a key on 127 the new key stays on 127, a MIDI note.
TEST_F(midiPageKeyListTest, ANewKeyAlwaysGetsAMidiNote) {
  struct Case {
    std::vector<int> before;
    int row;
    std::vector<int> after;
    int chosen;
  } cases[] = {
      {{}, 0, {0}, 0},
      {{127}, 0, {127, 127}, 1},
      {{10, 20}, 0, {10, 20, 21}, 2},
      {{10, 20}, 99, {10, 20, 21}, 2},
  };
  for (const Case& c : cases) {
    keys.deleteAll();
    for (int note : c.before) keys.append(new mdefKey(note, qoStr("K"), qoStr("K")));
    ASSERT_TRUE(page.addKey(c.row));
    EXPECT_EQ(notes(), c.after) << c.before.size();
    // Equal notes sort by name: "K" before "新規".
    EXPECT_EQ(page.list.selection(), c.chosen);
  }
}

// "複製" copies the chosen key below it, unsorted; "削除" takes the chosen
// key and chooses the next; deleting the last row leaves no key chosen,
// the label empty and only "追加" enabled.
TEST_F(midiPageKeyListTest, DuplicateAndDeleteFollowTheChosenRow) {
  page.setEditing(true);
  EXPECT_TRUE(buttonEnabled(midiPageKeyList::kAddButton));
  EXPECT_FALSE(buttonEnabled(midiPageKeyList::kDuplicateButton));
  EXPECT_FALSE(buttonEnabled(midiPageKeyList::kDeleteButton));

  ASSERT_TRUE(page.duplicateKey(1));
  EXPECT_EQ(notes(), (std::vector<int>{36, 38, 38, 42}));
  EXPECT_NE(keys.get(2), keys.get(1));
  EXPECT_EQ(names(), (std::vector<std::string>{"Bass Drum", "Snare", "Snare", "Hi-Hat"}));
  EXPECT_EQ(page.list.selection(), 2);
  EXPECT_TRUE(buttonEnabled(midiPageKeyList::kDuplicateButton));
  EXPECT_TRUE(buttonEnabled(midiPageKeyList::kDeleteButton));

  ASSERT_TRUE(page.deleteKey(0));
  EXPECT_EQ(notes(), (std::vector<int>{38, 38, 42}));
  EXPECT_EQ(page.list.selection(), 0);
  EXPECT_EQ(label(), "ｷｰ：038");

  ASSERT_TRUE(page.deleteKey(2));
  EXPECT_EQ(notes(), (std::vector<int>{38, 38}));
  EXPECT_EQ(page.list.selection(), -1);
  EXPECT_EQ(page.selectedKey(), nullptr);
  EXPECT_EQ(label(), "");
  EXPECT_TRUE(buttonEnabled(midiPageKeyList::kAddButton));
  EXPECT_FALSE(buttonEnabled(midiPageKeyList::kDuplicateButton));
  EXPECT_FALSE(buttonEnabled(midiPageKeyList::kDeleteButton));

  // Rows without a key change nothing.
  for (int row : {-1, 2, 50}) {
    EXPECT_FALSE(page.duplicateKey(row)) << row;
    EXPECT_FALSE(page.deleteKey(row)) << row;
  }
  EXPECT_EQ(notes(), (std::vector<int>{38, 38}));
}

// The disabled buttons take no press: nothing is copied or deleted.
TEST_F(midiPageKeyListTest, DisabledButtonsIgnorePresses) {
  page.setEditing(true);
  for (int id : {midiPageKeyList::kDuplicateButton, midiPageKeyList::kDeleteButton}) {
    qoCtrl* button = page.buttons.elementById(id);
    ASSERT_NE(button, nullptr);
    qoCtrlEvent press = midiTestPress(button->rect.x + 5, button->rect.y + button->rect.height / 2);
    EXPECT_EQ(page.onMouseDown(&press), 0) << id;
    page.onMouseUp(&press);
  }
  EXPECT_EQ(notes(), (std::vector<int>{36, 38, 42}));
}

// Finished in-place edits (650) of one key's number, one after another:
// clamped, the list re-sorted, the label and the mark follow the key.
TEST_F(midiPageKeyListTest, AnEditedNumberMovesTheKeyAndTheLabel) {
  page.setEditing(true);
  struct Case {
    const char* typed;
    int note;
    const char* shown;
  } cases[] = {{"200", 127, "127"}, {"-5", 0, "000"}, {"40", 40, "040"}};
  mdefKey* snare = keys.get(1);
  for (const Case& c : cases) {
    ASSERT_TRUE(page.list.selectEntry(snare));
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(page.list.cellRectById(x, y, w, h, page.list.selection(), midiKeyNameList::kColumnKey));
    // A window without a handle accepts the editor's opening.
    qoWin editorHost;
    qoCtrlEvent press = midiTestPress(x + w / 2, y + h / 2, &editorHost);
    page.onMouseDown(&press);
    page.onMouseUp(&press);
    EXPECT_EQ(page.onCommandText(0, midiPageKeyList::kEditDone, qoStr(c.typed)), 1) << c.typed;
    EXPECT_EQ(snare->note, c.note);
    EXPECT_EQ(page.selectedKey(), snare);
    EXPECT_EQ(keys.indexOf(snare), page.list.selection());
    EXPECT_EQ(label(), std::string(kKeyLabel) + c.shown);
    EXPECT_EQ(marked(), std::vector<int>{c.note});
  }
  EXPECT_EQ(notes(), (std::vector<int>{36, 40, 42}));
  // Another editor's text is not the page's.
  EXPECT_EQ(page.onCommandText(0, 519, qoStr("1")), 0);
}

// ---- Without a list

TEST_F(midiPageKeyListTest, WithoutAListNothingHappens) {
  page.setEditing(true);
  keyboard.markNote(70, true);
  ASSERT_TRUE(page.attach(qoStr("none"), nullptr, nullptr));
  EXPECT_EQ(page.list.rowCount(), 0);
  qoCtrlEvent press = midiTestPress(page.list.rect.x + 50, page.list.rect.y + page.list.headerHeight + 5);
  page.onMouseDown(&press);
  page.onMouseUp(&press);
  EXPECT_FALSE(page.addKey(0));
  EXPECT_FALSE(page.deleteKey(0));
  EXPECT_FALSE(page.duplicateKey(0));
  EXPECT_FALSE(page.showOnKeyboard());
  EXPECT_EQ(label(), "");
  EXPECT_TRUE(fake.sent().empty());
  EXPECT_EQ(marked(), std::vector<int>{70});
  qoBitmap surface(600, 400);
  EXPECT_TRUE(page.draw(&surface, 0, 0));
}

// Without a keyboard a chosen key still shows in the label.
TEST_F(midiPageKeyListTest, WithoutAKeyboardTheLabelStillFollows) {
  page.setKeyboard(nullptr);
  page.setRect(qoRect(0, 0, 600, 400));
  qoCtrlEvent press = rowPress(1);
  EXPECT_EQ(page.onMouseDown(&press), 1);
  page.onMouseUp(&press);
  EXPECT_EQ(label(), "ｷｰ：038");
  EXPECT_FALSE(page.showOnKeyboard());
  EXPECT_TRUE(fake.sent().empty());
}

// ---- In a window

// A tool window hosting the page as a panel's host would: presses go to
// its controls, edited texts come back through them, and the commands it
// receives are recorded.
class PageTool : public guiWinTool {
public:
  explicit PageTool(midiPageKeyList* page) : page(page) {
    look = &colours;
    controls.add(page);
  }
  bool preferredSize(int& w, int& h) override {
    w = 600;
    h = 400;
    return true;
  }
  bool onLayout() override {
    page->setRect(clientRect);
    return true;
  }
  int controlsPointerDown(qoCtrlEvent* event) override { return controls.onMouseDown(event); }
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override {
    commands.push_back((int)LOWORD(wParam));
    return guiWinTool::controlsCommand(window, wParam, lParam);
  }
  qoColorSet colours;
  midiPageKeyList* page;
  std::vector<int> commands;
};

class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

struct OpenTool {
  explicit OpenTool(midiPageKeyList* page) : tool(page) {
    EXPECT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    EXPECT_TRUE(tool.open(owner));
    pumpAllMessages();
  }
  ~OpenTool() {
    if (tool.hwnd && IsWindow(tool.hwnd)) DestroyWindow(tool.hwnd);
    if (owner.hwnd && IsWindow(owner.hwnd)) DestroyWindow(owner.hwnd);
    pumpAllMessages();
  }
  void press(int x, int y) {
    SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    pumpAllMessages();
  }
  void release(int x, int y) {
    SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpAllMessages();
  }
  OwnerWin owner;
  PageTool tool;
};

// A click on key 36's row plays it at velocity 100 on the device until
// the button goes up; a click on the header's icon reaches the window as
// command 401.
TEST_F(midiPageKeyListTest, InAWindowAClickPlaysTheKeyAndTheHeaderNotifies) {
  OpenTool open(&page);
  ASSERT_GT(page.list.rect.height, 0);
  qoCtrlEvent row = rowPress(0);
  open.press(row.x, row.y);
  EXPECT_EQ(label(), "ｷｰ：036");
  EXPECT_EQ(marked(), std::vector<int>{36});
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x99, 36, 100}}));
  open.release(row.x, row.y);
  EXPECT_EQ(fake.sent(), (std::vector<Bytes>{{0x99, 36, 100}, {0x89, 36, 0}}));

  int x = 0, y = 0;
  ASSERT_TRUE(keyPoint(60, x, y));
  open.press(x, y);
  open.release(x, y);
  EXPECT_EQ(label(), "ｷｰ：060");

  open.tool.commands.clear();
  open.press(page.header.rect.x + 2, page.header.rect.y + page.header.rect.height / 2);
  open.release(page.header.rect.x + 2, page.header.rect.y + page.header.rect.height / 2);
  EXPECT_EQ(open.tool.commands, std::vector<int>{midiPageKeyList::kHeaderPressed});
}

// In edit mode a press on the chosen key's name opens the window's
// editor; the text typed there becomes the key's name when the edit ends.
TEST_F(midiPageKeyListTest, InAWindowTheEditorRenamesTheKey) {
  page.setEditing(true);
  OpenTool open(&page);
  mdefKey* snare = keys.get(1);
  qoCtrlEvent row = rowPress(1);
  open.press(row.x, row.y);
  open.release(row.x, row.y);
  ASSERT_EQ(page.selectedKey(), snare);
  open.press(row.x, row.y);
  open.release(row.x, row.y);
  ASSERT_NE(open.tool.editor.hwnd, nullptr);
  SetWindowTextA(open.tool.editor.hwnd, "Rim");
  open.tool.endTextEdit();
  pumpAllMessages();
  EXPECT_EQ(text(snare->name), "Rim");
  EXPECT_EQ(page.selectedKey(), snare);
  EXPECT_EQ(label(), "ｷｰ：038");
}

}  // namespace midiPageKeyListTest
