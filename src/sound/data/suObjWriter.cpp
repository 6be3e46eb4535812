#include "suObjWriter.h"

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoStr.h"

suObjWriter::suObjWriter() : compact(0) {}

suObjWriter::~suObjWriter() {}

int suObjWriter::writeNameList(qoByteBuffer*,const qoStr*,int) { return 0; }

int suObjWriter::writeNameEntry(qoByteBuffer*,const qoStr&) { return 0; }

int suObjWriter::writeFxSetList(qoByteBuffer*,const suFxEntryList&) { return 0; }

int suObjWriter::writeFxSetItem(qoByteBuffer*,const suFxSetItem&) { return 0; }

int suObjWriter::writeContentList(qoByteBuffer*,const suContentList&) { return 0; }

int suObjWriter::writeContent(qoByteBuffer*,const suInstContent&) { return 0; }

int suObjWriter::writeReleaseCurve(qoByteBuffer*,const suKeyCurve&) { return 0; }

int suObjWriter::writeGainCurve(qoByteBuffer*,const suKeyCurve&) { return 0; }

int suObjWriter::writeKeyMap(qoByteBuffer*,const suKeyMap&,const suWaveList&,const suFxEntryList&) { return 0; }

int suObjWriter::writeKeyItemList(qoByteBuffer*,const suKeyMap&) { return 0; }

int suObjWriter::writeEmptyEntry(qoByteBuffer*) { return 0; }

int suObjWriter::writeKeyNodes(qoByteBuffer*,const suKeyMap&,const suWaveList&,const suFxEntryList&) { return 0; }

int suObjWriter::writeInstInfo(qoByteBuffer*,const suPresetStore&) { return 0; }

int suObjWriter::writeInstHeader(qoByteBuffer*,const suPresetStore&) { return 0; }

int suObjWriter::writeInstBody(qoByteBuffer*,const suInstFile&) { return 0; }

int suObjWriter::writeKind1Body(qoByteBuffer*,const suContentList&) { return 0; }
