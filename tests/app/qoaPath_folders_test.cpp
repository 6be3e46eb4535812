// Folder kinds and the paths built from them. The sound-environment cases
// list a throwaway config folder; nothing here touches the document root or
// the start-up environment record.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoaFolderKind.h"
#include "qoaPath.h"
#include "qoaTestFiles.h"

namespace {

// These tests pin down the text that qoaPath returns for a folder kind, given the install, home
// and sound folders as plain strings. The path tests fill those members directly, without init,
// and compare strings, so the folders named need not exist. The sound-environment tests do use the
// disk, because there the result depends on which files the config folder holds. Their fixture
// points homeFolder at a temporary folder and rebuilds it for each case.
void setFolders(qoaPath& paths) {
  // Three different drives, so a path built from the wrong root shows up in its first letter.
  paths.installFolder = "C:\\prog";
  paths.homeFolder = "D:\\home";
  paths.soundFolder = "E:\\vqs";
}

TEST(qoaPathFolders, EveryKindOnBothSides) {
  qoaPath paths;
  setFolders(paths);
  struct Case {
    // The system column is the result when the last argument is true, the user column when it is
    // false. Kinds with a single location repeat the same text in both.
    int kind;
    const char* system;
    const char* user;
  } cases[] = {
      {folderInstall, "C:\\prog", "C:\\prog"},
      {folderManual, "C:\\prog\\manual", "C:\\prog\\manual"},
      {folderImage, "C:\\prog\\system\\image", "C:\\prog\\system\\image"},
      {folderFonts, "C:\\prog\\system\\fonts", "C:\\prog\\system\\fonts"},
      {folderMainSw, "C:\\prog\\system\\main-sw", "C:\\prog\\system\\main-sw"},
      {folderUserMenu, "C:\\prog\\system\\menu-user", "D:\\home\\menu"},
      {folderPullMenu, "C:\\prog\\system\\menu-pull", "C:\\prog\\system\\menu-pull"},
      {folderMixer, "C:\\prog\\system\\mui", "C:\\prog\\system\\mui"},
      {folderHome, "D:\\home", "D:\\home"},
      {folderLog, "D:\\home", "D:\\home"},
      {folderConfig, "D:\\home\\config", "D:\\home\\config"},
      {folderSetting, "C:\\prog\\system\\setting", "D:\\home\\setting"},
      {folderTemper, "C:\\prog\\system\\temper", "D:\\home\\temper"},
      {folderScore, "C:\\prog\\system\\score", "D:\\home\\score"},
      {folderSamples, "C:\\prog\\system\\samples", "D:\\home\\samples"},
      {folderTemplate, "C:\\prog\\system\\template", "D:\\home\\template"},
      {folderModule, "C:\\prog\\system\\module", "D:\\home\\module"},
      {folderModuleDef, "C:\\prog\\system\\module-mdf", "D:\\home\\module-mdf"},
      {folderExport, "D:\\home", "D:\\home"},
      {folderPreset, "D:\\home\\preset", "D:\\home\\preset"},
      {folderPresetSmf, "D:\\home\\preset-smf", "D:\\home\\preset-smf"},
      {folderPresetWave, "D:\\home\\preset-wave", "D:\\home\\preset-wave"},
      {folderPresetTitle, "C:\\prog\\system\\preset-title", "D:\\home\\preset-title"},
      {folderPresetPart, "C:\\prog\\system\\preset-part", "D:\\home\\preset-part"},
      {folderPresetPrint, "C:\\prog\\system\\preset-print", "D:\\home\\preset-print"},
      {folderPresetDvp, "D:\\home\\preset-dvp", "D:\\home\\preset-dvp"},
      {folderPresetArts, "D:\\home\\preset-arts", "D:\\home\\preset-arts"},
      {folderBackup, "D:\\home\\backup", "D:\\home\\backup"},
      {folderUserBackup, "D:\\home\\backup-user", "D:\\home\\backup-user"},
      {folderInstallAlt, "C:\\prog", "C:\\prog"},
      {folderSound, "C:\\prog\\system\\vqs", "E:\\vqs"},
      {folderSoundInst, "C:\\prog\\system\\vqs", "E:\\vqs\\inst"},
      {folderSoundWorkPreset, "C:\\prog\\system\\vqs\\inst\\Work Preset",
       "E:\\vqs\\inst\\Work Preset"},
      {folderSoundSystemPreset, "C:\\prog\\system\\vqs\\inst\\System Preset",
       "E:\\vqs\\inst\\System Preset"},
      {folderSoundWave, "C:\\prog\\system\\vqs\\wave", "E:\\vqs\\wave"},
      {folderSoundIr, "C:\\prog\\system\\vqs\\ir", "E:\\vqs\\ir"},
      // Outside the kinds: the install folder on both sides.
      {36, "C:\\prog", "C:\\prog"},
      {100, "C:\\prog", "C:\\prog"},
      {-1, "C:\\prog", "C:\\prog"},
      {INT_MIN, "C:\\prog", "C:\\prog"},
  };
  for (const Case& c : cases) {
    // Names the failing row by its kind number, since the expectations below are shared by the
    // whole table.
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(str(paths.folder(c.kind, true)), c.system);
    EXPECT_EQ(str(paths.folder(c.kind, false)), c.user);
    // A path is the folder, one backslash and the name, with the space left unquoted. For
    // folderUserMenu that is C:\prog\system\menu-user\a b.txt here and D:\home\menu\a b.txt on the
    // user side.
    EXPECT_EQ(str(paths.path(c.kind, "a b.txt", true)), std::string(c.system) + "\\a b.txt");
    EXPECT_EQ(str(paths.path(c.kind, "a b.txt", false)), std::string(c.user) + "\\a b.txt");
  }
}

TEST(qoaPathFolders, SoundFolderNotYetSet) {
  qoaPath paths;
  setFolders(paths);
  paths.soundFolder = "";
  // Counts through the kind values, so the sound kinds must stay consecutive, with folderSound
  // first and folderSoundIr last.
  for (int kind = folderSound; kind <= folderSoundIr; ++kind) {
    SCOPED_TRACE(kind);
    // An unset sound folder gives an empty string for the subfolders too, not a bare "\wave". The
    // install side is checked by prefix, because the kinds differ in what follows vqs.
    EXPECT_EQ(str(paths.folder(kind, false)), "");
    // The install side does not depend on it.
    EXPECT_EQ(str(paths.folder(kind, true)).rfind("C:\\prog\\system\\vqs", 0), 0u);
  }
  // The backslash is inserted all the same.
  EXPECT_EQ(str(paths.path(folderSound, "inst", false)), "\\inst");
  // The new folder must show in the very next call: F:\vqs plus \wave.
  EXPECT_TRUE(paths.setSoundFolder("F:\\vqs"));
  EXPECT_EQ(str(paths.folder(folderSoundWave, false)), "F:\\vqs\\wave");
}

TEST(qoaPathFolders, ModuleAndPresetPaths) {
  qoaPath paths;
  setFolders(paths);
  // The flag picks the side as it does for folder(): false gives the user's copy, true the
  // installed one.
  EXPECT_EQ(str(paths.moduleFile("GS.mdef", false)), "D:\\home\\module\\GS.mdef");
  EXPECT_EQ(str(paths.moduleFile("GS.mdef", true)), "C:\\prog\\system\\module\\GS.mdef");
  // Presets of a module lie beside the user's copy of the module only.
  EXPECT_EQ(str(paths.modulePresetFolder("GS.mdef", "tone")),
            "D:\\home\\module\\GS.mdef\\preset-tone");
  // The second argument gets the prefix "preset-", so "fx" becomes preset-fx below the folder of
  // the first.
  EXPECT_EQ(str(paths.presetFolder("音源", "fx")), "D:\\home\\preset\\音源\\preset-fx");
  // Empty parts keep their separators.
  EXPECT_EQ(str(paths.presetFolder("", "")), "D:\\home\\preset\\\\preset-");
  // An empty name still leaves the closing backslash.
  EXPECT_EQ(str(paths.moduleFile("", true)), "C:\\prog\\system\\module\\");
}

TEST(qoaPathFolders, WithoutHomeTheUserSideIsEmpty) {
  qoaPath paths;
  paths.installFolder = "C:\\prog";
  // homeFolder was never set, so the result is empty and not "\config". The two sound-environment
  // files below likewise give no name at all.
  EXPECT_EQ(str(paths.configFolder()), "");
  EXPECT_EQ(str(paths.defaultSoundEnvFile()), "");
  EXPECT_EQ(str(paths.soundEnvFile()), "");
  EXPECT_EQ(str(paths.folder(folderSetting, false)), "");
  EXPECT_EQ(str(paths.folder(folderSetting, true)), "C:\\prog\\system\\setting");
  // Joining a file name does not keep the empty result: "" plus a backslash plus "m" gives "\m".
  EXPECT_EQ(str(paths.moduleFile("m", false)), "\\m");
}

class qoaPathSoundEnvTest : public ::testing::Test {
protected:
  // Only works out the names and creates nothing on disk; a test that needs the config folder
  // calls makeConfig.
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its result with a backslash, so none is added here. The process id keeps
    // parallel runs apart.
    home = std::string(temp) + "qoaPathEnv-" + std::to_string(GetCurrentProcessId());
    paths.installFolder = "C:\\prog";
    paths.homeFolder = home.c_str();
    // Must match what paths builds for folderConfig, as the expected results start with it.
    config = home + "\\config";
  }
  void TearDown() override { qoFileAccess().deleteFolder(home.c_str()); }
  // A fresh config folder holding the named files (a name ending in "\" is a
  // folder).
  void makeConfig(const std::vector<std::string>& names) {
    qoFileAccess files;
    // The cases of one test share this home, so files left by the previous case would otherwise
    // take part in the next choice.
    files.deleteFolder(home.c_str());
    ASSERT_TRUE(files.createFolderPath(config.c_str()));
    for (const std::string& name : names) {
      std::string path = config + "\\" + name;
      // back() needs a name that is not empty. "0030.zkw-def\" loses its last character and
      // becomes the folder 0030.zkw-def.
      if (name.back() == '\\') {
        ASSERT_TRUE(CreateDirectoryA(path.substr(0, path.size() - 1).c_str(), nullptr));
        continue;
      }
      // Empty files are enough, since the expected choice follows from the names alone.
      FILE* f = fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      fclose(f);
    }
  }

  qoaPath paths;
  std::string home;
  std::string config;
};

// The expected choice is the last name in sort order whose number is not above 35. With 0033, 0035
// and 0036 present, 0036 is passed over and 0035 taken; when no definition qualifies, the answer
// is default.zkw, whether or not it exists.
TEST_F(qoaPathSoundEnvTest, ChoosesTheNewestKnownDefinition) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    const char* chosen;  // below the config folder
  } cases[] = {
      {"no definition", {}, "default.zkw"},
      {"no definition, the plain file there", {"default.zkw"}, "default.zkw"},
      {"newer ones are skipped", {"0033.zkw-def", "0035.zkw-def", "0036.zkw-def"}, "0035.zkw-def"},
      {"the highest known number", {"0012.zkw-def", "0034.zkw-def", "0009.zkw-def"},
       "0034.zkw-def"},
      {"only a newer one", {"0040.zkw-def"}, "default.zkw"},
      {"only a newer one, the plain file there", {"0040.zkw-def", "default.zkw"}, "default.zkw"},
      // Letters sort above digits and read as 0.
      {"a title without digits", {"0035.zkw-def", "abc.zkw-def"}, "abc.zkw-def"},
      {"folders are not files", {"0030.zkw-def\\", "0040.zkw-def"}, "default.zkw"},
      {"other types are not listed", {"0034.zkw", "0020.zkw-def"}, "0020.zkw-def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeConfig(c.files);
    EXPECT_EQ(str(paths.soundEnvFile()), config + "\\" + c.chosen);
    // What the program writes does not depend on what is there.
    EXPECT_EQ(str(paths.defaultSoundEnvFile()), config + "\\0035.zkw-def");
  }
}

// Without makeConfig there is not even a home folder on disk. The plain name still comes back,
// unlike the empty result when homeFolder itself is empty.
TEST_F(qoaPathSoundEnvTest, MissingConfigFolderGivesThePlainFile) {
  EXPECT_EQ(str(paths.soundEnvFile()), config + "\\default.zkw");
}

}  // namespace
