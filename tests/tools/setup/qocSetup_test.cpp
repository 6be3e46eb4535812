/*
 * Checks that setup data is read back field by field and that damaged data is refused with a fixed
 * code, leaving the object empty. A StreamPlan describes the contents, streamOf turns it into
 * bytes, fileOf packs these behind a header, loadBytes loads the file from a temporary package and
 * expectPlan compares the result with the same plan. Damage is done at one of these stages, and
 * the code tells which check met it: 5 no file, 6 magic, 7 packed size, 8 checksum or corrupt
 * block, 9 lengths or stream, 11 a name or path not allowed.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qoAllocationProbe.h"
#include "qoSetupFiles.h"
#include "qocExtension.h"
#include "qocFileCheck.h"
#include "qocFileEntry.h"
#include "qocFileGroup.h"
#include "qocPackDecoder.h"
#include "qocSetup.h"
#include "qocShortcut.h"

namespace {

// Every text empty, every list empty, every number 0.
void expectEmpty(const qocSetup& s, const std::string& what) {
  // The joined text equals "" exactly when each of the eight parts is empty, so one comparison
  // covers them. On failure it prints whatever text was left behind.
  EXPECT_EQ(str(s.makerKey) + str(s.productKey) + str(s.publisher) + str(s.webAddress) +
                str(s.displayName) + str(s.productFolder) + str(s.uninstallerName) +
                str(s.iconName),
            "")
      << what;
  EXPECT_EQ(s.groups.count() + s.extensions.count() + s.startMenuShortcuts.count() +
                s.desktopShortcuts.count() + s.fileChecks.count(),
            0)
      << what;
  EXPECT_EQ(s.majorVersion + s.minorVersion + s.buildNumber + s.iconIndex, 0) << what;
}

// The package object and its folder text live until the return, so what callers check afterwards
// is what load stored in setup itself. The result is load's own code, 0 for success.
int loadBytes(const Bytes& file, qocSetup& setup) {
  TempPackage package("qocSetup");
  package.writeData(file);
  return setup.load(package.folder.c_str());
}

// Checks every field of setup against the plan it was written from.
void expectPlan(const qocSetup& s, const StreamPlan& plan) {
  EXPECT_EQ(str(s.makerKey), plan.maker);
  EXPECT_EQ(str(s.productKey), plan.product);
  EXPECT_EQ(str(s.publisher), plan.publisher);
  EXPECT_EQ(str(s.webAddress), plan.web);
  EXPECT_EQ(str(s.displayName), plan.display);
  EXPECT_EQ(str(s.productFolder), plan.folder);
  EXPECT_EQ(s.majorVersion, plan.major);
  EXPECT_EQ(s.minorVersion, plan.minor);
  EXPECT_EQ(s.buildNumber, plan.build);
  EXPECT_EQ(str(s.uninstallerName), plan.uninstaller);
  EXPECT_EQ(str(s.iconName), plan.icon);
  EXPECT_EQ(s.iconIndex, plan.iconIndex);
  // ASSERT leaves this helper when the counts differ, which keeps plan.groups[g] in range below.
  // It does not end the calling test.
  ASSERT_EQ(s.groups.count(), (int)plan.groups.size());
  for (int g = 0; g < s.groups.count(); ++g) {
    const qocFileGroup* group = s.groups.get(g);
    const PlanGroup& want = plan.groups[g];
    EXPECT_EQ(str(group->groupFolder), want.folder) << g;
    // The plan has no value for folderPath: loading leaves it empty, and the same holds for
    // fullPath of the file checks and linkPath of the shortcuts.
    EXPECT_EQ(str(group->folderPath), "") << g;
    ASSERT_EQ(group->files.count(), (int)want.entries.size()) << g;
    for (int e = 0; e < group->files.count(); ++e) {
      const qocFileEntry* entry = group->files.at(e);
      const PlanEntry& w = want.entries[e];
      EXPECT_EQ(entry->kind, w.kind) << g << "/" << e;
      // What an entry holds depends on its kind: kind 1 has name, size and checksum, kind 2 a name
      // alone, and other kinds none of them. The expected values are blanked accordingly, so a
      // kind 4 entry must come back with "" and two zeros whatever the plan says.
      EXPECT_EQ(str(entry->name), w.kind == 1 || w.kind == 2 ? w.name : "") << g << "/" << e;
      EXPECT_EQ(entry->size, w.kind == 1 ? w.size : 0) << g << "/" << e;
      EXPECT_EQ(entry->checksum, w.kind == 1 ? w.sum : 0) << g << "/" << e;
      // Loading reads the records of the files, not the files, so no content is attached yet.
      EXPECT_EQ(entry->content, nullptr);
    }
  }
  ASSERT_EQ(s.fileChecks.count(), (int)plan.checks.size());
  for (int i = 0; i < s.fileChecks.count(); ++i) {
    EXPECT_EQ(str(s.fileChecks.at(i)->relativePath), plan.checks[i].path);
    EXPECT_EQ(str(s.fileChecks.at(i)->fullPath), "");
    EXPECT_EQ(s.fileChecks.at(i)->size, plan.checks[i].size);
    EXPECT_EQ(s.fileChecks.at(i)->checksum, plan.checks[i].sum);
  }
  ASSERT_EQ(s.extensions.count(), (int)plan.extensions.size());
  for (int i = 0; i < s.extensions.count(); ++i) {
    const qocExtension* x = s.extensions.get(i);
    EXPECT_EQ(str(x->typeName), plan.extensions[i].type);
    EXPECT_EQ(str(x->extension), plan.extensions[i].extension);
    EXPECT_EQ(str(x->program), plan.extensions[i].program);
    EXPECT_EQ(x->iconIndex, plan.extensions[i].icon);
    EXPECT_EQ(x->modeFilter, plan.extensions[i].mode);
  }
  // Both shortcut lists go through the same checks. The two arrays are paired by index, so their
  // order must match: 0 is the start menu, 1 the desktop.
  const qoPtrList<qocShortcut*>* lists[] = {&s.startMenuShortcuts, &s.desktopShortcuts};
  const std::vector<PlanLink>* wants[] = {&plan.startMenu, &plan.desktop};
  for (int l = 0; l < 2; ++l) {
    ASSERT_EQ(lists[l]->count(), (int)wants[l]->size()) << l;
    for (int i = 0; i < lists[l]->count(); ++i) {
      const qocShortcut* link = lists[l]->get(i);
      EXPECT_EQ(str(link->title), (*wants[l])[i].title);
      EXPECT_EQ(str(link->target), (*wants[l])[i].target);
      EXPECT_EQ(link->modeFilter, (*wants[l])[i].mode);
      EXPECT_EQ(link->number, 0);
      EXPECT_EQ(str(link->linkPath), "");
    }
  }
}

TEST(qocSetup, NamesAndTexts) {
  qocSetup setup;
  EXPECT_TRUE(setup.isValid()) << "empty";
  setup.makerKey = "Tarnwick";
  setup.productKey = "Tarnwick Melvora";
  setup.displayName = "qomva";
  setup.majorVersion = 9;
  setup.minorVersion = 7;
  setup.buildNumber = 42;
  // The key ends in a backslash, so a subkey name can be appended directly.
  EXPECT_EQ(setup.softwareKey(), "Software\\Tarnwick\\Tarnwick Melvora\\");
  EXPECT_EQ(setup.dataFilePath("C:\\pkg"), "C:\\pkg\\setup\\setup.dat");
  // The minor number is padded to two digits and the build number to four: 7 becomes 07 and 42
  // becomes 0042.
  EXPECT_EQ(setup.versionText(), "qomva 9.07.0042");
  EXPECT_EQ(setup.windowTitle(), "qomva 9.07.0042 のｾｯﾄｱｯﾌﾟ");
  setup.buildNumber = 230922;
  // Four digits are a minimum width, not a limit: the six digits of 230922 are kept whole.
  EXPECT_EQ(setup.versionText(), "qomva 9.07.230922");
  EXPECT_TRUE(setup.isValid()) << "filled by hand";
  setup.publisher = "Tarnwick Works";
  EXPECT_EQ(setup.rightsLine(), "Tarnwick Works");
}

TEST(qocSetup, ReadsEveryField) {
  StreamPlan plan;
  qocSetup setup;
  ASSERT_EQ(loadBytes(fileOf(streamOf(plan)), setup), 0);
  expectPlan(setup, plan);
  // Bytes behind the stream's last value, and behind the packed block, are
  // not read.
  Bytes longer = streamOf(plan);
  // These bytes are added before packing, so they are part of the expanded stream and covered by
  // its checksum. The 100 bytes below are added after packing and lie outside the packed block.
  // Neither may change the result.
  longer.insert(longer.end(), {0xFF, 0xFF, 0xFF, 0x7F});
  Bytes file = fileOf(longer);
  file.insert(file.end(), 100, 0xAB);
  qocSetup again;
  ASSERT_EQ(loadBytes(file, again), 0);
  expectPlan(again, plan);
}

TEST(qocSetup, TagBytesOfAnyValueAndBoundaryTexts) {
  // The values include both ends of a byte and the two sides of its sign bit, 0x7F and 0x80. The
  // tag is not compared afterwards; it just must not make the load fail.
  for (int tag : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
    StreamPlan plan;
    plan.tag = (uint8_t)tag;
    plan.publisher = std::string(255, 'p');
    plan.web = "";
    plan.display = "";
    plan.groups[0].entries.push_back({1, std::string(255, 'n'), 1, 2});
    // Kinds other than 1, 2 and 3 carry nothing more, and are kept.
    plan.groups[1].entries.push_back({0, "", 0, 0});
    // The new entries go to the end of the group, so the plan's own kind 4 entry is still at index
    // 0 for the last check.
    plan.groups[1].entries.push_back({255, "", 0, 0});
    qocSetup setup;
    ASSERT_EQ(loadBytes(fileOf(streamOf(plan)), setup), 0) << tag;
    expectPlan(setup, plan);
    EXPECT_EQ(setup.publisher.length(), 255);
    EXPECT_EQ(setup.groups.get(1)->files.at(0)->kind, 4);
  }
}

TEST(qocSetup, TheFileChecksMatchBehindThePackageFolder) {
  StreamPlan plan;
  // The path system\a.txt is listed twice with different values, 7/99 and 8/98, to show which
  // record a search returns.
  plan.checks = {{"system\\a.txt", 7, 99}, {"b.txt", 0, 0}, {"system\\a.txt", 8, 98}};
  qocSetup setup;
  ASSERT_EQ(loadBytes(fileOf(streamOf(plan)), setup), 0);
  const qocFileCheckList& checks = setup.fileChecks;
  // Comparing pointers proves that the first record is found, not an equal copy or the later
  // duplicate.
  EXPECT_EQ(checks.find("system\\a.txt"), checks.at(0));
  // The search is case-sensitive, unlike Windows file names.
  EXPECT_EQ(checks.find("SYSTEM\\a.txt"), nullptr);
  EXPECT_TRUE(checks.matchesSize("C:\\pkg", "C:\\pkg\\system\\a.txt", 7));
  // The first record of a path decides.
  EXPECT_FALSE(checks.matchesSize("C:\\pkg", "C:\\pkg\\system\\a.txt", 8));
  EXPECT_TRUE(checks.matchesChecksum("C:\\pkg", "C:\\pkg\\system\\a.txt", 99));
  EXPECT_FALSE(checks.matchesChecksum("C:\\pkg", "C:\\pkg\\system\\a.txt", 98));
  EXPECT_TRUE(checks.matchesSize("C:\\pkg", "C:\\pkg\\b.txt", 0));
  // An unrecorded path does not match even for size 0. A missing record is thus kept apart from
  // b.txt, which is recorded with size 0.
  EXPECT_FALSE(checks.matchesSize("C:\\pkg", "C:\\pkg\\c.txt", 0));
  // Only the folder's length counts.
  EXPECT_TRUE(checks.matchesSize("D:\\xyz", "C:\\pkg\\b.txt", 0));
  // The path is the folder itself, so nothing remains behind it to look up.
  EXPECT_FALSE(checks.matchesSize("C:\\pkg", "C:\\pkg", 0));
}

// ---- Refusals ----

struct Refusal {
  std::string what;
  Bytes file;  // empty: no file at all
  int code;
};

// Each case gets a new setup and package, so nothing left by one refusal can hide or cause
// another.
void expectRefusals(const std::vector<Refusal>& cases) {
  for (const Refusal& c : cases) {
    qocSetup setup;
    TempPackage package("qocSetupRefused");
    if (!c.file.empty()) package.writeData(c.file);
    // The probe is created after the file is written and just before load, since building the
    // cases needs large buffers of its own.
    qoAllocationProbe probe;
    EXPECT_EQ(setup.load(package.folder.c_str()), c.code) << c.what;
    // Nothing is allocated for a stated size the file cannot back.
    EXPECT_LT(probe.largest(), 1u << 20) << c.what;
    // A refusal must not leave fields behind that were read before the fault was met.
    expectEmpty(setup, c.what);
  }
}

// Works on its own copy, so the caller's bytes stay good for further cases. XOR with 1 always
// changes the byte, whatever it was; the index must lie inside the bytes.
Bytes flipped(Bytes bytes, size_t at) {
  bytes[at] ^= 0x01;
  return bytes;
}

TEST(qocSetup, FileLevelRefusals) {
  Bytes stream = streamOf(StreamPlan());
  Bytes packed = packedOf(stream);
  Bytes good = fileOf(stream, packed);
  FileHeader otherMagic;
  // The text has 15 characters and the string constructor drops the literal's terminator, so the
  // NUL is added by hand to fill the 16 bytes.
  otherMagic.magic = std::string("QOPACK0004SETUQ") + '\0';
  FileHeader zero;
  zero.packedSize = 0;
  FileHeader negative;
  negative.packedSize = -1;
  FileHeader pastEnd;
  // The smallest size that the file cannot back, which catches a bound that is off by one.
  pastEnd.packedSize = (long long)packed.size() + 1;
  FileHeader huge;
  huge.packedSize = 0x7FFFFFFF;
  FileHeader expandedHuge;
  expandedHuge.expandedSize = 0x7FFFFFF0;
  Bytes headerOnly(otherMagic.magic.begin(), otherMagic.magic.end());
  // Index 14 is the last letter, so this turns the altered magic into the accepted one. With 16
  // zero bytes behind it the file has a full 32-byte header and a packed size of 0, hence code 7
  // and not 6.
  headerOnly[14] = 'P';
  headerOnly.insert(headerOnly.end(), 16, 0);
  // A block that states the file's size but more than the decoder's limit.
  Bytes overLimit = handBlock(qocPackDecoder::maxLength + 1, 0, 1, {{"", 'x'}}, "");
  FileHeader overLimitHeader;
  // The header states the same length as the block, so the refusal comes from the limit and not
  // from a mismatch between the two.
  overLimitHeader.expandedSize = qocPackDecoder::maxLength + 1;
  overLimitHeader.expandedSum = 0;
  // A block whose own length differs from the file's.
  Bytes shorter = handBlockOf(std::string((const char*)stream.data(), stream.size() - 1),
                              {{"", 0}});
  // A table of long codes whose searches look far past the bits they take
  // (some 10^11 bits compared, read one code after the other): refused at
  // once as corrupt.
  Bytes looksAhead = longCodeBlock(8000, 1, 1, 200000);
  FileHeader looksAheadHeader;
  // Length and checksum are those of 200000 times 'z', so the header gives no reason to refuse;
  // the code 8 must come from the table.
  looksAheadHeader.expandedSize = 200000;
  looksAheadHeader.expandedSum = handSum16(Bytes(200000, 'z'));
  std::vector<Refusal> cases = {
      {"no setup data", {}, 5},
      {"another magic", fileOf(stream, packed, otherMagic), 6},
      {"a magic cut short", Bytes{'Q', 'O', 'P'}, 6},
      {"only the magic and four integers", headerOnly, 7},
      {"packed size 0", fileOf(stream, packed, zero), 7},
      {"packed size -1", fileOf(stream, packed, negative), 7},
      {"packed size one past the end", fileOf(stream, packed, pastEnd), 7},
      {"packed size far past the end", fileOf(stream, packed, huge), 7},
      {"a flipped packed byte", flipped(good, 32 + packed.size() / 2), 8},
      {"a flipped packed checksum", flipped(good, 28), 8},
      {"a flipped expanded checksum", flipped(good, 20), 8},
      {"a flipped expanded size", flipped(good, 16), 9},
      {"an expanded size past the decoder's limit", fileOf(stream, overLimit, overLimitHeader), 9},
      {"an expanded size the block does not state", fileOf(stream, packed, expandedHuge), 9},
      {"a block of another length", fileOf(stream, shorter), 9},
      {"a table that looks far ahead", fileOf(stream, looksAhead, looksAheadHeader), 8},
  };
  expectRefusals(cases);
}

// The shared query answers true whatever the setup data holds: read whole,
// refused, or never read.
TEST(qocSetup, TheSharedQueryAnswersTrueWhateverItHolds) {
  qocSetup read;
  ASSERT_EQ(loadBytes(fileOf(streamOf(StreamPlan())), read), 0);
  EXPECT_TRUE(read.isValid());
  qocSetup refused;
  // Offset 16 holds the expanded size, so the flip makes header and block disagree and load
  // returns 9. As isValid still answers true, a caller has to go by load's return value.
  ASSERT_EQ(loadBytes(flipped(fileOf(streamOf(StreamPlan())), 16), refused), 9);
  EXPECT_TRUE(refused.isValid());
  qocSetup missing;
  TempPackage package("qocSetupMissing");
  ASSERT_EQ(missing.load(package.folder.c_str()), 5);
  EXPECT_TRUE(missing.isValid());
}

TEST(qocSetup, DamagedStreams) {
  std::vector<Refusal> cases;
  // Each case starts from a new good plan. The file is packed after the damage, so its checksums
  // fit and the fault gets past the header checks to the stream reader.
  auto add = [&](const std::string& what, std::function<void(StreamPlan&)> damage) {
    StreamPlan plan;
    damage(plan);
    cases.push_back({what, fileOf(streamOf(plan)), 9});
  };
  // Counts the rest of the stream cannot hold, negative counts, and the
  // largest.
  for (long long count : {-1LL, 0x7FFFFFFFLL, 0x80000000LL, 10000LL}) {
    std::string n = std::to_string(count);
    // Just the stated count changes; the records written stay the same. The long long keeps
    // 0x80000000 as 2147483648, which is the lowest negative number in 32 signed bits.
    add("group count " + n, [=](StreamPlan& s) { s.groupCount = count; });
    add("entry count " + n, [=](StreamPlan& s) { s.groups[1].count = count; });
    add("check count " + n, [=](StreamPlan& s) { s.checkCount = count; });
    add("extension count " + n, [=](StreamPlan& s) { s.extensionCount = count; });
    add("start-menu count " + n, [=](StreamPlan& s) { s.startCount = count; });
    add("desktop count " + n, [=](StreamPlan& s) { s.desktopCount = count; });
  }
  // One record more than the stream holds.
  add("one desktop shortcut short", [](StreamPlan& s) { s.desktopCount = 2; });
  // Every stream cut short: some value reads past the end.
  Bytes whole = streamOf(StreamPlan());
  // The loop stops one short of the full length, because the whole stream would load. Length 0
  // still gives a file with a header, so it is not the case of a missing file.
  for (size_t length = 0; length < whole.size(); ++length) {
    Bytes cut(whole.begin(), whole.begin() + length);
    cases.push_back({"the stream cut to " + std::to_string(length), fileOf(cut), 9});
  }
  expectRefusals(cases);
}

TEST(qocSetup, NamesAndPathsOfThePackage) {
  // The four rules a text can fall under: a single name, a relative path, a relative path that may
  // be missing, and a registry name, which may hold characters that file names may not.
  enum Kind { kName, kRelative, kRelativeOrEmpty, kRegistryName };
  struct Field {
    const char* name;
    Kind kind;
    // Puts the value into one field of an otherwise good plan, so a refusal can be blamed on that
    // field.
    std::function<void(StreamPlan&, const std::string&)> set;
  };
  std::vector<Field> fields = {
      {"maker key", kName, [](StreamPlan& s, const std::string& v) { s.maker = v; }},
      {"product key", kName, [](StreamPlan& s, const std::string& v) { s.product = v; }},
      {"product folder", kName, [](StreamPlan& s, const std::string& v) { s.folder = v; }},
      {"uninstaller", kName, [](StreamPlan& s, const std::string& v) { s.uninstaller = v; }},
      {"icon file", kName, [](StreamPlan& s, const std::string& v) { s.icon = v; }},
      {"file name", kName,
       [](StreamPlan& s, const std::string& v) { s.groups[1].entries[1].name = v; }},
      {"subfolder name", kName,
       [](StreamPlan& s, const std::string& v) { s.groups[0].entries[1].name = v; }},
      {"group folder", kRelativeOrEmpty,
       [](StreamPlan& s, const std::string& v) { s.groups[1].folder = v; }},
      {"file-check path", kRelative,
       [](StreamPlan& s, const std::string& v) { s.checks[0].path = v; }},
      {"type name", kRegistryName,
       [](StreamPlan& s, const std::string& v) { s.extensions[1].type = v; }},
      {"extension", kRegistryName,
       [](StreamPlan& s, const std::string& v) { s.extensions[0].extension = v; }},
      {"program", kRelativeOrEmpty,
       [](StreamPlan& s, const std::string& v) { s.extensions[1].program = v; }},
      {"start-menu title", kName,
       [](StreamPlan& s, const std::string& v) { s.startMenu[1].title = v; }},
      {"start-menu target", kRelativeOrEmpty,
       [](StreamPlan& s, const std::string& v) { s.startMenu[1].target = v; }},
      {"desktop title", kName, [](StreamPlan& s, const std::string& v) { s.desktop[0].title = v; }},
      {"desktop target", kRelativeOrEmpty,
       [](StreamPlan& s, const std::string& v) { s.desktop[0].target = v; }},
  };
  struct Value {
    const char* text;
    // The flags differ by use: "a\b" is a relative path but no single name, and "nul" is a
    // registry name but no file name. In Shift-JIS the second byte of 表 is 0x5C, the code of a
    // backslash, so a bytewise search would wrongly split it.
    bool name, relative, registry;  // allowed as such
  } values[] = {
      {"..\\x", false, false, false}, {"C:\\x", false, false, false}, {"C:x", false, false, true},
      {"\\x", false, false, false},   {"a/b", false, false, true},    {"a:b", false, false, true},
      {".", false, false, false},     {"", false, false, false},      {"a\\b", false, true, false},
      {"表", true, true, true},       {"x\\", false, false, false},
      // Names the file system would alter or take for a device.
      {"x.", false, false, true},     {" x", false, false, true},     {"a*b", false, false, true},
      {"nul", false, false, true},    {"a\\con.txt", false, false, false},
  };
  for (const Field& field : fields) {
    for (const Value& value : values) {
      // The last branch is kRelativeOrEmpty: it takes what a relative path may be and, through the
      // test for a leading NUL, the empty text that the table refuses everywhere.
      bool allowed = field.kind == kName       ? value.name
                     : field.kind == kRelative ? value.relative
                     : field.kind == kRegistryName
                         ? value.registry
                         : value.relative || value.text[0] == '\0';
      StreamPlan plan;
      field.set(plan, value.text);
      std::string what = std::string(field.name) + " \"" + value.text + "\"";
      qocSetup setup;
      int code = loadBytes(fileOf(streamOf(plan)), setup);
      // The stream itself is whole here, so a text that is not allowed has its own code, 11, apart
      // from the 9 of a damaged stream.
      EXPECT_EQ(code, allowed ? 0 : 11) << what;
      if (allowed) {
        expectPlan(setup, plan);
      } else {
        expectEmpty(setup, what);
      }
    }
  }
}

}  // namespace
