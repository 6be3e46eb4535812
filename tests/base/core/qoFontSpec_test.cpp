/*
 * Checks a font description through its defaults, setters, scaling, copies and the system font
 * dialog. makeStyled fills all seven fields with values other than the defaults, so a field that
 * reset, set or a copy forgets shows up in expectFont. The dialog tests need two threads:
 * chooseFont blocks the test thread in the dialog while DialogAnswerer, created before the call,
 * finds the window and presses a button.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "qoFontSpec.h"
#include "qoStr.h"

namespace {

// Rows are filled by position, so the order of the fields here is part of each braced list in the
// tests.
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
  // The flags are compared with 1, not tested for non-zero: bold 2 gives weight 0 and japanese 2
  // gives charSet 0.
  const SetCase cases[] = {
      {1, 0, 1, 700, 128, 0}, {0, 0, 0, 0, 0, 0},  {2, 0, 2, 0, 0, 0},
      {1, 1, 0, 700, 0, 1},   {0, 5, 1, 0, 128, 5},  // italic stored as given
  };
  for (const SetCase& c : cases) {
    qoFontSpec f;
    makeStyled(&f);  // underline and strike-out must not survive
    EXPECT_TRUE(f.set("ＭＳ ゴシック", 9, c.bold, c.italic, c.japanese));
    expectFont(f, {"ＭＳ ゴシック", 9, c.weight, c.charSet, c.italicByte, 0, 0});
  }
}

TEST(qoFontSpec, Constructors) {
  expectFont(qoFontSpec("Courier", 12), {"Courier", 12, 0, 128, 0, 0, 0});
  expectFont(qoFontSpec("Courier", 12, 1, 1, 0), {"Courier", 12, 700, 0, 1, 0, 0});
}

struct ScaleCase {
  int points;
  double scale;
  int expected;
};

TEST(qoFontSpec, ScalingCopyRoundsHalfUp) {
  // The size is points * scale + 0.5, cut to an integer: 11 * 1.5 = 16.5 gives 17 and 9 * 0.5 =
  // 4.5 gives 5. The other fields are copied as they are.
  const ScaleCase cases[] = {
      {10, 1.25, 13},  // 12.5 + 0.5 truncated
      {10, 1.2, 12},   {11, 1.5, 17}, {10, 1.0, 10}, {9, 0.5, 5}, {10, 0.0, 0},
  };
  qoFontSpec source;
  makeStyled(&source);
  for (const ScaleCase& c : cases) {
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
  // Copying onto itself must keep the face; clearing it before the copy would lose the text.
  EXPECT_TRUE(copy.copyFrom(&copy));
  expectFont(copy, styled);

  std::unique_ptr<qoFontSpec> clone(source.clone());
  ASSERT_NE(clone.get(), &source);
  expectFont(*clone, styled);
  clone->face = "Other";
  EXPECT_STREQ(source.face.text(), "Tahoma");
}

// Answers the font dialog of the calling thread from another thread, as a
// person would: finds the dialog window and presses a button.
class DialogAnswerer {
public:
  // owner_ must be read here, on the thread that will open the dialog. The worker starts in the
  // body, once the other members are set.
  DialogAnswerer(int button) : owner_(GetCurrentThreadId()), button_(button), found_(false) {
    worker_ = std::thread([this] { run(); });
  }
  ~DialogAnswerer() { worker_.join(); }
  bool found() const { return found_; }

private:
  static BOOL CALLBACK visit(HWND wnd, LPARAM param) {
    DialogAnswerer* self = (DialogAnswerer*)param;
    char cls[16] = {};
    GetClassNameA(wnd, cls, sizeof(cls));
    // "#32770" is the window class of standard Windows dialogs. TRUE goes on to the next window,
    // and the thread check below passes over dialogs of other threads and programs.
    if (strcmp(cls, "#32770") != 0 || !IsWindowVisible(wnd)) return TRUE;
    if (GetWindowThreadProcessId(wnd, nullptr) != self->owner_) return TRUE;
    self->dialog_ = wnd;
    return FALSE;
  }
  void run() {
    // Looks up to 500 times with 10 ms between, so it gives up after about five seconds.
    for (int i = 0; i < 500 && !dialog_; ++i) {
      EnumWindows(visit, (LPARAM)this);
      if (!dialog_) Sleep(10);
    }
    if (!dialog_) return;
    // Set before the post, so found() is already true when the answer lets chooseFont return. The
    // post queues the click and does not wait for the dialog.
    found_ = true;
    PostMessageA(dialog_, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED),
                 (LPARAM)GetDlgItem(dialog_, button_));
  }

  DWORD owner_;
  int button_;
  HWND dialog_ = nullptr;
  std::atomic<bool> found_;
  std::thread worker_;
};

TEST(qoFontSpec, ChooseFontCancelledLeavesTheDescription) {
  qoFontSpec f;
  makeStyled(&f);
  bool chosen;
  {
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
    qoFontSpec f(c[0].face, c[0].points, c[0].weight == 700, 0, c[0].charSet == 128);
    // Underline has no constructor parameter here, so it is set afterwards.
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

}  // namespace
