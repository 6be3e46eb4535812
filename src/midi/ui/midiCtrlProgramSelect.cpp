/*
 * Passes a press on the field to the host window as a command, and hands the program the host
 * picks to the bound channel. The name drawn comes from a cached entry pointer that only bind,
 * unbind and refreshProgram change, so after setProgram a call of refreshProgram is what brings
 * the pointer up to date.
 */
#include "midiCtrlProgramSelect.h"

#include "mdefProgram.h"
#include "midiModuleChannel.h"

midiCtrlProgramSelect::midiCtrlProgramSelect(mdefDef* definition)
    : definition(definition), channel(nullptr), program(nullptr) {
  kind = kKind;
}

int midiCtrlProgramSelect::onMouseDown(qoCtrlEvent* event) {
  // Unbound there is no channel to name in the request.
  if (!event || disabled || !channel) return 0;
  if (!field.hitButton(event->x, event->y)) return 0;
  // Port 1 with channel 9 is sent as 25; dividing by 16 gives both back as long as the channel
  // stays within 0..15.
  event->notify((WPARAM)elementId, (LPARAM)(channel->portIndex * 16 + channel->channel));
  return 1;
}

bool midiCtrlProgramSelect::onLayout() {
  field.setRect(rect);
  return qoCtrl::onLayout();
}

bool midiCtrlProgramSelect::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  field.setText(program ? program->name : qoStr(""));
  return field.drawAt(draw, x, y, w, h);
}

bool midiCtrlProgramSelect::bind(midiModuleChannel* bound, mdefProgram* entry) {
  channel = bound;
  program = entry;
  field.locked = (bound && bound->extendFx) ? 1 : 0;
  return true;
}

bool midiCtrlProgramSelect::unbind() {
  channel = nullptr;
  program = nullptr;
  field.locked = 0;
  return true;
}

bool midiCtrlProgramSelect::refreshProgram() {
  if (!channel) return false;
  program = channel->currentProgramEntry();
  return true;
}

bool midiCtrlProgramSelect::setProgram(const mdefProgram& record) {
  if (!channel) return false;
  // The lock is read again even when the channel answers false.
  const bool done = channel->setProgram(record);
  // A chosen program may turn the channel's extended effects off.
  field.locked = channel->extendFx ? 1 : 0;
  return done;
}

bool midiCtrlProgramSelect::send() {
  if (!channel) return false;
  return channel->sendProgram();
}
