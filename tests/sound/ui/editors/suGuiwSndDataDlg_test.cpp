/*
 * Checks the dialog that sets up a sound data creation run: which instruments it covers, its time
 * limit in minutes and whether existing data is recreated. Tests without a window set a look and
 * the fields, call onBuildContent, which fills the controls from them, and then read the controls
 * back. The others run the dialog modally: script acts once it is open, afterCommand reacts to the
 * command ids it reports, and the checks follow when runWithLook has returned. OK answers the
 * scope, 1 to 3, and cancel answers 0, so a caller has to look at the answer before it uses the
 * fields.
 */
#include "suGuiwSndDataDlg.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include "../../../base/core/qoTraceCapture.h"
#include "qoColorSet.h"
#include "../controls/suControlTestUtil.h"
#include "../suModalDialogScript.h"

namespace {

using DataDlg = dlgscript::Scripted<suGuiwSndDataDlg>;

// Mark i stands for scope i + 1, so a dialog at scope 2 reads {0, 1, 0}.
std::vector<int> scopeMarksShown(suGuiwSndDataDlg& d) {
  std::vector<int> out;
  for (int i = 0; i < suGuiwSndDataDlg::kScopes; ++i) out.push_back(d.scopeMarks[i].value());
  return out;
}

}  // namespace

TEST(suGuiwSndDataDlg, StartsWithFiveMinutesAndBuildsScopeOneForScopeZero) {
  qoColorSet look;
  suGuiwSndDataDlg d;
  EXPECT_EQ(0, d.scope);
  EXPECT_TRUE(d.useTimeLimit);
  EXPECT_EQ(5, d.timeLimitMinutes);
  EXPECT_FALSE(d.recreateExisting);
  EXPECT_FALSE(d.selectionUnusable);
  EXPECT_STREQ("ｻｳﾝﾄﾞﾃﾞｰﾀの作成", d.title.text());
  // The defaults have to be read before this point, because the build turns scope 0, nothing
  // chosen yet, into scope 1.
  d.setLook(&look);
  ASSERT_TRUE(d.onBuildContent());
  EXPECT_EQ(1, d.scope);
  EXPECT_EQ((std::vector<int>{1, 0, 0}), scopeMarksShown(d));
  EXPECT_STREQ("5", d.minutesField.text().text());
  EXPECT_EQ(1, d.timeLimitCheck.value());
  EXPECT_EQ(0, d.recreateCheck.value());
  EXPECT_STREQ("インストールされている全ての楽器", d.scopeLabels[0].text().text());
  EXPECT_STREQ("リストに表示されている楽器のみ", d.scopeLabels[1].text().text());
  EXPECT_STREQ("選択楽器のみ", d.scopeLabels[2].text().text());
  EXPECT_STREQ("時間の上限(分)", d.minutesLabel.text().text());
}

TEST(suGuiwSndDataDlg, SelectScopeTakesOneToThree) {
  struct Case {
    int scope;
    bool answer;
    // Scope held after the call: the new one if it was taken, otherwise the 2 that the dialog
    // started from.
    int kept;
  } cases[] = {{1, true, 1}, {2, true, 2}, {3, true, 3}, {0, false, 2}, {4, false, 2}, {-1, false, 2}};
  qoColorSet look;
  for (const Case& c : cases) {
    suGuiwSndDataDlg d;
    d.setLook(&look);
    d.scope = 2;
    d.onBuildContent();
    // Capturing starts after the build, so an error line found below comes from selectScope.
    qoTraceCapture trace;
    EXPECT_EQ(c.answer, d.selectScope(c.scope)) << c.scope;
    EXPECT_EQ(c.kept, d.scope) << c.scope;
    std::vector<int> want(3, 0);
    // Scopes count from 1 and marks from 0: a refused 4 keeps scope 2 and gives {0, 1, 0}.
    want[c.kept - 1] = 1;
    EXPECT_EQ(want, scopeMarksShown(d)) << c.scope;
    EXPECT_EQ(!c.answer, trace.contents().find("E:suGuiwSndDataDlg:") != std::string::npos);
  }
}

// The table follows three rules. Scope 3 disables both check boxes and their labels. The minutes
// are disabled by scope 3 or by a time limit that is off. OK is disabled only by scope 3 together
// with an unusable selection, so {2, true, true} leaves it enabled.
TEST(suGuiwSndDataDlg, EnablingFollowsScopeTimeLimitAndTheUsableSelection) {
  struct Case {
    int scope;
    bool timeLimit;
    bool unusable;
    bool checksOff, minutesOff, okOff;
  } cases[] = {
      {1, true, false, false, false, false}, {2, true, true, false, false, false},
      {1, false, true, false, true, false},  {2, false, false, false, true, false},
      {3, true, false, true, true, false},   {3, true, true, true, true, true},
      {3, false, true, true, true, true},
  };
  qoColorSet look;
  for (const Case& c : cases) {
    // Packs the case into one number for the failure message: scope 3 with the limit on and a
    // usable selection shows as 310.
    SCOPED_TRACE(c.scope * 100 + c.timeLimit * 10 + c.unusable);
    suGuiwSndDataDlg d;
    d.setLook(&look);
    d.scope = c.scope;
    d.useTimeLimit = c.timeLimit;
    d.selectionUnusable = c.unusable;
    // Differs from the default 5, so the text checked below must come from this member.
    d.timeLimitMinutes = 12;
    ASSERT_TRUE(d.onBuildContent());
    EXPECT_EQ(c.checksOff, d.timeLimitCheck.disabled);
    EXPECT_EQ(c.checksOff, d.timeLimitLabel.disabled);
    EXPECT_EQ(c.checksOff, d.recreateCheck.disabled);
    EXPECT_EQ(c.checksOff, d.recreateLabel.disabled);
    EXPECT_EQ(c.minutesOff, d.minutesField.disabled);
    EXPECT_EQ(c.minutesOff, d.minutesLabel.disabled);
    EXPECT_EQ(c.okOff, d.okButton.disabled);
    EXPECT_FALSE(d.cancelButton.disabled);
    // A disabled field keeps showing its value.
    EXPECT_STREQ("12", d.minutesField.text().text());
  }
}

// Text that is not a number reads as 0, but an empty one restores the default of 5. Negative input
// is stored as typed; it becomes 0 only in timeLimitMilliseconds.
TEST(suGuiwSndDataDlg, EditedMinutesTakeTheIntegerAndAnEmptyTextFive) {
  struct Case {
    const char* text;
    int minutes;
  } cases[] = {{"12", 12}, {"", 5}, {"0", 0}, {"-3", -3}, {"abc", 0}, {"2147483647", INT_MAX}};
  qoColorSet look;
  for (const Case& c : cases) {
    suGuiwSndDataDlg d;
    d.setLook(&look);
    d.onBuildContent();
    // None of the cases expects 30, so a commit that stored nothing would fail, even where the
    // result equals the default 5.
    d.timeLimitMinutes = 30;
    EXPECT_TRUE(d.onEditCommitted(suGuiwSndDataDlg::kMinutesId, c.text)) << c.text;
    EXPECT_EQ(c.minutes, d.timeLimitMinutes) << c.text;
    // The commit also rewrites the field from the stored number, so "abc" is shown as "0".
    EXPECT_EQ(std::to_string(c.minutes), d.minutesField.text().text()) << c.text;
  }
  // A commit under an id other than the minutes field's is refused, and the 7 does not reach the
  // minutes.
  suGuiwSndDataDlg d;
  EXPECT_FALSE(d.onEditCommitted(suGuiwSndDataDlg::kTimeLimitId, "7"));
  EXPECT_EQ(5, d.timeLimitMinutes);
}

// minutes x 60000 past the int range used to wrap to a negative number,
// which the creation run took as no time at all; it is held at the largest.
TEST(suGuiwSndDataDlg, TimeLimitInMillisecondsIsClampedInsteadOfWrapping) {
  // 35791 x 60000 = 2147460000 still fits an int, while 35792 x 60000 = 2147520000 is past
  // 2147483647. 71583 is there because its product, 4294980000, would wrap in 32 bits to 12704, a
  // small positive number that a test for a negative result would let through. Minutes below zero
  // give 0.
  struct Case {
    int minutes;
    int ms;
  } cases[] = {{5, 300000},        {1, 60000},          {0, 0},
               {-3, 0},            {INT_MIN, 0},        {35791, 2147460000},
               {35792, INT_MAX},   {71583, INT_MAX},    {INT_MAX, INT_MAX}};
  for (const Case& c : cases) {
    suGuiwSndDataDlg d;
    d.timeLimitMinutes = c.minutes;
    EXPECT_EQ(c.ms, d.timeLimitMilliseconds()) << c.minutes;
  }
}

// ---- the real dialog ---------------------------------------------------------

// Opened for the selected instrument with none usable: OK does nothing
// until a whole-list scope is chosen; the time limit's check box disables
// the minutes field and keeps its value; a cleared field gives 5.
TEST(suGuiwSndDataDlg, ScopeThreeWithoutSelectionHoldsOkUntilAListScope) {
  qoColorSet look;
  dlgscript::Owner owner;
  DataDlg d;
  d.scope = 3;
  d.selectionUnusable = true;
  d.timeLimitMinutes = 12;
  RECT client = {};
  std::string title;
  bool openAfterDisabledOk = false;
  bool okOffAtStart = false;
  bool minutesOffWhileLimitOff = false;
  int minutesWhileLimitOff = 0;
  bool editorOpened = false;
  // Sent clicks take effect before the next statement, so their results can be read at once. The
  // last click is posted, to be handled by the dialog's own message loop after the script.
  d.script = [&](DataDlg& dlg) {
    char text[128] = {0};
    GetWindowTextA(dlg.hwnd, text, sizeof text);
    title = text;
    GetClientRect(dlg.content.hwnd, &client);
    okOffAtStart = dlg.okButton.disabled;
    dlgscript::sendClick(dlg.content.hwnd, dlg.okButton.rect);
    // The disabled check box takes no click either.
    dlgscript::sendClick(dlg.content.hwnd, dlg.timeLimitCheck.rect);
    openAfterDisabledOk = IsWindow(dlg.hwnd) && dlg.scope == 3 && dlg.useTimeLimit;
    // Moves to scope 2, which enables the check boxes again; without it the click posted next
    // would be ignored like the one above.
    dlgscript::sendClick(dlg.content.hwnd, dlg.scopeLabels[1].rect);
    dlgscript::postClick(dlg.content.hwnd, dlg.timeLimitCheck.rect);
  };
  int limitClicks = 0;
  // The first time limit command comes from switching the limit off, the second from switching it
  // on again. Other ids, such as the final OK, are passed over.
  d.afterCommand = [&](DataDlg& dlg, int id) {
    if (id != suGuiwSndDataDlg::kTimeLimitId) return;
    if (++limitClicks == 1) {
      // Has to be noted now, since the next click enables the field again before the run ends.
      minutesOffWhileLimitOff = dlg.minutesField.disabled;
      minutesWhileLimitOff = dlg.timeLimitMinutes;
      dlgscript::postClick(dlg.content.hwnd, dlg.timeLimitCheck.rect);
      return;
    }
    // On again: the field opens its editor; an emptied text commits as 5.
    dlgscript::sendClick(dlg.content.hwnd, dlg.minutesField.rect);
    editorOpened = dlg.content.editor.hwnd != nullptr;
    if (editorOpened) {
      SetWindowTextA(dlg.content.editor.hwnd, "");
      // IDOK as a command is what the Enter key produces in a Windows dialog; here it commits the
      // emptied editor text, taking the minutes from 12 to 5.
      SendMessageA(dlg.hwnd, WM_COMMAND, IDOK, 0);
    }
    dlgscript::postClick(dlg.content.hwnd, dlg.okButton.rect);
  };
  EXPECT_EQ(2, d.runWithLook(owner, &look));
  EXPECT_EQ("ｻｳﾝﾄﾞﾃﾞｰﾀの作成", title);
  // The expected positions are built from the look's row height and gap, so they follow a change
  // of either. The buttons are placed from the right edge: cancel at 420 - 10 - 80 = 330, and OK
  // another 80 and one gap further left.
  const int h = look.layout.rowHeight;
  const int g = look.layout.cellGap;
  EXPECT_EQ(420, client.right);
  EXPECT_EQ(30 + 7 * h + g, client.bottom);
  EXPECT_EQ(10 + 5 * h + g, d.scopeMarks[2].rect.y);
  EXPECT_EQ(420 - 10 - 80, d.cancelButton.rect.x);
  EXPECT_EQ(420 - 10 - 160 - g, d.okButton.rect.x);
  EXPECT_TRUE(okOffAtStart);
  EXPECT_TRUE(openAfterDisabledOk);
  EXPECT_TRUE(minutesOffWhileLimitOff);
  EXPECT_EQ(12, minutesWhileLimitOff);
  EXPECT_TRUE(editorOpened);
  EXPECT_EQ(2, d.scope);
  EXPECT_EQ(2, d.result());
  EXPECT_TRUE(d.useTimeLimit);
  EXPECT_EQ(5, d.timeLimitMinutes);
  EXPECT_FALSE(d.recreateExisting);
  // Choosing a scope and committing the minutes leave no entry here; only the two check box clicks
  // and OK do.
  EXPECT_EQ((std::vector<int>{suGuiwSndDataDlg::kTimeLimitId, suGuiwSndDataDlg::kTimeLimitId,
                              suGuiwSndDataDlg::kOkId}),
            d.commands);
}

TEST(suGuiwSndDataDlg, OkAnswersTheChosenScopeWithTheFlagsClicked) {
  qoColorSet look;
  dlgscript::Owner owner;
  DataDlg d;
  // The last scope clicked wins. Going back to scope 1 is also needed for the next click, because
  // scope 3 would have the recreate box disabled.
  d.script = [&](DataDlg& dlg) {
    dlgscript::sendClick(dlg.content.hwnd, dlg.scopeMarks[2].rect);
    dlgscript::sendClick(dlg.content.hwnd, dlg.scopeMarks[0].rect);
    dlgscript::postClick(dlg.content.hwnd, dlg.recreateCheck.rect);
    dlgscript::postClick(dlg.content.hwnd, dlg.okButton.rect);
  };
  EXPECT_EQ(1, d.runWithLook(owner, &look));
  EXPECT_TRUE(d.recreateExisting);
  EXPECT_TRUE(d.useTimeLimit);
  EXPECT_EQ(300000, d.timeLimitMilliseconds());
}

// Cancel answers 0 whatever was chosen; so does closing the window.
TEST(suGuiwSndDataDlg, CancelAndClosingAnswerZero) {
  qoColorSet look;
  dlgscript::Owner owner;
  DataDlg d;
  d.script = [&](DataDlg& dlg) {
    dlgscript::sendClick(dlg.content.hwnd, dlg.scopeLabels[1].rect);
    dlgscript::postClick(dlg.content.hwnd, dlg.recreateCheck.rect);
    dlgscript::postClick(dlg.content.hwnd, dlg.cancelButton.rect);
  };
  // The fields keep what was clicked before cancel, here scope 2, so the 0 answer is the only sign
  // that the choices are to be dropped.
  EXPECT_EQ(0, d.runWithLook(owner, &look));
  EXPECT_EQ(2, d.scope);
  EXPECT_EQ((std::vector<int>{suGuiwSndDataDlg::kRecreateId, suGuiwSndDataDlg::kCancelId}), d.commands);

  DataDlg closed;
  // Preset to 2 so that an answer of 0 cannot be the scope itself.
  closed.scope = 2;
  closed.script = [&](DataDlg& dlg) { PostMessageA(dlg.hwnd, WM_CLOSE, 0, 0); };
  EXPECT_EQ(0, closed.runWithLook(owner, &look));

  // With no look set, run gives the cancel answer and traces an error.
  suGuiwSndDataDlg noLook;
  qoTraceCapture trace;
  EXPECT_EQ(0, noLook.run(owner));
  EXPECT_NE(std::string::npos, trace.contents().find("E:suGuiwSndDataDlg:"));
}

// The scope marks show the colour set's pictures, the chosen one with the
// overlay on top.
TEST(suGuiwSndDataDlg, DrawsTheChosenScopesMarkWithTheOverlay) {
  qoColorSet look;
  qoBitmap normal, overlay, surface;
  sucontrols::solidImage(normal, 8, 8, Rgb{200, 0, 0});
  sucontrols::solidImage(overlay, 4, 4, Rgb{0, 0, 200});
  look.resources[qoColorSet::kSoundPicture] = &normal;
  look.resources[qoColorSet::kSoundPictureOverlay] = &overlay;
  suGuiwSndDataDlg d;
  d.scope = 3;
  d.setLook(&look);
  // There is no window to size the content, so the test sets contentRect from the preferred size
  // itself, and does so before the build places the controls.
  int w = 0, h = 0;
  ASSERT_TRUE(d.preferredSize(w, h));
  d.contentRect.set(0, 0, w, h);
  ASSERT_TRUE(d.onBuildContent());
  sucontrols::clearSurface(surface, w, h, Rgb{255, 255, 255});
  ASSERT_TRUE(d.drawContent(surface));
  // Sampled at the centre of each mark: scope 3 shows the overlay's blue, the other two the red of
  // the normal picture.
  const Rgb want[] = {{200, 0, 0}, {200, 0, 0}, {0, 0, 200}};
  for (int i = 0; i < suGuiwSndDataDlg::kScopes; ++i) {
    const qoRect& r = d.scopeMarks[i].rect;
    EXPECT_EQ(want[i], pixelAt(surface, r.x + r.width / 2, r.y + r.height / 2)) << i;
  }
  // The bitmaps are declared after look and so are destroyed before it; clearing the entries keeps
  // look from holding pointers to them.
  look.resources[qoColorSet::kSoundPicture] = nullptr;
  look.resources[qoColorSet::kSoundPictureOverlay] = nullptr;
}

// Minutes typed into the field and not yet committed are taken by a click
// on OK: the press commits the edit before the button ends the dialog.
TEST(suGuiwSndDataDlg, OkClickedWhileEditingTakesTheTypedMinutes) {
  qoColorSet look;
  dlgscript::Owner owner;
  DataDlg d;
  bool editorOpened = false;
  d.script = [&](DataDlg& dlg) {
    dlgscript::sendClick(dlg.content.hwnd, dlg.minutesField.rect);
    editorOpened = dlg.content.editor.hwnd != nullptr;
    // The text is placed in the editor only, with no commit, so 42 can reach the minutes only
    // through the press on OK; 42 x 60000 gives the 2520000 below.
    if (editorOpened) SetWindowTextA(dlg.content.editor.hwnd, "42");
    dlgscript::postClick(dlg.content.hwnd, dlg.okButton.rect);
  };
  EXPECT_EQ(1, d.runWithLook(owner, &look));
  EXPECT_TRUE(editorOpened);
  EXPECT_EQ(42, d.timeLimitMinutes);
  EXPECT_EQ(2520000, d.timeLimitMilliseconds());
}

// The check box flips at the press and the flag at the release; a release
// off the box still reports, so box and flag agree. OK released off the
// button does not end the dialog.
TEST(suGuiwSndDataDlg, PressesDraggedOffTheControlsKeepBoxAndFlagInStep) {
  qoColorSet look;
  dlgscript::Owner owner;
  DataDlg d;
  // A point in the top margin near the right edge, outside both controls pressed here.
  const LPARAM off = MAKELPARAM(400, 5);
  auto pressAndLeave = [&](HWND window, const qoRect& r) {
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.x + r.width / 2, r.y + r.height / 2));
    SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, off);
    SendMessageA(window, WM_LBUTTONUP, 0, off);
  };
  // Both start at values the test does not expect, so it fails if the cancel command never
  // arrives.
  int boxShown = -1;
  bool flag = true;
  d.script = [&](DataDlg& dlg) {
    pressAndLeave(dlg.content.hwnd, dlg.timeLimitCheck.rect);
    pressAndLeave(dlg.content.hwnd, dlg.okButton.rect);
    dlgscript::postClick(dlg.content.hwnd, dlg.cancelButton.rect);
  };
  // Read when cancel arrives, after whatever the two presses reported.
  d.afterCommand = [&](DataDlg& dlg, int id) {
    if (id != suGuiwSndDataDlg::kCancelId) return;
    boxShown = dlg.timeLimitCheck.value();
    flag = dlg.useTimeLimit;
  };
  EXPECT_EQ(0, d.runWithLook(owner, &look));
  EXPECT_FALSE(flag);
  EXPECT_EQ(0, boxShown);
  // The absent kOkId shows that the press dragged off OK was not reported, unlike the one dragged
  // off the check box.
  EXPECT_EQ((std::vector<int>{suGuiwSndDataDlg::kTimeLimitId, suGuiwSndDataDlg::kCancelId}), d.commands);
}
