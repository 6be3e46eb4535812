// What each entry of the right-click symbol menu does, one row per code:
// symbol entries carry the text of their item (TAB between the keyword and
// each key=value word), command entries an operation on the edit manager,
// its score commands, the score, the application's play requests or the
// main window, with the cursor's bar and part as they stand when the entry
// is chosen. The score commands check the cursor themselves; the
// conditions written here are the menu's own.
#include "qowMenu.h"

#include "qoaMain.h"
#include "qocCursor.h"
#include "qocEditMgr.h"
#include "qocScore.h"
#include "qowMain.h"

// Commands the part entries post to the main window: new part before,
// after, delete part. They run from its dispatch after the menu closed.
static const int kMenuNewPartBefore = 6501;
// The three ids travel as the WPARAM of a WM_COMMAND, so the main window's dispatch must know the
// same numbers; changing one here alone breaks the link between entry and command.
static const int kMenuNewPartAfter = 6502;
static const int kMenuDeletePart = 6503;
// Mode numbers in the form qocEditMgr::setMode takes them. They have nothing to do with main
// switch 6, which runEntry turns on for symbol entries with editTool set.
static const int kMenuSelectMode = 2;
static const int kMenuPasteMode = 3;

// The edit commands, with no owner window for the clipboard.
static bool qowMenuSelectMode(qowMenu&, qocEditMgr& editor) {
  // The edit manager's answer goes straight back: runEntry returns it, and the release handler
  // returns it as its own result. The same holds for the other entries that end in a direct call.
  return editor.setMode(kMenuSelectMode);
}
// Neither a bar nor a part index is passed, so what gets cut is up to the edit manager. The
// entries that cut a part, a bar or a page are separate and name their target by the cursor's
// index.
static bool qowMenuCut(qowMenu&, qocEditMgr& editor) {
  return editor.cut(nullptr);
}
// Cut has the lower code here (10101, then 10102), but in the part, bar and page groups copy comes
// first (12406, 12508, 12606). A row added by analogy with another group can easily swap the two.
static bool qowMenuCopy(qowMenu&, qocEditMgr& editor) {
  return editor.copy(nullptr);
}
// Asks for a mode instead of calling a paste operation. The part, bar and page pastes further down
// call theirs directly, with a place and a side.
static bool qowMenuPasteMode(qowMenu&, qocEditMgr& editor) {
  return editor.setMode(kMenuPasteMode);
}
// Whole parts, bars and pages are not removed through here: they have their own delete entries,
// 12402, 12502 and 12602.
static bool qowMenuDelete(qowMenu&, qocEditMgr& editor) {
  return editor.deleteSelection(nullptr);
}

// Plays from the bar the right click was on. A page's head and closing
// bars carry number 0, which asks for the channel setup alone, as the play
// request takes it.
static bool qowMenuPlayFromCursorBar(qowMenu&, qocEditMgr& editor) {
  qoaMain* app = qoaMain::instance();
  qocCursor& cursor = editor.cursor;
  // After a right click outside the bars the cursor may still hold values from an earlier
  // position, so both tests are needed; the entry then does nothing and answers true.
  if (!app || !cursor.inBar || !cursor.bar) return true;
  // Playback is asked for by bar number, while the edit entries pass cursor.barIndex. The two
  // cannot stand in for each other: several bars share the number 0, but each has its own index.
  return app->playFrom(cursor.barNumber());
}
// Uses no cursor, so it works wherever the right click fell. The argument is a bar number, and it
// must be 1 rather than 0, since 0 would only ask for the channel setup.
static bool qowMenuPlayFromStart(qowMenu&, qocEditMgr&) {
  qoaMain* app = qoaMain::instance();
  return app ? app->playFrom(1) : true;
}
// Does not test whether anything is playing: the request goes to the application in either case
// and its answer is returned. Without an application object there is nothing to stop, and the
// entry counts as done.
static bool qowMenuStop(qowMenu&, qocEditMgr&) {
  qoaMain* app = qoaMain::instance();
  return app ? app->stopPlayback() : true;
}

// Calls the main window directly from within the release handler, unlike the new part and delete
// part entries, which are posted. By then onButtonUp has already destroyed the bar's window and
// hidden an open sheet.
static bool qowMenuChordName(qowMenu&, qocEditMgr&) {
  qowMain* window = qowMain::instance();
  return window ? window->insertChordName() : true;
}

// Bar lines of the cursor bar; the codes are the bar record's.
static bool qowMenuStartLine(qocEditMgr& editor, int code) {
  // The index is passed without an inBar test, since the score command checks it. The one-line
  // functions below are needed because a table row holds a plain function pointer and has no field
  // for a line code.
  return editor.commands.setBarStartLine(editor.cursor.barIndex, code);
}
// The start and the end line have separate setters, and the menu offers them different codes: 0, 1
// and 3 for the start, 0, 1, 2 and 4 for the end.
static bool qowMenuEndLine(qocEditMgr& editor, int code) {
  return editor.commands.setBarEndLine(editor.cursor.barIndex, code);
}
// The line code cannot be computed from the entry code. 12100 and 12101 set code 0 at the start
// and the end, 12102 and 12103 code 1, 12104 sets end code 2, 12105 start code 3 and 12106 end
// code 4.
static bool qowMenuStartLine0(qowMenu&, qocEditMgr& editor) { return qowMenuStartLine(editor, 0); }
static bool qowMenuStartLine1(qowMenu&, qocEditMgr& editor) { return qowMenuStartLine(editor, 1); }
static bool qowMenuStartLine3(qowMenu&, qocEditMgr& editor) { return qowMenuStartLine(editor, 3); }
// With the cursor on bar index 5, entry 12101 ends up as setBarEndLine(5, 0). A further end line
// needs one more function of this kind and a row that names it.
static bool qowMenuEndLine0(qowMenu&, qocEditMgr& editor) { return qowMenuEndLine(editor, 0); }
static bool qowMenuEndLine1(qowMenu&, qocEditMgr& editor) { return qowMenuEndLine(editor, 1); }
static bool qowMenuEndLine2(qowMenu&, qocEditMgr& editor) { return qowMenuEndLine(editor, 2); }
static bool qowMenuEndLine4(qowMenu&, qocEditMgr& editor) { return qowMenuEndLine(editor, 4); }

// New part and delete part go through the main window, and only from a
// part row other than the conductor's.
static bool qowMenuPostPartCommand(qowMenu& menu, qocEditMgr& editor, int command) {
  qocCursor& cursor = editor.cursor;
  // If one of the tests fails, nothing is posted and the entry answers true, as if it were done.
  // Index 0 is the conductor's row, so the lowest part that can get a command is 1.
  if (!cursor.inPart || !cursor.part || cursor.partIndex <= 0) return true;
  // The index is read now and travels in the message, because the cursor may have moved by the
  // time the main window handles it. On part 3, "new part after" posts id 6502 with value 3. In a
  // WM_COMMAND from a control the LPARAM is a window handle; for these ids the receiver must read
  // it as a number.
  return menu.postCommand(command, cursor.partIndex);
}
// The answer tells nothing about the new part itself: postCommand returns true even when there is
// no main window to post to, and the work is done later.
static bool qowMenuNewPartBefore(qowMenu& menu, qocEditMgr& editor) {
  return qowMenuPostPartCommand(menu, editor, kMenuNewPartBefore);
}
// Only the id differs from the entry before. Here the side is part of the id, whereas the
// duplicate, paste and insert entries pass it as an argument of 0 or 1.
static bool qowMenuNewPartAfter(qowMenu& menu, qocEditMgr& editor) {
  return qowMenuPostPartCommand(menu, editor, kMenuNewPartAfter);
}
// Posted like the two above, so the part is removed from the main window's dispatch and not from
// inside the menu's release handler. Cutting a part, by contrast, is a direct call.
static bool qowMenuDeletePart(qowMenu& menu, qocEditMgr& editor) {
  return qowMenuPostPartCommand(menu, editor, kMenuDeletePart);
}
// Last argument 0 means before and 1 after, a convention shared by the duplicate, paste and insert
// entries below. Unlike new and delete part, this entry makes no test of the part row and leaves
// that to the score command.
static bool qowMenuDuplicatePartBefore(qowMenu&, qocEditMgr& editor) {
  return editor.commands.duplicatePart(editor.cursor.partIndex, 0);
}
// On part 2 this calls duplicatePart(2, 1). The part to copy is the same as in the entry before;
// only the place of the duplicate changes.
static bool qowMenuDuplicatePartAfter(qowMenu&, qocEditMgr& editor) {
  return editor.commands.duplicatePart(editor.cursor.partIndex, 1);
}
// Takes the part under the cursor as a whole and needs no side, since a place matters only when
// pasting. The general cut, 10101, does not come through here.
static bool qowMenuCutPart(qowMenu&, qocEditMgr& editor) {
  return editor.commands.cutPart(editor.cursor.partIndex);
}
// The index is used at once, while the cursor still stands where the menu was opened. That is why
// it needs no message to carry it, as the posted part commands do.
static bool qowMenuCopyPart(qowMenu&, qocEditMgr& editor) {
  return editor.commands.copyPart(editor.cursor.partIndex);
}
// The cursor's part only marks the place. No source is named, so what is inserted, and what
// happens when there is nothing to paste, is decided in pastePart.
static bool qowMenuPastePartBefore(qowMenu&, qocEditMgr& editor) {
  return editor.commands.pastePart(editor.cursor.partIndex, 0);
}
// Needed beside the entry before: with "before" alone, nothing could be pasted behind the last
// part. On part 2 the call is pastePart(2, 1).
static bool qowMenuPastePartAfter(qowMenu&, qocEditMgr& editor) {
  return editor.commands.pastePart(editor.cursor.partIndex, 1);
}

// Bars.
static bool qowMenuWidenBar(qowMenu&, qocEditMgr& editor) {
  // The second argument is a signed change and not a new length: each choice asks for 8 more,
  // whatever the length is now, so three choices ask for 24 in all.
  return editor.commands.changeBarLength(editor.cursor.barIndex, 8);
}
// Takes back one widening step, so the two numbers should be changed together. No lower limit is
// tested here: the entry asks for -8 however short the bar is already.
static bool qowMenuNarrowBar(qowMenu&, qocEditMgr& editor) {
  return editor.commands.changeBarLength(editor.cursor.barIndex, -8);
}
// 0 is a request of its own here and not a step that changes nothing. If changeBarLength came to
// treat it as a plain difference, entry 12505 would lose its effect.
static bool qowMenuResetBarLength(qowMenu&, qocEditMgr& editor) {
  return editor.commands.changeBarLength(editor.cursor.barIndex, 0);
}
// The score takes the length of the bar under the right click as the
// length of new bars; without a bar there, a bar index left from an
// earlier pointer position would be taken.
static bool qowMenuTakeDefaultBarLength(qowMenu&, qocEditMgr& editor) {
  qocScore* score = qocScore::instance();
  if (!score || !editor.cursor.inBar) return true;
  // This goes to the score itself and not through editor.commands, so the cursor check those
  // commands make does not cover it; the inBar test above takes its place.
  return score->setDefaultBarLength(editor.cursor.barIndex);
}
// Here the bar itself matters and not just the page it is on, because it marks where the page is
// divided. On which side of the cut it lands is settled in splitPage.
static bool qowMenuSplitPage(qowMenu&, qocEditMgr& editor) {
  return editor.commands.splitPage(editor.cursor.barIndex);
}
// Only one index is passed, so the menu does not say which neighbouring page is joined; joinPages
// picks it from the cursor's bar.
static bool qowMenuJoinPages(qowMenu&, qocEditMgr& editor) {
  return editor.commands.joinPages(editor.cursor.barIndex);
}
// The arguments are count, bar index and side, in that order. With the cursor on bar index 4 this
// is insertBars(1, 4, 0); with the first two swapped it would ask for four bars at index 1.
static bool qowMenuInsertBarBefore(qowMenu&, qocEditMgr& editor) {
  return editor.commands.insertBars(1, editor.cursor.barIndex, 0);
}
// The index stays that of the clicked bar and is not the place the new bar will get. Adding 1 to
// it as well as passing side 1 would put the bar one place too far.
static bool qowMenuInsertBarAfter(qowMenu&, qocEditMgr& editor) {
  return editor.commands.insertBars(1, editor.cursor.barIndex, 1);
}
// No count is passed, so the bar index is the first argument here and not the second as in
// insertBars. The number of bars is left to insertBarsAsk.
static bool qowMenuInsertBarsAskBefore(qowMenu&, qocEditMgr& editor) {
  return editor.commands.insertBarsAsk(editor.cursor.barIndex, 0);
}
// The side is settled by which of the two entries is chosen, so insertBarsAsk receives it
// ready-made. On bar index 4 the call is insertBarsAsk(4, 1).
static bool qowMenuInsertBarsAskAfter(qowMenu&, qocEditMgr& editor) {
  return editor.commands.insertBarsAsk(editor.cursor.barIndex, 1);
}
// Only the bar index is passed. Which part's row the right click was on makes no difference to
// this entry, although the cursor knows it.
static bool qowMenuCutBar(qowMenu&, qocEditMgr& editor) {
  return editor.commands.cutBar(editor.cursor.barIndex);
}
// One index means one bar for each choice. A longer stretch cannot be expressed through this
// entry; the edit manager's own copy, 10102, is a separate route.
static bool qowMenuCopyBar(qowMenu&, qocEditMgr& editor) {
  return editor.commands.copyBar(editor.cursor.barIndex);
}
// As with parts, the index gives the place and not the source. Whether there is a bar to paste is
// not tested here; the command's answer becomes the entry's answer.
static bool qowMenuPasteBarBefore(qowMenu&, qocEditMgr& editor) {
  return editor.commands.pasteBar(editor.cursor.barIndex, 0);
}
// Uses the same reference bar as the entry before: on bar index 4 the pair calls pasteBar(4, 0)
// and pasteBar(4, 1).
static bool qowMenuPasteBarAfter(qowMenu&, qocEditMgr& editor) {
  return editor.commands.pasteBar(editor.cursor.barIndex, 1);
}
// Called directly, although deleting a part is posted. No question is put to the user at this
// level, so a confirmation could only come from deleteBar.
static bool qowMenuDeleteBar(qowMenu&, qocEditMgr& editor) {
  return editor.commands.deleteBar(editor.cursor.barIndex);
}

// Pages, by the cursor bar's page.
static bool qowMenuInsertPageBefore(qowMenu&, qocEditMgr& editor) {
  // The argument is a bar index, not a page number, so each bar of a page leads to the same place.
  // If a page holds bar indexes 8 to 11, a click on 8 and one on 11 both insert before that page.
  return editor.commands.insertPage(editor.cursor.barIndex, 0);
}
// The side refers to the page and not to the bar: the new page follows the whole page, even when
// the clicked bar is its first.
static bool qowMenuInsertPageAfter(qowMenu&, qocEditMgr& editor) {
  return editor.commands.insertPage(editor.cursor.barIndex, 1);
}
// One index serves twice here, naming both the page to duplicate and the page the duplicate is
// placed against.
static bool qowMenuDuplicatePageBefore(qowMenu&, qocEditMgr& editor) {
  return editor.commands.duplicatePage(editor.cursor.barIndex, 0);
}
// With the cursor on bar index 9 this is duplicatePage(9, 1), and the duplicate comes behind the
// page that holds bar 9.
static bool qowMenuDuplicatePageAfter(qowMenu&, qocEditMgr& editor) {
  return editor.commands.duplicatePage(editor.cursor.barIndex, 1);
}
// Nothing is tested here, not even whether other pages remain. A page that must stay has to be
// refused by cutPage, whose answer is passed on.
static bool qowMenuCutPage(qowMenu&, qocEditMgr& editor) {
  return editor.commands.cutPage(editor.cursor.barIndex);
}
// Takes the same argument as cutting, so both entries pick the same page for the same cursor. No
// side is given, because the place is chosen later by one of the two paste entries.
static bool qowMenuCopyPage(qowMenu&, qocEditMgr& editor) {
  return editor.commands.copyPage(editor.cursor.barIndex);
}
// The clicked bar's page is the reference for the place, so the pasted page cannot land in the
// middle of it. Dividing a page is the job of entry 12506.
static bool qowMenuPastePageBefore(qowMenu&, qocEditMgr& editor) {
  return editor.commands.pastePage(editor.cursor.barIndex, 0);
}
// The counterpart for the far side; without it a page could not be pasted behind the last one.
static bool qowMenuPastePageAfter(qowMenu&, qocEditMgr& editor) {
  return editor.commands.pastePage(editor.cursor.barIndex, 1);
}
// Its code, 12602, follows the two insert entries, although the function stands last in this
// group. The table refers to functions by name, so their order in the file is free.
static bool qowMenuDeletePage(qowMenu&, qocEditMgr& editor) {
  return editor.commands.deletePage(editor.cursor.barIndex);
}

// In code order.
static const qowMenuAction kMenuActions[] = {
    {10100, nullptr, false, qowMenuSelectMode},
    {10101, nullptr, false, qowMenuCut},
    {10102, nullptr, false, qowMenuCopy},
    {10103, nullptr, false, qowMenuPasteMode},
    {10104, nullptr, false, qowMenuDelete},
    {10200, nullptr, false, qowMenuPlayFromCursorBar},
    {10201, nullptr, false, qowMenuPlayFromStart},
    {10202, nullptr, false, qowMenuStop},
    {10300, "clef.g", false, nullptr},
    {10301, "clef.f", false, nullptr},
    {10302, "clef.c", false, nullptr},
    {10303, "clef.perc", false, nullptr},
    {10304, "clef.g.u", false, nullptr},
    {10305, "clef.g.d", false, nullptr},
    {10306, "clef.f.u", false, nullptr},
    {10307, "clef.f.d", false, nullptr},
    {10400, "sig\tsig=2/2", false, nullptr},
    {10401, "sig.22", false, nullptr},
    {10402, "sig\tsig=4/4", false, nullptr},
    {10403, "sig.44", false, nullptr},
    {10404, "sig\tsig=3/4", false, nullptr},
    {10405, "sig\tsig=2/4", false, nullptr},
    {10406, "sig\tsig=6/8", false, nullptr},
    {10407, "sig\tsig=9/8", false, nullptr},
    {10408, "sig\tsig=12/8", false, nullptr},
    {10409, "sig\tsig=4/4", true, nullptr},
    {10500, "part.key\tkey=0", false, nullptr},
    {10501, "part.key\tkey=+1", false, nullptr},
    {10502, "part.key\tkey=+2", false, nullptr},
    {10503, "part.key\tkey=+3", false, nullptr},
    {10504, "part.key\tkey=+4", false, nullptr},
    {10505, "part.key\tkey=+5", false, nullptr},
    {10506, "part.key\tkey=+6", false, nullptr},
    {10507, "part.key\tkey=+7", false, nullptr},
    {10508, "part.key\tkey=-1", false, nullptr},
    {10509, "part.key\tkey=-2", false, nullptr},
    {10510, "part.key\tkey=-3", false, nullptr},
    {10511, "part.key\tkey=-4", false, nullptr},
    {10512, "part.key\tkey=-5", false, nullptr},
    {10513, "part.key\tkey=-6", false, nullptr},
    {10514, "part.key\tkey=-7", false, nullptr},
    {10600, "note.key\ttrans=0", false, nullptr},
    {10601, "note.key\ttrans=+1", false, nullptr},
    {10602, "note.key\ttrans=-1", false, nullptr},
    {10603, "note.key\ttrans=+2", false, nullptr},
    {10604, "note.key\ttrans=-2", false, nullptr},
    {10700, "note\tlen=1", false, nullptr},
    {10701, "note\tlen=2", false, nullptr},
    {10702, "note\tlen=4", false, nullptr},
    {10703, "note\tlen=8", false, nullptr},
    {10704, "note\tlen=16", false, nullptr},
    {10705, "note\tlen=32", false, nullptr},
    {10706, "note\tlen=64", false, nullptr},
    {10707, "note\tlen=2\tdot=1", false, nullptr},
    {10708, "note\tlen=4\tdot=1", false, nullptr},
    {10709, "note\tlen=8\tdot=1", false, nullptr},
    {10710, "note\tlen=16\tdot=1", false, nullptr},
    {10711, "note\tlen=32\tdot=1", false, nullptr},
    {10800, "note\tlen=1\thead=mute", false, nullptr},
    {10801, "note\tlen=2\thead=mute", false, nullptr},
    {10802, "note\tlen=4\thead=mute", false, nullptr},
    {10803, "note\tlen=8\thead=mute", false, nullptr},
    {10804, "note\tlen=16\thead=mute", false, nullptr},
    {10805, "note\tlen=32\thead=mute", false, nullptr},
    {10806, "note\tlen=64\thead=mute", false, nullptr},
    {10807, "note\tlen=2\thead=mute\tdot=1", false, nullptr},
    {10808, "note\tlen=4\thead=mute\tdot=1", false, nullptr},
    {10809, "note\tlen=8\thead=mute\tdot=1", false, nullptr},
    {10810, "note\tlen=16\thead=mute\tdot=1", false, nullptr},
    {10811, "note\tlen=32\thead=mute\tdot=1", false, nullptr},
    {10900, "rest\tlen=1", false, nullptr},
    {10901, "rest\tlen=2", false, nullptr},
    {10902, "rest\tlen=4", false, nullptr},
    {10903, "rest\tlen=8", false, nullptr},
    {10904, "rest\tlen=16", false, nullptr},
    {10905, "rest\tlen=32", false, nullptr},
    {10906, "rest\tlen=64", false, nullptr},
    {10907, "rest\tlen=2\tdot=1", false, nullptr},
    {10908, "rest\tlen=4\tdot=1", false, nullptr},
    {10909, "rest\tlen=8\tdot=1", false, nullptr},
    {10910, "rest\tlen=16\tdot=1", false, nullptr},
    {10911, "rest\tlen=32\tdot=1", false, nullptr},
    {10912, "rest.mes\tcnt=4", true, nullptr},
    {11000, "note\tlen=1\tdiv=3", false, nullptr},
    {11001, "note\tlen=2\tdiv=3", false, nullptr},
    {11002, "note\tlen=4\tdiv=3", false, nullptr},
    {11003, "note\tlen=8\tdiv=3", false, nullptr},
    {11004, "note\tlen=16\tdiv=3", false, nullptr},
    {11005, "note\tlen=32\tdiv=3", false, nullptr},
    {11006, "note\tlen=1\tdiv=5", false, nullptr},
    {11007, "note\tlen=2\tdiv=5", false, nullptr},
    {11008, "note\tlen=4\tdiv=5", false, nullptr},
    {11009, "note\tlen=8\tdiv=5", false, nullptr},
    {11010, "note\tlen=16\tdiv=5", false, nullptr},
    {11011, "note\tlen=1\tdiv=6", false, nullptr},
    {11012, "note\tlen=2\tdiv=6", false, nullptr},
    {11013, "note\tlen=4\tdiv=6", false, nullptr},
    {11014, "note\tlen=8\tdiv=6", false, nullptr},
    {11015, "note\tlen=16\tdiv=6", false, nullptr},
    {11016, "note\tlen=1\tdiv=7", false, nullptr},
    {11017, "note\tlen=2\tdiv=7", false, nullptr},
    {11018, "note\tlen=4\tdiv=7", false, nullptr},
    {11019, "note\tlen=8\tdiv=7", false, nullptr},
    {11020, "note\tlen=16\tdiv=7", false, nullptr},
    {11021, "note\tlen=1\tdiv=9", false, nullptr},
    {11022, "note\tlen=2\tdiv=9", false, nullptr},
    {11023, "note\tlen=4\tdiv=9", false, nullptr},
    {11024, "note\tlen=8\tdiv=9", false, nullptr},
    {11100, "note\tlen=1\tdiv=3\thead=mute", false, nullptr},
    {11101, "note\tlen=2\tdiv=3\thead=mute", false, nullptr},
    {11102, "note\tlen=4\tdiv=3\thead=mute", false, nullptr},
    {11103, "note\tlen=8\tdiv=3\thead=mute", false, nullptr},
    {11104, "note\tlen=16\tdiv=3\thead=mute", false, nullptr},
    {11105, "note\tlen=32\tdiv=3\thead=mute", false, nullptr},
    {11106, "note\tlen=1\tdiv=5\thead=mute", false, nullptr},
    {11107, "note\tlen=2\tdiv=5\thead=mute", false, nullptr},
    {11108, "note\tlen=4\tdiv=5\thead=mute", false, nullptr},
    {11109, "note\tlen=8\tdiv=5\thead=mute", false, nullptr},
    {11110, "note\tlen=16\tdiv=5\thead=mute", false, nullptr},
    {11111, "note\tlen=1\tdiv=6\thead=mute", false, nullptr},
    {11112, "note\tlen=2\tdiv=6\thead=mute", false, nullptr},
    {11113, "note\tlen=4\tdiv=6\thead=mute", false, nullptr},
    {11114, "note\tlen=8\tdiv=6\thead=mute", false, nullptr},
    {11115, "note\tlen=16\tdiv=6\thead=mute", false, nullptr},
    {11116, "note\tlen=1\tdiv=7\thead=mute", false, nullptr},
    {11117, "note\tlen=2\tdiv=7\thead=mute", false, nullptr},
    {11118, "note\tlen=4\tdiv=7\thead=mute", false, nullptr},
    {11119, "note\tlen=8\tdiv=7\thead=mute", false, nullptr},
    {11120, "note\tlen=16\tdiv=7\thead=mute", false, nullptr},
    {11121, "note\tlen=1\tdiv=9\thead=mute", false, nullptr},
    {11122, "note\tlen=2\tdiv=9\thead=mute", false, nullptr},
    {11123, "note\tlen=4\tdiv=9\thead=mute", false, nullptr},
    {11124, "note\tlen=8\tdiv=9\thead=mute", false, nullptr},
    {11200, "rest\tlen=1\tdiv=3", false, nullptr},
    {11201, "rest\tlen=2\tdiv=3", false, nullptr},
    {11202, "rest\tlen=4\tdiv=3", false, nullptr},
    {11203, "rest\tlen=8\tdiv=3", false, nullptr},
    {11204, "rest\tlen=16\tdiv=3", false, nullptr},
    {11205, "rest\tlen=32\tdiv=3", false, nullptr},
    {11206, "rest\tlen=1\tdiv=5", false, nullptr},
    {11207, "rest\tlen=2\tdiv=5", false, nullptr},
    {11208, "rest\tlen=4\tdiv=5", false, nullptr},
    {11209, "rest\tlen=8\tdiv=5", false, nullptr},
    {11210, "rest\tlen=16\tdiv=5", false, nullptr},
    {11211, "rest\tlen=1\tdiv=6", false, nullptr},
    {11212, "rest\tlen=2\tdiv=6", false, nullptr},
    {11213, "rest\tlen=4\tdiv=6", false, nullptr},
    {11214, "rest\tlen=8\tdiv=6", false, nullptr},
    {11215, "rest\tlen=16\tdiv=6", false, nullptr},
    {11216, "rest\tlen=1\tdiv=7", false, nullptr},
    {11217, "rest\tlen=2\tdiv=7", false, nullptr},
    {11218, "rest\tlen=4\tdiv=7", false, nullptr},
    {11219, "rest\tlen=8\tdiv=7", false, nullptr},
    {11220, "rest\tlen=16\tdiv=7", false, nullptr},
    {11221, "rest\tlen=1\tdiv=9", false, nullptr},
    {11222, "rest\tlen=2\tdiv=9", false, nullptr},
    {11223, "rest\tlen=4\tdiv=9", false, nullptr},
    {11224, "rest\tlen=8\tdiv=9", false, nullptr},
    {11300, "tai\tdir=r", false, nullptr},
    {11301, "tai\tdir=n", false, nullptr},
    {11310, "slur\tdir=r", false, nullptr},
    {11311, "slur\tdir=n", false, nullptr},
    {11400, "accent", false, nullptr},
    {11401, "circle", false, nullptr},
    {11402, "plus", false, nullptr},
    {11403, "circle\tstart", false, nullptr},
    {11404, "circle\tend", false, nullptr},
    {11405, "symbol\tsymbol=circle.half", false, nullptr},
    {11406, "symbol\tsymbol=circle.bar", false, nullptr},
    {11407, "symbol\tsymbol=play.up", false, nullptr},
    {11408, "symbol\tsymbol=play.down", false, nullptr},
    {11409, "symbol\tsymbol=foot.up", false, nullptr},
    {11410, "symbol\tsymbol=foot.down", false, nullptr},
    {11500, "fermata", false, nullptr},
    {11501, "tenuto", false, nullptr},
    {11502, "stacc", false, nullptr},
    {11503, "stacc.s1", false, nullptr},
    {11504, "stacc.s2", false, nullptr},
    {11505, "accent", false, nullptr},
    {11506, "sfz\ttext=sfz\tvelo=50", false, nullptr},
    {11507, "atk\tlen=8\tbase=note\tvelo=-25", false, nullptr},
    {11508, "atk.s\tlen=32\tbase=atk\tvelo=-25", false, nullptr},
    {11509, "ped", false, nullptr},
    {11510, "ped.senza", false, nullptr},
    {11511, "arp", false, nullptr},
    {11512, "arp.d", false, nullptr},
    {11513, "tr\tlen=32", false, nullptr},
    {11514, "tr\tnote.key=-1\ttrans2=1\tlen=32", false, nullptr},
    {11515, "trem\tflag=1", false, nullptr},
    {11516, "trem\tflag=2", false, nullptr},
    {11517, "trem\tflag=3", false, nullptr},
    {11518, "trem\tflag=4", false, nullptr},
    {11519, "accent2", false, nullptr},
    {11520, "sfz\ttext=rinfz\tvelo=40", false, nullptr},
    {11521, "sfz\ttext=rinf\tvelo=40", false, nullptr},
    {11522, "sfz\ttext=rf\tvelo=40", false, nullptr},
    {11523, "sfz\ttext=sf\tvelo=45", false, nullptr},
    {11524, "sfz\ttext=fz\tvelo=45", false, nullptr},
    {11525, "breath", false, nullptr},
    {11526, "stacc\tadd=tenuto\tgate=75", false, nullptr},
    {11527, "stacc\tadd=accent\tgate=50\tvelo=25", false, nullptr},
    {11528, "stacc\tadd=accent2\tgate=50\tvelo=30", false, nullptr},
    {11529, "tenuto\tadd=accent\tgate=100\tvelo=25", false, nullptr},
    {11530, "tenuto\tadd=accent2\tgate=100\tvelo=30", false, nullptr},
    {11600, "oct\toct=1\tdisp=classic\tstart", false, nullptr},
    {11601, "oct\toct=1\tdisp=normal\tstart", false, nullptr},
    {11602, "oct\toct=1\tdisp=normal\tend", false, nullptr},
    {11603, "oct\toct=2\tdisp=classic\tstart", false, nullptr},
    {11604, "oct\toct=2\tdisp=normal\tstart", false, nullptr},
    {11605, "oct\toct=2\tdisp=normal\tend", false, nullptr},
    {11606, "unison\toct=1\tdisp=coll\toct.disp=classic\tstart", false, nullptr},
    {11607, "unison\toct=1\tdisp=coll\toct.disp=normal\tstart", false, nullptr},
    {11608, "unison\toct=1\tdisp=coll\toct.disp=off\tend", false, nullptr},
    {11609, "unison\toct=1\tdisp=unison\tstart", false, nullptr},
    {11610, "unison\toct=1\tdisp=unison\tend", false, nullptr},
    {11700, "t.legatis", false, nullptr},
    {11701, "t.legato", false, nullptr},
    {11702, "t.stacc.m", false, nullptr},
    {11703, "t.stacc", false, nullptr},
    {11704, "t.stacc.s", false, nullptr},
    {11705, "mute", false, nullptr},
    {11800, "dynamic\ttext=ppp", false, nullptr},
    {11801, "dynamic\ttext=pp", false, nullptr},
    {11802, "dynamic\ttext=p", false, nullptr},
    {11803, "dynamic\ttext=mp", false, nullptr},
    {11804, "dynamic\ttext=mf", false, nullptr},
    {11805, "dynamic\ttext=f", false, nullptr},
    {11806, "dynamic\ttext=ff", false, nullptr},
    {11807, "dynamic\ttext=fff", false, nullptr},
    {11900, "tempo\ttempo=120\tbase=4", true, nullptr},
    {11901, "tempo\ttempo=180\tbase=4", false, nullptr},
    {11902, "tempo\ttempo=160\tbase=4", false, nullptr},
    {11903, "tempo\ttempo=150\tbase=4", false, nullptr},
    {11904, "tempo\ttempo=144\tbase=4", false, nullptr},
    {11905, "tempo\ttempo=140\tbase=4", false, nullptr},
    {11906, "tempo\ttempo=120\tbase=4", false, nullptr},
    {11907, "tempo\ttempo=115\tbase=4", false, nullptr},
    {11908, "tempo\ttempo=110\tbase=4", false, nullptr},
    {11909, "tempo\ttempo=100\tbase=4", false, nullptr},
    {11910, "tempo\ttempo=90\tbase=4", false, nullptr},
    {11911, "tempo\ttempo=80\tbase=4", false, nullptr},
    {11912, "tempo\ttempo=70\tbase=4", false, nullptr},
    {11913, "tempo\ttempo=60\tbase=4", false, nullptr},
    {11914, "tempo\ttempo=50\tbase=4", false, nullptr},
    {11915, "tempo\ttempo=40\tbase=4", false, nullptr},
    {11916, "tempo\tname=Presto\ttempo=180", false, nullptr},
    {11917, "tempo\tname=Vivace\ttempo=160", false, nullptr},
    {11918, "tempo\tname=Allegro\ttempo=140", false, nullptr},
    {11919, "tempo\tname=Allegretto\ttempo=120", false, nullptr},
    {11920, "tempo\tname=Moderato\ttempo=90", false, nullptr},
    {11921, "tempo\tname=Andantino\ttempo=80", false, nullptr},
    {11922, "tempo\tname=Andante\ttempo=70", false, nullptr},
    {11923, "tempo\tname=Lento\ttempo=60", false, nullptr},
    {11924, "tempo\tname=Adagio\ttempo=50", false, nullptr},
    {11925, "tempo\tname=Largo\ttempo=40", false, nullptr},
    {11926, "tempo.a\ttext=a tempo\ttempo=0", false, nullptr},
    {11927, "long.tempo\ttext=accel.\ttempo.e=+100", false, nullptr},
    {11928, "long.tempo\ttext=rit.\ttempo.e=-100", false, nullptr},
    {11929, "listesso\tbase=4\tbase.from=4", true, nullptr},
    {11930, "listesso\tbase=4\tbase.from=4\tbra", true, nullptr},
    {11931, "t.listesso", false, nullptr},
    {12000, "fine", false, nullptr},
    {12001, "dc", false, nullptr},
    {12002, "segno", false, nullptr},
    {12003, "ds", false, nullptr},
    {12004, "to", false, nullptr},
    {12005, "coda", false, nullptr},
    {12006, "segno\t1", false, nullptr},
    {12007, "segno\t2", false, nullptr},
    {12008, "ds\t1", false, nullptr},
    {12009, "ds\t2", false, nullptr},
    {12010, "to\t1", false, nullptr},
    {12011, "to\t2", false, nullptr},
    {12012, "coda\t1", false, nullptr},
    {12013, "coda\t2", false, nullptr},
    {12014, "segno", true, nullptr},
    {12015, "ds", true, nullptr},
    {12016, "to", true, nullptr},
    {12017, "coda", true, nullptr},
    {12018, "x\t2", false, nullptr},
    {12019, "x\t3", false, nullptr},
    {12020, "x\t4", false, nullptr},
    {12021, "x\t1", true, nullptr},
    {12022, "dc\trep=senza", false, nullptr},
    {12023, "ds\trep=senza", false, nullptr},
    {12024, "dc\trep=con", false, nullptr},
    {12025, "ds\trep=con", false, nullptr},
    {12026, "ds\trep=senza", true, nullptr},
    {12027, "ds\trep=con", true, nullptr},
    {12100, nullptr, false, qowMenuStartLine0},
    {12101, nullptr, false, qowMenuEndLine0},
    {12102, nullptr, false, qowMenuStartLine1},
    {12103, nullptr, false, qowMenuEndLine1},
    {12104, nullptr, false, qowMenuEndLine2},
    {12105, nullptr, false, qowMenuStartLine3},
    {12106, nullptr, false, qowMenuEndLine4},
    {12200, "volta\t1", false, nullptr},
    {12201, "volta\t2", false, nullptr},
    {12202, "volta\t3", false, nullptr},
    {12203, "volta\t4", false, nullptr},
    {12204, "volta\t1", true, nullptr},
    {12205, "rep\tcnt=2", false, nullptr},
    {12206, "rep\tcnt=2\tend", false, nullptr},
    {12207, "rep\tcnt=3", false, nullptr},
    {12208, "rep\tcnt=3\tend", false, nullptr},
    {12209, "rep\tcnt=4", false, nullptr},
    {12210, "rep\tcnt=4\tend", false, nullptr},
    {12400, nullptr, false, qowMenuNewPartBefore},
    {12401, nullptr, false, qowMenuNewPartAfter},
    {12402, nullptr, false, qowMenuDeletePart},
    {12404, nullptr, false, qowMenuDuplicatePartBefore},
    {12405, nullptr, false, qowMenuDuplicatePartAfter},
    {12406, nullptr, false, qowMenuCopyPart},
    {12407, nullptr, false, qowMenuCutPart},
    {12408, nullptr, false, qowMenuPastePartBefore},
    {12409, nullptr, false, qowMenuPastePartAfter},
    {12500, nullptr, false, qowMenuInsertBarBefore},
    {12501, nullptr, false, qowMenuInsertBarAfter},
    {12502, nullptr, false, qowMenuDeleteBar},
    {12503, nullptr, false, qowMenuWidenBar},
    {12504, nullptr, false, qowMenuNarrowBar},
    {12505, nullptr, false, qowMenuResetBarLength},
    {12506, nullptr, false, qowMenuSplitPage},
    {12507, nullptr, false, qowMenuJoinPages},
    {12508, nullptr, false, qowMenuCopyBar},
    {12509, nullptr, false, qowMenuCutBar},
    {12510, nullptr, false, qowMenuPasteBarBefore},
    {12511, nullptr, false, qowMenuPasteBarAfter},
    {12512, nullptr, false, qowMenuInsertBarsAskBefore},
    {12513, nullptr, false, qowMenuInsertBarsAskAfter},
    {12514, nullptr, false, qowMenuTakeDefaultBarLength},
    {12600, nullptr, false, qowMenuInsertPageBefore},
    {12601, nullptr, false, qowMenuInsertPageAfter},
    {12602, nullptr, false, qowMenuDeletePage},
    {12604, nullptr, false, qowMenuDuplicatePageBefore},
    {12605, nullptr, false, qowMenuDuplicatePageAfter},
    {12606, nullptr, false, qowMenuCopyPage},
    {12607, nullptr, false, qowMenuCutPage},
    {12608, nullptr, false, qowMenuPastePageBefore},
    {12609, nullptr, false, qowMenuPastePageAfter},
    {12700, "cresc\tnum.e=+50", false, nullptr},
    {12701, "decresc\tnum.e=-50", false, nullptr},
    {12702, "t.cresc\tnum.e=+50", false, nullptr},
    {12703, "t.decresc\tnum.e=-50", false, nullptr},
    {12704, "long.bend\ttext=BEND", false, nullptr},
    {12705, "long.out\ttext=VOL\tprm=vol", false, nullptr},
    {12706, "long.out\ttext=PAN\tprm=pan", false, nullptr},
    {12707, "long.out\ttext=EXP\tprm=exp", false, nullptr},
    {12708, "long.out\ttext=MOD\tprm=mod", false, nullptr},
    {12709, "long.out\ttext=CUTOFF\tprm=cutoff", false, nullptr},
    {12710, "long.out\ttext=RESO\tprm=reso", false, nullptr},
    {12711, "long.out\ttext=text\tprm=vol", false, nullptr},
    {12712, "out\ttext=VOL\tprm=vol", false, nullptr},
    {12713, "out\ttext=PAN\tprm=pan", false, nullptr},
    {12714, "out\ttext=EXP\tprm=exp", false, nullptr},
    {12715, "out\ttext=MOD\tprm=mod", false, nullptr},
    {12716, "out\ttext=CUTOFF\tprm=cutoff", false, nullptr},
    {12717, "out\ttext=RESO\tprm=reso", false, nullptr},
    {12718, "out\ttext=text\tprm=vol", false, nullptr},
    {12719, "fade.in\tnum.s=0\tnum.e=127", false, nullptr},
    {12720, "fade.out\tnum.s=127\tnum.e=0", false, nullptr},
    {12800, nullptr, false, qowMenuChordName},
    {13000, "note\tlen=1\thead=normal.st", false, nullptr},
    {13001, "note\tlen=2\thead=normal.st", false, nullptr},
    {13002, "note\tlen=4\thead=normal.st", false, nullptr},
    {13003, "note\tlen=8\thead=normal.st", false, nullptr},
    {13004, "note\tlen=16\thead=normal.st", false, nullptr},
    {13005, "note\tlen=32\thead=normal.st", false, nullptr},
    {13006, "note\tlen=64\thead=normal.st", false, nullptr},
    {13007, "note\tlen=2\thead=normal.st\tdot=1", false, nullptr},
    {13008, "note\tlen=4\thead=normal.st\tdot=1", false, nullptr},
    {13009, "note\tlen=8\thead=normal.st\tdot=1", false, nullptr},
    {13010, "note\tlen=16\thead=normal.st\tdot=1", false, nullptr},
    {13011, "note\tlen=32\thead=normal.st\tdot=1", false, nullptr},
    {13100, "note\tlen=1\thead=mute.st", false, nullptr},
    {13101, "note\tlen=2\thead=mute.st", false, nullptr},
    {13102, "note\tlen=4\thead=mute.st", false, nullptr},
    {13103, "note\tlen=8\thead=mute.st", false, nullptr},
    {13104, "note\tlen=16\thead=mute.st", false, nullptr},
    {13105, "note\tlen=32\thead=mute.st", false, nullptr},
    {13106, "note\tlen=64\thead=mute.st", false, nullptr},
    {13107, "note\tlen=2\thead=mute.st\tdot=1", false, nullptr},
    {13108, "note\tlen=4\thead=mute.st\tdot=1", false, nullptr},
    {13109, "note\tlen=8\thead=mute.st\tdot=1", false, nullptr},
    {13110, "note\tlen=16\thead=mute.st\tdot=1", false, nullptr},
    {13111, "note\tlen=32\thead=mute.st\tdot=1", false, nullptr},
    {13200, "memo", true, nullptr},
    {13201, "text", true, nullptr},
    {13202, "art\ttext=main", false, nullptr},
    {13203, "art\tvar=var", false, nullptr},
    {13204, "art\ttext=arco\tmain", false, nullptr},
    {13205, "art\ttext=pizz.\tvar=pizz", false, nullptr},
    {13206, "art\ttext=trem.\tvar=trem", false, nullptr},
};

// The count comes from the array's size, so a new row is included without a further edit. It is
// written without a null check, so the caller must pass a valid pointer. The result is the static
// table itself and not a copy: it lasts as long as the program and must not be freed.
const qowMenuAction* qowMenu::actions(int* count) {
  *count = (int)(sizeof(kMenuActions) / sizeof(kMenuActions[0]));
  return kMenuActions;
}

// runEntry takes null as "nothing to do" and answers true; 12403 and 12603, for example, have no
// row. A found row needs either a text or a command, because without a command its text goes to
// the item factory. The editTool flag counts only for text rows: 11900 and 11906 carry the same
// tempo text, but only 11900 also switches the edit tool on.
const qowMenuAction* qowMenu::findAction(int code) {
  // A plain walk from the first row that does not rely on the code order, so a misplaced row is
  // still found. If a code stood twice, the first row would win and the second would never run.
  // The loop variable must stay a reference: the address returned is that of the table row, while
  // that of a copy would be invalid after the return.
  for (const qowMenuAction& action : kMenuActions)
    if (action.code == code) return &action;
  return nullptr;
}
