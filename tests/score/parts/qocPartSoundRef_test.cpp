/*
 * Checks a reference that holds one MIDI setting and one built-in setting, and passes calls on to
 * whichever its current kind selects, 1 or 2. Test settings with fixed answers and call counters
 * show which of the two was reached. When the kind selects nothing, or its pointer is null, the
 * reference answers with defaults instead. It does not own the settings: they live on the stack of
 * each test, and copies of a reference point to the same ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qocModuleInstRef.h"
#include "qocPartSound.h"
#include "qocPartSoundRef.h"

namespace {

// A setting whose answers are fixed, so that a forwarded call shows which
// setting answered it.
class qocRefTestSound : public qocPartSound {
public:
  qocRefTestSound(int kind, bool answer, int channelNumber) : answer(answer), channelNumber(channelNumber) {
    // The kind is a member of the base class, so it cannot stand in the initializer list.
    this->kind = kind;
  }
  bool isReady() const override { return answer; }
  bool activate() override {
    ++activations;
    return answer;
  }
  bool deactivate() override {
    ++deactivations;
    return answer;
  }
  bool isAssigned() const override { return answer; }
  bool isMidiReady() const override { return answer; }
  bool moduleRemoved(qoStr moduleName) override {
    removedModule = moduleName;
    return answer;
  }
  int channel() const override { return channelNumber; }
  // Yes for kind 1 only, so a test can also see that the asked kind is passed through unchanged.
  bool hasParam(int paramKind) const override { return answer && paramKind == 1; }
  // Hands out the address of its own member, so tests can compare identity rather than contents.
  qocModuleInstRef* moduleInstRefAddress() override { return &instRef; }
  bool displayName(qoStr& out) const override {
    out = "Piano";
    return true;
  }

  // Public and changeable, so a test can make one setting answer differently from the other.
  bool answer;
  int channelNumber;
  // Counters rather than flags, so a call forwarded twice would show as well.
  int activations = 0;
  int deactivations = 0;
  qoStr removedModule;
  qocModuleInstRef instRef;
};

// The channels 7 and 3 differ from each other and from 0, the answer without an active setting.
// Tests declare this before the reference, so the settings outlive it.
struct Settings {
  qocRefTestSound midi{1, true, 7};
  qocRefTestSound su{2, true, 3};
};

std::string textOf(const qoStr& text) {
  // Building a std::string from a null pointer is undefined, so null text becomes an empty string.
  return text.text() ? text.text() : "";
}

// Every forwarding query answers its value for a missing active setting,
// and nothing is forwarded to a setting that is not the active one.
void expectNoActiveSetting(qocPartSoundRef& ref, Settings& s, const char* what) {
  // Names the table row in each failure message from the checks below.
  SCOPED_TRACE(what);
  EXPECT_EQ(nullptr, ref.activeSetting());
  EXPECT_FALSE(ref.isReady());
  EXPECT_FALSE(ref.activate());
  EXPECT_FALSE(ref.deactivate());
  EXPECT_FALSE(ref.isAssigned());
  EXPECT_FALSE(ref.isMidiReady());
  EXPECT_FALSE(ref.moduleRemoved("SC-88"));
  EXPECT_FALSE(ref.hasParam(1));
  EXPECT_EQ(0, ref.channel());
  EXPECT_EQ(nullptr, ref.fixedKey());
  EXPECT_EQ(69, ref.fixedKeyOr69());
  // Filled beforehand, so "OFF" can only have come from the call, which reports success even
  // without a setting.
  qoStr letters = "x";
  qoStr label = "x";
  EXPECT_TRUE(ref.indexLetters(letters));
  EXPECT_TRUE(ref.fullLabel(label));
  EXPECT_EQ("OFF", textOf(letters));
  EXPECT_EQ("OFF", textOf(label));
  // The counters only go up from 0, so one sum of 0 proves all four untouched.
  EXPECT_EQ(0, s.midi.activations + s.su.activations + s.midi.deactivations + s.su.deactivations);
  EXPECT_EQ(0, s.midi.removedModule.length() + s.su.removedModule.length());
}

TEST(qocPartSoundRef, WithoutAnActiveSettingEveryQueryAnswersItsDefault) {
  struct Case {
    const char* what;
    int kind;
    bool withMidi;
    bool withSu;
  };
  const Case cases[] = {
      {"new reference", 0, false, false},
      {"kind 0 with both settings", 0, true, true},
      {"kind 3 with both settings", 3, true, true},
      {"kind -1 with both settings", -1, true, true},
      {"kind 1 without a MIDI setting", 1, false, true},
      {"kind 2 without a built-in setting", 2, true, false},
  };
  for (const Case& c : cases) {
    Settings s;
    qocPartSoundRef ref;
    if (c.withMidi) ref.midiSetting = &s.midi;
    if (c.withSu) ref.suSetting = &s.su;
    // setKind accepts unknown kinds such as 3 and -1 too; they simply select no setting.
    EXPECT_TRUE(ref.setKind(c.kind));
    expectNoActiveSetting(ref, s, c.what);
    // The queries leave kind and pointers as they were.
    EXPECT_EQ(c.kind, ref.kind) << c.what;
    EXPECT_EQ(c.withMidi ? &s.midi : nullptr, ref.midiSetting) << c.what;
    EXPECT_EQ(c.withSu ? &s.su : nullptr, ref.suSetting) << c.what;
  }
}

TEST(qocPartSoundRef, NewReferenceHoldsNothing) {
  qocPartSoundRef ref;
  EXPECT_EQ(0, ref.kind);
  EXPECT_EQ(nullptr, ref.midiSetting);
  EXPECT_EQ(nullptr, ref.suSetting);
  // Without a MIDI setting there is no reference to hand out, so the answer is null.
  EXPECT_EQ(nullptr, ref.midiInstRef());
}

TEST(qocPartSoundRef, ForwardsToTheSettingOfTheActiveKindOnly) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    Settings s;
    // The inactive setting answers otherwise, so a call that reached it shows.
    qocRefTestSound& active = kind == 1 ? s.midi : s.su;
    qocRefTestSound& other = kind == 1 ? s.su : s.midi;
    other.answer = false;
    // Differs from both 7 and 3, so the channel check below also shows a call that went to the
    // wrong setting.
    other.channelNumber = 12;
    qocPartSoundRef ref;
    ref.midiSetting = &s.midi;
    ref.suSetting = &s.su;
    ref.setKind(kind);
    EXPECT_EQ(&active, ref.activeSetting());
    EXPECT_TRUE(ref.isReady());
    EXPECT_TRUE(ref.activate());
    EXPECT_TRUE(ref.deactivate());
    EXPECT_EQ(1, active.activations);
    EXPECT_EQ(1, active.deactivations);
    EXPECT_EQ(0, other.activations + other.deactivations);
    EXPECT_TRUE(ref.isAssigned());
    EXPECT_TRUE(ref.isMidiReady());
    EXPECT_TRUE(ref.moduleRemoved("SC-88"));
    EXPECT_EQ("SC-88", textOf(active.removedModule));
    EXPECT_EQ(0, other.removedModule.length());
    EXPECT_EQ(active.channelNumber, ref.channel());
    EXPECT_TRUE(ref.hasParam(1));
    EXPECT_FALSE(ref.hasParam(2));
    // The address of the setting's own field, not a copy of the key.
    EXPECT_EQ(&active.fixedKey, ref.fixedKey());
    // No key has been set on the setting yet, so 69 stands in for it; after setFixedKey(40) the
    // answer is 40.
    EXPECT_EQ(69, ref.fixedKeyOr69());
    active.setFixedKey(40);
    EXPECT_EQ(40, ref.fixedKeyOr69());
    // 28 is 1 * 16 + 12, which gives the letters "1c" below. The full label adds " - " and the
    // setting's display name.
    active.listIndex = 28;
    qoStr letters;
    qoStr label;
    EXPECT_TRUE(ref.indexLetters(letters));
    EXPECT_TRUE(ref.fullLabel(label));
    EXPECT_EQ("1c", textOf(letters));
    EXPECT_EQ("1c - Piano", textOf(label));
  }
}

TEST(qocPartSoundRef, MidiInstRefIgnoresTheActiveKind) {
  Settings s;
  qocPartSoundRef ref;
  ref.midiSetting = &s.midi;
  // Kind 2 has no setting here, so the active lookup fails while the MIDI lookup still succeeds.
  ref.setKind(2);
  EXPECT_EQ(nullptr, ref.activeSetting());
  EXPECT_EQ(&s.midi.instRef, ref.midiInstRef());
  ref.setKind(0);
  EXPECT_EQ(&s.midi.instRef, ref.midiInstRef());
  // A built-in setting is no MIDI reference, whatever the kind.
  ref.forgetKind(1);
  // Only the built-in pointer is filled now; the test setting has an instRef of its own, but
  // midiInstRef does not look there.
  ref.suSetting = &s.su;
  EXPECT_EQ(nullptr, ref.midiInstRef());
}

TEST(qocPartSoundRef, ForgettingClearsPointersAndKeepsTheKind) {
  Settings s;
  qocRefTestSound stranger(2, true, 0);
  qocPartSoundRef ref;
  // One setting held under both kinds.
  ref.midiSetting = &s.midi;
  // Forgetting a setting must clear both pointers when both hold it; stopping at the first match
  // would leave the other dangling once the setting is deleted.
  ref.suSetting = &s.midi;
  ref.setKind(1);
  EXPECT_TRUE(ref.usesSetting(&s.midi));
  EXPECT_FALSE(ref.usesSetting(&stranger));
  EXPECT_FALSE(ref.usesSetting(nullptr));
  // Forgetting a setting that is not held succeeds and changes nothing.
  EXPECT_TRUE(ref.forgetSetting(&stranger));
  EXPECT_EQ(&s.midi, ref.midiSetting);
  EXPECT_EQ(&s.midi, ref.suSetting);
  EXPECT_TRUE(ref.forgetSetting(&s.midi));
  EXPECT_EQ(nullptr, ref.midiSetting);
  EXPECT_EQ(nullptr, ref.suSetting);
  EXPECT_EQ(1, ref.kind);
  EXPECT_FALSE(ref.usesSetting(&s.midi));

  struct Case {
    const char* what;
    int forgetKind;  // 0: forgetAll
    bool midiLeft;
    bool suLeft;
  };
  // Kind 3 names neither pointer, so both stay and the call still reports success.
  const Case cases[] = {
      {"kind 1", 1, false, true},
      {"kind 2", 2, true, false},
      {"kind 3", 3, true, true},
      {"all", 0, false, false},
  };
  for (const Case& c : cases) {
    qocPartSoundRef other;
    other.midiSetting = &s.midi;
    other.suSetting = &s.su;
    // Kind 2 stays even in the rows that clear the built-in pointer, so the reference may end up
    // with a kind but no active setting.
    other.setKind(2);
    EXPECT_TRUE(c.forgetKind ? other.forgetKind(c.forgetKind) : other.forgetAll()) << c.what;
    EXPECT_EQ(c.midiLeft ? &s.midi : nullptr, other.midiSetting) << c.what;
    EXPECT_EQ(c.suLeft ? &s.su : nullptr, other.suSetting) << c.what;
    EXPECT_EQ(2, other.kind) << c.what;
  }
}

TEST(qocPartSoundRef, SwitchingKindsRestoresTheRememberedSetting) {
  Settings s;
  qocPartSoundRef ref;
  ref.setKind(1);
  EXPECT_TRUE(ref.setActiveSetting(&s.midi));
  ref.setKind(2);
  EXPECT_TRUE(ref.setActiveSetting(&s.su));
  EXPECT_EQ(&s.su, ref.activeSetting());
  // Only the kind changes here; the MIDI setting comes back because switching to kind 2 left its
  // pointer alone.
  ref.setKind(1);
  EXPECT_EQ(&s.midi, ref.activeSetting());
  // Without an active kind there is no place to store the setting.
  qocRefTestSound stranger(2, true, 0);
  // Kind 5 selects no pointer, so the call below reports success but stores nothing.
  ref.setKind(5);
  EXPECT_TRUE(ref.setActiveSetting(&stranger));
  EXPECT_EQ(&s.midi, ref.midiSetting);
  EXPECT_EQ(&s.su, ref.suSetting);
}

TEST(qocPartSoundRef, CopiesShareTheSettings) {
  Settings s;
  qocPartSoundRef source;
  source.midiSetting = &s.midi;
  source.suSetting = &s.su;
  source.setKind(2);

  qocPartSoundRef target;
  EXPECT_TRUE(target.assign(source));
  EXPECT_EQ(2, target.kind);
  EXPECT_EQ(&s.midi, target.midiSetting);
  EXPECT_EQ(&s.su, target.suSetting);

  // The smart pointer deletes the cloned reference only; the settings it points to still belong to
  // the test.
  std::unique_ptr<qocPartSoundRef> copy(source.clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(2, copy->kind);
  EXPECT_EQ(&s.midi, copy->midiSetting);
  EXPECT_EQ(&s.su, copy->suSetting);

  // Clears the target alone. The source keeps both pointers, which the loop below relies on.
  EXPECT_TRUE(target.reset());
  EXPECT_EQ(0, target.kind);
  EXPECT_EQ(nullptr, target.midiSetting);
  EXPECT_EQ(nullptr, target.suSetting);

  // assignKind takes one pointer and leaves the kind and the other pointer.
  struct Case {
    int kind;
    bool midiTaken;
    bool suTaken;
  };
  const Case cases[] = {{1, true, false}, {2, false, true}, {0, false, false}, {3, false, false}};
  for (const Case& c : cases) {
    qocPartSoundRef part;
    // The source has kind 2, so a kind copied along with the pointer would show.
    part.setKind(1);
    EXPECT_TRUE(part.assignKind(source, c.kind));
    EXPECT_EQ(1, part.kind) << c.kind;
    EXPECT_EQ(c.midiTaken ? &s.midi : nullptr, part.midiSetting) << c.kind;
    EXPECT_EQ(c.suTaken ? &s.su : nullptr, part.suSetting) << c.kind;
  }
}

}  // namespace
