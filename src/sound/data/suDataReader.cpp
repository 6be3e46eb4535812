#include "suDataReader.h"

suDataReader::suDataReader() {}

suDataReader::~suDataReader() {}

int suDataReader::readBakedBody(qoMemReader*, suInstFile&) const { return 0; }
int suDataReader::readBakedContent(qoMemReader*, suInstContent&) const { return 0; }
int suDataReader::readBakedKeyMap(qoMemReader*, suKeyMap&) const { return 0; }
int suDataReader::readBakedNoteTable(qoMemReader*, suKeyNoteTable&) const { return 0; }
int suDataReader::readBakedNode(qoMemReader*, suKeyNode&) const { return 0; }
int suDataReader::readBakedMainNode(qoMemReader*, suMainKeyNode&) const { return 0; }
int suDataReader::readBakedMainNodeV0(qoMemReader*, suMainKeyNode&) const { return 0; }
int suDataReader::readBakedSample(qoMemReader*, suSampleKeyNode&) const { return 0; }
int suDataReader::readBakedSampleOld(int, qoMemReader*, suSampleKeyNode&) const { return 0; }
int suDataReader::readBakedCache(qoMemReader*, suKeyNodeList&, const suToneGroupList&) const { return 0; }
int suDataReader::readBakedElement(qoMemReader*, suKeyNodePair&, const suToneGroupList&) const { return 0; }
int suDataReader::readBakedElementV0(qoMemReader*, suKeyNodePair&, const suToneGroupList&) const { return 0; }
int suDataReader::readDataMarks(qoMemReader*, suInstFile&) const { return 0; }
int suDataReader::readDataFlag(qoMemReader*, int*) const { return 0; }
int suDataReader::readDataMark(qoMemReader*, suInstFile&) const { return 0; }
int suDataReader::readDataSummary(qoMemReader*, suInstFile&) const { return 0; }
int suDataReader::readDataBody(qoMemReader*, suInstFile&) const { return 0; }
