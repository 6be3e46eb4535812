/*
 * Checks a font description (face, points, weight, character set and three style flags) through
 * its defaults, setters, scaling, copies and the Windows font dialog. The dialog is exercised in
 * two ways: a worker thread presses a button in the real one, or a function installed in its place
 * records the request and answers from a shared script. The script and the installed function
 * outlive a single test, so the fixture sets both up afresh and puts the earlier function back.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commdlg.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "qoFontDesc.h"
#include "qoStr.h"

namespace {

struct Expected {
  const char* face;
  int points;
  int weight;
  int charSet;
  int italic;
  int underline;
  int strikeOut;
};

void expectFont(const qoFontSpec& f, const Expected& e) {
  EXPECT_STREQ(f.face.text(), e.face);
  EXPECT_EQ(f.points, e.points);
  EXPECT_EQ(f.weight, e.weight);
  EXPECT_EQ(f.charSet, e.charSet);
  EXPECT_EQ(f.italic, e.italic);
  EXPECT_EQ(f.underline, e.underline);
  EXPECT_EQ(f.strikeOut, e.strikeOut);
}

// Gives all seven fields a value that differs from the default, so a field that reset, set or a
// copy forgets to write shows up in expectFont.
void makeStyled(qoFontSpec* f) {
  f->face = "Tahoma";
  f->points = 14;
  f->weight = 700;
  f->charSet = 0;
  f->italic = 1;
  f->underline = 1;
  f->strikeOut = 1;
}

TEST(qoFontSpec, DefaultsAreUiGothicTenPointJapanese) {
  qoFontSpec f;
  expectFont(f, {"MS UI Gothic", 10, 0, 128, 0, 0, 0});
  makeStyled(&f);
  EXPECT_TRUE(f.reset());
  expectFont(f, {"MS UI Gothic", 10, 0, 128, 0, 0, 0});
}

struct SetCase {
  char bold, italic, japanese;
  int weight, charSet, italicByte;
};

TEST(qoFontSpec, SetTakesOnlyOneAsBoldAndJapanese) {
  const SetCase cases[] = {
      {1, 0, 1, 700, 128, 0}, {0, 0, 0, 0, 0, 0},  {2, 0, 2, 0, 0, 0},
      {1, 1, 0, 700, 0, 1},   {0, 5, 1, 0, 128, 5},  // italic stored as given
  };
  // Only the exact value 1 switches bold or Japanese on: 2 gives weight 0 and character set 0.
  // Italic is not normalised, so 5 comes back as 5.
  for (const SetCase& c : cases) {
    qoFontSpec f;
    makeStyled(&f);  // underline and strike-out must not survive
    EXPECT_TRUE(f.set("ＭＳ ゴシック", 9, c.bold, c.italic, c.japanese));
    expectFont(f, {"ＭＳ ゴシック", 9, c.weight, c.charSet, c.italicByte, 0, 0});
  }
}

TEST(qoFontSpec, Constructors) {
  // Without the style arguments the weight stays 0 and the character set 128, as in a default
  // description.
  expectFont(qoFontSpec("Courier", 12), {"Courier", 12, 0, 128, 0, 0, 0});
  expectFont(qoFontSpec("Courier", 12, 1, 1, 0), {"Courier", 12, 700, 0, 1, 0, 0});
}

struct ScaleCase {
  int points;
  double scale;
  int expected;
};

TEST(qoFontSpec, ScalingCopyRoundsHalfUp) {
  const ScaleCase cases[] = {
      {10, 1.25, 13},  // 12.5 + 0.5 truncated
      {10, 1.2, 12},   {11, 1.5, 17}, {10, 1.0, 10}, {9, 0.5, 5}, {10, 0.0, 0},
  };
  qoFontSpec source;
  makeStyled(&source);
  for (const ScaleCase& c : cases) {
    // Only the size varies between cases. 11 x 1.5 is 16.5, plus 0.5 truncates to 17, while 10 x
    // 1.2 gives 12.5 and truncates to 12.
    source.points = c.points;
    qoFontSpec scaled(source, c.scale);
    expectFont(scaled, {"Tahoma", c.expected, 700, 0, 1, 1, 1});
  }
}

TEST(qoFontSpec, CopyFromAndCloneTakeAllSevenFields) {
  qoFontSpec source;
  makeStyled(&source);
  const Expected styled = {"Tahoma", 14, 700, 0, 1, 1, 1};

  qoFontSpec copy;
  EXPECT_TRUE(copy.copyFrom(&source));
  expectFont(copy, styled);
  // Copying a description onto itself must leave its fields intact, the face text included.
  EXPECT_TRUE(copy.copyFrom(&copy));
  expectFont(copy, styled);

  std::unique_ptr<qoFontSpec> clone(source.clone());
  ASSERT_NE(clone.get(), &source);
  expectFont(*clone, styled);
  // Writing to the clone must not reach the source, so the two cannot share their face text.
  clone->face = "Other";
  EXPECT_STREQ(source.face.text(), "Tahoma");
}

// Answers the font dialog of the calling thread from another thread, as a
// person would: finds the dialog window and presses a button.
class DialogAnswerer {
public:
  // The thread id is taken here, on the thread that will open the dialog, because inside run it
  // would be the worker's own. The worker starts in the body, once the members it reads are
  // initialised.
  DialogAnswerer(int button) : owner_(GetCurrentThreadId()), button_(button), found_(false) {
    worker_ = std::thread([this] { run(); });
  }
  // Waits for the worker, which uses this object until run returns. Without a dialog that takes
  // about five seconds.
  ~DialogAnswerer() { worker_.join(); }
  bool found() const { return found_; }

private:
  // Called by EnumWindows on the worker thread for one top-level window at a time; TRUE goes on to
  // the next and FALSE ends the search. "#32770" is the system's window class for dialog boxes.
  static BOOL CALLBACK visit(HWND wnd, LPARAM param) {
    DialogAnswerer* self = (DialogAnswerer*)param;
    char cls[16] = {};
    GetClassNameA(wnd, cls, sizeof(cls));
    if (strcmp(cls, "#32770") != 0 || !IsWindowVisible(wnd)) return TRUE;
    // Skips dialogs of other threads, so that no unrelated window gets the button press.
    if (GetWindowThreadProcessId(wnd, nullptr) != self->owner_) return TRUE;
    self->dialog_ = wnd;
    return FALSE;
  }
  void run() {
    // Polls up to 500 times with 10 ms pauses, as the dialog appears only some time after the
    // worker has started.
    for (int i = 0; i < 500 && !dialog_; ++i) {
      EnumWindows(visit, (LPARAM)this);
      if (!dialog_) Sleep(10);
    }
    if (!dialog_) return;
    // Set before the button is pressed, so the test thread already sees true when chooseFont
    // returns because of that press.
    found_ = true;
    // Sends what a real button click sends: the button id in the low word, BN_CLICKED in the high
    // word. Posting leaves it to the dialog's own message loop and does not block the worker.
    PostMessageA(dialog_, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED),
                 (LPARAM)GetDlgItem(dialog_, button_));
  }

  DWORD owner_;
  int button_;
  HWND dialog_ = nullptr;
  // Atomic because the worker writes it while the test thread may read it; dialog_ is touched by
  // the worker alone.
  std::atomic<bool> found_;
  std::thread worker_;
};

TEST(qoFontSpec, ChooseFontCancelledLeavesTheDescription) {
  qoFontSpec f;
  makeStyled(&f);
  bool chosen;
  {
    // Must exist before chooseFont, which blocks this thread until the dialog closes.
    DialogAnswerer answer(IDCANCEL);
    chosen = f.chooseFont(nullptr);
    ASSERT_TRUE(answer.found());
  }
  EXPECT_FALSE(chosen);
  expectFont(f, {"Tahoma", 14, 700, 0, 1, 1, 1});
}

// Confirming the dialog unchanged gives the description back through the
// LOGFONT round trip (the faces are installed in the test prefix).
TEST(qoFontSpec, ChooseFontConfirmedStoresTheChosenFont) {
  const Expected cases[][2] = {
      // A regular face comes back with the dialog's FW_NORMAL weight.
      {{"MS UI Gothic", 12, 0, 128, 0, 0, 0}, {"MS UI Gothic", 12, 400, 128, 0, 0, 0}},
      {{"Liberation Sans", 12, 700, 0, 0, 1, 0}, {"Liberation Sans", 12, 700, 0, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    // The constructor takes flags, so weight 700 becomes bold and character set 128 becomes
    // Japanese. It has no underline argument, hence the separate assignment.
    qoFontSpec f(c[0].face, c[0].points, c[0].weight == 700, 0, c[0].charSet == 128);
    f.underline = (unsigned char)c[0].underline;
    bool chosen;
    {
      DialogAnswerer answer(IDOK);
      chosen = f.chooseFont(nullptr);
      ASSERT_TRUE(answer.found());
    }
    EXPECT_TRUE(chosen);
    expectFont(f, c[1]);
  }
}

// The scripted font dialog: checks what the dialog is asked for, then
// answers with a chosen font or cancels.
struct DialogScript {
  HWND owner = nullptr;
  DWORD structSize = 0;
  bool hasDevice = false;
  DWORD flags = 0;
  // Starts at a value other than the expected 0, so the check proves that the request carried
  // black.
  COLORREF colour = 1;
  WORD fontType = 0;
  LOGFONTA asked = {};
  int calls = 0;
  bool confirm = false;
  LOGFONTA chosen = {};
};
DialogScript script;

int scriptedFontDialog(tagCHOOSEFONTA* choice) {
  ++script.calls;
  script.owner = choice->hwndOwner;
  script.structSize = choice->lStructSize;
  // The device context is probed during the call, since the caller may release it afterwards.
  script.hasDevice = choice->hDC != nullptr && GetDeviceCaps(choice->hDC, LOGPIXELSY) > 0;
  script.flags = choice->Flags;
  script.colour = choice->rgbColors;
  script.fontType = choice->nFontType;
  // Copied before the answer is written, because request and answer share the same LOGFONT.
  script.asked = *choice->lpLogFont;
  if (script.confirm) *choice->lpLogFont = script.chosen;
  return script.confirm;
}

class qoFontSpecDialog : public ::testing::Test {
protected:
  void SetUp() override {
    script = DialogScript();
    previous = qoFontDialogInstall(scriptedFontDialog);
    HDC screen = GetDC(nullptr);
    // Heights depend on the screen's resolution, so the tests compute them from the measured
    // value.
    ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  void TearDown() override { qoFontDialogInstall(previous); }
  qoFontDialogFn previous = nullptr;
  int ppi = 96;
};

TEST_F(qoFontSpecDialog, AsksForScreenFontsStartingFromTheDescription) {
  qoFontSpec f("ＭＳ Ｐ明朝", 12, 1, 1, 1);
  f.underline = 1;
  HWND owner = (HWND)(intptr_t)0x5678;
  EXPECT_FALSE(f.chooseFont(owner));
  ASSERT_EQ(script.calls, 1);
  EXPECT_EQ(script.owner, owner);
  EXPECT_EQ(script.structSize, sizeof(CHOOSEFONTA));
  EXPECT_TRUE(script.hasDevice);
  EXPECT_EQ(script.flags, (DWORD)(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS));
  EXPECT_EQ(script.colour, 0u);
  EXPECT_EQ(script.fontType, SCREEN_FONTTYPE);
  EXPECT_STREQ(script.asked.lfFaceName, "ＭＳ Ｐ明朝");
  // A negative height means character height in pixels: 12 points at 96 pixels per inch is 12 x 96
  // / 72 = 16, so -16.
  EXPECT_EQ(script.asked.lfHeight, -MulDiv(12, ppi, 72));
  EXPECT_EQ(script.asked.lfWeight, 700);
  EXPECT_EQ(script.asked.lfItalic, 1);
  EXPECT_EQ(script.asked.lfUnderline, 1);
  EXPECT_EQ(script.asked.lfStrikeOut, 0);
  EXPECT_EQ(script.asked.lfCharSet, SHIFTJIS_CHARSET);
  // Cancelled: the description is unchanged.
  expectFont(f, {"ＭＳ Ｐ明朝", 12, 700, 128, 1, 1, 0});
}

TEST_F(qoFontSpecDialog, ConfirmedStoresTheChosenFont) {
  script.confirm = true;
  strcpy(script.chosen.lfFaceName, "ＭＳ ゴシック");
  // The way back: at 96 pixels per inch this is -12, which must be stored as 9 points.
  script.chosen.lfHeight = -MulDiv(9, ppi, 72);
  script.chosen.lfWeight = 400;
  script.chosen.lfCharSet = SHIFTJIS_CHARSET;
  script.chosen.lfStrikeOut = 1;
  qoFontSpec f;
  EXPECT_TRUE(f.chooseFont(nullptr));
  expectFont(f, {"ＭＳ ゴシック", 9, 400, 128, 0, 0, 1});
}

TEST_F(qoFontSpecDialog, InstallAnswersThePreviousDialog) {
  EXPECT_EQ(qoFontDialogInstall(nullptr), scriptedFontDialog);
  // Null is handed back as it was installed, and the scripted dialog is in place again for
  // TearDown.
  EXPECT_EQ(qoFontDialogInstall(scriptedFontDialog), nullptr);
}

}  // namespace
