// Fuzz targets of the sound side's whole files whose records name other
// files: the stand-alone workspace file (with the old workstation records
// that carry instrument references, embedded instruments, their outside
// waves and the oldest main-node record), the installer's instrument
// package and the convolution unit's preset with its impulse file. Each
// planted WAVE file has a frame count of its own, so a read that opened
// one it must not is seen by what it loaded; the drive listing catches any
// file made outside.
#include <windows.h>

#include <cmath>
#include <cstring>
#include <string>

#include "../sound/data/suTestText.h"
#include "muiMain.h"
#include "qoByteBuffer.h"
#include "qoClock.h"
#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoMessageBox.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "suCodec.h"
#include "suFileReader.h"
#include "suFileWriter.h"
#include "suFxCatalog.h"
#include "suFxConvolution.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "suInstaller.h"
#include "suKeyMap.h"
#include "suKeyNode.h"
#include "suKeyNoteTable.h"
#include "suMainKeyNode.h"
#include "suObjWriter.h"
#include "suOpenInstList.h"
#include "suPresetStore.h"
#include "suRack.h"
#include "suWaveData.h"
#include "suWaveItem.h"
#include "suWorkspaceReader.h"
#include "suWorkspaceWriter.h"
#include "suWs.h"
#include "waveBuffer.h"
#include "waveBufferFiles.h"
#include "waveOpContext.h"

// A namespace of its own: the fuzz sources are built as one unit.
namespace soundFilesFuzz {

// ---------------------------------------------------------------------------
// The places: the sound folder, a folder for the file read (its "beside"
// folder) and one that is neither. All lie among the driver's scratch files,
// so only a write that leaves them shows in the drive listing.

std::string soundRoot() { return qoFuzzScratch("sfsnd"); }
std::string otherFolder() { return qoFuzzScratch("sfother"); }
std::string besideFolder(const char* what) { return qoFuzzScratch(std::string("sf") + what); }

// The planted WAVE files and the frames that tell them apart.
const int kInsideFrames = 64;
const int kBesideFrames = 80;
const int kOutsideFrames = 96;
std::string insideWave() { return soundRoot() + "\\wave\\fz.wav"; }
std::string outsideWave() { return otherFolder() + "\\fz.wav"; }
const char* const kNetworkWave = "\\\\host\\share\\fz.wav";

BOOL WINAPI noFlush(HANDLE) { return TRUE; }

// The files a read writes in the sound folder are made as ever, only not
// flushed to the disk: a flush per input would make the run wait on the
// machine's disk rather than read.
const qoFileSafeWriteApi& unflushedCalls() {
  static qoFileSafeWriteApi calls = [] {
    qoFileSafeWriteApi c = fileSafeWriteSystemApi();
    c.flushFileBuffers = noFlush;
    return c;
  }();
  return calls;
}

class pathsHost : public muiMain {
public:
  pathsHost() : m_before(muiMain::install(this)), m_calls(fileSafeWriteInstallApi(&unflushedCalls())) {
    CreateDirectoryA(soundRoot().c_str(), nullptr);
  }
  ~pathsHost() override {
    fileSafeWriteInstallApi(m_calls);
    muiMain::install(m_before);
  }
  qoStr soundRootFolder() override { return qoStr(soundRoot().c_str()); }

private:
  muiMain* m_before;
  const qoFileSafeWriteApi* m_calls;
};

bool plantWave(const std::string& path, int frames) {
  waveBuffer wave(frames, 8000.0, 1);
  for (int32_t i = 0; i < frames; ++i) wave.writeSample(i, ((i % 7) + 1) / 10.0);
  return waveSaveRange(qoStr(path.c_str()), wave, 0, frames) == 0;
}

// Whether a wave holds a planted file's samples (scaled alike, as a
// normalised load leaves them): a refused outside file leaves its wave
// silent over its marks, which may well span as many frames.
bool plantedSamples(const waveBuffer& wave) {
  const double first = wave.frameCount > 7 ? wave.readSample(0) : 0.0;
  if (first == 0.0) return false;
  for (int32_t i = 1; i < 7; ++i)
    if (std::fabs(wave.readSample(i) / first - (i + 1)) > 0.05) return false;
  return true;
}

// The inside and outside files; beside files are planted by each row.
bool plantWaves() {
  CreateDirectoryA(soundRoot().c_str(), nullptr);
  CreateDirectoryA((soundRoot() + "\\wave").c_str(), nullptr);
  CreateDirectoryA(otherFolder().c_str(), nullptr);
  return plantWave(insideWave(), kInsideFrames) && plantWave(outsideWave(), kOutsideFrames);
}

uint32_t le32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

void putLe32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::string bufferBytes(const qoByteBuffer& out) { return std::string((const char*)out.data, out.size); }

struct bytesOut {
  std::string s;
  bytesOut& u8(int v) {
    s += (char)(v & 0xFF);
    return *this;
  }
  bytesOut& u16(int v) { return u8(v).u8(v >> 8); }
  bytesOut& i32(int v) { return u16(v).u16(v >> 16); }
  bytesOut& text(const std::string& t) { return u8((int)t.size()).raw(t); }
  bytesOut& dbl(double v) {
    char b[8];
    memcpy(b, &v, 8);
    s.append(b, 8);
    return *this;
  }
  bytesOut& raw(const std::string& t) {
    s += t;
    return *this;
  }
  // An effect set record of n empty positions.
  bytesOut& emptySet(int n) { return u8(0).u8(n).raw(std::string(n, '\0')); }
};

// ---------------------------------------------------------------------------
// The workspace file: magic field of 16 bytes, major, minor, the payload's
// byte sum, its length, then the payload (a version byte, a short text and
// the workspace block).

const int kWsHeadBytes = 26;
std::string wsFilePath() { return besideFolder("ws") + "\\fz.zkw"; }
std::string wsBesideWave() { return besideFolder("ws") + "\\beside.wav"; }

void wsFixChecksum(std::string& bytes) {
  if (bytes.size() < kWsHeadBytes) return;
  const int32_t stored = (int32_t)le32At(bytes, 22);
  size_t length = bytes.size() - kWsHeadBytes;
  if (stored >= 0 && (size_t)stored < length) length = (size_t)stored;
  putLe32(bytes, 18, (uint32_t)byteSum16(bytes.data() + kWsHeadBytes, (int)length));
}

std::string wsFile(const std::string& block, std::vector<qoFuzzField>& fields) {
  const std::string payload = bytesOut().u8(0).text("fz").raw(block).s;
  return qoFuzzContainer("QOMV-WS", true, 1, 6, payload, &fields);
}

// A kind-1 instrument whose four waves live in outside files (in the sound
// folder, beside the workspace, elsewhere, on the network) and whose key
// node at note 60 is a main node; written as an embedded body with the node
// in its oldest record form (version 0, two extra nodes of 1000 frames).
bool oldBody(std::string& body) {
  suContentInstFile doc;
  doc.header.kind = 1;
  doc.header.instType = 1;
  doc.header.name = "FzEmb";
  suInstContent* content = doc.contents.append(new suInstContent());
  content->newKeyMap();
  content->name = "Old";
  waveOpContext ctx;
  const std::string named[4] = {insideWave(), wsBesideWave(), outsideWave(), kNetworkWave};
  for (int i = 0; i < 4; ++i) {
    suWaveItem* wave = content->waves.append(new suWaveItem());
    wave->setup(ctx, ("W" + std::to_string(i)).c_str(), 100.0);
    wave->data.fileRef.external = 1;
    wave->data.fileRef.path = named[i].c_str();
  }
  suMainKeyNode* node = static_cast<suMainKeyNode*>(suKeyNode::createOfKind(2));
  node->sampleRate = 12345.0;
  content->layers.at(0)->notes.setAt(60, node);
  suObjWriter writer;
  writer.compact = 1;
  qoByteBuffer out;
  if (writer.writeInstBody(&out, doc) != 0) return false;
  body = bufferBytes(out);
  // The compact record (version 1, the rate, ..., version 3 of its extra
  // part) becomes the version-0 form.
  std::string mark(1, '\1');
  const double rate = 12345.0;
  mark.append(reinterpret_cast<const char*>(&rate), 8);
  const size_t at = body.find(mark);
  if (at == std::string::npos || at + 28 > body.size() || body[at + 20] != 3) return false;
  std::string old("\0\0\0\0", 4);
  for (int i = 0; i < 2; ++i) {
    old += std::string("\1\0\1", 3);
    const char frames[4] = {(char)0xE8, 0x03, 0, 0};
    old.append(frames, 4);
  }
  body.replace(at + 20, 8, old);
  return true;
}

// A work instrument of the preset tree a reference names.
bool plantPreset(const std::string& name) {
  suPresetStore place;
  place.kind = suPresetStore::kindWork;
  place.name = name.c_str();
  const std::string path = str(place.filePath());
  CreateDirectoryA((soundRoot() + "\\inst").c_str(), nullptr);
  CreateDirectoryA((soundRoot() + "\\inst\\Work Preset").c_str(), nullptr);
  suContentInstFile doc;
  doc.header.kind = 1;
  doc.header.instType = 1;
  doc.header.name = name.c_str();
  suInstContent* content = doc.contents.append(new suInstContent());
  content->newKeyMap();
  content->name = "normal";
  suInstId id;
  id.create();
  return !path.empty() && suFileWriter().writeInstrument(path.c_str(), &doc, id, doc.header) == 0;
}

// The old workstation steps' instrument records: a reference block (an
// instrument of the preset tree and one found nowhere), an old slot of
// version 0 holding the embedded instrument, and an empty group block.
bool legacyRecords(std::string& refs, std::string& slots) {
  std::string body;
  if (!plantPreset("FzRef") || !oldBody(body)) return false;
  suCodec codec;
  suWsWriter writer;
  qoByteBuffer refList;
  refList.appendUInt8(0);
  refList.appendUInt8(0);
  refList.appendInt16(2);
  for (const char* name : {"FzRef", "FzGone"}) {
    suContentInstFile doc;
    doc.header.kind = 1;
    doc.header.path = (soundRoot() + "\\inst\\Work Preset\\" + name + ".vqswork").c_str();
    doc.header.program = 12;
    doc.header.category = 4;
    if (writer.writeInstRef(refList, doc) != 0) return false;
  }
  refs = bufferBytes(refList);
  suPresetStore header;
  header.kind = 1;
  header.instType = 1;
  header.nameFromFile = false;
  header.name = "FzEmb";
  qoByteBuffer info;
  suObjWriter obj;
  if (obj.writeInstInfo(&info, header) != 0) return false;
  bytesOut embedded;
  embedded.u8(2).raw(bufferBytes(info)).text("").text("").text("FzEmb").i32((int)body.size()).raw(body);
  bytesOut slot;
  slot.u8(0).u8(0).u8(1).u8(2);
  for (int i = 0; i < 8; ++i) slot.u8(3 + i);
  slot.u8(codec.toStoredShift456(6)).raw(embedded.s).emptySet(0);
  slots = bytesOut().u8(0).u8(1).raw(slot.s).s;
  return true;
}

// The block around a workstation part: version 3, no modules, an empty
// settings store, the rack's name.
std::string blockAround(const std::string& part) {
  return bytesOut().u8(3).u8(0).u8(0).u16(0).u8(0).u16(0).u8(0).text("Old").u8(1).raw(part).s;
}

// Every wave of the documents the workstation holds: the frames loaded from
// their outside files.
bool loadedOutside(const suOpenInstList& list, int* inside, int* beside) {
  bool outside = false;
  for (int d = 0; d < list.count(); ++d) {
    const suContentInstFile* doc = dynamic_cast<const suContentInstFile*>(list.at(d));
    if (!doc) continue;
    for (int c = 0; c < doc->contents.count(); ++c) {
      const suInstContent* content = doc->contents.at(c);
      for (int w = 0; content && w < content->waves.count(); ++w) {
        const int frames = content->waves.at(w)->data.frameCount;
        if (frames == kOutsideFrames && plantedSamples(content->waves.at(w)->data)) outside = true;
        if (inside && frames == kInsideFrames) ++*inside;
        if (beside && frames == kBesideFrames) ++*beside;
      }
    }
  }
  return outside;
}

std::string rackState(suRack& rack) {
  qoByteBuffer out;
  suWorkspaceWriter writer;
  if (writer.writeAll(out, rack, true) != 0) return "(not written)";
  return bufferBytes(out);
}

struct wsRead {
  int rc = -1;
  bool outside = false;
  int inside = 0;
  int beside = 0;
};

// The file read into the rack; the documents the old slots handed to the
// workstation are looked at, then dropped (the reader's slots first).
wsRead wsLoad(const std::string& bytes) {
  wsRead r;
  pathsHost host;
  CreateDirectoryA(besideFolder("ws").c_str(), nullptr);
  if (!qoTestWriteFile(wsFilePath(), bytes)) return r;
  suRack& rack = *suRack::instance();
  {
    suWorkspaceReader reader;
    r.rc = reader.readFile(nullptr, qoStr(wsFilePath().c_str()), rack);
  }
  r.outside = loadedOutside(rack.workstation.openInstruments, &r.inside, &r.beside);
  rack.workstation.openInstruments.deleteAll();
  DeleteFileA(wsFilePath().c_str());
  return r;
}

bool wsSeeds(std::vector<qoFuzzSeed>& seeds) {
  pathsHost host;
  suRack* rack = suRack::instance();
  if (!rack || !plantWaves()) return false;
  CreateDirectoryA(besideFolder("ws").c_str(), nullptr);
  if (!plantWave(wsBesideWave(), kBesideFrames)) return false;
  // Our writer's block.
  std::vector<qoFuzzField> fields;
  seeds.push_back(qoFuzzSeed{wsFile(rackState(*rack), fields), fields});
  std::string refs, slots;
  if (!legacyRecords(refs, slots)) return false;
  const std::string groups = bytesOut().u8(0).u8(0).s;
  bytesOut temperament;
  temperament.u8(0).dbl(440.0);
  for (int i = 0; i < 12; ++i) temperament.dbl(0.0);
  // Record version 3 through the workstation reader, then the version-0
  // part of the block (its own three steps).
  const std::string v3 = bytesOut().u8(1).u8(3).emptySet(3).emptySet(7).u8(0).raw(refs).raw(slots).raw(groups)
                             .raw(temperament.s).s;
  const std::string v0 = bytesOut().u8(0).emptySet(3).raw(slots).raw(groups).s;
  for (const std::string& part : {v3, v0}) {
    fields.clear();
    seeds.push_back(qoFuzzSeed{wsFile(blockAround(part), fields), fields});
    // The old records must be reached: the embedded instrument arrives with
    // its waves from the sound folder and beside the file, none from
    // elsewhere.
    const wsRead r = wsLoad(seeds.back().bytes);
    if (r.rc != 0 || r.outside || r.inside != 1 || r.beside != 1) return false;
  }
  return true;
}

// Accepted: no wave came from outside the sound folder and the file's own.
// Refused: the rack and its workstation are as they were (the whole state
// the writer stores, compared byte for byte), which also leaves them ready
// for the next file; the reader itself is made afresh for every file.
qoFuzzAnswer wsFileRead(const std::string&, const std::string& bytes, const std::string&) {
  suRack& rack = *suRack::instance();
  const std::string before = rackState(rack);
  const wsRead r = wsLoad(bytes);
  if (r.outside) return qoFuzzBroken;
  if (r.rc == 0) return qoFuzzAccepted;
  return rackState(rack) == before ? qoFuzzRefused : qoFuzzBroken;
}

// ---------------------------------------------------------------------------
// The installer's package: the header read, then the copy into the preset
// tree, every question answered yes and the progress window's wait left
// out.

std::string packagePath() { return besideFolder("pkg") + "\\Fz.vqsinst"; }

int answerYes(HWND__*, const char*, const char*, unsigned) { return IDYES; }
void noWait(uint32_t) {}

struct installScope {
  qoMessageBoxFn boxes = qoMessageBoxInstall(answerYes);
  qoWaitFn wait = qoWaitInstall(noWait);
  ~installScope() {
    qoWaitInstall(wait);
    qoMessageBoxInstall(boxes);
  }
};

// Whether path, made absolute, lies below folder (compared without case).
bool below(const std::string& folder, const std::string& path) {
  char full[MAX_PATH * 2];
  const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  if (n == 0 || n >= sizeof full) return false;
  const std::string prefix = folder + "\\";
  return strlen(full) > prefix.size() && _strnicmp(full, prefix.c_str(), prefix.size()) == 0;
}

// 0 installed (and the copy checked: the package's bytes, inside the
// preset tree; then removed with the folders made for it), 1 refused, -1
// a broken contract.
int installOnce(const std::string& bytes) {
  pathsHost host;
  installScope scope;
  CreateDirectoryA(besideFolder("pkg").c_str(), nullptr);
  if (!qoTestWriteFile(packagePath(), bytes)) return -1;
  suInstaller installer;
  if (!installer.prepare(nullptr, qoStr(packagePath().c_str()))) return -1;
  const int rc = installer.install();
  const std::string placed = str(installer.store.filePath());
  DeleteFileA(packagePath().c_str());
  if (rc != suInstaller::kInstalled) {
    // Refused: nothing at the place the header names.
    return !placed.empty() && GetFileAttributesA(placed.c_str()) != INVALID_FILE_ATTRIBUTES ? -1 : 1;
  }
  const bool whole = below(soundRoot() + "\\inst", placed) && qoTestReadFile(placed) == bytes;
  DeleteFileA(placed.c_str());
  // The folders the install made below the preset folder go too.
  const std::string preset = str(installer.store.presetFolder(installer.store.kind));
  std::string folder = placed;
  for (size_t cut = folder.find_last_of('\\'); cut != std::string::npos; cut = folder.find_last_of('\\')) {
    folder.resize(cut);
    if (preset.empty() || !below(preset, folder)) break;
    RemoveDirectoryA(folder.c_str());
  }
  return whole ? 0 : -1;
}

bool packageSeeds(std::vector<qoFuzzSeed>& seeds) {
  pathsHost host;
  const std::string path = qoFuzzScratch("seed.vqsinst");
  suInstId id;
  id.create();
  // An installed kind filed under its space, and a work kind.
  for (int kind : {suPresetStore::kindInstalled, suPresetStore::kindWork}) {
    suContentInstFile doc;
    doc.header.kind = kind;
    doc.header.instType = 1;
    doc.header.nameFromFile = false;
    doc.header.name = "Fz";
    doc.header.distSpace = "Orchestra";
    suInstContent* content = doc.contents.append(new suInstContent());
    content->newKeyMap();
    content->name = "normal";
    if (suFileWriter().writeInstrument(path.c_str(), &doc, id, doc.header) != 0) return false;
    const std::string bytes = qoTestReadFile(path);
    std::vector<qoFuzzField> fields{{10, 2}};
    for (size_t at = 10 + 2 + 28; at + 8 <= bytes.size(); at += 8 + le32At(bytes, at)) fields.push_back({(int)at, 4});
    seeds.push_back(qoFuzzSeed{bytes, fields});
  }
  DeleteFileA(path.c_str());
  return true;
}

// The block checksums after the identifier record, as the instrument file.
void packageFixChecksums(std::string& bytes) {
  size_t at = 10 + 2 + 28;
  while (at + 8 <= bytes.size()) {
    uint32_t size = le32At(bytes, at);
    const size_t left = bytes.size() - at - 8;
    const bool whole = (int32_t)size >= 0 && size <= left;
    if (!whole) size = (uint32_t)left;
    putLe32(bytes, at + 4, (uint32_t)byteSum16(bytes.data() + at + 8, (int)size));
    if (!whole) return;
    at += 8 + size;
  }
}

// Refused: nothing at the place the header names (installOnce); the
// installer is made afresh for every package.
qoFuzzAnswer packageRead(const std::string&, const std::string& bytes, const std::string&) {
  const int rc = installOnce(bytes);
  if (rc < 0) return qoFuzzBroken;
  return rc == 0 ? qoFuzzAccepted : qoFuzzRefused;
}

// ---------------------------------------------------------------------------
// The convolution preset: its blob names the impulse file, read on load
// only from the sound folder or beside the preset.

std::string irPresetPath() { return besideFolder("ir") + "\\fz.vqsfx"; }
std::string irBesideWave() { return besideFolder("ir") + "\\beside.wav"; }

suFx* convolutionUnit() {
  suWs& ws = suRack::instance()->workstation;
  return createEffect(ws.fxCatalog.findByLongName("Convolution"), 2, true, true);
}

struct irRead {
  int rc = -1;
  int frames = 0;
  bool unchanged = false;
};

irRead irLoad(const std::string& bytes) {
  irRead r;
  pathsHost host;
  CreateDirectoryA(besideFolder("ir").c_str(), nullptr);
  if (!qoTestWriteFile(irPresetPath(), bytes)) return r;
  suFx* unit = convolutionUnit();
  suFxConvolution* conv = dynamic_cast<suFxConvolution*>(unit);
  if (!conv) {
    delete unit;
    return r;
  }
  conv->irData.setGain(7.0);
  r.rc = suFileReader().readEffectPreset(qoStr(irPresetPath().c_str()), *conv,
                                         suRack::instance()->workstation.services());
  r.frames = conv->irData.sourceWave.frameCount;
  r.unchanged = conv->irData.path.length() == 0 && conv->irData.gain == 7.0 && r.frames == 0;
  delete unit;
  DeleteFileA(irPresetPath().c_str());
  return r;
}

bool irSeeds(std::vector<qoFuzzSeed>& seeds) {
  pathsHost host;
  if (!suRack::instance() || !plantWaves()) return false;
  CreateDirectoryA(besideFolder("ir").c_str(), nullptr);
  if (!plantWave(irBesideWave(), kBesideFrames)) return false;
  const std::string path = qoFuzzScratch("seed.vqsfx");
  const struct {
    std::string impulse;
    int frames;  // loaded from it
  } named[] = {{insideWave(), kInsideFrames}, {irBesideWave(), kBesideFrames}, {outsideWave(), 0}, {kNetworkWave, 0}};
  for (const auto& n : named) {
    suFx* unit = convolutionUnit();
    suFxConvolution* conv = dynamic_cast<suFxConvolution*>(unit);
    if (!conv) {
      delete unit;
      return false;
    }
    conv->irData.path = n.impulse.c_str();
    conv->irData.setGain(-6.0);
    const int rc = suFileWriter().writeEffectPreset(path.c_str(), *conv);
    delete unit;
    if (rc != 0) return false;
    const std::string bytes = qoTestReadFile(path);
    std::vector<qoFuzzField> fields{{12, 2}};
    for (size_t at = 12 + 2; at + 8 <= bytes.size(); at += 8 + le32At(bytes, at)) fields.push_back({(int)at, 4});
    seeds.push_back(qoFuzzSeed{bytes, fields});
    // Each seed reaches the impulse load as its place says.
    const irRead r = irLoad(bytes);
    if (r.rc != 0 || r.frames != n.frames) return false;
  }
  DeleteFileA(path.c_str());
  return true;
}

void irFixChecksums(std::string& bytes) {
  size_t at = 12 + 2;
  while (at + 8 <= bytes.size()) {
    uint32_t size = le32At(bytes, at);
    const size_t left = bytes.size() - at - 8;
    const bool whole = (int32_t)size >= 0 && size <= left;
    if (!whole) size = (uint32_t)left;
    putLe32(bytes, at + 4, (uint32_t)byteSum16(bytes.data() + at + 8, (int)size));
    if (!whole) return;
    at += 8 + size;
  }
}

// Accepted: the impulse came from the sound folder or beside the preset, or
// from no file. Refused: the unit is as it was, and a good preset reads.
qoFuzzAnswer irPresetRead(const std::string&, const std::string& bytes, const std::string& goodPath) {
  const irRead r = irLoad(bytes);
  if (r.frames == kOutsideFrames) return qoFuzzBroken;
  if (r.rc == 0) return qoFuzzAccepted;
  if (!r.unchanged) return qoFuzzBroken;
  return irLoad(qoTestReadFile(goodPath)).rc == 0 ? qoFuzzRefused : qoFuzzBroken;
}

}  // namespace soundFilesFuzz

void qoFuzzAddSoundFileTargets(std::vector<qoFuzzTarget>& targets) {
  using namespace soundFilesFuzz;
  targets.push_back({"workspace file", wsSeeds, wsFileRead, wsFixChecksum, 512, 48 << 20});
  targets.push_back({"instrument package", packageSeeds, packageRead, packageFixChecksums, 16, 256 << 10});
  targets.push_back({"impulse preset", irSeeds, irPresetRead, irFixChecksums, 16, 256 << 10});
}
