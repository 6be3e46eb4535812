/*
 * Exercises a marker settings dialog: how it splits a sound file's name into a note and a marker
 * name, which controls it enables, what size it asks for and how a run ends. The tests ahead of
 * the real dialog create no window: they fill the public fields, call setup(), then feed
 * onCommand() and read the fields back. The last two run the live dialog through
 * ScriptedMarkerDlg, which acts once at initialisation and again after commands, so that posted
 * clicks carry the run to OK or Cancel. Fields have to be filled before setup(), which works out
 * the format list and the starting values from them.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../../../base/core/qoTraceCapture.h"
#include "qoChoiceList.h"
#include "qoColorSet.h"
#include "qoValueText.h"
#include "qoWin.h"
#include "suGuiwMarkerDlg.h"
#include "waveBuffer.h"
#include "waveSample.h"

namespace {

// Keeps the row order, which matters because a format command carries the row and not the code:
// with {"1", "2"}, row 1 means pattern 2.
std::vector<std::string> formatValues(const suGuiwMarkerDlg& d) {
  std::vector<std::string> out;
  for (int i = 0; i < d.formatList.choices.entries.count(); ++i)
    out.push_back(d.formatList.choices.valueAt(i).text());
  return out;
}

// Every section shown, a default name, the file given.
void prepare(suGuiwMarkerDlg& d, const char* file) {
  d.showName = d.showNote = d.showFile = d.showFrequency = true;
  d.markerName = "M05";
  d.fileName = file;
}

}  // namespace

TEST(suGuiwMarkerDlg, FileNamesFitThePatternsWhoseNoteIsThreeDigits) {
  // The codes expected in the format list for a file name. An empty list means that no pattern
  // fits, as with two digits, four digits or a letter among the digits.
  struct Case {
    const char* file;
    std::vector<std::string> codes;
  } cases[] = {
      {"C:\\waves\\060-Piano.wav", {"3"}},
      {"C:\\waves\\060 Piano.wav", {"1", "2"}},
      {"C:\\waves\\60-Piano.wav", {}},
      {"C:\\waves\\0600-Piano.wav", {}},
      {"C:\\waves\\06a-Piano.wav", {}},
      {"", {}},
  };
  qoColorSet look;
  for (const Case& c : cases) {
    suGuiwMarkerDlg d;
    prepare(d, c.file);
    ASSERT_TRUE(d.setup(&look, "", nullptr, false));
    EXPECT_EQ(c.codes, formatValues(d)) << c.file;
    // The first fitting pattern is preselected, 0 standing for none: "060 Piano" lists 1 and 2 and
    // so starts with 1.
    EXPECT_EQ(c.codes.empty() ? 0 : std::stoi(c.codes[0]), d.fileFormat) << c.file;
    // Off: the defaults stand.
    EXPECT_STREQ("M05", d.markerName.text());
    // The last argument of setup() was false, so even 060 in the file name leaves the note at its
    // default.
    EXPECT_EQ(69, d.note);
  }
  suGuiwMarkerDlg d;
  prepare(d, "C:\\waves\\060-Piano.wav");
  d.setup(&look, "", nullptr, false);
  // The strings are compared byte by byte, so this file and the dialog's own source must be
  // compiled to the same character encoding.
  EXPECT_STREQ("ﾉｰﾄ番号-ﾏｰｶ名.wav", d.formatList.choices.labelAt(0).text());
  EXPECT_STREQ(noteNumberText(60).text(), d.noteList.choices.labelForValue(60).text());
  // One row for each note from 0 to 127.
  EXPECT_EQ(128, d.noteList.choices.entries.count());
}

// The marker handed to setup() supplies the start values, M01 and 64, in place of the M05 from
// prepare(). Taking the name from the file covers them with Piano and 60, but they have to be kept
// somewhere, since switching off brings them back.
TEST(suGuiwMarkerDlg, NameFromFileTakesNoteAndNameAndSwitchingOffRestoresTheStart) {
  qoColorSet look;
  waveSample marker;
  marker.name = "M01";
  marker.keyInfo.rootKey = 64;
  marker.keyInfo.followPitch = 1;
  suGuiwMarkerDlg d;
  prepare(d, "C:\\waves\\060-Piano.wav");
  ASSERT_TRUE(d.setup(&look, "マーカの変更", &marker, true));
  EXPECT_STREQ("マーカの変更", d.title.text());
  ASSERT_TRUE(d.onBuildContent());
  EXPECT_STREQ("マーカ名", d.nameLabel.text().text());
  EXPECT_STREQ("ノート", d.noteLabel.text().text());
  EXPECT_GT(d.frequencyLabel.text().length(), 0);
  EXPECT_GT(d.formatLabel.text().length(), 0);
  EXPECT_STREQ("Piano", d.markerName.text());
  EXPECT_EQ(60, d.note);
  EXPECT_TRUE(d.frequencySpecified);
  // What setup() itself takes from the file does not count as a change; the flag waits for a
  // command.
  EXPECT_FALSE(d.changedFlag);

  // The command toggles: the same argument 1 switches the option off here and on again below.
  EXPECT_TRUE(d.onCommand(suGuiwMarkerDlg::kNameFromFileId, 1));
  EXPECT_FALSE(d.nameFromFile);
  EXPECT_STREQ("M01", d.markerName.text());
  EXPECT_EQ(64, d.note);
  EXPECT_TRUE(d.changedFlag);

  EXPECT_TRUE(d.onCommand(suGuiwMarkerDlg::kNameFromFileId, 1));
  EXPECT_STREQ("Piano", d.markerName.text());
  EXPECT_EQ(60, d.note);
}

TEST(suGuiwMarkerDlg, ChoosingAFormatSplitsTheFileNameAgain) {
  qoColorSet look;
  suGuiwMarkerDlg d;
  prepare(d, "C:\\waves\\060 Piano.wav");
  d.setup(&look, "", nullptr, true);
  // Pattern 1 keeps the whole title as the name.
  EXPECT_EQ(1, d.fileFormat);
  EXPECT_STREQ("060 Piano", d.markerName.text());
  EXPECT_EQ(60, d.note);
  // Rows count from 0, so row 1 is the second entry, pattern 2, which splits the number off the
  // name.
  EXPECT_TRUE(d.onCommand(suGuiwMarkerDlg::kFormatId, 1));
  EXPECT_EQ(2, d.fileFormat);
  EXPECT_STREQ("Piano", d.markerName.text());
  EXPECT_TRUE(d.changedFlag);
  // A row outside the list changes nothing.
  qoTraceCapture trace;
  // Two patterns fit this name, so rows 0 and 1 exist and 2 is the first one past the end.
  EXPECT_FALSE(d.onCommand(suGuiwMarkerDlg::kFormatId, 2));
  EXPECT_EQ(2, d.fileFormat);
  EXPECT_FALSE(d.onCommand(suGuiwMarkerDlg::kNoteId, 128));
  // Read after both refused commands, so this shows that at least one of them was reported.
  EXPECT_NE(std::string::npos, trace.contents().find("E:suGuiwMarkerDlg:"));
  EXPECT_TRUE(d.onCommand(suGuiwMarkerDlg::kNoteId, 127));
  EXPECT_EQ(127, d.note);
}

// Three digits reach 999, the notes only 127: a number past the last note
// names no note: the split counts as failed (note 69, the name part kept),
// so the marker never carries a key that the note list does not hold.
TEST(suGuiwMarkerDlg, AFileNumberPastTheLastNoteFailsLikeAnUnfitName) {
  struct Case {
    const char* file;
    int note;
    const char* name;
  } cases[] = {
      {"C:\\waves\\127-Top.wav", 127, "Top"},
      {"C:\\waves\\128-Over.wav", 69, "Over"},
      {"C:\\waves\\999-Far.wav", 69, "Far"},
  };
  qoColorSet look;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    suGuiwMarkerDlg d;
    prepare(d, c.file);
    d.setup(&look, "", nullptr, true);
    EXPECT_EQ(c.note, d.note);
    EXPECT_STREQ(c.name, d.markerName.text());
    // Finding the expected text under d.note shows that the note has its row in the list, for the
    // fallback 69 as well as for 127.
    EXPECT_STREQ(noteNumberText(c.note).text(), d.noteList.choices.labelForValue(d.note).text());
  }
}

TEST(suGuiwMarkerDlg, AFileNameThatFitsNoPatternGivesNote69) {
  // With the name section shown, the whole title becomes the name even though no number was found;
  // with it hidden, the name given beforehand stays.
  struct Case {
    bool showName;
    const char* name;
  } cases[] = {{true, "Piano"}, {false, "M05"}};
  qoColorSet look;
  for (const Case& c : cases) {
    suGuiwMarkerDlg d;
    prepare(d, "C:\\waves\\Piano.wav");
    d.showName = c.showName;
    // The default note is 69 already. Starting from 50 makes the fallback visible and gives the
    // later switch-off a different value to restore.
    d.note = 50;
    d.setup(&look, "", nullptr, true);
    EXPECT_EQ(0, d.fileFormat);
    EXPECT_EQ(69, d.note);
    EXPECT_STREQ(c.name, d.markerName.text());
    // Off again: the start.
    d.onCommand(suGuiwMarkerDlg::kNameFromFileId, 1);
    EXPECT_EQ(50, d.note);
    EXPECT_STREQ("M05", d.markerName.text());
  }
}

TEST(suGuiwMarkerDlg, EnablingFollowsTheFlagsAndTheFormatList) {
  // The note is off when the frequency section is shown but not switched on. Taking from the file
  // is off when there is neither a name to fill nor a fitting pattern. The file text is off when
  // taking from the file is off or not chosen, and the format field also when its list is empty:
  // "Piano.wav" with a name section keeps the file text on and the format off.
  struct Case {
    const char* file;
    bool showName;
    bool showFrequency;
    bool frequency;
    bool fromFile;
    bool noteOff, fromFileOff, fileOff, formatOff;
  } cases[] = {
      {"C:\\w\\060-Piano.wav", true, true, false, false, true, false, true, true},
      {"C:\\w\\060-Piano.wav", true, true, true, true, false, false, false, false},
      {"C:\\w\\060-Piano.wav", true, false, false, true, false, false, false, false},
      {"C:\\w\\Piano.wav", true, false, false, true, false, false, false, true},
      {"C:\\w\\Piano.wav", false, false, false, true, false, true, true, true},
      {"C:\\w\\060-Piano.wav", false, false, false, true, false, false, false, false},
  };
  qoColorSet look;
  for (const Case& c : cases) {
    suGuiwMarkerDlg d;
    prepare(d, c.file);
    d.showName = c.showName;
    d.showFrequency = c.showFrequency;
    d.frequencySpecified = c.frequency;
    d.setup(&look, "", nullptr, c.fromFile);
    d.refreshValues();
    EXPECT_EQ(c.noteOff, d.noteField.disabled) << c.file << c.showName << c.showFrequency;
    EXPECT_EQ(c.noteOff, d.noteLabel.disabled);
    EXPECT_EQ(c.fromFileOff, d.fromFileCheck.disabled) << c.file << c.showName;
    EXPECT_EQ(c.fromFileOff, d.fromFileLabel.disabled);
    EXPECT_EQ(c.fileOff, d.fileText.disabled) << c.file << c.showName;
    EXPECT_EQ(c.formatOff, d.formatField.disabled) << c.file;
  }
  // Turning the frequency on frees the note.
  suGuiwMarkerDlg d;
  prepare(d, "");
  d.setup(&look, "", nullptr, false);
  d.refreshValues();
  EXPECT_TRUE(d.noteField.disabled);
  // No refreshValues() follows, so the command itself has to update the disabled flags.
  d.onCommand(suGuiwMarkerDlg::kFrequencyId, 1);
  EXPECT_TRUE(d.frequencySpecified);
  EXPECT_FALSE(d.noteField.disabled);
}

TEST(suGuiwMarkerDlg, SizeByTheShownSections) {
  qoColorSet look;
  // Name, note and frequency take one row apiece and the file section three, so everything
  // together makes 1 + 1 + 3 + 1 = 6. The file section is also what widens the dialog from 200 to
  // 320.
  struct Case {
    bool name, note, file, frequency;
    int width, rows;
  } cases[] = {
      {true, true, true, true, 320, 6},
      {true, true, false, false, 200, 2},
      {false, true, false, true, 200, 2},
      {false, false, true, false, 320, 3},
  };
  for (const Case& c : cases) {
    suGuiwMarkerDlg d;
    d.showName = c.name;
    d.showNote = c.note;
    d.showFile = c.file;
    d.showFrequency = c.frequency;
    d.setup(&look, "", nullptr, false);
    int w = 0, h = 0;
    ASSERT_TRUE(d.preferredSize(w, h));
    EXPECT_EQ(c.width, w);
    // The sections' rows and the buttons' own.
    EXPECT_EQ(look.layout.rowsHeight(c.rows + 1), h);
  }
  // Without setup() this dialog has been given no look to measure with, so it must refuse and
  // report it.
  suGuiwMarkerDlg d;
  qoTraceCapture trace;
  int w = 0, h = 0;
  EXPECT_FALSE(d.preferredSize(w, h));
  EXPECT_NE(std::string::npos, trace.contents().find("E:suGuiwMarkerDlg:"));
}

// ---- the real dialog -----------------------------------------------------------

namespace {

// The dialog with a script that runs inside the live dialog and a hook on
// every command that reaches the controls.
class ScriptedMarkerDlg : public suGuiwMarkerDlg {
public:
  // The base class goes first, so the script finds the controls built and their rectangles set.
  // Its answer is passed on unchanged.
  bool onInitDialog(HWND dialog) override {
    const bool answer = suGuiwMarkerDlg::onInitDialog(dialog);
    if (script) script(*this);
    return answer;
  }
  // Records just the commands the dialog accepted, but calls the hook for refused ones too, so a
  // hook has to test the id. The hook runs after the base class and therefore sees the new state.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override {
    const bool handled = suGuiwMarkerDlg::controlsCommand(window, wParam, lParam);
    // The editor's own notifications (EN_CHANGE and the like) are not taken.
    if (handled) commands.push_back(LOWORD(wParam));
    if (afterCommand) afterCommand(*this, LOWORD(wParam));
    return handled;
  }
  std::function<void(ScriptedMarkerDlg&)> script;
  std::function<void(ScriptedMarkerDlg&, int)> afterCommand;
  std::vector<int> commands;
};

// Returns at once; the click is handled when the message loop gets to it. Used for clicks that
// follow from a command still being handled or that end the dialog.
void postClick(HWND window, const qoRect& r) {
  const LPARAM at = MAKELPARAM(r.x + r.width / 2, r.y + r.height / 2);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
}

// Returns after the window has handled both messages, so the next statement can check the effect.
void sendClick(HWND window, const qoRect& r) {
  const LPARAM at = MAKELPARAM(r.x + r.width / 2, r.y + r.height / 2);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(window, WM_LBUTTONUP, 0, at);
}

// Supplies the module handle the dialog needs from its owner; no window is created for it.
struct Owner : qoWin {
  Owner() { instance = GetModuleHandleA(nullptr); }
};

}  // namespace

TEST(suGuiwMarkerDlg, RunThroughTheWindowEditsTheNameTakesTheFileAndEndsWithOk) {
  qoColorSet look;
  Owner owner;
  // The marker comes with a WAVE file our own writer made.
  char temp[MAX_PATH] = {0};
  GetTempPathA(MAX_PATH, temp);
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::string folder = std::string(temp) + "suGuiwMarkerDlg_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "\\060-Piano.wav";
  waveBuffer wave(4410, 44100.0, 2);
  ASSERT_NE(nullptr, wave.data);
  // Gives the samples a defined content, silence, before they are written out.
  memset(wave.data, 0, wave.byteSize);
  ASSERT_TRUE(wave.exportWave(nullptr, path.c_str(), 0, 4410));
  ScriptedMarkerDlg d;
  prepare(d, path.c_str());
  d.setup(&look, "", nullptr, false);
  std::string title;
  RECT client = {};
  std::string edited;
  bool listOpened = false;
  bool openedWhileOff = true;
  d.script = [&](ScriptedMarkerDlg& dlg) {
    char text[128] = {0};
    GetWindowTextA(dlg.hwnd, text, sizeof text);
    title = text;
    GetClientRect(dlg.content.hwnd, &client);
    // The name box opens its editor; Enter commits it.
    sendClick(dlg.content.hwnd, dlg.nameBox.rect);
    if (dlg.content.editor.hwnd) {
      SetWindowTextA(dlg.content.editor.hwnd, "Strings");
      // With the editor open, IDOK commits the text and the dialog stays; the later steps depend
      // on the run going on.
      SendMessageA(dlg.hwnd, WM_COMMAND, IDOK, 0);
    }
    edited = dlg.markerName.text();
    // The note field is disabled while the frequency is not specified;
    // "周波数の指定を有効" frees it.
    sendClick(dlg.content.hwnd, dlg.noteField.rect);
    openedWhileOff = dlg.noteList.hwnd != nullptr;
    sendClick(dlg.content.hwnd, dlg.frequencyLabel.rect);
  };
  // Carries the run on: the frequency command leads to the click on the from-file box, and that
  // command to the click on OK. If a link fails, no click follows and the dialog stays open.
  d.afterCommand = [&](ScriptedMarkerDlg& dlg, int id) {
    if (id == suGuiwMarkerDlg::kFrequencyId) {
      // Now the note list opens, marking the current note.
      sendClick(dlg.content.hwnd, dlg.noteField.rect);
      listOpened = dlg.noteList.hwnd != nullptr;
      // Closes the list before the next click, so that the click goes to the dialog with no list
      // open.
      if (dlg.noteList.hwnd) DestroyWindow(dlg.noteList.hwnd);
      postClick(dlg.content.hwnd, dlg.fromFileCheck.rect);
    } else if (id == suGuiwMarkerDlg::kNameFromFileId) {
      postClick(dlg.content.hwnd, dlg.okButton.rect);
    }
  };
  EXPECT_EQ(1, d.run(owner));
  EXPECT_EQ("マーカの作成", title);
  EXPECT_EQ(320, client.right);
  EXPECT_EQ(look.layout.rowsHeight(7), client.bottom);
  EXPECT_EQ("Strings", edited);
  EXPECT_FALSE(openedWhileOff);
  EXPECT_TRUE(listOpened);
  // Neither the committed name nor the click on the disabled note field adds an entry here.
  EXPECT_EQ((std::vector<int>{suGuiwMarkerDlg::kFrequencyId, suGuiwMarkerDlg::kNameFromFileId,
                              suGuiwMarkerDlg::kOkId}),
            d.commands);
  EXPECT_TRUE(d.frequencySpecified);
  EXPECT_TRUE(d.nameFromFile);
  // Taking the name from the file replaces even the text typed earlier in the run.
  EXPECT_STREQ("Piano", d.markerName.text());
  EXPECT_EQ(60, d.note);
  EXPECT_TRUE(d.changedFlag);
  EXPECT_STREQ("060-Piano.wav", d.fileText.text().text());
  // The file goes first, because RemoveDirectoryA removes only an empty folder.
  DeleteFileA(path.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(suGuiwMarkerDlg, CancelEndsTheRunWithTheCancelAnswer) {
  qoColorSet look;
  Owner owner;
  ScriptedMarkerDlg d;
  d.showName = d.showNote = true;
  d.setup(&look, "", nullptr, false);
  // Posted, so that the dialog has finished initialising before the click ends it.
  d.script = [&](ScriptedMarkerDlg& dlg) { postClick(dlg.content.hwnd, dlg.cancelButton.rect); };
  EXPECT_EQ(0, d.run(owner));
  EXPECT_EQ(std::vector<int>{suGuiwMarkerDlg::kCancelId}, d.commands);
  // The hidden file section's controls were never built.
  EXPECT_EQ(6, d.controls.count());
}
