#pragma once
// A part sound setting ("楽器設定"): how the notes of the parts that use it
// become sound. The base holds what both kinds share (the name, the seven
// common values, the index in the score's list and the ready flag); the
// kinds are qocPartSoundMidi (1, an external MIDI module) and
// qocPartSoundSu (2, the built-in sound source). The score's setting list
// owns every setting. Common value codes: 1 play, 2 solo, 3 pitch
// (semitones), 4 timing fluctuation, 5 strength fluctuation, 6 velocity
// correction, 7 off velocity.
//
// Every kind-specific operation has a do-nothing default here: false, 0 or
// null, the empty text, "-" for the program texts. The note counters are
// reached from the interface thread and from playback's timer or render
// thread at once, so they are kept under the setting's own small lock.

#include "qoLock.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoStrList.h"
#include "qocLevelMeter.h"
#include "qocOptNote.h"

class mdefKey;
class qocInstChoice;
class qocModuleInstRef;
class suInstFile;
class muiSlotMidi;

class qocPartSound {
public:
  qocPartSound();
  qocPartSound(const qocPartSound&) = delete;
  qocPartSound& operator=(const qocPartSound&) = delete;

  virtual ~qocPartSound();
  // Common values to their defaults, the fixed key cleared, nothing
  // counted; true.
  virtual bool reset();
  // deactivate, then the name and the common values of other; true.
  virtual bool assign(const qocPartSound& other);
  // The base makes none.
  virtual qocPartSound* clone() const;
  virtual bool copyCommonValues(const qocPartSound& other);
  virtual bool isAssigned() const;
  virtual bool isReady() const;
  virtual bool hasInstrument() const;
  virtual bool activate();
  virtual bool deactivate();
  virtual bool moduleRemoved(qoStr moduleName);
  virtual bool usesModule(qoStr moduleName) const;
  // A port of that module went away; the base uses none (false).
  virtual bool portRemoved(qoStr moduleName, int port);
  virtual bool setEnabled(bool on, bool silence);
  virtual bool isEnabled() const;
  // The output level of each side; 0.0 and 0.0 in the base. True.
  virtual bool outputLevels(double* left, double* right) const;
  // Whether each side sounds; 0 and 0 in the base. True.
  virtual bool levelFlags(unsigned char* left, unsigned char* right) const;
  virtual double levelValue() const;
  virtual bool levelFlag() const;
  // The instrument's variations; the base has no instrument.
  virtual bool hasVariations() const;
  virtual int variationCount() const;
  // Empties the list, then the names; false in the base.
  virtual bool listVariations(qoStrList& list) const;
  // The chosen variation's name, one by index, or "normal" for an empty
  // name in a kind with an instrument; empty in the base. True.
  virtual bool variationName(qoStr& out) const;
  virtual bool variationNameAt(qoStr& out, int index) const;
  virtual bool selectVariation(qoStr name);
  virtual bool variationNameOrNormal(qoStr& out) const;
  // An instrument's data was edited; the base has none to re-check (true).
  virtual bool instrumentDataChanged(suInstFile* instrument);
  virtual int commonMin(int code) const;
  virtual int commonMax(int code) const;
  virtual int commonDefault(int code) const;
  // Clamped to the code's range first (a code outside 1..7 stores 0
  // nowhere). True.
  virtual bool setCommon(int code, int value);
  // 1 for a code outside 1..7.
  virtual int common(int code) const;
  // The fixed key's set (128 clears); true.
  virtual bool setFixedKey(int note);
  virtual bool clearFixedKey();
  // The fixed key, or 69 when none is set.
  virtual int fixedKeyOr69() const;
  virtual bool hasFixedKey() const;
  // The index of a variation of the instrument by its name; the base has
  // no instrument: -1.
  virtual int variationIndexOf(qoStr name) const;
  // Selects a program by its four key numbers; false in the base.
  virtual bool selectProgram(int programKind, int program, int bankMsb, int bankLsb);
  // The fixed key from a General-MIDI drum code; false in the base.
  virtual bool setKeyByCode(int code);
  // Empties the choice, then describes the setting's instrument; false in
  // the base.
  virtual bool fillInstChoice(qocInstChoice& choice) const;
  // The built-in source's kind; the argument is not used. False.
  virtual bool isBuiltInKind(int unused) const;
  // Empties the list, then the presets of the sound source; false.
  virtual bool listPresets(qoStrList& list) const;
  virtual bool applyPreset(int index);
  // Notes now and at a time; the base plays nothing and answers false.
  virtual bool noteOnVariation(int note, int velocity, int variation);
  virtual bool noteOff(int note, int velocity);
  virtual bool postNoteOn(int time, int a, int note, int velocity, int variation);
  virtual bool postNoteOff(int time, int a, int note, int velocity);
  // Ready and played through a MIDI module (which then needs its channel
  // set up); false in the base.
  virtual bool isMidiReady() const;
  // The instrument code (1..128 programs, 130.. drum keys) the setting
  // plays, and the drum key code of its fixed key; 0 in the base.
  virtual int programCode() const;
  virtual int keyCode() const;
  // A text naming the setting's instrument; the base: empty. True.
  virtual bool displayName(qoStr& out) const;
  // The name of the fixed key's sound; empty in the base. True.
  virtual bool keyName(qoStr& out) const;
  // The keys of the current program (not owned); none in the base.
  virtual const qoPtrList<mdefKey*>* programKeys() const;
  virtual bool programIs(int programKind, int program, int bankMsb, int bankLsb) const;
  // The current program's kind, number, bank MSB and LSB; without a
  // program 1, 1, 0, 0 and false.
  virtual bool programKeyNumbers(int* programKind, int* program, int* bankMsb, int* bankLsb) const;
  virtual int programKind() const;
  // Which channel a module choice starts from: 2 (a channel set aside
  // for drums) for a drum-set program, else 1 (a free channel).
  virtual int channelRule() const;
  virtual int programNumber() const;  // 1 in the base
  virtual int programMsb() const;
  virtual int programLsb() const;
  virtual bool setProgramNumber(int n);
  virtual bool setProgramMsb(int n);
  virtual bool setProgramLsb(int n);

  // ---- Playback: what a performance's sound channels call
  // The rack's module slot the setting plays through; none in the base.
  virtual muiSlotMidi* moduleSlot() const;
  // The destination: module name, port index and MIDI channel 0..15;
  // empty, 0 and 0 in the base. True.
  virtual bool moduleInstRef(qoStr* moduleName, int* port, int* channel) const;
  // The reference itself (not owned); none in the base.
  virtual qocModuleInstRef* moduleInstRefAddress();
  virtual int channel() const;
  // The panel's second controller column ("AF"): the base keeps nothing
  // and answers true, and 0 for the value.
  virtual bool setExtraValue(int a, int b);
  virtual int extraValue(int a) const;
  // The number of the instrument's variation the setting plays; 0.
  virtual int variationIndex() const;
  // A note now; the base plays nothing (false).
  virtual bool noteOn(int note, int velocity);
  // Sound parameters 1..40 (the setting's own numbering). A kind the
  // sound source does not offer answers false or 0; the base offers none.
  virtual bool hasParam(int kind) const;
  virtual int paramDefault(int kind) const;
  virtual int paramMin(int kind) const;
  virtual int paramMax(int kind) const;
  virtual int paramOffset(int kind) const;
  virtual int paramValue(int kind) const;
  // Stores the value (clamped to its range) and sends it now.
  virtual bool setParamValue(int kind, int value);
  // Makes the value current in the parameter's message; sends it when
  // flush is set.
  virtual bool sendParamRaw(int kind, int value, bool flush);
  // The value at a time in sample frames (built-in source).
  virtual bool postParam(int time, int kind, int value);
  virtual int paramMessageLength(int kind) const;
  virtual bool copyParamMessage(int kind, unsigned char* out) const;
  virtual int paramMessageKind(int kind) const;
  // The value the setting gives the parameter before any performance
  // change (the MIDI file export restores it at its end); 0 when the
  // setting has no such parameter, as in the base.
  virtual int paramInitialValue(int kind) const;
  // Ends every note the setting sounds; the base sounds none (false).
  virtual bool releaseAll();
  // Held pedals back to 0; false in the base.
  virtual bool releaseHeld();
  // Timed voice values of a note (built-in source); false in the base.
  virtual bool postVoiceInt(int time, int slot, int b, int voiceCode, int value);
  virtual bool postVoiceReal(int time, int slot, int b, int voiceCode, int wordA, int wordB);
  // setParamValue's answer.
  virtual bool applyParam(int kind, int value);
  // The on-screen keyboard's preview: open makes the setting sound through
  // its source (closing first), close stops that again. Only the built-in
  // source's preview setting is opened so; false in the base.
  virtual bool openPreview();
  virtual bool closePreview();
  // ---- end of playback

  // ---- Labels
  // listIndex as column letters: a..z below 26, then the decimal
  // index / 26 before the letter (1a for 26, 2c for 54). True.
  virtual bool indexLetters(qoStr& out) const;
  // The letters, then " - " and displayName when that is not empty. True.
  virtual bool fullLabel(qoStr& out) const;
  // Empty in the base. True.
  virtual bool moduleNameWithPort(qoStr& out) const;
  // "-" in the base, for a setting without a program. True.
  virtual bool kindText(qoStr& out) const;
  virtual bool programNumberText(qoStr& out) const;
  virtual bool programMsbText(qoStr& out) const;
  virtual bool programLsbText(qoStr& out) const;

  // ---- Notes the setting started, so that it can silence exactly those
  // The fixed key (69 when none) on or off, to audition a drum setting.
  virtual bool keyNoteOn(int velocity, int variation);
  virtual bool keyNoteOff(int velocity);
  // countNote, then noteOnVariation's answer.
  virtual bool countedNoteOn(int note, int velocity, int variation);
  // uncountNote, then noteOff's answer.
  virtual bool countedNoteOff(int note, int velocity);
  // The 128 counters and the total to 0; true.
  virtual bool clearNoteCounts();
  // False for a note outside 0..127 or one already counted 255 times.
  virtual bool countNote(int note);
  // False for a note outside 0..127 or one not counted.
  virtual bool uncountNote(int note);
  // One note off (velocity 0) for every counted note, in rising order, and
  // the counters to 0; nothing is sent when nothing is counted. True.
  virtual bool releaseCountedNotes();

  // ---- Windows and the workstation; the base opens none (false).
  virtual bool openInstrumentWindow();
  virtual bool openAmbienceWindow();
  virtual bool openParamWindow();
  virtual bool withdraw();
  virtual int effectCount() const;
  virtual bool channelFlag() const;

  int kind;  // 0 base, 1 MIDI module, 2 built-in source
  qoStr name;
  qocOptNote fixedKey;  // the key a drum-like setting always plays
  int pitch;
  int velocityCorrection;
  int offVelocity;
  int strengthFluctuation;
  int timingFluctuation;
  unsigned char play;
  unsigned char solo;
  int listIndex;  // written by the list's renumber
  unsigned char ready;
  // How many started notes still sound, per MIDI note, and their sum:
  // changed only under countLock.
  unsigned char noteCounts[128];
  int noteCountTotal;
  qocLevelMeter meter;  // the level display of the notes played

private:
  // Held only while the counters change or are read, never across a call
  // to the sound source.
  mutable qoLock countLock;
};
