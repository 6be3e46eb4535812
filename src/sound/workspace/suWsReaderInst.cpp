// To be built: placeholder bodies so the codec links meanwhile.
#include "suWsReader.h"


int suWsReader::readInstRefBlock(qoMemReader&) {
  return 0;
}

int suWsReader::readInstEmbeddedList(qoMemReader&) {
  return 0;
}

int suWsReader::readInstRefList(qoMemReader&) {
  return 0;
}

int suWsReader::readInstEmbedded(qoMemReader&, suInstFile**) {
  return 0;
}

int suWsReader::readInstEmbeddedV1(qoMemReader&, suInstFile**) {
  return 0;
}

int suWsReader::readInstEmbeddedV0(qoMemReader&, suInstFile**) {
  return 0;
}

int suWsReader::readInstRef(qoMemReader&, suInstFile**) {
  return 0;
}
