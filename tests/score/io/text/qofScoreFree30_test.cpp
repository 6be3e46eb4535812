// The free-compatible writer of format 3.0: the ".30" sections, the 3.0
// item lines with their fixed values, plain time signatures only, and the
// file read back by the 3.0 reader.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../../midi/module/midiModuleTestDef.h"
#include "mdefProgram.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "muiSlotMidi.h"
#include "qocDrumDef.h"
#include "qocItemAccent.h"
#include "qocItemClef.h"
#include "qocItemCoda.h"
#include "qocItemDC.h"
#include "qocItemDS.h"
#include "qocItemFermata.h"
#include "qocItemFine.h"
#include "qocItemMute.h"
#include "qocItemRest.h"
#include "qocItemSegno.h"
#include "qocItemSig.h"
#include "qocItemSymbol.h"
#include "qocItemTLegato.h"
#include "qocItemTempo.h"
#include "qocItemTo.h"
#include "qocItemVolta.h"
#include "qocItemX.h"
#include "qocPartDrum.h"
#include "qof0300.h"
#include "qofData.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"
#include "qofFreeWriterTestEnv.h"
#include "qofPartRec.h"
#include "qofTextScoreBytes.h"
#include "suRack.h"

namespace {

// Returns the lines between the braces of one section. The search text takes in the line breaks on
// both sides of the name, so "channel" can't match "channel.30", and a section on the very first
// line of a file would not be found. A missing section gives one marker line, so a comparison
// fails with the section's name in the message.
std::vector<std::string> lines30(const std::string& file, const std::string& name) {
  std::vector<std::string> lines;
  size_t at = file.find("\r\n" + name + "\r\n{\r\n");
  if (at == std::string::npos) return {"<no section " + name + ">"};
  // The 7 is what surrounds the name in the search text: 2 bytes of line break before it, then 2
  // for the next break, 1 for the brace and 2 for the break after it.
  at += name.size() + 7;
  for (size_t end; (end = file.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = file.substr(at, end - at);
    // Only a line that is exactly a brace ends the section. The entries start with a space, so a
    // brace inside a text does not stop the loop.
    if (line == "}") break;
    lines.push_back(line);
  }
  return lines;
}

class qofScoreFree30Test : public FreeWriterTest {
public:
  // The conductor, "Piano" on channel 0, a head bar and one bar: items of
  // bar 1 are written in group 1, bar 1.
  void SetUp() override {
    FreeWriterTest::SetUp();
    qocPart* piano = addPart(2, 0);
    ASSERT_NE(piano, nullptr);
    piano->name = "Piano";
    // The head bar, of length 8, becomes bar 0000 of group 0001 in the frame section, and the bar
    // after it becomes 0001. That is why the item lines below start with "0001 0001".
    addBars(1, 1, 8);
    addBars(1, 0, 1920);
  }
  qofScoreFree30 writer;
};

}  // namespace

// Compares everything except the middle of the channel section as exact text, so the order of the
// sections, the column widths and the quoting all count.
TEST_F(qofScoreFree30Test, WholeFile) {
  score->title = "it's";
  score->rightsNotice = "(c) me";
  score->key = -1;
  qocPartDrum* kit = static_cast<qocPartDrum*>(addPart(3, 9));
  ASSERT_NE(kit, nullptr);
  kit->name = "Drum Kit";
  // With clef code 0 the staff position in the drum line is the row itself, here 5.
  kit->clefCode = 0;
  // The drum section is compared whole, so any drums the new part already has must go first.
  kit->drums.deleteAll();
  qocDrumDef* snare = new qocDrumDef();
  snare->name = "Snare";
  snare->receivedNote.set(38);
  snare->row = 5;
  snare->head = 2;
  snare->direction = -1;
  kit->drums.append(snare);
  score->bars.get(1)->leftBarLine = 3;
  score->bars.get(1)->rightBarLine = 6;
  // This last bar gets no line in the frame section, which lists just the head bar and the bar of
  // 1920.
  addBars(1, 2, 1);
  qocItemSig* sig = place<qocItemSig>(1, 1, 0, 0);
  sig->numerator = 6;
  sig->denominator = 8;
  // Row -14 comes out as -012: the writer limits how far up a mark may lie. The tempo at -20 and
  // the coda at -13 in the next test end at the same row, while -9 stays as it is.
  place<qocItemSegno>(0, 1, 0, -14)->passMask = 3;
  qocItemNote* note = place<qocItemNote>(2, 1, 10, 5);
  note->len = 8;
  note->div = 1;
  note->dir = -1;
  note->head = 2;
  // Placed after the note of part 2 but written before it, because the lines of a bar go by part
  // and not by the order of placing.
  place<qocItemFermata>(1, 1, 20, -8);

  std::string file = save(writer);
  // The apostrophe in the title turns into the two bytes 81 66, as a plain one is the quote mark
  // of the format. The notice contains a space and is therefore quoted.
  std::string head = crlf("QOMVA 3.0 FREE 3.0\ntitle it\x81\x66s\ncopyright '(c) me'\nkey -1\nchannel.30\n{\n");
  ASSERT_EQ(file.substr(0, head.size()), head);
  std::vector<std::string> channels = lines30(file, "channel.30");
  ASSERT_EQ(channels.size(), 17u);
  EXPECT_EQ(channels[0], " 00 001 000 000 127 000 000 000 '' ''");
  EXPECT_EQ(channels[1], " 01 001 000 000 127 000 000 000 '' ''");
  EXPECT_EQ(channels[16], " 16 001 000 000 127 000 000 000 '' ''");
  std::string rest = file.substr(file.find("part.30\r\n"));
  // Part lines hold the channel plus one and the kind less one: the drum part, made with kind 3 on
  // channel 9, gives "10 2". The conductor is written as "0 0".
  EXPECT_EQ(rest, crlf("part.30\n{\n 0 0 Conductor\n 1 1 Piano\n 10 2 'Drum Kit'\n}\n"
                       "frame.30\n{\n 0001 0000 0008 0 0\n 0001 0001 1920 3 6\n}\n"
                       "item.30\n{\n"
                       " 30 0001 0001 0000 0000 -012 00030000 3\n"
                       " 30 0001 0001 0001 0000 0000 00024000 6 8 0\n"
                       " 30 0001 0001 0001 0020 -008 00040001 200\n"
                       " 30 0001 0001 0002 0010 0005 00020000 8 0 1 0 0 0\n"
                       "}\n"
                       "drum.30\n{\n 038 0000 0005 00 Snare ''\n}\n"));
}

namespace {

// One row of the table below: a function that fills the bar and the lines it must give. An item
// that is left out simply has no entry in the list.
struct Item30Case {
  const char* name;
  std::function<void(qofScoreFree30Test&)> make;  // items in part 1, bar 1
  std::vector<std::string> lines;                  // after " 30 0001 0001 0001"
};

}  // namespace

TEST_F(qofScoreFree30Test, ItemLines) {
  using T = qofScoreFree30Test;
  const Item30Case cases[] = {
      {"plain time signatures", [](T& t) {
         // Ten signatures go in and seven lines come out. 3/8, 5/4 and 4/2, at positions 7 to 9,
         // are dropped and not replaced by a similar one.
         const int sigs[][2] = {{2, 2}, {2, 4}, {3, 4}, {4, 4}, {6, 8}, {9, 8}, {12, 8}, {3, 8}, {5, 4}, {4, 2}};
         for (int i = 0; i < 10; ++i) {
           qocItemSig* s = t.place<qocItemSig>(1, 1, i, 0);
           s->numerator = sigs[i][0];
           s->denominator = sigs[i][1];
         }
       },
       {" 0000 0000 00024000 2 2 0", " 0001 0000 00024000 2 4 0", " 0002 0000 00024000 3 4 0",
        " 0003 0000 00024000 4 4 0", " 0004 0000 00024000 6 8 0", " 0005 0000 00024000 9 8 0",
        " 0006 0000 00024000 12 8 0"}},
      {"tempo", [](T& t) { t.place<qocItemTempo>(1, 1, 5, -20)->tempo = 132; }, {" 0005 -012 00041000 132 ''"}},
      {"fine", [](T& t) { t.place<qocItemFine>(1, 1, 5, 1); }, {" 0005 0001 00003001"}},
      {"dc keeps its first flag", [](T& t) {
         // Only bit 0 of the mask is written. Mask 2 gives 0 and the line still appears, unlike
         // the marks in the next case, where an empty result drops the line.
         t.place<qocItemDC>(1, 1, 5, 1)->passMask = 2;
         t.place<qocItemDC>(1, 1, 6, 1)->passMask = 3;
       },
       {" 0005 0001 00027000 0", " 0006 0001 00027000 1"}},
      {"ds, segno, to and coda", [](T& t) {
         // Here the two low bits count: 7 becomes 3, and the segno with mask 4 has nothing left
         // and gets no line.
         t.place<qocItemDS>(1, 1, 1, 0)->passMask = 7;
         t.place<qocItemSegno>(1, 1, 2, 0)->passMask = 1;
         t.place<qocItemTo>(1, 1, 3, 0)->passMask = 2;
         t.place<qocItemCoda>(1, 1, 4, -13)->passMask = 3;
         t.place<qocItemSegno>(1, 1, 5, 0)->passMask = 4;  // bits 0 and 1 clear
       },
       {" 0001 0000 00031000 3", " 0002 0000 00030000 1", " 0003 0000 00028000 2", " 0004 -012 00029000 3"}},
      {"volta and x", [](T& t) {
         // A volta keeps its three low bits, so 15 gives 7 and 8 gives no line. The other item
         // loses bit 0 instead: 15 gives 14 and 1 gives no line.
         t.place<qocItemVolta>(1, 1, 1, 0)->passMask = 0xF;
         t.place<qocItemVolta>(1, 1, 2, 0)->passMask = 8;
         t.place<qocItemX>(1, 1, 3, 0)->passMask = 0xF;
         t.place<qocItemX>(1, 1, 4, 0)->passMask = 1;
       },
       {" 0001 0000 00032000 7", " 0003 0000 00016000 14"}},
      {"legato family and mute", [](T& t) {
         // The text selects the type code and its fixed value, from 100 down to 25. A text outside
         // these four, such as "other", is left out.
         const char* texts[] = {"legato", "m.stacc.", "stacc.", "stacc.s.", "other"};
         for (int i = 0; i < 5; ++i) t.place<qocItemTLegato>(1, 1, i, 0)->text = texts[i];
         t.place<qocItemMute>(1, 1, 9, 0);
       },
       {" 0000 0000 00019000 100 0", " 0001 0000 00019001 75 0", " 0002 0000 00019002 50 0",
        " 0003 0000 00019003 25 0", " 0009 0000 00019004 10"}},
      {"accent family and fermata", [](T& t) {
         // Each kind has its own code and pair of fixed values. Kind 5 has none and is skipped.
         const int kinds[] = {1, 3, 6, 5};
         for (int i = 0; i < 4; ++i) t.place<qocItemAccent>(1, 1, i, -2)->symbol = kinds[i];
         t.place<qocItemFermata>(1, 1, 9, -9);
       },
       {" 0000 -002 00040002 100 0", " 0001 -002 00040000 50 0", " 0002 -002 00040006 0 25",
        " 0009 -009 00040001 200"}},
      {"clef, rest and note", [](T& t) {
         t.place<qocItemClef>(1, 1, 0, 2)->clefKind = 2;
         qocItemRest* rest = t.place<qocItemRest>(1, 1, 1, 0);
         rest->len = 2;
         rest->dot = 1;
         qocItemNote* note = t.place<qocItemNote>(1, 1, 2, -3);
         // The note line ends with stem, head and companion: direction 1 gives 1 and -1 gives 0,
         // head 2 gives 0 while 3 and 5 give 1.
         note->len = 16;
         note->div = 3;
         note->dir = 1;
         note->head = 5;
       },
       {" 0000 0002 00009002", " 0001 0000 00021000 2 1 1 0", " 0002 -003 00020000 16 0 3 1 1 0"}},
  };
  for (const Item30Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The section is compared whole, so items of the case before must not stay in the bar.
    score->getPart(1)->bar(1)->clear();
    c.make(*this);
    std::vector<std::string> expected;
    for (const std::string& l : c.lines) expected.push_back(" 30 0001 0001 0001" + l);
    EXPECT_EQ(lines30(save(writer), "item.30"), expected);
  }
}

// Drum notes take their companions as in 2.5; a merged mark gets no line.
TEST_F(qofScoreFree30Test, DrumNoteWithItsCompanion) {
  qocPartDrum* kit = static_cast<qocPartDrum*>(addPart(3, 9));
  ASSERT_NE(kit, nullptr);
  kit->drums.deleteAll();
  qocDrumDef* hat = new qocDrumDef();
  // These four values must agree with the note below, with a mark kind other than 0, or the accent
  // would be written on a line of its own.
  hat->row = 3;
  hat->head = 3;
  hat->direction = -1;
  hat->ornament = 1;
  kit->drums.append(hat);
  qocItemNote* note = place<qocItemNote>(2, 1, 5, 3);
  note->len = 8;
  note->head = 3;
  note->dir = -1;
  place<qocItemAccent>(2, 1, 5, -4)->symbol = 6;
  EXPECT_EQ(lines30(save(writer), "item.30"),
            std::vector<std::string>{" 30 0001 0001 0002 0005 0003 00020000 8 0 1 0 1 1"});
}

// The 3.0 reader takes back the part names, channels and kinds, the bars
// with their lengths and marks, and the items' parts, bars and places.
TEST_F(qofScoreFree30Test, ReadBackByThe30Reader) {
  qocPart* drums = addPart(3, 9);
  ASSERT_NE(drums, nullptr);
  // A line break in a name must not make a part line of its own.
  drums->name = "Kit\r\n 5 1 Extra";
  // A third bar with its own length, so that a mix-up of bars shows in the lengths and in the
  // note's bar number.
  addBars(1, 0, 960);
  score->bars.get(2)->rightBarLine = 4;
  qocItemNote* note = place<qocItemNote>(1, 2, 30, 1);
  note->len = 4;
  // Placed after the note but in the head bar, so it must come first when the items are read back.
  place<qocItemClef>(1, 0, 4, 2)->clefKind = 1;
  ASSERT_NE(save(writer), "<failed>");

  qof0300 reader;
  qofData store;
  ASSERT_TRUE(reader.readFile(path.c_str(), store));
  ASSERT_EQ(store.lists[qofData::kPartEntryList].count(), 3);
  // Carriage return and line feed each become a space, which with the space already there makes
  // three. The first name is a placeholder that the loop does not compare.
  const char* names[] = {"", "Piano", "Kit   5 1 Extra"};
  const int channels[] = {0, 0, 9};
  // The reader undoes the shifts of the writer, so kinds and channels are again those given to
  // addPart.
  const int kinds[] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    qofPartRec* part = static_cast<qofPartRec*>(store.lists[qofData::kPartEntryList].at(i));
    if (i > 0) { EXPECT_STREQ(part->name.text(), names[i]) << i; }
    EXPECT_EQ(part->channelNumber, channels[i]) << i;
    EXPECT_EQ(part->partKind, kinds[i]) << i;
  }
  qoDataRecordList* bars = store.list(qofDataRec147::kKind);
  ASSERT_EQ(bars->count(), 3);
  const int lengths[] = {8, 1920, 960};
  for (int b = 0; b < 3; ++b) EXPECT_EQ(static_cast<qofDataRec147*>(bars->at(b))->value, lengths[b]) << b;
  EXPECT_EQ(static_cast<qofDataRec147*>(bars->at(2))->endBarLine, 4);
  qoDataRecordList* items = store.list(qofDataRec148::kKind);
  ASSERT_EQ(items->count(), 2);
  qofDataRec148* clef = static_cast<qofDataRec148*>(items->at(0));
  EXPECT_EQ(clef->offset, 1);
  EXPECT_EQ(clef->unit, 0);
  EXPECT_EQ(clef->numbers[0], 4);
  EXPECT_EQ(clef->numbers[1], 2);
  qofDataRec148* read = static_cast<qofDataRec148*>(items->at(1));
  EXPECT_EQ(read->offset, 1);
  EXPECT_EQ(read->unit, 2);
  EXPECT_EQ(read->numbers[0], 30);
  EXPECT_EQ(read->numbers[1], 1);
}

// With a MIDI module in the rack, "channel.30" numbers the module's
// channels from 1 after the skipped line 0; the 2.5 drum lines carry the
// program of its channel 9, the 3.0 ones none.
TEST_F(qofScoreFree30Test, ChannelsAndDrumProgramFromTheFirstMidiModule) {
  muiSlotMidi* slot = suRack::instance()->addModule(new muiSlotMidi(1, "MS-GS"));
  ASSERT_NE(slot, nullptr);
  midiModule* driver = new midiModule();
  midiModuleTestDef::fillDefinition(driver->definition);
  ASSERT_NE(driver->addPort(), nullptr);
  slot->setModule(driver);
  mdefProgram* piano = driver->definition.findProgram(1, 9, 0, 0);
  // The program is dereferenced in the next statement, so a definition without it has to end the
  // test here.
  ASSERT_NE(piano, nullptr);
  driver->channelAt(0, 3)->setProgram(*piano);
  midiModuleChannel* drums = driver->channelAt(0, 9);
  ASSERT_NE(drums, nullptr);
  qocPartDrum* kit = static_cast<qocPartDrum*>(addPart(3, 9));
  ASSERT_NE(kit, nullptr);
  kit->drums.deleteAll();
  qocDrumDef* snare = new qocDrumDef();
  snare->name = "Snare";
  snare->receivedNote.set(38);
  snare->row = 5;
  snare->head = 2;
  snare->direction = -1;
  kit->drums.append(snare);

  std::string file = save(writer);
  std::vector<std::string> channels = lines30(file, "channel.30");
  ASSERT_EQ(channels.size(), 17u);
  EXPECT_EQ(channels[0], " 00 001 000 000 127 000 000 000 '' ''");
  midiModuleChannel* three = driver->channelAt(0, 3);
  char expected[128];
  // The expected numbers are read from the channel itself, so the test fixes which table entry
  // goes in which column and not the values. Entry 3 is the program, which the 2.5 drum line below
  // takes from channel 9.
  snprintf(expected, sizeof expected, " 04 %03d %03d %03d %03d %03d %03d %03d Organ ''", three->ctrlTable.get(3),
           three->ctrlTable.get(1), three->ctrlTable.get(10), three->ctrlTable.get(11), three->ctrlTable.get(5),
           three->ctrlTable.get(6), three->ctrlTable.get(7));
  EXPECT_EQ(channels[4], expected);
  EXPECT_EQ(lines30(file, "drum.30"), std::vector<std::string>{" 038 0000 0005 00 Snare ''"});

  // The same score saved by the 2.5 writer: its drum line has the program in front, and the rest
  // matches the 3.0 line.
  qofScoreFree25 free25;
  snprintf(expected, sizeof expected, " %03d 038 0000 0005 00 Snare ''", drums->ctrlTable.get(3));
  EXPECT_EQ(lines30(save(free25), "drum"), std::vector<std::string>{expected});
}
