// The part records of old workspaces, as the reader takes them back.
#include "qoByteBuffer.h"
#include "suPartParamLayout.h"
#include "suVqsInst.h"
#include "suWsWriter.h"

// Needs writeInstRefsOfState to have run first: indexOfInst searches instRefs, and an instrument
// not in it, or none at all, reaches writeItemPos as -1. The first failing step ends the record,
// and the bytes appended until then stay in out.
int suWsWriter::writePartRecord(qoByteBuffer& out, const suVqsInst& part) {
  out.appendUInt8(1);
  out.appendShortString(part.channel.name());
  int result = writePartParams(out, part);
  if (result == 0) result = fxWriter.writeFxSet(&out, part.channel.effects);
  if (result != 0) return result;
  // The instrument as its place among the documents written before.
  result = writeItemPos(&out, indexOfInst(part.instrument()));
  if (result != 0) return result;
  return ambWriter.writeAmbience(&out, part.ambience);
}

int suWsWriter::writePartParams(qoByteBuffer& out, const suVqsInst& part) {
  const suChannelState& channel = part.channel;
  out.appendUInt8(5);
  out.appendShortString(channel.variationName);
  // The values carry no type tag, so their place in this loop alone identifies them: changing the
  // range or a field's width shifts everything behind it.
  for (int type = suPartParamLayout::firstType; type <= suPartParamLayout::lastType; ++type) {
    switch (suPartParamLayout::fieldOf(type)) {
      case suPartParamLayout::fieldDouble:
        out.appendDouble(channel.value(type));
        break;
      case suPartParamLayout::fieldByte:
        out.appendUInt8((unsigned int)channel.controller(type) & 0xFF);
        break;
      default:
        out.appendUInt8((unsigned int)toStoredKeep2to5(channel.controller(type)));
        break;
    }
  }
  return 0;
}
