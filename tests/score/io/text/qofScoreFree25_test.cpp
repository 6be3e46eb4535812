// The free-compatible writer of format 2.5: drum notes with their
// companions merged for one write, the drum section, and the file read
// back by the 2.5 reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qocDrumDef.h"
#include "qocItemAccent.h"
#include "qocItemRest.h"
#include "qocItemSymbol.h"
#include "qocPartDrum.h"
#include "qof0250.h"
#include "qofData.h"
#include "qofDataRec148.h"
#include "qofDrumEntry.h"
#include "qofFreeWriterTestEnv.h"
#include "qofTextScoreBytes.h"

namespace {

std::vector<std::string> lines25(const std::string& file, const std::string& name) {
  std::vector<std::string> lines;
  size_t at = file.find("\r\n" + name + "\r\n{\r\n");
  if (at == std::string::npos) return {"<no section " + name + ">"};
  at += name.size() + 7;
  for (size_t end; (end = file.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = file.substr(at, end - at);
    if (line == "}") break;
    lines.push_back(line);
  }
  return lines;
}

// A reader that shows its drum entries before the conversion takes them.
class DrumEntries25 : public qof0250 {
public:
  bool convertDrumMap(qofData& store) override {
    for (int i = 0; i < drumEntries.count(); ++i) {
      const qofDrumEntry* e = drumEntries.get(i);
      seen.push_back(std::to_string(e->note) + " " + std::to_string(e->staffPosition) + " " +
                     std::to_string(e->type) + " " + e->name.text());
    }
    return qof0250::convertDrumMap(store);
  }
  std::vector<std::string> seen;
};

class qofScoreFree25Test : public FreeWriterTest {
public:
  // The conductor, a drum part on channel 9 with one drum (row 3, cross
  // head, stem up, accent ornament), and one bar.
  void SetUp() override {
    FreeWriterTest::SetUp();
    drum = static_cast<qocPartDrum*>(addPart(3, 9));
    ASSERT_NE(drum, nullptr);
    drum->clefCode = 0;
    drum->drums.deleteAll();
    addDrum(drum, "Closed Hat", 42, 3, 3, -1, 1);
    addBars(1, 0, 1920);
  }

  qocDrumDef* addDrum(qocPartDrum* part, const char* name, int note, int row, int head, int direction,
                      int ornament) {
    qocDrumDef* def = new qocDrumDef();
    def->name = name;
    def->receivedNote.set(note);
    def->row = row;
    def->head = head;
    def->direction = direction;
    def->ornament = ornament;
    part->drums.append(def);
    return def;
  }

  qocItemNote* muteNote(int part, int position, int row, int bar = 0) {
    qocItemNote* note = place<qocItemNote>(part, bar, position, row);
    note->len = 8;
    note->div = 1;
    note->head = 3;
    note->dir = -1;
    return note;
  }
  qocItemSymbol* symbol(int part, int position, int row, int kind, int variant, int bar = 0) {
    qocItemSymbol* s = place<qocItemSymbol>(part, bar, position, row);
    s->symbol = kind;
    s->linePiece = variant;
    return s;
  }

  qocPartDrum* drum = nullptr;
  qofScoreFree25 writer;
};

}  // namespace

TEST_F(qofScoreFree25Test, WholeFile) {
  score->title = "Drums";
  drum->name = "Kit";
  muteNote(1, 0, 3);
  symbol(1, 0, -6, 8, 1);
  qocItemNote* plain = place<qocItemNote>(1, 0, 10, 9);
  plain->len = 4;
  plain->div = 1;
  plain->head = 2;
  plain->dir = 1;
  place<qocItemRest>(1, 0, 20, 0)->len = 4;
  std::string file = save(writer);
  std::string expected =
      "QOMVA 2.5 FREE 2.5\n"
      "title Drums\n"
      "copyright ''\n"
      "key 0\n";
  ASSERT_EQ(file.substr(0, crlf(expected).size()), crlf(expected));
  std::string rest = file.substr(file.find("part\r\n"));
  EXPECT_EQ(rest, crlf("part\n{\n 09\n}\n"
                       "frame\n{\n 0000 0000 7680\n}\n"
                       "item\n{\n"
                       " 0000 0000 0001 0000 0003 00020000 8 0 1 256 3\n"
                       " 0000 0000 0001 0010 0009 00020000 4 0 1 1 0\n"
                       " 0000 0000 0001 0020 0000 00021000 4 0 1 0\n"
                       "}\n"
                       "drum\n{\n 001 042 0000 0003 03 'Closed Hat' ''\n}\n"));
  EXPECT_EQ(lines25(file, "channel").size(), 16u);
}

namespace {

struct MergeCase {
  const char* name;
  bool drumPart;  // else the same notes in a normal part
  bool circle, plus, accent;
  int companion;                    // on the note line
  std::vector<std::string> extra;   // other item lines, after the note's head
};

}  // namespace

// Which mark joins the note: a plus before a circle's turn is taken in
// list order, any symbol before an accent; nothing in a normal part; an
// accent that did not join is written as an ordinary accent.
TEST_F(qofScoreFree25Test, CompanionsJoinDrumNotes) {
  qocPart* normal = addPart(2, 0);
  ASSERT_NE(normal, nullptr);
  const MergeCase cases[] = {
      {"circle variant 1", true, true, false, false, 3, {}},
      {"plus and accent", true, false, true, true, 4, {" 0005 -004 00003003"}},
      {"accent alone", true, false, false, true, 1, {}},
      {"normal part", false, true, true, true, 0, {" 0005 -004 00003003"}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    int p = c.drumPart ? 1 : 2;
    drum->bar(0)->clear();
    normal->bar(0)->clear();
    muteNote(p, 5, 3);
    if (c.circle) symbol(p, 5, -6, 8, 1);
    if (c.plus) symbol(p, 5, -5, 11, 0);
    if (c.accent) place<qocItemAccent>(p, 0, 5, -4)->symbol = 6;
    std::vector<std::string> expected = {" 0000 0000 000" + std::to_string(p) + " 0005 0003 00020000 8 0 1 256 " +
                                         std::to_string(c.companion)};
    for (const std::string& e : c.extra) expected.push_back(" 0000 0000 000" + std::to_string(p) + e);
    EXPECT_EQ(lines25(save(writer), "item"), expected);
  }
  // A circle of another variant is companion 2.
  drum->bar(0)->clear();
  normal->bar(0)->clear();
  muteNote(1, 5, 3);
  symbol(1, 5, -6, 8, 0);
  EXPECT_EQ(lines25(save(writer), "item"),
            std::vector<std::string>{" 0000 0000 0001 0005 0003 00020000 8 0 1 256 2"});
}

// No drum entry that matches, no merge: the row, the head, the stem and a
// mark kind other than 0 must all agree.
TEST_F(qofScoreFree25Test, OnlyAMatchingDrumTakesACompanion) {
  struct Case {
    const char* name;
    int row, head, direction, ornament;
  };
  const Case cases[] = {
      {"other row", 4, 3, -1, 1}, {"black head", 3, 2, -1, 1}, {"stem down", 3, 3, 1, 1}, {"no mark", 3, 3, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drum->drums.deleteAll();
    addDrum(drum, "D", 40, c.row, c.head, c.direction, c.ornament);
    drum->bar(0)->clear();
    muteNote(1, 5, 3);
    place<qocItemAccent>(1, 0, 5, -4)->symbol = 6;
    EXPECT_EQ(lines25(save(writer), "item"),
              (std::vector<std::string>{" 0000 0000 0001 0005 0003 00020000 8 0 1 256 0",
                                        " 0000 0000 0001 0005 -004 00003003"}));
  }
}

// One line per distinct type and staff position over all drum parts, at
// most thirty; the type from stem, head and mark; the staff position from
// the row and the part's clef.
TEST_F(qofScoreFree25Test, DrumLines) {
  drum->clefCode = 1;
  drum->drums.deleteAll();
  addDrum(drum, "Bass Drum", 36, 9, 2, 1, 0);      // G clef: 9 - 6 = 3, type 4
  addDrum(drum, "Snare", 38, 5, 2, -1, 0);         // type 0
  addDrum(drum, "Hat", 42, 1, 3, -1, 0);           // type 1
  addDrum(drum, "Open Hat", 46, 1, 3, -1, 2);      // type 2
  addDrum(drum, "Crash", 49, -1, 3, -1, 1);        // type 3
  addDrum(drum, "Pedal", 44, 11, 3, 1, 0);         // type 5
  addDrum(drum, "Odd", 50, 0, 4, -1, 0);           // no type: left out
  qocPartDrum* second = static_cast<qocPartDrum*>(addPart(3, 9));
  ASSERT_NE(second, nullptr);
  second->clefCode = 2;
  second->drums.deleteAll();
  addDrum(second, "Same Place", 35, -3, 2, 1, 0);  // F clef: -3 + 6 = 3, type 4 again
  addDrum(second, "Tom", 45, -4, 2, 1, 0);         // 2, type 4
  EXPECT_EQ(lines25(save(writer), "drum"),
            (std::vector<std::string>{" 001 036 0000 0003 04 'Bass Drum' ''", " 001 038 0001 -001 00 Snare ''",
                                      " 001 042 0002 -005 01 Hat ''", " 001 046 0003 -005 02 'Open Hat' ''",
                                      " 001 049 0004 -007 03 Crash ''", " 001 044 0005 0005 05 Pedal ''",
                                      " 001 045 0006 0002 04 Tom ''"}));

  // Forty distinct drums give thirty lines.
  second->drums.deleteAll();
  for (int i = 0; i < 40; ++i) addDrum(second, "X", 60, 20 + i, 2, -1, 0);
  std::vector<std::string> lines = lines25(save(writer), "drum");
  ASSERT_EQ(lines.size(), 30u);
  // Six lines of the first part, then X 0 to 23 (rows 20 to 43, F clef + 6).
  EXPECT_EQ(lines[29], " 001 060 0029 0049 00 X ''");
}

// A save that fails takes the merged marks back all the same.
TEST_F(qofScoreFree25Test, AFailedSaveLeavesTheScoreAsItWas) {
  muteNote(1, 5, 3);
  symbol(1, 5, -6, 11, 0);
  place<qocItemAccent>(1, 0, 5, -4)->symbol = 6;
  std::string before = digest();
  EXPECT_FALSE(writer.saveToPath((home + "\\missing\\score.txt").c_str(), score));
  EXPECT_EQ(digest(), before);
}

// The 2.5 reader takes back the drum lines (note, staff position, type,
// name) and the drum note with its head flags and its companion.
TEST_F(qofScoreFree25Test, ReadBackByThe25Reader) {
  addDrum(drum, "Open Hat", 46, 1, 3, -1, 2);
  // The reader places items by group: a head bar starts the first.
  ASSERT_NE(score->insertBars(0, 1, 1, 8), nullptr);
  muteNote(1, 5, 3, 1);
  symbol(1, 5, -6, 8, 1, 1);
  ASSERT_NE(save(writer), "<failed>");
  DrumEntries25 reader;
  qofData store;
  ASSERT_TRUE(reader.readFile(path.c_str(), store));
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"42 3 3 Closed Hat", "46 1 2 Open Hat"}));
  qoDataRecordList* items = store.list(qofDataRec148::kKind);
  // The circle made again from the companion (nine rows above the note,
  // variant 1), then the note.
  ASSERT_EQ(items->count(), 2);
  qofDataRec148* circle = static_cast<qofDataRec148*>(items->at(0));
  EXPECT_EQ(circle->offset, 1);
  EXPECT_EQ(circle->unit, 1);
  EXPECT_EQ(circle->numbers[0], 5);
  EXPECT_EQ(circle->numbers[1], 3 - 9);
  EXPECT_EQ(streamBytes(circle->data2), byteString({0, 8, 0, 1}));
  qofDataRec148* note = static_cast<qofDataRec148*>(items->at(1));
  EXPECT_EQ(note->offset, 1);
  EXPECT_EQ(note->unit, 1);
  EXPECT_EQ(note->numbers[0], 5);
  EXPECT_EQ(note->numbers[1], 3);
  EXPECT_EQ(streamBytes(note->data2).substr(0, 4), byteString({0, 8, 0, 1}));
}
