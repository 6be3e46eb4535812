#include "suGuiwTabs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "qoColorSet.h"
#include "qoCtrlType3.h"
#include "suControlTestUtil.h"
#include "suGuiwSlider.h"

namespace tabstest {

using namespace sucontrols;

typedef std::vector<std::string> Calls;

// A tab or page that notes what reaches it, with a fixed preferred width
// so the strip's layout does not depend on a font.
class Probe : public qoCtrl {
public:
  explicit Probe(Calls* log, const char* name, int width = 0)
      : log(log), name(name), width(width) {}
  int preferredWidth(qoDraw*) override { return width; }
  bool attachWithText(qoColorSet* look, qoStr text) override {
    setOwner(look);
    caption = text.text();
    return true;
  }
  bool setText(qoStr text) override {
    caption = text.text();
    return true;
  }
  bool setState(bool on) override {
    note("state " + std::to_string(on));
    return true;
  }
  int onMouseDown(qoCtrlEvent* event) override {
    note("down " + std::to_string(event->x) + " " + std::to_string(event->y));
    return answer;
  }
  int onMouseMove(qoCtrlEvent*) override {
    note("move");
    return answer;
  }
  int onMouseUp(qoCtrlEvent*) override {
    note("up");
    return answer;
  }
  bool onKeyDown(uint8_t key) override {
    note("key down " + std::to_string(key));
    return answer != 0;
  }
  bool onKeyUp(uint8_t key) override {
    note("key up " + std::to_string(key));
    return answer != 0;
  }
  int onCommandText(int a, int b, qoStr text) override {
    note("text " + std::to_string(a) + " " + std::to_string(b) + " " + text.text());
    return answer;
  }
  bool onCommand(int source, unsigned command, int code) override {
    note("command " + std::to_string(source) + " " + std::to_string(command) + " " +
         std::to_string(code));
    return answer != 0;
  }
  bool releasePresses() override {
    note("let go");
    return true;
  }
  bool onLayout() override {
    char text[64];
    snprintf(text, sizeof text, "layout %d %d %d %d", rect.x, rect.y, rect.width, rect.height);
    note(text);
    return true;
  }
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override {
    static_cast<DrawLog*>(draw)->note("%s %d %d %d %d", name.c_str(), x, y, w, h);
    return true;
  }
  void note(const std::string& what) {
    if (log) log->push_back(name + " " + what);
  }

  Calls* log;
  std::string name;
  int width;
  int answer = 1;
  std::string caption;
};

// Tabs 50 and 60 wide (ids 1 and 2) on an area (10, 20, 300, 200): the
// strip is 4 + 50 + 4 + 60 + 4 = 122 long.
class TabsTest : public ::testing::Test {
protected:
  void SetUp() override {
    tabs.setOwner(&look);
    first = new Probe(&log, "t1", 50);
    second = new Probe(&log, "t2", 60);
    ASSERT_TRUE(tabs.insertTab(1, "一", first));
    ASSERT_TRUE(tabs.insertTab(2, "二", second));
    tabs.setBounds(10, 20, 300, 200);
  }
  qoCtrlEvent* at(int kind, int x, int y) {
    pointAt(event, box, kind, x, y);
    return &event;
  }

  LookLog look;
  Calls log;
  PostBox box;
  qoCtrlEvent event;
  suGuiwTabs tabs;
  Probe* first;
  Probe* second;
};

TEST_F(TabsTest, StartsFramedWithoutPageAndGivesTheTabsOwnerAndText) {
  suGuiwTabs fresh;
  EXPECT_EQ(fresh.kind, 0);
  EXPECT_TRUE(fresh.framed);
  EXPECT_FALSE(fresh.fullWidth);
  EXPECT_EQ(fresh.page(), nullptr);
  EXPECT_EQ(fresh.pageId(), 0);
  EXPECT_EQ(fresh.listInset(), 4);
  EXPECT_EQ(fresh.tabHeight(), 30);
  EXPECT_EQ(first->owner, &look);
  EXPECT_EQ(first->caption, "一");
  // Tabs made before the owner get it from setOwner.
  Probe* early = new Probe(nullptr, "e");
  fresh.insertTab(5, "x", early);
  fresh.setOwner(&look);
  EXPECT_EQ(early->owner, &look);
  EXPECT_FALSE(fresh.insertTab(6, "y", nullptr));
  EXPECT_EQ(fresh.strip.items.count(), 1);

  // A text button under the id, which its own click reports too.
  ASSERT_TRUE(tabs.addTab(7, "ﾀﾌﾞ"));
  qoCtrlType3* button = dynamic_cast<qoCtrlType3*>(tabs.strip.elementById(7));
  ASSERT_NE(button, nullptr);
  EXPECT_STREQ(button->label.text(), "ﾀﾌﾞ");
  EXPECT_EQ(button->owner, &look);
  EXPECT_EQ(button->id(), 7);
  ASSERT_TRUE(tabs.addTextTab("ﾗﾍﾞﾙ"));
  qoCtrlBarItem* text = tabs.strip.items.get(3);
  EXPECT_EQ(text->id, 0);
  EXPECT_EQ(text->element->owner, &look);
  EXPECT_STREQ(text->element->text().text(), "ﾗﾍﾞﾙ");
}

TEST_F(TabsTest, ByIdentifierOperationsReachTheTabsControl) {
  EXPECT_TRUE(tabs.setTabText(2, "弐"));
  EXPECT_EQ(second->caption, "弐");
  EXPECT_TRUE(tabs.setTabState(1, true));
  EXPECT_EQ(log, (Calls{"t1 state 1"}));
  EXPECT_TRUE(tabs.setTabDisabled(2, true));
  EXPECT_TRUE(second->disabled);
  EXPECT_FALSE(first->disabled);
  for (int missing : {0, 9}) {
    EXPECT_FALSE(tabs.setTabText(missing, "x")) << missing;
    EXPECT_FALSE(tabs.setTabState(missing, true)) << missing;
    EXPECT_FALSE(tabs.setTabDisabled(missing, true)) << missing;
  }
  EXPECT_TRUE(tabs.selectTab(2));
  EXPECT_FALSE(tabs.strip.items.get(0)->selected);
  EXPECT_TRUE(tabs.strip.items.get(1)->selected);
  EXPECT_TRUE(tabs.clearTabs());
  EXPECT_EQ(tabs.strip.items.count(), 0);
}

// The strip inset by the list inset (not at the sides in full width), as
// long as its tabs; the page below it, lower by two insets in full width.
TEST_F(TabsTest, PlacesTheStripAndThePageFromTheOwnersMetrics) {
  struct Case {
    const char* name;
    bool fullWidth;
    int inset, tabHeight;
    int strip[4], tab1[4], tab2[4], page[4];
  } cases[] = {
      {"normal", false, 4, 30,
       {14, 24, 122, 30}, {18, 28, 50, 22}, {72, 28, 60, 22}, {14, 54, 292, 162}},
      {"full width", true, 4, 30,
       {10, 24, 122, 30}, {14, 28, 50, 22}, {68, 28, 60, 22}, {14, 62, 292, 154}},
      {"inset 6, tab height 40", false, 6, 40,
       {16, 26, 122, 40}, {20, 30, 50, 32}, {74, 30, 60, 32}, {16, 66, 288, 148}},
      {"full width, inset 6", true, 6, 40,
       {10, 26, 122, 40}, {14, 30, 50, 32}, {68, 30, 60, 32}, {16, 78, 288, 136}},
  };
  Probe page(&log, "page");
  for (const Case& c : cases) {
    look.layout.cellGap = c.inset;
    look.layout.valueA = c.tabHeight;
    tabs.fullWidth = c.fullWidth;
    log.clear();
    ASSERT_TRUE(tabs.attach(3, &page));
    EXPECT_EQ(tabs.listInset(), c.inset) << c.name;
    EXPECT_EQ(tabs.tabHeight(), c.tabHeight) << c.name;
    const qoRect& s = tabs.strip.rect;
    EXPECT_TRUE(s.equalsValues(c.strip[0], c.strip[1], c.strip[2], c.strip[3]))
        << c.name << ": " << s.x << " " << s.y << " " << s.width << " " << s.height;
    EXPECT_TRUE(first->rect.equalsValues(c.tab1[0], c.tab1[1], c.tab1[2], c.tab1[3])) << c.name;
    EXPECT_TRUE(second->rect.equalsValues(c.tab2[0], c.tab2[1], c.tab2[2], c.tab2[3])) << c.name;
    EXPECT_TRUE(page.rect.equalsValues(c.page[0], c.page[1], c.page[2], c.page[3]))
        << c.name << ": " << page.rect.x << " " << page.rect.y << " " << page.rect.width << " "
        << page.rect.height;
    // The page is laid out at its new place.
    ASSERT_FALSE(log.empty()) << c.name;
    EXPECT_EQ(log.back().substr(0, 11), "page layout") << c.name;
  }
  tabs.detach();
}

// Right of the tabs (strip end 136 + margin 4 = 140 to the right edge 310,
// y 28, height 22) the control leaves the points to the window.
TEST_F(TabsTest, TheFreePartOfTheTabRowIsLeftOutOfTheHitTest) {
  qoRect free;
  ASSERT_TRUE(tabs.freeTabRowArea(&free));
  EXPECT_TRUE(free.equalsValues(140, 28, 170, 22))
      << free.x << " " << free.y << " " << free.width << " " << free.height;
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {
      {140, 28, false}, {309, 49, false}, {200, 40, false},  // the free row
      {139, 28, true},                                       // the strip's margin
      {200, 27, true},  {200, 50, true},                     // above and below the row
      {20, 30, true},   {100, 150, true},                    // a tab, the page's place
      {310, 40, false}, {9, 40, false},  {100, 220, false},  // outside the area
  };
  for (const Case& c : cases) EXPECT_EQ(tabs.hitTest(c.x, c.y), c.hit) << c.x << " " << c.y;
  tabs.setDisabled(true);
  EXPECT_FALSE(tabs.hitTest(20, 30));

  // Tabs longer than the row leave it no free part.
  tabs.setDisabled(false);
  tabs.setBounds(10, 20, 100, 200);
  ASSERT_TRUE(tabs.freeTabRowArea(&free));
  EXPECT_EQ(free.width, 0);
  EXPECT_TRUE(tabs.hitTest(108, 40));
  EXPECT_FALSE(tabs.freeTabRowArea(nullptr));
}

TEST_F(TabsTest, APressInTheStripPostsTheTabsIdUnlessZeroAndAnswersOne) {
  tabs.insertTab(0, "零", new Probe(&log, "t0", 30));  // at x 136..165
  tabs.insertTab(4, "四", new Probe(&log, "t4", 30));  // at x 170..199
  tabs.setTabDisabled(4, true);
  tabs.addTextTab("ﾃｷｽﾄ");
  tabs.setBounds(10, 20, 400, 200);
  struct Case {
    const char* name;
    int x, y;
    Posts posts;
    Calls calls;
  } cases[] = {
      {"tab 2", 80, 30, {{2, 0}}, {"t2 down 80 30", "t2 up"}},
      {"tab 1 at its first pixel", 18, 28, {{1, 0}}, {"t1 down 18 28", "t1 up"}},
      {"tab with id 0", 140, 30, {}, {}},
      {"a disabled tab", 180, 30, {}, {}},
      {"the strip's top margin", 20, 25, {}, {}},
      {"between two tabs", 70, 30, {}, {}},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(tabs.onMouseDown(at(qoCtrlEvent::kPress, c.x, c.y)), 1) << c.name;
    EXPECT_EQ(box.commands(), c.posts) << c.name;
    // The pressed tab follows the pointer until the release, which the
    // strip keeps to itself.
    EXPECT_EQ(tabs.onMouseUp(at(qoCtrlEvent::kRelease, c.x, c.y)), c.calls.empty() ? 0 : 1)
        << c.name;
    EXPECT_EQ(log, c.calls) << c.name;
  }
  EXPECT_EQ(tabs.strip.drags.count(), 0);
}

TEST_F(TabsTest, PointerOutsideTheStripGoesToThePage) {
  // No page: nothing takes it.
  EXPECT_EQ(tabs.onMouseDown(at(qoCtrlEvent::kPress, 100, 100)), 0);
  EXPECT_EQ(tabs.onMouseMove(at(qoCtrlEvent::kMove, 100, 100)), 0);
  EXPECT_EQ(tabs.onMouseUp(at(qoCtrlEvent::kRelease, 100, 100)), 0);

  Probe page(&log, "page");
  tabs.attach(1, &page);
  for (int answer : {1, 0, 7}) {
    page.answer = answer;
    log.clear();
    EXPECT_EQ(tabs.onMouseDown(at(qoCtrlEvent::kPress, 100, 100)), answer);
    EXPECT_EQ(tabs.onMouseMove(at(qoCtrlEvent::kMove, 110, 30)), answer);
    EXPECT_EQ(tabs.onMouseUp(at(qoCtrlEvent::kRelease, 20, 30)), answer);
    EXPECT_EQ(log, (Calls{"page down 100 100", "page move", "page up"})) << answer;
  }
  // A press on a tab keeps its move and release from the page.
  log.clear();
  tabs.onMouseDown(at(qoCtrlEvent::kPress, 20, 30));
  EXPECT_EQ(tabs.onMouseMove(at(qoCtrlEvent::kMove, 100, 100)), 1);
  EXPECT_EQ(tabs.onMouseUp(at(qoCtrlEvent::kRelease, 100, 100)), 1);
  EXPECT_EQ(log, (Calls{"t1 down 20 30", "t1 up"}));
  EXPECT_EQ(box.commands(), (Posts{{1, 0}}));
  tabs.detach();
}

TEST_F(TabsTest, ADisabledControlIgnoresPressMoveAndRelease) {
  Probe page(&log, "page");
  tabs.attach(1, &page);
  tabs.setDisabled(true);
  log.clear();
  EXPECT_EQ(tabs.onMouseDown(at(qoCtrlEvent::kPress, 20, 30)), 0);
  EXPECT_EQ(tabs.onMouseDown(at(qoCtrlEvent::kPress, 100, 100)), 0);
  EXPECT_EQ(tabs.onMouseMove(at(qoCtrlEvent::kMove, 100, 100)), 0);
  EXPECT_EQ(tabs.onMouseUp(at(qoCtrlEvent::kRelease, 100, 100)), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(box.commands().empty());
  EXPECT_EQ(tabs.strip.drags.count(), 0);
  EXPECT_EQ(tabs.pageId(), 1);
  EXPECT_TRUE(tabs.strip.items.get(0)->selected);
  tabs.detach();
}

// Disabled while a tab is held, the control would ignore the release that
// ends the press: the tab is let go of at once instead.
TEST_F(TabsTest, DisablingLetsGoOfAHeldTab) {
  Probe page(&log, "page");
  tabs.attach(1, &page);
  tabs.onMouseDown(at(qoCtrlEvent::kPress, 80, 30));
  log.clear();
  tabs.setDisabled(true);
  EXPECT_EQ(log, (Calls{"t2 up", "page let go"}));
  EXPECT_EQ(tabs.strip.drags.count(), 0);
  EXPECT_EQ(box.releases, box.captures);
  log.clear();
  tabs.setDisabled(true);  // already disabled: nothing more
  tabs.setDisabled(false);
  EXPECT_TRUE(log.empty());
  tabs.detach();
}

TEST_F(TabsTest, AttachKeepsThePageAndSelectsItsTab) {
  Probe page(&log, "page");
  Probe other(&log, "other");
  // An id without a tab: the page is kept, no tab selected.
  EXPECT_TRUE(tabs.attach(9, &page));
  EXPECT_EQ(tabs.page(), &page);
  EXPECT_EQ(tabs.pageId(), 9);
  EXPECT_EQ(tabs.strip.selectedId(), 0);
  EXPECT_FALSE(tabs.strip.items.get(0)->selected);
  EXPECT_FALSE(tabs.strip.items.get(1)->selected);
  EXPECT_TRUE(page.rect.equalsValues(14, 54, 292, 162));

  // The previous page lets go of its presses before the next one comes.
  log.clear();
  EXPECT_TRUE(tabs.attach(2, &other));
  EXPECT_EQ(log, (Calls{"page let go", "other layout 14 54 292 162"}));
  EXPECT_EQ(tabs.page(), &other);
  EXPECT_EQ(tabs.pageId(), 2);
  EXPECT_EQ(tabs.strip.selectedId(), 2);
  EXPECT_FALSE(tabs.strip.items.get(0)->selected);

  // The control is no page of itself.
  log.clear();
  EXPECT_FALSE(tabs.attach(1, &tabs));
  EXPECT_EQ(tabs.page(), &other);
  EXPECT_EQ(tabs.pageId(), 2);
  EXPECT_TRUE(log.empty());

  // A null page detaches.
  EXPECT_TRUE(tabs.attach(1, nullptr));
  EXPECT_EQ(log, (Calls{"other let go"}));
  EXPECT_EQ(tabs.page(), nullptr);
  EXPECT_EQ(tabs.pageId(), 0);
  EXPECT_EQ(tabs.strip.selectedId(), 2);  // the selection stays
  tabs.attach(2, &other);
  EXPECT_TRUE(tabs.detach());
  EXPECT_EQ(tabs.page(), nullptr);
  EXPECT_EQ(tabs.pageId(), 0);
}

TEST_F(TabsTest, RefreshSelectionDetachesWhenThePagesTabIsGone) {
  Probe page(&log, "page");
  tabs.addTextTab("ﾃｷｽﾄ");  // id 0: never selected for "nothing"
  tabs.attach(2, &page);
  tabs.selectTab(1);
  EXPECT_TRUE(tabs.refreshSelection());
  EXPECT_EQ(tabs.strip.selectedId(), 2);
  EXPECT_EQ(tabs.page(), &page);

  tabs.clearTabs();
  tabs.addTab(1, "一");
  tabs.addTextTab("ﾃｷｽﾄ");
  tabs.addTab(3, "三");
  tabs.selectTab(1);
  log.clear();
  EXPECT_TRUE(tabs.refreshSelection());
  for (int i = 0; i < tabs.strip.items.count(); ++i)
    EXPECT_FALSE(tabs.strip.items.get(i)->selected) << i;
  EXPECT_EQ(tabs.page(), nullptr);
  EXPECT_EQ(tabs.pageId(), 0);
  EXPECT_EQ(log, (Calls{"page let go"}));
}

TEST_F(TabsTest, KeysTextsAndCommandsGoToThePage) {
  // Without a page nothing takes them.
  EXPECT_FALSE(tabs.onCommand(1, 301, 0));
  EXPECT_FALSE(tabs.onKeyDown(VK_LEFT));
  EXPECT_FALSE(tabs.onKeyUp(VK_LEFT));
  EXPECT_EQ(tabs.onCommandText(5, 6, "12"), 0);
  EXPECT_TRUE(log.empty());

  Probe page(&log, "page");
  tabs.attach(1, &page);
  for (int answer : {1, 0}) {
    page.answer = answer;
    log.clear();
    EXPECT_EQ(tabs.onCommand(1, 301, 15), answer != 0);
    EXPECT_EQ(tabs.onKeyDown(VK_LEFT), answer != 0);
    EXPECT_EQ(tabs.onKeyUp(VK_LEFT), answer != 0);
    EXPECT_EQ(tabs.onCommandText(5, 6, "12"), answer);
    EXPECT_EQ(log, (Calls{"page command 1 301 15", "page key down 37", "page key up 37",
                          "page text 5 6 12"}));
  }
  tabs.detach();
}

// The strip (background, tabs, the selected tab's frame), the control's
// frame in the panel shade and, in full width, the page's own frame grown
// by the inset; then the page. The window's origin is not applied.
TEST_F(TabsTest, DrawsStripFramesAndPage) {
  Probe page(&log, "page");
  tabs.attach(1, &page);
  struct Case {
    const char* name;
    bool framed, fullWidth;
    Calls calls;
  } cases[] = {
      {"framed", true, false,
       {"fill 14 24 122 30 c1 0", "t1 18 28 50 22", "roundFrame 16 26 54 26 c39 0",
        "t2 72 28 60 22", "roundFrame 10 20 300 200 c4 0", "page 14 54 292 162"}},
      {"plain", false, false,
       {"fill 14 24 122 30 c1 0", "t1 18 28 50 22", "roundFrame 16 26 54 26 c39 0",
        "t2 72 28 60 22", "page 14 54 292 162"}},
      {"full width", true, true,
       {"fill 10 24 122 30 c1 0", "t1 14 28 50 22", "roundFrame 12 26 54 26 c39 0",
        "t2 68 28 60 22", "roundFrame 10 20 300 200 c4 0", "roundFrame 10 58 300 162 c4 0",
        "page 14 62 292 154"}},
  };
  for (const Case& c : cases) {
    tabs.framed = c.framed;
    tabs.fullWidth = c.fullWidth;
    tabs.layout();
    DrawLog draw;
    EXPECT_TRUE(tabs.draw(&draw, 7, 9));
    EXPECT_EQ(draw.calls, c.calls) << c.name;
  }
  // Without a page only the strip and the frame.
  tabs.detach();
  DrawLog draw;
  tabs.draw(&draw, 0, 0);
  ASSERT_FALSE(draw.calls.empty());
  EXPECT_EQ(draw.calls.back(), "roundFrame 10 20 300 200 c4 0");
}

// The rounded frame on a real surface: each side without two pixels at
// each end, one pixel at each inside corner.
TEST(suGuiwTabs, DrawFrameRoundsTheCorners) {
  suGuiwTabs tabs;
  tabs.rect.set(2, 3, 20, 10);
  qoBitmap surface;
  clearSurface(surface, 30, 20, Rgb{255, 255, 255});
  ASSERT_TRUE(tabs.drawFrame(&surface, RGB(80, 80, 80)));
  const Rgb grey{80, 80, 80}, white{255, 255, 255};
  struct Case {
    int x, y;
    Rgb colour;
  } cases[] = {
      {2, 3, white},  {3, 3, white},  {4, 3, grey},  {19, 3, grey}, {20, 3, white},  // top
      {2, 4, white},  {2, 5, grey},   {2, 10, grey}, {2, 11, white},                 // left
      {3, 4, grey},   {20, 4, grey},  {3, 11, grey}, {20, 11, grey},                 // corners
      {21, 12, white}, {19, 12, grey}, {21, 10, grey}, {10, 8, white},
  };
  for (const Case& c : cases) EXPECT_EQ(pixelAt(surface, c.x, c.y), c.colour) << c.x << " " << c.y;
  EXPECT_FALSE(tabs.drawFrame(nullptr, 0));
}

// A tab control as the page of another: a press meant for the inner page
// passes both, and so do its move and release.
TEST_F(TabsTest, ANestedTabControlPassesAPressToItsPage) {
  suGuiwTabs inner;
  inner.setOwner(&look);
  Probe* innerTab = new Probe(&log, "i7", 40);
  inner.insertTab(7, "七", innerTab);
  Probe page(&log, "page");
  tabs.attach(1, &inner);  // inner at (14, 54, 292, 162), its strip at y 58
  inner.attach(7, &page);  // page at (18, 88, 284, 124)
  EXPECT_TRUE(page.rect.equalsValues(18, 88, 284, 124));
  log.clear();
  EXPECT_EQ(tabs.onMouseDown(at(qoCtrlEvent::kPress, 100, 150)), 1);
  EXPECT_EQ(tabs.onMouseMove(at(qoCtrlEvent::kMove, 120, 150)), 1);
  EXPECT_EQ(tabs.onMouseUp(at(qoCtrlEvent::kRelease, 120, 150)), 1);
  EXPECT_EQ(log, (Calls{"page down 100 150", "page move", "page up"}));

  // The inner tab posts its own id; the outer strip is not involved.
  log.clear();
  EXPECT_EQ(tabs.onMouseDown(at(qoCtrlEvent::kPress, 25, 65)), 1);
  EXPECT_EQ(box.commands(), (Posts{{7, 0}}));
  EXPECT_EQ(tabs.strip.drags.count(), 0);
  EXPECT_EQ(inner.strip.drags.count(), 1);

  // Attaching another outer page lets the inner tab go.
  Probe next(&log, "next");
  tabs.attach(2, &next);
  EXPECT_EQ(inner.strip.drags.count(), 0);
  EXPECT_EQ(log, (Calls{"i7 down 25 65", "i7 up", "page let go", "next layout 14 54 292 162"}));
  EXPECT_EQ(box.releases, box.captures);
  tabs.detach();
}

// ---- through a real tool window ----

void click(HWND hwnd, int x, int y) {
  SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Text tabs measured with the window's font: a click on the second posts
// its id at the press (and the button's click at the release); a click in
// the free part of the tab row reaches the control the window put there.
TEST(suGuiwTabsWindow, AClickOnATabPostsItsIdAndTheFreeRowBelongsToTheWindow) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ControlTool tool(400, 300);
  suGuiwTabs tabs;
  tabs.setOwner(&tool.colours);
  tabs.addTab(11, "ｴﾝﾍﾞﾛｰﾌﾟ");
  tabs.addTab(12, "ﾌｨﾙﾀ");
  tabs.setBounds(0, 0, 400, 300);
  Calls log;
  Probe inRow(&log, "row");
  qoRect free;
  tabs.freeTabRowArea(&free);
  ASSERT_GT(free.width, 40);
  inRow.setBounds(free.x + 10, free.y, 30, free.height);
  tool.controls.add(&tabs);
  tool.controls.add(&inRow);
  ASSERT_TRUE(tool.open(owner));
  pumpRounds();
  tool.arrived.clear();

  const qoRect& second = tabs.strip.elementById(12)->rect;
  ASSERT_GT(second.width, 20);
  click(tool.hwnd, second.x + second.width / 2, second.y + second.height / 2);
  pumpRounds();
  EXPECT_EQ(tool.arrived, (Posts{{12, 0}, {12, 1}}));

  tool.arrived.clear();
  log.clear();
  click(tool.hwnd, free.x + 20, free.y + 5);
  pumpRounds();
  EXPECT_TRUE(tool.arrived.empty());
  // Windows offer every move to all their controls; only the press and
  // the release count here.
  log.erase(std::remove(log.begin(), log.end(), std::string("row move")), log.end());
  EXPECT_EQ(log, (Calls{"row down " + std::to_string(free.x + 20) + " " +
                            std::to_string(free.y + 5),
                        "row up"}));
  tool.controls.clear();
  tool.destroyWindow();
  owner.destroyWindow();
}

// Two nested tab controls with a slider as the inner page: the slider alone
// follows the pointer and reports.
TEST(suGuiwTabsWindow, ASliderInsideNestedTabsFollowsThePointer) {
  ToolOwner owner;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ControlTool tool(400, 300);
  suGuiwTabs outer, inner;
  outer.setOwner(&tool.colours);
  inner.setOwner(&tool.colours);
  outer.addTab(21, "外");
  inner.addTab(31, "内");
  suGuiwSlider slider;
  slider.setOwner(&tool.colours);
  slider.setId(41);
  slider.setRange(0, 100);
  outer.setBounds(0, 0, 400, 300);
  outer.attach(21, &inner);
  inner.attach(31, &slider);  // at (8, 68, 384, 224)
  ASSERT_TRUE(slider.rect.equalsValues(8, 68, 384, 224));
  tool.controls.add(&outer);
  ASSERT_TRUE(tool.open(owner));
  pumpRounds();
  tool.arrived.clear();

  int y = 68 + 112;
  SendMessageA(tool.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(slider.valueToX(30), y));
  SendMessageA(tool.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(slider.valueToX(60), y));
  SendMessageA(tool.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(slider.valueToX(70), y));
  pumpRounds();
  EXPECT_EQ(slider.value(), slider.xToValue(slider.valueToX(70)));
  EXPECT_GT(slider.value(), 60);
  ASSERT_GE(tool.arrived.size(), 3u);
  for (size_t i = 0; i + 1 < tool.arrived.size(); ++i)
    EXPECT_EQ(tool.arrived[i], (std::pair<WPARAM, LPARAM>(41, 14))) << i;
  EXPECT_EQ(tool.arrived.back(), (std::pair<WPARAM, LPARAM>(41, 15)));
  EXPECT_EQ(outer.strip.drags.count(), 0);
  EXPECT_EQ(inner.strip.drags.count(), 0);
  EXPECT_EQ(tool.controls.drags.count(), 0);
  tool.controls.clear();
  tool.destroyWindow();
  owner.destroyWindow();
}

}  // namespace tabstest
