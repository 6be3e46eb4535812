// The audio environment conversion tool over a tree each test makes in a
// throwaway folder: names and extensions of the copies, files already at
// the destination left byte for byte, a second run that finds everything
// done, a copy that cannot be made reported by its path while the rest go
// on, a search stopped by closing, and the proposed source folder from the
// registry.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoReg.h"
#include "qocGuiwAudioEnvConv.h"

namespace {

std::vector<std::string> audioEnvConvBoxes;

int audioEnvConvRecordBox(HWND__*, const char* text, const char*, unsigned) {
  audioEnvConvBoxes.push_back(text ? text : "");
  return IDOK;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const std::string& path, const std::string& data) {
  qoFileAccess files;
  files.createFolderPath(qoStr(path.c_str()).directory());
  std::ofstream(path, std::ios::binary) << data;
}

class AudioEnvConvTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    root = std::string(temp) + "qocGuiwAudioEnvConv-" + std::to_string(GetCurrentProcessId()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    source = root + "\\Tarnwick Audio";
    destination = root + "\\home\\sound";
    // Six extensions in nested folders, an upper-case extension among them,
    // and a file none of the searches takes.
    for (const auto& f : table()) writeFile(source + f.from, "data:" + f.from);
    writeFile(source + "\\prs\\readme.txt", "not taken");
    previous = qoMessageBoxInstall(audioEnvConvRecordBox);
    audioEnvConvBoxes.clear();
    dialog.sourceFolder = source.c_str();
    dialog.destinationFolder = destination.c_str();
  }
  void TearDown() override {
    qoMessageBoxInstall(previous);
    qoFileAccess files;
    files.deleteFolder(root.c_str());
  }
  struct Row {
    std::string from;
    std::string to;
  };
  static std::vector<Row> table() {
    return {
        {"\\prs\\a.zqxprs", "\\prs\\a.prs"},
        {"\\prs\\x\\y\\b.ZQXPRS", "\\prs\\x\\y\\b.prs"},
        {"\\wave\\w\\loop.wav", "\\wave\\w\\loop.wav"},
        {"\\inst\\Work Preset\\p.zqwork", "\\inst\\Work Preset\\p.vqswork"},
        {"\\inst\\Work Preset\\n\\q.zqawork", "\\inst\\Work Preset\\n\\q.vqswork"},
        {"\\inst\\System Preset\\s.zqinst", "\\inst\\System Preset\\s.vqsinst"},
        {"\\inst\\System Preset\\t\\u.zqainst", "\\inst\\System Preset\\t\\u.vqsinst"},
    };
  }
  std::string root, source, destination;
  qoMessageBoxFn previous = nullptr;
  qocGuiwAudioEnvConv dialog;
};

TEST_F(AudioEnvConvTest, CopiesUnderNewNamesAndNeverReplaces) {
  writeFile(destination + "\\prs\\a.prs", "mine");
  EXPECT_TRUE(dialog.run());
  ASSERT_EQ(1u, audioEnvConvBoxes.size());
  EXPECT_EQ("変換に成功しました。", audioEnvConvBoxes[0]);
  for (const auto& row : table()) {
    if (row.to == "\\prs\\a.prs") continue;
    EXPECT_EQ("data:" + row.from, readAll(destination + row.to)) << row.to;
    EXPECT_EQ("data:" + row.from, readAll(source + row.from)) << row.from;  // source kept
  }
  EXPECT_EQ("mine", readAll(destination + "\\prs\\a.prs"));
  EXPECT_EQ("<missing>", readAll(destination + "\\prs\\readme.txt"));
  EXPECT_FALSE(dialog.busy);

  // Everything is there already: nothing is copied, and it still succeeds.
  writeFile(destination + "\\wave\\w\\loop.wav", "edited");
  audioEnvConvBoxes.clear();
  EXPECT_TRUE(dialog.run());
  EXPECT_EQ(0, dialog.failedCopies);
  ASSERT_EQ(1u, audioEnvConvBoxes.size());
  EXPECT_EQ("変換に成功しました。", audioEnvConvBoxes[0]);
  EXPECT_EQ("edited", readAll(destination + "\\wave\\w\\loop.wav"));
}

TEST_F(AudioEnvConvTest, AFailedCopyIsReportedByPathAndTheRestGoOn) {
  // A file stands where the instrument folder must be made.
  writeFile(destination + "\\inst", "in the way");
  EXPECT_TRUE(dialog.run());
  EXPECT_EQ(4, dialog.failedCopies);
  ASSERT_EQ(1u, audioEnvConvBoxes.size());
  const std::string firstFailed = destination + "\\inst\\System Preset\\t\\u.vqsinst";
  EXPECT_NE(std::string::npos, audioEnvConvBoxes[0].find(firstFailed)) << audioEnvConvBoxes[0];
  EXPECT_EQ(std::string::npos, audioEnvConvBoxes[0].find("変換に成功しました。"));
  EXPECT_EQ("in the way", readAll(destination + "\\inst"));
  for (const auto& row : table()) {
    if (row.to.rfind("\\inst", 0) == 0) continue;
    EXPECT_EQ("data:" + row.from, readAll(destination + row.to)) << row.to;
  }
}

TEST_F(AudioEnvConvTest, NothingToConvertAndAMissingSource) {
  dialog.sourceFolder = (root + "\\nowhere").c_str();
  EXPECT_TRUE(dialog.run());
  ASSERT_EQ(1u, audioEnvConvBoxes.size());
  EXPECT_EQ("変換対象がありません。", audioEnvConvBoxes[0]);
  EXPECT_FALSE(dialog.busy);
}

// Closing the dialog arrives as a window message while the search runs;
// the search lets it through and stops.
LRESULT CALLBACK audioEnvConvCloser(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    reinterpret_cast<qocGuiwAudioEnvConv*>(lParam)->onControlCommand(qocGuiwAudioEnvConv::kCloseId, 0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(AudioEnvConvTest, ClosingStopsTheSearch) {
  WNDCLASSA cls = {};
  cls.lpfnWndProc = audioEnvConvCloser;
  cls.hInstance = GetModuleHandleA(nullptr);
  cls.lpszClassName = "qocGuiwAudioEnvConvTestCloser";
  RegisterClassA(&cls);
  HWND closer = CreateWindowA(cls.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              cls.hInstance, nullptr);
  ASSERT_NE(nullptr, closer);
  PostMessageA(closer, WM_APP, 0, (LPARAM)&dialog);
  EXPECT_TRUE(dialog.run());
  ASSERT_EQ(1u, audioEnvConvBoxes.size());
  EXPECT_EQ("処理が中断されました。", audioEnvConvBoxes[0]);
  EXPECT_EQ("<missing>", readAll(destination + "\\prs\\a.prs"));
  EXPECT_FALSE(qoFileAccess().folderExists(destination.c_str()));
  EXPECT_FALSE(dialog.busy);
  DestroyWindow(closer);
}

TEST(qocGuiwAudioEnvConv, ProposedSourceFromTheRegistryOrTheDocuments) {
  qoReg registry(HKEY_CURRENT_USER);
  const bool hadKey = registry.keyExists("Software\\Tarnwick");
  ASSERT_FALSE(hadKey) << "the test prefix already holds the key";
  qocGuiwAudioEnvConv dialog;
  // A registry text is only ever a folder name, however it reads.
  ASSERT_TRUE(registry.setDefault(qocGuiwAudioEnvConv::kRegistryKey, "C:\\old audio & calc.exe"));
  EXPECT_STREQ("C:\\old audio & calc.exe", dialog.defaultSourceFolder().text());
  ASSERT_TRUE(registry.setDefault(qocGuiwAudioEnvConv::kRegistryKey, ""));
  qoFileAccess files;
  qoStr documents = files.specialFolder(nullptr, CSIDL_PERSONAL);
  qoStr expected = documents.length() > 0 ? documents + "\\Tarnwick Audio" : qoStr("");
  EXPECT_STREQ(expected.text(), dialog.defaultSourceFolder().text());
  registry.deleteTree("Software\\Tarnwick");
  EXPECT_FALSE(registry.keyExists("Software\\Tarnwick"));
}

TEST(qocGuiwAudioEnvConv, OnlyTheSourceFieldTakesText) {
  qocGuiwAudioEnvConv dialog;
  dialog.destinationFolder = "D:\\sound";
  EXPECT_TRUE(dialog.storeFolderText(qocGuiwAudioEnvConv::kSourceFieldId, "E:\\old"));
  EXPECT_TRUE(dialog.storeFolderText(qocGuiwAudioEnvConv::kDestinationFieldId, "F:\\x"));
  EXPECT_STREQ("E:\\old", dialog.sourceFolder.text());
  EXPECT_STREQ("D:\\sound", dialog.destinationFolder.text());
  EXPECT_FALSE(dialog.onControlCommand(5410, 0));
}

}  // namespace
