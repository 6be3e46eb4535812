// The free-compatible writer of format 2.0: the whole file, each item's
// lines, quoting, the channel lines, a failed save, and the file read back
// by the 2.0 reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <map>
#include <string>
#include <vector>

#include "../../../midi/module/midiModuleTestDef.h"
#include "mdefProgram.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "muiSlotMidi.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qocItemAccent.h"
#include "qocItemClef.h"
#include "qocItemCoda.h"
#include "qocItemDC.h"
#include "qocItemDS.h"
#include "qocItemDynamic.h"
#include "qocItemFermata.h"
#include "qocItemFine.h"
#include "qocItemMute.h"
#include "qocItemNoteKey.h"
#include "qocItemOct.h"
#include "qocItemPartKey.h"
#include "qocItemRest.h"
#include "qocItemSegno.h"
#include "qocItemSfz.h"
#include "qocItemTLegato.h"
#include "qocItemTai.h"
#include "qocItemTempo.h"
#include "qocItemTo.h"
#include "qocItemVolta.h"
#include "qocItemX.h"
#include "qof0200.h"
#include "qofChannelRec.h"
#include "qofData.h"
#include "qofDataRec147.h"
#include "qofDataRec148.h"
#include "qofFreeWriterTestEnv.h"
#include "qofPartRec.h"
#include "qofTextScoreBytes.h"
#include "suRack.h"

namespace {

// Saves small scores through qofScoreFree20 and compares the text written with the expected lines,
// either the whole file or one section cut out by sectionLines(). The fixture supplies a score
// with one sounding part, a head bar and a plain bar; tests place items in it, save, and in some
// cases read the file back with qof0200 to see which values survive. Further tests pin how texts
// are quoted and cut. The failure test swaps in file calls that fail on demand and runs the 2.0,
// 2.5 and 3.0 writers through the same cases.
const char* const kDefaultChannels =
    "channel\n{\n"
    " 00 001 000 000 127 000 000 000 '' ''\n 01 001 000 000 127 000 000 000 '' ''\n"
    " 02 001 000 000 127 000 000 000 '' ''\n 03 001 000 000 127 000 000 000 '' ''\n"
    " 04 001 000 000 127 000 000 000 '' ''\n 05 001 000 000 127 000 000 000 '' ''\n"
    " 06 001 000 000 127 000 000 000 '' ''\n 07 001 000 000 127 000 000 000 '' ''\n"
    " 08 001 000 000 127 000 000 000 '' ''\n 09 001 000 000 127 000 000 000 '' ''\n"
    " 10 001 000 000 127 000 000 000 '' ''\n 11 001 000 000 127 000 000 000 '' ''\n"
    " 12 001 000 000 127 000 000 000 '' ''\n 13 001 000 000 127 000 000 000 '' ''\n"
    " 14 001 000 000 127 000 000 000 '' ''\n 15 001 000 000 127 000 000 000 '' ''\n"
    "}\n";

// The lines between "item" "{" and its "}", without their line ends.
std::vector<std::string> sectionLines(const std::string& file, const std::string& name) {
  // The search includes the line end before the name, so the name must fill a whole line. A
  // missing section gives one marker line, which keeps it apart from a section that is there but
  // empty.
  std::vector<std::string> lines;
  size_t at = file.find("\r\n" + name + "\r\n{\r\n");
  if (at == std::string::npos) return {"<no section " + name + ">"};
  // Steps over the name plus seven bytes: CR LF before it, CR LF after it, the brace and its CR
  // LF. For "item" that is 11 bytes, landing on the first line inside.
  at += name.size() + 7;
  while (at < file.size()) {
    size_t end = file.find("\r\n", at);
    if (end == std::string::npos) break;
    std::string line = file.substr(at, end - at);
    if (line == "}") break;
    lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

class qofScoreFree20Test : public FreeWriterTest {
public:
  // The conductor, a part on channel 0 and a head bar with one bar after
  // it: items of bar 1 are written in group 1, bar 1.
  void SetUp() override {
    // The base class must run first, as it empties the score and adds the conductor as part 0. The
    // part added here is therefore part 1, the head bar is bar 0 and the bar of 1920 ticks is bar
    // 1.
    FreeWriterTest::SetUp();
    ASSERT_NE(addPart(2, 0), nullptr);
    addBars(1, 1, 8);
    addBars(1, 0, 1920);
  }
  // Shared by all saves of one test; ItemLines saves once per case with it, so nothing of one save
  // may leak into the next.
  qofScoreFree20 writer;
};

}  // namespace

// A small score of every section: quoted title, empty rights text, the
// default channel lines, a left-out bar, marks, items of three parts.
TEST_F(qofScoreFree20Test, WholeFile) {
  ASSERT_NE(addPart(2, 9), nullptr);  // drum channel
  // Kind 2 bars get no frame line and no number. The bar added next is index 3 in the score but
  // 0002 in the file, and its 960 ticks are written as 3840, four times the length.
  addBars(1, 2, 1);                   // left out
  addBars(1, 0, 960);
  score->title = "Two Words";
  score->key = 2;
  // Bar lines are written as items of part 0: a left one at position 0, a right one at the bar's
  // last tick, here 1919 for a length of 1920 and 959 for the bar of 960.
  score->bars.get(1)->leftBarLine = 1;
  score->bars.get(1)->rightBarLine = 4;
  score->bars.get(3)->rightBarLine = 6;
  place<qocItemClef>(1, 0, 4, 2)->clefKind = 1;
  // Row -20 lies above the highest row a tempo may have in the file, so its line says -012.
  place<qocItemTempo>(0, 1, 0, -20)->tempo = 120;
  // Mask 7 has three bits set and gives three lines, at ticks 100, 101 and 102.
  place<qocItemVolta>(0, 1, 100, -3)->passMask = 7;
  qocItemNote* note = place<qocItemNote>(1, 1, 10, 2);
  note->len = 4;
  note->dot = 1;
  note->div = 1;
  note->dir = 1;
  // The format has no code for "sfz", so only the "mf" placed next leaves a line.
  place<qocItemDynamic>(1, 1, 10, 6)->text = "sfz";
  place<qocItemDynamic>(1, 1, 20, 6)->text = "mf";
  // This note and the rest after it sit in the part on channel 9, so neither appears in the
  // expected text.
  qocItemNote* drumNote = place<qocItemNote>(2, 1, 10, 2);
  drumNote->len = 8;
  place<qocItemRest>(2, 1, 20, 0)->len = 8;
  qocItemRest* rest = place<qocItemRest>(1, 3, 0, 0);
  rest->len = 2;
  rest->div = 3;

  // Item lines run group, bar, part, position, row, code and then any arguments. They go bar by
  // bar, and within a bar part by part, with the bar lines after the parts' items.
  std::string expected = std::string(
                             "QOMVA 2.0 FREE 2.0\n"
                             "title 'Two Words'\n"
                             "copyright ''\n"
                             "key 2\n") +
                         kDefaultChannels +
                         "part\n{\n 00\n 09\n}\n"
                         "frame\n{\n 0001 0000 0032\n 0001 0001 7680\n 0001 0002 3840\n}\n"
                         "item\n{\n"
                         " 0001 0000 0001 0004 0002 00009001\n"
                         " 0001 0001 0000 0000 -012 00002000 120\n"
                         " 0001 0001 0000 0100 -003 00014001\n"
                         " 0001 0001 0000 0101 -003 00014002\n"
                         " 0001 0001 0000 0102 -003 00014003\n"
                         " 0001 0001 0001 0010 0002 00020000 4 1 1 1\n"
                         " 0001 0001 0001 0020 0006 00018001\n"
                         " 0001 0001 0000 0000 0000 00015001\n"
                         " 0001 0001 0000 1919 0000 00015003\n"
                         " 0001 0002 0001 0000 0000 00021000 2 0 3 0\n"
                         " 0001 0002 0000 0959 0000 00015004\n"
                         "}\n";
  EXPECT_EQ(save(writer), crlf(expected));
}

// Without parts besides the conductor the part section is empty; bars
// before the first head bar are group 0.
TEST_F(FreeWriterTest, EmptyPartSectionAndBarsBeforeTheFirstHead) {
  // Two bars come before any head bar and count as group 0, bars 0 and 1. The head bar opens group
  // 1 and restarts the bar number at 0; lengths are again fourfold, so 100 becomes 0400.
  addBars(2, 0, 100);
  addBars(1, 1, 8);
  addBars(1, 0, 1);
  qofScoreFree20 writer;
  std::string file = save(writer);
  EXPECT_NE(file.find("\r\npart\r\n{\r\n}\r\n"), std::string::npos) << file;
  EXPECT_EQ(sectionLines(file, "frame"),
            (std::vector<std::string>{" 0000 0000 0400", " 0000 0001 0400", " 0001 0000 0032", " 0001 0001 0004"}));
  // An empty list means the section was found with nothing in it; a missing one would give the
  // marker line.
  EXPECT_EQ(sectionLines(file, "item"), std::vector<std::string>{});
}

namespace {

struct ItemCase {
  const char* name;
  std::function<void(qofScoreFree20Test&)> make;  // items in part 1, bar 1
  std::vector<std::string> lines;                  // after " 0001 0001 0001"
};

}  // namespace

// Each item type's lines: codes, arguments, clamped rows, flag bits a tick
// apart, and what the format cannot hold.
TEST_F(qofScoreFree20Test, ItemLines) {
  using T = qofScoreFree20Test;
  // Tempo, fine, ds and x rows above -12 are pulled down to -12, while tai, fermata and oct keep
  // theirs, so -20 stays -020. An item with a mask gives one line per bit the format knows, each a
  // tick after the last line written: volta mask 5 gives code 1 at 100 and code 3 at 101, with no
  // gap for the unset bit. For x, bit 0 has no code and bits 1 to 3 give codes 1 to 3. An empty
  // list means the item leaves no line.
  const ItemCase cases[] = {
      {"tempo clamped", [](T& t) { t.place<qocItemTempo>(1, 1, 5, -13)->tempo = 96; }, {" 0005 -012 00002000 96"}},
      {"tempo at -12", [](T& t) { t.place<qocItemTempo>(1, 1, 5, -12)->tempo = 60; }, {" 0005 -012 00002000 60"}},
      {"fine", [](T& t) { t.place<qocItemFine>(1, 1, 5, -30); }, {" 0005 -012 00003002"}},
      {"dc", [](T& t) { t.place<qocItemDC>(1, 1, 5, 3); }, {" 0005 0003 00003001"}},
      {"ds both", [](T& t) { t.place<qocItemDS>(1, 1, 5, -40)->passMask = 3; },
       {" 0005 -012 00007001", " 0006 -012 00007002"}},
      {"ds second", [](T& t) { t.place<qocItemDS>(1, 1, 5, 1)->passMask = 2; }, {" 0005 0001 00007002"}},
      {"segno both", [](T& t) { t.place<qocItemSegno>(1, 1, 5, 1)->passMask = 3; },
       {" 0005 0001 00006001", " 0006 0001 00006002"}},
      {"segno without bits", [](T& t) { t.place<qocItemSegno>(1, 1, 5, 1)->passMask = 4; }, {}},
      {"to", [](T& t) { t.place<qocItemTo>(1, 1, 5, 1)->passMask = 1; }, {" 0005 0001 00004001"}},
      {"coda", [](T& t) { t.place<qocItemCoda>(1, 1, 5, 1)->passMask = 2; }, {" 0005 0001 00005002"}},
      {"volta 1 and 3", [](T& t) { t.place<qocItemVolta>(1, 1, 100, 0)->passMask = 5; },
       {" 0100 0000 00014001", " 0101 0000 00014003"}},
      {"x bits 1 to 3", [](T& t) { t.place<qocItemX>(1, 1, 7, -20)->passMask = 0xF; },
       {" 0007 -012 00016001", " 0008 -012 00016002", " 0009 -012 00016003"}},
      {"x bit 0 only", [](T& t) { t.place<qocItemX>(1, 1, 7, 0)->passMask = 1; }, {}},
      {"tai n", [](T& t) { t.place<qocItemTai>(1, 1, 5, -20)->direction = 1; }, {" 0005 -020 00008001"}},
      {"tai r", [](T& t) { t.place<qocItemTai>(1, 1, 5, 2)->direction = -1; }, {" 0005 0002 00008002"}},
      {"dynamics", [](T& t) {
         // Each text sits at its own position, so a line can be traced to its text. The last two,
         // "sfz" and the empty one, have no code: ten items give eight lines.
         const char* texts[] = {"mp", "p", "pp", "ppp", "mf", "f", "ff", "fff", "sfz", ""};
         for (int i = 0; i < 10; ++i) t.place<qocItemDynamic>(1, 1, i, 6)->text = texts[i];
       },
       {" 0000 0006 00017001", " 0001 0006 00017002", " 0002 0006 00017003", " 0003 0006 00017004",
        " 0004 0006 00018001", " 0005 0006 00018002", " 0006 0006 00018003", " 0007 0006 00018004"}},
      {"legato family", [](T& t) {
         // The fifth text is unknown to the format and is dropped without disturbing the others.
         const char* texts[] = {"legato", "m.stacc.", "stacc.", "stacc.s.", "other"};
         for (int i = 0; i < 5; ++i) t.place<qocItemTLegato>(1, 1, i, 0)->text = texts[i];
       },
       {" 0000 0000 00019001", " 0001 0000 00019002", " 0002 0000 00019003", " 0003 0000 00019004"}},
      {"mute and fermata", [](T& t) {
         // The mute shares the code group of the legato texts, and the fermata that of two
         // accents.
         t.place<qocItemMute>(1, 1, 1, -1);
         t.place<qocItemFermata>(1, 1, 2, -20);
       },
       {" 0001 -001 00019005", " 0002 -020 00001002"}},
      {"accent family", [](T& t) {
         // The codes do not follow the symbol's order: 1 gives 00001003, 3 gives 00001001 and 6
         // gives 00003003. Symbol 2 gives no line.
         const int kinds[] = {1, 3, 6, 2};
         for (int i = 0; i < 4; ++i) t.place<qocItemAccent>(1, 1, i, 0)->symbol = kinds[i];
       },
       {" 0000 0000 00001003", " 0001 0000 00001001", " 0002 0000 00003003"}},
      {"clefs", [](T& t) {
         // Kind doubles as position here; kind 4 has no code, so the line for position 4 is
         // missing.
         for (int k = 1; k <= 4; ++k) t.place<qocItemClef>(1, 1, k, 0)->clefKind = k;
       },
       {" 0001 0000 00009001", " 0002 0000 00009002", " 0003 0000 00009003"}},
      {"part key", [](T& t) { t.place<qocItemPartKey>(1, 1, 0, 0)->orgKey = -3; }, {" 0000 0000 00022000 -3"}},
      {"note keys", [](T& t) {
         // 0, 1 and -1 map to codes 1, 2 and 3; a shift of 2 cannot be expressed and gives no
         // line.
         const int trans[] = {0, 1, -1, 2};
         for (int i = 0; i < 4; ++i) t.place<qocItemNoteKey>(1, 1, i, 3)->trans = trans[i];
       },
       {" 0000 0003 00013001", " 0001 0003 00013002", " 0002 0003 00013003"}},
      {"oct", [](T& t) {
         // The range picks the code group (2, 1 and 3 give 10, 11 and 12) and the octaves the last
         // digit. Range 3 with 2 octaves is thus 00012002. Three octaves have no code, so the last
         // item vanishes.
         qocItemOct* end = t.place<qocItemOct>(1, 1, 0, -1);
         end->range = 2;
         end->octaves = 2;
         qocItemOct* one = t.place<qocItemOct>(1, 1, 1, 0);
         one->range = 1;
         one->octaves = 1;
         qocItemOct* two = t.place<qocItemOct>(1, 1, 2, -5);
         two->range = 3;
         two->octaves = 2;
         qocItemOct* three = t.place<qocItemOct>(1, 1, 3, 0);
         three->range = 1;
         three->octaves = 3;
       },
       {" 0000 -001 00010002", " 0001 0000 00011001", " 0002 -005 00012002"}},
      {"rest and note", [](T& t) {
         // The arguments are length, dots, division and a last number: 0 for the rest, and 1 for a
         // note only when dir is 1. The note's dir of -1 is therefore written as 0, and its head
         // value leaves no trace.
         qocItemRest* rest = t.place<qocItemRest>(1, 1, 0, 0);
         rest->len = 16;
         rest->dot = 2;
         rest->div = 1;
         qocItemNote* note = t.place<qocItemNote>(1, 1, 1, -4);
         note->len = 32;
         note->div = 5;
         note->dir = -1;
         note->head = 3;
       },
       {" 0000 0000 00021000 16 2 1 0", " 0001 -004 00020000 32 0 5 0"}},
      {"not held by the format", [](T& t) { t.place<qocItemSfz>(1, 1, 0, 0); }, {}},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one bar, so the items of the case before must go first or their lines would
    // show up again.
    score->getPart(1)->bar(1)->clear();
    c.make(*this);
    std::vector<std::string> expected;
    // Group 1, bar 1, part 1: where the fixture's plain bar and its part end up in the file.
    for (const std::string& l : c.lines) expected.push_back(" 0001 0001 0001" + l);
    EXPECT_EQ(sectionLines(save(writer), "item"), expected);
  }
}

// A note in a part on channel 9 (and a rest) is left out; in a part on
// channel 0 it is written.
TEST_F(qofScoreFree20Test, NotesOfTheDrumChannelAreLeftOut) {
  // This is part 2; the fixture's own part 1 plays on channel 0.
  qocPart* drums = addPart(2, 9);
  ASSERT_NE(drums, nullptr);
  addBars(1, 0, 100);
  // Both parts get the same three items, so a difference in the file can only come from the
  // channel. The tai is written for both, which shows that the drum part as such is not skipped.
  for (int p : {1, 2}) {
    qocItemNote* note = place<qocItemNote>(p, 2, 0, 0);
    note->len = 4;
    note->div = 1;
    place<qocItemRest>(p, 2, 5, 0)->len = 4;
    place<qocItemTai>(p, 2, 6, 0);
  }
  EXPECT_EQ(sectionLines(save(writer), "item"),
            (std::vector<std::string>{" 0001 0002 0001 0000 0000 00020000 4 0 1 0",
                                      " 0001 0002 0001 0005 0000 00021000 4 0 1 0",
                                      " 0001 0002 0001 0006 0000 00008001", " 0001 0002 0002 0006 0000 00008001"}));
}

namespace {

struct QuoteCase {
  const char* text;
  const char* field;
};

}  // namespace

TEST(qofScoreFree20Quote, FieldForms) {
  // Apostrophes enclose a field only if it is empty or holds a space, so a tab alone needs none.
  // CR and LF each become a space first, which is why "end\n" ends up enclosed. An apostrophe
  // inside the text would end the field, so the Shift-JIS character 81 66 replaces it. A second
  // byte of 5C belongs to its character and passes unchanged. One literal is split so that its "b"
  // is not read as a further hex digit.
  const QuoteCase cases[] = {
      {"", "''"},
      {"Piano", "Piano"},
      {"Two Words", "'Two Words'"},
      {"it's", "it\x81\x66s"},
      {"a 'b", "'a \x81\x66" "b'"},
      {"tab\there", "tab\there"},
      {"\x83\x5C\x83\x5C", "\x83\x5C\x83\x5C"},
      {"'", "\x81\x66"},
      {"two\r\nlines", "'two  lines'"},
      {"end\n", "'end '"},
  };
  qofScoreFree20 writer;
  for (const QuoteCase& c : cases) EXPECT_EQ(std::string(writer.quoteText(0, c.text)), c.field) << c.text;
  // Two buffers keep two texts of one line.
  const char* first = writer.quoteText(0, "a b");
  // quoteText answers a pointer into the writer's numbered buffer. A channel line has two texts,
  // so the second call must not overwrite the first one's result.
  const char* second = writer.quoteText(1, "c d");
  EXPECT_EQ(std::string(first) + std::string(second), "'a b''c d'");
}

// A text longer than a line can hold is cut at a whole Shift-JIS character,
// inside its apostrophes, so the line stays within what a reader takes.
TEST(qofScoreFree20Quote, LongTextsAreCutAtAWholeCharacter) {
  qofScoreFree20 writer;
  std::string kanji;
  for (int i = 0; i < 3000; ++i) kanji += "\x8A\xBF";
  // The limit counts bytes: "x" and four characters make 9, and a fifth would make 11.
  std::string field = writer.quoteText(0, ("x" + kanji).c_str(), 10);
  EXPECT_EQ(field, "x\x8A\xBF\x8A\xBF\x8A\xBF\x8A\xBF");
  // The space calls for apostrophes, and these count too: 2 for them, 2 for "x " and 6 for three
  // characters fill the 10 exactly.
  field = writer.quoteText(0, ("x " + kanji).c_str(), 10);
  EXPECT_EQ(field, "'x \x8A\xBF\x8A\xBF\x8A\xBF'");
  // Replacement comes before the cut: each apostrophe grows to two bytes, so two fit into 5 and a
  // third would need 6.
  field = writer.quoteText(0, "''''''", 5);
  EXPECT_EQ(field, "\x81\x66\x81\x66");
  field = writer.quoteText(0, kanji.c_str());
  EXPECT_LE((int)field.size(), qofScoreFree20::kMaxFieldBytes);
  // The text has only two-byte characters and no space, so an odd size would mean a character cut
  // in half.
  EXPECT_EQ(field.size() % 2, 0u);
}

TEST_F(qofScoreFree20Test, LongTitleStaysWithinAReadersLine) {
  std::string title;
  for (int i = 0; i < 3000; ++i) title += "\x8A\xBF";
  score->title = title.c_str();
  std::string file = save(writer);
  size_t start = file.find("title ");
  size_t end = file.find("\r\n", start);
  ASSERT_NE(end, std::string::npos);
  // The difference leaves out the CR LF; the added one leaves space for one more byte within the
  // 1023.
  EXPECT_LE(end - start + 1, 1023u);
  // Read back, the title is the text's start, whole characters only.
  qofData store;
  qof0200 reader;
  ASSERT_TRUE(reader.readFile(path.c_str(), store));
  std::string read = store.firstScoreInfo()->title.text();
  // The lower bound keeps the cut from throwing away far more of the title than the line limit
  // asks for.
  EXPECT_GT(read.size(), 900u);
  EXPECT_EQ(read, title.substr(0, read.size()));
  EXPECT_EQ(read.size() % 2, 0u);
}

// With a MIDI module in the rack the channel lines carry its program, bank,
// pan, volume and sends and its channels' names in the field the readers
// keep unused.
TEST_F(qofScoreFree20Test, ChannelLinesFromTheFirstMidiModule) {
  // The writer finds the module through the rack, so the slot must be there, with its driver set,
  // before the save.
  muiSlotMidi* slot = suRack::instance()->addModule(new muiSlotMidi(1, "MS-GS"));
  ASSERT_NE(slot, nullptr);
  midiModule* driver = new midiModule();
  midiModuleTestDef::fillDefinition(driver->definition);
  ASSERT_NE(driver->addPort(), nullptr);
  slot->setModule(driver);
  // Port 0, channel 3, which is why the fourth channel line is the one checked below.
  midiModuleChannel* channel = driver->channelAt(0, 3);
  ASSERT_NE(channel, nullptr);
  mdefProgram* piano = driver->definition.findProgram(1, 9, 0, 0);
  ASSERT_NE(piano, nullptr);
  channel->setProgram(*piano);
  std::string file = save(writer);
  std::vector<std::string> lines = sectionLines(file, "channel");
  ASSERT_EQ(lines.size(), 16u);
  char expected[128];
  // The columns after the channel number come from control table entries 3, 1, 10, 11, 5, 6 and 7,
  // in that order. The expected line is built from the live channel, so it follows whatever
  // setProgram put there.
  snprintf(expected, sizeof expected, " 03 %03d %03d %03d %03d %03d %03d %03d %s ''", channel->ctrlTable.get(3),
           channel->ctrlTable.get(1), channel->ctrlTable.get(10), channel->ctrlTable.get(11),
           channel->ctrlTable.get(5), channel->ctrlTable.get(6), channel->ctrlTable.get(7),
           slot->channelText(0, 3).text());
  EXPECT_EQ(lines[3], expected);
  // The line above is built from the same channel text as the file, so it would match an empty
  // name as well; this check pins the actual one.
  EXPECT_NE(lines[3].find(" Organ ''"), std::string::npos) << lines[3];

  // Read back: the 2.0 reader keeps the program and the volume.
  qofData store;
  qof0200 reader;
  ASSERT_TRUE(reader.readFile(path.c_str(), store));
  ASSERT_EQ(store.lists[qofData::kChannelEntryList].count(), 16);
  qofChannelRec* read = static_cast<qofChannelRec*>(store.lists[qofData::kChannelEntryList].at(3));
  EXPECT_EQ(read->channelNumber, 3);
  EXPECT_EQ(read->program, channel->ctrlTable.get(3) & 0xFF);
  EXPECT_EQ(read->volume, channel->ctrlTable.get(11) & 0xFF);
  // The module's name went into a field the reader does not keep, so the channel must not come
  // back named.
  EXPECT_EQ(std::string(read->name.text()), "");
}

namespace {

enum class Fault { None, Write, Flush, Replace };
// A global, because the replacements are plain functions with the Windows signatures and have no
// argument through which a test could pass its choice.
Fault g_free20Fault = Fault::None;

BOOL WINAPI free20Write(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  if (g_free20Fault != Fault::Write) return WriteFile(file, data, size, written, overlapped);
  // Half the data really reaches the disk before the failure is reported, so the save has a partly
  // written file to get rid of.
  WriteFile(file, data, size / 2, written, overlapped);
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

BOOL WINAPI free20Flush(HANDLE file) {
  if (g_free20Fault != Fault::Flush) return FlushFileBuffers(file);
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

// Fails at the last step, when the new content is already complete; the save must still drop it
// and leave the target alone.
BOOL WINAPI free20Move(LPCSTR from, LPCSTR to, DWORD flags) {
  if (g_free20Fault != Fault::Replace) return MoveFileExA(from, to, flags);
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// The names in a folder.
std::vector<std::string> folderNames(const std::string& folder) {
  // The folder's own two dot entries are skipped; a folder that cannot be listed gives an empty
  // list.
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA((folder + "\\*").c_str(), &entry);
  if (found == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = entry.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(found, &entry));
  FindClose(found);
  return names;
}

// The file calls that fail as g_free20Fault says, installed for the life
// of the object.
class FaultyFileCalls {
public:
  // Starts as a copy of the system's calls, so only write, flush and move differ, and even these
  // pass through while no fault is chosen.
  FaultyFileCalls() : calls(fileSafeWriteSystemApi()) {
    calls.writeFile = free20Write;
    calls.flushFileBuffers = free20Flush;
    calls.moveFileEx = free20Move;
    before = fileSafeWriteInstallApi(&calls);
  }
  ~FaultyFileCalls() { remove(); }
  // May run twice, once from the test and once from the destructor. The flag lets only the first
  // run put the earlier calls back, while the fault is reset each time.
  void remove() {
    if (installed) fileSafeWriteInstallApi(before);
    installed = false;
    g_free20Fault = Fault::None;
  }

private:
  qoFileSafeWriteApi calls;
  const qoFileSafeWriteApi* before = nullptr;
  bool installed = true;
};

// The three flags set up failures in the real file system and go with Fault::None; the other cases
// fail inside the replaced calls.
struct FailureCase {
  const char* name;
  Fault fault;
  bool readOnly;
  bool heldOpen;
  bool missingFolder;
};

}  // namespace

// A failed save answers false and logs it; the file that was there keeps
// every byte, nothing is left beside it, and the score is as it was. Every
// writer takes the same road.
TEST_F(qofScoreFree20Test, AFailedSaveKeepsTheFileThatWasThere) {
  place<qocItemTempo>(0, 1, 0, 0)->tempo = 100;
  FaultyFileCalls faulty;
  const FailureCase cases[] = {
      {"missing folder", Fault::None, false, false, true},
      {"read-only target", Fault::None, true, false, false},
      {"target held open", Fault::None, false, true, false},
      {"failing write", Fault::Write, false, false, false},
      {"failing flush", Fault::Flush, false, false, false},
      {"failing replace", Fault::Replace, false, false, false},
  };
  qofScoreFree25 free25;
  qofScoreFree30 free30;
  // Used through the base class, so one loop covers all three formats.
  qofScoreFree20* writers[] = {&writer, &free25, &free30};
  std::string folder = home + "\\failures";
  for (const FailureCase& c : cases) {
    for (qofScoreFree20* w : writers) {
      SCOPED_TRACE(c.name);
      CreateDirectoryA(folder.c_str(), nullptr);
      std::string target = c.missingFolder ? folder + "\\missing\\score.txt" : folder + "\\score.txt";
      const std::string old = "the file that was there\r\n";
      if (!c.missingFolder) {
        FILE* f = fopen(target.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(old.data(), 1, old.size(), f);
        fclose(f);
      }
      // Set only after the old content is written, since opening a read-only file for writing
      // would fail.
      if (c.readOnly) SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
      // A share mode of 0 bars every other open of the file, and its replacement, until the handle
      // is closed.
      HANDLE held = c.heldOpen ? CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                               : INVALID_HANDLE_VALUE;
      g_free20Fault = c.fault;
      std::string digestBefore = digest();
      size_t logged = logMessages().size();

      std::vector<std::string> namesBefore = folderNames(folder);
      EXPECT_FALSE(w->saveToPath(target.c_str(), score));

      // Switched off before the checks and the clean-up, so the fault covers the save alone.
      g_free20Fault = Fault::None;
      if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
      EXPECT_EQ(digest(), digestBefore);
      std::vector<std::string> log = logMessages();
      ASSERT_GT(log.size(), logged);
      // The two derived writers log under the same name and number as the 2.0 one.
      EXPECT_EQ(log.back(), "E:qofScoreFree20:210");
      if (c.missingFolder) {
        // The save must not create the folder it was pointed at.
        EXPECT_EQ(GetFileAttributesA((folder + "\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(folderNames(folder), namesBefore);
      } else {
        EXPECT_EQ(freeFileBytes(target), old);
        // Exactly one name: a temporary file left behind would show up here.
        EXPECT_EQ(folderNames(folder), std::vector<std::string>{"score.txt"});
      }
      // A read-only file cannot be deleted, and RemoveDirectoryA takes only an empty folder, so
      // the attribute goes first. Each writer then starts from a fresh folder.
      SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(target.c_str());
      RemoveDirectoryA(folder.c_str());
    }
  }
  faulty.remove();
  // And a save that works replaces the file.
  EXPECT_NE(save(writer), "<failed>");
}

// What the 2.0 reader takes back: the parts and their channels, the bars
// with their lengths and head flags, every item line's part, bar and kind,
// and the notes' and rests' values.
TEST_F(qofScoreFree20Test, ReadBackByThe20Reader) {
  ASSERT_NE(addPart(2, 5), nullptr);
  // This kind 2 bar has index 2 and is not written, so the rest placed in bar 3 below comes back
  // in bar 2.
  addBars(1, 2, 1);
  addBars(1, 0, 480);
  qocItemNote* note = place<qocItemNote>(2, 1, 30, 3);
  note->len = 8;
  note->dot = 1;
  note->div = 3;
  note->dir = 1;
  qocItemRest* rest = place<qocItemRest>(1, 3, 40, 0);
  rest->len = 4;
  rest->div = 1;
  place<qocItemClef>(1, 0, 4, 2)->clefKind = 2;
  place<qocItemTai>(2, 1, 31, 3);
  ASSERT_NE(save(writer), "<failed>");

  qofData store;
  qof0200 reader;
  ASSERT_TRUE(reader.readFile(path.c_str(), store));
  // The file names two channels; the third entry is the conductor, which the reader puts at index
  // 0.
  ASSERT_EQ(store.lists[qofData::kPartEntryList].count(), 3);
  EXPECT_EQ(static_cast<qofPartRec*>(store.lists[qofData::kPartEntryList].at(1))->channelNumber, 0);
  EXPECT_EQ(static_cast<qofPartRec*>(store.lists[qofData::kPartEntryList].at(2))->channelNumber, 5);
  // The left-out bar is gone; the others keep their lengths.
  qoDataRecordList* bars = store.list(qofDataRec147::kKind);
  ASSERT_EQ(bars->count(), 3);
  // The score's own lengths again: the reader undoes the fourfold values of the frame section.
  const int lengths[] = {8, 1920, 480};
  const int heads[] = {1, 0, 0};
  for (int b = 0; b < 3; ++b) {
    EXPECT_EQ(static_cast<qofDataRec147*>(bars->at(b))->value, lengths[b]) << b;
    EXPECT_EQ(static_cast<qofDataRec147*>(bars->at(b))->mark, heads[b]) << b;
  }
  qoDataRecordList* items = store.list(qofDataRec148::kKind);
  ASSERT_EQ(items->count(), 4);
  // The data string holds the item's values as bytes. After a leading 0, the note's 8, 1, 3 are
  // its length, dots and division, and the rest's 4, 0, 1 likewise.
  struct Expected {
    int part, bar, position, row;
    std::string data;
  };
  // By part, then bar, then position (the reader keeps them by part).
  const Expected expected[] = {
      {1, 0, 4, 2, byteString({0, 2})},
      {1, 2, 40, 0, byteString({0, 4, 0, 1})},
      {2, 1, 30, 3, byteString({0, 8, 1, 3, 2, 2})},
      {2, 1, 31, 3, byteString({0, 2})},
  };
  std::vector<qofDataRec148*> read;
  for (int i = 0; i < items->count(); ++i) read.push_back(static_cast<qofDataRec148*>(items->at(i)));
  // Sorting frees the comparison from the order in which the reader stores items. The four keys of
  // part, bar and position differ, so the result is fixed although std::sort is not stable.
  std::sort(read.begin(), read.end(), [](qofDataRec148* a, qofDataRec148* b) {
    return std::make_tuple(a->offset, a->unit, a->numbers[0]) < std::make_tuple(b->offset, b->unit, b->numbers[0]);
  });
  for (int i = 0; i < 4; ++i) {
    qofDataRec148* item = read[i];
    EXPECT_EQ(item->offset, expected[i].part) << i;
    EXPECT_EQ(item->unit, expected[i].bar) << i;
    EXPECT_EQ(item->numbers[0], expected[i].position) << i;
    EXPECT_EQ(item->numbers[1], expected[i].row) << i;
    EXPECT_EQ(streamBytes(item->data2), expected[i].data) << i;
  }
}
