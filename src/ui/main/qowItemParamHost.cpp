/*
 * Runs the signature and tempo dialogs in steps: prepare, run, then read the result, which stays
 * in the dialog object between the calls. Chord input has no such steps; it makes a new item and
 * hands it to the edit manager.
 */
#include "qowItemParamHost.h"

#include "qoTrace.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemFactory.h"

static const char* const kItemParamHostTag = "qowItemParamHost";

qowItemParamHost::qowItemParamHost(qoWin& owner) : owner_(owner) {}

qowItemParamHost::~qowItemParamHost() {}

bool qowItemParamHost::prepareSignatureDialog(const qocItem& item) {
  return signatureDialog.prepare(item);
}

bool qowItemParamHost::runSignatureDialog(int x, int y) {
  return signatureDialog.run(owner_, x, y);
}

const qocItem* qowItemParamHost::editedSignature() { return signatureDialog.edited(); }

bool qowItemParamHost::prepareTempoDialog(int tempo, qoStr name) {
  // When prepare fails, the entry keeps its earlier values.
  if (!tempoDialog.prepare()) return false;
  tempoDialog.entry.tempo = tempo;
  tempoDialog.entry.name = name;
  return true;
}

bool qowItemParamHost::runTempoDialog(int x, int y) { return tempoDialog.run(owner_, x, y); }

bool qowItemParamHost::chosenTempo(int& tempo, qoStr& name) {
  // Answers true even after a cancelled run, so the caller has to go by the result of
  // runTempoDialog.
  tempo = tempoDialog.entry.tempo;
  name = tempoDialog.entry.name;
  return true;
}

bool qowItemParamHost::startChordInput() {
  qocItemFactory* factory = qocItemFactory::instance();
  qocEditMgr* editor = qocEditMgr::instance();
  // Both are checked before the chord is made, so none is created without an editor to take it.
  if (!factory || !editor) {
    traceLog("E:%s:%d\n", kItemParamHostTag, 1);
    return false;
  }
  qocItem* chord = factory->createFromText("chord");
  if (!chord) {
    traceLog("E:%s:%d\n", kItemParamHostTag, 2);
    return false;
  }
  return editor->setInputItem(chord);
}
