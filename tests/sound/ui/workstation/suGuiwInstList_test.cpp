// The audio instrument selection list over a preset tree written here with
// the sound source's own writer, opened for a registered player under a
// real main window: the filters and the hidden folder choice, the busy
// state, the buttons by status, trying, cancelling and confirming, renames
// with and without sound data, refused names, deleting through the box
// answerer, the second open refused and the logged file errors.
#include "suGuiwInstList.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "../../../audio/suGuiwDialogTestUtil.h"
#include "../../../base/core/qoTraceCapture.h"
#include "../../data/suFileTestUtil.h"
#include "../../../base/ui/qoBitmapTestUtil.h"
#include "../controls/suControlTestUtil.h"
#include "qoBitmap.h"
#include "midiGmNameTable.h"
#include "qoClock.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoCtrlType16.h"
#include "qoCtrlType7.h"
#include "qoMessageBox.h"
#include "suFileWriter.h"
#include "suGuiwInstPanel.h"
#include "suGuiwInstTable.h"
#include "suGuiwMainParam.h"
#include "suGuiwWsWindows.h"
#include "suGuiwModelGrid.h"
#include "suGuiwSndDataDlg.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstInfo.h"
#include "suInstInfoList.h"
#include "suPresetStore.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace instlisttest {

using sucontrols::pumpRounds;

std::string s(const qoStr& text) { return text.text() ? text.text() : ""; }

// Boxes answered from a script; a question without a scripted answer is
// answered No, any other box OK. Every text is kept.
struct Boxes {
  static inline std::deque<int> answers;
  static inline std::vector<std::string> shown;
  static int answer(HWND__*, const char* text, const char*, unsigned style) {
    shown.push_back(text ? text : "");
    if (answers.empty()) return (style & 0xF) == MB_YESNO ? IDNO : IDOK;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  static void noWait(uint32_t) {}
  Boxes() : boxBefore(qoMessageBoxInstall(answer)), waitBefore(qoWaitInstall(noWait)) {
    answers.clear();
    shown.clear();
  }
  ~Boxes() {
    qoMessageBoxInstall(boxBefore);
    qoWaitInstall(waitBefore);
  }
  qoMessageBoxFn boxBefore;
  qoWaitFn waitBefore;
};

// The controller over a scratch sound folder: the main window, and what
// the list tells it.
class Host : public suFileScratch {
public:
  qoWin* mainWindow() override { return main; }
  bool markModified() override {
    ++modified;
    return true;
  }
  // What the controller is told for the instrument panel and the main
  // window's part views.
  bool instrumentsChanged() override {
    ++panelReloads;
    return true;
  }
  bool showInstrument(suInstFile* document) override {
    instrumentsShown.push_back(document);
    return true;
  }
  bool showPart(suVqsInst* player) override {
    partsShown.push_back(player);
    return true;
  }
  // The workstation closes a document: each close tells the second sound
  // panel (loading tells the editors too, so they count nothing).
  bool refreshSoundWindow2() override {
    ++closes;
    return true;
  }
  qoStr soundDataPath(qoStr instrumentPath) override {
    return noDataPath ? qoStr("") : suFileScratch::soundDataPath(instrumentPath);
  }
  std::string work(const std::string& file) { return at("inst\\Work Preset\\" + file); }
  std::string installed(const std::string& space, const std::string& file) {
    return at("inst\\System Preset\\" + space + "\\" + file);
  }
  std::string dataOf(const std::string& path) { return s(suFileScratch::soundDataPath(path.c_str())); }

  qoWin* main = nullptr;
  int modified = 0;
  int panelReloads = 0;
  std::vector<suInstFile*> instrumentsShown;
  std::vector<suVqsInst*> partsShown;
  int closes = 0;
  bool noDataPath = false;
};

// An instrument file (type 1, the type with sound data) with one content
// per variation name, written by the sound source's own writer.
void putInstrument(Host& host, const std::string& path, int storage, int group, const char* space,
                   const char* folder, std::vector<const char*> variations = {"normal"}) {
  suContentInstFile doc;
  doc.header.kind = storage;
  doc.header.instType = 1;
  doc.header.nameFromFile = true;
  doc.header.program = 1;
  doc.header.category = group;
  doc.header.space = space;
  doc.header.folder = folder;
  doc.header.name = qoStr(path.c_str()).fileTitle();
  for (const char* name : variations) {
    suInstContent* content = doc.contents.append(new suInstContent());
    content->newKeyMap();
    content->name = name;
  }
  ASSERT_TRUE(host.makeFolderOf(path));
  suInstId id;
  id.create();
  suFileWriter writer;
  ASSERT_EQ(0, writer.writeInstrument(path.c_str(), &doc, id, doc.header)) << path;
}

void putBytes(Host& host, const std::string& path, const char* text) {
  ASSERT_TRUE(host.makeFolderOf(path));
  FsBytes bytes(text, text + strlen(text));
  suFilePut(path, bytes);
}

class Owner : public qoWin {
public:
  Owner() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(200, 100);
  }
};

// The tree: the work space with a folder "Keys", an installed space
// "Acme". Groups: Piano 1, Organ 3 (in Keys), Guitar 4, Warm 12 and
// Lead 10 (both in Acme).
class InstList : public ::testing::Test {
public:
  void SetUp() override {
    piano = host.work("Piano-0001-0001.vqswork");
    organ = host.work("Keys\\Organ-0001-0001.vqswork");
    guitar = host.work("Guitar-0001-0001.vqswork");
    warm = host.installed("Acme", "Warm-0001-0001.vqsinst");
    lead = host.installed("Acme", "Lead-0001-0001.vqsinst");
    putInstrument(host, piano, 1, 1, "Work Preset", "", {"normal", "soft"});
    putInstrument(host, organ, 1, 3, "Work Preset", "Keys");
    putInstrument(host, guitar, 1, 4, "Work Preset", "");
    putInstrument(host, warm, 2, 12, "Acme", "");
    putInstrument(host, lead, 2, 10, "Acme", "");
    ASSERT_TRUE(ws.checkInstrumentIndex(nullptr));
    ASSERT_EQ(5, ws.instInfo.count());
    // The sound data counts as made: creating it is not this window's work.
    for (int i = 0; i < ws.instInfo.count(); ++i) ws.instInfo.at(i)->dataState = 0;
    ASSERT_TRUE(main.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &main;
    ASSERT_TRUE(ws.registerPlayer(&part));
  }
  void TearDown() override {
    list.destroyWindow();
    ws.unregisterPlayer(&part);
    suInstFile* held = part.detachInstrument(false);
    if (held && ws.openInstruments.indexOf(held) < 0) delete held;
    main.destroyWindow();
    pumpRounds();
  }

  bool open() {
    const bool opened = list.openFor(&ws, &part);
    pumpRounds();
    return opened;
  }
  // The drop list's choice as it reaches the window.
  void choose(int listId, qoWinDropList& from, const std::string& label) {
    int row = -1;
    for (int i = 0; i < from.choices.count(); ++i)
      if (s(from.choices.labelAt(i)) == label) row = i;
    ASSERT_GE(row, 0) << label;
    SendMessageA(list.hwnd, WM_COMMAND, MAKEWPARAM(listId, qoDropListChosen), row);
    pumpRounds();
  }
  void click(int x, int y) {
    SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(list.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  }
  int rowOf(const std::string& path) {
    for (int row = 0; row < list.table().entries.count(); ++row)
      if (s(list.table().entries.get(row)->path) == path) return row;
    return -1;
  }
  void clickRow(const std::string& path) {
    const int row = rowOf(path);
    ASSERT_GE(row, 0) << path;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(list.table().cellRectById(x, y, w, h, row, suGuiwInstTable::kColumnName));
    click(x + w / 2, y + h / 2);
  }
  void clickButton(int id) {
    qoCtrl* button = list.buttons().elementById(id);
    ASSERT_NE(nullptr, button);
    click(button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2);
  }
  bool enabled(int id) {
    qoCtrl* button = list.buttons().elementById(id);
    return button && !button->disabled;
  }
  std::string statusText() {
    qoCtrl* status = list.buttons().elementById(suGuiwInstList::kStatusId);
    return status ? s(status->text()) : "(none)";
  }
  std::vector<std::string> shownFiles() {
    std::vector<std::string> out;
    for (int row = 0; row < list.table().entries.count(); ++row)
      out.push_back(s(list.table().entries.get(row)->path.fileTitle()));
    return out;
  }
  std::vector<std::string> labels(qoWinDropList& from) {
    std::vector<std::string> out;
    for (int i = 0; i < from.choices.count(); ++i) out.push_back(s(from.choices.labelAt(i)));
    return out;
  }
  // A loaded instrument of the workstation, as the part's instrument.
  suInstFile* load(const std::string& path) {
    suInstFile* document = nullptr;
    if (!ws.readInstrumentFile(path.c_str(), &document)) return nullptr;
    return ws.registerInstrument(document);
  }
  std::vector<std::string> errors(const qoTraceCapture& trace) {
    std::vector<std::string> out;
    for (const std::string& line : trace.messages())
      if (line.rfind("E:suGuiwInstList:", 0) == 0) out.push_back(line);
    return out;
  }

  Boxes boxes;
  Host host;
  Owner main;
  suWs ws;
  suVqsInst part;
  suGuiwInstList list;
  std::string piano, organ, guitar, warm, lead;
};

// ---- Window and filters -------------------------------------------------------

// Without an instrument the list starts in the work space with its folder
// choice and distribution column; an installed space hides both and the
// group choice moves left by the folder's room; the folder filter narrows
// to one folder and its empty item shows every folder of the space.
TEST_F(InstList, FiltersAndTheFolderChoiceOfTheWorkSpace) {
  ASSERT_TRUE(open());
  EXPECT_EQ(s(list.spaceFilter), "Work Preset");
  EXPECT_TRUE(list.showFolder);
  EXPECT_NE(nullptr, list.table().columnById(suGuiwInstTable::kColumnDistribution));
  EXPECT_EQ(shownFiles(), (std::vector<std::string>{"Guitar-0001-0001", "Organ-0001-0001", "Piano-0001-0001"}));
  const int shownX = list.groupChoice().rect.x;
  char title[64] = {0};
  GetWindowTextA(list.hwnd, title, sizeof title);
  EXPECT_EQ(std::string(title), "Audio 楽器の選択");
  EXPECT_EQ(labels(list.spaceList), (std::vector<std::string>{"Work Preset", "Acme"}));

  choose(suGuiwInstList::kFolderListId, list.folderList, "Keys");
  EXPECT_EQ(s(list.folderFilter), "Keys");
  EXPECT_EQ(s(list.folderChoice().text()), "Keys");
  EXPECT_EQ(shownFiles(), (std::vector<std::string>{"Organ-0001-0001"}));
  choose(suGuiwInstList::kFolderListId, list.folderList, "");
  EXPECT_EQ(shownFiles().size(), 3u);

  choose(suGuiwInstList::kSpaceListId, list.spaceList, "Acme");
  EXPECT_EQ(s(list.spaceFilter), "Acme");
  EXPECT_FALSE(list.showFolder);
  EXPECT_EQ(nullptr, list.table().columnById(suGuiwInstTable::kColumnDistribution));
  EXPECT_EQ(shownFiles(), (std::vector<std::string>{"Lead-0001-0001", "Warm-0001-0001"}));
  const int g = list.look->layout.cellGap;
  EXPECT_EQ(list.groupChoice().rect.x, shownX - (45 + 150 + 2 * g));
  // The space's groups only, the empty item first.
  const midiGmNameTable names;
  EXPECT_EQ(labels(list.groupList),
            (std::vector<std::string>{"", s(names.categoryName(10)), s(names.categoryName(12))}));
  // Where the folder choice was, the group choice now takes the click.
  click(shownX - 100, list.groupChoice().rect.y + 5);
  EXPECT_EQ(nullptr, list.folderList.hwnd);
  EXPECT_NE(nullptr, list.groupList.hwnd);
  list.groupList.destroyWindow();
}

// A part without an instrument starts in the space and folder the list
// remembered when its last choice ended; one with an instrument in that
// instrument's place.
TEST_F(InstList, FiltersStartWhereTheLastChoiceEnded) {
  ASSERT_TRUE(open());
  choose(suGuiwInstList::kSpaceListId, list.spaceList, "Acme");
  SendMessageA(list.hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  EXPECT_EQ(s(ws.lastSpace), "Acme");
  ASSERT_TRUE(open());
  EXPECT_EQ(s(list.spaceFilter), "Acme");
  EXPECT_FALSE(list.showFolder);
  EXPECT_EQ(shownFiles(), (std::vector<std::string>{"Lead-0001-0001", "Warm-0001-0001"}));
  list.destroyWindow();
  ws.assignInstrument(part, load(organ));
  ASSERT_TRUE(open());
  EXPECT_EQ(s(list.spaceFilter), "Work Preset");
  EXPECT_EQ(s(list.folderFilter), "Keys");
  EXPECT_EQ(shownFiles(), (std::vector<std::string>{"Organ-0001-0001"}));
  EXPECT_EQ(list.selectedEntry(), ws.instInfo.findByPath(organ.c_str()));
}

// The group filter keeps one group and its empty item all of them; an
// empty space filter lists every space and offers every group used.
TEST_F(InstList, GroupFilterAndTheEmptySpace) {
  ASSERT_TRUE(open());
  const midiGmNameTable names;
  choose(suGuiwInstList::kGroupListId, list.groupList, s(names.categoryName(3)));
  EXPECT_EQ(list.groupFilter, 3);
  EXPECT_EQ(s(list.groupChoice().text()), s(names.categoryName(3)));
  EXPECT_EQ(shownFiles(), (std::vector<std::string>{"Organ-0001-0001"}));
  choose(suGuiwInstList::kGroupListId, list.groupList, "");
  EXPECT_EQ(list.groupFilter, 0);
  EXPECT_EQ(shownFiles().size(), 3u);

  // A space item that names no record clears both filters.
  SendMessageA(list.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwInstList::kSpaceListId, qoDropListChosen), 99);
  pumpRounds();
  EXPECT_EQ(s(list.spaceFilter), "");
  EXPECT_EQ(shownFiles().size(), 5u);
  EXPECT_EQ(labels(list.groupList),
            (std::vector<std::string>{"", s(names.categoryName(1)), s(names.categoryName(3)),
                                      s(names.categoryName(4)), s(names.categoryName(10)),
                                      s(names.categoryName(12))}));
}

// The space choice opens its drop list under a real click with the
// current space marked; a click on a row of it chooses that space.
TEST_F(InstList, TheSpaceChoiceOpensItsListUnderAClick) {
  ASSERT_TRUE(open());
  const qoRect r = list.spaceChoice().rect;
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.x + 5, r.y + 5));
  pumpRounds();
  ASSERT_NE(nullptr, list.spaceList.hwnd);
  EXPECT_EQ(list.spaceList.markedRow, 0);  // "Work Preset", before "Acme"
  // The second row of the drop list.
  const int y = list.spaceList.rowHeight + list.spaceList.rowHeight / 2;
  SendMessageA(list.spaceList.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, y));
  SendMessageA(list.spaceList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, y));
  SendMessageA(list.spaceList.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(10, y));
  pumpRounds();
  EXPECT_EQ(s(list.spaceFilter), "Acme");
  EXPECT_EQ(shownFiles().size(), 2u);
}

// Group numbers read from the index file outside 0..18 name no group.
TEST_F(InstList, GroupsOutsideTheTableAreIgnored) {
  for (int i = 0; i < ws.instInfo.count(); ++i) ws.instInfo.at(i)->group = 0;
  ws.instInfo.findByPath(piano.c_str())->group = 19;
  ws.instInfo.findByPath(organ.c_str())->group = -5;
  ws.instInfo.findByPath(guitar.c_str())->group = 1000000;
  ASSERT_TRUE(open());
  EXPECT_EQ(labels(list.groupList), (std::vector<std::string>{""}));
  EXPECT_EQ(shownFiles().size(), 3u);
}

// Non-white pixels of the window's content drawn on white, inside and
// outside a box.
struct Ink {
  int inside = 0;
  int outside = 0;
};
Ink inkOf(suGuiwInstList& list, const qoRect& box) {
  qoBitmap surface;
  sucontrols::clearSurface(surface, list.clientRect.width, list.clientRect.height, Rgb{255, 255, 255});
  list.drawContent(surface);
  Ink ink;
  for (int y = 0; y < list.clientRect.height; y += 2)
    for (int x = 0; x < list.clientRect.width; x += 2) {
      if (pixelAt(surface, x, y) == Rgb{255, 255, 255}) continue;
      const bool in = x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
      ++(in ? ink.inside : ink.outside);
    }
  return ink;
}

// While the workstation rebuilds its lists the window shows only the busy
// text and clicks and keys do nothing; idle again, the table is rebuilt
// from the list as it is then.
TEST_F(InstList, BusyIgnoresInputAndRebuildsWhenIdle) {
  ASSERT_TRUE(open());
  clickRow(guitar);
  suInstFile* tried = part.instrument();
  ASSERT_NE(nullptr, tried);
  qoRect textBox;
  textBox.set(8, 8, 300, 20);
  EXPECT_GT(inkOf(list, textBox).outside, 1000);  // the controls
  list.setBusy(true);
  EXPECT_TRUE(list.busy);
  const Ink busyInk = inkOf(list, textBox);
  EXPECT_GT(busyInk.inside, 10);
  EXPECT_EQ(busyInk.outside, 0);
  clickRow(piano);
  EXPECT_EQ(list.selectedEntry(), ws.instInfo.findByPath(guitar.c_str()));
  SendMessageA(list.hwnd, WM_KEYDOWN, VK_UP, 0);
  pumpRounds();
  EXPECT_EQ(list.selectedEntry(), ws.instInfo.findByPath(guitar.c_str()));
  EXPECT_EQ(part.instrument(), tried);
  const qoRect r = list.spaceChoice().rect;
  click(r.x + 5, r.y + 5);
  EXPECT_EQ(nullptr, list.spaceList.hwnd);

  suInstInfo* added = new suInstInfo();
  added->path = host.work("Bass-0001-0001.vqswork").c_str();
  added->space = "Work Preset";
  ws.instInfo.append(added);
  EXPECT_EQ(shownFiles().size(), 3u);
  list.setBusy(false);
  EXPECT_FALSE(list.busy);
  EXPECT_EQ(shownFiles().size(), 4u);
  EXPECT_EQ(list.selectedEntry(), ws.instInfo.findByPath(guitar.c_str()));  // the part's row
  SendMessageA(list.hwnd, WM_KEYDOWN, VK_DOWN, 0);
  pumpRounds();
  ASSERT_NE(nullptr, part.instrument());
  EXPECT_NE(part.instrument(), tried);
  EXPECT_EQ(s(part.instrument()->header.path), s(list.selectedEntry()->path));
}

// A press that began before the busy state still ends, and what it posts
// (the table's release, a button's click, the rename edit) arrives while
// the workstation rebuilds: the rows may name an entry the rebuild has
// dropped, which is then neither tried, deleted nor renamed.
TEST_F(InstList, CommandsArrivingWhileBusyTouchNoRow) {
  ASSERT_TRUE(open());
  clickRow(guitar);
  suInstFile* tried = part.instrument();
  ASSERT_NE(nullptr, tried);
  list.table().select(rowOf(piano));
  list.setBusy(true);
  // Dropped by the rebuild; kept alive here so the rows' pointer stays
  // readable and the test shows what the list would do with it.
  std::unique_ptr<suInstInfo> dropped(
      ws.instInfo.entries.removeAt(ws.instInfo.indexOf(ws.instInfo.findByPath(piano.c_str()))));
  ASSERT_NE(nullptr, dropped);
  SendMessageA(list.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwInstList::kTableId, 0), 9);
  Boxes::answers = {IDYES};
  SendMessageA(list.hwnd, WM_COMMAND, MAKEWPARAM(suGuiwInstList::kDeleteId, 0), 0);
  Boxes::answers = {IDYES};
  list.controlsEditedText(&list, suGuiwInstList::kRenameTextId, "Moved-0001-0001");
  pumpRounds();
  EXPECT_EQ(part.instrument(), tried);
  EXPECT_TRUE(suFileExists(piano));
  EXPECT_FALSE(suFileExists(host.work("Moved-0001-0001.vqswork")));
  list.setBusy(false);
  EXPECT_EQ(rowOf(piano), -1);
  EXPECT_EQ(list.selectedEntry(), ws.instInfo.findByPath(guitar.c_str()));
}

// The workstation changes its catalogue while the list is closed (a saved
// instrument's entry is read anew, the catalogue rebuilt) without telling
// the list: the closed list keeps no row of a dropped entry, and opening
// again shows the entries as they are now.
TEST_F(InstList, AClosedListKeepsNoRowOfADroppedEntry) {
  ASSERT_TRUE(open());
  clickRow(guitar);
  ASSERT_NE(nullptr, list.selectedEntry());
  SendMessageA(list.hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  ASSERT_FALSE(list.isOpen());
  // Nothing is allocated between the drop and the check, so no new entry
  // can take the dropped one's address.
  ASSERT_TRUE(ws.instInfo.remove(ws.instInfo.findByPath(guitar.c_str())));
  for (int row = 0; row < list.table().entries.count(); ++row)
    EXPECT_GE(ws.instInfo.indexOf(list.table().entries.get(row)), 0) << row;
  EXPECT_EQ(nullptr, list.selectedEntry());
  ASSERT_TRUE(open());
  EXPECT_EQ(shownFiles(), (std::vector<std::string>{"Organ-0001-0001", "Piano-0001-0001"}));
  for (int row = 0; row < list.table().entries.count(); ++row)
    EXPECT_GE(ws.instInfo.indexOf(list.table().entries.get(row)), 0) << row;
}

// The workstation drops the part's former instrument while the list
// tries others: cancelling then restores nothing it no longer has.
TEST_F(InstList, AForgottenSavedInstrumentIsNotRestored) {
  suInstFile* saved = load(piano);
  ws.assignInstrument(part, saved);
  ASSERT_TRUE(open());
  clickRow(guitar);
  ASSERT_EQ(list.savedInstrument, saved);
  suInstFile* tried = part.instrument();
  ASSERT_TRUE(ws.closeInstrument(saved));
  list.forgetInstrument(saved);
  EXPECT_FALSE(list.savedFlag);
  EXPECT_EQ(list.savedInstrument, nullptr);
  SendMessageA(list.hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  EXPECT_FALSE(list.isOpen());
  EXPECT_EQ(part.instrument(), tried);
}

// The panel releases the instrument the open list would give back to its
// part: the workstation's windows hear of it when the close is posted, so
// the list never hands the destroyed document back; cancelling keeps the
// instrument tried last.
TEST_F(InstList, ThePanelsReleaseReachesTheListOfThatPart) {
  suGuiwWsWindows sound;
  sound.setWorkstation(&ws);
  ASSERT_TRUE(ws.setWindows(&sound));
  suInstFile* saved = load(piano);
  ASSERT_NE(nullptr, saved);
  ws.assignInstrument(part, saved);
  ASSERT_TRUE(ws.openInInstrumentList(&part));
  pumpRounds();
  suGuiwInstList& open = sound.instrumentList;
  ASSERT_TRUE(open.isOpen());
  suInstFile* tried = nullptr;
  ASSERT_TRUE(ws.readInstrumentFile(guitar.c_str(), &tried));
  ASSERT_TRUE(open.tryInstrument(tried));
  ASSERT_EQ(open.savedInstrument, saved);

  suGuiwInstPanel panel;
  ASSERT_TRUE(panel.initPanel(&ws, nullptr));
  panel.selectAndUse(saved);
  ASSERT_TRUE(panel.releaseDocument(saved));  // unmodified, unused: no question
  EXPECT_LT(ws.openInstruments.indexOf(saved), 0);
  const bool letGo = open.savedInstrument == nullptr;
  EXPECT_TRUE(letGo);
  if (letGo) {
    SendMessageA(open.hwnd, WM_CLOSE, 0, 0);
    pumpRounds();
    EXPECT_FALSE(open.isOpen());
    EXPECT_EQ(part.instrument(), tried);
  }
  open.destroyWindow();
  panel.release();
  ws.setWindows(nullptr);
}

// ---- Buttons and status -------------------------------------------------------

// "確定" only for status 0; the status text asks for sound data where
// creating it helps; a row that cannot play puts no instrument on the part.
TEST_F(InstList, ButtonsAndStatusTextFollowTheRowsStatus) {
  struct Case {
    int status;
    bool confirm;
    const char* text;
  };
  const Case cases[] = {{0, true, ""},
                        {1, false, "ｻｳﾝﾄﾞﾃﾞｰﾀの作成が必要です。"},
                        {2, false, "ｻｳﾝﾄﾞﾃﾞｰﾀの作成が必要です。"},
                        {3, false, ""},
                        {4, false, ""},
                        {5, false, ""}};
  ASSERT_TRUE(open());
  EXPECT_FALSE(enabled(suGuiwInstList::kConfirmId));
  EXPECT_FALSE(enabled(suGuiwInstList::kRenameId));
  EXPECT_FALSE(enabled(suGuiwInstList::kDeleteId));
  for (const Case& c : cases) {
    ws.instInfo.findByPath(guitar.c_str())->dataState = c.status;
    clickRow(piano);  // something else first, so the status text changes
    clickRow(guitar);
    EXPECT_EQ(enabled(suGuiwInstList::kConfirmId), c.confirm) << c.status;
    EXPECT_TRUE(enabled(suGuiwInstList::kRenameId)) << c.status;
    EXPECT_TRUE(enabled(suGuiwInstList::kDeleteId)) << c.status;
    EXPECT_EQ(statusText(), c.text) << c.status;
    EXPECT_EQ(part.instrument() != nullptr, c.status == 0) << c.status;
  }
}

// A row whose sound data is missing plays nothing; "ｻｳﾝﾄﾞﾃﾞｰﾀ作成" in the
// list's own window makes it for the selected instrument, which is then
// tried at once and can be confirmed.
TEST_F(InstList, SoundDataMadeFromTheListIsTriedAtOnce) {
  ws.instInfo.findByPath(guitar.c_str())->dataState = 1;
  ASSERT_TRUE(open());
  clickRow(guitar);
  EXPECT_EQ(part.instrument(), nullptr);
  EXPECT_EQ(statusText(), "ｻｳﾝﾄﾞﾃﾞｰﾀの作成が必要です。");
  EXPECT_FALSE(enabled(suGuiwInstList::kConfirmId));
  ASSERT_FALSE(suFileExists(host.dataOf(guitar)));
  int scope = 0;
  sudialog::DialogScript<suGuiwSndDataDlg> script({[&](suGuiwSndDataDlg& d) {
    scope = d.scope;
    sudialog::clickOn(d, d.okButton);
  }});
  clickButton(suGuiwInstList::kCreateDataId);
  EXPECT_EQ(1, script.shown);
  EXPECT_FALSE(script.overran);
  EXPECT_EQ(scope, 3);  // the selected instrument
  EXPECT_TRUE(suFileExists(host.dataOf(guitar)));
  EXPECT_EQ(ws.instInfo.findByPath(guitar.c_str())->dataState, 0);
  ASSERT_NE(nullptr, part.instrument());
  EXPECT_EQ(s(part.instrument()->header.path), guitar);
  EXPECT_EQ(statusText(), "");
  EXPECT_TRUE(enabled(suGuiwInstList::kConfirmId));
}

// ---- Trying, cancelling, confirming -------------------------------------------

// Three tries, one of them a loaded instrument, then the close box: the
// part's instrument comes back with its variation, the tried files are
// released, the loaded one stays loaded; the filters are remembered.
TEST_F(InstList, ThreeTriesThenCancelRestoreThePart) {
  suInstFile* saved = load(piano);
  ASSERT_NE(nullptr, saved);
  suInstFile* loadedGuitar = load(guitar);
  ASSERT_NE(nullptr, loadedGuitar);
  ws.assignInstrument(part, saved);
  part.selectVariation("soft");
  ASSERT_TRUE(open());
  EXPECT_EQ(list.selectedEntry(), ws.instInfo.findByPath(piano.c_str()));  // the part's row
  choose(suGuiwInstList::kFolderListId, list.folderList, "");
  clickRow(organ);
  suInstFile* first = part.instrument();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(s(first->header.path), organ);
  clickRow(guitar);
  EXPECT_EQ(part.instrument(), loadedGuitar);
  EXPECT_EQ(host.closes, 0);
  clickRow(organ);
  EXPECT_EQ(host.closes, 1);  // the first try's copy
  EXPECT_EQ(s(part.instrument()->header.path), organ);
  EXPECT_EQ(list.savedInstrument, saved);

  SendMessageA(list.hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  EXPECT_FALSE(list.isOpen());
  EXPECT_EQ(part.instrument(), saved);
  EXPECT_EQ(s(part.variationName()), "soft");
  EXPECT_EQ(host.closes, 2);  // the second organ; the loaded guitar stays
  EXPECT_EQ(ws.openInstruments.count(), 2);
  EXPECT_GE(ws.openInstruments.indexOf(loadedGuitar), 0);
  EXPECT_EQ(host.modified, 0);
  EXPECT_EQ(s(ws.lastSpace), "Work Preset");
}

// Confirming without a try keeps the part's instrument and still closes
// the window and marks the score modified.
TEST_F(InstList, ConfirmWithoutATry) {
  suInstFile* saved = load(piano);
  ws.assignInstrument(part, saved);
  ASSERT_TRUE(open());
  ASSERT_TRUE(enabled(suGuiwInstList::kConfirmId));  // the part's own row
  EXPECT_EQ(list.grid().source, &part);  // the keyboard plays the part
  clickButton(suGuiwInstList::kConfirmId);
  EXPECT_FALSE(list.isOpen());
  EXPECT_EQ(list.grid().source, nullptr);
  EXPECT_EQ(part.instrument(), saved);
  EXPECT_EQ(host.modified, 1);
  EXPECT_EQ(host.closes, 0);
  EXPECT_EQ(ws.openInstruments.count(), 1);
  // The panel shows the kept instrument too.
  EXPECT_EQ(std::vector<suInstFile*>{saved}, host.instrumentsShown);
}

// As a new user: open the list, click an instrument, confirm. The part
// plays it, the workstation has loaded it (in use) and the part's former
// instrument is released.
TEST_F(InstList, PickAnInstrumentAndConfirm) {
  suInstFile* saved = load(piano);
  ws.assignInstrument(part, saved);
  ASSERT_TRUE(open());
  EXPECT_EQ(std::vector<suVqsInst*>{&part}, host.partsShown) << "the part came into view";
  clickRow(guitar);
  suInstFile* chosen = part.instrument();
  ASSERT_NE(nullptr, chosen);
  EXPECT_EQ(s(chosen->header.path), guitar);
  EXPECT_EQ(ws.openInstruments.indexOf(chosen), -1);
  const int reloadsBefore = host.panelReloads;
  clickButton(suGuiwInstList::kConfirmId);
  EXPECT_FALSE(list.isOpen());
  EXPECT_EQ(part.instrument(), chosen);
  EXPECT_GE(ws.openInstruments.indexOf(chosen), 0);
  EXPECT_EQ(chosen->state, suInstFile::stateInitial);
  EXPECT_EQ(ws.openInstruments.indexOf(saved), -1);
  EXPECT_EQ(ws.openInstruments.count(), 1);
  EXPECT_EQ(host.modified, 1);
  // The panel re-read the loaded instruments after the chosen one joined
  // them, then showed it.
  EXPECT_GT(host.panelReloads, reloadsBefore);
  EXPECT_EQ(std::vector<suInstFile*>{chosen}, host.instrumentsShown);
}

// As a user from the channel window: the workstation opens "AUDIO CH" for
// the part's player through its window interface; "選択" there opens the
// interface's own list for that player; a row clicked and confirmed loads
// into the player and marks the score modified. Closing the channel
// window and opening another player's keeps the same window object.
TEST_F(InstList, ChoosingFromTheChannelWindowLoadsTheConfirmedInstrument) {
  suInstFile* saved = load(piano);
  ws.assignInstrument(part, saved);
  suGuiwWsWindows sound;
  sound.setWorkstation(&ws);
  ws.setWindows(&sound);
  ASSERT_TRUE(ws.showParamWindow(&part, 0, "A 01", true));
  pumpRounds();
  suGuiwMainParam* channel = sound.parameters.findWindow(&part);
  ASSERT_NE(nullptr, channel);
  ASSERT_NE(nullptr, channel->hwnd);
  qoCtrl* choose = channel->findHeaderControl(suGuiwMainParam::kChooseButton);
  ASSERT_NE(nullptr, choose);
  const auto press = [](HWND target, int x, int y) {
    POINT p{x, y};
    ClientToScreen(target, &p);
    SetCursorPos(p.x, p.y);
    SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pumpRounds();
  };
  EXPECT_FALSE(ws.instrumentListFlag());
  press(channel->hwnd, choose->rect.x + choose->rect.width / 2, choose->rect.y + choose->rect.height / 2);
  suGuiwInstList& chooser = sound.instrumentList;
  ASSERT_TRUE(chooser.isOpen());
  EXPECT_TRUE(ws.instrumentListFlag());
  EXPECT_EQ(chooser.player, &part);

  int row = -1;
  for (int r = 0; r < chooser.table().entries.count(); ++r)
    if (s(chooser.table().entries.get(r)->path) == guitar) row = r;
  ASSERT_GE(row, 0);
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(chooser.table().cellRectById(x, y, w, h, row, suGuiwInstTable::kColumnName));
  press(chooser.hwnd, x + w / 2, y + h / 2);
  qoCtrl* confirm = chooser.buttons().elementById(suGuiwInstList::kConfirmId);
  ASSERT_NE(nullptr, confirm);
  press(chooser.hwnd, confirm->rect.x + confirm->rect.width / 2, confirm->rect.y + confirm->rect.height / 2);

  EXPECT_FALSE(ws.instrumentListFlag());
  ASSERT_NE(nullptr, part.instrument());
  EXPECT_EQ(s(part.instrument()->header.path), guitar);
  EXPECT_GE(ws.openInstruments.indexOf(part.instrument()), 0);
  EXPECT_EQ(host.modified, 1);

  // The channel window closed by the user, then another player's opened:
  // the same object.
  SendMessageA(channel->hwnd, WM_CLOSE, 0, 0);
  pumpRounds();
  EXPECT_FALSE(ws.paramWindowFor(&part));
  suVqsInst other;
  ASSERT_TRUE(ws.showParamWindow(&other, 0, "A 02", true));
  EXPECT_EQ(sound.parameters.findWindow(&other), channel);
  channel->destroyWindow();
  ws.setWindows(nullptr);
}

// A second open while the list is open is refused with its box; the
// list stays as it is.
TEST_F(InstList, ASecondOpenIsRefused) {
  ASSERT_TRUE(open());
  suVqsInst other;
  Boxes::shown.clear();
  EXPECT_FALSE(list.openFor(&ws, &other));
  EXPECT_EQ(Boxes::shown, (std::vector<std::string>{"Audio 楽器の選択は既に開かれています。"}));
  EXPECT_EQ(list.player, &part);
}

// ---- Renaming ---------------------------------------------------------------

// Through the button and the in-place edit: the file and its sound data
// move, the entry follows and stays selected, the index is saved, and
// the part's instrument takes the new path.
TEST_F(InstList, RenameMovesTheFileAndItsSoundData) {
  const std::string data = host.dataOf(guitar);
  putBytes(host, data, "sound data");
  ASSERT_TRUE(open());
  clickRow(guitar);
  const int reloadsBefore = host.panelReloads;
  clickButton(suGuiwInstList::kRenameId);
  ASSERT_NE(nullptr, list.editor.hwnd);
  SendMessageA(list.editor.hwnd, EM_SETSEL, 0, -1);
  for (const char* k = "Banjo-0001-0001"; *k; ++k) SendMessageA(list.editor.hwnd, WM_CHAR, (WPARAM)*k, 1);
  SendMessageA(list.editor.hwnd, WM_KEYDOWN, VK_RETURN, 1);
  pumpRounds();
  const std::string banjo = host.work("Banjo-0001-0001.vqswork");
  EXPECT_GT(host.panelReloads, reloadsBefore) << "the panel lists the new name";
  EXPECT_FALSE(suFileExists(guitar));
  EXPECT_TRUE(suFileExists(banjo));
  EXPECT_FALSE(suFileExists(data));
  EXPECT_TRUE(suFileExists(host.dataOf(banjo)));
  ASSERT_NE(nullptr, list.selectedEntry());
  EXPECT_EQ(s(list.selectedEntry()->path), banjo);
  EXPECT_EQ(s(part.instrument()->header.path), banjo);
  suInstInfoList reread;
  ASSERT_EQ(0, reread.loadDefaultIndex());
  EXPECT_NE(nullptr, reread.findByPath(banjo.c_str()));
  EXPECT_EQ(nullptr, reread.findByPath(guitar.c_str()));
}

// Without sound data only the instrument moves; the same name changes
// nothing; names that would leave the folder are refused like an empty one.
// (A row that needs its sound data is not loaded, so none is made.)
TEST_F(InstList, RenameWithoutSoundDataAndRefusedNames) {
  ws.instInfo.findByPath(guitar.c_str())->dataState = 1;
  ASSERT_TRUE(open());
  clickRow(guitar);
  ASSERT_FALSE(suFileExists(host.dataOf(guitar)));
  for (const char* name : {"", "Guitar-0001-0001", "..\\Out-0001-0001", "Sub/Out-0001-0001",
                           "C:Out-0001-0001", "..", "Sub\\Out"}) {
    Boxes::shown.clear();
    EXPECT_FALSE(list.renameInstrument(name)) << name;
    EXPECT_TRUE(suFileExists(guitar)) << name;
    EXPECT_EQ(s(list.selectedEntry()->path), guitar) << name;
  }
  EXPECT_EQ(Boxes::shown, (std::vector<std::string>{"ファイル名がありません"}));
  EXPECT_FALSE(suFileExists(host.at("inst\\Out-0001-0001.vqswork")));
  const std::string oboe = host.work("Oboe-0001-0001.vqswork");
  EXPECT_TRUE(list.renameInstrument("Oboe-0001-0001"));
  EXPECT_TRUE(suFileExists(oboe));
  EXPECT_FALSE(suFileExists(host.dataOf(oboe)));
  EXPECT_EQ(s(list.selectedEntry()->path), oboe);
}

// Japanese names whose second bytes are 0x5C (ソ, 表, 十) are plain names:
// after the workstation's advice the file and its sound data move within
// the folder under them.
TEST_F(InstList, RenameTakesNamesWithBackslashTrailBytes) {
  putBytes(host, host.dataOf(guitar), "guitar data");
  ASSERT_TRUE(open());
  clickRow(guitar);
  const char* name = "ソロ表現十";
  ASSERT_EQ(0x5C, static_cast<unsigned char>(name[1]));
  const std::string renamed = host.work(std::string(name) + ".vqswork");
  Boxes::shown.clear();
  Boxes::answers = {IDYES};  // the workstation's advice on full-width names
  EXPECT_TRUE(list.renameInstrument(name));
  ASSERT_EQ(Boxes::shown.size(), 1u);
  EXPECT_NE(Boxes::shown[0].find("全角"), std::string::npos) << Boxes::shown[0];
  EXPECT_FALSE(suFileExists(guitar));
  EXPECT_TRUE(suFileExists(renamed));
  EXPECT_TRUE(suFileExists(host.dataOf(renamed)));
  ASSERT_NE(nullptr, list.selectedEntry());
  EXPECT_EQ(s(list.selectedEntry()->path), renamed);
}

// A sound-data file that cannot move puts the instrument file back.
TEST_F(InstList, AFailedSoundDataMovePutsTheFileBack) {
  const std::string harp = host.work("Harp-0001-0001.vqswork");
  putBytes(host, host.dataOf(guitar), "guitar data");
  putBytes(host, host.dataOf(harp), "in the way");
  ASSERT_TRUE(open());
  clickRow(guitar);
  qoTraceCapture trace;
  EXPECT_FALSE(list.renameInstrument("Harp-0001-0001"));
  EXPECT_TRUE(suFileExists(guitar));
  EXPECT_FALSE(suFileExists(harp));
  EXPECT_TRUE(suFileExists(host.dataOf(guitar)));
  EXPECT_EQ(s(list.selectedEntry()->path), guitar);
  EXPECT_EQ(errors(trace).size(), 1u);
}

// ---- Deleting ---------------------------------------------------------------

// No keeps everything; Yes deletes the file and its sound data, removes
// the entry and saves the index.
TEST_F(InstList, DeleteAsksThenDeletesFileAndSoundData) {
  const std::string data = host.dataOf(organ);
  putBytes(host, data, "organ data");
  ASSERT_TRUE(open());
  choose(suGuiwInstList::kFolderListId, list.folderList, "Keys");
  clickRow(organ);
  Boxes::shown.clear();
  clickButton(suGuiwInstList::kDeleteId);  // No
  EXPECT_EQ(Boxes::shown, (std::vector<std::string>{"楽器を削除しますか？\n\n" + organ}));
  EXPECT_TRUE(suFileExists(organ));
  EXPECT_EQ(ws.instInfo.count(), 5);
  Boxes::answers = {IDYES};
  clickButton(suGuiwInstList::kDeleteId);
  EXPECT_FALSE(suFileExists(organ));
  EXPECT_FALSE(suFileExists(data));
  EXPECT_EQ(nullptr, ws.instInfo.findByPath(organ.c_str()));
  EXPECT_TRUE(shownFiles().empty());
  EXPECT_FALSE(enabled(suGuiwInstList::kDeleteId));
  suInstInfoList reread;
  ASSERT_EQ(0, reread.loadDefaultIndex());
  EXPECT_EQ(reread.count(), 4);
}

// The file errors: no sound-data path (1117) keeps the file and its
// entry; a file that cannot be deleted, or a path the index names outside
// the instrument folders, is not deleted (1113).
TEST_F(InstList, DeleteErrorsAreLoggedAndChangeNothing) {
  const std::string outside = host.at("elsewhere\\Keep-0001-0001.vqswork");
  putBytes(host, outside, "not an instrument of ours");
  suInstInfo* stray = new suInstInfo();
  stray->path = outside.c_str();
  stray->space = "Work Preset";
  ws.instInfo.append(stray);
  ASSERT_TRUE(open());
  struct Case {
    const char* what;
    std::string path;
    bool noDataPath;
    bool readOnly;
    const char* logged;
  };
  const Case cases[] = {{"no sound-data path", guitar, true, false, "E:suGuiwInstList:1117"},
                        {"read-only file", guitar, false, true, "E:suGuiwInstList:1113"},
                        {"outside the folders", outside, false, false, "E:suGuiwInstList:1113"}};
  for (const Case& c : cases) {
    host.noDataPath = c.noDataPath;
    if (c.readOnly) SetFileAttributesA(c.path.c_str(), FILE_ATTRIBUTE_READONLY);
    clickRow(c.path);
    Boxes::answers = {IDYES};
    qoTraceCapture trace;
    EXPECT_FALSE(list.deleteInstrument()) << c.what;
    EXPECT_EQ(errors(trace), (std::vector<std::string>{c.logged})) << c.what;
    EXPECT_TRUE(suFileExists(c.path)) << c.what;
    EXPECT_NE(nullptr, ws.instInfo.findByPath(c.path.c_str())) << c.what;
    EXPECT_EQ(shownFiles().size(), 4u) << c.what;
    SetFileAttributesA(c.path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  DeleteFileA(outside.c_str());
}

}  // namespace instlisttest
