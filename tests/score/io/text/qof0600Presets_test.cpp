/*
 * Feeds small preset sections to the 6.0 reader and checks what is left afterwards, partly as
 * records in the lists of a qofData store and partly as effect values held by the reader itself.
 * Each section's text is built by one helper and read by readScore60 into a new store and reader,
 * so no state passes from one case to the next. The "data" lines spread their values over channels
 * by column, and the tests show which port, prefix or section type decides where a value lands.
 * Channel presets make their own channel records from the "port" line, while rack presets fill
 * records that a port section has already made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qof0600.h"
#include "qof0600TestFile.h"
#include "qofAudioPortRec.h"
#include "qofData.h"
#include "qofDataRec232.h"
#include "qofMidiPortRec.h"
#include "qofRackSlotRec.h"
#include "qofSystemEffectParams.h"

// Format 6.0: the preset sections, channel and rack presets and the system
// effects of a GS module.

namespace text60PresetsTest {

// Builds one section: its name line, the opening brace, the "prs.type" line, the caller's lines
// and the closing brace. The lines are pasted in unchanged, so each must bring its own line end or
// the closing brace would join the last of them.
std::string preset(const char* section, const char* type, const std::string& lines) {
  return tabLine({section}) + "{\n" + tabLine({"prs.type", type}) + lines + "}\n";
}

// Places in the vector that effectValues returns: 2 here, 22 and 24 for the two below. They depend
// on the order in which that helper lists the values and must change with it.
const int kReverbLevel = 2;
const int kDelayFeedback = 6 + 8 + 8;
const int kFirstEq = 6 + 8 + 10;

// One system preset and the differences it should make. place[i] goes with value[i], and the value
// is not looked at where the place is -1.
struct SystemCase {
  const char* what;
  std::string lines;
  int place[2];  // -1: none
  int value[2];
};

TEST(qof0600Presets, SystemPreset) {
  // The first case also shows that feedback is shifted on reading: 70 in the file is expected as
  // 6, 64 less, while the reverb level 100 is kept as written.
  const SystemCase cases[] = {
      {"GS: reverb level and delay feedback",
       tabLine({"setup", "GS"}) + tabLine({"data", "system.reverb.level", "100"}) +
           tabLine({"data", "system.delay.feedback", "70"}),
       {kReverbLevel, kDelayFeedback}, {100, 6}},
      {"without a setup line nothing is taken", tabLine({"data", "system.reverb.level", "100"}), {-1, -1}, {0, 0}},
      {"XG then GS: lines after the second setup are taken",
       tabLine({"setup", "XG"}) + tabLine({"data", "system.reverb.level", "90"}) + tabLine({"setup", "GS"}) +
           tabLine({"data", "system.reverb.level", "80"}),
       {kReverbLevel, -1}, {80, 0}},
      {"Roland SC-D70 is a GS module",
       tabLine({"setup", "Roland SC-D70"}) + tabLine({"data", "system.eq.low.freq", "1"}), {kFirstEq, -1}, {1, 0}},
      {"a word outside the equaliser table changes nothing",
       tabLine({"setup", "GS"}) + tabLine({"data", "system.eq.treble", "5"}), {-1, -1}, {0, 0}},
      {"another prefix changes nothing",
       tabLine({"setup", "GS"}) + tabLine({"data", "system.reverbs.level", "5"}) +
           tabLine({"data", "reverb.level", "5"}),
       {-1, -1}, {0, 0}},
  };
  for (const SystemCase& c : cases) {
    SCOPED_TRACE(c.what);
    qofData store;
    qof0600 reader;
    // Reads nothing, so it supplies the default effect values and a case needs to state just what
    // differs from them.
    qof0600 fresh;
    ASSERT_TRUE(readScore60(reader, store, score60(preset("preset.midi.60", "sys", c.lines))));
    std::vector<int> expected = effectValues(fresh);
    for (int i = 0; i < 2; ++i) {
      if (c.place[i] >= 0) expected[c.place[i]] = c.value[i];
    }
    // The whole vector is compared, so a value that strays to another place fails the case as well
    // as one that is missing.
    EXPECT_EQ(effectValues(reader), expected);
  }
}

// i is the record's position in the list, not a channel of a given port: each new port adds
// sixteen records, so with a single "port 1" line, channel 0 of port 1 is at 0. The cast is
// unchecked, and callers confirm the list's count first where the index could be out of range.
qofMidiChRec* midiChannel(qofData& store, int i) {
  return static_cast<qofMidiChRec*>(store.lists[qofData::kMidiChannelList].at(i));
}

qofAudioChRec* audioChannel(qofData& store, int i) {
  return static_cast<qofAudioChRec*>(store.lists[qofData::kAudioChannelList].at(i));
}

// Three names are given but sixteen channels are expected, because the "port" line makes the
// channels and the names fill them by column. Channels 3 to 15 keep an empty name.
TEST(qof0600Presets, MidiChannelNamesAndPorts) {
  qofData store;
  qof0600 reader;
  std::string lines = tabLine({"slot", "port.midi"}) + tabLine({"port", "1"}) +
                      tabLine({"data", "ch.name", "Piano", "Bass", "Drum Kit"});
  ASSERT_TRUE(readScore60(reader, store, score60(preset("preset.midi.60", "ch", lines))));
  ASSERT_EQ(store.lists[qofData::kMidiChannelList].count(), 16);
  const char* names[3] = {"Piano", "Bass", "Drum Kit"};
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(midiChannel(store, c)->portNumber, 1);
    EXPECT_EQ(midiChannel(store, c)->channel, c);
    EXPECT_STREQ(midiChannel(store, c)->name.text(), c < 3 ? names[c] : "");
  }
}

// "mode" 1 0 7: a MIDI channel takes mode 2, 1 and keeps its default; an
// audio channel takes the values as written.
TEST(qof0600Presets, ChannelModes) {
  const std::string lines = tabLine({"port", "0"}) + tabLine({"data", "mode", "1", "0", "7"});
  {
    qofData store;
    qof0600 reader;
    ASSERT_TRUE(readScore60(reader, store, score60(preset("preset.midi.60", "ch", lines))));
    // The two zeros have different causes: channel 2 was given 7, which is not taken, and channel
    // 3 has no column in the line.
    const int modes[4] = {2, 1, 0, 0};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(midiChannel(store, c)->channelMode, modes[c]) << c;
  }
  {
    qofData store;
    qof0600 reader;
    ASSERT_TRUE(readScore60(reader, store, score60(preset("preset.audio.60", "ch", lines))));
    const int modes[4] = {1, 0, 7, 0};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(audioChannel(store, c)->channelMode, modes[c]) << c;
  }
}

// A "ch." key with no field of its own here becomes one parameter record per value, with the
// prefix cut from the key ("ch.pg" gives "pg") and the value kept as text.
TEST(qof0600Presets, ChannelParameters) {
  {
    qofData store;
    qof0600 reader;
    ASSERT_TRUE(readScore60(reader, store,
                            score60(preset("preset.midi.60", "ch", tabLine({"port", "2"}) + tabLine({"data", "ch.pg", "5"})))));
    ASSERT_EQ(store.lists[qofData::kRackSlotList].count(), 1);
    const qofRackSlotRec* param = static_cast<qofRackSlotRec*>(store.lists[qofData::kRackSlotList].at(0));
    EXPECT_EQ(param->portNumber, 2);
    EXPECT_EQ(param->channel, 0);
    EXPECT_STREQ(param->key.text(), "pg");
    EXPECT_STREQ(param->value.text(), "5");
    ASSERT_EQ(midiChannel(store, 0)->params.count(), 1);
    // Pointers are compared: the channel's params refer to the very record in the store's list,
    // not to a copy of it.
    EXPECT_EQ(midiChannel(store, 0)->params.get(0), param);
    EXPECT_EQ(midiChannel(store, 1)->params.count(), 0);
  }
  {
    qofData store;
    qof0600 reader;
    ASSERT_TRUE(readScore60(reader, store,
                            score60(preset("preset.audio.60", "ch",
                                           tabLine({"port", "3"}) + tabLine({"data", "ch.vol", "100", "90"})))));
    ASSERT_EQ(store.lists[qofData::kAudioChannelParamList].count(), 2);
    // Records follow the columns, so "100" and "90" give records 0 and 1, and the second belongs
    // to channel 1.
    const qofAudioChPrmRec* second =
        static_cast<qofAudioChPrmRec*>(store.lists[qofData::kAudioChannelParamList].at(1));
    EXPECT_EQ(second->portNumber, 3);
    EXPECT_EQ(second->channel, 1);
    EXPECT_STREQ(second->key.text(), "vol");
    EXPECT_STREQ(second->value.text(), "90");
    ASSERT_EQ(audioChannel(store, 1)->params.count(), 1);
    EXPECT_EQ(audioChannel(store, 1)->params.get(0), second);
  }
}

// Values with no channel to go to: before the first "port" line, or past
// the sixteen channels of a port. They are passed over, and nothing past
// the preset's channels is touched.
TEST(qof0600Presets, ValuesWithoutAChannelArePassedOver) {
  // Twenty distinct names, four more than a port has channels, so that a value landing in the
  // wrong channel shows by its text.
  std::vector<std::string> values;
  for (int i = 0; i < 20; ++i) values.push_back("n" + std::to_string(i));
  std::string manyLine = "data\tname";
  for (const std::string& v : values) manyLine += "\t" + v;
  manyLine += "\n";
  // channels is the expected length of the channel list for the section's kind, and params the
  // expected number of parameter records, MIDI and audio added together.
  struct Case {
    const char* what;
    const char* section;
    std::string lines;
    int channels;
    int named;  // channels of the first port with a name
    int params;
  };
  // Data lines go to the latest port: in the third case port 0 stays unnamed and port 1 takes n0
  // to n15. A port of -1 still makes sixteen channels, yet the name after it reaches none of them.
  const Case cases[] = {
      {"MIDI data before the first port", "preset.midi.60",
       tabLine({"data", "name", "A"}) + tabLine({"data", "pg", "1"}) + tabLine({"port", "0"}), 16, 0, 0},
      {"MIDI names past sixteen channels", "preset.midi.60", tabLine({"port", "0"}) + manyLine, 16, 16, 0},
      {"the values past sixteen do not reach the next port's channels", "preset.midi.60",
       tabLine({"port", "0"}) + tabLine({"port", "1"}) + manyLine, 32, 0, 0},
      {"audio data before the first port", "preset.audio.60",
       tabLine({"data", "name", "A"}) + tabLine({"port", "0"}), 16, 0, 0},
      {"audio names past sixteen channels", "preset.audio.60", tabLine({"port", "0"}) + manyLine, 16, 16, 0},
      {"audio data after a negative port", "preset.audio.60",
       tabLine({"port", "-1"}) + tabLine({"data", "name", "A"}), 16, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qofData store;
    qof0600 reader;
    bool midi = std::string(c.section) == "preset.midi.60";
    ASSERT_TRUE(readScore60(reader, store, score60(preset(c.section, "ch", c.lines))));
    int list = midi ? qofData::kMidiChannelList : qofData::kAudioChannelList;
    ASSERT_EQ(store.lists[list].count(), c.channels);
    int named = 0;
    // Counts the names in the first sixteen records and checks that each is the value of its own
    // column. The "A" of the cases without a channel is not among the values, so it would fail
    // here too if it were taken.
    for (int i = 0; i < 16; ++i) {
      qoStr name = midi ? midiChannel(store, i)->name : audioChannel(store, i)->name;
      if (name.length() > 0) {
        EXPECT_EQ(std::string(name.text()), values[i]);
        ++named;
      }
    }
    EXPECT_EQ(named, c.named);
    for (int i = 16; i < c.channels; ++i) {
      qoStr name = midi ? midiChannel(store, i)->name : audioChannel(store, i)->name;
      if (c.channels == 32) {
        // Record 16 is channel 0 of the second port, so the columns start again there: n0 is
        // expected at 16 and n15 at 31.
        EXPECT_EQ(std::string(name.text()), values[i - 16]);
      }
    }
    EXPECT_EQ(store.lists[qofData::kRackSlotList].count() + store.lists[qofData::kAudioChannelParamList].count(),
              c.params);
  }
}

// A trailing tab before the line end gives no further value; a vertical
// tab ends the values.
TEST(qof0600Presets, WhereTheValuesOfALineEnd) {
  qofData store;
  qof0600 reader;
  // The "mode" line holds one value, so channel 1 keeps mode 0; an empty field read as 0 would
  // have given it mode 1. The "pg" line gives records for 4 and 5 but not for 6. A hex escape
  // takes in any hex digits that follow it, so the text after \x0b must not start with one.
  std::string lines = tabLine({"port", "0"}) + "data\tmode\t1\t\n" + "data\tpg\t4\t5\x0b\t6\n";
  ASSERT_TRUE(readScore60(reader, store, score60(preset("preset.midi.60", "ch", lines))));
  EXPECT_EQ(midiChannel(store, 0)->channelMode, 2);
  EXPECT_EQ(midiChannel(store, 1)->channelMode, 0);
  EXPECT_EQ(store.lists[qofData::kRackSlotList].count(), 2);
}

qofAudioRackChRec* rackChannel(qofData& store, int i) {
  return static_cast<qofAudioRackChRec*>(store.lists[qofData::kAudioRackChannelList].at(i));
}

// Declares rack 1, which makes the sixteen rack channels that the presets below fill. Its number
// has to match their "port" line.
const std::string rackPort = tabLine({"port.audio.60"}) + "{\n" + tabLine({"port.audio", "rack", "1"}) + "}\n";

TEST(qof0600Presets, RackPreset) {
  struct Case {
    const char* key;
    const char* value;
    std::function<void(const qofAudioRackChRec&)> check;
  };
  // The suffix picks the array element: none is 0 and ".fx3" is 3. Program numbers count from 1 in
  // the file and from 0 in the record, so "9" becomes 8. "plug.ch" takes no suffix: with ".fx1"
  // the 5 is dropped and the channel stays at its default.
  const Case cases[] = {
      {"name", "Strings", [](const qofAudioRackChRec& c) { EXPECT_STREQ(c.name.text(), "Strings"); }},
      {"ch.mode", "2", [](const qofAudioRackChRec& c) { EXPECT_EQ(c.channelMode, 2); }},
      {"plug.ch", "1", [](const qofAudioRackChRec& c) { EXPECT_EQ(c.plugChannel, 0); }},
      {"plug.pg", "1", [](const qofAudioRackChRec& c) { EXPECT_EQ(c.programNumbers[0], 0); }},
      {"plug.pg.fx3", "9", [](const qofAudioRackChRec& c) { EXPECT_EQ(c.programNumbers[3], 8); }},
      {"plug.file", "synth.dll", [](const qofAudioRackChRec& c) { EXPECT_STREQ(c.plugFiles[0].text(), "synth.dll"); }},
      {"plug.file.fx4", "echo.dll",
       [](const qofAudioRackChRec& c) { EXPECT_STREQ(c.plugFiles[4].text(), "echo.dll"); }},
      {"plug.path.fx1", "C:\\fx", [](const qofAudioRackChRec& c) { EXPECT_STREQ(c.plugPaths[1].text(), "C:\\fx"); }},
      {"plug.pg.name", "Warm Pad",
       [](const qofAudioRackChRec& c) { EXPECT_STREQ(c.programNames[0].text(), "Warm Pad"); }},
      {"plug.pg.name.fx2", "Hall",
       [](const qofAudioRackChRec& c) { EXPECT_STREQ(c.programNames[2].text(), "Hall"); }},
      {"plug.ch.fx1", "5", [](const qofAudioRackChRec& c) { EXPECT_EQ(c.plugChannel, 0 /* default */); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    qofData store;
    qof0600 reader;
    // "x" fills the column of channel 0, so the value under test belongs to channel 1, the one
    // checked below.
    std::string lines = tabLine({"port", "1"}) + tabLine({"data", c.key, "x", c.value});
    ASSERT_TRUE(readScore60(reader, store, score60(rackPort + preset("preset.audio.60", "rack", lines))));
    ASSERT_EQ(store.lists[qofData::kAudioRackChannelList].count(), 16);
    c.check(*rackChannel(store, 1));
  }
}

// The rack channels come from the port section: a rack preset before it,
// or for another port, changes nothing.
TEST(qof0600Presets, RackPresetWithoutItsRackChangesNothing) {
  const std::string lines = tabLine({"port", "1"}) + tabLine({"data", "name", "A", "B"});
  // The first file has the preset ahead of its rack, the second names port 2 while the rack is 1.
  // Both still hold the port section, so sixteen channels exist and must stay unnamed.
  for (const std::string& file : {preset("preset.audio.60", "rack", lines) + rackPort,
                                  rackPort + preset("preset.audio.60", "rack", tabLine({"port", "2"}) +
                                                                              tabLine({"data", "name", "A"}))}) {
    qofData store;
    qof0600 reader;
    ASSERT_TRUE(readScore60(reader, store, score60(file)));
    ASSERT_EQ(store.lists[qofData::kAudioRackChannelList].count(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_STREQ(rackChannel(store, i)->name.text(), "") << i;
  }
}

// Dispatch: a section passes over lines before its "prs.type" line and
// unknown types; a type of another section is unknown here. A mixer
// preset is read and dropped.
TEST(qof0600Presets, SectionsDispatchByType) {
  qofData store;
  qof0600 reader;
  std::string file = tabLine({"preset.midi.60"}) + "{\n" + tabLine({"port", "5"}) + tabLine({"prs.type", "rack"}) +
                     tabLine({"prs.type", "ch"}) + tabLine({"port", "0"}) + "}\n" +
                     preset("preset.audio.60", "mix", tabLine({"port", "0"}) + tabLine({"data", "vol", "1"})) +
                     preset("preset.score.60", "ch", tabLine({"port", "0"})) + tabLine({"title", "After"});
  ASSERT_TRUE(readScore60(reader, store, score60(file)));
  // These sixteen come from the "port 0" line after "prs.type ch". The earlier "port 5" and the
  // "ch" preset in the score section would each have added records had they been taken.
  EXPECT_EQ(store.lists[qofData::kMidiChannelList].count(), 16);
  EXPECT_EQ(midiChannel(store, 0)->portNumber, 0);
  EXPECT_EQ(store.lists[qofData::kAudioChannelList].count(), 0);
  // The title stands after the three sections, so finding it shows that each was read to its
  // closing brace, including the one with an unknown type.
  EXPECT_STREQ(store.firstScoreInfo()->title.text(), "After");
}

}  // namespace text60PresetsTest
