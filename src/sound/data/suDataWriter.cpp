#include "suDataWriter.h"

suDataWriter::suDataWriter() {}

suDataWriter::~suDataWriter() {}

int suDataWriter::writeBakedBody(qoByteBuffer*, const suInstFile&) const { return 0; }
int suDataWriter::writeBakedContent(qoByteBuffer*, const suInstContent&) const { return 0; }
int suDataWriter::writeBakedKeyMap(qoByteBuffer*, const suKeyMap&) const { return 0; }
int suDataWriter::writeBakedNoteTable(qoByteBuffer*, const suKeyNoteTable&) const { return 0; }
int suDataWriter::writeBakedNode(qoByteBuffer*, const suKeyNode&) const { return 0; }
int suDataWriter::writeBakedMainNode(qoByteBuffer*, const suMainKeyNode&) const { return 0; }
int suDataWriter::writeBakedSample(qoByteBuffer*, const suSampleKeyNode&) const { return 0; }
int suDataWriter::writeBakedCache(qoByteBuffer*, const suKeyNodeList&, const suToneGroupList&) const { return 0; }
int suDataWriter::writeBakedElement(qoByteBuffer*, const suKeyNodePair&, const suToneGroupList&) const { return 0; }
int suDataWriter::writeDataMarks(qoByteBuffer*, suInstFile&) const { return 0; }
int suDataWriter::writeDataMark(qoByteBuffer*, const int32_t[4]) const { return 0; }
int suDataWriter::writeDataSummary(qoByteBuffer*, suInstFile&) const { return 0; }
int suDataWriter::writeDataBody(qoByteBuffer*, const suInstFile&) const { return 0; }
