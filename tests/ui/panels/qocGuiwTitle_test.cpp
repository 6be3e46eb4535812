// The title settings dialog: opening copies the block and selects the title
// row, the row tabs choose the current row, presets are listed, saved and
// loaded (a damaged or missing one never costs the user's edits), the row
// and text controls edit the working block, and "反映" hands the block to
// the owner while the dialog stays open.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../audio/suGuiwDialogTestUtil.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoFontDesc.h"
#include "qoMessageBox.h"
#include "qoaPath.h"
#include "qocTitleRow.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "qoWin.h"
#include "qocGuiwTitle.h"
#include "qocTitleText.h"

namespace {

TEST(qocGuiwTitle, OpenCopiesTheBlockAndSelectsTheTitleRow) {
  qocTitleBlock block;
  block.setDefaults();
  block.name = "default";
  qocGuiwTitle panel;
  panel.markModified();
  ASSERT_TRUE(panel.open(nullptr, nullptr, block));
  EXPECT_FALSE(panel.modified);
  EXPECT_STREQ("default", panel.workingBlock.name.text());
  EXPECT_EQ(block.rightRow.count(), panel.workingBlock.rightRow.count());
  EXPECT_EQ(&panel.workingBlock.titleRow, panel.currentRow());
  // A copy: the given block is left alone by edits.
  panel.workingBlock.titleRow.append(new qocTitleText("x", nullptr));
  EXPECT_NE(block.titleRow.count(), panel.workingBlock.titleRow.count());

  const struct {
    int tab;
    qocTitleRow* row;
  } rows[] = {{qocGuiwTitle::kLeftTabId, &panel.workingBlock.leftRow},
              {qocGuiwTitle::kCentreTabId, &panel.workingBlock.centreRow},
              {qocGuiwTitle::kRightTabId, &panel.workingBlock.rightRow},
              {qocGuiwTitle::kTitleTabId, &panel.workingBlock.titleRow}};
  for (const auto& r : rows) {
    EXPECT_TRUE(panel.onControlCommand(r.tab, 0));
    EXPECT_EQ(r.row, panel.currentRow());
  }
  EXPECT_FALSE(panel.selectRow(5464));
  EXPECT_FALSE(panel.onControlCommand(5466, 0));

  // Every label carries its text, left aligned before its field.
  ASSERT_TRUE(panel.onBuildContent());
  const struct {
    qoCtrlType1* label;
    const char* text;
  } labels[] = {{&panel.presetLabel, "ﾌﾟﾘｾｯﾄ"}, {&panel.textLabel, "ﾃｷｽﾄ"}};
  for (const auto& l : labels) {
    EXPECT_STREQ(l.text, l.label->text().text());
    EXPECT_EQ(1, l.label->alignment);
  }
  for (qoCtrlType1* label : {&panel.alignmentLabel, &panel.placementLabel, &panel.rowTopLabel,
                             &panel.rowSpacingLabel, &panel.textTopLabel, &panel.textBottomLabel})
    EXPECT_GT(label->text().length(), 0);
}

TEST(qocGuiwTitle, ApplyPostsToTheOwnerAndClearsModified) {
  qoWin owner;
  owner.className = "qocGuiwTitleTestOwner";
  owner.style = WS_OVERLAPPEDWINDOW;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  qocTitleBlock block;
  qocGuiwTitle panel;
  panel.open(nullptr, &owner, block);
  panel.markModified();
  EXPECT_TRUE(panel.modified);
  EXPECT_EQ(0, panel.workingBlock.name.length());  // the user's own block now
  EXPECT_TRUE(panel.onControlCommand(qocGuiwTitle::kApplyId, 0));
  EXPECT_FALSE(panel.modified);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, owner.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ((WPARAM)qocGuiwTitle::kApplyId, msg.wParam);
  EXPECT_FALSE(PeekMessageA(&msg, owner.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  owner.destroyWindow();
}

}  // namespace

// The dialog over a user of its own: a throwaway home with its title-preset
// folder, boxes recorded and answered by script, the save dialog answered
// through the file-access table, the font dialog through its seam.
namespace {

struct TitleRecorded {
  std::vector<std::string> boxes;
  int answer = IDYES;
  std::string savePath;  // empty: the save dialog is cancelled
  std::vector<std::string> saveDialogs;
  int fontPoints = 0;    // 0: the font dialog is cancelled
};
TitleRecorded& titleRecorded() {
  static TitleRecorded r;
  return r;
}
int titleRecordBox(HWND__*, const char* text, const char*, unsigned style) {
  titleRecorded().boxes.push_back(text);
  return (style & 0xF) == MB_YESNO ? titleRecorded().answer : IDOK;
}
BOOL WINAPI titleSaveDialog(OPENFILENAMEA* ofn) {
  std::string filter;
  for (const char* p = ofn->lpstrFilter; p && *p; p += strlen(p) + 1) filter += std::string(p) + "|";
  titleRecorded().saveDialogs.push_back(std::string(ofn->lpstrFile) + " | " +
                                        (ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "") + " | " + filter);
  if (titleRecorded().savePath.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, titleRecorded().savePath.c_str(), ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}
int titleFontDialog(CHOOSEFONTA* choice) {
  if (titleRecorded().fontPoints == 0) return 0;
  lstrcpyA(choice->lpLogFont->lfFaceName, "ＭＳ 明朝");
  choice->iPointSize = titleRecorded().fontPoints * 10;
  choice->lpLogFont->lfHeight =
      -MulDiv(titleRecorded().fontPoints, GetDeviceCaps(choice->hDC, LOGPIXELSY), 72);
  choice->lpLogFont->lfWeight = 700;
  choice->lpLogFont->lfItalic = 1;
  return 1;
}

std::string str(qoStr text) { return text.text() ? text.text() : ""; }

// Every row's settings and every text's text, font and margins, one line
// each, so that two blocks compare as a whole.
std::vector<std::string> describe(qocTitleBlock& block) {
  std::vector<std::string> lines{"name " + str(block.name)};
  qocTitleRow* rows[] = {&block.titleRow, &block.leftRow, &block.centreRow, &block.rightRow};
  for (qocTitleRow* row : rows) {
    char line[256];
    snprintf(line, sizeof line, "row place %d align %d top %.2f gap %.2f", row->verticalPlacement,
             row->alignment, row->topMargin.toDouble(), row->gap.toDouble());
    lines.push_back(line);
    for (int i = 0; i < row->count(); ++i) {
      qocTitleText* t = row->textAt(i);
      snprintf(line, sizeof line, "  %s | %s %d w%d c%d i%d | %.2f %.2f", str(t->text).c_str(),
               str(t->font.face).c_str(), t->font.points, t->font.weight, t->font.charSet, t->font.italic,
               t->spaceAbove.toDouble(), t->spaceBelow.toDouble());
      lines.push_back(line);
    }
  }
  return lines;
}

class TitlePresets : public ::testing::Test {
protected:
  void SetUp() override {
    titleRecorded() = TitleRecorded();
    previousBox = qoMessageBoxInstall(titleRecordBox);
    ASSERT_TRUE(qoMessageBox::open("qomva"));
    api = qoFileAccessSystemApi();
    api.getSaveFileName = titleSaveDialog;
    previousApi = qoFileAccess::installApi(&api);
    previousFont = qoFontDialogInstall(titleFontDialog);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "title user " + std::to_string(GetCurrentProcessId());
    home = top + "\\Zkw Personal\\qomva";
    presets = home + "\\preset-title";
    files.deleteFolder(top.c_str());
    ASSERT_TRUE(files.createFolderPath(presets.c_str()));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
    owner.instance = GetModuleHandleA(nullptr);
  }
  void TearDown() override {
    qoaPath::destroyGlobal();
    files.deleteFolder(top.c_str());
    qoFontDialogInstall(previousFont);
    qoFileAccess::installApi(previousApi);
    qoMessageBox::close();
    qoMessageBoxInstall(previousBox);
    titleRecorded() = TitleRecorded();
  }
  // A block in which every row and text differs from the defaults.
  static void fill(qocTitleBlock& block) {
    block.setDefaults();
    qocTitleRow* rows[] = {&block.titleRow, &block.leftRow, &block.centreRow, &block.rightRow};
    int n = 0;
    for (qocTitleRow* row : rows) {
      ++n;
      row->verticalPlacement = 1 + n % 2;
      row->alignment = n == 2 ? 4 : 2;
      row->topMargin = 1.25 * n;
      row->gap = 0.5 + n;
      qoFontSpec font("ＭＳ 明朝", 10 + n, 1, 1, 1);
      row->append(new qocTitleText(strFormat("text %d", n), &font));
      qocTitleText* last = row->textAt(row->count() - 1);
      last->spaceAbove = 0.25 * n;
      last->spaceBelow = 3.75;
    }
  }
  std::string writePreset(const std::string& name, qocTitleBlock& block) {
    std::string path = presets + "\\" + name;
    qofDocWriter writer;
    EXPECT_EQ(0, writer.writeTitle(path.c_str(), &block));
    return path;
  }
  std::vector<std::string> entries(qocGuiwTitle& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.presetList.choices.count(); ++i) out.push_back(str(d.presetList.choices.labelAt(i)));
    return out;
  }
  int positionOf(qocGuiwTitle& d, const std::string& label) {
    for (int i = 0; i < d.presetList.choices.count(); ++i)
      if (str(d.presetList.choices.labelAt(i)) == label) return i;
    return -1;
  }

  qoFileAccess files;
  qoFileAccessApi api;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoFontDialogFn previousFont = nullptr;
  std::string top, home, presets;
  qoWin owner;
};

// The folder's files and those of its subfolders follow "default"; the
// user's own "default.prs" is that first entry, not a second one; other
// extensions are not presets.
TEST_F(TitlePresets, ListIsDefaultThenEveryPresetBelowTheFolder) {
  qocTitleBlock block;
  block.setDefaults();
  writePreset("default.prs", block);
  std::string wide = writePreset("wide.prs", block);
  ASSERT_TRUE(files.createFolderPath((presets + "\\sub").c_str()));
  std::string deep = writePreset("sub\\deep.prs", block);
  writePreset("notes.txt", block);
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  std::vector<std::string> labels = entries(d);
  ASSERT_EQ(3u, labels.size());
  EXPECT_EQ("default", labels[0]);
  EXPECT_EQ("0", str(d.presetList.choices.valueAt(0)));
  EXPECT_EQ(presets + "\\default.prs", str(d.presetPaths.get(0)));
  for (const std::string& want : {wide, deep}) {
    std::string title = want.substr(want.rfind('\\') + 1);
    title = title.substr(0, title.size() - 4);
    int at = positionOf(d, title);
    ASSERT_GE(at, 1) << title;
    int key = atoi(d.presetList.choices.valueAt(at).text());
    EXPECT_EQ(want, str(d.presetPaths.get(key - 1))) << title;
  }
  // The current entry is the one named like the block.
  EXPECT_EQ("0", str(d.currentPresetKey()));
}

// Saving asks the save dialog over the preset folder, writes the block
// there and lists it; loading it back returns every row, text, font and
// margin, the block then named after the file.
TEST_F(TitlePresets, SaveThenLoadReturnsTheWholeBlock) {
  qocTitleBlock block;
  fill(block);
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  d.markModified();
  std::vector<std::string> saved = describe(d.workingBlock);
  titleRecorded().savePath = presets + "\\mine.prs";
  ASSERT_TRUE(d.onControlCommand(qocGuiwTitle::kSaveAsId, 0));
  ASSERT_EQ(1u, titleRecorded().saveDialogs.size());
  EXPECT_EQ(presets + "\\ユーザ設定 |  | ﾀｲﾄﾙﾌｧｲﾙ (*.prs)|*.prs|", titleRecorded().saveDialogs[0]);
  EXPECT_EQ(0u, d.workingBlock.name.length());  // saving names nothing
  int at = positionOf(d, "mine");
  ASSERT_GE(at, 1);

  d.workingBlock.clear();
  d.workingBlock.leftRow.topMargin = 99;
  ASSERT_TRUE(d.onControlCommand(qocGuiwTitle::kPresetId, at));
  saved[0] = "name mine";
  EXPECT_EQ(saved, describe(d.workingBlock));
  EXPECT_STREQ("mine", d.presetBox.text().text());
  EXPECT_TRUE(d.modified);  // a loaded preset is an edit to apply
  EXPECT_TRUE(titleRecorded().boxes.empty());
  EXPECT_EQ(d.workingBlock.titleRow.textAt(0), d.currentTitleText());

  // A cancelled save dialog writes nothing.
  titleRecorded().savePath.clear();
  EXPECT_FALSE(d.saveAsPreset());
  EXPECT_TRUE(titleRecorded().boxes.empty());
}

TEST_F(TitlePresets, UnwritablePresetShowsTheCreateFailureWithItsCode) {
  qocTitleBlock block;
  fill(block);
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  std::string path = presets + "\\no such folder\\x.prs";
  titleRecorded().savePath = path;
  EXPECT_FALSE(d.saveAsPreset());
  ASSERT_EQ(1u, titleRecorded().boxes.size());
  EXPECT_EQ("ファイルの作成に失敗しました。(ERR:3)\n\n" + path, titleRecorded().boxes[0]);
  EXPECT_EQ(std::vector<std::string>{"default"}, entries(d));
}

// Without "default.prs" the first entry gives the built-in block with no
// box; a user preset gone since the list was made shows the read failure
// and keeps the user's edits.
TEST_F(TitlePresets, MissingFilesDefaultResetsUserPresetKeepsEdits) {
  qocTitleBlock block;
  fill(block);
  std::string gone = writePreset("gone.prs", block);
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  int at = positionOf(d, "gone");
  ASSERT_GE(at, 1);
  ASSERT_TRUE(DeleteFileA(gone.c_str()));

  d.workingBlock.leftRow.topMargin = 7;
  std::vector<std::string> edits = describe(d.workingBlock);
  EXPECT_FALSE(d.onControlCommand(qocGuiwTitle::kPresetId, at));
  ASSERT_EQ(1u, titleRecorded().boxes.size());
  EXPECT_EQ("ファイルの読み込みに失敗しました。(ERR:4)\n\n" + gone, titleRecorded().boxes[0]);
  edits[0] = "name ";  // choosing marks the block the user's own
  EXPECT_EQ(edits, describe(d.workingBlock));

  titleRecorded().boxes.clear();
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kPresetId, 0));
  qocTitleBlock defaults;
  defaults.setDefaults();
  EXPECT_EQ(describe(defaults), describe(d.workingBlock));
  EXPECT_TRUE(titleRecorded().boxes.empty());
  EXPECT_FALSE(d.loadPreset(5));
}

// The container's bytes: magic 0..15, version 16..17, checksum 18..21,
// payload length 22..25, payload from 26.
std::string readAll(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  fclose(f);
  return bytes;
}
void writeAll(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}
// Half the payload, with length and checksum made to fit, so that only the
// payload reader can refuse it.
std::string cutPayload(const std::string& bytes) {
  std::string payload = bytes.substr(26, (bytes.size() - 26) / 2);
  unsigned sum = 0;
  for (unsigned char c : payload) sum += c;
  sum &= 0xFFFF;
  std::string head = bytes.substr(0, 18);
  for (unsigned v : {sum, (unsigned)payload.size()})
    for (int i = 0; i < 4; ++i) head += (char)((v >> (8 * i)) & 0xFF);
  return head + payload;
}

// A damaged preset keeps the working block as the user left it and shows
// the read failure with the reader's code.
TEST_F(TitlePresets, DamagedPresetsKeepTheWorkingBlock) {
  qocTitleBlock block;
  fill(block);
  std::string good = readAll(writePreset("good.prs", block));
  ASSERT_GT(good.size(), 40u);
  std::string magic = good, newer = good, sum = good;
  magic[0] = 'X';
  newer[16] = 10;
  sum[18] = (char)(sum[18] ^ 0x5A);
  const struct {
    const char* name;
    std::string bytes;
    int code;  // 0: any refusal
  } cases[] = {{"magic", magic, 5}, {"newer", newer, 6}, {"checksum", sum, 0}, {"cut", cutPayload(good), 0}};
  for (const auto& c : cases) {
    std::string path = presets + "\\" + c.name + ".prs";
    writeAll(path, c.bytes);
    qocTitleBlock probe;
    int code = qofDocReader().readTitle(path.c_str(), &probe);
    ASSERT_NE(0, code) << c.name;
    if (c.code) {
      EXPECT_EQ(c.code, code) << c.name;
    }

    titleRecorded().boxes.clear();
    qocTitleBlock start;
    start.setDefaults();
    qocGuiwTitle d;
    ASSERT_TRUE(d.open(nullptr, nullptr, start));
    d.workingBlock.rightRow.gap = 6.5;  // an edit never saved
    d.markModified();
    std::vector<std::string> before = describe(d.workingBlock);
    int at = positionOf(d, c.name);
    ASSERT_GE(at, 1) << c.name;
    EXPECT_FALSE(d.onControlCommand(qocGuiwTitle::kPresetId, at)) << c.name;
    EXPECT_EQ(before, describe(d.workingBlock)) << c.name;
    ASSERT_EQ(1u, titleRecorded().boxes.size()) << c.name;
    EXPECT_EQ(strFormat("ファイルの読み込みに失敗しました。(ERR:%d)\n\n%s", code, path.c_str()).text(),
              titleRecorded().boxes[0])
        << c.name;
  }
}

typedef TitlePresets TitleEdits;

// A typed margin or spacing below 0 is stored as 0.00 in each of the four
// fields; a field without its row or text drops the edit.
TEST_F(TitleEdits, NumericFieldsClampAtZeroAndNeedTheirTarget) {
  qocTitleBlock block;
  block.setDefaults();
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  ASSERT_TRUE(d.selectRow(qocGuiwTitle::kRightTabId));
  const struct {
    int id;
    qoCtrl* field;
  } fields[] = {{qocGuiwTitle::kRowTopMarginId, &d.rowTopField},
                {qocGuiwTitle::kRowSpacingId, &d.rowSpacingField},
                {qocGuiwTitle::kTextTopMarginId, &d.textTopField},
                {qocGuiwTitle::kTextBottomMarginId, &d.textBottomField}};
  for (const auto& f : fields) {
    EXPECT_TRUE(d.onTextCommitted(f.id, "-3.5")) << f.id;
    EXPECT_STREQ("0.00", f.field->text().text()) << f.id;
    EXPECT_TRUE(d.onTextCommitted(f.id, "12.5")) << f.id;
    EXPECT_STREQ("12.50", f.field->text().text()) << f.id;
  }
  qocTitleRow& row = d.workingBlock.rightRow;
  EXPECT_EQ(12.5, row.topMargin.toDouble());
  EXPECT_EQ(12.5, row.gap.toDouble());
  EXPECT_EQ(12.5, row.textAt(0)->spaceAbove.toDouble());
  EXPECT_EQ(12.5, row.textAt(0)->spaceBelow.toDouble());
  EXPECT_FALSE(d.onControlCommand(qocGuiwTitle::kRowTopMarginId, 0));  // only as text
  EXPECT_FALSE(d.onTextCommitted(5473, "1"));

  // The centre row holds no text: its text fields are empty, disabled and
  // refuse edits, and nothing becomes modified.
  qocGuiwTitle e;
  ASSERT_TRUE(e.open(nullptr, nullptr, block));
  ASSERT_TRUE(e.selectRow(qocGuiwTitle::kCentreTabId));
  ASSERT_EQ(0, e.workingBlock.centreRow.count());
  EXPECT_EQ(nullptr, e.currentTitleText());
  EXPECT_FALSE(e.onTextCommitted(qocGuiwTitle::kTextTopMarginId, "5"));
  EXPECT_FALSE(e.modified);
  EXPECT_EQ(0u, e.textTopField.text().length());
  EXPECT_TRUE(e.textTopField.disabled);
  EXPECT_TRUE(e.fontButton.disabled);
  EXPECT_TRUE(e.okButton.disabled);
}

// Deleting asks first: "いいえ" changes nothing; the first entry deleted
// leaves no selection, a later one selects the entry before it.
TEST_F(TitleEdits, DeleteAsksAndMovesTheSelectionBack) {
  qocTitleBlock block;
  block.setDefaults();
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  ASSERT_TRUE(d.selectRow(qocGuiwTitle::kRightTabId));
  qocTitleRow& row = d.workingBlock.rightRow;
  ASSERT_EQ(2, row.count());
  ASSERT_EQ(row.textAt(0), d.currentTitleText());

  titleRecorded().answer = IDNO;
  EXPECT_FALSE(d.onControlCommand(qocGuiwTitle::kDeleteId, 0));
  ASSERT_EQ(1u, titleRecorded().boxes.size());
  EXPECT_EQ("「 作曲： 」 を削除しますか？", titleRecorded().boxes[0]);
  EXPECT_EQ(2, row.count());
  EXPECT_FALSE(d.modified);
  EXPECT_STREQ("default", d.workingBlock.name.text());

  titleRecorded().answer = IDYES;
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kDeleteId, 0));
  ASSERT_EQ(1, row.count());
  EXPECT_STREQ("編曲：", row.textAt(0)->text.text());
  EXPECT_EQ(nullptr, d.currentTitleText());
  EXPECT_TRUE(d.modified);
  // Nothing selected: nothing to delete, nothing asked.
  titleRecorded().boxes.clear();
  EXPECT_FALSE(d.onControlCommand(qocGuiwTitle::kDeleteId, 0));
  EXPECT_TRUE(titleRecorded().boxes.empty());
  qocTitleText stranger;
  EXPECT_FALSE(d.deleteText(&d, &stranger));

  ASSERT_TRUE(d.insertText(row.textAt(0), true));
  ASSERT_EQ(row.textAt(1), d.currentTitleText());
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kDeleteId, 0));
  EXPECT_EQ(row.textAt(0), d.currentTitleText());
}

// "前へ追加" without a selection appends "新規" in the default title font;
// with one it goes before or after it; "複製" puts a copy behind.
TEST_F(TitleEdits, InsertAndDuplicatePlaceAndSelectTheNewEntry) {
  qocTitleBlock block;
  block.setDefaults();
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  ASSERT_TRUE(d.selectRow(qocGuiwTitle::kRightTabId));
  qocTitleRow& row = d.workingBlock.rightRow;
  d.selectText(nullptr);
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kInsertBeforeId, 0));
  ASSERT_EQ(3, row.count());
  qocTitleText* added = row.textAt(2);
  EXPECT_EQ(added, d.currentTitleText());
  EXPECT_EQ("  新規 | ＭＳ Ｐゴシック 20 w0 c128 i0 | 0.00 0.00", describe(d.workingBlock).back());
  EXPECT_STREQ("ﾕｰｻﾞ設定", d.presetBox.text().text());

  d.selectText(row.textAt(1));
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kInsertBeforeId, 0));
  EXPECT_STREQ("新規", row.textAt(1)->text.text());
  EXPECT_EQ(1, row.indexOf(d.currentTitleText()));
  d.selectText(row.textAt(0));
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kInsertAfterId, 0));
  EXPECT_EQ(1, row.indexOf(d.currentTitleText()));
  ASSERT_EQ(5, row.count());

  row.textAt(0)->spaceAbove = 4.5;
  d.selectText(row.textAt(0));
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kDuplicateId, 0));
  ASSERT_EQ(6, row.count());
  EXPECT_NE(row.textAt(0), row.textAt(1));
  EXPECT_STREQ("作曲：", row.textAt(1)->text.text());
  EXPECT_EQ(4.5, row.textAt(1)->spaceAbove.toDouble());
  EXPECT_EQ(row.textAt(1), d.currentTitleText());
}

// Placement is blank and disabled on the title tab and named on the
// others; alignment and placement choices reach the row; "反映" is enabled
// by an edit only and cleared by its press.
TEST_F(TitleEdits, RowSelectorsAndTheApplyButton) {
  qocTitleBlock block;
  block.setDefaults();
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  EXPECT_TRUE(d.applyButton.disabled);
  EXPECT_STREQ("default", d.presetBox.text().text());
  EXPECT_EQ(0u, d.placementBox.text().length());
  EXPECT_TRUE(d.placementBox.disabled);
  EXPECT_STREQ("中央", d.alignmentBox.text().text());

  ASSERT_TRUE(d.onControlCommand(qocGuiwTitle::kLeftTabId, 0));
  EXPECT_FALSE(d.placementBox.disabled);
  EXPECT_STREQ("ﾀｲﾄﾙ下側", d.placementBox.text().text());
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kPlacementId, 0));
  EXPECT_EQ(1, d.workingBlock.leftRow.verticalPlacement);
  EXPECT_STREQ("ﾍﾟｰｼﾞ上側", d.placementBox.text().text());
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kAlignmentId, 2));
  EXPECT_EQ(2, d.workingBlock.leftRow.alignment);
  EXPECT_STREQ("右", d.alignmentBox.text().text());
  EXPECT_FALSE(d.chooseAlignment(3));
  EXPECT_STREQ("ﾕｰｻﾞ設定", d.presetBox.text().text());
  EXPECT_FALSE(d.applyButton.disabled);
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kApplyId, 0));
  EXPECT_TRUE(d.applyButton.disabled);
}

// "ﾌｫﾝﾄ設定" stores the confirmed font; a cancelled chooser changes no
// font but still counts as an edit.
TEST_F(TitleEdits, FontChooserStoresTheConfirmedFont) {
  qocTitleBlock block;
  block.setDefaults();
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  qocTitleText* text = d.currentTitleText();
  ASSERT_NE(nullptr, text);
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kFontId, 0));
  EXPECT_EQ(40, text->font.points);
  EXPECT_TRUE(d.modified);
  titleRecorded().fontPoints = 14;
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kFontId, 0));
  EXPECT_EQ(14, text->font.points);
  EXPECT_STREQ("ＭＳ 明朝", text->font.face.text());
  EXPECT_EQ(700, text->font.weight);
  EXPECT_EQ(1, text->font.italic);
}

// The text list shows "-" for an empty text; selecting an entry that is
// not in the row clears the selection, so no text is current.
TEST_F(TitleEdits, TextListShowsDashesAndSelectsOnlyItsRowsEntries) {
  qocTitleBlock block;
  block.setDefaults();
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  ASSERT_TRUE(d.selectRow(qocGuiwTitle::kLeftTabId));
  d.workingBlock.leftRow.textAt(0)->text = "";
  qoStr shown;
  d.textList.cellText(shown, 0, nullptr);
  EXPECT_STREQ("-", shown.text());
  EXPECT_EQ(1, d.textList.rowCount());
  EXPECT_EQ(d.workingBlock.leftRow.textAt(0), d.currentTitleText());
  EXPECT_FALSE(d.textList.selectText(d.workingBlock.rightRow.textAt(0)));
  EXPECT_EQ(nullptr, d.currentTitleText());
  EXPECT_EQ(-1, d.textList.selection());
  // A list notification refreshes; an unknown one is not handled.
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kTextListId, 9));
  EXPECT_TRUE(d.textTopField.disabled);
  EXPECT_FALSE(d.onControlCommand(qocGuiwTitle::kTextListId, 10));
  EXPECT_FALSE(d.modified);
  EXPECT_TRUE(d.onControlCommand(qocGuiwTitle::kTextListId, 15));
  EXPECT_TRUE(d.modified);
}

// A stand-in for the print dialog: on 5456 it takes the dialog's block.
class TitleOwner : public qoWin {
public:
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == qocGuiwTitle::kApplyId && dialog) {
      ++applied;
      taken.copyFrom(dialog->workingBlock);
      return true;
    }
    return qoWin::onCommand(wParam, lParam);
  }
  qocGuiwTitle* dialog = nullptr;
  qocTitleBlock taken;
  int applied = 0;
};

// Played as a person would in the running dialog: the "ﾃｷｽﾄ(右)" tab, a
// press on the second text (not selected before) edits it in place, a negative top margin
// typed, then "反映": the owner receives 5456 while the dialog stays open
// and reads the edited block; "反映" is disabled again.
TEST_F(TitleEdits, ApplyPressedInTheRunningDialogHandsTheBlockOver) {
  TitleOwner stand;
  stand.className = "qocGuiwTitleStandInOwner";
  stand.style = WS_OVERLAPPEDWINDOW;
  ASSERT_TRUE(stand.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  qocTitleBlock block;
  block.setDefaults();
  qocGuiwTitle dialog;
  stand.dialog = &dialog;
  ASSERT_TRUE(dialog.open(nullptr, &stand, block));
  bool applyWasDisabled = false, onRightRow = false, stillOpen = false, applyDisabledAfter = false;
  std::string listed;
  auto clickAt = [](qocGuiwTitle& d, int x, int y) {
    PostMessageA(d.content.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(d.content.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  };
  sudialog::DialogScript<qocGuiwTitle> script({
      [&](qocGuiwTitle& d) {
        applyWasDisabled = d.applyButton.disabled;
        qoCtrl* tab = d.rowTabs.elementById(qocGuiwTitle::kRightTabId);
        if (tab) sudialog::clickOn(d, *tab);
      },
      [&](qocGuiwTitle& d) {
        onRightRow = d.currentRow() == &d.workingBlock.rightRow;
        qoStr first;
        d.textList.cellText(first, 1, nullptr);
        listed = str(first);
        int x = 0, y = 0, w = 0, h = 0;
        d.textList.cellRectById(x, y, w, h, 1, 1);
        clickAt(d, x + w / 2, y + h / 2);
      },
      [](qocGuiwTitle& d) { sudialog::typeIntoEditor(d, "Arranger"); },
      [](qocGuiwTitle& d) { sudialog::clickOn(d, d.rowTopField); },
      [](qocGuiwTitle& d) { sudialog::typeIntoEditor(d, "-2"); },
      [](qocGuiwTitle& d) { sudialog::clickOn(d, d.applyButton); },
      [&](qocGuiwTitle& d) {
        stillOpen = d.hwnd != nullptr;
        applyDisabledAfter = d.applyButton.disabled;
        PostMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0);
      },
  });
  dialog.run(stand);
  EXPECT_FALSE(script.overran);
  EXPECT_EQ("タイトルの設定", script.caption);
  EXPECT_TRUE(applyWasDisabled);
  EXPECT_TRUE(onRightRow);
  EXPECT_EQ("編曲：", listed);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(applyDisabledAfter);
  EXPECT_EQ(1, stand.applied);
  ASSERT_EQ(2, stand.taken.rightRow.count());
  EXPECT_STREQ("作曲：", stand.taken.rightRow.textAt(0)->text.text());
  EXPECT_STREQ("Arranger", stand.taken.rightRow.textAt(1)->text.text());
  EXPECT_EQ(0.0, stand.taken.rightRow.topMargin.toDouble());
  EXPECT_EQ(0u, stand.taken.name.length());
  stand.destroyWindow();
}

// The wheel scrolls the text list as every list scrolls: a notch toward
// the user shows the rows below, one away the rows above, within the list.
TEST(qocGuiwTitle, TheWheelScrollsTheTextListDownTowardTheUser) {
  qocTitleBlock block;
  block.setDefaults();
  for (int i = 0; i < 30; ++i) block.titleRow.append(new qocTitleText(strFormat("t%d", i), nullptr));
  qocGuiwTitle d;
  ASSERT_TRUE(d.open(nullptr, nullptr, block));
  d.textList.setBounds(0, 0, 300, 120);
  d.textList.updateScroll();
  ASSERT_EQ(d.textList.vertical.position, 0);
  EXPECT_EQ(d.controlsWheel(2), 1);
  const int down = d.textList.vertical.position;
  EXPECT_GT(down, 0);
  d.controlsWheel(-1);
  EXPECT_GT(d.textList.vertical.position, 0);
  EXPECT_LT(d.textList.vertical.position, down);
  d.controlsWheel(-5);
  EXPECT_EQ(d.textList.vertical.position, 0);
}

}  // namespace
