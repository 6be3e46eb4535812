// The WAVE export over the real main window, application, score and
// timeline builder: the window installed as the export's host takes no
// input while the score renders under the progress window, and takes input
// again afterwards; the file is whole. The workstation renders silence of
// its own (the export command and its dialog are built elsewhere).
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoaMain.h"
#include "qocEditMgr.h"
#include "qocPerfBuilder.h"
#include "qocWaveExportHost.h"
#include "qocWaveExportSettings.h"
#include "qocWaveWriter.h"
#include "qowMain.h"
#include "suWs.h"

namespace wavemain {

// Notes, per block, whether the main window took input and whether the
// progress window of this thread was shown.
class WatchingWs : public suWs {
public:
  bool render(void* buffer, int frames, int typeCode, int position) override {
    enabled.push_back(IsWindowEnabled(main) != 0);
    progressWindows = 0;
    EnumThreadWindows(GetCurrentThreadId(), countProgress, reinterpret_cast<LPARAM>(this));
    progressShown.push_back(progressWindows > 0);
    return suWs::render(buffer, frames, typeCode, position);
  }
  static BOOL CALLBACK countProgress(HWND window, LPARAM self) {
    WatchingWs* ws = reinterpret_cast<WatchingWs*>(self);
    char name[64] = {0};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "qoWinStatus" && IsWindowVisible(window)) ++ws->progressWindows;
    return TRUE;
  }
  HWND main = nullptr;
  int progressWindows = 0;
  std::vector<bool> enabled;
  std::vector<bool> progressShown;
};

class qowMainWaveExport : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(qoaMain::createGlobal());
    if (!qocPerfBuilder::instance()) {
      madeBuilder = true;
      ASSERT_TRUE(qocPerfBuilder::createGlobal());
    }
    previousEdit = qocEditMgr::setInstance(&edit);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
  }
  void TearDown() override {
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    if (madeBuilder) qocPerfBuilder::destroyGlobal();
    qoaMain::destroyGlobal();
    qocScoreTestEnv::TearDown();
  }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  bool madeBuilder = false;
  qocEditMgr* previousEdit = nullptr;
};

TEST_F(qowMainWaveExport, TheWindowIsGreyedWhileTheScoreRenders) {
  ASSERT_EQ(qocWaveExportHost::instance(), window.get());
  WatchingWs ws;
  ws.main = window->hwnd;
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 2048));
  qocWaveExportSettings settings;
  settings.trailingSeconds = 1;
  const std::string path = home + "\\exported.wav";
  qocWaveWriter writer(&ws);
  ASSERT_TRUE(writer.exportFile(qoStr(path.c_str()), settings));
  ASSERT_FALSE(ws.enabled.empty());
  for (size_t i = 0; i < ws.enabled.size(); ++i) {
    EXPECT_FALSE(ws.enabled[i]) << "block " << i;
    EXPECT_TRUE(ws.progressShown[i]) << "block " << i;
  }
  EXPECT_TRUE(IsWindowEnabled(window->hwnd));
  // Closed with the export.
  ws.progressWindows = 0;
  EnumThreadWindows(GetCurrentThreadId(), WatchingWs::countProgress, reinterpret_cast<LPARAM>(&ws));
  EXPECT_EQ(ws.progressWindows, 0);

  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_GT(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The rack's workstation sets the block length: every block of the
  // performance rendered whole, then one second more.
  const size_t blockBytes = (size_t)settings.blockFrames * 4;
  ASSERT_GT(blockBytes, 0u);
  const size_t data = bytes.size() - 44;
  EXPECT_EQ((data - 176400) % blockBytes, 0u) << data;
  EXPECT_EQ(ws.enabled.size(), (data - 176400) / blockBytes + (176400 + blockBytes - 1) / blockBytes);
  DeleteFileA(path.c_str());
}

}  // namespace wavemain
