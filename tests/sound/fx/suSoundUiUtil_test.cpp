#include "suSoundUiUtil.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "muiMain.h"
#include "muiTestSoundSide.h"
#include "qoChoiceList.h"
#include "suFxSet.h"
#include "suFxWsLink.h"
#include "suTestFx.h"

namespace {

std::string uiText(qoStr s) {
  return s.text() ? s.text() : "";
}

// The entries of a list as "label=value" texts, in order.
std::vector<std::string> uiEntries(const qoChoiceList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) {
    out.push_back(uiText(list.labelAt(i)) + "=" + uiText(list.valueAt(i)));
    EXPECT_EQ(0, list.entries.get(i)->selected) << i;
  }
  return out;
}

// A host whose sound root the test sets; installed for its lifetime.
class uiHost : public muiMain {
public:
  explicit uiHost(const char* root) : root(root) { before = muiMain::install(this); }
  ~uiHost() override { muiMain::install(before); }
  qoStr soundRootFolder() override { return qoStr(root.c_str()); }
  std::string root;
  muiMain* before;
};

// A link that knows one workstation's block length and records retires.
class uiLink : public suFxWsLink {
public:
  uiLink() : before(suFxWsLink::installed()) { suFxWsLink::install(this); }
  ~uiLink() override { suFxWsLink::install(before); }
  bool attachEffect(suWs*, suFx*) override { return false; }
  bool retireEffect(suWs* ws, suFx* unit) override {
    retired.push_back({ws, unit});
    return true;
  }
  int blockFrames(suWs* ws) override { return ws ? frames : 0; }
  int frames = 256;
  std::vector<std::pair<suWs*, suFx*>> retired;
  suFxWsLink* before;
};

}  // namespace

// ---- Sample-file naming patterns

TEST(suSoundUiUtil, ParseSampleFileNameSplitsByPattern) {
  struct Case {
    const char* title;
    int pattern;
    bool ok;
    const char* note;
    const char* marker;
  } cases[] = {
      {"060-Piano", 3, true, "060", "Piano"},
      {"060-Piano", 1, false, "060-Piano", "060-Piano"},
      {"060 Soft", 1, true, "060", "060 Soft"},
      {"060 Soft", 2, true, "060", "Soft"},
      {"060\tSoft", 1, true, "060", "060\tSoft"},
      {"Piano-060", 4, true, "060", "Piano"},
      {"Piano-060-take2", 5, true, "060", "Piano"},
      {"Piano-060", 5, true, "060", "Piano"},
      {"take2-060-Piano", 6, true, "060", "Piano"},
      {"take2-060-Piano-x", 6, true, "060", "Piano-x"},
      {"060", 3, true, "060", ""},
      // Leading blanks and tabs are skipped; the marker of pattern 1 is the
      // title as given.
      {"  \t060-Piano", 3, true, "060", "Piano"},
      {"  060", 1, true, "060", "  060"},
      // Exactly three digits.
      {"60-Piano", 3, false, "60", "Piano"},
      {"0600-Piano", 3, false, "0600", "Piano"},
      {"06a-Piano", 3, false, "06a", "Piano"},
      {"", 1, false, "", ""},
      // Any other pattern splits nothing.
      {"060-Piano", 0, false, "", "060-Piano"},
      {"060-Piano", 7, false, "", "060-Piano"},
      // A line end ends a part.
      {"060\r\nSoft", 1, true, "060", "060\r\nSoft"},
      {"060-Piano\r\nrest", 3, true, "060", "Piano"},
      {"Piano-060\nrest", 4, true, "060", "Piano"},
      {"060\nSoft", 2, true, "060", "Soft"},
      // Second bytes 0x2D ('-') and 0x20 (' ') of double-byte characters
      // are never separators.
      {"\x83\x2D\x83\x41-060", 4, true, "060", "\x83\x2D\x83\x41"},
      {"060-\x83\x2D" "x", 3, true, "060", "\x83\x2D" "x"},
      {"\x83\x2D" "060-Piano", 3, false, "\x83\x2D" "060", "Piano"},
      {"x-\x83\x2D" "06-Piano", 6, false, "\x83\x2D" "06", "Piano"},
      {"\x88\x20" "060 Soft", 2, false, "\x88\x20" "060", "Soft"},
      // ピアノ (0x83 0x73 ...) as a marker before and after the note.
      {"ピアノ-060", 4, true, "060", "ピアノ"},
      {"060 ピアノ", 2, true, "060", "ピアノ"},
  };
  for (const Case& c : cases) {
    qoStr note("stale");
    qoStr marker("stale");
    EXPECT_EQ(c.ok, parseSampleFileName(note, marker, qoStr(c.title), c.pattern))
        << c.title << " / " << c.pattern;
    EXPECT_EQ(c.note, uiText(note)) << c.title << " / " << c.pattern;
    EXPECT_EQ(c.marker, uiText(marker)) << c.title << " / " << c.pattern;
  }
}

TEST(suSoundUiUtil, PatternListHoldsThePatternsThatAcceptTheTitle) {
  struct Case {
    const char* path;
    bool ok;
    std::vector<std::string> entries;
  } cases[] = {
      {"C:\\w\\060 Soft.wav", true, {"ﾉｰﾄ番号.wav=1", "ﾉｰﾄ番号 ﾏｰｶ名.wav=2"}},
      {"C:\\w\\060-Piano.wav", true, {"ﾉｰﾄ番号-ﾏｰｶ名.wav=3"}},
      // Pattern 6 drops "Piano" and reads the note with an empty marker.
      {"C:\\w\\Piano-060.wav",
       true,
       {"ﾏｰｶ名-ﾉｰﾄ番号.wav=4", "ﾏｰｶ名-ﾉｰﾄ番号-*.wav=5", "*-ﾉｰﾄ番号-ﾏｰｶ名.wav=6"}},
      {"C:\\w\\x-060-Piano.wav", true, {"ﾏｰｶ名-ﾉｰﾄ番号-*.wav=5", "*-ﾉｰﾄ番号-ﾏｰｶ名.wav=6"}},
      {"C:\\w\\060.wav", true, {"ﾉｰﾄ番号.wav=1", "ﾉｰﾄ番号 ﾏｰｶ名.wav=2", "ﾉｰﾄ番号-ﾏｰｶ名.wav=3"}},
      // A folder named with a 0x5C second byte (ソ) is not part of the title.
      {"C:\\ソ\\060-Piano.wav", true, {"ﾉｰﾄ番号-ﾏｰｶ名.wav=3"}},
      {"C:\\w\\Piano.wav", true, {}},
      {"C:\\w\\", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    qoChoiceList list;
    list.add(qoStr("stale"), qoStr("9"), 1);
    EXPECT_EQ(c.ok, fillSampleNamePatternList(list, qoStr(c.path))) << c.path;
    EXPECT_EQ(c.entries, uiEntries(list)) << c.path;
  }
}

TEST(suSoundUiUtil, LabelsOfPatternsAndRangeModes) {
  const char* patterns[] = {"", "ﾉｰﾄ番号.wav", "ﾉｰﾄ番号 ﾏｰｶ名.wav", "ﾉｰﾄ番号-ﾏｰｶ名.wav",
                            "ﾏｰｶ名-ﾉｰﾄ番号.wav", "ﾏｰｶ名-ﾉｰﾄ番号-*.wav", "*-ﾉｰﾄ番号-ﾏｰｶ名.wav", ""};
  for (int n = 0; n <= 7; ++n) EXPECT_EQ(patterns[n], uiText(sampleNamePatternLabel(n))) << n;
  EXPECT_EQ("", uiText(sampleNamePatternLabel(-1)));
  const char* modes[] = {"", "全体", "位置", "範囲", "ﾏｰｶ", "ｸﾞﾘｯﾄﾞ", ""};
  for (int n = 0; n <= 6; ++n) EXPECT_EQ(modes[n], uiText(rangeModeLabel(n))) << n;
  EXPECT_EQ("", uiText(rangeModeLabel(-1)));
}

// ---- Drop-down fillers

TEST(suSoundUiUtil, CombosAreClearedThenFilled) {
  struct Case {
    const char* name;
    bool (*fill)(qoChoiceList&);
    std::vector<std::string> entries;
  } cases[] = {
      {"expression", fillExpressionSourceCombo,
       {"OFF=0", "ﾀﾞｲﾅﾐｸｽ=1", "ｱｸｾﾝﾄ=2", "ﾉｲｽﾞ=3", "ﾄｰﾝ=4"}},
      {"strength", fillStrengthCombo, {"弱=1", "中=2", "強=3"}},
      {"filter", fillFilterFreqCombo,
       {"100Hz=1", "200Hz=2", "400Hz=3", "1kHz=4", "2kHz=5", "4kHz=6", "10kHz=7", "20kHz=8"}},
      {"octave", fillOctaveCombo,
       {"1 oct=1", "2 oct=2", "3 oct=3", "4 oct=4", "5 oct=5", "6 oct=6", "7 oct=7", "8 oct=8"}},
      {"bits", fillAnalyserBitsCombo, {"8=8", "9=9", "10=10", "11=11", "12=12"}},
      {"two digits", fillTwoDigitCombo,
       {"OFF=0", "01=1", "02=2", "03=3", "04=4", "05=5", "06=6", "07=7", "08=8"}},
  };
  for (const Case& c : cases) {
    qoChoiceList list;
    list.add(qoStr("stale"), qoStr("99"), 1);
    EXPECT_TRUE(c.fill(list)) << c.name;
    EXPECT_EQ(c.entries, uiEntries(list)) << c.name;
    // Filled twice: still one set of entries.
    EXPECT_TRUE(c.fill(list)) << c.name;
    EXPECT_EQ(c.entries.size(), (size_t)list.count()) << c.name;
  }
}

// ---- Numbers, lists, paths

TEST(suSoundUiUtil, ClampToLimitWithTheCallersLimit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    int32_t limit;
    int32_t expected;
  } cases[] = {
      {123.9, 100, 100}, {99.9, 100, 99},  {100.0, 100, 100}, {-3.7, 100, -3},
      {123.9, 0, 0},     {-5.0, 0, 0},     {1e300, 100, 100}, {-1e300, 100, INT32_MIN},
      {nan, 100, 0},     {5e9, INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, clampToLimit(c.value, c.limit, true)) << c.value << " / " << c.limit;
  }
}

// Without the flag the limit is the rack workstation's block length, taken
// through the link; a limit of 0 still answers 0.
TEST(suSoundUiUtil, ClampToLimitWithTheWorkstationsBlock) {
  uiHost host("C:\\snd");
  uiLink link;
  suWs* ws = reinterpret_cast<suWs*>(&link);  // an address only
  muiTestSoundSide side(ws);
  host.setSoundSide(&side);
  EXPECT_EQ(ws, rackWorkstation());
  EXPECT_EQ(256, clampToLimit(1000.0, 5, false));
  EXPECT_EQ(100, clampToLimit(100.9, 5, false));
  EXPECT_EQ(0, clampToLimit(1000.0, 0, false));
  link.frames = 64;
  EXPECT_EQ(64, clampToLimit(1000.0, 5000, false));
  // No workstation: a block of 0.
  side.ws = nullptr;
  EXPECT_EQ(0, clampToLimit(1000.0, 5, false));
  host.setSoundSide(nullptr);
  EXPECT_EQ(nullptr, rackWorkstation());
  EXPECT_EQ(0, clampToLimit(1000.0, 5, false));
}

TEST(suSoundUiUtil, RackWorkstationWithoutHost) {
  muiMain* before = muiMain::install(nullptr);
  EXPECT_EQ(nullptr, rackWorkstation());
  EXPECT_EQ("", uiText(vqsIndexPath()));
  muiMain::install(before);
}

TEST(suSoundUiUtil, VqsIndexPathBelowTheDataFolder) {
  {
    uiHost host("C:\\snd");
    EXPECT_EQ("C:\\snd\\data\\0006.vqsindex", uiText(vqsIndexPath()));
  }
  {
    uiHost host("");
    EXPECT_EQ("", uiText(vqsIndexPath()));
  }
}

TEST(suSoundUiUtil, ValueListsAnswerMembership) {
  qoPtrList<int32_t> list;
  list.append(7).append(-2).append(INT32_MAX);
  qoPtrList<int32_t> empty;
  for (auto contains : {valueListContains, valueListContainsB, valueListContainsC}) {
    EXPECT_TRUE(contains(list, 7));
    EXPECT_TRUE(contains(list, -2));
    EXPECT_TRUE(contains(list, INT32_MAX));
    EXPECT_FALSE(contains(list, 0));
    EXPECT_FALSE(contains(list, 8));
    EXPECT_FALSE(contains(empty, 0));
  }
}

TEST(suSoundUiUtil, RecordListsCopyAndFree) {
  qoPtrList<void*> list;
  int32_t record[4] = {1, -2, 3, INT32_MIN};
  int32_t* first = appendCopy16(list, record);
  ASSERT_NE(nullptr, first);
  record[0] = 10;
  int32_t* second = appendCopy16(list, record);
  ASSERT_NE(nullptr, second);
  ASSERT_EQ(2, list.count());
  EXPECT_EQ(first, list.get(0));
  EXPECT_EQ(second, list.get(1));
  EXPECT_NE(record, first);
  EXPECT_EQ(1, first[0]);
  EXPECT_EQ(-2, first[1]);
  EXPECT_EQ(3, first[2]);
  EXPECT_EQ(INT32_MIN, first[3]);
  EXPECT_EQ(10, second[0]);
  EXPECT_TRUE(deleteListItems(list));
  EXPECT_EQ(0, list.count());
  EXPECT_TRUE(deleteListItems(list));
}

// ---- Notifications

namespace {

// The WM_COMMAND messages a window received.
struct uiCommand {
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<uiCommand> g_uiCommands;

LRESULT CALLBACK uiCommandProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    g_uiCommands.push_back({wParam, lParam});
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND uiCommandWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = uiCommandProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "suSoundUiUtilTestWindow";
    registered = RegisterClassA(&wc) != 0;
  }
  return CreateWindowA("suSoundUiUtilTestWindow", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                       nullptr, GetModuleHandleA(nullptr), nullptr);
}

void uiPump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

}  // namespace

// The window receives WM_COMMAND 501 / 502 with its own record, in order;
// the record holds a full pointer in both kinds.
TEST(suSoundUiUtil, NotificationsReachTheWindowWithTheirRecords) {
  HWND window = uiCommandWindow();
  ASSERT_NE(nullptr, window);
  g_uiCommands.clear();
  suFxSet set;
  intptr_t wide = (intptr_t)&set;
  EXPECT_TRUE(postNotify501(window, wide, 4));
  EXPECT_TRUE(postNotify502(window, &set, 10003));
  uiPump();
  ASSERT_EQ(2u, g_uiCommands.size());
  EXPECT_EQ(501u, g_uiCommands[0].wParam);
  EXPECT_EQ(502u, g_uiCommands[1].wParam);
  auto* r501 = reinterpret_cast<suNotice501*>(g_uiCommands[0].lParam);
  auto* r502 = reinterpret_cast<suNotice502*>(g_uiCommands[1].lParam);
  ASSERT_NE(nullptr, r501);
  ASSERT_NE(nullptr, r502);
  EXPECT_EQ(wide, r501->first);
  EXPECT_EQ(&set, reinterpret_cast<suFxSet*>(r501->first));
  EXPECT_EQ(4, r501->second);
  EXPECT_EQ(&set, r502->pointer);
  EXPECT_EQ(10003, r502->code);
  // The window owns them.
  delete r501;
  delete r502;
  DestroyWindow(window);
}

TEST(suSoundUiUtil, NotificationsToNoWindowOrAGoneOneFail) {
  EXPECT_FALSE(postNotify501(nullptr, 1, 2));
  EXPECT_FALSE(postNotify502(nullptr, nullptr, 1));
  HWND window = uiCommandWindow();
  ASSERT_NE(nullptr, window);
  DestroyWindow(window);
  g_uiCommands.clear();
  EXPECT_FALSE(postNotify501(window, 1, 2));
  EXPECT_FALSE(postNotify502(window, nullptr, 1));
  uiPump();
  EXPECT_TRUE(g_uiCommands.empty());
}

// ---- Copying effect sets (no workstation: units that leave are deleted)

namespace {

// The clone the seam is given: a counted test unit with the source's gain.
suFx* uiCloneTestFx(const suFx* source) {
  if (!source) return nullptr;
  const suTestFx* unit = static_cast<const suTestFx*>(source);
  suTestFx* copy = new suTestFx(unit->channels, unit->gain);
  copy->descriptor.name = unit->descriptor.name;
  return copy;
}

// A set of count positions with test units of gain k at the positions
// given.
void uiFillSet(suFxSet& set, int count, std::vector<int> used) {
  set.resize(count);
  for (int k : used) set.set(k, new suTestFx(2, (double)k));
}

double uiGainAt(const suFxSet& set, int position) {
  const suFx* unit = set.get(position);
  return unit ? static_cast<const suTestFx*>(unit)->gain : -1.0;
}

}  // namespace

TEST(suSoundUiUtil, CopyEffectSetReplacesPositionByPosition) {
  muiMain* before = muiMain::install(nullptr);
  uiLink link;
  {
    suFxSet source;
    suFxSet destination;
    uiFillSet(source, 5, {1, 3});
    uiFillSet(destination, 5, {2, 3, 4});
    suTestFx* zero = new suTestFx(2, 99.0);
    destination.set(0, zero);
    const int live = suTestFx::liveCount();
    EXPECT_TRUE(copyEffectSetWith(destination, source, uiCloneTestFx));
    EXPECT_EQ(1.0, uiGainAt(destination, 1));
    EXPECT_EQ(nullptr, destination.get(2));  // an empty source position empties it
    EXPECT_EQ(3.0, uiGainAt(destination, 3));
    EXPECT_NE(source.get(3), destination.get(3));
    EXPECT_EQ(nullptr, destination.get(4));
    EXPECT_EQ(zero, destination.get(0));  // position 0 is never copied
    // 3 units out (positions 2, 3, 4), 2 clones in; none handed to a link
    // without a workstation.
    EXPECT_EQ(live - 1, suTestFx::liveCount());
    EXPECT_TRUE(link.retired.empty());
  }
  muiMain::install(before);
}

// Into a shorter set the clones that have no position are deleted: the
// count of live units is what it was before.
TEST(suSoundUiUtil, CopyEffectSetIntoAShorterSetLeaksNothing) {
  muiMain* before = muiMain::install(nullptr);
  {
    suFxSet source;
    suFxSet destination;
    uiFillSet(source, 9, {1, 2, 3, 4, 5, 6, 7, 8});
    uiFillSet(destination, 4, {1, 2, 3});
    const int live = suTestFx::liveCount();
    EXPECT_TRUE(copyEffectSetWith(destination, source, uiCloneTestFx));
    EXPECT_EQ(live, suTestFx::liveCount());
    for (int k = 1; k <= 3; ++k) EXPECT_EQ((double)k, uiGainAt(destination, k)) << k;
    // An empty destination: every clone goes.
    suFxSet none;
    EXPECT_TRUE(copyEffectSetWith(none, source, uiCloneTestFx));
    EXPECT_EQ(live, suTestFx::liveCount());
  }
  muiMain::install(before);
}

// A unit that leaves goes to the retire of the rack's workstation when
// there is one, else of its own; a link that takes it is trusted to delete
// it later.
TEST(suSoundUiUtil, CopyEffectSetRetiresThroughAWorkstation) {
  uiHost host("C:\\snd");
  uiLink link;
  suWs* rack = reinterpret_cast<suWs*>(&host);  // addresses only
  suWs* own = reinterpret_cast<suWs*>(&link);
  muiTestSoundSide side(nullptr);
  host.setSoundSide(&side);
  suFxSet source;
  suFxSet destination;
  uiFillSet(source, 3, {});
  uiFillSet(destination, 3, {1, 2});
  suFx* first = destination.get(1);
  suFx* second = destination.get(2);
  first->workstation = own;
  second->workstation = own;

  suFxSet part;
  uiFillSet(part, 2, {});
  EXPECT_TRUE(copyEffectSetWith(destination, part, uiCloneTestFx));
  ASSERT_EQ(1u, link.retired.size());
  EXPECT_EQ(own, link.retired[0].first);
  EXPECT_EQ(first, link.retired[0].second);

  side.ws = rack;
  EXPECT_TRUE(copyEffectSetWith(destination, source, uiCloneTestFx));
  ASSERT_EQ(2u, link.retired.size());
  EXPECT_EQ(rack, link.retired[1].first);
  EXPECT_EQ(second, link.retired[1].second);
  EXPECT_EQ(nullptr, destination.get(1));
  EXPECT_EQ(nullptr, destination.get(2));
  delete first;
  delete second;
  host.setSoundSide(nullptr);
}
