/*
 * Drives the signature dialog, the tempo dialog and the chord input of a host object with no
 * person at the screen. The dialog tests prepare the host, install a scripted answerer around the
 * run call alone, and then read the result back from the host. The script's settings are variables
 * at namespace level because the answerer is a plain function that gets only the dialog. The chord
 * test swaps the global edit manager and item factory instead.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "qoWin.h"
#include "qocEditMgr.h"
#include "qocItemFactory.h"
#include "qocItemSig.h"
#include "qocItemTempo.h"
#include "qocSigTree.h"
#include "qocTempoList.h"
#include "qowItemParamHost.h"

namespace {

// The scripted person: splits the signature's eighths at the half bar or
// double-clicks a tempo row, then answers a command.
int paramHostAnswerWith = IDCANCEL;
// Row of the tempo list to double-click, counted from 0; a negative value leaves the list alone.
int paramHostPickRow = -1;
bool paramHostSplit = false;

int paramHostAnswer(qoWinDialog* dialog) {
  if (qowSig* sig = dynamic_cast<qowSig*>(dialog)) {
    if (paramHostSplit) {
      qowSigScreen& screen = sig->screen;
      // The middle of the width between 10-pixel margins: a virtualWidth of 420 gives x = 10 + 400
      // / 2 = 210.
      LPARAM at = MAKELPARAM(10 + (screen.virtualWidth - 20) / 2, 50);
      SendMessageA(screen.hwnd, WM_MOUSEMOVE, 0, at);
      SendMessageA(screen.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    }
  }
  if (qowSelTempo* tempo = dynamic_cast<qowSelTempo*>(dialog)) {
    if (paramHostPickRow >= 0)
      SendMessageA(tempo->list.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON,
                   MAKELPARAM(60, tempo->list.rowTop(paramHostPickRow) + 10));
  }
  return paramHostAnswerWith;
}

class ParamHostAnswered {
public:
  ParamHostAnswered(int answer, bool split, int row) {
    paramHostAnswerWith = answer;
    paramHostSplit = split;
    paramHostPickRow = row;
    before_ = qoWinDialogAnswerInstall(&paramHostAnswer);
  }
  // Only the previous answerer is put back; the three settings stay until the next constructor
  // overwrites them all.
  ~ParamHostAnswered() { qoWinDialogAnswerInstall(before_); }

private:
  qoWinDialogAnswerFn before_;
};

}  // namespace

TEST(qowItemParamHost, SignatureDialogEditsACopyOfTheItem) {
  struct Case {
    int answer;
    bool ok;
    int groups;
  };
  // OK writes the half-bar split into the copy; Cancel writes nothing.
  const Case cases[] = {{IDOK, true, 2}, {IDCANCEL, false, 0}};
  for (const Case& c : cases) {
    qoWin owner;
    qowItemParamHost host(owner);
    EXPECT_EQ(host.editedSignature(), nullptr);
    qocItemTempo mark;
    EXPECT_FALSE(host.prepareSignatureDialog(mark));
    qocItemSig item;
    ASSERT_TRUE(host.prepareSignatureDialog(item));
    {
      ParamHostAnswered answered(c.answer, true, -1);
      EXPECT_EQ(host.runSignatureDialog(10, 10), c.ok);
    }
    const qocItem* edited = host.editedSignature();
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, &item);
    const qocItemSig* copy = static_cast<const qocItemSig*>(edited);
    ASSERT_NE(copy->subdivision, nullptr);
    EXPECT_EQ(copy->subdivision->children.count(), c.groups);
    // The caller's item stays ungrouped even after OK, so an accepted edit has to be taken from
    // editedSignature().
    EXPECT_EQ(item.subdivision->children.count(), 0);
  }
}

TEST(qowItemParamHost, TempoDialogHandsBackTheChosenEntry) {
  qocTempoList::createGlobal();
  qocTempoList::instance()->add(60, "Largo");
  qocTempoList::instance()->add(140, "Allegro");
  struct Case {
    int answer;
    bool ok;
    int tempo;
    const char* name;
  };
  // Answer 0 is neither IDOK nor IDCANCEL, so acceptance rests on the double-click on row 1,
  // Allegro at 140. The cancelled run clicks nothing and keeps the prepared 96 and Andante.
  const Case cases[] = {{0, true, 140, "Allegro"}, {IDCANCEL, false, 96, "Andante"}};
  for (const Case& c : cases) {
    qoWin owner;
    qowItemParamHost host(owner);
    ASSERT_TRUE(host.prepareTempoDialog(96, "Andante"));
    {
      ParamHostAnswered answered(c.answer, false, c.answer == 0 ? 1 : -1);
      EXPECT_EQ(host.runTempoDialog(0, 0), c.ok);
    }
    int tempo = 0;
    qoStr name;
    // This succeeds after a cancel too, so only the result of runTempoDialog tells whether an
    // entry was chosen.
    EXPECT_TRUE(host.chosenTempo(tempo, name));
    EXPECT_EQ(tempo, c.tempo);
    EXPECT_EQ(std::string(name.text()), c.name);
  }
  qocTempoList::destroyGlobal();
}

TEST(qowItemParamHost, ChordInputHandsTheEditManagerAChordItem) {
  qoWin owner;
  qowItemParamHost host(owner);
  qocEditMgr* beforeEditor = qocEditMgr::setInstance(nullptr);
  qocItemFactory::destroyGlobal();
  // Neither a factory nor an edit manager: no input starts.
  EXPECT_FALSE(host.startChordInput());
  ASSERT_TRUE(qocItemFactory::createGlobal());
  // A factory alone is not enough: the input also needs an edit manager to receive the chord.
  EXPECT_FALSE(host.startChordInput());
  {
    qocEditMgr editor;
    qocEditMgr::setInstance(&editor);
    editor.cursor.item = qocItemFactory::instance()->createFromText("sig.44");
    EXPECT_TRUE(host.startChordInput());
    ASSERT_NE(editor.cursor.item, nullptr);
    // The chord symbol's type code; the signature before it is gone.
    EXPECT_EQ(editor.cursor.item->typeCode, 21);
    EXPECT_EQ(editor.mode, 1);
    // Cleared while the local editor still exists, so the global pointer never outlives it.
    qocEditMgr::setInstance(nullptr);
  }
  qocItemFactory::destroyGlobal();
  qocEditMgr::setInstance(beforeEditor);
}
