#include "suPresetStore.h"

#include <gtest/gtest.h>

#include <string>

#include "muiMain.h"
#include "suTestText.h"

namespace {

// A host whose sound folder the test chooses; installed for its lifetime,
// the host installed before comes back afterwards. An empty root is a host
// that does not know its sound folder.
class presetHost : public muiMain {
public:
  explicit presetHost(const char* root) : m_root(root) { m_before = muiMain::install(this); }
  ~presetHost() override { muiMain::install(m_before); }
  qoStr soundRootFolder() override { return qoStr(m_root.c_str()); }

private:
  std::string m_root;
  muiMain* m_before;
};

// No host at all while it lives.
class presetNoHost {
public:
  presetNoHost() : m_before(muiMain::install(nullptr)) {}
  ~presetNoHost() { muiMain::install(m_before); }

private:
  muiMain* m_before;
};

// Every field away from its cleared value.
suPresetStore presetFilled() {
  suPresetStore s;
  s.kind = 2;
  s.name = "Horn";
  s.nameFromFile = false;
  s.instType = 5;
  s.program = 61;
  s.category = 7;
  s.distPermission = 3;
  s.rightsNotice = "(c) someone";
  s.contact = "mail";
  s.memo = "a long memo";
  s.space = "Orchestra";
  s.folder = "Brass";
  s.extraFlag = true;
  s.distSpace = "Dist";
  s.directory = "E:\\pkg";
  s.path = "E:\\pkg\\Horn.vqsinst";
  s.fileVersion = 7;
  s.instId.fromFile = true;
  s.instId.valid = true;
  s.instId.date = 20260102;
  s.instId.time = 30405;
  for (int i = 0; i < suInstId::wordCount; ++i) s.instId.uniqueWords[i] = 11u + uint32_t(i);
  s.unsavedMark = 1;
  s.loadResult = 9;
  return s;
}

// The fields, drawn as one text: a difference names the field.
std::string presetDump(const suPresetStore& s) {
  std::string words;
  for (int i = 0; i < suInstId::wordCount; ++i) words += std::to_string(s.instId.uniqueWords[i]) + ",";
  return "kind=" + std::to_string(s.kind) + " name=" + str(s.name) +
         " nameFromFile=" + std::to_string(s.nameFromFile) + " instType=" + std::to_string(s.instType) +
         " program=" + std::to_string(s.program) + " category=" + std::to_string(s.category) +
         " distPermission=" + std::to_string(s.distPermission) + " rightsNotice=" + str(s.rightsNotice) +
         " contact=" + str(s.contact) + " memo=" + str(s.memo) + " space=" + str(s.space) +
         " folder=" + str(s.folder) + " extraFlag=" + std::to_string(s.extraFlag) +
         " distSpace=" + str(s.distSpace) + " directory=" + str(s.directory) + " path=" + str(s.path) +
         " fileVersion=" + std::to_string(s.fileVersion) + " id=" + std::to_string(s.instId.fromFile) +
         std::to_string(s.instId.valid) + "/" + std::to_string(s.instId.date) + "/" +
         std::to_string(s.instId.time) + "/" + words + " unsavedMark=" + std::to_string(s.unsavedMark) +
         " loadResult=" + std::to_string(s.loadResult);
}

const char* const presetCleared =
    "kind=0 name= nameFromFile=1 instType=0 program=0 category=0 distPermission=0 rightsNotice= "
    "contact= memo= space= folder= extraFlag=0 distSpace= directory= path= fileVersion=0 "
    "id=00/0/0/0,0,0,0,0, unsavedMark=0 loadResult=0";

}  // namespace

TEST(suPresetStore, ConstructedAndClearedRecordsHoldNothing) {
  suPresetStore fresh;
  EXPECT_EQ(presetDump(fresh), presetCleared);
  suPresetStore s = presetFilled();
  EXPECT_NE(presetDump(s), presetCleared);
  EXPECT_TRUE(s.clear());
  EXPECT_EQ(presetDump(s), presetCleared);
}

TEST(suPresetStore, CopyFromTakesEveryFieldAndLeavesTheSourceAlone) {
  suPresetStore source = presetFilled();
  suPresetStore copy;
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_EQ(presetDump(copy), presetDump(presetFilled()));
  EXPECT_EQ(presetDump(source), presetDump(presetFilled()));
  // The copy owns its texts.
  copy.name = "other";
  EXPECT_EQ(str(source.name), "Horn");
  EXPECT_TRUE(source.copyFrom(source));
  EXPECT_EQ(presetDump(source), presetDump(presetFilled()));
}

// A record placed in the tree under D:\snd: its file, location and sound
// data.
TEST(suPresetStore, PlacedRecordsGiveTheirPathsAndLocation) {
  presetHost host("D:\\snd");
  const struct {
    int kind;
    const char* space;  // setInstalled's argument for kind 2
    const char* folder;
    const char* name;
    const char* path;
    const char* location;
    const char* data;
  } cases[] = {
      {1, "", "Strings", "Violin", "D:\\snd\\inst\\Work Preset\\Strings\\Violin.vqswork",
       "Work Preset - Strings", "D:\\snd\\data\\Work Preset\\Strings\\Violin.vqsdata"},
      {1, "", "", "Solo", "D:\\snd\\inst\\Work Preset\\Solo.vqswork", "Work Preset",
       "D:\\snd\\data\\Work Preset\\Solo.vqsdata"},
      {2, "Orchestra", "", "Horn", "D:\\snd\\inst\\System Preset\\Orchestra\\Horn.vqsinst",
       "System Preset - Orchestra", "D:\\snd\\data\\System Preset\\Orchestra\\Horn.vqsdata"},
      {2, "Orchestra", "Brass", "Horn", "D:\\snd\\inst\\System Preset\\Orchestra\\Brass\\Horn.vqsinst",
       "System Preset - Orchestra/Brass", "D:\\snd\\data\\System Preset\\Orchestra\\Brass\\Horn.vqsdata"},
      {2, "", "Brass", "Horn", "D:\\snd\\inst\\System Preset\\Brass\\Horn.vqsinst", "System Preset/Brass",
       "D:\\snd\\data\\System Preset\\Brass\\Horn.vqsdata"},
      {2, "", "", "Bare", "D:\\snd\\inst\\System Preset\\Bare.vqsinst", "System Preset",
       "D:\\snd\\data\\System Preset\\Bare.vqsdata"},
      // A dot in the name belongs to it; only the extension is replaced.
      {1, "", "", "v1.2", "D:\\snd\\inst\\Work Preset\\v1.2.vqswork", "Work Preset",
       "D:\\snd\\data\\Work Preset\\v1.2.vqsdata"},
      // Not placed, or a kind the tree does not know: no file at all.
      {0, "", "F", "x", "", "", ""},
      {3, "", "F", "x", "", "", ""},
  };
  for (const auto& c : cases) {
    suPresetStore s;
    if (c.kind == 1) {
      EXPECT_TRUE(s.setWork(c.folder));
    } else if (c.kind == 2) {
      EXPECT_TRUE(s.setInstalled(c.space));
      s.folder = c.folder;
    } else {
      s.kind = c.kind;
      s.folder = c.folder;
    }
    s.name = c.name;
    EXPECT_EQ(str(s.filePath()), c.path) << c.name << " " << c.kind;
    EXPECT_EQ(str(s.locationText()), c.location) << c.name << " " << c.kind;
    EXPECT_EQ(str(s.dataPath()), c.data) << c.name << " " << c.kind;
    // Asking changes nothing: the record's own path stays unset.
    EXPECT_EQ(str(s.path), "");
  }
}

// The space, folder and name may come from a file: a place whose texts
// would lead out of the preset folder gives no path at all (and so no
// sound-data path), whatever the texts are made of.
TEST(suPresetStore, APlaceThatLeadsOutOfThePresetFolderGivesNoPath) {
  presetHost host("D:\\snd");
  const struct {
    int kind;
    const char* space;
    const char* folder;
    const char* name;
  } cases[] = {
      {1, "", "..\\..\\..\\..\\Users\\Public\\Desktop", "x"},
      {1, "", "a\\..\\..\\..", "x"},
      {1, "", "..", "x"},
      {1, "", "", "..\\..\\x"},
      {1, "", "", ".."},
      {1, "", "", ""},
      {1, "", "C:\\x", "y"},
      {1, "", "\\x", "y"},
      {1, "", "a/../../b", "y"},
      {1, "", "a\\", "y"},
      {1, "", "", "CON"},
      {1, "", "", "x:stream"},
      {2, "..\\..", "", "Horn"},
      {2, "Orchestra", "..\\..\\..", "Horn"},
      {2, "\\\\host\\share", "", "Horn"},
      {2, "Orchestra", "", "a\\Horn"},
  };
  for (const auto& c : cases) {
    suPresetStore s;
    s.kind = c.kind;
    s.space = c.space;
    s.folder = c.folder;
    s.name = c.name;
    EXPECT_FALSE(s.isSafelyPlaced()) << c.space << " | " << c.folder << " | " << c.name;
    EXPECT_EQ(str(s.filePath()), "") << c.space << " | " << c.folder << " | " << c.name;
    EXPECT_EQ(str(s.dataPath()), "") << c.space << " | " << c.folder << " | " << c.name;
  }
  // Names as users write them, double-byte characters whole.
  suPresetStore ok;
  ok.setWork("\x95\x5C\\Sub");  // 表\Sub: the trail byte 0x5C is no separator
  ok.name = "\x83\x5C\x83\x7C";    // ソポ
  EXPECT_TRUE(ok.isSafelyPlaced());
  EXPECT_EQ(str(ok.filePath()), "D:\\snd\\inst\\Work Preset\\\x95\x5C\\Sub\\\x83\x5C\x83\x7C.vqswork");
}

// Only instruments of the preset folders count as files a stored path may
// name; the folders' bytes alone, or a ".." after them, do not.
TEST(suPresetStore, PresetFilePathsLieInsideAPresetFolder) {
  presetHost host("D:\\snd");
  for (const char* path : {"D:\\snd\\inst\\Work Preset\\a.vqswork", "D:\\snd\\inst\\System Preset\\S\\b.vqsinst",
                           "d:\\SND\\inst\\work preset\\a.vqswork"})
    EXPECT_TRUE(suPresetStore::isPresetFilePath(path)) << path;
  for (const char* path : {"D:\\snd\\inst\\Work Preset2\\a.vqswork", "D:\\snd\\inst\\Work Preset\\..\\..\\a.vqswork",
                           "D:\\snd\\inst\\a.vqswork", "C:\\x\\a.vqswork", "\\\\host\\s\\a.vqswork", ""})
    EXPECT_FALSE(suPresetStore::isPresetFilePath(path)) << path;
  presetNoHost none;
  EXPECT_FALSE(suPresetStore::isPresetFilePath("D:\\snd\\inst\\Work Preset\\a.vqswork"));
}

TEST(suPresetStore, FoldersExtensionsAndPathsByKind) {
  presetHost host("D:\\snd");
  suPresetStore s;
  const struct {
    int kind;
    const char* folder;
    const char* extension;
    const char* pathOfX;
  } cases[] = {
      {0, "", "", "\\x."},
      {1, "D:\\snd\\inst\\Work Preset", "vqswork", "D:\\snd\\inst\\Work Preset\\x.vqswork"},
      {2, "D:\\snd\\inst\\System Preset", "vqsinst", "D:\\snd\\inst\\System Preset\\x.vqsinst"},
      {3, "", "", "\\x."},
      {-1, "", "", "\\x."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(str(s.presetFolder(c.kind)), c.folder) << c.kind;
    EXPECT_EQ(str(s.extensionOf(c.kind)), c.extension) << c.kind;
    EXPECT_EQ(str(s.pathFor(c.kind, "x")), c.pathOfX) << c.kind;
  }
  // pathFor takes each text as it is, an empty name included.
  EXPECT_EQ(str(s.pathFor(1, "")), "D:\\snd\\inst\\Work Preset\\.vqswork");
}

TEST(suPresetStore, KindOfPathComparesThePresetFoldersByteForByte) {
  presetHost host("D:\\snd");
  suPresetStore s;
  const struct {
    const char* path;
    int kind;
  } cases[] = {
      {"D:\\snd\\inst\\Work Preset\\a.vqswork", 1},
      {"D:\\snd\\inst\\Work Preset", 1},
      {"D:\\snd\\inst\\System Preset\\S\\a.vqsinst", 2},
      // The extension plays no part.
      {"D:\\snd\\inst\\System Preset\\a.vqswork", 2},
      // No backslash is needed after the prefix.
      {"D:\\snd\\inst\\Work PresetX\\a.vqswork", 1},
      // Letter case counts.
      {"d:\\snd\\inst\\Work Preset\\a.vqswork", 0},
      {"D:\\snd\\inst\\work preset\\a.vqswork", 0},
      {"D:\\snd\\inst\\Other\\a.vqsinst", 0},
      {"D:\\snd\\inst\\Work Prese", 0},
      {"", 0},
      {"E:\\pkg\\a.vqsinst", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(s.kindOfPath(c.path), c.kind) << c.path;
}

// setFromPath places a record by its path; start states and answers as the
// rows give them.
TEST(suPresetStore, SetFromPathPlacesTheRecord) {
  presetHost host("D:\\snd");
  const struct {
    const char* what;
    int kindBefore;
    bool nameFromFile;
    const char* path;
    int kind;
    const char* name;
    const char* space;
    const char* folder;
    const char* directory;
  } cases[] = {
      {"installed, two folders deep", 0, true, "D:\\snd\\inst\\System Preset\\A\\B\\x.vqsinst", 2, "x",
       "A\\B", "", "D:\\snd\\inst\\System Preset\\A\\B"},
      {"installed, one space", 0, true, "D:\\snd\\inst\\System Preset\\Orchestra\\Horn.vqsinst", 2, "Horn",
       "Orchestra", "", "D:\\snd\\inst\\System Preset\\Orchestra"},
      {"installed, in the preset folder itself", 0, true, "D:\\snd\\inst\\System Preset\\y.vqsinst", 2, "y",
       "", "", "D:\\snd\\inst\\System Preset"},
      {"work, in the preset folder itself", 0, true, "D:\\snd\\inst\\Work Preset\\y.vqswork", 1, "y",
       "Work Preset", "", "D:\\snd\\inst\\Work Preset"},
      {"work, one folder", 0, true, "D:\\snd\\inst\\Work Preset\\Strings\\Violin.vqswork", 1, "Violin",
       "Work Preset", "Strings", "D:\\snd\\inst\\Work Preset\\Strings"},
      {"work, the whole relative folder", 0, true, "D:\\snd\\inst\\Work Preset\\S\\T\\v.vqswork", 1, "v",
       "Work Preset", "S\\T", "D:\\snd\\inst\\Work Preset\\S\\T"},
      // 0x95 0x5C is one double-byte character, not a folder and a backslash.
      {"work, a double-byte folder", 0, true, "D:\\snd\\inst\\Work Preset\\\x95\x5C\\v.vqswork", 1, "v",
       "Work Preset", "\x95\x5C", "D:\\snd\\inst\\Work Preset\\\x95\x5C"},
      // A folder beside the preset folder that begins with its bytes is not
      // inside it.
      {"work, a look-alike folder", 0, true, "D:\\snd\\inst\\Work PresetX\\Sub\\z.vqswork", 1, "z",
       "Work Preset", "", "D:\\snd\\inst\\Work PresetX\\Sub"},
      {"installed outside the tree, kind kept", 2, true, "E:\\pkg\\h.vqsinst", 2, "h", "Dist", "", "E:\\pkg"},
      {"installed outside the tree, no kind", 0, true, "E:\\pkg\\h.vqsinst", 0, "h", "", "", "E:\\pkg"},
      {"a set kind wins over the path's", 1, true, "D:\\snd\\inst\\System Preset\\A\\x.vqsinst", 1, "x",
       "Work Preset", "", "D:\\snd\\inst\\System Preset\\A"},
      {"the name kept", 0, false, "D:\\snd\\inst\\Work Preset\\F\\file.vqswork", 1, "Kept", "Work Preset",
       "F", "D:\\snd\\inst\\Work Preset\\F"},
      {"no folder in the path", 0, true, "bare.vqswork", 0, "bare", "", "", ""},
  };
  for (const auto& c : cases) {
    suPresetStore s;
    s.kind = c.kindBefore;
    s.nameFromFile = c.nameFromFile;
    s.name = "Kept";
    s.space = "Old";
    s.folder = "OldFolder";
    s.distSpace = "Dist";
    s.program = 44;
    EXPECT_TRUE(s.setFromPath(c.path)) << c.what;
    EXPECT_EQ(s.kind, c.kind) << c.what;
    EXPECT_EQ(str(s.name), c.name) << c.what;
    EXPECT_EQ(str(s.space), c.space) << c.what;
    EXPECT_EQ(str(s.folder), c.folder) << c.what;
    EXPECT_EQ(str(s.directory), c.directory) << c.what;
    EXPECT_EQ(str(s.path), c.path) << c.what;
    // The header's values are not the path's business.
    EXPECT_EQ(s.program, 44) << c.what;
    EXPECT_EQ(str(s.distSpace), "Dist") << c.what;
  }
}

// A record placed by its fields and then by its own path ends where it
// started, so a file read back from the tree lands in the same place.
TEST(suPresetStore, RefreshFromPathRoundTripsAPlacement) {
  presetHost host("D:\\snd");
  const struct {
    int kind;
    const char* place;  // folder for kind 1, space for kind 2
  } cases[] = {{1, "Strings"}, {1, ""}, {1, "S\\T"}, {2, "Orchestra"}, {2, ""}, {2, "A\\B"}};
  for (const auto& c : cases) {
    suPresetStore s;
    if (c.kind == 1)
      s.setWork(c.place);
    else
      s.setInstalled(c.place);
    s.name = "Inst";
    std::string want = str(s.filePath());
    EXPECT_TRUE(s.refreshFromPath());
    EXPECT_EQ(str(s.path), want) << c.place;
    EXPECT_EQ(str(s.filePath()), want) << c.place;
    EXPECT_EQ(s.kind, c.kind) << c.place;
    EXPECT_EQ(str(c.kind == 1 ? s.folder : s.space), c.place);
    EXPECT_EQ(str(s.name), "Inst");
    EXPECT_FALSE(s.isUnsaved());
  }
}

TEST(suPresetStore, PlacingOperations) {
  presetHost host("D:\\snd");
  suPresetStore s = presetFilled();
  EXPECT_TRUE(s.setSpaceFor(1));
  EXPECT_EQ(str(s.space), "Work Preset");
  EXPECT_EQ(str(s.folder), "");
  s.folder = "F";
  EXPECT_TRUE(s.setSpaceFor(2));
  EXPECT_EQ(str(s.space), "Dist");
  EXPECT_EQ(str(s.folder), "");
  s.folder = "F";
  EXPECT_TRUE(s.setSpaceFor(0));
  EXPECT_EQ(str(s.space), "");
  EXPECT_EQ(str(s.folder), "");
  EXPECT_EQ(s.kind, 2);  // setSpaceFor leaves the kind alone

  EXPECT_TRUE(s.setWork("Strings"));
  EXPECT_EQ(s.kind, 1);
  EXPECT_EQ(str(s.space), "Work Preset");
  EXPECT_EQ(str(s.folder), "Strings");
  s.folder = "F";
  EXPECT_TRUE(s.setInstalled("Orchestra"));
  EXPECT_EQ(s.kind, 2);
  EXPECT_EQ(str(s.space), "Orchestra");
  EXPECT_EQ(str(s.folder), "");
}

TEST(suPresetStore, OnlyAWorkInstrumentMovesToAnotherFolder) {
  presetHost host("D:\\snd");
  suPresetStore work;
  work.setWork("Strings");
  work.name = "Violin";
  EXPECT_TRUE(work.moveToFolder("Solo"));
  EXPECT_EQ(str(work.folder), "Solo");
  EXPECT_EQ(str(work.path), "D:\\snd\\inst\\Work Preset\\Solo\\Violin.vqswork");
  EXPECT_TRUE(work.moveToFolder(""));
  EXPECT_EQ(str(work.path), "D:\\snd\\inst\\Work Preset\\Violin.vqswork");

  for (int kind : {0, 2, 3}) {
    suPresetStore s = presetFilled();
    s.kind = kind;
    std::string before = presetDump(s);
    EXPECT_FALSE(s.moveToFolder("Elsewhere")) << kind;
    EXPECT_EQ(presetDump(s), before) << kind;
  }
}

TEST(suPresetStore, HeaderQueries) {
  const struct {
    int unsavedMark;
    const char* path;
    bool unsaved;
  } saves[] = {{0, "", true}, {1, "D:\\a.vqswork", true}, {0, "D:\\a.vqswork", false}, {2, "D:\\a.vqswork", false}};
  for (const auto& c : saves) {
    suPresetStore s;
    s.unsavedMark = c.unsavedMark;
    s.path = c.path;
    EXPECT_EQ(s.isUnsaved(), c.unsaved) << c.unsavedMark << " " << c.path;
  }
  // Permission codes 1-3 restrict distribution; none or 4 is free.
  const struct {
    int permission;
    bool free;
  } permissions[] = {{-1, true}, {0, true}, {1, false}, {2, false}, {3, false}, {4, true}, {5, true}};
  for (const auto& c : permissions) {
    suPresetStore s;
    s.distPermission = c.permission;
    EXPECT_EQ(s.isPermissionFree(), c.free) << c.permission;
  }
  const struct {
    int instType;
    bool data;
  } types[] = {{0, false}, {1, true}, {5, false}, {6, false}};
  for (const auto& c : types) {
    suPresetStore s;
    s.instType = c.instType;
    EXPECT_EQ(s.hasSoundData(), c.data) << c.instType;
  }
  suPresetStore loaded = presetFilled();
  EXPECT_TRUE(loaded.finishLoad());
  EXPECT_EQ(loaded.unsavedMark, 0);
  EXPECT_FALSE(loaded.isUnsaved());
}

// Without a sound folder, whether the host does not know it or there is no
// host, nothing has a file: every path counts as a work path, and the
// record placed from one has no place in the tree.
TEST(suPresetStore, AnUnknownSoundFolderGivesNoFiles) {
  for (int hostKind = 0; hostKind < 2; ++hostKind) {
    presetHost* host = hostKind == 0 ? new presetHost("") : nullptr;
    presetNoHost* none = hostKind == 1 ? new presetNoHost : nullptr;
    suPresetStore s;
    EXPECT_EQ(s.kindOfPath("D:\\snd\\inst\\System Preset\\a.vqsinst"), 1) << hostKind;
    EXPECT_EQ(s.kindOfPath(""), 1) << hostKind;
    EXPECT_EQ(str(s.presetFolder(1)), "") << hostKind;
    EXPECT_EQ(str(s.presetFolder(2)), "") << hostKind;
    for (int kind : {1, 2}) {
      suPresetStore placed;
      if (kind == 1)
        placed.setWork("Strings");
      else
        placed.setInstalled("Orchestra");
      placed.name = "Violin";
      EXPECT_EQ(str(placed.filePath()), "") << hostKind << " " << kind;
      EXPECT_EQ(str(placed.dataPath()), "") << hostKind << " " << kind;
      EXPECT_EQ(placed.moveToFolder("Solo"), kind == 1) << hostKind << " " << kind;
      EXPECT_EQ(str(placed.path), "") << hostKind << " " << kind;
      EXPECT_TRUE(placed.isUnsaved()) << hostKind << " " << kind;
    }
    EXPECT_TRUE(s.setFromPath("D:\\snd\\inst\\System Preset\\A\\a.vqsinst"));
    EXPECT_EQ(s.kind, 1) << hostKind;
    EXPECT_EQ(str(s.name), "a") << hostKind;
    EXPECT_EQ(str(s.space), "Work Preset") << hostKind;
    EXPECT_EQ(str(s.folder), "") << hostKind;
    EXPECT_EQ(str(s.path), "D:\\snd\\inst\\System Preset\\A\\a.vqsinst") << hostKind;
    // With no file path to take, refreshing keeps the record as it is.
    std::string before = presetDump(s);
    EXPECT_FALSE(s.refreshFromPath()) << hostKind;
    EXPECT_EQ(presetDump(s), before) << hostKind;
    delete host;
    delete none;
  }
}
