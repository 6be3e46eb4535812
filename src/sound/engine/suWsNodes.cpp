// The workstation's factories of instrument documents and synthesis nodes,
// which the editors and the sound data model use.
#include <new>

#include "qoTrace.h"
#include "suCodec.h"
#include "suInstContent.h"
#include "suInstFile.h"
#include "suKeyNode.h"
#include "suMainKeyNode.h"
#include "suPcmTone.h"
#include "suTone.h"
#include "suWaveGen.h"
#include "suWs.h"

// The data services' own makers are the one place that knows the document
// kinds and what a new content holds; the workstation answers with them.
suInstFile* suWs::createInstrumentDocument(int kind) {
  return m_dataServices.suWsServices::createInstrument(kind);
}

suInstContent* suWs::createInstrument(const qoStr& name) {
  return m_dataServices.suWsServices::newContent(name);
}

suWaveGen* suWs::createNodeA(int kind) {
  return suCodec().createWaveGen(kind);
}

suWaveGen* suWs::createWaveGenForNote(int kind, int note) {
  // Outside the table the frequency is 0, which the generator would raise to
  // its lowest pitch: a silent mistake many octaves down.
  if (note < 0 || note > 127) {
    traceLog("E:%s:%d\n", "suWs", __LINE__);
    return nullptr;
  }
  suWaveGen* gen = createNodeA(kind);
  if (!gen) {
    traceLog("E:%s:%d\n", "suWs", __LINE__);
    return nullptr;
  }
  gen->setBaseFrequency(temperaments[0].noteFrequency(note));
  return gen;
}

suTone* suWs::createNodeB(int kind) {
  return suCodec().createTone(kind);
}

suTone* suWs::createNodeB1(double a, double b) {
  suPcmTone* tone = dynamic_cast<suPcmTone*>(createNodeB(suTone::kPcm));
  if (!tone) {
    traceLog("E:%s:%d\n", "suWs", __LINE__);
    return nullptr;
  }
  tone->setBaseFrequency(a);
  tone->setPitch(b);
  if (suWaveGen* first = tone->generators.at(0)) {
    first->setBaseFrequency(a);
    first->propagateBaseFrequency();
  }
  return tone;
}

suKeyNode* suWs::createNodeC(int kind, int note) {
  return suKeyNode::createForNote(kind, note, temperaments[0]);
}

suKeyNode* suWs::createNodeC2(int note) {
  suKeyNode* node = createNodeC(2, note);
  suMainKeyNode* main = dynamic_cast<suMainKeyNode*>(node);
  if (!main) {
    delete node;
    return nullptr;
  }
  // Its default sound is baked at once, through the services this
  // workstation installed.
  if (!main->initDefault()) traceLog("E:%s:%d\n", "suWs", __LINE__);
  return main;
}
