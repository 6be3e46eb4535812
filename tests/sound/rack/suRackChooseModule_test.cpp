// Choosing a module in the selection dialog and the read failures of
// loading one, over a real owner window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "mdefSet.h"
#include "midiModule.h"
#include "muiSlotMidi.h"
#include "muiWinSelMidi.h"
#include "qoMessageBox.h"
#include "qoWin.h"
#include "suRack.h"
#include "suTestModuleFolder.h"

namespace suRackChooseModuleTest {

// What the running dialog does; its answer ends the run.
std::function<int(muiWinSelMidi*)> g_script;
HWND g_dialogOwner = nullptr;
int g_runs = 0;
int playChooseScript(qoWinDialog* dialog) {
  ++g_runs;
  muiWinSelMidi* d = static_cast<muiWinSelMidi*>(dialog);
  g_dialogOwner = GetWindow(d->hwnd, GW_OWNER);
  return g_script ? g_script(d) : IDCANCEL;
}

// Every box shown: its owner and its text.
struct Box {
  HWND owner;
  std::string text;
};
std::vector<Box> g_boxes;
int recordChooseBox(HWND__* owner, const char* text, const char*, unsigned) {
  g_boxes.push_back({owner, text});
  return IDOK;
}

// The program-wide rack over a scratch module folder, owned by a real
// window, with the dialog and the message boxes answered.
struct Fixture {
  RackModuleFolder folder;
  qoWin owner;
  qoWinDialogAnswerFn beforeDialog;
  qoMessageBoxFn beforeBox;
  Fixture() {
    suRack::createGlobal();
    owner.storedSize.set(200, 100);
    EXPECT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
    rack()->setOwnerWindow(&owner);
    beforeDialog = qoWinDialogAnswerInstall(&playChooseScript);
    EXPECT_TRUE(qoMessageBox::open("qomva"));
    beforeBox = qoMessageBoxInstall(recordChooseBox);
    g_boxes.clear();
    g_runs = 0;
    g_dialogOwner = nullptr;
  }
  ~Fixture() {
    qoMessageBoxInstall(beforeBox);
    qoMessageBox::close();
    qoWinDialogAnswerInstall(beforeDialog);
    g_script = nullptr;
    suRack::destroyGlobal();
    if (owner.hwnd) DestroyWindow(owner.hwnd);
  }
  suRack* rack() { return suRack::instance(); }
};

// The row of the definition of that name in the dialog's list.
int rowOf(muiWinSelMidi* d, const char* name) {
  for (int row = 0; d->list.source && row < d->list.source->count(); ++row)
    if (d->list.source->at(row)->name == qoStr(name)) return row;
  return -1;
}

// The file no longer holds a definition: the reader finds a wrong magic.
void damage(const std::string& path) {
  FILE* file = fopen(path.c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  fputs("XXXX", file);
  fclose(file);
}

// The dialog runs over the owner window and lists the definitions of the
// folder as it is now; a picked definition (one in a sub-folder too) is
// read into a new module, set up and labelled by its short name, and
// nothing is inserted.
TEST(suRackChooseModule, APickedDefinitionIsLoadedButNotInserted) {
  Fixture f;
  f.folder.write("sc", "SC-88", "SC", 2);
  f.folder.subFolder("vendor");
  f.folder.write("vendor\\deep", "Deep", "D", 3);
  ASSERT_EQ(f.rack()->definitions.count(), 0);
  for (const char* name : {"SC-88", "Deep"}) {
    g_script = [name](muiWinSelMidi* d) {
      EXPECT_EQ(d->list.source->count(), 2);
      d->choose(rowOf(d, name));
      return (int)muiWinSelMidi::kOkId;
    };
    muiSlotMidi* module = f.rack()->chooseModule();
    ASSERT_NE(module, nullptr) << name;
    EXPECT_EQ(g_dialogOwner, f.owner.hwnd);
    EXPECT_EQ(module->moduleName(), qoStr(name));
    EXPECT_EQ(module->portCount(), qoStr(name) == qoStr("Deep") ? 3 : 2);
    EXPECT_EQ(module->labelText(), module->moduleShortName());
    EXPECT_EQ(f.rack()->moduleCount(), 0);
    delete module;
  }
  EXPECT_TRUE(g_boxes.empty());
}

// Confirmed without a pick the module has a new, empty definition (one
// port, the new module's names); cancelled,
// there is none; a picked file that no longer reads shows the read failure
// box with its code over the owner window and answers none.
TEST(suRackChooseModule, NoPickCancelAndAFileThatDoesNotRead) {
  Fixture f;
  std::string path = f.folder.write("sc", "SC-88", "SC", 2);
  g_script = [](muiWinSelMidi*) { return (int)muiWinSelMidi::kOkId; };
  muiSlotMidi* empty = f.rack()->chooseModule();
  ASSERT_NE(empty, nullptr);
  ASSERT_NE(empty->module, nullptr);
  EXPECT_EQ(empty->moduleName(), qoStr("新規 MIDI 音源"));
  EXPECT_EQ(empty->moduleShortName(), qoStr("NewMIDI"));
  EXPECT_EQ(empty->labelText(), qoStr("NewMIDI"));
  EXPECT_EQ(empty->portCount(), 1);
  delete empty;

  g_script = [](muiWinSelMidi* d) {
    d->choose(0);
    return IDCANCEL;
  };
  EXPECT_EQ(f.rack()->chooseModule(), nullptr);
  EXPECT_TRUE(g_boxes.empty());

  g_script = [&path](muiWinSelMidi* d) {
    d->choose(0);
    damage(path);
    return (int)muiWinSelMidi::kOkId;
  };
  EXPECT_EQ(f.rack()->chooseModule(), nullptr);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].owner, f.owner.hwnd);
  EXPECT_EQ(g_boxes[0].text, "ファイルの読み込みに失敗しました。(ERR:20005)\n\n" + path);
  EXPECT_EQ(g_runs, 3);
  EXPECT_EQ(f.rack()->moduleCount(), 0);
}

// loadModule's read failure stands over the owner window too, and adding
// by that name inserts nothing.
TEST(suRackChooseModule, LoadingReportsOverTheOwnerWindow) {
  Fixture f;
  std::string path = f.folder.write("sc", "SC-88", "SC", 2);
  ASSERT_TRUE(f.rack()->reloadDefinitions());
  damage(path);
  EXPECT_EQ(f.rack()->loadModule("SC-88"), nullptr);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].owner, f.owner.hwnd);
  EXPECT_EQ(g_boxes[0].text.rfind("ファイルの読み込みに失敗しました。(ERR:20005)", 0), 0u);
  EXPECT_EQ(f.rack()->moduleCount(), 0);
}

}  // namespace suRackChooseModuleTest
