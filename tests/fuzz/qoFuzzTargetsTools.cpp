// Fuzz targets of the companion tools: the setup data of an installation
// package (as the installer reads it, and its expanded stream reached past
// the checksums), the packed-block decoder, the measures the installer and
// the packer take of package files, and the install options record the
// installer leaves in the registry.
#include <windows.h>

#include <string>

#include "qoByteBuffer.h"
#include "qoFileAccess.h"
#include "qoFuzzTarget.h"
#include "qoFuzzTargetRows.h"
#include "qoReg.h"
#include "qoStr.h"
#include "qoTextScan.h"
#include "qocExtension.h"
#include "qocFileCheck.h"
#include "qocFileEntry.h"
#include "qocFileGroup.h"
#include "qocInstallOptions.h"
#include "qocPackCode.h"
#include "qocPackDecoder.h"
#include "qocPackEncoder.h"
#include "qocSetup.h"
#include "qocSetupPacker.h"
#include "qocShortcut.h"

namespace {

// The setup data file's header: 16 bytes of magic, then expanded size,
// expanded sum, packed size and packed sum; the packed block follows.
const int kSetupHead = 16;
const int kSetupBlock = kSetupHead + 16;

std::string toolsLe32(unsigned v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += (char)((v >> (8 * i)) & 0xFF);
  return s;
}

std::string bufferBytes(const qoByteBuffer& b) {
  return b.size > 0 ? std::string(reinterpret_cast<const char*>(b.data), b.size) : std::string();
}

// A package as our packer lists one: two file groups (entries of every
// kind), a file check, two extensions and shortcuts on both lists.
bool fillSetup(qocSetup& setup) {
  setup.makerKey = "Tarnwick";
  setup.productKey = "Tarnwick Melvora";
  setup.publisher = "Tarnwick";
  setup.webAddress = "https://example.invalid/";
  setup.displayName = "qomva";
  setup.productFolder = "Tarnwick Melvora";
  setup.majorVersion = 9;
  setup.minorVersion = 77;
  setup.buildNumber = 230922;
  setup.uninstallerName = "removetool.exe";
  setup.iconName = "qomva.exe";
  setup.iconIndex = 1;
  qocFileGroup* top = new qocFileGroup();
  setup.groups.append(top);
  qocFileEntry* program = top->addEntry(1, "qomva.exe");
  program->size = 3;
  program->checksum = 0x12C;
  top->addEntry(2, "system");
  top->addEntry(1, "a.txt");
  top->addEntry(3, "");
  qocFileGroup* docs = new qocFileGroup();
  docs->groupFolder = "docs\\manual";
  setup.groups.append(docs);
  docs->addEntry(4, "");
  qocFileEntry* read = docs->addEntry(1, "read.txt");
  read->size = 5;
  read->checksum = 500;
  qocFileCheck* check = setup.fileChecks.append(new qocFileCheck());
  if (!check) return false;
  check->relativePath = "system\\a.txt";
  check->size = 7;
  check->checksum = 99;
  const char* extensions[] = {"qom", "ziv"};
  for (int i = 0; i < 2; ++i) {
    qocExtension* e = new qocExtension();
    e->typeName = qoStr("TarnwickMelvora.") + extensions[i];
    e->extension = extensions[i];
    e->program = "qomva.exe";
    e->iconIndex = 1;
    e->modeFilter = i * 2;
    setup.extensions.append(e);
  }
  for (int list = 0; list < 2; ++list) {
    qocShortcut* link = new qocShortcut();
    link->title = list ? "qomva" : "envtool";
    link->target = list ? "qomva.exe" : "tools\\envtool.exe";
    link->modeFilter = list;
    (list ? setup.desktopShortcuts : setup.startMenuShortcuts).append(link);
  }
  return true;
}

// The setup data file around a packed block, as the header describes it.
std::string setupFile(const std::string& stream, const std::string& block) {
  std::string head("QOPACK0004SETUP", 15);
  head += '\0';
  head += toolsLe32((unsigned)stream.size());
  head += toolsLe32((unsigned)byteSum16(stream.data(), (int)stream.size()));
  head += toolsLe32((unsigned)block.size());
  head += toolsLe32((unsigned)byteSum16(block.data(), (int)block.size()));
  return head + block;
}

// The stated sizes of the file and of its block: expanded and packed size,
// the block's own length and its code count.
std::vector<qoFuzzField> setupFields() {
  return {{kSetupHead, 4}, {kSetupHead + 8, 4}, {kSetupBlock, 4}, {kSetupBlock + 8, 2}};
}

bool setupSeeds(std::vector<qoFuzzSeed>& seeds) {
  qocSetup setup;
  if (!fillSetup(setup)) return false;
  qocSetupPacker packer;
  qoByteBuffer file;
  if (!packer.writeFile(setup, file)) return false;
  seeds.push_back(qoFuzzSeed{bufferBytes(file), setupFields()});
  // An empty package: every list empty, so counts of 0 are worth damaging.
  qocSetup bare;
  bare.makerKey = "m";
  bare.productKey = "p";
  bare.productFolder = "f";
  bare.uninstallerName = "u.exe";
  bare.iconName = "u.exe";
  qoByteBuffer small;
  if (!packer.writeFile(bare, small)) return false;
  seeds.push_back(qoFuzzSeed{bufferBytes(small), setupFields()});
  return true;
}

// The packed bytes' sum; the expanded sum needs the decoder and stays.
void fixSetup(std::string& bytes) {
  if ((int)bytes.size() < kSetupBlock) return;
  std::string block = bytes.substr(kSetupBlock);
  bytes.replace(kSetupHead + 12, 4, toolsLe32((unsigned)byteSum16(block.data(), (int)block.size())));
}

// A package folder of this process with the setup data in its place.
std::string packageWith(const std::string& bytes) {
  static std::string folder;
  if (folder.empty()) {
    folder = qoFuzzScratch("package");
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\setup").c_str(), nullptr);
  }
  qoTestWriteFile(folder + "\\setup\\setup.dat", bytes);
  return folder;
}

// After a failure every text and list is empty and every number 0.
bool setupCleared(const qocSetup& s) {
  return s.majorVersion == 0 && s.minorVersion == 0 && s.buildNumber == 0 && s.iconIndex == 0 &&
         s.makerKey.length() == 0 && s.productKey.length() == 0 && s.publisher.length() == 0 &&
         s.webAddress.length() == 0 && s.displayName.length() == 0 && s.productFolder.length() == 0 &&
         s.uninstallerName.length() == 0 && s.iconName.length() == 0 && s.groups.count() == 0 &&
         s.extensions.count() == 0 && s.startMenuShortcuts.count() == 0 && s.desktopShortcuts.count() == 0 &&
         s.fileChecks.count() == 0;
}

qoFuzzAnswer setupAnswer(qocSetup& setup, int result, const std::string& goodPath) {
  if (result == 0) return qoFuzzAccepted;
  if (!setupCleared(setup)) return qoFuzzBroken;
  // The same object takes a good package afterwards.
  return setup.load(packageWith(qoTestReadFile(goodPath)).c_str()) == 0 && setup.groups.count() > 0
             ? qoFuzzRefused
             : qoFuzzBroken;
}

qoFuzzAnswer setupRead(const std::string&, const std::string& bytes, const std::string& goodPath) {
  qocSetup setup;
  int result = setup.load(packageWith(bytes).c_str());
  return setupAnswer(setup, result, goodPath);
}

// The expanded stream, damaged and then packed and framed with the right
// sums, so that every input reaches the stream's own checks.
bool setupStreamSeeds(std::vector<qoFuzzSeed>& seeds) {
  qocSetup setup;
  if (!fillSetup(setup)) return false;
  qocSetupPacker packer;
  qoByteBuffer stream;
  if (!packer.writeStream(setup, stream)) return false;
  seeds.push_back(qoFuzzSeed{bufferBytes(stream), {}});
  return true;
}

qoFuzzAnswer setupStreamRead(const std::string&, const std::string& bytes, const std::string& goodPath) {
  qoByteBuffer block;
  qocPackEncoder encoder;
  if (!encoder.encode(reinterpret_cast<const uint8_t*>(bytes.data()), (int)bytes.size(), block))
    return qoFuzzRefused;
  qocSetup setup;
  int result = setup.load(packageWith(setupFile(bytes, bufferBytes(block))).c_str());
  if (result != 0) {
    if (!setupCleared(setup)) return qoFuzzBroken;
    // The good stream, framed the same way, loads into the same object.
    std::string good = qoTestReadFile(goodPath);
    qoByteBuffer goodBlock;
    if (!encoder.encode(reinterpret_cast<const uint8_t*>(good.data()), (int)good.size(), goodBlock))
      return qoFuzzBroken;
    return setup.load(packageWith(setupFile(good, bufferBytes(goodBlock))).c_str()) == 0 ? qoFuzzRefused
                                                                                        : qoFuzzBroken;
  }
  return qoFuzzAccepted;
}

// Blocks of our encoder: the setup stream, a text, one byte value alone
// (a code of one bit) and no data (an empty table). The named fields are
// the expanded length and the code count.
bool packSeeds(std::vector<qoFuzzSeed>& seeds) {
  qocSetup setup;
  qoByteBuffer stream;
  qocSetupPacker packer;
  if (!fillSetup(setup) || !packer.writeStream(setup, stream)) return false;
  std::string sources[] = {bufferBytes(stream), "a text of a few words, with repeats: a text, a text",
                           std::string(40, 'x'), std::string()};
  for (const std::string& data : sources) {
    qoByteBuffer block;
    qocPackEncoder encoder;
    if (!encoder.encode(reinterpret_cast<const uint8_t*>(data.data()), (int)data.size(), block)) return false;
    seeds.push_back(qoFuzzSeed{bufferBytes(block), {{0, 4}, {8, 2}}});
  }
  return true;
}

int statedLength(const std::string& bytes) {
  if (bytes.size() < 4) return -1;
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
  return (int)(b[0] | (b[1] << 8) | (b[2] << 16) | ((unsigned)b[3] << 24));
}

qoFuzzAnswer packRead(const std::string&, const std::string& bytes, const std::string& goodPath) {
  qocPackDecoder decoder(nullptr, 0);
  if (decoder.decode(bytes.data(), (int)bytes.size())) return qoFuzzAccepted;
  // A failed expansion keeps the stated length (or none, when refused
  // before the output was made) and frees its table.
  if (decoder.codes || decoder.codeCount != 0) return qoFuzzBroken;
  if (decoder.outputLength != 0 && (decoder.outputLength != statedLength(bytes) || !decoder.output))
    return qoFuzzBroken;
  std::string good = qoTestReadFile(goodPath);
  return decoder.decode(good.data(), (int)good.size()) ? qoFuzzRefused : qoFuzzBroken;
}

// Formats where every byte string is valid: a file's size and checksum.
bool anyBytesSeeds(std::vector<qoFuzzSeed>& seeds) {
  std::string bytes = "first line\r\nsecond line\r\n";
  for (int i = 0; i < 200; ++i) bytes += (char)(i * 7);
  seeds.push_back(qoFuzzSeed{bytes, {}});
  return true;
}

// byteSum16 as the setup data states it, counted here on its own.
int plainSum16(const std::string& bytes) {
  int sum = 0;
  for (unsigned char c : bytes) sum = (sum + c) & 0xFFFF;
  return sum;
}

qoFuzzAnswer fileCheckRead(const std::string& path, const std::string& bytes, const std::string&) {
  qocFileCheck check;
  check.fullPath = path.c_str();
  if (!check.measure()) return qoFuzzRefused;
  return check.size == (int)bytes.size() && check.checksum == plainSum16(bytes) ? qoFuzzAccepted : qoFuzzBroken;
}

qoFuzzAnswer fileEntryRead(const std::string& path, const std::string& bytes, const std::string&) {
  size_t slash = path.rfind('\\');
  qocFileEntry entry;
  entry.name = path.substr(slash + 1).c_str();
  if (!entry.loadContent(path.substr(0, slash).c_str())) return qoFuzzRefused;
  bool same = entry.size == (int)bytes.size() && entry.checksum == plainSum16(bytes) && entry.content &&
              std::string(reinterpret_cast<const char*>(entry.content), entry.size) == bytes;
  return same ? qoFuzzAccepted : qoFuzzBroken;
}

// The file layer's own measure: the size in the low 16 bits plus every
// byte, kept to 24 bits; and the first line as fgets gives it.
qoFuzzAnswer fileChecksumRead(const std::string& path, const std::string& bytes, const std::string&) {
  qoFileAccess files;
  int sum = (int)bytes.size() & 0xFFFF;
  for (unsigned char c : bytes) sum = (sum + c) & 0xFFFFFF;
  if (files.fileChecksum(path.c_str()) != sum) return qoFuzzBroken;
  qoStr line = files.readFirstLine(path.c_str());
  // Never more than the file holds up to its first line end.
  size_t end = bytes.find('\n');
  size_t most = end == std::string::npos ? bytes.size() : end + 1;
  return (size_t)line.length() <= most ? qoFuzzAccepted : qoFuzzBroken;
}

// The install options record as the installer's page saves it.
bool optionsSeeds(std::vector<qoFuzzSeed>& seeds) {
  qoStr key = qoFuzzScratch("options").c_str();
  key = key.fileName();
  qocInstallOptions options;
  options.mode = 1;
  options.scope = 2;
  options.registerExtensions = 1;
  options.startMenu = 1;
  options.desktop = 0;
  options.folder = "C:\\Program Files\\Tarnwick Melvora";
  if (!saveInstallOptions(HKEY_CURRENT_USER, key, options)) return false;
  int size = qoReg(HKEY_CURRENT_USER).maxValueSize(qoStr("SOFTWARE\\") + key + "\\config");
  std::string bytes(size > 0 ? size : 0, '\0');
  bool read = size > 0 && qoReg(HKEY_CURRENT_USER).getBinary(qoStr("SOFTWARE\\") + key + "\\config", &bytes[0], size);
  qoReg(HKEY_CURRENT_USER).deleteTree(qoStr("SOFTWARE\\") + key);
  if (!read) return false;
  seeds.push_back(qoFuzzSeed{bytes, {{6, 1}}});
  return true;
}

// The damaged bytes as the value under a key of this process, read back as
// the uninstaller does, and the key removed again.
qoFuzzAnswer optionsRead(const std::string&, const std::string& bytes, const std::string&) {
  qoStr product = qoStr(qoFuzzScratch("options").c_str()).fileName();
  qoReg registry(HKEY_CURRENT_USER);
  if (!registry.setBinary(qoStr("SOFTWARE\\") + product + "\\config", bytes.data(), (int)bytes.size()))
    return qoFuzzRefused;
  qocInstallOptions options;
  options.folder = "left over";
  bool read = loadInstallOptions(HKEY_CURRENT_USER, product, options);
  registry.deleteTree(qoStr("SOFTWARE\\") + product);
  if (read) return options.folder.length() <= 255 ? qoFuzzAccepted : qoFuzzBroken;
  // Refused: the record is cleared.
  bool cleared = options.mode == 0 && options.scope == 0 && options.registerExtensions == 0 &&
                 options.startMenu == 0 && options.desktop == 0 && options.folder.length() == 0;
  return cleared ? qoFuzzRefused : qoFuzzBroken;
}

}  // namespace

void qoFuzzAddToolsTargets(std::vector<qoFuzzTarget>& targets) {
  // The packed copy (1 x the file), the expanded stream the header states
  // (at most qocPackDecoder::maxLength, made before it is decoded, since a
  // code of length 0 expands from no bits at all) and the code table of at
  // most 32767 codes, allocated for the stated count; the records are made
  // from a stream that passed its checks.
  const int decoderMost = qocPackDecoder::maxLength + 32767 * (int)sizeof(qocPackCode);
  targets.push_back({"setup data", setupSeeds, setupRead, fixSetup, 64, decoderMost + (256 << 10)});
  // The stream is also packed here (our encoder, a few times the stream).
  targets.push_back({"setup data stream", setupStreamSeeds, setupStreamRead, nullptr, 256, 1 << 20});
  targets.push_back({"packed block", packSeeds, packRead, nullptr, 4, decoderMost + (64 << 10)});
  // Each reads the file whole into one buffer.
  targets.push_back({"file check", anyBytesSeeds, fileCheckRead, nullptr, 2, 64 << 10});
  targets.push_back({"file entry", anyBytesSeeds, fileEntryRead, nullptr, 2, 64 << 10});
  targets.push_back({"file checksum", anyBytesSeeds, fileChecksumRead, nullptr, 2, 64 << 10});
  // One buffer of the value's size.
  targets.push_back({"install options", optionsSeeds, optionsRead, nullptr, 4, 64 << 10});
}
