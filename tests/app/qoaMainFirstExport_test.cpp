// A new user's first MIDI file, through the real objects: the settings file
// `make run` writes (MIDI MAPPER reference "no device"), the application
// object's first start against a copy of the staged tree (its first sound
// environment on the factory module "MS-GS", no MIDI device at all), the
// main window's default score with notes placed as a click places them,
// and the export command with its dialogs answered by script. The file
// must hold every note with its pitch and length on the module's port
// track, in the format chosen; it goes with what it must hold into the
// build's smf-out folder, where the readers on the host check it
// (tools/smf-check.sh). With no part on a MIDI module the user is told
// before the file is written.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "qoaStartAsEntry.h"
#include "../audio/waveFakeDevice.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../playback/qocOutFolders.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocPart.h"
#include "qocPartSoundRef.h"
#include "qoaTestFiles.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qofSettingsWriter.h"
#include "qowMain.h"
#include "qowSaveSmf.h"
#include "suRack.h"

namespace firstexport {

// No MIDI device of either direction; one wave device pair.

// What the scripted user did, in order: "box:<text>" with whether the
// target existed then, "dialog:<class>".
struct Script {
  std::vector<std::string> events;
  int layout = 1;
  std::string target;
};
Script g_script;

bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

int WINAPI scriptBox(HWND, const char* text, const char*, unsigned) {
  g_script.events.push_back(std::string("box:") + text + (exists(g_script.target) ? " [file there]" : ""));
  return std::strstr(text, "上書きしますか") ? IDYES : IDOK;
}

// The first start's audio device dialogs are cancelled; the export's
// settings dialog takes the layout and OK.
int scriptDialog(qoWinDialog* dialog) {
  g_script.events.push_back("dialog:" + str(dialog->className));
  if (str(dialog->className) != "qowSaveSmf") return IDCANCEL;
  SendDlgItemMessageA(dialog->hwnd, qowSaveSmf::kFormatId, CB_SETCURSEL, (WPARAM)g_script.layout, 0);
  PostMessageA(dialog->hwnd, WM_COMMAND, IDOK, 0);
  return 0;
}

BOOL WINAPI scriptSaveDialog(OPENFILENAMEA* ofn) {
  lstrcpynA(ofn->lpstrFile, g_script.target.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}

// A Standard MIDI File as its format describes it: the header's numbers,
// each track's name, tempi, time signatures and notes with absolute ticks.
struct SmfNote {
  int track, on, off, channel, key, velocity, offVelocity;
};
struct SmfFile {
  int format = -1, tracks = -1, division = -1;
  std::vector<std::pair<int, std::string>> names;
  std::vector<std::pair<int, long>> tempi;
  std::vector<std::vector<int>> sigs;  // tick, numerator, power of two
  std::vector<SmfNote> notes;
  std::string problem;
};

SmfFile readSmf(const std::string& bytes) {
  SmfFile file;
  auto byte = [&bytes](size_t at) { return at < bytes.size() ? (unsigned char)bytes[at] : 0; };
  auto number = [&byte](size_t at, int size) {
    long v = 0;
    for (int i = 0; i < size; ++i) v = (v << 8) | byte(at + i);
    return v;
  };
  if (bytes.compare(0, 4, "MThd") != 0 || number(4, 4) != 6) {
    file.problem = "no header";
    return file;
  }
  file.format = (int)number(8, 2);
  file.tracks = (int)number(10, 2);
  file.division = (int)number(12, 2);
  size_t p = 14;
  for (int t = 0; t < file.tracks; ++t) {
    if (bytes.compare(p, 4, "MTrk") != 0) {
      file.problem = "track " + std::to_string(t) + " missing";
      return file;
    }
    const size_t end = p + 8 + (size_t)number(p + 4, 4);
    p += 8;
    long tick = 0;
    auto varLen = [&]() {
      long v = 0;
      unsigned char b;
      do {
        b = byte(p++);
        v = (v << 7) | (b & 0x7F);
      } while ((b & 0x80) && p < end);
      return v;
    };
    std::vector<SmfNote> open;
    while (p < end && p < bytes.size()) {
      tick += varLen();
      const unsigned char status = byte(p++);
      if (status == 0xFF) {
        const unsigned char type = byte(p++);
        const size_t length = (size_t)varLen();
        if (type == 0x03) file.names.push_back({t, bytes.substr(p, length)});
        if (type == 0x51) file.tempi.push_back({(int)tick, number(p, 3)});
        if (type == 0x58) file.sigs.push_back({(int)tick, byte(p), byte(p + 1)});
        p += length;
      } else if (status == 0xF0 || status == 0xF7) {
        p += (size_t)varLen();
      } else if ((status & 0xF0) == 0x90 && byte(p + 1) > 0) {
        open.push_back({t, (int)tick, -1, status & 0x0F, byte(p), byte(p + 1), -1});
        p += 2;
      } else if ((status & 0xF0) == 0x80 || (status & 0xF0) == 0x90) {
        for (size_t i = 0; i < open.size(); ++i) {
          if (open[i].key != byte(p) || open[i].channel != (status & 0x0F)) continue;
          open[i].off = (int)tick;
          open[i].offVelocity = (status & 0xF0) == 0x80 ? byte(p + 1) : 0;
          file.notes.push_back(open[i]);
          open.erase(open.begin() + (long)i);
          break;
        }
        p += 2;
      } else if ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) {
        p += 1;
      } else if (status >= 0x80) {
        p += 2;
      } else {
        file.problem = "running status at tick " + std::to_string(tick);
        return file;
      }
    }
    if (!open.empty()) file.problem = "a note without its end";
    p = end;
  }
  return file;
}

// What the host's readers must find: the file's own header, names, tempi
// and signatures, and the notes (each on and off) as the test entered them.
std::string expectation(const SmfFile& file) {
  std::ostringstream out;
  out << "format " << file.format << "\ntracks " << file.tracks << "\ndivision " << file.division << "\n";
  for (const auto& name : file.names) out << "name " << name.first << " " << name.second << "\n";
  for (const auto& tempo : file.tempi) out << "tempo " << tempo.first << " " << tempo.second << "\n";
  for (const auto& sig : file.sigs) out << "sig " << sig[0] << " " << sig[1] << " " << sig[2] << "\n";
  for (const SmfNote& n : file.notes) {
    out << "on " << n.on << " " << n.channel << " " << n.key << " " << n.velocity << "\n";
    out << "off " << n.off << " " << n.channel << " " << n.key << " " << n.offVelocity << "\n";
  }
  return out.str();
}

class qoaMainFirstExportTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_script = Script();
    shownBoxes().clear();
    previousBox = qoMessageBoxInstall(scriptBox);
    qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qoaMainFirstExport-" + std::to_string(GetCurrentProcessId());
    const std::string install = top + "\\inst";
    home = top + "\\home";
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
    static qoFileAccessApi api = qoFileAccessSystemApi();
    api.getSaveFileName = scriptSaveDialog;
    apiBefore = qoFileAccess::installApi(&api);
    previousEdit = qocEditMgr::setInstance(&edit);
  }
  void TearDown() override {
    if (top.empty()) return;
    if (window) window->destroyWindow();
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    qoFileAccess::installApi(apiBefore);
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
    qoMessageBoxInstall(previousBox);
  }

  // The settings file `make run` writes before the first start (the same
  // writer over a new rack), then the first start itself and the main
  // window with its first empty score.
  void startAsMakeRunDoes(int clockMode = 1) {
    ASSERT_TRUE(qoFileAccess::instance()->createFolderPath(qoaPath::instance()->configFolder()));
    ASSERT_TRUE(suRack::createGlobal());
    qoaSettings::instance()->midiMapperModule = "no device";
    qoaSettings::instance()->clockMode = clockMode;
    ASSERT_EQ(qofSettingsWriter().write(*qoaSettings::instance(), *suRack::instance()), 0);
    suRack::destroyGlobal();
    qoaSettings::instance()->reset();

    ASSERT_TRUE(qoaStartAsEntry(qoaMain::instance()));
    ASSERT_EQ(qoaMain::instance()->initReport, 0);
    ASSERT_EQ(str(qoaSettings::instance()->midiMapperModule), "no device");
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    g_script.events.clear();
  }

  // A note of length code len (1 whole, 2 half, 4 quarter, 8 eighth) at
  // row (staff steps from the middle line) placed in the part's bar as a
  // click in input mode places it.
  void enter(int part, int bar, int position, int len, int row) {
    std::unique_ptr<qocItem> note(
        qocItemFactory::instance()->createFromText(("note\tlen=" + std::to_string(len)).c_str()));
    ASSERT_NE(note, nullptr);
    note->startPos = position;
    note->startRow = row;
    ASSERT_TRUE(edit.commands.placeItem(part, bar, note.get(), 2));
  }

  std::string exportFile(const std::string& name, int layout) {
    g_script.layout = layout;
    g_script.target = smfOutFolder() + "\\" + name + ".mid";
    DeleteFileA(g_script.target.c_str());
    EXPECT_TRUE(window->onCommand(MAKEWPARAM(5007, 0), 0));
    return readFileBytes(g_script.target);
  }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  std::string top, home;
  qoMessageBoxFn previousBox = nullptr;
  std::unique_ptr<waveFakeDevice> fakeWave;  // one wave device each way
  qoWinDialogAnswerFn dialogBefore = nullptr;
  const qoFileAccessApi* apiBefore = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

// The notes entered: part, bar, length code, row; the key each must sound
// at (treble staves: the middle line is B4, 71; bass staves D3, 50) and its
// length in ticks at the file's 96 ticks to a quarter.
struct Entered {
  int part, bar, len, row, key, ticks;
};
const Entered kEntered[] = {
    {1, 1, 2, 0, 71, 192}, {1, 1, 4, -1, 72, 96}, {1, 1, 8, -3, 76, 48}, {1, 1, 8, 2, 67, 48},
    {1, 2, 1, -5, 79, 384}, {3, 1, 1, 0, 50, 384}, {3, 2, 4, 3, 45, 96}, {3, 2, 2, -2, 53, 192},
};

// Every entered note in the order entered per part, on the part's own
// channel (the default score gives its four parts channels 0 to 3), at its
// pitch and for its length, one after the other from the first bar's
// start, which is a bar line of the file.
void expectEnteredNotes(const SmfFile& file, int track) {
  ASSERT_EQ(file.notes.size(), sizeof kEntered / sizeof kEntered[0]);
  int first = -1;
  for (const SmfNote& n : file.notes) first = first < 0 || n.on < first ? n.on : first;
  EXPECT_EQ(first % 384, 0);
  for (int part : {1, 3}) {
    std::vector<SmfNote> own;
    for (const SmfNote& n : file.notes)
      if (n.channel == part - 1) own.push_back(n);
    int expectedOn = first;
    int bar = 1;
    size_t at = 0;
    for (const Entered& e : kEntered) {
      if (e.part != part) continue;
      if (e.bar != bar) {
        expectedOn = first + 384 * (e.bar - 1);
        bar = e.bar;
      }
      ASSERT_LT(at, own.size()) << "part " << part;
      const SmfNote& n = own[at++];
      EXPECT_EQ(n.key, e.key) << "part " << part << " note " << at;
      EXPECT_EQ(n.on, expectedOn) << "part " << part << " note " << at;
      // Playback's note off lies a tick before the note's end.
      EXPECT_EQ(n.off - n.on, e.ticks - 1) << "part " << part << " note " << at;
      EXPECT_EQ(n.track, track);
      expectedOn += e.ticks;
    }
  }
}

// The new score's parts play through the first environment's module with
// no device behind its port; format 1 keeps the conductor track and one
// track for the module's one port, format 0 is the one track. Saved and
// opened again, the score exports the same notes.
TEST_F(qoaMainFirstExportTest, ANewUsersScoreExportsEveryNoteOnTheGeneralMidiModule) {
  startAsMakeRunDoes();
  int position[4][3] = {};
  for (const Entered& e : kEntered) enter(e.part, e.bar, position[e.part][e.bar] += 10, e.len, e.row);

  for (const char* stage : {"new", "reopened"}) {
    if (std::string(stage) == "reopened") {
      const std::string saved = home + "\\first.qom";
      ASSERT_TRUE(qocFile::instance()->saveToPath(window.get(), saved.c_str(), qocScore::instance(), true));
      ASSERT_TRUE(window->openScore(saved.c_str(), 13, false));
    }
    for (int layout : {1, 0}) {
      SCOPED_TRACE(std::string(stage) + " layout " + std::to_string(layout));
      const std::string name = std::string("first-start-") + stage + "-f" + std::to_string(layout);
      g_script.events.clear();
      const SmfFile file = readSmf(exportFile(name, layout));
      ASSERT_EQ(file.problem, "");
      // Nobody was asked anything more: every part is on the module.
      EXPECT_EQ(g_script.events, (std::vector<std::string>{"dialog:qowSaveSmf"}));
      EXPECT_EQ(file.format, layout == 0 ? 0 : 1);
      EXPECT_EQ(file.tracks, layout == 0 ? 1 : 2);
      EXPECT_EQ(file.division, 96);
      if (layout == 1) {
        ASSERT_FALSE(file.names.empty());
        EXPECT_EQ(file.names.back(), (std::pair<int, std::string>{1, "MIDI A"}));
      }
      expectEnteredNotes(file, layout == 0 ? 0 : 1);
      std::ofstream(smfOutFolder() + "\\" + name + ".expect", std::ios::binary) << expectation(file);
    }
  }
}

// In the built-in source's mode the export plays the parts' MIDI settings
// for its length: the file holds the notes, nobody is asked anything and
// the mode stays. A score none of whose parts has a MIDI setting tells the
// user so before the file is written, and the file the export makes then
// holds the score's tempo and signatures and no note.
TEST_F(qoaMainFirstExportTest, InAudioModeTheFileHoldsTheNotesAndWithNoPartOnAMidiModuleTheUserIsTold) {
  startAsMakeRunDoes(2);
  enter(1, 1, 10, 1, 0);
  const SmfFile played = readSmf(exportFile("first-start-audio", 1));
  EXPECT_EQ(g_script.events, (std::vector<std::string>{"dialog:qowSaveSmf"}));
  ASSERT_EQ(played.problem, "");
  EXPECT_EQ(played.notes.size(), 1u);
  EXPECT_EQ(qoaSettings::instance()->clockMode, 2);
  EXPECT_EQ(qocScore::instance()->getPart(1)->soundRef()->kind, 2);
  std::ofstream(smfOutFolder() + "\\first-start-audio.expect", std::ios::binary) << expectation(played);

  for (int i = 1; i < qocScore::instance()->parts.count(); ++i)
    qocScore::instance()->getPart(i)->soundRef()->forgetKind(1);
  g_script.events.clear();
  const SmfFile file = readSmf(exportFile("first-start-unbound", 1));
  // The box came while the target did not exist yet (no "[file there]").
  ASSERT_EQ(g_script.events.size(), 2u);
  EXPECT_EQ(g_script.events[0], "dialog:qowSaveSmf");
  EXPECT_EQ(g_script.events[1],
            "box:ＭＩＤＩ音源で演奏するパートがありません。\n\n音符のない MIDI ファイルを作成します。");
  ASSERT_EQ(file.problem, "");
  EXPECT_TRUE(file.notes.empty());
  EXPECT_FALSE(file.tempi.empty());
  EXPECT_FALSE(file.sigs.empty());
  std::ofstream(smfOutFolder() + "\\first-start-unbound.expect", std::ios::binary) << expectation(file);
}

}  // namespace firstexport
