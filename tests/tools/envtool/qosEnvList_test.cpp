/*
 * Checks the list of user environments, first in memory and then through the registry. In memory
 * the list owns the records handed to it and finds them by folder, number or position. The
 * registry cases write raw values below the users key, let the list save, erase or load, and
 * compare both the loaded records and the values left behind. The key they work on is shared, so
 * each case starts by deleting it and ends by copying it under its own name.
 */
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/qoRegExpect.h"
#include "qoStr.h"
#include "qosEnv.h"
#include "qosEnvList.h"

namespace {

std::string str(const qoStr& s) { return s.text() ? s.text() : ""; }

// The record is made with new for whoever takes it over: the list deletes what it is given, and
// the registry cases delete theirs after saving.
qosEnv* envOf(int number, const char* name = "", const char* sub = "", const char* home = "") {
  qosEnv* env = new qosEnv();
  env->number = number;
  env->name = name;
  env->sub = sub;
  env->home = home;
  // Comes last, since the folder is built from the home and the sub set above: "D:\h" and "x" give
  // "D:\h\Tarnwick Melvora x".
  env->updateFolder();
  return env;
}

TEST(qosEnvList, OwnsAndFindsItsRecords) {
  qosEnvList list;
  EXPECT_EQ(list.keyPath(), "Software\\Tarnwick Melvora\\users");
  qosEnv* a = list.append(envOf(1, "a", "", "D:\\h"));
  qosEnv* b = list.append(envOf(2, "b", "x", "D:\\h"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(list.append(nullptr), nullptr);
  // With two records the valid places are 0 to 2. The list takes over the record even when it
  // refuses the place, so the caller must not delete it.
  EXPECT_EQ(list.insertAt(3, envOf(9)), nullptr);  // past the end: deleted
  EXPECT_EQ(list.insertAt(-1, envOf(9)), nullptr);
  EXPECT_EQ(list.insertAt(0, nullptr), nullptr);
  qosEnv* c = list.insertAt(2, envOf(3, "c"));
  ASSERT_NE(c, nullptr);
  // Inserting at the front moves the others up: the order is now the default, a, b, c.
  qosEnv* first = list.insertAt(0, envOf(0, "default"));
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(list.at(0), first);
  EXPECT_EQ(list.at(3), c);
  EXPECT_EQ(list.at(4), nullptr);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.findByFolder("D:\\h\\Tarnwick Melvora x"), b);
  // Only the drive letter's case differs, and that is enough for no match.
  EXPECT_EQ(list.findByFolder("d:\\h\\Tarnwick Melvora x"), nullptr);
  EXPECT_EQ(list.numberOfFolder("D:\\h\\Tarnwick Melvora"), 1);
  EXPECT_EQ(list.numberOfFolder("D:\\nowhere"), -1);
  EXPECT_EQ(list.findByNumber(3), c);
  EXPECT_EQ(list.findByNumber(7), nullptr);
  EXPECT_EQ(list.indexOf(b), 2);
  // Leaves the default, a and c, so place 3 no longer exists for the removeAt below.
  EXPECT_TRUE(list.remove(b));
  // Only the address is compared here; the record behind b belonged to the list and must not be
  // read after its removal.
  EXPECT_EQ(list.indexOf(b), -1);
  EXPECT_FALSE(list.removeAt(3));
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_EQ(list.at(0), a);
  EXPECT_TRUE(list.flush());
  list.clear();
  EXPECT_EQ(list.count(), 0);
}

// The free number is the smallest one from 1 upwards that no record uses. Numbers 5, 4, 2 and 1
// leave 3, and an empty list gives 1. Zero and negative numbers do not count, so 0, -1 and 1 give
// 2.
TEST(qosEnvList, FreeNumber) {
  struct Case {
    std::vector<int> numbers;
    int free;
  } cases[] = {
      {{1, 2, 3}, 4}, {{2, 3}, 1},       {{1, 3}, 2},    {{3, 1}, 2},
      {{}, 1},        {{0, -1, 1}, 2},   {{0}, 1},       {{5, 4, 2, 1}, 3},
      // Two records of one number do not hide the free one above it.
      {{1, 1, 3}, 2},
  };
  for (const Case& c : cases) {
    qosEnvList list;
    // The list accepts a number twice; keeping numbers apart is up to the caller, who asks
    // freeNumber first.
    for (int n : c.numbers) list.append(envOf(n));
    EXPECT_EQ(list.freeNumber(), c.free) << ::testing::PrintToString(c.numbers);
    // The list keeps its own order.
    for (size_t i = 0; i < c.numbers.size(); ++i) EXPECT_EQ(list.at((int)i)->number, c.numbers[i]);
  }
}

// ---- In the prefix copy: the records in the registry ----

const char* const kProductKey = "Software\\Tarnwick Melvora";
const char* const kUsersKey = "Software\\Tarnwick Melvora\\users";

// One REG_SZ value below the users key.
struct RegValue {
  // Taken as it stands, so a case can also use names such as "12" or "abc" that are not in the
  // four-digit form.
  const char* subkey;
  const char* name;  // "@": the default value
  const char* data;
};

// One record as load should return it, compared field by field in expectRecords.
struct Record {
  int number;
  const char* name;
  const char* sub;
  const char* home;  // "*": the personal folder of the default record
  const char* folder;  // "*" as for home, followed by "\Tarnwick Melvora"
  bool lockUser, lockPath;
};

// Prepares the registry without using qosEnvList. Several rows may name the same subkey:
// RegCreateKeyExA opens a key that already exists, so the values add up.
void writeValues(const std::vector<RegValue>& values) {
  for (const RegValue& v : values) {
    HKEY key = nullptr;
    std::string path = std::string(kUsersKey) + "\\" + v.subkey;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << path;
    std::string name = v.name;
    // The size of a REG_SZ value includes its terminating zero, hence the 1 added.
    RegSetValueExA(key, name == "@" ? nullptr : v.name, 0, REG_SZ, (const BYTE*)v.data,
                   (DWORD)strlen(v.data) + 1);
    RegCloseKey(key);
  }
}

// The desktop's drive and "\Zkw Personal", found without the library.
std::string personalFolder() {
  char desktop[MAX_PATH] = {0};
  SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop);
  std::string path = desktop;
  // A desktop at "C:\Users\x\Desktop" gives "C:". A network path or an empty answer has no drive
  // letter and falls back to "c:".
  std::string drive = path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : "c:";
  return drive + "\\Zkw Personal";
}

std::string expand(const char* text) {
  std::string t = text;
  // "*" alone becomes the personal folder, and "*\Tarnwick Melvora" the personal folder followed
  // by the rest. An empty text is returned unchanged: reading t[0] of an empty std::string is
  // allowed and gives a zero character.
  return t == "*" ? personalFolder() : t[0] == '*' ? personalFolder() + t.substr(1) : t;
}

void expectRecords(const qosEnvList& list, const std::vector<Record>& want, const char* what) {
  // Has to be an ASSERT: with a different count the loop below would read past the end of want.
  ASSERT_EQ(list.count(), (int)want.size()) << what;
  for (int i = 0; i < list.count(); ++i) {
    const qosEnv* env = list.at(i);
    const Record& r = want[i];
    EXPECT_EQ(env->number, r.number) << what << " " << i;
    EXPECT_EQ(str(env->name), r.name) << what << " " << i;
    EXPECT_EQ(str(env->sub), r.sub) << what << " " << i;
    EXPECT_EQ(str(env->home), expand(r.home)) << what << " " << i;
    EXPECT_EQ(str(env->folder), expand(r.folder)) << what << " " << i;
    EXPECT_EQ(env->lockUser, r.lockUser) << what << " " << i;
    EXPECT_EQ(env->lockPath, r.lockPath) << what << " " << i;
  }
}

// The record load puts first when there is no live entry 0000, with both locks on. A live 0000
// replaces the locks but not the name.
const Record kDefaultOn = {0, "default", "", "*", "*\\Tarnwick Melvora", true, true};

// Each case goes through the same steps: write the values, save or erase if asked, load, then
// compare the records and the values. Loading must leave the registry as it was, so the load cases
// list the same values before and after.
TEST(qosEnvListRegistry, EdgeCases) {
  QO_REGISTRY_CASE();
  // Load is not an alternative to the other two: it also runs after a save or an erase, to show
  // what the list reads back.
  enum Action { kLoad, kSave, kErase };
  struct Case {
    // Also the last part of the key the result is copied to, so it must be unique and free of
    // backslashes.
    const char* name;
    std::vector<RegValue> before;
    Action action;
    qosEnv* saved;  // kSave: the record written (owned by the case)
    int erased;     // kErase: the number
    std::vector<Record> loaded;  // the list as load reads it afterwards
    // Written out in full, so a save that drops an unrelated value or a load that changes
    // something can be seen.
    std::vector<RegValue> after;  // every value below the users key afterwards
  };
  // A subkey's name is read as a number, and the values then come from the four-digit key of that
  // number. So "12" alone gives no record, while "12" beside "0012" gives the content of 0012
  // twice. Names such as "abc" read as 0 and lead to 0000. An entry is live only with sw set to
  // "1"; erasing sets it to "0" and keeps the other values. Names sort by byte value, so "!first"
  // (0x21) comes before "Zed" (0x5A) and "aaa" (0x61).
  std::vector<Case> cases = {
      {"empty", {}, kLoad, nullptr, 0, {kDefaultOn}, {}},
      {"twelve without 0012",
       {{"12", "sw", "1"}, {"12", "name", "twelve"}},
       kLoad, nullptr, 0, {kDefaultOn},
       {{"12", "sw", "1"}, {"12", "name", "twelve"}}},
      {"twelve read from 0012",
       {{"12", "sw", "1"}, {"12", "name", "from 12"}, {"0012", "sw", "1"},
        {"0012", "name", "from 0012"}, {"0012", "home", "E:\\h"}},
       kLoad, nullptr, 0,
       {kDefaultOn, {12, "from 0012", "", "E:\\h", "E:\\h\\Tarnwick Melvora", false, false},
        {12, "from 0012", "", "E:\\h", "E:\\h\\Tarnwick Melvora", false, false}},
       {{"12", "sw", "1"}, {"12", "name", "from 12"}, {"0012", "sw", "1"},
        {"0012", "name", "from 0012"}, {"0012", "home", "E:\\h"}}},
      {"names that read as 0 with a live 0000",
       {{"0000", "sw", "1"}, {"0000", "name", "zero"}, {"0000", "lock.user", "0"},
        {"0000", "lock.path", "1"}, {"abc", "sw", "1"}, {"0", "sw", "1"}},
       kLoad, nullptr, 0,
       {{0, "default", "", "*", "*\\Tarnwick Melvora", false, true},
        {0, "zero", "", "", "c:\\Tarnwick Melvora", false, true},
        {0, "zero", "", "", "c:\\Tarnwick Melvora", false, true}},
       {{"0000", "sw", "1"}, {"0000", "name", "zero"}, {"0000", "lock.user", "0"},
        {"0000", "lock.path", "1"}, {"abc", "sw", "1"}, {"0", "sw", "1"}}},
      {"names that read as 0 without a live 0000",
       {{"abc", "sw", "1"}, {"abc", "name", "x"}},
       kLoad, nullptr, 0, {kDefaultOn},
       {{"abc", "sw", "1"}, {"abc", "name", "x"}}},
      {"removed and switchless entries are skipped",
       {{"0001", "sw", "1"}, {"0001", "name", "one"}, {"0002", "name", "no switch"},
        {"0003", "sw", "0"}, {"0003", "name", "removed"}},
       kLoad, nullptr, 0,
       {kDefaultOn, {1, "one", "", "", "c:\\Tarnwick Melvora", false, false}},
       {{"0001", "sw", "1"}, {"0001", "name", "one"}, {"0002", "name", "no switch"},
        {"0003", "sw", "0"}, {"0003", "name", "removed"}}},
      {"a live 0000 without lock.user",
       {{"0000", "sw", "1"}, {"0000", "lock.path", "1"}},
       kLoad, nullptr, 0, {{0, "default", "", "*", "*\\Tarnwick Melvora", false, true}},
       {{"0000", "sw", "1"}, {"0000", "lock.path", "1"}}},
      {"erasing 0 marks 0000 removed",
       {{"0000", "sw", "1"}, {"0000", "lock.user", "0"}, {"0000", "lock.path", "0"}},
       kErase, nullptr, 0, {kDefaultOn},
       {{"0000", "sw", "0"}, {"0000", "lock.user", "0"}, {"0000", "lock.path", "0"}}},
      {"erasing a missing entry writes nothing",
       {{"0001", "sw", "1"}}, kErase, nullptr, 5,
       {kDefaultOn, {1, "", "", "", "c:\\Tarnwick Melvora", false, false}},
       {{"0001", "sw", "1"}}},
      {"homes as read",
       {{"0004", "sw", "1"}, {"0004", "home", "\\\\server\\share\\"}, {"0004", "sub", "s"},
        {"0004", "lock.user", "1"}, {"0004", "lock.path", "7"}},
       kLoad, nullptr, 0,
       {kDefaultOn,
        {4, "", "s", "\\\\server\\share\\", "server\\share\\Tarnwick Melvora s", true, true}},
       {{"0004", "sw", "1"}, {"0004", "home", "\\\\server\\share\\"}, {"0004", "sub", "s"},
        {"0004", "lock.user", "1"}, {"0004", "lock.path", "7"}}},
      {"ordered by name, then by sub; the default first",
       {{"0001", "sw", "1"}, {"0001", "name", "aaa"}, {"0001", "sub", "2"},
        {"0002", "sw", "1"}, {"0002", "name", "aaa"}, {"0002", "sub", "1"},
        {"0003", "sw", "1"}, {"0003", "name", "Zed"},
        {"0004", "sw", "1"}, {"0004", "name", "!first"},
        {"0005", "sw", "1"}, {"0005", "name", "楽譜"}},
       kLoad, nullptr, 0,
       {kDefaultOn, {4, "!first", "", "", "c:\\Tarnwick Melvora", false, false},
        {3, "Zed", "", "", "c:\\Tarnwick Melvora", false, false},
        {2, "aaa", "1", "", "c:\\Tarnwick Melvora 1", false, false},
        {1, "aaa", "2", "", "c:\\Tarnwick Melvora 2", false, false},
        {5, "楽譜", "", "", "c:\\Tarnwick Melvora", false, false}},
       {{"0001", "sw", "1"}, {"0001", "name", "aaa"}, {"0001", "sub", "2"},
        {"0002", "sw", "1"}, {"0002", "name", "aaa"}, {"0002", "sub", "1"},
        {"0003", "sw", "1"}, {"0003", "name", "Zed"},
        {"0004", "sw", "1"}, {"0004", "name", "!first"},
        {"0005", "sw", "1"}, {"0005", "name", "楽譜"}}},
      // The sub ends the name of the folder the tool makes and hands to the
      // editor: one that leads elsewhere or that Windows would alter keeps
      // its entry out of the list (and the registry as it was).
      {"subs that name another folder are left out",
       {{"0001", "sw", "1"}, {"0001", "sub", "..\\..\\Windows"},
        {"0002", "sw", "1"}, {"0002", "sub", "x."},
        {"0003", "sw", "1"}, {"0003", "sub", "a*b"},
        {"0004", "sw", "1"}, {"0004", "sub", "a/../../x"},
        {"0005", "sw", "1"}, {"0005", "sub", "a..b"},
        {"0006", "sw", "1"}, {"0006", "sub", "表"}},
       kLoad, nullptr, 0,
       {kDefaultOn, {6, "", "表", "", "c:\\Tarnwick Melvora 表", false, false}},
       {{"0001", "sw", "1"}, {"0001", "sub", "..\\..\\Windows"},
        {"0002", "sw", "1"}, {"0002", "sub", "x."},
        {"0003", "sw", "1"}, {"0003", "sub", "a*b"},
        {"0004", "sw", "1"}, {"0004", "sub", "a/../../x"},
        {"0005", "sw", "1"}, {"0005", "sub", "a..b"},
        {"0006", "sw", "1"}, {"0006", "sub", "表"}}},
      {"saving a new entry",
       {}, kSave, envOf(3, "テスト", "01", "D:\\Zkw"), 0,
       {kDefaultOn, {3, "テスト", "01", "D:\\Zkw", "D:\\Zkw\\Tarnwick Melvora 01", true, false}},
       {{"0003", "@", ""}, {"0003", "sw", "1"}, {"0003", "name", "テスト"},
        {"0003", "sub", "01"}, {"0003", "home", "D:\\Zkw"}, {"0003", "lock.user", "1"},
        {"0003", "lock.path", "0"}}},
      {"saving over a removed entry",
       {{"0002", "sw", "0"}, {"0002", "name", "old"}, {"0002", "sub", "old"},
        {"0002", "stray", "kept"}},
       kSave, envOf(2, "new", "", ""), 0,
       {kDefaultOn, {2, "new", "", "", "c:\\Tarnwick Melvora", true, false}},
       {{"0002", "@", ""}, {"0002", "sw", "1"}, {"0002", "name", "new"}, {"0002", "sub", ""},
        {"0002", "home", ""}, {"0002", "lock.user", "1"}, {"0002", "lock.path", "0"},
        {"0002", "stray", "kept"}}},
  };
  for (Case& c : cases) {
    // Entries of the case before would otherwise turn up in this one's list.
    RegDeleteTreeA(HKEY_CURRENT_USER, kProductKey);
    writeValues(c.before);
    qosEnvList list;
    if (c.action == kSave) {
      // Set here because envOf has no argument for it; the save cases expect lock.user "1" and
      // lock.path "0".
      c.saved->lockUser = true;
      EXPECT_TRUE(list.save(*c.saved)) << c.name;
      // save only reads the record and does not take it over. The check above is an EXPECT, so
      // this line is reached even when it fails.
      delete c.saved;
    } else if (c.action == kErase) {
      // Erasing a number that has no entry also answers true, as the case with number 5 shows, and
      // must not create the key.
      EXPECT_TRUE(list.erase(c.erased)) << c.name;
    }
    // The list was empty until now, so the records compared next can only come from the registry
    // and the default that load adds.
    EXPECT_TRUE(list.load()) << c.name;
    expectRecords(list, c.loaded, c.name);
    // What the registry holds now, for the host to read.
    std::string snapshot = std::string("Software\\qomva check\\users\\") + c.name;
    ASSERT_TRUE(snapshotKey(HKEY_CURRENT_USER, kUsersKey, snapshot)) << c.name;
    std::string shown = "HKEY_CURRENT_USER\\" + snapshot;
    qoRegExpect::query(shown);
    // The subkey is used exactly as written in the case, so "12" and "0012" are checked as two
    // different keys.
    for (const RegValue& v : c.after) qoRegExpect::text(shown + "\\" + v.subkey, v.name, v.data);
  }
  // Removes the last case's entries; the copies lie below another key and remain.
  RegDeleteTreeA(HKEY_CURRENT_USER, kProductKey);
}

}  // namespace
