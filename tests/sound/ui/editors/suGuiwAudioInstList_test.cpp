#include "suGuiwAudioInstList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../../base/core/qoTraceCapture.h"
#include "../controls/suControlTestUtil.h"
#include "qoDraw.h"
#include "qocGuiSkin.h"
#include "suInstFile.h"
#include "suPresetStore.h"
#include "suRack.h"
#include "suWs.h"

namespace audioinstlisttest {

using namespace sucontrols;
using List = suGuiwAudioInstList;

// One document of the workstation: location 1 work, 2 installed, 0 none.
suInstFile* addDocument(suWs& ws, const char* name, int location, int state = 4, int kind = 1,
                        int date = 20240101, int time = 120000) {
  suInstFile* document = new suInstFile(kind);
  document->state = state;
  document->header.kind = location;
  document->header.name = name;
  document->id.date = date;
  document->id.time = time;
  EXPECT_TRUE(ws.openInstruments.append(document));
  return document;
}

std::vector<std::string> workNames(const List& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.workCount(); ++i) out.push_back(list.workEntryAt(i)->header.name.text());
  return out;
}

std::vector<std::string> systemNames(const List& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.systemCount(); ++i)
    out.push_back(list.systemEntryAt(i)->header.name.text());
  return out;
}

// ---- Groups ---------------------------------------------------------------

// Only documents in state 4 or 5 are listed, by their location; a rebuild
// starts from empty groups.
TEST(suGuiwAudioInstList, ListsOnlyStatesFourAndFiveByLocation) {
  suWs ws;
  const struct {
    const char* name;
    int location;
    int state;
  } documents[] = {{"w0", 1, 0}, {"w1", 1, 1}, {"w2", 1, 2}, {"w3", 1, 3}, {"w4", 1, 4},
                   {"w5", 1, 5}, {"w6", 1, 6}, {"s1", 2, 1}, {"s4", 2, 4}, {"s5", 2, 5},
                   {"s7", 2, 7}, {"n4", 0, 4}, {"n5", 3, 5}};
  for (const auto& d : documents) addDocument(ws, d.name, d.location, d.state);
  List list;
  list.setBounds(0, 0, 200, 150);
  ASSERT_TRUE(list.rebuild(&ws));
  EXPECT_EQ((std::vector<std::string>{"w4", "w5"}), workNames(list));
  EXPECT_EQ((std::vector<std::string>{"s4", "s5"}), systemNames(list));
  EXPECT_EQ(-1, list.workIndexOf(ws.openInstruments.at(1)));
  EXPECT_EQ(-1, list.systemIndexOf(ws.openInstruments.at(7)));
  EXPECT_EQ(nullptr, list.workEntryAt(2));
  EXPECT_EQ(nullptr, list.systemEntryAt(-1));

  // A document that leaves the listed states goes with the next rebuild.
  ws.openInstruments.at(4)->state = 1;
  ASSERT_TRUE(list.rebuild(&ws));
  EXPECT_EQ((std::vector<std::string>{"w5"}), workNames(list));
  EXPECT_EQ(2, list.systemCount());
}

// A rebuild without a workstation empties the list; a command without a
// window to post to is not sent. Both log and answer false.
TEST(suGuiwAudioInstList, FailuresAreLogged) {
  suWs ws;
  addDocument(ws, "a", 1);
  List list;
  list.setBounds(0, 0, 200, 150);
  ASSERT_TRUE(list.rebuild(&ws));
  qoTraceCapture trace;
  EXPECT_FALSE(list.rebuild(nullptr));
  EXPECT_EQ(0, list.workCount());
  EXPECT_EQ(4, list.contentHeight);
  qoWin noHandle;
  EXPECT_FALSE(list.sendCommand(nullptr, 1423));
  EXPECT_FALSE(list.sendCommand(&noHandle, 1423));
  const std::vector<std::string> lines = trace.messages();
  ASSERT_EQ(3u, lines.size());
  for (const std::string& line : lines) EXPECT_EQ(0u, line.find("E:suGuiwAudioInstList:")) << line;
}

// Names by their bytes as unsigned values (a half-width katakana after the
// Latin letters, upper case first); equal names by the identifier's date,
// then its time.
TEST(suGuiwAudioInstList, SortsByNameThenDateAndTime) {
  suWs ws;
  const struct {
    const char* name;
    int date;
    int time;
  } documents[] = {{"ｱ", 20240101, 0},          {"Piano", 20240105, 120000},
                   {"a", 20240101, 0},          {"Piano", 20240101, 235959},
                   {"B", 20240101, 0},          {"Piano", 20240105, 80000},
                   {"ab", 20240101, 0},         {"Pian", 20250101, 0}};
  for (const auto& d : documents) {
    addDocument(ws, d.name, 1, 4, 1, d.date, d.time);
    addDocument(ws, d.name, 2, 5, 1, d.date, d.time);
  }
  List list;
  list.setBounds(0, 0, 200, 150);
  ASSERT_TRUE(list.rebuild(&ws));
  const std::vector<std::string> names = {"B", "Pian", "Piano", "Piano", "Piano", "a", "ab", "ｱ"};
  EXPECT_EQ(names, workNames(list));
  EXPECT_EQ(names, systemNames(list));
  const int expectedStamps[][2] = {{20240101, 235959}, {20240105, 80000}, {20240105, 120000}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(expectedStamps[i][0], list.workEntryAt(2 + i)->id.date) << i;
    EXPECT_EQ(expectedStamps[i][1], list.workEntryAt(2 + i)->id.time) << i;
    EXPECT_EQ(expectedStamps[i][1], list.systemEntryAt(2 + i)->id.time) << i;
  }
  // The comparison itself, both ways round and for equal entries.
  const suInstFile* early = list.workEntryAt(2);
  const suInstFile* late = list.workEntryAt(4);
  EXPECT_LT(List::compareEntries(early, late), 0);
  EXPECT_GT(List::compareEntries(late, early), 0);
  EXPECT_EQ(0, List::compareEntries(early, list.systemEntryAt(2)));
}

// Each group that has rows takes its header and rows; an empty one no room.
TEST(suGuiwAudioInstList, LayoutOfTheGroups) {
  const struct {
    int work, system;
    int workTop, workHeight, systemTop, systemHeight, content;
  } cases[] = {{0, 0, 0, 0, 0, 0, 4},
               {1, 0, 20, 30, 0, 0, 54},
               {0, 2, 0, 0, 20, 62, 86},
               {2, 3, 20, 62, 102, 94, 200}};
  for (const auto& c : cases) {
    suWs ws;
    for (int i = 0; i < c.work; ++i) addDocument(ws, "w", 1);
    for (int i = 0; i < c.system; ++i) addDocument(ws, "s", 2);
    List list;
    list.setBounds(0, 0, 200, 100);
    ASSERT_TRUE(list.rebuild(&ws));
    const std::string label = std::to_string(c.work) + "/" + std::to_string(c.system);
    EXPECT_EQ(c.workTop, list.workTop) << label;
    EXPECT_EQ(c.workHeight, list.workHeight) << label;
    EXPECT_EQ(c.systemTop, list.systemTop) << label;
    EXPECT_EQ(c.systemHeight, list.systemHeight) << label;
    EXPECT_EQ(c.content, list.contentHeight) << label;
    EXPECT_EQ(c.content, list.scroll.total) << label;
    EXPECT_EQ(c.content > 100, list.barShown()) << label;
  }
}

// The rebuild refreshes each document's status: the first row button shows
// for a work instrument with changes only, and its command comes from the
// document.
TEST(suGuiwAudioInstList, RebuildRefreshesTheRowButtons) {
  suWs ws;
  suInstFile* work = addDocument(ws, "w", 1);
  suInstFile* clean = addDocument(ws, "v", 1);
  suInstFile* installed = addDocument(ws, "s", 2);
  work->modified = 1;
  installed->modified = 1;
  installed->modifiedShown = 1;  // stale: the rebuild recomputes it
  work->codes[0] = 5001;
  List list;
  list.setBounds(0, 0, 200, 150);
  ASSERT_TRUE(list.rebuild(&ws));
  EXPECT_EQ(1, work->modifiedShown);
  EXPECT_EQ(0, installed->modifiedShown);
  // Rows: header 0..20, "v" 20..50, "w" 52..82, header, "s" 102..132. The
  // first button sits at the right margin, vertically centred.
  EXPECT_EQ(5001, list.buttonAt(qoPoint(173, 55), work));
  EXPECT_EQ(5001, list.buttonAt(qoPoint(197, 78), work));
  const qoPoint misses[] = {{172, 66}, {198, 66}, {185, 54}, {185, 79}};
  for (const qoPoint& p : misses) EXPECT_EQ(0, list.buttonAt(p, work)) << p.x << "," << p.y;
  EXPECT_EQ(0, list.buttonAt(qoPoint(185, 35), clean));
  EXPECT_EQ(0, list.buttonAt(qoPoint(185, 117), installed));
  EXPECT_EQ(0, list.buttonAt(qoPoint(185, 66), nullptr));
}

// ---- Hit test and scrolling -------------------------------------------------

struct ThreeRows {
  ThreeRows(int x = 0, int y = 0) {
    a = addDocument(ws, "A", 1);
    b = addDocument(ws, "B", 1);
    c = addDocument(ws, "C", 2);
    list.setBounds(x, y, 200, 150);
    EXPECT_TRUE(list.rebuild(&ws));
  }
  suWs ws;
  suInstFile* a;
  suInstFile* b;
  suInstFile* c;
  List list;
};

// The texts a paint draws: headers (textOut) and names (one line each).
class TextLog : public DrawLog {
public:
  bool drawTextLine(int x, int y, int w, int h, qoStr text, COLORREF c, int align) override {
    note("line %d %d %d %d '%s' %s %d", x, y, w, h, text.text(),
         ctrlkind::colourName(c).c_str(), align);
    return true;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
      if (call.compare(0, 5, "text ") == 0 || call.compare(0, 5, "line ") == 0) out.push_back(call);
    return out;
  }
};

// A group without rows has no header; each header sits 4 pixels in,
// vertically centred above its rows, and moves with the scroll position.
// Names start after the kind picture's room (none without a rack) and
// end at the buttons' margin.
TEST(suGuiwAudioInstList, HeadersOnlyForGroupsWithRows) {
  const std::string work = "text 4 %d 'Audio 楽器リスト - Work Preset' 000000";
  const std::string system = "text 4 %d 'Audio 楽器リスト - System Preset' 000000";
  auto at = [](const std::string& format, int y) {
    char line[128];
    snprintf(line, sizeof line, format.c_str(), y);
    return std::string(line);
  };
  {
    suWs ws;
    addDocument(ws, "s", 2);
    List list;
    list.setBounds(0, 0, 200, 100);
    ASSERT_TRUE(list.rebuild(&ws));
    TextLog log;
    ASSERT_TRUE(list.paint(log));
    EXPECT_EQ((std::vector<std::string>{at(system, 4), "line 9 29 189 12 's' 000000 1"}),
              log.texts());
  }
  {
    ThreeRows f;
    f.list.scroll.setPosition(10);
    TextLog log;
    ASSERT_TRUE(f.list.paint(log));
    EXPECT_EQ((std::vector<std::string>{at(work, -6), "line 9 19 189 12 'A' 000000 1",
                                        "line 9 51 189 12 'B' 000000 1", at(system, 76),
                                        "line 9 101 189 12 'C' 000000 1"}),
              log.texts());
  }
  {
    suWs ws;
    List list;
    list.setBounds(0, 0, 200, 100);
    ASSERT_TRUE(list.rebuild(&ws));
    TextLog log;
    ASSERT_TRUE(list.paint(log));
    EXPECT_TRUE(log.texts().empty());
  }
}

// Headers and the space below the rows hit nothing; the gap between two
// rows is split between them, so a row's own top line is that row's.
TEST(suGuiwAudioInstList, HitTestOverRowsHeadersAndGaps) {
  ThreeRows f(10, 30);
  const struct {
    int x, y;
    int row;  // 0 A, 1 B, 2 C, -1 none
  } cases[] = {{50, 5, -1},   {50, 19, -1}, {50, 20, 0},  {50, 49, 0},   {50, 50, 0},
               {50, 51, 1},   {50, 52, 1},  {50, 81, 1},  {50, 82, -1},  {50, 101, -1},
               {50, 102, 2},  {50, 131, 2}, {50, 132, -1}, {50, 149, -1}, {0, 30, 0},
               {199, 30, 0},  {-1, 30, -1}, {200, 30, -1}, {50, -1, -1},  {50, 150, -1}};
  suInstFile* rows[] = {f.a, f.b, f.c};
  for (const auto& c : cases) {
    suInstFile* expected = c.row < 0 ? nullptr : rows[c.row];
    EXPECT_EQ(expected, f.list.hitTest(qoPoint(c.x + 10, c.y + 30))) << c.x << "," << c.y;
  }
}

// A list with more rows than it shows: the bar takes the right 16 pixels,
// hits there find no row, and y counts from the scroll position.
TEST(suGuiwAudioInstList, HitTestWithTheBarShownAndScrolled) {
  suWs ws;
  std::vector<suInstFile*> rows;
  for (int i = 0; i < 10; ++i) rows.push_back(addDocument(ws, std::string(1, 'a' + i).c_str(), 1));
  List list;
  list.setBounds(0, 0, 200, 100);
  ASSERT_TRUE(list.rebuild(&ws));
  ASSERT_TRUE(list.barShown());
  EXPECT_EQ(184, list.visibleWidth());
  EXPECT_EQ(rows[0], list.hitTest(qoPoint(183, 30)));
  EXPECT_EQ(nullptr, list.hitTest(qoPoint(184, 30)));
  list.scroll.setPosition(100);
  // Content y 130 lies in row 3 (116..146).
  EXPECT_EQ(rows[3], list.hitTest(qoPoint(50, 30)));
  qoRect r;
  ASSERT_TRUE(list.rowRect(rows[3], r));
  EXPECT_EQ(116, r.y);
  EXPECT_EQ(184, r.width);
  suInstFile stranger;
  EXPECT_FALSE(list.rowRect(&stranger, r));
}

// Selecting scrolls just enough to show the row; a row taller than the
// list puts its top at the scroll position.
TEST(suGuiwAudioInstList, EnsureVisibleScrollsTheSelectionIntoView) {
  suWs ws;
  std::vector<suInstFile*> rows;
  for (int i = 0; i < 10; ++i) rows.push_back(addDocument(ws, std::string(1, 'a' + i).c_str(), 1));
  List list;
  list.setBounds(0, 0, 200, 100);
  ASSERT_TRUE(list.rebuild(&ws));  // rows at 20 + 32 i, content 342
  const struct {
    int row;
    int position;
  } steps[] = {{0, 0}, {5, 110}, {2, 84}, {3, 84}, {9, 238}, {0, 20}};
  for (const auto& s : steps) {
    ASSERT_TRUE(list.select(rows[s.row]));
    EXPECT_EQ(rows[s.row], list.selected());
    EXPECT_EQ(s.position, list.scroll.position) << s.row;
  }
  // Nothing to do without a selection or for an unlisted instrument.
  suInstFile stranger;
  list.select(&stranger);
  EXPECT_EQ(20, list.scroll.position);
  list.clearSelection();
  EXPECT_TRUE(list.ensureVisible());
  EXPECT_EQ(20, list.scroll.position);
  // Lower than a row.
  list.setBounds(0, 0, 200, 20);
  list.select(rows[4]);
  EXPECT_EQ(148, list.scroll.position);
  list.select(rows[1]);
  EXPECT_EQ(52, list.scroll.position);
}

TEST(suGuiwAudioInstList, DeselectIfOnlyForTheSelectedInstrument) {
  ThreeRows f;
  f.list.select(f.b);
  EXPECT_FALSE(f.list.deselectIf(f.a));
  EXPECT_FALSE(f.list.deselectIf(nullptr));
  EXPECT_EQ(f.b, f.list.selected());
  EXPECT_TRUE(f.list.deselectIf(f.b));
  EXPECT_EQ(nullptr, f.list.selected());
  // A rebuild keeps the selection.
  f.list.select(f.c);
  ASSERT_TRUE(f.list.rebuild(&f.ws));
  EXPECT_EQ(f.c, f.list.selected());
}

// ---- In a real window --------------------------------------------------------

const Rgb kStripBase{0, 0, 0};
// Icon cell n of the skin's strip is (20 + 10 n, 60, 40).
Rgb iconCell(int n) { return Rgb{20 + 10 * n, 60, 40}; }
// drawIcon's pressed look adds (200, 50, 0).
Rgb pressedCell(int n) { return Rgb{std::min(255, 20 + 10 * n + 200), 110, 40}; }
const Rgb kOver{0, 160, 0};
const Rgb kRowBack{0xF0, 0xF0, 0xF0};      // suRack::kNormalBack
const Rgb kSelectedBack{0xDC, 0xF0, 0xFF};  // suRack::kSelectedBack
const Rgb kInk{0, 0, 0};                    // suRack::kNormalText
// The rack's slot pictures 0 (placeholder), 2 (sampler), 3 (kind 8), 4 (rest).
const Rgb kKindColours[5] = {{200, 0, 0}, {0, 0, 0}, {0, 0, 200}, {0, 200, 200}, {200, 200, 0}};
const int kIconSize = 16;

class ListHost : public ControlTool {
public:
  ListHost() : ControlTool(240, 360) {}
  bool drawContent(qoDraw& draw) override { return controls.drawAll(&draw); }
};

// The list at (10, 10), 200 x 150, in a tool window, with the skin's icon
// strip and over mark and the rack's slot pictures in known colours.
struct ListWindow {
  ListWindow() {
    SetCursorPos(1279, 1023);
    EXPECT_TRUE(qocGuiSkin::createGlobal());
    EXPECT_TRUE(suRack::createGlobal());
    qocGuiSkin* skin = qocGuiSkin::instance();
    qoBitmap* strip = skin->picture(qocGuiSkin::kIconStrip);
    strip->create(12 * qocGuiSkin::kIconWidth, qocGuiSkin::kIconHeight);
    for (int n = 0; n < 12; ++n)
      for (int y = 0; y < qocGuiSkin::kIconHeight; ++y)
        for (int x = 0; x < qocGuiSkin::kIconWidth; ++x)
          putPixel(*strip, n * qocGuiSkin::kIconWidth + x, y, iconCell(n));
    solidImage(*skin->picture(51), 12, 10, kOver);
    for (int n : {0, 2, 3, 4})
      solidImage(suRack::instance()->pictures[n], kIconSize, kIconSize, kKindColours[n]);
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    list.setBounds(10, 10, 200, 150);
    host.controls.add(&list);
    EXPECT_TRUE(host.open(owner));
    pumpRounds();
    host.arrived.clear();
  }
  ~ListWindow() {
    host.controls.clear();
    if (host.hwnd) host.destroyWindow();
    if (owner.hwnd) owner.destroyWindow();
    suRack::destroyGlobal();
    qocGuiSkin::destroyGlobal();
  }
  void rebuild() {
    EXPECT_TRUE(list.rebuild(&ws));
    host.redraw();
    pumpRounds();
  }
  // Pixels as the window shows them, in list coordinates.
  Rgb shown(int x, int y) { return pixelAt(host.offscreen, x + 10, y + 10); }
  void send(UINT msg, int x, int y, WPARAM keys) {
    POINT at = {x + 10, y + 10};
    ClientToScreen(host.hwnd, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(host.hwnd, msg, keys, MAKELPARAM(x + 10, y + 10));
  }
  void press(int x, int y) {
    send(WM_MOUSEMOVE, x, y, 0);
    send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    pumpRounds();
  }
  void drag(int x, int y) {
    send(WM_MOUSEMOVE, x, y, MK_LBUTTON);
    pumpRounds();
  }
  void release(int x, int y) {
    send(WM_LBUTTONUP, x, y, 0);
    pumpRounds();
  }
  std::vector<int> commands() {
    pumpRounds();
    std::vector<int> out;
    for (auto& p : host.arrived) out.push_back((int)LOWORD(p.first));
    host.arrived.clear();
    return out;
  }
  // Columns x0 .. x1 - 1 of rows y0 .. y1 - 1 that hold the colour.
  int count(int x0, int x1, int y0, int y1, const Rgb& colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (shown(x, y) == colour) ++n;
    return n;
  }

  suWs ws;
  ToolOwner owner;
  ListHost host;
  List list;
};

// Rows: work header 0..20, "a" 20..50 (button shown), "b" 52..82; system
// header 82..102, "s" 102..132. The first button lies at 173..198 and
// 3..27 below its row's top.
struct ButtonRows : ListWindow {
  ButtonRows() {
    w = addDocument(ws, "a", 1);
    w->modified = 1;
    w->codes[0] = 5001;
    v = addDocument(ws, "b", 1);
    s = addDocument(ws, "s", 2);
    rebuild();
  }
  suInstFile* w;
  suInstFile* v;
  suInstFile* s;
};

// Pressing a row button of an unselected row selects the row at once and
// posts the button's command only on the release.
TEST(suGuiwAudioInstListWindow, RowButtonSelectsAndPostsOnRelease) {
  ButtonRows f;
  f.list.select(f.s);
  f.press(185, 35);
  EXPECT_EQ(f.w, f.list.selected());
  EXPECT_TRUE(f.commands().empty());
  // Held: drawn pressed.
  EXPECT_EQ(pressedCell(9), f.shown(185, 35));
  f.release(185, 35);
  EXPECT_EQ((std::vector<int>{5001}), f.commands());
  EXPECT_EQ(iconCell(9), f.shown(185, 35));
  EXPECT_EQ(f.w, f.list.selected());
  EXPECT_EQ(0, f.list.pressedCommand);
  EXPECT_EQ(nullptr, GetCapture());
}

// An instrument that leaves the list between the press on its button and
// the release (the panel rebuilt the list) has its command not posted.
TEST(suGuiwAudioInstListWindow, NoCommandForAnInstrumentNoLongerListed) {
  ButtonRows f;
  f.press(185, 35);
  f.w->state = 1;
  f.rebuild();
  f.release(185, 35);
  EXPECT_TRUE(f.commands().empty());
  EXPECT_EQ(0, f.list.pressedCommand);
  EXPECT_EQ(nullptr, GetCapture());
}

// Moved off before the release, the button posts nothing and looks raised;
// back over it, it looks pressed again. The selection stays.
TEST(suGuiwAudioInstListWindow, ReleaseAwayFromTheButtonPostsNothing) {
  ButtonRows f;
  f.press(185, 35);
  f.drag(120, 35);
  EXPECT_EQ(iconCell(9), f.shown(185, 35));
  f.drag(185, 40);
  EXPECT_EQ(pressedCell(9), f.shown(185, 35));
  f.drag(185, 66);  // the same place on the next row, which has no button
  f.release(185, 66);
  EXPECT_TRUE(f.commands().empty());
  EXPECT_EQ(f.w, f.list.selected());
  EXPECT_EQ(nullptr, GetCapture());
}

// A press on a row away from its buttons selects it and posts nothing; a
// press on a header or below the rows clears the selection.
TEST(suGuiwAudioInstListWindow, PressesSelectAndClear) {
  ButtonRows f;
  const struct {
    int x, y;
    int row;  // 0 w, 1 v, 2 s, -1 none
  } presses[] = {{60, 30, 0}, {60, 110, 2}, {60, 10, -1}, {185, 60, 1}, {60, 140, -1},
                 {60, 52, 1}};
  suInstFile* rows[] = {f.w, f.v, f.s};
  for (const auto& p : presses) {
    f.list.select(f.s);
    f.press(p.x, p.y);
    f.release(p.x, p.y);
    EXPECT_EQ(p.row < 0 ? nullptr : rows[p.row], f.list.selected()) << p.x << "," << p.y;
  }
  EXPECT_TRUE(f.commands().empty());
}

// The selected row takes the rack's selected colour, the others its row
// colour; the list repaints after a click.
TEST(suGuiwAudioInstListWindow, SelectedRowColour) {
  ButtonRows f;
  f.press(60, 60);
  f.release(60, 60);
  EXPECT_EQ(kRowBack, f.shown(150, 23));
  EXPECT_EQ(kSelectedBack, f.shown(150, 55));
  EXPECT_EQ(kSelectedBack, f.shown(100, 78));
  EXPECT_EQ(kRowBack, f.shown(150, 105));
  // The installed row is drawn where the hit test finds it: framed from
  // its top line at 102, its fill from 104 (its header just above it).
  EXPECT_EQ(kRowBack, f.shown(150, 104));
  EXPECT_EQ(kRowBack, f.shown(150, 129));
  EXPECT_FALSE(f.shown(150, 102) == kRowBack);
  EXPECT_GT(f.count(4, 100, 84, 100, kInk), 0);
  f.press(60, 102);
  f.release(60, 102);
  EXPECT_EQ(f.s, f.list.selected());
  EXPECT_EQ(kRowBack, f.shown(150, 55));
  EXPECT_EQ(kSelectedBack, f.shown(150, 105));
}

// The name is clipped to its area: it ends before a shown first button,
// and before the over mark, which follows the area; a row without shown
// buttons gives the name the full width.
TEST(suGuiwAudioInstListWindow, NameClippedToItsArea) {
  ListWindow f;
  const std::string longName(60, 'W');
  suInstFile* plain = addDocument(f.ws, (longName + "1").c_str(), 1);
  suInstFile* withButton = addDocument(f.ws, (longName + "2").c_str(), 1);
  withButton->modified = 1;
  suInstFile* withOver = addDocument(f.ws, (longName + "3").c_str(), 1);
  withOver->dataFlag = 1;
  f.rebuild();
  // Rows at 20, 52 and 84; the text lies within 8 .. 22 of each row.
  const int tops[] = {20, 52, 84};
  const int nameLeft = 5 + kIconSize + 4;
  for (int top : tops) EXPECT_GT(f.count(nameLeft, nameLeft + 20, top + 4, top + 26, kInk), 0);
  // Full width: ink reaches into where a first button would stand.
  EXPECT_GT(f.count(175, 197, 24, 46, kInk), 0);
  EXPECT_EQ(0, f.count(198, 200, 24, 46, kInk));
  // Before the button (name area ends at 198 - 27 = 171).
  EXPECT_EQ(0, f.count(171, 197, 56, 78, kInk));
  EXPECT_GT(f.count(150, 171, 56, 78, kInk), 0);
  EXPECT_EQ(iconCell(9), f.shown(185, 66));
  // Before the over mark (12 wide, so the area ends at 186), which is
  // drawn there, vertically centred.
  EXPECT_EQ(0, f.count(186, 197, 88, 110, kInk));
  EXPECT_GT(f.count(165, 186, 88, 110, kInk), 0);
  EXPECT_EQ(kOver, f.shown(186, 94));
  EXPECT_EQ(kOver, f.shown(197, 103));
  EXPECT_EQ(kRowBack, f.shown(192, 92));
  (void)plain;
}

// The kind picture at the row's left + 5, vertically centred: one for a
// placeholder, one for the sampler kinds, one for kind 8, one for the rest.
TEST(suGuiwAudioInstListWindow, KindPictures) {
  ListWindow f;
  const struct {
    int state, kind;
    int picture;
  } cases[] = {{5, 1, 0}, {5, 6, 0}, {4, 1, 4}, {4, 0, 4}, {4, 2, 2},
               {4, 5, 2}, {4, 7, 2}, {4, 8, 3}, {4, 9, 4}};
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    const std::string name(1, static_cast<char>('a' + i));
    addDocument(f.ws, name.c_str(), 2, cases[i].state, cases[i].kind);
  }
  f.list.setBounds(10, 10, 200, 320);
  f.rebuild();
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    const int top = 20 + 32 * static_cast<int>(i);
    EXPECT_EQ(kKindColours[cases[i].picture], f.shown(5, top + 7)) << i;
    EXPECT_EQ(kKindColours[cases[i].picture], f.shown(20, top + 22)) << i;
    EXPECT_EQ(kRowBack, f.shown(21, top + 15)) << i;
    EXPECT_EQ(kRowBack, f.shown(5, top + 6)) << i;
  }
}

// A drag of the bar scrolls the rows; the drag ends with the release and
// later moves leave the position alone.
TEST(suGuiwAudioInstListWindow, ScrollBarDrag) {
  ListWindow f;
  for (int i = 0; i < 10; ++i) addDocument(f.ws, std::string(1, 'a' + i).c_str(), 1);
  f.rebuild();  // content 342 in 150
  ASSERT_TRUE(f.list.barShown());
  f.press(192, 10);
  EXPECT_TRUE(f.list.scroll.dragging);
  f.drag(192, 60);  // 50 pixels of 150 over 342
  EXPECT_EQ(114, f.list.scroll.position);
  // The rows move up: the first row (20..50) is out of sight, and the
  // header "Audio ..." with it.
  EXPECT_EQ(f.list.workEntryAt(3), f.list.hitTest(qoPoint(60 + 10, 30 + 10)));
  f.drag(192, 400);
  EXPECT_EQ(342 - 150, f.list.scroll.position);
  f.release(192, 400);
  EXPECT_FALSE(f.list.scroll.dragging);
  EXPECT_EQ(nullptr, GetCapture());
  f.drag(192, 10);
  EXPECT_EQ(342 - 150, f.list.scroll.position);
  EXPECT_EQ(nullptr, f.list.selected());
}

}  // namespace audioinstlisttest
