/*
 * Runs short 7.0 table texts through the reader and compares what lands in the store with
 * hand-worked values. Each test holds an array of cases, and runCases gives every case a new
 * reader and store, reads the text, then calls the case's check. Most checks fetch records through
 * recordAt or codedAt, after asserting the list's count so that a short list stops the check
 * before a record is used. System effect values are the exception: they make no records and are
 * asked of the reader itself. The bank data length test stands outside this scheme, because it
 * also looks at the trace messages logged during the read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../../../base/core/qoTraceCapture.h"
#include "qof0700TestFile.h"
#include "qofArtRec.h"
#include "qofAudioPortRec.h"
#include "qofData.h"
#include "qofDataRec142.h"
#include "qofDataRec146.h"
#include "qofDataRec147.h"
#include "qofDataRec150.h"
#include "qofDataRec180.h"
#include "qofDataRec181.h"
#include "qofDataRec182.h"
#include "qofDataRec192.h"
#include "qofDataRec232.h"
#include "qofLocalChRec.h"
#include "qofMidiPortRec.h"
#include "qofMixUnitRec.h"
#include "qofPartRec.h"
#include "qofRackSlotRec.h"
#include "qofSystemEffectParams.h"
#include "qofVstRec.h"

// The 7.0 tables one by one: each row becomes one working record with the
// columns in their places, keywords by their lists, missing columns as 0
// or empty, and numbers stored as read.

namespace qof0700TablesTest {

// The cast is unchecked, so R must be the record type kept in the list that the constant names; a
// wrong pair compiles and reads the fields at the wrong places. The index has to be below the
// list's count.
template <class R>
R* recordAt(qofData& store, int list, int i) {
  return static_cast<R*>(store.lists[list].at(i));
}

// The list is found through R::kKind, so here the type and the list cannot be paired wrongly as
// they can in recordAt. Used for the record types that carry a kind number.
template <class R>
R* codedAt(qofData& store, int i) {
  return static_cast<R*>(store.list(R::kKind)->at(i));
}

// One reading to try: the name labels failures, the text goes through score70 before it is read,
// and the check runs only after a successful read.
struct TableCase {
  const char* name;
  std::string tables;
  // Gets the reader as well as the store because the system effect values are kept in the reader;
  // the other checks leave that argument unnamed.
  std::function<void(qofData&, qof0700TablesOnly&)> check;
};

// A failed read ends the whole run, since ASSERT_TRUE returns from this function and the cases
// after it are skipped. A failed ASSERT inside a check returns only from that check's lambda, so
// the next case still runs.
void runCases(const TableCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const TableCase& c = cases[i];
    // The trace lives until the end of the loop body, so it covers failures inside the check too
    // and tells which case they belong to.
    SCOPED_TRACE(c.name);
    // Reader and store are made anew in each turn. Running indexes, effect values and records from
    // one case would otherwise shift the counts and positions that the next case expects.
    qof0700TablesOnly reader;
    qofData store;
    ASSERT_TRUE(readScore70(reader, store, score70(c.tables)));
    c.check(store, reader);
  }
}

// Builds a midi.sys.prm row by hand: sysPrm("chorus.rate", "7") gives a tab, 0, a tab,
// chorus.rate, a tab, 7 and a line end. The flag comes first in the row although it is the last
// argument; rows with flag 1 are expected to have no effect.
std::string sysPrm(const std::string& name, const char* value, const char* used = "0") {
  return "\t" + std::string(used) + "\t" + name + "\t" + value + "\n";
}

TEST(qof0700Tables, ArticulationAndMidiTables) {
  using E = qofSystemEffectParams;
  // The three places are looked up by name and captured by value in the midi.sys.prm check, so the
  // test does not depend on the order of the parameters within a group.
  const int reverbLevel = E::indexOf(E::kReverb, "level");
  const int chorusRate = E::indexOf(E::kChorus, "rate");
  const int eqHighGain = E::indexOf(E::kEqualiser, "high.gain");
  const TableCase cases[] = {
      {"art", table70("art", row70({"4", "-1", "Violin", "arco"}) + row70({"5", "4", "pizz"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.lists[qofData::kArtList].count(), 2);
         qofArtRec* a = recordAt<qofArtRec>(s, qofData::kArtList, 0);
         EXPECT_EQ(a->artNumber, 4);
         EXPECT_EQ(a->parentArtNumber, -1);
         EXPECT_STREQ(a->name.text(), "Violin");
         EXPECT_STREQ(a->secondText.text(), "arco");
         qofArtRec* b = recordAt<qofArtRec>(s, qofData::kArtList, 1);
         EXPECT_EQ(b->parentArtNumber, 4);
         // The second row has three columns, so the fourth one, missing here, reads as an empty
         // text.
         EXPECT_STREQ(b->secondText.text(), "");
         // Reading the table does not join the records: the pointer to the midi record is still
         // null afterwards.
         EXPECT_EQ(b->midi, nullptr);
       }},
      {"art.midi value flags",
       table70("art.midi", row70({"4", "1", "9"}) + row70({"5", "1", "9", "0"}) + row70({"6", "-2", "16", "72"}) +
                               row70({"7", "1", "9", ""})),
       [](qofData& s, qof0700TablesOnly&) {
         // The flag tells a given value from a missing one. Three columns give flag 0 and the
         // value 60, while an explicit 0 in the fourth gives flag 1 and the value 0. An empty
         // fourth field counts as missing, so the last row also ends with flag 0 and 60.
         ASSERT_EQ(s.lists[qofData::kArtMidiList].count(), 4);
         auto m = [&](int i) { return recordAt<qofArtMidiRec>(s, qofData::kArtMidiList, i); };
         EXPECT_EQ(m(0)->artNumber, 4);
         EXPECT_EQ(m(0)->portNumber, 1);
         EXPECT_EQ(m(0)->channel, 9);
         EXPECT_EQ(m(0)->valueFlag, 0);
         EXPECT_EQ(m(0)->value, 60);
         EXPECT_EQ(m(1)->valueFlag, 1);
         EXPECT_EQ(m(1)->value, 0);
         // Unknown port and channel numbers are kept as read.
         EXPECT_EQ(m(2)->portNumber, -2);
         EXPECT_EQ(m(2)->channel, 16);
         EXPECT_EQ(m(2)->value, 72);
         EXPECT_EQ(m(3)->valueFlag, 0);
         EXPECT_EQ(m(3)->value, 60);
         // No column supplies this index; it stays at -1 after the read.
         EXPECT_EQ(m(0)->settingsIndex, -1);
       }},
      {"art.vst", table70("art.vst", row70({"4", "2", "3", "65"}) + row70({"5", "2", "3"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.lists[qofData::kArtVstList].count(), 2);
         auto v = [&](int i) { return recordAt<qofArtVstRec>(s, qofData::kArtVstList, i); };
         EXPECT_EQ(v(0)->artNumber, 4);
         EXPECT_EQ(v(0)->portNumber, 2);
         EXPECT_EQ(v(0)->channel, 3);
         EXPECT_EQ(v(0)->value, 65);
         EXPECT_EQ(v(0)->valueFlag, 1);
         // As in art.midi, a row that ends before the value column gets flag 0 and the value 60.
         EXPECT_EQ(v(1)->valueFlag, 0);
         EXPECT_EQ(v(1)->value, 60);
       }},
      {"art.local: articulation first, channel second",
       table70("art.local", row70({"4", "11", "0"}) + row70({"5", "12"})),
       [](qofData& s, qof0700TablesOnly&) {
         // The two numbers differ in each row (4 and 11, then 5 and 12), so swapping the
         // articulation and channel columns would fail here. The 0 in the first row is a given
         // value and therefore sets the flag.
         ASSERT_EQ(s.lists[qofData::kArtLocalList].count(), 2);
         auto l = [&](int i) { return recordAt<qofArtLocalRec>(s, qofData::kArtLocalList, i); };
         EXPECT_EQ(l(0)->artNumber, 4);
         EXPECT_EQ(l(0)->channelNumber, 11);
         EXPECT_EQ(l(0)->value, 0);
         EXPECT_EQ(l(0)->valueFlag, 1);
         EXPECT_EQ(l(1)->channelNumber, 12);
         EXPECT_EQ(l(1)->valueFlag, 0);
       }},
      {"midi.port: file order, the default module only for an empty field",
       table70("midi.port", row70({"3", "", "Out A"}) + row70({"1", " ", "Out B"}) + row70({"2", "SC-88"})),
       [](qofData& s, qof0700TablesOnly&) {
         // The port numbers 3, 1, 2 are out of order on purpose of the check: the list keeps the
         // order of the rows and is not sorted by port.
         ASSERT_EQ(s.lists[qofData::kMidiPortList].count(), 3);
         auto p = [&](int i) { return recordAt<qofMidiPortRec>(s, qofData::kMidiPortList, i); };
         EXPECT_EQ(p(0)->portNumber, 3);
         EXPECT_STREQ(p(0)->moduleName.text(), "MS-GS");
         EXPECT_STREQ(p(0)->deviceName.text(), "Out A");
         EXPECT_EQ(p(1)->portNumber, 1);
         // A single space is not an empty field, so it is stored as it is and MS-GS is not put in.
         EXPECT_STREQ(p(1)->moduleName.text(), " ");
         EXPECT_STREQ(p(2)->moduleName.text(), "SC-88");
         EXPECT_STREQ(p(2)->deviceName.text(), "");
       }},
      {"midi.ch: indexes go on across tables",
       table70("midi.ch", row70({"0", "0", "Piano", "7", "inst"}) + row70({"0", "9", "Drums", "0", "drum"})) +
           table70("art", row70({"1"})) + table70("midi.ch", row70({"1", "2", "Odd", "0", "Drum"})),
       [](qofData& s, qof0700TablesOnly&) {
         // The art table between the two midi.ch tables does not reset the count: the first table
         // gives the indexes 0 and 1, the second goes on with 2.
         ASSERT_EQ(s.lists[qofData::kMidiChannelList].count(), 3);
         auto c = [&](int i) { return recordAt<qofMidiChRec>(s, qofData::kMidiChannelList, i); };
         EXPECT_EQ(c(0)->index, 0);
         EXPECT_EQ(c(1)->index, 1);
         EXPECT_EQ(c(2)->index, 2);
         EXPECT_EQ(c(0)->portNumber, 0);
         EXPECT_EQ(c(0)->channel, 0);
         EXPECT_STREQ(c(0)->name.text(), "Piano");
         EXPECT_EQ(c(0)->settingNumber, 7);
         EXPECT_EQ(c(0)->channelMode, 1);
         EXPECT_EQ(c(1)->channel, 9);
         EXPECT_EQ(c(1)->channelMode, 2);
         EXPECT_EQ(c(2)->portNumber, 1);
         // Mode words are matched with their case: inst gives 1 and drum gives 2, but Drum is not
         // known and leaves 0.
         EXPECT_EQ(c(2)->channelMode, 0);
       }},
      {"midi.ch.prm into the rack slots",
       table70("midi.ch.prm", row70({"1", "9", "volume", "100"}) + row70({"-1", "3", "pan"})),
       [](qofData& s, qof0700TablesOnly&) {
         // These rows go into the rack slot list, and the value stays text: 100 is compared as a
         // string, and the missing value of the pan row is an empty string.
         ASSERT_EQ(s.lists[qofData::kRackSlotList].count(), 2);
         auto r = [&](int i) { return recordAt<qofRackSlotRec>(s, qofData::kRackSlotList, i); };
         EXPECT_EQ(r(0)->portNumber, 1);
         EXPECT_EQ(r(0)->channel, 9);
         EXPECT_STREQ(r(0)->key.text(), "volume");
         EXPECT_STREQ(r(0)->value.text(), "100");
         EXPECT_EQ(r(1)->portNumber, -1);
         EXPECT_STREQ(r(1)->value.text(), "");
       }},
      {"midi.sys.prm",
       table70("midi.sys.prm",
               sysPrm("reverb.level", "99") + sysPrm("reverb.level", "101") + sysPrm("chorus.rate", "7") +
                   sysPrm("eq.high.gain", "66") + sysPrm("reverb.nonsense", "5") + sysPrm("chorus.rate", "1", "1") +
                   sysPrm("level", "3") + sysPrm("Reverb.level", "4")),
       [=](qofData& s, qof0700TablesOnly& r) {
         // No records; a later row for a place overwrites the earlier one.
         EXPECT_EQ(s.lists[qofData::kEffectParamList].count(), 0);
         // The rows for reverb.level are 99 and then 101, and the later one counts. For
         // chorus.rate the later row has flag 1, so it does not replace the 7 read before it.
         EXPECT_EQ(r.effect(E::kReverb, reverbLevel), 101);
         EXPECT_EQ(r.effect(E::kChorus, chorusRate), 7);
         EXPECT_EQ(r.effect(E::kEqualiser, eqHighGain), 66);
         // Goes through all places of all groups to show that the other rows changed nothing:
         // reverb.nonsense has no such parameter, level has no group, and Reverb.level differs in
         // case. Looking only at the three set places would miss a value that landed elsewhere.
         for (int g = 0; g < E::kGroupCount; ++g) {
           for (int i = 0; i < E::count(g); ++i) {
             bool set = (g == E::kReverb && i == reverbLevel) || (g == E::kChorus && i == chorusRate) ||
                        (g == E::kEqualiser && i == eqHighGain);
             if (!set) {
               EXPECT_EQ(r.effect(g, i), E::defaultValue(g, i)) << g << " " << i;
             }
           }
         }
       }},
      {"midi.sys.prm delay feedback 64", table70("midi.sys.prm", sysPrm("delay.feedback", "64")),
       [](qofData&, qof0700TablesOnly& r) { EXPECT_EQ(r.effect(E::kDelay, E::kDelayFeedback), 0); }},
      {"midi.sys.prm delay feedback 0", table70("midi.sys.prm", sysPrm("delay.feedback", "0")),
       [](qofData&, qof0700TablesOnly& r) { EXPECT_EQ(r.effect(E::kDelay, E::kDelayFeedback), -64); }},
      {"midi.sys.prm another delay parameter as read", table70("midi.sys.prm", sysPrm("delay.level", "64")),
       [](qofData&, qof0700TablesOnly& r) {
         // The number 64 is stored unchanged here, while delay.feedback turns 64 into 0 and 0 into
         // -64. Taking 64 off belongs to the feedback parameter and not to the delay group as a
         // whole.
         EXPECT_EQ(r.effect(E::kDelay, E::indexOf(E::kDelay, "level")), 64);
       }},
  };
  runCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(qof0700Tables, AudioPluginMixerAndBuiltInSourceTables) {
  const TableCase cases[] = {
      {"audio.port", table70("audio.port", row70({"2", "Synth out", "5"}) + row70({})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.lists[qofData::kAudioPortList].count(), 2);
         auto p = [&](int i) { return recordAt<qofAudioPortRec>(s, qofData::kAudioPortList, i); };
         EXPECT_EQ(p(0)->portNumber, 2);
         EXPECT_STREQ(p(0)->name.text(), "Synth out");
         EXPECT_EQ(p(0)->plugNumber, 5);
         // A row without columns reads them as 0, not as the defaults.
         EXPECT_EQ(p(1)->portNumber, 0);
         EXPECT_EQ(p(1)->plugNumber, 0);
       }},
      {"audio.ins, snd and total",
       table70("audio.ins", row70({"whatever text", "3", "4"})) + table70("audio.snd", row70({"1", "2", "3"})) +
           table70("audio.total", row70({"6", "7"})),
       [](qofData& s, qof0700TablesOnly&) {
         // In audio.ins the first column is a text that is not stored in the three numbers, so 3
         // and 4 from the second and third columns become first and second, and third is left at
         // 0. The audio.snd and audio.total rows start with their numbers at once.
         ASSERT_EQ(s.list(qofDataRec180::kKind)->count(), 1);
         qofDataRec180* ins = codedAt<qofDataRec180>(s, 0);
         EXPECT_EQ(ins->first, 3);
         EXPECT_EQ(ins->second, 4);
         EXPECT_EQ(ins->third, 0);
         ASSERT_EQ(s.list(qofDataRec181::kKind)->count(), 1);
         qofDataRec181* snd = codedAt<qofDataRec181>(s, 0);
         EXPECT_EQ(snd->first, 1);
         EXPECT_EQ(snd->second, 2);
         EXPECT_EQ(snd->third, 3);
         ASSERT_EQ(s.list(qofDataRec182::kKind)->count(), 1);
         qofDataRec182* total = codedAt<qofDataRec182>(s, 0);
         EXPECT_EQ(total->first, 6);
         EXPECT_EQ(total->second, 7);
       }},
      {"audio.ch and its parameters",
       table70("audio.ch", row70({"1", "4", "Pad", "3", "audio"}) + row70({"1", "5", "Bass", "0", "Midi"})) +
           table70("audio.ch", row70({"2", "0", "Lead", "0", "midi"})) +
           table70("audio.ch.prm", row70({"1", "4", "volume", "90"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.lists[qofData::kAudioChannelList].count(), 3);
         auto c = [&](int i) { return recordAt<qofAudioChRec>(s, qofData::kAudioChannelList, i); };
         // The index counts rows over both audio.ch tables, so the only row of the second table
         // gets 2.
         EXPECT_EQ(c(0)->index, 0);
         EXPECT_EQ(c(0)->portNumber, 1);
         EXPECT_EQ(c(0)->channel, 4);
         EXPECT_STREQ(c(0)->name.text(), "Pad");
         EXPECT_EQ(c(0)->settingNumber, 3);
         // For audio channels the words mean midi 1 and audio 2, a different list from the inst
         // and drum of midi.ch. Midi with a capital is unknown and gives 0.
         EXPECT_EQ(c(0)->channelMode, 2);
         EXPECT_EQ(c(1)->channelMode, 0);
         EXPECT_EQ(c(2)->index, 2);
         EXPECT_EQ(c(2)->channelMode, 1);
         ASSERT_EQ(s.lists[qofData::kAudioChannelParamList].count(), 1);
         qofAudioChPrmRec* prm = recordAt<qofAudioChPrmRec>(s, qofData::kAudioChannelParamList, 0);
         EXPECT_EQ(prm->portNumber, 1);
         EXPECT_EQ(prm->channel, 4);
         EXPECT_STREQ(prm->key.text(), "volume");
         EXPECT_STREQ(prm->value.text(), "90");
       }},
      {"audio.rack.ch whole and short",
       table70("audio.rack.ch", row70({"1", "2", "3", "Rack", "4", "audio", "midi", "5", "100", "6", "7"}) +
                                    row70({"1", "3", "3", "Short", "0", "midi"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.lists[qofData::kAudioRackChannelList].count(), 2);
         auto c = [&](int i) { return recordAt<qofAudioRackChRec>(s, qofData::kAudioRackChannelList, i); };
         EXPECT_EQ(c(0)->portNumber, 1);
         EXPECT_EQ(c(0)->channel, 2);
         EXPECT_EQ(c(0)->plugNumber, 3);
         EXPECT_STREQ(c(0)->name.text(), "Rack");
         EXPECT_EQ(c(0)->settingNumber, 4);
         // Two neighbouring columns take the same kind of word: audio in the first sets the mode
         // to 2, and midi in the second sets the source kind to 1. Different words are used so
         // that mixing them up shows.
         EXPECT_EQ(c(0)->channelMode, 2);
         EXPECT_EQ(c(0)->sourceKind, 1);
         EXPECT_EQ(c(0)->plugChannel, 5);
         EXPECT_EQ(c(0)->value1, 100);
         EXPECT_EQ(c(0)->value2, 6);
         EXPECT_EQ(c(0)->value3, 7);
         // Seven fields: the source kind stays 0, the first value reads 0.
         EXPECT_EQ(c(1)->channelMode, 1);
         EXPECT_EQ(c(1)->sourceKind, 0);
         EXPECT_EQ(c(1)->plugChannel, 0);
         EXPECT_EQ(c(1)->value1, 0);
       }},
      {"vst before and after a path column",
       table70("vst", columns70({"id", "name"}) + row70({"7", "two", "four", "three", "five", "11", "last"}) +
                          columns70({"path"}) +
                          row70({"8", "b", "d", "c", "e", "C:\\x.dll", "12", "end"})),
       [](qofData& s, qof0700TablesOnly&) {
         // The path column moves what follows it: before it the number is the sixth value of a
         // row, after it the seventh, so 12 is read past the path text. The first column line
         // names no path and leaves the places as they are.
         ASSERT_EQ(s.lists[qofData::kVstList].count(), 2);
         auto v = [&](int i) { return recordAt<qofVstRec>(s, qofData::kVstList, i); };
         EXPECT_EQ(v(0)->plugNumber, 7);
         // The texts are not stored in column order. The first slot stays empty, and the third and
         // fourth columns, four and three, change places into slots 3 and 2.
         EXPECT_STREQ(v(0)->texts[0].text(), "");
         EXPECT_STREQ(v(0)->texts[1].text(), "two");
         EXPECT_STREQ(v(0)->texts[2].text(), "three");
         EXPECT_STREQ(v(0)->texts[3].text(), "four");
         EXPECT_STREQ(v(0)->texts[4].text(), "five");
         EXPECT_EQ(v(0)->number, 11);
         EXPECT_STREQ(v(0)->lastText.text(), "last");
         EXPECT_EQ(v(1)->plugNumber, 8);
         EXPECT_EQ(v(1)->number, 12);
         EXPECT_STREQ(v(1)->lastText.text(), "end");
         EXPECT_EQ(v(1)->flag, 0);
       }},
      {"vst.prm and vst.bank",
       table70("vst.prm", row70({"7", "3", "0.75", "Cutoff", "Hz"}) + row70({"7", "4", "1"})) +
           table70("vst.bank", row70({"7", "100", "2000", "140", "3000"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.lists[qofData::kVstParamList].count(), 2);
         auto p = [&](int i) { return recordAt<qofVstPrmRec>(s, qofData::kVstParamList, i); };
         EXPECT_EQ(p(0)->plugNumber, 7);
         EXPECT_EQ(p(0)->paramNumber, 3);
         // The value is a floating-point number: 0.75 keeps its fraction, and 1 written without a
         // point reads as 1.0.
         EXPECT_DOUBLE_EQ(p(0)->value, 0.75);
         EXPECT_STREQ(p(0)->firstText.text(), "Cutoff");
         EXPECT_STREQ(p(0)->secondText.text(), "Hz");
         EXPECT_DOUBLE_EQ(p(1)->value, 1.0);
         ASSERT_EQ(s.lists[qofData::kVstBankList].count(), 1);
         qofVstBankRec* b = recordAt<qofVstBankRec>(s, qofData::kVstBankList, 0);
         // The five numbers are all different, so lengths and sums that changed places would be
         // noticed. Here they are only stored; the row stands alone, with no data to compare them
         // with.
         EXPECT_EQ(b->plugNumber, 7);
         EXPECT_EQ(b->dataLength, 100);
         EXPECT_EQ(b->dataSum, 2000);
         EXPECT_EQ(b->textLength, 140);
         EXPECT_EQ(b->textSum, 3000);
       }},
      {"vst.bank.data pieces",
       table70("vst.bank.data", row70({"7", "0", "3", "abcdef"}) + row70({"7", "3", "0", ""}) +
                                    row70({"7", "3", "6", "ghijkl"})),
       [](qofData& s, qof0700TablesOnly&) {
         // Each piece is its own record; the pieces of plug 7 are not joined while reading, and
         // their offsets are kept as given.
         ASSERT_EQ(s.lists[qofData::kVstBankDataList].count(), 3);
         auto d = [&](int i) { return recordAt<qofVstBankDataRec>(s, qofData::kVstBankDataList, i); };
         EXPECT_EQ(d(0)->plugNumber, 7);
         EXPECT_EQ(d(0)->offset, 0);
         EXPECT_EQ(d(0)->length, 3);
         ASSERT_NE(d(0)->data, nullptr);
         // The length column cuts the field: of abcdef only abc is kept. Four bytes are compared,
         // not three, to prove that a zero byte follows the data; the string compares further down
         // rely on that byte.
         EXPECT_EQ(std::string((const char*)d(0)->data, 4), std::string("abc\0", 4));
         EXPECT_EQ(d(1)->length, 0);
         // Length 0 still yields a block holding just the closing zero, so the pointer can be read
         // without a null test.
         ASSERT_NE(d(1)->data, nullptr);
         EXPECT_EQ(d(1)->data[0], 0);
         EXPECT_EQ(d(2)->offset, 3);
         EXPECT_STREQ((const char*)d(2)->data, "ghijkl");
       }},
      {"mix.0600",
       table70("mix.0600", row70({"master", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14",
                                  "300", "-1"}) +
                               row70({"Master", "1"}) + row70({"rack.synth"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.lists[qofData::kMixUnitList].count(), 3);
         auto m = [&](int i) { return recordAt<qofMixUnitRec>(s, qofData::kMixUnitList, i); };
         // The word master gives 7 and rack.synth gives 11, while Master with a capital is unknown
         // and gives 0. The unknown word does not drop the row: its first number is still read.
         EXPECT_EQ(m(0)->unitKind, 7);
         // The fourteen values after the word are 1 to 14, so a value in the wrong slot shows by
         // its number.
         for (int i = 0; i < 14; ++i) EXPECT_EQ(m(0)->numbers[i], i + 1);
         // The flags keep only the low byte of the number: 300 becomes 300 - 256 = 44, and -1
         // becomes 255.
         EXPECT_EQ(m(0)->firstFlag, 300 & 0xFF);
         EXPECT_EQ(m(0)->secondFlag, 0xFF);
         EXPECT_EQ(m(1)->unitKind, 0);
         EXPECT_EQ(m(1)->numbers[0], 1);
         EXPECT_EQ(m(1)->numbers[4], 0);
         EXPECT_EQ(m(2)->unitKind, 11);
       }},
      {"local.ch and its parameters",
       table70("local.ch", row70({"3", "Strings", "48", "inst"}) + row70({"9", "Kit", "0", "drum"}) +
                               row70({"-4", "Odd", "0", "synth"})) +
           table70("local.ch.prm", row70({"3", "reverb", "40"})),
       [](qofData& s, qof0700TablesOnly&) {
         // The words inst and drum give the modes 1 and 2; synth is not in this list and gives 0.
         // The channel number -4 is kept, with no check of its range.
         ASSERT_EQ(s.lists[qofData::kLocalChannelList].count(), 3);
         auto c = [&](int i) { return recordAt<qofLocalChRec>(s, qofData::kLocalChannelList, i); };
         EXPECT_EQ(c(0)->channelNumber, 3);
         EXPECT_STREQ(c(0)->name.text(), "Strings");
         EXPECT_EQ(c(0)->settingNumber, 48);
         EXPECT_EQ(c(0)->channelMode, 1);
         EXPECT_EQ(c(1)->channelMode, 2);
         EXPECT_EQ(c(2)->channelNumber, -4);
         EXPECT_EQ(c(2)->channelMode, 0);
         ASSERT_EQ(s.lists[qofData::kLocalChannelParamList].count(), 1);
         qofLocalChPrmRec* p = recordAt<qofLocalChPrmRec>(s, qofData::kLocalChannelParamList, 0);
         EXPECT_EQ(p->channelNumber, 3);
         EXPECT_STREQ(p->key.text(), "reverb");
         EXPECT_STREQ(p->value.text(), "40");
       }},
  };
  runCases(cases, sizeof cases / sizeof cases[0]);
}

// A bank data row whose length column is more than its piece holds is
// refused: nothing is copied from beyond the field and no block of that
// length is made; the rows around it are read.
TEST(qof0700Tables, ABankDataLengthPastItsPieceRefusesTheRow) {
  // The piece cde holds three characters, so 4 is the nearest length that is too long. The second
  // entry would ask for a huge block, and the third is negative, which a test for too long alone
  // would let through.
  const char* lengths[] = {"4", "2000000000", "-1"};
  for (const char* length : lengths) {
    SCOPED_TRACE(length);
    // Made before the read so that messages logged during it are caught, and anew for each length
    // so that one turn cannot find the message of another.
    qoTraceCapture log;
    qofData store;
    // The refused row does not make the whole read fail; the result is still true.
    ASSERT_TRUE(readTables70(store, score70(table70("vst.bank.data", row70({"7", "0", "2", "ab"}) +
                                                                         row70({"7", "2", length, "cde"}) +
                                                                         row70({"7", "5", "1", "f"})))));
    ASSERT_EQ(store.lists[qofData::kVstBankDataList].count(), 2);
    auto d = [&](int i) { return recordAt<qofVstBankDataRec>(store, qofData::kVstBankDataList, i); };
    EXPECT_STREQ((const char*)d(0)->data, "ab");
    // Offset 5 at index 1 shows that the refused row left no empty record behind: the row after it
    // directly follows the first one.
    EXPECT_EQ(d(1)->offset, 5);
    EXPECT_STREQ((const char*)d(1)->data, "f");
    std::vector<std::string> lines = log.messages();
    // The whole message text has to match, but it may stand anywhere among the captured lines, so
    // further messages do not disturb the check.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "E:qof0700:322"), lines.end());
  }
}

// Besides the plain rows, these cases cover tables whose columns shift or grow after a column
// line, and positions that depend on the row before.
TEST(qof0700Tables, ScoreTitlePartPageAndBarTables) {
  const TableCase cases[] = {
      {"write", table70("write", row70({"7.0", "2003/04/05", "qomva"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.list(qofDataRec142::kKind)->count(), 1);
         qofDataRec142* w = s.firstHeader();
         // The version text is split at its point, 7.0 into 7 and 0. Without a point, as in the
         // next case, the whole text is the major number and the minor one is 0.
         EXPECT_EQ(w->versionMajor, 7);
         EXPECT_EQ(w->versionMinor, 0);
         EXPECT_STREQ(w->saveStamp.text(), "2003/04/05");
         EXPECT_STREQ(w->editor.text(), "qomva");
       }},
      {"write without a point", table70("write", row70({"6"})),
       [](qofData& s, qof0700TablesOnly&) {
         EXPECT_EQ(s.firstHeader()->versionMajor, 6);
         EXPECT_EQ(s.firstHeader()->versionMinor, 0);
       }},
      {"an empty write table still makes the record", table70("write", ""),
       [](qofData& s, qof0700TablesOnly&) { EXPECT_EQ(s.list(qofDataRec142::kKind)->count(), 1); }},
      {"score.info",
       table70("score.info", row70({"Sonata", "center", "(c) me", "1"}) + row70({"Second", "left", "", "0"}) +
                                 row70({"Third", "head"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.list(qofDataRec232::kKind)->count(), 3);
         auto t = [&](int i) { return codedAt<qofDataRec232>(s, i); };
         // The first score info is the record of the first row, so later rows add records without
         // taking its place.
         EXPECT_EQ(s.firstScoreInfo(), t(0));
         EXPECT_STREQ(t(0)->title.text(), "Sonata");
         // The style words give left 0, head 1 and center 2. The three rows use one each.
         EXPECT_EQ(t(0)->titleStyle, 2);
         EXPECT_STREQ(t(0)->rightsNotice.text(), "(c) me");
         EXPECT_EQ(t(0)->partKeyFlag, 1);
         EXPECT_EQ(t(1)->titleStyle, 0);
         EXPECT_EQ(t(1)->partKeyFlag, 0);
         EXPECT_EQ(t(2)->titleStyle, 1);
         // No fifth column: the flag reads 0.
         EXPECT_EQ(t(2)->partKeyFlag, 0);
       }},
      {"part: conductor, normal, drum, capitalised kind, numbers as read",
       table70("part", row70({"0", "-1", "condactor", "Conductor", "condactor", "space", "0", "4", "3", "0"}) +
                           row70({"1", "12", "inst", "Piano", "line5", "heon", "2", "5", "6", "7"}) +
                           row70({"2", "13", "drum", "Kit", "line1", "perc", "0", "4", "3", "1"}) +
                           row70({"-3", "-99", "Inst", "Odd", "Line5", "tenor"}) +
                           columns70({"show"}) +
                           row70({"4", "14", "inst", "Hidden", "line5", "haon", "0", "4", "3", "0", "0"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.lists[qofData::kPartList].count(), 5);
         auto p = [&](int i) { return recordAt<qofPartRec60>(s, qofData::kPartList, i); };
         EXPECT_EQ(p(0)->partIndex, 0);
         EXPECT_EQ(p(0)->artNumber, -1);
         // The words are matched exactly as spelled in the rows, condactor, heon and haon
         // included; correcting the spelling in the test would make them unknown words. The kinds
         // are condactor 1, inst 2 and drum 3.
         EXPECT_EQ(p(0)->partKind, 1);
         EXPECT_STREQ(p(0)->name.text(), "Conductor");
         // The word condactor appears in two columns with different results: as a kind it gives 1,
         // as a staff it gives 0. The staff words line5 and line1 give 1 and 2.
         EXPECT_EQ(p(0)->staffKind, 0);
         EXPECT_EQ(p(0)->clef, 0);
         EXPECT_EQ(p(1)->artNumber, 12);
         EXPECT_EQ(p(1)->partKind, 2);
         EXPECT_EQ(p(1)->staffKind, 1);
         EXPECT_EQ(p(1)->clef, 2);
         EXPECT_EQ(p(1)->clefRow, 2);
         EXPECT_EQ(p(1)->layout1, 5);
         EXPECT_EQ(p(1)->layout2, 6);
         EXPECT_EQ(p(1)->option, 7);
         // These rows come before the column line with show, so there is no such column to read,
         // and the part counts as shown.
         EXPECT_EQ(p(1)->shown, 1);
         EXPECT_EQ(p(1)->played, 1);
         EXPECT_EQ(p(2)->partKind, 3);
         EXPECT_EQ(p(2)->staffKind, 2);
         EXPECT_EQ(p(2)->clef, 4);
         // Unknown words keep the defaults; negative numbers stay.
         EXPECT_EQ(p(3)->partIndex, -3);
         EXPECT_EQ(p(3)->artNumber, -99);
         EXPECT_EQ(p(3)->partKind, 0);
         // The defaults differ by field: an unknown kind gives 0, while an unknown staff or clef
         // gives 1. For the staff that is the same number as line5.
         EXPECT_EQ(p(3)->staffKind, 1);
         EXPECT_EQ(p(3)->clef, 1);
         EXPECT_EQ(p(3)->layout1, 0);
         EXPECT_EQ(p(4)->clef, 3);
         // After the show column is named, the rows carry one more value at the end, and its 0
         // hides the part. The played flag is separate and stays 1.
         EXPECT_EQ(p(4)->shown, 0);
         EXPECT_EQ(p(4)->played, 1);
         // The part is not yet joined to a rack slot or an articulation: the index is -1 and the
         // pointer null, though the row names articulation 14.
         EXPECT_EQ(p(4)->rackSlotIndex, -1);
         EXPECT_EQ(p(4)->art, nullptr);
       }},
      {"part.drum positions restart with another part",
       table70("part.drum", row70({"36", "1", "20", "normal", "r", "35"}) + row70({"38", "1", "21", "mute.st", "n"}) +
                                row70({"42", "2", "-1", "rest"}) + row70({"49", "1", "-5", "Normal", "x", "7"}) +
                                row70({"50", "-1", "99", "normal.st"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.lists[qofData::kPartDrumList].count(), 5);
         auto d = [&](int i) { return recordAt<qofPartDrumRec>(s, qofData::kPartDrumList, i); };
         // The position counts rows in an unbroken run of one part. The parts are 1, 1, 2, 1, -1,
         // which gives 0, 1, 0, 0, 0: when part 1 comes back it starts again at 0 and does not go
         // on with 2.
         EXPECT_EQ(d(0)->position, 0);
         EXPECT_EQ(d(1)->position, 1);
         EXPECT_EQ(d(2)->position, 0);
         EXPECT_EQ(d(3)->position, 0);
         EXPECT_EQ(d(4)->position, 0);
         EXPECT_EQ(d(0)->keyNumber, 36);
         EXPECT_EQ(d(0)->partIndex, 1);
         EXPECT_EQ(d(0)->artNumber, 20);
         // The head words give rest 1, normal 2, normal.st 4 and mute.st 5. Normal with a capital
         // also ends at 2.
         EXPECT_EQ(d(0)->headKind, 2);
         // Only r gives 1 here; n and the unknown x both give -1.
         EXPECT_EQ(d(0)->direction, 1);
         EXPECT_EQ(d(0)->soundNumber, 35);
         EXPECT_EQ(d(1)->headKind, 5);
         EXPECT_EQ(d(1)->direction, -1);
         EXPECT_EQ(d(2)->headKind, 1);
         EXPECT_EQ(d(3)->headKind, 2);
         EXPECT_EQ(d(3)->direction, -1);
         EXPECT_EQ(d(3)->artNumber, -5);
         // A key of part -1 is kept as read.
         EXPECT_EQ(d(4)->partIndex, -1);
         EXPECT_EQ(d(4)->headKind, 4);
         EXPECT_EQ(d(4)->art, nullptr);
       }},
      {"page", table70("page", row70({"0"}) + row70({"5", "ignored"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.list(qofDataRec146::kKind)->count(), 2);
         // The second row has a column too many, which is skipped without refusing the row.
         EXPECT_EQ(codedAt<qofDataRec146>(s, 0)->pageIndex, 0);
         EXPECT_EQ(codedAt<qofDataRec146>(s, 1)->pageIndex, 5);
       }},
      {"unit before and after a page.id column",
       table70("unit", row70({"0", "1920", "head", "bar2", "end"}) + columns70({"index", "page.id"}) +
                           row70({"1", "3", "960", "foot", "rep.s.min", "rep.e.min"}) +
                           row70({"2", "3", "480", "Head", "rep.s", "rep.e"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.list(qofDataRec147::kKind)->count(), 3);
         auto u = [&](int i) { return codedAt<qofDataRec147>(s, i); };
         EXPECT_EQ(u(0)->unitIndex, 0);
         // Without a page.id column the value is the second field. Once that column is named, the
         // page number 3 stands there and the value, mark and bar lines each move one place on, so
         // 960 and not 3 must be read in the next row.
         EXPECT_EQ(u(0)->value, 1920);
         EXPECT_EQ(u(0)->mark, 1);
         EXPECT_EQ(u(0)->startBarLine, 1);
         EXPECT_EQ(u(0)->endBarLine, 2);
         EXPECT_EQ(u(1)->value, 960);
         EXPECT_EQ(u(1)->mark, 2);
         // The short and the long words share numbers: rep.s.min and rep.s both give 3, rep.e.min
         // and rep.e both give 4.
         EXPECT_EQ(u(1)->startBarLine, 3);
         EXPECT_EQ(u(1)->endBarLine, 4);
         EXPECT_EQ(u(2)->value, 480);
         // The mark words are head 1 and foot 2; Head with a capital is unknown and gives 0,
         // though the bar lines of the same row are still read.
         EXPECT_EQ(u(2)->mark, 0);
         EXPECT_EQ(u(2)->startBarLine, 3);
         EXPECT_EQ(u(2)->endBarLine, 4);
       }},
      {"score.prm", table70("score.prm", row70({"96", "8", "257", "1", "480", "-3"}) + row70({"60"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.list(qofDataRec192::kKind)->count(), 2);
         qofDataRec192* p = s.firstScoreParams();
         EXPECT_EQ(p->tempo, 96);
         EXPECT_EQ(p->tempoUnit, 8);
         // The field holds 1 for the 257 in the row, which is its low byte: 257 - 256 = 1.
         EXPECT_EQ(p->unitDotted, 1);
         EXPECT_EQ(p->tempoListesso, 1);
         EXPECT_EQ(p->ticksPerQuarter, 480);
         EXPECT_EQ(p->key, -3);
         EXPECT_EQ(codedAt<qofDataRec192>(s, 1)->tempo, 60);
         // Columns missing from a short row read as 0, so no usual tick count is filled in here.
         EXPECT_EQ(codedAt<qofDataRec192>(s, 1)->ticksPerQuarter, 0);
       }},
      {"temper",
       table70("temper", row70({"2", "-3", "min", "442", "200", "-14", "0", "1", "2", "3", "4", "5", "6", "7", "8",
                                "-1", "Kirnberger", "kirn.tmp"}) +
                             row70({"3", "0", "Maj"})),
       [](qofData& s, qof0700TablesOnly&) {
         ASSERT_EQ(s.list(qofDataRec150::kKind)->count(), 2);
         qofDataRec150* t = codedAt<qofDataRec150>(s, 0);
         EXPECT_EQ(t->number, 2);
         EXPECT_EQ(t->key, -3);
         // The word min gives -1. Maj with a capital, in the second row, gives 0.
         EXPECT_EQ(t->mode, -1);
         EXPECT_DOUBLE_EQ(t->pitch, 442.0);
         // Each of the twelve cents is kept in one byte, so 200 wraps to 200 - 256 = -56. The cast
         // makes the byte signed for the compare, whatever the sign of the field's own type.
         EXPECT_EQ((signed char)t->cents[0], -56);
         EXPECT_EQ((signed char)t->cents[1], -14);
         EXPECT_EQ((signed char)t->cents[11], -1);
         // The twelve cents start at the fifth column: 200, -14, 0, 1, 2, 3 puts 3 at index 5.
         // With index 11 tested as well, a shift at either end of the row would show.
         EXPECT_EQ(t->cents[5], 3);
         EXPECT_STREQ(t->name.text(), "Kirnberger");
         EXPECT_STREQ(t->file.text(), "kirn.tmp");
         EXPECT_EQ(codedAt<qofDataRec150>(s, 1)->mode, 0);
         EXPECT_DOUBLE_EQ(codedAt<qofDataRec150>(s, 1)->pitch, 0.0);
       }},
  };
  runCases(cases, sizeof cases / sizeof cases[0]);
}

}  // namespace qof0700TablesTest
