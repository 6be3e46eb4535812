// Print presets in the dialog: the list of the user's preset folder, the
// preset files of every version loaded or refused, saving under a name,
// and a damaged preset that must not cost the user's unsaved settings.
#include "qowPrintUserEnv.h"

#include <algorithm>

#include "qofDocWriter.h"

using namespace printuser;

namespace {

class qowPrintPresets : public UserEnv {
protected:
  // A preset written by the program's own writer, the left margin marking
  // which one was loaded.
  std::string writePreset(const std::string& name, int leftMargin) {
    files.createFolderPath(presets.c_str());
    qocPrintLayout record;
    record.leftMargin = leftMargin;
    std::string path = presets + "\\" + name;
    qofDocWriter writer;
    EXPECT_EQ(0, writer.writePrint(path.c_str(), &record));
    return path;
  }
  std::vector<std::string> listed(qowPrint& d) {
    std::vector<std::string> texts;
    for (int i = 0; i < d.presetList.items.count(); ++i) texts.push_back(d.presetList.items.get(i).text());
    return texts;
  }
};

// The bytes of a preset file changed in place: the payload starts at 26.
std::string patched(std::string bytes, size_t at, const std::string& with) {
  bytes.replace(at, with.size(), with);
  return bytes;
}

// A preset with its payload cut in half, length and checksum made to fit:
// the frame accepts it and the payload reader fails part-way.
std::string truncatedPayload(const std::string& bytes) {
  std::string payload = bytes.substr(26, (bytes.size() - 26) / 2);
  unsigned sum = 0;
  for (unsigned char c : payload) sum += c;
  sum &= 0xFFFF;
  std::string head = bytes.substr(0, 18);
  for (unsigned v : {sum, (unsigned)payload.size()})
    for (int i = 0; i < 4; ++i) head += (char)((v >> (8 * i)) & 0xFF);
  return head + payload;
}

// An empty preset folder lists "default" alone, aligned with the path of
// "default.prs" there; a never-set layout receives the built-in defaults.
TEST_F(qowPrintPresets, AnEmptyFolderListsDefaultOnly) {
  files.createFolderPath(presets.c_str());
  qowPrint dialog;
  dialog.layout.leftMargin = 44;  // never confirmed: replaced on opening
  check(dialog, [&](qowPrint& d) {
    EXPECT_EQ(std::vector<std::string>{"default"}, listed(d));
    ASSERT_EQ(1, d.presetFiles.count());
    EXPECT_EQ(presets + "\\default.prs", d.presetFiles.get(0).text());
    EXPECT_EQ(0, d.presetList.selectedIndex());
    qocPrintLayout defaults;
    EXPECT_EQ(defaults.leftMargin.toDouble(), d.layout.leftMargin.toDouble());
    EXPECT_TRUE(recorded().boxes.empty());
  });
}

// A title differing from "default" in case is an entry of its own (the
// file system keeps only one of the two names); each entry loads its own
// file; a remembered
// name is selected on opening and loaded into a never-set layout, and OK
// remembers the list's text.
TEST_F(qowPrintPresets, EntriesAreTheFolderFilesWithDefaultFirst) {
  writePreset("Default.PRS", 12);
  writePreset("wide.prs", 13);
  writePreset("notes.txt", 14);
  qoaSettings::instance()->printDialogChoice = "wide";
  qowPrint dialog;
  EXPECT_TRUE(check(dialog, [&](qowPrint& d) {
    std::vector<std::string> texts = listed(d);
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ("default", texts[0]);
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Default"));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "wide"));
    ASSERT_EQ(3, d.presetFiles.count());
    EXPECT_STREQ("wide", d.presetList.text().text());
    EXPECT_EQ(13, d.layout.leftMargin.toInt());
    for (int i = 0; i < 3; ++i) {
      d.presetList.select(i);
      press(d, qowPrint::kPresetListId, CBN_SELCHANGE);
      // Entry 0's "default.prs" opens "Default.PRS": names are compared
      // without case when a file is opened.
      int expected = texts[i] == "wide" ? 13 : 12;
      EXPECT_EQ(expected, d.layout.leftMargin.toInt()) << texts[i];
      EXPECT_TRUE(d.isItemEnabled(qowPrint::kApplyId));  // a loaded preset is a change
    }
    d.presetList.select(1);
  }, IDOK));
  EXPECT_EQ(listed(dialog)[1], qoaSettings::instance()->printDialogChoice.text());
  EXPECT_TRUE(recorded().boxes.empty());
}

// A remembered preset that is gone: nothing selected, and a never-set
// layout receives "default.prs".
TEST_F(qowPrintPresets, AVanishedRememberedPresetSelectsNothing) {
  writePreset("default.prs", 21);
  qoaSettings::instance()->printDialogChoice = "gone";
  qowPrint dialog;
  check(dialog, [&](qowPrint& d) {
    EXPECT_EQ(-1, d.presetList.selectedIndex());
    EXPECT_EQ(21, d.layout.leftMargin.toInt());
  });
}

// Every version and damage of a preset file: what loadPresetFile answers,
// the box it shows, and what it leaves in the working layout (a margin of
// 77 that the user typed and never saved).
TEST_F(qowPrintPresets, PresetFileVersionsAndDamage) {
  std::string good = qoTestReadFile(writePreset("good.prs", 31));
  ASSERT_GT(good.size(), 30u);
  std::string oldMagic = patched(good, 0, std::string("QOMV-PRINT\0\0\0\0\0\0", 16));
  std::string badSum = patched(good, 18, std::string(1, (char)(good[18] + 1)));
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    int code;  // the box's ERR number; 0: no box
    int margin;
  };
  const Case cases[] = {
      {"9.10 loads", good, true, 0, 31},
      {"9.11 too new", patched(good, 17, "\x0b"), false, 6, 77},
      {"9.00 loads", patched(good, 17, std::string(1, '\0')), true, 0, 31},
      {"old magic 9.10 wrong magic", patched(oldMagic, 16, "\x09\x0a"), false, 5, 77},
      // 7.01 and 8.x go to the text-format preset reader, which this
      // program does not have yet: refused as unreadable (9).
      {"old magic 8.05: text preset", patched(oldMagic, 16, "\x08\x05"), false, 9, 77},
      {"old magic 7.01: text preset", patched(oldMagic, 16, "\x07\x01"), false, 9, 77},
      {"old magic 7.00: no reader", patched(oldMagic, 16, std::string("\x07\0", 2)), false, 7, 77},
      {"old magic 10.0 too new", patched(oldMagic, 16, std::string("\x0a\0", 2)), false, 6, 77},
      {"bad checksum", badSum, false, 11, 77},
      {"payload cut short", truncatedPayload(good), false, -1, 77},
      {"unknown magic", patched(good, 0, "QOMV-0900-TITLE"), false, 0, 77},
      {"shorter than a magic", "QOMV", false, 0, 77},
  };
  qowPrint dialog;
  dialog.layout.settingsMade = 1;
  check(dialog, [&](qowPrint& d) {
    for (const Case& c : cases) {
      recorded().boxes.clear();
      d.layout.leftMargin = 77;
      std::string path = presets + "\\case.prs";
      ASSERT_TRUE(qoTestWriteFile(path, c.bytes));
      EXPECT_EQ(c.loads, d.loadPresetFile(path.c_str())) << c.name;
      EXPECT_EQ(c.margin, d.layout.leftMargin.toInt()) << c.name;
      if (c.code == 0) {
        EXPECT_TRUE(recorded().boxes.empty()) << c.name;
      } else {
        ASSERT_EQ(1u, recorded().boxes.size()) << c.name;
        std::string box = recorded().boxes[0];
        EXPECT_EQ(0u, box.find("ファイルの読み込みに失敗しました。(ERR:")) << c.name;
        if (c.code > 0) {
          EXPECT_NE(std::string::npos, box.find("(ERR:" + std::to_string(c.code) + ")")) << box;
        }
        EXPECT_EQ(path, box.substr(box.size() - path.size())) << c.name;
      }
    }
  });
}

// The probe: the version bytes after either magic, or why there are none.
TEST_F(qowPrintPresets, ProbeAnswersVersionsAndCodes) {
  std::string good = qoTestReadFile(writePreset("good.prs", 1));
  std::string path = presets + "\\probe.prs";
  qowPrint dialog;
  dialog.layout.settingsMade = 1;
  check(dialog, [&](qowPrint& d) {
    unsigned char major = 99, minor = 99;
    EXPECT_EQ(2, d.probePresetFile("", &major, &minor));
    EXPECT_EQ(0, major);
    EXPECT_EQ(4, d.probePresetFile(path.c_str(), &major, &minor));
    qoTestWriteFile(path, good);
    EXPECT_EQ(0, d.probePresetFile(path.c_str(), &major, &minor));
    EXPECT_EQ(9, major);
    EXPECT_EQ(10, minor);
    qoTestWriteFile(path, std::string("QOMV-PRINT\0xxxxx\x08\x0e", 18));
    EXPECT_EQ(0, d.probePresetFile(path.c_str(), &major, &minor));
    EXPECT_EQ(8, major);
    EXPECT_EQ(14, minor);
    qoTestWriteFile(path, std::string("QOMV-0900-PRINT\0", 16));  // no version bytes
    EXPECT_EQ(7, d.probePresetFile(path.c_str(), &major, &minor));
    qoTestWriteFile(path, std::string("QOMV-0900-PRINTX\x09\x0a", 18));
    EXPECT_EQ(7, d.probePresetFile(path.c_str(), &major, &minor));
  });
}

// Choosing a damaged preset from the list: the reader's box, and the
// user's unsaved settings stay. Choosing an entry whose file has gone, or
// one that is no preset at all, gives the built-in defaults without a box.
TEST_F(qowPrintPresets, ADamagedPresetKeepsTheUsersSettings) {
  std::string good = qoTestReadFile(writePreset("broken.prs", 51));
  qoTestWriteFile(presets + "\\broken.prs", truncatedPayload(good));
  writePreset("gone.prs", 52);
  qoTestWriteFile(presets + "\\foreign.prs", "a text file named like a preset");
  qowPrint dialog;
  dialog.layout.settingsMade = 1;
  dialog.layout.leftMargin = 66;
  check(dialog, [&](qowPrint& d) {
    std::vector<std::string> texts = listed(d);
    auto entry = [&](const char* name) {
      return (int)(std::find(texts.begin(), texts.end(), name) - texts.begin());
    };
    int broken = entry("broken");
    int gone = entry("gone");
    int foreign = entry("foreign");
    ASSERT_LT(broken, 4);
    ASSERT_LT(gone, 4);
    ASSERT_LT(foreign, 4);
    d.presetList.select(broken);
    press(d, qowPrint::kPresetListId, CBN_SELCHANGE);
    ASSERT_EQ(1u, recorded().boxes.size());
    EXPECT_EQ(0u, recorded().boxes[0].find("ファイルの読み込みに失敗しました。(ERR:"));
    EXPECT_EQ(66, d.layout.leftMargin.toInt());
    EXPECT_EQ("66.00", std::string(d.itemText(2019).text()));
    qocPrintLayout defaults;
    for (int chosen : {gone, foreign}) {
      if (chosen == gone) DeleteFileA((presets + "\\gone.prs").c_str());
      d.layout.leftMargin = 66;
      d.presetList.select(chosen);
      press(d, qowPrint::kPresetListId, CBN_SELCHANGE);
      EXPECT_EQ(1u, recorded().boxes.size()) << texts[chosen];
      EXPECT_EQ(defaults.leftMargin.toDouble(), d.layout.leftMargin.toDouble()) << texts[chosen];
      EXPECT_STREQ(defaults.leftMargin.format().text(), d.itemText(2019).text()) << texts[chosen];
    }
  });
}

// "名前を付けて保存": the save dialog starts in the preset folder with
// "ユーザ設定" and the preset filter; the file reads back; saving over a
// preset replaces it (after the overwrite question) and selects it, which
// leaves "変更を反映" as it was. A "default.prs" saved by the user is still
// listed once.
TEST_F(qowPrintPresets, SaveAsWritesListsAndReplaces) {
  files.createFolderPath(presets.c_str());
  qowPrint dialog;
  dialog.layout.settingsMade = 1;
  check(dialog, [&](qowPrint& d) {
    d.layout.leftMargin = 18;
    recorded().savePath = presets + "\\mine.prs";
    press(d, qowPrint::kSavePresetId);
    ASSERT_EQ(1u, recorded().saveDialogs.size());
    EXPECT_EQ(presets + "\\ユーザ設定 |  | 印刷設定ﾌｧｲﾙ (*.prs)|*.prs|", recorded().saveDialogs[0]);
    EXPECT_EQ((std::vector<std::string>{"default", "mine"}), listed(d));
    EXPECT_STREQ("mine", d.presetList.text().text());
    EXPECT_FALSE(d.isItemEnabled(qowPrint::kApplyId));

    d.layout.leftMargin = 19;
    press(d, qowPrint::kSavePresetId);
    ASSERT_EQ(1u, recorded().boxes.size());  // the overwrite question, answered Yes
    EXPECT_EQ((std::vector<std::string>{"default", "mine"}), listed(d));
    d.layout.leftMargin = 1;
    d.presetList.select(0);
    EXPECT_TRUE(d.loadPresetFile((presets + "\\mine.prs").c_str()));
    EXPECT_EQ(19, d.layout.leftMargin.toInt());

    recorded().savePath = presets + "\\default.prs";
    press(d, qowPrint::kSavePresetId);
    EXPECT_EQ((std::vector<std::string>{"default", "mine"}), listed(d));
    EXPECT_EQ(0, d.presetList.selectedIndex());

    // Cancel writes nothing and keeps the lists.
    recorded().savePath.clear();
    EXPECT_FALSE(d.savePresetAs());
    EXPECT_EQ(2, d.presetFiles.count());
  });
}

// A preset that cannot be created: the write-failure box with the code and
// the path, the lists unchanged.
TEST_F(qowPrintPresets, AFailedSaveShowsTheCreateBox) {
  files.createFolderPath(presets.c_str());
  qowPrint dialog;
  dialog.layout.settingsMade = 1;
  check(dialog, [&](qowPrint& d) {
    std::string path = presets + "\\no such folder\\x.prs";
    recorded().savePath = path;
    EXPECT_FALSE(d.savePresetAs());
    ASSERT_EQ(1u, recorded().boxes.size());
    EXPECT_EQ("ファイルの作成に失敗しました。(ERR:3)\n\n" + path, recorded().boxes[0]);
    EXPECT_EQ(std::vector<std::string>{"default"}, listed(d));
  });
}

}  // namespace
