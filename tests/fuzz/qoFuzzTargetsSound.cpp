// Fuzz targets of the built-in sound source's files: the instrument index,
// instrument files, sound-data files and the effect and ambience presets.
// Every seed is written by the program's own writers.
#include <windows.h>

#include <cstring>
#include <string>

#include "../sound/data/suFxCodecTestUtil.h"
#include "../sound/data/suTestText.h"
#include "muiMain.h"
#include "qoByteBuffer.h"
#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoMemReader.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "suAmbience.h"
#include "suDataReader.h"
#include "suFileReader.h"
#include "suFileWriter.h"
#include "suFxSetItem.h"
#include "suInfoListReader.h"
#include "suInfoListWriter.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "suInstInfo.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suKeyNoteTable.h"
#include "suMainKeyNode.h"
#include "suObjWriter.h"
#include "suPresetStore.h"
#include "suRack.h"
#include "suWaveData.h"
#include "suWaveItem.h"
#include "suWs.h"
#include "suWsSettingsReader.h"
#include "suWsSettingsWriter.h"
#include "waveBuffer.h"
#include "waveBufferFiles.h"
#include "waveOpContext.h"

namespace {

// A list that owns its records, as the workstation's does.
class soundFuzzInfoList {
public:
  soundFuzzInfoList() {}
  soundFuzzInfoList(const soundFuzzInfoList&) = delete;
  soundFuzzInfoList& operator=(const soundFuzzInfoList&) = delete;
  ~soundFuzzInfoList() { deleteOwnedItems(items); }
  qoPtrList<suInstInfo*> items;
};

// Offsets of the index file: magic (11), version, block size, block
// checksum, then the block (byte 0, int32 0, count).
const int kIndexVersionAt = 11;
const int kIndexSizeAt = 13;
const int kIndexCountAt = 13 + 8 + 5;

int soundFuzzLe32(const std::string& bytes, int at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<int>(v);
}

void soundFuzzPut32(std::string& bytes, int at, int value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

// The checksums of the blocks that follow one another from start (int32
// size, int32 sum, the bytes) made right again, up to the first block whose
// size the file cannot hold (its sum then covers what is there).
void soundFuzzFixBlocks(std::string& bytes, int start) {
  int at = start;
  while (at >= 0 && static_cast<size_t>(at) + 8 <= bytes.size()) {
    int size = soundFuzzLe32(bytes, at);
    const int left = static_cast<int>(bytes.size()) - at - 8;
    const bool whole = size >= 0 && size <= left;
    if (!whole) size = left;
    soundFuzzPut32(bytes, at + 4, byteSum16(bytes.data() + at + 8, size));
    if (!whole) return;
    at += 8 + size;
  }
}

// The stored version and the size of every block the seed holds, for the
// mutator's edge values.
std::vector<qoFuzzField> soundFuzzFields(const std::string& bytes, int versionAt, int start) {
  std::vector<qoFuzzField> fields{{versionAt, 2}};
  int at = start;
  while (at >= 0 && static_cast<size_t>(at) + 8 <= bytes.size()) {
    fields.push_back({at, 4});
    at += 8 + soundFuzzLe32(bytes, at);
  }
  return fields;
}

void indexFixChecksum(std::string& bytes) { soundFuzzFixBlocks(bytes, kIndexSizeAt); }

void indexFill(suInstInfo& info, int n) {
  info.id.valid = true;
  info.id.date = 20261215;
  info.id.time = 120000 + n;
  for (int i = 0; i < suInstId::wordCount; ++i) info.id.uniqueWords[i] = 0x1000u * uint32_t(i + 1) + uint32_t(n);
  info.storageArea = 1 + n % 2;
  info.headerFlag = n % 2;
  info.name = n ? "Horn" : "Piano";
  info.instKind = n % 2 ? 6 : 1;
  info.category = 10 + n;
  info.group = 1 + n;
  info.dataState = n;
  info.distributable = n % 2;
  info.dataFlag = 1;
  info.space = "Orchestra";
  info.subfolder = n ? "Brass" : "";
  info.path = n ? "D:\\snd\\inst\\System Preset\\Orchestra\\Horn.vqsinst" : "D:\\snd\\inst\\Work Preset\\Piano.vqswork";
}

bool indexSeeds(std::vector<qoFuzzSeed>& seeds) {
  const std::string path = qoFuzzScratch("seed.vqsindex");
  for (int records : {3, 0}) {
    soundFuzzInfoList list;
    for (int i = 0; i < records; ++i) {
      suInstInfo* info = new suInstInfo();
      list.items.append(info);
      indexFill(*info, i);
    }
    if (suInfoListWriter().writeInfoFile(path.c_str(), list.items) != 0) return false;
    seeds.push_back(qoFuzzSeed{qoTestReadFile(path),
                               {{kIndexVersionAt, 2}, {kIndexSizeAt, 4}, {kIndexCountAt, 4}}});
  }
  DeleteFileA(path.c_str());
  return true;
}

// Accepted: every record is there. Refused: the records read before the
// failure stay, each whole, and the reader still reads a good file.
qoFuzzAnswer indexRead(const std::string& path, const std::string&, const std::string& goodPath) {
  soundFuzzInfoList list;
  const int result = suInfoListReader().readInfoFile(path.c_str(), list.items);
  for (int i = 0; i < list.items.count(); ++i) {
    const suInstInfo* info = list.items.get(i);
    if (!info || !info->id.valid) return qoFuzzBroken;
  }
  if (result == 0) return qoFuzzAccepted;
  soundFuzzInfoList good;
  return suInfoListReader().readInfoFile(goodPath.c_str(), good.items) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

// ---------------------------------------------------------------------------
// Instrument, sound-data and preset files

// A host whose sound folder is a scratch folder of this process (the
// driver's own files), installed for the object's life: the sound-data
// files of instruments lie beside them there.
class soundFuzzHost : public muiMain {
public:
  soundFuzzHost() : m_root(qoFuzzScratch("snd")), m_before(muiMain::install(this)) {
    CreateDirectoryA(m_root.c_str(), nullptr);
  }
  ~soundFuzzHost() override { muiMain::install(m_before); }
  qoStr soundRootFolder() override { return qoStr(m_root.c_str()); }
  // An instrument path outside the preset tree, in the scratch folder.
  static std::string instrumentPath() { return qoFuzzScratch("fz.vqswork"); }

private:
  std::string m_root;
  muiMain* m_before;
};

// Magic and NUL, uint16 version, the identifier record (28 bytes).
void instFixChecksums(std::string& bytes) { soundFuzzFixBlocks(bytes, 10 + 2 + 28); }
void dataFixChecksums(std::string& bytes) { soundFuzzFixBlocks(bytes, 10 + 2 + 28); }
// Magic and NUL, uint16 version.
void fxPresetFixChecksums(std::string& bytes) { soundFuzzFixBlocks(bytes, 12 + 2); }
void ambPresetFixChecksums(std::string& bytes) { soundFuzzFixBlocks(bytes, 13 + 2); }

void soundFuzzIdentify(suInstId& id) {
  id.valid = true;
  id.date = 20261215;
  id.time = 171500;
  for (int i = 0; i < suInstId::wordCount; ++i) id.uniqueWords[i] = 0xF00D0000u + uint32_t(i);
}

// A kind-1 work instrument with two contents: the first with two waves and
// an effect set holding a unit, the second empty.
void soundFuzzFill(suContentInstFile& doc) {
  doc.header.kind = 1;
  doc.header.instType = 1;
  doc.header.name = "Fz";
  doc.header.program = 12;
  doc.header.category = 4;
  suInstContent* first = doc.contents.append(new suInstContent());
  first->newKeyMap();
  first->name = "Grand";
  waveOpContext ctx;
  const char* names[] = {"Attack", "Body"};
  for (const char* name : names) {
    suWaveItem* wave = first->waves.append(new suWaveItem());
    // One second at 100 Hz: small seeds, so the mutations reach every record.
    wave->setup(ctx, name, 100.0);
  }
  suFxSetItem* wet = first->effects.append(new suFxSetItem());
  wet->setName("Hall");
  wet->effects.set(3, fxMakeUnit(1234, 0.5, "Echo"));
  suInstContent* second = doc.contents.append(new suInstContent());
  second->newKeyMap();
  second->name = "Soft";
}

bool instSeeds(std::vector<qoFuzzSeed>& seeds) {
  fxCodecServices services;
  fxServicesScope scope(&services);
  const std::string path = qoFuzzScratch("seed.vqswork");
  suInstId id;
  soundFuzzIdentify(id);
  for (int kind : {1, 5, 6}) {
    suInstFile* doc = services.createInstrument(kind);
    if (!doc) return false;
    suContentInstFile* content = dynamic_cast<suContentInstFile*>(doc);
    if (kind == 1 && content) soundFuzzFill(*content);
    doc->header.kind = 1;
    doc->header.instType = kind;
    doc->header.name = "Fz";
    const int rc = suFileWriter().writeInstrument(path.c_str(), doc, id, doc->header);
    delete doc;
    if (rc != 0) return false;
    const std::string bytes = qoTestReadFile(path);
    seeds.push_back(qoFuzzSeed{bytes, soundFuzzFields(bytes, 10, 10 + 2 + 28)});
  }
  DeleteFileA(path.c_str());
  return true;
}

// The whole load: accepted with a document, refused without one (a failed
// load deletes what it built), and a good file still loads.
qoFuzzAnswer instRead(const std::string& path, const std::string&, const std::string& goodPath) {
  // The effect records find their catalogue through the installed services.
  fxCodecServices services;
  fxServicesScope scope(&services);
  suInstFile* doc = nullptr;
  const int rc = suFileReader().loadInstrument(nullptr, path.c_str(), &services, false, &doc);
  const bool gotDoc = doc != nullptr;
  delete doc;
  if (rc == 0) return gotDoc ? qoFuzzAccepted : qoFuzzBroken;
  if (gotDoc) return qoFuzzBroken;
  suInstFile* good = nullptr;
  const int again = suFileReader().loadInstrument(nullptr, goodPath.c_str(), &services, false, &good);
  delete good;
  return again == 0 ? qoFuzzRefused : qoFuzzBroken;
}

// The header alone, as the instrument list reads every file.
qoFuzzAnswer instHeaderRead(const std::string& path, const std::string&, const std::string& goodPath) {
  suPresetStore header;
  suInstId id;
  if (suFileReader().loadInstHeader(path.c_str(), id, header) == 0) return qoFuzzAccepted;
  suPresetStore good;
  suInstId goodId;
  return suFileReader().loadInstHeader(goodPath.c_str(), goodId, good) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool dataSeeds(std::vector<qoFuzzSeed>& seeds) {
  soundFuzzHost host;
  fxCodecServices services;
  fxServicesScope scope(&services);
  suContentInstFile doc;
  soundFuzzFill(doc);
  doc.renderSoundData(nullptr);
  suInstId id;
  soundFuzzIdentify(id);
  const std::string key = soundFuzzHost::instrumentPath();
  if (suFileWriter().writeSoundData(key.c_str(), &doc, id) != 0) return false;
  const std::string data = str(host.soundDataPath(qoStr(key.c_str())));
  const std::string bytes = qoTestReadFile(data);
  seeds.push_back(qoFuzzSeed{bytes, soundFuzzFields(bytes, 10, 10 + 2 + 28)});
  DeleteFileA(data.c_str());
  return true;
}

// The sound-data file's blocks, then its summary and body records into a
// kind-1 document. Nothing is rebuilt or written back.
int dataLoad(const std::string& bytes) {
  soundFuzzHost host;
  fxCodecServices services;
  fxServicesScope scope(&services);
  const std::string key = soundFuzzHost::instrumentPath();
  const std::string data = str(host.soundDataPath(qoStr(key.c_str())));
  if (!qoTestWriteFile(data, bytes)) return -1;
  suFileReader reader;
  qoByteBuffer summary;
  qoByteBuffer body;
  suInstId id;
  int rc = reader.readDataFile(key.c_str(), &summary, &body, id);
  if (rc == 0) {
    suContentInstFile doc;
    soundFuzzFill(doc);
    qoMemReader s(summary.data, summary.size);
    rc = reader.dataReader->readDataSummary(&s, doc);
    qoMemReader b(body.data, body.size);
    if (rc == 0) rc = reader.dataReader->readDataBody(&b, doc);
  }
  DeleteFileA(data.c_str());
  return rc;
}

qoFuzzAnswer dataRead(const std::string&, const std::string& bytes, const std::string& goodPath) {
  if (dataLoad(bytes) == 0) return qoFuzzAccepted;
  return dataLoad(qoTestReadFile(goodPath)) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool fxPresetSeeds(std::vector<qoFuzzSeed>& seeds) {
  const std::string path = qoFuzzScratch("seed.prs");
  fxCodecUnit* unit = fxMakeUnit(77, 0.25, "Echo");
  const int rc = suFileWriter().writeEffectPreset(path.c_str(), *unit);
  delete unit;
  if (rc != 0) return false;
  const std::string bytes = qoTestReadFile(path);
  seeds.push_back(qoFuzzSeed{bytes, soundFuzzFields(bytes, 12, 12 + 2)});
  DeleteFileA(path.c_str());
  return true;
}

// Whole or not at all: a refused preset leaves the unit as it was.
qoFuzzAnswer fxPresetRead(const std::string& path, const std::string&, const std::string& goodPath) {
  fxCodecServices services;
  fxCodecUnit* unit = fxMakeUnit(5, 1.0, "Before");
  const int rc = suFileReader().readEffectPreset(path.c_str(), *unit, &services);
  const bool unchanged = unit->blob == 5 && unit->gain == 1.0;
  delete unit;
  if (rc == 0) return qoFuzzAccepted;
  if (!unchanged) return qoFuzzBroken;
  fxCodecUnit* good = fxMakeUnit(5, 1.0, "Before");
  const int again = suFileReader().readEffectPreset(goodPath.c_str(), *good, &services);
  delete good;
  return again == 0 ? qoFuzzRefused : qoFuzzBroken;
}

bool ambPresetSeeds(std::vector<qoFuzzSeed>& seeds) {
  const std::string path = qoFuzzScratch("seed.amb");
  suAmbience ambience;
  if (suFileWriter().writeAmbiencePreset(path.c_str(), ambience) != 0) return false;
  const std::string bytes = qoTestReadFile(path);
  seeds.push_back(qoFuzzSeed{bytes, soundFuzzFields(bytes, 13, 13 + 2)});
  DeleteFileA(path.c_str());
  return true;
}

qoFuzzAnswer ambPresetRead(const std::string& path, const std::string&, const std::string& goodPath) {
  suAmbience ambience;
  if (suFileReader().readAmbiencePreset(path.c_str(), ambience) == 0) return qoFuzzAccepted;
  suAmbience good;
  return suFileReader().readAmbiencePreset(goodPath.c_str(), good) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

// The workstation's settings record: what the rack's writer writes, and a
// version-6 record built byte by byte with a legacy item of each kind.
void wsSettingsPut(std::string& bytes, int count, uint32_t value) {
  for (int i = 0; i < count; ++i) bytes += (char)(uint8_t)(value >> (8 * i));
}

void wsSettingsFilter(std::string& bytes) {
  bytes.append(1, '\0');
  for (int section = 0; section < 3; ++section) {
    bytes += '\1';
    bytes.append(section == 2 ? 16 : 8, '\x40');
    bytes += '\x9C';
  }
}

bool wsSettingsSeeds(std::vector<qoFuzzSeed>& seeds) {
  suRack* rack = suRack::instance();
  if (!rack) return false;
  suWs& ws = rack->workstation;
  ws.lastSpace = "Work";
  ws.lastSubfolder = "Strings";
  qoByteBuffer current;
  if (!suWsSettingsWriter().writeSettings(current, ws)) return false;
  const std::string v8((const char*)current.data, current.size);
  seeds.push_back(qoFuzzSeed{v8, {{41, 1}}});

  std::string v6;
  v6 += '\6';
  v6 += '\1';
  v6.append(2, '\0');
  wsSettingsFilter(v6);
  v6.append(3, '\0');
  wsSettingsFilter(v6);
  v6 += '\0';
  const int countAt = (int)v6.size();
  wsSettingsPut(v6, 2, 2);
  // Without a wave (stored kind 2).
  v6.append(std::string("\0\2\0\5plain", 9));
  v6.append(16, '\0');
  v6 += "\x32\x02";
  wsSettingsFilter(v6);
  // With a wave (stored kind 1) of no frames.
  v6.append(std::string("\0\1\0\4wave", 8));
  v6.append(8, '\0');
  const double rate = 44100.0;
  uint64_t rateBits;
  memcpy(&rateBits, &rate, 8);
  wsSettingsPut(v6, 4, (uint32_t)rateBits);
  wsSettingsPut(v6, 4, (uint32_t)(rateBits >> 32));
  wsSettingsPut(v6, 4, 7);
  v6 += "\x50\x01";
  wsSettingsFilter(v6);
  v6 += '\0';
  const int frameBytesAt = (int)v6.size();
  wsSettingsPut(v6, 4, 0);
  wsSettingsPut(v6, 4, 0);
  wsSettingsPut(v6, 4, 0);
  v6.append(7, '\0');
  v6.append(std::string("\xCE\x1E\1\0\0", 5));
  seeds.push_back(qoFuzzSeed{v6, {{countAt, 2}, {frameBytesAt, 4}, {frameBytesAt + 4, 4}}});
  return true;
}

qoFuzzAnswer wsSettingsRead(const std::string&, const std::string& bytes, const std::string& goodPath) {
  suWs& ws = suRack::instance()->workstation;
  qoMemReader r(bytes.data(), (int)bytes.size());
  if (suWsSettingsReader().readSettings(r, ws)) return qoFuzzAccepted;
  const std::string good = qoTestReadFile(goodPath);
  qoMemReader g(good.data(), (int)good.size());
  return suWsSettingsReader().readSettings(g, ws) ? qoFuzzRefused : qoFuzzBroken;
}

// ---------------------------------------------------------------------------
// Header readers: the identifiers and versions the instrument list and the
// sound-data check read without loading a file.

// readInstId of the file, then instFileVersion of the same bytes at the
// place the preset store names.
int instIdLoad(const std::string& bytes) {
  soundFuzzHost host;
  suPresetStore header;
  header.kind = suPresetStore::kindWork;
  header.name = "FzId";
  const std::string placed = str(header.filePath());
  CreateDirectoryA(str(host.instrumentFolder()).c_str(), nullptr);
  CreateDirectoryA(str(host.workPresetFolder()).c_str(), nullptr);
  if (placed.empty() || !qoTestWriteFile(placed, bytes)) return -1;
  suFileReader reader;
  suInstId id;
  int rc = reader.readInstId(placed.c_str(), id);
  qoStr opened;
  int version = 0;
  const int versionRc = reader.instFileVersion(opened, version, header);
  if (!rc) rc = versionRc;
  DeleteFileA(placed.c_str());
  return rc;
}

qoFuzzAnswer instIdRead(const std::string&, const std::string& bytes, const std::string& goodPath) {
  if (instIdLoad(bytes) == 0) return qoFuzzAccepted;
  return instIdLoad(qoTestReadFile(goodPath)) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

// readDataId, dataFileVersion and readDataFlag of a sound-data file.
int dataIdLoad(const std::string& bytes) {
  soundFuzzHost host;
  const std::string key = soundFuzzHost::instrumentPath();
  const std::string data = str(host.soundDataPath(qoStr(key.c_str())));
  if (!qoTestWriteFile(data, bytes)) return -1;
  suFileReader reader;
  suInstId id;
  int rc = reader.readDataId(key.c_str(), id);
  int version = 0;
  const int versionRc = reader.dataFileVersion(key.c_str(), version);
  int flag = 0;
  const int flagRc = reader.readDataFlag(key.c_str(), flag);
  if (!rc) rc = versionRc;
  if (!rc) rc = flagRc;
  DeleteFileA(data.c_str());
  return rc;
}

qoFuzzAnswer dataIdRead(const std::string&, const std::string& bytes, const std::string& goodPath) {
  if (dataIdLoad(bytes) == 0) return qoFuzzAccepted;
  return dataIdLoad(qoTestReadFile(goodPath)) == 0 ? qoFuzzRefused : qoFuzzBroken;
}

// ---------------------------------------------------------------------------
// Path-driven loads and old record forms: an instrument whose waves name
// outside WAVE files (one in the sound folder, one on the network), and one
// whose key node is the oldest main-node record with two extra nodes. The
// mutations reach the stored paths; the drive listing catches any file
// made outside.

std::string extWavePath() { return qoFuzzScratch("snd") + "\\wave\\fz.wav"; }

bool extSeeds(std::vector<qoFuzzSeed>& seeds) {
  soundFuzzHost host;
  fxCodecServices services;
  fxServicesScope scope(&services);
  CreateDirectoryA((qoFuzzScratch("snd") + "\\wave").c_str(), nullptr);
  waveBuffer wave(64, 8000.0, 2);
  for (int32_t i = 0; i < 64; ++i) wave.writeSample(i, (i % 9) / 10.0);
  if (waveSaveRange(qoStr(extWavePath().c_str()), wave, 0, 64) != 0) return false;
  const std::string path = qoFuzzScratch("seed-ext.vqswork");
  suInstId id;
  soundFuzzIdentify(id);
  // Two waves held in outside files.
  {
    suContentInstFile doc;
    soundFuzzFill(doc);
    suInstContent* first = doc.contents.at(0);
    const std::string named[2] = {extWavePath(), "\\\\host\\share\\fz.wav"};
    for (int i = 0; i < 2; ++i) {
      suWaveData& data = first->waves.at(i)->data;
      data.fileRef.external = 1;
      data.fileRef.path = named[i].c_str();
    }
    if (suFileWriter().writeInstrument(path.c_str(), &doc, id, doc.header) != 0) return false;
    const std::string bytes = qoTestReadFile(path);
    seeds.push_back(qoFuzzSeed{bytes, soundFuzzFields(bytes, 10, 10 + 2 + 28)});
  }
  // The oldest main node: its compact record replaced by version 0 with two
  // extra nodes of 1000 frames each, the content block's size and sum put
  // right.
  {
    suContentInstFile doc;
    soundFuzzFill(doc);
    suMainKeyNode* node = static_cast<suMainKeyNode*>(suKeyNode::createOfKind(2));
    node->sampleRate = 12345.0;
    doc.contents.at(0)->layers.at(0)->notes.setAt(60, node);
    suFileWriter writer;
    writer.objWriter->compact = 1;
    if (writer.writeInstrument(path.c_str(), &doc, id, doc.header) != 0) return false;
    std::string bytes = qoTestReadFile(path);
    std::string mark(1, '\1');
    const double rate = 12345.0;
    mark.append(reinterpret_cast<const char*>(&rate), 8);
    const size_t at = bytes.find(mark);
    const int headerAt = 10 + 2 + 28;
    const int contentAt = headerAt + 8 + soundFuzzLe32(bytes, headerAt);
    if (at == std::string::npos || (int)at < contentAt || bytes[at + 20] != 3) return false;
    std::string old("\0\0\0\0", 4);
    for (int i = 0; i < 2; ++i) {
      old += std::string("\1\0\1", 3);
      const char frames[4] = {(char)0xE8, 0x03, 0, 0};
      old.append(frames, 4);
    }
    bytes.replace(at + 20, 8, old);
    soundFuzzPut32(bytes, contentAt, soundFuzzLe32(bytes, contentAt) + (int)old.size() - 8);
    instFixChecksums(bytes);
    seeds.push_back(qoFuzzSeed{bytes, soundFuzzFields(bytes, 10, 10 + 2 + 28)});
  }
  DeleteFileA(path.c_str());
  return true;
}

// The whole load under a host with a sound folder, as instRead reads.
qoFuzzAnswer extRead(const std::string& path, const std::string& bytes, const std::string& goodPath) {
  soundFuzzHost host;
  return instRead(path, bytes, goodPath);
}

}  // namespace

void qoFuzzAddSoundTargets(std::vector<qoFuzzTarget>& targets) {
  targets.push_back({"instrument index", indexSeeds, indexRead, indexFixChecksum, 16, 256 << 10});
  targets.push_back({"instrument header", instSeeds, instHeaderRead, instFixChecksums, 16, 256 << 10});
  targets.push_back({"instrument file", instSeeds, instRead, instFixChecksums, 64, 4 << 20});
  targets.push_back({"sound-data file", dataSeeds, dataRead, dataFixChecksums, 64, 4 << 20});
  targets.push_back({"effect preset", fxPresetSeeds, fxPresetRead, fxPresetFixChecksums, 16, 256 << 10});
  targets.push_back({"ambience preset", ambPresetSeeds, ambPresetRead, ambPresetFixChecksums, 16, 256 << 10});
  targets.push_back({"workstation settings", wsSettingsSeeds, wsSettingsRead, nullptr, 16, 4 << 20});
  targets.push_back({"instrument identifiers", instSeeds, instIdRead, instFixChecksums, 4, 64 << 10});
  targets.push_back({"sound-data identifiers", dataSeeds, dataIdRead, dataFixChecksums, 4, 64 << 10});
  targets.push_back({"instrument outside files", extSeeds, extRead, instFixChecksums, 64, 4 << 20});
}
