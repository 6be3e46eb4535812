#include "suToneTrackList.h"

#include <cstring>

#include "muiMain.h"
#include "qoChoiceList.h"
#include "suNumberedName.h"
#include "suToneTrack.h"

namespace {

// Kind first, then the names byte by byte (a shorter name that is the
// start of a longer one sorts first).
int compareToneTracks(const suToneTrack* a, const suToneTrack* b) {
  if (a->kind != b->kind) return a->kind < b->kind ? -1 : 1;
  const int la = a->name.length();
  const int lb = b->name.length();
  const int n = la < lb ? la : lb;
  const int c = n > 0 ? std::memcmp(a->name.text(), b->name.text(), n) : 0;
  if (c != 0) return c;
  return la == lb ? 0 : (la < lb ? -1 : 1);
}

// The host's spectrum bit count for new analyses; a host without that
// setting answers 0, and the analysis keeps its own default then.
bool applyHostSpectrumBits(suToneTrack* track) {
  muiMain* host = muiMain::instance();
  const int bits = host ? host->settingValue(1) : 0;
  if (bits < 8 || bits > 12) return true;
  return track->analysis.setBits(bits);
}

}  // namespace

suToneTrackList::suToneTrackList() : m_items("suToneTrackList") {}

suToneTrackList::~suToneTrackList() { m_items.deleteAll(); }

bool suToneTrackList::clear() { return m_items.deleteAll(); }

bool suToneTrackList::copyFrom(const suToneTrackList& other) {
  return m_items.copyFrom(other.m_items);
}

suToneTrack* suToneTrackList::insertAt(int index, suToneTrack* track) {
  return m_items.insertAt(index, track);
}

suToneTrack* suToneTrackList::append(suToneTrack* track) { return m_items.append(track); }

suToneTrack* suToneTrackList::at(int index) const { return m_items.at(index); }

suToneTrack* suToneTrackList::firstSound() const {
  for (int i = 0; i < m_items.count(); ++i) {
    if (m_items.at(i)->kind == suToneTrack::kSound) return m_items.at(i);
  }
  return nullptr;
}

suToneTrack* suToneTrackList::firstTrack() const {
  for (int i = 0; i < m_items.count(); ++i) {
    if (m_items.at(i)->kind == suToneTrack::kTrack) return m_items.at(i);
  }
  return nullptr;
}

int suToneTrackList::indexOf(const suToneTrack* track) const { return m_items.indexOf(track); }

bool suToneTrackList::removeAt(int index) { return m_items.deleteAt(index); }

bool suToneTrackList::remove(suToneTrack* track) { return m_items.deleteItem(track); }

qoStr suToneTrackList::uniqueName() const {
  // The rule takes the numbers in order, so the list's own sort order does
  // not change the answer.
  suNumberedName rule("Tr");
  for (int i = 0; i < m_items.count(); ++i) rule.add(m_items.at(i)->name);
  return rule.next();
}

bool suToneTrackList::fillChoices(qoChoiceList& sink, bool soundsFirst) const {
  sink.clear();
  if (soundsFirst) {
    for (int i = 0; i < m_items.count(); ++i) {
      if (m_items.at(i)->kind == suToneTrack::kSound) sink.add(m_items.at(i)->name, qoStr(i), 0);
    }
  }
  for (int i = 0; i < m_items.count(); ++i) {
    if (m_items.at(i)->kind != suToneTrack::kSound) sink.add(m_items.at(i)->name, qoStr(i), 0);
  }
  return true;
}

bool suToneTrackList::sort() {
  // Insertion sort: stable, and the lists are a handful of tracks.
  for (int i = 1; i < m_items.count(); ++i) {
    for (int j = i; j > 0 && compareToneTracks(m_items.at(j - 1), m_items.at(j)) > 0; --j) {
      suToneTrack* moved = m_items.swapAt(j, m_items.at(j - 1));
      m_items.swapAt(j - 1, moved);
    }
  }
  return true;
}

suToneTrack* suToneTrackList::addTrack() {
  suToneTrack* track = new (std::nothrow) suToneTrack();
  if (!track) {
    traceLog("E:%s:%d\n", "suToneTrackList", __LINE__);
    return nullptr;
  }
  track->kind = suToneTrack::kTrack;
  track->name = uniqueName();
  applyHostSpectrumBits(track);
  return m_items.append(track);
}

suToneTrack* suToneTrackList::addSound() {
  suToneTrack* track = new (std::nothrow) suToneTrack();
  if (!track) {
    traceLog("E:%s:%d\n", "suToneTrackList", __LINE__);
    return nullptr;
  }
  track->kind = suToneTrack::kSound;
  track->name = "ｻｳﾝﾄﾞ";
  applyHostSpectrumBits(track);
  return m_items.append(track);
}
