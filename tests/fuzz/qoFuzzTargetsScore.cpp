// Fuzz targets of the score library: the score container and its payload,
// the sound environment, the part presets, the start-up and settings
// containers, the record store of the binary scores 7.1 to 8.14 and the
// text scores of every version that has a reader.
#include <windows.h>

#include <string>

#include "../score/io/text/qofOldContainerBytes.h"
#include "qoByteBuffer.h"
#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoMemReader.h"
#include "qoaSettings.h"
#include "qocPartSettings.h"
#include "qocScore.h"
#include "qofData.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "qofPartDocReader.h"
#include "qofPartDocWriter.h"
#include "qofScoreImport.h"
#include "qofScorePayloadReader.h"
#include "qofSettingsReader.h"
#include "qofSettingsWriter.h"
#include "qofStartupLayout.h"
#include "suRack.h"

namespace {

// A small score: conductor and one part, two sections of bars.
qocScore* smallScore() {
  qocScore* score = qocScore::instance();
  score->reset();
  score->appendPart(1);
  score->insertSection(0, 1920, 2);
  score->insertSection(2, 1440, 1);
  return score;
}

bool scoreSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.qom");
  qofDocWriter writer;
  if (writer.writeScore(path.c_str(), smallScore()) != 0) return false;
  qoFuzzSeed s{qoFuzzReadFile(path), {{16 + 2 + 4, 4}}};
  seeds.push_back(s);
  return true;
}

qoFuzzAnswer scoreRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qofDocReader reader;
  qocScore* score = qocScore::instance();
  if (reader.readScore(nullptr, path.c_str(), score) == 0) return qoFuzzAccepted;
  // The caller discards a partly read score: the next read must fill it.
  qofDocReader again;
  return again.readScore(nullptr, goodPath.c_str(), score) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool payloadSeeds(std::vector<qoFuzzSeed>& seeds) {
  qoByteBuffer out;
  qofDocWriter writer;
  qocScore* score = smallScore();
  if (writer.writeSaveTime(out, score) != 0 || writer.writeScoreBody(out, score) != 0) return false;
  seeds.push_back(qoFuzzSeed{std::string((const char*)out.data, out.size), {}});
  return true;
}

qoFuzzAnswer payloadRead(const std::string&, const std::string& bytes, const std::string& goodPath) {
  qocScore* score = qocScore::instance();
  score->reset();
  qoMemReader in(bytes.data(), (int)bytes.size());
  qofScorePayloadReader reader(nullptr);
  if (reader.readScore(in, score) == 0) return qoFuzzAccepted;
  score->reset();
  std::string good = qoFuzzReadFile(goodPath);
  qoMemReader goodIn(good.data(), (int)good.size());
  qofScorePayloadReader again(nullptr);
  return again.readScore(goodIn, score) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool soundEnvSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.zkw");
  qofDocWriter writer;
  if (writer.writeSoundEnv(path.c_str()) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoFuzzReadFile(path), {{(int)strlen("QOMV-0900-ZKW") + 1 + 2 + 4, 4}}});
  return true;
}

qoFuzzAnswer soundEnvRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qofDocReader reader;
  if (reader.readSoundEnv(nullptr, path.c_str()) == 0) return qoFuzzAccepted;
  qofDocReader again;
  return again.readSoundEnv(nullptr, goodPath.c_str()) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool partSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.part");
  qocPartSettings settings;
  settings.name = "Piano";
  settings.kind = 2;
  settings.setStaffKind(2);
  qofPartDocWriter writer;
  if (writer.writePart(path.c_str(), settings) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoFuzzReadFile(path), {{(int)strlen("QOMV-0900-PART") + 1 + 2 + 4, 4}}});
  return true;
}

qoFuzzAnswer partRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qocPartSettings settings;
  qofPartDocReader reader;
  if (reader.readPart(path.c_str(), settings) == 0) return qoFuzzAccepted;
  qofPartDocReader again;
  return again.readPart(goodPath.c_str(), settings) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool startupSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.startup");
  qofWindowPlacement placement;
  placement.left = 40;
  placement.top = 30;
  placement.maximized = 0;
  qofStartupWriter writer;
  if (writer.write(path.c_str(), placement) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoFuzzReadFile(path), {{(int)strlen("QOMV-0900-STARTUP") + 1 + 2 + 4, 4}}});
  return true;
}

qoFuzzAnswer startupRead(const std::string& path, const std::string&, const std::string&) {
  qofWindowPlacement placement;
  placement.left = 11;
  qofStartupReader reader;
  if (reader.read(path.c_str(), placement) == 0) return qoFuzzAccepted;
  // A failure leaves the placement as it was.
  qofWindowPlacement fresh;
  bool same = placement.left == 11 && placement.top == fresh.top && placement.width == fresh.width &&
              placement.height == fresh.height && placement.maximized == fresh.maximized;
  return same ? qoFuzzRefused : qoFuzzBroken;
}

bool settingsSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string path = qoFuzzScratch("seed.qomvacfg");
  qofSettingsWriter writer;
  if (writer.writeFile(path.c_str(), *qoaSettings::instance(), *suRack::instance()) != 0) return false;
  seeds.push_back(qoFuzzSeed{qoFuzzReadFile(path), {{(int)strlen("QOMV-0900-CONF") + 1 + 2 + 4, 4}}});
  return true;
}

qoFuzzAnswer settingsRead(const std::string& path, const std::string&, const std::string& goodPath) {
  qoaSettings settings;
  qofSettingsReader reader;
  if (reader.readFile(path.c_str(), settings, *suRack::instance()) == 0) return qoFuzzAccepted;
  qofSettingsReader again;
  return again.readFile(goodPath.c_str(), settings, *suRack::instance()) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

// The record store of the binary scores 7.1 to 8.14: a container of
// sections of records, as oldContainer lays it out.
bool recordStoreSeeds(std::vector<qoFuzzSeed>& seeds) {
  using namespace oldContainer;
  std::vector<Section> sections = {
      section(143, 1, header143("Song")),
      section(149, 1, settings149(120, 2)),
      section(145, 2, part145(0, "Flute", "Fl.") + part145(1, "Horn", "Hn.", 2, 3)),
      section(152, 1, slot152(1, "Module")),
      section(156, 2, named156("a") + named156("b")),
  };
  qoFuzzSeed s;
  s.bytes = container(sections);
  // The section count, each section's start and length, the content's
  // length and each section's record count.
  s.fields.push_back(qoFuzzField{18, 2});
  int at = 20, start = 0;
  for (const Section& sec : sections) {
    s.fields.push_back(qoFuzzField{at + 2, 4});
    s.fields.push_back(qoFuzzField{at + 6, 4});
    at += 12;
  }
  s.fields.push_back(qoFuzzField{at, 4});
  int content = at + 4;
  for (const Section& sec : sections) {
    s.fields.push_back(qoFuzzField{content + start, 4});
    start += (int)sec.bytes.size();
  }
  seeds.push_back(s);
  return true;
}

// Each section's checksum over its place in the content.
void fixRecordStore(std::string& bytes) {
  if (bytes.size() < 20) return;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
  int count = b[18] | (b[19] << 8);
  int content = 20 + count * 12 + 4;
  if (count > 64 || content > (int)bytes.size()) return;
  qoFsMem mem;
  mem.writeRaw(bytes.data() + content, (int)bytes.size() - content);
  for (int i = 0; i < count; ++i) {
    int at = 20 + i * 12;
    long long start = (long long)(b[at + 2] | (b[at + 3] << 8) | (b[at + 4] << 16)) | ((long long)b[at + 5] << 24);
    long long length = (long long)(b[at + 6] | (b[at + 7] << 8) | (b[at + 8] << 16)) | ((long long)b[at + 9] << 24);
    if (start < 0 || length <= 0 || start + length > mem.size()) continue;
    int sum = mem.checksum((int)start, (int)(start + length - 1));
    bytes[at + 10] = (char)(sum & 0xFF);
    bytes[at + 11] = (char)((sum >> 8) & 0xFF);
  }
}

bool storeEmpty(qofData& store) {
  for (int i = 0; i < qofData::kCodedKindCount; ++i) {
    qoDataRecordList* list = store.list(qofData::kCodedKinds[i]);
    if (list && list->count() != 0) return false;
  }
  return true;
}

qoFuzzAnswer recordStoreRead(const std::string& path, const std::string&, const std::string&) {
  qofData store;
  qofScoreImport import;
  int major = 0, minor = 0;
  if (!import.probe(nullptr, path.c_str(), &major, &minor)) return qoFuzzRefused;
  if (major != 7 && major != 8) return qoFuzzRefused;
  if (import.readByVersion(nullptr, store, path.c_str(), major, minor)) return qoFuzzAccepted;
  // A file that fails anywhere leaves every kind empty.
  return storeEmpty(store) ? qoFuzzRefused : qoFuzzBroken;
}

// Text scores, written by hand from their line forms: the free-compatible
// writers of 2.0 to 3.0 are not built yet.
bool text20Seeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{"QOMVA 2.0\n"
                             "channel\n{\n0 1 0 64 100 40 0 0 x Piano\n9 0 0 64 100 40 0 0 x Drums\n"
                             "3 48 2 30 90 20 5 6 x Strings\n}\n"
                             "part\n{\n0\n9\n3\n}\nframe\n{\n1 0 1920\n1 1 1920\n}\n",
                             {}});
  return true;
}

bool text25Seeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{"QOMVA 2.5\n"
                             "channel\n{\n0 1 0 64 100 40 0 0 x Piano\n9 0 0 64 110 40 0 0 x Kit\n}\n"
                             "part\n{\n0\n9\n9\n}\nframe\n{\n1 0 1920\n}\n"
                             "drum\n{\nx 36 y 9 4 Bass\nx 38 y 5 0 Snare\nx 42 y 1 1 Hat\n}\n",
                             {}});
  return true;
}

const char kScore43[] =
    "QOMVA 4.3\ntitle 'Old Song'\ntpqn 480\ndrum-version 1\n"
    "effect.reb.30\n{\nlevel 100\n}\n"
    "channel.43\n{\n1 1 0 64 100 40 0 0 x Piano - - 1 0 0 127 0 0 0 2\n"
    "10 1 0 64 100 40 0 0 x Kit - - 1 0 0 127 0 0 0 0\n}\n"
    "part.30\n{\n1 0 Conductor\n1 1 Piano\n10 2 Kit\n}\n"
    "frame.30\n{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n"
    "drum.30\n{\n36 x 9 4 'Bass Drum'\n38 x 5 0 'Snare Drum'\n}\n"
    "item.30\n{\n30 1 0 1 480 10 3001\n49 1 1 2 0 4 9002\n}\n";

bool text30Seeds(std::vector<qoFuzzSeed>& seeds) {
  std::string s = kScore43;
  s.replace(0, 9, "QOMVA 3.0");
  size_t from = s.find("channel.43"), to = s.find("part.30");
  s.erase(from, to - from);
  seeds.push_back(qoFuzzSeed{s, {}});
  return true;
}

bool text43Seeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{kScore43, {}});
  return true;
}

bool text49Seeds(std::vector<qoFuzzSeed>& seeds) {
  std::string s = kScore43;
  s.replace(0, 9, "QOMVA 4.9");
  seeds.push_back(qoFuzzSeed{s + "system.prm.49\n{\nmodule GS\nprm.name chorus\n}\ntempo 100\n", {}});
  return true;
}

bool text60Seeds(std::vector<qoFuzzSeed>& seeds) {
  seeds.push_back(qoFuzzSeed{
      "QOMVA 6.0\n"
      "part.60\n{\nhead\nnormal\tline5\t0\tPiano\t1\t0\ndrum\tline5\t0\tKit\t1\t9\n}\n"
      "frame.30\n{\n1 0 1920 0 0\n1 1 1920 0 0\n}\n"
      "item.30\n{\n}\n",
      {}});
  return true;
}

qoFuzzAnswer textRead(const std::string& path, const std::string&, const std::string&) {
  qofData store;
  qofScoreImport import;
  int major = 0, minor = 0;
  if (!import.probe(nullptr, path.c_str(), &major, &minor)) return qoFuzzRefused;
  return import.readByVersion(nullptr, store, path.c_str(), major, minor) ? qoFuzzAccepted : qoFuzzRefused;
}

}  // namespace

void qoFuzzAddScoreTargets(std::vector<qoFuzzTarget>& targets) {
  // A score's objects are larger than their stored bytes; the constant
  // covers the empty score and rack a read starts from.
  targets.push_back({"score container", scoreSeeds, scoreRead, qoFuzzFixContainer, 512, 4 << 20});
  targets.push_back({"score payload", payloadSeeds, payloadRead, nullptr, 512, 4 << 20});
  targets.push_back({"sound environment", soundEnvSeeds, soundEnvRead, qoFuzzFixContainer, 512, 4 << 20});
  targets.push_back({"part preset", partSeeds, partRead, qoFuzzFixContainer, 256, 1 << 20});
  targets.push_back({"start-up container", startupSeeds, startupRead, qoFuzzFixContainer, 16, 256 << 10});
  targets.push_back({"settings container", settingsSeeds, settingsRead, qoFuzzFixContainer, 64, 4 << 20});
  targets.push_back({"record store 7.1-8.14", recordStoreSeeds, recordStoreRead, fixRecordStore, 256, 1 << 20});
  // The text scores: one row per version reader (7.0 joins here).
  targets.push_back({"text score 2.0", text20Seeds, textRead, nullptr, 256, 1 << 20});
  targets.push_back({"text score 2.5", text25Seeds, textRead, nullptr, 256, 1 << 20});
  targets.push_back({"text score 3.0", text30Seeds, textRead, nullptr, 256, 1 << 20});
  targets.push_back({"text score 4.3", text43Seeds, textRead, nullptr, 256, 1 << 20});
  targets.push_back({"text score 4.9", text49Seeds, textRead, nullptr, 256, 1 << 20});
  targets.push_back({"text score 6.0", text60Seeds, textRead, nullptr, 256, 1 << 20});
}
