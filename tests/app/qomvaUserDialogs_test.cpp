// The staged program run as a user runs it, driven through its about and
// user-folder commands: a driver posts the commands to the main window,
// reads and closes the about window, types a new folder into the
// user-folder dialog, presses OK and answers Yes, after which the program
// must end on its own. The document root and the product's record are
// moved aside and put back as the program's other run does; both live in
// this executable, so they never overlap.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoaTestFiles.h"
#include "qomvaStagedProgram.h"

namespace {

std::string dialogsWindowText(HWND window) {
  char text[4096] = {0};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

std::string dialogsClass(HWND window) {
  char name[64] = {0};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// What the driver saw and where it is.
struct DialogsRun {
  DWORD process = 0;
  std::string newFolder;  // typed into the user-folder dialog
  int step = 0;           // 0 main window, 1 about, 2 about closed, 3 dialog, 4 question, 5 done
  int polls = 0;
  HWND main = nullptr;
  int aboutWindows = 0;     // in the last look
  HWND about = nullptr;     // the last one seen
  int mostAboutWindows = 0;  // in any look
  std::string aboutTitle;
  std::string folderShown;
  std::string question;
  std::vector<std::string> otherBoxes;
  DWORD exitCode = 0xFFFFFFFF;
};

std::string dialogsStaticTexts(HWND box) {
  std::string text;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (lstrcmpiA(dialogsClass(child).c_str(), "Static") == 0) text += dialogsWindowText(child);
  return text;
}

BOOL CALLBACK dialogsVisit(HWND window, LPARAM parameter) {
  DialogsRun& run = *reinterpret_cast<DialogsRun*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != run.process || !IsWindowVisible(window)) return TRUE;
  std::string cls = dialogsClass(window);
  std::string title = dialogsWindowText(window);
  if (title.find("9.77 - [") != std::string::npos) run.main = window;
  if (cls == "qowVersion") {
    ++run.aboutWindows;
    run.aboutTitle = title;
    run.about = window;
  }
  if (cls != "#32770") return TRUE;
  if (title == "ﾕｰｻﾞ環境ﾌｫﾙﾀﾞの設定") {
    if (run.step == 3) {
      run.folderShown = dialogsWindowText(GetDlgItem(window, 1001));
      SendMessageA(GetDlgItem(window, 1001), WM_SETTEXT, 0, (LPARAM)run.newFolder.c_str());
      PostMessageA(window, WM_COMMAND, IDOK, 0);
      run.step = 4;
    }
    return TRUE;
  }
  std::string text = dialogsStaticTexts(window);
  if (run.step == 4 && text.find("終了しますか") != std::string::npos) {
    run.question = text;
    PostMessageA(window, WM_COMMAND, IDYES, 0);
    run.step = 5;
  } else {
    // A box answered stays a moment while it closes, its text read empty.
    if (!text.empty() && (run.otherBoxes.empty() || run.otherBoxes.back() != text))
      run.otherBoxes.push_back(text);
    PostMessageA(window, WM_COMMAND, IDOK, 0);
  }
  return TRUE;
}

// One look at the program's windows and the next step of the script.
void dialogsPoll(DialogsRun& run) {
  run.main = nullptr;
  run.aboutWindows = 0;
  run.about = nullptr;
  EnumWindows(dialogsVisit, reinterpret_cast<LPARAM>(&run));
  if (run.aboutWindows > run.mostAboutWindows) run.mostAboutWindows = run.aboutWindows;
  ++run.polls;
  if (run.step == 0 && run.main) {
    // Twice, as a user choosing the menu item again would.
    PostMessageA(run.main, WM_COMMAND, 5300, 0);
    PostMessageA(run.main, WM_COMMAND, 5300, 0);
    run.step = 1;
    run.polls = 0;
  } else if (run.step == 1 && run.aboutWindows > 0 && run.polls > 3) {
    // The program's own about window: other tests running beside this one
    // may show one of the same class.
    if (run.about) PostMessageA(run.about, WM_CLOSE, 0, 0);
    run.step = 2;
  } else if (run.step == 2 && run.aboutWindows == 0 && run.main) {
    PostMessageA(run.main, WM_COMMAND, 5806, 0);
    run.step = 3;
  }
}

DialogsRun runDialogs(const std::string& program, const std::string& newFolder) {
  DialogsRun run;
  run.newFolder = newFolder;
  PROCESS_INFORMATION process;
  if (!startStagedProgram(program, "", process)) return run;
  run.process = process.dwProcessId;
  DWORD waited = 0;
  while (WaitForSingleObject(process.hProcess, 150) == WAIT_TIMEOUT) {
    dialogsPoll(run);
    waited += 150;
    if (waited > 60000) {
      TerminateProcess(process.hProcess, 99);
      ADD_FAILURE() << "the program did not end; step " << run.step;
      break;
    }
  }
  run.exitCode = finishStagedProgram(process);
  return run;
}

class qomvaUserDialogsTest : public qomvaStagedProgramTest {
protected:
  qomvaUserDialogsTest() : qomvaStagedProgramTest("qomvaUserDialogs") {}
  void SetUp() override {
    qomvaStagedProgramTest::SetUp();
    if (!readyToRun()) return;
    ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  }
};

TEST_F(qomvaUserDialogsTest, TheAboutWindowOpensOnceAndANewUserFolderEndsTheProgram) {
  std::string next = root + "\\elsewhere\\Tarnwick Melvora";
  DialogsRun run = runDialogs(program, next);
  // Two version commands, one about window, its logo found.
  EXPECT_EQ(run.mostAboutWindows, 1);
  EXPECT_EQ(run.aboutTitle, "バージョン情報");
  // A first start on a machine without MIDI devices says so; no other box
  // (a missing logo would be I-16).
  for (const std::string& box : run.otherBoxes)
    EXPECT_NE(box.find("MIDI MAPPER"), std::string::npos) << box;
  // The dialog showed the user folder the program runs in.
  EXPECT_EQ(run.folderShown.rfind(root, 0), 0u) << run.folderShown;
  EXPECT_NE(run.folderShown.find("Tarnwick Melvora"), std::string::npos) << run.folderShown;
  EXPECT_NE(run.question.find("Tarnwick Melvora を終了しますか？"), std::string::npos) << run.question;
  // Yes ended the program the usual way, with the new folder made.
  EXPECT_EQ(run.step, 5);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(isFolder(next));
}

}  // namespace
