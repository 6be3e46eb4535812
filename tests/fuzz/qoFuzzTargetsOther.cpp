// Fuzz targets above the score: the clipboard's tagged records, the MIDI
// file export's settings files and the sound-module definition files.
#include <windows.h>

#include <string>

#include "mdefInfo.h"
#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qocClipItem.h"
#include "qocClipLyric.h"
#include "qocEditMgr.h"
#include "qocItemPartKey.h"
#include "qocScorePosition.h"
#include "qocSmfSetup.h"
#include "mdefDef.h"
#include "mdefMidi.h"
#include "mdefMidiEdit.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "../sound/modules/mdefFullDef.h"
#include "mdefWinBuild.h"

namespace {

bool clipSeeds(std::vector<qoFuzzSeed>& seeds) {
  qocEditMgr source;
  qocClipItem* entry = new qocClipItem();
  qocItemPartKey* key = new qocItemPartKey();
  key->key = -3;
  key->orgKey = -3;
  entry->partOffset = 1;
  entry->tickOffset = 120;
  entry->extent = 40;
  entry->item = key;
  source.clipBuffer.items.append(entry);
  qocClipLyric* lyric = new qocClipLyric();
  qocScorePosition* position = new qocScorePosition();
  position->setText("ab");
  position->joinKind = 1;
  lyric->lyric = position;
  lyric->number = 1;
  lyric->line = 2;
  source.clipBuffer.lyrics.append(lyric);
  qoStr text("");
  if (!source.copyItemsText(nullptr, text, 0) || !source.copyLyricsText(nullptr, text, 0)) return false;
  seeds.push_back(qoFuzzSeed{text.text(), {}});
  return true;
}

// As the paste reads the clipboard's text: tag, then the record.
qoFuzzAnswer clipRead(const std::string&, const std::string& bytes, const std::string&) {
  qocEditMgr mgr;
  const char* pos = bytes.c_str();
  const char* end = pos + bytes.size();
  while (pos < end && *pos) {
    qoStr tag;
    const char* next = readField(pos, &tag);
    if (tag == qoStr("qomva0900.item")) next = mgr.readItemRecord(next);
    else if (tag == qoStr("qomva0900.lyc")) next = mgr.readLyricRecord(next);
    else {
      qoStr rest;
      next = readLine(next, &rest);
    }
    if (!next || next <= pos || next > end) return next > end ? qoFuzzBroken : qoFuzzRefused;
    pos = next;
  }
  bool any = mgr.clipBuffer.items.count() + mgr.clipBuffer.lyrics.count() > 0;
  for (int i = 0; i < mgr.clipBuffer.items.count(); ++i) {
    if (!mgr.clipBuffer.items.get(i)->item) return qoFuzzBroken;
  }
  mgr.clipBuffer.clear();
  return any ? qoFuzzAccepted : qoFuzzRefused;
}

bool smfSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.smfset");
  qocSmfSetup setup;
  setup.format = 1;
  setup.endSec = 3;
  if (!setup.write(path.c_str())) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {}});
  return true;
}

// Every byte string is a settings file: read takes five keys' decimal
// values (a malformed one reads as 0), skips every other line and never
// fails. What it must hold for any bytes: a layout the export can write,
// and the keys it never takes at their defaults.
qoFuzzAnswer smfRead(const std::string& path, const std::string&, const std::string&) {
  qocSmfSetup setup;
  setup.ticksPc = 30;
  setup.timeBase = 480;
  if (!setup.read(path.c_str())) return qoFuzzBroken;
  qocSmfSetup fresh;
  bool holds = setup.format >= 0 && setup.format <= 2 && setup.timeBase == fresh.timeBase &&
               setup.ticksReset == fresh.ticksReset && setup.ticksLong == fresh.ticksLong &&
               setup.ticksShort == fresh.ticksShort && setup.ticksPc == fresh.ticksPc;
  return holds ? qoFuzzAccepted : qoFuzzBroken;
}

bool mdefSeeds(std::vector<qoFuzzSeed>& seeds) {
  mdefDef d;
  d.info.name = "Module";
  d.info.label = "MOD";
  d.info.ports = 2;
  d.addProgram(1, 0, 0, 0, "Grand Piano");
  d.addProgram(1, 1, 0, 3, "Strings");
  mdefProgram* drums = d.addProgram(2, 48, 120, 0, "Kit");
  drums->keys.append(new mdefKey(36, "Kick", "BD"));
  drums->keys.append(new mdefKey(38, "Snare", "SD"));
  std::string path = qoFuzzScratch("seed.mdef");
  mdefMidiEdit writer;
  if (writer.save(path.c_str(), d) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {}});
  // Every section, every record kind.
  mdefDef full;
  mdefFull::fill(full);
  if (mdefMidiEdit().save(path.c_str(), full) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {}});
  return true;
}

qoFuzzAnswer mdefRead(const std::string& path, const std::string&, const std::string& goodPath) {
  mdefDef def;
  mdefMidi reader;
  if (reader.load(path.c_str(), def) == 0) return qoFuzzAccepted;
  mdefDef fresh;
  mdefMidi again;
  return again.load(goodPath.c_str(), fresh) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

// The information record alone, as the module lists read every file.
qoFuzzAnswer mdefHeaderRead(const std::string& path, const std::string&, const std::string& goodPath) {
  mdefInfo info;
  if (mdefMidi().loadHeader(path.c_str(), info) == 0) return qoFuzzAccepted;
  mdefInfo fresh;
  return mdefMidi().loadHeader(goodPath.c_str(), fresh) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

// A module folder whose texts refer to each other: offset tables, segments,
// formats, output messages, commands and reset sections; tones, value
// tables, segment maps, instrument groups, programs and keys; interface
// pages with a bank and a program list and their items' control files; and
// the two outside families' instrument and drum lists in their sub-folders.
// The first byte of an input chooses which of them the rest replaces.
const char* const kBuildTexts[][2] = {
    {"info.txt", "format\t3.00\nname\tFuzz Module\nlabel\tFZ\nports\t2\nnote.off\t90\nuse.pg\n"
                 "memo\n{\nfirst line\n\tsecond\tcut\n}\n"},
    {"seg.txt", "// segments\nsys\ta\tMain\n{\npc\tn\t-\tPC\tvar\n}\nch\tpart\tPart\n{\n"
                "level\tn\t100\tLevel\npan\n}\nnote\tkey\n{\ntune\tn\t64\tTune\n}\n"},
    {"out.txt", "ex.fmt\n{\nrol\tF0 41 10 42 12 ## F7\n}\nsys\ta\n{\npc\tex.port.ch\tport\tch\trol\t"
                "40 00 7F\t-\t00\n}\nch\tpart\n{\nlevel\tcc\t7\t-\npan\tnrpn\t1\t8\tmsb\n}\n"
                "note\tkey\n{\ntune\tex2.note\tch\tnote\trol\t1\t2\t3\t-\n}\n"},
    {"cmd.txt", "sys\n{\nreset\ta\t0\t0\t0\t0\tpc\t-\n}\nch\n{\nvol\tpart\t0\t127\t100\t-\tlevel\n"
                "pan\tpart\t0\t127\t64\t-\npc\tv.part\t0\t127\t0\t-\n}\n"},
    {"reset.txt", "sys.reset\tGM\n{\na\tpc\t0\n}\nch.basic\n{\npart\tlevel\t100\n}\nodd\n{\n"
                  "sys.fx\n\t}\n}\n"},
    {"ofs.txt", "/ tables\nport\n{\n1\t00\n2\t01\n}\nch\n{\n1\t00\n2\t01\n}\nnote\n{\n60\t3C\n}\n"},
    {"tone.txt", "inst\tgs\tGS\tGS tone\n/ a comment\n\t\tdrum\tkit\tKit\n\nother\tfx\n"},
    {"table.txt", "table\tpans\n{\n0\tL64\n64\tC\n\n127\tR63\n}\ntable\tloose\n1\tone\n}\n"},
    {"seg-map.txt", "seg.map\tfxmap\tFX\n{\nbankA\tpart\n\nprogA\ta\n}\n{\nseg.map\tskipped\n}\n"},
    {"inst-group.txt", "no\tkind\tshort\tname\n1\tinst\tGM\tGeneral MIDI\n2\tdrum\tDrums and more\tDrum Kits\n\n"},
    {"inst-program.txt", "group\tpc\tmsb\tlsb\tname\n1\t0\t0\t0\tPiano\n1\t1\t0\t0\tBright\n"
                         "2\t0\t0\t0\tStandard\n9\t5\t1\t2\tNo group\n"},
    {"inst-key.txt", "group\tpc\tmsb\tlsb\tkey\tname\n2\t0\t0\t0\t36\tKick\n2\t0\t0\t0\t38\tSnare\n"
                     "1\t0\t0\t0\t40\tWrong kind\n"},
    {"gui.txt", "sys.fix\t-\tMain\n{\nknob\t-\ta\tpc\tpans\t0\t127\t-\t-\t-\tPC\nnext\nret\t10\n"
                "fade\t-\ta\tpc\nodd\n}\nsys.var.msb.lsb.0200\tbankList\tBanks\tfxmap\n{\nselect\ta\tpc\tGM\n"
                "knob\t-\ta\tpc\tpans\nret\nnext\t20\nsw\t-\ta\tpc\n}\n"
                "ch.var.no.0201\tgs\textend.fx\tprogList\tProgs\tfxmap\n{\nselect\tpart\tlevel\tGM\n"
                "sw\t80\tpart\tlevel\n}\nch.fix\t-\t-\t-\tChannel\n{\nknob\t-\tpart\tlevel\n}\n"
                "ch.list\n{\nch\t-\tCH\ninst\t-\tInst\nknob\t-\tpart\tlevel\t-\t-\t-\t-\t-\t-\tLv\n}\n"},
    {"bankList\\list.txt", "7F\t00\tbankA\tBank A\n/ a comment\n\n5\t0A\tbankB\tBank B\n"},
    {"bankList\\bankA.txt", "no\tv1\tv2\tbase\tofs\t-\ttype\tlabel\ttable\n1\t0\t127\t0\tofs.n\t-\tknob\tLevel\tpans\n"
                            "\n5=2\t0\t1\t-12\t3\t-\tsw\tOn\n12=0\t0\t127\t0\tofs.n2\t-\ttable\tDepth\n"},
    {"progList\\list.txt", "1\tprogA\tProgram A\n/ a comment\n12\tprogB\tProgram B\n"},
    {"progList\\progA.txt", "type\tno\tlabel\ttable\t-\tv1\tv2\tbase\tofs1\tofs2\n"
                            "knob\t5\tDepth\tpans\t-\t0\t127\t0\tofs.n\tofs.n2\n\t\t/ a comment\n\n"
                            "fade\t5=2\tRate\t-\t-\t0\t127\t64\n"},
    {"intgr7-insts\\1 gs Pianos.txt", "No. Name MSB LSB PC Category\n12 Grand Piano 89 64 1 Ac.Piano\n"
                                      "13 Bright Piano 89 64 2 Ac.Piano\n14 Organ 89 65 17 Organ\n7 3\n"},
    {"intgr7-notes\\1 kits.txt", "1-8\nKick\n-----\nSnare\n\n12.Std\nHat\n\n9-2\nTom\n"},
    {"sd50-insts\\3 Pianos GM2.txt", "1 Piano 1 121 0 1 Piano\n2 Piano 2 121 1 Piano\n# skip 121 0 0\n"
                                     "3 Short 121 0\n4 Strings 121 0 49 Strings\n"},
    {"sd50-insts\\4 Drum Kit.txt", "1 Standard 120 0 1 Drums\n2 Room 120 0 9\n"},
    {"sd50-notes\\4 GM2 kits.txt", "MSB:120/LSB:0/PC:1\nKick\n-----\n?\nSnare\n\nMSB:120/LSB:0/PC:9\nClap\n"},
    {"sd50-notes\\4 PRESET kits.txt", "MSB:86/LSB:0/1\nHigh Q\n"},
};
const int kBuildTextCount = (int)(sizeof(kBuildTexts) / sizeof(kBuildTexts[0]));

// The first byte that chooses text i, a printable one.
char buildTextChooser(int i) {
  return (char)(((48 + kBuildTextCount - 1) / kBuildTextCount) * kBuildTextCount + i);
}

bool buildTextSeeds(std::vector<qoFuzzSeed>& seeds) {
  for (int i = 0; i < kBuildTextCount; ++i)
    seeds.push_back(qoFuzzSeed{std::string(1, buildTextChooser(i)) + kBuildTexts[i][1], {}});
  return true;
}

// Builds the module with the input in place of one of its texts. What must
// hold: a build that answers true has saved a file that loads; one that
// answers false has written nothing.
qoFuzzAnswer buildTextRead(const std::string&, const std::string& bytes, const std::string&) {
  std::string source = qoFuzzScratch("mdefsrc");
  std::string output = qoFuzzScratch("mdefout");
  CreateDirectoryA(source.c_str(), nullptr);
  CreateDirectoryA((source + "\\fz").c_str(), nullptr);
  CreateDirectoryA(output.c_str(), nullptr);
  for (const char* folder : {"bankList", "progList", "intgr7-insts", "intgr7-notes", "sd50-insts", "sd50-notes"})
    CreateDirectoryA((source + "\\fz\\" + folder).c_str(), nullptr);
  int chosen = bytes.empty() ? 0 : (unsigned char)bytes[0] % kBuildTextCount;
  for (int i = 0; i < kBuildTextCount; ++i) {
    std::string path = source + "\\fz\\" + kBuildTexts[i][0];
    qoTestWriteFile(path, i == chosen ? (bytes.empty() ? std::string() : bytes.substr(1)) : kBuildTexts[i][1]);
  }
  std::string built = output + "\\fz.mdef";
  DeleteFileA(built.c_str());
  mdefWinBuild build;
  build.setFolders(source.c_str(), output.c_str());
  bool done = build.buildModule("fz");
  bool written = GetFileAttributesA(built.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (!done) return written ? qoFuzzBroken : qoFuzzRefused;
  mdefDef loaded;
  mdefMidi reader;
  return written && reader.load(built.c_str(), loaded) == 0 ? qoFuzzAccepted : qoFuzzBroken;
}

}  // namespace

void qoFuzzAddOtherTargets(std::vector<qoFuzzTarget>& targets) {
  targets.push_back({"clipboard records", clipSeeds, clipRead, nullptr, 256, 1 << 20});
  // No refusal: see smfRead.
  targets.push_back({"MIDI export settings", smfSeeds, smfRead, nullptr, 16, 256 << 10});
  targets.push_back({"module definition", mdefSeeds, mdefRead, nullptr, 64, 256 << 10});
  targets.push_back({"module definition header", mdefSeeds, mdefHeaderRead, nullptr, 8, 256 << 10});
  targets.push_back({"module definition texts", buildTextSeeds, buildTextRead, nullptr, 64, 1 << 20});
}
