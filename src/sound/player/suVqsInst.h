#pragma once
// The player of one part of the built-in sound source: it binds one
// instrument to a port and channel, keeps the channel's controller state
// and effect set, takes timed note and controller events from two queues,
// starts, holds, releases and fades the voices the instrument makes, and
// renders them into its own one-channel block, which the workstation
// mixes (renderBlock, then advanceControls between its sub-blocks).
//
// Threads: any thread may post (the queues serialise their posters); the
// render call takes events, dispatches them and owns the voices. The rest
// belongs to the interface thread while the player is not rendered.

#include <cstdint>

#include "qoStr.h"
#include "qocItemHolder.h"
#include "suAmbience.h"
#include "suChannelState.h"
#include "suEventQueue.h"
#include "suRenderContext.h"
#include "suVoice.h"
#include "suVoiceEngine.h"
#include "suVoiceFades.h"
#include "suVoiceList.h"
#include "suVoiceSlot.h"
#include "waveDblBuf.h"

class qoChoiceList;
class suFx;
class suInstFile;

class suVqsInst : public suVoiceEngine {
public:
  static const int eventCapacity = 1024;  // holds 1023
  static const int voiceSlotCount = 64;
  static const int markCount = 39;
  static const int levelCount = 6;
  // The six levels the workstation writes as it mixes the block.
  enum { levelBlockPeak = 0, levelPeakL = 1, levelPeakR = 2, levelClipBlock = 3, levelClipL = 4, levelClipR = 5 };
  // Milliseconds over which a voice taken over by a new note or a stopped
  // key fades.
  static constexpr double takeOverFadeMs = 100.0;
  // Milliseconds over which a voice gives its place in a full list up to a
  // new one: short, so a burst of notes keeps few of them, long enough
  // that the fall is no click.
  static constexpr double stealFadeMs = 5.0;
  // Voices the pool holds: every place of the three lists and the stolen
  // fades, and the new voice made before a full list gives its place up.
  static constexpr int voicePoolSize = 3 * suVoiceList::capacity + suVoiceFades::capacity + 1;
  // Layers the pool holds, four a voice on average: the factory set plays
  // one a note, a designed tone a few; any one note may take up to
  // suLayerGroup::capacity of them.
  static constexpr int layerPoolSize = 4 * voicePoolSize;

  // Enabled, instrument number 1, 44100 Hz and 4096 frames (no block until
  // setFormat), no instrument, levels 0, port 0, channel 0, marks clear;
  // the voice slots numbered, the ambience at its default room.
  suVqsInst();
  suVqsInst(const suVqsInst&) = delete;
  suVqsInst& operator=(const suVqsInst&) = delete;

  // ---- Events, voices and rendering
  virtual bool dispatchEvent(suRenderContext* context);
  virtual bool dispatchControl();
  virtual bool startVoice(suVoice* voice);
  virtual bool releaseVoice(suVoice* voice);
  virtual bool fadeVoice(suVoice* voice, double ms);
  virtual bool holdVoice(suVoice* voice);
  // Purges finished voices; a disabled player leaves block untouched.
  virtual bool renderVoices(double* block, int n);
  virtual bool releaseAll();
  virtual bool releaseHeld();
  virtual bool stopKey(int32_t key);
  virtual bool setVoiceInt(int32_t p, int32_t value);
  virtual bool setVoiceReal(int32_t p, double value);

  // Detaches the instrument; deletes the held events, voices and queued
  // events. Never deletes the instrument.
  ~suVqsInst() override;

  // ---- Data, set-up and bindings
  // clearAll, then the other's instrument number, channel state, ambience
  // and instrument (shared). False when the ambience could not be copied.
  virtual bool copyFrom(const suVqsInst& other);
  // A new player filled by copyFrom; the caller owns it.
  virtual suVqsInst* clone() const;
  virtual bool reserved16();
  virtual bool reserved17();
  // "VQS-INST A 01".
  virtual qoStr label() const;
  // "A 01": port letter and 1-based channel.
  virtual qoStr portChannelText() const;
  // An instrument is bound and the channel is not muted, or is soloed.
  virtual bool isSounding() const;
  virtual bool setInstrumentSilent(bool flag);
  virtual uint8_t instrumentSilent() const;
  // The block becomes frames doubles; positions 1 .. 12 of the effect set
  // and the ambience take the format. False (logged) when the block cannot
  // be had: the player then has none. Interface thread, player not
  // rendered.
  virtual bool setFormat(double rate, int frames);
  // The voice and layer pools, made by the first call; later ones keep them
  // (their size does not depend on the format, and voices sounding stay
  // valid). The workstation makes them when the player joins its render, so
  // a part that is only read or edited holds none. False (logged) when they
  // cannot be had: without pools the voices come from the heap. Interface
  // thread, player not rendered.
  virtual bool reservePools();
  // Renders the block that starts at stream frame start, split at the
  // frames of the note events due in it. True.
  virtual bool renderBlock(suRenderContext* context, int start);
  // Dispatches the control events due at position; answers the frames up
  // to the next one or up to limit and advances position by them.
  virtual int advanceControls(int& position, int limit);
  // 1: one channel.
  virtual int channelCount() const;
  // The address of the output pointer (a one-channel set); the pointer is
  // null before a successful setFormat.
  virtual double** outputPointer();
  virtual suEventQueue& noteQueue();
  virtual suEventQueue& controlQueue();
  // Empties the three voice lists (not deleting) and the queues (deleting).
  virtual bool clearAll();
  virtual bool hasVariations() const;
  virtual int variationCount() const;
  virtual bool listVariations(qoChoiceList& list) const;
  virtual qoStr variationName() const;
  virtual qoStr variationNameAt(int i) const;
  virtual int variationIndexOf(const qoStr& name) const;
  virtual bool selectVariation(const qoStr& name);
  virtual qoStr variationNameOrNormal() const;
  virtual int32_t variationIndex() const;
  virtual bool resolveVariation();
  virtual bool ensureVariation();
  virtual bool setChannelName(const qoStr& name);
  virtual qoStr channelName() const;
  // Off zeroes the levels and, with flush, posts a release of all voices.
  virtual bool setEnabled(bool on, bool flush);
  virtual bool isEnabled() const;
  // A new voice for the instrument's factory; the caller owns it (delete
  // gives it back). From the voice pool once reservePools made it (null when
  // the pool is spent), else from the heap.
  virtual suVoice* newVoice();
  virtual bool deleteVoice(suVoice* voice);
  // Deletes the voices of list that no longer sound; the others keep their
  // order.
  virtual bool purgeFinished(suVoiceList& list);
  virtual bool postReleaseAll();
  virtual bool postReleaseHeld();
  virtual bool playNote(int32_t key, int32_t level);
  virtual bool playNoteLevel(int32_t key, int32_t level, int32_t variation);
  virtual bool stopNote(int32_t key, int32_t level);
  virtual int32_t channelValue1(int type) const;
  virtual int32_t channelValue2(int type) const;
  virtual int32_t channelValue3(int type) const;
  virtual int32_t channelValue4(int type) const;
  virtual bool setController(int type, int32_t value);
  virtual int32_t controller(int type) const;
  virtual bool copyChannel(const suChannelState& other);
  virtual int32_t channelValue5(int type) const;
  virtual int32_t channelValue6(int type) const;
  virtual int32_t channelValue7(int type) const;
  virtual bool setController2(int type, int32_t value);
  virtual int32_t controller2(int type) const;
  virtual bool setController3(int type, int32_t lo, int32_t hi);
  virtual double controller3(int type) const;
  virtual bool controllerChanged(int type);
  virtual bool initVoiceSlots();
  // Null outside 0 .. 63 (as for every voice-slot number below).
  virtual suVoiceSlot* voiceParams(int n);
  virtual int32_t voiceParamA(int n, int p) const;
  virtual bool setVoiceParamInt(int n, int p, int32_t value);
  virtual int32_t voiceParamInt(int n, int p) const;
  virtual bool applyVoiceParamInt(int n, int p);
  virtual bool setVoiceParamReal(int n, int p, double value);
  virtual double voiceParamReal(int n, int p) const;
  virtual bool applyVoiceParamReal(int n, int p);
  virtual bool retuneVoices();
  // For 0 <= i < effectCount: stores unit and answers the one it replaced;
  // else null, nothing stored.
  virtual suFx* replaceEffect(int i, suFx* unit);
  virtual int effectCount() const;
  virtual bool openAmbienceWindow(suRenderContext* host, const char* title);
  virtual uint8_t channelFlag() const;
  virtual bool openParamWindow(suRenderContext* host, int n, const char* title);
  virtual bool clearMarks();
  // Marks type and mark 0; false outside 0 .. 38.
  virtual bool mark(int type);
  // Posts: false and a warning line when the queue is full.
  virtual bool postController(int time, int type, int32_t value);
  virtual bool postVoiceInt(int time, int32_t f1, int32_t f2, int32_t f3, int32_t f4);
  virtual bool postVoiceReal(int time, int32_t f1, int32_t f2, int32_t f3, int32_t f4, int32_t f5);
  // Also false, nothing posted, while the player is disabled.
  virtual bool postNoteOn(int time, int32_t f1, int32_t key, int32_t level, int32_t variation);
  virtual bool postNoteOff(int time, int32_t f1, int32_t key, int32_t level);
  virtual suInstFile* attachInstrument(suInstFile* instrument, bool resolve = true);
  virtual suInstFile* detachInstrument(bool resolve);
  virtual bool detachIfBound(suInstFile* instrument);
  // The bound instrument's program and category codes; 0 without one.
  virtual int32_t instrumentValue1() const;
  virtual int32_t instrumentValue2() const;
  virtual bool checkVariation(bool resolve);
  virtual bool addToHost(suRenderContext* host, qoChoiceList& item);
  virtual bool useHostItem(suRenderContext* host, int n);
  virtual qoStr instrumentName() const;
  // "no sound" without an instrument.
  virtual qoStr instrumentNameOrNone() const;
  virtual bool renameInstrument(const qoStr& name);

  // ---- The instrument's voice factory sees the player as its engine
  // A stop key (code) stops that key's voices first.
  bool useCode(int32_t code) override;
  // newVoice, numbered a; its key nodes make its layers in the layer pool.
  suToneVoice* makeVoice(int32_t a) override;
  double currentSetting() const override;

  // ---- Outside the slots
  // The bound instrument (not owned).
  suInstFile* instrument() const;
  suVoiceList& playingVoices() { return m_playing; }
  suVoiceList& releasingVoices() { return m_releasing; }
  suVoiceList& heldVoices() { return m_held; }
  // The voices that gave their place in a full list up, still fading.
  suVoiceFades& stolenVoices() { return m_stolen; }
  // The workstation's view of the channel (documented in suChannelState).
  double mixVolume() const { return channel.values[suChannelState::typeGain]; }
  double mixPan() const { return channel.values[suChannelState::typePan]; }
  double mixLevel() const { return channel.values[suChannelState::typeVolume]; }
  double mixAuxSend(int i) const {
    return i >= 1 && i <= 3 ? channel.values[suChannelState::typeReverb + i - 1] : 0.0;
  }
  double mixSendLevel() const { return channel.values[suChannelState::typeAux]; }
  bool mixAmbienceOn() const { return channel.ambienceOn != 0; }
  // The longest tail of the effect units, in frames.
  int insertTailFrames() const;
  uint8_t markAt(int type) const;
  // The pools the player's voices and their layers come from.
  const suBlockPool& voicePool() const { return m_voicePool; }
  const suBlockPool& layerPool() const { return m_layerPool; }
  // Interface thread: logs one line for the voices and layers the pools
  // refused since the last report (the render thread only counts them).
  // False when there were some.
  bool reportPoolRefusals();

  // ---- Fields, in order
  bool enabled;
  suChannelState channel;
  suAmbience ambience;
  int32_t instrumentNumber;
  double sampleRate;
  int32_t blockSize;
  waveDblBuf output;
  double levels[levelCount];
  int32_t port;
  int32_t channelIndex;

protected:
  // First, so they go last: every voice is deleted before them.
  suBlockPool m_voicePool;
  suBlockPool m_layerPool;
  suInstFile* m_instrument;
  suEventQueue m_noteQueue;
  suEventQueue m_controlQueue;
  suVoiceList m_playing;
  suVoiceList m_releasing;
  suVoiceList m_held;
  suVoiceFades m_stolen;
  suVoiceSlot m_slots[voiceSlotCount];
  uint8_t m_marks[markCount];
  double* m_output;
  qocItemHolder m_currentNote;
  qocItemHolder m_currentControl;

  // Appends the voice to list; a full list first gives up a place (see
  // stealFrom), so the voice is never lost.
  bool place(suVoiceList& list, suVoice* voice);
  // Moves one voice of the full list to the stolen fades: in the releasing
  // list the quietest (the oldest of equals), elsewhere the oldest.
  bool stealFrom(suVoiceList& list);
  // Posts through post, or logs the warning of a full queue.
  bool posted(bool ok, int line);
  // The event a holder keeps, as the queue's record.
  static suCmd* held(const qocItemHolder& holder);
};
