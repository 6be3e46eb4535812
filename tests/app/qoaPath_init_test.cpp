// The path service's initialisation in the throwaway prefix: the document
// root on the desktop's drive and the start-up environment record of the
// product are changed here and put back after each test. Every test that
// touches either lives in this executable, so none run at the same time.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoaPath.h"
#include "qosMain.h"
#include "qoaPathProductInfo.h"
#include "qoaProductInfo.h"
#include "qoaSetup.h"
#include "qoaTestFiles.h"

namespace {

const char* const kRecordKey = "Software\\Tarnwick Melvora";
const char* const kPathUserKey = "Software\\Tarnwick Melvora\\path.user";

bool keyExists(HKEY root, const std::string& subkey) {
  HKEY k;
  if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

// The default value; false when the key or the value is missing.
bool readDefault(HKEY root, const std::string& subkey, std::string* value) {
  HKEY k;
  if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  char buffer[4096];
  DWORD size = sizeof(buffer) - 1;
  DWORD type = 0;
  LONG result = RegQueryValueExA(k, nullptr, nullptr, &type, (BYTE*)buffer, &size);
  RegCloseKey(k);
  if (result != ERROR_SUCCESS) return false;
  buffer[size] = '\0';
  *value = buffer;
  return true;
}

void writeDefault(HKEY root, const std::string& subkey, const std::string& value) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                            nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(k, nullptr, 0, REG_SZ, (const BYTE*)value.c_str(),
                           (DWORD)value.size() + 1),
            ERROR_SUCCESS);
  RegCloseKey(k);
}

void deleteKey(HKEY root, const std::string& subkey) {
  RegDeleteTreeA(root, subkey.c_str());
  RegDeleteKeyA(root, subkey.c_str());
}

// The first-start notice of install error 8.
const char* const kNotice =
    "～おしらせ～ (必ずお読みください)\n"
    "\n"
    "これは初回起動に表示されるメッセージです。\n"
    "\n"
    "ユーザ環境フォルダ「 default 」の初期設定を行わないかぎり起動しないようになっています。\n"
    "\n"
    "自動アップデートで変化し続けるＯＳ環境やセキュリティ等の環境変化。\n"
    "ファイルが読み書きできずソフトウエアの動作は不安定になります。\n"
    "\n"
    "ユーザ側でそれらの変化に対応できるように、仕組みを以前から用意していたのですが、\n"
    "理解が進みません。そこで初期設定を行わない限り起動しないようにする事にしたのです。\n"
    "\n"
    "ＯＳやセキュリティソフトの違いなどの関係で動作可能なフォルダが異なります。\n"
    "ユーザが動作環境に合わせて Melvora の起動フォルダを手動で設定する必要があります。\n"
    "\n"
    "正常に動作するための起動フォルダをどこに設定するべきかはユーザ側で試行錯誤していただく必要があります。\n"
    "初期設定の方法は以下の手順で行ってください。\n"
    "\n"
    "１．zip 解凍フォルダに付属の envtool.exe を起動する。\n"
    "２．現在のユーザ環境が空欄になっている場合は「 default 」を選択する。\n"
    "３．フォルダの作成が押せる状態の場合はボタンを押す。\n"
    "４．閉じるを押す。\n"
    "５．Melvora を起動しなおす。\n"
    "\n"
    "※ 以下、エラー番号のあたりに出ているフォルダは Melvora が推奨するフォルダです。\n"
    "\n"
    "このフォルダ配下に Tarnwick Melvora のフォルダが作られます。\n"
    "このフォルダ配下を Melvora の起動環境にしたくない場合、または起動しても正常に動作しない場合は\n"
    "再度 envtool.exe を起動し、希望のユーザ環境フォルダを追加してから\n"
    "フォルダの作成を行い、閉じるボタンを押してください。\n"
    "\n"
    "権限の付いたフォルダやドキュメント配下、OneDrive、\n"
    "ネットワークドライブは正常動作しない可能性があります。\n"
    "\n"
    "手動バックアップから復元したフォルダなどは権限が異なるため、\n"
    "別のフォルダにするかＯＳやセキュリティの操作でフォルダ権限の対処をしてください。\n"
    "\n"
    "envtool.exe の操作や考え方を理解する事は今後、正常動作させるために重要になっていくと思われます。\n"
    "\n"
    "「はい」と「いいえ」はエラー報告機能の名残で出ているだけで、\n"
    "今では報告機能をカットしているため意味はありません。";

class qoaPathInitTest : public ::testing::Test {
protected:
  void SetUp() override {
    shownBoxes().clear();
    previousBox = qoMessageBoxInstall(recordBox);
    errors = qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    // The texts the program entry registers before the path service starts.
    qosMain::registerStartupTexts();
    root = str(qoFileAccess().personalFolder(nullptr));
    saved = root + ".saved-" + std::to_string(GetCurrentProcessId());
    rootWasThere = isFolder(root);
    if (rootWasThere) {
      ASSERT_TRUE(MoveFileA(root.c_str(), saved.c_str()));
    }
    keyWasThere = keyExists(HKEY_CURRENT_USER, kRecordKey);
    pathUserWasThere = keyExists(HKEY_CURRENT_USER, kPathUserKey);
    recordWasThere = readDefault(HKEY_CURRENT_USER, kPathUserKey, &savedRecord);
    deleteKey(HKEY_CURRENT_USER, kRecordKey);
  }
  void TearDown() override {
    putBack();
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }

  // The document root and the record as they were before the test.
  void putBack() {
    clearEnvironment();
    if (rootWasThere) {
      EXPECT_TRUE(MoveFileA(saved.c_str(), root.c_str()));
    }
    if (recordWasThere) {
      writeDefault(HKEY_CURRENT_USER, kPathUserKey, savedRecord);
    } else if (pathUserWasThere) {
      HKEY k;
      RegCreateKeyExA(HKEY_CURRENT_USER, kPathUserKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                      nullptr);
      RegCloseKey(k);
    } else if (keyWasThere) {
      HKEY k;
      RegCreateKeyExA(HKEY_CURRENT_USER, kRecordKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                      nullptr);
      RegCloseKey(k);
    }
  }
  // No document root and no record.
  void clearEnvironment() {
    qoFileAccess().deleteFolder(root.c_str());
    deleteKey(HKEY_CURRENT_USER, kRecordKey);
  }
  std::string record() {
    std::string value = "<none>";
    readDefault(HKEY_CURRENT_USER, kPathUserKey, &value);
    return value;
  }
  std::string defaultHome() const { return root + "\\Tarnwick Melvora"; }

  qoMessageBoxFn previousBox = nullptr;
  qoErrorNumber* errors = nullptr;
  std::string root;
  std::string saved;
  bool rootWasThere = false;
  bool keyWasThere = false;
  bool pathUserWasThere = false;
  bool recordWasThere = false;
  std::string savedRecord;
};

// The product information with an empty plain name.
class NamelessProduct : public qoaProductInfo {
public:
  qoStr plainProductName() const override { return qoStr(""); }
};

TEST_F(qoaPathInitTest, DocumentRootRecordAndHomeFolder) {
  // What the record holds before the start: none, a missing folder that is
  // not the default, the missing default, the document root, a folder that
  // exists.
  enum Record { kEmpty, kMissingOther, kDefault, kRoot, kExistingOther };
  struct Case {
    const char* name;
    bool rootThere;
    Record recordBefore;
    bool nameless;
    bool result;
    std::string box;         // empty: no box
    std::string recordAfter; // "<none>": no record
    std::string home;
    const char* context10;   // null: not set
    std::vector<std::string> log;
  };
  const std::string other = root + "\\elsewhere";
  const std::string existing = root + "\\mine";
  const std::string i8 = std::string(kNotice) + "\n\n";
  // Every box lists the context value each case starts with (10 is "-").
  const std::string context = "10.-;\n\n";
  Case cases[] = {
      {"no document root", false, kEmpty, false, false,
       i8 + root + "\n\n" + context + "エラー番号(I-8)", "<none>", "", nullptr, {"E:qoaPath:97"}},
      {"empty record", true, kEmpty, false, true, "", defaultHome(), defaultHome(), "0", {}},
      {"missing folder of the user's choice", true, kMissingOther, false, false,
       i8 + "default:" + defaultHome() + "\nuser:" + other + "\n\n" + context + "エラー番号(I-8)",
       other, other,
       nullptr, {"E:qoaPath:118"}},
      {"missing default folder", true, kDefault, false, true, "", defaultHome(), defaultHome(), "0",
       {}},
      {"record names the document root", true, kRoot, false, true, "", root, root, "1", {}},
      {"existing folder of the user's choice", true, kExistingOther, false, true, "", existing,
       existing, "0", {}},
      {"record cannot be written", true, kEmpty, true, false,
       "インストールエラー発生しました。\n\n" + context + "エラー番号(I-17)", "<none>", "", nullptr,
       {"E:qoaPath:104"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearEnvironment();
    shownBoxes().clear();
    errors->stateTable.set(10, "-");
    if (c.rootThere) {
      ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
    }
    if (c.recordBefore == kMissingOther) writeDefault(HKEY_CURRENT_USER, kPathUserKey, other);
    if (c.recordBefore == kDefault) writeDefault(HKEY_CURRENT_USER, kPathUserKey, defaultHome());
    if (c.recordBefore == kRoot) writeDefault(HKEY_CURRENT_USER, kPathUserKey, root);
    if (c.recordBefore == kExistingOther) {
      writeDefault(HKEY_CURRENT_USER, kPathUserKey, existing);
      ASSERT_TRUE(CreateDirectoryA(existing.c_str(), nullptr));
    }
    qoaProductInfo named;
    NamelessProduct nameless;
    qoaPathProductInfo product(c.nameless ? &nameless : &named);
    qoaPath paths;
    bool result;
    std::vector<std::string> log;
    {
      qoTraceCapture capture;
      result = paths.init(nullptr, "");
      log = capture.messages();
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(shownBoxes(), c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(record(), c.recordAfter);
    EXPECT_EQ(str(paths.homeFolder), c.home);
    EXPECT_EQ(str(paths.installFolder), str(qoFileAccess().programFolder()));
    EXPECT_EQ(str(errors->stateTable.get(10)), c.context10 ? c.context10 : "-");
    // The default home is made only when the record names it; the document
    // root never, and no folder the user chose.
    EXPECT_EQ(isFolder(root), c.rootThere);
    EXPECT_EQ(isFolder(defaultHome()), c.result && c.home == defaultHome());
    EXPECT_FALSE(isFolder(other));
  }
}

// A file where the home folder belongs is no home: the start stops with
// install error 10, as for any home that cannot be made, and the file is
// left as it was.
TEST_F(qoaPathInitTest, AFileInPlaceOfTheHomeIsNoHome) {
  clearEnvironment();
  shownBoxes().clear();
  ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
  writeDefault(HKEY_CURRENT_USER, kPathUserKey, defaultHome());
  ASSERT_TRUE(writeFileBytes(defaultHome(), "not a folder"));
  qoaProductInfo named;
  qoaPathProductInfo product(&named);
  qoaPath paths;
  bool result;
  std::vector<std::string> log;
  {
    qoTraceCapture capture;
    result = paths.init(nullptr, "");
    log = capture.messages();
  }
  EXPECT_FALSE(result);
  ASSERT_EQ(shownBoxes().size(), 1u);
  EXPECT_NE(shownBoxes()[0].find("I-10"), std::string::npos) << shownBoxes()[0];
  EXPECT_NE(std::find(log.begin(), log.end(), "E:qoaPath:124"), log.end());
  EXPECT_EQ(readFileBytes(defaultHome()), "not a folder");
  DeleteFileA(defaultHome().c_str());
}

TEST_F(qoaPathInitTest, NoProductInformationIsAnUnwritableRecord) {
  ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
  qoaPath paths;
  EXPECT_FALSE(paths.init(nullptr, ""));
  EXPECT_EQ(shownBoxes(), std::vector<std::string>{"インストールエラー発生しました。エラー番号(I-17)"});
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, kRecordKey));
}

TEST_F(qoaPathInitTest, WithoutErrorServiceTheFailureIsLoggedOnly) {
  qoErrorNumber::close();
  errors = nullptr;
  qoaProductInfo info;
  qoaPathProductInfo product(&info);
  qoaPath paths;
  qoTraceCapture capture;
  EXPECT_FALSE(paths.init(nullptr, ""));
  EXPECT_EQ(capture.messages(), std::vector<std::string>{"E:qoaPath:97"});
  EXPECT_TRUE(shownBoxes().empty());
}

// A file type registered in the prefix, to a program path of the test's
// choosing. Wine's HKEY_CLASSES_ROOT shows only the machine's classes: there
// the class is written through it instead of below HKCU\Software\Classes.
class qoaPathTraceTest : public qoaPathInitTest {
protected:
  void SetUp() override {
    qoaPathInitTest::SetUp();
    std::string pid = std::to_string(GetCurrentProcessId());
    extension = "qomvapath" + pid;
    fileClass = extension + ".file";
    missing = "C:\\qomva-missing-" + pid;
    installHere = "C:\\qomva-inst-" + pid;
    removeClasses();
    classes = "Software\\Classes\\";
    writeDefault(HKEY_CURRENT_USER, classes + "." + extension, fileClass);
    std::string seen;
    if (!readDefault(HKEY_CLASSES_ROOT, "." + extension, &seen) || seen != fileClass) {
      removeClasses();
      classRoot = HKEY_CLASSES_ROOT;
      classes = "";
    }
  }
  void TearDown() override {
    removeClasses();
    RemoveDirectoryA(installHere.c_str());
    qoaPathInitTest::TearDown();
  }
  void removeClasses() {
    for (HKEY r : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT}) {
      std::string prefix = r == HKEY_CURRENT_USER ? "Software\\Classes\\" : "";
      deleteKey(r, prefix + "." + extension);
      deleteKey(r, prefix + fileClass);
    }
  }
  void registerProgram(const std::string& program) {
    writeDefault(classRoot, classes + "." + extension, fileClass);
    writeDefault(classRoot, classes + fileClass + "\\shell\\open\\command",
                 "\"" + program + "\" \"%1\"");
  }

  HKEY classRoot = HKEY_CURRENT_USER;
  std::string classes;
  std::string extension;
  std::string fileClass;
  std::string missing;
  std::string installHere;
};

// Runs from a program folder of the test's choosing.
class PathFromFolder : public qoaPath {
public:
  explicit PathFromFolder(const std::string& folder) : running(folder.c_str()) {}
  qoStr programFolder() override { return running; }
  qoStr running;
};

TEST_F(qoaPathTraceTest, InstallFolderAndTraceText) {
  // The running program's folder is missing (or empty), so every case that
  // takes it shows its trace text as the detail of install error 5 (or 4).
  const std::string noFolder = "インストールパスがＰＣ上に存在しません。\n\n";
  const std::string file = "C:\\曲 集\\song." + extension;
  const std::string inMissing = missing + "\\qomva.exe";
  struct Case {
    const char* name;
    std::string registered;  // empty: the type is not registered
    std::string programFolder;
    std::string commandLine;
    std::string box;
  } cases[] = {
      {"no command line", "", missing, "",
       noFolder + "home.1=" + missing + " cmd=\n\nエラー番号(I-5)"},
      {"no program folder", "", "", "",
       "インストールパスが空です。\n\nhome.1= cmd=\n\nエラー番号(I-4)"},
      {"registered to qomva elsewhere", inMissing, "C:\\windows", "\"" + file + "\"",
       noFolder + "home.2=" + missing + " cmd=" + file + " exe=" + inMissing +
           " qomva=qomva\n\nエラー番号(I-5)"},
      {"several quoted arguments lose the outer quotes only", inMissing, "C:\\windows",
       "\"C:\\a.zzz\" \"" + file + "\"",
       noFolder + "home.2=" + missing + " cmd=C:\\a.zzz\" \"" + file + " exe=" + inMissing +
           " qomva=qomva\n\nエラー番号(I-5)"},
      {"registered to another program", "C:\\tools\\viewer.exe", missing, file,
       noFolder + "home.3=" + missing + " cmd=" + file +
           " exe=C:\\tools\\viewer.exe qomva=viewer\n\nエラー番号(I-5)"},
      {"the title compares case-sensitively", "C:\\tools\\Qomva.exe", missing, file,
       noFolder + "home.3=" + missing + " cmd=" + file +
           " exe=C:\\tools\\Qomva.exe qomva=Qomva\n\nエラー番号(I-5)"},
      {"type not registered", "", missing, file,
       noFolder + "home.3=" + missing + " cmd=" + file + " exe= qomva=\n\nエラー番号(I-5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shownBoxes().clear();
    removeClasses();
    if (!c.registered.empty()) registerProgram(c.registered);
    PathFromFolder paths(c.programFolder);
    qoTraceCapture capture;
    EXPECT_FALSE(paths.init(nullptr, c.commandLine.c_str()));
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{c.box});
    EXPECT_EQ(capture.messages().size(), 1u);
  }
}

TEST_F(qoaPathTraceTest, FileOpenedFromTheShellTakesTheRegisteredQomvaFolder) {
  ASSERT_TRUE(CreateDirectoryA(installHere.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
  registerProgram(installHere + "\\qomva.exe");
  qoaProductInfo info;
  qoaPathProductInfo product(&info);
  PathFromFolder paths(missing);
  EXPECT_TRUE(paths.init(nullptr, ("\"C:\\x\\a." + extension + "\"").c_str()));
  EXPECT_EQ(str(paths.installFolder), installHere);
  EXPECT_EQ(str(paths.homeFolder), defaultHome());
  EXPECT_TRUE(shownBoxes().empty());
}

// The first start on a machine where the user-environment tool made the
// document root and nothing else: the path service makes the default home,
// then the first-start setup fills it from the install tree. Run on a
// hand-made tree, and on the staged one when it carries the factory folders.
TEST_F(qoaPathInitTest, FirstStartIntoTheDefaultHome) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string handMade = std::string(temp) + "qoaFirstStart-" + std::to_string(GetCurrentProcessId());
  qoFileAccess files;
  const char* factory[] = {"setting", "preset-part", "module", "temper",
                           "template", "samples", "menu-user"};
  for (const char* name : factory) {
    std::string folder = handMade + "\\system\\" + name;
    ASSERT_TRUE(files.createFolderPath(folder.c_str()));
    ASSERT_TRUE(writeFileBytes(folder + "\\" + name + ".txt", name));
  }
  std::vector<std::string> installs = {handMade};
  const char* stage = getenv("QO_STAGE_DIR");
  // The stage holds the factory folders once the build generates them.
  if (stage && isFolder(std::string(stage) + "\\system\\setting")) installs.push_back(stage);
  qoaProductInfo info;
  qoaPathProductInfo product(&info);
  for (const std::string& install : installs) {
    SCOPED_TRACE(install);
    clearEnvironment();
    shownBoxes().clear();
    ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
    PathFromFolder paths(install);
    ASSERT_TRUE(paths.init(nullptr, ""));
    ASSERT_EQ(str(paths.homeFolder), defaultHome());
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = paths.installFolder;
    qoaPath::instance()->homeFolder = paths.homeFolder;
    qoaSetup setup;
    EXPECT_TRUE(setup.needsSetup());
    EXPECT_TRUE(setup.build(0));
    EXPECT_TRUE(shownBoxes().empty());
    for (const char* name : {"config", "setting", "preset-title", "preset-print", "preset-part",
                             "preset-smf", "preset-wave", "module", "module-mdf", "temper",
                             "template", "score", "samples", "backup", "menu"}) {
      EXPECT_TRUE(isFolder(defaultHome() + "\\" + name)) << name;
    }
    if (install == handMade) {
      EXPECT_EQ(readFileBytes(defaultHome() + "\\menu\\menu-user.txt"), "menu-user");
      EXPECT_EQ(readFileBytes(defaultHome() + "\\module\\module.txt"), "module");
    }
    EXPECT_EQ(readFileBytes(defaultHome() + "\\setting\\setup.txt"), "9.77.230922");
    EXPECT_FALSE(setup.needsSetup());
    qoaPath::destroyGlobal();
  }
  files.deleteFolder(handMade.c_str());
}

}  // namespace
