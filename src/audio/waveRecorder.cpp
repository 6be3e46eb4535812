/*
 * Turns the blocks passed to onData into a growing list of buffers owned by the recorder,
 * reporting each stored piece as it lands. setup clears the old state and lowers finished. From
 * then on onData fills currentTake at writeFrame, and startTake adds a buffer when the block does
 * not fit. A recording ends inside onData, through finish, either because requestStop left its
 * flag or because no further buffer could be had. The stored buffers remain readable until the
 * next reset.
 */
#include "waveRecorder.h"

#include <climits>
#include <cstring>
#include <new>

#include "qoTrace.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveOpContext.h"

// Starts finished, so onData ignores blocks until setup has run.
waveRecorder::waveRecorder()
    : finished(true),
      stopRequested(false),
      takeFrames(441000),
      recordedFrames(0),
      capacityFrames(0),
      offeredFrames(0),
      currentTake(nullptr),
      writeFrame(0),
      sampleRate(44100.0),
      typeCode(0),
      maxFrames(0),
      user(0),
      userArg(0),
      dataCallback(nullptr),
      limitCallback(nullptr) {}

waveRecorder::~waveRecorder() {
  reset();
}

bool waveRecorder::reset() {
  finished.store(true);
  stopRequested.store(false);
  recordedFrames = 0;
  offeredFrames = 0;
  capacityFrames = 0;
  writeFrame = 0;
  currentTake = nullptr;
  dataCallback = nullptr;
  limitCallback = nullptr;
  user = 0;
  userArg = 0;
  ::deleteOwnedItems(takes);
  return true;
}

bool waveRecorder::copyFrom(const waveRecorder& other) {
  // Without this test the reset below would delete the very takes that are to be copied.
  if (&other == this) return true;
  reset();
  finished.store(other.finished.load());
  stopRequested.store(other.stopRequested.load());
  takeFrames = other.takeFrames;
  recordedFrames = other.recordedFrames;
  capacityFrames = other.capacityFrames;
  offeredFrames = other.offeredFrames;
  writeFrame = other.writeFrame;
  sampleRate = other.sampleRate;
  typeCode = other.typeCode;
  maxFrames = other.maxFrames;
  user = other.user;
  userArg = other.userArg;
  dataCallback = other.dataCallback;
  limitCallback = other.limitCallback;
  for (int i = 0; i < other.takes.count(); ++i) {
    waveBuffer* copy = other.takes.get(i)->clone();
    // append deletes a copy it cannot place, so nothing is left to free here.
    if (!copy || !append(copy)) {
      // Half the takes would not match the counts: keep nothing.
      traceLog("E:%s:%d\n", "waveRecorder", __LINE__);
      reset();
      return false;
    }
  }
  // The pointer must name this recorder's own clone; other's currentTake belongs to other's list.
  currentTake = takes.count() > 0 ? takes.last() : nullptr;
  return true;
}

bool waveRecorder::setMaxFrames(int32_t frames) {
  maxFrames = frames;
  return true;
}

waveBuffer* waveRecorder::insertAt(int index, waveBuffer* take) {
  if (!take) return nullptr;
  if (index < 0 || index > takes.count() || !takes.insert(index, take)) {
    traceLog("E:%s:%d\n", "waveRecorder", __LINE__);
    delete take;
    return nullptr;
  }
  return take;
}

waveBuffer* waveRecorder::append(waveBuffer* take) {
  return insertAt(takes.count(), take);
}

waveBuffer* waveRecorder::at(int index) const {
  if (index < 0 || index >= takes.count()) return nullptr;
  return takes.get(index);
}

int waveRecorder::indexOf(const waveBuffer* take) const {
  for (int i = 0; i < takes.count(); ++i) {
    if (takes.get(i) == take) return i;
  }
  return -1;
}

bool waveRecorder::deleteAt(int index) {
  if (index < 0 || index >= takes.count()) return false;
  waveBuffer* take = takes.removeAt(index);
  // The next block then starts a take of its own rather than writing
  // through a deleted one.
  if (take == currentTake) currentTake = nullptr;
  delete take;
  return true;
}

bool waveRecorder::deleteTake(waveBuffer* take) {
  return deleteAt(indexOf(take));
}

bool waveRecorder::setup(double rate, int32_t code, waveRecDataFn data, waveRecLimitFn limit,
                         intptr_t userValue, intptr_t userArgValue) {
  // Drops a stop request left from before, so it cannot end the new recording at its first block.
  reset();
  sampleRate = rate;
  typeCode = code;
  dataCallback = data;
  limitCallback = limit;
  user = userValue;
  userArg = userArgValue;
  // Lowered last: until then onData returns at once and does not use the fields being set above.
  finished.store(false);
  return true;
}

bool waveRecorder::requestStop() {
  // Only leaves a flag; onData acts on it, so finished stays unset until another block arrives.
  stopRequested.store(true);
  return true;
}

waveBuffer* waveRecorder::newTake() {
  waveBuffer* take = new (std::nothrow) waveBuffer();
  if (!take) traceLog("E:%s:%d\n", "waveRecorder", __LINE__);
  return take;
}

void waveRecorder::finish() {
  // Raised before the callback, which therefore already sees a finished recording. Its answer to
  // reason 0 is ignored.
  finished.store(true);
  if (limitCallback) limitCallback(user, userArg, 0);
}

void waveRecorder::storeFrames(const uint8_t* source, int32_t count, int32_t frameBytes) {
  // The offset is computed in 64 bits because frames times bytes can pass the int32_t range.
  uint8_t* target = currentTake->data + static_cast<int64_t>(writeFrame) * frameBytes;
  std::memcpy(target, source, static_cast<size_t>(count) * frameBytes);
  // Runs before writeFrame and recordedFrames move on, so a callback reading them sees the values
  // from before this piece.
  if (dataCallback) dataCallback(target, count, sampleRate, typeCode, user, userArg);
  writeFrame += count;
}

bool waveRecorder::startTake(int32_t frames) {
  const int64_t step = takeFrames > 0 ? takeFrames : 1;
  // Rounds up to a whole step above frames: with a step of 441000, 1000 frames give 441000, and
  // exactly 441000 give 882000.
  const int64_t size = (frames / step + 1) * step;
  if (size > INT32_MAX || capacityFrames + size > INT32_MAX) {
    traceLog("E:%s:%d\n", "waveRecorder", __LINE__);
    return false;
  }
  waveBuffer* take = newTake();
  if (!take) return false;
  take->setFormat(sampleRate, typeCode);
  waveOpContext ctx;
  if (!take->resizeTo(ctx, static_cast<int32_t>(size)) || !take->data) {
    delete take;
    return false;
  }
  // append has already deleted the take on failure. currentTake and writeFrame change only after
  // it succeeds.
  if (!append(take)) return false;
  currentTake = take;
  writeFrame = 0;
  capacityFrames += static_cast<int32_t>(size);
  return true;
}

bool waveRecorder::onData(const void* data, int32_t n, double rate, int32_t code) {
  if (finished.load()) return true;
  if (rate != sampleRate || code != typeCode) {
    traceLog("E:%s:%d\n", "waveRecorder", __LINE__);
    return false;
  }
  if (stopRequested.load()) {
    // The request is used up here, and the block that meets it is not stored.
    stopRequested.store(false);
    finish();
    return true;
  }
  // The limit callback is asked anew for every block past the limit; any
  // answer but 1 lets the recording go on.
  if (maxFrames != 0 && recordedFrames >= maxFrames && limitCallback &&
      limitCallback(user, userArg, 1) == 1) {
    // The test looks at frames stored before this block, so one block may cross the limit: with
    // maxFrames 1000 and blocks of 480, the third is stored whole, making 1440, and the fourth is
    // the first asked about.
    return true;
  }
  // Tested after the stop and the limit, so even an empty block can end the recording.
  if (n <= 0) return true;
  const int32_t frameBytes = sampleTypeFrameBytes(code);
  if (!data || frameBytes < 1) {
    traceLog("E:%s:%d\n", "waveRecorder", __LINE__);
    return false;
  }
  const uint8_t* source = static_cast<const uint8_t*>(data);
  // What the current take still holds, read from the take itself: after
  // a deleted take there is none to write into.
  int32_t room = currentTake ? currentTake->frameCount - writeFrame : 0;
  // A take now shorter than writeFrame counts as full.
  if (room < 0) room = 0;
  if (n <= room) {
    storeFrames(source, n, frameBytes);
  } else {
    // A block may be split, giving two data callbacks: with room 100 and n 480, 100 frames finish
    // the old take and 380 open the next.
    if (room > 0) storeFrames(source, room, frameBytes);
    if (static_cast<int64_t>(recordedFrames) + n > INT32_MAX || !startTake(n)) {
      // No room for the rest: the recording ends with what it holds.
      traceLog("E:%s:%d\n", "waveRecorder", __LINE__);
      // Only the part that fitted was stored. It is counted before finish raises the flag, so a
      // thread that sees finished reads the final count.
      recordedFrames += room;
      offeredFrames += room;
      finish();
      return false;
    }
    storeFrames(source + static_cast<int64_t>(room) * frameBytes, n - room, frameBytes);
  }
  recordedFrames += n;
  offeredFrames += n;
  return true;
}
