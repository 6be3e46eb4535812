// The audio environment conversion tool as a user meets it in the real
// main window: command 6205 opens "Audio 環境変換ツール" proposing the
// earlier product's folder from the registry (set here in the test prefix
// and removed after) and the sound folder of a throwaway home; "実行"
// copies a made tree there, "説明書" asks the system to open the staged
// manual page, and no text from the registry is ever handed to the system.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../audio/suGuiwDialogTestUtil.h"
#include "qoClock.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoReg.h"
#include "qoaFolderKind.h"
#include "qoaMain.h"
#include "qoaMainWindowTest.h"
#include "qoaPath.h"
#include "qocGuiwAudioEnvConv.h"
#include "qowMain.h"

namespace audioenvconv {

using qoaMainHarness::pump;

void noWait(uint32_t) {}

std::vector<std::string> g_asked;  // every file or command handed to the system
HINSTANCE WINAPI recordFindExecutable(LPCSTR file, LPCSTR, LPSTR result) {
  g_asked.push_back(file ? file : "");
  strcpy(result, "C:\\windows\\notepad.exe");
  return (HINSTANCE)42;
}
BOOL WINAPI recordShellExecuteEx(SHELLEXECUTEINFOA* info) {
  g_asked.push_back(info && info->lpFile ? info->lpFile : "");
  return TRUE;
}
UINT WINAPI recordWinExec(LPCSTR line, UINT) {
  g_asked.push_back(line ? line : "");
  return 33;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const std::string& path, const std::string& data) {
  qoFileAccess().createFolderPath(qoStr(path.c_str()).directory());
  std::ofstream(path, std::ios::binary) << data;
}

const char* const kProductKey = "Software\\Tarnwick";

class AudioEnvConvMainTest : public qoaMainWindowTest {
protected:
  AudioEnvConvMainTest() : qoaMainWindowTest("qoaMainAudioEnvConv") {}
  void SetUp() override {
    qoReg registry(HKEY_CURRENT_USER);
    ASSERT_FALSE(registry.keyExists(kProductKey)) << "the test prefix already holds the key";
    ownsKey = true;
    g_asked.clear();
    previousWait = qoWaitInstall(noWait);
    waitInstalled = true;
    qoaMainWindowTest::SetUp();
    if (notStarted()) return;
    source = top + "\\old & product";
    ASSERT_TRUE(qoaPath::instance()->setSoundFolder((home + "\\sound").c_str()));
    destination = qoaPath::instance()->folder(folderSound, false).text();
    ASSERT_FALSE(destination.empty());
    api = qoFileAccessSystemApi();
    api.findExecutable = recordFindExecutable;
    api.shellExecuteEx = recordShellExecuteEx;
    api.winExec = recordWinExec;
    previousApi = qoFileAccess::installApi(&api);
  }
  void TearDown() override {
    if (previousApi) qoFileAccess::installApi(previousApi);
    if (ownsKey) qoReg(HKEY_CURRENT_USER).deleteTree(kProductKey);
    qoaMainWindowTest::TearDown();
    if (waitInstalled) qoWaitInstall(previousWait);
  }
  // The box that ends a run also closes the tool, as the user would next.
  int onMessageBox(HWND owner, const char* text) override {
    if (owner) PostMessageA(owner, WM_COMMAND, IDCANCEL, 0);
    return qoaMainWindowTest::onMessageBox(owner, text);
  }
  void command6205() { SendMessageA(window->hwnd, WM_COMMAND, MAKEWPARAM(6205, 0), 0); }

  std::string source, destination;
  bool ownsKey = false;
  bool waitInstalled = false;
  qoWaitFn previousWait = nullptr;
  qoFileAccessApi api;
  const qoFileAccessApi* previousApi = nullptr;
};

TEST_F(AudioEnvConvMainTest, Command6205ConvertsTheRegisteredFolderIntoTheSoundFolder) {
  writeFile(source + "\\inst\\System Preset\\Piano\\grand.zqainst", "grand");
  writeFile(source + "\\prs\\mix.zqxprs", "mix");
  writeFile(source + "\\wave\\kit\\kick.wav", "kick");
  writeFile(destination + "\\prs\\mix.prs", "kept");
  ASSERT_TRUE(qoReg(HKEY_CURRENT_USER).setDefault(qocGuiwAudioEnvConv::kRegistryKey, source.c_str()));

  // The clicks are posted when the tool opens: no timer may tick inside
  // the search, which lets messages through.
  static std::string sourceShown, destinationShown, caption;
  static HWND owner;
  static int shown;
  shown = 0;
  auto answer = [](qoWinDialog* live) -> int {
    auto* d = dynamic_cast<qocGuiwAudioEnvConv*>(live);
    if (!d) return IDCANCEL;
    ++shown;
    owner = GetWindow(d->hwnd, GW_OWNER);
    char text[128] = {0};
    GetWindowTextA(d->hwnd, text, sizeof text);
    caption = text;
    sourceShown = sudialog::textOf(d->sourceFolder);
    destinationShown = sudialog::textOf(d->destinationFolder);
    sudialog::clickOn(*d, d->manualButton);
    sudialog::clickOn(*d, d->runButton);
    return 0;
  };
  qoWinDialogAnswerFn before = qoWinDialogAnswerInstall(answer);
  command6205();
  qoWinDialogAnswerInstall(before);
  EXPECT_EQ(1, shown);
  EXPECT_EQ("Audio 環境変換ツール", caption);
  EXPECT_EQ(window->hwnd, owner);
  EXPECT_EQ(source, sourceShown);
  EXPECT_EQ(destination, destinationShown);
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ("変換に成功しました。", boxes[0]);
  EXPECT_EQ("grand", readAll(destination + "\\inst\\System Preset\\Piano\\grand.vqsinst"));
  EXPECT_EQ("kick", readAll(destination + "\\wave\\kit\\kick.wav"));
  EXPECT_EQ("kept", readAll(destination + "\\prs\\mix.prs"));
  EXPECT_EQ("mix", readAll(source + "\\prs\\mix.zqxprs"));

  // "説明書": only the staged manual page was handed to the system.
  const std::string page = install + "\\manual\\doc\\vqs-conv\\index.html";
  EXPECT_NE("<missing>", readAll(page));
  ASSERT_FALSE(g_asked.empty());
  for (const std::string& asked : g_asked) EXPECT_NE(std::string::npos, asked.find(page)) << asked;
}

TEST_F(AudioEnvConvMainTest, AnEmptyRegistryValueProposesTheDocumentsFolder) {
  ASSERT_TRUE(qoReg(HKEY_CURRENT_USER).setDefault(qocGuiwAudioEnvConv::kRegistryKey, ""));
  std::string sourceShown = "<unset>";
  sudialog::DialogScript<qocGuiwAudioEnvConv> script({
      [&](qocGuiwAudioEnvConv& d) {
        sourceShown = sudialog::textOf(d.sourceFolder);
        sudialog::clickOn(d, d.closeButton);
      },
  });
  command6205();
  EXPECT_EQ(1, script.shown);
  qoStr documents = qoFileAccess().specialFolder(nullptr, CSIDL_PERSONAL);
  EXPECT_EQ(documents.length() > 0 ? std::string(documents.text()) + "\\Tarnwick Audio" : std::string(),
            sourceShown);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(g_asked.empty());
}

// With an empty registry value the tool proposes "Tarnwick Audio" in the
// documents folder, which a new user does not have: "実行" finds nothing
// to convert and makes nothing. Without a documents folder the field is
// empty; "実行" on an empty field must not search the drive's root, where
// "\prs" would otherwise be found.
TEST_F(AudioEnvConvMainTest, WithoutTheDocumentsFolderNothingIsConverted) {
  ASSERT_TRUE(qoReg(HKEY_CURRENT_USER).setDefault(qocGuiwAudioEnvConv::kRegistryKey, ""));
  qoStr documents = qoFileAccess().specialFolder(nullptr, CSIDL_PERSONAL);
  const std::string proposed =
      documents.length() > 0 ? std::string(documents.text()) + "\\Tarnwick Audio" : std::string();
  if (!proposed.empty()) { ASSERT_FALSE(qoFileAccess().folderExists(proposed.c_str())) << proposed; }
  // A file at the root of the current drive, as "\prs" would find it.
  char cwdBefore[MAX_PATH] = {0};
  GetCurrentDirectoryA(MAX_PATH, cwdBefore);
  ASSERT_TRUE(SetCurrentDirectoryA(top.c_str()));
  const std::string rootPrs = top.substr(0, 3) + "prs";
  const bool madeRootPrs = !qoFileAccess().folderExists(rootPrs.c_str());
  const std::string probeName = "qoaMainAudioEnvConv-" + std::to_string(GetCurrentProcessId());
  writeFile(rootPrs + "\\" + probeName + ".zqxprs", "probe");

  std::string sourceShown = "<unset>";
  {
    sudialog::DialogScript<qocGuiwAudioEnvConv> script({
        [&](qocGuiwAudioEnvConv& d) {
          sourceShown = sudialog::textOf(d.sourceFolder);
          sudialog::clickOn(d, d.runButton);
        },
    });
    command6205();
    EXPECT_EQ(1, script.shown);
  }
  EXPECT_EQ(proposed, sourceShown);
  std::string emptied = "<unset>";
  {
    sudialog::DialogScript<qocGuiwAudioEnvConv> script({
        [](qocGuiwAudioEnvConv& d) { sudialog::clickOn(d, d.sourceField); },
        [](qocGuiwAudioEnvConv& d) { EXPECT_TRUE(sudialog::typeIntoEditor(d, "\b")); },
        [&](qocGuiwAudioEnvConv& d) {
          emptied = sudialog::textOf(d.sourceFolder);
          sudialog::clickOn(d, d.runButton);
        },
    });
    command6205();
    EXPECT_EQ(1, script.shown);
  }
  EXPECT_EQ("", emptied);
  const std::string copied = readAll(destination + "\\prs\\" + probeName + ".prs");
  qoFileAccess().deleteFile((rootPrs + "\\" + probeName + ".zqxprs").c_str());
  if (madeRootPrs) qoFileAccess().deleteFolder(rootPrs.c_str());
  SetCurrentDirectoryA(cwdBefore);
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ("変換対象がありません。", boxes[0]);
  EXPECT_EQ("変換対象がありません。", boxes[1]);
  EXPECT_EQ("<missing>", copied);
  EXPECT_FALSE(qoFileAccess().folderExists((destination + "\\prs").c_str()));
  EXPECT_TRUE(g_asked.empty());
}

}  // namespace audioenvconv
