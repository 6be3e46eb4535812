/*
 * Checks the environment tool's dialogs and its folder rules without showing a dialog: the tests
 * call the handlers directly with a null window and the control's id, then read the fields and the
 * record. The folder rules decide which suffixes and paths count as an environment folder, and the
 * edit dialog refuses typed suffixes that would lead elsewhere. Message boxes are caught by
 * BoxScript, which has to exist before the code that may show one.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qosDlgEnvDelete.h"
#include "qosDlgEnvEdit.h"
#include "qosEnv.h"
#include "qosEnvFolder.h"
#include "qosEnvToolData.h"

namespace {

// A qoStr may answer a null text, from which a std::string must not be built.
std::string textOf(const qoStr& s) { return s.text() ? s.text() : ""; }

// Records every box and answers with the scripted button.
struct BoxScript {
  // Held as a static inside a function because show is passed as a plain function pointer and has
  // no object to reach.
  static std::vector<std::string>& texts() {
    static std::vector<std::string> t;
    return t;
  }
  static int& answer() {
    // The answer stays at IDOK unless a test assigns another button; the constructor clears the
    // texts but not this value.
    static int a = IDOK;
    return a;
  }
  static int show(HWND__*, const char* text, const char*, unsigned) {
    texts().push_back(text);
    return answer();
  }
  BoxScript() {
    texts().clear();
    // The function installed before is kept, and the destructor puts it back, so the replacement
    // lasts only as long as the object.
    previous = qoMessageBoxInstall(&BoxScript::show);
  }
  ~BoxScript() { qoMessageBoxInstall(previous); }
  qoMessageBoxFn previous;
};

TEST(qosEnvFolder, SuffixesAndFolderNames) {
  struct Case {
    const char* sub;
    bool allowed;
  } subs[] = {{"", true},     {"01", true},  {"a b", true}, {"..", false},
              {"a..b", false}, {"a\\b", false}, {"a/b", false}, {"c:", false},
              // The suffix ends the folder's name: what Windows would drop
              // or take for a device or a wildcard names another folder.
              {"x.", false},   {"x ", false},  {"a*b", false}, {"a?b", false},
              {"a|b", false},  {"a\tb", false}, {"\x7F", false}, {"表", true},
              {"a\x95", false}};
  for (const Case& c : subs) EXPECT_EQ(isEnvironmentSuffix(c.sub), c.allowed) << c.sub;
  struct Folder {
    const char* folder;
    bool allowed;
  } folders[] = {{"C:\\Zkw Personal\\Tarnwick Melvora", true},
                 {"C:\\Zkw Personal\\Tarnwick Melvora 01", true},
                 {"C:\\Zkw Personal\\Tarnwick Melvora\\", true},
                 {"C:\\Zkw Personal\\Tarnwick Melvora2", false},
                 {"C:\\Zkw Personal\\Tarnwick Melvora ..", false},
                 {"C:\\Zkw Personal\\Tarnwick Melvora x.", false},
                 {"C:\\Zkw Personal\\Tarnwick Melvora a*", false},
                 {"C:\\Zkw Personal\\Tarnwick Melvora 表", true},
                 {"C:\\Zkw Personal", false},
                 {"Tarnwick Melvora", false},
                 {"C:\\windows", false}};
  // The last part of the path must be the folder's name alone, or the name, one space and an
  // allowed suffix. "Tarnwick Melvora 01" fits, while "Tarnwick Melvora2" lacks the space. One
  // closing backslash is accepted, but the bare name without a path is not.
  for (const Folder& f : folders) EXPECT_EQ(isEnvironmentFolder(f.folder), f.allowed) << f.folder;
  EXPECT_FALSE(deleteEnvironmentFolder("C:\\windows"));
  // The path begins with an environment folder, but its two steps up lead to the root of the
  // drive. The deletion has to be refused by looking at the whole path.
  EXPECT_FALSE(deleteEnvironmentFolder("C:\\Tarnwick Melvora 01\\..\\.."));
}

TEST(qosDlgEnvEdit, TitlesAndTypedTexts) {
  qosEnvToolData data;
  qosEnv source;
  source.name = "a";
  source.setHome("D:\\h");
  source.updateFolder();
  qosDlgEnvEdit add, edit, other;
  // The last argument picks the title: 1 for adding, 2 for editing, and another number such as 7
  // gives the general one.
  EXPECT_TRUE(add.init(&data, &source, 1));
  edit.init(&data, nullptr, 2);
  other.init(&data, nullptr, 7);
  EXPECT_EQ(textOf(add.title), "ユーザ環境の追加");
  EXPECT_EQ(textOf(edit.title), "ユーザ環境の編集");
  EXPECT_EQ(textOf(other.title), "ユーザ環境の設定");
  EXPECT_EQ(textOf(add.record.folder), "D:\\h\\Tarnwick Melvora");

  // Control 114 is the name, and an empty name is replaced by a default one. Control 115 is the
  // suffix, which loses its outer spaces before the folder is built from it.
  add.controlsEditedText(nullptr, 114, "");
  EXPECT_EQ(textOf(add.record.name), "新規");
  add.controlsEditedText(nullptr, 115, " 01 ");
  EXPECT_EQ(textOf(add.record.sub), "01");
  EXPECT_EQ(textOf(add.record.folder), "D:\\h\\Tarnwick Melvora 01");
  // A suffix that leads elsewhere is refused; the field keeps its value.
  const char* refused[] = {"..", "x\\..\\..", "a/b", "c:"};
  for (const char* typed : refused) {
    add.controlsEditedText(nullptr, 115, typed);
    EXPECT_EQ(textOf(add.record.sub), "01") << typed;
    // The field has to go back to the old suffix too, or the dialog would show a text that the
    // record does not hold.
    EXPECT_EQ(textOf(add.suffixField.text()), "01") << typed;
  }
  EXPECT_EQ(textOf(add.record.folder), "D:\\h\\Tarnwick Melvora 01");

  // Edit mode: only the name is open once the dialog shows its values.
  edit.refresh();
  EXPECT_TRUE(edit.suffixField.disabled);
  EXPECT_TRUE(edit.homeField.disabled);
  EXPECT_TRUE(edit.chooseButton.disabled);
  EXPECT_FALSE(edit.nameField.disabled);
  EXPECT_FALSE(add.homeField.disabled);
}

TEST(qosDlgEnvEdit, HomeFolderSplitsOnlyTheEnvironmentFolderItself) {
  qoFileAccess files;
  // The personal folder depends on the machine, so the cases are built from it at run time.
  std::string personal = textOf(files.personalFolder(nullptr));
  qosEnvToolData data;
  struct Case {
    std::string typed, home, sub;
  } cases[] = {
      {"", personal, ""},
      {personal + "\\Tarnwick Melvora 02", personal, "02"},
      {personal + "\\Tarnwick Melvora", personal, ""},
      {personal + "\\Tarnwick Melvora2", personal + "\\Tarnwick Melvora2", ""},
      {personal + "\\Tarnwick Melvora\\x", personal + "\\Tarnwick Melvora\\x", ""},
      {personal + "\\Tarnwick Melvora ..", personal + "\\Tarnwick Melvora ..", ""},
      {"E:\\Other", "E:\\Other", ""},
  };
  for (const Case& c : cases) {
    qosDlgEnvEdit dialog;
    dialog.init(&data, nullptr, 1);
    // The typed path is split only if it is the personal folder, the environment folder's name and
    // an allowed suffix: "...\Tarnwick Melvora 02" gives the personal folder and "02". A longer
    // name, a folder below it or the suffix ".." stays whole as the home, with an empty suffix. An
    // empty text gives the personal folder.
    dialog.setHomeFolder(qoStr(c.typed.c_str()));
    EXPECT_EQ(textOf(dialog.record.home), c.home) << c.typed;
    EXPECT_EQ(textOf(dialog.record.sub), c.sub) << c.typed;
  }
  // Letter case differs: taken as a home unchanged.
  std::string upper = personal;
  for (char& ch : upper) ch = (char)toupper((unsigned char)ch);
  qosDlgEnvEdit dialog;
  dialog.init(&data, nullptr, 1);
  // The split compares letters exactly, so this path stays whole and 03 is not taken as a suffix.
  dialog.setHomeFolder(qoStr((upper + "\\TARNWICK MELVORA 03").c_str()));
  EXPECT_EQ(textOf(dialog.record.sub), "");
}

TEST(qosDlgEnvDelete, FolderProtectionWarnsForEveryEnvironment) {
  // Keeps endOk from opening a real box, which would wait for a click.
  BoxScript boxes;
  struct Case {
    int number;
    bool lockPath;
    bool ticked;
    bool warns;
  } cases[] = {
      {3, true, false, false}, {3, true, true, true},  {3, false, true, false},
      {0, true, false, true},  {0, false, false, false},
  };
  // For a numbered environment the warning needs both the path lock and the tick. Environment 0
  // warns on the lock alone, since its box cannot be ticked.
  for (const Case& c : cases) {
    qosEnv record;
    record.number = c.number;
    record.lockPath = c.lockPath;
    qosDlgEnvDelete dialog;
    ASSERT_TRUE(dialog.init(&record));
    // Control 121 is the check box that asks for the folder to be deleted; each command switches
    // it over.
    if (c.ticked) dialog.controlsCommand(nullptr, 121, 1);
    EXPECT_EQ(dialog.deleteFolder, c.ticked && c.number != 0);
    // Only the box that endOk shows is to be counted for this case.
    BoxScript::texts().clear();
    dialog.endOk();
    EXPECT_EQ(BoxScript::texts().size(), c.warns ? 1u : 0u) << c.number << c.lockPath << c.ticked;
  }
  // Ticking twice leaves the box off; the default environment's box never
  // ticks.
  qosEnv other;
  other.number = 2;
  qosDlgEnvDelete twice;
  twice.init(&other);
  twice.controlsCommand(nullptr, 121, 1);
  twice.controlsCommand(nullptr, 121, 1);
  EXPECT_FALSE(twice.deleteFolder);
  qosEnv first;
  qosDlgEnvDelete fixed;
  fixed.init(&first);
  fixed.controlsCommand(nullptr, 121, 1);
  EXPECT_FALSE(fixed.deleteFolder);
  EXPECT_FALSE(qosDlgEnvDelete().init(nullptr));
}

}  // namespace
