/*
 * Checks the program settings: their defaults, what reset restores and what it spares, and the
 * rules that derive outputs, module names and dialog values from them. Settings objects are made
 * fresh in each test. The module rules also depend on an installed rack, a shared object that a
 * small guard installs and removes within one test. The colour table's global instance is checked
 * at the end.
 */
#include "qoaSettings.h"

#include <gtest/gtest.h>

#include "qoaColourTable.h"
#include "qoaRackLookup.h"
#include "qoaSoundChoice.h"

namespace {

// A rack that knows the MIDI modules "SC-88" and "MS-GS" (the default).
class SettingsTestRack : public qoaRackLookup {
public:
  bool hasMidiModule(qoStr name) const override { return name == "SC-88" || name == "MS-GS"; }
  qoStr defaultModuleName() const override { return qoStr("MS-GS"); }
};

class SettingsRackInstalled {
public:
  // The rack is a member, so it is already built when this body runs and still alive when the
  // destructor uninstalls it. Leaving the scope therefore leaves no pointer to a dead rack behind
  // for the next test.
  SettingsRackInstalled() { qoaRackLookup::install(&rack); }
  ~SettingsRackInstalled() { qoaRackLookup::uninstall(&rack); }
  SettingsTestRack rack;
};

// The label goes into the failure text, since a bare -1 mismatch would not tell which position was
// wrong.
void expectPoint(const qoPoint& point, int x, int y, const char* what) {
  EXPECT_EQ(point.x, x) << what;
  EXPECT_EQ(point.y, y) << what;
}

// Every field that reset writes, against the table of defaults.
void expectDefaults(const qoaSettings& s) {
  EXPECT_EQ(s.layoutOffset, 100);
  EXPECT_EQ(s.redrawTiming.mode, 1);
  EXPECT_EQ(s.redrawTiming.interval, 100);
  EXPECT_FALSE(s.keptFlagA);
  EXPECT_TRUE(s.autoBackup);
  EXPECT_EQ(s.backupLimit, 10);
  EXPECT_EQ(s.wheelMode, 0);
  EXPECT_FALSE(s.keptFlagB);
  EXPECT_EQ(s.scoreFolder, "");
  EXPECT_EQ(s.waveFolder, "");
  EXPECT_EQ(s.midiFileFolder, "");
  EXPECT_EQ(s.barNumberPlacement, 2);
  EXPECT_TRUE(s.keptFlagC);
  EXPECT_TRUE(s.showLogo);
  EXPECT_EQ(s.partPresetFolder, "default");
  EXPECT_TRUE(s.partListFlag);
  EXPECT_TRUE(s.manualBackupButton);
  EXPECT_FALSE(s.selectModeOnOpen);
  EXPECT_EQ(s.keptCount, 12);
  EXPECT_EQ(s.printDialogChoice, "");
  EXPECT_TRUE(s.lyricAutoSlur);
  EXPECT_EQ(s.lyricExtensionStyle, 2);
  EXPECT_TRUE(s.useClipboard);
  EXPECT_FALSE(s.showCursorInfo);
  EXPECT_TRUE(s.midiInFlag);
  EXPECT_FALSE(s.startupPaneFlag);
  EXPECT_EQ(s.startupPaneValue, 0);
  EXPECT_TRUE(s.addPartFlag);
  EXPECT_EQ(s.midiMapperModule, "");
  EXPECT_EQ(s.midiInputDevice, "");
  EXPECT_EQ(s.bitmapViewer, "");
  EXPECT_EQ(s.rightsInfo, "");
  EXPECT_EQ(s.contactInfo, "");
  EXPECT_EQ(s.soundStateName, "");
  EXPECT_EQ(s.userMenuFile, "");
  EXPECT_EQ(s.clockMode, 1);
  EXPECT_FALSE(s.midiAlsoInAudioMode);
  EXPECT_FALSE(s.audioAlsoInMidiMode);
  EXPECT_EQ(s.initialMidiModule, "");
  EXPECT_EQ(s.playStartWait, 100);
  EXPECT_EQ(s.fftBits, 10);
  EXPECT_EQ(s.recordLimitMb, 64);
  EXPECT_TRUE(s.recordWaveDisplay);
  EXPECT_TRUE(s.noteNameInput);
  EXPECT_EQ(s.dynamicsPreset, 1);
  EXPECT_FALSE(s.keptFlagD);
  EXPECT_FALSE(s.keptFlagE);
  EXPECT_TRUE(s.keptFlagF);
  // -1, -1 is the default of each window position; the reset test moves them all to 10, 20 first.
  for (const qoPoint& position : s.windowPositions) expectPoint(position, -1, -1, "window");
  expectPoint(s.lyricsPanelPosition, -1, -1, "lyrics panel");
  EXPECT_EQ(s.clipboardFilterValue, 1);
}

TEST(qoaSettings, FirstStartHoldsTheDefaults) {
  qoaSettings settings;
  expectDefaults(settings);
  // These three are checked here and not in expectDefaults, because reset leaves them alone and
  // the reset test fills them.
  EXPECT_EQ(settings.instrumentPartSound, "");
  EXPECT_EQ(settings.drumPartSound, "");
  EXPECT_EQ(settings.workstationState.size, 0);
}

TEST(qoaSettings, ResetRestoresTheDefaultsAndKeepsThePartSoundsAndWorkstation) {
  qoaSettings s;
  // Fields are moved off their defaults before the reset, so one that reset forgets fails in
  // expectDefaults. A new field needs a line both here and there.
  s.layoutOffset = 7;
  s.redrawTiming.setPeriodic(250);
  s.keptFlagA = s.keptFlagB = true;
  s.keptFlagC = s.keptFlagF = false;
  s.keptFlagD = s.keptFlagE = true;
  s.autoBackup = false;
  s.backupLimit = 70;
  s.wheelMode = 2;
  s.scoreFolder = s.waveFolder = s.midiFileFolder = "C:\\scores";
  s.barNumberPlacement = 0;
  s.showLogo = s.partListFlag = s.manualBackupButton = false;
  s.selectModeOnOpen = s.showCursorInfo = s.startupPaneFlag = true;
  s.keptCount = 3;
  s.partPresetFolder = "home directory";
  s.printDialogChoice = s.soundStateName = s.userMenuFile = "x";
  s.midiMapperModule = s.midiInputDevice = s.bitmapViewer = "y";
  s.rightsInfo = s.contactInfo = "z";
  s.lyricAutoSlur = s.useClipboard = s.midiInFlag = s.addPartFlag = false;
  s.recordWaveDisplay = s.noteNameInput = false;
  s.lyricExtensionStyle = 1;
  s.startupPaneValue = 4;
  s.clockMode = 2;
  s.midiAlsoInAudioMode = s.audioAlsoInMidiMode = true;
  s.initialMidiModule = "SC-88";
  s.playStartWait = 0;
  s.fftBits = 12;
  s.recordLimitMb = 200;
  s.dynamicsPreset = 3;
  for (qoPoint& position : s.windowPositions) position.set(10, 20);
  s.lyricsPanelPosition.set(30, 40);
  s.clipboardFilterValue = 0;
  s.instrumentPartSound = "Piano";
  s.drumPartSound = "Kit";
  ASSERT_TRUE(s.workstationState.appendInt16(0x1234));

  EXPECT_TRUE(s.reset());

  expectDefaults(s);
  EXPECT_EQ(s.instrumentPartSound, "Piano");
  EXPECT_EQ(s.drumPartSound, "Kit");
  ASSERT_EQ(s.workstationState.size, 2);
  // The 16-bit value is kept low byte first: 0x1234 becomes 0x34, 0x12. Both bytes must outlive
  // the reset.
  EXPECT_EQ(s.workstationState.data[0], 0x34);
  EXPECT_EQ(s.workstationState.data[1], 0x12);
}

// MIDI sounds in clock mode 1, or in mode 2 with its extra flag; audio sounds in mode 2, or in
// mode 1 with its own. A flag for the output that the mode already plays changes nothing: mode 1
// with midiAlso alone still gives MIDI only.
TEST(qoaSettings, OutputLampsAndActiveOutputsFollowClockModeAndExtraFlags) {
  struct Case {
    int clockMode;
    bool midiAlso;
    bool audioAlso;
    bool midiLamp;
    bool audioLamp;
  } cases[] = {
      {1, false, false, true, false},  {1, true, false, true, false},
      {1, false, true, true, true},    {1, true, true, true, true},
      {2, false, false, false, true},  {2, true, false, true, true},
      {2, false, true, false, true},   {2, true, true, true, true},
  };
  for (const Case& c : cases) {
    qoaSettings s;
    s.clockMode = c.clockMode;
    s.midiAlsoInAudioMode = c.midiAlso;
    s.audioAlsoInMidiMode = c.audioAlso;
    // Both start opposite to the expected answer, so a lamp that outputLamps leaves unwritten
    // fails.
    bool midi = !c.midiLamp;
    bool audio = !c.audioLamp;
    EXPECT_TRUE(s.outputLamps(&midi, &audio));
    std::string what = std::to_string(c.clockMode) + " " + std::to_string(c.midiAlso) + " " +
                       std::to_string(c.audioAlso);
    EXPECT_EQ(midi, c.midiLamp) << what;
    EXPECT_EQ(audio, c.audioLamp) << what;
    // The lamps show exactly what plays.
    EXPECT_EQ(s.isOutputActive(1), c.midiLamp) << what;
    EXPECT_EQ(s.isOutputActive(2), c.audioLamp) << what;
    // Kinds other than 1 and 2 are inactive whatever the mode and flags say.
    for (int kind : {0, 3, -1}) EXPECT_FALSE(s.isOutputActive(kind)) << what << " kind " << kind;
  }
}

TEST(qoaSettings, InitialModuleNameIsOnlyAModuleTheRackHas) {
  qoaSettings s;
  s.initialMidiModule = "SC-88";
  // Without a rack no name can be checked.
  EXPECT_EQ(s.initialModuleName(1), "");

  // From here on names can be checked. The guard comes after the first expectation because that
  // one needs the rack to be absent.
  SettingsRackInstalled installed;
  struct Case {
    const char* initial;
    int kind;
    const char* expected;
  } cases[] = {
      {"SC-88", 1, "SC-88"},
      {"XG-1000", 1, "MS-GS"},  // unknown: the rack's default, never the unknown name
      {"", 1, "MS-GS"},         // automatic choice
      {"SC-88", 2, ""},
      {"SC-88", 0, ""},
  };
  // Kind 1 gives the stored name if the rack has it, else the rack's default. Other kinds give an
  // empty name even when the stored module exists.
  for (const Case& c : cases) {
    s.initialMidiModule = c.initial;
    EXPECT_EQ(s.initialModuleName(c.kind), c.expected) << c.initial << " " << c.kind;
  }
}

TEST(qoaSettings, PrepareNewPartSoundByClockMode) {
  SettingsRackInstalled installed;
  qoaSettings s;
  s.initialMidiModule = "SC-88";
  qoaSoundChoice choice;

  // Stale values are planted so that the call has to overwrite both kind and name.
  choice.kind = 3;
  choice.moduleName = "old";
  s.clockMode = 1;
  EXPECT_TRUE(s.prepareNewPartSound(&choice));
  EXPECT_EQ(choice.kind, 1);
  EXPECT_EQ(choice.moduleName, "SC-88");

  // The choice still holds kind 1 and SC-88 from the call above, so kind 3 with an empty name
  // shows that nothing carries over.
  s.clockMode = 2;
  EXPECT_TRUE(s.prepareNewPartSound(&choice));
  EXPECT_EQ(choice.kind, 3);
  EXPECT_EQ(choice.moduleName, "");  // reset first

  EXPECT_FALSE(s.prepareNewPartSound(nullptr));
}

TEST(qoaSettings, DialogEntriesMapToTheirDomains) {
  struct Case {
    const char* entry;
    int fftBits;
    int recordLimit;
  } cases[] = {
      {"7", 8, 7}, {"13", 12, 13}, {"", 10, 64}, {"0", 8, 1}, {"500", 12, 200}, {"10", 10, 10},
  };
  // Numbers are clamped, to 8..12 for the FFT bits and 1..200 for the record limit, so 500 gives
  // 12 and 200. An empty entry gives the default, 10 or 64, and not the lower bound that 0 gives.
  for (const Case& c : cases) {
    EXPECT_EQ(qoaSettings::fftBitsFromEntry(c.entry), c.fftBits) << c.entry;
    EXPECT_EQ(qoaSettings::recordLimitFromEntry(c.entry), c.recordLimit) << c.entry;
  }
  // The limit is (index + 1) * 10: index 2 gives 30 and index 9 gives 100.
  EXPECT_EQ(qoaSettings::backupLimitForIndex(0), 10);
  EXPECT_EQ(qoaSettings::backupLimitForIndex(2), 30);
  EXPECT_EQ(qoaSettings::backupLimitForIndex(9), 100);
  // Stored values of 0 and 9 come back as 10, the smallest limit the list offers, while 40 is
  // kept.
  EXPECT_EQ(qoaSettings::backupLimitFromValue(0), 10);
  EXPECT_EQ(qoaSettings::backupLimitFromValue(9), 10);
  EXPECT_EQ(qoaSettings::backupLimitFromValue(40), 40);
  // These three choices count from 1 while list indexes count from 0, so each result is the index
  // plus one.
  EXPECT_EQ(qoaSettings::redrawModeForIndex(1), 2);
  EXPECT_EQ(qoaSettings::dynamicsPresetForIndex(2), 3);
  EXPECT_EQ(qoaSettings::lyricStyleForIndex(0), 1);
}

// The quotes around the viewer's text go; one inside it stays.
TEST(qoaSettings, BitmapViewerLosesOnlyTheQuotesAroundIt) {
  const struct {
    const char* typed;
    const char* stored;
  } rows[] = {
      {"\"C:\\Program Files\\view.exe\"", "C:\\Program Files\\view.exe"},
      {"auto", "auto"},
      {"\"\"mspaint.exe\"", "mspaint.exe"},
      {"\"C:\\Tools\\view.exe\" /s", "C:\\Tools\\view.exe\" /s"},
      {"view.exe /t \"x\"", "view.exe /t \"x"},
      {"\"\"", ""},
      {"", ""},
  };
  // Quotes are taken off each end on their own, without looking for a partner. Two leading quotes
  // both go, and a closing quote goes even when its opening one stands inside the text, as in the
  // row with /t.
  for (const auto& row : rows) {
    qoaSettings s;
    EXPECT_TRUE(s.setBitmapViewer(row.typed));
    EXPECT_EQ(s.bitmapViewer, row.stored) << row.typed;
  }
}

TEST(qoaColourTable, SixFixedColours) {
  ASSERT_TRUE(qoaColourTable::createGlobal());
  const qoaColourTable* table = qoaColourTable::instance();
  ASSERT_NE(table, nullptr);
  // Colours are read by index, so their order matters as much as their values.
  const uint32_t expected[6] = {0xFF9632, 0x000000, 0x787878, 0x1E1E1E, 0xFFFFFF, 0x8D4F3D};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(table->colours[i], expected[i]) << i;
  EXPECT_TRUE(qoaColourTable::destroyGlobal());
  EXPECT_EQ(qoaColourTable::instance(), nullptr);
}

}  // namespace
