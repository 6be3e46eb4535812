/*
 * Sets up and tears down a workstation and keeps what its output blocks work from: formats, buses,
 * gains, preview voices and per-source messages. startUp has to follow construction, because the
 * command queues hold no slots before it. setOutputFormat sizes the buses from the stored frame
 * count and passes the format on to effect units, participants, the tap hub, instruments and the
 * host. Volumes and levels are clamped and turned into gains at once. Messages enter a shared
 * array under a lock, and consumeMessages moves the due ones into played for one block.
 */
#include "suWs.h"

#include <windows.h>

#include <cmath>
#include <new>

#include "muiMain.h"
#include "qoClock.h"
#include "qoLevel.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "suFxWsLink.h"
#include "suSampleVoice.h"
#include "suTapListener.h"
#include "suWaveItem.h"
#include "suWsWindows.h"
#include "waveBuffer.h"

static const char* const kWsTag = "suWs";

namespace {

// The effect units' way up to a workstation (attach and retire), installed
// by the first workstation made.
class suWsFxLink : public suFxWsLink {
public:
  // A null workstation is answered with false, 0 or null by each operation of the link, so a unit
  // that has none yet can still ask.
  bool attachEffect(suWs* ws, suFx* unit) override { return ws && ws->attachObject(unit); }
  bool retireEffect(suWs* ws, suFx* unit) override { return ws && ws->postDeleteEffect(unit); }
  int blockFrames(suWs* ws) override { return ws ? ws->outFormat.frames : 0; }
  double sampleRate(suWs* ws) override { return ws ? ws->outFormat.rate : 0.0; }
  suSource* startPreview(suWs* ws, const waveBuffer& wave, double rate) override;
  bool stopPreview(suWs* ws, suSource* voice) override { return ws && voice && ws->voices.stop(voice); }
};

suSource* suWsFxLink::startPreview(suWs* ws, const waveBuffer& wave, double rate) {
  // The rate test is written as a negation so that a NaN is refused along with zero and negative
  // rates.
  if (!ws || !wave.data || wave.frameCount < 1 || !(rate > 0.0)) {
    traceLog("E:%s:%d\n", kWsTag, 40);
    return nullptr;
  }
  // Until play is called the voice belongs to this function; afterwards only play's answer may be
  // used, as a refused voice is already gone.
  suSampleVoice* voice = ws->voices.createVoice(wave.typeCode);
  if (!voice) return nullptr;
  // No window to tell when it ends: the caller stops it.
  voice->setupOneShot(nullptr, 0, 0, wave.data, 0, wave.frameCount, 0, rate, ws->outFormat.rate, 1.0,
                      1.0);
  // play deletes a voice it cannot take.
  return ws->voices.play(nullptr, 0, voice);
}

// Holds no state: every call names its workstation, so this one object serves however many exist.
suWsFxLink g_wsFxLink;

}  // namespace

suWs::suWs()
    : playedCount(0),
      editorFlagA(true),
      editorFlagB(true),
      editorInt(2),
      settingKind(1),
      settingValue(100),
      levelFactor(1.0),
      outputLevelScale(1.0),
      editorSetting(64),
      editorCount(8),
      editorFlagC(true),
      editorFraction(0.1),
      soundFlag(false),
      sendPair{nullptr, nullptr},
      mixPair{nullptr, nullptr},
      masterPair{nullptr, nullptr},
      progressSteps(0),
      masterGain(1.0),
      inputGain(1.0),
      outputPeakL(0.0),
      outputPeakR(0.0),
      outputClipHoldL(0.0),
      outputClipHoldR(0.0),
      lastOutputTime(0),
      lastInputTime(0),
      outputLate(false),
      inputLate(false),
      editorColour(255u | (80u << 8) | (80u << 16)),
      arrowCursor(nullptr),
      sizeCursor(nullptr),
      cursorValue(0),
      m_masterVolume(0.0),
      m_inputVolume(0.0),
      m_outputLevel(1.0),
      m_previewLevel(0.5),
      m_windows(nullptr),
      m_dataServices(*this),
      m_heldEvent(nullptr),
      m_outputStarted(false),
      m_inputStarted(false),
      m_drainBusy(false),
      m_interfaceThread(GetCurrentThreadId()),
      m_handBack(false),
      m_freeingReturned(false),
      m_drainThread(0),
      m_renderThread(0),
      m_inputDrainBusy(false),
      m_levelsPosted(0),
      m_levelsTaken(0),
      m_lastPostedLevel(1.0),
      m_longBlock(0),
      m_messageCount(0) {
  // The command queues stay at 0 slots until startUp.
  events.setCapacity(queueCapacity);
  for (suTemperament& table : temperaments) table.setDefaults();
  gain.setDecibels(-12.0);
  // Position 0 of each set stays unused, so 4 slots give aux positions 1 to 3 and 9 slots give
  // chain positions 1 to 8.
  auxEffects.resize(auxPositions);
  sendChain.resize(chainPositions);
  masterChain.resize(chainPositions);
  // Both volumes start at 0.0, which makes both gains 1.0.
  updateGains();
  setOutputLevel(1.0);
  participants.setCapacity(participantCapacity);
  // A later workstation finds the link installed and leaves it alone.
  if (!suFxWsLink::installed()) suFxWsLink::install(&g_wsFxLink);
  // The first workstation serves the data model; services installed before
  // it (a test's own) stay.
  if (!suWsServices::installed()) suWsServices::install(&m_dataServices);
}

suWs::~suWs() {
  suWsServices::uninstall(&m_dataServices);
  // No block runs any more: the closes blocks began are finished, what the
  // queues still hold for destruction is destroyed with them, the units at
  // once.
  freeReturnedCommands();
  // The list does not own its participants; clearing it only forgets them.
  participants.clear();
  commands.clear();
  inputCommands.clear();
  returnedCommands.clear();
  // The analysers still listed are the workstation's: no block feeds them
  // any more (a stop still queued destroyed its own with the queue).
  for (auto& entry : m_analysers) delete entry.second;
  m_analysers.clear();
  // A held event has already left the event queue, so clearing that queue would not free it.
  delete m_heldEvent;
  m_heldEvent = nullptr;
  auxEffects.deleteAll();
  sendChain.deleteAll();
  masterChain.deleteAll();
  freeAuxBuses();
  freeSendBus();
  freeMainBuses();
}

// ---- Start-up and the object

bool suWs::startUp(intptr_t value) {
  commands.setCapacity(queueCapacity);
  inputCommands.setCapacity(queueCapacity);
  returnedCommands.setCapacity(queueCapacity);
  // The noise comes first: a noise generator without a wave of its own
  // reads the first wave.
  if (suWaveItem* noise = waves.append(new (std::nothrow) suWaveItem())) {
    // The item is filled after the list has taken it, so the list owns it. If the append fails,
    // start-up logs it, carries on without the noise and still answers true.
    makeWhiteNoise(*noise);
  } else {
    traceLog("E:%s:%d\n", kWsTag, __LINE__);
  }
  checkInstrumentIndex(reinterpret_cast<HWND__*>(value));
  rebuildEffectCatalogue();
  setDefaultAuxEffects();
  instrumentMember.clearItems();
  return true;
}

bool suWs::refreshInstrumentMember() {
  return instrumentMember.refresh(0);
}

suTemperament* suWs::temperamentFor(int kind) {
  return kind == 1 ? &temperaments[1] : kind == 2 ? &temperaments[2] : &temperaments[0];
}

bool suWs::rebuildEffectCatalogue() {
  return fxCatalog.build();
}

// Takes the longest single tail, not the sum along the signal path: tails of 4800 in the aux set,
// 9600 in the send chain and 2400 among the inserts give 9600.
int suWs::longestTail() {
  int longest = 0;
  const suFxSet* sets[] = {&auxEffects, &sendChain, &masterChain};
  for (const suFxSet* set : sets) {
    const int tail = set->maxTailFrames();
    if (tail > longest) longest = tail;
  }
  const int inserts = participants.longestInsertTail();
  return inserts > longest ? inserts : longest;
}

bool suWs::loadCursors(intptr_t value) {
  // With a null instance these are shared system cursors, which must not be destroyed; that is why
  // the destructor leaves them alone.
  arrowCursor = LoadCursorA(nullptr, IDC_ARROW);
  sizeCursor = LoadCursorA(nullptr, IDC_SIZEWE);
  cursorValue = value;
  return true;
}

bool suWs::isTwo(int n) const {
  return n == 2;
}

bool suWs::acceptAny() const {
  return true;
}

bool suWs::acceptAny2() const {
  return true;
}

bool suWs::setSoundFlag(bool flag) {
  soundFlag = flag;
  return true;
}

suWaveList* suWs::waveList() { return &waves; }

// The receiver is ignored; only the workstation's running count changes, and nothing here sets it
// back.
bool suWs::progressStep(suBakeProgress*) {
  ++progressSteps;
  return true;
}

const char* suWs::soundDataProgressText() const {
  return "ｻｳﾝﾄﾞﾃﾞｰﾀを作成しています。";
}

int suWs::fxPositions(int set) const {
  switch (set) {
    case 1: return 3;
    case 2:
    case 3: return 7;
    default: return 0;
  }
}

// ---- Formats and buses

bool suWs::setOutputFormat(double rate, int bits, int frames) {
  // A refused format leaves the stored one and its buses untouched. 0 frames is accepted and
  // leaves the buses empty. The buses are released and made again below without a lock, so no
  // block may be rendering meanwhile.
  if (!(rate > 0.0) || frames < 0) {
    traceLog("E:%s:%d\n", kWsTag, 30);
    return false;
  }
  // Stored before any bus is made, because the bus allocators read the frame count from here.
  outFormat.rate = rate;
  outFormat.bits = bits;
  outFormat.frames = frames;
  // What the blocks of the old format left to say is said first.
  reportRenderRefusals();
  // Rearms the once-per-format log entry for a block that is too long. Resetting it before the
  // report above would lose one seen but not yet logged.
  m_longBlock.store(0);
  bool ok = allocAuxBuses();
  // The call stands left of the && so that it runs even after an earlier failure; the bus
  // allocators use the same order.
  ok = allocSendBus() && ok;
  ok = allocMainBuses() && ok;
  if (!ok) {
    // Half a set of buses would let a block mix past the missing ones.
    freeAuxBuses();
    freeSendBus();
    freeMainBuses();
    traceLog("E:%s:%d\n", kWsTag, 31);
  }
  // Every position a set offers takes the new format (not only those the
  // stored layout counts).
  suFxSet* sets[] = {&auxEffects, &sendChain, &masterChain};
  // Runs even when the buses could not be made: the new format stays in force everywhere, and only
  // the answer tells of the failure.
  for (suFxSet* set : sets) {
    for (int i = 1; i < set->count(); ++i) attachObject(set->get(i));
  }
  participants.setFormatAll(rate, frames);
  tap.setOutputFormat(rate, frames);
  instrumentMember.setFormat(rate, bits, frames);
  openInstruments.setOutputFormatAll(rate, bits, frames);
  // The host hears last, so whatever it asks in return already meets the new format.
  if (muiMain* host = muiMain::instance()) host->onOutputFormatChanged(rate, frames);
  return ok;
}

bool suWs::setInputFormat(double rate, int bits, int frames) {
  if (!(rate > 0.0) || frames < 0) {
    traceLog("E:%s:%d\n", kWsTag, 32);
    return false;
  }
  inFormat.rate = rate;
  inFormat.bits = bits;
  inFormat.frames = frames;
  // No bus depends on the input format, so nothing here can run out of memory.
  tap.setInputFormat(rate, frames);
  instrumentMember.setFormat(rate, bits, frames);
  openInstruments.setInputFormatAll(rate, bits, frames);
  if (muiMain* host = muiMain::instance()) host->onInputFormatChanged(rate, frames);
  return true;
}

double suWs::rateOf(int which) const {
  return which == 1 ? outFormat.rate : which == 2 ? inFormat.rate : 44100.0;
}

int suWs::typeCodeOf(int which) const {
  return which == 1 ? outFormat.typeCode() : which == 2 ? inFormat.typeCode() : 7;
}

int suWs::framesOf(int which) const {
  return which == 1 ? outFormat.frames : which == 2 ? inFormat.frames : 0;
}

bool suWs::freeAuxBuses() {
  for (int i = 1; i < 4; ++i) {
    auxBusL[i].release();
    auxBusR[i].release();
  }
  return true;
}

// A bus of n cleared doubles; n 0 leaves it empty.
static bool allocBus(waveDblBuf& bus, int n) {
  bus.release();
  // An empty bus is a success, so a format of 0 frames is not reported as a lack of memory.
  if (n < 1) return true;
  // A buffer of another length than asked for counts as a failure, since mixing relies on equal
  // lengths.
  if (!bus.allocate(n) || bus.count != n) return false;
  bus.zero();
  return true;
}

bool suWs::allocAuxBuses() {
  freeAuxBuses();
  bool ok = true;
  for (int i = 1; i < 4; ++i) {
    ok = allocBus(auxBusL[i], outFormat.frames) && ok;
    ok = allocBus(auxBusR[i], outFormat.frames) && ok;
  }
  return ok;
}

bool suWs::freeSendBus() {
  sendBusL.release();
  sendBusR.release();
  // The pair only borrows the bus memory, so it is cleared with the release; otherwise it would
  // point at freed samples.
  sendPair[0] = sendPair[1] = nullptr;
  return true;
}

bool suWs::allocSendBus() {
  freeSendBus();
  bool ok = allocBus(sendBusL, outFormat.frames);
  ok = allocBus(sendBusR, outFormat.frames) && ok;
  // Taken again after each allocation, because the new buffers may lie elsewhere.
  sendPair[0] = sendBusL.data;
  sendPair[1] = sendBusR.data;
  return ok;
}

bool suWs::freeMainBuses() {
  mixBusL.release();
  mixBusR.release();
  masterBusL.release();
  masterBusR.release();
  outBusL.release();
  outBusR.release();
  mixPair[0] = mixPair[1] = nullptr;
  masterPair[0] = masterPair[1] = nullptr;
  return true;
}

bool suWs::allocMainBuses() {
  freeMainBuses();
  bool ok = allocBus(mixBusL, outFormat.frames);
  ok = allocBus(mixBusR, outFormat.frames) && ok;
  ok = allocBus(masterBusL, outFormat.frames) && ok;
  ok = allocBus(masterBusR, outFormat.frames) && ok;
  ok = allocBus(outBusL, outFormat.frames) && ok;
  ok = allocBus(outBusR, outFormat.frames) && ok;
  mixPair[0] = mixBusL.data;
  mixPair[1] = mixBusR.data;
  masterPair[0] = masterBusL.data;
  masterPair[1] = masterBusR.data;
  return ok;
}

// The frames every bus holds: 0 while any is missing, so a block is never
// mixed past a bus.
int suWs::busFrames() const {
  // All 14 buses count. If one held 256 frames and the others 512, the answer would be 256; a
  // single bus without data makes it 0.
  const waveDblBuf* buses[] = {&auxBusL[1], &auxBusR[1], &auxBusL[2], &auxBusR[2], &auxBusL[3],
                               &auxBusR[3], &sendBusL,   &sendBusR,   &mixBusL,    &mixBusR,
                               &masterBusL, &masterBusR, &outBusL,    &outBusR};
  int n = buses[0]->data ? buses[0]->count : 0;
  for (const waveDblBuf* bus : buses) {
    if (!bus->data) return 0;
    if (bus->count < n) n = bus->count;
  }
  return n;
}

// ---- Volumes, levels and meters

bool suWs::setMasterVolume(double value) {
  // The negated test also catches a NaN, which becomes -1.0, the quietest setting, rather than
  // reaching the gain.
  if (!(value >= -1.0)) value = -1.0;
  if (value > 0.0) value = 0.0;
  m_masterVolume = value;
  return updateGains();
}

double suWs::masterVolume() const {
  return m_masterVolume;
}

bool suWs::setInputVolume(double value) {
  if (!(value >= -1.0)) value = -1.0;
  if (value > 1.0) value = 1.0;
  m_inputVolume = value;
  return updateGains();
}

double suWs::inputVolume() const {
  return m_inputVolume;
}

bool suWs::updateGains() {
  // A volume step of 1.0 is worth 12 dB, taken as a power ratio: 0.0 gives 1.0, -1.0 gives about
  // 0.063, and an input volume of 1.0 gives about 15.8.
  masterGain = dbToPower(12.0 * m_masterVolume);
  inputGain = dbToPower(12.0 * m_inputVolume);
  return true;
}

bool suWs::setOutputLevel(double x) {
  if (!(x >= 0.0)) x = 0.0;
  if (x > 1.0) x = 1.0;
  // The scale is applied before squaring, so it acts squared too. With the scale at 1.0, x = 0.5
  // is stored as 0.25.
  const double scaled = outputLevelScale * x;
  m_outputLevel = scaled * scaled;
  return true;
}

// Answers the squared gain, not the x that was set. Handing it back to setOutputLevel would square
// it again: 0.5 becomes 0.25, then 0.0625.
double suWs::outputLevel() const {
  return m_outputLevel;
}

bool suWs::clipState(bool& left, bool& right) const {
  left = outputClipHoldL > 0.0;
  right = outputClipHoldR > 0.0;
  return true;
}

int suWs::framesSinceBlockStart() const {
  // The unsigned difference stays right when the millisecond clock wraps past zero.
  uint32_t elapsed = qoTimeMs() - lastOutputTime.load();
  const double rate = outFormat.rate;
  if (!(rate > 0.0)) return 0;
  // At 44100 Hz a block of 4410 frames lasts 100 ms: 40 ms after its start the answer is 1764, and
  // from 100 ms on it is 0, so a stalled output never reports a frame beyond the block.
  if (elapsed >= (uint32_t)(outFormat.frames * 1000.0 / rate)) elapsed = 0;
  return (int)(elapsed * rate / 1000.0);
}

bool suWs::isOutputIdle() const {
  // The started flag is needed because lastOutputTime begins at 0: soon after the clock itself
  // starts, the difference alone would look like a recent block.
  return !m_outputStarted.load() || qoTimeMs() - lastOutputTime.load() > 1999u;
}

bool suWs::endOfflineOutput() {
  m_outputStarted.store(false);
  return true;
}

bool suWs::isInputIdle() const {
  return !m_inputStarted.load() || qoTimeMs() - lastInputTime.load() > 1999u;
}

bool suWs::setPreviewLevel(double x) {
  if (!(x >= 0.0)) x = 0.0;
  if (x > 1.0) x = 1.0;
  // Kept unsquared, unlike the output level, so previewLevel reads back what was set; previewGain
  // squares it on each call, 0.5 giving 0.25.
  m_previewLevel = x;
  return true;
}

double suWs::previewLevel() const {
  return m_previewLevel;
}

bool suWs::loadState(const void* block, int size) {
  return postLoadState(block, size);
}

double suWs::previewGain() const {
  return m_previewLevel * m_previewLevel;
}

// ---- The parameter table

bool suWs::applyParam(int id) {
  if (id != suWsParams::outputLevelId) return false;
  return setOutputLevel(params.value(id));
}

// The value passed is ignored; what the table holds is applied again.
bool suWs::reapplyParam(int id, double) {
  return applyParam(id);
}

int suWs::paramKind(int) const {
  return 0;
}

bool suWs::setParam(int id, double value) {
  // The table has to be written first, as applyParam reads the value from there. For an id other
  // than the output level nothing is applied, yet the answer is still true.
  params.setValue(id, value);
  applyParam(id);
  return true;
}

double suWs::paramValue(int id) const {
  // For the output level this is the table's value, before squaring, so it differs from
  // outputLevel.
  return id == suWsParams::outputLevelId ? params.value(id) : 0.0;
}

// ---- Preview voices

suSampleVoice* suWs::startSampleVoice(qoWin* window, int32_t tag, intptr_t tag2, int32_t command,
                                      int32_t typeCode, const waveRenderReq& request) {
  suSampleVoice* voice = voices.createVoice(typeCode);
  if (!voice) return nullptr;
  // Set up completely before play, since from then on the output may already be reading the voice.
  voice->setupFromRequest(window, tag, tag2, outFormat.rate, request);
  // play deletes a voice it cannot take.
  return (suSampleVoice*)voices.play(window, command, voice);
}

// ---- The sound windows

bool suWs::setWindows(suWsWindows* set) {
  m_windows = set;
  return true;
}

bool suWs::openParamWindow(void* object) {
  return object && m_windows && m_windows->openParamWindow(object, "");
}

bool suWs::paramWindowFor(void* object) {
  return object && m_windows && m_windows->paramWindowFor(object);
}

bool suWs::openInInstrumentList(void* object) {
  // A null object is passed on to the window set, unlike in openParamWindow. The list is notified
  // only after a successful opening.
  if (!m_windows || !m_windows->openInInstrumentList(object)) return false;
  m_windows->notifyInstrumentList();
  return true;
}

int suWs::instrumentListValue() {
  return m_windows ? m_windows->instrumentListValue() : 0;
}

bool suWs::instrumentListFlag() {
  return m_windows && m_windows->instrumentListFlag();
}

bool suWs::shareInstrumentValue(int value) {
  return m_windows && m_windows->shareInstrumentValue(value);
}

bool suWs::refreshWindows() {
  return m_windows && m_windows->refresh();
}

qoWin* suWs::openEditor(suInstFile* instrument) {
  return m_windows && instrument ? m_windows->openEditor(this, instrument) : nullptr;
}

qoWin* suWs::findEditor(suInstFile* instrument) {
  return m_windows && instrument ? m_windows->findEditor(instrument) : nullptr;
}

qoWin* suWs::detachEditor(suInstFile* instrument) {
  return m_windows && instrument ? m_windows->detachEditor(instrument) : nullptr;
}

bool suWs::startSoundCreation(qoWin* window, suSoundTarget* target, suSoundWork* work) {
  if (!target || !work) {
    traceLog("E:%s:%d\n", kWsTag, 41);
    return false;
  }
  return soundJob.start(window, target, work);
}

// ---- Per-source note messages

bool suWs::pushMessage(const timedMessage& message) {
  // Messages are kept in order of arrival, not of frame. When all 1024 places are taken the new
  // message is dropped and the waiting ones stay.
  m_messageLock.enter();
  bool kept = m_messageCount < messageCapacity;
  if (kept) m_messages[m_messageCount++] = message;
  m_messageLock.leave();
  return kept;
}

bool suWs::noteOnAt(const void* source, int frame, int voice, int key, int velocity, int flags) {
  timedMessage message = {messageNoteOn, frame, source, voice, key, velocity, flags, 0.0};
  return pushMessage(message);
}

bool suWs::noteOffAt(const void* source, int frame, int voice, int key, int velocity) {
  timedMessage message = {messageNoteOff, frame, source, voice, key, velocity, 0, 0.0};
  return pushMessage(message);
}

bool suWs::parameterAt(const void* source, int frame, int parameter, int value) {
  // A parameter travels in the note fields, its number as key and its value as velocity, so a
  // reader must look at kind first.
  timedMessage message = {messageSoundParameter, frame, source, 0, parameter, value, 0, 0.0};
  return pushMessage(message);
}

bool suWs::consumeMessages(int end) {
  // Messages due before the block's end leave in order; later ones wait.
  playedCount = 0;
  m_messageLock.enter();
  int kept = 0;
  // Splits the array in place: with end 512, frames 10, 600 and 20 put 10 and 20 into played and
  // leave 600 as message 0. kept never passes i, so no unread message is overwritten, and played
  // is as large as the queue, so it cannot overflow. Frames are not rebased, so end must count on
  // the senders' scale.
  for (int i = 0; i < m_messageCount; ++i) {
    const timedMessage& message = m_messages[i];
    if (message.frame < end)
      played[playedCount++] = message;
    else
      m_messages[kept++] = message;
  }
  m_messageCount = kept;
  m_messageLock.leave();
  return true;
}

bool suWs::clearMessages() {
  m_messageLock.enter();
  m_messageCount = 0;
  m_messageLock.leave();
  return true;
}

int suWs::messageCount() {
  m_messageLock.enter();
  // Only a snapshot: senders or a block may change the count as soon as the lock is released.
  int count = m_messageCount;
  m_messageLock.leave();
  return count;
}

bool suWs::messageAt(int index, timedMessage* out) {
  m_messageLock.enter();
  // Checked under the lock together with the copy, so an index taken from an earlier messageCount
  // may be refused here but never reads a stale place. A null out just asks whether the index
  // exists.
  bool inside = index >= 0 && index < m_messageCount;
  if (inside && out) *out = m_messages[index];
  m_messageLock.leave();
  return inside;
}
