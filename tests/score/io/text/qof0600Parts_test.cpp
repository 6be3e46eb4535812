/*
 * Reads 6.0 files made of part, MIDI port and audio port sections and compares the records left in
 * the store with the fields written. The helpers build a section as text, readScore60 reads it
 * into a fresh store, and typed accessors fetch the records by position. Those positions are the
 * ones after the read: part lists begin with a conductor, and port lists are sorted by port
 * number. Plug-in lines are followed further, from the plug-in record to the port, effect or
 * insert record that refers to it by number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qof0600.h"
#include "qof0600TestFile.h"
#include "qofAudioPortRec.h"
#include "qofData.h"
#include "qofDataRec180.h"
#include "qofDataRec181.h"
#include "qofDataRec182.h"
#include "qofImportTestEnv.h"
#include "qofMidiPortRec.h"
#include "qofPartRec.h"
#include "qofVstRec.h"

// Format 6.0: the part section and the MIDI and audio port sections.

namespace text60PartsTest {

// The lines must bring their own line ends, because the closing brace has to stand on a line of
// its own. Sections built here can be joined to form a longer file.
std::string section(const char* key, const std::string& lines) {
  return tabLine({key}) + "{\n" + lines + "}\n";
}

// Index 0 is the conductor of the first section, so the first part line of a file is at index 1.
// The cast is unchecked.
qofPartRec60* part(qofData& store, int i) {
  return static_cast<qofPartRec60*>(store.lists[qofData::kPartList].at(i));
}

struct PartExpect {
  int kind;
  int staff;
  int option;
  const char* name;
  int midiPort, midiChannel, audioPort, audioChannel;
  // Not the numbers as written: the cases fit a division by 8 that truncates toward zero, so 40
  // gives 5, 28 gives 3 and -12 gives -1. Fields that are empty or left out give 4 and 3.
  int layout1, layout2;
};

struct PartCase {
  const char* what;
  std::string lines;  // after the column line
  std::vector<PartExpect> parts;  // after the conductor
};

// Besides plain lines, the table covers fields that are cut off, empty or unknown. An unknown
// staff word falls back to five lines, and an unknown first word depends on the part line before
// it: after "drum" it gives kind 3, with nothing before it kind 2.
TEST(qof0600Parts, PartLines) {
  // This column line opens the section and gives the conductor, so a "head" among a case's own
  // lines is already the second one.
  const char* const columns = "head\tstaff\toption\tname\n";
  const PartCase cases[] = {
      {"normal and drum", tabLine({"normal", "line5", "0", "Violin"}) + tabLine({"drum", "line1", "1", "Drums"}),
       {{2, 1, 0, "Violin", 0, 0, 0, 0, 4, 3}, {3, 2, 1, "Drums", 0, 0, 0, 0, 4, 3}}},
      {"a second head line is a part of kind 0", tabLine({"head", "line5", "0", "Top"}),
       {{0, 1, 0, "Top", 0, 0, 0, 0, 4, 3}}},
      {"sound binding and layout numbers 40 and 28",
       tabLine({"normal", "line5", "2", "Flute", "1", "3", "2", "5", "40", "28"}),
       {{2, 1, 2, "Flute", 1, 3, 2, 5, 5, 3}}},
      {"layout field 10 written as 0 gives 0; -12 gives -1 (truncating)",
       tabLine({"normal", "line5", "0", "A", "0", "0", "0", "0", "-12", "0"}),
       {{2, 1, 0, "A", 0, 0, 0, 0, -1, 0}}},
      {"empty layout fields keep the defaults", tabLine({"normal", "line5", "0", "A", "0", "0", "0", "0", "", ""}),
       {{2, 1, 0, "A", 0, 0, 0, 0, 4, 3}}},
      {"an unknown staff word keeps five lines", tabLine({"normal", "", "0", "A"}) + tabLine({"normal", "line3", "0", "B"}),
       {{2, 1, 0, "A", 0, 0, 0, 0, 4, 3}, {2, 1, 0, "B", 0, 0, 0, 0, 4, 3}}},
      {"an unknown first word takes the kind of the part line before it",
       tabLine({"drum", "line1", "0", "D"}) + tabLine({"extra", "line1", "0", "E"}),
       {{3, 2, 0, "D", 0, 0, 0, 0, 4, 3}, {3, 2, 0, "E", 0, 0, 0, 0, 4, 3}}},
      {"an unknown first word with no part line before it gives a normal part",
       tabLine({"extra", "line5", "0", "E"}), {{2, 1, 0, "E", 0, 0, 0, 0, 4, 3}}},
      {"a name with blanks; format lines are passed over",
       "format\t60\n" + tabLine({"normal", "line5", "0", "1st Violin 'solo'"}),
       {{2, 1, 0, "1st Violin 'solo'", 0, 0, 0, 0, 4, 3}}},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.what);
    qofData store;
    // A new reader per case keeps the kind of an earlier case's last part from reaching a case
    // that starts with an unknown first word.
    qof0600 reader;
    ASSERT_TRUE(readScore60(reader, store, score60(section("part.60", columns + c.lines))));
    // One more than the case lists, for the conductor.
    ASSERT_EQ(store.lists[qofData::kPartList].count(), (int)c.parts.size() + 1);
    // Counts only the parts that get a slot. A normal and a drum part take 0 and 1; a part of kind
    // 0 keeps -1 and uses up no number.
    int nextSlot = 0;
    for (size_t i = 0; i < c.parts.size(); ++i) {
      SCOPED_TRACE(i);
      const PartExpect& e = c.parts[i];
      const qofPartRec60* r = part(store, (int)i + 1);
      EXPECT_EQ(r->partIndex, (int)i + 1);
      EXPECT_EQ(r->partKind, e.kind);
      EXPECT_EQ(r->staffKind, e.staff);
      EXPECT_EQ(r->option, e.option);
      EXPECT_STREQ(r->name.text(), e.name);
      EXPECT_EQ(r->midiPort, e.midiPort);
      EXPECT_EQ(r->midiChannel, e.midiChannel);
      EXPECT_EQ(r->audioPort, e.audioPort);
      EXPECT_EQ(r->audioChannel, e.audioChannel);
      EXPECT_EQ(r->layout1, e.layout1);
      EXPECT_EQ(r->layout2, e.layout2);
      // The clef, its row and the art number are the same for all the cases, drum parts included,
      // since no field of these part lines sets them.
      EXPECT_EQ(r->clef, 1);
      EXPECT_EQ(r->clefRow, 0);
      EXPECT_EQ(r->artNumber, -1);
      // Normal and drum parts get rack slots in part order once the
      // sections are read; other kinds keep none.
      const bool sounding = e.kind == 2 || e.kind == 3;
      EXPECT_EQ(r->rackSlotIndex, sounding ? nextSlot++ : -1);
    }
  }
}

// The conductor is added per section, not per file. Two sections of one part each give conductor,
// part, conductor, part, with the conductors at 0 and 2.
TEST(qof0600Parts, EverySectionBeginsWithItsConductor) {
  qofData store;
  qof0600 reader;
  std::string one = section("part.60", "head\n" + tabLine({"normal", "line5", "0", "A"}));
  ASSERT_TRUE(readScore60(reader, store, score60(one + one)));
  ASSERT_EQ(store.lists[qofData::kPartList].count(), 4);
  for (int i : {0, 2}) {
    SCOPED_TRACE(i);
    const qofPartRec60* c = part(store, i);
    // The part index runs on through the second section instead of starting again at 0.
    EXPECT_EQ(c->partIndex, i);
    EXPECT_STREQ(c->name.text(), "Conductor");
    EXPECT_EQ(c->partKind, 1);
    EXPECT_EQ(c->staffKind, 0);
    // The conductor does not take the defaults of an ordinary part, which are clef 1 and layouts 4
    // and 3.
    EXPECT_EQ(c->clef, 0);
    EXPECT_EQ(c->layout1, 0);
    EXPECT_EQ(c->layout2, 0);
  }
  EXPECT_EQ(part(store, 3)->partIndex, 3);
}

// The conductor comes with the section, so a file without one leaves the list empty and is still
// read successfully.
TEST(qof0600Parts, NoPartSectionNoParts) {
  qofData store;
  qof0600 reader;
  ASSERT_TRUE(readScore60(reader, store, score60("")));
  EXPECT_EQ(store.lists[qofData::kPartList].count(), 0);
}

qofMidiPortRec* midiPort(qofData& store, int i) {
  return static_cast<qofMidiPortRec*>(store.lists[qofData::kMidiPortList].at(i));
}

// Of the six lines four become ports: the "midi.in" line and the "port.other" line are passed
// over. The line for port 6 stops after its number, which shows that the later fields may be
// missing.
TEST(qof0600Ports, MidiPortLines) {
  // No module of these ports is defined: the binding's boxes are answered.
  ImportMessages messages;
  qofData store;
  qof0600 reader;
  std::string lines = tabLine({"port.midi", "midi.out", "3", "0", "XG"}) +
                      tabLine({"port.midi", "midi.out", "1", "1", ""}) +
                      tabLine({"port.midi", "midi.in", "4", "1", "GS"}) + tabLine({"port.other", "midi.out", "5", "1", "GS"}) +
                      tabLine({"port.midi", "midi.out", "2", "2", "GS"}) + tabLine({"port.midi", "midi.out", "6"});
  ASSERT_TRUE(readScore60(reader, store, score60(section("port.midi.60", lines))));
  ASSERT_EQ(store.lists[qofData::kMidiPortList].count(), 4);
  struct Expect {
    int port;
    const char* device;
    const char* module;
  };
  // Sorted by port number, though written as 3, 1, 2, 6. Only the field value 1 gives the device
  // name; 0, 2 and a missing field leave it empty. An empty or missing module name becomes
  // "MS-GS".
  const Expect expected[] = {{1, "MIDI MAPPER", "MS-GS"}, {2, "", "GS"}, {3, "", "XG"}, {6, "", "MS-GS"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(midiPort(store, i)->portNumber, expected[i].port);
    EXPECT_STREQ(midiPort(store, i)->deviceName.text(), expected[i].device);
    EXPECT_STREQ(midiPort(store, i)->moduleName.text(), expected[i].module);
  }
}

// T must be the record type held by the given list, because the cast is unchecked.
template <class T>
T* record(qofData& store, int list, int i) {
  return static_cast<T*>(store.lists[list].at(i));
}

// One "rack" line makes an audio port of kind 1 and, with it, sixteen channel records in channel
// order that carry the same port number. No plug-in is involved, hence plugNumber -1 and an empty
// plug-in list.
TEST(qof0600Ports, RackPortAndItsSixteenChannels) {
  qofData store;
  qof0600 reader;
  ASSERT_TRUE(readScore60(reader, store, score60(section("port.audio.60", tabLine({"port.audio", "rack", "2"})))));
  ASSERT_EQ(store.lists[qofData::kAudioPortList].count(), 1);
  const qofAudioPortRec* port = record<qofAudioPortRec>(store, qofData::kAudioPortList, 0);
  EXPECT_EQ(port->portNumber, 2);
  EXPECT_EQ(port->portKind, 1);
  EXPECT_EQ(port->plugNumber, -1);
  ASSERT_EQ(store.lists[qofData::kAudioRackChannelList].count(), 16);
  for (int c = 0; c < 16; ++c) {
    const qofAudioRackChRec* ch = record<qofAudioRackChRec>(store, qofData::kAudioRackChannelList, c);
    EXPECT_EQ(ch->portNumber, 2);
    EXPECT_EQ(ch->channel, c);
  }
  EXPECT_EQ(store.lists[qofData::kVstList].count(), 0);
}

// The five text fields do not fill the slots in a row: slot 2 stays empty, so a1 to a5 land in
// slots 0, 1, 3, 4 and 5.
void expectTexts(const qofVstRec* plugin, const char* prefix) {
  const std::string p = prefix;
  EXPECT_EQ(std::string(plugin->texts[0].text()), p + "1");
  EXPECT_EQ(std::string(plugin->texts[1].text()), p + "2");
  EXPECT_STREQ(plugin->texts[2].text(), "");
  EXPECT_EQ(std::string(plugin->texts[3].text()), p + "3");
  EXPECT_EQ(std::string(plugin->texts[4].text()), p + "4");
  EXPECT_EQ(std::string(plugin->texts[5].text()), p + "5");
}

// Five "vst" lines give five plug-in records. The two closing "rack" lines give nothing, because
// they follow "effect.snd" and "rack.synth".
TEST(qof0600Ports, PluginLines) {
  qofData store;
  qof0600 reader;
  std::string lines = tabLine({"port.audio", "vst", "4", "7", "8", "a1", "a2", "a3", "a4", "a5"}) +
                      tabLine({"effect.snd", "vst", "9", "9", "9", "s1", "s2", "s3", "s4", "s5"}) +
                      tabLine({"effect.out", "vst", "9", "9", "9", "o1", "o2", "o3", "o4", "o5"}) +
                      tabLine({"rack.synth", "vst", "2", "5", "0", "r1", "r2", "r3", "r4", "r5"}) +
                      tabLine({"rack.synth", "vst", "2", "6", "3", "i1", "i2", "i3", "i4", "i5"}) +
                      tabLine({"effect.snd", "rack", "1"}) + tabLine({"rack.synth", "rack", "1"});
  ASSERT_TRUE(readScore60(reader, store, score60(section("port.audio.60", lines))));
  ASSERT_EQ(store.lists[qofData::kVstList].count(), 5);
  struct Expect {
    const char* texts;
    int numbers[3];
    int flag;
  };
  // The numbers kept depend on the first word: "port.audio" keeps its port but not the 7 and 8
  // after it, the effect lines drop their 9s, and "rack.synth" keeps port, channel and slot. The
  // flag is 1 for the port's plug-in and for slot 0, and 0 for the effects and the insert.
  const Expect expected[] = {{"a", {4, -1, -1}, 1}, {"s", {-1, -1, -1}, 0}, {"o", {-1, -1, -1}, 0},
                             {"r", {2, 5, 0}, 1},   {"i", {2, 6, 3}, 0}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const qofVstRec* plugin = record<qofVstRec>(store, qofData::kVstList, i);
    // Plug-ins are numbered in line order across the kinds. The port, effect and insert records
    // checked below refer to them by this number.
    EXPECT_EQ(plugin->plugNumber, i);
    expectTexts(plugin, expected[i].texts);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(plugin->numbers[k], expected[i].numbers[k]);
    EXPECT_EQ(plugin->numbers[3], -1);
    EXPECT_EQ(plugin->flag, expected[i].flag);
  }
  // The plug-in port: an audio port of kind 2; a "rack" line only after
  // "port.audio" makes one.
  ASSERT_EQ(store.lists[qofData::kAudioPortList].count(), 1);
  const qofAudioPortRec* port = record<qofAudioPortRec>(store, qofData::kAudioPortList, 0);
  EXPECT_EQ(port->portNumber, 4);
  EXPECT_EQ(port->portKind, 2);
  EXPECT_EQ(port->plugNumber, 0);
  ASSERT_EQ(store.list(181)->count(), 1);
  EXPECT_EQ(static_cast<qofDataRec181*>(store.list(181)->at(0))->first, 0);
  // The "effect.snd" line is the second plug-in line, hence number 1; "effect.out" in list 182
  // refers to number 2. Both lists count their own entries from 0.
  EXPECT_EQ(static_cast<qofDataRec181*>(store.list(181)->at(0))->second, 1);
  ASSERT_EQ(store.list(182)->count(), 1);
  EXPECT_EQ(static_cast<qofDataRec182*>(store.list(182)->at(0))->first, 0);
  EXPECT_EQ(static_cast<qofDataRec182*>(store.list(182)->at(0))->second, 2);
  // Slot 0 is the channel's own instrument; slot 3 is insert 2.
  ASSERT_EQ(store.list(180)->count(), 1);
  const qofDataRec180* insert = static_cast<qofDataRec180*>(store.list(180)->at(0));
  // Slot 3 less 1 gives insert 2, and 4 is the plug-in's number. The further values are the rack
  // port 2 and the channel 6.
  EXPECT_EQ(insert->first, 2);
  EXPECT_EQ(insert->second, 4);
  EXPECT_EQ(insert->further[0], 2);
  EXPECT_EQ(insert->further[1], 6);
  // A "rack.synth" line names a rack port and channel but creates neither; the channels come from
  // a "port.audio" line with "rack".
  EXPECT_EQ(store.lists[qofData::kAudioRackChannelList].count(), 0);
}

// Plug-in numbers are given in line order before the sort: x is 0, y is 1 and z is 2. Port 3 is
// written twice and both records stay, ordered by plug-in number, which gives {3, 0} before {3,
// 2}. The rack port keeps -1.
TEST(qof0600Ports, AudioPortsSortByPortThenPlugin) {
  qofData store;
  qof0600 reader;
  std::string lines = tabLine({"port.audio", "vst", "3", "", "", "x"}) + tabLine({"port.audio", "rack", "5"}) +
                      tabLine({"port.audio", "vst", "1", "", "", "y"}) + tabLine({"port.audio", "vst", "3", "", "", "z"});
  ASSERT_TRUE(readScore60(reader, store, score60(section("port.audio.60", lines))));
  ASSERT_EQ(store.lists[qofData::kAudioPortList].count(), 4);
  const int ports[][2] = {{1, 1}, {3, 0}, {3, 2}, {5, -1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const qofAudioPortRec* port = record<qofAudioPortRec>(store, qofData::kAudioPortList, i);
    EXPECT_EQ(port->portNumber, ports[i][0]);
    EXPECT_EQ(port->plugNumber, ports[i][1]);
  }
}

}  // namespace text60PartsTest
