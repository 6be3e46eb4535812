/*
 * Tests the list that owns sound settings, MIDI ones and built-in ones, together with the
 * references that point at a setting or a MIDI module. New settings start unready; activateAll
 * binds them through the global rack, and before deleting them the list deactivates and withdraws
 * them. ListLoggedSound records that order, ListRack provides the rack and its workstation, and a
 * render thread checks that deleted players are no longer reached. ListRack has to be created
 * before settings are activated through it and has to outlive them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../../sound/player/suPlayerTestKit.h"
#include "midiModule.h"
#include "muiSlotMidi.h"
#include "qocModuleInstRef.h"
#include "qocPartSound.h"
#include "qocPartSoundList.h"
#include "qocTestRenderWatch.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "suRack.h"

namespace {

// Valid rows run from 0 to count - 1. With one setting, row 1 is already outside, and a failed
// deletion leaves the list as it was.
TEST(qocPartSoundList, GetAndDeleteOutsideTheListAnswerNothing) {
  qocPartSoundList list;
  list.newMidi("GS", 0, 0);
  EXPECT_EQ(list.get(-1), nullptr);
  EXPECT_EQ(list.get(1), nullptr);
  EXPECT_FALSE(list.deleteAt(1));
  EXPECT_EQ(list.count(), 1);
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ(list.count(), 0);
}

// Two settings may share one module, port and channel, and then the earlier row wins. The built-in
// setting in row 0 has no module reference to compare and must be passed over.
TEST(qocPartSoundList, FindMidiTakesTheFirstOnTheSameChannelAndSkipsBuiltins) {
  qocPartSoundList list;
  list.newSu();
  qocPartSound* first = list.newMidi("GS", 1, 3);
  list.newMidi("GS", 1, 3);
  qocModuleInstRef ref;
  ref.name = "GS";
  ref.port = 1;
  ref.channel = 3;
  EXPECT_EQ(list.findMidi(ref), first);
  ref.channel = 4;
  EXPECT_EQ(list.findMidi(ref), nullptr);
}

TEST(qocPartSoundList, AssignMakesCopiesAndRenumberSetsIndices) {
  qocPartSoundList source;
  source.newMidi("A", 0, 0);
  source.newSu();
  source.newMidi("B", 0, 1);
  qocPartSoundList target;
  qocPartSound* old = target.newSu();
  (void)old;
  // Assigning replaces the whole content, so the setting that old points to is deleted here and
  // the pointer must not be used again.
  ASSERT_TRUE(target.assign(source));
  ASSERT_EQ(target.count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(target.get(i), source.get(i));
    EXPECT_EQ(target.get(i)->kind, source.get(i)->kind);
  }
  EXPECT_EQ(static_cast<qocPartSoundMidi*>(target.get(2))->moduleRef.name, "B");
  // Writes each setting's row into its listIndex, so it has to be called once the order is final.
  target.renumber();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(target.get(i)->listIndex, i);
}

TEST(qocPartSoundList, PlayAndSoloDecideWhichMidiSettingsAreEnabled) {
  qocPartSoundList list;
  qocPartSoundMidi* a = static_cast<qocPartSoundMidi*>(list.newMidi("GS", 0, 0));
  qocPartSoundMidi* b = static_cast<qocPartSoundMidi*>(list.newMidi("GS", 0, 1));
  // Code 1 is the play switch and code 2, used below, is solo. Without a solo, play alone decides.
  b->setCommon(1, 0);
  list.applyPlayAndSolo(false);
  EXPECT_TRUE(a->isEnabled());
  EXPECT_FALSE(b->isEnabled());
  // Solo outranks play both ways: b is enabled although its play is still off, and a is disabled
  // although its play is on.
  b->setCommon(2, 1);
  list.applyPlayAndSolo(false);
  EXPECT_FALSE(a->isEnabled());
  EXPECT_TRUE(b->isEnabled());
}

// Values out of range are moved to the nearest limit and not refused: for code 3 both 60 and -60
// are stored as 48 and -48. The limits differ by code, so a new code needs its own case.
TEST(qocPartSound, CommonValuesAreClampedToTheirCodes) {
  qocPartSoundSu setting;
  struct Case {
    int code;
    int value;
    int stored;
  } cases[] = {{1, 5, 1}, {2, -1, 0}, {3, 60, 48}, {3, -60, -48}, {4, 101, 100},
               {6, -200, -127}, {7, 128, 127}, {8, 5, 1}};
  for (const Case& c : cases) {
    setting.setCommon(c.code, c.value);
    EXPECT_EQ(setting.common(c.code), c.stored) << "code " << c.code;
  }
}

TEST(qocPartSoundRef, NewReferenceHasNoActiveSetting) {
  qocPartSoundRef ref;
  EXPECT_EQ(ref.activeSetting(), nullptr);
  EXPECT_FALSE(ref.isReady());
  EXPECT_FALSE(ref.activate());
  EXPECT_FALSE(ref.isAssigned());
}

// Kind 1 answers the MIDI pointer and kind 2 the built-in one, with no falling back to the other
// when it is null. Changing the kind only changes the choice, so both pointers survive a kind that
// selects neither.
TEST(qocPartSoundRef, ActiveSettingFollowsTheKind) {
  qocPartSoundMidi midi;
  qocPartSoundSu su;
  qocPartSoundRef ref;
  ref.midiSetting = &midi;
  ref.setKind(2);
  EXPECT_EQ(ref.activeSetting(), nullptr);
  ref.suSetting = &su;
  EXPECT_EQ(ref.activeSetting(), &su);
  ref.setKind(1);
  EXPECT_EQ(ref.activeSetting(), &midi);
  ref.setKind(3);
  EXPECT_EQ(ref.activeSetting(), nullptr);
  EXPECT_EQ(ref.midiSetting, &midi);
}

TEST(qocPartSoundRef, ForgetSettingClearsBothKindsAndKeepsTheKind) {
  qocPartSoundMidi midi;
  qocPartSoundRef ref;
  ref.setKind(1);
  ref.midiSetting = &midi;
  // The same setting is put in both places so that a single call has to clear both, whichever kind
  // is selected.
  ref.suSetting = &midi;
  ref.forgetSetting(&midi);
  EXPECT_EQ(ref.midiSetting, nullptr);
  EXPECT_EQ(ref.suSetting, nullptr);
  EXPECT_EQ(ref.kind, 1);
}

TEST(qocModuleInstRef, EqualNeedsNamePortAndChannel) {
  qocModuleInstRef a;
  qocModuleInstRef b;
  a.name = "GS";
  b.name = "GS";
  a.port = b.port = 1;
  a.channel = 3;
  b.channel = 4;
  EXPECT_FALSE(a.equals(b));
  b.channel = 3;
  EXPECT_TRUE(a.equals(b));
  b.name = "XG";
  EXPECT_FALSE(a.equals(b));
  qocModuleInstRef empty;
  // A port alone does not make a reference set.
  empty.port = 2;
  EXPECT_FALSE(empty.isSet());
}


// ---- Deleting settings

// A setting that writes what is done to it, up to its deletion, into a log
// that outlives it.
class ListLoggedSound : public qocPartSound {
public:
  // The log must be declared before the list in a test, because the destructor still writes to it.
  ListLoggedSound(std::vector<std::string>* log, char id) : log(log), id(id) { kind = 2; }
  // "delete-ready" would show that a setting was deleted without being deactivated first, since
  // only deactivate clears ready after an activation.
  ~ListLoggedSound() override { note(ready ? "delete-ready" : "delete"); }
  // Leaves no entry in the log, so a log begins with the removal under test.
  bool activate() override {
    ready = 1;
    return true;
  }
  bool deactivate() override {
    note("deactivate");
    ready = 0;
    return true;
  }
  bool withdraw() override {
    note("withdraw");
    return true;
  }
  void note(const char* what) { log->push_back(std::string(1, id) + " " + what); }
  std::vector<std::string>* log;
  char id;
};

// Every way a list deletes its settings lets go of each one first:
// deactivated (so a built-in player leaves the workstation) and withdrawn
// (so no window keeps the setting), and only then deleted.
TEST(qocPartSoundList, DeletingLetsGoOfEverySettingFirst) {
  // The expected logs also fix the order across settings: each one is let go before the first is
  // deleted, so a deletion never happens while a neighbour is still active. The functions take the
  // pointer by reference so that the destructor case can set it to null.
  const struct {
    const char* name;
    std::function<void(qocPartSoundList*&)> remove;
    std::vector<std::string> expected;
  } cases[] = {
      {"deleteAll",
       [](qocPartSoundList*& list) { EXPECT_TRUE(list->deleteAll()); },
       {"a deactivate", "a withdraw", "b deactivate", "b withdraw", "a delete", "b delete"}},
      {"destructor",
       [](qocPartSoundList*& list) {
         delete list;
         list = nullptr;
       },
       {"a deactivate", "a withdraw", "b deactivate", "b withdraw", "a delete", "b delete"}},
      {"assign",
       [](qocPartSoundList*& list) {
         qocPartSoundList empty;
         EXPECT_TRUE(list->assign(empty));
       },
       {"a deactivate", "a withdraw", "b deactivate", "b withdraw", "a delete", "b delete"}},
      {"deleteAt",
       [](qocPartSoundList*& list) { EXPECT_TRUE(list->deleteAt(1)); },
       {"b deactivate", "b withdraw", "b delete"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    qocPartSoundList* list = new qocPartSoundList();
    list->append(new ListLoggedSound(&log, 'a'))->activate();
    list->append(new ListLoggedSound(&log, 'b'))->activate();
    c.remove(list);
    EXPECT_EQ(log, c.expected);
    if (list) {
      // Only the deleteAt case expects three entries, and it leaves setting a behind; the other
      // cases leave nothing.
      EXPECT_EQ(list->count(), c.expected.size() == 3 ? 1 : 0);
    }
    // Comes after the log was compared, so what a remaining setting writes here does not count.
    // After the destructor case the pointer is null and this does nothing.
    delete list;
  }
}

// The program-wide rack whose workstation renders the built-in players,
// with one module "MS-GS" for MIDI settings.
struct ListRack {
  // The rack is program-wide, so two ListRack objects must not live at the same time.
  ListRack() {
    suRack::createGlobal();
    rack = suRack::instance();
    addTwoPortModule("MS-GS");
    ws = &rack->workstation;
  }
  // A MIDI setting is ready only when its module, port and channel exist.
  void addTwoPortModule(const char* name) {
    // Two ports are added, numbered 0 and 1, so tests may use port 1 and still become ready.
    muiSlotMidi* slot = rack->addModule(new muiSlotMidi(1, name));
    slot->setModule(new midiModule());
    slot->module->addPort();
    slot->module->addPort();
  }
  ~ListRack() { suRack::destroyGlobal(); }
  // The workstation lists players and not settings, so the address of the setting's own player is
  // looked up. A MIDI setting fails the cast and answers false.
  bool registered(qocPartSound* setting) const {
    qocPartSoundSu* builtin = dynamic_cast<qocPartSoundSu*>(setting);
    return builtin && ws->participants.indexOf(&builtin->player) >= 0;
  }
  suRack* rack = nullptr;
  suWs* ws = nullptr;
};

// Three ready built-in settings and a ready MIDI one: however the list lets
// them go, the workstation's player list holds none of them afterwards and
// can still be walked.
TEST(qocPartSoundList, DeletedReadySettingsLeaveNoPlayerRegistered) {
  const struct {
    const char* name;
    std::function<void(qocPartSoundList*&)> remove;
  } cases[] = {
      {"deleteAll", [](qocPartSoundList*& list) { list->deleteAll(); }},
      {"destructor",
       [](qocPartSoundList*& list) {
         delete list;
         list = nullptr;
       }},
      {"assign",
       [](qocPartSoundList*& list) {
         qocPartSoundList other;
         other.newMidi("MS-GS", 0, 2);
         list->assign(other);
       }},
      {"deleteAt",
       [](qocPartSoundList*& list) {
         while (list->count() > 0) list->deleteAt(0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rack for each case, declared before the instrument and the list so that it is
    // destroyed last.
    ListRack rack;
    suKnownInstrument instrument;
    qocPartSoundList* list = new qocPartSoundList();
    for (int i = 0; i < 3; ++i) list->newSu(&instrument);
    list->newMidi("MS-GS", 0, 0);
    ASSERT_TRUE(list->activateAll());
    // Three and not four: the MIDI setting became ready too, but it does not join the
    // workstation's players.
    ASSERT_EQ(rack.ws->participants.size(), 3);
    ASSERT_TRUE(list->anyMidiReady());
    c.remove(list);
    EXPECT_EQ(rack.ws->participants.size(), 0);
    EXPECT_TRUE(rack.ws->resetChannels());
    delete list;
  }
}

// Emptying a list of sounding built-in settings while the output renders:
// once deleteAll answers, no block reaches their players any more.
TEST(qocPartSoundList, EmptiedWhileRenderingNothingOfItIsRenderedAfterwards) {
  ListRack rack;
  // Declared after the rack, so it is destroyed before the rack whose workstation it was given.
  qocRenderThread device(rack.ws);
  // Whether a block is being rendered at the moment of deletion is a matter of timing; ten rounds
  // make a clash more likely to show.
  for (int round = 0; round < 10; ++round) {
    qocRenderWatch watch;
    qocWatchedInstrument instrument(&watch);
    qocPartSoundList list;
    for (int i = 0; i < 3; ++i) list.newSu(&instrument);
    ASSERT_TRUE(list.activateAll());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(list.get(i)->noteOn(60 + i, 100));
    while (watch.rendered.load() == 0) std::this_thread::yield();
    EXPECT_TRUE(list.deleteAll());
    // Raised only after deleteAll has answered, so blocks still under way during the call are
    // allowed. The wait for three more blocks gives the thread time to reach a player that was
    // left behind.
    watch.letGo = true;
    EXPECT_EQ(rack.ws->participants.size(), 0);
    device.waitBlocks(3);
    EXPECT_EQ(watch.renderedAfter.load(), 0) << "round " << round;
  }
}

// ---- Finding, making and broadcasting

TEST(qocPartSoundList, FindSuAnswersTheSettingOfThatVeryPlayer) {
  qocPartSoundList list;
  list.newMidi("MS-GS", 0, 0);
  qocPartSoundSu* first = static_cast<qocPartSoundSu*>(list.newSu());
  qocPartSoundSu* second = static_cast<qocPartSoundSu*>(list.newSu());
  EXPECT_EQ(list.findSu(&first->player), first);
  EXPECT_EQ(list.findSu(&second->player), second);
  // Never added to the list, so its player must not be found even though it is equal in kind and
  // state to those inside.
  qocPartSoundSu outside;
  EXPECT_EQ(list.findSu(&outside.player), nullptr);
  EXPECT_EQ(list.findSu(nullptr), nullptr);
}

// A new setting of either kind is appended and not ready; a built-in one
// plays the instrument given, its variation resolved to "normal".
TEST(qocPartSoundList, NewSettingsAreAppendedUnready) {
  ListRack rack;
  // "normal" stands second so that index 1 below proves a search by name; simply taking the first
  // variation would give 0.
  suKnownInstrument instrument({"soft", "normal"});
  qocPartSoundList list;
  qocPartSoundMidi* midi = static_cast<qocPartSoundMidi*>(list.newMidi("MS-GS", 1, 9));
  qocPartSoundSu* bound = static_cast<qocPartSoundSu*>(list.newSu(&instrument));
  qocPartSoundSu* unbound = static_cast<qocPartSoundSu*>(list.newSu());
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.get(0), midi);
  EXPECT_EQ(list.get(1), bound);
  EXPECT_EQ(list.get(2), unbound);
  EXPECT_EQ(midi->kind, 1);
  EXPECT_EQ(midi->moduleRef.name, qoStr("MS-GS"));
  EXPECT_EQ(midi->moduleRef.port, 1);
  EXPECT_EQ(midi->moduleRef.channel, 9);
  EXPECT_EQ(bound->player.instrument(), &instrument);
  EXPECT_EQ(bound->variationIndex(), 1);
  EXPECT_EQ(unbound->player.instrument(), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(list.get(i)->isReady()) << i;
  EXPECT_EQ(rack.ws->participants.size(), 0);
  EXPECT_FALSE(list.anyMidiReady());
  // The MIDI setting counts through its module and the bound one through its instrument; the
  // built-in one without an instrument does not count.
  EXPECT_EQ(list.countAssigned(), 2);
}

// activateAll binds both kinds through the rack; deactivateAll lets go of
// both. anyMidiReady follows the MIDI settings only.
TEST(qocPartSoundList, ActivateAndDeactivateAllThroughTheRack) {
  ListRack rack;
  qocPartSoundList list;
  qocPartSound* builtin = list.newSu();
  qocPartSound* midi = list.newMidi("MS-GS", 0, 0);
  // No module of this name is in the rack. The setting stays unready, but activateAll still
  // answers true and binds the others.
  qocPartSound* missing = list.newMidi("Gone", 0, 1);
  EXPECT_TRUE(list.activateAll());
  EXPECT_TRUE(builtin->isReady());
  EXPECT_TRUE(rack.registered(builtin));
  EXPECT_TRUE(midi->isReady());
  EXPECT_FALSE(missing->isReady());
  EXPECT_TRUE(list.anyMidiReady());
  EXPECT_TRUE(list.deactivateAll());
  EXPECT_FALSE(builtin->isReady());
  EXPECT_FALSE(midi->isReady());
  EXPECT_EQ(rack.ws->participants.size(), 0);
  EXPECT_FALSE(list.anyMidiReady());
  // A ready built-in setting alone is no MIDI readiness.
  builtin->activate();
  EXPECT_FALSE(list.anyMidiReady());
  builtin->deactivate();
}

TEST(qocPartSoundList, ModuleRemovedReachesOnlyTheSettingsOnThatModule) {
  ListRack rack;
  rack.addTwoPortModule("XG");
  qocPartSoundList list;
  // Both settings use port 1 and channel 3, so only the module's name can tell them apart. The
  // removed module's setting loses its name as well as its readiness and no longer counts as
  // assigned.
  qocPartSoundMidi* gs = static_cast<qocPartSoundMidi*>(list.newMidi("MS-GS", 1, 3));
  qocPartSoundMidi* xg = static_cast<qocPartSoundMidi*>(list.newMidi("XG", 1, 3));
  list.activateAll();
  EXPECT_TRUE(list.moduleRemoved("MS-GS"));
  EXPECT_FALSE(gs->isReady());
  EXPECT_EQ(gs->moduleRef.name, qoStr(""));
  EXPECT_TRUE(xg->isReady());
  EXPECT_EQ(xg->moduleRef.name, qoStr("XG"));
  EXPECT_EQ(list.countAssigned(), 1);
}

// Only the settings that play the changed instrument re-check their
// variation; the instrument no longer has theirs, so they fall back to
// "normal".
TEST(qocPartSoundList, InstrumentDataChangedReachesEverySetting) {
  suKnownInstrument strings({"normal", "pizz"});
  suKnownInstrument brass({"normal", "pizz"});
  qocPartSoundList list;
  qocPartSound* a = list.newSu(&strings);
  list.newMidi("MS-GS", 0, 0);
  qocPartSound* b = list.newSu(&strings);
  qocPartSound* other = list.newSu(&brass);
  for (qocPartSound* s : {a, b, other}) ASSERT_TRUE(s->selectVariation(qoStr("pizz")));
  strings.variations = {"normal"};
  // The second instrument loses "pizz" too, but no change is announced for it. Its setting
  // therefore keeps the old name, which shows that the list passes the call on by instrument.
  brass.variations = {"normal"};
  EXPECT_TRUE(list.instrumentDataChanged(&strings));
  qoStr name;
  for (qocPartSound* s : {a, b}) {
    s->variationName(name);
    EXPECT_EQ(name, qoStr("normal"));
    EXPECT_EQ(s->variationIndex(), 0);
  }
  other->variationName(name);
  EXPECT_EQ(name, qoStr("pizz"));
}

// A built-in setting switched off by play and solo releases its voices only
// when silence is asked for.
TEST(qocPartSoundList, SilenceReachesTheBuiltInPlayers) {
  ListRack rack;
  suKnownInstrument instrument;
  for (bool silence : {false, true}) {
    SCOPED_TRACE(silence);
    qocPartSoundList list;
    qocPartSoundSu* muted = static_cast<qocPartSoundSu*>(list.newSu(&instrument));
    qocPartSoundSu* solo = static_cast<qocPartSoundSu*>(list.newSu(&instrument));
    list.activateAll();
    // Solo on the second setting is what switches the first one off; its own play switch is never
    // touched.
    solo->setCommon(2, 1);
    EXPECT_TRUE(list.applyPlayAndSolo(silence));
    EXPECT_FALSE(muted->isEnabled());
    EXPECT_TRUE(solo->isEnabled());
    // Releasing the voices shows as something waiting in the muted player's queue. That happens in
    // the round with silence and not in the other, while the solo player's queue stays empty in
    // both.
    EXPECT_EQ(muted->player.noteQueue().count() > 0, silence);
    EXPECT_EQ(solo->player.noteQueue().count(), 0);
  }
}

// ---- Order

// A row moved with takeAt and insertAt: after renumber every setting's
// letters are those of its new row, past "z" too.
TEST(qocPartSoundList, RenumberAfterMovingGivesEveryRowItsLetters) {
  qocPartSoundList list;
  for (int i = 0; i < 30; ++i) list.newMidi("MS-GS", 0, i % 16);
  // The list gives up the setting without deleting it, so the caller has to insert it again or
  // delete it.
  qocPartSound* moved = list.takeAt(0);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(list.count(), 29);
  // Row 27 is counted in the shortened list of 29, so the moved setting ends with two rows behind
  // it, 28 and 29.
  EXPECT_EQ(list.insertAt(27, moved), moved);
  EXPECT_TRUE(list.renumber());
  // After 26 letters a number is put in front: row 26 is 1 x 26 + 0, "1a", and row 29 is 1 x 26 +
  // 3, "1d".
  const struct {
    int row;
    const char* letters;
  } cases[] = {{0, "a"}, {25, "z"}, {26, "1a"}, {27, "1b"}, {29, "1d"}};
  for (const auto& c : cases) {
    qoStr letters;
    list.get(c.row)->indexLetters(letters);
    EXPECT_EQ(letters, qoStr(c.letters)) << "row " << c.row;
  }
  EXPECT_EQ(list.indexOf(moved), 27);
  EXPECT_EQ(moved->listIndex, 27);
}

TEST(qocPartSoundList, InsertOutsideTheListTakesNothing) {
  qocPartSoundList list;
  list.newSu();
  // A local object, which the list must not own, because it would later delete it. A null answer
  // means that ownership stays with the caller.
  qocPartSoundSu stray;
  EXPECT_EQ(list.insertAt(-1, &stray), nullptr);
  // With one setting the end is row 1, so row 2 would leave a gap and is refused.
  EXPECT_EQ(list.insertAt(2, &stray), nullptr);
  EXPECT_EQ(list.insertAt(0, nullptr), nullptr);
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.indexOf(&stray), -1);
  EXPECT_EQ(list.takeAt(1), nullptr);
  EXPECT_EQ(list.count(), 1);
}

}  // namespace
