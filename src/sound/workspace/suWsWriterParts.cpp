// To be built: placeholder bodies so the codec links meanwhile.
#include "suWsWriter.h"


int suWsWriter::writePartRecord(qoByteBuffer&, const suVqsInst&) {
  return 0;
}

int suWsWriter::writePartParams(qoByteBuffer&, const suVqsInst&) {
  return 0;
}
