#include "suVqsInst.h"

#include "qoTrace.h"
#include "suAmbience.h"
#include "suVqsVoice.h"

suVqsInst::suVqsInst()
    : active(true),
      sampleRate(44100.0),
      blockFrames(4096),
      volume(0.0),
      pan(0.0),
      level(1.0),
      sendLevel(0.0),
      auxSend{0.0, 0.0, 0.0, 0.0},
      ambienceOn(false),
      ambience(new suAmbience()),
      blockPeak(0.0),
      peakL(0.0),
      peakR(0.0),
      clipHold{0.0, 0.0, 0.0},
      ownerKey(nullptr),
      m_channels{nullptr},
      m_instrument(nullptr) {
  inserts.resize(insertPositions);
  for (suEventQueue& queue : events) queue.setCapacity(eventCapacity);
}

suVqsInst::~suVqsInst() {
  reset();
  delete ambience;
}

bool suVqsInst::setFormat(double rate, int frames) {
  sampleRate = rate;
  if (frames < 1 || !output.allocate(frames)) {
    output.release();
    m_channels[0] = nullptr;
    blockFrames = 0;
    traceLog("E:%s:%d\n", "suVqsInst", __LINE__);
    return false;
  }
  output.zero();
  m_channels[0] = output.data;
  blockFrames = frames;
  inserts.setFormatAll(rate, frames);
  ambience->setFormat(rate, frames);
  return true;
}

int suVqsInst::takeDue(int q, int end) {
  for (;;) {
    // The event held from before is due now: it takes effect (none yet)
    // and goes, even when its frame lies past this block; posters hand
    // events over in time order, so it is never far ahead.
    m_current[q].reset(events[q].pop());
    if (!m_current[q]) return end;
    if (m_current[q]->frame >= end) return m_current[q]->frame;
  }
}

bool suVqsInst::dropCurrent(int q) {
  m_current[q].reset();
  return true;
}

bool suVqsInst::prepareBlock(suWs*, int position) {
  takeDue(noteQueue, position + blockFrames);
  if (m_channels[0] == nullptr) return false;
  output.zero();
  return true;
}

int suVqsInst::nextSegment(int& position, int end) {
  int answer;
  do {
    m_current[controlQueue].reset(events[controlQueue].pop());
    if (!m_current[controlQueue] || m_current[controlQueue]->frame >= end) {
      answer = end - position;
      break;
    }
    answer = m_current[controlQueue]->frame - position;
  } while (answer <= 0);
  if (answer > 0) position += answer;
  return answer;
}

int suVqsInst::channelCount() const { return 1; }

double** suVqsInst::channelBlocks() { return m_channels; }

bool suVqsInst::reset() {
  for (qoPtrList<suVqsVoice*>& list : voices) ::deleteOwnedItems(list);
  for (int q = 0; q < 2; ++q) {
    dropCurrent(q);
    events[q].dropAll();
  }
  return true;
}

bool suVqsInst::postZeroEvent() { return events[noteQueue].postEvent1(0); }

suInstFile* suVqsInst::instrument() const { return m_instrument; }

suInstFile* suVqsInst::attachInstrument(suInstFile* file) {
  suInstFile* before = m_instrument;
  m_instrument = file;
  return before;
}

int suVqsInst::insertTailFrames() const { return inserts.maxTailFrames(); }
