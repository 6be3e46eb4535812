// The chord-name command of the real main window: the dialog opens for
// writing over the main window, its keyboard on the main window's play
// part, and chip presses build the chord that the edit cursor will drop.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qoaMainWindowTest.h"
#include "qocChordChip.h"
#include "qocDrawFontBmp.h"
#include "qocItemChord.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qowMain.h"

namespace chordname {

using qoaMainHarness::pump;
using qoaMainHarness::windowText;

class ChordNameTest : public qoaMainWindowTest {
protected:
  ChordNameTest() : qoaMainWindowTest("qoaMainChordName") {}
  void closePanels() override { window->chordDialog.close(); }

  // The centre of a chip of the dialog's builder.
  POINT chip(int id) {
    qowChordScreen& screen = window->chordDialog.screen;
    for (int i = 0; i < screen.chips.chips.count(); ++i) {
      qocChordChip* c = screen.chips.chips.get(i);
      if (c->kind != 1 && c->value == id)
        return POINT{c->position.x + c->size.width / 2, c->position.y + c->size.height / 2};
    }
    ADD_FAILURE() << "no chip " << id;
    return POINT{-100, -100};
  }
  void pressChip(int id) {
    POINT at = chip(id);
    HWND screen = window->chordDialog.screen.hwnd;
    SendMessageA(screen, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(screen, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    pump();
  }

  // Outlives the score laid out with it (TearDown ends the score).
  qocDrawFontBmp font;
};

TEST_F(ChordNameTest, TheCommandOpensTheDialogAndChipsBuildTheCursorsChord) {
  command(5813);
  qowChord& dialog = window->chordDialog;
  ASSERT_NE(dialog.hwnd, nullptr);
  EXPECT_EQ(GetWindow(dialog.hwnd, GW_OWNER), window->hwnd);
  EXPECT_EQ(windowText(dialog.hwnd), "コードネームの書き込み");
  EXPECT_EQ(dialog.editFlag, 0);
  EXPECT_EQ(dialog.keyboard.model.target(), window->currentPlayPart());
  EXPECT_EQ(edit.mode, 1);
  ASSERT_NE(edit.inputItem(), nullptr);
  EXPECT_EQ(edit.inputItem()->typeCode, 21);
  // The dialog is as wide as its four-octave keyboard.
  RECT client, keys;
  GetClientRect(dialog.hwnd, &client);
  GetClientRect(dialog.keyboard.hwnd, &keys);
  EXPECT_GT(keys.right, 0);
  EXPECT_EQ(client.right, keys.right);
  EXPECT_EQ(client.bottom, 440 + keys.bottom);

  pressChip(5);   // G
  pressChip(34);  // 7
  pressChip(59);  // bass D
  qocItemChord* written = dynamic_cast<qocItemChord*>(dialog.item);
  ASSERT_NE(written, nullptr);
  EXPECT_EQ(written->root, 4);
  EXPECT_EQ(written->extension, 7);
  EXPECT_EQ(written->seventhAlt, -1);
  EXPECT_EQ(written->bass, 1);
  qocItemChord* cursors = dynamic_cast<qocItemChord*>(edit.inputItem());
  ASSERT_NE(cursors, nullptr);
  EXPECT_NE(cursors, written);
  EXPECT_EQ(cursors->root, 4);
  EXPECT_EQ(cursors->extension, 7);
  EXPECT_EQ(cursors->bass, 1);
  EXPECT_EQ(cursors->pitches.count(), written->pitches.count());

  // The pointer on a staff and Enter drop the chord into the score; the
  // cursor places items with the screen's music font, which the program
  // entry hands the edit manager.
  ASSERT_TRUE(font.load((std::string(getenv("QO_STAGE_DIR")) + "\\system\\fonts").c_str()));
  edit.setMusicFont(&font);
  score->layout(&font);
  window->screen.redraw();
  RECT area;
  GetClientRect(window->screen.hwnd, &area);
  bool onStaff = false;
  for (int y = 4; y < area.bottom && !onStaff; y += 3) {
    for (int x = area.right / 3; x < area.right && !onStaff; x += 40) {
      SendMessageA(window->screen.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
      onStaff = edit.cursor.inStaff && edit.cursor.partIndex >= 0 && edit.cursor.barIndex >= 0;
    }
  }
  ASSERT_TRUE(onStaff);
  auto chordsIn = [&]() {
    int found = 0;
    for (int p = 0; p < score->parts.count(); ++p) {
      qocPart* part = score->parts.get(p);
      for (int b = 0; b < score->bars.count(); ++b) {
        qocPartBar* bar = part->bar(b);
        for (int i = 0; bar && i < bar->items.count(); ++i) {
          qocItemChord* c = dynamic_cast<qocItemChord*>(bar->items.get(i));
          if (c && c != written && c->root == 4 && c->extension == 7 && c->bass == 1) ++found;
        }
      }
    }
    return found;
  };
  EXPECT_EQ(chordsIn(), 0);
  EXPECT_TRUE(window->onCommand(MAKEWPARAM(8026, 0), 0));
  pump();
  EXPECT_EQ(chordsIn(), 1);
  edit.setMusicFont(nullptr);

  // Closed and opened again by the command, the dialog stands where it was
  // left, with a new chord to write.
  dialog.moveTo(20, 30);
  SendMessageA(dialog.hwnd, WM_CLOSE, 0, 0);
  pump();
  EXPECT_EQ(dialog.hwnd, nullptr);
  command(5813);
  ASSERT_NE(dialog.hwnd, nullptr);
  EXPECT_EQ(dialog.position().x, 20);
  EXPECT_EQ(dialog.position().y, 30);
  ASSERT_NE(dialog.item, nullptr);
  EXPECT_EQ(dynamic_cast<qocItemChord*>(dialog.item)->root, -1);
}

}  // namespace chordname
