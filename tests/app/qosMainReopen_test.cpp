// A score on an external module, through the program entry's own start-up
// over the staged tree with one fake MIDI output: the user puts a "GS"
// module of the rack on the device's port, labels it, names the rack,
// gives a part a channel on it and a note, plays, and saves with
// "名前を付けて保存"; the rack is changed, and "開く" brings the file back.
// The rack then holds the same modules, labels, name and settings (its
// block written again byte for byte) and the play command sends the same
// messages on the same port and channel. Damaged copies of the file are
// refused with the read error box, and the program goes on with the
// default score on the default set-up, as New makes it.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../audio/waveFakeDevice.h"
#include "../midi/midiFakeOut.h"
#include "qoByteBuffer.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaTestFiles.h"
#include "qocEditMgr.h"
#include "qocItemFactory.h"
#include "qocMuiMain.h"
#include "qocPart.h"
#include "qocPartSound.h"
#include "qocPartSoundRef.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qosTestEntry.h"
#include "qosStagedRun.h"
#include "qosTestFolders.h"
#include "qowMain.h"
#include "mdefProgram.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "muiSlotMidi.h"
#include "suRack.h"
#include "suWorkspaceWriter.h"

namespace mainreopen {

typedef std::vector<std::vector<unsigned char>> Messages;

// The file the save and open dialogs take; the boxes shown.
std::string g_path;
std::vector<std::string> g_boxes;

BOOL WINAPI answerFileDialog(OPENFILENAMEA* ofn) {
  lstrcpynA(ofn->lpstrFile, g_path.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}
int WINAPI answerBox(HWND__*, const char* text, const char*, unsigned style) {
  g_boxes.push_back(text);
  if (std::string(text).find("変更を保存") != std::string::npos) return IDNO;
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}
int answerDialog(qoWinDialog*) { return IDCANCEL; }

const char* const kReadFailed = "ファイルの読み込みに失敗しました。";
const char* const kLabel = "Strings L";
const char* const kRackName = "Studio B";
const int kChannel = 5;  // MIDI channel 6

class qosMainReopenTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_boxes.clear();
    static qoFileAccessApi api = qoFileAccessSystemApi();
    api.getOpenFileName = answerFileDialog;
    api.getSaveFileName = answerFileDialog;
    apiBefore = qoFileAccess::installApi(&api);
    ASSERT_TRUE(run.begin(stageDir, "qosMainReopen", answerBox, answerDialog));
    ASSERT_EQ(-1, entry.start()) << (g_boxes.empty() ? "" : g_boxes.back());
    window = qowMain::instance();
    rack = suRack::instance();
    ASSERT_TRUE(window && rack && qocScore::instance());
    savedPath = run.folders.home + "\\reopen.qom";
  }
  void TearDown() override {
    if (!run.started) return;
    // The ports close while the fake device still answers.
    entry.close();
    qoFileAccess::installApi(apiBefore);
    run.end(entry);
  }

  bool command(int id) { return window->onCommand(MAKEWPARAM(id, 0), 0); }
  bool saveAs(const std::string& path) {
    g_path = path;
    return command(5005);
  }
  bool open(const std::string& path) {
    g_path = path;
    return command(5002);
  }

  // The user's set-up: a "GS" module on the fake device's port, labelled,
  // the rack named; the first staff part on a channel of it with a
  // program chosen and a quarter note in its first bar.
  void makeSetUp() {
    muiSlotMidi* slot = rack->addModule("GS");
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(rack->bindModulePort(slot, 0, "Fake MIDI 1"));
    slot->label.text = kLabel;
    slot->label.autoLabel = 0;
    rack->name = kRackName;
    qocScore* score = qocScore::instance();
    qocPart* part = score->parts.get(1);
    ASSERT_NE(part, nullptr);
    qocPartSound* setting = score->midiSettings.newMidi(kLabel, 0, kChannel);
    ASSERT_NE(setting, nullptr);
    score->renumberSoundSettings();
    ASSERT_TRUE(part->setSoundSettings(setting, part->soundRef()->suSetting));
    ASSERT_TRUE(setting->activate());
    // String Ensemble 1, sent to the device at once.
    ASSERT_TRUE(setting->selectProgram(1, 48, 0, 0));
    std::unique_ptr<qocItem> note(qocItemFactory::instance()->createFromText("note\tlen=4"));
    ASSERT_NE(note, nullptr);
    note->startPos = 0;
    note->startRow = 0;
    ASSERT_TRUE(qocEditMgr::instance()->commands.placeItem(1, 1, note.get(), 2));
  }

  // The play command as the menu sends it, to the performance's end; the
  // short messages the device took meanwhile.
  Messages play() {
    device.messages.clear();
    EXPECT_TRUE(command(5012));
    EXPECT_TRUE(qoaMain::instance()->waitPlaybackIdle());
    Messages sent;
    for (const midiFakeMessage& m : device.messages) {
      EXPECT_EQ(m.device, 0);
      if (!m.isLong) sent.push_back(m.bytes);
    }
    return sent;
  }
  // Of the messages, those of one channel's program and notes.
  static Messages programAndNotes(const Messages& sent, int channel) {
    Messages out;
    for (const std::vector<unsigned char>& m : sent) {
      const int kind = m[0] & 0xF0;
      if ((m[0] & 0x0F) == channel && (kind == 0x80 || kind == 0x90 || kind == 0xC0)) out.push_back(m);
    }
    return out;
  }

  // The rack's workspace block as a score carries it.
  std::string rackBlock() {
    qoByteBuffer out;
    suWorkspaceWriter writer;
    EXPECT_EQ(writer.bindWriter(&rack->workstation), 0);
    EXPECT_EQ(writer.writeAll(out, *rack, true), 0);
    return std::string((const char*)out.data, out.size);
  }
  // Each module as "definition|label|flag", and the rack's name last.
  std::vector<std::string> rackModules() {
    std::vector<std::string> list;
    for (int i = 0; i < rack->moduleCount(); ++i) {
      muiSlotMidi* slot = rack->moduleSlotAt(i);
      list.push_back(str(slot->moduleDefinition().info.name) + "|" + str(slot->label.text) + "|" +
                     std::to_string(slot->label.autoLabel));
    }
    list.push_back("name " + str(rack->name));
    return list;
  }
  std::string shownTitle() {
    char text[512] = {0};
    GetWindowTextA(window->hwnd, text, sizeof text);
    return text;
  }

  midiFakeOut device{1};  // "Fake MIDI 1"; outlives the entry's ports
  waveFakeDevice wave{1, 1};
  qosTestEntry entry;
  qosStagedRun run;
  qowMain* window = nullptr;
  suRack* rack = nullptr;
  std::string savedPath;
  const qoFileAccessApi* apiBefore = nullptr;
};

TEST_F(qosMainReopenTest, AReopenedScorePlaysOnTheSameModules) {
  makeSetUp();
  const Messages before = programAndNotes(play(), kChannel);
  // The part's program at the start of play (the channel's set-up), then
  // the note on and off on its channel.
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before[0], (std::vector<unsigned char>{0xC0 + kChannel, 48}));
  EXPECT_EQ(before[1][0], 0x90 + kChannel);
  EXPECT_EQ(before[2], (std::vector<unsigned char>{0x80 + kChannel, before[1][1], 0}));

  ASSERT_TRUE(saveAs(savedPath));
  ASSERT_TRUE(isFile(savedPath));
  const std::string block = rackBlock();
  const std::vector<std::string> modules = rackModules();

  // Another set-up: the module gone, another in its place, another name.
  ASSERT_NE(rack->findModuleSlot(kLabel), nullptr);
  for (int i = rack->moduleCount() - 1; i >= 0; --i) {
    if (str(rack->moduleSlotAt(i)->label.text) == kLabel) {
      ASSERT_TRUE(rack->removeModuleAt(i));
    }
  }
  ASSERT_NE(rack->addModule("MS-GS"), nullptr);
  rack->name = "Elsewhere";
  ASSERT_NE(rackModules(), modules);

  const size_t boxes = g_boxes.size();
  ASSERT_TRUE(open(savedPath));
  for (size_t i = boxes; i < g_boxes.size(); ++i)
    EXPECT_NE(g_boxes[i].find("変更を保存"), std::string::npos) << g_boxes[i];
  EXPECT_NE(shownTitle().find("[reopen]"), std::string::npos) << shownTitle();
  EXPECT_EQ(rackModules(), modules);
  EXPECT_EQ(rackBlock(), block);

  // The channel holds the part's program again, and the same note plays.
  muiSlotMidi* reopened = rack->findModuleSlot(kLabel);
  ASSERT_NE(reopened, nullptr);
  ASSERT_NE(reopened->module, nullptr);
  midiModuleChannel* channel = reopened->module->channelAt(0, kChannel);
  ASSERT_NE(channel, nullptr);
  mdefProgram held;
  ASSERT_TRUE(channel->getProgram(held));
  EXPECT_EQ(held.program, 48);
  const Messages played = programAndNotes(play(), kChannel);
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(Messages(played.end() - 2, played.end()), Messages(before.begin() + 1, before.end()));
}

}  // namespace mainreopen

namespace mainreopen {

// The frame's checksum made right again for a changed payload, so that the
// score reader itself meets the damage.
std::string withChecksum(std::string file) {
  unsigned int sum = 0;
  for (size_t i = 26; i < file.size(); ++i) sum += (unsigned char)file[i];
  sum %= 65536;
  for (int i = 0; i < 4; ++i) file[18 + (size_t)i] = (char)((sum >> (8 * i)) & 0xFF);
  return file;
}

// Each damaged copy is refused with the read error box naming the file and
// its code; the document is the default score, unnamed, on the default
// set-up as New makes it: nothing of the damaged file's rack.
TEST_F(qosMainReopenTest, ADamagedCopyIsRefused) {
  ASSERT_TRUE(command(5000));
  const std::string fresh = rackBlock();
  const std::vector<std::string> freshModules = rackModules();
  makeSetUp();
  ASSERT_TRUE(saveAs(savedPath));
  const std::string good = readFileBytes(savedPath);
  // The module list: count, then the first record (version, definition).
  const size_t record = good.find(std::string("\0\x05MS-GS", 7));
  ASSERT_NE(record, std::string::npos);
  ASSERT_EQ(good.substr(record - 2, 2), std::string("\x02\0", 2));
  const size_t label = good.find(kLabel, record);
  ASSERT_NE(label, std::string::npos);
  std::string countPastTheBytes = good;
  countPastTheBytes[record - 2] = countPastTheBytes[record - 1] = '\xFF';
  const struct {
    const char* name;
    std::string bytes;
    int code;
  } rows[] = {
      {"cut inside the module list", good.substr(0, label + 3), 11},
      {"a module count past the bytes", withChecksum(countPastTheBytes), 11},
  };
  const std::string damaged = run.folders.home + "\\damaged.qom";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(open(savedPath));
    ASSERT_NE(rackModules(), freshModules);
    ASSERT_TRUE(writeFileBytes(damaged, row.bytes));
    g_boxes.clear();
    EXPECT_TRUE(open(damaged));
    std::vector<std::string> errorsShown;
    for (const std::string& box : g_boxes)
      if (box.find(kReadFailed) != std::string::npos) errorsShown.push_back(box);
    ASSERT_EQ(errorsShown.size(), 1u) << (g_boxes.empty() ? "" : g_boxes.back());
    EXPECT_NE(errorsShown[0].find(std::string(kReadFailed) + "No." + std::to_string(row.code)), std::string::npos)
        << errorsShown[0];
    EXPECT_NE(errorsShown[0].find("damaged.qom"), std::string::npos);
    EXPECT_EQ(str(qoErrorNumber::instance()->lastCode), "R-2");
    EXPECT_EQ(shownTitle().find("damaged"), std::string::npos) << shownTitle();
    EXPECT_EQ(rackModules(), freshModules);
    EXPECT_EQ(rackBlock(), fresh);
  }
}

}  // namespace mainreopen
