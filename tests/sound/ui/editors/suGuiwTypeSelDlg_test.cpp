/*
 * Checks the dialog that picks a sound source type from three rows. Tests without a window set a
 * look and a type, call onBuildContent and read the marks or the drawn pixels; the others run the
 * dialog modally, with a script that clicks in it and a list of the commands it reported. Unlike a
 * dialog that answers its choice, this one answers just 1 for OK or 0 for cancel, and the type
 * itself is read from chosenType afterwards.
 */
#include "suGuiwTypeSelDlg.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../../base/core/qoTraceCapture.h"
#include "qoColorSet.h"
#include "../controls/suControlTestUtil.h"
#include "../suModalDialogScript.h"

namespace {

using TypeDlg = dlgscript::Scripted<suGuiwTypeSelDlg>;

// The rows stand for the codes 1, 5 and 6 in that order, so {0, 1, 0} means type 5.
std::vector<int> typeMarks(suGuiwTypeSelDlg& d) {
  std::vector<int> out;
  for (int i = 0; i < suGuiwTypeSelDlg::kRows; ++i) out.push_back(d.marks[i].value());
  return out;
}

}  // namespace

// Codes 2 and 8 are accepted although no row has them: chosenType takes the code and all three
// marks go off. 0, 9 and -1 are refused, leaving type 6 and its mark as they were.
TEST(suGuiwTypeSelDlg, SelectTypeTakesCodesOneToEightAndMarksOnlyARowOfThatCode) {
  struct Case {
    int type;
    bool answer;
    int chosen;
    std::vector<int> marks;
  } cases[] = {
      {1, true, 1, {1, 0, 0}}, {5, true, 5, {0, 1, 0}}, {6, true, 6, {0, 0, 1}},
      {2, true, 2, {0, 0, 0}}, {8, true, 8, {0, 0, 0}}, {0, false, 6, {0, 0, 1}},
      {9, false, 6, {0, 0, 1}}, {-1, false, 6, {0, 0, 1}},
  };
  qoColorSet look;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    suGuiwTypeSelDlg d;
    d.setLook(&look);
    ASSERT_TRUE(d.onBuildContent());
    // From row 3 so that a refused code shows it is left alone.
    ASSERT_TRUE(d.selectType(6));
    // Created after the first selectType, so the error line looked for belongs to the call under
    // test.
    qoTraceCapture trace;
    EXPECT_EQ(c.answer, d.selectType(c.type));
    EXPECT_EQ(c.chosen, d.chosenType);
    EXPECT_EQ(c.marks, typeMarks(d));
    EXPECT_EQ(!c.answer, trace.contents().find("E:suGuiwTypeSelDlg:") != std::string::npos);
  }
}

TEST(suGuiwTypeSelDlg, BuildingMarksTheChosenTypeAndTypeZeroAsTheInstrumentEditor) {
  struct Case {
    int preset;
    int chosen;
    std::vector<int> marks;
  } cases[] = {{1, 1, {1, 0, 0}}, {0, 1, {1, 0, 0}}, {5, 5, {0, 1, 0}}, {6, 6, {0, 0, 1}}};
  qoColorSet look;
  for (const Case& c : cases) {
    suGuiwTypeSelDlg d;
    d.setLook(&look);
    // A preset of 0 stands for no choice yet; the build replaces it with 1 and marks the first
    // row.
    d.chosenType = c.preset;
    ASSERT_TRUE(d.onBuildContent());
    EXPECT_EQ(c.chosen, d.chosenType) << c.preset;
    EXPECT_EQ(c.marks, typeMarks(d)) << c.preset;
  }
  suGuiwTypeSelDlg d;
  EXPECT_EQ(1, d.chosenType);
  EXPECT_STREQ("音源タイプの選択", d.title.text());
  d.setLook(&look);
  d.onBuildContent();
  EXPECT_STREQ("楽器エディタ", d.labels[0].text().text());
  EXPECT_STREQ("ｷｰﾎﾞｰﾄﾞｻﾝﾌﾟﾗｰ", d.labels[1].text().text());
  EXPECT_STREQ("ﾊﾟｰｶｯｼｮﾝｻﾝﾌﾟﾗｰ", d.labels[2].text().text());
  EXPECT_STREQ("OK", d.okButton.label.text());
  EXPECT_STREQ("ｷｬﾝｾﾙ", d.cancelButton.label.text());
}

// Without a look nothing is shown and the run answers cancel.
TEST(suGuiwTypeSelDlg, NoLookRefusesTheRun) {
  dlgscript::Owner owner;
  suGuiwTypeSelDlg d;
  qoTraceCapture trace;
  EXPECT_EQ(0, d.run(owner));
  // The refusal comes before a window exists, so hwnd is still null.
  EXPECT_EQ(nullptr, d.hwnd);
  EXPECT_NE(std::string::npos, trace.contents().find("E:suGuiwTypeSelDlg:"));
}

// ---- the real dialog ---------------------------------------------------------

TEST(suGuiwTypeSelDlg, OkAloneAnswersTheInstrumentEditorInALaidOutWindow) {
  qoColorSet look;
  dlgscript::Owner owner;
  TypeDlg d;
  // Set to 0 so that the 1 found after the run, with no row clicked, is the work of the build and
  // not the member's default.
  d.chosenType = 0;
  std::string title;
  RECT client = {};
  std::vector<int> marksShown;
  d.script = [&](TypeDlg& dlg) {
    char text[128] = {0};
    GetWindowTextA(dlg.hwnd, text, sizeof text);
    title = text;
    GetClientRect(dlg.content.hwnd, &client);
    marksShown = typeMarks(dlg);
    dlgscript::postClick(dlg.content.hwnd, dlg.okButton.rect);
  };
  EXPECT_EQ(1, d.runWithLook(owner, &look));
  EXPECT_EQ(1, d.chosenType);
  EXPECT_EQ("音源タイプの選択", title);
  EXPECT_EQ((std::vector<int>{1, 0, 0}), marksShown);
  // Three rows start at 10, 10 + h and 10 + 2h, and the buttons follow 10 below them at 20 + 3h.
  // One more row height and a bottom margin of 10 make 30 + 4h; with h = 20 the buttons would be
  // at 80 and the height 110.
  const int h = look.layout.rowHeight;
  const int g = look.layout.cellGap;
  EXPECT_EQ(220, client.right);
  EXPECT_EQ(30 + 4 * h, client.bottom);
  // Rows h apart from the margin; both buttons on the bottom row.
  EXPECT_EQ(10 + 2 * h, d.labels[2].rect.y);
  EXPECT_EQ(26, d.labels[2].rect.x);
  EXPECT_EQ(140, d.cancelButton.rect.x);
  EXPECT_EQ(70 - g, d.okButton.rect.x);
  EXPECT_EQ(20 + 3 * h, d.okButton.rect.y);
  EXPECT_EQ(std::vector<int>{suGuiwTypeSelDlg::kOkId}, d.commands);
}

// A click on a row's label text selects it as a click on its mark does;
// clicks elsewhere change nothing.
TEST(suGuiwTypeSelDlg, LabelAndMarkClicksSelectTheirRow) {
  struct Case {
    int row;
    bool onLabel;
    int chosen;
  } cases[] = {{1, true, 5}, {2, true, 6}, {0, true, 1}, {2, false, 6}, {1, false, 5}};
  qoColorSet look;
  dlgscript::Owner owner;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 10 + c.onLabel);
    TypeDlg d;
    // Starting from another row than the one clicked.
    d.chosenType = c.chosen == 1 ? 6 : 1;
    std::vector<int> marksShown;
    int afterBlankClick = 0;
    d.script = [&](TypeDlg& dlg) {
      dlgscript::sendClick(dlg.content.hwnd,
                           c.onLabel ? dlg.labels[c.row].rect : dlg.marks[c.row].rect);
      marksShown = typeMarks(dlg);
      // Right of the labels: no control.
      dlgscript::sendClick(dlg.content.hwnd, qoRect(160, 12, 20, 5));
      afterBlankClick = dlg.chosenType;
      dlgscript::postClick(dlg.content.hwnd, dlg.okButton.rect);
    };
    // The answer is 1 for types 5 and 6 as well: it says that OK was pressed, not which type was
    // chosen.
    EXPECT_EQ(1, d.runWithLook(owner, &look));
    EXPECT_EQ(c.chosen, d.chosenType);
    EXPECT_EQ(c.chosen, afterBlankClick);
    std::vector<int> want(3, 0);
    // Indexed by row, not by type code: type 6 is row 2 and gives {0, 0, 1}.
    want[c.row] = 1;
    EXPECT_EQ(want, marksShown);
  }
}

TEST(suGuiwTypeSelDlg, CancelAndClosingAnswerCancel) {
  qoColorSet look;
  dlgscript::Owner owner;
  TypeDlg d;
  d.script = [&](TypeDlg& dlg) {
    dlgscript::sendClick(dlg.content.hwnd, dlg.labels[1].rect);
    dlgscript::postClick(dlg.content.hwnd, dlg.cancelButton.rect);
  };
  EXPECT_EQ(0, d.runWithLook(owner, &look));
  // The label click before cancel is missing from the list, as choosing a row is not reported as a
  // command.
  EXPECT_EQ(std::vector<int>{suGuiwTypeSelDlg::kCancelId}, d.commands);

  TypeDlg closed;
  closed.script = [&](TypeDlg& dlg) { PostMessageA(dlg.hwnd, WM_CLOSE, 0, 0); };
  EXPECT_EQ(0, closed.runWithLook(owner, &look));
  // Closing the window gives the same 0 as cancel, but without a cancel command, so code that
  // waits for kCancelId does not see it.
  EXPECT_TRUE(closed.commands.empty());
}

// The marks show the colour set's pictures: the chosen row's with the
// overlay on top, the others without; the rest is the background colour.
TEST(suGuiwTypeSelDlg, DrawsTheChosenRowsMarkWithTheOverlayOnTheBackground) {
  qoColorSet look;
  qoBitmap normal, overlay, surface;
  sucontrols::solidImage(normal, 8, 8, Rgb{200, 0, 0});
  // Smaller than the 8 x 8 picture beneath it, but enough to cover the centre, which is the point
  // sampled below.
  sucontrols::solidImage(overlay, 4, 4, Rgb{0, 0, 200});
  look.resources[qoColorSet::kSoundPicture] = &normal;
  look.resources[qoColorSet::kSoundPictureOverlay] = &overlay;
  suGuiwTypeSelDlg d;
  d.chosenType = 5;
  d.setLook(&look);
  int w = 0, h = 0;
  ASSERT_TRUE(d.preferredSize(w, h));
  // Stands in for the window's sizing and must precede the build, which lays out the rows.
  d.contentRect.set(0, 0, w, h);
  ASSERT_TRUE(d.onBuildContent());
  sucontrols::clearSurface(surface, w, h, Rgb{255, 255, 255});
  ASSERT_TRUE(d.drawContent(surface));
  // The colour set returns a Windows COLORREF, which is split into its channels to compare with a
  // pixel.
  const Rgb back{GetRValue(look.colour(qoColorSet::kSoundBackground)),
                 GetGValue(look.colour(qoColorSet::kSoundBackground)),
                 GetBValue(look.colour(qoColorSet::kSoundBackground))};
  // (2, 2) lies in the margin of 10, clear of marks and labels, and shows that drawContent painted
  // over the white surface.
  EXPECT_EQ(back, pixelAt(surface, 2, 2));
  const Rgb want[] = {{200, 0, 0}, {0, 0, 200}, {200, 0, 0}};
  for (int i = 0; i < suGuiwTypeSelDlg::kRows; ++i) {
    const qoRect& r = d.marks[i].rect;
    EXPECT_EQ(want[i], pixelAt(surface, r.x + r.width / 2, r.y + r.height / 2)) << i;
  }
  // look outlives the two bitmaps, which were declared after it, so its pointers to them are
  // dropped first.
  look.resources[qoColorSet::kSoundPicture] = nullptr;
  look.resources[qoColorSet::kSoundPictureOverlay] = nullptr;
}
