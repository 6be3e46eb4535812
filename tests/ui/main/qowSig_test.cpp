// The time-signature detail dialog and its beat-grouping preview: rows and
// widths, splits added, removed and moved by the mouse, what OK and Cancel
// write, and signatures that leave no room to draw or point at.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoBitmap.h"
#include "qoWin.h"
#include "qocBitmapStore.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocInterfaceBitmapSource.h"
#include "qocItemSig.h"
#include "qocItemTempo.h"
#include "qocSigGraph.h"
#include "qocSigTree.h"
#include "qowSig.h"

namespace {

// The scripted person at the dialog: acts on the live dialog, then answers.
struct SigDialogScript {
  std::function<void(qowSig&)> act;
  int answer = IDCANCEL;
  std::string caption;
  RECT frame = {};
  bool preparedWhileOpen = true;
};
SigDialogScript* sigDialogScript = nullptr;

int sigDialogAnswer(qoWinDialog* dialog) {
  SigDialogScript& s = *sigDialogScript;
  qowSig& sig = *static_cast<qowSig*>(dialog);
  char caption[64] = {0};
  GetWindowTextA(sig.hwnd, caption, sizeof caption);
  s.caption = caption;
  GetWindowRect(sig.hwnd, &s.frame);
  qocItemSig other;
  s.preparedWhileOpen = sig.prepare(other);
  if (s.act) s.act(sig);
  return s.answer;
}

class SigDialogAnswered {
public:
  explicit SigDialogAnswered(SigDialogScript& script) {
    sigDialogScript = &script;
    before_ = qoWinDialogAnswerInstall(&sigDialogAnswer);
  }
  ~SigDialogAnswered() {
    qoWinDialogAnswerInstall(before_);
    sigDialogScript = nullptr;
  }

private:
  qoWinDialogAnswerFn before_;
};

// 12/8 in four dotted quarters, as a stored score may hold it.
void dottedQuarters(qocItemSig& item) {
  item.subdivision->clearChildren();
  for (int i = 0; i < 4; ++i) {
    qocSigTree* group = new qocSigTree();
    group->count = 3;
    group->unit = 8;
    item.subdivision->children.append(group);
  }
}

// An item of the meter; a trailing "." groups it in dotted quarters.
struct SigItem : qocItemSig {
  explicit SigItem(const std::string& meter) {
    setProperty("sig", meter.substr(0, meter.find('.')).c_str());
    if (meter.find('.') != std::string::npos) dottedQuarters(*this);
  }
};

// The item's grouping as "count/unit" of each child, in order.
std::string sigGroups(const qocItemSig& item) {
  std::string text;
  if (!item.subdivision) return "-";
  for (int i = 0; i < item.subdivision->children.count(); ++i) {
    const qocSigTree* child = item.subdivision->children.get(i);
    text += std::to_string(child->count) + "/" + std::to_string(child->unit) + " ";
  }
  return text;
}

std::vector<int> sigMarks(const qowSigScreen& screen, int row) {
  std::vector<int> out;
  const qocSigGraph* graph = screen.graphs.graphs.get(row);
  for (int i = 0; i < graph->marks.count(); ++i) out.push_back(graph->marks.get(i)->position);
  return out;
}

int sigSegments(const qowSigScreen& screen, int row) {
  return screen.graphs.graphs.get(row)->segments.count();
}

// A client point over the boundary at `position` of row `row`.
LPARAM sigPoint(const qowSigScreen& screen, int row, int position) {
  int w = screen.virtualWidth - 20;
  int x = 10 + w * position / screen.graphs.total - (int)screen.hScroll.nPos;
  return MAKELPARAM(x, 10 + 78 * row + 40);
}

// Moves to the point and presses there, as the person does.
void sigClick(qowSigScreen& screen, int row, int position) {
  SendMessageA(screen.hwnd, WM_MOUSEMOVE, 0, sigPoint(screen, row, position));
  SendMessageA(screen.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, sigPoint(screen, row, position));
  SendMessageA(screen.hwnd, WM_LBUTTONUP, 0, sigPoint(screen, row, position));
}

// Runs the dialog on the item with the act and answer; answers run's result.
bool runSig(qowSig& dialog, const qocItemSig& item, std::function<void(qowSig&)> act,
            int answer, SigDialogScript* seen = nullptr) {
  EXPECT_TRUE(dialog.prepare(item));
  SigDialogScript script;
  script.act = act;
  script.answer = answer;
  qoWin owner;
  bool ok;
  {
    SigDialogAnswered answered(script);
    ok = dialog.run(owner, 40, 30);
  }
  if (seen) *seen = script;
  return ok;
}

// Runs of pixels of the colour along one row of the preview's picture.
int sigRuns(qowSigScreen& screen, int y, int from, int to, COLORREF colour) {
  int runs = 0;
  bool inside = false;
  for (int x = from; x < to; ++x) {
    bool hit = screen.offscreen.getPixel(x, y) == colour;
    if (hit && !inside) ++runs;
    inside = hit;
  }
  return runs;
}

}  // namespace

// The rows of each signature, the bar length, the virtual width and whether
// the preview scrolls, read off the live dialog.
TEST(qowSig, RowsAndWidthsOfTheSignature) {
  struct Case {
    const char* meter;
    std::vector<int> units;
    int total;
    int computedWidth;  // 80 pixels an eighth + 20
  };
  const Case cases[] = {
      {"4/4", {8, 16, 32, 64}, 64, 660},
      {"12/8", {8, 16, 32, 64}, 96, 980},
      {"3/16", {16, 32, 64}, 12, 100},
  };
  for (const Case& c : cases) {
    qowSig dialog;
    std::vector<int> units;
    int total = -1, width = -1, client = -1, range = -1;
    SigDialogScript seen;
    bool ok = runSig(
        dialog, SigItem(c.meter),
        [&](qowSig& d) {
          for (int i = 0; i < d.screen.graphs.graphs.count(); ++i)
            units.push_back(d.screen.graphs.graphs.get(i)->unit);
          total = d.screen.graphs.total;
          width = d.screen.virtualWidth;
          client = d.screen.clientSize.width;
          range = d.screen.hScroll.nMax;
        },
        IDCANCEL, &seen);
    EXPECT_FALSE(ok);
    EXPECT_EQ(units, c.units) << c.meter;
    EXPECT_EQ(total, c.total) << c.meter;
    ASSERT_GT(client, 600) << c.meter;
    if (c.computedWidth > client) {
      // Wider than the preview: it scrolls over the whole width.
      EXPECT_EQ(width, c.computedWidth) << c.meter;
      EXPECT_EQ(range, c.computedWidth) << c.meter;
    } else {
      // The bars fill the client area; nothing to scroll.
      EXPECT_EQ(width, client) << c.meter;
      EXPECT_EQ(range, 0) << c.meter;
    }
    EXPECT_EQ(seen.caption, qoStr("拍子の詳細設定").text());
    EXPECT_EQ(seen.frame.left, 40);
    EXPECT_EQ(seen.frame.top, 30);
    EXPECT_FALSE(seen.preparedWhileOpen);
  }
}

// 4/4 without splits: eight stems under one eighth beam in the first row;
// a split at the half bar breaks that beam in two, and the sixteenth row's.
TEST(qowSig, TheEighthRowDrawsEightNotesUnderOneBeam) {
  qowSig dialog;
  int stems = -1, beamsBefore = -1, beamsAfter = -1, sixteenthsAfter = -1, marksRow = -1;
  runSig(
      dialog, SigItem("4/4"),
      [&](qowSig& d) {
        qowSigScreen& s = d.screen;
        s.layout();
        int right = s.virtualWidth - 10;
        stems = sigRuns(s, 10 + 50, 10, right, s.noteColour);
        beamsBefore = sigRuns(s, 10 + 34, 10, right, s.noteColour);
        sigClick(s, 0, 32);
        s.layout();
        beamsAfter = sigRuns(s, 10 + 34, 10, right, s.noteColour);
        sixteenthsAfter = sigRuns(s, 10 + 78 + 34, 10, right, s.noteColour);
        // The red hover line stands in the hovered row only.
        int x = LOWORD(sigPoint(s, 0, 32));
        marksRow = s.offscreen.getPixel(x, 10 + 60) == RGB(255, 0, 0) ? 0 : -1;
      },
      IDCANCEL);
  EXPECT_EQ(stems, 8);
  EXPECT_EQ(beamsBefore, 1);
  EXPECT_EQ(beamsAfter, 2);
  EXPECT_EQ(sixteenthsAfter, 2);
  EXPECT_EQ(marksRow, 0);
}

// The interface bitmap store with image 1 of its own: a 10 x 20 picture,
// green above and blue below.
class SigMarkStore : public qocInterfaceBitmapSource {
public:
  SigMarkStore() {
    picture.create(10, 20);
    picture.fillBox(0, 0, 10, 10, RGB(0, 200, 0), 0);
    picture.fillBox(0, 10, 10, 10, RGB(0, 0, 200), 0);
    store.bitmaps[1] = &picture;
    before = install(this);
  }
  ~SigMarkStore() override {
    install(before);
    store.bitmaps[1] = nullptr;
  }
  const qocBitmapStore* listStyle() override { return &store; }
  qoBitmap* interfaceBitmap(int field) override { return field == 1 ? &picture : nullptr; }
  qoBitmap picture;
  qocBitmapStore store;
  qocInterfaceBitmapSource* before = nullptr;
};

// Each split of a row is marked with the lower half of image 1 centred on
// the split in the row's band; the other rows carry no mark there.
TEST(qowSig, SplitsAreMarkedWithTheLowerHalfOfImageOne) {
  SigMarkStore marks;
  qowSig dialog;
  COLORREF atMark = 0, aboveMark = 0, inFinerRow = 0;
  runSig(
      dialog, SigItem("4/4"),
      [&](qowSig& d) {
        qowSigScreen& s = d.screen;
        sigClick(s, 1, 16);
        s.layout();
        int x = LOWORD(sigPoint(s, 1, 16));
        int top = 10 + 78;
        atMark = s.offscreen.getPixel(x, top + 10);
        aboveMark = s.offscreen.getPixel(x, top + 4);
        inFinerRow = s.offscreen.getPixel(x, top + 78 + 10);
      },
      IDCANCEL);
  EXPECT_EQ(atMark, RGB(0, 0, 200));
  EXPECT_NE(aboveMark, RGB(0, 200, 0));
  EXPECT_NE(inFinerRow, RGB(0, 0, 200));
}

// With the screen's music font a group of one note carries a flag hooked
// to its stem's top, a group of more notes a beam and no flag; heads sit
// at the stems' feet.
TEST(qowSig, OneNoteGroupsCarryAFlagAndHeadsSitAtTheStems) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  qocDrawFontBmp font;
  ASSERT_TRUE(font.load((std::string(stage) + "\\system\\fonts").c_str()));
  qocEditMgr edit;
  edit.setMusicFont(&font);
  qocEditMgr* before = qocEditMgr::setInstance(&edit);
  struct Case {
    const char* meter;
    bool flag;
  };
  const Case cases[] = {{"1/8", true}, {"2/8", false}};
  for (const Case& c : cases) {
    qowSig dialog;
    int flagInk = -1, headInk = -1, beamInk = -1;
    runSig(
        dialog, SigItem(c.meter),
        [&](qowSig& d) {
          qowSigScreen& s = d.screen;
          s.layout();
          int right = s.virtualWidth - 10;
          // The first stem of the eighth row.
          int stem = -1;
          for (int x = 10; x < right && stem < 0; ++x)
            if (s.offscreen.getPixel(x, 10 + 45) == s.noteColour) stem = x;
          ASSERT_GE(stem, 0);
          flagInk = headInk = 0;
          for (int y = 10 + 38; y < 10 + 52; ++y)
            for (int x = stem + 2; x < stem + 12; ++x)
              flagInk += s.offscreen.getPixel(x, y) != s.background;
          for (int y = 10 + 55; y < 10 + 64; ++y)
            for (int x = stem - 8; x < stem; ++x) headInk += s.offscreen.getPixel(x, y) != s.background;
          // A beam: the stem's top row inked on for 20 pixels.
          beamInk = 1;
          for (int x = stem; x < stem + 20; ++x)
            if (s.offscreen.getPixel(x, 10 + 34) != s.noteColour) beamInk = 0;
        },
        IDCANCEL);
    EXPECT_EQ(flagInk > 0, c.flag) << c.meter << " " << flagInk;
    EXPECT_GT(headInk, 0) << c.meter;
    EXPECT_EQ(beamInk, c.flag ? 0 : 1) << c.meter;
  }
  qocEditMgr::setInstance(before);
}

// Clicks through the window: the same place twice in a row adds and
// removes; in another row the split moves there; a split in a row breaks
// that row and every finer one; the bar lines and a double click do
// nothing.
TEST(qowSig, ClicksAddRemoveAndMoveSplits) {
  struct Click {
    int row;
    int position;
  };
  struct Case {
    const char* name;
    std::vector<Click> clicks;
    std::vector<std::vector<int>> marks;  // per row
    std::vector<int> segments;            // per row
  };
  const Case cases[] = {
      {"add in eighths", {{0, 32}}, {{32}, {}, {}, {}}, {2, 2, 2, 2}},
      {"add and remove", {{0, 32}, {0, 32}}, {{}, {}, {}, {}}, {1, 1, 1, 1}},
      {"move to 32nds", {{0, 32}, {2, 32}}, {{}, {}, {32}, {}}, {1, 1, 2, 2}},
      {"move back up", {{3, 40}, {1, 40}}, {{}, {40}, {}, {}}, {1, 2, 2, 2}},
      {"64ths alone", {{3, 5}}, {{}, {}, {}, {5}}, {1, 1, 1, 2}},
      {"two splits", {{0, 16}, {1, 36}}, {{16}, {36}, {}, {}}, {2, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    qowSig dialog;
    std::vector<std::vector<int>> marks;
    std::vector<int> segments;
    runSig(
        dialog, SigItem("4/4"),
        [&](qowSig& d) {
          for (const Click& k : c.clicks) {
            SendMessageA(d.screen.hwnd, WM_MOUSEMOVE, 0, sigPoint(d.screen, k.row, k.position));
            EXPECT_EQ(d.screen.hoverRow, k.row) << c.name;
            EXPECT_EQ(d.screen.hoverPosition, k.position) << c.name;
            sigClick(d.screen, k.row, k.position);
          }
          for (int r = 0; r < 4; ++r) {
            marks.push_back(sigMarks(d.screen, r));
            segments.push_back(sigSegments(d.screen, r));
          }
        },
        IDCANCEL);
    EXPECT_EQ(marks, c.marks) << c.name;
    EXPECT_EQ(segments, c.segments) << c.name;
  }

  // The bar's start and end, and left and right of the bars, offer no
  // split; a double click changes nothing.
  qowSig dialog;
  runSig(
      dialog, SigItem("4/4"),
      [&](qowSig& d) {
        qowSigScreen& s = d.screen;
        const LPARAM points[] = {sigPoint(s, 0, 0), sigPoint(s, 0, 64), MAKELPARAM(3, 50),
                                 MAKELPARAM(s.virtualWidth - 4, 50), MAKELPARAM(100, 400)};
        for (LPARAM p : points) {
          SendMessageA(s.hwnd, WM_MOUSEMOVE, 0, p);
          EXPECT_EQ(s.hoverRow, -1) << LOWORD(p) << "," << HIWORD(p);
          SendMessageA(s.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, p);
          SendMessageA(s.hwnd, WM_LBUTTONUP, 0, p);
        }
        SendMessageA(s.hwnd, WM_MOUSEMOVE, 0, sigPoint(s, 0, 32));
        SendMessageA(s.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, sigPoint(s, 0, 32));
        for (int r = 0; r < 4; ++r) EXPECT_EQ(sigMarks(s, r), std::vector<int>()) << r;
      },
      IDCANCEL);
}

// 12/8 scrolls: a click after scrolling still lands on the boundary under
// the pointer.
TEST(qowSig, AClickInTheScrolledPreviewFindsTheBoundaryUnderThePointer) {
  qowSig dialog;
  std::vector<int> marks;
  runSig(
      dialog, SigItem("12/8"),
      [&](qowSig& d) {
        qowSigScreen& s = d.screen;
        s.setScrollPos(200, 0);
        ASSERT_EQ(s.hScroll.nPos, 200);
        sigClick(s, 0, 72);
        marks = sigMarks(s, 0);
      },
      IDCANCEL);
  EXPECT_EQ(marks, std::vector<int>({72}));
}

// Only OK writes the preview's splits into the copy; OK without a change
// gives the grouping back as it was; the caller's item is never touched.
TEST(qowSig, OkWritesTheSplitsAndCancelDoesNot) {
  struct Case {
    const char* meter;
    int answer;
    bool split;  // split the eighths at the half bar first
    bool ok;
    const char* groups;
  };
  const Case cases[] = {
      {"4/4", IDOK, true, true, "4/8 4/8 "},
      {"4/4", IDCANCEL, true, false, ""},
      {"12/8.", IDOK, false, true, "3/8 3/8 3/8 3/8 "},
      {"12/8.", IDCANCEL, true, false, "3/8 3/8 3/8 3/8 "},
      // The half bar of these 12/8 is a split already: the click takes it.
      {"12/8.", IDOK, true, true, "3/8 6/8 3/8 "},
  };
  for (const Case& c : cases) {
    SigItem item(c.meter);
    std::string before = sigGroups(item);
    qowSig dialog;
    bool ok = runSig(
        dialog, item,
        [&](qowSig& d) {
          if (c.split) sigClick(d.screen, 0, d.screen.graphs.total / 2);
        },
        c.answer);
    EXPECT_EQ(ok, c.ok) << c.meter << c.answer;
    ASSERT_NE(dialog.edited(), nullptr);
    EXPECT_EQ(sigGroups(*dialog.edited()), c.groups) << c.meter << c.answer;
    EXPECT_EQ(sigGroups(item), before);
    EXPECT_EQ(dialog.edited()->numerator, item.numerator);
  }
}

// A bar of no length (numerator 0) and a group narrower than one note
// step: nothing is drawn there and the pointer finds no split; nothing
// divides by zero.
TEST(qowSig, NoRoomToDrawOrPointIsNoFault) {
  SigItem empty("4/4");
  empty.numerator = 0;
  qowSig dialog;
  int hover = 0, inked = -1, rows = -1;
  runSig(
      dialog, empty,
      [&](qowSig& d) {
        qowSigScreen& s = d.screen;
        rows = s.graphs.graphs.count();
        for (int x = 0; x < s.virtualWidth; x += 23) {
          for (int y = 0; y < 320; y += 19) {
            SendMessageA(s.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
            if (s.hoverRow >= 0) ++hover;
            SendMessageA(s.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
          }
        }
        s.layout();
        inked = sigRuns(s, 10 + 50, 0, s.virtualWidth, s.noteColour);
      },
      IDCANCEL);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(hover, 0);
  EXPECT_EQ(inked, 0);

  // A thirty-second row split at two neighbouring sixty-fourths: the group
  // between them holds no whole note. Over it the pointer finds nothing
  // and no note is drawn; the rest of the row still works.
  qowSig narrow;
  int hoverInNarrow = 0, inkInNarrow = -1, hoverBeyond = -1;
  runSig(
      narrow, SigItem("4/4"),
      [&](qowSig& d) {
        qowSigScreen& s = d.screen;
        ASSERT_TRUE(s.graphs.splitLevel(2, 33));
        ASSERT_TRUE(s.graphs.splitLevel(2, 34));
        int w = s.virtualWidth - 20;
        int left = 10 + w * 33 / 64, right = 10 + w * 34 / 64;
        ASSERT_GT(right - left, 2);
        for (int x = left + 1; x < right; ++x) {
          SendMessageA(s.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, 10 + 78 * 2 + 40));
          if (s.hoverRow >= 0) ++hoverInNarrow;
        }
        s.layout();
        inkInNarrow = sigRuns(s, 10 + 78 * 2 + 50, left + 1, right, s.noteColour);
        SendMessageA(s.hwnd, WM_MOUSEMOVE, 0, sigPoint(s, 2, 40));
        hoverBeyond = s.hoverRow == 2 ? s.hoverPosition : -1;
      },
      IDCANCEL);
  EXPECT_EQ(hoverInNarrow, 0);
  EXPECT_EQ(inkInNarrow, 0);
  EXPECT_EQ(hoverBeyond, 40);
}

TEST(qowSig, RefusesOtherItemsAndARunWithoutAPrepare) {
  qowSig dialog;
  qoWin owner;
  qocItemTempo mark;
  EXPECT_FALSE(dialog.prepare(mark));
  EXPECT_EQ(dialog.edited(), nullptr);
  EXPECT_FALSE(dialog.run(owner, 0, 0));

  // A run uses up its prepare.
  qocItemSig item;
  ASSERT_TRUE(dialog.prepare(item));
  SigDialogScript script;
  int acted = 0;
  script.act = [&](qowSig&) { ++acted; };
  {
    SigDialogAnswered answered(script);
    EXPECT_FALSE(dialog.run(owner, 0, 0));
    EXPECT_FALSE(dialog.run(owner, 0, 0));
  }
  EXPECT_EQ(acted, 1);
  EXPECT_NE(dialog.edited(), nullptr);
}
