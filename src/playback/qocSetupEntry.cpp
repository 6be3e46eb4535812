#include "qocSetupEntry.h"

#include "midiMsgBlock.h"
#include "muiSlotMidi.h"

qocSetupEntry::qocSetupEntry() : module(nullptr), port(0), dueTime(0), next(0), done(false) {}

qocSetupEntry::~qocSetupEntry() {}

// The clock wraps at 2^32: a due time just past the wrap is a small number
// but still lies ahead, so only the signed difference tells.
static bool isDue(uint32_t dueTime, uint32_t now) {
  return (int32_t)(now - dueTime) >= 0;
}

bool qocSetupEntry::sendDue(uint32_t now) {
  if (next >= messages.count()) {
    // Done only once the last message's wait has passed too: the next
    // phase must not reach the module before it is ready.
    if (isDue(dueTime, now)) done = true;
    return true;
  }
  while (next < messages.count() && isDue(dueTime, now)) {
    midiMsgBlock* message = messages.at(next);
    ++next;
    if (!message) continue;
    if (module) {
      switch (message->kind) {
        case midiMsgBlock::kindReset:
        case midiMsgBlock::kindLong: module->sendLong(port, message->bytes, message->length); break;
        case midiMsgBlock::kindProgram:
        case midiMsgBlock::kindShort: module->sendShort(port, message->bytes, message->length); break;
        default: break;
      }
    }
    dueTime = now + (uint32_t)muiSlotMidi::parseStep(message->waitText, message->kind);
  }
  return true;
}
