#pragma once
// The built-in sound source's workstation: it owns what the sound source
// needs at run time (formats, buses, effect sets, queues, the parameter
// table, the tap hub, the preview voices) and renders every output block.
//
// Threads: render and captureBlock run on the wave-output and wave-input
// callback threads and take no lock; every other operation runs on the
// interface thread, which changes what a block uses only through the
// command queue, single values (volumes, levels) and atomic swaps.

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "qoLock.h"
#include "qoStr.h"
#include "suAudioFormat.h"
#include "suAudioTap.h"
#include "suClipboard.h"
#include "suCommandDestroy.h"
#include "suCommandQueue.h"
#include "suCommandTap.h"
#include "suEventQueue.h"
#include "suFxCatalog.h"
#include "suFxSet.h"
#include "suInstInfoList.h"
#include "suOpenInstList.h"
#include "suParticipantList.h"
#include "suPerfItemList.h"
#include "suPerfMode.h"
#include "suSampleVoiceSet.h"
#include "suSoundJob.h"
#include "suSpcList.h"
#include "suAnalysisSet.h"
#include "suSweep.h"
#include "suTemperament.h"
#include "suRenderContext.h"
#include "suVqsInst.h"
#include "suWaveList.h"
#include "suWsDataServices.h"
#include "suWsParams.h"
#include "suWsInstMember.h"
#include "suWsRecordedList.h"
#include "waveDblBuf.h"
#include "waveGain.h"

struct HWND__;
class qoMemReader;
class qoWin;
class suFx;
class suInstContent;
class suInstFile;
class suBakeProgress;
class suKeyNode;
class suSampleVoice;
class suSoundTarget;
class suSoundWork;
class suTapListener;
class suTone;
class suWaveGen;
class suWaveItem;
class suAmbience;
class suOutputPoint;
class suWsObject;
class suWsWindows;
class suWsPartSetting;
class suFileRecord;
class suInstInfo;
class suPresetStore;
class suInstId;
class waveRenderReq;
class waveSample;

class suWs : public suRenderContext {
public:
  // The three effect sets by their stored order.
  static const int fxSetCount = 3;
  // Positions of the effect sets: aux 1..3 of 4, send and master chains
  // 1..8 of 9, a participant's inserts 1..12 of 13. Every position a set
  // offers is processed, cleared, copied and attached again (the stored
  // layout still counts 3, 7 and 7: fxPositions).
  static const int auxPositions = 4;
  static const int chainPositions = 9;
  static const int insertPositions = 13;
  static const int participantCapacity = 128;
  static const int queueCapacity = 1024;
  // The kind of the workstation's own queued changes (no kind of the
  // command table has it).
  static const int kindOwnCall = 100;
  // Commands a block's drain runs at most; the rest wait for the next
  // block, so a long queue never makes one block late.
  static constexpr int commandsPerBlock = 64;
  // Slots of the return ring a block's drain keeps free for what the
  // commands it runs post in turn (each runs at once and goes back too).
  static constexpr int returnReserve = 16;

  suWs();
  suWs(const suWs&) = delete;
  suWs& operator=(const suWs&) = delete;
  // No block runs any more: what the queues hold is destroyed with what it
  // hands over, the effect units at once, and the buses are freed.
  virtual ~suWs();

  // ---- Start-up and the object
  // The command queues take 1024 slots, the white noise becomes the first
  // wave, the instrument index is checked
  // (value: the owner window of its progress), the effect catalogue is built,
  // the default aux effects are set and the instrument member's items are
  // emptied. True.
  virtual bool startUp(intptr_t value);
  // The arrow and horizontal-resize cursors of the editors; value is kept.
  // True.
  virtual bool loadCursors(intptr_t value);
  // The instrument member's refresh. True.
  virtual bool refreshInstrumentMember();
  virtual bool isTwo(int n) const;
  // Both true.
  virtual bool acceptAny() const;
  virtual bool acceptAny2() const;
  // The largest tail (frames) an effect unit in force reports; at least 0.
  virtual int longestTail();
  virtual bool setSoundFlag(bool flag);
  virtual const char* soundDataProgressText() const;
  // The second table for 1, the third for 2, the first otherwise.
  virtual suTemperament* temperamentFor(int kind);
  // ---- Waves, file names, instrument documents and synthesis nodes
  // (interface thread)
  // The noise wave every run starts with (startUp appends it to waves
  // first): "ﾎﾜｲﾄﾉｲｽﾞ", 88200 frames of 64-bit float mono at 44100 Hz from
  // the shared classic rand seeded with 0, so every run gets the same one;
  // one region over all of it; normalised to a peak of 1.0. True.
  virtual bool makeWhiteNoise(suWaveItem& item);
  // The host's wave folder, a WAVE file dialog over owner; true with the
  // chosen file in path. False without a wave folder (logged) and when
  // nothing was chosen.
  virtual bool chooseWaveToOpen(qoWin* owner, qoStr& path);
  virtual bool chooseWaveToSave(qoWin* owner, qoStr& path);
  // The host's instrument folder + "\Work Preset"; empty without one.
  virtual qoStr workPresetFolder();
  // Advice on the file title of path against the form N-V-Q: the first
  // finding is asked about over owner and the answer is the result; true
  // without a finding, false (after a warning) for an empty title.
  virtual bool checkInstrumentFileName(qoWin* owner, const qoStr& path);
  // A new empty document of kind 1, 5 or 6; null for another kind.
  virtual suInstFile* createInstrumentDocument(int kind);
  // A new content named name holding one key map; null without memory.
  virtual suInstContent* createInstrument(const qoStr& name);
  // A wave generator of kind 1..5; null for another kind.
  virtual suWaveGen* createNodeA(int kind);
  // The same, its base frequency the first table's frequency of note; null
  // (logged) for another kind or a note outside 0..127, which has no
  // frequency.
  virtual suWaveGen* createWaveGenForNote(int kind, int note);
  // A tone of kind 1 (PCM) or 2 (synthesizer); null for another kind.
  virtual suTone* createNodeB(int kind);
  // A PCM tone whose base frequency is a and reference pitch b (Hz); its
  // first generator, when it has one, takes them too.
  virtual suTone* createNodeB1(double a, double b);
  // A key node of kind 1, 2 or 3 pitched at the first table's frequency of
  // note and finished; null (logged) for another kind or a note outside
  // 0..127.
  virtual suKeyNode* createNodeC(int kind, int note);
  // A main key node (kind 2) at note with its default sound, which it
  // renders through the workstation's services; null when it cannot be
  // made.
  virtual suKeyNode* createNodeC2(int note);
  // (Every document and node made here is the caller's.)
  // ---- What the sound data model asks of the workstation (installed as
  // its suWsServices while the workstation lives)
  // The workstation's loose waves: the first is the wave a noise generator
  // without a reference wave reads.
  virtual suWaveList* waveList();
  // One generator of a tone render is done; the receiver is the render's.
  // Counted in progressSteps. True.
  virtual bool progressStep(suBakeProgress* progress);
  virtual bool rebuildEffectCatalogue();
  // The number of positions stored per effect set 1..3 (0 for another
  // number). The workspace stores this many; the render processes more.
  virtual int fxPositions(int set) const;

  // ---- Formats and buses
  // Stores the format, reallocates the buses and tells every unit,
  // participant, the tap hub and the installed host (muiMain). False (logged) for a format nothing can
  // render (rate <= 0, frames < 0) or when memory runs out.
  virtual bool setOutputFormat(double rate, int bits, int frames);
  virtual bool setInputFormat(double rate, int bits, int frames);
  // which 1 output, 2 input; others 44100.0, 7, 0.
  virtual double rateOf(int which) const;
  virtual int typeCodeOf(int which) const;
  virtual int framesOf(int which) const;
  virtual bool freeAuxBuses();
  virtual bool allocAuxBuses();
  virtual bool freeSendBus();
  virtual bool allocSendBus();
  virtual bool freeMainBuses();
  virtual bool allocMainBuses();

  // ---- Volumes, levels and meters
  // Clamped to -1.0 .. 0.0; the master gain follows. True.
  virtual bool setMasterVolume(double value);
  virtual double masterVolume() const;
  // Clamped to -1.0 .. 1.0; the input gain follows. True.
  virtual bool setInputVolume(double value);
  virtual double inputVolume() const;
  // gain = 10^(12 v / 10) of both volumes. True.
  virtual bool updateGains();
  // x kept to 0 .. 1 (no number: 0); the output gain becomes x squared.
  virtual bool setOutputLevel(double x);
  virtual double outputLevel() const;
  // Whether either side clipped within the last half second.
  virtual bool clipState(bool& left, bool& right) const;
  // Frames since the block now playing started (0 once a block's time has
  // passed).
  virtual int framesSinceBlockStart() const;
  // No block for more than 1999 ms (also before the first one).
  virtual bool isOutputIdle() const;
  // An offline render on the interface thread (the WAVE export) has ended
  // and no device renders: the output is idle at once, as before its first
  // block, so the interface thread drains its own commands without waiting
  // out the 2 s. True.
  virtual bool endOfflineOutput();
  virtual bool isInputIdle() const;
  // The preview voices' level, kept to 0 .. 1; their gain is its square.
  virtual bool setPreviewLevel(double x);
  virtual double previewLevel() const;
  virtual double previewGain() const;

  // ---- The parameter table (parameter 1: the output level)
  // Parameter 1 sets the output level from the table. False for others.
  virtual bool applyParam(int id);
  virtual bool reapplyParam(int id, double ignored);
  virtual int paramKind(int id) const;
  // The table keeps value (0 .. 1), then it is applied.
  virtual bool setParam(int id, double value);
  virtual double paramValue(int id) const;

  // ---- Preview voices
  // A voice of the sample type code playing the request at the output
  // rate, window told command when it ends; none for a type without a
  // voice or when the set refuses it (the voice is then deleted).
  virtual suSampleVoice* startSampleVoice(qoWin* window, int32_t tag, intptr_t tag2, int32_t command,
                                          int32_t typeCode, const waveRenderReq& request);
  // Takes a mark already out of its wave: a command whose run, between
  // blocks, finishes every preview voice that plays the mark's loop block,
  // and which deletes the mark where it is freed (the interface thread).
  // With output idle (or before startUp) that is at once. False for null.
  virtual bool retireMark(waveSample* mark);

  // ---- The sound windows (installed by the sound windows' library)
  // Not owned; null uninstalls.
  virtual bool setWindows(suWsWindows* set);
  // Each answers false with no window set installed, and the first two
  // for a null object.
  virtual bool openParamWindow(void* object);
  virtual bool paramWindowFor(void* object);
  virtual bool openInInstrumentList(void* object);
  virtual int instrumentListValue();
  virtual bool instrumentListFlag();
  virtual bool shareInstrumentValue(int value);
  virtual bool refreshWindows();
  // The instrument-editor set's operations (suWsWindows); each answers null
  // without a window set or for a null instrument.
  virtual qoWin* openEditor(suInstFile* instrument);
  virtual qoWin* findEditor(suInstFile* instrument);
  virtual qoWin* detachEditor(suInstFile* instrument);
  // The sound-creation job for the target's sound, made by work, window
  // told as it goes (1407, 1408). False without target or work, or while
  // a job runs. Interface thread.
  virtual bool startSoundCreation(qoWin* window, suSoundTarget* target, suSoundWork* work);

  // ---- The render road (wave-output and wave-input threads)
  // One output block of frames frames of the sample type code, starting
  // at stream frame position: a share of the queued commands run
  // (commandsPerBlock at most; while another thread drains, none, and the
  // block is silent and handed to no listener), participants mixed with
  // their inserts and sends, the aux, send and master chains run, the
  // output written in segments cut at the timed events, the preview voices
  // added, the device block written and handed to the tap hub. A block
  // longer than the buses (or before any format) is written as silence,
  // logged once per format. Runs inside a suFloatGuard (flush-to-zero and
  // denormals-are-zero). The hub's answer.
  virtual bool render(void* buffer, int frames, int typeCode, int position);
  // False when the participant is disabled after its renderBlock.
  virtual bool renderPart(double* left, double* right, int position, suVqsInst* participant);
  virtual bool runAuxEffects(double* left, double* right, int frames);
  // False when aux position i is empty or its unit off.
  virtual bool runAuxEffect(double* left, double* right, double g, int i, int frames);
  virtual bool runSendChain(double* left, double* right, int frames);
  virtual bool applyMasterGain(double* left, double* right, int frames);
  virtual bool runMasterChain(int frames);
  virtual bool writeOutputSegment(double* outL, double* outR, const double* inL, const double* inR,
                                  int frames, double g);
  // Frames up to the next timed event or up to end; events due are applied
  // first. 0 when end < position.
  virtual int nextOutputSegment(int position, int end);
  // False when no event is held.
  virtual bool applyPendingEvent();
  // One captured block: input commands drained, the tap hub told.
  virtual bool captureBlock(const void* buffer, int frames, double rate, int typeCode);

  // ---- Command and event queues
  // Queues the command (taking it); while output is idle the drain runs on
  // this thread before the answer. A full queue refuses an ordinary
  // command (false, logged, destroyed); a command that hands over an
  // object waits, yielding, until a block frees a slot or this thread may
  // drain (drainUnlessRenderedElsewhere). False for none. What blocks'
  // drains handed back is freed first.
  virtual bool postCommand(suCommand* command);
  virtual bool postInputCommand(suCommand* command);
  // The interface thread's drain: runs every command queued now, each
  // freed (and a close finished) on this thread at once, then frees what
  // blocks' drains handed back. False at once when another drain runs.
  virtual bool drainCommands();
  // Frees the commands blocks' drains handed back, in the order they ran,
  // finishing the closes among them (the instrument destroyed, the host
  // told). Interface thread: it passes here on every posting, every wait
  // for a command and every drain of its own. False (nothing done) on a
  // block's drain or while another thread frees.
  virtual bool freeReturnedCommands();
  // Interface thread (freeReturnedCommands calls it there): logs what the
  // render threads only counted or kept, as they must not write the log
  // themselves: their trace lines, event records the pool refused them,
  // blocks the workstation's units refused, a block longer than the
  // buses. False when there was something to report.
  bool reportRenderRefusals();
  // The same for a thread that waits on a command's run, unless a block
  // may be under way on another thread: only while output is idle or when
  // the last block was rendered by this thread itself (an offline render,
  // as the WAVE export's). False when it did not drain.
  virtual bool drainUnlessRenderedElsewhere();
  virtual bool drainInputCommands();
  // Only id 1 (the output level) is queued, as a timed event. False for
  // other ids and when the event queue is full (logged).
  virtual bool postWorkstationParam(int position, int id, double value);
  // The output level in force: the last one posted while such events
  // wait, else the table's.
  virtual double levelInForce() const;
  // Every waiting workstation event is dropped and every participant
  // reset, as a command (at once while output is idle).
  virtual bool dropEvents();
  // While output is idle no block will take the waiting workstation events:
  // they are what an earlier performance left, and are dropped at once
  // (counted as taken; participants untouched). Nothing while blocks are
  // rendered or a drain runs (false). Any thread.
  virtual bool dropEventsIfIdle();
  virtual bool postPing(void* object);
  virtual bool postInputPing(void* object);
  virtual bool postPing2(void* object);
  // Kind 1. The block is read here (suWsState) and may be freed at once;
  // the fields only windows read are stored here too; the output filter
  // and the volumes, which the blocks read, go as a command that the drain
  // stores between two blocks, after the commands queued before it (before
  // the answer while output is idle). Never dropped by a full queue: the
  // poster waits as for a destroying command. No block, or an empty one,
  // loads nothing (true). False (logged) for a damaged record, whose
  // sections read before the damage load all the same.
  virtual bool postLoadState(const void* block, int size);
  virtual bool postSetObjectValue(HWND__* window, suWsObject* object, intptr_t value);
  virtual bool postSetMemberValue(HWND__* window, suWsObject* object, intptr_t value);
  virtual bool postSetAndApply(suWsObject* object, intptr_t value, HWND__* window, int flag);
  // Task 19: the object's format operation with (rate, c), or, for
  // postReapply (44100.0 and 0), its own stored format again.
  virtual bool postReapply(suWsObject* object);
  virtual bool postApplyFormat(suWsObject* object, double rate, intptr_t c);
  virtual bool postSet2(suWsObject* object, intptr_t a, intptr_t b);
  virtual bool postAddTap(suTapListener* listener);
  virtual bool postRemoveTap(suTapListener* listener);
  // The hub forgets the listener, then the object is destroyed.
  template <class T>
  bool postRemoveTapAndDestroy(T* object, suTapListener* listener) {
    return postCommand(suCommandRemoveTapAndDestroy::make(object, listener));
  }
  // True also for none (nothing posted).
  virtual bool postCloseInstrument(suInstFile* instrument);
  virtual bool postRelease(suWsObject* object);
  // The object is destroyed after the blocks that may use it. False for
  // none.
  template <class T>
  bool postDestroy(T* object) {
    return postCommand(suCommandDestroy::make(object));
  }
  template <class T>
  bool postCallAndDestroy(suWsObject* object, T* value) {
    return postCommand(suCommandCallAndDestroy::make(object, value));
  }
  template <class T>
  bool postCallAndDestroy2(suWsObject* object, T* value) {
    return postCommand(suCommandCallAndDestroy::make(object, value, suCommand::kindCallAndDestroy2));
  }
  // Kind 14: the unit is destroyed by the next drain.
  virtual bool postDeleteEffect(suFx* unit);
  // A variation taken out of an instrument the player may be playing: the
  // next drain stops the player's voices, then destroys the variation.
  // False (nothing taken) for a null player or variation.
  virtual bool releaseVariation(suVqsInst* player, suInstContent* variation);
  // The ambience editor's changes, built on the calling (interface) thread
  // with every buffer they need and taken by the renderer at the next
  // drain, which allocates and frees nothing for them. Replace: live takes
  // over replacement's content (taken, deleted with the command whatever
  // happens; null gives the default ambience) in live's own format: its
  // points, room and name at once, its enabled list and levels at the next
  // drain; id is posted to window when one is given, as a WM_COMMAND whose
  // lParam is live's old points (an suRoomItemList, or null) for the window
  // to delete once it no longer points at them. Rebuild: the enabled list
  // again after the point list changed (a new point gets its delay lines
  // here). Max time: a replacement like live whose longest delay is seconds,
  // its delay lines made for it (no window: the caller rebinds at once).
  // Tune: point's delays, gains and filters (every point's for null)
  // recomputed from its settings and the room and taken at the next drain.
  // False (replacement deleted) without a live ambience.
  virtual bool queueAmbienceReplace(suAmbience* live, suAmbience* replacement, HWND__* window, int id);
  virtual bool queueAmbienceRebuild(suAmbience* live);
  virtual bool queueAmbienceTune(suAmbience* live, suOutputPoint* point);
  virtual bool queueAmbienceMaxTime(suAmbience* live, double seconds);

  // ---- Participants (changed by queued commands, which run between
  // blocks)
  // The participant takes the output format and is appended when not
  // listed; a full list ignores it (logged).
  virtual bool addParticipant(suVqsInst* participant);
  virtual bool removeParticipant(suVqsInst* participant);
  virtual bool removeAllParticipants();
  virtual bool resetAllParticipants();
  // Its voices stop and its queued events are dropped.
  virtual bool resetParticipant(suVqsInst* participant);
  virtual bool isPreviewInstrument(const suInstFile* object) const;

  // ---- Players of the built-in source (what their part settings use)
  // Queues the player's joining (format given, appended once). True; false
  // for none.
  virtual bool registerPlayer(suVqsInst* player);
  // Removes the player and returns once the render no longer reaches it
  // (at once when called by the drain, while output is idle or from the
  // thread that rendered the last block). True when
  // it was registered.
  virtual bool unregisterPlayer(suVqsInst* player);
  // Every player of the render that plays instrument leaves it, silenced,
  // and is listed in out (at most participantCapacity); returns once the
  // render no longer reaches any of them. The list is the render's: it is
  // read where the drain runs, after what was queued before (a joining
  // still queued included). True.
  virtual bool takeOutPlayersOf(const suInstFile* instrument, std::vector<suVqsInst*>& out);
  // Its voices and queued events go, where the render runs (a queued
  // command). False for none.
  virtual bool takeBackPlayer(suVqsInst* player);
  // The tuning table a new voice of a player keeps: temperamentFor.
  const suTemperament* keyFrequencies(int32_t instrumentNumber) override;
  // The installed main-parameter window set opens the player's window;
  // false without one.
  bool showParamWindow(suVqsInst* player, int n, const char* title, bool flag) override;

  // ---- Effect positions
  // The unit takes the output format and the workstation.
  virtual bool attachObject(suFx* unit);
  virtual bool setDefaultAuxEffects();
  // Every position of destination takes a clone of source's unit there; a
  // displaced unit is destroyed through the queue.
  virtual bool copyEffectSet(suFxSet& destination, const suFxSet& source);
  virtual bool clearParticipantInserts(suVqsInst* participant);
  virtual bool replaceParticipantInsert(suVqsInst* participant, int i, suFx* unit);
  virtual suFx* detachParticipantInsert(suVqsInst* participant, int i);
  virtual bool clearParticipantInsert(suVqsInst* participant, int i);
  // Inserts 1..12 of participant move over from source (source's positions
  // are emptied: a unit has one owner).
  virtual bool copyParticipantInserts(suVqsInst* participant, suFxSet& source);
  virtual bool clearAuxEffects();
  // The swap takes effect at once; a displaced unit is destroyed by the
  // next drain, after which no block uses it. False (unit not taken) for a
  // position outside the set.
  virtual bool setAuxEffect(int i, suFx* unit);
  virtual bool clearAuxEffect(int i);
  virtual bool clearSendChain();
  virtual bool setSendEffect(int i, suFx* unit);
  virtual bool shiftSendChain(int i);
  // Units b .. j - 1 move one position on towards the free position j
  // found from a; b is left empty. False when no position is free.
  virtual bool shiftSendChainFrom(int a, int b);
  virtual suFx* detachSendEffect(int i);
  virtual bool clearSendEffect(int i);
  virtual bool clearMasterChain();
  virtual bool setMasterEffect(int i, suFx* unit);
  virtual bool shiftMasterChain(int i);
  virtual bool shiftMasterChainFrom(int a, int b);
  virtual suFx* detachMasterEffect(int i);
  virtual bool clearMasterEffect(int i);
  // The old unit (not destroyed); null for a position outside the set.
  virtual suFx* swapAuxEffect(int i, suFx* unit);
  virtual suFx* takeAuxEffect(int i);
  virtual suFx* auxEffect(int i) const;
  virtual suFx* swapSendEffect(int i, suFx* unit);
  virtual suFx* takeSendEffect(int i);
  virtual suFx* sendEffect(int i) const;
  virtual suFx* swapMasterEffect(int i, suFx* unit);
  virtual suFx* takeMasterEffect(int i);
  virtual suFx* masterEffect(int i) const;

  // ---- Per-source note messages
  // Notes and sound parameters of the built-in part sound settings, taking
  // effect at their frame inside the block that holds it. The settings have
  // no player yet to take them: the block consumes them (no voices sound);
  // the players' own event queues take them over once the settings hold
  // players. source is the sender's identity, never used to reach it.
  struct timedMessage {
    int kind;  // 2 note on, 3 note off, 4 sound parameter
    int frame;
    const void* source;
    int voice;
    int key;       // note or parameter number
    int velocity;  // velocity or parameter value
    int flags;
    double value;
  };
  enum { messageNoteOn = 2, messageNoteOff = 3, messageSoundParameter = 4 };
  // Messages waiting for their block; more are dropped.
  static constexpr int messageCapacity = 1024;
  // False when the queue is full.
  virtual bool noteOnAt(const void* source, int frame, int voice, int key, int velocity, int flags);
  virtual bool noteOffAt(const void* source, int frame, int voice, int key, int velocity);
  // A sound parameter (1..40) of the sender's instrument.
  virtual bool parameterAt(const void* source, int frame, int parameter, int value);
  // Drops every waiting message; true.
  virtual bool clearMessages();
  virtual int messageCount();
  // A copy of waiting message index; false outside the queue.
  virtual bool messageAt(int index, timedMessage* out);
  // The messages the last block consumed, in order, and how many.
  timedMessage played[messageCapacity];
  int playedCount;

  // ---- Members, in the order they are made
  suAudioFormat outFormat;
  suAudioFormat inFormat;
  suAudioTap tap;
  // Tuning tables: the first is the default (kinds other than 1 and 2).
  suTemperament temperaments[3];
  suFxCatalog fxCatalog;
  suOpenInstList openInstruments;
  suWsParams params;
  suCommandQueue commands;       // output side
  suCommandQueue inputCommands;  // input side
  // Commands a block's drain has run, handed back to be freed on the
  // interface thread (freeReturnedCommands); 1024 slots from startUp. A
  // block's drain takes no more commands than it has slots for.
  suCommandQueue returnedCommands;
  suEventQueue events;           // timed workstation events
  // The instrument list's last storage space and subfolder (empty at
  // start), kept in the settings record.
  qoStr lastSpace;
  qoStr lastSubfolder;
  // Settings of the editors. editorFlagA is the tone editor's switch and
  // editorInt its view type (1..5); both are kept in the settings record.
  bool editorFlagA;
  bool editorFlagB;
  int editorInt;
  int settingKind;
  int settingValue;
  double levelFactor;  // the master level factor the workspace stores
  double outputLevelScale;  // 1.0, never changed
  int editorSetting;
  int editorCount;
  bool editorFlagC;
  // The workstation's own instrument member. Its settings part is what the
  // instruments the workstation saves take from the settings: the rights
  // and contact texts and the recording's wave display flag (the host
  // copies them in at start-up). Recorded objects attach to it (task 24).
  suWsInstMember instrumentMember;
  // What the recording panel handed over (task 24); owned. Declared after
  // the record its objects attach to, so they go first.
  suWsRecordedList recorded;
  // One stage per output drain (the drain's first step).
  suSoundJob soundJob;
  waveGain gain;  // -12 dB
  double editorFraction;
  bool soundFlag;
  // When set, releasing a play button does not stop an audition.
  uint8_t holdFlag = 0;
  suFxSet auxEffects;   // 4 positions
  suFxSet sendChain;    // 9
  suFxSet masterChain;  // 9
  // Bus blocks of one output block; aux bus 0 is never allocated.
  waveDblBuf auxBusL[4];
  waveDblBuf auxBusR[4];
  waveDblBuf sendBusL, sendBusR;
  waveDblBuf mixBusL, mixBusR;
  waveDblBuf masterBusL, masterBusR;
  waveDblBuf outBusL, outBusR;
  // The channel sets over the buses, refreshed with them.
  double* sendPair[2];
  double* mixPair[2];
  double* masterPair[2];
  // The three preview part sound settings, held as the players they embed:
  // the sound side's own record of them.
  suVqsInst previews[3];
  // What the render walks every block (not owned).
  suParticipantList participants;
  suSampleVoiceSet voices;
  // The sound editors' clipboard; its content outlives their windows.
  suClipboard clipboard;

  // ---- The saved state (the settings record; the application settings
  // keep its block)
  // The state in size bytes at block is loaded as postLoadState loads it,
  // so that a load while blocks render never changes a block under way:
  // with output idle (start-up) all of it before the answer.
  virtual bool loadState(const void* block, int size);
  // The workstation's performance items (owned): old settings records
  // empty them.
  suPerfItemList perfItems;
  // The rest of the tone set-up the workspace stores with the items, and
  // the spectrum set a score stores.
  suSweep sweep;
  suPerfMode perfMode;
  suAnalysisSet spectrum;

  // ---- What the workspace records need (suWsWorkspace.cpp)
  // The reset task of channels 1 to 7, in this order, on the task queue.
  // True.
  virtual bool resetChannels();
  // Clamped to -1.0 .. 0.0, the master attenuation (setMasterVolume). True.
  virtual bool setAttenuation(double value);
  // The services the workstation installed (its effect sets and
  // catalogue), for codecs that take them.
  virtual suWsServices* services();

  // ---- Instruments of old workspaces (suWsLegacyInst.cpp)
  // A kind-1 document in state 5 whose header has path, keeps error and
  // says in its third free text that the instrument is missing; the
  // caller's.
  virtual suInstFile* makePlaceholder(const suPresetStore& header, int error);
  // Appended to the instrument documents unless they hold it already;
  // answers document (null for null).
  virtual suInstFile* addInstFile(suInstFile* document);
  // The part plays document; null clears the part's instrument. True.
  virtual bool assignInstrument(suVqsInst& part, suInstFile* document);

  // ---- Parts of old workspaces (suWsLegacyParts.cpp)
  // Every insert position of target (1 .. count - 1) takes a copy of
  // source's unit there; a replaced unit goes to the task queue. True.
  virtual bool copyEffects(suFxSet& target, const suFxSet& source);
  // The part's insert positions 1 .. count - 1 take what the workstation
  // gives for them; what they held goes to the task queue. True.
  virtual bool preparePart(suVqsInst& part);

  // The workstation's loose waves (owned).
  suWaveList waves;
  // Generators finished in the tone renders so far.
  int progressSteps;

  // ---- Render state
  std::atomic<double> masterGain;  // written by the interface thread, read per block
  std::atomic<double> inputGain;
  // Written by the render thread, read whole by the monitor.
  std::atomic<double> outputPeakL, outputPeakR;
  std::atomic<double> outputClipHoldL, outputClipHoldR;
  std::atomic<uint32_t> lastOutputTime;
  std::atomic<uint32_t> lastInputTime;
  std::atomic<bool> outputLate;
  std::atomic<bool> inputLate;
  // The editors' colour and cursors.
  uint32_t editorColour;  // RGB 255, 80, 80
  void* arrowCursor;
  void* sizeCursor;
  intptr_t cursorValue;

  // ---- The instrument catalogue and the open instruments (interface
  // thread; closeInstrument also inside the drain of command kind 13)
  // The places instruments are filed in, and the catalogue of their files
  // kept in the index file between runs.
  suSpcList presetList;
  suInstInfoList instInfo;
  // The preset list refreshed and the files listed: when the index cannot
  // be read or keeps another number of files, updateInstrumentList (owner,
  // 0). False, with nothing read, without a sound folder (the installer
  // and tests run without one and must see no progress window).
  virtual bool checkInstrumentIndex(HWND__* owner);
  // The catalogue synchronised with the files now in the preset tree
  // (force when flag is not 0) and its index saved, under a progress window
  // over owner that stays a second. True.
  virtual bool updateInstrumentList(HWND__* owner, int flag);
  // The same over files a caller collected, with the preset list refreshed
  // first and the audio instrument list kept from redrawing meanwhile.
  virtual bool rebuildInstrumentList(HWND__* owner, const qoPtrList<suFileRecord*>& files, int flag);
  // The preset tree listed again and the catalogue rebuilt from it, under
  // the progress window that stays a second (the replaceable wait). True.
  virtual bool refreshInstrumentList(HWND__* owner);
  // Listed once; answers the instrument (null for null or when the list
  // cannot take it, the instrument then deleted).
  virtual suInstFile* registerInstrument(suInstFile* instrument);
  // Players let go of it, then the host told and it is destroyed (through
  // the list when listed). False for null. While output is idle (or this
  // thread renders the blocks) the commands queued before it run first and
  // the close is done before the answer; while blocks render elsewhere it
  // is queued (postCloseInstrument). Inside a drain only the players let
  // go: the rest follows where the command is freed.
  virtual bool closeInstrument(suInstFile* instrument);
  // The render's share of a close, run by the drain: no player keeps the
  // instrument (their voices go first, as they play from it). True.
  virtual bool letGoOfInstrument(const suInstFile* instrument);
  // The interface's share, once no block reads it: the host's three
  // notices, then it leaves the open instruments and is destroyed (an
  // unlisted one directly), then the instrument list hears of it. True.
  virtual bool finishClose(suInstFile* instrument);
  // The catalogue entry of the instrument code (1..192): an installed
  // instrument of that code, else a work instrument of its category; null.
  virtual suInstInfo* findInstrumentFile(int code);
  // The open instrument of that entry's file, else the file read (with a
  // progress over the main window) and registered; null when there is no
  // such file or it cannot be read.
  virtual suInstFile* loadInstrument(int code);
  // The factory instrument that plays an instrument code (1..128 the
  // family of the program, 129 the drum kit; suFactorySet): the open one
  // of its file, else the file read from the host's factory preset folder
  // and registered. Read when a part first asks, never at start-up. Null
  // when the code has no member or the file cannot be read.
  virtual suInstFile* factoryInstrument(int code);
  // The factory instruments that no player or preview plays from and that
  // hold no unsaved edit are closed (their editors first): a score's parts
  // read them, and once its parts are gone they only hold memory. One whose
  // close is still queued is not handed out again by factoryInstrument.
  // Answers how many were closed.
  virtual int releaseUnusedFactoryInstruments();
  // Through the sound-source file reader; true when it answers 0.
  virtual bool readInstrumentFile(const qoStr& path, suInstFile** out);
  virtual bool readInstrumentHeader(const qoStr& path, suPresetStore& header);
  virtual bool readInstrumentHeader2(const qoStr& path, suInstId& id, suPresetStore& header);
  // A kind-1 placeholder in state 5 for a file that cannot be read, named
  // from the path and keeping the code; the caller owns it.
  virtual suInstFile* missingInstrument(const qoStr& path, int code);
  // To the recorded path (the header's, else the one its place composes);
  // with none, through the instrument's save-as. The save's answer.
  virtual bool saveInstrument(qoWin* window, suInstFile* instrument);
  // 4 unchanged or after yes (saved) or no (the host drops the changes);
  // 3 after cancel or a failed save.
  virtual int askSaveAudioInstrument(qoWin* window, suInstFile* instrument);
  // ---- Reading an instrument again (suWsReload.cpp)
  // The document read again from its file in place, its edits dropped: the
  // players playing it leave the render meanwhile and come back bound to
  // the new contents. False (logged) for none or a failed read.
  virtual bool reloadDocument(suBakeProgress* progress, suInstFile* instrument);
  // The part's participant reset, its variation index switched in (and
  // the text handed to it when not empty). With closeOld the instrument
  // the switch gave up is closed through the queue and the answer is null;
  // otherwise that instrument, now the caller's.
  virtual suInstFile* replaceInstrument(suWsPartSetting* part, int index, const qoStr& text, bool closeOld);

  // ---- The tone editor's analysers and time axis (suWsAnalysers.cpp)
  // An analyser of 2^bits points feeding set from the output (engine 0)
  // and the input (engine 1). It is built between two blocks: the set's
  // engines take the size and the device rates, then the tap hub takes the
  // analyser. A set analysed already loses its old analyser first. The
  // answer is the analyser, the workstation's until stopAnalysis or its
  // end; null (logged) for a null set, bits outside 8 .. 12 or no memory.
  virtual suTapListener* buildAnalyser(int bits, suAnalysisSet* set);
  // The set's analyser leaves the hub and is destroyed. Returns once no
  // block can feed the set any more, so its owner may free it. True also
  // when none runs; false for none.
  virtual bool stopAnalysis(suAnalysisSet* set);
  // The set's running analyser, or null.
  virtual suTapListener* analyserOf(const suAnalysisSet* set) const;
  // Mode 2: the layer's time axis laid out unscaled (its filter frames'
  // and frames' scaled starts from their own times, the envelope and pitch
  // curve at scale 1), which is what its duration reads; true, also
  // without a layer. False while a sound creation runs (its stages lay the
  // tones out on the output thread) and, logged, for another mode.
  virtual bool update(int mode, suTone* layer = nullptr);

private:
  std::atomic<double> m_masterVolume;
  std::atomic<double> m_inputVolume;
  double m_outputLevel;
  double m_previewLevel;
  suWsWindows* m_windows;
  // Installed from construction to destruction.
  suWsDataServices m_dataServices;
  // The event taken from the event queue and not yet due (render thread).
  suCmd* m_heldEvent;
  // Whether a block was rendered or captured yet: before the first one the
  // side is idle and its blocks late whatever the clock reads.
  std::atomic<bool> m_outputStarted;
  std::atomic<bool> m_inputStarted;
  std::atomic<bool> m_drainBusy;
  // The thread that made the workstation: its interface thread. A block
  // rendered there (an offline render) frees its commands at once.
  unsigned long m_interfaceThread;
  // Whether the drain under way hands its commands back (a block's drain
  // off the interface thread). Drain thread only.
  bool m_handBack;
  // Held while one thread frees the returned commands.
  std::atomic<bool> m_freeingReturned;
  // The thread running the output drain (0 when none): a command posted
  // from there runs at once, as the queue may be full with nobody else to
  // empty it.
  std::atomic<unsigned long> m_drainThread;
  // Factory instruments whose close is queued (interface thread).
  qoPtrList<const suInstFile*> m_releasingFactory;
  // Whether path is the file of a member of the factory set in folder.
  static bool isFactoryPath(const qoStr& folder, const qoStr& path);
  // The thread of the block begun last (0 before the first one), noted
  // before the block drains.
  std::atomic<unsigned long> m_renderThread;
  std::atomic<bool> m_inputDrainBusy;
  // Level events posted and taken (applied or dropped), and the last level
  // posted: while they differ, that level is the one in force.
  std::atomic<uint32_t> m_levelsPosted;
  std::atomic<uint32_t> m_levelsTaken;
  std::atomic<double> m_lastPostedLevel;
  // A block longer than the buses, once per format: 0 none yet, 1 seen by
  // the render and not yet logged, 2 logged.
  std::atomic<int> m_longBlock;
  // The body of every drain, run holding the busy flag: a block's drain
  // runs at most commandsPerBlock commands and hands them back when off
  // the interface thread; any other drain runs what is queued now.
  bool runDrain(bool block);
  // The drain of a block: one try, false when another drain runs.
  bool drainForBlock();
  // The interface's drain while output is idle, decided holding the flag
  // (a block that starts meanwhile finds the flag taken). False when a
  // block may be under way or another drain runs.
  bool drainIfIdle();
  // Kind by kind, what follows a command's run where it is freed; then it
  // is deleted.
  bool releaseCommand(suCommand* command);
  int busFrames() const;
  bool pushOrWait(suCommandQueue& queue, suCommand* command, bool output);
  // Waits, draining where this thread may, until a posted command has set
  // state above 0 (run, or destroyed unrun).
  void awaitCommand(const std::atomic<int>& state);
  // After the drain ran it: handed back when the drain hands back (freed
  // at once when the ring has no slot, which its reserve rules out),
  // otherwise released here.
  bool finishCommand(suCommand* command);
  bool executeCommand(suCommand* command);
  bool takeEvent(suCmd* event);
  // The workstation's own queued changes, run by the drain.
  bool postOwnCall(bool (suWs::*call)(suVqsInst*), suVqsInst* participant);
  bool dropEventsNow(suVqsInst*);
  bool addNow(suVqsInst* participant);
  bool removeNow(suVqsInst* participant);
  bool removeAllNow(suVqsInst*);
  bool resetNow(suVqsInst* participant);
  bool resetAllNow(suVqsInst*);
  bool writeSilence(void* buffer, int frames, int typeCode);
  // A chain's positions first .. last on the channel set source (ch
  // channels), which becomes the last running unit's output set.
  bool runChain(suFxSet& set, int first, int last, double**& source, int& ch, int frames);
  suFx* swapIn(suFxSet& set, int i, suFx* unit);
  bool setEffect(suFxSet& set, int i, suFx* unit);
  bool clearEffect(suFxSet& set, int i);
  bool shiftChainFrom(suFxSet& set, int a, int b);
  // The block's messages leave the queue in order (render thread).
  bool consumeMessages(int end);
  bool pushMessage(const timedMessage& message);
  qoLock m_messageLock;  // the senders are other threads than the render
  // The running analysers and the sets they feed (interface thread; the
  // workstation owns each analyser until its stop is queued).
  std::vector<std::pair<suAnalysisSet*, suTapListener*>> m_analysers;
  // Queues the removal and destruction of entry's analyser; the entry
  // leaves the list. The answer is the stop's completion flag (1 run,
  // 2 dropped unrun), or null when it could not be queued.
  std::shared_ptr<std::atomic<int>> postAnalyserStop(size_t entry);
  timedMessage m_messages[messageCapacity];
  int m_messageCount;
};
