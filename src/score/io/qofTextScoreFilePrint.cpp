// The print layout section of the converted payload (its oldest form), and
// print presets of the text formats read through it.
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qofDataRec194.h"
#include "qofDocReader.h"
#include "qofTextScoreFile.h"

// Writes the document's print settings as one fixed sequence of fields, and gets a preset's layout
// by sending that same sequence through the document reader. The sequence carries no field tags,
// so its order and the width of its fields are the contract with the reader. readPrintPreset
// checks the version first, then works in a temporary buffer that lives only for the call.
static const char* const kPrintTag = "qofTextScoreFilePrint";

int qofTextScoreFile::writePrintLayout(qoByteBuffer& out) {
  qofDataRec194 defaults;
  // A store without print settings still gives a complete section: the fields then come from a
  // default-constructed record, which has to stay alive until the last append.
  qofDataRec194* r = store.needPrintSettings();
  if (!r) r = &defaults;
  out.appendUInt8(0);
  out.appendDecimal(r->decimal1);
  out.appendDecimal(r->decimal2);
  out.appendDecimal(r->decimal3);
  out.appendDecimal(r->decimal4);
  out.appendDecimal(r->decimal5);
  out.appendUInt8(r->option1);
  out.appendUInt16(r->size1);
  out.appendUInt8(r->option3);
  out.appendUInt16(r->size3);
  out.appendUInt8(r->option4);
  // As stored: the reader takes a version-0 byte as a flag.
  out.appendUInt8(r->option5);
  out.appendShortString(r->firstText);
  out.appendShortString(r->secondText);
  out.appendUInt8(r->option6);
  out.appendUInt8(encode6(r->styleCode1));
  out.appendShortString(r->textStyle1);
  out.appendUInt8(encode6(r->styleCode2));
  out.appendShortString(r->textStyle2);
  out.appendUInt8(encode6(r->styleCode3));
  out.appendUInt16(r->number1);
  out.appendUInt8(encode8(r->code1));
  out.appendUInt16(encode9(r->code2));
  out.appendUInt8(encode10(r->switch1));
  out.appendUInt8(encode11(r->code3));
  out.appendUInt8(r->option7);
  out.appendDecimal(r->decimal8);
  out.appendDecimal(r->decimal9);
  out.appendDecimal(r->decimal10);
  out.appendDecimal(r->decimal11);
  out.appendDecimal(r->decimal12);
  out.appendUInt16(r->number2);
  // Ten bytes with no count in front, so the reading side has to expect exactly ten.
  for (int i = 0; i < 10; ++i) out.appendUInt8(r->tenSwitches[i]);
  out.appendUInt8(encode12(r->switch3));
  out.appendUInt8(encode13(r->code4));
  out.appendUInt8(encode14(r->code5));
  out.appendUInt16(r->number5);
  out.appendUInt8(r->number6);
  out.appendUInt8(encode7(r->switch2));
  out.appendUInt8(r->option2);
  out.appendUInt16(r->size2);
  // As stored: the reader takes a byte of an older version as a flag.
  out.appendUInt8(r->option8);
  out.appendUInt8(r->number3);
  out.appendUInt8(r->number4);
  out.appendDecimal(r->decimal6);
  out.appendUInt8(r->switch6);
  out.appendDecimal(r->decimal7);
  out.appendUInt8(r->switch7);
  out.appendUInt8(r->switch8);
  out.appendShortString(r->styleName);
  out.appendUInt8(r->firstFlag);
  return 0;
}

bool qofTextScoreFile::readPresetRecords(qoStr) {
  traceLog("E:%s:%d\n", kPrintTag, 3);
  return false;
}

int qofTextScoreFile::readPrintPreset(qoStr path, int major, int minor, qocPrintLayout* layout) {
  // Major and minor are compared as a pair: 9.11 and 10.0 are too new, while 9.10 passes here and
  // is turned down by the next test, which lets through 8.x and 7.1.
  if (major > 9 || (major == 9 && minor > 10)) return versionTooNew;
  if (major != 8 && !(major == 7 && minor == 1)) return presetVersionUnknown;
  if (!readPresetRecords(path)) {
    traceLog("E:%s:%d\n", kPrintTag, 1);
    return presetNotRead;
  }
  qoByteBuffer section;
  int result = writePrintLayout(section);
  if (result != 0) return result;
  // writePrintLayout returns 0 whatever happened to its appends, so the buffer itself is asked
  // before its bytes are parsed.
  if (section.failure()) {
    traceLog("E:%s:%d\n", kPrintTag, 2);
    return listTooLong;
  }
  qoMemReader in(section.data, section.size);
  qofDocReader reader;
  return reader.readPrintLayout(in, layout);
}
