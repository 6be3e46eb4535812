#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "qoWin.h"
#include "qocEditMgr.h"
#include "qocItemFactory.h"
#include "qocItemSig.h"
#include "qocItemTempo.h"
#include "qocTempoList.h"
#include "qowItemParamHost.h"

namespace {

// The scripted person: types into a field or picks a list row, then
// answers a command.
int paramHostAnswerWith = IDCANCEL;
int paramHostPickRow = -1;
const char* paramHostNumerator = nullptr;

int paramHostAnswer(qoWinDialog* dialog) {
  if (paramHostNumerator) SetDlgItemTextA(dialog->hwnd, qowSig::kNumeratorId, paramHostNumerator);
  if (paramHostPickRow >= 0)
    SendDlgItemMessageA(dialog->hwnd, qowSelTempo::kListId, LB_SETCURSEL,
                        (WPARAM)paramHostPickRow, 0);
  return paramHostAnswerWith;
}

class ParamHostAnswered {
public:
  ParamHostAnswered(int answer, const char* numerator, int row) {
    paramHostAnswerWith = answer;
    paramHostNumerator = numerator;
    paramHostPickRow = row;
    before_ = qoWinDialogAnswerInstall(&paramHostAnswer);
  }
  ~ParamHostAnswered() { qoWinDialogAnswerInstall(before_); }

private:
  qoWinDialogAnswerFn before_;
};

}  // namespace

TEST(qowItemParamHost, SignatureDialogEditsACopyOfTheItem) {
  struct Case {
    int answer;
    bool ok;
    int numerator;
  };
  const Case cases[] = {{IDOK, true, 5}, {IDCANCEL, false, 4}};
  for (const Case& c : cases) {
    qoWin owner;
    qowItemParamHost host(owner);
    EXPECT_EQ(host.editedSignature(), nullptr);
    qocItemTempo mark;
    EXPECT_FALSE(host.prepareSignatureDialog(mark));
    qocItemSig item;
    ASSERT_TRUE(host.prepareSignatureDialog(item));
    {
      ParamHostAnswered answered(c.answer, "5", -1);
      EXPECT_EQ(host.runSignatureDialog(10, 10), c.ok);
    }
    const qocItem* edited = host.editedSignature();
    ASSERT_NE(edited, nullptr);
    EXPECT_NE(edited, &item);
    EXPECT_EQ(edited->param(1), c.numerator);
    EXPECT_EQ(item.numerator, 4);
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
  const Case cases[] = {{MAKEWPARAM(qowSelTempo::kListId, LBN_DBLCLK), true, 140, "Allegro"},
                        {IDCANCEL, false, 96, "Andante"}};
  for (const Case& c : cases) {
    qoWin owner;
    qowItemParamHost host(owner);
    ASSERT_TRUE(host.prepareTempoDialog(96, "Andante"));
    {
      ParamHostAnswered answered(c.answer, nullptr, 1);
      EXPECT_EQ(host.runTempoDialog(0, 0), c.ok);
    }
    int tempo = 0;
    qoStr name;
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
    qocEditMgr::setInstance(nullptr);
  }
  qocItemFactory::destroyGlobal();
  qocEditMgr::setInstance(beforeEditor);
}
