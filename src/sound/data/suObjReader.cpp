#include "suObjReader.h"

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoStr.h"

suObjReader::suObjReader() {}

suObjReader::~suObjReader() {}

int suObjReader::readInstInfoOld(qoMemReader*,int,suPresetStore&,const qoStr&) { return 0; }

int suObjReader::readNameList(qoMemReader*) { return 0; }

int suObjReader::readNameEntry(qoMemReader*) { return 0; }

int suObjReader::readFxSetList(qoMemReader*,suFxEntryList&) { return 0; }

int suObjReader::readFxSetItem(qoMemReader*,suFxSetItem&) { return 0; }

int suObjReader::readContentList(qoMemReader*,suContentList&) { return 0; }

int suObjReader::readContentListV0(qoMemReader*,suContentList&) { return 0; }

int suObjReader::readContent(qoMemReader*,suInstContent&) { return 0; }

int suObjReader::readContentV3(qoMemReader*,suInstContent&) { return 0; }

int suObjReader::readContentV2(qoMemReader*,suInstContent&) { return 0; }

int suObjReader::readContentV0(qoMemReader*,suInstContent&) { return 0; }

int suObjReader::readOldEntryName(qoMemReader*,qoStr&) { return 0; }

int suObjReader::readOldKind1Entry(qoMemReader*,const qoStr&,suContentList&) { return 0; }

int suObjReader::readOldKind2Entry(qoMemReader*,const qoStr&,suContentList&) { return 0; }

int suObjReader::readReleaseCurve(qoMemReader*,suKeyCurve&) { return 0; }

int suObjReader::readReleaseCurveV0(qoMemReader*,suKeyCurve&) { return 0; }

int suObjReader::readGainCurve(qoMemReader*,suKeyCurve&) { return 0; }

int suObjReader::readGainCurveV0(qoMemReader*,suKeyCurve&) { return 0; }

int suObjReader::readKeyMap(qoMemReader*,suKeyMap&,suWaveList&,suFxEntryList&) { return 0; }

int suObjReader::readKeyItemList(qoMemReader*,suKeyMap&) { return 0; }

int suObjReader::readEmptyEntry(qoMemReader*) { return 0; }

int suObjReader::readKeyNodes(qoMemReader*,suKeyMap&,suWaveList&,suFxEntryList&) { return 0; }

int suObjReader::pruneEmptyContents(suContentList&) { return 0; }

int suObjReader::readInstInfo(qoMemReader*,suPresetStore&,const qoStr&) { return 0; }

int suObjReader::readInstHeader(qoMemReader*,suPresetStore&,const qoStr&) { return 0; }

int suObjReader::readInstBody(qoMemReader*,suInstFile&) { return 0; }

int suObjReader::readKind1Body(qoMemReader*,suContentList&) { return 0; }
