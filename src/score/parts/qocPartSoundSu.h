#pragma once
// The part sound setting of the built-in sound source (kind 2). It embeds
// the player that sounds its notes; while the setting is ready the player
// is registered with the rack's workstation, which renders it in every
// output block. Sound parameter kinds and voice-event codes reach the
// player translated by the code map.
//
// Notes and timed values go into the player's queues, which any thread may
// post to; the render takes them. Registering, unregistering and taking
// the player's voices back go through the workstation's command drain, so
// they happen between blocks.

#include "qocPartSound.h"
#include "qocSuParamCodeMap.h"
#include "suVqsInst.h"

class suWs;

class qocPartSoundSu : public qocPartSound {
public:
  qocPartSoundSu();
  // Does not deactivate: the owner deactivates a ready setting first.
  ~qocPartSoundSu() override;

  // The workstation takes back the player's voices and events, then the
  // base reset. True.
  bool reset() override;
  // deactivate, the base assign, the player copies other's player, and
  // activate when other was ready. True.
  bool assign(const qocPartSound& other) override;
  qocPartSound* clone() const override;
  // An instrument is bound to the player.
  bool isAssigned() const override;
  bool hasInstrument() const override;
  // deactivate, then the player joins the workstation's players (once);
  // ready. True.
  bool activate() override;
  // The player leaves the workstation's players; returns only once no
  // block renders it any more, so the setting may then be deleted. Not
  // ready. True.
  bool deactivate() override;
  // closePreview, then activate: the player joins the workstation's players.
  bool openPreview() override;
  // deactivate: the player leaves them again.
  bool closePreview() override;
  // Disabling zeroes the player's levels and, with silence, releases all
  // its voices.
  bool setEnabled(bool on, bool silence) override;
  bool isEnabled() const override;
  // The levels the workstation wrote as it mixed the player's last block.
  bool outputLevels(double* left, double* right) const override;
  bool levelFlags(unsigned char* left, unsigned char* right) const override;
  double levelValue() const override;
  bool levelFlag() const override;
  // ---- The player's instrument and its variations
  bool hasVariations() const override;
  int variationCount() const override;
  bool listVariations(qoStrList& list) const override;
  bool variationName(qoStr& out) const override;
  bool variationNameAt(qoStr& out, int index) const override;
  int variationIndexOf(qoStr name) const override;
  bool selectVariation(qoStr name) override;
  bool variationNameOrNormal(qoStr& out) const override;
  int variationIndex() const override;
  // The player re-checks its variation when it plays that instrument.
  bool instrumentDataChanged(suInstFile* instrument) override;
  // The bound instrument's General-MIDI code; 0 without instrument.
  int programCode() const override;
  // Kind 3 with programCode; true.
  bool fillInstChoice(qocInstChoice& choice) const override;
  bool isBuiltInKind(int unused) const override;
  // The workstation's preset items for the instrument; false without a
  // workstation.
  bool listPresets(qoStrList& list) const override;
  bool applyPreset(int index) override;
  // "OFF" while not ready; else the instrument's name ("no sound" without
  // one), then " - " and keyName when a key is fixed.
  bool displayName(qoStr& out) const override;
  // The fixed key's note number text while ready; else empty.
  bool keyName(qoStr& out) const override;
  // The second form of controller a, handed over as setParamValue does.
  bool setExtraValue(int a, int b) override;
  int extraValue(int a) const override;
  // ---- Sound parameters: the kind's built-in controller code. The
  // queries do not test ready; a kind without a code goes on as code 0.
  bool hasParam(int kind) const override;
  int paramDefault(int kind) const override;
  int paramMin(int kind) const override;
  int paramMax(int kind) const override;
  int paramOffset(int kind) const override;
  int paramValue(int kind) const override;
  // Stored at once, so the queries answer it; while the player is
  // rendered its voices take it on the render thread (an event at frame
  // 0), never from the caller's.
  bool setParamValue(int kind, int value) override;
  // The same as setParamValue (the setting's second setter).
  virtual bool setParamValue2(int kind, int value);
  bool postParam(int time, int kind, int value) override;
  // ---- Notes: only while ready; each also moves the level meter.
  bool releaseAll() override;
  bool releaseHeld() override;
  bool noteOn(int note, int velocity) override;
  bool noteOnVariation(int note, int velocity, int variation) override;
  bool noteOff(int note, int velocity) override;
  // At a time in sample frames; false when the player refused the event.
  bool postNoteOn(int time, int a, int note, int velocity, int variation) override;
  bool postNoteOff(int time, int a, int note, int velocity) override;
  // The voice-event code goes to the player as its voice parameter code.
  bool postVoiceInt(int time, int slot, int b, int voiceCode, int value) override;
  bool postVoiceReal(int time, int slot, int b, int voiceCode, int wordA, int wordB) override;
  // ---- Windows of the workstation
  bool openInstrumentWindow() override;
  bool openAmbienceWindow() override;
  bool openParamWindow() override;
  bool withdraw() override;
  int effectCount() const override;
  bool channelFlag() const override;

  // The built-in instrument chosen by its number, and the value handed to
  // it: the two numbers the score stores. True.
  // The player takes the workstation's factory instrument of an
  // instrument code (1..128 a program's family, 129 the drum kit), read
  // when first asked for. False, nothing bound, without a workstation or
  // when the code has no factory instrument or its file cannot be read.
  virtual bool bindFactoryInstrument(int code);
  // The same, put off until bindPendingInstrument (the part first sounds
  // through the built-in source), so a new score reads no instrument file.
  // False for a code without a factory instrument.
  virtual bool chooseFactoryInstrument(int code);
  // The chosen factory instrument read and bound now, unless the player
  // has one already; the choice is then spent. Interface thread, before
  // the blocks that are to sound it (Play in AUDIO mode, the WAVE export).
  // True when the player has an instrument afterwards.
  virtual bool bindPendingInstrument();
  virtual bool setBuiltinSelection(int number);
  virtual bool setInstrumentValue(int value);

  suVqsInst player;
  qocSuParamCodeMap codeMap;
  int builtinSelection;
  int instrumentValue;
  // The factory instrument chosen and not read yet; 0: none.
  int pendingFactoryCode;

private:
  // The rack's workstation; none without a rack.
  static suWs* workstation();
  // Ready with a workstation: blocks render the player, whose voices then
  // belong to the render thread.
  bool isRendered() const;
  // The controller's stored value goes to the render as a timed event at
  // frame 0, which applies it to the voices there.
  bool handToRender(int code);
};
