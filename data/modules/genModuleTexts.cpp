#include "genModuleTexts.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "midiGmNameTable.h"

// The numbers the texts write for the program's instruments, as the
// builder's readers turn them back into codes: 1..128 the programs, 201 the
// drum kit, 1000 + key a drum key.
static const int kFirstProgramNumber = 1;
static const int kLastProgramNumber = 128;
static const int kKitNumber = 201;
static const int kDrumKeyBase = 1000;

// The builder's own channel segment, which every module has first.
static const char* const kVirtualPart = "v.part";

// The channel set-up, in the order it is sent: the virtual part's
// parameter and the message that sends it ("out.txt" columns after the
// key).
static const struct {
  const char* key;
  const char* message;
} kChannelSetup[] = {
    {"bend.range", "rpn\t0\t0\tmsb\t-"},
    {"vol", "cc\t7\t-"},
    {"pan", "cc\t10\t-"},
    {"exp", "cc\t11\t-"},
    {"reb", "cc\t91\t-"},
    {"cho", "cc\t93\t-"},
};

// The program choice, in the order the module takes it: the bank first
// (only where the module selects banks), then the program change, which
// picks the program of the bank selected before it. The virtual part's
// parameters and their messages; the channel command words are the keys.
static const struct {
  const char* key;
  const char* message;
  bool bank;
} kProgramSelect[] = {
    {"bank.msb", "cc\t0\t-", true},
    {"bank.lsb", "cc\t32\t-", true},
    {"pc", "pc", false},
};

const char* const genModuleTexts::kFileNames[] = {
    "info.txt",        "reset.txt",     "seg.txt",   "out.txt",  "inst-group.txt",
    "inst-program.txt", "inst-key.txt", "vinst.txt", "vperc.txt", "cmd.txt",
    "gui.txt",
};
const int genModuleTexts::kFileCount = (int)(sizeof(kFileNames) / sizeof(kFileNames[0]));

genModuleTexts::genModuleTexts(qoStr moduleName, qoStr shortName, bool sendGsReset, bool sendBankSelect)
    : name(moduleName), label(shortName), gsReset(sendGsReset), bankSelect(sendBankSelect) {}

// One line of columns: the texts joined by TABs, ended by a line feed.
static qoStr genLine(std::initializer_list<qoStr> columns) {
  qoStr line("");
  bool first = true;
  for (const qoStr& column : columns) {
    if (!first) line += "\t";
    line += column;
    first = false;
  }
  line += "\n";
  return line;
}

static qoStr genNumber(int value) {
  return strFormat("%d", value);
}

bool genModuleTexts::write(qoStr folder) const {
  CreateDirectoryA(folder.text(), nullptr);
  for (int i = 0; i < kFileCount; ++i) {
    qoStr path = folder + "\\" + kFileNames[i];
    qoStr body = text(kFileNames[i]);
    // Text mode: the lines end as Windows texts do; the readers drop the
    // carriage return.
    FILE* file = fopen(path.text(), "w");
    if (!file) {
      fprintf(stderr, "gen_modules: cannot create %s\n", path.text());
      return false;
    }
    const size_t length = (size_t)body.length();
    const bool written = fwrite(body.text(), 1, length, file) == length;
    if (fclose(file) != 0 || !written) {
      fprintf(stderr, "gen_modules: cannot write %s\n", path.text());
      return false;
    }
  }
  return true;
}

qoStr genModuleTexts::text(qoStr fileName) const {
  if (fileName == "info.txt") return infoText();
  if (fileName == "reset.txt") return resetText();
  if (fileName == "seg.txt") return segText();
  if (fileName == "out.txt") return outText();
  if (fileName == "inst-group.txt") return instGroupText();
  if (fileName == "inst-program.txt") return instProgramText();
  if (fileName == "inst-key.txt") return instKeyText();
  if (fileName == "vinst.txt") return vinstText();
  if (fileName == "vperc.txt") return vpercText();
  if (fileName == "cmd.txt") return cmdText();
  if (fileName == "gui.txt") return guiText();
  return qoStr("");
}

qoStr genModuleTexts::infoText() const {
  qoStr t("");
  t += genLine({"format", "3.00"});
  t += genLine({"version", "1.00"});
  t += genLine({"name", name});
  t += genLine({"label", label});
  t += genLine({"ports", "1"});
  if (bankSelect) t += genLine({"use.bank"});
  t += "memo\n{\n";
  t += "General MIDI の128音色と、キー 27-88 のドラムセット。\n";
  t += gsReset ? "リセットは GM システムオンと GS リセット。\n" : "リセットは GM システムオン。\n";
  t += "}\n";
  return t;
}

qoStr genModuleTexts::resetText() const {
  qoStr t("");
  // No wait column: the set-up queue's own pacing (after a reset the
  // module's time to settle).
  t += genLine({"sys.reset", gsReset ? "GS" : "GM", gsReset ? "GSリセット" : "GMシステムオン"});
  t += "{\n";
  t += genLine({"\tgm", "on"});
  if (gsReset) t += genLine({"\tgs", "reset"});
  t += "}\n";
  t += genLine({"ch.basic", "basic", "基本設定"});
  t += "{\n";
  // The channel's own program first: the controllers that follow belong
  // to the instrument it selects.
  for (const auto& row : kProgramSelect)
    if (bankSelect || !row.bank) t += genLine({qoStr("\t") + kVirtualPart, row.key});
  for (const auto& row : kChannelSetup) t += genLine({qoStr("\t") + kVirtualPart, row.key});
  t += "}\n";
  return t;
}

qoStr genModuleTexts::segText() const {
  qoStr t("");
  t += genLine({"sys", "gm", "GM"});
  t += "{\n";
  t += genLine({"\ton", "n", "0", "GMシステムオン"});
  t += "}\n";
  if (gsReset) {
    t += genLine({"sys", "gs", "GS"});
    t += "{\n";
    t += genLine({"\treset", "n", "0", "GSリセット"});
    t += "}\n";
  }
  return t;
}

qoStr genModuleTexts::outText() const {
  qoStr t("");
  // GM System On is fixed bytes (broadcast device); the GS reset writes
  // its value 0 to address 40 00 7F of device 10h under the checksum.
  t += "ex.fmt\n{\n";
  t += genLine({"\tgm.on", "F0 7E 7F 09 01 F7"});
  if (gsReset) t += genLine({"\tgs", "F0 41 10 42 12 { a a a data } sum F7"});
  t += "}\n";
  t += genLine({"sys", "gm"});
  t += "{\n";
  t += genLine({"\ton", "ex", "gm.on"});
  t += "}\n";
  if (gsReset) {
    t += genLine({"sys", "gs"});
    t += "{\n";
    t += genLine({"\treset", "ex", "gs", "40 00 7F", "n"});
    t += "}\n";
  }
  t += genLine({"ch", kVirtualPart});
  t += "{\n";
  for (const auto& row : kProgramSelect)
    if (bankSelect || !row.bank) t += genLine({qoStr("\t") + row.key, row.message});
  for (const auto& row : kChannelSetup) t += genLine({qoStr("\t") + row.key, row.message});
  t += "}\n";
  return t;
}

qoStr genModuleTexts::instGroupText() const {
  qoStr t = genLine({"番号", "種類", "略称", "名称"});
  t += genLine({"1", "inst", "GM", "General MIDI"});
  t += genLine({"2", "drum", "Drums", "ドラムセット"});
  return t;
}

qoStr genModuleTexts::instProgramText() const {
  midiGmNameTable names;
  qoStr t = genLine({"グループ", "PC", "MSB", "LSB", "名称"});
  for (int number = kFirstProgramNumber; number <= kLastProgramNumber; ++number) {
    const int code = names.fromExternalCode(number);
    t += genLine({"1", genNumber(code - 1), "0", "0", names.codeName(code)});
  }
  t += genLine({"2", genNumber(kKitProgram), "0", "0", names.codeName(names.fromExternalCode(kKitNumber))});
  return t;
}

qoStr genModuleTexts::instKeyText() const {
  midiGmNameTable names;
  qoStr t = genLine({"グループ", "PC", "MSB", "LSB", "キー", "名称"});
  for (int key = kFirstKey; key <= kLastKey; ++key) {
    const int code = names.drumFromExternalCode(kDrumKeyBase + key);
    t += genLine({"2", genNumber(kKitProgram), "0", "0", genNumber(names.drumKeyOf(code)), names.codeName(code)});
  }
  return t;
}

qoStr genModuleTexts::vinstText() const {
  midiGmNameTable names;
  qoStr t = genLine({"// 番号", "種類", "PC", "MSB", "LSB"});
  for (int number = kFirstProgramNumber; number <= kLastProgramNumber; ++number) {
    t += genLine({genNumber(number), "inst", genNumber(names.fromExternalCode(number) - 1), "0", "0"});
  }
  t += genLine({genNumber(kKitNumber), "drum", genNumber(kKitProgram), "0", "0"});
  return t;
}

qoStr genModuleTexts::vpercText() const {
  midiGmNameTable names;
  qoStr t = genLine({"// 番号", "種類", "PC", "MSB", "LSB", "キー"});
  for (int key = kFirstKey; key <= kLastKey; ++key) {
    const int number = kDrumKeyBase + key;
    const int note = names.drumKeyOf(names.drumFromExternalCode(number));
    t += genLine({genNumber(number), "drum", genNumber(kKitProgram), "0", "0", genNumber(note)});
  }
  return t;
}

// The channel's standard program commands on the virtual part's parameters
// of the same keys: their range 0..127, no display offset.
qoStr genModuleTexts::cmdText() const {
  qoStr t("");
  t += "ch\n{\n";
  for (const auto& row : kProgramSelect)
    if (bankSelect || !row.bank) t += genLine({qoStr("\t") + row.key, kVirtualPart, "0", "127", "0", "0"});
  t += "}\n";
  return t;
}

// The channel strip: the channel and the instrument selector, which the
// builder binds to the program commands above.
qoStr genModuleTexts::guiText() const {
  qoStr t("");
  t += "ch.list\n{\n";
  t += genLine({"\tch", "-", "CH"});
  t += genLine({"\tinst", "-", "楽器"});
  t += "}\n";
  return t;
}
