// The chain of an effect set's twelve positions: its geometry, the boxes,
// lines, lamps and labels it draws, and the selection, hover and commands
// that real pointer messages to a window give it.
#include "suGuiwFxChain.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../controls/suControlTestUtil.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "qocGuiSkin.h"
#include "suFxSetItem.h"

namespace fxchaintest {

using namespace sucontrols;

const int kChainId = 2132;

// The style the chain takes its colours from, with round numbers: the
// derived box fill, hover and selected fills and the line colour follow.
const Rgb kBase{40, 40, 40};
const Rgb kFace{10, 20, 90};
const Rgb kText{230, 230, 230};
const Rgb kAccent{250, 120, 50};
const Rgb kFill{60, 60, 60};      // base + 20
const Rgb kHover{90, 90, 90};     // fill + 30
const Rgb kChosen{80, 80, 80};    // fill + 20
const Rgb kLine{120, 120, 120};   // base + 80
const Rgb kLampOff{100, 0, 0};
const Rgb kLampGlow{0, 200, 0};
const Rgb kLampLit{100, 200, 0};  // the glow added over the lamp

// A chain 600 x 250 puts the 540 x 170 chain at (30, 40) of the control.
const int kWidth = 600, kHeight = 250;
const int kX0 = 30, kY0 = 40;

int boxX(int position) { return kX0 + (position - 1) % 4 * 140; }
int boxY(int position) { return kY0 + (position - 1) / 4 * 70; }

// A 2-band equaliser of the catalogue, switched on or off.
suFx* makeEffect(bool on) {
  suFxCatalog catalogue;
  catalogue.build();
  suFx* unit = createEffect(catalogue.findByLongName(qoStr("2 Band Equalizer")), 1, false, on);
  EXPECT_NE(nullptr, unit);
  return unit;
}

void styleColours(qoColorSet& colours) {
  colours.setFieldColour(suGuiwFxChain::kBaseField, colourOf(kBase));
  colours.setFieldColour(suGuiwFxChain::kFaceField, colourOf(kFace));
  colours.setFieldColour(suGuiwFxChain::kTextField, colourOf(kText));
  colours.setFieldColour(suGuiwFxChain::kAccentField, colourOf(kAccent));
}

TEST(suGuiwFxChain, ChainSize) {
  const struct {
    int n, width, height;
  } cases[] = {{1, 540, 30}, {4, 540, 30}, {5, 540, 100}, {8, 540, 100},
               {9, 540, 170}, {12, 540, 170}, {0, 0, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    int w = -7, h = -7;
    EXPECT_TRUE(suGuiwFxChain::chainSize(c.n, w, h));
    EXPECT_EQ(c.width, w) << c.n;
    EXPECT_EQ(c.height, h) << c.n;
  }
}

// Boxes are hit edge to edge; gaps, the outside and positions past the
// set's last one are 0.
TEST(suGuiwFxChain, HitPosition) {
  suFxSetItem record;
  suGuiwFxChain chain;
  chain.setBounds(0, 0, kWidth, kHeight);
  EXPECT_EQ(0, chain.hitPosition(kX0 + 5, kY0 + 5));  // no record
  chain.setRecord(&record);
  const struct {
    int x, y, position;
  } cases[] = {
      {kX0, kY0, 1},           {kX0 + 119, kY0 + 29, 1},  {kX0 + 120, kY0 + 10, 0},
      {kX0 + 139, kY0 + 10, 0}, {kX0 + 140, kY0 + 10, 2}, {kX0 + 539, kY0, 4},
      {kX0 + 540, kY0, 0},     {kX0 - 1, kY0, 0},        {kX0, kY0 - 1, 0},
      {kX0, kY0 + 30, 0},      {kX0, kY0 + 69, 0},       {kX0, kY0 + 70, 5},
      {kX0 + 290, kY0 + 150, 11}, {kX0 + 539, kY0 + 169, 12}, {kX0, kY0 + 170, 0},
      {kX0, kY0 + 210, 0},     {kX0 + 600, kY0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(c.position, chain.hitPosition(c.x, c.y)) << c.x << "," << c.y;
  // Five positions: one full row and one box; the row's other places are
  // past the end.
  record.effects.resize(6);
  chain.setRecord(&record);
  const int y0 = (kHeight - 100) / 2;
  EXPECT_EQ(5, chain.hitPosition(kX0 + 10, y0 + 80));
  EXPECT_EQ(0, chain.hitPosition(kX0 + 150, y0 + 80));
  // A set without usable positions has no boxes.
  record.effects.resize(1);
  EXPECT_EQ(0, chain.hitPosition(kX0 + 10, kY0 + 10));
}

// ---- in a real window ---------------------------------------------------------

class ChainHost : public ControlTool {
public:
  ChainHost() : ControlTool(kWidth + 40, kHeight + 40) {}
  bool drawContent(qoDraw& draw) override { return controls.drawAll(&draw); }
};

struct ChainWindow {
  ChainWindow() {
    // A window that appears under the display's pointer is told of a move
    // there: the pointer a test before left over a box would hover it.
    SetCursorPos(1279, 1023);
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    styleColours(host.colours);
    solidImage(lampOff, 6, 12, kLampOff);
    solidImage(lampGlow, 4, 4, kLampGlow);
    host.colours.resources[23] = &lampOff;
    host.colours.resources[24] = &lampGlow;
    active = makeEffect(true);
    idle = makeEffect(false);
    delete record.effects.set(3, active);
    delete record.effects.set(5, idle);
    chain.setOwner(&host.colours);
    chain.setId(kChainId);
    chain.setBounds(20, 20, kWidth, kHeight);
    chain.setRecord(&record);
    host.controls.add(&chain);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
    host.arrived.clear();
  }
  ~ChainWindow() {
    host.controls.clear();
    if (host.hwnd) host.destroyWindow();
    if (owner.hwnd) owner.destroyWindow();
  }
  // Pixels of the chain as the window shows them, in chain coordinates.
  Rgb shown(int x, int y) { return pixelAt(host.offscreen, x + 20, y + 20); }
  void send(UINT msg, int x, int y, WPARAM keys) {
    POINT at = {x + 20, y + 20};
    ClientToScreen(host.hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(host.hwnd, msg, keys, MAKELPARAM(x + 20, y + 20));
  }
  void moveTo(int x, int y) {
    send(WM_MOUSEMOVE, x, y, 0);
    pumpRounds();
  }
  void click(int x, int y) {
    send(WM_MOUSEMOVE, x, y, 0);
    send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    send(WM_LBUTTONUP, x, y, 0);
    pumpRounds();
  }
  void doubleClick(int x, int y) {
    click(x, y);
    send(WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
    send(WM_LBUTTONUP, x, y, 0);
    pumpRounds();
  }
  void rightClick(int x, int y) {
    send(WM_MOUSEMOVE, x, y, 0);
    send(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
    send(WM_RBUTTONUP, x, y, 0);
    pumpRounds();
  }
  // The commands that arrived, the chain's own number excluded.
  std::vector<int> commands() {
    pumpRounds();
    std::vector<int> out;
    for (auto& p : host.arrived) out.push_back((int)LOWORD(p.first));
    host.arrived.clear();
    return out;
  }

  ToolOwner owner;
  ChainHost host;
  qoBitmap lampOff, lampGlow;
  suFxSetItem record;
  suFx* active = nullptr;
  suFx* idle = nullptr;
  suGuiwFxChain chain;
};

// Three rows of four boxes, joined from the lead-in dot through the row
// changes to an end marker after the twelfth box, nothing below.
TEST(suGuiwFxChainWindow, ThreeRowsOfFourAndAnEndMarker) {
  ChainWindow w;
  for (int p = 1; p <= 12; ++p) {
    const int x = boxX(p), y = boxY(p), mid = y + 15;
    EXPECT_EQ(kFill, w.shown(x + 2, y + 2)) << p;
    EXPECT_EQ(kFill, w.shown(x + 117, y + 27)) << p;
    EXPECT_EQ(kLine, w.shown(x, y + 5)) << p;         // left frame
    EXPECT_EQ(kLine, w.shown(x + 119, y + 25)) << p;  // right frame
    EXPECT_EQ(kLine, w.shown(x + 60, y)) << p;        // top frame
    EXPECT_EQ(kLine, w.shown(x + 60, y + 29)) << p;   // bottom frame
    EXPECT_EQ(kLine, w.shown(x + 130, mid)) << p;     // the line after it
    EXPECT_EQ(kFace, w.shown(x + 130, y + 3)) << p;   // the gap above that line
    EXPECT_EQ(kFace, w.shown(x + 60, y - 5)) << p;
  }
  // The lead-in and its dot at x0 - 20.
  EXPECT_EQ(kLine, w.shown(kX0 - 10, kY0 + 15));
  EXPECT_EQ(kLine, w.shown(kX0 - 20, kY0 + 15));
  EXPECT_EQ(kLine, w.shown(kX0 - 22, kY0 + 13));  // inside the dot
  EXPECT_EQ(kFace, w.shown(kX0 - 30, kY0 + 15));
  // Row changes: down at x0 + 560 to the gap's middle, left to x0 - 20,
  // down to the next row and into its first box.
  for (int row = 0; row < 2; ++row) {
    const int mid = kY0 + row * 70 + 15, gap = kY0 + row * 70 + 50;
    EXPECT_EQ(kLine, w.shown(kX0 + 560, mid + 20)) << row;
    EXPECT_EQ(kLine, w.shown(kX0 + 300, gap)) << row;
    EXPECT_EQ(kLine, w.shown(kX0 - 20, gap + 10)) << row;
    EXPECT_EQ(kLine, w.shown(kX0 - 10, mid + 70)) << row;
    EXPECT_EQ(kFace, w.shown(kX0 + 300, gap - 5)) << row;
  }
  // After the twelfth box: the end marker, and no way down.
  const int lastMid = kY0 + 140 + 15;
  EXPECT_EQ(kLine, w.shown(kX0 + 560, lastMid));
  EXPECT_EQ(kLine, w.shown(kX0 + 563, lastMid + 3));  // the marker's body
  EXPECT_EQ(kFace, w.shown(kX0 + 560, lastMid + 10));
  EXPECT_EQ(kFace, w.shown(kX0 + 300, kY0 + 190));
  EXPECT_EQ(kFace, w.shown(kX0 + 60, kY0 + 205));  // nothing below
}

// The label's ink (pixels that are not the fill) between the lamp and the
// right frame, as a picture cut to its bounding box.
std::vector<std::string> ink(qoBitmap& image, int x0, int y0, int x1, int y1, const Rgb& fill) {
  int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!(pixelAt(image, x, y) == fill)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  std::vector<std::string> rows;
  for (int y = top; y <= bottom; ++y) {
    std::string row;
    for (int x = left; x <= right; ++x) row += pixelAt(image, x, y) == fill ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

// An empty position shows only its number beside an unlit lamp; a
// position whose effect is on lights it, one whose effect is off does not,
// and both add the effect's short type name.
TEST(suGuiwFxChainWindow, LabelsAndLamps) {
  ChainWindow w;
  const struct {
    int position;
    Rgb lamp;
  } lamps[] = {{7, kLampOff}, {3, kLampLit}, {5, kLampOff}, {12, kLampOff}};
  for (const auto& c : lamps) {
    EXPECT_EQ(c.lamp, w.shown(boxX(c.position) + 11, boxY(c.position) + 15)) << c.position;
    EXPECT_EQ(kLampOff, w.shown(boxX(c.position) + 8, boxY(c.position) + 10)) << c.position;
  }
  // "07" exactly: the ink of box 7 is the ink of the text "07" in the same
  // font on the same fill.
  qoBitmap reference;
  reference.create(120, 30);
  reference.setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  reference.fillBox(0, 0, 120, 30, colourOf(kFill), 0);
  reference.textOut(10, 5, "07", colourOf(kText));
  const std::vector<std::string> expected = ink(reference, 0, 0, 120, 30, kFill);
  ASSERT_FALSE(expected.empty());
  const int labelLeft = boxX(7) + 8 + 6;
  EXPECT_EQ(expected, ink(w.host.offscreen, labelLeft + 20, boxY(7) + 21, boxX(7) + 119 + 20,
                          boxY(7) + 29 + 20, kFill));
  // Centred between the lamp and the right edge.
  const std::vector<std::string> seven = expected;
  int first = -1, last = -1;
  for (int x = labelLeft; x < boxX(7) + 119; ++x)
    for (int y = boxY(7) + 1; y < boxY(7) + 29; ++y)
      if (!(w.shown(x, y) == kFill)) {
        if (first < 0) first = x;
        last = x;
      }
  const int centre = (labelLeft + boxX(7) + 120) / 2;
  EXPECT_LE(std::abs((first + last) / 2 - centre), 2) << first << ".." << last;
  // With an effect: "03:" and the short name, wider than a number alone.
  reference.fillBox(0, 0, 120, 30, colourOf(kFill), 0);
  reference.textOut(4, 5, (std::string("03:") + w.active->descriptor.shortName.text()).c_str(),
                    colourOf(kText));
  EXPECT_EQ(ink(reference, 0, 0, 120, 30, kFill),
            ink(w.host.offscreen, boxX(3) + 14 + 20, boxY(3) + 21, boxX(3) + 119 + 20,
                boxY(3) + 29 + 20, kFill));
  EXPECT_GT(ink(w.host.offscreen, boxX(3) + 14 + 20, boxY(3) + 21, boxX(3) + 139,
                boxY(3) + 49, kFill)[0].size(),
            seven[0].size());
}

// A press selects the box under it, framed in the accent colour; the
// pointer's box is filled lighter; a press outside every box selects none.
TEST(suGuiwFxChainWindow, SelectionAndHover) {
  ChainWindow w;
  w.moveTo(boxX(2) + 60, boxY(2) + 20);
  EXPECT_EQ(2, w.chain.hovered);
  EXPECT_EQ(kHover, w.shown(boxX(2) + 2, boxY(2) + 2));
  EXPECT_EQ(kLine, w.shown(boxX(2), boxY(2) + 5));
  w.moveTo(boxX(2) + 130, boxY(2) + 5);  // the gap
  EXPECT_EQ(0, w.chain.hovered);
  EXPECT_EQ(kFill, w.shown(boxX(2) + 2, boxY(2) + 2));

  w.click(boxX(6) + 60, boxY(6) + 20);
  EXPECT_EQ(6, w.chain.selectedPosition());
  EXPECT_EQ(kHover, w.shown(boxX(6) + 2, boxY(6) + 2));  // still under the pointer
  w.moveTo(kX0 - 25, 5);
  EXPECT_EQ(kChosen, w.shown(boxX(6) + 2, boxY(6) + 2));
  for (int p = 1; p <= 12; ++p) {
    const Rgb frame = p == 6 ? kAccent : kLine;
    EXPECT_EQ(frame, w.shown(boxX(p), boxY(p) + 5)) << p;
    EXPECT_EQ(frame, w.shown(boxX(p) + 60, boxY(p))) << p;
    EXPECT_EQ(frame, w.shown(boxX(p) + 119, boxY(p) + 29)) << p;
    if (p != 6) {
      EXPECT_EQ(kFill, w.shown(boxX(p) + 2, boxY(p) + 2)) << p;
    }
  }
  // A plain press sends nothing.
  EXPECT_TRUE(w.commands().empty());

  w.click(boxX(6) + 130, boxY(6) + 5);
  EXPECT_EQ(0, w.chain.selectedPosition());
  for (int p = 1; p <= 12; ++p) EXPECT_EQ(kLine, w.shown(boxX(p), boxY(p) + 5)) << p;
}

// Double clicks ask to open an effect's editor or to add one; the right
// button asks for the menu, selecting the box first.
TEST(suGuiwFxChainWindow, Commands) {
  const struct {
    const char* what;
    int x, y;
    bool right;
    int selected;
    int command;
  } cases[] = {
      {"double click on an effect", boxX(3) + 60, boxY(3) + 15, false, 3, 2146},
      {"double click on an effect that is off", boxX(5) + 60, boxY(5) + 15, false, 5, 2146},
      {"double click on an empty position", boxX(7) + 60, boxY(7) + 15, false, 7, 2141},
      {"double click in a gap", boxX(7) + 130, boxY(7) + 5, false, 0, 2141},
      {"right press on an effect", boxX(3) + 60, boxY(3) + 15, true, 3, 2140},
      {"right press on an empty position", boxX(12) + 10, boxY(12) + 10, true, 12, 2140},
      {"right press outside", 2, 2, true, 0, 2140},
  };
  ChainWindow w;
  for (const auto& c : cases) {
    if (c.right)
      w.rightClick(c.x, c.y);
    else
      w.doubleClick(c.x, c.y);
    EXPECT_EQ(c.selected, w.chain.selectedPosition()) << c.what;
    EXPECT_EQ(std::vector<int>{c.command}, w.commands()) << c.what;
  }
}

// The press answers: 1 for a double click and for a command sent, else 0.
TEST(suGuiwFxChain, PressAnswers) {
  PostBox box;
  suFxSetItem record;
  suGuiwFxChain chain;
  chain.setBounds(0, 0, kWidth, kHeight);
  chain.setRecord(&record);
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, boxX(1) + 5, boxY(1) + 5);
  event.button = 1;
  EXPECT_EQ(0, chain.onMouseDown(&event));
  EXPECT_EQ(1, chain.selectedPosition());
  event.doubleClick = true;
  EXPECT_EQ(1, chain.onMouseDown(&event));
  event.doubleClick = false;
  event.button = 2;
  EXPECT_EQ(1, chain.onMouseDown(&event));
  EXPECT_EQ((Posts{{2141, 0}, {2140, 0}}), box.commands());
}

// Without a record the chain is only its face colour and takes no press;
// unbinding a shown record clears it again.
TEST(suGuiwFxChainWindow, NoRecord) {
  ChainWindow w;
  w.chain.setRecord(nullptr);
  w.host.redraw();
  pumpRounds();
  for (int p : {1, 6, 12}) EXPECT_EQ(kFace, w.shown(boxX(p) + 2, boxY(p) + 2)) << p;
  EXPECT_EQ(kFace, w.shown(kX0 - 20, kY0 + 15));
  EXPECT_EQ(kFace, w.shown(kX0 + 560, kY0 + 155));
  w.doubleClick(boxX(3) + 60, boxY(3) + 15);
  w.rightClick(boxX(3) + 60, boxY(3) + 15);
  EXPECT_EQ(0, w.chain.selectedPosition());
  EXPECT_EQ(0, w.chain.hovered);
  EXPECT_TRUE(w.commands().empty());
  PostBox box;
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, 20 + boxX(3) + 60, 20 + boxY(3) + 15);
  event.doubleClick = true;
  EXPECT_EQ(0, w.chain.onMouseDown(&event));
  EXPECT_TRUE(box.commands().empty());
}

// The colours come from the style when a record is bound; without an
// owner the dark style's.
TEST(suGuiwFxChain, ColoursFromTheStyle) {
  suFxSetItem record;
  suGuiwFxChain chain;
  EXPECT_EQ(RGB(50, 50, 50), chain.boxFill);
  EXPECT_EQ(RGB(110, 110, 110), chain.lineColour);
  qoColorSet style;
  styleColours(style);
  style.setFieldColour(suGuiwFxChain::kBaseField, RGB(200, 10, 240));
  chain.setOwner(&style);
  chain.setRecord(&record);
  EXPECT_EQ(RGB(220, 30, 255), chain.boxFill);  // clamped at 255
  EXPECT_EQ(RGB(250, 60, 255), chain.hoverFill);
  EXPECT_EQ(RGB(240, 50, 255), chain.selectedFill);
  EXPECT_EQ(RGB(255, 90, 255), chain.lineColour);
  EXPECT_EQ(colourOf(kFace), chain.faceColour);
  EXPECT_EQ(colourOf(kText), chain.textColour);
  EXPECT_EQ(colourOf(kAccent), chain.accentColour);
}

// With the skin's own pictures (the sound windows' dark style): every box
// shows the lamp, and only the position whose effect is on has it lit.
TEST(suGuiwFxChain, TheSkinsLamp) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set (run through wine-run)";
  qocGuiSkin skin;
  ASSERT_TRUE(skin.load((std::string(stage) + "\\system\\mui").c_str()));
  qoBitmap* lamp = skin.darkStyle.resource(23);
  ASSERT_NE(nullptr, lamp);
  ASSERT_GT(lamp->width(), 0);
  suFxSetItem record;
  delete record.effects.set(3, makeEffect(true));
  delete record.effects.set(5, makeEffect(false));
  suGuiwFxChain chain;
  chain.setOwner(&skin.darkStyle);
  chain.setBounds(0, 0, kWidth, kHeight);
  chain.setRecord(&record);
  auto lampArea = [&](int position) {
    std::string out;
    for (int y = boxY(position) + 1; y < boxY(position) + 29; ++y)
      for (int x = boxX(position) + 8; x < boxX(position) + 8 + lamp->width(); ++x) {
        const Rgb c = pixelAt(chain.surface, x, y);
        out += std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ";";
      }
    return out;
  };
  const Rgb fill = pixelAt(chain.surface, boxX(7) + 2, boxY(7) + 2);
  std::string plain;
  for (int i = 0; i < 28 * lamp->width(); ++i)
    plain += std::to_string(fill.r) + "," + std::to_string(fill.g) + "," + std::to_string(fill.b) + ";";
  EXPECT_NE(plain, lampArea(7));
  EXPECT_EQ(lampArea(7), lampArea(5));
  EXPECT_EQ(lampArea(7), lampArea(12));
  EXPECT_NE(lampArea(7), lampArea(3));
}

}  // namespace fxchaintest
