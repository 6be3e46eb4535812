/*
 * Tests the wave format dialog, partly by calling its methods without a window and partly by
 * running it modally under a script. runScripted() starts a timer and then the dialog; each tick
 * runs one step, which checks fields and posts mouse or command messages whose effect the next
 * step sees. Boxes and FileDialogs replace the message box and the file pickers, so nothing waits
 * for a user, and they put the former functions back when they go out of scope. A test calls
 * prepare() before the run, since this loads the record that the dialog edits in d.format.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWin.h"
#include "waveAudioFormat.h"
#include "waveWinFormat.h"

namespace {

// A qoStr can hand back a null text, from which a std::string must not be built. Null and empty
// therefore compare as equal in these tests.
std::string textOf(const qoStr& s) { return s.text() ? s.text() : ""; }

// ---- Driving the modal dialog ----

typedef std::function<void(waveWinFormat&)> Step;

// The steps run one per tick of a thread timer inside the dialog's own
// modal loop. A tick comes only when the queue is empty, so whatever a step
// posted (clicks, the commands the controls post back, list choices) has
// been handled when the next step looks.
struct Script {
  std::vector<Step> steps;
  size_t next = 0;
  waveWinFormat* dialog = nullptr;
  // Counts ticks after the last step. The dialog is cancelled at the twentieth, which leaves time
  // for a click posted by the last step to close it in the normal way.
  int ticksAfterEnd = 0;
};
// A timer callback receives no pointer of the caller's, so onTick() finds its script here. This
// allows one script at a time.
Script* running = nullptr;

void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD) {
  Script* script = running;
  // The timer is started before the dialog has a window, so early ticks must pass without using up
  // a step.
  if (!script || !script->dialog->hwnd) return;
  if (script->next < script->steps.size()) {
    // next moves on before the step is called. If a step pumps messages itself, a tick arriving
    // meanwhile goes to the following step and does not repeat this one.
    script->steps[script->next++](*script->dialog);
    return;
  }
  // Out of steps with the dialog still open (a step failed to end it):
  // cancel, so the test ends and reports.
  if (++script->ticksAfterEnd == 20) script->dialog->endCancel();
}

// Runs the dialog to its end and returns its answer, which is 1 after OK and 0 after Cancel. The
// steps run inside this call, so they may capture the test's local variables by reference.
int runScripted(waveWinFormat& dialog, std::vector<Step> steps) {
  qoWin owner;
  owner.instance = GetModuleHandleA(nullptr);
  Script script;
  script.steps = std::move(steps);
  script.dialog = &dialog;
  running = &script;
  // With a null window the id passed in is ignored and the returned one identifies the timer, so
  // KillTimer() needs that value.
  UINT_PTR timer = SetTimer(nullptr, 0, 5, onTick);
  int answer = dialog.run(owner);
  // The timer has to stop before running is cleared and script goes out of scope, because onTick()
  // uses both.
  KillTimer(nullptr, timer);
  running = nullptr;
  // If the dialog closes early, the checks in the remaining steps never run. Without this
  // comparison such a test would still pass.
  EXPECT_EQ(script.next, script.steps.size()) << "steps left when the dialog ended";
  return answer;
}

// The rectangles are in the coordinates of the content window, which is why click() posts to
// d.content.hwnd and not to the dialog's own window.
POINT centreOf(const qoCtrl& control) {
  POINT p = {control.rect.x + control.rect.width / 2, control.rect.y + control.rect.height / 2};
  return p;
}

// The system pointer is put there too: Windows sends moves of its own from
// the pointer's real place (on capture, for one), and those must agree.
void postAt(HWND window, UINT message, WPARAM keys, int x, int y) {
  // The pointer is placed in screen coordinates, while the message keeps the client coordinates x
  // and y. Converting a copy keeps the two apart.
  POINT screen = {x, y};
  ClientToScreen(window, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageA(window, message, keys, MAKELPARAM(x, y));
}

// A left click at the control's centre, as the mouse would give it.
void click(waveWinFormat& d, const qoCtrl& control) {
  POINT p = centreOf(control);
  postAt(d.content.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, p.x, p.y);
  postAt(d.content.hwnd, WM_LBUTTONUP, 0, p.x, p.y);
}

// A click on a row of an open drop-down list: the pointer moves over the
// row (the list chooses the row under it), then presses.
void chooseRow(qoWinDropList& list, int row) {
  // The assertion leaves this helper alone; the step that called it goes on. It also prevents a
  // post to a null window, which would put the message in the thread's own queue.
  ASSERT_NE(list.hwnd, nullptr) << "the list is not open";
  // Aims at the middle of the row, counted from one pixel below the top edge. With a row height of
  // 20, row 3 gives 1 + 60 + 10 = 71.
  int y = 1 + row * list.rowHeight + list.rowHeight / 2;
  postAt(list.hwnd, WM_MOUSEMOVE, 0, 10, y);
  postAt(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 10, y);
}

// Being registered is separate from being greyed: with reference kind 0 the open button is in this
// list and disabled at once.
bool registered(waveWinFormat& d, qoCtrl& control) { return d.controls.indexOf(&control) >= 0; }

// ---- Seams: message boxes and file dialogs ----

struct Boxes {
  static std::vector<std::string>& texts() {
    static std::vector<std::string> t;
    return t;
  }
  static HWND& owner() {
    static HWND h = nullptr;
    return h;
  }
  // Answers immediately, since a real box would hold up the run until somebody closed it. The
  // installed hook is a plain function pointer without an object, so the texts and the owner are
  // kept in statics.
  static int show(HWND__* window, const char* text, const char*, unsigned) {
    texts().push_back(text);
    owner() = window;
    return IDOK;
  }
  Boxes() {
    // The statics outlive each test, so whatever an earlier one recorded has to go before the hook
    // is installed.
    texts().clear();
    owner() = nullptr;
    previous = qoMessageBoxInstall(&Boxes::show);
  }
  ~Boxes() { qoMessageBoxInstall(previous); }
  qoMessageBoxFn previous;
};

struct FileDialogs {
  static FileDialogs*& current() {
    static FileDialogs* d = nullptr;
    return d;
  }
  static BOOL answer(OPENFILENAMEA* ofn, int& count) {
    FileDialogs* d = current();
    ++count;
    // lpstrFile is both the start text and the buffer for the result. The start text must be saved
    // before the chosen name overwrites it.
    d->initial = ofn->lpstrFile;
    d->owner = ofn->hwndOwner;
    if (d->chosen.empty()) return FALSE;
    // nMaxFile includes the terminating zero, and lstrcpynA shortens a longer name to fit.
    lstrcpynA(ofn->lpstrFile, d->chosen.c_str(), (int)ofn->nMaxFile);
    return TRUE;
  }
  static BOOL WINAPI open(OPENFILENAMEA* ofn) { return answer(ofn, current()->opened); }
  static BOOL WINAPI save(OPENFILENAMEA* ofn) { return answer(ofn, current()->saved); }
  FileDialogs() {
    current() = this;
    // Copying the system table first keeps its other entries at work; just the two pickers are
    // replaced. The table is installed by address, so it is a member and the destructor puts the
    // previous one back before it disappears.
    api = qoFileAccessSystemApi();
    api.getOpenFileName = &FileDialogs::open;
    api.getSaveFileName = &FileDialogs::save;
    previous = qoFileAccess::installApi(&api);
  }
  ~FileDialogs() {
    qoFileAccess::installApi(previous);
    current() = nullptr;
  }
  qoFileAccessApi api;
  const qoFileAccessApi* previous;
  int opened = 0, saved = 0;
  std::string chosen;  // empty: the user cancels
  std::string initial;  // the file-name box's start text
  HWND owner = nullptr;
};

// A file that exists while the object lives.
struct TempWave {
  TempWave() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // The process id keeps test runs going on at the same time from creating and deleting each
    // other's file.
    path = std::string(folder) + "waveWinFormat_" + std::to_string(GetCurrentProcessId()) + ".wav";
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // The handle is closed straight away and the file stays empty, because the tests need no more
    // than its existence.
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  ~TempWave() { DeleteFileA(path.c_str()); }
  std::string path;
};

// The expected texts are compared byte by byte. Half-width katakana, full-width letters and the
// encoding of this source must all agree with what the dialog produces.
const char* const kCd = "44100 Hz - ＣＤ音質";
const char* const kSixteen = "16 ﾋﾞｯﾄ - ＣＤ音質";
const char* const kMissing = "外部ファイルが見つかりません。";

// Fields not set here keep their defaults; the tests below rely on a reference kind of 0 and
// normalize being on.
waveAudioFormat recordOf(double rate, int code) {
  waveAudioFormat f;
  f.sampleRate = rate;
  f.typeCode = code;
  return f;
}

}  // namespace

// ---- The values shown ----

TEST(waveWinFormat, ChoosersAndMemoryLineShowTheRecord) {
  waveWinFormat d;
  waveAudioFormat record = recordOf(44100.0, 7);
  ASSERT_TRUE(d.prepare(nullptr, &record, "C:\\waves"));
  std::vector<std::string> listTexts;
  int markedRate = -1;
  int answer = runScripted(
      d, {[&](waveWinFormat& d) {
            EXPECT_EQ(textOf(d.title), "Audio ﾌｫｰﾏｯﾄの設定");
            EXPECT_EQ(textOf(d.rateChooser.text()), kCd);
            EXPECT_EQ(textOf(d.frameChooser.text()), kSixteen);
            EXPECT_EQ(textOf(d.channelsChooser.text()), "ｽﾃﾚｵ");
            // 44100 frames of 4 bytes over 60 seconds are 10,584,000 bytes, shown in millions with
            // two decimals. At 48000 the same sum gives 11.52.
            EXPECT_EQ(textOf(d.memoryLabel.text()), "※１分あたりに必要なメモリ → 10.58 MB");
            EXPECT_EQ(d.fixedCheck.value(), 0);
            click(d, d.rateChooser);
          },
          [&](waveWinFormat& d) {
            // The mark and the row texts are collected while the list is open, ahead of the choice
            // that closes it.
            markedRate = d.rateList.markedRow;
            for (int i = 0; i < d.rateList.choices.count(); ++i) {
              listTexts.push_back(textOf(d.rateList.choices.labelAt(i)));
            }
            chooseRow(d.rateList, 3);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(d.rateList.hwnd, nullptr);
            EXPECT_EQ(d.format.sampleRate, 48000.0);
            EXPECT_EQ(textOf(d.rateChooser.text()), "48000 Hz");
            EXPECT_EQ(textOf(d.memoryLabel.text()), "※１分あたりに必要なメモリ → 11.52 MB");
            click(d, d.okButton);
          }});
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(markedRate, 2);
  EXPECT_EQ(listTexts, (std::vector<std::string>{"11025 Hz", "22050 Hz", kCd, "48000 Hz",
                                                 "96000 Hz"}));
  EXPECT_EQ(d.format.sampleRate, 48000.0);
  EXPECT_EQ(d.format.typeCode, 7);
}

TEST(waveWinFormat, ChannelsThenFrameFormatKeepTheOtherHalfOfTheCode) {
  waveWinFormat d;
  waveAudioFormat record = recordOf(44100.0, 9);
  ASSERT_TRUE(d.prepare(nullptr, &record, ""));
  int markedChannels = -1, markedFrame = -1;
  int answer = runScripted(
      d, {[&](waveWinFormat& d) {
            EXPECT_EQ(textOf(d.frameChooser.text()), "32 ﾋﾞｯﾄ(float)");
            click(d, d.channelsChooser);
          },
          [&](waveWinFormat& d) {
            markedChannels = d.channelsList.markedRow;
            chooseRow(d.channelsList, 0);  // ﾓﾉﾗﾙ
          },
          [&](waveWinFormat& d) {
            // Code 9 is the stereo form of code 4, so choosing mono takes 5 away and leaves the
            // 32-bit float format as it was.
            EXPECT_EQ(d.format.typeCode, 4);
            EXPECT_EQ(textOf(d.channelsChooser.text()), "ﾓﾉﾗﾙ");
            EXPECT_EQ(textOf(d.frameChooser.text()), "32 ﾋﾞｯﾄ(float)");
            click(d, d.frameChooser);
          },
          [&](waveWinFormat& d) {
            // A row in this list is the mono code less one: code 4 marks row 3, and choosing row 0
            // gives code 1.
            markedFrame = d.frameList.markedRow;
            chooseRow(d.frameList, 0);  // 8 ﾋﾞｯﾄ
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(d.format.typeCode, 1);
            EXPECT_EQ(textOf(d.frameChooser.text()), "8 ﾋﾞｯﾄ");
            EXPECT_EQ(textOf(d.memoryLabel.text()), "※１分あたりに必要なメモリ → 2.65 MB");
            // Stereo again keeps 8 bits.
            PostMessageA(d.content.hwnd, WM_COMMAND, MAKEWPARAM(102, 201), 1);
            // These commands carry the control id in the low word, 201 in the high word and the
            // chosen row in lParam. They are handled in the order posted: row 1 for control 102
            // turns code 1 into 2, then row 1 for control 103 adds 5, which makes the 7 expected
            // in the next step.
            PostMessageA(d.content.hwnd, WM_COMMAND, MAKEWPARAM(103, 201), 1);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(d.format.typeCode, 7);
            d.endOk();
          }});
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(markedChannels, 1);
  EXPECT_EQ(markedFrame, 3);
}

TEST(waveWinFormat, ARateOutsideTheListShows44100AndIsKept) {
  waveWinFormat d;
  waveAudioFormat record = recordOf(32000.0, 2);
  ASSERT_TRUE(d.prepare(nullptr, &record, ""));
  int marked = -1;
  int answer = runScripted(d, {[&](waveWinFormat& d) {
                                 EXPECT_EQ(textOf(d.rateChooser.text()), kCd);
                                 // The memory line is calculated from the rate that is kept, not
                                 // from the one shown: 32000 frames of 2 bytes over 60 seconds are
                                 // 3,840,000 bytes.
                                 EXPECT_EQ(textOf(d.memoryLabel.text()),
                                           "※１分あたりに必要なメモリ → 3.84 MB");
                                 click(d, d.rateChooser);
                               },
                               [&](waveWinFormat& d) {
                                 marked = d.rateList.markedRow;
                                 // Closing the list without a choice changes nothing.
                                 postAt(d.rateList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, -5, -5);
                               },
                               [&](waveWinFormat& d) {
                                 EXPECT_EQ(d.rateList.hwnd, nullptr);
                                 click(d, d.okButton);
                               }});
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(marked, 2);
  EXPECT_EQ(d.format.sampleRate, 32000.0);
}

TEST(waveWinFormat, RateIndexAndItsSetter) {
  waveWinFormat d;
  struct Case {
    double rate;
    int index;
  } cases[] = {{11025.0, 0}, {22050.0, 1}, {44100.0, 2}, {48000.0, 3},
               {96000.0, 4}, {44100.5, 2}, {8000.0, 2},  {0.0, 2}};
  for (const Case& c : cases) {
    d.format.sampleRate = c.rate;
    // The match has to be exact and there is no search for the nearest rate. 8000 is closest to
    // 11025 at index 0, yet it falls back to index 2, where 44100 stands.
    EXPECT_EQ(d.rateIndex(), c.index) << c.rate;
  }
  d.rates = {8000, 16000};
  d.format.sampleRate = 16000.0;
  EXPECT_EQ(d.rateIndex(), 1);
  d.format.sampleRate = 44100.0;
  EXPECT_EQ(d.rateIndex(), 0);  // neither the rate nor 44100

  waveWinFormat e;
  e.format.sampleRate = 22050.0;
  EXPECT_FALSE(e.setRateByIndex(-1));
  // With five rates, 4 is the last valid index. The refused calls leave the rate at 22050, which
  // is checked before the valid one changes it.
  EXPECT_FALSE(e.setRateByIndex(5));
  EXPECT_FALSE(e.rateChosen(7));
  EXPECT_EQ(e.format.sampleRate, 22050.0);
  EXPECT_TRUE(e.setRateByIndex(4));
  EXPECT_EQ(e.format.sampleRate, 96000.0);

  EXPECT_EQ(textOf(e.qualityText(44100)), "ＣＤ音質");
  EXPECT_EQ(textOf(e.qualityText(48000)), "");
}

TEST(waveWinFormat, ChoicesOutsideTheirListsChangeNothing) {
  waveWinFormat d;
  waveAudioFormat record = recordOf(44100.0, 7);
  record.importRequest.external = 1;
  d.prepare(nullptr, &record, "");
  int positions[] = {-1, 5, 100};
  for (int p : positions) {
    EXPECT_FALSE(d.frameChosen(p)) << p;
    // The frame list has five rows and the other two lists have two, so the first position past
    // the end is 5 there and 2 here. Reference kind 2 can come in with a record but cannot be
    // picked from the list.
    EXPECT_FALSE(d.channelsChosen(p == 5 ? 2 : p)) << p;
    EXPECT_FALSE(d.referenceChosen(p == 5 ? 2 : p)) << p;
  }
  EXPECT_EQ(d.format.typeCode, 7);
  EXPECT_EQ(d.format.importRequest.external, 1);
  // Only the file-name field takes a text.
  EXPECT_FALSE(d.setText(101, "x"));
  EXPECT_TRUE(d.setText(108, "C:\\b.wav"));
  EXPECT_EQ(textOf(d.format.importRequest.path), "C:\\b.wav");
}

// ---- The file section ----

TEST(waveWinFormat, WithoutTheFileSectionFiveRowsAndNoFileCheck) {
  // No box is expected here. If one came up all the same, it would be recorded and fail the check
  // on texts() instead of stopping the run.
  Boxes boxes;
  waveWinFormat d;
  // A reference to a file that is not there: without the file section the
  // dialog does not look at it.
  waveAudioFormat record = recordOf(44100.0, 2);
  record.importRequest.external = 1;
  record.importRequest.path = "C:\\nowhere\\missing.wav";
  ASSERT_TRUE(d.prepare(nullptr, &record, ""));
  RECT client = {};
  int answer = runScripted(d, {[&](waveWinFormat& d) {
                                 GetClientRect(d.content.hwnd, &client);
                                 qoCtrl* fileRows[] = {
                                     &d.referenceLabel, &d.referenceChooser, &d.normalizeCheck,
                                     &d.normalizeLabel, &d.gainLabel,        &d.gainSlider,
                                     &d.fileNameLabel,  &d.fileNameField,    &d.openButton,
                                     &d.saveButton};
                                 for (qoCtrl* c : fileRows) EXPECT_FALSE(registered(d, *c));
                                 // Nothing but OK and Cancel lies below row 5.
                                 int row5 = d.fixedCheck.rect.y;
                                 for (int i = 0; i < d.controls.count(); ++i) {
                                   qoCtrl* c = d.controls.at(i);
                                   if (c == &d.okButton || c == &d.cancelButton) continue;
                                   EXPECT_LE(c->rect.y, row5);
                                 }
                                 click(d, d.okButton);
                               }});
  EXPECT_EQ(answer, 1);
  EXPECT_TRUE(Boxes::texts().empty());
  qoPanelLayout& layout = d.colours.layout;
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, layout.rowsHeight(5) + 20 + 3 * layout.cellGap);
}

TEST(waveWinFormat, FileSectionControlsFitWithoutCoveringEachOther) {
  struct Case {
    bool section;
    int kind;
    int width;
    int rows;
  } cases[] = {{false, 0, 400, 5}, {true, 0, 560, 7}, {true, 1, 560, 7}, {true, 2, 560, 7}};
  for (const Case& c : cases) {
    waveWinFormat d;
    d.showFileSection = c.section;
    waveAudioFormat record;
    record.importRequest.external = c.kind;
    d.prepare(nullptr, &record, "");
    int w = 0, h = 0;
    ASSERT_TRUE(d.preferredSize(w, h));
    // The layout is checked without opening a window. preferredSize() supplies the size,
    // contentRect receives it and buildContent() then places the controls, so the calls have to
    // stay in this order.
    d.contentRect.set(0, 0, w, h);
    ASSERT_TRUE(d.buildContent());
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, d.colours.layout.rowsHeight(c.rows) + 20 + 3 * d.colours.layout.cellGap);
    // Every control inside the dialog; no two registered controls share a
    // pixel, so a click reaches the one it is aimed at.
    for (int i = 0; i < d.controls.count(); ++i) {
      const qoRect& a = d.controls.at(i)->rect;
      EXPECT_GE(a.x, 0);
      EXPECT_GE(a.y, 0);
      EXPECT_LE(a.x + a.width, w) << c.kind << " control " << i;
      EXPECT_LE(a.y + a.height, h) << c.kind << " control " << i;
      for (int j = i + 1; j < d.controls.count(); ++j) {
        const qoRect& b = d.controls.at(j)->rect;
        // x + width is the first pixel outside a rectangle, so controls that merely touch count as
        // apart. One at x 0 with width 20 and one at x 20 pass, because 20 <= 20.
        bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                     b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << c.section << c.kind << " controls " << i << " and " << j;
      }
    }
    EXPECT_EQ(registered(d, d.gainSlider), c.section);
    // The open and save buttons exclude each other: kinds 0 and 1 have the open button, kind 2 has
    // the save button, and without the file section neither is present.
    EXPECT_EQ(registered(d, d.openButton), c.section && c.kind != 2);
    EXPECT_EQ(registered(d, d.saveButton), c.section && c.kind == 2);
    // The ids the controls report.
    EXPECT_EQ(d.rateChooser.elementId, 101);
    EXPECT_EQ(d.fixedCheck.elementId, 104);
    EXPECT_EQ(d.okButton.elementId, 111);
    EXPECT_EQ(d.cancelButton.elementId, 112);
    if (c.section) {
      EXPECT_EQ(d.referenceChooser.elementId, 105);
      EXPECT_EQ(d.normalizeCheck.elementId, 106);
      EXPECT_EQ(d.gainSlider.elementId, 107);
      EXPECT_EQ(d.fileNameField.elementId, 108);
    }
  }
}

TEST(waveWinFormat, KindZeroGreysTheFileControlsUntilAReferenceIsChosen) {
  waveWinFormat d;
  d.showFileSection = true;
  waveAudioFormat record = recordOf(44100.0, 2);
  record.importRequest.path = "C:\\old.wav";
  ASSERT_TRUE(d.prepare(nullptr, &record, ""));
  int answer = runScripted(
      d, {[&](waveWinFormat& d) {
            EXPECT_EQ(textOf(d.referenceChooser.text()), "OFF");
            qoCtrl* greyed[] = {&d.fileNameLabel, &d.fileNameField, &d.normalizeCheck,
                                &d.gainSlider,    &d.openButton};
            for (qoCtrl* c : greyed) EXPECT_TRUE(c->disabled);
            EXPECT_FALSE(registered(d, d.saveButton));
            // The reference chooser must stay usable at kind 0, since choosing from it is what
            // brings the greyed controls to life.
            EXPECT_FALSE(d.referenceChooser.disabled);
            // Clicks on greyed controls do nothing.
            click(d, d.normalizeCheck);
            click(d, d.fileNameField);
            click(d, d.gainSlider);
          },
          [&](waveWinFormat& d) {
            // normalize starts out true, so a click that got through would have turned it off. A
            // click accepted by the name field would have left an editor window open.
            EXPECT_TRUE(d.format.importRequest.normalize);
            EXPECT_EQ(d.content.editor.hwnd, nullptr);
            EXPECT_EQ(d.format.importRequest.level, 0.0);
            click(d, d.referenceChooser);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(d.referenceList.markedRow, 0);
            chooseRow(d.referenceList, 1);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(d.format.importRequest.external, 1);
            EXPECT_EQ(textOf(d.referenceChooser.text()), "読み取り専用");
            qoCtrl* open[] = {&d.fileNameLabel, &d.fileNameField, &d.normalizeCheck,
                              &d.gainSlider, &d.openButton};
            // The same controls that were greyed at kind 0 are now enabled, while the dialog stays
            // open. The click on the check in this step then has an effect, unlike the earlier
            // one.
            for (qoCtrl* c : open) EXPECT_FALSE(c->disabled);
            EXPECT_FALSE(registered(d, d.saveButton));
            click(d, d.normalizeCheck);
          },
          [&](waveWinFormat& d) {
            EXPECT_FALSE(d.format.importRequest.normalize);
            EXPECT_EQ(d.normalizeCheck.value(), 0);
            d.endCancel();
          }});
  EXPECT_EQ(answer, 0);
}

TEST(waveWinFormat, KindTwoShowsSaveInPlaceOfOpen) {
  FileDialogs files;
  files.chosen = "C:\\out\\new.wav";
  waveWinFormat d;
  d.showFileSection = true;
  waveAudioFormat record;
  record.importRequest.external = 2;
  record.importRequest.path = "C:\\out\\old.wav";
  ASSERT_TRUE(d.prepare(nullptr, &record, "C:\\out"));
  int answer = runScripted(d, {[&](waveWinFormat& d) {
                                 EXPECT_TRUE(registered(d, d.saveButton));
                                 EXPECT_FALSE(d.saveButton.disabled);
                                 EXPECT_FALSE(registered(d, d.openButton));
                                 click(d, d.saveButton);
                               },
                               [&](waveWinFormat& d) {
                                 EXPECT_EQ(files.saved, 1);
                                 EXPECT_EQ(files.opened, 0);
                                 // Windows disables the owner of a file picker while it is open,
                                 // so the owner has to be the dialog for its controls to be
                                 // blocked meanwhile.
                                 EXPECT_EQ(files.owner, d.hwnd);
                                 // The caller's name leads the offer; the current file's name follows.
                                 EXPECT_EQ(files.initial, "C:\\out\\old");
                                 EXPECT_EQ(textOf(d.format.importRequest.path), files.chosen);
                                 d.endCancel();
                               }});
  EXPECT_EQ(answer, 0);
}

TEST(waveWinFormat, OpenButtonAndTypedNameSetThePath) {
  FileDialogs files;
  waveWinFormat d;
  d.showFileSection = true;
  waveAudioFormat record;
  record.importRequest.external = 1;
  record.importRequest.path = "C:\\in\\a.wav";
  ASSERT_TRUE(d.prepare(nullptr, &record, "C:\\in"));
  std::string editorText;
  int answer = runScripted(
      d, {[&](waveWinFormat& d) {
            // Cancelled: the path stays.
            click(d, d.openButton);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(files.opened, 1);
            // The open picker starts from the prepared folder and a pattern, whereas the save
            // picker in the test above starts from the current file's name. chosen is still empty
            // here, so the picker reports a cancel.
            EXPECT_EQ(files.initial, "C:\\in\\*.wav");
            EXPECT_EQ(files.owner, d.hwnd);
            EXPECT_EQ(textOf(d.format.importRequest.path), "C:\\in\\a.wav");
            // The replacement picker reads chosen when it is called. Setting it before the click
            // is handled makes this second attempt succeed.
            files.chosen = "C:\\in\\b.wav";
            click(d, d.openButton);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(files.opened, 2);
            EXPECT_EQ(textOf(d.format.importRequest.path), "C:\\in\\b.wav");
            EXPECT_EQ(textOf(d.fileNameField.text()), "C:\\in\\b.wav");
            click(d, d.fileNameField);
          },
          [&](waveWinFormat& d) {
            HWND editor = d.content.editor.hwnd;
            // A failure here leaves just this step; the following steps still run, and the last of
            // them closes the dialog.
            ASSERT_NE(editor, nullptr);
            char text[MAX_PATH] = {0};
            GetWindowTextA(editor, text, sizeof text);
            editorText = text;
            // The text goes straight into the edit control. The IDOK posted next goes to the
            // dialog's window, and by the following step the edit is closed and its text has
            // become the path.
            SetWindowTextA(editor, "C:\\typed\\c.wav");
            // Enter ends the edit; the dialog stays.
            PostMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(d.content.editor.hwnd, nullptr);
            EXPECT_EQ(textOf(d.format.importRequest.path), "C:\\typed\\c.wav");
            EXPECT_EQ(textOf(d.fileNameField.text()), "C:\\typed\\c.wav");
            d.endCancel();
          }});
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(editorText, "C:\\in\\b.wav");
}

TEST(waveWinFormat, AMissingReferencedFileKeepsTheDialogOpen) {
  Boxes boxes;
  TempWave present;
  waveWinFormat d;
  d.showFileSection = true;
  waveAudioFormat record;
  record.importRequest.external = 1;
  // The longer name lies beside the temporary file and is never created by this test, so the first
  // OK finds no file.
  record.importRequest.path = (present.path + ".gone").c_str();
  ASSERT_TRUE(d.prepare(nullptr, &record, ""));
  HWND dialogWindow = nullptr;
  int answer = runScripted(
      d, {[&](waveWinFormat& d) {
            dialogWindow = d.hwnd;
            click(d, d.okButton);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(Boxes::texts(), std::vector<std::string>{kMissing});
            EXPECT_EQ(Boxes::owner(), d.hwnd);
            EXPECT_TRUE(IsWindow(d.hwnd));
            // The file named now exists: OK ends the dialog.
            d.format.importRequest.path = present.path.c_str();
            click(d, d.okButton);
          }});
  EXPECT_EQ(answer, 1);
  // Still a single box: the second OK found the file and closed the dialog without a message.
  EXPECT_EQ(Boxes::texts().size(), 1u);
  EXPECT_NE(dialogWindow, nullptr);
}

// ---- The gain slider ----

TEST(waveWinFormat, LevelFollowsTheSliderAtItsReleaseOnly) {
  waveWinFormat d;
  d.showFileSection = true;
  waveAudioFormat record;
  record.importRequest.external = 1;
  record.importRequest.level = 0.25;
  ASSERT_TRUE(d.prepare(nullptr, &record, ""));
  // A level of 1.0 is 10000 slider units, so 0.25 appears as 2500. prepare() has already set this
  // before any window exists.
  EXPECT_EQ(d.gainSlider.value(), 2500);
  int answer = runScripted(
      d, {[&](waveWinFormat& d) {
            EXPECT_EQ(d.gainSlider.minimum(), -10000);
            EXPECT_EQ(d.gainSlider.maximum(), 10000);
            EXPECT_EQ(d.gainSlider.value(), 2500);
            // Pressed at the right end: the slider moves and says 14.
            POINT p = centreOf(d.gainSlider);
            postAt(d.content.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, d.gainSlider.trackRight, p.y);
          },
          [&](waveWinFormat& d) {
            // The slider follows the mouse at once, but its level in the record stays at 0.25
            // while the button is held down.
            EXPECT_EQ(d.gainSlider.value(), 10000);
            EXPECT_EQ(d.format.importRequest.level, 0.25);
            // Dragged to the left end and released there: 15 sets the level.
            POINT p = centreOf(d.gainSlider);
            postAt(d.content.hwnd, WM_MOUSEMOVE, MK_LBUTTON, d.gainSlider.trackLeft, p.y);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(d.gainSlider.value(), -10000);
            EXPECT_EQ(d.format.importRequest.level, 0.25);
            POINT p = centreOf(d.gainSlider);
            postAt(d.content.hwnd, WM_LBUTTONUP, 0, d.gainSlider.trackLeft, p.y);
          },
          [&](waveWinFormat& d) {
            // The slider was released at -10000, and divided by 10000 that is a level of -1.0.
            EXPECT_EQ(d.format.importRequest.level, -1.0);
            // The two notifications posted as they come from the slider.
            d.gainSlider.setValue(5000);
            PostMessageA(d.content.hwnd, WM_COMMAND, 107, 14);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(d.format.importRequest.level, -1.0);
            // For the slider the whole wParam is the control id and lParam is the notification.
            // List choices differ, with 201 in the high word of wParam and the row in lParam. The
            // value itself is read from the slider: 5000 becomes 0.5.
            PostMessageA(d.content.hwnd, WM_COMMAND, 107, 15);
          },
          [&](waveWinFormat& d) {
            EXPECT_EQ(d.format.importRequest.level, 0.5);
            EXPECT_EQ(d.gainSlider.value(), 5000);
            d.endCancel();
          }});
  EXPECT_EQ(answer, 0);
  // Cancelling does not undo the changes in the dialog's own copy. The answer 0 is what tells them
  // apart from an accepted result.
  EXPECT_EQ(d.format.importRequest.level, 0.5);
}

// ---- Cancel ----

TEST(waveWinFormat, CancelLeavesTheCallersRecordAsItWas) {
  waveWinFormat d;
  d.showFileSection = true;
  waveAudioFormat record = recordOf(22050.0, 2);
  record.importRequest.external = 0;
  ASSERT_TRUE(d.prepare(nullptr, &record, ""));
  int answer = runScripted(d, {[&](waveWinFormat& d) {
                                 // All four changes are queued in one step, and the next step runs
                                 // after the last is handled. Row 4 of the rates is 96000, row 1
                                 // for control 105 is reference kind 1, and row 1 for control 103
                                 // turns code 2 into 7.
                                 click(d, d.fixedCheck);
                                 PostMessageA(d.content.hwnd, WM_COMMAND, MAKEWPARAM(101, 201), 4);
                                 PostMessageA(d.content.hwnd, WM_COMMAND, MAKEWPARAM(105, 201), 1);
                                 PostMessageA(d.content.hwnd, WM_COMMAND, MAKEWPARAM(103, 201), 1);
                               },
                               [&](waveWinFormat& d) {
                                 EXPECT_TRUE(d.format.fixedFormat);
                                 EXPECT_EQ(d.fixedCheck.value(), 1);
                                 EXPECT_EQ(d.format.sampleRate, 96000.0);
                                 EXPECT_EQ(d.format.typeCode, 7);
                                 EXPECT_EQ(d.format.importRequest.external, 1);
                                 click(d, d.cancelButton);
                               }});
  EXPECT_EQ(answer, 0);
  // The edits went into d.format, so the record passed to prepare() must still hold the values it
  // was given.
  EXPECT_EQ(record.sampleRate, 22050.0);
  EXPECT_EQ(record.typeCode, 2);
  EXPECT_FALSE(record.fixedFormat);
  EXPECT_EQ(record.importRequest.external, 0);
}

TEST(waveWinFormat, PrepareWithoutARecordStartsFromTheDefaults) {
  waveWinFormat d;
  // These values stand for leftovers of earlier use. Without a record, prepare() has to replace
  // them with the defaults and bring the choosers into line, all without a window.
  d.format.sampleRate = 96000.0;
  d.format.importRequest.external = 1;
  qoWin owner;
  EXPECT_TRUE(d.prepare(&owner, nullptr, "C:\\default"));
  EXPECT_EQ(d.owner, &owner);
  EXPECT_EQ(textOf(d.fileName), "C:\\default");
  EXPECT_EQ(d.format.sampleRate, 44100.0);
  EXPECT_EQ(d.format.typeCode, 2);
  EXPECT_EQ(d.format.importRequest.external, 0);
  EXPECT_EQ(textOf(d.frameChooser.text()), kSixteen);
  EXPECT_EQ(textOf(d.channelsChooser.text()), "ﾓﾉﾗﾙ");
}
