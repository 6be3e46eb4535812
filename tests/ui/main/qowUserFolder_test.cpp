#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qowMain.h"
#include "qowUserFolder.h"

namespace {

const char* const kQuitQuestion =
    "設定を変更するには Tarnwick Melvora を終了する必要があります。\n\n"
    "Tarnwick Melvora を終了しますか？";
const char* const kCannotCreate =
    "フォルダの作成に失敗しました。指定の場所は使用できない可能性があります。"
    "別の場所を決めてください。\n\n";

// The scripted person at the dialog: what it types, the commands it
// presses in order (a refused OK leaves the dialog to the next one), the
// answers of the boxes and the folder browser.
struct UserFolderScript {
  bool typeText = false;
  std::string text;
  std::vector<int> presses;
  std::vector<int> boxAnswers;  // in order; IDNO once they run out
  std::string browseAnswer;     // empty: the browser is cancelled
  bool callDefault = false;     // the default location into the field
  // Seen.
  std::string shown;            // the field when the dialog opened
  std::vector<std::string> fieldAtCommand;
  std::vector<std::string> boxes;
  std::vector<HWND> boxOwners;
  std::string browseTitle;
  HWND browseOwner = nullptr;
  HWND dialog = nullptr;
  HWND owner = nullptr;
  std::string caption;
  int browseCalls = 0;
};
UserFolderScript* userFolderScript = nullptr;

std::string userFolderField(HWND dialog) {
  char text[1024] = {0};
  GetDlgItemTextA(dialog, qowUserFolder::kFolderId, text, sizeof text);
  return text;
}

// The dialog with the field recorded at every button press it receives
// (the edit's notifications carry codes of their own).
class RecordingUserFolder : public qowUserFolder {
public:
  bool onDialogCommand(WPARAM wParam, LPARAM lParam) override {
    if (userFolderScript && HIWORD(wParam) == BN_CLICKED)
      userFolderScript->fieldAtCommand.push_back(userFolderField(hwnd));
    return qowUserFolder::onDialogCommand(wParam, lParam);
  }
};

int userFolderAnswer(qoWinDialog* dialog) {
  UserFolderScript& s = *userFolderScript;
  s.dialog = dialog->hwnd;
  s.owner = GetWindow(dialog->hwnd, GW_OWNER);
  char caption[64] = {0};
  GetWindowTextA(dialog->hwnd, caption, sizeof caption);
  s.caption = caption;
  s.shown = userFolderField(dialog->hwnd);
  if (s.typeText) dialog->setItemText(qowUserFolder::kFolderId, s.text.c_str());
  if (s.callDefault) static_cast<qowUserFolder*>(dialog)->defaultFolder(qowUserFolder::kFolderId);
  for (int press : s.presses) PostMessageA(dialog->hwnd, WM_COMMAND, (WPARAM)press, 0);
  return 0;
}

int userFolderBox(HWND__* owner, const char* text, const char*, unsigned) {
  UserFolderScript& s = *userFolderScript;
  s.boxOwners.push_back(owner);
  s.boxes.push_back(text);
  if (s.boxAnswers.empty()) return IDNO;
  int answer = s.boxAnswers.front();
  s.boxAnswers.erase(s.boxAnswers.begin());
  return answer;
}

PIDLIST_ABSOLUTE WINAPI userFolderBrowse(BROWSEINFOA* info) {
  UserFolderScript& s = *userFolderScript;
  ++s.browseCalls;
  s.browseTitle = info->lpszTitle ? info->lpszTitle : "";
  s.browseOwner = info->hwndOwner;
  if (s.browseAnswer.empty()) return nullptr;
  return ILCreateFromPathA(s.browseAnswer.c_str());
}

void removeTree(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (found != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = folder + "\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        removeTree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(found, &entry));
    FindClose(found);
  }
  RemoveDirectoryA(folder.c_str());
}

bool isFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A main window, the application object and the path service with the
// current folder in a scratch folder; the person, the boxes and the folder
// browser are scripted.
class qowUserFolderTest : public testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    static int serial = 0;
    root = std::string(temp) + "qowUserFolder_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
    current = root + "\\home";
    ASSERT_TRUE(CreateDirectoryA(current.c_str(), nullptr));

    framesBefore = qowMain::setInstance(nullptr);
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = current.c_str();
    ASSERT_TRUE(frame.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    qowMain::setInstance(&frame);

    api = qoFileAccessSystemApi();
    api.browseForFolder = &userFolderBrowse;
    apiBefore = qoFileAccess::installApi(&api);
    userFolderScript = &script;
    dialogsBefore = qoWinDialogAnswerInstall(&userFolderAnswer);
    boxesBefore = qoMessageBoxInstall(&userFolderBox);
  }

  void TearDown() override {
    qoMessageBoxInstall(boxesBefore);
    qoWinDialogAnswerInstall(dialogsBefore);
    userFolderScript = nullptr;
    qoFileAccess::installApi(apiBefore);
    qowMain::setInstance(framesBefore);
    frame.destroyWindow();
    qoaPath::destroyGlobal();
    qoaMain::destroyGlobal();
    removeTree(root);
  }

  // Runs a dialog over the frame; true on OK.
  bool run() {
    RecordingUserFolder dialog;
    return dialog.run(frame);
  }

  // Whether a close request waits for the frame (taken from the queue).
  bool closeRequested() {
    MSG msg;
    return PeekMessageA(&msg, frame.hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
  }

  std::string requested() { return qoaMain::instance()->setup.requestedUserFolder.text(); }

  std::string root, current;
  UserFolderScript script;
  qowMain frame;
  qowMain* framesBefore = nullptr;
  qoFileAccessApi api;
  const qoFileAccessApi* apiBefore = nullptr;
  qoWinDialogAnswerFn dialogsBefore = nullptr;
  qoMessageBoxFn boxesBefore = nullptr;
};

TEST_F(qowUserFolderTest, ItShowsTheRequestedFolderElseTheCurrentOne) {
  script.presses = {IDCANCEL};
  EXPECT_FALSE(run());
  EXPECT_EQ(script.shown, current);

  qoaMain::instance()->setup.requestedUserFolder = "D:\\Next";
  script.presses = {IDCANCEL};
  EXPECT_FALSE(run());
  EXPECT_EQ(script.shown, "D:\\Next");
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_FALSE(closeRequested());
  EXPECT_EQ(script.caption, qoStr("ﾕｰｻﾞ環境ﾌｫﾙﾀﾞの設定").text());
}

TEST_F(qowUserFolderTest, OkWithTheCurrentFolderClosesSilently) {
  script.presses = {IDOK};
  EXPECT_TRUE(run());
  EXPECT_TRUE(script.boxes.empty());
  EXPECT_EQ(requested(), "");
  EXPECT_FALSE(closeRequested());
}

TEST_F(qowUserFolderTest, YesStoresTheNewFolderAndAsksTheFrameToClose) {
  std::string next = root + "\\new\\deeper";
  script.typeText = true;
  script.text = next;
  script.presses = {IDOK, IDCANCEL};
  script.boxAnswers = {IDYES};
  EXPECT_TRUE(run());
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0], kQuitQuestion);
  EXPECT_EQ(script.boxOwners[0], script.dialog);
  EXPECT_EQ(requested(), next);
  EXPECT_TRUE(closeRequested());
  // The next start finds it.
  EXPECT_TRUE(isFolder(next));
  // The cancel after OK never reached the dialog.
  EXPECT_EQ(script.fieldAtCommand.size(), 1u);
}

TEST_F(qowUserFolderTest, NoKeepsTheDialogOpenAndChangesNothing) {
  script.typeText = true;
  script.text = root + "\\other";
  script.presses = {IDOK, IDCANCEL};
  script.boxAnswers = {IDNO};
  EXPECT_FALSE(run());
  ASSERT_EQ(script.boxes.size(), 1u);
  EXPECT_EQ(script.boxes[0], kQuitQuestion);
  // The cancel reached the dialog that No left open.
  EXPECT_EQ(script.fieldAtCommand.size(), 2u);
  EXPECT_EQ(requested(), "");
  EXPECT_FALSE(closeRequested());
}

// The next start could not make such a folder: OK refuses it with a
// message, before the question, and the dialog stays for another choice.
TEST_F(qowUserFolderTest, AFolderThatCannotBeMadeIsRefusedBeforeTheQuestion) {
  std::string file = root + "\\plain.txt";
  HANDLE made = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  CloseHandle(made);
  const std::string cases[] = {file + "\\sub", file, ""};
  for (const std::string& folder : cases) {
    script = UserFolderScript();
    script.typeText = true;
    script.text = folder;
    script.presses = {IDOK, IDCANCEL};
    script.boxAnswers = {IDYES, IDYES};
    EXPECT_FALSE(run()) << folder;
    ASSERT_EQ(script.boxes.size(), 1u) << folder;
    EXPECT_EQ(script.boxes[0], kCannotCreate + folder);
    EXPECT_EQ(script.fieldAtCommand.size(), 2u) << folder << ": the dialog stays open";
    EXPECT_EQ(requested(), "") << folder;
    EXPECT_FALSE(closeRequested()) << folder;
  }
  // Typed again as a folder that can be made, it is taken.
  script = UserFolderScript();
  script.typeText = true;
  script.text = root + "\\fine";
  script.presses = {IDOK};
  script.boxAnswers = {IDYES};
  EXPECT_TRUE(run());
  EXPECT_EQ(requested(), root + "\\fine");
  EXPECT_TRUE(closeRequested());
}

TEST_F(qowUserFolderTest, BrowsingPutsTheChosenFolderWithTheProductsNameInTheField) {
  ASSERT_TRUE(CreateDirectoryA((root + "\\表").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((root + "\\Tarnwick Melvora").c_str(), nullptr));
  struct Case {
    std::string chosen;  // empty: cancelled
    std::string field;
  };
  const Case cases[] = {
      {root, root + "\\Tarnwick Melvora"},
      // A drive root loses its backslash; the trail byte of 表 is none.
      {"C:\\", "C:\\Tarnwick Melvora"},
      {root + "\\表", root + "\\表\\Tarnwick Melvora"},
      // A folder of that name gets it once more.
      {root + "\\Tarnwick Melvora", root + "\\Tarnwick Melvora\\Tarnwick Melvora"},
      {"", "typed"},
  };
  for (const Case& c : cases) {
    script = UserFolderScript();
    script.typeText = true;
    script.text = "typed";
    script.browseAnswer = c.chosen;
    script.presses = {MAKEWPARAM(qowUserFolder::kBrowseId, BN_CLICKED), IDCANCEL};
    EXPECT_FALSE(run()) << c.chosen;
    EXPECT_EQ(script.browseCalls, 1) << c.chosen;
    EXPECT_EQ(script.browseTitle, "ﾕｰｻﾞ環境ﾌｫﾙﾀﾞの場所");
    EXPECT_EQ(script.browseOwner, script.dialog);
    ASSERT_EQ(script.fieldAtCommand.size(), 2u) << c.chosen;
    EXPECT_EQ(script.fieldAtCommand[1], c.field) << c.chosen;
  }
}

TEST_F(qowUserFolderTest, TheDefaultLocationIsThePersonalFolderWithTheProductsName) {
  script.callDefault = true;
  script.presses = {IDCANCEL};
  EXPECT_FALSE(run());
  ASSERT_EQ(script.fieldAtCommand.size(), 1u);
  std::string personal = qoFileAccess().personalFolder(nullptr).text();
  ASSERT_FALSE(personal.empty());
  EXPECT_EQ(script.fieldAtCommand[0], personal + "\\Tarnwick Melvora");
}

// The frame's user-folder command runs the dialog over it; Yes ends with
// the frame's close request.
TEST_F(qowUserFolderTest, TheFramesCommandRunsTheDialog) {
  script.typeText = true;
  script.text = root + "\\via-command";
  script.presses = {IDOK};
  script.boxAnswers = {IDYES};
  EXPECT_TRUE(frame.onCommand(MAKEWPARAM(5806, 0), 0));
  EXPECT_EQ(script.owner, frame.hwnd);
  EXPECT_EQ(requested(), root + "\\via-command");
  EXPECT_TRUE(closeRequested());
}

}  // namespace
