// The effect list window as the user drives it: opened from a real audio
// instrument editor over a running workstation, pressed with real pointer
// messages, its Yes/No boxes and context menu answered by scripted
// answerers. The effect editors are a recording editor set that makes
// small real windows, so opening and closing reach the set and a closed
// editor's window is really gone.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../base/core/qoTestClock.h"
#include "../controls/suControlTestUtil.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoMessageBox.h"
#include "qoPopupMenu.h"
#include "qoWinDeleteQueue.h"
#include "qocGuiSkin.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxDesc.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "qoWinDropList.h"
#include "suGuiwEdAudio.h"
#include "suGuiwFxSetEdInst.h"
#include "suGuiwSndFx.h"
#include "suGuiwWinSetFxInst.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suSoundUiUtil.h"
#include "suWs.h"

namespace sndfxwindowtest {

using namespace sucontrols;

// The Yes/No answerer: answers the scripted button and keeps the texts.
int answer = IDNO;
std::vector<std::string> asked;
int scriptedBox(HWND__*, const char* text, const char*, unsigned) {
  asked.push_back(text);
  return answer;
}

// The menu answerer: keeps the entries' ids (0 for a separator) and
// answers the scripted command.
int menuAnswer = 0;
int menusShown = 0;
std::vector<int> menuIds;
int scriptedMenu(HMENU menu, UINT, int, int, HWND) {
  ++menusShown;
  menuIds.clear();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) menuIds.push_back(static_cast<int>(GetMenuItemID(menu, i)));
  return menuAnswer;
}

class Host : public muiMain {
public:
  qoWin* mainWindow() override { return main; }
  qoWin* main = nullptr;
};

// A stand-in effect editor: a small real window over the effect it shows.
class EditorWindow : public guiWinTool {
public:
  explicit EditorWindow(const suFx* shown) : effect(shown) { look = &colours; }
  bool preferredSize(int& w, int& h) override {
    w = 120;
    h = 40;
    return true;
  }
  const suFx* effect;
  qoColorSet colours;
};

// The editor set as the window uses it: every call recorded; openFor
// makes an editor window for the position's effect (none for an empty
// one), findByEffect finds it, and closeWindow is the set's own.
class Editors : public suGuiwWinSetFxInst {
public:
  struct Opened {
    suFxSetItem* record;
    int position;
  };
  bool openFor(qoWin* parent, suWs*, suFxSetItem* record, int position) override {
    opened.push_back({record, position});
    const suFx* unit = record ? record->effects.get(position) : nullptr;
    if (!unit) return false;
    if (findByEffect(unit)) return true;
    EditorWindow* window = new EditorWindow(unit);
    if (!add(window)) {
      delete window;
      return false;
    }
    return show(window, parent);
  }
  guiWinTool* findByEffect(const suFx* unit) const override {
    for (int i = 0; i < count(); ++i) {
      EditorWindow* window = static_cast<EditorWindow*>(at(i));
      if (window && window->effect == unit) return window;
    }
    return nullptr;
  }
  bool closeWindow(guiWinTool* window) override {
    closed.push_back(static_cast<EditorWindow*>(window)->effect);
    return suGuiwWinSetFxInst::closeWindow(window);
  }
  bool retitleForOwner(const void*) override {
    ++retitled;
    return true;
  }
  std::vector<Opened> opened;
  std::vector<const suFx*> closed;
  int retitled = 0;
};

// A running workstation (output started, so queued commands wait for the
// next block), a new audio instrument with one variation without effect
// sets, open in the real audio instrument editor, and its effect list
// window open with the recording editor set.
class SndFxWindow : public ::testing::Test {
protected:
  SndFxWindow() : clock(100000) {}
  void SetUp() override {
    previousBox = qoMessageBoxInstall(&scriptedBox);
    previousMenu = qoPopupMenuInstall(&scriptedMenu);
    asked.clear();
    answer = IDNO;
    menuAnswer = 0;
    menusShown = 0;
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_TRUE(qocGuiSkin::createGlobal());
    before = muiMain::install(&host);
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 64);
    ws.render(nullptr, 64, 7, 0);
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    host.main = &owner;
    doc.reset(ws.createInstrumentDocument(1));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->contentList()->append(ws.createInstrument("normal")), nullptr);
    editor = new suGuiwEdAudio();  // deletes itself after its window goes
    ASSERT_TRUE(editor->attach(&owner, &ws, doc.get()));
    ASSERT_TRUE(editor->open(owner));
    pumpRounds();
    content = editor->currentVariation();
    ASSERT_NE(content, nullptr);
    content->effects.deleteAll();
    if (recording) {
      editors = new Editors();
      panel().editors.reset(editors);
    }
    ASSERT_TRUE(editor->openEffectList());
    pumpRounds();
    ASSERT_NE(panel().hwnd, nullptr);
    ws.render(nullptr, 64, 7, 64);
    commandsBefore = ws.commands.count();
    doc->setModified(false);
  }
  void TearDown() override {
    clock.advance(3000);
    if (editor) editor->closeWindow();
    pumpRounds();
    clock.advance(10000);
    qoWin::flushDeleteQueue();
    owner.destroyWindow();
    doc.reset();
    muiMain::install(before);
    qocGuiSkin::destroyGlobal();
    qoWinDeleteQueue::destroy();
    qoPopupMenuInstall(previousMenu);
    qoMessageBoxInstall(previousBox);
  }
  suGuiwSndFx& panel() { return editor->effectList(); }
  suFxEntryList& sets() { return content->effects; }
  void send(UINT msg, WPARAM flags, int x, int y) {
    SendMessageA(panel().hwnd, msg, flags, MAKELPARAM(x, y));
  }
  void click(int x, int y, bool twice = false) {
    send(twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    send(WM_LBUTTONUP, 0, x, y);
    pumpRounds();
  }
  void clickButton(int id) {
    qoCtrl* item = panel().buttons.elementById(id);
    ASSERT_NE(item, nullptr);
    click(item->rect.x + item->rect.width / 2, item->rect.y + item->rect.height / 2);
  }
  void clickRow(int row) {
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(panel().table.cellRectById(x, y, w, h, row, suGuiwFxSetTable::kNameColumn));
    click(x + w / 2, y + h / 2);
  }
  // The centre of a position's box in the window.
  void boxCentre(int position, int& x, int& y) {
    const suGuiwFxChain& chain = panel().chain;
    int cw = 0, ch = 0;
    suGuiwFxChain::chainSize(12, cw, ch);
    const int column = (position - 1) % 4, row = (position - 1) / 4;
    x = chain.rect.x + (chain.rect.width - cw) / 2 + column * (suGuiwFxChain::kBoxWidth + suGuiwFxChain::kBoxGap) +
        suGuiwFxChain::kBoxWidth / 2;
    y = chain.rect.y + (chain.rect.height - ch) / 2 + row * suGuiwFxChain::kRowPitch +
        suGuiwFxChain::kBoxHeight / 2;
  }
  void clickBox(int position, bool twice = false) {
    int x = 0, y = 0;
    boxCentre(position, x, y);
    click(x, y, twice);
  }
  // A right press on the box (0: the chain's corner, outside every box)
  // with the menu answered by command.
  void menuOn(int position, int command) {
    int x = panel().chain.rect.x + 2, y = panel().chain.rect.y + 2;
    if (position) boxCentre(position, x, y);
    menuAnswer = command;
    send(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
    send(WM_RBUTTONUP, 0, x, y);
    pumpRounds();
  }
  std::string names() {
    std::string s;
    for (int i = 0; i < sets().count(); ++i) s += std::string(sets().at(i)->name().text()) + " ";
    return s;
  }
  void addSets(int n) {
    for (int i = 0; i < n; ++i) clickButton(suGuiwSndFx::kAddSet);
  }
  suFx* makeUnit(const char* shortName) {
    const suFxDesc* desc = ws.fxCatalog.findByShortName(shortName);
    return desc ? createEffect(desc, 1, false, true) : nullptr;
  }
  // A unit of that type put straight into the current set.
  suFx* putUnit(int position, const char* shortName) {
    suFx* unit = makeUnit(shortName);
    delete panel().currentRecord()->effects.set(position, unit);
    panel().chain.render();
    return unit;
  }
  int queued() { return ws.commands.count() - commandsBefore; }
  bool disabled(int id) {
    qoCtrl* item = panel().buttons.elementById(id);
    return !item || item->disabled;
  }

  qoMessageBoxFn previousBox = nullptr;
  qoPopupMenuFn previousMenu = nullptr;
  qoTestClock clock;
  Host host;
  muiMain* before = nullptr;
  suWs ws;
  ToolOwner owner;
  std::unique_ptr<suInstFile> doc;
  suGuiwEdAudio* editor = nullptr;
  suInstContent* content = nullptr;
  Editors* editors = nullptr;  // owned by the window
  int commandsBefore = 0;
  // False: the window keeps its own editor set and real editors.
  bool recording = true;
};

// "追加" appends without a selection and inserts after the selected set;
// every set is named by its place after each change.
TEST_F(SndFxWindow, SetsAddedWithAndWithoutASelectionAreRenumbered) {
  EXPECT_FALSE(disabled(suGuiwSndFx::kAddSet));
  EXPECT_TRUE(disabled(suGuiwSndFx::kDuplicateSet));
  EXPECT_TRUE(disabled(suGuiwSndFx::kDeleteSet));
  EXPECT_TRUE(panel().chain.disabled);
  clickButton(suGuiwSndFx::kAddSet);
  ASSERT_EQ(sets().count(), 1);
  EXPECT_EQ(panel().currentRecord(), sets().at(0));
  EXPECT_EQ(panel().chain.record, sets().at(0));
  EXPECT_EQ(sets().at(0)->effects.count(), 13);  // twelve usable positions
  EXPECT_TRUE((doc->modified != 0));
  EXPECT_FALSE(disabled(suGuiwSndFx::kDeleteSet));
  EXPECT_FALSE(panel().chain.disabled);
  clickButton(suGuiwSndFx::kAddSet);  // after FX01, which is selected
  suFxSetItem* second = sets().at(1);
  clickRow(0);
  EXPECT_EQ(panel().currentRecord(), sets().at(0));
  clickButton(suGuiwSndFx::kAddSet);  // between the two
  ASSERT_EQ(sets().count(), 3);
  EXPECT_EQ(sets().at(2), second);
  EXPECT_EQ(panel().currentRecord(), sets().at(1));
  EXPECT_EQ(names(), "FX01 FX02 FX03 ");
  // A press below the rows clears the selection: the next one goes last.
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(panel().table.cellRectById(x, y, w, h, 2, suGuiwFxSetTable::kNameColumn));
  click(x + w / 2, y + h + 20);
  EXPECT_EQ(panel().currentRecord(), nullptr);
  EXPECT_EQ(panel().chain.record, nullptr);
  EXPECT_TRUE(disabled(suGuiwSndFx::kDuplicateSet));
  clickButton(suGuiwSndFx::kAddSet);
  ASSERT_EQ(sets().count(), 4);
  EXPECT_EQ(panel().currentRecord(), sets().at(3));
  EXPECT_EQ(names(), "FX01 FX02 FX03 FX04 ");
  EXPECT_TRUE(asked.empty());
  EXPECT_GT(editors->retitled, 0);
}

// "複製" copies the set with copies of its effects, right after it.
TEST_F(SndFxWindow, DuplicateCopiesTheEffectsAfterTheSet) {
  addSets(2);
  clickRow(0);
  suFx* unit = putUnit(2, "Comp");
  ASSERT_NE(unit, nullptr);
  // A parameter moved off its default, which the copy must carry.
  qoPtrList<int> ids;
  ASSERT_TRUE(unit->listParams(ids));
  int id = 0;
  for (int i = 0; i < ids.count() && !id; ++i)
    if (ids.get(i) != 1 && unit->controlMin(ids.get(i)) != unit->defaultControl(ids.get(i))) id = ids.get(i);
  ASSERT_NE(id, 0);
  unit->setControl(id, unit->controlMin(id));
  clickButton(suGuiwSndFx::kDuplicateSet);
  ASSERT_EQ(sets().count(), 3);
  suFxSetItem* copy = sets().at(1);
  EXPECT_EQ(panel().currentRecord(), copy);
  suFx* copied = copy->effects.get(2);
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, unit);
  EXPECT_STREQ(copied->descriptor.shortName.text(), "Comp");
  EXPECT_EQ(copied->control(id), unit->control(id));
  EXPECT_EQ(names(), "FX01 FX02 FX03 ");
}

// "削除" asks with the set's name; No keeps everything. Yes takes the set
// out with its effects handed to the queue, and selects the set before
// it, or none for the first.
TEST_F(SndFxWindow, DeletingASetAsksAndSelectsTheOneBefore) {
  addSets(3);
  clickRow(2);
  suFx* comp = putUnit(1, "Comp");
  putUnit(5, "Delay");
  clickBox(1, true);  // its editor open
  ASSERT_NE(editors->findByEffect(comp), nullptr);
  suFxSetItem* last = sets().at(2);
  answer = IDNO;
  clickButton(suGuiwSndFx::kDeleteSet);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "FX03 を削除しますか？");
  EXPECT_EQ(sets().count(), 3);
  EXPECT_EQ(panel().currentRecord(), last);
  EXPECT_EQ(queued(), 0);
  doc->setModified(false);
  answer = IDYES;
  clickButton(suGuiwSndFx::kDeleteSet);
  ASSERT_EQ(sets().count(), 2);
  EXPECT_EQ(sets().indexOf(last), -1);
  EXPECT_EQ(panel().currentRecord(), sets().at(1));
  EXPECT_EQ(panel().chain.record, sets().at(1));
  EXPECT_TRUE((doc->modified != 0));
  // The engine may still render the two effects: they wait for the next
  // block, which disposes of them.
  EXPECT_EQ(queued(), 2);
  EXPECT_EQ(editors->closed, std::vector<const suFx*>{comp});
  EXPECT_EQ(editors->count(), 0);
  ws.render(nullptr, 64, 7, 64);
  EXPECT_EQ(ws.commands.count(), 0);
  // The first set deleted: nothing is selected.
  clickRow(0);
  clickButton(suGuiwSndFx::kDeleteSet);
  ASSERT_EQ(sets().count(), 1);
  EXPECT_EQ(names(), "FX01 ");
  EXPECT_EQ(panel().currentRecord(), nullptr);
  EXPECT_EQ(panel().chain.record, nullptr);
  EXPECT_TRUE(disabled(suGuiwSndFx::kDeleteSet));
}

// A double click on an empty box adds the two-band equaliser there and
// opens its editor; on an effect it opens that effect's editor.
TEST_F(SndFxWindow, DoubleClickOnAnEmptyPositionAddsAnEqualiserAndOpensIt) {
  addSets(1);
  doc->setModified(false);
  clickBox(3, true);
  suFxSetItem* record = sets().at(0);
  suFx* unit = record->effects.get(3);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->descriptor.longName, qoStr("2 Band Equalizer"));
  EXPECT_EQ(panel().rowText(3), qoStr("03:2BandEQ"));
  ASSERT_EQ(editors->opened.size(), 1u);
  EXPECT_EQ(editors->opened[0].record, record);
  EXPECT_EQ(editors->opened[0].position, 3);
  ASSERT_NE(editors->findByEffect(unit), nullptr);
  EXPECT_NE(editors->findByEffect(unit)->hwnd, nullptr);
  EXPECT_TRUE((doc->modified != 0));
  for (int p = 1; p <= 12; ++p)
    if (p != 3) { EXPECT_EQ(record->effects.get(p), nullptr) << p; }
  // Once more on the same box: its editor, no new effect.
  clickBox(3, true);
  EXPECT_EQ(record->effects.get(3), unit);
  EXPECT_EQ(editors->opened.size(), 2u);
  EXPECT_EQ(editors->count(), 1);
  EXPECT_EQ(queued(), 0);
}

// The menu's entries follow the selected box.
TEST_F(SndFxWindow, TheMenuOffersWhatTheSelectedBoxAllows) {
  addSets(1);
  putUnit(2, "Comp");
  struct Row {
    int position;
    bool clipboard;
    std::vector<int> ids;
  } rows[] = {
      {2, false, {2146, 0, 2143, 2144, 2145, 2142, 0, 2139, 0, 1002}},
      {4, false, {2141, 0, 2139, 0, 1002}},
      {4, true, {2141, 0, 2145, 0, 2139, 0, 1002}},
      {0, true, {2139, 0, 1002}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.position);
    if (r.clipboard)
      ws.clipboard.setEffect(sets().at(0)->effects.get(2));
    else
      ws.clipboard.dropEffect();
    menusShown = 0;
    menuOn(r.position, 0);
    EXPECT_EQ(menusShown, 1);
    EXPECT_EQ(menuIds, r.ids);
  }
  // The entries carry their icons.
  menuOn(2, 0);
  struct Icon {
    int id, icon;
  } icons[] = {{2146, 7}, {2143, 13}, {2144, 11}, {2145, 14}, {2142, 12}, {2139, 47}, {1002, 0}};
  for (const Icon& i : icons) {
    qoMenuDrawItem* item = panel().menu.drawList.find(i.id);
    ASSERT_NE(item, nullptr) << i.id;
    EXPECT_EQ(item->value, i.icon) << i.id;
  }
  menuOn(4, 0);
  ASSERT_NE(panel().menu.drawList.find(2141), nullptr);
  EXPECT_EQ(panel().menu.drawList.find(2141)->value, 49);
  EXPECT_EQ(panel().menu.drawList.find(2145)->value, 15);
  // Nothing changed by showing menus.
  EXPECT_EQ(queued(), 0);
  EXPECT_TRUE(asked.empty());
}

// Cut asks nothing: the effect leaves for the clipboard and the queue, its
// editor closes. Delete asks about "03:Comp"; No keeps it.
TEST_F(SndFxWindow, CutAsksNothingAndDeleteAsksAboutTheRowText) {
  addSets(1);
  suFxSetItem* record = sets().at(0);
  suFx* unit = putUnit(3, "Comp");
  clickBox(3, true);  // its editor
  ASSERT_NE(editors->findByEffect(unit), nullptr);
  menuOn(3, suGuiwSndFx::kCutEffect);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(record->effects.get(3), nullptr);
  EXPECT_EQ(editors->findByEffect(unit), nullptr);
  EXPECT_EQ(editors->closed, std::vector<const suFx*>{unit});
  ASSERT_NE(ws.clipboard.effect(), nullptr);
  EXPECT_STREQ(ws.clipboard.effect()->descriptor.shortName.text(), "Comp");
  EXPECT_EQ(queued(), 1);
  // Pasted back, then deleted with the question.
  menuOn(3, suGuiwSndFx::kPasteEffect);
  suFx* pasted = record->effects.get(3);
  ASSERT_NE(pasted, nullptr);
  EXPECT_NE(pasted, ws.clipboard.effect());
  answer = IDNO;
  menuOn(3, suGuiwSndFx::kDeleteEffect);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "03:Comp を削除しますか？");
  EXPECT_EQ(record->effects.get(3), pasted);
  EXPECT_EQ(queued(), 1);
  answer = IDYES;
  menuOn(3, suGuiwSndFx::kDeleteEffect);
  EXPECT_EQ(record->effects.get(3), nullptr);
  EXPECT_EQ(queued(), 2);
  ws.render(nullptr, 64, 7, 64);
  EXPECT_EQ(ws.commands.count(), 0);
  // The clipboard keeps its own copy.
  EXPECT_NE(ws.clipboard.effect(), nullptr);
}

// Paste over an effect replaces it: the replaced one's editor closes and
// it goes to the queue. With an empty clipboard paste changes nothing.
TEST_F(SndFxWindow, PasteReplacesAndClosesTheReplacedEffectsEditor) {
  addSets(1);
  suFxSetItem* record = sets().at(0);
  putUnit(1, "Delay");
  menuOn(1, suGuiwSndFx::kCopyEffect);
  ASSERT_NE(ws.clipboard.effect(), nullptr);
  EXPECT_NE(ws.clipboard.effect(), record->effects.get(1));
  clickBox(2, true);  // a new equaliser with its editor open
  suFx* old = record->effects.get(2);
  ASSERT_NE(editors->findByEffect(old), nullptr);
  HWND oldWindow = editors->findByEffect(old)->hwnd;
  doc->setModified(false);
  menuOn(2, suGuiwSndFx::kPasteEffect);
  suFx* pasted = record->effects.get(2);
  ASSERT_NE(pasted, nullptr);
  EXPECT_NE(pasted, old);
  EXPECT_STREQ(pasted->descriptor.shortName.text(), "Delay");
  EXPECT_EQ(editors->closed, std::vector<const suFx*>{old});
  EXPECT_EQ(editors->count(), 0);
  EXPECT_FALSE(IsWindow(oldWindow));
  EXPECT_EQ(queued(), 1);
  EXPECT_TRUE((doc->modified != 0));
  EXPECT_EQ(panel().rowText(2), qoStr("02:Delay"));
  // Nothing held: nothing changes.
  ws.clipboard.dropEffect();
  doc->setModified(false);
  EXPECT_FALSE(panel().pasteEffect());
  EXPECT_EQ(record->effects.get(2), pasted);
  EXPECT_FALSE((doc->modified != 0));
  EXPECT_EQ(queued(), 1);
}

// Clearing the set asks "ｴﾌｪｸﾄｾｯﾄ"; Yes empties every position through the
// queue and closes the editors.
TEST_F(SndFxWindow, ClearingTheSetAsksAndQueuesEveryEffect) {
  addSets(1);
  suFxSetItem* record = sets().at(0);
  putUnit(1, "Comp");
  putUnit(12, "Reverb");
  clickBox(12, true);
  answer = IDNO;
  menuOn(0, suGuiwSndFx::kClearSet);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "ｴﾌｪｸﾄｾｯﾄ を削除しますか？");
  EXPECT_NE(record->effects.get(1), nullptr);
  answer = IDYES;
  menuOn(0, suGuiwSndFx::kClearSet);
  for (int p = 1; p <= 12; ++p) EXPECT_EQ(record->effects.get(p), nullptr) << p;
  EXPECT_EQ(queued(), 2);
  EXPECT_EQ(editors->count(), 0);
  EXPECT_EQ(sets().count(), 1);
}

// The window with the editor set it really owns and that set's real
// editors: a type chosen in an editor reaches the window (501), a set
// renamed by a deletion before it retitles the editor, and the editor is
// still found, and closed, by its new unit when the window deletes it.
TEST_F(SndFxWindow, RealEditorsFollowTheWindowsChanges) {
  suGuiwWinSetFxInst* real = new suGuiwWinSetFxInst();
  panel().editors.reset(real);
  editors = nullptr;
  addSets(2);
  ASSERT_EQ(names(), "FX01 FX02 ");
  clickRow(1);
  suFxSetItem* record = sets().at(1);
  ASSERT_EQ(panel().currentRecord(), record);
  suFx* delay = putUnit(3, "Delay");
  clickBox(3, true);
  auto* ed = dynamic_cast<suGuiwFxSetEdInst*>(real->findByEffect(delay));
  ASSERT_NE(ed, nullptr);
  HWND window = ed->hwnd;
  ASSERT_NE(window, nullptr);
  auto title = [&]() {
    char text[128] = {0};
    GetWindowTextA(window, text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(title(), "VQS FX02 - 03 - MONO");

  int entry = -1;
  for (int i = 0; i < ed->typeList.choices.count(); ++i)
    if (std::string(ed->typeList.choices.labelAt(i).text()) == "Compressor") entry = i;
  ASSERT_GE(entry, 0);
  doc->setModified(false);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(suGuiwFxSetEd::kTypeListId, qoDropListChosen), entry);
  pumpRounds();
  suFx* comp = record->effects.get(3);
  ASSERT_NE(comp, nullptr);
  ASSERT_NE(comp, delay);
  EXPECT_EQ(ed->effect, comp);
  EXPECT_EQ(queued(), 1);
  EXPECT_TRUE((doc->modified != 0));
  EXPECT_EQ(std::string(panel().rowText(3).text()), std::string("03:") + comp->descriptor.shortName.text());

  clickRow(0);
  answer = IDYES;
  clickButton(suGuiwSndFx::kDeleteSet);
  ASSERT_EQ(names(), "FX01 ");
  EXPECT_EQ(title(), "VQS FX01 - 03 - MONO");

  clickRow(0);
  ASSERT_EQ(panel().currentRecord(), record);
  menuOn(3, suGuiwSndFx::kDeleteEffect);
  EXPECT_EQ(record->effects.get(3), nullptr);
  EXPECT_EQ(real->count(), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(queued(), 2);
}

// 501 and 502 from an editor: the chain shows the set as it is now, the
// record is taken, the instrument is modified.
TEST_F(SndFxWindow, NotificationsRedrawTheChainAndMarkTheInstrumentModified) {
  addSets(1);
  suFxSetItem* record = sets().at(0);
  putUnit(1, "Comp");
  auto surfaceSum = [&]() {
    qoBitmap& s = panel().chain.surface;
    unsigned long long sum = 0;
    for (int y = 0; y < s.height(); y += 2)
      for (int x = 0; x < s.width(); x += 2) sum = sum * 31 + s.getPixel(x, y);
    return sum;
  };
  struct Row {
    const char* type;
    bool first;  // 501, else 502
  } rows[] = {{"Delay", true}, {"Limit", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    const unsigned long long before = surfaceSum();
    // The editor changed the position's type behind the window's back.
    delete record->effects.set(1, makeUnit(r.type));
    EXPECT_EQ(surfaceSum(), before);
    doc->setModified(false);
    if (r.first)
      ASSERT_TRUE(postNotify501(panel().hwnd, reinterpret_cast<intptr_t>(&record->effects), 1));
    else
      ASSERT_TRUE(postNotify502(panel().hwnd, record->effects.get(1), 1));
    pumpRounds();
    EXPECT_NE(surfaceSum(), before);
    EXPECT_TRUE((doc->modified != 0));
  }
}

// The table's own changes reach the instrument: "有効" toggles the flag,
// a row dragged by its handle reorders and renames the sets and retitles
// the editors; the arrow keys move the selection and the chain follows.
TEST_F(SndFxWindow, TableChangesMarkTheInstrumentModified) {
  addSets(3);
  suFxSetItem* first = sets().at(0);
  auto press = [&](UINT msg, int x, int y, WPARAM keys) {
    POINT at = {x, y};
    ClientToScreen(panel().hwnd, &at);
    SetCursorPos(at.x, at.y);
    send(msg, keys, x, y);
  };
  doc->setModified(false);
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(panel().table.cellRectById(x, y, w, h, 1, suGuiwFxSetTable::kEnabledColumn));
  press(WM_LBUTTONDOWN, x + w / 2, y + h / 2, MK_LBUTTON);
  press(WM_LBUTTONUP, x + w / 2, y + h / 2, 0);
  pumpRounds();
  EXPECT_EQ(sets().at(1)->flag, 0);
  EXPECT_TRUE(doc->modified != 0);

  doc->setModified(false);
  editors->retitled = 0;
  ASSERT_TRUE(panel().table.cellRectById(x, y, w, h, 0, suGuiwFxSetTable::kHandleColumn));
  press(WM_LBUTTONDOWN, x + w / 2, y + h / 2, MK_LBUTTON);
  const int gapY = panel().table.rect.y + panel().table.headerHeight + 2 * panel().table.rowHeight - 2;
  press(WM_MOUSEMOVE, x + w / 2, gapY, MK_LBUTTON);
  press(WM_LBUTTONUP, x + w / 2, gapY, 0);
  pumpRounds();
  EXPECT_EQ(sets().at(1), first);
  EXPECT_EQ(names(), "FX01 FX02 FX03 ");
  EXPECT_EQ(panel().currentRecord(), first);
  EXPECT_EQ(panel().chain.record, first);
  EXPECT_GT(editors->retitled, 0);
  EXPECT_TRUE(doc->modified != 0);

  SendMessageA(panel().hwnd, WM_KEYDOWN, VK_DOWN, 0);
  pumpRounds();
  EXPECT_EQ(panel().currentRecord(), sets().at(2));
  EXPECT_EQ(panel().chain.record, sets().at(2));
  EXPECT_TRUE(asked.empty());
}

// The same window with its own editor set: real effect-set editors, so
// what the window closes, retitles and hears is what the user sees.
class SndFxRealEditors : public SndFxWindow {
protected:
  SndFxRealEditors() { recording = false; }
  suGuiwWinSetFxInst& set() { return *panel().editors; }
  suGuiwFxSetEdInst* editorOf(const suFx* unit) {
    return dynamic_cast<suGuiwFxSetEdInst*>(set().findByEffect(unit));
  }
  static std::string caption(HWND window) {
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
  }
};

// A double click on an empty box adds the equaliser and opens its real
// editor, titled by the set's name and the position; once more brings the
// same editor back.
TEST_F(SndFxRealEditors, DoubleClickAddsAnEqualiserAndOpensItsEditor) {
  addSets(1);
  clickBox(3, true);
  suFx* unit = sets().at(0)->effects.get(3);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->descriptor.longName, qoStr("2 Band Equalizer"));
  suGuiwFxSetEdInst* opened = editorOf(unit);
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened->hwnd, nullptr);
  EXPECT_TRUE(IsWindowVisible(opened->hwnd));
  EXPECT_EQ(caption(opened->hwnd), "VQS FX01 - 03 - MONO");
  EXPECT_EQ(opened->record, sets().at(0));
  clickBox(3, true);
  EXPECT_EQ(sets().at(0)->effects.get(3), unit);
  EXPECT_EQ(set().count(), 1);
  EXPECT_EQ(editorOf(unit), opened);
}

// Paste over an effect closes the replaced effect's editor and leaves the
// other editors open.
TEST_F(SndFxRealEditors, PasteClosesTheReplacedEffectsEditor) {
  addSets(1);
  suFxSetItem* record = sets().at(0);
  putUnit(1, "Delay");
  clickBox(1, true);
  menuOn(1, suGuiwSndFx::kCopyEffect);
  clickBox(2, true);
  suFx* old = record->effects.get(2);
  ASSERT_NE(editorOf(old), nullptr);
  HWND oldWindow = editorOf(old)->hwnd;
  HWND keptWindow = editorOf(record->effects.get(1))->hwnd;
  menuOn(2, suGuiwSndFx::kPasteEffect);
  pumpRounds();
  EXPECT_NE(record->effects.get(2), old);
  EXPECT_EQ(editorOf(old), nullptr);
  EXPECT_FALSE(IsWindow(oldWindow));
  EXPECT_TRUE(IsWindow(keptWindow));
  EXPECT_EQ(set().count(), 1);
  EXPECT_EQ(queued(), 1);
}

// Deleting a set closes its editors; the sets after it are renumbered and
// their open editors retitled, as they are when a set is added before
// them.
TEST_F(SndFxRealEditors, DeletingAndAddingSetsCloseAndRetitleTheEditors) {
  addSets(2);
  suFxSetItem* first = sets().at(0);
  suFxSetItem* second = sets().at(1);
  clickRow(0);
  clickBox(1, true);
  clickBox(5, true);
  clickRow(1);
  clickBox(2, true);
  HWND gone1 = editorOf(first->effects.get(1))->hwnd;
  HWND gone5 = editorOf(first->effects.get(5))->hwnd;
  suGuiwFxSetEdInst* kept = editorOf(second->effects.get(2));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(caption(kept->hwnd), "VQS FX02 - 02 - MONO");

  // A set added after the first: the second becomes FX03.
  clickRow(0);
  clickButton(suGuiwSndFx::kAddSet);
  EXPECT_EQ(sets().at(2), second);
  EXPECT_EQ(caption(kept->hwnd), "VQS FX03 - 02 - MONO");
  EXPECT_EQ(caption(gone1), "VQS FX01 - 01 - MONO");

  answer = IDYES;
  clickRow(0);
  clickButton(suGuiwSndFx::kDeleteSet);
  pumpRounds();
  ASSERT_EQ(sets().count(), 2);
  EXPECT_EQ(sets().at(1), second);
  EXPECT_FALSE(IsWindow(gone1));
  EXPECT_FALSE(IsWindow(gone5));
  EXPECT_EQ(set().count(), 1);
  EXPECT_EQ(caption(kept->hwnd), "VQS FX02 - 02 - MONO");
  EXPECT_EQ(queued(), 2);
}

// Deleting the variation closes the editors of its sets.
TEST_F(SndFxRealEditors, DeletingTheVariationClosesItsEditors) {
  addSets(1);
  clickBox(4, true);
  HWND window = editorOf(sets().at(0)->effects.get(4))->hwnd;
  ASSERT_TRUE(IsWindow(window));
  ASSERT_TRUE(editor->addVariation(0));
  pumpRounds();
  answer = IDYES;
  suContentList* list = doc->contentList();
  ASSERT_EQ(list->count(), 2);
  const int index = list->indexOf(content);
  ASSERT_TRUE(editor->deleteVariation(index));
  pumpRounds();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(set().count(), 0);
}

// 501 (a new type chosen in the editor) and 502 (a preset applied) travel
// from the real editor to the window: the chain shows the new type and the
// instrument is modified.
TEST_F(SndFxRealEditors, TheEditorsNotificationsReachTheWindow) {
  addSets(1);
  suFxSetItem* record = sets().at(0);
  clickBox(1, true);
  suGuiwFxSetEdInst* opened = editorOf(record->effects.get(1));
  ASSERT_NE(opened, nullptr);
  int delay = -1;
  for (int i = 0; i < opened->typeList.choices.count(); ++i) {
    const int v = opened->typeList.choices.valueAt(i).toInt();
    const suFxDesc* desc = v > 0 ? ws.fxCatalog.at(v - 1) : nullptr;
    if (desc && desc->shortName == qoStr("Delay")) delay = i;
  }
  ASSERT_GE(delay, 0);
  doc->setModified(false);
  ASSERT_TRUE(opened->typeChosen(delay));
  EXPECT_FALSE((doc->modified != 0));  // not before the notification arrives
  pumpRounds();
  EXPECT_EQ(panel().rowText(1), qoStr("01:Delay"));
  EXPECT_TRUE((doc->modified != 0));
  EXPECT_EQ(editorOf(record->effects.get(1)), opened);
  EXPECT_EQ(queued(), 1);

  doc->setModified(false);
  ASSERT_TRUE(opened->afterPresetChange());
  pumpRounds();
  EXPECT_TRUE((doc->modified != 0));
}

// Closing the list window closes the editors it opened (their 501 and
// 502 would go nowhere); opened again, it opens fresh editors.
TEST_F(SndFxRealEditors, ClosingTheWindowClosesItsEditors) {
  addSets(1);
  clickBox(2, true);
  suFx* unit = sets().at(0)->effects.get(2);
  HWND window = editorOf(unit)->hwnd;
  ASSERT_TRUE(IsWindow(window));
  panel().closeWindow();
  pumpRounds();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(set().count(), 0);
  ASSERT_TRUE(editor->openEffectList());
  pumpRounds();
  clickRow(0);
  clickBox(2, true);
  ASSERT_NE(editorOf(unit), nullptr);
  EXPECT_TRUE(IsWindow(editorOf(unit)->hwnd));
  EXPECT_EQ(caption(editorOf(unit)->hwnd), "VQS FX01 - 02 - MONO");
  EXPECT_EQ(set().count(), 1);
}

// Another variation shown: the editors of the first one's sets stay open
// over their live records, still tell the window of their changes, and
// close when that variation is deleted while the other one is shown.
TEST_F(SndFxRealEditors, EditorsOfAVariationNotShownCloseWithIt) {
  addSets(1);
  suFxSetItem* record = sets().at(0);
  clickBox(1, true);
  suGuiwFxSetEdInst* opened = editorOf(record->effects.get(1));
  ASSERT_NE(opened, nullptr);
  HWND window = opened->hwnd;
  ASSERT_TRUE(editor->addVariation(0));
  pumpRounds();
  suContentList* list = doc->contentList();
  ASSERT_EQ(list->count(), 2);
  suInstContent* other = editor->currentVariation();
  ASSERT_NE(other, content);
  EXPECT_EQ(panel().sets, &other->effects);
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(caption(window), "VQS FX01 - 01 - MONO");

  doc->setModified(false);
  ASSERT_TRUE(opened->typeChosen(0));
  pumpRounds();
  EXPECT_TRUE((doc->modified != 0));
  EXPECT_EQ(editorOf(record->effects.get(1)), opened);

  answer = IDYES;
  ASSERT_TRUE(editor->deleteVariation(list->indexOf(content)));
  pumpRounds();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(set().count(), 0);
  // The first variation deleted: none is current, the window shows none.
  EXPECT_EQ(editor->currentVariation(), nullptr);
  EXPECT_EQ(panel().sets, nullptr);
}

}  // namespace sndfxwindowtest
