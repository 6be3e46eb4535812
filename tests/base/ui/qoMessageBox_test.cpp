/*
 * Checks which text, caption, style and answer each kind of message box produces, without showing
 * one. The fixture installs a scripted answerer in place of the real box; it records what it is
 * given and answers the button the test has chosen. Each operation then turns that button into its
 * own answer, which the tests compare. The answerer is shared by the whole program, so a test that
 * installs one puts the previous one back.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "qoMessageBox.h"
#include "qoStr.h"

namespace {

// The texts are copied into strings, because the pointers given to the answerer need not stay
// valid after the call.
struct MessageBoxShown {
  HWND owner;
  std::string text;
  std::string caption;
  unsigned style;
};

// The scripted answerer: records every box and answers the next button.
std::vector<MessageBoxShown> shownMessageBox;
int nextButtonMessageBox = IDOK;

int scriptedBoxMessageBox(HWND__* owner, const char* text, const char* caption, unsigned style) {
  shownMessageBox.push_back({owner, text, caption, style});
  return nextButtonMessageBox;
}

class qoMessageBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    shownMessageBox.clear();
    nextButtonMessageBox = IDOK;
    // Kept so that TearDown can put it back; otherwise the script would go on answering boxes of
    // later tests.
    previous = qoMessageBoxInstall(scriptedBoxMessageBox);
    box.caption = "qomva";
  }
  void TearDown() override { qoMessageBoxInstall(previous); }

  qoMessageBoxFn previous = nullptr;
  qoMessageBox box;
  // Not a real window. The script never passes it to Windows, so it only has to be recognised
  // again.
  HWND owner = (HWND)(intptr_t)0x1234;
};

struct BoxCase {
  const char* name;
  // Some operations answer bool and some int; the cast in the lambdas lets one table hold both.
  std::function<int(qoMessageBox&, HWND)> call;  // the answer as an int
  const char* text;
  // The style adds up Windows flags: 0x40000 is topmost, 0x10, 0x20, 0x30 and 0x40 are the error,
  // question, warning and information icons, and 3 and 4 are the Yes/No/Cancel and Yes/No buttons.
  // A warning question is thus 0x40000 + 0x30 + 4 = 0x40034.
  unsigned style;
  int button;  // what the box answers
  int answer;  // what the operation answers
};

TEST_F(qoMessageBoxTest, EveryKindShowsItsTextStyleAndAnswer) {
  // A button of 0 stands for a box that could not be shown. It counts as No in a two-way question
  // and as Cancel (3) in a three-way one, so a failure never reads as consent. Closing the save
  // question also answers 3. Error kinds answer 0 after OK, except newerVersionNeeded, which
  // answers 1.
  const BoxCase cases[] = {
      {"warning", [](qoMessageBox& b, HWND o) { return (int)b.warning(o, "careful"); }, "careful",
       0x40030, IDOK, 1},
      {"error", [](qoMessageBox& b, HWND o) { return (int)b.error(o, "broken"); }, "broken",
       0x40010, IDOK, 0},
      {"appError", [](qoMessageBox& b, HWND o) { return (int)b.appError(o, 42); },
       "ＡＰＰエラー(42)", 0x40010, IDOK, 0},
      {"info", [](qoMessageBox& b, HWND o) { return (int)b.info(o, "done"); }, "done", 0x40040,
       IDOK, 1},
      {"askWarning yes", [](qoMessageBox& b, HWND o) { return (int)b.askWarning(o, "sure?"); },
       "sure?", 0x40034, IDYES, 1},
      {"askWarning no", [](qoMessageBox& b, HWND o) { return (int)b.askWarning(o, "sure?"); },
       "sure?", 0x40034, IDNO, 0},
      {"ask yes", [](qoMessageBox& b, HWND o) { return (int)b.ask(o, "q"); }, "q", 0x40024, IDYES,
       1},
      {"ask failed box", [](qoMessageBox& b, HWND o) { return (int)b.ask(o, "q"); }, "q",
       0x40024, 0, 0},
      {"askYesNoCancel yes", [](qoMessageBox& b, HWND o) { return b.askYesNoCancel(o, "q"); },
       "q", 0x40023, IDYES, 1},
      {"askYesNoCancel no", [](qoMessageBox& b, HWND o) { return b.askYesNoCancel(o, "q"); },
       "q", 0x40023, IDNO, 2},
      {"askYesNoCancel cancel", [](qoMessageBox& b, HWND o) { return b.askYesNoCancel(o, "q"); },
       "q", 0x40023, IDCANCEL, 3},
      {"askYesNoCancel failed box",
       [](qoMessageBox& b, HWND o) { return b.askYesNoCancel(o, "q"); }, "q", 0x40023, 0, 3},
      {"confirmDelete named", [](qoMessageBox& b, HWND o) { return (int)b.confirmDelete(o, "歌詞"); },
       "歌詞 を削除しますか？", 0x40024, IDYES, 1},
      {"confirmDelete unnamed", [](qoMessageBox& b, HWND o) { return (int)b.confirmDelete(o, ""); },
       "削除しますか？", 0x40024, IDNO, 0},
      {"fileNotFound", [](qoMessageBox& b, HWND o) { return (int)b.fileNotFound(o, "C:\\a.qmv"); },
       "ファイルが見つかりません。\n\nC:\\a.qmv", 0x40010, IDOK, 0},
      {"readFailed", [](qoMessageBox& b, HWND o) { return (int)b.readFailed(o, "C:\\表.qmv"); },
       "ファイルの読み込みに失敗しました。\n\nC:\\表.qmv", 0x40010, IDOK, 0},
      {"readFailedCode",
       [](qoMessageBox& b, HWND o) { return (int)b.readFailedCode(o, "C:\\a.qmv", -3); },
       "ファイルの読み込みに失敗しました。(ERR:-3)\n\nC:\\a.qmv", 0x40010, IDOK, 0},
      {"createFailed", [](qoMessageBox& b, HWND o) { return (int)b.createFailed(o, "C:\\a.qmv"); },
       "ファイルの作成に失敗しました。\n\nC:\\a.qmv", 0x40010, IDOK, 0},
      {"createFailedCode",
       [](qoMessageBox& b, HWND o) { return (int)b.createFailedCode(o, "C:\\a.qmv", 5); },
       "ファイルの作成に失敗しました。(ERR:5)\n\nC:\\a.qmv", 0x40010, IDOK, 0},
      {"newerVersionNeeded", [](qoMessageBox& b, HWND o) { return (int)b.newerVersionNeeded(o); },
       "このファイルを読むには最新バージョンが必要です。", 0x40010, IDOK, 1},
      {"writeFailed",
       [](qoMessageBox& b, HWND o) { return (int)b.writeFailed(o, "C:\\to.qmv", "C:\\from.qmv"); },
       "ファイルの書き込みに失敗または元のファイルが存在しません。\n\n"
       "書き込み先：C:\\to.qmv\n書き込み元：C:\\from.qmv\n\n"
       "※ 対象ファイルが使用中である可能性があります。コンピュータを再起動してから操作をやり直して"
       "ください。",
       0x40010, IDOK, 0},
      {"askSaveChanges named yes",
       [](qoMessageBox& b, HWND o) { return b.askSaveChanges(o, "無題"); },
       "無題 への変更を保存しますか？", 0x40023, IDYES, 1},
      {"askSaveChanges unnamed no",
       [](qoMessageBox& b, HWND o) { return b.askSaveChanges(o, ""); }, "変更を保存しますか？",
       0x40023, IDNO, 2},
      {"askSaveChanges closed", [](qoMessageBox& b, HWND o) { return b.askSaveChanges(o, "x"); },
       "x への変更を保存しますか？", 0x40023, IDCLOSE, 3},
      {"errorNumberBox",
       [](qoMessageBox& b, HWND o) {
         // Only the message and the error number reach the text of the box; the values after them
         // do not appear in it.
         return (int)b.errorNumberBox(o, "起動エラーが発生しました。", "S-12", "tag", "9", "0",
                                      "2024", "x");
       },
       "起動エラーが発生しました。エラー番号(S-12)", 0x40024, IDYES, 1},
      {"errorNumberBoxFile",
       [](qoMessageBox& b, HWND o) {
         // The number is shown as it is given: the %d stays in the text and the 7 is not put in.
         return (int)b.errorNumberBoxFile(o, "m\n\n", "R-%d", "tag", "9", "0", "2024", "x", 7);
       },
       "m\n\nエラー番号(R-%d)", 0x40024, IDNO, 0},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that a size of 1 means this operation showed exactly one box.
    shownMessageBox.clear();
    nextButtonMessageBox = c.button;
    EXPECT_EQ(c.call(box, owner), c.answer);
    // An assertion that stops the test, since the lines below read the first entry.
    ASSERT_EQ(shownMessageBox.size(), 1u);
    EXPECT_EQ(shownMessageBox[0].owner, owner);
    EXPECT_EQ(shownMessageBox[0].text, c.text);
    EXPECT_EQ(shownMessageBox[0].caption, "qomva");
    EXPECT_EQ(shownMessageBox[0].style, c.style);
  }
}

// The texts reach the box as Shift-JIS bytes.
TEST_F(qoMessageBoxTest, JapaneseTextsAreShiftJisBytes) {
  // The table above compares literals that share one encoding, so it would pass in any encoding.
  // The bytes written out here pin it to Shift-JIS.
  box.confirmDelete(nullptr, "");
  box.appError(nullptr, 1);
  box.errorNumberBox(nullptr, "", "I-1", "", "", "", "", "");
  ASSERT_EQ(shownMessageBox.size(), 3u);
  EXPECT_EQ(shownMessageBox[0].text, "\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48");
  // The literal is split after \x28 because a hex escape takes in every hex digit that follows,
  // and the 1 would become part of it.
  EXPECT_EQ(shownMessageBox[1].text, "\x82\x60\x82\x6F\x82\x6F\x83\x47\x83\x89\x81\x5B\x28" "1)");
  EXPECT_EQ(shownMessageBox[2].text, "\x83\x47\x83\x89\x81\x5B\x94\xD4\x8D\x86\x28" "I-1)");
  EXPECT_EQ(shownMessageBox[0].owner, nullptr);
}

TEST_F(qoMessageBoxTest, SystemErrorShowsTheSystemText) {
  EXPECT_TRUE(box.systemError(owner, ERROR_FILE_NOT_FOUND));
  // Set directly before the call, since lastSystemError reads the thread's last error and another
  // Windows call between them could change it.
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_TRUE(box.lastSystemError(owner));
  ASSERT_EQ(shownMessageBox.size(), 2u);
  for (const MessageBoxShown& s : shownMessageBox) {
    EXPECT_EQ(s.style, 0x40010u);
    EXPECT_FALSE(s.text.empty());
    // The system text comes without its line end.
    EXPECT_NE(s.text.back(), '\n');
  }
  // The wording depends on the language of Windows, so the test asks only that the two errors give
  // different texts.
  EXPECT_NE(shownMessageBox[0].text, shownMessageBox[1].text);
}

// A path longer than a formatted text may be still reaches the box whole.
TEST_F(qoMessageBoxTest, LongPathsAreNotCut) {
  // 3 + 3000 characters. In the second box the path must run straight into the line naming the
  // source, so a cut anywhere in it would show.
  const std::string path = "C:\\" + std::string(3000, 'a');
  box.readFailedCode(nullptr, path.c_str(), 2);
  box.writeFailed(nullptr, path.c_str(), "b");
  ASSERT_EQ(shownMessageBox.size(), 2u);
  EXPECT_EQ(shownMessageBox[0].text, "ファイルの読み込みに失敗しました。(ERR:2)\n\n" + path);
  EXPECT_NE(shownMessageBox[1].text.find(path + "\n書き込み元：b\n\n"), std::string::npos);
}

// A derived service that replaces error or ask changes every box built on it.
class CountingBox : public qoMessageBox {
public:
  bool error(HWND__*, qoStr text) override {
    errors.push_back(text.text());
    return false;
  }
  bool ask(HWND__*, qoStr text) override {
    asks.push_back(text.text());
    return true;
  }
  std::vector<std::string> errors, asks;
};

TEST_F(qoMessageBoxTest, DerivedErrorAndAskReplaceTheBoxesBuiltOnThem) {
  CountingBox b;
  EXPECT_FALSE(b.fileNotFound(nullptr, "p"));
  EXPECT_FALSE(b.readFailed(nullptr, "p"));
  EXPECT_FALSE(b.readFailedCode(nullptr, "p", 1));
  EXPECT_FALSE(b.createFailed(nullptr, "p"));
  EXPECT_FALSE(b.createFailedCode(nullptr, "p", 1));
  EXPECT_FALSE(b.writeFailed(nullptr, "p", "q"));
  EXPECT_TRUE(b.confirmDelete(nullptr, "n"));
  // The six failure kinds each went through error once, and confirmDelete through ask with its
  // text already complete.
  EXPECT_EQ(b.errors.size(), 6u);
  ASSERT_EQ(b.asks.size(), 1u);
  EXPECT_EQ(b.asks[0], "n を削除しますか？");
  // The fixture's script is still installed, so a kind that went past the overrides to the real
  // box would have been recorded here.
  EXPECT_TRUE(shownMessageBox.empty());
}

TEST_F(qoMessageBoxTest, OpenMakesTheProgramWideInstanceAndCloseClearsIt) {
  EXPECT_TRUE(qoMessageBox::close());  // nothing open: nothing happens
  // This holds only if no earlier test left an instance open, which is why this one ends with
  // close.
  EXPECT_EQ(qoMessageBox::instance(), nullptr);
  EXPECT_TRUE(qoMessageBox::open("作曲"));
  ASSERT_NE(qoMessageBox::instance(), nullptr);
  qoMessageBox::instance()->info(nullptr, "i");
  ASSERT_EQ(shownMessageBox.size(), 1u);
  EXPECT_EQ(shownMessageBox[0].caption, "作曲");
  // A second open without a close is allowed, and the instance then carries the new caption.
  EXPECT_TRUE(qoMessageBox::open("again"));
  EXPECT_EQ(qoMessageBox::instance()->caption, "again");
  EXPECT_TRUE(qoMessageBox::close());
  EXPECT_EQ(qoMessageBox::instance(), nullptr);
}

TEST(qoMessageBox, NewServiceHasAnEmptyCaption) {
  qoMessageBox b;
  // A null string and an empty one are told apart; a new service starts with the empty one.
  EXPECT_FALSE(b.caption.isNull());
  EXPECT_EQ(b.caption, "");
}

TEST(qoMessageBox, InstallAnswersThePreviousAnswerer) {
  qoMessageBoxFn before = qoMessageBoxInstall(scriptedBoxMessageBox);
  // This call does two things: it puts the earlier answerer back, as there is no fixture to do it,
  // and its result shows that the script was the one installed.
  EXPECT_EQ(qoMessageBoxInstall(before), scriptedBoxMessageBox);
}

}  // namespace
