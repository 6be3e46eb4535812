// To be built: placeholder bodies so the codec links meanwhile.
#include "suWsWriter.h"


int suWsWriter::indexOfInst(const suInstFile*) const {
  return 0;
}

int suWsWriter::writeInstRefsOfState(qoByteBuffer&, const suOpenInstList&) {
  return 0;
}

int suWsWriter::writeInstEmbeddedList(qoByteBuffer&, const suOpenInstList&) {
  return 0;
}

int suWsWriter::writeInstRefList(qoByteBuffer&, const suOpenInstList&) {
  return 0;
}

int suWsWriter::writeInstEmbedded(qoByteBuffer&, const suInstFile&) {
  return 0;
}

int suWsWriter::writeInstRef(qoByteBuffer&, const suInstFile&) {
  return 0;
}
