// The part and transposition commands on a default score (the conductor
// part and four parts, treble, treble, bass, bass; one page of four bars;
// one square bracket over parts 1..4): what they change, what they refuse,
// the undo steps they leave, and that replaying those steps backwards and
// forwards gives back the part list, the bracket list and every note.
// Steps are replayed here the way the undo executor replays them: through
// the commands' unrecorded twins and the score's replay operations, with
// recording off.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "qocBar.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocEditMgr.h"
#include "qocInstChoice.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemNoteKey.h"
#include "qocItemPartKey.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartSettings.h"
#include "qocPartSound.h"
#include "qocPartSoundMidi.h"
#include "qocScore.h"
#include "qocStructureHost.h"
#include "qocUndo.h"
#include "qoaSettings.h"
#include "qocStructureTestEnv.h"

namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

// The application's side as the part commands see it: a scripted answer to
// the add-part question and a log of what the commands asked for.
class PartHost : public qocStructureHost {
public:
  bool beginBulkChange() override {
    events.push_back("begin");
    bool was = open;
    open = true;
    return was;
  }
  bool endBulkChange(bool wasOpen) override {
    events.push_back("end");
    if (!wasOpen) open = false;
    return true;
  }
  bool afterStructureChange() override {
    events.push_back("refresh");
    return true;
  }
  int askBarCount() override { return 0; }
  bool choosePart(qocPartSettings& chosen, bool& addSound) override {
    events.push_back("ask");
    if (!answer) return false;
    chosen.copyFrom(choice);
    addSound = withSound;
    return true;
  }
  // Records the starting choice and answers with the program given on the
  // same module (-1: cancels).
  bool chooseInitialInstrument(qocInstChoice& start) override {
    events.push_back("instrument " + std::to_string(start.kind) + " " + start.moduleName.text() + " " +
                     std::to_string(start.programCode) + " " + std::to_string(start.category));
    if (instrumentAnswer < 0) return false;
    start.programCode = instrumentAnswer;
    return true;
  }
  bool forgetPart(qocPart* part) override {
    qocScore* score = qocScore::instance();
    events.push_back("forget " + std::to_string(score->partIndex(part)));
    return true;
  }
  bool afterPartsChanged(int soundIndex) override {
    events.push_back(std::string(open ? "parts in bulk " : "parts ") + std::to_string(soundIndex));
    return true;
  }

  bool answer = true;
  bool withSound = false;
  int instrumentAnswer = 0;
  qocPartSettings choice;
  bool open = false;
  Texts events;
};

class PartCommandsTest : public qocStructureTestEnv {
protected:
  void SetUp() override {
    qocStructureTestEnv::SetUp();
    freshScore();
    ASSERT_EQ(score->parts.count(), 5);
    ASSERT_EQ(brackets(), "1:1-4");
    host.choice.kind = 2;
    host.choice.name = "Flute";
    host.choice.shortName = "Fl.";
    host.choice.clefCode = 1;
    host.choice.instrumentCode = 74;
    installHost(&host);
    pointAt(2, 2);
  }

  // A new score shows written pitch; these tests start at sounding pitch,
  // where an interval given to a part needs no notes moved.
  void freshScore() {
    ASSERT_TRUE(score->newDocument());
    score->transposedDisplay = 0;
    score->undo.clear();
  }

  // Notes in bars 2 and 3 of the part, one with a sharp, after the key
  // column so that transposing never widens bar 1.
  void putNotes(int part) {
    put(part, 2, "note", 20, 0);
    put(part, 2, "note.key\ttrans=1", 29, 2);
    put(part, 2, "note", 30, 2);
    put(part, 3, "note", 25, -3);
  }

  std::string brackets() const {
    std::string text;
    for (int i = 0; i < score->brackets.count(); ++i) {
      const qocBracket* b = score->brackets.at(i);
      if (i) text += " ";
      text += std::to_string(b->kind) + ":" + std::to_string(b->firstPart) + "-" +
              std::to_string(b->lastPart);
    }
    return text;
  }

  // One part: kind, name, interval and every item by bar (keys with both
  // their keys, accidentals with their alteration).
  std::string partPrint(const qocPart* part) const {
    std::ostringstream out;
    out << part->kind << ' ' << part->name.text() << ' ' << part->transposition() << ':';
    for (int b = 0; b < part->barCount(); ++b) {
      out << '[';
      const qocPartBar* content = part->bar(b);
      for (int i = 0; i < content->items.count(); ++i) {
        const qocItem* item = content->items.get(i);
        out << item->typeCode << '@' << item->startPos << ',' << item->startRow;
        if (auto key = dynamic_cast<const qocItemPartKey*>(item))
          out << 'k' << (int)key->orgKey << '/' << (int)key->key;
        if (auto accidental = dynamic_cast<const qocItemNoteKey*>(item))
          out << 'a' << accidental->trans;
        out << ' ';
      }
      out << ']';
    }
    return out.str();
  }

  std::string partPrint(int part) const { return partPrint(score->parts.get(part)); }

  // Every part, the brackets and the written-pitch flag.
  std::string fingerprint() const {
    std::string text = brackets() + " w" + std::to_string(score->transposedDisplay);
    for (int p = 0; p < score->parts.count(); ++p) text += "\n" + partPrint(p);
    return text;
  }

  // The names of the parts after the conductor part.
  Texts names() const {
    Texts list;
    for (int p = 1; p < score->parts.count(); ++p) list.push_back(score->parts.get(p)->name.text());
    return list;
  }

  Ints rowsOfNotes(int part) const {
    Ints rows;
    const qocPart* owner = score->parts.get(part);
    for (int b = 0; b < owner->barCount(); ++b) {
      const qocPartBar* content = owner->bar(b);
      for (int i = 0; i < content->items.count(); ++i) {
        if (content->items.get(i)->typeCode == 67) rows.push_back(content->items.get(i)->startRow);
      }
    }
    return rows;
  }

  int initialKey(int part) const {
    const qocItemPartKey* key = score->parts.get(part)->initialKeyItem();
    return key ? key->orgKey : 0;
  }

  void replay(qocUndoStep* step, bool forwards) {
    if (qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(step)) {
      int n = group->steps.count();
      for (int i = 0; i < n; ++i) replay(group->steps.get(forwards ? i : n - 1 - i), forwards);
      return;
    }
    switch (step->kind) {
      case 20:
        score->setBracketList(forwards ? *step->bracketsAfter : *step->bracketsBefore);
        break;
      case 25:
        if (forwards) {
          commands().insertPartRaw(step->part, step->partOffset, step->snapshotBefore->partCopy);
        } else {
          commands().deletePartRaw(step->part + step->partOffset);
        }
        break;
      case 26:
        if (forwards) {
          commands().deletePartRaw(step->part);
        } else {
          commands().insertPartRaw(step->part, 0, step->snapshotBefore->partCopy);
        }
        break;
      case 31: {
        qocListTriple* copy = forwards ? step->snapshotAfter : step->snapshotBefore;
        score->copyPartContent(step->part, copy->partCopy,
                               forwards ? step->newValue : step->oldValue);
        break;
      }
      case 32:
        score->transposedDisplay = (unsigned char)(forwards ? step->newValue : step->oldValue);
        break;
      default:
        ADD_FAILURE() << "no replay for step kind " << step->kind;
    }
  }

  // Undoes (redoes) the newest entry with recording off; false when there
  // is none.
  bool undoNewest() { return replayEntry(score->undo.takeUndo(), false); }
  bool redoNext() { return replayEntry(score->undo.takeRedo(), true); }
  bool replayEntry(qocUndoStep* entry, bool forwards) {
    if (!entry) return false;
    score->undo.enabled = 0;
    replay(entry, forwards);
    score->undo.enabled = 1;
    return true;
  }

  // A second bracket, a brace over parts 2..3, so that removals and
  // insertions show on both kinds.
  void addBrace() {
    qocBracket* brace = new qocBracket();
    brace->kind = 2;
    brace->firstPart = 2;
    brace->lastPart = 3;
    score->brackets.add(brace);
    ASSERT_EQ(brackets(), "1:1-4 2:2-3");
  }

  PartHost host;
};

// ---- deleting

// The conductor part, indexes outside the list and the last ordinary part
// are refused, and nothing is touched on the way.
TEST_F(PartCommandsTest, DeletePartRefusesTheConductorPartAndIndexesOutsideTheList) {
  std::string before = fingerprint();
  for (int part : {0, -1, 5, 99}) {
    EXPECT_FALSE(commands().deletePart(part)) << part;
    EXPECT_EQ(fingerprint(), before) << part;
  }
  EXPECT_EQ(score->undo.entries.count(), 0);
  EXPECT_TRUE(host.events.empty());
  for (int part : {4, 3, 2}) ASSERT_TRUE(commands().deletePart(part)) << part;
  ASSERT_EQ(score->parts.count(), 2);
  score->undo.clear();
  host.events.clear();
  before = fingerprint();
  EXPECT_FALSE(commands().deletePart(1));
  EXPECT_FALSE(commands().cutPart(1));
  EXPECT_EQ(fingerprint(), before);
  EXPECT_EQ(score->undo.entries.count(), 0);
  EXPECT_TRUE(host.events.empty());
}

TEST_F(PartCommandsTest, DeletePartCopiesItRecordsOneGroupAndUndoRestoresPartsAndBrackets) {
  addBrace();
  score->getPart(2)->name = "Second";
  putNotes(2);
  ASSERT_TRUE(commands().copyBar(2));
  std::string original = fingerprint();
  std::string deleted = partPrint(2);
  EXPECT_TRUE(commands().deletePart(2));
  EXPECT_EQ(score->parts.count(), 4);
  EXPECT_EQ(brackets(), "1:1-3 2:2-2");
  EXPECT_EQ(newestKinds(), (Ints{26, 20}));
  EXPECT_EQ(newestStep(26)->part, 2);
  // The clipboard holds the deleted part, no longer the copied bar.
  ASSERT_NE(score->snapshot.partCopy, nullptr);
  EXPECT_EQ(partPrint(score->snapshot.partCopy), deleted);
  EXPECT_EQ(score->snapshot.bars.count(), 0);
  // The host lets go of the part while it still stands at its index.
  EXPECT_EQ(host.events, (Texts{"forget 2", "begin", "parts in bulk -1", "end"}));
  EXPECT_TRUE(score->modified);
  std::string after = fingerprint();
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(fingerprint(), original);
  ASSERT_TRUE(redoNext());
  EXPECT_EQ(fingerprint(), after);
}

TEST_F(PartCommandsTest, TheRawDeletionTellsTheHostAndLeavesCopiedBars) {
  ASSERT_TRUE(commands().copyBar(2));
  EXPECT_FALSE(commands().deletePartRaw(0));
  EXPECT_FALSE(commands().deletePartRaw(5));
  EXPECT_TRUE(commands().deletePartRaw(3));
  EXPECT_EQ(score->parts.count(), 4);
  EXPECT_EQ(score->snapshot.bars.count(), 1);
  EXPECT_EQ(score->undo.entries.count(), 0);
  EXPECT_EQ(host.events, (Texts{"forget 3", "begin", "parts in bulk -1", "end"}));
}

// ---- inserting a new part

TEST_F(PartCommandsTest, InsertNewPartAsksAndInsertsBesideThePart) {
  struct Case {
    int part, after;
    Texts names;
    const char* brackets;
  } cases[] = {
      {2, 0, {"", "Flute", "", "", ""}, "1:1-5"},
      {2, 1, {"", "", "Flute", "", ""}, "1:1-5"},
      {0, 1, {"Flute", "", "", "", ""}, "1:2-5"},
      {4, 1, {"", "", "", "", "Flute"}, "1:1-5"},
  };
  for (int p = 1; p < 5; ++p) score->getPart(p)->name = "";
  std::string original = fingerprint();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.part) + "/" + std::to_string(c.after));
    score->undo.clear();
    host.events.clear();
    EXPECT_TRUE(commands().insertNewPart(c.part, c.after));
    EXPECT_EQ(names(), c.names);
    EXPECT_EQ(brackets(), c.brackets);
    EXPECT_EQ(newestKinds(), (Ints{25, 20}));
    EXPECT_EQ(newestStep(25)->part, c.part);
    EXPECT_EQ(newestStep(25)->partOffset, c.after);
    EXPECT_EQ(host.events, (Texts{"ask", "parts -1"}));
    int index = c.part + c.after;
    EXPECT_EQ(score->getPart(index)->barCount(), score->bars.count());
    std::string inserted = fingerprint();
    ASSERT_TRUE(undoNewest());
    EXPECT_EQ(fingerprint(), original);
    ASSERT_TRUE(redoNext());
    EXPECT_EQ(fingerprint(), inserted);
    ASSERT_TRUE(undoNewest());
  }
}

TEST_F(PartCommandsTest, InsertNewPartRefusesACancelledQuestionAndPlacesOutsideTheList) {
  ASSERT_TRUE(commands().copyBar(2));
  std::string before = fingerprint();
  host.answer = false;
  EXPECT_FALSE(commands().insertNewPart(2, 1));
  EXPECT_EQ(host.events, (Texts{"ask"}));
  host.answer = true;
  host.events.clear();
  for (auto place : {std::make_pair(0, 0), std::make_pair(-1, 1), std::make_pair(5, 0)}) {
    EXPECT_FALSE(commands().insertNewPart(place.first, place.second)) << place.first;
  }
  EXPECT_TRUE(host.events.empty());
  qocStructureHost::install(nullptr);
  EXPECT_FALSE(commands().insertNewPart(2, 1));
  qocStructureHost::install(&host);
  EXPECT_EQ(fingerprint(), before);
  EXPECT_EQ(score->undo.entries.count(), 0);
  // The copied bar is still there to paste.
  EXPECT_EQ(score->snapshot.bars.count(), 1);
  EXPECT_TRUE(commands().insertNewPart(2, 1));
  EXPECT_EQ(score->snapshot.bars.count(), 0);
}

// The new part takes the neighbour's time signatures, keys and measure
// rests, in the same bars.
TEST_F(PartCommandsTest, ANewPartTakesTheMetersKeysAndMeasureRestsBesideIt) {
  put(2, 1, "part.key\tkey=-3", 1, 0);
  put(2, 3, "rest.mes", 0, 0);
  auto marks = [this](int part) {
    std::string text;
    const qocPart* owner = score->getPart(part);
    for (int b = 0; b < owner->barCount(); ++b) {
      for (int i = 0; i < owner->bar(b)->items.count(); ++i) {
        const qocItem* item = owner->bar(b)->items.get(i);
        if (item->typeCode == 6 || item->typeCode == 58 || item->typeCode == 65)
          text += std::to_string(b) + ":" + std::to_string(item->typeCode) + " ";
      }
    }
    return text;
  };
  std::string lent = marks(2);
  ASSERT_NE(lent.find(":58"), std::string::npos);
  ASSERT_NE(lent.find(":65"), std::string::npos);
  EXPECT_TRUE(commands().insertNewPart(2, 1));
  EXPECT_EQ(marks(3), lent);
  EXPECT_EQ(initialKey(3), -3);
}

// While the score shows written pitch a new part whose interval is not
// whole octaves is written at once: its keys move by minus its interval
// from the sounding key beside it.
TEST_F(PartCommandsTest, ANewTransposingPartIsWrittenAtOnceUnderWrittenPitch) {
  struct Case {
    const char* name;
    bool written;
    int neighbourInterval;
    int interval;
    int key;
  } cases[] = {
      {"B flat", true, 0, -2, 2},
      {"octave", true, 0, -12, 0},
      {"sounding pitch", false, 0, -2, 0},
      {"beside a B flat part", true, -2, 0, 0},
      {"A beside B flat", true, -2, -3, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshScore();
    score->getPart(2)->setTransposition(c.neighbourInterval);
    if (c.written) { ASSERT_TRUE(commands().setWrittenPitchDisplay(1)); }
    EXPECT_EQ(initialKey(2), c.neighbourInterval ? 2 : 0);
    host.choice.transposition = c.interval;
    EXPECT_TRUE(commands().insertNewPart(2, 1));
    EXPECT_EQ(score->getPart(3)->transposition(), c.interval);
    EXPECT_EQ(initialKey(3), c.key);
    // Back to sounding pitch, every part is in C again.
    if (c.written) { ASSERT_TRUE(commands().setWrittenPitchDisplay(0)); }
    for (int p = 1; p < score->parts.count(); ++p) EXPECT_EQ(initialKey(p), 0) << p;
  }
}

TEST_F(PartCommandsTest, TheSoundOptionMakesASettingNamedByTheShortName) {
  int count = score->soundSettingCount();
  host.withSound = true;
  EXPECT_TRUE(commands().insertNewPart(1, 1));
  ASSERT_EQ(score->soundSettingCount(), count + 1);
  qocPartSound* setting = score->soundSetting(count);
  EXPECT_EQ(setting->name, qoStr("Fl."));
  EXPECT_EQ(score->getPart(2)->activeSound(), setting);
  EXPECT_EQ(host.events.back(), "parts " + std::to_string(count));
  // Without the option no setting is made.
  host.withSound = false;
  EXPECT_TRUE(commands().insertNewPart(1, 1));
  EXPECT_EQ(score->soundSettingCount(), count + 1);
}

// In MIDI mode the new setting's instrument is asked for, starting from
// the default module and the template's instrument; the answer makes the
// setting, and a cancelled question abandons the part. The built-in
// source is not asked about.
TEST_F(PartCommandsTest, TheSoundOptionAsksForTheInstrumentInMidiMode) {
  const struct {
    int mode;
    int answer;  // -1 cancels
    bool added;
    bool asked;
  } cases[] = {{1, 42, true, true}, {1, -1, false, true}, {2, 0, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode * 100 + c.answer);
    qoaSettings::instance()->clockMode = c.mode;
    int parts = score->parts.count();
    int settings = score->soundSettingCount();
    int undoSteps = score->undo.entries.count();
    host.events.clear();
    host.withSound = true;
    host.instrumentAnswer = c.answer;
    EXPECT_EQ(commands().insertNewPart(1, 1), c.added);
    EXPECT_EQ(score->parts.count(), parts + (c.added ? 1 : 0));
    EXPECT_EQ(score->soundSettingCount(), settings + (c.added ? 1 : 0));
    EXPECT_EQ(score->undo.entries.count(), undoSteps + (c.added ? 1 : 0));
    std::string asked = "instrument 1 " + std::string(qoaSettings::instance()->initialModuleName(1).text()) +
                        " 74 10";
    int askedCount = (int)std::count(host.events.begin(), host.events.end(), asked);
    EXPECT_EQ(askedCount, c.asked ? 1 : 0) << (host.events.size() > 1 ? host.events[1] : "");
    if (!c.added) continue;
    qocPartSound* setting = score->soundSetting(settings);
    EXPECT_EQ(score->getPart(2)->activeSound(), setting);
    // The module's instrument itself is checked where the rack has the
    // module (the application's tests).
    EXPECT_EQ(dynamic_cast<qocPartSoundMidi*>(setting) != nullptr, c.mode == 1);
  }
}

// ---- copy, paste, cut and duplicate

TEST_F(PartCommandsTest, CopyPartNeedsThePointerOnAPartRowAndAnOrdinaryPart) {
  ASSERT_TRUE(commands().copyBar(2));
  struct Case {
    int pointerPart, part;
  } refused[] = {{-1, 2}, {2, 0}, {2, 5}, {2, -1}};
  for (const Case& c : refused) {
    pointAt(c.pointerPart, 2);
    EXPECT_FALSE(commands().copyPart(c.part)) << c.pointerPart << " " << c.part;
    EXPECT_FALSE(commands().cutPart(c.part)) << c.pointerPart << " " << c.part;
    EXPECT_FALSE(commands().duplicatePart(c.part, 1)) << c.pointerPart << " " << c.part;
    EXPECT_EQ(score->snapshot.bars.count(), 1);
    EXPECT_EQ(score->snapshot.partCopy, nullptr);
  }
  EXPECT_EQ(score->parts.count(), 5);
  // The pointer on any part row will do; the part is the argument.
  pointAt(1, 2);
  putNotes(3);
  EXPECT_TRUE(commands().copyPart(3));
  ASSERT_NE(score->snapshot.partCopy, nullptr);
  EXPECT_EQ(partPrint(score->snapshot.partCopy), partPrint(3));
  EXPECT_EQ(score->snapshot.bars.count(), 0);
  EXPECT_EQ(score->undo.entries.count(), 0);
}

TEST_F(PartCommandsTest, PastingTwiceInsertsTwoCopiesAndEachUndoRestores) {
  addBrace();
  const char* const partNames[] = {"P1", "P2", "Third", "P4"};
  for (int p = 1; p <= 4; ++p) score->getPart(p)->name = partNames[p - 1];
  putNotes(3);
  std::string original = fingerprint();
  ASSERT_TRUE(commands().copyPart(3));
  std::string copied = partPrint(3);
  // After the last part of the brace: the brace stays as it was.
  EXPECT_TRUE(commands().pastePart(3, 1));
  EXPECT_EQ(newestKinds(), (Ints{25, 20}));
  EXPECT_EQ(brackets(), "1:1-5 2:2-3");
  std::string once = fingerprint();
  EXPECT_TRUE(commands().pastePart(1, 0));
  EXPECT_EQ(brackets(), "1:1-6 2:3-4");
  EXPECT_EQ(names(), (Texts{"Third", "P1", "P2", "Third", "Third", "P4"}));
  EXPECT_EQ(partPrint(1), copied);
  EXPECT_EQ(partPrint(5), copied);
  // The clipboard keeps the part.
  ASSERT_NE(score->snapshot.partCopy, nullptr);
  EXPECT_EQ(partPrint(score->snapshot.partCopy), copied);
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(fingerprint(), once);
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(fingerprint(), original);
}

TEST_F(PartCommandsTest, PastePartWithNothingStoredOrThePointerOffThePartRows) {
  std::string before = fingerprint();
  EXPECT_TRUE(commands().pastePart(2, 1));
  EXPECT_EQ(fingerprint(), before);
  ASSERT_TRUE(commands().copyPart(2));
  for (int row : {0, -1}) {
    pointAt(row, 2);
    EXPECT_FALSE(commands().pastePart(2, 1)) << row;
  }
  pointAt(2, 2);
  EXPECT_FALSE(commands().pastePart(0, 0));
  EXPECT_FALSE(commands().pastePart(5, 0));
  EXPECT_EQ(fingerprint(), before);
  EXPECT_EQ(score->undo.entries.count(), 0);
  // Inserting a bar discards the copied part: nothing is left to paste.
  ASSERT_TRUE(commands().insertBars(1, 2, 0));
  before = fingerprint();
  score->undo.clear();
  EXPECT_TRUE(commands().pastePart(2, 1));
  EXPECT_EQ(fingerprint(), before);
  EXPECT_EQ(score->undo.entries.count(), 0);
}

// Copying bars and then deleting a part leaves no bars to paste.
TEST_F(PartCommandsTest, DeletingAPartDiscardsCopiedBars) {
  ASSERT_TRUE(commands().copyBar(2));
  ASSERT_TRUE(commands().deletePart(4));
  EXPECT_FALSE(commands().pasteBar(2, 1));
}

TEST_F(PartCommandsTest, DuplicateAndCutAreCopyThenPasteAndCopyThenDelete) {
  putNotes(2);
  std::string original = fingerprint();
  std::string second = partPrint(2);
  EXPECT_TRUE(commands().duplicatePart(2, 0));
  EXPECT_EQ(score->parts.count(), 6);
  EXPECT_EQ(partPrint(2), second);
  EXPECT_EQ(partPrint(3), second);
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(fingerprint(), original);
  EXPECT_TRUE(commands().cutPart(2));
  EXPECT_EQ(score->parts.count(), 4);
  EXPECT_EQ(partPrint(score->snapshot.partCopy), second);
  // A cut part pastes back where it was.
  pointAt(1, 2);
  EXPECT_TRUE(commands().pastePart(1, 1));
  EXPECT_EQ(fingerprint(), original);
}

// ---- transposition

// Switching to written pitch and back gives every note back; on the way
// the part's notes and keys stand at minus its interval.
TEST_F(PartCommandsTest, WrittenPitchOnAndOffRestoresEveryNote) {
  struct Case {
    int interval;
    int rowShift;  // rows count downwards
    int key;
  } cases[] = {{-2, -1, 2}, {-9, -5, 3}, {7, 4, -1}, {-3, -2, -3}, {-12, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    freshScore();
    score->getPart(2)->setTransposition(c.interval);
    putNotes(1);
    putNotes(2);
    std::string original = fingerprint();
    std::string plain = partPrint(1);
    Ints rows = rowsOfNotes(2);
    EXPECT_TRUE(commands().setWrittenPitchDisplay(1));
    EXPECT_EQ(score->transposedDisplay, 1);
    EXPECT_EQ(newestKinds(), c.rowShift ? (Ints{31, 32}) : (Ints{32}));
    for (size_t i = 0; i < rows.size(); ++i) rows[i] += c.rowShift;
    EXPECT_EQ(rowsOfNotes(2), rows);
    EXPECT_EQ(initialKey(2), c.key);
    EXPECT_EQ(partPrint(1), plain);
    std::string written = fingerprint();
    EXPECT_TRUE(commands().setWrittenPitchDisplay(0));
    EXPECT_EQ(fingerprint(), original);
    // Undoing the switch off and then the switch on.
    ASSERT_TRUE(undoNewest());
    EXPECT_EQ(fingerprint(), written);
    ASSERT_TRUE(undoNewest());
    EXPECT_EQ(fingerprint(), original);
  }
}

TEST_F(PartCommandsTest, WrittenPitchInTheCurrentStateRecordsNothing) {
  score->getPart(2)->setTransposition(-2);
  putNotes(2);
  std::string before = fingerprint();
  EXPECT_TRUE(commands().setWrittenPitchDisplay(0));
  EXPECT_EQ(fingerprint(), before);
  EXPECT_EQ(score->undo.entries.count(), 0);
}

// Every normal part moves, each with its own step, and the conductor part
// follows in the same group; undoing the group gives every note back.
TEST_F(PartCommandsTest, TransposeScoreMovesEveryPartInOneGroup) {
  qocPartSettings drums;
  drums.kind = 3;
  drums.name = "Drums";
  ASSERT_NE(score->insertPart(5, drums, nullptr, nullptr), nullptr);
  score->updateAllParts();
  for (int p = 1; p <= 4; ++p) putNotes(p);
  put(5, 2, "note", 20, 1);
  std::string original = fingerprint();
  std::string drumPart = partPrint(5);
  std::vector<Ints> rows;
  for (int p = 1; p <= 4; ++p) rows.push_back(rowsOfNotes(p));
  EXPECT_TRUE(commands().transposeScore(2, 2));
  EXPECT_EQ(newestKinds(), (Ints{31, 31, 31, 31, 31}));
  qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(score->undo.entries.last());
  ASSERT_NE(group, nullptr);
  Ints parts;
  for (int i = 0; i < group->steps.count(); ++i) parts.push_back(group->steps.get(i)->part);
  EXPECT_EQ(parts, (Ints{1, 2, 3, 4, 0}));
  for (int p = 1; p <= 4; ++p) {
    for (int& row : rows[p - 1]) row -= 1;
    EXPECT_EQ(rowsOfNotes(p), rows[p - 1]) << p;
    EXPECT_EQ(initialKey(p), 2) << p;
  }
  EXPECT_EQ(partPrint(5), drumPart);
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(fingerprint(), original);
}

TEST_F(PartCommandsTest, TransposePartMovesOnlyThatPart) {
  for (int p = 1; p <= 4; ++p) putNotes(p);
  std::string original = fingerprint();
  std::string first = partPrint(1);
  Ints rows = rowsOfNotes(2);
  EXPECT_TRUE(commands().transposePart(2, 12, 0));
  // The other parts' bar 1 did not move: only this part's step is kept.
  EXPECT_EQ(newestKinds(), (Ints{31}));
  qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(score->undo.entries.last());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->steps.get(0)->part, 2);
  for (int& row : rows) row -= 7;
  EXPECT_EQ(rowsOfNotes(2), rows);
  EXPECT_EQ(partPrint(1), first);
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(fingerprint(), original);
  // The conductor part and missing parts are refused.
  score->undo.clear();
  EXPECT_FALSE(commands().transposePart(0, 2, 2));
  EXPECT_FALSE(commands().transposePart(5, 2, 2));
  EXPECT_EQ(score->undo.entries.count(), 0);
  EXPECT_EQ(fingerprint(), original);
}

TEST_F(PartCommandsTest, ChangePartTranspositionMovesNotesOnlyUnderWrittenPitch) {
  putNotes(2);
  std::string original = fingerprint();
  EXPECT_TRUE(commands().changePartTransposition(2, 0, -2, 0));
  EXPECT_EQ(fingerprint(), original);
  EXPECT_EQ(score->undo.entries.count(), 0);
  // Sounding pitch: only the interval changes.
  Ints rows = rowsOfNotes(2);
  EXPECT_TRUE(commands().changePartTransposition(2, 0, -2, 1));
  EXPECT_EQ(score->getPart(2)->transposition(), -2);
  EXPECT_EQ(rowsOfNotes(2), rows);
  ASSERT_EQ(newestKinds(), (Ints{31}));
  EXPECT_EQ(newestStep(31)->oldValue, 0);
  EXPECT_EQ(newestStep(31)->newValue, -2);
  // Written pitch: from B flat (written in D) to A (written in E flat), a
  // semitone and a staff step up.
  ASSERT_TRUE(commands().setWrittenPitchDisplay(1));
  EXPECT_EQ(initialKey(2), 2);
  std::string written = fingerprint();
  EXPECT_TRUE(commands().changePartTransposition(2, -2, -3, 1));
  EXPECT_EQ(initialKey(2), -3);
  for (int& row : rows) row -= 2;
  EXPECT_EQ(rowsOfNotes(2), rows);
  ASSERT_TRUE(undoNewest());
  EXPECT_EQ(fingerprint(), written);
  // The conductor part keeps no interval.
  EXPECT_FALSE(commands().changePartTransposition(0, 0, -2, 1));
}

}  // namespace
