// Fuzz targets of the score library's small files: the part preset's
// older "QOMV-PART-0805" form, the temperament files, the tempo presets,
// the item menus and the transposition list.
#include <windows.h>

#include <cmath>
#include <cstring>
#include <string>

#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoStrList.h"
#include "qoaPath.h"
#include "qocItemMenu.h"
#include "qocItemMenuEntry.h"
#include "qocItemMenuList.h"
#include "qocPartPresets.h"
#include "qocPartSettings.h"
#include "qocTemper.h"
#include "qocTempoList.h"
#include "qocTempoListEntry.h"
#include "qocTrans.h"

namespace {

// An older-form preset as its layout gives it: magic and NUL, version,
// name and short name (length byte and bytes), transposition (2 bytes),
// staff kind, clef, clef position, sound kind, instrument code (2 bytes).
std::string old0805(int version, const std::string& name, const std::string& shortName, int soundKind,
                    int instrument) {
  std::string s("QOMV-PART-0805", 15);
  s += (char)version;
  s += (char)name.size() + name;
  s += (char)shortName.size() + shortName;
  s += "\xFD\xFF";  // -3 semitones
  s += (char)1;     // five-line staff
  s += (char)2;
  s += (char)-1;
  s += (char)soundKind;
  s += (char)(instrument & 0xFF);
  s += (char)((instrument >> 8) & 0xFF);
  return s;
}

bool preset0805Seeds(std::vector<qoFuzzSeed>& seeds) {
  // A normal part, the whole default kit and a single drum key; the name
  // lengths are the form's only stored lengths.
  struct {
    int version, sound, instrument;
  } kinds[] = {{3, 1, 1}, {4, 17, 0}, {3, 18, 140}};
  for (const auto& k : kinds) {
    qoFuzzSeed s{old0805(k.version, "Piano", "Pf.", k.sound, k.instrument), {{16, 1}, {22, 1}}};
    seeds.push_back(s);
  }
  return true;
}

// A folder of this process that holds the damaged preset alone.
std::string presetFolder() {
  static std::string folder;
  if (folder.empty()) {
    folder = qoFuzzScratch("presets");
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  return folder;
}

// Read as the add-part dialog does: the folder's presets listed, probed
// and read by form.
qoFuzzAnswer preset0805Read(const std::string&, const std::string& bytes, const std::string& goodPath) {
  std::string folder = presetFolder();
  qoTestWriteFile(folder + "\\damaged.prs", bytes);
  qocPartPresets presets;
  presets.loadFolder(folder.c_str());
  if (presets.count() == 1) {
    const qocPartSettings* r = presets.at(0);
    // What it took is a part the dialog can add: normal or drum, a clef
    // the codes know.
    bool sane = (r->kind == 2 || r->kind == 3) && r->clefCode >= 0 && r->clefCode <= 4 &&
                r->instrumentCode >= 0 && r->instrumentCode <= 192;
    return sane ? qoFuzzAccepted : qoFuzzBroken;
  }
  if (presets.count() != 0) return qoFuzzBroken;
  // Skipped: nothing was appended, and the store reads a good file next.
  return presets.read0805(goodPath.c_str()) && presets.count() == 1 ? qoFuzzRefused : qoFuzzBroken;
}

// A temperament with ratios and a tonic other than C, by its own writer.
bool temperSeeds(std::vector<qoFuzzSeed>& seeds) {
  qocTemper temper;
  temper.setHz(442.0);
  temper.setCentRange(25.0);
  temper.setWaveHz(3.5);
  temper.storedKey = 2;
  for (int i = 0; i < 12; ++i) temper.setCents(i, (i % 5) * 3.25 - 6.0);
  temper.muls[7] = 3;
  temper.divs[7] = 2;
  temper.muls[4] = 5;
  temper.divs[4] = 4;
  std::string path = qoFuzzScratch("seed.temper");
  if (!temper.save(path.c_str())) return false;
  seeds.push_back(qoFuzzSeed{qoTestReadFile(path), {}});
  return true;
}

// Every byte string reads; what it leaves must still be a tuning.
qoFuzzAnswer temperRead(const std::string& path, const std::string&, const std::string&) {
  qocTemper temper;
  temper.setKey(5);
  if (!temper.load(path.c_str())) return qoFuzzRefused;
  bool sane = temper.key == 5 && temper.storedKey >= 0 && temper.storedKey <= 11 && temper.hz > 0 &&
              std::isfinite(temper.hz) && temper.centRange >= 0.01 && temper.centRange <= 100 &&
              temper.waveHz >= 0.01 && temper.waveHz <= 100;
  return sane ? qoFuzzAccepted : qoFuzzBroken;
}

// "tempo.txt" as its lines are laid out: tempo, TAB, name.
const char kTempoLines[] =
    "40\tGrave\r\n60\tLargo\r\n66\tLarghetto\r\n76\tAdagio\r\n108\tAndante\r\n"
    "120\tModerato\r\n132\tAllegretto\r\n144\tAllegro\tmolto\r\n168\tVivace\r\n208\tPresto\r\n";

bool tempoSeeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{kTempoLines, {}});
  return true;
}

size_t lineCount(const std::string& bytes) {
  size_t lines = 1;
  for (char c : bytes) lines += c == '\n' || c == '\r';
  return lines;
}

qoFuzzAnswer tempoRead(const std::string& path, const std::string& bytes, const std::string&) {
  qocTempoList list;
  if (!list.load(path.c_str())) return qoFuzzRefused;
  // At most an entry a line (long lines go on as lines of their own), and
  // no name holds a line end (a TAB may follow a lead byte: the field
  // reader takes it as the character's second byte).
  if ((size_t)list.entries.count() > lineCount(bytes) + bytes.size() / 1024) return qoFuzzBroken;
  for (int i = 0; i < list.entries.count(); ++i) {
    const char* name = list.entries.get(i)->name.text();
    if (name && (strchr(name, '\n') || strchr(name, '\r'))) return qoFuzzBroken;
  }
  return qoFuzzAccepted;
}

// Item menus as their format lays them out: headers with pairs in both
// forms, entries of notes, rests and a tempo.
const char kItemMenus[] =
    "menu\tnotes\tname=Notes\twx=40\twy=36\tcx=5\tcy=3\t;\r\n"
    "{\r\n"
    "\tix=1\tiy=2\t;\tnote\r\n"
    "\tix=2\tiy=2\t;\trest\r\n"
    "}\r\n"
    "menu\tsecond\tname\t=\tTempo\r\n"
    "{\r\n"
    "ix=0\tiy=0\t;\ttempo\tname=Allegro\ttempo=140\r\n"
    "\t\tix\t=\t6\tiy\t=\t2\t;\tnote\r\n"
    "}\r\n";

bool itemMenuSeeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{kItemMenus, {}});
  return true;
}

qoFuzzAnswer itemMenuRead(const std::string& path, const std::string&, const std::string&) {
  qocItemMenuList list;
  if (!list.load(path.c_str())) return qoFuzzRefused;
  // Every entry kept holds the item its text made.
  for (int m = 0; m < list.menus.count(); ++m) {
    qocItemMenu* menu = list.menus.get(m);
    if (!menu) return qoFuzzBroken;
    for (int e = 0; e < menu->entries.count(); ++e) {
      if (!menu->entries.get(e) || !menu->entries.get(e)->item) return qoFuzzBroken;
    }
  }
  return qoFuzzAccepted;
}

// "trans.txt": semitones, TAB, name.
const char kTransLines[] = "0\tC\r\n-2\tB\x81\xF3\r\n-3\tA\r\n-5\tG\r\n-7\tF\r\n2\tD\r\n-9\tEb\r\n12\toct.\r\n";

bool transSeeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{kTransLines, {}});
  return true;
}

// The list lives in the settings folder of the path service's home.
qoFuzzAnswer transRead(const std::string&, const std::string& bytes, const std::string&) {
  qoaPath* paths = qoaPath::instance();
  if (!paths) return qoFuzzRefused;
  CreateDirectoryA(paths->folder(11, false).text(), nullptr);
  qoTestWriteFile(paths->path(11, "trans.txt", false).text(), bytes);
  qoPtrList<int> numbers;
  qoStrList names;
  numbers.append(99);
  qocTrans trans;
  if (!trans.loadTransList(numbers, names)) return qoFuzzRefused;
  // One number and one name a line, the old ones gone.
  if (numbers.count() != names.count()) return qoFuzzBroken;
  if ((size_t)numbers.count() > lineCount(bytes) + bytes.size() / 256) return qoFuzzBroken;
  return qoFuzzAccepted;
}

}  // namespace

void qoFuzzAddModelTargets(std::vector<qoFuzzTarget>& targets) {
  // A part settings record and its default kit, whatever the file's size.
  targets.push_back({"part preset 0805", preset0805Seeds, preset0805Read, nullptr, 16, 256 << 10});
  // The tables are fixed; the name alone grows with the file.
  targets.push_back({"temperament", temperSeeds, temperRead, nullptr, 4, 64 << 10});
  // An entry and its name per line.
  targets.push_back({"tempo list", tempoSeeds, tempoRead, nullptr, 64, 64 << 10});
  // A menu or an entry with its item per line.
  targets.push_back({"item menu", itemMenuSeeds, itemMenuRead, nullptr, 256, 256 << 10});
  targets.push_back({"transposition list", transSeeds, transRead, nullptr, 64, 64 << 10});
}
