#pragma once
// The long generated score the score benchmarks share: 200 sections (one
// page each) of 12 bars in 8 parts, notes from a fixed seed (quarters and
// beamed eighth pairs on rows -7..7), built through the score's own
// operations in an empty document.

#include <cstdio>
#include <random>
#include <string>

#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocBar.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qoStr.h"

static const int kSections = 200;
static const int kBarsPerSection = 12;
static const int kParts = 8;
static const int kBarLength = 48;  // position units: four quarters of 12
static const unsigned kSeed = 20240613u;

inline bool placeNote(qocScore* score, int part, int bar, int position, int row, int value) {
  qocItem* note = qocItemFactory::instance()->createFromText(
      qoStr((std::string("note\tlen=") + std::to_string(value)).c_str()));
  if (!note) return false;
  note->startPos = position;
  note->startRow = row;
  bool placed = score->placeItem(part, bar, note);
  delete note;
  return placed;
}

// Every counted bar of every part from firstBar on: four beats, each a
// quarter or two beamed eighths, on rows -7..7.
inline int fillNotes(qocScore* score, int firstBar = 0) {
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<int> rows(-7, 7);
  std::uniform_int_distribution<int> coin(0, 1);
  int notes = 0;
  for (int p = 1; p < score->parts.count(); ++p) {
    for (int b = firstBar; b < score->bars.count(); ++b) {
      if (score->bars.get(b)->kind != 0) continue;
      for (int beat = 0; beat < 4; ++beat) {
        int position = beat * 12;
        if (coin(random)) {
          if (!placeNote(score, p, b, position, rows(random), 8)) return -1;
          if (!placeNote(score, p, b, position + 6, rows(random), 8)) return -1;
          notes += 2;
        } else {
          if (!placeNote(score, p, b, position, rows(random), 4)) return -1;
          notes += 1;
        }
      }
    }
  }
  return notes;
}

// The long score in an empty document: the conductor part, kParts parts,
// sections of kBarsPerSection bars and their notes, then the analysis the
// program runs over a whole score. Answers the notes placed; -1 (said)
// when a part, a section or a note could not be made.
inline int buildLongScore(qocScore* score, int sections) {
  score->appendPart(1);
  for (int p = 0; p < kParts; ++p) {
    qocPart* part = score->appendPart(2);
    if (!part) return -1;
    part->name = qoStr((std::string("Part ") + std::to_string(p + 1)).c_str());
  }
  for (int s = 0; s < sections; ++s) {
    if (!score->insertSection(score->bars.count(), kBarLength, kBarsPerSection)) return -1;
  }
  int notes = fillNotes(score);
  if (notes < 0) {
    printf("a note could not be placed\n");
    return -1;
  }
  score->updateAllParts();
  score->renumberBars();
  return notes;
}
