// The information view "Audio 楽器" through its real window, opened by the
// workstation's editor set under Xvfb: the record's seven fields and what
// empties them, the distribution space checked against the workstation's
// place list at attach, titles, the layout rows, the keyboard playing the
// preview player (registered while the window is open, removed when it
// goes), the memo press that opens no editor and the committed texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "../controls/suControlTestUtil.h"
#include "../suEdWindowsFixture.h"
#include "midiGmNameTable.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "suCmd.h"
#include "suGuiwInstView.h"
#include "suGuiwModelGrid.h"
#include "suInstFile.h"
#include "suPresetStore.h"
#include "suSpcList.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace instview {

using namespace suEdTest;
using namespace sucontrols;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

enum Row { kCategory, kProgram, kMemo, kSpace, kPermission, kRights, kContact };

class InstViewTest : public EditorFixture {
protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // The keyboard's height comes from the key images of the editors'
    // shared style: lend it a strip for these tests.
    suGuiwInstView probe;
    style = probe.look;
    ASSERT_NE(style, nullptr);
    keysBefore = style->resources[qoColorSet::kSoundKeys];
    pressedBefore = style->resources[qoColorSet::kSoundKeysPressed];
    solidImage(keys, 113, 80, Rgb{200, 200, 200});
    solidImage(pressed, 113, 80 + 37, Rgb{250, 60, 60});
    style->resources[qoColorSet::kSoundKeys] = &keys;
    style->resources[qoColorSet::kSoundKeysPressed] = &pressed;

    // An installed instrument with every field of its record set.
    file.kind = 1;
    file.state = suInstFile::stateInUse;
    file.header.kind = suPresetStore::kindInstalled;
    file.header.name = "Harp";
    file.header.category = 3;
    file.header.program = 47;
    file.header.memo = "plucked";
    file.header.distPermission = 2;
    file.header.rightsNotice = "(c) someone";
    file.header.contact = "mail@example.com";
    file.header.distSpace = "Strings";
    ws.presetList.addSpace(0, suPresetStore::kindInstalled, "Strings", "C:\\x\\Strings");
    ws.presetList.addFolder(1, suPresetStore::kindInstalled, "Strings", "Solo", "C:\\x\\Strings\\Solo");
  }
  void TearDown() override {
    EditorFixture::TearDown();
    style->resources[qoColorSet::kSoundKeys] = keysBefore;
    style->resources[qoColorSet::kSoundKeysPressed] = pressedBefore;
  }

  suGuiwInstView* openView() {
    suGuiwInstView* view = dynamic_cast<suGuiwInstView*>(ws.openEditor(&file));
    if (view) pumpAllMessages();
    return view;
  }
  std::string fieldText(suGuiwInstView& view, int row) { return str(view.field(row)->text()); }
  std::string title(suGuiwInstView& view) {
    char text[128] = {0};
    GetWindowTextA(view.hwnd, text, sizeof text);
    return text;
  }
  bool registered(suGuiwInstView& view) {
    ws.drainCommands();  // output idle: the queued joining takes place
    return ws.participants.indexOf(&view.previewPlayer()) >= 0;
  }

  qoColorSet* style = nullptr;
  qoBitmap keys;
  qoBitmap pressed;
  qoBitmap* keysBefore = nullptr;
  qoBitmap* pressedBefore = nullptr;
};

TEST_F(InstViewTest, ShowsTheRecord) {
  suGuiwInstView* view = openView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->hwnd, nullptr);
  const midiGmNameTable names;
  ASSERT_NE(str(names.categoryName(3)), "");
  ASSERT_NE(str(names.codeName(47)), "");
  EXPECT_EQ(fieldText(*view, kCategory), str(names.categoryName(3)));
  EXPECT_EQ(fieldText(*view, kProgram), str(names.codeName(47)));
  EXPECT_EQ(fieldText(*view, kMemo), "plucked");
  EXPECT_EQ(fieldText(*view, kSpace), "Strings");
  EXPECT_EQ(fieldText(*view, kPermission), "再配布可(以下の連絡先へ許可が必要)");
  EXPECT_EQ(fieldText(*view, kRights), "(c) someone");
  EXPECT_EQ(fieldText(*view, kContact), "mail@example.com");
  const char* labels[] = {"楽器分類１", "楽器分類２", "メモ", "配布ｽﾍﾟｰｽ", "楽器配布許可", "著作権表示", "連絡先"};
  for (int row = 0; row < suGuiwInstView::kRowCount; ++row) {
    EXPECT_EQ(str(view->label(row).text()), labels[row]) << row;
    // Read-only: every field drawn flat, the distribution rows active.
    EXPECT_FALSE(view->field(row)->opaque) << row;
    if (row >= kSpace) {
      EXPECT_FALSE(view->label(row).disabled) << row;
      EXPECT_FALSE(view->field(row)->disabled) << row;
    }
  }
}

// Permission codes outside 1-3 carry no rights notice and no contact;
// codes outside the tables show empty names.
TEST_F(InstViewTest, EmptiedFields) {
  const struct {
    int permission, category, program;
    const char* permissionName;
    bool rightsShown, categoryShown, programShown;
  } cases[] = {
      {1, 1, 1, "楽曲での使用のみ許可(楽器再配布不可)", true, true, true},
      {3, 18, 192, "再配布可(連絡は不要)", true, true, true},
      {0, 0, 0, "", false, false, false},
      {4, 19, 193, "再配布可(著作権放棄)", false, false, false},
      {-1, -1, -1, "", false, false, false},
  };
  const midiGmNameTable names;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.permission);
    file.header.distPermission = c.permission;
    file.header.category = c.category;
    file.header.program = c.program;
    suGuiwInstView* view = openView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(fieldText(*view, kPermission), c.permissionName);
    EXPECT_EQ(fieldText(*view, kRights), c.rightsShown ? "(c) someone" : "");
    EXPECT_EQ(fieldText(*view, kContact), c.rightsShown ? "mail@example.com" : "");
    EXPECT_EQ(fieldText(*view, kCategory), c.categoryShown ? str(names.categoryName(c.category)) : "");
    EXPECT_EQ(fieldText(*view, kProgram), c.programShown ? str(names.codeName(c.program)) : "");
    if (c.categoryShown) {
      EXPECT_NE(fieldText(*view, kCategory), "");
    }
    // The record keeps what it holds: only the view leaves them out.
    EXPECT_EQ(str(file.header.rightsNotice), "(c) someone");
    view->closeWindow();
    flushQueue();
  }
}

// The distribution space is kept when it names a space or a space/folder
// place of the workstation's list; anything else is cleared from the
// record when the view is attached.
TEST_F(InstViewTest, AnUnknownDistributionSpaceIsClearedAtAttach) {
  const struct {
    const char* stored;
    const char* kept;
  } cases[] = {
      {"Strings", "Strings"},       {"Strings/Solo", "Strings/Solo"}, {"Nowhere", ""},
      {"Strings/Ensemble", ""},     {"strings", ""},                  {"Solo", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    file.header.distSpace = c.stored;
    suGuiwInstView* view = openView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(str(file.header.distSpace), c.kept);
    EXPECT_EQ(fieldText(*view, kSpace), c.kept);
    view->closeWindow();
    flushQueue();
  }
}

TEST_F(InstViewTest, Titles) {
  const struct {
    const char* name;
    const char* title;
  } cases[] = {{"Harp", "Audio 楽器 - Harp"}, {"", "Audio 楽器"}};
  for (const auto& c : cases) {
    file.header.name = c.name;
    suGuiwInstView* view = openView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(title(*view), c.title);
    view->closeWindow();
    flushQueue();
  }
}

// Without a document every field is empty, the title has no name and no
// player is registered; the window still opens.
TEST_F(InstViewTest, WithoutADocumentEverythingIsEmpty) {
  std::unique_ptr<suGuiwInstView> view(new suGuiwInstView());
  view->deleteOnDestroy = false;  // the test owns it
  // Texts a field held before are emptied too.
  for (int row = 0; row < suGuiwInstView::kRowCount; ++row) view->field(row)->setText("stale");
  ASSERT_TRUE(view->attach(&main, &ws, nullptr));
  ASSERT_TRUE(view->open(main));
  pumpAllMessages();
  for (int row = 0; row < suGuiwInstView::kRowCount; ++row) EXPECT_EQ(fieldText(*view, row), "") << row;
  EXPECT_EQ(title(*view), "Audio 楽器");
  EXPECT_FALSE(view->startPreview());
  view->destroyWindow();
  pumpAllMessages();
}

// Rows of height R one gap apart, the memo four rows high with a gap more
// below it, the keyboard along the bottom over the whole width.
TEST_F(InstViewTest, Layout) {
  suGuiwInstView* view = openView();
  ASSERT_NE(view, nullptr);
  const int g = view->look->layout.cellGap, r = view->look->layout.rowHeight;
  EXPECT_EQ(view->clientRect.width, 540);
  EXPECT_EQ(view->clientRect.height, 350);
  const int memoHeight = 4 * (r + g);
  const struct {
    int y, width, height;
  } rows[] = {
      {g, 260, r},
      {g + (r + g), 260, r},
      {g + 2 * (r + g), 400, memoHeight},
      {g + 2 * (r + g) + memoHeight + g, 260, r},
      {g + 3 * (r + g) + memoHeight + g, 260, r},
      {g + 4 * (r + g) + memoHeight + g, 400, r},
      {g + 5 * (r + g) + memoHeight + g, 400, r},
  };
  for (int row = 0; row < suGuiwInstView::kRowCount; ++row) {
    SCOPED_TRACE(row);
    const qoRect& label = view->label(row).rect;
    const qoRect& field = view->field(row)->rect;
    EXPECT_EQ(label.x, g);
    EXPECT_EQ(label.y, rows[row].y);
    EXPECT_EQ(label.width, 100);
    EXPECT_EQ(label.height, r);
    EXPECT_EQ(field.x, g + 100);
    EXPECT_EQ(field.y, rows[row].y);
    EXPECT_EQ(field.width, rows[row].width);
    EXPECT_EQ(field.height, rows[row].height);
  }
  ASSERT_EQ(view->keyboardHeight(), 80);
  const qoRect& keys = view->keyboard().rect;
  EXPECT_EQ(keys.x, 0);
  EXPECT_EQ(keys.y, 350 - 80);
  EXPECT_EQ(keys.width, 540);
  EXPECT_EQ(keys.height, 80);
  // The last row ends above the keyboard.
  EXPECT_LE(view->field(kContact)->rect.y + r, keys.y);
}

// A click on key 60 starts and ends note 60 on the preview player, which
// plays the document while the window is open and is taken back from the
// workstation when the window goes.
TEST_F(InstViewTest, TheKeyboardPlaysThePreviewPlayerWhileOpen) {
  suGuiwInstView* view = openView();
  ASSERT_NE(view, nullptr);
  suVqsInst& player = view->previewPlayer();
  EXPECT_EQ(player.instrument(), &file);
  EXPECT_TRUE(registered(*view));
  EXPECT_EQ(view->keyboard().source, &player);

  suGuiwModelGrid& keyboard = view->keyboard();
  keyboard.ensureVisible(60);
  const int ky = keyboard.rect.height - 5;
  int kx = -1;
  for (int x = 0; x < keyboard.rect.width && kx < 0; ++x)
    if (keyboard.keyAt(x, ky) == 60) kx = x;
  ASSERT_GE(kx, 0);
  while (player.noteQueue().count() > 0) player.noteQueue().takeNext();
  const LPARAM at = MAKELPARAM(keyboard.rect.x + kx, keyboard.rect.y + ky);
  SendMessageA(view->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(view->hwnd, WM_LBUTTONUP, 0, at);
  pumpAllMessages();
  ASSERT_EQ(player.noteQueue().count(), 2);
  std::unique_ptr<qocHeldItem> on = player.noteQueue().takeNext();
  std::unique_ptr<qocHeldItem> off = player.noteQueue().takeNext();
  suCmdNoteOn* start = dynamic_cast<suCmdNoteOn*>(on.get());
  suCmdNoteOff* end = dynamic_cast<suCmdNoteOff*>(off.get());
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(start->key, 60);
  EXPECT_EQ(end->key, 60);

  // Closing always closes (nothing keeps the view), and the player leaves
  // the workstation with the window.
  SendMessageA(view->hwnd, WM_CLOSE, 0, 0);
  pumpAllMessages();
  EXPECT_EQ(view->hwnd, nullptr);
  EXPECT_FALSE(view->previewRegistered());
  EXPECT_EQ(ws.participants.indexOf(&player), -1);
  EXPECT_EQ(file.editorHidden, 0);
  EXPECT_EQ(ws.findEditor(&file), nullptr);
  EXPECT_TRUE(queued(view));
  flushQueue();
}

// A press on the memo is taken but opens no editor; the committed texts of
// 1571-1573 land in the record and the fields follow (the rights notice and
// contact still hidden while the permission is free).
TEST_F(InstViewTest, MemoPressOpensNothingAndCommittedTextsAreStored) {
  suGuiwInstView* view = openView();
  ASSERT_NE(view, nullptr);
  const qoRect& memo = view->field(kMemo)->rect;
  SendMessageA(view->hwnd, WM_LBUTTONDOWN, MK_LBUTTON,
               MAKELPARAM(memo.x + memo.width / 2, memo.y + memo.height / 2));
  SendMessageA(view->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(memo.x + memo.width / 2, memo.y + memo.height / 2));
  pumpAllMessages();
  EXPECT_EQ(view->editor.hwnd, nullptr);

  const struct {
    int id;
    const char* text;
    Row row;
  } commits[] = {
      {suGuiwInstView::kRightsId, "(c) other", kRights},
      {suGuiwInstView::kContactId, "tel 0", kContact},
      {suGuiwInstView::kMemoId, "bowed", kMemo},
  };
  for (const auto& c : commits) {
    SCOPED_TRACE(c.id);
    const qoRect& field = view->field(c.row)->rect;
    ASSERT_TRUE(view->beginTextEdit(c.id, field.x, field.y, field.width, field.height, "", "ＭＳ Ｐゴシック", 10));
    ASSERT_NE(view->editor.hwnd, nullptr);
    SetWindowTextA(view->editor.hwnd, c.text);
    SendMessageA(view->editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
    pumpAllMessages();
    EXPECT_EQ(view->editor.hwnd, nullptr);
    EXPECT_EQ(fieldText(*view, c.row), c.text);
  }
  EXPECT_EQ(str(file.header.rightsNotice), "(c) other");
  EXPECT_EQ(str(file.header.contact), "tel 0");
  EXPECT_EQ(str(file.header.memo), "bowed");

  file.header.distPermission = 4;
  EXPECT_EQ(view->controlsEditedText(view, suGuiwInstView::kContactId, "tel 1"), 1);
  EXPECT_EQ(str(file.header.contact), "tel 1");
  EXPECT_EQ(fieldText(*view, kContact), "");
  // Another id is the children's: nothing stored.
  EXPECT_EQ(view->controlsEditedText(view, 1574, "x"), 0);
  EXPECT_EQ(str(file.header.memo), "bowed");
}

// Through the workstation's own objects: the placeholder it makes for an
// unreadable file opens the view with its memo; when the document is closed
// while the view is open, the view's player lets go of it (nothing plays
// it any more) and the view still closes and leaves the workstation.
TEST_F(InstViewTest, ADocumentClosedWhileTheViewIsOpen) {
  suInstFile* missing = ws.registerInstrument(ws.missingInstrument(qoStr("C:\\inst\\Gone.vqswork"), 7));
  ASSERT_NE(missing, nullptr);
  suGuiwInstView* view = dynamic_cast<suGuiwInstView*>(ws.openEditor(missing));
  ASSERT_NE(view, nullptr);
  pumpAllMessages();
  EXPECT_EQ(title(*view), "Audio 楽器 - Gone");
  EXPECT_NE(fieldText(*view, kMemo).find("エラーコード(7)"), std::string::npos);
  suVqsInst& player = view->previewPlayer();
  ASSERT_TRUE(registered(*view));
  ASSERT_EQ(player.instrument(), missing);

  ASSERT_TRUE(ws.closeInstrument(missing));  // output idle: at once
  EXPECT_EQ(ws.openInstruments.indexOf(missing), -1);
  EXPECT_EQ(player.instrument(), nullptr);
  while (player.noteQueue().count() > 0) player.noteQueue().takeNext();
  EXPECT_FALSE(view->keyboard().keyOn(60, 100));
  EXPECT_EQ(player.noteQueue().count(), 0);

  SendMessageA(view->hwnd, WM_CLOSE, 0, 0);
  pumpAllMessages();
  EXPECT_EQ(view->hwnd, nullptr);
  EXPECT_EQ(ws.participants.indexOf(&player), -1);
  EXPECT_EQ(windows.editors.count(), 0);
  flushQueue();
}

// A view whose window cannot be made is deleted by the set at once: its
// player, registered at attach, must not stay with the workstation, which
// would render a player that is gone.
TEST_F(InstViewTest, AViewThatCannotOpenLeavesNoPlayerBehind) {
  ws.drainCommands();
  const int before = ws.participants.size();
  host.main = nullptr;  // nothing to open under
  EXPECT_EQ(ws.openEditor(&file), nullptr);
  ws.drainCommands();
  EXPECT_EQ(ws.participants.size(), before);
  EXPECT_EQ(windows.editors.count(), 0);
  host.main = &main;
  suGuiwInstView* view = openView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(registered(*view));
  EXPECT_EQ(ws.participants.size(), before + 1);
}

}  // namespace instview
