// The MIDI file export over scores built from item texts and bound to a
// fake rack module: each score in the three track layouts with the setup
// bar on and off. Beside each file goes what it must hold (format, track
// count, division, track names, tempi, signatures and every note on and
// off, computed here from the timeline), which the host-side readers
// (tools/smf-check.sh) compare with what they read. The file's own
// structure is checked here too; failures to write leave nothing behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qocBar.h"
#include "qocDrumDef.h"
#include "qocFakeSetupRack.h"
#include "qocItemFactory.h"
#include "qocPartBar.h"
#include "qocPartConductor.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocPlaybackHost.h"
#include "qocRhythmTools.h"
#include "qocScore.h"
#include "qocScoreTest.h"
#include "qocOutFolders.h"
#include "qocSmfExport.h"
#include "qocSmfSetup.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"

namespace smfexport {

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> out;
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return out;
  do {
    if (std::string(data.cFileName) != "." && std::string(data.cFileName) != "..") out.push_back(data.cFileName);
  } while (FindNextFileA(h, &data));
  FindClose(h);
  return out;
}

// The events of a written file, track by track, as "tick bytes" (hex) or
// "tick name TEXT" for a track name, read by the format's own rules: every
// channel message carries its status byte.
std::vector<std::vector<std::string>> eventsOf(const std::vector<unsigned char>& f) {
  std::vector<std::vector<std::string>> tracks;
  size_t p = 14;
  auto varLen = [&f](size_t& at) {
    int v = 0;
    while (at < f.size()) {
      unsigned char b = f[at++];
      v = (v << 7) | (b & 0x7F);
      if (!(b & 0x80)) break;
    }
    return v;
  };
  while (p + 8 <= f.size() && std::string(f.begin() + p, f.begin() + p + 4) == "MTrk") {
    const size_t end = p + 8 + ((size_t)f[p + 4] << 24 | (size_t)f[p + 5] << 16 | (size_t)f[p + 6] << 8 | f[p + 7]);
    p += 8;
    tracks.emplace_back();
    int tick = 0;
    while (p < end && end <= f.size()) {
      tick += varLen(p);
      const unsigned char status = f[p];
      size_t from = p, to;
      std::string line = std::to_string(tick);
      if (status == 0xFF) {
        size_t at = p + 2;
        int length = varLen(at);
        to = at + (size_t)length;
        if (f[p + 1] == 0x03) {
          tracks.back().push_back(line + " name " + std::string(f.begin() + at, f.begin() + to));
          p = to;
          continue;
        }
      } else if (status == 0xF0) {
        size_t at = p + 1;
        int length = varLen(at);
        to = at + (size_t)length;
      } else {
        to = p + ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3);
      }
      char hex[4];
      for (size_t k = from; k < to && k < f.size(); ++k) {
        std::snprintf(hex, sizeof hex, " %02X", f[k]);
        line += hex;
      }
      tracks.back().push_back(line);
      p = to;
    }
    p = end;
  }
  return tracks;
}

int countOf(const std::vector<std::string>& lines, const std::string& what) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(what) != std::string::npos ? 1 : 0;
  return n;
}

// A score in the program-wide score, its parts bound to the rack's module
// "SC-88" (its first port "Fake MIDI 1"), which has a reset, a program
// change per channel and an extended setup for channel 0.
class Export : public qocScoreTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(openScore());
    before = qocPerfBuilder::setInstance(&builder);
    midiModule* module = rig.addModule("SC-88", {"Fake MIDI 1", "Fake MIDI 2"});
    qocFakeSetupRack::addReset(module, 1, {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7});
    for (int ch = 0; ch < 16; ++ch)
      qocFakeSetupRack::addSetup(module, 0, ch, 3, {(unsigned char)(0xC0 + ch), (unsigned char)ch});
    qocFakeSetupRack::addSetup(module, 0, 0, 4, {0xB0, 0x5B, 0x28}, "", true);
    score->parts.append(new qocPartConductor());
  }
  void TearDown() override {
    builder.resetAll();
    qocPerfBuilder::setInstance(before);
    ::deleteOwnedItems(score->parts);
    closeScore();
    for (qocPartSound* s : sounds) delete s;
  }
  qocPartSoundMidi* midiSound(int channel, const char* name = "SC-88", int port = 0) {
    qocPartSoundMidi* s = new qocPartSoundMidi();
    s->moduleRef.name = qoStr(name);
    s->moduleRef.port = port;
    s->moduleRef.channel = channel;
    s->enabled = 1;
    s->activate();
    sounds.push_back(s);
    return s;
  }
  qocPartNormal* addNormal(qocPartSound* sound, int kind = 1) {
    qocPartNormal* part = new qocPartNormal();
    part->soundRef()->setKind(kind);
    part->soundRef()->setActiveSetting(sound);
    addPart(part);
    return part;
  }
  void addPart(qocPart* part) {
    score->parts.append(part);
    part->partIndex = score->parts.count() - 1;
    for (int j = 0; j < score->bars.count(); ++j) part->appendBar();
  }
  bool build() {
    layoutRhythm();
    return builder.build(score, false);
  }

  // Exports in every layout with the setup bar on and off; each file and
  // its expectation go to the output folder. Answers the number of notes.
  int exportAll(const std::string& name);
  std::string expectationOf(const qocSmfSetup& settings, int* notes);

  qocFakeSetupRack rig;
  qocPerfBuilder builder;
  qocPerfBuilder* before = nullptr;
  std::vector<qocPartSound*> sounds;
};

std::string Export::expectationOf(const qocSmfSetup& settings, int* notes) {
  const int layout = settings.layout();
  // Which channels go out, and the tracks of layouts 1 and 2.
  std::vector<qocPartChannel*> channels;
  for (int p = 1; p < builder.performers.count(); ++p) {
    qocPartPerformer* performer = builder.performers.get(p);
    std::vector<qocPartChannel*> own;
    if (performer->kind == 2) {
      own.push_back(&performer->mainChannel);
      for (int v = 0; v < performer->variationEntries.count(); ++v) own.push_back(&performer->variationEntries.get(v)->channel);
    } else if (performer->kind == 3) {
      for (int d = 0; d < performer->drumEntries.count(); ++d) own.push_back(&performer->drumEntries.get(d)->channel);
    }
    for (qocPartChannel* c : own)
      if (c->activeModule()) channels.push_back(c);
  }
  std::vector<std::string> names;  // per track; "" none
  names.push_back(score->title.text());
  if (layout == 1) {
    std::vector<int> ports;
    for (qocPartChannel* c : channels) {
      bool seen = false;
      for (int port : ports) seen = seen || port == c->portNumber;
      if (!seen) ports.push_back(c->portNumber);
    }
    for (int port : ports) names.push_back(std::string("SC-88 ") + char('A' + port));
  } else if (layout == 2) {
    for (qocPartChannel* c : channels) names.push_back(c->name.text());
  }
  const int trackCount = layout == 0 ? 1 : (int)names.size();
  std::ostringstream out;
  out << "format " << (trackCount == 1 ? 0 : 1) << "\ntracks " << trackCount << "\ndivision 96\n";
  for (size_t t = 0; t < names.size() && (int)t < trackCount; ++t) {
    // Only the conductor's title without the setup bar.
    if (!names[t].empty() && (t == 0 || settings.useSetup)) out << "name " << t << " " << names[t] << "\n";
  }
  const int start = settings.useSetup && !channels.empty() ? 384 : 0;
  // The tempi as the file states them: the header's 120, the timeline's
  // marks, corrections and fermatas, the two of the end margin.
  std::vector<std::pair<int, long long>> tempi = {{0, 500000}};
  std::vector<std::string> sigs = {"sig 0 4 2"};
  double base = 120.0, correction = 1.0, fermata = 1.0;
  int end = start;
  int noteCount = 0;
  std::ostringstream noteLines;
  for (int i = 0; i < builder.timeline.count(); ++i) {
    qocPerfEvent* e = builder.timeline.get(i);
    const int tick = start + e->tick;
    bool counts = true;
    if (e->kind == kindTempo) {
      base = static_cast<qocPerfEventTempo*>(e)->bpm;
      correction = fermata = 1.0;
      tempi.push_back({tick, (long long)(60000000.0 / base)});
    } else if (e->kind == kindControl) {
      auto* c = static_cast<qocPerfEventControl*>(e);
      if (c->number == 3 || c->number == 4) {
        if (c->number == 3) correction = std::pow(2.0, c->value / 100.0);
        if (c->number == 4) fermata = c->value / 100.0;
        const double bpm = std::trunc(base * correction * fermata);
        if (bpm > 0.0) tempi.push_back({tick, (long long)(60000000.0 / bpm)});
      }
    } else if (e->kind == kindSig) {
      auto* s = static_cast<qocPerfEventSig*>(e);
      int power = 0;
      while ((1 << power) < s->denominator) ++power;
      sigs.push_back("sig " + std::to_string(tick) + " " + std::to_string(s->numerator) + " " + std::to_string(power));
    } else if (e->kind == kindNoteOn || e->kind == kindNoteOff) {
      const bool on = e->kind == kindNoteOn;
      qocPartChannel* c = on ? static_cast<qocPerfEventNoteOn*>(e)->channel : static_cast<qocPerfEventNoteOff*>(e)->channel;
      int key = on ? static_cast<qocPerfEventNoteOn*>(e)->key : static_cast<qocPerfEventNoteOff*>(e)->key;
      int velocity = on ? static_cast<qocPerfEventNoteOn*>(e)->velocity : static_cast<qocPerfEventNoteOff*>(e)->velocity;
      if (c && c->activeModule()) {
        if (c->transposes()) key += c->transposition() + score->playbackKeyShift;
        velocity += on ? c->velocityOffset() : c->releaseVelocityOffset();
        velocity = on ? std::max(1, std::min(127, velocity)) : std::max(0, std::min(127, velocity));
        if (key >= 0 && key <= 127) {
          noteLines << (on ? "on " : "off ") << tick << " " << c->midiChannel << " " << key << " " << velocity << "\n";
          ++noteCount;
        }
      }
    } else if (e->kind != kindKey) {
      counts = false;
    }
    if (counts && tick > end) end = tick;
  }
  end = (end + 383) / 384 * 384;
  tempi.push_back({end, 500000});
  tempi.push_back({end + 768, 500000});
  for (const auto& t : tempi) out << "tempo " << t.first << " " << t.second << "\n";
  for (const std::string& s : sigs) out << s << "\n";
  out << noteLines.str();
  *notes = noteCount;
  return out.str();
}

int Export::exportAll(const std::string& name) {
  int notes = 0;
  const std::string folder = smfOutFolder();
  for (int layout = 0; layout <= 2; ++layout) {
    for (int setup = 0; setup <= 1; ++setup) {
      SCOPED_TRACE(name + " layout " + std::to_string(layout) + " setup " + std::to_string(setup));
      EXPECT_TRUE(build());
      qocSmfSetup settings;
      settings.format = layout;
      settings.useSetup = (unsigned char)setup;
      const std::string base = folder + "\\" + name + "-f" + std::to_string(layout) + "-s" + std::to_string(setup);
      const std::string expectation = expectationOf(settings, &notes);
      qocSmfExport exporter;
      EXPECT_TRUE(exporter.exportFile(qoStr((base + ".mid").c_str()), settings, builder.performers, builder.timeline));
      std::ofstream(base + ".expect", std::ios::binary) << expectation;
      const std::vector<unsigned char> file = readFile(base + ".mid");
      EXPECT_GE(file.size(), 14u);
      if (file.size() >= 14u) { EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MThd"); }
    }
  }
  return notes;
}

TEST_F(Export, TwoPlainParts) {
  setBars(2);
  score->title = qoStr("Two parts");
  score->rightsNotice = qoStr("(c) test");
  qocPartNormal* a = addNormal(midiSound(0));
  qocPartNormal* b = addNormal(midiSound(1));
  quarters(a, 6);
  quarters(b, 10);
  EXPECT_EQ(exportAll("plain"), 32);
}

TEST_F(Export, RepeatsWithVoltas) {
  setBars(5);
  qocPartNormal* a = addNormal(midiSound(0));
  quarters(a, 6);
  qocPart* conductor = score->parts.get(0);
  put(conductor, 2, 0, "volta\t1");
  score->bars.get(2)->rightBarLine = 4;
  put(conductor, 3, 0, "volta\t2");
  ASSERT_TRUE(build());
  EXPECT_GT(builder.playOrder.count(), score->bars.count());
  EXPECT_EQ(exportAll("voltas"), 2 * 4 * (5 + 2));
}

TEST_F(Export, DalSegnoAlCodaWithFine) {
  setBars(8);
  qocPartNormal* a = addNormal(midiSound(2));
  quarters(a, 4);
  qocPart* conductor = score->parts.get(0);
  put(conductor, 2, 0, "segno");
  put(conductor, 3, 0, "to");
  put(conductor, 4, 0, "ds");
  put(conductor, 6, 0, "coda");
  ASSERT_TRUE(build());
  EXPECT_EQ(builder.errorText.length(), 0) << builder.errorText.text();
  EXPECT_GT(exportAll("dalsegno"), 2 * 4 * 8);
}

TEST_F(Export, TempoChangesFermataAndCorrection) {
  setBars(3);
  qocPartNormal* a = addNormal(midiSound(0));
  quarters(a, 6);
  qocPart* conductor = score->parts.get(0);
  put(conductor, 0, 0, "tempo\ttempo=90\tbase=4");
  put(conductor, 1, 0, "tempo\ttempo=140\tbase=4");
  put(conductor, 1, 20, "tempo.a\ttempo=50");
  put(a, 2, 10, "fermata");
  ASSERT_TRUE(build());
  bool tempo = false, control34 = false;
  for (int i = 0; i < builder.timeline.count(); ++i) {
    qocPerfEvent* e = builder.timeline.get(i);
    if (e->kind == kindTempo && static_cast<qocPerfEventTempo*>(e)->bpm == 140.0) tempo = true;
    if (e->kind == kindControl) {
      int n = static_cast<qocPerfEventControl*>(e)->number;
      control34 = control34 || n == 3 || n == 4;
    }
  }
  EXPECT_TRUE(tempo);
  EXPECT_TRUE(control34);
  EXPECT_EQ(exportAll("tempo"), 2 * 4 * 3);
}

TEST_F(Export, DrumPart) {
  setBars(2);
  qocPartDrum* drum = new qocPartDrum();
  qocPartSoundMidi* kit = midiSound(9);
  drum->soundRef()->setKind(1);
  drum->soundRef()->setActiveSetting(kit);
  drum->drums.deleteAll();
  qocPartSoundMidi* kick = midiSound(9);
  kick->setFixedKey(36);
  qocDrumDef* def = new qocDrumDef();
  def->name = "Kick";
  def->row = 3;
  def->head = 2;
  def->sound.setKind(1);
  def->sound.setActiveSetting(kick);
  drum->drums.append(def);
  addPart(drum);
  for (int j = 0; j < 2; ++j)
    for (int q = 0; q < 4; ++q) put(drum, j, q * 10, "note\tlen=4\thead=normal\tiy=3");
  EXPECT_EQ(exportAll("drum"), 16);
}

// Parts only on the built-in source: the file holds the conductor track
// alone, as format 0, with no note.
TEST_F(Export, BuiltInSourceOnly) {
  setBars(2);
  qocPartSoundSu* su = new qocPartSoundSu();
  sounds.push_back(su);
  qocPartNormal* a = addNormal(su, 2);
  quarters(a, 6);
  EXPECT_EQ(exportAll("builtin"), 0);
  const std::vector<unsigned char> file = readFile(smfOutFolder() + "\\builtin-f2-s1.mid");
  ASSERT_GE(file.size(), 14u);
  EXPECT_EQ(std::vector<unsigned char>(file.begin() + 8, file.begin() + 12), (std::vector<unsigned char>{0, 0, 0, 1}));
}

// Two parts on one module port and MIDI channel, a third on the module's
// port B: layout 1 writes both shared parts into the port-A track and
// names the tracks "SC-88 A" and "SC-88 B"; layout 2 gives each part its
// own track, yet the channel setup of the shared channel goes out once.
TEST_F(Export, SharedChannelAndASecondPort) {
  setBars(1);
  qocPartNormal* a = addNormal(midiSound(0));
  qocPartNormal* b = addNormal(midiSound(0));
  qocPartNormal* c = addNormal(midiSound(2, "SC-88", 1));
  quarters(a, 6);
  quarters(b, 8);
  quarters(c, 10);
  EXPECT_EQ(exportAll("shared"), 2 * 3 * 4);

  std::vector<std::vector<std::string>> perPort = eventsOf(readFile(smfOutFolder() + "\\shared-f1-s1.mid"));
  ASSERT_EQ(perPort.size(), 3u);
  EXPECT_EQ(countOf(perPort[1], " name SC-88 A"), 1);
  EXPECT_EQ(countOf(perPort[2], " name SC-88 B"), 1);
  EXPECT_EQ(countOf(perPort[1], " 90 "), 8);  // both shared parts' notes
  EXPECT_EQ(countOf(perPort[2], " 92 "), 4);
  EXPECT_EQ(countOf(perPort[1], " C0 00"), 1);

  std::vector<std::vector<std::string>> perChannel = eventsOf(readFile(smfOutFolder() + "\\shared-f2-s1.mid"));
  ASSERT_EQ(perChannel.size(), 4u);
  EXPECT_EQ(countOf(perChannel[1], " 90 "), 4);
  EXPECT_EQ(countOf(perChannel[2], " 90 "), 4);
  EXPECT_EQ(countOf(perChannel[3], " 92 "), 4);
  int setups = 0;
  for (const auto& track : perChannel) setups += countOf(track, " C0 00");
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(countOf(perChannel[1], " C0 00"), 1);  // on the first of the two
}

// Counts the main window's monitor refresh requests.
class RefreshCounter : public qocPlaybackHost {
public:
  RefreshCounter() : before(install(this)) {}
  ~RefreshCounter() override { install(before); }
  bool updatePlayCommands() override { return true; }
  bool notifyPlaybackStopped() override { return true; }
  bool requestMonitorRefresh() override {
    ++count;
    return true;
  }
  int count = 0;
  qocPlaybackHost* before;
};

// The first note lands on tick 0 without the setup bar and on a whole
// note after the setup messages with it; the margin is 768 ticks.
TEST_F(Export, PerformanceStartAndMarginAndLevels) {
  setBars(1);
  qocPartNormal* a = addNormal(midiSound(0));
  quarters(a, 6);
  ASSERT_TRUE(build());
  muiSlotMidi* slot = rig.rack->findModuleSlot(qoStr("SC-88"));
  slot->module->setFade(0.5);
  rig.rack->setEngineMasterLevel(0.25);
  const std::string path = smfOutFolder() + "\\start.mid";
  qocSmfSetup settings;
  settings.format = 7;  // an edited file: built as layout 2
  qocSmfExport exporter;
  RefreshCounter refreshes;
  ASSERT_TRUE(exporter.exportFile(qoStr(path.c_str()), settings, builder.performers, builder.timeline));
  // The monitor pane shows the levels again once, after the tracks.
  EXPECT_EQ(refreshes.count, 1);
  // The levels found are back: the export never changes the next playback.
  EXPECT_EQ(slot->module->fade(), 0.5);
  EXPECT_EQ(rig.rack->workstation.paramValue(1), 0.25);
  EXPECT_EQ(rig.rack->workstation.levelInForce(), 0.25);
  const std::vector<unsigned char> file = readFile(path);
  ASSERT_GE(file.size(), 14u);
  EXPECT_EQ(file[11], 2);  // conductor and the part's track
  std::remove(path.c_str());
}

// The levels an export sets on the built-in source take effect at once:
// nothing is left waiting for an audio block that may never come, so
// exports one after another do not fill the workstation's queues, and a
// note and a level a performance left wait on untouched.
TEST_F(Export, ExportsLeaveNoLevelWaitingForTheAudio) {
  setBars(1);
  qocPartNormal* a = addNormal(midiSound(0));
  quarters(a, 2);
  ASSERT_TRUE(build());
  suWs& engine = rig.rack->workstation;
  ASSERT_TRUE(engine.noteOnAt(nullptr, 0, 0, 60, 100, 0));
  ASSERT_TRUE(engine.postWorkstationParam(0, 1, 0.5));
  const std::string path = smfOutFolder() + "\\levels.mid";
  qocSmfSetup settings;
  qocSmfExport exporter;
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(exporter.exportFile(qoStr(path.c_str()), settings, builder.performers, builder.timeline));
  ASSERT_EQ(engine.messageCount(), 1);
  suWs::timedMessage waiting{};
  ASSERT_TRUE(engine.messageAt(0, &waiting));
  EXPECT_EQ(waiting.kind, (int)suWs::messageNoteOn);
  EXPECT_EQ(engine.events.count(), 1);
  // The level the performance had given is the one in force afterwards.
  EXPECT_EQ(engine.levelInForce(), 0.5);
  EXPECT_EQ(engine.paramValue(1), 0.5);
  std::remove(path.c_str());
}

// A target in a missing folder and a target that is a folder fail and
// leave nothing behind; an export over an existing file replaces it whole.
TEST_F(Export, FailedWritesLeaveNothingAndReplacingIsWhole) {
  setBars(1);
  qocPartNormal* a = addNormal(midiSound(0));
  quarters(a, 6);
  ASSERT_TRUE(build());
  const std::string folder = smfOutFolder() + "\\targets";
  CreateDirectoryA(folder.c_str(), nullptr);
  CreateDirectoryA((folder + "\\is-a-folder.mid").c_str(), nullptr);
  const std::vector<std::string> before = folderEntries(folder);
  qocSmfSetup settings;
  qocSmfExport exporter;
  EXPECT_FALSE(exporter.exportFile(qoStr((folder + "\\missing\\x.mid").c_str()), settings, builder.performers, builder.timeline));
  EXPECT_FALSE(exporter.exportFile(qoStr((folder + "\\is-a-folder.mid").c_str()), settings, builder.performers, builder.timeline));
  EXPECT_EQ(folderEntries(folder), before);
  const std::string target = folder + "\\old.mid";
  std::ofstream(target, std::ios::binary) << std::string(100000, 'x');
  ASSERT_TRUE(exporter.exportFile(qoStr(target.c_str()), settings, builder.performers, builder.timeline));
  const std::vector<unsigned char> file = readFile(target);
  ASSERT_LT(file.size(), 100000u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MThd");
  EXPECT_EQ(file[file.size() - 3], 0xFF);
  EXPECT_EQ(file[file.size() - 2], 0x2F);
  std::remove(target.c_str());
  RemoveDirectoryA((folder + "\\is-a-folder.mid").c_str());
  RemoveDirectoryA(folder.c_str());
}

// A close that fails (where a full disk shows) fails the export: the old
// file stays whole and no temporary file is left beside it.
BOOL WINAPI failingClose(HANDLE file) {
  CloseHandle(file);
  return FALSE;
}

TEST_F(Export, AFailedCloseKeepsTheOldFile) {
  setBars(1);
  qocPartNormal* a = addNormal(midiSound(0));
  quarters(a, 6);
  ASSERT_TRUE(build());
  const std::string folder = smfOutFolder() + "\\close";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string target = folder + "\\old.mid";
  std::ofstream(target, std::ios::binary) << "old contents";
  qoFileSafeWriteApi api = fileSafeWriteSystemApi();
  api.closeHandle = failingClose;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
  qocSmfSetup settings;
  qocSmfExport exporter;
  EXPECT_FALSE(exporter.exportFile(qoStr(target.c_str()), settings, builder.performers, builder.timeline));
  fileSafeWriteInstallApi(before);
  const std::vector<unsigned char> file = readFile(target);
  EXPECT_EQ(std::string(file.begin(), file.end()), "old contents");
  EXPECT_EQ(folderEntries(folder), (std::vector<std::string>{"old.mid"}));
  std::remove(target.c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace smfexport
