// To be built: placeholder bodies so the codec links meanwhile.
#include "suWsReader.h"


int suWsReader::readPartRecord(qoMemReader&, suVqsInst&) {
  return 0;
}

int suWsReader::readPartParams(qoMemReader&, suVqsInst&) {
  return 0;
}

int suWsReader::readPartParamsOld(qoMemReader&, suVqsInst&, int) {
  return 0;
}

int suWsReader::readOldSlotBlock(qoMemReader&) {
  return 0;
}

int suWsReader::readOldGroupBlock(qoMemReader&) {
  return 0;
}

int suWsReader::readOldGroupList(qoMemReader&) {
  return 0;
}

int suWsReader::readOldGroup(qoMemReader&) {
  return 0;
}

int suWsReader::readOldGroupKey(qoMemReader&, int&) {
  return 0;
}

int suWsReader::readOldGroupEntries(qoMemReader&, int) {
  return 0;
}

int suWsReader::readOldGroupEntry(qoMemReader&, int) {
  return 0;
}

int suWsReader::skipOldGroupEntry(qoMemReader&) {
  return 0;
}

int suWsReader::readOldSlotList(qoMemReader&) {
  return 0;
}

int suWsReader::readOldSlot(qoMemReader&) {
  return 0;
}

int suWsReader::readOldSlotV0(qoMemReader&, int) {
  return 0;
}

int suWsReader::readSlotKey(qoMemReader&, int&, int&) {
  return 0;
}

int suWsReader::clearSlots() {
  return 0;
}

suOldPartSlot* suWsReader::slotFor(int, int) {
  return nullptr;
}

suOldPartSlot* suWsReader::slotForEntry(int, int) {
  return nullptr;
}

suOldPartSlot* suWsReader::findSlot(int, int) {
  return nullptr;
}

suOldPartSlot* suWsReader::findSlotForEntry(int, int) {
  return nullptr;
}

int suWsReader::applySlot(suVqsInst&, int, int) {
  return 0;
}

int suWsReader::applySlotForEntry(suVqsInst&, int, int) {
  return 0;
}
