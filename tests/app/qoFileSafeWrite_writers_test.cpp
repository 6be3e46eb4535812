// Every writer of a file the user keeps, saving over a file it wrote
// before while the file layer fails: a full device (a write puts half its
// bytes down and fails) and a replace that fails. Each must answer the
// failure and leave its folder as it was: the old file byte for byte, and
// no new file beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "../score/model/qocScoreTestEnv.h"
#include "qoBitmap.h"
#include "qoDataStore.h"
#include "qoFileAccess.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoFsFileW.h"
#include "qoMessageBox.h"
#include "qoaFileHist.h"
#include "qoaMain.h"
#include "qoaSetup.h"
#include "qoaTestFiles.h"
#include "qocBackupFileList.h"
#include "qocFile.h"
#include "qocSmfSetup.h"
#include "qofScoreFree20.h"
#include "qofScoreFree25.h"
#include "qofScoreFree30.h"

namespace {

// Both replacement calls below read this setting. With None they pass straight through to Windows,
// so one installed table serves the good saves and the failing ones.
enum class Fault { None, FullDevice, Replace };
Fault fault = Fault::None;

// Half the bytes really reach the file, so a writer working directly on the old file would damage
// it and the snapshot would show that. A 9-byte write puts down 4.
BOOL WINAPI faultyWrite(HANDLE file, LPCVOID data, DWORD size, LPDWORD written,
                        LPOVERLAPPED overlapped) {
  if (fault != Fault::FullDevice) return WriteFile(file, data, size, written, overlapped);
  WriteFile(file, data, size / 2, written, overlapped);
  // Set after the real write, which may change the last error itself.
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

// Neither file is touched when this fails, so the new content stays under its first name until the
// writer removes it.
BOOL WINAPI faultyMove(LPCSTR from, LPCSTR to, DWORD flags) {
  if (fault != Fault::Replace) return MoveFileExA(from, to, flags);
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// The size and an FNV-1a hash of the bytes: short enough to print.
std::string fingerprint(const std::string& bytes) {
  uint32_t hash = 2166136261u;
  // Reading the bytes as unsigned keeps those from 0x80 up from being sign-extended before the
  // xor.
  for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
  return std::to_string(bytes.size()) + " bytes, " + std::to_string(hash);
}

// Every file below folder (relative name) with its bytes' fingerprint.
void snapshot(const std::string& folder, const std::string& prefix,
              std::map<std::string, std::string>& files) {
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA((folder + "\\*").c_str(), &entry);
  // A folder that cannot be listed adds nothing to the map.
  if (found == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = entry.cFileName;
    // Without this skip the recursion would enter the same folder again and climb into its parent.
    if (name == "." || name == "..") continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      snapshot(folder + "\\" + name, prefix + name + "\\", files);
    else
      files[prefix + name] = fingerprint(readFileBytes(folder + "\\" + name));
  } while (FindNextFileA(found, &entry));
  FindClose(found);
}

// Comparing two of these maps shows added, missing and changed files alike. Empty subfolders have
// no entry and so do not count.
std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  snapshot(folder, "", files);
  return files;
}

// A setup run that stamps the marker with another version.
class LaterSetup : public qoaSetup {
public:
  qoStr versionStamp() override { return qoStr("9.78.240101"); }
};

// The factory folders the first-start build copies, empty here.
const char* const kFactoryFolders[] = {"setting", "preset-part", "module", "temper",
                                       "template", "samples",     "menu-user"};

// Installs the replacements one after another and takes them back in reverse order, so each
// earlier instance returns before the members standing in for it are destroyed.
class SafeWriters : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    ASSERT_TRUE(qoaMain::createGlobal());
    previousFile = qocFile::setInstance(&scoreFiles);
    previousBox = qoMessageBoxInstall(recordBox);
    install = home + "\\inst";
    for (const char* name : kFactoryFolders)
      ASSERT_TRUE(qoFileAccess().createFolderPath((install + "\\system\\" + name).c_str()));
    qoaPath::instance()->installFolder = install.c_str();
    // Starting from the system table leaves every entry but these two as it was. The table is a
    // member because its address stays installed until TearDown.
    faulty = fileSafeWriteSystemApi();
    faulty.writeFile = faultyWrite;
    faulty.moveFileEx = faultyMove;
    before = fileSafeWriteInstallApi(&faulty);
    // The setting is global and outlives a fixture, so every test starts from None.
    fault = Fault::None;
  }
  void TearDown() override {
    fileSafeWriteInstallApi(before);
    qoMessageBoxInstall(previousBox);
    qocFile::setInstance(previousFile);
    qoaMain::destroyGlobal();
    // Copied before the base class tears down, so the deletion afterwards does not depend on what
    // is left in home.
    std::string top = home;
    qocScoreTestEnv::TearDown();
    qoFileAccess().deleteFolder(top.c_str());
  }

  // Also creates the folder, so the paths in the writer table exist as soon as the table is built.
  std::string folder(const char* name) {
    std::string path = home + "\\writers\\" + name;
    qoFileAccess().createFolderPath(path.c_str());
    return path;
  }

  qocFile scoreFiles;
  qocFile* previousFile = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  qoFileSafeWriteApi faulty = {};
  const qoFileSafeWriteApi* before = nullptr;
  std::string install;
};

// For each writer the test calls save with 0, 1, 0, 1 and 1; the first two calls with 1 run under
// a fault and the last without one. A save must therefore work from any state those calls leave
// behind.
struct Writer {
  const char* name;
  std::string folder;  // where it writes; compared whole
  // round 0 writes the good file, round 1 other content over it.
  std::function<bool(int round)> save;
};

TEST_F(SafeWriters, AFailedSaveKeepsTheOldFileAndLeavesNothingBeside) {
  qoStr backupFolder = qoaPath::instance()->folder(28, false);
  std::vector<Writer> writers = {
      {"MIDI file settings", folder("smf"),
       [&](int round) {
         qocSmfSetup settings;
         settings.timeBase = round == 0 ? 96 : 480;
         return settings.write((home + "\\writers\\smf\\smf.txt").c_str());
       }},
      {"recent files", folder("hist"),
       [&](int round) {
         qoaFileHist history;
         // The history starts empty in each call and the file is not loaded, so round 1 writes two
         // entries over a file of one.
         history.add("C:\\scores\\first.qom");
         if (round == 1) history.add("C:\\scores\\second.qom");
         return history.save((home + "\\writers\\hist\\hist-score.txt").c_str());
       }},
      {"backup index", str(backupFolder),
       [&](int) {
         qoFileAccess().createFolderPath(backupFolder);
         qocBackupFileList list;
         return list.newEntry() != nullptr && list.save();
       }},
      {"record store", folder("store"),
       [&](int round) {
         qoDataStore store;
         const int noKinds[] = {0};
         return store.save((home + "\\writers\\store\\records.dat").c_str(), 16,
                           round == 0 ? "STORE-A" : "STORE-BB", 9, round, noKinds);
       }},
      {"stream writer", folder("stream"),
       [&](int round) {
         qoFsFileW out(nullptr);
         if (out.open((home + "\\writers\\stream\\stream.bin").c_str()) != 0) return false;
         // Round 1 passes the stream's own buffer, so a write fails on the way.
         bool written = true;
         // Round 0 writes 40 bytes and round 1 writes 400000. The write stands left of the && so
         // that it still runs after an earlier one has failed.
         for (int i = 0; i < (round == 0 ? 10 : 100000); ++i)
           written = out.writeInt32(i * 7 + round) == 0 && written;
         // Closing comes first in the condition, so the stream is closed even when a write failed,
         // and a failure of the close itself counts too.
         return out.close() == 0 && written;
       }},
      {"picture", folder("bitmap"),
       [&](int round) {
         // The width changes as well as the colour; the loop stays within the 4 columns that both
         // pictures have.
         qoBitmap picture(round == 0 ? 4 : 40, 3);
         for (int x = 0; x < 4; ++x) picture.setPixel(x, 1, round == 0 ? 0xFF0000 : 0x00FF00);
         return picture.saveFile((home + "\\writers\\bitmap\\page.bmp").c_str());
       }},
      {"free-compatible text 2.0", folder("free20"),
       [&](int round) {
         // The score is shared by all saves and keeps its title, so round 0 has to set the first
         // one again after a round 1.
         score->title = round == 0 ? "First" : "Second Title";
         return qofScoreFree20().saveToPath((home + "\\writers\\free20\\song.ziv").c_str(), score);
       }},
      {"free-compatible text 2.5", folder("free25"),
       [&](int round) {
         score->title = round == 0 ? "First" : "Second Title";
         return qofScoreFree25().saveToPath((home + "\\writers\\free25\\song.ziv").c_str(), score);
       }},
      {"free-compatible text 3.0", folder("free30"),
       [&](int round) {
         score->title = round == 0 ? "First" : "Second Title";
         return qofScoreFree30().saveToPath((home + "\\writers\\free30\\song.ziv").c_str(), score);
       }},
      {"user environment marker", home + "\\setting",
       [&](int round) {
         // Round 0 starts from an emptied setting folder, while round 1 finds what round 0 left
         // there.
         if (round == 0) return qoaSetup().build(0);
         return LaterSetup().build(0);
       }},
      {"user backup", str(backupFolder),
       [&](int round) {
         // Twenty backups all newer than this one: its number is the one the
         // next backup reuses.
         if (round == 0) {
           qoFileAccess().createFolderPath(backupFolder);
           std::string index;
           // For n = 18 the line holds 0018, 20991231 and 120018. That is 22 characters with the
           // tabs and the line end, well within the buffer. Each line gets a file of the same
           // number.
           for (int n = 0; n < 19; ++n) {
             char line[64];
             snprintf(line, sizeof line, "%04d\t%08d\t%06d\r\n", n, 20991231, 120000 + n);
             index += line;
             writeFileBytes(str(backupFolder) + "\\" + std::to_string(n) + ".old", "old");
           }
           writeFileBytes(str(backupFolder) + "\\index.txt", index);
         }
         // Parts from earlier calls stay in the shared score, so what is backed up differs from
         // call to call.
         score->appendPart(1 + round);
         return qoaMain::instance()->runBackup(nullptr);
       }},
  };
  const struct {
    const char* name;
    Fault fault;
  } faults[] = {{"a full device", Fault::FullDevice}, {"a failed replace", Fault::Replace}};
  for (const Writer& writer : writers) {
    for (const auto& f : faults) {
      // Each fault starts from an empty folder, which also matters because two writers share the
      // backup folder. It is made again at once since not every writer creates its own.
      qoFileAccess().deleteFolder(writer.folder.c_str());
      qoFileAccess().createFolderPath(writer.folder.c_str());
      fault = Fault::None;
      ASSERT_TRUE(writer.save(0)) << writer.name;
      std::map<std::string, std::string> good = snapshot(writer.folder);
      // With nothing in the folder, the comparison after the failed save would prove nothing.
      ASSERT_FALSE(good.empty()) << writer.name;
      shownBoxes().clear();
      fault = f.fault;
      bool saved = writer.save(1);
      // The closing save after the inner loop relies on this reset.
      fault = Fault::None;
      EXPECT_FALSE(saved) << writer.name << " with " << f.name;
      EXPECT_EQ(snapshot(writer.folder), good) << writer.name << " with " << f.name;
    }
    // Without a fault the second save replaces the first.
    std::map<std::string, std::string> good = snapshot(writer.folder);
    EXPECT_TRUE(writer.save(1)) << writer.name;
    // The folder still holds the round 0 files from the last fault. A difference here proves that
    // round 1 does change them, without which the equality checks above would be empty.
    EXPECT_NE(snapshot(writer.folder), good) << writer.name;
  }
}

}  // namespace
