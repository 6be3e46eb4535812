// The record store's lookups, collects and counts: linear scans from index
// 0 that stop at the first match.

#include "qofArtRec.h"
#include "qofAudioPortRec.h"
#include "qofChannelRec.h"
#include "qofData.h"
#include "qofDataRec148.h"
#include "qofDataRec154.h"
#include "qofDataRec155.h"
#include "qofDataRec159.h"
#include "qofDataRec160.h"
#include "qofDataRec161.h"
#include "qofDataRec174.h"
#include "qofDataRec175.h"
#include "qofDataRec176.h"
#include "qofDataRec180.h"
#include "qofDataRec181.h"
#include "qofDataRec182.h"
#include "qofDataRec195.h"
#include "qofDataRec197.h"
#include "qofDataRec198.h"
#include "qofDataRec199.h"
#include "qofDataRec231.h"
#include "qofEffectParamRec.h"
#include "qofLocalChRec.h"
#include "qofMidiPortRec.h"
#include "qofPartRec.h"
#include "qofRackSlotRec.h"
#include "qofSpareRec.h"
#include "qofSymbolParamRec.h"
#include "qofVstRec.h"

// R appears in no argument, so the caller must name it. The cast is unchecked: the list must hold
// records of type R and nothing else. An empty list falls through to -1.
template <class R, class Test>
static int dataIndexOf(const qoDataRecordList& l, Test test) {
  for (int i = 0; i < l.count(); ++i)
    if (test(*static_cast<R*>(l.at(i)))) return i;
  return -1;
}

// The pointer returned is the store's own record, not a copy; it must not be deleted and ends with
// the record when its list is cleared.
template <class R, class Test>
static R* dataFind(const qoDataRecordList& l, Test test) {
  int i = dataIndexOf<R>(l, test);
  return i < 0 ? nullptr : static_cast<R*>(l.at(i));
}

// R follows from the type of out, so callers need not name it. The result is true even when
// nothing matched, so look at the count of out to learn whether there was a match.
template <class R, class Test>
static bool dataCollect(qoPtrList<R*>& out, const qoDataRecordList& l, Test test) {
  out.clear();
  for (int i = 0; i < l.count(); ++i) {
    R* r = static_cast<R*>(l.at(i));
    if (test(*r)) out.append(r);
  }
  return true;
}

// Byte fields compare with their sign: a stored 255 is -1.
static int dataSignedByte(unsigned char b) {
  // Values 0 to 127 stay as they are and 128 to 255 become -128 to -1. A caller who passes 200
  // therefore finds nothing; the stored byte 200 answers to -56.
  return (signed char)b;
}

// Answers a position in the list of kind 155, not the record's own number field. The list is
// dereferenced directly because 155 is in kCodedKinds; the other literal kinds below rely on the
// same.
int qofData::indexOfNamedSettingBySecondInt(int number) {
  return dataIndexOf<qofDataRec155>(*list(155), [&](const qofDataRec155& r) { return r.numbers[1] == number; });
}

// Numbers outside -128 to 127 can match no line.
qofChannelRec* qofData::findFormatLineByByte(int number) {
  return dataFind<qofChannelRec>(lists[kChannelEntryList],
                                 [&](const qofChannelRec& r) { return dataSignedByte(r.channelNumber) == number; });
}

qofSpareRec* qofData::findList2Record(int number) {
  return dataFind<qofSpareRec>(lists[kSpareList2], [&](const qofSpareRec& r) { return r.numbers[7] == number; });
}

// Unlike findList2Record, which reads the eighth number and stops at one record, this tests the
// first number and gathers every match.
bool qofData::collectList3(qoPtrList<qofSpareRec*>& out, int number) {
  return dataCollect(out, lists[kSpareList3], [&](const qofSpareRec& r) { return r.numbers[0] == number; });
}

qofMidiPortRec* qofData::findMidiPort(int number) {
  return dataFind<qofMidiPortRec>(lists[kMidiPortList],
                                  [&](const qofMidiPortRec& r) { return r.portNumber == number; });
}

// Port and channel must both match; the same channel number on another port is a different record.
qofMidiChRec* qofData::findMidiChannel(int port, int channel) {
  return dataFind<qofMidiChRec>(lists[kMidiChannelList],
                                [&](const qofMidiChRec& r) { return r.portNumber == port && r.channel == channel; });
}

// Where several parameters share key and name only the earliest is seen, while buildGsEffectSetup
// makes a message from each of them.
qofEffectParamRec* qofData::findEffectParam(int key, qoStr name) {
  return dataFind<qofEffectParamRec>(lists[kEffectParamList],
                                     [&](const qofEffectParamRec& r) { return r.key == key && r.name == name; });
}

qofAudioPortRec* qofData::findAudioPort(int number) {
  return dataFind<qofAudioPortRec>(lists[kAudioPortList],
                                   [&](const qofAudioPortRec& r) { return r.portNumber == number; });
}

// Searches the same list as findAudioPort but by plugNumber, so the two are not interchangeable
// even though both take a plain int.
qofAudioPortRec* qofData::findAudioPortBySecond(int number) {
  return dataFind<qofAudioPortRec>(lists[kAudioPortList],
                                   [&](const qofAudioPortRec& r) { return r.plugNumber == number; });
}

qofAudioChRec* qofData::findAudioChannel(int port, int channel) {
  return dataFind<qofAudioChRec>(lists[kAudioChannelList],
                                 [&](const qofAudioChRec& r) { return r.portNumber == port && r.channel == channel; });
}

qofPartRec60* qofData::findPartLine(int number) {
  return dataFind<qofPartRec60>(lists[kPartList], [&](const qofPartRec60& r) { return r.partIndex == number; });
}

// The number compared is artNumber, whereas findPartLine compares partIndex in the same list.
qofPartRec60* qofData::findPartLineBySource(int number) {
  return dataFind<qofPartRec60>(lists[kPartList], [&](const qofPartRec60& r) { return r.artNumber == number; });
}

// Compares addresses and does not read the record passed in. A null argument gives -1, since adopt
// puts no null into a list.
int qofData::indexOfPartDrum(const qoDataRecord* record) {
  const qoDataRecordList& l = lists[kPartDrumList];
  for (int i = 0; i < l.count(); ++i)
    if (l.at(i) == record) return i;
  return -1;
}

// All four fields must agree; there is no fallback to a partial match.
qofPartDrumRec* qofData::findPartDrum(int a, int b, int c, int d) {
  return dataFind<qofPartDrumRec>(lists[kPartDrumList], [&](const qofPartDrumRec& r) {
    return r.partIndex == a && r.soundNumber == b && r.headKind == c && r.direction == d;
  });
}

qofPartDrumRec* qofData::findPartDrumByThird(int number) {
  return dataFind<qofPartDrumRec>(lists[kPartDrumList], [&](const qofPartDrumRec& r) { return r.artNumber == number; });
}

qofArtRec* qofData::findArt(int number) {
  return dataFind<qofArtRec>(lists[kArtList], [&](const qofArtRec& r) { return r.artNumber == number; });
}

// Tests numbers[2] where indexOfNamedSettingBySecondInt tests numbers[1]; the answer is again a
// list position.
int qofData::indexOfNamedSettingByThirdInt(int number) {
  return dataIndexOf<qofDataRec155>(*list(155), [&](const qofDataRec155& r) { return r.numbers[2] == number; });
}

qofArtMidiRec* qofData::findArtMidi(int number) {
  return dataFind<qofArtMidiRec>(lists[kArtMidiList], [&](const qofArtMidiRec& r) { return r.artNumber == number; });
}

qofArtVstRec* qofData::findArtVst(int number) {
  return dataFind<qofArtVstRec>(lists[kArtVstList], [&](const qofArtVstRec& r) { return r.artNumber == number; });
}

// Also the basis of collectRackChannels and rackChannelLink, so a change to its matching changes
// both.
qofAudioRackChRec* qofData::findRackChannel(int port, int channel) {
  return dataFind<qofAudioRackChRec>(lists[kAudioRackChannelList], [&](const qofAudioRackChRec& r) {
    return r.portNumber == port && r.channel == channel;
  });
}

qofAudioRackChRec* qofData::findRackChannelByLink(int link) {
  return dataFind<qofAudioRackChRec>(lists[kAudioRackChannelList],
                                     [&](const qofAudioRackChRec& r) { return r.plugNumber == link; });
}

bool qofData::collectRackChannels(qoPtrList<qofAudioRackChRec*>& out, int port) {
  out.clear();
  // Asking channel by channel gives channel order whatever the list order, and at most one record
  // per channel. With stored channels 5, 2, 5 and 20 the result is channel 2 and then the first
  // channel 5; 20 lies outside the loop.
  for (int channel = 0; channel < 16; ++channel) {
    qofAudioRackChRec* r = findRackChannel(port, channel);
    if (r) out.append(r);
  }
  return true;
}

// The channel number is compared as it stands here, without the signed-byte conversion of
// findFormatLineByByte.
qofLocalChRec* qofData::findLocalChannel(int number) {
  return dataFind<qofLocalChRec>(lists[kLocalChannelList],
                                 [&](const qofLocalChRec& r) { return r.channelNumber == number; });
}

bool qofData::collectLocalChannelParams(qoPtrList<qofLocalChPrmRec*>& out, int number) {
  return dataCollect(out, lists[kLocalChannelParamList],
                     [&](const qofLocalChPrmRec& r) { return r.channelNumber == number; });
}

// addRackSlot does not look for an existing key, so slots with the same key all appear here, in
// the order they were added.
bool qofData::collectRackSlots(qoPtrList<qofRackSlotRec*>& out, int port, int channel) {
  return dataCollect(out, lists[kRackSlotList],
                     [&](const qofRackSlotRec& r) { return r.portNumber == port && r.channel == channel; });
}

bool qofData::collectAudioChannelParams(qoPtrList<qofAudioChPrmRec*>& out, int port, int channel) {
  return dataCollect(out, lists[kAudioChannelParamList],
                     [&](const qofAudioChPrmRec& r) { return r.portNumber == port && r.channel == channel; });
}

qofDataRec199* qofData::findPortByLink(int link) {
  return dataFind<qofDataRec199>(*list(199), [&](const qofDataRec199& r) { return r.linkNumber == link; });
}

// A rack channel whose stored plugNumber is -1 gives the same answer as a missing one; use
// findRackChannel where the difference matters.
int qofData::rackChannelLink(int port, int channel) {
  qofAudioRackChRec* r = findRackChannel(port, channel);
  return r ? r->plugNumber : -1;
}

qofVstRec* qofData::findVst(int number) {
  return dataFind<qofVstRec>(lists[kVstList], [&](const qofVstRec& r) { return r.plugNumber == number; });
}

// The name is compared with texts[4] alone; the other texts of the record play no part.
qofVstRec* qofData::findVstByName(qoStr name) {
  return dataFind<qofVstRec>(lists[kVstList], [&](const qofVstRec& r) { return r.texts[4] == name; });
}

// Answers the entry's number field, which findTextsEntry takes, and not its position in the list.
int qofData::textsEntryNumberByLink(int link) {
  qofDataRec175* r = dataFind<qofDataRec175>(*list(175), [&](const qofDataRec175& e) { return e.linkNumber == link; });
  return r ? r->number : -1;
}

// Compares further[0]; findTwoPointEntry searches the same kind by value2.
qofDataRec161* qofData::findTwoPointEntryByInt(int number) {
  return dataFind<qofDataRec161>(*list(161), [&](const qofDataRec161& r) { return r.further[0] == number; });
}

// The text is returned by value, so the caller holds no pointer into the record. A later parameter
// with the same number and name is hidden by the first.
qoStr qofData::symbolParamValue(int number, qoStr name) {
  qofSymbolParamRec* r = dataFind<qofSymbolParamRec>(
      lists[kSymbolParamList], [&](const qofSymbolParamRec& p) { return p.number == number && p.name == name; });
  return r ? r->value : qoStr();
}

// The matches come in the list's current order, so a preceding sortItemsByPlace or
// sortItemsByIndex decides how they are arranged.
bool qofData::collectItemsAt(qoPtrList<qofDataRec148*>& out, int offset, int unit) {
  return dataCollect(out, *list(148), [&](const qofDataRec148& r) { return r.offset == offset && r.unit == unit; });
}

bool qofData::collectBlockItems(qoPtrList<qofDataRec195*>& out, int partIndex) {
  return dataCollect(out, *list(195), [&](const qofDataRec195& r) { return r.partIndex == partIndex; });
}

// Uses the port's own number; findPortByLink compares linkNumber, a separate field of the same
// record.
qofDataRec199* qofData::findPort(int number) {
  return dataFind<qofDataRec199>(*list(199), [&](const qofDataRec199& r) { return r.number == number; });
}

qofDataRec199* qofData::findPortByDevice(qoStr name) {
  return dataFind<qofDataRec199>(*list(199), [&](const qofDataRec199& r) { return r.deviceName == name; });
}

qofDataRec159* qofData::findModuleBinding(int portNumber) {
  return dataFind<qofDataRec159>(*list(159), [&](const qofDataRec159& r) { return r.portNumber == portNumber; });
}

qofDataRec159* qofData::findModuleBindingByName(qoStr name) {
  return dataFind<qofDataRec159>(*list(159), [&](const qofDataRec159& r) { return r.moduleName == name; });
}

qofDataRec160* qofData::findDeviceBindingByCode(int code) {
  return dataFind<qofDataRec160>(*list(160), [&](const qofDataRec160& r) { return r.code == code; });
}

qofDataRec161* qofData::findTwoPointEntry(int number) {
  return dataFind<qofDataRec161>(*list(161), [&](const qofDataRec161& r) { return r.value2 == number; });
}

// buildGsEffectSetup appends without checking for the number, so after two builds with one number
// this finds the earlier block.
qofDataRec174* qofData::findSetupBlock(int number) {
  return dataFind<qofDataRec174>(*list(174), [&](const qofDataRec174& r) { return r.number == number; });
}

// Runs through the whole list instead of stopping at a match, and gives 0 when no record has the
// part index.
int qofData::countPartDrumsOf(int partIndex) {
  const qoDataRecordList& l = lists[kPartDrumList];
  int n = 0;
  for (int i = 0; i < l.count(); ++i)
    if (static_cast<qofPartDrumRec*>(l.at(i))->partIndex == partIndex) ++n;
  return n;
}

qofDataRec231* qofData::findAssignment(int number) {
  return dataFind<qofDataRec231>(*list(231), [&](const qofDataRec231& r) { return r.number == number; });
}

// The field compared is namedSettingNumber, the same one whose distinct values countChannelGroups
// counts.
qofDataRec198* qofData::findChannelByValue2(int number) {
  return dataFind<qofDataRec198>(*list(198), [&](const qofDataRec198& r) { return r.namedSettingNumber == number; });
}

// The first argument is matched with assignmentNumber and the second with number; both are ints,
// so a swapped call still compiles.
qofDataRec198* qofData::findChannel(int value1, int number) {
  return dataFind<qofDataRec198>(
      *list(198), [&](const qofDataRec198& r) { return r.assignmentNumber == value1 && r.number == number; });
}

// Gives only the first such channel; collectChannels with code 1 gives all of them in list order.
qofDataRec198* qofData::findChannelOfCode1(int value1) {
  return dataFind<qofDataRec198>(*list(198),
                                 [&](const qofDataRec198& r) { return r.assignmentNumber == value1 && r.role == 1; });
}

bool qofData::collectChannels(qoPtrList<qofDataRec198*>& out, int value1, int code) {
  return dataCollect(out, *list(198),
                     [&](const qofDataRec198& r) { return r.assignmentNumber == value1 && r.role == code; });
}

bool qofData::collectNamedSettings(qoPtrList<qofDataRec155*>& out, qoStr name) {
  return dataCollect(out, *list(155), [&](const qofDataRec155& r) { return r.name == name; });
}

qofDataRec154* qofData::findDrumNote(int number) {
  return dataFind<qofDataRec154>(*list(154), [&](const qofDataRec154& r) { return r.secondNumber == number; });
}

// Both flags go through dataSignedByte, so a stored 255 is asked for with -1, not with 255.
qofDataRec155* qofData::findNamedSettingAt(qoStr name, int firstFlag, int secondFlag) {
  return dataFind<qofDataRec155>(*list(155), [&](const qofDataRec155& r) {
    return r.name == name && dataSignedByte(r.portNumber) == firstFlag && dataSignedByte(r.channelNumber) == secondFlag;
  });
}

// Ignores the name, so among settings with equal flags the one earliest in the list wins.
qofDataRec155* qofData::findNamedSettingByFlags(int firstFlag, int secondFlag) {
  return dataFind<qofDataRec155>(*list(155), [&](const qofDataRec155& r) {
    return dataSignedByte(r.portNumber) == firstFlag && dataSignedByte(r.channelNumber) == secondFlag;
  });
}

qofDataRec155* qofData::findNamedSetting(int number) {
  return dataFind<qofDataRec155>(*list(155), [&](const qofDataRec155& r) { return r.number == number; });
}

qofDataRec175* qofData::findTextsEntry(int number) {
  return dataFind<qofDataRec175>(*list(175), [&](const qofDataRec175& r) { return r.number == number; });
}

// needPlugParams calls this to decide whether to append, so what counts as a match here also
// governs when new records are made.
qofDataRec176* qofData::findPlugParams(int number) {
  return dataFind<qofDataRec176>(*list(176), [&](const qofDataRec176& r) { return r.number == number; });
}

// The third number comes before the first in the argument list, the reverse of findAudioSnd, which
// takes its numbers in rising order.
qofDataRec180* qofData::findAudioIns(int third, int first) {
  return dataFind<qofDataRec180>(*list(180),
                                 [&](const qofDataRec180& r) { return r.third == third && r.first == first; });
}

qofDataRec181* qofData::findAudioSnd(int first, int second) {
  return dataFind<qofDataRec181>(*list(181),
                                 [&](const qofDataRec181& r) { return r.first == first && r.second == second; });
}

qofDataRec182* qofData::findAudioTotal(int first) {
  return dataFind<qofDataRec182>(*list(182), [&](const qofDataRec182& r) { return r.first == first; });
}

// Compares the moduleName field and answers a position in list 14, not a port number.
int qofData::indexOfMidiPortByName(qoStr name) {
  return dataIndexOf<qofMidiPortRec>(lists[kMidiPortList],
                                     [&](const qofMidiPortRec& r) { return r.moduleName == name; });
}

qofDataRec197* qofData::findPart(int partIndex) {
  return dataFind<qofDataRec197>(*list(197), [&](const qofDataRec197& r) { return r.partIndex == partIndex; });
}

// Searches the same kind as findPart, but by sourceNumber instead of partIndex.
qofDataRec197* qofData::findPartBySource(int sourceNumber) {
  return dataFind<qofDataRec197>(*list(197), [&](const qofDataRec197& r) { return r.sourceNumber == sourceNumber; });
}

// The elements are the ints themselves, so one dereference is enough, unlike the item sort, whose
// elements are record pointers.
static int dataCompareNumbers(const void* a, const void* b) {
  int x = *static_cast<const int*>(a);
  int y = *static_cast<const int*>(b);
  return (x > y) - (x < y);
}

// Copies the values, sorts the copy and counts the places where the value changes. From 3, -1, 0,
// 3, 0 it keeps 3, 0, 3, 0, sorts them to 0, 0, 3, 3 and answers 2.
int qofData::countChannelGroups() {
  qoPtrList<int> values;
  const qoDataRecordList& l = *list(198);
  for (int i = 0; i < l.count(); ++i) {
    int v = static_cast<qofDataRec198*>(l.at(i))->namedSettingNumber;
    // Negative values form no group, while 0 counts like any other value.
    if (v >= 0) values.append(v);
  }
  // The first value is read below without a test, so a list without usable values has to leave
  // here.
  if (values.count() == 0) return 0;
  // Sorting brings equal values together, without which comparing neighbours would count a value
  // again at each return. Only the local copy is reordered, not the store's list.
  values.sort(dataCompareNumbers);
  // Starts at 1 for the group of the first value; the loop adds one for each change after it.
  int groups = 1;
  int last = values.get(0);
  for (int i = 1; i < values.count(); ++i) {
    if (values.get(i) != last) {
      ++groups;
      last = values.get(i);
    }
  }
  return groups;
}
