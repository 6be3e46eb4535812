// The lyrics of a part's bar handed to its print layout: each syllable
// becomes an item reference at the note column of its tick, so the staff
// collects it into its lyric lines and the bar spaces for it.
#include <new>

#include "qoTrace.h"
#include "qocBarLayout.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutSyllable.h"
#include "qocPartLayout.h"
#include "qocScorePosition.h"

static const int kLyricEntry = 1;  // the position kind of a syllable

int qocPartLayout::placeLyrics(const qoPtrList<qocScorePositionBase*>& lyrics,
                               const qocBarLayout& bar) {
  int placed = 0;
  for (int i = 0; i < lyrics.count(); ++i) {
    const qocScorePositionBase* entry = lyrics.get(i);
    if (!entry || entry->kind != kLyricEntry) continue;
    qocLayoutColumn* column = bar.findColumn(entry->startTick, qocLayoutColumn::kNote);
    if (!column) continue;
    qocLayoutSyllable* syllable = new (std::nothrow) qocLayoutSyllable;
    const int before = lyricItems.count();
    if (syllable) lyricItems.append(syllable);
    if (!syllable || lyricItems.count() != before + 1) {
      traceLog("E:%s:%d\n", "qocPartLayout", 14);
      delete syllable;
      return placed;
    }
    syllable->entry.copyFrom(*entry);
    syllable->startBar = syllable->endBar = bar.barIndex;
    syllable->startPos = syllable->endPos = entry->startTick;
    if (!addItemRef(bar.layoutIndex, column, 0, syllable)) return placed;
    ++placed;
  }
  return placed;
}
