/*
 * Opens the shared effect-set editor on the workstation's auxEffects, with the type key picked
 * from the position.
 */
#include "suGuiwFxSetEdSend.h"

#include "qoTrace.h"
#include "suWs.h"

suGuiwFxSetEdSend::suGuiwFxSetEdSend() { className = "suGuiwFxSetEdSend"; }

suGuiwFxSetEdSend::~suGuiwFxSetEdSend() {}

int suGuiwFxSetEdSend::typeKeyFor(int at) {
  switch (at) {
    case 1:
      return 6;
    case 2:
      return 7;
    case 3:
      return 5;
    default:
      return 0;
  }
}

bool suGuiwFxSetEdSend::openFor(HWND__* target, suWs* ws, const qoStr& titleText, int at) {
  if (!ws) {
    traceLog("E:%s:%d\n", "suGuiwFxSetEdSend", __LINE__);
    return false;
  }
  return open(target, ws, titleText, qoStr(""), &ws->auxEffects, at, typeKeyFor(at), 2, true, true, false);
}

// The stored position counts only while a set is bound; 0 stands for no set.
int suGuiwFxSetEdSend::positionInSet() const { return effectSet ? position : 0; }
