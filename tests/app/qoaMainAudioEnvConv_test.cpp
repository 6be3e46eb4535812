// The audio environment conversion tool as a user meets it in the real
// main window: command 6205 opens "Audio 環境変換ツール" proposing the
// earlier product's folder from the registry (set here in the test prefix
// and removed after) and the sound folder of a throwaway home; "実行"
// copies a made tree there, "説明書" asks the system to open the staged
// manual page, and no text from the registry is ever handed to the system.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../audio/suGuiwDialogTestUtil.h"
#include "../audio/waveFakeDevice.h"
#include "qoClock.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoReg.h"
#include "qoWinDialog.h"
#include "qoaFolderKind.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaStartAsEntry.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocGuiwAudioEnvConv.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qofSettingsWriter.h"
#include "qowMain.h"
#include "suRack.h"

namespace audioenvconv {

std::vector<std::string> g_boxes;
// The box that ends a run also closes the tool, as the user would next.
int scriptBox(HWND__* owner, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  if (owner) PostMessageA(owner, WM_COMMAND, IDCANCEL, 0);
  return IDOK;
}
int scriptDialog(qoWinDialog*) { return IDCANCEL; }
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

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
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

class AudioEnvConvMainTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    qoReg registry(HKEY_CURRENT_USER);
    ASSERT_FALSE(registry.keyExists(kProductKey)) << "the test prefix already holds the key";
    g_boxes.clear();
    g_asked.clear();
    previousBox = qoMessageBoxInstall(scriptBox);
    previousWait = qoWaitInstall(noWait);
    qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qoaMainAudioEnvConv-" + std::to_string(GetCurrentProcessId());
    install = top + "\\inst";
    const std::string home = top + "\\home";
    source = top + "\\old & product";
    qoFileAccess files;
    files.deleteFolder(top.c_str());
    ASSERT_TRUE(files.createFolderPath(install.c_str()));
    ASSERT_TRUE(files.copyFolder(install.c_str(), stageDir));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = install.c_str();
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qoFileAccess::createGlobal());
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocFile::createGlobal());
    ASSERT_TRUE(qocPerfBuilder::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMuiMain::createGlobal());
    fakeWave.reset(new waveFakeDevice(1, 1));
    dialogBefore = qoWinDialogAnswerInstall(scriptDialog);
    previousEdit = qocEditMgr::setInstance(&edit);
    ASSERT_TRUE(qoFileAccess::instance()->createFolderPath(qoaPath::instance()->configFolder()));
    ASSERT_TRUE(suRack::createGlobal());
    qoaSettings::instance()->midiMapperModule = "no device";
    ASSERT_EQ(qofSettingsWriter().write(*qoaSettings::instance(), *suRack::instance()), 0);
    suRack::destroyGlobal();
    qoaSettings::instance()->reset();
    ASSERT_TRUE(qoaStartAsEntry(qoaMain::instance()));
    ASSERT_EQ(qoaMain::instance()->initReport, 0);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    pump();
    ASSERT_TRUE(qoaPath::instance()->setSoundFolder((home + "\\sound").c_str()));
    destination = qoaPath::instance()->folder(folderSound, false).text();
    ASSERT_FALSE(destination.empty());
    g_boxes.clear();
    api = qoFileAccessSystemApi();
    api.findExecutable = recordFindExecutable;
    api.shellExecuteEx = recordShellExecuteEx;
    api.winExec = recordWinExec;
    previousApi = qoFileAccess::installApi(&api);
  }
  void TearDown() override {
    if (top.empty()) return;
    qoFileAccess::installApi(previousApi);
    qoReg(HKEY_CURRENT_USER).deleteTree(kProductKey);
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    qoWinDialogAnswerInstall(dialogBefore);
    fakeWave.reset();
    qocMuiMain::destroyGlobal();
    qoaMain::destroyGlobal();
    qocPerfBuilder::destroyGlobal();
    qocFile::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qocScore::destroyGlobal();
    qocMainSw::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess::destroyGlobal();
    qoFileAccess().deleteFolder(top.c_str());
    qoErrorNumber::close();
    qoWaitInstall(previousWait);
    qoMessageBoxInstall(previousBox);
  }
  void command6205() { SendMessageA(window->hwnd, WM_COMMAND, MAKEWPARAM(6205, 0), 0); }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  std::string top, install, source, destination;
  qoMessageBoxFn previousBox = nullptr;
  qoWaitFn previousWait = nullptr;
  std::unique_ptr<waveFakeDevice> fakeWave;
  qocEditMgr* previousEdit = nullptr;
  qoWinDialogAnswerFn dialogBefore = nullptr;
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
  ASSERT_EQ(1u, g_boxes.size());
  EXPECT_EQ("変換に成功しました。", g_boxes[0]);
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
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_TRUE(g_asked.empty());
}

}  // namespace audioenvconv
